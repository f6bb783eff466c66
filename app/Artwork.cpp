/*
 * Draws the program's images with QPainter into new QImages: the maker logo at any size, the
 * 36-pixel menu icons and the 48-pixel language flags. Each call builds its image from scratch and
 * returns it by value, so no state is shared between calls. The logo and the menu tiles take their
 * colour from Band_Color, and every language flag goes through the one stripe-drawing helper,
 * Flag.
 */
#include "app/Artwork.h"

#include "app/WindowLook.h"
#include "platform/graphics/Graphics.h"

#include <QPainter>

#include <vector>

using platform::ColorToQColor;

QImage Maker_Logo(int size)
{
    // ARGB32 filled with transparent, so the corners outside the rounded tile stay see-through on
    // whatever the logo is drawn over.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 65-unit square, scaled to the size asked for.
    p.scale(size / 65.0, size / 65.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The circle (12..53) and both plus bars (29..36 across 18..47) are centred at 32.5, half of
    // 65, so the sign stays in the tile's middle at any scale.
    p.drawRoundedRect(QRectF(2, 2, 61, 61), 10, 10);
    p.setBrush(ColorToQColor(Band_Color));
    p.drawEllipse(QRectF(12, 12, 41, 41));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(29, 18, 7, 29));
    p.drawRect(QRectF(18, 29, 29, 7));
    return image;
}

QImage Menu_Icon(TMenuSign sign)
{
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorToQColor(Band_Color));
    // The tile leaves a 2-pixel transparent margin, and every sign below is drawn around the
    // centre point 18, 18.
    p.drawRoundedRect(QRectF(2, 2, 32, 32), 6, 6);
    QPen pen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (sign) {
    case TMenuSign::Plus:
        p.drawLine(QPointF(18, 10), QPointF(18, 26));
        p.drawLine(QPointF(10, 18), QPointF(26, 18));
        break;
    case TMenuSign::Folder:
        p.drawPolyline(QPolygonF({QPointF(9, 26), QPointF(9, 11), QPointF(15, 11), QPointF(17, 14), QPointF(27, 14),
                                  QPointF(27, 26), QPointF(9, 26)}));
        break;
    // The small plus at the top right is drawn first, then control falls through to draw the same
    // disk as Disk.
    case TMenuSign::DiskPlus:
        p.drawLine(QPointF(24, 6), QPointF(24, 12));
        p.drawLine(QPointF(21, 9), QPointF(27, 9));
        [[fallthrough]];
    case TMenuSign::Disk:
        p.drawRect(QRectF(10, 12, 16, 15));
        p.drawLine(QPointF(14, 12), QPointF(14, 17));
        p.drawLine(QPointF(14, 17), QPointF(22, 17));
        p.drawLine(QPointF(22, 17), QPointF(22, 12));
        break;
    case TMenuSign::Gear:
        p.drawEllipse(QPointF(18, 18), 5, 5);
        for (int i = 0; i < 8; ++i) {
            // save and restore keep each spoke's translate and rotate from adding up: spoke i is
            // turned i*45 degrees, so eight spokes from radius 7 to 10 go once round the circle.
            p.save();
            p.translate(18, 18);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, 7), QPointF(0, 10));
            p.restore();
        }
        break;
    case TMenuSign::In:
        p.drawLine(QPointF(8, 18), QPointF(22, 18));
        p.drawPolyline(QPolygonF({QPointF(17, 13), QPointF(22, 18), QPointF(17, 23)}));
        p.drawLine(QPointF(27, 10), QPointF(27, 26));
        break;
    case TMenuSign::Out:
        p.drawLine(QPointF(9, 10), QPointF(9, 26));
        p.drawLine(QPointF(14, 18), QPointF(28, 18));
        p.drawPolyline(QPolygonF({QPointF(23, 13), QPointF(28, 18), QPointF(23, 23)}));
        break;
    case TMenuSign::Calendar:
        p.drawRect(QRectF(9, 11, 18, 15));
        p.drawLine(QPointF(9, 16), QPointF(27, 16));
        p.drawLine(QPointF(13, 8), QPointF(13, 12));
        p.drawLine(QPointF(23, 8), QPointF(23, 12));
        break;
    case TMenuSign::Clock:
        p.drawEllipse(QPointF(18, 18), 9, 9);
        p.drawLine(QPointF(18, 18), QPointF(18, 12));
        p.drawLine(QPointF(18, 18), QPointF(22, 20));
        break;
    case TMenuSign::Arrow:
        p.drawLine(QPointF(18, 8), QPointF(18, 24));
        p.drawPolyline(QPolygonF({QPointF(12, 18), QPointF(18, 24), QPointF(24, 18)}));
        p.drawLine(QPointF(10, 28), QPointF(26, 28));
        break;
    case TMenuSign::Globe:
        p.drawEllipse(QPointF(18, 18), 9, 9);
        p.drawEllipse(QPointF(18, 18), 4, 9);
        p.drawLine(QPointF(9, 18), QPointF(27, 18));
        break;
    case TMenuSign::Info:
        p.drawEllipse(QPointF(18, 18), 9, 9);
        p.drawLine(QPointF(18, 16), QPointF(18, 23));
        p.drawPoint(QPointF(18, 12.5));
        break;
    }
    return image;
}

namespace {

QImage Flag(const std::vector<QColor> &stripes, bool vertical, bool cross = false)
{
    // Opaque RGB32 on white: the stripes fill only rows 8 to 39, so a white margin stays above and
    // below the flag.
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const int top = 8, height = 32;
    if (cross) {
        p.fillRect(0, top, 48, height, Qt::white);
        p.fillRect(20, top, 8, height, stripes.front());
        p.fillRect(0, top + 12, 48, 8, stripes.front());
    } else {
        const int n = static_cast<int>(stripes.size());
        // Each stripe runs from its own rounded-down start to the next stripe's start, so rounding
        // never leaves a gap. For example, three horizontal stripes over 32 rows start at 0, 10
        // and 21, giving heights of 10, 11 and 11.
        for (int i = 0; i < n; ++i) {
            if (vertical)
                p.fillRect(i * 48 / n, top, (i + 1) * 48 / n - i * 48 / n, height, stripes[static_cast<std::size_t>(i)]);
            else
                p.fillRect(0, top + i * height / n, 48, (i + 1) * height / n - i * height / n,
                           stripes[static_cast<std::size_t>(i)]);
        }
    }
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, top, 47, height - 1);
    return image;
}

} // namespace

QImage Language_Flag(TLanguageFlag language)
{
    const QColor red(0xCE, 0x11, 0x26), green(0x00, 0x8C, 0x45), gold(0xFF, 0xCC, 0x00), yellow(0xFF, 0xC4, 0x00);
    switch (language) {
    case TLanguageFlag::Italiano: return Flag({green, Qt::white, red}, true);
    case TLanguageFlag::Deutsch: return Flag({Qt::black, red, gold}, false);
    // The doubled yellow entry makes the middle band twice as tall: 8, 16 and 8 rows.
    case TLanguageFlag::Espanol: return Flag({red, yellow, yellow, red}, false);
    case TLanguageFlag::English: break;
    }
    // English, and any value the switch does not list, gets a red cross on white: 8-pixel bars
    // crossing around column 24 and row 24.
    return Flag({red}, false, true);
}
