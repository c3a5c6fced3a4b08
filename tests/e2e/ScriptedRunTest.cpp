// The real binary driven by scripts, as testers, CI and bug reports drive
// it: whole games played headless on the sample pack, sessions recorded and
// replayed, and command lines that must be refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GameFacts.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string output;  // standard output and error together
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the binary headless with `args` in `dir` (a fresh player's data
// folder inside it unless the arguments name one).
Outcome runBinary(const test_support::TempDir& dir, const std::string& args, bool ownDataDir = true) {
    const std::string log = dir.file("output.txt");
    std::string command = "cd " + quoted(dir.path().string()) +
                          " && env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          quoted(LUMIVALE_BINARY) + " " + args;
    if (ownDataDir) command += " --data-dir " + quoted(dir.file("player"));
    command += " > " + quoted(log) + " 2>&1";
    const int status = std::system(command.c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = readFile(log);
    return run;
}

Outcome runScript(const test_support::TempDir& dir, const std::string& script, const std::string& extra = "") {
    dir.write("test.script", script);
    return runBinary(dir, "--headless --script test.script " + extra);
}

// From the menu's first build: the story's first note and the diary it
// leads to are closed, and the harbour's game is loaded.
const char* kIntoTheHarbour = R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
expect window == ""
tap-panel harbour
wait 3
expect scene == game
)";

std::string findEverything(int objects) {
    std::string s;
    for (int i = 0; i < objects; ++i) s += "find-next\nwait 0.6\n";
    return s;
}

// A won harbour game and the way back to the menu, its award windows done.
std::string wonHarbourGame() {
    return "tap-panel harbour\nwait 3\n" + findEverything(8) + "wait 5\ntap-node go_menu\nwait 12\n";
}

}  // namespace

TEST(ScriptedRun, AWonGameRecordsItsPointsAndPaysItsPrizeBackInTheMenu) {
    test_support::TempDir dir;
    const Outcome run = runScript(dir, std::string(kIntoTheHarbour) + R"(expect game.toFind == 8
expect game.listed.count == 5
expect player.energy == 82
)" + findEverything(8) + R"(wait 1
expect scene == won
expect locations.harbour.points == 50
wait 4
tap-node go_menu
wait 3
expect scene == menu
expect window == ANIMATION_WINDOW
wait 8
expect player.coins == 340
dump state final.json
)");
    ASSERT_EQ(run.code, 0) << run.output;
    const std::string dump = readFile(dir.path() / "final.json");
    EXPECT_NE(dump.find("\"scene\": \"menu\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"coins\": 340"), std::string::npos) << dump;
}

// `miss` taps the picture clear of every object: each tap is a miss, and a
// fast series of them costs time, while the objects stay to be found.
TEST(ScriptedRun, MissesTapThePictureWhereNoObjectIsAndAFastSeriesCostsTime) {
    test_support::TempDir dir;
    std::string misses;
    for (int i = 0; i < 12; ++i) misses += "miss\n";
    const Outcome run = runScript(dir, std::string(kIntoTheHarbour) + misses + R"(expect game.found == 0
expect game.timeLeft < 90
find-next
wait 0.6
expect game.found == 1
)");
    EXPECT_EQ(run.code, 0) << run.output;
}

// At every screen shape the game is made for, `find-next` alone wins every
// location well within the clock: each listed object can be brought into
// view (by drags where the screen shows only part of the picture) and
// tapped, and no drag costs time as a miss.
struct ShapeAndLocation {
    facts::ScreenShape shape;
    const char* location;
};

class FindNextAtEveryShape : public ::testing::TestWithParam<ShapeAndLocation> {};

TEST_P(FindNextAtEveryShape, WinsTheLocationWithinTheClock) {
    const ShapeAndLocation& c = GetParam();
    test_support::TempDir dir;
    const Outcome run = runScript(dir, "wait 2.5\nexpect scene == game\nexpect game.toFind == 8\n" + findEverything(7) +
                                           "expect game.found == 7\nexpect game.timeLeft >= 110\n" + findEverything(1) +
                                           "wait 1\nexpect scene == won\n",
                                  "--location " + std::string(c.location) + " --size " + std::to_string(c.shape.width) +
                                      "x" + std::to_string(c.shape.height));
    EXPECT_EQ(run.code, 0) << run.output;
}

