// The sound setting and what reaches the audio engine.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "audio/AudioServiceImpl.h"
#include "audio/IListenerAudio.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "core/Constants.h"

using namespace services_test;
using Op = engine::AudioCall::Op;

namespace {

// The service is a member, so it is built before SetUp installs the store and the recorder. The
// tests therefore need it to look both up when it is called, not when it is constructed.
class AudioService : public ::testing::Test {
protected:
    void SetUp() override {
        memory = installMemoryStore();
        recorder = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(recorder);
    }
    // The installed engine is global, so it is taken out again to keep one test's recorder from
    // receiving the calls of the next.
    void TearDown() override { engine::Audio::install(nullptr); }
    std::shared_ptr<engine::MemorySettingsStore> memory;
    std::shared_ptr<engine::RecordingAudioEngine> recorder;
    AudioServiceImpl audio;
};

// Writes its name and the new state into a journal shared by several listeners, which shows the
// order they are told in. The journal is held by raw pointer and has to outlive the button.
class SoundButton final : public IListenerAudio {
public:
    explicit SoundButton(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(name) {}
    void onEnable() override { journal_->push_back(name_ + " on"); }
    void onDisable() override { journal_->push_back(name_ + " off"); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace

TEST_F(AudioService, FirstRunPlaysMusicAndEffects) {
    // The store is empty here, so a missing setting has to read as sound on.
    EXPECT_TRUE(audio.isEnable());
    audio.playBackGround("music/menu/sea.mp3");
    audio.playEffect("music/effects/object_found.mp3");
    ASSERT_EQ(recorder->calls().size(), 2u);
    EXPECT_EQ(recorder->calls()[0].op, Op::PlayMusic);
    // Background music loops and an effect plays once; pitch, pan and gain are left neutral.
    EXPECT_TRUE(recorder->calls()[0].loop);
    const auto& effect = recorder->calls()[1];
    EXPECT_EQ(effect.op, Op::PlayEffect);
    EXPECT_EQ(effect.path, "music/effects/object_found.mp3");
    EXPECT_FALSE(effect.loop);
    EXPECT_FLOAT_EQ(effect.pitch, 1.0f);
    EXPECT_FLOAT_EQ(effect.pan, 0.0f);
    EXPECT_FLOAT_EQ(effect.gain, 1.0f);
    EXPECT_EQ(recorder->musicPath(), "music/menu/sea.mp3");
}

TEST_F(AudioService, TogglingPausesAndResumesAndTellsListeners) {
    std::vector<std::string> journal;
    auto button = std::make_shared<SoundButton>(&journal, "button");
    auto gone = std::make_shared<SoundButton>(&journal, "gone");
    auto other = std::make_shared<SoundButton>(&journal, "other");
    audio.addListenerAudio(button);
    audio.addListenerAudio(gone);
    audio.addListenerAudio(other);
    audio.playBackGround("music/menu/sea.mp3");
    // The service must not keep listeners alive: once this one is released it has to be skipped,
    // and the journal below has no line from it.
    gone.reset();

    audio.changeStateService();
    EXPECT_FALSE(audio.isEnable());
    EXPECT_TRUE(recorder->isMusicPaused());
    audio.changeStateService();
    EXPECT_TRUE(audio.isEnable());
    EXPECT_FALSE(recorder->isMusicPaused());
    EXPECT_EQ(recorder->musicPath(), "music/menu/sea.mp3");
    // Listeners are told in the order they were added, once for each toggle.
    EXPECT_EQ(journal, (std::vector<std::string>{"button off", "other off", "button on", "other on"}));
}

TEST_F(AudioService, SoundOffSilencesEverythingAndSurvivesARestart) {
    // The setting starts as on, so a single toggle turns it off.
    audio.changeStateService();
    // Removes the calls made by the toggle itself, so the empty list below speaks for the new
    // service alone.
    recorder->clear();
    // A new service and cache read the setting afresh from the store.
    AudioServiceImpl afterRestart;
    EXPECT_FALSE(afterRestart.isEnable());
    afterRestart.playEffect("music/effects/click.mp3");
    afterRestart.playBackGround("music/location/forest.mp3");
    EXPECT_TRUE(recorder->calls().empty());
    // The fallback passed is true, so getting false proves that the value was really written to
    // the store.
    EXPECT_FALSE(memory->getBoolForKey(Constants::getKeyAudio(), true));
}

TEST_F(AudioService, StopReleasesAndPauseResumeIgnoreTheSetting) {
    audio.playBackGround("music/menu/sea.mp3");
    audio.changeStateService();  // off
    // With the sound off and the record emptied, the three direct calls must still reach the
    // engine, unlike playBackGround and playEffect, which the setting holds back.
    recorder->clear();
    audio.resume();
    audio.pause();
    audio.stop();
    ASSERT_EQ(recorder->calls().size(), 3u);
    EXPECT_EQ(recorder->calls()[0].op, Op::ResumeMusic);
    EXPECT_EQ(recorder->calls()[1].op, Op::PauseMusic);
    EXPECT_EQ(recorder->calls()[2].op, Op::StopMusic);
    // Stopping also asks the engine to let go of the loaded music, which pausing does not.
    EXPECT_TRUE(recorder->calls()[2].releaseData);
}
