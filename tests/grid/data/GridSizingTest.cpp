// Sizing, numbering, swapping and selection queries on a real string grid,
// and the measuring members the painter, the editor and the savers share.

#include "grid/core/ExtStringGrid.h"
#include "tests/support/GridForm.h"

#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

using namespace grid;
using platform::TPoint;

namespace {

using Form = testsupport::TGridForm<TExtStringGrid>;

// Measures one cell's text by passing the column as both column bounds of CalcCellTextSize with
// both flags off, and returns only the X extent of the resulting size.
int TextWidth(TExtStringGrid &grid, int col, int row)
{
    TPoint size;
    grid.CalcCellTextSize(col, col, size, false, false, row);
    return size.X;
}

} // namespace

TEST(GridSizing, AutoSizeColumnsTakesTheWidestTextPlusPadding)
{
    Form f(4);
    f.grid->SetGridLineWidth(1);
    f.grid->SetCells(2, 1, "short");
    f.grid->SetCells(2, 2, "a much longer text here");
    const int widest = std::max(TextWidth(*f.grid, 2, 2), TextWidth(*f.grid, 2, 1));
    // The test expects the widest text, plus the horizontal padding, plus twice the line width of
    // 1 set above, plus 2, plus the extra 10 passed to AutoSizeColumns. If the widest text were
    // 120, that gives 120 + padding + 4 + 10.
    const int expected = widest + f.grid->GetHorzPadding() + 2 * 1 + 2 + 10;
    f.grid->AutoSizeColumns(false, 10);
    EXPECT_EQ(f.grid->ColWidths(2), expected);
    EXPECT_EQ(f.grid->ColWidths(0), 50); // fixed columns stay

    // With a maximum of 60 the same auto size stops at 60, even though the long text needs more.
    f.grid->SetMaxColWidth(60);
    f.grid->AutoSizeColumns(false, 10);
    EXPECT_EQ(f.grid->ColWidths(2), 60);
    // The cap is set back to 0 before the minimum of 500 is set, so the expected 500 is not cut to
    // 60. The narrow text is then raised to the minimum.
    f.grid->SetMaxColWidth(0);
    f.grid->SetMinColWidth(500);
    f.grid->AutoSizeCol(2, 0);
    EXPECT_EQ(f.grid->ColWidths(2), 500);
}

TEST(GridSizing, SizeGrowOnlyNeverNarrows)
{
    Form f(3);
    f.grid->SetCells(1, 1, "x");
    f.grid->SetColWidths(1, 200);
    // Column 1 is 200 wide, far more than "x" needs. With grow only on, neither the explicit auto
    // size nor the call made while typing may shrink it. Once the option is off, the same auto
    // size narrows the column.
    f.grid->SetSizeGrowOnly(true);
    f.grid->AutoSizeCol(1, 0);
    EXPECT_EQ(f.grid->ColWidths(1), 200);
    f.grid->DoAutoSizeCol(1); // the call made while typing
    EXPECT_EQ(f.grid->ColWidths(1), 200);
    f.grid->SetSizeGrowOnly(false);
    f.grid->AutoSizeCol(1, 0);
    EXPECT_LT(f.grid->ColWidths(1), 200);
}

TEST(GridSizing, RowsToTheirLines)
{
    Form f(3);
    f.grid->SetMultilinecells(true);
    f.grid->SetWordWrap(false);
    // Each "\r" starts a new line, so row 1 counts three lines while multiline cells are on and
    // one line when they are off. Row 2 has no text and counts one line.
    f.grid->SetCells(3, 1, "one\rtwo\rthree");
    EXPECT_EQ(f.grid->MaxLinesInRow(1), 3);
    EXPECT_EQ(f.grid->MaxLinesInRow(2), 1);
    f.grid->SetMultilinecells(false);
    EXPECT_EQ(f.grid->MaxLinesInRow(1), 1);
    f.grid->SetMultilinecells(true);
    // The canvas gets the grid's font so that TextHeight measures what the grid sizes with. Each
    // line is expected to take h + h / 8. For h = 16 that is 18 per line, so row 1 is 4 + 3 * 18 =
    // 58 and row 2 is 4 + 18 = 22.
    f.grid->Canvas().Font = f.grid->Font();
    const int h = f.grid->Canvas().TextHeight("gh");
    f.grid->AutoSizeRows(false, 4);
    EXPECT_EQ(f.grid->RowHeights(1), 4 + 3 * (h + h / 8));
    EXPECT_EQ(f.grid->RowHeights(2), 4 + 1 * (h + h / 8));
    f.grid->SetMaxRowHeight(30);
    // Three lines plus 4 would need well over 30 pixels, so the maximum row height of 30 is what
    // the row gets.
    f.grid->SetRowHeightForLines(1, 3, 4);
    EXPECT_EQ(f.grid->RowHeights(1), 30);
}

