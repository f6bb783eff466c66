// Grouping on a headless cell model: golden layouts as text sketches (see
// FilterGroupFixture.h for the notation), group calculations, round trips
// that give back the identical table, and the outline checked after every
// operation.

#include "tests/grid/data/FilterGroupFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace grid;
using namespace gridtest;

namespace {

// Column 0 fixed, then Name, Cat, Amount; a header row.
struct TTable : TFilterGroupFixture {
    TTable() : TFilterGroupFixture(4, 2)
    {
        view.GroupingSettings.SetSummary(false);
        cells->SortSettings().SetAutoSortForGrouping(false);
        Fill({{"", "x1", "A", "10"}, {"", "x2", "A", "20"}, {"", "x3", "B", "5"}});
        cells->SetCellEx(1, 0, QStringLiteral("Name"));
        cells->SetCellEx(2, 0, QStringLiteral("Cat"));
        cells->SetCellEx(3, 0, QStringLiteral("Amount"));
    }
    void Check(const char *step)
    {
        const QString error = OutlineError(*cells);
        EXPECT_TRUE(error.isEmpty()) << step << ": " << error.toStdString();
    }
};

} // namespace

// Grouping by Cat takes that column out of the shown columns, so the sketch has only Name and
// Amount, and each Cat value gets one level-1 node row above its member rows. Group A holds x1 and
// x2 and is written 1+3; group B holds only x3 and is written 1+2.
TEST(GridGrouping, ByCategoryWithoutSummaryRows)
{
    TTable t;
    t.ops.Group(*t.cells, t.view, 2);
    t.Check("group");
    EXPECT_EQ(Sketch(*t.cells), Lines({
                                    "0. |Name|Amount",
                                    "1+3 |A|",
                                    "1. |x1|10",
                                    "1. |x2|20",
                                    "1+2 |B|",
                                    "1. |x3|5",
                                }));
    // GroupColumn keeps the real column that was grouped, and the view is laid out again exactly
    // once for one Group call.
    EXPECT_EQ(t.cells->GroupColumn(), 2);
    EXPECT_EQ(t.view.Relayouts, 1);
}

// GroupCalc takes a shown column. Once Cat is grouped out, shown column 2 is Amount. Method 1
// writes each group's total into the summary row under it: 10 + 20 gives 30.00 for A, and 5 gives
// 5.00 for B.
TEST(GridGrouping, ByCategoryWithSummaryRowsAndSums)
{
    TTable t;
    t.view.GroupingSettings.SetSummary(true);
    t.ops.Group(*t.cells, t.view, 2);
    t.Check("group");
    t.ops.GroupCalc(*t.cells, t.view, 2, 1);
    t.Check("sum");
    EXPECT_EQ(Sketch(*t.cells), Lines({
                                    "0. |Name|Amount",
                                    "1+3 |A|",
                                    "1. |x1|10",
                                    "1. |x2|20",
                                    "0S ||30.00",
                                    "1+2 |B|",
                                    "1. |x3|5",
                                    "0S ||5.00",
                                }));
}

TEST(GridGrouping, SumsGoIntoTheHeaderRowsWithoutSummaryRows)
{
    TTable t;
    t.ops.Group(*t.cells, t.view, 2);
    t.ops.GroupCalc(*t.cells, t.view, 2, 1);
    t.ops.GroupCalc(*t.cells, t.view, 1, 5);
    t.Check("calc");
    EXPECT_EQ(Sketch(*t.cells), Lines({
                                    "0. |Name|Amount",
                                    "1+3 |2|30.00",
                                    "1. |x1|10",
                                    "1. |x2|20",
                                    "1+2 |1|5.00",
                                    "1. |x3|5",
                                }));
}

