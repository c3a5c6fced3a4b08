// A running game of the sample pack (the harbour, zoomed in), fed touches
// through the engine's dispatch: the cost and the heap allocations of one
// drag step, of one pinch step and of an idle game frame in steady state.
//
// The pack is build/default/res beside this file, or $LUMIVALE_RES.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "app/AppDelegate.h"
#include "app/HelloWorld.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameAreaView.h"
#include "game/PanZoomLayer.h"
#include "headless/HeadlessBackends.h"

#include "CountingAllocator.h"

namespace fs = std::filesystem;
using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;
// A point of the harbour's sky, clear of every object.
const Vec2 kSky{600.f, 560.f};

// Returns null when the app refuses to launch or the first child of the running scene isn't a
// HelloWorld with a view. The benchmarks only test the result and send their touches through the
// dispatcher. Backends, settings, language and search paths are set before the app launches, as
// launching may read them.
PanZoomLayer* startGame() {
    const char* env = std::getenv("LUMIVALE_RES");
    const fs::path pack = env ? fs::path(env) : fs::path(__FILE__).parent_path().parent_path() / "build/default/res";
    engine::headless::installBackends();
    engine::Settings::install(std::make_shared<engine::MemorySettingsStore>());
    engine::Device::setLanguage("en_GB.UTF-8");
    engine::FileUtils::getInstance().setSearchPaths({pack.string()});
    // A fixed seed gives each run the same random sequence.
    engine::Random::seed(5);
    // Static, so the app outlives this call and is reused when a later benchmark starts the game
    // again.
    static AppDelegate app;
    app.setStartLocation("harbour");
    if (!app.applicationDidFinishLaunching()) return nullptr;
    auto* d = engine::Director::getInstance();
    // 150 frames of 1/60 s are 2.5 s of game time, letting the launch reach the game scene before
    // its first child is looked up.
    for (int i = 0; i < 150; ++i) d->step(kFrame);
    auto* game = dynamic_cast<HelloWorld*>(d->getRunningScene()->getChildren().front().get());
    if (!game || !game->getView()) return nullptr;
    game->getView()->zoomIn();
    return game->getPanZoomLayer();
}

// Looked up on each call, since every benchmark ends by destroying the director and a kept
// reference would dangle.
engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }

void BM_DragStep(benchmark::State& state) {
    if (!startGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    events().dispatchTouchAtDesignPoint(TouchPhase::Began, 1, kSky);
    float dx = 0.f;
    // Warm-up moves, so that buffers which grow on first use have grown before the count is taken.
    // The last one (i = 199, odd) ends at offset 0 and the first timed step goes to 3, so that
    // step is a real movement too.
    for (int i = 0; i < 200; ++i) events().dispatchTouchAtDesignPoint(TouchPhase::Moved, 1, kSky + Vec2{(i & 1) ? 0.f : 3.f, 0.f});
    const long before = static_cast<long>(bench_alloc::count.load());
    long steps = 0;
    for (auto _ : state) {
        // Back and forth, so the picture never reaches its bounds.
        dx = (steps & 1) ? 0.f : 3.f;
        events().dispatchTouchAtDesignPoint(TouchPhase::Moved, 1, kSky + Vec2{dx, 0.f});
        ++steps;
    }
    // The difference of two readings of the global counter, spread over the steps: 300 allocations
    // in 100 steps give 3. The divisor falls back to 1 when no step ran.
    state.counters["allocs_per_step"] =
        static_cast<double>(static_cast<long>(bench_alloc::count.load()) - before) / static_cast<double>(steps ? steps : 1);
    events().dispatchTouchAtDesignPoint(TouchPhase::Ended, 1, kSky);
    // The library may call this function several times with growing iteration counts, so each call
    // must leave no director behind for the next startGame.
    engine::Director::destroyInstance();
}
BENCHMARK(BM_DragStep);

void BM_PinchStep(benchmark::State& state) {
    if (!startGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The fingers start 80 units apart, at x 560 and 640, centred on kSky.
    const Vec2 a = kSky - Vec2{40.f, 0.f}, b = kSky + Vec2{40.f, 0.f};
    events().dispatchTouchAtDesignPoint(TouchPhase::Began, 1, a);
    events().dispatchTouchAtDesignPoint(TouchPhase::Began, 2, b);
    const long before = static_cast<long>(bench_alloc::count.load());
    long steps = 0;
    for (auto _ : state) {
        const float spread = (steps & 1) ? 0.f : 4.f;
        // Only the second finger moves, so the distance swings between 84 and 80 and the zoom goes
        // back and forth instead of running to a limit.
        events().dispatchTouchAtDesignPoint(TouchPhase::Moved, 2, b + Vec2{spread, 0.f});
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(static_cast<long>(bench_alloc::count.load()) - before) / static_cast<double>(steps ? steps : 1);
    events().dispatchTouchAtDesignPoint(TouchPhase::Ended, 1, a);
    events().dispatchTouchAtDesignPoint(TouchPhase::Ended, 2, b);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_PinchStep);

void BM_IdleGameFrame(benchmark::State& state) {
    if (!startGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // Fetched after startGame and valid until destroyInstance below.
    auto* d = engine::Director::getInstance();
    const long before = static_cast<long>(bench_alloc::count.load());
    long frames = 0;
    for (auto _ : state) {
        d->step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<long>(bench_alloc::count.load()) - before) / static_cast<double>(frames ? frames : 1);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