TEST(GridSizing, AutoFitColumnsFillsTheWidthInProportion)
{
    Form f(3);
    f.grid->setGeometry(0, 0, 500, 200);
    f.grid->SetBorderStyle(platform::bsSingle);
    f.grid->SetGridLineWidth(1);
    f.grid->SetColCount(3);
    f.grid->SetColWidths(0, 20);
    f.grid->SetColWidths(1, 100);
    f.grid->SetColWidths(2, 300);
    f.grid->AutoFitColumns(false);
    // 500 - 20 (fixed) - 4 (border) = 476 = both columns and their 2 lines.
    EXPECT_EQ(f.grid->ColWidths(0), 20);
    // After the fixed column and the border are taken off, 476 remain; taking off the 2 lines
    // leaves 474 to share in the ratio 100 : 300. That gives 474 * 100 / 400 = 118.5, so 118, and
    // the other column takes the remaining 474 - 118 = 356.
    EXPECT_EQ(f.grid->ColWidths(1), 118);
    EXPECT_EQ(f.grid->ColWidths(2), 356);
    // Widths that add up to 0: equal shares instead of a division by zero.
    f.grid->SetColWidths(1, 0);
    f.grid->SetColWidths(2, 0);
    f.grid->AutoFitColumns(false);
    // With both widths at 0 the 474 pixels are split evenly, 237 each.
    EXPECT_EQ(f.grid->ColWidths(1), 237);
    EXPECT_EQ(f.grid->ColWidths(2), 237);
}

TEST(GridSizing, NumberingBothWays)
{
    struct Case {
        TSortDirection direction;
        int start;
        int offset;
        QStringList column; // rows 1 .. 5
    };
    // Ascending numbering gives row r the number r plus the offset, and descending counts 5 down
    // to 1. A start of 2 leaves the first two normal rows blank without renumbering the rest. An
    // offset of 10 adds 10 to every number.
    const Case cases[] = {
        {sdAscending, 0, 0, {"1", "2", "3", "4", "5"}},
        {sdDescending, 0, 0, {"5", "4", "3", "2", "1"}},
        {sdAscending, 2, 0, {"", "", "3", "4", "5"}},
        {sdAscending, 0, 10, {"11", "12", "13", "14", "15"}},
    };
    for (const Case &c : cases) {
        Form f(6);
        f.grid->SetAutoNumberDirection(c.direction);
        f.grid->SetAutoNumberStart(c.start);
        f.grid->SetAutoNumberOffset(c.offset);
        f.grid->AutoNumberCol(0);
        QStringList column;
        for (int r = 1; r < 6; ++r)
            column << f.grid->Cells(0, r);
        EXPECT_EQ(column, c.column) << c.direction << " " << c.start << " " << c.offset;
        EXPECT_EQ(f.grid->Cells(0, 0), QString());
    }
    Form f(2);
    // Numbering row 0 across four columns fills only columns 1 to 3. Descending, that is 3, 2, 1,
    // and the fixed column 0 is left out.
    f.grid->SetColCount(4);
    f.grid->SetAutoNumberDirection(sdDescending);
    f.grid->AutoNumberRow(0);
    EXPECT_EQ(f.grid->Cells(1, 0), QStringLiteral("3"));
    EXPECT_EQ(f.grid->Cells(3, 0), QStringLiteral("1"));
}

