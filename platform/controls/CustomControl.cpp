#include "platform/controls/CustomControl.h"
#include "platform/controls/HintWindow.h"

#include "platform/controls/Forms.h"
#include "platform/controls/InputState.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QContextMenuEvent>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QDragMoveEvent>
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

constexpr int WheelNotch = 120;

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

// The shift state of a key event; Backtab is Tab with Shift.
TShiftState KeyShift(const QKeyEvent *key)
{
    TShiftState shift = ShiftState(key->modifiers());
    if (key->key() == Qt::Key_Backtab)
        shift.Include(ssShift);
    return shift;
}

// The character a key event types; null for none. With Ctrl a letter types
// its control character and Enter a line feed, whatever the key's text
// says; other control characters than Enter, Escape, Tab and Backspace
// type nothing, nor does Alt+Backspace (the system key).
QChar TypedChar(const QKeyEvent *key)
{
    const int code = key->key();
    const TShiftState shift = KeyShift(key);
    if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        if (code >= Qt::Key_A && code <= Qt::Key_Z)
            return QChar(code - Qt::Key_A + 1);
        if (code == Qt::Key_Return || code == Qt::Key_Enter)
            return QChar(0x0A);
        return QChar();
    }
    if (code == Qt::Key_Backspace && shift.Contains(ssAlt))
        return QChar();
    const QString text = key->text();
    if (text.isEmpty())
        return QChar();
    const QChar ch = text.at(0);
    if (ch.isPrint() || ch == QChar(0x0D) || ch == QChar(0x1B) || ch == QChar(0x09) || ch == QChar(0x08))
        return ch;
    return QChar();
}

// The Qt key that types a character into a native widget.
int CharKey(QChar ch)
{
    switch (ch.unicode()) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    default: return Qt::Key_unknown;
    }
}

// The form that previews the keys of a control, or null.
TForm *PreviewForm(QWidget *control)
{
    auto *form = dynamic_cast<TForm *>(control->window());
    return form && form != control && form->KeyPreview() ? form : nullptr;
}

// Set while a KeyPress runs for a character of the numeric pad.
bool charFromKeypad = false;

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

quint16 KeyCode(const QKeyEvent *key) { return VirtualKey(key->key(), key->modifiers() & Qt::KeypadModifier); }

// The shift state of a key handed on from another control: the live
// keyboard's Shift and Ctrl, no Alt.
TShiftState HandedOnShift()
{
    TShiftState shift = InputState().KeyboardShift();
    shift.Exclude(ssAlt);
    return shift;
}

// Whether an event belongs to the client: what the pointer does over it,
// its painting and its size. The keyboard's menu key goes to the focused
// widget, the control itself.
bool IsClientEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::ContextMenu:
        return static_cast<const QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ToolTip:
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return true;
    default: return false;
    }
}

// The key event that a control has already offered to the window's dialog
// handling before letting it go on to its parents: the window must not offer
// it a second time.
const QKeyEvent *offeredKey = nullptr;

// The control holding the mouse capture, and the application-wide watch
// that hands it Escape while it does.
QPointer<QWidget> captureWidget;
TInputControl *captureControl = nullptr;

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

QEvent::Type PostedCharType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class TPostedChar : public QEvent {
public:
    explicit TPostedChar(QChar ch) : QEvent(PostedCharType()), Char(ch) {}
    QChar Char;
};

// The dispatcher's controls of a window, in creation order.
QList<QPointer<QWidget>> InputWidgetsOf(QWidget *window)
{
    QList<QPointer<QWidget>> widgets;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (dynamic_cast<TInputControl *>(widget))
            widgets << widget;
    return widgets;
}

// Asks every control of the window, in creation order, until one answers true.
bool AskControls(QWidget *window, const std::function<bool(TInputControl &)> &ask)
{
    if (!window)
        return false;
    for (const QPointer<QWidget> &widget : InputWidgetsOf(window)) {
        bool taken = false;
        if (auto *control = widget ? dynamic_cast<TInputControl *>(widget.data()) : nullptr)
            Dispatch([&] { taken = ask(*control); });
        if (taken)
            return true;
    }
    return false;
}

} // namespace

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
        if (event->type() != QEvent::KeyPress || !captureWidget || !captureControl)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape)
            return false;
        quint16 code = VK_ESCAPE;
        const TShiftState shift = ShiftState(key->modifiers());
        TInputControl *control = captureControl;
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
        const quint16 code = KeyCode(key);
        const TShiftState shift = KeyShift(key);
        if ((IsDialogKey(code) && TInputControl::BroadcastDialogKey(window, code, shift)) ||
            TInputControl::BroadcastDialogChar(window, AcceleratorChar(key), shift)) {
            event->accept();
            return true;
        }
        return false;
    }
};

