// The page canvas: page units (0.1 mm, y upwards) converted to device pixels
// at each call, text that reads the right way up, fonts by page height,
// DrawText's flags, and the print target writing PDF files.

#include "platform/graphics/PageCanvas.h"
#include "platform/graphics/print/PrintTarget.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

using namespace platform;

namespace {

class PageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::App(); }

    // A white image at 254 dpi: one page unit is one pixel.
    static QImage Page(int w = 200, int h = 200, int dpi = 254)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Dots per metre is dpi / 0.0254; at 254 dpi that gives 10000 per metre, or 10 pixels per
        // millimetre, one pixel per 0.1 mm page unit.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        return image;
    }

    // Bounding box of the non-white pixels.
    static QRect Ink(const QImage &image)
    {
        // Each non-white pixel is added to box by union; an image with no non-white pixel returns
        // a null QRect.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    static QString TempPath(const QString &name)
    {
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/temp"));
        dir.mkpath(QStringLiteral("."));
        return dir.filePath(name);
    }

    // Pages of a PDF file written by Qt (its page objects are plain text).
    static int PdfPages(const QString &path)
    {
        QFile f(path);
        // An unreadable file gives −1, so it can never match an expected page count.
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray data = f.readAll();
        // The match needs a character other than 's' after "/Page", so the "/Pages" tree node is
        // not counted; Latin-1 decoding accepts any byte in the file.
        return static_cast<int>(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
};

TEST_F(PageCanvasTest, PointsConvertBothWaysByTheResolution)
{
    struct Row {
        int dpi;
        TPoint page;
        TPoint device;
    };
    // Device = page × dpi / 254, rounded, with y negated: at 96 dpi 100 gives 37.8, so 38; at 300
    // dpi −10 gives −11.8, so −12, and y = 10 also gives −12 after the flip.
    const Row rows[] = {
        {254, {10, -20}, {10, 20}},
        {600, {254, -508}, {600, 1200}},
        {96, {100, -100}, {38, 38}},   // 37.8 rounds up
        {300, {0, 0}, {0, 0}},
        {300, {-10, 10}, {-12, -12}},  // 11.8 rounds away from zero
    };
    for (const Row &row : rows) {
        TPageCanvas canvas(row.dpi, row.dpi);
        canvas.SetMapMode(mmLoMetric);
        EXPECT_EQ(canvas.LPtoDP(row.page), row.device) << row.dpi << " " << row.page.X;
        canvas.SetMapMode(mmText);
        // In mmText the point is returned as given.
        EXPECT_EQ(canvas.LPtoDP(row.page), row.page) << "device mode converts nothing";
    }
    TPageCanvas canvas(600, 600);
    canvas.SetMapMode(mmLoMetric);
    // DPtoLP inverts the 600 dpi row of the table.
    EXPECT_EQ(canvas.DPtoLP(TPoint(600, 1200)), TPoint(254, -508));
}

TEST_F(PageCanvasTest, ClipRectOfAPageIsInPageUnitsWithTheBottomNegative)
{
    QImage image = Page(300, 400, 600);
    TPageCanvas canvas(&image);
    canvas.SetMapMode(mmLoMetric);
    // 300 px at 600 dpi = 127 units, 400 px = 169.3 units
    EXPECT_EQ(canvas.ClipRect(), TRect(0, 0, 127, -169));
    canvas.SetMapMode(mmText);
    EXPECT_EQ(canvas.ClipRect(), TRect(0, 0, 300, 400));
}

TEST_F(PageCanvasTest, LinesAndFillsLandWhereThePageUnitsSay)
{
    QImage image = Page();
    {
        TPageCanvas canvas(&image);
        canvas.SetMapMode(mmLoMetric);
        canvas.Brush.Color = clRed;
        // At one pixel per unit the rectangle from (10,−20) to (50,−60) fills columns 10–49 and
        // rows 20–59; right and bottom are exclusive, so (50,60) stays white.
        canvas.FillRect(TRect(10, -20, 50, -60));
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 1;
        canvas.MoveTo(100, -150);
        // The line at page y −150 lands on pixel row 150, and row 140 stays white.
        canvas.LineTo(180, -150);
    }
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(49, 59), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(120, 150), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(120, 140), QColor(Qt::white));
}

TEST_F(PageCanvasTest, TextReadsTheRightWayUpAndMatchesPlainDrawing)
{
    // The same text drawn by the page canvas at (20, -30) in page units and
    // by a plain painter at (20, 30 + ascent) in pixels gives the same image:
    // no mirroring turns it upside down.
    QImage paged = Page();
    QFont font;
    {
        TPageCanvas canvas(&paged);
        canvas.SetMapMode(mmLoMetric);
        // With bsClear no background box is painted, like the plain QPainter drawing it is
        // compared with.
        canvas.Brush.Style = bsClear;
        canvas.Font.Name = QStringLiteral("DejaVu Sans");
        // A height of −40 page units is expected to give a 40 px font at one pixel per unit.
        canvas.Font.Height = -40;
        canvas.TextOut(20, -30, QStringLiteral("Tgy"));
        font = canvas.QtFont();
    }
    EXPECT_EQ(font.pixelSize(), 40);
    QImage plain = Page();
    {
        QPainter p(&plain);
        p.setFont(font);
        p.setPen(Qt::black);
        // TextOut places the top of the text cell at its y, so the plain painter adds the ascent
        // to reach the baseline.
        p.drawText(QPointF(20, 30 + QFontMetricsF(font).ascent()), QStringLiteral("Tgy"));
    }
    EXPECT_EQ(paged, plain);
    const QRect ink = Ink(paged);
    // The ink starts at or below the cell top at row 30, and no lower than row 40.
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.top(), 40);
}

