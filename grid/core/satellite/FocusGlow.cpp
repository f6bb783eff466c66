/*
 * Builds the focus glow picture in three stages. MakeShadowMask draws a white rounded frame on
 * black in a 24-bit bitmap and blurs it with BlurBitmap, which runs BlurLine over the rows and
 * then the columns using a kernel from MakeGaussKernel. TGridAlphaMask::MergeMask then turns the
 * mask's red channel into alpha over a solid fill and premultiplies the colours. MakeFocusGlow
 * runs this sequence with the glow constants, and FocusGlowGeometry gives the matching window
 * rectangle and frame-shaped region around a cell.
 */
#include "grid/core/satellite/FocusGlow.h"

#include "platform/core/SysUtils.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace grid {

using platform::TBitmap;
using platform::TRect;

TGaussKernel MakeGaussKernel(double radius)
{
    TGaussKernel k;
    const float r = static_cast<float>(radius);
    float sum = 0;
    // Samples the curve at 21 points, offsets -10..10 around centre index 10, scaled by the
    // radius; for radius 3, tap 20 sits at x = 10/3 and weighs exp(-5.56) ≈ 0.0039 before
    // normalising.
    for (int i = 0; i <= 20; ++i) {
        const float x = static_cast<float>(i - 10) / r;
        k.Weight[i] = std::exp(-x * x / 2.0f);
        sum += k.Weight[i];
    }
    for (float &w : k.Weight)
        w /= sum;
    // Leave out the tails while together they weigh less than half a grey
    // level of a white pixel.
    int half = 10;
    float tail = 0;
    // Each pass drops the outermost pair still kept, and half > 1 keeps at least three taps; for
    // radius 3 the weights sum to about 7.52, so tap 20 normalises to about 0.0005, the first pass
    // adds 0.001 (under 1/510 ≈ 0.002), the second adds about 0.003 for tap 19, and the loop ends
    // with HalfWidth 8.
    while (tail < 1.0f / 510.0f && half > 1) {
        tail += 2 * k.Weight[10 + half];
        --half;
    }
    k.HalfWidth = half;
    // Renormalises over the kept taps so a flat run keeps its level, and zeroes the dropped slots
    // so Weight agrees with HalfWidth.
    float kept = 0;
    for (int i = 10 - half; i <= 10 + half; ++i)
        kept += k.Weight[i];
    for (int i = 0; i <= 20; ++i)
        k.Weight[i] = (i < 10 - half || i > 10 + half) ? 0.0f : k.Weight[i] / kept;
    return k;
}

void BlurLine(const TGaussKernel &kernel, quint32 *pixels, int count)
{
    if (count <= 0)
        return;
    // Results go to a scratch line first because each output pixel reads neighbours that must
    // still hold their unblurred values.
    std::vector<quint32> out(static_cast<size_t>(count));
    const int half = kernel.HalfWidth;
    for (int a = 0; a < count; ++a) {
        double sum[3] = {0, 0, 0};
        for (int t = -half; t <= half; ++t) {
            // Indices outside 0..count-1 clamp to the end pixels; the kernel is symmetric, so
            // pairing pixel a - t with weight 10 + t is the centred sum.
            const quint32 p = pixels[std::clamp(a - t, 0, count - 1)];
            const double w = kernel.Weight[10 + t];
            sum[0] += w * (p & 0xFF);
            sum[1] += w * ((p >> 8) & 0xFF);
            sum[2] += w * ((p >> 16) & 0xFF);
        }
        // Only the three colour bytes are blurred; the top byte is carried over from the original
        // pixel.
        quint32 v = pixels[a] & 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            // The weights sum to one only up to rounding: a run of equal
            // pixels must keep its value, not lose a level to truncation.
            const double s = std::floor(sum[c] + 1e-4);
            // Clamps to 0..255; for example a run of 200s summing to 199.99998 floors to 200 after
            // the nudge, not 199.
            const quint32 level = s <= 0 ? 0u : (s >= 255 ? 255u : static_cast<quint32>(s));
            v |= level << (8 * c);
        }
        out[static_cast<size_t>(a)] = v;
    }
    std::copy(out.begin(), out.end(), pixels);
}

