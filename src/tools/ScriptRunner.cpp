/*
 * Plays a parsed script against the running game: run() passes each command in turn to execute(),
 * which turns it into touches, keys, wheel turns, sandbox settings, state checks or pictures. Time
 * moves on only through frames(), which asks the host for one frame after another, so a gesture's
 * length is a count of frames. Touch input goes to the director's event dispatcher in design
 * points. Commands that look for something on the screen ask ScriptGameAids for a point and then
 * go through the same tap() and drag() as plain ones. The first false result ends the run, and
 * once stopped_ is set no further frame is stepped.
 */
#include "tools/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/HostWindow.h"
#include "services/PlayerSettings.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "game/FirstGameGuide.h"
#include "tools/JsonValue.h"
#include "tools/ScriptClock.h"
#include "tools/ScriptGameAids.h"
#include "tools/SessionRecorder.h"
#include "tools/StateDump.h"

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

namespace {

// Script fingers: one for taps and drags, two more for pinches. The window's
// mouse is finger 0, so a script playing in a window does not take it over.
constexpr int kFinger = 1;
constexpr int kPinchA = 2;
constexpr int kPinchB = 3;
// The fingers start this far left and right of the centre, so 200 apart; a factor of 2 ends with
// them 400 apart.
constexpr float kPinchHalfSpan = 100.f;  // design units
constexpr int kPinchFrames = 18;
constexpr double kWheelStepFactor = 1.1;  // as a desktop wheel notch zooms
constexpr int kWheelHoldFrames = 15;      // the wheel's fingers lift after it has been still
constexpr double kFindNextDragSeconds = 0.3;

engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }

engine::Vec2 point(double x, double y) { return engine::Vec2{static_cast<float>(x), static_cast<float>(y)}; }

// Rounds to the nearest frame, so a time shorter than half a frame gives 0; drag() raises that to
// 1 itself.
int64_t framesFor(double seconds) { return std::llround(seconds * ScriptClock::kFramesPerSecond); }

// Makes a file name from a step's number and words: 3 and "Open the shop!" give
// "03-open-the-shop.png". Each run of other characters becomes one dash, and none is left at
// either end of the words. Text without letters or digits gives just "03-.png".
std::string stepName(int number, const std::string& text) {
    std::string slug;
    for (const char c : text) {
        // isalnum() and tolower() are undefined for negative values, which a plain char may hold
        // for bytes of non-English text, hence the casts.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
        // At most one character is added per turn, so the words never grow beyond 40 characters.
        if (slug.size() >= 40) break;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    return prefix + slug + ".png";
}

// True only when the whole text is a number: "12" passes, "12 coins" does not, because strtod()
// stops at the space. `out` may be written even when the result is false, so use it only after
// true.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

ScriptRunner::ScriptRunner(IScriptHost& host, ScriptClock& clock, Options options)
    : host_(host), clock_(clock), options_(std::move(options)) {
    // The parameter has been moved from by now, so the test has to look at the member.
    if (!options_.print) options_.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    // A script plays as it is written: no guide stands in its way unless it
    // asks for one.
    FirstGameGuide::setAllowed(false);
}

// Stops at the first command that fails, since later commands usually count on the state the
// earlier ones left.
bool ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& c : script.commands) {
        if (!execute(script, c)) return false;
        if (stopped_) {
            error_ = script.where(c) + "the window was closed before the script ended";
            return false;
        }
    }
    return true;
}

// Always returns false, so that a caller can store the message and leave in one statement.
bool ScriptRunner::fail(const Script& script, const ScriptCommand& c, const std::string& why) {
    error_ = script.where(c) + c.source + ": " + why;
    return false;
}

// A count of zero or less steps nothing and still succeeds, unless the session has stopped. After
// stepFrame() has once returned false, every later call returns false without touching the host.
bool ScriptRunner::frames(int64_t count) {
    for (int64_t i = 0; i < count && !stopped_; ++i)
        if (!host_.stepFrame()) stopped_ = true;
    return !stopped_;
}

// Takes two frames: one with the finger down, so that the game runs while it is held, and one
// after the lift, so that the next command sees what the tap did.
bool ScriptRunner::tap(const engine::Vec2& p) {
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Began, kFinger, p);
    if (!frames(1)) return false;
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, kFinger, p);
    return frames(1);
}