// Turns the application's focus changes into DoExit and DoEnter of the
// controls the focus leaves and enters (a control and its own children
// count as one place). Controls register while they live; one marked as
// being destroyed is no longer told.
class TFocusWatch : public QObject {
public:
    static TFocusWatch &Instance()
    {
        static TFocusWatch *watch = new TFocusWatch;
        return *watch;
    }

    void Register(QWidget *widget, TInputControl *control) { m_controls.insert(widget, control); }
    void Unregister(QWidget *widget) { m_controls.remove(widget); }
    // The widget that has the focus as far as the last focus change told:
    // while the widget getting the focus hears it, still the one that had
    // it (Qt reports the change after both focus events).
    QWidget *Current() const { return m_current; }

private:
    TFocusWatch()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) { Changed(old, now); });
    }

    // A widget inside a popup window stands for the popup's owner control
    // too: the focus in a popup has not left the control that opened it.
    static bool Holds(const QWidget *widget, const QWidget *focus)
    {
        for (const QWidget *f = focus; f; f = PopupOwnerOf(f))
            if (widget == f || widget->isAncestorOf(f))
                return true;
        return false;
    }

    static const QWidget *PopupOwnerOf(const QWidget *widget)
    {
        const QWidget *window = widget->window();
        return qobject_cast<QWidget *>(window->property(PopupOwnerProperty).value<QObject *>());
    }

    // The registered controls from Focus outwards that do not hold Other.
    QList<QPointer<QWidget>> Leaving(QWidget *focus, const QWidget *other) const
    {
        QList<QPointer<QWidget>> widgets;
        for (QWidget *w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (m_controls.contains(w) && !Holds(w, other))
                widgets << w;
        return widgets;
    }

    void Tell(const QPointer<QWidget> &widget, bool enter)
    {
        TInputControl *control = widget ? m_controls.value(widget.data()) : nullptr;
        if (!control || control->ComponentState().Contains(csDestroying))
            return;
        Dispatch([&] {
            if (enter)
                control->DoEnter();
            else
                control->DoExit();
        });
    }

    void Changed(QWidget *old, QWidget *now)
    {
        m_current = now;
        const QList<QPointer<QWidget>> exits = Leaving(old, now);
        const QList<QPointer<QWidget>> enters = Leaving(now, old);
        for (const QPointer<QWidget> &widget : exits)
            Tell(widget, false);
        for (auto it = enters.crbegin(); it != enters.crend(); ++it)
            Tell(*it, true);
    }

    QHash<QWidget *, TInputControl *> m_controls;
    QPointer<QWidget> m_current;
};

bool TInputControl::BroadcastDialogKey(QWidget *window, quint16 key, TShiftState shift)
{
    return AskControls(window, [&](TInputControl &control) { return control.DialogKey(key, shift); });
}

bool TInputControl::BroadcastDialogChar(QWidget *window, QChar ch, TShiftState shift)
{
    if (ch.isNull() || !ch.isPrint())
        return false;
    return AskControls(window, [&](TInputControl &control) { return control.DialogChar(ch, shift); });
}

TInputControl::TInputControl(QWidget *self) : TControl(self), m_self(self), m_client(self)
{
    TFocusWatch::Instance().Register(self, this);
}

TInputControl::~TInputControl()
{
    TFocusWatch::Instance().Unregister(m_self);
    if (captureControl == this)
        SetMouseCapture(false);
}

void TInputControl::SetClientWidget(QWidget *client) { m_client = client ? client : m_self; }

void TInputControl::Invalidate() { m_client->update(); }

void TInputControl::InvalidateRect(const TRect &rect)
{
    if (!rect.IsEmpty())
        m_client->update(ToQRect(rect));
}

void TInputControl::Repaint() { m_client->repaint(); }

