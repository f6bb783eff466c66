// The grid's cell store, cell path and layout beside Qt's own item model on
// the same data in the same run: filling and reading a million text cells,
// the heap taken per cell, inserting and deleting a row in the middle,
// swapping rows, and the rectangle of a cell a million rows down.
//
// Figures named "...StoreOnly" time the bare cell store, below everything
// the grid does on top of it (display hooks, merged cells, repaint
// requests); each stands beside the same work through the grid's own Cells
// ("..._GridCells"), which is the figure to hold against Qt's model.
//
// Heap: this program replaces the global operator new and delete to count
// the bytes they hold ("new" counters); the texts themselves are allocated
// by Qt with malloc, so the "heap" counters add the allocator's own figure
// of everything in use.

#include "grid/core/BaseGridCells.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <QApplication>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long long> g_newBytes{0};

void *CountedNew(std::size_t size)
{
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    g_newBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void CountedDelete(void *p) noexcept
{
    if (!p)
        return;
    g_newBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

} // namespace

void *operator new(std::size_t size) { return CountedNew(size); }
void *operator new[](std::size_t size) { return CountedNew(size); }
void operator delete(void *p) noexcept { CountedDelete(p); }
void operator delete[](void *p) noexcept { CountedDelete(p); }
void operator delete(void *p, std::size_t) noexcept { CountedDelete(p); }
void operator delete[](void *p, std::size_t) noexcept { CountedDelete(p); }

namespace {

const int Rows = bench::Size(100000, 200);
constexpr int Cols = 10;

using bench::App;

// One text per cell, made once, shared by both sides.
const std::vector<QString> &Texts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(Rows * Cols);
        for (int i = 0; i < Rows * Cols; ++i)
            t.push_back(QStringLiteral("cell %1").arg(i));
        return t;
    }();
    return texts;
}

void FillStore(platform::TCellStore &store)
{
    const auto &texts = Texts();
    store.SetColCount(Cols);
    store.SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            store.SetText(c, r, texts[r * Cols + c]);
}

void FillModel(QStandardItemModel &model)
{
    const auto &texts = Texts();
    model.setColumnCount(Cols);
    model.setRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            model.setItem(r, c, new QStandardItem(texts[r * Cols + c]));
}

// --- Fill and read a million cells ---

