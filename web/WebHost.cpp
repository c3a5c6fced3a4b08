#include "WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "HostNotice.h"
#include "WebPlatform.h"
#include "engine/core/Log.h"
#include "engine/director/ApplicationDelegate.h"
#include "engine/director/Director.h"

namespace {

WebHost*& currentHost() {
    static WebHost* host = nullptr;
    return host;
}

double seconds() { return emscripten_get_now() / 1000.0; }

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebHost*>(self)->visibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

// The canvas's size on the page in CSS pixels: the size the window opens at.
void pageSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
}

}  // namespace

WebHost::WebHost() { currentHost() = this; }

WebHost::~WebHost() {
    if (currentHost() == this) currentHost() = nullptr;
}

WebHost* WebHost::current() { return currentHost(); }

bool WebHost::open(std::string& error) {
    engine::sdl::SdlHost::Config config;
    pageSize(config.width, config.height);
    config.colourOnly = true;
    host_ = std::make_unique<engine::sdl::SdlHost>(config);
    if (!host_->open(&error)) return false;
    // SDL listens for visibility too, but its event would wait in the queue
    // of a tab that draws no more frames. This replaces its listener.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    return true;
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden) {
        host_->enterBackground();
        // The tab may never come back: what the game stored goes to lasting
        // storage now.
        WebPlatform::persist();
    } else {
        host_->enterForeground();
        previous_ = seconds();
    }
}

int WebHost::run(engine::ApplicationDelegate& app) {
    app_ = &app;
    host_->setDelegateForEvents(&app);
    if (!app.applicationDidFinishLaunching()) {
        ENGINE_LOG_ERROR("web: the application did not launch");
        host_->setDelegateForEvents(nullptr);
        return 1;
    }
    previous_ = seconds();
    EM_ASM({
        if (Module.lumivaleLaunched) Module.lumivaleLaunched();
    });
    // One call per animation frame of the browser; main() does not return
    // (its objects stay alive for the loop).
    emscripten_set_main_loop_arg(loopThunk, this, 0, 1);
    return 0;
}

void WebHost::loopThunk(void* self) { static_cast<WebHost*>(self)->loop(); }

void WebHost::loop() {
    host_->pumpEvents();
    engine::Director* director = engine::Director::getInstance();
    // Content the game cannot run without did not load: the page says why
    // and the loop ends, as a desktop run exits.
    if (!director->getStopError().empty()) {
        emscripten_cancel_main_loop();
        ENGINE_LOG_ERROR("web: the game stopped: %s", director->getStopError().c_str());
        EM_ASM({ if (Module.lumivaleStopped) Module.lumivaleStopped(UTF8ToString($0)); },
               director->getStopError().c_str());
        return;
    }
    const double now = seconds();
    // A long stall (a debugger, a busy tab) must not fast-forward the game.
    const float dt = static_cast<float>(std::min(now - previous_, 0.25));
    previous_ = now;
    if (host_->isInBackground() || !director->isAnimating()) return;
    host_->frame(dt, true);
    ++drawn_;
    HostNotice::keep(WebPlatform::notice());
}
