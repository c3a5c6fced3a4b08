/*
 * Drives a real SDL_mixer engine on SDL's dummy driver, or on whichever driver the environment
 * already names, and checks effects, music, failed sounds and volume levels. For each test the
 * fixture writes short WAV tones and one undecodable file into a temporary folder, and hands the
 * engine a resolver that looks paths up there. Error lines come back through the log sink into a
 * list, which the tests search by text. Every engine is a local of its test body, so it is gone
 * before TearDown takes away the sink and the files.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdl/audio/SdlMixerAudioEngine.h"

namespace fs = std::filesystem;
using engine::IAudioEngine;
using engine::SdlMixerAudioEngine;

namespace {

// Low byte first, as RIFF wants, whatever the byte order of the host: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM tone.
void writeTone(const fs::path& file, double seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: 36 header bytes plus the data.
    // Half a second is 11025 samples, so 22050 data bytes and a size of 22086.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample: they must agree with
    // the rate and the single 16-bit channel above.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    // A 440 Hz sine at about a quarter of full scale. Samples pass through int16_t first because
    // converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))));
}

struct SdlMixerFixture : ::testing::Test {
    fs::path root;
    std::mutex logMutex;
    std::vector<std::string> errors;

    void SetUp() override {
        // Machines without a sound card: SDL's dummy driver mixes into the
        // void at real speed. An explicit choice from the caller wins.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running side by side apart; tests within one process
        // reuse the name, since TearDown deletes the folder.
        root = fs::temp_directory_path() / ("lumivale_audio_" + std::to_string(::getpid()));
        fs::create_directories(root / "music/effects");
        writeTone(root / "music/effects/object_found.wav", 0.5);
        writeTone(root / "music/menu.wav", 2.0);
        // This file exists, so the resolver finds it and the failure comes from decoding;
        // missing.mp3 fails earlier, at the lookup.
        std::ofstream(root / "music/effects/broken.mp3", std::ios::binary) << "this is not a sound";
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Error) return;
            std::lock_guard lock(logMutex);
            errors.push_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        engine::Log::setSink(nullptr);
        fs::remove_all(root);
    }
    // The lambda keeps a pointer to the fixture, so an engine holding it must not outlive the
    // test. Folders count as not found, and so does an empty path, which leads to the root folder
    // itself.
    SdlMixerAudioEngine::PathResolver resolver() {
        return [this](const std::string& path) -> std::optional<std::string> {
            const fs::path full = root / path;
            if (!fs::is_regular_file(full)) return std::nullopt;
            return full.string();
        };
    }
    size_t errorsMentioning(const std::string& text) {
        std::lock_guard lock(logMutex);
        size_t n = 0;
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SdlMixerFixture, PlaysCachedEffectsAndStopsThemById) {
    SdlMixerAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << "SDL_AUDIODRIVER=dummy should always open";

    // The tone lasts half a second and the dummy driver runs at real speed, so the checks that it
    // is playing must come well within that time.
    const auto first = audio.playEffect("music/effects/object_found.wav");
    const auto second = audio.playEffect("music/effects/object_found.wav", false, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(first, IAudioEngine::kNoEffect);
    ASSERT_NE(second, IAudioEngine::kNoEffect);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.cachedEffectCount(), 1u) << "decoded once per path";
    EXPECT_TRUE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));

    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second)) << "stopping one effect leaves the others";

    audio.pauseAll();
    audio.resumeAll();
    EXPECT_TRUE(audio.isEffectPlaying(second));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));

    audio.preloadEffect("music/menu.wav");
    // The count goes from 1 to 2: preloading adds a second path, and stopping all effects did not
    // drop the first from the cache.
    EXPECT_EQ(audio.cachedEffectCount(), 2u);
    // The temporary folder's name contains "audio" as well, so an error quoting a full path would
    // also be counted here.
    EXPECT_EQ(errorsMentioning("audio"), 0u);
}

TEST_F(SdlMixerFixture, MusicPlaysPausesResumesAndIsReleasedOnStop) {
    SdlMixerAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic("music/menu.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicPath(), "music/menu.wav");

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("music/menu.wav", true);  // same track again: restarts, stays loaded
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // With true the track is released as well as stopped, which is why the path empties and the
    // resume below has nothing to start.
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicPath(), "");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "released music does not come back";
}

TEST_F(SdlMixerFixture, MissingOrUndecodableSoundsAreLoggedOncePerPathAndPlayNothing) {
    SdlMixerAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect("music/effects/missing.mp3"), IAudioEngine::kNoEffect);
        EXPECT_EQ(audio.playEffect("music/effects/broken.mp3"), IAudioEngine::kNoEffect);
        audio.playBackgroundMusic("music/location/missing.mp3", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    // A fourth request for the same path, by another method: preloading shares the once-per-path
    // record with playing, so the count below stays at 1.
    audio.preloadEffect("music/effects/missing.mp3");
    EXPECT_EQ(errorsMentioning("music/effects/missing.mp3"), 1u);
    EXPECT_EQ(errorsMentioning("music/effects/broken.mp3"), 1u);
    EXPECT_EQ(errorsMentioning("music/location/missing.mp3"), 1u);
    EXPECT_EQ(audio.cachedEffectCount(), 0u);

    // A good sound still plays afterwards.
    EXPECT_NE(audio.playEffect("music/effects/object_found.wav"), IAudioEngine::kNoEffect);

    // No name is no sound, and no fault: a window without an opening sound
    // asks for the empty one.
    const size_t before = errorsMentioning("audio");
    EXPECT_EQ(audio.playEffect(""), IAudioEngine::kNoEffect);
    audio.preloadEffect("");
    // Compared with the count just before, not with zero, because the failures above may have
    // logged lines containing this text.
    EXPECT_EQ(errorsMentioning("audio"), before);
}

TEST_F(SdlMixerFixture, EnginesCanBeOpenedOneAfterAnother) {
    // Hosts and tests re-create the engine; the device must be released and
    // reopened cleanly each time.
    for (int i = 0; i < 3; ++i) {
        // Destroyed at the end of each pass while its effect and music are still playing, so
        // shutting down in mid-sound is covered too.
        SdlMixerAudioEngine audio(resolver());
        ASSERT_TRUE(audio.isOpen());
        EXPECT_NE(audio.playEffect("music/effects/object_found.wav"), IAudioEngine::kNoEffect);
        audio.playBackgroundMusic("music/menu.wav", false);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    }
}

TEST_F(SdlMixerFixture, TheTwoChannelsLevelsReachTheMixerAndPlayingEffectsFollowAtOnce) {
    SdlMixerAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "a new engine starts as recorded";
    audio.setMusicVolume(0.3f);
    // 0.3 of MIX_MAX_VOLUME (128) is 38.4, which the mixer holds as 38. Passing -1 reads the
    // volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    audio.playBackgroundMusic("music/menu.wav", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 38) << "music started later plays at the level";

    // Each channel plays at its effect's gain times the effects level.
    auto levels = [] {
        // Collects the volumes of the channels now playing; the -1 arguments only query. Sorting
        // makes the result independent of which channel each effect was given.
        std::vector<int> out;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) out.push_back(Mix_Volume(ch, -1));
        std::sort(out.begin(), out.end());
        return out;
    };
    audio.setEffectsVolume(0.5f);
    audio.playEffect("music/effects/object_found.wav", false, 1.0f, 0.0f, 1.0f);
    audio.playEffect("music/effects/object_found.wav", false, 1.0f, 0.0f, 0.5f);
    // 128 x 0.5 x 1.0 is 64 and 128 x 0.5 x 0.5 is 32; at the level 0.25 below both halve.
    EXPECT_EQ(levels(), (std::vector<int>{32, 64}));
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(levels(), (std::vector<int>{16, 32})) << "playing effects follow the new level";
    audio.setEffectsVolume(0.f);
    // Two zeros, not an empty list: silenced effects keep playing, so they can be heard again when
    // the level rises.
    EXPECT_EQ(levels(), (std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.3f);
}
