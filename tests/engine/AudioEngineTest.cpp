/*
 * Checks the audio interface through two engines that need no sound device: a silent one and one
 * that writes down what it is asked. The Audio tests swap the process-wide engine and look at
 * which one receives the calls. The others drive an engine directly and compare its call list, its
 * idea of the music state and its volume levels. A test that installs an engine has to install
 * null afterwards, because the installed one is shared by whatever runs next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

using engine::Audio;
using engine::AudioCall;
using engine::IAudioEngine;
using engine::RecordingAudioEngine;
using Op = engine::AudioCall::Op;

TEST(Audio, DefaultsToSilentEngineAndSwapsOnInstall) {
    EXPECT_EQ(Audio::get().playEffect("music/effects/click.mp3"), IAudioEngine::kNoEffect);
    EXPECT_FALSE(Audio::get().isBackgroundMusicPlaying());

    // The test keeps its own shared pointer, so the recorded calls can still be read after the
    // engine has been swapped out.
    auto recording = std::make_shared<RecordingAudioEngine>();
    Audio::install(recording);
    Audio::get().playEffect("music/effects/click.mp3");
    EXPECT_EQ(recording->countOf(Op::PlayEffect), 1u);

    // Null brings back an engine that plays nothing rather than leaving none, so Audio::get()
    // stays usable. The recording's count staying at 1 shows that the later call went elsewhere.
    Audio::install(nullptr);
    EXPECT_NE(Audio::shared(), recording);
    EXPECT_EQ(Audio::get().playEffect("x.mp3"), IAudioEngine::kNoEffect);
    EXPECT_EQ(recording->calls().size(), 1u);
}

TEST(RecordingAudioEngine, RecordsEveryCallInOrderWithItsArguments) {
    RecordingAudioEngine rec;
    // Default arguments in C++ come from the static type, so calling through the interface tests
    // the defaults that game code gets.
    IAudioEngine& audio = rec;
    const auto first = audio.playEffect("music/effects/object_found.mp3");
    const auto second = audio.playEffect("music/effects/loop.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.playBackgroundMusic("music/menu/sea.mp3", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopEffect(second);
    audio.pauseAll();
    audio.resumeAll();
    audio.preloadEffect("music/effects/a.mp3");
    audio.stopAllEffects();
    audio.stopBackgroundMusic(true);

    EXPECT_NE(first, IAudioEngine::kNoEffect);
    EXPECT_NE(first, second);

    // Fields not set here keep the defaults of AudioCall; the calls with more to say are filled in
    // one by one below.
    auto call = [](Op op, std::string path = {}, bool loop = false) {
        AudioCall c;
        c.op = op;
        c.path = std::move(path);
        c.loop = loop;
        return c;
    };
    AudioCall play1 = call(Op::PlayEffect, "music/effects/object_found.mp3");
    // Ids are taken from what playEffect returned, so the test does not depend on how the engine
    // numbers them.
    play1.id = first;
    AudioCall play2 = call(Op::PlayEffect, "music/effects/loop.mp3", true);
    play2.pitch = 1.5f;
    play2.pan = -0.5f;
    play2.gain = 0.25f;
    play2.id = second;
    AudioCall stop2 = call(Op::StopEffect);
    stop2.id = second;
    AudioCall stopMusic = call(Op::StopMusic);
    stopMusic.releaseData = true;
    const std::vector<AudioCall> expected{
        play1,
        play2,
        call(Op::PlayMusic, "music/menu/sea.mp3", true),
        call(Op::PauseMusic),
        call(Op::ResumeMusic),
        stop2,
        call(Op::PauseAll),
        call(Op::ResumeAll),
        call(Op::PreloadEffect, "music/effects/a.mp3"),
        call(Op::StopAllEffects),
        stopMusic,
    };
    // Comparing whole vectors also catches a missing, extra or swapped call.
    EXPECT_EQ(rec.calls(), expected);
    // Effects that were played are listed; the preloaded a.mp3 and the music track are not.
    EXPECT_EQ(rec.effectPaths(),
              (std::vector<std::string>{"music/effects/object_found.mp3", "music/effects/loop.mp3"}));
    EXPECT_EQ(engine::toString(rec.calls()[0]),
              "playEffect(\"music/effects/object_found.mp3\", loop=0, pitch=1, pan=0, gain=1) -> " +
                  std::to_string(first));
}

TEST(RecordingAudioEngine, TracksTheMusicStateTheCallsImply) {
    RecordingAudioEngine rec;
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    rec.pauseBackgroundMusic();  // nothing loaded: nothing to pause
    EXPECT_FALSE(rec.isMusicPaused());

    rec.playBackgroundMusic("music/menu/sea.mp3", true);
    EXPECT_TRUE(rec.isBackgroundMusicPlaying());
    EXPECT_EQ(rec.musicPath(), "music/menu/sea.mp3");
    EXPECT_TRUE(rec.musicLoop());

    rec.pauseBackgroundMusic();
    EXPECT_TRUE(rec.isMusicPaused());
    // Paused music counts as not playing, so code that wants to tell paused from stopped has to
    // ask isMusicPaused.
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    rec.resumeBackgroundMusic();
    EXPECT_TRUE(rec.isBackgroundMusicPlaying());

    // A new track replaces the current one without a stop in between.
    rec.playBackgroundMusic("music/location/forest.mp3", true);
    EXPECT_EQ(rec.musicPath(), "music/location/forest.mp3");

    rec.stopBackgroundMusic(true);
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    EXPECT_EQ(rec.musicPath(), "");
    rec.resumeBackgroundMusic();  // released: nothing comes back
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());

    rec.clear();
    EXPECT_TRUE(rec.calls().empty());
}

TEST(AudioEngineVolumes, EachChannelKeepsItsLevelClampedToZeroToOne) {
    RecordingAudioEngine rec;
    engine::NullAudioEngine silent;
    struct Case {
        float asked;
        float kept;
    };
    // Out-of-range levels go to the nearer end: 1.7 is kept as 1 and -0.2 as 0. NaN needs its own
    // care, since it compares false with both bounds and std::clamp would hand it back unchanged.
    const Case cases[] = {{0.3f, 0.3f}, {1.f, 1.f}, {1.7f, 1.f}, {-0.2f, 0.f}, {std::nanf(""), 0.f}};
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (IAudioEngine* audio : {static_cast<IAudioEngine*>(&rec), static_cast<IAudioEngine*>(&silent)}) {
        EXPECT_FLOAT_EQ(audio->getMusicVolume(), 1.f) << "as recorded until told otherwise";
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.f);
        for (const Case& c : cases) {
            audio->setMusicVolume(c.asked);
            // The effects channel gets the complement, for example 0.7 while music has 0.3, so a
            // setter that wrote to the wrong channel would show.
            audio->setEffectsVolume(1.f - c.kept);
            EXPECT_FLOAT_EQ(audio->getMusicVolume(), c.kept) << c.asked;
            EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.f - c.kept) << c.asked;
        }
    }
    // The recording names the channel and the level it took.
    const auto music = rec.callsOf(Op::SetMusicVolume);
    // One entry per case, checked before indexing. Entry 2 is the request for 1.7, recorded with
    // the level kept, 1.
    ASSERT_EQ(music.size(), 5u);
    EXPECT_FLOAT_EQ(music[2].gain, 1.f);
    EXPECT_EQ(toString(music[0]), "setMusicVolume(0.3)");
    EXPECT_EQ(rec.countOf(Op::SetEffectsVolume), 5u);
}
