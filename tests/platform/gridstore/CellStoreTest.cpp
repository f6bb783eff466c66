#include "platform/gridstore/CellStore.h"

#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

using platform::TCellStore;
using platform::TObject;

namespace {

class TThing : public TObject {};

// The rows of a store as "a|b|c" lines over the given width, stored rows
// past the counts included.
QStringList Dump(const TCellStore &s, int rows, int cols)
{
    QStringList out;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << s.Text(c, r);
        out << cells.join(u'|');
    }
    return out;
}

// The heap block a text's characters are in (null for static text).
const void *BlockOf(QString text) { return text.data_ptr().d_ptr(); }

void Fill(TCellStore &s, int cols, int rows)
{
    s.SetColCount(cols);
    s.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            s.SetText(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c)).arg(r));
}

} // namespace

TEST(CellStoreTest, UnsetCellsReadEmptyAndWritesOutsideTheCountsAreRefused)
{
    TCellStore s;
    s.SetColCount(3);
    s.SetRowCount(2);
    TThing thing;
    struct Row {
        int col, row;
        bool accepted;
    } rows[] = {{0, 0, true}, {2, 1, true}, {3, 0, false}, {0, 2, false}, {-1, 0, false}, {0, -1, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "cell " << row.col << "," << row.row);
        EXPECT_EQ(s.SetText(row.col, row.row, QStringLiteral("x")), row.accepted);
        EXPECT_EQ(s.Text(row.col, row.row), row.accepted ? QStringLiteral("x") : QString());
        EXPECT_EQ(s.SetObject(row.col, row.row, &thing), row.accepted);
        EXPECT_EQ(s.Object(row.col, row.row), row.accepted ? &thing : nullptr);
        s.ResetCell(row.col, row.row);
        EXPECT_EQ(s.Text(row.col, row.row), QString());
        EXPECT_EQ(s.Object(row.col, row.row), nullptr);
    }
    EXPECT_EQ(s.Text(1, 0), QString());
    EXPECT_EQ(s.Object(1, 1), nullptr);
    EXPECT_TRUE(s.isConsistent());
}

TEST(CellStoreTest, CellsCutOffByLowerCountsShowAgainWhenTheyGrowBack)
{
    TCellStore s;
    Fill(s, 3, 4);
    TThing thing;
    s.SetObject(2, 3, &thing);
    s.SetRowCount(2);
    s.SetColCount(1);
    EXPECT_FALSE(s.SetText(2, 3, QStringLiteral("no")));
    s.SetRowCount(4);
    s.SetColCount(3);
    EXPECT_EQ(Dump(s, 4, 3), QStringList({"a0|b0|c0", "a1|b1|c1", "a2|b2|c2", "a3|b3|c3"}));
    EXPECT_EQ(s.Object(2, 3), &thing);
}

TEST(CellStoreTest, RowTextsAgreeWithTextCellByCell)
{
    TCellStore s;
    Fill(s, 3, 2);
    s.SetColCount(1); // columns 1 and 2 cut off: a row still holds them
    s.SetRowCount(4);
    QString moved = QStringLiteral("moved in");
    EXPECT_TRUE(s.SetText(0, 3, std::move(moved)));
    EXPECT_FALSE(s.SetText(1, 3, QStringLiteral("outside")));
    for (int r = -1; r < 6; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        const std::span<const QString> texts = s.RowTexts(r);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(size_t(c) < texts.size() ? texts[size_t(c)] : QString(), s.Text(c, r)) << "column " << c;
    }
    EXPECT_TRUE(s.RowTexts(2).empty()) << "nothing written to row 2";
    EXPECT_EQ(s.Text(2, 1), QStringLiteral("c1"));
    EXPECT_EQ(s.Text(0, 3), QStringLiteral("moved in"));
}

TEST(CellStoreTest, RemovedRowsAndColumnsLeaveEmptyPlacesBeforeCutOffCells)
{
    // Rows 3 and 4 (columns 2 and 3) are cut off; removing row 1 (column 1)
    // empties the place at the old end, the cut-off ones keep theirs.
    TCellStore s;
    Fill(s, 4, 5);
    s.SetRowCount(3);
    s.SetColCount(2);
    s.RemoveRows(1, 1);
    s.RemoveCols(1, 1);
    EXPECT_EQ(s.RowCount(), 2);
    EXPECT_EQ(s.ColCount(), 1);
    s.SetRowCount(5);
    s.SetColCount(4);
    EXPECT_EQ(Dump(s, 5, 4), QStringList({"a0||c0|d0", "a2||c2|d2", "|||", "a3||c3|d3", "a4||c4|d4"}));
    EXPECT_TRUE(s.isConsistent());
}

TEST(CellStoreTest, InsertedRowsAndColumnsStartEmptyAndPushCutOffCellsAlong)
{
    TCellStore s;
    Fill(s, 3, 3);
    s.SetRowCount(2);
    s.SetColCount(2);
    s.InsertRows(1, 1);
    s.InsertCols(0, 1);
    EXPECT_EQ(s.RowCount(), 3);
    EXPECT_EQ(s.ColCount(), 3);
    s.SetRowCount(4);
    s.SetColCount(4);
    EXPECT_EQ(Dump(s, 4, 4), QStringList({"|a0|b0|c0", "|||", "|a1|b1|c1", "|a2|b2|c2"}));
}

