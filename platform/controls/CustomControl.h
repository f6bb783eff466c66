#pragma once
// Controls that hear the user through one input dispatcher.
//
// TInputControl is the dispatcher: Qt's events of a control enter through
// DispatchEvent (and, for a control whose cells, lines or text live on a
// separate client widget such as a scroll area's viewport, through
// DispatchClientEvent) and become the hooks below, each called inside the
// exception boundary (Dispatch), so an error escaping a hook ends that hook
// only and is shown. Components override the hooks, never Qt's event
// methods. Three widget kinds use it:
//  - TCustomControl, a plain widget that paints itself on a TCanvas;
//  - TCustomScrollControl, a scroll area whose viewport is its client: the
//    viewport's mouse, wheel, hint, cursor and paint events are the
//    control's, its scroll bars stay Qt's own;
//  - a native widget (TInputWidget over an edit control, SetNativeInput):
//    the widget's own handling runs after the hooks, so it types what the
//    hooks leave, places its caret and paints its text.
//
// Keyboard. A key press gives KeyDown (virtual-key code and shift state),
// then the character phase, KeyPress, for the character the key types: the
// character phase runs even when KeyDown set the key to 0. A key release
// gives KeyUp (auto-repeated releases give nothing). A hook that sets its
// key to 0 has handled it; otherwise the key goes on to the parent widgets
// as Qt would send it (a native widget handles it itself).
// What a key does in the control is its message-level handling: WMKeyDown
// (the form's preview, then KeyDown, then, for a native widget, the
// widget's own handling of a key that types no character), WMChar (the
// preview, KeyPress, then the widget's typing of the character) and
// WMKeyUp. A descendant overrides them to run steps before and after the
// inherited handling. The default KeyDown, KeyPress and KeyUp fire the
// control's OnKeyDown, OnKeyPress and OnKeyUp.
// The character of a key: with Ctrl (and without Alt) a letter types its
// control character (Ctrl+A 1 ... Ctrl+Z 26) and Enter types 10, other
// keys nothing; otherwise the character the key's text gives (printable
// ones, Enter 13, Escape 27, Tab 9, Backspace 8). Alt+Backspace is the
// system key (a native edit undoes with it) and types nothing. Shift+Tab
// (Backtab) is Tab with ssShift. CharFromKeypad() tells a KeyPress whether
// its character comes from the numeric pad.
// An input method's commit gives the character phase for each of its
// characters: what the hooks leave (or replace) is what a native widget
// takes; when a character moves the focus (a grid opening its editor), the
// rest of the commit goes to the widget that has it now.
// A form with KeyPreview on hears each key first (its OnKeyDown, OnKeyPress
// and OnKeyUp): a key or character it sets to 0 does not reach the control.
// Enter, Escape, Tab and the arrows are dialog keys: unless the control
// claims them (WantSpecialKey, asked once per key press; by default
// ClaimsKey, by default from WantedKeys), Tab steps the focus
// and the others are first offered to the window's dialog handling
// (DialogKey of every control in the window: default and cancel buttons
// answer Enter and Escape); only a key no one takes reaches KeyDown. A
// claimed key also wins over the window's shortcuts. Characters go the same
// way when the control does not claim characters, or with Alt held: first
// to the window's accelerators (DialogChar), then to KeyPress. Keys that
// reach the window from widgets of other kinds are offered to DialogKey and
// DialogChar too.
//
// Mouse. MouseDown, MouseMove and MouseUp get the button, the shift state
// (modifiers and held buttons) and the point in client coordinates. A left
// double click gives DblClick, then MouseDown with ssDouble for its second
// press. After MouseUp of the right button comes DoContextPopup at the
// point; the context-menu key gives DoContextPopup at (-1, -1). The wheel
// gives DoMouseWheel with the raw delta; by default it adds the deltas up
// and calls DoMouseWheelDown or DoMouseWheelUp once per whole notch (120),
// so two notches in one event give two calls and two half notches one. An
// unhandled wheel goes on to the parent. MouseEnter and MouseLeave fire
// OnMouseEnter and OnMouseLeave unless overridden.
//
// Dragging. A drag coming into the client, moving over it and leaving it
// gives DragOver (dsDragEnter, dsDragMove, dsDragLeave): the control keeps
// hearing the moves of a drag that came in (it accepts the drag's entry)
// and the drop is offered only where DragOver accepted it.
//
// Focus. DoEnter runs when the focus comes into the control from outside
// it, DoExit when it leaves the control and its children: a focus move
// between a control and a child control of its own (an in-place editor)
// gives the child its DoEnter or DoExit and leaves the parent alone. Leaving
// runs the innermost control's DoExit first, entering the outermost's
// DoEnter first. A popup window counts as part of the control that opened
// it (TPopupWindow's owner control): the focus going into the popup and
// coming back leaves that control alone. WMSetFocus and WMKillFocus run
// whenever the control itself gets or loses the keyboard focus, for any
// reason (a popup or another window taking it included).
//
// A control that holds the mouse capture also hears Escape wherever the
// keyboard focus is (its KeyDown gets it, and no one else): what the mouse
// started, the key cancels. While a mouse button is held Qt sends the mouse
// moves to the pressed control anyway; the capture adds the Escape. A
// control whose capture another control takes hears CaptureLost.
//
// Paint() runs inside every paint event of the client with Canvas()
// drawing on it and Canvas().ClipRect() the area being painted.
// Invalidate() repaints the whole client later, InvalidateRect() one
// rectangle of it, Repaint() at once.

