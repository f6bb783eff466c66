// The selection beside the platform's rectangle: the disjunct cell list
// and its queries, row and column flags from keys, selecting columns and
// rows, the modified-rows reset.

#include "NavigationFixture.h"

#include "platform/core/Collections.h"

#include <gtest/gtest.h>

using namespace gridtest;
using platform::TGridCoord;
using platform::TGridRect;

namespace {

// Exercises the grid's selection bookkeeping on sketched grids: the disjunct cell list filled by
// SetSelectedCells, Include and the Ctrl+Space and Shift keys, and the rectangle that answers the
// same queries when that mode is off. Further tests cover the disjunct row and column flags,
// SelectionToRowSelect stopping above footer rows, clearing modified-row marks, and IntegralHeight
// rounding a resize. Each test builds its own TSketchGrid, so no selection state carries over, and
// the mouse-action switches are set before the calls whose behaviour they change.
const std::vector<const char *> &Plain = PlainSketch();

// Rows 4 and 5 are the footer rows, as the FooterRowsNotCounted case shows: a selection reaching
// into them counts only rows 2 and 3.
const std::vector<const char *> Footers{
    "# # # # #",
    "# . . . .",
    "# . . . .",
    "# . . . .",
    "F F F F F",
    "F F F F F",
};

// Per the RightCellIsABlockBase case, the M and > cells form blocks whose base counts for its
// whole width: columns 3 and 4 selected count as three, because column 4 is a base reaching over
// column 5.
const std::vector<const char *> Blocks{
    "# # # # # #",
    "# M > . M >",
    "# . . . . .",
};

// Renders the grid's cell list as space-separated "X,Y" pairs in list order, so a test compares
// order as well as content; in rectangle mode the list walks the rectangle column by column.
QString Listed(grid::TExtStringGrid &g)
{
    QStringList l;
    for (int i = 0; i < g.SelectedCells().Count(); ++i) {
        const TGridCoord c = g.SelectedCell(i);
        l << QStringLiteral("%1,%2").arg(c.X).arg(c.Y);
    }
    return l.join(u' ');
}

} // namespace

TEST(SelectedCells, ACellIsListedOnceAndRemovedAgain)
{
    TSketchGrid t(Plain);
    t.g->MouseActions().SetDisjunctCellSelect(true);
    t.g->SetSelectedCells(2, 3, true);
    // A second include of the same cell is ignored, so the count stays at two.
    t.g->SetSelectedCells(2, 3, true);
    t.g->SetSelectedCells(4, 1, true);
    EXPECT_EQ(Listed(*t.g), QStringLiteral("2,3 4,1"));
    EXPECT_EQ(t.g->SelectedCellsCount(), 2);
    EXPECT_TRUE(t.g->GetSelectedCells(2, 3));
    t.g->SetSelectedCells(2, 3, false);
    EXPECT_FALSE(t.g->GetSelectedCells(2, 3));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("4,1"));
    // With one cell left, index 1 is past the end and raises EListError rather than returning a
    // default coordinate.
    EXPECT_THROW(t.g->SelectedCell(1), platform::EListError);
    // Far rows keep their own identity (no packing into 16 bits).
    t.g->SelectedCells().Include(2, 65536 + 3);
    EXPECT_FALSE(t.g->GetSelectedCells(2, 3));
    EXPECT_EQ(t.g->SelectedCell(1).Y, 65539);
    // Without the mode the rectangle answers.
    t.g->MouseActions().SetDisjunctCellSelect(false);
    // With the mode off, GetSelectedCells consults only the rectangle, so (4,1), still in the
    // list, now answers false.
    t.g->SetSelection(TGridRect{1, 1, 2, 2});
    EXPECT_TRUE(t.g->GetSelectedCells(2, 2));
    EXPECT_FALSE(t.g->GetSelectedCells(4, 1));
}

TEST(SelectedCells, WithoutTheModeTheCountWalksTheRectangleColumnByColumn)
{
    TSketchGrid t(Plain);
    t.g->SetSelection(TGridRect{1, 1, 2, 3});
    // A rectangle of columns 1 to 2 and rows 1 to 3 gives six cells, listed down column 1 first.
    EXPECT_EQ(t.g->SelectedCellsCount(), 6);
    EXPECT_EQ(Listed(*t.g), QStringLiteral("1,1 1,2 1,3 2,1 2,2 2,3"));
    // Start moves the current cell and collapses the rectangle onto that single cell.
    t.Start(3, 4);
    EXPECT_EQ(t.g->SelectedCellsCount(), 1);
    EXPECT_EQ(Listed(*t.g), QStringLiteral("3,4"));
    t.g->MouseActions().SetDisjunctCellSelect(true);
    // Clearing in disjunct mode also resets the rectangle to 1,1, as the Sel check shows.
    t.g->ClearSelectedCells();
    EXPECT_EQ(t.g->SelectedCellsCount(), 0);
    EXPECT_EQ(t.Sel(), QStringLiteral("1,1-1,1"));
}

