// A string grid's cells on paper, recorded on a page canvas: merged blocks
// printed once without their inner lines, a right-justified check box at
// the cell's right edge, rotated cells measured by their projection and
// turned the printer's way, and the border pen in the preview and on paper.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/FilePicture.h"
#include "grid/core/paint/InterfacedCell.h"
#include "grid/core/operations/GridPrintHost.h"

#include "platform/core/DateUtils.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/PageCanvas.h"
#include "platform/graphics/Picture.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <vector>

using grid::TExtStringGrid;
using grid::TGridPrintHost;
using grid::TPrintLayout;
using platform::TSize;

namespace {

// Marks each printed row in the canvas log, so a test can read one row.
class MarkingHost : public TGridPrintHost {
public:
    // The host writes into the canvas's own Log, so each row marker falls in among that canvas's
    // drawing records. Row() and RowY() depend on this shared list.
    MarkingHost(TExtStringGrid &grid, platform::TRecordingPageCanvas &canvas) : TGridPrintHost(grid, canvas), log(canvas.Log) {}
    void PrintCells(TPrintLayout &layout, int y, int first, int last, int row) override
    {
        // The marker reads "row R y Y", so RowY takes the fourth space-separated word as the y. It
        // is logged before the base class draws, so every drawing line of the row comes after its
        // marker.
        log << QStringLiteral("row %1 y %2").arg(row).arg(y);
        TGridPrintHost::PrintCells(layout, y, first, last, row);
    }
    QStringList &log;
};

// A white image of the laid-out page (2000 x 2800 page units) at dpi.
QImage PageImage(int dpi)
{
    // The page is 2000 x 2800 units of 0.1 mm, and 254 units make an inch. At 96 dpi, 2000 * 96 /
    // 254 truncates to 755 and 2800 * 96 / 254 to 1058. The + 1 gives 756 x 1059 pixels, which
    // keeps the truncated last pixel column and row.
    QImage image(2000 * dpi / 254 + 1, 2800 * dpi / 254 + 1, QImage::Format_RGB32);
    // The resolution is stored as dots per metre: 96 / 0.0254 rounds to 3780. A painter on the
    // image then reports the requested dpi.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // The pixel tests count colours against this white, so anything left undrawn reads as white.
    image.fill(Qt::white);
    return image;
}

// Members are built in declaration order. The image exists before the canvas takes its address,
// and host and layout, built last, bind to the grid, canvas and host above them. Reordering the
// fields would hand them objects that are not yet constructed.
struct Paper {
    // On an image of the page at dpi when asked, else on a canvas without
    // a surface that only records.
    explicit Paper(bool onImage = false, int dpi = 96)
        : form(4), image(PageImage(dpi)), canvas(onImage ? static_cast<QPaintDevice *>(&image) : nullptr)
    {
        // No fixed rows or columns and a 5 x 3 grid, so the cells printed are exactly columns 0 to
        // 4 and rows 0 to 2, and Indents reaches index 5.
        g().SetFixedCols(0);
        g().SetFixedRows(0);
        g().SetColCount(5);
        g().SetRowCount(3);
        g().PrintSettings().SetCentered(false);
        // In mmLoMetric one logical unit is 0.1 mm and y grows upward. That is why every printed y
        // is zero or below and the page height is negative.
        canvas.SetMapMode(platform::mmLoMetric);
    }
    TExtStringGrid &g() { return *form.grid; }
    int Run(grid::TPrintMode mode, bool selectedOnly = false)
    {
        // The settings are rebuilt from the grid on each call, so anything a test changes after
        // constructing Paper still counts.
        layout.Settings = TGridPrintHost::LayoutSettings(g());
        layout.Cells = grid::TPrintCells{0, 0, g().ColCount() - 1, g().RowCount() - 1};
        layout.PageWidth = 2000;
        // The page runs downward from y = 0, which this mapping mode expresses as a negative
        // height.
        layout.PageHeight = -2800;
        // The count that TPrintLayout::Run returns. The merged-block test expects 1 for its single
        // preview.
        return layout.Run(mode, 1, selectedOnly);
    }
    // The log lines of one printed row.
    QStringList Row(int row) const
    {
        // Lines logged before the first marker, such as the header or title, never belong to a
        // row.
        QStringList out;
        bool in = false;
        for (const QString &line : canvas.Log) {
            if (line.startsWith(QStringLiteral("row ")))
                in = line.startsWith(QStringLiteral("row %1 ").arg(row));
            else if (in)
                out << line;
        }
        return out;
    }
    int RowY(int row) const
    {
        // Only the first marker of the row is read, so a row printed more than once reports its
        // first y.
        for (const QString &line : canvas.Log)
            if (line.startsWith(QStringLiteral("row %1 y ").arg(row)))
                return line.section(QLatin1Char(' '), 3).toInt();
        // A row with no marker yields 0.
        return 0;
    }
    testsupport::TGridForm<TExtStringGrid> form;
    QImage image;
    platform::TRecordingPageCanvas canvas;
    // The in-class initializers run after form, image and canvas are built, so the host sees the
    // finished canvas.
    MarkingHost host{g(), canvas};
    TPrintLayout layout{host};
};

TEST(CellsOnPaperTest, ABlockMergedOverThreeColumnsPrintsOnceWithoutInnerLines)
{
    Paper p;
    p.g().SetCells(1, 1, QStringLiteral("merged"));
    p.g().MergeCells(1, 1, 3, 1);
    // The whole 5 x 3 grid goes through a single run of the preview.
    ASSERT_EQ(p.Run(grid::pmPreview), 1);
    const QStringList row = p.Row(1);
    // The quoted text appears once in row 1, so the block is written by its first cell only.
    EXPECT_EQ(row.filter(QStringLiteral("\"merged\"")).size(), 1) << row.join(QLatin1Char('\n')).toStdString();
    const int y = p.RowY(1);
    // Indents holds each column's left edge in page units. Indents[c + 1] serves as the right edge
    // of column c.
    const std::vector<int> &x = p.layout.Indents;
    // A vertical line: a move to (at, y) and a line down at the same x.
    auto vertical = [&](int at) {
        for (int i = 0; i + 1 < row.size(); ++i)
            if (row[i] == QStringLiteral("MoveTo %1,%2").arg(at).arg(y) &&
                row[i + 1].startsWith(QStringLiteral("LineTo %1,").arg(at)))
                return true;
        return false;
    };
    // The block's outer edges: the left line of column 1 (drawn one pen
    // width left of it) and the right line of column 3.
    EXPECT_TRUE(vertical(x[1] - 1));
    EXPECT_TRUE(vertical(x[4]));
    // Both the edge and one unit left of it are checked for the inner columns 2 and 3, because a
    // left line sits a pen width left of its edge.
    for (int inner : {x[2], x[2] - 1, x[3], x[3] - 1})
        EXPECT_FALSE(vertical(inner)) << inner;
    // The text spans the three widths and their gaps.
    const QString text = row.filter(QStringLiteral("\"merged\""))[0];
    // The logged text rectangle contains ",x[4]," so its right side reaches column 3's right edge
    // across the gaps of the block.
    EXPECT_TRUE(text.contains(QStringLiteral(",%1,").arg(x[4]))) << text.toStdString();
    // A cell of the row beside the block keeps its lines.
    EXPECT_TRUE(vertical(x[4] + p.layout.MaxWidths[4] + p.layout.ColumnGap));
}

TEST(CellsOnPaperTest, ARightJustifiedCheckBoxWithoutTextSitsAtTheRightEdge)
{
    Paper p;
    // Graphics must be enabled for check boxes to print at all.
    p.g().PrintSettings().SetPrintGraphics(true);
    p.g().AddCheckBox(2, 1, true, false);
    p.g().SetAlignments(2, 1, platform::taRightJustify);
    p.g().AddCheckBox(3, 1, false, false);
    p.Run(grid::pmPreview);
    // The frames come in log order: column 2's right-justified box first, then column 3's.
    const QStringList frames = p.Row(1).filter(QStringLiteral("CheckFrame"));
    ASSERT_EQ(frames.size(), 2);
    const QRegularExpression rect(QStringLiteral("CheckFrame \\((-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\)"));
    const auto right = rect.match(frames[0]);
    ASSERT_TRUE(right.hasMatch());
    // The third captured number is the box's right side, which must equal Indents[3], the right
    // edge of column 2.
    EXPECT_EQ(right.captured(3).toInt(), p.layout.Indents[3]) << frames[0].toStdString();
    EXPECT_TRUE(frames[0].endsWith(QStringLiteral("checked")));
    const auto left = rect.match(frames[1]);
    // Column 3's box must start within 10 units of that column's left edge.
    EXPECT_LT(left.captured(1).toInt(), p.layout.Indents[3] + 10) << "a left box stays at the left";
    // The word "checked" must not appear anywhere, so an unchecked box cannot log any word
    // containing it.
    EXPECT_FALSE(frames[1].contains(QStringLiteral("checked")));
}

TEST(CellsOnPaperTest, ARotatedCellIsMeasuredByItsProjectionAndTurnedThePrintersWay)
{
    Paper p;
    p.g().AddRotated(1, 1, 90, QStringLiteral("a long rotated text"));
    p.g().SetCells(2, 1, QStringLiteral("a long rotated text"));
    // No Run happens before measuring, so the settings must be built by hand.
    p.layout.Settings = TGridPrintHost::LayoutSettings(p.g());
    const TSize turned = p.host.MeasureCell(p.layout, 1, 1);
    const TSize flat = p.host.MeasureCell(p.layout, 2, 1);
    // Measured turned by 90 degrees, the cell swaps its axes against the same text laid flat in
    // column 2.
    EXPECT_EQ(turned.cx, flat.cy) << "the width of a 90-degree cell is its line height";
    EXPECT_EQ(turned.cy, flat.cx) << "its height is the text's width";

    struct Row {
        grid::TPrintMode mode;
        bool fix;
        int escapement;
    };
    // Each case gives the mode, the PrinterDriverFix setting and the expected escapement in tenths
    // of a degree. Printing with it on turns text to +900, printing with it off gives -900, and
    // the preview gives -900 even with it on.
    for (const Row &row : {Row{grid::pmPrint, true, 900}, Row{grid::pmPrint, false, -900}, Row{grid::pmPreview, true, -900}}) {
        // A new Paper per case, so the log holds only that case's run.
        Paper q;
        q.g().AddRotated(1, 1, 90, QStringLiteral("up"));
        q.host.PrinterDriverFix = row.fix;
        q.Run(row.mode);
        const QStringList out = q.Row(1).filter(QStringLiteral("\"up\""));
        ASSERT_EQ(out.size(), 1);
        EXPECT_TRUE(out[0].endsWith(QStringLiteral("escapement=%1").arg(row.escapement))) << out[0].toStdString();
    }
}

// The host remembers the widths of the texts it measured and the line
// height of each font: the same text measured again in another print font
// (size or style) takes that font's width and height, as a host that never
// measured it before answers.
TEST(CellsOnPaperTest, ATextMeasuredAgainInAnotherFontTakesThatFontsWidthAndHeight)
{
    struct Font {
        int size;
        platform::TFontStyles style;
    };
    // The list comes back to earlier fonts: index 3 repeats index 0, and index 5 repeats index 1.
    // A width or height kept from the previous font would show at those points.
    const Font fonts[] = {{10, 0}, {20, 0}, {10, platform::fsBold}, {10, 0}, {20, platform::fsBold}, {20, 0}};
    const QString text = QStringLiteral("Remembered width");
    // The same text goes into two cells. SetUseDisplayFont(false) makes the print font apply, and
    // the settings are rebuilt so the host sees the new font.
    const auto setFont = [&text](Paper &paper, const Font &font) {
        paper.g().SetCells(1, 1, text);
        paper.g().SetCells(3, 2, text);
        platform::TFont printFont = paper.g().PrintSettings().Font();
        printFont.SetSize(font.size);
        printFont.SetStyle(font.style);
        paper.g().PrintSettings().SetFont(printFont);
        paper.g().PrintSettings().SetUseDisplayFont(false);
        paper.layout.Settings = TGridPrintHost::LayoutSettings(paper.g());
    };
    // One Paper is reused across all six fonts, so its host carries everything measured before.
    // Each fresh Paper gives the answer of a host with no history.
    Paper p;
    std::vector<TSize> sizes;
    for (const Font &font : fonts) {
        setFont(p, font);
        const TSize size = p.host.MeasureCell(p.layout, 1, 1);
        const TSize again = p.host.MeasureCell(p.layout, 3, 2);
        EXPECT_EQ(again.cx, size.cx) << "the same text in another cell";
        EXPECT_EQ(again.cy, size.cy) << "the same text in another cell";
        Paper fresh;
        setFont(fresh, font);
        const TSize expected = fresh.host.MeasureCell(fresh.layout, 1, 1);
        EXPECT_EQ(size.cx, expected.cx) << font.size << " " << int(font.style);
        EXPECT_EQ(size.cy, expected.cy) << font.size << " " << int(font.style);
        sizes.push_back(size);
    }
    // A bigger size is wider and taller, bold is wider than regular, and going back to the first
    // font gives the first size exactly.
    EXPECT_GT(sizes[1].cx, sizes[0].cx);
    EXPECT_GT(sizes[1].cy, sizes[0].cy);
    EXPECT_GT(sizes[2].cx, sizes[0].cx);
    EXPECT_EQ(sizes[3].cx, sizes[0].cx);
    EXPECT_EQ(sizes[3].cy, sizes[0].cy);
}

TEST(CellsOnPaperTest, TheBorderPenKeepsItsWidthInThePreviewAndIsScaledOnPaper)
{
    // The hook asks for a 3-unit pen in every cell. The preview logs that width on each line, and
    // printing logs a width of 8.
    for (auto [mode, width] : {std::pair{grid::pmPreview, 3}, std::pair{grid::pmPrint, 8}}) {
        Paper p;
        p.g().SetCells(1, 1, QStringLiteral("x"));
        // The hook runs for each printed cell and sets the pen only, leaving the borders argument
        // alone.
        p.g().OnGetCellPrintBorder = [](platform::TObject *, int, int, platform::TPen &pen, grid::TCellBorders &) {
            pen.Width = 3;
            pen.Color = platform::clRed;
        };
        p.Run(mode);
        const QStringList lines = p.Row(1).filter(QStringLiteral("LineTo"));
        ASSERT_FALSE(lines.isEmpty());
        for (const QString &line : lines)
            EXPECT_TRUE(line.endsWith(QStringLiteral("width=%1").arg(width))) << line.toStdString();
    }
}

TEST(CellsOnPaperTest, HeaderFooterAndTitleLines)
{
    // The wall clock is pinned so the date and time text comes out the same on every run. The
    // earlier clock is kept in saved and put back at the end.
    const auto saved = platform::SetWallClock([] { return platform::EncodeDate(2026, 12, 13) + (12 * 60 + 34) / 1440.0; });
    Paper p;
    grid::TPrintSettings &s = p.g().PrintSettings();
    s.SetTime(grid::ppTopRight);
    s.SetDate(grid::ppTopRight);
    s.SetTitle(grid::ppTopLeft);
    s.SetTitleText(QStringLiteral("Alarms"));
    s.TitleLines().Add(QStringLiteral("Alpha"));
    s.TitleLines().Add(QStringLiteral("Beta"));
    s.SetPageNr(grid::ppBottomCenter);
    // A header size of 50, left size of 30 and right size of 40 explain the coordinates expected
    // below: the title at x 30 and y -50.
    s.SetHeaderSize(50);
    s.SetLeftSize(30);
    s.SetRightSize(40);
    p.Run(grid::pmPreview);
    const QStringList text = p.canvas.Log.filter(QStringLiteral("TextOut"));
    // The title text at its position, and the further lines (from the
    // second) below it.
    EXPECT_EQ(text.filter(QStringLiteral("\"Alarms \"")), QStringList({"TextOut 30,-50 \"Alarms \" escapement=0"}));
    const int hT = p.layout.HeaderTextHeight;
    // The second title line sits one header text height below the first: y = -50 -
    // HeaderTextHeight.
    EXPECT_EQ(text.filter(QStringLiteral("\"Beta\"")),
              QStringList({QStringLiteral("TextOut 30,%1 \"Beta\" escapement=0").arg(-50 - hT)}));
    EXPECT_TRUE(text.filter(QStringLiteral("\"Alpha\"")).isEmpty()) << "the first line gives way to TitleText";
    // Time then date at the top right, ending 2 mm plus RightSize from the edge.
    const QStringList right = text.filter(QStringLiteral("\" 12:34 13/12/2026\""));
    ASSERT_EQ(right.size(), 1);
    // The canvas font is set to the header font, so its TextWidth measures the date and time
    // string the way it was printed.
    p.canvas.Font.Name = p.g().PrintSettings().HeaderFont().Name();
    p.canvas.Font.Style = p.g().PrintSettings().HeaderFont().Style();
    p.canvas.Font.Height = grid::MapFontHeight(p.g().PrintSettings().HeaderFont().Size());
    const int width = p.canvas.TextWidth(QStringLiteral(" 12:34 13/12/2026"));
    // The x is 2000 - width - 20 - 40, where 20 units make 2 mm and 40 is the right size. A text
    // 300 units wide would start at 1640.
    EXPECT_TRUE(right[0].startsWith(QStringLiteral("TextOut %1,-50 ").arg(2000 - width - 20 - 40))) << right[0].toStdString();
    // A one-page job shows no total.
    EXPECT_EQ(text.filter(QStringLiteral("\"  1 \"")).size(), 1);
    platform::SetWallClock(saved);
}


// The rectangle of a logged call "Name (l,t,r,b) ...".
platform::TRect LoggedRect(const QString &line)
{
    // Only the first parenthesised group of four integers counts. A line without one gives a
    // default TRect.
    const QRegularExpression rect(QStringLiteral("\\((-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\)"));
    const auto m = rect.match(line);
    return m.hasMatch() ? platform::TRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                          m.captured(4).toInt())
                        : platform::TRect();
}

