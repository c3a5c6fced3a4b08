#pragma once

#include <string>
#include <vector>

// A script of the scripted runner: one command a line, `#` starts a comment.
// docs/scripting.md describes every command; the parser checks each line's
// arguments so that a mistake is reported before anything runs, naming the
// file and the line.
struct ScriptCommand {
    enum class Kind {
        Wait,        // number[0] seconds
        Tap,         // number[0..1] x y
        TapNode,     // text: node name
        Drag,        // number[0..3] x1 y1 x2 y2, number[4] seconds
        Pinch,       // number[0..1] x y, number[2] factor
        Wheel,       // number[0..1] x y, number[2] steps
        Key,         // key: press and release
        KeyDown,     // key
        KeyUp,       // key
        FindNext,
        Miss,
        TapPanel,    // text: menu entry id
        TapText,     // text: button title
        Background,
        Foreground,
        Clock,       // number[0] seconds the wall clock moves
        Offline,     // flag: true = offline
        Guide,       // flag: true = the first game's guide may show
        IapNext,     // text: ok, cancel or fail
        VideoReady,  // flag
        VideoFinish,
        VideoClose,
        Screenshot,  // text: file
        DumpState,   // text: file, or empty for the standard output
        Expect,      // text: path, op: operator, value: expected text
        Step,        // text: what the step is about
        Frame,       // number[0]: wait until the engine has run this many frames
        Touch,       // phase, number[0] id, number[1..2] x y
        Scroll,      // number[0..1] x y, number[2..3] notches across and down
        Seed,        // number[0]
        Wall,        // number[0]: wall clock at the start, seconds since the epoch
        Size,        // number[0..1]: the frame size in pixels a recording was made in
        Settings,    // text: the setting ("mode"), value: what it becomes
        Focus,       // flag: true = the window regains the focus, false = loses it
    };

    int line = 0;
    Kind kind = Kind::Wait;
    std::vector<double> numbers;
    std::string text;
    std::string op;
    std::string value;
    std::string key;     // key name, lower case
    std::string phase;   // began, moved, ended, cancelled
    bool flag = false;
    std::string source;  // the line as written
};

struct Script {
    std::string name;  // file name, for messages
    std::vector<ScriptCommand> commands;

    // "demo.script:12: " — how messages about a line begin.
    std::string where(const ScriptCommand& command) const;
};

class ScriptParser {
public:
    // false with `error` naming the line and what is wrong with it.
    static bool parse(const std::string& text, const std::string& name, Script& out, std::string& error);
    static bool parseFile(const std::string& path, Script& out, std::string& error);
    // The key names `key` accepts ("back", "enter", "space", the arrows,
    // "menu", "f11", a letter or a digit); 0 when the name is unknown.
    static int keyCode(const std::string& name);
    static std::string keyName(int code);
};
