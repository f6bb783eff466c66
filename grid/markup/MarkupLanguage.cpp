/*
 * Maps colour names and "#RRGGBB" texts to colour values, reads lenient integers and
 * case-insensitive positions for attribute values, and rewrites hash tags and line breaks. It also
 * holds the two highlight colours that SetMarkupHighlightColors writes and the getters read. Names
 * are looked up in the plain table before the system table. LeadingInt shares TryReadInt's prefix
 * reading but stops at the first non-digit instead of failing.
 */
#include "MarkupLanguage.h"

#include "IntText.h"

#include "platform/core/TextCase.h"

#include <algorithm>
#include <limits>

namespace grid {

namespace {

struct NamedColor {
    const char *name;
    TColorValue value;
};

constexpr NamedColor kPlainColors[] = {
    {"clred", 0x0000FF},    {"clblack", 0x000000},  {"clblue", 0xFF0000},   {"clgreen", 0x008000},
    {"claqua", 0xFFFF00},   {"clyellow", 0x00FFFF}, {"clfuchsia", 0xFF00FF}, {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00},   {"clsilver", 0xC0C0C0}, {"clgray", 0x808080},   {"clolive", 0x008080},
    {"clnavy", 0x800000},   {"clpurple", 0x800080}, {"clteal", 0x808000},   {"clmaroon", 0x000080},
};

constexpr NamedColor kSystemColorNames[] = {
    {"clbackground", 0xFF000001},      {"clactivecaption", 0xFF000002}, {"clinactivecaption", 0xFF000003},
    {"clmenu", 0xFF000004},            {"clwindow", 0xFF000005},        {"clwindowframe", 0xFF000006},
    {"clmenutext", 0xFF000007},        {"clwindowtext", 0xFF000008},    {"clcaptiontext", 0xFF000009},
    {"clactiveborder", 0xFF00000A},    {"clinactiveborder", 0xFF00000B}, {"clappworkspace", 0xFF00000C},
    {"clhighlight", 0xFF00000D},       {"clhighlighttext", 0xFF00000E}, {"clbtnface", 0xFF00000F},
    {"clbtnshadow", 0xFF000010},       {"clgraytext", 0xFF000011},      {"clbtntext", 0xFF000012},
    {"clinactivecaptiontext", 0xFF000013}, {"clbtnhighlight", 0xFF000014}, {"cl3ddkshadow", 0xFF000015},
    {"cl3dlight", 0xFF000016},         {"clinfotext", 0xFF000017},      {"clinfobk", 0xFF000018},
};

// Unit-wide state shared by every caller of the getters below; it starts at the highlight entries
// of kSystemColorNames.
TColorValue g_highlightColor = 0xFF00000D;
TColorValue g_highlightTextColor = 0xFF00000E;

} // namespace

TColorValue ColorNameToColor(const QString &name)
{
    // A plain entry whose value is 0 is passed over here; such a name reaches the final return 0,
    // which gives the same black.
    for (const NamedColor &c : kPlainColors)
        if (name == QLatin1String(c.name) && c.value != 0)
            return c.value;
    for (const NamedColor &c : kSystemColorNames)
        if (name == QLatin1String(c.name))
            return c.value;
    return 0;
}

TColorValue HexToColor(const QString &text)
{
    // Channels sit at characters 1-2, 3-4 and 5-6 after the "#", and red lands in the low byte:
    // "#FF0000" gives 0xFF. A text too short for a channel gives 0 for that channel.
    const TColorValue r = TColorValue(HexByteValue(text.mid(1, 2))) & 0xFF;
    const TColorValue g = TColorValue(HexByteValue(text.mid(3, 2))) & 0xFF;
    const TColorValue b = TColorValue(HexByteValue(text.mid(5, 2))) & 0xFF;
    return r | g << 8 | b << 16;
}

int HexByteValue(const QString &text)
{
    if (text.size() < 2)
        return 0;
    // Digit values come from code arithmetic alone and no character is rejected: "7" (code 55)
    // gives 7, "C" (code 67) gives 12.
    auto value = [](QChar c) { return c.unicode() < u'A' ? int(c.unicode()) - 48 : int(c.unicode()) - 55; };
    return 16 * value(text.at(0)) + value(text.at(1));
}

int LeadingInt(const QString &text)
{
    const qsizetype n = text.size();
    const TIntPrefix prefix = ReadIntPrefix(text);
    qsizetype i = prefix.Pos;
    const bool negative = prefix.Negative;
    const int base = prefix.Base;
    const qint64 limit = negative ? qint64(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int d = HexDigitValue(text.at(i));
        if (d < 0 || d >= base)
            break;
        // Saturates rather than failing: once the magnitude reaches the limit, further digits keep
        // it there. A text with no digit after the prefix gives 0.
        magnitude = std::min(magnitude * base + d, limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int PosNoCase(const QString &search, const QString &text)
{
    if (search.isEmpty())
        return 0;
    // indexOf gives -1 when absent, so adding 1 yields 0 for absent and a 1-based position
    // otherwise.
    return static_cast<int>(platform::UpperCaseAscii(text).indexOf(platform::UpperCaseAscii(search)) + 1);
}

bool ReplaceFirstNoCase(const QString &search, const QString &replacement, QString &text)
{
    const int p = PosNoCase(search, text);
    if (p == 0)
        return false;
    // p is 1-based. search.size() is the span replaced, which matches the found text because the
    // ASCII upper-casing keeps lengths.
    text.replace(p - 1, search.size(), replacement);
    return true;
}

QString UnwrapHashTags(const QString &text)
{
    QString out = text;
    qsizetype i = out.indexOf(QLatin1String("<#"));
    while (i >= 0) {
        // Removing the "<" leaves "#" at index i, so the ">" is searched from there: "a<#b>c"
        // becomes "a#bc". The next search starts at i + 1 to pass that "#".
        out.remove(i, 1);
        const qsizetype gt = out.indexOf(u'>', i);
        if (gt >= 0)
            out.remove(gt, 1);
        i = out.indexOf(QLatin1String("<#"), i + 1);
    }
    return out;
}

QString LineBreaksToMarkup(const QString &text, bool toBreakTags)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // CR and LF are handled separately, so "\r\n" becomes one "<BR>" and a lone LF vanishes.
        if (c == u'\r') {
            if (toBreakTags)
                out += QLatin1String("<BR>");
        } else if (c != u'\n') {
            out += c;
        }
    }
    return out;
}

void SetMarkupHighlightColors(TColorValue background, TColorValue textColor)
{
    g_highlightColor = background;
    g_highlightTextColor = textColor;
}

TColorValue MarkupHighlightColor()
{
    return g_highlightColor;
}

TColorValue MarkupHighlightTextColor()
{
    return g_highlightTextColor;
}

} // namespace grid
