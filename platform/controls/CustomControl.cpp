#include "platform/controls/CustomControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace platform {

bool IsAccel(QChar ch, const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        const QChar next = caption[i + 1];
        if (next == QLatin1Char('&')) {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        return next.toUpper() == ch.toUpper();
    }
    return false;
}

namespace {

bool IsDialogKey(quint16 key)
{
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
    }
}

bool Claims(TWantedKeys wanted, quint16 key)
{
    switch (key) {
    case VK_TAB: return wanted.Contains(wkTab);
    case VK_RETURN: return wanted.Contains(wkEnter);
    case VK_ESCAPE: return wanted.Contains(wkEscape);
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return wanted.Contains(wkArrows);
    default: return true;
    }
}

// The character a key event types; null for none. Control characters other
// than Enter, Escape, Tab and Backspace type nothing.
QChar TypedChar(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return QChar();
    const QChar ch = text.at(0);
    if (ch.isPrint() || ch == QChar(0x0D) || ch == QChar(0x1B) || ch == QChar(0x09) || ch == QChar(0x08))
        return ch;
    return QChar();
}

// The character a key offers to the accelerators: the one it types, or,
// for a letter or digit that types nothing (with Alt on some systems), the
// key's own.
QChar AcceleratorChar(const QKeyEvent *key)
{
    const QChar typed = TypedChar(key);
    if (!typed.isNull())
        return typed;
    const int code = key->key();
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return QChar(code);
    return QChar();
}

// The key event that a control has already offered to the window's dialog
// handling before letting it go on to its parents: the window must not offer
// it a second time.
const QKeyEvent *offeredKey = nullptr;

// The control holding the mouse capture, and the application-wide watch
// that hands it Escape while it does.
QPointer<TCustomControl> captureControl;

QEvent::Type PostedMessageType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class TPostedMessage : public QEvent {
public:
    explicit TPostedMessage(const TMessage &message) : QEvent(PostedMessageType()), Message(message) {}
    TMessage Message;
};

// The custom controls of a window, in creation order (TCustomControl has
// no meta-object of its own, so a dynamic_cast picks them out).
QList<QPointer<TCustomControl>> CustomControlsOf(QWidget *window)
{
    QList<QPointer<TCustomControl>> controls;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (auto *control = dynamic_cast<TCustomControl *>(widget))
            controls << control;
    return controls;
}

// Asks every control of the window, in creation order, until one answers true.
bool AskControls(QWidget *window, const std::function<bool(TCustomControl &)> &ask)
{
    if (!window)
        return false;
    for (const QPointer<TCustomControl> &control : CustomControlsOf(window)) {
        bool taken = false;
        if (control)
            Dispatch([&] { taken = ask(*control); });
        if (taken)
            return true;
    }
    return false;
}

} // namespace

bool TCustomControl::BroadcastDialogKey(QWidget *window, quint16 key, TShiftState shift)
{
    return AskControls(window, [&](TCustomControl &control) { return control.DialogKey(key, shift); });
}

bool TCustomControl::BroadcastDialogChar(QWidget *window, QChar ch, TShiftState shift)
{
    if (ch.isNull() || !ch.isPrint())
        return false;
    return AskControls(window, [&](TCustomControl &control) { return control.DialogChar(ch, shift); });
}

// Hands Escape to the control holding the mouse capture, wherever the
// keyboard focus is; installed on the application while a control does.
class TCaptureKeys : public QObject {
public:
    static TCaptureKeys *Instance()
    {
        static TCaptureKeys *watch = new TCaptureKeys;
        return watch;
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !captureControl)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape)
            return false;
        quint16 code = VK_ESCAPE;
        const TShiftState shift = ShiftState(key->modifiers());
        TCustomControl *control = captureControl;
        Dispatch([&] { control->KeyDown(code, shift); });
        return true;
    }
};

// The window's share of the dialog keys: keys that reach the window because
// the focused widget left them (or because nothing has the focus) are
// offered to the controls' DialogKey and DialogChar. One per window.
class TDialogKeys : public QObject {
public:
    explicit TDialogKeys(QWidget *window) : QObject(window) { setObjectName(Name()); }

    static QString Name() { return QStringLiteral("platform_dialog_keys"); }