std::vector<ShapeAndLocation> everyShapeAndLocation() {
    std::vector<ShapeAndLocation> out;
    for (const auto& shape : facts::kScreenShapes)
        for (const char* id : {"harbour", "market", "library", "garden", "workshop", "lighthouse"})
            out.push_back({shape, id});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Pack, FindNextAtEveryShape, ::testing::ValuesIn(everyShapeAndLocation()),
                         [](const auto& info) {
                             return std::to_string(info.param.shape.width) + "x" +
                                    std::to_string(info.param.shape.height) + "_" + info.param.location;
                         });

TEST(ScriptedRun, AGameLostOnTimeIsRescuedByTheWatchAndWon) {
    test_support::TempDir dir;
    const Outcome run = runScript(dir, std::string(kIntoTheHarbour) + R"(find-next
wait 0.6
wait 121
expect game.running == false
expect game.timeLeft == 0
expect window == TIMER
tap-node ok
wait 1
expect window == ""
expect game.running == true
expect game.timeLeft > 30
expect player.tools.TIMER == 1
)" + findEverything(7) + R"(wait 1
expect scene == won
)");
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST(ScriptedRun, ALocationIsUnblockedForItsCoinsOnceItsStarIsThere) {
    test_support::TempDir dir;
    const Outcome played = runScript(dir, R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
)" + wonHarbourGame() + wonHarbourGame() + R"(expect player.stars == 1
expect locations.market.open == false
wait 5
tap-panel market
wait 2
expect locations.market.open == true
expect player.coins == 230
)");
    EXPECT_EQ(played.code, 0) << played.output;
}

// The wall clock moves only with the frames and the script's moves: ten
// minutes away give five units of energy back, and nothing more.
TEST(ScriptedRun, TimeAwayOnTheWallClockRegeneratesEnergyOnReturn) {
    test_support::TempDir dir;
    const Outcome run = runScript(dir, R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
)" + wonHarbourGame() + R"(expect player.energy == 82
background
clock +600
foreground
wait 1
expect player.energy == 87
)");
    EXPECT_EQ(run.code, 0) << run.output;
}

// A new player's first note covers the menu: tapping what lies under it by
// name, title or menu entry fails at once, naming the window, instead of
// tapping the window's shade and failing somewhere later.
TEST(ScriptedRun, TappingATargetUnderAnOpenWindowFailsNamingTheWindow) {
    const struct {
        const char* command;
        const char* target;
    } cases[] = {{"tap-panel harbour", "the panel of 'harbour'"},
                 {"tap-text Play!", "the button titled 'Play!'"},
                 {"tap-node button_bank", "the node 'button_bank'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        test_support::TempDir dir;
        const Outcome run = runScript(dir, std::string("wait 2.5\nexpect window == CLOSE_NOTE_MODAL\n") + c.command +
                                               "\nexpect scene == game\n");
        EXPECT_EQ(run.code, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("test.script:3: ") + c.command + ": " + c.target +
                                  " is covered by the open window \"CLOSE_NOTE_MODAL\""),
                  std::string::npos)
            << run.output;
    }
}

// The energy stamp a scripted session leaves is the script's clock at its
// end (its `wall` plus the time it played), not the system's time when the
// process went: a replay starts from the same stamp as the recording.
TEST(ScriptedRun, TheLastEnergyStampOfAScriptedSessionIsTheScriptsClock) {
    test_support::TempDir dir;
    const Outcome run = runScript(dir, "wall 1000000000\nwait 3\nclock +100\nwait 2\n");
    ASSERT_EQ(run.code, 0) << run.output;
    engine::SqliteSettingsStore saved(engine::SqliteSettingsStore::databasePathIn(dir.file("player")));
    EXPECT_EQ(saved.getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), 1000000000 + 3 + 100 + 2);
}

