// The scripted runner's parts on their own: the parser, the state dump's
// paths and the runner driving a bare director through a test host.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tools/JsonValue.h"
#include "tools/Script.h"
#include "tools/ScriptClock.h"
#include "tools/ScriptRunner.h"
#include "tools/SessionRecorder.h"
#include "tools/StateDump.h"
#include "support/TestSupport.h"
#include "ScriptHostSupport.h"

using Kind = ScriptCommand::Kind;

namespace {

// A parse error is recorded with EXPECT, not ASSERT, because a gtest ASSERT can't be used in a
// function that returns a value. The test then goes on with whatever the parser left in the
// script, so callers that index commands rely on the text being valid. The file name passed here
// is why the expected messages below begin with "t.script:".
Script parsed(const std::string& text) {
    Script script;
    std::string error;
    EXPECT_TRUE(ScriptParser::parse(text, "t.script", script, error)) << error;
    return script;
}

}  // namespace

// The rows hold single lines without a closing newline, so this also covers a script whose last
// line ends at the end of the text. Numbers are compared exactly, count included, so an argument
// that is dropped or added fails the row.
TEST(ScriptParser, ReadsEachCommandWithItsArguments) {
    struct Case {
        const char* line;
        Kind kind;
        std::vector<double> numbers;
        std::string text;
    };
    // A drag with four numbers comes out with five: the parser fills in a time of 0.3, while an
    // explicit 2 is kept. Spaces around the text of tap-text are trimmed but the one inside "Play
    // now!" stays. In "#1 # the first" the first hash belongs to the text and the second begins a
    // comment. A signed clock move keeps its sign in the number. For "settings mode relaxed" the
    // text holds just "mode"; the chosen mode goes to the value field, checked after the loop.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, {1.5}, ""},
        {"tap 10 20.5", Kind::Tap, {10, 20.5}, ""},
        {"drag 1 2 3 4", Kind::Drag, {1, 2, 3, 4, 0.3}, ""},
        {"drag 1 2 3 4 2", Kind::Drag, {1, 2, 3, 4, 2}, ""},
        {"pinch 740 384 0.5", Kind::Pinch, {740, 384, 0.5}, ""},
        {"wheel 740 384 -3", Kind::Wheel, {740, 384, -3}, ""},
        {"tap-node btn_close", Kind::TapNode, {}, "btn_close"},
        {"tap-text  Play now! ", Kind::TapText, {}, "Play now!"},
        {"tap-text #1 # the first", Kind::TapText, {}, "#1"},
        {"tap-panel market", Kind::TapPanel, {}, "market"},
        {"clock +600", Kind::Clock, {600}, ""},
        {"clock -60", Kind::Clock, {-60}, ""},
        {"iap next cancel", Kind::IapNext, {}, "cancel"},
        {"video finish", Kind::VideoFinish, {}, ""},
        {"video close", Kind::VideoClose, {}, ""},
        {"dump state", Kind::DumpState, {}, ""},
        {"dump state out.json", Kind::DumpState, {}, "out.json"},
        {"screenshot a.png", Kind::Screenshot, {}, "a.png"},
        {"frame 120", Kind::Frame, {120}, ""},
        {"touch moved 2 1.25 3.5", Kind::Touch, {2, 1.25, 3.5}, ""},
        {"scroll 10 20 0 -1", Kind::Scroll, {10, 20, 0, -1}, ""},
        {"step The menu opens", Kind::Step, {}, "The menu opens"},
        {"size 1024 768", Kind::Size, {1024, 768}, ""},
        {"settings mode relaxed", Kind::Settings, {}, "mode"},
        {"focus lost", Kind::Focus, {}, ""},
    };
    // The size check is an ASSERT because the next line takes entry 0, which must exist. The lines
    // stay apart in separate scripts, so the expected line number is 1 for each.
    for (const Case& c : cases) {
        const Script script = parsed(c.line);
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        const ScriptCommand& command = script.commands[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.numbers, c.numbers) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_EQ(command.line, 1) << c.line;
    }
    // The fields the table has no column for are checked from here on: operator, value, flag and
    // key. The right side of an expectation stays the text "10" even though it looks like a
    // number.
    const Script expect = parsed("expect player.coins >= 10");
    EXPECT_EQ(expect.commands[0].text, "player.coins");
    EXPECT_EQ(expect.commands[0].op, ">=");
    EXPECT_EQ(expect.commands[0].value, "10");
    // One flag field serves several commands: "on", "yes" and "gained" set it, "no" leaves it
    // false. Key names are stored in lower case, so "Back" reads as "back".
    const Script flags = parsed("offline on\nvideo ready no\nkey Back\n");
    EXPECT_TRUE(flags.commands[0].flag);
    EXPECT_FALSE(flags.commands[1].flag);
    EXPECT_EQ(flags.commands[2].key, "back");
    const Script settings = parsed("settings mode expert\nfocus gained\n");
    EXPECT_EQ(settings.commands[0].value, "expert");
    EXPECT_TRUE(settings.commands[1].flag);
}

