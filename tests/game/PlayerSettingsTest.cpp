// The player's settings over the real stores: what a restart reads back, a
// store that refuses writes, the two audio channels, the language table and
// the host's window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "content/Translator.h"
#include "core/Constants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/platform/HostWindow.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "services/IListenerSettings.h"
#include "services/PlayerSettings.h"
#include "support/TestSupport.h"

namespace {

using Op = engine::AudioCall::Op;

// A desktop window as far as the settings can tell: it can fill the screen
// and says so to the host window's listeners, as the SDL host does.
class DesktopWindow final : public engine::IHostWindow {
public:
    bool canBeFullscreen() const override { return true; }
    bool isFullscreen() const override { return fullscreen; }
    bool setFullscreen(bool on) override {
        if (on != fullscreen) {
            fullscreen = on;
            engine::HostWindow::reportFullscreen(on);
        }
        return true;
    }
    bool fullscreen = false;
};

class LanguageJournal final : public IListenerSettings {
public:
    void onLanguageChanged() override { tables.push_back(Translator::getTableCode()); }
    std::vector<std::string> tables;
};

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Device::setLanguage("en");
        audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio);
    }
    void TearDown() override {
        engine::Audio::install(nullptr);
        engine::HostWindow::install(nullptr);
        engine::Settings::install(nullptr);
    }
    std::shared_ptr<engine::RecordingAudioEngine> audio;
};

TEST_F(PlayerSettingsTest, ANewPlayerPlaysNormallyAtFullVolumeInTheDeviceLanguageWindowed) {
    services_test::installMemoryStore();
    const PlayerSettings settings;
    EXPECT_EQ(settings.getMode(), PlayMode::NORMAL);
    EXPECT_EQ(settings.getMusicVolume(), 100);
    EXPECT_EQ(settings.getEffectsVolume(), 100);
    EXPECT_EQ(settings.getLanguage(), "");
    EXPECT_FALSE(settings.isFullscreen());
    EXPECT_FALSE(settings.isKeptForSessionOnly());
}

TEST_F(PlayerSettingsTest, EverySettingComesBackAfterARestart) {
    test_support::TempDir dir;
    const std::string path = dir.file("settings.db");
    auto window = std::make_shared<DesktopWindow>();
    engine::HostWindow::install(window);
    {
        engine::Settings::install(std::make_shared<engine::SqliteSettingsStore>(path));
        auto settings = std::make_shared<PlayerSettings>();
        EXPECT_TRUE(settings->setMode(PlayMode::EXPERT));
        EXPECT_TRUE(settings->setMusicVolume(30));
        EXPECT_TRUE(settings->setEffectsVolume(70));
        EXPECT_TRUE(settings->setLanguage("ru"));
        EXPECT_TRUE(settings->setFullscreen(true));
        EXPECT_TRUE(window->fullscreen);
    }
    // A new process: a new store on the same file, new settings, the window
    // windowed as a new one opens.
    engine::Settings::install(std::make_shared<engine::SqliteSettingsStore>(path));
    window->fullscreen = false;
    audio->clear();
    const PlayerSettings restarted;
    EXPECT_EQ(restarted.getMode(), PlayMode::EXPERT);
    EXPECT_EQ(restarted.getMusicVolume(), 30);
    EXPECT_EQ(restarted.getEffectsVolume(), 70);
    EXPECT_EQ(restarted.getLanguage(), "ru");
    EXPECT_TRUE(restarted.isFullscreen());
    // The launch hands them on.
    restarted.apply();
    EXPECT_TRUE(window->fullscreen);
    EXPECT_EQ(Translator::getTableCode(), "ru");
    ASSERT_EQ(audio->countOf(Op::SetMusicVolume), 1u);
    EXPECT_FLOAT_EQ(audio->callsOf(Op::SetMusicVolume)[0].gain, 0.3f);
    EXPECT_FLOAT_EQ(audio->callsOf(Op::SetEffectsVolume)[0].gain, 0.7f);
}

