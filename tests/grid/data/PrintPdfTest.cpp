// Whole print jobs read back from the PDF files they wrote, by the PDF
// tools of poppler-utils (pdfinfo, pdftotext, pdftoppm): the pages the
// counting pass announced, the page numbers, the headers and every row once
// and in order across pages and bands. Skipped, saying why, where the tools
// are missing.

#include "grid/core/ExtStringGrid.h"

#include "platform/graphics/print/PrintTarget.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

using grid::TExtStringGrid;

namespace {

// Builds a 300 by 15 grid with a fixed header row and column, a merged cell, a rotated cell, check
// boxes and a markup title. It prints the grid into a PDF file through a print target, then reads
// the file back with the external tools to check the page count, orientation, page labels, headers
// and cell text. PdfJob owns the grid and records the page total that the print-start handler is
// offered. Set wantFrom and wantTo before Print to narrow the printed range. RunTool runs each
// tool, and ExpectEveryRowOnceInOrder matches the r<row>c<col> cell texts across all pages. The
// last test renders two first pages and compares them pixel for pixel.
constexpr int kRows = 300;
constexpr int kCols = 15;

// Resolves name inside a folder next to the test executable and creates the folder if it is
// missing. The file itself is neither created nor removed here.
QString BuildPath(const QString &folder, const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QLatin1Char('/') + folder);
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(name);
}

// Appends every absent tool name, each with a leading space, to missing, so the skip message lists
// all of them at once. Returns true only when none is missing.
bool HaveTools(QString &missing)
{
    for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing += QLatin1Char(' ') + QString::fromLatin1(tool);
    return missing.isEmpty();
}

// A macro rather than a function because GTEST_SKIP returns from the enclosing test body. The
// do/while(false) lets it stand as one statement ended by a semicolon.
#define REQUIRE_PDF_TOOLS()                                                                                            \
    do {                                                                                                               \
        QString missing;                                                                                               \
        if (!HaveTools(missing))                                                                                       \
            GTEST_SKIP() << "poppler-utils missing (" << missing.toStdString()                                         \
                         << " ): install poppler-utils to read the printed PDF files back";                            \
    } while (false)

QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A process that fails to start, runs past sixty seconds or exits non-zero records a non-fatal
    // failure and yields an empty string. Callers' later regex matches then fail instead of the
    // test stopping here.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfInfoPages(const QString &pdf)
{
    // Reads the count from pdfinfo's "Pages:" line. It answers -1 when that line is absent,
    // including when a failed run gave empty output.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of every page, one entry a page.
QStringList PageTexts(const QString &pdf, int pages)
{
    QStringList out;
    // Runs pdftotext once per page, with first and last page both set to p and "-" as the output.
    // The text then arrives on stdout, and each entry holds exactly one page.
    for (int p = 1; p <= pages; ++p)
        out << RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"), QString::number(p), pdf,
                    QStringLiteral("-")});
    return out;
}

