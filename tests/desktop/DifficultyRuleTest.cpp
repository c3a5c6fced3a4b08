// The rule that turns measures into grades, the pop-out figure and the pack
// targets, on measures given by the test.
#include <gtest/gtest.h>

#include <vector>

#include "DifficultyMeasure.h"

using namespace difficulty;

namespace {

// Makes a graded square item from the five measures that the score depends on here. grade() fills
// in score and grade from the fields set before it, so it must come last; a test that changes a
// field afterwards keeps the old score. Colour, outline and position stay at their defaults.
Measures item(double contrast, double edges, int size, double visible, int alike) {
    Measures m;
    m.area = size * size;
    m.contrast = contrast;
    m.edges = edges;
    m.longSide = size;
    m.visible = visible;
    m.alike = alike;
    grade(m);
    return m;
}

TEST(DifficultyRule, EachMeasureAddsAsFarAsItHidesTheItem) {
    struct Case {
        double contrast, edges;
        int size;
        double visible;
        int alike;
        double score;
        Grade grade;
    };
    // The scores fit parts that grow evenly and then stop. Contrast adds nothing at 40 and 2.5 at
    // 10, so 25 adds 1.25 and 30 adds 0.83. Edges reach 1.5 at 0.35. Size adds nothing at 90 and 1
    // at 40, so 65 adds 0.5. Cover reaches 1 at 40 %, and look-alikes add a third each up to
    // three. The mixed row sums to 1.25 + 0.75 + 0.5 + 0.5 + 0.33 = 3.33.
    const Case cases[] = {
        {45, 0.0, 95, 1.0, 0, 0.0, Grade::Easy},     // contrasty, flat, large, whole: nothing adds
        {10, 0.0, 95, 1.0, 0, 2.5, Grade::Medium},   // colours of its surround
        {45, 0.35, 95, 1.0, 0, 1.5, Grade::Easy},    // a busy surround alone
        {45, 0.0, 40, 1.0, 0, 1.0, Grade::Easy},     // small alone
        {45, 0.0, 95, 0.6, 0, 1.0, Grade::Easy},     // 40 % covered alone
        {45, 0.0, 95, 1.0, 3, 1.0, Grade::Easy},     // three look-alikes alone
        {10, 0.35, 95, 1.0, 0, 4.0, Grade::Hard},    // graded into a busy surround
        {25, 0.175, 65, 0.8, 1, 2.5 * 0.5 + 0.75 + 0.5 + 0.5 + 1.0 / 3, Grade::Medium},  // a little of each
        {40, 0.7, 30, 0.2, 9, 4.5, Grade::Hard},     // each part stops at its weight
        {30, 0.0, 90, 1.0, 0, 2.5 / 3, Grade::Easy},
    };
    for (const Case& c : cases) {
        const Measures m = item(c.contrast, c.edges, c.size, c.visible, c.alike);
        EXPECT_NEAR(m.score, c.score, 1e-9) << c.contrast << " " << c.edges << " " << c.size;
        EXPECT_EQ(m.grade, c.grade) << m.score;
    }
    // Each limit belongs to the harder grade: a score exactly on it moves up, and one a hair below
    // does not.
    EXPECT_EQ(gradeOf(kEasyBelow - 1e-9), Grade::Easy);
    EXPECT_EQ(gradeOf(kEasyBelow), Grade::Medium);
    EXPECT_EQ(gradeOf(kHardFrom - 1e-9), Grade::Medium);
    EXPECT_EQ(gradeOf(kHardFrom), Grade::Hard);
}

TEST(DifficultyRule, PopoutComparesObjectsWithClutterOfTheirSizeOnly) {
    const std::vector<Measures> objects = {item(20, 0, 50, 1, 0), item(30, 0, 60, 1, 0), item(40, 0, 70, 1, 0)};
    const std::vector<Measures> clutter = {item(20, 0, 50, 1, 0), item(25, 0, 55, 1, 0), item(30, 0, 70, 1, 0),
                                           item(90, 0, 200, 1, 0),  // a large item, far brighter: not compared
                                           item(1, 0, 20, 1, 0)};   // a crumb: not compared either
    ASSERT_TRUE(popout(objects, clutter).has_value());
    // The contrasts compared are 20, 30, 40 against 20, 25, 30. Their medians equal their means,
    // 30 and 25, so the expected figure is 1.2; letting in the 90 or the 1 could shift it.
    EXPECT_NEAR(*popout(objects, clutter), 30.0 / 25.0, 1e-9);
    EXPECT_FALSE(popout(objects, {item(90, 0, 200, 1, 0)}).has_value()) << "no clutter of the objects' size";
    EXPECT_FALSE(popout({}, clutter).has_value());
}

TEST(DifficultyRule, LookAlikesAreNearOfASimilarSizeAndOutline) {
    Measures a = item(30, 0, 60, 1, 0);
    a.colour = Lab{50, 10, 10};
    Measures b = a;
    // Cells run row by row, so the remainder is the column: both outlines fill the left half.
    for (size_t i = 0; i < a.shape.size(); ++i) a.shape[i] = b.shape[i] = (i % kShapeCells) < kShapeCells / 2;
    a.cx = a.cy = 100;
    b.cx = 100 + kReach * 0.9;
    b.cy = 100;
    EXPECT_TRUE(looksAlike(a, b));
    b.cx = 100 + kReach * 1.1;
    EXPECT_FALSE(looksAlike(a, b)) << "out of reach";
    // Back within reach, at a distance of 50, so that size alone decides. Each check below changes
    // one property and restores it before the next.
    b.cx = 150;
    // The cast drops the fraction, so 2 is added to land surely beyond the allowed ratio.
    b.longSide = static_cast<int>(60 * kAlikeSizeRatio) + 2;
    EXPECT_FALSE(looksAlike(a, b)) << "much larger";
    b.longSide = 60;
    b.colour = Lab{a.colour.L + 30, a.colour.a, a.colour.b};
    EXPECT_FALSE(looksAlike(a, b)) << "another colour";
    b.colour = a.colour;
    // Shows that everything was restored, so the last refusal can only come from the outline.
    EXPECT_TRUE(looksAlike(a, b));
    for (size_t i = 0; i < b.shape.size(); ++i) b.shape[i] = (i / kShapeCells) < kShapeCells / 2;
    // Left half against top half: they share a quarter of the cells and together cover three
    // quarters, which makes a third.
    EXPECT_NEAR(shapeOverlap(a.shape, b.shape), 1.0 / 3.0, 1e-9);
    EXPECT_FALSE(looksAlike(a, b)) << "another outline";
}

TEST(DifficultyRule, TargetsNameTheLocationThatMissesThem) {
    auto loc = [](const char* id, int easy, int medium, int hard, double pop) {
        LocationSummary s;
        s.id = id;
        s.shares.easy = easy;
        s.shares.medium = medium;
        s.shares.hard = hard;
        // A figure of 0 leaves popout unset, which is how a row says that a location had nothing
        // to compare.
        if (pop > 0) s.popout = pop;
        return s;
    };
    struct Case {
        std::vector<LocationSummary> pack;
        std::vector<std::string> missing;  // the locations named, in order
    };
    // Each row after the first breaks one target. The hard shares of the good pack rise 10, 30, 40
    // %. In the row where the last is under 40 %, "b" has 2 hard of 9, so the shares still rise
    // (10, 22, 30 %) and only "c" is named.
    const Case cases[] = {
        {{loc("a", 5, 4, 1, 1.0), loc("b", 3, 4, 3, 0.9), loc("c", 1, 5, 4, 1.1)}, {}},
        {{loc("a", 5, 4, 1, 1.0), loc("b", 3, 4, 3, 1.2), loc("c", 1, 5, 4, 1.1)}, {"b"}},   // pops out
        {{loc("a", 6, 3, 1, 1.0), loc("b", 3, 4, 3, 0.9), loc("c", 1, 5, 4, 1.1)}, {"a"}},   // first too easy
        {{loc("a", 5, 4, 1, 1.0), loc("b", 3, 6, 1, 0.9), loc("c", 1, 5, 4, 1.1)}, {"b"}},   // not rising
        {{loc("a", 5, 4, 1, 1.0), loc("b", 3, 4, 2, 0.9), loc("c", 1, 6, 3, 1.1)}, {"c"}},   // last under 40 %
        {{loc("a", 5, 4, 1, 0.0), loc("b", 3, 4, 3, 0.9), loc("c", 1, 5, 4, 1.1)}, {"a"}},   // nothing to compare
    };
    for (const Case& c : cases) {
        std::vector<std::string> named;
        // One entry per miss, so a location reported for two targets would appear twice and fail
        // its row.
        for (const Miss& m : missedTargets(c.pack)) named.push_back(m.location);
        EXPECT_EQ(named, c.missing);
    }
}

TEST(DifficultyColour, LittleCmsGivesLabAndCiede2000) {
    Colour colour;
    // Two opaque RGBA pixels, white and black; the count passed to toLab is in pixels, not bytes.
    const uint8_t px[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    Lab lab[2];
    colour.toLab(px, 2, lab);
    EXPECT_NEAR(lab[0].L, 100.0, 0.1);
    EXPECT_NEAR(lab[0].a, 0.0, 0.1);
    EXPECT_NEAR(lab[1].L, 0.0, 0.1);
    // A pair of the published CIEDE2000 test data (Sharma, Wu and Dalal).
    EXPECT_NEAR(Colour::deltaE2000({50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}), 2.0425, 1e-4);
    // The pair above has equal lightness; this one differs in lightness too, so that term of the
    // formula is covered as well.
    EXPECT_NEAR(Colour::deltaE2000({50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}), 27.1492, 1e-4);
}

}  // namespace
