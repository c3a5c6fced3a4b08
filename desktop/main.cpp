// The desktop host: a window (or an offscreen surface with --headless), the
// backends, and the application delegate.

#include <cstdio>
#include <string>

#include "DesktopPlatform.h"
#include "PreviewCommand.h"
#include "RendererDemo.h"
#include "ValidateCommand.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "headless/HeadlessBackends.h"
#include "sdl/HostOptions.h"
#include "sdl/SdlHost.h"

int main(int argc, char** argv) {
    // Content tools share the binary: `lumivale validate ...`, `lumivale preview ...`.
    if (argc > 1 && std::string(argv[1]) == "validate") return runValidateCommand(argc - 2, argv + 2);
    if (argc > 1 && std::string(argv[1]) == "preview") return runPreviewCommand(argc - 2, argv + 2);

    engine::sdl::HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "lumivale: %s\n%s", error.c_str(), engine::sdl::HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::sdl::HostOptions::usage(), stdout);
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
        engine::sdl::SdlHost host(config);
        if (!host.open(&error)) {
            std::fprintf(stderr, "lumivale: %s\n", error.c_str());
            return 1;
        }
        host.setScreenshotPath(options.screenshot);
        // The game's delegate takes this place once it exists.
        RendererDemo app;
        code = host.run(app, options.frames);
        // Plug-in threads stop before the queue they post to goes; scenes
        // (and their textures) go while the GL context still exists.
        DesktopPlatform::shutdown();
        engine::Director::destroyInstance();
    }
    return code;
}