TEST(SelectedCells, RowAndColumnCounts)
{
    struct TCase {
        const char *name;
        const std::vector<const char *> *sketch;
        TGridRect selection;
        int cols, rows;
        bool threeWide; // the block at (1, 1) made three columns wide
    };
    // Each case gives the expected column and row counts for a rectangle; Plain {1, 2, 3, 4} spans
    // columns 1 to 3 and rows 2 to 4, three of each.
    const TCase cases[]{
        {"Plain", &Plain, {1, 2, 3, 4}, 3, 3, false},
        {"FooterRowsNotCounted", &Footers, {1, 2, 2, 5}, 2, 2, false},
        {"BaseOfAThreeWideBlock", &Blocks, {1, 1, 1, 1}, 3, 1, true},
        {"RightCellIsABlockBase", &Blocks, {3, 1, 4, 1}, 3, 1, false},
    };
    for (const TCase &c : cases) {
        TSketchGrid t(*c.sketch);
        // The merge makes cell (1,1) a base spanning columns 1 to 3, so selecting it alone counts
        // three columns.
        if (c.threeWide)
            t.g->MergeCells(1, 1, 3, 1);
        t.g->SetSelection(c.selection);
        EXPECT_EQ(t.g->SelectedColCount(), c.cols) << c.name;
        EXPECT_EQ(t.g->SelectedRowCount(), c.rows) << c.name;
    }
    TSketchGrid t(Plain);
    t.g->SetSelection(TGridRect{1, 3, 2, 5});
    // SelectedRow indexes the selected rows in order: rows 3 to 5 give 3 at index 0 and 5 at index
    // 2, and index 3 lies past the end, answering -1 instead of throwing.
    EXPECT_EQ(t.g->SelectedRow(0), 3);
    EXPECT_EQ(t.g->SelectedRow(2), 5);
    EXPECT_EQ(t.g->SelectedRow(3), -1);
}

TEST(SelectedCells, SpaceAndShiftKeysPickCells)
{
    TSketchGrid t(Plain);
    // The options change before the mode and the first key; goRangeSelect is on so the Shift key
    // below can grow the rectangle.
    platform::TGridOptions o = t.g->Options();
    o.Exclude(platform::goEditing);
    o.Include(platform::goRangeSelect);
    t.g->SetOptions(o);
    t.g->MouseActions().SetDisjunctCellSelect(true);
    t.Start(2, 2);
    t.Keys(QStringLiteral("Space"));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("2,2"));
    t.Start(3, 3);
    t.Keys(QStringLiteral("C+Space"));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("2,2 3,3")) << "Ctrl+Space adds";
    t.Keys(QStringLiteral("C+Space"));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("2,2")) << "and removes again";
    t.Keys(QStringLiteral("Space"));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("3,3")) << "a plain Space starts a new list";
    t.Keys(QStringLiteral("S+Down"));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("3,3")) << "the new current cell is not listed";
    // The handler refuses every cell, so Space on the current cell is turned away and the list
    // stays as it was.
    t.g->OnSelectCell = [](platform::TObject *, int, int, bool &can) { can = false; };
    t.Keys(QStringLiteral("Space"));
    EXPECT_EQ(Listed(*t.g), QStringLiteral("3,3")) << "a refused cell leaves the list";
    t.g->OnSelectCell = nullptr;
}

// Each Shift step takes the selection's cells out of the list and lists
// them again after the rest, column by column, all but the current cell;
// cells picked with Ctrl+Space outside the selection keep their place.
TEST(SelectedCells, ShiftStepsRelistTheSelectionAfterThePickedCells)
{
    TSketchGrid t(Plain);
    platform::TGridOptions o = t.g->Options();
    o.Exclude(platform::goEditing);
    o.Include(platform::goRangeSelect);
    t.g->SetOptions(o);
    t.g->MouseActions().SetDisjunctCellSelect(true);
    // (2,2) is picked with Ctrl+Space before any Shift step, so it starts as a picked cell outside
    // the rectangle.
    t.Start(2, 2);
    t.Keys(QStringLiteral("C+Space"));
    t.Start(1, 1);
    struct TStep {
        const char *keys;
        const char *listed;
    };
    // Traced: after S+Down the rectangle is 1,1-1,2 with 1,2 current, so only 1,1 is appended
    // after the picked 2,2; after S+Right it is 1,1-2,2 with 2,2 current, so 2,2 leaves its place
    // and 1,1 1,2 2,1 follow. After S+Up the rectangle shrinks back to 1,1-2,2, so 1,3 and 2,3
    // keep their places and the three non-current cells are appended.
    const TStep steps[] = {
        {"S+Down", "2,2 1,1"},
        {"S+Right", "1,1 1,2 2,1"},
        {"S+Down", "1,1 1,2 1,3 2,1 2,2"},
        {"C+Space", "1,1 1,2 1,3 2,1 2,2 2,3"},
        {"S+Up", "1,3 2,3 1,1 1,2 2,1"},
        {"S+Left", "1,3 2,3 2,1 1,1"},
    };
    for (const TStep &step : steps) {
        t.Keys(QString::fromLatin1(step.keys));
        EXPECT_EQ(Listed(*t.g), QString::fromLatin1(step.listed)) << step.keys;
        // The count must agree with the listed pairs, one more than the spaces between them.
        EXPECT_EQ(t.g->SelectedCellsCount(), static_cast<int>(QString::fromLatin1(step.listed).count(u' ') + 1));
        // The current cell is left out only after a Shift step; the C+Space step lists it.
        if (step.keys[0] == 'S') {
            EXPECT_FALSE(t.g->GetSelectedCells(t.g->Col(), t.g->Row())) << step.keys << ": the current cell";
        }
    }
}

