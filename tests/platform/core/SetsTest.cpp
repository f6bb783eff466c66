/*
 * Checks TSet, a bit set over an enum: each member is the bit at its ordinal, so cRed and cBlue
 * give 0b101, and cLast, at ordinal 31, sets the top bit of the default storage. Including a
 * member twice or excluding an absent one leaves the bits unchanged. The second template argument
 * picks a narrower storage type.
 */
#include "platform/core/Sets.h"

#include <gtest/gtest.h>

using platform::TSet;

namespace {
enum TColour : std::uint8_t { cRed, cGreen, cBlue, cLast = 31 };
}

TEST(SetsTest, MembersAreBitsOfTheirOrdinals)
{
    TSet<TColour> set{cRed, cBlue};
    EXPECT_TRUE(set.Contains(cRed));
    EXPECT_FALSE(set.Contains(cGreen));
    EXPECT_EQ(set.ToBits(), 0b101u);
    set.Include(cLast);
    set.Include(cRed); // twice is once
    set.Exclude(cBlue);
    set.Exclude(cGreen); // absent: nothing
    EXPECT_EQ(set.ToBits(), (1u << 31) | 1u);
    EXPECT_EQ(set, (TSet<TColour>{cLast, cRed}));
    EXPECT_FALSE(set.IsEmpty());
    EXPECT_TRUE(TSet<TColour>().IsEmpty());

    TSet<TColour, std::uint8_t> byte{cGreen};
    byte.Exclude(cRed);
    EXPECT_EQ(byte.ToBits(), std::uint8_t(0b10));
}
