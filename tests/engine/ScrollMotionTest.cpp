#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/WidgetTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using widget_test::tap;
using widget_test::touch;
using TT = Widget::TouchEventType;

namespace {

constexpr float kFrame = 1.f / 60.f;

void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->step(kFrame);
}

// Steps until the list is at rest (at most ten seconds); returns the seconds it took.
float settle(const ScrollView& list) {
    int n = 0;
    while (list.isMoving() && n < 600) {
        frames(1);
        ++n;
    }
    return static_cast<float>(n) * kFrame;
}

class ScrollMotion : public ::testing::Test {
protected:
    void SetUp() override { scene = widget_test::runScene(); }
    void TearDown() override { Director::destroyInstance(); }

    // A horizontal list at (100, 100), 600 x 300, of 200-wide panels each
    // with a button in its middle: `panels` * 200 units of content.
    ListView::Ptr list(int panels, bool bounce = true) {
        auto l = ListView::create();
        l->setDirection(ScrollView::Direction::HORIZONTAL);
        l->setBounceEnabled(bounce);
        l->setClippingEnabled(true);
        l->setContentSize({600.f, 300.f});
        l->setPosition(100.f, 100.f);
        for (int i = 0; i < panels; ++i) {
            auto panel = Node::create();
            panel->setContentSize({200.f, 250.f});
            auto b = Button::create();
            b->setContentSize({100.f, 80.f});
            b->setPosition(100.f, 125.f);
            b->setName("play");
            panel->addChild(b);
            l->pushBackCustomItem(panel);
        }
        scene->addChild(l);
        return l;
    }

    // A finger moving `dx` per frame for `steps` frames, then lifting at once.
    static void flick(float x, float y, float dx, int steps, int id = 0) {
        touch(TouchPhase::Began, x, y, id);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            touch(TouchPhase::Moved, x + dx * static_cast<float>(i), y, id);
        }
        touch(TouchPhase::Ended, x + dx * static_cast<float>(steps), y, id);
    }

    std::shared_ptr<Scene> scene;
};

TEST_F(ScrollMotion, AFlickGlidesFurtherTheFasterItIs) {
    auto slow = list(40);  // 8000 units of content: no end within reach
    flick(650.f, 250.f, -10.f, 6);  // 600 units/s
    const float released = slow->getInnerContainerPosition().x;
    ASSERT_TRUE(slow->isMoving());
    EXPECT_NEAR(slow->getGlideVelocity().x, -600.f, 1.f);
    frames(1);
    EXPECT_LT(slow->getInnerContainerPosition().x, released);  // still moving after the lift
    settle(*slow);
    const float slowGlide = released - slow->getInnerContainerPosition().x;

    slow->jumpToLeft();
    flick(650.f, 250.f, -30.f, 6);  // 1800 units/s
    const float releasedFast = slow->getInnerContainerPosition().x;
    const float seconds = settle(*slow);
    const float fastGlide = releasedFast - slow->getInnerContainerPosition().x;

    // The speed decays by the rate per millisecond: a glide covers about
    // v / (1000 * -ln(rate)) units, here half a second's worth of its speed.
    const float k = -1000.f * std::log(ScrollPhysics::kDecelerationRate);
    EXPECT_NEAR(slowGlide, 600.f / k, 600.f / k * 0.1f);
    EXPECT_NEAR(fastGlide, 1800.f / k, 1800.f / k * 0.1f);
    EXPECT_GT(seconds, 1.f);
    EXPECT_FALSE(slow->isMoving());
}

TEST_F(ScrollMotion, AFingerThatRestedBeforeLiftingThrowsNothing) {
    auto l = list(40);
    touch(TouchPhase::Began, 650.f, 250.f);
    for (int i = 1; i <= 6; ++i) {
        frames(1);
        touch(TouchPhase::Moved, 650.f - 20.f * static_cast<float>(i), 250.f);
    }
    frames(12);  // 0.2 s still
    touch(TouchPhase::Ended, 530.f, 250.f);
    EXPECT_FALSE(l->isMoving());
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -120.f);
}

