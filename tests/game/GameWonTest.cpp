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

class GameWon : public GameSession {
protected:
    template <typename T>
    T* running() const {
        auto* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& c : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Taps the objects to find, the first listed in the panel each time, as
    // a player would: where another object lies over it, a little further on
    // the object. Objects waiting for a place in the panel can be found once
    // they are listed.
    void findAll() {
        const int toFind = controller()->getCountToFind();
        for (int round = 0; round < toFind; ++round) {
            SpriteView* target = nullptr;
            for (const auto& v : game()->getView()->getObjectViews())
                if (auto* s = dynamic_cast<SpriteView*>(v.get()); !target && s && s->isActive()) target = s;
            ASSERT_NE(target, nullptr) << "nothing listed after " << round << " finds";
            const engine::Size size = target->getButton()->getContentSize();
            const int before = controller()->getCountFound();
            bool found = false;
            for (int i = 0; i < 25 && !found; ++i) {
                const engine::Vec2 local{size.width * (0.1f + 0.2f * static_cast<float>(i % 5)),
                                         size.height * (0.1f + 0.2f * static_cast<float>(i / 5))};
                tapAt(target->getButton()->convertToWorldSpace(local));
                found = controller()->getCountFound() > before;
                if (!found) frames(3);
            }
            ASSERT_TRUE(found) << target->getName() << " cannot be tapped";
        }
    }
};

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
