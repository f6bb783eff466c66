// The item selector's geometry as tables: cell sizes by layout, cells in
// rows, hit testing, navigation targets, visible items and the scroll
// position that shows an item.

#include "grid/dropdown/ItemSelectorLayout.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TRect;
using platform::TSize;

// Cells fill each row left to right before starting the next, and the panel is the offset on both
// sides plus the cells: 2 + 2 × 30 + 2 = 64 wide, and the five items take three rows, so 2 + 3 ×
// 20 + 2 = 64 high.
TEST(ItemSelectorLayout, CellsInRowsAndThePanelSize)
{
    const TItemCells cells = LayoutItemCells(5, TSize(30, 20), 2, 2, 2);
    const std::vector<TRect> expected{TRect(2, 2, 32, 22), TRect(32, 2, 62, 22), TRect(2, 22, 32, 42),
                                      TRect(32, 22, 62, 42), TRect(2, 42, 32, 62)};
    EXPECT_EQ(cells.Rects, expected);
    EXPECT_EQ(cells.Width, 64);
    EXPECT_EQ(cells.Height, 64);

    struct Row {
        int count, columns;
        TSize cell;
        int offX, offY;
        int width, height;
        TRect last;
    };
    // The fourth row traces as follows: four items in three columns of 10 × 10 give 5 + 30 + 5 =
    // 40 by 1 + 2 × 10 + 1 = 22, and the fourth cell starts the second row at (5, 11).
    const Row rows[] = {
        {0, 3, TSize(30, 20), 2, 2, 100, 50, TRect()},             // no items: 100 x 50
        {1, 1, TSize(30, 20), 2, 2, 34, 24, TRect(2, 2, 32, 22)},  // one cell
        {3, 3, TSize(10, 10), 0, 0, 30, 10, TRect(20, 0, 30, 10)}, // one full row
        {4, 3, TSize(10, 10), 5, 1, 40, 22, TRect(5, 11, 15, 21)}, // a second row begins
        {7, 1, TSize(8, 4), 2, 3, 12, 34, TRect(2, 27, 10, 31)},   // one column
    };
    for (const Row &r : rows) {
        const TItemCells c = LayoutItemCells(r.count, r.cell, r.columns, r.offX, r.offY);
        SCOPED_TRACE(testing::Message() << r.count << " items in " << r.columns << " columns");
        EXPECT_EQ(int(c.Rects.size()), r.count);
        EXPECT_EQ(c.Width, r.width);
        EXPECT_EQ(c.Height, r.height);
        if (r.count > 0) {
            EXPECT_EQ(c.Rects.back(), r.last);
        }
    }
}

// The caption's 4 pixels of air are added to its width only, and the height takes the taller of
// image and caption. For the first row that gives 8 + 16 + 4 + 44 = 72 wide and 8 + max(16, 13) =
// 24 high.
TEST(ItemSelectorLayout, CellSizeByLayout)
{
    struct Row {
        TItemLayout layout;
        int w, h, tw, th;
        TSize expected;
    };
    // Inner margins 4 and 4, gap 4; a caption gets 4 pixels of air.
    const Row rows[] = {
        {ilCaptionRight, 16, 16, 40, 13, TSize(8 + 16 + 4 + 44, 24)},
        {ilCaptionLeft, 16, 16, 40, 13, TSize(8 + 16 + 4 + 44, 24)},
        {ilCaptionRight, 0, 0, 40, 13, TSize(8 + 44, 21)},   // no image: no gap
        {ilCaptionRight, 16, 16, 0, 0, TSize(8 + 16, 24)},   // no caption: no gap
        {ilCaptionLeft, 14, 14, 10, 30, TSize(8 + 14 + 4 + 14, 38)},
        {ilCaptionTop, 16, 16, 40, 13, TSize(8 + 44, 8 + 16 + 4 + 13)},
        {ilCaptionBottom, 50, 16, 40, 13, TSize(8 + 50, 8 + 16 + 4 + 13)},
        {ilCaptionBottom, 14, 14, 0, 0, TSize(8 + 14, 8 + 14)},
        {ilCaptionTop, 0, 0, 20, 13, TSize(8 + 24, 8 + 13)},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ItemCellSize(r.layout, r.w, r.h, r.tw, r.th, 4, 4, 4), r.expected)
            << r.layout << " " << r.w << "x" << r.h << " " << r.tw << "x" << r.th;
}