// Moves the finger in n equal parts, one a frame, then lets it rest a frame before lifting, n + 2
// frames in all. With n = 4, a drag from x = 0 to x = 100 moves to 25, 50, 75 and 100.
bool ScriptRunner::drag(const engine::Vec2& from, const engine::Vec2& to, double seconds) {
    const int64_t n = std::max<int64_t>(1, framesFor(seconds));
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Began, kFinger, from);
    for (int64_t i = 1; i <= n; ++i) {
        if (!frames(1)) return false;
        // Counting from 1 to n makes the first move leave the start and the last one land on `to`,
        // where the finger also lifts.
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
        events().dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, kFinger, from + (to - from) * t);
    }
    if (!frames(1)) return false;
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, kFinger, to);
    return frames(1);
}

// Spreads or closes two fingers on a level line about a centre that stays still. A factor above 1
// spreads them, one below 1 brings them together. With `steps` at 0 they go down and lift without
// moving.
bool ScriptRunner::pinch(const engine::Vec2& centre, double factor, int steps, int holdFrames) {
    const engine::Vec2 side{kPinchHalfSpan, 0.f};
    // Both fingers go down before a frame is run, so no frame sees one of them alone, which could
    // pass for a drag.
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Began, kPinchA, centre - side);
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Began, kPinchB, centre + side);
    // Kept outside the loop because the fingers must lift where the last move left them.
    engine::Vec2 offset = side;
    for (int i = 1; i <= steps; ++i) {
        if (!frames(1)) return false;
        // A power, not a straight line, so that each step zooms by the same ratio: factor 4 in 2
        // steps takes the offset from 100 to 200 and then to 400.
        const double f = std::pow(factor, static_cast<double>(i) / steps);
        offset = side * static_cast<float>(f);
        events().dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, kPinchA, centre - offset);
        events().dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, kPinchB, centre + offset);
    }
    if (!frames(holdFrames)) return false;
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, kPinchA, centre - offset);
    events().dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, kPinchB, centre + offset);
    return frames(1);
}

// With both flags it is a full press, held for one frame. With `down` alone the key stays held
// over the following commands until a KeyUp releases it.
bool ScriptRunner::key(int code, bool down, bool up) {
    const auto k = static_cast<engine::KeyCode>(code);
    if (down) events().dispatchKey(k, true);
    if (up) {
        if (down && !frames(1)) return false;
        events().dispatchKey(k, false);
    }
    return frames(1);
}

// Puts the command's own text into the recording, if one is being made. execute() calls it just
// before the change, so that the text stands ahead of whatever the change causes.
void ScriptRunner::note(const ScriptCommand& c) {
    if (recorder_) recorder_->note(c.source);
}

// With the folder "shots", "a.png" becomes "shots/a.png"; an absolute path stays as it is, and so
// does every path when no folder is set.
std::string ScriptRunner::resolveShot(const std::string& file) const {
    if (options_.screenshotDir.empty() || fs::path(file).is_absolute()) return file;
    return (fs::path(options_.screenshotDir) / file).string();
}

// Compares as numbers when both the state's value and the script's are numbers, otherwise as text,
// where only == and != have a meaning. With coins at 120, ">= 100" holds as a number comparison,
// while ">= many" fails with a message.
bool ScriptRunner::expect(const Script& script, const ScriptCommand& c) {
    const JsonValue dump = StateDump::build();
    // Handed to lookUp() as working space, so it and `dump` must both outlive the use of `actual`.
    JsonValue scratch;
    const JsonValue* actual = StateDump::lookUp(dump, c.text, scratch);
    if (!actual) return fail(script, c, "the state has no '" + c.text + "'");
    const std::string shown = actual->brief();
    double want = 0;
    const bool numeric = actual->isNumber() && parseNumber(c.value, want);
    bool ok = false;
    if (numeric) {
        const double have = static_cast<double>(actual->asInteger());
        if (c.op == "==") ok = have == want;
        if (c.op == "!=") ok = have != want;
        if (c.op == ">=") ok = have >= want;
        if (c.op == "<=") ok = have <= want;
        if (c.op == ">") ok = have > want;
        if (c.op == "<") ok = have < want;
    } else if (c.op == "==" || c.op == "!=") {
        // Empty text is written as "" in a script.
        const std::string want_text = c.value == "\"\"" ? std::string() : c.value;
        // Equality of the texts must agree with what the operator asks: "menu" against "menu"
        // gives true for == and false for !=.
        ok = (shown == want_text) == (c.op == "==");
    } else {
        return fail(script, c, c.text + " is " + shown + ", which does not compare with " + c.op);
    }
    if (!ok) return fail(script, c, "expected " + c.text + " " + c.op + " " + c.value + ", but it is " +
                                        (shown.empty() ? "\"\"" : shown));
    return true;
}

