#include "grid/core/paint/RotatedText.h"

#include <algorithm>
#include <cmath>

namespace grid {

platform::TPoint RotatedTextStart(const TRotatedTextInput &input)
{
    const double a = input.Angle * M_PI / 180.0;
    const double w = input.Extent.cx;
    const double h = input.Extent.cy;
    // The corners of the turned text relative to its starting point (the
    // baseline runs along (cos a, -sin a), the line downwards along
    // (sin a, cos a) on a screen whose y grows downwards).
    const double xs[] = {0, w * std::cos(a), h * std::sin(a), w * std::cos(a) + h * std::sin(a)};
    const double ys[] = {0, -w * std::sin(a), h * std::cos(a), -w * std::sin(a) + h * std::cos(a)};
    const double minX = *std::min_element(std::begin(xs), std::end(xs));
    const double maxX = *std::max_element(std::begin(xs), std::end(xs));
    const double minY = *std::min_element(std::begin(ys), std::end(ys));
    const double maxY = *std::max_element(std::begin(ys), std::end(ys));
    const int boxW = int(std::lround(maxX - minX));
    const int boxH = int(std::lround(maxY - minY));
    const platform::TRect r(input.Rect.Left + 2, input.Rect.Top + 2, input.Rect.Right - 2, input.Rect.Bottom - 2);
    int left = r.Left;
    switch (input.HAlign) {
    case platform::taLeftJustify: break;
    case platform::taRightJustify: left = r.Right - boxW; break;
    case platform::taCenter: left = r.Left + (r.Width() - boxW) / 2; break;
    }
    int top = r.Top;
    switch (input.VAlign) {
    case vtaTop: break;
    case vtaBottom: top = r.Bottom - boxH; break;
    case vtaCenter: top = r.Top + (r.Height() - boxH) / 2; break;
    }
    return platform::TPoint(left - int(std::lround(minX)), top - int(std::lround(minY)));
}

} // namespace grid
