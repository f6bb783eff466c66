/*
 * Changes letter case one code point at a time while leaving every UTF-16 unit in its place. A
 * shared helper walks the text, joins each valid surrogate pair into one code point, and writes
 * the mapped value back only when it needs as many units as the original. The upper and lower case
 * functions pass it Qt's per-character mappings, while the ASCII variant only shifts 'a' to 'z'.
 */
#include "TextCase.h"

namespace platform {

namespace {

template<typename Map>
QString mapKeepingLength(const QString &text, Map map)
{
    QString out = text;
    QChar *data = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = data[i];
        // A pair is mapped as one code point, and the result is written only when it still needs
        // two units; otherwise the pair keeps its case.
        if (c.isHighSurrogate() && i + 1 < n && data[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(c, data[i + 1]));
            if (QChar::requiresSurrogates(mapped)) {
                data[i] = QChar::highSurrogate(mapped);
                data[i + 1] = QChar::lowSurrogate(mapped);
            }
            ++i;
            continue;
        }
        // A lone surrogate is no code point of its own, so it stays as it is.
        if (c.isSurrogate())
            continue;
        const char32_t mapped = map(c.unicode());
        // A single unit is replaced only when its mapping also fits in one unit, so the length of
        // the text never changes.
        if (!QChar::requiresSurrogates(mapped))
            data[i] = QChar(static_cast<char16_t>(mapped));
    }
    return out;
}

} // namespace

QString AnsiUpperCase(const QString &text)
{
    return mapKeepingLength(text, [](char32_t u) { return QChar::toUpper(u); });
}

QString AnsiLowerCase(const QString &text)
{
    return mapKeepingLength(text, [](char32_t u) { return QChar::toLower(u); });
}

QString UpperCaseAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

} // namespace platform
