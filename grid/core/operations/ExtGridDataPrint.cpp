// The string grid's print jobs, previews and page drawings: each picks its
// cells, sets up the page, counts the pages and draws them through the
// print layout with the grid's print host.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/operations/GridPrintHost.h"

#include "platform/graphics/PageCanvas.h"
#include "platform/graphics/print/PrintTarget.h"

#include <climits>
#include <cmath>
#include <memory>

namespace grid {

using platform::TGridRect;
using platform::TPageCanvas;
using platform::TRect;

namespace {

// Copies the corners in the same left, top, right, bottom order; for example {0, 1, 4, 9} gives
// columns 0 to 4 and rows 1 to 9.
TPrintCells ToCells(const TGridRect &r) { return TPrintCells{r.Left, r.Top, r.Right, r.Bottom}; }

// One run of the layout over the grid's cells on a canvas: the grid's
// print host and the layout, set up for a page of the given size (page
// units; the height negative) and the grid's selection.
struct TPageRun {
    // Each caller builds a fresh run, so the layout settings, selection and disjunct-select modes
    // are read from the grid as they stand at that moment. The target stays null except in the
    // real print job.
    TPageRun(TExtStringGrid &grid, TPageCanvas &canvas, const TGridRect &cells, int pageWidth, int pageHeight,
             bool driverFix, platform::TPrintTarget *target = nullptr)
        : host(grid, canvas), layout(host)
    {
        // Every caller passes the grid's FPrinterDriverFix through unchanged.
        host.PrinterDriverFix = driverFix;
        host.Target = target;
        layout.Settings = TGridPrintHost::LayoutSettings(grid);
        layout.Cells = ToCells(cells);
        // The selection and both disjunct-select modes go to the layout together with the cell
        // range.
        layout.Selection.Selection = ToCells(grid.Selection());
        layout.Selection.DisjunctRowSelect = grid.MouseActions().DisjunctRowSelect();
        layout.Selection.DisjunctColSelect = grid.MouseActions().DisjunctColSelect();
        layout.PageWidth = pageWidth;
        layout.PageHeight = pageHeight;
    }
    // Lays out (drawing the pages from..to in the drawing modes); answers
    // the pages.
    int Run(TPrintMode mode, int pageCount, bool selectedOnly, int from = 1, int to = 1)
    {
        // The range is stored before each run, so a single TPageRun could be run again with a
        // different range. Counting runs keep the default 1 to 1.
        layout.PageFrom = from;
        layout.PageTo = to;
        return layout.Run(mode, pageCount, selectedOnly);
    }
    // The host is declared before the layout. Members are built in declaration order, and
    // layout(host) needs the host to exist already.
    TGridPrintHost host;
    TPrintLayout layout;
};

// Restores the canvas's mapping mode whatever happens.
struct ModeKeeper {
    // The mode is captured at construction, so the destructor puts it back on a normal return and
    // on an exception alike.
    explicit ModeKeeper(TPageCanvas &c) : canvas(c), mode(c.MapMode()) {}
    ~ModeKeeper() { canvas.SetMapMode(mode); }
    TPageCanvas &canvas;
    platform::TMapMode mode;
};

} // namespace

// With no handler assigned, pageNumString keeps whatever text the caller put in it.
void TExtStringGrid::PrintGetPageNum(int pageNum, int pageColNum, QString &pageNumString)
{
    if (OnPrintGetPageNum)
        OnPrintGetPageNum(this, pageNum, pageColNum, pageNumString);
}

// Covers the whole grid, fixed rows and columns included, from (0, 0) to the last column and row.
void TExtStringGrid::Print() { DoPrint(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, false); }
void TExtStringGrid::PrintSelection() { DoPrint(Selection(), false); }
void TExtStringGrid::PrintRect(const TGridRect &cells) { DoPrint(cells, false); }
// Uses the same whole-grid range as Print; only the selectedOnly flag differs.
void TExtStringGrid::PrintSelectedRows() { DoPrint(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true); }
void TExtStringGrid::PrintSelectedCols() { DoPrint(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true); }

void TExtStringGrid::PrintPreview(TPageCanvas &canvas, const TRect &displayRect)
{
    DoPrintPreview(canvas, displayRect, false, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

void TExtStringGrid::PrintPreviewRect(TPageCanvas &canvas, const TRect &displayRect, const TGridRect &cells)
{
    DoPrintPreview(canvas, displayRect, false, cells);
}

void TExtStringGrid::PrintPreviewSelection(TPageCanvas &canvas, const TRect &displayRect)
{
    DoPrintPreview(canvas, displayRect, false, Selection());
}

void TExtStringGrid::PrintPreviewSelectedRows(TPageCanvas &canvas, const TRect &displayRect)
{
    DoPrintPreview(canvas, displayRect, true, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

void TExtStringGrid::PrintPreviewSelectedCols(TPageCanvas &canvas, const TRect &displayRect)
{
    DoPrintPreview(canvas, displayRect, true, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

void TExtStringGrid::PrintDraw(TPageCanvas &canvas, const TRect &drawRect)
{
    PrintDrawRect(canvas, drawRect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

void TExtStringGrid::PrintDrawRect(TPageCanvas &canvas, const TRect &drawRect, const TGridRect &cells)
{
    // Only the canvas's clip rectangle sizes the page; drawRect takes no part.
    Q_UNUSED(drawRect) // the page is the canvas's clip rectangle
    FPrintPageFrom = FPrintPageTo = FPrintPageNum = 1;
    ModeKeeper keep(canvas);
    // In LoMetric one logical unit is 0.1 mm and y points up. The page's Bottom is therefore
    // negative, which is the negative height the run expects.
    canvas.SetMapMode(platform::mmLoMetric);
    const TRect page = canvas.ClipRect(); // the page in page units
    TPageRun(*this, canvas, cells, page.Right - page.Left, page.Bottom, FPrinterDriverFix).Run(pmPrint, 1, false);
}

void TExtStringGrid::DoPrint(const TGridRect &cells, bool selectedOnly)
{
    ExportNotification(esExportStart, -1);
    // own holds a target only when none was set, and it frees that target when DoPrint leaves by
    // any path, return or throw.
    std::unique_ptr<platform::TPrintTarget> own;
    platform::TPrintTarget *target = m_printTarget;
    if (target == nullptr) {
        own = std::make_unique<platform::TPrintTarget>();
        target = own.get();
    }
    // Without a printer nothing is printed, nor written anywhere in its
    // place: the caller is told so.
    if (!target->HasPrinter()) {
        // Fail is reported before the throw, because the throw skips every later notification.
        ExportNotification(esExportFail, -1);
        throw EExtGridError(QStringLiteral("No printer is installed: nothing was printed"));
    }
    // The orientation is set before the page measures are read below.
    if (!PrintSettings().UseDefaultOrientation())
        target->SetOrientation(PrintSettings().Orientation() == poLandscape ? platform::poLandscapePage
                                                                             : platform::poPortraitPage);
    const int dpiX = target->ResolutionX();
    const int dpiY = target->ResolutionY();
    // Converts printer dots to tenths of a millimetre, that is 254 per inch divided by dots per
    // inch. For example, 4800 dots at 600 dpi gives 254 / 600 × 4800 = 2032, which is 203.2 mm.
    const int pageWidth = static_cast<int>(std::nearbyint(254.0 / dpiX * target->PageWidth()));
    const int pageHeight = static_cast<int>(std::nearbyint(254.0 / dpiY * target->PageHeight()));

    // Pages are counted on the printer's measures before the job begins,
    // so the range is known before any page exists.
    int pages = INT_MAX;
    // With FFastPrint no count is made, and INT_MAX goes on as the page count and as the end of
    // the range.
    if (!FFastPrint) {
        TPageCanvas counter(dpiX, dpiY);
        counter.SetMapMode(platform::mmLoMetric);
        // Counting draws on an off-screen canvas at the printer's resolution. It passes
        // -pageHeight as the negative page height and -1 as the page count.
        pages = TPageRun(*this, counter, cells, pageWidth, -pageHeight, FPrinterDriverFix)
                    .Run(pmCountPrint, -1, selectedOnly);
    }
    FPrintPageFrom = 1;
    FPrintPageTo = pages;
    FPrintPageNum = pages;
    if (OnPrintStart) {
        int from = FPrintPageFrom, to = FPrintPageTo;
        OnPrintStart(this, pages, from, to);
        // A zero bound, or a start after the end, stops the job before the document begins.
        if (from == 0 || to == 0 || from > to)
            return;
        FPrintPageFrom = from;
        FPrintPageTo = to;
    }
    // FPrintPageNum ends as the last page to print; for example, a chosen range of 2 to 3 out of
    // 10 gives 3.
    FPrintPageNum = FPrintPageTo;
    target->SetTitle(PrintSettings().JobName());
    if (!target->BeginDoc()) {
        ExportNotification(esExportFail, -1);
        return;
    }
    // If drawing throws, the catch first restores mmText and ends the document, then rethrows, so
    // the job is always closed.
    try {
        TPageCanvas &canvas = target->Canvas();
        canvas.SetMapMode(platform::mmLoMetric);
        const TRect page = canvas.ClipRect(); // the page in page units
        // Only this drawing run receives the target.
        TPageRun(*this, canvas, cells, page.Right - page.Left, page.Bottom, FPrinterDriverFix, target)
            .Run(pmPrint, pages, selectedOnly, FPrintPageFrom, FPrintPageTo);
    } catch (...) {
        target->Canvas().SetMapMode(platform::mmText);
        target->EndDoc();
        throw;
    }
    // Restores mmText before EndDoc, in the same order as the catch.
    target->Canvas().SetMapMode(platform::mmText);
    target->EndDoc();
    ExportNotification(esExportDone, -1);
}

void TExtStringGrid::DoPrintPreview(TPageCanvas &canvas, const TRect &displayRect, bool selectedOnly,
                                    const TGridRect &cells)
{
    ExportNotification(esExportStart, -1);
    // Done sends the Done notification and clears FIsPrintPreview on every exit, the early return
    // included.
    struct Done {
        TExtStringGrid &grid;
        ~Done()
        {
            grid.ExportNotification(esExportDone, -1);
            grid.FIsPrintPreview = false;
        }
    } done{*this};
    // keep is declared after done, so it is destroyed first: the mapping mode is restored before
    // Done is notified.
    ModeKeeper keep(canvas);
    canvas.SetMapMode(platform::mmLoMetric);
    // Converts the display rectangle from pixels to tenths of a millimetre. Because y points up,
    // Bottom − Top comes out negative, which is the height the run expects.
    const TRect page = canvas.DPtoLP(displayRect);
    const int width = page.Right - page.Left;
    const int height = page.Bottom - page.Top;
    // With fast print no count is made: pages stays 1 and FPrintPageNum is left as it was.
    int pages = 1;
    if (!FFastPrint) {
        pages = TPageRun(*this, canvas, cells, width, height, FPrinterDriverFix).Run(pmCountPreview, -1, selectedOnly);
        FPrintPageNum = pages;
    }
    int from = 1, to = pages;
    // The flag is set before the handler runs, so while it runs the grid reports a preview.
    FIsPrintPreview = true;
    if (OnPrintStart)
        OnPrintStart(this, pages, from, to);
    // A zero, negative or reversed range from the handler draws nothing.
    if (from <= 0 || to <= 0 || to < from)
        return;
    TPageRun run(*this, canvas, cells, width, height, FPrinterDriverFix);
    // Under fast print, where no pages were counted, the layout is told to cut bands after the
    // wanted page.
    run.layout.CutBandsAfterWantedPage = FFastPrint;
    run.Run(pmPreview, pages, selectedOnly, FPrintPageFrom, FPrintPageTo);
}

} // namespace grid
