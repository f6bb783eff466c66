/*
 * A scrolling cell grid widget. m_layout holds the column and row axes, the fixed counts, the
 * first scrolled column and row, and the client size. The current cell and the anchor span the
 * selection. Keys, mouse, wheel and scroll bars all end in Move (current cell) or SetTopLeft
 * (view). Any change of counts, sizes or client size goes through LayoutChanged, which clamps the
 * scroll position, resyncs the bars, places the editor and repaints. The in-place editor is
 * closed, writing its text, whenever the current cell leaves it. Mouse drags are a state in
 * m_gridState, kept alive by mouse capture and a repeating scroll timer. TCustomDrawGrid turns the
 * hooks into event callbacks, and TStringGrid keeps a text store in step with counts and moves.
 */
#include "platform/grid/Grid.h"

#include "platform/core/StringList.h"
#include "platform/grid/InplaceEdit.h"

#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Pixels on either side of a column's (row's) edge in which the pointer
// sizes it.
constexpr int SizingReach = 4;
// A drag beyond the view's edge scrolls one row or column per tick.
constexpr int ScrollTickMs = 60;

// One visible column (row): its index and its screen extent.
struct TSpan {
    // Index is the column (row) number; Lo and Hi are the cell's screen extent from CellBounds,
    // and Paint draws its grid line directly after Hi.
    int Index;
    int Lo;
    int Hi;
};

// Marks "no cell" for the pressed, hot-tracked and in-place cell, and for the button-down cell of
// a fixed-cell click.
constexpr TGridCoord NoCell{-1, -1};

} // namespace

// ---------------------------------------------------------------- TCustomGrid

TCustomGrid::TCustomGrid(QWidget *parent) : TCustomScrollControl(parent)
{
    // A press takes the focus in MouseDown, which must know whether the
    // grid had it before (M7): Qt's own click focus would come first.
    setFocusPolicy(Qt::TabFocus);
    // An input method's commit opens the editor as a typed character does.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The initial grid is 5 by 5 with one fixed column and row. The view starts at the first
    // scrollable column and row, and the current cell is the first normal one, (1, 1).
    m_layout.Cols.SetDefaultSize(64);
    m_layout.Rows.SetDefaultSize(24);
    m_layout.Cols.SetLineWidth(1);
    m_layout.Rows.SetLineWidth(1);
    m_layout.Cols.SetCount(5);
    m_layout.Rows.SetCount(5);
    m_layout.FixedCols = 1;
    m_layout.FixedRows = 1;
    m_layout.LeftCol = 1;
    m_layout.TopRow = 1;
    m_current = {1, 1};
    m_anchor = m_current;
    m_options = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    SetColor(clWindow);
    InitScrollBars();
    SetBorderStyle(bsSingle);
}

// The tick callback captures this, so it is cancelled before the grid goes away.
TCustomGrid::~TCustomGrid()
{
    Destroying();
    m_scrollTick.Cancel();
}

void TCustomGrid::InitScrollBars()
{
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setSingleStep(1);
        // With tracking off, valueChanged fires only when a dragged thumb is released.
        // UpdateScrollBars later sets tracking from goThumbTracking.
        bar->setTracking(false);
    }
    // Bar scrolling changes the view, never the current cell (C3-C5). The
    // user's gestures go through WMVScroll/WMHScroll; a value set by a
    // program goes straight to the view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // UpdateScrollBars raises m_updatingScrollBars around its own setValue and setRange calls,
        // so the values it sets never feed back into SetTopLeft.
        if (!m_updatingScrollBars)
            Dispatch([&] { SetTopLeft(LeftCol(), value); });
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updatingScrollBars)
            Dispatch([&] { SetTopLeft(value, TopRow()); });
    });
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        const bool vertical = bar == verticalScrollBar();
        // Each bar's gestures go to BarGesture with its orientation. They stay quiet for the same
        // flag as above.
        ConnectScrollGestures(
            bar, this, [this, bar, vertical](TScrollCode code) { BarGesture(bar, vertical, code); },
            [this] { return m_updatingScrollBars; });
    }
    UpdateScrollBars();
}

int ScrollScalePos(int value, int min, int max)
{
    if (max <= min)
        return 0;
    // Maps the clamped value onto 0..127, rounding to nearest, in 64 bits so a large range cannot
    // overflow. Example: min 1, max 10, value 5 gives (4*127 + 4) / 9 = 56. When max <= min the
    // result is 0.
    const qint64 num = qint64(std::clamp(value, min, max) - min) * 127;
    return int((num + (max - min) / 2) / (max - min));
}

void ConnectScrollGestures(QScrollBar *bar, QObject *context, std::function<void(TScrollCode code)> gesture,
                           std::function<bool()> quiet)
{
    // pass wraps each gesture: it does nothing while quiet() holds, and afterwards it snaps the
    // thumb to the bar's committed value.
    const auto pass = [bar, gesture, quiet](TScrollCode code) {
        if (quiet && quiet())
            return;
        gesture(code);
        // Where the view went (or stayed) is where the bar stands, not where
        // the gesture aimed: Qt's own move that follows is then void. A
        // thumb being dragged stays under the pointer.
        if (code != scThumbTrack && bar->sliderPosition() != bar->value())
            bar->setSliderPosition(bar->value());
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context, [bar, pass](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: pass(scLineUp); break;
        case QAbstractSlider::SliderSingleStepAdd: pass(scLineDown); break;
        case QAbstractSlider::SliderPageStepSub: pass(scPageUp); break;
        case QAbstractSlider::SliderPageStepAdd: pass(scPageDown); break;
        case QAbstractSlider::SliderToMinimum: pass(scTop); break;
        case QAbstractSlider::SliderToMaximum: pass(scBottom); break;
        case QAbstractSlider::SliderMove:
            // A thumb held down is tracked through sliderMoved (below).
            if (!bar->isSliderDown())
                pass(scThumbPosition);
            break;
        default: break;
        }
    });
    // sliderMoved is reported as a track only while the thumb is held, so a programmatic move
    // never looks like a drag.
    QObject::connect(bar, &QAbstractSlider::sliderMoved, context, [bar, pass](int) {
        if (bar->isSliderDown())
            pass(scThumbTrack);
    });
    // With tracking off, the drop point is still uncommitted on release, so it is passed as a
    // final position before EndScroll.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, context, [bar, pass] {
        if (bar->sliderPosition() != bar->value())
            pass(scThumbPosition);
        pass(scEndScroll);
    });
}

void TCustomGrid::BarGesture(QScrollBar *bar, bool vertical, TScrollCode code)
{
    TScrollMessage message;
    message.Code = code;
    message.Bar = bar;
    // Value is where the thumb stands, which may differ from the bar's committed value during a
    // drag. Pos is that place scaled to 0..127.
    message.Value = bar->sliderPosition();
    message.Pos = ScrollScalePos(message.Value, bar->minimum(), bar->maximum());
    Dispatch([&] {
        if (vertical)
            WMVScroll(message);
        else
            WMHScroll(message);
    });
}

void TCustomGrid::WMVScroll(TScrollMessage &message) { ScrollPlatform(message, true); }

void TCustomGrid::WMHScroll(TScrollMessage &message) { ScrollPlatform(message, false); }

// Turns a scroll code into a new first column (row) and leaves the clamping to SetTopLeft.
// Example: TopRow 3 with 4 visible rows; PageDown asks for 7, which SetTopLeft reduces to
// MaxTopRow if needed.
void TCustomGrid::ScrollPlatform(TScrollMessage &message, bool vertical)
{
    const int current = vertical ? TopRow() : LeftCol();
    const int page = vertical ? VisibleRowCount() : VisibleColCount();
    int target = current;
    switch (message.Code) {
    case scLineUp: target = current - 1; break;
    case scLineDown: target = current + 1; break;
    // A page is the count of whole visible rows (columns), but at least 1, so paging always moves
    // when there is room.
    case scPageUp: target = current - std::max(1, page); break;
    case scPageDown: target = current + std::max(1, page); break;
    // Top means the first scrollable index, not 0, because fixed rows (columns) never scroll.
    case scTop: target = vertical ? FixedRows() : FixedCols(); break;
    case scBottom: target = vertical ? m_layout.MaxTopRow() : m_layout.MaxLeftCol(); break;
    case scThumbPosition: target = message.Value; break;
    // Tracking scrolls live only with goThumbTracking; otherwise the drop arrives later as
    // scThumbPosition.
    case scThumbTrack:
        if (m_options.Contains(goThumbTracking))
            target = message.Value;
        break;
    case scEndScroll: break;
    }
    // With no change SetTopLeft is skipped; ConnectScrollGestures then snaps the thumb back to the
    // bar's value.
    if (target == current)
        return;
    if (vertical)
        SetTopLeft(LeftCol(), target);
    else
        SetTopLeft(target, TopRow());
}

