// Purchase and video callbacks arriving from many threads at once: every
// credit is applied exactly once, and only on the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/BuildAbilities.h"
#include "MonetisationTestSupport.h"
#include "ServicesTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "support/IgnoringModalWindows.h"
#include "monetisation/ListenerAds.h"
#include "monetisation/ListenerIAP.h"
#include "monetisation/ServiceAdsImpl.h"
#include "monetisation/ServiceIAPImpl.h"
#include "services/IUserService.h"

using namespace services_test;

namespace {

// Counts the award windows and checks that they open on the main thread.
class ThreadCheckingModals final : public test_support::IgnoringModalWindows {
public:
    // Awards are forwarded to the inner fake after they are counted, so a test holding that fake
    // still sees them.
    explicit ThreadCheckingModals(std::shared_ptr<FakeModalWindow> inner) : inner_(std::move(inner)) {}
    // Taken when the object is built, so the object has to be constructed on the thread that
    // counts as the main one.
    std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the calls it has to catch are the ones arriving on worker threads, possibly
    // several at once. The map of opened windows is a plain one and relies on the awards staying
    // on one thread.
    std::atomic<int> offMainThread{0};
    std::map<std::string, int> opened;

    void openAnyWay(const std::string& id, const std::string& dataId) override {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
        ++opened[id];
        inner_->openAnyWay(id, dataId);
    }
    // Nothing else is expected from the monetisation callbacks.
    void openAnyWay(const std::string&, std::shared_ptr<DataModalWindow>) override { ++offMainThread; }
    // The overloads that no award should use raise the same counter whatever thread they run on,
    // so a final zero proves both the right thread and the right entry point.
    void putInQueue(const std::string&, std::shared_ptr<DataModalWindow>) override { ++offMainThread; }
    void putInQueue(const std::string&, const std::string&) override { ++offMainThread; }
    void putInQueue(const std::string&, std::shared_ptr<DataModalWindow>, std::shared_ptr<ICbOnOpenWindow>) override {
        ++offMainThread;
    }
    void putInQueue(const std::string&, const std::string&, std::shared_ptr<ICbOnOpenWindow>) override {
        ++offMainThread;
    }
    bool isPresented(const std::string&) override { return true; }

private:
    std::shared_ptr<FakeModalWindow> inner_;
};

// Counts player-data notifications and where they ran.
class ThreadCheckingListener final : public IListenerUserState {
public:
    std::thread::id mainThread = std::this_thread::get_id();
    int offMainThread = 0;
    int changes = 0;
    void onChange(bool, TypeUserData) override {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
        ++changes;
    }
};

}  // namespace

// Eight workers fire purchase, video and product-list callbacks while the main thread drains the
// scheduler's queue. The totals at the end show a lost credit as too little and a repeated one as
// too much.
TEST(MonetisationThreads, TenThousandCallbacksFromEightThreadsCreditExactlyOnce) {
    LUMIVALE_SKIP_WITHOUT_THREADS();
    installMemoryStore();
    installManualClock();
    auto economy = registerEconomy();
    auto modals = std::make_shared<ThreadCheckingModals>(economy.modals);
    auto* locator = ServiceLocator::Instance();
    locator->registerService(std::static_pointer_cast<IServiceModalWindow>(modals));
    auto purchase = std::make_shared<FakePurchase>();
    purchase->setProducts({product("pack_coins", "id_coins")});
    engine::Plugins::installPurchase(purchase);
    auto video = std::make_shared<FakeRewardedVideo>();
    engine::Plugins::installRewardedVideo(video);
    ServiceAdsImpl ads(3);
    // The expected totals below follow from these numbers: 7 coins for a coin pack, 2 crystals for
    // a gem pack, and 3 coins for a video from the ads service.
    ServiceIAPImpl iap({std::make_shared<BuyItemMapped>("pack_coins", 7, 0),
                        std::make_shared<BuyItemMapped>("pack_gems", 0, 2)});
    auto user = locator->getUserService();
    auto listener = std::make_shared<ThreadCheckingListener>();
    user->addListener(listener);
    auto& scheduler = engine::Director::getInstance()->getScheduler();

    constexpr int kThreads = 8;
    constexpr int kPerThread = 1250;  // 10,000 callbacks in all
    // Starts at the full thread count, not at zero, so the main loop cannot end before the workers
    // have started.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    auto* iapListener = ListenerIAP::Instance();
    auto adsListener = ListenerAds::getInstance();
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop goes on changing it while the worker
        // runs; the rest is shared by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            const engine::RewardedAdInfo info{"show_ads", "v"};
            for (int i = 0; i < kPerThread; ++i) {
                // Adding t staggers the workers, so different kinds of callback collide. One
                // worker's 1,250 calls do not divide by four: 312 full rounds leave two over, but
                // the eight starting points spread those 16 extras as four per kind, giving 8 *
                // 312 + 4 = 2,500.
                switch ((t + i) % 4) {
                    case 0: iapListener->onSuccess(product("pack_coins", "id_coins")); break;
                    case 1: iapListener->onSuccess(product("pack_gems", "id_gems")); break;
                    case 2:
                        // The callback reports 99, yet the totals expect 3 per video: the credit
                        // comes from the service's own setting, not from the reported amount.
                        adsListener->onAdColonyReward(info, "coins", 99, true);
                        adsListener->onAdColonyFinished(info);
                        break;
                    case 3:
                        // A refreshed product list replaces the old one meanwhile.
                        purchase->setProducts({product("pack_coins", "id_coins"), product("x", std::to_string(i))});
                        iapListener->onProductRequestSuccess({});
                        break;
                }
            }
            --running;
        });
    }
    // The main thread keeps running its queue and reading the product list.
    size_t seen = 0;
    while (running.load() > 0) {
        scheduler.runFunctionsQueuedForMainThread();
        if (auto found = iap.getProductById("id_coins")) seen += found->getName().size();
        seen += iap.getAllProducts().size();
    }
    for (auto& thread : threads) thread.join();
    // A worker may queue its last credits after the loop's final pass and before its decrement is
    // seen. Once all are joined nothing more can arrive, so this one pass leaves no credit behind.
    scheduler.runFunctionsQueuedForMainThread();

    // (t + i) % 4 spreads each kind evenly: 2,500 of each.
    constexpr int kEach = kThreads * kPerThread / 4;
    // 100 at the start, 17,500 from coin packs and 7,500 from videos make 25,100.
    EXPECT_EQ(user->getMonet(), 100 + kEach * 7 + kEach * 3);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5 + kEach * 2);
    // Coin packs and videos open the same window, hence 5,000 here against 2,500 for crystals.
    EXPECT_EQ(modals->opened["ANIMATION_WINDOW"], 2 * kEach);
    EXPECT_EQ(modals->opened["ANIMATION_WINDOW_CRYSTALL"], kEach);
    EXPECT_EQ(modals->offMainThread.load(), 0);
    // Three of the four kinds credit the player, one notification each: 7,500. A product refresh
    // must cause none.
    EXPECT_EQ(listener->changes, 3 * kEach);
    EXPECT_EQ(listener->offMainThread, 0);
    // Each replacement list keeps id_coins, so the lookup has to succeed whichever refresh came
    // last.
    ASSERT_TRUE(iap.getProductById("id_coins"));
    (void)seen;
    EXPECT_TRUE(iap.isInitSuccess());
    engine::Plugins::resetAll();
}
