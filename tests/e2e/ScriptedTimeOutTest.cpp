// The real binary, scripted headless on the sample pack, through the ways
// out of a game whose time ran out that the other scripted runs leave out:
// a watch bought in the location store, and giving up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace {

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome runScript(const test_support::TempDir& dir, const std::string& script) {
    dir.write("test.script", script);
    const std::string log = dir.file("output.txt");
    const std::string command = "cd " + quoted(dir.path().string()) +
                                " && env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                quoted(LUMIVALE_BINARY) + " --headless --script test.script --data-dir " +
                                quoted(dir.file("player")) + " > " + quoted(log) + " 2>&1";
    const int status = std::system(command.c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// A fresh player past the story's first note and its diary, in a harbour
// game with the two watches every player starts with.
const char* kIntoTheHarbour = R"(wait 2.5
tap-node ok
wait 1
tap-node menu
wait 1
tap-panel harbour
wait 3
expect scene == game
expect player.tools.TIMER == 2
)";

}  // namespace

TEST(ScriptedTimeOut, AWatchBoughtInTheLocationStoreRescuesTheSameGame) {
    test_support::TempDir dir;
    const Outcome run = runScript(dir, std::string(kIntoTheHarbour) + R"(find-next
wait 0.6
# Both watches spent early: at the end of the time there is none left.
tap-node watch
wait 0.5
tap-node watch
wait 0.5
expect player.tools.TIMER == 0
wait 240
expect game.running == false
expect game.timeLeft == 0
expect window == TIMER
tap-node ok
wait 1
expect window == STORE_LOCATION
tap-node sale_btn
wait 1.5
expect player.tools.TIMER >= 1
expect scene == game
expect game.found == 1
# The game goes on at 0; its next second offers the watch just bought.
expect window == TIMER
tap-node ok
wait 1
expect window == ""
expect game.running == true
expect game.timeLeft >= 57
expect game.found == 1
)");
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST(ScriptedTimeOut, GivingUpAtTheEndOfTheTimeLeavesForTheMenuWithNothingRecorded) {
    test_support::TempDir dir;
    const Outcome run = runScript(dir, std::string(kIntoTheHarbour) + R"(find-next
wait 0.6
wait 121
expect window == TIMER
tap-node cancel
wait 0.2
expect window == LOSS_CARD
expect game.lost == true
expect game.found == 1
tap-text Menu
wait 3
expect scene == menu
expect locations.harbour.points == 0
expect locations.harbour.stars == 0
expect player.tools.TIMER == 2
)");
    EXPECT_EQ(run.code, 0) << run.output;
}