TEST(CellStoreTest, RowAndColumnMovesMoveTextsWithTheirObjects)
{
    TCellStore s;
    Fill(s, 3, 5);
    TThing thing;
    s.SetObject(0, 1, &thing);
    s.MoveRows(1, 3, 2); // rows 1, 2 end up at 3, 4
    EXPECT_EQ(Dump(s, 5, 1), QStringList({"a0", "a3", "a4", "a1", "a2"}));
    EXPECT_EQ(s.Object(0, 3), &thing);
    s.MoveRow(4, 0);
    EXPECT_EQ(Dump(s, 5, 1), QStringList({"a2", "a0", "a3", "a4", "a1"}));
    s.SwapRows(0, 4); // the object travels with a1 to row 0
    EXPECT_EQ(Dump(s, 5, 1), QStringList({"a1", "a0", "a3", "a4", "a2"}));
    s.MoveCol(0, 2);
    EXPECT_EQ(Dump(s, 1, 3), QStringList({"b1|c1|a1"}));
    EXPECT_EQ(s.Object(2, 0), &thing);
    EXPECT_TRUE(s.isConsistent());
}

TEST(CellStoreTest, TakenRowsComeBackInOnePass)
{
    TCellStore s;
    Fill(s, 2, 8);
    auto taken = s.TakeRowSet({5, 1, 4, 1, 99});
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(s.RowCount(), 5);
    EXPECT_EQ(Dump(s, 5, 1), QStringList({"a0", "a2", "a3", "a6", "a7"}));
    s.PutRowSet({1, 4, 5}, std::move(taken));
    TCellStore original;
    Fill(original, 2, 8);
    EXPECT_EQ(Dump(s, 8, 2), Dump(original, 8, 2));
    EXPECT_EQ(s.RowCount(), 8);
}

