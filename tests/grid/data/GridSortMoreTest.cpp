// Sorting, completed: stability in every kind of sort, a property test on
// random grids and options (ordered, stable, a permutation, fixed and
// footer rows unmoved, the unsort), a random comparison handler, range
// sorts (QuickSort, QuickSortIndexed), SortLine, ignored columns,
// KeepScrollOnSort, a raising handler with a floating footer, and the group
// sort on a fake row source.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridSorter.h"
#include "grid/data/GroupSort.h"
#include "tests/support/GridForm.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

using namespace grid;

namespace {

// Column 0 fixed (row tags "t0".."tn"), one fixed row; data from column 1.
struct Sorted : testsupport::TGridForm<TExtStringGrid> {
    TGridSorter sorter;

    explicit Sorted(const std::vector<QStringList> &rows, int cols = 4) : TGridForm(static_cast<int>(rows.size()) + 1)
    {
        TGridServices services;
        services.Sorting = &sorter;
        grid->SetServices(services);
        grid->SetColCount(cols);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            grid->SetCells(0, r + 1, QStringLiteral("t%1").arg(r));
            for (int c = 0; c < rows[r].size(); ++c)
                grid->SetCells(c + 1, r + 1, rows[r][c]);
        }
    }
    QStringList Column(int col, int from = 1) const
    {
        QStringList texts;
        for (int r = from; r < grid->RowCount(); ++r)
            texts << grid->Cells(col, r);
        return texts;
    }
};

// Rows with equal keys in column 1: their tags must keep their order.
const std::vector<QStringList> kTies = {
    {"b", "1", "x"}, {"a", "1", "x"}, {"b", "2", "x"}, {"a", "1", "x"}, {"b", "1", "x"}, {"a", "2", "x"},
};

} // namespace

TEST(GridSortStability, EqualRowsKeepTheirOrderInEverySort)
{
    struct Case {
        const char *name;
        std::function<void(Sorted &)> sort;
        QStringList tags;
    };
    const Case cases[] = {
        {"plain ascending", [](Sorted &f) { f.grid->SortSettings().SetFull(false); f.grid->Sort(1, sdAscending); },
         {"t1", "t3", "t5", "t0", "t2", "t4"}},
        {"plain descending", [](Sorted &f) { f.grid->SortSettings().SetFull(false); f.grid->Sort(1, sdDescending); },
         {"t0", "t2", "t4", "t1", "t3", "t5"}},
        {"indexed u2;d1",
         [](Sorted &f) {
             f.grid->SortIndexes().LoadFromString("u2;d1");
             f.grid->QSortIndexed();
         },
         {"t0", "t4", "t1", "t3", "t2", "t5"}},
        {"single column", [](Sorted &f) { f.grid->SortSettings().SetSingleColumn(true); f.grid->Sort(2, sdAscending); },
         {"t0", "t1", "t2", "t3", "t4", "t5"}},
        {"range", [](Sorted &f) { f.grid->SortSettings().SetFull(false); f.grid->QuickSort(2, 1, 6); },
         {"t0", "t1", "t3", "t4", "t2", "t5"}},
    };
    for (const Case &c : cases) {
        Sorted f(kTies);
        c.sort(f);
        EXPECT_EQ(f.Column(0), c.tags) << c.name;
    }
    // Single column: the tied "1"s and "2"s keep their order in column 2.
    Sorted f(kTies);
    f.grid->SortSettings().SetSingleColumn(true);
    f.grid->Sort(2, sdDescending);
    EXPECT_EQ(f.Column(2), (QStringList{"2", "2", "1", "1", "1", "1"}));
}