TEST(GridSizing, SwapColumnsKeepsTheSortOnItsData)
{
    Form f(3);
    f.grid->SetCells(1, 1, "a");
    f.grid->SetCells(3, 1, "c");
    f.grid->SetColWidths(1, 30);
    f.grid->SetColWidths(3, 70);
    // The sort column is column 3. After the swap the sort setting follows its data to column 1,
    // and swapping back returns it to 3. The widths 30 and 70 change places with the cells.
    f.grid->SortSettings().SetColumn(3);
    f.grid->SwapColumns(1, 3);
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("c"));
    EXPECT_EQ(f.grid->Cells(3, 1), QStringLiteral("a"));
    EXPECT_EQ(f.grid->ColWidths(1), 70);
    EXPECT_EQ(f.grid->ColWidths(3), 30);
    EXPECT_EQ(f.grid->SortSettings().Column(), 1);
    f.grid->SwapColumns(1, 3);
    EXPECT_EQ(f.grid->SortSettings().Column(), 3);
}

TEST(GridSizing, SwapRowsMovesHiddenCellsAndHeights)
{
    Form f(4);
    f.grid->SetCells(1, 1, "one");
    // Column 7 is filled before it is hidden, so its cell has to travel with row 1 while the
    // column is out of view. After unhiding, it is found in row 2 and row 1's cell is empty.
    f.grid->SetCells(7, 1, "hidden one");
    f.grid->SetCells(1, 2, "two");
    f.grid->SetRowHeights(1, 33);
    f.grid->HideColumn(7);
    f.grid->SwapRows(1, 2);
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("two"));
    EXPECT_EQ(f.grid->Cells(1, 2), QStringLiteral("one"));
    EXPECT_EQ(f.grid->RowHeights(2), 33);
    f.grid->UnHideColumnsAll();
    EXPECT_EQ(f.grid->Cells(7, 2), QStringLiteral("hidden one"));
    EXPECT_EQ(f.grid->Cells(7, 1), QString());
}

TEST(GridSizing, IsSelectedNeverForFixedCells)
{
    Form f(6);
    // Whatever selection mode is active, no cell in fixed column 0 (rows 0 to 5) or fixed row 0
    // (columns 0 to 7) may count as selected.
    auto check = [&](const char *mode) {
        for (int r = 0; r < 6; ++r)
            EXPECT_FALSE(f.grid->IsSelected(0, r)) << mode << " row " << r;
        for (int c = 0; c < 8; ++c)
            EXPECT_FALSE(f.grid->IsSelected(c, 0)) << mode << " col " << c;
    };
    // The rectangle deliberately includes the fixed corner, yet only the normal cells inside it
    // count as selected.
    f.grid->SelectCells(0, 0, 7, 5);
    check("rectangle");
    EXPECT_TRUE(f.grid->IsSelected(1, 1));
    f.grid->MouseActions().SetDisjunctCellSelect(true);
    // Including (0, 0) explicitly still does not select a fixed cell. Once disjunct cell mode is
    // on, the earlier rectangle no longer counts, so (1, 1) is unselected.
    f.grid->SelectedCells().Include(0, 0);
    f.grid->SelectedCells().Include(2, 3);
    check("cells");
    EXPECT_TRUE(f.grid->IsSelected(2, 3));
    EXPECT_FALSE(f.grid->IsSelected(1, 1));
    f.grid->MouseActions().SetDisjunctCellSelect(false);
    f.grid->MouseActions().SetDisjunctRowSelect(true);
    // Row 0 is flagged but stays unselected because it is fixed. Flagged row 4 selects every
    // normal cell in it, while row 3 stays unselected.
    f.grid->SetRowSelect(0, true);
    f.grid->SetRowSelect(4, true);
    check("rows");
    EXPECT_TRUE(f.grid->IsSelected(5, 4));
    EXPECT_FALSE(f.grid->IsSelected(5, 3));
    f.grid->MouseActions().SetDisjunctRowSelect(false);
    f.grid->MouseActions().SetDisjunctColSelect(true);
    // Flagging column 6 selects its normal cells, such as (6, 2); flagging column 0 selects
    // nothing because it is fixed.
    f.grid->SetColSelect(0, true);
    f.grid->SetColSelect(6, true);
    check("columns");
    EXPECT_TRUE(f.grid->IsSelected(6, 2));
}

TEST(GridSizing, DisjunctCellsPastRow65535)
{
    Form f(70000);
    f.grid->MouseActions().SetDisjunctCellSelect(true);
    // 65537 is 65536 + 1, so a row number kept in 16 bits would land on row 1, which the check
    // below rules out.
    f.grid->SelectedCells().Include(2, 65537);
    EXPECT_TRUE(f.grid->IsSelected(2, 65537));
    EXPECT_FALSE(f.grid->IsSelected(2, 1)); // 65537 cut to 16 bits
}

