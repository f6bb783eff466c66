/*
 * Maps cell indices to client rectangles and client points back to cells, and derives visible
 * counts and scroll limits, from the two TGridAxis objects and the public scroll fields. A
 * scrollable coordinate is its axis position plus a shift that puts LeftCol (TopRow) right after
 * the fixed extent. Shift caches that shift per axis in mutable members, keyed by fixed count,
 * first entry and axis version. Right-to-left mirroring is applied last.
 */
#include "platform/gridstore/GridLayout.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

int ToInt(qint64 v)
{
    // Clamping to half the int range leaves headroom for the width added and the mirroring against
    // ClientWidth done afterwards in CellBounds.
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

int VisibleCount(const TGridAxis &axis, int fixed, int first, int client)
{
    if (first >= axis.Count() || first < fixed)
        return 0;
    const qint64 room = qint64(client) - axis.Offset(fixed);
    // Whole entries: an entry's trailing line may fall outside.
    const int k = axis.CountWithin(axis.Offset(first) + room + axis.LineWidth());
    // At least 1 even when the first entry alone is wider than the room left beside the fixed
    // part.
    return std::max(1, k - first);
}

int LastVisible(const TGridAxis &axis, int fixed, int first, int client)
{
    const qint64 room = qint64(client) - axis.Offset(fixed);
    if (first >= axis.Count() || room <= 0)
        return first - 1;
    const int k = axis.CountWithin(axis.Offset(first) + room - 1);
    return std::min(k, axis.Count() - 1);
}

int MaxFirst(const TGridAxis &axis, int fixed, int client)
{
    const int count = axis.Count();
    if (count <= fixed)
        return fixed;
    const qint64 room = qint64(client) - axis.Offset(fixed);
    // The smallest T with Offset(Count) - Offset(T) <= room + line.
    const qint64 need = axis.Total() - room - axis.LineWidth();
    // need <= 0 means the whole axis fits, so 0 is taken and clamped up to fixed; a result past
    // the end is clamped to count - 1, the last entry alone.
    const int t = need <= 0 ? 0 : axis.CountWithin(need - 1) + 1;
    return std::clamp(t, fixed, count - 1);
}

} // namespace

qint64 TGridLayout::Shift(const TGridAxis &axis, int fixed, int first, TShiftCache &cache)
{
    // The initial cache fields (-1 counts, all-ones version) match no real call, so the first call
    // always computes.
    if (cache.fixed != fixed || cache.first != first || cache.version != axis.Version()) {
        cache.fixed = fixed;
        cache.first = first;
        cache.version = axis.Version();
        // Example: a fixed extent of 50 and LeftCol at axis offset 200 give a shift of -150, so
        // LeftCol is drawn at x = 50.
        cache.shift = axis.Offset(fixed) - axis.Offset(first);
    }
    return cache.shift;
}

TRect TGridLayout::CellBounds(int col, int row) const
{
    qint64 x = 0, y = 0;
    int width = 0, height = 0;
    Cols.Span(col, x, width);
    Rows.Span(row, y, height);
    if (col >= FixedCols)
        x += Shift(Cols, FixedCols, LeftCol, m_colShift);
    if (row >= FixedRows)
        y += Shift(Rows, FixedRows, TopRow, m_rowShift);
    TRect r(ToInt(x), ToInt(y), ToInt(x) + width, ToInt(y) + height);
    if (RightToLeft)
        r = TRect(ClientWidth - r.Right, r.Top, ClientWidth - r.Left, r.Bottom);
    return r;
}

TRect TGridLayout::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= Cols.Count() || row >= Rows.Count())
        return {};
    if ((col >= FixedCols && col < LeftCol) || (row >= FixedRows && row < TopRow))
        return {};
    const TRect r = CellBounds(col, row);
    if (r.IsEmpty() || !(r.Right > 0 && r.Left < ClientWidth && r.Top < ClientHeight))
        return {};
    return r;
}

void TGridLayout::MouseToCell(int x, int y, int &col, int &row) const
{
    col = -1;
    row = -1;
    if (x < 0 || y < 0 || x >= ClientWidth || y >= ClientHeight)
        return;
    if (RightToLeft)
        x = ClientWidth - 1 - x;
    const qint64 fixedW = Cols.Offset(FixedCols);
    // Past the fixed part the point is turned back into an axis position: fixed width 50 and
    // LeftCol at offset 200 map x = 60 to 210.
    const int c = x < fixedW ? Cols.IndexAt(x) : Cols.IndexAt(x - fixedW + Cols.Offset(LeftCol));
    const qint64 fixedH = Rows.Offset(FixedRows);
    const int r = y < fixedH ? Rows.IndexAt(y) : Rows.IndexAt(y - fixedH + Rows.Offset(TopRow));
    if (c < 0 || r < 0)
        return;
    col = c;
    row = r;
}

int TGridLayout::FixedWidth() const { return ToInt(Cols.Offset(FixedCols)); }

int TGridLayout::FixedHeight() const { return ToInt(Rows.Offset(FixedRows)); }

int TGridLayout::VisibleColCount() const { return VisibleCount(Cols, FixedCols, LeftCol, ClientWidth); }

int TGridLayout::VisibleRowCount() const { return VisibleCount(Rows, FixedRows, TopRow, ClientHeight); }

int TGridLayout::LastVisibleCol() const { return LastVisible(Cols, FixedCols, LeftCol, ClientWidth); }

int TGridLayout::LastVisibleRow() const { return LastVisible(Rows, FixedRows, TopRow, ClientHeight); }

int TGridLayout::MaxLeftCol() const { return MaxFirst(Cols, FixedCols, ClientWidth); }

int TGridLayout::MaxTopRow() const { return MaxFirst(Rows, FixedRows, ClientHeight); }

} // namespace platform
