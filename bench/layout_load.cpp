// Cost of loading a layout of 500 nodes (pictures decoded once and then
// served by the texture cache, text measured with the real fonts): time per
// load and heap allocations per load, counted by the operator new below.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "headless/HeadlessBackends.h"

#include "CountingAllocator.h"

namespace {

bool writePng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// 500 nodes: 20 panels, each a node holding a sprite, a button with a
// title, a text, a label, a loading bar and a list of 18 spacer nodes
// (25 nodes a panel).
std::string makeLayout() {
    std::string x = "<layout version=\"1\">\n<node name=\"root\" size=\"1480 768\">\n";
    for (int p = 0; p < 20; ++p) {
        const std::string n = std::to_string(p);
        x += "<node name=\"panel_" + n + "\" pos=\"" + std::to_string(p * 70) + " 100\" size=\"300 400\">\n";
        x += "  <sprite name=\"bg\" picture=\"pictures/panel.png\" pos=\"150 200\"/>\n";
        x += "  <button name=\"play\" normal=\"pictures/button.png\" pressed=\"pictures/button_on.png\" title=\"play!\" "
             "font=\"Arial Bold\" font-size=\"40\" pos=\"150 0\"/>\n";
        x += "  <text name=\"txt\" text=\"Location " + n + "\" font=\"Arial\" font-size=\"30\" pos=\"150 300\"/>\n";
        x += "  <label name=\"cost\" text=\"-" + n + "\" font=\"Arial\" font-size=\"36\" text-color=\"0 0 0\"/>\n";
        x += "  <bar name=\"progress\" picture=\"pictures/bar.png\" percent=\"" + std::to_string(p * 5) + "\"/>\n";
        x += "  <list name=\"stars\" direction=\"horizontal\" size=\"250 40\" clip=\"true\">\n";
        for (int s = 0; s < 18; ++s) x += "    <node size=\"30 40\"/>\n";
        x += "  </list>\n</node>\n";
    }
    x += "</node>\n</layout>\n";
    return x;
}

class Fixture {
public:
    Fixture() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumivale-bench-layout-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        std::filesystem::create_directories(dir_ + "/pictures");
        writePng(dir_ + "/pictures/panel.png", 300, 400);
        writePng(dir_ + "/pictures/button.png", 160, 60);
        writePng(dir_ + "/pictures/button_on.png", 160, 60);
        writePng(dir_ + "/pictures/bar.png", 250, 20);
        std::ofstream(dir_ + "/big.csb") << makeLayout();
        engine::FileUtils::getInstance().setSearchPaths({dir_});
        engine::headless::installBackends();
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

void BM_LoadLayout500Nodes(benchmark::State& state) {
    static Fixture fixture;
    engine::Director::getInstance();
    // Warm the caches (pictures, font faces) once; a game loads many layouts.
    auto warm = engine::LayoutLoader::load("big.csb");
    if (!warm) {
        state.SkipWithError(warm.error.c_str());
        return;
    }
    size_t nodes = 0;
    auto count = [&](auto&& self, const engine::Node& n) -> void {
        ++nodes;
        for (auto& c : n.getChildren()) self(self, *c);
    };
    count(count, *warm.node);
    warm.node.reset();

    unsigned long long allocs = 0, bytes = 0;
    for (auto _ : state) {
        const auto a0 = bench_alloc::count.load(), b0 = bench_alloc::bytes.load();
        auto r = engine::LayoutLoader::load("big.csb");
        allocs += bench_alloc::count.load() - a0;
        bytes += bench_alloc::bytes.load() - b0;
        benchmark::DoNotOptimize(r.node.get());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["allocs_per_load"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["KiB_per_load"] = static_cast<double>(bytes) / 1024.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadLayout500Nodes)->Unit(benchmark::kMillisecond);

// The layout in a running scene and the first panel's list of it, for the
// list benchmarks; nullptr (with the benchmark skipped) when it cannot load.
engine::ui::ListView* listOnStage(benchmark::State& state, std::shared_ptr<engine::Node>& keep) {
    static Fixture fixture;
    auto* d = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    d->runWithScene(scene);
    d->step(0.f);
    auto r = engine::LayoutLoader::load("big.csb");
    if (!r) {
        state.SkipWithError(r.error.c_str());
        return nullptr;
    }
    scene->addChild(r.node);
    keep = r.node;
    return static_cast<engine::ui::ListView*>(r.node->getChildByPath("panel_0.stars"));
}

// Steady state of a finger dragging a list of that layout: cost and heap
// allocations of one touch move (there should be none).
void BM_DragListTouchMove(benchmark::State& state) {
    std::shared_ptr<engine::Node> root;
    auto* list = listOnStage(state, root);
    if (!list) return;
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 start = list->convertToWorldSpace({125.f, 20.f});
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, start);
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1, start + engine::Vec2{-40.f, 0.f});
    unsigned long long allocs = 0;
    float dx = 1.f;
    for (auto _ : state) {
        const auto a0 = bench_alloc::count.load();
        dx = -dx;
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1, start + engine::Vec2{-40.f + dx, 0.f});
        allocs += bench_alloc::count.load() - a0;
    }
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, start);
    state.counters["allocs_per_move"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::Director::destroyInstance();
}
BENCHMARK(BM_DragListTouchMove);

// A list gliding after a flick: cost and heap allocations of one frame of
// glide (there should be none). A new flick starts, outside the timing,
// whenever the glide has come to rest.
void BM_ListGlideFrame(benchmark::State& state) {
    std::shared_ptr<engine::Node> root;
    auto* list = listOnStage(state, root);
    if (!list) return;
    auto* d = engine::Director::getInstance();
    auto& events = d->getEventDispatcher();
    const engine::Vec2 start = list->convertToWorldSpace({240.f, 20.f});
    float direction = -1.f;
    auto flick = [&] {
        list->stopMotion();
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, start);
        for (int i = 1; i <= 4; ++i) {
            d->step(1.f / 60.f);
            events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1,
                                              start + engine::Vec2{direction * 15.f * static_cast<float>(i), 0.f});
        }
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, start + engine::Vec2{direction * 60.f, 0.f});
        direction = -direction;
    };
    unsigned long long allocs = 0, glideFrames = 0;
    for (auto _ : state) {
        if (!list->isMoving()) {
            state.PauseTiming();
            flick();
            state.ResumeTiming();
        }
        const auto a0 = bench_alloc::count.load();
        d->step(1.f / 60.f);
        allocs += bench_alloc::count.load() - a0;
        ++glideFrames;
    }
    state.counters["allocs_per_glide_frame"] = static_cast<double>(allocs) / static_cast<double>(glideFrames);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_ListGlideFrame);

}  // namespace

BENCHMARK_MAIN();
