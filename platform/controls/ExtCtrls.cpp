/*
 * Qt widgets that also derive from TControl, each calling HandleCommonEvent from its event().
 * TPanel and TCategoryPanel re-run Realign on resize to lay out their aligned children. TScrollBox
 * sizes its client panel from the placed controls and scrolls focused controls into view.
 * TSplitter resizes the aligned neighbour ending at its edge. TTimer books ticks through a
 * TScheduledTick. TCategoryPanelGroup stacks its panels and re-stacks them whenever a panel
 * collapses, the group resizes or its scroll bar moves.
 */
#include "platform/controls/ExtCtrls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <vector>

namespace platform {

// ---- TPanel

TPanel::TPanel(QWidget *parent) : QFrame(parent), TControl(this)
{
    // Sets the frame style through the setter, so the frame matches the default raised bevel from
    // the start.
    SetBevelOuter(bvRaised);
}

void TPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    switch (bevel) {
    case bvNone: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
    setLineWidth(1);
}

bool TPanel::event(QEvent *event)
{
    HandleCommonEvent(event);
    return KeepClickEvents(event, QFrame::event(event));
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The base resize runs first, so aligned children fill the new size.
    Realign();
}

void TPanel::paintEvent(QPaintEvent *event)
{
    // The frame is painted first, and the caption is centred inside it within contentsRect.
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

// ---- TScrollBox

TScrollBox::TScrollBox(QWidget *parent) : QScrollArea(parent), TControl(this), m_client(new TPanel)
{
    m_clickFromMouse = false;
    setFrameShape(QFrame::NoFrame);
    m_client->SetBevelOuter(bvNone);
    // A resizable widget follows the viewport; the minimum size set by UpdateRange makes it larger
    // than the view, which brings out the scroll bars.
    setWidget(m_client);
    setWidgetResizable(true);
    // A control that gets the focus however (a click, a key, an editor the
    // program opens) is brought into view, the least needed.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_client->isAncestorOf(now))
                ScrollInView(now);
        });
}

namespace {

// The extent of the placed controls under container, in box coordinates:
// every non-aligned control counts, and the search goes on inside panels
// (aligned or placed). Aligned controls that are not panels (tab strips,
// splitters) take their size from the box, so they do not count.
void PlacedExtent(QWidget *container, QWidget *box, QRect &extent)
{
    for (QObject *object : container->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        auto *control = dynamic_cast<TControl *>(object);
        // Skips non-widgets, widgets that are not TControls, and top-level windows parented here.
        if (!widget || !control || widget->isWindow())
            continue;
        // Positions are mapped to the box, so controls on nested panels count at their true place.
        if (control->Align() == alNone)
            extent |= QRect(widget->mapTo(box, QPoint(0, 0)), widget->size());
        if (dynamic_cast<TPanel *>(object))
            PlacedExtent(widget, box, extent);
    }
}

} // namespace

void TScrollBox::UpdateRange()
{
    QRect extent;
    PlacedExtent(m_client, m_client, extent);
    // A margin like the one the controls keep from the top and left edges.
    constexpr int kMargin = 8;
    // Example: one placed control at (8,8) sized 100x20 spans right 107 and bottom 27, so the
    // needed size is 116x36.
    const QSize needed = extent.isValid() ? QSize(extent.right() + 1 + kMargin, extent.bottom() + 1 + kMargin) : QSize();
    if (m_client->minimumSize() != needed)
        m_client->setMinimumSize(needed);
}

void TScrollBox::ScrollInView(QWidget *control)
{
    if (!control || !m_client->isAncestorOf(control))
        return;
    // The whole control, not only its text cursor as the scroll area would;
    // its top-left corner first when it is larger than the view (and does
    // not fill it already).
    const QRect r(control->mapTo(m_client, QPoint(0, 0)), control->size());
    // The end is aligned first and the start second, so the start wins when the control is larger
    // than the view. Example: value 0, page 100, start 50, length 300 gives 250 and then 50, so
    // the control's top shows.
    const auto fit = [](QScrollBar *bar, int start, int length, int page) {
        int value = bar->value();
        // A control larger than the view that already fills it stays.
        if (start <= value && start + length >= value + page)
            return;
        if (start + length > value + page)
            value = start + length - page;
        if (start < value)
            value = start;
        bar->setValue(value);
    };
    fit(horizontalScrollBar(), r.x(), r.width(), viewport()->width());
    fit(verticalScrollBar(), r.y(), r.height(), viewport()->height());
}

