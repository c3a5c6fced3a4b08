#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "core/Helper.h"
#include "engine/core/FloatChars.h"

namespace {

struct IntCase {
    const char* text;
    int defaultValue;
    int expected;
};

struct FloatCase {
    const char* text;
    float defaultValue;
    float expected;
};

// gtest finds these printers by argument-dependent lookup, so they have to stay in the namespace
// of the structs. Without them a failing case would be listed as raw bytes.
std::ostream& operator<<(std::ostream& os, const IntCase& c) { return os << "int from \"" << c.text << "\""; }
std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << "float from \"" << c.text << "\""; }

class HelperIntTest : public ::testing::TestWithParam<IntCase> {};
class HelperFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(HelperIntTest, ReadsTheLeadingInteger) {
    const IntCase& c = GetParam();
    EXPECT_EQ(Helper::getValFromString<int>(c.text, c.defaultValue), c.expected) << "text: '" << c.text << "'";
}

// A default of 9 marks the texts where a refusal has to show. "0x1A" still gives 0, because
// reading stops at the x, and 2147483648, one past the largest int, gives the default and not a
// clamped value. The smallest int is written as a subtraction because 2147483648 by itself is no
// int literal.
INSTANTIATE_TEST_SUITE_P(Cases, HelperIntTest,
                         ::testing::Values(IntCase{"42", 0, 42}, IntCase{"   42", 0, 42}, IntCase{"\t\n-7x", 0, -7},
                                           IntCase{"+5", 0, 5}, IntCase{"12.5abc", 0, 12}, IntCase{"abc", 9, 9},
                                           IntCase{"", 9, 9}, IntCase{"-", 9, 9}, IntCase{"- 5", 9, 9},
                                           IntCase{"0x1A", 9, 0}, IntCase{"2147483647", 0, 2147483647},
                                           IntCase{"-2147483648", 0, -2147483647 - 1},
                                           IntCase{"99999999999", 9, 9}, IntCase{"000000000000012", 0, 12}, IntCase{"2147483648", 9, 9}, IntCase{"many", 1, 1}));

TEST_P(HelperFloatTest, ReadsTheLeadingNumber) {
    const FloatCase& c = GetParam();
    EXPECT_FLOAT_EQ(Helper::getValFromString<float>(c.text, c.defaultValue), c.expected) << "text: '" << c.text << "'";
}

// An exponent mark without digits spoils the whole number: "1e" gives the default 7, not 1.
// "1e999" is well formed but too large for a float, and gives the default too.
INSTANTIATE_TEST_SUITE_P(Cases, HelperFloatTest,
                         ::testing::Values(FloatCase{"12.5abc", 0, 12.5f}, FloatCase{"  3.25", 0, 3.25f},
                                           FloatCase{".5", 0, 0.5f}, FloatCase{"5.", 0, 5.0f},
                                           FloatCase{"-1.5e2", 0, -150.0f}, FloatCase{"2E+1x", 0, 20.0f},
                                           FloatCase{"1e", 7, 7}, FloatCase{"1e+", 7, 7}, FloatCase{"e5", 7, 7},
                                           FloatCase{".", 7, 7}, FloatCase{"abc", 7, 7}, FloatCase{"", 7, 7},
                                           FloatCase{"none", 0, 0}, FloatCase{"1e999", 7, 7}));

// The reading is meant to match a formatted stream extraction; compare with
// the standard library's own over inputs that probe every branch. The
// reference is libstdc++'s, the desktop build's: libc++ (the browser
// build's) fails "0.1f" and values too small for a float, which libstdc++
// reads as 0.1 and zero. The reading itself uses no stream and gives the
// same on both; HalfWayValues and the table above hold it there.
TEST(HelperTest, AgreesWithStreamExtraction) {
#ifdef _LIBCPP_VERSION
    GTEST_SKIP() << "the reference is libstdc++'s stream extraction";
#endif
    const char* inputs[] = {"0",     "007",   " 12 ",  "-0",   "+-1",   "1.5.5", "1e3", "1e-3",  "-.5e1",
                            "1.e2",  "12,5",  "\v9",   "9 9",  "1E",    "1e+x",  "+",   ".e1",   "3.40282e38",
                            "1e39",  "-1e39", "  +.7", "0.1f", "1_000", "1e-50", "-1e-46", "1e-40", "3.5e38", "0.0000000000000000000000000000000000000000000000000001", "0000000000000000007", "-2147483649", "0.000000000000000001e20", "000000.00001", "1234567.0000", "12345678", "١٢",    "\x01" "5", "5\x01"};
    for (const char* text : inputs) {
        std::istringstream intStream{std::string(text)};
        int i = 0;
        const int expectedInt = (intStream >> i) ? i : -12345;
        EXPECT_EQ(Helper::getValFromString<int>(text, -12345), expectedInt) << "int from '" << text << "'";

        std::istringstream floatStream{std::string(text)};
        float f = 0;
        const float expectedFloat = (floatStream >> f) ? f : -12345.0f;
        EXPECT_FLOAT_EQ(Helper::getValFromString<float>(text, -12345.0f), expectedFloat)
            << "float from '" << text << "'";
    }
}

}  // namespace

namespace {

// Short decimals take a quicker way than the general conversion; both must
// give the very same float.
TEST(HelperTest, ShortDecimalsMatchTheGeneralConversionBitForBit) {
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> digitCount(1, 9), digit(0, 9), pointAt(0, 9), zeros(0, 3);
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        const int count = digitCount(rng);
        const int point = pointAt(rng);
        for (int d = 0; d < count; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + digit(rng));
        }
        text.append(static_cast<size_t>(zeros(rng)), '0');
        float expected = 0.0f;
        engine::fromChars(text.data(), text.data() + text.size(), expected);
        const float actual = Helper::getValFromString<float>(text, -1.0f);
        ASSERT_EQ(std::memcmp(&actual, &expected, sizeof(float)), 0) << text << " read as " << actual;
    }
}

}  // namespace

namespace {

// Texts that name a value exactly half-way between two floats round to the
// one with the even last bit, and texts just beside such a value round
// towards it; the quick way must not round twice.
TEST(HelperTest, HalfWayValuesRoundLikeTheGeneralConversion) {
    // The last three hold fifteen digits whose nearest double is itself
    // half-way between two floats, while the text lies to one side.
    const char* inputs[] = {"16777217",         "16777219",         "-16777217",        "1073741888",
                            "1073741888.000001", "6.17175555229187", "8.50707483291626", "-2.35800302028656"};
    for (const char* text : inputs) {
        float expected = 0.0f;
        engine::fromChars(text, text + std::strlen(text), expected);
        const float actual = Helper::getValFromString<float>(text, -1.0f);
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(float)), 0) << text << " read as " << actual;
    }
}

}  // namespace