TEST(GridSortProperty, RandomGridsAndOptions)
{
    std::mt19937 rng(20260512);
    // Texts compared as text, or integers compared as numbers: both are
    // consistent orders, so every neighbour pair can be checked.
    const char *const texts[] = {"", "1", "2", "10", "a", "B", "b", "1.5", "-3", "x y", "12/05/2020", "3/6/2021"};
    const char *const numbers[] = {"1", "2", "10", "-3", "0", "7", "100", "-20", "5", "3", "2", "8"};
    for (int round = 0; round < 200; ++round) {
        const bool automatic = rng() % 2;
        const char *const *pool = automatic ? numbers : texts;
        const int n = 1 + static_cast<int>(rng() % 25);
        std::vector<QStringList> rows;
        for (int r = 0; r < n; ++r)
            rows.push_back({QString::fromLatin1(pool[rng() % 12]), QString::fromLatin1(pool[rng() % 12]),
                            QString::fromLatin1(pool[rng() % 12])});
        Sorted f(rows);
        platform::ScopedFormatSettings fs(platform::FormatSettingsWithDecimal(rng() % 2 ? u'.' : u','));
        TSortSettings &s = f.grid->SortSettings();
        s.SetFull(rng() % 2);
        s.SetAutoFormat(automatic);
        s.SetIgnoreCase(rng() % 2);
        s.SetIgnoreBlanks(rng() % 2);
        s.SetBlankPos(rng() % 2 ? blLast : blFirst);
        const int footers = n > 2 ? static_cast<int>(rng() % 2) : 0;
        f.grid->SetFixedFooters(footers);
        const QStringList before = f.Column(0, 0);
        const QStringList footerTags = footers ? QStringList{before.last()} : QStringList{};
        const int col = 1 + static_cast<int>(rng() % 3);
        const TSortDirection dir = rng() % 2 ? sdDescending : sdAscending;
        f.grid->Sort(col, dir);
        const QStringList after = f.Column(0, 0);
        // A permutation, fixed row and footers in place.
        QStringList a = after, b = before;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b) << round;
        ASSERT_EQ(after.first(), before.first()) << round;
        if (footers) {
            ASSERT_EQ(after.last(), footerTags.last()) << round;
        }
        // Ordered and stable by the grid's own comparison: each neighbour
        // pair is in order, and equal pairs keep their tags' order.
        const int last = f.grid->RowCount() - footers - 1;
        for (int r = 1; r < last; ++r) {
            int c = TGridSorter::CompareSortRows(f.grid->Model(), f.grid->View(), col, r, r + 1) * (dir == sdDescending ? -1 : 1);
            ASSERT_LE(c, 0) << "round " << round << " row " << r;
            if (c == 0 && !s.Full()) {
                // without Full only the column decides; tags stay in order
                ASSERT_LT(before.indexOf(after[r]), before.indexOf(after[r + 1])) << round << " row " << r;
            }
        }
        // A second sort, then the unsort: the first order again.
        f.grid->Sort(1 + static_cast<int>(rng() % 3), rng() % 2 ? sdDescending : sdAscending);
        f.grid->QUnSort();
        ASSERT_EQ(f.Column(0, 0), before) << round;
    }
}

TEST(GridSortProperty, ARandomComparisonStillEndsWithAPermutation)
{
    std::mt19937 rng(7);
    std::vector<QStringList> rows;
    for (int r = 0; r < 300; ++r)
        rows.push_back({QString::number(r % 7)});
    Sorted f(rows);
    f.grid->OnGetFormat = [](platform::TObject *, int, int &style, QString &, QString &) { style = ssCustom; };
    f.grid->OnCustomCompare = [&](platform::TObject *, const QString &, const QString &, int &res) {
        res = static_cast<int>(rng() % 3) - 1;
    };
    const QStringList before = f.Column(0);
    f.grid->Sort(1, sdAscending);
    QStringList after = f.Column(0), sortedBefore = before;
    std::sort(after.begin(), after.end());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);
}