TEST_F(PageCanvasTest, RotatedTextTurnsAboutItsStart)
{
    QImage image = Page();
    {
        TPageCanvas canvas(&image);
        canvas.SetMapMode(mmLoMetric);
        canvas.Brush.Style = bsClear;
        canvas.Font.Name = QStringLiteral("DejaVu Sans");
        canvas.Font.Height = -30;
        // Escapement is given in tenths of a degree.
        canvas.Font.Escapement = 900; // upwards
        canvas.TextOut(100, -150, QStringLiteral("HHHH"));
    }
    const QRect ink = Ink(image);
    // Written upwards from (100, 150): ink above the start, right of it.
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_LT(ink.top(), 110);
    EXPECT_GE(ink.left(), 100);
    // Ink taller than it is wide shows that the four letters were stacked vertically by the
    // rotation.
    EXPECT_LT(ink.width(), ink.height());
}

TEST_F(PageCanvasTest, FontsBySizeAndExtentsInTheModesUnits)
{
    TPageCanvas canvas(600, 600);
    canvas.Font.Name = QStringLiteral("DejaVu Sans");
    // 12 pt at 600 dpi is 12 × 600 / 72 = 100 px.
    canvas.SetFontPointSize(12);
    EXPECT_EQ(canvas.QtFont().pixelSize(), 100); // 12 pt at 600 dpi
    canvas.SetMapMode(mmLoMetric);
    canvas.Font.Height = -42;                    // 4.2 mm
    EXPECT_EQ(canvas.QtFont().pixelSize(), 99);  // 42 * 600 / 254 = 99.2
    const TSize page = canvas.TextExtent(QStringLiteral("gh"));
    canvas.SetMapMode(mmText);
    canvas.Font.Height = 99;
    const TSize device = canvas.TextExtent(QStringLiteral("gh"));
    // The same text measured in page units and in pixels should agree after scaling by 254 / 600,
    // within one unit.
    EXPECT_NEAR(page.cx, device.cx * 254 / 600, 1);
    EXPECT_NEAR(page.cy, device.cy * 254 / 600, 1);
    // The extent's height is more than the 42 units set as Font.Height.
    EXPECT_GT(page.cy, 42);
}

