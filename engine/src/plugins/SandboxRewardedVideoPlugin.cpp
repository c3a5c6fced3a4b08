/*
 * Simulates rewarded videos with state flags, tasks on a delayed worker and calls to a listener.
 * show() marks a video as showing, posts the started call and, if the options ask for it, a
 * delayed end task. That task, or one posted by finishVideo(), clears the state and grants the
 * reward, while closeVideo() clears it with no reward. The state is shared between the caller's
 * thread and the worker under mutex_. Listener calls are made with mutex_ released, so a listener
 * can call methods that take it, such as isShowing().
 */
#include "engine/plugins/SandboxRewardedVideoPlugin.h"

#include <algorithm>

#include "DelayedWorker.h"
#include "engine/core/Log.h"

namespace engine {

SandboxRewardedVideoPlugin::SandboxRewardedVideoPlugin(SandboxRewardedVideoOptions options)
    : options_(std::move(options)), worker_(std::make_unique<DelayedWorker>()) {}

// mutex_ stays free here, since a running task may need it to reach its end.
SandboxRewardedVideoPlugin::~SandboxRewardedVideoPlugin() {
    // Before any member goes: a task that is running still reads them.
    worker_->stop();
}

RewardedAdInfo SandboxRewardedVideoPlugin::infoFor(const std::string& zone) const {
    return RewardedAdInfo{zone, "sandbox video"};
}

bool SandboxRewardedVideoPlugin::readyLocked() const { return initialised_ && internet_ && videos_; }

// The listener is looked up when the task runs, not when it is posted: one set in between gets the
// call, and with none set the call is dropped.
void SandboxRewardedVideoPlugin::deliver(std::function<void(IRewardedVideoListener&)> call,
                                         std::chrono::milliseconds after) {
    worker_->post(
        [this, call = std::move(call)] {
            std::shared_ptr<IRewardedVideoListener> l;
            {
                // The copy keeps the listener alive through the call even if setListener()
                // replaces it meanwhile.
                std::lock_guard lock(mutex_);
                l = listener_;
            }
            if (l) call(*l);
        },
        after);
}

// The caller holds mutex_ and passes the readiness it read before its change. With everything
// available, setInternetAvailable(false) goes from true to false and posts one change per zone; a
// second such call compares false with false and posts nothing.
void SandboxRewardedVideoPlugin::reportReadinessLocked(bool before) {
    // Availability of the network, not the occupancy of a playing video:
    // showing a video raises no change event.
    const bool now = readyLocked();
    if (now == before) return;
    for (const auto& zone : options_.zones) {
        const RewardedAdInfo info = infoFor(zone);
        deliver([info, now](IRewardedVideoListener& l) { l.onAdColonyChange(info, now); },
                std::chrono::milliseconds(0));
    }
}

void SandboxRewardedVideoPlugin::init() {
    std::lock_guard lock(mutex_);
    const bool before = readyLocked();
    initialised_ = true;
    ENGINE_LOG_INFO("sandbox rewarded video: init, %zu zone(s)", options_.zones.size());
    reportReadinessLocked(before);
}

void SandboxRewardedVideoPlugin::setListener(std::shared_ptr<IRewardedVideoListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

int SandboxRewardedVideoPlugin::getStatus(const std::string& zone) const {
    std::lock_guard lock(mutex_);
    // The order of the checks decides which state wins: an unknown zone is invalid even with the
    // network off, and the network being off hides a video that is playing.
    if (!initialised_ || std::find(options_.zones.begin(), options_.zones.end(), zone) == options_.zones.end())
        return RewardedVideoStatus::kInvalid;
    if (!internet_) return RewardedVideoStatus::kOff;
    if (!videos_ || showing_) return RewardedVideoStatus::kLoading;
    return RewardedVideoStatus::kReady;
}

void SandboxRewardedVideoPlugin::setShowHook(std::function<void(const std::string& zone)> hook) {
    std::lock_guard lock(mutex_);
    showHook_ = std::move(hook);
}

std::chrono::milliseconds SandboxRewardedVideoPlugin::getVideoLength() const {
    std::lock_guard lock(mutex_);
    return options_.videoLength;
}

void SandboxRewardedVideoPlugin::show(const std::string& zone) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the hook runs with mutex_ released and may call back into the plug-in.
        hook = showHook_;
    }
    showLocked(zone);
    if (hook && isShowing()) hook(zone);
}

