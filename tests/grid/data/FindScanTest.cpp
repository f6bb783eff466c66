// The widget-free find scan: ranges, scan orders, the start after a hit,
// no wrap, the text tests and the type-ahead lookup, on a grid of texts.

#include "grid/core/model/FindScan.h"

#include "platform/core/FormatSettings.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace grid;
using platform::TPoint;

namespace {

// Texts by [row][col]; the scan reads them through TFindCells.
struct TextGrid {
    // Row 0 and column 0 are the fixed ones, as Geometry declares. Every row should be as wide as
    // row 0, which sets the column count.
    std::vector<QStringList> rows;
    // Columns reported as ignored. Only the row-by-row scan consults them.
    std::vector<int> ignored;
    // The rows passed to Visit, in call order.
    std::vector<int> visitedRows;

    // The search text and params are captured by value. The captured this means the grid must
    // outlive the returned callbacks.
    TFindCells Cells(const QString &search, TFindParams params)
    {
        TFindCells cells;
        cells.IsIgnoredColumn = [this](int col) { return std::find(ignored.begin(), ignored.end(), col) != ignored.end(); };
        cells.Matches = [this, search, params](int col, int row) {
            // Both the cell text and the search text go through FindCompareText with the same
            // params, so case folding applies to both sides alike. Indexing is row first, then
            // column.
            return FindTextMatches(FindCompareText(rows[row][col], params), FindCompareText(search, params), params);
        };
        cells.Visit = [this](int row) { visitedRows.push_back(row); };
        return cells;
    }
    TFindGrid Geometry() const
    {
        TFindGrid g;
        g.RowCount = static_cast<int>(rows.size());
        // The column count comes from row 0, so an empty rows vector would be read out of range
        // here.
        g.ColCount = static_cast<int>(rows[0].size());
        g.FixedRows = 1;
        g.FixedCols = 1;
        return g;
    }
    TPoint Find(TPoint start, const QString &s, TFindParams params)
    {
        // The range is built from the geometry and params, then the scan runs from start. Every
        // test takes an X of -1 in the result as "nothing found".
        return ScanForMatch(FindRangeOf(Geometry(), params), params, start, Cells(s, params));
    }
};

// 4 columns (one fixed), 7 rows (one fixed): hits for "ab" at (1, 5) and
// (2, 2); "xAbCy" at (3, 1).
TextGrid Sample()
{
    TextGrid g;
    g.rows = {
        {"H", "A", "B", "C"},    //
        {"1", "p", "q", "xAbCy"}, //
        {"2", "r", "ab", "s"},    //
        {"3", "", "t", "u"},      //
        {"4", "v", "w", "abc"},   //
        {"5", "ab", "x", "y"},    //
        {"6", "z", "zz", "zzz"},  //
    };
    return g;
}

} // namespace

// In column order, columns go left to right and each is read top to bottom: column 1 holds "ab" at
// row 5 before column 2's hit at row 2. Row by row, "xAbCy" at (3, 1) comes first since the match
// ignores case. Backward from nothing starts at (3, 6) and climbs column 3 to "abc" at (3, 4).
// From (0, 0), which lies before the range, the first cell (1, 1) is still searched. Match full
// skips "xAbCy" and lands on the exact "ab" at (2, 2).
TEST(FindScan, OrdersAndStarts)
{
    struct Case {
        const char *name;
        TPoint start;
        TFindParams params;
        TPoint expected;
    };
    const Case cases[] = {
        {"column by column finds the leftmost column's hit first", {-1, -1}, {}, {1, 5}},
        {"row by row finds the top row's hit first", {-1, -1}, {fnDirectionLeftRight}, {3, 1}},
        {"after (1, 5) column by column", {1, 5}, {}, {2, 2}},
        {"after (3, 1) row by row", {3, 1}, {fnDirectionLeftRight}, {2, 2}},
        {"the last cell of a row moves to the next row's first column", {3, 2}, {fnDirectionLeftRight}, {3, 4}},
        {"backward from nothing starts at the last cell (column order)", {-1, -1}, {fnBackward}, {3, 4}},
        {"backward row by row", {-1, -1}, {fnBackward, fnDirectionLeftRight}, {1, 5}},
        {"backward after (1, 5) row by row", {1, 5}, {fnBackward, fnDirectionLeftRight}, {3, 4}},
        {"past the last hit: nothing, no wrap", {3, 4}, {}, {-1, -1}},
        {"from the last cell of the range: nothing, no wrap", {3, 6}, {}, {-1, -1}},
        {"from before the range: its first cell", {0, 0}, {}, {1, 5}},
        {"match start", {-1, -1}, {fnMatchStart}, {1, 5}},
        {"match full", {-1, -1}, {fnMatchFull, fnDirectionLeftRight}, {2, 2}},
    };
    for (const Case &c : cases) {
        TextGrid g = Sample();
        EXPECT_EQ(g.Find(c.start, QStringLiteral("ab"), c.params), c.expected) << c.name;
    }
}

