// The string grid's wheel, middle-button panning, zoom and scroll bars:
// what a wheel notch does (scroll the view, move the current row, zoom
// with Ctrl), panning with its direction cursors and origin mark, the
// scroll bars' gestures (position hints, the synchronised thumb, the
// search bar's last row, thumbs sized by pixels), the in-cell scroll bar
// and what follows a change of the view (TopLeftChanged, the controls
// placed in cells).

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/FooterPanel.h"
#include "grid/core/satellite/HTMLHintWindow.h"
#include "grid/core/satellite/SlimScroll.h"
#include "grid/core/satellite/SearchPanel.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/Forms.h"
#include "platform/controls/InputState.h"
#include "platform/graphics/Resources.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::TScrollCode;
using platform::TScrollMessage;
using platform::TShiftState;

namespace {

// Panning: one step per tick of 10 ms while the pointer is more than 5
// pixels from where the middle button went down.
constexpr int WheelPanTickMs = 10;
// One notch of the wheel, in the eighths of a degree Qt counts.
constexpr int kWheelNotch = 120;
constexpr int WheelPanDeadZone = 5;
constexpr int WheelPanMarkSize = 32;
// The in-cell scroll bar: its width, and how far a line and a page move it.
constexpr int InCellBarWidth = 17;
constexpr int InCellLine = 10;
constexpr int InCellPage = 100;

// Panning cursors: 8000 no direction, then down, left, right, up, up-right,
// up-left, down-right, down-left.
constexpr platform::TCursor crWheelPan = 8000;

enum TArrowDir { adUp, adDown, adLeft, adRight };

// A solid arrow head pointing Dir, its tip Reach pixels from Centre.
QPainterPath ArrowHead(QPointF centre, TArrowDir dir, double reach, double half)
{
    QPointF tip, a, b;
    switch (dir) {
    case adUp:
        tip = centre + QPointF(0, -reach);
        a = tip + QPointF(-half, half);
        b = tip + QPointF(half, half);
        break;
    case adDown:
        tip = centre + QPointF(0, reach);
        a = tip + QPointF(-half, -half);
        b = tip + QPointF(half, -half);
        break;
    case adLeft:
        tip = centre + QPointF(-reach, 0);
        a = tip + QPointF(half, -half);
        b = tip + QPointF(half, half);
        break;
    case adRight:
        tip = centre + QPointF(reach, 0);
        a = tip + QPointF(-half, -half);
        b = tip + QPointF(-half, half);
        break;
    }
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(a);
    path.lineTo(b);
    path.closeSubpath();
    return path;
}

// Our own panning cursor: a ring with a dot and the arrow heads of the
// directions it moves in (all four while it stands still).
QImage PanCursorImage(int v, int h)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(15.5, 15.5);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 5, 5);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(c, 5, 5);
    p.setBrush(Qt::black);
    p.drawEllipse(c, 1.5, 1.5);
    std::vector<TArrowDir> dirs;
    if (v == 0 && h == 0)
        dirs = {adUp, adDown, adLeft, adRight};
    if (v < 0)
        dirs.push_back(adUp);
    if (v > 0)
        dirs.push_back(adDown);
    if (h < 0)
        dirs.push_back(adLeft);
    if (h > 0)
        dirs.push_back(adRight);
    for (TArrowDir d : dirs) {
        const QPainterPath head = ArrowHead(c, d, 14, 5);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::black);
        p.drawPath(head);
        p.setPen(Qt::NoPen);
        p.drawPath(head);
    }
    return image;
}

// The origin mark: a ring on white with the arrow heads of the directions
// panning may take (INTLI1 all four, INTLI2 left and right, INTLI3 up and
// down); white is the key colour of its top-left pixel.
QImage PanMarkImage(bool vertical, bool horizontal)
{
    QImage image(WheelPanMarkSize, WheelPanMarkSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(15.5, 15.5);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawEllipse(c, 13, 13);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawEllipse(c, 2, 2);
    p.setPen(Qt::NoPen);
    if (vertical) {
        p.drawPath(ArrowHead(c, adUp, 10, 4));
        p.drawPath(ArrowHead(c, adDown, 10, 4));
    }
    if (horizontal) {
        p.drawPath(ArrowHead(c, adLeft, 10, 4));
        p.drawPath(ArrowHead(c, adRight, 10, 4));
    }
    p.end();
    // The corner stays exactly the key colour.
    image.setPixel(0, 0, qRgb(255, 255, 255));
    return image;
}

void RegisterWheelPanResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // (V, H) of cursors 8000..8008.
        constexpr std::array<std::pair<int, int>, 9> kDirs = {
            {{0, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}}};
        for (int i = 0; i < int(kDirs.size()); ++i)
            platform::RegisterCursor(platform::TCursor(crWheelPan + i),
                                     QCursor(QPixmap::fromImage(PanCursorImage(kDirs[i].first, kDirs[i].second)), 15, 15));
        platform::RegisterBitmapResource(QStringLiteral("INTLI1"), PanMarkImage(true, true));
        platform::RegisterBitmapResource(QStringLiteral("INTLI2"), PanMarkImage(false, true));
        platform::RegisterBitmapResource(QStringLiteral("INTLI3"), PanMarkImage(true, false));
    });
}

