// Print jobs to PDF files in the build folder (never a printer), previews
// of one page on an image, and the first page drawn on an image.

#include "grid/core/ExtGridCells.h"
#include "grid/core/ExtStringGrid.h"

#include "platform/graphics/PageCanvas.h"
#include "platform/graphics/print/PrintTarget.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

using grid::TExtStringGrid;

namespace {

// Output files go to a "temp" folder beside the test executable, created on first use. The tests
// delete their file first so a file left by an earlier run cannot satisfy a check.
QString TempPath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/temp"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(name);
}

// Pages of a PDF file written by Qt (its page objects are plain text).
int PdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The pattern requires a character other than "s" after "/Page", so the "/Type /Pages" node is
    // not counted. A file that cannot be opened gives -1, which never equals a real page count.
    return static_cast<int>(
        QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Job fills a grid of 6 columns and `rows` rows with "r<row>c<col>" texts and prints page numbers
// at bottom centre. It records every page drawn and the total offered at the start of the job.
struct Job {
    explicit Job(int rows = 300) : form(rows)
    {
        g().SetColCount(6);
        g().SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 6; ++c)
                g().SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        g().PrintSettings().SetPageNr(grid::ppBottomCenter);
        // Pages are appended in the order they are drawn, so the tests check both the order and
        // the count.
        g().OnPrintPage = [this](platform::TObject *, platform::TPageCanvas &, int page, int, int) { pages << page; };
        g().OnPrintStart = [this](platform::TObject *, int total, int &from, int &to) {
            offered = total;
            // When wantFrom is 0 the grid's own range is left as it is. Otherwise wantFrom and
            // wantTo replace it, even an empty range such as 2 to 1.
            if (wantFrom > 0) {
                from = wantFrom;
                to = wantTo;
            }
        };
    }
    TExtStringGrid &g() { return *form.grid; }
    testsupport::TGridForm<TExtStringGrid> form;
    QList<int> pages;
    // Stays -1 when OnPrintStart never runs. The tests use that to tell that no print job was
    // started.
    int offered = -1;
    int wantFrom = 0;
    int wantTo = 0;
};

TEST(PrintJobTest, APrintJobPrintsThePagesItCounted)
{
    const QString path = TempPath(QStringLiteral("grid-job.pdf"));
    QFile::remove(path);
    Job job;
    platform::TPrintTarget target(path);
    job.g().SetPrintTarget(&target);
    job.g().Print();
    EXPECT_GT(job.offered, 1);
    // The counted total, the grid's page count and the PDF's pages must all agree, and OnPrintPage
    // must run for 1..N in order.
    EXPECT_EQ(job.g().PrintPageNum(), job.offered);
    EXPECT_EQ(PdfPages(path), job.offered);
    QList<int> all;
    for (int p = 1; p <= job.offered; ++p)
        all << p;
    EXPECT_EQ(job.pages, all);
}

TEST(PrintJobTest, ARangeFromPrintStartPrintsThosePagesFromTheFirstSheet)
{
    const QString path = TempPath(QStringLiteral("grid-job-3-4.pdf"));
    QFile::remove(path);
    Job job;
    job.wantFrom = 3;
    job.wantTo = 4;
    platform::TPrintTarget target(path);
    job.g().SetPrintTarget(&target);
    job.g().Print();
    ASSERT_GE(job.offered, 4);
    // Pages 3 and 4 make a two-sheet PDF: page 3 is printed on the first sheet, not after two
    // blank ones.
    EXPECT_EQ(PdfPages(path), 2);
    EXPECT_EQ(job.pages, QList<int>({3, 4}));
    EXPECT_EQ(target.PageNumber(), 2);
}

TEST(PrintJobTest, AnEmptyRangePrintsNothing)
{
    const QString path = TempPath(QStringLiteral("grid-job-none.pdf"));
    QFile::remove(path);
    Job job;
    job.wantFrom = 2;
    job.wantTo = 1;
    platform::TPrintTarget target(path);
    job.g().SetPrintTarget(&target);
    job.g().Print();
    // An empty range must not even create the output file.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(job.pages.isEmpty());
}

TEST(PrintJobTest, LandscapePagesAreWiderAndFewer)
{
    const QString portrait = TempPath(QStringLiteral("grid-portrait.pdf"));
    const QString landscape = TempPath(QStringLiteral("grid-landscape.pdf"));
    Job a;
    platform::TPrintTarget ta(portrait);
    a.g().SetPrintTarget(&ta);
    a.g().Print();
    // Job b differs from a only in orientation, so any change in page count comes from the page
    // shape.
    Job b;
    b.g().PrintSettings().SetOrientation(grid::poLandscape);
    platform::TPrintTarget tb(landscape);
    b.g().SetPrintTarget(&tb);
    b.g().Print();
    EXPECT_EQ(tb.Orientation(), platform::poLandscapePage);
    EXPECT_GT(b.offered, a.offered) << "fewer rows fit on a landscape page";
    EXPECT_EQ(PdfPages(landscape), b.offered);
}

