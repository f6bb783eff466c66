#pragma once
// Sizing a top-level window from its bottom-right corner, as a size grip
// does: the window system's own sizing when it offers it
// (QWindow::startSystemResize), otherwise the window follows the pointer
// itself until the button is released. Window systems that refuse (the
// offscreen one, some X11 window managers for popups) get the second way.
//
// Following keeps the offset between the pointer and the window's
// bottom-right corner that the press had, and never makes the window
// smaller than its minimum size (nor than 1 x 1).

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

class TCornerSizer {
public:
    // A left press at globalPos on the corner grip of window's top-level
    // window. True when the window system took the sizing over; false when
    // the sizer now follows the pointer (Move, End).
    bool Begin(QWidget *window, const QPoint &globalPos);
    // The pointer moved while following: the window takes the size that
    // keeps the corner at the press's offset from the pointer.
    void Move(const QPoint &globalPos);
    // The button was released: following ends.
    void End();
    bool Following() const { return m_following && m_window; }

    // Called after each size change while following.
    std::function<void()> OnSizing;

private:
    QPointer<QWidget> m_window;
    QPoint m_offset;
    bool m_following = false;
};

} // namespace platform