// Prints a numbered line with the player's counters and, when a screenshot folder is set, saves a
// picture named after the step. Its error text lacks the place in the script, which execute() puts
// in front.
bool ScriptRunner::step(const Script&, const ScriptCommand& c) {
    ++steps_;
    // One dump serves all the fields, so the printed values belong to the same moment.
    const JsonValue dump = StateDump::build();
    auto field = [&](const char* path) {
        JsonValue scratch;
        const JsonValue* v = StateDump::lookUp(dump, path, scratch);
        return v ? v->brief() : std::string("?");
    };
    // snprintf() cuts a longer line to fit. The 52 in the format only pads short texts, so a long
    // one pushes the counters to the right.
    char line[512];
    std::snprintf(line, sizeof line, "step %2d: %-52s coins %s, crystals %s, stars %s, energy %s/%s", steps_,
                  c.text.c_str(), field("player.coins").c_str(), field("player.crystals").c_str(),
                  field("player.stars").c_str(), field("player.energy").c_str(), field("player.maxEnergy").c_str());
    options_.print(line);
    if (options_.screenshotDir.empty()) return true;
    std::string why;
    const std::string file = (fs::path(options_.screenshotDir) / stepName(steps_, c.text)).string();
    if (!host_.saveScreenshot(file, why)) {
        error_ = "step " + std::to_string(steps_) + ": " + why;
        return false;
    }
    return true;
}

// Looks the button up afresh on every turn, as scrolling moves it; an overshoot changes the sign
// of shortBy and is wheeled back on the next turn.
bool ScriptRunner::tapPanel(const Script& script, const ScriptCommand& c) {
    // Wheel the list until the panel's button is on screen, then tap it.
    constexpr int kMostTurns = 60;
    constexpr float kNotch = 60.f;  // design units a wheel notch scrolls a list
    std::string why;
    for (int turn = 0; turn <= kMostTurns; ++turn) {
        ScriptGameAids::MenuPanelTarget target;
        if (!ScriptGameAids::menuPanelButton(c.text, target, why)) return fail(script, c, why);
        if (target.shortBy == 0.f) return tap(target.button);
        if (turn == kMostTurns) break;
        // Rounded up so that a small remainder still turns the wheel: 130 units short gives 3
        // notches, 30 short gives 1.
        const float notches = std::ceil(std::abs(target.shortBy) / kNotch);
        // Turning down brings what lies right into view.
        if (!events().dispatchScrollAtDesignPoint(target.wheelAt, 0.f, target.shortBy > 0 ? -notches : notches))
            return fail(script, c, "the menu list does not scroll");
        // Lets the list act on the wheel before its position is read again.
        if (!frames(1)) return false;
    }
    return fail(script, c, "the panel of '" + c.text + "' does not come on screen");
}

