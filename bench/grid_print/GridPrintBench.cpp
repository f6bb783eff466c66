// The counting pass of a print job, an absolute figure: 100,000 rows of 10
// columns laid out on A4 pages at 600 dpi, every cell measured (the column
// widths and the height of every row), as a print job does before it
// begins to know its page count. No Qt class counts a grid's pages the way
// a print job does (a QTextDocument table paginates otherwise), so there is
// no Qt side; the figure to watch is the time a cell ("per cell").
//
// Data: the row number, a name, four amounts and four short notes, with a
// header row and a row-number column. It counts through the grid's print
// host on a page canvas without a surface (the printer's measures, nothing
// drawn).

#include "grid/core/ExtStringGrid.h"
#include "grid/core/operations/GridPrintHost.h"

#include "platform/graphics/PageCanvas.h"

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int Rows = bench::Size(100000, 200);
constexpr int Cols = 10;
constexpr int Dpi = 600;
// A4 in page units (0.1 mm).
constexpr int PageWidth = 2100;
constexpr int PageHeight = 2970;

QString Text(int col, int row)
{
    if (col == 0)
        return QString::number(row);
    if (col == 1)
        return QStringLiteral("Name %1").arg(row);
    if (col < 6)
        return QString::number(row * 1.25 + col, 'f', 2);
    return QStringLiteral("note %1").arg((row + col) % 97);
}

struct TOurs {
    TOurs()
    {
        bench::App();
        grid = std::make_unique<grid::TExtStringGrid>();
        grid->SetColCount(Cols);
        grid->SetRowCount(Rows + 1);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        for (int c = 0; c < Cols; ++c)
            grid->SetCells(c, 0, QStringLiteral("Column %1").arg(c));
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                grid->SetCells(c, r + 1, Text(c, r));
    }
    int Count()
    {
        platform::TPageCanvas canvas(Dpi, Dpi);
        canvas.SetMapMode(platform::mmLoMetric);
        grid::TGridPrintHost host(*grid, canvas);
        grid::TPrintLayout layout(host);
        layout.Settings = grid::TGridPrintHost::LayoutSettings(*grid);
        layout.Cells = grid::TPrintCells{0, 0, Cols - 1, Rows};
        layout.PageWidth = PageWidth;
        layout.PageHeight = -PageHeight;
        return layout.Run(grid::pmCountPrint, -1, false);
    }
    std::unique_ptr<grid::TExtStringGrid> grid;
};

void BM_OurCountingPass(benchmark::State &state)
{
    static TOurs &ours = bench::Keep(std::make_unique<TOurs>());
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = ours.Count());
    state.counters["pages"] = pages;
    state.counters["cells"] = double(Rows) * Cols;
    state.counters["per cell"] = benchmark::Counter(double(Rows) * Cols, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_OurCountingPass)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