// std::nearbyint uses the current rounding mode, by default to nearest with halves to even.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// How many pixels of the image area (device pixels) have exactly this colour.
int CountColour(const QImage &image, const QRect &area, QRgb colour)
{
    // Only RGB is compared, with alpha masked off. The area's right and bottom are inclusive, as
    // QRect defines them.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The device pixels of a printed cell (page units to 96 dpi).
QRect CellPixels(Paper &p, int col, int row)
{
    const int y = p.RowY(row);
    // One printed row's height is two line gaps, the row's print height and the row spacing.
    const int step = 2 * p.layout.LineGap + p.layout.PrintRowHeight(row) + p.layout.Settings.RowSpacing;
    // The cell runs from its column's left edge to the next column's, and from the row's y down by
    // one row height in page units.
    const platform::TRect page(p.layout.Indents[col], y, p.layout.Indents[col + 1], y - step);
    const platform::TRect d = p.canvas.LPtoDP(page);
    // One device pixel is dropped on each side to leave out border lines. For device columns 100
    // to 140 the rectangle covers 101 to 138.
    return QRect(d.Left + 1, d.Top + 1, d.Right - d.Left - 2, d.Bottom - d.Top - 2);
}

TEST(CellsOnPaperTest, PicturesOfTheImageListAreStretchedSideBySideOrStacked)
{
    struct Case {
        const char *name;
        int dir; // 0: side by side
        bool sideBySide;
    };
    for (const Case &c : {Case{"side by side", 0, true}, Case{"stacked", 1, false}}) {
        Paper p;
        // Three solid 16 x 16 entries: red, green and blue, at indices 0 to 2.
        platform::TCustomImageList images(16, 16);
        for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            QImage one(16, 16, QImage::Format_RGB32);
            one.fill(colour);
            images.Add(one);
        }
        p.g().SetGridImages(&images);
        p.g().PrintSettings().SetPrintGraphics(true);
        p.g().AddMultiImage(1, 1, c.dir, grid::haLeft, grid::vaTop);
        // Three pictures go into the multi-image cell in the order 2, 0, 1. The direction chosen
        // above decides how they are laid out.
        for (int index : {2, 0, 1})
            p.g().GetCellImages(1, 1)->Add(index);
        p.g().AddImageIdx(3, 1, 1, grid::haLeft, grid::vaTop);
        p.Run(grid::pmPreview);
        const QStringList draws = p.Row(1).filter(QStringLiteral("StretchDraw"));
        // Four stretched draws: three from the multi-image cell, then one from column 3.
        ASSERT_EQ(draws.size(), 4) << c.name << "\n" << p.Row(1).join(QLatin1Char('\n')).toStdString();
        // A picture side is 16 screen pixels times ScreenScale page units, rounded. A scale of 2.5
        // would give 40.
        const int side = Round(16 * p.layout.ScreenScale);
        const platform::TRect first = LoggedRect(draws[0]);
        for (int i = 0; i < 3; ++i) {
            const platform::TRect r = LoggedRect(draws[i]);
            EXPECT_TRUE(draws[i].endsWith(QStringLiteral("16x16"))) << draws[i].toStdString();
            EXPECT_EQ(r.Right - r.Left, side) << c.name << " " << i;
            EXPECT_EQ(r.Top - r.Bottom, side) << c.name << " " << i;
            // Side by side, each left moves on by one side. Stacked, each top moves down by one
            // side, which is lower in y-up page units.
            EXPECT_EQ(r.Left, c.sideBySide ? first.Left + i * side : first.Left) << c.name << " " << i;
            EXPECT_EQ(r.Top, c.sideBySide ? first.Top : first.Top - i * side) << c.name << " " << i;
        }
        // The single image-list picture of the other cell.
        EXPECT_EQ(LoggedRect(draws[3]).Right - LoggedRect(draws[3]).Left, side);
        // images is destroyed before p, so the grid's pointer to it is cleared first.
        p.g().SetGridImages(nullptr);
    }
}

