/*
 * Answers TScreenInfo from QGuiApplication's screens, and keeps a swappable pointer that
 * ScreenInfo() prefers over the built-in desktop instance.
 */
#include "platform/controls/ScreenInfo.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <climits>

namespace platform {

namespace {

class TDesktopScreenInfo : public TScreenInfo {
public:
    int PrimaryScreenHeight() const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().height() : 0;
    }

    TRect WorkAreaNear(const TPoint &point) const override
    {
        const QPoint p(point.X, point.Y);
        const QScreen *nearest = QGuiApplication::screenAt(p);
        // screenAt finds nothing for a point that lies off every screen. The squared distance from
        // the point to each screen's rectangle then picks one: (-50, 100) lies 50 from a screen
        // spanning x 0..1919 and y 0..1079, giving 2500.
        if (!nearest) {
            // The screen whose area lies closest to the point.
            long long best = LLONG_MAX;
            for (const QScreen *screen : QGuiApplication::screens()) {
                const QRect g = screen->geometry();
                const long long dx = p.x() < g.left() ? g.left() - p.x() : p.x() > g.right() ? p.x() - g.right() : 0;
                const long long dy = p.y() < g.top() ? g.top() - p.y() : p.y() > g.bottom() ? p.y() - g.bottom() : 0;
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    nearest = screen;
                }
            }
        }
        if (!nearest)
            nearest = QGuiApplication::primaryScreen();
        return nearest ? TRectFromQRect(nearest->availableGeometry()) : TRect();
    }

    int VerticalScrollBarWidth() const override { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

    int BorderWidth() const override { return 1; }
};

// Null means the desktop instance is in use; the pointer is not owned.
const TScreenInfo *installed = nullptr;

} // namespace

const TScreenInfo &ScreenInfo()
{
    static TDesktopScreenInfo desktop;
    return installed ? *installed : desktop;
}

const TScreenInfo *SetScreenInfo(const TScreenInfo *info)
{
    // Returning the previous pointer lets ScopedScreenInfo restore it on destruction.
    const TScreenInfo *previous = installed;
    installed = info;
    return previous;
}

} // namespace platform
