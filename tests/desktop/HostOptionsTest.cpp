// The desktop host's own parts: its command line and the player's data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "PlayerDataFolder.h"
#include "support/TestSupport.h"

namespace {

TEST(HostOptions, ParsesTheHostsCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        bool headless;
        int frames;
        const char* screenshot;
        const char* dataDir;
        const char* resDir;
        const char* lang;
        bool offline;
    };
    // 600 frames is the default when --frames is absent. In the refused rows only ok matters: the
    // loop stops before comparing the other columns. "--screenshot --headless" is refused because
    // an option is not taken as the value of the one before it, and "12x" because the whole text
    // must be a number.
    const Case cases[] = {
        {{"lumivale"}, true, false, 600, "", "", "", "", false},
        {{"lumivale", "--headless", "--frames", "5", "--screenshot", "out.png"}, true, true, 5, "out.png", "", "", "", false},
        {{"lumivale", "--data-dir", "/tmp/save", "--lang", "ru", "--offline"}, true, false, 600, "", "/tmp/save", "", "ru", true},
        {{"lumivale", "--res", "/tmp/res"}, true, false, 600, "", "", "/tmp/res", "", false},
        {{"lumivale", "--res"}, false, false, 600, "", "", "", "", false},
        {{"lumivale", "--frames", "0"}, false, false, 600, "", "", "", "", false},
        {{"lumivale", "--frames", "12x"}, false, false, 600, "", "", "", "", false},
        {{"lumivale", "--frames"}, false, false, 600, "", "", "", "", false},
        {{"lumivale", "--screenshot", "--headless"}, false, false, 600, "", "", "", "", false},
        {{"lumivale", "--fullscreen"}, false, false, 600, "", "", "", "", false},
    };
    for (const auto& c : cases) {
        HostOptions o;
        std::string error;
        // Unlike main's argv, this array has no null pointer after the last argument, so parse may
        // rely on the count alone. The rows ending in "--res" and "--frames" need that, as their
        // value would lie past the end.
        const bool ok = o.parse(static_cast<int>(c.args.size()), c.args.data(), error);
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(ok, c.ok) << line << error;
        // A refusal must give its reason, since that is what the player gets to read.
        if (!ok) {
            EXPECT_FALSE(error.empty()) << line;
            continue;
        }
        EXPECT_EQ(o.headless, c.headless) << line;
        EXPECT_EQ(o.frames, c.frames) << line;
        EXPECT_EQ(o.screenshot, c.screenshot) << line;
        EXPECT_EQ(o.dataDir, c.dataDir) << line;
        EXPECT_EQ(o.resDir, c.resDir) << line;
        EXPECT_EQ(o.lang, c.lang) << line;
        EXPECT_EQ(o.offline, c.offline) << line;
    }
}

TEST(HostOptions, LogFileOption) {
    const char* args[] = {"lumivale", "--log", "/tmp/lumivale.log", "--headless"};
    HostOptions o;
    std::string error;
    ASSERT_TRUE(o.parse(4, args, error)) << error;
    EXPECT_EQ(o.logFile, "/tmp/lumivale.log");
    EXPECT_TRUE(o.headless);
    // An option in last place has no value to take, so the line is refused.
    const char* missing[] = {"lumivale", "--log"};
    HostOptions bad;
    EXPECT_FALSE(bad.parse(2, missing, error));
}

