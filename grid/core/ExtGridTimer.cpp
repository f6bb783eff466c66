// The string grid's general timer: type-ahead expiry, hover activation
// and blinking text. It ticks every 500 ms only while one of them needs
// it, so an idle grid costs nothing.

#include "grid/core/ExtStringGrid.h"

#include "grid/markup/TextUtils.h"

#include "platform/controls/InputState.h"

#include <QApplication>

namespace grid {

namespace {
// Tick period in milliseconds; the timer is one-shot and each tick schedules the next, so this is
// the spacing between ticks rather than a repeating interval.
constexpr int GridTimerPeriod = 500;
}

void TExtStringGrid::SetHovering(bool value)
{
    FHovering = value;
    // Re-arming here starts the tick chain when hovering is switched on; switching it off cancels
    // nothing, and the pending tick just does not schedule another.
    ArmGridTimer();
}

void TExtStringGrid::SetEnableBlink(bool value)
{
    FEnableBlink = value;
    // The blink phase restarts from the shown state, so text is visible when blinking is turned on
    // or off.
    FGridBlink = true;
    ArmGridTimer();
}

void TExtStringGrid::ArmGridTimer()
{
    // The timer is wanted only while type-ahead text exists, hovering is on or blinking is on. The
    // Pending check keeps a second chain from starting, and nothing is scheduled while the model
    // is being destroyed.
    const bool wanted = !m_typeAhead.isEmpty() || FHovering || FEnableBlink;
    if (!wanted || m_gridTimer.Pending() || Model().Destroying())
        return;
    m_gridTimer.Schedule(GridTimerPeriod, [this] { GridTimerTick(); });
}

void TExtStringGrid::GridTimerTick()
{
    // This counter advances on every tick, whichever feature asked for it.
    ++FTimerTicks;
    // The typed prefix is forgotten on the fourth tick after the last
    // typed character (every character sets the count back to 0).
    if (Navigation().AutoGotoIncremental()) {
        // Without incremental goto, any typed prefix is dropped on the first tick.
        if (m_typeAheadTicks == 3)
            ClearTypeAhead();
        else
            ++m_typeAheadTicks;
    } else if (!m_typeAhead.isEmpty()) {
        ClearTypeAhead();
    }
    // Hover only acts when the cursor is over this grid's viewport or frame, not over a window or
    // widget that covers it.
    if (FHovering && !Designing() && isVisible()) {
        const platform::TPoint screen = platform::InputState().CursorPos();
        const QPoint global(screen.X, screen.Y);
        QWidget *under = QApplication::widgetAt(global);
        if (under == viewport() || under == this) {
            const QPoint p = viewport()->mapFromGlobal(global);
            int col = -1;
            int row = -1;
            // When the point lies outside the viewport, col and row stay -1 and fail the range
            // test below.
            if (viewport()->rect().contains(p))
                MouseToCell(p.x(), p.y(), col, row);
            // Only scrollable cells count; hovering over one gives the grid focus and makes that
            // cell current. Row and column are set only when they differ, which avoids needless
            // change handling.
            if (col >= FixedCols() && row >= FixedRows() && col < ColCount() && row < RowCount()) {
                setFocus(Qt::OtherFocusReason);
                if (row != Row())
                    SetRow(row);
                if (col != Col())
                    SetCol(col);
            }
        }
    }
    if (FEnableBlink) {
        // The phase flips first; only cells whose text holds the blink tag are then repainted, so
        // the rest of the grid is not redrawn.
        FGridBlink = !FGridBlink;
        auto blinks = [this](int col, int row) {
            return !IsHiddenColumn(col) && UpperCasePos(QStringLiteral("<BLI"), Model().GetCellEx(col, row)) > 0;
        };
        // Last visible row, clamped so a short grid does not run past RowCount.
        const int lastRow = std::min(TopRow() + VisibleRowCount() - 1, RowCount() - 1);
        // The loop walks model columns, so hidden ones are added to the span and DisplColIndex
        // turns each into its display column. Example: LeftCol 2, 5 visible, 1 hidden, AllColCount
        // 20 gives lastCol 7.
        const int lastCol = std::min(LeftCol() + VisibleColCount() + NumHiddenColumns(), AllColCount()) - 1;
        for (int r = TopRow(); r <= lastRow; ++r)
            for (int c = LeftCol(); c <= lastCol; ++c)
                if (blinks(c, r))
                    RepaintCell(DisplColIndex(c), r);
        // Fixed header rows are scanned over the visible scrolled columns, and fixed columns over
        // the visible rows, because both stay on screen while scrolling.
        const int lastShownCol = std::min(LeftCol() + VisibleColCount() - 1, ColCount() - 1);
        for (int r = 0; r < FixedRows(); ++r)
            for (int c = LeftCol(); c <= lastShownCol; ++c)
                if (blinks(c, r))
                    RepaintCell(DisplColIndex(c), r);
        for (int c = 0; c < FixedCols(); ++c)
            for (int r = TopRow(); r <= lastRow; ++r)
                if (blinks(c, r))
                    RepaintCell(DisplColIndex(c), r);
    }
    // Re-armed last, after the state above has changed, so the chain stops once nothing needs it.
    ArmGridTimer();
}

} // namespace grid
