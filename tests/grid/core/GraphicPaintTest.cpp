// Cell graphics painting: the placement rectangle as a table, the rating's
// stars, the comment mark, the progress bar's text colours, a data check
// box checked only on its check-true text, painters that never raise on
// text that is no number, the tree lines, where rotated text starts and
// the in-cell scroll bar.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/paint/CellPaint.h"

#include "platform/graphics/Canvas.h"

#include "tests/support/GridForm.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

using grid::TExtStringGrid;
using platform::TColor;
using platform::TRect;

namespace {

struct TFixture {
    TFixture() : form(8)
    {
        // A one-pixel grid line and 90-pixel default columns fix the cell rectangles that the
        // pixel and log checks below depend on.
        form.grid->SetGridLineWidth(1);
        form.grid->SetDefaultColWidth(90);
        form.Show();
    }
    TExtStringGrid &g() { return *form.grid; }
    // The calls one paint of the cell makes, on Image.
    QStringList Paint(int col, int row)
    {
        // Each paint starts from a fresh white 500 × 300 image, so PixelAt only ever sees what
        // this one paint drew.
        image = QImage(500, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::TRecordingCanvas canvas(&image);
        // The recording canvas gets the grid's font, so text is measured and laid out as the grid
        // itself would do it.
        canvas.Font = g().Font();
        // Only this one cell is painted, at its real rectangle. Each drawing call is logged as a
        // line of text that starts with the call's name and, for filled shapes, ends with its
        // brush.
        g().PaintCell(canvas, col, row, g().CellRect(col, row), {});
        return canvas.Log;
    }
    // Keeps the log lines whose call name matches start, in drawing order, so tests can count and
    // index the calls of one kind.
    QStringList Lines(const QStringList &log, const QString &start)
    {
        QStringList found;
        for (const QString &line : log)
            if (line.startsWith(start))
                found << line;
        return found;
    }
    TColor PixelAt(int x, int y) const
    {
        const QRgb rgb = image.pixel(x, y);
        // Builds the platform colour with red in the low byte and blue in the high byte. It is the
        // same order the hex colours passed to the grid use, so those values compare directly.
        return TColor(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
    }
    testsupport::TGridForm<TExtStringGrid> form;
    QImage image;
};

// Produces the brush suffix that the log writes, so a filled shape's colour can be matched with
// endsWith.
QString Brush(TColor c) { return QStringLiteral("brush=") + platform::ColorText(c); }

} // namespace

TEST(GraphicPaintTest, PlacementRectangleTable)
{
    struct Row {
        grid::TCellHAlign hal;
        grid::TCellVAlign val;
        platform::TAlignment text;
        int textWidth;
        TRect expected;
    };
    // A 100 x 40 cell at (10, 20), XYOffset (2, 2): shrunk to (11, 21, 109, 59).
    const Row rows[] = {
        {grid::haLeft, grid::vaTop, platform::taLeftJustify, 0, TRect(12, 22, 28, 38)},
        {grid::haRight, grid::vaBottom, platform::taLeftJustify, 0, TRect(92, 42, 108, 58)},
        {grid::haCenter, grid::vaCenter, platform::taLeftJustify, 0, TRect(52, 32, 68, 48)},
        {grid::haBeforeText, grid::vaTop, platform::taRightJustify, 30, TRect(61, 22, 77, 38)},
        {grid::haBeforeText, grid::vaTop, platform::taCenter, 30, TRect(36, 22, 52, 38)},
        {grid::haAfterText, grid::vaTop, platform::taLeftJustify, 30, TRect(43, 22, 59, 38)},
        {grid::haAfterText, grid::vaTop, platform::taRightJustify, 30, TRect(92, 22, 108, 38)},
        {grid::haFull, grid::vaFull, platform::taLeftJustify, 0, TRect(11, 21, 109, 59)},
        {grid::haLeft, grid::vaUnderText, platform::taLeftJustify, 0, TRect(12, 43, 28, 59)},
        {grid::haLeft, grid::vaAboveText, platform::taLeftJustify, 0, TRect(12, 22, 28, 38)},
    };
    // Worked cases: haCenter gives (100 − 16) / 2 = 42, so left 52 and right 68; vaCenter gives
    // (40 − 16) / 2 = 12, so top 32. haRight ends 2 pixels inside, at 108, so left is 92. haFull
    // with vaFull returns the whole shrunk rectangle.
    for (const Row &row : rows) {
        grid::TCellGraphic g;
        g.SetCellHAlign(row.hal);
        g.SetCellVAlign(row.val);
        grid::TCellPaintState s;
        s.Graphic = &g;
        s.Rect = TRect(10, 20, 110, 60);
        // The graphic is 16 × 16 in every row; only the alignments and the text width change.
        s.Width = 16;
        s.Height = 16;
        s.TextWidth = row.textWidth;
        s.Look.HAlign = row.text;
        // The rows with a 30-pixel text width show the graphic moving with the text's
        // justification, not only with the cell alignment.
        const TRect r = grid::GraphicPlacement(s, true);
        EXPECT_EQ(r, row.expected) << int(row.hal) << "/" << int(row.val) << "/" << int(row.text);
    }
    // Check boxes follow a cell alignment that differs from the grid's.
    grid::TCellGraphic box;
    // The box is given vaTop, but the expected top of 42 is 60 − 2 − 16, the bottom position. It
    // follows Look.VAlign set to bottom, not GridVAlign set to top.
    box.SetCheckBox(true, false, true, grid::haBeforeText, grid::vaTop);
    grid::TCellPaintState s;
    s.Graphic = &box;
    s.Rect = TRect(10, 20, 110, 60);
    s.Width = 16;
    s.Height = 16;
    s.GridVAlign = grid::vtaTop;
    s.Look.VAlign = grid::vtaBottom;
    EXPECT_EQ(grid::GraphicPlacement(s, true).Top, 42);
}

TEST(GraphicPaintTest, ARatingOf23OverFiveStarsShowsTwoFullAHalfAndTwoEmpty)
{
    TFixture f;
    // Five stars; the first colour is used for filled stars and the second for empty ones.
    f.g().AddRating(2, 2, 5, 0x00C0FF, 0xC0C0C0);
    f.g().SetCells(2, 2, QStringLiteral("2.3"));
    const QStringList polygons = f.Lines(f.Paint(2, 2), QStringLiteral("Polygon("));
    QStringList brushes;
    for (const QString &line : polygons)
        brushes << line.mid(line.lastIndexOf(QStringLiteral("brush=")));
    const QString full = Brush(0x00C0FF), empty = Brush(0xC0C0C0);
    // 2.3 gives two full stars, then the third drawn empty with a partial fill on top, then two
    // empty stars. That makes six polygons for five stars, with the fill fourth in order.
    EXPECT_EQ(brushes, (QStringList{full, full, empty, full, empty, empty}));
    // The half star covers only the third star's left part.
    ASSERT_EQ(polygons.size(), 6);
    // The partial fill polygon must differ from the third star's outline, so only part of that
    // star is filled.
    EXPECT_NE(polygons[3], polygons[2]);
}

TEST(GraphicPaintTest, TextThatIsNoNumberPaintsAsZero)
{
    TFixture f;
    f.g().AddRating(1, 1, 3, 0x00C0FF, 0xC0C0C0);
    f.g().SetCells(1, 1, QStringLiteral("lots"));
    f.g().AddProgress(2, 1, 0x0000FF, 0xFFFFFF);
    f.g().SetCells(2, 1, QStringLiteral("n/a"));
    f.g().AddExtProgress(3, 1, 0, 10);
    f.g().SetCells(3, 1, QStringLiteral("x"));
    f.g().AddRangeIndicator(4, 1, 10, 0x0000FF, 0x00FF00, true);
    f.g().SetCells(4, 1, QStringLiteral("?"));
    // An eight-pixel list holding a single image, so only index 0 is valid.
    platform::TCustomImageList images(8, 8);
    images.Add(QImage(8, 8, QImage::Format_RGB32));
    f.g().SetGridImages(&images);
    f.g().AddDataImage(5, 1, 0, grid::haLeft, grid::vaTop);
    f.g().SetCells(5, 1, QStringLiteral("7")); // beyond the list
    f.g().AddImageIdx(6, 1, 99, grid::haLeft, grid::vaTop);
    // Every painter must treat text that is no number, or an index outside the list, without
    // throwing.
    for (int c = 1; c <= 6; ++c)
        EXPECT_NO_THROW(f.Paint(c, 1)) << c;
    const QStringList rating = f.Lines(f.Paint(1, 1), QStringLiteral("Polygon("));
    // "lots" counts as zero: three star polygons, with no partial fill added.
    EXPECT_EQ(rating.size(), 3) << "three empty stars";
    EXPECT_TRUE(f.Lines(f.Paint(5, 1), QStringLiteral("DrawImage(")).isEmpty()) << "an image outside the list";
    EXPECT_TRUE(f.Lines(f.Paint(6, 1), QStringLiteral("DrawImage(")).isEmpty());
    f.g().SetCells(5, 1, QStringLiteral("0"));
    // With index 0 the image is drawn, so its absence above came from the index and not from the
    // setup.
    EXPECT_FALSE(f.Lines(f.Paint(5, 1), QStringLiteral("DrawImage(")).isEmpty());
    // No error may have been reported on the form during any of these paints.
    EXPECT_TRUE(f.form.Errors.isEmpty());
}

TEST(GraphicPaintTest, NoCommentMarkWhenTheCommentColourIsNone)
{
    TFixture f;
    f.g().AddComment(2, 2, QStringLiteral("note"));
    const QStringList marks = f.Lines(f.Paint(2, 2), QStringLiteral("Polygon("));
    ASSERT_EQ(marks.size(), 1);
    // A plain comment's mark is a single polygon in the default comment colour.
    EXPECT_TRUE(marks[0].endsWith(Brush(0x0000FF))) << marks[0].toStdString();
    f.g().AddColorComment(3, 2, QStringLiteral("note"), 0x00FF00);
    const QStringList own = f.Lines(f.Paint(3, 2), QStringLiteral("Polygon("));
    ASSERT_EQ(own.size(), 1);
    EXPECT_TRUE(own[0].endsWith(Brush(0x00FF00))) << "the comment's own colour";
    // Setting the look's comment colour to none removes even the plain comment's mark; the cell
    // with its own colour is not repainted here.
    f.g().ControlLook().SetCommentColor(platform::clNone);
    EXPECT_TRUE(f.Lines(f.Paint(2, 2), QStringLiteral("Polygon(")).isEmpty());
}

TEST(GraphicPaintTest, AProgressCellShowsItsTextInTheInvertedColours)
{
    TFixture f;
    f.g().AddProgress(2, 2, 0x0000FF, 0xFFFFFF);
    f.g().SetCells(2, 2, QStringLiteral("40"));
    // The percentage is drawn twice. The first text uses 0xFFFF00, the 24-bit inverse of the bar
    // colour 0x0000FF. The second uses 0x000000, the inverse of the 0xFFFFFF background. "40" is
    // shown with a percent sign.
    const QStringList texts = f.Lines(f.Paint(2, 2), QStringLiteral("TextRect("));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"40%\"")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("font=") + platform::ColorText(0xFFFF00))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("font=") + platform::ColorText(0x000000))) << texts[1].toStdString();
    // Given text colours replace the inverted ones.
    f.g().AddProgressEx(3, 2, 0x0000FF, 0x00FF00, 0xFFFFFF, 0xFF0000);
    f.g().SetCells(3, 2, QStringLiteral("40"));
    const QStringList given = f.Lines(f.Paint(3, 2), QStringLiteral("TextRect("));
    ASSERT_EQ(given.size(), 2);
    EXPECT_TRUE(given[0].contains(QStringLiteral("font=") + platform::ColorText(0x00FF00)));
    EXPECT_TRUE(given[1].contains(QStringLiteral("font=") + platform::ColorText(0xFF0000)));
}

