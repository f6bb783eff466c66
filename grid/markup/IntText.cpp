/*
 * Reads integer texts for the markup and filter code. ReadIntPrefix skips blanks, a sign and a
 * radix mark. TryReadInt then requires every remaining character to be a digit of that base,
 * checking the running magnitude against the 32-bit limit after each digit.
 */
#include "IntText.h"

#include <limits>

namespace grid {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

TIntPrefix ReadIntPrefix(const QString &text)
{
    const qsizetype n = text.size();
    TIntPrefix p;
    // Pos is advanced in place through this reference, so the returned prefix records where the
    // digits start.
    qsizetype &i = p.Pos;
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        p.Negative = text.at(i) == u'-';
        ++i;
    }
    if (i < n && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        p.Base = 16;
        ++i;
    } else if (i + 2 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')
               && HexDigitValue(text.at(i + 2)) >= 0) {
        p.Base = 16;
        i += 2;
    }
    return p;
}

bool TryReadInt(const QString &text, int &value)
{
    const qsizetype n = text.size();
    const TIntPrefix prefix = ReadIntPrefix(text);
    qsizetype i = prefix.Pos;
    const bool negative = prefix.Negative;
    const int base = prefix.Base;
    if (i >= n)
        return false;
    qint64 magnitude = 0;
    // The negative limit is one larger so that "-2147483648" fits: its magnitude equals the limit
    // and negates to the smallest int.
    const qint64 limit = negative ? qint64(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    for (; i < n; ++i) {
        const int d = HexDigitValue(text.at(i));
        if (d < 0 || d >= base)
            return false;
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace grid
