// How evenly a game runs while it is played: the largest location of the
// sample pack in a 1480 x 768 offscreen window with our GL renderer, fed
// ten seconds of scripted touches through the engine's dispatch, frame by
// frame in 1/60 s steps. Each second holds a one-finger drag (back and
// forth, so the picture never rests against its bounds), a two-finger
// pinch (out, then in again), a miss (a tap on an empty point of the
// picture) and a find (a tap on an object the panel lists). A frame is
// timed from its touches to the driver having drawn it (step, draw, swap,
// finish), as a player waits for it.
//
// The figure is the 99th-percentile frame over the median frame of the same
// ten seconds: a frame that builds, rasterises or uploads something a find
// or a miss shows stands out against the frames that only move the picture.
// The machine's other work moves single frames too, so the script runs
// five times (each in a game of its own) and each frame counts at its best
// over the rounds; one round's own ratio is printed beside it.
//
// Usage: bench_smoothness [rounds]. Last lines: name=value (frame_p50_ms,
// frame_p99_ms, frame_max_ms, finds, misses, frame_p99_ratio_one_round,
// frame_p99_ratio). With
// BENCH_FRAMES set, the slowest frames of each round are listed with what
// the script did in them.

#include <algorithm>
#include <cmath>

#include "GameBench.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "game/PanZoomLayer.h"
#include "game/SpriteView.h"

namespace {

constexpr int kW = 1480, kH = 768;
constexpr int kSeconds = 10;
constexpr int kFramesPerSecond = 60;

using engine::TouchPhase;
using engine::Vec2;

void touch(TouchPhase phase, int id, const Vec2& at) {
    game_bench::director()->getEventDispatcher().dispatchTouchAtDesignPoint(phase, id, at);
}
void tap(const Vec2& at) {
    touch(TouchPhase::Began, 1, at);
    touch(TouchPhase::Ended, 1, at);
}

GameController* controller() {
    auto* g = game_bench::runningGame();
    return g && g->getView() ? dynamic_cast<GameController*>(g->getView()->getController().get()) : nullptr;
}

// The frame's area on the screen, where taps reach the picture.
engine::Rect pictureArea() {
    auto* layer = game_bench::runningGame()->getPanZoomLayer();
    engine::Node* frame = layer->getParent();
    return frame->getWorldBoundingBox();
}

// The object button a tap at `at` reaches first (the one drawn on top).
engine::ui::Button* topButtonAt(const Vec2& at) {
    const auto& children = game_bench::runningGame()->getLocation()->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* b = dynamic_cast<engine::ui::Button*>(it->get()); b && b->isVisible() && b->hitTest(at)) return b;
    return nullptr;
}

// A listed object whose button shows inside the frame and is not covered
// there: where a find taps. False when the picture shows none just now.
bool findPoint(Vec2& out) {
    const engine::Rect area = pictureArea();
    for (const auto& v : game_bench::runningGame()->getView()->getObjectViews()) {
        auto* s = dynamic_cast<SpriteView*>(v.get());
        if (!s || !s->isObjectToFind() || !s->isActive() || !s->getButton()->isVisible()) continue;
        const Vec2 at = s->getButton()->convertToWorldSpaceAR(Vec2::ZERO);
        if (area.containsPoint(at) && topButtonAt(at) == s->getButton()) {
            out = at;
            return true;
        }
    }
    return false;
}

struct Round {
    bool ok = false;
    std::vector<double> frames;   // seconds, in order
    std::vector<const char*> did;  // what the script did in each frame
    int finds = 0, misses = 0;
    // How far the script moved the picture: its scale and x position.
    float scaleLo = 1e9f, scaleHi = 0.f, xLo = 1e9f, xHi = -1e9f;
    double p50 = 0, p99 = 0, max = 0;
};

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1);
    return v[i];
}

