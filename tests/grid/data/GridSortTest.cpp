// Sorting real string grids through the sorting service: the plain and the
// indexed sort, what stays in place (fixed rows, footers, column 0), what
// travels with a row (hidden cells), the current row, single-column sorts,
// blanks, the return to the unsorted order, the sort settings string, and
// a differential test against std::stable_sort on random rows.

#include "grid/core/ExtColumnGrid.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridSorter.h"
#include "platform/core/FormatSettings.h"
#include "tests/support/GridForm.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace grid;

namespace {

// One fixed row (header) and one fixed column (row numbers "1".."n"); the
// normal rows from the given column texts.
struct SortGrid : testsupport::TGridForm<TExtStringGrid> {
    // The sorting service, handed to the grid by pointer in the constructor.
    TGridSorter sorter;

    // One row more than the data, for the header row.
    explicit SortGrid(const std::vector<QStringList> &rows) : TGridForm(static_cast<int>(rows.size()) + 1)
    {
        TGridServices services;
        services.Sorting = &sorter;
        grid->SetServices(services);
        // Four columns: fixed column 0 holds the row numbers and columns 1 to 3 hold the data.
        grid->SetColCount(4);
        for (int c = 0; c < 4; ++c)
            grid->SetCells(c, 0, QStringLiteral("H%1").arg(c));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            // The original row numbers in column 0 show whether whole rows moved.
            grid->SetCells(0, r + 1, QString::number(r + 1));
            for (int c = 0; c < rows[r].size(); ++c)
                grid->SetCells(c + 1, r + 1, rows[r][c]);
        }
    }
    // Column Col's texts from row From on.
    QStringList Column(int col, int from = 1) const
    {
        // Collects the texts of the column from row `from` down to the last row.
        QStringList texts;
        for (int r = from; r < grid->RowCount(); ++r)
            texts << grid->Cells(col, r);
        return texts;
    }
};

// Column 1 has tied letters, column 2 has numbers as text plus one blank, and column 3 holds the x
// / y / z tags that show where each row went.
const std::vector<QStringList> kRows = {
    {"b", "10", "x"}, {"a", "9", "y"}, {"c", "100", "x"}, {"a", "9", "x"}, {"b", "", "z"},
};

TEST(GridSort, PlainSortOrdersNormalRowsByTheColumn)
{
    struct Case {
        int column;
        TSortDirection direction;
        bool full;
        QStringList tags; // column 3 after the sort
    };
    const Case cases[] = {
        {2, sdAscending, true, {"z", "x", "y", "x", "x"}},   // "" then 9 (x before y) then 10, 100
        {2, sdDescending, true, {"x", "x", "y", "x", "z"}},
        {1, sdAscending, true, {"x", "y", "z", "x", "x"}},    // ties by the columns to the right
        {1, sdAscending, false, {"y", "x", "x", "z", "x"}},   // ties keep their order
        {1, sdDescending, false, {"x", "x", "z", "y", "x"}},
    };
    // Each case sorts a fresh grid built from the same rows, so the cases do not affect one
    // another.
    for (const Case &c : cases) {
        SortGrid f(kRows);
        f.grid->SortSettings().SetFull(c.full);
        f.grid->Sort(c.column, c.direction);
        EXPECT_EQ(f.Column(3), c.tags) << c.column << " " << c.direction << " " << c.full;
        EXPECT_EQ(f.grid->Cells(1, 0), QStringLiteral("H1"));
        // SortDir records the last direction as 1 for ascending and -1 for descending. Compares
        // and Swaps count the work the sort did.
        EXPECT_EQ(f.grid->SortDir, c.direction == sdDescending ? -1 : 1);
        EXPECT_GT(f.grid->Compares, 0);
        EXPECT_GT(f.grid->Swaps, 0);
        // Rows move whole: the row number moved along (NormalCellsOnly off).
        EXPECT_NE(f.Column(0), (QStringList{"1", "2", "3", "4", "5"}));
    }
}

