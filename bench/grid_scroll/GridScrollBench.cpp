// What scrolling costs on a string grid with thumbs sized by pixels
// (ScrollProportional) at 100 and at 1,000,000 rows: painting one screen,
// and one wheel notch (the view moves three rows and is painted again),
// beside QTableView over QStandardItemModel doing the same in the same run.
// Neither may grow with the rows the screen does not show: the thumb's
// share comes from the row axis's running offsets, not from summing every
// row height.
//
// Data: three columns (row number, name, amount), one header row and a
// row-number column; both widgets 800 x 600, rows of 22 pixels with every
// tenth row 44 high (so the pixels are not a multiple of the rows).

#include "grid/core/ExtStringGrid.h"
#include "grid/suite/StandardServices.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchSize.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int Cols = 3;
constexpr int Width = 800;
constexpr int Height = 600;

struct TOurs {
    explicit TOurs(int rows)
    {
        bench::App();
        grid::InstallStandardGridServices();
        grid = std::make_unique<grid::TExtStringGrid>();
        grid->SetColCount(Cols);
        grid->SetRowCount(rows + 1);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetDefaultColWidth(120);
        grid->SetDefaultRowHeight(22);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Cols; ++c)
                grid->SetCells(c, r + 1, bench::ScreenText(c, r));
        for (int r = 10; r <= rows; r += 10)
            grid->SetRowHeights(r, 44);
        grid->MouseActions().SetWheelAction(grid::waScroll);
        grid->SetScrollProportional(true);
        grid->resize(Width, Height);
        grid->show();
        grid->setFocus();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<grid::TExtStringGrid> grid;
};

struct TQt {
    explicit TQt(int rows)
    {
        bench::App();
        model.setColumnCount(Cols - 1);
        model.setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c < Cols; ++c)
                model.setItem(r, c - 1, new QStandardItem(bench::ScreenText(c, r)));
        view.setModel(&model);
        view.horizontalHeader()->setDefaultSectionSize(120);
        view.verticalHeader()->setDefaultSectionSize(22);
        for (int r = 9; r < rows; r += 10)
            view.verticalHeader()->resizeSection(r, 44);
        // Pixel scrolling: the thumb follows the pixels, as ours does here.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.resize(Width, Height);
        view.show();
        view.setFocus();
        QCoreApplication::processEvents();
    }
    QStandardItemModel model;
    QTableView view;
};

// One widget of each size for all the cases, freed by the program's main
// while Qt is still whole.
template <class T> T &Shared(int rows)
{
    static std::map<int, T *> made;
    T *&p = made[rows];
    if (!p)
        p = &bench::Keep(std::make_unique<T>(rows));
    return *p;
}

void PaintScreen(benchmark::State &state, QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One notch towards the user, then one away (so the view stays where it
// is), each painted.
void WheelNotches(benchmark::State &state, QWidget &widget, QWidget *viewport)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    const QPointF at(Width / 2.0, Height / 2.0);
    for (auto _ : state) {
        for (const int delta : {-120, 120}) {
            QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &e);
            widget.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_PaintScreen_ExtStringGrid(benchmark::State &state)
{
    TOurs &o = Shared<TOurs>(static_cast<int>(state.range(0)));
    o.grid->SetTopRow(o.grid->RowCount() / 2);
    PaintScreen(state, *o.grid);
    state.counters["page"] = o.grid->verticalScrollBar()->pageStep();
}

void BM_PaintScreen_QTableView(benchmark::State &state)
{
    TQt &q = Shared<TQt>(static_cast<int>(state.range(0)));
    q.view.scrollTo(q.model.index(q.model.rowCount() / 2, 0), QAbstractItemView::PositionAtTop);
    PaintScreen(state, q.view);
}

void BM_WheelNotch_ExtStringGrid(benchmark::State &state)
{
    TOurs &o = Shared<TOurs>(static_cast<int>(state.range(0)));
    o.grid->SetTopRow(o.grid->RowCount() / 2);
    WheelNotches(state, *o.grid, o.grid->viewport());
}

void BM_WheelNotch_QTableView(benchmark::State &state)
{
    TQt &q = Shared<TQt>(static_cast<int>(state.range(0)));
    q.view.scrollTo(q.model.index(q.model.rowCount() / 2, 0), QAbstractItemView::PositionAtTop);
    WheelNotches(state, q.view, q.view.viewport());
}

} // namespace

BENCHMARK(BM_PaintScreen_ExtStringGrid)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintScreen_QTableView)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelNotch_ExtStringGrid)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelNotch_QTableView)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
