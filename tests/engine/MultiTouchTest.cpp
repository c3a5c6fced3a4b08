#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// The way a pan-and-zoom layer works with the dispatcher: all-at-once
// handlers that each get the one touch that changed, and a list of the
// touches currently down on the layer, in the order they began, kept across
// calls. On every move with two touches down it measures the distance
// between them now and at the previous event.
struct PinchTracker {
    std::vector<std::shared_ptr<Touch>> down;
    struct Step {
        float previous = 0.f;
        float current = 0.f;
    };
    std::vector<Step> pinches;
    std::vector<Vec2> pans;
    std::vector<size_t> deliveredSizes;

    std::shared_ptr<EventListenerTouchAllAtOnce> attach(Node* node) {
        auto l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& ts) {
            deliveredSizes.push_back(ts.size());
            for (Touch* t : ts) down.push_back(t->shared_from_this());
        };
        l->onTouchesMoved = [this](const std::vector<Touch*>& ts) {
            deliveredSizes.push_back(ts.size());
            if (down.size() == 1) {
                pans.push_back(down[0]->getLocation() - down[0]->getPreviousLocation());
            } else if (down.size() >= 2) {
                const Touch& a = *down[0];
                const Touch& b = *down[1];
                pinches.push_back({a.getPreviousLocation().distance(b.getPreviousLocation()),
                                   a.getLocation().distance(b.getLocation())});
            }
        };
        l->onTouchesEnded = [this](const std::vector<Touch*>& ts) {
            deliveredSizes.push_back(ts.size());
            for (Touch* t : ts)
                std::erase_if(down, [t](const std::shared_ptr<Touch>& d) { return d.get() == t; });
        };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

class MultiTouch : public ::testing::Test {
protected:
    void SetUp() override {
        auto* d = Director::getInstance();
        d->setFrameSize({1480.f, 768.f});
        d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
        scene = Scene::create();
        d->runWithScene(scene);
        layer = LayerColor::create(Color4B{255, 0, 0, 0}, 1480.f, 688.f);
        scene->addChild(layer);
        listener = tracker.attach(layer.get());
    }
    void TearDown() override { Director::destroyInstance(); }

    void send(TouchPhase phase, int id, float x, float y) {
        Director::getInstance()->getEventDispatcher().dispatchTouchAtDesignPoint(phase, id, {x, y});
    }

    std::shared_ptr<Scene> scene;
    std::shared_ptr<LayerColor> layer;
    PinchTracker tracker;
    std::shared_ptr<EventListenerTouchAllAtOnce> listener;
};

}  // namespace

TEST_F(MultiTouch, TwoFingerPinchIsSeenWholeByALayerThatKeepsItsTouches) {
    send(TouchPhase::Began, 3, 400.f, 384.f);
    send(TouchPhase::Began, 8, 600.f, 384.f);  // while the first finger is held
    ASSERT_EQ(tracker.down.size(), 2u);
    Touch* first = tracker.down[0].get();
    Touch* second = tracker.down[1].get();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getId(), 3);
    EXPECT_EQ(second->getId(), 8);

    // The fingers move apart one after the other, as a device reports them.
    send(TouchPhase::Moved, 3, 350.f, 384.f);
    send(TouchPhase::Moved, 8, 650.f, 384.f);
    send(TouchPhase::Moved, 3, 300.f, 384.f);
    ASSERT_EQ(tracker.pinches.size(), 3u);
    // Each step measures only what moved since the previous event: a finger
    // that did not move in an event has no movement of its own in it.
    EXPECT_FLOAT_EQ(tracker.pinches[0].previous, 200.f);
    EXPECT_FLOAT_EQ(tracker.pinches[0].current, 250.f);
    EXPECT_FLOAT_EQ(tracker.pinches[1].previous, 250.f);
    EXPECT_FLOAT_EQ(tracker.pinches[1].current, 300.f);
    EXPECT_FLOAT_EQ(tracker.pinches[2].previous, 300.f);
    EXPECT_FLOAT_EQ(tracker.pinches[2].current, 350.f);
    // So the step ratios multiply to the whole pinch: 350 / 200.
    float zoom = 1.f;
    for (const auto& p : tracker.pinches) zoom *= p.current / p.previous;
    EXPECT_NEAR(zoom, 350.f / 200.f, 1e-5f);

    // The kept touches are the live ones, following their fingers.
    EXPECT_EQ(first->getLocation(), (Vec2{300.f, 384.f}));
    EXPECT_EQ(second->getLocation(), (Vec2{650.f, 384.f}));
    EXPECT_EQ(first->getStartLocation(), (Vec2{400.f, 384.f}));

    // Lifting one finger leaves the other to pan on its own.
    send(TouchPhase::Ended, 3, 300.f, 384.f);
    ASSERT_EQ(tracker.down.size(), 1u);
    EXPECT_EQ(tracker.down[0].get(), second);
    send(TouchPhase::Moved, 8, 640.f, 380.f);
    ASSERT_EQ(tracker.pans.size(), 1u);
    EXPECT_EQ(tracker.pans[0], (Vec2{-10.f, -4.f}));
    send(TouchPhase::Ended, 8, 640.f, 380.f);
    EXPECT_TRUE(tracker.down.empty());

    // Every call carried exactly the one touch that changed.
    EXPECT_EQ(tracker.deliveredSizes.size(), 8u);
    for (size_t n : tracker.deliveredSizes) EXPECT_EQ(n, 1u);
}