TEST(CellsOnPaperTest, AnImageKindWithoutImageListPrintsItsTextOnly)
{
    Paper p;
    platform::TCustomImageList images(16, 16);
    p.g().SetGridImages(&images);
    p.g().PrintSettings().SetPrintGraphics(true);
    p.g().AddImageIdx(1, 1, 0, grid::haLeft, grid::vaTop);
    // The list is removed before the run, so the image cell has nothing to draw from and prints
    // its text alone.
    p.g().SetGridImages(nullptr);
    p.g().SetCells(1, 1, QStringLiteral("still here"));
    p.Run(grid::pmPreview);
    EXPECT_TRUE(p.Row(1).filter(QStringLiteral("StretchDraw")).isEmpty());
    EXPECT_EQ(p.Row(1).filter(QStringLiteral("\"still here\"")).size(), 1);
}

TEST(CellsOnPaperTest, NodeBoxesShowAMinusAndForAClosedNodeAPlus)
{
    for (bool closed : {false, true}) {
        Paper p;
        p.g().PrintSettings().SetPrintGraphics(true);
        // A fourth row gives the node at row 1 rows to cover.
        p.g().SetRowCount(4);
        p.g().AddNode(1, 2);
        if (closed)
            p.g().ContractNode(1);
        p.Run(grid::pmPreview);
        const QStringList row = p.Row(1);
        const QStringList boxes = row.filter(QStringLiteral("Rectangle"));
        ASSERT_EQ(boxes.size(), 1) << row.join(QLatin1Char('\n')).toStdString();
        const platform::TRect box = LoggedRect(boxes[0]);
        // The node box is 20 page units on each side.
        EXPECT_EQ(box.Right - box.Left, 20);
        EXPECT_EQ(box.Top - box.Bottom, 20);
        const int at = row.indexOf(boxes[0]);
        // Lines inside the box after it: the minus, and the plus's stroke.
        int strokes = 0;
        // This walks the MoveTo and LineTo pairs logged after the box. Both verbs are 7 characters
        // with their space, so mid(7) starts at the coordinates. The LineTo keeps only its first
        // word, dropping trailing attributes such as the width.
        for (int i = at + 1; i + 1 < row.size(); ++i) {
            if (!row[i].startsWith(QStringLiteral("MoveTo")) || !row[i + 1].startsWith(QStringLiteral("LineTo")))
                continue;
            const QStringList a = row[i].mid(7).split(QLatin1Char(','));
            const QStringList b = row[i + 1].mid(7).section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
            const int x0 = a[0].toInt(), y0 = a[1].toInt(), x1 = b[0].toInt(), y1 = b[1].toInt();
            // A stroke counts only if it starts at or right of the box's left side, ends at or
            // left of its right side, and lies within its top and bottom. It must also not lie on
            // a side, must run horizontally or vertically, and must not be a single point.
            const bool inside = x0 >= box.Left && x1 <= box.Right && y0 <= box.Top && y1 >= box.Bottom;
            const bool edge = (y0 == y1 && (y0 == box.Top || y0 == box.Bottom)) ||
                              (x0 == x1 && (x0 == box.Left || x0 == box.Right));
            if (inside && !edge && (x0 == x1 || y0 == y1) && !(x0 == x1 && y0 == y1))
                ++strokes;
        }
        // A minus is one stroke; a plus adds the vertical one.
        EXPECT_EQ(strokes, closed ? 2 : 1) << (closed ? "plus" : "minus");
    }
}

