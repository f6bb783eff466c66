// Orders from sort keys against the pair-by-pair comparison: on random
// columns of mixed kinds (numbers, dates, times, texts, blanks, check
// boxes, pictures, markup) under random sort settings and two sets of
// regional settings, the key path must give exactly the order and the
// comparison count that the comparison path gives, for the plain and the
// indexed sort.

#include "grid/data/RowSort.h"
#include "grid/data/SortKeys.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace grid;

namespace {

// Texts by column and row, with per-column formats and ignored columns and
// per-cell check boxes and picture keys.
struct TableSource : ISortCellSource {
    std::vector<std::vector<QString>> texts; // [col][row]
    std::vector<std::vector<int>> checkBoxes; // -1 none, 0 unchecked, 1 checked
    std::vector<std::vector<int>> images;
    std::vector<int> styles; // -1: the default
    std::vector<QString> prefixes, suffixes;
    std::vector<bool> ignored;

    QString SortText(int col, int row) override { return texts[col][row]; }
    QString DisplayText(int col, int row) override { return texts[col][row]; }
    QString StrippedText(int col, int row) override
    {
        QString t = texts[col][row];
        return t.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    }
    bool IsCheckBoxCell(int col, int row) override { return checkBoxes[col][row] >= 0; }
    bool IsChecked(int col, int row) override { return checkBoxes[col][row] == 1; }
    int ImageKey(int col, int row) override { return images[col][row]; }
    void ColumnFormat(int col, int &style, QString &prefix, QString &suffix) override
    {
        if (styles[col] >= 0)
            style = styles[col];
        prefix = prefixes[col];
        suffix = suffixes[col];
    }
    int CustomCompare(const QString &, const QString &) override { return 0; }
    int RawCompare(int, int, int) override { return 0; }
    bool IsIgnoredColumn(int col) override { return ignored[col]; }
    int ColCount() override { return static_cast<int>(texts.size()); }
};

platform::TFormatSettings Locale(bool german)
{
    platform::TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("m/d/yyyy");
    if (german) {
        fs.DecimalSeparator = u',';
        fs.ThousandSeparator = u'.';
        fs.DateSeparator = u'.';
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    }
    return fs;
}

// Texts of every kind the styles tell apart; a column draws from one kind
// or from all.
const std::vector<std::vector<QString>> &Pools()
{
    static const std::vector<std::vector<QString>> pools = {
        // numbers (some only numbers in one locale)
        {"10", "9", "-3", "1.5", "2,5", "1e3", "007", "0", "3.25", "-0.5"},
        // numbers with a prefix or suffix
        {"$12", "$1,200.50", "12 kg", "$950", "3 kg"},
        // dates and date-times
        {"12/05/2020", "3/6/2021", "1/5/2020 10:00", "12.05.2020", "3.6.2021", "1.5.2020 10:00", "31/12/1999"},
        // times
        {"10:30", "9:15", "23:59:59", "0:00", "12:5"},
        // texts, some sharing a long beginning, some differing past eight units
        {"abc", "Abc", "ABC", "a/b", "1a", "b", "Name 123456789", "Name 123456780", "Name 1234567",
         QString::fromUtf8("\xc3\xa9t\xc3\xa9"), QString::fromUtf8("\xc3\x84pfel"), "ab", QString("ab") + QChar(0),
         "<b>bold</b>", "<b>a</b>", "2020/05/12", "12/x 10:30", "abcdefgh", "abcdxfgh", "abcde", "abcd"},
        // blanks
        {"", "", " "},
    };
    return pools;
}

QString RandomText(std::mt19937 &rng, int kind)
{
    const auto &pools = Pools();
    const auto &pool = kind >= 0 ? pools[static_cast<size_t>(kind)]
                                 : pools[rng() % pools.size()];
    return pool[rng() % pool.size()];
}

TEST(SortKeys, KeyPathAndComparisonPathGiveTheSameOrderOnRandomMixedColumns)
{
    std::mt19937 rng(26122026);
    const int styleChoices[] = {-1, -1, -1, ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase,
                                ssAlphaCase, ssShortDateEU, ssShortDateUS, ssCustom, ssFinancial,
                                ssAnsiAlphaCase, ssAnsiAlphaNoCase, ssRaw, ssHTML, ssImages, ssCheckBox,
                                ssDateTime, ssTime, ssAlphaNumeric, ssAlphaNumericNoCase};
    for (int round = 0; round < 300; ++round) {
        platform::ScopedFormatSettings scoped(Locale(rng() % 2));
        const int cols = 1 + static_cast<int>(rng() % 4);
        const int rows = 1 + static_cast<int>(rng() % 60);
        const int first = static_cast<int>(rng() % 3);
        TableSource src;
        src.texts.resize(cols);
        src.checkBoxes.resize(cols);
        src.images.resize(cols);
        for (int c = 0; c < cols; ++c) {
            // One kind for the whole column (the rows travel with their
            // keys), or all kinds mixed (compared pair by pair).
            const int kind = static_cast<int>(rng() % 7) - 1; // -1 mixed
            const bool boxes = rng() % 6 == 0;
            for (int r = 0; r < first + rows; ++r) {
                src.texts[c].push_back(RandomText(rng, kind));
                src.checkBoxes[c].push_back(boxes ? static_cast<int>(rng() % 3) - (rng() % 4 == 0) : -1);
                src.images[c].push_back(static_cast<int>(rng() % 4));
            }
            src.styles.push_back(styleChoices[rng() % std::size(styleChoices)]);
            const int affix = static_cast<int>(rng() % 5);
            src.prefixes.push_back(affix == 1 ? QStringLiteral("$") : QString());
            src.suffixes.push_back(affix == 2 ? QStringLiteral(" kg") : QString());
            src.ignored.push_back(rng() % 8 == 0);
        }
        TSortSettings settings;
        settings.SetAutoFormat(rng() % 4 != 0);
        settings.SetIgnoreCase(rng() % 3 == 0);
        settings.SetIgnoreBlanks(rng() % 2);
        settings.SetBlankPos(rng() % 2 ? blLast : blFirst);
        settings.SetDirection(rng() % 2 ? sdDescending : sdAscending);
        settings.SetFull(rng() % 3 != 0);
        const int last = first + rows - 1;

        // The plain sort on each column.
        for (int col = 0; col < cols; ++col) {
            TSortComparer comparer(src, settings);
            const int dir = settings.Direction() == sdDescending ? -1 : 1;
            const std::vector<int> expected = SortedRowOrder(
                first, last, [&](int a, int b) { return comparer.CompareSortRows(col, a, b) * dir; });
            TSortKeyOrder keys(src, settings, first, last);
            EXPECT_EQ(keys.PlainOrder(col), expected) << "round " << round << " column " << col;
            EXPECT_EQ(keys.Compares, comparer.Compares) << "round " << round << " column " << col;
        }

        // An indexed sort on up to three entries.
        TSortIndexList indexes;
        const int entries = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < entries; ++i)
            indexes.AddIndex(static_cast<int>(rng() % static_cast<unsigned>(cols)), rng() % 2);
        TSortComparer comparer(src, settings);
        const std::vector<int> expected = SortedRowOrder(
            first, last, [&](int a, int b) { return comparer.CompareIndexedRows(indexes, 0, a, b); });
        TSortKeyOrder keys(src, settings, first, last);
        EXPECT_EQ(keys.IndexedOrder(indexes), expected) << "round " << round << " indexed";
        EXPECT_EQ(keys.Compares, comparer.Compares) << "round " << round << " indexed";
    }
}

