// The settings window through the real game: the menu's gear and the exit
// question of a game open it; each choice is stored and shown at once; a
// language switch builds the menu again in the new language with every text
// translated; a store that refuses writes is told in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameSceneSupport.h"
#include "content/Translator.h"
#include "content/XmlFile.h"
#include "core/Constants.h"
#include "game/InterfaceLocationPart.h"
#include "core/GameFacts.h"
#include "core/IServiceModalWindow.h"
#include "core/LayoutContract.h"
#include "core/ServiceLocator.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "menu/MenuSession.h"
#include "services/PlayerSettings.h"
#include "windows/CacheModalWindows.h"
#include "windows/ControllerSettings.h"
#include "windows/ModalLayer.h"

using namespace game_test;

namespace {

namespace s = contract::settings;
constexpr const char* kWindow = facts::window::kSettings;

class SettingsWindow : public PackGameTest {
protected:
    void openMenu() {
        ASSERT_NO_FATAL_FAILURE(launch());
        advance(MenuScene::kContentDelay + kFrame);
        ASSERT_NE(menu(), nullptr);
        ASSERT_NE(menu()->getMenuLayout(), nullptr);
        // A new player's first story note opens with the menu.
        for (int i = 0; i < 5 && modals()->isOpenedAny(); ++i) {
            modals()->closeAll();
            advance(kFrame);
        }
        ASSERT_FALSE(modals()->isOpenedAny());
    }
    static std::shared_ptr<IServiceModalWindow> modals() { return ServiceLocator::Instance()->getServiceModalsWindow(); }
    static engine::Node* node(const std::string& path) {
        auto window = CacheModalWindows::getInstance()->getWindow(kWindow);
        return window ? window->tryGetNodeFromName(path) : nullptr;
    }
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->isVisibleInHierarchy()) << n->getName() << " is hidden";
        tap(worldOf(*n));
        advance(kFrame);
    }
    static void tapInWindow(const std::string& path) {
        ASSERT_NE(node(path), nullptr) << kWindow << " has no " << path;
        tapNode(node(path));
    }
    static bool lit(const std::string& path) {
        auto* button = dynamic_cast<engine::ui::Button*>(node(path));
        return button && button->getNormalFile() == ControllerSettings::kOn;
    }
    static std::string text(const std::string& path) {
        auto* t = dynamic_cast<engine::ui::Text*>(node(path));
        return t ? t->getString() : "<no text " + path + ">";
    }
    static std::string textOfProgress() {
        auto* t = dynamic_cast<engine::ui::Text*>(
            game()->getInterface()->getLayerCtrl()->getChildByPath(contract::game_interface::kLoadingTxt));
        return t ? t->getString() : "<no progress text>";
    }
    static float level(const std::string& path) {
        engine::Node* holder = node(path);
        if (!holder || holder->getChildren().size() != 1) return -1.f;
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(holder->getChildren().front().get());
        return bar ? bar->getPercent() : -1.f;
    }
};