void TInputControl::SetCursor(TCursor value)
{
    if (value == m_cursor)
        return;
    m_cursor = value;
    if (!m_shownCursor)
        ApplyCursor();
    CursorChanged();
}

void TInputControl::ApplyCursor()
{
    if (m_shownCursor)
        m_client->setCursor(*m_shownCursor);
    else if (m_cursor == crDefault)
        m_client->unsetCursor();
    else
        m_client->setCursor(CursorOf(m_cursor));
}

void TInputControl::SetShownCursor(const QCursor &cursor)
{
    m_shownCursor = cursor;
    ApplyCursor();
}

void TInputControl::ClearShownCursor()
{
    if (!m_shownCursor)
        return;
    m_shownCursor.reset();
    ApplyCursor();
}

QWidget *TInputControl::FocusedWnd() { return TFocusWatch::Instance().Current(); }

bool TInputControl::MouseCapture() const { return captureControl == this && captureWidget; }

void TInputControl::SetMouseCapture(bool value)
{
    if (value == MouseCapture())
        return;
    if (value) {
        TInputControl *previous = CaptureControl();
        captureControl = this;
        captureWidget = m_self;
        qApp->installEventFilter(TCaptureKeys::Instance());
        if (previous)
            Dispatch([previous] { previous->CaptureLost(); });
    } else {
        captureControl = nullptr;
        captureWidget = nullptr;
        qApp->removeEventFilter(TCaptureKeys::Instance());
    }
}

TInputControl *TInputControl::CaptureControl() { return captureWidget ? captureControl : nullptr; }

void TInputControl::PostMessage(unsigned msg, qintptr wParam, qintptr lParam)
{
    QCoreApplication::postEvent(m_self, new TPostedMessage(TMessage{msg, wParam, lParam}));
}

void TInputControl::PostKeyDown(quint16 key, TShiftState shift)
{
    QCoreApplication::postEvent(m_self, new QKeyEvent(QEvent::KeyPress, QtKey(key), KeyboardModifiers(shift)));
}

void TInputControl::SendKeyDown(quint16 key, TShiftState shift)
{
    QKeyEvent event(QEvent::KeyPress, QtKey(key), KeyboardModifiers(shift));
    QCoreApplication::sendEvent(m_self, &event);
}

void TInputControl::PostChar(QChar ch) { QCoreApplication::postEvent(m_self, new TPostedChar(ch)); }

void TInputControl::PerformKeyDown(quint16 key)
{
    QKeyEvent *outer = m_keyEvent;
    m_keyEvent = nullptr;
    Dispatch([&] { WMKeyDown(key, HandedOnShift()); });
    m_keyEvent = outer;
}

void TInputControl::PerformChar(QChar ch)
{
    if (ch.isNull())
        return;
    QKeyEvent *outer = m_keyEvent;
    m_keyEvent = nullptr;
    m_charFromKeypad = false;
    Dispatch([&] { WMChar(ch); });
    m_keyEvent = outer;
}

void TInputControl::PerformKeyUp(quint16 key)
{
    QKeyEvent *outer = m_keyEvent;
    m_keyEvent = nullptr;
    Dispatch([&] { WMKeyUp(key, HandedOnShift()); });
    m_keyEvent = outer;
}

void PostKeyMessage(QWidget *target, quint16 key, bool release)
{
    if (target)
        QCoreApplication::postEvent(target, new QKeyEvent(release ? QEvent::KeyRelease : QEvent::KeyPress, QtKey(key),
                                                          Qt::NoModifier));
}

bool TInputControl::CharFromKeypad() { return charFromKeypad; }

// ---- default hooks