namespace {

// Treats each scan line as packed 32-bit pixels.
quint32 *Row(TBitmap &bitmap, int y) { return reinterpret_cast<quint32 *>(bitmap.ScanLine(y)); }

// True for indices 0..20 and for the last 20; only those lines are blurred, and the others copy
// index 15.
bool BlurredLine(int index, int count) { return index <= 20 || index >= count - 20; }

} // namespace

void BlurBitmap(TBitmap &bitmap, double radius)
{
    if (bitmap.PixelFormat() != platform::pf24bit)
        throw platform::Exception(QStringLiteral("Blur only works for 24-bit bitmaps"));
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    // !(radius > 0) also rejects NaN; an empty bitmap or a zero radius leaves the pixels as they
    // were.
    if (w <= 0 || h <= 0 || !(radius > 0))
        return;
    const TGaussKernel kernel = MakeGaussKernel(radius);
    // Horizontal pass; rows ascend, so row 15 is already blurred when the first middle row (21,
    // once h is at least 42) copies it, and for h up to 41 no row is copied.
    for (int y = 0; y < h; ++y) {
        quint32 *row = Row(bitmap, y);
        if (BlurredLine(y, h))
            BlurLine(kernel, row, w);
        else
            std::copy(Row(bitmap, 15), Row(bitmap, 15) + w, row);
    }
    std::vector<quint32> line(static_cast<size_t>(h));
    // Vertical pass over the row-blurred picture: each blurred column is gathered into line,
    // blurred and written back, while middle columns take column 15 of the same row, which this
    // loop has already finished.
    for (int x = 0; x < w; ++x) {
        if (BlurredLine(x, w)) {
            for (int y = 0; y < h; ++y)
                line[static_cast<size_t>(y)] = Row(bitmap, y)[x];
            BlurLine(kernel, line.data(), h);
            for (int y = 0; y < h; ++y)
                Row(bitmap, y)[x] = line[static_cast<size_t>(y)];
        } else {
            for (int y = 0; y < h; ++y)
                Row(bitmap, y)[x] = Row(bitmap, y)[15];
        }
    }
}

void MakeShadowMask(TBitmap &bitmap, int w, int h, int penWidth, int corner, double radius)
{
    bitmap.SetPixelFormat(platform::pf24bit);
    // SetSize clamps negative sizes to zero; FillRect and RoundRect still get the raw values.
    bitmap.SetSize(std::max(0, w), std::max(0, h));
    platform::TCanvas &c = bitmap.Canvas();
    c.Brush.Color = platform::clBlack;
    c.Brush.Style = platform::bsSolid;
    c.FillRect(TRect(0, 0, w, h));
    // Half the pen width plus 2 keeps the stroke, which is centred on the rectangle's edge, inside
    // the bitmap; the glow's pen of 4 gives an inset of 4.
    const int inset = penWidth / 2 + 2;
    c.Pen.Color = platform::clWhite;
    c.Pen.Style = platform::psSolid;
    // A pen width below 1 paints a filled white shape; otherwise the black brush leaves the inside
    // dark, so only the outline is white.
    if (penWidth < 1) {
        c.Pen.Width = 1;
        c.Brush.Color = platform::clWhite;
    } else {
        c.Pen.Width = penWidth;
        c.Brush.Color = platform::clBlack;
    }
    c.RoundRect(inset, inset, w - inset, h - inset, corner, corner);
    // Puts the pen width back to 1 after the wide stroke.
    c.Pen.Width = 1;
    if (radius > 0)
        BlurBitmap(bitmap, radius);
}

// The bitmap is 32-bit from construction on, and the opacity starts at 255.
TGridAlphaMask::TGridAlphaMask() { SetPixelFormat(platform::pf32bit); }

