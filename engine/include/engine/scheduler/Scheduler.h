#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Frame scheduler on the injected clock: every time value here is in seconds
// of director time, advanced only by update(dt).
//
// Targets are opaque owner identities (a node, a game object). Entries are
// keyed by (target, key); scheduling an existing key for the same target
// updates that entry. An interval callback runs at most once per frame, once
// at least its interval has passed; a long frame does not cause a burst.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The first run comes after `delay` when delay > 0, otherwise after
    // `interval`; later runs every `interval`. `repeat` counts the runs after
    // the first (0 = once, REPEAT_FOREVER = until unscheduled).
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
    }
    // Once, after `delay`.
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.f, 0, delay, false, key);
    }

    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: queue a function to run on the main thread at the start of
    // the next update().
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs whatever is queued now (update() calls it first).
    void runFunctionsQueuedForMainThread();

    // Advances time by dt. Callbacks may schedule and unschedule freely.
    void update(float dt);

    size_t entryCount() const;

private:
    struct Entry {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned runs = 0;
        bool useDelay = false;
        bool paused = false;
        bool removed = false;
    };
    Entry* find(const void* target, const std::string& key);
    const Entry* find(const void* target, const std::string& key) const;
    void sweep();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // scheduled during update(), merged after it
    std::vector<const void*> pausedTargets_;
    bool updating_ = false;
    bool needsSweep_ = false;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> draining_;
};

}  // namespace engine
