// The platform's window as the game sees it: a fixed, focused window until
// a host installs its own; focus changes told once each; a host that goes
// away takes only its own window with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HostWindow.h"

using engine::HostWindow;
using engine::IHostWindow;

namespace {

// Each callback becomes one word in a single list, so a test can check the order and the number of
// reports across both kinds of change.
class Journal final : public engine::IHostWindowListener {
public:
    void onFocusChanged(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    void onFullscreenChanged(bool on) override { events.push_back(on ? "fullscreen" : "windowed"); }
    std::vector<std::string> events;
};

// Accepts every fullscreen request, unlike the window in place without a host, so
// canBeFullscreen() tells the two apart.
class ResizableWindow final : public IHostWindow {
public:
    bool canBeFullscreen() const override { return true; }
    bool isFullscreen() const override { return on_; }
    bool setFullscreen(bool on) override {
        on_ = on;
        return true;
    }

private:
    bool on_ = false;
};

}  // namespace

TEST(HostWindow, WithoutAHostTheWindowIsFixedAndFocused) {
    EXPECT_FALSE(HostWindow::get().canBeFullscreen());
    EXPECT_FALSE(HostWindow::get().setFullscreen(true));
    EXPECT_FALSE(HostWindow::get().isFullscreen());
    EXPECT_TRUE(HostWindow::hasFocus());
}

TEST(HostWindow, ListenersHearEachChangeOnceAndGoneOnesAreSkipped) {
    auto journal = std::make_shared<Journal>();
    auto gone = std::make_shared<Journal>();
    HostWindow::addListener(journal);
    HostWindow::addListener(gone);
    // The test lets go of its listener without calling removeListener, so the reports below run
    // with that registration left behind.
    gone.reset();
    HostWindow::reportFocus(false);
    HostWindow::reportFocus(false);  // window systems repeat themselves
    EXPECT_FALSE(HostWindow::hasFocus());
    HostWindow::reportFocus(true);
    HostWindow::reportFullscreen(true);
    // Four reports give three events, as the second false changes nothing. Starting with "blur"
    // also shows that adding a listener does not replay the current focus.
    EXPECT_EQ(journal->events, (std::vector<std::string>{"blur", "focus", "fullscreen"}));
    HostWindow::removeListener(journal.get());
    HostWindow::reportFocus(false);
    EXPECT_EQ(journal->events.size(), 3u);
    // Focus is static state shared between tests, so it is put back for those that expect a
    // focused window.
    HostWindow::reportFocus(true);
}

TEST(HostWindow, AHostUninstallsOnlyTheWindowItInstalled) {
    auto first = std::make_shared<ResizableWindow>();
    auto second = std::make_shared<ResizableWindow>();
    HostWindow::install(first);
    HostWindow::install(second);
    HostWindow::uninstall(first.get());
    // Compares addresses because both windows would give the same answers.
    EXPECT_EQ(&HostWindow::get(), second.get());
    EXPECT_TRUE(HostWindow::get().setFullscreen(true));
    HostWindow::uninstall(second.get());
    // The earlier window does not come back: it would answer true here.
    EXPECT_FALSE(HostWindow::get().canBeFullscreen());
}