// Takes mutex_ itself, as does getStatus() before it, so call it with the mutex free.
void SandboxRewardedVideoPlugin::showLocked(const std::string& zone) {
    const int status = getStatus(zone);
    std::lock_guard lock(mutex_);
    if (status != RewardedVideoStatus::kReady) {
        ENGINE_LOG_WARN("sandbox rewarded video: show \"%s\" refused, status %d", zone.c_str(), status);
        return;
    }
    showing_ = true;
    zone_ = zone;
    // Each video gets its own number, which its end task carries. If video 1 is closed and video 2
    // starts, a late end for 1 finds video_ at 2 and leaves the new video alone.
    const unsigned video = ++video_;
    const RewardedAdInfo info = infoFor(zone);
    ENGINE_LOG_INFO("sandbox rewarded video: playing video %u in \"%s\" for %lld ms", video, zone.c_str(),
                    static_cast<long long>(options_.videoLength.count()));
    deliver([info](IRewardedVideoListener& l) { l.onAdColonyStarted(info); }, std::chrono::milliseconds(0));
    if (options_.endsOnItsOwn) videoEnd_ = worker_->post([this, info, video] { endVideo(info, video); }, options_.videoLength);
}

void SandboxRewardedVideoPlugin::endVideo(const RewardedAdInfo& info, unsigned video) {
    std::shared_ptr<IRewardedVideoListener> l;
    std::string rewardName;
    int amount;
    {
        std::lock_guard lock(mutex_);
        // Closed early (or a later video took its place): no end.
        if (!showing_ || video_ != video) return;
        // Cleared before the listener hears of it, so isShowing() is already false in its
        // callbacks. A second end task for the same video also stops at the check above, so the
        // reward comes once.
        showing_ = false;
        l = listener_;
        rewardName = options_.rewardName;
        amount = options_.rewardAmount;
    }
    ENGINE_LOG_INFO("sandbox rewarded video: video %u finished", video);
    if (!l) return;
    l->onAdColonyReward(info, rewardName, amount, true);
    l->onAdColonyFinished(info);
}

// Replaces the timed end with an immediate one. The video still counts as showing until the worker
// runs that task.
void SandboxRewardedVideoPlugin::finishVideo() {
    std::lock_guard lock(mutex_);
    if (!showing_) return;
    worker_->cancel(videoEnd_);
    // From the worker, like an end that came on its own.
    const unsigned video = video_;
    const RewardedAdInfo info = infoFor(zone_);
    worker_->post([this, info, video] { endVideo(info, video); }, std::chrono::milliseconds(0));
}

void SandboxRewardedVideoPlugin::setInternetAvailable(bool available) {
    std::lock_guard lock(mutex_);
    const bool before = readyLocked();
    internet_ = available;
    reportReadinessLocked(before);
}

void SandboxRewardedVideoPlugin::setVideosAvailable(bool available) {
    std::lock_guard lock(mutex_);
    const bool before = readyLocked();
    videos_ = available;
    reportReadinessLocked(before);
}

void SandboxRewardedVideoPlugin::setVideoLength(std::chrono::milliseconds length) {
    std::lock_guard lock(mutex_);
    // Affects the next show(): a video already playing keeps the delay its end task was posted
    // with.
    options_.videoLength = length;
}

void SandboxRewardedVideoPlugin::closeVideo() {
    std::lock_guard lock(mutex_);
    if (!showing_) return;
    showing_ = false;
    // Its end will not come; the check in the end task covers an end that
    // is already under way.
    worker_->cancel(videoEnd_);
    ENGINE_LOG_INFO("sandbox rewarded video: video %u closed before its end", video_);
}

bool SandboxRewardedVideoPlugin::isShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

void SandboxRewardedVideoPlugin::waitUntilIdle() { worker_->waitUntilIdle(); }

}  // namespace engine
