#include "sdl/SdlHost.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef LUMIVALE_SANITIZED
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Log.h"
#include "engine/director/ApplicationDelegate.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HostWindow.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelTextureCache.h"
#include "engine/scene/Scene.h"

namespace engine::sdl {

namespace {

#ifdef LUMIVALE_SANITIZED
// Sanitizer builds only. The EGL and GL driver libraries are loaded by SDL
// and unloaded again when video shuts down; whatever the driver still
// holds then is reported by LeakSanitizer from "<unknown module>", which no
// suppression can name, and the driver's own races lose their names the
// same way. Pinning those libraries keeps them mapped (and their memory
// reachable and named) until the process ends. Release builds unload them.
void keepGraphicsDriverMapped() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            const std::string base = path.substr(path.rfind('/') + 1);
            const bool graphics = base.find("_dri.so") != std::string::npos || base.rfind("libEGL", 0) == 0 ||
                                  base.rfind("libGLES", 0) == 0 || base.rfind("libglapi", 0) == 0 ||
                                  base.rfind("libgallium", 0) == 0;
            if (graphics) static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &names);
    // Outside the walk: it holds the loader's list lock.
    for (const auto& name : names) (void)dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGraphicsDriverMapped() {}
#endif

// The host as the game's window.
class SdlHostWindow final : public IHostWindow {
public:
    explicit SdlHostWindow(SdlHost& host) : host_(host) {}
    bool canBeFullscreen() const override { return host_.canBeFullscreen(); }
    bool isFullscreen() const override { return host_.isFullscreen(); }
    bool setFullscreen(bool on) override { return host_.setFullscreen(on); }

private:
    SdlHost& host_;
};

}  // namespace

SdlHost::SdlHost(Config config) : config_(std::move(config)) {}

SdlHost::~SdlHost() {
    HostWindow::uninstall(hostWindow_.get());
    // GL objects go while their context is still current.
    input_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::open(std::string* error) {
    auto fail = [&](const std::string& why) {
        ENGINE_LOG_ERROR("SdlHost: %s", why.c_str());
        if (error) *error = why;
        return false;
    };
    if (config_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The click that brings the window back to the front counts as a click:
    // a paused game says "click to go on", and that click goes on.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    sdlInited_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, config_.colourOnly ? 0 : 8);
    // Nothing is drawn with depth or stencil, so the surface has neither:
    // a buffer less to allocate and to keep per pixel, and a software
    // driver that knows there is none draws faster (measured: frames of a
    // zoomed game 14 % shorter on llvmpipe).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config_.headless) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    if (!window_) return fail(std::string("cannot create the window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    keepGraphicsDriverMapped();
    // Windowed: sync to the display. Headless: as fast as possible.
    SDL_GL_SetSwapInterval(config_.headless ? 0 : 1);
    ENGINE_LOG_INFO("SdlHost: %s on %s (%s video)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());

    renderer_ = std::make_unique<GlRenderer>();
    std::string why;
    if (!renderer_->init(&why)) return fail("renderer: " + why);
    input_ = std::make_unique<SdlInput>(Director::getInstance()->getEventDispatcher());
    input_->onToggleFullscreen = [this] { toggleFullscreen(); };
    updateFrameSize();
    hostWindow_ = std::make_shared<SdlHostWindow>(*this);
    HostWindow::install(hostWindow_);
    return true;
}

void SdlHost::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void SdlHost::updateFrameSize() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    if (dw <= 0 || dh <= 0) return;
    input_->setWindowMetrics(ww, wh, dw, dh);
    Director::getInstance()->setFrameSize(Size{static_cast<float>(dw), static_cast<float>(dh)});
}

double SdlHost::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlHost::toggleFullscreen() { setFullscreen(!fullscreen_); }

bool SdlHost::canBeFullscreen() const {
    if (!window_ || config_.headless) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

bool SdlHost::setFullscreen(bool on) {
    if (!canBeFullscreen()) return false;
    if (on == fullscreen_) return true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        ENGINE_LOG_WARN("SdlHost: cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        return false;
    }
    fullscreen_ = on;
    updateFrameSize();
    HostWindow::reportFullscreen(on);
    return true;
}

void SdlHost::enterBackground() {
    if (background_) return;
    background_ = true;
    input_->cancelAll();
    if (app_) app_->applicationDidEnterBackground();
}

void SdlHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (app_) app_->applicationWillEnterForeground();
}

void SdlHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: enterBackground(); return;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: enterForeground(); return;
        case SDL_APP_LOWMEMORY:
            ENGINE_LOG_WARN("SdlHost: low memory, dropping textures");
            TextureCache::getInstance().removeUnusedTextures();
            LabelTextureCache::getInstance().removeUnused();
            renderer_->releaseAllTextures();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: enterForeground(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: updateFrameSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_->cancelAll();
                    if (reportsFocus_) HostWindow::reportFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (reportsFocus_) HostWindow::reportFocus(true);
                    break;
                default: break;
            }
            return;
        default: input_->handle(e, now()); return;
    }
}

void SdlHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    input_->update(now());
}

void SdlHost::renderFrame() {
    Director* d = Director::getInstance();
    renderer_->setView(RenderView::fromDirector(*d));
    if (Scene* scene = d->getRunningScene())
        renderer_->renderScene(*scene);
    else
        renderer_->render(emptyQueue_);
}

void SdlHost::frame(float dt, bool present) {
    Director* d = Director::getInstance();
    d->step(dt);
    renderFrame();
    if (!present) return;
    SDL_GL_SwapWindow(window_);
    // A window's swap presents the frame; an offscreen surface's swap does
    // nothing, and a software driver then either drops the frame unseen (a
    // clear discards what was queued) or keeps queueing work, and with it the
    // memory of every texture deleted meanwhile. Offscreen, a frame is done
    // when it has been drawn.
    if (config_.headless) glFinish();
}

void SdlHost::stepWithoutDrawing(float dt) {
    Director::getInstance()->step(dt);
    // Offscreen, a software driver frees a deleted texture's memory only
    // once the work queued before it is done.
    if (renderer_ && renderer_->deleteReleasedTextures() && config_.headless) glFinish();
}

bool SdlHost::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    drawableSize(w, h);
    std::vector<uint8_t> pixels = renderer_->readPixels();
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4u) {
        ENGINE_LOG_ERROR("SdlHost: no frame to save to '%s'", path.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        ENGINE_LOG_ERROR("SdlHost: cannot wrap the frame for '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) ENGINE_LOG_ERROR("SdlHost: cannot write screenshot '%s': %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

int SdlHost::run(ApplicationDelegate& app, int headlessFrames) {
    if (!window_) return 1;
    app_ = &app;
    if (!app.applicationDidFinishLaunching()) {
        ENGINE_LOG_ERROR("SdlHost: the application did not launch");
        app_ = nullptr;
        return 1;
    }
    Director* d = Director::getInstance();

    if (config_.headless) {
        // Fixed steps as fast as the machine goes; the last frame stays in
        // the back buffer until it has been saved.
        const float dt = 1.f / 60.f;
        for (int i = 0; i < headlessFrames && !quit_ && d->getStopError().empty(); ++i) {
            pumpEvents();
            const bool last = i + 1 == headlessFrames;
            frame(dt, !last);
            if (frameHook_) frameHook_();
        }
        if (!d->getStopError().empty()) {
            app_ = nullptr;
            return 1;
        }
        bool ok = true;
        if (!screenshotPath_.empty()) ok = saveScreenshot(screenshotPath_);
        screenshotFailed_ = !ok;
        app_ = nullptr;
        return ok ? 0 : 1;
    }

    const double started = now();
    const uint64_t startFrames = d->getTotalFrames();
    double previous = started;
    double nextFrame = previous;
    while (!quit_ && d->getStopError().empty()) {
        pumpEvents();
        if (quit_) break;
        if (background_ || !d->isAnimating()) {
            // Nothing to draw: sleep until something happens.
            SDL_WaitEventTimeout(nullptr, 100);
            previous = now();
            nextFrame = previous;
            continue;
        }
        const double t = now();
        // A long stall (a debugger, a dragged window) must not fast-forward
        // the game by seconds.
        const float dt = static_cast<float>(std::min(t - previous, 0.25));
        previous = t;
        frame(dt, true);
        if (frameHook_) frameHook_();
        const double interval = std::max(d->getAnimationInterval(), 1.0 / 1000.0);
        nextFrame += interval;
        const double after = now();
        if (nextFrame > after) {
            SDL_Delay(static_cast<Uint32>((nextFrame - after) * 1000.0));
        } else if (after - nextFrame > interval) {
            nextFrame = after;  // running late: do not try to catch up
        }
    }
    const double seconds = now() - started;
    const uint64_t frames = d->getTotalFrames() - startFrames;
    ENGINE_LOG_INFO("SdlHost: %llu frames in %.1f s (%.1f per second)", static_cast<unsigned long long>(frames),
                    seconds, seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
    if (!d->getStopError().empty()) {
        app_ = nullptr;
        return 1;
    }
    if (!screenshotPath_.empty()) {
        // After a swap the back buffer is undefined: draw the frame once more.
        renderFrame();
        screenshotFailed_ = !saveScreenshot(screenshotPath_);
    }
    app_ = nullptr;
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace engine::sdl
