// One screen of a string grid painted into an image, with 100 rows and with
// 1,000,000 rows (the painting must not grow with the rows the screen does
// not show), beside QTableView over QStandardItemModel painting the same
// screen of the same data in the same run.
//
// Data: six columns; every row has its number and a name, the first 100
// rows and the screen in the middle also four columns of amounts and notes.
// Both widgets are 800 x 600 with one header row and a row-number column.
//
// Both sides render the whole widget into an image (QWidget::render): the
// cells, the header row and row-number column, the grid lines and the
// scroll bar. Both sides paint warmed up: before the first measured case, whichever
// it is, a grid and a table view each paint a screen once (fonts, glyph
// caches and the style are loaded then, not in the first case measured),
// and each case paints its own widget once before timing. Widgets are
// kept between cases and freed after the last one, before Qt shuts down.

#include "grid/core/ExtStringGrid.h"

#include "bench/support/BenchApp.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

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

bool Filled(int col, int row, int rows)
{
    const int middle = rows / 2;
    return col < 2 || row < 100 || (row >= middle && row < middle + 40);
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

void Paint(benchmark::State &state, QWidget &widget)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    Render(widget, image); // this widget's own first paint, untimed
    for (auto _ : state) {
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
    // range(1): the screen at the top (0) or in the middle (1).
    g->grid->SetTopRow(state.range(1) ? rows / 2 : 1);
    Paint(state, *g->grid);
}

void BM_Paint_QTableView(benchmark::State &state)
{
    WarmUp();
    static std::map<int, TQt *> views;
    const int rows = static_cast<int>(state.range(0));
    TQt *&v = views[rows];
    if (!v)
        v = &bench::Keep(std::make_unique<TQt>(rows));
    if (state.range(1))
        v->view.scrollTo(v->model.index(rows / 2, 0), QAbstractItemView::PositionAtTop);
    else
        v->view.scrollToTop();
    Paint(state, v->view);
}

} // namespace

BENCHMARK(BM_Paint_ExtStringGrid)->Args({100, 0})->Args({1000000, 0})->Args({1000000, 1})->ArgNames({"rows", "middle"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_QTableView)->Args({100, 0})->Args({1000000, 0})->Args({1000000, 1})->ArgNames({"rows", "middle"})->Unit(benchmark::kMicrosecond);

SMS_BENCHMARK_MAIN();