void TCustomGrid::UpdateScrollBars()
{
    // Set so the valueChanged signals from setRange and setValue below are ignored by the handlers
    // in InitScrollBars.
    m_updatingScrollBars = true;
    const bool thumbTracking = m_options.Contains(goThumbTracking);
    auto setUp = [&](QScrollBar *bar, bool wanted, bool always, int min, int max, int page, int value) {
        // Bar values are column or row indices, from the first scrollable one to the largest
        // allowed first one. The page step is the number of whole visible entries.
        bar->setTracking(thumbTracking);
        // With nothing to scroll, max is raised to min, so the range stays valid with a single
        // value.
        bar->setRange(min, std::max(min, max));
        bar->setPageStep(std::max(1, page));
        bar->setValue(value);
        // A bar kept shown with nothing to scroll has its arrows disabled.
        bar->setEnabled(!always || max > min);
        // Not wanted hides the bar; always shows it, disabled when empty; otherwise Qt shows it
        // only as needed.
        if (!wanted)
            return Qt::ScrollBarAlwaysOff;
        return always ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    };
    setVerticalScrollBarPolicy(setUp(verticalScrollBar(), m_scrollBars == ssVertical || m_scrollBars == ssBoth,
                                     m_vertBarAlways, FixedRows(), m_layout.MaxTopRow(), VisibleRowCount(), TopRow()));
    setHorizontalScrollBarPolicy(setUp(horizontalScrollBar(), m_scrollBars == ssHorizontal || m_scrollBars == ssBoth,
                                       m_horzBarAlways, FixedCols(), m_layout.MaxLeftCol(), VisibleColCount(),
                                       LeftCol()));
    ScrollBarsUpdated();
    m_updatingScrollBars = false;
}

// After any change of sizes, counts or the client: the scroll position
// within its limits, the bars, and a repaint.
void TCustomGrid::LayoutChanged()
{
    // Clamping comes first so the bars and the editor are set up from a valid scroll position.
    ClampScroll();
    UpdateScrollBars();
    if (m_editorMode)
        PlaceEditor();
    Invalidate();
}

void TCustomGrid::ClampScroll()
{
    // The upper bound is at least the fixed count, so std::clamp always gets lo <= hi, even when
    // every entry fits and MaxLeftCol falls below FixedCols.
    const int left = std::clamp(m_layout.LeftCol, FixedCols(), std::max(FixedCols(), m_layout.MaxLeftCol()));
    const int top = std::clamp(m_layout.TopRow, FixedRows(), std::max(FixedRows(), m_layout.MaxTopRow()));
    if (left == m_layout.LeftCol && top == m_layout.TopRow)
        return;
    m_layout.LeftCol = left;
    m_layout.TopRow = top;
    TopLeftChanged();
}

// A current cell (and anchor) beyond the normal cells comes back to the
// nearest one, without SelectCell.
void TCustomGrid::ClampCurrent()
{
    auto clamp = [&](TGridCoord &c) {
        // The same lo <= hi guard applies. With no normal cells the coordinate becomes the fixed
        // count. Example: ColCount 1, FixedCols 1 gives X = 1, which is not a normal cell.
        c.X = std::clamp(c.X, FixedCols(), std::max(FixedCols(), ColCount() - 1));
        c.Y = std::clamp(c.Y, FixedRows(), std::max(FixedRows(), RowCount() - 1));
    };
    const TGridCoord before = m_current;
    clamp(m_current);
    clamp(m_anchor);
    // Only a move of the current cell closes the editor, writing its text; an anchor-only change
    // keeps it.
    if (m_editorMode && !(m_current == before))
        CloseEditor(true);
}

void TCustomGrid::Resize()
{
    // The client is the viewport, so the frame and the scroll bars are excluded.
    m_layout.ClientWidth = viewport()->width();
    m_layout.ClientHeight = viewport()->height();
    LayoutChanged();
}

// ---- size (each operation once for both axes)

void TCustomGrid::SetCount(TGridAxis &axis, int &fixed, int value)
{
    // A negative count throws. An unchanged count returns before any hook or repaint.
    if (value < 0)
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    if (value == axis.Count())
        return;
    // The old counts are taken before the axis changes, for SizeChanged.
    const int oldCols = ColCount();
    const int oldRows = RowCount();
    // The fixed count drops to one less than the new count, or to 0. Example: 1 fixed, count set
    // to 1, gives 0 fixed.
    if (value <= fixed)
        fixed = std::max(value - 1, 0);
    axis.SetCount(value);
    // The hook runs before ClampCurrent and the relayout, so TStringGrid's store already has the
    // new size when cells are next touched.
    SizeChanged(oldCols, oldRows);
    ClampCurrent();
    LayoutChanged();
}

void TCustomGrid::CountsChanged(int oldColCount, int oldRowCount)
{
    // Used after the axes have changed elsewhere: it applies the same rule. Example: ColCount 3
    // with 3 fixed gives 2 fixed; ColCount 0 leaves 0 fixed.
    if (FixedCols() >= std::max(ColCount(), 1))
        m_layout.FixedCols = std::max(ColCount() - 1, 0);
    if (FixedRows() >= std::max(RowCount(), 1))
        m_layout.FixedRows = std::max(RowCount() - 1, 0);
    SizeChanged(oldColCount, oldRowCount);
    ClampCurrent();
    LayoutChanged();
}

void TCustomGrid::SetColCount(int value) { SetCount(m_layout.Cols, m_layout.FixedCols, value); }

void TCustomGrid::SetRowCount(int value) { SetCount(m_layout.Rows, m_layout.FixedRows, value); }

void TCustomGrid::SizeChanged(int, int) {}

void TCustomGrid::SetFixed(int &fixed, int &first, int count, int value, const QString &tooBig)
{
    // The value must be below the count, so at least one normal column (row) remains.
    if (value < 0 || value >= count)
        throw EInvalidGridOperation(tooBig);
    if (value == fixed)
        return;
    fixed = value;
    // Setting a fixed count also scrolls that axis back to its start. TopLeftChanged fires only
    // when the first index really moved.
    const bool moved = first != value;
    first = value; // the view starts at the first scrollable column (row)
    // ClampCurrent pulls a current cell that is now fixed onto the first normal one; LayoutChanged
    // then clamps the view.
    ClampCurrent();
    if (moved)
        TopLeftChanged();
    LayoutChanged();
}

void TCustomGrid::SetFixedCols(int value)
{
    SetFixed(m_layout.FixedCols, m_layout.LeftCol, ColCount(), value,
             QStringLiteral("FixedCols must be less than ColCount"));
}

void TCustomGrid::SetFixedRows(int value)
{
    SetFixed(m_layout.FixedRows, m_layout.TopRow, RowCount(), value,
             QStringLiteral("FixedRows must be less than RowCount"));
}

void TCustomGrid::SetSize(TGridAxis &axis, int index, int value, void (TCustomGrid::*changed)())
{
    // An out-of-range index is ignored rather than thrown. A negative value compares as 0, so
    // setting -5 on a zero-size entry does nothing.
    if (index < 0 || index >= axis.Count() || axis.Size(index) == std::max(value, 0))
        return;
    axis.SetSize(index, value);
    (this->*changed)();
    LayoutChanged();
}

void TCustomGrid::SetColWidths(int index, int value)
{
    SetSize(m_layout.Cols, index, value, &TCustomGrid::ColWidthsChanged);
}

void TCustomGrid::SetRowHeights(int index, int value)
{
    SetSize(m_layout.Rows, index, value, &TCustomGrid::RowHeightsChanged);
}

void TCustomGrid::SetDefaultSize(TGridAxis &axis, int value, void (TCustomGrid::*changed)())
{
    // There is no equality check: the hook and a full relayout run on every call.
    axis.SetDefaultSize(std::max(value, 0));
    (this->*changed)();
    LayoutChanged();
}

void TCustomGrid::SetDefaultColWidth(int value)
{
    SetDefaultSize(m_layout.Cols, value, &TCustomGrid::ColWidthsChanged);
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    SetDefaultSize(m_layout.Rows, value, &TCustomGrid::RowHeightsChanged);
}

void TCustomGrid::SetGridLineWidth(int value)
{
    // Both axes always share one grid line width.
    value = std::max(value, 0);
    if (value == GridLineWidth())
        return;
    m_layout.Cols.SetLineWidth(value);
    m_layout.Rows.SetLineWidth(value);
    LayoutChanged();
}

// ---- settings

