// The watch and pointer buttons of a game on the sample pack.
#include <gtest/gtest.h>

#include "game/GameFeedback.h"

#include "GameSessionSupport.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "game/PanZoomLayer.h"

using namespace game_session;

namespace {

// Adds ways to read what the tools show: their buttons and counters, the highlighted objects and
// the guide line.
class GameTools : public GameSession {
protected:
    // Null when there is no such child or it is not a button; counter() and the tests use the
    // result unchecked, so the name must be a real one.
    engine::ui::Button* button(const char* name) const {
        return dynamic_cast<engine::ui::Button*>(control()->getChildByName(name));
    }
    // Reads the number painted on the button, not the stored one, so it can be compared with the
    // player's data.
    std::string counter(const char* name) const { return textOfNode(button(name)->getChildByName("txt")); }
    // The object views that show a highlight.
    std::vector<SpriteView*> highlighted() const {
        // Keeps the order of the object views, so two results can be compared as whole lists.
        std::vector<SpriteView*> out;
        for (const auto& v : game()->getView()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); s && s->getHighlight()) out.push_back(s);
        return out;
    }
    // Sprites drawn with the outline program anywhere in the picture.
    int outlinedSprites() const {
        // Recognises an outline by the path of its fragment shader and walks the whole tree under
        // the location, so it also finds outlines that no object view reports.
        int n = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* s = dynamic_cast<engine::Sprite*>(node);
                s && s->getShaderProgram() &&
                s->getShaderProgram()->getFragmentPath() == "shaders/sprite/highlight.frag")
                ++n;
            for (const auto& c : node->getChildren()) walk(c.get());
        };
        walk(game()->getLocation());
        return n;
    }
    // Each comparison adds 1 or 0, so the sum is the number of lines in the frame.
    int guideLines() const {
        int n = 0;
        for (const auto& c : game()->getFrame()->getChildren())
            n += c->getName() == GameFeedback::kCompassLine;
        return n;
    }
};

// The second use must not move on to another object: the highlighted list stays equal and one
// sprite is outlined, though both pointers are spent.
TEST_F(GameTools, PointerUsedTwiceOutlinesTheSameObject) {
    setTools(TypeTool::POINTER, 2);
    startGame();
    EXPECT_EQ(counter("pointer"), "2");
    PanZoomLayer* panZoom = game()->getPanZoomLayer();
    // Zoomed in fully at first, so that the minimum scale checked later can only come from the
    // pointer zooming out.
    panZoom->setScale(panZoom->GetMaxScale());

    tap(button("pointer"));
    const auto first = highlighted();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0]->isActive());
    // The high local order puts the highlight over siblings with a lower one.
    EXPECT_EQ(first[0]->getHighlight()->getLocalZOrder(), 10000);
    EXPECT_EQ(guideLines(), 1);
    EXPECT_EQ(counter("pointer"), "1");
    EXPECT_NE(std::find(audio->effectPaths().begin(), audio->effectPaths().end(),
                        "music/effects/sound_monocle.mp3"),
              audio->effectPaths().end());
    // 72 frames, past the one second the line stays.
    seconds(1.2f);
    EXPECT_EQ(guideLines(), 0);  // the line is gone after a second
    EXPECT_FLOAT_EQ(panZoom->getScale(), panZoom->GetMinScale());

    tap(button("pointer"));
    EXPECT_EQ(highlighted(), first);
    EXPECT_EQ(outlinedSprites(), 1);
    EXPECT_EQ(counter("pointer"), "0");
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 0);
    // At zero the button changes to its empty picture.
    EXPECT_EQ(button("pointer")->getNormalFile(), "common/interface_game/no_compass.png");
    // Found, the object loses its outline.
    tap(first[0]->getButton());
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(outlinedSprites(), 0);
}

TEST_F(GameTools, OnA4To3ScreenThePointerBringsItsObjectIntoViewAndEndsItsLineOnIt) {
    // Set before the game starts, so the scene is built for the narrower screen.
    director()->setFrameSize({1024.f, 768.f});
    setTools(TypeTool::POINTER, 1);
    startGame();
    // The first active view is the one the pointer is expected to choose, so it is looked up in
    // the same order beforehand.
    SpriteView* target = nullptr;
    for (const auto& v : game()->getView()->getObjectViews())
        if (!target && v->isActive()) target = dynamic_cast<SpriteView*>(v.get());
    ASSERT_NE(target, nullptr);
    // At the picture's left edge: a 4:3 screen shows frame x 228 to 1252.
    engine::Node* object = target->getButton();
    // At x 60 the object lies left of 228, where the visible part begins; the assertion below
    // makes sure that it really starts out of sight.
    object->setPosition({60.f, 300.f});
    const engine::Rect screen{director()->getVisibleOrigin(), director()->getVisibleSize()};
    ASSERT_LT(object->getWorldBoundingBox().getMaxX(), screen.getMinX()) << "the object starts off the screen";

    tap(button("pointer"));
    ASSERT_EQ(highlighted(), std::vector<SpriteView*>{target});
    // Measured after the tap, since bringing the object into view changes its place in the world.
    const engine::Rect box = object->getWorldBoundingBox();
    EXPECT_GE(box.getMinX(), screen.getMinX());
    EXPECT_LE(box.getMaxX(), screen.getMaxX());
    engine::Node* shape = game()->getFrame()->getChildByName(GameFeedback::kCompassLine);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->getChildren().size(), 2u) << "dark strokes under light ones";
    // The last child is drawn on top, so this is the light set of strokes.
    auto* line = dynamic_cast<engine::DrawNode*>(shape->getChildren().back().get());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->getLines().size(), 3u) << "the line and its arrowhead";
    // The first stroke is the line itself and the other two form the arrowhead. Its end is turned
    // into world coordinates to be compared with the object's box.
    const engine::Vec2 end = line->convertToWorldSpace(line->getLines().front().to);
    EXPECT_TRUE(box.containsPoint(end)) << "the line ends on the object where it now stands";
}

