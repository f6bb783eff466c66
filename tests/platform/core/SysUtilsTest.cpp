/*
 * Checks the platform's rounding and truncation helpers, and that a conversion error is caught
 * through the base exception type with its message intact, both as a QString and as the what()
 * text.
 */
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

using platform::Round;
using platform::Trunc;

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    struct Case { double in; std::int64_t out; };
    // Exact halves go to the even integer (2.5 gives 2, 2886.5 gives 2886, 2887.5 gives 2888),
    // while values just off a half, such as 2.5001 or -2.5001, round to the nearer integer.
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {0.0, 0}, {2165.4, 2165}, {2886.5, 2886}, {2887.5, 2888},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Round(c.in), c.out) << "Round(" << c.in << ")";
}

TEST(Trunc, CutsTowardZero)
{
    // Truncation drops the fraction toward zero, so -2.9 gives -2, where rounding would give -3.
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(0.0), 0);
}

TEST(Exception, CarriesItsMessage)
{
    try {
        throw platform::EConvertError(QStringLiteral("'x' is not a valid integer value"));
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid integer value"));
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
}
