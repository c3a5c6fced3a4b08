/*
 * Plays a keyframe timeline, parsed from an inline layout, against live nodes and checks the
 * position, rotation, visibility and opacity it writes to them. The fixture hangs the parsed tree
 * on a running scene; a test then creates a Timeline from the parsed data, runs it as an action on
 * the root and picks a start frame. Time moves only when the Director is stepped, so the expected
 * values can be worked out by hand from the key frames.
 */
#include <gtest/gtest.h>

#include "engine/WidgetTestSupport.h"
#include "engine/layout/LayoutLoader.h"

using namespace engine;

namespace {

// 30 fps, 30 frames: one second a lap.
const char* kLayout = R"(<layout>
  <node name="root">
    <node name="clock" pos="0 0">
      <node name="hand"/>
    </node>
  </node>
  <timeline fps="30" frames="30">
    <track node="clock" property="position">
      <key frame="0" value="0 0"/>
      <key frame="30" value="300 -60"/>
    </track>
    <track node="clock.hand" property="rotation">
      <key frame="10" value="0"/>
      <key frame="20" value="90"/>
    </track>
    <track node="clock" property="visible">
      <key frame="0" value="false"/>
      <key frame="15" value="true"/>
    </track>
    <track node="" property="opacity">
      <key frame="0" value="0"/>
      <key frame="30" value="255"/>
    </track>
  </timeline>
</layout>)";

// clock and hand are borrowed pointers into the tree that root owns, so they must not be used once
// their nodes have been removed.
class Timelines : public ::testing::Test {
protected:
    void SetUp() override {
        scene = widget_test::runScene();
        LayoutResult r = LayoutLoader::parse(kLayout, "clock.csb");
        // A fatal failure here makes gtest skip the test body, which would otherwise dereference a
        // null root.
        ASSERT_TRUE(r) << r.error;
        root = r.node;
        data = r.timeline;
        scene->addChild(root);
        clock = root->getChildByName("clock");
        hand = root->getChildByPath("clock.hand");
    }
    void TearDown() override { Director::destroyInstance(); }
    // One step lasts 1/30 s and the layout runs at 30 fps, so n steps advance a playing timeline
    // by n frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1.f / 30.f);
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> root;
    std::shared_ptr<const TimelineData> data;
    Node* clock = nullptr;
    Node* hand = nullptr;
};

TEST_F(Timelines, KeyFramesInterpolateOnTheDirectorClock) {
    auto t = Timeline::create(data);
    root->runAction(t);
    // Frame 0 is applied by this call itself: the two checks below run before any step.
    t->gotoFrameAndPlay(0, false);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(root->getOpacity(), 0);
    struct Step {
        int advance;
        float x, y, rotation;
        bool visible;
    } steps[] = {
        {5, 50.f, -10.f, 0.f, false},   // frame 5: before the hand's first key
        {10, 150.f, -30.f, 45.f, true}, // frame 15
        {5, 200.f, -40.f, 90.f, true},  // frame 20
        {9, 290.f, -58.f, 90.f, true},  // frame 29
    };
    // The advances add up to 29, one frame short of the end. At frame 15, x is 300 * 15/30 = 150
    // and rotation is 90 * (15 - 10)/(20 - 10) = 45, while visibility flips at its key instead of
    // blending.
    for (const auto& s : steps) {
        frames(s.advance);
        EXPECT_NEAR(clock->getPositionX(), s.x, 0.05f);
        EXPECT_NEAR(clock->getPositionY(), s.y, 0.05f);
        EXPECT_NEAR(hand->getRotation(), s.rotation, 0.05f);
        EXPECT_EQ(clock->isVisible(), s.visible);
    }
    EXPECT_FALSE(t->isDone());
    frames(1);
    EXPECT_TRUE(t->isDone());
    EXPECT_EQ(clock->getPosition(), (Vec2{300.f, -60.f}));
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    // No more changes once it is over.
    clock->setPosition(1.f, 1.f);
    // A timeline still attached to the root would overwrite the hand-set position here.
    frames(5);
    EXPECT_EQ(clock->getPosition(), (Vec2{1.f, 1.f}));
}

TEST_F(Timelines, LoopingStartsOverFromFrameZero) {
    auto t = Timeline::create(data);
    int laps = 0;
    t->setLastFrameCallFunc([&] { ++laps; });
    root->runAction(t);
    t->gotoFrameAndPlay(0, true);
    frames(30 + 6);
    EXPECT_EQ(laps, 1);
    EXPECT_FALSE(t->isDone());
    EXPECT_NEAR(t->getCurrentFrame(), 6.f, 1e-3f);
    EXPECT_NEAR(clock->getPositionX(), 60.f, 0.05f);
    EXPECT_FALSE(clock->isVisible());
    // 36 + 60 = 96 frames, which is three laps of 30 and 6 frames over.
    frames(60);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(Timelines, PausedTimelinesHoldTheirFrame) {
    auto t = Timeline::create(data);
    root->runAction(t);
    // Seeking applies frame 15 even though playback is paused; after resume, five steps lead to
    // frame 20, where x is 200.
    t->gotoFrameAndPause(15);
    EXPECT_NEAR(clock->getPositionX(), 150.f, 0.05f);
    frames(10);
    EXPECT_NEAR(clock->getPositionX(), 150.f, 0.05f);
    t->resume();
    frames(5);
    EXPECT_NEAR(clock->getPositionX(), 200.f, 0.05f);
    // Stopping the node's actions ends the timeline; nothing moves after.
    root->stopAllActions();
    frames(5);
    EXPECT_NEAR(clock->getPositionX(), 200.f, 0.05f);
}

TEST_F(Timelines, TimelineOutlivesItsRemovedNodes) {
    auto t = Timeline::create(data);
    root->runAction(t);
    t->gotoFrameAndPlay(0, true);
    clock->removeFromParent();
    // The hand leaves with its parent, yet the root's own track goes on: 40 frames end 10 into the
    // second lap, where opacity is about 85.
    frames(40);  // tracks of the removed node are skipped
    EXPECT_GT(root->getOpacity(), 0);
}

TEST_F(Timelines, FileWithoutKeyFramesGivesAnEmptyTimelineThatEndsAtOnce) {
    LayoutResult r = LayoutLoader::parse("<layout><node name=\"n\"/></layout>", "plain.csb");
    ASSERT_TRUE(r);
    EXPECT_EQ(r.timeline, nullptr);
    scene->addChild(r.node);
    // Null data is accepted, and a single step is enough to finish the action.
    auto t = Timeline::create(nullptr);
    r.node->runAction(t);
    t->gotoFrameAndPlay(0, false);
    frames(1);
    EXPECT_TRUE(t->isDone());
}

}  // namespace
