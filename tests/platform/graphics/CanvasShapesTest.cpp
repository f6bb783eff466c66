// The canvas's shapes, fills, text variants and image drawing.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include "tests/support/PixelRows.h"
#include "tests/support/TestApp.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace platform;

namespace {

// A canvas whose text is 6 pixels per character and 10 pixels high.
class FixedMetricsCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;
    // The fixed metrics make the ellipsis and measuring results exact: 6 pixels per UTF-16 unit
    // and 10 pixels high, whatever the font.
    TSize TextExtent(const QString &text) const override { return TSize(6 * int(text.size()), 10); }
};

// This fixture makes sure the test application exists before any canvas or font is used. Its
// helpers build a white surface and read it back as characters or as an inked box.
class CanvasShapes : public ::testing::Test {
protected:
    void SetUp() override { testsupport::App(); }

    // The pen is black and the brush red, so outlines read as '#' and fills as 'r'.
    static std::unique_ptr<TBitmap> Surface(int w, int h)
    {
        auto bitmap = std::make_unique<TBitmap>(w, h);
        bitmap->Canvas().Pen.Color = clBlack;
        bitmap->Canvas().Brush.Color = clRed;
        return bitmap;
    }

    // '.' white, '#' black, 'r' red, 'b' blue, '?' other.
    static QStringList Rows(TBitmap &bitmap) { return testsupport::Rows(bitmap, {{clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}}); }

    // Bounding box of the pixels that are not white.
    static TRect Inked(TBitmap &bitmap)
    {
        // The box starts inverted, with Left and Top huge and Right and Bottom at -1, so the first
        // non-white pixel sets all four. A blank bitmap returns the box unchanged, which the tests
        // detect through Right == -1.
        TRect box(1 << 20, 1 << 20, -1, -1);
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.Canvas().Pixel(x, y) != clWhite) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    // Right and Bottom are exclusive, one past the last inked pixel.
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        return box;
    }
};

} // namespace

TEST_F(CanvasShapes, PolygonOutlinesThroughItsPointsAndFillsInside)
{
    auto b = Surface(7, 6);
    // The outline runs through the corner points themselves, so edges lie on rows 1 and 4 and
    // columns 1 and 5, with the red fill strictly between them.
    b->Canvas().Polygon({TPoint(1, 1), TPoint(5, 1), TPoint(5, 4), TPoint(1, 4)});
    EXPECT_EQ(Rows(*b), QStringList({
                            ".......",
                            ".#####.",
                            ".#rrr#.",
                            ".#rrr#.",
                            ".#####.",
                            ".......",
                        }));
    auto none = Surface(4, 4);
    // A single point draws nothing, neither outline nor fill.
    none->Canvas().Polygon({TPoint(1, 1)});
    EXPECT_EQ(Inked(*none).Right, -1);
}

TEST_F(CanvasShapes, EllipseAndPieStayInsideTheirBox)
{
    auto b = Surface(14, 12);
    // The box is exclusive: (2,1,12,11) inks exactly columns 2 to 11 and rows 1 to 10, touching
    // all four sides.
    b->Canvas().Ellipse(2, 1, 12, 11);
    EXPECT_EQ(Inked(*b), TRect(2, 1, 12, 11));
    EXPECT_EQ(b->Canvas().Pixel(7, 6), clRed);
    EXPECT_EQ(b->Canvas().Pixel(2, 1), clWhite); // corners stay out

    // The quarter from twelve o'clock counter-clockwise to nine o'clock.
    auto pie = Surface(21, 21);
    pie->Canvas().Pie(0, 0, 21, 21, 10, 0, 0, 10);
    EXPECT_EQ(pie->Canvas().Pixel(5, 5), clRed);     // upper left: inside
    EXPECT_EQ(pie->Canvas().Pixel(15, 5), clWhite);  // upper right: outside
    EXPECT_EQ(pie->Canvas().Pixel(5, 15), clWhite);  // lower left: outside
    EXPECT_EQ(pie->Canvas().Pixel(15, 15), clWhite); // lower right: outside
}