TEST(GridSort, FixedRowsFootersColumnZeroAndHiddenCellsKeepTheirPlaces)
{
    SortGrid f(kRows);
    // With one footer the last row stays in place. NormalCellsOnly keeps column 0 from moving, and
    // hiding column 3 lowers ColCount to 3.
    f.grid->SetFixedFooters(1); // the last row ("b", "", "z") stays
    f.grid->SortSettings().SetNormalCellsOnly(true);
    f.grid->HideColumn(3);
    ASSERT_EQ(f.grid->ColCount(), 3);
    f.grid->Sort(2, sdAscending);
    EXPECT_EQ(f.Column(2), (QStringList{"9", "9", "10", "100", ""}));
    EXPECT_EQ(f.Column(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(f.grid->Cells(0, 0), QStringLiteral("H0"));
    // The hidden column broke the tie of the two 9s and travelled along.
    f.grid->UnHideColumnsAll();
    // The two 9s come from row 4 (x) and row 2 (y); the x row comes first and each tag stays with
    // its row.
    EXPECT_EQ(f.Column(3), (QStringList{"x", "y", "x", "x", "z"}));
}

TEST(GridSort, CurrentRowFollowsItsContentOnlyWithMoveRowOnSort)
{
    for (const bool move : {true, false}) {
        SortGrid f(kRows);
        f.grid->Navigation().SetMoveRowOnSort(move);
        // Row 3 holds "c" and "100", the largest value in column 2, so a descending sort takes its
        // content to row 1. Without MoveRowOnSort the current row stays 3, and the last
        // OnRowChanged reports (3, 3).
        f.grid->SetRow(3); // "c", "100"
        QList<QPair<int, int>> changes;
        f.grid->OnRowChanged = [&](platform::TObject *, int o, int n) { changes << qMakePair(o, n); };
        f.grid->Sort(2, sdDescending);
        if (move) {
            EXPECT_EQ(f.grid->Row(), 1);
            EXPECT_EQ(f.grid->Cells(1, f.grid->Row()), QStringLiteral("c"));
        } else {
            EXPECT_EQ(f.grid->Row(), 3);
            ASSERT_FALSE(changes.isEmpty());
            EXPECT_EQ(changes.last(), qMakePair(3, 3));
        }
    }
}

TEST(GridSort, SingleColumnMovesOnlyTheSortColumn)
{
    SortGrid f(kRows);
    f.grid->SortSettings().SetSingleColumn(true);
    f.grid->Sort(1, sdAscending);
    EXPECT_EQ(f.Column(1), (QStringList{"a", "a", "b", "b", "c"}));
    // Columns 2 and 3 keep the order from kRows; only column 1 was sorted.
    EXPECT_EQ(f.Column(2), (QStringList{"10", "9", "100", "9", ""}));
    EXPECT_EQ(f.Column(3), (QStringList{"x", "y", "x", "x", "z"}));
}

TEST(GridSort, BlanksStayAtTheirEndInBothDirections)
{
    const std::vector<QStringList> rows = {{"3"}, {""}, {"1"}, {""}, {"2"}};
    for (const TSortDirection dir : {sdAscending, sdDescending}) {
        for (const TSortBlankPosition pos : {blFirst, blLast}) {
            SortGrid f(rows);
            f.grid->SortSettings().SetIgnoreBlanks(true);
            f.grid->SortSettings().SetBlankPos(pos);
            f.grid->Sort(1, dir);
            // The blanks stay together at the chosen end whichever direction the filled values
            // take.
            const QStringList filled = dir == sdAscending ? QStringList{"1", "2", "3"} : QStringList{"3", "2", "1"};
            const QStringList expected = pos == blFirst ? QStringList{"", ""} + filled : filled + QStringList{"", ""};
            EXPECT_EQ(f.Column(1), expected) << dir << pos;
        }
    }
}

TEST(GridSort, UnSortRestoresTheOrderBeforeTheFirstSort)
{
    SortGrid f(kRows);
    const QStringList before = f.Column(3);
    f.grid->Sort(2, sdAscending);
    f.grid->Sort(1, sdDescending);
    ASSERT_NE(f.Column(3), before);
    // Two sorts in a row still unsort to the order before the first one, with the row numbers back
    // at 1 to 5.
    f.grid->QUnSort();
    EXPECT_EQ(f.Column(3), before);
    EXPECT_EQ(f.Column(0), (QStringList{"1", "2", "3", "4", "5"}));

    // A row added since: the cross reference no longer fits; nothing moves
    // until the next sort starts a new one.
    f.grid->Sort(2, sdAscending);
    f.grid->InsertRows(1, 1);
    f.grid->SetCells(3, 1, QStringLiteral("new"));
    const QStringList afterInsert = f.Column(3);
    f.grid->QUnSort();
    EXPECT_EQ(f.Column(3), afterInsert);
    // The new sort starts a new cross reference from afterInsert, so the unsort that follows
    // returns to afterInsert.
    f.grid->Sort(1, sdAscending);
    f.grid->QUnSort();
    EXPECT_EQ(f.Column(3), afterInsert);
}

TEST(GridSort, IndexedSortWalksTheIndexList)
{
    SortGrid f(kRows);
    f.grid->SortIndexes().LoadFromString(QStringLiteral("u1;d2"));
    f.grid->QSortIndexed();
    // "u1;d2" sorts column 1 ascending and breaks ties by column 2 descending. The two a rows are
    // both 9, the b rows put 10 before the blank, and c comes last with 100.
    EXPECT_EQ(f.Column(1), (QStringList{"a", "a", "b", "b", "c"}));
    EXPECT_EQ(f.Column(2), (QStringList{"9", "9", "10", "", "100"}));

    // With an empty index list the indexed sort raises EExtGridError with the message checked
    // below.
    f.grid->SortIndexes().Clear();
    try {
        f.grid->QSortIndexed();
        FAIL() << "no error";
    } catch (const EExtGridError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No indexes specified for indexed sort"));
    }
}

TEST(GridSort, SortSettingsStringSortsTheGrid)
{
    SortGrid f(kRows);
    // Loading a settings string sorts the grid at once, here descending by column 1, and saving
    // gives the same string back.
    f.grid->SortSettings().LoadFromString(QStringLiteral("d1"));
    EXPECT_EQ(f.Column(1), (QStringList{"c", "b", "b", "a", "a"}));
    EXPECT_EQ(f.grid->SortSettings().SaveToString(), QStringLiteral("d1"));
    f.grid->SortSettings().LoadFromString(QStringLiteral("i;u3;u2"));
    EXPECT_EQ(f.Column(3), (QStringList{"x", "x", "x", "y", "z"}));
    // Sorting by column 3 then column 2 puts the three x rows as 9, 10, 100 in numeric order,
    // followed by y's 9 and z's blank.
    EXPECT_EQ(f.Column(2), (QStringList{"9", "10", "100", "9", ""}));
    EXPECT_EQ(f.grid->SortSettings().SaveToString(), QStringLiteral("i;u3;u2"));
    // A column the grid does not have sorts nothing.
    const QStringList before = f.Column(3);
    f.grid->SortSettings().LoadFromString(QStringLiteral("u99"));
    EXPECT_EQ(f.Column(3), before);
}

TEST(GridSort, NothingToSortDoesNothing)
{
    SortGrid f(kRows);
    const QStringList before = f.Column(3);
    // With no sort column, QSort moves nothing and makes no swaps.
    f.grid->SortSettings().SetColumn(-1);
    f.grid->QSort();
    EXPECT_EQ(f.Column(3), before);
    EXPECT_EQ(f.grid->Swaps, 0);

    // A grid that has only its header row takes no sort, so the sort column stays -1.
    SortGrid one({});
    one.grid->SetRowCount(1);
    one.grid->SortByColumn(1);
    EXPECT_EQ(one.grid->SortSettings().Column(), -1);
}

TEST(GridSort, ARaisingComparisonLeavesTheGridAsItWas)
{
    SortGrid f(kRows);
    f.grid->SortSettings().SetNormalCellsOnly(true);
    f.grid->Navigation().SetKeepScrollOnSort(true);
    // A custom sort style sends every comparison to OnCustomCompare. The third call raises, in the
    // middle of the sort.
    f.grid->OnGetFormat = [](platform::TObject *, int, int &style, QString &, QString &) { style = ssCustom; };
    int calls = 0;
    f.grid->OnCustomCompare = [&](platform::TObject *, const QString &, const QString &, int &res) {
        if (++calls == 3)
            throw platform::Exception(QStringLiteral("compare failed"));
        res = 1;
    };
    const QStringList tags = f.Column(3);
    EXPECT_THROW(f.grid->Sort(1, sdAscending), platform::Exception);
    // After the exception the update count is back to 0, the rows are unmoved, and exactly the
    // three comparisons made were counted.
    EXPECT_EQ(f.grid->Model().UpdateCount(), 0);
    EXPECT_EQ(f.Column(3), tags); // nothing had moved yet
    EXPECT_EQ(f.Column(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(f.grid->Compares, 3);
}

TEST(GridSort, AColumnGridSortsByItsColumnItemsStyleAndPrefix)
{
    testsupport::TGridForm<TExtColumnGrid> f(5);
    TGridSorter sorter;
    TGridServices services;
    services.Sorting = &sorter;
    f.grid->SetServices(services);
    const QStringList amounts{"EUR 10", "EUR 9", "EUR 100", "EUR 9.5"};
    for (int r = 0; r < amounts.size(); ++r)
        f.grid->SetCells(1, r + 1, amounts[r]);
    // Compared as text, "EUR 10" < "EUR 100" < "EUR 9" < "EUR 9.5", character by character.
    f.grid->Sort(1, sdAscending); // as text
    QStringList texts;
    for (int r = 1; r < 5; ++r)
        texts << f.grid->Cells(1, r);
    EXPECT_EQ(texts, (QStringList{"EUR 10", "EUR 100", "EUR 9", "EUR 9.5"}));

    f.grid->Columns().Items(1)->SetSortStyle(ssNumeric);
    f.grid->Columns().Items(1)->SetSortPrefix(QStringLiteral("EUR "));
    // With a numeric style, the "EUR " prefix removed and '.' as the decimal separator for this
    // scope, the values 9, 9.5, 10 and 100 sort by size.
    platform::ScopedFormatSettings dot(platform::FormatSettingsWithDecimal(u'.'));
    f.grid->Sort(1, sdAscending);
    texts.clear();
    for (int r = 1; r < 5; ++r)
        texts << f.grid->Cells(1, r);
    EXPECT_EQ(texts, (QStringList{"EUR 9", "EUR 9.5", "EUR 10", "EUR 100"}));
}

TEST(GridSort, DifferentialAgainstStdStableSortOnRandomRows)
{
    std::mt19937 rng(12122026);
    for (int round = 0; round < 20; ++round) {
        const int n = 1 + static_cast<int>(rng() % 120);
        std::vector<QStringList> rows;
        std::vector<int> keys;
        for (int r = 0; r < n; ++r) {
            // Keys run from -5 to 9, so with up to 120 rows many keys repeat and the order of ties
            // matters. The "rN" tags in column 2 record each row's original position.
            const int key = static_cast<int>(rng() % 15) - 5;
            keys.push_back(key);
            rows.push_back({QString::number(key), QStringLiteral("r%1").arg(r)});
        }
        const TSortDirection dir = rng() % 2 ? sdDescending : sdAscending;
        SortGrid f(rows);
        f.grid->SortSettings().SetFull(false);
        f.grid->Sort(1, dir);

        std::vector<int> expected(static_cast<size_t>(n));
        std::iota(expected.begin(), expected.end(), 0);
        // The expected order is a stable sort of the row indexes with the same direction. Since
        // Full is off, ties must keep their original order, as stable_sort does.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return dir == sdAscending ? keys[a] < keys[b] : keys[a] > keys[b];
        });
        QStringList tags;
        for (const int r : expected)
            tags << QStringLiteral("r%1").arg(r);
        ASSERT_EQ(f.Column(2), tags) << "round " << round;
    }
}

} // namespace

TEST(GridSort, AGroupSortOrdersTheRowsInsideEachNode)
{
    SortGrid g({{"fruit"}, {"pear"}, {"apple"}, {"fig"}, {"nuts"}, {"pecan"}, {"almond"}, {"zebra"}, {"ant"}});
    // The texts show nodes at rows 1 and 5 with their members in the rows that follow. After the
    // group sort the members are in order inside each node, while the node rows and rows 8 and 9
    // stay where they were.
    g.grid->AddNode(1, 4); // fruit: pear, apple, fig
    g.grid->AddNode(5, 3); // nuts: pecan, almond
    g.grid->SortSettings().SetColumn(1);
    g.grid->QSortGroup();
    EXPECT_EQ(g.Column(1), (QStringList{"fruit", "apple", "fig", "pear", "nuts", "almond", "pecan", "zebra", "ant"}))
        << "rows outside the nodes stay";
    EXPECT_TRUE(g.grid->IsNode(1));
    EXPECT_TRUE(g.grid->IsNode(5));
}

namespace {

// A descendant that watches every exchange, as an application may: the
// sorts then make them one by one through SortSwapRows.
class TExchangeWatcher : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // Counts every exchange before passing it to the base class, so the test can compare its count
    // with the grid's Swaps.
    void SortSwapRows(int row1, int row2) override
    {
        ++Exchanges;
        TExtStringGrid::SortSwapRows(row1, row2);
    }
    int Exchanges = 0;
};

// Rows of random numbers, words and blanks, one fixed row and column, a
// hidden column, objects in some cells, rows of other heights, modified
// flags; the same for every grid class built from the same seed.
template <class TGrid> struct TRandomSortGrid : testsupport::TGridForm<TGrid> {
    TGridSorter sorter;

    // Every random choice comes from the seed, so two grids of different classes built with the
    // same seed start out alike. The TObjects whose addresses go into cells are owned by the
    // caller's vector.
    TRandomSortGrid(unsigned seed, std::vector<std::unique_ptr<platform::TObject>> &objects)
        : testsupport::TGridForm<TGrid>(1)
    {
        std::mt19937 rng(seed);
        auto &g = *this->grid;
        TGridServices services;
        services.Sorting = &sorter;
        g.SetServices(services);
        const int rows = 2 + static_cast<int>(rng() % 70);
        g.SetColCount(6);
        g.SetRowCount(rows + 1);
        // About one grid in three gets a fixed footer.
        g.SetFixedFooters(rng() % 3 == 0 ? 1 : 0);
        g.ShowModified().SetEnabled(rng() % 2 == 0);
        g.Navigation().SetMoveRowOnSort(rng() % 2 == 0);
        static const QStringList words = {"pear", "Apple", "apple", "fig", "", "10", "9", "-3.5", "kiwi", "100"};
        for (int r = 1; r <= rows; ++r) {
            g.SetCells(0, r, QString::number(r));
            for (int c = 1; c < 6; ++c)
                g.SetCells(c, r, words[static_cast<int>(rng() % words.size())]);
            if (rng() % 4 == 0) {
                objects.push_back(std::make_unique<platform::TObject>());
                // The cell stores the object's address as a quintptr, and SortState checks only
                // whether a cell holds one.
                g.SetObjects(static_cast<int>(1 + rng() % 5), r, reinterpret_cast<quintptr>(objects.back().get()));
            }
            if (rng() % 3 == 0)
                g.SetRowHeights(r, 20 + static_cast<int>(rng() % 3) * 7);
            if (rng() % 3 == 0)
                g.SetRowModified(r, true);
        }
        // Hiding a column here means the sorts must carry cells that are not in ColCount.
        g.HideColumn(5); // its cells travel with their rows too
        g.SetRow(1 + static_cast<int>(rng() % rows));
        // Starts the cross reference so that a QUnSort step has an order to return to.
        g.InitSortXRef();
    }
};

// Everything an exchange moves or counts, as text (a failure shows where).
QStringList SortState(TExtStringGrid &g)
{
    // For each row this records its height, modified flag and cross reference entry (-1 past the
    // list's end). It then records every cell, hidden columns included, as its text and whether it
    // holds an object. A final line adds the current row, SortRow, Swaps and the hidden column
    // count.
    QStringList state;
    for (int r = 0; r < g.RowCount(); ++r) {
        QString line = QStringLiteral("%1 h%2 m%3 x%4 |").arg(r).arg(g.RowHeights(r)).arg(g.GetRowModified(r))
                           .arg(r < g.Model().SortRowXRef().Count() ? g.Model().SortRowXRef()[r] : -1);
        for (int c = 0; c < g.ColCount() + g.NumHiddenColumns(); ++c)
            line += QStringLiteral(" %1#%2").arg(g.AllCells(c, r)).arg(g.AllObjects(c, r) != 0);
        state << line;
    }
    state << QStringLiteral("row %1 sortrow %2 swaps %3 hidden %4")
                 .arg(g.Row())
                 .arg(g.SortRow)
                 .arg(g.Swaps)
                 .arg(g.NumHiddenColumns());
    return state;
}

} // namespace