// Each method writes into the two summary rows. Methods 1 to 5 work on the Amount values 10, 20
// and 5, while the others give the numbers listed in the table.
TEST(GridGrouping, EveryCalculationMethod)
{
    struct TCase {
        int Method;
        const char *First;
        const char *Second;
    };
    const TCase cases[] = {
        {1, "30.00", "5.00"}, {2, "15.00", "5.00"}, {3, "10.00", "5.00"}, {4, "20.00", "5.00"},
        {5, "2", "1"},        {6, "3.00", "10.00"},  {7, "2.00", "1.00"},  {8, "5.00", "0.00"},
    };
    for (const TCase &c : cases) {
        TTable t;
        t.view.GroupingSettings.SetSummary(true);
        // The hook ignores the cell texts and returns col + from + to - 4. A method that calls it
        // therefore gets a value fixed only by where the group sits and which column is asked for.
        t.view.OnGroupCalc = [](int col, int from, int to, double &res) { res = col + from + to - 2 * 2; };
        t.ops.Group(*t.cells, t.view, 2);
        t.ops.GroupCalc(*t.cells, t.view, 2, c.Method);
        // In the layout with summary rows, rows 4 and 7 are the summary rows of A and B. Row 0 is
        // the header, rows 1 to 3 are A's node and members, and rows 5 and 6 are B's node and
        // member.
        EXPECT_EQ(t.cells->GetCellEx(2, 4), QString::fromUtf8(c.First)) << "method " << c.Method;
        EXPECT_EQ(t.cells->GetCellEx(2, 7), QString::fromUtf8(c.Second)) << "method " << c.Method;
    }
    TTable t;
    t.ops.Group(*t.cells, t.view, 2);
    const QStringList before = Sketch(*t.cells);
    // Methods 9 and 0 fall outside the cases above, and the sketch taken before them must come
    // back unchanged.
    t.ops.GroupCalc(*t.cells, t.view, 2, 9);
    t.ops.GroupCalc(*t.cells, t.view, 2, 0);
    EXPECT_EQ(Sketch(*t.cells), before) << "other methods write nothing";
}

TEST(GridGrouping, ContractedGroupsAreSkipped)
{
    TTable t;
    t.ops.Group(*t.cells, t.view, 2);
    // ContractNode takes a real row, so the shown node row 1 is mapped first. The count then skips
    // the contracted group A, leaving its node row empty, while B's node row gets 1.
    t.cells->ContractNode(t.cells->RealRowIndex(1));
    t.ops.GroupCalc(*t.cells, t.view, 2, 5);
    t.Check("contracted");
    EXPECT_EQ(Sketch(*t.cells), Lines({"0. |Name|Amount", "1-3 |A|", "1+2 |B|1", "1. |x3|5"}));
}

// Every Name is distinct, so grouping by it makes three one-row groups. The remaining Cat column
// becomes shown column 1.
TEST(GridGrouping, ByTheFirstColumnTheTextsGoIntoColumnOneOfTheResult)
{
    TTable t;
    t.ops.Group(*t.cells, t.view, 1);
    t.Check("group");
    EXPECT_EQ(Sketch(*t.cells), Lines({
                                    "0. |Cat|Amount",
                                    "1+2 |x1|",
                                    "1. |A|10",
                                    "1+2 |x2|",
                                    "1. |A|20",
                                    "1+2 |x3|",
                                    "1. |B|5",
                                }));
}

TEST(GridGrouping, UnsortedValuesMakeANewGroupAtEveryChange)
{
    TTable t;
    // This makes Cat read A, B, A. With auto-sort off, the second A starts a group of its own
    // instead of joining the first.
    t.cells->SetCellEx(2, 2, QStringLiteral("B"));
    t.cells->SetCellEx(2, 3, QStringLiteral("A"));
    t.ops.Group(*t.cells, t.view, 2);
    t.Check("group");
    EXPECT_EQ(t.view.Sorts, 0);
    EXPECT_EQ(Sketch(*t.cells), Lines({"0. |Name|Amount", "1+2 |A|", "1. |x1|10", "1+2 |B|", "1. |x2|20", "1+2 |A|",
                                       "1. |x3|5"}));
}

