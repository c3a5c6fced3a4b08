#pragma once

#include <memory>
#include <string>

#include "engine/director/ApplicationDelegate.h"

class ScreenFollower;

// Starts the game and follows it into the background and back.
//
// Launching sets the plug-ins and the view up, reads the language table
// and every content file, and runs the menu, or, when a start location was
// given (a developer's and tester's shortcut), a game in that location.
// While it runs, a resized window lays the running scene out again.
class AppDelegate : public engine::ApplicationDelegate {
public:
    static constexpr const char* kInterstitialPlacement = "ads_when_fail";

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Play this location at once instead of showing the menu. An id that is
    // not in the location list makes the launch fail (see getLaunchError).
    void setStartLocation(std::string id) { startLocation_ = std::move(id); }
    // Why the launch failed, for the host to show; empty when it did not.
    const std::string& getLaunchError() const { return launchError_; }

private:
    bool loadContent();

    std::string startLocation_;
    std::string launchError_;
    std::shared_ptr<ScreenFollower> screenFollower_;
};