// Rows put back merge in place from the back: rows cut off past the end
// move down by the rows coming in, logical rows never written are reached
// with empty ones, and the vector handed in comes back empty and can carry
// the next set.
TEST(CellStoreTest, RowsPutBackKeepCutOffRowsAndTheLogicalRowsNeverWritten)
{
    struct TCase {
        const char *name;
        int written;   // rows filled (a0 .. )
        int rowCount;  // the logical rows after filling
        std::vector<int> take;
        std::vector<int> positions;
        QStringList expected; // the first 8 stored rows after the put
    };
    const std::vector<TCase> cases = {
        {"back where they were", 6, 6, {0, 2, 5}, {0, 2, 5}, {"a0", "a1", "a2", "a3", "a4", "a5", "", ""}},
        {"all at the top", 6, 6, {3, 4, 5}, {0, 1, 2}, {"a3", "a4", "a5", "a0", "a1", "a2", "", ""}},
        {"all at the bottom", 6, 6, {0, 1}, {4, 5}, {"a2", "a3", "a4", "a5", "a0", "a1", "", ""}},
        // Eight rows between the two coming back move as one run.
        {"a long run between", 10, 10, {0, 9}, {0, 9}, {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"}},
        {"a long run moved down", 10, 10, {8, 9}, {0, 1}, {"a8", "a9", "a0", "a1", "a2", "a3", "a4", "a5"}},
        // Rows 4 and 5 are cut off: they keep their place while rows leave
        // and move down with the rows coming in, as inserted rows move them.
        {"with rows cut off", 6, 4, {0, 3}, {1, 3}, {"a1", "a0", "a2", "a3", "", "", "a4", "a5"}},
        // Rows 3 .. 5 are logical rows never written.
        {"over rows never written", 3, 6, {1}, {5}, {"a0", "a2", "", "", "", "a1", "", ""}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCellStore s;
        Fill(s, 1, c.written);
        s.SetRowCount(c.rowCount);
        std::vector<TCellStore::TRowPtr> rows;
        s.TakeRowSetInto(c.take, rows);
        ASSERT_EQ(rows.size(), c.take.size());
        s.PutRowSetFrom(c.positions, rows);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(s.RowCount(), c.rowCount);
        EXPECT_EQ(Dump(s, 8, 1), c.expected);
        EXPECT_TRUE(s.isConsistent());
        // The emptied vector carries the next set.
        s.TakeRowSetInto({0}, rows);
        s.PutRowSetFrom({0}, rows);
        const int logical = std::min(c.rowCount, 8);
        EXPECT_EQ(Dump(s, logical, 1), c.expected.mid(0, logical));
    }
}

// The count of changes an owner keeps derived lists by: each change of a
// count, of a row's or column's place, and each object written or forgotten
// counts; texts, tags and reads do not, nor a count set to what it is.
TEST(CellStoreTest, ChangesCountWhatMovesRowsOrObjectsAndNothingElse)
{
    TThing thing;
    struct TCase {
        const char *name;
        std::function<void(TCellStore &)> change;
        bool counts;
    };
    const std::vector<TCase> cases = {
        {"row count", [](TCellStore &s) { s.SetRowCount(9); }, true},
        {"column count", [](TCellStore &s) { s.SetColCount(3); }, true},
        {"same row count", [](TCellStore &s) { s.SetRowCount(s.RowCount()); }, false},
        {"object written", [&](TCellStore &s) { s.SetObject(0, 1, &thing); }, true},
        {"object forgotten", [](TCellStore &s) { s.ForgetObject(0, 1); }, true},
        {"cell reset", [](TCellStore &s) { s.ResetCell(0, 1); }, true},
        {"rows inserted", [](TCellStore &s) { s.InsertRows(1, 1); }, true},
        {"rows removed", [](TCellStore &s) { s.RemoveRows(1, 1); }, true},
        {"rows moved", [](TCellStore &s) { s.MoveRows(0, 2, 1); }, true},
        {"rows swapped", [](TCellStore &s) { s.SwapRows(0, 2); }, true},
        {"rows permuted", [](TCellStore &s) { s.PermuteRows(0, {1, 0}); }, true},
        {"rows reset", [](TCellStore &s) { s.ResetRows(0, 1); }, true},
        {"columns inserted", [](TCellStore &s) { s.InsertCols(0, 1); }, true},
        {"columns removed", [](TCellStore &s) { s.RemoveCols(0, 1); }, true},
        {"column moved", [](TCellStore &s) { s.MoveCol(0, 1); }, true},
        {"columns reset", [](TCellStore &s) { s.ResetCols(0, 1); }, true},
        {"rows taken and put", [](TCellStore &s) { s.PutRows(1, s.TakeRows(1, 1)); }, true},
        {"text written", [](TCellStore &s) { s.SetText(0, 1, QStringLiteral("x")); }, false},
        {"tag written", [](TCellStore &s) { s.SetRowTag(1, 5); }, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCellStore s;
        Fill(s, 2, 4);
        s.SetObject(0, 1, &thing);
        const std::uint64_t before = s.Changes();
        c.change(s);
        EXPECT_EQ(s.Changes() != before, c.counts);
    }
}

TEST(CellStoreTest, RowTagsTravelWithTheirRows)
{
    TCellStore s;
    s.SetColCount(2);
    s.SetRowCount(6);
    // Tags only on rows without a cell written: the tag alone keeps the row.
    for (int r = 0; r < 6; ++r)
        EXPECT_TRUE(s.SetRowTag(r, 10 + r));
    EXPECT_FALSE(s.SetRowTag(6, 1)) << "outside the rows";
    EXPECT_EQ(s.RowTag(6), 0);
    EXPECT_EQ(s.RowTag(-1), 0);
    const auto tags = [&s] {
        std::vector<int> out;
        for (int r = 0; r < s.RowCount(); ++r)
            out.push_back(s.RowTag(r));
        return out;
    };
    s.SwapRows(0, 5);
    s.MoveRow(1, 3);
    EXPECT_EQ(tags(), (std::vector<int>{15, 12, 13, 11, 14, 10}));
    auto taken = s.TakeRowSet({1, 4});
    EXPECT_EQ(tags(), (std::vector<int>{15, 13, 11, 10}));
    s.PutRowSet({1, 4}, std::move(taken));
    EXPECT_EQ(tags(), (std::vector<int>{15, 12, 13, 11, 14, 10}));
    s.InsertRows(2, 1);
    EXPECT_EQ(s.RowTag(2), 0) << "a new row has none";
    s.ResetRows(0, 1);
    EXPECT_EQ(s.RowTag(0), 0) << "a reset row loses it";
    EXPECT_EQ(s.RowTag(1), 12);
}

TEST(CellStoreTest, PutRowSetWithBadPositionsRaisesAndChangesNothing)
{
    struct Row {
        const char *name;
        std::vector<int> positions;
    } rows[] = {{"descending", {2, 1}}, {"repeated", {1, 1}}, {"past the grown grid", {0, 4}}, {"negative", {-1, 0}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TCellStore s;
        Fill(s, 1, 3);
        auto taken = s.TakeRows(0, 2);
        EXPECT_THROW(s.PutRowSet(row.positions, std::move(taken)), platform::EListError);
        EXPECT_EQ(Dump(s, 2, 1), QStringList({"a2", ""}));
        EXPECT_EQ(s.RowCount(), 1);
    }
}

TEST(CellStoreTest, ConsistencyCheckFindsAnObjectInTwoSlots)
{
    TCellStore s;
    s.SetColCount(2);
    s.SetRowCount(2);
    TThing thing;
    s.SetObject(0, 0, &thing);
    EXPECT_TRUE(s.isConsistent());
    s.SetObject(1, 1, &thing);
    EXPECT_FALSE(s.isConsistent());
}

TEST(CellStoreTest, ForEachObjectReachesCutOffCells)
{
    TCellStore s;
    s.SetColCount(3);
    s.SetRowCount(3);
    TThing a, b;
    s.SetObject(0, 0, &a);
    s.SetObject(2, 2, &b);
    s.SetRowCount(1);
    std::vector<const TObject *> seen;
    s.ForEachObject([&](int, int, TObject *o) { seen.push_back(o); });
    EXPECT_EQ(seen, (std::vector<const TObject *>{&a, &b}));
}

// Short texts nothing else holds are copied into shared blocks: many cells,
// one allocation. Texts shared elsewhere or long ones are kept as given.
TEST(CellStorePool, ShortUnsharedTextsShareBlocksAndStayOrdinaryStrings)
{
    TCellStore s;
    s.SetColCount(4);
    s.SetRowCount(3);
    const auto block = [&s](int c, int r) { return BlockOf(s.Text(c, r)); };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            s.SetText(c, r, QString::number(1000 + 100 * r + c));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(s.Text(c, r), QString::number(1000 + 100 * r + c));
            EXPECT_EQ(block(c, r), block(0, 0)) << "cell " << c << "," << r << " in its own block";
            // Every text ends with its terminator, as any allocated QString.
            EXPECT_EQ(s.Text(c, r).constData()[s.Text(c, r).size()], QChar(u'\0'));
        }

    const QString kept = QString::number(12345) + QStringLiteral(" kept"); // a heap text
    const QString keptCopy = kept;                                        // shared now
    const QString longText(40, u'x');
    s.SetText(2, 0, kept);
    s.SetText(3, 0, QString(longText));
    EXPECT_EQ(block(2, 0), BlockOf(kept)) << "a shared text is shared, not copied";
    EXPECT_NE(block(3, 0), block(0, 0)) << "a long text keeps its own block";
    EXPECT_EQ(s.Text(3, 0), longText);

    // A reader's copy is an ordinary shared string: writing to it changes
    // neither the store nor the neighbours cut from the same block.
    QString copy = s.Text(1, 1);
    copy[0] = u'9';
    copy += QStringLiteral("more");
    EXPECT_EQ(s.Text(1, 1), QStringLiteral("1101"));
    EXPECT_EQ(s.Text(0, 2), QStringLiteral("1200"));
    EXPECT_EQ(copy, QStringLiteral("9101more"));

    // A cell's own text written to another cell of its row, and to itself.
    s.SetText(3, 2, s.Text(0, 2));
    s.SetText(0, 2, s.Text(0, 2));
    EXPECT_EQ(s.Text(3, 2), QStringLiteral("1200"));
    EXPECT_EQ(s.Text(0, 2), QStringLiteral("1200"));
}

// Pooled texts live as long as their last user, not as long as the store.
TEST(CellStorePool, TextsOutliveTheStoreTheyWereWrittenTo)
{
    std::vector<TCellStore::TRowPtr> rows;
    QString read;
    {
        TCellStore s;
        Fill(s, 3, 4);
        read = s.Text(2, 3);
        rows = s.TakeRows(1, 2);
    }
    EXPECT_EQ(read, QStringLiteral("c3"));
    TCellStore other;
    other.SetColCount(3);
    other.PutRows(0, std::move(rows));
    EXPECT_EQ(Dump(other, 2, 3), (QStringList{QStringLiteral("a1|b1|c1"), QStringLiteral("a2|b2|c2")}));
    // More texts than one block holds: later ones go to new blocks.
    other.SetRowCount(40000);
    for (int r = 0; r < 40000; ++r)
        other.SetText(1, r, QString::number(r + 10));
    EXPECT_NE(BlockOf(other.Text(1, 0)), BlockOf(other.Text(1, 39999)));
    for (int r = 0; r < 40000; r += 997)
        ASSERT_EQ(other.Text(1, r), QString::number(r + 10));
}

TEST(CellStoreTest, ReservedRowsReadEmptyAndKeepWhatTheyHeld)
{
    // A 3 x 5 grid whose row 1 holds "x" in column 0 and row 3 an object;
    // each case announces a block of rows and checks that every cell reads
    // as before, that the counts stay, and that the block takes writes.
    struct TCase {
        int at, count, width;
        int storedAfter; // rows the store holds afterwards
    };
    const TCase cases[] = {
        {0, 5, 3, 5},  // every row, the grid's width
        {2, 2, 1, 4},  // rows in the middle, narrower than the grid
        {1, 1, 8, 4},  // a row that holds a text, wider than the grid
        {4, 9, 2, 5},  // past the last row: clipped
        {-2, 3, 3, 4}, // before the first row: clipped
        {0, 0, 3, 4},  // no rows
        {0, 5, 0, 4},  // no columns
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(testing::Message() << "at " << t.at << " count " << t.count << " width " << t.width);
        TCellStore s;
        TThing thing;
        s.SetColCount(3);
        s.SetRowCount(5);
        s.SetText(0, 1, QStringLiteral("x"));
        s.SetObject(2, 3, &thing);
        const QStringList before = Dump(s, 6, 9);
        s.ReserveRows(t.at, t.count, t.width);
        EXPECT_TRUE(s.isConsistent());
        EXPECT_EQ(Dump(s, 6, 9), before);
        EXPECT_EQ(s.Object(2, 3), &thing);
        EXPECT_EQ(s.RowCount(), 5);
        EXPECT_EQ(s.ColCount(), 3);
        EXPECT_EQ(s.StoredRowCount(), t.storedAfter);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(s.SetText(c, r, QStringLiteral("%1.%2").arg(c).arg(r)));
        EXPECT_EQ(s.Text(2, 4), QStringLiteral("2.4"));
        EXPECT_EQ(s.Object(2, 3), &thing);
        EXPECT_TRUE(s.isConsistent());
    }
}

TEST(CellStoreTest, ManyReservedRowsHoldTheirTextsAcrossSlabs)
{
    // More rows than the largest slab holds: the rows come from several
    // slabs, and rows taken out keep their slab alive.
    TCellStore s;
    s.SetColCount(10);
    s.SetRowCount(80000);
    s.ReserveRows(0, 80000, 10);
    for (int r = 0; r < 80000; ++r)
        s.SetText(r % 10, r, QString::number(r));
    std::vector<TCellStore::TRowPtr> taken = s.TakeRows(100, 3);
    s.ResetRows(0, 79997);
    TCellStore other;
    other.SetColCount(10);
    other.PutRows(0, std::move(taken));
    EXPECT_EQ(other.Text(0, 0), QStringLiteral("100"));
    EXPECT_EQ(other.Text(2, 2), QStringLiteral("102"));
    EXPECT_EQ(s.Text(5, 5), QString());
    EXPECT_TRUE(s.isConsistent());
}

namespace {

// Column counts whose rows straddle every size a row slab takes them from
// (4 KB doubling; the widest row cut from a slab is 512 KB, wider ones take
// a heap block of their own): for each power of two from 4 KB to 1 MB, the
// widths whose texts alone come a few slots short of it, reach it, and
// pass it. Every width up to 800 is there too, so the first slabs meet
// every row size.
std::vector<int> WidthsAroundEverySlabSize()
{
    std::vector<int> widths;
    for (int w = 1; w <= 800; ++w)
        widths.push_back(w);
    for (size_t bytes = size_t(4) << 10; bytes <= size_t(1) << 20; bytes *= 2) {
        const int around = int(bytes / sizeof(QString));
        for (int w = around - 4; w <= around + 2; ++w)
            if (w > 800)
                widths.push_back(w);
    }
    return widths;
}

} // namespace

TEST(CellStoreTest, RowsOfEveryWidthTakeTheirFirstWrite)
{
    // A grid of 170 columns crashed on its first write: the first row slab
    // (4 KB) was made without room for the row. Each width alone in a new
    // store, then written in a second row once the first row's slab is
    // partly used, and once announced (as a paste does).
    for (const int width : WidthsAroundEverySlabSize()) {
        SCOPED_TRACE(testing::Message() << width << " columns");
        TCellStore s;
        s.SetColCount(width);
        s.SetRowCount(4);
        ASSERT_TRUE(s.SetText(0, 0, QStringLiteral("x")));
        ASSERT_TRUE(s.SetText(width - 1, 1, QStringLiteral("last")));
        s.ReserveRows(2, 2, width);
        ASSERT_TRUE(s.SetText(width - 1, 3, QStringLiteral("announced")));
        EXPECT_EQ(s.Text(0, 0), QStringLiteral("x"));
        EXPECT_EQ(s.Text(width - 1, 1), QStringLiteral("last"));
        EXPECT_EQ(s.Text(width - 1, 3), QStringLiteral("announced"));
        EXPECT_EQ(s.Text(0, 2), QString());
        EXPECT_EQ(s.RowTexts(0).size(), size_t(width));
        EXPECT_TRUE(s.isConsistent());
    }
}

TEST(CellStoreTest, EverWiderRowsInOneStoreOutgrowEachSlab)
{
    // One store whose column count grows between the rows written, four
    // times at each step: each new row is wider than the room the row
    // before it left in its slab, and wider than the next slab in line
    // (twice the last). Rows taken out and put back keep their texts,
    // whatever slab they came from.
    std::vector<int> widths{1};
    for (size_t bytes = size_t(16) << 10; bytes <= size_t(1) << 20; bytes *= 4)
        for (int more = -1; more <= 2; ++more)
            widths.push_back(int(bytes / sizeof(QString)) + more);
    TCellStore s;
    const int rows = int(widths.size());
    s.SetRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        s.SetColCount(widths[size_t(r)]);
        ASSERT_TRUE(s.SetText(widths[size_t(r)] - 1, r, QString::number(widths[size_t(r)]))) << widths[size_t(r)];
    }
    std::vector<TCellStore::TRowPtr> taken = s.TakeRows(0, 3);
    s.PutRows(rows - 3, std::move(taken));
    for (int r = 0; r < rows; ++r) {
        const int at = r < 3 ? rows - 3 + r : r - 3;
        EXPECT_EQ(s.Text(widths[size_t(r)] - 1, at), QString::number(widths[size_t(r)])) << widths[size_t(r)];
    }
    EXPECT_TRUE(s.isConsistent());
}

// A naive store over plain nested vectors, following the same rules cell by
// cell; random operation sequences must leave both alike.
namespace {

struct TNaiveStore {
    std::vector<std::vector<QString>> texts;
    std::vector<std::vector<TObject *>> objects;
    int rowCount = 0, colCount = 0;

    void Widen(int rows, int cols)
    {
        if (static_cast<int>(texts.size()) < rows) {
            texts.resize(rows);
            objects.resize(rows);
        }
        for (size_t r = 0; r < texts.size(); ++r) {
            if (static_cast<int>(texts[r].size()) < cols) {
                texts[r].resize(cols);
                objects[r].resize(cols, nullptr);
            }
        }
    }
    int Width() const { return texts.empty() ? 0 : static_cast<int>(texts[0].size()); }
    QString Text(int c, int r) const { return r < static_cast<int>(texts.size()) && c < static_cast<int>(texts[r].size()) ? texts[r][c] : QString(); }
    TObject *Object(int c, int r) const { return r < static_cast<int>(objects.size()) && c < static_cast<int>(objects[r].size()) ? objects[r][c] : nullptr; }
    void Set(int c, int r, const QString &t, TObject *o, bool obj)
    {
        if (c >= colCount || r >= rowCount)
            return;
        Widen(r + 1, c + 1);
        if (obj)
            objects[r][c] = o;
        else
            texts[r][c] = t;
    }
    void InsertRows(int at, int n)
    {
        if (at > rowCount || n <= 0)
            return;
        Widen(at, 0);
        texts.insert(texts.begin() + at, n, std::vector<QString>(Width()));
        objects.insert(objects.begin() + at, n, std::vector<TObject *>(Width(), nullptr));
        rowCount += n;
    }
    void RemoveRow(int at)
    {
        Widen(rowCount, 0);
        texts.erase(texts.begin() + at);
        objects.erase(objects.begin() + at);
        --rowCount;
        if (static_cast<int>(texts.size()) > rowCount) {
            texts.insert(texts.begin() + rowCount, std::vector<QString>(Width()));
            objects.insert(objects.begin() + rowCount, std::vector<TObject *>(Width(), nullptr));
        }
    }
    void InsertCols(int at, int n)
    {
        if (at > colCount || n <= 0)
            return;
        Widen(0, at);
        for (size_t r = 0; r < texts.size(); ++r) {
            texts[r].insert(texts[r].begin() + at, n, QString());
            objects[r].insert(objects[r].begin() + at, n, nullptr);
        }
        colCount += n;
    }
    void RemoveCol(int at)
    {
        Widen(0, colCount);
        --colCount;
        for (size_t r = 0; r < texts.size(); ++r) {
            texts[r].erase(texts[r].begin() + at);
            objects[r].erase(objects[r].begin() + at);
            texts[r].insert(texts[r].begin() + colCount, QString());
            objects[r].insert(objects[r].begin() + colCount, nullptr);
        }
    }
    void MoveRow(int from, int to)
    {
        Widen(rowCount, 0);
        auto t = texts[from];
        auto o = objects[from];
        texts.erase(texts.begin() + from);
        objects.erase(objects.begin() + from);
        texts.insert(texts.begin() + to, t);
        objects.insert(objects.begin() + to, o);
    }
    void MoveCol(int from, int to)
    {
        Widen(0, colCount);
        for (size_t r = 0; r < texts.size(); ++r) {
            auto t = texts[r][from];
            auto o = objects[r][from];
            texts[r].erase(texts[r].begin() + from);
            objects[r].erase(objects[r].begin() + from);
            texts[r].insert(texts[r].begin() + to, t);
            objects[r].insert(objects[r].begin() + to, o);
        }
    }
};

} // namespace

TEST(CellStoreTest, RandomOperationsAgreeWithANaiveStore)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator rng(seed);
        TCellStore s;
        TNaiveStore n;
        std::deque<TThing> things;
        std::vector<std::pair<std::vector<int>, std::vector<TCellStore::TRowPtr>>> parked;
        const QString shared = QStringLiteral("shared %1").arg(seed);
        auto pick = [&](int bound) { return bound <= 0 ? 0 : static_cast<int>(rng.bounded(bound)); };
        for (int step = 0; step < 300; ++step) {
            const int op = pick(17);
            QString what;
            switch (op) {
            case 0: {
                const int v = pick(12);
                s.SetRowCount(v);
                n.rowCount = v;
                what = QStringLiteral("rows %1").arg(v);
                break;
            }
            case 1: {
                const int v = pick(8);
                s.SetColCount(v);
                n.colCount = v;
                what = QStringLiteral("cols %1").arg(v);
                break;
            }
            case 2:
            case 3: {
                const int c = pick(10), r = pick(14);
                // Short texts (pooled), long ones, empty ones, one kept
                // and shared, and another cell's own text.
                QString t;
                switch (pick(6)) {
                case 0: t = QString(33 + pick(20), QChar(u'a' + pick(26))); break;
                case 1: break;
                case 2: t = shared; break;
                case 3: t = s.Text(pick(10), pick(14)); break;
                default: t = QString::number(step); break;
                }
                if (pick(2) == 0) {
                    s.SetText(c, r, t);
                } else {
                    QString moved = t;
                    s.SetText(c, r, std::move(moved));
                }
                n.Set(c, r, t, nullptr, false);
                what = QStringLiteral("text %1,%2").arg(c).arg(r);
                break;
            }
            case 4: {
                const int c = pick(10), r = pick(14);
                TObject *o = pick(3) == 0 ? nullptr : &things.emplace_back();
                s.SetObject(c, r, o);
                n.Set(c, r, {}, o, true);
                what = QStringLiteral("object %1,%2").arg(c).arg(r);
                break;
            }
            case 5: {
                const int at = pick(n.rowCount + 1), k = 1 + pick(3);
                s.InsertRows(at, k);
                n.InsertRows(at, k);
                what = QStringLiteral("insert rows %1+%2").arg(at).arg(k);
                break;
            }
            case 6: {
                const int at = pick(n.rowCount + 1), k = pick(4);
                s.RemoveRows(at, k);
                for (int i = std::min(k, n.rowCount - at) - 1; i >= 0; --i)
                    n.RemoveRow(at + i);
                what = QStringLiteral("remove rows %1+%2").arg(at).arg(k);
                break;
            }
            case 7: {
                const int at = pick(n.colCount + 1), k = 1 + pick(2);
                s.InsertCols(at, k);
                n.InsertCols(at, k);
                what = QStringLiteral("insert cols %1+%2").arg(at).arg(k);
                break;
            }
            case 8: {
                const int at = pick(n.colCount + 1), k = pick(3);
                s.RemoveCols(at, k);
                for (int i = std::min(k, n.colCount - at) - 1; i >= 0; --i)
                    n.RemoveCol(at + i);
                what = QStringLiteral("remove cols %1+%2").arg(at).arg(k);
                break;
            }
            case 9: {
                if (n.rowCount == 0)
                    break;
                const int k = 1 + pick(std::min(3, n.rowCount));
                const int from = pick(n.rowCount - k + 1), to = pick(n.rowCount - k + 1);
                s.MoveRows(from, to, k);
                if (from != to) {
                    // Move the block one row at a time, preserving its order.
                    if (to < from)
                        for (int i = 0; i < k; ++i)
                            n.MoveRow(from + i, to + i);
                    else
                        for (int i = k - 1; i >= 0; --i)
                            n.MoveRow(from + i, to + i);
                }
                what = QStringLiteral("move rows %1->%2 x%3").arg(from).arg(to).arg(k);
                break;
            }
            case 10: {
                if (n.rowCount == 0)
                    break;
                const int a = pick(n.rowCount), b = pick(n.rowCount);
                s.SwapRows(a, b);
                if (a != b) {
                    n.Widen(n.rowCount, 0);
                    std::swap(n.texts[a], n.texts[b]);
                    std::swap(n.objects[a], n.objects[b]);
                }
                what = QStringLiteral("swap %1,%2").arg(a).arg(b);
                break;
            }
            case 11: {
                if (n.colCount == 0)
                    break;
                const int from = pick(n.colCount), to = pick(n.colCount);
                s.MoveCol(from, to);
                if (from != to)
                    n.MoveCol(from, to);
                what = QStringLiteral("move col %1->%2").arg(from).arg(to);
                break;
            }
            case 12: {
                // Take a set of rows out (as hiding does) and keep them.
                std::vector<int> set;
                for (int i = 0; i < 3; ++i)
                    set.push_back(pick(n.rowCount + 1));
                std::vector<int> sorted = set;
                std::sort(sorted.begin(), sorted.end());
                sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
                sorted.erase(std::remove_if(sorted.begin(), sorted.end(), [&](int r) { return r >= n.rowCount; }), sorted.end());
                auto taken = s.TakeRowSet(set);
                ASSERT_EQ(taken.size(), sorted.size());
                for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
                    n.RemoveRow(*it);
                parked.emplace_back(sorted, std::move(taken));
                what = QStringLiteral("take set of %1").arg(sorted.size());
                break;
            }
            case 13: {
                // Put the most recently taken rows back where they were, when they fit.
                if (parked.empty())
                    break;
                auto [positions, rows] = std::move(parked.back());
                parked.pop_back();
                const int grown = n.rowCount + static_cast<int>(rows.size());
                if (!positions.empty() && positions.back() >= grown)
                    break; // the grid shrank meanwhile; the rows stay out
                // The naive side reads the rows' cells through a probe store.
                const int width = std::max(n.Width(), 64);
                std::vector<std::vector<QString>> t(rows.size());
                std::vector<std::vector<TObject *>> o(rows.size());
                {
                    TCellStore probe;
                    probe.SetRowCount(0);
                    probe.SetColCount(width);
                    probe.PutRows(0, std::move(rows));
                    for (int i = 0; i < probe.RowCount(); ++i)
                        for (int c = 0; c < width; ++c) {
                            t[i].push_back(probe.Text(c, i));
                            o[i].push_back(probe.Object(c, i));
                        }
                    rows = probe.TakeRows(0, probe.RowCount());
                }
                s.PutRowSet(positions, std::move(rows));
                for (size_t i = 0; i < positions.size(); ++i) {
                    n.InsertRows(positions[i], 1);
                    n.Widen(positions[i] + 1, 0);
                    n.Widen(0, width);
                    n.texts[positions[i]] = t[i];
                    n.objects[positions[i]] = o[i];
                }
                what = QStringLiteral("put set of %1").arg(positions.size());
                break;
            }
            case 14: {
                const int at = pick(n.rowCount + 1), k = pick(3);
                s.ResetRows(at, k);
                for (int r = at; r < std::min(at + k, n.rowCount); ++r)
                    for (int c = 0; c < static_cast<int>(r < static_cast<int>(n.texts.size()) ? n.texts[r].size() : 0); ++c) {
                        n.texts[r][c].clear();
                        n.objects[r][c] = nullptr;
                    }
                what = QStringLiteral("reset rows %1+%2").arg(at).arg(k);
                break;
            }
            case 15: {
                // A run of pooled texts, as a fill writes them: the pool's
                // character blocks fill up and ever larger ones follow.
                for (int i = 0; i < 600 && n.rowCount > 0 && n.colCount > 0; ++i) {
                    const int c = pick(n.colCount), r = pick(n.rowCount);
                    const QString t(1 + pick(32), QChar(u'A' + pick(26)));
                    s.SetText(c, r, t);
                    n.Set(c, r, t, nullptr, false);
                }
                what = QStringLiteral("run of texts");
                break;
            }
            case 16: {
                // Rows announced for a block of writes (as a paste does),
                // some of them past the counts, then the block written.
                const int at = pick(n.rowCount + 3) - 1, k = pick(6), width = pick(12);
                s.ReserveRows(at, k, width);
                for (int r = std::max(at, 0); r < at + k; ++r)
                    for (int c = 0; c < width; ++c)
                        if (pick(3) != 0) {
                            const QString t = QStringLiteral("r%1c%2").arg(r).arg(c);
                            s.SetText(c, r, t);
                            n.Set(c, r, t, nullptr, false);
                        }
                what = QStringLiteral("reserve rows %1+%2 width %3").arg(at).arg(k).arg(width);
                break;
            }
            }
            SCOPED_TRACE(what.toStdString());
            ASSERT_TRUE(s.isConsistent());
            ASSERT_EQ(s.RowCount(), n.rowCount);
            ASSERT_EQ(s.ColCount(), n.colCount);
            const int rows = std::max<int>(s.StoredRowCount(), static_cast<int>(n.texts.size())) + 2;
            const int cols = std::max(n.Width(), 64) + 2;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    ASSERT_EQ(s.Text(c, r), n.Text(c, r)) << "cell " << c << "," << r << " at step " << step;
                    ASSERT_EQ(s.Object(c, r), n.Object(c, r)) << "cell " << c << "," << r << " at step " << step;
                }
        }
    }
}

