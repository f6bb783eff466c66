#pragma once
// Hint windows and the application's hint window class.
//
// THintWindow is the window a hint shows in: CalcHintRect measures a hint,
// ActivateHintData places the window at a rectangle (screen coordinates)
// with the hint's text and data, Paint draws it (plain text on the info
// colour inside a thin frame). Descendants draw other kinds of text.
//
// The application shows every hint of its controls in one window of its
// hint window class. With no class set (the start) the hints are Qt's own
// tool tips; SetHintWindowClass with a maker switches every later hint of
// the program to a window the maker makes (made on first use, one at a
// time), and a null maker returns to Qt's tips. The window shown goes on a
// press, a key, the wheel, when the pointer leaves the area the control
// gave (THintInfo::CursorRect) or the control, and after the hint's time-out.

#include "platform/controls/OverlayWindow.h"

#include <functional>

namespace platform {

class THintWindow : public TOverlayWindow {
public:
    explicit THintWindow(QWidget *owner = nullptr);

    // The rectangle (0, 0, W, H) the hint takes at most MaxWidth wide.
    virtual TRect CalcHintRect(int maxWidth, const QString &hint, TObject *data);
    // Shows Hint in Rect (screen coordinates), on top, without activation.
    virtual void ActivateHint(const TRect &rect, const QString &hint);
    // Takes what it needs of Data (the object that asked for the hint, or
    // null), then ActivateHint.
    virtual void ActivateHintData(const TRect &rect, const QString &hint, TObject *data);
    QString Caption() const { return m_caption; }
    // A new caption repaints the window.
    void SetCaption(const QString &value);

protected:
    void Paint() override;

private:
    QString m_caption;
};

using THintWindowClass = std::function<THintWindow *()>;

// The application's hint window class (see above). Changing it frees the
// window of the class before.
void SetHintWindowClass(THintWindowClass maker);
bool HasHintWindowClass();
// The window of the class (made when first asked); null without a class.
THintWindow *ApplicationHintWindow();
// Shows Info's hint for Control in the class's window, placed below the
// pointer (screen position ScreenPos), measured at most MaxWidth wide, and
// kept inside the screen by the window's own placement; an empty text hides
// it. False without a class.
bool ShowApplicationHint(QWidget *control, const TPoint &screenPos, const THintInfo &info);
// Hides the class's window when it shows.
void HideApplicationHint();

} // namespace platform