Round play(game_bench::Window& w, const std::string& location) {
    Round r;
    game_bench::goGame(location);
    for (int i = 0; i < 400 && !game_bench::gameBuilt(); ++i) w.frame();
    if (!game_bench::gameBuilt()) return r;
    for (int i = 0; i < 120; ++i) w.frame();  // the panel fills, every picture uploaded
    PanZoomLayer& layer = *game_bench::runningGame()->getPanZoomLayer();
    // Halfway into the zoom range, so that both a drag and a pinch move it.
    layer.setScale(0.5f * (1.f + layer.GetMaxScale()), 0.f);
    w.frame();

    Vec2 dragAt, pinchMid;
    for (int f = 0; f < kSeconds * kFramesPerSecond; ++f) {
        const int k = f % kFramesPerSecond;
        const char* did = "";
        // 0..29: a drag of 28 frames, 12 units a frame, left then right.
        if (k == 0) {
            dragAt = game_bench::emptyPointOfPicture();
            touch(TouchPhase::Began, 1, dragAt);
            did = "drag starts";
        } else if (k < 29) {
            dragAt += Vec2{k <= 14 ? -12.f : 12.f, k <= 14 ? 3.f : -3.f};
            touch(TouchPhase::Moved, 1, dragAt);
            did = "drag";
        } else if (k == 29) {
            touch(TouchPhase::Ended, 1, dragAt);
            did = "drag ends";
        // 30..53: a pinch, the fingers spreading by 8 units a frame, then closing.
        } else if (k == 30) {
            pinchMid = game_bench::emptyPointOfPicture();
            touch(TouchPhase::Began, 1, pinchMid - Vec2{60.f, 0.f});
            touch(TouchPhase::Began, 2, pinchMid + Vec2{60.f, 0.f});
            did = "pinch starts";
        } else if (k < 53) {
            const float spread = 60.f + 8.f * static_cast<float>(k <= 41 ? k - 30 : 52 - k);
            touch(TouchPhase::Moved, 1, pinchMid - Vec2{spread, 0.f});
            touch(TouchPhase::Moved, 2, pinchMid + Vec2{spread, 0.f});
            did = "pinch";
        } else if (k == 53) {
            touch(TouchPhase::Ended, 1, pinchMid - Vec2{60.f, 0.f});
            touch(TouchPhase::Ended, 2, pinchMid + Vec2{60.f, 0.f});
            did = "pinch ends";
        } else if (k == 55) {
            tap(game_bench::emptyPointOfPicture());
            ++r.misses;
            did = "miss";
        } else if (k == 58) {
            // Never the last one: a won game leaves for its result.
            Vec2 at;
            GameController* c = controller();
            if (c && c->getCountFound() + 1 < c->getCountToFind() && findPoint(at)) {
                const int before = c->getCountFound();
                tap(at);
                if (c->getCountFound() > before) {
                    ++r.finds;
                    did = "find";
                } else {
                    did = "find missed";
                }
            } else {
                did = "no find in view";
            }
        }
        const double t0 = game_bench::nowSeconds();
        w.frame();
        r.frames.push_back(game_bench::nowSeconds() - t0);
        r.did.push_back(did);
        r.scaleLo = std::min(r.scaleLo, layer.getScale());
        r.scaleHi = std::max(r.scaleHi, layer.getScale());
        r.xLo = std::min(r.xLo, layer.getPositionX());
        r.xHi = std::max(r.xHi, layer.getPositionX());
        r.scaleLo = std::min(r.scaleLo, layer.getScale());
        r.scaleHi = std::max(r.scaleHi, layer.getScale());
        r.xLo = std::min(r.xLo, layer.getPositionX());
        r.xHi = std::max(r.xHi, layer.getPositionX());
    }
    r.p50 = game_bench::median(r.frames);
    r.p99 = percentile(r.frames, 0.99);
    r.max = *std::max_element(r.frames.begin(), r.frames.end());
    r.ok = true;
    game_bench::goMenu();
    for (int i = 0; i < 400 && !game_bench::menuBuilt(); ++i) w.frame();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    game_bench::DataFolder data;
    game_bench::installPlatform(data);
    std::vector<Round> done;
    std::string location;
    {
        game_bench::Window window(kW, kH);
        AppDelegate app;
        if (!game_bench::launchToMenu(app)) return 1;
        location = game_bench::largestLocation();
        for (int i = 0; i < rounds; ++i) {
            done.push_back(play(window, location));
            if (!done.back().ok) {
                std::fprintf(stderr, "bench_smoothness: the game scene never built\n");
                return 1;
            }
        }
    }
    std::printf("location %s, %dx%d window, %d s a round, %ld cores\n", location.c_str(), kW, kH, kSeconds,
                sysconf(_SC_NPROCESSORS_ONLN));
    for (size_t i = 0; i < done.size(); ++i) {
        const Round& r = done[i];
        std::printf("  round %zu: median %.2f ms, p99 %.2f ms (ratio %.2f), longest %.2f ms; %d finds, %d misses; scale %.2f-%.2f, "
                    "x %.0f-%.0f\n",
                    i, r.p50 * 1e3, r.p99 * 1e3, r.p99 / r.p50, r.max * 1e3, r.finds, r.misses, r.scaleLo, r.scaleHi,
                    r.xLo, r.xHi);
        if (std::getenv("BENCH_FRAMES")) {
            std::vector<size_t> order(r.frames.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return r.frames[a] > r.frames[b]; });
            std::printf("    slowest:");
            for (size_t k = 0; k < 12 && k < order.size(); ++k)
                std::printf(" #%zu %.2f ms (%s)", order[k], r.frames[order[k]] * 1e3, r.did[order[k]]);
            std::printf("\n");
        }
    }
    // Each frame of the script at its best over the rounds: the same frame
    // does the same work in every round (a find always falls on the same
    // frame), while another process taking a core away hits one round's
    // frame, seldom the same frame of every round.
    std::vector<double> best(done.front().frames);
    for (const Round& r : done)
        for (size_t k = 0; k < best.size() && k < r.frames.size(); ++k) best[k] = std::min(best[k], r.frames[k]);
    const double p50 = game_bench::median(best), p99 = percentile(best, 0.99);
    std::vector<double> single;
    for (const Round& r : done) single.push_back(r.p99 / r.p50);
    std::printf("cores=%ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("frame_p50_ms=%.3f\nframe_p99_ms=%.3f\nframe_max_ms=%.3f\n", p50 * 1e3, p99 * 1e3,
                *std::max_element(best.begin(), best.end()) * 1e3);
    std::printf("finds=%d\nmisses=%d\n", done.front().finds, done.front().misses);
    // One round's own ratio (the median of the rounds), machine load and all.
    std::printf("frame_p99_ratio_one_round=%.3f\n", game_bench::median(single));
    std::printf("frame_p99_ratio=%.3f\n", p99 / p50);
    return 0;
}