TEST(GridSizing, SelectedText)
{
    Form f(5);
    f.grid->SetCells(1, 1, "a");
    f.grid->SetCells(2, 1, "b");
    f.grid->SetCells(1, 2, "c");
    f.grid->SetCells(2, 2, "d");
    f.grid->SelectCells(1, 1, 2, 2);
    // Cells in a row are joined by a tab and rows by CR LF, with nothing after the last row.
    EXPECT_EQ(f.grid->SelectedText(), QStringLiteral("a\tb\r\nc\td"));

    f.grid->SetCells(1, 3, "x\r\ny");
    f.grid->SetCells(2, 3, "{\\rtf1 plain}");
    f.grid->SetMultilinecells(true);
    f.grid->SetExcelClipboardFormat(true);
    f.grid->SelectCells(1, 3, 2, 3);
    // In the Excel clipboard format with multiline cells, the cell holding a CR LF is quoted and
    // its break becomes "\v". The RTF cell contributes only its plain text "plain".
    EXPECT_EQ(f.grid->SelectedText(), QStringLiteral("\"x\vy\"\tplain"));

    // Flagged rows: a line break between them, none after the last.
    f.grid->MouseActions().SetDisjunctRowSelect(true);
    f.grid->SetRowSelect(1, true);
    f.grid->SetRowSelect(2, true);
    // The rectangle covers only row 2, but because rows 1 and 2 are flagged, the text still holds
    // both rows.
    f.grid->SelectCells(1, 2, 2, 2);
    EXPECT_EQ(f.grid->SelectedText(), QStringLiteral("a\tb\r\nc\td"));
}

TEST(GridSizing, PaddingsLinesAndColumnText)
{
    Form f(4);
    f.grid->SetXYOffset(platform::TPoint(2, 3));
    // An offset of (2, 3) counts on both sides, giving a padding of 4 and 6; with top-left only it
    // counts once, giving 2 and 3.
    EXPECT_EQ(f.grid->GetHorzPadding(), 4);
    EXPECT_EQ(f.grid->GetVertPadding(), 6);
    f.grid->SetXYOffsetTopLeftOnly(true);
    EXPECT_EQ(f.grid->GetHorzPadding(), 2);
    EXPECT_EQ(f.grid->GetVertPadding(), 3);

    f.grid->SetCells(2, 1, "ab");
    f.grid->SetCells(2, 2, "abcd");
    // The length is in characters of the longest text, so "abcd" gives 4. A column with no text
    // gives 0.
    EXPECT_EQ(f.grid->GetMaxColumnTextLength(2), 4);
    EXPECT_EQ(f.grid->GetMaxColumnTextLength(5), 0);
    f.grid->SetCells(2, 3, "x\r\nabcdefg");
    EXPECT_EQ(f.grid->GetMaxColumnTextLength(2), 4); // first lines only
    f.grid->SetMultilinecells(true);
    // The first line "x" of the two-line cell counts 1, so the maximum stays 4 until multiline
    // cells let "abcdefg" count 7.
    EXPECT_EQ(f.grid->GetMaxColumnTextLength(2), 7);
}

TEST(GridSizing, RotatedTextStartsInsideTheShrunkCell)
{
    Form f(2);
    f.grid->Canvas().Font = f.grid->Font();
    const int cx = f.grid->Canvas().TextWidth("Rotated");
    // The expected values place the text 2 pixels inside the 10..210 by 10..40 rectangle. At angle
    // 0 with alignment argument 1 it ends at the right edge: Left = 210 - 2 - cx and Top = 10 + 2.
    platform::TRect r(10, 10, 210, 40);
    f.grid->CalcRotatedTextRect(r, 0, "Rotated", 1, 0);
    EXPECT_EQ(r.Left, 208 - cx);
    EXPECT_EQ(r.Top, 12);
    r = platform::TRect(10, 10, 60, 300);
    // At 90 degrees with alignment argument 0, the expected Top is 12 + cx, the text width
    // measured down from the shrunk top.
    f.grid->CalcRotatedTextRect(r, 90, "Rotated", 0, 0);
    EXPECT_EQ(r.Top, 12 + cx);
}

