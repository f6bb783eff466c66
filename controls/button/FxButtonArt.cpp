// The bitmaps of the button kinds and of the drop-down arrow, drawn in code
// in the sixteen basic colours on a magenta background (the transparent
// colour, taken from the bottom-left pixel).

#include "controls/button/FxButtons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

using namespace platform;

namespace {

// Every picture starts filled with this colour, and Disabled treats exactly this RGB value as
// empty, so no drawing may use it for a visible pixel.
const QColor Background(255, 0, 255);

QColor C(TColor color) { return ColorToQColor(color); }

// Pixels of `normal` that are not background, as the disabled look: grey
// with a white highlight one pixel down and right.
QImage Disabled(const QImage &normal)
{
    // The disabled image has the same size as the normal one. Pixels in the last column or row get
    // no highlight, because the bounds check skips a target outside the image.
    QImage out(normal.size(), QImage::Format_RGB32);
    out.fill(Background);
    const QRgb bg = Background.rgb();
    const QRgb white = C(clWhite).rgb();
    const QRgb gray = C(clGray).rgb();
    // The white pass runs before the grey pass so that grey wins wherever the highlight lands on
    // the shape itself. For example, drawn pixels at (3,3) and (4,4) first put white at (4,4),
    // which the second pass turns back to grey. Swapping the loops would let white cover the
    // shape.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (normal.pixel(x, y) != bg && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, white);
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (normal.pixel(x, y) != bg)
                out.setPixel(x, y, gray);
    return out;
}

// Each kind picture is 18 pixels wide with the given height. Antialiasing is off so every edge
// stays in the basic colours: a blended pixel would differ from the background and Disabled would
// grey it.
QImage Picture(int height, const std::function<void(QPainter &)> &draw)
{
    QImage image(18, height, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    return image;
}

// Draws a three-pixel-wide tick from (3,9) through (6,12) to (13,4), shifted by dx and dy. A
// one-pixel line in the light colour runs along the upper edge of the long arm.
void Check(QPainter &p, int dx, int dy, TColor color, TColor light)
{
    p.setPen(QPen(C(color), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygon({QPoint(3 + dx, 9 + dy), QPoint(6 + dx, 12 + dy), QPoint(13 + dx, 4 + dy)}));
    p.setPen(QPen(C(light), 1));
    p.drawLine(QPoint(6 + dx, 11 + dy), QPoint(13 + dx, 3 + dy));
}

// The shade cross is drawn first, one pixel down and right of the colour cross. The colour cross
// is painted over it, so only its lower-right edge shows as a shadow.
void Cross(QPainter &p, TColor color, TColor shade)
{
    p.setPen(QPen(C(shade), 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(5, 5, 14, 14);
    p.drawLine(14, 5, 5, 14);
    p.setPen(QPen(C(color), 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(4, 4, 13, 13);
    p.drawLine(13, 4, 4, 13);
}

// Any name not listed here gives a null image, which LoadFxButtonBitmap reports by returning
// false.
QImage KindPicture(const QString &name)
{
    if (name == QLatin1String("LBOK"))
        return Picture(18, [](QPainter &p) { Check(p, 0, 1, clGreen, clLime); });
    if (name == QLatin1String("LBCANCEL"))
        return Picture(18, [](QPainter &p) { Cross(p, clRed, clMaroon); });
    if (name == QLatin1String("LBHELP"))
        return Picture(18, [](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(C(clNavy));
            p.drawEllipse(QRect(1, 1, 15, 15));
            p.setPen(QPen(C(clWhite), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygon({QPoint(6, 6), QPoint(7, 4), QPoint(10, 4), QPoint(11, 6), QPoint(9, 8),
                                     QPoint(9, 10)}));
            p.fillRect(QRect(8, 12, 2, 2), C(clWhite));
        });
    if (name == QLatin1String("LBYES"))
        return Picture(18, [](QPainter &p) {
            p.setPen(QPen(C(clTeal), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRect(0, 0, 17, 17));
            Check(p, 1, 1, clGreen, clLime);
        });
    if (name == QLatin1String("LBNO"))
        return Picture(18, [](QPainter &p) {
            p.setPen(QPen(C(clRed), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRect(2, 2, 13, 13));
            p.drawLine(5, 5, 12, 12);
        });
    if (name == QLatin1String("LBCLOSE"))
        return Picture(18, [](QPainter &p) {
            p.fillRect(QRect(3, 1, 11, 16), C(clGray));
            p.fillRect(QRect(4, 2, 9, 15), C(clBlack));
            // The door, opened towards the viewer.
            p.setPen(Qt::NoPen);
            p.setBrush(C(clMaroon));
            p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(10, 4), QPoint(10, 17), QPoint(4, 16)}));
            p.fillRect(QRect(8, 10, 1, 2), C(clYellow));
        });
    if (name == QLatin1String("LBABORT"))
        return Picture(18, [](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(C(clRed));
            p.drawPolygon(QPolygon({QPoint(5, 1), QPoint(12, 1), QPoint(16, 5), QPoint(16, 12), QPoint(12, 16),
                                    QPoint(5, 16), QPoint(1, 12), QPoint(1, 5)}));
            p.fillRect(QRect(4, 8, 10, 2), C(clWhite));
        });
    if (name == QLatin1String("LBRETRY"))
        return Picture(18, [](QPainter &p) {
            p.setPen(QPen(C(clTeal), 2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRect(3, 3, 11, 11), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(C(clTeal));
            p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(12, 3), QPoint(8, 6)}));
        });
    if (name == QLatin1String("LBIGNORE"))
        return Picture(18, [](QPainter &p) {
            p.fillRect(QRect(8, 6, 2, 11), C(clRed));
            p.setPen(QPen(C(clNavy), 2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRect(2, 2, 14, 12), 20 * 16, 140 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(C(clNavy));
            p.drawPolygon(QPolygon({QPoint(12, 6), QPoint(17, 6), QPoint(15, 10)}));
        });
    if (name == QLatin1String("LBALL"))
        return Picture(19, [](QPainter &p) {
            Check(p, -1, -2, clGreen, clLime);
            Check(p, 2, 4, clGreen, clLime);
        });
    return QImage();
}

} // namespace

// Returns true for the arrow or a known kind, and false otherwise, leaving the bitmap unchanged.
bool LoadFxButtonBitmap(const QString &name, TBitmap &bitmap)
{
    // The arrow is a single 5 x 3 image with no disabled half. Row r covers x = r to 4 - r: five,
    // three, then one pixel, forming a downward triangle.
    if (name == QLatin1String("LBARROW")) {
        QImage arrow(5, 3, QImage::Format_RGB32);
        arrow.fill(Background);
        for (int row = 0; row < 3; ++row)
            for (int x = row; x < 5 - row; ++x)
                arrow.setPixel(x, row, C(clBlack).rgb());
        bitmap.SetImage(arrow);
        return true;
    }
    const QImage normal = KindPicture(name);
    if (normal.isNull())
        return false;
    // The strip is left unfilled because the two same-sized images together cover every pixel. The
    // normal picture sits on the left and its disabled look on the right. For an 18-row picture
    // the width is 36, which SetGlyph would divide by the height to get 2 glyphs.
    QImage strip(normal.width() * 2, normal.height(), QImage::Format_RGB32);
    QPainter p(&strip);
    p.drawImage(0, 0, normal);
    p.drawImage(normal.width(), 0, Disabled(normal));
    // The painter is ended before the strip is handed to the bitmap, so all drawing into it is
    // finished.
    p.end();
    bitmap.SetImage(strip);
    return true;
}
