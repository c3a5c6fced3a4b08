// What a miss costs: free unless it comes in a fast series, measured on the
// engine's monotonic clock.
#include <gtest/gtest.h>

#include <vector>

#include "ServicesTestSupport.h"
#include "game/DefaultStrategyPenalty.h"

namespace {

struct Series {
    const char* name;
    double firstGap;            // seconds from the start of the game to the first miss
    std::vector<double> gaps;   // seconds between one miss and the next
    std::vector<int> expected;  // seconds each miss costs
};

TEST(DefaultStrategyPenaltyTest, MissesCostOnlyInAFastSeries) {
    const std::vector<double> quick8(8, 0.2);
    const Series cases[] = {
        {"nine quick misses: the ninth and tenth cost",
         5.0,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2},
         {0, 0, 0, 0, 0, 0, 0, 0, 30, 30}},
        {"a gap of exactly one second keeps the series",
         5.0,
         {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
         {0, 0, 0, 0, 0, 0, 0, 0, 30}},
        {"a pause of more than a second restarts it",
         5.0,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 1.01, 0.2},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"after a pause the series costs again from its ninth miss",
         5.0,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 3.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2},
         {0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
        // The start of the game counts as the previous miss.
        {"a series begun within a second of the start is one miss longer",
         0.5,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
    };
    for (const Series& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = services_test::installManualClock();
        DefaultStrategyPenalty penalty;
        std::vector<int> costs;
        clock->advance(c.firstGap);
        costs.push_back(penalty.calcSecondPenalty());
        for (double gap : c.gaps) {
            clock->advance(gap);
            costs.push_back(penalty.calcSecondPenalty());
        }
        EXPECT_EQ(costs, c.expected);
        EXPECT_EQ(penalty.getCountAlreadyError(), 0);
    }
}

TEST(DefaultStrategyPenaltyTest, ResetStartsTheSeriesAgainWithoutAPause) {
    auto clock = services_test::installManualClock();
    DefaultStrategyPenalty penalty;
    clock->advance(5.0);
    for (int i = 0; i < 8; ++i) {
        clock->advance(0.1);
        EXPECT_EQ(penalty.calcSecondPenalty(), 0) << i;
    }
    penalty.reset();
    // The streak is back at nothing and, without a pause, the next miss
    // raises it by one only: nine more quick misses are free.
    for (int i = 0; i < 9; ++i) {
        clock->advance(0.1);
        EXPECT_EQ(penalty.calcSecondPenalty(), 0) << i;
    }
    clock->advance(0.1);
    EXPECT_EQ(penalty.calcSecondPenalty(), 30);
}

}  // namespace