void TCustomGrid::SetOptions(TGridOptions value)
{
    if (value == m_options)
        return;
    const bool wasEditing = m_options.Contains(goEditing);
    m_options = value;
    // The editor closes, writing its text, when editing is switched off or row selection is
    // switched on, since CanEditShow then refuses it.
    if (m_editorMode && (!value.Contains(goEditing) || value.Contains(goRowSelect)))
        CloseEditor(true);
    // AlwaysShowEditor requires goEditing, so this opens the editor only when editing has just
    // been switched on.
    if (wasEditing != value.Contains(goEditing) && AlwaysShowEditor() && !m_editorMode)
        OpenEditor(false);
    // Runs on every change because goThumbTracking decides the bars' tracking.
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::SetScrollBarsAlwaysShown(bool vertical, bool horizontal)
{
    if (vertical == m_vertBarAlways && horizontal == m_horzBarAlways)
        return;
    m_vertBarAlways = vertical;
    m_horzBarAlways = horizontal;
    UpdateScrollBars();
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    if (value == m_scrollBars)
        return;
    m_scrollBars = value;
    UpdateScrollBars();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value)
{
    m_borderStyle = value;
    // bsSingle gives a sunken styled-panel frame; anything else gives no frame.
    setFrameStyle(value == bsSingle ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

void TCustomGrid::SetFixedColor(TColor value)
{
    if (value == m_fixedColor)
        return;
    m_fixedColor = value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool value)
{
    if (value == m_defaultDrawing)
        return;
    m_defaultDrawing = value;
    Invalidate();
}

void TCustomGrid::ChangeGridOrientation(bool rightToLeft)
{
    if (rightToLeft == m_layout.RightToLeft)
        return;
    m_layout.RightToLeft = rightToLeft;
    // Qt's layout direction mirrors the frame and the bars; the grid's own mirroring reads
    // m_layout.RightToLeft.
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    LayoutChanged();
}

// ---- current cell, scrolling, selection

bool TCustomGrid::IsNormalCell(int col, int row) const
{
    return col >= FixedCols() && col < ColCount() && row >= FixedRows() && row < RowCount();
}

void TCustomGrid::CheckIndex(int col, int row) const
{
    if (!IsNormalCell(col, row))
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
}

bool TCustomGrid::CanExtend() const
{
    // Shift-extended selection is off whenever goEditing is set, even with goRangeSelect.
    return m_options.Contains(goRangeSelect) && !m_options.Contains(goEditing);
}

void TCustomGrid::SetCol(int value)
{
    if (value == Col())
        return;
    // A fixed or out-of-range target throws. SelectCell may still veto, which leaves the cell
    // unchanged without any error.
    CheckIndex(value, Row());
    Move(value, Row(), mvPlain, true, true);
}

void TCustomGrid::SetRow(int value)
{
    if (value == Row())
        return;
    CheckIndex(Col(), value);
    Move(Col(), value, mvPlain, true, true);
}

void TCustomGrid::MoveColRow(int col, int row, bool moveAnchor, bool show)
{
    CheckIndex(col, row);
    // Unlike SetCol, this skips SelectCell. moveAnchor false keeps the anchor and extends the
    // selection.
    Move(col, row, moveAnchor ? mvPlain : mvExtend, show, false);
}

TGridRect TCustomGrid::Selection() const
{
    // The normalised rectangle between anchor and current. Example: anchor (3, 2), current (1, 5)
    // gives Left 1, Top 2, Right 3, Bottom 5.
    TGridRect r{std::min(m_anchor.X, m_current.X), std::min(m_anchor.Y, m_current.Y),
                std::max(m_anchor.X, m_current.X), std::max(m_anchor.Y, m_current.Y)};
    // Row selection spans every normal column whatever the anchor's column.
    if (m_options.Contains(goRowSelect)) {
        r.Left = FixedCols();
        r.Right = ColCount() - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect &value)
{
    // The call is ignored when there is no normal cell to clamp to.
    if (ColCount() <= FixedCols() || RowCount() <= FixedRows())
        return;
    auto clampCol = [&](int c) { return std::clamp(c, FixedCols(), ColCount() - 1); };
    auto clampRow = [&](int r) { return std::clamp(r, FixedRows(), RowCount() - 1); };
    const TGridRect old = Selection();
    const TGridCoord oldCurrent = m_current;
    // The anchor takes the top-left corner and the current cell the bottom-right corner, both
    // clamped to normal cells. Neither SelectCell nor scrolling is involved.
    m_anchor = {clampCol(std::min(value.Left, value.Right)), clampRow(std::min(value.Top, value.Bottom))};
    m_current = {clampCol(std::max(value.Left, value.Right)), clampRow(std::max(value.Top, value.Bottom))};
    if (m_editorMode && !(m_current == oldCurrent))
        CloseEditor(true);
    InvalidateGridRect(old);
    InvalidateGridRect(Selection());
}

void TCustomGrid::SetTopRow(int value) { SetTopLeft(LeftCol(), value); }

void TCustomGrid::SetLeftCol(int value) { SetTopLeft(value, TopRow()); }

void TCustomGrid::SetTopLeft(int leftCol, int topRow)
{
    // Both requests are clamped as in ClampScroll, so callers may pass any value.
    leftCol = std::clamp(leftCol, FixedCols(), std::max(FixedCols(), m_layout.MaxLeftCol()));
    topRow = std::clamp(topRow, FixedRows(), std::max(FixedRows(), m_layout.MaxTopRow()));
    if (leftCol == LeftCol() && topRow == TopRow()) {
        UpdateScrollBars(); // a bar dragged past the limit snaps back
        return;
    }
    // The editor belongs to a place on screen: scrolling writes it back (E8).
    const bool reopen = m_editorMode;
    // The editor was placed for the old view, so it is closed with its text written. It reopens
    // only if always-shown and the current cell is still on screen.
    if (m_editorMode)
        CloseEditor(true);
    m_layout.LeftCol = leftCol;
    m_layout.TopRow = topRow;
    UpdateScrollBars();
    TopLeftChanged();
    Invalidate();
    if (reopen && AlwaysShowEditor() && !CellRect(Col(), Row()).IsEmpty())
        OpenEditor(false);
}

// Returns the first scrolled index that brings index fully into view, moving as little as
// possible.
int TCustomGrid::FirstToShow(const TGridAxis &axis, int fixed, int first, int index, int client)
{
    // A fixed entry is always visible, so the view stays.
    if (index < fixed)
        return first;
    if (index < first)
        return index;
    // room is the client space after the fixed entries. need is how far the view must reach for
    // index's end, without its trailing line, to fit.
    const qint64 room = qint64(client) - axis.Offset(fixed);
    // From First the entry is whole in view when Offset(First) >= Need.
    const qint64 need = axis.Offset(index + 1) - axis.LineWidth() - room;
    if (axis.Offset(first) >= need)
        return first;
    const int t = need <= 0 ? 0 : axis.CountWithin(need - 1) + 1;
    // Clamped to index, so an entry taller than the room starts at the view's edge rather than
    // being skipped past.
    return std::clamp(t, fixed, index);
}

void TCustomGrid::ShowCell(int col, int row)
{
    // Both axes are solved independently and applied in one SetTopLeft.
    SetTopLeft(FirstToShow(m_layout.Cols, FixedCols(), LeftCol(), col, m_layout.ClientWidth),
               FirstToShow(m_layout.Rows, FixedRows(), TopRow(), row, m_layout.ClientHeight));
}

bool TCustomGrid::Move(int col, int row, TMoveHow how, bool show, bool ask)
{
    const TGridCoord target{col, row};
    // Moving onto the current cell skips the veto. A refusal returns false with nothing changed.
    if (!(target == m_current) && ask && !SelectCell(col, row))
        return false;
    const TGridRect oldSelection = Selection();
    const TGridCoord oldCurrent = m_current;
    m_current = target;
    // A plain move collapses the selection to the target; extend keeps the anchor.
    if (how == mvPlain)
        m_anchor = target;
    // The editor closes, writing its text, when the current cell leaves the cell it edits.
    if (m_editorMode && !(m_inplaceCell == m_current))
        CloseEditor(true);
    // When ShowCell scrolls, SetTopLeft repaints the whole view, so the rectangles computed below
    // in the new view still cover the old picture.
    if (show)
        ShowCell(col, row);
    InvalidateGridRect(oldSelection);
    InvalidateGridRect(Selection());
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(col, row);
    // An always-shown editor follows the current cell to its new place.
    if (AlwaysShowEditor() && !m_editorMode)
        OpenEditor(false);
    return true;
}

// The default accepts every cell; overrides veto moves by returning false.
bool TCustomGrid::SelectCell(int, int) { return true; }

TRect TCustomGrid::GridRectToScreen(const TGridRect &rect) const
{
    // Only the part in view: the fixed cells, then the scrolled ones from
    // LeftCol (TopRow) to the last one with a pixel in view.
    auto visible = [](int lo, int hi, int fixed, int first, int last, int &from, int &to) {
        // Fixed entries keep their own range; scrolled ones start no earlier than the first in
        // view and end at the last with a pixel in view. Example: columns 0..6, 1 fixed, LeftCol
        // 3, last 5 gives 0..5. Columns 1..2 then give 3..2, which is empty.
        from = lo < fixed ? lo : std::max(lo, first);
        to = std::min(hi, hi < fixed ? hi : last);
        return from <= to;
    };
    int c0, c1, r0, r1;
    if (!visible(rect.Left, rect.Right, FixedCols(), LeftCol(), m_layout.LastVisibleCol(), c0, c1) ||
        !visible(rect.Top, rect.Bottom, FixedRows(), TopRow(), m_layout.LastVisibleRow(), r0, r1))
        return {};
    const TRect a = m_layout.CellBounds(c0, r0);
    const TRect b = m_layout.CellBounds(c1, r1);
    const int line = GridLineWidth();
    // The rectangle is widened by one line width left, right and below, so the lines bounding the
    // cells repaint too.
    return TRect(std::min(a.Left, b.Left) - line, std::min(a.Top, b.Top), std::max(a.Right, b.Right) + line,
                 std::max(a.Bottom, b.Bottom) + line);
}

void TCustomGrid::InvalidateGridRect(const TGridRect &rect) { InvalidateRect(GridRectToScreen(rect)); }

void TCustomGrid::InvalidateCell(int col, int row) { InvalidateGridRect({col, row, col, row}); }

void TCustomGrid::InvalidateCol(int col) { InvalidateGridRect({col, 0, col, RowCount() - 1}); }

void TCustomGrid::InvalidateRow(int row) { InvalidateGridRect({0, row, ColCount() - 1, row}); }

bool TCustomGrid::GridFocused() const { return hasFocus(); }

// ---- editor

bool TCustomGrid::CanEditShow()
{
    // The editor may open only when editing is on, row selection is off, and the current cell is a
    // normal one.
    return m_options.Contains(goEditing) && !m_options.Contains(goRowSelect) && IsNormalCell(Col(), Row());
}

bool TCustomGrid::AlwaysShowEditor() const
{
    if (!m_options.Contains(goAlwaysShowEditor) || !m_options.Contains(goEditing) ||
        m_options.Contains(goRowSelect) || !IsNormalCell(Col(), Row()))
        return false;
    // Beyond CanEditShow's rules, the grid or its editor must have the focus.
    return GridFocused() || (m_inplaceEdit && m_inplaceEdit->hasFocus());
}

QString TCustomGrid::GetEditText(int, int) { return QString(); }
void TCustomGrid::SetEditText(int, int, const QString &) {}
QString TCustomGrid::GetEditMask(int, int) { return QString(); }
int TCustomGrid::GetEditLimit() { return 0; }

// A virtual factory: descendants can supply their own editor class.
TInplaceEdit *TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::OpenEditor(bool selectAll)
{
    if (!CanEditShow())
        return;
    // The editor is created on first use and stays hidden until PlaceEditor positions it.
    if (!m_inplaceEdit) {
        m_inplaceEdit = CreateEditor();
        m_inplaceEdit->hide();
    }
    // The edited cell is recorded before UpdateContents and PlaceEditor run.
    m_inplaceCell = m_current;
    m_inplaceEdit->UpdateContents();
    // selectAll lets a typed character replace the whole text; otherwise the caret goes to the
    // editor's typing start.
    if (selectAll)
        m_inplaceEdit->SelectAll();
    else
        m_inplaceEdit->SetSelStart(m_inplaceEdit->TypingStart());
    m_editorMode = true;
    PlaceEditor();
    // Focus moves to the editor only if the grid had it, so a programmatic open does not steal
    // focus.
    if (GridFocused())
        m_inplaceEdit->setFocus(Qt::OtherFocusReason);
}

void TCustomGrid::PlaceEditor()
{
    if (!m_inplaceEdit)
        return;
    m_inplaceEdit->BoundsChanged();
}

void TCustomGrid::CloseEditor(bool write)
{
    // The mode and the cell are cleared before the focus change and the hide below. Focus events
    // they trigger that call back in stop at this guard.
    if (!m_editorMode || !m_inplaceEdit)
        return;
    m_editorMode = false;
    const TGridCoord cell = m_inplaceCell;
    m_inplaceCell = NoCell;
    // The grid takes the focus before the editor goes, so that hiding it
    // does not hand the focus to another control.
    if (m_inplaceEdit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // The text is read before hiding. It is written back only if the cell is still normal, since
    // counts may have shrunk meanwhile.
    const QString text = m_inplaceEdit->Text();
    m_inplaceEdit->hide();
    if (write && IsNormalCell(cell.X, cell.Y))
        SetEditText(cell.X, cell.Y, text);
    InvalidateCell(cell.X, cell.Y);
    // The EditorClosed hook runs after the write and the repaint request.
    EditorClosed();
}

void TCustomGrid::ShowEditor()
{
    if (m_editorMode) {
        PlaceEditor();
        return;
    }
    OpenEditor(false);
}

void TCustomGrid::HideEditor() { CloseEditor(true); }

void TCustomGrid::CancelEditor() { CloseEditor(false); }

void TCustomGrid::DestroyEditor()
{
    // Discards the editor without writing its text.
    m_editorMode = false;
    m_inplaceCell = NoCell;
    delete m_inplaceEdit;
    m_inplaceEdit = nullptr;
}

void TCustomGrid::SetEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditorChar(QChar ch)
{
    // The character goes through the editor's own character phase, over
    // the cell's text, all selected.
    if (!m_editorMode)
        OpenEditor(true);
    // OpenEditor can refuse when CanEditShow is false, so the mode is checked again.
    if (m_editorMode && m_inplaceEdit)
        m_inplaceEdit->SendChar(ch);
}

void TCustomGrid::InvalidateEditor()
{
    if (!m_editorMode)
        return;
    m_inplaceEdit->UpdateContents();
    PlaceEditor();
}

// ---- keys

bool TCustomGrid::TabTarget(bool forward, TGridCoord &target) const
{
    if (!IsNormalCell(Col(), Row()))
        return false;
    // Forward wraps to the first normal column of the next row; a step past the last row (before
    // the first) gives false. Example: 5 by 5 with 1 fixed: (4, 2) forward gives (1, 3), and (4,
    // 4) forward gives none.
    TGridCoord c = m_current;
    if (forward) {
        if (++c.X >= ColCount()) {
            c.X = FixedCols();
            if (++c.Y >= RowCount())
                return false;
        }
    } else {
        if (--c.X < FixedCols()) {
            c.X = ColCount() - 1;
            if (--c.Y < FixedRows())
                return false;
        }
    }
    target = c;
    return true;
}

bool TCustomGrid::ClaimsKey(quint16 key, TShiftState shift) const
{
    // Keys claimed here reach KeyDown instead of moving the focus or serving the window.
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return true;
    case VK_TAB: {
        // K10-K12: Tab is the grid's while a next (previous) cell exists.
        TGridCoord target;
        return m_options.Contains(goTabs) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt) &&
               TabTarget(!shift.Contains(ssShift), target);
    }
    // Return is claimed only when editing is possible; Escape only while an editor is open, so
    // otherwise a dialog can see it.
    case VK_RETURN: return m_options.Contains(goEditing);
    case VK_ESCAPE: return m_editorMode;
    default: return TCustomScrollControl::ClaimsKey(key, shift);
    }
}

void TCustomGrid::PageMove(bool down, TMoveHow how)
{
    // The view and the current row both move by one page of whole visible rows, at least 1.
    // Example: TopRow 1, row 3, 10 visible, 100 rows gives TopRow 11 and row 13.
    const int page = std::max(1, VisibleRowCount());
    int top;
    int row;
    if (down) {
        // The view clamps to its last position; the row clamps to the last row, so near the end
        // the row still moves while the view stays.
        top = std::min(TopRow() + page, std::max(FixedRows(), m_layout.MaxTopRow()));
        row = std::min(Row() + page, RowCount() - 1);
    } else {
        top = std::max(TopRow() - page, FixedRows());
        row = std::max(Row() - page, FixedRows());
    }
    // K9: a veto on the target keeps the view as well.
    if (row != Row() && !SelectCell(Col(), row))
        return;
    // SelectCell was asked above, so Move does not ask again.
    SetTopLeft(LeftCol(), top);
    Move(Col(), row, how, true, false);
}

void TCustomGrid::KeyDown(quint16 &key, TShiftState shift)
{
    // A handler can consume the key by setting it to 0.
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == 0)
        return;
    // A sizing, moving or selecting drag takes Escape first, before the editor.
    if (key == VK_ESCAPE && (m_gridState != gsNormal || m_tracking)) {
        key = 0;
        CancelMode(); // what the mouse started, Escape cancels
        return;
    }
    const bool ctrl = shift.Contains(ssCtrl);
    const bool alt = shift.Contains(ssAlt);
    quint16 k = key;
    // In right-to-left the arrows follow the screen, so Left moves toward higher columns.
    if (UseRightToLeftAlignment()) {
        if (k == VK_LEFT)
            k = VK_RIGHT;
        else if (k == VK_RIGHT)
            k = VK_LEFT;
    }
    // Shift extends only where CanExtend allows; otherwise every move is plain.
    const TMoveHow how = shift.Contains(ssShift) && CanExtend() ? mvExtend : mvPlain;
    // Without a normal cell, navigation keys are consumed but do nothing.
    const bool hasCells = ColCount() > FixedCols() && RowCount() > FixedRows();
    TGridCoord target = m_current;
    switch (k) {
    case VK_F2:
        // F2 is consumed even when the editor cannot open.
        key = 0;
        if (!ctrl && !alt && CanEditShow())
            ShowEditor();
        return;
    case VK_RETURN:
        key = 0;
        // Return toggles: it closes an open editor, writing its text, or opens a closed one. The
        // tail below may reopen an always-shown editor.
        if (m_editorMode) {
            CloseEditor(true); // E1, E6
        } else if (CanEditShow()) {
            ShowEditor(); // K13
            return;
        }
        break;
    case VK_ESCAPE:
        // Without an editor Escape stays unconsumed, so the key can still serve the window.
        if (!m_editorMode)
            return; // K16
        key = 0;
        CloseEditor(false); // E2, E6
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
        const bool arrow = k == VK_UP || k == VK_DOWN || k == VK_LEFT || k == VK_RIGHT;
        // Ctrl with an arrow key is left unconsumed; Ctrl+Home and Ctrl+End go on to the corners.
        if (arrow && ctrl)
            return; // Ctrl+arrows are the descendants'
        if ((k == VK_LEFT || k == VK_RIGHT) && m_options.Contains(goRowSelect)) {
            key = 0;
            return; // K4
        }
        key = 0;
        // Only here, once the key is known to be a move, is the editor closed and written.
        if (!hasCells)
            return;
        CloseEditor(true); // E3: the text is written before the move
        switch (k) {
        case VK_UP: target.Y = std::max(target.Y - 1, FixedRows()); break;
        case VK_DOWN: target.Y = std::min(target.Y + 1, RowCount() - 1); break;
        case VK_LEFT: target.X = std::max(target.X - 1, FixedCols()); break;
        case VK_RIGHT: target.X = std::min(target.X + 1, ColCount() - 1); break;
        case VK_HOME:
            target.X = FixedCols();
            if (ctrl)
                target.Y = FixedRows();
            break;
        case VK_END:
            target.X = ColCount() - 1;
            if (ctrl)
                target.Y = RowCount() - 1;
            break;
        // PageMove handles both the view and the current cell itself.
        default: PageMove(k == VK_NEXT, how); break;
        }
        // Move still asks SelectCell, so a veto leaves the cell unchanged.
        if (k != VK_PRIOR && k != VK_NEXT && !(target == m_current))
            Move(target.X, target.Y, how, true, true);
        break;
    }
    case VK_TAB:
        // Without a next (previous) cell, Tab stays unconsumed and can move the focus out of the
        // grid.
        if (!m_options.Contains(goTabs) || ctrl || alt || !TabTarget(!shift.Contains(ssShift), target))
            return;
        key = 0;
        CloseEditor(true);
        Move(target.X, target.Y, mvPlain, true, true); // K10: always plain
        break;
    default: return;
    }
    // E5, E6: the editor stays open on the current cell.
    if (AlwaysShowEditor() && !m_editorMode)
        OpenEditor(false);
}

void TCustomGrid::KeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
    // A handler clears the character to consume it.
    if (key.isNull())
        return;
    // K14: a typed character opens the editor with that character.
    if (!m_editorMode && key.unicode() >= 0x20 && CanEditShow()) {
        // Only printable characters, code 0x20 and up, open the editor, and only while it is
        // closed. The character is then cleared so nothing else handles it.
        ShowEditorChar(key);
        key = QChar();
    }
}

