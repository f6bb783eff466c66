/*
 * Works out which cells a text search visits, walks them in a fixed order, and tests, rewrites or
 * looks up cell text. FindRangeOf turns the grid's sizes and the search options into an inclusive
 * rectangle. ScanForMatch walks that rectangle from a start cell and asks the caller's TFindCells
 * whether each cell matches. FindTextMatches is the per-cell text test and expects its search text
 * in the form FindCompareText gives. ReplaceFoundText and FindRowStartingWith handle replacing and
 * type-ahead, and share the same locale upper-casing.
 */
#include "grid/core/model/FindScan.h"

#include "grid/markup/FilterMatch.h"

#include "platform/core/TextCase.h"

namespace grid {

TFindRange FindRangeOf(const TFindGrid &grid, TFindParams params)
{
    TFindRange range;
    // A default TFindRange has LastCol -1, so returning it unchanged gives an Empty range.
    if (grid.ColCount == grid.FixedCols || grid.ColCount <= 0 || grid.RowCount + grid.NumHiddenRows == grid.FixedRows ||
        grid.RowCount <= 0)
        return range;
    if (params.Contains(fnIncludeFixed)) {
        range = {0, grid.ColCount - 1, 0, grid.RowCount - 1};
    } else {
        // Fixed columns on both sides, fixed rows and footers are left out. With ColCount 10,
        // FixedCols 1 and FixedRightCols 1, the columns are 1 to 8.
        range = {grid.FixedCols, grid.ColCount - grid.FixedRightCols - 1, grid.FixedRows,
                 grid.RowCount - grid.FixedFooters - 1};
    }
    if (params.Contains(fnSelectedCells)) {
        // The selection replaces either rectangle above; the hidden-column and hidden-row widening
        // below still applies to it.
        range = {grid.Selection.Left, grid.Selection.Right, grid.Selection.Top, grid.Selection.Bottom};
    }
    if (params.Contains(fnIncludeHiddenColumns))
        range.LastCol += grid.NumHiddenColumns;
    if (params.Contains(fnIncludeHiddenRows))
        range.LastRow += grid.NumHiddenRows;
    if (params.Contains(fnFindInCurrentRow))
        range.FirstRow = range.LastRow = grid.Row;
    // The preset row is applied after the current row, so when both options are given the preset
    // row wins; the same holds for the columns.
    if (params.Contains(fnFindInPresetRow))
        range.FirstRow = range.LastRow = grid.FindRow;
    if (params.Contains(fnFindInCurrentCol))
        range.FirstCol = range.LastCol = grid.Col;
    if (params.Contains(fnFindInPresetCol))
        range.FirstCol = range.LastCol = grid.FindCol;
    return range;
}

namespace {

// One axis of the scan: the outer one moves once the inner one is done.
struct TAxis {
    int First;
    int Last;
};

} // namespace

platform::TPoint ScanForMatch(const TFindRange &range, TFindParams params, platform::TPoint start,
                              const TFindCells &cells)
{
    const platform::TPoint none(-1, -1);
    if (range.Empty())
        return none;
    const bool rowByRow = params.Contains(fnDirectionLeftRight);
    const bool backward = params.Contains(fnBackward);
    const int step = backward ? -1 : 1;
    // Row by row, the outer axis is rows and the inner axis is columns; column by column, they
    // swap.
    const TAxis outer = rowByRow ? TAxis{range.FirstRow, range.LastRow} : TAxis{range.FirstCol, range.LastCol};
    const TAxis inner = rowByRow ? TAxis{range.FirstCol, range.LastCol} : TAxis{range.FirstRow, range.LastRow};
    const int outerBegin = backward ? outer.Last : outer.First;
    const int innerBegin = backward ? inner.Last : inner.First;
    // Both tests depend on direction, so a backward scan runs from Last down to First without a
    // second loop.
    auto beyondEnd = [&](int value, const TAxis &axis) { return backward ? value < axis.First : value > axis.Last; };
    auto beforeBegin = [&](int value, const TAxis &axis) { return backward ? value > axis.Last : value < axis.First; };

    // The first cell after Start in scan order: the next inner position of
    // Start's outer line, else the next line from its beginning.
    int o = outerBegin;
    int i = innerBegin;
    if (!(start.X == -1 && start.Y == -1)) {
        o = rowByRow ? start.Y : start.X;
        // The scan resumes one inner step past Start. Row by row over columns 1 to 8, a forward
        // start at (8, 3) gives i 9, which is beyond the end, so scanning continues at row 4,
        // column 1.
        i = (rowByRow ? start.X : start.Y) + step;
        if (beforeBegin(o, outer)) {
            o = outerBegin;
            i = innerBegin;
        } else if (beyondEnd(o, outer)) {
            return none;
        } else {
            if (beforeBegin(i, inner))
                i = innerBegin;
            if (beyondEnd(i, inner)) {
                o += step;
                i = innerBegin;
            }
        }
    }

    // Every outer line after the first starts again at the inner beginning.
    for (; !beyondEnd(o, outer); o += step, i = innerBegin) {
        for (; !beyondEnd(i, inner); i += step) {
            const int col = rowByRow ? i : o;
            const int row = rowByRow ? o : i;
            // Visit is called for each cell reached, including columns that are then skipped as
            // ignored.
            if (cells.Visit)
                cells.Visit(row);
            // Left-out columns are a property of the row-by-row scan.
            if (rowByRow && cells.IsIgnoredColumn && cells.IsIgnoredColumn(col))
                continue;
            if (cells.Matches(col, row))
                return {col, row};
        }
    }
    return none;
}

QString FindCompareText(const QString &text, TFindParams params)
{
    return params.Contains(fnMatchCase) ? text : platform::AnsiUpperCase(text);
}

bool FindTextMatches(const QString &cellText, const QString &searchText, TFindParams params)
{
    if (params.Contains(fnMatchRegular))
        return MatchFilterExpression(searchText, cellText, params.Contains(fnMatchCase));
    // This check comes after the expression branch, so under fnMatchRegular two double quotes are
    // tested as a condition instead.
    if (searchText == QLatin1String("\"\""))
        return cellText.isEmpty();
    if (searchText.isEmpty())
        return false; // an empty text occurs nowhere
    // Without fnMatchCase the search text comes upper-cased; the cell text
    // is compared without regard to case instead of being upper-cased too
    // (the same answer without a copy of every cell).
    const Qt::CaseSensitivity cs = params.Contains(fnMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (params.Contains(fnMatchFull))
        return cellText.compare(searchText, cs) == 0;
    if (params.Contains(fnMatchStart))
        return cellText.startsWith(searchText, cs);
    return cellText.contains(searchText, cs);
}

QString ReplaceFoundText(const QString &cellText, const QString &orig, const QString &replacement,
                         TFindParams params)
{
    // An empty Orig returns the text as it is, so nothing is inserted between every pair of
    // characters.
    if (orig.isEmpty())
        return cellText;
    if (params.Contains(fnMatchCase)) {
        QString result = cellText;
        return result.replace(orig, replacement, Qt::CaseSensitive);
    }
    // Letter case by the locale's upper-casing, as the search compares.
    const QString upperText = platform::AnsiUpperCase(cellText);
    const QString upperOrig = platform::AnsiUpperCase(orig);
    // If upper-casing changes a length, positions in the upper-cased text no longer line up with
    // the original, so Qt's case-insensitive replace is used instead.
    if (upperText.size() != cellText.size() || upperOrig.size() != orig.size()) {
        QString result = cellText;
        return result.replace(orig, replacement, Qt::CaseInsensitive);
    }
    QString result;
    qsizetype from = 0;
    // Matches are found in the upper-cased text but copied from the original, so untouched parts
    // keep their case. Matches do not overlap. For example, "abcABC" with orig "bc" and
    // replacement "x" gives "axAx".
    for (qsizetype at = upperText.indexOf(upperOrig); at >= 0; at = upperText.indexOf(upperOrig, from)) {
        result += QStringView(cellText).mid(from, at - from);
        result += replacement;
        from = at + orig.size();
    }
    result += QStringView(cellText).mid(from);
    return result;
}

int FindRowStartingWith(int firstRow, int lastRow, const QString &typed, const std::function<QString(int row)> &text)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        // An empty Typed matches FirstRow. A text shorter than Typed never matches, because left
        // returns the whole shorter text.
        if (platform::AnsiUpperCase(text(row)).left(typed.size()) == typed)
            return row;
    }
    return -1;
}

} // namespace grid