// The aids (which scroll the menu, find objects and miss them), then taps
// anywhere, drags, a pinch and the back key at seeded random places:
// whatever they do, the recording of the session replays to the same state.
TEST(ScriptedRun, ARecordedSessionReplaysToTheSameStateByteForByte) {
    test_support::TempDir dir;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> x(0, 1480), y(0, 768), pause(1, 40);
    std::string script = R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
tap-panel coming_soon
wait 1
expect window != ""
tap-node menu
wait 1
tap-panel harbour
wait 3
expect scene == game
find-next
wait 0.6
miss
wait 0.5
)";
    for (int i = 0; i < 60; ++i) {
        script += "tap " + std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        script += "wait " + std::to_string(pause(random) / 20.0) + "\n";
        if (i % 15 == 7) {
            script += "drag " + std::to_string(x(random)) + " " + std::to_string(y(random)) + " " +
                      std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
            script += "pinch 740 384 1.5\nkey back\nwait 0.5\n";
        }
        if (i == 30) script += "background\nclock +600\nforeground\nwait 1\n";
    }
    script += "dump state first.json\n";
    const Outcome recorded = runScript(dir, script, "--record session.script --seed 99");
    ASSERT_EQ(recorded.code, 0) << recorded.output;

    std::string replay = readFile(dir.path() / "session.script");
    EXPECT_NE(replay.find("seed 99"), std::string::npos) << replay.substr(0, 200);
    EXPECT_NE(replay.find("size 960 640"), std::string::npos) << replay.substr(0, 200);
    EXPECT_NE(replay.find("touch began 1 "), std::string::npos);
    EXPECT_NE(replay.find("clock +600"), std::string::npos);
    EXPECT_NE(replay.find("background"), std::string::npos);
    dir.write("replay.script", replay + "dump state second.json\n");
    // A fresh player, as the recorded session had.
    const Outcome replayed = runBinary(dir, "--headless --script replay.script --data-dir " + quoted(dir.file("again")),
                                   false);
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    const std::string first = readFile(dir.path() / "first.json");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, readFile(dir.path() / "second.json"));
}

TEST(ScriptedRun, AScriptThatCannotRunNamesItsLineAndFailsTheRun) {
    struct Case {
        const char* script;
        const char* message;  // expected in the output
        int code;
    };
    const Case cases[] = {
        {"wait 1\nwait 1\njump 3 4\n", "test.script:3: unknown command 'jump'", 2},
        {"wait 1\ntap 10\n", "test.script:2: tap: takes 2 arguments", 2},
        {"wait 1\nwait soon\n", "test.script:2: wait: 'soon' is not a number", 2},
        {"wait 1\nwait 1\nseed 4\n", "test.script:3: seed must come before", 2},
        {"wait 1\nframe 1e300\n", "test.script:2: frame: a frame number lies from 0 to 5184000, not 1e300", 2},
        {"wall 1e300\nwait 1\n", "test.script:1: wall: the wall clock lies from 0 to", 2},
        {"wait 3\n# a comment\nexpect player.coins >= 1000\n",
         "test.script:3: expect player.coins >= 1000: expected player.coins >= 1000, but it is 300", 1},
        {"wait 3\nexpect player.gems == 1\n", "test.script:2: expect player.gems == 1: the state has no 'player.gems'", 1},
        {"wait 3\n\ntap-node no_such_button\n", "test.script:3: tap-node no_such_button: no visible, touch-enabled node named 'no_such_button'", 1},
        {"wait 3\nfind-next\n", "test.script:2: find-next: no game is running (the scene is menu)", 1},
        {"wait 3\nvideo finish\n", "test.script:2: video finish: no video is playing", 1},
    };
    for (const Case& c : cases) {
        test_support::TempDir dir;
        const Outcome run = runScript(dir, c.script);
        EXPECT_EQ(run.code, c.code) << c.script << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << "\n" << run.output;
    }
}

