/*
 * Checks MatchFilterExpression, the filter condition matcher, against tables of condition, value
 * and expected answer. It also checks the helpers that take part: operator and parenthesis search,
 * blank removal, locale number normalising and locale date-time parsing. Each table runs once with
 * a '.' and once with a ',' decimal separator. inLocale swaps the two characters, so one table
 * written in '.' notation serves both. ScopedFormatSettings installs the regional settings that
 * the matcher and parsers read while each scope lasts.
 */
#include "grid/markup/FilterMatch.h"

#include "tests/support/QtPrinters.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::EncodeDate;
using platform::EncodeTime;

namespace {

platform::TFormatSettings settingsFor(char decimal)
{
    return platform::FormatSettingsWithDecimal(QChar(decimal)); // day-first "dd/mm/yyyy", '/' and ':'
}

// The '.'-decimal notation of a text, rewritten for a ',' decimal separator.
QString inLocale(const char *text, char decimal)
{
    QString s = QString::fromUtf8(text);
    // Under ',' the swap turns "1,500.5" into "1.500,5": thousand and decimal marks trade places
    // and every number keeps its value.
    if (decimal == ',') {
        for (QChar &c : s)
            c = c == u'.' ? QChar(u',') : c == u',' ? QChar(u'.') : c;
    }
    return s;
}

// One row: a condition and a value in '.' notation, and whether the condition should accept the
// value.
struct MatchCase {
    const char *condition;
    const char *value;
    bool match;
};

// Runs every row under both separators, with the settings installed before each call, and names
// the separator in any failure message.
void expectMatches(const MatchCase *begin, const MatchCase *end, bool caseSensitive)
{
    for (char decimal : {'.', ','}) {
        platform::ScopedFormatSettings scope(settingsFor(decimal));
        for (const MatchCase *c = begin; c != end; ++c) {
            const QString condition = inLocale(c->condition, decimal);
            const QString value = inLocale(c->value, decimal);
            EXPECT_EQ(MatchFilterExpression(condition, value, caseSensitive), c->match)
                << "decimal '" << decimal << "': condition " << condition.toStdString() << " value "
                << value.toStdString();
        }
    }
}

} // namespace

TEST(MatchFilterExpression, TermsJointsAndGroups)
{
    // All rows are case-sensitive. In these rows ';' and '^' accept the second term just as '|'
    // does, '=' asks for plain equality, and quotes keep blanks and operator characters inside one
    // term.
    const MatchCase cases[] = {
        {"", "", true},
        {"", "a", false},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"a|b", "a", true},
        {"a|b", "b", true},
        {"a|b", "c", false},
        {"a;b", "b", true},
        {"a^b", "b", true},
        // No precedence: a*|b*&*c is (a* or b*) and *c.
        {"a*|b*&*c", "ac", true},
        {"a*|b*&*c", "bc", true},
        {"a*|b*&*c", "a", false},
        {"a*|b*&*c", "xc", false},
        {"(a|b)&c*", "a", false},
        {"(a|b)&c*", "c", false},
        {"(a|b)&c*", "ca", false},
        {"(a|b)", "b", true},
        {"((a))", "a", true},
        {"x|(a|b)", "b", true},
        {"x&(a|b)", "b", false},
        {"(a)b", "a", true},   // a group must be followed by an operator for the rest to count
        {"a(b", "a", true},    // "(" inside a term ends the term
        {"(a|b", "b", true},   // never closed: runs to the end
        {"(a|b", "c", false},
        {"=abc", "abc", true},
        {"  a | b  ", "b", true},
        {"\"a b\"", "a b", true},
        {"\"a&b\"", "a&b", true},
        {"\"a&b\"|c", "c", true},
        {"\"a|b\"", "a", false},
    };
    expectMatches(std::begin(cases), std::end(cases), true);
}

TEST(MatchFilterExpression, Wildcards)
{
    // The last two rows set twelve star segments against a long run of 'a': the answer turns on
    // the final character alone, false for 'a' and true for 'b'.
    const MatchCase cases[] = {
        {"*", "", true},
        {"*", "anything", true},
        {"a*", "abc", true},
        {"a*", "a", true},
        {"a*", "ba", false},
        {"*c", "abc", true},
        {"*b*", "abc", true},
        {"a**c", "abbbc", true},
        {"?b", "ab", true},
        {"?b", "b", false},
        {"?b", "abb", false},
        {"a?c", "abc", true},
        {"!a*", "ba", true},
        {"!a*", "ab", false},
        {"!5", "6", true},
        {"!5", "5", false},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
    };
    expectMatches(std::begin(cases), std::end(cases), true);
}

