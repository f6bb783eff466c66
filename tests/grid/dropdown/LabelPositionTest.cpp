// Where an attached label sits beside its control.

#include "grid/dropdown/LabelPosition.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TPoint;
using platform::TRect;

TEST(LabelPosition, TheTable)
{
    // A control at (100, 50) sized 80 x 20; a label 30 x 14 whose caption
    // measures 28; margin 4.
    const TRect control(100, 50, 180, 70);
    const TPoint expected[] = {
        {68, 50}, {68, 53}, {68, 56}, {100, 32}, {100, 74}, {96, 50}, {96, 53}, {96, 56},
        {125, 32}, {125, 74}, {184, 50}, {184, 53}, {184, 56}, {150, 32}, {150, 74},
    };
    for (int p = lpLeftTop; p <= lpBottomRight; ++p)
        EXPECT_EQ(LabelOrigin(TLabelPosition(p), 4, control, 30, 14, 28), expected[p]) << p;
    // A label 5 pixels wider than the control, centred above: 2 to the left
    // (halving toward zero).
    EXPECT_EQ(LabelOrigin(lpTopCenter, 0, control, 85, 14, 80).X, 98);
    // lpLeftTopLeft with no margin starts at the control's left edge.
    EXPECT_EQ(LabelOrigin(lpLeftTopLeft, 0, control, 30, 14, 28).X, 100);
}