platform::TCursor PanCursor(int v, int h)
{
    if (v == 0 && h == 0)
        return crWheelPan;
    if (h == 0)
        return platform::TCursor(v > 0 ? 8001 : 8004);
    if (v == 0)
        return platform::TCursor(h < 0 ? 8002 : 8003);
    if (v < 0)
        return platform::TCursor(h > 0 ? 8005 : 8006);
    return platform::TCursor(h > 0 ? 8007 : 8008);
}

// Half of a refused move, to the nearest row (halves to even).
int HalfStep(int delta) { return int(std::nearbyint(delta / 2.0)); }

} // namespace

// ---------------------------------------------------------------- zoom

void TExtStringGrid::Zoom(int x)
{
    const int z = FZoomFactor + x;
    if (z > 10 || z < -10)
        return;
    FScrollLock = true;
    FZoomFactor = z;
    BeginUpdate();
    for (int c = 0; c < ColCount(); ++c) {
        const int w = ColWidths(c);
        if (w > 0 && w + x > 0)
            SetColWidths(c, w + x);
    }
    for (int r = 0; r < RowCount(); ++r) {
        const int h = RowHeights(r);
        if (h > 0 && h + x > 0)
            SetRowHeights(r, h + x);
    }
    EndUpdate();
    FScrollLock = false;
    if (FScrollProportional) {
        UpdateProportionalVScroll();
        UpdateProportionalHScroll();
    }
    Invalidate();
}

// ---------------------------------------------------------------- wheel

int TExtStringGrid::WheelScrollLines() { return std::max(1, QApplication::wheelScrollLines()); }

bool TExtStringGrid::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint &mousePos)
{
    // An editor of the grid has the focus: the wheel handlers of the
    // control (DoMouseWheelDown/Up below) decide.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        return TBaseGrid::DoMouseWheel(shift, wheelDelta, mousePos);
    if ((FWheelAccumulator < 0) != (wheelDelta < 0))
        FWheelAccumulator = 0;
    FWheelAccumulator += wheelDelta;
    while (FWheelAccumulator <= -kWheelNotch || FWheelAccumulator >= kWheelNotch) {
        const bool down = FWheelAccumulator < 0;
        FWheelAccumulator += down ? kWheelNotch : -kWheelNotch;
        WheelNotch(down, shift, mousePos);
    }
    // The grid keeps its wheel (a dropped one too): it never scrolls the
    // form behind it.
    return true;
}