TEST(MatchFilterExpression, NumbersInBothLocales)
{
    // Rows use '.' decimals and ',' thousands. ">2" accepts "10" because both sides read as
    // numbers, while letter operands such as ">a" fall back to text order.
    const MatchCase cases[] = {
        {">5&<10", "6", true},
        {">5&<10", "9.5", true},
        {">5&<10", "5", false},
        {">5&<10", "10", false},
        {">5&<10", "11", false},
        {">=10", "10", true},
        {">10", "10", false},
        {">10", "10.5", true},
        {">10", "9", false},
        {"<=5", "5", true},
        {"<5", "5", false},
        {"<5", "-7", true},
        {">1.5", "2", true},
        {">1.5", "1.6", true},
        {">1.5", "1.2", false},
        {">1,000", "1,500.5", true},  // thousand separators are skipped
        {">1,000", "999", false},
        {">2", "10", true},           // numbers, not text
        {">a", "b", true},            // text
        {">b", "a", false},
        {"<b", "a", true},
        {">\"a&b\"", "b", true},      // quoted operand keeps "&"
    };
    expectMatches(std::begin(cases), std::end(cases), true);
}

TEST(MatchFilterExpression, CaseSensitivity)
{
    EXPECT_TRUE(MatchFilterExpression(QStringLiteral("ABC"), QStringLiteral("abc"), false));
    EXPECT_FALSE(MatchFilterExpression(QStringLiteral("ABC"), QStringLiteral("abc"), true));
    // With case sensitivity off, accented letters match their capitals, and '*' still takes the
    // rest of the value.
    EXPECT_TRUE(MatchFilterExpression(QString::fromUtf8("\xC3\xA9t\xC3\xA9*"), QString::fromUtf8("\xC3\x89T\xC3\x89S"), false));
    // Upper-casing keeps the length of the text ("ß" has no one-unit capital).
    EXPECT_TRUE(MatchFilterExpression(QString::fromUtf8("?ss"), QString::fromUtf8("\xC3\x9F" "SS"), false));
}

TEST(MatchFilterExpression, DatesInTheShortDateOrder)
{
    {
        platform::ScopedFormatSettings scope(settingsFor('.')); // dd/mm/yyyy
        EXPECT_TRUE(MatchFilterExpression(QStringLiteral(">=1/1/2020"), QStringLiteral("15/3/2021"), true));
        EXPECT_TRUE(MatchFilterExpression(QStringLiteral(">=1/1/2020"), QStringLiteral("1/1/2020"), true));
        EXPECT_FALSE(MatchFilterExpression(QStringLiteral(">=1/1/2020"), QStringLiteral("31/12/2019"), true));
        // Two date comparisons joined by '&' make an open range; 15 February lies strictly inside
        // it.
        EXPECT_TRUE(MatchFilterExpression(QStringLiteral(">1/2/2020&<1/3/2020"), QStringLiteral("15/2/2020"), true));
        // 2/1 is 2 January day-first: before 1 February.
        EXPECT_FALSE(MatchFilterExpression(QStringLiteral(">1/2/2020"), QStringLiteral("2/1/2020"), true));
    }
    {
        // Only the short date format changes. Month-first, ">1/2/2020" means after 2 January, and
        // "2/1/2020" is 1 February, so the same pair now matches.
        platform::TFormatSettings us;
        us.ShortDateFormat = QStringLiteral("m/d/yyyy");
        platform::ScopedFormatSettings scope(us);
        EXPECT_TRUE(MatchFilterExpression(QStringLiteral(">1/2/2020"), QStringLiteral("2/1/2020"), true));
    }
}

TEST(MatchFilterExpression, TooDeepAnswersNoMatch)
{
    // Fifty levels of nesting are within the limit. Five thousand exceed it, and the answer is
    // false even though the innermost term matches, whether or not the groups are closed.
    const QString nested = QString(50, u'(') + u'a' + QString(50, u')');
    EXPECT_TRUE(MatchFilterExpression(nested, QStringLiteral("a"), true));
    const QString tooDeep = QString(5000, u'(') + u'a' + QString(5000, u')');
    EXPECT_FALSE(MatchFilterExpression(tooDeep, QStringLiteral("a"), true));
    const QString unclosed = QString(5000, u'(') + u'a';
    EXPECT_FALSE(MatchFilterExpression(unclosed, QStringLiteral("a"), true));
    // A thousand "a*" segments would match two thousand 'a's as a glob, so the false answer here
    // comes from the limit alone.
    QString stars;
    for (int i = 0; i < 1000; ++i)
        stars += QStringLiteral("a*");
    EXPECT_FALSE(MatchFilterExpression(stars, QString(2000, u'a'), true));
}

