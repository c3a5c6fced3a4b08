// The pan-and-zoom layer of the game scene on the real pack: which touch
// sequences are taps, the pan bounds, the scale limits of a pinch, holding,
// and the zoom button, all through the engine's touch dispatch.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneSupport.h"
#include "game/ComponentZoom.h"
#include "game/IListenerTouch.h"
#include "game/TouchEventManager.h"

using namespace game_test;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// The callback carries no position, so the point is read from the touch manager while the tap is
// being reported; a later read could give a newer touch.
class RecordingTaps final : public IListenerTouch {
public:
    void onTouchFire() override { points.push_back(TouchEventManager::getInstance()->getLastTouchPoint()); }
    std::vector<Vec2> points;
};

// A point of the harbour's sky: no object there at the smallest zoom nor at
// the largest, and no interface button.
const Vec2 kSky{600.f, 620.f};

struct Step {
    TouchPhase phase;
    int finger;
    Vec2 at;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    bool tap;
};
// GoogleTest finds this through the argument's namespace and prints the case name instead of raw
// bytes, so it has to stay in the namespace of SequenceCase.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }


// Starts the harbour scene and puts a recorder in as the layer's tap listener, so a test sees
// exactly which gestures came through as taps. The helpers send touches through the engine's
// dispatch and leave no finger down.
class PanZoomGame : public PackGameTest {
protected:
    void SetUp() override {
        PackGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
        // The tests take kSky to be free. A button there would swallow the touches, and the checks
        // that expect no taps would pass for the wrong reason.
        ASSERT_EQ(topButtonAt(kSky), nullptr);
        taps_ = std::make_shared<RecordingTaps>();
        panZoom()->setListener(taps_);
    }
    static void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) touch(s.phase, s.finger, s.at);
    }
    // Two fingers from `span` apart to `to` apart, symmetric around `centre`, in `steps` moves.
    static void pinch(const Vec2& centre, float span, float to, int steps = 10) {
        // Both fingers must land on the picture itself, not on an object.
        ASSERT_EQ(topButtonAt(centre - Vec2{span / 2.f, 0.f}), nullptr);
        ASSERT_EQ(topButtonAt(centre + Vec2{span / 2.f, 0.f}), nullptr);
        // Both fingers are down before either moves, so the gesture never begins as a one-finger
        // pan.
        touch(TouchPhase::Began, 1, centre - Vec2{span / 2.f, 0.f});
        touch(TouchPhase::Began, 2, centre + Vec2{span / 2.f, 0.f});
        for (int i = 1; i <= steps; ++i) {
            // The gap changes evenly: from 100 to 120 in ten moves it is 102 after the first and
            // exactly 120 after the last. Each finger travels half of the change.
            const float s = span + (to - span) * static_cast<float>(i) / static_cast<float>(steps);
            touch(TouchPhase::Moved, 1, centre - Vec2{s / 2.f, 0.f});
            touch(TouchPhase::Moved, 2, centre + Vec2{s / 2.f, 0.f});
        }
        touch(TouchPhase::Ended, 1, centre - Vec2{to / 2.f, 0.f});
        touch(TouchPhase::Ended, 2, centre + Vec2{to / 2.f, 0.f});
    }
    static void drag(const Vec2& from, const Vec2& by, int steps = 10) {
        touch(TouchPhase::Began, 1, from);
        // The cast keeps the division fractional; with whole numbers i / steps would be 0 until
        // the last move, and the drag would be a single jump.
        for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, 1, from + by * (static_cast<float>(i) / steps));
        touch(TouchPhase::Ended, 1, from + by);
    }

    std::shared_ptr<RecordingTaps> taps_;
};

class TouchSequences : public PanZoomGame, public ::testing::WithParamInterface<SequenceCase> {};

}  // namespace

// Plays one listed sequence and expects one tap or none. The counts are checked after cancelled
// and two-finger sequences too, since a finger left behind would turn the next touch into a pinch.
TEST_P(TouchSequences, AreTapsOnlyWhenOneFingerStayedPutAndEndedWithAStillStep) {
    const SequenceCase& c = GetParam();
    play(c.steps);
    ASSERT_EQ(taps_->points.size(), c.tap ? 1u : 0u);
    if (c.tap) {
        EXPECT_EQ(taps_->points.front(), c.steps.back().at) << "the tap is where the finger lifted";
    }
    EXPECT_EQ(panZoom()->getCountTouches(), 0u);
    EXPECT_EQ(TouchEventManager::getInstance()->getCountEvents(), 0u) << "every sequence empties the queue";
}

