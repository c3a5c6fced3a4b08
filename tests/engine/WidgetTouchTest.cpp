/*
 * Sends synthetic touches through the Director's event dispatcher at design-space points and
 * checks which button reacts and what it reports. Callbacks turn touch events into strings, so a
 * whole gesture is compared as one ordered list. Touches are delivered synchronously, so results
 * are read right after each call; only the press-scaling test has to step the Director, to let an
 * action run. Layer listeners in some tests show which touches a button lets through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/WidgetTestSupport.h"
#include "engine/actions/Action.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using widget_test::tap;
using widget_test::touch;
using TT = Widget::TouchEventType;

namespace {

const char* name(TT t) {
    switch (t) {
        case TT::BEGAN: return "began";
        case TT::MOVED: return "moved";
        case TT::ENDED: return "ended";
        case TT::CANCELED: return "cancelled";
    }
    return "?";
}

// The callback captures this, so a Recorder must stay in place and outlive any touch that can
// still reach the widget it is registered on.
struct Recorder {
    std::vector<std::string> events;
    Widget::TouchCallback callback() {
        return [this](Node*, TT t) { events.push_back(name(t)); };
    }
};

// The size is set directly, without a picture, so the touch area is exactly w x h around the
// button's position.
Button::Ptr makeButton(float w, float h) {
    auto b = Button::create();
    b->setContentSize({w, h});
    return b;
}

class WidgetTouch : public ::testing::Test {
protected:
    void SetUp() override { scene = widget_test::runScene(); }
    void TearDown() override { Director::destroyInstance(); }
    std::shared_ptr<Scene> scene;
};

// The centre is 400 + 2 * 50 = 500 across. The 40 x 20 button turned by 90 degrees is 20 x 40, and
// doubled it is 40 x 80, covering 480..520 by 260..340. The cases sit just inside and just outside
// those edges.
TEST_F(WidgetTouch, HitTestHonoursEveryAncestorTransform) {
    // outer: at (400, 300), scale 2; inner: rotated 90 degrees clockwise at (50, 0).
    auto outer = Node::create();
    outer->setPosition(400.f, 300.f);
    outer->setScale(2.f);
    auto inner = Node::create();
    inner->setPosition(50.f, 0.f);
    inner->setRotation(90.f);
    auto button = makeButton(40.f, 20.f);  // anchor in the middle
    inner->addChild(button);
    outer->addChild(inner);
    scene->addChild(outer);

    // In world space the button is centred at (500, 300), 40 x 80 (rotated, scaled).
    struct Case {
        Vec2 p;
        bool hit;
    } cases[] = {{{500.f, 300.f}, true},  {{519.f, 300.f}, true},  {{500.f, 339.f}, true},
                 {{500.f, 261.f}, true},  {{522.f, 300.f}, false}, {{500.f, 342.f}, false},
                 {{540.f, 310.f}, false}, {{400.f, 300.f}, false}};
    for (const auto& c : cases) EXPECT_EQ(button->hitTest(c.p), c.hit) << c.p.x << "," << c.p.y;

    Recorder rec;
    button->addTouchEventListener(rec.callback());
    // y = 335 is inside only because of the rotation: an unrotated button would end at y = 320.
    tap(500.f, 335.f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began", "ended"}));

    // Hiding a parent is enough to take the button out of hit testing, though the button's own
    // visible flag is untouched.
    inner->setVisible(false);
    EXPECT_FALSE(button->hitTest({500.f, 300.f}));
    tap(500.f, 300.f);
    EXPECT_EQ(rec.events.size(), 2u);
}

// The press must begin on the button to be followed at all. From then on moves are reported even
// outside it, and the release point alone decides between ended and cancelled, so sliding out and
// back still counts as a click.
TEST_F(WidgetTouch, ButtonReportsBeganMovedEndedAndCancelled) {
    auto b = makeButton(100.f, 50.f);
    b->setPosition(200.f, 200.f);  // covers 150..250 x 175..225
    scene->addChild(b);
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, Vec2>> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap", {{TouchPhase::Began, {200, 200}}, {TouchPhase::Ended, {201, 201}}}, {"began", "ended"}},
        {"slide inside",
         {{TouchPhase::Began, {160, 200}}, {TouchPhase::Moved, {240, 210}}, {TouchPhase::Ended, {240, 210}}},
         {"began", "moved", "ended"}},
        {"released outside",
         {{TouchPhase::Began, {200, 200}}, {TouchPhase::Moved, {400, 400}}, {TouchPhase::Ended, {400, 400}}},
         {"began", "moved", "cancelled"}},
        {"out and back",
         {{TouchPhase::Began, {200, 200}}, {TouchPhase::Moved, {400, 400}}, {TouchPhase::Moved, {210, 190}},
          {TouchPhase::Ended, {210, 190}}},
         {"began", "moved", "moved", "ended"}},
        {"taken away", {{TouchPhase::Began, {200, 200}}, {TouchPhase::Cancelled, {200, 200}}}, {"began", "cancelled"}},
        {"started outside", {{TouchPhase::Began, {100, 100}}, {TouchPhase::Moved, {200, 200}}, {TouchPhase::Ended, {200, 200}}}, {}},
    };
    for (const auto& c : cases) {
        Recorder rec;
        // Registering replaces the previous callback. That matters here, because the recorder of
        // the last case is already destroyed when the next one is registered.
        b->addTouchEventListener(rec.callback());
        for (const auto& [phase, p] : c.steps) touch(phase, p.x, p.y);
        EXPECT_EQ(rec.events, c.expected) << c.what;
        // No way of ending a gesture may leave the button drawn as pressed.
        EXPECT_FALSE(b->isHighlighted()) << c.what;
    }
}

// The highlight is worked out again on each move: x = 600 is far outside 150..250 and clears it,
// and coming back to 210 restores it while the finger is still down.
TEST_F(WidgetTouch, PressedStateFollowsTheFinger) {
    auto b = makeButton(100.f, 50.f);
    b->setPosition(200.f, 200.f);
    scene->addChild(b);
    touch(TouchPhase::Began, 200.f, 200.f);
    EXPECT_TRUE(b->isHighlighted());
    touch(TouchPhase::Moved, 600.f, 200.f);
    EXPECT_FALSE(b->isHighlighted());
    touch(TouchPhase::Moved, 210.f, 200.f);
    EXPECT_TRUE(b->isHighlighted());
    touch(TouchPhase::Ended, 210.f, 200.f);
    EXPECT_FALSE(b->isHighlighted());
}

// Walks one button through swallowing, missed, non-swallowing and disabled, and checks after each
// tap whether the layer underneath heard it.
TEST_F(WidgetTouch, SwallowedTouchesAreWithheldFromLayerListeners) {
    auto layer = Layer::create();
    scene->addChild(layer);
    std::vector<std::string> layerSaw;
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { layerSaw.push_back("began"); };
    all->onTouchesEnded = [&](const std::vector<Touch*>&) { layerSaw.push_back("ended"); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(all, layer.get());

    // The button is a child of the layer, so the layer's own listener ranks below it.
    auto b = makeButton(100.f, 50.f);
    b->setPosition(200.f, 200.f);
    b->setOpacity(0);  // fully transparent buttons still take touches
    layer->addChild(b);
    Recorder rec;
    b->addTouchEventListener(rec.callback());

    tap(200.f, 200.f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(layerSaw.empty());

    tap(700.f, 600.f);  // misses the button
    EXPECT_EQ(layerSaw, (std::vector<std::string>{"began", "ended"}));

    layerSaw.clear();
    // Without swallowing both sides get the tap, so the recorder grows to four events here.
    b->setSwallowTouches(false);
    tap(200.f, 200.f);
    EXPECT_EQ(layerSaw, (std::vector<std::string>{"began", "ended"}));

    layerSaw.clear();
    b->setSwallowTouches(true);
    // Swallowing is switched back on first, to show that a button with touch disabled does not
    // block the layer even then.
    b->setTouchEnabled(false);
    tap(200.f, 200.f);
    EXPECT_EQ(layerSaw, (std::vector<std::string>{"began", "ended"}));
    // Two events from the first tap and two from the non-swallowed one; the miss and the disabled
    // tap added none.
    EXPECT_EQ(rec.events.size(), 4u);
}

// The button follows one touch id at a time. Finger 2 lands on it while finger 1 holds it, so the
// button neither reports nor swallows finger 2, and lifting finger 2 leaves the press standing.
// The layer counts one began because finger 1 was swallowed.
TEST_F(WidgetTouch, ASecondFingerDoesNotDisturbTheFirst) {
    auto layer = Layer::create();
    scene->addChild(layer);
    int layerBegan = 0;
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { ++layerBegan; };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(all, layer.get());
    auto b = makeButton(100.f, 50.f);
    b->setPosition(200.f, 200.f);
    layer->addChild(b);
    Recorder rec;
    b->addTouchEventListener(rec.callback());
    touch(TouchPhase::Began, 200.f, 200.f, 1);
    touch(TouchPhase::Began, 210.f, 205.f, 2);  // passes on to the layer
    touch(TouchPhase::Ended, 210.f, 205.f, 2);
    EXPECT_TRUE(b->isHighlighted());
    touch(TouchPhase::Ended, 200.f, 200.f, 1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(layerBegan, 1);
}

TEST_F(WidgetTouch, TopmostWidgetTakesTheTouch) {
    auto below = makeButton(100.f, 100.f);
    auto above = makeButton(100.f, 100.f);
    below->setPosition(300.f, 300.f);
    above->setPosition(320.f, 300.f);
    // The upper button is added first but with the higher z order, so the result depends on z
    // order and not on the order of adding.
    scene->addChild(above, 2);
    scene->addChild(below, 1);
    Recorder a, b;
    above->addTouchEventListener(a.callback());
    below->addTouchEventListener(b.callback());
    // Across, the upper button covers 270..370 and the lower one 250..350: x = 300 lies in both, x
    // = 255 only in the lower.
    tap(300.f, 300.f);
    EXPECT_EQ(a.events.size(), 2u);
    EXPECT_TRUE(b.events.empty());
    tap(255.f, 300.f);  // only the lower one is there
    EXPECT_EQ(b.events.size(), 2u);
}

// The release is tested against the button's current, shrunken size, not the size it had when
// pressed. At scale 0.8 the button covers 160..240 across instead of 150..250.
TEST_F(WidgetTouch, ScalingByAPressCommandKeepsTheButtonTouchable) {
    auto b = makeButton(100.f, 50.f);
    b->setPosition(200.f, 200.f);
    scene->addChild(b);
    std::vector<std::string> seen;
    b->addTouchEventListener([&](Node* sender, TT t) {
        seen.push_back(name(t));
        if (t == TT::BEGAN) sender->runAction(ScaleTo::create(0.05f, 0.8f));
        // Restoring the scale on either ending gives the second press the full-size button again.
        if (t == TT::ENDED || t == TT::CANCELED) sender->setScale(1.f);
    });
    touch(TouchPhase::Began, 200.f, 200.f);
    // Six steps of 1/60 s make 0.1 s, twice the length of the scaling, so it has surely finished.
    for (int i = 0; i < 6; ++i) Director::getInstance()->step(1.f / 60.f);
    EXPECT_FLOAT_EQ(b->getScale(), 0.8f);
    // 45 units from the centre: on the shrunken button (40 wide each side).
    touch(TouchPhase::Moved, 238.f, 200.f);
    // 238 is 38 units from the centre, within the 40 left on each side.
    touch(TouchPhase::Ended, 238.f, 200.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    // Released where only the unscaled button would have been.
    seen.clear();
    touch(TouchPhase::Began, 200.f, 200.f);
    for (int i = 0; i < 6; ++i) Director::getInstance()->step(1.f / 60.f);
    // 245 lies within the full-size 250 but beyond the shrunken 240, so the release cancels.
    touch(TouchPhase::Ended, 245.f, 200.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(WidgetTouch, DisabledOrRemovedWidgetsTakeNoTouches) {
    auto b = makeButton(100.f, 50.f);
    b->setPosition(200.f, 200.f);
    scene->addChild(b);
    Recorder rec;
    b->addTouchEventListener(rec.callback());
    b->setEnabled(false);
    tap(200.f, 200.f);
    EXPECT_TRUE(rec.events.empty());
    b->setEnabled(true);

    // A button that removes itself when released: no crash, no more events.
    b->addTouchEventListener([&](Node* sender, TT t) {
        rec.events.push_back(name(t));
        if (t == TT::ENDED) sender->removeFromParent();
    });
    std::weak_ptr<Node> weak = b;
    // From here the scene graph holds the button. The expired weak pointer below shows that
    // neither the dispatcher nor the finished touch keeps it alive after it removes itself inside
    // its own callback.
    b.reset();
    tap(200.f, 200.f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(weak.expired());
    // With the button gone the same spot yields nothing, so the count stays at two.
    tap(200.f, 200.f);
    EXPECT_EQ(rec.events.size(), 2u);
}

}  // namespace
