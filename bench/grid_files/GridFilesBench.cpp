// The grid's files with 100,000 rows of 10 cells, beside QStandardItemModel
// doing the same in the same run, its side written the way a Qt
// programmer would: CSV saved from and loaded into each (the same quoting;
// the model's load in one pass over the text, each field made from its
// characters in one go, the rows put into the model at once), the grid's
// text file beside the same lines written from the model, and the binary
// cell stream beside the model's texts through QDataStream (the same
// texts: the grid's stream holds each cell's text and position, not a
// QStandardItem's every role). Files go to memory-backed storage where the
// system has it, so the disk does not decide the figures.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridFileServices.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchData.h"
#include "bench/support/QtTextModel.h"
#include "bench/support/BenchSize.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const int Rows = bench::Size(100000, 200);
constexpr int Cols = 10;

const std::vector<QString> &Data()
{
    static const std::vector<QString> data = bench::MixedCells(Rows, 42, QStringLiteral("a, b"));
    return data;
}

QString Folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/grid-bench-XXXXXX")
                                                                      : QDir::tempPath() + QStringLiteral("/grid-bench-XXXXXX"));
    return dir.path();
}

std::unique_ptr<grid::TExtStringGrid> FilledGrid()
{
    auto g = std::make_unique<grid::TExtStringGrid>();
    grid::TGridServices services;
    services.Files = &grid::GridFileService();
    g->SetServices(services);
    g->SetColCount(Cols);
    g->SetRowCount(Rows);
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    const auto &data = Data();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g->SetCells(c, r, data[size_t(r) * Cols + c]);
    return g;
}

std::unique_ptr<QStandardItemModel> FilledModel()
{
    auto m = std::make_unique<QStandardItemModel>(Rows, Cols);
    const auto &data = Data();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            m->setItem(r, c, new QStandardItem(data[size_t(r) * Cols + c]));
    return m;
}

// Whether a loaded object holds every cell of the data.
bool Holds(grid::TExtStringGrid &g)
{
    if (g.ColCount() < Cols || g.RowCount() < Rows)
        return false;
    const auto &data = Data();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (g.Cells(c, r) != data[size_t(r) * Cols + c])
                return false;
    return true;
}

bool Holds(QStandardItemModel &m)
{
    if (m.columnCount() < Cols || m.rowCount() < Rows)
        return false;
    const auto &data = Data();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (m.data(m.index(r, c)).toString() != data[size_t(r) * Cols + c])
                return false;
    return true;
}

// Load on a fresh object each iteration; making and freeing it are not
// timed. One load before the timing checks that the side gets every cell
// back, so the timed loads are later loads, on a heap grown by the loads
// before them. The first load the case makes in the process is reported
// apart, as the counter first_load_ms (the process's CPU time): run alone
// (--benchmark_filter), that is the process's first load, which also pays
// for the memory the system hands out for the first time.
template <typename TMake, typename TLoad>
void TimeLoads(benchmark::State &state, TMake make, TLoad load)
{
    static double firstLoadMs = -1;
    {
        auto object = make();
        const std::clock_t start = std::clock();
        load(*object);
        const std::clock_t end = std::clock();
        if (firstLoadMs < 0)
            firstLoadMs = 1000.0 * double(end - start) / CLOCKS_PER_SEC;
        if (!Holds(*object)) {
            state.SkipWithError("the load did not give back every cell");
            return;
        }
    }
    state.counters["first_load_ms"] = firstLoadMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto object = make();
        state.ResumeTiming();
        load(*object);
        benchmark::DoNotOptimize(object.get());
        state.PauseTiming();
        object.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

std::unique_ptr<grid::TExtStringGrid> EmptyGrid()
{
    auto g = std::make_unique<grid::TExtStringGrid>();
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetDelimiter(u',');
    return g;
}

std::unique_ptr<QStandardItemModel> EmptyModel() { return std::make_unique<QStandardItemModel>(); }

void ReadCsvIntoModel(const QString &text, QStandardItemModel &m)
{
    bench::ReadDelimitedIntoModel(text, u',', false, m);
}

// ---- CSV

void BM_SaveToCSV_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    auto g = FilledGrid();
    const QString path = Folder() + QStringLiteral("/grid.csv");
    for (auto _ : state)
        g->SaveToCSV(path);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_SaveToCSV_QStandardItemModel(benchmark::State &state)
{
    bench::App();
    auto m = FilledModel();
    const QString path = Folder() + QStringLiteral("/model.csv");
    for (auto _ : state) {
        QString text;
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Cols; ++c) {
                if (c > 0)
                    text += u',';
                bench::AppendCsvField(text, m->data(m->index(r, c)).toString());
            }
            text += QLatin1String("\r\n");
        }
        bench::WriteFile(path, text.toUtf8());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_LoadFromCSV_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    const QString path = Folder() + QStringLiteral("/load.csv");
    FilledGrid()->SaveToCSV(path);
    TimeLoads(state, EmptyGrid, [&](grid::TExtStringGrid &g) { g.LoadFromCSV(path); });
}