TEST(CellsOnPaperTest, ProgressBarsPrintInvertedColoursUnlessTheyHaveTheirOwn)
{
    struct Case {
        const char *name;
        bool ownColours;
        QRgb expected;
        QRgb absent;
    };
    // Red bar (TColor $0000FF) on white: the negative is cyan on black.
    for (const Case &c : {Case{"inverted", false, qRgb(0, 255, 255), qRgb(255, 0, 0)},
                          Case{"own colours", true, qRgb(255, 0, 0), qRgb(0, 255, 255)}}) {
        // This Paper draws on an image, so the colours can be read back.
        Paper p(true);
        p.g().PrintSettings().SetPrintGraphics(true);
        if (c.ownColours)
            p.g().AddProgressEx(1, 1, platform::clRed, platform::clBlack, platform::clWhite, platform::clBlack);
        else
            p.g().AddProgress(1, 1, platform::clRed, platform::clWhite);
        p.g().SetCells(1, 1, QStringLiteral("60"));
        p.Run(grid::pmPreview);
        // Release is called before each image is read in every pixel test.
        p.canvas.Release();
        const QRect cell = CellPixels(p, 1, 1);
        // The expected colour covers more than a tenth of the cell's inner pixels, and the other
        // colour appears nowhere in it.
        EXPECT_GT(CountColour(p.image, cell, c.expected), cell.width() * cell.height() / 10) << c.name;
        EXPECT_EQ(CountColour(p.image, cell, c.absent), 0) << c.name;
    }
}

