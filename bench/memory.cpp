// Memory of the game on the sample pack in a 1480 x 768 offscreen window
// with our renderer: the peak resident size in the menu and in a game
// against what it must hold (the decoded pictures alive plus the resident
// size of an empty engine scene in the same window), and the resident size
// after a hundred menu <-> game round trips against after the first (both
// once the allocator has returned its free memory).
// llvmpipe keeps GL textures in process memory, so they count here too.
//
// Last lines: rss_empty_mib, peak_menu_mib, peak_game_mib, textures_menu_mib,
// textures_game_mib, memory_ratio (the larger of menu and game),
// rss_after_1_mib, rss_after_100_mib, memory_growth_after_100_round_trips
// (percent).

#include "GameBench.h"
#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "engine/render/Texture2D.h"
#include <malloc.h>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Resident size once the allocator has handed back what is free: what the
// process holds, not what malloc happens to keep cached at that instant
// (which swings by a dozen megabytes from one trip to the next).
size_t settledResident() {
    malloc_trim(0);
    return game_bench::residentBytes();
}

void frames(game_bench::Window& w, int n) {
    for (int i = 0; i < n; ++i) w.frame();
}

// Into the game at `location` and back to the menu, each built and drawn.
bool roundTrip(game_bench::Window& w, const std::string& location) {
    game_bench::goGame(location);
    w.frame();
    w.frame(2.f);  // past the loading delay in one step
    for (int i = 0; i < 60 && !game_bench::gameBuilt(); ++i) w.frame();
    if (!game_bench::gameBuilt()) return false;
    frames(w, 10);
    game_bench::goMenu();
    w.frame();
    w.frame(1.5f);
    for (int i = 0; i < 60 && !game_bench::menuBuilt(); ++i) w.frame();
    if (!game_bench::menuBuilt()) return false;
    frames(w, 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int trips = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;
    game_bench::DataFolder data;
    game_bench::installPlatform(data);
    game_bench::Window window(1480, 768);
    auto& cache = engine::TextureCache::getInstance();

    // An empty engine scene, drawn.
    game_bench::director()->runWithScene(engine::Scene::create());
    frames(window, 30);
    const size_t empty = game_bench::residentBytes();

    AppDelegate app;
    game_bench::resetPeakResident();
    if (!game_bench::launchToMenu(app)) return 1;
    frames(window, 60);
    const size_t peakMenu = game_bench::peakResidentBytes();
    const size_t texMenu = cache.liveBytes();

    const std::string location = DataGame::Instance()->getLocations().front()->getId();
    game_bench::resetPeakResident();
    game_bench::goGame(location);
    for (int i = 0; i < 400 && !game_bench::gameBuilt(); ++i) window.frame();
    if (std::getenv("BENCH_VERBOSE"))
        std::printf("game built: peak so far %.1f MiB, now %.1f MiB\n", game_bench::peakResidentBytes() / kMiB,
                    game_bench::residentBytes() / kMiB);
    frames(window, 120);
    const size_t peakGame = game_bench::peakResidentBytes();
    if (std::getenv("BENCH_VERBOSE"))
        std::printf("in the game now: rss %.1f MiB heap %.1f MiB\n", game_bench::residentBytes() / kMiB,
                    mallinfo2().uordblks / kMiB);
    const size_t texGame = cache.liveBytes();
    game_bench::goMenu();
    for (int i = 0; i < 400 && !game_bench::menuBuilt(); ++i) window.frame();
    frames(window, 10);

    size_t after1 = 0;
    for (int i = 0; i < trips; ++i) {
        if (!roundTrip(window, location)) {
            std::fprintf(stderr, "bench_memory: round trip %d did not build its scenes\n", i);
            return 1;
        }
        if (i == 0) after1 = settledResident();
        if (std::getenv("BENCH_VERBOSE") && i % 10 == 0) std::printf("trip %d heap %.1f MiB rss %.1f MiB, textures %zu (%.1f MiB)\n", i, mallinfo2().uordblks / kMiB, game_bench::residentBytes() / kMiB, cache.size(), cache.liveBytes() / kMiB);
    }
    const size_t afterAll = settledResident();

    const double ratioMenu = static_cast<double>(peakMenu) / static_cast<double>(texMenu + empty);
    const double ratioGame = static_cast<double>(peakGame) / static_cast<double>(texGame + empty);
    std::printf("cores=%ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("rss_empty_mib=%.1f\n", empty / kMiB);
    std::printf("peak_menu_mib=%.1f\npeak_game_mib=%.1f\n", peakMenu / kMiB, peakGame / kMiB);
    std::printf("textures_menu_mib=%.1f\ntextures_game_mib=%.1f\n", texMenu / kMiB, texGame / kMiB);
    std::printf("memory_ratio_menu=%.3f\nmemory_ratio_game=%.3f\n", ratioMenu, ratioGame);
    std::printf("memory_ratio=%.3f\n", std::max(ratioMenu, ratioGame));
    std::printf("rss_after_1_mib=%.1f\nrss_after_%d_mib=%.1f\n", after1 / kMiB, trips, afterAll / kMiB);
    std::printf("memory_growth_after_%d_round_trips=%.2f\n", trips,
                100.0 * (static_cast<double>(afterAll) - static_cast<double>(after1)) / static_cast<double>(after1));
    std::fflush(stdout);
    return 0;
}
