// The desktop host: a window (or an offscreen surface with --headless), the
// backends, and the application delegate.

#include <stdlib.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "DesktopPlatform.h"
#include "HostNotice.h"
#include "HostOptions.h"
#include "PreviewCommand.h"
#include "ScriptedSession.h"
#include "ValidateCommand.h"
#include "app/AppDelegate.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "headless/HeadlessBackends.h"
#include "sdl/SdlHost.h"

namespace {

std::string freshDemoDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivale-demo-player-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are decoded on worker threads and freed on the main thread
    // once the GPU holds them: large buffers are mapped and unmapped on their
    // own (not kept in a heap that only grows), and the workers share few
    // arenas, so a hundred scene changes leave the process as it was.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
    // Content tools share the binary: `lumivale validate ...`, `lumivale preview ...`.
    if (argc > 1 && std::string(argv[1]) == "validate") return runValidateCommand(argv[0], argc - 2, argv + 2);
    if (argc > 1 && std::string(argv[1]) == "preview") return runPreviewCommand(argv[0], argc - 2, argv + 2);

    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error) || !options.checkPaths(error)) {
        std::fprintf(stderr, "lumivale: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }

    if (!options.logFile.empty() && !engine::Log::setFile(options.logFile)) {
        std::fprintf(stderr, "lumivale: cannot open the log file '%s' for writing\n", options.logFile.c_str());
        return 2;
    }
    // The demo starts from a new player every time, and leaves the player's
    // own progress alone.
    std::string demoData;
    if (options.playsDemo() && options.dataDir.empty()) options.dataDir = demoData = freshDemoDataFolder();
    // The demo finds the store's unnamed buttons by their English titles.
    if (options.playsDemo() && options.lang.empty()) options.lang = "en";
    // Its step lines are the story; the engine's chatter is for --log.
    if (options.playsDemo() && options.logFile.empty()) engine::Log::setMinLevel(engine::LogLevel::Warning);
    // Made before the plug-ins: their threads post into its queue.
    engine::Director::getInstance();
    // Every way out stops the plug-ins' threads and drops the scenes (the
    // prefetch workers they own) before exit: threads still running while
    // the process ends can take the leak checker's tracer down with them.
    struct StopAtExit {
        ~StopAtExit() {
            DesktopPlatform::shutdown();
            engine::Director::destroyInstance();
        }
    } stopAtExit;
    if (!DesktopPlatform::install(options, argv[0], error)) {
        std::fprintf(stderr, "lumivale: %s\n", error.c_str());
        return 1;
    }
    engine::headless::installBackends();

    int code = 1;
    {
        engine::sdl::SdlHost::Config config;
        config.headless = options.headless;
        std::unique_ptr<ScriptedSession> session;
        if (options.isScripted()) {
            session = std::make_unique<ScriptedSession>(options);
            if (!session->prepare()) return 2;
            // A recording replays in the shape of frame it was made in.
            session->recordedFrameSize(config.width, config.height);
        }
        if (options.width > 0) {
            config.width = options.width;
            config.height = options.height;
        }
        engine::sdl::SdlHost host(config);
        if (!host.open(&error)) {
            std::fprintf(stderr, "lumivale: %s\n", error.c_str());
            return 1;
        }
        AppDelegate app;
        if (options.locationGiven) app.setStartLocation(options.location);
        // The menu's back key asks whether to quit; "Yes" closes the window.
        engine::Device::setQuitHandler([&host] { host.requestQuit(); });
        if (session) {
            code = session->run(host, app);
        } else {
            host.setScreenshotPath(options.screenshot);
            host.setFrameHook([] { HostNotice::keep(DesktopPlatform::notice()); });
            code = host.run(app, options.frames);
            if (host.screenshotFailed())
                std::fprintf(stderr, "lumivale: --screenshot: cannot write '%s'\n", options.screenshot.c_str());
        }
        engine::Device::setQuitHandler(nullptr);
        if (!app.getLaunchError().empty())
            std::fprintf(stderr, "lumivale: %s\n", app.getLaunchError().c_str());
        else if (const std::string& stop = engine::Director::getInstance()->getStopError(); !stop.empty())
            std::fprintf(stderr, "lumivale: %s\n", stop.c_str());
        // Plug-in threads stop before the queue they post to goes; scenes
        // (and their textures) go while the GL context still exists. (Both
        // may be done again on the way out.)
        DesktopPlatform::shutdown();
        engine::Director::destroyInstance();
    }
    if (!demoData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(demoData, ec);
    }
    return code;
}
