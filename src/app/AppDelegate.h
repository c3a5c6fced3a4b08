#pragma once

#include <memory>
#include <string>

#include "engine/director/ApplicationDelegate.h"

class ScreenFollower;

// Starts the game and follows it into the background and back (a game
// going to the background is paused).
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
    // The game starts in that location instead of the menu; an id the pack
    // does not know (the empty one too) stops the launch, listing the ids.
    void setStartLocation(std::string id) {
        startLocation_ = std::move(id);
        startInLocation_ = true;
    }
    // Why the launch failed, for the host to show; empty when it did not.
    const std::string& getLaunchError() const { return launchError_; }

private:
    bool loadContent();

    std::string startLocation_;
    bool startInLocation_ = false;
    std::string launchError_;
    std::shared_ptr<ScreenFollower> screenFollower_;
};