TEST(ScriptParser, CommentsAndBlankLinesKeepTheLineNumbersOfWhatFollows) {
    const Script script = parsed("# a script\n\nwait 1   # settle\n   #indented\ntap 1 2 #\n");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 5);
    EXPECT_EQ(script.where(script.commands[1]), "t.script:5: ");
}

TEST(ScriptParser, AMistakeNamesTheFileTheLineAndWhatTheLineShouldLookLike) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Two rows put a valid "wait 1" first, to show that the reported line is that of the mistake.
    // The wall row has a second purpose: wall is well formed there and is refused for its place
    // alone. A negative wait and a zero pinch factor have messages of their own, apart from the
    // range messages further down. 1e39 is a valid double but exceeds the largest float, about
    // 3.4e38. The frame limit of 5184000 equals the longest wait, 86400 seconds, at 60 frames a
    // second.
    const Case cases[] = {
        {"wait 1\nhop\n", "t.script:2: unknown command 'hop'"},
        {"tap 1\n", "t.script:1: tap: takes 2 arguments (tap X Y)"},
        {"wait -1\n", "t.script:1: wait: cannot wait a negative time"},
        {"pinch 1 2 0\n", "t.script:1: pinch: the factor must be above 0"},
        {"wheel 1 2 1.5\n", "t.script:1: wheel: the steps are a whole number other than 0"},
        {"key hyper\n", "t.script:1: key: unknown key 'hyper'"},
        {"clock 60\n", "t.script:1: clock: the move is written with its sign"},
        {"offline maybe\n", "t.script:1: offline: is 'offline on' or 'offline off'"},
        {"iap next later\n", "t.script:1: iap: the outcome is ok, cancel or fail, not 'later'"},
        {"video play\n", "t.script:1: video: is 'video ready yes|no'"},
        {"expect coins ~ 3\n", "t.script:1: expect: unknown operator '~'"},
        {"expect coins\n", "t.script:1: expect: needs a path, an operator and a value"},
        {"tap-text\n", "t.script:1: tap-text: needs a text"},
        {"wait 1\nwall 1700000000\n", "t.script:2: wall must come before every other command"},
        {"touch pressed 1 2 3\n", "t.script:1: touch: the phase is began, moved, ended or cancelled"},
        {"size 1024 0\n", "t.script:1: size: a size is whole pixels from 16 to 8192"},
        {"settings mode easy\n", "t.script:1: settings: the mode is relaxed, normal or expert, not 'easy'"},
        {"settings music 30\n", "t.script:1: settings: is 'settings mode relaxed|normal|expert'"},
        {"focus away\n", "t.script:1: focus: is 'focus lost' or 'focus gained'"},
        // Numbers beyond what their command can take: each would be an
        // undefined conversion, or a run that never ends.
        {"wall 1e300\n", "t.script:1: wall: the wall clock lies from 0 to 253402300799, not 1e300"},
        {"clock +1e300\n", "t.script:1: clock: a move of the wall clock lies from -253402300799 to 253402300799"},
        {"wheel 10 10 1e300\n", "t.script:1: wheel: the step count lies from -100 to 100, not 1e300"},
        {"wheel 1e300 10 1\n", "t.script:1: wheel: a point lies from -1000000 to 1000000, not 1e300"},
        {"frame 1e300\n", "t.script:1: frame: a frame number lies from 0 to 5184000, not 1e300"},
        {"wait 1e300\n", "t.script:1: wait: a wait lies from 0 to 86400, not 1e300"},
        {"tap 1e39 1\n", "t.script:1: tap: a point lies from -1000000 to 1000000, not 1e39"},
        {"drag 1 2 3 4 1e12\n", "t.script:1: drag: a drag's time lies from 0 to 86400, not 1e12"},
        {"pinch 1 2 1e300\n", "t.script:1: pinch: the factor lies from 0 to 100, not 1e300"},
        {"touch began 3e9 1 2\n", "t.script:1: touch: a finger lies from 0 to 1000, not 3e9"},
        {"scroll 1 2 0 -1e300\n", "t.script:1: scroll: a point or notch count lies from -1000000 to 1000000"},
    };
    // rfind with position 0 can match only at the start, so the check means "begins with". A row
    // may therefore leave off the end of a message, but the file, line and command at its front
    // must match exactly.
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.text, "t.script", script, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

