/*
 * Works out a thin scroll strip's thumb and scroll targets from a snapshot of grid measures, and
 * provides the widget that paints that thumb and scrolls the grid. Metrics() reads the grid afresh
 * on every paint and mouse event, and the free functions turn that snapshot into a thumb or a new
 * first row. A press on the thumb starts a drag that records the press coordinate and the first
 * row. Later moves scroll relative to that start until MouseUp clears the drag. A press beside the
 * thumb pages once, and ScrollTo sets the grid and repaints.
 */
#include "grid/core/satellite/SlimScroll.h"

#include "grid/core/ExtStringGrid.h"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// Keeps the thumb large enough to press when Visible is small against Count.
constexpr int MinThumb = 20;

// std::lround rounds halves away from zero, so 88.5 becomes 89.
int RoundDiv(double value) { return static_cast<int>(std::lround(value)); }

} // namespace

bool TSlimScrollMetrics::Scrollable() const
{
    // With Count 10, FixedCount 1 and Visible 9 the test 9 < 9 fails, so a grid whose scrollable
    // rows all fit shows no thumb.
    return Count > 0 && Count - FixedCount > 0 && Length - FirstSize > 0 && Visible < Count - FixedCount;
}

TSlimThumb SlimThumb(const TSlimScrollMetrics &m)
{
    TSlimThumb t;
    if (!m.Scrollable())
        return t;
    // The track leaves out the fixed rows at the start and the footer rows at the end. Example:
    // Length 200, FixedSize 20, FooterSize 0 gives a track of 180.
    const int track = m.Length - m.FixedSize - m.FooterSize;
    t.Shown = true;
    // With that track, Count 100, FixedCount 1 and First 50, the result is round(180 * 49 / 99) =
    // 89, so Pos is 109.
    t.Pos = m.FixedSize + RoundDiv(double(track) * (m.First - m.FixedCount) / (m.Count - m.FixedCount));
    // Visible 10 of Count 100 gives round(180 * 10 / 100) = 18, which is raised to 20.
    t.Size = std::max(MinThumb, RoundDiv(double(track) * m.Visible / m.Count));
    // Rounding and the minimum size can push the thumb past the strip, so it is pulled back to end
    // at Length.
    if (t.Pos + t.Size > m.Length)
        t.Pos = m.Length - t.Size;
    return t;
}

int SlimPressTarget(const TSlimScrollMetrics &m, int coord)
{
    const TSlimThumb t = SlimThumb(m);
    if (!t.Shown)
        return m.First;
    // Pages one screen back, stopping at the first scrollable row. With First 5, Visible 10 and
    // FixedCount 1, this gives max(1, -5) = 1.
    if (coord < t.Pos)
        return std::max(m.FixedCount, m.First - m.Visible);
    // Pages one screen on, capped at the last full page. The outer max matters when Count -
    // Visible falls below FixedCount.
    if (coord > t.Pos + t.Size)
        return std::max(m.FixedCount, std::min(m.First + m.Visible, m.Count - m.Visible));
    return m.First;
}

int SlimDragTarget(const TSlimScrollMetrics &m, int startFirst, int startCoord, int coord)
{
    if (!m.Scrollable())
        return m.First;
    // Converts the pixel offset into rows as Count rows per (Length - FirstSize) pixels. With
    // Length 200, FirstSize 20 and Count 100, a 36-pixel drag moves 20 rows. Scrollable() keeps
    // the divisor above zero.
    const int moved = RoundDiv(double(coord - startCoord) / (m.Length - m.FirstSize) * m.Count);
    return std::max(m.FixedCount, std::min(startFirst + moved, m.Count - m.Visible));
}

// ---- the strip

TScrollControl::TScrollControl(TExtStringGrid *grid, TScrollDirection direction, QWidget *parent)
    : TCustomControl(parent), m_grid(grid), FDirection(direction)
{
    // Qt skips filling the widget's background, so Paint draws only the thumb.
    setAttribute(Qt::WA_NoSystemBackground);
    // Pressing the strip never takes keyboard focus from the grid.
    setFocusPolicy(Qt::NoFocus);
}