bool ScriptRunner::findNext(const Script& script, const ScriptCommand& c) {
    // Drag the picture until the object is on the screen, then tap it.
    constexpr int kMostDrags = 6;
    std::string why;
    std::string name;
    // One more look than there are drags, so the result of the sixth drag is still checked.
    for (int drags = 0; drags <= kMostDrags; ++drags) {
        ScriptGameAids::NextObject next;
        if (!ScriptGameAids::nextListedObject(next, why)) return fail(script, c, why);
        if (!next.drag) return tap(next.tapAt);
        name = next.name;
        if (drags == kMostDrags) break;
        // About a unit a frame: every step of the drag is a move, never a
        // still finger, so no drag ends as a tap on the picture.
        const float length = next.dragFrom.distance(next.dragTo);
        // A 7.8 unit drag takes 7 steps and one below a unit takes 1. Long drags stop at the frame
        // count of kFindNextDragSeconds and so move further in each frame. The next line turns the
        // steps into seconds, which drag() rounds back to the same count.
        const int64_t steps = std::clamp<int64_t>(static_cast<int64_t>(length), 1, framesFor(kFindNextDragSeconds));
        if (!drag(next.dragFrom, next.dragTo, static_cast<double>(steps) / ScriptClock::kFramesPerSecond)) return false;
    }
    return fail(script, c,
                "the next object, '" + name + "', is not on the screen after " + std::to_string(kMostDrags) + " drags");
}