// The names listed are the ones keyName gives back, so a name must survive the trip to a code and
// back unchanged. An alias such as "escape" can't stand in this list: its code comes back as
// "back".
TEST(ScriptParser, KeyNamesAndCodesGoBothWays) {
    for (const char* name : {"back", "enter", "space", "left", "right", "up", "down", "f11", "menu", "a", "7"}) {
        const int code = ScriptParser::keyCode(name);
        EXPECT_NE(code, 0) << name;
        EXPECT_EQ(ScriptParser::keyName(code), name);
    }
    // Aliases and capital letters share a code with the plain name. 0 is the answer for an unknown
    // name, which is why the loop above insists on codes other than 0.
    EXPECT_EQ(ScriptParser::keyCode("escape"), ScriptParser::keyCode("back"));
    EXPECT_EQ(ScriptParser::keyCode("A"), ScriptParser::keyCode("a"));
    EXPECT_EQ(ScriptParser::keyCode("ab"), 0);
}

// The dump is built by hand, so the path rules are tested without a running game.
TEST(StateDumpPaths, DottedPathsReachObjectsArrayEntriesByIdOrIndexAndArrayLengths) {
    JsonValue dump = JsonValue::object();
    dump.set("scene", JsonValue::string("menu"));
    // set returns a reference to the stored value, and the nested fields are filled through it.
    // Each such reference is finished with before the next field is added to the dump.
    JsonValue& player = dump.set("player", JsonValue::object());
    player.set("coins", JsonValue::integer(340));
    JsonValue& locations = dump.set("locations", JsonValue::array());
    for (const char* id : {"harbour", "market"}) {
        JsonValue entry = JsonValue::object();
        entry.set("id", JsonValue::string(id));
        entry.set("open", JsonValue::boolean(std::string(id) == "harbour"));
        locations.push(std::move(entry));
    }
    JsonValue& windows = dump.set("windows", JsonValue::object());
    windows.set("open", JsonValue::string("TIMER"));
    windows.set("queue", JsonValue::array());
    // A default-made value is JSON null. The field exists, so "game" is found and reads "null",
    // while "game.found" has nothing to step into and is not found.
    dump.set("game", JsonValue());

    struct Case {
        const char* path;
        const char* value;  // nullptr: no such field
    };
    // An array entry is reached by its id or its index: "locations.market" and "locations.0" both
    // work, but index 2 is past the two entries. "count" gives an array's length, and 0 for an
    // empty one rather than "not found". "window" is no field of this dump; it answers with what
    // windows.open holds. Stepping into a plain string, as "scene.name" does, finds nothing.
    const Case cases[] = {
        {"scene", "menu"},           {"player.coins", "340"},     {"locations.market.open", "false"},
        {"locations.0.id", "harbour"}, {"locations.count", "2"},   {"window", "TIMER"},
        {"windows.queue.count", "0"}, {"game", "null"},            {"game.found", nullptr},
        {"player.gems", nullptr},    {"locations.attic.open", nullptr}, {"locations.2.id", nullptr},
        {"scene.name", nullptr},
    };
    // The two kinds of absence are kept apart: a null pointer means no such field, while a JSON
    // null is a value that can be read. Values are compared by their brief text, so 340 and false
    // match as "340" and "false".
    for (const Case& c : cases) {
        JsonValue scratch;
        const JsonValue* v = StateDump::lookUp(dump, c.path, scratch);
        if (!c.value) {
            EXPECT_EQ(v, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(v, nullptr) << c.path;
        EXPECT_EQ(v->brief(), c.value) << c.path;
    }
}

// Fields keep the order of their first set: "b" stays ahead of "a", and setting it again changes
// the value without moving it. Quotes and newlines inside strings are escaped, an array of one
// short string stays on one line, and the text ends with a newline.
TEST(StateDumpText, TheSameStatePrintsTheSameBytesInTheOrderFieldsWereSet) {
    JsonValue v = JsonValue::object();
    v.set("b", JsonValue::integer(1));
    v.set("a", JsonValue::string("say \"hi\"\n"));
    v.set("list", JsonValue::array()).push(JsonValue::string("x"));
    v.set("b", JsonValue::integer(2));  // replaced in its place
    EXPECT_EQ(v.pretty(), "{\n  \"b\": 2,\n  \"a\": \"say \\\"hi\\\"\\n\",\n  \"list\": [\"x\"]\n}\n");
}

namespace {

// Drives the runner against a director with an empty scene. The clock and host belong to the
// fixture while each run call makes a new runner, so a second run in the same test continues at
// the frame where the first stopped.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Inputs are logged as "frame:phase", with "key" in place of the phase for keys. A touch that
    // begins at frame 30 reads "30:0", and its end one frame later "31:2".
    void SetUp() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::Director::getInstance()->getEventDispatcher().setInputObserver(
            [this](const engine::EventDispatcher::InjectedInput& in) {
                seen.push_back(std::to_string(clock.frames()) + ":" +
                               (in.isKey ? "key" : std::to_string(static_cast<int>(in.phase))));
            });
    }
    // The observer captures this fixture, so the director that holds it is destroyed here, before
    // the fixture's own members go.
    void TearDown() override { engine::Director::destroyInstance(); }

    // The error is copied out because the runner ends with this call. It is overwritten on each
    // run, so a test must check it before running again.
    bool run(const std::string& text) {
        ScriptRunner::Options options;
        options.print = [this](const std::string& line) { printed.push_back(line); };
        ScriptRunner runner(host, clock, options);
        const bool ok = runner.run(parsed(text));
        error = runner.error();
        return ok;
    }

    // Must stay declared before host: members are initialised in the order of declaration, and
    // host is built from the clock.
    ScriptClock clock{1'800'000'000};
    game_test::DirectorScriptHost host{clock};
    std::vector<std::string> seen;
    std::vector<std::string> printed;
    std::string error;
};

}  // namespace

TEST_F(ScriptRunnerTest, WaitsAndTapsTakeWholeFramesAndMoveEveryClockWithThem) {
    ASSERT_TRUE(run("wait 0.5\ntap 10 10\nwait 1\nclock +120\n")) << error;
    // Half a second is 30 frames, the tap takes 2 (down, then up) and one second is 60, which
    // makes 92. The clock command takes no frame.
    EXPECT_EQ(clock.frames(), 30u + 2u + 60u);
    // Down at frame 30, up one frame later.
    EXPECT_EQ(seen, (std::vector<std::string>{"30:0", "31:2"}));
    // The monotonic clock follows the frames alone, 92 / 60 or about 1.53 seconds. The wall clock
    // counts the one whole second in that and adds the 120 of the clock command.
    EXPECT_DOUBLE_EQ(clock.monotonicSeconds(), 92.0 / 60.0);
    EXPECT_EQ(clock.wallSeconds(), 1'800'000'000 + 1 + 120);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 92u);
}

// A frame command waits until the session reaches that frame, so the touches land exactly on 10
// and 12. The second script starts on the same clock at 12, and since time can't run back, asking
// for frame 5 fails instead of being passed over.
TEST_F(ScriptRunnerTest, FramesOfARecordingAreWaitedForAndAPassedOneIsAnError) {
    ASSERT_TRUE(run("frame 10\ntouch began 4 1 1\nframe 12\ntouch ended 4 1 1\n")) << error;
    EXPECT_EQ(seen, (std::vector<std::string>{"10:0", "12:2"}));
    EXPECT_FALSE(run("frame 5\n"));
    EXPECT_EQ(error, "t.script:1: frame 5: frame 5 has passed already (the session is at frame 12)");
}

TEST_F(ScriptRunnerTest, LifeCycleCommandsReachTheHostAndAFailedExpectationNamesBothValues) {
    ASSERT_TRUE(run("background\nforeground\nexpect scene != menu\n")) << error;
    EXPECT_EQ(host.lifeCycle, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(run("wait 0\nexpect windows.open == TIMER\n"));
    EXPECT_EQ(error, "t.script:2: expect windows.open == TIMER: expected windows.open == TIMER, but it is \"\"");
    EXPECT_FALSE(run("screenshot a.png\n"));
    EXPECT_EQ(error, "t.script:1: screenshot a.png: no pictures here");
}

// The runner is built by hand because the recorder has to be attached before the script runs. The
// recorder shares the runner's clock, which is what lets it stamp inputs with frames.
TEST_F(ScriptRunnerTest, ARecordingStampsEachInputWithItsFrameAndWritesPointsExactly) {
    test_support::TempDir dir;
    SessionRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.start(dir.file("s.script"), 42, clock, 1024, 768, why)) << why;
    ScriptRunner::Options options;
    options.print = [](const std::string&) {};
    ScriptRunner runner(host, clock, options);
    runner.setRecorder(&recorder);
    ASSERT_TRUE(runner.run(parsed("wait 0.05\ntap 0.1 767.9\nclock +30\nkey back\nwait 0.1\n")))
        << runner.error();
    // finish must come before the file is read: the expected text ends with a frame line that has
    // no input after it, so that a replay lasts as long as the session did.
    recorder.finish();
    std::ifstream in(dir.file("s.script"));
    std::stringstream text;
    text << in.rdbuf();
    // The wait of 0.05 is 3 frames, so the touch begins at 3 and ends at 4. The tap leaves the
    // clock at 5, where both the clock move and the key press fall; the key goes up at 6. From 7,
    // the wait of 0.1 adds 6 frames and gives 13. Points are floats written with nine significant
    // digits, enough to read back the very same float, hence 0.100000001 for 0.1.
    EXPECT_EQ(text.str(), "# A recorded session of lumivale; replay it with --script.\n"
                          "seed 42\n"
                          "wall 1800000000\n"
                          "size 1024 768\n"
                          "guide on\n"
                          "frame 3\n"
                          "touch began 1 0.100000001 767.900024\n"
                          "frame 4\n"
                          "touch ended 1 0.100000001 767.900024\n"
                          "frame 5\n"
                          "clock +30\n"
                          "key-down back\n"
                          "frame 6\n"
                          "key-up back\n"
                          "frame 13\n");
}

// This observer takes the place of the fixture's, because the finger ids matter here: the drag
// uses finger 1 and the wheel's zoom uses 2 and 3, so the two gestures can't be mixed up.
TEST_F(ScriptRunnerTest, DragsPinchesAndAWheelWithNothingToScrollAreFingersFrameByFrame) {
    std::vector<std::string> fingers;
    engine::Director::getInstance()->getEventDispatcher().setInputObserver(
        [&](const engine::EventDispatcher::InjectedInput& in) {
            if (in.isScroll) {
                fingers.push_back("scroll@" + std::to_string(clock.frames()));
                return;
            }
            fingers.push_back(std::to_string(in.id) + ":" + std::to_string(static_cast<int>(in.phase)) + "@" +
                              std::to_string(clock.frames()));
        });
    ASSERT_TRUE(run("drag 0 0 100 0 0.05\n")) << error;
    // Down, a move on each of its three frames, up a frame later.
    EXPECT_EQ(fingers, (std::vector<std::string>{"1:0@0", "1:1@1", "1:1@2", "1:1@3", "1:2@4"}));

    // Only the log is cleared; the clock runs on. The drag lifted its finger at frame 4 and ended
    // at 5, which is where the wheel starts. The scroll is sent first, and both fingers go down in
    // that same frame. Two notches give moves at 6 and 7, and the fingers lift at 22, 15 frames
    // after the last move.
    fingers.clear();
    ASSERT_TRUE(run("wheel 740 384 2\n")) << error;
    // No list under the point: the wheel zooms with two fingers, one notch
    // a frame, and lifts them once it has been still.
    EXPECT_EQ(fingers, (std::vector<std::string>{"scroll@5", "2:0@5", "3:0@5", "2:1@6", "3:1@6", "2:1@7", "3:1@7",
                                                 "2:2@22", "3:2@22"}));
}