bool TInputControl::ClaimsKey(quint16 key, TShiftState) const
{
    const TWantedKeys wanted = WantedKeys();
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

bool TInputControl::WantSpecialKey(quint16 key, TShiftState shift) { return ClaimsKey(key, shift); }

void TInputControl::KeyDown(quint16 &key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TInputControl::KeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TInputControl::KeyUp(quint16 &key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

// ---- the message level

void TInputControl::WMKeyDown(quint16 &key, TShiftState shift)
{
    QPointer<QWidget> self(m_self);
    DoKeyDown(key, shift);
    if (self && key != 0 && m_nativeInput)
        NativeKey(key, shift);
}

void TInputControl::DoKeyDown(quint16 &key, TShiftState shift)
{
    QPointer<QWidget> self(m_self);
    if (TForm *form = PreviewForm(m_self); form && form->OnKeyDown)
        Dispatch([&] { form->OnKeyDown(form, key, shift); });
    if (self && key != 0)
        Dispatch([&] { KeyDown(key, shift); });
}

void TInputControl::WMChar(QChar &ch)
{
    if (!CharPhase(ch, m_charFromKeypad) || ch.isNull() || !m_nativeInput)
        return;
    NativeChar(ch);
}

void TInputControl::WMKeyUp(quint16 &key, TShiftState shift)
{
    QPointer<QWidget> self(m_self);
    if (TForm *form = PreviewForm(m_self); form && form->OnKeyUp)
        Dispatch([&] { form->OnKeyUp(form, key, shift); });
    if (self && key != 0)
        Dispatch([&] { KeyUp(key, shift); });
    if (!self || key == 0 || !m_nativeInput)
        return;
    if (m_keyEvent && KeyCode(m_keyEvent) == key) {
        InheritedEvent(m_keyEvent);
    } else {
        QKeyEvent made(QEvent::KeyRelease, QtKey(key), KeyboardModifiers(shift));
        InheritedEvent(&made);
    }
    m_nativeKeyDone = true;
}

void TInputControl::NativeKey(quint16 key, TShiftState shift)
{
    if (m_keyEvent && KeyCode(m_keyEvent) == key) {
        // A key that types a character is handled with its typing; one that
        // the window's accelerators may take waits for them.
        if (!TypedChar(m_keyEvent).isNull())
            return;
        if (!AcceleratorChar(m_keyEvent).isNull()) {
            m_nativeKeyDeferred = true;
            return;
        }
        InheritedEvent(m_keyEvent);
    } else {
        QKeyEvent made(QEvent::KeyPress, QtKey(key), KeyboardModifiers(shift));
        InheritedEvent(&made);
    }
    m_nativeKeyDone = true;
}

void TInputControl::NativeChar(QChar ch)
{
    if (m_keyEvent && TypedChar(m_keyEvent) == ch) {
        InheritedEvent(m_keyEvent);
    } else if (m_keyEvent) {
        // A replaced character types instead.
        QKeyEvent replaced(QEvent::KeyPress, m_keyEvent->key(), m_keyEvent->modifiers(), QString(ch));
        InheritedEvent(&replaced);
    } else {
        QKeyEvent typed(QEvent::KeyPress, CharKey(ch), Qt::NoModifier, QString(ch));
        InheritedEvent(&typed);
    }
}

void TInputControl::WMSetFocus()
{
    if (m_focusEvent)
        InheritedEvent(m_focusEvent);
}

void TInputControl::WMKillFocus()
{
    if (m_focusEvent)
        InheritedEvent(m_focusEvent);
}

bool TInputControl::FocusEvent(QEvent *event)
{
    QEvent *outer = m_focusEvent;
    m_focusEvent = event;
    Dispatch([&] {
        if (event->type() == QEvent::FocusIn)
            WMSetFocus();
        else
            WMKillFocus();
    });
    m_focusEvent = outer;
    return true;
}
bool TInputControl::DialogKey(quint16, TShiftState) { return false; }
bool TInputControl::DialogChar(QChar, TShiftState) { return false; }
void TInputControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TInputControl::MouseMove(TShiftState, int, int) {}
void TInputControl::MouseUp(TMouseButton, TShiftState, int, int) {}
void TInputControl::DblClick(int, int) {}

bool TInputControl::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint &mousePos)
{
    // Whole notches only; what is left over waits for the next event in the
    // same direction.
    if ((m_wheelAccumulator < 0) != (wheelDelta < 0))
        m_wheelAccumulator = 0;
    m_wheelAccumulator += wheelDelta;
    bool handled = false;
    while (m_wheelAccumulator <= -WheelNotch || m_wheelAccumulator >= WheelNotch) {
        if (m_wheelAccumulator < 0) {
            m_wheelAccumulator += WheelNotch;
            handled = DoMouseWheelDown(shift, mousePos);
        } else {
            m_wheelAccumulator -= WheelNotch;
            handled = DoMouseWheelUp(shift, mousePos);
        }
    }
    return handled;
}

bool TInputControl::DoMouseWheelDown(TShiftState, const TPoint &) { return false; }
bool TInputControl::DoMouseWheelUp(TShiftState, const TPoint &) { return false; }
void TInputControl::DoContextPopup(const TPoint &) {}

void TInputControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TInputControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

bool TInputControl::HintShow(THintInfo &) { return false; }
void TInputControl::DragOver(TObject *, int, int, TDragState, bool &) {}
bool TInputControl::DataDrag(QEvent *) { return false; }
void TInputControl::WndProc(TMessage &) {}

void TInputControl::Broadcast(QWidget *parent, TMessage &message)
{
    if (!parent)
        return;
    // A receiver may remove controls: walk guarded pointers taken first.
    QList<QPointer<QObject>> children;
    for (QObject *child : parent->children())
        children.append(child);
    for (const QPointer<QObject> &child : children)
        if (auto *control = child ? dynamic_cast<TInputControl *>(child.data()) : nullptr)
            Dispatch([&] { control->WndProc(message); });
}

bool TInputControl::InheritedClientEvent(QEvent *) { return false; }

// ---- the dispatcher

bool TInputControl::DispatchEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (IsClientEvent(event)) {
        if (m_client == m_self)
            return ClientEvent(event);
        const bool result = InheritedEvent(event);
        // The frame around a separate client: the control may draw over it.
        if (type == QEvent::Paint)
            FramePaintEvent(static_cast<QPaintEvent *>(event));
        return result;
    }
    switch (type) {
    case QEvent::ContextMenu: MouseEvent(event); return m_nativeInput ? InheritedEvent(event) : true;
    case QEvent::KeyPress: return KeyEvent(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: return FocusEvent(event);
    case QEvent::KeyRelease: return KeyReleaseEvent(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod: return InputMethodEvent(static_cast<QInputMethodEvent *>(event));
    case QEvent::ShortcutOverride: {
        // A claimed dialog key is the control's, whatever shortcut the
        // window binds to it.
        auto *key = static_cast<QKeyEvent *>(event);
        const quint16 code = KeyCode(key);
        bool claimed = false;
        if (IsDialogKey(code))
            Dispatch([&] { claimed = ClaimsKey(code, KeyShift(key)); });
        if (claimed) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::EnabledChange: Dispatch([this] { EnabledChanged(); }); break;
    case QEvent::StyleChange: Dispatch([this] { StyleChanged(); }); break;
    case QEvent::FontChange: Dispatch([this] { FontChanged(); }); break;
    case QEvent::Move: Dispatch([this] { Moved(); }); break;
    case QEvent::Show:
        WatchWindow();
        if (!m_windowMade) {
            m_windowMade = true;
            Dispatch([this] { CreateWnd(); });
        }
        // Qt loses a client resize that happens while the control is being
        // shown (a scroll bar going away as the control first lays itself
        // out): the client is then larger than the control was told, and
        // the band between would never be painted.
        if (m_client->size() != m_clientSize)
            ClientResized();
        break;
    case QEvent::ParentChange: WatchWindow(); break;
    case QEvent::Shortcut: {
        // An accelerator this control registered: its character with Alt.
        const QKeyCombination combination = static_cast<QShortcutEvent *>(event)->key()[0];
        const QChar ch(combination.key() >= Qt::Key_Space && combination.key() < 0x10000 ? combination.key() : 0);
        if (!ch.isNull())
            Dispatch([&] { DialogChar(ch, ShiftState(combination.keyboardModifiers())); });
        return true;
    }
    default:
        if (type == PostedMessageType()) {
            TMessage message = static_cast<TPostedMessage *>(event)->Message;
            Dispatch([&] { WndProc(message); });
            return true;
        }
        if (type == PostedCharType()) {
            PerformChar(static_cast<TPostedChar *>(event)->Char);
            return true;
        }
        break;
    }
    return InheritedEvent(event);
}

bool TInputControl::DispatchClientEvent(QEvent *event)
{
    if (m_client != m_self && IsClientEvent(event))
        return ClientEvent(event);
    return InheritedClientEvent(event);
}

bool TInputControl::ClientEvent(QEvent *event)
{
    // The widget whose own handling follows the hooks, when it has any.
    auto inherited = [&] { return m_client == m_self ? InheritedEvent(event) : InheritedClientEvent(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu: {
        QPointer<QWidget> self(m_self);
        const bool handled = MouseEvent(event);
        if (!self)
            return true;
        if (m_nativeInput && !(event->type() == QEvent::Wheel && handled))
            return inherited();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: {
        bool answered = false;
        Dispatch([&] { answered = DataDrag(event); });
        if (answered)
            return true;
        if (event->type() == QEvent::Drop) {
            static_cast<QDropEvent *>(event)->ignore();
            return true;
        }
        break;
    }
    default: break;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QPoint pos = drag->position().toPoint();
        const TDragState state = event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove;
        bool accept = false;
        Dispatch([&] { DragOver(nullptr, pos.x(), pos.y(), state, accept); });
        // The entry is taken either way, so the moves keep coming; only an
        // accepted place offers the drop.
        if (accept) {
            drag->acceptProposedAction();
        } else {
            drag->setDropAction(Qt::IgnoreAction);
            drag->ignore();
            if (state == dsDragEnter)
                drag->accept();
        }
        return true;
    }
    case QEvent::DragLeave: {
        bool accept = false;
        Dispatch([&] { DragOver(nullptr, -1, -1, dsDragLeave, accept); });
        return true;
    }
    case QEvent::Enter: Dispatch([this] { MouseEnter(); }); break;
    case QEvent::Leave: Dispatch([this] { MouseLeave(); }); break;
    case QEvent::Resize: ClientResized(); break;
    case QEvent::Paint:
        if (m_nativeInput) {
            if (!m_paintOverNative)
                break;
            const bool result = inherited();
            PaintEvent(static_cast<QPaintEvent *>(event));
            return result;
        }
        PaintEvent(static_cast<QPaintEvent *>(event));
        return true;
    case QEvent::ToolTip: {
        if (!Application().ShowHint())
            return true; // hints are off program-wide
        auto *help = static_cast<QHelpEvent *>(event);
        THintInfo info;
        info.CursorPos = TPoint(help->pos().x(), help->pos().y());
        info.CursorRect = TRect(0, 0, m_client->width(), m_client->height());
        bool decided = false;
        Dispatch([&] { decided = HintShow(info); });
        if (!decided)
            break;
        if (ShowApplicationHint(m_client, TPoint(help->globalPos().x(), help->globalPos().y()), info))
            return true;
        if (info.HintStr.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), info.HintStr, m_client, ToQRect(info.CursorRect), info.HideTimeout);
        return true;
    }
    default: break;
    }
    return inherited();
}

bool TInputControl::KeyEvent(QKeyEvent *event)
{
    const quint16 code = KeyCode(event);
    const TShiftState shift = KeyShift(event);
    bool claimed = true;
    if (IsDialogKey(code))
        Dispatch([&] { claimed = WantSpecialKey(code, shift); });
    if (!claimed) {
        if (code == VK_TAB) {
            if (!shift.Contains(ssCtrl) && !shift.Contains(ssAlt))
                return InheritedEvent(event); // the focus step
        } else if (BroadcastDialogKey(m_self->window(), code, shift)) {
            event->accept();
            return true;
        }
    }
    QPointer<QWidget> self(m_self);
    QKeyEvent *outer = m_keyEvent;
    m_keyEvent = event;
    m_nativeKeyDeferred = false;
    m_nativeKeyDone = false;
    struct Restore {
        QKeyEvent *&current;
        QKeyEvent *outer;
        QPointer<QWidget> &self;
        ~Restore()
        {
            if (self)
                current = outer;
        }
    } restore{m_keyEvent, outer, self};
    quint16 key = code;
    Dispatch([&] { WMKeyDown(key, shift); });
    if (!self)
        return true;
    const bool deferred = m_nativeKeyDeferred;
    if ((!WantedKeys().Contains(wkChars) || shift.Contains(ssAlt)) &&
        BroadcastDialogChar(m_self->window(), AcceleratorChar(event), shift)) {
        event->accept();
        return true;
    }
    const QChar typed = TypedChar(event);
    QChar ch = typed;
    if (!ch.isNull()) {
        m_charFromKeypad = event->modifiers() & Qt::KeypadModifier;
        const bool outerKeypad = charFromKeypad;
        charFromKeypad = m_charFromKeypad;
        Dispatch([&] { WMChar(ch); });
        charFromKeypad = outerKeypad;
        if (!self)
            return true;
    }
    if (m_nativeInput) {
        // The widget's own handling ran inside the message level; a key
        // that waited for the accelerators gets it now. Nothing goes on to
        // the parents.
        if (deferred && key != 0)
            InheritedEvent(event);
        event->accept();
        return true;
    }
    // A claimed dialog key is the control's own, handled or not: it must not
    // go on to the parent's focus step.
    const bool handled = key == 0 || (!typed.isNull() && ch.isNull()) || (IsDialogKey(code) && claimed);
    if (handled) {
        event->accept();
        return true;
    }
    // On to the parents, without a second offer to the window.
    offeredKey = event;
    event->ignore();
    return true;
}

bool TInputControl::CharPhase(QChar &ch, bool fromKeypad)
{
    QPointer<QWidget> self(m_self);
    const bool outer = charFromKeypad;
    charFromKeypad = fromKeypad;
    if (TForm *form = PreviewForm(m_self); form && form->OnKeyPress)
        Dispatch([&] { form->OnKeyPress(form, ch); });
    if (self && !ch.isNull())
        Dispatch([&] { KeyPress(ch); });
    charFromKeypad = outer;
    return self;
}


bool TInputControl::InputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty())
        return m_nativeInput ? InheritedEvent(event) : false;
    QPointer<QWidget> self(m_self);
    QString kept;
    for (qsizetype i = 0; i < commit.size(); ++i) {
        QChar ch = commit.at(i);
        if (!CharPhase(ch, false))
            return true;
        if (!ch.isNull())
            kept += ch;
        // A character that moved the focus (a grid that opened its editor)
        // hands the rest of the commit to the widget that has it now.
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus != m_self && i + 1 < commit.size()) {
            QInputMethodEvent rest;
            rest.setCommitString(commit.mid(i + 1));
            QCoreApplication::sendEvent(focus, &rest);
            break;
        }
    }
    if (!m_nativeInput) {
        event->accept();
        return true;
    }
    if (kept == commit)
        return InheritedEvent(event);
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    return InheritedEvent(&filtered);
}

bool TInputControl::KeyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return InheritedEvent(event);
    quint16 key = KeyCode(event);
    const TShiftState shift = KeyShift(event);
    QPointer<QWidget> self(m_self);
    QKeyEvent *outer = m_keyEvent;
    m_keyEvent = event;
    m_nativeKeyDone = false;
    Dispatch([&] { WMKeyUp(key, shift); });
    if (!self)
        return true;
    m_keyEvent = outer;
    if (!m_nativeKeyDone)
        event->setAccepted(key == 0);
    return true;
}

