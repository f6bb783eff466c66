// One screen of a string grid painted into an image, scrolled a screen on
// before each paint, in a grid of 20,000 rows and in one of 1,000,000 rows
// (the painting must not grow with the rows the screen does not show),
// beside QTableView over QStandardItemModel doing the same with the same
// data in the same run.
//
// Data: six columns; every row has its number and a name, the first 20,000
// rows and the 20,000 from the middle also four columns of amounts and
// notes. Both widgets are 800 x 600 with one header row and a row-number
// column.
//
// Each iteration scrolls a screen further through those 20,000 rows
// (back to their first screen after the last) and renders the whole widget
// into an image (QWidget::render): the cells, the header row and row-number
// column, the grid lines and the scroll bar. So every iteration paints
// texts neither side painted lately: the grid's shaped-text cache holds
// far fewer than the texts of 700 screens, and a view keeps no laid-out
// text at all. Both sides paint warmed up: before the first measured case,
// whichever it is, a grid and a table view each paint a screen once (fonts,
// glyph caches and the style are loaded then, not in the first case
// measured). Widgets are kept between cases and freed after the last one,
// before Qt shuts down.

#include "grid/core/ExtStringGrid.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int Cols = 6;
constexpr int Width = 800;
constexpr int Height = 600;

QString Text(int col, int row)
{
    switch (col) {
    case 0:
        return QString::number(row);
    case 1:
        return QStringLiteral("Name %1").arg(row);
    case 2:
    case 3:
        return QString::number(row * 1.25 + col, 'f', 2);
    default:
        return QStringLiteral("note %1").arg(row % 97);
    }
}

// The rows every column fills, at the top and from the middle on.
const int BandRows = bench::Size(20000, 60);
// Rows a screen shows: the scroll step.
constexpr int ScreenRows = (Height - 22) / 22;

bool Filled(int col, int row, int rows)
{
    const int middle = rows / 2;
    return col < 2 || row < BandRows || (row >= middle && row < middle + BandRows);
}

// The top data row (0-based) of the next screen of a band starting at
// first; cursor counts the screens painted.
int NextTop(int first, int &cursor)
{
    const int screens = std::max(1, (BandRows - ScreenRows) / ScreenRows);
    return first + (cursor++ % screens) * ScreenRows;
}

// The application object exists before any widget is made.
struct TWithApp {
    TWithApp() { bench::App(); }
};

struct TOurs : TWithApp {
    explicit TOurs(int rows)
    {
        grid = std::make_unique<grid::TExtStringGrid>();
        grid->SetColCount(Cols);
        grid->SetRowCount(rows + 1);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetDefaultColWidth(120);
        grid->SetDefaultRowHeight(22);
        for (int c = 0; c < Cols; ++c)
            grid->SetCells(c, 0, QStringLiteral("Column %1").arg(c));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Cols; ++c)
                if (Filled(c, r, rows))
                    grid->SetCells(c, r + 1, Text(c, r));
        grid->resize(Width, Height);
        grid->show();
    }
    std::unique_ptr<grid::TExtStringGrid> grid;
    int cursor = 0;
};

struct TQt : TWithApp {
    explicit TQt(int rows)
    {
        model.setColumnCount(Cols - 1);
        model.setRowCount(rows);
        for (int c = 1; c < Cols; ++c)
            model.setHorizontalHeaderItem(c - 1, new QStandardItem(QStringLiteral("Column %1").arg(c)));
        for (int r = 0; r < rows; ++r) {
            model.setVerticalHeaderItem(r, new QStandardItem(Text(0, r)));
            for (int c = 1; c < Cols; ++c)
                if (Filled(c, r, rows))
                    model.setItem(r, c - 1, new QStandardItem(Text(c, r)));
        }
        view.setModel(&model);
        view.horizontalHeader()->setDefaultSectionSize(120);
        view.verticalHeader()->setDefaultSectionSize(22);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.resize(Width, Height);
        view.show();
    }
    QStandardItemModel model;
    QTableView view;
    int cursor = 0;
};

void Render(QWidget &widget, QImage &image) { widget.render(&image); }

// Once per program, before the first measured case.
void WarmUp()
{
    static const bool done = [] {
        QImage image(Width, Height, QImage::Format_RGB32);
        TOurs ours(100);
        TQt qt(100);
        Render(*ours.grid, image);
        Render(qt.view, image);
        return true;
    }();
    Q_UNUSED(done)
}

// Scrolls to the next screen (scroll(topDataRow)) and paints it.
template <typename TScroll> void Paint(benchmark::State &state, QWidget &widget, TScroll scroll)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        scroll();
        Render(widget, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Paint_ExtStringGrid(benchmark::State &state)
{
    WarmUp();
    static std::map<int, TOurs *> grids;
    const int rows = static_cast<int>(state.range(0));
    TOurs *&g = grids[rows];
    if (!g)
        g = &bench::Keep(std::make_unique<TOurs>(rows));
    // range(1): the band at the top (0) or in the middle (1).
    const int first = state.range(1) ? rows / 2 : 0;
    Paint(state, *g->grid, [&] { g->grid->SetTopRow(NextTop(first, g->cursor) + 1); });
}

void BM_Paint_QTableView(benchmark::State &state)
{
    WarmUp();
    static std::map<int, TQt *> views;
    const int rows = static_cast<int>(state.range(0));
    TQt *&v = views[rows];
    if (!v)
        v = &bench::Keep(std::make_unique<TQt>(rows));
    const int first = state.range(1) ? rows / 2 : 0;
    // The view scrolls by items: its scroll bar's value is the top row.
    Paint(state, v->view, [&] { v->view.verticalScrollBar()->setValue(NextTop(first, v->cursor)); });
}

} // namespace

// Rows, and the band at the top (0) or in the middle (1).
void Cases(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "middle"});
    b->Args({BandRows, 0});
    if (!bench::Tiny()) {
        b->Args({1000000, 0});
        b->Args({1000000, 1});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Paint_ExtStringGrid)->Apply(Cases);
BENCHMARK(BM_Paint_QTableView)->Apply(Cases);
