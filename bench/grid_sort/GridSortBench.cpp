// Sorting rows by one column: the string grid with its sorting service,
// beside QSortFilterProxyModel over QStandardItemModel, on the same data in
// the same run. Two columns: random whole numbers (the grid compares them
// as numbers, Qt's model holds them as ints) and names (both compare them
// as text, by UTF-16 code units).
//
// Both sides do the same work: a stable sort on the one column. The grid's
// tie-break to the following columns (SortSettings.Full) is switched off,
// so rows with equal names keep their order on both sides, and before the
// first measured sort each pair of sides is checked to end with the rows
// in the same order (the benchmark stops with an error otherwise). Each
// iteration sorts the same unsorted rows: the grid is put back with
// QUnSort, the proxy with sort(-1), both outside the timing.
//
// The grid also sorts 10,000 and 1,000,000 rows, to show how the time
// grows with the rows; Qt's side runs at 10,000 and 100,000 rows (a
// million rows of four QStandardItems take more memory than this shared
// machine should give a benchmark).

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridSorter.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Cols = 4;

// Column 0: the row's place in the data (to compare orders), 1: numbers,
// 2: names (many repeated), 3: notes.
const std::vector<std::vector<QString>> &Data(int rows)
{
    static std::map<int, std::vector<std::vector<QString>>> cache;
    auto &data = cache[rows];
    if (data.empty()) {
        std::mt19937 rng(42);
        data.resize(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            data[r] = {QString::number(r), QString::number(static_cast<int>(rng() % 1000000)),
                       QStringLiteral("Name %1").arg(rng() % (rows / 2)), QStringLiteral("note %1").arg(r % 97)};
    }
    return data;
}

struct TGridSide {
    grid::TGridSorter sorter;
    std::unique_ptr<grid::TExtStringGrid> g;

    explicit TGridSide(int rows)
    {
        bench::App();
        g = std::make_unique<grid::TExtStringGrid>();
        grid::TGridServices services;
        services.Sorting = &sorter;
        g->SetServices(services);
        g->SetColCount(Cols);
        g->SetRowCount(rows + 1);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        g->SortSettings().SetFull(false);
        const auto &data = Data(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r + 1, data[r][c]);
        g->InitSortXRef();
    }
    ~TGridSide() { g.reset(); }
    QString Tag(int row) const { return g->Cells(0, row + 1); }
};

struct TQtSide {
    QStandardItemModel model;
    QSortFilterProxyModel proxy;

    explicit TQtSide(int rows) : model(rows, Cols)
    {
        const auto &data = Data(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                auto *item = new QStandardItem;
                // Numbers as numbers, texts as texts: each compared as its kind.
                if (c == 1)
                    item->setData(data[r][c].toInt(), Qt::DisplayRole);
                else
                    item->setData(data[r][c], Qt::DisplayRole);
                model.setItem(r, c, item);
            }
        proxy.setSourceModel(&model);
    }
    QString Tag(int row) const { return proxy.index(row, 0).data().toString(); }
};

TGridSide &Grid(int rows)
{
    static std::map<int, TGridSide *> sides;
    TGridSide *&side = sides[rows];
    if (!side)
        side = &bench::Keep(std::make_unique<TGridSide>(rows));
    return *side;
}

TQtSide &QtSide(int rows)
{
    static std::map<int, TQtSide *> sides;
    TQtSide *&side = sides[rows];
    if (!side)
        side = &bench::Keep(std::make_unique<TQtSide>(rows));
    return *side;
}

// Once per row count and column, outside the timing: both sides sort and
// must end with the same rows in the same places.
bool SameOrder(benchmark::State &state, int rows, int col)
{
    static std::map<std::pair<int, int>, bool> checked;
    bool &same = checked[{rows, col}];
    if (same)
        return true;
    TGridSide &g = Grid(rows);
    TQtSide &q = QtSide(rows);
    g.g->Sort(col, grid::sdAscending);
    q.proxy.sort(col, Qt::AscendingOrder);
    same = true;
    for (int r = 0; r < rows && same; ++r)
        same = g.Tag(r) == q.Tag(r);
    g.g->QUnSort();
    q.proxy.sort(-1);
    if (!same)
        state.SkipWithError("the grid and the proxy sort to different orders");
    return same;
}

void BM_Sort_ExtStringGrid(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const int col = static_cast<int>(state.range(1));
    if (rows <= 100000 && !SameOrder(state, rows, col))
        return;
    TGridSide &g = Grid(rows);
    for (auto _ : state) {
        g.g->Sort(col, grid::sdAscending);
        state.PauseTiming();
        g.g->QUnSort();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Sort_QSortFilterProxyModel(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const int col = static_cast<int>(state.range(1));
    if (!SameOrder(state, rows, col))
        return;
    TQtSide &q = QtSide(rows);
    for (auto _ : state) {
        q.proxy.sort(col, Qt::AscendingOrder);
        state.PauseTiming();
        q.proxy.sort(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_Sort_ExtStringGrid)
    ->ArgsProduct({bench::Sizes({10000, 100000, 1000000}, 200), {1, 2}})
    ->ArgNames({"rows", "col"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QSortFilterProxyModel)
    ->ArgsProduct({bench::Sizes({10000, 100000}, 200), {1, 2}})
    ->ArgNames({"rows", "col"})
    ->Unit(benchmark::kMillisecond);
