/*
 * Turns the text of a script into a list of checked commands, and maps key names to key codes and
 * back. Text is read line by line: comments are cut, the first word is looked up in a table of
 * command shapes, and a checker fills in the command's numbers, words and flags or gives the
 * reason it cannot. The first bad line ends the parse with a message built from the script name,
 * the line number, the reason and the usage text. Nothing is executed here, so a caller can refuse
 * a script before its first command runs. Commands that set up the run must come before the
 * others, and the parse keeps that order.
 */
#include "tools/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/EventDispatcher.h"
#include "services/PlayMode.h"

namespace {

using Kind = ScriptCommand::Kind;

// Strips spaces, tabs and carriage returns from both ends; a string of nothing else gives an empty
// one. The "\r" matters for scripts with CRLF line ends, since getline removes only the "\n".
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits at runs of white space, so no word in the result is empty and the spacing between words
// is lost. Where the spacing matters, restAfter goes back to the line itself.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The text after the first `count` words, as written.
std::string restAfter(const std::string& line, size_t count) {
    // Each turn skips the blanks before a word and then the word itself. With "expect title ==
    // Two  words" and a count of 3, `pos` ends just after "==" and the result is "Two  words", its
    // inner spaces kept. A line that ends with the last counted word gives an empty string.
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    return trim(line.substr(pos));
}

// The whole word must be a number: for "12px" strtod stops at the "p", so `end` falls short and
// the word is refused. "inf", "nan" and an overflow such as "1e999" fail the isfinite test.
bool number(const std::string& w, double& out) {
    // For an empty word strtod consumes nothing and `end` would equal the end of the word, so
    // without this test it would pass as 0.
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return end == w.c_str() + w.size() && std::isfinite(out);
}

// One row of the command table: `name` is matched against the first word of a line, `kind` selects
// the check in read(), and `usage` is quoted in brackets at the end of an error.
struct Shape {
    const char* name;
    Kind kind;
    const char* usage;
};

// A new command needs a row here and a case in read(). "video" has one row for three kinds; read()
// changes the kind when the words call for it.
const Shape kShapes[] = {
    {"wait", Kind::Wait, "wait SECONDS"},
    {"tap", Kind::Tap, "tap X Y"},
    {"tap-node", Kind::TapNode, "tap-node NAME"},
    {"drag", Kind::Drag, "drag X1 Y1 X2 Y2 [SECONDS]"},
    {"pinch", Kind::Pinch, "pinch X Y FACTOR"},
    {"wheel", Kind::Wheel, "wheel X Y STEPS"},
    {"key", Kind::Key, "key NAME"},
    {"key-down", Kind::KeyDown, "key-down NAME"},
    {"key-up", Kind::KeyUp, "key-up NAME"},
    {"find-next", Kind::FindNext, "find-next"},
    {"miss", Kind::Miss, "miss"},
    {"tap-panel", Kind::TapPanel, "tap-panel ID"},
    {"tap-text", Kind::TapText, "tap-text TEXT"},
    {"background", Kind::Background, "background"},
    {"foreground", Kind::Foreground, "foreground"},
    {"clock", Kind::Clock, "clock +SECONDS"},
    {"offline", Kind::Offline, "offline on|off"},
    {"guide", Kind::Guide, "guide on|off"},
    {"iap", Kind::IapNext, "iap next ok|cancel|fail"},
    {"video", Kind::VideoReady, "video ready yes|no, video finish or video close"},
    {"screenshot", Kind::Screenshot, "screenshot FILE"},
    {"dump", Kind::DumpState, "dump state [FILE]"},
    {"expect", Kind::Expect, "expect PATH OP VALUE"},
    {"step", Kind::Step, "step TEXT"},
    {"frame", Kind::Frame, "frame N"},
    {"touch", Kind::Touch, "touch began|moved|ended|cancelled ID X Y"},
    {"scroll", Kind::Scroll, "scroll X Y NOTCHES_ACROSS NOTCHES_DOWN"},
    {"seed", Kind::Seed, "seed N"},
    {"wall", Kind::Wall, "wall SECONDS"},
    {"size", Kind::Size, "size WIDTH HEIGHT"},
    {"settings", Kind::Settings, "settings mode relaxed|normal|expert"},
    {"focus", Kind::Focus, "focus lost|gained"},
};

// Compared with the whole operator word, so ">" cannot match the start of ">=" and the order here
// does not matter.
const char* kOperators[] = {"==", "!=", ">=", "<=", ">", "<"};

// What a script's numbers may be, so that every one fits the integer or
// float it becomes and no command runs for ever. Points and notches lie far
// outside any screen at these bounds; a day of play is longer than any test.
constexpr double kMostUnits = 1e6;             // points, notches: design units either way
constexpr double kMostSeconds = 24 * 3600;     // a wait, a drag
// 86400 seconds at 60 frames each: 5184000 frames.
constexpr double kMostFrames = kMostSeconds * 60;
constexpr double kMostWall = 253402300799;     // the last second of the year 9999
constexpr double kMostWheelSteps = 100;
constexpr double kMostFactor = 100;
constexpr double kMostFinger = 1000;

// Fills `c` from the words after the command name; the text of an error
// says what the line should have looked like.
bool read(const Shape& shape, const std::vector<std::string>& w, const std::string& line, ScriptCommand& c,
          std::string& why) {
    // w[0] is the command name, so arguments are counted without it and start at w[1].
    const size_t args = w.size() - 1;
    // Runs parallel to c.numbers: whatever is pushed to one must be pushed to the other, because
    // within() uses the same index for both.
    std::vector<std::string> written;  // each number as the script wrote it
    // `first` is an index into the words. The argument count must be checked before this is
    // called, as w[i] is read without a bounds test.
    auto numbersFrom = [&](size_t first, size_t count) {
        for (size_t i = first; i < first + count; ++i) {
            double v = 0;
            if (!number(w[i], v)) {
                why = "'" + w[i] + "' is not a number";
                return false;
            }
            c.numbers.push_back(v);
            written.push_back(w[i]);
        }
        return true;
    };
    // The `count` numbers from `first` on lie within [low, high].
    auto within = [&](size_t first, size_t count, double low, double high, const char* what) {
        // Here `first` is an index into c.numbers, not into the words: in a touch line the finger
        // is w[2] but numbers[0].
        for (size_t i = first; i < first + count && i < c.numbers.size(); ++i) {
            if (c.numbers[i] >= low && c.numbers[i] <= high) continue;
            std::ostringstream range;
            // At the default precision of 6 the bound 253402300799 would print as 2.53402e+11; 15
            // digits show it in full.
            range.precision(15);
            range << what << " lies from " << low << " to " << high << ", not " << written[i];
            why = range.str();
            return false;
        }
        return true;
    };
    auto exactly = [&](size_t n) {
        if (args != n) {
            why = std::string("takes ") + (n == 0 ? "no arguments" : std::to_string(n) + " argument" + (n > 1 ? "s" : ""));
            return false;
        }
        return true;
    };
    // Most cases go from the argument count to the numbers and then to their range, since each
    // step relies on the one before. `return why = "...", false` uses the comma operator: it
    // stores the reason and returns false.
    switch (shape.kind) {
        case Kind::Wait:
            if (!exactly(1) || !numbersFrom(1, 1)) return false;
            if (c.numbers[0] < 0) return why = "cannot wait a negative time", false;
            return within(0, 1, 0, kMostSeconds, "a wait");
        case Kind::Tap: return exactly(2) && numbersFrom(1, 2) && within(0, 2, -kMostUnits, kMostUnits, "a point");
        case Kind::Drag:
            if (args != 4 && args != 5) return why = "takes 4 or 5 arguments", false;
            if (!numbersFrom(1, args)) return false;
            // The time is optional. Adding the default to both lists lets the checks below treat a
            // drag of four arguments like one of five.
            if (args == 4) {
                c.numbers.push_back(0.3);
                written.push_back("0.3");
            }
            // within() accepts its lower bound, so a time of exactly 0 has to be refused here.
            if (c.numbers[4] <= 0) return why = "a drag needs a time above 0", false;
            return within(0, 4, -kMostUnits, kMostUnits, "a point") && within(4, 1, 0, kMostSeconds, "a drag's time");
        case Kind::Pinch:
            if (!exactly(3) || !numbersFrom(1, 3)) return false;
            if (c.numbers[2] <= 0) return why = "the factor must be above 0", false;
            return within(0, 2, -kMostUnits, kMostUnits, "a point") && within(2, 1, 0, kMostFactor, "the factor");
        case Kind::Wheel:
            if (!exactly(3) || !numbersFrom(1, 3)) return false;
            // A value that differs from its floor has a fraction: 2.5 is refused, while -3 passes
            // as a whole number of steps the other way.
            if (c.numbers[2] == 0 || c.numbers[2] != std::floor(c.numbers[2]))
                return why = "the steps are a whole number other than 0", false;
            return within(0, 2, -kMostUnits, kMostUnits, "a point") &&
                   within(2, 1, -kMostWheelSteps, kMostWheelSteps, "the step count");
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (!exactly(1)) return false;
            c.key = w[1];
            // keyCode() compares names in lower case, so "Enter" must become "enter" first. The
            // cast to unsigned char is needed because tolower is undefined for negative values
            // other than EOF.
            for (auto& ch : c.key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (ScriptParser::keyCode(c.key) == 0) return why = "unknown key '" + w[1] + "'", false;
            return true;
        case Kind::FindNext:
        case Kind::Miss:
        case Kind::Background:
        case Kind::Foreground: return exactly(0);
        case Kind::TapNode:
        case Kind::TapPanel:
            if (!exactly(1)) return false;
            c.text = w[1];
            return true;
        case Kind::TapText:
        case Kind::Step:
            // Taken from the line rather than from the words, so that a title or step text keeps
            // its inner spacing.
            c.text = restAfter(line, 1);
            if (c.text.empty()) return why = "needs a text", false;
            return true;
        case Kind::Clock: {
            if (!exactly(1)) return false;
            // Checked on the word, because strtod reads "+90" and "90" as the same number and the
            // sign would be lost afterwards.
            if (w[1][0] != '+' && w[1][0] != '-') return why = "the move is written with its sign: +SECONDS", false;
            if (!numbersFrom(1, 1)) return false;
            if (c.numbers[0] != std::floor(c.numbers[0])) return why = "the wall clock moves in whole seconds", false;
            return within(0, 1, -kMostWall, kMostWall, "a move of the wall clock");
        }
        case Kind::Offline:
            if (!exactly(1)) return false;
            if (w[1] != "on" && w[1] != "off") return why = "is 'offline on' or 'offline off'", false;
            c.flag = w[1] == "on";
            return true;
        case Kind::Guide:
            if (!exactly(1)) return false;
            if (w[1] != "on" && w[1] != "off") return why = "is 'guide on' or 'guide off'", false;
            c.flag = w[1] == "on";
            return true;
        case Kind::IapNext:
            if (args != 2 || w[1] != "next") return why = "is 'iap next ok|cancel|fail'", false;
            if (w[2] != "ok" && w[2] != "cancel" && w[2] != "fail")
                return why = "the outcome is ok, cancel or fail, not '" + w[2] + "'", false;
            c.text = w[2];
            return true;
        case Kind::VideoReady:
            // The table gave this line the kind VideoReady; it is replaced here, and parse() looks
            // at c.kind only after read() has returned.
            if (args == 1 && w[1] == "finish") return c.kind = Kind::VideoFinish, true;
            if (args == 1 && w[1] == "close") return c.kind = Kind::VideoClose, true;
            if (args == 2 && w[1] == "ready" && (w[2] == "yes" || w[2] == "no")) {
                c.flag = w[2] == "yes";
                return true;
            }
            return why = "is 'video ready yes|no', 'video finish' or 'video close'", false;
        case Kind::Screenshot:
            if (!exactly(1)) return false;
            c.text = w[1];
            return true;
        case Kind::DumpState:
            // The word "state" is required even when a file is given: "dump out.json" is refused,
            // "dump state out.json" is accepted.
            if (args < 1 || args > 2 || w[1] != "state") return why = "is 'dump state [FILE]'", false;
            if (args == 2) c.text = w[2];
            return true;
        case Kind::Expect: {
            // A minimum rather than an exact count, because the expected value may be several
            // words long.
            if (args < 3) return why = "needs a path, an operator and a value", false;
            c.text = w[1];
            c.op = w[2];
            bool known = false;
            for (const char* op : kOperators) known = known || c.op == op;
            if (!known) return why = "unknown operator '" + c.op + "' (use == != >= <= > <)", false;
            // Skips the command, the path and the operator; the rest of the line is the value,
            // with its spacing.
            c.value = restAfter(line, 3);
            return true;
        }
        case Kind::Frame:
            if (!exactly(1) || !numbersFrom(1, 1)) return false;
            if (c.numbers[0] < 0 || c.numbers[0] != std::floor(c.numbers[0]))
                return why = "a frame number is a whole number from 0", false;
            return within(0, 1, 0, kMostFrames, "a frame number");
        case Kind::Touch:
            if (!exactly(4)) return false;
            c.phase = w[1];
            if (c.phase != "began" && c.phase != "moved" && c.phase != "ended" && c.phase != "cancelled")
                return why = "the phase is began, moved, ended or cancelled, not '" + c.phase + "'", false;
            // The phase is w[1], so the numbers start at w[2]: "touch began 0 100 200" gives the
            // numbers 0, 100 and 200, the finger and then the point.
            if (!numbersFrom(2, 3)) return false;
            if (c.numbers[0] != std::floor(c.numbers[0])) return why = "a finger is a whole number", false;
            return within(0, 1, 0, kMostFinger, "a finger") && within(1, 2, -kMostUnits, kMostUnits, "a point");
        case Kind::Scroll: return exactly(4) && numbersFrom(1, 4) && within(0, 4, -kMostUnits, kMostUnits, "a point or notch count");
        case Kind::Seed:
            if (!exactly(1) || !numbersFrom(1, 1)) return false;
            // The upper bound is the largest unsigned 32-bit value, which a double holds exactly.
            if (c.numbers[0] < 0 || c.numbers[0] > 4294967295.0 || c.numbers[0] != std::floor(c.numbers[0]))
                return why = "a seed is a whole number from 0 to 4294967295", false;
            return true;
        case Kind::Wall:
            if (!exactly(1) || !numbersFrom(1, 1)) return false;
            if (c.numbers[0] < 0 || c.numbers[0] != std::floor(c.numbers[0]))
                return why = "the wall clock is whole seconds since the epoch", false;
            return within(0, 1, 0, kMostWall, "the wall clock");
        case Kind::Size:
            if (!exactly(2) || !numbersFrom(1, 2)) return false;
            for (double v : c.numbers)
                if (v < 16 || v > 8192 || v != std::floor(v)) return why = "a size is whole pixels from 16 to 8192", false;
            return true;
        case Kind::Settings: {
            // Serves only to ask whether the name is known; the command keeps the name as text,
            // not the mode.
            PlayMode mode = PlayMode::NORMAL;
            if (args != 2 || w[1] != "mode") return why = "is 'settings mode relaxed|normal|expert'", false;
            if (!HelperPlayMode::fromName(w[2], mode))
                return why = "the mode is relaxed, normal or expert, not '" + w[2] + "'", false;
            c.text = w[1];
            c.value = w[2];
            return true;
        }
        case Kind::Focus:
            if (!exactly(1)) return false;
            if (w[1] != "lost" && w[1] != "gained") return why = "is 'focus lost' or 'focus gained'", false;
            c.flag = w[1] == "gained";
            return true;
        // No row of the table has these kinds. They are set in the VideoReady case, which returns
        // at once.
        case Kind::VideoFinish:
        case Kind::VideoClose: break;
    }
    return true;
}

}  // namespace

std::string Script::where(const ScriptCommand& command) const {
    return name + ":" + std::to_string(command.line) + ": ";
}

// Stops at the first bad line. `out` then still holds the commands read before it, so the return
// value must be checked before the script is used. `error` is written only on failure.
bool ScriptParser::parse(const std::string& text, const std::string& name, Script& out, std::string& error) {
    out.name = name;
    out.commands.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    bool started = false;  // a command that takes frames or input has come
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches the line in the file.
        ++number;
        std::string line = raw;
        // A comment starts at a '#' that begins the line, or that stands
        // alone after a space ("wait 1  # settle"); "#1" in a text is text.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            // The test for 0 comes first so that the character before the start of the line is not
            // read.
            const bool afterSpace = hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t';
            const bool beforeSpace = hash + 1 >= line.size() || line[hash + 1] == ' ' || line[hash + 1] == '\t';
            // A '#' that fails both tests is kept and the search moves on: "step Try #1 # again"
            // keeps the first one and is cut at the second, leaving "step Try #1".
            if (trim(line.substr(0, hash)).empty() || (afterSpace && beforeSpace)) {
                line = line.substr(0, hash);
                break;
            }
        }
        line = trim(line);
        if (line.empty()) continue;
        const std::vector<std::string> w = words(line);
        const Shape* shape = nullptr;
        // The match is exact and case-sensitive: "Tap" is an unknown command.
        for (const Shape& s : kShapes)
            if (w[0] == s.name) shape = &s;
        const std::string at = name + ":" + std::to_string(number) + ": ";
        if (!shape) {
            error = at + "unknown command '" + w[0] + "'";
            return false;
        }
        ScriptCommand c;
        c.line = number;
        c.kind = shape->kind;
        c.source = line;
        std::string why;
        if (!read(*shape, w, line, c, why)) {
            error = at + w[0] + ": " + why + " (" + shape->usage + ")";
            return false;
        }
        // These three may come in any order among themselves, as none of them sets `started`; any
        // other command, even a step or a setting, closes the set-up part.
        if (c.kind == Kind::Seed || c.kind == Kind::Wall || c.kind == Kind::Size) {
            if (started) {
                error = at + w[0] + " must come before every other command: it sets up the run";
                return false;
            }
        } else {
            started = true;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool ScriptParser::parseFile(const std::string& path, Script& out, std::string& error) {
    // Binary mode leaves the bytes as they are on every platform; carriage returns are dealt with
    // by trim().
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    // Inserting an empty file's buffer sets the fail bit on `text`, but str() still returns an
    // empty string, which parses as a script without commands.
    text << in.rdbuf();
    return parse(text.str(), path, out, error);
}

// Named keys give the engine's code; a single letter or digit gives its lower-case character code,
// so "a" is 97 and "7" is 55. The names in the table must be passed in lower case, as read() does.
int ScriptParser::keyCode(const std::string& name) {
    using engine::KeyCode;
    struct Named {
        const char* name;
        KeyCode code;
    };
    // "back" and "escape" share one code, so keyName() turns either of them into "back".
    static const Named named[] = {
        {"back", KeyCode::Back},   {"escape", KeyCode::Back}, {"enter", KeyCode::Enter}, {"space", KeyCode::Space},
        {"left", KeyCode::Left},   {"right", KeyCode::Right}, {"up", KeyCode::Up},       {"down", KeyCode::Down},
        {"f11", KeyCode::F11},     {"menu", KeyCode::Menu},
    };
    for (const Named& n : named)
        if (name == n.name) return static_cast<int>(n.code);
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    return 0;
}

// The way back from keyCode(), with an empty string for a code that has no name. Upper-case
// letters come out in lower case: 65 gives "a".
std::string ScriptParser::keyName(int code) {
    using engine::KeyCode;
    switch (static_cast<KeyCode>(code)) {
        case KeyCode::Back: return "back";
        case KeyCode::Enter: return "enter";
        case KeyCode::Space: return "space";
        case KeyCode::Left: return "left";
        case KeyCode::Right: return "right";
        case KeyCode::Up: return "up";
        case KeyCode::Down: return "down";
        case KeyCode::F11: return "f11";
        case KeyCode::Menu: return "menu";
        default: break;
    }
    // The range test comes first because isalnum is defined only for EOF and values that fit an
    // unsigned char.
    if (code > 0 && code < 128 && std::isalnum(code)) return std::string(1, static_cast<char>(std::tolower(code)));
    return {};
}