TEST(PrintJobTest, APreviewDrawsThePreviewPageWhateverPrintStartSays)
{
    Job job;
    job.wantFrom = 1;
    job.wantTo = 5;
    job.g().SetPreviewPage(2);
    QImage image(800, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::TPageCanvas canvas(&image);
        // OnPrintStart asks for 1..5, but a preview draws only page 2, the preview page. The job
        // is still fully counted, which is why PrintPageNum is above 2.
        job.g().PrintPreview(canvas, platform::TRect(0, 0, 800, 1100));
        EXPECT_EQ(canvas.MapMode(), platform::mmText) << "the canvas's mode is given back";
    }
    EXPECT_EQ(job.pages, QList<int>({2}));
    EXPECT_GT(job.g().PrintPageNum(), 2);
    EXPECT_FALSE(job.g().IsPrintPreview());
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    image.save(dir + QStringLiteral("/print-preview-page2.png"));
    // Every second pixel in both directions is sampled, a quarter of the image. More than 100
    // non-white samples counts as the page having been drawn.
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(ink, 100);
}

TEST(PrintJobTest, PrintDrawDrawsTheFirstPageSizedByTheCanvas)
{
    Job job;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::TPageCanvas canvas(&image);
        // PrintDraw draws page 1 only and never calls OnPrintStart, so `offered` stays -1.
        job.g().PrintDraw(canvas, platform::TRect(0, 0, 400, 300));
    }
    EXPECT_EQ(job.pages, QList<int>({1}));
    EXPECT_EQ(job.offered, -1) << "no OnPrintStart";
    // At 96 dpi the 300-pixel canvas is 793 units high: rows stop above its
    // bottom.
    bool bottomInk = false;
    // Checks the last pixel row, 299, for any ink.
    for (int x = 0; x < image.width(); ++x)
        bottomInk = bottomInk || image.pixelColor(x, 299) != QColor(Qt::white);
    EXPECT_FALSE(bottomInk);
}

// A window showing a grid's preview page: its paint event hands its painter
// to a page canvas.
class PreviewWindow : public QWidget {
public:
    explicit PreviewWindow(TExtStringGrid &grid) : m_grid(grid) { resize(420, 560); }
    int painted = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        platform::TPageCanvas canvas;
        // The widget's own painter and logical DPI are handed to the page canvas. EndPaint must
        // follow PrintPreview before the painter goes out of scope.
        canvas.BeginPaint(&painter, logicalDpiX(), logicalDpiY(), rect());
        m_grid.PrintPreview(canvas, platform::TRect(0, 0, width(), height()));
        canvas.EndPaint();
        ++painted;
    }

private:
    TExtStringGrid &m_grid;
};

TEST(PrintJobTest, APreviewWindowPaintsThePreviewPage)
{
    Job job;
    job.g().SetPreviewPage(3);
    PreviewWindow window(job.g());
    // grab renders the widget, which runs paintEvent without showing a window.
    const QImage shot = window.grab().toImage();
    EXPECT_GE(window.painted, 1);
    ASSERT_FALSE(job.pages.isEmpty());
    // The window may paint more than once, and every paint must draw page 3 only.
    for (int page : job.pages)
        EXPECT_EQ(page, 3);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    shot.save(dir + QStringLiteral("/print-preview-window.png"));
    int ink = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            ink += shot.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(ink, 100);
}

TEST(PrintJobTest, WithoutAPrinterPrintRefusesAndWritesNothing)
{
    // The check only makes sense with no printer, since Print would otherwise reach a real one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer: the job would reach it";
    // A working folder holding a link named as a default output file
    // would be, and a file of that name beside it in another folder.
    QTemporaryDir dir;
    const QString victim = QDir(dir.path()).filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString work = QDir(dir.path()).filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkdir(work));
    // print.pdf in the work folder is a link to `victim`. Writing a default output file there
    // would overwrite the file "keep me".
    ASSERT_TRUE(QFile::link(victim, QDir(work).filePath(QStringLiteral("print.pdf"))));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    Job job(5);
    QString message;
    try {
        job.g().Print();
    } catch (const grid::EExtGridError &e) {
        message = e.Message();
    }
    // The current folder is restored before any check, so a failing ASSERT cannot leave the
    // process in the temporary folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(message, QStringLiteral("No printer is installed: nothing was printed"));
    EXPECT_EQ(job.offered, -1) << "nothing was offered to print";
    EXPECT_TRUE(job.pages.isEmpty());
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    // The work folder must still hold only the link: no new file beside it.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"print.pdf"});

    // A target made with no file reports no printer and refuses to begin a document, but it can
    // still measure pages.
    platform::TPrintTarget target;
    EXPECT_FALSE(target.HasPrinter());
    EXPECT_FALSE(target.BeginDoc());
    EXPECT_GT(target.PageWidth(), 0) << "the pages can still be measured";
}

} // namespace
