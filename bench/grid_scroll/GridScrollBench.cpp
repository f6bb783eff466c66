// What scrolling costs on a string grid with thumbs sized by pixels
// (ScrollProportional) at 20,000 and at 1,000,000 rows: painting one
// screen, and one wheel notch (the view moves three rows and is painted
// again), beside QTableView over QStandardItemModel doing the same in the
// same run. Neither may grow with the rows the screen does not show: the
// thumb's share comes from the row axis's running offsets, not from summing
// every row height.
//
// Each iteration first goes, outside the timing, to the next screen of a
// band of 20,000 rows (the middle of the larger grid), so every measured
// paint shows texts neither side painted lately: the grid keeps the texts
// it shaped, but far fewer than the band's, and a view keeps none. Painting
// the same screen again and again would time the grid's kept texts only.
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

#include <algorithm>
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
    // The screens shown so far (NextTop), kept across the cases.
    int cursor = 0;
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
    int cursor = 0;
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

// The rows the screens are taken from, and the step from one screen to
// the next: a screen's worth of rows, so each screen shows rows the one
// before did not.
const int BandRows = bench::Size(20000, 100);
constexpr int ScreenRows = (Height - 22) / 22;

// The top data row (0-based) of the next screen of the band in the middle
// of Rows; cursor counts the screens shown.
int NextTop(int rows, int &cursor)
{
    const int band = std::min(rows, BandRows);
    const int first = (rows - band) / 2;
    const int screens = std::max(1, (band - ScreenRows) / ScreenRows);
    return first + (cursor++ % screens) * ScreenRows;
}

// Goes to the next screen (goTo(topDataRow), not timed) and paints it.
template <typename TGoTo>
void PaintScreens(benchmark::State &state, QWidget &widget, int rows, int &cursor, TGoTo goTo)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        goTo(NextTop(rows, cursor));
        state.ResumeTiming();
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

// Goes to the next screen (not timed), then one notch towards the user
// moves the view and it is painted. top() answers the view's position, so
// that a notch that moved nothing stops the case.
template <typename TGoTo, typename TTop>
void WheelNotches(benchmark::State &state, QWidget &widget, QWidget *viewport, int rows, int &cursor, TGoTo goTo,
                  TTop top)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    const QPointF at(Width / 2.0, Height / 2.0);
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        goTo(NextTop(rows, cursor));
        const int before = top();
        state.ResumeTiming();
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        moved = moved && top() > before;
    }
    if (!moved)
        state.SkipWithError("a wheel notch did not move the view");
    state.SetItemsProcessed(state.iterations());
}

// The view scrolls by pixels here: its scroll bar's value is the top row's
// position.
void ViewGoTo(TQt &q, int row) { q.view.verticalScrollBar()->setValue(q.view.verticalHeader()->sectionPosition(row)); }

void BM_PaintScreen_ExtStringGrid(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    TOurs &o = Shared<TOurs>(rows);
    PaintScreens(state, *o.grid, rows, o.cursor, [&](int row) { o.grid->SetTopRow(row + 1); });
    state.counters["page"] = o.grid->verticalScrollBar()->pageStep();
}

void BM_PaintScreen_QTableView(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    TQt &q = Shared<TQt>(rows);
    PaintScreens(state, q.view, rows, q.cursor, [&](int row) { ViewGoTo(q, row); });
}

void BM_WheelNotch_ExtStringGrid(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    TOurs &o = Shared<TOurs>(rows);
    WheelNotches(
        state, *o.grid, o.grid->viewport(), rows, o.cursor, [&](int row) { o.grid->SetTopRow(row + 1); },
        [&] { return o.grid->TopRow(); });
}

void BM_WheelNotch_QTableView(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    TQt &q = Shared<TQt>(rows);
    WheelNotches(
        state, q.view, q.view.viewport(), rows, q.cursor, [&](int row) { ViewGoTo(q, row); },
        [&] { return q.view.verticalScrollBar()->value(); });
}

} // namespace

BENCHMARK(BM_PaintScreen_ExtStringGrid)->ArgsProduct({bench::Sizes({20000, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintScreen_QTableView)->ArgsProduct({bench::Sizes({20000, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelNotch_ExtStringGrid)->ArgsProduct({bench::Sizes({20000, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelNotch_QTableView)->ArgsProduct({bench::Sizes({20000, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