void TScrollControl::SetColor(platform::TColor value)
{
    // An unchanged value skips the repaint.
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TScrollControl::SetScrollWidth(int value)
{
    if (value == FScrollWidth)
        return;
    FScrollWidth = value;
    update();
}

TSlimScrollMetrics TScrollControl::Metrics() const
{
    TSlimScrollMetrics m;
    // m_grid is a QPointer, so it reads as null once the grid is destroyed. The metrics then stay
    // all zero, which leaves no thumb.
    const TExtStringGrid *g = m_grid.data();
    if (!g)
        return m;
    // Rows along a vertical strip, columns along a horizontal one.
    const bool rows = FDirection == sdVertical;
    const auto size = [&](int i) { return rows ? g->RowHeights(i) : g->ColWidths(i); };
    m.Length = rows ? height() : width();
    m.Count = rows ? g->RowCount() : g->ColCount();
    m.FixedCount = rows ? g->FixedRows() : g->FixedCols();
    m.Visible = rows ? g->VisibleRowCount() : g->VisibleColCount();
    m.First = rows ? g->TopRow() : g->LeftCol();
    // The count of trailing fixed rows or columns, whose sizes form FooterSize.
    const int tail = rows ? g->FixedFooters() : g->FixedRightCols();
    // Bounded by Count as well, in case FixedCount exceeds it.
    for (int i = 0; i < m.FixedCount && i < m.Count; ++i)
        m.FixedSize += size(i);
    // Clamped to 0 so that a tail larger than Count sums every row once.
    for (int i = std::max(0, m.Count - tail); i < m.Count; ++i)
        m.FooterSize += size(i);
    m.FirstSize = m.Count > 0 ? size(0) : 0;
    return m;
}

void TScrollControl::Paint()
{
    // Thumb() recomputes the metrics from the grid, so the paint follows the grid's current scroll
    // position.
    const TSlimThumb t = Thumb();
    if (!t.Shown)
        return;
    platform::TCanvas &c = Canvas();
    c.Brush.Color = FColor;
    c.Brush.Style = platform::bsSolid;
    c.Pen.Color = FColor;
    if (FDirection == sdVertical)
        c.FillRect(platform::TRect(0, t.Pos, FScrollWidth, t.Pos + t.Size));
    else
        c.FillRect(platform::TRect(t.Pos, 0, t.Pos + t.Size, FScrollWidth));
}

void TScrollControl::ScrollTo(int first)
{
    TExtStringGrid *g = m_grid.data();
    if (!g)
        return;
    if (FDirection == sdVertical) {
        // The grid's setter runs only on a real change. The repaint below runs in every case.
        if (first != g->TopRow())
            g->SetTopRow(first);
    } else if (first != g->LeftCol()) {
        g->SetLeftCol(first);
    }
    update();
}

void TScrollControl::MouseDown(platform::TMouseButton, platform::TShiftState, int x, int y)
{
    const TSlimScrollMetrics m = Metrics();
    const TSlimThumb t = SlimThumb(m);
    if (!t.Shown)
        return;
    const int at = Along(x, y);
    // Both ends of the thumb count as on it, which matches the strict comparisons in
    // SlimPressTarget.
    if (at >= t.Pos && at <= t.Pos + t.Size) {
        FDragging = true;
        FDragStart = at;
        // Dragging is measured from this start and not from the thumb's position, so the grid does
        // not jump when a drag begins off the thumb's centre.
        FDragFirst = m.First;
        return;
    }
    ScrollTo(SlimPressTarget(m, at));
}

void TScrollControl::MouseMove(platform::TShiftState, int x, int y)
{
    if (!FDragging)
        return;
    // The metrics are re-read on every move, so the drag stays in step if the grid changes under
    // it.
    ScrollTo(SlimDragTarget(Metrics(), FDragFirst, FDragStart, Along(x, y)));
}

// Any button's release ends a drag, just as any button's press in MouseDown starts one.
void TScrollControl::MouseUp(platform::TMouseButton, platform::TShiftState, int, int) { FDragging = false; }

} // namespace grid
