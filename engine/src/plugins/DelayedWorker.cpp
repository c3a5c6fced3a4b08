/*
 * Runs delayed tasks on one thread from a map ordered by due time. Posting, cancelling and
 * stopping change the map under the mutex and then signal; the worker loop takes the first entry
 * and runs it with the mutex released, so a task may itself post or cancel. One condition variable
 * wakes the worker, the other those waiting for idleness.
 */
#include "DelayedWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

DelayedWorker::DelayedWorker() : thread_([this] { run(); }) {}

DelayedWorker::~DelayedWorker() { stop(); }

DelayedWorker::Ticket DelayedWorker::post(Task task, std::chrono::milliseconds delay) {
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = sequence_++;
        // After stop a ticket is still handed out, but the task is dropped and cancelling it
        // returns false.
        if (stopping_) return ticket;
        const auto due = Clock::now() + std::max(delay, std::chrono::milliseconds(0));
        // The ticket makes the key unique and keeps posting order among equal due times.
        tasks_.emplace(std::make_pair(due, ticket), std::move(task));
    }
    wake_.notify_one();
    return ticket;
}

bool DelayedWorker::cancel(Ticket ticket) {
    Task dropped;  // destroyed outside the lock: it may hold anything
    {
        std::lock_guard lock(mutex_);
        // The map is sorted by due time, so finding a ticket means scanning it.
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
    // A thread cannot join itself: called from a task, stop returns at once and the loop ends
    // after that task. The thread stays joinable for a later stop from another thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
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
        const auto due = first->first.first;
        if (Clock::now() < due) {
            // The wait may end early because of an earlier task, a cancellation or a spurious
            // wake-up, so the loop looks at the first entry afresh.
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(first->second);
        tasks_.erase(first);
        // Set before unlocking, or waitUntilIdle could see an empty map and return while the task
        // still runs.
        running_ = true;
        lock.unlock();
        // An exception leaving the thread function would terminate the process.
        try {
            task();
        } catch (const std::exception& e) {
            ENGINE_LOG_ERROR("plug-in worker: a callback threw: %s", e.what());
        } catch (...) {
            ENGINE_LOG_ERROR("plug-in worker: a callback threw");
        }
        // Captured state goes now, outside the lock.
        task = nullptr;
        lock.lock();
        running_ = false;
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace engine