TEST(ScriptedRun, BadCommandLinesAndFoldersAreRefusedNamingWhatIsWrong) {
    test_support::TempDir dir;
    dir.write("a-file", "not a folder");
    const std::string player = " --data-dir " + quoted(dir.file("player"));
    struct Case {
        std::string args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --frames 2 --res " + quoted(dir.file("missing")), 2, "--res"},
        {"--headless --frames 2 --log " + quoted(dir.file("missing") + "/game.log"), 2, "--log"},
        {"--headless --frames 2 --data-dir " + quoted(dir.file("a-file")), 1, "--data-dir"},
        {"--headless --script " + quoted(dir.file("absent.script")), 2, "--script"},
        {"validate --res", 2, "--res needs a value"},
        {"validate --res " + quoted(dir.file("missing")), 2, "is not a folder"},
        {"preview menu/menu.csb --res", 2, "--res needs a value"},
        // A recording that cannot be written is a failure, named by its option.
        {"--headless --frames 2 --record /dev/full" + player, 1, "--record: the recording '/dev/full' could not be written"},
        {"--headless --frames 2 --record " + quoted(dir.file("absent") + "/x.script") + player, 2, "--record"},
        {"--headless --frames 2 --screenshot " + quoted(dir.file("absent") + "/x.png") + player, 1,
         "--screenshot: cannot write"},
        {"--headless --script " + quoted(dir.file("play.script")) + " --record " + quoted(dir.file("play.script")) +
             player,
         2, "is the script being played (--script)"},
        {"--headless --frames 2 --lang zz" + player, 2,
         "--lang 'zz' is not a language of the game; the languages are: en, ru"},
        {"--headless --frames 2 --location ''" + player, 1,
         "unknown location ''; the locations are: harbour, market, library, garden, workshop, lighthouse"},
        {"--headless --frames 2 --size 4294968320x768" + player, 2, "not '4294968320x768'"},
    };
    dir.write("play.script", "wait 1\n");
    for (const Case& c : cases) {
        const Outcome run = runBinary(dir, c.args, false);
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
    // Nothing was played into the unusable folder's place, and no settings
    // went anywhere else; the script is as it was.
    EXPECT_EQ(readFile(dir.path() / "a-file"), "not a folder");
    EXPECT_EQ(readFile(dir.path() / "play.script"), "wait 1\n");
}

TEST(ScriptedRun, AnUnusableDefaultDataFolderStartsWithANoticeOnScreenAndInTheLog) {
    test_support::TempDir dir;
    dir.write("home-file", "");
    dir.write("notice.script", "wait 2\ntap-node ok\nwait 1\n");
    // XDG_DATA_HOME inside a file: the default folder cannot be made.
    const std::string log = dir.file("output.txt");
    const std::string command = "cd " + quoted(dir.path().string()) + " && env -u DISPLAY SDL_VIDEODRIVER=offscreen "
                                "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + quoted(dir.file("home-file")) + " " +
                                quoted(LUMIVALE_BINARY) + " --headless --script notice.script > " + quoted(log) + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(log);
    EXPECT_NE(readFile(log).find("progress is not saved in this session"), std::string::npos) << readFile(log);
}

TEST(ScriptedRun, ContentToolsFindTheBuiltPackFromAnyFolderAndSayWhichTheyChecked) {
    test_support::TempDir dir;
    // A folder with a "res" of its own, as the project root has: the tools
    // must not take it for the pack.
    dir.write("res/data/all_rooms.xml", "<rooms/>");
    const Outcome validate = runBinary(dir, "validate", false);
    EXPECT_EQ(validate.code, 0) << validate.output;
    EXPECT_NE(validate.output.find(": 0 errors, 0 warnings"), std::string::npos) << validate.output;
    EXPECT_NE(validate.output.find(fs::path(LUMIVALE_PACK).filename().string()), std::string::npos) << validate.output;
    EXPECT_EQ(validate.output.find("[D]"), std::string::npos) << "debug lines stay out: " << validate.output;

    const Outcome preview = runBinary(dir, "preview menu/menu.csb --screenshot menu.png", false);
    EXPECT_EQ(preview.code, 0) << preview.output;
    EXPECT_TRUE(fs::exists(dir.path() / "menu.png"));
    EXPECT_NE(preview.output.find("from the pack in"), std::string::npos) << preview.output;
    EXPECT_EQ(preview.output.find("[D]"), std::string::npos) << "debug lines stay out: " << preview.output;
}

TEST(ScriptedRun, TheHeadlessDemoPlaysToTheEndAndPicturesEveryStep) {
    test_support::TempDir dir;
    const Outcome run = runBinary(dir, "--headless --screenshot-dir shots", false);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("step  1: "), std::string::npos) << run.output;
    // Every step is a line with the player's counters.
    EXPECT_NE(run.output.find("coins 300, crystals 10, stars 0, energy 90/90"), std::string::npos) << run.output;
    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir.path() / "shots"))
        if (entry.path().extension() == ".png") ++pictures;
    EXPECT_GE(pictures, 10u);
    EXPECT_NE(run.output.find("step pictures in shots"), std::string::npos) << run.output;
}

