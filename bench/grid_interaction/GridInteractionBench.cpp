// What a user's gesture costs on a string grid with 100 rows and with
// 1,000,000 rows (a mouse move with the hover row on; Ctrl+End, Ctrl+Home
// and Page Down), beside QTableView over QStandardItemModel doing the same
// in the same run (the view selecting rows, so that its hover lights the
// whole row as the grid's does): neither may grow with the rows the screen
// does not show.
// And a Shift-selection of 1000 x 100 cells turned into the disjunct cell
// list, beside QItemSelectionModel selecting the same block; each side then
// lists the selected cells (the grid keeps a Shift block as a rectangle and
// counts it without listing, while the selection model's
// selectedIndexes() makes an index per cell: counting on one side and
// listing on the other would time different work).
//
// Data: three columns (row number, name, amount), one header row and a
// row-number column; both widgets 800 x 600.

#include "grid/core/ExtStringGrid.h"
#include "grid/suite/StandardServices.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchSize.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int Cols = 3;
constexpr int Width = 800;
constexpr int Height = 600;
// The cells of the Shift-selected block: 1000 rows x 100 columns.
constexpr int BlockCells = 1000 * 100;

struct TOurs {
    TOurs(int rows, int cols)
    {
        bench::App();
        grid::InstallStandardGridServices();
        grid = std::make_unique<grid::TExtStringGrid>();
        grid->SetColCount(cols);
        grid->SetRowCount(rows + 1);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetDefaultColWidth(120);
        grid->SetDefaultRowHeight(22);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < std::min(cols, Cols); ++c)
                grid->SetCells(c, r + 1, bench::ScreenText(c, r));
        grid->resize(Width, Height);
        grid->show();
        grid->setFocus();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<grid::TExtStringGrid> grid;
};

struct TQt {
    TQt(int rows, int cols)
    {
        bench::App();
        model.setColumnCount(cols - 1);
        model.setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c < std::min(cols, Cols); ++c)
                model.setItem(r, c - 1, new QStandardItem(bench::ScreenText(c, r)));
        view.setModel(&model);
        view.setMouseTracking(true);
        view.horizontalHeader()->setDefaultSectionSize(120);
        view.verticalHeader()->setDefaultSectionSize(22);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
template <class T> T &Shared(int rows, int cols = Cols)
{
    static std::map<std::pair<int, int>, T *> made;
    T *&p = made[{rows, cols}];
    if (!p)
        p = &bench::Keep(std::make_unique<T>(rows, cols));
    return *p;
}

// Moves over two cells of different rows in turn, and lets the repaints
// the moves asked for happen.
void HoverMoves(benchmark::State &state, QWidget *viewport)
{
    const QPoint a(200, 100);
    const QPoint b(330, 150);
    bool flip = false;
    for (auto _ : state) {
        const QPoint p = flip ? a : b;
        flip = !flip;
        QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_HoverMove_ExtStringGrid(benchmark::State &state)
{
    TOurs &o = Shared<TOurs>(static_cast<int>(state.range(0)));
    o.grid->HoverRow = true;
    HoverMoves(state, o.grid->viewport());
}

// The grid's hover row lights the whole row; the view does the same for a
// view that selects rows: it repaints the old and the new row across the
// viewport, where one that selects items repaints two cells only.
void BM_HoverMove_QTableView(benchmark::State &state)
{
    TQt &q = Shared<TQt>(static_cast<int>(state.range(0)));
    q.view.setSelectionBehavior(QAbstractItemView::SelectRows);
    HoverMoves(state, q.view.viewport());
    q.view.setSelectionBehavior(QAbstractItemView::SelectItems);
}

void Keys(benchmark::State &state, QWidget *target)
{
    auto press = [target](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(target, &up);
    };
    for (auto _ : state) {
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Home, Qt::ControlModifier);
        press(Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 3);
}

void BM_CtrlEndPageDown_ExtStringGrid(benchmark::State &state)
{
    TOurs &o = Shared<TOurs>(static_cast<int>(state.range(0)));
    Keys(state, o.grid.get());
}

void BM_CtrlEndPageDown_QTableView(benchmark::State &state)
{
    TQt &q = Shared<TQt>(static_cast<int>(state.range(0)));
    Keys(state, &q.view);
}

// 1000 rows x 100 columns picked with Shift: the key release puts the
// block into the disjunct cell list, which is then read cell by cell.
void BM_ShiftSelect1000x100_ExtStringGrid(benchmark::State &state)
{
    TOurs &o = Shared<TOurs>(1000, 101);
    grid::TExtStringGrid &g = *o.grid;
    std::size_t listed = 0;
    g.MouseActions().SetDisjunctCellSelect(true);
    platform::TGridOptions options = g.Options();
    options.Exclude(platform::goEditing);
    options.Include(platform::goRangeSelect);
    g.SetOptions(options);
    for (auto _ : state) {
        state.PauseTiming();
        g.SelectedCells().Clear();
        g.MoveColRow(1, 1, true, false);
        g.SetMoveSelection(g.Selection());
        g.MoveColRow(100, 1000, false, false);
        state.ResumeTiming();
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&g, &up);
        const std::vector<std::pair<int, int>> &cells = g.SelectedCells().Cells();
        benchmark::DoNotOptimize(cells.data());
        listed = cells.size();
    }
    // The current cell is not listed: it is the selection's own cell.
    if (listed != static_cast<std::size_t>(BlockCells - 1))
        state.SkipWithError("the grid listed another number of cells");
    state.counters["cells"] = static_cast<double>(listed);
}

void BM_ShiftSelect1000x100_QItemSelectionModel(benchmark::State &state)
{
    TQt &q = Shared<TQt>(1000, 101);
    QItemSelectionModel &selection = *q.view.selectionModel();
    qsizetype listed = 0;
    for (auto _ : state) {
        // Emptied outside the timing, as the grid's list is.
        state.PauseTiming();
        selection.clearSelection();
        state.ResumeTiming();
        selection.select(QItemSelection(q.model.index(0, 0), q.model.index(999, 99)), QItemSelectionModel::Select);
        const QModelIndexList cells = selection.selectedIndexes();
        benchmark::DoNotOptimize(cells.constData());
        listed = cells.size();
    }
    if (listed != qsizetype(BlockCells))
        state.SkipWithError("the selection model listed another number of cells");
    state.counters["cells"] = static_cast<double>(listed);
}

} // namespace

BENCHMARK(BM_HoverMove_ExtStringGrid)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverMove_QTableView)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlEndPageDown_ExtStringGrid)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlEndPageDown_QTableView)->ArgsProduct({bench::Sizes({100, 1000000}, 100)})->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftSelect1000x100_ExtStringGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftSelect1000x100_QItemSelectionModel)->Unit(benchmark::kMillisecond);
