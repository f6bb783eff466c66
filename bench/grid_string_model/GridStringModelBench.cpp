// The string grid's cell model beside Qt's own models on the same data in
// the same run: a million cells filled through Cells, one row inserted and
// one removed in the middle of 100,000 rows with every store in step
// (texts, properties, row heights, row flags, hidden rows, merged blocks),
// half of 100,000 rows hidden and shown again, and duplicates removed
// from 100,000 rows.

#include "grid/core/ExtGridCells.h"

#include "bench/support/CellModelBench.h"
#include "bench/support/BenchSize.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Cols = 10;

using bench::TGridBench;

const std::vector<QString> &Texts(int count)
{
    static std::vector<QString> texts;
    if (static_cast<int>(texts.size()) < count) {
        texts.clear();
        texts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            texts.push_back(QStringLiteral("cell %1").arg(i));
    }
    return texts;
}

void FillGrid(TGridBench &g, int rows)
{
    const auto &texts = Texts(rows * Cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g.cells->SetCellEx(c, r, texts[r * Cols + c]);
}

void FillModel(QStandardItemModel &model, int rows)
{
    const auto &texts = Texts(rows * Cols);
    model.setColumnCount(Cols);
    model.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Cols; ++c)
            model.setItem(r, c, new QStandardItem(texts[r * Cols + c]));
}

// --- A million cells through Cells ---

const int FillRows = bench::Size(100000, 200);

void BM_Fill_ExtGridCells(benchmark::State &state)
{
    Texts(FillRows * Cols);
    for (auto _ : state) {
        TGridBench g(Cols, FillRows);
        FillGrid(g, FillRows);
        benchmark::DoNotOptimize(g.store.StoredRowCount());
    }
    state.SetItemsProcessed(state.iterations() * FillRows * Cols);
}

void BM_Fill_QStandardItemModel(benchmark::State &state)
{
    Texts(FillRows * Cols);
    for (auto _ : state) {
        QStandardItemModel model;
        FillModel(model, FillRows);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * FillRows * Cols);
}

// --- One row in the middle of 100,000, every store in step ---

const int Rows = bench::Size(100000, 200);

// Texts in every cell, properties and a graphic in some, own heights,
// modified and selected rows, a hundred hidden rows and merged blocks
// before and after the middle.
std::unique_ptr<TGridBench> LoadedGrid()
{
    auto g = std::make_unique<TGridBench>(Cols, Rows);
    FillGrid(*g, Rows);
    g->cells->MouseActions().SetDisjunctRowSelect(true);
    for (int r = 1; r < Rows; r += 97) {
        g->cells->SetColors(2, r, 0x00FF00);
        g->cells->SetRowModified(r, true);
        g->cells->SetRowSelect(r, true);
        g->layout.Rows.SetSize(r, 30);
    }
    g->cells->CreateCellGraphic(3, 5);
    g->cells->MergeCells(4, 10, 2, 3);
    g->cells->MergeCells(4, Rows - 10, 2, 3);
    for (int r = 1000; r < 100000; r += 1000)
        g->cells->HideRow(r);
    return g;
}

void BM_InsertRowsMiddle_ExtGridCells(benchmark::State &state)
{
    auto g = LoadedGrid();
    const int middle = g->cells->RowCount() / 2;
    for (auto _ : state) {
        g->cells->InsertRows(middle, 1);
        state.PauseTiming();
        g->cells->RemoveRows(middle, 1);
        state.ResumeTiming();
    }
}

void BM_RemoveRowsMiddle_ExtGridCells(benchmark::State &state)
{
    auto g = LoadedGrid();
    const int middle = g->cells->RowCount() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        g->cells->InsertRows(middle, 1);
        state.ResumeTiming();
        g->cells->RemoveRows(middle, 1);
    }
}

