#pragma once
// Colour and cursor values of the tab strip's settings.
//
// TColor is a 32-bit value $00BBGGRR (red in the low byte). clNone
// ($1FFFFFFF) and clDefault ($20000000) are special values; system colours
// are $FF0000xx, xx being the system colour index, and are resolved to RGB
// through a fixed table of their usual values. TCursor is a 16-bit cursor
// identifier. Both have names in saved settings text; RegisterSettingsNames()
// makes them known to the component-stream reader and writer.

#include <QString>

#include <cstdint>
#include <optional>

namespace sleektabs {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours: $FF000000 or the index.
inline constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);

// The RGB value ($00BBGGRR) of a colour: system colours take their value from
// the table, every other value is returned unchanged.
TColor ColorToRGB(TColor color);

std::optional<QString> ColorToIdent(TColor color);
std::optional<TColor> IdentToColor(const QString &ident);

using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;

std::optional<QString> CursorToIdent(TCursor cursor);
std::optional<TCursor> IdentToCursor(const QString &ident);

// Registers the colour names (type "TColor") and cursor names (type
// "TCursor") with the component-stream format. Safe to call repeatedly.
void RegisterSettingsNames();

} // namespace sleektabs
