#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Threads.h"

namespace engine {

// One worker thread that runs posted tasks once their delay of real time has
// passed, earliest first and, at equal times, in posting order. The sandbox
// plug-ins answer from it the way store and ad SDKs answer from their own
// threads. Destruction drops what is still pending and joins the thread, so
// no task runs after the owner is gone.
//
// In a build without threads the tasks run on the main thread instead: at
// the first director frame after their time, or all of them (in the same
// order) when waitUntilIdle() is called, there being no thread to wait for.
class DelayedWorker {
public:
    using Task = std::function<void()>;

    DelayedWorker();
    ~DelayedWorker();
    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    using Ticket = uint64_t;
    // The ticket cancels the task while it is still pending.
    Ticket post(Task task, std::chrono::milliseconds delay);
    // True when the task was still pending and now never runs.
    bool cancel(Ticket ticket);
    // Blocks until nothing is pending or running. Never call it from a task.
    void waitUntilIdle();
    // Drops pending tasks, waits for the running one and joins. Idempotent.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    void run();
    // Without threads: runs the tasks due by `until`, earliest first; true
    // when some are left.
    bool runDue(Clock::time_point until);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::pair<Clock::time_point, uint64_t>, Task> tasks_;
    uint64_t sequence_ = 0;
    bool running_ = false;
    bool stopping_ = false;
#if ENGINE_THREADS
    std::thread thread_;  // last: started once the state above exists
#endif
};

}  // namespace engine
