#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class ScriptClock;

// Writes every input that reaches the game as a script that replays it:
// touches (design points, written exactly) and keys as the event
// dispatcher sees them, and what the host or the running script notes —
// life-cycle events, sandbox outcomes, wall-clock moves, the connection.
// Each entry follows a `frame N` line naming the frame it arrived at; the
// file starts with the seed, the wall clock and the frame size of the
// session (the design width touches are made in follows the frame's shape)
// and ends with
// the frame the session ended at, so that a replay ends where the session
// did.
class SessionRecorder {
public:
    // Opens `path` for writing and starts observing the dispatcher of the
    // running director; `width` and `height` are the frame's pixels (0: not
    // written). false with `error` when the file cannot be written.
    bool start(const std::string& path, uint32_t seed, const ScriptClock& clock, int width, int height,
               std::string& error);
    // A command line as a script writes it ("iap next ok", "background").
    void note(const std::string& command);
    // Writes the last frame, stops observing and closes the file. False
    // when some part of the recording could not be written (a full disk):
    // the file does not replay the session then.
    bool finish();
    bool isRecording() const { return out_ != nullptr; }
    ~SessionRecorder();

private:
    void atCurrentFrame();

    std::unique_ptr<std::ofstream> out_;
    bool writeFailed_ = false;
    const ScriptClock* clock_ = nullptr;
    uint64_t lastFrame_ = UINT64_MAX;
};