void TCustomGrid::KeyUp(quint16 &key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

// ---- mouse

bool TCustomGrid::IsClickableFixed(int col, int row) const
{
    // A cell in a fixed column is clickable in any row with goFixedColClick, and one in a fixed
    // row in any column with goFixedRowClick; the corner qualifies under either.
    return (m_options.Contains(goFixedColClick) && col >= 0 && col < FixedCols() && row >= 0 && row < RowCount()) ||
           (m_options.Contains(goFixedRowClick) && row >= 0 && row < FixedRows() && col >= 0 && col < ColCount());
}

void TCustomGrid::SetPressedCell(TGridCoord cell)
{
    // Both the old and the new cell are repainted, so the pressed look moves.
    if (cell == m_pressedCell)
        return;
    InvalidateCell(m_pressedCell.X, m_pressedCell.Y);
    m_pressedCell = cell;
    InvalidateCell(cell.X, cell.Y);
}

void TCustomGrid::SetHotTrackCell(TGridCoord cell)
{
    if (cell == m_hotTrackCell)
        return;
    InvalidateCell(m_hotTrackCell.X, m_hotTrackCell.Y);
    m_hotTrackCell = cell;
    InvalidateCell(cell.X, cell.Y);
}

void TCustomGrid::CalcSizingState(int x, int y, TGridState &state, int &index, int &sizingPos, int &sizingOfs)
{
    // Returns gsNormal and index -1 unless the pointer is near a sizable edge.
    state = gsNormal;
    index = -1;
    // Edges are found in the unmirrored picture; with right-to-left reading
    // a column's edge is its left screen edge.
    const int w = m_layout.ClientWidth;
    // lx is the pointer in unmirrored coordinates; edges are compared there.
    const int lx = UseRightToLeftAlignment() ? w - x : x;
    auto nearest = [&](int first, int last, auto edgeOf, int pos) {
        int best = -1;
        // Only distances strictly under SizingReach count, so 3 pixels either side. Example: an
        // edge at 120 reacts from 117 to 123.
        int bestDist = SizingReach;
        for (int i = first; i <= last; ++i) {
            const int d = std::abs(pos - edgeOf(i));
            if (d < bestDist) { // a tie keeps the lower index
                best = i;
                bestDist = d;
            }
        }
        return best;
    };
    // Columns are sized only from the fixed rows' band, and rows only from the fixed columns'
    // band. Columns are tested first, so in the corner they win.
    if (m_options.Contains(goColSizing) && FixedRows() > 0 && y >= 0 && y < m_layout.FixedHeight()) {
        auto edge = [&](int c) {
            const TRect r = m_layout.CellBounds(c, 0);
            return UseRightToLeftAlignment() ? w - r.Left : r.Right;
        };
        // Only scrolled columns in view qualify, so fixed columns cannot be sized by mouse.
        const int c = nearest(LeftCol(), m_layout.LastVisibleCol(), edge, lx);
        if (c >= 0) {
            state = gsColSizing;
            index = c;
            sizingPos = UseRightToLeftAlignment() ? w - edge(c) : edge(c);
            // sizingOfs keeps the line at the grabbed distance from the pointer, so the line does
            // not jump to the pointer on the first move.
            sizingOfs = sizingPos - x;
            return;
        }
    }
    const int fixedW = m_layout.FixedWidth();
    const bool inFixedCols = UseRightToLeftAlignment() ? x >= w - fixedW && x < w : x >= 0 && x < fixedW;
    // inFixedCols mirrors the fixed band to the right edge in right-to-left.
    if (m_options.Contains(goRowSizing) && FixedCols() > 0 && inFixedCols) {
        auto edge = [&](int r) { return m_layout.CellBounds(0, r).Bottom; };
        const int r = nearest(TopRow(), m_layout.LastVisibleRow(), edge, y);
        if (r >= 0) {
            state = gsRowSizing;
            index = r;
            sizingPos = edge(r);
            sizingOfs = sizingPos - y;
        }
    }
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Taken before SetFocus, so a click that only brings the focus to the grid does not open the
    // editor on the current cell.
    const bool wasFocused = GridFocused();
    if (CanFocus() && !GridFocused())
        SetFocus();
    m_lastMouse = TPoint(x, y);
    // Only a single left press starts anything; double clicks and other buttons reach just the
    // focus change and OnMouseDown.
    if (button == mbLeft && !shift.Contains(ssDouble)) {
        // M8: the editor's text is written before anything moves.
        CloseEditor(true);
        TGridState state;
        int index, pos, ofs;
        // Sizing is tested before the cell under the pointer, so a header edge wins over the
        // header cell.
        CalcSizingState(x, y, state, index, pos, ofs);
        int col, row;
        MouseToCell(x, y, col, row);
        if (state != gsNormal) {
            m_gridState = state;
            m_sizingIndex = index;
            m_sizingPos = pos;
            m_sizingOfs = ofs;
            m_sizingLine = pos;
            SetMouseCapture(true);
            InvalidateSizingLine();
        } else if (col < 0 || row < 0) {
            // M12: the focus only.
        } else if (col < FixedCols() || row < FixedRows()) {
            // Columns are dragged from the fixed rows over scrollable columns, and rows from the
            // fixed columns over scrollable rows.
            if (m_options.Contains(goColMoving) && row < FixedRows() && col >= FixedCols()) {
                m_gridState = gsColMoving; // S6
                m_moveIndex = col;
                m_movePos = col;
                SetMouseCapture(true);
            } else if (m_options.Contains(goRowMoving) && col < FixedCols() && row >= FixedRows()) {
                m_gridState = gsRowMoving; // S7
                m_moveIndex = row;
                m_movePos = row;
                SetMouseCapture(true);
            } else if (IsClickableFixed(col, row)) {
                m_pressedDown = {col, row}; // M10
                SetPressedCell(m_pressedDown);
            }
        } else if (m_options.Contains(goEditing) && wasFocused && TGridCoord{col, row} == m_current &&
                   !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && CanEditShow()) {
            // Clicking the already current cell of a focused, editable grid opens the editor
            // instead of starting a selection.
            Move(col, row, mvPlain, true, false);
            ShowEditor(); // M7
        } else {
            const bool extend = shift.Contains(ssShift) && CanExtend();
            // A vetoed move starts no drag.
            if (Move(col, row, extend ? mvExtend : mvPlain, true, true)) {
                m_tracking = true;
                // Without range selection the drag still tracks, but it moves the current cell
                // plainly.
                if (CanExtend())
                    m_gridState = gsSelecting; // M1
                SetMouseCapture(true);
            }
        }
    }
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

// The cell a drag reaches: the one under the pointer, or, beyond the
// scrollable area, the first or last one in view.
void TCustomGrid::DragTo(int x, int y)
{
    int col, row;
    // The pointer is clamped into the client first, so a drag outside the widget still maps onto a
    // cell.
    MouseToCell(std::clamp(x, 0, std::max(0, m_layout.ClientWidth - 1)),
                std::clamp(y, 0, std::max(0, m_layout.ClientHeight - 1)), col, row);
    // Past the last entry MouseToCell gives -1, read as the last one in view; over fixed entries
    // the first scrolled one is used instead.
    if (col < 0)
        col = m_layout.LastVisibleCol(); // past the last column
    if (row < 0)
        row = m_layout.LastVisibleRow();
    if (col < FixedCols())
        col = LeftCol();
    if (row < FixedRows())
        row = TopRow();
    // Below (right of) the last whole row (column) the timer scrolls.
    row = std::clamp(std::min(row, TopRow() + VisibleRowCount() - 1), FixedRows(), RowCount() - 1);
    // A drag stops at the last fully visible entry; partly visible ones are reached by the scroll
    // timer. show is false, so dragging never scrolls by itself.
    col = std::clamp(std::min(col, LeftCol() + VisibleColCount() - 1), FixedCols(), ColCount() - 1);
    if (!(TGridCoord{col, row} == m_current))
        Move(col, row, m_gridState == gsSelecting ? mvExtend : mvPlain, false, true);
}

bool TCustomGrid::DragBeyondView(int &dx, int &dy) const
{
    const int w = m_layout.ClientWidth;
    // This uses the last recorded pointer, so ticks work without fresh mouse events.
    const int lx = UseRightToLeftAlignment() ? w - 1 - m_lastMouse.X : m_lastMouse.X;
    const int y = m_lastMouse.Y;
    const TRect last = m_layout.CellBounds(LeftCol() + VisibleColCount() - 1, TopRow() + VisibleRowCount() - 1);
    const int lastRight = UseRightToLeftAlignment() ? w - last.Left : last.Right;
    // dx is +1 at or past the right end of the last whole column, and -1 over the fixed columns,
    // off-widget positions included. dy is worked out the same way for rows.
    dx = lx >= lastRight ? 1 : lx < m_layout.FixedWidth() ? -1 : 0;
    dy = y >= last.Bottom ? 1 : y < m_layout.FixedHeight() ? -1 : 0;
    return dx != 0 || dy != 0;
}

void TCustomGrid::StartScrollTimer()
{
    // The timer is one-shot and never stacked; ScrollTick schedules the next tick itself.
    if (!m_scrollTick.Pending())
        m_scrollTick.Schedule(ScrollTickMs, [this] { Dispatch([this] { ScrollTick(); }); });
}

// M6, S9: one row (column) further per tick while the pointer stays beyond
// the view's edge, the drag following.
void TCustomGrid::ScrollTick()
{
    int dx, dy;
    // Only tracking and moving drags scroll; sizing drags do not.
    const bool dragging = m_tracking || m_gridState == gsColMoving || m_gridState == gsRowMoving;
    if (!dragging || !DragBeyondView(dx, dy))
        return;
    // A moving drag scrolls only along its own axis.
    if (m_gridState == gsColMoving)
        dy = 0;
    if (m_gridState == gsRowMoving)
        dx = 0;
    // At the scroll limit SetTopLeft changes nothing, yet ticks continue while the pointer stays
    // beyond the edge.
    SetTopLeft(LeftCol() + dx, TopRow() + dy);
    // A tracking drag brings the current cell to the edge just scrolled into view.
    if (m_tracking) {
        TGridCoord target = m_current;
        if (dy > 0)
            target.Y = std::min(TopRow() + VisibleRowCount() - 1, RowCount() - 1);
        else if (dy < 0)
            target.Y = TopRow();
        if (dx > 0)
            target.X = std::min(LeftCol() + VisibleColCount() - 1, ColCount() - 1);
        else if (dx < 0)
            target.X = LeftCol();
        if (!(target == m_current))
            Move(target.X, target.Y, m_gridState == gsSelecting ? mvExtend : mvPlain, false, true);
    } else {
        // A moving drag recomputes its drop target for the new view.
        m_movePos = MoveTarget(m_gridState, m_lastMouse.X, m_lastMouse.Y);
        Invalidate();
    }
    StartScrollTimer();
}

int TCustomGrid::MoveTarget(TGridState state, int x, int y) const
{
    int dx, dy;
    // Beyond the view, the target is the first or last scrolled entry in view, clamped to the
    // scrollable range so a fixed entry is never a target.
    DragBeyondView(dx, dy);
    int col, row;
    MouseToCell(x, y, col, row);
    if (state == gsColMoving) {
        if (dx > 0 || col < 0)
            col = LeftCol() + VisibleColCount() - 1;
        else if (dx < 0)
            col = LeftCol();
        return std::clamp(col, FixedCols(), ColCount() - 1);
    }
    if (dy > 0 || row < 0)
        row = TopRow() + VisibleRowCount() - 1;
    else if (dy < 0)
        row = TopRow();
    return std::clamp(row, FixedRows(), RowCount() - 1);
}

void TCustomGrid::InvalidateSizingLine()
{
    // Repaints a 5-pixel band, from 2 before to 2 after the line.
    if (m_gridState == gsColSizing)
        InvalidateRect(TRect(m_sizingLine - 2, 0, m_sizingLine + 3, m_layout.ClientHeight));
    else if (m_gridState == gsRowSizing)
        InvalidateRect(TRect(0, m_sizingLine - 2, m_layout.ClientWidth, m_sizingLine + 3));
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y)
{
    m_lastMouse = TPoint(x, y);
    switch (m_gridState) {
    case gsColSizing:
    case gsRowSizing:
        InvalidateSizingLine();
        // The old band is repainted before the line moves and the new band after, so the old line
        // is erased and the new one drawn.
        m_sizingLine = (m_gridState == gsColSizing ? x : y) + m_sizingOfs;
        InvalidateSizingLine();
        break;
    case gsColMoving:
    case gsRowMoving: {
        // The repaint happens only when the drop target changes.
        const int target = MoveTarget(m_gridState, x, y);
        if (target != m_movePos) {
            m_movePos = target;
            Invalidate();
        }
        int dx, dy;
        if (DragBeyondView(dx, dy))
            StartScrollTimer();
        break;
    }
    default:
        // Tracking continues only while the left button is held.
        if (m_tracking && shift.Contains(ssLeft)) {
            DragTo(x, y);
            int dx, dy;
            if (DragBeyondView(dx, dy))
                StartScrollTimer();
        } else if (!(m_pressedDown == NoCell)) {
            int col, row;
            MouseToCell(x, y, col, row);
            // A pressed fixed cell shows pressed only while the pointer is over it; moving back
            // over it restores the look.
            SetPressedCell(TGridCoord{col, row} == m_pressedDown ? m_pressedDown : NoCell); // M10
        } else {
            TGridState state;
            int index, pos, ofs;
            CalcSizingState(x, y, state, index, pos, ofs);
            // Hovering with no button sets the cursor that shows whether a press would size.
            SetCursor(state == gsColSizing ? crHSplit : state == gsRowSizing ? crVSplit : crDefault);
            if (m_options.Contains(goFixedHotTrack)) {
                int col, row;
                MouseToCell(x, y, col, row);
                // Hot tracking highlights only clickable fixed cells, and never over a sizing
                // edge.
                SetHotTrackCell(state == gsNormal && IsClickableFixed(col, row) ? TGridCoord{col, row} : NoCell); // M11
            }
        }
        break;
    }
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TCustomGrid::StopDrag()
{
    m_tracking = false;
    // StopDrag ends every kind of drag: the timer, the capture, and the pressed cell.
    m_scrollTick.Cancel();
    if (MouseCapture())
        SetMouseCapture(false);
    SetPressedCell(NoCell);
    m_pressedDown = NoCell;
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    m_lastMouse = TPoint(x, y);
    if (button == mbLeft) {
        const TGridState state = m_gridState;
        // The state is reset before the sizing or moving takes effect, so the hooks and the
        // repaint it causes see a normal grid.
        m_gridState = gsNormal;
        const bool inside = x >= 0 && y >= 0 && x < m_layout.ClientWidth && y < m_layout.ClientHeight;
        switch (state) {
        case gsColSizing:
        case gsRowSizing: {
            InvalidateSizingLine();
            // delta is how far the line travelled from the edge. Example: width 64, line moved
            // from 200 to 230 gives 94; in right-to-left 34. Sizes never drop below 1.
            const int delta = m_sizingLine - m_sizingPos;
            if (state == gsColSizing)
                SetColWidths(m_sizingIndex, std::max(1, ColWidths(m_sizingIndex) + (UseRightToLeftAlignment() ? -delta : delta)));
            else
                SetRowHeights(m_sizingIndex, std::max(1, RowHeights(m_sizingIndex) + delta));
            m_sizingLine = -1;
            break;
        }
        case gsColMoving:
        case gsRowMoving: {
            const int target = MoveTarget(state, x, y);
            // A release outside the client, or on the starting entry, cancels the move.
            if (inside && target != m_moveIndex) { // S8
                if (state == gsColMoving)
                    MoveColumn(m_moveIndex, target);
                else
                    MoveRow(m_moveIndex, target);
            }
            m_moveIndex = m_movePos = -1;
            Invalidate();
            break;
        }
        default: break;
        }
        // Runs for every left release, whatever the state.
        StopDrag();
    }
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TCustomGrid::CancelMode()
{
    // The drag's visual feedback is erased before the state is reset.
    if (m_gridState == gsColSizing || m_gridState == gsRowSizing)
        InvalidateSizingLine();
    if (m_gridState == gsColMoving || m_gridState == gsRowMoving)
        Invalidate();
    m_gridState = gsNormal;
    m_sizingLine = -1;
    m_moveIndex = m_movePos = -1;
    StopDrag();
    // Hook for descendants after the reset.
    MouseModeCancelled();
}

void TCustomGrid::CaptureLost()
{
    // Losing the capture mid-drag cancels the drag, as Escape does.
    if (m_gridState != gsNormal || m_tracking)
        CancelMode();
}

void TCustomGrid::DblClick(int, int)
{
    if (OnDblClick)
        OnDblClick(this);
}

void TCustomGrid::MouseLeave()
{
    SetHotTrackCell(NoCell);
    TCustomScrollControl::MouseLeave();
}

// ---- wheel

bool TCustomGrid::DoMouseWheelDown(TShiftState shift, const TPoint &mousePos)
{
    // A handler can set handled to keep the grid from moving.
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, shift, mousePos, handled);
    // The wheel moves the current cell one row, writing the editor first; at the last row nothing
    // moves. True is returned either way, so the wheel never scrolls the view by itself.
    if (!handled && IsNormalCell(Col(), Row()) && Row() < RowCount() - 1) {
        CloseEditor(true);
        Move(Col(), Row() + 1, mvPlain, true, true); // W1
    }
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState shift, const TPoint &mousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, shift, mousePos, handled);
    if (!handled && IsNormalCell(Col(), Row()) && Row() > FixedRows()) {
        CloseEditor(true);
        Move(Col(), Row() - 1, mvPlain, true, true); // W2
    }
    return true;
}

// ---- focus

void TCustomGrid::DoEnter()
{
    // The focus decides gdFocused and the focus rectangle, so the current cell, or the whole row
    // selection, repaints on entry.
    InvalidateCell(Col(), Row());
    if (m_options.Contains(goRowSelect))
        InvalidateGridRect(Selection());
    if (AlwaysShowEditor() && !m_editorMode)
        OpenEditor(false); // E5
    if (OnEnter)
        OnEnter(this);
}

void TCustomGrid::DoExit()
{
    // Leaving the grid cancels any drag and writes any open editor.
    if (m_gridState != gsNormal || m_tracking)
        CancelMode(); // S5
    CloseEditor(true); // E7
    InvalidateCell(Col(), Row());
    if (m_options.Contains(goRowSelect))
        InvalidateGridRect(Selection());
    if (OnExit)
        OnExit(this);
}

// ---- moving

void TCustomGrid::MoveColumn(int fromIndex, int toIndex)
{
    // Equal or out-of-range indices are ignored. The current cell keeps its index, so the same
    // position now holds the moved entry.
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= ColCount() || toIndex >= ColCount())
        return;
    // The axis moves its sizes; the ColumnMoved hook then lets TStringGrid move its text before
    // the relayout.
    m_layout.Cols.Move(fromIndex, toIndex);
    ColumnMoved(fromIndex, toIndex);
    LayoutChanged();
}

void TCustomGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= RowCount() || toIndex >= RowCount())
        return;
    m_layout.Rows.Move(fromIndex, toIndex);
    RowMoved(fromIndex, toIndex);
    LayoutChanged();
}

