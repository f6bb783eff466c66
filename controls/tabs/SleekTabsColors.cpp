#include "SleekTabsColors.h"

#include "platform/core/ComponentStream.h"

#include <array>
#include <mutex>

namespace sleektabs {

namespace {

struct ColorName {
    TColor value;
    const char *name;
};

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

std::optional<TColor> IdentToColor(const QString &ident)
{
    for (const ColorName &entry : colorNames)
        if (ident.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    return std::nullopt;
}

void RegisterSettingsNames()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::RegisterIntegerConsts(
            QStringLiteral("TColor"),
            [](const QString &ident) -> std::optional<qint64> {
                if (const auto color = IdentToColor(ident))
                    return *color;
                return std::nullopt;
            },
            [](qint64 value) { return ColorToIdent(static_cast<TColor>(value)); });
        platform::RegisterIntegerConsts(
            QStringLiteral("TCursor"),
            [](const QString &ident) -> std::optional<qint64> {
                if (const auto cursor = IdentToCursor(ident))
                    return *cursor;
                return std::nullopt;
            },
            [](qint64 value) { return CursorToIdent(static_cast<TCursor>(value)); });
    });
}

} // namespace sleektabs
