// Building a scene's content after its loading delay, as a player meets it:
// the game scene on the largest location (its content after 1.9 s) and the
// menu (after 1.4 s, leaving the game by its exit), in a 1480 x 768 offscreen
// window with our GL renderer,
// every frame stepped by 1/60 s, drawn, swapped and read back (one pixel) so
// that its clock stops only when the driver has drawn it.
//
// Each build is measured cold (the scene's own pictures were dropped from
// the cache and from GL, as on the first visit) and warm (every picture the
// cold build used is held, so it is decoded and uploaded already). Figures:
// - main_thread_decodes: pictures decoded on the main thread during the
//   content step and the frame that first shows its content (the cold
//   builds of both scenes, summed over a round);
// - content_step_ratio: the cold content step / the warm one (the larger of
//   the two scenes), each the best of the rounds: a step of about a
//   millisecond is moved as much by the machine's other work as by its own,
//   and the two steps do the same work unless the cold one decodes;
// - longest_frame_ratio: the longest frame from the first loading-screen
//   frame to the first playable frame (the one after the frame whose step
//   built the content: it first shows it) / the median frame of the running scene (the largest of the
//   three scene changes), each frame at its best over the rounds (the
//   machine's other work moves single frames by several times; each
//   round's own ratio, their median, is printed as *_one_round).
// The third scene change is a won game: the frame of the last find, the
// fade into the result scene, its panels revealed one by one, the tap on
// its menu button once it shows, the menu's loading frames and its first
// playable frame, over the running menu's median frame. The result and
// the menu start cold (their pictures were dropped during the game).
// Otherwise medians over the rounds; the first trip to each scene is a warm-up of
// everything but the pictures (layout files, fonts, shaders).
//
// Usage: bench_scene_build [rounds [upload-ahead MiB a frame]] (0 MiB leaves
// every upload to the picture's first draw). Last lines: name=value. With
// BENCH_FRAMES set, every frame of each cold build is listed (step + draw in
// ms / uploads), to find which frame is the long one.

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

#include "GameBench.h"
#include "core/LayoutContract.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "game/GameController.h"
#include "engine/ui/Button.h"
#include "game/SpriteView.h"
#include "game/WonScene.h"

