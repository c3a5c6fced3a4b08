/*
 * Google Test checks on how touches and keys reach listeners attached to scene nodes: who is asked
 * first, who is kept from hearing, and what happens when a node is hidden, taken off the stage or
 * destroyed during a dispatch. The fixture runs a fresh scene on the Director for each test and
 * drops the Director afterwards. Its helpers build plain boxes and listeners whose callbacks
 * append short strings to one shared log. Most tests dispatch a few inputs and compare that log,
 * so the order of the strings is the order of the callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        // Frame and design size are equal, so the scale is 1 and a frame pixel differs from a
        // design point only in the direction of y.
        director->setFrameSize({1480.f, 768.f});
        director->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    // The dispatcher is reached through the Director, so dropping the instance keeps one test's
    // listeners out of the next one's counts. The fixture's own scene reference is released later,
    // when the fixture itself is destroyed.
    void TearDown() override { Director::destroyInstance(); }

    EventDispatcher& events() { return director->getEventDispatcher(); }

    // A one-by-one listener on `node` that claims touches inside its box.
    std::shared_ptr<EventListenerTouchOneByOne> claimer(Node* node, const std::string& name, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The lambda keeps a raw node pointer and does not extend the node's life, so the node
        // must be alive whenever this callback runs.
        l->onTouchBegan = [this, node, name](Touch* t) {
            // The point is moved into the node's own space, so the box test can start at zero
            // wherever the node sits in the tree.
            const Vec2 p = node->convertToNodeSpace(t->getLocation());
            const bool inside = Rect{Vec2::ZERO, node->getContentSize()}.containsPoint(p);
            // A refusal is logged too, which lets a test tell a listener that declined from one
            // that was not asked at all.
            log.push_back(name + (inside ? " began" : " skip"));
            // The return value is the claim: after true the listener also gets the moved, ended or
            // cancelled calls of this touch, after false it gets none of them.
            return inside;
        };
        l->onTouchMoved = [this, name](Touch*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*) { log.push_back(name + " cancelled"); };
        events().addEventListenerWithSceneGraphPriority(l, node);
        // Callers may ignore the result, because the dispatcher keeps the registered listener
        // alive.
        return l;
    }
    std::shared_ptr<EventListenerTouchAllAtOnce> layerListener(Node* node) {
        auto l = EventListenerTouchAllAtOnce::create();
        // The callback receives a batch of touches and logs its size, so a single tap shows up as
        // "layer began 1".
        l->onTouchesBegan = [this](const std::vector<Touch*>& ts) { log.push_back("layer began " + std::to_string(ts.size())); };
        l->onTouchesMoved = [this](const std::vector<Touch*>&) { log.push_back("layer moved"); };
        l->onTouchesEnded = [this](const std::vector<Touch*>&) { log.push_back("layer ended"); };
        events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Position is in the parent's space and z orders the box among its siblings. The parent holds
    // a reference of its own, so a caller that resets the returned pointer leaves the box in the
    // tree.
    Node::Ptr box(Node& parent, float x, float y, float w, float h, int z = 0) {
        auto n = Node::create();
        n->setPosition(x, y);
        n->setContentSize({w, h});
        parent.addChild(n, z);
        return n;
    }
    // Sends Began and Ended with no move between them. The touch is finished on return, so the
    // same id can be used for the next tap.
    void tap(const Vec2& designPoint, int id = 1) {
        events().dispatchTouchAtDesignPoint(TouchPhase::Began, id, designPoint);
        events().dispatchTouchAtDesignPoint(TouchPhase::Ended, id, designPoint);
    }

    Director* director = nullptr;
    std::shared_ptr<Scene> scene;
    std::vector<std::string> log;
};

}  // namespace

// Asking runs against drawing order: "high" lies over the whole subtree of "low", and a child lies
// over its parent. The listeners are registered as low, high, later, so an answer in order of
// registration would fail. None of them swallows, so all three are asked.
TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst) {
    auto low = box(*scene, 0, 0, 100, 100, 0);
    auto high = box(*scene, 0, 0, 100, 100, 1);
    auto later = box(*low, 0, 0, 100, 100, 0);  // child of low: above low, below high
    claimer(low.get(), "low", false);
    claimer(high.get(), "high", false);
    claimer(later.get(), "later", false);
    events().dispatchTouchAtDesignPoint(TouchPhase::Began, 1, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "later began", "low began"}));
}

TEST_F(EventDispatcherTest, SwallowedTouchesAreWithheldFromListenersBelowAndFromLayers) {
    auto layer = box(*scene, 0, 0, 1480, 768, 0);
    auto button = box(*scene, 100, 100, 50, 50, 1);
    layerListener(layer.get());
    claimer(button.get(), "button", true);

    // On the button: the button gets the whole sequence, the layer nothing.
    events().dispatchTouchAtDesignPoint(TouchPhase::Began, 1, {120, 120});
    // This point lies outside the button, yet the button still hears the move and the end: the box
    // is tested only at Began, and the claim then holds for the whole touch.
    events().dispatchTouchAtDesignPoint(TouchPhase::Moved, 1, {300, 300});
    events().dispatchTouchAtDesignPoint(TouchPhase::Ended, 1, {300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button moved", "button ended"}));

    // Off the button: the button declines and the layer gets the touch.
    log.clear();
    tap({600, 600}, 2);
    // Swallowing takes effect only with a claim. The button declined, so the touch goes on to the
    // layer.
    EXPECT_EQ(log, (std::vector<std::string>{"button skip", "layer began 1", "layer ended"}));
    EXPECT_EQ(events().activeTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, NonSwallowingClaimStillLetsTheTouchThrough) {
    auto layer = box(*scene, 0, 0, 1480, 768, 0);
    auto watcher = box(*scene, 0, 0, 1480, 768, 1);
    layerListener(layer.get());
    claimer(watcher.get(), "watcher", false);
    tap({10, 10});
    // Both listeners hear each phase before the next one starts, so their entries alternate.
    EXPECT_EQ(log, (std::vector<std::string>{"watcher began", "layer began 1", "watcher ended", "layer ended"}));
}

TEST_F(EventDispatcherTest, HiddenOrOffStageNodesDoNotListen) {
    auto panel = box(*scene, 0, 0, 200, 200, 0);
    auto button = box(*panel, 0, 0, 200, 200, 0);
    claimer(button.get(), "button", true);
    // Hiding the parent is enough to silence the button, although the button's own visible flag is
    // untouched.
    panel->setVisible(false);
    tap({50, 50});
    EXPECT_TRUE(log.empty());
    panel->setVisible(true);
    // With false the listener stays registered while the panel is off the stage, so adding the
    // panel back makes the button hear again without a new registration. The local pointer keeps
    // the panel alive meanwhile.
    panel->removeFromParent(false);
    tap({50, 50});
    EXPECT_TRUE(log.empty());
    scene->addChild(panel);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended"}));
}

TEST_F(EventDispatcherTest, ListenerRemovingItsNodeDuringDispatchIsSafe) {
    auto a = box(*scene, 0, 0, 100, 100, 1);
    auto b = box(*scene, 0, 0, 100, 100, 0);
    auto l = EventListenerTouchOneByOne::create();
    Node* aRaw = a.get();
    // The raw pointer is captured by value because "a" itself is emptied before the tap; a
    // reference to it would read null here.
    l->onTouchBegan = [&, aRaw](Touch*) {
        log.push_back("a began");
        // This destroys the node whose callback is running, so nothing after it may use the
        // pointer.
        aRaw->removeFromParent();
        b->removeFromParent();
        // Declining would pass the touch on to "b", but "b" has just left the stage and must not
        // be asked.
        return false;
    };
    events().addEventListenerWithSceneGraphPriority(l, a.get());
    claimer(b.get(), "b", false);
    a.reset();  // the scene held the last reference: gone during the callback
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
    EXPECT_EQ(events().listenerCount(), 1u);  // b's node still alive in the test
}

TEST_F(EventDispatcherTest, FramePixelsAreConvertedThroughTheView) {
    // A 2:1 frame of 1536 x 768 pixels at scale 1: the design width widens to 1536.
    director->setFrameSize({1536.f, 768.f});
    EXPECT_EQ(director->getWinSize().width, 1536.f);
    Vec2 seen;
    auto full = box(*scene, 0, 0, 1536, 768);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t) {
        seen = t->getLocation();
        // Declining is enough here: the point has been recorded, and no claim is left behind.
        return false;
    };
    events().addEventListenerWithSceneGraphPriority(l, full.get());
    events().dispatchTouch(TouchPhase::Began, 7, {100.f, 18.f});  // y down from the top
    EXPECT_FLOAT_EQ(seen.x, 100.f);
    // The y axis is flipped against the view height: 768 - 18 = 750. At scale 1, x stays 100.
    EXPECT_FLOAT_EQ(seen.y, 750.f);
}

TEST_F(EventDispatcherTest, CancelAllTouchesEndsClaimsWithACancel) {
    auto button = box(*scene, 0, 0, 100, 100);
    claimer(button.get(), "button", true);
    events().dispatchTouchAtDesignPoint(TouchPhase::Began, 3, {10, 10});
    // The claimer hears a cancel in place of an end, and the touch is forgotten, so the active
    // count returns to zero.
    events().cancelAllTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button cancelled"}));
    EXPECT_EQ(events().activeTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, KeyboardListenersHearPressAndRelease) {
    auto l = EventListenerKeyboard::create();
    std::vector<int> keys;
    l->onKeyPressed = [&](KeyCode k) { keys.push_back(static_cast<int>(k)); };
    // Releases are stored negated, so one list shows both order and direction: Back has the value
    // 1 and gives 1, then -1.
    l->onKeyReleased = [&](KeyCode k) { keys.push_back(-static_cast<int>(k)); };
    events().addEventListenerWithSceneGraphPriority(l, scene.get());
    events().dispatchKey(KeyCode::Back, true);
    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(keys, (std::vector<int>{1, -1}));
}

TEST_F(EventDispatcherTest, TheInputObserverSeesEveryEntryAsADesignPointBeforeListeners) {
    auto button = box(*scene, 0, 0, 100, 100);
    claimer(button.get(), "button", true);
    std::vector<std::string> seen;
    events().setInputObserver([&](const EventDispatcher::InjectedInput& in) {
        if (in.isKey) {
            seen.push_back("key " + std::to_string(static_cast<int>(in.key)) + (in.pressed ? " down" : " up"));
        } else {
            // The log size is read inside the observer, so it tells how many listener callbacks
            // had already run when the input was reported.
            seen.push_back("touch " + std::to_string(static_cast<int>(in.phase)) + " " + std::to_string(in.id) +
                           " " + std::to_string(static_cast<int>(in.point.x)) + "," +
                           std::to_string(static_cast<int>(in.point.y)) + " (listeners so far " +
                           std::to_string(log.size()) + ")");
        }
    });
    events().dispatchTouch(TouchPhase::Began, 2, {10.f, 758.f});  // frame pixels: design (10, 10)
    events().cancelAllTouches();
    events().dispatchKey(KeyCode::Back, true);
    // The first entry shows 0 because the button has not been asked yet. The cancel shows 1:
    // "button began" is logged, "button cancelled" is not. It also carries the id and point of the
    // open touch, though cancelAllTouches() takes neither.
    EXPECT_EQ(seen, (std::vector<std::string>{"touch 0 2 10,10 (listeners so far 0)",
                                              "touch 3 2 10,10 (listeners so far 1)", "key 1 down"}));
    // A null observer switches reporting off, so the tap below must leave the three entries as
    // they are.
    events().setInputObserver(nullptr);
    tap({10, 10});
    EXPECT_EQ(seen.size(), 3u);
}

// Registering a listener twice, or on fixed priority 0, is a mistake: it is
// logged with what to do instead, and the listener keeps its one place.
TEST_F(EventDispatcherTest, RegisteringTwiceOrAtPriorityZeroIsLoggedAndIgnored) {
    test_support::LogCapture capture;
    auto a = box(*scene, 0, 0, 100, 100);
    auto l = claimer(a.get(), "a", true);
    // Both repeats are refused, whether they name the same node or a fixed priority, which
    // accounts for the two errors counted below.
    events().addEventListenerWithSceneGraphPriority(l, a.get());
    events().addEventListenerWithFixedPriority(l, 5);
    EXPECT_EQ(events().listenerCount(), 1u);
    EXPECT_EQ(capture.count("already registered", LogLevel::Error), 2u);
    EXPECT_NE(capture.find(LogLevel::Error, {"misuse at EventDispatcher.cpp", "removeEventListener() it first"}),
              nullptr);

    auto fixed = EventListenerTouchOneByOne::create();
    // Refused as well, so this listener never enters the count, which stays at the one registered
    // by claimer().
    events().addEventListenerWithFixedPriority(fixed, 0);
    EXPECT_EQ(events().listenerCount(), 1u);
    EXPECT_NE(capture.find(LogLevel::Error, {"priority 0", "negative priority"}), nullptr);

    // The refused calls must not disturb the first registration: the listener still works and runs
    // once per phase.
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended"}));
}
