/*
 * Calls timed callbacks from update(), at most once per frame each, and runs functions posted from
 * other threads. A timer is identified by its target and key. While update() walks the list,
 * removals only mark entries and new ones wait in added_; both are settled afterwards, so
 * callbacks may schedule and unschedule at will. Only the queue of posted functions is locked, so
 * the rest must stay on the thread that calls update().
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times are floats summed in doubles; this keeps sixty steps of 1/60 s
// from landing a hair short of one second.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() {
    entries_.reserve(64);
    added_.reserve(16);
    queue_.reserve(16);
    draining_.reserve(16);
}

Scheduler::~Scheduler() = default;

// Skips marked entries, so a retired timer no longer counts under its key. The pointer holds only
// until one of the lists changes.
Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) {
    for (auto& e : entries_)
        if (!e.removed && e.target == target && e.key == key) return &e;
    for (auto& e : added_)
        if (!e.removed && e.target == target && e.key == key) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    const bool targetPaused =
        std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
    Entry* existing = find(target, key);
    if (existing && updating_) {
        // The old callback may be the one running now: retire it instead of
        // overwriting a function that is executing.
        existing->removed = true;
        needsSweep_ = true;
        existing = nullptr;
    }
    if (existing) {
        // Same owner and key: the entry keeps its place and takes the new timing.
        existing->callback = std::move(callback);
        // Negative times count as 0, and an interval of 0 means a call in each update.
        existing->interval = std::max(0.f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.f, delay);
        existing->useDelay = delay > 0.f;
        existing->elapsed = 0.0;
        existing->runs = 0;
        return;
    }
    Entry e;
    e.callback = std::move(callback);
    e.target = target;
    e.key = key;
    e.interval = std::max(0.f, interval);
    e.delay = std::max(0.f, delay);
    e.useDelay = delay > 0.f;
    e.repeat = repeat;
    e.paused = paused || targetPaused;
    // Pausing belongs to the target: from here on, its later entries start paused too, until
    // resumeTarget().
    if (paused && !targetPaused) pausedTargets_.push_back(target);
    (updating_ ? added_ : entries_).push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* e = find(target, key)) {
        e->removed = true;
        needsSweep_ = true;
        if (!updating_) sweep();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    bool any = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target && !e.removed) {
                e.removed = true;
                any = true;
            }
    // The pause is forgotten as well, so a later timer for this address does not inherit it.
    std::erase(pausedTargets_, target);
    if (any) {
        needsSweep_ = true;
        if (!updating_) sweep();
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list) e.removed = true;
    pausedTargets_.clear();
    needsSweep_ = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    // The target is noted even if it has no timers yet, so that one scheduled later starts paused.
    if (std::find(pausedTargets_.begin(), pausedTargets_.end(), target) == pausedTargets_.end())
        pausedTargets_.push_back(target);
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(pausedTargets_, target);
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Scheduler::runFunctionsQueuedForMainThread() {
    {
        std::lock_guard lock(queueMutex_);
        if (queue_.empty()) return;
        // Swapping lets the functions run without the lock, so one of them can post another
        // without a deadlock. That one waits in queue_ for the next update.
        draining_.swap(queue_);
    }
    for (auto& fn : draining_) fn();
    draining_.clear();
}

// Moves entries within their lists, so it must not run while update() is walking them.
void Scheduler::sweep() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    std::erase_if(added_, [](const Entry& e) { return e.removed; });
    needsSweep_ = false;
}

void Scheduler::update(float dt) {
    // Runs before the walk is flagged, so timers scheduled by these functions go straight into
    // entries_ and already count this frame.
    runFunctionsQueuedForMainThread();
    updating_ = true;
    // Index loop: entries_ does not grow during the walk (new entries wait in
    // added_), and removals only mark.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.paused) continue;
        e.elapsed += dt;
        const double due = e.useDelay ? e.delay : e.interval;
        // With an interval of 0.5 and frames of 0.2, the third frame reaches 0.6 and fires. The
        // remaining 0.1 carries over, so the next call comes two frames later.
        if (e.elapsed + kEpsilon < due) continue;
        const float passed = static_cast<float>(e.elapsed);
        // A single frame of 1.2 against an interval of 0.5 would leave 0.7; being more than one
        // interval, that is dropped to 0.
        e.elapsed -= due;
        // At most once per frame: a long frame carries no backlog.
        if (e.elapsed > e.interval) e.elapsed = 0.0;
        e.useDelay = false;
        // `runs` counts the calls made before this one, so a repeat of 0 gives one call and a
        // repeat of 2 gives three.
        const bool last = e.repeat != REPEAT_FOREVER && e.runs >= e.repeat;
        ++e.runs;
        if (last) {
            // Marked before the call, so the callback can schedule the same key anew without
            // meeting its own finished entry.
            e.removed = true;
            needsSweep_ = true;
        }
        // Copy-free call; the entry stays alive because removal only marks.
        entries_[i].callback(passed);
    }
    updating_ = false;
    if (needsSweep_) sweep();
    if (!added_.empty()) {
        // Joined after the walk, so these entries start counting time with the next update.
        for (auto& e : added_) entries_.push_back(std::move(e));
        added_.clear();
    }
}

size_t Scheduler::entryCount() const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.removed) ++n;
    return n;
}

}  // namespace engine
