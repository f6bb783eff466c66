// The cell comparison of sorting: the style an automatic column takes, every
// text, number and date style under two sets of regional settings, and the
// comparer over cells (check boxes, images, the application's rules,
// blanks, ties passed to the next column or index entry).

#include "grid/data/SortCompare.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace grid;

namespace {

enum TLocale { en, de };

// en keeps the default separators with month-first dates. de uses a decimal comma, thousands dots
// and dotted, day-first dates.
platform::TFormatSettings Settings(TLocale locale)
{
    platform::TFormatSettings fs;
    if (locale == en) {
        fs.ShortDateFormat = QStringLiteral("m/d/yyyy");
    } else {
        fs.DecimalSeparator = u',';
        fs.ThousandSeparator = u'.';
        fs.DateSeparator = u'.';
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    }
    return fs;
}

const char *LocaleName(TLocale locale) { return locale == en ? "en" : "de"; }

TEST(SortCompare, AutomaticAndAlphaNumericStylesResolvePerPair)
{
    struct Case {
        TLocale locale;
        TSortStyle style;
        const char *s1;
        const char *s2;
        bool checkBox;
        bool ignoreCase;
        TSortStyle expected;
    };
    // For numbers only the first text decides ("5" over "abc" is numeric, the reverse is not),
    // while dates and times need both texts to parse. Dates must follow the short date order and
    // separator, so year-first or slashed German dates fall back to text. An explicit style such
    // as ssFinancial is kept even on a check box.
    const Case cases[] = {
        {en, ssAutomatic, "10", "9", false, false, ssNumeric},
        {en, ssAutomatic, "1.5e3", "x", false, false, ssNumeric},
        {en, ssAutomatic, "5", "abc", false, false, ssNumeric},
        {en, ssAutomatic, "abc", "5", false, false, ssAlphabetic},
        {en, ssAutomatic, "abc", "5", false, true, ssAlphaNoCase},
        {en, ssAutomatic, "abc", "x", true, false, ssCheckBox},
        {en, ssAutomatic, "12/05/2020", "3/6/2021", false, false, ssDate},
        {en, ssAutomatic, "1/5/2020 10:00", "3/6/2021", false, false, ssDateTime},
        {en, ssAutomatic, "2020/05/12", "3/6/2021", false, false, ssAlphabetic},
        {en, ssAutomatic, "12/05/2020", "abc", false, false, ssAlphabetic},
        {en, ssAutomatic, "a/05/2020", "3/6/2021", false, false, ssAlphabetic},
        {en, ssAutomatic, "12/", "3/6/2021", false, false, ssAlphabetic},
        {en, ssAutomatic, "10:30", "9:15", false, false, ssTime},
        {en, ssAutomatic, "10:30", "abc", false, false, ssAlphabetic},
        {en, ssAutomatic, "12/x 10:30", "9:15", false, false, ssAlphabetic},
        {de, ssAutomatic, "12.05.2020", "3.6.2021", false, false, ssDate},
        {de, ssAutomatic, "12/05/2020", "3/6/2021", false, false, ssAlphabetic},
        {de, ssAutomatic, "2,5", "x", false, false, ssNumeric},
        {en, ssAlphaNumeric, "5", "6", false, false, ssNumeric},
        {en, ssAlphaNumeric, "5", "a", false, false, ssAlphabetic},
        {en, ssAlphaNumericNoCase, "a", "5", false, false, ssAlphaNoCase},
        {en, ssFinancial, "abc", "5", true, false, ssFinancial},
    };
    for (const Case &c : cases) {
        platform::ScopedFormatSettings scoped(Settings(c.locale));
        EXPECT_EQ(ResolveSortStyle(c.style, QString::fromUtf8(c.s1), QString::fromUtf8(c.s2), c.checkBox, c.ignoreCase),
                  c.expected)
            << LocaleName(c.locale) << " " << c.s1 << " / " << c.s2;
    }
}

TEST(SortCompare, TextNumberAndDateStylesUnderRegionalSettings)
{
    struct Case {
        TLocale locale;
        TSortStyle style;
        const char *s1;
        const char *s2;
        const char *prefix;
        const char *suffix;
        int expected;
    };
    // "abc" against "xyz" is 0 because a text without a number counts as 0, which is also why
    // "abc" is above "-1". Prefixes, suffixes, surrounding spaces and thousands separators are
    // dropped before the number is read. An empty date comes before any date. An impossible date
    // such as 02/31 comes before a real one, and an impossible time equals 0:00.
    const Case cases[] = {
        {en, ssAlphabetic, "10", "9", "", "", -1},
        {en, ssAlphabetic, "a", "B", "", "", 1},
        {en, ssAlphaCase, "abc", "abc", "", "", 0},
        {en, ssAlphaNoCase, "a", "B", "", "", -1},
        {en, ssAlphaNoCase, "abc", "ABC", "", "", 0},
        {en, ssHTML, "b", "a", "", "", 1},
        {en, ssAnsiAlphaCase, "b", "a", "", "", 1},
        {en, ssAnsiAlphaNoCase, "abc", "ABC", "", "", 0},
        {en, ssNumeric, "10", "9", "", "", 1},
        {en, ssNumeric, "-3", "2", "", "", -1},
        {en, ssNumeric, "2.50", "2.5", "", "", 0},
        {en, ssNumeric, "1e3", "999", "", "", 1},
        {en, ssNumeric, "12kg", "9kg", "", "kg", 1},
        {en, ssNumeric, "abc", "xyz", "", "", 0},
        {en, ssNumeric, "abc", "-1", "", "", 1},
        {en, ssNumeric, " 12 ", "9", "", "", 1},
        {de, ssNumeric, "2,5", "10", "", "", -1},
        {de, ssNumeric, "2,5", "2,25", "", "", 1},
        {en, ssFinancial, "$1,200.50", "$950", "$", "", 1},
        {de, ssFinancial, "1.200,50 EUR", "950 EUR", "", " EUR", 1},
        {en, ssDate, "9/1/2020", "10/1/2021", "", "", -1},
        {en, ssDate, "12/31/2020", "1/1/2021", "", "", -1},
        {de, ssDate, "9.1.2021", "10.1.2020", "", "", 1},
        {de, ssDate, "31.12.2020", "1.1.2021", "", "", -1},
        {en, ssDate, "", "1/1/2020", "", "", -1},
        {en, ssDate, "garbage", "", "", "", 0},
        {en, ssDateTime, "1/5/2020 10:00", "1/5/2020 9:00", "", "", 1},
        {en, ssTime, "10:30", "9:15", "", "", 1},
        {en, ssTime, "x", "0:00", "", "", 0},
        {en, ssShortDateEU, "05/01/2020", "01/02/2020", "", "", -1},
        {en, ssShortDateUS, "05/01/2020", "01/02/2020", "", "", 1},
        {en, ssShortDateUS, "02/31/2020", "01/01/1990", "", "", -1},
        {en, ssCustom, "b", "a", "", "", 0},
        {en, ssNumeric, "(10)", "5", "", "", -1},   // no number: its leading part, none: 0
        {de, ssNumeric, "(10)", "-1", "", "", 1},
        {en, ssDate, "12/05/2020", "3/6/2021", "", "", -1},
        {de, ssDate, "12.05.2020", "3.6.2021", "", "", -1},
        {de, ssDateTime, "1.5.2020 10:00", "1.5.2020 9:00", "", "", 1},
        {en, ssDateTime, "1/5/2020 10", "1/5/2020", "", "", 0}, // a time without separator: the date
        {de, ssTime, "10:30:05", "10:30", "", "", 1},
        {en, ssTime, "25:00", "0:00", "", "", 0},
    };
    // Each case runs under its own regional settings, restored when the iteration ends.
    for (const Case &c : cases) {
        platform::ScopedFormatSettings scoped(Settings(c.locale));
        QString s1 = QString::fromUtf8(c.s1), s2 = QString::fromUtf8(c.s2);
        EXPECT_EQ(CompareSortTexts(c.style, s1, s2, QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix)),
                  c.expected)
            << LocaleName(c.locale) << " style " << int(c.style) << " " << c.s1 << " / " << c.s2;
        // The other way round gives the opposite answer.
        QString r1 = QString::fromUtf8(c.s2), r2 = QString::fromUtf8(c.s1);
        EXPECT_EQ(CompareSortTexts(c.style, r1, r2, QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix)),
                  -c.expected)
            << LocaleName(c.locale) << " style " << int(c.style) << " " << c.s2 << " / " << c.s1;
    }
}