bool TInputControl::MouseEvent(QEvent *event)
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
        return handled;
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
    QPointer<QWidget> self(m_self);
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

void TInputControl::ClientResized()
{
    m_clientSize = m_client->size();
    Dispatch([this] { Resize(); });
}

void TInputControl::PaintEvent(QPaintEvent *event)
{
    QPainter painter(m_client);
    painter.setRenderHint(QPainter::Antialiasing, false);
    m_canvas.Font = Font();
    m_canvas.BeginPaint(&painter, TRectFromQRect(event->rect()));
    Dispatch([this] { Paint(); });
    m_canvas.EndPaint();
}

void TInputControl::FramePaintEvent(QPaintEvent *event)
{
    QPainter painter(m_self);
    painter.setRenderHint(QPainter::Antialiasing, false);
    TCanvas frame;
    frame.BeginPaint(&painter, TRectFromQRect(event->rect()));
    Dispatch([&] { NCPaint(frame); });
    frame.EndPaint();
}

void TInputControl::WatchWindow()
{
    QWidget *w = m_self->window();
    if (w != m_self)
        TDialogKeys::Watch(w);
}

// ---- TCustomScrollControl

TCustomScrollControl::TCustomScrollControl(QWidget *parent) : TInputWidget<QAbstractScrollArea>(parent)
{
    SetClientWidget(viewport());
}

} // namespace platform
