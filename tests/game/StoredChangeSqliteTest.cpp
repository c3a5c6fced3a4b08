// Multi-key changes on the real SQLite store: a process killed in the middle
// of one leaves all of it or none of it, and what was bought stays bought
// after a restart.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "MonetisationTestSupport.h"
#include "ServicesTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "monetisation/ListenerIAP.h"
#include "monetisation/ServiceAdsImpl.h"
#include "monetisation/ServiceIAPImpl.h"
#include "services/IServiceStore.h"
#include "services/IUserService.h"
#include "services/ServiceLocations.h"

using namespace services_test;

namespace {

class SqliteStoredChange : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lumivale_services_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        path = (dir / "settings.db").string();
        installManualClock();
        economy = registerEconomy();
    }
    void TearDown() override {
        engine::Settings::install(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Runs `body` in a child process on the database (dying at write
    // `dieAt`, 0 for never) and waits for it.
    void inChild(int dieAt, const std::function<void()>& body) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto real = std::make_shared<engine::SqliteSettingsStore>(path);
            // Ends the process just before the Nth write reaches the real
            // store, as a crash would.
            auto dying = std::make_shared<FailingStore>(real, [] { _exit(0); });
            dying->failWriteNumber(dieAt);
            engine::Settings::install(dying);
            body();
            engine::Settings::install(nullptr);
            real.reset();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
    }
    // The store a restarted game would read.
    std::shared_ptr<engine::SqliteSettingsStore> reopen() {
        auto store = std::make_shared<engine::SqliteSettingsStore>(path);
        EXPECT_TRUE(store->isPersistent());
        engine::Settings::install(store);
        return store;
    }

    std::filesystem::path dir;
    std::string path;
    EconomyServices economy;
};

}  // namespace

TEST_F(SqliteStoredChange, PurchaseKilledBetweenPayingAndReceivingLeavesNeither) {
    // Write 1 is the payment, write 2 the tools: die before the second lands.
    inChild(2, [] { ServiceLocator::Instance()->getServiceStore()->tryBuyTool(TypeTool::POINTER, 1); });
    reopen();
    auto user = ServiceLocator::Instance()->getUserService();
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 3);

    inChild(0, [] { ServiceLocator::Instance()->getServiceStore()->tryBuyTool(TypeTool::POINTER, 1); });
    reopen();
    EXPECT_EQ(user->getMonet(), 90);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 4);
}

TEST_F(SqliteStoredChange, OpeningKilledAfterPayingLeavesTheLocationClosedAndTheCoins) {
    ServiceLocator::Instance()->registerService(
        std::static_pointer_cast<IServiceProgressLocation>(std::make_shared<FakeProgress>()));
    auto makeLocations = [] {
        return ServiceLocations({{"cheap", {60.0f, 0}}}, {{"cheap", false}});
    };
    // Construction writes the open flag once (write 1); then payment (2), flag (3).
    inChild(3, [&] { makeLocations().tryOpenLocation("cheap"); });
    reopen();
    EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getMonet(), 100);
    EXPECT_FALSE(ServiceLocations({}, {}).isOpenLocation("cheap"));

    inChild(0, [&] { makeLocations().tryOpenLocation("cheap"); });
    reopen();
    EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getMonet(), 40);
    EXPECT_TRUE(ServiceLocations({}, {}).isOpenLocation("cheap"));
}

TEST_F(SqliteStoredChange, PurchaseCreditKilledHalfwayGrantsNothingAndNoBuyerFlag) {
    auto purchaseInChild = [&](int dieAt) {
        inChild(dieAt, [] {
            engine::Plugins::installPurchase(std::make_shared<FakePurchase>());
            ServiceIAPImpl iap({std::make_shared<BuyItemMapped>("pack_both", 500, 20)});
            ListenerIAP::Instance()->onSuccess(product("pack_both", "b"));
            engine::Director::getInstance()->getScheduler().runFunctionsQueuedForMainThread();
        });
    };
    auto interstitial = std::make_shared<FakeInterstitial>();
    engine::Plugins::installInterstitial(interstitial);
    auto user = ServiceLocator::Instance()->getUserService();

    purchaseInChild(3);  // flag, crystals, then die before the coins
    reopen();
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
    EXPECT_TRUE(ServiceAdsImpl(10).tryShowUnPaidAds());

    purchaseInChild(0);
    reopen();
    EXPECT_EQ(user->getMonet(), 600);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 25);
    // After a restart the buyer still sees no unpaid advert.
    interstitial->calls.clear();
    EXPECT_FALSE(ServiceAdsImpl(10).tryShowUnPaidAds());
    EXPECT_TRUE(interstitial->calls.empty());
    engine::Plugins::resetAll();
}
