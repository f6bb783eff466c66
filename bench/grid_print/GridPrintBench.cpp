// The counting pass of a print job: 100,000 rows of 10 columns laid out on
// A4 pages at 600 dpi, every cell measured (column widths, then the height
// of every row), beside Qt's own page count of the same cells as a table of
// a QTextDocument laid out on the same page size, in the same run.
//
// Data: the row number, a name, four amounts and four short notes. Ours
// counts through the grid's print host on a page canvas without a surface
// (the printer's measures, nothing drawn), as a print job does before it
// begins. Qt's document is built once (outside the timing); each iteration
// marks its contents changed and asks pageCount(), which lays the table
// out again. Both print a header row and a row-number column.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/operations/GridPrintHost.h"

#include "platform/graphics/PageCanvas.h"

#include "bench/support/BenchApp.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 100000;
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

struct TQt {
    TQt()
    {
        bench::App();
        doc = std::make_unique<QTextDocument>();
        // The document lays out in its own pixels (the screen's 96 dpi,
        // where its point sizes are): the A4 page in those pixels.
        doc->setPageSize(QSizeF(PageWidth / 254.0 * 96, PageHeight / 254.0 * 96));
        QTextCursor cursor(doc.get());
        QTextTableFormat format;
        format.setHeaderRowCount(1);
        format.setCellPadding(2);
        QTextTable *table = cursor.insertTable(Rows + 1, Cols, format);
        for (int c = 0; c < Cols; ++c)
            table->cellAt(0, c).firstCursorPosition().insertText(QStringLiteral("Column %1").arg(c));
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                table->cellAt(r + 1, c).firstCursorPosition().insertText(Text(c, r));
    }
    int Count()
    {
        doc->markContentsDirty(0, doc->characterCount());
        return doc->pageCount();
    }
    std::unique_ptr<QTextDocument> doc;
};

void BM_OurCountingPass(benchmark::State &state)
{
    static TOurs &ours = bench::Keep(std::make_unique<TOurs>());
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = ours.Count());
    state.counters["pages"] = pages;
    state.counters["cells"] = double(Rows) * Cols;
}
BENCHMARK(BM_OurCountingPass)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_QtTextDocumentPageCount(benchmark::State &state)
{
    static TQt &qt = bench::Keep(std::make_unique<TQt>());
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = qt.Count());
    state.counters["pages"] = pages;
    state.counters["cells"] = double(Rows) * Cols;
}
BENCHMARK(BM_QtTextDocumentPageCount)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

SMS_BENCHMARK_MAIN();