TEST_F(MultiTouch, AFingerTakenByAButtonNeverJoinsTheLayersList) {
    auto button = ui::Button::create();
    button->setContentSize({100.f, 100.f});
    button->setPosition(700.f, 300.f);
    layer->addChild(button);
    send(TouchPhase::Began, 1, 700.f, 300.f);  // on the button: swallowed
    send(TouchPhase::Began, 2, 200.f, 300.f);  // beside it: the layer's
    ASSERT_EQ(tracker.down.size(), 1u);
    EXPECT_EQ(tracker.down[0]->getId(), 2);
    send(TouchPhase::Moved, 1, 720.f, 300.f);
    send(TouchPhase::Moved, 2, 210.f, 300.f);
    EXPECT_TRUE(tracker.pinches.empty());
    ASSERT_EQ(tracker.pans.size(), 1u);
    EXPECT_EQ(tracker.pans[0], (Vec2{10.f, 0.f}));
}

// A listener that keeps a touch whose end it never saw (the layer does not
// handle cancellation) holds a stale touch: the next finger must get a touch
// of its own, not the kept one brought back to life.
TEST_F(MultiTouch, AKeptTouchIsNeverHandedToAnotherFinger) {
    send(TouchPhase::Began, 1, 100.f, 100.f);
    send(TouchPhase::Moved, 1, 120.f, 100.f);
    Director::getInstance()->getEventDispatcher().cancelAllTouches();  // unhandled by the layer
    ASSERT_EQ(tracker.down.size(), 1u);
    Touch* stale = tracker.down[0].get();

    send(TouchPhase::Began, 1, 500.f, 500.f);  // same id, new finger
    ASSERT_EQ(tracker.down.size(), 2u);
    EXPECT_NE(tracker.down[1].get(), stale);
    send(TouchPhase::Moved, 1, 510.f, 500.f);
    EXPECT_EQ(stale->getLocation(), (Vec2{120.f, 100.f}));
    EXPECT_EQ(tracker.down[1]->getLocation(), (Vec2{510.f, 500.f}));

    // Once nobody keeps it, a finished touch is reused: no allocation per touch.
    send(TouchPhase::Ended, 1, 510.f, 500.f);
    ASSERT_EQ(tracker.down.size(), 1u);
    tracker.down.clear();  // the layer leaves the scene and lets its touches go
    send(TouchPhase::Began, 5, 50.f, 50.f);
    ASSERT_EQ(tracker.down.size(), 1u);
    Touch* finished = tracker.down[0].get();
    send(TouchPhase::Ended, 5, 50.f, 50.f);
    send(TouchPhase::Began, 6, 60.f, 60.f);
    ASSERT_EQ(tracker.down.size(), 1u);
    EXPECT_EQ(tracker.down[0].get(), finished);
    EXPECT_EQ(tracker.down[0]->getId(), 6);
}