TEST(GraphicPaintTest, AnXPProgressWhoseMinimumIsItsMaximumShowsZeroPercent)
{
    // Minimum equals maximum gives 0 rather than a division by zero. 5 in 0..10 gives 50. −30 is
    // 30 from the minimum, which is 300 percent, capped at 100.
    EXPECT_EQ(grid::XPProgressPercent(5, 5, 5), 0);
    EXPECT_EQ(grid::XPProgressPercent(5, 0, 10), 50);
    EXPECT_EQ(grid::XPProgressPercent(-30, 0, 10), 100) << "the distance from the minimum, at most 100";
    TFixture f;
    // A cell whose range is 3..3 must paint without throwing and show "0%".
    f.g().AddExtProgress(2, 2, 3, 3);
    f.g().SetCells(2, 2, QStringLiteral("3"));
    QStringList log;
    EXPECT_NO_THROW(log = f.Paint(2, 2));
    bool zero = false;
    for (const QString &line : log)
        zero = zero || line.contains(QStringLiteral("\"0%\""));
    EXPECT_TRUE(zero);
}

TEST(GraphicPaintTest, ADataCheckBoxIsCheckedOnlyOnTheCheckTrueText)
{
    TFixture f;
    f.g().ControlLook().SetControlStyle(grid::csWinXP);
    f.g().ControlLook().SetNoDisabledCheckRadioLook(true);
    // The state comes from the cell text, so each row only changes the text and repaints.
    f.g().AddCheckBox(2, 2, false, true);
    struct Row {
        const char *text;
        bool ticked;
    } rows[] = {{"Y", true}, {"N", false}, {"y", false}, {"Yes", false}, {"", false}};
    for (const Row &row : rows) {
        f.g().SetCells(2, 2, QString::fromLatin1(row.text));
        const QStringList draws = f.Lines(f.Paint(2, 2), QStringLiteral("Draw("));
        ASSERT_EQ(draws.size(), 1) << row.text;
        // Captures the origin of the single 13 × 13 box the XP look draws.
        static const QRegularExpression at(QStringLiteral("^Draw\\((-?\\d+),(-?\\d+),13x13"));
        const QRegularExpressionMatch m = at.match(draws[0]);
        ASSERT_TRUE(m.hasMatch()) << draws[0].toStdString();
        const int x = m.captured(1).toInt();
        const int y = m.captured(2).toInt();
        // The tick of the XP look crosses (3, 7) of the box.
        EXPECT_EQ(f.PixelAt(x + 3, y + 7) == 0x21A121, row.ticked) << row.text;
        // The frame pixel must be the same in every state; SetNoDisabledCheckRadioLook keeps it
        // from showing the disabled frame.
        EXPECT_EQ(f.PixelAt(x, y), 0x80511Cu) << "the box's frame";
    }
}