TEST_F(PageCanvasTest, DrawTextFlagsTable)
{
    TPageCanvas canvas(254, 254);
    canvas.SetMapMode(mmLoMetric);
    canvas.Font.Name = QStringLiteral("DejaVu Sans");
    canvas.Font.Height = -20;
    // One line's height in page units scales the expected height of each row.
    const int line = canvas.TextHeight(QStringLiteral("gh"));
    struct Row {
        const char *name;
        QString text;
        int width;
        unsigned flags;
        int lines;
    };
    // Each row gives a name, the text, the box width in page units, the flags and the expected
    // number of lines: 80 units takes one word per line with DT_WORDBREAK, CR LF pairs break lines
    // unless DT_SINGLELINE is set.
    const Row rows[] = {
        {"one line", QStringLiteral("abc"), 400, DT_SINGLELINE, 1},
        {"break in a narrow box", QStringLiteral("alpha beta gamma delta"), 80, DT_WORDBREAK, 4},
        {"no break without the flag", QStringLiteral("alpha beta gamma delta"), 80, 0, 1},
        {"line feeds", QStringLiteral("a\r\nb\r\nc"), 400, DT_WORDBREAK, 3},
        {"line feeds on one line", QStringLiteral("a\r\nb\r\nc"), 400, DT_SINGLELINE, 1},
    };
    for (const Row &row : rows) {
        // In page units the box's top is 0 and its bottom −500, below it.
        TRect r(0, 0, row.width, -500);
        const int h = canvas.DrawText(row.text, r, row.flags | DT_CALCRECT);
        // The tolerance is one unit per line to allow for rounding.
        EXPECT_NEAR(h, row.lines * line, row.lines) << row.name;
        // With DT_CALCRECT, r is rewritten so that Top stays 0 and Bottom moves down by the
        // returned height.
        EXPECT_EQ(r.Top - r.Bottom, h) << row.name << ": the rectangle grows downwards";
        EXPECT_EQ(r.Top, 0) << row.name;
    }
    // Tabs expand to eight average widths.
    TRect plain(0, 0, 1000, -100), tabbed(0, 0, 1000, -100);
    canvas.DrawText(QStringLiteral("a\tb"), plain, DT_CALCRECT | DT_SINGLELINE);
    canvas.DrawText(QStringLiteral("a\tb"), tabbed, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_GT(tabbed.Right, plain.Right);
}

TEST_F(PageCanvasTest, DrawTextPlacesSingleLinesAndCutsThemWithAnEllipsis)
{
    // The box from (100,−50) to (300,−150) covers pixel columns 100–299 and rows 50–149, centred
    // at (200,100); the canvas is released before Ink reads the image.
    auto inkOf = [](unsigned flags, const QString &text) {
        QImage image = Page(400, 200);
        TPageCanvas canvas(&image);
        canvas.SetMapMode(mmLoMetric);
        canvas.Font.Name = QStringLiteral("DejaVu Sans");
        canvas.Font.Height = -20;
        TRect r(100, -50, 300, -150);
        canvas.DrawText(text, r, flags);
        canvas.Release();
        return Ink(image);
    };
    const QRect top = inkOf(DT_SINGLELINE, QStringLiteral("Hx"));
    const QRect middle = inkOf(DT_SINGLELINE | DT_VCENTER, QStringLiteral("Hx"));
    const QRect bottom = inkOf(DT_SINGLELINE | DT_BOTTOM, QStringLiteral("Hx"));
    const QRect right = inkOf(DT_SINGLELINE | DT_RIGHT, QStringLiteral("Hx"));
    const QRect centre = inkOf(DT_SINGLELINE | DT_CENTER, QStringLiteral("Hx"));
    // Ink should start near the box's top for plain top alignment, sit about row 100 for
    // DT_VCENTER and end by row 150 for DT_BOTTOM; DT_RIGHT ends it by column 300 and DT_CENTER
    // centres it near column 200.
    EXPECT_LT(top.top(), 60);
    EXPECT_GT(middle.top(), 85);
    EXPECT_LT(middle.bottom(), 120);
    EXPECT_GT(bottom.top(), 120);
    EXPECT_LE(bottom.bottom(), 150);
    EXPECT_LT(top.left(), 105);
    EXPECT_GT(right.right(), 290);
    EXPECT_LE(right.right(), 300);
    EXPECT_NEAR((centre.left() + centre.right()) / 2, 200, 3);
    const QString longText = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const QRect cut = inkOf(DT_SINGLELINE | DT_END_ELLIPSIS, longText);
    // The ellipsis cut keeps the overlong text within the box's right edge at column 300.
    EXPECT_LE(cut.right(), 300);
}

TEST_F(PageCanvasTest, CheckFrameIsOursWithAFlatVariant)
{
    // The four states are plain, checked, flat, and checked and flat.
    for (unsigned state : {0u, unsigned(pfsChecked), unsigned(pfsFlat), unsigned(pfsChecked | pfsFlat)}) {
        QImage image = Page(100, 100);
        {
            TPageCanvas canvas(&image);
            canvas.SetMapMode(mmLoMetric);
            // The box from (20,−20) to (60,−60) covers pixels 20–59 on both axes.
            canvas.DrawCheckFrame(TRect(20, -20, 60, -60), state);
        }
        const QColor centre = image.pixelColor(36, 44);
        const bool flat = (state & pfsFlat) != 0;
        // The outer grey line at (21,40) is expected in every state.
        EXPECT_EQ(image.pixelColor(21, 40), QColor(0x80, 0x80, 0x80)) << state;
        // Sunken: a dark inner line inside the grey one; flat: one line only.
        EXPECT_EQ(image.pixelColor(24, 40), flat ? QColor(Qt::white) : QColor(0x40, 0x40, 0x40)) << state;
        // Nothing is drawn below row 60.
        EXPECT_EQ(Ink(image).bottom() <= 60, true) << state;
        // The black mark near the centre must appear exactly when pfsChecked is set.
        EXPECT_EQ(centre == QColor(Qt::black), (state & pfsChecked) != 0) << state;
    }
}

TEST_F(PageCanvasTest, StretchDrawFillsTheRectangle)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QImage image = Page(100, 100);
    {
        TPageCanvas canvas(&image);
        canvas.SetMapMode(mmLoMetric);
        // The 2×2 picture is stretched over pixels 10–49 by 10–29, so its ink is exactly 40 × 20
        // at (10,10).
        canvas.StretchDraw(TRect(10, -10, 50, -30), picture);
    }
    EXPECT_EQ(Ink(image), QRect(10, 10, 40, 20));
}