// A grid of kRows x kCols with a fixed header row and column, a cell merged
// over three columns, a rotated cell, check boxes and a markup title.
struct PdfJob {
    PdfJob() : form(kRows)
    {
        TExtStringGrid &g = grid();
        g.SetColCount(kCols);
        g.SetRowCount(kRows);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        for (int c = 0; c < kCols; ++c)
            g.SetCells(c, 0, QStringLiteral("H%1").arg(c));
        for (int r = 1; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                g.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        // Column 2 of row 5 spans three columns, so r5c3 and r5c4 print under it. Covered names
        // exactly those two cells for the text checks.
        g.MergeCells(2, 5, 3, 1);
        // The rotated text equals the cell's own text "r7c6", so it still counts once in the cell
        // tally. kRotatedCol and kRotatedRow keep this cell and the checker in agreement.
        g.AddRotated(kRotatedCol, kRotatedRow, 90, QStringLiteral("r7c6"));
        g.PrintSettings().SetPrintGraphics(true);
        // Check boxes fill the last column of rows 10 to 19, checked on even rows, so both states
        // appear in the printout.
        for (int r = 10; r < 20; ++r)
            g.AddCheckBox(kCols - 1, r, r % 2 == 0, false);
        grid::TPrintSettings &s = g.PrintSettings();
        s.SetRepeatFixedRows(true);
        s.SetPageNr(grid::ppBottomCenter);
        s.SetTitle(grid::ppTopLeft);
        s.TitleLines().Add(QStringLiteral("<b>Alarm</b> <i>register</i>"));
        // Records the total announced by the counting pass. It overwrites the from/to range only
        // when wantFrom is positive; otherwise the grid's own range stands.
        g.OnPrintStart = [this](platform::TObject *, int total, int &from, int &to) {
            offered = total;
            if (wantFrom > 0) {
                from = wantFrom;
                to = wantTo;
            }
        };
    }
    TExtStringGrid &grid() { return *form.grid; }
    // Prints into the file and answers its path.
    QString Print(const QString &name)
    {
        const QString path = BuildPath(QStringLiteral("temp"), name);
        // Removing any earlier file keeps a print that writes nothing from leaving an old PDF that
        // would pass the checks.
        QFile::remove(path);
        platform::TPrintTarget target(path);
        grid().SetPrintTarget(&target);
        grid().Print();
        // The target is a local, so the grid's pointer to it is cleared before the target goes out
        // of scope.
        grid().SetPrintTarget(nullptr);
        return path;
    }
    static constexpr int kRotatedCol = 6;
    static constexpr int kRotatedRow = 7;
    // The cells a covered part of the merged block does not print.
    static bool Covered(int r, int c) { return r == 5 && (c == 3 || c == 4); }

    testsupport::TGridForm<TExtStringGrid> form;
    // Stays -1 if OnPrintStart never fires, so the ASSERT_GT in the first test stops such a job.
    int offered = -1;
    int wantFrom = 0;
    int wantTo = 0;
};

// Every data cell's text once in the whole document; within each column
// the rows in order.
void ExpectEveryRowOnceInOrder(const QStringList &pages)
{
    // Word boundaries keep a cell text from matching inside a longer token.
    const QRegularExpression cell(QStringLiteral("\\br(\\d+)c(\\d+)\\b"));
    std::map<std::pair<int, int>, int> seen;
    // Missing columns start at 0, and rows must rise strictly across the whole document. A row
    // repeated at a page break fails: column 3 reading 41 at the foot of one page and 41 again on
    // the next gives EXPECT_GT(41, 41).
    std::map<int, int> lastRow;
    for (const QString &page : pages) {
        for (auto it = cell.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            const int r = m.captured(1).toInt(), c = m.captured(2).toInt();
            // Counted before the rotated-cell skip, so the rotated text must still appear exactly
            // once.
            ++seen[{r, c}];
            // Turned text is read out after the page's other text.
            if (r == PdfJob::kRotatedRow && c == PdfJob::kRotatedCol)
                continue;
            EXPECT_GT(r, lastRow[c]) << "row " << r << " of column " << c << " out of order";
            lastRow[c] = r;
        }
    }
    // The header row 0 is not checked, but the fixed column 0 is. Indexing seen inserts 0 for a
    // cell never read, which fails the count of 1.
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (PdfJob::Covered(r, c))
                continue;
            EXPECT_EQ(seen[std::make_pair(r, c)], 1) << "r" << r << "c" << c;
        }
}

int Count(const QString &text, const QString &word)
{
    // The lookbehind and lookahead demand whitespace or the text's edge on both sides, so "1/12"
    // is not counted inside "11/12" and "H1" is not counted inside "H10". The word is escaped so
    // that its characters match literally.
    return int(text.count(QRegularExpression(QStringLiteral("(?<!\\S)%1(?!\\S)").arg(QRegularExpression::escape(word)))));
}

TEST(PrintPdfTest, OneBandJobCountsNumbersAndPrintsEveryRowOnce)
{
    REQUIRE_PDF_TOOLS();
    PdfJob job;
    job.grid().PrintSettings().SetOrientation(grid::poLandscape);
    job.grid().PrintSettings().SetFitToPage(grid::fpShrink);
    const QString pdf = job.Print(QStringLiteral("grid-pdf-one-band.pdf"));
    // At least three pages, so the per-page checks cover a first, a middle and a last page.
    ASSERT_GT(job.offered, 2);
    ASSERT_EQ(PdfInfoPages(pdf), job.offered) << "the pages the counting pass announced";
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // Page width greater than height, in the units pdfinfo reports, means landscape.
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";

    const QStringList pages = PageTexts(pdf, job.offered);
    for (int p = 1; p <= job.offered; ++p) {
        const QString &text = pages[p - 1];
        // With a single band, each page carries its label as "page/total" exactly once.
        EXPECT_EQ(Count(text, QStringLiteral("%1/%2").arg(p).arg(job.offered)), 1) << "page " << p;
        // RepeatFixedRows is set, so every page must carry each header H1 to H14 exactly once.
        for (int c = 1; c < kCols; ++c)
            EXPECT_EQ(Count(text, QStringLiteral("H%1").arg(c)), 1) << "header H" << c << " on page " << p;
        // pdftotext shows the markup title without its tags, with the two words joined by one
        // space.
        EXPECT_TRUE(text.contains(QStringLiteral("Alarm register"))) << "markup title on page " << p;
    }
    ExpectEveryRowOnceInOrder(pages);

    // Page 1 as a picture for review.
    const QString png = BuildPath(QStringLiteral("screenshots"), QStringLiteral("print-pdf-page1"));
    // Renders page 1 at 60 dpi. -singlefile writes to the given name plus ".png", which is why the
    // suffix is added when loading.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Repeats the landscape check on the rendered image.
    EXPECT_GT(page.width(), page.height());
}