TEST(GraphicPaintTest, ACheckBoxIsPaintedDisabledWhenTheCellCannotBeEdited)
{
    TFixture f;
    f.g().ControlLook().SetControlStyle(grid::csWinXP);
    f.g().AddCheckBox(2, 2, true, false);
    // Reads the pixel at the origin of the first logged box draw. If no draw was logged, it
    // returns a value that matches neither expected frame, so both checks fail.
    const auto frameAt = [&] {
        const QStringList draws = f.Lines(f.Paint(2, 2), QStringLiteral("Draw("));
        static const QRegularExpression at(QStringLiteral("^Draw\\((-?\\d+),(-?\\d+),"));
        const QRegularExpressionMatch m = at.match(draws.value(0));
        return m.hasMatch() ? f.PixelAt(m.captured(1).toInt(), m.captured(2).toInt()) : TColor(0x12345678);
    };
    // Without SetNoDisabledCheckRadioLook, a grid that cannot edit gives the box the disabled
    // frame colour.
    EXPECT_EQ(frameAt(), 0xB0B8B8u) << "the grid does not edit: the disabled frame";
    f.g().ControlLook().SetNoDisabledCheckRadioLook(true);
    EXPECT_EQ(frameAt(), 0x80511Cu);
}

TEST(GraphicPaintTest, NodeRowsGetTheirGlyphAndTreeLines)
{
    TFixture f;
    f.g().CellNode().SetNodeType(grid::cnFlat);
    // A node headed at row 1; painting column 0 of that row draws its glyph.
    f.g().AddNode(1, 3);
    const QStringList node = f.Paint(0, 1);
    bool box = false;
    // Among the rectangles drawn, the flat node box must be filled with 0xC0C0C0.
    for (const QString &line : f.Lines(node, QStringLiteral("Rectangle(")))
        box = box || line.endsWith(Brush(0xC0C0C0));
    EXPECT_TRUE(box) << "the flat box in the node colour";
    const QStringList child = f.Paint(0, 2);
    // Row 2, inside the node, must get line segments for the tree.
    EXPECT_FALSE(f.Lines(child, QStringLiteral("LineTo(")).isEmpty()) << "tree lines";
    f.g().CellNode().SetShowTree(false);
    const QStringList bare = f.Paint(0, 2);
    // With the tree hidden, fewer segments are drawn; the check does not require zero.
    EXPECT_LT(f.Lines(bare, QStringLiteral("LineTo(")).size(), f.Lines(child, QStringLiteral("LineTo(")).size());
}

