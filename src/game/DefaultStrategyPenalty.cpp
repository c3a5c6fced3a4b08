#include "game/DefaultStrategyPenalty.h"

#include <algorithm>

#include "core/IServiceConstantData.h"
#include "core/ServiceLocator.h"
#include "engine/core/Clock.h"

namespace {

// Longest gap between two misses of one series.
constexpr double kSeriesGapSeconds = 1.0;
// The registry always holds the constant data; this is only for a registry
// emptied by a test.
constexpr int kDefaultMaxMiss = 10;

}  // namespace

DefaultStrategyPenalty::DefaultStrategyPenalty()
    : constants_(ServiceLocator::Instance()->getServiceConstData()),
      lastMissTime_(engine::Clock::get().monotonicSeconds()) {}

DefaultStrategyPenalty::DefaultStrategyPenalty(int maxMiss)
    : maxMiss_(maxMiss), lastMissTime_(engine::Clock::get().monotonicSeconds()) {}

void DefaultStrategyPenalty::reset() {
    errorCount_ = 0;
    streak_ = 0;
}

int DefaultStrategyPenalty::calcSecondPenalty() {
    const double now = engine::Clock::get().monotonicSeconds();
    const double elapsed = now - lastMissTime_;
    lastMissTime_ = now;
    if (elapsed > kSeriesGapSeconds) {
        reset();
        streak_ = 1;
    }
    ++streak_;
    const int maxMiss = maxMiss_ > 0 ? maxMiss_ : constants_ ? constants_->getMaxMissOnLocation() : kDefaultMaxMiss;
    if (streak_ < maxMiss) return 0;
    return std::min(5 * (streak_ - 3), kMaxPenaltySeconds);
}