TEST(CellsOnPaperTest, ARadioGroupPrintsItsItemsButNoText)
{
    // The items stay the caller's: they outlive the grid.
    platform::TStringList items;
    items.Add(QStringLiteral("Alpha"));
    items.Add(QStringLiteral("Beta"));
    Paper p(true);
    p.g().PrintSettings().SetPrintGraphics(true);
    p.g().AddRadio(1, 1, 0, 1, &items);
    p.g().SetCells(1, 1, QStringLiteral("celltext"));
    // Fixed column widths and row heights, with both autosizes off, give the items room inside a
    // known cell.
    p.g().SetColWidths(1, 120);
    p.g().SetRowHeights(1, 50);
    p.g().PrintSettings().SetNoAutoSize(true);
    p.g().PrintSettings().SetNoAutoSizeRow(true);
    p.Run(grid::pmPreview);
    const QStringList row = p.Row(1);
    // No log line carries the cell's own text.
    EXPECT_TRUE(row.filter(QStringLiteral("celltext")).isEmpty()) << row.join(QLatin1Char('\n')).toStdString();
    p.canvas.Release();
    // The items are drawn: dark pixels inside the cell.
    const QRect cell = CellPixels(p, 1, 1);
    // At least one pixel inside the cell is not white.
    EXPECT_LT(CountColour(p.image, cell, qRgb(255, 255, 255)), cell.width() * cell.height());
}

TEST(CellsOnPaperTest, MarkupCellsAreDrawnByTheMarkupRendererAndMeasuredAtThePagesResolution)
{
    const QString markup = QStringLiteral("<b>bold</b> and <i>slanted</i> words in a markup cell that wraps");
    Paper p(true);
    p.g().SetCells(1, 1, markup);
    p.Run(grid::pmPreview);
    const QStringList row = p.Row(1);
    // No log line contains a word of the markup, so it was not written as plain text.
    EXPECT_TRUE(row.filter(QStringLiteral("bold")).isEmpty()) << "not written as plain text";
    p.canvas.Release();
    const QRect cell = CellPixels(p, 1, 1);
    EXPECT_GT(CountColour(p.image, cell, qRgb(0, 0, 0)), 20) << "the renderer drew the words";

    // Wrapped at the column's width whatever the resolution: the sizes in
    // page units agree between a screen-like and a printer-like canvas.
    platform::TSize sizes[2];
    int i = 0;
    // The same cell is measured on canvases of 96 and 600 dpi. Without a Run, the line gap is set
    // by hand.
    for (int dpi : {96, 600}) {
        Paper q;
        q.g().SetCells(1, 1, markup);
        q.g().SetColWidths(1, 90);
        q.g().PrintSettings().SetNoAutoSize(true);
        platform::TPageCanvas canvas(dpi, dpi);
        canvas.SetMapMode(platform::mmLoMetric);
        TGridPrintHost host(q.g(), canvas);
        TPrintLayout layout(host);
        layout.Settings = TGridPrintHost::LayoutSettings(q.g());
        layout.LineGap = 5;
        sizes[i++] = host.MeasureCell(layout, 1, 1);
    }
    // More than 70 page units tall, so the text wrapped at the 90-wide column.
    EXPECT_GT(sizes[0].cy, 2 * 35) << "several lines";
    // Both sizes must agree within a fifth of the 96 dpi size.
    EXPECT_NEAR(sizes[1].cy, sizes[0].cy, sizes[0].cy / 5);
    EXPECT_NEAR(sizes[1].cx, sizes[0].cx, sizes[0].cx / 5);
}

TEST(CellsOnPaperTest, AMarkupTitleIsReservedWhenCountingAsWhenDrawing)
{
    // The same grid without a title, as the reference for where the rows start.
    Paper plain;
    plain.Run(grid::pmPreview);
    Paper p(true);
    grid::TPrintSettings &s = p.g().PrintSettings();
    s.SetTitle(grid::ppTopLeft);
    s.TitleLines().Add(QStringLiteral("<b>Alarm</b> list"));
    s.TitleLines().Add(QStringLiteral("<br>second line"));
    p.layout.Settings = TGridPrintHost::LayoutSettings(p.g());
    p.layout.PageWidth = 2000;
    // The header height the host reserves before any printing. It must come out the same after the
    // run.
    const int counted = p.host.HeaderFooter(p.layout, false);
    EXPECT_GT(counted, 2 * 30) << "two lines of the header font";
    p.Run(grid::pmPreview);
    EXPECT_EQ(p.host.HeaderFooter(p.layout, false), counted);
    // Row 0 must start lower than in the plain grid by more than the reserved height.
    EXPECT_LT(p.RowY(0), plain.RowY(0) - counted) << "the rows start below the title";
    // No log line holds the title's words, so the title was not written as plain text.
    EXPECT_TRUE(p.canvas.Log.filter(QStringLiteral("Alarm")).isEmpty()) << "drawn by the renderer";
    p.canvas.Release();
    // The title area runs from x 30 to the page width, and from the bottom of the header size down
    // by the reserved height.
    const platform::TRect title = p.canvas.LPtoDP(platform::TRect(30, -s.HeaderSize(), 2000, -s.HeaderSize() - counted));
    EXPECT_GT(CountColour(p.image, QRect(title.Left, title.Top, title.Right - title.Left, title.Bottom - title.Top),
                          qRgb(0, 0, 0)),
              20);
}