// With no pointer to spend, the tap opens the store and stops the clock. Closing the store without
// buying lets the clock run on and highlights nothing.
TEST_F(GameTools, WithoutAPointerTheButtonPausesAndOffersTheLocationStore) {
    setTools(TypeTool::POINTER, 0);
    startGame();
    EXPECT_EQ(button("pointer")->getNormalFile(), "common/interface_game/no_compass.png");
    tap(button("pointer"));
    seconds(0.5f);
    EXPECT_TRUE(modals->isOpened("STORE_LOCATION"));
    EXPECT_FALSE(controller()->isRunning());
    // Taken while the store is open; three seconds later it must be unchanged, and two seconds
    // after closing it must have dropped.
    const int paused = controller()->getTimeLeft();
    seconds(3.f);
    EXPECT_EQ(controller()->getTimeLeft(), paused);
    tapWindow("STORE_LOCATION", "menu");
    seconds(0.5f);
    EXPECT_FALSE(modals->isOpened("STORE_LOCATION"));
    EXPECT_TRUE(controller()->isRunning());
    seconds(2.f);
    EXPECT_LT(controller()->getTimeLeft(), paused);
    EXPECT_TRUE(highlighted().empty());
}

// What follows the bank depends on the count at the moment of leaving: none brings the store back,
// one or more resumes the game.
TEST_F(GameTools, LeavingABankOpenedFromThePointersOfferComesBackToIt) {
    setTools(TypeTool::POINTER, 0);
    startGame();
    tap(button("pointer"));
    seconds(0.5f);
    ASSERT_TRUE(modals->isOpened("STORE_LOCATION"));
    // Still no pointer: leaving the bank offers the store again.
    modals->closeAll();
    // The store was closed by force first, so finding it open later shows that leaving the bank
    // opened it.
    ASSERT_TRUE(modals->tryOpen("BANK", "MODAL_DATA_BANK"));
    seconds(0.5f);
    tapWindow("BANK", "exit");
    seconds(0.5f);
    EXPECT_TRUE(modals->isOpened("STORE_LOCATION"));
    EXPECT_FALSE(controller()->isRunning());
    // With a pointer got meanwhile, leaving the bank resumes the game.
    modals->closeAll();
    ASSERT_TRUE(modals->tryOpen("BANK", "MODAL_DATA_BANK"));
    seconds(0.5f);
    // Added while the bank is still open. The counter must follow at once, as no frame runs before
    // it is read.
    user->addCountTooolByType(TypeTool::POINTER, 1);
    EXPECT_EQ(counter("pointer"), "1");
    tapWindow("BANK", "exit");
    seconds(0.5f);
    EXPECT_FALSE(modals->isOpenedAny());
    EXPECT_TRUE(controller()->isRunning());
}

// Changes the counts through the user service in the middle of a game and runs no frame, so
// numbers and pictures have to be refreshed by the change itself.
TEST_F(GameTools, CountersFollowThePlayerData) {
    setTools(TypeTool::POINTER, 0);
    setTools(TypeTool::TIMER, 0);
    startGame();
    EXPECT_EQ(button("watch")->getNormalFile(), "common/interface_game/no_timer.png");
    user->addCountTooolByType(TypeTool::POINTER, 3);
    user->addCountTooolByType(TypeTool::TIMER, 1);
    EXPECT_EQ(counter("pointer"), "3");
    EXPECT_EQ(counter("watch"), "1");
    EXPECT_EQ(button("pointer")->getNormalFile(), "common/interface_game/compass.png");
    EXPECT_EQ(button("pointer")->getPressedFile(), "common/interface_game/compass_on.png");
    EXPECT_EQ(button("watch")->getNormalFile(), "common/interface_game/timer.png");
}

// The clock is read, the watch tapped and the clock read again with no frame between, so the
// difference is exactly the 59 s.
TEST_F(GameTools, WatchAddsItsSecondsAndDoesNothingWhenNoneIsLeft) {
    setTools(TypeTool::TIMER, 1);
    startGame();
    seconds(10.f);
    const int before = controller()->getTimeLeft();
    tap(button("watch"));
    EXPECT_EQ(controller()->getTimeLeft(), before + 59);
    EXPECT_EQ(counter("watch"), "0");
    EXPECT_EQ(button("watch")->getNormalFile(), "common/interface_game/no_timer.png");
    // The count is 0 now. Unlike the pointer button, this one opens no store, and the time stays
    // as it was.
    tap(button("watch"));
    EXPECT_EQ(controller()->getTimeLeft(), before + 59);
    EXPECT_FALSE(modals->isOpenedAny());
}

// Both tools are in stock, so only the open question can be what keeps the taps from spending
// them.
TEST_F(GameTools, ToolTapsWhileTheExitQuestionIsOpenDoNothing) {
    setTools(TypeTool::POINTER, 1);
    setTools(TypeTool::TIMER, 1);
    startGame();
    tap(control()->getChildByName(contract::game_interface::kExit));
    seconds(0.5f);
    ASSERT_TRUE(modals->isOpened("INFO_WITH_THREE_BTNS"));
    // Read after the window has opened; with no frame run before the last check, a difference
    // could only come from the watch.
    const int before = controller()->getTimeLeft();
    tap(button("pointer"));
    tap(button("watch"));
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 1);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 1);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(controller()->getTimeLeft(), before);
}

}  // namespace
