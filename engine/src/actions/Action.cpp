/*
 * Drives actions over time: startWithTarget binds a node and resets progress, and advance(dt)
 * spends frame time and returns what it did not use. That leftover lets Sequence and Repeat pass
 * the rest of a frame to the next step, so chained steps do not drift with the frame rate.
 * Interval actions turn elapsed time into a progress value for update, having captured their
 * starting state in onStart; instant ones act once and use no time. The containers forward start,
 * advance and stop to their children. An action must be started on a non-null node before it is
 * advanced, since the onStart methods dereference target_ unchecked.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Slack in seconds, so that rounding in the summed frame times cannot leave an action a hair short
// of its end for one more frame.
constexpr double kEpsilon = 1e-6;
}

void Action::startWithTarget(Node* target) { target_ = target; }

// target_ has to be set before onStart, which reads the node's current state. Since each start
// calls onStart again, a repeated action works from where the last pass left the node.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
    onStart();
}

float ActionInterval::advance(float dt) {
    if (done_) return dt;
    const double remaining = static_cast<double>(duration_) - elapsed_;
    // With duration 0.5, elapsed 0.4 and dt 0.25, 0.1 remains: the action ends and returns 0.15. A
    // zero duration ends here on its first advance, so the division below is not reached with it.
    if (dt + kEpsilon >= remaining) {
        elapsed_ = duration_;
        // Set before update, so code run by update that stops an enclosing Spawn or Repeat finds
        // this step already done.
        done_ = true;
        update(1.f);
        return static_cast<float>(std::max(0.0, dt - remaining));
    }
    elapsed_ += dt;
    update(static_cast<float>(elapsed_ / duration_));
    return 0.f;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

float ActionInstant::advance(float dt) {
    if (!done_) {
        // Marked done before perform, because perform may stop the container that is running this
        // step, or call back into it.
        done_ = true;
        perform();
    }
    return dt;
}

std::shared_ptr<MoveBy> MoveBy::create(float d, const Vec2& delta) { return std::make_shared<MoveBy>(d, delta); }
void MoveBy::onStart() { start_ = target_->getPosition(); }
void MoveBy::update(float t) {
    // Computed from the start position and not added up per frame, so rounding does not build up;
    // a position set by other code meanwhile is overwritten.
    if (target_) target_->setPosition(t >= 1.f ? start_ + delta_ : start_ + delta_ * t);
}

std::shared_ptr<MoveTo> MoveTo::create(float d, const Vec2& p) { return std::make_shared<MoveTo>(d, p); }
void MoveTo::onStart() {
    MoveBy::onStart();
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    // The last update sets end_ itself, as start_ + (end_ - start_) can miss it by a rounding
    // error.
    if (target_) target_->setPosition(t >= 1.f ? end_ : start_ + delta_ * t);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float s) { return std::make_shared<ScaleTo>(d, s, s); }
std::shared_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) { return std::make_shared<ScaleTo>(d, sx, sy); }
void ScaleTo::onStart() {
    startX_ = target_->getScaleX();
    startY_ = target_->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    const float sx = t >= 1.f ? endX_ : startX_ + (endX_ - startX_) * t;
    const float sy = t >= 1.f ? endY_ : startY_ + (endY_ - startY_) * t;
    target_->setScaleX(sx);
    target_->setScaleY(sy);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float d, float f) { return std::make_shared<ScaleBy>(d, f, f); }
std::shared_ptr<ScaleBy> ScaleBy::create(float d, float fx, float fy) { return std::make_shared<ScaleBy>(d, fx, fy); }
// The end scale comes from the scale at this start, so repeats multiply: factor 2 takes a node
// from 1 to 2, then to 4.
void ScaleBy::onStart() {
    ScaleTo::onStart();
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

std::shared_ptr<RotateBy> RotateBy::create(float d, float deg) { return std::make_shared<RotateBy>(d, deg); }
void RotateBy::onStart() { start_ = target_->getRotation(); }
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * (t >= 1.f ? 1.f : t));
}

std::shared_ptr<FadeTo> FadeTo::create(float d, uint8_t o) { return std::make_shared<FadeTo>(d, o); }
void FadeTo::onStart() { from_ = target_->getOpacity(); }
void FadeTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setOpacity(to_);
    } else {
        const float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
        // Clamped because converting a float outside the range of uint8_t is undefined. The
        // fraction is cut off: halfway from 255 to 0 gives 127.
        target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.f, 255.f)));
    }
}

std::shared_ptr<FadeIn> FadeIn::create(float d) { return std::make_shared<FadeIn>(d); }
std::shared_ptr<FadeOut> FadeOut::create(float d) { return std::make_shared<FadeOut>(d); }
std::shared_ptr<DelayTime> DelayTime::create(float d) { return std::make_shared<DelayTime>(d); }

std::shared_ptr<Tween> Tween::create(float duration, std::function<void(float)> fn, Ease ease) {
    return std::make_shared<Tween>(duration, std::move(fn), ease);
}
float Tween::ease(Ease e, float t) {
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    switch (e) {
        // Two cubic halves that meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
        case Ease::InOut: return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
        case Ease::Out: return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        case Ease::Linear: break;
    }
    return t;
}
void Tween::update(float t) {
    if (fn_) fn_(ease(ease_, t));
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}
void CallFunc::perform() {
    // Calling an empty std::function would throw, so an empty one makes this a step that does
    // nothing.
    if (fn_) fn_();
}

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::perform() {
    if (target_) target_->setVisible(true);
}
std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::perform() {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }
void RemoveSelf::perform() {
    if (target_) target_->removeFromParent(true);
}

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> steps) {
    // Null steps are dropped here because the methods below dereference each step without a check.
    std::erase(steps, nullptr);
    return std::make_shared<Sequence>(std::move(steps));
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

float Sequence::advance(float dt) {
    while (index_ < steps_.size()) {
        Action& step = *steps_[index_];
        // A step starts only when its turn comes, so it captures the node as the steps before it
        // left it.
        if (!currentStarted_) {
            step.startWithTarget(target_);
            currentStarted_ = true;
        }
        // For steps of 0.2 s and 0.3 s and a dt of 0.25, the first returns 0.05 and the second
        // starts with it in the same frame.
        dt = step.advance(dt);
        if (!step.isDone()) return 0.f;
        ++index_;
        currentStarted_ = false;
        // An instant step may have removed the target (RemoveSelf) or stopped
        // this sequence; stop walking then.
        if (!target_) return dt;
    }
    return dt;
}

void Sequence::stop() {
    // Only the step in progress is stopped; later ones have not been started and have no target
    // from this run.
    if (index_ < steps_.size() && currentStarted_) steps_[index_]->stop();
    Action::stop();
}

float Sequence::getDuration() const {
    float d = 0.f;
    for (auto& s : steps_) d += s->getDuration();
    return d;
}

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_shared<Spawn>(std::move(steps));
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (auto& s : steps_) s->startWithTarget(target);
}

// The child that ends last decides what is left: with 0.2 s and 0.4 s to go and dt 0.5, they
// return 0.3 and 0.1, and the result is 0.1. An empty Spawn is done at once and returns dt whole.
float Spawn::advance(float dt) {
    float leftover = dt;
    for (auto& s : steps_) {
        if (s->isDone()) continue;
        leftover = std::min(leftover, s->advance(dt));
    }
    return isDone() ? leftover : 0.f;
}

bool Spawn::isDone() const {
    return std::all_of(steps_.begin(), steps_.end(), [](const ActionPtr& s) { return s->isDone(); });
}

void Spawn::stop() {
    for (auto& s : steps_)
        if (!s->isDone()) s->stop();
    Action::stop();
}

float Spawn::getDuration() const {
    float d = 0.f;
    for (auto& s : steps_) d = std::max(d, s->getDuration());
    return d;
}

std::shared_ptr<Repeat> Repeat::create(ActionPtr inner, unsigned times) {
    return std::make_shared<Repeat>(std::move(inner), times);
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

float Repeat::advance(float dt) {
    if (!inner_) {
        // Without an inner action all passes count as made, so an enclosing Sequence is not held
        // up.
        count_ = times_;
        return dt;
    }
    // A zero-length inner action repeated forever would never give the
    // frame back; one pass per frame at most then.
    const bool zeroLength = inner_->getDuration() <= 0.f;
    // The inner action is already started on entry. A 0.1 s inner action given 0.25 completes two
    // passes and begins a third with the remaining 0.05.
    while (!isDone()) {
        dt = inner_->advance(dt);
        if (!inner_->isDone()) return 0.f;
        ++count_;
        if (isDone() || !target_) break;
        inner_->startWithTarget(target_);
        if (zeroLength) return 0.f;
    }
    return dt;
}

void Repeat::stop() {
    if (inner_ && !inner_->isDone()) inner_->stop();
    Action::stop();
}

float Repeat::getDuration() const { return inner_ ? inner_->getDuration() * static_cast<float>(times_) : 0.f; }

}  // namespace engine