    static void Watch(QWidget *window)
    {
        if (window && !window->findChild<QObject *>(Name(), Qt::FindDirectChildrenOnly))
            window->installEventFilter(new TDialogKeys(window));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == offeredKey) {
            offeredKey = nullptr;
            return false;
        }
        auto *window = static_cast<QWidget *>(parent());
        const quint16 code = VirtualKey(key->key(), key->modifiers() & Qt::KeypadModifier);
        const TShiftState shift = ShiftState(key->modifiers());
        if ((IsDialogKey(code) && TCustomControl::BroadcastDialogKey(window, code, shift)) ||
            TCustomControl::BroadcastDialogChar(window, AcceleratorChar(key), shift)) {
            event->accept();
            return true;
        }
        return false;
    }
};

TCustomControl::TCustomControl(QWidget *parent) : QWidget(parent), TControl(this) {}

TCustomControl::~TCustomControl()
{
    if (captureControl == this)
        SetMouseCapture(false);
}

void TCustomControl::InvalidateRect(const TRect &rect)
{
    if (!rect.IsEmpty())
        update(ToQRect(rect));
}

void TCustomControl::SetCursor(TCursor value)
{
    if (value == m_cursor)
        return;
    m_cursor = value;
    if (value == crDefault)
        unsetCursor();
    else
        setCursor(CursorShape(value));
}

bool TCustomControl::MouseCapture() const
{
    return captureControl == this;
}

void TCustomControl::SetMouseCapture(bool value)
{
    if (value == MouseCapture())
        return;
    if (value) {
        captureControl = this;
        qApp->installEventFilter(TCaptureKeys::Instance());
    } else {
        captureControl = nullptr;
        qApp->removeEventFilter(TCaptureKeys::Instance());
    }
}

TCustomControl *TCustomControl::CaptureControl()
{
    return captureControl;
}

void TCustomControl::PostMessage(unsigned msg, qintptr wParam, qintptr lParam)
{
    QCoreApplication::postEvent(this, new TPostedMessage(TMessage{msg, wParam, lParam}));
}

// ---- default hooks

void TCustomControl::KeyDown(quint16 &, TShiftState) {}
void TCustomControl::KeyPress(QChar &) {}
void TCustomControl::KeyUp(quint16 &, TShiftState) {}
bool TCustomControl::DialogKey(quint16, TShiftState) { return false; }
bool TCustomControl::DialogChar(QChar, TShiftState) { return false; }
void TCustomControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TCustomControl::MouseMove(TShiftState, int, int) {}
void TCustomControl::MouseUp(TMouseButton, TShiftState, int, int) {}
void TCustomControl::DblClick(int, int) {}

bool TCustomControl::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint &mousePos)
{
    if (wheelDelta < 0)
        return DoMouseWheelDown(shift, mousePos);
    if (wheelDelta > 0)
        return DoMouseWheelUp(shift, mousePos);
    return false;
}

bool TCustomControl::DoMouseWheelDown(TShiftState, const TPoint &) { return false; }
bool TCustomControl::DoMouseWheelUp(TShiftState, const TPoint &) { return false; }
void TCustomControl::DoContextPopup(const TPoint &) {}

void TCustomControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCustomControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

bool TCustomControl::HintShow(THintInfo &) { return false; }
void TCustomControl::WndProc(TMessage &) {}

// ---- the dispatcher

bool TCustomControl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: return KeyEvent(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease: return KeyReleaseEvent(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return MouseEvent(event);
    case QEvent::Enter: Dispatch([this] { MouseEnter(); }); break;
    case QEvent::Leave: Dispatch([this] { MouseLeave(); }); break;
    case QEvent::FocusIn: Dispatch([this] { DoEnter(); }); break;
    case QEvent::FocusOut: Dispatch([this] { DoExit(); }); break;
    case QEvent::EnabledChange: Dispatch([this] { EnabledChanged(); }); break;
    case QEvent::Resize: Dispatch([this] { Resize(); }); break;
    case QEvent::Move: Dispatch([this] { Moved(); }); break;
    case QEvent::Show:
    case QEvent::ParentChange: WatchWindow(); break;
    case QEvent::Paint: PaintEvent(static_cast<QPaintEvent *>(event)); return true;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        THintInfo info;
        info.CursorPos = TPoint(help->pos().x(), help->pos().y());
        info.CursorRect = TRect(0, 0, width(), height());
        bool decided = false;
        Dispatch([&] { decided = HintShow(info); });
        if (!decided)
            break;
        if (info.HintStr.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), info.HintStr, this, ToQRect(info.CursorRect), info.HideTimeout);
        return true;
    }
    case QEvent::Shortcut: {
        // An accelerator this control registered: its character with Alt.
        const QKeyCombination combination = static_cast<QShortcutEvent *>(event)->key()[0];
        const QChar ch(combination.key() >= Qt::Key_Space && combination.key() < 0x10000 ? combination.key() : 0);
        if (!ch.isNull())
            Dispatch([&] { DialogChar(ch, ShiftState(combination.keyboardModifiers())); });
        return true;
    }
    default:
        if (event->type() == PostedMessageType()) {
            TMessage message = static_cast<TPostedMessage *>(event)->Message;
            Dispatch([&] { WndProc(message); });
            return true;
        }
        break;
    }
    return QWidget::event(event);
}

