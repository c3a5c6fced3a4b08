// The desktop binary started in a location: it plays that location, and an
// unknown id stops it with a message that lists the known ones.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Result of one launch. The output holds stdout and stderr together, as both are redirected into
// the same log.
struct Outcome {
    int code;
    std::string output;
};

// Runs the binary through the shell and waits for it. args goes into the command line unquoted so
// that it can carry several options, so a caller must put its own quotes around paths.
Outcome runBinary(const std::string& args, const fs::path& dir) {
    const fs::path log = dir / "log.txt";
    const std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                            LUMIVALE_BINARY + "' --headless --data-dir '" + (dir / "save").string() + "' " + args +
                            " > '" + log.string() + "' 2>&1";
    // std::system returns after the shell has ended, so the log is complete when it is read below.
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // The value from std::system is a wait status, not an exit code, so it has to be unpacked
    // before a test can compare it with 1 or 2. A shell that did not exit normally gives -1, which
    // matches no expected code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class StartLocation : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's saves and
        // logs. Tests within one process reuse the path, which TearDown empties between them.
        dir_ = fs::temp_directory_path() / ("lumivale-start-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(StartLocation, AKnownLocationIsPlayedWithoutTheMenu) {
    const fs::path shot = dir_ / "harbour.png";
    const Outcome run = runBinary("--location harbour --frames 180 --screenshot '" + shot.string() + "'", dir_);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("before m_view enter"), std::string::npos) << "the play started";
    // Decoding the picture proves more than its existence would: a truncated or empty file fails
    // here.
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    SDL_FreeSurface(image);
}

TEST_F(StartLocation, AnUnknownLocationStopsWithTheKnownIds) {
    const Outcome run = runBinary("--location atlantis --frames 5", dir_);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("unknown location 'atlantis'"), std::string::npos) << run.output;
    // One substring holds the whole list, so the order of the ids is checked along with their
    // names.
    EXPECT_NE(run.output.find("harbour, market, library, garden, workshop, lighthouse"), std::string::npos)
        << run.output;
}

TEST_F(StartLocation, TheOptionNeedsAnId) {
    // The shell consumes the redirection that follows, so the option really is the last argument.
    // Exit code 2 keeps this usage error apart from the 1 of an unknown location.
    const Outcome run = runBinary("--location", dir_);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("--location needs a location id"), std::string::npos) << run.output;
}

// A layout the game cannot load is content it cannot run without, as a
// broken data file: the launch stops with the file, the node and the
// attribute named, and a non-zero exit, whichever scene loads it.
TEST_F(StartLocation, ALayoutTheGameCannotLoadStopsTheLaunchNamingFileNodeAndAttribute) {
    // Each case swaps the first occurrence of good for bad in a copy of the layout, and named is
    // the start of the expected message. The second case damages whichever pos comes first in the
    // file, so its message is given only up to the node's name.
    const struct {
        const char* layout;
        const char* good;
        const char* bad;
        const char* args;
        const char* named;
    } cases[] = {
        {"menu/menu.csb", "pos=\"358 52\"", "pos=\"358 5x2\"", "--frames 200",
         "menu/menu.csb: node 'menu.panel_menu.panel_money': attribute 'pos': '358 5x2' is not a number"},
        {"locations/harbour.csb", "pos=\"", "pos=\"x", "--location harbour --frames 200",
         "locations/harbour.csb: node "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const fs::path res = dir_ / "res";
        // Without this the broken menu layout of the first case would still be there in the
        // second, and could be the one reported.
        fs::remove_all(res);
        fs::create_directories((res / c.layout).parent_path());
        std::ifstream in(fs::path(LUMIVALE_RES) / c.layout);
        std::stringstream text;
        text << in.rdbuf();
        std::string broken = text.str();
        const size_t at = broken.find(c.good);
        // Stops if the layout no longer contains the text to damage; replace would throw on npos.
        ASSERT_NE(at, std::string::npos);
        broken.replace(at, std::string(c.good).size(), c.bad);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the binary starts.
        std::ofstream(res / c.layout) << broken;
        const Outcome run = runBinary("--res '" + res.string() + "' " + c.args, dir_);
        EXPECT_EQ(run.code, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("lumivale: ") + c.named), std::string::npos) << run.output;
        // Completes the second case, whose named text ends before the attribute.
        EXPECT_NE(run.output.find("attribute 'pos'"), std::string::npos) << run.output;
    }
}