#include "platform/controls/Controls.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/Keys.h"
#include "platform/graphics/Canvas.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <cstdint>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QPaintEvent;

namespace platform {

// True when caption marks ch as its accelerator ("&x", letter case
// ignored); "&&" is a plain ampersand and marks nothing.
bool IsAccel(QChar ch, const QString &caption);

// The property by which a popup window names the control that opened it
// (an object pointer); see TPopupWindow.
inline constexpr char PopupOwnerProperty[] = "platform_popup_owner";

// Where a drag stands against a control: just come in, moved over it, left.
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// The keys a control can claim before the window's dialog handling.
enum TWantedKey : std::uint8_t { wkArrows, wkTab, wkEnter, wkEscape, wkChars };
using TWantedKeys = TSet<TWantedKey, std::uint8_t>;

// What a hint shows: a control's HintShow may change the text, the area
// (client coordinates) in which the hint stays, and the time-out; with the
// application's hint window class (HintWindow.h) also the data handed to the
// window and the widest the hint may be.
struct THintInfo {
    TPoint CursorPos;
    QString HintStr;
    TRect CursorRect;
    int HideTimeout = 5000;
    TObject *HintData = nullptr;
    int HintMaxWidth = 0;
};

// A message a control posts to itself (PostMessage): Msg is the control's
// own number, WParam and LParam its data.
struct TMessage {
    unsigned Msg = 0;
    qintptr WParam = 0;
    qintptr LParam = 0;
    // What the receiver answers (0 unless it says otherwise).
    qintptr Result = 0;
};

// The notice a button of a group sends to the other controls of its parent
// when it goes down: WParam the group index, LParam the button (the
// TInputControl, as a pointer).
inline constexpr unsigned CM_BUTTONPRESSED = 0xB018;

class TInputControl : public TControl {
public:
    explicit TInputControl(QWidget *self);
    ~TInputControl() override;
    TInputControl(const TInputControl &) = delete;
    TInputControl &operator=(const TInputControl &) = delete;

    // The canvas draws on the client only while Paint() runs.
    TCanvas &Canvas() { return m_canvas; }
    // The widget the control paints on and hears the mouse through: the
    // control itself, or its viewport.
    QWidget *ClientWidget() const { return m_client; }

    void Invalidate();
    // Repaints Rect (client coordinates) later; an empty one nothing.
    void InvalidateRect(const TRect &rect);
    void Repaint();

    // crDefault shows the parent's cursor. A change tells CursorChanged.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor value);
    // The cursor the client shows for the moment in place of Cursor, which
    // keeps its value (a control choosing its cursor from where the mouse
    // is); ClearShownCursor shows Cursor again.
    void SetShownCursor(const QCursor &cursor);
    void ClearShownCursor();
    const std::optional<QCursor> &ShownCursor() const { return m_shownCursor; }

    // At most one control of the program holds the capture; taking it takes
    // it from the other. A destroyed control lets go of it.
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    static TInputControl *CaptureControl();

    // Sends a message now to every dispatcher control among parent's direct
    // children (the sender too, when it is one), in creation order: each
    // WndProc gets it.
    static void Broadcast(QWidget *parent, TMessage &message);

    // Posts a message to this control: WndProc gets it from the event loop,
    // after the events already waiting. A control destroyed before then
    // never gets it.
    void PostMessage(unsigned msg, qintptr wParam = 0, qintptr lParam = 0);
    // A key press with this code and shift state (typing no character) as
    // if the user had pressed it while the control had the focus: claims,
    // the window's dialog handling and the focus step apply as to a real
    // key. Post: from the event loop, dropped for a destroyed control;
    // Send: now.
    void PostKeyDown(quint16 key, TShiftState shift = {});
    void SendKeyDown(quint16 key, TShiftState shift = {});
    // The character phase for one character, as a typed one would run it
    // (KeyPress, then, for a native widget, its own typing). Post: from the
    // event loop, dropped for a destroyed control; Send: now.
    void PostChar(QChar ch);
    void SendChar(QChar ch) { PerformChar(ch); }

