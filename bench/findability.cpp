// Cost of the findability check on the built sample pack: every location
// drawn once without objects, then every object at each of its first two
// placements, its rectangle drawn and read back twice. Offscreen GL ES 2
// (Mesa's software renderer here) unless SDL_VIDEODRIVER says otherwise.
//
//   "warm": the location pictures already decoded (the texture cache keeps
//           them), so the time is drawing, reading back and counting;
//   "cold": the texture cache emptied before each check, as in one
//           `lumivale validate` run, which also decodes every picture.
//
// The difficulty measure (`validate --difficulty`) on the same pack, warm:
// every item of clutter and every placement drawn three times around it,
// converted to CIELAB and measured.
//
// The pack is build/default/res beside this file, or $LUMIVALE_RES.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DifficultyCheck.h"
#include "FindabilityCheck.h"
#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "headless/HeadlessBackends.h"
#include "sdl/SdlHost.h"

namespace fs = std::filesystem;

namespace {

struct Setup {
    std::unique_ptr<engine::sdl::SdlHost> host;
    std::unique_ptr<DataGame> content;
};

Setup& setup() {
    static Setup s = [] {
        Setup r;
        const char* env = std::getenv("LUMIVALE_RES");
        const fs::path pack = env ? fs::path(env) : fs::path(__FILE__).parent_path().parent_path() / "build/default/res";
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({pack.string()});
        engine::sdl::SdlHost::Config config;
        config.width = 1480;
        config.height = 688;
        config.headless = true;
        r.host = std::make_unique<engine::sdl::SdlHost>(config);
        std::string error;
        if (!r.host->open(&error)) {
            std::fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
            std::exit(1);
        }
        r.content = std::make_unique<DataGame>();
        return r;
    }();
    return s;
}

void run(benchmark::State& state, bool cold) {
    Setup& s = setup();
    int placements = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::TextureCache::getInstance().removeUnusedTextures();
            state.ResumeTiming();
        }
        const FindabilityCheck::Result r = FindabilityCheck::check(s.host->renderer(), s.content->getLocations());
        placements = r.placements;
        benchmark::DoNotOptimize(r.findings.size());
    }
    state.counters["placements"] = placements;
    state.counters["per_placement"] =
        benchmark::Counter(static_cast<double>(placements) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FindabilityWarm(benchmark::State& state) { run(state, false); }
void BM_FindabilityCold(benchmark::State& state) { run(state, true); }

void BM_DifficultyWarm(benchmark::State& state) {
    Setup& s = setup();
    int items = 0;
    for (auto _ : state) {
        const DifficultyCheck::Result r = DifficultyCheck::check(s.host->renderer(), s.content->getLocations());
        items = r.placements + r.clutter;
        benchmark::DoNotOptimize(r.tables.size());
    }
    state.counters["items"] = items;
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FindabilityCold)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindabilityWarm)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DifficultyWarm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