TEST(CellsOnPaperTest, AGradientBackgroundRunsFromItsEndColourAtTheTopToTheCellColour)
{
    Paper p(true);
    p.g().SetColors(1, 1, platform::clRed);
    p.g().SetColorsTo(1, 1, platform::clBlue);
    // A fixed row height of 60 leaves room to sample pixels near the top and the bottom.
    p.g().SetRowHeights(1, 60);
    p.g().PrintSettings().SetNoAutoSizeRow(true);
    p.Run(grid::pmPreview);
    p.canvas.Release();
    const QRect cell = CellPixels(p, 1, 1);
    const QColor top = p.image.pixelColor(cell.center().x(), cell.top() + 2);
    const QColor bottom = p.image.pixelColor(cell.center().x(), cell.bottom() - 2);
    // The top is mostly blue, the ColorsTo colour, and the bottom mostly red, the cell colour.
    EXPECT_GT(top.blue(), 200);
    EXPECT_LT(top.red(), 60);
    EXPECT_GT(bottom.red(), 200);
    EXPECT_LT(bottom.blue(), 60);
}

TEST(CellsOnPaperTest, CustomSizeAndDrawHooksAreAskedWhilePrinting)
{
    Paper p(true);
    p.g().SetCells(2, 1, QStringLiteral("sized"));
    int sizedPrinting = 0;
    // The size hook overrides only cell (2, 1) and counts how many calls come while printing.
    p.g().OnCustomCellSize = [&](platform::TObject *, platform::TPageCanvas &, int col, int row, platform::TPoint &size,
                                 bool printing) {
        if (col == 2 && row == 1) {
            size = platform::TPoint(777, 333);
            sizedPrinting += printing;
        }
    };
    struct Drawn {
        int col, row;
        platform::TRect rect;
        bool printing;
    };
    std::vector<Drawn> drawn;
    p.g().OnCustomCellDraw = [&](platform::TObject *, platform::TCanvas &, int col, int row, platform::TGridDrawState,
                                 const platform::TRect &rect, bool printing) { drawn.push_back({col, row, rect, printing}); };
    p.layout.Settings = TGridPrintHost::LayoutSettings(p.g());
    // MeasureCell returns the hook's size unchanged.
    const TSize sized = p.host.MeasureCell(p.layout, 2, 1);
    EXPECT_EQ(sized.cx, 777);
    EXPECT_EQ(sized.cy, 333);
    p.Run(grid::pmPreview);
    // The size hook is asked more than once during the run.
    EXPECT_GT(sizedPrinting, 1);
    EXPECT_EQ(p.layout.MaxWidths[2], 777) << "the column takes the hook's width";
    // The draw hook runs once per printed cell, 5 x 3 = 15 times.
    ASSERT_EQ(int(drawn.size()), p.g().ColCount() * p.g().RowCount()) << "once per printed cell";
    for (const Drawn &d : drawn)
        EXPECT_TRUE(d.printing);
    // The calls arrive row by row, so cell (1, 1) is entry 1 * 5 + 1 = 6.
    const Drawn &cell = drawn[1 * p.g().ColCount() + 1];
    ASSERT_EQ(cell.col, 1);
    ASSERT_EQ(cell.row, 1);
    // The hook's rectangle is in device pixels: the page-unit column edge and row y are converted
    // through the canvas.
    EXPECT_EQ(cell.rect.Left, p.canvas.XToDevice(p.layout.Indents[1])) << "device pixels";
    EXPECT_EQ(cell.rect.Top, p.canvas.YToDevice(p.RowY(1)));
}

TEST(CellsOnPaperTest, EnhancedTextSizeMovesTheLineByTheOffsetAndEndsItInAnEllipsis)
{
    Paper p;
    // Enhanced text size with wrapping off and a column that does not grow, so the long line must
    // be cut.
    p.g().SetEnhTextSize(true);
    p.g().SetWordWrap(false);
    p.g().PrintSettings().SetNoAutoSize(true);
    p.g().SetCells(1, 1, QStringLiteral("a line far too long for its narrow column"));
    p.Run(grid::pmPreview);
    const QStringList out = p.Row(1).filter(QStringLiteral("far too long"));
    ASSERT_EQ(out.size(), 1);
    // The flags are read as hex after "flags=".
    const unsigned flags = out[0].section(QStringLiteral("flags="), 1).toUInt(nullptr, 16);
    EXPECT_TRUE(flags & platform::DT_END_ELLIPSIS);
    EXPECT_TRUE(flags & platform::DT_SINGLELINE);
    const platform::TRect r = LoggedRect(out[0]);
    // The text rectangle moves right by the grid's XYOffset.X screen pixels and down by its Y,
    // each scaled to page units.
    EXPECT_EQ(r.Left, p.layout.Indents[1] + Round(p.g().XYOffset().X * p.layout.ScreenScale));
    EXPECT_EQ(r.Top, p.RowY(1) - Round(p.g().XYOffset().Y * p.layout.ScreenScale));
}

TEST(CellsOnPaperTest, ThePageNumberPassesThroughTheGridsHook)
{
    struct Case {
        int cols;
        QString expected;
    };
    // One band: job page and band 1; several bands: the page in its band.
    for (const Case &c : {Case{5, QStringLiteral("[1 of band 1: 1]")}, Case{40, QStringLiteral("[1 of band 2: 1-2]")}}) {
        Paper p;
        p.g().SetColCount(c.cols);
        p.g().PrintSettings().SetPageNr(grid::ppBottomLeft);
        p.g().OnPrintGetPageNum = [](platform::TObject *, int page, int band, QString &text) {
            // The default text is wrapped inside the hook's own format, so the log shows what the
            // grid would have printed.
            text = QStringLiteral("[%1 of band %2: %3]").arg(page).arg(band).arg(text);
        };
        p.Run(grid::pmPreview);
        p.layout.PageFrom = 1;
        EXPECT_EQ(p.canvas.Log.filter(c.expected).size(), 1) << c.expected.toStdString() << "\n"
                                                               << p.canvas.Log.filter(QStringLiteral("of band")).join(QLatin1Char('\n')).toStdString();
    }
}

