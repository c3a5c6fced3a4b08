/*
 * Covers scene graph nodes: how transforms compose, how children are ordered and found, how
 * entering and leaving a running scene spreads through a subtree, and what happens to callbacks
 * and actions when a node is removed. Tests that need a live scene hand it to the Director, and
 * those about time advance it with step(). Probe nodes write their enter and exit calls to a log
 * owned by the test. The Director is a shared instance, so the fixture destroys it after each test
 * to keep state from carrying over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
};

// Records enter/exit calls.
class Probe : public Node {
public:
    // The log is borrowed and must outlive every enter and exit call, so tests declare it before
    // the probes.
    explicit Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void onEnter() override {
        // The base call comes first and enters the children, which is why a child's line precedes
        // its parent's in the log.
        Node::onEnter();
        log_->push_back("enter " + tag_);
    }
    void onExit() override {
        Node::onExit();
        log_->push_back("exit " + tag_);
    }

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

// Rotation goes through floating-point trigonometry, so points are compared with a tolerance
// instead of exactly.
void expectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

}  // namespace

TEST_F(NodeTest, TransformsComposeAnchorScaleRotationAndPosition) {
    auto parent = Node::create();
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    auto child = Node::create();
    child->setContentSize({40.f, 20.f});
    child->setAnchorPoint({0.5f, 0.5f});
    // The position places the anchor, here the centre: (10, 10) doubled by the parent's scale and
    // shifted by (100, 50) is (120, 70) in the world.
    child->setPosition(10.f, 10.f);
    child->setRotation(90.f);  // clockwise
    parent->addChild(child);

    // The child's centre sits at its position.
    expectNear(child->convertToWorldSpace({20.f, 10.f}), {120.f, 70.f});
    // Its right edge midpoint turns clockwise to below the centre: (+20, 0)
    // becomes (0, -20) in the parent, doubled by the parent's scale.
    expectNear(child->convertToWorldSpace({40.f, 10.f}), {120.f, 30.f});
    // Round trip, with and without the anchor offset.
    expectNear(child->convertToNodeSpace({120.f, 30.f}), {40.f, 10.f});
    // The AR forms measure from the anchor, so the centre is (0, 0) here where the plain forms
    // call it (20, 10).
    expectNear(child->convertToNodeSpaceAR({120.f, 70.f}), {0.f, 0.f});
    expectNear(child->convertToWorldSpaceAR({0.f, 0.f}), {120.f, 70.f});

    // The box is in the parent's space: a quarter turn swaps 40x20 into 20x40, still centred on
    // the position (10, 10).
    const Rect box = child->getBoundingBox();  // rotated 40x20 about the anchor
    EXPECT_NEAR(box.size.width, 20.f, 1e-3);
    EXPECT_NEAR(box.size.height, 40.f, 1e-3);
    EXPECT_NEAR(box.getMidX(), 10.f, 1e-3);
    EXPECT_NEAR(box.getMidY(), 10.f, 1e-3);
    // In the scene: the same box through the parent's scale, about (120, 70).
    const Rect world = child->getWorldBoundingBox();
    EXPECT_NEAR(world.size.width, 40.f, 1e-3);
    EXPECT_NEAR(world.size.height, 80.f, 1e-3);
    EXPECT_NEAR(world.getMidX(), 120.f, 1e-3);
    EXPECT_NEAR(world.getMidY(), 70.f, 1e-3);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndFoundByNameOrPath) {
    auto root = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    // b sorts first with -1; a and c tie at 5 and keep the order in which they were added.
    root->addChild(a, 5, "a");
    root->addChild(b, -1, "b");
    root->addChild(c, 5, "c");
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "b");
    EXPECT_EQ(root->getChildren()[1]->getName(), "a");
    EXPECT_EQ(root->getChildren()[2]->getName(), "c");
    // Changing the order of an attached child re-sorts its siblings: b, a, c becomes b, c, a.
    a->setLocalZOrder(10);
    EXPECT_EQ(root->getChildren()[2]->getName(), "a");

    auto deep = Node::create();
    c->addChild(deep, 0, "btn_ok");
    EXPECT_EQ(root->getChildByPath("c.btn_ok"), deep.get());
    EXPECT_EQ(root->getChildByPath("c"), c.get());
    EXPECT_EQ(root->getChildByPath("c.missing"), nullptr);
    EXPECT_EQ(root->getChildByPath("missing.btn_ok"), nullptr);
    // An empty path gives null here, whereas find("") returns the node itself.
    EXPECT_EQ(root->getChildByPath(""), nullptr);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    auto scene = Scene::create();
    auto parent = std::make_shared<Probe>(&log, "parent");
    auto child = std::make_shared<Probe>(&log, "child");
    parent->addChild(child);
    EXPECT_TRUE(log.empty());  // not in a running scene yet
    Director::getInstance()->runWithScene(scene);
    // The scene is already running, so adding the parent enters the whole subtree at once.
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
    EXPECT_TRUE(child->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndCallbacksOfTheSubtree) {
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    // An interval of 0 makes the callback run on each step, so ticks counts the steps during which
    // the child was active.
    child->schedule([&](float) { ++ticks; }, 0.f, "tick");
    child->runAction(MoveBy::create(1.f, Vec2{10.f, 0.f}));

    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 1);
    // Without clean-up the callbacks only pause and come back with the node.
    parent->removeFromParent(false);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 1);
    // Adding the parent back resumes the paused callback, and the unfinished one-second action is
    // still counted as running.
    scene->addChild(parent);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    // Clean-up reaches the child through its removed parent. Adding the parent back revives
    // nothing, so ticks stays at 2.
    parent->removeFromParent(true);
    scene->addChild(parent);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, OnEnterThatRemovesASiblingDoesNotBreakTheWalk) {
    auto scene = Scene::create();
    auto holder = Node::create();
    std::vector<std::string> log;
    auto victim = std::make_shared<Probe>(&log, "victim");

    class Remover : public Node {
    public:
        // Not owning; the test's own shared pointer keeps the victim alive after its removal.
        Node* target = nullptr;
        void onEnter() override {
            Node::onEnter();
            if (target) target->removeFromParent();
        }
    };
    auto remover = std::make_shared<Remover>();
    remover->target = victim.get();
    // Added before the victim at the same z order, so the remover enters first and can detach a
    // sibling that the walk has yet to reach.
    holder->addChild(remover);
    holder->addChild(victim);
    scene->addChild(holder);
    // The holder was attached before the scene ran, so this call starts the enter walk over both
    // children.
    Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_TRUE(log.empty());  // removed before its turn: never entered
    EXPECT_FALSE(victim->isRunning());
}

TEST_F(NodeTest, OpacityCascadesToChildrenAndColourOnlyWhenAsked) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Color3B{255, 0, 0});
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    // With the cascade off, the child shows its own 128 again; the parent's value no longer scales
    // it.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, VisibilityInHierarchyLooksAtEveryAncestor) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(c->isVisibleInHierarchy());
    // Hiding the middle node hides c in the hierarchy but leaves c's own flag set, so isVisible()
    // stays true.
    b->setVisible(false);
    EXPECT_FALSE(c->isVisibleInHierarchy());
    EXPECT_TRUE(c->isVisible());
}

TEST_F(NodeTest, ANodeDroppedWithoutCleanupLeavesNoCallbackBehind) {
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int ticks = 0;
    {
        // Removal without clean-up would only pause the callback and the action. The end of this
        // block then drops the test's reference, and the node's destruction must take its
        // scheduler entry along, since entryCount() is expected to be 0.
        auto n = Node::create();
        scene->addChild(n);
        n->schedule([&](float) { ++ticks; }, 0.f, "tick");
        n->runAction(MoveBy::create(5.f, Vec2{1.f, 1.f}));
        n->removeFromParent(false);
    }
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Director::getInstance()->getScheduler().entryCount(), 0u);
}

TEST_F(NodeTest, ScaleActionsAndOneValueSetterBypassAnOverriddenTwoValueSetter) {
    // A node whose two-value setter means something else (scale plus a
    // delta, clamped), as a pan-and-zoom layer defines it.
    class Clamping : public Node {
    public:
        int overrideCalls = 0;
        // Overriding one overload hides the other setScale forms of Node, so the using line below
        // brings them back; otherwise node->setScale(1.5f) would not compile.
        void setScale(float scale, float delta) override {
            ++overrideCalls;
            // The qualified call is needed: an unqualified two-value call would dispatch back to
            // this override and recurse without end.
            Node::setScale(std::min(2.f, scale + delta), std::min(2.f, scale + delta));
        }
        using Node::setScale;
    };
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto node = std::make_shared<Clamping>();
    scene->addChild(node);
    node->setScale(1.5f);
    EXPECT_EQ(node->getScale(), 1.5f);
    // Ten steps of 1/60 s cover about 0.17 s, past the action's 0.1 s. Reaching 3, above the
    // override's limit of 2, shows that the action did not go through it.
    node->runAction(ScaleTo::create(0.1f, 3.f));
    for (int i = 0; i < 10; ++i) Director::getInstance()->step(1.f / 60.f);
    EXPECT_EQ(node->getScaleX(), 3.f);
    EXPECT_EQ(node->overrideCalls, 0);
    Node& base = *node;
    // The call is virtual, so the override runs even through a Node reference: min(2, 1 + 500)
    // gives 2.
    base.setScale(1.f, 500.f);  // through the node's interface: the override's rule applies
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->overrideCalls, 1);
}
