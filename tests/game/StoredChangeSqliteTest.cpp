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
#include "services/ControllerApp.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "services/ContainerWithMapIdAndStarToInt.h"
#include "services/IServiceTools.h"
#include "services/PendingAwards.h"
#include "services/ProgressLocationDB.h"
#include "services/ServiceProgressLocationImpl.h"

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

namespace {

// The progress tables of a location "loc": at 0 stars with 60 points a pass
// (award 40, rest 40) reaches the first star and pays 10 coins and 1 crystal.
std::shared_ptr<ServiceProgressLocationImpl> registerProgress() {
    ContainerWithMapIdAndStarToInt pointsForStar({{"loc", {{1, 100}, {2, 150}}}});
    ContainerWithMapIdAndStarToInt award({{"loc", {{0, 40}, {1, 60}}}});
    ServiceProgressLocationImpl::AwardMonetTable awardMonet{{"loc", {{0, 1.0f}, {1, 1.5f}}}};
    auto progress = std::make_shared<ServiceProgressLocationImpl>(
        std::move(pointsForStar), std::move(award), ContainerWithMapIdAndStarToInt(), std::move(awardMonet));
    ServiceLocator::Instance()->registerService(std::static_pointer_cast<IServiceProgressLocation>(progress));
    return progress;
}

// Amounts of the award windows in the fake window queue, in order.
std::vector<std::pair<TypeCurrency, int>> queuedAwards(const FakeModalWindow& modals) {
    std::vector<std::pair<TypeCurrency, int>> out;
    for (const auto& [request, callback] : modals.queue)
        if (auto award = std::dynamic_pointer_cast<CbOnOpenWindowCurrency>(callback))
            out.push_back({award->getType(), award->getAmount()});
    return out;
}

}  // namespace

// A won game is killed at each write of its pass (and once after it, on the
// result screen, before any menu). After the restart the amounts are whole:
// nothing or everything; and the menu shows the award windows of a stored
// win exactly once, crediting nothing more when they open.
TEST_F(SqliteStoredChange, WinKilledAtEachWriteIsWholeAndItsWindowsShowOnceAfterTheRestart) {
    auto progress = registerProgress();
    using Awards = std::vector<std::pair<TypeCurrency, int>>;
    const Awards won{{TypeCurrency::MONET, 10}, {TypeCurrency::CRYSTALL, 1}};
    // 4 writes: the coins waiting, the star, the points, the crystals waiting.
    for (int dieAt = 1; dieAt <= 5; ++dieAt) {
        SCOPED_TRACE("killed at write " + std::to_string(dieAt));
        std::filesystem::remove_all(dir);
        inChild(0, [] {
            ProgressLocationDB::getInstance()->setCountStar("loc", 0);
            ProgressLocationDB::getInstance()->setCountPointProgressByLocation("loc", 60);
        });
        inChild(dieAt, [&] {
            ControllerApp::getInstance()->goGame("loc");
            progress->onPassedLocation("loc");
            _exit(0);  // quit from the result screen: the menu never comes
        });
        reopen();
        auto user = ServiceLocator::Instance()->getUserService();
        const bool whole = dieAt == 5;
        EXPECT_EQ(progress->getCountStar("loc"), whole ? 1 : 0);
        EXPECT_EQ(progress->getCountPointByLocation("loc"), whole ? 0 : 60);
        EXPECT_EQ(user->getMonet(), 100) << "paid when the windows open";
        EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
        EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), whole ? 10 : 0);

        // The restarted game reaches its menu (in this process, which won nothing).
        economy.modals->queue.clear();
        auto* app = ControllerApp::getInstance();
        app->goMenu();
        app->runDeferredCommand();
        EXPECT_EQ(queuedAwards(*economy.modals), whole ? won : Awards{});
        economy.modals->openAllQueued();
        app->runDeferredCommand();
        EXPECT_TRUE(economy.modals->queue.empty()) << "shown once";
        EXPECT_EQ(user->getMonet(), whole ? 110 : 100);
        EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), whole ? 6 : 5);
        EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
        EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 0);
        engine::Settings::install(nullptr);
    }
}

// Killed while the windows open in the menu: each window pays and settles
// its amount in one change; after the restart only the ones not yet opened
// show again, and each amount is paid once.
TEST_F(SqliteStoredChange, WindowsOpenedBeforeAKillDoNotShowAgain) {
    auto progress = registerProgress();
    using Awards = std::vector<std::pair<TypeCurrency, int>>;
    const Awards both{{TypeCurrency::MONET, 10}, {TypeCurrency::CRYSTALL, 1}};
    const Awards crystals{{TypeCurrency::CRYSTALL, 1}};
    const struct {
        int dieAt;  // writes after the win: 1-2 the coin window's, 3-4 the crystal window's
        Awards left;
    } cases[] = {{1, both}, {2, both}, {3, crystals}, {4, crystals}, {0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("killed at window write " + std::to_string(c.dieAt));
        std::filesystem::remove_all(dir);
        inChild(0, [&] {
            ProgressLocationDB::getInstance()->setCountPointProgressByLocation("loc", 60);
            progress->onPassedLocation("loc");
        });
        inChild(c.dieAt, [&] {
            ControllerApp::getInstance()->goMenu();
            ControllerApp::getInstance()->runDeferredCommand();
            economy.modals->openAllQueued();
        });
        reopen();
        economy.modals->queue.clear();
        ControllerApp::getInstance()->goMenu();
        ControllerApp::getInstance()->runDeferredCommand();
        EXPECT_EQ(queuedAwards(*economy.modals), c.left);
        economy.modals->openAllQueued();
        auto user = ServiceLocator::Instance()->getUserService();
        EXPECT_EQ(user->getMonet(), 110);
        EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 6);
        engine::Settings::install(nullptr);
    }
}

