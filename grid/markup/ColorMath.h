#pragma once
// Colour arithmetic of the grid suite on 32-bit colour values: $00BBGGRR
// (red in the low byte), clNone = $1FFFFFFF, system colours $FF0000nn.

#include <QString>

namespace grid {

using TColorValue = quint32;

constexpr TColorValue kColorNone = 0x1FFFFFFF;

// True for a system colour ($FF0000nn).
bool IsSystemColorValue(TColorValue color);

// A system colour turned into its RGB value through the platform's fixed
// table; any other value (clNone included) unchanged.
TColorValue ColorValueToRGB(TColorValue color);

// The resolved colour with each channel halved (a darker shade).
TColorValue HalveColor(TColorValue color);

// The resolved colour with each channel c replaced by Round(c + c * percent
// / 100), kept within 0..255. Negative percentages darken.
TColorValue BrightenColor(TColorValue color, int percent);

// The colour at position of a linear gradient from `from` to `to` over
// start..end: each channel from + Round((to - from) / (end - start) *
// position). A `to` of clNone answers `from` unchanged; an empty span
// (end = start) answers the resolved `from`.
TColorValue GetGradientColor(TColorValue from, TColorValue to, int start, int position, int end);

// "RRGGBB" in upper-case hexadecimal from the low three bytes (red is the
// low byte); system colours are not resolved.
QString ColorToHTMLHex(TColorValue color);

} // namespace grid