TEST(GridGrouping, AutoSortAsksTheGridToSortByTheColumn)
{
    TTable t;
    // With auto-sort on, Group first asks the view to sort once, and the sort column becomes the
    // grouped column.
    t.cells->SortSettings().SetAutoSortForGrouping(true);
    t.ops.Group(*t.cells, t.view, 2);
    EXPECT_EQ(t.view.Sorts, 1);
    EXPECT_EQ(t.cells->SortSettings().Column(), 2);
}

// With merging, the header and summary rows are sketched with a merge mark. The header colour is
// read at (1, 1), the summary colour at (1, 4), and the member row at (2, 2) keeps clNone.
TEST(GridGrouping, MergedHeaderAndSummaryRows)
{
    TTable t;
    TGrouping &g = t.view.GroupingSettings;
    g.SetSummary(true);
    g.SetMergeHeader(true);
    g.SetMergeSummary(true);
    g.SetHeaderColor(0x00FFFF);
    g.SetSummaryColor(0xFFFF00);
    t.ops.Group(*t.cells, t.view, 2);
    t.Check("group");
    EXPECT_EQ(Sketch(*t.cells), Lines({
                                    "0. |Name|Amount",
                                    "1+3 |A~2|",
                                    "1. |x1|10",
                                    "1. |x2|20",
                                    "0S |~2|",
                                    "1+2 |B~2|",
                                    "1. |x3|5",
                                    "0S |~2|",
                                }));
    EXPECT_EQ(t.cells->Colors(1, 1), 0x00FFFF);
    EXPECT_EQ(t.cells->Colors(1, 4), 0xFFFF00);
    EXPECT_EQ(t.cells->Colors(2, 2), platform::clNone) << "member rows keep their colour";
}

TEST(GridGrouping, HeaderAndSummaryRowColours)
{
    TTable t;
    TGrouping &g = t.view.GroupingSettings;
    g.SetSummary(true);
    g.SetHeaderColor(0x00FFFF);
    g.SetHeaderTextColor(0x0000FF);
    g.SetSummaryColor(0xFFFF00);
    t.ops.Group(*t.cells, t.view, 2);
    // Without merging, each cell of a header row takes the colour. (1, 5) is B's node row, so it
    // carries the header text colour, and (2, 7) is B's summary row.
    EXPECT_EQ(t.cells->Colors(2, 1), 0x00FFFF);
    EXPECT_EQ(t.cells->FontColors(1, 5), 0x0000FF);
    EXPECT_EQ(t.cells->Colors(2, 7), 0xFFFF00);
    EXPECT_EQ(t.cells->Colors(2, 2), platform::clNone);
}

// Fill gives no captions here, so the fixed row sketches as an empty row. The grid is grouped by
// Name, then sub-grouped by shown column 1, which is Cat once Name is out.
TEST(GridGrouping, ASubGroupInsideTheGroups)
{
    TFilterGroupFixture t(4, 2);
    t.cells->SortSettings().SetAutoSortForGrouping(false);
    t.Fill({{"", "A", "u", "1"}, {"", "A", "u", "2"}, {"", "A", "v", "3"}, {"", "B", "w", "4"}});
    t.ops.Group(*t.cells, t.view, 1);
    const QStringList grouped = Sketch(*t.cells);
    const QStringList groupedSnapshot = Snapshot(*t.cells);
    t.ops.SubGroup(*t.cells, t.view, 1);
    const QString error = OutlineError(*t.cells);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(Sketch(*t.cells), Lines({
                                    "0. ||",
                                    "1+6 |A|",
                                    "2+3 ||u",
                                    "2. ||1",
                                    "2. ||2",
                                    "2+2 ||v",
                                    "2. ||3",
                                    "1+3 |B|",
                                    "2+2 ||w",
                                    "2. ||4",
                                }));
    // SubUnGroup must give back exactly the grouped state, both its sketch and its snapshot, and
    // not the ungrouped table.
    t.ops.SubUnGroup(*t.cells, t.view, 1);
    EXPECT_TRUE(OutlineError(*t.cells).isEmpty()) << OutlineError(*t.cells).toStdString();
    EXPECT_EQ(Sketch(*t.cells), grouped);
    EXPECT_EQ(Snapshot(*t.cells), groupedSnapshot);
}

