#pragma once
// An off-screen picture with its own canvas.
//
// The pixels live in a 32-bit QImage. A new or resized bitmap is white.
// When Transparent is set, drawing the bitmap on a canvas leaves out the
// pixels of its transparent colour: a colour set with SetTransparentColor,
// or else the colour of its bottom-left pixel.
//
// PixelFormat tells how many bits a pixel holds: pfDevice and pf24bit keep
// opaque colours, pf32bit a premultiplied alpha beside them (the pixels of
// a pf32bit bitmap start transparent black when it is made or grown).
//
// A bitmap is an object of the component model, so that a grid cell can
// hold it among its objects; LiveCount() counts the bitmaps alive in the
// process (tests check what was freed).

#include "platform/core/Persistent.h"
#include "platform/graphics/Canvas.h"

#include <QImage>

#include <memory>

namespace platform {

enum TPixelFormat { pfDevice, pf24bit, pf32bit };

class TBitmap : public TObject {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    static int LiveCount();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    // Copies the pixels, size and transparency of source.
    void Assign(const TBitmap &source);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Resizing keeps the pixels that still fit, the rest is white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    bool Empty() const { return m_image.isNull() || Width() == 0 || Height() == 0; }

    TCanvas &Canvas();

    TPixelFormat PixelFormat() const { return m_pixelFormat; }
    // Converting to pf32bit makes every pixel opaque; from pf32bit drops the
    // alpha (the colours stay as stored).
    void SetPixelFormat(TPixelFormat value);
    // The pixels of one row for direct reading and writing (32 bits a pixel:
    // blue, green, red, then alpha or unused), with every drawing done so
    // far; null outside the bitmap.
    uchar *ScanLine(int row);

    bool Transparent = false;
    TColor TransparentColor() const;
    // clDefault returns to the bottom-left pixel's colour.
    void SetTransparentColor(TColor color) { m_transparentColor = color; }

    // The pixels, with every drawing done so far.
    const QImage &Image() const;
    // Replaces the pixels (converted to 32 bits; opaque unless pf32bit).
    void SetImage(const QImage &image);

private:
    QImage m_image;
    std::unique_ptr<TCanvas> m_canvas;
    TColor m_transparentColor = clDefault;
    TPixelFormat m_pixelFormat = pfDevice;
};

} // namespace platform