bool TScrollBox::event(QEvent *event)
{
    HandleCommonEvent(event);
    // The range is measured again when the box is shown, since controls may have been placed while
    // it was hidden.
    if (event->type() == QEvent::Show)
        UpdateRange();
    return QScrollArea::event(event);
}

void TScrollBox::resizeEvent(QResizeEvent *event)
{
    // The minimum is set before the scroll area handles the resize, so its own layout sees the new
    // extent.
    UpdateRange();
    QScrollArea::resizeEvent(event);
}

bool TScrollBox::focusNextPrevChild(bool next)
{
    // Not the scroll area's own step, which keeps a wide margin round the
    // control and so shifts a box that already shows it.
    if (!QWidget::focusNextPrevChild(next))
        return false;
    // Returns without scrolling when the control already shows whole, so the focusChanged handler
    // scrolling too moves nothing more.
    ScrollInView(QApplication::focusWidget());
    return true;
}

// ---- TImage

TImage::TImage(QWidget *parent) : QLabel(parent), TControl(this)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    ShowPicture();
}

void TImage::SetStretch(bool value)
{
    m_stretch = value;
    ShowPicture();
}

void TImage::ShowPicture()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(m_picture);
    // At zero size the picture is shown unscaled; the next resize calls ShowPicture again.
    if (m_stretch && width() > 0 && height() > 0)
        pixmap = pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

bool TImage::event(QEvent *event)
{
    HandleCommonEvent(event);
    return KeepClickEvents(event, QLabel::event(event));
}

void TImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Only a stretched picture depends on the label's size.
    if (m_stretch)
        ShowPicture();
}

// ---- TSplitter

TSplitter::TSplitter(QWidget *parent) : QWidget(parent), TControl(this)
{
    m_clickFromMouse = false;
    resize(3, 3);
}

TControl *TSplitter::Neighbour() const
{
    // The aligned control on the same edge that sits right before the
    // splitter: with alTop the one whose bottom touches the splitter.
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    for (QObject *object : parent->children()) {
        auto *control = dynamic_cast<TControl *>(object);
        auto *widget = qobject_cast<QWidget *>(object);
        if (!control || control == this || !IsOwnVisible(widget) || control->Align() != Align())
            continue;
        const QRect g = widget->geometry();
        switch (Align()) {
        // The neighbour's bottom must equal the splitter's top. Example: a neighbour at top 0 with
        // height 100 matches a splitter at 100.
        case alTop: if (g.top() + g.height() == Top()) return control; break;
        case alBottom: if (g.top() == Top() + Height()) return control; break;
        case alLeft: if (g.left() + g.width() == Left()) return control; break;
        case alRight: if (g.left() == Left() + Width()) return control; break;
        default: break;
        }
    }
    return nullptr;
}

void TSplitter::MoveBy(int delta)
{
    TControl *neighbour = Neighbour();
    // Without a neighbour, or with no movement, nothing changes.
    if (!neighbour || delta == 0)
        return;
    switch (Align()) {
    // With alTop or alLeft a positive delta grows the neighbour; alBottom and alRight shrink it.
    // m_minSize is the floor. Example: height 40, delta -20 and minimum 30 give 30.
    case alTop: neighbour->SetHeight(qMax(m_minSize, neighbour->Height() + delta)); break;
    case alBottom: neighbour->SetHeight(qMax(m_minSize, neighbour->Height() - delta)); break;
    case alLeft: neighbour->SetWidth(qMax(m_minSize, neighbour->Width() + delta)); break;
    case alRight: neighbour->SetWidth(qMax(m_minSize, neighbour->Width() - delta)); break;
    default: break;
    }
}