TEST_F(CanvasShapes, FloodFillStopsAtTheBorderColourOrKeepsToOneSurface)
{
    auto b = Surface(9, 7);
    TCanvas &c = b->Canvas();
    // A clear brush draws only the black border, leaving the inside white for the fill to find.
    c.Brush.Style = bsClear;
    c.Rectangle(1, 1, 8, 6);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clRed;
    // fsBorder spreads from (4,3) until it meets black, which fills exactly the inside of the
    // rectangle.
    ASSERT_TRUE(c.FloodFill(4, 3, clBlack, fsBorder));
    EXPECT_EQ(Rows(*b), QStringList({
                            ".........",
                            ".#######.",
                            ".#rrrrr#.",
                            ".#rrrrr#.",
                            ".#rrrrr#.",
                            ".#######.",
                            ".........",
                        }));
    // The surface fill replaces the white outside only.
    c.Brush.Color = clBlue;
    // fsSurface spreads over pixels of the given colour. The white ring around the rectangle is
    // connected, so all of it turns blue, while the black border keeps the spread out of the red
    // inside.
    ASSERT_TRUE(c.FloodFill(0, 0, clWhite, fsSurface));
    EXPECT_EQ(Rows(*b).at(0), QString("bbbbbbbbb"));
    EXPECT_EQ(Rows(*b).at(3), QString("b#rrrrr#b"));
    // The clip rectangle limits the fill; a start outside it fills nothing.
    auto clipped = Surface(6, 1);
    clipped->Canvas().SetClipRect(TRect(0, 0, 3, 1));
    // The white run continues to column 5, but the fill stops at the clip's right edge at column
    // 3. A start at column 4 lies outside the clip and returns false.
    EXPECT_TRUE(clipped->Canvas().FloodFill(0, 0, clWhite, fsSurface));
    EXPECT_FALSE(clipped->Canvas().FloodFill(4, 0, clWhite, fsSurface));
    EXPECT_EQ(Rows(*clipped).at(0), QString("rrr..."));
}

TEST_F(CanvasShapes, FloodFillNeedsAReadableSurface)
{
    // The canvas only gets a painter through BeginPaint and has no image of its own to read pixels
    // from, so FloodFill returns false.
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    TCanvas c;
    c.BeginPaint(&painter);
    EXPECT_FALSE(c.FloodFill(1, 1, clBlack, fsBorder));
    c.EndPaint();
}

TEST_F(CanvasShapes, AClipEndsWithItsPaint)
{
    QImage first(6, 4, QImage::Format_RGB32);
    first.fill(Qt::black);
    TCanvas c;
    {
        QPainter painter(&first);
        // The paint rectangle becomes the starting clip for this paint.
        c.BeginPaint(&painter, TRect(0, 0, 2, 2));
        // Saved and restored as painters do: the paint rectangle is kept.
        const TRect saved = c.ClipRect();
        c.SetClipRect(TRect(0, 0, 1, 1));
        c.SetClipRect(saved);
        c.EndPaint();
    }
    QImage second(6, 4, QImage::Format_RGB32);
    second.fill(Qt::black);
    {
        QPainter painter(&second);
        // The same canvas object is reused, so its clip must come from the new paint's rectangle
        // and not from the 2x2 rectangle of the first paint.
        c.BeginPaint(&painter, TRect(0, 0, 6, 4));
        EXPECT_EQ(c.ClipRect(), TRect(0, 0, 6, 4));
        c.Brush.Color = clWhite;
        c.FillRect(TRect(0, 0, 6, 4));
        c.EndPaint();
    }
    EXPECT_EQ(QColor(second.pixel(5, 3)), QColor(Qt::white)) << "the next paint is not clipped";
}

TEST_F(CanvasShapes, TextRectFillsItsRectangleAndClipsTheText)
{
    auto b = Surface(60, 20);
    TCanvas &c = b->Canvas();
    c.Font = TFont(QStringLiteral("DejaVu Sans"), 12, 0, clBlack);
    c.Brush.Color = clBlue;
    // Eight W's at 12 points run far past x = 25, yet the inked box is exactly the rectangle: its
    // background is filled with the brush colour and the text is cut at its edges.
    c.TextRect(TRect(5, 2, 25, 18), 8, 2, QStringLiteral("WWWWWWWW"));
    EXPECT_EQ(Inked(*b), TRect(5, 2, 25, 18));
    EXPECT_EQ(c.Pixel(5, 17), clBlue);
}

