#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/FloatChars.h"

namespace {

struct Case {
    const char* text;
    bool ok;            // parsed without error
    size_t consumed;    // characters read (when ok, or when out of range)
    double value;       // when ok (NaN compares by isnan)
    bool outOfRange = false;
};

// What from_chars (general format) does with each text; the strtod path
// must do the same, including where it stops.
const Case kCases[] = {
    {"1.5", true, 3, 1.5},
    {"-0.25", true, 5, -0.25},
    {"12abc", true, 2, 12.0},
    {"1.2.3", true, 3, 1.2},
    {".5", true, 2, 0.5},
    {"5.", true, 2, 5.0},
    {"1e3", true, 3, 1000.0},
    {"2E-2x", true, 4, 0.02},
    {"1e", true, 1, 1.0},
    {"1e+", true, 1, 1.0},
    {"0x10", true, 1, 0.0},
    {"inf", true, 3, INFINITY},
    {"-INFINITY", true, 9, -INFINITY},
    {"nan", true, 3, NAN},
    {"nan(ab1)z", true, 8, NAN},
    {"+1", false, 0, 0},
    {" 1", false, 0, 0},
    {".", false, 0, 0},
    {"-", false, 0, 0},
    {"abc", false, 0, 0},
    {"", false, 0, 0},
    {"1e40", false, 4, 0, true},
    {"-1e40", false, 5, 0, true},
    {"1e-60", false, 5, 0, true},
};

class FloatCharsTest : public ::testing::TestWithParam<Case> {};

TEST_P(FloatCharsTest, StrtodPathReadsFloatsAsFromCharsDoes) {
    const Case& c = GetParam();
    const char* first = c.text;
    const char* last = first + std::strlen(first);
    float value = 7.f;
    const auto [ptr, ec] = engine::detail::fromCharsByStrtod(first, last, value);
    if (c.ok) {
        ASSERT_EQ(ec, std::errc()) << c.text;
        EXPECT_EQ(ptr - first, static_cast<ptrdiff_t>(c.consumed)) << c.text;
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(value)) << c.text;
        else
            EXPECT_EQ(value, static_cast<float>(c.value)) << c.text;
    } else if (c.outOfRange) {
        EXPECT_EQ(ec, std::errc::result_out_of_range) << c.text;
        EXPECT_EQ(ptr - first, static_cast<ptrdiff_t>(c.consumed)) << c.text;
        EXPECT_EQ(value, 7.f) << "left as it was: " << c.text;
    } else {
        EXPECT_EQ(ec, std::errc::invalid_argument) << c.text;
        EXPECT_EQ(ptr, first) << c.text;
        EXPECT_EQ(value, 7.f) << c.text;
    }
}

TEST_P(FloatCharsTest, LibraryEntryAgreesWithTheStrtodPath) {
    // On a library with its own floating-point from_chars this compares the
    // two; on one without, fromChars is the strtod path.
    const Case& c = GetParam();
    const char* first = c.text;
    const char* last = first + std::strlen(first);
    float a = 7.f, b = 7.f;
    const auto ra = engine::fromChars(first, last, a);
    const auto rb = engine::detail::fromCharsByStrtod(first, last, b);
    EXPECT_EQ(ra.ec, rb.ec) << c.text;
    if (ra.ec != std::errc::invalid_argument) EXPECT_EQ(ra.ptr, rb.ptr) << c.text;
    if (std::isnan(a) || std::isnan(b))
        EXPECT_TRUE(std::isnan(a) && std::isnan(b)) << c.text;
    else
        EXPECT_EQ(a, b) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatCharsTest, ::testing::ValuesIn(kCases));

TEST(FloatCharsDoubleTest, ReadsDoublesToTheirFullPrecisionAndStopsAtTheEnd) {
    const std::string text = "0.1000000000000000055511151231257827xyz";
    double d = 0;
    const auto [ptr, ec] = engine::detail::fromCharsByStrtod(text.data(), text.data() + text.size(), d);
    EXPECT_EQ(ec, std::errc());
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(*ptr, 'x');
    // The end of the range is respected even when digits follow it in memory.
    const char digits[] = "12345";
    double e = 0;
    engine::detail::fromCharsByStrtod(digits, digits + 2, e);
    EXPECT_EQ(e, 12.0);
}

}  // namespace
