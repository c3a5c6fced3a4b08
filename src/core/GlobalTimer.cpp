/*
 * Keeps one process-wide tick count and passes it to the registered timers.
 */
#include "core/GlobalTimer.h"

#include "core/ITimer.h"

GlobalTimer* GlobalTimer::Instance() {
    static GlobalTimer instance;
    return &instance;
}

void GlobalTimer::addTimer(const std::shared_ptr<ITimer>& timer) { receivers_.add(timer); }

void GlobalTimer::removeTimer(const std::shared_ptr<ITimer>& timer) { receivers_.remove(timer); }

void GlobalTimer::onTick() {
    // Counted before the walk, so the first tick delivers 1.
    ++count_;
    const float count = static_cast<float>(count_);
    // Captured by value: receivers in one walk get the same number.
    receivers_.forEach([count](ITimer& receiver) { receiver.onTick(count); });
}
