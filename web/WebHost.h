#pragma once

#include <memory>
#include <string>

#include "sdl/SdlHost.h"

namespace engine {
class ApplicationDelegate;
}

// The page's view: the SDL host over the page's canvas, driven one frame per
// animation frame of the browser. The canvas fills the page (its CSS says
// so); SDL follows its size and the device pixel ratio. A hidden tab is the
// application's background and a shown one its foreground, told the moment
// the browser says so (a hidden tab runs no animation frames, so an event
// queued for the next frame would come only after the tab is back).
class WebHost {
public:
    WebHost();
    ~WebHost();

    // Opens the canvas's GL context at the page's size; false with the reason.
    bool open(std::string& error);
    // Launches the game and hands the loop to the browser; returns only when
    // the launch failed.
    int run(engine::ApplicationDelegate& app);

    engine::sdl::SdlHost& sdl() { return *host_; }
    // Frames the loop has drawn.
    unsigned long long framesDrawn() const { return drawn_; }

    static WebHost* current();
    // The page was hidden or shown (the browser's visibility event).
    void visibilityChanged(bool hidden);

private:
    static void loopThunk(void* self);
    void loop();

    std::unique_ptr<engine::sdl::SdlHost> host_;
    engine::ApplicationDelegate* app_ = nullptr;
    double previous_ = 0.0;
    unsigned long long drawn_ = 0;
};
