/*
 * Runs posted tasks from a map keyed by due time and ticket, so equal times fall back to posting
 * order. With threads, run() sleeps on wake_ until the first entry is due; without them, a
 * scheduler callback calls runDue() each frame while tasks remain. Both paths take a task out
 * under mutex_ and call it unlocked, so a task may itself post or cancel. stop() sets a flag that
 * is not cleared again, and later posts are dropped.
 */
#include "DelayedWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

#if ENGINE_THREADS
DelayedWorker::DelayedWorker() : thread_([this] { run(); }) {}
#else
DelayedWorker::DelayedWorker() = default;
#endif

namespace {
constexpr const char* kFrameKey = "delayed worker";

// An exception that left the thread's function would end the process, so whatever a task throws is
// logged here and the next task still runs.
void runTask(DelayedWorker::Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        ENGINE_LOG_ERROR("plug-in worker: a callback threw: %s", e.what());
    } catch (...) {
        ENGINE_LOG_ERROR("plug-in worker: a callback threw");
    }
}
}  // namespace

DelayedWorker::~DelayedWorker() { stop(); }

DelayedWorker::Ticket DelayedWorker::post(Task task, std::chrono::milliseconds delay) {
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = sequence_++;
        // After stop() the caller still gets a ticket, but nothing is queued, so cancel() on it
        // returns false.
        if (stopping_) return ticket;
        const auto due = Clock::now() + std::max(delay, std::chrono::milliseconds(0));
        tasks_.emplace(std::make_pair(due, ticket), std::move(task));
    }
#if ENGINE_THREADS
    wake_.notify_one();
#else
    // Each frame looks for due tasks while there are any.
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    if (!scheduler.isScheduled(kFrameKey, this))
        scheduler.schedule(
            [this](float) {
                if (!runDue(Clock::now())) Director::getInstance()->getScheduler().unschedule(kFrameKey, this);
            },
            this, 0.f, false, kFrameKey);
#endif
    return ticket;
}

bool DelayedWorker::cancel(Ticket ticket) {
    Task dropped;  // destroyed outside the lock: it may hold anything
    {
        std::lock_guard lock(mutex_);
        // The map is ordered by due time first, so finding a ticket takes a walk over the entries.
        const auto it = std::find_if(tasks_.begin(), tasks_.end(),
                                     [ticket](const auto& entry) { return entry.first.second == ticket; });
        if (it == tasks_.end()) return false;
        dropped = std::move(it->second);
        tasks_.erase(it);
    }
    // The worker may be waiting for exactly this task; idleness may have come.
    wake_.notify_one();
    idle_.notify_all();
    return true;
}

void DelayedWorker::waitUntilIdle() {
#if !ENGINE_THREADS
    // Tasks a task posts run too, after it.
    while (runDue(Clock::time_point::max())) {
    }
    return;
#endif
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_); });
}

void DelayedWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
#if ENGINE_THREADS
    // A thread cannot join itself: stop() called from a task only sets the flag, and run() leaves
    // its loop once that task returns.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
#else
    if (Director::hasInstance()) Director::getInstance()->getScheduler().unschedule(kFrameKey, this);
#endif
}

bool DelayedWorker::runDue(Clock::time_point until) {
    while (true) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || tasks_.empty()) return false;
            auto first = tasks_.begin();
            if (first->first.first > until) return true;
            task = std::move(first->second);
            tasks_.erase(first);
            running_ = true;
        }
        runTask(task);
        task = nullptr;
        std::lock_guard lock(mutex_);
        running_ = false;
    }
}

void DelayedWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        // Copied, not referenced: the wait below releases the lock, and cancel() may erase this
        // entry meanwhile.
        const auto due = first->first.first;
        if (Clock::now() < due) {
            // A post or a cancel can end this wait early, so the loop looks at the first entry
            // afresh instead of assuming it is due.
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(first->second);
        tasks_.erase(first);
        running_ = true;
        lock.unlock();
        runTask(task);
        // Captured state goes now, outside the lock.
        task = nullptr;
        lock.lock();
        running_ = false;
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace engine
