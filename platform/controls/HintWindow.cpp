/*
 * Measures, places and draws hint text in THintWindow, and keeps the application's one hint window
 * in a process-wide THintShowing. That object holds the maker, the lazily made window, the control
 * and screen area that showed it, and a time-out. ShowApplicationHint measures with CalcHintRect,
 * moves the rectangle below the pointer, and lets ActivateHintData keep it in the work area. It
 * then installs an application event filter and an optional timer. HideNow cancels the timer,
 * removes the filter and hides the window; the filter only watches and never consumes events.
 */
#include "platform/controls/HintWindow.h"

#include "platform/controls/ScreenInfo.h"
#include "platform/core/TimerService.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace platform {

namespace {

// Space between the frame and the text on each side.
constexpr int HintPadding = 2;
// How far below the pointer's hot spot a hint starts (the pointer's height).
constexpr int PointerHeight = 20;

} // namespace

THintWindow::THintWindow(QWidget *owner) : TOverlayWindow(owner)
{
    SetColor(clInfoBk);
    // Mouse events pass through the hint to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void THintWindow::SetCaption(const QString &value)
{
    // An unchanged caption causes no repaint.
    if (value == m_caption)
        return;
    m_caption = value;
    update();
}

TRect THintWindow::CalcHintRect(int maxWidth, const QString &hint, TObject *)
{
    // At least 1 pixel wide so word breaking has room even for a zero or negative maxWidth;
    // DT_CALCRECT grows the height to fit the text.
    TRect r(0, 0, std::max(1, maxWidth), 0);
    // A 1x1 scratch image supplies a canvas to measure with the default font, without the window.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas measure(&scratch);
    measure.Font = TFont();
    measure.DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // Example: text measuring 100x14 gives a 108x18 rectangle (100 + 4 + 4, 14 + 4).
    return TRect(0, 0, r.Width() + 2 * HintPadding + 4, r.Height() + 2 * HintPadding);
}

void THintWindow::ActivateHint(const TRect &rect, const QString &hint)
{
    SetCaption(hint);
    TRect r = rect;
    const TRect area = ScreenInfo().WorkAreaNear(TPoint(rect.Left, rect.Top));
    // Example: work area right edge 1920 and hint spanning 1850..1958 shifts by -38 to 1812..1920.
    // Left is checked after right, so a hint wider than the area keeps its left edge on the area's
    // left.
    if (r.Right > area.Right)
        r = r.Offset(area.Right - r.Right, 0);
    if (r.Left < area.Left)
        r = r.Offset(area.Left - r.Left, 0);
    // Past the bottom, the hint moves up to end on the area's bottom edge.
    if (r.Bottom > area.Bottom)
        r = r.Offset(0, area.Bottom - r.Bottom);
    ShowAt(r);
    update();
}

void THintWindow::ActivateHintData(const TRect &rect, const QString &hint, TObject *) { ActivateHint(rect, hint); }

void THintWindow::Paint()
{
    TCanvas &c = Canvas();
    const TRect client(0, 0, width(), height());
    c.Brush.Color = Color();
    c.Brush.Style = bsSolid;
    // The whole client area is filled with the window colour, then framed in clWindowFrame.
    c.FillRect(client);
    c.Brush.Color = clWindowFrame;
    c.FrameRect(client);
    // Text is inset by the padding, plus 2 more pixels on the left.
    TRect text(client.Left + HintPadding + 2, client.Top + HintPadding, client.Right - HintPadding,
               client.Bottom - HintPadding);
    // A clear brush keeps the text from painting its own background over the fill.
    c.Brush.Style = bsClear;
    c.Font.SetColor(clInfoText);
    c.DrawText(m_caption, text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---- the application's hint window class

namespace {

// The class's window while it shows a hint, and what ends that hint.
class THintShowing : public QObject {
public:
    // Empty means no class is set and hints stay Qt's tool tips.
    THintWindowClass Maker;
    // Guarded pointer: it becomes null if the window is deleted elsewhere, and
    // ApplicationHintWindow then makes a new one.
    QPointer<THintWindow> Window;
    // The control whose Leave ends the showing.
    QPointer<QWidget> Control;
    QRect Area; // screen coordinates
    TScheduledTick Timeout;
    // Tracks whether the filter is installed, so install and removal each happen once.
    bool Filtering = false;

    void Watch(bool on)
    {
        // No change is needed when the state already matches, and there is nothing to filter
        // without an application object.
        if (on == Filtering || !qApp)
            return;
        Filtering = on;
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    void HideNow()
    {
        Timeout.Cancel();
        Watch(false);
        if (Window)
            Window->hide();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        // Any press, double click, key or wheel anywhere in the application ends the hint.
        case QEvent::Wheel: HideNow(); break;
        case QEvent::Leave:
            if (watched == Control.data())
                HideNow();
            break;
        case QEvent::MouseMove: {
            const auto *move = static_cast<QMouseEvent *>(event);
            // The global position is in screen coordinates, like Area.
            if (!Area.contains(move->globalPosition().toPoint()))
                HideNow();
            break;
        }
        default: break;
        }
        // Always false: events still reach their targets.
        return false;
    }
};

THintShowing &Showing()
{
    // Made on first use and never deleted.
    static auto *showing = new THintShowing;
    return *showing;
}

} // namespace

void SetHintWindowClass(THintWindowClass maker)
{
    THintShowing &s = Showing();
    // Hiding first stops the filter and timer before the old window is freed; deleting a null data
    // pointer does nothing.
    s.HideNow();
    delete s.Window.data();
    s.Window = nullptr;
    s.Maker = std::move(maker);
}

bool HasHintWindowClass() { return static_cast<bool>(Showing().Maker); }

THintWindow *ApplicationHintWindow()
{
    THintShowing &s = Showing();
    if (!s.Maker)
        return nullptr;
    // Made lazily by the maker, one window at a time.
    if (!s.Window)
        s.Window = s.Maker();
    return s.Window;
}

bool ShowApplicationHint(QWidget *control, const TPoint &screenPos, const THintInfo &info)
{
    THintShowing &s = Showing();
    if (!s.Maker)
        return false;
    // An empty text counts as handled: the current hint goes and true is returned.
    if (info.HintStr.isEmpty()) {
        s.HideNow();
        return true;
    }
    THintWindow *window = ApplicationHintWindow();
    // A maker that returns null still reports the hint as handled, with nothing shown.
    if (!window)
        return true;
    // Zero or negative falls back to 300 pixels.
    const int maxWidth = info.HintMaxWidth > 0 ? info.HintMaxWidth : 300;
    TRect r = window->CalcHintRect(maxWidth, info.HintStr, info.HintData);
    // Example: pointer at (500, 300) and a 108x18 hint gives (500, 320)-(608, 338).
    r = r.Offset(screenPos.X, screenPos.Y + PointerHeight);
    window->ActivateHintData(r, info.HintStr, info.HintData);
    s.Control = control;
    if (control) {
        const QRect area = ToQRect(info.CursorRect);
        // CursorRect is in the control's coordinates; only its top-left is mapped to the screen,
        // and its size is kept.
        s.Area = QRect(control->mapToGlobal(area.topLeft()), area.size());
    }
    s.Watch(true);
    // Zero or negative means no time-out. The callback looks the object up through Showing() again
    // instead of capturing it.
    if (info.HideTimeout > 0)
        s.Timeout.Schedule(info.HideTimeout, [] { Showing().HideNow(); });
    return true;
}

void HideApplicationHint() { Showing().HideNow(); }

} // namespace platform
