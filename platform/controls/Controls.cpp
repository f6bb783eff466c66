/*
 * Implements TControl, which keeps a QWidget pointer and exposes bounds, visibility, colour, font,
 * focus and alignment on it, plus the mouse bookkeeping behind OnClick. Handlers run through
 * Dispatch, which installs the error-box handler the first time no handler is present. Changing
 * the bounds or visibility of an aligned control, or any control's alignment, asks a TControl
 * parent to realign. AlignControls then lays out that parent's aligned children edge by edge
 * within its client rectangle.
 */
#include "platform/controls/Controls.h"

#include "platform/core/ExceptionBoundary.h"
#include "platform/core/SysUtils.h"

#include <QEvent>
#include <QMouseEvent>

#include <exception>

namespace platform {

void InstallErrorBoxHandler()
{
    SetApplicationExceptionHandler([](const std::exception &error) { ShowException(ExceptionMessage(error)); });
}

// One road for every error that escapes a handler, whether the handler ran
// from a widget event or from a timer tick: the application's handler, which
// is the error box unless something else was installed.
bool Dispatch(const std::function<void()> &handler) noexcept
{
    // An empty handler returns true without running anything.
    if (!handler)
        return true;
    // The error box is installed only when no handler is in place, so one installed earlier is
    // kept.
    if (!HasApplicationExceptionHandler())
        InstallErrorBoxHandler();
    return RunGuarded(handler);
}

// A control is visible unless it was hidden on purpose; one that simply
// waits for its window to be shown counts as visible.
bool IsOwnVisible(const QWidget *widget)
{
    // WA_WState_ExplicitShowHide is set only by an explicit show or hide, so a hidden widget
    // without it is merely waiting for its window.
    return !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

TControl::TControl(QWidget *self) : m_self(self) {}

QString TControl::Name() const { return m_self->objectName(); }
void TControl::SetName(const QString &name) { m_self->setObjectName(name); }

int TControl::Left() const { return m_self->geometry().x(); }
int TControl::Top() const { return m_self->geometry().y(); }
int TControl::Width() const { return m_self->geometry().width(); }
int TControl::Height() const { return m_self->geometry().height(); }
void TControl::SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
void TControl::SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
void TControl::SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
void TControl::SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes become 0, and an unchanged rectangle returns before any realignment.
    const QRect wanted(left, top, qMax(0, width), qMax(0, height));
    if (m_self->geometry() == wanted)
        return;
    m_self->setGeometry(wanted);
    // The parent's realignment may override the bounds just set: an alTop control keeps its new
    // height but takes its left, top and width from the space left over.
    if (m_align != alNone)
        RealignParent();
}

bool TControl::Visible() const { return IsOwnVisible(m_self); }

void TControl::SetVisible(bool value)
{
    // Compares own visibility, so showing a control whose window is still hidden does nothing
    // more.
    if (Visible() == value)
        return;
    m_self->setVisible(value);
    if (m_align != alNone)
        RealignParent();
}

bool TControl::Enabled() const { return m_self->isEnabled(); }
void TControl::SetEnabled(bool value) { m_self->setEnabled(value); }

void TControl::SetAlign(TAlign value)
{
    if (m_align == value)
        return;
    m_align = value;
    RealignParent();
}

void TControl::SetColor(TColor value)
{
    m_color = value;
    QPalette palette = m_self->palette();
    const QColor color = ColorToQColor(value);
    // An invalid colour returns the three background roles to the parent's, or to a default
    // palette without a parent, and stops filling the background.
    if (color.isValid()) {
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Button, color);
        m_self->setAutoFillBackground(true);
    } else {
        const QPalette inherited = m_self->parentWidget() ? m_self->parentWidget()->palette() : QPalette();
        palette.setColor(QPalette::Window, inherited.color(QPalette::Window));
        palette.setColor(QPalette::Base, inherited.color(QPalette::Base));
        palette.setColor(QPalette::Button, inherited.color(QPalette::Button));
        m_self->setAutoFillBackground(false);
    }
    m_self->setPalette(palette);
}

void TControl::SetFont(const TFont &font)
{
    m_font = font;
    m_self->setFont(font.ToQFont());
    const QColor text = ColorToQColor(font.Color());
    if (text.isValid()) {
        // Enabled states only: a disabled control keeps the greyed text that
        // tells the user it cannot be changed.
        QPalette palette = m_self->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, text);
            palette.setColor(group, QPalette::Text, text);
            palette.setColor(group, QPalette::ButtonText, text);
        }
        m_self->setPalette(palette);
    }
}

