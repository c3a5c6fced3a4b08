#pragma once

#include <string>

struct HostOptions;

// The platform services of a desktop run: the player's settings in SQLite,
// SDL_mixer audio, the purchase and advert sandboxes (the interstitial drawn
// as a full-screen overlay), the device settings from the command line and
// the resource roots.
class DesktopPlatform {
public:
    // `executable` is argv[0]; the built pack is looked for beside it.
    // false when the player's explicit data folder cannot keep the settings
    // (`error` says why); nothing else stops the start.
    static bool install(const HostOptions& options, const std::string& executable, std::string& error);
    // What the player must be told in the window (empty when all is well):
    // the progress is not being kept, say.
    static const std::string& notice();
    // Releases the plug-ins and the audio engine while the scheduler and SDL
    // still exist.
    static void shutdown();
    // The resource folder of the built pack for an executable at `executable`
    // ("<dir>/../res"), or empty when there is none.
    static std::string builtPackBeside(const std::string& executable);
};
