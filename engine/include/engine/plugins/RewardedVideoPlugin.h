#pragma once

#include <memory>
#include <string>

namespace engine {

// Zone states reported by IRewardedVideoPlugin::getStatus.
struct RewardedVideoStatus {
    static constexpr int kInvalid = 0;  // unknown zone, or the plug-in is not initialised
    static constexpr int kOff = 1;      // the zone cannot serve (no connection)
    static constexpr int kLoading = 2;  // no video ready yet
    static constexpr int kReady = 3;    // a video is ready: show() will play it
};

// What the plug-in tells about the advert behind an event.
struct RewardedAdInfo {
    std::string zone;
    std::string name;  // the network's name of the advert
    bool operator==(const RewardedAdInfo&) const = default;
};

// Events of the rewarded-video plug-in, called on a worker thread (as the ad
// network's SDK does). Any change of application state belongs on the main
// thread (the scheduler's performFunctionInMainThread).
//
// A shown video raises onAdColonyStarted at once, then, when it plays to its
// end, onAdColonyReward and onAdColonyFinished in that order. A video closed
// before its end raises neither.
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    // The zone gained or lost a ready video.
    virtual void onAdColonyChange(const RewardedAdInfo& info, bool available) = 0;
    virtual void onAdColonyReward(const RewardedAdInfo& info, const std::string& currencyName, int amount,
                                  bool success) = 0;
    virtual void onAdColonyStarted(const RewardedAdInfo& info) = 0;
    virtual void onAdColonyFinished(const RewardedAdInfo& info) = 0;
};

// The rewarded-video plug-in. Calls are made on the main thread.
class IRewardedVideoPlugin {
public:
    virtual ~IRewardedVideoPlugin() = default;
    virtual void init() = 0;
    // The plug-in keeps the listener alive while it may still call it;
    // nullptr detaches.
    virtual void setListener(std::shared_ptr<IRewardedVideoListener> listener) = 0;
    // One of RewardedVideoStatus.
    virtual int getStatus(const std::string& zone) const = 0;
    // Plays a video of the zone when its status is kReady; otherwise nothing.
    virtual void show(const std::string& zone) = 0;
};

}  // namespace engine
