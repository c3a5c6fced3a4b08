#include "ScriptedSession.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "DesktopPlatform.h"
#include "HostNotice.h"
#include "HostOptions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/ApplicationDelegate.h"
#include "engine/director/Director.h"
#include "engine/platform/HostWindow.h"
#include "engine/files/FileUtils.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "sdl/SdlHost.h"
#include "game/FirstGameGuide.h"
#include "tools/ScriptClock.h"
#include "tools/SessionRecorder.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.f / ScriptClock::kFramesPerSecond;
// How long the sandbox video plays when a person watches it in a recorded
// window session: the host ends it, and notes the end, after this many frames.
constexpr int kWindowVideoFrames = 3 * ScriptClock::kFramesPerSecond;
constexpr uint64_t kFramesBetweenQuitChecks = 30;

// Life-cycle calls reach the game through this, so that a recording notes
// them whether the window or the script caused them.
class RecordingDelegate final : public engine::ApplicationDelegate {
public:
    // Both references must outlive this object. The recorder is a member of State declared before
    // the delegate, so it is destroyed after it.
    RecordingDelegate(engine::ApplicationDelegate& app, SessionRecorder& recorder) : app_(app), recorder_(recorder) {}
    bool applicationDidFinishLaunching() override { return app_.applicationDidFinishLaunching(); }
    void applicationDidEnterBackground() override {
        // Noted before the call is passed on, so that the line precedes whatever the game does in
        // response.
        recorder_.note("background");
        app_.applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        recorder_.note("foreground");
        app_.applicationWillEnterForeground();
    }

private:
    engine::ApplicationDelegate& app_;
    SessionRecorder& recorder_;
};

// A person's window session: the window's focus changes pause the game, so
// a recording notes them to replay them.
class FocusNotes final : public engine::IHostWindowListener {
public:
    explicit FocusNotes(SessionRecorder& recorder) : recorder_(recorder) {}
    void onFocusChanged(bool focused) override { recorder_.note(focused ? "focus gained" : "focus lost"); }
    void onFullscreenChanged(bool) override {}

private:
    SessionRecorder& recorder_;
};