TEST(GridSortRanges, QuickSortQuickSortIndexedAndSortLine)
{
    const std::vector<QStringList> rows = {{"d", "1"}, {"c", "2"}, {"b", "1"}, {"a", "2"}};
    Sorted f(rows);
    // Rows 2 .. 3 only, fixed rows would move too when asked.
    f.grid->QuickSort(1, 2, 3);
    EXPECT_EQ(f.Column(1), (QStringList{"d", "b", "c", "a"}));
    EXPECT_EQ(f.grid->SortDir, 1);
    f.grid->SortIndexes().LoadFromString("d2;u1");
    f.grid->QuickSortIndexed(1, 4);
    EXPECT_EQ(f.Column(1), (QStringList{"a", "c", "b", "d"}));
    // Nothing for an empty range or a column the grid lacks.
    f.grid->QuickSort(1, 3, 3);
    f.grid->QuickSort(99, 1, 4);
    EXPECT_EQ(f.Column(1), (QStringList{"a", "c", "b", "d"}));

    // SortLine: by the last sort's direction; a tie goes on to the right.
    Sorted g({{"b", "2"}, {"b", "1"}, {"a", "9"}});
    g.grid->SortDir = 1;
    EXPECT_TRUE(g.grid->SortLine(1, 1, 2)); // tie in column 1, "2" > "1"
    EXPECT_EQ(g.Column(2), (QStringList{"1", "2", "9"}));
    EXPECT_FALSE(g.grid->SortLine(1, 1, 2));
    EXPECT_FALSE(g.grid->SortLine(1, 3, 2)); // "a" before "b": out of order only the other way
    g.grid->SortDir = -1;
    EXPECT_TRUE(g.grid->SortLine(1, 3, 2));
    EXPECT_EQ(g.Column(1), (QStringList{"b", "a", "b"}));
    g.grid->SortDir = 0; // before any sort: nothing is out of order
    EXPECT_FALSE(g.grid->SortLine(1, 1, 2));
}

TEST(GridSortColumns, IgnoredColumnsPassTheTieOn)
{
    Sorted f({{"b", "2"}, {"b", "1"}, {"a", "3"}});
    f.grid->IgnoreColumns().Add(1);
    f.grid->Sort(1, sdAscending); // column 1 is ignored: column 2 decides
    EXPECT_EQ(f.Column(2), (QStringList{"1", "2", "3"}));
}

TEST(GridSortScroll, KeepScrollOnSortRestoresTheTopRow)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < 40; ++r)
        rows.push_back({QString::number(40 - r)});
    for (const bool keep : {true, false}) {
        Sorted f(rows);
        f.Show();
        f.grid->Navigation().SetKeepScrollOnSort(keep);
        f.grid->Navigation().SetMoveRowOnSort(true);
        f.grid->SetTopRow(10);
        f.grid->SetRow(12); // its content goes to row 29
        f.grid->Sort(1, sdAscending);
        EXPECT_EQ(f.grid->Row(), 29);
        if (keep)
            EXPECT_EQ(f.grid->TopRow(), 10);
        else
            EXPECT_NE(f.grid->TopRow(), 10);
    }
}

TEST(GridSortFailure, ARaisingHandlerLeavesTheFooterAndTheLock)
{
    Sorted f({{"3"}, {"1"}, {"2"}, {"footer"}});
    f.grid->FloatingFooter().SetVisible(true);
    ASSERT_EQ(f.grid->FixedFooters(), 1);
    f.grid->SortSettings().SetNormalCellsOnly(true);
    f.grid->OnGetFormat = [](platform::TObject *, int, int &style, QString &, QString &) { style = ssCustom; };
    f.grid->OnCustomCompare = [](platform::TObject *, const QString &, const QString &, int &) {
        throw platform::Exception(QStringLiteral("no"));
    };
    EXPECT_THROW(f.grid->Sort(1, sdAscending), platform::Exception);
    EXPECT_TRUE(f.grid->FloatingFooter().Visible());
    EXPECT_EQ(f.grid->FixedFooters(), 1);
    EXPECT_EQ(f.grid->Model().UpdateCount(), 0);
    EXPECT_EQ(f.Column(0), (QStringList{"t0", "t1", "t2", "t3"}));
    // Without the handler the footer row stays last.
    f.grid->OnGetFormat = nullptr;
    f.grid->Sort(1, sdDescending);
    EXPECT_EQ(f.Column(1), (QStringList{"3", "2", "1", "footer"}));
}