TEST_F(SettingsWindow, TheGearOpensItAndEveryChoiceIsStoredAndShownAtOnce) {
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(tapNode(menu()->getMenuLayout()->getChildByName(contract::menu::kButtonSettings)));
    ASSERT_TRUE(modals()->isOpened(kWindow));
    EXPECT_EQ(text("txt_header"), "Settings");
    EXPECT_TRUE(lit(s::kModeNormal));
    EXPECT_FALSE(lit(s::kModeRelaxed));
    EXPECT_EQ(text(s::kModeText), Translator::getInstance()->t("mode_normal_desc"));
    EXPECT_EQ(text(s::kMusicValue), "100 %");
    EXPECT_FALSE(node(s::kFullscreenRow)->isVisible()) << "a window that cannot fill the screen";
    EXPECT_FALSE(node(s::kNotSaved)->isVisible());

    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kModeRelaxed));
    EXPECT_EQ(PlayerSettings::session()->getMode(), PlayMode::RELAXED);
    EXPECT_TRUE(lit(s::kModeRelaxed));
    EXPECT_FALSE(lit(s::kModeNormal));
    EXPECT_EQ(text(s::kModeText), Translator::getInstance()->t("mode_relaxed_desc"));

    // Music to 30 %: heard at once on the music channel.
    for (int i = 0; i < 7; ++i) ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kMusicDown));
    EXPECT_EQ(PlayerSettings::session()->getMusicVolume(), 30);
    EXPECT_EQ(text(s::kMusicValue), "30 %");
    EXPECT_FLOAT_EQ(level(s::kMusicLevel), 30.f);
    EXPECT_FLOAT_EQ(audio_->getMusicVolume(), 0.3f);
    EXPECT_EQ(audio_->callsOf(engine::AudioCall::Op::SetMusicVolume).back().gain, 0.3f);
    // Effects cannot go past 100 %; each step sounds at the new level.
    audio_->clear();
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kEffectsUp));
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kEffectsDown));
    EXPECT_EQ(PlayerSettings::session()->getEffectsVolume(), 90);
    EXPECT_EQ(text(s::kEffectsValue), "90 %");
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.9f);
    const std::vector<std::string> effects = audio_->effectPaths();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), std::string(ControllerSettings::kEffectsSample)), 2);

    // Closed and opened again, it shows what was chosen.
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kClose));
    EXPECT_FALSE(modals()->isOpened(kWindow));
    ASSERT_NO_FATAL_FAILURE(tapNode(menu()->getMenuLayout()->getChildByName(contract::menu::kButtonSettings)));
    EXPECT_TRUE(lit(s::kModeRelaxed));
    EXPECT_EQ(text(s::kMusicValue), "30 %");
    EXPECT_FLOAT_EQ(level(s::kEffectsLevel), 90.f);
}

// Every text the player can read in the running scene: texts, labels and
// button titles of what is shown.
std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        if (!n.isVisible()) return;
        if (auto* t = dynamic_cast<engine::ui::Text*>(&n)) out.push_back(t->getString());
        if (auto* l = dynamic_cast<engine::Label*>(&n)) out.push_back(l->getString());
        if (auto* b = dynamic_cast<engine::ui::Button*>(&n)) out.push_back(b->getTitleText());
        for (const auto& c : n.getChildren()) walk(*c);
    };
    walk(*engine::Director::getInstance()->getRunningScene());
    return out;
}

// What is wrong with the scene's texts in `code`: a key shown as it is, or a
// text of the other language. Empty when every text is translated.
std::vector<std::string> untranslated(const std::string& code) {
    const auto shown = Translator::readWords(XmlFile::read(Translator::pathFor(code)));
    const auto other = Translator::readWords(XmlFile::read(Translator::pathFor(code == "ru" ? "en" : "ru")));
    std::set<std::string> foreign;
    for (const auto& [key, text] : other)
        if (auto it = shown.find(key); it != shown.end() && it->second != text) foreign.insert(text);
    std::vector<std::string> wrong;
    for (const std::string& t : shownTexts()) {
        if (t.empty()) continue;
        if (auto it = shown.find(Translator::keyOf(t)); it != shown.end() && it->second != t)
            wrong.push_back("the key \"" + t + "\"");
        if (foreign.count(t)) wrong.push_back("the other language's \"" + t + "\"");
    }
    return wrong;
}

