#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine::ui {

// Where scrolled content may rest. On each axis the content's position runs
// from `low` (zero or below: how much larger than the view the content is)
// up to zero; only the axes named here scroll. With bounce the content may be
// pulled, or glide, up to ScrollPhysics::kBounceSlack of the view past an end.
struct ScrollLimits {
    Vec2 low;
    Size view;
    bool alongX = false;
    bool alongY = false;
    bool bounce = false;

    // p within the ends, widened on each side by `slack` (a share of the
    // view), on both axes.
    Vec2 clamp(const Vec2& p, float slack = 0.f) const;
    // How far p lies past the ends along the scrolling axes (zero inside).
    Vec2 outOfRange(const Vec2& p) const;
    // v with the axes that do not scroll zeroed.
    Vec2 onAxes(const Vec2& v) const;
};

// How scrolled content moves, apart from any node: the finger's path gives
// the speed it is thrown with, a drag past an end meets resistance, and a
// released content glides on, slowing down, overshoots an end it runs into
// and springs back to it. It holds no position: each call takes where the
// content is now and returns where it goes. Time comes in as arguments (the
// finger's sample times, the length of a step), so the owner decides the
// clock; ScrollView runs it on the director's.
class ScrollPhysics {
public:
    enum class Motion { None, Glide, Overshoot, SpringBack };

    // Share of the speed kept per millisecond of glide (a phone's usual rate:
    // a flick travels about half a second's worth of its release speed).
    static constexpr float kDecelerationRate = 0.998f;
    static constexpr float kSpringBackSeconds = 1.f / 3.f;
    // How far a bouncing view may be pulled past its end, as a share of the view.
    static constexpr float kBounceSlack = 0.25f;
    // Below this speed (design units per second) a glide ends.
    static constexpr float kMinGlideSpeed = 8.f;
    static constexpr float kMaxGlideSpeed = 6000.f;
    // A finger that rested this long before lifting throws nothing.
    static constexpr double kRestBeforeRelease = 0.08;
    // The release speed is measured over about this much of the finger's path.
    static constexpr double kVelocityWindow = 0.1;
    // Past an end, a dragged content moves at most this share of the finger.
    static constexpr float kDragResistance = 0.5f;
    // Stiffness of the end that a glide runs into (1/s, critically damped): a
    // 2000 units/s glide overshoots by about 2000 / (e * 15) = 49 units.
    static constexpr float kOvershootStiffness = 15.f;
    // With resting places, a glide slower than this turns into the settle
    // onto the nearest one (along an ease-out, in kSpringBackSeconds).
    static constexpr float kSettleSpeed = 600.f;

    // Positions along the scrolling axis where released content comes to
    // rest; empty: wherever it stops.
    void setRestingPositions(std::vector<float> positions) { resting_ = std::move(positions); }
    const std::vector<float>& getRestingPositions() const { return resting_; }

    // A finger lands at `finger` (in a space fixed to the view) at `time`,
    // with the content at `at`: its path starts afresh, and a drag goes on
    // from where the content is, resistance included.
    void press(const Vec2& finger, double time, const Vec2& at, const ScrollLimits& limits);
    // The finger is at `finger` at `time`.
    void track(const Vec2& finger, double time);
    // The dragging finger moved by `delta`: where the content goes.
    Vec2 dragBy(const Vec2& delta, const Vec2& at, const ScrollLimits& limits);
    // The dragging finger lifted at `now`. Past an end the content settles;
    // otherwise, thrown with speed, it glides. Without `animate` (nothing
    // steps the motion) nothing glides and an end is reached at once.
    // Returns where the content is now.
    Vec2 release(double now, const Vec2& at, const ScrollLimits& limits, bool animate);
    // Back within the ends: springing back with bounce and `animate`, at
    // once otherwise. Returns where the content is now.
    Vec2 settle(const Vec2& at, const ScrollLimits& limits, bool animate);
    // Advances the motion by dt seconds; returns where the content goes.
    Vec2 step(float dt, const Vec2& at, const ScrollLimits& limits);
    // Ends a glide or a spring-back where the content is.
    void stop();

    Motion motion() const { return motion_; }
    bool isMoving() const { return motion_ != Motion::None; }
    // Design units per second: of the glide, or the speed last thrown.
    const Vec2& velocity() const { return velocity_; }
    // The finger's speed over its last kVelocityWindow along the scrolling
    // axes, at most kMaxGlideSpeed; zero when it rested before `now` or when
    // every sample came at the same time.
    Vec2 releaseVelocity(double now, const ScrollLimits& limits) const;

private:
    struct Sample {
        Vec2 point;
        double time = 0.0;
    };
    static constexpr int kSamples = 6;

    Vec2 stepGlide(float dt, const Vec2& at, const ScrollLimits& limits);
    Vec2 stepOvershoot(float dt, const Vec2& at, const ScrollLimits& limits);
    Vec2 stepSpringBack(float dt);
    void beginSpringBack(const Vec2& at, const ScrollLimits& limits);
    // Towards the resting place nearest to `at`; false when there is none
    // or the content is there.
    bool beginRest(const Vec2& at, const ScrollLimits& limits);

    Sample samples_[kSamples];
    int sampleCount_ = 0;
    int sampleNext_ = 0;
    // The content position the finger would give without resistance.
    Vec2 dragRaw_;
    Motion motion_ = Motion::None;
    Vec2 velocity_;
    Vec2 springFrom_, springTo_;
    float springElapsed_ = 0.f;
    std::vector<float> resting_;
};

}  // namespace engine::ui
