/*
 * Tests number and date text helpers under regional settings installed for a scope. Number rows
 * are written once with '.' as the decimal and ',' as the thousands separator. They are replayed
 * under a ',' locale by swapping those two characters, so classification and extraction must
 * follow the installed separators. Date tests cover month-first and day-first short dates, the
 * two-digit year window, the date-likeness check, and stepping a date by calendar units or a day
 * delta.
 */
#include "grid/markup/NumberText.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::EncodeDate;

namespace {

// Regional settings with '.' or ',' as the decimal separator (the other one
// as thousand separator), a day-first short date.
platform::TFormatSettings settingsFor(char decimal)
{
    return platform::FormatSettingsWithDecimal(QChar(decimal));
}

// Writes a number text of the '.'-decimal column in the notation of the
// given decimal separator (swapping '.' and ',').
QString inLocale(const char *text, char decimal)
{
    QString s = QString::fromUtf8(text);
    if (decimal == ',') {
        // Each character is mapped once, so the swap cannot undo itself as two successive replace
        // calls would.
        for (QChar &c : s)
            c = c == u'.' ? QChar(u',') : c == u',' ? QChar(u'.') : c;
    }
    return s;
}

} // namespace

// A lone '-' counts as an integer, while thousands grouping alone makes a float. Grouping in the
// wrong places, or grouping combined with an exponent, is not a number. An exponent needs digits
// on both sides of the 'e'.
TEST(ClassifyNumberText, KindsInBothLocales)
{
    struct Case { const char *text; int kind; };
    const Case cases[] = {
        {"-12", nkInteger},    {"123", nkInteger},     {"-", nkInteger},       {"1,234.5", nkFloat},
        {"1,000", nkFloat},    {"1.5", nkFloat},       {"1,23,4", nkNotNumber}, {"1.5e-3", nkScientific},
        {"1e5", nkScientific}, {"-1.5e-3", nkScientific}, {"e5", nkNotNumber},  {"1e", nkNotNumber},
        {"1e5e5", nkNotNumber}, {"1.2.3", nkNotNumber}, {"--1", nkNotNumber},   {"1-2", nkNotNumber},
        {"", nkNotNumber},     {"abc", nkNotNumber},   {"1,000e5", nkNotNumber}, {"12a", nkNotNumber},
        {"1,234,567.89", nkFloat},
    };
    // Each locale's rows run inside their own ScopedFormatSettings.
    for (char decimal : {'.', ','}) {
        platform::ScopedFormatSettings scope(settingsFor(decimal));
        for (const Case &c : cases) {
            const QString text = inLocale(c.text, decimal);
            EXPECT_EQ(ClassifyNumberText(text), c.kind) << "decimal " << decimal << ": " << text.toStdString();
        }
    }
}

TEST(ClassifyNumberText, DigitsBeyondAscii)
{
    platform::ScopedFormatSettings scope(settingsFor('.'));
    EXPECT_TRUE(IsDigitChar(u'7'));
    EXPECT_FALSE(IsDigitChar(u'a'));
    EXPECT_TRUE(IsDigitChar(QChar(0x0663))); // Arabic-Indic three
    // A non-ASCII decimal digit is accepted both by IsDigitChar and by the classifier.
    EXPECT_EQ(ClassifyNumberText(QString(QChar(0x0663))), nkInteger);
}

// Parentheses make the number negative, and currency words, symbols, units and thousands
// separators are dropped. Expected values are not passed through inLocale, so under the ',' locale
// "($1.234,50)" still gives "-1234.50" with a '.' decimal.
TEST(ExtractNumberText, DisplayedNumbersInBothLocales)
{
    struct Case { const char *text; const char *number; };
    const Case cases[] = {
        {"($1,234.50)", "-1234.50"},
        {"1,234.5", "1234.5"},
        {"-5", "-5"},
        {"$ -7.25 USD", "-7.25"},
        {"USD 12", "12"},
        {"EUR 12", "E"}, // "E" may start an exponent
        {"abc", ""},
        {"", ""},
        {"1.5e-3", "1.5e-3"},
        {"12 pcs", "12"},
    };
    for (char decimal : {'.', ','}) {
        platform::ScopedFormatSettings scope(settingsFor(decimal));
        for (const Case &c : cases) {
            const QString text = inLocale(c.text, decimal);
            EXPECT_EQ(ExtractNumberText(text), QString::fromUtf8(c.number))
                << "decimal " << decimal << ": " << text.toStdString();
        }
    }
}

