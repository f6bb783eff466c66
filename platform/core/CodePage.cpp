/*
 * Converts between UTF-16 and two single-byte code pages by table. kHigh covers the Windows-1252
 * bytes 0x80..0x9F, the page's other bytes being equal to their code points, and kOemHigh covers
 * the upper half of code page 850. Encoding searches a table for each code unit, while decoding
 * indexes it for each byte.
 */
#include "CodePage.h"

#include <array>

namespace platform {

namespace {

// 0x80..0x9F; 0 marks a byte the page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int toAnsi(char16_t u)
{
    // In these ranges Windows-1252 bytes equal their code points, so no lookup is needed.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
    // Reached by code points 0x80..0x9F that no entry claimed; those whose kHigh slot is 0 go out
    // as the same byte, and StringFromAnsi turns that byte back into the same code point.
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)
        return u; // undefined bytes travel as their C1 control
    return -1;
}

// Code page 850, bytes 0x80..0xFF (0x00..0x7F are ASCII).
constexpr std::array<char16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

int toOem(char16_t u)
{
    if (u < 0x80)
        return u;
    // A linear search over all 128 entries; the first match wins.
    for (int i = 0; i < 128; ++i)
        if (kOemHigh[i] == u)
            return 0x80 + i;
    return -1;
}

// One byte per code unit through toByte; what the page cannot hold becomes
// '?', and a surrogate pair becomes a single '?'.
QByteArray encode(const QString &text, int (*toByte)(char16_t))
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is one character that neither page holds, so it gives one '?' and its low
        // half is skipped; a lone surrogate goes through toByte like any other unit.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        const int b = toByte(c.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

} // namespace

QByteArray AnsiFromString(const QString &text)
{
    return encode(text, toAnsi);
}

QString StringFromAnsi(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only bytes with a defined slot are remapped; every other byte becomes the code point of
        // the same value.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

QByteArray OemFromString(const QString &text)
{
    return encode(text, toOem);
}

QString StringFromOem(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Upper-half bytes index the table directly at b - 0x80.
        out += QChar(b < 0x80 ? char16_t(b) : kOemHigh[b - 0x80]);
    }
    return out;
}

} // namespace platform