    // A key message that another control hands to this one now (a popup
    // passing its keys to the edit that opened it): the control's own key
    // handling runs as for a key that reached it (WMKeyDown, WMChar or
    // WMKeyUp: the form's preview, the hook and, for a native widget, its
    // own handling), without claims, the window's dialog handling or the
    // focus step. The shift state is the live keyboard's Shift and Ctrl (a
    // handed-on key carries no Alt).
    void PerformKeyDown(quint16 key);
    void PerformChar(QChar ch);
    void PerformKeyUp(quint16 key);

    // The control's own key events, fired by the default KeyDown, KeyPress
    // and KeyUp (a control that overrides a hook fires them itself, or
    // not).
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    virtual void Paint() {}

    // ---- keyboard
    virtual TWantedKeys WantedKeys() const { return {}; }
    // Whether the control claims a dialog key (Enter, Escape, Tab, an
    // arrow) with this shift state, before the window's dialog handling and
    // the Tab focus step. By default from WantedKeys.
    virtual bool ClaimsKey(quint16 key, TShiftState shift) const;
    // Asked once for each dialog key that reaches the control (a key
    // handed on with PerformKeyDown is not asked): true claims it. By
    // default ClaimsKey; a control may act on the question (the answer
    // for Qt's shortcut check stays ClaimsKey).
    virtual bool WantSpecialKey(quint16 key, TShiftState shift);
    // The message level (see above); descendants call the base for the
    // inherited handling.
    virtual void WMKeyDown(quint16 &key, TShiftState shift);
    virtual void WMChar(QChar &ch);
    virtual void WMKeyUp(quint16 &key, TShiftState shift);
    // The key-down part of the message level without the widget's own
    // handling: the form's preview, then KeyDown.
    void DoKeyDown(quint16 &key, TShiftState shift);
    virtual void KeyDown(quint16 &key, TShiftState shift);
    virtual void KeyPress(QChar &key);
    virtual void KeyUp(quint16 &key, TShiftState shift);
    // A dialog key or a character that the focused control left to the
    // window; true when this control took it.
    virtual bool DialogKey(quint16 key, TShiftState shift);
    virtual bool DialogChar(QChar ch, TShiftState shift);

    // ---- mouse
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick(int x, int y);
    // True when handled.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint &mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, const TPoint &mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, const TPoint &mousePos);
    virtual void DoContextPopup(const TPoint &mousePos);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Another control took the mouse capture from this one.
    virtual void CaptureLost() {}

    // ---- dragging
    // Something dragged (Source: the object it comes from, null for a drag
    // from outside the program) came into the client, moved over it
    // (client coordinates) or left it (-1, -1). Accept starts false and says
    // whether it may be dropped here. The base does nothing.
    virtual void DragOver(TObject *source, int x, int y, TDragState state, bool &accept);
    // The data of a drag from anywhere (another program included): the
    // drag entering, moving over, leaving the client and its drop, as Qt's
    // events (positions in client coordinates). True: the control answered
    // the event itself (accept, ignore, drop action); false hands the
    // entry, moves and leave on to DragOver and refuses the drop. The base
    // answers nothing.
    virtual bool DataDrag(QEvent *event);

    // ---- focus, hints, state, messages
    virtual void DoEnter() {}
    virtual void DoExit() {}
    // The control got or lost the keyboard focus; the base runs the
    // widget's own focus handling.
    virtual void WMSetFocus();
    virtual void WMKillFocus();
    // While WMSetFocus runs: the widget the focus came from (null when it
    // came from no widget or that widget is gone).
    static QWidget *FocusedWnd();
    // Cursor took another value.
    virtual void CursorChanged() {}
    // True when the control decided about the hint: a non-empty HintStr is
    // shown, an empty one shows nothing. False leaves the hint to Qt (the
    // widget's tool tip).
    virtual bool HintShow(THintInfo &info);
    virtual void EnabledChanged() {}
    // The widget's style (QWidget::setStyle, or the application's) changed.
    virtual void StyleChanged() {}
    // The widget's font changed (its own or one it takes from its parent).
    virtual void FontChanged() {}
    // The control's window is made: once, when the control is first shown
    // (a control that is never shown never gets one). The base does
    // nothing.
    virtual void CreateWnd() {}
    // The client's size changed.
    virtual void Resize() {}
    virtual void Moved() {}
    virtual void WndProc(TMessage &message);
    // A control with a separate client (a scroll area) painted its frame
    // around the client: it may draw over it, on a canvas over the whole
    // widget (widget coordinates).
    virtual void NCPaint(TCanvas &canvas) { Q_UNUSED(canvas) }