TEST_F(ScrollMotion, ATouchDuringTheGlideStopsItAndSelectsNothing) {
    auto l = list(40);
    std::vector<ListView::EventType> events;
    l->addEventListener([&](Node*, ListView::EventType t) { events.push_back(t); });
    int pressedEnded = 0;
    for (auto& item : l->getItems())
        static_cast<Button*>(item->getChildByName("play"))->addTouchEventListener([&](Node*, TT t) {
            pressedEnded += t == TT::ENDED;
        });

    flick(650.f, 250.f, -30.f, 6);
    frames(5);
    ASSERT_TRUE(l->isMoving());
    events.clear();  // the flick itself began on an item
    const float caught = l->getInnerContainerPosition().x;
    // The catching finger lands on the middle of the button passing under
    // the middle of the view.
    const float panel = std::floor((300.f - caught) / 200.f);
    const float x = 100.f + caught + 200.f * panel + 100.f;
    touch(TouchPhase::Began, x, 250.f, 3);
    EXPECT_FALSE(l->isMoving());
    EXPECT_EQ(pressedEnded, 0);
    frames(30);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, caught);
    touch(TouchPhase::Ended, x, 250.f, 3);
    EXPECT_EQ(pressedEnded, 0);
    EXPECT_TRUE(events.empty());

    // The next tap, on content at rest, selects and presses as before.
    tap(x, 250.f, 4);
    EXPECT_EQ(pressedEnded, 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ScrollMotion, DraggedPastEitherEndItResistsThenSpringsBackInAThirdOfASecond) {
    auto l = list(6);  // 1200 units in a 600 view: ends at 0 and -600
    struct Case {
        const char* end;
        float jump;   // percent before the drag
        float drag;   // finger movement
        float rest;   // where the content springs back to
    } cases[] = {{"start", 0.f, +200.f, 0.f}, {"end", 100.f, -200.f, -600.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        l->jumpToPercentHorizontal(c.jump);
        touch(TouchPhase::Began, 400.f, 250.f);
        touch(TouchPhase::Moved, 400.f + c.drag / 2.f, 250.f);
        touch(TouchPhase::Moved, 400.f + c.drag, 250.f);
        const float pulled = l->getInnerContainerPosition().x - c.rest;
        // Less than the finger (and within the slack), in the finger's direction.
        EXPECT_GT(pulled * c.drag, 0.f);
        EXPECT_LT(std::fabs(pulled), std::fabs(c.drag) * 0.6f);
        EXPECT_LE(std::fabs(pulled), 600.f * ScrollPhysics::kBounceSlack);
        frames(10);  // held still before lifting
        touch(TouchPhase::Ended, 400.f + c.drag, 250.f);
        ASSERT_TRUE(l->isMoving());
        const float seconds = settle(*l);
        EXPECT_NEAR(seconds, ScrollPhysics::kSpringBackSeconds, 2 * kFrame);
        EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, c.rest);
    }
}

TEST_F(ScrollMotion, AFlickIntoAnEndOvershootsALittleAndComesBack) {
    auto l = list(6);
    flick(650.f, 250.f, -40.f, 6);  // 2400 units/s towards the end at -600
    float furthest = 0.f;
    int n = 0;
    while (l->isMoving() && n++ < 600) {
        frames(1);
        furthest = std::min(furthest, l->getInnerContainerPosition().x);
    }
    EXPECT_LT(furthest, -600.f - 10.f);  // it went past the end...
    EXPECT_GT(furthest, -600.f - 150.f);  // ...by a little
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -600.f);
}

TEST_F(ScrollMotion, WithoutBounceAGlideStopsAtTheEnd) {
    auto l = list(6, false);
    flick(650.f, 250.f, -40.f, 6);
    float furthest = 0.f;
    int n = 0;
    while (l->isMoving() && n++ < 600) {
        frames(1);
        furthest = std::min(furthest, l->getInnerContainerPosition().x);
    }
    EXPECT_FLOAT_EQ(furthest, -600.f);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -600.f);
}

TEST_F(ScrollMotion, TheWheelScrollsByStepsWithinTheEnds) {
    auto l = list(6);
    auto& events = Director::getInstance()->getEventDispatcher();
    // A vertical wheel turned down (or a horizontal one to the right) moves
    // a horizontal list towards its end.
    EXPECT_TRUE(events.dispatchScrollAtDesignPoint({400.f, 250.f}, 0.f, -2.f));
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -2.f * ScrollView::kWheelStep);
    EXPECT_TRUE(events.dispatchScrollAtDesignPoint({400.f, 250.f}, 1.f, 0.f));
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -3.f * ScrollView::kWheelStep);
    events.dispatchScrollAtDesignPoint({400.f, 250.f}, 0.f, -100.f);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, -600.f);
    events.dispatchScrollAtDesignPoint({400.f, 250.f}, 0.f, 100.f);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, 0.f);
    EXPECT_FALSE(l->isMoving());
    // Outside the list the wheel is left to the host (the zoom elsewhere).
    EXPECT_FALSE(events.dispatchScrollAtDesignPoint({900.f, 250.f}, 0.f, -1.f));
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, 0.f);
}

}  // namespace
