// Ten million cells: 1,000,000 rows of 10 texts in the string grid, beside
// QStandardItemModel (with QSortFilterProxyModel for the sort) on the same
// data in the same run. Each side is filled, sorted by a number column and
// by a text column, saved to CSV and loaded from it.
//
// Time is the benchmark's own figure. Memory is counted the same way for
// both sides: the heap bytes in use (glibc's mallinfo2, every arena and the
// blocks it maps) after the fill or the load, less those in use before it,
// reported as the counter MB_held (and bytes_per_cell).
//
// The texts come from one compact block of characters made once (not
// counted): the fill makes each cell's text from it, as a loader or a
// program computing its cells would, so neither side is handed texts it
// could share with the benchmark's own copy.
//
// Both sides hold numbers the way each is meant to: the grid as texts it
// compares as numbers, Qt's model as ints in column 1. Before the first
// measured sort each column is sorted once on both sides and the orders
// compared (the benchmark stops with an error when they differ).
//
// Both sides are warmed alike: each case does its work once, untimed,
// before its first measured round (the sorts' order check is theirs), so
// that neither side's figure is a cold first run on a heap that has not
// grown yet. The model reads the CSV text with the same one-pass reader as
// the other programs' Qt sides (bench/support/QtTextModel.h).

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridFileServices.h"
#include "grid/data/GridSorter.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchSize.h"
#include "bench/support/QtTextModel.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// Ten million cells when measuring; a small table in the test suite's run.
const int Rows = bench::Size(1000000, 2000);
constexpr int Cols = 10;

// Every cell's characters, row by row, in one block; cell i spans
// [Start[i], Start[i + 1]). Column 1 also keeps its numbers.
struct TSource {
    QString chars;
    std::vector<uint32_t> start;
    std::vector<int> numbers;

    QString Text(int col, int row) const
    {
        const size_t i = size_t(row) * Cols + size_t(col);
        return QString(chars.constData() + start[i], qsizetype(start[i + 1] - start[i]));
    }
};

const TSource &Source()
{
    static const TSource source = [] {
        TSource s;
        std::mt19937 rng(54);
        s.start.reserve(size_t(Rows) * Cols + 1);
        s.numbers.reserve(Rows);
        s.chars.reserve(qsizetype(Rows) * Cols * 8);
        const auto add = [&s](const QString &text) {
            s.start.push_back(uint32_t(s.chars.size()));
            s.chars += text;
        };
        for (int r = 0; r < Rows; ++r) {
            const int number = int(rng() % 1000000);
            s.numbers.push_back(number);
            add(QString::number(r));
            add(QString::number(number));
            add(QStringLiteral("Name %1").arg(rng() % 500000));
            add(r % 7 == 0 ? QStringLiteral("a, b") : QStringLiteral("plain"));
            add(QStringLiteral("%1.%2").arg(rng() % 10000).arg(rng() % 100, 2, 10, QLatin1Char('0')));
            add(QStringLiteral("2024-01-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')));
            add(QStringLiteral("word %1").arg(r % 1000));
            add(r % 3 == 0 ? QString() : QStringLiteral("z"));
            add(QStringLiteral("caf\u00E9 %1").arg(r % 100));
            add(QStringLiteral("note %1").arg(rng() % 100000));
        }
        s.start.push_back(uint32_t(s.chars.size()));
        return s;
    }();
    return source;
}

// Runs Round once, the first time a case comes here in the process: the
// untimed warm-up round. Each call site passes its own lambda, so each has
// its own flag.
template <typename TRound> void WarmOnce(TRound round)
{
    static const bool done = (round(), true);
    Q_UNUSED(done)
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void ReportHeld(benchmark::State &state, size_t before, size_t after)
{
    const double held = after > before ? double(after - before) : 0.0;
    state.counters["MB_held"] = held / 1e6;
    state.counters["bytes_per_cell"] = held / (double(Rows) * Cols);
}

QString Folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/grid-scale-XXXXXX")
                                                                      : QDir::tempPath() + QStringLiteral("/grid-scale-XXXXXX"));
    return dir.path();
}

// ---- the grid

grid::TGridSorter &Sorter()
{
    static grid::TGridSorter sorter;
    return sorter;
}

// Row 0 is the header; the data rows follow.
std::unique_ptr<grid::TExtStringGrid> EmptyGrid(int rows)
{
    bench::App();
    auto g = std::make_unique<grid::TExtStringGrid>();
    grid::TGridServices services;
    services.Sorting = &Sorter();
    services.Files = &grid::GridFileService();
    g->SetServices(services);
    g->SortSettings().SetFull(false);
    g->SetDelimiter(u',');
    g->SetColCount(Cols);
    g->SetRowCount(rows + 1);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    return g;
}

void FillGrid(grid::TExtStringGrid &g)
{
    const TSource &s = Source();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g.SetCells(c, r + 1, s.Text(c, r));
}

grid::TExtStringGrid &FilledGrid()
{
    static grid::TExtStringGrid *g = [] {
        auto made = EmptyGrid(Rows);
        FillGrid(*made);
        made->InitSortXRef();
        return &bench::Keep(std::move(made));
    }();
    return *g;
}

// ---- Qt's model

std::unique_ptr<QStandardItemModel> EmptyModel(int rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows, Cols);
    return m;
}

