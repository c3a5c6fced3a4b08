// In-app purchases of currency packs: crediting, windows, the buyer flag.

#include <gtest/gtest.h>

#include "MonetisationTestSupport.h"
#include "ServicesTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "monetisation/ListenerIAP.h"
#include "monetisation/ServiceAdsImpl.h"
#include "monetisation/ServiceIAPImpl.h"
#include "core/Constants.h"
#include "services/IUserService.h"

using namespace services_test;

namespace {

class Purchase : public ::testing::Test {
protected:
    void SetUp() override {
        memory = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        plugin = std::make_shared<FakePurchase>();
        engine::Plugins::installPurchase(plugin);
        user = ServiceLocator::Instance()->getUserService();
    }
    void TearDown() override { engine::Plugins::resetAll(); }

    std::shared_ptr<ServiceIAPImpl> makeService() {
        return std::make_shared<ServiceIAPImpl>(std::vector<std::shared_ptr<BuyItemMapped>>{
            std::make_shared<BuyItemMapped>("pack_both", 500, 20),
            std::make_shared<BuyItemMapped>("pack_coins", 300, 0),
            std::make_shared<BuyItemMapped>("pack_crystals", 0, 40)});
    }
    void runMainThread() { engine::Director::getInstance()->getScheduler().runFunctionsQueuedForMainThread(); }
    int crystals() { return user->getCountCurrencyByType(TypeCurrency::CRYSTALL); }
    bool wasBuy() { return memory->getBoolForKey(Constants::getKeyWasBuy(), false); }

    std::shared_ptr<engine::MemorySettingsStore> memory;
    EconomyServices economy;
    std::shared_ptr<FakePurchase> plugin;
    std::shared_ptr<IUserService> user;
};

using R = FakeModalWindow::Request;

}  // namespace

TEST_F(Purchase, PackWithBothAwardsOpensTheCrystalWindowFirstAndCreditsBoth) {
    auto service = makeService();
    ListenerIAP::Instance()->onSuccess(product("pack_both", "com.lumivale.both"));
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_FALSE(wasBuy());
    runMainThread();
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW_CRYSTALL", "CRYSTALL_AWARD"},
                                                   {"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
    EXPECT_EQ(crystals(), 25);
    EXPECT_EQ(user->getMonet(), 600);
    EXPECT_TRUE(wasBuy());
}

TEST_F(Purchase, ZeroAwardOpensNoWindowForIt) {
    auto service = makeService();
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    runMainThread();
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
    economy.modals->log.clear();
    ListenerIAP::Instance()->onSuccess(product("pack_crystals", "k"));
    runMainThread();
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW_CRYSTALL", "CRYSTALL_AWARD"}}));
    EXPECT_EQ(user->getMonet(), 400);
    EXPECT_EQ(crystals(), 45);
}

TEST_F(Purchase, EachReportedSuccessCreditsAgain) {
    auto service = makeService();
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    runMainThread();
    EXPECT_EQ(user->getMonet(), 700);
}

TEST_F(Purchase, UnknownProductSetsTheBuyerFlagAndGrantsNothing) {
    auto service = makeService();
    ListenerIAP::Instance()->onSuccess(product("not_a_pack", "x"));
    runMainThread();
    EXPECT_TRUE(wasBuy());
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(crystals(), 5);
    EXPECT_TRUE(economy.modals->log.empty());
}

TEST_F(Purchase, FailedCancelledAndRestoredChangeNothing) {
    auto service = makeService();
    auto* listener = ListenerIAP::Instance();
    listener->onFailure(product("pack_both", "b"), "declined");
    listener->onCanceled(product("pack_both", "b"));
    listener->onRestored(product("pack_both", "b"));
    listener->onRestoreComplete(true, "done");
    runMainThread();
    EXPECT_FALSE(wasBuy());
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_TRUE(economy.modals->log.empty());
}

TEST_F(Purchase, CreditingCutShortLeavesFlagAndCurrenciesAsTheyWere) {
    auto service = makeService();
    auto failing = std::make_shared<FailingStore>(memory);
    engine::Settings::install(failing);
    failing->failWriteNumber(3);  // the coins, after the flag and the crystals
    ListenerIAP::Instance()->onSuccess(product("pack_both", "b"));
    EXPECT_THROW(runMainThread(), std::runtime_error);
    EXPECT_FALSE(wasBuy());
    EXPECT_EQ(crystals(), 5);
    EXPECT_EQ(user->getMonet(), 100);
}

TEST_F(Purchase, ProductsComeFromThePluginAndAreFoundByExactId) {
    plugin->setProducts({product("pack_both", "com.lumivale.both"), product("pack_coins", "com.lumivale.coins")});
    // The plug-in already knew its products: the service counts as initialised.
    auto service = makeService();
    EXPECT_TRUE(service->isInitSuccess());
    ASSERT_EQ(service->getAllProducts().size(), 2u);
    auto found = service->getProductById("com.lumivale.coins");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getName(), "pack_coins");
    EXPECT_EQ(found->getLocalizedPrice(), "$1.99");
    EXPECT_FALSE(service->getProductById("com.lumivale.COINS"));
    EXPECT_FALSE(service->getProductById("com.lumivale.gems"));
    ASSERT_EQ(service->getAllBuyItemMapped().size(), 3u);
    EXPECT_EQ(service->getAllBuyItemMapped()[2]->getAwardCrystall(), 40);

    plugin->setProducts({product("pack_gems", "com.lumivale.gems")});
    ListenerIAP::Instance()->onProductRequestSuccess({});
    EXPECT_TRUE(service->getProductById("com.lumivale.gems"));
    EXPECT_EQ(service->getAllProducts().size(), 1u);

    service->purchase("pack_gems");
    EXPECT_EQ(plugin->purchases, (std::vector<std::string>{"pack_gems"}));
    EXPECT_EQ(plugin->listener.get(), ListenerIAP::Instance());
}