namespace {

constexpr int kW = 1480, kH = 768;
constexpr int kRunningFrames = 120;

// The installed decoder, noting every picture it decodes and on which
// thread.
class WatchingDecoder : public engine::IImageDecoder {
public:
    explicit WatchingDecoder(std::shared_ptr<engine::IImageDecoder> inner)
        : inner_(std::move(inner)), main_(std::this_thread::get_id()) {}
    bool decode(const std::string& bytes, const std::string& name, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error) override {
        const bool ok = inner_->decode(bytes, name, width, height, rgba, error);
        std::lock_guard lock(mutex_);
        all_.push_back(name);
        if (std::this_thread::get_id() == main_) onMain_.push_back(name);
        return ok;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        all_.clear();
        onMain_.clear();
    }
    std::vector<std::string> all() {
        std::lock_guard lock(mutex_);
        return all_;
    }
    std::vector<std::string> onMain() {
        std::lock_guard lock(mutex_);
        return onMain_;
    }

private:
    std::shared_ptr<engine::IImageDecoder> inner_;
    std::thread::id main_;
    std::mutex mutex_;
    std::vector<std::string> all_, onMain_;
};

struct FrameTime {
    double step = 0, draw = 0;
    uint32_t uploads = 0;
    double total() const { return step + draw; }
};

FrameTime frame(game_bench::Window& w) {
    FrameTime f;
    const double t0 = game_bench::nowSeconds();
    game_bench::director()->step(game_bench::kFrame);
    const double t1 = game_bench::nowSeconds();
    w.host().renderFrame();
    SDL_GL_SwapWindow(w.host().window());
    (void)w.host().renderer().readPixel(0, 0);
    f.step = t1 - t0;
    f.draw = game_bench::nowSeconds() - t1;
    f.uploads = w.host().renderer().lastFrameStats().textureUploads;
    return f;
}

struct Build {
    bool ok = false;
    FrameTime content;        // the frame whose step built the content
    FrameTime shown;          // the next one, the first that shows it
    double longest = 0;       // longest frame up to and including it
    int longestAt = 0;        // frames before the content frame (0: itself)
    uint32_t longestUploads = 0;
    uint32_t aheadUploads = 0;  // uploads in the loading frames
    int loadingFrames = 0;    // frames shown before the content frame
    double medianRunning = 0;
    std::vector<double> running;  // the running scene's frames
    uint64_t mainDecodes = 0;  // in the content step's frame and the one that shows it
    uint64_t mainDecodesLoading = 0;  // during the loading frames before them
    std::vector<std::string> decoded, decodedOnMain;
    std::vector<FrameTime> frames;  // every frame up to the content frame
};

// What a finished build's frames say: its longest loading frame, what went
// up ahead of it, and the running frames after it.
void summarise(Build& b, std::vector<FrameTime> frames, game_bench::Window& w, WatchingDecoder& decoder) {
    b.decodedOnMain = decoder.onMain();
    b.loadingFrames = static_cast<int>(frames.size()) - 1;
    const auto it = std::max_element(frames.begin(), frames.end(),
                                     [](const FrameTime& a, const FrameTime& c) { return a.total() < c.total(); });
    b.longest = it->total();
    b.longestUploads = it->uploads;
    for (size_t i = 0; i + 1 < frames.size(); ++i) b.aheadUploads += frames[i].uploads;
    b.longestAt = static_cast<int>(frames.end() - 1 - it);
    std::vector<double> running;
    for (int i = 0; i < kRunningFrames; ++i) running.push_back(frame(w).total());
    b.medianRunning = game_bench::median(running);
    b.running = running;
    b.decoded = decoder.all();
    b.frames = std::move(frames);
}

// Follows a build frame by frame: the frame whose step builds the content
// and the next, the first to show it (the content waits one frame behind
// its loading screen), with the main-thread decodes of both and of the
// loading frames before them. `built` says the content step ran, `shown`
// that the content shows.
template <typename Built, typename Shown>
class ContentFrames {
public:
    ContentFrames(Built built, Shown shown) : built_(built), shown_(shown), start_(decodes()) {}
    // Steps one frame of `w` into `frames`; true once the content shows.
    bool step(game_bench::Window& w, Build& b, std::vector<FrameTime>& frames) {
        const uint64_t d0 = decodes();
        const bool wasBuilt = built_(), wasShown = shown_();
        const FrameTime f = frame(w);
        frames.push_back(f);
        if (!wasBuilt && built_()) {
            b.content = f;
            fromBuild_ = d0;
            b.mainDecodesLoading = d0 - start_;
        }
        if (!wasShown && shown_()) {
            b.ok = true;
            b.shown = f;
            b.mainDecodes = decodes() - fromBuild_;
        }
        return b.ok;
    }

private:
    static uint64_t decodes() { return engine::TextureCache::getInstance().getStats().mainThreadDecodes; }
    Built built_;
    Shown shown_;
    uint64_t start_ = 0, fromBuild_ = 0;
};

template <typename Go, typename Built, typename Shown>
Build build(game_bench::Window& w, WatchingDecoder& decoder, Go go, Built built, Shown shown) {
    Build b;
    go();
    decoder.clear();  // the loading screen is made by go(), before any frame
    ContentFrames watch(built, shown);
    std::vector<FrameTime> loading;
    for (int i = 0; i < 600 && !watch.step(w, b, loading); ++i) {
    }
    if (!b.ok) return b;
    summarise(b, std::move(loading), w, decoder);
    return b;
}

bool gameContentBuilt() {
    auto* g = game_bench::runningGame();
    return g && g->getView();
}
bool menuContentBuilt() {
    auto* m = game_bench::runningMenu();
    return m && m->getMenuLayout();
}

engine::Node* findNamed(engine::Node& root, const std::string& name) {
    if (root.getName() == name) return &root;
    for (const auto& child : root.getChildren())
        if (auto* found = findNamed(*child, name)) return found;
    return nullptr;
}

bool resultShown() {
    auto* scene = game_bench::director()->getRunningScene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<WonScene*>(child.get())) return true;
    return false;
}