std::string freshFolder(const char* prefix) {
    // mkdtemp replaces the six X in place with a unique suffix and creates the folder, so the
    // string must be writable and must end in them. An empty result means failure.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

struct ScriptedSession::State {
    Script script;
    bool haveScript = false;
    std::string screenshotDir;
    uint32_t seed = 1;
    std::shared_ptr<ScriptClock> clock;
    SessionRecorder recorder;
    std::unique_ptr<RecordingDelegate> delegate;
    std::shared_ptr<FocusNotes> focusNotes;
    int videoFrames = 0;
    // Time in seconds at which the next window frame is due; 0 means that no frame has been paced
    // yet.
    double nextFrame = 0.0;
    int width = 0, height = 0;  // of a recorded session
};

bool ScriptedSession::recordedFrameSize(int& width, int& height) const {
    // Without a size line the width stays 0 and the caller's values are left untouched. The answer
    // is meaningful only after prepare().
    if (state_->width <= 0) return false;
    width = state_->width;
    height = state_->height;
    return true;
}

ScriptedSession::ScriptedSession(const HostOptions& options) : options_(options), state_(std::make_unique<State>()) {}

// The session's clock stays the process's clock to its end: what is saved
// on the way out (the energy stamp, when the player data goes) belongs to
// the session's time, not to the system's.
ScriptedSession::~ScriptedSession() { static_cast<void>(state_->recorder.finish()); }

bool ScriptedSession::prepare() {
    State& s = *state_;
    std::string error;
    std::string path = options_.script;
    if (path.empty() && options_.playsDemo()) {
        // The demo is looked up through the engine's file search, so the search paths must be set
        // before prepare() is called.
        const auto found = engine::FileUtils::getInstance().fullPathForFilename(kDemoScript);
        if (!found) {
            std::fprintf(stderr, "lumivale: the demo script '%s' is not in the pack\n", kDemoScript);
            return false;
        }
        path = *found;
    }
    if (!path.empty()) {
        if (!ScriptParser::parseFile(path, s.script, error)) {
            std::fprintf(stderr, "lumivale: %s\n", error.c_str());
            return false;
        }
        s.haveScript = true;
    }

    // Seed and wall clock: the command line, then the script's first lines.
    int64_t wall = engine::SystemClock().wallSeconds();
    s.seed = options_.seed;
    bool seeded = options_.seedGiven;
    // The whole script is scanned ahead of playing. The first seed line counts, and only without
    // --seed: `--seed 7` beats `seed 3` in the script. For wall and size the last line wins.
    for (const ScriptCommand& c : s.script.commands) {
        if (c.kind == ScriptCommand::Kind::Seed && !seeded) {
            s.seed = static_cast<uint32_t>(c.numbers[0]);
            seeded = true;
        }
        if (c.kind == ScriptCommand::Kind::Wall) wall = static_cast<int64_t>(c.numbers[0]);
        if (c.kind == ScriptCommand::Kind::Size) {
            s.width = static_cast<int>(c.numbers[0]);
            s.height = static_cast<int>(c.numbers[1]);
        }
    }
    // A person's unscripted session gets a seed of its own; the recording keeps it.
    if (!seeded && !s.haveScript) s.seed = std::random_device{}();
    // Random engine and clock are set here, ahead of the launch in run(), so that the game's first
    // draw and first time reading already come from them.
    engine::Random::seed(s.seed);
    s.clock = std::make_shared<ScriptClock>(wall);
    engine::Clock::set(s.clock);

    s.screenshotDir = options_.screenshotDir;
    if (s.screenshotDir.empty() && options_.playsDemo()) s.screenshotDir = freshFolder("lumivale-demo");
    if (!s.screenshotDir.empty()) {
        std::error_code ec;
        // The outcome of the creation is not looked at; the check below decides, so an existing
        // folder passes and a plain file under that name fails.
        fs::create_directories(s.screenshotDir, ec);
        if (!fs::is_directory(s.screenshotDir, ec)) {
            std::fprintf(stderr, "lumivale: cannot make the screenshot folder '%s'\n", s.screenshotDir.c_str());
            return false;
        }
    }
    return true;
}

void ScriptedSession::waitForSandboxes() {
    // Answers to what the game asked during the last frame are in the
    // main-thread queue before the next one runs.
    if (auto iap = std::dynamic_pointer_cast<engine::SandboxPurchasePlugin>(engine::Plugins::sharedPurchase()))
        iap->waitUntilIdle();
    if (auto video =
            std::dynamic_pointer_cast<engine::SandboxRewardedVideoPlugin>(engine::Plugins::sharedRewardedVideo()))
        video->waitUntilIdle();
}

void ScriptedSession::finishVideoOfTheWindow() {
    // Scripts end their videos themselves; a person in a recorded window
    // watches it for a fixed time.
    if (state_->haveScript) return;
    auto video =
        std::dynamic_pointer_cast<engine::SandboxRewardedVideoPlugin>(engine::Plugins::sharedRewardedVideo());
    // Counting restarts whenever no video is showing, so each one gets its full time.
    if (!video || !video->isShowing()) {
        state_->videoFrames = 0;
        return;
    }
    // At 60 frames a second the limit is 180: the first 179 frames return here and the 180th ends
    // the video.
    if (++state_->videoFrames < kWindowVideoFrames) return;
    state_->videoFrames = 0;
    state_->recorder.note("video finish");
    video->finishVideo();
}

bool ScriptedSession::stepFrame() {
    State& s = *state_;
    waitForSandboxes();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getStopError().empty()) return false;
    if (options_.headless) {
        // A headless run goes as fast as it can; it still hears a request to
        // stop (SIGTERM, SIGINT) within a few frames.
        if (s.clock->frames() % kFramesBetweenQuitChecks == 0) {
            host_->pumpEvents();
            if (host_->quitRequested()) return false;
        }
        s.clock->advanceFrame();
        host_->stepWithoutDrawing(kStep);
    } else {
        host_->pumpEvents();
        if (host_->quitRequested()) return false;
        s.clock->advanceFrame();
        host_->frame(kStep, true);
        // Real speed: one fixed step per 1/60 s of real time.
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
        if (s.nextFrame == 0.0) s.nextFrame = now;
        s.nextFrame += kStep;
        if (s.nextFrame > now) {
            SDL_Delay(static_cast<Uint32>((s.nextFrame - now) * 1000.0));
        } else if (now - s.nextFrame > kStep) {
            s.nextFrame = now;
        }
    }
    finishVideoOfTheWindow();
    HostNotice::keep(DesktopPlatform::notice());
    return true;
}

