// Cost of the real settings store on a file in the temporary folder: one set
// (its own WAL commit), one transaction of ten sets, one read, one flush.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SqliteSettingsStore.h"

namespace {

// Owns a store in a fresh folder for the length of one benchmark, so a run begins with no keys
// from another.
class TempStore {
public:
    TempStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumivale-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in tmpl itself, so tmpl holds the real
        // folder name once the call succeeds.
        dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        store_ = std::make_unique<engine::SqliteSettingsStore>(dir_ + "/settings.sqlite");
    }
    ~TempStore() {
        // The store goes first, so its database is closed before the files under it are deleted.
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::SqliteSettingsStore& operator*() { return *store_; }

private:
    std::string dir_;
    std::unique_ptr<engine::SqliteSettingsStore> store_;
};

// Keys shaped like the game's: a fixed text, the game word, an id.
std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("c1ou1n1t_star_b1y111111_lo11ca1ti111o1n111Lumivle" + std::to_string(i));
    return out;
}

void BM_SetWal(benchmark::State& state) {
    TempStore store;
    // Built before the timed loop, so making the strings is not measured.
    const auto k = keys(64);
    int i = 0;
    for (auto _ : state) {
        // The mask wraps the index over the 64 keys: round 64 writes k[0] again, now with the
        // value 64.
        benchmark::DoNotOptimize((*store).setIntegerForKey(k[i & 63], i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetWal);

void BM_TransactionOfTenSets(benchmark::State& state) {
    TempStore store;
    const auto k = keys(64);
    int i = 0;
    for (auto _ : state) {
        engine::SettingsTransaction tx(*store);
        // The window of ten keys slides by one each round and wraps: at i = 60 it covers keys 60
        // to 63, then 0 to 5.
        for (int j = 0; j < 10; ++j) (*store).setIntegerForKey(k[(i + j) & 63], i);
        benchmark::DoNotOptimize(tx.commit());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransactionOfTenSets);

void BM_Get(benchmark::State& state) {
    TempStore store;
    const auto k = keys(64);
    // Filled first, so the timed reads ask for keys that were set.
    for (int i = 0; i < 64; ++i) (*store).setIntegerForKey(k[i], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getIntegerForKey(k[i++ & 63], -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Get);

void BM_SetThenFlush(benchmark::State& state) {
    TempStore store;
    int i = 0;
    for (auto _ : state) {
        // The value alternates between 0 and 1, so each round changes what the last one wrote.
        benchmark::DoNotOptimize((*store).setIntegerForKey("status_locationLumivle1", i++ & 1));
        (*store).flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetThenFlush);

}  // namespace

BENCHMARK_MAIN();