// Finds every object of the running game but the last (a frame between
// finds, untimed); true when one is left to find.
bool findAllButOne(game_bench::Window& w) {
    auto* game = game_bench::runningGame();
    auto* c = game && game->getView() ? dynamic_cast<GameController*>(game->getView()->getController().get()) : nullptr;
    if (!c) return false;
    for (int guard = 0; guard < 400 && c->getCountFound() + 1 < c->getCountToFind(); ++guard) {
        for (const auto& v : game->getView()->getObjectViews()) {
            auto* s = dynamic_cast<SpriteView*>(v.get());
            if (s && s->isObjectToFind() && s->isActive() && s->getButton()->isVisible()) {
                c->onClick(v);
                break;
            }
        }
        w.frame();
    }
    return c->getCountFound() + 1 == c->getCountToFind();
}

// The last find, as the object's button reports a release on it.
bool findTheLast() {
    auto* game = game_bench::runningGame();
    auto* c = game && game->getView() ? dynamic_cast<GameController*>(game->getView()->getController().get()) : nullptr;
    if (!c) return false;
    for (const auto& v : game->getView()->getObjectViews()) {
        auto* s = dynamic_cast<SpriteView*>(v.get());
        if (s && s->isObjectToFind() && s->isActive() && s->getButton()->isVisible()) {
            c->onClick(v);
            return c->getCountFound() == c->getCountToFind();
        }
    }
    return false;
}

// From the last find of a running game to the menu's first playable frame,
// through the result scene; its button is tapped once every panel shows.
Build buildWon(game_bench::Window& w, WatchingDecoder& decoder) {
    Build b;
    if (!findAllButOne(w)) return b;
    decoder.clear();
    std::vector<FrameTime> frames;
    bool won = false;
    int shownAt = -1, tapAt = -1;
    engine::Vec2 button;
    // The menu the result's button leads to.
    ContentFrames watch([&] { return tapAt >= 0 && menuContentBuilt(); },
                        [&] { return tapAt >= 0 && game_bench::menuBuilt(); });
    for (int i = 0; i < 900 && !b.ok; ++i) {
        if (i == 0) won = findTheLast();
        if (!won) return b;
        if (shownAt < 0 && resultShown()) shownAt = i;
        // The panels are revealed over 2.5 s; the player taps a little after.
        if (shownAt >= 0 && tapAt < 0 && i >= shownAt + 170) {
            auto* node = findNamed(*game_bench::director()->getRunningScene(), contract::won::kGoMenu);
            if (!node) return b;
            button = node->convertToWorldSpaceAR(engine::Vec2::ZERO);
            game_bench::director()->getEventDispatcher().dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1,
                                                                                     button);
            tapAt = i;
        } else if (tapAt >= 0 && i == tapAt + 6) {
            game_bench::director()->getEventDispatcher().dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1,
                                                                                     button);
        }
        watch.step(w, b, frames);
    }
    if (!b.ok) return b;
    summarise(b, std::move(frames), w, decoder);
    return b;
}

// The pictures a build decoded, held so that they stay cached and uploaded.
std::vector<std::shared_ptr<engine::Texture2D>> hold(const Build& b) {
    std::vector<std::shared_ptr<engine::Texture2D>> held;
    for (const auto& name : b.decoded)
        if (auto t = engine::TextureCache::getInstance().getTextureForKey(name)) held.push_back(std::move(t));
    return held;
}

