/*
 * Checks that the case conversions map each UTF-16 code unit to exactly one unit, so the result
 * keeps the input's length. A character whose other case would need a different number of units
 * stays as it is, and a surrogate pair maps as a pair. UpperCaseAscii changes only ASCII letters.
 */
#include "platform/core/TextCase.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextCase, OneCodeUnitToOne)
{
    struct Case { const char *in; const char *upper; const char *lower; };
    const Case cases[] = {
        {"abc XYZ 1", "ABC XYZ 1", "abc xyz 1"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},
        {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", "stra\xC3\x9F" "e"},   // ß keeps its length
        {"\xEF\xAC\x81", "\xEF\xAC\x81", "\xEF\xAC\x81"},               // the ligature fi has no one-unit capital
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},   // Deseret: a pair stays a pair
    };
    for (const Case &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(AnsiUpperCase(in), QString::fromUtf8(c.upper)) << c.in;
        EXPECT_EQ(AnsiLowerCase(in), QString::fromUtf8(c.lower)) << c.in;
        // The length rule is checked here for the uppercase result only; the lowercase result is
        // compared as a whole.
        EXPECT_EQ(AnsiUpperCase(in).size(), in.size());
    }
    EXPECT_EQ(UpperCaseAscii(QString::fromUtf8("ab\xC3\xA9z")), QString::fromUtf8("AB\xC3\xA9Z"));
}
