/*
 * Checks the conversions between QString and single-byte text in the Windows-1252 page (the Ansi
 * functions) and in OEM page 850. Each known character maps to its one byte. A character the page
 * lacks becomes '?'. A character outside the basic plane, held in QString as two UTF-16 units,
 * still gives a single '?'. All 256 byte values survive a bytes-to-string-to-bytes round trip.
 */
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

using platform::AnsiFromString;
using platform::StringFromAnsi;

// The texts are built with fromUtf8 from escaped UTF-8, so the source stays ASCII and each
// trailing comment names the character.
TEST(CodePage, MapsWindows1252AndReplacesWhatItCannotHold)
{
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("abc 123"), QByteArray("abc 123")},
        {QString::fromUtf8("\xC3\xA8\xC3\xA0\xC3\xBC"), QByteArray("\xE8\xE0\xFC")},      // è à ü
        {QString::fromUtf8("\xE2\x82\xAC"), QByteArray("\x80")},                          // €
        {QString::fromUtf8("\xE2\x80\x9C" "x" "\xE2\x80\x9D"), QByteArray("\x93x\x94")},  // “x”
        {QString::fromUtf8("\xD0\x96"), QByteArray("?")},                                 // Cyrillic Zhe
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), QByteArray("a?b")},                  // emoji: one '?'
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnsiFromString(c.text), c.bytes) << c.text.toStdString();
}

// For this to pass, StringFromAnsi must give every byte, including bytes above 0x7F, a character
// that AnsiFromString maps back to that same byte, never to '?'.
TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(AnsiFromString(StringFromAnsi(all)), all);
}

// Page 850 follows the Ansi test's pattern: mapped characters, a box-drawing line and a no-break
// space, '?' for the euro sign it lacks, then the 256-byte round trip.
TEST(CodePage, OemPage850)
{
    using platform::OemFromString;
    using platform::StringFromOem;
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("abc 123"), QByteArray("abc 123")},
        {QString::fromUtf8("\xC3\xA9\xC3\x84\xC3\xB1\xC3\x9F"), QByteArray("\x82\x8E\xA4\xE1")}, // é Ä ñ ß
        {QString::fromUtf8("\xE2\x94\x82\xC2\xA0"), QByteArray("\xB3\xFF")},                    // box line, nbsp
        {QString::fromUtf8("\xE2\x82\xAC"), QByteArray("?")},                                   // € not in the page
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), QByteArray("a?b")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OemFromString(c.text), c.bytes) << c.text.toStdString();
    // This round trip means StringFromOem gives each of the 256 bytes a character that
    // OemFromString turns back into that byte.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(OemFromString(StringFromOem(all)), all);
}
