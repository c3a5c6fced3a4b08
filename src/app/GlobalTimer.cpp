#include "app/GlobalTimer.h"

#include <algorithm>

#include "app/ITimer.h"

GlobalTimer* GlobalTimer::Instance() {
    static GlobalTimer instance;
    return &instance;
}

void GlobalTimer::addTimer(const std::shared_ptr<ITimer>& timer) { receivers_.push_back(timer); }

void GlobalTimer::removeTimer(const std::shared_ptr<ITimer>& timer) {
    std::erase_if(receivers_, [&](const std::weak_ptr<ITimer>& entry) {
        auto alive = entry.lock();
        return !alive || alive == timer;
    });
}

void GlobalTimer::onTick() {
    ++count_;
    const float count = static_cast<float>(count_);
    // By index and to the current end: a receiver added while we walk is
    // reached in this same tick, and growth cannot invalidate the walk.
    for (size_t i = 0; i < receivers_.size();) {
        auto receiver = receivers_[i].lock();
        if (!receiver) {
            receivers_.erase(receivers_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        receiver->onTick(count);
        ++i;
    }
}