bool TSplitter::event(QEvent *event)
{
    // The cursor is chosen when polished or shown, reading Align at that moment: a side splitter
    // gets the horizontal cursor.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        setCursor((Align() == alLeft || Align() == alRight) ? Qt::SplitHCursor : Qt::SplitVCursor);
    HandleCommonEvent(event);
    return QWidget::event(event);
}

void TSplitter::mousePressEvent(QMouseEvent *event)
{
    const bool vertical = Align() == alLeft || Align() == alRight;
    // Global coordinates are used so the drag measures from the screen, not from a widget that
    // moves during it.
    m_dragStart = vertical ? qRound(event->globalPosition().x()) : qRound(event->globalPosition().y());
}

void TSplitter::mouseMoveEvent(QMouseEvent *event)
{
    // m_dragStart stays -1 until the first press, so a move before any press is ignored.
    if (m_dragStart < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const bool vertical = Align() == alLeft || Align() == alRight;
    const int now = vertical ? qRound(event->globalPosition().x()) : qRound(event->globalPosition().y());
    MoveBy(now - m_dragStart);
    // The start moves to the current point, so each move applies only the step since the last one.
    m_dragStart = now;
}

void TSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
}

// ---- TTimer

TTimer::TTimer(QObject *owner) : QObject(owner)
{
    // A new timer is enabled with 1000 ms, so this books its first tick.
    Update();
}

void TTimer::SetInterval(int ms)
{
    // The same interval again leaves a running timer's tick where it is.
    if (ms == m_interval)
        return;
    m_interval = ms;
    Update();
}

void TTimer::SetEnabled(bool value)
{
    // Switching on a timer that runs does not restart it: code that
    // switches it on at every event relies on the first tick staying due.
    if (value == m_enabled)
        return;
    m_enabled = value;
    Update();
}

void TTimer::Update()
{
    // Scheduling here is what restarts the count after a new interval or after switching off and
    // on; a zero or negative interval cancels instead.
    if (m_enabled && m_interval > 0)
        m_tick.Schedule(m_interval, [this] { Tick(); });
    else
        m_tick.Cancel();
}

void TTimer::Tick()
{
    // The next tick is booked first, an Interval after this one started; a
    // handler that disables the timer cancels it.
    m_tick.Schedule(m_interval, [this] { Tick(); });
    if (OnTimer)
        Dispatch([this] { OnTimer(this); });
}

// ---- TCategoryPanel

TCategoryPanel::TCategoryPanel(TCategoryPanelGroup *group) : QWidget(group), TControl(this), m_group(group)
{
    m_clickFromMouse = false;
    setAutoFillBackground(true);
}

void TCategoryPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TCategoryPanel::SetCollapsed(bool value)
{
    if (m_collapsed == value)
        return;
    m_collapsed = value;
    // A changed height alters the whole stack, so the group re-places every panel.
    m_group->Realign();
}

void TCategoryPanel::SetExpandedHeight(int value)
{
    m_expandedHeight = value;
    m_group->Realign();
}

QRect TCategoryPanel::AlignRect() const
{
    // Aligned entries are laid out below the header band.
    return rect().adjusted(0, m_group->HeaderHeight(), 0, 0);
}

bool TCategoryPanel::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QWidget::event(event);
}

void TCategoryPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Realign();
}

void TCategoryPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect header(0, 0, width(), m_group->HeaderHeight());
    // An invalid converted colour falls back to the palette's button colours.
    const QColor back = ColorToQColor(m_group->HeaderColor());
    painter.fillRect(header, back.isValid() ? back : palette().color(QPalette::Button));
    painter.setFont(m_group->HeaderFont().ToQFont());
    const QColor text = ColorToQColor(m_group->HeaderFont().Color());
    painter.setPen(text.isValid() ? text : palette().color(QPalette::ButtonText));
    // The right inset of 22 leaves room for the chevron drawn 12 pixels from the right edge.
    painter.drawText(header.adjusted(6, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    // Chevron: points up when expanded, down when collapsed.
    const int cx = width() - 12;
    const int cy = header.center().y();
    // With d = 1 (collapsed) the two lines run from (cx-4, cy-2) down to (cx, cy+2) and up again:
    // a V pointing down.
    const int d = m_collapsed ? 1 : -1;
    painter.drawLine(cx - 4, cy - 2 * d, cx, cy + 2 * d);
    painter.drawLine(cx, cy + 2 * d, cx + 4, cy - 2 * d);
}

void TCategoryPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the header band toggles the panel.
    if (event->button() == Qt::LeftButton && event->position().y() < m_group->HeaderHeight())
        SetCollapsed(!m_collapsed);
    QWidget::mouseReleaseEvent(event);
}

