// What the page (and the browser tests driving it) may ask of the running
// game: the state dump, where to click for a thing on screen, and the
// scripted runner for what clicks cannot do (a sandbox's answer, the wall
// clock). Each answer is JSON; the text stays valid until the next call.

#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include "WebHost.h"
#include "WebPlatform.h"
#include "engine/core/Clock.h"
#include "engine/director/Director.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "tools/JsonValue.h"
#include "tools/Script.h"
#include "tools/ScriptClock.h"
#include "tools/ScriptGameAids.h"
#include "tools/ScriptRunner.h"
#include "tools/StateDump.h"

namespace {

std::string& answer() {
    static std::string text;
    return text;
}

const char* give(const JsonValue& value) {
    answer() = value.pretty();
    return answer().c_str();
}

JsonValue failure(const std::string& why) {
    JsonValue out = JsonValue::object();
    out.set("error", JsonValue::string(why));
    return out;
}

// A design point as a point of the canvas in frame pixels from its top
// left; page.js turns those into page coordinates.
JsonValue framePoint(const engine::Vec2& design) {
    const engine::Vec2 p = engine::Director::getInstance()->convertToUI(design);
    JsonValue out = JsonValue::object();
    out.set("x", JsonValue::integer(std::lround(p.x)));
    out.set("y", JsonValue::integer(std::lround(p.y)));
    return out;
}

// Frames of a script, run as fast as they go between two animation frames
// of the page (the page is not drawn meanwhile): the headless runner's way.
class PageScriptHost final : public IScriptHost {
public:
    PageScriptHost(WebHost& web, ScriptClock& clock) : web_(web), clock_(clock) {}
    bool stepFrame() override {
        if (auto iap = std::dynamic_pointer_cast<engine::SandboxPurchasePlugin>(engine::Plugins::sharedPurchase()))
            iap->waitUntilIdle();
        if (auto video =
                std::dynamic_pointer_cast<engine::SandboxRewardedVideoPlugin>(engine::Plugins::sharedRewardedVideo()))
            video->waitUntilIdle();
        clock_.advanceFrame();
        engine::Director::getInstance()->step(1.f / ScriptClock::kFramesPerSecond);
        return true;
    }
    bool saveScreenshot(const std::string& path, std::string& error) override {
        web_.sdl().renderFrame();
        if (web_.sdl().saveScreenshot(path)) return true;
        error = "cannot write the screenshot '" + path + "'";
        return false;
    }
    void enterBackground() override { web_.sdl().enterBackground(); }
    void enterForeground() override { web_.sdl().enterForeground(); }

private:
    WebHost& web_;
    ScriptClock& clock_;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lumivale_state() { return give(StateDump::build()); }

// `what` is "next" (the next object the panel lists: where to tap it, or
// `dragFrom` and `dragTo` of the drag that brings it into view), "empty" (a spot of
// the picture without objects), "node:NAME", "text:TITLE" or "panel:ID" (a
// menu entry's main button; `shortBy` says how far the list must scroll
// first, `wheel` where a wheel scrolls it).
EMSCRIPTEN_KEEPALIVE const char* lumivale_where(const char* what) {
    const std::string w = what ? what : "";
    engine::Vec2 point;
    std::string error;
    bool found = false;
    if (w == "next") {
        ScriptGameAids::NextObject next;
        if (!ScriptGameAids::nextListedObject(next, error)) return give(failure(error));
        if (!next.drag) {
            JsonValue out = framePoint(next.tapAt);
            out.set("name", JsonValue::string(next.name));
            return give(out);
        }
        // Not wholly on the screen: the drag over the picture that brings it nearer.
        JsonValue out = JsonValue::object();
        out.set("name", JsonValue::string(next.name));
        out.set("dragFrom", framePoint(next.dragFrom));
        out.set("dragTo", framePoint(next.dragTo));
        return give(out);
    } else if (w == "empty") {
        found = ScriptGameAids::emptySpotOnPicture(point, error);
    } else if (w.rfind("node:", 0) == 0) {
        found = ScriptGameAids::nodeCentre(w.substr(5), point, error);
    } else if (w.rfind("text:", 0) == 0) {
        found = ScriptGameAids::buttonTitled(w.substr(5), point, error);
    } else if (w.rfind("panel:", 0) == 0) {
        ScriptGameAids::MenuPanelTarget target;
        if (!ScriptGameAids::menuPanelButton(w.substr(6), target, error)) return give(failure(error));
        JsonValue out = framePoint(target.button);
        const engine::Vec2 origin = engine::Director::getInstance()->convertToUI(engine::Vec2{0.f, 0.f});
        const engine::Vec2 across = engine::Director::getInstance()->convertToUI(engine::Vec2{target.shortBy, 0.f});
        out.set("shortBy", JsonValue::integer(std::lround(across.x - origin.x)));
        out.set("wheel", framePoint(target.wheelAt));
        return give(out);
    } else {
        return give(failure("'" + w + "': ask for next, empty, node:NAME, text:TITLE or panel:ID"));
    }
    return give(found ? framePoint(point) : failure(error));
}

// Runs a script (the desktop runner's commands) to its end. The session's
// clocks move with its frames meanwhile, as in a scripted desktop run; the
// page's own clocks come back afterwards.
EMSCRIPTEN_KEEPALIVE const char* lumivale_run_script(const char* text) {
    WebHost* web = WebHost::current();
    if (!web) return give(failure("the game is not running"));
    Script script;
    std::string error;
    if (!ScriptParser::parse(text ? text : "", "page script", script, error)) return give(failure(error));
    auto clock = std::make_shared<ScriptClock>(engine::SystemClock().wallSeconds());
    engine::Clock::set(clock);
    JsonValue printed = JsonValue::array();
    ScriptRunner::Options options;
    options.print = [&printed](const std::string& line) { printed.push(JsonValue::string(line)); };
    PageScriptHost host(*web, *clock);
    ScriptRunner runner(host, *clock, options);
    const bool ok = runner.run(script);
    engine::Clock::set(nullptr);
    JsonValue out = JsonValue::object();
    out.set("ok", JsonValue::boolean(ok));
    if (!ok) out.set("error", JsonValue::string(runner.error()));
    out.set("printed", std::move(printed));
    return give(out);
}

// The line the window keeps at the top for the player ("" when none).
EMSCRIPTEN_KEEPALIVE const char* lumivale_notice() {
    answer() = WebPlatform::notice();
    return answer().c_str();
}

// Frames the page has drawn since it started.
EMSCRIPTEN_KEEPALIVE double lumivale_frames() {
    WebHost* web = WebHost::current();
    return web ? static_cast<double>(web->framesDrawn()) : 0.0;
}

}  // extern "C"
