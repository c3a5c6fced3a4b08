// The whole round on the sample pack: the menu starts a game, the game is
// won, the result scene records it, and the next menu opens the award
// windows, which credit the coins (and the crystals of a new star) while the
// header counters count up.
#include "MenuTestSupport.h"

#include "core/DesignSettings.h"
#include "app/HelloWorld.h"
#include "app/MenuScene.h"
#include "game/GameAreaView.h"
#include "game/GameController.h"
#include "game/IView.h"
#include "game/SpriteView.h"
#include "core/LayoutContract.h"
#include "game/WonScene.h"
#include "menu/MenuTimer.h"
#include "services/IServiceProgressLocation.h"

namespace {

using menutest::MenuFixture;

template <typename T>
T* runningLayer() {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

TEST_F(MenuFixture, WonGameCreditsCoinsAndTheNewStarsCrystalsInTheNextMenu) {
    // Ten points short of the harbour's first star: this win earns it.
    const int threshold = ServiceLocator::Instance()->getServiceProgressLocation()->getRestPointToNextStar("harbour");
    setStars("harbour", 0, threshold - 10);
    engine::Director::getInstance()->runWithScene(MenuScene::createScene());
    seconds(2.f);
    modals()->closeAll();
    auto* menu = runningLayer<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getSession(), nullptr);
    const int coinsBefore = user()->getMonet();
    const int crystalsBefore = user()->getCountCurrencyByType(TypeCurrency::CRYSTALL);
    const int award = ServiceLocator::Instance()->getServiceProgressLocation()->getAwardMoneyForPassLocation("harbour");

    // Play the harbour.
    auto* list = menu->getSession()->getListView();
    tap(list->getItem(1)->getChildByName("action"));
    seconds(3.f);
    auto* game = runningLayer<HelloWorld>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getView(), nullptr);
    auto controller = game->getView()->getController();
    ASSERT_NE(controller, nullptr);
    // Every object to find is tapped, the first listed each time; where
    // another object lies over it, a little further on the object.
    auto* gameController = dynamic_cast<GameController*>(controller.get());
    ASSERT_NE(gameController, nullptr);
    const int toFind = gameController->getCountToFind();
    for (int round = 0; round < toFind; ++round) {
        SpriteView* target = nullptr;
        for (const auto& v : game->getView()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); !target && s && s->isActive()) target = s;
        ASSERT_NE(target, nullptr);
        const engine::Size size = target->getButton()->getContentSize();
        const int before = gameController->getCountFound();
        for (int i = 0; i < 25 && gameController->getCountFound() == before; ++i) {
            const engine::Vec2 local{size.width * (0.1f + 0.2f * static_cast<float>(i % 5)),
                                     size.height * (0.1f + 0.2f * static_cast<float>(i / 5))};
            auto& events = engine::Director::getInstance()->getEventDispatcher();
            const engine::Vec2 p = target->getButton()->convertToWorldSpace(local);
            events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, p);
            events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, p);
            frames(3);
        }
        ASSERT_GT(gameController->getCountFound(), before);
    }
    seconds(2.f);
    auto* result = runningLayer<WonScene>();
    ASSERT_NE(result, nullptr);
    seconds(10.f);

    // Back to the menu through the result scene's button.
    tap(result->getChildren().front()->getChildByName(contract::won::kGoMenu));
    seconds(2.f);
    menu = runningLayer<MenuScene>();
    ASSERT_NE(menu, nullptr);
    engine::Node* layout = menu->getMenuLayout();
    auto text = [&](const char* path) {
        auto* t = dynamic_cast<engine::ui::Text*>(layout->getChildByPath(path));
        return t ? t->getString() : std::string("<none>");
    };

    // The coin window first: it credits the coins as it opens and the coin
    // counter climbs from zero to the new total after a pause.
    EXPECT_TRUE(modals()->isOpened("ANIMATION_WINDOW"));
    EXPECT_FALSE(modals()->isOpened("ANIMATION_WINDOW_CRYSTALL"));
    // Credited once, however the pass was recorded.
    EXPECT_EQ(user()->getMonet(), coinsBefore + award);
    seconds(1.6f);
    const int shownMidway = std::stoi(text("panel_menu.panel_money.txt"));
    EXPECT_LT(shownMidway, coinsBefore + award);
    seconds(1.5f);
    EXPECT_EQ(text("panel_menu.panel_money.txt"), std::to_string(coinsBefore + award));

    // Then the crystal window, crediting the new star's crystals at once.
    modals()->close("ANIMATION_WINDOW");
    seconds(1.f);
    EXPECT_TRUE(modals()->isOpened("ANIMATION_WINDOW_CRYSTALL"));
    const int crystals = user()->getCountCurrencyByType(TypeCurrency::CRYSTALL);
    EXPECT_GT(crystals, crystalsBefore);
    seconds(5.f);
    EXPECT_EQ(user()->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals);
    EXPECT_EQ(user()->getMonet(), coinsBefore + award);
    EXPECT_EQ(text("panel_menu.panel_crystal.txt"), std::to_string(crystals));
    EXPECT_EQ(ServiceLocator::Instance()->getServiceProgressLocation()->getCountStar("harbour"), 1);
}

}  // namespace

namespace {

TEST_F(MenuFixture, CountdownRestartsWithEachRegeneratedUnitOfTheRunningMenu) {
    user()->addEnergy(-10, false);
    engine::Director::getInstance()->runWithScene(MenuScene::createScene());
    seconds(1.5f);
    auto* menu = runningLayer<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getSession(), nullptr);
    modals()->closeAll();
    const auto& timer = menu->getSession()->getMenuTimer();
    auto text = [&] {
        auto* t = dynamic_cast<engine::ui::Text*>(menu->getMenuLayout()->getChildByPath("energy_timer.txt"));
        return t ? t->getString() : std::string("<none>");
    };
    seconds(10.f);
    EXPECT_EQ(user()->getEnergy(), 80);
    EXPECT_EQ(timer->getCountdown(), 110.f);
    EXPECT_EQ(text(), "01 : 50");
    // The unit arrives within two minutes; the countdown starts over with it.
    int energyAt = -1;
    for (int s = 0; s < 130 && energyAt < 0; ++s) {
        seconds(1.f);
        if (user()->getEnergy() == 81) energyAt = s;
    }
    ASSERT_GE(energyAt, 0) << "no energy came back in two minutes";
    EXPECT_GE(timer->getCountdown(), 119.f);
    auto* energy = dynamic_cast<engine::ui::Text*>(menu->getMenuLayout()->getChildByPath("energy_timer.txt_energy"));
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getString(), "81/90");
}

}  // namespace