void BM_Fill_CellStoreOnly(benchmark::State &state)
{
    Texts();
    for (auto _ : state) {
        platform::TCellStore store;
        FillStore(store);
        benchmark::DoNotOptimize(store.StoredRowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_Fill_QStandardItemModel(benchmark::State &state)
{
    Texts();
    for (auto _ : state) {
        QStandardItemModel model;
        FillModel(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

// Through the grid's Cells path (base cell lookup, display hooks, repaint request).
void BM_Fill_GridCells(benchmark::State &state)
{
    const auto &texts = Texts();
    for (auto _ : state) {
        platform::TCellStore store;
        platform::TGridLayout layout;
        grid::TBaseGridHost host;
        grid::TBaseGridCells cells(store, layout, host);
        store.SetColCount(Cols);
        store.SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                cells.SetCellEx(c, r, texts[r * Cols + c]);
        benchmark::DoNotOptimize(store.StoredRowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_Read_CellStoreOnly(benchmark::State &state)
{
    platform::TCellStore store;
    FillStore(store);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                total += store.Text(c, r).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_Read_GridCells(benchmark::State &state)
{
    platform::TCellStore store;
    platform::TGridLayout layout;
    grid::TBaseGridHost host;
    grid::TBaseGridCells cells(store, layout, host);
    FillStore(store);
    cells.SetNormalRowCount(Rows);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                total += cells.GetCellEx(c, r).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_Read_QStandardItemModel(benchmark::State &state)
{
    QStandardItemModel model;
    FillModel(model);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                total += model.data(model.index(r, c)).toString().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

// --- Bytes per text cell (fresh texts, so each side holds its own) ---

template <typename Build>
void MeasureBytes(benchmark::State &state, Build build)
{
    for (auto _ : state) {
        const long long newBefore = g_newBytes.load();
        const long long heapBefore = HeapInUse();
        auto holder = build();
        const long long cells = static_cast<long long>(Rows) * Cols;
        state.counters["new_bytes_per_cell"] = double(g_newBytes.load() - newBefore) / double(cells);
        state.counters["heap_bytes_per_cell"] = double(HeapInUse() - heapBefore) / double(cells);
        benchmark::DoNotOptimize(holder.get());
    }
}

void BM_Bytes_CellStore(benchmark::State &state)
{
    MeasureBytes(state, [] {
        auto store = std::make_unique<platform::TCellStore>();
        store->SetColCount(Cols);
        store->SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                store->SetText(c, r, QStringLiteral("cell %1").arg(r * Cols + c));
        return store;
    });
}

void BM_Bytes_QStandardItemModel(benchmark::State &state)
{
    MeasureBytes(state, [] {
        auto model = std::make_unique<QStandardItemModel>(Rows, Cols);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                model->setItem(r, c, new QStandardItem(QStringLiteral("cell %1").arg(r * Cols + c)));
        return model;
    });
}

// --- One row inserted and deleted in the middle of 100,000 ---

// The store and the row heights in step (what the grid's structure
// operations move); the store alone below.
void BM_InsertDeleteMiddleRow_CellStore(benchmark::State &state)
{
    platform::TCellStore store;
    FillStore(store);
    platform::TGridAxis heights(20);
    heights.SetCount(Rows);
    heights.SetSize(7, 40); // one own height: the sizes move with the rows
    for (auto _ : state) {
        store.InsertRows(Rows / 2, 1);
        heights.Insert(Rows / 2, 1);
        store.RemoveRows(Rows / 2, 1);
        heights.Remove(Rows / 2, 1);
        benchmark::DoNotOptimize(heights.Offset(Rows - 1));
    }
}

void BM_InsertDeleteMiddleRow_CellStoreOnly(benchmark::State &state)
{
    platform::TCellStore store;
    FillStore(store);
    for (auto _ : state) {
        store.InsertRows(Rows / 2, 1);
        store.RemoveRows(Rows / 2, 1);
        benchmark::DoNotOptimize(store.StoredRowCount());
    }
}

void BM_InsertDeleteMiddleRow_QStandardItemModel(benchmark::State &state)
{
    QStandardItemModel model;
    FillModel(model);
    for (auto _ : state) {
        model.insertRow(Rows / 2);
        model.removeRow(Rows / 2);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// --- Row swaps ---

std::vector<std::pair<int, int>> SwapPairs(int count)
{
    QRandomGenerator rng(7);
    std::vector<std::pair<int, int>> pairs(static_cast<size_t>(count));
    for (auto &p : pairs)
        p = {static_cast<int>(rng.bounded(Rows)), static_cast<int>(rng.bounded(Rows))};
    return pairs;
}

void BM_RowSwaps_CellStoreOnly(benchmark::State &state)
{
    platform::TCellStore store;
    FillStore(store);
    const auto pairs = SwapPairs(1000000);
    for (auto _ : state) {
        for (const auto &[a, b] : pairs)
            store.SwapRows(a, b);
        benchmark::DoNotOptimize(store.Text(0, 0).size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(pairs.size()));
}

// Through the grid's Cells: each column's two texts exchanged, as a user of
// the grid would exchange two rows (the same work as Qt's side below).
void BM_RowSwaps_GridCells(benchmark::State &state)
{
    platform::TCellStore store;
    platform::TGridLayout layout;
    grid::TBaseGridHost host;
    grid::TBaseGridCells cells(store, layout, host);
    FillStore(store);
    cells.SetNormalRowCount(Rows);
    const auto pairs = SwapPairs(100000);
    size_t next = 0;
    for (auto _ : state) {
        const auto [a, b] = pairs[next++ % pairs.size()];
        for (int c = 0; c < Cols; ++c) {
            const QString text = cells.GetCellEx(c, a);
            cells.SetCellEx(c, a, cells.GetCellEx(c, b));
            cells.SetCellEx(c, b, text);
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Qt's model has no row swap; the cheapest through its interface takes the
// items of both rows out and puts them back crosswise.
void BM_RowSwaps_QStandardItemModel(benchmark::State &state)
{
    QStandardItemModel model;
    FillModel(model);
    const auto pairs = SwapPairs(100000);
    size_t next = 0;
    for (auto _ : state) {
        const auto [a, b] = pairs[next++ % pairs.size()];
        if (a != b) {
            for (int c = 0; c < Cols; ++c) {
                QStandardItem *x = model.takeItem(a, c);
                QStandardItem *y = model.takeItem(b, c);
                model.setItem(a, c, y);
                model.setItem(b, c, x);
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// --- The rectangle of a cell a million rows down ---

void BM_CellRect_GridLayout(benchmark::State &state)
{
    platform::TGridLayout layout;
    layout.Cols.SetDefaultSize(64);
    layout.Cols.SetCount(Cols);
    layout.Rows.SetDefaultSize(20);
    layout.Rows.SetCount(1000000);
    layout.Rows.SetSize(3, 50);
    layout.FixedRows = 1;
    layout.FixedCols = 1;
    layout.LeftCol = 1;
    layout.ClientWidth = 640;
    layout.ClientHeight = 480;
    layout.TopRow = layout.MaxTopRow();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.CellRect(5, 999999));
}

void BM_VisualRect_QTableView(benchmark::State &state)
{
    App();
    QStandardItemModel model(1000000, Cols);
    QTableView view;
    view.setModel(&model);
    view.resize(640, 480);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.verticalHeader()->resizeSection(3, 50);
    view.scrollToBottom();
    const QModelIndex index = model.index(999999, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.visualRect(index));
}

} // namespace

BENCHMARK(BM_Fill_CellStoreOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_GridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_CellStoreOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_GridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bytes_CellStore)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bytes_QStandardItemModel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertDeleteMiddleRow_CellStore)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertDeleteMiddleRow_CellStoreOnly)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertDeleteMiddleRow_QStandardItemModel)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowSwaps_CellStoreOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowSwaps_GridCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowSwaps_QStandardItemModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellRect_GridLayout);
BENCHMARK(BM_VisualRect_QTableView);
