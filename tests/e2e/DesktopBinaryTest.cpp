// Runs the real desktop binary the way a CI machine or a player without a
// display would, and checks what it leaves behind.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "sdl/audio/SdlMixerAudioEngine.h"

namespace fs = std::filesystem;

namespace {

// The process id separates runs side by side, and the clock count separates calls within one
// process. The caller removes the folder when done.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() /
                         (name + "-" + std::to_string(::getpid()) + "-" +
                          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, so this can be used in failure messages even
// when no log was written.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// std::system returns a wait status, not an exit code, so the code has to be unpacked. A command
// ended by a signal gives -1, which can be mistaken for neither success (0) nor a refused command
// line (2).
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(DesktopBinary, HeadlessRunRendersAFrameAndKeepsTheSettingsInTheDataFolder) {
    const fs::path dir = freshDir("lumivale-e2e");
    const fs::path shot = dir / "frame.png";
    const fs::path data = dir / "save";
    // DISPLAY is removed and the offscreen and dummy drivers chosen, so the run needs neither
    // screen nor sound card. The single quotes keep paths with spaces whole, and both output
    // streams go to the log.
    const std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                            LUMIVALE_BINARY + "' --headless --frames 30 --screenshot '" + shot.string() +
                            "' --data-dir '" + data.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    // On failure the log is printed and the test returns here, which leaves the folder in place
    // for a closer look.
    ASSERT_EQ(run(cmd), 0) << readFile(dir / "log.txt");

    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 960);  // the default window size
    EXPECT_EQ(image->h, 640);
    SDL_FreeSurface(image);
    // The save folder was not made by the test, so finding the database there shows that the
    // program created both.
    EXPECT_TRUE(fs::exists(data / "settings.sqlite"));
    fs::remove_all(dir);
}

TEST(DesktopBinary, SizeSetsTheSurfaceForNarrowAndWideScreens) {
    struct Case {
        const char* size;
        int width, height;
    };
    // One 4:3 and one 2:1 surface, neither of them the default 960 x 640, so an ignored --size
    // would show.
    for (const Case c : {Case{"1024x768", 1024, 768}, Case{"1536x768", 1536, 768}}) {
        const fs::path dir = freshDir("lumivale-e2e");
        const fs::path shot = dir / "frame.png";
        const std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                                LUMIVALE_BINARY + "' --headless --frames 5 --size " + c.size + " --screenshot '" +
                                shot.string() + "' --data-dir '" + (dir / "save").string() + "' > '" +
                                (dir / "log.txt").string() + "' 2>&1";
        ASSERT_EQ(run(cmd), 0) << readFile(dir / "log.txt");
        SDL_Surface* image = IMG_Load(shot.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, c.width) << c.size;
        EXPECT_EQ(image->h, c.height) << c.size;
        SDL_FreeSurface(image);
        fs::remove_all(dir);
    }
    // A size that is no size is refused.
    EXPECT_EQ(run(std::string("'") + LUMIVALE_BINARY + "' --size 1024 > /dev/null 2>&1"), 2);
}

TEST(DesktopBinary, BadCommandLineIsRefusedWithUsage) {
    const fs::path dir = freshDir("lumivale-e2e");
    const fs::path log = dir / "log.txt";
    EXPECT_EQ(run(std::string("'") + LUMIVALE_BINARY + "' --frames 0 > '" + log.string() + "' 2>&1"), 2);
    // Only that something was printed is checked, so the usage text can be reworded freely.
    EXPECT_GT(fs::file_size(log), 0u);
    fs::remove_all(dir);
}

TEST(PackAudio, EffectsOfTheBuiltPackDecodeAndPlay) {
    // Set before any sound is asked for, so that the relative names below are found inside the
    // built pack.
    engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    auto audio = engine::SdlMixerAudioEngine::withResourcePaths();
    // This test chooses no audio driver itself, so whether a device opens depends on the
    // environment; without one it is skipped, not failed.
    if (!audio->isOpen()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    const auto id = audio->playEffect("music/effects/object_found.mp3");
    EXPECT_NE(id, engine::IAudioEngine::kNoEffect);
    // One cached sound means that the file was really decoded.
    EXPECT_EQ(audio->cachedEffectCount(), 1u);
    EXPECT_EQ(audio->playEffect("music/effects/no_such_sound.mp3"), engine::IAudioEngine::kNoEffect);
}