// A cell holds its left and top edges but not its right and bottom ones, so (31, 21) is still item
// 0 while (62, 5) and (2, 62) hit nothing. The point (40, 50) falls in the empty slot beside item
// 4.
TEST(ItemSelectorLayout, HitTestingTakesLeftAndTopEdgesIn)
{
    const TItemCells cells = LayoutItemCells(5, TSize(30, 20), 2, 2, 2);
    struct Row {
        int x, y, item;
    };
    const Row rows[] = {{2, 2, 0},   {31, 21, 0}, {32, 2, 1}, {32, 22, 3}, {2, 42, 4},
                        {1, 2, -1},  {62, 5, -1}, {40, 50, -1}, {31, 61, 4}, {2, 62, -1}};
    for (const Row &r : rows)
        EXPECT_EQ(ItemAtPos(cells.Rects, r.x, r.y), r.item) << r.x << "," << r.y;
}

// With nothing selected (-1), both directions pick item 0. At either end the result is
// std::nullopt rather than a wrapped index.
TEST(ItemSelectorLayout, NavigationDoesNotWrap)
{
    EXPECT_EQ(NextItem(-1, 5), 0) << "nothing selected: the first";
    EXPECT_EQ(NextItem(2, 5), 3);
    EXPECT_EQ(NextItem(4, 5), std::nullopt) << "the last stays";
    EXPECT_EQ(PreviousItem(-1, 5), 0);
    EXPECT_EQ(PreviousItem(3, 5), 2);
    EXPECT_EQ(PreviousItem(0, 5), std::nullopt) << "the first stays";
    EXPECT_EQ(NextItem(-1, 0), std::nullopt) << "no items";
    EXPECT_EQ(PreviousItem(-1, 0), std::nullopt);
}

// Only whole rows count: 100 / 24 gives 4 rows, and 4 × 3 is 12. With the bar, 80 / 24 gives 3
// rows, so 9. An item height of 0 yields 0 instead of dividing.
TEST(ItemSelectorLayout, VisibleItemsAndNoDivisionByAZeroHeight)
{
    EXPECT_EQ(VisibleItemCount(100, false, 24, 3), 12);
    EXPECT_EQ(VisibleItemCount(100, true, 24, 3), 9) << "20 pixels for the horizontal bar";
    EXPECT_EQ(VisibleItemCount(23, false, 24, 1), 0);
    EXPECT_EQ(VisibleItemCount(100, false, 0, 3), 0);
}

// An item above the view moves the position by its top (40 − 15 = 25), with the margin taken off
// as well (22). An item below moves it by its overshoot (110 − 100 = 10) plus the margin (12).
TEST(ItemSelectorLayout, TheScrollPositionThatShowsAnItem)
{
    struct Row {
        int top, bottom, margin, client, position;
        std::optional<int> expected;
    };
    const Row rows[] = {
        {10, 30, 0, 100, 40, std::nullopt}, // shows already
        {-15, 5, 0, 100, 40, 25},           // above: its top to the client's top
        {-15, 5, 3, 100, 40, 22},           // with the margin
        {90, 110, 0, 100, 0, 10},           // below: its bottom to the client's bottom
        {90, 110, 2, 100, 0, 12},
        {90, 250, 0, 100, 0, 90},           // taller than the client: from its top
        {0, 100, 0, 100, 7, std::nullopt},  // exactly fills
    };
    for (const Row &r : rows)
        EXPECT_EQ(ScrollIntoViewPosition(r.top, r.bottom, r.margin, r.client, r.position), r.expected)
            << r.top << ".." << r.bottom << " margin " << r.margin;
}
