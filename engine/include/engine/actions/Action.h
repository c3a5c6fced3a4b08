#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// Actions change a node over director time. They are linear and land exactly
// on their end values; inside a sequence the time a finished step did not
// use carries into the next step, and zero-duration steps complete on the
// frame they are reached. An action runs on one node at a time.
class Action {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target);
    // Advances by dt; returns the part of dt the action did not need (> 0
    // only once it is done).
    virtual float advance(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is removed before or after finishing.
    virtual void stop() { target_ = nullptr; }

    // Null before a target is set and again once the base stop() has run, so callers have to check
    // it.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Instants inherit this zero; intervals and the three composites override it.
    virtual float getDuration() const { return 0.f; }

protected:
    // Not owned: the action does not keep the node alive, so it must be stopped before the node is
    // destroyed.
    Node* target_ = nullptr;
    // Shared by every action that was never given a tag, so -1 does not single one out.
    int tag_ = -1;
};

using ActionPtr = std::shared_ptr<Action>;

// An action with a duration; subclasses implement update(t) for t in [0, 1].
class ActionInterval : public Action {
public:
    // A negative duration becomes 0, so -2 behaves like an action that takes no time.
    explicit ActionInterval(float duration) : duration_(duration < 0.f ? 0.f : duration) {}
    void startWithTarget(Node* target) override;
    // By the contract of Action::advance, a step of 0.3 with 0.1 left to run returns 0.2.
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    float getDuration() const override { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    // Optional, unlike update: an interval that needs nothing from the node at its start, such as
    // DelayTime, leaves it empty.
    virtual void onStart() {}
    virtual void update(float t) = 0;

private:
    float duration_;
    // Kept as double because many small steps are summed here, and float would gather more
    // rounding error; getElapsed narrows the result.
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Runs once, at the moment it is reached.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }

protected:
    virtual void perform() = 0;

private:
    bool done_ = false;
};

class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

protected:
    void onStart() override;
    void update(float t) override;
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static std::shared_ptr<MoveTo> create(float duration, const Vec2& position);
    // Only the end point is known at construction, not the distance to it, so the base delta
    // begins as zero.
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, {}), end_(position) {}

protected:
    void onStart() override;
    void update(float t) override;
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

protected:
    void onStart() override;
    void update(float t) override;
    float startX_ = 1.f, startY_ = 1.f;
    float endX_, endY_;
};

class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor);
    static std::shared_ptr<ScaleBy> create(float duration, float fx, float fy);
    // The factors also fill endX_ and endY_ through ScaleTo, but are kept separately because those
    // fields hold absolute scales. Only onStart is overridden, so ScaleTo::update does the
    // stepping.
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}

protected:
    void onStart() override;
    float factorX_, factorY_;
};

class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

protected:
    void onStart() override;
    void update(float t) override;
    float delta_;
    float start_ = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    // The parameter is 8 bits wide, so a larger integer wraps instead of clamping: 256 arrives as
    // 0.
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

protected:
    void onStart() override;
    void update(float t) override;
    uint8_t from_ = 255;
    uint8_t to_;
};

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    // Fixes only the end value; the starting opacity is treated as in any other FadeTo, since
    // onStart is not overridden.
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}

protected:
    // Nothing to change on the node: only the duration matters, as a gap between the steps of a
    // Sequence.
    void update(float) override {}
};

// Calls `fn` every frame with the eased progress (0 to 1) of its duration:
// for what no single property action does (a zoom that re-bounds a layer at
// every step, a ring that pulses). `fn` runs a last time with exactly 1.
class Tween : public ActionInterval {
public:
    enum class Ease { Linear, InOut, Out };
    static std::shared_ptr<Tween> create(float duration, std::function<void(float)> fn, Ease ease = Ease::Linear);
    Tween(float duration, std::function<void(float)> fn, Ease ease)
        : ActionInterval(duration), fn_(std::move(fn)), ease_(ease) {}
    // The eased value of linear progress t (cubic: smooth at both ends, or at the end only).
    static float ease(Ease e, float t);

protected:
    void update(float t) override;
    std::function<void(float)> fn_;
    Ease ease_;
};

class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    // The function is stored in the action, so whatever it captures by reference or raw pointer
    // must outlive the action.
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override;
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create();

protected:
    void perform() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create();

protected:
    void perform() override;
};

// Removes its target from the parent (with clean-up) when reached.
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create();

protected:
    void perform() override;
};

// Steps one after another.
class Sequence : public Action {
public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> steps);
    static std::shared_ptr<Sequence> create(std::initializer_list<ActionPtr> steps) {
        // The explicit vector selects the other overload; passing the list on as it is would call
        // this function again without end.
        return create(std::vector<ActionPtr>(steps));
    }
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    // With three steps this turns true when index_ reaches 3; an empty sequence is done from the
    // outset.
    bool isDone() const override { return index_ >= steps_.size(); }
    // The base version clears only this object's target_, not those of the steps.
    void stop() override;
    float getDuration() const override;

private:
    // Pointers are shared, not cloned: one action object placed in two slots would also share its
    // target and progress.
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

// Steps in parallel; done when the longest is.
class Spawn : public Action {
public:
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> steps);
    static std::shared_ptr<Spawn> create(std::initializer_list<ActionPtr> steps) {
        return create(std::vector<ActionPtr>(steps));
    }
    explicit Spawn(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    // Spawn stores no progress of its own, so completion has to come from the steps.
    bool isDone() const override;
    void stop() override;
    float getDuration() const override;

private:
    std::vector<ActionPtr> steps_;
};

// Repeats its inner action `times` times (0 = forever).
class Repeat : public Action {
public:
    static std::shared_ptr<Repeat> create(ActionPtr inner, unsigned times);
    static std::shared_ptr<Repeat> forever(ActionPtr inner) { return create(std::move(inner), 0); }
    Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) {}
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    // With times_ 3, counts 0 to 2 give false and 3 gives true. With times_ 0 the first test fails
    // whatever the count, so such an action ends only by being removed.
    bool isDone() const override { return times_ != 0 && count_ >= times_; }
    void stop() override;
    float getDuration() const override;

private:
    // One object serves every round, so whatever it keeps per run must be reset when it is started
    // again.
    ActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
};

}  // namespace engine
