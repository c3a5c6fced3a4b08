// SIGKILL trials on the real SQLite store and the real sample pack: a child
// runs one kind of multi-key change over and over (buying a tool, opening
// the locations, crediting paid purchases, winning games, using energy
// tools) and is killed with SIGKILL at a random moment; the parent reopens
// the database and checks that every change landed whole or not at all.
//
//   build/default/bench/bench_kill_trials [--trials N] [--res DIR] [--seed S]
//
// Prints the trials per kind, the changes completed before the kills and the
// torn states found (the exit status is 1 when any is found). Not part of
// ./test: it takes real time and kills processes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/plugins/PurchasePlugin.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "monetisation/ListenerIAP.h"
#include "core/Constants.h"
#include "services/IServiceLocations.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceStore.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "services/PendingAwards.h"
#include "services/ProgressLocationDB.h"
#include "support/IgnoringModalWindows.h"
#include "engine/core/Log.h"
#include "core/IServiceModalWindow.h"
#include <algorithm>

namespace {

// Prepares a known balance in a fresh SQLite store, forks a child that repeats one kind of change
// until it is killed, then recomputes from the reopened store what the balance should be. The
// services are singletons reached through the locator, and the store installed in engine::Settings
// decides where their state lives, so the order of install calls matters. The main function first
// measures prices and rewards on a memory store. Each trial then goes through prepare, fork,
// runForever, kill and check. A verdict compares counters that one change moves together, such as
// coins against pointers.
enum Kind { Buy, Open, Credit, Win, ToolUse, kKinds };
// Indexed by Kind, so the order must follow the enum; kKinds is the number of kinds and sizes the
// tallies in main.
const char* const kNames[] = {"tool purchase", "location opening", "purchase credit", "won game", "energy tool"};
// The order matters: the child opens them from first to last, and check pairs each position with a
// price in its demands table.
const std::vector<std::string> kLocations{"market", "library", "garden", "workshop", "lighthouse"};
constexpr const char* kPack = "first_monet_real_lumivale";  // 500 coins
constexpr int kCoins = 1'000'000, kCrystals = 100'000, kEnergy = 10, kTools = 1'000;

IUserService& user() { return *ServiceLocator::Instance()->getUserService(); }

// Adds the difference to the wanted amount, so the result does not depend on what a new store
// starts with: from 200 coins it would add 999,800. Pointers are left alone, which is why their
// starting count is measured in main.
void prepare() {
    auto& u = user();
    u.addCountCurrencyByType(TypeCurrency::MONET, kCoins - u.getMonet(), false);
    u.addCountCurrencyByType(TypeCurrency::CRYSTALL, kCrystals - u.getCountCurrencyByType(TypeCurrency::CRYSTALL),
                             false);
    u.addEnergy(kEnergy - u.getEnergy(), false);
    u.addCountTooolByType(TypeTool::ENERGETIC, kTools - u.getCountTooolByType(TypeTool::ENERGETIC), false);
    // Stars enough for every opening demand; the harbour is played from 0.
    for (const auto& id : kLocations) ProgressLocationDB::getInstance()->setCountStar(id, 5);
    ProgressLocationDB::getInstance()->setCountStar("harbour", 0);
}

// Has no exit of its own: the child stays here until the signal arrives, so it can never fall
// through into the parent's part of the trial loop.
[[noreturn]] void runForever(Kind kind) {
    auto* locator = ServiceLocator::Instance();
    auto& scheduler = engine::Director::getInstance()->getScheduler();
    for (long i = 0;; ++i) {
        switch (kind) {
            case Buy: (void)locator->getServiceStore()->tryBuyTool(TypeTool::POINTER, 3); break;
            case Open:
                // After the fifth location the loop merely spins until the kill, so at most five
                // openings can complete in a trial.
                if (i < static_cast<long>(kLocations.size())) (void)locator->getServiceLocations()->tryOpenLocation(kLocations[i]);
                break;
            case Credit: {
                engine::IapProduct product;
                product.name = kPack;
                // Ids run from trial.0 without gaps, which lets check count the grants by probing
                // until the first missing one.
                product.transactionId = "trial." + std::to_string(i);
                ListenerIAP::Instance()->onSuccess(product);
                // No frame loop runs in the child, so work queued for the main thread has to be
                // run by hand before the next purchase.
                scheduler.runFunctionsQueuedForMainThread();
                break;
            }
            case Win:
                ControllerApp::getInstance()->goGame("harbour");
                locator->getServiceProgressLocation()->onPassedLocation("harbour");
                break;
            case ToolUse: (void)locator->getServiceTools()->tryUseTool(TypeTool::ENERGETIC); break;
            default: break;
        }
    }
}

// What the parent found after a kill: changes completed and whether the
// state is one that whole changes can produce.
struct Verdict {
    long completed = 0;
    std::string torn;  // empty when whole
};

// Figures measured once in main before any trial, so that check need not hard-code these prices
// and rewards of the pack.
struct Start {
    int pointers = 0;
    int toolPrice = 0;       // coins for 3 pointers
    int energyPerTool = 0;   // what one energy tool gives
    int maxEnergy = 0;
    int winCoins = 0;        // coins of one harbour win (the same at every star)
};

// Reads the state through the same services the child used, so the reopened store must already be
// installed. The expected values start from the constants that prepare set.
Verdict check(Kind kind, const Start& start) {
    auto& u = user();
    auto* locator = ServiceLocator::Instance();
    const int coins = u.getMonet();
    const int crystals = u.getCountCurrencyByType(TypeCurrency::CRYSTALL);
    Verdict v;
    // Keeps the first failed expectation; later ones are often consequences of it.
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok && v.torn.empty()) v.torn = what;
    };
    switch (kind) {
        case Buy: {
            const int gained = u.getCountTooolByType(TypeTool::POINTER) - start.pointers;
            v.completed = gained / 3;
            // Six pointers gained mean two purchases and twice toolPrice spent; seven leave a
            // remainder of 1, a state whole purchases cannot reach.
            expect(gained % 3 == 0, "pointers not a whole number of packs");
            expect(coins == kCoins - start.toolPrice * v.completed, "coins do not match the pointers bought");
            break;
        }
        case Open: {
            int paid = 0;
            bool closedSeen = false;
            for (const auto& id : kLocations) {
                const bool open = locator->getServiceLocations()->isOpenLocation(id);
                // Openings must form an unbroken run from the start of the list: an open location
                // after a closed one means an earlier change was lost.
                expect(!(open && closedSeen), "locations opened out of order");
                closedSeen = closedSeen || !open;
                if (open) ++v.completed;
            }
            // The demands of the sample pack, in the order opened.
            const int demands[] = {150, 300, 500, 700, 900};
            // With three open, 150 + 300 + 500 = 950 coins are due, leaving 999,050. The count
            // cannot pass the end of the table, as both lists hold five entries.
            for (long i = 0; i < v.completed; ++i) paid += demands[i];
            expect(coins == kCoins - paid, "coins do not match the locations opened");
            break;
        }
        case Credit: {
            auto& store = engine::Settings::get();
            long granted = 0;
            while (store.getBoolForKey(ListenerIAP::grantedKey("trial." + std::to_string(granted)), false)) ++granted;
            // With trial.0 to trial.2 recorded, granted is 3 and trial.3 is the missing one, so
            // this looks at trial.4.
            expect(!store.getBoolForKey(ListenerIAP::grantedKey("trial." + std::to_string(granted + 1)), false),
                   "a transaction recorded after a missing one");
            v.completed = granted;
            // The 500 is what kPack pays; three grants must give 1,001,500 coins. The two must
            // change together.
            expect(coins == kCoins + 500 * static_cast<int>(granted), "coins do not match the transactions granted");
            expect(store.getBoolForKey(Constants::getKeyWasBuy(), false) == (granted > 0),
                   "buyer flag does not match the transactions granted");
            break;
        }
        case Win: {
            const int stars = ProgressLocationDB::getInstance()->getCountStarByLocation("harbour");
            const int waitingCoins = PendingAwards::waiting(TypeCurrency::MONET);
            const int waitingCrystals = PendingAwards::waiting(TypeCurrency::CRYSTALL);
            // Paid only when their windows open in a menu, which never comes here.
            v.completed = start.winCoins > 0 ? waitingCoins / start.winCoins : 0;
            expect(coins == kCoins && crystals == kCrystals, "a win paid before its windows opened");
            // The sum 1 + 2 + ... + stars: three stars must have 6 crystals waiting, so a star
            // saved without its crystals, or the reverse, shows up here.
            expect(waitingCrystals == stars * (stars + 1) / 2, "waiting crystals do not match the stars reached");
            break;
        }
        case ToolUse: {
            const long used = kTools - u.getCountTooolByType(TypeTool::ENERGETIC);
            v.completed = used;
            // Energy stops at the maximum while tools keep being spent. If a tool gave 5 and the
            // maximum were 30, three tools would give 25 and five would give 30, not 35. The
            // explicit long is needed because the arguments differ in type.
            const long energy = std::min<long>(start.maxEnergy, kEnergy + start.energyPerTool * used);
            expect(u.getEnergy() == energy, "energy does not match the tools used");
            break;
        }
        default: break;
    }
    return v;
}

