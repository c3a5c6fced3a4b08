/*
 * Computes where scrolled content goes: under the finger, in a glide after release, and back from
 * beyond an end. The position itself is not stored here; the caller passes it in as `at` and must
 * keep the returned one. press() starts a drag, track() records finger samples and dragBy() moves
 * the content; release() then picks a motion that step() advances. A glide that passes an end
 * turns into Overshoot and then SpringBack, and SpringBack also carries content to a resting
 * place.
 */
#include "engine/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Each axis runs from low up to 0, widened at both ends by a share of the view. With low.x -300, a
// view 200 wide and slack 0.5, x may lie from -400 to 100. low must not be above 0, as std::clamp
// needs ordered bounds.
Vec2 ScrollLimits::clamp(const Vec2& p, float slack) const {
    const float sx = slack * view.width, sy = slack * view.height;
    return Vec2{std::clamp(p.x, low.x - sx, sx), std::clamp(p.y, low.y - sy, sy)};
}

// Positive past the 0 end, negative past the low end, zero inside or on an axis that does not
// scroll.
Vec2 ScrollLimits::outOfRange(const Vec2& p) const { return onAxes(p - clamp(p)); }

Vec2 ScrollLimits::onAxes(const Vec2& v) const { return Vec2{alongX ? v.x : 0.f, alongY ? v.y : 0.f}; }

namespace {
using P = ScrollPhysics;

// Past an end the content follows the finger ever more reluctantly: at
// first at kDragResistance of its speed, never further than the slack.
float rubber(float over, float slack) {
    if (slack <= 0.f) return 0.f;
    const float o = std::fabs(over);
    // With slack 100, a resisted pull (o times kDragResistance) of 100 shows 50 and one of 300
    // shows 75; 100 is approached but not reached.
    const float shown = slack * (1.f - 1.f / (o * P::kDragResistance / slack + 1.f));
    return over < 0.f ? -shown : shown;
}
float unrubber(float shown, float slack) {
    if (slack <= 0.f) return 0.f;
    // The inverse of rubber() divides by zero at the full slack, which a clamped overshoot can
    // reach, so the input stops just short of it.
    const float o = std::min(std::fabs(shown), slack * 0.999f);
    const float raw = slack / P::kDragResistance * (1.f / (1.f - o / slack) - 1.f);
    return shown < 0.f ? -raw : raw;
}
// Where the finger's unresisted position puts the content on one axis.
float shownAlong(float raw, float lowEnd, float slack, bool bounce) {
    const float inside = std::clamp(raw, lowEnd, 0.f);
    return bounce ? inside + rubber(raw - inside, slack) : inside;
}
float rawAlong(float shown, float lowEnd, float slack) {
    const float inside = std::clamp(shown, lowEnd, 0.f);
    return inside + unrubber(shown - inside, slack);
}
}  // namespace

void ScrollPhysics::press(const Vec2& finger, double time, const Vec2& at, const ScrollLimits& limits) {
    sampleCount_ = sampleNext_ = 0;
    track(finger, time);
    // Works back from the shown position to the unresisted one, so content caught beyond an end
    // does not jump at the first dragBy().
    dragRaw_ = Vec2{rawAlong(at.x, limits.low.x, kBounceSlack * limits.view.width),
                    rawAlong(at.y, limits.low.y, kBounceSlack * limits.view.height)};
}

void ScrollPhysics::track(const Vec2& finger, double time) {
    // A ring: once kSamples are held, the newest replaces the oldest.
    samples_[sampleNext_] = Sample{finger, time};
    sampleNext_ = (sampleNext_ + 1) % kSamples;
    sampleCount_ = std::min(sampleCount_ + 1, kSamples);
}

Vec2 ScrollPhysics::dragBy(const Vec2& delta, const Vec2& at, const ScrollLimits& limits) {
    // Resistance is applied to the running total, not to each delta, so a finger that returns to
    // its start brings the content back too.
    dragRaw_ += limits.onAxes(delta);
    Vec2 p = at;
    if (limits.alongX)
        p.x = shownAlong(dragRaw_.x, limits.low.x, kBounceSlack * limits.view.width, limits.bounce);
    if (limits.alongY)
        p.y = shownAlong(dragRaw_.y, limits.low.y, kBounceSlack * limits.view.height, limits.bounce);
    return p;
}

Vec2 ScrollPhysics::releaseVelocity(double now, const ScrollLimits& limits) const {
    if (sampleCount_ < 2) return Vec2::ZERO;
    // sampleNext_ is the slot to write next, so the newest sample is one behind it; adding
    // kSamples keeps the index from going negative.
    const Sample& last = samples_[(sampleNext_ + kSamples - 1) % kSamples];
    // A finger that rested before lifting gives no glide.
    if (now - last.time > kRestBeforeRelease) return Vec2::ZERO;
    const Sample* first = &last;
    for (int i = 2; i <= sampleCount_; ++i) {
        const Sample& s = samples_[(sampleNext_ + kSamples - i) % kSamples];
        first = &s;
        // Stops at the first sample old enough to span the window; if none is, the oldest one held
        // serves.
        if (last.time - s.time >= kVelocityWindow) break;
    }
    const double dt = last.time - first->time;
    if (dt <= 1e-6) return Vec2::ZERO;
    Vec2 v = limits.onAxes((last.point - first->point) * static_cast<float>(1.0 / dt));
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    // Scales both parts alike, so the cap keeps the direction.
    if (speed > kMaxGlideSpeed) v = v * (kMaxGlideSpeed / speed);
    return v;
}