void BM_InsertRowsMiddle_QStandardItemModel(benchmark::State &state)
{
    QStandardItemModel model;
    FillModel(model, Rows);
    for (auto _ : state) {
        model.insertRow(Rows / 2);
        state.PauseTiming();
        model.removeRow(Rows / 2);
        state.ResumeTiming();
    }
}

void BM_RemoveRowsMiddle_QStandardItemModel(benchmark::State &state)
{
    QStandardItemModel model;
    FillModel(model, Rows);
    for (auto _ : state) {
        state.PauseTiming();
        model.insertRow(Rows / 2);
        state.ResumeTiming();
        model.removeRow(Rows / 2);
    }
}

// --- Half of 100,000 rows hidden and shown again ---
//
// Both sides hide every other row and show them again, and each side's
// row count is read after each step, so the work is done there and then.
// The grid hides the rows as one filter level and shows that level again.
// Qt filters through QSortFilterProxyModel and re-runs the filter with
// invalidate(): its invalidateRowsFilter() path is quadratic in the rows
// that change and would only make the comparison flatter for the grid.

// Every other row as one filter level, then shown again.
void BM_HideShowHalf_ExtGridCells(benchmark::State &state)
{
    TGridBench g(Cols, Rows);
    FillGrid(g, Rows);
    grid::TIntList odd;
    for (int r = 1; r < Rows; r += 2)
        odd.Add(r);
    for (auto _ : state) {
        g.cells->HideRowList(odd);
        benchmark::DoNotOptimize(g.cells->RowCount());
        g.cells->UnHideRowList();
        g.cells->SetFilterLevel(0);
        benchmark::DoNotOptimize(g.cells->RowCount());
    }
}

// The same with rows of their own heights and cells with properties: the
// heights and the properties travel with the hidden rows.
void BM_HideShowHalfWithHeightsAndProperties_ExtGridCells(benchmark::State &state)
{
    TGridBench g(Cols, Rows);
    FillGrid(g, Rows);
    for (int r = 1; r < Rows; r += 7) {
        g.layout.Rows.SetSize(r, 30);
        g.cells->SetColors(2, r, 0x00FF00);
    }
    grid::TIntList odd;
    for (int r = 1; r < Rows; r += 2)
        odd.Add(r);
    for (auto _ : state) {
        g.cells->HideRowList(odd);
        benchmark::DoNotOptimize(g.cells->RowCount());
        g.cells->UnHideRowList();
        g.cells->SetFilterLevel(0);
        benchmark::DoNotOptimize(g.cells->RowCount());
    }
}

// The lower half as one block of real rows.
void BM_HideShowHalfBlock_ExtGridCells(benchmark::State &state)
{
    TGridBench g(Cols, Rows);
    FillGrid(g, Rows);
    for (auto _ : state) {
        g.cells->HideRows(Rows / 2, Rows - 1);
        benchmark::DoNotOptimize(g.cells->RowCount());
        g.cells->UnHideRowsAll();
        benchmark::DoNotOptimize(g.cells->RowCount());
    }
}