bool ScriptedSession::saveScreenshot(const std::string& path, std::string& error) {
    // Headless frames are not drawn unless a picture of them is asked for;
    // in a window the back buffer is undefined after the swap.
    host_->renderFrame();
    if (!host_->saveScreenshot(path)) {
        error = "cannot write the screenshot '" + path + "'";
        return false;
    }
    return true;
}

void ScriptedSession::enterBackground() { host_->enterBackground(); }

void ScriptedSession::enterForeground() { host_->enterForeground(); }

// For windows only: stepFrame() never returns false in a headless run, so this loop would not end
// there.
int ScriptedSession::playOnUntilClosed() {
    while (stepFrame()) {
    }
    return 0;
}

int ScriptedSession::run(engine::sdl::SdlHost& host, engine::ApplicationDelegate& app) {
    State& s = *state_;
    host_ = &host;
    app_ = &app;
    s.delegate = std::make_unique<RecordingDelegate>(app, s.recorder);
    // A script sees no guide unless it asks; a person recorded in a window does.
    FirstGameGuide::setAllowed(!s.haveScript);
    // A script decides what happens to the game: the window's real focus
    // stays out of it (a script plays the same whatever the tester clicks).
    host.setReportsFocus(!s.haveScript);
    if (!s.haveScript) {
        s.focusNotes = std::make_shared<FocusNotes>(s.recorder);
        engine::HostWindow::addListener(s.focusNotes);
    }
    if (!options_.record.empty()) {
        std::string error;
        int width = 0, height = 0;
        host.drawableSize(width, height);
        if (!s.recorder.start(options_.record, s.seed, *s.clock, width, height, error)) {
            std::fprintf(stderr, "lumivale: --record: %s\n", error.c_str());
            return 1;
        }
    }
    host_->setDelegateForEvents(s.delegate.get());
    if (!s.delegate->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "lumivale: the game did not launch\n");
        host_->setDelegateForEvents(nullptr);
        return 1;
    }

    int code = 0;
    if (s.haveScript) {
        ScriptRunner::Options runnerOptions;
        runnerOptions.screenshotDir = s.screenshotDir;
        runnerOptions.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        ScriptRunner runner(*this, *s.clock, runnerOptions);
        runner.setRecorder(&s.recorder);
        // Stopped by the game itself, the game's reason is the one to give.
        if (!runner.run(s.script) && engine::Director::getInstance()->getStopError().empty()) {
            std::fprintf(stderr, "lumivale: %s\n", runner.error().c_str());
            code = 1;
        }
        if (runner.stepsTaken() > 0 && !s.screenshotDir.empty())
            std::printf("lumivale: %d step pictures in %s\n", runner.stepsTaken(), s.screenshotDir.c_str());
    } else if (!options_.headless) {
        code = playOnUntilClosed();
    } else {
        for (int i = 0; i < options_.frames && stepFrame(); ++i) {
        }
    }
    if (!engine::Director::getInstance()->getStopError().empty()) code = 1;
    if (code == 0 && !options_.screenshot.empty()) {
        std::string error;
        if (!saveScreenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "lumivale: --screenshot: %s\n", error.c_str());
            code = 1;
        }
    }
    // A recording that was not all written does not replay the session:
    // that is a failed run, not a recorded one.
    if (!s.recorder.finish()) {
        std::fprintf(stderr, "lumivale: --record: the recording '%s' could not be written whole\n",
                     options_.record.c_str());
        code = 1;
    } else if (!options_.record.empty()) {
        std::printf("lumivale: the session is recorded in %s\n", options_.record.c_str());
    }
    host_->setDelegateForEvents(nullptr);
    return code;
}
