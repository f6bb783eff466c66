/*
 * Parses integers and decimals by scanning by hand and accepting only ASCII digits, so no locale
 * affects the result. Integers accumulate in 64 bits with a cap. Decimals are rewritten into a
 * short ASCII form with '.' as the point and handed to std::from_chars, which settles the value
 * and any overflow.
 */
#include "NumberParse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

bool isDigit(QChar c)
{
    // Only '0' to '9' count; digits of other scripts are refused.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

bool TryStrToInt(const QString &text, int &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text and a lone sign are refused here.
    if (i == n)
        return false;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Capping at 2147483648 lets "-2147483648" through and keeps magnitude * 10 + 9 within 64
        // bits. The positive 2147483648 is refused below.
        if (magnitude > 2147483648LL)
            return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > 2147483647LL)
        return false;
    value = static_cast<int>(result);
    return true;
}

int StrToIntDef(const QString &text, int defaultValue)
{
    int value = defaultValue;
    return TryStrToInt(text, value) ? value : defaultValue;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("\"%1\" is not a valid integer").arg(text));
    return value;
}

bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings)
{
    // Only DecimalSeparator is used; a thousand separator still fails the parse.
    return TryStrToFloat(QStringView(text), value, settings.DecimalSeparator);
}

bool TryStrToFloat(QStringView text, double &value, QChar decimalSeparator)
{
    // Rewrite into the one form std::from_chars reads (locale-free), checking
    // the grammar on the way; ordinary lengths in a buffer on the stack.
    constexpr qsizetype kBuffer = 64;
    char buffer[kBuffer];
    std::string longText;
    char *ascii = buffer;
    // Each input character yields at most one output character, so text.size() bytes are enough.
    // Texts of up to 64 characters use the stack array.
    if (text.size() > kBuffer) {
        longText.resize(static_cast<size_t>(text.size()));
        ascii = longText.data();
    }
    qsizetype out = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii[out++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            ascii[out++] = static_cast<char>(c.unicode());
            ++mantissaDigits;
        } else if (c == decimalSeparator && !seenSeparator) {
            // Whatever the separator, from_chars sees '.': with ',' as the separator, "1,5"
            // becomes "1.5". A second separator ends the loop, and the i != n test then refuses
            // the text.
            ascii[out++] = '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    // Digits on either side of the separator count, so ".5" and "5." pass but "." and "-" do not.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ascii[out++] = 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            ascii[out++] = static_cast<char>(text[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && isDigit(text[i]); ++i) {
            ascii[out++] = static_cast<char>(text[i].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over, such as a thousand separator or a trailing blank, fails the parse.
    if (i != n)
        return false;
    double result = 0;
    const auto [end, ec] = std::from_chars(ascii, ascii + out, result);
    // Out-of-range input such as "1e400" is refused through ec or the finiteness test, and value
    // keeps its old content.
    if (ec != std::errc() || end != ascii + out || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool TryStrToFloat(const QString &text, double &value)
{
    // FormatSettings() is read on every call, so a provider change applies to the next parse.
    return TryStrToFloat(text, value, FormatSettings());
}

} // namespace platform
