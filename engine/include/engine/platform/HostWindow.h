#pragma once

#include <memory>

namespace engine {

// What the game may ask of the window it is shown in, and what it is told
// of it. A desktop host installs its window; until then (a phone, a test, a
// headless run) the window is one that cannot leave its size and always has
// the focus. Main thread only.
class IHostWindow {
public:
    virtual ~IHostWindow() = default;
    // Whether setFullscreen can do anything here (a desktop window can; a
    // phone's screen or an offscreen surface cannot).
    virtual bool canBeFullscreen() const = 0;
    virtual bool isFullscreen() const = 0;
    // Fills the screen, or goes back to a window. False, with nothing
    // changed, where it cannot be done.
    virtual bool setFullscreen(bool on) = 0;
};

// Told when the window loses or regains the input focus (the player
// switched to another window) and when it enters or leaves fullscreen by
// any way, the host's own key included.
class IHostWindowListener {
public:
    virtual ~IHostWindowListener() = default;
    virtual void onFocusChanged(bool focused) = 0;
    virtual void onFullscreenChanged(bool fullscreen) = 0;
};

class HostWindow {
public:
    static IHostWindow& get();
    // nullptr goes back to the fixed, always focused window.
    static void install(std::shared_ptr<IHostWindow> window);
    // Uninstalls `window` if it is the one installed (a host going away).
    static void uninstall(const IHostWindow* window);

    // Held weakly, told in registration order.
    static void addListener(const std::shared_ptr<IHostWindowListener>& listener);
    static void removeListener(const IHostWindowListener* listener);
    // The host reports what happened; listeners are told of changes only.
    static void reportFocus(bool focused);
    static void reportFullscreen(bool fullscreen);
    static bool hasFocus();
};

}  // namespace engine
