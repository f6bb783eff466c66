/*
 * Integer placement helpers. RotatedExtent projects a turned text's size onto the axes, and
 * AlignRotatedText uses those four projections to move a cell rectangle's top-left corner to where
 * the rotated text starts. FitColumnWidths rescales a set of widths in place to fill a width.
 */
#include "grid/core/model/CellPlacement.h"

#include "platform/core/SysUtils.h"

#include <cmath>
#include <numbers>

namespace grid {

TRotatedExtent RotatedExtent(int cx, int cy, int angle)
{
    // Degrees to radians; at 90 degrees with Cx 100 and Cy 20 the cosine is nearly zero, giving Wc
    // 0, Hs 20, Ws 100, Hc 0.
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    TRotatedExtent e;
    e.Wc = std::abs(static_cast<int>(std::trunc(c * cx)));
    e.Hs = std::abs(static_cast<int>(std::trunc(s * cy)));
    e.Ws = std::abs(static_cast<int>(std::trunc(s * cx)));
    e.Hc = std::abs(static_cast<int>(std::trunc(c * cy)));
    return e;
}

void AlignRotatedText(platform::TRect &r, int hAlign, int vAlign, int angle, int wc, int hs, int ws, int hc)
{
    const int quadrant = angle <= 90 ? 1 : angle <= 180 ? 2 : angle <= 270 ? 3 : 4;
    const int left = r.Left;
    const int top = r.Top;
    const int right = r.Right;
    const int bottom = r.Bottom;
    // Integer division toward zero, as C++ divides.
    switch (hAlign) {
    case 0:
        r.Left = quadrant == 1 ? left : quadrant == 2 ? left + wc : quadrant == 3 ? left + hs + wc : left + hs;
        break;
    case 1:
        r.Left = quadrant == 1 ? right - wc - hs : quadrant == 2 ? right - hs : quadrant == 3 ? right : right - wc;
        break;
    case 2:
        switch (quadrant) {
        case 1: r.Left = left + (right - left - hs - wc) / 2; break;
        case 2: r.Left = right - (right - left + hs - wc) / 2; break;
        case 3: r.Left = right - (right - left - hs - wc) / 2; break;
        default: r.Left = left + (right - left + hs - wc) / 2; break;
        }
        break;
    default:
        break;
    }
    // The free height halved and negated: top 0, bottom 100, Hc 20 and Ws 0 give m = -40, so a
    // centred first-quadrant text starts at 40.
    const int m = (top - bottom + hc + ws) / 2;
    switch (vAlign) {
    case 0:
        r.Top = quadrant == 1 ? top + ws : quadrant == 2 ? top + ws + hc : quadrant == 3 ? top + hc : top;
        break;
    case 1:
        r.Top = quadrant == 1 ? top - m + ws : quadrant == 2 ? top - m + ws + hc : quadrant == 3 ? top - m + hc : top - m;
        break;
    case 2:
        r.Top = quadrant == 1 ? bottom - hc : quadrant == 2 ? bottom : quadrant == 3 ? bottom - ws : bottom - hc - ws;
        break;
    default:
        break;
    }
}

bool FitColumnWidths(std::vector<int> &widths, int available, int lines)
{
    const int count = static_cast<int>(widths.size());
    if (count == 0)
        return false;
    long long sum = 0;
    for (int w : widths)
        sum += w;
    if (sum == available)
        return false;
    // Room leaves out the grid lines: widths 100 and 50 fitted into 301 with 1 line scale by 2, to
    // 200 and 100.
    const int room = available - lines;
    if (sum == 0) {
        // Nothing to keep the proportions of: equal shares.
        for (int &w : widths)
            w = room / count;
    } else {
        const double factor = static_cast<double>(room) / static_cast<double>(sum);
        long long total = 0;
        for (int w : widths)
            total += platform::Round(factor * w);
        for (int &w : widths)
            w = static_cast<int>(platform::Round(static_cast<double>(w) * static_cast<double>(total) /
                                                 static_cast<double>(sum)));
    }
    long long newSum = 0;
    for (int w : widths)
        newSum += w;
    long long rest = room - newSum;
    // Leftover pixels are spread evenly only when they outnumber the columns: widths 10, 10, 10
    // with a room of 100 become 33 each, and the 1 pixel left goes to the first widest, giving 34,
    // 33, 33.
    if (count > 1 && rest > count) {
        const long long each = rest / count;
        for (int &w : widths)
            w += static_cast<int>(each);
        rest -= each * count;
    }
    int widest = 0;
    for (int k = 1; k < count; ++k)
        if (widths[k] > widths[widest])
            widest = k;
    widths[widest] += static_cast<int>(rest);
    return true;
}

} // namespace grid