// "abc" is inside "xAbCy" only when case is ignored. Start and full matching fail because of the
// leading "x", while a full match on "XABCY" succeeds once case is folded.
TEST(FindScan, CaseAndFullAndStartOnOneCell)
{
    struct Case {
        TFindParams params;
        QString search;
        bool found;
    };
    // The one hit of "abc" in a grid whose only candidate is "xAbCy".
    const Case cases[] = {
        {{}, "abc", true},
        {{fnMatchCase}, "abc", false},
        {{fnMatchStart}, "abc", false},
        {{fnMatchFull}, "abc", false},
        {{fnMatchFull}, "XABCY", true},
        {{fnMatchCase}, "AbC", true},
    };
    for (const Case &c : cases) {
        TextGrid g;
        g.rows = {{"H", "H"}, {"1", "xAbCy"}, {"2", "other"}};
        const TPoint hit = g.Find({-1, -1}, c.search, c.params);
        // Found means any hit with X >= 0; the params bits are printed to tell the cases apart.
        EXPECT_EQ(hit.X >= 0, c.found) << c.search.toStdString() << " " << c.params.ToBits();
    }
}

TEST(FindScan, TwoDoubleQuotesFindEmptyCells)
{
    TextGrid g = Sample();
    // Two double quotes as the search text stand for an empty cell. Column order reaches (1, 3),
    // the only empty cell, first.
    EXPECT_EQ(g.Find({-1, -1}, QStringLiteral("\"\""), {}), TPoint(1, 3));
    // An empty search text matches nothing.
    EXPECT_EQ(g.Find({-1, -1}, QString(), {}), TPoint(-1, -1));
}

TEST(FindScan, RegularUsesTheFilterCondition)
{
    TextGrid g = Sample();
    // As a filter condition "a*" must start with a, so "xAbCy" fails. Row by row, the first
    // passing cell is "ab" at (2, 2). "x*y" passes only "xAbCy"; column 2's lone "x" does not end
    // with y.
    EXPECT_EQ(g.Find({-1, -1}, QStringLiteral("a*"), {fnMatchRegular, fnDirectionLeftRight}), TPoint(2, 2));
    EXPECT_EQ(g.Find({-1, -1}, QStringLiteral("x*y"), {fnMatchRegular}), TPoint(3, 1));
}

TEST(FindScan, IgnoredColumnsOnlyInTheRowByRowScan)
{
    TextGrid g = Sample();
    g.ignored = {2};
    // With column 2 ignored and full matching, row 2's "ab" is skipped, so the row scan goes on to
    // (1, 5).
    EXPECT_EQ(g.Find({-1, -1}, QStringLiteral("ab"), {fnDirectionLeftRight, fnMatchFull}), TPoint(1, 5));
    // The column scan reads column 2 all the same.
    EXPECT_EQ(g.Find({1, 5}, QStringLiteral("ab"), {fnMatchFull}), TPoint(2, 2));
}

