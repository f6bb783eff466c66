/*
 * Checks conversions between sheet-style addresses and one-based column and row numbers. Column
 * letters map to numbers in bijective base 26, up to XFD. Absolute "$" range addresses parse to
 * TRangeBounds, with -1 for any part that fails. Plain references such as "A1:AD3" are written and
 * read as well. Writing and parsing are tested as inverses.
 */
#include "grid/data/CellAddress.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;

TEST(CellAddress, RangeAddressesParseByTheirRules)
{
    struct Case {
        const char *address;
        int firstCol, firstRow, lastCol, lastRow;
    };
    // Addresses without "$" and the empty string give A1, and a row-only address spans column 1 to
    // kSheetMaxColumns. Each side is parsed on its own, so a bad first half still leaves the
    // second half's numbers.
    const Case cases[] = {
        {"$B$2:$D$4", 2, 2, 4, 4},
        {"$A$1:$D$10", 1, 1, 4, 10},
        {"$C$5", 3, 5, 3, 5},
        {"C5", 1, 1, 1, 1},                      // no "$": A1
        {"", 1, 1, 1, 1},
        {"$2:$5", 1, 2, kSheetMaxColumns, 5},    // whole rows
        {"$7", 1, 7, kSheetMaxColumns, 7},
        {"$A$1:$Z$3", 1, 1, 26, 3},
        {"$A$1:$AD$3", 1, 1, 30, 3},             // two letters
        {"$AZ$1:$BA$2", 52, 1, 53, 2},
        {"$ZZ$1:$AAA$2", 702, 1, 703, 2},        // three letters
        {"$A$1:$XFD$1048576", 1, 1, 16384, 1048576},
        {"$a$1:$ad$3", 1, 1, 30, 3},             // lower case letters
        {"$A$1:$XFE$3", 1, 1, -1, -1},           // past the last column
        {"$A$1:$B$1048577", 1, 1, -1, -1},       // past the last row
        {"$A$0:$B$2", -1, -1, 2, 2},
        {"$1A$2:$B$2", -1, -1, 2, 2},
        {"$A$x:$B$2", -1, -1, 2, 2},
        {"$A$1:", 1, 1, -1, -1},
        {"$AAAA$1", -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        const TRangeBounds b = ParseRangeAddress(QString::fromLatin1(c.address));
        EXPECT_EQ(b.FirstCol, c.firstCol) << c.address;
        EXPECT_EQ(b.FirstRow, c.firstRow) << c.address;
        EXPECT_EQ(b.LastCol, c.lastCol) << c.address;
        EXPECT_EQ(b.LastRow, c.lastRow) << c.address;
        // Known holds exactly when all four bounds are positive.
        EXPECT_EQ(b.Known(), c.firstCol > 0 && c.firstRow > 0 && c.lastCol > 0 && c.lastRow > 0) << c.address;
    }
}

TEST(CellAddress, ColumnLettersCoverEveryColumnOfTheFormat)
{
    // AD = 1 * 26 + 4 = 30; ZZ = 26 * 26 + 26 = 702, the last two-letter column.
    const std::pair<int, const char *> cases[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {30, "AD"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto &[column, letters] : cases) {
        EXPECT_EQ(ColumnLetters(column), QString::fromLatin1(letters));
        EXPECT_EQ(ColumnFromLetters(QString::fromLatin1(letters)), column);
    }
    // Round-trips every column from 1 to kSheetMaxColumns.
    for (int column = 1; column <= kSheetMaxColumns; ++column)
        ASSERT_EQ(ColumnFromLetters(ColumnLetters(column)), column) << column;
    // Out-of-range numbers give an empty string, and bad letters give -1.
    EXPECT_EQ(ColumnLetters(0), "");
    EXPECT_EQ(ColumnLetters(16385), "");
    EXPECT_EQ(ColumnFromLetters(u"XFE"), -1);
    EXPECT_EQ(ColumnFromLetters(u""), -1);
    EXPECT_EQ(ColumnFromLetters(u"A1"), -1);
}

TEST(CellAddress, AddressesAreWrittenAsTheyAreRead)
{
    EXPECT_EQ(RangeAddress(2, 2, 4, 4), "$B$2:$D$4");
    EXPECT_EQ(RangeAddress(3, 5, 3, 5), "$C$5");
    EXPECT_EQ(RangeAddress(1, 1, 30, 3), "$A$1:$AD$3");
    EXPECT_EQ(RangeReference(1, 1, 30, 3), "A1:AD3");
    EXPECT_EQ(RangeReference(1, 1, 1, 1), "A1");
    // Range addresses at the smallest, a middle and the largest values parse back to the same
    // numbers.
    for (const auto &[a, b, c, d] : {std::tuple{1, 1, 1, 1}, {5, 9, 800, 70000}, {16384, 1048576, 16384, 1048576}}) {
        const TRangeBounds bounds = ParseRangeAddress(RangeAddress(a, b, c, d));
        EXPECT_EQ(std::tuple(bounds.FirstCol, bounds.FirstRow, bounds.LastCol, bounds.LastRow), std::tuple(a, b, c, d));
    }
    int col = 0;
    int row = 0;
    EXPECT_TRUE(ParseCellReference(u"AD3", col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(30, 3));
    // A plain reference refuses empty parts, row 0, out-of-range values, a sign, "$" marks and
    // trailing space.
    for (const char *bad : {"", "A", "3", "A0", "XFE1", "A1048577", "A-1", "$A$1", "A1 "})
        EXPECT_FALSE(ParseCellReference(QString::fromLatin1(bad), col, row)) << bad;
}
