/*
 * Checks timed actions on scene nodes without a real clock: the tests advance the shared Director
 * by hand, usually by sixtieths of a second. Each step moves the running actions forward, and the
 * tests then read positions, scales, callback counts and the number of actions left. The fixture
 * supplies a running scene with one node in it, because actions of a node outside the running
 * scene stand still.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.f / 60.f;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // The director is one shared object, so without this the scene and its actions would carry
    // over into the next test.
    void TearDown() override { Director::destroyInstance(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(dt);
    }
    std::shared_ptr<Scene> scene;
    Node::Ptr node;
};
}  // namespace

TEST_F(ActionTest, IntervalActionsAreLinearAndExactAtTheEnd) {
    node->setPosition(10.f, 20.f);
    node->runAction(MoveBy::create(1.f, Vec2{30.f, -60.f}));
    node->runAction(ScaleTo::create(0.5f, 2.f));
    node->runAction(FadeTo::create(1.f, 55));
    // 15 frames of 1/60 s: x is 10 + 30 * 0.25 = 17.5, y is 20 - 60 * 0.25 = 5, and the
    // half-second scaling is half-way from 1 to 2.
    frames(15);  // a quarter second
    EXPECT_NEAR(node->getPositionX(), 17.5f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5.f, 1e-3);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
    frames(45);
    // Compared exactly, unlike the values on the way: the last step has to land on the target
    // itself and not on a sum of rounded increments.
    EXPECT_EQ(node->getPosition(), (Vec2{40.f, -40.f}));
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
    // One frame of 0.75 s: the first 0.5 s finish the move, the remaining
    // 0.25 s are half of the second move.
    node->runAction(Sequence::create({MoveBy::create(0.5f, Vec2{100.f, 0.f}), MoveBy::create(0.5f, Vec2{0.f, 100.f})}));
    frames(1, 0.75f);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3);
}

TEST_F(ActionTest, ZeroDurationStepsAndCallbacksCompleteOnTheFirstFrame) {
    std::vector<int> order;
    node->runAction(Sequence::create({
        CallFunc::create([&] { order.push_back(1); }),
        MoveTo::create(0.f, Vec2{5.f, 5.f}),
        CallFunc::create([&] { order.push_back(2); }),
        DelayTime::create(0.1f),
        CallFunc::create([&] { order.push_back(3); }),
    }));
    frames(1);
    // One frame gets through all steps that take no time and then stops at the delay, so the third
    // callback is still to come.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPosition(), (Vec2{5.f, 5.f}));
    frames(6);  // 0.1 s
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTest, SpawnRunsInParallelAndEndsWithTheLongest) {
    bool done = false;
    node->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.5f, Vec2{50.f, 0.f}), ScaleTo::create(1.f, 3.f)}),
        CallFunc::create([&] { done = true; }),
    }));
    // After 0.5 s the move is over but the scaling is not, so the sequence may not go on to its
    // callback yet.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 50.f);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_EQ(node->getScale(), 3.f);
    EXPECT_TRUE(done);
}

TEST_F(ActionTest, RemoveSelfDetachesTheNodeAndEndsItsActions) {
    std::weak_ptr<Node> weak = node;
    int after = 0;
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    node->runAction(RotateBy::create(10.f, 360.f));
    // Serves only as a lookup key at the end. The node is gone by then, so the pointer must not be
    // dereferenced.
    Node* raw = node.get();
    // Gives up the test's own reference, which leaves the scene's as the one that RemoveSelf
    // drops; otherwise the weak pointer could not expire.
    node.reset();
    frames(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(raw), 0u);
}

TEST_F(ActionTest, CallbackStoppingAllActionsOfItsNodeIsSafe) {
    int count = 0;
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          ++count;
                                          // Stops the very sequence that is running this callback,
                                          // and the move as well. The move was added later and has
                                          // not had its turn in this frame, so x stays exactly 0.
                                          node->stopAllActions();
                                      }),
                                      CallFunc::create([&] { ++count; })}));
    node->runAction(MoveBy::create(1.f, Vec2{10.f, 0.f}));
    frames(10);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(node->getPositionX(), 0.f);
}

TEST_F(ActionTest, ActionsPauseWhileTheNodeIsOffStage) {
    auto loose = Node::create();
    loose->runAction(MoveBy::create(1.f, Vec2{60.f, 0.f}));
    // This half second off stage must not count: 30 more frames after joining the scene give half
    // of the 60 units, where a lost half second would give all of them.
    frames(30);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene->addChild(loose);
    frames(30);
    EXPECT_NEAR(loose->getPositionX(), 30.f, 1e-3);
}

TEST_F(ActionTest, RepeatRunsTheInnerActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}), 3));
    // Three rounds need 1.5 s. Running for 3 s leaves time for three more, so a count of 3 shows
    // that the repeat stops by itself.
    frames(60 * 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
