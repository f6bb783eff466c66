// Grouping 100,000 rows by a column of 1,000 and of 50,000 distinct keys:
// the string grid's Group (rows already in key order, so the time is the
// grouping alone) and UnGroup, beside the grid's QSort of the same rows by
// that column alone and beside QSortFilterProxyModel over a
// QStandardItemModel sorting by it, on the same data in the same run.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/Calculations.h"
#include "grid/core/model/GridFiltering.h"
#include "grid/data/GridSorter.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// One data row per grid row below the header row.
const int Rows = bench::Size(100000, 200);
constexpr int Cols = 4;

// Column 1 the key ("Key 000123"), columns 2 and 3 values; rows in random
// key order.
std::vector<std::vector<QString>> Data(int keys)
{
    // A fixed seed, so every case with the same key count gets the same rows. Each row draws first
    // its key, then its value. For example, key 123 is written "Key 000123".
    std::mt19937 rng(7);
    std::vector<std::vector<QString>> rows(Rows);
    for (int r = 0; r < Rows; ++r)
        rows[r] = {QString::number(r), QStringLiteral("Key %1").arg(rng() % keys, 6, 10, QChar(u'0')),
                   QString::number(rng() % 1000), QStringLiteral("note %1").arg(r % 97)};
    return rows;
}

// The services are declared before g, so they are destroyed after it; the grid keeps pointers to
// them through SetServices.
struct TGrid {
    grid::TGridSorter sorter;
    grid::TGridFiltering filtering;
    grid::TColumnStatistics statistics;
    std::unique_ptr<grid::TExtStringGrid> g;
    explicit TGrid(const std::vector<std::vector<QString>> &data)
    {
        bench::App();
        g = std::make_unique<grid::TExtStringGrid>();
        grid::TGridServices services;
        services.Sorting = &sorter;
        services.Filtering = &filtering;
        services.Statistics = &statistics;
        g->SetServices(services);
        g->SetColCount(Cols);
        // Row 0 is the fixed header and column 0 the fixed column, which holds each row's number.
        // Data rows run from 1 to Rows.
        g->SetRowCount(Rows + 1);
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r + 1, data[r][c]);
        g->InitSortXRef();
    }
};

// The zero padding makes text order equal key order: "Key 000099" sorts before "Key 000100".
// stable_sort keeps the random order within each key.
std::vector<std::vector<QString>> SortedByKey(int keys)
{
    std::vector<std::vector<QString>> data = Data(keys);
    std::stable_sort(data.begin(), data.end(), [](const auto &a, const auto &b) { return a[1] < b[1]; });
    return data;
}

// Auto-sort for grouping is off because the rows are already in key order. rows reports the row
// count after Group, with the summary rows it adds.
void BM_Group_ExtStringGrid(benchmark::State &state)
{
    TGrid t(SortedByKey(static_cast<int>(state.range(0))));
    t.g->SortSettings().SetAutoSortForGrouping(false);
    t.g->Grouping().SetSummary(true);
    int rows = 0;
    for (auto _ : state) {
        t.g->Group(1);
        rows = t.g->RowCount();
        state.PauseTiming();
        t.g->UnGroup();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The mirror of the case above: Group untimed, UnGroup timed.
void BM_UnGroup_ExtStringGrid(benchmark::State &state)
{
    TGrid t(SortedByKey(static_cast<int>(state.range(0))));
    t.g->SortSettings().SetAutoSortForGrouping(false);
    t.g->Grouping().SetSummary(true);
    for (auto _ : state) {
        state.PauseTiming();
        t.g->Group(1);
        state.ResumeTiming();
        t.g->UnGroup();
    }
    state.counters["rows"] = t.g->RowCount();
}

// Unsorted data; QUnSort, untimed, puts the rows back in their first order before the next timed
// Sort.
void BM_QSort_ExtStringGrid(benchmark::State &state)
{
    TGrid t(Data(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        t.g->Sort(1, grid::sdAscending);
        state.PauseTiming();
        t.g->QUnSort();
        state.ResumeTiming();
    }
}

void BM_Sort_QSortFilterProxyModel(benchmark::State &state)
{
    bench::App();
    const auto data = Data(static_cast<int>(state.range(0)));
    QStandardItemModel model(Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            model.setItem(r, c, new QStandardItem(data[r][c]));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    for (auto _ : state) {
        proxy.sort(1, Qt::AscendingOrder);
        state.PauseTiming();
        // Column -1 returns the proxy to the source model's order, so each timed sort starts from
        // the unsorted rows.
        proxy.sort(-1);
        state.ResumeTiming();
    }
}

} // namespace

// Each case runs once per key count from bench::Sizes, read back through state.range(0).
BENCHMARK(BM_Group_ExtStringGrid)->ArgsProduct({bench::Sizes({1000, 50000}, 20)})->ArgNames({"keys"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnGroup_ExtStringGrid)->ArgsProduct({bench::Sizes({1000, 50000}, 20)})->ArgNames({"keys"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSort_ExtStringGrid)->ArgsProduct({bench::Sizes({1000, 50000}, 20)})->ArgNames({"keys"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QSortFilterProxyModel)->ArgsProduct({bench::Sizes({1000, 50000}, 20)})->ArgNames({"keys"})->Unit(benchmark::kMillisecond);
