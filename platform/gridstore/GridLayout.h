#pragma once
// Where the cells of a grid lie on its client area, widget-free: column and
// row axes, fixed columns and rows, the scroll position (`LeftCol`,
// `TopRow`), the client size and the reading direction. The base grid asks
// it for painting and for hit-testing alike; every answer is O(log n) in
// the number of columns or rows.
//
// Fixed columns (rows) lie first from the left (top) edge and never scroll;
// the scrollable ones follow from `LeftCol` (`TopRow`) on. With right-to-left
// reading column 0 lies at the right edge and every horizontal answer is
// mirrored within the client width.
//
// The layout trusts its fields: the owner keeps FixedCols <= LeftCol <=
// ColCount (likewise for rows), using `MaxLeftCol`/`MaxTopRow` to clamp.

#include "platform/gridstore/GridAxis.h"
#include "platform/core/Rect.h"

namespace platform {

class TGridLayout {
public:
    TGridAxis Cols;
    TGridAxis Rows;
    int FixedCols = 0;
    int FixedRows = 0;
    int LeftCol = 0;
    int TopRow = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool RightToLeft = false;

    // Rectangle of a cell with the current scroll position, whether or not it
    // is in view: a scrollable cell left of LeftCol (above TopRow) gets
    // coordinates left of (above) the scrollable area, negative ones where
    // they pass the edge.
    TRect CellBounds(int col, int row) const;
    // The cell's whole rectangle while any part of it lies in the client
    // area (scrollable cells from LeftCol and TopRow on), else (0, 0, 0, 0).
    TRect CellRect(int col, int row) const;
    // The cell under a client point; -1 for a coordinate on no cell.
    void MouseToCell(int x, int y, int &col, int &row) const;

    // Extent of the fixed columns (rows), their lines included.
    int FixedWidth() const;
    int FixedHeight() const;
    // Whole scrollable columns (rows) in view from LeftCol (TopRow); at
    // least 1 while a scrollable column (row) exists.
    int VisibleColCount() const;
    int VisibleRowCount() const;
    // The last scrollable column (row) with any part in view; LeftCol - 1
    // (TopRow - 1) when none is.
    int LastVisibleCol() const;
    int LastVisibleRow() const;
    // The smallest LeftCol (TopRow) from which the columns (rows) up to the
    // last fit in the client area; the last one alone when it does not fit;
    // never below FixedCols (FixedRows).
    int MaxLeftCol() const;
    int MaxTopRow() const;

private:
    // Offset(Fixed) - Offset(First) of an axis, kept until the axis, the
    // fixed count or the first scrolled entry changes.
    struct TShiftCache {
        int fixed = -1;
        int first = -1;
        quint64 version = ~quint64(0);
        qint64 shift = 0;
    };
    static qint64 Shift(const TGridAxis &axis, int fixed, int first, TShiftCache &cache);
    mutable TShiftCache m_colShift;
    mutable TShiftCache m_rowShift;
};

} // namespace platform