void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

// ---- painting

TGridDrawState TCustomGrid::CellDrawState(int col, int row) const
{
    // Fixed cells get only gdFixed, gdPressed and gdHotTrack; selection never touches them.
    TGridDrawState state;
    if (col < FixedCols() || row < FixedRows()) {
        state.Include(gdFixed);
        if (TGridCoord{col, row} == m_pressedCell)
            state.Include(gdPressed);
        if (m_options.Contains(goFixedHotTrack) && TGridCoord{col, row} == m_hotTrackCell)
            state.Include(gdHotTrack);
        return state;
    }
    const bool inSelection = Selection().Contains(col, row);
    const bool focusedCell = TGridCoord{col, row} == m_current && GridFocused();
    // The focused current cell stays unselected in looks unless goDrawFocusSelected or row
    // selection is set. Example: with a plain range selection, every cell but the focused one is
    // highlighted.
    if (inSelection &&
        !(focusedCell && !m_options.Contains(goDrawFocusSelected) && !m_options.Contains(goRowSelect)))
        state.Include(gdSelected);
    // gdFocused holds only while the grid itself has the focus.
    if (focusedCell)
        state.Include(gdFocused);
    if (inSelection && m_options.Contains(goRowSelect))
        state.Include(gdRowSelected);
    return state;
}