TEST(HostOptions, PathsThatCannotBeUsedAreNamed) {
    test_support::TempDir dir;
    dir.write("script.txt", "wait 1\n");
    struct Case {
        std::vector<std::string> args;
        const char* named;  // in the message; nullptr: the paths are fine
    };
    const std::string missing = dir.file("no-such-folder");
    // script.txt serves both as a file that exists and as a path that is no folder. A log need not
    // exist yet, only its folder must: game.log in the temporary folder passes, while the one
    // under the missing folder is refused.
    const Case cases[] = {
        {{"--res", dir.path().string()}, nullptr},
        {{"--res", missing}, "--res"},
        {{"--res", dir.file("script.txt")}, "--res"},
        {{"--log", missing + "/game.log"}, "--log"},
        {{"--log", dir.file("game.log")}, nullptr},
        {{"--record", missing + "/session.txt"}, "--record"},
        {{"--script", dir.file("script.txt")}, nullptr},
        {{"--script", dir.file("absent.txt")}, "--script"},
        {{"--screenshot-dir", dir.file("script.txt")}, "--screenshot-dir"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"lumivale"};
        // The pointers lead into the strings of the row, which outlive both calls below.
        for (const auto& a : c.args) argv.push_back(a.c_str());
        HostOptions o;
        std::string error;
        // parse takes every row, because it judges only the form of the command line; the disk is
        // looked at in checkPaths. That is why the two must be called in this order.
        ASSERT_TRUE(o.parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
        const bool ok = o.checkPaths(error);
        EXPECT_EQ(ok, c.named == nullptr) << c.args[0] << " " << c.args[1] << ": " << error;
        if (c.named) {
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
    }
}

TEST(HostOptions, SizeIsWidthByHeightInPixels) {
    struct Case {
        const char* value;
        int width, height;  // 0 0: refused
    };
    // A form that reads well is not enough: 8x8 is refused as well, so there is a smallest size.
    // Signs are refused on either number, and so is anything after the height.
    const Case cases[] = {{"1024x768", 1024, 768}, {"2048x1024", 2048, 1024}, {"1024", 0, 0},
                          {"1024x768x2", 0, 0},   {"8x8", 0, 0},          {"x768", 0, 0},
                          // Past what an int holds: wrapped round, it would read 1024x768.
                          {"4294968320x768", 0, 0}, {"1024x-768", 0, 0}, {"+1024x768", 0, 0}};
    for (const Case& c : cases) {
        const char* args[] = {"lumivale", "--size", c.value};
        HostOptions o;
        std::string error;
        const bool ok = o.parse(3, args, error);
        // A width of 0 in the table marks a refused value, so it doubles as the expected verdict.
        EXPECT_EQ(ok, c.width > 0) << c.value << " " << error;
        if (!ok) {
            EXPECT_NE(error.find("--size needs WIDTHxHEIGHT"), std::string::npos) << error;
            EXPECT_NE(error.find(std::string("not '") + c.value + "'"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o.width, c.width) << c.value;
        EXPECT_EQ(o.height, c.height) << c.value;
    }
}

TEST(HostOptions, ScriptRunOptions) {
    const char* args[] = {"lumivale", "--script", "a.txt", "--record", "b.txt", "--seed", "4294967295",
                          "--location", "harbour", "--screenshot-dir", "shots"};
    HostOptions o;
    std::string error;
    // The count is written by hand: the program name plus five options with a value each make 11.
    // It must grow with the array, or the last arguments go unread.
    ASSERT_TRUE(o.parse(11, args, error)) << error;
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.record, "b.txt");
    EXPECT_TRUE(o.seedGiven);
    // The largest 32-bit unsigned value is accepted whole; 4294967296 in the list below is one
    // past it and must be refused, not wrapped to 0.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.location, "harbour");
    EXPECT_EQ(o.screenshotDir, "shots");
    for (const char* bad : {"-1", "4294967296", "seven", ""}) {
        const char* seedArgs[] = {"lumivale", "--seed", bad};
        HostOptions s;
        EXPECT_FALSE(s.parse(3, seedArgs, error)) << bad;
        EXPECT_NE(error.find("--seed"), std::string::npos) << error;
    }
}

TEST(PlayerDataFolder, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values
    // all fall back to .local/share under HOME, and the game's own folder name is added in either
    // case.
    const Case cases[] = {
        {"/var/data", "/home/ann", "/var/data/lumivale"},
        {nullptr, "/home/ann", "/home/ann/.local/share/lumivale"},
        {"", "/home/ann", "/home/ann/.local/share/lumivale"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/lumivale"},  // relative values are invalid
    };
    for (const Case& c : cases) {
        // Unset and empty are different states of the environment, so the null row has to remove
        // the variable instead of setting it to "".
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        setenv("HOME", c.home, 1);
        // The variables change between rows within one process, so the folder must be worked out
        // afresh at each call; an answer remembered from the first row would fail the second.
        EXPECT_EQ(PlayerDataFolder::defaultFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PlayerDataFolder, AFolderThatCannotHoldTheSettingsIsReportedNotPretendedPersistent) {
    test_support::TempDir dir;
    dir.write("taken", "a file where the folder should be");
    // A plain file already has this name, so no folder can be made there.
    const PlayerDataFolder::Opened blocked = PlayerDataFolder::open(dir.file("taken"));
    EXPECT_FALSE(blocked.persistent);
    // A store is handed out even so: the caller can go on without a null check, and learns from
    // persistent and problem that the settings will not last.
    ASSERT_NE(blocked.store, nullptr);
    EXPECT_NE(blocked.problem.find("taken"), std::string::npos) << blocked.problem;

    // This folder does not exist beforehand, and opening it must still give a lasting store.
    const PlayerDataFolder::Opened fine = PlayerDataFolder::open(dir.file("save"));
    EXPECT_TRUE(fine.persistent);
    EXPECT_TRUE(fine.problem.empty()) << fine.problem;
}

}  // namespace

// A language the game has no table for, or an empty one, would silently
// play in English: refused, listing the languages.
TEST(HostOptions, ALanguageTheGameDoesNotHaveIsRefusedListingTheLanguages) {
    const struct {
        const char* value;
        // Codes are matched exactly, case included, so "EN" is refused though "en" is known.
        bool ok;
    } cases[] = {{"en", true}, {"ru", true}, {"zz", false}, {"", false}, {"EN", false}};
    for (const auto& c : cases) {
        const char* args[] = {"lumivale", "--lang", c.value};
        HostOptions o;
        std::string error;
        EXPECT_EQ(o.parse(3, args, error), c.ok) << c.value;
        if (c.ok) continue;
        // An empty code gets a message of its own; an unknown one gets the list of languages.
        const char* said = c.value[0] == '\0' ? "--lang needs a language code" : "the languages are: en, ru";
        EXPECT_NE(error.find(said), std::string::npos) << error;
    }
    // An empty location is passed on: the game, which knows the ids, refuses it.
    const char* location[] = {"lumivale", "--location", ""};
    HostOptions o;
    std::string error;
    EXPECT_TRUE(o.parse(3, location, error)) << error;
    // The flag tells an empty location that was asked for from none at all, which the text alone
    // could not.
    EXPECT_TRUE(o.locationGiven);
}

// Recording onto the script being played would overwrite it as it plays.
TEST(HostOptions, ARecordingOntoThePlayedScriptIsRefused) {
    test_support::TempDir dir;
    dir.write("play.script", "wait 1\n");
    const std::string script = dir.file("play.script");
    // The same file spelled with an extra "/./": comparing the two paths as plain text would miss
    // it.
    const std::string sameByAnotherName = dir.path().string() + "/./play.script";
    for (const std::string& record : {script, sameByAnotherName}) {
        const char* args[] = {"lumivale", "--script", script.c_str(), "--record", record.c_str()};
        HostOptions o;
        std::string error;
        // Parsing accepts the pair; the clash is found only by checkPaths, before anything is
        // opened for recording.
        ASSERT_TRUE(o.parse(5, args, error)) << error;
        EXPECT_FALSE(o.checkPaths(error)) << record;
        EXPECT_NE(error.find("is the script being played (--script)"), std::string::npos) << error;
    }
}