void TExtStringGrid::WheelNotch(bool down, TShiftState shift, const TPoint &mousePos)
{
    const int lines = WheelScrollLines();
    if (shift.Contains(platform::ssCtrl) && FIntelliZoom) {
        Zoom(down ? lines : -lines);
        // Cells whose zoomed text no longer fits grow to it; none shrinks
        // below what the zoom step gave it.
        const bool growOnly = FSizeGrowOnly;
        FSizeGrowOnly = true;
        AutoSizeCells(true, 4, 4);
        FSizeGrowOnly = growOnly;
        return;
    }
    if (!FEnableWheel || (FixedRowAlways() && RowCount() == 1))
        return;
    const platform::TGridRect oldSelection = Selection();
    const TMouseActions &mouse = MouseActions();
    const bool scroll = mouse.WheelAction() == waScroll;
    int n = mouse.WheelIncrement() < 1 ? lines : mouse.WheelIncrement();
    const int fixedRows = TBaseGrid::FixedRows();
    int target = Row();
    if (scroll) {
        if (down) {
            if (TopRow() < RowCount() - VisibleRowCount())
                SetTopRow(TopRow() + n);
        } else {
            if (TopRow() - n < fixedRows)
                n = TopRow() - fixedRows;
            if (TopRow() > fixedRows)
                SetTopRow(TopRow() - n);
        }
    } else {
        target = down ? Row() + n : Row() - n;
    }
    target = std::clamp(target, fixedRows, std::max(fixedRows, RowCount() - FixedFooters() - 1));
    int delta = 0;
    if (target >= fixedRows && target < RowCount()) {
        StartUpdate();
        if (mouse.DisjunctRowSelect() && !scroll)
            ClearRowSelect();
        const int oldRow = Row();
        const int oldLeft = LeftCol();
        delta = target - oldRow;
        if (!scroll && target != oldRow) {
            SetRow(target);
            // A refused row (disabled, not selectable): half the way.
            if (Row() == oldRow && HalfStep(delta) != 0) {
                SetRow(std::clamp(oldRow + HalfStep(delta), fixedRows, RowCount() - 1));
                if (TopRow() > fixedRows)
                    SetTopRow(TopRow() - 1);
            }
        }
        if (Options().Contains(platform::goRowSelect) && Navigation().KeepHorizScroll())
            SetLeftCol(oldLeft);
        ResetUpdate();
    }
    bool handled = true;
    MouseWheelMoved(delta, handled);
    if ((mouse.WheelIncrement() != 0 || mouse.DisjunctRowSelect()) && handled) {
        const TShiftState state = mouse.DisjunctRowSelect() ? platform::InputState().KeyboardShift() : shift;
        bool eventHandled = false;
        if (down && OnMouseWheelDown)
            OnMouseWheelDown(this, state, mousePos, eventHandled);
        if (!down && OnMouseWheelUp)
            OnMouseWheelUp(this, state, mousePos, eventHandled);
    }
    const platform::TGridRect now = Selection();
    if (!(now == oldSelection))
        SelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
    if (SearchFooter().Visible() && TopRow() >= RowCount() - VisibleRowCount())
        ScrollAboveSearchPanel();
}

bool TExtStringGrid::DoMouseWheelDown(TShiftState shift, const TPoint &mousePos)
{
    return EditorWheel(true, shift, mousePos);
}

bool TExtStringGrid::DoMouseWheelUp(TShiftState shift, const TPoint &mousePos)
{
    return EditorWheel(false, shift, mousePos);
}

bool TExtStringGrid::EditorWheel(bool down, TShiftState shift, const TPoint &mousePos)
{
    if (MouseActions().WheelAction() == waScroll || !FEnableWheel) {
        bool handled = false;
        if (down && OnMouseWheelDown)
            OnMouseWheelDown(this, shift, mousePos, handled);
        if (!down && OnMouseWheelUp)
            OnMouseWheelUp(this, shift, mousePos, handled);
        return handled;
    }
    TMouseActions &mouse = MouseActions();
    const bool directEdit = mouse.DirectEdit();
    mouse.SetDirectEdit(false);
    bool result = true;
    if (!down && (Col() >= ColCount() || Row() >= RowCount())) {
        mouse.SetDirectEdit(directEdit);
        return true;
    }
    if (Options().Contains(platform::goRowSelect) && Navigation().KeepHorizScroll()) {
        StartUpdate();
        const int left = LeftCol();
        result = down ? TBaseGrid::DoMouseWheelDown(shift, mousePos) : TBaseGrid::DoMouseWheelUp(shift, mousePos);
        SetLeftCol(left);
        ResetUpdate();
    } else {
        const bool editing = EditorMode() || EditModeOn();
        result = down ? TBaseGrid::DoMouseWheelDown(shift, mousePos) : TBaseGrid::DoMouseWheelUp(shift, mousePos);
        // The editor stays behind on its cell: the grid takes the focus,
        // which closes it.
        if (editing && (EditorMode() || EditModeOn())) {
            HideInplaceEdit();
            setFocus();
        }
    }
    mouse.SetDirectEdit(directEdit);
    return result;
}

// ---------------------------------------------------------------- panning