// A grid of texts by (col, row), with per-column styles and per-cell
// check boxes and image keys.
struct FakeSource : ISortCellSource {
    // operator[] answers an empty text, false or 0 for a cell never set. Only the columns in
    // styles change the style that ColumnFormat is given.
    std::map<std::pair<int, int>, QString> texts;
    std::map<int, int> styles;
    std::map<std::pair<int, int>, bool> checks;
    std::map<std::pair<int, int>, int> images;
    int cols = 3;
    int customCalls = 0;
    bool custom = false;

    // Fills the row from column 0 rightwards.
    void Row(int row, std::initializer_list<const char *> cells)
    {
        int c = 0;
        for (const char *text : cells)
            texts[{c++, row}] = QString::fromUtf8(text);
    }
    QString SortText(int col, int row) override { return texts[{col, row}]; }
    QString DisplayText(int col, int row) override { return texts[{col, row}]; }
    QString StrippedText(int col, int row) override
    {
        QString t = texts[{col, row}];
        // The stripped text drops <b> tags, so under ssHTML "<b>b</b>" compares as "b".
        return t.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    }
    bool IsCheckBoxCell(int col, int row) override { return checks.count({col, row}) > 0; }
    bool IsChecked(int col, int row) override { return checks[{col, row}]; }
    int ImageKey(int col, int row) override { return images[{col, row}]; }
    void ColumnFormat(int col, int &style, QString &, QString &) override
    {
        if (styles.count(col))
            style = styles[col];
    }
    int CustomCompare(const QString &s1, const QString &s2) override
    {
        ++customCalls;
        // The size difference times 7 gives answers larger than 1, which the comparer must reduce
        // to -1, 0 or 1.
        return custom ? (s1.size() - s2.size()) * 7 : 0;
    }
    int RawCompare(int, int, int) override { return 0; }
    bool IsIgnoredColumn(int) override { return false; }
    int ColCount() override { return cols; }
};

