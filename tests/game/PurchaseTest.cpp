// In-app purchases of currency packs: crediting, windows, the buyer flag.

#include <gtest/gtest.h>

#include "MonetisationTestSupport.h"
#include "ServicesTestSupport.h"
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/scheduler/Scheduler.h"
#include "monetisation/ListenerIAP.h"
#include "monetisation/ServiceAdsImpl.h"
#include "monetisation/ServiceIAPImpl.h"
#include "core/Constants.h"
#include "services/IUserService.h"
#include "support/TestSupport.h"

using namespace services_test;

namespace {

// Checks how a purchase reported by a store becomes coins, crystals, award windows and the stored
// buyer flag. Tests report to the shared ListenerIAP, and nothing is credited until runMainThread
// drains the director's queue, so balances are checked after that call. The service built by
// makeService brings the packs that a product's name is matched against. Each test starts with a
// new memory store, a fake store plug-in, 100 coins and 5 crystals. Failing stores put around the
// memory store show that a credit lands whole or not at all, and the last test swaps in the
// sandbox plug-in with its file.
class Purchase : public ::testing::Test {
protected:
    void SetUp() override {
        // As a host does: the director exists before a store can call back.
        engine::Director::getInstance();
        memory = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        plugin = std::make_shared<FakePurchase>();
        // Installed before any test builds the service, which takes its products from the plug-in
        // that is current at that time.
        engine::Plugins::installPurchase(plugin);
        user = ServiceLocator::Instance()->getUserService();
    }
    // Plug-ins are installed for the whole process, so an interstitial or sandbox put in by one
    // test would otherwise still be there in the next.
    void TearDown() override { engine::Plugins::resetAll(); }

    // The three packs cover both currencies, coins only and crystals only. Building the service
    // has effects of its own: it reads the plug-in's products and lets purchases that arrived
    // earlier be credited, so where a test calls this matters.
    std::shared_ptr<ServiceIAPImpl> makeService() {
        return std::make_shared<ServiceIAPImpl>(std::vector<std::shared_ptr<BuyItemMapped>>{
            std::make_shared<BuyItemMapped>("pack_both", 500, 20),
            std::make_shared<BuyItemMapped>("pack_coins", 300, 0),
            std::make_shared<BuyItemMapped>("pack_crystals", 0, 40)});
    }
    // Runs the queued credits on the test's own thread. An exception thrown while crediting comes
    // out of this call, which the cut-short test relies on.
    void runMainThread() { engine::Director::getInstance()->getScheduler().runFunctionsQueuedForMainThread(); }
    int crystals() { return user->getCountCurrencyByType(TypeCurrency::CRYSTALL); }
    // Reads the memory store directly, not the installed settings, so it shows what was really
    // kept even while a failing store is in front. A key never written counts as no buyer.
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
    // The first argument is the name matched to a pack, the second the store's own id.
    ListenerIAP::Instance()->onSuccess(product("pack_both", "com.lumivale.both"));
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_FALSE(wasBuy());
    runMainThread();
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW_CRYSTALL", "CRYSTALL_AWARD"},
                                                   {"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
    // 5 + 20 crystals and, below, 100 + 500 coins.
    EXPECT_EQ(crystals(), 25);
    EXPECT_EQ(user->getMonet(), 600);
    EXPECT_TRUE(wasBuy());
}

TEST_F(Purchase, ZeroAwardOpensNoWindowForIt) {
    auto service = makeService();
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    runMainThread();
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW", "MONET_AWARD"}}));
    // Cleared so that the next comparison sees only the windows of the crystal pack.
    economy.modals->log.clear();
    ListenerIAP::Instance()->onSuccess(product("pack_crystals", "k"));
    runMainThread();
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"openAnyWay", "ANIMATION_WINDOW_CRYSTALL", "CRYSTALL_AWARD"}}));
    // The coin pack gives 100 + 300 and the crystal pack 5 + 40; neither touches the other
    // currency.
    EXPECT_EQ(user->getMonet(), 400);
    EXPECT_EQ(crystals(), 45);
}

// The test sets no transaction id, and two equal reports count as two purchases: 100 + 300 + 300 =
// 700. Only a repeated id makes a report a duplicate.
TEST_F(Purchase, EachReportedSuccessCreditsAgain) {
    auto service = makeService();
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    ListenerIAP::Instance()->onSuccess(product("pack_coins", "c"));
    runMainThread();
    EXPECT_EQ(user->getMonet(), 700);
}