bool TExtStringGrid::WheelPanMouseDown(platform::TMouseButton button, int x, int y)
{
    if (FWheelPan) {
        // Any button ends panning; the press does nothing else.
        EndWheelPan();
        return true;
    }
    if (button != platform::mbMiddle || FIntelliPan == ipNone || RowCount() <= TBaseGrid::FixedRows())
        return false;
    RegisterWheelPanResources();
    FPrevCursor = Cursor();
    SetCursor(crWheelPan);
    FWheelPan = true;
    FWheelPanPos = TPoint(x, y);
    FWheelTimer.Schedule(WheelPanTickMs, [this] { platform::Dispatch([this] { WheelPanTick(); }); });
    // Any click anywhere, or any key, comes here and ends it.
    viewport()->grabMouse();
    grabKeyboard();
    HideGridHint();
    // No hint anywhere while panning; the setting comes back afterwards.
    FWheelPanHints = platform::Application().ShowHint();
    platform::Application().SetShowHint(false);
    InvalidateWheelPanMark();
    return true;
}

bool TExtStringGrid::WheelPanKeyDown()
{
    if (!FWheelPan)
        return false;
    EndWheelPan();
    return true;
}

void TExtStringGrid::EndWheelPan()
{
    if (!FWheelPan)
        return;
    viewport()->releaseMouse();
    releaseKeyboard();
    FWheelTimer.Cancel();
    SetCursor(FPrevCursor);
    platform::Application().SetShowHint(FWheelPanHints);
    FWheelPan = false;
    InvalidateWheelPanMark();
}

void TExtStringGrid::WheelPanTick()
{
    if (!FWheelPan)
        return;
    const platform::TGridRect oldSelection = Selection();
    const TPoint screen = platform::InputState().CursorPos();
    const QPoint p = viewport()->mapFromGlobal(QPoint(screen.X, screen.Y));
    int v = p.y() < FWheelPanPos.Y - WheelPanDeadZone ? -1 : (p.y() > FWheelPanPos.Y + WheelPanDeadZone ? 1 : 0);
    int h = p.x() > FWheelPanPos.X + WheelPanDeadZone ? 1 : (p.x() < FWheelPanPos.X - WheelPanDeadZone ? -1 : 0);
    if (FIntelliPan == ipHorizontal)
        v = 0;
    if (FIntelliPan == ipVertical)
        h = 0;
    // The current cell stays off the footers and the fixed right columns.
    const int lastRow = RowCount() - FixedFooters() - 1;
    if (Row() > lastRow && lastRow >= TBaseGrid::FixedRows())
        SetRow(lastRow);
    const int lastCol = ColCount() - FixedRightCols() - 1;
    if (Col() > lastCol && lastCol >= TBaseGrid::FixedCols())
        SetCol(lastCol);
    if (MouseActions().WheelAction() == waScroll) {
        if (h != 0) {
            InvalidateWheelPanMark();
            SetLeftCol(LeftCol() + h);
        }
        if (v != 0) {
            InvalidateWheelPanMark();
            SetTopRow(TopRow() + v);
        }
    } else {
        const int fixedCols = TBaseGrid::FixedCols();
        const int fixedRows = TBaseGrid::FixedRows();
        if (h != 0) {
            const int col = Col() + h;
            if (col >= fixedCols && col <= ColCount() - FixedRightCols() - 1)
                SetCol(col);
        }
        if (v != 0) {
            const int row = Row() + v;
            if (row >= fixedRows && row <= RowCount() - FixedFooters() - 1)
                SetRow(row);
        }
    }
    SetCursor(PanCursor(v, h));
    InvalidateWheelPanMark();
    const platform::TGridRect now = Selection();
    if (!(now == oldSelection))
        SelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
    if (FWheelPan)
        FWheelTimer.Schedule(WheelPanTickMs, [this] { platform::Dispatch([this] { WheelPanTick(); }); });
}

void TExtStringGrid::PaintWheelPanMark()
{
    if (!FWheelPan)
        return;
    RegisterWheelPanResources();
    const char *name = FIntelliPan == ipVertical ? "INTLI3" : (FIntelliPan == ipHorizontal ? "INTLI2" : "INTLI1");
    platform::TBitmap bitmap;
    platform::LoadBitmapResource(bitmap, QLatin1String(name));
    QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    if (QPainter *painter = Canvas().Handle())
        painter->drawImage(QPoint(FWheelPanPos.X, FWheelPanPos.Y), image);
}

void TExtStringGrid::InvalidateWheelPanMark()
{
    viewport()->update(FWheelPanPos.X, FWheelPanPos.Y, WheelPanMarkSize, WheelPanMarkSize);
}

// ---------------------------------------------------------------- scroll bars