void removeDatabase(const std::string& path) {
    // The side files go too: a journal left by a killed child could otherwise be taken for part of
    // the next database of that name. Removing a file that does not exist is not an error here.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 1000;
    unsigned seed = 20261224;
    std::string res = "build/default/res";
    // Flags are read in pairs with their values; a last flag without a value is ignored, and an
    // unknown one is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--trials")
            trials = std::atoi(argv[i + 1]);
        else if (flag == "--res")
            res = argv[i + 1];
        else if (flag == "--seed")
            seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
    engine::Log::setMinLevel(engine::LogLevel::Error);
    engine::FileUtils::getInstance().setSearchPaths({res});
    // Installed before the pack and the services are first used, so the measurements below stay in
    // memory.
    engine::Settings::install(std::make_shared<engine::MemorySettingsStore>());
    if (!DataGame::Instance()) {
        std::fprintf(stderr, "cannot load the pack in %s\n", res.c_str());
        return 2;
    }
    auto* locator = ServiceLocator::Instance();
    // Windows are not what is tried: requests are accepted and dropped.
    locator->registerService(
        std::static_pointer_cast<IServiceModalWindow>(std::make_shared<test_support::IgnoringModalWindows>()));

    // Figures of the pack, measured once on a memory store.
    Start start;
    prepare();
    // Taken before the purchase below, because each trial starts from a new database with this
    // same count.
    start.pointers = user().getCountTooolByType(TypeTool::POINTER);
    (void)locator->getServiceStore()->tryBuyTool(TypeTool::POINTER, 3);
    start.toolPrice = kCoins - user().getMonet();
    start.maxEnergy = user().getMaxEnergy();
    (void)locator->getServiceTools()->tryUseTool(TypeTool::ENERGETIC);
    start.energyPerTool = user().getEnergy() - kEnergy;
    ControllerApp::getInstance()->goGame("harbour");
    // Awards add up while they wait, so the pay of one win is the difference around it.
    const int before = PendingAwards::waiting(TypeCurrency::MONET);
    locator->getServiceProgressLocation()->onPassedLocation("harbour");
    start.winCoins = PendingAwards::waiting(TypeCurrency::MONET) - before;

    std::printf("pack figures: 3 pointers cost %d coins, an energy tool gives %d, a harbour win pays %d coins\n",
                start.toolPrice, start.energyPerTool, start.winCoins);
    std::string dir = (std::filesystem::temp_directory_path() / "lumivale-kill-XXXXXX").string();
    // Fills in the X characters in place, so dir holds the real folder name afterwards.
    if (!mkdtemp(dir.data())) return 2;
    const std::string path = dir + "/settings.sqlite";
    std::mt19937 random(seed);
    // The child needs a few milliseconds to open the database; the kills land
    // from before its first change to well into its stream of changes.
    std::uniform_int_distribution<int> delayUs(0, 40'000);

    // A single purchase on a SQLite store with its result printed, without forking or killing.
    if (std::getenv("KILL_TRIALS_PROBE")) {
        removeDatabase(path);
        engine::Settings::install(std::make_shared<engine::SqliteSettingsStore>(path));
        prepare();
        const int p0 = user().getCountTooolByType(TypeTool::POINTER);
        const auto r = locator->getServiceStore()->tryBuyTool(TypeTool::POINTER, 3);
        std::printf("probe: ok %d, pointers %d -> %d, coins %d\n", r.ok, p0, user().getCountTooolByType(TypeTool::POINTER), user().getMonet());
        return 0;
    }
    long trialsOf[kKinds] = {}, completedOf[kKinds] = {}, tornOf[kKinds] = {};
    for (int trial = 0; trial < trials; ++trial) {
        // Takes the kinds in turn: trial 7 is 7 % 5 = 2, a purchase credit, and 1000 trials give
        // 200 of each.
        const Kind kind = static_cast<Kind>(trial % kKinds);
        removeDatabase(path);
        {
            auto store = std::make_shared<engine::SqliteSettingsStore>(path);
            engine::Settings::install(store);
            prepare();
            // Swapping in a memory store and leaving the scope lets go of the SQLite store before
            // the fork, since SQLite connections must not be carried into a child process.
            engine::Settings::install(std::make_shared<engine::MemorySettingsStore>());
        }
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            // The child opens a connection of its own to the database the parent has just
            // prepared.
            engine::Settings::install(std::make_shared<engine::SqliteSettingsStore>(path));
            runForever(kind);
        }
        // Drawn even when the environment sets the delay, so the random sequence advances the same
        // way in both cases.
        const int delay = delayUs(random);
        usleep(static_cast<useconds_t>(std::getenv("KILL_TRIALS_DELAY_US") ? std::atoi(std::getenv("KILL_TRIALS_DELAY_US")) : delay));
        kill(child, SIGKILL);
        int status = 0;
        // Besides reaping the child, this makes sure it is gone, and its file locks with it,
        // before the database is opened again.
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            std::printf("trial %d (%s): the child ended by itself (status %d)\n", trial, kNames[kind], status);

        // SQLite recovers from the interrupted write on its own when the database is next used, so
        // check sees the state a restarted game would see.
        auto store = std::make_shared<engine::SqliteSettingsStore>(path);
        engine::Settings::install(store);
        const Verdict v = check(kind, start);
        // Takes the database out of use before the next trial deletes its files.
        engine::Settings::install(std::make_shared<engine::MemorySettingsStore>());
        ++trialsOf[kind];
        completedOf[kind] += v.completed;
        if (!v.torn.empty()) {
            ++tornOf[kind];
            std::printf("trial %d (%s): torn: %s\n", trial, kNames[kind], v.torn.c_str());
        }
    }
    std::filesystem::remove_all(dir);

    long torn = 0;
    std::printf("%-18s %8s %12s %6s\n", "change", "trials", "completed", "torn");
    for (int k = 0; k < kKinds; ++k) {
        std::printf("%-18s %8ld %12ld %6ld\n", kNames[k], trialsOf[k], completedOf[k], tornOf[k]);
        torn += tornOf[k];
    }
    std::printf("%d trials, %ld torn states\n", trials, torn);
    return torn == 0 ? 0 : 1;
}
