#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "sdl/GlRenderer.h"
#include "sdl/SdlInput.h"

namespace engine {
class ApplicationDelegate;
class IHostWindow;
}

namespace engine::sdl {

// The desktop view: an SDL window with an OpenGL ES 2 context, the renderer,
// input and the frame loop that drives the director.
//
// Windowed, the loop runs at the director's animation interval with real
// frame times. Headless (SDL_VIDEODRIVER=offscreen: an EGL pbuffer, no
// display, no GPU) it steps fixed 1/60 s frames as fast as it can; the same
// renderer draws, so the last frame can be saved as a screenshot.
//
// Minimising, hiding or backgrounding the window tells the delegate it
// entered the background; coming back tells it it will enter the
// foreground. An open host is the platform's window (engine::HostWindow):
// it reports the focus and goes fullscreen when asked (F11 too). A low-memory warning frees every GPU texture and the texture
// cache's unused pictures.
class SdlHost {
public:
    struct Config {
        std::string title = "Lumivale";
        int width = 960;
        int height = 640;
        bool headless = false;
        // No alpha in the surface either (it never has depth or stencil,
        // which the renderer does not use). A browser composites such a
        // canvas as an opaque layer.
        bool colourOnly = false;
    };

    explicit SdlHost(Config config);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Creates the window and the context and tells the director the frame
    // size. false (with the reason) when there is no usable GL ES 2.
    bool open(std::string* error = nullptr);

    // Launches the delegate, then runs the loop: until quit when windowed;
    // for `headlessFrames` fixed steps when headless. Returns the exit code
    // (1 when the launch failed).
    int run(ApplicationDelegate& app, int headlessFrames = 600);

    // One frame: step the director by dt (while it animates), draw the
    // running scene. Present swaps the buffers.
    void frame(float dt, bool present = true);
    // Draws the running scene (or a cleared frame without one).
    void renderFrame();
    // The frame last drawn, as PNG. Call before the buffers are swapped.
    bool saveScreenshot(const std::string& path);
    // Screenshot of the last headless frame is written here by run().
    void setScreenshotPath(std::string path) { screenshotPath_ = std::move(path); }
    // A step that draws nothing: the director moves by dt, and the GPU
    // textures of pictures released meanwhile are deleted as a drawn frame
    // would, so a session that seldom draws does not keep them all.
    void stepWithoutDrawing(float dt);
    // The picture of setScreenshotPath could not be written at the end of
    // run() (which then returns 1).
    bool screenshotFailed() const { return screenshotFailed_; }

    // Lifecycle, resize, low memory and input. Public so tests can feed events.
    void handleEvent(const SDL_Event& e);
    void pumpEvents();
    // The delegate that life-cycle events go to outside run() (run() sets
    // it for its own duration).
    void setDelegateForEvents(ApplicationDelegate* app) { app_ = app; }
    // The application's life cycle, as minimising and restoring the window
    // drive it; public for scripted runs and tests.
    void enterBackground();
    void enterForeground();
    // Runs after every frame of run() (a host's overlay, say).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool isInBackground() const { return background_; }
    void toggleFullscreen();
    // False where the window cannot fill the screen (an offscreen surface).
    bool canBeFullscreen() const;
    bool setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    // Whether the window's focus reaches engine::HostWindow (a scripted
    // session keeps it out: the script decides what happens to the game).
    void setReportsFocus(bool reports) { reportsFocus_ = reports; }

    // Makes this host's GL context current again (after another context,
    // say SDL_Renderer's, was used on the same thread).
    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

    GlRenderer& renderer() { return *renderer_; }
    SdlInput& input() { return *input_; }
    SDL_Window* window() const { return window_; }
    // Drawable size in pixels (differs from the window size on high-DPI).
    void drawableSize(int& w, int& h) const;

private:
    void updateFrameSize();
    double now() const;

    Config config_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    ApplicationDelegate* app_ = nullptr;
    RenderQueue emptyQueue_;  // drawn while no scene runs
    std::string screenshotPath_;
    bool screenshotFailed_ = false;
    std::function<void()> frameHook_;
    bool sdlInited_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool fullscreen_ = false;
    bool reportsFocus_ = true;
    std::shared_ptr<IHostWindow> hostWindow_;
};

}  // namespace engine::sdl
