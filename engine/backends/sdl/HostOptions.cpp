/*
 * Turns the command line into HostOptions fields in one left-to-right pass, stopping at the first
 * argument it can't accept. Fields set before a failure keep their new values, and when an option
 * is repeated the last one wins.
 */
#include "sdl/HostOptions.h"

#include <charconv>
#include <cstring>

namespace engine::sdl {

const char* HostOptions::usage() {
    return "usage: lumivale [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--res DIR] "
           "[--lang CODE] [--offline] [--log FILE]\n";
}

bool HostOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop doesn't read it as
        // an option. A following "--" argument counts as a missing value: "--log --offline" fails,
        // while "--log -h" takes "-h" as the file.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--offline") {
            offline = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--frames") {
            std::string v;
            if (!value(v)) return false;
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The end check rejects trailing text: "12x" parses as 12 but stops at the x. Overflow
            // is caught through ec, and 0 or -5 by n < 1.
            if (ec != std::errc{} || end != v.data() + v.size() || n < 1) {
                error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return false;
            }
            frames = n;
        } else if (arg == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (arg == "--res") {
            if (!value(resDir)) return false;
        } else if (arg == "--lang") {
            if (!value(lang)) return false;
        } else if (arg == "--log") {
            if (!value(logFile)) return false;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

}  // namespace engine::sdl
