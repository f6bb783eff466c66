#pragma once
// Bitmaps the program carries with it, looked up by name (letter case
// ignored), as the components load their bitmap resources. The store holds
// the grid's tree-node glyphs "ESGLEAFCLOSE", "ESGLEAFOPEN", "XPNODEC" and
// "XPNODEO" (our own pixel art; the top-left pixel is the transparent key
// colour); components may add their own.

#include "platform/core/SysUtils.h"
#include "platform/graphics/Bitmap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <initializer_list>
#include <utility>

namespace platform {

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// Replaces the bitmap's pixels with the resource; raises EResNotFound
// "Resource <name> not found" for a name the store does not hold.
void LoadBitmapResource(TBitmap &bitmap, const QString &name);
bool HasBitmapResource(const QString &name);
// A picture drawn as text, one character per pixel: each row a string of
// equal length, the palette giving each character its colour (RGB);
// characters without one are black.
QImage PixelArt(std::initializer_list<const char *> rows, std::initializer_list<std::pair<char, QRgb>> palette);

// Adds or replaces a resource.
void RegisterBitmapResource(const QString &name, const QImage &image);

// Raw-data resources (the bytes of a file the program carries), by name
// (letter case ignored) or by number. Find answers false, data untouched,
// when there is none; Load raises EResNotFound naming it.
void RegisterDataResource(const QString &name, const QByteArray &data);
void RegisterDataResource(int id, const QByteArray &data);
bool FindDataResource(const QString &name, QByteArray &data);
bool FindDataResource(int id, QByteArray &data);
QByteArray LoadDataResource(int id);

} // namespace platform
