#pragma once
// Picture files written by the tests themselves, and loading them.

#include "grid/markup/draw/PictureContainer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace testsupport {

// The image as the bytes of a PNG file.
inline QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A plain green w x h PNG file.
inline QByteArray Png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::green);
    return PngBytes(image);
}

// LoadFromStream over the bytes (decoding errors reach the caller).
inline void LoadPicture(grid::THTMLPicture &picture, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&buffer);
}

} // namespace testsupport
