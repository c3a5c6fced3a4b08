// Interstitials until the first purchase; rewarded videos that pay once.

#include <gtest/gtest.h>

#include "MonetisationTestSupport.h"
#include "ServicesTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "monetisation/CommandShowAdsMenu.h"
#include "monetisation/ExecutorAwardAds.h"
#include "monetisation/ICallBackAds.h"
#include "monetisation/ListenerAds.h"
#include "monetisation/ServiceAdsImpl.h"
#include "core/Constants.h"
#include "services/IUserService.h"

using namespace services_test;

namespace {

// Drives the advertising service against fake ad plug-ins, a fake environment and an in-memory
// settings store, then checks the plug-in calls, the notices opened and the user's coin balance.
// Each test starts from a balance of 100 and a service that pays 25 for a finished video. Video
// events go straight into the listener the plug-in was given, and payment reaches the balance only
// once the scheduler's main-thread queue is run. The plug-ins must therefore be installed before
// the service is built, and a test must drain the queue before it reads a payment.
class Advertising : public ::testing::Test {
protected:
    void SetUp() override {
        memory = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        video = std::make_shared<FakeRewardedVideo>();
        interstitial = std::make_shared<FakeInterstitial>();
        engine::Plugins::installRewardedVideo(video);
        engine::Plugins::installInterstitial(interstitial);
        environment = std::make_shared<FakeEnvironment>();
        auto* locator = ServiceLocator::Instance();
        locator->registerService(std::static_pointer_cast<IServiceEnvironment>(environment));
        ads = std::make_shared<ServiceAdsImpl>(25);
        locator->registerService(std::static_pointer_cast<IServiceAds>(ads));
        user = locator->getUserService();
    }
    // The plug-ins are process-wide, so without this reset the fakes of one test would still be
    // installed after it.
    void TearDown() override { engine::Plugins::resetAll(); }

    // Sends the events of a video watched to its end. The reward event carries 150, unlike the
    // service's 25, so paying the plug-in's amount or paying for both events would show up in the
    // balance.
    void finishVideo() {
        const engine::RewardedAdInfo info{"show_ads", "video"};
        video->listener->onAdColonyStarted(info);
        video->listener->onAdColonyReward(info, "coins", 150, true);
        video->listener->onAdColonyFinished(info);
    }
    void runMainThread() { engine::Director::getInstance()->getScheduler().runFunctionsQueuedForMainThread(); }

    std::shared_ptr<engine::MemorySettingsStore> memory;
    EconomyServices economy;
    std::shared_ptr<FakeRewardedVideo> video;
    std::shared_ptr<FakeInterstitial> interstitial;
    std::shared_ptr<FakeEnvironment> environment;
    std::shared_ptr<ServiceAdsImpl> ads;
    std::shared_ptr<IUserService> user;
};

class CountingCommand final : public BaseStrategyBtn {
public:
    void onPressEnded() override { ++runs; }
    int runs = 0;
};

}  // namespace

TEST_F(Advertising, InterstitialIsCachedAndShownUntilAPurchase) {
    EXPECT_TRUE(ads->tryShowUnPaidAds());
    EXPECT_EQ(interstitial->calls, (std::vector<std::string>{"cache ads_when_fail", "show ads_when_fail"}));
    // The flag goes straight into the store after the service was built, so the refusal below
    // shows that a purchase takes effect without a new service.
    EXPECT_TRUE(memory->setBoolForKey(Constants::getKeyWasBuy(), true));
    // Empties the log so that the last check sees only the calls of the second attempt.
    interstitial->calls.clear();
    EXPECT_FALSE(ads->tryShowUnPaidAds());
    EXPECT_TRUE(interstitial->calls.empty());
}