Vec2 ScrollPhysics::release(double now, const Vec2& at, const ScrollLimits& limits, bool animate) {
    velocity_ = releaseVelocity(now, limits);
    if (limits.outOfRange(at) != Vec2::ZERO) return settle(at, limits, animate);
    if (velocity_ != Vec2::ZERO && animate) motion_ = Motion::Glide;
    else if (animate) beginRest(at, limits);
    return at;
}

// Springs to the nearest resting place, which needs exactly one scrolling axis. From -130 with
// places 0, -100 and -200 the distances are 130, 30 and 70, so -100 wins. Returns false if there
// is nowhere to go, and then leaves the motion unchanged.
bool ScrollPhysics::beginRest(const Vec2& at, const ScrollLimits& limits) {
    if (resting_.empty() || limits.alongX == limits.alongY) return false;
    const float now = limits.alongX ? at.x : at.y;
    float best = resting_.front();
    for (float p : resting_)
        if (std::fabs(p - now) < std::fabs(best - now)) best = p;
    const Vec2 to = limits.clamp(limits.alongX ? Vec2{best, at.y} : Vec2{at.x, best});
    if (to == at) return false;
    springFrom_ = at;
    springTo_ = to;
    springElapsed_ = 0.f;
    velocity_ = Vec2::ZERO;
    motion_ = Motion::SpringBack;
    return true;
}

// Returns the end at once when bouncing or animation is off; otherwise returns `at` and leaves the
// way back to step().
Vec2 ScrollPhysics::settle(const Vec2& at, const ScrollLimits& limits, bool animate) {
    const Vec2 target = limits.clamp(at);
    if (target == at) {
        if (animate) beginRest(at, limits);
        return at;
    }
    if (!limits.bounce || !animate) {
        stop();
        return target;
    }
    beginSpringBack(at, limits);
    return at;
}

void ScrollPhysics::stop() {
    if (motion_ == Motion::None) return;
    motion_ = Motion::None;
    velocity_ = Vec2::ZERO;
}

void ScrollPhysics::beginSpringBack(const Vec2& at, const ScrollLimits& limits) {
    springFrom_ = at;
    springTo_ = limits.clamp(at);
    springElapsed_ = 0.f;
    velocity_ = Vec2::ZERO;
    motion_ = Motion::SpringBack;
}

Vec2 ScrollPhysics::step(float dt, const Vec2& at, const ScrollLimits& limits) {
    switch (motion_) {
        case Motion::Glide: return stepGlide(dt, at, limits);
        case Motion::Overshoot: return stepOvershoot(dt, at, limits);
        case Motion::SpringBack: return stepSpringBack(dt);
        case Motion::None: break;
    }
    return at;
}

Vec2 ScrollPhysics::stepGlide(float dt, const Vec2& at, const ScrollLimits& limits) {
    const Vec2 p = at + velocity_ * dt;
    // The rate applies per millisecond, so two steps of 8 ms slow the glide as much as one of 16
    // ms.
    velocity_ = velocity_ * std::pow(kDecelerationRate, dt * 1000.f);
    if (limits.outOfRange(p) != Vec2::ZERO) {
        if (!limits.bounce) {
            stop();
            return limits.clamp(p);
        }
        motion_ = Motion::Overshoot;
        return p;
    }
    const float speed = std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y);
    if (!resting_.empty() && speed < kSettleSpeed) {
        // beginRest() also declines when the content is already in place, and the glide has to be
        // ended here then.
        if (!beginRest(p, limits)) stop();
        return p;
    }
    if (speed < kMinGlideSpeed) stop();
    return p;
}

// Past an end the glide meets a critically damped spring: it slows to a
// stop within a few dozen units, then springs back.
Vec2 ScrollPhysics::stepOvershoot(float dt, const Vec2& at, const ScrollLimits& limits) {
    const Vec2 over = limits.outOfRange(at);
    const float k = kOvershootStiffness;
    // Pull k * k with damping 2 * k is the critical case, which returns without swinging. An axis
    // still in range has no pull and is just slowed.
    const Vec2 accel = over * (-k * k) - velocity_ * (2.f * k);
    const Vec2 before = velocity_;
    velocity_ = velocity_ + accel * dt;
    const Vec2 p = limits.clamp(at + velocity_ * dt, kBounceSlack);
    // The outward move is over once the velocity reverses or no longer points away from the end;
    // zero speed counts as well.
    const bool turned = velocity_.x * before.x + velocity_.y * before.y <= 0.f ||
                        velocity_.x * over.x + velocity_.y * over.y <= 0.f;
    if (turned) beginSpringBack(p, limits);
    return p;
}

// Back to the end along an ease-out curve, in kSpringBackSeconds.
Vec2 ScrollPhysics::stepSpringBack(float dt) {
    springElapsed_ += dt;
    const float t = std::min(1.f, springElapsed_ / kSpringBackSeconds);
    // The share of the way still to go: halfway through the time it is 0.125. At t = 1 it is 0, so
    // the content lands exactly on springTo_.
    const float left = (1.f - t) * (1.f - t) * (1.f - t);
    const Vec2 p = springTo_ + (springFrom_ - springTo_) * left;
    if (t >= 1.f) stop();
    return p;
}

}  // namespace engine::ui