// Each case groups and ungroups a five-row table. Grouping has to change the snapshot and
// ungrouping has to restore it, including cell colours, font colours, column widths and a footer
// row. Row x5 has an empty Amount.
TEST(GridGrouping, GroupThenUnGroupGivesBackTheIdenticalTable)
{
    struct TCase {
        const char *Name;
        bool Summary, MergeHeader, MergeSummary;
        int Col;
        bool Footer;
    };
    const TCase cases[] = {
        {"plain", false, false, false, 2, false},
        {"summary", true, false, false, 2, false},
        {"merged", true, true, true, 2, false},
        {"first column", true, false, false, 1, false},
        {"footer row", true, false, false, 2, true},
    };
    for (const TCase &c : cases) {
        TTable t;
        // There are six rows: the fixed row plus five data rows, with the data in rows 1 to 5.
        t.cells->SetRowCount(6);
        t.Fill({{"", "x1", "A", "10"}, {"", "x2", "A", "20"}, {"", "x3", "B", "5"}, {"", "x4", "C", "7"}, {"", "x5", "C", ""}});
        if (c.Footer) {
            // The footer row is added after Fill so the data stays in rows 1 to 5 and row 6
            // becomes the fixed footer holding "total".
            t.cells->SetRowCount(7);
            t.cells->SetFixedFooters(1);
            t.cells->SetCellEx(2, 6, QStringLiteral("total"));
        }
        // These attributes and the width of column 2 are what UnGroup must put back in place.
        t.cells->SetColors(3, 2, 0x112233);
        t.cells->SetFontColors(3, 5, 0x445566);
        t.cells->SetAllColWidths(2, 77);
        TGrouping &g = t.view.GroupingSettings;
        g.SetSummary(c.Summary);
        g.SetMergeHeader(c.MergeHeader);
        g.SetMergeSummary(c.MergeSummary);
        g.SetHeaderColor(0x00FF00);
        g.SetSummaryColor(0x0000FF);
        // The snapshot is taken after all settings are made, so any difference left after UnGroup
        // comes from grouping alone.
        const QStringList before = Snapshot(*t.cells);
        t.ops.Group(*t.cells, t.view, c.Col);
        EXPECT_TRUE(OutlineError(*t.cells).isEmpty()) << c.Name << ": " << OutlineError(*t.cells).toStdString();
        EXPECT_NE(Snapshot(*t.cells), before) << c.Name;
        t.ops.UnGroup(*t.cells, t.view);
        EXPECT_TRUE(OutlineError(*t.cells).isEmpty()) << c.Name << ": " << OutlineError(*t.cells).toStdString();
        EXPECT_EQ(Snapshot(*t.cells), before) << c.Name;
        EXPECT_EQ(t.cells->GroupColumn(), -1) << c.Name;
    }
}