void TExtStringGrid::HideScrollHint()
{
    if (!FScrollHintShow)
        return;
    FScrollHintShow = false;
    HideGridHint();
}

void TExtStringGrid::ScrollHint(TScrollMessage &message, bool vertical, int index)
{
    const bool wanted = FScrollHints == shBoth || FScrollHints == (vertical ? shVertical : shHorizontal);
    if (!wanted)
        return;
    if (message.Code == platform::scEndScroll) {
        HideScrollHint();
        return;
    }
    if (message.Code != platform::scThumbTrack)
        return;
    QString text = (vertical ? QStringLiteral("Row : ") : QStringLiteral("Col : ")) + QString::number(index);
    if (OnScrollHint)
        OnScrollHint(this, index, text);
    THintRecord hint;
    hint.Text = text;
    hint.MaxWidth = 100;
    hint.Color = FHintColor;
    hint.Markup = true;
    const TPoint mouse = platform::InputState().CursorPos();
    hint.Place = TPoint(mouse.X + 10, mouse.Y);
    ShowGridHint(hint);
    FScrollHintShow = true;
}

void TExtStringGrid::WMVScroll(TScrollMessage &message)
{
    if (Designing()) {
        TBaseGrid::WMVScroll(message);
        return;
    }
    // The row under the thumb is the row the view will start at: the bar
    // counts rows, so the hint names exactly where the view lands.
    const int fixedRows = TBaseGrid::FixedRows();
    const int row = std::clamp(message.Value, fixedRows, std::max(fixedRows, Layout().MaxTopRow()));
    ScrollHint(message, true, row);
    if (message.Code == platform::scThumbTrack && FScrollSynch)
        SetTopRow(row);
    if ((message.Code == platform::scLineDown || message.Code == platform::scEndScroll) &&
        IsLastRowAboveSearchPanel()) {
        message.Result = 1;
        return;
    }
    TBaseGrid::WMVScroll(message);
    if ((message.Code == platform::scLineDown || message.Code == platform::scEndScroll) && SearchFooter().Visible() &&
        TopRow() >= RowCount() - VisibleRowCount())
        ScrollAboveSearchPanel();
    if (EditorMode() && HasCheckBox(RealColIndex(Col()), Row()))
        HideEditor();
}

void TExtStringGrid::WMHScroll(TScrollMessage &message)
{
    if (Designing()) {
        TBaseGrid::WMHScroll(message);
        return;
    }
    const int fixedCols = TBaseGrid::FixedCols();
    const int col = std::clamp(message.Value, fixedCols, std::max(fixedCols, Layout().MaxLeftCol()));
    ScrollHint(message, false, col);
    if (message.Code == platform::scThumbTrack && FScrollSynch)
        SetLeftCol(col);
    // Without fixed columns the editor would scroll out under the thumb.
    if (fixedCols == 0 && col >= Col() && message.Code != platform::scEndScroll && EditModeOn())
        HideInplaceEdit();
    TBaseGrid::WMHScroll(message);
    if (message.Code == platform::scEndScroll && UseRightToLeftAlignment())
        Invalidate();
    if (EditorMode() && HasCheckBox(RealColIndex(Col()), Row()))
        HideEditor();
    if (m_footerPanel && FloatingFooter().Visible())
        m_footerPanel->update();
}

void TExtStringGrid::ScrollBarsUpdated()
{
    TBaseGrid::ScrollBarsUpdated();
    if (!FScrollProportional)
        return;
    UpdateProportionalVScroll();
    UpdateProportionalHScroll();
}

void TExtStringGrid::UpdateProportionalHScroll() { ProportionalThumb(false); }

void TExtStringGrid::UpdateProportionalVScroll() { ProportionalThumb(true); }

// The thumb's share of the track is the share of the scrollable pixels in
// view. The bar still counts rows (columns): only its page step changes,
// to Page / (Range + Page) = in view / scrollable extent. Every sum comes
// from the axis's offsets, so a million rows cost what a hundred do.
void TExtStringGrid::ProportionalThumb(bool vertical)
{
    if (!FScrollProportional || FScrollLock || LoadingState() || Designing())
        return;
    const platform::TGridLayout &layout = Layout();
    const platform::TGridAxis &axis = vertical ? layout.Rows : layout.Cols;
    QScrollBar *bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int range = bar->maximum() - bar->minimum();
    if (range <= 0)
        return;
    const int fixed = vertical ? layout.FixedRows : layout.FixedCols;
    const int client = vertical ? layout.ClientHeight : layout.ClientWidth;
    const qint64 line = axis.LineWidth();
    const qint64 fixedExtent = line + axis.Offset(fixed);
    const qint64 scrolled = line + axis.Total() - axis.Offset(fixed);
    if (scrolled <= 0)
        return;
    const double inView = double(client - fixedExtent) / double(scrolled);
    if (inView >= 0.9999 || inView <= 0)
        return;
    const int page = std::max(1, int(std::lround(inView * range / (1.0 - inView))));
    if (bar->pageStep() != page)
        bar->setPageStep(page);
}