TEST(GridSortOnePass, TheOnePassAndTheExchangesLeaveIdenticalGrids)
{
    std::mt19937 ops(26072026);
    int exchanges = 0;
    // Each round builds both grids from seed `round`, then applies five random steps to both in
    // the same way, comparing their full state after each step.
    for (unsigned round = 0; round < 40; ++round) {
        std::vector<std::unique_ptr<platform::TObject>> objects1, objects2;
        TRandomSortGrid<TExtStringGrid> plain(round, objects1);
        TRandomSortGrid<TExchangeWatcher> watched(round, objects2);
        // The objects differ between the two; compare where they are.
        ASSERT_EQ(SortState(*plain.grid), SortState(*watched.grid)) << "round " << round;
        for (int step = 0; step < 5; ++step) {
            const int kind = static_cast<int>(ops() % 5);
            const int col = 1 + static_cast<int>(ops() % 5);
            const TSortDirection dir = ops() % 2 ? sdDescending : sdAscending;
            const bool full = ops() % 2 == 0;
            const int rows = plain.grid->RowCount();
            // The two bounds are drawn independently, so the range sort also meets reversed and
            // empty ranges.
            const int left = static_cast<int>(ops() % static_cast<unsigned>(rows));
            const int right = static_cast<int>(ops() % static_cast<unsigned>(rows));
            for (TExtStringGrid *g : {plain.grid, static_cast<TExtStringGrid *>(watched.grid)}) {
                g->SortSettings().SetFull(full);
                switch (kind) {
                case 0:
                case 1:
                    g->Sort(col, dir);
                    break;
                case 2:
                    g->SortIndexes().Clear();
                    g->SortIndexes().AddIndex(col, dir == sdAscending);
                    g->SortIndexes().AddIndex(1 + (col % 5), dir != sdAscending);
                    g->QSortIndexed();
                    break;
                case 3:
                    g->QuickSort(col, left, right);
                    break;
                default:
                    g->QUnSort();
                }
            }
            ASSERT_EQ(SortState(*plain.grid), SortState(*watched.grid)) << "round " << round << " step " << step
                                                                        << " kind " << kind;
            // Every exchange in the watching grid goes through SortSwapRows, so its count has to
            // equal Swaps.
            ASSERT_EQ(watched.grid->Exchanges, watched.grid->Swaps) << "round " << round;
        }
        exchanges += watched.grid->Exchanges;
    }
    // A total this high shows the random steps really moved rows, rather than comparing two grids
    // that never changed.
    EXPECT_GT(exchanges, 500); // the rounds did move rows
}

