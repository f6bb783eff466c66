// Sorting 100,000 rows by one column: the string grid with its sorting
// service, beside QSortFilterProxyModel over QStandardItemModel, on the same
// data in the same run. Each iteration sorts the same unsorted rows (the
// grid is put back with QUnSort, the proxy with sort(-1), outside the
// timing). Two columns: random whole numbers (compared as numbers) and
// names (compared as text).

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridSorter.h"

#include "bench/support/BenchApp.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 4;

const std::vector<std::vector<QString>> &Data()
{
    static const std::vector<std::vector<QString>> data = [] {
        std::mt19937 rng(42);
        std::vector<std::vector<QString>> rows(Rows);
        for (int r = 0; r < Rows; ++r) {
            rows[r] = {QString::number(r), QString::number(static_cast<int>(rng() % 1000000)),
                       QStringLiteral("Name %1").arg(rng() % 50000), QStringLiteral("note %1").arg(r % 97)};
        }
        return rows;
    }();
    return data;
}

void BM_Sort_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    const int col = static_cast<int>(state.range(0));
    grid::TGridSorter sorter;
    auto g = std::make_unique<grid::TExtStringGrid>();
    grid::TGridServices services;
    services.Sorting = &sorter;
    g->SetServices(services);
    g->SetColCount(Cols);
    g->SetRowCount(Rows + 1);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    const auto &data = Data();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g->SetCells(c, r + 1, data[r][c]);
    g->InitSortXRef();
    for (auto _ : state) {
        g->Sort(col, grid::sdAscending);
        state.PauseTiming();
        g->QUnSort();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Sort_QSortFilterProxyModel(benchmark::State &state)
{
    bench::App();
    const int col = static_cast<int>(state.range(0));
    QStandardItemModel model(Rows, Cols);
    const auto &data = Data();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto *item = new QStandardItem;
            // Numbers as numbers, texts as texts: each compared as its kind.
            if (c == 1)
                item->setData(data[r][c].toInt(), Qt::DisplayRole);
            else
                item->setData(data[r][c], Qt::DisplayRole);
            model.setItem(r, c, item);
        }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    for (auto _ : state) {
        proxy.sort(col, Qt::AscendingOrder);
        state.PauseTiming();
        proxy.sort(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

} // namespace

BENCHMARK(BM_Sort_ExtStringGrid)->Arg(1)->Arg(2)->ArgNames({"col"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QSortFilterProxyModel)->Arg(1)->Arg(2)->ArgNames({"col"})->Unit(benchmark::kMillisecond);
