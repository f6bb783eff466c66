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
    TGridSorter sorter;

    explicit SortGrid(const std::vector<QStringList> &rows) : TGridForm(static_cast<int>(rows.size()) + 1)
    {
        TGridServices services;
        services.Sorting = &sorter;
        grid->SetServices(services);
        grid->SetColCount(4);
        for (int c = 0; c < 4; ++c)
            grid->SetCells(c, 0, QStringLiteral("H%1").arg(c));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            grid->SetCells(0, r + 1, QString::number(r + 1));
            for (int c = 0; c < rows[r].size(); ++c)
                grid->SetCells(c + 1, r + 1, rows[r][c]);
        }
    }
    // Column Col's texts from row From on.
    QStringList Column(int col, int from = 1) const
    {
        QStringList texts;
        for (int r = from; r < grid->RowCount(); ++r)
            texts << grid->Cells(col, r);
        return texts;
    }
};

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
    for (const Case &c : cases) {
        SortGrid f(kRows);
        f.grid->SortSettings().SetFull(c.full);
        f.grid->Sort(c.column, c.direction);
        EXPECT_EQ(f.Column(3), c.tags) << c.column << " " << c.direction << " " << c.full;
        EXPECT_EQ(f.grid->Cells(1, 0), QStringLiteral("H1"));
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
    EXPECT_EQ(f.Column(3), (QStringList{"x", "y", "x", "x", "z"}));
}

TEST(GridSort, CurrentRowFollowsItsContentOnlyWithMoveRowOnSort)
{
    for (const bool move : {true, false}) {
        SortGrid f(kRows);
        f.grid->Navigation().SetMoveRowOnSort(move);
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
    f.grid->Sort(1, sdAscending);
    f.grid->QUnSort();
    EXPECT_EQ(f.Column(3), afterInsert);
}

TEST(GridSort, IndexedSortWalksTheIndexList)
{
    SortGrid f(kRows);
    f.grid->SortIndexes().LoadFromString(QStringLiteral("u1;d2"));
    f.grid->QSortIndexed();
    EXPECT_EQ(f.Column(1), (QStringList{"a", "a", "b", "b", "c"}));
    EXPECT_EQ(f.Column(2), (QStringList{"9", "9", "10", "", "100"}));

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
    f.grid->SortSettings().LoadFromString(QStringLiteral("d1"));
    EXPECT_EQ(f.Column(1), (QStringList{"c", "b", "b", "a", "a"}));
    EXPECT_EQ(f.grid->SortSettings().SaveToString(), QStringLiteral("d1"));
    f.grid->SortSettings().LoadFromString(QStringLiteral("i;u3;u2"));
    EXPECT_EQ(f.Column(3), (QStringList{"x", "x", "x", "y", "z"}));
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
    f.grid->SortSettings().SetColumn(-1);
    f.grid->QSort();
    EXPECT_EQ(f.Column(3), before);
    EXPECT_EQ(f.grid->Swaps, 0);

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
    f.grid->OnGetFormat = [](platform::TObject *, int, int &style, QString &, QString &) { style = ssCustom; };
    int calls = 0;
    f.grid->OnCustomCompare = [&](platform::TObject *, const QString &, const QString &, int &res) {
        if (++calls == 3)
            throw platform::Exception(QStringLiteral("compare failed"));
        res = 1;
    };
    const QStringList tags = f.Column(3);
    EXPECT_THROW(f.grid->Sort(1, sdAscending), platform::Exception);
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
    f.grid->Sort(1, sdAscending); // as text
    QStringList texts;
    for (int r = 1; r < 5; ++r)
        texts << f.grid->Cells(1, r);
    EXPECT_EQ(texts, (QStringList{"EUR 10", "EUR 100", "EUR 9", "EUR 9.5"}));

    f.grid->Columns().Items(1)->SetSortStyle(ssNumeric);
    f.grid->Columns().Items(1)->SetSortPrefix(QStringLiteral("EUR "));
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
    g.grid->AddNode(1, 4); // fruit: pear, apple, fig
    g.grid->AddNode(5, 3); // nuts: pecan, almond
    g.grid->SortSettings().SetColumn(1);
    g.grid->QSortGroup();
    EXPECT_EQ(g.Column(1), (QStringList{"fruit", "apple", "fig", "pear", "nuts", "almond", "pecan", "zebra", "ant"}))
        << "rows outside the nodes stay";
    EXPECT_TRUE(g.grid->IsNode(1));
    EXPECT_TRUE(g.grid->IsNode(5));
}