TEST_F(SettingsWindow, ALanguageSwitchBuildsTheMenuAgainAtOnceWithEveryTextTranslated) {
    ASSERT_NO_FATAL_FAILURE(openMenu());
    engine::Node* before = menu()->getMenuLayout();
    // By reference, not by address: a new menu may be built where the old
    // one lay (the browser build's allocator does that).
    const std::weak_ptr<engine::Node> old = before->weak_from_this();
    const size_t panels = menu()->getSession()->getPanels().size();
    ASSERT_NO_FATAL_FAILURE(tapNode(before->getChildByName(contract::menu::kButtonSettings)));
    ASSERT_TRUE(untranslated("en").empty());

    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kLanguageRu));
    EXPECT_EQ(PlayerSettings::session()->getLanguage(), "ru");
    // No loading screen: the same scene, a new menu, the window open again.
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(old.expired()) << "the menu of the other language is gone";
    EXPECT_NE(menu()->getMenuLayout(), nullptr);
    EXPECT_EQ(menu()->getSession()->getPanels().size(), panels);
    EXPECT_TRUE(modals()->isOpened(kWindow));
    EXPECT_EQ(text("txt_header"), "Настройки");
    EXPECT_TRUE(lit(s::kLanguageRu));
    EXPECT_GT(shownTexts().size(), 20u) << "the check has texts to look at";
    EXPECT_EQ(untranslated("ru"), std::vector<std::string>{});
    // The window's close button closes, as before the switch.
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kClose));
    EXPECT_FALSE(modals()->isOpenedAny());
    EXPECT_EQ(untranslated("ru"), std::vector<std::string>{});

    ASSERT_NO_FATAL_FAILURE(tapNode(menu()->getMenuLayout()->getChildByName(contract::menu::kButtonSettings)));
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kLanguageEn));
    EXPECT_EQ(text("txt_header"), "Settings");
    EXPECT_EQ(untranslated("en"), std::vector<std::string>{});
    // The menu's music went on through both builds.
    EXPECT_EQ(audio_->countOf(engine::AudioCall::Op::PlayMusic), 1u);
}

TEST_F(SettingsWindow, AChoiceTheStoreRefusesHoldsAndTheWindowSaysItIsNotSaved) {
    ASSERT_NO_FATAL_FAILURE(openMenu());
    auto refusing = std::make_shared<services_test::FailingStore>(store_);
    engine::Settings::install(refusing);
    refusing->refuseWrites(true);
    ASSERT_NO_FATAL_FAILURE(tapNode(menu()->getMenuLayout()->getChildByName(contract::menu::kButtonSettings)));
    EXPECT_FALSE(node(s::kNotSaved)->isVisible());
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kModeExpert));
    EXPECT_TRUE(lit(s::kModeExpert)) << "the choice holds for the session";
    EXPECT_EQ(PlayerSettings::session()->getMode(), PlayMode::EXPERT);
    EXPECT_TRUE(node(s::kNotSaved)->isVisible());
    EXPECT_EQ(text(s::kNotSaved), Translator::getInstance()->t("settings_not_saved"));
    EXPECT_EQ(store_->getIntegerForKey(Constants::getKeyPlayMode(), -1), -1) << "nothing reached the store";
    // The next game plays by it.
    ControllerApp::getInstance()->goGame("harbour");
    EXPECT_EQ(ControllerApp::getInstance()->getPlayMode(), PlayMode::EXPERT);
}

TEST_F(SettingsWindow, TheExitQuestionOfAGameOpensThemAndClosingThemLetsTheGameGoOn) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    advance(2.f);
    engine::Node* exit = game()->getInterface()->getLayerCtrl()->getChildByName(contract::game_interface::kExit);
    ASSERT_NO_FATAL_FAILURE(tapNode(exit));
    ASSERT_TRUE(modals()->isOpened(facts::window::kThreeButtons));
    auto question = CacheModalWindows::getInstance()->getWindow(facts::window::kThreeButtons);
    engine::Node* settings = question->tryGetNodeFromName(contract::kExitSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(settings)->getTitleText(), "Settings");
    ASSERT_NO_FATAL_FAILURE(tapNode(settings));
    EXPECT_FALSE(modals()->isOpened(facts::window::kThreeButtons));
    ASSERT_TRUE(modals()->isOpened(kWindow));
    const int time = controller()->getTimeLeft();
    advance(3.f);
    EXPECT_EQ(controller()->getTimeLeft(), time) << "the clock stands while the settings are open";
    // A language chosen now leaves the game's panel as it is.
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kLanguageRu));
    EXPECT_EQ(text("txt_header"), "Настройки");
    EXPECT_EQ(textOfProgress(), "Found:");
    ASSERT_NO_FATAL_FAILURE(tapInWindow(s::kClose));
    EXPECT_FALSE(modals()->isOpenedAny());
    EXPECT_TRUE(controller()->isRunning());
    advance(2.f);
    EXPECT_EQ(controller()->getTimeLeft(), time - 2);
}

}  // namespace
