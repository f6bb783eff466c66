// The cell model's structure operations, hidden rows and columns, counts,
// flags, notification and the update lock, through their edge cases.

#include "tests/grid/core/ExtCellsFixture.h"

#include "tests/support/PlatformPrinters.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using grid::TCellGraphic;
using grid::TCellProperties;
using gridtest::TExtCellsFixture;
using gridtest::Texts;
using platform::TRect;

namespace {

// After Fill each cell's text names its own column and row as "c,r", so column 0 lists which real
// row sits behind each displayed row, in display order.
QStringList Rows(const TExtCellsFixture &f) { return f.Column(0); }

} // namespace

TEST(ExtGridStructureTest, FixedRowAlwaysKeepsOneFixedRowAcrossARoundTrip)
{
    TExtCellsFixture f(3, 5);
    // With SetFixedRowAlways on, the grid remembers the fixed-row request separately from what the
    // layout can hold; the rest of the test checks the two apart.
    f.cells->SetFixedRowAlways(true);
    f.cells->SetFixedRows(1);
    // Cutting to one row leaves no room for a fixed row, because the layout needs at least one
    // normal row below its fixed rows.
    f.cells->SetRowCount(1);
    EXPECT_EQ(f.layout.FixedRows, 0) << "the platform keeps its fixed rows below the count";
    EXPECT_EQ(f.cells->FixedRows(), 1) << "the grid still answers one fixed row";
    // Raising the count again hands the remembered request back to the layout without a second
    // SetFixedRows call.
    f.cells->SetRowCount(5);
    EXPECT_EQ(f.layout.FixedRows, 1);
    EXPECT_EQ(f.cells->FixedRows(), 1);

    // More fixed rows than rows: one row stays normal, the request is kept.
    TExtCellsFixture g(3, 3);
    g.cells->SetFixedRowAlways(true);
    // Asking for 5 fixed rows on 3 rows gives 3 - 1 = 2 fixed rows, keeping one normal row.
    // FixedRowsMin keeps the 5 for when rows are added.
    g.cells->SetFixedRows(5);
    EXPECT_EQ(g.cells->FixedRows(), 2);
    EXPECT_EQ(g.cells->FixedRowsMin(), 5);
}