TEST(ShortDates, UsAndEuOrder)
{
    // Month-first order, with '/' or '-' separators that must match. Two-digit year 99 gives 1999
    // and 05 gives 2005. A missing year, text with a time after it, or a non-date returns 0.
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("12/31/99")), EncodeDate(1999, 12, 31));
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("1-2-05")), EncodeDate(2005, 1, 2));
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("1/2/2021")), EncodeDate(2021, 1, 2));
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("1/2")), 0);
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("12.31.99 10:00")), 0);
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("no date")), 0);
    EXPECT_EQ(ParseShortDateUS(QStringLiteral("1/2-2021")), 0); // separators differ
    // Day-first order: 25 maps to 2025 and 26 to 1926. A three-digit year such as 100 is taken as
    // written.
    EXPECT_EQ(ParseShortDateEU(QStringLiteral("31.12.25")), EncodeDate(2025, 12, 31));
    EXPECT_EQ(ParseShortDateEU(QStringLiteral("31.12.26")), EncodeDate(1926, 12, 31));
    EXPECT_EQ(ParseShortDateEU(QStringLiteral("2/1/2021")), EncodeDate(2021, 1, 2));
    EXPECT_EQ(ParseShortDateEU(QStringLiteral("1/1/100")), EncodeDate(100, 1, 1));
    // An impossible date is an error for the caller to handle.
    EXPECT_THROW(ParseShortDateUS(QStringLiteral("2/31/2021")), platform::EConvertError);
    EXPECT_THROW(ParseShortDateEU(QStringLiteral("31/2/2021")), platform::EConvertError);
}

// A text is date-like with at least two of the current DateSeparator, each with a non-separator
// character before it. A trailing separator is allowed, as in "12/3/", but a leading or doubled
// one is not.
TEST(IsDateLike, NeedsTextBeforeEachSeparator)
{
    struct Case { QChar sep; const char *text; bool like; };
    const Case cases[] = {
        {u'/', "1/2/3", true},  {u'/', "/1/2", false},  {u'/', "1//2", false}, {u'/', "1/2", false},
        {u'/', "12/3/", true},  {u'.', "1.2.3", true},  {u'.', "1/2/3", false}, {u'/', "", false},
    };
    for (const Case &c : cases) {
        // Default settings, except for the separator under test.
        platform::TFormatSettings s;
        s.DateSeparator = c.sep;
        platform::ScopedFormatSettings scope(s);
        EXPECT_EQ(IsDateLike(QString::fromUtf8(c.text)), c.like) << c.text;
    }
}

// Months carry across years, so 25 months from 15 Dec 2020 is 15 Jan 2023. A day past the month's
// end is cut back, giving 28 Feb, or 29 in a leap year. A nonzero delta is added as days and the
// years and months are ignored, as the 1, 1, 2.5 row shows. A time fraction on the start date is
// kept.
TEST(StepDate, SeriesOfDates)
{
    const double date = EncodeDate(2020, 12, 15);
    struct Case { int y, m, d; double delta; double from; double expected; };
    const Case cases[] = {
        {0, 0, 3, 0, date, date + 3},
        {0, 1, 0, 0, date, EncodeDate(2021, 1, 15)},
        {0, -12, 0, 0, date, EncodeDate(2019, 12, 15)},
        {0, 25, 0, 0, date, EncodeDate(2023, 1, 15)},
        {0, -24, 0, 0, EncodeDate(2020, 1, 15), EncodeDate(2018, 1, 15)},
        {0, 1, 0, 0, EncodeDate(2021, 1, 31), EncodeDate(2021, 2, 28)},
        {0, 1, 0, 0, EncodeDate(2020, 1, 31), EncodeDate(2020, 2, 29)},
        {1, 0, 0, 0, date, EncodeDate(2021, 12, 15)},
        {1, 0, 0, 0, EncodeDate(2020, 2, 29), EncodeDate(2021, 2, 28)},
        {0, 0, 0, 7, date, date + 7},
        {1, 1, 0, 2.5, date, date + 2.5},
        {0, 0, 0, 0, date, date},
        {0, 1, 0, 0, date + 0.25, EncodeDate(2021, 1, 15) + 0.25}, // time of day kept
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(StepDate(qint16(c.y), qint16(c.m), qint16(c.d), c.delta, c.from), c.expected)
            << c.y << "y " << c.m << "m " << c.d << "d";
    // A 9000-year step leaves the date range and throws EConvertError.
    EXPECT_THROW(StepDate(qint16(9000), 0, 0, 0, date), platform::EConvertError);
}