// Qt hides rows of a model through a filtering proxy.
class THalfFilter : public QSortFilterProxyModel {
public:
    bool HideOdd = false;
    void Refilter() { invalidate(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return !HideOdd || row % 2 == 0; }
};

void BM_HideShowHalf_QSortFilterProxyModel(benchmark::State &state)
{
    QStandardItemModel model;
    FillModel(model, Rows);
    THalfFilter proxy;
    proxy.setSourceModel(&model);
    benchmark::DoNotOptimize(proxy.rowCount());
    for (auto _ : state) {
        proxy.HideOdd = true;
        proxy.Refilter();
        benchmark::DoNotOptimize(proxy.rowCount());
        proxy.HideOdd = false;
        proxy.Refilter();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}

// --- Duplicates removed from 100,000 rows ---
//
// Column 1 holds 50,000 distinct texts, each twice, one after the other.
// Both sides start at row 1 (the grid's one fixed row; the first row of
// Qt's model is left alone the same way), keep the first of each text and
// remove the repeats; both end with the same 50,001 rows, which is checked
// once before the timing. The grid removes through its own
// RemoveDuplicates; Qt's side works in one pass, as a Qt program removing
// rows that are not neighbours would: QStandardItemModel removes only a
// run of neighbouring rows per call, each call moving every row below it
// (here every run is one row, as the repeats alternate with kept rows), so
// it takes the kept rows' items out, drops all the rows at once and puts
// the kept ones back.

// Column 1 holds 50,000 distinct texts, each twice.
QString DuplicateText(int row) { return QStringLiteral("value %1").arg(row / 2); }

void FillDuplicates(TGridBench &g)
{
    for (int r = 0; r < Rows; ++r)
        g.cells->SetCellEx(1, r, DuplicateText(r));
}

std::unique_ptr<QStandardItemModel> DuplicatesModel()
{
    auto model = std::make_unique<QStandardItemModel>(Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        model->setItem(r, 1, new QStandardItem(DuplicateText(r)));
    return model;
}

void RemoveDuplicatesQt(QStandardItemModel &model)
{
    const int rows = model.rowCount();
    const int cols = model.columnCount();
    QSet<QString> seen;
    seen.reserve(rows);
    std::vector<QStandardItem *> kept;
    kept.reserve(size_t(rows) * size_t(cols));
    int keptRows = 0;
    for (int r = 0; r < rows; ++r) {
        if (r >= 1) {
            const QString text = model.data(model.index(r, 1)).toString();
            if (seen.contains(text))
                continue;
            seen.insert(text);
        }
        for (int c = 0; c < cols; ++c)
            kept.push_back(model.takeItem(r, c));
        ++keptRows;
    }
    model.setRowCount(0);
    model.setRowCount(keptRows);
    for (int r = 0; r < keptRows; ++r)
        for (int c = 0; c < cols; ++c)
            if (QStandardItem *item = kept[size_t(r) * size_t(cols) + size_t(c)])
                model.setItem(r, c, item);
}

// Once: both sides end with the same texts in the same rows.
bool SameRowsAfterRemovingDuplicates()
{
    static const bool same = [] {
        auto g = std::make_unique<TGridBench>(Cols, Rows);
        FillDuplicates(*g);
        g->cells->RemoveDuplicates(1, true);
        auto model = DuplicatesModel();
        RemoveDuplicatesQt(*model);
        if (g->cells->RowCount() != model->rowCount())
            return false;
        for (int r = 0; r < model->rowCount(); ++r)
            if (g->cells->GetCellEx(1, r) != model->data(model->index(r, 1)).toString())
                return false;
        return true;
    }();
    return same;
}

void BM_RemoveDuplicates_ExtGridCells(benchmark::State &state)
{
    if (!SameRowsAfterRemovingDuplicates()) {
        state.SkipWithError("the grid and Qt's model end with different rows");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<TGridBench>(Cols, Rows);
        FillDuplicates(*g);
        state.ResumeTiming();
        g->cells->RemoveDuplicates(1, true);
        benchmark::DoNotOptimize(g->cells->RowCount());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}

void BM_RemoveDuplicates_QStandardItemModel(benchmark::State &state)
{
    if (!SameRowsAfterRemovingDuplicates()) {
        state.SkipWithError("the grid and Qt's model end with different rows");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto model = DuplicatesModel();
        state.ResumeTiming();
        RemoveDuplicatesQt(*model);
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Fill_ExtGridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRowsMiddle_ExtGridCells)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertRowsMiddle_QStandardItemModel)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveRowsMiddle_ExtGridCells)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveRowsMiddle_QStandardItemModel)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HideShowHalf_ExtGridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideShowHalfWithHeightsAndProperties_ExtGridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideShowHalfBlock_ExtGridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HideShowHalf_QSortFilterProxyModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicates_ExtGridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicates_QStandardItemModel)->Unit(benchmark::kMillisecond);