TEST(SortKeys, EqualTextsPastTheHeadAndTextsEndingInAZeroUnitKeepTheirOrder)
{
    TableSource src;
    src.texts = {{"Name 123456789", QString("ab") + QChar(0), "Name 123456780", "ab", "Name 12345678",
                  "Name 123456789"}};
    src.checkBoxes = {std::vector<int>(6, -1)};
    src.images = {std::vector<int>(6, 0)};
    src.styles = {ssAlphabetic};
    src.prefixes = {QString()};
    src.suffixes = {QString()};
    src.ignored = {false};
    TSortSettings settings;
    TSortKeyOrder keys(src, settings, 0, 5);
    // "ab" before "ab" and a zero unit; equal names keep their order.
    EXPECT_EQ(keys.PlainOrder(0), (std::vector<int>{4, 2, 0, 5, 3, 1}));
}

// A sort works in the memory its thread kept from the last one; a second
// order made while the first still lives must not work in the same memory.
TEST(SortKeys, TwoOrdersAliveAtOnceKeepTheirOwnKeys)
{
    const int rows = 3000;
    std::mt19937 rng(7);
    auto numbers = [&rng](int count) {
        TableSource src;
        src.texts.resize(1);
        for (int r = 0; r < count; ++r)
            src.texts[0].push_back(QString::number(static_cast<int>(rng() % 100000)));
        src.checkBoxes = {std::vector<int>(static_cast<size_t>(count), -1)};
        src.images = {std::vector<int>(static_cast<size_t>(count), 0)};
        src.styles = {ssNumeric};
        src.prefixes = {QString()};
        src.suffixes = {QString()};
        src.ignored = {false};
        return src;
    };
    TableSource first = numbers(rows), second = numbers(rows);
    TSortSettings settings;
    auto expected = [&settings](TableSource &src) {
        TSortComparer comparer(src, settings);
        return SortedRowOrder(0, rows - 1, [&](int a, int b) { return comparer.CompareSortRows(0, a, b); });
    };
    // One sort of this size first, so that the thread holds the memory.
    TSortKeyOrder(first, settings, 0, rows - 1).PlainOrder(0);

    TSortKeyOrder keys(first, settings, 0, rows - 1);
    ASSERT_EQ(keys.PlainOrder(0), expected(first));
    {
        TSortKeyOrder other(second, settings, 0, rows - 1);
        EXPECT_EQ(other.PlainOrder(0), expected(second));
    }
    // The first order's keys are read again, as a second sort on them.
    EXPECT_EQ(keys.PlainOrder(0), expected(first));

    // An order too big for the kept memory takes its own.
    const int many = 60000;
    TableSource big = numbers(many);
    TSortComparer comparer(big, settings);
    const std::vector<int> bigExpected =
        SortedRowOrder(0, many - 1, [&](int a, int b) { return comparer.CompareSortRows(0, a, b); });
    EXPECT_EQ(TSortKeyOrder(big, settings, 0, many - 1).PlainOrder(0), bigExpected);
    EXPECT_EQ(keys.PlainOrder(0), expected(first));
}

