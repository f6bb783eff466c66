/*
 * Draws the grid's four selection cursors as 32 by 32 arrow images and registers them with the
 * platform's cursor store. ShapeOf gives each cursor number an arrow tip and a unit direction.
 * GridCursorImage paints the arrow from that shape, and adds a small cell outline for the cell
 * selector. RegisterGridCursors turns each image into a cursor whose hot spot is the tip, once per
 * process.
 */
#include "grid/core/GridCursors.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <mutex>

namespace grid {

namespace {

// A filled arrow along (dx, dy) from the tail to the tip, black with a white
// rim so it shows on dark and light cells alike.
void DrawArrow(QPainter &p, QPointF tip, double dx, double dy, double length)
{
    // Normal is dir turned a quarter turn. With the unit directions ShapeOf gives, the offsets
    // along it make the shaft 3 pixels wide and the head 11, both centred on the arrow's axis.
    const QPointF dir(dx, dy);
    const QPointF normal(-dy, dx);
    const double head = 8.0;
    const QPointF base = tip - dir * head;
    const QPointF tail = tip - dir * length;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + normal * 5.5);
    path.lineTo(base + normal * 1.5);
    path.lineTo(tail + normal * 1.5);
    path.lineTo(tail - normal * 1.5);
    path.lineTo(base - normal * 1.5);
    path.lineTo(base - normal * 5.5);
    path.closeSubpath();
    // The path is drawn twice: first with a 2-pixel white pen and black fill, then fill only. The
    // second pass covers the inner half of the white stroke and leaves a 1-pixel white rim
    // outside.
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.drawPath(path);
}

struct TCursorShape {
    QPointF tip;
    double dx;
    double dy;
};

bool ShapeOf(platform::TCursor cursor, TCursorShape &shape)
{
    // d is 1/sqrt(2), so the diagonals are unit vectors too. For example, crGridAllSelect's tip at
    // (22,22) with length 16 puts the tail near (10.7,10.7).
    constexpr double d = 0.70710678;
    switch (cursor) {
    case crGridRowSelect: shape = {QPointF(24, 15.5), 1, 0}; return true;
    case crGridColSelect: shape = {QPointF(15.5, 24), 0, 1}; return true;
    case crGridAllSelect: shape = {QPointF(22, 22), d, d}; return true;
    case crGridCellSelector: shape = {QPointF(8, 8), -d, -d}; return true;
    default: return false;
    }
}

} // namespace

QImage GridCursorImage(platform::TCursor cursor)
{
    TCursorShape shape;
    if (!ShapeOf(cursor, shape))
        return {};
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (cursor == crGridCellSelector) {
        // The cell the arrow picks.
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(14.5, 14.5, 12, 9));
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(14.5, 14.5, 12, 9));
    }
    DrawArrow(p, shape.tip, shape.dx, shape.dy, 16);
    return image;
}

void RegisterGridCursors()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (platform::TCursor c : {crGridRowSelect, crGridColSelect, crGridAllSelect, crGridCellSelector}) {
            TCursorShape shape;
            ShapeOf(c, shape);
            // The hot spot is the arrow's tip: the point the click selects.
            platform::RegisterCursor(c, QCursor(QPixmap::fromImage(GridCursorImage(c)), int(shape.tip.x()),
                                                int(shape.tip.y())));
        }
    });
}

} // namespace grid
