/*
 * Tests a GDI+-style drawing layer that paints onto QImage: ARGB packing, where aliased and
 * antialiased shapes fall on the pixel grid, pen caps and joins, polygon fill modes, linear and
 * path gradients, clip combination, string drawing, measuring and trimming, arcs, frame resizing
 * and image placement. Each drawing test paints into a transparent premultiplied image through a
 * TGPGraphics declared in its own block. That block closes, destroying the graphics object, before
 * the alpha or colour of chosen pixels is read back. Fonts require the shared QGuiApplication,
 * which the fixture creates on first use.
 */
#include "platform/graphics/gdiplus/GdiPlus.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// QFont needs a GUI application object.
QGuiApplication& app()
{
    // QGuiApplication holds on to argc and argv, so they are static and outlive it; being
    // function-local, the single instance is built on the first call and then shared by every
    // test.
    static int argc = 1;
    static char name[] = "gdiplus_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication instance(argc, argv);
    return instance;
}

class GdiPlusTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    QImage blank(int w, int h)
    {
        // The image starts fully transparent, so an alpha of 0 means nothing was painted on that
        // pixel.
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
    static int alpha(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }
};

// The constants are packed as 0xAARRGGBB, with alpha in the top byte, the layout checked by the
// first test.
constexpr ARGB kBlack = 0xFF000000;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

TEST_F(GdiPlusTest, ArgbLayoutPutsAlphaHighAndBlueLow)
{
    EXPECT_EQ(MakeARGB(0x80, 0x11, 0x22, 0x33), 0x80112233u);
    const QColor c = QColorFromARGB(0x80112233u);
    EXPECT_EQ(c.alpha(), 0x80);
    EXPECT_EQ(c.red(), 0x11);
    EXPECT_EQ(c.green(), 0x22);
    EXPECT_EQ(c.blue(), 0x33);
}

TEST_F(GdiPlusTest, AliasedRectangleCoversPixelsOfItsCentres)
{
    QImage image = blank(20, 20);
    {
        TGPGraphics g(image);
        // Without smoothing the rectangle (0,0,10,10) fills columns and rows 0 to 9 fully, and
        // column and row 10 stay empty.
        g.SetSmoothingMode(SmoothingMode::None);
        g.FillRectangle(TGPSolidBrush(kBlack), TGPRectF{0, 0, 10, 10});
    }
    EXPECT_EQ(alpha(image, 0, 0), 255);
    EXPECT_EQ(alpha(image, 9, 9), 255);
    EXPECT_EQ(alpha(image, 10, 5), 0);
    EXPECT_EQ(alpha(image, 5, 10), 0);
}

TEST_F(GdiPlusTest, AntialiasedRectangleHalfCoversItsFarEdgePixels)
{
    // Pixel centres lie on integers: the edge x = 10 runs through the middle
    // of pixel column 10, as GDI+ draws it by default.
    QImage image = blank(20, 20);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::HighQuality);
        // With pixel centres on integers the rectangle from 2 to 10 covers pixels 3 to 9
        // completely and only half of pixels 2 and 10, hence about 128 there, with a tolerance of
        // 20.
        g.FillRectangle(TGPSolidBrush(kBlack), TGPRectF{2, 2, 8, 8});
    }
    EXPECT_EQ(alpha(image, 5, 5), 255);
    EXPECT_EQ(alpha(image, 9, 5), 255);
    EXPECT_NEAR(alpha(image, 10, 5), 128, 20);
    EXPECT_NEAR(alpha(image, 2, 5), 128, 20);
    EXPECT_EQ(alpha(image, 1, 5), 0);
    EXPECT_EQ(alpha(image, 11, 5), 0);
}

TEST_F(GdiPlusTest, OnePixelLineOnWholeCoordinateFillsOneRow)
{
    QImage image = blank(50, 31);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::HighQuality);
        // A 1 px line centred on y = 29 spans 28.5 to 29.5, exactly pixel row 29, so rows 28 and
        // 30 stay empty; the image has 31 rows so that row 30 exists.
        g.DrawLine(TGPPen(kBlack, 1.0f), 0, 29, 50, 29);
    }
    EXPECT_EQ(alpha(image, 25, 29), 255);
    EXPECT_EQ(alpha(image, 25, 28), 0);
    EXPECT_EQ(alpha(image, 25, 30), 0);
}

TEST_F(GdiPlusTest, PenHasFlatCaps)
{
    QImage image = blank(30, 20);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        // The 4 px pen reaches 2 px beyond each end only with a square cap; flat caps stop at x =
        // 5 and x = 15, so pixels 3 and 17 must stay empty.
        g.DrawLine(TGPPen(kBlack, 4.0f), 5, 10, 15, 10);
    }
    EXPECT_EQ(alpha(image, 10, 10), 255);
    EXPECT_EQ(alpha(image, 3, 10), 0) << "a square cap would reach here";
    EXPECT_EQ(alpha(image, 17, 10), 0) << "a square cap would reach here";
}

