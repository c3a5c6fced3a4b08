#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "tools/Script.h"

class SessionRecorder;
class ScriptClock;

// What a script needs of the host that runs it: frames, pictures of them and
// the application's life cycle. The desktop host implements it over its
// window (headless or visible); tests implement it over a bare director.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // Runs one fixed 1/60 s frame, the session's clocks included. false when
    // the run must stop (the window was closed).
    virtual bool stepFrame() = 0;
    // Draws the current frame into a PNG file.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

// Plays a parsed script against the running game: injects touches and keys
// through the event dispatcher, drives the sandboxes, moves the clocks and
// checks expectations. Every command that cannot run, and every failed
// expectation, stops the run with a message naming the script line.
class ScriptRunner {
public:
    struct Options {
        // Relative screenshot files and the pictures of `step` go here
        // (`step` takes none when empty).
        std::string screenshotDir;
        // Where `dump state` without a file and `step` lines go.
        std::function<void(const std::string&)> print;
    };

    ScriptRunner(IScriptHost& host, ScriptClock& clock, Options options);

    // Notes sandbox outcomes, clock moves and the connection in `recorder`
    // as they happen (touches and keys it sees itself).
    void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

    // Runs every command; false with `error()` set at the first failure.
    bool run(const Script& script);
    const std::string& error() const { return error_; }
    // How many `step` commands ran.
    int stepsTaken() const { return steps_; }

private:
    bool frames(int64_t count);
    bool tap(const engine::Vec2& point);
    bool execute(const Script& script, const ScriptCommand& c);
    bool fail(const Script& script, const ScriptCommand& c, const std::string& why);
    bool drag(const engine::Vec2& from, const engine::Vec2& to, double seconds);
    bool pinch(const engine::Vec2& centre, double factor, int frames, int holdFrames);
    bool key(int code, bool down, bool up);
    bool expect(const Script& script, const ScriptCommand& c);
    bool tapPanel(const Script& script, const ScriptCommand& c);
    bool findNext(const Script& script, const ScriptCommand& c);
    bool step(const Script& script, const ScriptCommand& c);
    std::string resolveShot(const std::string& file) const;
    void note(const ScriptCommand& c);

    IScriptHost& host_;
    ScriptClock& clock_;
    Options options_;
    SessionRecorder* recorder_ = nullptr;
    std::string error_;
    bool stopped_ = false;
    int steps_ = 0;
};
