/*
 * Channel arithmetic on $00BBGGRR colour values. Each operation resolves system colours through
 * ColorValueToRGB, splits the value into bytes and works per channel in doubles. It then clamps
 * back to 0..255 with clampChannel and packs the result with rgb. ColorToHTMLHex alone works on
 * the raw, unresolved value.
 */
#include "ColorMath.h"

#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <array>

namespace grid {

namespace {

constexpr TColorValue rgb(int r, int g, int b)
{
    return TColorValue(r) | TColorValue(g) << 8 | TColorValue(b) << 16;
}


int red(TColorValue c) { return int(c & 0xFF); }
int green(TColorValue c) { return int((c >> 8) & 0xFF); }
int blue(TColorValue c) { return int((c >> 16) & 0xFF); }

int clampChannel(double value)
{
    // NaN and negative values fail value > 0 and come out as 0.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<int>(platform::Round(value));
}

} // namespace

bool IsSystemColorValue(TColorValue color)
{
    return platform::IsSystemColor(static_cast<platform::TColor>(color));
}

TColorValue ColorValueToRGB(TColorValue color)
{
    // The platform's one table, so the grid resolves a system colour exactly
    // as every control does.
    return static_cast<TColorValue>(platform::ColorToRGB(static_cast<platform::TColor>(color)));
}

TColorValue HalveColor(TColorValue color)
{
    const TColorValue c = ColorValueToRGB(color);
    // The shift rounds down: 201 becomes 100.
    return rgb(red(c) >> 1, green(c) >> 1, blue(c) >> 1);
}

TColorValue BrightenColor(TColorValue color, int percent)
{
    const TColorValue c = ColorValueToRGB(color);
    // With percent 20, a channel of 200 gives 240, and one of 230 gives 276, clamped to 255.
    auto channel = [percent](int v) { return clampChannel(v + (double(v) * percent) / 100.0); };
    return rgb(channel(red(c)), channel(green(c)), channel(blue(c)));
}

TColorValue GetGradientColor(TColorValue from, TColorValue to, int start, int position, int end)
{
    if (to == kColorNone)
        return from;
    const TColorValue f = ColorValueToRGB(from);
    const TColorValue t = ColorValueToRGB(to);
    // An empty span returns before the division by zero.
    if (end == start)
        return f;
    const double span = static_cast<double>(end) - start;
    // With start 0, end 10 and position 4, a red going from 0 to 255 gives Round(255 / 10 * 4) =
    // 102.
    auto channel = [span, position](int a, int b) {
        return clampChannel(a + platform::Round((b - a) / span * position));
    };
    return rgb(channel(red(f), red(t)), channel(green(f), green(t)), channel(blue(f), blue(t)));
}

QString ColorToHTMLHex(TColorValue color)
{
    // For example, 0x00FF8000 gives "0080FF": red, green, blue read from the low byte up.
    return QStringLiteral("%1%2%3")
        .arg(red(color), 2, 16, QChar(u'0'))
        .arg(green(color), 2, 16, QChar(u'0'))
        .arg(blue(color), 2, 16, QChar(u'0'))
        .toUpper();
}

} // namespace grid