// A paid product that names no pack is the store's to keep: the buyer flag
// (no more interstitials) comes only with a granted purchase.
TEST_F(Purchase, UnknownProductIsLoggedAndNeitherGrantedNorAcknowledged) {
    auto service = makeService();
    auto paid = product("not_a_pack", "x");
    // With an id set, a wrong acknowledgement would show up in acknowledgedIds, and the log entry
    // can be matched to this purchase.
    paid.transactionId = "t-unknown";
    test_support::LogCapture log;
    ListenerIAP::Instance()->onSuccess(paid);
    runMainThread();
    EXPECT_FALSE(wasBuy());
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(crystals(), 5);
    EXPECT_TRUE(economy.modals->log.empty());
    EXPECT_TRUE(plugin->acknowledgedIds().empty());
    EXPECT_NE(log.find(engine::LogLevel::Error, {"not_a_pack", "t-unknown", "not granted"}), nullptr);
}

// A store hands its kept purchases to the listener as soon as it has one,
// which can be before the packs are read. Such a purchase waits for them:
// crediting it then would find no pack and acknowledge it for nothing.
TEST_F(Purchase, AKeptPurchaseDeliveredBeforeThePacksIsCreditedOnceTheyAreSet) {
    auto paid = product("pack_coins", "c");
    paid.transactionId = "kept-1";
    ListenerIAP::Instance()->onSuccess(paid);  // the store's thread, before the service exists
    runMainThread();
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_FALSE(wasBuy());
    EXPECT_TRUE(plugin->acknowledgedIds().empty()) << "acknowledged before it was credited";

    auto service = makeService();
    // Building the service only makes the waiting purchase creditable; the credit itself still
    // goes through the queue.
    runMainThread();
    EXPECT_EQ(user->getMonet(), 400);
    EXPECT_TRUE(wasBuy());
    EXPECT_EQ(plugin->acknowledgedIds(), (std::vector<std::string>{"kept-1"}));

    // Delivered again after the packs are known: granted before, so only
    // acknowledged again.
    ListenerIAP::Instance()->onSuccess(paid);
    runMainThread();
    EXPECT_EQ(user->getMonet(), 400);
    EXPECT_EQ(plugin->acknowledgedIds(), (std::vector<std::string>{"kept-1", "kept-1"}));
}

TEST_F(Purchase, FailedCancelledAndRestoredChangeNothing) {
    auto service = makeService();
    auto* listener = ListenerIAP::Instance();
    listener->onFailure(product("pack_both", "b"), "declined");
    listener->onCanceled(product("pack_both", "b"));
    listener->onRestored(product("pack_both", "b"));
    // Even a restore that reports success grants nothing.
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
    // The flag and the crystals were already written when the third write failed, so these checks
    // hold only if all three writes are one change that is undone together.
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
    // Differs from a known id only in letter case, and must not match.
    EXPECT_FALSE(service->getProductById("com.lumivale.COINS"));
    EXPECT_FALSE(service->getProductById("com.lumivale.gems"));
    ASSERT_EQ(service->getAllBuyItemMapped().size(), 3u);
    EXPECT_EQ(service->getAllBuyItemMapped()[2]->getAwardCrystall(), 40);

    plugin->setProducts({product("pack_gems", "com.lumivale.gems")});
    // The callback is handed nothing, yet the new product is found: the service reads the list
    // from the plug-in again. It replaces the old list rather than adding to it, hence one product
    // below.
    ListenerIAP::Instance()->onProductRequestSuccess({});
    EXPECT_TRUE(service->getProductById("com.lumivale.gems"));
    EXPECT_EQ(service->getAllProducts().size(), 1u);

    // Buying goes by the pack name, while getProductById looks up the store id.
    service->purchase("pack_gems");
    EXPECT_EQ(plugin->purchases, (std::vector<std::string>{"pack_gems"}));
    EXPECT_EQ(plugin->listener.get(), ListenerIAP::Instance());
}

