#pragma once

#include <string>

namespace engine::sdl {

// Command line of the desktop host.
//
//   --headless          offscreen, fixed 1/60 s steps as fast as possible
//   --frames N          headless frames to run before exiting (default 600)
//   --screenshot FILE   write the last frame as PNG
//   --data-dir DIR      resource folder searched before the built-in one
//   --lang CODE         language instead of the system's
//   --offline           behave as if there were no internet connection
//
// --lang and --offline are kept here for the platform services to read.
struct HostOptions {
    bool headless = false;
    int frames = 600;
    std::string screenshot;
    std::string dataDir;
    std::string lang;
    bool offline = false;
    bool help = false;

    // false with a message naming the bad argument.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

}  // namespace engine::sdl