TEST_F(GdiPlusTest, PenHasMiterJoins)
{
    QImage image = blank(20, 20);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        // The 4 px stroke runs 2 px either side of the square's outline from 5 to 15, so (4,4)
        // lies in the outer corner and (15,15) on a vertex; DrawPolygon only strokes, so the
        // centre (10,10) stays empty.
        g.DrawPolygon(TGPPen(kBlack, 4.0f), {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    }
    // The outer corner square is filled completely only by a miter join.
    EXPECT_EQ(alpha(image, 4, 4), 255);
    EXPECT_EQ(alpha(image, 15, 15), 255);
    EXPECT_EQ(alpha(image, 10, 10), 0);
}

TEST_F(GdiPlusTest, PolygonsFillOddEvenByDefault)
{
    // The vertices are visited in pentagram order, so the outline goes round the inner pentagon
    // twice: odd-even filling leaves it empty, and FillMode::Winding fills it.
    const std::vector<TGPPoint> star{{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    QImage alternate = blank(21, 21), winding = blank(21, 21);
    {
        TGPGraphics g(alternate);
        g.FillPolygon(TGPSolidBrush(kBlack), star);
    }
    {
        TGPGraphics g(winding);
        g.FillPolygon(TGPSolidBrush(kBlack), star, FillMode::Winding);
    }
    EXPECT_EQ(alpha(alternate, 10, 11), 0) << "the star's centre is crossed twice";
    EXPECT_EQ(alpha(winding, 10, 11), 255);
    EXPECT_EQ(alpha(alternate, 10, 3), 255) << "a point of the star";
}

TEST_F(GdiPlusTest, LinearGradientRunsBetweenItsPointsAndRepeatsBeyond)
{
    QImage image = blank(4, 30);
    {
        TGPGraphics g(image);
        // The gradient runs from red at y = 0 to blue at y = 20, while the fill is 30 rows tall,
        // so rows 20 to 29 lie past the end point.
        TGPLinearGradientBrush brush(TGPPoint{0, 0}, TGPPoint{0, 20}, kRed, kBlue);
        g.FillRectangle(brush, TGPRectF{0, 0, 4, 30});
    }
    const QColor top = image.pixelColor(1, 0), bottom = image.pixelColor(1, 19), beyond = image.pixelColor(1, 25);
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(top.blue(), 15);
    EXPECT_GT(bottom.blue(), 220);
    EXPECT_GT(beyond.red(), beyond.blue()) << "tiled: row 25 is a quarter into the next repeat";
}

TEST_F(GdiPlusTest, LinearGradientBlendHoldsThenFades)
{
    QImage image = blank(21, 2);
    {
        TGPGraphics g(image);
        TGPLinearGradientBrush brush(TGPPoint{0, 0}, TGPPoint{20, 0}, kBlack, 0x00000000);
        // With factors {0, 0, 1} at positions {0, 0.5, 1} the start colour holds over the first
        // half and then fades to the transparent end colour: x = 15 is half way along the fade,
        // alpha ≈ 127, and x = 19 is 0.9 along, alpha ≈ 25.
        brush.SetBlend({0, 0, 1}, {0, 0.5f, 1});
        g.FillRectangle(brush, TGPRectF{0, 0, 20, 2});
    }
    EXPECT_EQ(alpha(image, 2, 0), 255);
    EXPECT_EQ(alpha(image, 9, 0), 255);
    EXPECT_NEAR(alpha(image, 15, 0), 127, 20);
    EXPECT_LT(alpha(image, 19, 0), 40);
}

TEST_F(GdiPlusTest, PathGradientGlowFadesFromCentreToOutline)
{
    QImage image = blank(41, 21);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::HighQuality);
        TGPGraphicsPath path;
        path.AddEllipse(TGPRectF{0, 0, 40, 20});
        // The brush takes its outline from the ellipse: alpha 200 at the centre (20,10), falling
        // to 0 on the outline, so x = 30, half way to the edge at x = 40, is expected near 100.
        TGPPathGradientBrush brush(path);
        brush.SetCenterPoint(TGPPointF{20, 10});
        brush.SetCenterColor(MakeARGB(200, 255, 255, 255));
        brush.SetSurroundColor(MakeARGB(0, 255, 255, 255));
        g.FillPath(brush, path);
    }
    EXPECT_NEAR(alpha(image, 20, 10), 200, 10);
    EXPECT_NEAR(alpha(image, 30, 10), 100, 20) << "half way to the outline";
    EXPECT_LT(alpha(image, 38, 10), 30);
    EXPECT_EQ(alpha(image, 1, 1), 0) << "outside the ellipse";
}

TEST_F(GdiPlusTest, ClipExcludesAPolygonAndRestoresASavedRegion)
{
    QImage image = blank(30, 30);
    {
        TGPGraphics g(image);
        // The clip ends up as the square from 0 to 20 minus the square from 5 to 15, a frame 5 px
        // wide; saved holds a copy of that region.
        g.SetClip(TGPRectF{0, 0, 20, 20});
        TGPGraphicsPath hole;
        hole.AddPolygon(std::vector<TGPPoint>{{5, 5}, {15, 5}, {15, 15}, {5, 15}});
        g.SetClip(hole, CombineMode::Exclude);
        const TGPRegion saved = g.GetClip();
        g.FillRectangle(TGPSolidBrush(kBlack), TGPRectF{0, 0, 30, 30});

        // After ResetClip the clip is unlimited rather than empty; the 2×2 intersect is then
        // replaced by the saved frame, so the red strip at rows 25 to 29 is clipped away.
        g.ResetClip();
        EXPECT_FALSE(g.IsClipEmpty());
        g.SetClip(TGPRectF{0, 0, 2, 2}, CombineMode::Intersect);
        g.SetClip(saved);
        g.FillRectangle(TGPSolidBrush(kRed), TGPRectF{0, 25, 30, 5});
    }
    // (2,2) lies in the frame, (10,10) in the hole and (25,10) right of the first clip.
    EXPECT_EQ(alpha(image, 2, 2), 255);
    EXPECT_EQ(alpha(image, 10, 10), 0) << "inside the excluded polygon";
    EXPECT_EQ(alpha(image, 25, 10), 0) << "outside the first clip";
    EXPECT_EQ(alpha(image, 10, 26), 0) << "the restored clip ends at row 20";
}

TEST_F(GdiPlusTest, ClipCombinationsTable)
{
    // The first clip covers columns 0 to 19 and the second columns 10 to 29; x = 15 samples their
    // overlap, x = 5 the first alone and x = 25 the second alone.
    struct Row {
        CombineMode mode;
        bool inBoth, onlyFirst, onlySecond;
    };
    const Row rows[] = {
        {CombineMode::Replace, true, false, true},  {CombineMode::Intersect, true, false, false},
        {CombineMode::Union, true, true, true},     {CombineMode::Xor, false, true, true},
        {CombineMode::Exclude, false, true, false}, {CombineMode::Complement, false, false, true},
    };
    for (const Row& row : rows) {
        QImage image = blank(30, 10);
        {
            TGPGraphics g(image);
            g.SetClip(TGPRectF{0, 0, 20, 10});
            g.SetClip(TGPRectF{10, 0, 20, 10}, row.mode);
            g.FillRectangle(TGPSolidBrush(kBlack), TGPRectF{0, 0, 30, 10});
        }
        // The mode is turned into an int only for the failure messages.
        const int mode = int(row.mode);
        EXPECT_EQ(alpha(image, 15, 5) == 255, row.inBoth) << "mode " << mode;
        EXPECT_EQ(alpha(image, 5, 5) == 255, row.onlyFirst) << "mode " << mode;
        EXPECT_EQ(alpha(image, 25, 5) == 255, row.onlySecond) << "mode " << mode;
    }
}

TEST_F(GdiPlusTest, StringIsClippedToItsLayoutRectangle)
{
    QImage image = blank(200, 24);
    {
        TGPGraphics g(image);
        TGPStringFormat format;
        // With no wrapping and no trimming the 20 W's run far past the 60 px layout box, so any
        // ink right of x = 60 would show that clipping failed.
        format.SetFormatFlags(StringFormatFlagsNoWrap);
        format.SetTrimming(StringTrimming::None);
        format.SetLineAlignment(StringAlignment::Center);
        g.DrawString(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), TGPFont(QStringLiteral("DejaVu Sans"), 10),
                     TGPRectF{0, 0, 60, 24}, format, TGPSolidBrush(kBlack));
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x)
            (x < 60 ? inside : outside) += alpha(image, x, y) > 0;
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(GdiPlusTest, MeasuringAddsASixthOfTheEmAtEachEnd)
{
    // 9 pt at 96 dpi is 9 × 96 / 72 = 12 px, so a sixth of the em is 2 px and "Hello" should
    // measure its advance plus about 4 px; an empty string measures 0 and a 30 px box limits the
    // width.
    const TGPFont font(QStringLiteral("DejaVu Sans"), 9); // 12 px
    TGPStringFormat format;
    format.SetFormatFlags(StringFormatFlagsNoWrap);
    const TGPRectF hello = MeasureStringAt96Dpi(QStringLiteral("Hello"), font, TGPRectF{0, 0, 1000, 30}, format);
    const TGPRectF longer = MeasureStringAt96Dpi(QStringLiteral("Hello world"), font, TGPRectF{0, 0, 1000, 30}, format);
    const qreal advance = QFontMetricsF(font.qtFont()).horizontalAdvance(QStringLiteral("Hello"));
    EXPECT_GT(longer.Width, hello.Width);
    EXPECT_NEAR(hello.Width - advance, 4.0, 1.5);
    EXPECT_EQ(MeasureStringAt96Dpi(QString(), font, TGPRectF{0, 0, 1000, 30}, format).Width, 0);
    const TGPRectF narrow = MeasureStringAt96Dpi(QStringLiteral("Hello world"), font, TGPRectF{0, 0, 30, 30}, format);
    EXPECT_LE(narrow.Width, 30);
}

TEST_F(GdiPlusTest, TrimmingCutsByCharacterWordOrEllipsis)
{
    const QFont font = TGPFont(QStringLiteral("DejaVu Sans"), 9).qtFont();
    const QString text = QStringLiteral("alpha beta gamma delta");
    QFontMetricsF metrics(font);
    // The width is the exact advance of "alpha beta ga", so character trimming keeps exactly that
    // prefix, word trimming falls back to the last whole word and None returns the full text.
    const qreal width = metrics.horizontalAdvance(QStringLiteral("alpha beta ga"));
    EXPECT_EQ(TrimTextForWidth(text, font, width, StringTrimming::None), text);
    EXPECT_EQ(TrimTextForWidth(text, font, width, StringTrimming::Character), QStringLiteral("alpha beta ga"));
    EXPECT_EQ(TrimTextForWidth(text, font, width, StringTrimming::Word), QStringLiteral("alpha beta"));
    const QString word = TrimTextForWidth(text, font, width, StringTrimming::EllipsisWord);
    // U+2026 is the single-character horizontal ellipsis.
    EXPECT_TRUE(word.endsWith(QChar(0x2026)));
    EXPECT_TRUE(word.startsWith(QStringLiteral("alpha")));
    const QString chars = TrimTextForWidth(text, font, width, StringTrimming::EllipsisCharacter);
    EXPECT_TRUE(chars.endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(chars), width);
    // Text that already fits comes back unchanged.
    EXPECT_EQ(TrimTextForWidth(QStringLiteral("ab"), font, 1000, StringTrimming::Word), QStringLiteral("ab"));
}

TEST_F(GdiPlusTest, ArcRunsClockwiseFromTheXAxis)
{
    QImage image = blank(41, 41);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        // Angles are in degrees; in the y-down image a clockwise sweep from 0 to 90 runs from the
        // right-hand point down to the bottom one. (34,34) is about 19.8 px from the centre
        // (20,20), on the arc, and (34,6) is its mirror image above.
        g.DrawArc(TGPPen(kBlack, 3), TGPRectF{0, 0, 40, 40}, 0, 90);
    }
    EXPECT_GT(alpha(image, 34, 34), 100) << "the quarter below and right of the centre";
    EXPECT_EQ(alpha(image, 34, 6), 0) << "nothing above";
}