TEST_F(Purchase, WithoutProductsTheServiceWaitsForInitialisation) {
    auto service = makeService();
    EXPECT_FALSE(service->isInitSuccess());
    plugin->setProducts({product("pack_both", "b")});
    // The products set after construction are picked up only through this callback.
    ListenerIAP::Instance()->onInitialized(true);
    EXPECT_TRUE(service->isInitSuccess());
    EXPECT_EQ(service->getAllProducts().size(), 1u);
}

TEST_F(Purchase, AfterAPurchaseNoInterstitialIsShown) {
    auto service = makeService();
    auto interstitial = std::make_shared<FakeInterstitial>();
    // With an interstitial installed, the refusal below can't come from having none to show.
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
    // A refused commit, unlike a failed write, doesn't throw here; the credit is dropped and the
    // purchase stays unacknowledged.
    runMainThread();
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_TRUE(plugin->acknowledgedIds().empty()) << "not stored, so not acknowledged: it comes again";
    EXPECT_TRUE(economy.modals->log.empty());

    // The refused attempt must leave no granted mark behind, or the next delivery would be
    // acknowledged without being paid.
    engine::Settings::install(memory);
    ListenerIAP::Instance()->onSuccess(paid);  // delivered again
    ListenerIAP::Instance()->onSuccess(paid);  // and once more before the first was acknowledged
    // Both deliveries are queued before either runs. The first credits 100 + 300 and opens the
    // window; the second finds the id granted and is only acknowledged, which gives two
    // acknowledgements but one window.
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

// The sandbox's file of kept purchases after a launch: a line that is no
// purchase and a product the packs do not know are both left where they
// are, and neither makes the player a buyer.
TEST_F(Purchase, GarbageAndUnknownKeptPurchasesStayInTheFileAndMakeNoBuyer) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "kept_purchases_garbage";
    // A file left by an earlier run would change what the sandbox finds.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / engine::SandboxPurchasePlugin::kPendingFileName).string();
    const std::string kept = "\x01\x02garbage without a tab\nsandbox.old.1\tno_such_pack\nsandbox.old.2\tpack_coins\n";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // sandbox reads it. Binary mode keeps the bytes comparable with the check further down.
    std::ofstream(file, std::ios::binary) << kept;
    auto sandbox = std::make_shared<engine::SandboxPurchasePlugin>(
        std::vector<engine::IapProduct>{product("pack_coins", "c")}, std::chrono::milliseconds(0));
    sandbox->setPendingFile(file);
    engine::Plugins::installPurchase(sandbox);
    sandbox->init();
    auto service = makeService();
    // Wait first, then drain: a purchase reported after the queue has run would go uncredited in
    // this test.
    sandbox->waitUntilIdle();
    runMainThread();

    EXPECT_EQ(user->getMonet(), 400) << "the known pack is granted";
    EXPECT_TRUE(wasBuy());
    // The garbage line isn't listed as a transaction, though it stays in the file; the granted
    // purchase has left both.
    EXPECT_EQ(sandbox->pendingTransactions(), std::vector<std::string>{"sandbox.old.1"});
    std::ifstream in(file, std::ios::binary);
    std::ostringstream now;
    now << in.rdbuf();
    EXPECT_EQ(now.str(), "\x01\x02garbage without a tab\nsandbox.old.1\tno_such_pack\n");

    // Without the known pack, nothing in the file makes a buyer.
    ASSERT_TRUE(memory->setBoolForKey(Constants::getKeyWasBuy(), false));
    sandbox = std::make_shared<engine::SandboxPurchasePlugin>(
        std::vector<engine::IapProduct>{product("pack_coins", "c")}, std::chrono::milliseconds(0));
    sandbox->setPendingFile(file);
    engine::Plugins::installPurchase(sandbox);
    // The service attached the listener to the earlier plug-in when it was built, so this one
    // needs it set by hand. The empty deleter keeps the shared pointer from destroying the
    // singleton, which it doesn't own.
    sandbox->setListener(std::shared_ptr<engine::IPurchaseListener>(ListenerIAP::Instance(),
                                                                    [](engine::IPurchaseListener*) {}));
    sandbox->init();
    sandbox->waitUntilIdle();
    runMainThread();
    EXPECT_FALSE(wasBuy());
    // Still 400: the coin pack granted in the first half isn't paid again after the relaunch.
    EXPECT_EQ(user->getMonet(), 400);
    EXPECT_EQ(sandbox->pendingTransactions(), std::vector<std::string>{"sandbox.old.1"});
}
