#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/plugins/RewardedVideoPlugin.h"

namespace engine {

class DelayedWorker;

struct SandboxRewardedVideoOptions {
    std::vector<std::string> zones{"show_ads"};
    // Real time from start to the end of a video.
    std::chrono::milliseconds videoLength{3000};
    std::string rewardName{"coins"};
    int rewardAmount = 150;
    // false: a video plays until finishVideo() or closeVideo() (scripted
    // runs, where the script says when the player has watched enough).
    bool endsOnItsOwn = true;
};

// A rewarded-video plug-in for desktops and tests. Events come from the
// plug-in's worker thread: onAdColonyStarted at once when a video is shown,
// onAdColonyReward then onAdColonyFinished when it has played its length;
// closeVideo() before that ends it with no further event. A zone is ready
// (status 3) when the plug-in is initialised, the connection is up, videos
// are available and no video is playing. Readiness changes are reported
// through onAdColonyChange. The worker is joined on destruction; events still
// pending then are dropped.
class SandboxRewardedVideoPlugin final : public IRewardedVideoPlugin {
public:
    explicit SandboxRewardedVideoPlugin(SandboxRewardedVideoOptions options = {});
    ~SandboxRewardedVideoPlugin() override;
    SandboxRewardedVideoPlugin(const SandboxRewardedVideoPlugin&) = delete;
    SandboxRewardedVideoPlugin& operator=(const SandboxRewardedVideoPlugin&) = delete;

    void init() override;
    void setListener(std::shared_ptr<IRewardedVideoListener> listener) override;
    int getStatus(const std::string& zone) const override;
    void show(const std::string& zone) override;

    // --- driven by the host, a script or a test (any thread) ---
    void setInternetAvailable(bool available);
    // Whether the network has videos to serve.
    void setVideosAvailable(bool available);
    void setVideoLength(std::chrono::milliseconds length);
    // The player closes the playing video before its end.
    void closeVideo();
    // The playing video reaches its end now: reward, then finished.
    void finishVideo();
    bool isShowing() const;
    std::chrono::milliseconds getVideoLength() const;
    bool endsOnItsOwn() const { return options_.endsOnItsOwn; }
    // Called on the showing thread (the main one) as a video starts, with
    // its zone: a host draws the video there (see SandboxVideoOverlay).
    void setShowHook(std::function<void(const std::string& zone)> hook);
    // Blocks until every event raised so far has been delivered (a playing
    // video's end included).
    void waitUntilIdle();

private:
    bool readyLocked() const;
    void showLocked(const std::string& zone);
    void reportReadinessLocked(bool before);
    void deliver(std::function<void(IRewardedVideoListener&)> call, std::chrono::milliseconds after);
    RewardedAdInfo infoFor(const std::string& zone) const;
    void endVideo(const RewardedAdInfo& info, unsigned video);

    SandboxRewardedVideoOptions options_;
    mutable std::mutex mutex_;
    std::shared_ptr<IRewardedVideoListener> listener_;
    bool initialised_ = false;
    bool internet_ = true;
    bool videos_ = true;
    bool showing_ = false;
    std::string zone_;  // of the playing video
    unsigned video_ = 0;  // numbers the shown videos; a close retires the current one
    uint64_t videoEnd_ = 0;  // worker ticket of the playing video's end
    std::function<void(const std::string&)> showHook_;
    std::unique_ptr<DelayedWorker> worker_;  // last: joined first on destruction
};

}  // namespace engine
