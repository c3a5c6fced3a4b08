/*
 * Checks that an advert shown through the interstitial plugin lies over the running scene and
 * keeps touches from it until its close button is released. The fixture gives the Director a
 * scene; the test joins the sandbox plugin to the overlay through a show hook, then taps design
 * points and counts what reaches a game button underneath. An advert must be cached before it is
 * shown, since showing without one puts up no overlay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxAdvertOverlay.h"
#include "engine/plugins/SandboxInterstitialPlugin.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "headless/HeadlessBackends.h"

using namespace engine;

namespace {
class SandboxAdvertOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::installBackends();
        Director* d = Director::getInstance();
        d->setFrameSize({1480.f, 768.f});
        d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
        scene = Scene::create();
        d->runWithScene(scene);
    }
    void TearDown() override {
        // The installed plugin is reached through static calls, so it is reset here instead of
        // staying on for the next test.
        Plugins::resetAll();
        Director::destroyInstance();
    }
    void tap(const Vec2& p) {
        auto& events = Director::getInstance()->getEventDispatcher();
        events.dispatchTouchAtDesignPoint(TouchPhase::Began, 1, p);
        events.dispatchTouchAtDesignPoint(TouchPhase::Ended, 1, p);
        Director::getInstance()->step(1.f / 60.f);
    }
    std::shared_ptr<Scene> scene;
};
}  // namespace

TEST_F(SandboxAdvertOverlayTest, ShownAdvertCoversTheSceneUntilItsCloseButtonIsReleased) {
    auto sandbox = std::make_shared<SandboxInterstitialPlugin>();
    sandbox->setShowHook([](const std::string& placement) { SandboxAdvertOverlay::show(placement); });
    Plugins::installInterstitial(sandbox);

    // Something in the game under the advert that must not see the taps.
    auto game = ui::Button::create();
    // As large as the design area and centred on it (1480 / 2, 768 / 2), so a tap that passed the
    // advert would be counted wherever it fell.
    game->setContentSize({1480.f, 768.f});
    game->setPosition(740.f, 384.f);
    int gameTaps = 0;
    game->addTouchEventListener([&](Node*, ui::Widget::TouchEventType t) {
        if (t == ui::Widget::TouchEventType::ENDED) ++gameTaps;
    });
    scene->addChild(game);

    Plugins::interstitial().show("ads_when_fail");  // nothing cached: nothing shown
    EXPECT_EQ(SandboxAdvertOverlay::current(), nullptr);
    Plugins::interstitial().cache("ads_when_fail");
    Plugins::interstitial().show("ads_when_fail");
    Node* overlay = SandboxAdvertOverlay::current();
    ASSERT_NE(overlay, nullptr);

    tap({100.f, 700.f});  // on the advert, away from its button
    EXPECT_EQ(gameTaps, 0);
    EXPECT_NE(SandboxAdvertOverlay::current(), nullptr);

    auto* close = dynamic_cast<ui::Button*>(overlay->getChildByName("close"));
    ASSERT_NE(close, nullptr);
    // Taking the button's anchor point in world space keeps the tap on it even if the overlay's
    // layout changes.
    tap(close->convertToWorldSpaceAR(Vec2::ZERO));
    EXPECT_EQ(SandboxAdvertOverlay::current(), nullptr);
    EXPECT_EQ(gameTaps, 0);

    tap({100.f, 700.f});  // the game gets touches again
    EXPECT_EQ(gameTaps, 1);
}