struct Series {
    std::vector<Build> cold, warm;
    static double bestStep(const std::vector<Build>& builds) {
        double best = 1e9;
        for (const auto& b : builds) best = std::min(best, b.content.step);
        return best;
    }
    double coldStep() const { return bestStep(cold); }
    double warmStep() const { return bestStep(warm); }
    // Each round's own ratio, the median of the rounds.
    double longestRatioOneRound() const {
        std::vector<double> v;
        for (const auto& b : cold) v.push_back(b.longest / b.medianRunning);
        return game_bench::median(v);
    }
    // Each frame of the scene change at its best over the rounds, and each
    // frame of the running scene: a round does the same work frame by frame
    // (the loading delays and the uploads follow the engine clock), while
    // another process taking a core hits one round's frame, seldom the same
    // frame of every round. Rounds of another length (none so far) count
    // on their own.
    double longestRatio() const {
        std::vector<double> change, running;
        for (const auto& b : cold) {
            if (b.frames.size() != cold.front().frames.size() || b.running.size() != cold.front().running.size())
                return longestRatioOneRound();
        }
        for (size_t k = 0; k < cold.front().frames.size(); ++k) {
            double best = 1e9;
            for (const auto& b : cold) best = std::min(best, b.frames[k].total());
            change.push_back(best);
        }
        for (size_t k = 0; k < cold.front().running.size(); ++k) {
            double best = 1e9;
            for (const auto& b : cold) best = std::min(best, b.running[k]);
            running.push_back(best);
        }
        const auto it = std::max_element(change.begin(), change.end());
        bestLongest = *it;
        bestLongestBefore = static_cast<int>(change.end() - 1 - it);
        bestRunning = game_bench::median(running);
        return *it / bestRunning;
    }
    mutable double bestLongest = 0, bestRunning = 0;
    mutable int bestLongestBefore = 0;
    uint64_t mainDecodes() const {
        uint64_t m = 0;
        for (const auto& b : cold) m = std::max(m, b.mainDecodes);
        return m;
    }
};