namespace {

// From the first menu, the bank open.
const char* kIntoTheBank = R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
tap-node button_bank
wait 1
expect window == BANK
)";

}  // namespace

TEST(ScriptedRun, TheSandboxStoreAnswersAPurchaseAsTheScriptSays) {
    struct Case {
        const char* outcome;
        int coins;
        const char* purchaseMade;
    };
    const Case cases[] = {{"ok", 800, "true"}, {"cancel", 300, "false"}, {"fail", 300, "false"}};
    for (const Case& c : cases) {
        test_support::TempDir dir;
        // The first pack of the bank: 500 coins.
        const Outcome run = runScript(dir, std::string(kIntoTheBank) + "iap next " + c.outcome + R"(
tap-node btn_buy
wait 2
expect player.coins == )" + std::to_string(c.coins) + "\nexpect purchaseMade == " + c.purchaseMade + "\n");
        EXPECT_EQ(run.code, 0) << c.outcome << "\n" << run.output;
    }
}

TEST(ScriptedRun, AVideoAskedForOfflineSaysSoAndPaysNothingWhileOneWatchedOnlinePays) {
    test_support::TempDir offline;
    const Outcome refused = runScript(offline, std::string(kIntoTheBank) + R"(offline on
tap-text Watch!
wait 1
expect window == ONE_BTN_AND_CLOSE
expect player.coins == 300
tap-node ok
wait 1
expect window == BANK
video finish
)",
                                      "--lang en");
    // No video started, so the script cannot end one.
    EXPECT_EQ(refused.code, 1) << refused.output;
    EXPECT_NE(refused.output.find("test.script:17: video finish: no video is playing"), std::string::npos)
        << refused.output;

    test_support::TempDir online;
    const Outcome watched = runScript(online, std::string(kIntoTheBank) + R"(tap-text Watch!
wait 1
expect player.coins == 300
video finish
wait 6
expect player.coins == 450
expect window == BANK
)",
                                      "--lang en");
    EXPECT_EQ(watched.code, 0) << watched.output;
}

TEST(ScriptedRun, SettingsChosenInTheWindowComeBackAfterARestartAndARelaxedGameHasNoClock) {
    test_support::TempDir dir;
    std::string music_down;
    for (int i = 0; i < 7; ++i) music_down += "tap-node music_down\n";
    const Outcome chosen = runScript(dir, R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
tap-node button_settings
wait 0.5
expect window == SETTINGS_MODAL
tap-text Relaxed
)" + music_down + R"(tap-text Русский
wait 0.5
expect window == SETTINGS_MODAL
expect settings.mode == relaxed
expect settings.music == 30
expect settings.effects == 100
expect settings.language == ru
expect settings.fullscreen == false
tap-text English
wait 0.5
expect settings.language == en
tap-text Русский
wait 0.5
tap-node menu
wait 0.5
expect window == ""
tap-panel harbour
wait 3
expect game.rules == relaxed
wait 150
expect game.running == true
expect game.timeLeft == 0
expect window == ""
focus lost
expect game.paused == true
expect game.running == false
tap 740 384
expect game.paused == false
expect game.running == true
)",
                                     "--lang en");
    ASSERT_EQ(chosen.code, 0) << chosen.output;

    // The same player starts again: the settings are where they were left.
    const Outcome restarted = runScript(dir, R"(wait 2.5
expect scene == menu
expect settings.mode == relaxed
expect settings.music == 30
expect settings.language == ru
settings mode expert
expect settings.mode == expert
)",
                                        "--lang en");
    EXPECT_EQ(restarted.code, 0) << restarted.output;
}
