// Rotated-text placement and the fit of column widths, without a widget.

#include "grid/core/model/CellPlacement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace grid;

TEST(CellPlacement, AlignRotatedTextEveryQuadrantAndAlignment)
{
    // R = (10, 20) - (110, 80); projections wc 30, hs 5, ws 12, hc 7.
    struct Case {
        int angle;
        int left[3]; // HAlign 0 left, 1 right, 2 centre
        int top[3];  // VAlign 0 top, 1 centre, 2 bottom
    };
    const Case cases[] = {
        {45, {10, 75, 42}, {32, 52, 73}},
        {135, {40, 105, 73}, {39, 59, 80}},
        {225, {45, 110, 78}, {27, 47, 68}},
        {315, {15, 80, 47}, {20, 40, 61}},
    };
    for (const Case &c : cases) {
        for (int h = 0; h < 3; ++h) {
            for (int v = 0; v < 3; ++v) {
                platform::TRect r(10, 20, 110, 80);
                AlignRotatedText(r, h, v, c.angle, 30, 5, 12, 7);
                EXPECT_EQ(r.Left, c.left[h]) << c.angle << " h" << h;
                EXPECT_EQ(r.Top, c.top[v]) << c.angle << " v" << v;
                EXPECT_EQ(r.Right, 110);
                EXPECT_EQ(r.Bottom, 80);
            }
        }
    }
    // The quadrant edges belong to the lower quadrant.
    platform::TRect r(10, 20, 110, 80);
    AlignRotatedText(r, 0, 0, 90, 30, 5, 12, 7);
    EXPECT_EQ(r.Left, 10);
    r = platform::TRect(10, 20, 110, 80);
    AlignRotatedText(r, 0, 0, 180, 30, 5, 12, 7);
    EXPECT_EQ(r.Left, 40);
    // Other alignment values leave the coordinate.
    r = platform::TRect(10, 20, 110, 80);
    AlignRotatedText(r, 3, 7, 45, 30, 5, 12, 7);
    EXPECT_EQ(r, platform::TRect(10, 20, 110, 80));
}

TEST(CellPlacement, PlainAndUprightText)
{
    TRotatedExtent e = RotatedExtent(100, 20, 0);
    EXPECT_EQ(e.Wc, 100);
    EXPECT_EQ(e.Hs, 0);
    EXPECT_EQ(e.Ws, 0);
    EXPECT_EQ(e.Hc, 20);
    platform::TRect r(0, 0, 300, 40);
    AlignRotatedText(r, 1, 0, 0, e.Wc, e.Hs, e.Ws, e.Hc);
    EXPECT_EQ(r.Left, 300 - 100);

    e = RotatedExtent(100, 20, 90);
    EXPECT_EQ(e.Wc, 0);
    EXPECT_EQ(e.Ws, 100);
    EXPECT_EQ(e.Hs, 20);
    r = platform::TRect(0, 5, 40, 300);
    AlignRotatedText(r, 0, 0, 90, e.Wc, e.Hs, e.Ws, e.Hc);
    EXPECT_EQ(r.Top, 5 + 100);
}

TEST(CellPlacement, FitColumnWidths)
{
    struct Case {
        std::vector<int> widths;
        int available;
        int lines;
        bool changed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // 500 pixels less a fixed column of 20 and a 3-D border of 4; two
        // grid lines: 1:3 up to rounding, the sum and lines fill 476.
        {{100, 300}, 476, 2, true, {118, 356}},
        {{100, 200}, 300, 0, false, {100, 200}},
        {{0, 0, 0}, 100, 0, true, {34, 33, 33}},
        {{1, 1}, 7, 0, true, {3, 4}},     // a negative rest goes to the widest
        {{10, 10}, 25, 0, true, {13, 12}}, // the first of equals
        {{50}, 80, 1, true, {79}},
    };
    for (const Case &c : cases) {
        std::vector<int> widths = c.widths;
        EXPECT_EQ(FitColumnWidths(widths, c.available, c.lines), c.changed) << c.available;
        EXPECT_EQ(widths, c.expected) << c.available;
        if (c.changed) {
            int sum = c.lines;
            for (int w : widths)
                sum += w;
            EXPECT_EQ(sum, c.available);
        }
    }
}
