// The wall clock a test can set, and the time of day of a date-time value.

#include "platform/core/WallClock.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(WallClock, ATestSetsTheTimeAndGetsTheSystemsBack)
{
    const TDateTime set = EncodeDate(2024, 3, 9) + EncodeTime(13, 45, 30, 0);
    {
        ScopedWallClock clock([set] { return set; });
        EXPECT_EQ(Now(), set);
        {
            ScopedWallClock inner([] { return 1.5; });
            EXPECT_EQ(Now(), 1.5);
        }
        EXPECT_EQ(Now(), set) << "the outer source comes back";
    }
    // The system's clock again: today's date, within a day of Qt's.
    const QDate today = QDate::currentDate();
    const double days = EncodeDate(today.year(), today.month(), today.day());
    EXPECT_LE(std::fabs(std::trunc(Now()) - days), 1.0);
}

TEST(DateUtils, DecodeTimeRoundsToTheMillisecond)
{
    struct Row {
        TDateTime value;
        int h, m, s, ms;
    };
    const Row rows[] = {
        {0, 0, 0, 0, 0},
        {0.5, 12, 0, 0, 0},
        {EncodeTime(23, 59, 59, 999), 23, 59, 59, 999},
        {45000.75, 18, 0, 0, 0},
        {-1.25, 6, 0, 0, 0},
        {0.99999999999, 0, 0, 0, 0}, // rounds to a whole day
        {EncodeTime(12, 34, 56, 0) + 3, 12, 34, 56, 0},
    };
    for (const Row &r : rows) {
        int h = -1, m = -1, s = -1, ms = -1;
        DecodeTime(r.value, h, m, s, ms);
        EXPECT_EQ(h, r.h) << r.value;
        EXPECT_EQ(m, r.m) << r.value;
        EXPECT_EQ(s, r.s) << r.value;
        EXPECT_EQ(ms, r.ms) << r.value;
    }
}