void report(const char* name, const Series& s) {
    const Build& first = s.cold.front();
    const double ratio = s.longestRatio();
    std::printf("%s, each frame at its best over the rounds: longest %.2f ms (%d frames before the content frame), "
                "running median %.2f ms, ratio %.2f\n",
                name, s.bestLongest * 1e3, s.bestLongestBefore, s.bestRunning * 1e3, ratio);
    std::printf("%s: %d loading frames; content step (best) %.2f ms cold, %.2f ms warm (ratio %.2f); its frame drew in "
                "%.1f ms cold with %u uploads (%u uploaded ahead while loading)\n",
                name, first.loadingFrames, s.coldStep() * 1e3, s.warmStep() * 1e3, s.coldStep() / s.warmStep(),
                first.shown.draw * 1e3, first.shown.uploads, first.aheadUploads);
    for (size_t i = 0; i < s.cold.size(); ++i) {
        const Build& b = s.cold[i];
        std::printf("  round %zu: content step %.2f ms cold, %.2f ms warm; longest frame %.1f ms (%d frames before the "
                    "content frame, %u uploads), running median %.2f ms, main-thread decodes %llu in the step, %llu "
                    "while loading\n",
                    i, b.content.step * 1e3, s.warm[i].content.step * 1e3, b.longest * 1e3, b.longestAt,
                    b.longestUploads, b.medianRunning * 1e3,
                    static_cast<unsigned long long>(b.mainDecodes),
                    static_cast<unsigned long long>(b.mainDecodesLoading));
    }
    if (std::getenv("BENCH_FRAMES")) {
        for (const auto& b : s.cold) {
            std::printf("  frames (step+draw ms, uploads):");
            for (const auto& f : b.frames) std::printf(" %.1f+%.1f/%u", f.step * 1e3, f.draw * 1e3, f.uploads);
            std::printf("; running:");
            for (size_t k = 0; k < 8 && k < b.running.size(); ++k) std::printf(" %.1f", b.running[k] * 1e3);
            std::printf("\n");
        }
    }
    if (!first.decodedOnMain.empty()) {
        std::printf("  decoded on the main thread:");
        for (const auto& n : std::set<std::string>(first.decodedOnMain.begin(), first.decodedOnMain.end()))
            std::printf(" %s", n.c_str());
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Nine rounds: the content steps are about a millisecond now, and a
    // median of five still moved by a tenth from run to run.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const long aheadMiB = argc > 2 ? std::atol(argv[2]) : -1;
    game_bench::DataFolder data;
    game_bench::installPlatform(data);
    auto& cache = engine::TextureCache::getInstance();
    auto decoder = std::make_shared<WatchingDecoder>(std::make_shared<engine::headless::SdlImageDecoder>());
    Series game, menu, result;
    std::string location;
    {
        game_bench::Window window(kW, kH);
        if (aheadMiB >= 0) window.host().renderer().setUploadAheadBytes(static_cast<size_t>(aheadMiB) << 20);
        AppDelegate app;
        if (!game_bench::launchToMenu(app)) return 1;
        location = game_bench::largestLocation();
        cache.setDecoder(decoder);
        auto goGame = [&] { game_bench::goGame(location); };
        auto& w = window;

        // Warm-up of everything but the pictures.
        if (!build(w, *decoder, goGame, gameContentBuilt, game_bench::gameBuilt).ok ||
            !build(w, *decoder, game_bench::goMenu, menuContentBuilt, game_bench::menuBuilt).ok) {
            std::fprintf(stderr, "bench_scene_build: a scene never built\n");
            return 1;
        }
        for (int r = 0; r < rounds; ++r) {
            cache.removeUnusedTextures();  // the game's own pictures go
            game.cold.push_back(build(w, *decoder, goGame, gameContentBuilt, game_bench::gameBuilt));
            auto heldGame = hold(game.cold.back());
            cache.removeUnusedTextures();  // the menu's own pictures go
            menu.cold.push_back(build(w, *decoder, game_bench::goMenu, menuContentBuilt, game_bench::menuBuilt));
            auto heldMenu = hold(menu.cold.back());
            game.warm.push_back(build(w, *decoder, goGame, gameContentBuilt, game_bench::gameBuilt));
            menu.warm.push_back(build(w, *decoder, game_bench::goMenu, menuContentBuilt, game_bench::menuBuilt));
            for (const auto* s : {&game, &menu})
                if (!s->cold.back().ok || !s->warm.back().ok) {
                    std::fprintf(stderr, "bench_scene_build: a scene never built\n");
                    return 1;
                }
            // A game played to its end: the menu's pictures go while it runs.
            if (!build(w, *decoder, goGame, gameContentBuilt, game_bench::gameBuilt).ok) return 1;
            heldMenu.clear();
            cache.removeUnusedTextures();
            for (int i = 0; i < 60; ++i) frame(w);
            result.cold.push_back(buildWon(w, *decoder));
            // Only cold: the warm figures are the menu's own.
            result.warm.push_back(result.cold.back());
            if (!result.cold.back().ok) {
                std::fprintf(stderr, "bench_scene_build: the won game never reached the menu\n");
                return 1;
            }
        }
    }
    std::printf("location %s, %dx%d window, %ld cores\n", location.c_str(), kW, kH, sysconf(_SC_NPROCESSORS_ONLN));
    report("game", game);
    report("menu", menu);
    report("result", result);

    const double gameStep = game.coldStep() / game.warmStep(), menuStep = menu.coldStep() / menu.warmStep();
    std::printf("cores=%ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("game_main_thread_decodes=%llu\nmenu_main_thread_decodes=%llu\n",
                static_cast<unsigned long long>(game.mainDecodes()),
                static_cast<unsigned long long>(menu.mainDecodes()));
    std::printf("game_content_step_ms=%.2f\nmenu_content_step_ms=%.2f\n", game.coldStep() * 1e3,
                menu.coldStep() * 1e3);
    std::printf("game_content_step_ratio=%.3f\nmenu_content_step_ratio=%.3f\n", gameStep, menuStep);
    std::printf("game_longest_frame_ratio=%.3f\nmenu_longest_frame_ratio=%.3f\nresult_longest_frame_ratio=%.3f\n",
                game.longestRatio(), menu.longestRatio(), result.longestRatio());
    std::printf("result_main_thread_decodes=%llu\n", static_cast<unsigned long long>(result.mainDecodes()));
    std::printf("main_thread_decodes=%llu\n",
                static_cast<unsigned long long>(game.mainDecodes() + menu.mainDecodes() + result.mainDecodes()));
    std::printf("content_step_ratio=%.3f\n", std::max(gameStep, menuStep));
    std::printf("game_longest_frame_ratio_one_round=%.3f\nmenu_longest_frame_ratio_one_round=%.3f\n"
                "result_longest_frame_ratio_one_round=%.3f\n",
                game.longestRatioOneRound(), menu.longestRatioOneRound(), result.longestRatioOneRound());
    std::printf("longest_frame_ratio=%.3f\n",
                std::max({game.longestRatio(), menu.longestRatio(), result.longestRatio()}));
    return 0;
}
