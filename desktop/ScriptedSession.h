#pragma once

#include <memory>
#include <string>

#include "tools/ScriptRunner.h"

namespace engine {
class ApplicationDelegate;
namespace sdl {
class SdlHost;
}
}  // namespace engine

struct HostOptions;

// A session on the session's own clocks: the game under a script (--script,
// or the bundled demo when headless), recorded (--record), or both. Frames
// are fixed 1/60 s steps: as fast as the machine goes headless, paced to
// real time in a window. The seed is --seed when given, else the script's
// `seed` line, else 1 (a person's unscripted session gets a random one,
// which its recording keeps); the wall clock starts at the script's `wall`
// line, else at the system time.
class ScriptedSession final : public IScriptHost {
public:
    explicit ScriptedSession(const HostOptions& options);
    ~ScriptedSession() override;

    // Reads the script and sets the seed and the clocks up; call before the
    // host opens. false (with the message printed) on a script that does
    // not parse.
    bool prepare();
    // The frame size in pixels a recorded session was made in (its `size`
    // line), for the host to open at; false when the script names none.
    bool recordedFrameSize(int& width, int& height) const;
    // Launches the game in the open host and plays the session. The exit
    // code: 0 when every command ran and every expectation held.
    int run(engine::sdl::SdlHost& host, engine::ApplicationDelegate& app);

    bool stepFrame() override;
    bool saveScreenshot(const std::string& path, std::string& error) override;
    void enterBackground() override;
    void enterForeground() override;

    // Where the bundled demo's script lies in the pack.
    static constexpr const char* kDemoScript = "scripts/demo.script";

private:
    void waitForSandboxes();
    void finishVideoOfTheWindow();
    int playOnUntilClosed();

    engine::sdl::SdlHost* host_ = nullptr;
    engine::ApplicationDelegate* app_ = nullptr;
    const HostOptions& options_;
    struct State;
    std::unique_ptr<State> state_;
};