// ---------------------------------------------------------------- search bar

bool TExtStringGrid::IsLastRowAboveSearchPanel()
{
    if (!SearchFooter().Visible() || !m_searchPanel || TopRow() + VisibleRowCount() < RowCount() - 1)
        return false;
    // The bar lies below the cells' client: the last row is above it when
    // it shows whole in the client.
    const TRect r = TBaseGrid::CellRect(0, RowCount() - 1);
    return !r.IsEmpty() && r.Bottom <= Layout().ClientHeight;
}

void TExtStringGrid::ScrollAboveSearchPanel()
{
    if (!SearchFooter().Visible() || !m_searchPanel || Layout().ClientHeight <= DefaultRowHeight())
        return;
    while (TopRow() < Layout().MaxTopRow() && Row() <= RowCount() - 1) {
        const TRect r = TBaseGrid::CellRect(0, RowCount() - 1);
        if (!r.IsEmpty() && r.Bottom <= Layout().ClientHeight)
            break;
        SetTopRow(TopRow() + 1);
    }
}

// ---------------------------------------------------------------- in-cell bar

void TExtStringGrid::InCellScrollBarMouseMove(int x, int y)
{
    int col = -1;
    int row = -1;
    MouseToCell(x, y, col, row);
    if (col < 0 || row < 0 || !HasScrollBar(RealColIndex(col), row)) {
        if (FScrollBar && FScrollBar->isVisible() && !FScrollBar->isSliderDown())
            FScrollBar->hide();
        return;
    }
    FScrollCol = RealColIndex(col);
    FScrollRow = row;
    PlaceInCellScrollBar();
}

void TExtStringGrid::PlaceInCellScrollBar()
{
    const TScrollProp prop = GetScrollProp(FScrollCol, FScrollRow);
    if (prop.PageSize >= prop.Range)
        return;
    if (!FScrollBar) {
        FScrollBar = new QScrollBar(Qt::Vertical, viewport());
        FScrollBar->setFocusPolicy(Qt::NoFocus);
        FScrollBar->hide();
        platform::ConnectScrollGestures(
            FScrollBar, this,
            [this](TScrollCode code) {
                platform::Dispatch([&] { InCellScroll(code, FScrollBar->sliderPosition()); });
            },
            nullptr);
    }
    const TRect r = TBaseGrid::CellRect(Model().DisplColIndex(FScrollCol), FScrollRow);
    const int line = GridLineWidth();
    const QRect place(r.Right - InCellBarWidth - line, r.Top + line, InCellBarWidth, r.Height() - 2 * line);
    if (FScrollBar->isVisible() && FScrollBar->geometry() == place)
        return;
    FScrollBar->setRange(0, std::max(0, prop.Range - prop.PageSize));
    FScrollBar->setPageStep(std::max(1, prop.PageSize));
    FScrollBar->setSingleStep(InCellLine);
    FScrollBar->setValue(std::max(0, GetScrollPosition(FScrollCol, FScrollRow)));
    FScrollBar->setGeometry(place);
    FScrollBar->show();
}

void TExtStringGrid::InCellScroll(TScrollCode code, int trackPos)
{
    if (!FScrollBar || FScrollCol < 0 || FScrollRow < 0)
        return;
    const int min = FScrollBar->minimum();
    const int max = FScrollBar->maximum();
    const int old = FScrollBar->value();
    int pos = old;
    switch (code) {
    case platform::scLineUp: pos = std::max(min, old - InCellLine); break;
    case platform::scLineDown: pos = std::min(max, old + InCellLine); break;
    case platform::scPageUp: pos = std::max(min, old - InCellPage); break;
    case platform::scPageDown: pos = std::min(max, old + InCellPage); break;
    case platform::scThumbTrack:
    case platform::scThumbPosition: pos = std::clamp(trackPos, min, max); break;
    default: break;
    }
    if (pos == old)
        return;
    FScrollBar->setValue(pos);
    SetScrollPosition(FScrollCol, FScrollRow, pos);
    RepaintCell(Model().DisplColIndex(FScrollCol), FScrollRow);
    ScrollCell(FScrollCol, FScrollRow, pos, min, max);
}

