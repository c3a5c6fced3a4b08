// Steps an idle scene of 2,000 nodes with 200 running actions and reports the
// time per frame and the heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include "CountingAllocator.h"

using namespace engine;

namespace {

// Fills a scene from one set of nested loops. The action count is shared by all layers, so the cap
// holds for the scene as a whole.
std::shared_ptr<Scene> buildScene() {
    auto scene = Scene::create();
    int actions = 0;
    // 20 layers x 99 children + the layers themselves ~ 2,000 nodes.
    for (int l = 0; l < 20; ++l) {
        auto layer = LayerColor::create(Color4B{20, 30, 40, 255}, 100.f, 100.f);
        scene->addChild(layer, l);
        for (int i = 0; i < 99; ++i) {
            auto n = Node::create();
            n->setContentSize({10.f, 10.f});
            n->setPosition(static_cast<float>(i * 3), static_cast<float>(l * 7));
            layer->addChild(n, i % 5);
            // Picks i = 0, 10, ..., 90, ten children in a layer; over 20 layers that makes exactly
            // 200, so the cap is met just as the loops end.
            if (actions < 200 && i % 10 == 0) {
                // The two moves cancel out, so a node is back where it started after each
                // one-second round and does not drift however many frames run.
                n->runAction(Repeat::forever(Sequence::create(
                    {MoveBy::create(0.5f, Vec2{5.f, 0.f}), MoveBy::create(0.5f, Vec2{-5.f, 0.f})})));
                ++actions;
            }
        }
    }
    // A per-second tick like the game scenes schedule.
    scene->schedule([](float) {}, 1.0f, "tick");
    return scene;
}

// The library may call this several times while it settles the iteration count, so each call
// builds its own scene and tears the director down at the end.
void BM_IdleFrame(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->runWithScene(buildScene());
    // 120 steps of 1/60 s are two seconds: about two rounds of every action and two ticks.
    for (int i = 0; i < 120; ++i) d->step(1.f / 60.f);  // reach steady state
    // Read after the warm-up, so building the scene is not counted.
    const long before = static_cast<long>(bench_alloc::count.load());
    long frames = 0;
    for (auto _ : state) {
        d->step(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<long>(bench_alloc::count.load()) - before) / static_cast<double>(frames ? frames : 1);
    // Must be read before the director is destroyed below.
    state.counters["running_actions"] = static_cast<double>(d->getActionManager().totalActions());
    Director::destroyInstance();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWithRenderQueue(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->runWithScene(buildScene());
    RenderQueue queue;
    // The queue is built here too, so its first growth falls before the count starts.
    for (int i = 0; i < 120; ++i) {
        d->step(1.f / 60.f);
        queue.clear();
        queue.build(*d->getRunningScene());
    }
    const long before = static_cast<long>(bench_alloc::count.load());
    long frames = 0;
    for (auto _ : state) {
        d->step(1.f / 60.f);
        queue.clear();
        queue.build(*d->getRunningScene());
        benchmark::DoNotOptimize(queue.commands().data());
        ++frames;
    }
    // The divisor falls back to 1 if no frame ran.
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<long>(bench_alloc::count.load()) - before) / static_cast<double>(frames ? frames : 1);
    // The size left by the last frame's build, not a sum over frames.
    state.counters["commands"] = static_cast<double>(queue.commands().size());
    Director::destroyInstance();
}
BENCHMARK(BM_IdleFrameWithRenderQueue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
