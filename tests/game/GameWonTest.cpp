// Winning a game on the sample pack: every object found, the result scene,
// and the way back to the menu with the awards waiting there.
#include <gtest/gtest.h>

#include "GameSessionSupport.h"
#include "app/MenuScene.h"
#include "engine/scene/Transition.h"
#include "game/WonScene.h"
#include "services/IServiceProgressLocation.h"

using namespace game_session;

namespace {

class GameWon : public GameSession {};

TEST_F(GameWon, LastFindFadesToTheResultWhichRecordsThePassAndLeadsToTheMenu) {
    startGame();
    auto progress = ServiceLocator::Instance()->getServiceProgressLocation();
    const int toFind = controller()->getCountToFind();
    ASSERT_EQ(toFind, progress->getCountSubjectOnLocation("harbour"));
    seconds(5.f);
    findAll();
    frames(1);
    // A fade of 0.7 s: the game stays until the transition hands over.
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene())->getDuration(),
                    0.7f);
    EXPECT_FALSE(modals->isOpenedAny());
    seconds(0.7f);
    WonScene* result = running<WonScene>();
    ASSERT_NE(result, nullptr);
    // A fresh location: 50 points, no star yet; the coins wait for the menu.
    EXPECT_EQ(progress->getCountPointByLocation("harbour"), 50);
    EXPECT_EQ(progress->getCountStar("harbour"), 0);
    EXPECT_EQ(ControllerApp::getInstance()->getCountDeferred(ControllerApp::StatusApp::MENU), 1u);
    engine::Node& root = *result->getChildren().front();
    EXPECT_EQ(textOfNode(root.getChildByPath("panel_win_points.point")), "50,00");
    EXPECT_EQ(textOfNode(root.getChildByPath("panel_point_next_star.txt_0")), "50");

    // The time of the won game runs no more: no offer comes at its end.
    seconds(3.f);
    EXPECT_FALSE(modals->isOpened("TIMER"));
    tap(root.getChildByName(contract::won::kGoMenu));
    frames(2);
    EXPECT_NE(running<MenuScene>(), nullptr);
    // Passed once only.
    EXPECT_EQ(progress->getCountPointByLocation("harbour"), 50);
}

TEST_F(GameWon, TheWinComesAtOnceEvenWithTimeLeftAndNoTimeOutFollows) {
    setTools(TypeTool::TIMER, 1);
    startGame();
    findAll();
    seconds(1.f);
    ASSERT_NE(running<WonScene>(), nullptr);
    seconds(130.f);
    EXPECT_FALSE(modals->isOpenedAny());
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 1);
}

}  // namespace