TEST(ExtGridStructureTest, LoweringRowCountKeepsTheCellsCutOff)
{
    TExtCellsFixture f(3, 10);
    f.Fill();
    f.cells->SetColors(1, 7, 0x123456);
    // Take the live count after the colour at (1, 7) exists, so a freed property set during the
    // cut would show as a drop of one.
    const int props = TCellProperties::LiveCount();
    f.cells->SetRowCount(5);
    EXPECT_EQ(TCellProperties::LiveCount(), props) << "nothing is freed";
    // Raising the count back to 10 brings rows 5..9 back with their text and colour, which proves
    // the cut only hid them.
    f.cells->SetRowCount(10);
    EXPECT_EQ(f.cells->GetCellEx(2, 9), QStringLiteral("2,9"));
    EXPECT_EQ(f.cells->Colors(1, 7), platform::TColor(0x123456));
    // MaxRowCount remembers the largest count reached, here 10, not the current count.
    EXPECT_EQ(f.cells->MaxRowCount(), 10);
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, TheFooterRowFollowsTheRowCountAndTheRowItLandsOnIsFreed)
{
    TExtCellsFixture f(3, 10);
    // A visible floating footer counts as one fixed footer and hides the last row, which the
    // footer then occupies.
    f.cells->FloatingFooter().SetVisible(true);
    EXPECT_EQ(f.cells->FixedFooters(), 1);
    EXPECT_TRUE(f.cells->HideLastRow());
    f.cells->SetCellEx(1, 9, QStringLiteral("total"));
    f.cells->SetColors(1, 9, 0x00FF00);
    // Cut-off rows 10 and 11 hold something from an earlier, larger count.
    f.cells->SetRowCount(12);
    f.cells->SetRowCount(10);
    f.cells->FloatingFooter().SetVisible(false);
    f.cells->SetRowCount(12);
    // This colour leaves a property set in cut-off row 11, so the footer's later move to row 11
    // lands on a row that already owns properties.
    f.cells->SetColors(2, 11, 0x0000FF);
    f.cells->SetRowCount(10);
    f.cells->FloatingFooter().SetVisible(true);
    f.cells->SetCellEx(1, 9, QStringLiteral("total"));
    // The snapshot is taken after every setup step, so only the move at the next line can change
    // the live count.
    const int props = TCellProperties::LiveCount();

    // Going from 10 to 12 rows moves the footer from row 9 to the new last row, 11, with its text
    // and colour. Row 11's old contents are overwritten.
    f.cells->SetRowCount(12);
    EXPECT_EQ(f.cells->GetCellEx(1, 11), QStringLiteral("total"));
    EXPECT_EQ(f.cells->Colors(1, 11), platform::TColor(0x00FF00));
    EXPECT_EQ(f.cells->GetCellEx(1, 9), QString()) << "the old footer row is empty";
    EXPECT_EQ(f.cells->Colors(1, 9), platform::clNone);
    // One less live property set than before: the set left on row 11 was freed when the footer row
    // took its place.
    EXPECT_EQ(TCellProperties::LiveCount(), props - 1) << "the overwritten row's properties were freed";
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, HiddenColumnsMapAndKeepTheirCells)
{
    TExtCellsFixture f(5, 4);
    f.Fill();
    // Set the width through AllColWidths, which addresses real columns, so it can be read back
    // while the column is hidden.
    f.cells->SetAllColWidths(1, 33);
    f.cells->HideColumn(1);
    EXPECT_EQ(f.cells->ColCount(), 4);
    // With real column 1 hidden, displayed column 1 is real column 2, and real column 3 shows at
    // displayed 2.
    EXPECT_EQ(f.cells->RealColIndex(1), 2);
    EXPECT_EQ(f.cells->DisplColIndex(3), 2);
    EXPECT_TRUE(f.cells->IsHiddenColumn(1));
    // GetCellEx is addressed by real column, so the hidden column's text is still read as "1,2".
    EXPECT_EQ(f.cells->GetCellEx(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(f.cells->AllColWidths(1), 33);
    f.cells->UnHideColumn(1);
    EXPECT_EQ(f.cells->ColCount(), 5);
    // The layout's column 1 gets the stored width 33 again once the column shows, rather than a
    // default.
    EXPECT_EQ(f.layout.Cols.Size(1), 33) << "the width comes back at its place";
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, ColumnsFrom512OnHideAndMap)
{
    TExtCellsFixture f(600, 2);
    // HideColumns takes an inclusive range, so (100, 100) hides only column 100. With column 550
    // also hidden, 600 - 2 = 598 columns show.
    f.cells->HideColumns(100, 100);
    f.cells->HideColumn(550);
    EXPECT_TRUE(f.cells->IsHiddenColumn(550));
    EXPECT_EQ(f.cells->ColCount(), 598);
    // Mapping above 511 must keep counting. One hidden column (100) lies before display 511, so it
    // maps to 512. Before display 549 there are two (100 and 550), giving 551.
    EXPECT_EQ(f.cells->RealColIndex(511), 512) << "display column 511 is not sent to real column 0";
    EXPECT_EQ(f.cells->RealColIndex(548), 549);
    EXPECT_EQ(f.cells->RealColIndex(549), 551);
    EXPECT_EQ(f.cells->DisplColIndex(551), 549);
}

TEST(ExtGridStructureTest, HiddenRowsMapAndReadThroughAllCells)
{
    TExtCellsFixture f(2, 10);
    f.Fill();
    // HideRows(3, 4) hides real rows 3 and 4 inclusive, leaving 10 - 2 = 8 displayed rows.
    f.cells->HideRows(3, 4);
    EXPECT_EQ(f.cells->RowCount(), 8);
    EXPECT_EQ(f.cells->RealRowIndex(3), 5);
    EXPECT_EQ(f.cells->DisplRowIndex(5), 3);
    // Real row 4 is hidden, so asking for its displayed index gives 3, the displayed row now
    // holding real row 5.
    EXPECT_EQ(f.cells->DisplRowIndex(4), 3);
    // AllCells and AllRowCount work on real rows, so a hidden row is still read and counted.
    EXPECT_EQ(f.cells->AllCells(1, 4), QStringLiteral("1,4"));
    EXPECT_EQ(f.cells->AllRowCount(), 10);

    // Hiding over a row already hidden keeps every row's own texts.
    TExtCellsFixture g(2, 10);
    g.Fill();
    g.cells->HideRow(4);
    // This range overlaps row 4, which is already hidden. Row 4 must be stored once and not
    // overwritten by the second hide, so each of the three rows keeps its own text.
    g.cells->HideRows(3, 5);
    EXPECT_EQ(g.cells->HiddenRowIndexes(), (std::vector<int>{3, 4, 5}));
    for (int r : {3, 4, 5})
        EXPECT_EQ(g.cells->AllCells(1, r), QStringLiteral("1,%1").arg(r));
    // UnHideRows takes real rows. Showing row 3 alone puts it back in place while rows 4 and 5
    // stay hidden.
    g.cells->UnHideRows(3, 3);
    EXPECT_EQ(Rows(g), Texts({"0,0", "0,1", "0,2", "0,3", "0,6", "0,7", "0,8", "0,9"}));
    g.cells->UnHideRows(4, 5);
    EXPECT_EQ(Rows(g), Texts({"0,0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9"}));
    const int before = g.cells->RowCount();
    // Row 3 is already shown, so the row count stays the same and no row is shown twice.
    g.cells->UnHideRows(3, 3);
    EXPECT_EQ(g.cells->RowCount(), before) << "showing a shown row does nothing";
}

TEST(ExtGridStructureTest, HideRowListAndBack)
{
    TExtCellsFixture f(2, 8);
    f.Fill();
    grid::TIntList rows;
    rows.Add(2);
    rows.Add(5);
    // HideRowList takes displayed rows. Nothing is hidden yet, so displayed 2 and 5 are also real
    // rows 2 and 5.
    f.cells->HideRowList(rows);
    EXPECT_EQ(Rows(f), Texts({"0,0", "0,1", "0,3", "0,4", "0,6", "0,7"}));
    f.cells->UnHideRowList();
    EXPECT_EQ(Rows(f), Texts({"0,0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"}));
    EXPECT_TRUE(f.cells->isConsistent());
}

// A filter's list of displayed rows beside rows hidden already: listed in
// order, out of order, with repeats and rows outside the grid, the same real
// rows leave (displayed rows 1, 2 and 4 are real rows 1, 3 and 7 here).
TEST(ExtGridStructureTest, HideRowListFindsTheRealRowsBesideHiddenOnesInAnyOrder)
{
    // Each case gives the same three displayed rows in a different form. All must hide real rows
    // 1, 3 and 7 and nothing else.
    struct TCase {
        const char *name;
        std::vector<int> rows;
    };
    const std::vector<TCase> cases = {
        {"ascending", {1, 2, 4}},
        {"descending", {4, 2, 1}},
        {"out of order after a run", {1, 4, 2}},
        {"repeated", {1, 2, 2, 4}},
        {"outside the grid", {-1, 1, 2, 4, 99}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TExtCellsFixture f(2, 10);
        f.Fill();
        // Hiding real rows 2, 4 and 5 first leaves displayed rows 0, 1, 3, 6, 7, 8, 9. Displayed
        // 1, 2 and 4 are therefore real 1, 3 and 7.
        f.cells->HideRow(2);
        f.cells->HideRow(4);
        f.cells->HideRow(5);
        grid::TIntList rows;
        for (int r : c.rows)
            rows.Add(r);
        f.cells->HideRowList(rows);
        // After the list, only real rows 0, 6, 8 and 9 show. Entries -1 and 99 are ignored and the
        // repeated 2 hides its row once.
        EXPECT_EQ(Rows(f), Texts({"0,0", "0,6", "0,8", "0,9"}));
        EXPECT_EQ(f.cells->HiddenRowIndexes(), (std::vector<int>{1, 2, 3, 4, 5, 7}));
        f.cells->UnHideRowList();
        // UnHideRowList shows only the rows the list hid; rows 2, 4 and 5 stay hidden.
        EXPECT_EQ(f.cells->HiddenRowIndexes(), (std::vector<int>{2, 4, 5}));
        EXPECT_TRUE(f.cells->isConsistent());
    }
}

// The host hears once per hide or show which real rows' controls go or
// come back, whether a row, a filter or a node hides them.
TEST(ExtGridStructureTest, RowsLeavingOrComingBackTellTheHostOnceForTheirControls)
{
    using TCalls = std::vector<std::pair<bool, std::vector<int>>>;
    TExtCellsFixture f(2, 10);
    f.Fill();
    // Hiding real rows 2..4 gives one leaving call for all three, not one call per row.
    f.cells->HideRows(2, 4);
    EXPECT_EQ(f.host.RowControls, (TCalls{{false, {2, 3, 4}}}));
    f.cells->AddNode(5, 3);
    // Contracting the node added at row 5 hides rows 6 and 7. This is a second leaving call,
    // separate from the first hide.
    f.cells->ContractNode(5);
    // UnHideRowsAll shows rows from both sources in one coming-back call, listing all five real
    // rows.
    f.cells->UnHideRowsAll();
    EXPECT_EQ(f.host.RowControls, (TCalls{{false, {2, 3, 4}}, {false, {6, 7}}, {true, {2, 3, 4, 6, 7}}}));
}

TEST(ExtGridStructureTest, UnHideRowListShowsOnlyItsOwnLevel)
{
    TExtCellsFixture f(2, 8);
    f.Fill();
    f.cells->HideRow(1);
    grid::TIntList rows;
    rows.Add(3); // displayed row 3 is real row 4
    f.cells->HideRowList(rows);
    f.cells->UnHideRowList();
    // The list level and the HideRows level are kept apart, so undoing the list leaves row 1
    // hidden.
    EXPECT_EQ(f.cells->HiddenRowIndexes(), std::vector<int>{1}) << "the row hidden by HideRows stays hidden";
    EXPECT_EQ(f.cells->AllCells(0, 4), QStringLiteral("0,4"));
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, RemovingRowsRenumbersHiddenRows)
{
    TExtCellsFixture f(2, 12);
    f.Fill();
    f.cells->HideRow(5);
    f.cells->HideRow(9);
    // No row is hidden before displayed row 2, so real row 2 is removed. Hidden rows 5 and 9 both
    // lie after it and each move up by one, to 4 and 8.
    f.cells->RemoveRows(2, 1);
    EXPECT_EQ(f.cells->HiddenRowIndexes(), (std::vector<int>{4, 8}));
    // The renumbered hidden rows keep their texts: real row 4 now holds the old row 5.
    EXPECT_EQ(f.cells->AllCells(0, 4), QStringLiteral("0,5"));
    EXPECT_EQ(f.cells->AllCells(0, 8), QStringLiteral("0,9"));

    // A block of displayed rows with a hidden row between them: the hidden
    // row counts only the removed rows before it.
    TExtCellsFixture g(2, 10);
    g.Fill();
    g.cells->HideRow(3);
    g.cells->HideRow(8);
    // Displayed rows 2 and 3 are real rows 2 and 4, because real row 3 is hidden between them. Row
    // 3 has one removed row before it and becomes 2. Row 8 has two and becomes 6.
    g.cells->RemoveRows(2, 2); // real rows 2 and 4
    EXPECT_EQ(g.cells->HiddenRowIndexes(), (std::vector<int>{2, 6}));
    EXPECT_EQ(g.cells->AllCells(0, 2), QStringLiteral("0,3"));
    EXPECT_EQ(g.cells->AllCells(0, 6), QStringLiteral("0,8"));

    // Inserting rows moves the hidden rows after them.
    TExtCellsFixture h(2, 10);
    h.Fill();
    h.cells->HideRow(5);
    // One row inserted at 2 lies before hidden row 5, which becomes 6.
    h.cells->InsertRows(2, 1);
    EXPECT_EQ(h.cells->HiddenRowIndexes(), std::vector<int>{6});
    h.cells->UnHideRow(6);
    EXPECT_EQ(h.cells->GetCellEx(0, 6), QStringLiteral("0,5")) << "the row comes back after row 4, where it was";
}

TEST(ExtGridStructureTest, RemoveRowsClipsItsBlockAndIgnoresRowsBeyondTheGrid)
{
    // Each case is a start row, a count, the rows expected to remain in a 5-row grid and how many
    // change notifications the host receives.
    struct Case {
        int index, count;
        QStringList rows;
        int notifications;
    } cases[] = {
        {5, 0, Texts({"0,0", "0,1", "0,2", "0,3", "0,4"}), 0},
        {5, 2, Texts({"0,0", "0,1", "0,2", "0,3", "0,4"}), 0},
        {6, 1, Texts({"0,0", "0,1", "0,2", "0,3", "0,4"}), 0},
        {3, 10, Texts({"0,0", "0,1", "0,2"}), 1},
        {-1, 2, Texts({"0,1", "0,2", "0,3", "0,4"}), 1},
        {1, 2, Texts({"0,0", "0,3", "0,4"}), 1},
    };
    // RemoveRows and DeleteRows are both run on every case and must agree on the rows that remain
    // and the notifications.
    for (const Case &c : cases) {
        for (bool remove : {true, false}) {
            TExtCellsFixture f(2, 5);
            f.Fill();
            if (remove)
                f.cells->RemoveRows(c.index, c.count);
            else
                f.cells->DeleteRows(c.index, c.count);
            // Worked case {-1, 2}: the block covers rows -1 and 0, and only row 0 exists, so only
            // "0,0" leaves. Case {3, 10} is cut to rows 3 and 4. Blocks starting at 5 or later, or
            // with count 0, change nothing and send no notification.
            EXPECT_EQ(Rows(f), c.rows) << (remove ? "RemoveRows(" : "DeleteRows(") << c.index << ", " << c.count << ")";
            EXPECT_EQ(int(f.host.Changed.size()), c.notifications) << c.index << ", " << c.count;
            EXPECT_TRUE(f.cells->isConsistent());
        }
    }
}

TEST(ExtGridStructureTest, MoveRowsPutsTheBlockAboveTheTargetRow)
{
    // The target row uses the numbering before the move: the block is put just above what was row
    // `to`.
    struct Case {
        int from, to, count;
        std::vector<int> order;
    } cases[] = {
        {2, 10, 2, {0, 1, 4, 5, 6, 7, 8, 9, 2, 3, 10, 11}},
        {8, 1, 3, {0, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 11}},
        {2, 4, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {2, 5, 2, {0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {10, 12, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case &c : cases) {
        TExtCellsFixture f(2, 12);
        f.Fill();
        f.cells->MoveRows(c.from, c.to, c.count);
        QStringList expected;
        for (int r : c.order)
            expected << QStringLiteral("0,%1").arg(r);
        EXPECT_EQ(Rows(f), expected) << "MoveRows(" << c.from << ", " << c.to << ", " << c.count << ")";
        EXPECT_TRUE(f.cells->isConsistent());
    }
}

TEST(ExtGridStructureTest, MergeColumnCellsMergesRunsOfEqualTexts)
{
    TExtCellsFixture f(3, 8);
    const char *first[] = {"A", "A", "B", "B", "B", "C", "D"};
    const char *second[] = {"x", "x", "x", "y", "y", "y", "z"};
    for (int r = 1; r < 8; ++r) {
        f.cells->SetCellEx(1, r, QString::fromLatin1(first[r - 1]));
        f.cells->SetCellEx(2, r, QString::fromLatin1(second[r - 1]));
    }
    // Column 1 runs: A at rows 1..2 gives span (0, 1), and B at rows 3..5 gives (0, 2). A span
    // counts the extra columns and rows beyond the first cell, and single C and D stay unmerged.
    f.cells->MergeColumnCells(1, true);
    EXPECT_EQ(f.cells->CellSpan(1, 1), platform::TPoint(0, 1));
    EXPECT_EQ(f.cells->CellSpan(1, 3), platform::TPoint(0, 2));
    EXPECT_FALSE(f.cells->IsMergedCell(1, 6));
    EXPECT_FALSE(f.cells->IsMergedCell(1, 7));
    // The second column merges only inside the first column's blocks.
    f.cells->MergeColumnCells(2, false);
    EXPECT_EQ(f.cells->CellSpan(2, 1), platform::TPoint(0, 1)) << "x, x inside A, A";
    EXPECT_FALSE(f.cells->IsMergedCell(2, 3)) << "the third x lies in the B block, not the A block";
    EXPECT_EQ(f.cells->CellSpan(2, 4), platform::TPoint(0, 1)) << "y, y inside B, B, B";
    EXPECT_FALSE(f.cells->IsMergedCell(2, 6));
    EXPECT_TRUE(f.cells->isConsistent());

    TExtCellsFixture g(2, 4);
    for (int r = 1; r < 4; ++r)
        g.cells->SetCellEx(1, r, QString(QChar(u'A' + r)));
    g.cells->MergeColumnCells(1, true);
    for (int r = 1; r < 4; ++r)
        EXPECT_FALSE(g.cells->IsMergedCell(1, r));
}

TEST(ExtGridStructureTest, AStructureOperationSplitsTheBlocksItCuts)
{
    TExtCellsFixture f(4, 8);
    // MergeCells takes column, row, column span and row span. This block covers columns 1..2 and
    // rows 2..4, and the next one covers columns 1..2 in row 6 only.
    f.cells->MergeCells(1, 2, 2, 3); // rows 2..4
    f.cells->MergeCells(1, 6, 2, 1);
    // A row inserted at 3 falls inside the rows 2..4 block, so that block is split. The block at
    // row 6 lies below it and moves down whole to row 7.
    f.cells->InsertRows(3, 1);
    EXPECT_FALSE(f.cells->IsMergedCell(1, 2)) << "a row inserted into the block splits it";
    EXPECT_TRUE(f.cells->IsMergedCell(2, 7)) << "the block below moved whole";
    // BaseCell answers the block's top-left cell from any of its cells. After the move, cell (2,
    // 7) points to (1, 7).
    EXPECT_EQ(f.cells->BaseCell(2, 7), platform::TPoint(1, 7));
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, EachStructureOperationFreesDetachesOrKeepsItsObjects)
{
    // What happens to the properties (and graphic) of cell (1, 2):
    // freed with the cell, detached for the caller, or kept with the cell.
    enum TFate { Freed, Detached, Kept };
    struct Case {
        const char *name;
        std::function<void(grid::TExtGridCells &)> operation;
        TFate fate;
    } cases[] = {
        {"RemoveRows", [](grid::TExtGridCells &c) { c.RemoveRows(2, 1); }, Freed},
        {"DeleteRows", [](grid::TExtGridCells &c) { c.DeleteRows(2, 1); }, Freed},
        {"RemoveRowsEx", [](grid::TExtGridCells &c) { c.RemoveRowsEx(2, 1); }, Detached},
        {"RemoveCols", [](grid::TExtGridCells &c) { c.RemoveCols(1, 1); }, Freed},
        {"ClearRect", [](grid::TExtGridCells &c) { c.ClearRect(1, 2, 1, 2); }, Freed},
        {"ClearRect, NilObjects", [](grid::TExtGridCells &c) { c.SetNilObjects(true); c.ClearRect(1, 2, 1, 2); }, Detached},
        {"ClearRect, ClearTextOnly", [](grid::TExtGridCells &c) { c.SetClearTextOnly(true); c.ClearRect(1, 2, 1, 2); }, Kept},
        {"ClearRows", [](grid::TExtGridCells &c) { c.ClearRows(2, 1); }, Freed},
        {"ClearCols", [](grid::TExtGridCells &c) { c.ClearCols(1, 1); }, Freed},
        {"Clear", [](grid::TExtGridCells &c) { c.Clear(); }, Freed},
        {"InsertRows", [](grid::TExtGridCells &c) { c.InsertRows(0, 2); }, Kept},
        {"InsertCols", [](grid::TExtGridCells &c) { c.InsertCols(0, 2); }, Kept},
        {"MoveRows", [](grid::TExtGridCells &c) { c.MoveRows(2, 5, 1); }, Kept},
        {"MoveRow", [](grid::TExtGridCells &c) { c.MoveRow(2, 4); }, Kept},
        {"MoveColumn", [](grid::TExtGridCells &c) { c.MoveColumn(1, 3); }, Kept},
        {"HideRows", [](grid::TExtGridCells &c) { c.HideRow(2); }, Kept},
        {"HideColumns", [](grid::TExtGridCells &c) { c.HideColumn(1); }, Kept},
        {"RowCount lowered", [](grid::TExtGridCells &c) { c.SetRowCount(2); }, Kept},
        {"ColCount lowered", [](grid::TExtGridCells &c) { c.SetColCount(1); }, Kept},
        {"RowColor clNone", [](grid::TExtGridCells &c) { c.SetRowColor(2, platform::clNone); }, Kept},
    };
    for (const Case &c : cases) {
        TExtCellsFixture f(4, 6);
        // Snapshot the counts before the cell's objects exist. Freed then means back to the
        // snapshot, and Kept or Detached means one above it.
        const int props = TCellProperties::LiveCount();
        const int graphics = TCellGraphic::LiveCount();
        f.cells->SetColors(1, 2, 0x010203);
        f.cells->CreateCellGraphic(1, 2);
        // Keep a raw pointer to the property set, so the Detached case can free what the grid let
        // go of and the next case starts from a level count.
        TCellProperties *held = f.cells->CellPropertiesOrNull(1, 2);
        c.operation(*f.cells);
        // One reachable property set means the grid still holds the only set the test created,
        // wherever the operation moved it.
        const bool reachable = f.cells->ReachableCellProperties() == 1;
        switch (c.fate) {
        case Freed:
            EXPECT_EQ(TCellProperties::LiveCount(), props) << c.name;
            EXPECT_EQ(TCellGraphic::LiveCount(), graphics) << c.name;
            break;
        case Detached:
            EXPECT_FALSE(reachable) << c.name << ": the grid no longer holds it";
            EXPECT_EQ(TCellProperties::LiveCount(), props + 1) << c.name << ": but it is not freed";
            // The grid no longer owns the detached set, so the test frees its graphic and the set
            // itself.
            delete held->GraphicObject();
            delete held;
            break;
        case Kept:
            EXPECT_TRUE(reachable) << c.name;
            EXPECT_EQ(TCellGraphic::LiveCount(), graphics + 1) << c.name;
            break;
        }
        EXPECT_TRUE(f.cells->isConsistent()) << c.name;
    }
}

TEST(ExtGridStructureTest, RowColorsResetOnlyTheirColourAndFreeEmptyProperties)
{
    TExtCellsFixture f(5, 4);
    f.cells->SetColors(1, 2, 0x111111);
    f.cells->SetColors(2, 2, 0x222222);
    f.cells->SetColorsTo(2, 2, 0x333333);
    f.cells->SetColors(3, 2, 0x444444);
    f.cells->MergeCells(3, 2, 2, 1);
    const int props = TCellProperties::LiveCount();
    // Row 2 colours are reset one by one. (1, 2) held only a colour and loses its properties. (2,
    // 2) keeps its ColorsTo, and (3, 2) keeps its merge data.
    f.cells->SetRowColor(2, platform::clNone);
    EXPECT_EQ(f.cells->Colors(1, 2), platform::clNone);
    EXPECT_FALSE(f.cells->HasCellProperties(1, 2)) << "nothing else held: the properties go";
    EXPECT_EQ(f.cells->ColorsTo(2, 2), platform::TColor(0x333333)) << "the other colour stays";
    EXPECT_TRUE(f.cells->IsMergedCell(3, 2)) << "merge data survives";
    EXPECT_EQ(TCellProperties::LiveCount(), props - 1);

    // Clearing ColorsTo as well leaves (2, 2) with nothing, so its properties go too. The merged
    // block at (3, 2) still holds merge data and stays.
    f.cells->SetRowColorTo(2, platform::clNone);
    EXPECT_FALSE(f.cells->HasCellProperties(2, 2));
    EXPECT_TRUE(f.cells->IsMergedCell(3, 2));
    f.cells->SetRowFontColor(2, 0x00FF00);
    // The row font colour also reaches (4, 2), the second cell of the merged block.
    EXPECT_EQ(f.cells->FontColors(4, 2), platform::TColor(0x00FF00));
    f.cells->SetRowFontColor(2, platform::clNone);
    EXPECT_TRUE(f.cells->IsMergedCell(3, 2));
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, ColumnMovesKeepTheCurrentAndSortColumnsOnTheirColumns)
{
    struct Case {
        // Each case moves column `from` to `to` in a 9-column grid and checks where the current
        // column and the sort column end up.
        int from, to, col, expectedCol, sortColumn, expectedSort;
    } cases[] = {
        {1, 6, 4, 3, 6, 5},
        {7, 4, 4, 5, 5, 6},
        {2, 5, 5, 4, 5, 4},
        {5, 2, 5, 2, 5, 2},
        {6, 3, 2, 2, 4, 5},
        {2, 5, 1, 1, 6, 6},
    };
    for (const Case &c : cases) {
        TExtCellsFixture f(9, 3);
        f.host.SetCol(c.col);
        f.cells->SortSettings().SetColumn(c.sortColumn);
        f.cells->MoveColumn(c.from, c.to);
        EXPECT_EQ(f.host.Col(), c.expectedCol) << "move " << c.from << " to " << c.to;
        EXPECT_EQ(f.cells->SortSettings().Column(), c.expectedSort) << "move " << c.from << " to " << c.to;
    }

    TExtCellsFixture f(7, 2);
    for (int c = 0; c < 7; ++c)
        f.cells->SetAllColWidths(c, 10 + c);
    // Widths are 10 + c. Moving 2 to 5 shifts columns 3..5 left: position 2 gets width 13,
    // position 4 gets 15 and position 5 gets the moved column's 12.
    f.cells->MoveColumn(2, 5);
    EXPECT_EQ(f.layout.Cols.Size(2), 13);
    EXPECT_EQ(f.layout.Cols.Size(4), 15);
    EXPECT_EQ(f.layout.Cols.Size(5), 12);
    // ColumnOrder is indexed by position and holds the original column, so position 5 now holds
    // column 2.
    EXPECT_EQ(f.cells->ColumnOrder()[5], 2);
}

TEST(ExtGridStructureTest, RemoveDuplicatesComparesWithOrWithoutCase)
{
    for (bool doCase : {true, false}) {
        TExtCellsFixture f(2, 6);
        const char *texts[] = {"head", "a", "A", "b", "a", "B"};
        for (int r = 0; r < 6; ++r)
            f.cells->SetCellEx(1, r, QString::fromLatin1(texts[r]));
        f.cells->RemoveDuplicates(1, doCase);
        // With case, only the second "a" at row 4 repeats. Without case, "A", the second "a" and
        // "B" are duplicates of earlier texts. Row 0 is a header-like text but appears once, so it
        // stays either way.
        EXPECT_EQ(f.Column(1), doCase ? Texts({"head", "a", "A", "b", "B"}) : Texts({"head", "a", "b"}));
        EXPECT_EQ(f.host.Changed.size(), 1u) << "one notification for the whole removal";
    }
}

TEST(ExtGridStructureTest, ClearRectOverTheWholeGridWithClearTextOnlyKeepsProperties)
{
    TExtCellsFixture f(3, 3);
    f.Fill();
    f.cells->SetColors(1, 1, 0x777777);
    f.cells->CreateCellGraphic(2, 2);
    f.cells->SetClearTextOnly(true);
    // Clear with ClearTextOnly set empties texts but leaves colours and graphics, so cell
    // properties survive.
    f.cells->Clear();
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QString());
    EXPECT_EQ(f.cells->Colors(1, 1), platform::TColor(0x777777));
    EXPECT_NE(f.cells->CellGraphicOf(2, 2), nullptr);
    EXPECT_TRUE(f.cells->HasCellProps());
    f.cells->SetClearTextOnly(false);
    // The same Clear without ClearTextOnly frees every property set, so none is reachable
    // afterwards.
    f.cells->Clear();
    EXPECT_FALSE(f.cells->HasCellProps());
    EXPECT_EQ(f.cells->ReachableCellProperties(), 0);
}

TEST(ExtGridStructureTest, IsWideCellLooksAtTheStart)
{
    TExtCellsFixture f(2, 2);
    f.cells->SetCellEx(0, 0, QStringLiteral("|\\ab"));
    f.cells->SetCellEx(1, 0, QStringLiteral("ab|\\"));
    // Only a text that begins with the two characters "|\" counts. The same pair at the end of a
    // text does not.
    EXPECT_TRUE(f.cells->IsWideCell(0, 0));
    EXPECT_FALSE(f.cells->IsWideCell(1, 0));
}

TEST(ExtGridStructureTest, RowFlagsStayWithTheirRows)
{
    TExtCellsFixture f(2, 10);
    // With disjunct row selection, each row keeps its own selected flag instead of a selection
    // rectangle deciding.
    f.cells->MouseActions().SetDisjunctRowSelect(true);
    for (int r : {7, 3, 5})
        f.cells->SetRowSelect(r, true);
    // SelectedRows lists rows in the order they were selected, 7, 3, 5, not sorted.
    EXPECT_EQ(f.cells->SelectedRows(), (std::vector<int>{7, 3, 5}));
    f.cells->SetRowSelect(3, false);
    EXPECT_EQ(f.cells->SelectedRows(), (std::vector<int>{7, 5}));
    f.cells->SetRowModified(6, true);
    // Removing rows 1 and 2 moves every later row up by two, with its flags: selected 5 becomes 3,
    // 7 becomes 5, and modified 6 becomes 4.
    f.cells->RemoveRows(1, 2);
    EXPECT_TRUE(f.cells->GetRowSelect(3)) << "row 5 moved up to 3 with its flag";
    EXPECT_TRUE(f.cells->GetRowModified(4));
    f.cells->HideRow(3);
    EXPECT_EQ(f.cells->RowSelectCount(), 2) << "a hidden row keeps its flag";
    f.cells->UnHideRow(3);
    EXPECT_TRUE(f.cells->GetRowSelect(3));

    TExtCellsFixture g(2, 10);
    try {
        // A row outside 0..9 throws EExtGridError with the row in its message.
        g.cells->GetRowSelect(-1);
        ADD_FAILURE() << "no error";
    } catch (const grid::EExtGridError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid row -1 accessed"));
    }
    EXPECT_THROW(g.cells->SetRowSelect(10, true), grid::EExtGridError);
    EXPECT_THROW(g.cells->GetColSelect(2), grid::EExtGridError);
    g.cells->MouseActions().SetRowSelectPersistent(true);
    // With RowSelectPersistent on, the same out-of-range read no longer throws.
    EXPECT_NO_THROW(g.cells->GetRowSelect(-1));

    // Without disjunct selection the selection rectangle answers.
    TExtCellsFixture h(3, 10);
    // The selection spans rows 2 through 5 whatever order its top and bottom are given in, so 4
    // rows count as selected.
    h.host.SetSelection(TRect(1, 5, 2, 2));
    EXPECT_EQ(h.cells->RowSelectCount(), 4);
    // SelectRows(8, 5) asks for rows 8..12. A 10-row grid has only rows 8 and 9, and the columns
    // stay 1..2.
    h.cells->SelectRows(8, 5);
    EXPECT_EQ(h.host.Selection(), TRect(1, 8, 2, 9)) << "cut to the rows there are";

    TExtCellsFixture m(2, 12);
    m.cells->SetRowModified(1, true);
    m.cells->SetRowModified(10, true);
    EXPECT_FALSE(m.cells->GetRowModified(5));
    EXPECT_EQ(m.cells->ModifiedRowCount(), 2);
}

TEST(ExtGridStructureTest, SetRowSelectWithTheStoredValueOnlyReportsSelected)
{
    TExtCellsFixture f(2, 6);
    f.cells->MouseActions().SetDisjunctRowSelect(true);
    f.cells->SetRowSelect(2, true);
    // Clear the log so that only what the repeated call reports is compared.
    f.host.Log.clear();
    f.cells->SetRowSelect(2, true);
    // Setting the flag a row already has still reports it as selected, and nothing else is logged.
    EXPECT_EQ(f.host.Log, Texts({"selected 2"}));
}

TEST(ExtGridStructureTest, UpdateLockCountsAndNeverLeavesRedrawingOff)
{
    TExtCellsFixture f(2, 2);
    // The lock nests: two BeginUpdate calls need two EndUpdate calls. After one End it stays
    // locked, redrawing stays off and nothing is invalidated yet.
    f.cells->BeginUpdate();
    f.cells->BeginUpdate();
    f.cells->EndUpdate();
    EXPECT_TRUE(f.cells->LockUpdate());
    EXPECT_FALSE(f.host.Redraw);
    EXPECT_EQ(f.host.Invalidates, 0);
    // The last EndUpdate turns redrawing back on and invalidates once.
    f.cells->EndUpdate();
    EXPECT_FALSE(f.cells->LockUpdate());
    EXPECT_TRUE(f.host.Redraw);
    EXPECT_EQ(f.host.Invalidates, 1);

    // Locked while visible, unlocked while hidden: redrawing comes back.
    f.cells->BeginUpdate();
    f.host.Visible = false;
    // Unlocking while hidden must still restore redrawing, or a grid shown later would stay
    // frozen.
    f.cells->EndUpdate();
    EXPECT_TRUE(f.host.Redraw);
    EXPECT_EQ(f.cells->UpdateCount(), 0);

    // Locked while hidden: it still counts.
    f.cells->BeginUpdate();
    EXPECT_TRUE(f.cells->LockUpdate());
    f.host.Visible = true;
    f.cells->EndUpdate();
    // The second EndUpdate has no BeginUpdate to match. The count stays at 0 instead of going
    // negative, so the next BeginUpdate still locks.
    f.cells->EndUpdate();
    EXPECT_EQ(f.cells->UpdateCount(), 0) << "never below 0";
}

namespace {

// Records every rectangle it is told about, so the test can count and compare the notifications.
class TCountingNotifier : public grid::TGridChangeNotifier {
public:
    std::vector<TRect> Seen;
    void CellsChanged(const TRect &R) override { Seen.push_back(R); }
};

} // namespace

TEST(ExtGridStructureTest, NotifiersAreToldOnceEachAfterTheEvent)
{
    TExtCellsFixture f(3, 5);
    TCountingNotifier a;
    TCountingNotifier b;
    f.cells->RegisterNotifier(&a);
    // Registering the same notifier twice keeps one entry, so there are two notifiers, each told
    // once per change.
    f.cells->RegisterNotifier(&a);
    f.cells->RegisterNotifier(&b);
    EXPECT_EQ(f.cells->NotifierCount(), 2);
    // Inserting three rows sends one rectangle to each notifier, and the host receives the same
    // list.
    f.cells->InsertRows(2, 3);
    ASSERT_EQ(a.Seen.size(), 1u);
    EXPECT_EQ(a.Seen[0], TRect(0, 2, 2, 5));
    EXPECT_EQ(f.host.Changed, a.Seen);
    f.cells->UnRegisterNotifier(&a);
    // After a is unregistered, only b hears this change: its second rectangle, while a stays at
    // one.
    f.cells->ClearRect(0, 0, 1, 1);
    EXPECT_EQ(a.Seen.size(), 1u);
    EXPECT_EQ(b.Seen.size(), 2u);
}

TEST(ExtGridStructureTest, ColumnOrderQueriesAnswerTheirArgumentWithoutAnOrder)
{
    TExtCellsFixture f(4, 2);
    for (int c : {0, 2, 7}) {
        // With no column order set, a column's position is the column itself, even for 7 in a
        // 4-column grid.
        EXPECT_EQ(f.cells->ColumnPosition(c), c);
    }
    // ColumnByHeader searches the texts in row 0 and answers -1 when none matches.
    EXPECT_EQ(f.cells->ColumnByHeader(QStringLiteral("nothing")), -1);
    f.cells->SetCellEx(2, 0, QStringLiteral("Name"));
    EXPECT_EQ(f.cells->ColumnByHeader(QStringLiteral("Name")), 2);
    f.cells->MoveColumn(1, 3);
    EXPECT_EQ(f.cells->ColumnPosition(1), 3);
    EXPECT_EQ(f.cells->ColumnAtPosition(3), 1);
    // Resetting the order returns every position to the column itself.
    f.cells->ResetColumnOrder();
    EXPECT_EQ(f.cells->ColumnPosition(1), 1);
}

TEST(ExtGridStructureTest, UsedCellsAndSaveRanges)
{
    TExtCellsFixture f(7, 6);
    // An empty grid reports the zero rectangle as its used cells.
    EXPECT_EQ(f.cells->UsedCells(), TRect(0, 0, 0, 0));
    f.cells->SetCellEx(2, 3, QStringLiteral("x"));
    f.cells->SetCellEx(5, 1, QStringLiteral("y"));
    // The used rectangle is the bounding box of the texts at (2, 3) and (5, 1): left 2, top 1,
    // right 5, bottom 3.
    EXPECT_EQ(f.cells->UsedCells(), TRect(2, 1, 5, 3));

    f.cells->SetFixedFooters(1);
    f.cells->SetSaveFixedCells(false);
    // Without fixed cells, saving skips the fixed row at the top (hence start row 1) and the
    // footer, so 6 - 2 = 4 rows are saved.
    EXPECT_EQ(f.cells->SaveRowCount(), 6 - 2);
    EXPECT_EQ(f.cells->SaveStartRow(), 1);
    f.cells->SetSaveFixedRows(true);
    EXPECT_EQ(f.cells->SaveRowCount(), 6);
    // A column index beyond the grid's 7 columns throws EExtGridError.
    EXPECT_THROW(f.cells->GetPrintColWidth(512), grid::EExtGridError);
    try {
        f.cells->GetPrintColOffset(-1);
    } catch (const grid::EExtGridError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Columns is not in valid range"));
    }
}

TEST(ExtGridStructureTest, ModelAndReferenceAgreeOnAShortFixedSequence)
{
    // A regression seed of the differential driver kept as a plain test:
    // hidden columns moved to the end as one set keep a block on them whole.
    TExtCellsFixture f(9, 2);
    // A block over columns 7..8 in row 0. Hiding both columns and cutting the count to 3 keeps
    // them as the two hidden columns right after the three shown ones, at 3 and 4.
    f.cells->MergeCells(7, 0, 2, 1);
    f.cells->HideColumns(7, 8);
    f.cells->SetColCount(3);
    EXPECT_TRUE(f.cells->IsHiddenColumn(3));
    EXPECT_TRUE(f.cells->IsHiddenColumn(4));
    // Both columns moved together, so the block stays whole with span (1, 0) at its new place.
    EXPECT_EQ(f.cells->CellSpan(3, 0), platform::TPoint(1, 0));
    EXPECT_TRUE(f.cells->isConsistent());
}

TEST(ExtGridStructureTest, AModelDestroyedAsTheBaseGridsDataSideFreesEverything)
{
    const int props = TCellProperties::LiveCount();
    const int graphics = TCellGraphic::LiveCount();
    {
        platform::TCellStore store;
        platform::TGridLayout layout;
        grid::TExtGridHost host;
        // The model is held through its base type, so destroying it through that pointer must
        // still free everything the full model owns.
        std::unique_ptr<grid::TBaseGridCells> cells = std::make_unique<grid::TExtGridCells>(store, layout, host);
        auto &model = static_cast<grid::TExtGridCells &>(*cells);
        model.SetColCount(3);
        model.SetRowCount(6);
        model.SetColors(1, 2, 0x010101);
        model.CreateCellGraphic(2, 4);
        model.HideRow(4);
        model.SetRowCount(3); // row 5 cut off, its cells kept
        // Two live sets: the colour at (1, 2) and the graphic at (2, 4). The graphic's row 4 is
        // hidden, and the cut-off row still holds its cells.
        EXPECT_EQ(TCellProperties::LiveCount(), props + 2);
    }
    // Leaving the scope frees the property sets of hidden and cut-off rows as well as shown ones,
    // and the counts return to their starting values.
    EXPECT_EQ(TCellProperties::LiveCount(), props);
    EXPECT_EQ(TCellGraphic::LiveCount(), graphics);
}

// A filter level over rows of their own heights, a cell with properties
// and a merged block: the rows leave and come back in one go with their
// heights and properties, and a block crossing a row that leaves is split
// while one that no hidden row touches stays whole.
TEST(ExtGridStructureTest, HidingAndShowingManyRowsKeepsHeightsPropertiesAndWholeBlocks)
{
    TExtCellsFixture f(4, 30);
    f.Fill();
    for (int r = 0; r < 30; ++r)
        f.layout.Rows.SetSize(r, 20 + r);
    f.cells->SetColors(3, 12, 0x00FF00);
    f.cells->MergeCells(2, 5, 1, 4);  // rows 5 .. 8, crossed by hidden row 6
    f.cells->MergeCells(1, 22, 1, 3); // rows 22 .. 24, no hidden row in it
    grid::TIntList rows;
    for (int r : {6, 12, 13, 20, 27})
        rows.Add(r);
    f.cells->HideRowList(rows);
    // Five rows leave, so 30 - 5 = 25 are displayed. Their heights must be those of the real rows
    // still shown, in order.
    EXPECT_EQ(f.cells->RowCount(), 25);
    std::vector<int> heights, expected;
    for (int r = 0; r < f.cells->RowCount(); ++r)
        heights.push_back(f.layout.Rows.Size(r));
    for (int r = 0; r < 30; ++r)
        if (r != 6 && r != 12 && r != 13 && r != 20 && r != 27)
            expected.push_back(20 + r);
    EXPECT_EQ(heights, expected);
    EXPECT_FALSE(f.cells->IsMergedCell(2, 5)) << "the block around a hidden row is split";
    // Rows 6, 12, 13 and 20 lie before real row 22, so the block's first row is displayed at 22 -
    // 4 = 18.
    EXPECT_TRUE(f.cells->IsMergedCell(1, f.cells->DisplRowIndex(22))) << "a block away from them stays";
    EXPECT_TRUE(f.cells->isConsistent());

    f.cells->UnHideRowList();
    // Undoing the list is followed by resetting the filter level before all 30 rows are checked.
    f.cells->SetFilterLevel(0);
    EXPECT_EQ(f.cells->RowCount(), 30);
    heights.clear();
    expected.clear();
    for (int r = 0; r < 30; ++r) {
        heights.push_back(f.layout.Rows.Size(r));
        expected.push_back(20 + r);
    }
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(f.Column(0)[12], QStringLiteral("0,12"));
    EXPECT_EQ(f.cells->Colors(3, 12), platform::TColor(0x00FF00));
    EXPECT_TRUE(f.cells->HasCellProps());
    EXPECT_TRUE(f.cells->IsMergedCell(1, 22));
    EXPECT_TRUE(f.layout.Rows.isConsistent());
    EXPECT_TRUE(f.cells->isConsistent());
}

// Several rows leaving at once cut some blocks at more than one edge: each
// such block is split, every cell of it; blocks that only touch an edge
// with their first or last row, blocks clear of the edges and a block lying
// in a row that leaves stay whole. The same when rows come back between
// the rows of a block made while they were hidden.
TEST(ExtGridStructureTest, RowsLeavingAndReturningSplitEveryBlockTheyCrossOnce)
{
    TExtCellsFixture f(7, 20);
    f.Fill();
    struct TBlock {
        const char *name;
        // Blocks are given in real rows so they can be checked both while rows are hidden and
        // after they return.
        int col, row, spanX, spanY; // real rows
        bool whole;
    };
    const std::vector<TBlock> hiding = {
        {"cut at rows 6, 8 and 10", 1, 4, 2, 8, false},
        {"ends above hidden row 6", 3, 2, 1, 4, true},
        {"lies in hidden row 8", 3, 8, 2, 1, true},
        {"starts below hidden row 10", 4, 11, 1, 3, true},
        {"away from every hidden row", 5, 12, 2, 3, true},
    };
    for (const TBlock &b : hiding)
        f.cells->MergeCells(b.col, b.row, b.spanX, b.spanY);
    grid::TIntList rows;
    for (int r : {6, 8, 10})
        rows.Add(r);
    f.cells->HideRowList(rows);
    // Hiding real rows 6, 8 and 10 leaves 20 - 3 = 17 displayed rows.
    ASSERT_EQ(f.cells->RowCount(), 17);
    EXPECT_TRUE(f.cells->isConsistent());

    // Whether every shown cell of a block is merged (whole) or none is.
    const auto check = [&](const TBlock &b) {
        for (int r = b.row; r < b.row + b.spanY; ++r) {
            // A hidden row has no displayed index to check, so it is skipped. Shown rows are
            // checked at DisplRowIndex(r).
            if (f.cells->IsHiddenRow(r))
                continue;
            for (int c = b.col; c < b.col + b.spanX; ++c)
                EXPECT_EQ(f.cells->IsMergedCell(c, f.cells->DisplRowIndex(r)), b.whole)
                    << b.name << ": cell " << c << "," << r;
        }
    };
    // The block in row 8 has no shown row while 8 is hidden, so it is checked only after the rows
    // come back.
    for (const TBlock &b : hiding)
        if (b.row != 8)
            check(b);

    // Displayed rows 5 .. 7 are real rows 5, 7 and 9: rows 6 and 8 come
    // back between them; displayed rows 12 .. 13 (real 15, 16) see none.
    const std::vector<TBlock> showing = {
        {"rows come back at two edges", 5, 5, 2, 3, false},
        {"away from the rows coming back", 1, 15, 2, 2, true},
    };
    // These blocks are made while rows are hidden and use displayed rows. Displayed 5..7 span real
    // rows 5, 7 and 9, and displayed 12..13 are real 15 and 16, because three hidden rows lie
    // before them.
    f.cells->MergeCells(5, 5, 2, 3);
    f.cells->MergeCells(1, 12, 2, 2);
    f.cells->UnHideRowList();
    f.cells->SetFilterLevel(0);
    ASSERT_EQ(f.cells->RowCount(), 20);
    EXPECT_TRUE(f.cells->isConsistent());
    check(showing[0]);
    check(showing[1]);
    // CellSpan answers the block's span from its base cell, here two columns by two rows, so span
    // (1, 1).
    EXPECT_EQ(f.cells->CellSpan(1, 15), platform::TPoint(1, 1));
    check(hiding[2]);
    // The block made in row 8, columns 3..4, returns whole. CellSpan from any of its cells reports
    // its span (1, 0).
    EXPECT_EQ(f.cells->CellSpan(4, 8), platform::TPoint(1, 0)) << "the block in the hidden row came back whole";
    // Every cell of the block made over displayed rows 5..7 now has span (0, 0), because rows 6
    // and 8 returned between its rows.
    for (int r : {5, 7, 9})
        for (int c : {5, 6})
            EXPECT_EQ(f.cells->CellSpan(c, r), platform::TPoint(0, 0)) << c << "," << r;
}

// A grid that never merged cells skips looking for blocks when rows leave;
// a block that reaches it by copied cell properties still counts: hiding a
// row through it splits it.
TEST(ExtGridStructureTest, ABlockCopiedInFromAnotherGridIsSplitByARowLeaving)
{
    TExtCellsFixture source(4, 8);
    source.cells->MergeCells(1, 2, 2, 3); // rows 2 .. 4
    TExtCellsFixture f(4, 8);
    // This grid gets properties from a colour but never merges cells itself, so any block in it
    // arrives only through the copied properties.
    f.cells->SetColors(3, 7, 0x00FF00); // properties, but no block
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c)
            f.cells->GetCellProperties(c, r)->Assign(source.cells->CellPropertiesOrNull(c, r));
    ASSERT_TRUE(f.cells->IsMergedCell(1, 2));
    ASSERT_EQ(f.cells->CellSpan(2, 4), platform::TPoint(1, 2));
    // Hiding real row 3 runs through the copied block, which must be split even though this grid
    // never called MergeCells.
    f.cells->HideRows(3, 3);
    EXPECT_FALSE(f.cells->IsMergedCell(1, 2));
    EXPECT_FALSE(f.cells->IsMergedCell(2, 3)) << "displayed row 3 is real row 4";
    EXPECT_TRUE(f.cells->isConsistent());
}
