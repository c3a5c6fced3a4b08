#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/ScrollPhysics.h"

using namespace engine;
using namespace engine::ui;
using Motion = ScrollPhysics::Motion;

// The physics on its own: no node, no director. Time is whatever the test
// says it is.
namespace {

constexpr float kFrame = 1.f / 60.f;

// A horizontal strip: a 600 x 300 view over 1200 units of content, so the
// content rests between x = -600 (its end) and x = 0 (its start).
ScrollLimits strip(bool bounce = true) {
    ScrollLimits l;
    l.low = {-600.f, 0.f};
    l.view = {600.f, 300.f};
    l.alongX = true;
    l.bounce = bounce;
    return l;
}

// A finger moving `dx` per frame for `frames` frames from x, lifting at once
// with the content at `at`.
Vec2 flick(ScrollPhysics& p, const ScrollLimits& l, Vec2 at, float dx, int frames) {
    double t = 0.0;
    p.press({300.f, 150.f}, t, at, l);
    for (int i = 1; i <= frames; ++i) {
        t += kFrame;
        p.track({300.f + dx * static_cast<float>(i), 150.f}, t);
        at = p.dragBy({dx, 0.f}, at, l);
    }
    return p.release(t, at, l, true);
}

struct Course {
    Vec2 at;
    float seconds = 0.f;
    std::vector<Motion> motions;  // each kind of motion in the order it came
    float lowest = 0.f, highest = 0.f;  // x reached on the way
};

// Steps a frame at a time until the motion ends (at most ten seconds).
Course runOut(ScrollPhysics& p, const ScrollLimits& l, Vec2 at) {
    Course r;
    r.lowest = r.highest = at.x;
    for (int n = 0; p.isMoving() && n < 600; ++n) {
        if (r.motions.empty() || r.motions.back() != p.motion()) r.motions.push_back(p.motion());
        at = p.step(kFrame, at, l);
        r.seconds += kFrame;
        r.lowest = std::min(r.lowest, at.x);
        r.highest = std::max(r.highest, at.x);
    }
    r.at = at;
    return r;
}

TEST(ScrollLimits, ClampsOnBothAxesButCountsOnlyTheScrollingOnesAsOutOfRange) {
    const ScrollLimits l = strip();
    struct Case {
        const char* name;
        Vec2 p;
        float slack;
        Vec2 clamped, over;
    } cases[] = {
        {"inside", {-300.f, 0.f}, 0.f, {-300.f, 0.f}, {0.f, 0.f}},
        {"past the start", {40.f, 0.f}, 0.f, {0.f, 0.f}, {40.f, 0.f}},
        {"past the end", {-650.f, 0.f}, 0.f, {-600.f, 0.f}, {-50.f, 0.f}},
        {"off along the fixed axis", {-300.f, 20.f}, 0.f, {-300.f, 0.f}, {0.f, 0.f}},
        // The slack is a share of the view: 150 across, 75 up.
        {"within the slack", {100.f, -50.f}, 0.25f, {100.f, -50.f}, {100.f, 0.f}},
        {"beyond the slack", {-900.f, 90.f}, 0.25f, {-750.f, 75.f}, {-300.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 clamped = l.clamp(c.p, c.slack);
        EXPECT_FLOAT_EQ(clamped.x, c.clamped.x);
        EXPECT_FLOAT_EQ(clamped.y, c.clamped.y);
        const Vec2 over = l.outOfRange(c.p);
        EXPECT_FLOAT_EQ(over.x, c.over.x);
        EXPECT_FLOAT_EQ(over.y, c.over.y);
    }
}

TEST(ScrollPhysics, TheReleaseSpeedComesFromTheFingersRecentPath) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, double>> path;  // finger x, time
        double liftAt;
        float expected;
    };
    std::vector<std::pair<float, double>> steady;  // 600 units/s to the left
    for (int i = 0; i < 6; ++i) steady.push_back({300.f - 10.f * i, i * double(kFrame)});
    std::vector<std::pair<float, double>> slowingDown;  // 3000/s, then 300/s
    for (int i = 0; i < 10; ++i)
        slowingDown.push_back({i < 5 ? 50.f * i : 200.f + 5.f * (i - 4), i * double(kFrame)});
    const double end = 5 * double(kFrame);
    const Case cases[] = {
        {"steady", steady, end, -600.f},
        {"a short pause still throws", steady, end + 0.05, -600.f},
        {"a finger that rested throws nothing", steady, end + 0.1, 0.f},
        {"a single sample", {{300.f, 0.0}}, 0.0, 0.f},
        {"every sample at one time", {{300.f, 0.2}, {250.f, 0.2}}, 0.2, 0.f},
        // Measured over the last tenth of a second: the fast start is past.
        {"a fast start does not count", {{0.f, 0.0}, {100.f, 0.0625}, {110.f, 0.125}, {120.f, 0.1875}}, 0.1875, 160.f},
        // More samples than are kept: the newest ones give the speed.
        {"a long drag that slowed down", slowingDown, 9 * double(kFrame), 300.f},
        {"faster than the cap", {{0.f, 0.0}, {300.f, kFrame}}, kFrame, ScrollPhysics::kMaxGlideSpeed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollPhysics p;
        p.press({c.path[0].first, 150.f}, c.path[0].second, {-300.f, 0.f}, strip());
        for (size_t i = 1; i < c.path.size(); ++i) p.track({c.path[i].first, 150.f}, c.path[i].second);
        const Vec2 v = p.releaseVelocity(c.liftAt, strip());
        EXPECT_NEAR(v.x, c.expected, 0.5f);
        EXPECT_FLOAT_EQ(v.y, 0.f);
    }
}

TEST(ScrollPhysics, TheReleaseSpeedKeepsToTheScrollingAxesAndTheCapKeepsItsDirection) {
    ScrollLimits across = strip();
    ScrollPhysics p;
    p.press({300.f, 150.f}, 0.0, {-300.f, 0.f}, across);
    p.track({300.f, 100.f}, 0.05);  // straight up a horizontal strip
    EXPECT_EQ(p.releaseVelocity(0.05, across), Vec2::ZERO);

    ScrollLimits both = across;
    both.alongY = true;
    both.low.y = -600.f;
    p.press({0.f, 0.f}, 0.0, {-300.f, -300.f}, both);
    p.track({30.f, 40.f}, 0.005);  // 10000 units/s, 3 across for 4 up
    const Vec2 v = p.releaseVelocity(0.005, both);
    EXPECT_NEAR(v.x, 0.6f * ScrollPhysics::kMaxGlideSpeed, 1.f);
    EXPECT_NEAR(v.y, 0.8f * ScrollPhysics::kMaxGlideSpeed, 1.f);
}

TEST(ScrollPhysics, AFlingGlidesOnAndSlowsDownByTheRatePerMillisecond) {
    for (const float speed : {600.f, 1800.f}) {
        SCOPED_TRACE(speed);
        ScrollLimits l = strip();
        l.low.x = -100000.f;  // no end within reach
        ScrollPhysics p;
        const Vec2 released = flick(p, l, {0.f, 0.f}, -speed * kFrame, 6);
        ASSERT_EQ(p.motion(), Motion::Glide);
        EXPECT_NEAR(p.velocity().x, -speed, 1.f);

        // After a second of glide the speed is the rate to the thousandth.
        Vec2 at = released;
        for (int i = 0; i < 60; ++i) at = p.step(kFrame, at, l);
        EXPECT_NEAR(p.velocity().x, -speed * std::pow(ScrollPhysics::kDecelerationRate, 1000.f), speed * 0.01f);

        const Course r = runOut(p, l, at);
        EXPECT_EQ(r.motions, std::vector<Motion>{Motion::Glide});
        EXPECT_EQ(p.velocity(), Vec2::ZERO);
        // In all about v / (1000 * -ln(rate)): half a second's worth of the speed.
        const float k = -1000.f * std::log(ScrollPhysics::kDecelerationRate);
        EXPECT_NEAR(released.x - r.at.x, speed / k, speed / k * 0.1f);
        // It ends once slower than the least glide speed: ln(v / min) / k in all.
        EXPECT_NEAR(1.f + r.seconds, std::log(speed / ScrollPhysics::kMinGlideSpeed) / k, 0.05f);
        EXPECT_FLOAT_EQ(r.at.y, 0.f);
    }
}

TEST(ScrollPhysics, AGlideIntoAnEndStopsThereOrOvershootsAndComesBack) {
    struct Case {
        const char* name;
        bool bounce;
        std::vector<Motion> motions;
        float furthestPast;  // least and most, past the end at -600
        float mostPast;
    } cases[] = {
        {"without bounce", false, {Motion::Glide}, 0.f, 0.f},
        // Released at 2400 units/s 60 units before the end, it runs a few
        // dozen units past it before the end's spring turns it.
        {"with bounce", true, {Motion::Glide, Motion::Overshoot, Motion::SpringBack}, 20.f, 80.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollLimits l = strip(c.bounce);
        ScrollPhysics p;
        const Vec2 released = flick(p, l, {-300.f, 0.f}, -40.f, 6);
        const Course r = runOut(p, l, released);
        EXPECT_EQ(r.motions, c.motions);
        EXPECT_GE(-600.f - r.lowest, c.furthestPast);
        EXPECT_LE(-600.f - r.lowest, c.mostPast);
        EXPECT_FLOAT_EQ(r.at.x, -600.f);
        EXPECT_FALSE(p.isMoving());
    }
}

TEST(ScrollPhysics, PastAnEndTheDragResistsAndNeverLeavesTheSlack) {
    struct Case {
        const char* name;
        bool bounce;
        float from, drag;
        float least, most;  // where the content may be
    } cases[] = {
        {"inside, the finger's way", true, -300.f, -100.f, -400.f, -400.f},
        {"without bounce, stops at the start", false, 0.f, 200.f, 0.f, 0.f},
        {"without bounce, stops at the end", false, -550.f, -200.f, -600.f, -600.f},
        // 200 past gives 60 (of the 150 slack): less than half the finger.
        {"pulled past the start", true, 0.f, 200.f, 59.f, 61.f},
        {"pulled past the end", true, -600.f, -200.f, -661.f, -659.f},
        {"across the end, only the part past resists", true, -550.f, -100.f, -650.f, -600.01f},
        {"however far, within the slack", true, 0.f, 100000.f, 140.f, 150.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollLimits l = strip(c.bounce);
        ScrollPhysics p;
        p.press({300.f, 150.f}, 0.0, {c.from, 0.f}, l);
        // In two moves, so each goes on from the resisted position.
        Vec2 at = p.dragBy({c.drag / 2.f, 0.f}, {c.from, 0.f}, l);
        at = p.dragBy({c.drag / 2.f, 0.f}, at, l);
        EXPECT_GE(at.x, c.least);
        EXPECT_LE(at.x, c.most);
        EXPECT_FLOAT_EQ(at.y, 0.f);
    }
}

TEST(ScrollPhysics, ADragCaughtPastAnEndGoesOnFromWhereTheContentIs) {
    const ScrollLimits l = strip();
    ScrollPhysics p;
    p.press({300.f, 150.f}, 0.0, {0.f, 0.f}, l);
    const Vec2 pulled = p.dragBy({200.f, 0.f}, {0.f, 0.f}, l);
    ASSERT_GT(pulled.x, 0.f);

    // A new finger on the pulled content: a still finger keeps it there, and
    // taking back the first finger's way brings it back to the start.
    ScrollPhysics again;
    again.press({300.f, 150.f}, 1.0, pulled, l);
    EXPECT_NEAR(again.dragBy({0.f, 0.f}, pulled, l).x, pulled.x, 0.01f);
    EXPECT_NEAR(again.dragBy({-200.f, 0.f}, pulled, l).x, 0.f, 0.5f);
}

TEST(ScrollPhysics, SettlingSpringsBackToTheEndOnlyWhenItMayAnimate) {
    struct Case {
        const char* name;
        float from;
        bool bounce, animate;
        float rightAway;
        Motion motion;
    } cases[] = {
        {"bouncing", 60.f, true, true, 60.f, Motion::SpringBack},
        {"bouncing, nothing steps it", 60.f, true, false, 0.f, Motion::None},
        {"without bounce", 60.f, false, true, 0.f, Motion::None},
        {"past the end", -700.f, false, true, -600.f, Motion::None},
        {"already inside", -300.f, true, true, -300.f, Motion::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollLimits l = strip(c.bounce);
        ScrollPhysics p;
        const Vec2 at = p.settle({c.from, 0.f}, l, c.animate);
        EXPECT_FLOAT_EQ(at.x, c.rightAway);
        EXPECT_EQ(p.motion(), c.motion);
    }
}

TEST(ScrollPhysics, ASpringBackEasesOutAndLandsOnTheEndInItsTime) {
    const ScrollLimits l = strip();
    ScrollPhysics p;
    Vec2 at = p.settle({-720.f, 0.f}, l, true);
    // Half the time in, most of the way back: the curve slows towards the end.
    at = p.step(ScrollPhysics::kSpringBackSeconds / 2.f, at, l);
    EXPECT_GT(at.x, -600.f - 120.f * 0.25f);
    EXPECT_LT(at.x, -600.f);
    ASSERT_TRUE(p.isMoving());
    at = p.step(ScrollPhysics::kSpringBackSeconds / 2.f, at, l);
    EXPECT_FLOAT_EQ(at.x, -600.f);
    EXPECT_FALSE(p.isMoving());
}

TEST(ScrollPhysics, ReleasedPastAnEndItSpringsBackHoweverFastTheFinger) {
    const ScrollLimits l = strip();
    ScrollPhysics p;
    // Thrown outwards past the start: no glide further out.
    const Vec2 released = flick(p, l, {0.f, 0.f}, 30.f, 6);
    ASSERT_GT(released.x, 0.f);
    EXPECT_EQ(p.motion(), Motion::SpringBack);
    const Course r = runOut(p, l, released);
    EXPECT_FLOAT_EQ(r.highest, released.x);
    EXPECT_FLOAT_EQ(r.at.x, 0.f);
    EXPECT_NEAR(r.seconds, ScrollPhysics::kSpringBackSeconds, kFrame);
}

TEST(ScrollPhysics, NothingGlidesWhenNothingStepsTheMotion) {
    const ScrollLimits l = strip();
    ScrollPhysics p;
    p.press({300.f, 150.f}, 0.0, {-300.f, 0.f}, l);
    p.track({280.f, 150.f}, kFrame);
    const Vec2 at = p.dragBy({-20.f, 0.f}, {-300.f, 0.f}, l);
    EXPECT_EQ(p.release(kFrame, at, l, false), at);
    EXPECT_FALSE(p.isMoving());
}

TEST(ScrollPhysics, StoppingEndsAMotionWhereTheContentIs) {
    struct Case {
        const char* name;
        float flickFrom, dx;
    } cases[] = {{"a glide", -300.f, -10.f}, {"a spring-back", 0.f, 30.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollLimits l = strip();
        ScrollPhysics p;
        Vec2 at = flick(p, l, {c.flickFrom, 0.f}, c.dx, 6);
        at = p.step(kFrame, at, l);
        ASSERT_TRUE(p.isMoving());
        p.stop();
        EXPECT_FALSE(p.isMoving());
        EXPECT_EQ(p.velocity(), Vec2::ZERO);
        EXPECT_EQ(p.step(kFrame, at, l), at);
    }
}

}  // namespace