TEST_F(GdiPlusTest, FrameResizeKeepsThePreviousPixels)
{
    TGPFrame frame;
    // Resizing from 10×10 to 20×5 keeps the pixels both sizes share: (9,4) stays red, and (15,2),
    // newly added, is transparent.
    frame.Resize(10, 10);
    frame.image().fill(Qt::red);
    frame.Resize(20, 5);
    EXPECT_EQ(frame.image().size(), QSize(20, 5));
    EXPECT_EQ(frame.image().pixelColor(9, 4), QColor(Qt::red));
    EXPECT_EQ(alpha(frame.image(), 15, 2), 0);
}

TEST_F(GdiPlusTest, ImagesLandOnWholePixels)
{
    QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::black);
    QImage image = blank(10, 10);
    {
        TGPGraphics g(image);
        g.SetSmoothingMode(SmoothingMode::HighQuality);
        // A 2×2 image drawn at whole coordinates (3,4) fills exactly columns 3–4 and rows 4–5 even
        // with smoothing on, with no half-covered neighbours.
        g.DrawImage(TGPImage(source), 3, 4);
    }
    EXPECT_EQ(alpha(image, 3, 4), 255);
    EXPECT_EQ(alpha(image, 4, 5), 255);
    EXPECT_EQ(alpha(image, 5, 5), 0);
    EXPECT_EQ(alpha(image, 3, 6), 0);
}

} // namespace