TEST(CellsOnPaperTest, PrintedBordersCoverTheDevicePixelsOfTheirPen)
{
    // Between two cells one line shows, a pen's width left of the column
    // edge: the right cell's background covers the left cell's right line,
    // its own left line sits beside it. The pen is one page unit in the
    // preview and scaled to page units per screen pixel on paper; its
    // device pixels are those of its converted width.
    struct Case {
        grid::TPrintMode mode;
        int penUnits;
    };
    // The pen is 1 unit wide in the preview and 3 page units on paper.
    for (const Case &c : {Case{grid::pmPreview, 1}, Case{grid::pmPrint, 3}}) {
        Paper p(true);
        p.g().PrintSettings().SetBorders(grid::pbSingle);
        p.g().PrintSettings().SetBorderColor(platform::clBlack);
        p.Run(c.mode);
        p.canvas.Release();
        // The device column of column 3's left edge, and the device rows where rows 1 and 2 start.
        const int x = p.canvas.XToDevice(p.layout.Indents[3]);
        const int yTop = p.canvas.YToDevice(p.RowY(1));
        const int yBottom = p.canvas.YToDevice(p.RowY(2));
        // The number of dark pixels the converted pen width should cover, never fewer than 1.
        const int wide = std::max(1, p.canvas.LengthToDeviceX(c.penUnits));
        // Rows 2 pixels inside the cell, clear of the horizontal lines.
        for (int y = yTop + 2; y < yBottom - 2; ++y) {
            int dark = 0;
            int first = -1;
            // Dark pixels are counted in a 9-pixel window centred on the edge, recording the first
            // one found.
            for (int dx = -4; dx <= 4; ++dx)
                if (qGray(p.image.pixel(x + dx, y)) < 128) {
                    ++dark;
                    if (first < 0)
                        first = x + dx;
                }
            ASSERT_EQ(dark, wide) << "row " << y << " mode " << c.mode;
            // The first dark pixel sits at the edge minus the pen width, converted to device
            // pixels.
            EXPECT_EQ(first, p.canvas.XToDevice(p.layout.Indents[3] - c.penUnits)) << "row " << y << " mode " << c.mode;
        }
    }
}
TEST(CellsOnPaperTest, PersistentRowSelectionPrintsTheSelectedRealRowsPastHiddenOnes)
{
    struct Case {
        bool persistent;
        QStringList printed;
    };
    // Real rows 3 and 5 selected; real row 2 hidden, so they show as
    // displayed rows 2 and 4. A persistent selection is kept by real row.
    for (const Case &c : {Case{true, {"real3", "real5"}}, Case{false, {"real3", "real5"}}}) {
        Paper p;
        p.g().SetRowCount(6);
        // Column 0 names each row by its real index.
        for (int r = 0; r < 6; ++r)
            p.g().SetCells(0, r, QStringLiteral("real%1").arg(r));
        p.g().MouseActions().SetDisjunctRowSelect(true);
        p.g().MouseActions().SetRowSelectPersistent(c.persistent);
        p.g().HideRow(2);
        // Persistent selection names the real rows 3 and 5. Otherwise the displayed rows 2 and 4
        // are chosen, which are real rows 3 and 5 once real row 2 is hidden.
        p.g().SetRowSelect(c.persistent ? 3 : 2, true);
        p.g().SetRowSelect(c.persistent ? 5 : 4, true);
        // Run rebuilds only the settings and the cell range, so the layout's selection flag is set
        // directly.
        p.layout.Selection.DisjunctRowSelect = true;
        // Only the selected rows are printed.
        p.Run(grid::pmPreview, true);
        QStringList printed;
        for (const QString &line : p.canvas.Log.filter(QStringLiteral("\"real")))
            printed << line.section(QLatin1Char('"'), 1, 1);
        EXPECT_EQ(printed, c.printed) << (c.persistent ? "persistent" : "by displayed row");
    }
}

// The rows of the area holding ink (darker than mid grey): first and last.
std::pair<int, int> InkRows(const QImage &image, const QRect &area)
{
    // These are the first and last rows with a pixel darker than mid grey, or -1 when there are
    // none.
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                // One dark pixel is enough to mark a row, so the scan moves on to the next row.
                break;
            }
    return {first, last};
}

TEST(CellsOnPaperTest, RichTextCellsPrintAsTheirDocumentAtThePagesResolution)
{
    // The rich cell and a plain cell of the same words and font size ink
    // about the same height, on a page of twice the screen's resolution.
    Paper p(true, 192);
    p.g().PrintSettings().SetBorders(grid::pbNoborder);
    p.g().SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Rich \\b Bold\\b0  gh\\par}"));
    p.g().SetCells(3, 1, QStringLiteral("Rich Bold gh"));
    p.Run(grid::pmPreview);
    const QStringList row = p.Row(1);
    EXPECT_TRUE(row.filter(QStringLiteral("rtf1")).isEmpty()) << "the source is not printed";
    // Exactly one logged line starts with the plain cell's words.
    EXPECT_TRUE(row.filter(QStringLiteral("\"Rich Bold")).size() == 1) << "only the plain cell writes text lines";
    p.canvas.Release();
    const auto rich = InkRows(p.image, CellPixels(p, 1, 1));
    const auto plain = InkRows(p.image, CellPixels(p, 3, 1));
    ASSERT_GE(rich.first, 0) << "the rich cell inked";
    ASSERT_GE(plain.first, 0);
    const int richHeight = rich.second - rich.first + 1;
    const int plainHeight = plain.second - plain.first + 1;
    // The two ink heights must match within a third of the plain cell's height.
    EXPECT_NEAR(richHeight, plainHeight, plainHeight / 3) << "rich " << richHeight << " plain " << plainHeight;
}

