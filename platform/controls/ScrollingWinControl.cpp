/*
 * Keeps a client widget inside a QScrollArea sized to the child widgets placed on it. Event
 * filters on the client, its children and the viewport call UpdateRange when children are added,
 * removed, moved, resized, shown or hidden. UpdateRange unions the children's geometry and resizes
 * the client. TControlScrollBar forwards to the area's own QScrollBar of its orientation, and its
 * Margin and Visible setters measure again.
 */
#include "platform/controls/ScrollingWinControl.h"

#include <QChildEvent>
#include <QEvent>

#include <algorithm>

namespace platform {

// ---- TControlScrollBar

TControlScrollBar::TControlScrollBar(TScrollingWinControl &owner, Qt::Orientation orientation)
    : m_owner(owner), m_orientation(orientation)
{
}

QScrollBar *TControlScrollBar::Bar() const
{
    return m_orientation == Qt::Vertical ? m_owner.verticalScrollBar() : m_owner.horizontalScrollBar();
}

int TControlScrollBar::Position() const { return Bar()->value(); }

void TControlScrollBar::SetPosition(int value) { Bar()->setValue(value); }

int TControlScrollBar::Range() const { return Bar()->maximum(); }

void TControlScrollBar::SetMargin(int value)
{
    if (value == m_margin)
        return;
    m_margin = value;
    m_owner.UpdateRange();
}

void TControlScrollBar::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    // AsNeeded lets Qt show the bar only when the client overflows. AlwaysOff hides it and,
    // through UpdateRange, stops that dimension from growing past the viewport.
    const Qt::ScrollBarPolicy policy = value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (m_orientation == Qt::Vertical)
        m_owner.setVerticalScrollBarPolicy(policy);
    else
        m_owner.setHorizontalScrollBarPolicy(policy);
    m_owner.UpdateRange();
}

bool TControlScrollBar::IsScrollBarVisible() const
{
    // Qt shows the bar when the client does not fit and the policy allows
    // it; the scroll area hides it explicitly otherwise.
    return m_visible && Bar()->maximum() > 0;
}

bool TControlScrollBar::Tracking() const { return Bar()->hasTracking(); }

void TControlScrollBar::SetTracking(bool value) { Bar()->setTracking(value); }

// ---- TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(QWidget *parent)
    : TInputWidget<QScrollArea>(parent), m_client(new QWidget), m_vert(*this, Qt::Vertical),
      m_horz(*this, Qt::Horizontal)
{
    setFrameShape(QFrame::NoFrame);
    // With widgetResizable off, the client keeps the size UpdateRange sets instead of following
    // the viewport.
    setWidgetResizable(false);
    setWidget(m_client);
    // The toolkit's scroll bars move the view when the thumb is let go.
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    m_client->installEventFilter(this);
    viewport()->installEventFilter(this);
    UpdateRange();
}

TScrollingWinControl::~TScrollingWinControl()
{
    m_updating = true; // no measuring while the children go
    Destroying();
}

void TScrollingWinControl::SetAutoScroll(bool value)
{
    if (value == m_autoScroll)
        return;
    m_autoScroll = value;
    UpdateRange();
}

void TScrollingWinControl::UpdateRange()
{
    // The guard stops re-entry, since resizing the client can resize the viewport as bars appear,
    // and that resize event calls UpdateRange again.
    if (m_updating)
        return;
    m_updating = true;
    QRect extent;
    for (QObject *object : m_client->children()) {
        auto *w = qobject_cast<QWidget *>(object);
        if (w && !w->isWindow() && !w->isHidden())
            extent |= w->geometry();
    }
    QSize size = viewport()->size();
    if (m_autoScroll && extent.isValid()) {
        if (m_horz.Visible())
            size.setWidth(std::max(size.width(), extent.right() + 1 + m_horz.Margin()));
        if (m_vert.Visible())
            size.setHeight(std::max(size.height(), extent.bottom() + 1 + m_vert.Margin()));
    }
    if (m_client->size() != size)
        m_client->resize(size);
    m_updating = false;
}

TPoint TScrollingWinControl::ClientPointOf(QWidget *control, const TPoint &point) const
{
    // mapTo counts the client's offset inside the viewport, so the result already has the scroll
    // positions taken off.
    const QPoint p = control->mapTo(viewport(), QPoint(point.X, point.Y));
    return TPoint(p.x(), p.y());
}

bool TScrollingWinControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (watched == m_client) {
            auto *child = static_cast<QChildEvent *>(event)->child();
            // New child widgets are watched too, so their moves and resizes trigger a new
            // measurement.
            if (event->type() == QEvent::ChildAdded && child->isWidgetType())
                child->installEventFilter(this);
            UpdateRange();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Moves and resizes of the client itself come from UpdateRange and are ignored here.
        if (watched != m_client)
            UpdateRange();
        break;
    default: break;
    }
    return TInputWidget<QScrollArea>::eventFilter(watched, event);
}

void TScrollingWinControl::Resize() { UpdateRange(); }

} // namespace platform
