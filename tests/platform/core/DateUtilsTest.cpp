/*
 * Tests date values counted in days from 30 December 1899 as day 0, negative before it, with the
 * fraction as the time of day. It covers encoding, decoding back, and the refusal of impossible
 * dates and times.
 */
#include "platform/core/DateUtils.h"
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DateUtils, EncodeAndDecodeAroundTheEpoch)
{
    struct Case { int y, m, d; double value; };
    const Case cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1899, 12, 29, -1},
        {2000, 1, 1, 36526}, {2020, 2, 29, 43890}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
        int y = 0, m = 0, d = 0;
        // The 0.75 is moved away from zero so the whole part stays the date: -1 becomes -1.75 and
        // still decodes to 29 December 1899.
        DecodeDate(c.value >= 0 ? c.value + 0.75 : c.value - 0.75, y, m, d); // with a time of day
        // The date is packed into one number so a failure prints all of it, e.g. 2020-2-29 gives
        // 20200229.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
    int y = 0, m = 0, d = 0;
    DecodeDate(-1.25, y, m, d); // 29 December 1899, 06:00
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    // A value far past 31 December 9999 decodes to year 0.
    DecodeDate(1e12, y, m, d);
    EXPECT_EQ(y, 0);
}

TEST(DateUtils, RefusesImpossibleDatesAndTimes)
{
    double v = 0;
    EXPECT_FALSE(TryEncodeDate(2021, 2, 29, v));
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, v));
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2100 below is the same.
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, v));
    EXPECT_FALSE(TryEncodeDate(2021, 13, 1, v));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
    EXPECT_THROW(EncodeDate(2021, 4, 31), EConvertError);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    // 6 hours 30 minutes is 6.5 of the day's 24 hours.
    EXPECT_DOUBLE_EQ(EncodeTime(6, 30, 0, 0), 6.5 / 24);
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(1, 60, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(1, 0, 60, 0, v));
    EXPECT_FALSE(TryEncodeTime(-1, 0, 0, 0, v));
    // Milliseconds run from 0 to 999.
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    // An invalid month gives 0 days rather than an error.
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
}
