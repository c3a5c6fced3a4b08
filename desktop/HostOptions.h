#pragma once

#include <cstdint>
#include <string>

// Command line of the desktop host.
//
//   --headless          offscreen, fixed 1/60 s steps as fast as possible;
//                       without --script or --frames it plays the demo
//   --frames N          headless frames to run before exiting (no script)
//   --screenshot FILE   write the last frame as PNG
//   --script FILE       play the commands of FILE (see docs/scripting.md)
//   --record FILE       write every input that reaches the game as a script
//   --seed N            seed of the shared random engine
//   --location ID       start in the game on that location
//   --screenshot-dir DIR  where a script's relative screenshots go
//   --data-dir DIR      where the player's stored settings live
//                       (default: $XDG_DATA_HOME/lumivale)
//   --res DIR           resource folder searched before the built-in pack
//   --lang CODE         language instead of the system's
//   --offline           behave as if there were no internet connection
//   --log FILE          also append the log to FILE
//   --size WxH          the window's (or offscreen surface's) size in pixels
struct HostOptions {
    bool headless = false;
    int frames = 600;
    bool framesGiven = false;
    std::string screenshot;
    std::string script;
    std::string record;
    uint32_t seed = 1;
    bool seedGiven = false;
    std::string location;
    bool locationGiven = false;
    std::string screenshotDir;
    std::string dataDir;
    std::string resDir;
    std::string lang;
    std::string logFile;
    bool offline = false;
    bool help = false;
    int width = 0;  // 0: the host's default size
    int height = 0;

    // A headless run with neither a script nor a frame count plays the
    // bundled demo.
    bool playsDemo() const { return headless && script.empty() && !framesGiven; }
    // Runs whose frames are fixed 1/60 s steps on the session's own clocks,
    // so that what they do can be replayed exactly.
    bool isScripted() const { return playsDemo() || !script.empty() || !record.empty(); }

    // false with a message naming the bad argument.
    bool parse(int argc, const char* const* argv, std::string& error);
    // The folders and files the options name exist where they must: --res
    // names a folder, --log and --record go into existing folders, --script
    // is a readable file. false with a message naming the option.
    bool checkPaths(std::string& error) const;
    static const char* usage();
};
