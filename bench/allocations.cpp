// Heap allocations of a running game on the sample pack, counted by the
// operator new below, in a 1480 x 768 offscreen window with our renderer:
// - allocs_per_touch_move: a finger panning the location picture;
// - allocs_per_idle_frame: a frame of a running game without input, where
//   the one-second update does not fall;
// - allocs_per_tick: a frame where it falls (the clock text changes, so its
//   label renders a new texture).
// Last lines are name=value pairs.

#include <atomic>
#include <cstdlib>
#include <new>

#include "GameBench.h"
#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "engine/input/EventDispatcher.h"
#include "game/GameController.h"

#include "CountingAllocator.h"

int main(int argc, char** argv) {
    const std::string location = argc > 1 ? argv[1] : "harbour";
    game_bench::DataFolder data;
    game_bench::installPlatform(data);
    {
        game_bench::Window window(1480, 768);
        AppDelegate app;
        if (!game_bench::launchToMenu(app)) return 1;
        game_bench::goGame(location);
        for (int i = 0; i < 400 && !game_bench::gameBuilt(); ++i) window.frame();
        if (!game_bench::gameBuilt()) {
            std::fprintf(stderr, "bench_allocations: the game scene never built\n");
            return 1;
        }
        for (int i = 0; i < 120; ++i) window.frame();  // the panel fills, caches warm

        auto* controller = game_bench::runningGame()->getView()->getController().get();
        auto* game = dynamic_cast<GameController*>(controller);

        // Idle frames and tick frames: two seconds of frames, told apart by
        // whether the time left changed in them.
        unsigned long long idleAllocs = 0, tickAllocs = 0;
        int idleFrames = 0, tickFrames = 0;
        for (int i = 0; i < 600; ++i) {
            const int before = game ? game->getTimeLeft() : 0;
            const auto a0 = bench_alloc::count.load();
            window.frame();
            const auto used = bench_alloc::count.load() - a0;
            const bool tick = game && game->getTimeLeft() != before;
            (tick ? tickAllocs : idleAllocs) += used;
            ++(tick ? tickFrames : idleFrames);
        }

        // A finger panning the picture back and forth, one unit a move.
        auto& events = game_bench::director()->getEventDispatcher();
        const engine::Vec2 start = game_bench::emptyPointOfPicture();
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, start);
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1, start + engine::Vec2{-40.f, 0.f});
        unsigned long long moveAllocs = 0;
        const int moves = 20000;
        float dx = 1.f;
        for (int i = 0; i < moves; ++i) {
            dx = -dx;
            const auto a0 = bench_alloc::count.load();
            events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1, start + engine::Vec2{-40.f + dx, 0.f});
            moveAllocs += bench_alloc::count.load() - a0;
        }
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, start);

        std::printf("location=%s\n", location.c_str());
        std::printf("idle_frames=%d\ntick_frames=%d\n", idleFrames, tickFrames);
        std::printf("allocs_per_touch_move=%.3f\n", static_cast<double>(moveAllocs) / moves);
        std::printf("allocs_per_idle_frame=%.3f\n", idleFrames ? static_cast<double>(idleAllocs) / idleFrames : 0.0);
        std::printf("allocs_per_tick=%.1f\n", tickFrames ? static_cast<double>(tickAllocs) / tickFrames : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
