/*
 * Turns the desktop game's command line into the fields of HostOptions and checks the paths among
 * them. parse() goes through the arguments once, left to right, and stops at the first bad one;
 * what it set before that stays set. It judges the text alone, while checkPaths() asks the file
 * system about the filled fields, so it belongs after a parse() that returned true. Neither
 * prints: the caller gets false and a message in `error`.
 */
#include "HostOptions.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "content/Translator.h"

namespace fs = std::filesystem;

namespace {

// Both bounds are inclusive. from_chars skips no leading space or plus sign, comparing `end` with
// the end of the text refuses "12x", and a number too big for long long comes back in `ec`. A
// number out of range is still written to `out`, so use it only after true.
bool wholeNumber(const std::string& text, long long min, long long max, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out >= min && out <= max;
}

// The folder a file named on the command line would be written into.
bool parentFolderExists(const std::string& file) {
    // "out/run.log" asks about "out"; a bare "run.log" has an empty parent, which stands for the
    // current folder.
    fs::path parent = fs::path(file).parent_path();
    if (parent.empty()) parent = ".";
    // With an error code a failed lookup counts as "not a folder" instead of throwing.
    std::error_code ec;
    return fs::is_directory(parent, ec);
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: lumivale [--headless] [--frames N] [--screenshot FILE] [--script FILE] [--record FILE]\n"
           "                [--seed N] [--location ID] [--screenshot-dir DIR] [--data-dir DIR] [--res DIR]\n"
           "                [--lang en|ru] [--offline] [--log FILE] [--size WxH]\n"
           "       lumivale validate [--res DIR] [--verbose]\n"
           "       lumivale preview LAYOUT [--res DIR] ...\n"
           "--headless without --script or --frames plays the demo; scripts, recordings and the\n"
           "state dump are described in docs/scripting.md.\n";
}

bool HostOptions::parse(int argc, const char* const* argv, std::string& error) {
    // An option given twice keeps its last value, since each one simply overwrites its field.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty value is no value ("--lang ''" would else pass for the
        // system's language); an empty location is the game's to refuse,
        // since it knows the ids to list.
        auto value = [&](std::string& out, const char* what = "a value") {
            const bool empty = i + 1 < argc && argv[i + 1][0] == '\0' && arg != "--location";
            // The count is tested first, so the end of argv is not read as text. A following "--"
            // word is the next option, not a value: "--script --headless" complains about
            // --script. One dash passes, so "--seed -1" gets the message about the range.
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0 || empty) {
                error = arg + " needs " + what;
                return false;
            }
            // Moves the loop past the value, which would otherwise be read as an option in the
            // next round.
            out = argv[++i];
            return true;
        };
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--offline") {
            offline = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here: parsing goes on, and a bad argument after it still makes parse()
            // fail.
            help = true;
        } else if (arg == "--frames") {
            std::string v;
            if (!value(v)) return false;
            long long n = 0;
            // The upper bound fits an int, so the cast below loses nothing.
            if (!wholeNumber(v, 1, 1'000'000'000, n)) {
                error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return false;
            }
            frames = static_cast<int>(n);
            // Tells an explicit "--frames 600" from the default of 600; playsDemo() depends on the
            // difference.
            framesGiven = true;
        } else if (arg == "--seed") {
            std::string v;
            if (!value(v)) return false;
            long long n = 0;
            // The upper bound is the largest uint32_t, so the cast below keeps the value.
            if (!wholeNumber(v, 0, 4294967295LL, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            seed = static_cast<uint32_t>(n);
            seedGiven = true;
        } else if (arg == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (arg == "--script") {
            if (!value(script)) return false;
        } else if (arg == "--record") {
            if (!value(record)) return false;
        } else if (arg == "--location") {
            if (!value(location, "a location id")) return false;
            // Tells an empty location that was given from none at all, as both leave `location`
            // empty.
            locationGiven = true;
        } else if (arg == "--screenshot-dir") {
            if (!value(screenshotDir)) return false;
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (arg == "--res") {
            if (!value(resDir)) return false;
        } else if (arg == "--lang") {
            // The codes joined with commas, for the message below. The comparison itself is exact,
            // letter case included.
            std::string known;
            for (const char* code : Translator::kTableCodes) known += std::string(known.empty() ? "" : ", ") + code;
            if (!value(lang, "a language code")) return false;
            bool listed = false;
            for (const char* code : Translator::kTableCodes) listed = listed || lang == code;
            if (!listed) {
                error = "--lang '" + lang + "' is not a language of the game; the languages are: " + known;
                return false;
            }
        } else if (arg == "--log") {
            if (!value(logFile)) return false;
        } else if (arg == "--size") {
            // For looking at narrow and wide screens.
            std::string v;
            if (!value(v, "WIDTHxHEIGHT in pixels, e.g. 1024x768")) return false;
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            // "1024x768" splits into "1024" and "768"; in "10x20x30" the second part is "20x30",
            // which wholeNumber() refuses. The test for npos has to come first, because npos + 1
            // wraps to 0 and the second part would be the whole text.
            if (x == std::string::npos || !wholeNumber(v.substr(0, x), 16, 8192, w) ||
                !wholeNumber(v.substr(x + 1), 16, 8192, h)) {
                error = "--size needs WIDTHxHEIGHT in pixels from 16 to 8192, e.g. 1024x768, not '" + v + "'";
                return false;
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

// An empty field means the option was not given and is skipped. The first problem found ends the
// check, so `error` names one option.
bool HostOptions::checkPaths(std::string& error) const {
    std::error_code ec;
    if (!resDir.empty() && !fs::is_directory(resDir, ec)) {
        error = "--res '" + resDir + "' is not a folder";
        return false;
    }
    if (!logFile.empty() && !parentFolderExists(logFile)) {
        error = "--log '" + logFile + "': the folder it would go into does not exist";
        return false;
    }
    if (!record.empty() && !parentFolderExists(record)) {
        error = "--record '" + record + "': the folder it would go into does not exist";
        return false;
    }
    // Recording onto the script being played would overwrite it as it plays.
    if (!record.empty() && !script.empty() && fs::exists(record, ec) && fs::equivalent(record, script, ec)) {
        error = "--record '" + record + "' is the script being played (--script); it would be overwritten";
        return false;
    }
    if (!script.empty() && !fs::is_regular_file(script, ec)) {
        error = "--script '" + script + "' is not a file";
        return false;
    }
    // A folder that does not exist yet passes; only something else already standing under that
    // name is refused.
    if (!screenshotDir.empty() && fs::exists(screenshotDir, ec) && !fs::is_directory(screenshotDir, ec)) {
        error = "--screenshot-dir '" + screenshotDir + "' is not a folder";
        return false;
    }
    return true;
}