// After UnGroup, the grouped column comes back at its old place relative to the columns that were
// kept, whatever was inserted, removed or moved while it was out.
TEST(GridGrouping, ColumnsInsertedRemovedOrMovedWhileGroupedLeaveTheGroupedColumnItsPlace)
{
    // Columns: 0 fixed, 1 Name, 2 Cat, 3 Amount. While grouped the grouped
    // column is out of the grid: the columns below are the ones shown then.
    struct TCase {
        const char *Name;
        int Group;
        std::function<void(TExtGridCells &)> Change;
        // These are indexes into the rows table below, so 0, 1, -1, 2, 3 means the fixed column,
        // Name, a new empty column, Cat, then Amount.
        std::vector<int> Order; // the original columns after ungrouping, -1 a new one
        bool CaptionsGone = false; // the node captions (the group values) went with their column
    };
    // First case, traced: grouping Amount (3) leaves 0, 1, 2 shown. Inserting at shown column 2
    // puts the new column before Cat, so ungrouping gives 0, 1, new, 2, 3.
    const TCase cases[] = {
        {"insert before the column ahead of it", 3, [](TExtGridCells &c) { c.InsertCols(2, 1); }, {0, 1, -1, 2, 3}},
        {"insert two at the first column", 3, [](TExtGridCells &c) { c.InsertCols(1, 2); }, {0, -1, -1, 1, 2, 3}},
        {"insert at its place", 2, [](TExtGridCells &c) { c.InsertCols(2, 1); }, {0, 1, 2, -1, 3}},
        {"insert after it", 2, [](TExtGridCells &c) { c.InsertCols(3, 1); }, {0, 1, 2, 3, -1}},
        {"remove before it", 3, [](TExtGridCells &c) { c.RemoveCols(2, 1); }, {0, 1, 3}},
        {"remove both before it", 3, [](TExtGridCells &c) { c.RemoveCols(1, 2); }, {0, 3}, true},
        {"remove after it", 2, [](TExtGridCells &c) { c.RemoveCols(2, 1); }, {0, 1, 2}},
        {"move one from before it to after it", 2, [](TExtGridCells &c) { c.MoveColumn(1, 2); }, {0, 2, 3, 1}},
        {"move one from after it to before it", 2, [](TExtGridCells &c) { c.MoveColumn(2, 1); }, {0, 3, 1, 2}},
        {"move one up to it from before", 3, [](TExtGridCells &c) { c.MoveColumn(1, 2); }, {0, 2, 1, 3}},
        {"move one up to it from after", 1, [](TExtGridCells &c) { c.MoveColumn(2, 1); }, {0, 1, 3, 2}},
    };
    // These are the texts of the fixed row and the three data rows before grouping, indexed by
    // original column.
    const std::vector<QStringList> rows = {
        {"", "Name", "Cat", "Amount"}, {"", "x1", "A", "10"}, {"", "x2", "A", "20"}, {"", "x3", "B", "5"}};
    for (const TCase &c : cases) {
        TTable t;
        t.ops.Group(*t.cells, t.view, c.Group);
        ASSERT_EQ(t.cells->GroupColumn(), c.Group) << c.Name;
        c.Change(*t.cells);
        t.ops.UnGroup(*t.cells, t.view);
        t.Check(c.Name);
        QStringList expected;
        for (const QStringList &row : rows) {
            QStringList texts;
            for (int col : c.Order)
                texts << (col < 0 || (c.CaptionsGone && col == c.Group && &row != &rows.front()) ? QString() : row[col]);
            // After UnGroup every row must be a plain level-0 row.
            expected << QStringLiteral("0. ") + texts.join(u'|');
        }
        EXPECT_EQ(Sketch(*t.cells), expected) << c.Name;
    }
}

TEST(GridGrouping, WhatIsNotGrouped)
{
    TTable t;
    const QStringList before = Snapshot(*t.cells);
    // Column 0 is the fixed column, so Group must leave the table untouched.
    t.ops.Group(*t.cells, t.view, 0);
    EXPECT_EQ(Snapshot(*t.cells), before) << "column 0 (UnGroup could never restore it)";
    t.ops.UnGroup(*t.cells, t.view);
    EXPECT_EQ(Snapshot(*t.cells), before) << "not grouped";
    // With only two rows and one of them a fixed footer, no data row is left to group, so
    // GroupColumn stays -1 and the row count stays 2.
    t.cells->SetRowCount(2);
    t.cells->SetFixedFooters(1);
    t.ops.Group(*t.cells, t.view, 2);
    EXPECT_EQ(t.cells->GroupColumn(), -1) << "only footer rows below the fixed rows";
    EXPECT_EQ(t.cells->RowCount(), 2);
}

