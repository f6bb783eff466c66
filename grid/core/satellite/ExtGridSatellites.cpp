// The string grid's satellite windows: the floating footer's strip, the
// slim scroll strips, the balloon window, the focus glow and the picture of
// a selection; the settings whose writes place or switch them; drag
// scrolling and the sizing veto.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/GridEditing.h"
#include "grid/core/satellite/ArrowWindow.h"
#include "grid/core/satellite/FooterPanel.h"
#include "grid/core/satellite/HeaderDragButton.h"
#include "grid/core/satellite/GridBalloon.h"
#include "grid/core/satellite/GridFocusWindow.h"
#include "grid/core/satellite/HTMLHintWindow.h"
#include "grid/core/satellite/SatelliteText.h"
#include "grid/core/satellite/SlimScroll.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/TextUtils.h"

#include "platform/controls/Cursors.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/WindowMoveWatch.h"

#include <QDropEvent>
#include <QPainter>

namespace grid {

using platform::TRect;

namespace {

// The room kept below the cells for the search bar while the search footer shows.
constexpr int SearchBarHeight = 32;
// The width of the vertical slim strip and the height of the horizontal one.
constexpr int SlimStripWidth = 6;

// The grid whose focus glow shows (one for the program).
TExtStringGrid *g_focusGrid = nullptr;

} // namespace

void TExtStringGrid::CreateSatellites()
{
    // Until this panel exists LayoutSatellites does nothing, so this must run before the first
    // layout.
    m_footerPanel = new TFooterPanel(this);
    // Drags over the cells reach DragOver (drag scrolling).
    viewport()->setAcceptDrops(true);
    // A change to the balloon's Enable creates or destroys the balloon window at once, through
    // BalloonSwitch.
    m_balloon.OnEnableChange = [this](platform::TObject *) { BalloonSwitch(); };
}

void TExtStringGrid::LayoutSatellites()
{
    if (!m_footerPanel)
        return;
    const TFloatingFooter &ff = FloatingFooter();
    // The footer takes its height minus one pixel of the bottom margin, and none when hidden: a
    // visible footer of height 22 reserves 21.
    const int footer = ff.Visible() ? std::max(0, ff.Height() - 1) : 0;
    const int search = m_searchPanel && m_searchFooter.Visible() ? SearchBarHeight : 0;
    // The bottom viewport margin holds both the footer and the search bar, and setting it resizes
    // the cell area before the geometry is read below.
    setViewportMargins(0, 0, 0, footer + search);
    const QRect cells = viewport()->geometry();
    // QRect::bottom is the last pixel row, so bottom + 1 puts the panel directly under the cells.
    m_footerPanel->setGeometry(cells.left(), cells.bottom() + 1, cells.width(), footer);
    m_footerPanel->setVisible(ff.Visible());
    if (ff.Visible())
        m_footerPanel->raise();
    m_footerPanel->update();
    // The strips are placed after the margin change, since they follow the viewport's new size.
    UpdateSlimStrips();
}

void TExtStringGrid::UpdateSlimStrips()
{
    const QSize client = viewport()->size();
    if (m_vertStrip) {
        // The vertical strip runs the full height at the right edge; the horizontal strip is
        // shortened by the strip width when the vertical one exists. With a 400 x 300 viewport,
        // the vertical strip sits at x 394 and the horizontal one is 394 wide at y 294.
        m_vertStrip->setGeometry(client.width() - SlimStripWidth, 0, SlimStripWidth, client.height());
        // Raising keeps the strips above the cells' painting.
        m_vertStrip->raise();
        m_vertStrip->update();
    }
    if (m_horzStrip) {
        m_horzStrip->setGeometry(0, client.height() - SlimStripWidth, client.width() - (m_vertStrip ? SlimStripWidth : 0),
                                 SlimStripWidth);
        m_horzStrip->raise();
        m_horzStrip->update();
    }
}

void TExtStringGrid::UpdateFooter()
{
    update();
    LayoutSatellites();
}

// ---- settings with effects

void TExtStringGrid::SetScrollType(TScrollType value)
{
    // An unchanged value returns early, so the strips are not rebuilt and the scroll bars keep
    // their setting.
    if (value == FScrollType)
        return;
    FScrollType = value;
    // The desktop has no flat scroll bars to initialise.
    FIsFlat = false;
    // ssMetro creates both strips together the first time and turns the platform scroll bars off.
    // Leaving it deletes both strips and brings back both bars; a switch between two other types
    // leaves the bars alone.
    if (value == ssMetro) {
        if (!m_vertStrip) {
            m_vertStrip = new TScrollControl(this, sdVertical, viewport());
            m_horzStrip = new TScrollControl(this, sdHorizontal, viewport());
            m_vertStrip->show();
            m_horzStrip->show();
        }
        SetScrollBars(platform::ssNone);
    } else if (m_vertStrip) {
        delete m_vertStrip;
        delete m_horzStrip;
        m_vertStrip = nullptr;
        m_horzStrip = nullptr;
        SetScrollBars(platform::ssBoth);
    }
    UpdateSlimStrips();
}

void TExtStringGrid::SetScrollBarAlways(TScrollBarAlways value)
{
    FScrollBarAlways = value;
    ApplyScrollBarAlways(true);
}

// The hide flag is not used: saVert and saBoth keep the vertical bar shown, saHorz and saBoth keep
// the horizontal one.
void TExtStringGrid::ApplyScrollBarAlways(bool hide)
{
    // The platform grid keeps the bars by these flags on every later change
    // (resizing, counts); a bar not kept shown hides when all of it fits.
    Q_UNUSED(hide)
    SetScrollBarsAlwaysShown(FScrollBarAlways == saVert || FScrollBarAlways == saBoth,
                             FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
}

void TExtStringGrid::SetUseHTMLHints(bool value)
{
    FUseHTMLHints = value;
    // True hands the platform a factory that makes THTMLHintWindow; false hands it null.
    if (value)
        platform::SetHintWindowClass([] { return new THTMLHintWindow; });
    else
        platform::SetHintWindowClass(nullptr);
}

void TExtStringGrid::SetBalloon(const TBalloonSettings &value)
{
    // The settings are copied before switching, so the balloon window is made or dropped by the
    // new Enable.
    m_balloon.Assign(&value);
    BalloonSwitch();
}

// ---- balloons

void TExtStringGrid::BalloonSwitch()
{
    // Nothing is created or destroyed while the grid is loading.
    if (LoadingState())
        return;
    if (m_balloon.Enable())
        BalloonInit();
    else
        BalloonDone();
}

void TExtStringGrid::BalloonInit()
{
    // At most one balloon window exists, and none is made at design time.
    if (m_balloonWindow || Designing())
        return;
    m_balloonWindow = new TGridBalloon(this, m_balloon);
    // The window fetches each cell's title, text and icon through GetCellBalloon.
    m_balloonWindow->OnGetText = [this](int col, int row, TBalloonContent &content) {
        return GetCellBalloon(col, row, content);
    };
}

void TExtStringGrid::BalloonDone()
{
    delete m_balloonWindow;
    m_balloonWindow = nullptr;
}

bool TExtStringGrid::GetCellBalloon(int col, int row, TBalloonContent &content)
{
    // Cells outside the grid have no balloon; for a merged cell the base cell's text is used.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return false;
    const platform::TPoint base = BaseCell(col, row);
    col = base.X;
    row = base.Y;
    const int real = RealColIndex(col);
    const QString raw = Cells(col, row);
    QString text;
    // The shown text is the cell's plain form: markup is stripped, rich text and wide text are
    // decoded, and anything else is shown as stored.
    switch (ClassifyCellText(raw, FEnableHTML)) {
    case ctkMarkup: text = MarkupToPlainText(raw); break;
    case ctkRichText: text = RichCellToText(col, row); break;
    case ctkWideText: text = DecodeWideCellText(raw); break;
    default: text = raw; break;
    }
    content.Text = BalloonText(text);
    // The default title is a single space and the default icon biInfo.
    content.Title = QStringLiteral(" ");
    content.Icon = biInfo;
    QString title;
    QString own;
    TBalloonIcon icon = biInfo;
    // Per-cell balloon settings are looked up by the real column index and replace the title, text
    // and icon; their text is not passed through BalloonText.
    if (IsBalloon(real, row, title, own, icon)) {
        content.Title = title;
        content.Text = own;
        content.Icon = icon;
    }
    if (OnCellBalloon) {
        // The event sees the icon as an int; a value outside biNone..biError comes back as biNone.
        int i = content.Icon;
        OnCellBalloon(this, col, row, content.Title, content.Text, i);
        content.Icon = i >= biNone && i <= biError ? TBalloonIcon(i) : biNone;
    }
    content.Title = BalloonTitle(content.Title);
    return true;
}

void TExtStringGrid::BalloonMouseMove(int x, int y)
{
    if (!m_balloonWindow)
        return;
    // The starting values of -1 are what MouseToCell leaves when it does not set them.
    int col = -1;
    int row = -1;
    MouseToCell(x, y, col, row);
    const QPoint screen = viewport()->mapToGlobal(QPoint(x, y));
    m_balloonWindow->MouseOverCell(col, row, platform::TPoint(screen.x(), screen.y()));
}

void TExtStringGrid::BalloonMouseLeave()
{
    if (m_balloonWindow)
        m_balloonWindow->Pop();
}

// ---- the focus glow

void TExtStringGrid::ShowFocusWindow() { ShowFocusWindow(CellRect(Col(), Row())); }

void TExtStringGrid::ShowFocusWindow(const TRect &r)
{
    if (Designing())
        return;
    // Any earlier glow is hidden first, so an empty rectangle leaves no glow showing.
    if (m_focusWindow)
        m_focusWindow->hide();
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    if (!m_focusWindow)
        m_focusWindow = new TGridFocusWindow(this);
    // The glow is a separate window placed in screen coordinates, so the cell's corner is mapped
    // from the viewport.
    const QPoint at = viewport()->mapToGlobal(QPoint(r.Left, r.Top));
    m_focusWindow->ShowFor(platform::Bounds(at.x(), at.y(), r.Width(), r.Height()));
    g_focusGrid = this;
    // The glow follows its cell when the form is moved.
    platform::TWindowMoveWatch::AddListener(this, [this](QWidget *moved) {
        if (moved == window())
            MoveFocusWindow();
    });
}

void TExtStringGrid::MoveFocusWindow()
{
    // Nothing moves while the glow is hidden; otherwise it follows the current cell's rectangle.
    if (!m_focusWindow || !m_focusWindow->isVisible())
        return;
    const TRect r = CellRect(Col(), Row());
    const QPoint at = viewport()->mapToGlobal(QPoint(r.Left, r.Top));
    m_focusWindow->MoveTo(platform::Bounds(at.x(), at.y(), r.Width(), r.Height()));
}

void TExtStringGrid::HideFocusWindow()
{
    // The global is cleared only when it still points to this grid, so hiding one grid's glow does
    // not clear another's.
    if (g_focusGrid == this)
        g_focusGrid = nullptr;
    platform::TWindowMoveWatch::RemoveListener(this);
    if (m_focusWindow)
        m_focusWindow->hide();
}

void TExtStringGrid::EditorClosed()
{
    TBaseGrid::EditorClosed();
    // The glow is hidden after the base handling whenever the editor closes while it shows.
    if (m_focusWindow && m_focusWindow->isVisible())
        HideFocusWindow();
}

// ---- the selection as a floating picture

platform::TOverlayWindow *TExtStringGrid::SelectionToForm(const platform::TGridRect &sel)
{
    const QImage grid = viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The picture runs from the top-left cell's rectangle to the bottom-right one's. The pair is
    // swapped when the second lies to the left, as with right-to-left columns.
    TRect a = CalcCellRect(sel.Left, sel.Top);
    TRect b = CalcCellRect(sel.Right, sel.Bottom);
    if (b.Left < a.Left)
        std::swap(a, b);
    const int left = a.Left + 1;
    const int top = std::min(a.Top, b.Top) + 1;
    const int right = b.Right + 1;
    const int bottom = std::max(a.Bottom, b.Bottom) + 1;
    // Each side is moved by one pixel and the size kept at least 1: a.Left 10 and b.Right 90 give
    // left 11, right 91, width 81.
    const int w = std::max(1, right - left + 1);
    const int h = std::max(1, bottom - top + 1);
    QImage picture = grid.copy(left, top, w, h);
    {
        QPainter p(&picture);
        p.setPen(platform::ColorToQColor(GridFixedLineColor()));
        // When the selection starts in the first column or first row and fixed cells exist, a line
        // in the fixed-line colour is drawn along the picture's left or top edge, subject to the
        // named option.
        if (sel.Left == 0 && TBaseGrid::FixedCols() > 0 && Options().Contains(platform::goFixedHorzLine))
            p.drawLine(0, 0, 0, h - 1);
        if (sel.Top == 0 && TBaseGrid::FixedRows() > 0 && Options().Contains(platform::goFixedVertLine))
            p.drawLine(0, 0, w - 1, 0);
    }
    // The window is parented to the grid; SetMoveForm takes ownership when it is handed over.
    auto *form = new platform::TOverlayWindow(this);
    form->setObjectName(QStringLiteral("selectionForm"));
    form->resize(w, h);
    form->SetContent(picture);
    form->SetOpacity(192);
    return form;
}

platform::TForm *TExtStringGrid::FindParentForm(QWidget *control)
{
    // The search starts with the control itself and returns the first TForm among its parents, or
    // null.
    for (QWidget *w = control; w; w = w->parentWidget())
        if (auto *form = dynamic_cast<platform::TForm *>(w))
            return form;
    return nullptr;
}

// ---- the sizing veto

void TExtStringGrid::CalcSizingState(int x, int y, platform::TGridState &state, int &index, int &sizingPos,
                                     int &sizingOfs)
{
    TBaseGrid::CalcSizingState(x, y, state, index, sizingPos, sizingOfs);
    int col = -1;
    int row = -1;
    // The cell 6 pixels left of the pointer is checked. In a fixed row OnColumnSize may veto, and
    // a veto resets the state to gsNormal. The event fires whatever state the base computed.
    MouseToCell(x - 6, y, col, row);
    if (row >= 0 && row < TBaseGrid::FixedRows() && col >= 0 && OnColumnSize) {
        bool allow = true;
        OnColumnSize(this, col, allow);
        if (!allow)
            state = platform::gsNormal;
    }
    // The cell 6 pixels above the pointer is checked the same way for row sizing, in any column
    // left of the first non-fixed one.
    MouseToCell(x, y - 6, col, row);
    if (col < TBaseGrid::FixedCols() && OnRowSize) {
        bool allow = true;
        OnRowSize(this, row, allow);
        if (!allow)
            state = platform::gsNormal;
    }
}

// ---- drag scrolling

void TExtStringGrid::ScheduleDragTick(int interval)
{
    // The interval is recorded so DragOver can tell whether the pending wait is the initial one.
    FDragInterval = interval;
    m_dragTick.Schedule(interval, [this] { DragScrollTick(); });
}

void TExtStringGrid::StopDragScroll()
{
    m_dragTick.Cancel();
    FDragInterval = 0;
}

void TExtStringGrid::DragOver(platform::TObject *source, int x, int y, platform::TDragState state, bool &accept)
{
    const TDragScrollOptions &o = m_dragScrollOptions;
    // With drag scrolling inactive any pending tick is cancelled. Otherwise the directions are
    // worked out afresh on each event, from the pointer's distance to each margin.
    if (!o.Active()) {
        StopDragScroll();
    } else {
        const bool hadDirection = !FDragScrollDirection.IsEmpty();
        FDragScrollDirection = TDragScrollDirections();
        if (state == platform::dsDragLeave) {
            StopDragScroll();
        } else {
            const QSize client = viewport()->size();
            // The vertical and horizontal tests are independent, so a corner gives two directions,
            // such as up and left.
            if (y < o.TopMargin())
                FDragScrollDirection.Include(dsdUp);
            else if (y > client.height() - o.BottomMargin())
                FDragScrollDirection.Include(dsdDown);
            if (x < o.LeftMargin())
                FDragScrollDirection.Include(dsdLeft);
            else if (x > client.width() - o.RightMargin())
                FDragScrollDirection.Include(dsdRight);
            // With no direction the tick stops. A first direction waits InitialDelay before the
            // first scroll.
            if (FDragScrollDirection.IsEmpty())
                StopDragScroll();
            else if (!m_dragTick.Pending())
                ScheduleDragTick(o.InitialDelay());
            else if (hadDirection && FDragInterval != o.InitialDelay())
                // A changed interval starts the wait again.
                ScheduleDragTick(o.InitialDelay());
        }
    }
    // The base handling always runs, so acceptance of the drop is decided as usual.
    TBaseGrid::DragOver(source, x, y, state, accept);
}

void TExtStringGrid::DragScrollTick()
{
    const TDragScrollOptions &o = m_dragScrollOptions;
    if (!o.Active()) {
        StopDragScroll();
        return;
    }
    // The next tick is scheduled before anything else, so the ticks go on at RepeatDelay even when
    // the event vetoes a scroll.
    ScheduleDragTick(o.RepeatDelay());
    bool canScroll = true;
    TDragScrollDirections dir = FDragScrollDirection;
    // The event may change the directions and stop this tick's scroll; the changed directions are
    // kept for later ticks.
    if (OnDragScroll)
        OnDragScroll(this, TopRow(), LeftCol(), dir, canScroll);
    FDragScrollDirection = dir;
    if (!canScroll)
        return;
    // Each tick moves at most one row and one column. Up stops at the first non-fixed row; down
    // stops once the last row is visible; left and right work the same way.
    if (dir.Contains(dsdUp) && TopRow() > TBaseGrid::FixedRows())
        SetTopRow(TopRow() - 1);
    if (dir.Contains(dsdDown) && TopRow() + VisibleRowCount() < RowCount())
        SetTopRow(TopRow() + 1);
    if (dir.Contains(dsdLeft) && LeftCol() > TBaseGrid::FixedCols())
        SetLeftCol(LeftCol() - 1);
    if (dir.Contains(dsdRight) && LeftCol() + VisibleColCount() < ColCount())
        SetLeftCol(LeftCol() + 1);
}

// ---- moving and dragging feedback

TArrowWindow *TExtStringGrid::MoveArrow(TArrowDirection dir)
{
    // The reference lets a newly made arrow be stored in its direction's slot. Each arrow is made
    // on first request with the current arrow colour.
    TArrowWindow *&arrow = m_moveArrows[dir];
    if (!arrow) {
        arrow = new TArrowWindow(this, dir);
        arrow->SetColor(FArrowColor);
    }
    return arrow;
}

void TExtStringGrid::HideMoveArrow(TArrowDirection dir)
{
    if (m_moveArrows[dir])
        m_moveArrows[dir]->hide();
}

void TExtStringGrid::HideMoveButton()
{
    if (m_moveButton)
        m_moveButton->hide();
}

void TExtStringGrid::HideMoveArrows()
{
    for (TArrowWindow *arrow : m_moveArrows)
        if (arrow)
            arrow->hide();
}

void TExtStringGrid::SetArrowColor(platform::TColor value)
{
    FArrowColor = value;
    // Existing arrows are recoloured here; arrows made later get the colour in MoveArrow.
    for (TArrowWindow *arrow : m_moveArrows)
        if (arrow)
            arrow->SetColor(value);
}

THeaderDragButton *TExtStringGrid::MoveButton()
{
    if (!m_moveButton)
        m_moveButton = new THeaderDragButton(this, this);
    return m_moveButton;
}

void TExtStringGrid::SetMoveForm(platform::TOverlayWindow *form)
{
    // Handing over the same form returns early, so it is not deleted while still kept. Any other
    // value deletes the form held before.
    if (form == m_moveForm)
        return;
    delete m_moveForm;
    m_moveForm = form;
}

void TExtStringGrid::MouseModeCancelled()
{
    if (m_moveButton)
        m_moveButton->hide();
    // The floating picture is deleted, not just hidden.
    SetMoveForm(nullptr);
    HideMoveArrows();
    const platform::TCursor cursor = platform::ScreenCursor();
    // The cursor is reset only when it is still a drag cursor, so another cursor the application
    // set stays.
    if (cursor == platform::crDrag || cursor == platform::crNoDrop)
        platform::SetScreenCursor(platform::crDefault);
}

void TExtStringGrid::OleColumnDragStart(int col, int index, platform::TListBox *list)
{
    FOleDragCol = col;
    FOleDragIndex = index;
    FOleDragList = list;
}

bool TExtStringGrid::DataDrag(QEvent *event)
{
    // Without the drop target setting the event is not handled here and false is returned.
    if (!m_dragDropSettings.OleDropTarget())
        return false;
    // Drag scrolling keeps working under a drop target.
    if (event->type() != QEvent::Drop) {
        // DragEnter and DragMove events are QDropEvents. DragLeave has no position, so it is
        // passed on as (-1, -1) with dsDragLeave, which stops drag scrolling.
        const auto *drag = event->type() == QEvent::DragLeave ? nullptr : static_cast<QDropEvent *>(event);
        const QPoint p = drag ? drag->position().toPoint() : QPoint(-1, -1);
        bool ignored = false;
        const platform::TDragState state = event->type() == QEvent::DragEnter  ? platform::dsDragEnter
                                           : event->type() == QEvent::DragMove ? platform::dsDragMove
                                                                               : platform::dsDragLeave;
        DragOver(nullptr, p.x(), p.y(), state, ignored);
    }
    // Every event, the drop included, then goes to the editing part, whose answer is returned.
    return m_editing->DataDrag(event);
}

} // namespace grid
