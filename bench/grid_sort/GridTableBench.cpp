// Sorting and finding in a table of 100,000 rows by 10 generated columns
// (whole numbers, decimals with a point and with a comma, dates, names
// with accents, empty cells, words): the string grid with its sorting
// service beside QSortFilterProxyModel::sort over QStandardItemModel
// (numbers stored as doubles), in the same run, on the same data, each
// iteration from the same unsorted order (restored outside the timing).
//  - text column (the names, compared as text) and number column (compared
//    as numbers: a numeric column, and the automatic column that detects
//    numbers per pair of cells). The text and numeric styles come from an
//    OnGetFormat handler, so the grid compares those pair by pair, asking
//    the handler each time (an application's handler may answer
//    differently from one call to the next); the automatic columns (the
//    names and the numbers again) have no handler and are sorted from keys
//    worked out once per cell. The grid's
//    tie-break to the following columns is off on every grid side, as Qt's
//    proxy has none;
//  - the floor: std::stable_sort of an index by keys worked out beforehand;
//  - a FindFirst that finds nothing (every cell visited) beside its floor,
//    a plain loop over the same texts with QString::contains (no Qt class
//    searches a model's cells for a part of a text).
// Before its first measured sort each sorting case (the floors too) sorts
// once, untimed, and must end with the rows in the order the proxy gives
// them (column 0 names each row; the case stops with an error otherwise),
// so the pairs time the same result. Ties keep their order on every side.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridSorter.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

const int Rows = bench::Size(100000, 200);
constexpr int Cols = 10;
constexpr int NumberCol = 1;
constexpr int TextCol = 5;

const std::vector<std::vector<QString>> &Data()
{
    static const std::vector<std::vector<QString>> data = [] {
        std::mt19937 rng(2028);
        const QStringList first = {QStringLiteral("Émile"), QStringLiteral("Zoë"), QStringLiteral("Ana"),
                                   QStringLiteral("Jürgen"), QStringLiteral("Çelik"), QStringLiteral("Łukasz"),
                                   QStringLiteral("Ole"), QStringLiteral("Ñico")};
        std::vector<std::vector<QString>> rows(Rows);
        for (int r = 0; r < Rows; ++r) {
            const int n = static_cast<int>(rng() % 1000000);
            const double d = static_cast<double>(rng() % 10000000) / 100.0;
            rows[r] = {
                QString::number(r),
                QString::number(n),
                QString::number(d, 'f', 2),
                QString::number(d, 'f', 2).replace(u'.', u','),
                QStringLiteral("%1/%2/%3").arg(1 + rng() % 28, 2, 10, QChar(u'0')).arg(1 + rng() % 12, 2, 10, QChar(u'0')).arg(1990 + rng() % 40),
                first[rng() % first.size()] + QStringLiteral(" %1").arg(rng() % 50000),
                rng() % 3 == 0 ? QString() : QStringLiteral("x%1").arg(rng() % 100),
                QStringLiteral("word %1 %2").arg(rng() % 997).arg(rng() % 13),
                rng() % 4 == 0 ? QString() : QString::number(rng() % 5000),
                QStringLiteral("note %1").arg(r % 97),
            };
        }
        return rows;
    }();
    return data;
}

// The grid with every cell filled, its unsorted order as the cross
// reference, and a fixed column style per benchmark.
struct TGridTable {
    grid::TGridSorter sorter;
    std::unique_ptr<grid::TExtStringGrid> g;
    explicit TGridTable(int style)
    {
        bench::App();
        g = std::make_unique<grid::TExtStringGrid>();
        grid::TGridServices services;
        services.Sorting = &sorter;
        g->SetServices(services);
        g->SetColCount(Cols);
        g->SetRowCount(Rows + 1);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        g->BeginUpdate();
        const auto &data = Data();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r + 1, data[r][c]);
        g->EndUpdate();
        g->SortSettings().SetFull(false);
        if (style >= 0)
            g->OnGetFormat = [style](platform::TObject *, int, int &s, QString &, QString &) { s = style; };
        g->InitSortXRef();
    }
};

// The rows of the model sorted by Col through the proxy, named by column 0:
// the order every side of the column must end in.
const std::vector<QString> &ProxyOrder(int col);

// Whether Order (column 0 of the rows, in their order) is the proxy's;
// stops the case with an error when it is not.
bool SameOrderAsProxy(benchmark::State &state, const std::vector<QString> &order, int col)
{
    if (order == ProxyOrder(col))
        return true;
    state.SkipWithError("the sort ended in another order than the proxy's");
    return false;
}