// The second Group first undoes the first one. The result matches grouping the untouched table by
// Name, as in ByTheFirstColumnTheTextsGoIntoColumnOneOfTheResult.
TEST(GridGrouping, GroupingAGroupedGridUngroupsFirst)
{
    TTable t;
    t.ops.Group(*t.cells, t.view, 2);
    t.ops.Group(*t.cells, t.view, 1);
    EXPECT_TRUE(OutlineError(*t.cells).isEmpty()) << OutlineError(*t.cells).toStdString();
    EXPECT_EQ(t.cells->GroupColumn(), 1);
    EXPECT_EQ(Sketch(*t.cells), Lines({"0. |Cat|Amount", "1+2 |x1|", "1. |A|10", "1+2 |x2|", "1. |A|20", "1+2 |x3|",
                                       "1. |B|5"}));
}

TEST(GridGrouping, ExpandOneLeavesTheFirstGroupOpen)
{
    TTable t;
    // With ExpandOne, only the first group stays open and B comes out contracted. The setting
    // survives UnGroup, and all three names are shown again afterwards.
    t.cells->CellNode().SetExpandOne(true);
    t.ops.Group(*t.cells, t.view, 2);
    EXPECT_TRUE(OutlineError(*t.cells).isEmpty());
    EXPECT_EQ(Sketch(*t.cells), Lines({"0. |Name|Amount", "1+3 |A|", "1. |x1|10", "1. |x2|20", "1-2 |B|"}));
    t.ops.UnGroup(*t.cells, t.view);
    EXPECT_TRUE(t.cells->CellNode().ExpandOne());
    EXPECT_EQ(t.Shown(1), Lines({"x1", "x2", "x3"}));
}

// Row r gets the key (r - 1) / 3, so rows 1 to 3 share key 0, giving 1000 groups of three. With
// summaries on, each group adds a node row and a summary row: 1 + 3000 + 2000 rows in all.
TEST(GridGrouping, ManyGroupsInOnePass)
{
    TFilterGroupFixture t(3, 2);
    t.cells->SortSettings().SetAutoSortForGrouping(false);
    t.view.GroupingSettings.SetSummary(true);
    const int rows = 3000;
    t.cells->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        t.cells->SetCellEx(1, r, QString::number((r - 1) / 3));
        t.cells->SetCellEx(2, r, QString::number(r));
    }
    t.ops.Group(*t.cells, t.view, 1);
    EXPECT_EQ(t.cells->RowCount(), 1 + rows + 2 * 1000);
    EXPECT_EQ(t.cells->NumNodes(), 1000);
    EXPECT_TRUE(OutlineError(*t.cells).isEmpty());
    // Shown column 1 now holds the row numbers. The first group's summary row is row 5 (the fixed
    // row, the node, three members, then the summary), and it reads 1 + 2 + 3 = 6.00.
    t.ops.GroupCalc(*t.cells, t.view, 1, 1);
    EXPECT_EQ(t.cells->GetCellEx(1, 5), QStringLiteral("6.00"));
    t.ops.UnGroup(*t.cells, t.view);
    EXPECT_EQ(t.cells->RowCount(), rows + 1);
    // After UnGroup the last row holds key 2999 / 3 = 999 and its own row number, so the order is
    // restored.
    EXPECT_EQ(t.cells->GetCellEx(1, 3000), QStringLiteral("999"));
    EXPECT_EQ(t.cells->GetCellEx(2, 3000), QStringLiteral("3000"));
}

