#pragma once
// The pixels of the soft glow framing an edited cell, free of widgets.
//
// The glow is a rounded-rectangle outline (MakeShadowMask) softened by a
// Gaussian blur (BlurBitmap) and merged with a fill colour into a
// premultiplied 32-bit picture (TGridAlphaMask::MergeMask), whose red
// channel of the mask becomes the alpha. FocusGlowGeometry says where the
// window goes and which part of it shows (the frame, not the cell).
//
// The blur relies on the mask being constant along the middle of each
// axis: only the 21 lines at each end are blurred, the lines between them
// copy line 15. It works on 24-bit bitmaps only and refuses others with
// platform::Exception "Blur only works for 24-bit bitmaps", unchanged.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"

#include <QRegion>

#include <array>

namespace grid {

// The taps of a Gaussian blur: Weight[10 - HalfWidth .. 10 + HalfWidth]
// (summing to one) are used, the rest are zero.
struct TGaussKernel {
    int HalfWidth = 0;
    std::array<float, 21> Weight{};
    int Taps() const { return 2 * HalfWidth + 1; }
};

// The kernel for Radius (> 0): 21 weights of a normal curve of that
// deviation, cut where the two tails left out weigh less than 1/510 (half
// of one grey level), the kept taps normalised again.
TGaussKernel MakeGaussKernel(double radius);

// Blurs one line of Count pixels of 32 bits (blue, green, red, unused),
// each channel on its own; pixels beyond the ends repeat the end pixels.
// The results are truncated to 0..255.
void BlurLine(const TGaussKernel &kernel, quint32 *pixels, int count);

// Raises platform::Exception unless Bitmap is pf24bit (see above).
void BlurBitmap(platform::TBitmap &bitmap, double radius);

// Bitmap becomes a 24-bit W x H picture, black, with a white rounded
// rectangle from (c + 2, c + 2) to (W - c - 2, H - c - 2), c = PenWidth / 2,
// corners Corner x Corner: filled when PenWidth < 1, else an outline of
// that width; then blurred by Radius when it is above 0.
void MakeShadowMask(platform::TBitmap &bitmap, int w, int h, int penWidth, int corner, double radius);

// A premultiplied 32-bit picture (blue, green, red, alpha) with the
// constant opacity it is shown with.
class TGridAlphaMask : public platform::TBitmap {
public:
    TGridAlphaMask();

    // From another alpha mask of the same size: the opacity and the pixels;
    // from any other bitmap: the bitmap's pixels, made 32-bit again.
    void Assign(const platform::TBitmap &source);

    // Only for a 24-bit Bitmap (anything else changes nothing): takes its
    // size; each pixel's alpha is the red value of Mask's pixel there, its
    // colours Bitmap's scaled by alpha / 255 (rounded, ties to even). Mask
    // must be 24-bit and cover Bitmap, else nothing changes. Color is not
    // used.
    void MergeMask(platform::TBitmap &mask, platform::TBitmap &bitmap, platform::TColor color);

    quint8 Opacity() const { return FOpacity; }
    void SetOpacity(quint8 value) { FOpacity = value; }

private:
    quint8 FOpacity = 255;
};

// Where the glow of a cell goes: the window is the cell's screen rectangle
// grown by 4 pixels to the left and top and 5 to the right and bottom; its
// shape is the window minus the cell, so only the frame shows.
struct TFocusGlowGeometry {
    platform::TRect Window; // screen coordinates
    QRegion Shape;          // window coordinates
};
TFocusGlowGeometry FocusGlowGeometry(const platform::TRect &cellOnScreen);

// The glow's fill colour, pen width, corner, blur radius and opacity.
inline constexpr platform::TColor FocusGlowColor = 0xFDD397;
inline constexpr int FocusGlowPenWidth = 4;
inline constexpr int FocusGlowCorner = 5;
inline constexpr double FocusGlowRadius = 3.0;
inline constexpr quint8 FocusGlowOpacity = 230;

// The glow's picture for a W x H window: the blurred frame mask merged
// with the fill colour.
void MakeFocusGlow(TGridAlphaMask &glow, int w, int h);

} // namespace grid