bool TControl::CanFocus() const
{
    // Walks up to and including the control's window: any ancestor that is disabled or hidden on
    // purpose blocks focus, and windows above that one do not count.
    for (const QWidget *w = m_self; w; w = w->parentWidget()) {
        if (!IsOwnVisible(w) || !w->isEnabled())
            return false;
        if (w->isWindow())
            break;
    }
    return m_self->focusPolicy() != Qt::NoFocus;
}

void TControl::SetFocus()
{
    if (CanFocus())
        m_self->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const { return m_self->hasFocus(); }

void TControl::Realign() { AlignControls(m_self, AlignRect()); }

QRect TControl::AlignRect() const { return m_self->rect(); }

void TControl::RealignParent()
{
    // Only a parent that is itself a TControl lays out its children.
    if (auto *parent = dynamic_cast<TControl *>(m_self->parentWidget()))
        parent->Realign();
}

void TControl::FireClick()
{
    if (OnClick)
        Dispatch([this] { OnClick(this); });
}

bool TControl::KeepClickEvents(QEvent *event, bool handled)
{
    // With OnClick set and clicks taken from the mouse, presses, releases and double-clicks are
    // accepted and reported as handled, so they do not go on to the parent widget.
    if (!OnClick || !m_clickFromMouse)
        return handled;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        event->accept();
        return true;
    default:
        return handled;
    }
}

void TControl::HandleCommonEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (OnMouseEnter)
            Dispatch([this] { OnMouseEnter(this); });
        break;
    case QEvent::Leave:
        if (OnMouseLeave)
            Dispatch([this] { OnMouseLeave(this); });
        break;
    default:
        TrackClick(event);
        break;
    }
}

void TControl::TrackClick(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_mouseDown = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The release position, in the control's own coordinates, is tested against its rectangle.
        const bool inside = m_self->rect().contains(mouse->position().toPoint());
        if (m_clickFromMouse && m_mouseDown && mouse->button() == Qt::LeftButton && inside)
            FireClick();
        // Any release disarms the click, so a left press followed by a right release, or by a
        // release outside, fires nothing.
        m_mouseDown = false;
        break;
    }
    default:
        break;
    }
}

void AlignControls(QWidget *parent, const QRect &client)
{
    // With a 200x100 client: an alTop control 20 high takes (0,0,200,20), and the rest starts at y
    // 20 and is 80 high. An alBottom control 10 high then takes y 90, leaving the rest 70 high. An
    // alLeft control 30 wide takes (0,20,30,70), and the rest starts at x 30 and is 170 wide. An
    // alClient control fills (30,20,170,70), and any further alClient control gets that same
    // rectangle.
    QRect rest = client;
    // Top edges first, then bottom, left, right; client controls share the rest.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject *object : parent->children()) {
            auto *widget = qobject_cast<QWidget *>(object);
            auto *control = dynamic_cast<TControl *>(object);
            // Child windows, children hidden on purpose and children that are not TControls keep
            // their geometry.
            if (!widget || !control || widget->isWindow() || !IsOwnVisible(widget) || control->Align() != kind)
                continue;
            const QRect g = widget->geometry();
            // Clamped so that an overfilled parent gives sizes of 0, never negative ones.
            const int w = qMax(0, rest.width());
            const int h = qMax(0, rest.height());
            switch (kind) {
            case alTop:
                widget->setGeometry(rest.left(), rest.top(), w, g.height());
                rest.setTop(rest.top() + g.height());
                break;
            case alBottom:
                widget->setGeometry(rest.left(), rest.top() + h - g.height(), w, g.height());
                rest.setHeight(h - g.height());
                break;
            case alLeft:
                widget->setGeometry(rest.left(), rest.top(), g.width(), h);
                rest.setLeft(rest.left() + g.width());
                break;
            case alRight:
                widget->setGeometry(rest.left() + w - g.width(), rest.top(), g.width(), h);
                rest.setWidth(w - g.width());
                break;
            case alClient:
                widget->setGeometry(rest.left(), rest.top(), w, h);
                break;
            case alNone:
                break;
            }
        }
    }
}

QWidget *WidgetOf(TObject *object)
{
    auto *control = dynamic_cast<TControl *>(object);
    // Null for any object that is not a TControl.
    return control ? control->Widget() : nullptr;
}

QObject *FindComponent(const QObject *root, const QString &name)
{
    if (!root || name.isEmpty())
        return nullptr;
    // Null for no root or an empty name; otherwise a descendant with that object name, searched at
    // any depth.
    return root->findChild<QObject *>(name, Qt::FindChildrenRecursively);
}

} // namespace platform
