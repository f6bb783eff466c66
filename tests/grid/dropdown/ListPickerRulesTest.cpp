#include "grid/dropdown/ListPickerRules.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace grid;

namespace {

const QStringList kNames{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Alphabet"),
                         QString(), QStringLiteral("beta2")};

} // namespace

TEST(ListPickerRules, FirstPrefixMatch)
{
    struct Case {
        const char *key;
        bool caseSensitive;
        int expected;
    };
    const Case cases[] = {
        {"a", false, 0},        // the first of two matches wins
        {"ALPHAB", false, 2},   // only the longer entry continues
        {"alphabets", false, -1},
        {"b", false, 1},
        {"bETA2", false, 4},
        {"", false, -1},        // an empty key matches nothing, not even the empty entry
        {"a", true, -1},        // letter case counts
        {"Alphab", true, 2},
        {"beta", true, 4},
        {"x", false, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FirstPrefixMatch(kNames, QString::fromLatin1(c.key), c.caseSensitive), c.expected)
            << c.key << " case-sensitive " << c.caseSensitive;
    EXPECT_EQ(FirstPrefixMatch({}, QStringLiteral("a"), false), -1);
    // Upper-casing may lengthen a text: the comparison still sees it whole.
    const QStringList streets{QStringLiteral("Strand"), QString::fromUtf8("Stra\u00dfe")};
    EXPECT_EQ(FirstPrefixMatch(streets, QStringLiteral("strass"), false), 1);
    EXPECT_EQ(FirstPrefixMatch(streets, QString::fromUtf8("stra\u00df"), false), 1);
    EXPECT_EQ(FirstPrefixMatch(streets, QStringLiteral("stran"), false), 0);
}

TEST(ListPickerRules, CompletionTakesUpTo255CharactersOfTheEntryAfterTheTypedOnes)
{
    struct Case {
        int typed;
        int entry;
        int expected;
    };
    const Case cases[] = {
        {2, 100, 100},       // the whole entry
        {2, 257, 257},       // 255 taken after the two typed
        {2, 400, 257},
        {100, 300, 300},     // the typed part does not count against the 255
        {100, 500, 355},
    };
    for (const Case &c : cases) {
        const QString entry = QString(c.entry, u'x');
        const QString typed = QString(c.typed, u'X');
        const TTypeAhead t = CompleteTyping(typed, c.typed, {entry}, false);
        ASSERT_EQ(t.Entry, 0);
        EXPECT_EQ(t.Text.size(), c.expected) << "typed " << c.typed << ", entry " << c.entry;
        EXPECT_TRUE(t.Text.startsWith(typed)) << "the typed characters stay as typed";
    }
}

// Plain ASCII beginnings are compared character by character, anything
// else through the locale's upper case: every key made from the texts'
// beginnings (as typed, upper and lower case) finds what comparing the
// upper-cased texts whole finds.
TEST(ListPickerRules, FirstPrefixMatchAgreesWithUpperCasedTexts)
{
    const QStringList texts{QStringLiteral("item 7"), QString::fromUtf8("It\u00e9m"), QString::fromUtf8("\u00c4pfel"),
                            QString::fromUtf8("stra\u00dfe"), QStringLiteral("STRASSE 2"), QString::fromUtf8("\ufb00ab"),
                            QStringLiteral("a-b_c[1]{z}@`~"), QString::fromUtf8("x\u0301y"), QStringLiteral("ITEM 70")};
    const QLocale locale;
    auto expected = [&](const QString &key, bool caseSensitive) {
        if (key.isEmpty())
            return -1;
        for (int i = 0; i < texts.size(); ++i)
            if (caseSensitive ? texts[i].startsWith(key) : locale.toUpper(texts[i]).startsWith(locale.toUpper(key)))
                return i;
        return -1;
    };
    for (const QString &text : texts)
        for (qsizetype n = 1; n <= text.size() + 1; ++n)
            for (const QString &key : {text.left(n), text.left(n).toUpper(), text.left(n).toLower(), text.left(n) + u'q'})
                for (bool caseSensitive : {false, true})
                    EXPECT_EQ(FirstPrefixMatch(texts, key, caseSensitive), expected(key, caseSensitive))
                        << key.toStdString() << " case-sensitive " << caseSensitive;
}

TEST(ListPickerRules, PageSteps)
{
    struct Case {
        int current, count;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        {95, 100, true, 99}, {5, 100, false, 0},  {-1, 100, true, 0}, {-1, 100, false, 0},
        {20, 100, true, 30}, {20, 100, false, 10}, {99, 100, true, 99}, {0, 100, false, 0},
        {0, 0, true, -1},    {-1, 0, false, -1},   {3, 4, true, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PagedIndex(c.current, c.count, c.forward), c.expected)
            << c.current << " of " << c.count << (c.forward ? " forward" : " back");
}

TEST(ListPickerRules, PopupHeightInWholeRows)
{
    struct Case {
        int height, fixedPart, rowHeight, expected;
    };
    const Case cases[] = {
        {200, 27, 22, 181},      // 173 div 22 = 7 rows
        {199 + 1 + 22, 27, 22, 203},
        {200, 27 + 40, 22, 199}, // a popup header of 40: 133 div 22 = 6 rows
        {200, 27, 1, 200},
        {200, 27, 0, 200},       // a zero row height counts as 1
        {200, 27, -5, 200},
        {27, 27, 22, 27},
        {20, 27, 22, 27},        // less than the fixed part: no row, the fixed part stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(WholeRowsHeight(c.height, c.fixedPart, c.rowHeight), c.expected)
            << c.height << " " << c.fixedPart << " " << c.rowHeight;
}

TEST(ListPickerRules, ColumnFitCarriesTheRounding)
{
    struct Case {
        QList<int> widths;
        int avail;
        QList<int> expected;
    };
    const Case cases[] = {
        // Rounded down each time: the carry gives the last column a pixel.
        {{80, 80, 80}, 200, {66, 66, 67}},
        // Rounded up each time: the negative carry takes nothing back.
        {{80, 80, 80, 80}, 400, {100, 100, 100, 100}},
        {{100, 100}, 150, {75, 75}},
        {{50, 30}, 120, {74, 44}},
        // Ties go to the even pixel.
        {{1, 4}, 3, {0, 2}},
        {{3, 4}, 4, {2, 2}},
        {{}, 300, {}},
        {{0, 80}, 81, {0, 80}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitColumnWidths(c.widths, c.avail), c.expected) << c.avail;
}
