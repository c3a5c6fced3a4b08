#pragma once

#include <memory>

#include "game/IStrategyPenalty.h"

class IServiceConstantData;

// Misses are free unless they come in a fast series. Each miss within a
// second of the previous one lengthens the series; once it reaches the
// constant data's maximum (10) every further miss of it costs 30 seconds. A
// pause of more than a second starts a new series, whose first miss already
// counts as the series' second step, so eight quick misses are free and the
// ninth costs.
//
// Time is the engine clock's monotonic time: wall time that never jumps, so
// a busy frame does not stretch the second and a tap-happy player on a slow
// device is judged like anyone else. One instance per game.
class DefaultStrategyPenalty final : public IStrategyPenalty {
public:
    // Reads the constant data from the registry and the clock.
    DefaultStrategyPenalty();
    // A series of `maxMiss` steps instead of the constant data's.
    explicit DefaultStrategyPenalty(int maxMiss);
    int calcSecondPenalty() override;
    int getCountAlreadyError() const override { return errorCount_; }
    void reset() override;

    static constexpr int kMaxPenaltySeconds = 30;

private:
    std::shared_ptr<IServiceConstantData> constants_;
    int maxMiss_ = 0;  // 0: the constant data's
    int errorCount_ = 0;
    int streak_ = 0;
    double lastMissTime_ = 0.0;
};
