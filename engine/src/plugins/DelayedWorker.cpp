#include "DelayedWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

DelayedWorker::DelayedWorker() : thread_([this] { run(); }) {}

DelayedWorker::~DelayedWorker() { stop(); }

void DelayedWorker::post(Task task, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        const auto due = Clock::now() + std::max(delay, std::chrono::milliseconds(0));
        tasks_.emplace(std::make_pair(due, sequence_++), std::move(task));
    }
    wake_.notify_one();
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
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(first->second);
        tasks_.erase(first);
        running_ = true;
        lock.unlock();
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