TEST(SortComparer, CellsByTheirKind)
{
    FakeSource src;
    TSortSettings settings;
    TSortComparer cmp(src, settings);
    src.Row(0, {"10", "a", "<b>b</b>"});
    src.Row(1, {"9", "B", "a"});
    // Compares a column's cell in two rows. With automatic format "10" and "9" are numbers, 10 >
    // 9; without it they are text, and "10" < "9".
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), 1); // numbers
    settings.SetAutoFormat(false);
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), -1); // text
    EXPECT_EQ(cmp.CompareSortCells(1, 0, sdAscending, 1), 1);
    settings.SetIgnoreCase(true);
    EXPECT_EQ(cmp.CompareSortCells(1, 0, sdAscending, 1), -1);
    src.styles[2] = ssHTML;
    EXPECT_EQ(cmp.CompareSortCells(2, 0, sdAscending, 1), 1);
    // Compares counts each cell comparison made so far, here five.
    EXPECT_EQ(cmp.Compares, 5);

    // Check boxes: checked after unchecked; only the first cell's type decides.
    settings.SetAutoFormat(true);
    src.checks[{1, 0}] = true;
    src.checks[{1, 1}] = false;
    // The check box in row 0 is checked and the one in row 1 is not, so row 0 sorts after row 1;
    // swapping the rows gives -1.
    EXPECT_EQ(cmp.CompareSortCells(1, 0, sdAscending, 1), 1);
    EXPECT_EQ(cmp.CompareSortCells(1, 1, sdAscending, 0), -1);

    src.styles[0] = ssImages;
    src.images[{0, 0}] = 2;
    src.images[{0, 1}] = 5;
    // Under ssImages the image keys decide: 2 against 5 gives -1.
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), -1);

    // The application's rules: any size of answer becomes -1, 0 or 1; none
    // makes every pair equal.
    src.styles[0] = ssCustom;
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), 0);
    src.custom = true;
    // "10" against "9" gives (2 - 1) * 7 = 7 from CustomCompare, which comes back as 1.
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), 1);
    EXPECT_EQ(src.customCalls, 2);
    src.styles[0] = ssRaw;
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), 0);
    // A style out of range from the application compares as text.
    src.styles[0] = 99;
    // 99 falls back to text, so "10" against "9" gives -1 again.
    EXPECT_EQ(cmp.CompareSortCells(0, 0, sdAscending, 1), -1);
}