bool TCustomControl::KeyEvent(QKeyEvent *event)
{
    const quint16 code = VirtualKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    const TShiftState shift = ShiftState(event->modifiers());
    const TWantedKeys wanted = WantedKeys();
    if (IsDialogKey(code) && !Claims(wanted, code)) {
        if (code == VK_TAB) {
            if (!shift.Contains(ssCtrl) && !shift.Contains(ssAlt))
                return QWidget::event(event); // the focus step
        } else if (BroadcastDialogKey(window(), code, shift)) {
            event->accept();
            return true;
        }
    }
    QPointer<TCustomControl> self(this);
    quint16 key = code;
    Dispatch([&] { KeyDown(key, shift); });
    if (!self)
        return true;
    if ((!wanted.Contains(wkChars) || shift.Contains(ssAlt)) &&
        BroadcastDialogChar(window(), AcceleratorChar(event), shift)) {
        event->accept();
        return true;
    }
    QChar ch = TypedChar(event);
    if (self && !ch.isNull())
        Dispatch([&] { KeyPress(ch); });
    // A claimed dialog key is the control's own, handled or not: it must not
    // go on to the parents' focus step.
    const bool handled =
        key == 0 || (TypedChar(event) != QChar() && ch.isNull()) || (IsDialogKey(code) && Claims(wanted, code));
    if (handled) {
        event->accept();
        return true;
    }
    // On to the parents, without a second offer to the window.
    offeredKey = event;
    event->ignore();
    return true;
}

bool TCustomControl::KeyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return QWidget::event(event);
    quint16 key = VirtualKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    Dispatch([&] { KeyUp(key, ShiftState(event->modifiers())); });
    event->setAccepted(key == 0);
    return true;
}

bool TCustomControl::MouseEvent(QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint p = wheel->position().toPoint();
        bool handled = false;
        Dispatch([&] {
            handled = DoMouseWheel(ShiftState(wheel->modifiers(), wheel->buttons()), wheel->angleDelta().y(),
                                   TPoint(p.x(), p.y()));
        });
        event->setAccepted(handled);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The mouse's menu comes with the right button's release (below);
        // the keyboard's is asked for with no point.
        if (static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Mouse)
            Dispatch([this] { DoContextPopup(TPoint(-1, -1)); });
        return true;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint p = mouse->position().toPoint();
    TShiftState shift = ShiftState(mouse->modifiers(), mouse->buttons());
    const TMouseButton button = MouseButton(mouse->button());
    QPointer<TCustomControl> self(this);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        TrackClick(event);
        Dispatch([&] { MouseDown(button, shift, p.x(), p.y()); });
        break;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            Dispatch([&] { DblClick(p.x(), p.y()); });
        shift.Include(ssDouble);
        if (self)
            Dispatch([&] { MouseDown(button, shift, p.x(), p.y()); });
        break;
    case QEvent::MouseMove: Dispatch([&] { MouseMove(shift, p.x(), p.y()); }); break;
    case QEvent::MouseButtonRelease:
        TrackClick(event);
        if (self)
            Dispatch([&] { MouseUp(button, shift, p.x(), p.y()); });
        // The menu follows the release of the right button, so that it does
        // not open while the button is still down.
        if (self && button == mbRight)
            Dispatch([&] { DoContextPopup(TPoint(p.x(), p.y())); });
        break;
    default: break;
    }
    event->accept();
    return true;
}

void TCustomControl::PaintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    m_canvas.Font = Font();
    m_canvas.BeginPaint(&painter, TRectFromQRect(event->rect()));
    Dispatch([this] { Paint(); });
    m_canvas.EndPaint();
}

void TCustomControl::WatchWindow()
{
    QWidget *w = window();
    if (w != this)
        TDialogKeys::Watch(w);
}

} // namespace platform
