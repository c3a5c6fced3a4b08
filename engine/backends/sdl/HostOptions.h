#pragma once

#include <string>

namespace engine::sdl {

// Command line of the desktop host.
//
//   --headless          offscreen, fixed 1/60 s steps as fast as possible
//   --frames N          headless frames to run before exiting (default 600)
//   --screenshot FILE   write the last frame as PNG
//   --data-dir DIR      where the player's stored settings live
//                       (default: $XDG_DATA_HOME/lumivale)
//   --res DIR           resource folder searched before the built-in pack
//   --lang CODE         language instead of the system's
//   --offline           behave as if there were no internet connection
//   --log FILE          also append the log to FILE
struct HostOptions {
    bool headless = false;
    int frames = 600;
    std::string screenshot;
    std::string dataDir;
    std::string resDir;
    std::string lang;
    std::string logFile;
    bool offline = false;
    bool help = false;

    // false with a message naming the bad argument.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

}  // namespace engine::sdl
