/*
 * Runs the sandbox purchase plug-in against a listener that turns each callback into a line of
 * text, then compares those lines with the answers expected. An answer comes after the plug-in's
 * delay, is posted to a Scheduler by the listener, and shows up in `events` only when that queue
 * is run. So the tests wait for the plug-in first, run the queue second and look at the results
 * last. The later tests start a new plug-in on the pending file of an earlier one, to check that a
 * paid purchase outlives the process until it is acknowledged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/BuildAbilities.h"
#include "PlatformTestSupport.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/scheduler/Scheduler.h"

using namespace std::chrono_literals;
using engine::IapProduct;
using engine::PurchaseOutcome;
using engine::SandboxPurchasePlugin;
using engine::Scheduler;

namespace {

// Reads the fixture afresh on each call and returns the products by value. The tests rely on its
// order and size: five products, with first_crystall_real_lumivale at index 0,
// first_monet_real_lumivale at 3 and second_monet_real_lumivale at 4. The parse check is an EXPECT
// because a fatal ASSERT can only be used in a function returning void.
std::vector<IapProduct> catalogue() {
    std::ifstream in(LUMIVALE_FIXTURES "/plugins/iap_catalogue.xml");
    std::ostringstream os;
    os << in.rdbuf();
    auto parsed = engine::parseIapCatalogue(os.str(), "iap_catalogue.xml");
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.products;
}

// What a game listener does: never touch state on the plug-in's thread, post
// the change to the main-thread queue. Each event becomes one entry of
// `events` when the queue runs, on the thread that runs it.
class QueueingListener : public engine::IPurchaseListener {
public:
    // The scheduler is kept by reference, so it has to outlive the listener.
    explicit QueueingListener(Scheduler& scheduler) : scheduler_(scheduler) {}

    std::vector<std::string> events;            // main thread only
    // Grows in step with `events`: entry i belongs to event i. Events without a product add an
    // empty record, so after an initialisation that was not cleared away the first purchase is at
    // index 1.
    std::vector<IapProduct> products;           // main thread only
    std::vector<std::thread::id> appliedOn;     // main thread only
    // Filled in by the callback itself, not by the queued function, so it records the plug-in's
    // thread while `appliedOn` records the thread that ran the queue.
    std::vector<std::thread::id> calledOn;      // guarded by mutex
    std::mutex mutex;
    // Has to be set before init(), since the worker reads it without a lock. It runs before the
    // event is posted.
    std::function<void()> onInit;               // runs on the calling thread

    void onInitialized(bool ok) override {
        if (onInit) onInit();
        post("initialized " + std::to_string(ok), {});
    }
    void onSuccess(const IapProduct& p) override { post("success " + p.name, p); }
    void onFailure(const IapProduct& p, const std::string& m) override { post("failure " + p.name + ": " + m, p); }
    void onCanceled(const IapProduct& p) override { post("canceled " + p.name, p); }
    void onRestored(const IapProduct& p) override { post("restored " + p.name, p); }
    void onProductRequestSuccess(const std::vector<IapProduct>& ps) override {
        post("products " + std::to_string(ps.size()), {});
    }
    void onProductRequestFailure(const std::string& m) override { post("products failed: " + m, {}); }
    void onRestoreComplete(bool ok, const std::string& m) override {
        post("restore complete " + std::to_string(ok) + m, {});
    }

private:
    // The lock covers only `calledOn`; the scheduler is called after it is released. The queued
    // function holds a plain `this`, so the listener must still exist when the queue runs.
    void post(std::string event, IapProduct product) {
        {
            std::lock_guard lock(mutex);
            calledOn.push_back(std::this_thread::get_id());
        }
        scheduler_.performFunctionInMainThread([this, event = std::move(event), product = std::move(product)] {
            events.push_back(event);
            products.push_back(product);
            appliedOn.push_back(std::this_thread::get_id());
        });
    }
    Scheduler& scheduler_;
};

// Members are destroyed in reverse order: the plug-in goes first, while the listener and the
// scheduler its callbacks use still exist. Keep the scheduler declared first and the plug-in last.
struct PurchaseFixture : ::testing::Test {
    Scheduler scheduler;
    std::shared_ptr<QueueingListener> listener = std::make_shared<QueueingListener>(scheduler);
    std::unique_ptr<SandboxPurchasePlugin> plugin = std::make_unique<SandboxPurchasePlugin>(catalogue(), 5ms);

    // Waits for the plug-in's answers, then runs the main-thread queue once.
    void settle() {
        // Waiting has to come first. If the queue ran before the answers were in, they would stay
        // queued and appear in a later step of the test.
        plugin->waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
    }
    // Brings the plug-in to the state where purchases are accepted and forgets the "initialized 1"
    // event, so a test sees only its own events from index 0. `calledOn` and `appliedOn` are not
    // cleared and still hold one entry for the initialisation.
    void initialise() {
        plugin->setListener(listener);
        plugin->init();
        settle();
        listener->events.clear();
        listener->products.clear();
    }
};

}  // namespace

// The list is empty before init() and filled by the time the listener is told, so a listener may
// read it straight away.
TEST_F(PurchaseFixture, ProductsAppearOnlyOnceInitialisationIsReported) {
    plugin->setListener(listener);
    EXPECT_TRUE(plugin->getProducts().empty());
    // A listener reading the product list from inside its callback, as the
    // game's does, must not dead-lock.
    size_t seenInCallback = 0;
    // Runs on the thread that delivers the callback. getProducts() would block here if the plug-in
    // held the lock guarding its products while calling the listener. The result is read only
    // after settle().
    listener->onInit = [&] { seenInCallback = plugin->getProducts().size(); };
    plugin->init();
    settle();
    EXPECT_EQ(listener->events, std::vector<std::string>{"initialized 1"});
    EXPECT_EQ(seenInCallback, 5u);
    EXPECT_EQ(plugin->getProducts(), catalogue());
}

// The initialisation report is not repeated for a listener set afterwards, unlike a waiting paid
// purchase. Code that attaches late has to look at getProducts() instead of waiting for the event.
TEST_F(PurchaseFixture, InitialisationBeforeAnyListenerIsLostButItsProductsRemain) {
    plugin->init();
    plugin->waitUntilIdle();
    plugin->setListener(listener);
    settle();
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(plugin->getProducts().size(), 5u);
}

// With no products the store reports "initialized 0" and stays unusable, yet a purchase still gets
// an answer. The failure carries the requested name even though no catalogue record exists for it.
TEST(SandboxPurchase, EmptyCatalogueReportsFailedInitialisation) {
    Scheduler scheduler;
    auto listener = std::make_shared<QueueingListener>(scheduler);
    SandboxPurchasePlugin plugin({}, 1ms);
    plugin.setListener(listener);
    plugin.init();
    // Called without waiting for the initialisation. The two answers still arrive in the order of
    // the calls.
    plugin.purchase("first_monet_real_lumivale");
    plugin.waitUntilIdle();
    scheduler.runFunctionsQueuedForMainThread();
    EXPECT_EQ(listener->events, (std::vector<std::string>{
                                    "initialized 0",
                                    "failure first_monet_real_lumivale: store not initialised",
                                }));
}

// One plug-in serves all the cases in order, so an outcome that outlasted its purchase would spoil
// the case after it.
TEST_F(PurchaseFixture, EachOutcomeReachesTheListenerOnceAndOnlyForTheNextPurchase) {
    initialise();
    struct Case {
        std::function<void()> arrange;
        std::string product;
        std::string expected;
    };
    // The third case buys the pack that the second one cancelled and succeeds, which shows that
    // Cancel was used up. The fifth gives no message and gets the default "payment declined". The
    // last has no programmed outcome and fails because the name is not in the catalogue.
    const std::vector<Case> cases{
        {[] {}, "first_crystall_real_lumivale", "success first_crystall_real_lumivale"},
        {[&] { plugin->setNextPurchaseOutcome(PurchaseOutcome::Cancel); }, "second_monet_real_lumivale",
         "canceled second_monet_real_lumivale"},
        {[] {}, "second_monet_real_lumivale", "success second_monet_real_lumivale"},
        {[&] { plugin->setNextPurchaseOutcome(PurchaseOutcome::Failure, "card declined"); },
         "third_crystall_real_lumivale", "failure third_crystall_real_lumivale: card declined"},
        {[&] { plugin->setNextPurchaseOutcome(PurchaseOutcome::Failure); }, "first_monet_real_lumivale",
         "failure first_monet_real_lumivale: payment declined"},
        {[] {}, "no_such_pack", "failure no_such_pack: unknown product"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        listener->events.clear();
        listener->products.clear();
        c.arrange();
        plugin->purchase(c.product);
        settle();
        // Fatal, because the next check reads products[0], which exists only if an event arrived.
        ASSERT_EQ(listener->events, std::vector<std::string>{c.expected});
        EXPECT_EQ(listener->products[0].name, c.product);
    }
}

// Two purchases of the same pack are sent before either is answered. Both must be delivered, with
// the same catalogue data but different transaction ids.
TEST_F(PurchaseFixture, SuccessCarriesTheCatalogueRecordAndAFreshTransaction) {
    initialise();
    plugin->purchase("first_crystall_real_lumivale");
    plugin->purchase("first_crystall_real_lumivale");
    settle();
    ASSERT_EQ(listener->products.size(), 2u);
    const IapProduct& a = listener->products[0];
    const IapProduct& b = listener->products[1];
    // Copied, not bound to a reference: the vector returned by catalogue() is gone at the end of
    // this statement.
    const IapProduct listed = catalogue()[0];
    EXPECT_EQ(a.name, listed.name);
    EXPECT_EQ(a.id, listed.id);
    EXPECT_EQ(a.title, listed.title);
    EXPECT_EQ(a.description, listed.description);
    EXPECT_FLOAT_EQ(a.priceValue, listed.priceValue);
    EXPECT_EQ(a.localizedPrice, listed.localizedPrice);
    EXPECT_EQ(a.currencyCode, listed.currencyCode);
    for (const auto* p : {&a, &b}) {
        EXPECT_FALSE(p->transactionId.empty());
        EXPECT_FALSE(p->receipt.empty());
        EXPECT_FALSE(p->receiptCipheredPayload.empty());
    }
    EXPECT_NE(a.transactionId, b.transactionId) << "two successes are two purchases";
}

// Sends 20 rounds of 5 packs plus one refresh, 101 requests in all, without waiting in between.
// The exact comparison at the end catches a lost, doubled or reordered answer.
TEST_F(PurchaseFixture, CallbacksComeFromAWorkerAndAreAppliedOnTheMainThreadExactlyOnce) {
    // The last check needs a worker thread that differs from the test's own.
    LUMIVALE_SKIP_WITHOUT_THREADS();
    initialise();
    const std::vector<std::string> packs{
        "first_crystall_real_lumivale", "second_crystall_real_lumivale", "third_crystall_real_lumivale",
        "first_monet_real_lumivale",    "second_monet_real_lumivale",
    };
    std::vector<std::string> expected;
    for (int round = 0; round < 20; ++round)
        for (const auto& name : packs) {
            plugin->purchase(name);
            expected.push_back("success " + name);
        }
    plugin->refresh();
    expected.push_back("products 5");
    // Drain while answers still arrive, as a frame loop would.
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    // Reading `events` without a lock is fine here, because it changes only inside
    // scheduler.update() on this same thread. The time limit ends the loop if an answer is
    // missing, and the comparison below then fails.
    while (listener->events.size() < expected.size() && std::chrono::steady_clock::now() < giveUp) {
        scheduler.update(1.f / 60.f);
        std::this_thread::sleep_for(1ms);
    }
    // Collects whatever came after the loop ended, so a surplus answer would show up as well.
    settle();
    EXPECT_EQ(listener->events, expected);
    const auto main = std::this_thread::get_id();
    for (auto id : listener->appliedOn) EXPECT_EQ(id, main);
    // `calledOn` is written under this mutex by the callbacks, so it is read under it too.
    std::lock_guard lock(listener->mutex);
    // 101 answers and the one initialisation that initialise() left in this list make 102.
    ASSERT_EQ(listener->calledOn.size(), expected.size() + 1);  // + the initialisation
    for (auto id : listener->calledOn) EXPECT_NE(id, main);
}

// The programmed failure applies to one refresh only: the second call reports it and the third
// returns the five products again.
TEST_F(PurchaseFixture, RefreshReportsTheListOrTheFailureTheHostAskedFor) {
    initialise();
    plugin->refresh();
    settle();
    plugin->failNextRefresh("store unreachable");
    plugin->refresh();
    settle();
    plugin->refresh();
    settle();
    EXPECT_EQ(listener->events, (std::vector<std::string>{
                                    "products 5",
                                    "products failed: store unreachable",
                                    "products 5",
                                }));
}

// Of the two products bought, only the one marked non_consumable comes back, and just once
// although it was bought twice.
TEST(SandboxPurchase, RestoreReturnsOnlyBoughtNonConsumables) {
    Scheduler scheduler;
    auto listener = std::make_shared<QueueingListener>(scheduler);
    std::vector<IapProduct> products = catalogue();
    // Changes this test's copy of the catalogue; the fixture file is untouched.
    products[4].type = "non_consumable";
    SandboxPurchasePlugin plugin(products, 1ms);
    plugin.setListener(listener);
    plugin.init();
    plugin.purchase(products[0].name);
    plugin.purchase(products[4].name);
    plugin.purchase(products[4].name);
    plugin.restore();
    plugin.waitUntilIdle();
    scheduler.runFunctionsQueuedForMainThread();
    // One initialisation, three successes, one restored product and the closing report make six,
    // so the restore answers sit at indexes 4 and 5.
    ASSERT_EQ(listener->events.size(), 6u);
    EXPECT_EQ(listener->events[4], "restored " + products[4].name);
    EXPECT_EQ(listener->events[5], "restore complete 1");
}

// With a delay of one hour no answer can fall due during the test. Leaving the block must
// therefore abandon the waiting answers instead of sitting them out.
TEST(SandboxPurchase, DestroyingThePluginDropsPendingAnswersAndJoinsItsWorker) {
    Scheduler scheduler;
    auto listener = std::make_shared<QueueingListener>(scheduler);
    std::weak_ptr<QueueingListener> watch = listener;
    {
        SandboxPurchasePlugin plugin(catalogue(), 1h);
        // Moves the test's only strong reference into the plug-in, so the weak pointer expires
        // only if the plug-in lets go of the listener.
        plugin.setListener(std::move(listener));
        plugin.init();
        plugin.purchase("first_monet_real_lumivale");
        EXPECT_TRUE(plugin.getProducts().empty());
    }
    EXPECT_TRUE(watch.expired()) << "the plug-in released its listener";
    // The listener no longer exists, and its queued functions use a plain `this`. Nothing may have
    // been posted for it.
    scheduler.runFunctionsQueuedForMainThread();
}

TEST(SandboxPurchase, DelayIsConfigurable) {
    SandboxPurchasePlugin plugin(catalogue());
    EXPECT_EQ(plugin.delay(), 300ms);
    plugin.setDelay(0ms);
    plugin.init();
    plugin.waitUntilIdle();
    EXPECT_EQ(plugin.getProducts().size(), 5u);
}

// The accessors can be used with nothing installed: the default plug-ins give empty or invalid
// answers.
TEST(Plugins, NullByDefaultAndInstallable) {
    EXPECT_TRUE(engine::Plugins::purchase().getProducts().empty());
    EXPECT_EQ(engine::Plugins::rewardedVideo().getStatus("show_ads"), engine::RewardedVideoStatus::kInvalid);
    engine::Plugins::interstitial().show("ads_when_fail");  // accepted, does nothing

    auto sandbox = std::make_shared<SandboxPurchasePlugin>(catalogue(), 0ms);
    engine::Plugins::installPurchase(sandbox);
    engine::Plugins::purchase().init();
    sandbox->waitUntilIdle();
    EXPECT_EQ(engine::Plugins::purchase().getProducts().size(), 5u);
    EXPECT_EQ(engine::Plugins::sharedPurchase(), sandbox);

    // Puts the defaults back. The registry is shared by the whole process, so a sandbox left
    // installed would reach later tests.
    engine::Plugins::resetAll();
    EXPECT_TRUE(engine::Plugins::purchase().getProducts().empty());
    // Only the local variable still holds the sandbox, so the registry has released its reference.
    EXPECT_EQ(sandbox.use_count(), 1);
}

// Like a real store, the sandbox keeps a paid purchase until the game says
// it is granted: a game that dies before granting gets it again at the next
// launch (here: a new plug-in on the same pending file).
TEST(SandboxPurchase, PaidPurchasesComeBackAtEveryLaunchUntilAcknowledged) {
    platform_test::TempDir dir;
    const std::string file = dir.file(SandboxPurchasePlugin::kPendingFileName);
    Scheduler scheduler;
    // Stands for one start of the game: a new plug-in and a new listener on the same file. The
    // file is set before init(), so purchases left from an earlier run are delivered right after
    // the initialisation. Both objects are returned to keep them alive for the caller's scope,
    // whose end plays the part of the process dying.
    auto launch = [&] {
        auto listener = std::make_shared<QueueingListener>(scheduler);
        auto plugin = std::make_shared<SandboxPurchasePlugin>(catalogue(), 1ms);
        plugin->setPendingFile(file);
        plugin->setListener(listener);
        plugin->init();
        plugin->waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
        return std::pair{plugin, listener};
    };

    std::string paid;
    {
        auto [plugin, listener] = launch();
        EXPECT_EQ(listener->events, std::vector<std::string>{"initialized 1"});
        plugin->purchase("first_monet_real_lumivale");
        plugin->waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
        // Index 0 is the empty record of the initialisation and index 1 is the purchase.
        ASSERT_EQ(listener->products.size(), 2u);
        paid = listener->products[1].transactionId;
        EXPECT_EQ(plugin->pendingTransactions(), std::vector<std::string>{paid});
    }  // the game is killed before it acknowledges
    // The first relaunch does not acknowledge, so the second must get the purchase again. Only the
    // second acknowledges it.
    for (int relaunch = 0; relaunch < 2; ++relaunch) {
        auto [plugin, listener] = launch();
        ASSERT_EQ(listener->events,
                  (std::vector<std::string>{"initialized 1", "success first_monet_real_lumivale"}));
        // A redelivered purchase keeps its transaction id, which lets a game tell it from a new
        // one.
        EXPECT_EQ(listener->products[1].transactionId, paid);
        // The rest of the record is filled in again as well, matching the catalogue entry of that
        // pack.
        EXPECT_EQ(listener->products[1].id, catalogue()[3].id);
        EXPECT_FALSE(listener->products[1].receipt.empty());
        if (relaunch == 1) {
            plugin->acknowledge(paid);
            plugin->acknowledge(paid);          // twice: nothing more happens
            plugin->acknowledge("sandbox.other");  // unknown: ignored
            EXPECT_TRUE(plugin->pendingTransactions().empty());
        }
    }
    auto [plugin, listener] = launch();
    EXPECT_EQ(listener->events, std::vector<std::string>{"initialized 1"});
}

// The second plug-in initialises with nobody listening. The purchase left from the first run must
// be held until a listener is there, then delivered ahead of the new one.
TEST(SandboxPurchase, ALateListenerStillHearsOfWaitingPurchasesAndIdsNeverRepeatAcrossRuns) {
    platform_test::TempDir dir;
    const std::string file = dir.file(SandboxPurchasePlugin::kPendingFileName);
    Scheduler scheduler;
    std::string first;
    {
        auto listener = std::make_shared<QueueingListener>(scheduler);
        SandboxPurchasePlugin plugin(catalogue(), 1ms);
        plugin.setPendingFile(file);
        plugin.setListener(listener);
        plugin.init();
        plugin.purchase("first_crystall_real_lumivale");
        plugin.waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
        // Takes the last record because the first belongs to the initialisation.
        first = listener->products.back().transactionId;
    }
    auto listener = std::make_shared<QueueingListener>(scheduler);
    SandboxPurchasePlugin plugin(catalogue(), 1ms);
    plugin.setPendingFile(file);
    plugin.init();  // nobody listens yet, as at the game's launch
    plugin.waitUntilIdle();
    plugin.setListener(listener);
    plugin.purchase("first_crystall_real_lumivale");
    plugin.waitUntilIdle();
    scheduler.runFunctionsQueuedForMainThread();
    // Two successes and no initialisation event, which passed before this listener was set.
    ASSERT_EQ(listener->products.size(), 2u);
    EXPECT_EQ(listener->products[0].transactionId, first);
    // Ids must differ between runs too, since acknowledge() picks a purchase by its id alone.
    EXPECT_NE(listener->products[1].transactionId, first) << "a new purchase is a new transaction";
    EXPECT_EQ(plugin.pendingTransactions(), (std::vector<std::string>{first, listener->products[1].transactionId}));
}

// A broken line is no purchase to deliver, but not one to drop either: it
// is written back as it was.
TEST(SandboxPurchase, APendingFileWithABrokenLineKeepsTheRestAndSaysWhere) {
    platform_test::TempDir dir;
    dir.write("pending.txt", "sandbox.a.1\tfirst_monet_real_lumivale\nno tab here\n\nsandbox.a.2\tsecond_monet_real_lumivale\n");
    // Has to exist before setPendingFile(), which reads the file and reports the broken line.
    platform_test::LogCapture log;
    SandboxPurchasePlugin plugin(catalogue(), 1ms);
    plugin.setPendingFile(dir.file("pending.txt"));
    // The purchases are known as soon as the file is set, without init().
    EXPECT_EQ(plugin.pendingTransactions(), (std::vector<std::string>{"sandbox.a.1", "sandbox.a.2"}));
    EXPECT_NE(log.find(engine::LogLevel::Error, {"pending.txt", "line 2"}), nullptr);
    // Rewrites the file before returning, so it can be read back at once. The acknowledged line
    // and the empty one are gone, and the broken one stays.
    plugin.acknowledge("sandbox.a.1");
    std::ifstream in(dir.file("pending.txt"));
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "no tab here\nsandbox.a.2\tsecond_monet_real_lumivale\n");
}

// The purchase sheet: with a confirmation hook the player decides, on the
// main thread, before anything is paid.
TEST(SandboxPurchase, TheConfirmationHookDecidesEachPurchase) {
    Scheduler scheduler;
    auto listener = std::make_shared<QueueingListener>(scheduler);
    auto plugin = std::make_shared<SandboxPurchasePlugin>(catalogue(), 1ms);
    std::vector<std::string> asked;
    SandboxPurchasePlugin::Answer answer;
    // Keeps the answer for later instead of calling it, like a sheet that stays open while the
    // player thinks.
    plugin->setConfirmHook([&](const IapProduct& product, SandboxPurchasePlugin::Answer a) {
        asked.push_back(product.name + " " + product.localizedPrice);
        answer = std::move(a);
    });
    plugin->setListener(listener);
    plugin->init();
    plugin->waitUntilIdle();
    scheduler.runFunctionsQueuedForMainThread();
    listener->events.clear();

    std::vector<std::string> heard;
    // Makes one purchase up to the open question, checks that nothing was reported, then answers
    // it and adds the resulting events to `heard`. Clearing `answer` first proves that the hook
    // was called for this very purchase.
    auto buy = [&](PurchaseOutcome chosen) {
        answer = nullptr;
        listener->events.clear();
        plugin->purchase("second_monet_real_lumivale");
        // Returns although the question is open: an unanswered purchase does not count as work in
        // progress.
        plugin->waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
        EXPECT_TRUE(listener->events.empty()) << "nothing happens until the player answers";
        ASSERT_TRUE(answer);
        answer(chosen);
        plugin->waitUntilIdle();
        scheduler.runFunctionsQueuedForMainThread();
        heard.insert(heard.end(), listener->events.begin(), listener->events.end());
    };
    buy(PurchaseOutcome::Cancel);
    buy(PurchaseOutcome::Success);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "second_monet_real_lumivale " + catalogue()[4].localizedPrice);
    EXPECT_EQ(heard, (std::vector<std::string>{"canceled second_monet_real_lumivale",
                                               "success second_monet_real_lumivale"}));
    // Only the paid purchase waits to be acknowledged; the cancelled one leaves nothing behind.
    EXPECT_EQ(plugin->pendingTransactions().size(), 1u);

    // A programmed failure and an unknown product answer without the sheet.
    listener->events.clear();
    asked.clear();
    // Used up by the first of the two purchases. The second fails on its own, because its name is
    // unknown.
    plugin->setNextPurchaseOutcome(PurchaseOutcome::Failure, "card declined");
    plugin->purchase("second_monet_real_lumivale");
    plugin->purchase("no_such_pack");
    plugin->waitUntilIdle();
    scheduler.runFunctionsQueuedForMainThread();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"failure second_monet_real_lumivale: card declined",
                                                          "failure no_such_pack: unknown product"}));
}
