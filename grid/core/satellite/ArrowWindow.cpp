/*
 * Holds the fixed seven-point outlines of the four row and column move arrows, derives each
 * window's size from the outline's largest coordinates, and builds the arrow window cut to that
 * outline. ShowAtPoint recomputes the same size, so the shown window always matches its shape.
 */
#include "grid/core/satellite/ArrowWindow.h"

#include <QPolygon>

namespace grid {

using platform::TPoint;

std::array<TPoint, 7> ArrowPolygon(TArrowDirection dir)
{
    // arrRight, and any value outside the enumeration, falls through to the final outline.
    switch (dir) {
    case arrUp: return {TPoint(5, 0), TPoint(10, 5), TPoint(7, 5), TPoint(7, 9), TPoint(3, 9), TPoint(3, 5), TPoint(0, 5)};
    case arrDown: return {TPoint(3, 0), TPoint(7, 0), TPoint(7, 4), TPoint(9, 4), TPoint(5, 8), TPoint(1, 4), TPoint(3, 4)};
    case arrLeft: return {TPoint(0, 3), TPoint(0, 7), TPoint(4, 7), TPoint(4, 10), TPoint(8, 5), TPoint(4, 0), TPoint(4, 3)};
    case arrRight: break;
    }
    return {TPoint(0, 5), TPoint(4, 10), TPoint(4, 7), TPoint(8, 7), TPoint(8, 3), TPoint(4, 3), TPoint(4, 0)};
}

TPoint ArrowSize(TArrowDirection dir)
{
    int w = 0;
    int h = 0;
    for (const TPoint &p : ArrowPolygon(dir)) {
        // Coordinates are pixel indices starting at 0, so the size is the largest coordinate plus
        // 1; arrUp's largest X 10 and Y 9 give 11 x 10.
        w = std::max(w, p.X + 1);
        h = std::max(h, p.Y + 1);
    }
    return TPoint(w, h);
}

TArrowWindow::TArrowWindow(QWidget *owner, TArrowDirection dir) : platform::TOverlayWindow(owner), m_dir(dir)
{
    setObjectName(QStringLiteral("moveArrow%1").arg(int(dir)));
    // The grid's MoveArrow sets its own arrow colour right after construction.
    SetColor(0x00FF00);
    QPolygon polygon;
    for (const TPoint &p : ArrowPolygon(dir))
        polygon << QPoint(p.X, p.Y);
    const TPoint size = ArrowSize(dir);
    resize(size.X, size.Y);
    // Winding fill keeps the whole seven-point outline filled and visible; the rest of the
    // rectangle is cut away.
    SetShape(QRegion(polygon, Qt::WindingFill));
}

void TArrowWindow::ShowAtPoint(int x, int y)
{
    const TPoint size = ArrowSize(m_dir);
    ShowAt(platform::Bounds(x, y, size.X, size.Y));
}

} // namespace grid
