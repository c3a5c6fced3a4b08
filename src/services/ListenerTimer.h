#pragma once

#include "core/ITimer.h"

// Energy regeneration: one unit every 120 ticks while running, and from the
// stored timestamp for the time the game was away.
class ListenerTimer final : public ITimer {
public:
    static constexpr int kSecondsPerUnit = 120;
    static constexpr int kMaxOfflineEnergy = 90;

    // Applies offline regeneration.
    ListenerTimer();
    // Saves the timestamp (also saved at every regeneration step and when
    // the game goes to the background).
    ~ListenerTimer() override;

    void initData();
    void saveData();
    void onTick(float count) override;
};
