/*
 * Keeps one process-wide window object and the listeners that hear of its focus and fullscreen
 * changes. The state is a function-local static built on first use, and it starts with a window
 * that refuses fullscreen, so get() has an object to return before a platform installs its own.
 * Events come in through the report functions, which pass them on to the listeners.
 */
#include "engine/platform/HostWindow.h"

#include "engine/core/ListenerList.h"

namespace engine {
namespace {

class FixedWindow final : public IHostWindow {
public:
    bool canBeFullscreen() const override { return false; }
    bool isFullscreen() const override { return false; }
    bool setFullscreen(bool) override { return false; }
};

struct WindowState {
    std::shared_ptr<IHostWindow> window = std::make_shared<FixedWindow>();
    ListenerList<IHostWindowListener> listeners;
    bool focused = true;
};

WindowState& state() {
    static WindowState s;
    return s;
}

}  // namespace

IHostWindow& HostWindow::get() { return *state().window; }

void HostWindow::install(std::shared_ptr<IHostWindow> window) {
    state().window = window ? std::move(window) : std::make_shared<FixedWindow>();
    // Set without telling the listeners: after an install, reportFocus(true) is silent and
    // reportFocus(false) is news.
    state().focused = true;
}

void HostWindow::uninstall(const IHostWindow* window) {
    // A window that has already been replaced no longer matches, so its late uninstall leaves the
    // newer one in place.
    if (window && state().window.get() == window) install(nullptr);
}

void HostWindow::addListener(const std::shared_ptr<IHostWindowListener>& listener) { state().listeners.add(listener); }

void HostWindow::removeListener(const IHostWindowListener* listener) { state().listeners.remove(listener); }

void HostWindow::reportFocus(bool focused) {
    // Window systems repeat focus events (a click into the focused window
    // sends another "gained"): only a change is news.
    if (state().focused == focused) return;
    state().focused = focused;
    state().listeners.forEach([focused](IHostWindowListener& l) { l.onFocusChanged(focused); });
}

void HostWindow::reportFullscreen(bool fullscreen) {
    state().listeners.forEach([fullscreen](IHostWindowListener& l) { l.onFullscreenChanged(fullscreen); });
}

bool HostWindow::hasFocus() { return state().focused; }

}  // namespace engine
