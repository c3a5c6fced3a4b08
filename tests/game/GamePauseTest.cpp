// The pause of a game through the real game: P, the window losing the focus
// and the application going to the background each bring the card over the
// picture and stop the clock; a click on the card lets the game go on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSceneSupport.h"
#include "core/IServiceModalWindow.h"
#include "core/ServiceLocator.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HostWindow.h"
#include "engine/scene/Label.h"
#include "game/GamePause.h"
#include "game/InterfaceLocationPart.h"

using namespace game_test;

namespace {

struct PauseCase {
    const char* name;
    std::function<void(AppDelegate&)> pause;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

void key(engine::KeyCode code) {
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchKey(code, true);
    events.dispatchKey(code, false);
}

const PauseCase kWays[] = {
    {"p_key", [](AppDelegate&) { key(static_cast<engine::KeyCode>('p')); }},
    {"focus_lost", [](AppDelegate&) { engine::HostWindow::reportFocus(false); }},
    {"background",
     [](AppDelegate& app) {
         app.applicationDidEnterBackground();
         app.applicationWillEnterForeground();
     }},
};

class GamePauseTest : public PackGameTest, public ::testing::WithParamInterface<PauseCase> {
protected:
    void TearDown() override {
        engine::HostWindow::reportFocus(true);
        PackGameTest::TearDown();
    }
    static engine::Node* card() { return game()->getChildByName(GamePause::kCardName); }
};

TEST_P(GamePauseTest, TheCardCoversThePictureStopsTheClockAndAClickGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    advance(2.f);
    const int time = controller()->getTimeLeft();
    GetParam().pause(app_);
    ASSERT_TRUE(game()->getPause()->isPaused());
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->isVisible());
    EXPECT_FALSE(controller()->isRunning());
    // Over the frame and the interface, under the windows.
    EXPECT_GT(card()->getLocalZOrder(), game()->getFrame()->getLocalZOrder());
    EXPECT_GT(card()->getLocalZOrder(), game()->getInterface()->getRoot()->getLocalZOrder());
    bool saysPaused = false;
    for (const auto& c : card()->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(c.get())) saysPaused |= l->getString() == "Paused — click to go on";
    EXPECT_TRUE(saysPaused);
    advance(5.f);
    EXPECT_EQ(controller()->getTimeLeft(), time) << "the clock stands behind the card";

    // The card takes the touch: an object under it is not found.
    SpriteView* listed = objectsToFind().front();
    const int found = controller()->getCountFound();
    tap(worldOf(*listed->getButton()));
    EXPECT_EQ(controller()->getCountFound(), found);
    EXPECT_FALSE(game()->getPause()->isPaused()) << "the click went on";
    EXPECT_FALSE(card()->isVisible());
    EXPECT_TRUE(controller()->isRunning());
    advance(3.f);
    EXPECT_EQ(controller()->getTimeLeft(), time - 3);
}

INSTANTIATE_TEST_SUITE_P(EachWay, GamePauseTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackGameTest, OnANarrowScreenTheCardCoversItAllWithItsTextInTheMiddle) {
    // A 4:3 screen shows 1024 of the 1480 design units, the game's layer
    // shifted to keep the design area centred.
    engine::Director::getInstance()->setFrameSize({1024.f, 768.f});
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    ASSERT_TRUE(game()->getPause()->pause());
    engine::Node* card = game()->getChildByName(GamePause::kCardName);
    ASSERT_NE(card, nullptr);
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    ASSERT_FLOAT_EQ(screen.width, 1024.f);
    const engine::Rect covered = card->getWorldBoundingBox();
    EXPECT_LE(covered.getMinX(), 0.f);
    EXPECT_GE(covered.getMaxX(), screen.width);
    EXPECT_LE(covered.getMinY(), 0.f);
    EXPECT_GE(covered.getMaxY(), screen.height);
    for (const auto& c : card->getChildren())
        EXPECT_NEAR(c->convertToWorldSpaceAR(engine::Vec2::ZERO).x, screen.width / 2.f, 0.5f) << c->kindName();
}

TEST_F(PackGameTest, PAgainGoesOnAndAPauseWaitsForWhatAWindowDecides) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    advance(1.f);
    GamePause& pause = *game()->getPause();
    key(static_cast<engine::KeyCode>('p'));
    ASSERT_TRUE(pause.isPaused());
    key(static_cast<engine::KeyCode>('p'));
    EXPECT_FALSE(pause.isPaused());
    EXPECT_TRUE(controller()->isRunning());
    // The exit question stopped the clock: it decides what follows, and
    // losing the focus meanwhile leaves it so.
    controller()->exitGame();
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    ASSERT_TRUE(modals->isOpenedAny());
    engine::HostWindow::reportFocus(false);
    EXPECT_FALSE(pause.isPaused());
    key(static_cast<engine::KeyCode>('p'));
    EXPECT_FALSE(pause.isPaused());
    engine::HostWindow::reportFocus(true);
}

}  // namespace