TEST(GraphicPaintTest, RotatedTextStartsWhereTheGridPlacesTurnedText)
{
    TFixture f;
    f.g().AddRotated(2, 2, 90, QStringLiteral("up"));
    f.g().SetAlignments(2, 2, platform::taRightJustify);
    const QStringList texts = f.Lines(f.Paint(2, 2), QStringLiteral("TextRect("));
    ASSERT_EQ(texts.size(), 1);
    // The angle of 90 passed to AddRotated appears as 900 in the log.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("turned=900")));
    // The start point is the grid's placement of the turned text in the
    // rectangle the graphic is painted on (the logged clip, grown by 2).
    static const QRegularExpression at(
        QStringLiteral("^TextRect\\((-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),"));
    const QRegularExpressionMatch m = at.match(texts[0]);
    ASSERT_TRUE(m.hasMatch()) << texts[0].toStdString();
    // The first four captures are the logged clip. Growing it by 2 on each side recovers the
    // rectangle the graphic was painted on.
    TRect placed(m.captured(1).toInt() - 2, m.captured(2).toInt() - 2, m.captured(3).toInt() + 2,
                 m.captured(4).toInt() + 2);
    const TRect cell = f.g().CellRect(2, 2);
    // Horizontally that rectangle must lie within 2 pixels of the cell in total.
    EXPECT_LE(std::abs(placed.Left - cell.Left) + std::abs(placed.Right - cell.Right), 2);
    // CalcRotatedTextRect measures with the grid's own canvas, so that canvas needs the same font
    // the recording canvas got.
    f.g().Canvas().Font = f.g().Font();
    // placed is overwritten with the grid's placement. Its left and top must equal captures 5 and
    // 6, the start point in the log.
    f.g().CalcRotatedTextRect(placed, 90, QStringLiteral("up"), platform::taRightJustify, grid::vtaTop);
    EXPECT_EQ(m.captured(5).toInt(), placed.Left);
    EXPECT_EQ(m.captured(6).toInt(), placed.Top);
}

