#pragma once

#include <memory>
#include <vector>

#include "engine/core/ListenerList.h"

class ITimer;

// Counts the per-second ticks of the running scene and passes each to its
// receivers, held weakly and in registration order. A receiver that adds or
// removes receivers during its tick leaves the others' tick whole.
class GlobalTimer {
public:
    static GlobalTimer* Instance();

    // The timer must be owned elsewhere.
    void addTimer(const std::shared_ptr<ITimer>& timer);
    // Drops the timer (the others keep their tick, also mid-walk).
    void removeTimer(const std::shared_ptr<ITimer>& timer);
    void onTick();

    int getCount() const { return count_; }
    size_t getCountReceivers() const { return receivers_.size(); }

private:
    GlobalTimer() = default;
    int count_ = 0;
    engine::ListenerList<ITimer> receivers_;
};