TEST_F(CanvasShapes, EscapementTurnsTextUpwards)
{
    auto flat = Surface(80, 80);
    flat->Canvas().Brush.Style = bsClear;
    flat->Canvas().Font = TFont(QStringLiteral("DejaVu Sans"), 10, 0, clBlack);
    flat->Canvas().TextOut(10, 30, QStringLiteral("Turned"));
    const TRect wide = Inked(*flat);
    EXPECT_GT(wide.Width(), wide.Height());

    auto up = Surface(80, 80);
    up->Canvas().Brush.Style = bsClear;
    up->Canvas().Font = TFont(QStringLiteral("DejaVu Sans"), 10, 0, clBlack);
    // Orientation is in tenths of a degree, so 900 turns the text a quarter turn and it reads
    // upwards from (10,70).
    up->Canvas().Font.SetOrientation(900);
    up->Canvas().TextOut(10, 70, QStringLiteral("Turned"));
    const TRect tall = Inked(*up);
    EXPECT_GT(tall.Height(), tall.Width());
    EXPECT_LE(tall.Bottom, 71); // written upwards from its starting point
    EXPECT_GE(tall.Left, 10);
}

TEST_F(CanvasShapes, EndEllipsisIsCutWithTheCanvasMeasure)
{
    QImage image(100, 20, QImage::Format_RGB32);
    FixedMetricsCanvas c(&image);
    struct Row {
        QString text;
        int width;
        int measured;
    } rows[] = {
        {"abcdef", 36, 36},  // fits exactly: unchanged
        {"abcdefg", 36, 36}, // "abc..." is 36 wide
        {"abcdefg", 35, 30}, // "ab..." is 30 wide
        {"abcdefg", 10, 18}, // not even "a...": only "..."
    };
    for (const Row &row : rows) {
        TRect r(0, 0, row.width, 20);
        // With DT_CALCRECT the rectangle is resized to the text that would be drawn: as many
        // leading characters as fit with "..." appended, at 6 pixels each. A width of 35 keeps
        // "ab..." (30). When even "a..." (24) does not fit in 10, "..." alone is kept at 18, wider
        // than the given rectangle.
        c.DrawText(row.text, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(r.Width(), row.measured) << row.text.toStdString() << " in " << row.width;
        EXPECT_EQ(r.Height(), 10);
    }
    // TextWidth and TextHeight go through the overridden TextExtent: four characters give 24 by
    // 10.
    EXPECT_EQ(c.TextWidth(QStringLiteral("abcd")), 24);
    EXPECT_EQ(c.TextHeight(QStringLiteral("abcd")), 10);
}

TEST_F(CanvasShapes, EllipsisTextIsWhatIsDrawn)
{
    QImage image(200, 20, QImage::Format_RGB32);
    TRecordingCanvas c(&image);
    c.Font = TFont(QStringLiteral("DejaVu Sans"), 9);
    const QString text = QStringLiteral("A rather long caption for a narrow cell");
    TRect r(0, 0, 80, 20);
    TRect measured = r;
    // Measuring works on a copy, so r keeps the full 80-pixel width for the draw that follows; the
    // shortened caption must fit within it.
    c.DrawText(text, measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(measured.Width(), 80);
    c.DrawText(text, r, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_FALSE(c.Log.isEmpty());
    EXPECT_TRUE(c.Log.last().startsWith(QStringLiteral("DrawText(\"A rather long caption")));
}

TEST_F(CanvasShapes, TabsLeadingAndReadingOrder)
{
    QImage image(300, 40, QImage::Format_RGB32);
    TCanvas c(&image);
    c.Font = TFont(QStringLiteral("DejaVu Sans"), 10);
    TRect plain(0, 0, 300, 40);
    c.DrawText(QStringLiteral("a\tb"), plain, DT_SINGLELINE | DT_CALCRECT);
    TRect tabbed(0, 0, 300, 40);
    c.DrawText(QStringLiteral("a\tb"), tabbed, DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
    // Expanding the tab must widen "a\tb" to at least seven widths of 'x' (eight minus one).
    EXPECT_GE(tabbed.Width(), 8 * c.TextWidth(QStringLiteral("x")) - c.TextWidth(QStringLiteral("x")));

    QFontMetrics fm(c.Font.ToQFont(), &image);
    TRect normal(0, 0, 300, 40);
    c.DrawText(QStringLiteral("Ag"), normal, DT_SINGLELINE | DT_CALCRECT);
    TRect leading(0, 0, 300, 40);
    c.DrawText(QStringLiteral("Ag"), leading, DT_SINGLELINE | DT_CALCRECT | DT_EXTERNALLEADING);
    // DT_EXTERNALLEADING adds the font's leading to the height, counted as zero if the metrics
    // report a negative value.
    EXPECT_EQ(leading.Height(), normal.Height() + std::max(0, fm.leading()));

    auto draw = [&](unsigned flags) {
        QImage out(120, 20, QImage::Format_RGB32);
        out.fill(Qt::white);
        TCanvas canvas(&out);
        canvas.Font = TFont(QStringLiteral("DejaVu Sans"), 10, 0, clBlack);
        canvas.Brush.Style = bsClear;
        TRect r(0, 0, 120, 20);
        canvas.DrawText(QStringLiteral("(ab"), r, DT_SINGLELINE | flags);
        // Release ends the canvas's painting on out before the image is returned and compared.
        canvas.Release();
        return out;
    };
    // The text begins with a neutral '(' whose placement depends on reading direction, so the two
    // pictures differ.
    EXPECT_NE(draw(0), draw(DT_RTLREADING));
}

TEST_F(CanvasShapes, BrushCopyShowsTheKeyColourInTheBrushColour)
{
    TBitmap source(3, 1);
    source.Canvas().SetPixel(1, 0, clBlack);
    auto b = Surface(5, 1);
    b->Canvas().Brush.Color = clBlue;
    // The 3-pixel source maps onto columns 1 to 3. Source pixels in the key colour white take the
    // brush colour blue, and the black middle pixel is copied as it is.
    b->Canvas().BrushCopy(TRect(1, 0, 4, 1), source, TRect(0, 0, 3, 1), clWhite);
    EXPECT_EQ(Rows(*b).at(0), QString(".b#b."));
}

TEST_F(CanvasShapes, PixelsPerInchOfTheSurface)
{
    TBitmap b(2, 2);
    EXPECT_EQ(b.Canvas().PixelsPerInch(), 96);
    TCanvas none;
    EXPECT_EQ(none.PixelsPerInch(), 96);
}

TEST_F(CanvasShapes, ImageListDrawsEnabledOrGreyed)
{
    // The list holds images of 2 by 1 pixels, matching the red image added as index 0.
    TCustomImageList list(2, 1);
    QImage red(2, 1, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    list.Add(red);
    auto b = Surface(4, 2);
    list.Draw(b->Canvas(), 0, 0, 0, true);
    // Drawn disabled on row 1, the red image becomes a grey with equal red, green and blue bytes,
    // lighter than 128.
    list.Draw(b->Canvas(), 0, 1, 0, false);
    // Index 5 does not exist, so nothing is drawn and (2,0) stays white.
    list.Draw(b->Canvas(), 2, 0, 5, true); // no such image
    EXPECT_EQ(b->Canvas().Pixel(0, 0), clRed);
    const TColor grey = b->Canvas().Pixel(1, 1);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_GT(grey & 0xFF, 128);
    EXPECT_EQ(b->Canvas().Pixel(2, 0), clWhite);
}

TEST_F(CanvasShapes, RecordingCanvasLogsTheNewCalls)
{
    QImage image(20, 20, QImage::Format_RGB32);
    TRecordingCanvas c(&image);
    c.Polygon({TPoint(1, 1), TPoint(5, 1), TPoint(3, 4)});
    c.Ellipse(0, 0, 10, 10);
    c.Pie(0, 0, 10, 10, 5, 0, 5, 0);
    c.FloodFill(3, 3, clBlack, fsBorder);
    // Colours are logged as $ followed by the eight hex digits of the TColor; a TRecordingCanvas
    // on a new image starts with a black pen and a white brush.
    EXPECT_EQ(c.Log.at(0), QStringLiteral("Polygon(1,1 5,1 3,4) pen=$00000000 brush=$00FFFFFF"));
    EXPECT_EQ(c.Log.at(1), QStringLiteral("Ellipse(0,0,10,10) pen=$00000000 brush=$00FFFFFF"));
    EXPECT_TRUE(c.Log.at(2).startsWith(QStringLiteral("Pie(0,0,10,10,5,0,5,0)")));
    EXPECT_EQ(c.Log.at(3), QStringLiteral("FloodFill(3,3,$00000000,border) brush=$00FFFFFF"));
}
