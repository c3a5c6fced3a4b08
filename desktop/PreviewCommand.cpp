/*
 * Shows one layout of a content pack, in a window or offscreen for a picture. The command line is
 * parsed into one argument struct, the pack folder is settled, and the log level, search path,
 * language and backends are set before a host opens. The host then runs a small application
 * delegate, which loads the content and builds the scene from that same struct. Failures are
 * printed to stderr: exit code 2 means a bad command line or no pack, 1 a host that did not open.
 */
#include "PreviewCommand.h"

#include "ContentPackPath.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/DesignSettings.h"
#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/director/ApplicationDelegate.h"
#include "engine/director/Director.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackends.h"
#include "sdl/SdlHost.h"
#include "tools/LayoutPreview.h"

namespace {

const char* kUsage =
    "usage: lumivale preview LAYOUT [--lang CODE] [--screenshot FILE] [--res DIR] [--data DATA_SET] [--frames N]\n"
    "  LAYOUT: a layout file (menu/menu.csb), game:<location id> or window:<window id>\n";

struct PreviewArgs {
    std::string target;
    std::string lang;
    std::string screenshot;
    std::string res;
    std::string dataSet;
    int frames = 30;
};

// Expects argv without the program and command names, and an empty error, since the final result
// is read from error. Options and the layout may come in either order; a repeated option
// overwrites the earlier value.
bool parse(int argc, const char* const* argv, PreviewArgs& a, std::string& error) {
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own i past the value it takes, so the value is not read again as an
        // argument. A following word that starts with two dashes counts as a missing value:
        // "--lang --res x" fails on --lang.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--lang") {
            if (!value(a.lang)) return false;
        } else if (arg == "--screenshot") {
            if (!value(a.screenshot)) return false;
        } else if (arg == "--res") {
            if (!value(a.res)) return false;
        } else if (arg == "--data") {
            if (!value(a.dataSet)) return false;
        } else if (arg == "--frames") {
            std::string n;
            if (!value(n)) return false;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.frames);
            // The whole word must be a number: "12x" stops at the x and is refused, as are an
            // empty word, a number too large for int, and "-5", which parses but is below 1.
            if (ec != std::errc() || end != n.data() + n.size() || a.frames < 1) {
                error = "--frames needs a whole number above 0";
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown argument '" + arg + "'";
            return false;
        } else if (a.target.empty()) {
            a.target = arg;
        } else {
            error = "one layout at a time ('" + arg + "' is a second one)";
            return false;
        }
    }
    if (a.target.empty()) error = "which layout?";
    return error.empty();
}

// Sets the game's design resolution and shows the preview scene.
class PreviewApp : public engine::ApplicationDelegate {
public:
    // Keeps a reference, not a copy, so the arguments must outlive the delegate.
    explicit PreviewApp(const PreviewArgs& args) : args_(args) {}
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                          DesignSettings::getResolutionPolicy());
        director->setAnimationInterval(1.0 / 60.0);
        try {
            // Both singletons are asked for here, inside the try, so that a std::exception from
            // loading becomes a message and a failed launch before the scene is built.
            Translator::getInstance();
            DataGame::Instance();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lumivale preview: the content does not load: %s\n", e.what());
            return false;
        }
        std::string error;
        auto scene = LayoutPreview::buildScene(args_.target, args_.dataSet, error);
        if (!scene) {
            std::fprintf(stderr, "lumivale preview: %s\n", error.c_str());
            return false;
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    const PreviewArgs& args_;
};

}  // namespace

int runPreviewCommand(const std::string& executable, int argc, const char* const* argv) {
    PreviewArgs args;
    std::string error;
    if (!parse(argc, argv, args, error)) {
        std::fprintf(stderr, "lumivale preview: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Replaces the --res value, which may be empty, with the folder to use; an empty result means
    // failure, with the reason in error.
    args.res = contentPackFor(args.res, executable, error);
    if (args.res.empty()) {
        std::fprintf(stderr, "lumivale preview: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // The engine's informational and debug lines are for --verbose runs of
    // the game; a preview reports only what went wrong.
    engine::Log::setMinLevel(engine::LogLevel::Warning);
    std::printf("lumivale preview: %s from the pack in %s\n", args.target.c_str(), args.res.c_str());
    engine::FileUtils::getInstance().setSearchPaths({args.res});
    // Set before the host runs, because the delegate first asks for the Translator during launch.
    if (!args.lang.empty()) engine::Device::setLanguage(args.lang);
    engine::headless::installBackends();

    int code = 1;
    {
        engine::sdl::SdlHost::Config config;
        config.title = "Lumivale preview: " + args.target;
        config.width = static_cast<int>(DesignSettings::getWidth());
        config.height = static_cast<int>(DesignSettings::getHeight());
        config.headless = !args.screenshot.empty();
        engine::sdl::SdlHost host(config);
        if (!host.open(&error)) {
            std::fprintf(stderr, "lumivale preview: %s\n", error.c_str());
            return 1;
        }
        host.setScreenshotPath(args.screenshot);
        PreviewApp app(args);
        code = host.run(app, args.frames);
        // Done while the host is still open, as its destructor runs only at the end of this block;
        // scenes and their textures must go while the GL context exists.
        engine::Director::destroyInstance();
    }
    if (code == 0 && !args.screenshot.empty()) std::printf("lumivale preview: wrote %s\n", args.screenshot.c_str());
    return code;
}
