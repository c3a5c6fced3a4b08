// The difficulty check measures each placement on the location as the game
// draws it and grades how hard it is to spot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DifficultyCheck.h"
#include "backends/GlTestSupport.h"
#include "content/LocationDto.h"
#include "engine/files/FileUtils.h"
#include "headless/HeadlessBackends.h"
#include "pack/DataGame.h"

namespace fs = std::filesystem;
using difficulty::Grade;

namespace {

// Runs the difficulty check on one small fixture location drawn offscreen and holds its numbers to
// what the layout was built to give. Each test takes a fresh table from measureFixture and picks
// rows out of it by name with placement. The row "plain 1" is the baseline that the other rows are
// compared with. The host has to be open before anything is measured, because the check draws
// through renderer().
const fs::path kFixture = fs::path(LUMIVALE_FIXTURES) / "difficulty";

class DifficultyCheckTest : public gl_test::OffscreenTest {
  protected:
    void SetUp() override {
        engine::headless::installBackends();
        openHost(1480, 688);
    }

    DifficultyCheck::Table measureFixture() {
        engine::FileUtils::getInstance().setSearchPaths({kFixture.string(), LUMIVALE_PACK});
        DataGame content;
        const DifficultyCheck::Result result =
            DifficultyCheck::check(renderer(), {content.loadLocationByPath("data/locations/cases.xml")});
        EXPECT_EQ(result.tables.size(), 1u);
        // The expectation above does not stop the function, and front() on an empty vector is
        // undefined, so an empty table stands in and the lookups by name then fail.
        return result.tables.empty() ? DifficultyCheck::Table{} : result.tables.front();
    }

    // The result refers into `t`, so the caller has to keep the table in a variable for as long as
    // it reads the measures.
    static const difficulty::Measures& placement(const DifficultyCheck::Table& t, const std::string& name) {
        for (const auto& row : t.placements)
            if (row.name == name) return row.measures;
        ADD_FAILURE() << "no placement " << name;
        // ADD_FAILURE lets the test run on, so a reference must still be returned; being static,
        // this one outlives the call.
        static const difficulty::Measures none;
        return none;
    }
};

TEST_F(DifficultyCheckTest, AContrastyObjectOnAFlatFieldIsEasyAndTheSameGradedIntoABusyRingIsHard) {
    const DifficultyCheck::Table t = measureFixture();
    const difficulty::Measures& plain = placement(t, "plain 1");
    EXPECT_GT(plain.visible, 0.97);
    EXPECT_NEAR(plain.longSide, 76, 1) << "the house spans 76 of its picture's 80 pixels";
    EXPECT_GT(plain.contrast, 40.0);
    EXPECT_LT(plain.edges, 0.02);
    EXPECT_EQ(plain.alike, 0);
    EXPECT_EQ(plain.grade, Grade::Easy) << plain.score;

    const difficulty::Measures& graded = placement(t, "graded 1");
    EXPECT_GT(graded.visible, 0.97) << "each stripe is a step away from the house's colours";
    EXPECT_EQ(graded.longSide, plain.longSide);
    EXPECT_LT(graded.contrast, 15.0);
    EXPECT_GT(graded.edges, 0.4) << "a stripe edge every four pixels";
    EXPECT_EQ(graded.grade, Grade::Hard) << graded.score;
}

TEST_F(DifficultyCheckTest, HalfCoveredShowsHalfAndScoresHarder) {
    const DifficultyCheck::Table t = measureFixture();
    const difficulty::Measures& plain = placement(t, "plain 1");
    const difficulty::Measures& half = placement(t, "half 1");
    EXPECT_EQ(half.area, plain.area) << "the cover hides the house, it does not shrink it";
    EXPECT_NEAR(half.visible, 0.5, 0.08);
    // A higher score means harder to spot.
    EXPECT_GT(half.score, plain.score + 0.9);
}

TEST_F(DifficultyCheckTest, ALookAlikeWithinReachCountsAndOneFurtherAwayDoesNot) {
    const DifficultyCheck::Table t = measureFixture();
    // Fatal on purpose: front() below needs an element.
    ASSERT_EQ(t.clutter.size(), 1u) << "the twin is the one item of clutter; the striped field is scenery";
    EXPECT_EQ(t.clutter.front().name, "twin");
    EXPECT_EQ(placement(t, "alike 1").alike, 1);
    EXPECT_GT(placement(t, "alike 1").score, placement(t, "plain 1").score);
    EXPECT_EQ(placement(t, "plain 1").alike, 0) << "the twin is further than reach from it";
    EXPECT_EQ(placement(t, "graded 1").alike, 0);
}

TEST_F(DifficultyCheckTest, TheTablePrintsEveryPlacementTheSharesAndThePopout) {
    const DifficultyCheck::Table t = measureFixture();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    DifficultyCheck::print(out, t);
    // A stream that was written to must be repositioned before it is read.
    std::rewind(out);
    std::string text;
    // A line longer than 511 characters arrives in pieces, which the loop joins again.
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) text += buf;
    std::fclose(out);
    for (const char* row : {"plain 1", "graded 1", "half 1", "alike 1"})
        EXPECT_NE(text.find(std::string("  ") + row), std::string::npos) << row << "\n" << text;
    EXPECT_NE(text.find("grades: easy "), std::string::npos) << text;
    // The twin is the only clutter of the houses' size: its contrast to the flat field is the base.
    ASSERT_TRUE(t.popout.has_value());
    EXPECT_NE(text.find("popout=cases:"), std::string::npos) << text;
}

}  // namespace
