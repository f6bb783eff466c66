// The base grid's cell frame, checked on the pixels that geometry fixes,
// through the widget's own paint passes; the once-per-pass painting of
// merged blocks on the recording canvas; screenshots of the selection
// styles with an active and a hover row.

#include "tests/grid/core/BaseGridFixture.h"

#include "platform/core/Colors.h"

#include <gtest/gtest.h>

using namespace platform;
using grid::ssOffice2007;
using grid::ssVista;
using grid::ssWin7;
using gridtest::TBaseGridFixture;

namespace {

constexpr TColor LineColor = 0xC0C0C0;
constexpr TColor FixedLineColor = 0x808080;

TColor Rgb(TColor color) { return ColorToRGB(color); }

int Channel(TColor color, int shift) { return (color >> shift) & 0xFF; }

// Whether every channel of C lies between those of A and B.
bool Between(TColor c, TColor a, TColor b)
{
    for (int shift : {0, 8, 16})
        if (Channel(c, shift) < std::min(Channel(a, shift), Channel(b, shift)) ||
            Channel(c, shift) > std::max(Channel(a, shift), Channel(b, shift)))
            return false;
    return true;
}

} // namespace

TEST(BaseGridPaint, TheHiddenLastRowShowsOnlyTheGridColour)
{
    TBaseGridFixture f;
    f.grid->SetRowCount(10); // row 9 is the last one in view, at y 180..199
    f.grid->SetCells(3, 9, QStringLiteral("hidden text"));
    f.grid->CellProperties(2, 9)->SetBrushColor(clRed);
    QImage shot = f.Grab();
    ASSERT_EQ(f.Pixel(shot, 125, 190), clRed) << "shown while the row is a normal one";
    f.grid->CellData().SetHideLastRow(true);
    shot = f.Grab();
    int others = 0;
    for (int y = 180; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            others += f.Pixel(shot, x, y) != Rgb(f.grid->Color());
    EXPECT_EQ(others, 0);
    EXPECT_EQ(f.Pixel(shot, 125, 179), LineColor) << "the row above keeps its line";
}

TEST(BaseGridPaint, ThreePixelLinesAndTheContentInset)
{
    TBaseGridFixture f;
    f.grid->SetGridLineWidth(3);
    const QImage shot = f.Grab();
    // Cell (2, 2) covers (100, 40)-(150, 60): lines in its last three rows
    // and columns, offset by 2 from its edge.
    for (int y : {57, 58, 59})
        EXPECT_EQ(f.Pixel(shot, 110, y), LineColor) << "row " << y;
    EXPECT_EQ(f.Pixel(shot, 110, 56), Rgb(f.grid->Color()));
    EXPECT_EQ(f.Pixel(shot, 110, 40), Rgb(f.grid->Color())) << "no line at the top";
    for (int x : {147, 148, 149})
        EXPECT_EQ(f.Pixel(shot, x, 50), LineColor) << "column " << x;
    EXPECT_EQ(f.Pixel(shot, 146, 50), Rgb(f.grid->Color()));
    EXPECT_TRUE(f.grid->Painted.contains(QStringLiteral("2,2 103,43,147,57")));
    // Fixed cells keep 1-pixel lines and their own inset.
    EXPECT_EQ(f.Pixel(shot, 25, 59), FixedLineColor);
    EXPECT_NE(f.Pixel(shot, 25, 58), FixedLineColor);
    EXPECT_TRUE(f.grid->Painted.contains(QStringLiteral("0,2 0,40,49,58")));
}

TEST(BaseGridPaint, StyledSelectionPiecesAndTheGreyRowWithoutFocus)
{
    TBaseGridFixture f;
    f.grid->SetSelectionStyle(ssWin7);
    f.grid->SetSelection(TGridRect{2, 2, 4, 2}); // current (4, 2), focused: not painted as selected
    QImage shot = f.Grab();
    const TColor border = 0xCEA27D;
    // Cell (3, 2) at (150, 40)-(200, 60) is the middle piece: the top border
    // runs across it, its ends have no border and are filled instead.
    EXPECT_EQ(f.Pixel(shot, 150, 40), border);
    EXPECT_EQ(f.Pixel(shot, 175, 40), border);
    for (int x : {150, 198}) {
        const TColor fill = f.Pixel(shot, x, 49);
        EXPECT_NE(fill, border) << "x " << x;
        EXPECT_TRUE(Between(fill, 0xFCEBDC, 0xFCDBC1)) << "x " << x << ": " << ColorText(fill).toStdString();
    }
    // Cell (2, 2) is the left end: a border down its left edge.
    EXPECT_EQ(f.Pixel(shot, 100, 49), border);
    EXPECT_EQ(f.Pixel(shot, 225, 49), Rgb(f.grid->Color())) << "the focused current cell";

    f.other->setFocus();
    shot = f.Grab();
    const TColor grey = 0xD9D9D9;
    EXPECT_EQ(f.Pixel(shot, 175, 40), grey);
    EXPECT_EQ(f.Pixel(shot, 100, 49), grey);
    EXPECT_EQ(f.Pixel(shot, 248, 49), grey) << "the current cell, now selected, is the right end";
    EXPECT_TRUE(Between(f.Pixel(shot, 175, 49), 0xF8F8F8, 0xE5E5E5));

    f.grid->SetOptions([&] {
        TGridOptions o = f.grid->Options();
        o.Include(goDrawFocusSelected);
        return o;
    }());
    shot = f.Grab();
    EXPECT_EQ(f.Pixel(shot, 175, 40), border) << "goDrawFocusSelected keeps the style's colours";
}

TEST(BaseGridPaint, NoHorizontalLinesInColumnZeroWithNodes)
{
    for (const bool fixedColumn : {true, false}) {
        SCOPED_TRACE(fixedColumn ? "column 0 fixed" : "column 0 normal");
        TBaseGridFixture f;
        if (!fixedColumn)
            f.grid->SetFixedCols(0);
        const TColor line = fixedColumn ? FixedLineColor : LineColor;
        QImage shot = f.Grab();
        ASSERT_EQ(f.Pixel(shot, 25, 59), line);
        f.grid->Nodes = true;
        shot = f.Grab();
        EXPECT_NE(f.Pixel(shot, 25, 59), line);
        EXPECT_NE(f.Pixel(shot, 25, 79), line);
        EXPECT_EQ(f.Pixel(shot, 49, 50), line) << "the vertical line stays";
        EXPECT_EQ(f.Pixel(shot, 75, 59), LineColor) << "column 1 keeps its lines";
    }
}

TEST(BaseGridPaint, ABlockWhoseBaseCellIsScrolledAwayIsPaintedWholeAndClippedUnderTheFixedCells)
{
    TBaseGridFixture f;
    f.grid->SetColCount(12);
    f.grid->SetRowCount(30);
    f.grid->MergeCells(2, 2, 2, 2);
    f.grid->CellProperties(2, 2)->SetBrushColor(clYellow);
    f.grid->SetLeftCol(3);
    f.grid->SetTopRow(3);
    // The block covers (0, 0)-(100, 40); only (50, 20)-(100, 40) is in the
    // scrolled area.
    const QImage shot = f.Grab();
    EXPECT_EQ(f.grid->Painted.filter(QRegularExpression(QStringLiteral("^[23],[23] "))), QStringList({"2,2 1,1,99,39"}))
        << "once, from its first cell in view";
    for (const QPoint p : {QPoint(55, 25), QPoint(75, 30), QPoint(97, 37)})
        EXPECT_EQ(f.Pixel(shot, p.x(), p.y()), clYellow) << p.x() << "," << p.y();
    EXPECT_EQ(f.Pixel(shot, 99, 30), LineColor) << "the block's right line";
    EXPECT_EQ(f.Pixel(shot, 75, 39), LineColor) << "the block's bottom line";
    EXPECT_EQ(f.Pixel(shot, 75, 10), Rgb(f.grid->FixedColor())) << "not over the fixed row";
    EXPECT_EQ(f.Pixel(shot, 25, 30), Rgb(f.grid->FixedColor())) << "not over the fixed column";
    EXPECT_EQ(f.Pixel(shot, 125, 30), Rgb(f.grid->Color())) << "the cell beside the block";
}

TEST(BaseGridPaint, OnePaintCellFullPerMergedBlockPerPass)
{
    TBaseGridFixture f;
    f.grid->MergeCells(2, 2, 2, 2);
    f.grid->SetCells(2, 2, QStringLiteral("block"));
    for (int pass = 0; pass < 2; ++pass) {
        f.Grab();
        EXPECT_EQ(f.grid->Painted.filter(QStringLiteral("2,2 ")).size(), 1) << "pass " << pass;
        EXPECT_TRUE(f.grid->Painted.filter(QRegularExpression(QStringLiteral("^[23],[23] "))).size() == 1);
    }

    // The same on a recording canvas: within one pass, the base cell painted
    // first stamps the block, so its other cells paint nothing; a block met
    // first through another cell is painted once through its base.
    QImage surface(300, 200, QImage::Format_RGB32);
    const QList<QList<QPoint>> orders = {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}, {{3, 3}, {2, 3}, {3, 2}, {2, 2}}};
    for (const QList<QPoint> &order : orders) {
        TRecordingCanvas canvas(&surface);
        f.Grab(); // a new pass
        for (const QPoint &cell : order)
            f.grid->PaintCell(canvas, cell.x(), cell.y(), f.grid->CellRect(cell.x(), cell.y()), TGridDrawState());
        EXPECT_EQ(canvas.Log.filter(QStringLiteral("block")).size(), 1) << canvas.Log.join('\n').toStdString();
    }
}