// In the default range, 6 columns less one fixed on each side give 1..4, and 10 rows less 2 fixed
// and 1 footer give 2..8. Hidden columns extend the last column by 2 to 6, and hidden rows extend
// the last row by 3 to 11. The selection (2,3)-(4,5) becomes the range itself. A preset row takes
// FindRow 7 in place of the current row 4.
TEST(FindScan, RangesAndRestrictions)
{
    TFindGrid grid;
    grid.ColCount = 6;
    grid.RowCount = 10;
    grid.FixedCols = 1;
    grid.FixedRows = 2;
    grid.FixedRightCols = 1;
    grid.FixedFooters = 1;
    grid.NumHiddenColumns = 2;
    grid.NumHiddenRows = 3;
    grid.Col = 3;
    grid.Row = 4;
    grid.FindCol = 2;
    grid.FindRow = 7;
    grid.Selection = platform::TRect(2, 3, 4, 5);
    struct Case {
        TFindParams params;
        int firstCol, lastCol, firstRow, lastRow;
    };
    const Case cases[] = {
        {{}, 1, 4, 2, 8},
        {{fnIncludeFixed}, 0, 5, 0, 9},
        {{fnSelectedCells}, 2, 4, 3, 5},
        {{fnIncludeHiddenColumns}, 1, 6, 2, 8},
        {{fnIncludeHiddenRows}, 1, 4, 2, 11},
        {{fnFindInCurrentRow}, 1, 4, 4, 4},
        {{fnFindInCurrentCol}, 3, 3, 2, 8},
        {{fnFindInPresetCol}, 2, 2, 2, 8},
        {{fnFindInCurrentRow, fnFindInPresetRow}, 1, 4, 7, 7},
    };
    for (const Case &c : cases) {
        const TFindRange r = FindRangeOf(grid, c.params);
        EXPECT_EQ(r.FirstCol, c.firstCol) << c.params.ToBits();
        EXPECT_EQ(r.LastCol, c.lastCol) << c.params.ToBits();
        EXPECT_EQ(r.FirstRow, c.firstRow) << c.params.ToBits();
        EXPECT_EQ(r.LastRow, c.lastRow) << c.params.ToBits();
    }
    // With no column beyond the fixed ones, or with no rows at all, the range must report itself
    // empty.
    TFindGrid empty = grid;
    empty.ColCount = empty.FixedCols;
    EXPECT_TRUE(FindRangeOf(empty, {}).Empty());
    empty = grid;
    empty.RowCount = 0;
    EXPECT_TRUE(FindRangeOf(empty, {}).Empty());
}

// Four "a" cells. Restarting from each hit in each order must find each cell exactly once and then
// stop. ASSERT_LT ends the loop if a scan never advances past its start.
TEST(FindScan, RepeatedFromEachHitVisitsEveryCellOnce)
{
    TextGrid g;
    g.rows = {{"H", "H", "H"}, {"1", "a", "a"}, {"2", "a", "a"}};
    for (const TFindParams params : {TFindParams{}, TFindParams{fnDirectionLeftRight}, TFindParams{fnBackward}}) {
        int hits = 0;
        for (TPoint at = g.Find({-1, -1}, "a", params); at.X >= 0; at = g.Find(at, "a", params))
            ASSERT_LT(++hits, 10);
        EXPECT_EQ(hits, 4) << params.ToBits();
    }
}

TEST(FindScan, ReplaceHonoursCase)
{
    // Without fnMatchCase the capital "A" is replaced as well. "ÉtÉ" shows the case folding is not
    // limited to ASCII, and an empty search text leaves the text untouched.
    EXPECT_EQ(ReplaceFoundText("Aa", "a", "b", {}), "bb");
    EXPECT_EQ(ReplaceFoundText("xa", "a", "b", {}), "xb");
    EXPECT_EQ(ReplaceFoundText("Aa", "a", "b", {fnMatchCase}), "Ab");
    EXPECT_EQ(ReplaceFoundText(QString::fromUtf8("ÉtÉ"), QString::fromUtf8("é"), "e", {}), QStringLiteral("ete"));
    EXPECT_EQ(ReplaceFoundText("abc", "", "x", {}), "abc");
}

TEST(FindScan, TypeAheadFindsTheFirstRowStartingWithTheText)
{
    const QStringList texts = {"Header", "alpha", "ABle", "abacus", "b"};
    auto text = [&](int row) { return texts[row]; };
    // Only rows 1 to 4 are searched, and prefixes are compared without case, so "AB" passes over
    // "alpha" and stops at "ABle". An empty text matches the first row of the range.
    EXPECT_EQ(FindRowStartingWith(1, 4, "AB", text), 2);
    EXPECT_EQ(FindRowStartingWith(1, 4, "B", text), 4);
    EXPECT_EQ(FindRowStartingWith(1, 4, "C", text), -1);
    EXPECT_EQ(FindRowStartingWith(1, 4, "", text), 1);
}
