/*
 * Tests the random helpers of UtilsService: the map that marks some indexes as chosen, random
 * strings and random integers. Each test seeds the shared engine::Random before drawing, so a
 * failure repeats exactly. Some checks hold for any draw, such as sizes and ranges, while others
 * rest on many draws, such as odds and full coverage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/UtilsService.h"
#include "engine/core/Random.h"

namespace {

int countChosen(const std::map<int, bool>& indexes) {
    return static_cast<int>(std::count_if(indexes.begin(), indexes.end(), [](const auto& e) { return e.second; }));
}

// The size always follows total, and the chosen count is the smaller of total and active: 3 and 7
// give 3 entries, all chosen.
struct IndexCase {
    int total;
    int active;
    int expectedSize;
    int expectedChosen;
};

std::ostream& operator<<(std::ostream& os, const IndexCase& c) {
    return os << "total " << c.total << " active " << c.active;
}

class ActiveAndFakeIndexesTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ActiveAndFakeIndexesTest, ChoosesExactlyTheAskedNumber) {
    const IndexCase& c = GetParam();
    engine::Random::seed(7);
    const auto indexes = UtilsService().getActiveAndFakeIndexes(c.total, c.active);
    ASSERT_EQ(static_cast<int>(indexes.size()), c.expectedSize);
    EXPECT_EQ(countChosen(indexes), c.expectedChosen);
    int expectedIndex = 0;
    // A std::map is walked in key order, so matching a counter from 0 proves that the keys run
    // without gaps up to size - 1.
    for (const auto& [index, chosen] : indexes) EXPECT_EQ(index, expectedIndex++);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActiveAndFakeIndexesTest,
                         ::testing::Values(IndexCase{5, 5, 5, 5},   // all to be found
                                           IndexCase{3, 7, 3, 3},   // more asked than there are
                                           IndexCase{10, 0, 10, 0}, // only decoys
                                           IndexCase{0, 3, 0, 0},   // nothing to choose from
                                           IndexCase{1, 1, 1, 1}, IndexCase{12, 4, 12, 4}));

TEST(UtilsServiceTest, ActiveCountHoldsForEverySeedAndSize) {
    UtilsService utils;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        // Seeded once per seed, not per size, so each call starts from the generator state the
        // earlier sizes left behind.
        engine::Random::seed(seed);
        for (int total = 1; total <= 14; ++total) {
            for (int active = 0; active <= total; ++active) {
                const auto indexes = utils.getActiveAndFakeIndexes(total, active);
                ASSERT_EQ(static_cast<int>(indexes.size()), total) << "seed " << seed;
                ASSERT_EQ(countChosen(indexes), active) << "seed " << seed << " total " << total;
            }
        }
    }
}

TEST(UtilsServiceTest, SeededRunsRepeat) {
    UtilsService utils;
    engine::Random::seed(1234);
    const auto first = utils.getActiveAndFakeIndexes(20, 8);
    const auto key = utils.generateRandomString(16);
    // The same seed repeats the results only if the calls come in the same order with the same
    // arguments, since both helpers draw from one generator.
    engine::Random::seed(1234);
    EXPECT_EQ(utils.getActiveAndFakeIndexes(20, 8), first);
    EXPECT_EQ(utils.generateRandomString(16), key);
}

// With two objects and one to find, each draw picks from [0, 2] and chooses
// the index only on a 2 (greater than half = 1): one chance in three. Passes
// start at index 0, so index 0 wins with probability (1/3) / (1 - (2/3)^2) = 0.6.
// Drawing from [0, total - 1] or choosing on "at least half" gives other odds.
TEST(UtilsServiceTest, PassesFavourEarlyIndexesWithTheExpectedOdds) {
    UtilsService utils;
    engine::Random::seed(99);
    const int runs = 6000;
    int firstChosen = 0;
    for (int i = 0; i < runs; ++i) firstChosen += utils.getActiveAndFakeIndexes(2, 1).at(0) ? 1 : 0;
    // With 6000 runs the standard error is about 0.006, so 0.03 leaves ample room for chance.
    // Choosing on "at least half" would give 0.75, well outside it.
    EXPECT_NEAR(static_cast<double>(firstChosen) / runs, 0.6, 0.03);
}

TEST(UtilsServiceTest, EveryIndexCanBeChosen) {
    UtilsService utils;
    engine::Random::seed(5);
    std::vector<int> hits(10, 0);
    // 300 rounds of 3 choices make 900 hits, 90 per index on average, so a zero means an index
    // that cannot be reached.
    for (int i = 0; i < 300; ++i) {
        for (const auto& [index, chosen] : utils.getActiveAndFakeIndexes(10, 3))
            if (chosen) ++hits[static_cast<size_t>(index)];
    }
    for (int index = 0; index < 10; ++index) EXPECT_GT(hits[static_cast<size_t>(index)], 0) << "index " << index;
}

TEST(UtilsServiceTest, RandomStringsUseTheAlphanumericAlphabet) {
    UtilsService utils;
    engine::Random::seed(3);
    EXPECT_EQ(utils.generateRandomString(0), "");
    const std::string key = utils.generateRandomString(10);
    ASSERT_EQ(key.size(), 10u);
    // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
    for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    // All 62 characters turn up over a long enough string, and nothing else.
    const std::string longKey = utils.generateRandomString(5000);
    std::string seen(longKey);
    // std::unique drops only neighbouring repeats, so the string is sorted first. What remains is
    // each character once in ASCII order: digits, capitals, small letters.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST(UtilsServiceTest, RandomIntStaysInTheClosedRange) {
    UtilsService utils;
    engine::Random::seed(11);
    // The bounds checks alone would accept a range that leaves out an end. These flags show that
    // both -2 and 2 do come up.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 500; ++i) {
        const int v = utils.getRandomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        // The comparison binds tighter than |=, so the flag stays set once the value has been
        // seen.
        sawLow |= v == -2;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
