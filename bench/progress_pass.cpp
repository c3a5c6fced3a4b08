// A won game's bookkeeping: onPassedLocation with its stored reads and
// writes, on the in-memory store and on the real SQLite store. Reports the
// stored reads and writes per pass next to the time.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "services/BalanceServiceImpl.h"
#include "services/ProgressLocationDB.h"
#include "services/ServiceProgressLocationImpl.h"
#include "support/IgnoringModalWindows.h"

namespace {

// Counts what reaches the store.
class CountingStore final : public engine::ISettingsStore {
public:
    // The inner store must not be null, because each method forwards to it without a check.
    // Ownership is shared, so the wrapped store lives at least as long as this one.
    explicit CountingStore(std::shared_ptr<engine::ISettingsStore> inner) : inner_(std::move(inner)) {}
    // The comma operator bumps the counter first and then returns the inner store's result, so a
    // failed or defaulted call is counted too.
    bool getBoolForKey(const std::string& k, bool d) override { return ++reads, inner_->getBoolForKey(k, d); }
    int getIntegerForKey(const std::string& k, int d) override { return ++reads, inner_->getIntegerForKey(k, d); }
    bool setBoolForKey(const std::string& k, bool v) override { return ++writes, inner_->setBoolForKey(k, v); }
    bool setIntegerForKey(const std::string& k, int v) override { return ++writes, inner_->setIntegerForKey(k, v); }
    int64_t getInteger64ForKey(const std::string& k, int64_t d) override { return ++reads, inner_->getInteger64ForKey(k, d); }
    bool setInteger64ForKey(const std::string& k, int64_t v) override { return ++writes, inner_->setInteger64ForKey(k, v); }
    void flush() override { inner_->flush(); }
    // A transaction is counted when it begins, whether it is later committed or rolled back.
    // Flushes, commits and rollbacks are forwarded uncounted.
    void beginTransaction() override { ++transactions, inner_->beginTransaction(); }
    bool commitTransaction() override { return inner_->commitTransaction(); }
    void rollbackTransaction() override { inner_->rollbackTransaction(); }
    // Public, so that runPasses can save these totals and put them back around its untimed reset.
    long reads = 0, writes = 0, transactions = 0;

private:
    std::shared_ptr<engine::ISettingsStore> inner_;
};

// Windows are not what is measured: requests are accepted and dropped.
using DroppingModals = test_support::IgnoringModalWindows;

std::shared_ptr<ServiceProgressLocationImpl> makeProgress() {
    ContainerWithMapIdAndStarToInt::Table points, award;
    ServiceProgressLocationImpl::AwardMonetTable monet;
    // Entries run from 0 to 5 inclusive: points 0, 100, up to 500, award 70 throughout, monet 1 to
    // 6. The top entry matches the star count at which runPasses starts over, so the two have to
    // change together.
    for (int star = 0; star <= 5; ++star) {
        points["loc"][star] = 100 * star;
        award["loc"][star] = 70;  // a star every second pass or so
        monet["loc"][star] = 1.0f + static_cast<float>(star);
    }
    return std::make_shared<ServiceProgressLocationImpl>(ContainerWithMapIdAndStarToInt(points),
                                                         ContainerWithMapIdAndStarToInt(award),
                                                         ContainerWithMapIdAndStarToInt(), std::move(monet));
}

// Wraps the given store in a counter, installs that as the global settings, and plays passes of
// one location against it. The totals divided by the number of passes become the reported figures.
void runPasses(benchmark::State& state, std::shared_ptr<engine::ISettingsStore> inner) {
    auto counting = std::make_shared<CountingStore>(std::move(inner));
    engine::Settings::install(counting);
    auto* locator = ServiceLocator::Instance();
    locator->registerService(std::static_pointer_cast<IBalanceService>(std::make_shared<BalanceServiceImpl>(
        std::map<std::string, float>{{"monet_ads_for_view", 10.0f}})));
    locator->registerService(std::static_pointer_cast<IServiceModalWindow>(std::make_shared<DroppingModals>()));
    auto progress = makeProgress();
    auto* app = ControllerApp::getInstance();
    auto* db = ProgressLocationDB::getInstance();
    long passes = 0;
    for (auto _ : state) {
        // Entering the game is inside the timed loop, so its time and its store calls count as
        // part of a pass.
        app->goGame("loc");
        progress->onPassedLocation("loc");
        ++passes;
        // Five is the last star in the tables, so the location is restarted instead of being
        // measured at its top. The pass that got there is still timed and counted.
        if (db->getCountStarByLocation("loc") == 5) {
            // Start the location over, outside the measurement.
            state.PauseTiming();
            // PauseTiming stops only the clock. The reset below also goes through the counting
            // store, so without this snapshot its calls would inflate the per-pass figures.
            const long reads = counting->reads, writes = counting->writes, txs = counting->transactions;
            db->setCountStar("loc", 0);
            db->setCountPointProgressByLocation("loc", 0);
            // The queued award commands run, and their windows are dropped.
            app->goMenu();
            app->runDeferredCommand();
            counting->reads = reads;
            counting->writes = writes;
            counting->transactions = txs;
            state.ResumeTiming();
        }
    }
    // The cast comes before the division, so fractions survive: 7 writes over 2 passes give 3.5,
    // not 3.
    state.counters["writes_per_pass"] = benchmark::Counter(static_cast<double>(counting->writes) / passes);
    state.counters["reads_per_pass"] = benchmark::Counter(static_cast<double>(counting->reads) / passes);
    state.counters["transactions_per_pass"] =
        benchmark::Counter(static_cast<double>(counting->transactions) / passes);
    engine::Settings::install(nullptr);
}

void BM_PassOnMemoryStore(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, and
    // each call starts on a new, empty store.
    runPasses(state, std::make_shared<engine::MemorySettingsStore>());
}
BENCHMARK(BM_PassOnMemoryStore);

void BM_PassOnSqliteStore(benchmark::State& state) {
    // mkdtemp writes the generated name over the X characters in place, so the template has to be
    // a modifiable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumivale-pass-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data()) ? tmpl : std::string("/tmp");
    {
        auto store = std::make_shared<engine::SqliteSettingsStore>(dir + "/settings.sqlite");
        runPasses(state, store);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PassOnSqliteStore);

}  // namespace

// Stands outside the unnamed namespace because it defines the program's main. Both benchmarks have
// registered themselves by then, during static initialisation.
BENCHMARK_MAIN();