void TGridAlphaMask::Assign(const TBitmap &source)
{
    // Another alpha mask always gives its opacity, but its pixels only when both are the same
    // size, copied four bytes per pixel row by row; at another size the pixels stay as they are.
    if (const auto *mask = dynamic_cast<const TGridAlphaMask *>(&source)) {
        FOpacity = mask->FOpacity;
        if (mask->Width() == Width() && mask->Height() == Height()) {
            for (int y = 0; y < Height(); ++y) {
                const uchar *from = mask->Image().constScanLine(y);
                std::copy(from, from + 4 * Width(), ScanLine(y));
            }
        }
        return;
    }
    // Any other bitmap goes through the base copy and is then converted back, so the class keeps
    // its 32-bit format.
    TBitmap::Assign(source);
    SetPixelFormat(platform::pf32bit);
}

void TGridAlphaMask::MergeMask(TBitmap &mask, TBitmap &bitmap, platform::TColor)
{
    if (bitmap.PixelFormat() != platform::pf24bit)
        return;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    // A mask that does not cover the colours would be read past its rows.
    if (mask.PixelFormat() != platform::pf24bit || mask.Width() < w || mask.Height() < h)
        return;
    // Size and format follow the colour bitmap; a larger mask's extra pixels are ignored.
    SetPixelFormat(platform::pf32bit);
    SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        const quint32 *m = Row(mask, y);
        const quint32 *b = Row(bitmap, y);
        quint32 *d = Row(*this, y);
        for (int x = 0; x < w; ++x) {
            // Bits 16..23 of the mask pixel give the alpha; for example, mask red 128 and a colour
            // byte of 151 give 151 × 128 / 255 ≈ 75.8, stored as 76.
            const quint32 alpha = (m[x] >> 16) & 0xFF;
            quint32 v = alpha << 24;
            for (int ch = 0; ch < 3; ++ch) {
                const double scaled = ((b[x] >> (8 * ch)) & 0xFF) * alpha / 255.0;
                v |= static_cast<quint32>(std::nearbyint(scaled)) << (8 * ch);
            }
            d[x] = v;
        }
    }
}

TFocusGlowGeometry FocusGlowGeometry(const TRect &cell)
{
    TFocusGlowGeometry g;
    // The window grows by 4 on the left and top and by 5 on the right and bottom, hence +9; a 100
    // × 20 cell gets a 109 × 29 window at (Left - 4, Top - 4).
    const int w = cell.Width() + 9;
    const int h = cell.Height() + 9;
    g.Window = platform::Bounds(cell.Left - 4, cell.Top - 4, w, h);
    // The cell rectangle lies inside the window, so XOR removes it and leaves a frame 4 pixels
    // wide on two sides and 5 on the other two.
    g.Shape = QRegion(0, 0, w, h).xored(QRegion(4, 4, cell.Width(), cell.Height()));
    return g;
}

void MakeFocusGlow(TGridAlphaMask &glow, int w, int h)
{
    TBitmap mask;
    // With pen 4 the white outline is centred 4 pixels in from each edge before the blur of radius
    // 3 spreads it.
    MakeShadowMask(mask, w, h, FocusGlowPenWidth, FocusGlowCorner, FocusGlowRadius);
    TBitmap fill;
    // A solid fill of the glow colour, the same size as the mask, so MergeMask's coverage check
    // passes.
    fill.SetPixelFormat(platform::pf24bit);
    fill.SetSize(std::max(0, w), std::max(0, h));
    fill.Canvas().Brush.Color = FocusGlowColor;
    fill.Canvas().Pen.Color = FocusGlowColor;
    fill.Canvas().FillRect(TRect(0, 0, w, h));
    glow.MergeMask(mask, fill, FocusGlowColor);
    // The opacity is stored apart from the per-pixel alpha that comes from the mask.
    glow.SetOpacity(FocusGlowOpacity);
}

} // namespace grid
