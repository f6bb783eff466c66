/*
 * Builds the floating picture shown while a tab is dragged. The helpers rework QImage bitmaps in
 * place into 32-bit premultiplied form: they scale, paint a widget's grab onto a bitmap, force
 * every pixel opaque, or key one colour to a chosen alpha. A null input image is left as it is,
 * and ScaleImage makes the destination null. TAlphaBlendForm stores a premultiplied copy of its
 * picture and sizes itself to that copy. Each paint draws the copy at the form's constant opacity.
 */
#include "controls/tabs/SleekTabsDragImage.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace sleektabs {

void ScaleImage(const QImage &source, QImage &dest, double factor)
{
    if (source.isNull()) {
        dest = QImage();
        return;
    }
    // Each side is rounded, then raised to at least one pixel. For example, a 3-pixel width at
    // factor 0.1 gives lround(0.3) = 0, which becomes 1.
    const int w = std::max(1, int(std::lround(source.width() * factor)));
    const int h = std::max(1, int(std::lround(source.height() * factor)));
    dest = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void CopyControlToBitmap(QWidget *control, QImage &bitmap, int x, int y)
{
    if (!control || bitmap.isNull())
        return;
    QPainter painter(&bitmap);
    // Source mode overwrites the bitmap's pixels, alpha included, with the grab instead of
    // blending the grab over what is already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(x, y, control->grab());
}

void ConvertBitmapToGDIP(QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            line[x] |= 0xFF000000u;
    }
}

void SetColorAlpha(QImage &bitmap, TColor color, quint8 alpha)
{
    if (bitmap.isNull())
        return;
    if (bitmap.depth() != 32)
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The colour value's bytes in memory order, matched against the pixel's
    // blue, green and red bytes in that order.
    const quint8 b0 = quint8(color & 0xFF), b1 = quint8((color >> 8) & 0xFF), b2 = quint8((color >> 16) & 0xFF);
    // Integer premultiplication: alpha 128 on a red byte of 200 gives 128 * 200 / 255 = 100.
    auto scale = [alpha](quint8 v) { return quint32(alpha) * v / 255; };
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb p = line[x];
            const quint8 blue = quint8(p & 0xFF), green = quint8((p >> 8) & 0xFF), red = quint8((p >> 16) & 0xFF);
            if (blue != b0 || green != b1 || red != b2)
                continue;
            line[x] = (quint32(alpha) << 24) | (scale(red) << 16) | (scale(green) << 8) | scale(blue);
        }
    }
}

TAlphaBlendForm::TAlphaBlendForm(QWidget *owner, const QImage &picture, quint8 alpha)
    : platform::TForm(owner), FPicture(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)), FAlpha(alpha)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setProperty(DragImageProperty, true);
    resize(FPicture.size());
}

void TAlphaBlendForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode clears the previous frame to transparent first, so translucent parts do not
    // build up. The picture is then blended at FAlpha / 255; for example, 128 gives about 0.5.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(FAlpha / 255.0);
    painter.drawImage(0, 0, FPicture);
}

TAlphaBlendForm *CreateAlphaBlendForm(QWidget *owner, const QImage &bitmap, quint8 alpha)
{
    return new TAlphaBlendForm(owner, bitmap, alpha);
}

} // namespace sleektabs