TEST(GridSizing, ChangeScaleScalesTheFonts)
{
    Form f(2);
    platform::TFont fixed = f.grid->FixedFont();
    fixed.SetSize(10);
    f.grid->SetFixedFont(fixed);
    // Scaling by 3 / 2 turns the fixed font's size of 10 into 15. Scaling by 2 / 2 then leaves it
    // at 15.
    f.grid->ChangeScale(3, 2);
    EXPECT_EQ(f.grid->FixedFont().Size(), 15);
    EXPECT_EQ(f.grid->ActiveCellFont().Size(), 12);
    f.grid->ChangeScale(2, 2);
    EXPECT_EQ(f.grid->FixedFont().Size(), 15);
}

namespace {

// The region the viewport is asked to paint.
struct TPaintedRegion : QObject {
    // Collects the union of every paint region the viewport receives. The filter returns false so
    // that painting still takes place.
    QRegion Region;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

TEST(GridSizing, InvalidateGridRectRepaintsExactlyItsCells)
{
    Form f(8);
    f.Show();
    // Pending paints from showing the form are processed before the filter is installed, so they
    // are not counted.
    QCoreApplication::processEvents();
    TPaintedRegion painted;
    f.grid->viewport()->installEventFilter(&painted);
    f.grid->InvalidateGridRect(platform::TGridRect{2, 3, 2, 3});
    QCoreApplication::processEvents();
    // Invalidating the single cell (2, 3) must repaint exactly its CellRect and nothing more.
    EXPECT_EQ(painted.Region, QRegion(platform::ToQRect(f.grid->CellRect(2, 3))));
    painted.Region = QRegion();
    f.grid->InvalidateGridRect(platform::TGridRect{1, 1, 3, 2});
    QCoreApplication::processEvents();
    const QRect a = platform::ToQRect(f.grid->CellRect(1, 1));
    const QRect b = platform::ToQRect(f.grid->CellRect(3, 2));
    // For the block from (1, 1) to (3, 2), the painted region is the bounding rectangle of its two
    // corner cells.
    EXPECT_EQ(painted.Region, QRegion(a.united(b)));
    f.grid->viewport()->removeEventFilter(&painted);
}

TEST(GridSizing, SizeToCellsAndAutoSizeCells)
{
    Form f(4);
    f.Show(); // the viewport follows the grid's size once shown
    f.grid->SetColCount(3);
    f.grid->SetColWidths(0, 30);
    f.grid->SetColWidths(1, 40);
    f.grid->SetColWidths(2, 50);
    f.grid->SizeToCols();
    // The three column widths add up to 30 + 40 + 50 = 120.
    EXPECT_EQ(f.grid->viewport()->width(), 120);
    f.grid->SizeToRows();
    // Four rows at the default height of 20 give 80.
    EXPECT_EQ(f.grid->viewport()->height(), 4 * 20);
    f.grid->SetScrollBars(platform::ssBoth);
    f.grid->SetRowHeights(2, 33);
    f.grid->SizeToCells();
    // With row 2 at 33, the height is 3 * 20 + 33 = 93. Turning on both scroll bars beforehand
    // does not stop the resize, and the setting is kept.
    EXPECT_EQ(f.grid->viewport()->height(), 3 * 20 + 33);
    EXPECT_EQ(f.grid->ScrollBars(), platform::ssBoth);

    f.grid->SetCells(1, 1, "a text much wider than forty pixels");
    f.grid->SetCells(2, 1, "x");
    f.grid->SetRowHeights(1, 5);
    // Column 1 widens for its long text, column 2 narrows to fit "x", and row 1 grows past its 5
    // pixels.
    f.grid->AutoSizeCells(false, 4, 2);
    EXPECT_GT(f.grid->ColWidths(1), 100);
    EXPECT_LT(f.grid->ColWidths(2), 50);
    EXPECT_GT(f.grid->RowHeights(1), 5);
    EXPECT_EQ(f.grid->ColWidths(0), 30); // fixed columns stay
    f.grid->SetSizeGrowOnly(true);
    f.grid->SetColWidths(2, 80);
    // With grow only on, the 80 wide column 2 keeps its width even though "x" needs far less.
    f.grid->AutoSizeCells(false, 4, 2);
    EXPECT_EQ(f.grid->ColWidths(2), 80);
}
