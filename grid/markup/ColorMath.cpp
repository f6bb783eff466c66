#include "ColorMath.h"

#include "platform/core/SysUtils.h"

#include <algorithm>
#include <array>

namespace grid {

namespace {

constexpr TColorValue rgb(int r, int g, int b)
{
    return TColorValue(r) | TColorValue(g) << 8 | TColorValue(b) << 16;
}

// Default colours of the desktop's system colour indexes 0..30.
constexpr std::array<TColorValue, 31> kSystemColors = {
    rgb(200, 200, 200), // scroll bar
    rgb(0, 0, 0),       // desktop background
    rgb(153, 180, 209), // active caption
    rgb(191, 205, 219), // inactive caption
    rgb(240, 240, 240), // menu
    rgb(255, 255, 255), // window
    rgb(100, 100, 100), // window frame
    rgb(0, 0, 0),       // menu text
    rgb(0, 0, 0),       // window text
    rgb(0, 0, 0),       // caption text
    rgb(180, 180, 180), // active border
    rgb(244, 247, 252), // inactive border
    rgb(171, 171, 171), // application workspace
    rgb(51, 153, 255),  // highlight
    rgb(255, 255, 255), // highlight text
    rgb(240, 240, 240), // button face
    rgb(160, 160, 160), // button shadow
    rgb(109, 109, 109), // gray text
    rgb(0, 0, 0),       // button text
    rgb(0, 0, 0),       // inactive caption text
    rgb(255, 255, 255), // button highlight
    rgb(105, 105, 105), // 3D dark shadow
    rgb(227, 227, 227), // 3D light
    rgb(0, 0, 0),       // info text
    rgb(255, 255, 225), // info background
    rgb(0, 0, 0),       // (unused index)
    rgb(0, 102, 204),   // hot light
    rgb(185, 209, 234), // gradient active caption
    rgb(215, 228, 242), // gradient inactive caption
    rgb(51, 153, 255),  // menu highlight
    rgb(240, 240, 240), // menu bar
};

int red(TColorValue c) { return int(c & 0xFF); }
int green(TColorValue c) { return int((c >> 8) & 0xFF); }
int blue(TColorValue c) { return int((c >> 16) & 0xFF); }

int clampChannel(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<int>(platform::Round(value));
}

} // namespace

bool IsSystemColorValue(TColorValue color)
{
    return (color & 0xFF000000u) == 0xFF000000u && (color & 0x00FFFF00u) == 0;
}

TColorValue ColorValueToRGB(TColorValue color)
{
    if (IsSystemColorValue(color)) {
        const TColorValue index = color & 0xFF;
        return index < kSystemColors.size() ? kSystemColors[index] : 0;
    }
    return color;
}

TColorValue HalveColor(TColorValue color)
{
    const TColorValue c = ColorValueToRGB(color);
    return rgb(red(c) >> 1, green(c) >> 1, blue(c) >> 1);
}

TColorValue BrightenColor(TColorValue color, int percent)
{
    const TColorValue c = ColorValueToRGB(color);
    auto channel = [percent](int v) { return clampChannel(v + (double(v) * percent) / 100.0); };
    return rgb(channel(red(c)), channel(green(c)), channel(blue(c)));
}

TColorValue GetGradientColor(TColorValue from, TColorValue to, int start, int position, int end)
{
    if (to == kColorNone)
        return from;
    const TColorValue f = ColorValueToRGB(from);
    const TColorValue t = ColorValueToRGB(to);
    if (end == start)
        return f;
    const double span = static_cast<double>(end) - start;
    auto channel = [span, position](int a, int b) {
        return clampChannel(a + platform::Round((b - a) / span * position));
    };
    return rgb(channel(red(f), red(t)), channel(green(f), green(t)), channel(blue(f), blue(t)));
}

QString ColorToHTMLHex(TColorValue color)
{
    return QStringLiteral("%1%2%3")
        .arg(red(color), 2, 16, QChar(u'0'))
        .arg(green(color), 2, 16, QChar(u'0'))
        .arg(blue(color), 2, 16, QChar(u'0'))
        .toUpper();
}

} // namespace grid