    // ---- the dispatcher, for the widget templates below
    // The control's own events, and those of a separate client widget.
    bool DispatchEvent(QEvent *event);
    bool DispatchClientEvent(QEvent *event);
    void SetClientWidget(QWidget *client);
    // The widget's own handling follows the hooks (see above).
    void SetNativeInput(bool value) { m_nativeInput = value; }
    bool NativeInput() const { return m_nativeInput; }
    // A native widget whose Paint() draws over what the widget painted
    // (its own frame or buttons); off by default.
    void SetPaintOverNative(bool value) { m_paintOverNative = value; }
    // While a KeyPress runs: its character comes from the numeric pad.
    static bool CharFromKeypad();

private:
    friend class TDialogKeys;
    friend class TCaptureKeys;
    friend class TFocusWatch;
    // The base widget's own event() and, for a separate client, its own
    // handling of the client's events.
    virtual bool InheritedEvent(QEvent *event) = 0;
    virtual bool InheritedClientEvent(QEvent *event);

    // Offers a dialog key or character to every control of the window, in
    // creation order, until one takes it.
    static bool BroadcastDialogKey(QWidget *window, quint16 key, TShiftState shift);
    static bool BroadcastDialogChar(QWidget *window, QChar ch, TShiftState shift);
    bool ClientEvent(QEvent *event);
    bool KeyEvent(QKeyEvent *key);
    bool KeyReleaseEvent(QKeyEvent *key);
    bool InputMethodEvent(QInputMethodEvent *event);
    // The character phase of one character (form preview, then KeyPress);
    // false when the control went meanwhile.
    bool CharPhase(QChar &ch, bool fromKeypad);
    // The widget's own handling of a key that types no character, and its
    // typing of a character (the key being handled, or one made for it).
    void NativeKey(quint16 key, TShiftState shift);
    void NativeChar(QChar ch);
    bool FocusEvent(QEvent *event);
    bool MouseEvent(QEvent *event);
    void PaintEvent(QPaintEvent *event);
    // Tells the control the client's size (Resize).
    void ClientResized();
    void FramePaintEvent(QPaintEvent *event);
    void WatchWindow();
    void ApplyCursor();

    QWidget *m_self;
    QWidget *m_client;
    QSize m_clientSize; // the client's size as Resize last told it
    TCanvas m_canvas;
    TCursor m_cursor = crDefault;
    std::optional<QCursor> m_shownCursor;
    int m_wheelAccumulator = 0;
    // The key or focus event being handled (null for a handed-on key).
    QKeyEvent *m_keyEvent = nullptr;
    QEvent *m_focusEvent = nullptr;
    bool m_charFromKeypad = false;
    // A key whose own handling waits for the window's accelerators.
    bool m_nativeKeyDeferred = false;
    bool m_nativeKeyDone = false;
    bool m_nativeInput = false;
    bool m_paintOverNative = false;
    bool m_windowMade = false;
};

// Posts a key press (release: a key release) with this code and no
// character to any widget: from the event loop it reaches the widget as a
// key pressed there would (a dispatcher control runs its key handling; a
// key no one takes goes on to the window's dialog handling, so a parent
// form's default or cancel button answers it). Dropped for a widget
// destroyed meanwhile.
void PostKeyMessage(QWidget *target, quint16 key, bool release = false);

// A widget of kind TWidget on the dispatcher.
template <class TWidget> class TInputWidget : public TWidget, public TInputControl {
public:
    explicit TInputWidget(QWidget *parent = nullptr) : TWidget(parent), TInputControl(this) {}

protected:
    // Qt's events enter here only; descendants do not override it.
    bool event(QEvent *event) final { return DispatchEvent(event); }

private:
    bool InheritedEvent(QEvent *event) final { return TWidget::event(event); }
};

class TCustomControl : public TInputWidget<QWidget> {
public:
    explicit TCustomControl(QWidget *parent = nullptr) : TInputWidget<QWidget>(parent) {}
};

// A scroll area on the dispatcher: the viewport is the client (mouse,
// wheel, hints, cursor, painting, Resize); keys and focus are the scroll
// area's. The scroll bars are Qt's.
class TCustomScrollControl : public TInputWidget<QAbstractScrollArea> {
public:
    explicit TCustomScrollControl(QWidget *parent = nullptr);

protected:
    bool viewportEvent(QEvent *event) final { return DispatchClientEvent(event); }

private:
    bool InheritedClientEvent(QEvent *event) final { return QAbstractScrollArea::viewportEvent(event); }
};

} // namespace platform