// A node's span counts real rows: the rows an application or a filter
// hides among a group's shown rows lie inside its block. Contracting the
// node then hides every shown row of the group, and expanding it shows
// them again with the hidden rows still hidden. A hidden row after a
// group's last shown row stays outside the block.
TEST(GridGrouping, HiddenRowsAmongAGroupsRowsLieInsideItsNode)
{
    struct Case {
        const char *what;
        std::vector<int> hidden; // real rows hidden before grouping
        bool subGroup;           // sub-grouped by column 2 afterwards
        std::vector<int> spans;  // every node's span, top to bottom
    };
    // In the first case, A's real rows 1 to 4 plus its node make a span of 5 even though row 2 is
    // hidden. In the second, hidden row 4 follows A's last shown row, so it stays outside and A
    // spans 4, while row 6 lies inside B.
    const Case cases[] = {
        {"one in the middle of the first group", {2}, false, {5, 4}},
        {"one after a group's last shown row, one inside the last group", {4, 6}, false, {4, 4}},
        {"two together inside a group", {2, 3}, false, {5, 4}},
        {"one inside a sub-group", {2}, true, {6, 5, 5, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFilterGroupFixture t(4, 2);
        t.cells->SortSettings().SetAutoSortForGrouping(false);
        t.Fill({{"", "A", "u", "x1"}, {"", "A", "u", "x2"}, {"", "A", "u", "x3"}, {"", "A", "u", "x4"},
                {"", "B", "w", "x5"}, {"", "B", "w", "x6"}, {"", "B", "w", "x7"}});
        for (int r : c.hidden)
            t.cells->HideRow(r);
        t.ops.Group(*t.cells, t.view, 1);
        if (c.subGroup)
            t.ops.SubGroup(*t.cells, t.view, 1);
        ASSERT_TRUE(OutlineError(*t.cells).isEmpty()) << OutlineError(*t.cells).toStdString();
        std::vector<int> spans;
        std::vector<int> nodes; // displayed
        // Nodes are collected by shown row, and the span is read at that shown row.
        for (int r = 0; r < t.cells->RowCount(); ++r)
            if (t.cells->IsNode(r)) {
                nodes.push_back(r);
                spans.push_back(t.cells->GetNodeSpan(r));
            }
        EXPECT_EQ(spans, c.spans);
        const QStringList grouped = Sketch(*t.cells);
        const int shown = t.cells->RowCount();
        for (int node : nodes) {
            // The node's shown rows: below it, up to the next node of its
            // level or a row of a lower one (a node counts in its own level).
            const auto level = [&](int r) { return t.cells->LevelOf(t.cells->RealRowIndex(r)); };
            // This counts the shown rows a contraction should hide: deeper rows and non-node rows
            // of the same level, stopping at the next node of the node's own level or at any row
            // of a shallower one.
            int members = 0;
            for (int r = node + 1;
                 r < shown && (level(r) > level(node) || (level(r) == level(node) && !t.cells->IsNode(r))); ++r)
                ++members;
            // Only one node at a time is contracted and expanded again, so each count is measured
            // against the full grouped layout.
            t.cells->ContractNode(t.cells->RealRowIndex(node));
            EXPECT_EQ(t.cells->RowCount(), shown - members) << "contracting the node at " << node;
            EXPECT_TRUE(OutlineError(*t.cells).isEmpty()) << OutlineError(*t.cells).toStdString();
            t.cells->ExpandNode(t.cells->RealRowIndex(node));
            EXPECT_EQ(Sketch(*t.cells), grouped) << "expanding the node at " << node;
        }
        // Over all real rows, a row must stay hidden exactly when it is a data row whose x number
        // was in the hidden list. Node rows, whose texts do not start with x, must not be hidden.
        for (int r = 0; r < t.cells->AllRowCount(); ++r) {
            const QString name = t.cells->AllGridCells(2, r);
            const bool wasHidden =
                std::find(c.hidden.begin(), c.hidden.end(), name.mid(1).toInt()) != c.hidden.end() && name.startsWith(u'x');
            EXPECT_EQ(t.cells->IsHiddenRow(r), wasHidden) << name.toStdString();
        }
    }
}
