#pragma once
// What every workbook reader promises of a sheet it read.

#include "FuzzInput.h"

#include "grid/data/CellAddress.h"
#include "grid/data/WorkbookReader.h"

namespace fuzz {

// The values lie in the used range, in row order and then column order,
// each cell once. errorTexts: an error value may stand as a cell (with no
// text); without it no value is an error.
inline void CheckSheet(const grid::office::TSheetContent &content, bool errorTexts)
{
    const grid::TRangeBounds range = grid::ParseRangeAddress(content.UsedRange);
    check(range.Known());
    int lastRow = 0;
    int lastCol = 0;
    for (const grid::office::TSheetValue &v : content.Values) {
        check(v.Row >= range.FirstRow && v.Row <= range.LastRow);
        check(v.Col >= range.FirstCol && v.Col <= range.LastCol);
        check(v.Row > lastRow || (v.Row == lastRow && v.Col > lastCol));
        check(errorTexts ? !v.Error || v.Text.isEmpty() : !v.Error);
        lastRow = v.Row;
        lastCol = v.Col;
    }
}

} // namespace fuzz