void FillModel(QStandardItemModel &m)
{
    const TSource &s = Source();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto *item = new QStandardItem;
            if (c == 1)
                item->setData(s.numbers[size_t(r)], Qt::DisplayRole);
            else
                item->setData(s.Text(c, r), Qt::DisplayRole);
            m.setItem(r, c, item);
        }
}

struct TQtSide {
    std::unique_ptr<QStandardItemModel> model;
    QSortFilterProxyModel proxy;
};

TQtSide &FilledModel()
{
    static TQtSide *side = [] {
        auto made = std::make_unique<TQtSide>();
        made->model = EmptyModel(Rows);
        FillModel(*made->model);
        made->proxy.setSourceModel(made->model.get());
        return &bench::Keep(std::move(made));
    }();
    return *side;
}

// ---- fill

void BM_Fill_ExtStringGrid(benchmark::State &state)
{
    Source();
    WarmOnce([] {
        auto g = EmptyGrid(Rows);
        FillGrid(*g);
    });
    for (auto _ : state) {
        state.PauseTiming();
        auto g = EmptyGrid(Rows);
        const size_t before = HeapInUse();
        state.ResumeTiming();
        FillGrid(*g);
        state.PauseTiming();
        ReportHeld(state, before, HeapInUse());
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_Fill_QStandardItemModel(benchmark::State &state)
{
    Source();
    WarmOnce([] {
        auto m = EmptyModel(Rows);
        FillModel(*m);
    });
    for (auto _ : state) {
        state.PauseTiming();
        auto m = EmptyModel(Rows);
        const size_t before = HeapInUse();
        state.ResumeTiming();
        FillModel(*m);
        state.PauseTiming();
        ReportHeld(state, before, HeapInUse());
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

// ---- sort

// Once per column, outside the timing: both sides sort and must end with
// the same rows in the same places (column 0 names each row).
bool SameOrder(benchmark::State &state, int col)
{
    static std::map<int, bool> checked;
    bool &same = checked[col];
    if (same)
        return true;
    grid::TExtStringGrid &g = FilledGrid();
    TQtSide &q = FilledModel();
    g.Sort(col, grid::sdAscending);
    q.proxy.sort(col, Qt::AscendingOrder);
    same = true;
    for (int r = 0; r < Rows && same; ++r)
        same = g.Cells(0, r + 1) == q.proxy.index(r, 0).data().toString();
    g.QUnSort();
    q.proxy.sort(-1);
    if (!same)
        state.SkipWithError("the grid and the proxy sort to different orders");
    return same;
}

void BM_Sort_ExtStringGrid(benchmark::State &state)
{
    const int col = int(state.range(0));
    if (!SameOrder(state, col))
        return;
    grid::TExtStringGrid &g = FilledGrid();
    for (auto _ : state) {
        g.Sort(col, grid::sdAscending);
        state.PauseTiming();
        g.QUnSort();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Sort_QSortFilterProxyModel(benchmark::State &state)
{
    const int col = int(state.range(0));
    if (!SameOrder(state, col))
        return;
    TQtSide &q = FilledModel();
    for (auto _ : state) {
        q.proxy.sort(col, Qt::AscendingOrder);
        state.PauseTiming();
        q.proxy.sort(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// ---- CSV

void SaveModel(const QStandardItemModel &m, const QString &path)
{
    QString text;
    text.reserve(qsizetype(Rows) * Cols * 9);
    for (int r = 0; r < m.rowCount(); ++r) {
        for (int c = 0; c < Cols; ++c) {
            if (c > 0)
                text += u',';
            bench::AppendCsvField(text, m.data(m.index(r, c)).toString());
        }
        text += QLatin1String("\r\n");
    }
    bench::WriteFile(path, text.toUtf8());
}

void ReadCsvIntoModel(const QString &text, QStandardItemModel &m)
{
    bench::ReadDelimitedIntoModel(text, u',', false, m);
}

QString GridCsvFile()
{
    static const QString path = [] {
        const QString p = Folder() + QStringLiteral("/load.csv");
        FilledGrid().SaveToCSV(p);
        return p;
    }();
    return path;
}

void BM_SaveCSV_ExtStringGrid(benchmark::State &state)
{
    grid::TExtStringGrid &g = FilledGrid();
    const QString path = Folder() + QStringLiteral("/grid.csv");
    WarmOnce([&] { g.SaveToCSV(path); });
    for (auto _ : state)
        g.SaveToCSV(path);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_SaveCSV_QStandardItemModel(benchmark::State &state)
{
    TQtSide &q = FilledModel();
    const QString path = Folder() + QStringLiteral("/model.csv");
    WarmOnce([&] { SaveModel(*q.model, path); });
    for (auto _ : state)
        SaveModel(*q.model, path);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

std::unique_ptr<grid::TExtStringGrid> LoadGrid(const QString &path)
{
    auto g = EmptyGrid(0);
    g->SetFixedRows(0);
    g->LoadFromCSV(path);
    return g;
}

std::unique_ptr<QStandardItemModel> LoadModel(const QString &path)
{
    auto m = std::make_unique<QStandardItemModel>();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    ReadCsvIntoModel(QString::fromUtf8(f.readAll()), *m);
    return m;
}

void BM_LoadCSV_ExtStringGrid(benchmark::State &state)
{
    const QString path = GridCsvFile();
    WarmOnce([&] { LoadGrid(path); });
    for (auto _ : state) {
        state.PauseTiming();
        auto g = EmptyGrid(0);
        g->SetFixedRows(0);
        const size_t before = HeapInUse();
        state.ResumeTiming();
        g->LoadFromCSV(path);
        state.PauseTiming();
        ReportHeld(state, before, HeapInUse());
        if (g->RowCount() != Rows + 1)
            state.SkipWithError("the grid loaded a different number of rows");
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_LoadCSV_QStandardItemModel(benchmark::State &state)
{
    const QString path = GridCsvFile();
    WarmOnce([&] { LoadModel(path); });
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<QStandardItemModel>();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            ReadCsvIntoModel(QString::fromUtf8(f.readAll()), *m);
        }
        state.PauseTiming();
        ReportHeld(state, before, HeapInUse());
        if (m->rowCount() != Rows + 1)
            state.SkipWithError("the model loaded a different number of rows");
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

} // namespace

BENCHMARK(BM_Fill_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_ExtStringGrid)->Arg(1)->Arg(2)->ArgName("col")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QSortFilterProxyModel)->Arg(1)->Arg(2)->ArgName("col")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCSV_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCSV_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCSV_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCSV_QStandardItemModel)->Unit(benchmark::kMillisecond);

