/*
 * Resolves, names and parses TColor values. System colours map to plain $00BBGGRR values through
 * one fixed table of 31 entries indexed by the low byte. Named colours come from a second table
 * that serves lookups in both directions, each a linear scan. ColorToString and StringToColor
 * build on the name lookup and fall back to hexadecimal or decimal numbers. RegisterColorNames
 * hands the same lookup to the component-stream registry under the type name "TColor".
 */
#include "platform/core/Colors.h"

#include "platform/core/ComponentStream.h"
#include "platform/core/SysUtils.h"

#include <QString>

#include <array>
#include <cstddef>
#include <mutex>

namespace platform {

namespace {

// One fixed table for the system colours, so a look never depends on the
// desktop theme of the machine it runs on. Values are $00BBGGRR.
constexpr std::array<TColor, 31> kSystemColors = {
    TColorFromRGB(0xC8, 0xC8, 0xC8), // 0 scroll bar
    TColorFromRGB(0x00, 0x00, 0x00), // 1 desktop background
    TColorFromRGB(0x99, 0xB4, 0xD1), // 2 active caption
    TColorFromRGB(0xBF, 0xCD, 0xDB), // 3 inactive caption
    TColorFromRGB(0xF0, 0xF0, 0xF0), // 4 menu
    TColorFromRGB(0xFF, 0xFF, 0xFF), // 5 window
    TColorFromRGB(0x64, 0x64, 0x64), // 6 window frame
    TColorFromRGB(0x00, 0x00, 0x00), // 7 menu text
    TColorFromRGB(0x00, 0x00, 0x00), // 8 window text
    TColorFromRGB(0x00, 0x00, 0x00), // 9 caption text
    TColorFromRGB(0xB4, 0xB4, 0xB4), // 10 active border
    TColorFromRGB(0xF4, 0xF7, 0xFC), // 11 inactive border
    TColorFromRGB(0xAB, 0xAB, 0xAB), // 12 application work space
    TColorFromRGB(0x00, 0x78, 0xD7), // 13 highlight
    TColorFromRGB(0xFF, 0xFF, 0xFF), // 14 highlight text
    TColorFromRGB(0xF0, 0xF0, 0xF0), // 15 button face
    TColorFromRGB(0xA0, 0xA0, 0xA0), // 16 button shadow
    TColorFromRGB(0x6D, 0x6D, 0x6D), // 17 grey text
    TColorFromRGB(0x00, 0x00, 0x00), // 18 button text
    TColorFromRGB(0x00, 0x00, 0x00), // 19 inactive caption text
    TColorFromRGB(0xFF, 0xFF, 0xFF), // 20 button highlight
    TColorFromRGB(0x69, 0x69, 0x69), // 21 3D dark shadow
    TColorFromRGB(0xE3, 0xE3, 0xE3), // 22 3D light
    TColorFromRGB(0x00, 0x00, 0x00), // 23 info text
    TColorFromRGB(0xFF, 0xFF, 0xE1), // 24 info background
    TColorFromRGB(0x00, 0x00, 0x00), // 25 (unused)
    TColorFromRGB(0x00, 0x66, 0xCC), // 26 hot light
    TColorFromRGB(0xB9, 0xD1, 0xEA), // 27 gradient active caption
    TColorFromRGB(0xD7, 0xE4, 0xF2), // 28 gradient inactive caption
    TColorFromRGB(0x33, 0x99, 0xFF), // 29 menu highlight
    TColorFromRGB(0xF0, 0xF0, 0xF0), // 30 menu bar
};

} // namespace

// clBtnFace is $FF00000F, so its low byte 15 picks the button-face entry, $00F0F0F0. The table
// holds indices 0 to 30, so a system value such as $FF000040 (index 64) gives clBlack instead of
// reading past the end.
TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color)) {
        const auto index = static_cast<std::size_t>(color & 0xFF);
        return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
    }
    return color;
}

