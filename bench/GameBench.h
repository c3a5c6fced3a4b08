#pragma once

// The real game for the benchmarks that measure what a player feels: the
// sample pack, the player's settings in SQLite in a fresh folder, the
// application delegate's launch, the menu and game scenes, driven on the
// engine clock in 1/60 s steps. Without a renderer the game runs headless
// (pictures and text are still decoded and measured); with one it draws
// into an offscreen window of the given size.

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "app/AppDelegate.h"
#include "services/ControllerApp.h"
#include "app/HelloWorld.h"
#include "app/MenuScene.h"
#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/GameAreaView.h"
#include "engine/ui/Widget.h"
#include "headless/HeadlessBackends.h"
#include "sdl/SdlHost.h"

namespace game_bench {

constexpr float kFrame = 1.f / 60.f;

inline double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Resident memory of this process now and at its peak, in bytes.
inline size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
inline size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return static_cast<size_t>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    return 0;
}
// Resets the peak to the current resident size (Linux 4.0 and later).
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A fresh folder for the player's settings, removed at the end.
class DataFolder {
public:
    DataFolder() {
        path_ = std::filesystem::temp_directory_path() / ("lumivale-bench-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// The platform a desktop run installs, minus the window: decoders, the pack,
// the language, the settings store and a silent audio engine. The plug-ins
// stay the null ones (no worker threads in the figures).
inline void installPlatform(const DataFolder& data) {
    // The allocator as the desktop host sets it (desktop/main.cpp): picture
    // buffers mapped and unmapped on their own, few arenas for the workers
    // that decode them.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    engine::Log::setMinLevel(engine::LogLevel::Warning);
    engine::headless::installBackends();
    engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    engine::Device::setLanguage("en");
    engine::Settings::install(std::make_shared<engine::SqliteSettingsStore>(data.file("settings.db")));
    engine::Audio::install(std::make_shared<engine::RecordingAudioEngine>());
    engine::Random::seed(7);
    registerScenes();
}

inline engine::Director* director() { return engine::Director::getInstance(); }

inline MenuScene* runningMenu() {
    auto* scene = director()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* m = dynamic_cast<MenuScene*>(child.get())) return m;
    return nullptr;
}
inline HelloWorld* runningGame() {
    auto* scene = director()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* g = dynamic_cast<HelloWorld*>(child.get())) return g;
    return nullptr;
}
inline bool menuBuilt() {
    auto* m = runningMenu();
    return m && m->isMenuShown();
}
inline bool gameBuilt() {
    auto* g = runningGame();
    return g && g->isContentShown();
}

// Steps fixed frames until `done` holds (at most `limit` frames); the
// frames it took, or -1.
template <typename Done>
int stepUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return i;
        director()->step(kFrame);
    }
    return done() ? limit : -1;
}

// Launches the game as the host does (the delegate's launch, then frames
// until the menu's content is built) and steps one frame more.
inline bool launchToMenu(AppDelegate& app) {
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "bench: launch failed: %s\n", app.getLaunchError().c_str());
        return false;
    }
    director()->step(0.f);
    // The loading delay passes in one step of the engine clock.
    director()->step(MenuScene::kContentDelay + kFrame);
    if (stepUntil(menuBuilt) < 0) return false;
    director()->step(kFrame);
    return true;
}

// The game scene for `location`, as a menu panel starts it.
inline void goGame(const std::string& location) {
    ControllerApp::getInstance()->goGame(location);
    ControllerApp::getInstance()->changeScene(HelloWorld::createScene());
}
inline void goMenu() { ControllerApp::getInstance()->changeScene(MenuScene::createScene()); }

// The location whose layout file is the largest (the most to build).
inline std::string largestLocation() {
    std::string best;
    uintmax_t bestSize = 0;
    for (const auto& loc : DataGame::Instance()->getLocations()) {
        const auto path = engine::FileUtils::getInstance().fullPathForFilename(loc->getPathCsb());
        if (!path) continue;
        std::error_code ec;
        const auto size = std::filesystem::file_size(*path, ec);
        if (!ec && size > bestSize) {
            bestSize = size;
            best = loc->getId();
        }
    }
    return best;
}

// An offscreen window with our GL ES 2 renderer (SDL_VIDEODRIVER=offscreen
// unless the environment names another driver).
class Window {
public:
    Window(int width, int height) {
        engine::sdl::SdlHost::Config c;
        c.width = width;
        c.height = height;
        c.headless = true;
        host_ = std::make_unique<engine::sdl::SdlHost>(c);
        std::string error;
        if (!host_->open(&error)) {
            std::fprintf(stderr, "bench: cannot open the offscreen window: %s\n", error.c_str());
            std::exit(1);
        }
    }
    ~Window() {
        host_->makeCurrent();
        engine::Director::destroyInstance();
    }
    engine::sdl::SdlHost& host() { return *host_; }
    // One frame as the host's loop makes it: step, draw, swap.
    void frame(float dt = kFrame) { host_->frame(dt, true); }

private:
    std::unique_ptr<engine::sdl::SdlHost> host_;
};

// Every touch-enabled widget shown in the running scene.
inline void touchableWidgets(engine::Node& n, std::vector<engine::ui::Widget*>& out) {
    if (!n.isVisible()) return;
    if (auto* w = dynamic_cast<engine::ui::Widget*>(&n); w && w->isTouchEnabled()) out.push_back(w);
    for (const auto& c : n.getChildren()) touchableWidgets(*c, out);
}

// A point of the location picture that no button takes (a pan or a miss).
inline engine::Vec2 emptyPointOfPicture() {
    std::vector<engine::ui::Widget*> widgets;
    touchableWidgets(*director()->getRunningScene(), widgets);
    for (float y = 420.f; y >= 120.f; y -= 23.f)
        for (float x = 700.f; x <= 1400.f; x += 37.f) {
            const engine::Vec2 p{x, y};
            bool taken = false;
            for (auto* w : widgets) taken = taken || w->hitTest(p);
            if (!taken) return p;
        }
    return {740.f, 300.f};
}

}  // namespace game_bench
