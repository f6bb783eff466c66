#include "platform/gridstore/GridLayout.h"
#include "tests/support/PlatformPrinters.h"

#include <gtest/gtest.h>

using platform::TGridLayout;
using platform::TRect;

namespace {

// 10 columns of 64 pixels (column 0 fixed, 40 wide), 1,000,000 rows of 20
// pixels (row 0 fixed, 30 high), no lines, a 300 x 200 client area: the
// fixed row leaves 170 pixels, 8 whole rows and a part of the ninth.
TGridLayout Sample()
{
    TGridLayout g;
    g.Cols.SetDefaultSize(64);
    g.Cols.SetCount(10);
    g.Cols.SetSize(0, 40);
    g.Rows.SetDefaultSize(20);
    g.Rows.SetCount(1000000);
    g.Rows.SetSize(0, 30);
    g.FixedCols = 1;
    g.FixedRows = 1;
    g.LeftCol = 1;
    g.TopRow = 1;
    g.ClientWidth = 300;
    g.ClientHeight = 200;
    return g;
}

} // namespace

TEST(GridLayoutTest, CellRectsInAndOutOfView)
{
    TGridLayout g = Sample();
    g.LeftCol = 2;
    g.TopRow = 999990;
    struct Row {
        int col, row;
        TRect rect;
    } rows[] = {
        {0, 0, TRect(0, 0, 40, 30)},            // fixed corner
        {2, 0, TRect(40, 0, 104, 30)},          // header of the first scrolled-in column
        {0, 999990, TRect(0, 30, 40, 50)},      // row header of the top row
        {2, 999990, TRect(40, 30, 104, 50)},
        {5, 999998, TRect(232, 190, 296, 210)}, // partly in view: whole rectangle
        {6, 999998, TRect(296, 190, 360, 210)}, // 4 pixels in view
        {7, 999998, TRect()},                   // right of the view
        {1, 999990, TRect()},                   // scrolled out to the left
        {2, 999989, TRect()},                   // scrolled out above
        {2, 999999, TRect()},                   // below the view
        {10, 0, TRect()},                       // no such column
        {-1, 0, TRect()},
    };
    for (const Row &row : rows)
        EXPECT_EQ(g.CellRect(row.col, row.row), row.rect) << "cell " << row.col << "," << row.row;
    // The bounds of a cell out of view still follow from the sizes.
    EXPECT_EQ(g.CellBounds(1, 999989), TRect(-24, 10, 40, 30));
    // A row scrolled away above the view changes its height: what is in
    // view stays where it was, what is above moves further up.
    g.Rows.SetSize(999989, 50);
    EXPECT_EQ(g.CellRect(2, 999990), TRect(40, 30, 104, 50));
    EXPECT_EQ(g.CellBounds(2, 999989), TRect(40, -20, 104, 30));
    g.Rows.Remove(999980, 5);
    g.TopRow = 999985;
    EXPECT_EQ(g.CellRect(2, 999985), TRect(40, 30, 104, 50));
}

TEST(GridLayoutTest, MouseToCellIsTheInverseOfCellRect)
{
    TGridLayout g = Sample();
    g.TopRow = 999990;
    struct Row {
        int x, y, col, row;
    } rows[] = {{0, 0, 0, 0},          {39, 29, 0, 0},       {40, 30, 1, 999990}, {103, 49, 1, 999990},
                {104, 50, 2, 999991}, {299, 199, 5, 999998}, {300, 10, -1, -1},  {-1, 10, -1, -1},
                {10, 200, -1, -1}};
    for (const Row &row : rows) {
        int col = 0, r = 0;
        g.MouseToCell(row.x, row.y, col, r);
        EXPECT_EQ(col, row.col) << "point " << row.x << "," << row.y;
        EXPECT_EQ(r, row.row) << "point " << row.x << "," << row.y;
    }
    // Past the last row: no cell.
    g.TopRow = g.MaxTopRow();
    int col = 0, r = 0;
    g.MouseToCell(50, 199, col, r);
    EXPECT_EQ(r, -1);
}

TEST(GridLayoutTest, VisibleCountsAndScrollLimits)
{
    TGridLayout g = Sample();
    EXPECT_EQ(g.VisibleRowCount(), 8);
    EXPECT_EQ(g.LastVisibleRow(), 9);
    EXPECT_EQ(g.VisibleColCount(), 4);
    EXPECT_EQ(g.LastVisibleCol(), 5);
    EXPECT_EQ(g.MaxTopRow(), 1000000 - 8);
    EXPECT_EQ(g.MaxLeftCol(), 10 - 4);
    g.TopRow = g.MaxTopRow();
    EXPECT_EQ(g.VisibleRowCount(), 8);
    EXPECT_EQ(g.LastVisibleRow(), 999999);
    // A taller row near the end lowers what fits there.
    g.Rows.SetSize(999999, 100);
    EXPECT_EQ(g.MaxTopRow(), 1000000 - 4);
    // A view smaller than one row still counts one row and scrolls to the last.
    g.ClientHeight = 35;
    g.TopRow = 1;
    EXPECT_EQ(g.VisibleRowCount(), 1);
    EXPECT_EQ(g.MaxTopRow(), 999999);
    // All rows fit: nothing to scroll.
    g.Rows.SetCount(4);
    g.ClientHeight = 200;
    EXPECT_EQ(g.MaxTopRow(), 1);
}

TEST(GridLayoutTest, LinesSeparateCellsAndCountInTheHitZone)
{
    TGridLayout g = Sample();
    g.Cols.SetLineWidth(2);
    g.Rows.SetLineWidth(2);
    EXPECT_EQ(g.CellRect(1, 1), TRect(42, 32, 106, 52));
    int col = 0, row = 0;
    g.MouseToCell(41, 31, col, row); // on the lines after the fixed cell
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    // Whole rows: 8 rows take 8 * 22 - 2 = 174 > 168 pixels, 7 fit.
    EXPECT_EQ(g.VisibleRowCount(), 7);
}

TEST(GridLayoutTest, RightToLeftMirrorsColumnsOnly)
{
    TGridLayout g = Sample();
    g.RightToLeft = true;
    EXPECT_EQ(g.CellRect(0, 0), TRect(260, 0, 300, 30));
    EXPECT_EQ(g.CellRect(1, 1), TRect(196, 30, 260, 50));
    int col = 0, row = 0;
    g.MouseToCell(259, 30, col, row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
    g.MouseToCell(299, 0, col, row);
    EXPECT_EQ(col, 0);
}