void BM_LoadFromCSV_QStandardItemModel(benchmark::State &state)
{
    bench::App();
    const QString path = Folder() + QStringLiteral("/load.csv");
    FilledGrid()->SaveToCSV(path);
    TimeLoads(state, EmptyModel, [&](QStandardItemModel &m) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        ReadCsvIntoModel(QString::fromUtf8(f.readAll()), m);
    });
}

// ---- the grid's text file

void BM_SaveToFile_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    auto g = FilledGrid();
    const QString path = Folder() + QStringLiteral("/grid.txt");
    for (auto _ : state)
        g->SaveToFile(path);
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_SaveToFile_QStandardItemModel(benchmark::State &state)
{
    bench::App();
    auto m = FilledModel();
    const QString path = Folder() + QStringLiteral("/model.txt");
    for (auto _ : state) {
        QString text = QStringLiteral("%1,%2\r\n").arg(Cols).arg(Rows);
        for (int c = 0; c < Cols; ++c)
            text += QStringLiteral("cw %1,64\r\n").arg(c);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                const QString s = m->data(m->index(r, c)).toString();
                if (!s.isEmpty())
                    text += QString::number(c) + u',' + QString::number(r) + u',' + s + QLatin1String("\r\n");
            }
        bench::WriteFile(path, text.toUtf8());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_LoadFromFile_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    const QString path = Folder() + QStringLiteral("/load.txt");
    FilledGrid()->SaveToFile(path);
    TimeLoads(state, EmptyGrid, [&](grid::TExtStringGrid &g) { g.LoadFromFile(path); });
}

void BM_LoadFromFile_QStandardItemModel(benchmark::State &state)
{
    bench::App();
    const QString path = Folder() + QStringLiteral("/load.txt");
    FilledGrid()->SaveToFile(path);
    TimeLoads(state, EmptyModel, [&](QStandardItemModel &m) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        const QStringList header = lines.front().split(u',');
        m.setColumnCount(header.value(0).toInt());
        m.setRowCount(header.value(1).toInt());
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString &line = lines[i];
            if (line.startsWith(QLatin1String("cw")) || line.isEmpty())
                continue;
            const qsizetype a = line.indexOf(u',');
            const qsizetype b = line.indexOf(u',', a + 1);
            m.setItem(line.mid(a + 1, b - a - 1).toInt(), line.left(a).toInt(), new QStandardItem(line.mid(b + 1)));
        }
    });
}

// ---- the binary cell stream

void BM_SaveToBinStream_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    auto g = FilledGrid();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        g->SaveToBinStream(&buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_SaveToBinStream_QStandardItemModel(benchmark::State &state)
{
    bench::App();
    auto m = FilledModel();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        out << qint32(Rows) << qint32(Cols);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                out << m->item(r, c)->text();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_LoadFromBinStream_ExtStringGrid(benchmark::State &state)
{
    bench::App();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FilledGrid()->SaveToBinStream(&buffer);
    TimeLoads(state, EmptyGrid, [&](grid::TExtStringGrid &g) {
        buffer.seek(0);
        g.LoadFromBinStream(&buffer);
    });
}

void BM_LoadFromBinStream_QStandardItemModel(benchmark::State &state)
{
    bench::App();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        auto m = FilledModel();
        QDataStream out(&buffer);
        out << qint32(Rows) << qint32(Cols);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                out << m->item(r, c)->text();
    }
    TimeLoads(state, EmptyModel, [&](QStandardItemModel &m) {
        buffer.seek(0);
        QDataStream in(&buffer);
        qint32 rows = 0, cols = 0;
        in >> rows >> cols;
        m.setRowCount(rows);
        m.setColumnCount(cols);
        QString text;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                in >> text;
                m.setItem(r, c, new QStandardItem(text));
            }
    });
}

} // namespace

BENCHMARK(BM_SaveToCSV_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToCSV_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromCSV_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromCSV_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToBinStream_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToBinStream_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromBinStream_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromBinStream_QStandardItemModel)->Unit(benchmark::kMillisecond);
