// The clipboard with a selection of 100,000 rows of 10 cells, beside Qt's
// own classes doing the same in the same run: copied as text (the grid's
// copy; a QTableView selection over a QStandardItemModel turned into
// tab-separated text) and in the own format (the grid's text and cell
// stream; the view's text and the model's mimeData), and each pasted into
// an empty grid or an empty model (the grid's paste; the text split into
// items, the model's dropMimeData). Both sides use the offscreen
// platform's clipboard, so only the in-process hand-over is measured.

#include "grid/core/ExtStringGrid.h"
#include "platform/controls/Clipboard.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchData.h"
#include "bench/support/QtTextModel.h"
#include "bench/support/BenchSize.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const int Rows = bench::Size(100000, 200);
constexpr int Cols = 10;

const std::vector<QString> &Data()
{
    static const std::vector<QString> data = bench::MixedCells(Rows, 7, QStringLiteral("two\r\nlines"));
    return data;
}

std::unique_ptr<grid::TExtStringGrid> EmptyGrid(bool own)
{
    auto g = std::make_unique<grid::TExtStringGrid>();
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetColCount(1);
    g->SetRowCount(1);
    platform::TGridOptions o = g->Options();
    o.Include(platform::goEditing);
    g->SetOptions(o);
    g->Navigation().SetAllowFmtClipboard(own);
    return g;
}

grid::TExtStringGrid &SourceGrid()
{
    static grid::TExtStringGrid *grid = [] {
        bench::App();
        auto g = EmptyGrid(false);
        g->SetColCount(Cols);
        g->SetRowCount(Rows);
        const auto &data = Data();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r, data[size_t(r) * Cols + c]);
        g->SetSelection(platform::TGridRect{0, 0, Cols - 1, Rows - 1});
        return &bench::Keep(std::move(g));
    }();
    return *grid;
}

struct TQtSource {
    QStandardItemModel model;
    QTableView view;
};

TQtSource &QtSource()
{
    static TQtSource *source = [] {
        bench::App();
        auto s = std::make_unique<TQtSource>();
        s->model.setRowCount(Rows);
        s->model.setColumnCount(Cols);
        const auto &data = Data();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                s->model.setItem(r, c, new QStandardItem(data[size_t(r) * Cols + c]));
        s->view.setModel(&s->model);
        s->view.selectAll();
        return &bench::Keep(std::move(s));
    }();
    return *source;
}

// The view's selection as tab-separated text, the way a Qt program writes
// it: the selected indexes in order, a quoted field where a cell holds a
// line break, a tab or a leading quote.
QString SelectionText(const TQtSource &s, const QModelIndexList &indexes)
{
    QString text;
    int lastRow = -1;
    for (const QModelIndex &index : indexes) {
        if (lastRow >= 0)
            text += index.row() != lastRow ? QStringLiteral("\r\n") : QStringLiteral("\t");
        lastRow = index.row();
        QString cell = s.model.data(index).toString();
        if (cell.contains(u'\n') || cell.contains(u'\r') || cell.contains(u'\t') || cell.startsWith(u'"')) {
            cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            cell = u'"' + cell + u'"';
        }
        text += cell;
    }
    return text + QStringLiteral("\r\n");
}

void CopyQt(benchmark::State &state, bool own)
{
    TQtSource &s = QtSource();
    for (auto _ : state) {
        QModelIndexList indexes = s.view.selectionModel()->selectedIndexes();
        std::sort(indexes.begin(), indexes.end());
        QMimeData *data = own ? s.model.mimeData(indexes) : new QMimeData;
        data->setText(SelectionText(s, indexes));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void CopyGrid(benchmark::State &state, bool own)
{
    grid::TExtStringGrid &g = SourceGrid();
    g.Navigation().SetAllowFmtClipboard(own);
    for (auto _ : state)
        g.CopySelectionToClipboard();
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_CopyText_ExtStringGrid(benchmark::State &state) { CopyGrid(state, false); }
void BM_CopyText_QTableView(benchmark::State &state) { CopyQt(state, false); }
void BM_CopyOwnFormat_ExtStringGrid(benchmark::State &state) { CopyGrid(state, true); }
void BM_CopyOwnFormat_QTableView(benchmark::State &state) { CopyQt(state, true); }

// The pasted text split the way a Qt program would: fields at tabs, a line
// break inside quotes given back as CR LF.
void ReadTextIntoModel(const QString &text, QStandardItemModel &m)
{
    bench::ReadDelimitedIntoModel(text, u'\t', true, m);
}

void PasteGrid(benchmark::State &state, bool own)
{
    grid::TExtStringGrid &source = SourceGrid();
    source.Navigation().SetAllowFmtClipboard(own);
    source.CopySelectionToClipboard();
    for (auto _ : state) {
        state.PauseTiming();
        auto g = EmptyGrid(own);
        state.ResumeTiming();
        g->PasteFromClipboard();
        benchmark::DoNotOptimize(g.get());
        state.PauseTiming();
        if (g->RowCount() < Rows || g->Cells(Cols - 1, Rows - 1) != Data().back())
            state.SkipWithError("the paste lost cells");
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void PasteQt(benchmark::State &state, bool own)
{
    TQtSource &s = QtSource();
    QModelIndexList indexes = s.view.selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end());
    QMimeData *data = own ? s.model.mimeData(indexes) : new QMimeData;
    data->setText(SelectionText(s, indexes));
    QGuiApplication::clipboard()->setMimeData(data);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<QStandardItemModel>();
        state.ResumeTiming();
        const QMimeData *held = QGuiApplication::clipboard()->mimeData();
        if (own) {
            m->setColumnCount(Cols);
            m->dropMimeData(held, Qt::CopyAction, 0, 0, QModelIndex());
        } else {
            ReadTextIntoModel(held->text(), *m);
        }
        benchmark::DoNotOptimize(m.get());
        state.PauseTiming();
        if (m->rowCount() < Rows || m->data(m->index(Rows - 1, Cols - 1)).toString() != Data().back())
            state.SkipWithError("the paste lost cells");
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_PasteText_ExtStringGrid(benchmark::State &state) { PasteGrid(state, false); }
void BM_PasteText_QStandardItemModel(benchmark::State &state) { PasteQt(state, false); }
void BM_PasteOwnFormat_ExtStringGrid(benchmark::State &state) { PasteGrid(state, true); }
void BM_PasteOwnFormat_QStandardItemModel(benchmark::State &state) { PasteQt(state, true); }

} // namespace

BENCHMARK(BM_CopyText_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyText_QTableView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOwnFormat_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOwnFormat_QTableView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteText_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteText_QStandardItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOwnFormat_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOwnFormat_QStandardItemModel)->Unit(benchmark::kMillisecond);
