// A window resized while the game runs: the game, an open window and the
// result scene are laid out again for the new shape, as at their build, and
// nothing of the play is lost (the objects found, the clock, the zoom and the
// point of the picture at the middle of the screen). Every shape of the
// table in turn, on the real pack.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneSupport.h"
#include "core/DesignSettings.h"
#include "core/IServiceModalWindow.h"
#include "core/PanReach.h"
#include "core/ServiceLocator.h"
#include "engine/scene/Transition.h"
#include "game/CGridSystem.h"
#include "game/InterfaceLocationPart.h"
#include "game/WonScene.h"
#include "windows/CacheModalWindows.h"
#include "windows/HelperWindowFit.h"
#include "windows/ModalLayer.h"

using namespace game_test;
using engine::Rect;
using engine::Vec2;

namespace {

Rect screen() {
    const engine::Director& d = *engine::Director::getInstance();
    return Rect{d.getVisibleOrigin(), d.getVisibleSize()};
}

Vec2 screenMiddle() {
    const Rect s = screen();
    return Vec2{s.getMidX(), s.getMidY()};
}

void resize(const facts::ScreenShape& shape) {
    engine::Director::getInstance()->setFrameSize(
        {static_cast<float>(shape.width), static_cast<float>(shape.height)});
}

::testing::AssertionResult onScreen(const Rect& box, const std::string& what) {
    const Rect s = screen();
    constexpr float kSlack = 0.5f;
    if (box.getMinX() >= s.getMinX() - kSlack && box.getMaxX() <= s.getMaxX() + kSlack &&
        box.getMinY() >= s.getMinY() - kSlack && box.getMaxY() <= s.getMaxY() + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " spans x " << box.getMinX() << " to " << box.getMaxX()
                                         << ", y " << box.getMinY() << " to " << box.getMaxY()
                                         << "; the screen shows x 0 to " << s.getMaxX();
}

// What a player must see of the game whatever the shape: the clock, the
// zoom button, the tools, the exit, the progress bar and every panel cell's
// entry.
void expectTheInterfaceOnScreen() {
    engine::Node& frame = *PackGameTest::game()->getFrame();
    for (const char* name : {contract::frame::kClock, contract::frame::kBtnZoom})
        EXPECT_TRUE(onScreen(frame.getChildByName(name)->getWorldBoundingBox(), name));
    for (const auto& child : PackGameTest::game()->getInterface()->getLayerCtrl()->getChildren()) {
        if (!child->isVisible()) continue;
        for (const auto& part : child->getChildren()) {
            if (part->isVisible() && part->getContentSize().width > 0.f) {
                EXPECT_TRUE(onScreen(part->getWorldBoundingBox(), child->getName() + "." + part->getName()));
            }
        }
        if (child->getContentSize().width > 0.f) {
            EXPECT_TRUE(onScreen(child->getWorldBoundingBox(), child->getName()));
        }
    }
    const CGridSystem& grid = *PackGameTest::view()->getGrid();
    for (size_t i = 0; i < grid.getGridSize(); ++i) {
        if (const auto& content = grid.getCell(i).getContent(); content && content->isVisible()) {
            EXPECT_TRUE(onScreen(content->getWorldBoundingBox(), "panel cell " + std::to_string(i)));
        }
    }
}

engine::Node* findNamed(engine::Node& node, const std::string& name) {
    if (node.getName() == name) return &node;
    for (const auto& child : node.getChildren())
        if (engine::Node* found = findNamed(*child, name)) return found;
    return nullptr;
}

class ResizeMidGame : public PackGameTest {};

TEST_F(ResizeMidGame, KeepsTheFoundCountTheClockTheZoomAndTheObjectAtTheMiddleAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    // Two objects found, some time gone.
    for (int i = 0; i < 2; ++i) {
        SpriteView* next = nullptr;
        for (SpriteView* s : objectsToFind())
            if (!next && s->isActive()) next = s;
        ASSERT_NE(next, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapObject(*next));
    }
    advance(5.f);
    ASSERT_EQ(controller()->getCountFound(), 2);
    const int timeLeft = controller()->getTimeLeft();

    // Zoomed in, with an object of the picture's middle at the middle of
    // the screen.
    PanZoomLayer& layer = *panZoom();
    view()->zoomIn();
    const float scale = layer.getScale();
    engine::ui::Button* centred = nullptr;
    for (const auto& child : game()->getLocation()->getChildren()) {
        auto* b = dynamic_cast<engine::ui::Button*>(child.get());
        if (!b || !b->isVisible()) continue;
        const Vec2 at = b->getPosition();
        if (at.x > 600.f && at.x < 900.f && at.y > 200.f && at.y < 500.f) centred = b;
    }
    ASSERT_NE(centred, nullptr);
    layer.setPosition(layer.getPosition() + (screenMiddle() - worldOf(*centred)));
    ASSERT_EQ(topButtonAt(screenMiddle()), centred);
    const Vec2 pictureAtMiddle = layer.convertToNodeSpace(screenMiddle());

    for (const auto& shape : facts::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        resize(shape);
        advance(kFrame);
        EXPECT_EQ(game(), runningLayer()) << "the same game goes on";
        EXPECT_EQ(controller()->getCountFound(), 2);
        EXPECT_EQ(controller()->getTimeLeft(), timeLeft);
        EXPECT_FLOAT_EQ(layer.getScale(), scale);
        const Vec2 now = layer.convertToNodeSpace(screenMiddle());
        EXPECT_NEAR(now.x, pictureAtMiddle.x, 0.5f);
        EXPECT_NEAR(now.y, pictureAtMiddle.y, 0.5f);
        EXPECT_EQ(topButtonAt(screenMiddle()), centred);
        EXPECT_FLOAT_EQ(game()->getPositionX(),
                        (facts::kDesignHeight * static_cast<float>(shape.width) / static_cast<float>(shape.height) -
                         facts::kDesignWidth) /
                            2.f)
            << "the scene centred on the screen";
        expectTheInterfaceOnScreen();
        // The pan range is the new screen's: the picture still covers it.
        const Rect picture = game()->getLocation()->getWorldBoundingBox();
        const Rect frame = reach::shownPartOf(*game()->getFrame());
        const Rect shownFrame{game()->getFrame()->convertToWorldSpace(frame.origin), frame.size};
        EXPECT_LE(picture.getMinX(), shownFrame.getMinX() + 0.5f);
        EXPECT_GE(picture.getMaxX(), shownFrame.getMaxX() - 0.5f);
    }
    // And the play goes on: the clock runs, the next object is found.
    advance(2.f);
    EXPECT_EQ(controller()->getTimeLeft(), timeLeft - 2);
}

TEST_F(ResizeMidGame, AnOpenWindowIsFittedToTheNewScreenAndTheGameWaitsBehindIt) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    controller()->exitGame();
    ASSERT_TRUE(modals->isOpened(GameController::kExitWindow));
    engine::Node& window = *CacheModalWindows::getInstance()->getWindow(GameController::kExitWindow)->getNode();
    const float laidOutScale = window.getScaleX();
    const int timeLeft = controller()->getTimeLeft();

    for (const auto& shape : facts::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        resize(shape);
        advance(1.f);
        ASSERT_TRUE(modals->isOpened(GameController::kExitWindow));
        EXPECT_TRUE(onScreen(HelperWindowFit::measureBody(window), "the exit question"));
        EXPECT_EQ(controller()->getTimeLeft(), timeLeft) << "paused while asking";
    }
    // Back at the design shape the window is drawn as its layout made it.
    resize(facts::kScreenShapes[2]);
    EXPECT_FLOAT_EQ(window.getScaleX(), laidOutScale);
    engine::Node* cancel = findNamed(window, "cancel");
    ASSERT_NE(cancel, nullptr);
    tap(worldOf(*cancel));
    EXPECT_FALSE(modals->isOpened(GameController::kExitWindow));
    advance(2.f);
    EXPECT_EQ(controller()->getTimeLeft(), timeLeft - 2);
}

TEST_F(ResizeMidGame, TheResultSceneIsCentredOnTheNewScreenWithItsButtonOnIt) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    for (int round = 0; round < 8 && game(); ++round) {
        SpriteView* next = nullptr;
        for (SpriteView* s : objectsToFind())
            if (!next && s->isActive()) next = s;
        ASSERT_NE(next, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapObject(*next));
    }
    advance(1.f);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* result = dynamic_cast<WonScene*>(scene->getChildren().front().get());
    ASSERT_NE(result, nullptr);
    advance(4.f);  // the panels revealed, the button last
    for (const auto& shape : facts::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        resize(shape);
        advance(kFrame);
        EXPECT_FLOAT_EQ(result->getPositionX(), DesignSettings::getSceneOffsetX());
        engine::Node* button = result->getChildren().front()->getChildByName(contract::won::kGoMenu);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(onScreen(button->getWorldBoundingBox(), "the button back to the menu"));
    }
}

}  // namespace
