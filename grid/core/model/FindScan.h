#pragma once
// Finding cells by their text, independent of the grid widget: the options
// of a search, the range and order in which cells are visited, the test of
// one cell's text, and the type-ahead lookup of a sorted column. QtCore
// only; the grid reads its cells for it through TFindCells.
//
// The scan never wraps: it visits the cells of its range that come after
// the start cell in its order (all of them from (-1, -1)) and stops at the
// end, so a search repeated from each hit visits every cell at most once.

#include "platform/core/Rect.h"
#include "platform/core/Sets.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace grid {

enum TFindParameters : std::uint8_t {
    fnMatchCase,            // compare case-sensitively (else both texts upper-cased)
    fnMatchFull,            // the cell text equals the search text
    fnMatchRegular,         // the search text is a filter condition
    fnDirectionLeftRight,   // row by row (else column by column)
    fnMatchStart,           // the cell text starts with the search text
    fnFindInCurrentRow,     // only the current row
    fnFindInCurrentCol,     // only the current column
    fnIncludeFixed,         // the whole grid, fixed cells included
    fnAutoGoto,             // the hit becomes the current cell
    fnIgnoreHTMLTags,       // match the text with its markup removed
    fnBackward,             // scan backwards
    fnIncludeHiddenColumns, // hidden columns too; columns are real columns
    fnFindInPresetCol,      // only column FindCol
    fnFindInPresetRow,      // only row FindRow
    fnSelectedCells,        // only the selection rectangle
    fnIncludeHiddenRows,    // hidden rows too; rows are real rows
};
using TFindParams = platform::TSet<TFindParameters, std::uint16_t>;

// What the scan needs to know of the grid.
struct TFindGrid {
    int ColCount = 0;
    int RowCount = 0;
    int FixedCols = 0;
    int FixedRows = 0;
    int FixedRightCols = 0;
    int FixedFooters = 0;
    int NumHiddenColumns = 0;
    int NumHiddenRows = 0;
    // The current cell, and the preset column and row.
    int Col = 0;
    int Row = 0;
    int FindCol = 0;
    int FindRow = 0;
    // The selection rectangle (inclusive).
    platform::TRect Selection;
};

// The cells a search visits, inclusive; Empty when there are none.
struct TFindRange {
    int FirstCol = 0;
    int LastCol = -1;
    int FirstRow = 0;
    int LastRow = -1;
    bool Empty() const { return LastCol < FirstCol || LastRow < FirstRow; }
};

// The range of a search with these options: the normal cells, the whole
// grid (fnIncludeFixed) or the selection (fnSelectedCells), widened over
// hidden columns and rows, narrowed to the current or preset row and
// column. Empty when the grid has no normal column or no row.
TFindRange FindRangeOf(const TFindGrid &grid, TFindParams params);

// How the scan reads the grid: whether column Col is left out (row-by-row
// scans only), whether the cell matches, and a notification before each
// visited cell (the row). Columns and rows as the range gives them.
struct TFindCells {
    std::function<bool(int col)> IsIgnoredColumn;
    std::function<bool(int col, int row)> Matches;
    std::function<void(int row)> Visit;
};

// The first matching cell after Start in the scan order of Params, or
// (-1, -1). Start (-1, -1) begins at the first cell of the range (the last
// one with fnBackward).
platform::TPoint ScanForMatch(const TFindRange &range, TFindParams params, platform::TPoint start,
                              const TFindCells &cells);

// The search text as it is compared: upper-cased with the locale's rules
// unless fnMatchCase.
QString FindCompareText(const QString &text, TFindParams params);

// Whether a cell's text matches. The search text comes as FindCompareText
// gives it; the cell text as it is (without fnMatchCase letter case plays
// no part). A search for two double quotes ("\"\"") matches exactly the empty
// cells; fnMatchRegular tests the search text as a filter condition;
// otherwise the cell must contain it, start with it (fnMatchStart) or
// equal it (fnMatchFull). An empty search text matches nothing.
bool FindTextMatches(const QString &cellText, const QString &searchText, TFindParams params);

// The cell text with every occurrence of Orig replaced by New, ignoring
// letter case unless fnMatchCase.
QString ReplaceFoundText(const QString &cellText, const QString &orig, const QString &replacement,
                         TFindParams params);

// Type-ahead: the first row from FirstRow to LastRow whose text (as Text
// gives it, upper-cased with the locale) starts with Typed; -1 when none.
// Typed comes upper-cased from the caller.
int FindRowStartingWith(int firstRow, int lastRow, const QString &typed, const std::function<QString(int row)> &text);

} // namespace grid