void SortGrid(benchmark::State &state, int col, int style)
{
    TGridTable table(style);
    table.g->Sort(col, grid::sdAscending);
    std::vector<QString> order;
    order.reserve(size_t(Rows));
    for (int r = 0; r < Rows; ++r)
        order.push_back(table.g->Cells(0, r + 1));
    table.g->QUnSort();
    if (!SameOrderAsProxy(state, order, col))
        return;
    for (auto _ : state) {
        table.g->Sort(col, grid::sdAscending);
        state.PauseTiming();
        table.g->QUnSort();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Grid_TextColumn(benchmark::State &state) { SortGrid(state, TextCol, grid::ssAlphabetic); }
void BM_Grid_NumberColumn(benchmark::State &state) { SortGrid(state, NumberCol, grid::ssNumeric); }
void BM_Grid_NumberColumnAutomatic(benchmark::State &state) { SortGrid(state, NumberCol, -1); }
void BM_Grid_TextColumnAutomatic(benchmark::State &state) { SortGrid(state, TextCol, -1); }

// The model (numbers as doubles) behind its proxy, unsorted.
struct TQtTable {
    QStandardItemModel model{Rows, Cols};
    QSortFilterProxyModel proxy;
    TQtTable()
    {
        bench::App();
        const auto &data = Data();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                auto *item = new QStandardItem;
                if (c == NumberCol)
                    item->setData(data[r][c].toDouble(), Qt::DisplayRole);
                else
                    item->setData(data[r][c], Qt::DisplayRole);
                model.setItem(r, c, item);
            }
        proxy.setSourceModel(&model);
    }
    std::vector<QString> Order() const
    {
        std::vector<QString> order;
        order.reserve(size_t(Rows));
        for (int r = 0; r < Rows; ++r)
            order.push_back(proxy.index(r, 0).data().toString());
        return order;
    }
};

const std::vector<QString> &ProxyOrder(int col)
{
    static std::map<int, std::vector<QString>> orders;
    std::vector<QString> &order = orders[col];
    if (order.empty()) {
        TQtTable table;
        table.proxy.sort(col, Qt::AscendingOrder);
        order = table.Order();
    }
    return order;
}

void SortProxy(benchmark::State &state, int col)
{
    TQtTable table;
    table.proxy.sort(col, Qt::AscendingOrder);
    const bool same = SameOrderAsProxy(state, table.Order(), col);
    table.proxy.sort(-1);
    if (!same)
        return;
    for (auto _ : state) {
        table.proxy.sort(col, Qt::AscendingOrder);
        state.PauseTiming();
        table.proxy.sort(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Qt_TextColumn(benchmark::State &state) { SortProxy(state, TextCol); }
void BM_Qt_NumberColumn(benchmark::State &state) { SortProxy(state, NumberCol); }

// The floor: an index by keys worked out beforehand.
template <typename TKey> void SortKeys(benchmark::State &state, const std::vector<TKey> &keys, int col)
{
    std::vector<int> index(Rows);
    const auto sort = [&] {
        std::iota(index.begin(), index.end(), 0);
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    };
    sort();
    std::vector<QString> order;
    order.reserve(size_t(Rows));
    for (const int r : index)
        order.push_back(Data()[r][0]);
    if (!SameOrderAsProxy(state, order, col))
        return;
    for (auto _ : state) {
        sort();
        benchmark::DoNotOptimize(index.data());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Floor_NumberKeys(benchmark::State &state)
{
    std::vector<double> keys(Rows);
    for (int r = 0; r < Rows; ++r)
        keys[r] = Data()[r][NumberCol].toDouble();
    SortKeys(state, keys, NumberCol);
}

void BM_Floor_TextKeys(benchmark::State &state)
{
    std::vector<QString> keys(Rows);
    for (int r = 0; r < Rows; ++r)
        keys[r] = Data()[r][TextCol];
    SortKeys(state, keys, TextCol);
}

// A search that finds nothing visits every normal cell.
void BM_Grid_FindFirstMiss(benchmark::State &state)
{
    TGridTable table(-1);
    for (auto _ : state) {
        const platform::TPoint hit = table.g->FindFirst(QStringLiteral("not-there"), {});
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

// The floor of the search: the texts in a plain loop.
void BM_Floor_ContainsScanMiss(benchmark::State &state)
{
    const auto &data = Data();
    const QString needle = QStringLiteral("not-there");
    for (auto _ : state) {
        bool found = false;
        for (int c = 0; c < Cols && !found; ++c)
            for (int r = 0; r < Rows && !found; ++r)
                found = data[r][c].contains(needle, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

} // namespace

BENCHMARK(BM_Grid_TextColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid_TextColumnAutomatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_TextColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_TextKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid_NumberColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid_NumberColumnAutomatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_NumberColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_NumberKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid_FindFirstMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ContainsScanMiss)->Unit(benchmark::kMillisecond);