// ---------------------------------------------------------------- view changes

void TExtStringGrid::TopLeftChanged()
{
    TBaseGrid::TopLeftChanged();
    const platform::TGridRect sel = Selection();
    if (FSelectionRectangle && sel.Bottom > sel.Top)
        Invalidate();
    // A background that does not scroll with the cells is painted again.
    if (!m_backGround.Bitmap().Empty() || m_backGround.ColorTo() != platform::clNone)
        Invalidate();
    // A special editor belongs to a place on screen: it closes (applying
    // its value) when the view moves.
    if (EditModeOn() && CurrentEditor() != edNormal)
        HideInplaceEdit();
    if (m_footerPanel && FloatingFooter().Visible())
        m_footerPanel->update();
    CellControlsUpdate(false);
    FOldLeftCol = LeftCol();
    FOldTopRow = TopRow();
    if (auto *other = dynamic_cast<TExtStringGrid *>(m_syncGrid.Grid())) {
        if (m_syncGrid.ScrollVertical())
            other->SetTopRow(TopRow());
        if (m_syncGrid.ScrollHorizontal())
            other->SetLeftCol(LeftCol());
    }
    if (m_vertStrip)
        m_vertStrip->update();
    if (m_horzStrip)
        m_horzStrip->update();
}

// Any part of the cell in view: fixed rows and columns always are, the
// others from the top row (left column) to the last one partly shown.
bool TExtStringGrid::CellInView(int col, int row) const
{
    const platform::TGridLayout &layout = Layout();
    if (col < 0 || row < 0)
        return false;
    const bool colIn = col < layout.FixedCols || (col >= LeftCol() && col <= layout.LastVisibleCol());
    const bool rowIn = row < layout.FixedRows || (row >= TopRow() && row <= layout.LastVisibleRow());
    return colIn && rowIn;
}

void TExtStringGrid::CellControlsUpdate(bool rebuildList)
{
    // The in-cell scroll bar follows its cell, or folds away while the
    // cell is out of view.
    if (FScrollBar && FScrollBar->isVisible() && FScrollCol >= 0 && FScrollRow >= 0) {
        const int col = Model().DisplColIndex(FScrollCol);
        const TRect r = TBaseGrid::CellRect(col, FScrollRow);
        if (!CellInView(col, FScrollRow) || r.IsEmpty()) {
            FScrollBar->resize(FScrollBar->width(), 0);
        } else {
            const int line = GridLineWidth();
            FScrollBar->setGeometry(r.Right - FScrollBar->width() - line, r.Top + line, FScrollBar->width(),
                                    r.Height() - 2 * line);
        }
    }
    if (rebuildList) {
        // The list keeps exactly the controls the cells still hold.
        for (int i = m_controlList.Count() - 1; i >= 0; --i) {
            TControlItem *item = m_controlList.GetControl(i);
            const int row = DisplRowIndex(item->Y);
            if (row < 0 || CellControls(item->X, row) != item->Control)
                m_controlList.RemoveControl(i);
        }
    }
    if (FNumCellControls <= 0)
        return;
    for (int i = 0; i < m_controlList.Count(); ++i) {
        TControlItem *item = m_controlList.GetControl(i);
        if (!item->Control || !item->Control->Widget())
            continue;
        QWidget *widget = item->Control->Widget();
        if (IsHiddenRow(item->Y) || IsHiddenColumn(item->X)) {
            widget->hide();
            continue;
        }
        const int col = Model().DisplColIndex(item->X);
        const int row = DisplRowIndex(item->Y);
        const TRect r = TBaseGrid::CellRect(col, row);
        if (!CellInView(col, row) || r.IsEmpty()) {
            widget->hide();
            continue;
        }
        widget->setGeometry(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
        widget->show();
    }
}

// ---------------------------------------------------------------- style

void TExtStringGrid::ApplyStyleColors() { FStyleColors = false; }

void TExtStringGrid::CMStyleChanged() { ApplyStyleColors(); }

} // namespace grid