TEST(BaseGridPaint, PaintCellExtPaintsASelectedCellInTheActiveRowColoursWithoutContent)
{
    // As the column-moving drag button paints its header look: cell (0, 0)
    // onto its own canvas.
    TBaseGridFixture f;
    f.grid->SetCells(0, 0, QStringLiteral("content"));
    f.grid->SetActiveRowColor(0x80FF80);
    f.grid->Painted.clear();
    QImage surface(60, 30, QImage::Format_RGB32);
    surface.fill(Qt::white);
    TRecordingCanvas canvas(&surface);
    canvas.Brush.Color = clWhite;
    f.grid->PaintCellExt(canvas, 0, 0, TRect(0, 0, 50, 20), TGridDrawState({gdSelected}));
    canvas.Release();
    EXPECT_EQ(f.Pixel(surface, 10, 10), 0x80FF80);
    EXPECT_EQ(f.Pixel(surface, 10, 19), LineColor);
    EXPECT_TRUE(canvas.Log.filter(QStringLiteral("content")).isEmpty()) << "no content";
    EXPECT_TRUE(f.grid->Painted.isEmpty());
}

TEST(BaseGridPaint, ScreenshotsOfTheSelectionStylesWithActiveAndHoverRows)
{
    const struct {
        grid::TGridSelectionStyle style;
        const char *name;
    } styles[] = {{grid::ssDefault, "default"}, {ssVista, "vista"}, {ssWin7, "win7"}, {ssOffice2007, "office2007"}};
    for (const auto &s : styles) {
        for (const bool focused : {true, false}) {
            TBaseGridFixture f;
            for (int c = 0; c < 8; ++c)
                f.grid->SetCells(c, 0, QStringLiteral("Col %1").arg(c));
            for (int r = 1; r < 12; ++r) {
                f.grid->SetCells(0, r, QString::number(r));
                for (int c = 1; c < 8; ++c)
                    f.grid->SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
            }
            f.grid->MergeCells(5, 6, 2, 2);
            f.grid->SetCells(5, 6, QStringLiteral("merged"));
            f.grid->SetSelectionStyle(s.style);
            f.grid->SetActiveRowShow(true);
            f.grid->HoverRow = true;
            f.grid->HoverRowColor = 0xE0FFE0;
            f.grid->HoverRowColorTo = 0xA0E0A0;
            f.grid->FHoverRowIdx = 5;
            f.grid->SetSelection(TGridRect{1, 2, 3, 3}); // current (3, 3): the active row is row 3
            if (!focused)
                f.other->setFocus();
            const QImage shot = f.Grab();
            const QString file = gridtest::ScreenshotDir() +
                                 QStringLiteral("/basegrid-selection-%1-%2.png")
                                     .arg(QLatin1String(s.name), focused ? QStringLiteral("focused")
                                                                         : QStringLiteral("unfocused"));
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
            // The active row's colour beside the selection, the hover row's
            // gradient from its colour towards its end colour.
            EXPECT_EQ(f.Pixel(shot, 225, 65), Rgb(clInfoBk)) << s.name;
            EXPECT_TRUE(Between(f.Pixel(shot, 125, 105), 0xE0FFE0, 0xA0E0A0)) << s.name;
        }
    }
}