// Each kind returns from its own case. Those that end in frames() let the game react before the
// next command; those that return true directly leave the session on the same frame.
bool ScriptRunner::execute(const Script& script, const ScriptCommand& c) {
    const auto& n = c.numbers;
    std::string why;
    engine::Vec2 target;
    switch (c.kind) {
        case Kind::Seed:
        case Kind::Wall:
        case Kind::Size: return true;  // applied by the host before the launch
        case Kind::Wait: return frames(framesFor(n[0]));
        case Kind::Frame: {
            const auto frame = static_cast<uint64_t>(n[0]);
            // Tested before the subtraction below, because the counts are unsigned and would wrap
            // round. At frame 100, a command for frame 250 runs 150 frames, and one for frame 100
            // runs none.
            if (frame < clock_.frames())
                return fail(script, c, "frame " + std::to_string(frame) + " has passed already (the session is at frame " +
                                           std::to_string(clock_.frames()) + ")");
            return frames(static_cast<int64_t>(frame - clock_.frames()));
        }
        case Kind::Tap: return tap(point(n[0], n[1]));
        case Kind::Drag: return drag(point(n[0], n[1]), point(n[2], n[3]), n[4]);
        case Kind::Pinch: return pinch(point(n[0], n[1]), n[2], kPinchFrames, 0);
        case Kind::Wheel: {
            // As a desktop wheel does: a list or scroll view under the
            // pointer scrolls, elsewhere the wheel zooms.
            if (events().dispatchScrollAtDesignPoint(point(n[0], n[1]), 0.f, static_cast<float>(n[2]))) return frames(1);
            // One step a notch: 3 notches zoom by 1.1 cubed, 1.331, with offsets of 110, 121 and
            // 133.1; -3 notches zoom out by the inverse.
            const int steps = static_cast<int>(std::abs(n[2]));
            return pinch(point(n[0], n[1]), std::pow(kWheelStepFactor, n[2]), steps, kWheelHoldFrames);
        }
        // Runs no frame and ignores whether anything scrolled; unlike Wheel, it never falls back
        // to a zoom.
        case Kind::Scroll:
            events().dispatchScrollAtDesignPoint(point(n[0], n[1]), static_cast<float>(n[2]), static_cast<float>(n[3]));
            return true;
        case Kind::Key: return key(ScriptParser::keyCode(c.key), true, true);
        case Kind::KeyDown: return key(ScriptParser::keyCode(c.key), true, false);
        case Kind::KeyUp: return key(ScriptParser::keyCode(c.key), false, true);
        // Sends one raw touch event without running a frame, so a script can place several fingers
        // within the same frame. It has to bring its own Wait or Frame for time to pass.
        case Kind::Touch: {
            // Stays in force for any phase word other than the three below.
            engine::TouchPhase phase = engine::TouchPhase::Cancelled;
            if (c.phase == "began") phase = engine::TouchPhase::Began;
            if (c.phase == "moved") phase = engine::TouchPhase::Moved;
            if (c.phase == "ended") phase = engine::TouchPhase::Ended;
            events().dispatchTouchAtDesignPoint(phase, static_cast<int>(n[0]), point(n[1], n[2]));
            return true;
        }
        case Kind::TapNode:
            if (!ScriptGameAids::nodeCentre(c.text, target, why)) return fail(script, c, why);
            return tap(target);
        case Kind::TapText:
            if (!ScriptGameAids::buttonTitled(c.text, target, why)) return fail(script, c, why);
            return tap(target);
        case Kind::FindNext: return findNext(script, c);
        case Kind::Miss:
            if (!ScriptGameAids::emptySpotOnPicture(target, why)) return fail(script, c, why);
            return tap(target);
        case Kind::TapPanel: return tapPanel(script, c);
        case Kind::Background:
            host_.enterBackground();
            return frames(1);
        case Kind::Foreground:
            host_.enterForeground();
            return frames(1);
        case Kind::Guide:
            FirstGameGuide::setAllowed(c.flag);
            return true;
        case Kind::Clock:
            note(c);
            clock_.moveWall(static_cast<int64_t>(n[0]));
            return true;
        case Kind::Offline: {
            note(c);
            // The flag means offline, hence the negation. The video sandbox is told separately,
            // and the cast gives null and skips it when another plugin is installed.
            engine::Device::setInternetAvailable(!c.flag);
            if (auto video = std::dynamic_pointer_cast<engine::SandboxRewardedVideoPlugin>(
                    engine::Plugins::sharedRewardedVideo()))
                video->setInternetAvailable(!c.flag);
            return true;
        }
        case Kind::IapNext: {
            auto iap = std::dynamic_pointer_cast<engine::SandboxPurchasePlugin>(engine::Plugins::sharedPurchase());
            if (!iap) return fail(script, c, "the purchase sandbox is not installed");
            note(c);
            // Any word other than "ok" and "cancel" counts as a failure, the one outcome that also
            // carries a reason.
            const engine::PurchaseOutcome outcome = c.text == "ok"       ? engine::PurchaseOutcome::Success
                                                    : c.text == "cancel" ? engine::PurchaseOutcome::Cancel
                                                                         : engine::PurchaseOutcome::Failure;
            iap->setNextPurchaseOutcome(outcome, outcome == engine::PurchaseOutcome::Failure ? "declined by the script"
                                                                                             : "");
            return true;
        }
        case Kind::VideoReady:
        case Kind::VideoFinish:
        case Kind::VideoClose: {
            auto video =
                std::dynamic_pointer_cast<engine::SandboxRewardedVideoPlugin>(engine::Plugins::sharedRewardedVideo());
            if (!video) return fail(script, c, "the rewarded-video sandbox is not installed");
            // Finishing or closing needs a video on the screen, while VideoReady may come at any
            // time. Both checks stand before note(), so a refused command is not recorded.
            if (c.kind != Kind::VideoReady && !video->isShowing()) return fail(script, c, "no video is playing");
            note(c);
            if (c.kind == Kind::VideoReady) video->setVideosAvailable(c.flag);
            if (c.kind == Kind::VideoFinish) video->finishVideo();
            if (c.kind == Kind::VideoClose) video->closeVideo();
            return frames(1);
        }
        case Kind::Screenshot:
            if (!host_.saveScreenshot(resolveShot(c.text), why)) return fail(script, c, why);
            return true;
        case Kind::DumpState: {
            const std::string text = StateDump::build().pretty();
            if (c.text.empty()) {
                // Drops the text's last character; the default print ends the line itself.
                options_.print(text.substr(0, text.size() - 1));
                return true;
            }
            // Binary mode keeps line ends the same on every platform, and an existing file is
            // replaced.
            std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
            // The stream tests false after a failed open as well as a failed write, so one check
            // covers both.
            if (!(out << text)) return fail(script, c, "cannot write '" + c.text + "'");
            return true;
        }
        case Kind::Settings: {
            // As the settings window would: the store and what follows.
            note(c);
            PlayMode mode = PlayMode::NORMAL;
            HelperPlayMode::fromName(c.value, mode);
            static_cast<void>(PlayerSettings::session()->setMode(mode));
            return true;
        }
        case Kind::Focus:
            note(c);
            engine::HostWindow::reportFocus(c.flag);
            return frames(1);
        case Kind::Expect: return expect(script, c);
        case Kind::Step:
            if (!step(script, c)) {
                // step() gives only the step's number and the reason, so the place in the script
                // is added here.
                error_ = script.where(c) + error_;
                return false;
            }
            return true;
    }
    return true;
}
