/*
 * Resizes a top-level window from its bottom-right corner, handing the drag to the window system
 * when startSystemResize accepts it, else storing the pointer's offset, which Move applies until
 * End.
 */
#include "platform/controls/WindowSizer.h"

#include <QWindow>

#include <algorithm>

namespace platform {

bool TCornerSizer::Begin(QWidget *window, const QPoint &globalPos)
{
    End();
    if (!window)
        return false;
    window = window->window();
    if (QWindow *handle = window->windowHandle(); handle && handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge))
        return true;
    m_window = window;
    const QPoint corner = window->mapToGlobal(QPoint(window->width(), window->height()));
    // Example: corner at (300, 250), press at (295, 245) give offset (5, 5); a Move to (400, 300)
    // puts the corner at (405, 305).
    m_offset = corner - globalPos;
    m_following = true;
    return false;
}

void TCornerSizer::Move(const QPoint &globalPos)
{
    if (!Following())
        return;
    const QPoint corner = globalPos + m_offset;
    const QPoint topLeft = m_window->mapToGlobal(QPoint(0, 0));
    const QSize minimum = m_window->minimumSize();
    const int w = std::max({corner.x() - topLeft.x(), minimum.width(), 1});
    const int h = std::max({corner.y() - topLeft.y(), minimum.height(), 1});
    // An unchanged size skips the resize, so OnSizing fires only on a real change.
    if (QSize(w, h) == m_window->size())
        return;
    m_window->resize(w, h);
    if (OnSizing)
        OnSizing();
}

void TCornerSizer::End()
{
    m_following = false;
    m_window = nullptr;
}

} // namespace platform