// ---- TCategoryPanelGroup

TCategoryPanelGroup::TCategoryPanelGroup(QWidget *parent)
    : QWidget(parent), TControl(this), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_clickFromMouse = false;
    m_headerFont = TFont(QStringLiteral("Tahoma"), 8, fsBold, clWindowText);
    m_scrollBar->hide();
    m_scrollBar->setSingleStep(20);
    // Moving the bar re-places the panels at the new offset.
    QObject::connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { Realign(); });
}

TCategoryPanel *TCategoryPanelGroup::AddPanel(const QString &name, const QString &caption, int expandedHeight)
{
    auto *panel = new TCategoryPanel(this);
    panel->SetName(name);
    panel->SetCaption(caption);
    panel->SetExpandedHeight(expandedHeight);
    // Shown before Realign, since Realign skips panels that are not visible.
    panel->show();
    Realign();
    return panel;
}

void TCategoryPanelGroup::SetHeaderHeight(int value)
{
    m_headerHeight = value;
    Realign();
}

void TCategoryPanelGroup::SetHeaderFont(const TFont &font)
{
    m_headerFont = font;
    update();
    // Every child repaints because each panel draws its header from the group's font.
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child))
            w->update();
}

void TCategoryPanelGroup::SetHeaderColor(TColor color)
{
    m_headerColor = color;
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child))
            w->update();
}

void TCategoryPanelGroup::Realign()
{
    std::vector<std::pair<TCategoryPanel *, int>> panels;
    int total = 0;
    for (QObject *child : children()) {
        auto *panel = dynamic_cast<TCategoryPanel *>(child);
        if (!panel || !IsOwnVisible(panel))
            continue;
        // A collapsed panel takes only the header height.
        const int h = panel->Collapsed() ? m_headerHeight : panel->ExpandedHeight();
        panels.emplace_back(panel, h);
        total += h;
    }
    // Example: panels of 200, 24 and 200 (total 424) in a group 300 high scroll over the range
    // 0..124.
    const bool scrolls = total > height();
    const int barWidth = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar) : 0;
    {
        // Blocked because a range change can clamp the value and emit valueChanged, which would
        // re-enter Realign partway through.
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setRange(0, scrolls ? total - height() : 0);
        m_scrollBar->setPageStep(qMax(1, height()));
    }
    // A zero width takes the hidden bar out of the panels' width; raise keeps it above them.
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    m_scrollBar->setVisible(scrolls);
    m_scrollBar->raise();
    int top = -m_scrollBar->value();
    for (const auto &[panel, h] : panels) {
        panel->setGeometry(0, top, width() - barWidth, h);
        top += h;
    }
}

void TCategoryPanelGroup::ScrollInView(QWidget *control)
{
    if (!control || !isAncestorOf(control))
        return;
    const QRect r(control->mapTo(this, QPoint(0, 0)), control->size());
    int delta = 0;
    // Brings the bottom into view first, then the top wins if it would go out. Example: height 300
    // and a control spanning 100..499 give 200, then 100, so its top shows.
    if (r.bottom() >= height())
        delta = r.bottom() + 1 - height();
    if (r.top() - delta < 0)
        delta = r.top();
    m_scrollBar->setValue(m_scrollBar->value() + delta);
}

bool TCategoryPanelGroup::event(QEvent *event)
{
    HandleCommonEvent(event);
    // The wheel over any entry reaches the group: it scrolls the column.
    if (event->type() == QEvent::Wheel && m_scrollBar->isVisible()) {
        // Only a visible bar takes the wheel; otherwise the event goes to QWidget's own handling.
        QCoreApplication::sendEvent(m_scrollBar, event);
        return true;
    }
    return QWidget::event(event);
}

void TCategoryPanelGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Realign();
}

} // namespace platform
