// How the lists and the compass feel, through the real scenes on the sample
// pack launched as the host launches them: the menu's list comes to rest on
// a card after a drag or a glide; the wheel scrolls the store's tiles and
// every tile keeps its description; on every screen shape the compass
// brings an object the player cannot see onto the screen, joins it with its
// line and rings it for about three seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameSceneSupport.h"
#include "core/IServiceModalWindow.h"
#include "core/LayoutContract.h"
#include "core/ServiceLocator.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/GameFeedback.h"
#include "game/InterfaceLocationPart.h"
#include "menu/MenuSession.h"
#include "services/IUserService.h"
#include "windows/CacheModalWindows.h"
#include "windows/ModalLayer.h"

using namespace game_test;

namespace {

std::shared_ptr<IServiceModalWindow> modals() { return ServiceLocator::Instance()->getServiceModalsWindow(); }

// The menu opens its notes and awards on a first launch; the tests look at
// the menu itself.
void closeEveryWindow() {
    for (int i = 0; i < 20; ++i) {
        modals()->closeAll();
        engine::Director::getInstance()->step(kFrame);
        if (!modals()->isOpenedAny() && !modals()->tryOpenInQueue()) return;
    }
}

engine::Rect worldBox(const engine::Node& n) { return n.getWorldBoundingBox(); }
engine::Vec2 centreOf(const engine::Node& n) {
    const engine::Rect b = worldBox(n);
    return {b.getMidX(), b.getMidY()};
}

// Launches into the menu and waits for its content.
void openMenu(PackGameTest& test) {
    test.launch();
    for (int i = 0; i < 600 && !(PackGameTest::menu() && PackGameTest::menu()->getSession()); ++i)
        engine::Director::getInstance()->step(kFrame);
    ASSERT_NE(PackGameTest::menu(), nullptr);
    ASSERT_NE(PackGameTest::menu()->getSession(), nullptr) << "the menu never built its content";
    closeEveryWindow();
}

// ---- the menu's list

struct Swipe {
    const char* name;
    float perFrame;  // how far the finger moves each frame (left is negative)
    int frames;
    bool glides;  // fast enough to glide on after the finger lifts
};

class MenuPaging : public PackGameTest, public ::testing::WithParamInterface<Swipe> {
protected:
    engine::ui::ListView& list() const { return *menu()->getSession()->getListView(); }
    float at() const { return list().getInnerContainerPosition().x; }
    // A finger on the list moving `perFrame` each frame, lifted at once.
    void swipe(const engine::Vec2& from, float perFrame, int frames) {
        touch(engine::TouchPhase::Began, 1, from);
        for (int i = 1; i <= frames; ++i) {
            advance(kFrame);
            touch(engine::TouchPhase::Moved, 1, from + engine::Vec2{perFrame * static_cast<float>(i), 0.f});
        }
        touch(engine::TouchPhase::Ended, 1, from + engine::Vec2{perFrame * static_cast<float>(frames), 0.f});
    }
    void untilAtRest() {
        for (int i = 0; i < 600 && list().isMoving(); ++i) advance(kFrame);
    }
};

TEST_P(MenuPaging, TheListComesToRestWithACardAtItsPlace) {
    const Swipe& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(openMenu(*this));
    const std::vector<float> rests = list().getRestingPositions();
    ASSERT_GE(rests.size(), 4u) << "a resting place for each card";
    // Start from the middle of the list, resting on a card.
    list().jumpToItem(5, {0.f, 0.f}, {0.f, 0.f});
    advance(kFrame);
    const engine::Size size = list().getContentSize();
    const engine::Vec2 middle = list().convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    const float start = at();

    swipe(middle, s.perFrame, s.frames);
    const float released = at();
    ASSERT_NE(released, start) << "the finger moved the list";
    advance(kFrame);
    EXPECT_EQ(list().isMoving(), true) << "it moves on by itself after the lift";
    untilAtRest();
    ASSERT_FALSE(list().isMoving());
    const float rest = at();

    // At rest exactly on one of the cards' places, the one nearest to where
    // the glide ran out (so never behind where the finger left it).
    float nearest = rests.front();
    for (float r : rests)
        if (std::fabs(r - rest) < std::fabs(nearest - rest)) nearest = r;
    EXPECT_NEAR(rest, nearest, 0.01f) << "between two cards";
    if (s.glides) {
        EXPECT_GT(std::fabs(rest - released), 60.f) << "a flick glides on";
        EXPECT_GT((rest - released) * s.perFrame, 0.f) << "on the way the finger went";
    } else {
        float closest = rests.front();
        for (float r : rests)
            if (std::fabs(r - released) < std::fabs(closest - released)) closest = r;
        EXPECT_NEAR(rest, closest, 0.01f) << "a slow drag settles on the card nearest to where it stopped";
    }
    // Nothing was tapped on the way.
    EXPECT_FALSE(modals()->isOpenedAny());
    EXPECT_EQ(game(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Swipes, MenuPaging,
                         ::testing::Values(Swipe{"FlickLeft", -40.f, 6, true}, Swipe{"FlickRight", 40.f, 6, true},
                                           Swipe{"SlowDragLeft", -6.f, 30, false},
                                           Swipe{"SlowDragRight", 5.f, 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the store's tiles and the wheel

class StoreWheel : public PackGameTest {
protected:
    static std::vector<engine::ui::ScrollView*> descriptions(engine::ui::ListView& tiles) {
        std::vector<engine::ui::ScrollView*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (const auto& c : n->getChildren()) {
                if (auto* s = dynamic_cast<engine::ui::ScrollView*>(c.get())) out.push_back(s);
                walk(c.get());
            }
        };
        walk(tiles.getInnerContainer());
        return out;
    }
    static engine::ui::Text* textOf(engine::ui::ScrollView& d) {
        for (const auto& c : d.getInnerContainer()->getChildren())
            if (auto* t = dynamic_cast<engine::ui::Text*>(c.get())) return t;
        return nullptr;
    }
    // How much of a description's text its window shows, as a share of what
    // it could show.
    static float shownShare(engine::ui::ScrollView& d) {
        engine::ui::Text* text = textOf(d);
        if (!text) return 0.f;
        const engine::Rect view = worldBox(d), t = worldBox(*text);
        const float top = std::min(view.getMaxY(), t.getMaxY()), bottom = std::max(view.getMinY(), t.getMinY());
        const float could = std::min(view.size.height, t.size.height);
        return could > 0.f ? std::max(0.f, top - bottom) / could : 0.f;
    }
};

TEST_F(StoreWheel, TheWheelScrollsTheTilesAndEveryTileKeepsItsDescription) {
    ASSERT_NO_FATAL_FAILURE(openMenu(*this));
    auto* storeButton = menu()->getMenuLayout()->findAs<engine::Node>(contract::menu::kButtonStore);
    ASSERT_NE(storeButton, nullptr);
    tap(centreOf(*storeButton));
    advance(1.f);
    ASSERT_TRUE(modals()->isOpened("STORE_MODAL")) << "the header's store button opens the store";
    auto window = CacheModalWindows::getInstance()->getWindow("STORE_MODAL");
    engine::Node* container = window->tryGetNodeFromName("container");
    ASSERT_TRUE(container && container->getChildrenCount() == 1);
    auto* tiles = dynamic_cast<engine::ui::ListView*>(container->getChildren().front().get());
    ASSERT_NE(tiles, nullptr);
    ASSERT_LT(tiles->minContainerPosition().x, 0.f) << "more tiles than the window shows";
    const auto texts = descriptions(*tiles);
    ASSERT_GE(texts.size(), 3u);
    for (auto* d : texts) ASSERT_GE(shownShare(*d), 0.99f) << "each description shows at the start";

    auto& events = engine::Director::getInstance()->getEventDispatcher();
    // The wheel over the first tile's description: a text that fits has
    // nothing to scroll, so the turn goes on to the tiles.
    engine::ui::ScrollView* first = texts.front();
    const engine::Vec2 overText = centreOf(*first);
    const float start = tiles->getInnerContainerPosition().x;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(events.dispatchScrollAtDesignPoint(overText, 0.f, -1.f)) << "the wheel is taken";
        advance(kFrame);
    }
    EXPECT_LT(tiles->getInnerContainerPosition().x, start) << "the tiles move towards their end";
    // Turned on to the end and back, over the tiles' lower part.
    const engine::Vec2 low = tiles->convertToWorldSpace({tiles->getContentSize().width / 2.f, 12.f});
    for (int i = 0; i < 40; ++i) events.dispatchScrollAtDesignPoint(low, 0.f, -1.f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(tiles->getInnerContainerPosition().x, tiles->minContainerPosition().x) << "to the end";
    for (auto* d : texts) {
        const engine::Rect box = worldBox(*d);
        // A text the tiles' end brings into the window keeps all of it.
        if (box.getMinX() >= worldBox(*tiles).getMinX() && box.getMaxX() <= worldBox(*tiles).getMaxX()) {
            EXPECT_GE(shownShare(*d), 0.99f) << "a tile lost its description after the wheel";
        }
        // A long text scrolls within its window and never out of it.
        if (textOf(*d) && worldBox(*textOf(*d)).size.height > box.size.height + 1.f) {
            const engine::Vec2 over{box.getMidX(), box.getMidY()};
            for (int i = 0; i < 30; ++i) events.dispatchScrollAtDesignPoint(over, 0.f, -1.f);
            advance(0.5f);
            EXPECT_GE(shownShare(*d), 0.99f) << "scrolled to its end, the text still fills its window";
        }
    }
    for (int i = 0; i < 40; ++i) events.dispatchScrollAtDesignPoint(low, 0.f, 1.f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(tiles->getInnerContainerPosition().x, 0.f) << "and back to the start";
    for (auto* d : texts) {
        if (worldBox(*d).getMaxX() <= worldBox(*tiles).getMaxX()) {
            EXPECT_GE(shownShare(*d), 0.99f);
        }
    }
}

// ---- the compass on every screen shape

class CompassReach : public PackGameTest, public ::testing::WithParamInterface<facts::ScreenShape> {
protected:
    engine::Rect screen() const {
        const auto* d = engine::Director::getInstance();
        return {d->getVisibleOrigin(), d->getVisibleSize()};
    }
    // Drags the picture by `by` through real touches, over a spot no object takes.
    void dragPicture(const engine::Vec2& by) {
        const engine::Rect s = screen();
        engine::Vec2 from{s.getMidX(), s.getMidY()};
        for (float dy = 0.f; dy < 300.f && topButtonAt(from); dy += 10.f) from = {s.getMidX() + dy, s.getMidY() + dy / 2.f};
        touch(engine::TouchPhase::Began, 1, from);
        for (int i = 1; i <= 20; ++i) {
            advance(kFrame);
            touch(engine::TouchPhase::Moved, 1, from + by * (static_cast<float>(i) / 20.f));
        }
        advance(0.3f);  // the finger rests: no glide
        touch(engine::TouchPhase::Ended, 1, from + by);
        advance(kFrame);
    }
    static bool overlaps(const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    }
};

TEST_P(CompassReach, BringsAnObjectThePlayerCannotSeeIntoViewAndRingsItForAboutThreeSeconds) {
    useScreen(GetParam());
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    ServiceLocator::Instance()->getUserService()->addCountTooolByType(TypeTool::POINTER, 1);
    advance(kFrame);
    const int compasses = ServiceLocator::Instance()->getUserService()->getCountTooolByType(TypeTool::POINTER);
    // The compass shows the first object still listed.
    SpriteView* target = nullptr;
    for (const auto& v : view()->getObjectViews())
        if (!target && v->isActive()) target = dynamic_cast<SpriteView*>(v.get());
    ASSERT_NE(target, nullptr);
    engine::ui::Button& object = *target->getButton();

    // The zoom button in, then the picture dragged away from the object
    // until the screen no longer shows it.
    engine::Node* controls = game()->getInterface()->getLayerCtrl();
    auto* zoom = game()->getFrame()->findAs<engine::Node>(contract::frame::kBtnZoom);
    ASSERT_NE(zoom, nullptr);
    tap(centreOf(*zoom));
    advance(0.5f);
    ASSERT_GT(panZoom()->getScale(), panZoom()->GetMinScale() * 1.5f);
    const engine::Rect s = screen();
    const engine::Rect box0 = worldBox(object);
    const engine::Vec2 away{box0.getMidX() < s.getMidX() ? -1500.f : 1500.f,
                            box0.getMidY() < s.getMidY() ? -900.f : 900.f};
    dragPicture(away);
    ASSERT_FALSE(overlaps(worldBox(object), s)) << "the object must start off the screen";

    tap(centreOf(*controls->getChildByName(contract::game_interface::kPointer)));
    EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getCountTooolByType(TypeTool::POINTER), compasses - 1)
        << "one compass spent";
    const engine::Rect box = worldBox(object);
    EXPECT_GE(box.getMinX(), s.getMinX() - 0.5f);
    EXPECT_LE(box.getMaxX(), s.getMaxX() + 0.5f);
    EXPECT_GE(box.getMinY(), s.getMinY() - 0.5f);
    EXPECT_LE(box.getMaxY(), s.getMaxY() + 0.5f);
    for (const auto& c : controls->getChildren()) {
        if (c->isVisible() && dynamic_cast<engine::ui::Button*>(c.get())) {
            EXPECT_FALSE(overlaps(box, worldBox(*c))) << "under " << c->getName();
        }
    }

    // The line ends on the object where it now stands.
    engine::Node* line = game()->getFrame()->getChildByName(GameFeedback::kCompassLine);
    ASSERT_NE(line, nullptr);
    auto* strokes = dynamic_cast<engine::DrawNode*>(line->getChildren().back().get());
    ASSERT_NE(strokes, nullptr);
    ASSERT_FALSE(strokes->getLines().empty());
    EXPECT_TRUE(box.containsPoint(strokes->convertToWorldSpace(strokes->getLines().front().to)));
    // The ring stands around it, pulses, and is there for about three seconds.
    engine::Node* ring = game()->getLocation()->getChildByName(GameFeedback::kCompassRing);
    ASSERT_NE(ring, nullptr);
    EXPECT_LT(worldOf(*ring).distance({box.getMidX(), box.getMidY()}), 2.f);
    const float scale0 = ring->getScale();
    advance(GameFeedback::kRingPulseSeconds);
    EXPECT_GT(ring->getScale(), scale0 * 1.1f) << "it pulses";
    advance(GameFeedback::kRingSeconds - GameFeedback::kRingPulseSeconds - 0.2f);
    EXPECT_NE(game()->getLocation()->getChildByName(GameFeedback::kCompassRing), nullptr) << "still there at 2.8 s";
    advance(0.4f);
    EXPECT_EQ(game()->getLocation()->getChildByName(GameFeedback::kCompassRing), nullptr) << "gone by 3.2 s";
    EXPECT_EQ(controller()->getCountFound(), 0) << "the compass finds nothing itself";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CompassReach, ::testing::ValuesIn(facts::kScreenShapes),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ':') c = '_';
                             return name;
                         });

}  // namespace