TEST_F(Purchase, WithoutProductsTheServiceWaitsForInitialisation) {
    auto service = makeService();
    EXPECT_FALSE(service->isInitSuccess());
    plugin->setProducts({product("pack_both", "b")});
    ListenerIAP::Instance()->onInitialized(true);
    EXPECT_TRUE(service->isInitSuccess());
    EXPECT_EQ(service->getAllProducts().size(), 1u);
}

TEST_F(Purchase, AfterAPurchaseNoInterstitialIsShown) {
    auto service = makeService();
    auto interstitial = std::make_shared<FakeInterstitial>();
    engine::Plugins::installInterstitial(interstitial);
    ServiceAdsImpl ads(10);
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    runMainThread();
    EXPECT_FALSE(ads.tryShowUnPaidAds());
    EXPECT_TRUE(interstitial->calls.empty());
}

// A store delivers a purchase until it is acknowledged: each transaction id
// is granted once, acknowledged only after its credit is stored, and its
// windows open only then.
TEST_F(Purchase, ATransactionIsGrantedOnceAndAcknowledgedOnlyAfterItsCreditIsStored) {
    auto service = makeService();
    auto paid = product("pack_coins", "c");
    paid.transactionId = "t-1";

    auto failing = std::make_shared<FailingStore>(memory);
    engine::Settings::install(failing);
    failing->refuseCommits(true);
    ListenerIAP::Instance()->onSuccess(paid);
    runMainThread();
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_TRUE(plugin->acknowledgedIds().empty()) << "not stored, so not acknowledged: it comes again";
    EXPECT_TRUE(economy.modals->log.empty());

    engine::Settings::install(memory);
    ListenerIAP::Instance()->onSuccess(paid);  // delivered again
    ListenerIAP::Instance()->onSuccess(paid);  // and once more before the first was acknowledged
    runMainThread();
    EXPECT_EQ(user->getMonet(), 400);
    EXPECT_EQ(plugin->acknowledgedIds(), (std::vector<std::string>{"t-1", "t-1"}));
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
    EXPECT_TRUE(memory->getBoolForKey(ListenerIAP::grantedKey("t-1"), false));

    auto other = product("pack_coins", "c");
    other.transactionId = "t-2";
    ListenerIAP::Instance()->onSuccess(other);
    runMainThread();
    EXPECT_EQ(user->getMonet(), 700) << "another transaction is another purchase";
}