namespace {

// Outline nodes by row: level, span, contracted.
struct FakeNodes : INodeRows {
    struct Node {
        int level;
        int span;
        bool contracted;
    };
    std::map<int, Node> nodes;
    bool IsNode(int row) const override { return nodes.count(row) != 0; }
    bool IsContracted(int row) const override { return nodes.at(row).contracted; }
    int NodeLevel(int row) const override { return nodes.count(row) ? nodes.at(row).level : 0; }
    int NodeSpan(int row) const override { return nodes.count(row) ? nodes.at(row).span : -1; }
};

} // namespace

TEST(GroupSort, MembersOfTheDeepestExpandedNodesSortInsideTheirNode)
{
    // Row 0 header; a level-1 node at 1 spanning 1..9 holds level-2 nodes at
    // 2 (2..5), 6 (6..7, one member only) and 8 (8..9, contracted).
    FakeNodes n;
    n.nodes[1] = {1, 9, false};
    n.nodes[2] = {2, 4, false};
    n.nodes[6] = {2, 2, false};
    n.nodes[8] = {2, 3, true};
    EXPECT_EQ(GroupSortRanges(n, 1, 10), (std::vector<TRowRange>{{3, 5}}));

    std::vector<int> values = {0, 100, 50, 9, 3, 3, 40, 1, 60, 7, 0};
    std::vector<int> tags(values.size());
    std::iota(tags.begin(), tags.end(), 0);
    SortGroups(n, 1, 10, [&](int a, int b) { return (values[a] > values[b]) - (values[a] < values[b]); },
               [&](int a, int b) {
                   std::swap(values[a], values[b]);
                   std::swap(tags[a], tags[b]);
               });
    EXPECT_EQ(values, (std::vector<int>{0, 100, 50, 3, 3, 9, 40, 1, 60, 7, 0}));
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 4, 5, 3, 6, 7, 8, 9, 10})); // stable: 4 before 5

    // Two nodes of the same deepest level, both sorted; a span past the end
    // is cut.
    FakeNodes m;
    m.nodes[1] = {1, 3, false};
    m.nodes[4] = {1, 10, false};
    EXPECT_EQ(GroupSortRanges(m, 1, 7), (std::vector<TRowRange>{{2, 3}, {5, 7}}));
    EXPECT_TRUE(GroupSortRanges(FakeNodes{}, 0, 10).empty());
}

TEST(GroupSort, AGridWithoutNodesKeepsItsRows)
{
    Sorted f({{"3"}, {"1"}, {"2"}});
    f.grid->SortSettings().SetColumn(1);
    f.grid->QSortGroup();
    EXPECT_EQ(f.Column(1), (QStringList{"3", "1", "2"}));
    f.grid->SortIndexes().LoadFromString("u1");
    f.grid->QSortGroupIndexed();
    EXPECT_EQ(f.Column(1), (QStringList{"3", "1", "2"}));
    f.grid->SortIndexes().Clear();
    EXPECT_THROW(f.grid->QSortGroupIndexed(), EExtGridError);
}