namespace {

struct ColorName {
    TColor value;
    const char *name;
};

// Index 25 has no entry, so SystemColor(25) has no name and is written as the number $FF000019.
// Both lookups scan from the top and return the first entry that matches.
constexpr std::array<ColorName, 52> colorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {SystemColor(0), "clScrollBar"},
    {SystemColor(1), "clBackground"},
    {SystemColor(2), "clActiveCaption"},
    {SystemColor(3), "clInactiveCaption"},
    {SystemColor(4), "clMenu"},
    {SystemColor(5), "clWindow"},
    {SystemColor(6), "clWindowFrame"},
    {SystemColor(7), "clMenuText"},
    {SystemColor(8), "clWindowText"},
    {SystemColor(9), "clCaptionText"},
    {SystemColor(10), "clActiveBorder"},
    {SystemColor(11), "clInactiveBorder"},
    {SystemColor(12), "clAppWorkSpace"},
    {SystemColor(13), "clHighlight"},
    {SystemColor(14), "clHighlightText"},
    {SystemColor(15), "clBtnFace"},
    {SystemColor(16), "clBtnShadow"},
    {SystemColor(17), "clGrayText"},
    {SystemColor(18), "clBtnText"},
    {SystemColor(19), "clInactiveCaptionText"},
    {SystemColor(20), "clBtnHighlight"},
    {SystemColor(21), "cl3DDkShadow"},
    {SystemColor(22), "cl3DLight"},
    {SystemColor(23), "clInfoText"},
    {SystemColor(24), "clInfoBk"},
    {SystemColor(26), "clHotLight"},
    {SystemColor(27), "clGradientActiveCaption"},
    {SystemColor(28), "clGradientInactiveCaption"},
    {SystemColor(29), "clMenuHighlight"},
    {SystemColor(30), "clMenuBar"},
}};

} // namespace

std::optional<QString> ColorToIdent(TColor color)
{
    for (const ColorName &entry : colorNames)
        if (entry.value == color)
            return QString::fromLatin1(entry.name);
    return std::nullopt;
}

// Letter case is ignored, so "CLWINDOW" and "clwindow" both give clWindow; blanks are not trimmed
// here, which StringToColor does before calling.
std::optional<TColor> IdentToColor(const QString &ident)
{
    for (const ColorName &entry : colorNames)
        if (ident.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    return std::nullopt;
}

QString ColorToString(TColor color)
{
    if (const auto name = ColorToIdent(color))
        return *name;
    // The cast to uint32 makes negative TColors, as every system colour is, print as eight
    // unsigned digits. Zero padding keeps the width: TColorFromRGB(0x12, 0x34, 0x56) is 0x00563412
    // and prints as "$00563412".
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString &text)
{
    // Trimming comes first so the name lookup and the number parsing see the same text; the error
    // message still quotes the text as given, blanks included.
    const QString t = text.trimmed();
    if (const auto color = IdentToColor(t))
        return *color;
    // Declared to return TColor so each failing branch can be written as "return fail();"; it
    // never returns, it throws.
    const auto fail = [&]() -> TColor {
        throw EConvertError(QStringLiteral("'%1' is not a valid colour").arg(text));
    };
    QStringView digits(t);
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.mid(1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    if (base == 16) {
        // At most eight hex digits fit in 32 bits. toUInt reads them unsigned and the cast keeps
        // the bit pattern, so "$FF000005" comes back as clWindow and "0x00563412" as that RGB
        // value.
        if (digits.isEmpty() || digits.size() > 8)
            return fail();
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok)
            return fail();
        return static_cast<TColor>(value);
    }
    // Decimal text must start with a digit or '-', so a leading '+' is refused here. toInt then
    // needs the rest to be a signed 32-bit number: "-16777211" gives the bits $FF000005, which is
    // clWindow.
    if (digits.isEmpty() || !(digits.front().isDigit() || digits.front() == u'-'))
        return fail();
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (!ok)
        return fail();
    return value;
}

void RegisterColorNames()
{
    // call_once makes repeated or concurrent calls register the converters exactly once.
    static std::once_flag once;
    std::call_once(once, [] {
        // The registry works in qint64, so the converters widen and narrow: clWindow goes out as
        // -16777211, and a value from the stream is cut to its low 32 bits before the name lookup.
        RegisterIntegerConsts(
            QStringLiteral("TColor"),
            [](const QString &ident) -> std::optional<qint64> {
                if (const auto color = IdentToColor(ident))
                    return *color;
                return std::nullopt;
            },
            [](qint64 value) { return ColorToIdent(static_cast<TColor>(value)); });
    });
}

} // namespace platform
