// A string grid's cells on paper, recorded on a page canvas: merged blocks
// printed once without their inner lines, a right-justified check box at
// the cell's right edge, rotated cells measured by their projection and
// turned the printer's way, and the border pen in the preview and on paper.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridPrintHost.h"

#include "platform/core/DateUtils.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/PageCanvas.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using grid::TExtStringGrid;
using grid::TGridPrintHost;
using grid::TPrintLayout;
using platform::TSize;

namespace {

// Marks each printed row in the canvas log, so a test can read one row.
class MarkingHost : public TGridPrintHost {
public:
    MarkingHost(TExtStringGrid &grid, platform::TRecordingPageCanvas &canvas) : TGridPrintHost(grid, canvas), log(canvas.Log) {}
    void PrintCells(TPrintLayout &layout, int y, int first, int last, int row) override
    {
        log << QStringLiteral("row %1 y %2").arg(row).arg(y);
        TGridPrintHost::PrintCells(layout, y, first, last, row);
    }
    QStringList &log;
};

struct Paper {
    Paper() : form(4)
    {
        g().SetFixedCols(0);
        g().SetFixedRows(0);
        g().SetColCount(5);
        g().SetRowCount(3);
        g().PrintSettings().SetCentered(false);
        canvas.SetMapMode(platform::mmLoMetric);
    }
    TExtStringGrid &g() { return *form.grid; }
    int Run(grid::TPrintMode mode)
    {
        layout.Settings = TGridPrintHost::LayoutSettings(g());
        layout.Cells = grid::TPrintCells{0, 0, g().ColCount() - 1, g().RowCount() - 1};
        layout.PageWidth = 2000;
        layout.PageHeight = -2800;
        return layout.Run(mode, 1, false);
    }
    // The log lines of one printed row.
    QStringList Row(int row) const
    {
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
        for (const QString &line : canvas.Log)
            if (line.startsWith(QStringLiteral("row %1 y ").arg(row)))
                return line.section(QLatin1Char(' '), 3).toInt();
        return 0;
    }
    testsupport::TGridForm<TExtStringGrid> form;
    platform::TRecordingPageCanvas canvas{96, 96};
    MarkingHost host{g(), canvas};
    TPrintLayout layout{host};
};

TEST(CellsOnPaperTest, ABlockMergedOverThreeColumnsPrintsOnceWithoutInnerLines)
{
    Paper p;
    p.g().SetCells(1, 1, QStringLiteral("merged"));
    p.g().MergeCells(1, 1, 3, 1);
    ASSERT_EQ(p.Run(grid::pmPreview), 1);
    const QStringList row = p.Row(1);
    EXPECT_EQ(row.filter(QStringLiteral("\"merged\"")).size(), 1) << row.join(QLatin1Char('\n')).toStdString();
    const int y = p.RowY(1);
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
    for (int inner : {x[2], x[2] - 1, x[3], x[3] - 1})
        EXPECT_FALSE(vertical(inner)) << inner;
    // The text spans the three widths and their gaps.
    const QString text = row.filter(QStringLiteral("\"merged\""))[0];
    EXPECT_TRUE(text.contains(QStringLiteral(",%1,").arg(x[4]))) << text.toStdString();
    // A cell of the row beside the block keeps its lines.
    EXPECT_TRUE(vertical(x[4] + p.layout.MaxWidths[4] + p.layout.ColumnGap));
}

TEST(CellsOnPaperTest, ARightJustifiedCheckBoxWithoutTextSitsAtTheRightEdge)
{
    Paper p;
    p.g().PrintSettings().SetPrintGraphics(true);
    p.g().AddCheckBox(2, 1, true, false);
    p.g().SetAlignments(2, 1, platform::taRightJustify);
    p.g().AddCheckBox(3, 1, false, false);
    p.Run(grid::pmPreview);
    const QStringList frames = p.Row(1).filter(QStringLiteral("CheckFrame"));
    ASSERT_EQ(frames.size(), 2);
    const QRegularExpression rect(QStringLiteral("CheckFrame \\((-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\)"));
    const auto right = rect.match(frames[0]);
    ASSERT_TRUE(right.hasMatch());
    EXPECT_EQ(right.captured(3).toInt(), p.layout.Indents[3]) << frames[0].toStdString();
    EXPECT_TRUE(frames[0].endsWith(QStringLiteral("checked")));
    const auto left = rect.match(frames[1]);
    EXPECT_LT(left.captured(1).toInt(), p.layout.Indents[3] + 10) << "a left box stays at the left";
    EXPECT_FALSE(frames[1].contains(QStringLiteral("checked")));
}

TEST(CellsOnPaperTest, ARotatedCellIsMeasuredByItsProjectionAndTurnedThePrintersWay)
{
    Paper p;
    p.g().AddRotated(1, 1, 90, QStringLiteral("a long rotated text"));
    p.g().SetCells(2, 1, QStringLiteral("a long rotated text"));
    p.layout.Settings = TGridPrintHost::LayoutSettings(p.g());
    const TSize turned = p.host.MeasureCell(p.layout, 1, 1);
    const TSize flat = p.host.MeasureCell(p.layout, 2, 1);
    EXPECT_EQ(turned.cx, flat.cy) << "the width of a 90-degree cell is its line height";
    EXPECT_EQ(turned.cy, flat.cx) << "its height is the text's width";

    struct Row {
        grid::TPrintMode mode;
        bool fix;
        int escapement;
    };
    for (const Row &row : {Row{grid::pmPrint, true, 900}, Row{grid::pmPrint, false, -900}, Row{grid::pmPreview, true, -900}}) {
        Paper q;
        q.g().AddRotated(1, 1, 90, QStringLiteral("up"));
        q.host.PrinterDriverFix = row.fix;
        q.Run(row.mode);
        const QStringList out = q.Row(1).filter(QStringLiteral("\"up\""));
        ASSERT_EQ(out.size(), 1);
        EXPECT_TRUE(out[0].endsWith(QStringLiteral("escapement=%1").arg(row.escapement))) << out[0].toStdString();
    }
}

TEST(CellsOnPaperTest, TheBorderPenKeepsItsWidthInThePreviewAndIsScaledOnPaper)
{
    for (auto [mode, width] : {std::pair{grid::pmPreview, 3}, std::pair{grid::pmPrint, 8}}) {
        Paper p;
        p.g().SetCells(1, 1, QStringLiteral("x"));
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
    s.SetHeaderSize(50);
    s.SetLeftSize(30);
    s.SetRightSize(40);
    p.Run(grid::pmPreview);
    const QStringList text = p.canvas.Log.filter(QStringLiteral("TextOut"));
    // The title text at its position, and the further lines (from the
    // second) below it.
    EXPECT_EQ(text.filter(QStringLiteral("\"Alarms \"")), QStringList({"TextOut 30,-50 \"Alarms \" escapement=0"}));
    const int hT = p.layout.HeaderTextHeight;
    EXPECT_EQ(text.filter(QStringLiteral("\"Beta\"")),
              QStringList({QStringLiteral("TextOut 30,%1 \"Beta\" escapement=0").arg(-50 - hT)}));
    EXPECT_TRUE(text.filter(QStringLiteral("\"Alpha\"")).isEmpty()) << "the first line gives way to TitleText";
    // Time then date at the top right, ending 2 mm plus RightSize from the edge.
    const QStringList right = text.filter(QStringLiteral("\" 12:34 13/12/2026\""));
    ASSERT_EQ(right.size(), 1);
    p.canvas.Font.Name = p.g().PrintSettings().HeaderFont().Name();
    p.canvas.Font.Style = p.g().PrintSettings().HeaderFont().Style();
    p.canvas.Font.Height = grid::MapFontHeight(p.g().PrintSettings().HeaderFont().Size());
    const int width = p.canvas.TextWidth(QStringLiteral(" 12:34 13/12/2026"));
    EXPECT_TRUE(right[0].startsWith(QStringLiteral("TextOut %1,-50 ").arg(2000 - width - 20 - 40))) << right[0].toStdString();
    // A one-page job shows no total.
    EXPECT_EQ(text.filter(QStringLiteral("\"  1 \"")).size(), 1);
    platform::SetWallClock(saved);
}

} // namespace
