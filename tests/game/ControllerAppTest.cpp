// Application status, deferred commands and scene changes.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "services/ControllerApp.h"
#include "audio/AudioServiceImpl.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "core/NullStrategyBtn.h"

using namespace services_test;

namespace {

// Writes its name into a shared journal when it is run, so a test can read back which commands ran
// and in what order. The journal is borrowed, not owned, and has to outlive the queued command.
class Recorded final : public BaseStrategyBtn {
public:
    Recorded(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void onPressEnded() override { journal_->push_back(name_); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace

// Counts on a controller that has not been used yet: menu status and an empty location id. Going
// back to the menu changes the status, while the location id and the sprite representation stay.
TEST(ControllerAppStatus, GoGameRemembersTheLocationAndMenuKeepsIt) {
    auto* app = ControllerApp::getInstance();
    EXPECT_EQ(app->getStatus(), ControllerApp::StatusApp::MENU);
    EXPECT_EQ(app->getIdLocation(), "");
    app->goGame("lighthouse");
    EXPECT_EQ(app->getStatus(), ControllerApp::StatusApp::GAME);
    app->setSpriteRepresentation(TYPE_SPRITE_REPRESENTATION::TEXT);
    app->goMenu();
    EXPECT_EQ(app->getStatus(), ControllerApp::StatusApp::MENU);
    EXPECT_EQ(app->getIdLocation(), "lighthouse");
    EXPECT_EQ(app->getSpriteRepresent(), TYPE_SPRITE_REPRESENTATION::TEXT);
}

TEST(ControllerAppDeferred, CommandsRunOnceInOrderAtTheOtherStatus) {
    std::vector<std::string> journal;
    auto* app = ControllerApp::getInstance();
    app->goGame("a");
    app->addDeferedCommand(std::make_shared<Recorded>(&journal, "coins"));
    app->addDeferedCommand(std::make_shared<Recorded>(&journal, "crystals"));
    app->runDeferredCommand();  // the game runs nothing of the menu's
    EXPECT_TRUE(journal.empty());
    app->goMenu();
    // Deferred in the menu: waits for the game.
    app->addDeferedCommand(std::make_shared<Recorded>(&journal, "later"));
    // Runs the two commands added during the game, in the order they were added. The one added in
    // the menu stays queued.
    app->runDeferredCommand();
    EXPECT_EQ(journal, (std::vector<std::string>{"coins", "crystals"}));
    app->runDeferredCommand();
    EXPECT_EQ(journal.size(), 2u);
    // The count is asked for by the status in which the commands will run: later was added in the
    // menu and is counted under GAME.
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::GAME), 1u);
    app->goGame("a");
    app->runDeferredCommand();
    EXPECT_EQ(journal.back(), "later");
}

TEST(ControllerAppScene, ChangeSceneStopsMusicAndTheOldSceneAndClosesWindows) {
    installMemoryStore();
    auto economy = registerEconomy();
    auto recorder = std::make_shared<engine::RecordingAudioEngine>();
    engine::Audio::install(recorder);
    ServiceLocator::Instance()->registerService(
        std::static_pointer_cast<IAudioService>(std::make_shared<AudioServiceImpl>()));
    auto* director = engine::Director::getInstance();
    auto first = engine::Scene::create();
    director->runWithScene(first);
    director->step(0.f);
    int ticks = 0;
    first->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    economy.modals->opened.insert("STORE_MODAL");

    auto second = engine::Scene::create();
    ControllerApp::getInstance()->changeScene(second);
    EXPECT_EQ(recorder->countOf(engine::AudioCall::Op::StopMusic), 1u);
    EXPECT_EQ(economy.modals->closeAllCount, 1);
    EXPECT_FALSE(economy.modals->isOpenedAny());
    // Half a second is five times the 0.1 second interval, so a timer of the first scene that was
    // still active would be due in this step and raise ticks above 0.
    director->step(0.5f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director->getRunningScene(), second.get());
    // Takes the recorder out again, because the installed audio engine is shared state that would
    // carry over into later tests.
    engine::Audio::install(nullptr);
}