TEST(GridSortOnePass, OnlyTheSuitesOwnGridsWithoutWatchedExchangesTakeIt)
{
    struct Case {
        const char *name;
        int grid; // 0 string grid, 1 column grid, 2 watching descendant
        bool singleColumn;
        bool disjunctMovingSelection;
        std::vector<int> order; // rows 1 .. 4
        bool onePass;
    };
    const Case cases[] = {
        {"string grid", 0, false, false, {4, 3, 1, 2}, true},
        {"column grid", 1, false, false, {4, 3, 1, 2}, true},
        {"a descendant watching the exchanges", 2, false, false, {4, 3, 1, 2}, false},
        {"single column", 0, true, false, {4, 3, 1, 2}, false},
        {"disjunct selection moving with the sort", 0, false, true, {4, 3, 1, 2}, false},
        {"a row twice", 0, false, false, {4, 4, 1, 2}, false},
        {"a row outside the range", 0, false, false, {5, 3, 1, 2}, false},
    };
    for (const Case &c : cases) {
        TGridSorter sorter; // outlives the grids
        testsupport::TGridForm<TExtStringGrid> s(6);
        testsupport::TGridForm<TExtColumnGrid> k(6);
        testsupport::TGridForm<TExchangeWatcher> w(6);
        // Picks the grid for the case; the column grid and the watcher are used through their
        // TExtStringGrid base.
        TExtStringGrid *g = c.grid == 0 ? s.grid : c.grid == 1 ? static_cast<TExtStringGrid *>(k.grid) : w.grid;
        TGridServices services;
        services.Sorting = &sorter;
        g->SetServices(services);
        g->SetColCount(2);
        g->SetRowCount(6);
        for (int r = 0; r < 6; ++r)
            g->SetCells(1, r, QStringLiteral("r%1").arg(r));
        // A taller row 3 shows whether row heights move with the permutation.
        g->SetRowHeights(3, 31);
        g->InitSortXRef();
        g->SortSettings().SetSingleColumn(c.singleColumn);
        g->MouseActions().SetDisjunctRowSelect(c.disjunctMovingSelection);
        g->Navigation().SetMoveRowOnSort(c.disjunctMovingSelection);
        // SortRow is set to 1 so the check below can see where row 1's content went.
        g->SortRow = 1;
        const QStringList before = SortState(*g);
        // `order` gives, for rows 1 to 4, the old row each one takes: row 1 takes old 4, row 2
        // takes 3, row 3 takes 1 and row 4 takes 2. Where the call refuses, it returns false and
        // must leave the state exactly as it was.
        ASSERT_EQ(g->PermuteSortedRows(1, c.order), c.onePass) << c.name;
        if (!c.onePass) {
            EXPECT_EQ(SortState(*g), before) << c.name;
            continue;
        }
        QStringList texts;
        for (int r = 0; r < 6; ++r)
            texts << g->Cells(1, r);
        EXPECT_EQ(texts, (QStringList{"r0", "r4", "r3", "r1", "r2", "r5"})) << c.name;
        // Old row 3, 31 pixels tall, is now row 2; row 3 now holds old row 1 at the default
        // height.
        EXPECT_EQ(g->RowHeights(2), 31) << c.name;
        EXPECT_EQ(g->RowHeights(3), g->DefaultRowHeight()) << c.name;
        EXPECT_EQ(g->Model().SortRowXRef()[1], 4) << c.name;
        EXPECT_EQ(g->SortRow, 3) << c.name; // row 1's content went to row 3
        // The rows form the single cycle 1 ← 4 ← 2 ← 3 ← 1; a cycle of four rows takes four minus
        // one exchanges.
        EXPECT_EQ(g->Swaps, 3) << c.name;   // one cycle of four rows
    }
}
