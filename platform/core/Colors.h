#pragma once
// Colour values as the components name them.
//
// A TColor is a 32-bit value laid out $00BBGGRR (red in the low byte).
// Values $FF0000xx name a system colour: the low byte indexes one fixed
// table, so a system colour looks the same on every machine and in every
// test, whichever component resolves it. clNone ($1FFFFFFF) means "no
// colour"; clDefault ($20000000) means "the control's own default".
// QtCore only, so logic cores can do colour arithmetic without widgets.

#include <cstdint>
#include <optional>

class QString;

namespace platform {

using TColor = std::int32_t;

constexpr TColor TColorFromRGB(int r, int g, int b)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(b & 0xFF) << 16) |
                               (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                               static_cast<std::uint32_t>(r & 0xFF));
}

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours (index = low byte).
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// Plain $00BBGGRR value of a colour: system colours through the fixed
// table; an unknown system index gives black. clNone and clDefault come
// back unchanged.
TColor ColorToRGB(TColor color);

// Whether the value names a system colour ($FF0000xx).
constexpr bool IsSystemColor(TColor color)
{
    return (static_cast<std::uint32_t>(color) & 0xFFFFFF00u) == 0xFF000000u;
}

// The name of a colour in saved settings ("clSilver", "clWindow"...), none
// for a colour without one; and the colour of a name (letter case ignored).
std::optional<QString> ColorToIdent(TColor color);
std::optional<TColor> IdentToColor(const QString &ident);

// A colour as settings text: its name when it has one, else "$" and eight
// upper-case hexadecimal digits of the 32-bit value ("$00C0FFEE").
QString ColorToString(TColor color);
// The colour of a settings text: a name (letter case ignored) or a number,
// decimal (an optional "-") or hexadecimal after "$" or "0x" (eight digits
// at most, read as the 32 bits they spell). Blanks around it are ignored.
// Anything else raises EConvertError "'<text>' is not a valid colour".
TColor StringToColor(const QString &text);

// Makes the colour names known to the component-stream reader and writer
// as the named constants of type "TColor". Safe to call repeatedly.
void RegisterColorNames();

} // namespace platform