TEST_F(PlayerSettingsTest, AWriteTheStoreRefusesHoldsForThisSessionSaysSoAndIsGoneAfterARestart) {
    auto inner = std::make_shared<engine::MemorySettingsStore>();
    auto store = std::make_shared<services_test::FailingStore>(inner);
    engine::Settings::install(store);
    PlayerSettings settings;
    ASSERT_TRUE(settings.setMusicVolume(80));
    store->refuseWrites(true);
    EXPECT_FALSE(settings.setMode(PlayMode::RELAXED));
    EXPECT_FALSE(settings.setMusicVolume(40));
    // The choice holds for the session, and the session knows it is not kept.
    EXPECT_EQ(settings.getMode(), PlayMode::RELAXED);
    EXPECT_EQ(settings.getMusicVolume(), 40);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.4f) << "heard at once all the same";
    EXPECT_TRUE(settings.isKeptForSessionOnly());
    // A restart reads what the store kept.
    const PlayerSettings restarted;
    EXPECT_EQ(restarted.getMode(), PlayMode::NORMAL);
    EXPECT_EQ(restarted.getMusicVolume(), 80);
    EXPECT_FALSE(restarted.isKeptForSessionOnly());
    // Once the store takes the changes again, nothing is left unsaved.
    store->refuseWrites(false);
    EXPECT_TRUE(settings.setMode(PlayMode::RELAXED));
    EXPECT_TRUE(settings.isKeptForSessionOnly()) << "the volume is still unsaved";
    EXPECT_TRUE(settings.setMusicVolume(40));
    EXPECT_FALSE(settings.isKeptForSessionOnly());
    EXPECT_EQ(inner->getIntegerForKey(Constants::getKeyMusicVolume(), 0), 40);
}

TEST_F(PlayerSettingsTest, VolumesReachTheAudioEnginesTwoChannelsClampedToTheirRange) {
    services_test::installMemoryStore();
    PlayerSettings settings;
    struct Case {
        bool music;
        int asked;
        int kept;
    };
    const Case cases[] = {{true, 30, 30}, {false, 70, 70}, {true, 140, 100}, {false, -5, 0}, {true, 0, 0}};
    for (const Case& c : cases) {
        audio->clear();
        c.music ? settings.setMusicVolume(c.asked) : settings.setEffectsVolume(c.asked);
        const Op op = c.music ? Op::SetMusicVolume : Op::SetEffectsVolume;
        ASSERT_EQ(audio->calls().size(), 1u) << c.asked;
        EXPECT_EQ(audio->calls()[0].op, op) << c.asked;
        EXPECT_FLOAT_EQ(audio->calls()[0].gain, static_cast<float>(c.kept) / 100.f) << c.asked;
        EXPECT_EQ(c.music ? settings.getMusicVolume() : settings.getEffectsVolume(), c.kept) << c.asked;
    }
}

TEST_F(PlayerSettingsTest, ALanguageSwitchReadsTheNewTableBeforeTheListenersHearOfIt) {
    services_test::installMemoryStore();
    PlayerSettings settings;
    auto journal = std::make_shared<LanguageJournal>();
    settings.addListener(journal);
    ASSERT_EQ(Translator::getInstance()->t("Settings"), "Settings");
    EXPECT_TRUE(settings.setLanguage("ru"));
    EXPECT_EQ(Translator::getInstance()->t("Settings"), "Настройки");
    EXPECT_TRUE(settings.setLanguage(""));
    EXPECT_EQ(Translator::getInstance()->t("Settings"), "Settings") << "back to the device's language";
    // A language the game has no table for changes nothing.
    EXPECT_FALSE(settings.setLanguage("de"));
    EXPECT_EQ(settings.getLanguage(), "");
    EXPECT_EQ(journal->tables, (std::vector<std::string>{"ru", "en"}));
}

TEST_F(PlayerSettingsTest, FullscreenNeedsAWindowThatCanAndTheHostsOwnKeyIsRemembered) {
    services_test::installMemoryStore();
    // A phone's screen or an offscreen surface: nothing to switch.
    EXPECT_FALSE(PlayerSettings::session()->setFullscreen(true));
    EXPECT_FALSE(PlayerSettings::session()->isFullscreen());
    auto window = std::make_shared<DesktopWindow>();
    engine::HostWindow::install(window);
    // F11 goes through the host, which tells the settings.
    window->setFullscreen(true);
    EXPECT_TRUE(PlayerSettings::session()->isFullscreen());
    EXPECT_TRUE(PlayerSettings::session()->setFullscreen(false));
    EXPECT_FALSE(window->fullscreen);
    EXPECT_FALSE(PlayerSettings::session()->isFullscreen());
}

}  // namespace