// An energy tool: the tool and its energy are one change.
TEST_F(SqliteStoredChange, EnergyToolKilledAtEachWriteKeepsTheToolOrGivesTheEnergy) {
    for (int dieAt = 1; dieAt <= 3; ++dieAt) {
        SCOPED_TRACE("killed at write " + std::to_string(dieAt));
        std::filesystem::remove_all(dir);
        inChild(0, [] {
            auto user = ServiceLocator::Instance()->getUserService();
            user->addEnergy(-60);
            user->addCountTooolByType(TypeTool::ENERGETIC, 2 - user->getCountTooolByType(TypeTool::ENERGETIC));
        });
        inChild(dieAt, [] { ServiceLocator::Instance()->getServiceTools()->tryUseTool(TypeTool::ENERGETIC); });
        reopen();
        auto user = ServiceLocator::Instance()->getUserService();
        const bool whole = dieAt == 3;  // two writes: the tool, then the energy
        EXPECT_EQ(user->getCountTooolByType(TypeTool::ENERGETIC), whole ? 1 : 2);
        EXPECT_EQ(user->getEnergy(), whole ? 30 + 20 : 30);
        engine::Settings::install(nullptr);
    }
}

// A paid purchase: killed at each write of its credit, or after the credit
// but before the acknowledgement, the store delivers it again at the next
// launch; it is granted exactly once, and a duplicate success of the same
// transaction grants nothing more.
TEST_F(SqliteStoredChange, PurchaseKilledAtEachWriteIsRedeliveredAndGrantedOnce) {
    const std::string pending = (dir / "sandbox_purchases.txt").string();
    auto launch = [&] {
        engine::Director::getInstance();  // before the store can call back, as at a launch
        auto sandbox = std::make_shared<engine::SandboxPurchasePlugin>(
            std::vector<engine::IapProduct>{product("pack_both", "com.lumivale.both")}, std::chrono::milliseconds(0));
        sandbox->setPendingFile(pending);
        engine::Plugins::installPurchase(sandbox);
        ServiceIAPImpl iap({std::make_shared<BuyItemMapped>("pack_both", 500, 20)});
        sandbox->setListener(std::shared_ptr<engine::IPurchaseListener>(ListenerIAP::Instance(),
                                                                        [](engine::IPurchaseListener*) {}));
        sandbox->init();
        sandbox->waitUntilIdle();
        engine::Director::getInstance()->getScheduler().runFunctionsQueuedForMainThread();
        return sandbox;
    };
    // Writes of a credit: the transaction, the buyer flag, crystals, coins;
    // 5 dies after the commit, before the acknowledgement.
    for (int dieAt = 1; dieAt <= 5; ++dieAt) {
        SCOPED_TRACE("killed at write " + std::to_string(dieAt));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        inChild(dieAt, [&] {
            auto sandbox = launch();
            sandbox->purchase("pack_both");
            sandbox->waitUntilIdle();
            auto& scheduler = engine::Director::getInstance()->getScheduler();
            if (dieAt == 5) {
                // The credit commits (4 writes); the kill comes before the
                // acknowledgement reaches the sandbox.
                engine::Plugins::installPurchase(std::make_shared<FakePurchase>());
                scheduler.runFunctionsQueuedForMainThread();
                _exit(0);
            }
            scheduler.runFunctionsQueuedForMainThread();
        });
        reopen();
        auto user = ServiceLocator::Instance()->getUserService();
        if (dieAt < 5) {
            EXPECT_EQ(user->getMonet(), 100);
            EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
        }
        // The next launch: the sandbox delivers the purchase again.
        economy.modals->log.clear();
        auto sandbox = launch();
        EXPECT_EQ(user->getMonet(), 600);
        EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 25);
        EXPECT_TRUE(sandbox->pendingTransactions().empty()) << "acknowledged after the credit";
        const auto windows = economy.modals->requestsOf("openAnyWay");
        EXPECT_EQ(windows.size(), dieAt < 5 ? 2u : 0u) << "the windows come with the credit that commits";
        // A duplicate success of the same transaction: nothing more.
        engine::IapProduct again = product("pack_both", "com.lumivale.both");
        again.transactionId = "dup";
        ListenerIAP::Instance()->onSuccess(again);
        ListenerIAP::Instance()->onSuccess(again);
        engine::Director::getInstance()->getScheduler().runFunctionsQueuedForMainThread();
        EXPECT_EQ(user->getMonet(), 1100);
        // And a relaunch brings nothing back.
        sandbox = launch();
        EXPECT_EQ(user->getMonet(), 1100);
        EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 45);
        engine::Plugins::resetAll();
        engine::Settings::install(nullptr);
    }
}