TEST(FilterHelpers, OperatorsParenthesesBlanksNumbers)
{
    // p starts at -1 so that each call can be seen to overwrite it.
    int p = -1;
    // The first operator wins, '&' before '|', and p is its 1-based position: index 2 counted from
    // zero gives 3.
    EXPECT_EQ(FindFilterOperator(QStringLiteral("ab&c|d"), p), QChar(u'&'));
    EXPECT_EQ(p, 3);
    // The quoted '&' is skipped; '|' is the sixth character, so p is 6.
    EXPECT_EQ(FindFilterOperator(QStringLiteral("\"a&b\"|c"), p), QChar(u'|'));
    EXPECT_EQ(p, 6);
    // With no operator the answer is the null character and p becomes 0.
    EXPECT_EQ(FindFilterOperator(QStringLiteral("abc"), p), QChar(0));
    EXPECT_EQ(p, 0);
    // '(' counts as an operator here, at the 1-based position 2.
    EXPECT_EQ(FindFilterOperator(QStringLiteral("x(y"), p), QChar(u'('));
    EXPECT_EQ(p, 2);

    // Returns the 1-based position of the parenthesis closing the first one, stepping over nested
    // pairs. In "(a(b)c)d" that is 7; an unclosed group gives 0, and "()" gives 2.
    EXPECT_EQ(FindClosingParenthesis(QStringLiteral("(a(b)c)d")), 7);
    EXPECT_EQ(FindClosingParenthesis(QStringLiteral("(a(b)c")), 0);
    EXPECT_EQ(FindClosingParenthesis(QStringLiteral("()")), 2);

    // Blanks inside quotes survive, and every other blank goes.
    EXPECT_EQ(RemoveUnquotedBlanks(QStringLiteral(" a b \"c d\" e ")), QStringLiteral("ab\"c d\"e"));

    for (char decimal : {'.', ','}) {
        platform::ScopedFormatSettings scope(settingsFor(decimal));
        // Thousand separators are dropped and the decimal mark becomes '.', whichever locale wrote
        // the number.
        EXPECT_EQ(NormalizeLocaleNumber(inLocale("1,234,567.5", decimal)), QStringLiteral("1234567.5"));
    }
}

TEST(ParseLocaleDateTime, FieldsTimesAndRefusals)
{
    platform::TFormatSettings dmy; // dd/mm/yyyy, '/' and ':'
    platform::TFormatSettings mdy;
    mdy.ShortDateFormat = QStringLiteral("m/d/yyyy");
    platform::TFormatSettings dotted;
    dotted.DateSeparator = u'.';
    dotted.TimeSeparator = u'.';
    platform::TFormatSettings ymd;
    ymd.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    ymd.DateSeparator = u'-';

    struct Case { const platform::TFormatSettings *settings; const char *text; bool ok; double value; };
    // Each row gives a text, whether it should parse, and the expected serial value from
    // EncodeDate plus EncodeTime. Blanks around and between the parts are allowed. A missing year,
    // the wrong separator, an impossible day or month, and an hour, minute or second out of range
    // are all refused.
    const Case cases[] = {
        {&dmy, "15/3/2021", true, EncodeDate(2021, 3, 15)},
        {&mdy, "3/15/2021", true, EncodeDate(2021, 3, 15)},
        {&ymd, "2021-03-15", true, EncodeDate(2021, 3, 15)},
        {&dotted, "15.3.2021 10.30", true, EncodeDate(2021, 3, 15) + EncodeTime(10, 30, 0, 0)},
        {&dmy, "15/3/2021 10:30:15", true, EncodeDate(2021, 3, 15) + EncodeTime(10, 30, 15, 0)},
        {&dmy, " 15/3/2021  7:05 ", true, EncodeDate(2021, 3, 15) + EncodeTime(7, 5, 0, 0)},
        {&dmy, "15/3/21", true, EncodeDate(21, 3, 15)}, // the year as written
        {&dmy, "15/3", false, 0},
        {&dmy, "15-3-2021", false, 0},
        {&dmy, "31/2/2021", false, 0},
        {&dmy, "1/13/2021", false, 0},
        {&dmy, "32/1/2021", false, 0},
        {&dmy, "a/1/2021", false, 0},
        {&dmy, "1/1/2021 24:00", false, 0},
        {&dmy, "1/1/2021 10:60", false, 0},
        {&dmy, "1/1/2021 10:30:60", false, 0},
        {&dmy, "1/1/2021 10:x", false, 0},
    };
    for (const Case &c : cases) {
        platform::ScopedFormatSettings scope(*c.settings);
        // value starts at -1 and is compared only for rows that parse.
        double value = -1;
        EXPECT_EQ(ParseLocaleDateTime(QString::fromUtf8(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    // A time text without the time separator: the date is stored, the answer is false.
    platform::ScopedFormatSettings scope(dmy);
    double value = -1;
    // "1030" lacks ':', so the time part is refused after the date has been stored.
    EXPECT_FALSE(ParseLocaleDateTime(QStringLiteral("1/2/2020 1030"), value));
    EXPECT_DOUBLE_EQ(value, EncodeDate(2020, 2, 1));
}