TEST(GridSortEntryPoints, HeaderClickSortsTogglesAndUnsorts)
{
    Sorted f({{"b", "2"}, {"c", "1"}, {"a", "3"}});
    std::vector<int> clicked;
    f.grid->OnClickSort = [&](platform::TObject *, int col) { clicked.push_back(col); };
    // Without sort glyphs a click sorts nothing.
    EXPECT_FALSE(f.grid->HeaderClickSort(1, 0, false));
    f.grid->SortSettings().SetShow(true);
    EXPECT_FALSE(f.grid->HeaderClickSort(1, 1, false)); // not the sort row
    EXPECT_TRUE(f.grid->HeaderClickSort(1, 0, false));
    EXPECT_EQ(f.Column(1), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(f.grid->HeaderClickSort(1, 0, false)); // the same column: the other way
    EXPECT_EQ(f.Column(1), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(f.grid->SortSettings().Direction(), sdDescending);
    EXPECT_TRUE(f.grid->HeaderClickSort(2, 0, false)); // another column: InitSortDirection
    EXPECT_EQ(f.Column(2), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(clicked, (std::vector<int>{1, 1, 2}));

    // UndoSort: the click back to InitSortDirection restores the order.
    f.grid->SortSettings().SetUndoSort(true);
    f.grid->HeaderClickSort(2, 0, false); // descending
    f.grid->HeaderClickSort(2, 0, false); // back: unsorted
    EXPECT_EQ(f.grid->SortSettings().Column(), -1);
    EXPECT_EQ(f.Column(1), (QStringList{"b", "c", "a"}));

    // OnCanSort vetoes; ignored columns take no click.
    f.grid->OnCanSort = [](platform::TObject *, int col, bool &doSort) { doSort = col != 1; };
    EXPECT_FALSE(f.grid->HeaderClickSort(1, 0, false));
    f.grid->IgnoreColumns().Add(2);
    EXPECT_FALSE(f.grid->HeaderClickSort(2, 0, false));
}

TEST(GridSortEntryPoints, HeaderClickEditsTheIndexList)
{
    Sorted f({{"b", "2"}, {"a", "2"}, {"b", "1"}});
    f.grid->SortSettings().SetShow(true);
    f.grid->SortSettings().SetIndexShow(true);
    f.grid->HeaderClickSort(2, 0, false);
    EXPECT_EQ(f.grid->SortIndexes().SaveToString(), QStringLiteral("u2"));
    f.grid->HeaderClickSort(1, 0, true); // with the index key: added
    EXPECT_EQ(f.grid->SortIndexes().SaveToString(), QStringLiteral("u2;u1"));
    EXPECT_EQ(f.Column(1), (QStringList{"b", "a", "b"}));
    f.grid->HeaderClickSort(1, 0, true); // listed: its direction toggles
    EXPECT_EQ(f.grid->SortIndexes().SaveToString(), QStringLiteral("u2;d1"));
    f.grid->HeaderClickSort(1, 0, false); // without the key: the list is this column
    EXPECT_EQ(f.grid->SortIndexes().SaveToString(), QStringLiteral("u1"));
    f.grid->HeaderClickSort(1, 0, false); // exactly this column: toggles
    EXPECT_EQ(f.grid->SortIndexes().SaveToString(), QStringLiteral("d1"));
    EXPECT_EQ(f.Column(1), (QStringList{"b", "b", "a"}));
}

TEST(GridSortEntryPoints, TypeAheadGoesToTheFirstMatchingRow)
{
    Sorted f({{"apple"}, {"Banana"}, {"blueberry"}, {"cherry"}});
    EXPECT_FALSE(f.grid->TypeAheadKey(u'b')); // off by default
    f.grid->Navigation().SetAutoGotoWhenSorted(true);
    f.grid->SortSettings().SetShow(true);
    f.grid->SortSettings().SetAutoFormat(false);
    f.grid->SortSettings().SetIgnoreCase(true);
    f.grid->Sort(1, sdAscending); // apple, Banana, blueberry, cherry
    EXPECT_TRUE(f.grid->TypeAheadKey(u'b'));
    EXPECT_EQ(f.grid->Row(), 2);
    EXPECT_TRUE(f.grid->TypeAheadKey(u'c')); // not incremental: "c" alone
    EXPECT_EQ(f.grid->Row(), 4);
    f.grid->Navigation().SetAutoGotoIncremental(true);
    f.grid->TypeAheadKey(QChar(8));
    f.grid->TypeAheadKey(u'b');
    f.grid->TypeAheadKey(u'l');
    EXPECT_EQ(f.grid->TypeAheadText(), QStringLiteral("bl"));
    EXPECT_EQ(f.grid->Row(), 3);
    f.grid->TypeAheadKey(QChar(8));
    EXPECT_EQ(f.grid->TypeAheadText(), QStringLiteral("b"));
    f.grid->TypeAheadKey(u'z'); // a miss clears the typed text
    EXPECT_EQ(f.grid->TypeAheadText(), QString());
    EXPECT_EQ(f.grid->Row(), 2);
}