TEST(SelectionFlags, KeysKeepTheDisjunctRowFlags)
{
    TSketchGrid t(Plain);
    t.g->MouseActions().SetDisjunctRowSelect(true);
    t.Start(1, 1);
    // A plain Down carries the row flag to the new row and drops it from row 1.
    t.Keys(QStringLiteral("Down"));
    EXPECT_FALSE(t.g->GetRowSelect(1));
    EXPECT_TRUE(t.g->GetRowSelect(2));
    t.Keys(QStringLiteral("C+Down Space"));
    EXPECT_FALSE(t.g->GetRowSelect(2)) << "Space flips the current row's flag";
    t.Keys(QStringLiteral("Space"));
    EXPECT_TRUE(t.g->GetRowSelect(2));
}

TEST(SelectionFlags, SelectColsIsCutToTheColumns)
{
    TSketchGrid t(Plain);
    // Without disjunct columns SelectCols sets the rectangle; the range 3 to 5 is cut to column 4
    // and spans every row from 1 to 5.
    t.g->SelectCols(3, 5);
    EXPECT_EQ(t.Sel(), QStringLiteral("3,1-4,5"));
    t.g->MouseActions().SetDisjunctColSelect(true);
    // In disjunct mode the same call flags columns instead, again only 3 and 4, hence a count of
    // two.
    t.g->SelectCols(3, 5);
    EXPECT_TRUE(t.g->GetColSelect(4));
    EXPECT_EQ(t.g->ColSelectCount(), 2);
    // Unselecting a range reaching past the last column clears both flags.
    t.g->UnSelectCols(3, 9);
    EXPECT_EQ(t.g->ColSelectCount(), 0);
}

TEST(SelectionFlags, SelectionToRowSelectStopsAboveTheFooters)
{
    TSketchGrid t(Footers);
    t.g->MouseActions().SetDisjunctRowSelect(true);
    // Row 1 is flagged first to show that converting with false adds to the flags already there.
    t.g->SetRowSelect(1, true);
    t.g->SetSelection(TGridRect{1, 2, 2, 5});
    // The rectangle covers rows 2 to 5, but rows 4 and 5 are footers, so only rows 2 and 3 gain
    // flags.
    t.g->SelectionToRowSelect(false);
    EXPECT_TRUE(t.g->GetRowSelect(1)) << "added to the flags there were";
    EXPECT_TRUE(t.g->GetRowSelect(3));
    EXPECT_FALSE(t.g->GetRowSelect(4));
    // With true the flags are rebuilt from the rectangle alone, dropping row 1.
    t.g->SelectionToRowSelect(true);
    EXPECT_FALSE(t.g->GetRowSelect(1)) << "All clears the others";
}

TEST(SelectionFlags, ClearModifiedRowsForgetsEveryMark)
{
    TSketchGrid t(Plain);
    t.g->SetRowModified(2, true);
    t.g->SetRowModified(4, true);
    // ASSERT stops the test if the marks were not recorded, since the clear check would then prove
    // nothing.
    ASSERT_EQ(t.g->ModifiedRowCount(), 2);
    t.g->ClearModifiedRows();
    EXPECT_EQ(t.g->ModifiedRowCount(), 0);
    EXPECT_FALSE(t.g->GetRowModified(2));
}

TEST(FormResize, IntegralHeightRoundsTheHeightAtOnce)
{
    TSketchGrid t(Plain);
    t.g->SetBorderStyle(platform::bsSingle);
    t.g->SetScrollBars(platform::ssNone);
    t.g->SetDefaultRowHeight(22);
    // The height is set before IntegralHeight is switched on; switching it on rounds at once, with
    // no further resize.
    t.g->resize(t.g->width(), 100);
    t.g->SetIntegralHeight(true);
    // 98 pixels hold four whole rows of 22, which is the 88.
    EXPECT_EQ(t.g->height(), 92) << "(100 - 2) rounded down to 88 rows' worth, plus 4";
}