// A column of one kind of values sorts on one integer key a row, the
// direction and the blank rule folded into the key. Each case is sorted
// both ways, blanks first and last, and with the blanks set apart or not;
// the order and the comparison count must be the comparison path's, and
// the case's own expected order (ascending, blanks first and set apart)
// is checked as well, so that both paths being wrong alike shows.
TEST(SortKeys, ValueColumnsSortOnOneKeyARowAsTheComparisonDoes)
{
    struct Case {
        const char *name;
        int style;
        std::vector<QString> texts;
        std::vector<int> checkBoxes; // empty: none
        std::vector<QString> next;   // a second column for ties (Full), empty: none
        std::vector<int> ascending;  // rows in order: ascending, blanks first, set apart
    };
    const Case cases[] = {
        {"negative, positive and zero", ssNumeric, {"3", "-2.5", "0", "-10", "2.5", "-0.001"}, {}, {},
         {3, 1, 5, 2, 4, 0}},
        {"zero and minus zero tie and keep their order", ssNumeric, {"0", "-0", "1", "0.0", "-0.0", "-1"}, {}, {},
         {5, 0, 1, 3, 4, 2}},
        {"blanks among numbers", ssNumeric, {"5", "", "-1", "", "0", "7"}, {}, {}, {1, 3, 2, 4, 0, 5}},
        {"a prefix alone is blank", ssNumeric, {"$5", "$", "$-1", "", "$0"}, {}, {}, {1, 3, 2, 4, 0}},
        {"texts that are no number count zero", ssNumeric, {"2", "nan", "-inf", "1e999", "-1", "inf"}, {}, {},
         {4, 1, 2, 3, 5, 0}},
        {"the largest and smallest numbers", ssNumeric, {"1e308", "-1e308", "1e-300", "-1e-300", "0"}, {}, {},
         {1, 3, 4, 2, 0}},
        {"ties passed to the next column", ssNumeric, {"1", "2", "1", "", "2", "1", ""},
         {}, {"b", "a", "a", "z", "c", "b", "y"}, {6, 3, 2, 0, 5, 1, 4}},
        {"automatic numbers", -1, {"10", "9", "-3", "1.5", "007"}, {}, {}, {2, 3, 4, 1, 0}},
        {"digits up to fifteen and beyond", -1,
         {"1234567890123456", "999999999999999", "1234567890123457", "12", "000000000000000012", "0"}, {}, {},
         {5, 3, 4, 1, 0, 2}},
        // Blank check boxes differ in their value: compared pair by pair.
        {"blank check boxes checked and not", ssCheckBox, {"", "x", "", "", "y"}, {1, 0, 0, 1, 1}, {},
         {2, 0, 3, 1, 4}},
        {"blank check boxes all alike", ssCheckBox, {"", "x", "", "y"}, {0, 1, 0, 0}, {}, {0, 2, 3, 1}},
        {"dates with blanks", ssDate, {"3/6/2021", "", "1/5/2020", "12/5/2020", ""}, {}, {}, {1, 4, 2, 3, 0}},
    };
    platform::TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("m/d/yyyy");
    platform::ScopedFormatSettings scoped(fs);
    for (const Case &c : cases) {
        const int rows = static_cast<int>(c.texts.size());
        TableSource src;
        src.texts = {c.texts};
        src.checkBoxes = {c.checkBoxes.empty() ? std::vector<int>(c.texts.size(), -1) : c.checkBoxes};
        src.images = {std::vector<int>(c.texts.size(), 0)};
        src.styles = {c.style};
        src.prefixes = {c.name == std::string("a prefix alone is blank") ? QStringLiteral("$") : QString()};
        src.suffixes = {QString()};
        src.ignored = {false};
        if (!c.next.empty()) {
            src.texts.push_back(c.next);
            src.checkBoxes.push_back(std::vector<int>(c.next.size(), -1));
            src.images.push_back(std::vector<int>(c.next.size(), 0));
            src.styles.push_back(ssAlphabetic);
            src.prefixes.push_back(QString());
            src.suffixes.push_back(QString());
            src.ignored.push_back(false);
        }
        for (int variant = 0; variant < 8; ++variant) {
            TSortSettings settings;
            settings.SetDirection(variant & 1 ? sdDescending : sdAscending);
            settings.SetBlankPos(variant & 2 ? blLast : blFirst);
            settings.SetIgnoreBlanks(!(variant & 4));
            settings.SetFull(!c.next.empty());
            const std::string at = std::string(c.name) + ", variant " + std::to_string(variant);

            TSortComparer comparer(src, settings);
            const int dir = settings.Direction() == sdDescending ? -1 : 1;
            const std::vector<int> expected =
                SortedRowOrder(0, rows - 1, [&](int a, int b) { return comparer.CompareSortRows(0, a, b) * dir; });
            TSortKeyOrder keys(src, settings, 0, rows - 1);
            const std::vector<int> plain = keys.PlainOrder(0);
            EXPECT_EQ(plain, expected) << at;
            EXPECT_EQ(keys.Compares, comparer.Compares) << at;
            if (variant == 0) {
                EXPECT_EQ(plain, c.ascending) << at;
            }

            TSortIndexList indexes;
            indexes.AddIndex(0, settings.Direction() == sdAscending);
            if (!c.next.empty())
                indexes.AddIndex(1, false);
            TSortComparer indexedComparer(src, settings);
            const std::vector<int> indexedExpected = SortedRowOrder(
                0, rows - 1, [&](int a, int b) { return indexedComparer.CompareIndexedRows(indexes, 0, a, b); });
            TSortKeyOrder indexedKeys(src, settings, 0, rows - 1);
            EXPECT_EQ(indexedKeys.IndexedOrder(indexes), indexedExpected) << at << " indexed";
            EXPECT_EQ(indexedKeys.Compares, indexedComparer.Compares) << at << " indexed";
        }
    }
}

} // namespace