TEST(SortComparer, BlanksGoWhereBlankPosSaysInBothDirections)
{
    struct Case {
        bool ignore;
        TSortBlankPosition pos;
        TSortDirection dir;
        // The answer for the blank row 0 against row 1 holding "5"; the swapped pair must give the
        // opposite, and two blanks compare equal.
        int blankFirst; // (blank, "5")
    };
    const Case cases[] = {
        {false, blFirst, sdAscending, -1}, // as text, the empty one first
        {true, blFirst, sdAscending, -1},
        {true, blLast, sdAscending, 1},
        {true, blFirst, sdDescending, 1},
        {true, blLast, sdDescending, -1},
    };
    for (const Case &c : cases) {
        FakeSource src;
        TSortSettings settings;
        settings.SetIgnoreBlanks(c.ignore);
        settings.SetBlankPos(c.pos);
        TSortComparer cmp(src, settings);
        src.Row(0, {""});
        src.Row(1, {"5"});
        src.Row(2, {""});
        EXPECT_EQ(cmp.CompareSortCells(0, 0, c.dir, 1), c.blankFirst) << c.ignore << c.pos << c.dir;
        EXPECT_EQ(cmp.CompareSortCells(0, 1, c.dir, 0), -c.blankFirst) << c.ignore << c.pos << c.dir;
        EXPECT_EQ(cmp.CompareSortCells(0, 0, c.dir, 2), 0);
        // Once the caller applies the direction, blanks keep their end.
        if (c.ignore) {
            // With blanks ignored, the answer is already turned against the direction. For
            // example, blFirst while descending returns 1, which the caller turns into -1, so
            // blanks stay first.
            const int applied = c.dir == sdDescending ? -c.blankFirst : c.blankFirst;
            EXPECT_EQ(applied, c.pos == blFirst ? -1 : 1);
        }
    }
}

TEST(SortComparer, TiesPassToTheFollowingColumnsOrIndexEntries)
{
    FakeSource src;
    TSortSettings settings;
    TSortComparer cmp(src, settings);
    src.Row(0, {"b", "1", "x"});
    src.Row(1, {"a", "1", "y"});
    src.Row(2, {"a", "1", "y"});
    // Rows 0 and 1 tie on column 1, and column 2 ("x" against "y") decides. Rows 1 and 2 are equal
    // in every column.
    EXPECT_EQ(cmp.CompareSortRows(1, 0, 1), -1); // column 2 breaks the tie
    EXPECT_EQ(cmp.CompareSortRows(1, 1, 2), 0);
    settings.SetFull(false);
    // With Full off, only the starting column counts, so the tie stays 0.
    EXPECT_EQ(cmp.CompareSortRows(1, 0, 1), 0);
    EXPECT_EQ(cmp.CompareSortRows(2, 0, 1), -1); // never the columns left of it

    TSortIndexList indexes;
    indexes.AddIndex(1, true);
    indexes.AddIndex(0, false);
    settings.SetFull(true);
    // Entry 0 sorts column 1, which ties; entry 1 then sorts column 0 with its false flag. "b"
    // against "a" under that flag gives -1, and starting at entry 1 with the rows swapped gives 1.
    EXPECT_EQ(cmp.CompareIndexedRows(indexes, 0, 0, 1), -1); // "b" after "a", descending
    EXPECT_EQ(cmp.CompareIndexedRows(indexes, 1, 1, 0), 1);
    settings.SetFull(false);
    EXPECT_EQ(cmp.CompareIndexedRows(indexes, 0, 0, 1), 0);
}

} // namespace