void TCustomGrid::Paint()
{
    // Cells are drawn first, then the lines, then the background beyond them, the focus rectangle
    // and the drag feedback.
    TCanvas &canvas = Canvas();
    const TRect clip = canvas.ClipRect();
    const int line = GridLineWidth();
    const bool rtl = UseRightToLeftAlignment();
    const int w = m_layout.ClientWidth;
    const int h = m_layout.ClientHeight;

    // The columns and rows in view, with their screen extents.
    std::vector<TSpan> cols;
    std::vector<TSpan> rows;
    // Fixed entries come first, then the scrolled ones from LeftCol (TopRow) to the last one with
    // a pixel in view.
    auto addCols = [&](int from, int to) {
        for (int c = from; c <= to; ++c) {
            const TRect r = m_layout.CellBounds(c, 0);
            cols.push_back({c, r.Left, r.Right});
        }
    };
    auto addRows = [&](int from, int to) {
        for (int r = from; r <= to; ++r) {
            const TRect b = m_layout.CellBounds(0, r);
            rows.push_back({r, b.Top, b.Bottom});
        }
    };
    addCols(0, std::min(FixedCols(), ColCount()) - 1);
    addCols(LeftCol(), m_layout.LastVisibleCol());
    addRows(0, std::min(FixedRows(), RowCount()) - 1);
    addRows(TopRow(), m_layout.LastVisibleRow());

    const TColor background = Color();
    for (const TSpan &r : rows) {
        // A cell is skipped when it, with its line margins, lies wholly outside the clip. Columns
        // also get a margin before Lo, where the line falls in right-to-left.
        if (r.Hi + line <= clip.Top || r.Lo >= clip.Bottom)
            continue;
        for (const TSpan &c : cols) {
            if (c.Hi + line <= clip.Left || c.Lo - line >= clip.Right)
                continue;
            const TRect rect(c.Lo, r.Lo, c.Hi, r.Hi);
            const TGridDrawState state = CellDrawState(c.Index, r.Index);
            canvas.Font = Font();
            canvas.Pen = TPen();
            canvas.Brush = TBrush{state.Contains(gdFixed) ? m_fixedColor : background, bsSolid};
            // With default drawing the grid fills the cell, in highlight colours when selected.
            // DrawCell then runs either way, so owner drawing can paint over it.
            if (m_defaultDrawing) {
                if (state.Contains(gdSelected) && (!state.Contains(gdFocused) || m_options.Contains(goDrawFocusSelected) ||
                                                   m_options.Contains(goRowSelect))) {
                    canvas.Brush.Color = clHighlight;
                    canvas.Font.SetColor(clHighlightText);
                }
                canvas.FillRect(rect);
            }
            DrawCell(c.Index, r.Index, rect, state);
        }
    }

    // The lines the grid draws itself (GridLineWidth above 0): after each
    // column and row, in the fixed or the normal area's colour.
    int right = 0;  // screen extent of the cells, lines included (unmirrored)
    int bottom = 0;
    // right is the mirrored screen end of the cells, lines included; bottom is the same for rows.
    for (const TSpan &c : cols)
        right = std::max(right, rtl ? w - c.Lo + line : c.Hi + line);
    for (const TSpan &r : rows)
        bottom = std::max(bottom, r.Hi + line);
    if (line > 0) {
        auto strip = [&](TRect rect, TColor color) {
            canvas.Brush = TBrush{color, bsSolid};
            canvas.FillRect(rect);
        };
        const int fixedW = m_layout.FixedWidth();
        const int fixedH = m_layout.FixedHeight();
        // mirror turns an unmirrored span into screen x, so the same code draws both directions.
        auto mirror = [&](int lo, int hi) { return rtl ? TRect(w - hi, 0, w - lo, 0) : TRect(lo, 0, hi, 0); };
        for (const TSpan &c : cols) {
            const bool fixedCol = c.Index < FixedCols();
            // Each column's line runs after its cell: at screen x Hi, or at w - Lo when mirrored.
            const int lx = rtl ? w - c.Lo : c.Hi; // the line's unmirrored left
            TRect x = mirror(lx, lx + line);
            // The part beside the fixed rows, then the part beside the normal rows.
            if (m_options.Contains(goFixedVertLine))
                strip(TRect(x.Left, 0, x.Right, std::min(fixedH, bottom)), clGray);
            // Beside the fixed rows every column's line is fixed-grey under goFixedVertLine.
            // Below, fixed columns use that option in grey and normal columns use goVertLine in
            // silver.
            if (fixedCol ? m_options.Contains(goFixedVertLine) : m_options.Contains(goVertLine))
                strip(TRect(x.Left, fixedH, x.Right, bottom), fixedCol ? clGray : clSilver);
        }
        for (const TSpan &r : rows) {
            const bool fixedRow = r.Index < FixedRows();
            // Row lines are split the same way at the fixed columns' width.
            TRect fixedPart = mirror(0, std::min(fixedW, right));
            TRect normalPart = mirror(fixedW, right);
            if (m_options.Contains(goFixedHorzLine))
                strip(TRect(fixedPart.Left, r.Hi, fixedPart.Right, r.Hi + line), clGray);
            if (fixedRow ? m_options.Contains(goFixedHorzLine) : m_options.Contains(goHorzLine))
                strip(TRect(normalPart.Left, r.Hi, normalPart.Right, r.Hi + line), fixedRow ? clGray : clSilver);
        }
    }
    // Beyond the last column and row: the background.
    canvas.Brush = TBrush{background, bsSolid};
    // Beyond the last column and row, the background fills what the cells did not cover.
    if (right < w)
        canvas.FillRect(rtl ? TRect(0, 0, w - right, h) : TRect(right, 0, w, h));
    if (bottom < h)
        canvas.FillRect(TRect(0, bottom, w, h));

    if (m_defaultDrawing && GridFocused() && IsNormalCell(Col(), Row())) {
        // With row selection the focus rectangle outlines the visible selection, with the added
        // line margins taken back off the left, right and bottom.
        TRect focus = m_options.Contains(goRowSelect) ? GridRectToScreen(Selection()) : CellRect(Col(), Row());
        if (m_options.Contains(goRowSelect) && !focus.IsEmpty())
            focus = TRect(focus.Left + line, focus.Top, focus.Right - line, focus.Bottom - line);
        if (!focus.IsEmpty())
            canvas.DrawFocusRect(focus);
    }

    // What a sizing or moving drag shows meanwhile.
    canvas.Pen = TPen{clBlack, 1, psSolid};
    // A sizing drag shows a 1-pixel black line across the cells' extent.
    if (m_gridState == gsColSizing && m_sizingLine >= 0) {
        canvas.MoveTo(m_sizingLine, 0);
        canvas.LineTo(m_sizingLine, std::min(bottom, h));
    } else if (m_gridState == gsRowSizing && m_sizingLine >= 0) {
        canvas.MoveTo(rtl ? w - right : 0, m_sizingLine);
        canvas.LineTo(rtl ? w : right, m_sizingLine);
    } else if (m_gridState == gsColMoving && m_movePos >= 0) {
        const TRect r = m_layout.CellBounds(m_movePos, 0);
        // A column drop is marked by a 2-pixel bar on the side where it will land: the right edge
        // when moving rightwards, flipped in right-to-left. Example: dragging column 2 over column
        // 5 marks column 5's right edge.
        const int at = (m_movePos > m_moveIndex) != rtl ? r.Right : r.Left;
        canvas.Brush = TBrush{clBlack, bsSolid};
        canvas.FillRect(TRect(at - 1, 0, at + 1, std::min(bottom, h)));
    } else if (m_gridState == gsRowMoving && m_movePos >= 0) {
        const TRect r = m_layout.CellBounds(0, m_movePos);
        // Rows are marked on the bottom edge when moving down, on the top edge when moving up.
        const int at = m_movePos > m_moveIndex ? r.Bottom : r.Top;
        canvas.Brush = TBrush{clBlack, bsSolid};
        canvas.FillRect(rtl ? TRect(w - right, at - 1, w, at + 1) : TRect(0, at - 1, right, at + 1));
    }
}

