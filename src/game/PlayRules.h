#pragma once

#include <memory>

#include "services/PlayMode.h"

class IGameClock;
class IStrategyPenalty;

// What a way to play changes in a game, and nothing else: its clock and
// what a miss costs. Finds, tools, awards, points and stars are the same in
// every mode.
//
//   NORMAL   the constant data's clock (120 s); a fast series of misses
//            costs from its 9th miss (DefaultStrategyPenalty)
//   RELAXED  no clock and no time-out (the clock shows the found count);
//            misses cost nothing
//   EXPERT   a 90 s clock; the series costs from its 5th miss: 15 s, then
//            20, 25 and 30 s a miss (the same rule with a shorter series)
struct PlayRules {
    static constexpr int kExpertSeconds = 90;
    // The series length at which misses start to cost, as the constant
    // data's "max miss" counts it (the first quick miss is its second step).
    static constexpr int kExpertMaxMiss = 6;

    static PlayRules forMode(PlayMode mode);

    PlayMode mode = PlayMode::NORMAL;
    std::shared_ptr<IGameClock> clock;
    std::shared_ptr<IStrategyPenalty> penalty;
};