TEST(PrintPdfTest, BandsNumberTheirPagesAndPrintEveryCellOnce)
{
    REQUIRE_PDF_TOOLS();
    PdfJob job;
    // Wide gaps: the columns need two page widths.
    job.grid().PrintSettings().SetColumnSpacing(100);
    const QString pdf = job.Print(QStringLiteral("grid-pdf-bands.pdf"));
    ASSERT_EQ(PdfInfoPages(pdf), job.offered);
    const QStringList pages = PageTexts(pdf, job.offered);
    // Pages run down the first band, then the next: 1-1, 2-1, ..., 1-2, ...
    const QRegularExpression label(QStringLiteral("(?<!\\S)(\\d+)-(\\d+)(?!\\S)"));
    int band = 1, inBand = 0, bands = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const auto m = label.match(pages[p]);
        ASSERT_TRUE(m.hasMatch()) << "page " << p + 1;
        const int page = m.captured(1).toInt(), b = m.captured(2).toInt();
        // A change of band must raise the band by exactly one and restarts the page count. So 1-1,
        // 2-1, 1-2 passes, while 1-1, 1-3 or 2-1 as the first label fails.
        if (b != band) {
            EXPECT_EQ(b, band + 1);
            band = b;
            inBand = 0;
        }
        EXPECT_EQ(page, ++inBand) << "page " << p + 1;
        bands = b;
        // With bands, pages carry no "/total" label.
        EXPECT_FALSE(pages[p].contains(QLatin1Char('/') + QString::number(job.offered))) << "no total with bands";
    }
    EXPECT_GE(bands, 2);
    ExpectEveryRowOnceInOrder(pages);
}

TEST(PrintPdfTest, ARangeFromPrintStartStartsTheFileAtItsFirstPage)
{
    REQUIRE_PDF_TOOLS();
    PdfJob job;
    job.grid().PrintSettings().SetOrientation(grid::poLandscape);
    job.grid().PrintSettings().SetFitToPage(grid::fpShrink);
    job.wantFrom = 3;
    job.wantTo = 4;
    const QString pdf = job.Print(QStringLiteral("grid-pdf-3-4.pdf"));
    // Only pages 3 and 4 are written, so the file has two pages.
    ASSERT_EQ(PdfInfoPages(pdf), 2);
    const QStringList pages = PageTexts(pdf, 2);
    // The pages keep their numbers and the job's total.
    ASSERT_GT(job.offered, 4);
    EXPECT_EQ(Count(pages[0], QStringLiteral("3/%1").arg(job.offered)), 1) << pages[0].toStdString();
    EXPECT_EQ(Count(pages[1], QStringLiteral("4/%1").arg(job.offered)), 1);
}

// A grid printed beside a hidden row prints what the grid without that row
// prints: the same page, pixel for pixel, check boxes included (their
// state is read by the printed row, which is a displayed one).
TEST(PrintPdfTest, AHiddenRowChangesNothingThatPrints)
{
    REQUIRE_PDF_TOOLS();
    // Builds a 4-column grid on each call. With the hidden row it has 13 rows, and row 3 holds
    // "hidden" in every cell plus a checked box; without it the grid has 12 rows.
    const auto page = [](bool withHiddenRow, const QString &name) {
        testsupport::TGridForm<TExtStringGrid> form(30);
        TExtStringGrid &g = *form.grid;
        const int hidden = withHiddenRow ? 3 : -1;
        g.SetColCount(4);
        g.SetRowCount(withHiddenRow ? 13 : 12);
        g.SetFixedRows(1);
        g.PrintSettings().SetPrintGraphics(true);
        // shown counts displayed rows only, so both grids print the same texts. Row 4 of the
        // hidden-row grid gets r3c0 to r3c2, just like row 3 of the plain grid.
        for (int r = 0, shown = 0; r < g.RowCount(); ++r) {
            if (r == hidden) {
                for (int c = 0; c < 4; ++c)
                    g.SetCells(c, r, QStringLiteral("hidden"));
                g.AddCheckBox(3, r, true, false);
                continue;
            }
            for (int c = 0; c < 3; ++c)
                g.SetCells(c, r, QStringLiteral("r%1c%2").arg(shown).arg(c));
            // shown > 0 leaves the header row without a box. Data rows are checked when shown is a
            // multiple of 3.
            if (shown > 0)
                g.AddCheckBox(3, r, shown % 3 == 0, false);
            ++shown;
        }
        // The row is hidden only after it has been filled, so its text and checked box exist but
        // must not print.
        if (hidden >= 0)
            g.HideRow(hidden);
        const QString pdf = BuildPath(QStringLiteral("temp"), name + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        platform::TPrintTarget target(pdf);
        g.SetPrintTarget(&target);
        g.Print();
        g.SetPrintTarget(nullptr);
        const QString png = BuildPath(QStringLiteral("temp"), name);
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        // A failed render answers a null image. For the plain page ASSERT_FALSE catches this; for
        // the other, the size comparison does.
        return QImage(png + QStringLiteral(".png"));
    };
    const QImage plain = page(false, QStringLiteral("grid-pdf-no-hidden-row"));
    const QImage beside = page(true, QStringLiteral("grid-pdf-hidden-row"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), beside.size());
    // QImage equality compares every pixel, so any drawn difference fails.
    EXPECT_TRUE(plain == beside) << "the pages differ";
}

} // namespace