TEST(CellsOnPaperTest, EveryGraphicKindInksItsCellOnAPreviewPage)
{
    // The pictures and lists stay the caller's: they outlive the grid.
    platform::TBitmap bitmap(16, 16);
    bitmap.Canvas().Brush.Color = platform::clRed;
    bitmap.Canvas().FillRect(platform::TRect(0, 0, 16, 16));
    platform::TCustomImageList images(16, 16);
    for (QColor colour : {QColor(Qt::darkGreen), QColor(Qt::blue)}) {
        QImage one(16, 16, QImage::Format_RGB32);
        one.fill(colour);
        images.Add(one);
    }
    platform::TStringList items;
    items.Add(QStringLiteral("On"));
    items.Add(QStringLiteral("Off"));
    Paper p(true, 192);
    TExtStringGrid &g = p.g();
    // Seven columns, one per graphic kind, in row 1.
    g.SetColCount(7);
    g.SetRowCount(2);
    g.SetGridImages(&images);
    g.PrintSettings().SetPrintGraphics(true);
    g.PrintSettings().SetBorders(grid::pbNoborder);
    g.AddBitmap(0, 1, &bitmap, false, grid::haLeft, grid::vaTop);
    g.AddImageIdx(1, 1, 1, grid::haLeft, grid::vaTop);
    g.AddMultiImage(2, 1, 0, grid::haLeft, grid::vaTop);
    g.GetCellImages(2, 1)->Add(0);
    g.GetCellImages(2, 1)->Add(1);
    g.AddCheckBox(3, 1, true, false);
    g.AddRadio(4, 1, 0, 0, &items);
    g.AddProgress(5, 1, platform::clNavy, platform::clWhite);
    g.SetCells(5, 1, QStringLiteral("50"));
    g.AddProgressPie(6, 1, platform::clGreen, 40);
    for (int c = 0; c < 7; ++c)
        g.SetColWidths(c, 80);
    g.SetRowHeights(1, 44);
    g.PrintSettings().SetNoAutoSize(true);
    g.PrintSettings().SetNoAutoSizeRow(true);
    p.Run(grid::pmPreview);
    p.canvas.Release();
    // The top of the page, down to 300 units below row 1, is saved as a PNG in a screenshots
    // folder next to the executable.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    p.image.copy(0, 0, p.image.width(), p.canvas.YToDevice(p.RowY(1) - 300)).save(dir + QStringLiteral("/print-cell-graphics.png"));
    const char *kinds[] = {"bitmap", "image list", "images", "check box", "radio group", "progress", "pie"};
    for (int c = 0; c < 7; ++c) {
        const QRect cell = CellPixels(p, c, 1);
        // More than 20 non-white pixels in each cell.
        EXPECT_GT(cell.width() * cell.height() - CountColour(p.image, cell, qRgb(255, 255, 255)), 20) << kinds[c];
    }
    g.SetGridImages(nullptr);
}

// A cell drawing of its own: a purple swatch 12 pixels wide, as high as
// its rectangle.
class Swatch : public grid::TInterfacedPersistent, public grid::IInterfacedCell {
public:
    // 12 screen pixels wide, and 0 as the height.
    int GetWidth() const override { return 12; }
    int GetHeight() const override { return 0; }
    bool IsBackground() const override { return false; }
    void Draw(platform::TCanvas &canvas, const platform::TRect &rect, TExtStringGrid *, bool, int, int) override
    {
        canvas.Brush.Color = platform::clPurple;
        canvas.FillRect(rect);
        // Counts the draws so a test can check the cell was drawn exactly once.
        ++drawn;
    }
    int drawn = 0;
};

TEST(CellsOnPaperTest, PicturesFilePicturesIconsAndCellDrawingsAreStretchedIntoTheirPlace)
{
    testsupport::App();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/temp/print-file-picture.png");
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/temp"));
    QImage teal(10, 8, QImage::Format_RGB32);
    teal.fill(QColor(0, 128, 128));
    // The file picture reads this 10 x 8 teal image from disk.
    ASSERT_TRUE(teal.save(file));
    platform::TPicture picture;
    QImage orange(10, 8, QImage::Format_RGB32);
    orange.fill(QColor(255, 128, 0));
    picture.SetImage(orange);
    Swatch swatch;
    // Column 4 gets an interfaced cell without a drawing interface, so only its text should print.
    grid::TInterfacedPersistent plain; // no drawing interface
    // An icon whose right half is transparent: paper shows white there.
    platform::TIcon icon;
    // Columns 0 to 4 of the icon are opaque blue and the rest fully transparent.
    QImage half(10, 8, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            half.setPixelColor(x, y, QColor(0, 0, 255));
    icon.SetImage(half);

    Paper p(true);
    TExtStringGrid &g = p.g();
    g.PrintSettings().SetPrintGraphics(true);
    g.AddPicture(0, 1, &picture, false, grid::noStretch, 0, grid::haLeft, grid::vaTop);
    g.CreateFilePicture(1, 1, false, grid::noStretch, 0, grid::haLeft, grid::vaTop)->SetFilename(file);
    g.AddInterfacedCell(2, 1, &swatch);
    g.AddIcon(3, 1, &icon, grid::haLeft, grid::vaTop);
    g.PrintSettings().SetBorders(grid::pbNoborder);
    g.AddInterfacedCell(4, 1, &plain);
    g.SetCells(4, 1, QStringLiteral("text only"));
    p.Run(grid::pmPreview);
    const QStringList draws = p.Row(1).filter(QStringLiteral("StretchDraw"));
    // Four draws in column order: the picture, the file picture, the swatch and the icon.
    ASSERT_EQ(draws.size(), 4) << p.Row(1).join(QLatin1Char('\n')).toStdString();
    // Each picture in its own pixel size, stretched to that size times s.
    const double s = p.layout.ScreenScale;
    // Entries 0, 1 and 3 are the 10 x 8 images, each stretched to its own pixel size times the
    // scale.
    for (int i : {0, 1, 3}) {
        EXPECT_TRUE(draws[i].endsWith(QStringLiteral("10x8"))) << draws[i].toStdString();
        const platform::TRect r = LoggedRect(draws[i]);
        EXPECT_EQ(r.Right - r.Left, Round(10 * s));
        EXPECT_EQ(r.Top - r.Bottom, Round(8 * s));
    }
    // The swatch is drawn once and stretched to 12 screen pixels of width.
    EXPECT_EQ(swatch.drawn, 1);
    EXPECT_EQ(LoggedRect(draws[2]).Right - LoggedRect(draws[2]).Left, Round(12 * s));
    EXPECT_EQ(p.Row(1).filter(QStringLiteral("\"text only\"")).size(), 1) << "the text prints without a graphic";
    p.canvas.Release();
    // Columns 0 to 2 should show orange, teal and purple respectively.
    const QRgb expected[] = {qRgb(255, 128, 0), qRgb(0, 128, 128), qRgb(128, 0, 128)};
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(CountColour(p.image, CellPixels(p, c, 1), expected[c]), 20) << "column " << c;
    // The icon's logged page rectangle is converted to device pixels for counting.
    const platform::TRect iconPlace = p.canvas.LPtoDP(LoggedRect(draws[3]));
    const QRect iconPixels(iconPlace.Left, iconPlace.Top, iconPlace.Right - iconPlace.Left, iconPlace.Bottom - iconPlace.Top);
    EXPECT_GT(CountColour(p.image, iconPixels, qRgb(0, 0, 255)), 4) << "the icon's opaque half";
    // The transparent half must leave the page white, with no black behind it.
    EXPECT_EQ(CountColour(p.image, iconPixels, qRgb(0, 0, 0)), 0) << "no black where the icon is transparent";
}

} // namespace