TEST(GraphicPaintTest, AnInCellScrollBarTakesTheRightEdge)
{
    TFixture f;
    f.g().SetCells(2, 2, QStringLiteral("text"));
    // The right edge of the rectangle the text is drawn in.
    const auto textRight = [&](const QStringList &log) {
        // The third number after the text is the right edge of its rectangle. The lambda returns
        // −1 if the text was never drawn.
        static const QRegularExpression re(QStringLiteral("^DrawText\\(\"text\",(-?\\d+),(-?\\d+),(-?\\d+),"));
        for (const QString &line : log)
            if (const QRegularExpressionMatch m = re.match(line); m.hasMatch())
                return m.captured(3).toInt();
        return -1;
    };
    const int plain = textRight(f.Paint(2, 2));
    f.g().AddScrollBar(2, 2, false);
    const int withBar = textRight(f.Paint(2, 2));
    const TRect cell = f.g().CellRect(2, 2);
    ASSERT_GT(plain, 0);
    // With the bar, the text rectangle must end more than 8 pixels further left.
    EXPECT_LT(withBar, plain - 8) << "the text loses the bar's width";
    // The bar is drawn (not the cell's white) at the right edge.
    EXPECT_NE(f.PixelAt(cell.Right - 4, cell.Top + cell.Height() / 2), platform::clWhite);
}

TEST(GraphicPaintTest, ABalloonDoesNotGrayItsCheckBox)
{
    // The balloon flag shares the field that grays a row check box.
    TFixture f;
    f.g().ControlLook().SetControlStyle(grid::csClassic);
    f.g().ControlLook().SetNoDisabledCheckRadioLook(true);
    // An enabled, unchecked box in the classic style, so the later check does not depend on the
    // disabled look.
    f.g().AddCheckBox(2, 2, true, false);
    const QStringList plain = f.Paint(2, 2);
    f.g().AddBalloon(2, 2, QStringLiteral("t"), QStringLiteral("x"), grid::biInfo);
    // Adding the balloon must leave the logged drawing calls exactly as they were.
    EXPECT_EQ(f.Paint(2, 2), plain);
    // Grayed draws otherwise than checked in the same cell.
    f.g().AddCheckBox(3, 2, grid::cbGrayed);
    const QStringList grayed = f.Paint(3, 2);
    // Re-adding the box in cell (3, 2) as checked must change the log, so grayed is a state of its
    // own.
    f.g().AddCheckBox(3, 2, grid::cbChecked);
    EXPECT_NE(f.Paint(3, 2), grayed);
}
