#pragma once
// The part every control shares: name, bounds, alignment inside its parent,
// visibility, colour, font, focus, and the mouse events the window binds.
//
// Each standard control is a Qt widget that also is a TControl. Event
// handlers are plain callables taking the sender first; every call into a
// handler goes through Dispatch(), so an exception that escapes a handler
// ends that handler only and is shown in an error box.

#include "platform/controls/Keys.h"
#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/graphics/Graphics.h"

#include <QChar>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QEvent;

namespace platform {

// Key in and out: set it to QChar() (#0) to swallow the key.
using TKeyPressEvent = std::function<void(TObject *Sender, QChar &Key)>;
// A virtual-key code in and out: set it to 0 to swallow the key.
using TKeyEvent = std::function<void(TObject *Sender, quint16 &Key, TShiftState Shift)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;

// Runs one handler inside the exception boundary. Returns false when the
// handler raised; the error has then been shown through ShowException().
bool Dispatch(const std::function<void()> &handler) noexcept;

// Shows the text of an error that escaped a handler in an error box
// (through the message-dialog service).
void ShowException(const QString &message);

// Makes the error box the application's handler for errors that escape
// handlers (including those of components that hand events over from their
// own threads).
void InstallErrorBoxHandler();

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A control is a component without an owner: its widget parent frees it.
// Being a component, it can watch others (FreeNotification) and drop its
// references to them when they go.
class TControl : public TComponent {
public:
    explicit TControl(QWidget *self);

    QWidget *Widget() const { return m_self; }

    QString Name() const;
    void SetName(const QString &name);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);

    // Visible is the control's own flag; the control shows only when its
    // parents show too.
    bool Visible() const;
    void SetVisible(bool value);
    bool Enabled() const;
    void SetEnabled(bool value);

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);

    // clDefault keeps the look the control inherits from its parent.
    TColor Color() const { return m_color; }
    virtual void SetColor(TColor value);

    const TFont &Font() const { return m_font; }
    virtual void SetFont(const TFont &font);

    // True when the control and all its parents are visible and enabled.
    bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Lays out the aligned children again (containers call it on resize).
    virtual void Realign();
    // The area aligned children share, in the control's coordinates.
    virtual QRect AlignRect() const;

protected:
    // Call from the widget's event(): mouse enter/leave, and a click on
    // release of the left button when clicks come from the mouse.
    void HandleCommonEvent(QEvent *event);
    // The click part of it alone: press and release of the left button.
    void TrackClick(QEvent *event);
    // Call with the result of the widget's own event(): a control that takes
    // clicks from the mouse keeps the button events to itself, so one click
    // never also reaches the control beneath it.
    bool KeepClickEvents(QEvent *event, bool handled);
    void RealignParent();
    void FireClick();

    bool m_clickFromMouse = true;

private:
    QWidget *m_self;
    TAlign m_align = alNone;
    TColor m_color = clDefault;
    TFont m_font;
    bool m_mouseDown = false;
};

// The widget of a control (e.g. an event's Sender); null for an object that
// is no control, and for null.
QWidget *WidgetOf(TObject *object);

// False only for a widget hidden on purpose (not for one whose window is
// not shown yet).
bool IsOwnVisible(const QWidget *widget);

// Places the aligned children of parent inside client, in creation order:
// top, bottom, left and right controls keep their height or width, the
// client control takes what is left. Hidden children take no space.
void AlignControls(QWidget *parent, const QRect &client);

// Finds a control by name below root (the window's lookup by name).
QObject *FindComponent(const QObject *root, const QString &name);

template <class T> T *FindControl(const QObject *root, const QString &name)
{
    return dynamic_cast<T *>(FindComponent(root, name));
}

} // namespace platform
