/*
 * Checks which status the sandbox rewarded-video plug-in reports for a zone and which events it
 * raises as videos start, end, are closed or become unavailable. The listener posts each event to
 * a Scheduler, so `events` changes only when settle() or the test runs that queue. Tests that need
 * a video to stay open give it a length of one hour, and those that need it to end use a few
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/BuildAbilities.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "engine/scheduler/Scheduler.h"

using namespace std::chrono_literals;
using engine::RewardedAdInfo;
using engine::RewardedVideoStatus;
using engine::SandboxRewardedVideoOptions;
using engine::SandboxRewardedVideoPlugin;
using engine::Scheduler;

namespace {

// Posts every event to the main-thread queue, as the game's listener does.
class QueueingAdsListener : public engine::IRewardedVideoListener {
public:
    // Keeps a reference: the scheduler has to outlive the listener.
    explicit QueueingAdsListener(Scheduler& s) : scheduler_(s) {}
    std::vector<std::string> events;         // main thread only
    std::vector<std::thread::id> calledOn;   // guarded by mutex
    std::mutex mutex;

    void onAdColonyChange(const RewardedAdInfo& info, bool available) override {
        post("change " + info.zone + " " + std::to_string(available));
    }
    void onAdColonyReward(const RewardedAdInfo& info, const std::string& currency, int amount,
                          bool success) override {
        // Zone, currency, amount and success in that order, so 150 coins granted for show_ads read
        // "reward show_ads coins 150 1".
        post("reward " + info.zone + " " + currency + " " + std::to_string(amount) + " " + std::to_string(success));
    }
    void onAdColonyStarted(const RewardedAdInfo& info) override { post("started " + info.zone); }
    void onAdColonyFinished(const RewardedAdInfo& info) override { post("finished " + info.zone); }

private:
    // Notes the calling thread under the lock, then queues the text with the lock released. The
    // queued function uses a plain `this`, so the listener must live until the queue has run.
    void post(std::string e) {
        {
            std::lock_guard lock(mutex);
            calledOn.push_back(std::this_thread::get_id());
        }
        scheduler_.performFunctionInMainThread([this, e = std::move(e)] { events.push_back(e); });
    }
    Scheduler& scheduler_;
};

struct RewardedFixture : ::testing::Test {
    Scheduler scheduler;
    std::shared_ptr<QueueingAdsListener> listener = std::make_shared<QueueingAdsListener>(scheduler);
    // Empty until make() or the test creates it, and settle() must not be called before that.
    // Declared last so that it is destroyed before the listener and the scheduler.
    std::unique_ptr<SandboxRewardedVideoPlugin> plugin;

    // Creates a plug-in whose videos last `length` and initialises it. The "change show_ads 1"
    // event raised by init() is dropped, so a test starts with an empty list.
    void make(std::chrono::milliseconds length) {
        SandboxRewardedVideoOptions options;
        options.videoLength = length;
        plugin = std::make_unique<SandboxRewardedVideoPlugin>(options);
        plugin->setListener(listener);
        plugin->init();
        settle();
        listener->events.clear();
    }
    void settle() {
        plugin->waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
    }
};

}  // namespace

// Works without a listener: the status is read directly and follows each setter at once.
TEST_F(RewardedFixture, StatusFollowsInitialisationConnectionAvailabilityAndPlayback) {
    plugin = std::make_unique<SandboxRewardedVideoPlugin>();
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kInvalid) << "before init";
    plugin->init();
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kReady);
    EXPECT_EQ(plugin->getStatus("other_zone"), RewardedVideoStatus::kInvalid);

    // Connection and stock give different answers: no connection is kOff, while a connection
    // without videos is kLoading.
    plugin->setInternetAvailable(false);
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kOff);
    plugin->setInternetAvailable(true);
    plugin->setVideosAvailable(false);
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kLoading);
    plugin->setVideosAvailable(true);

    // An hour keeps the video running until closeVideo(), so the status during playback can be
    // read without a race.
    plugin->setVideoLength(1h);
    plugin->show("show_ads");
    EXPECT_TRUE(plugin->isShowing());
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kLoading) << "while a video plays";
    plugin->closeVideo();
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kReady);
}

TEST_F(RewardedFixture, AWatchedVideoRaisesStartedRewardFinishedOnceEachFromAWorker) {
    LUMIVALE_SKIP_WITHOUT_THREADS();
    make(20ms);
    plugin->show("show_ads");
    settle();
    EXPECT_EQ(listener->events, (std::vector<std::string>{
                                    "started show_ads",
                                    "reward show_ads coins 150 1",
                                    "finished show_ads",
                                }));
    EXPECT_FALSE(plugin->isShowing());
    EXPECT_EQ(plugin->getStatus("show_ads"), RewardedVideoStatus::kReady);
    std::lock_guard lock(listener->mutex);
    // `calledOn` also holds the callback from make(), so the initialisation report is checked
    // along with the three playback events.
    for (auto id : listener->calledOn) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(RewardedFixture, ClosingBeforeTheEndRaisesNoRewardAndNoFinish) {
    make(1h);
    plugin->show("show_ads");
    plugin->closeVideo();
    settle();  // returns at once: the closed video's end is no longer due
    EXPECT_EQ(listener->events, std::vector<std::string>{"started show_ads"});

    // The next video is unaffected by the closed one.
    plugin->setVideoLength(1ms);
    plugin->show("show_ads");
    settle();
    // The list was not cleared, so it begins with the start of the closed video. Two starts but a
    // single reward and finish show that the closed video never paid out.
    EXPECT_EQ(listener->events, (std::vector<std::string>{
                                    "started show_ads",
                                    "started show_ads",
                                    "reward show_ads coins 150 1",
                                    "finished show_ads",
                                }));
}

// Builds its own options because make() sets only the length. With endsOnItsOwn off the length has
// no effect, and finishVideo() raises the same reward and finish as a natural end.
TEST_F(RewardedFixture, AVideoThatWaitsForItsEndFinishesWhenTold) {
    SandboxRewardedVideoOptions options;
    options.endsOnItsOwn = false;
    options.videoLength = 1ms;  // would long have ended on its own
    plugin = std::make_unique<SandboxRewardedVideoPlugin>(options);
    plugin->setListener(listener);
    plugin->init();
    settle();
    listener->events.clear();

    plugin->show("show_ads");
    std::this_thread::sleep_for(5ms);
    settle();  // nothing is due: returns at once
    EXPECT_EQ(listener->events, std::vector<std::string>{"started show_ads"});
    EXPECT_TRUE(plugin->isShowing());

    plugin->finishVideo();
    settle();
    EXPECT_EQ(listener->events, (std::vector<std::string>{
                                    "started show_ads",
                                    "reward show_ads coins 150 1",
                                    "finished show_ads",
                                }));
    EXPECT_FALSE(plugin->isShowing());
    plugin->finishVideo();  // no video plays: nothing more
    settle();
    EXPECT_EQ(listener->events.size(), 3u);
}

// The two calls are refused for different reasons: the known zone has no video and the other zone
// does not exist. The single event comes from setVideosAvailable(false), not from show().
TEST_F(RewardedFixture, ShowWithoutAReadyVideoRaisesNothing) {
    make(1ms);
    plugin->setVideosAvailable(false);
    plugin->show("show_ads");
    plugin->show("unknown_zone");
    settle();
    EXPECT_EQ(listener->events, std::vector<std::string>{"change show_ads 0"});
    EXPECT_FALSE(plugin->isShowing());
}

// The zone is ready only with both a connection and videos. init() reports 1 and losing the
// connection reports 0. The next three calls leave it not ready, the third because videos are
// still missing, and the last one reports 1. The plug-in is built by hand since make() would
// discard the first event.
TEST_F(RewardedFixture, ReadinessChangesAreReportedOncePerChange) {
    plugin = std::make_unique<SandboxRewardedVideoPlugin>();
    plugin->setListener(listener);
    plugin->init();
    plugin->setInternetAvailable(false);
    plugin->setInternetAvailable(false);
    plugin->setVideosAvailable(false);  // still not ready: no news
    plugin->setInternetAvailable(true);
    plugin->setVideosAvailable(true);
    settle();
    EXPECT_EQ(listener->events, (std::vector<std::string>{
                                    "change show_ads 1",
                                    "change show_ads 0",
                                    "change show_ads 1",
                                }));
}

TEST(SandboxRewardedVideo, DestroyedMidVideoDeliversNoFinish) {
    Scheduler scheduler;
    auto listener = std::make_shared<QueueingAdsListener>(scheduler);
    {
        SandboxRewardedVideoOptions options;
        options.videoLength = 1h;
        SandboxRewardedVideoPlugin plugin(options);
        plugin.setListener(listener);
        plugin.init();
        plugin.show("show_ads");
    }
    scheduler.runFunctionsQueuedForMainThread();
    // Looks only for the finish, and leaves open which earlier events were delivered before the
    // plug-in was destroyed.
    for (const auto& e : listener->events) EXPECT_NE(e, "finished show_ads");
    // The plug-in gave up its reference to the listener, so only the test's own is left.
    EXPECT_EQ(listener.use_count(), 1);
}
