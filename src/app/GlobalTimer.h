#pragma once

#include <memory>
#include <vector>

class ITimer;

// Counts the per-second ticks of the running scene and passes each to its
// receivers, held weakly and in registration order.
class GlobalTimer {
public:
    static GlobalTimer* Instance();

    // The timer must be owned elsewhere.
    void addTimer(const std::shared_ptr<ITimer>& timer);
    // Drops the timer's entries and every expired one.
    void removeTimer(const std::shared_ptr<ITimer>& timer);
    void onTick();

    int getCount() const { return count_; }
    size_t getCountReceivers() const { return receivers_.size(); }

private:
    GlobalTimer() = default;
    int count_ = 0;
    std::vector<std::weak_ptr<ITimer>> receivers_;
};
