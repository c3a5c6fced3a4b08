/*
 * Checks a table of second counts against their clock text: minutes and seconds below 3600, hours
 * in front from there on (3725 gives 01:02 : 05), and zero for a negative count.
 */
#include <gtest/gtest.h>

#include "game/BaseFormatter.h"

namespace {

struct ClockText {
    int seconds;
    const char* text;
};

TEST(BaseFormatterTest, SecondsBecomeTheClockText) {
    const ClockText cases[] = {
        {0, "00 : 00"},       {9, "00 : 09"},       {59, "00 : 59"},       {60, "01 : 00"},
        {120, "02 : 00"},     {599, "09 : 59"},     {600, "10 : 00"},      {3599, "59 : 59"},
        {3600, "01:00 : 00"}, {3725, "01:02 : 05"}, {36000, "10:00 : 00"}, {-5, "00 : 00"},
    };
    const BaseFormatter formatter;
    for (const ClockText& c : cases) EXPECT_EQ(formatter.getTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