// ---------------------------------------------------------------- TCustomDrawGrid

void TCustomDrawGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state)
{
    // Only the event paints; without a handler the cell keeps what Paint filled.
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

bool TCustomDrawGrid::SelectCell(int col, int row)
{
    // Selection is allowed unless OnSelectCell clears canSelect.
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

void TCustomDrawGrid::ColumnMoved(int fromIndex, int toIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, fromIndex, toIndex);
}

void TCustomDrawGrid::RowMoved(int fromIndex, int toIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, fromIndex, toIndex);
}

// ---------------------------------------------------------------- TStringGrid

TStringGrid::TStringGrid(QWidget *parent) : TCustomDrawGrid(parent)
{
    // The store starts with the base grid's initial counts.
    m_store.SetColCount(ColCount());
    m_store.SetRowCount(RowCount());
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    // The store is resized before the base hook runs, so it already matches the new counts.
    StoreCountsChanged();
    TCustomDrawGrid::SizeChanged(oldColCount, oldRowCount);
}

void TStringGrid::StoreCountsChanged()
{
    m_store.SetColCount(ColCount());
    m_store.SetRowCount(RowCount());
}

void TStringGrid::StoreText(int col, int row, const QString &value)
{
    // SetText reports whether the text changed; only a change repaints the cell.
    if (m_store.SetText(col, row, value))
        InvalidateCell(col, row);
}