TEST_F(Advertising, OfflineVideoRequestOpensTheNoticeAndSkipsTheFollowUp) {
    environment->online = false;
    auto next = std::make_shared<CountingCommand>();
    CommandShowAdsMenu command(next);
    command.onPressEnded();
    EXPECT_EQ(next->runs, 0);
    EXPECT_TRUE(video->shown.empty());
    EXPECT_EQ(economy.modals->log,
              (std::vector<FakeModalWindow::Request>{{"openAnyWay", "ONE_BTN_AND_CLOSE", "NO_INET_DATA"}}));
    // The callback of an offline request is not kept.
    EXPECT_FALSE(ExecutorAwardAds::getInstance()->getCallback());
}

TEST_F(Advertising, NoVideoReadyOpensTheNotAvailableNotice) {
    video->status = engine::RewardedVideoStatus::kLoading;
    auto callback = std::make_shared<DefaultCbAds>();
    EXPECT_FALSE(ads->tryShowMonetPaidAds(callback));
    EXPECT_TRUE(video->shown.empty());
    EXPECT_EQ(economy.modals->log,
              (std::vector<FakeModalWindow::Request>{{"openAnyWay", "ONE_BTN_AND_CLOSE", "ADS_NO_AVAILABLE"}}));
    // Unlike an offline request, one refused because no video is ready leaves its callback with
    // the executor.
    EXPECT_EQ(ExecutorAwardAds::getInstance()->getCallback(), callback);
}

TEST_F(Advertising, FinishedVideoPaysOnceOnTheMainThread) {
    auto next = std::make_shared<CountingCommand>();
    CommandShowAdsMenu command(next);
    command.onPressEnded();
    EXPECT_EQ(video->shown, (std::vector<std::string>{"show_ads"}));
    // The follow-up runs as soon as the video starts, before it ends.
    EXPECT_EQ(next->runs, 1);

    finishVideo();
    // Nothing is paid on the plug-in's thread...
    EXPECT_EQ(user->getMonet(), 100);
    runMainThread();
    // ...and the reward event adds nothing to the finish event's payment.
    EXPECT_EQ(user->getMonet(), 125);
    EXPECT_EQ(economy.modals->log,
              (std::vector<FakeModalWindow::Request>{{"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
    // A second drain would expose a payment that had been queued twice or had queued itself again.
    runMainThread();
    EXPECT_EQ(user->getMonet(), 125);
}

// The change event arrives with false and no finish event follows. The queue is still drained,
// since a wrongly queued payment would otherwise go unnoticed.
TEST_F(Advertising, VideoClosedBeforeItsEndPaysNothing) {
    EXPECT_TRUE(ads->tryShowMonetPaidAds());
    video->listener->onAdColonyStarted({"show_ads", "video"});
    video->listener->onAdColonyChange({"show_ads", "video"}, false);
    runMainThread();
    EXPECT_EQ(user->getMonet(), 100);
}

TEST_F(Advertising, ListenerIsInstalledOnceAndTheLatestServiceSetsThePayment) {
    // This service is never registered with the locator; building it is enough to change the
    // payment, giving 100 + 40 = 140 instead of 125.
    ServiceAdsImpl second(40);
    EXPECT_EQ(video->setListenerCalls, 1);
    EXPECT_EQ(video->listener, ListenerAds::getInstance());
    finishVideo();
    runMainThread();
    EXPECT_EQ(user->getMonet(), 140);
}

// Called directly, both callbacks credit at once, with no queue to run: 100 + 7 = 107, then 107 +
// 3 = 110. Only the bank callback also opens the award window, which is why the log is checked
// between the two.
TEST_F(Advertising, AdCallbacksCreditCoins) {
    DefaultCbAds plain;
    plain.onEndShowAds(7);
    EXPECT_EQ(user->getMonet(), 107);
    EXPECT_TRUE(economy.modals->log.empty());
    CallBackAdsForShowAdsFromBank bank;
    bank.onEndShowAds(3);
    EXPECT_EQ(user->getMonet(), 110);
    EXPECT_EQ(economy.modals->log,
              (std::vector<FakeModalWindow::Request>{{"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
}