TEST(CellStorePermute, RowsTakeTheirPlacesInOnePassOrNotAtAll)
{
    struct Case {
        const char *name;
        int first;
        std::vector<int> order;
        bool done;
        QStringList column0; // after, rows 0 .. 5
    };
    const QStringList unchanged = {"a0", "a1", "a2", "a3", "", ""};
    const Case cases[] = {
        {"a cycle", 1, {3, 1, 2}, true, {"a0", "a3", "a1", "a2", "", ""}},
        {"the whole grid, empty rows too", 0, {5, 4, 3, 2, 1, 0}, true, {"", "", "a3", "a2", "a1", "a0"}},
        {"rows nothing was stored in", 4, {5, 4}, true, unchanged},
        {"nothing to do", 2, {}, true, unchanged},
        {"a row twice", 0, {1, 1, 0}, false, unchanged},
        {"a row outside the range", 1, {0, 1}, false, unchanged},
        {"past the last row", 5, {6, 5}, false, unchanged},
        {"before the first row", -1, {0, -1}, false, unchanged},
    };
    for (const Case &c : cases) {
        TCellStore s;
        s.SetColCount(2);
        s.SetRowCount(4);
        for (int r = 0; r < 4; ++r)
            s.SetText(0, r, QStringLiteral("a%1").arg(r));
        TThing thing;
        s.SetObject(1, 3, &thing);
        s.SetRowTag(3, 33);
        s.SetRowCount(6); // rows 4 and 5 hold nothing
        ASSERT_EQ(s.PermuteRows(c.first, c.order), c.done) << c.name;
        QStringList column0;
        for (int r = 0; r < 6; ++r)
            column0 << s.Text(0, r);
        EXPECT_EQ(column0, c.column0) << c.name;
        // The object and the tag travel with a3's row.
        const int a3 = static_cast<int>(c.column0.indexOf(QStringLiteral("a3")));
        EXPECT_EQ(s.Object(1, a3), &thing) << c.name;
        EXPECT_EQ(s.RowTag(a3), 33) << c.name;
        EXPECT_TRUE(s.isConsistent()) << c.name;
    }
}