void TStringGrid::StoreObject(int col, int row, TObject *value) { m_store.SetObject(col, row, value); }

std::unique_ptr<TStringList> TStringGrid::Line(bool isRow, int index) const
{
    // Returns a new list of texts with their objects across a row (isRow) or down a column. The
    // caller owns it.
    auto list = std::make_unique<TStringList>();
    const int count = isRow ? ColCount() : RowCount();
    for (int i = 0; i < count; ++i) {
        const int col = isRow ? i : index;
        const int row = isRow ? index : i;
        list->AddObject(m_store.Text(col, row), m_store.Object(col, row));
    }
    return list;
}

void TStringGrid::SetLine(bool isRow, int index, const TStringList &value)
{
    // An invalid index is ignored.
    if (index < 0 || index >= (isRow ? RowCount() : ColCount()))
        return;
    StoreLine(isRow, index, value);
    if (isRow)
        InvalidateRow(index);
    else
        InvalidateCol(index);
}

void TStringGrid::StoreLine(bool isRow, int index, const TStringList &value)
{
    // Copies as many entries as both the line and the list have; cells past the list's end keep
    // their values.
    const int count = std::min(isRow ? ColCount() : RowCount(), value.Count());
    for (int i = 0; i < count; ++i) {
        const int col = isRow ? i : index;
        const int row = isRow ? index : i;
        m_store.SetText(col, row, value.Strings(i));
        m_store.SetObject(col, row, value.Objects(i));
    }
}

void TStringGrid::ColumnMoved(int fromIndex, int toIndex)
{
    // The store moves first, so OnColumnMoved handlers already see the moved text.
    StoreColumnMoved(fromIndex, toIndex);
    TCustomDrawGrid::ColumnMoved(fromIndex, toIndex);
}

void TStringGrid::RowMoved(int fromIndex, int toIndex)
{
    StoreRowMoved(fromIndex, toIndex);
    TCustomDrawGrid::RowMoved(fromIndex, toIndex);
}

void TStringGrid::StoreColumnMoved(int fromIndex, int toIndex) { m_store.MoveCol(fromIndex, toIndex); }

void TStringGrid::StoreRowMoved(int fromIndex, int toIndex) { m_store.MoveRow(fromIndex, toIndex); }

void TStringGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state)
{
    if (DefaultDrawing()) {
        TRect text = rect;
        // The text sits 2 pixels in from the corner, clipped to the cell, and is drawn before the
        // event so a handler can paint over it.
        Canvas().TextRect(text, rect.Left + 2, rect.Top + 2, Cells(col, row));
    }
    TCustomDrawGrid::DrawCell(col, row, rect, state);
}

// The in-place editor reads and writes the cell text through these overrides.
QString TStringGrid::GetEditText(int col, int row) { return Cells(col, row); }

void TStringGrid::SetEditText(int col, int row, const QString &value) { StoreText(col, row, value); }

} // namespace platform