// The cases pin down two separate conditions. The last move must be nearly still: 0.2 units
// passes, while 3 fails even though the finger lifts where that move ended. The finger must also
// have stayed near its start throughout: going 30 units away and back fails although the net shift
// is only 0.1. A second finger rules out a tap even if it lifts first and a still step follows.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchSequences,
    ::testing::Values(
        SequenceCase{"still_tap", {{TouchPhase::Began, 1, kSky}, {TouchPhase::Ended, 1, kSky}}, true},
        SequenceCase{"jitter_then_still",
                     {{TouchPhase::Began, 1, kSky},
                      {TouchPhase::Moved, 1, kSky + Vec2{3.f, 2.f}},
                      {TouchPhase::Moved, 1, kSky + Vec2{3.2f, 2.f}},
                      {TouchPhase::Ended, 1, kSky + Vec2{3.2f, 2.f}}},
                     true},
        SequenceCase{"last_step_moving",
                     {{TouchPhase::Began, 1, kSky},
                      {TouchPhase::Moved, 1, kSky + Vec2{3.f, 0.f}},
                      {TouchPhase::Ended, 1, kSky + Vec2{3.f, 0.f}}},
                     false},
        SequenceCase{"drag_past_the_slop_then_still",
                     {{TouchPhase::Began, 1, kSky},
                      {TouchPhase::Moved, 1, kSky + Vec2{20.f, 0.f}},
                      {TouchPhase::Moved, 1, kSky + Vec2{40.f, 0.f}},
                      {TouchPhase::Moved, 1, kSky + Vec2{40.2f, 0.f}},
                      {TouchPhase::Ended, 1, kSky + Vec2{40.2f, 0.f}}},
                     false},
        SequenceCase{"drag_back_to_the_start",
                     {{TouchPhase::Began, 1, kSky},
                      {TouchPhase::Moved, 1, kSky + Vec2{30.f, 0.f}},
                      {TouchPhase::Moved, 1, kSky},
                      {TouchPhase::Moved, 1, kSky + Vec2{0.1f, 0.f}},
                      {TouchPhase::Ended, 1, kSky + Vec2{0.1f, 0.f}}},
                     false},
        SequenceCase{"second_finger_lifted_first",
                     {{TouchPhase::Began, 1, kSky},
                      {TouchPhase::Began, 2, kSky + Vec2{100.f, 0.f}},
                      {TouchPhase::Ended, 2, kSky + Vec2{100.f, 0.f}},
                      {TouchPhase::Ended, 1, kSky}},
                     false},
        SequenceCase{"second_finger_then_a_still_step",
                     {{TouchPhase::Began, 1, kSky},
                      {TouchPhase::Began, 2, kSky + Vec2{100.f, 0.f}},
                      {TouchPhase::Ended, 2, kSky + Vec2{100.f, 0.f}},
                      {TouchPhase::Moved, 1, kSky + Vec2{0.1f, 0.f}},
                      {TouchPhase::Ended, 1, kSky + Vec2{0.1f, 0.f}}},
                     false},
        SequenceCase{"cancelled",
                     {{TouchPhase::Began, 1, kSky}, {TouchPhase::Cancelled, 1, kSky}},
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the pinch nor the drag may count, and neither may leave state that blocks the tap after
// them, so exactly one point is expected.
TEST_F(PanZoomGame, AfterAGestureTheNextStillTapCountsAgain) {
    pinch(kSky, 100.f, 120.f);
    drag(kSky, {60.f, 0.f});
    tap(kSky);
    EXPECT_EQ(taps_->points.size(), 1u);
}

TEST_F(PanZoomGame, ATapOnAnObjectButtonNeverReachesTheLayer) {
    SpriteView* listed = objectsToFind().front();
    ASSERT_TRUE(listed->isActive());
    tapObject(*listed);
    EXPECT_TRUE(taps_->points.empty());
    EXPECT_EQ(controller()->getCountFound(), 1);
    // A decoy's button takes its tap too: neither a find nor a miss.
    for (size_t i = 0; i < view()->getObjectViews().size(); ++i) {
        if (object(i)->isObjectToFind()) continue;
        // A decoy partly covered by another button is passed over, because a tap at its centre
        // would go to the button on top.
        if (topButtonAt(worldOf(*object(i)->getButton())) != object(i)->getButton()) continue;
        tapObject(*object(i));
        break;
    }
    EXPECT_TRUE(taps_->points.empty());
    EXPECT_EQ(controller()->getCountFound(), 1);
}

// Pinches well past both limits and checks that scale and position are clamped together.
TEST_F(PanZoomGame, APinchStopsAtTheGamesLargestScaleAndAtTheSmallestWhichSnapsThePictureBack) {
    PanZoomLayer& layer = *panZoom();
    // 0.9 * 0.67 is 0.603, so the game allows about 60 % of the layer's default maximum.
    const float largest = PanZoomLayer::kDefaultMaxScale * 0.9f * 0.67f;
    EXPECT_FLOAT_EQ(layer.GetMaxScale(), largest);
    EXPECT_FLOAT_EQ(layer.GetMinScale(), 1.f);

    pinch(kSky, 100.f, 900.f, 20);
    EXPECT_FLOAT_EQ(layer.getScale(), largest);
    // Asks for fourteen times the scale when the layer is already at its limit, so any growth here
    // would show that the limit is applied per gesture and not to the total.
    pinch(kSky, 100.f, 1400.f, 20);
    EXPECT_FLOAT_EQ(layer.getScale(), largest) << "no further";
    const engine::Size size = layer.getContentSize();
    EXPECT_LE(layer.getPositionX(), 0.f);
    // At scale s the picture is width * s wide and must still reach the frame's right edge, so x
    // may not fall below width * (1 - s). For a width of 1000 and a scale of 2, x lies between
    // -1000 and 0.
    EXPECT_GE(layer.getPositionX(), size.width * (1.f - largest));

    pinch(kSky, 200.f, 10.f, 20);
    pinch(kSky, 200.f, 10.f, 20);
    EXPECT_FLOAT_EQ(layer.getScale(), 1.f);
    EXPECT_EQ(layer.getPosition(), (Vec2{0.f, 0.f})) << "at scale 1 the bounds allow only the origin";
    EXPECT_TRUE(taps_->points.empty());
}

// Remembers which point of the picture lies under the centre, pinches, and maps that same point
// back to the screen. It may drift by at most one unit over the moves.
TEST_F(PanZoomGame, APinchKeepsThePointBetweenTheFingersUnderThem) {
    PanZoomLayer& layer = *panZoom();
    const Vec2 centre = kSky;
    const Vec2 underFingers = layer.convertToNodeSpace(centre);
    pinch(centre, 200.f, 300.f, 10);
    // Guards the checks below: a layer that ignored the pinch would leave the point in place and
    // pass them.
    ASSERT_GT(layer.getScale(), 1.2f);
    const Vec2 now = layer.convertToWorldSpace(underFingers);
    EXPECT_NEAR(now.x, centre.x, 1.f);
    EXPECT_NEAR(now.y, centre.y, 1.f);
}

TEST_F(PanZoomGame, DraggingKeepsTheMagnifiedPictureOverTheFrame) {
    PanZoomLayer& layer = *panZoom();
    drag(kSky, {200.f, -100.f});
    EXPECT_EQ(layer.getPosition(), (Vec2{0.f, 0.f})) << "unzoomed the picture cannot move";

    view()->zoomIn();
    const float s = layer.getScale();
    ASSERT_FLOAT_EQ(s, layer.GetMaxScale());
    const engine::Size size = layer.getContentSize();
    // Far more than the picture can travel, in moves of 100 units, so each axis runs into its own
    // limit: x to its lowest value and y to 0.
    drag(kSky, {-3000.f, 3000.f}, 30);
    EXPECT_FLOAT_EQ(layer.getPositionX(), size.width * (1.f - s));
    EXPECT_FLOAT_EQ(layer.getPositionY(), 0.f);
    // The opposite corner: x ends at 0 and y at its lowest value.
    drag(kSky, {3000.f, -3000.f}, 30);
    EXPECT_FLOAT_EQ(layer.getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(layer.getPositionY(), size.height * (1.f - s));
    // Starting from that corner, both directions lead back inside the bounds, so the picture must
    // follow the finger one to one, with nothing lost to the tap tolerance.
    drag(kSky, {-100.f, 50.f});
    EXPECT_FLOAT_EQ(layer.getPositionX(), -100.f);
    EXPECT_FLOAT_EQ(layer.getPositionY(), size.height * (1.f - s) + 50.f);
}

// Zooms in first because at the smallest scale a drag could not move the picture anyway, and the
// check would prove nothing.
TEST_F(PanZoomGame, WhileHoldingTouchesNeitherPanPinchNorTap) {
    PanZoomLayer& layer = *panZoom();
    view()->zoomIn();
    const Vec2 at = layer.getPosition();
    layer.Holding();
    drag(kSky, {-200.f, 0.f});
    pinch(kSky, 300.f, 100.f);
    tap(kSky);
    EXPECT_EQ(layer.getPosition(), at);
    EXPECT_FLOAT_EQ(layer.getScale(), layer.GetMaxScale());
    EXPECT_TRUE(taps_->points.empty());
    layer.UnHolding();
    // Only this tap may be recorded: the one made while holding must be dropped, not kept for
    // delivery after the release.
    tap(kSky);
    EXPECT_EQ(taps_->points.size(), 1u);
}

TEST_F(PanZoomGame, WithTouchLockedTheLayerDoesNotPan) {
    PanZoomLayer& layer = *panZoom();
    view()->zoomIn();
    const Vec2 at = layer.getPosition();
    TouchEventManager::getInstance()->setIsCanTouch(false);
    drag(kSky, {-200.f, 0.f});
    EXPECT_EQ(layer.getPosition(), at);
    // The same drag is repeated unlocked to show that there was room to pan. It also resets the
    // flag on the shared touch manager.
    TouchEventManager::getInstance()->setIsCanTouch(true);
    drag(kSky, {-200.f, 0.f});
    EXPECT_NE(layer.getPosition(), at);
}

TEST_F(PanZoomGame, TheZoomButtonSwitchesBetweenTheLargestAndTheSmallestScale) {
    // The cast gives null both when the child is missing and when it is not a button, so the
    // assertion covers either case.
    auto* button = dynamic_cast<engine::ui::Button*>(game()->getFrame()->getChildByName("btn_zoom"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFile(), "common/button_zoom.png");
    tap(worldOf(*button));
    // It eases there: part of the way after a tenth of a second, all of it
    // after a quarter.
    advance(0.1f);
    EXPECT_GT(panZoom()->getScale(), 1.f);
    EXPECT_LT(panZoom()->getScale(), panZoom()->GetMaxScale());
    // With the tenth of a second already spent, this takes the total past the full easing time.
    advance(ComponentZoom::kEaseSeconds);
    EXPECT_FLOAT_EQ(panZoom()->getScale(), panZoom()->GetMaxScale());
    // The picture shows what the next press will do, so at the largest scale it is the one for
    // zooming out.
    EXPECT_EQ(button->getNormalFile(), "common/button_antizoom.png");
    tap(worldOf(*button));
    // No time has passed since this tap, so one frame is added to the easing time to be sure the
    // last step has run.
    advance(ComponentZoom::kEaseSeconds + kFrame);
    EXPECT_FLOAT_EQ(panZoom()->getScale(), 1.f);
    EXPECT_EQ(panZoom()->getPosition(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(button->getNormalFile(), "common/button_zoom.png");
    EXPECT_TRUE(taps_->points.empty()) << "the button takes its own taps";
}

TEST_F(PanZoomGame, AMissOnTheGameIsJudgedByTheController) {
    // Puts the controller in the recorder's place, so the taps below are judged as misses instead
    // of merely being recorded.
    panZoom()->setListener(view()->getController() ? std::dynamic_pointer_cast<IListenerTouch>(view()->getController())
                                                   : nullptr);
    const int time = controller()->getTimeLeft();
    // Misses in a fast series become costly once the streak is long enough.
    for (int i = 0; i < 12; ++i) tap(kSky);
    EXPECT_LT(controller()->getTimeLeft(), time);
    EXPECT_EQ(TouchEventManager::getInstance()->getLastTouchPoint(), kSky);
}

// The finger goes down before the hold and lifts during it. Holding must suppress the gesture but
// still take the finger off the layer's list; otherwise the next drag would count as a second
// finger and change the scale.
TEST_F(PanZoomGame, AFingerLiftedWhileHoldingLeavesTheLayerSoTheNextDragPans) {
    PanZoomLayer& layer = *panZoom();
    view()->zoomIn();
    touch(TouchPhase::Began, 1, kSky);
    layer.Holding();
    touch(TouchPhase::Ended, 1, kSky);
    layer.UnHolding();
    EXPECT_EQ(layer.getCountTouches(), 0u);
    const Vec2 at = layer.getPosition();
    drag(kSky, {-50.f, 0.f});
    // An exact 50 units shows a plain pan, and the unchanged scale below rules out a pinch.
    EXPECT_FLOAT_EQ(layer.getPositionX(), at.x - 50.f) << "a pan, not a pinch with a lifted finger";
    EXPECT_FLOAT_EQ(layer.getScale(), layer.GetMaxScale());
    tap(kSky);
    EXPECT_EQ(taps_->points.size(), 1u);
}
