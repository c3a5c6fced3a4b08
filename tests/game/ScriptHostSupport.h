#pragma once

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "tools/ScriptClock.h"
#include "tools/ScriptRunner.h"

namespace game_test {

// A script host that steps the director in 1/60 s frames, counting them on
// the session clock, takes no pictures and notes the life-cycle events it
// is sent.
class DirectorScriptHost final : public IScriptHost {
public:
    explicit DirectorScriptHost(ScriptClock& clock) : clock_(clock) {}
    bool stepFrame() override {
        clock_.advanceFrame();
        engine::Director::getInstance()->step(1.f / 60.f);
        return true;
    }
    bool saveScreenshot(const std::string&, std::string& error) override {
        error = "no pictures here";
        return false;
    }
    void enterBackground() override { lifeCycle.push_back("background"); }
    void enterForeground() override { lifeCycle.push_back("foreground"); }
    std::vector<std::string> lifeCycle;

private:
    ScriptClock& clock_;
};

}  // namespace game_test
