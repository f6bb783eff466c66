/*
 * Tests the grid's list helpers. Integer lists report changes with the owner cell they were built
 * with, and they read and write comma-separated text. Sort index lists pack a column and a
 * direction into each entry and save them as "u"/"d" text. A line-oriented string list keeps
 * separate write and read positions. A cell set is driven with the same random steps as a plain
 * reference list, and after each step the two are compared on order, count, positions and
 * membership; the set then grows one kept rectangle past 200,000 cells.
 */
#include "grid/core/GridLists.h"

#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

using grid::TFileStringList;
using grid::TIntList;
using grid::TSortIndexList;

namespace {

// Copies the list into a vector so that its whole contents can be compared in one expectation.
std::vector<int> Values(const TIntList &list)
{
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

} // namespace

TEST(GridListsTest, IntListChangeEventsCarryTheListsCell)
{
    // The list is built for cell 3,7, and every change event must carry those numbers and the list
    // itself as sender.
    TIntList list(3, 7);
    QStringList log;
    list.OnChange = [&](platform::TObject *sender, int col, int row) {
        EXPECT_EQ(sender, &list);
        log << QStringLiteral("%1,%2").arg(col).arg(row);
    };
    // Each step states how many events it raises. Insert and Clear raise none, Add, SetInteger,
    // Delete and DeleteValue of a present value raise one each, and assigning "4,5" raises one per
    // value.
    struct Row {
        const char *what;
        std::function<void()> step;
        int events;
    } rows[] = {
        {"add", [&] { list.Add(5); }, 1},
        {"insert", [&] { list.Insert(0, 9); }, 0},
        {"set", [&] { list.SetInteger(1, 6); }, 1},
        {"delete", [&] { list.Delete(0); }, 1},
        {"delete value", [&] { list.DeleteValue(6); }, 1},
        {"delete missing value", [&] { list.DeleteValue(42); }, 0},
        {"assign text", [&] { list.SetStrValue(QStringLiteral("4,5")); }, 2},
        {"clear", [&] { list.Clear(); }, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        row.step();
        EXPECT_EQ(log.size(), row.events);
        for (const QString &cell : log)
            EXPECT_EQ(cell, QStringLiteral("3,7"));
    }
}

TEST(GridListsTest, IntListText)
{
    TIntList list;
    for (int v : {1, -2, 30})
        list.Add(v);
    EXPECT_TRUE(list.HasValue(-2));
    EXPECT_FALSE(list.HasValue(2));
    EXPECT_EQ(list.StrValue(), QStringLiteral("1,-2,30"));
    list.SetStrValue(QStringLiteral("4,5"));
    EXPECT_EQ(Values(list), std::vector<int>({4, 5}));
    // Blanks around fields and quotes around a value are dropped, and a blank between 8 and 9 also
    // separates them.
    list.SetStrValue(QStringLiteral(" 7 , \"8\" 9"));
    EXPECT_EQ(Values(list), std::vector<int>({7, 8, 9}));
    list.SetStrValue(QString());
    EXPECT_EQ(list.StrValue(), QString());
    // A field that is no integer raises after the earlier fields went in.
    EXPECT_THROW(list.SetStrValue(QStringLiteral("1,x,3")), platform::EConvertError);
    EXPECT_EQ(Values(list), std::vector<int>({1}));
    // An empty field between two commas raises as well.
    EXPECT_THROW(list.SetStrValue(QStringLiteral("2,,3")), platform::EConvertError);
    // After the failed load fewer than two values remain, so index 1 is out of range, and so is
    // inserting at index 3.
    EXPECT_THROW(list.GetInteger(1), platform::EListError);
    EXPECT_THROW(list.Insert(3, 0), platform::EListError);
}

TEST(GridListsTest, SortIndexEntries)
{
    TSortIndexList list;
    int changes = 0;
    list.OnChange = [&](platform::TObject *, int, int) { ++changes; };
    list.AddIndex(3, false);
    // A descending entry stores column 3 with the top bit set; SortColumns and SortDirections read
    // the two parts back.
    EXPECT_EQ(static_cast<unsigned>(list[0]), 0x80000003u);
    EXPECT_EQ(list.SortColumns(0), 3);
    EXPECT_FALSE(list.SortDirections(0));
    EXPECT_EQ(list.SaveToString(), QStringLiteral("d3"));
    list.AddIndex(5, true);
    // Column 3 now appears twice, at entries 0 and 2, and FindIndex returns the first.
    list.AddIndex(3, true);
    EXPECT_EQ(list.FindIndex(3), 0);
    EXPECT_EQ(list.FindIndex(4), -1);
    changes = 0;
    list.ToggleIndex(3); // the first entry for column 3 only
    EXPECT_TRUE(list.SortDirections(0));
    // Entry 2 was added ascending and is untouched by the toggle.
    EXPECT_TRUE(list.SortDirections(2));
    // Column 4 has no entry, so this toggle changes nothing and raises no event.
    list.ToggleIndex(4);
    list.SetSortColumns(1, 8);
    list.SetSortDirections(1, false);
    EXPECT_EQ(list.SaveToString(), QStringLiteral("u3;d8;u3"));
    // One event each comes from the toggle and the two setters.
    EXPECT_EQ(changes, 3);
    TSortIndexList big;
    // Only the low 16 bits of 65537 are kept as the column, and 65537 mod 65536 = 1, so it saves
    // as u1.
    big.AddIndex(65537, true);
    EXPECT_EQ(big.SaveToString(), QStringLiteral("u1"));
}

TEST(GridListsTest, SortIndexTextFromSavedSettings)
{
    // Each loaded text replaces the u1 entry put in first; the saved form shows which entries were
    // accepted.
    struct Row {
        const char *text;
        QString saved; // what the list holds, written back
    } rows[] = {
        {"u1;x;D4;d", "u1;d4"},
        {"u2;d5", "u2;d5"},
        {"", ""},
        {";;u7;", "u7"},
        {"uX;d5", "d5"},             // a column that is no number
        {"u-3;u4", "u4"},            // nor a negative one
        {"u99999999999;u1", "u1"},   // beyond the integer range
        {"U6", "d6"},                // only "u" means ascending
        {"u 5;d+6", "d6"},           // no blanks; a sign is part of a number
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        TSortIndexList list;
        list.AddIndex(1, true);
        // Bad entries are skipped rather than raised, whatever the text.
        EXPECT_NO_THROW(list.LoadFromString(QString::fromUtf8(row.text)));
        EXPECT_EQ(list.SaveToString(), row.saved);
    }
}

TEST(GridListsTest, FileStringListWritesAndReadsLineByLine)
{
    TFileStringList list;
    // Write holds its text until WriteLn ends the line, so "a" and "b" form a single line.
    list.Write(QStringLiteral("a"));
    list.WriteLn(QStringLiteral("b"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], QStringLiteral("ab"));
    // Reset moves the read position back to the first line.
    list.Reset();
    QString line;
    EXPECT_FALSE(list.Eof());
    list.ReadLn(line);
    EXPECT_EQ(line, QStringLiteral("ab"));
    EXPECT_TRUE(list.Eof());
    // Reading past the last line raises.
    EXPECT_THROW(list.ReadLn(line), platform::EListError);
    // Reset also drops text not yet written out.
    list.Write(QStringLiteral("lost"));
    list.Reset();
    // Without the lost text the new line is just "c", and it follows the earlier line at index 1.
    list.WriteLn(QStringLiteral("c"));
    EXPECT_EQ(list[1], QStringLiteral("c"));
}

namespace {

// The cell list as it reads when every cell is added and removed one at a
// time: the answer the rectangle-keeping list must give.
class TPlainCellList {
public:
    bool Contains(int c, int r) const { return std::find(m_cells.begin(), m_cells.end(), std::pair(c, r)) != m_cells.end(); }
    // A cell already listed keeps its place and a new one goes to the end, so the order is that of
    // first inclusion.
    void Include(int c, int r)
    {
        if (!Contains(c, r))
            m_cells.push_back({c, r});
    }
    // Removes the cell wherever it is; the later cells keep their relative order.
    void Exclude(int c, int r) { m_cells.erase(std::remove(m_cells.begin(), m_cells.end(), std::pair(c, r)), m_cells.end()); }
    const std::vector<std::pair<int, int>> &Cells() const { return m_cells; }

private:
    std::vector<std::pair<int, int>> m_cells;
};

} // namespace

// Random steps over a small sheet: single cells in and out, rectangles out
// and in (one cell left out, overlapping what is listed), clearing; after
// each step the order, the count, every position and every membership
// agree with the one-at-a-time list.
TEST(GridListsTest, CellSetWithRectanglesReadsAsCellsAddedOneByOne)
{
    constexpr int Cols = 6;
    constexpr int Rows = 7;
    // A fixed seed makes every run of the test take the same steps.
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        // A linear congruential step; next(n) takes the bits from 16 upward of the new seed,
        // modulo n.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    for (int run = 0; run < 60; ++run) {
        grid::TCellSet set;
        TPlainCellList plain;
        for (int step = 0; step < 40; ++step) {
            const int c1 = next(Cols), r1 = next(Rows), c2 = next(Cols), r2 = next(Rows);
            // Out of ten: 2 single includes, 2 single excludes, 2 range excludes, 3 range includes
            // and 1 clear.
            const int op = next(10);
            QString what;
            if (op < 2) {
                // Include reports true only for a cell not yet present, and Exclude only for a
                // cell that was present.
                EXPECT_EQ(set.Include(c1, r1), !plain.Contains(c1, r1));
                plain.Include(c1, r1);
                what = QStringLiteral("include %1,%2").arg(c1).arg(r1);
            } else if (op < 4) {
                EXPECT_EQ(set.Exclude(c1, r1), plain.Contains(c1, r1));
                plain.Exclude(c1, r1);
                what = QStringLiteral("exclude %1,%2").arg(c1).arg(r1);
            } else if (op < 6) {
                // The corners may come in any order, so the reference walks from the smaller to
                // the larger coordinate.
                set.ExcludeRange(c1, r1, c2, r2);
                for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                        plain.Exclude(c, r);
                what = QStringLiteral("exclude %1,%2-%3,%4").arg(c1).arg(r1).arg(c2).arg(r2);
            } else if (op < 9) {
                // The left-out cell lies inside or just outside the rectangle.
                const int sc = c2 + next(2), sr = r2;
                set.IncludeRange(c1, r1, c2, r2, sc, sr);
                for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                        if (c != sc || r != sr)
                            plain.Include(c, r);
                what = QStringLiteral("include %1,%2-%3,%4 but %5,%6").arg(c1).arg(r1).arg(c2).arg(r2).arg(sc).arg(sr);
            } else {
                set.Clear();
                plain = TPlainCellList();
                what = QStringLiteral("clear");
            }
            const QString where = QStringLiteral("run %1 step %2: %3").arg(run).arg(step).arg(what);
            ASSERT_EQ(set.Count(), static_cast<int>(plain.Cells().size())) << where.toStdString();
            for (int i = 0; i < set.Count(); ++i)
                ASSERT_EQ(set.At(i), plain.Cells()[static_cast<size_t>(i)]) << where.toStdString() << " at " << i;
            // Reading one position past the end must raise std::out_of_range.
            EXPECT_THROW(set.At(set.Count()), std::out_of_range);
            ASSERT_EQ(set.Cells(), plain.Cells()) << where.toStdString();
            // Columns run up to Cols inclusive, so a skipped cell placed one column past the sheet
            // is checked too.
            for (int c = 0; c <= Cols; ++c)
                for (int r = 0; r < Rows; ++r)
                    ASSERT_EQ(set.Contains(c, r), plain.Contains(c, r)) << where.toStdString() << " cell " << c << "," << r;
        }
    }
}

// Growing a kept rectangle row by row keeps it one rectangle: positions are
// worked out, not listed, even for 200,000 cells.
TEST(GridListsTest, CellSetKeepsAGrowingRectangleWhole)
{
    grid::TCellSet set;
    // One loose cell is listed before the rectangle, so it takes position 0.
    set.Include(0, 5);
    // This covers rows 1 to 999 of columns 1 to 200 and leaves out 200,999.
    set.IncludeRange(1, 1, 200, 999, 200, 999);
    // Each round removes the current rectangle and lays down one that is a row taller, again
    // leaving out its bottom-right cell.
    for (int bottom = 1000; bottom <= 1001; ++bottom) {
        set.ExcludeRange(1, 1, 200, bottom - 1);
        set.IncludeRange(1, 1, 200, bottom, 200, bottom);
    }
    int l = 0, t = 0, r = 0, b = 0, sc = 0, sr = 0;
    ASSERT_TRUE(set.KeptRange(l, t, r, b, sc, sr));
    EXPECT_EQ(std::vector<int>({l, t, r, b, sc, sr}), std::vector<int>({1, 1, 200, 1001, 200, 1001}));
    // The loose cell plus 200 × 1001 rectangle cells, minus the skipped one: 1 + 200,200 − 1 =
    // 200,200.
    EXPECT_EQ(set.Count(), 1 + 200 * 1001 - 1);
    EXPECT_EQ(set.At(0), std::pair(0, 5));
    EXPECT_EQ(set.At(1), std::pair(1, 1));
    // Column 1 fills positions 1 to 1001, so position 1002 starts column 2.
    EXPECT_EQ(set.At(1002), std::pair(2, 1)) << "column by column";
    EXPECT_EQ(set.At(set.Count() - 1), std::pair(200, 1000));
    EXPECT_FALSE(set.Contains(200, 1001));
    EXPECT_TRUE(set.Contains(200, 1000));
    // A cell picked by hand lists the rectangle's cells one by one first.
    EXPECT_TRUE(set.Exclude(1, 1));
    // No kept rectangle remains afterwards.
    EXPECT_FALSE(set.KeptRange(l, t, r, b, sc, sr));
    // Position 1 is now 1,2 because 1,1 is gone, the loose cell keeps position 0, and the count
    // drops by one.
    EXPECT_EQ(set.At(1), std::pair(1, 2));
    EXPECT_EQ(set.Count(), 200 * 1001 - 1);
}