TEST_F(PageCanvasTest, PrintTargetWritesTheJobsPagesToThePdfFile)
{
    const QString path = TempPath(QStringLiteral("target-three-pages.pdf"));
    // Removing any earlier file makes the page count below reflect this job alone.
    QFile::remove(path);
    TPrintTarget target(path);
    EXPECT_TRUE(target.PrintsToFile());
    EXPECT_EQ(target.ResolutionX(), 1200);
    EXPECT_EQ(TPrintTarget::LandscapeAngle, 90);
    const int portraitWidth = target.PageWidth();
    const int portraitHeight = target.PageHeight();
    EXPECT_GT(portraitHeight, portraitWidth);
    target.SetTitle(QStringLiteral("Alarm list"));
    ASSERT_TRUE(target.BeginDoc());
    // A second BeginDoc is refused while a job is open.
    EXPECT_FALSE(target.BeginDoc()) << "one job at a time";
    TPageCanvas &canvas = target.Canvas();
    canvas.SetMapMode(mmLoMetric);
    // The clip's right edge in page units is the page width in pixels scaled by 254 / 1200.
    EXPECT_EQ(canvas.ClipRect().Right, portraitWidth * 254 / 1200);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            target.NewPage();
            EXPECT_EQ(canvas.MapMode(), mmText) << "a new page starts in device units";
            canvas.SetMapMode(mmLoMetric);
        }
        canvas.Font.Height = -40;
        canvas.TextOut(100, -100, QStringLiteral("page %1").arg(page));
    }
    // Three pages result from the first page plus two NewPage calls.
    EXPECT_EQ(target.PageNumber(), 3);
    ASSERT_TRUE(target.EndDoc());
    // The page count is read back from the written PDF file.
    EXPECT_EQ(PdfPages(path), 3);

    // After the job, switching to landscape makes the page wider than it is tall.
    target.SetOrientation(poLandscapePage);
    EXPECT_EQ(target.Orientation(), poLandscapePage);
    EXPECT_GT(target.PageWidth(), target.PageHeight());
}

TEST_F(PageCanvasTest, AnAbortedJobLeavesNoFile)
{
    const QString path = TempPath(QStringLiteral("target-aborted.pdf"));
    QFile::remove(path);
    TPrintTarget target(path);
    ASSERT_TRUE(target.BeginDoc());
    target.Canvas().TextOut(10, 10, QStringLiteral("x"));
    // Aborting mid-job ends printing and must leave no output file behind.
    target.Abort();
    EXPECT_FALSE(target.Printing());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
