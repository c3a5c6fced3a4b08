// The desktop host: a window (or an offscreen surface with --headless), the
// backends, and the application delegate.

#include <cstdio>
#include <string>
#include <vector>

#include "DesktopPlatform.h"
#include "PreviewCommand.h"
#include "ValidateCommand.h"
#include "app/AppDelegate.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "headless/HeadlessBackends.h"
#include "sdl/HostOptions.h"
#include "sdl/SdlHost.h"

namespace {

// Takes "--location ID" out of the command line: the game starts in that
// location instead of the menu. The rest goes to the host's options.
bool takeStartLocation(int argc, char** argv, std::vector<char*>& rest, std::string& location, std::string& error) {
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::string(argv[i]) == "--location") {
            if (i + 1 >= argc) {
                error = "--location needs a location id";
                return false;
            }
            location = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    return true;
}

// Takes "--size WxH" out of the command line: the window's (or the offscreen
// surface's) size in pixels, for looking at narrow and wide screens.
bool takeWindowSize(std::vector<char*>& args, int& width, int& height, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (std::string(args[i]) != "--size") continue;
        int w = 0, h = 0;
        char tail = 0;
        if (i + 1 >= args.size() || std::sscanf(args[i + 1], "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 ||
            w > 8192 || h > 8192) {
            error = "--size needs WIDTHxHEIGHT in pixels, e.g. 1024x768";
            return false;
        }
        width = w;
        height = h;
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Content tools share the binary: `lumivale validate ...`, `lumivale preview ...`.
    if (argc > 1 && std::string(argv[1]) == "validate") return runValidateCommand(argc - 2, argv + 2);
    if (argc > 1 && std::string(argv[1]) == "preview") return runPreviewCommand(argc - 2, argv + 2);

    std::vector<char*> args;
    std::string startLocation;
    std::string error;
    if (!takeStartLocation(argc, argv, args, startLocation, error)) {
        std::fprintf(stderr, "lumivale: %s\n", error.c_str());
        return 2;
    }
    int width = 0, height = 0;
    if (!takeWindowSize(args, width, height, error)) {
        std::fprintf(stderr, "lumivale: %s\n", error.c_str());
        return 2;
    }
    engine::sdl::HostOptions options;
    if (!options.parse(static_cast<int>(args.size()), args.data(), error)) {
        std::fprintf(stderr, "lumivale: %s\n%s", error.c_str(), engine::sdl::HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::sdl::HostOptions::usage(), stdout);
        std::fputs("  --location ID       start a game in that location instead of the menu\n", stdout);
        std::fputs("  --size WxH          window size in pixels (e.g. 1024x768)\n", stdout);
        return 0;
    }

    if (!options.logFile.empty() && !engine::Log::setFile(options.logFile))
        std::fprintf(stderr, "lumivale: cannot open log file '%s'\n", options.logFile.c_str());
    DesktopPlatform::install(options, argv[0]);
    engine::headless::installBackends();

    int code = 1;
    {
        engine::sdl::SdlHost::Config config;
        config.headless = options.headless;
        if (width > 0) {
            config.width = width;
            config.height = height;
        }
        engine::sdl::SdlHost host(config);
        if (!host.open(&error)) {
            std::fprintf(stderr, "lumivale: %s\n", error.c_str());
            return 1;
        }
        host.setScreenshotPath(options.screenshot);
        AppDelegate app;
        app.setStartLocation(startLocation);
        code = host.run(app, options.frames);
        if (!app.getLaunchError().empty()) std::fprintf(stderr, "lumivale: %s\n", app.getLaunchError().c_str());
        // Plug-in threads stop before the queue they post to goes; scenes
        // (and their textures) go while the GL context still exists.
        DesktopPlatform::shutdown();
        engine::Director::destroyInstance();
    }
    return code;
}
