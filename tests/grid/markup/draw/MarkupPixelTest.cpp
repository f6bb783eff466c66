// A few pixel probes of markup drawn on an image with the bundled font:
// what geometry fixes, never the glyphs themselves.

#include "grid/markup/draw/MarkupRenderer.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace grid;
using platform::TRect;

namespace {

// Keeps the drawn image together with the renderer's output, so tests can probe pixels at
// positions taken from reported sizes such as YSize.
struct TDrawn {
    QImage image;
    TMarkupDrawOutput out;
};

TDrawn DrawOnImage(const QString &text, int width = 200, int height = 60)
{
    // The test application exists before the image and canvas are made.
    testsupport::App();
    TDrawn drawn;
    drawn.image = QImage(width, height, QImage::Format_RGB32);
    drawn.image.fill(Qt::white);
    platform::TCanvas canvas(&drawn.image);
    // With antialiasing off, glyph edges stay in pure colours, so the exact-colour probes below
    // meet only filled or drawn lines, not blended edge pixels.
    canvas.TextAntialiasing = false;
    canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 10, 0, platform::clBlack);
    TMarkupDrawInput in;
    in.Text = text;
    // The layout rectangle is the whole image, so a background or a rule can reach every pixel.
    in.Rect = TRect(0, 0, width, height);
    in.URLColor = platform::clBlue;
    DrawMarkupText(canvas, in, drawn.out);
    // The canvas lets go of the image before the image is returned.
    canvas.Release();
    return drawn;
}

// The longest run of pixels of exactly this colour in row y.
int LongestRun(const QImage &image, int y, QRgb color)
{
    int best = 0;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Alpha is forced to opaque on both sides so only the colour channels are compared; any
        // other colour resets the run to 0.
        run = (image.pixel(x, y) | 0xFF000000u) == (color | 0xFF000000u) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

int CountColor(const QImage &image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xFF000000u) == (color | 0xFF000000u);
    return n;
}

} // namespace

TEST(MarkupPixels, BodyBackgroundFillsTheWholeRectangle)
{
    const TDrawn d = DrawOnImage(QStringLiteral("<BODY BGCOLOR=\"clYellow\">x"));
    // The bottom-right corner (199,59) is far from the single glyph, so yellow there shows the
    // fill reached the far edge of the rectangle.
    EXPECT_EQ(d.image.pixel(199, 59) | 0xFF000000u, qRgb(255, 255, 0));
    EXPECT_EQ(d.image.pixel(150, 2) | 0xFF000000u, qRgb(255, 255, 0));
}

TEST(MarkupPixels, ErrorMarkIsARedZigZagAroundTheTextBottom)
{
    const TDrawn d = DrawOnImage(QStringLiteral("<E>wrong</E>"));
    const int bottom = d.out.YSize;
    int red = 0;
    // Four rows are scanned, from two above to one below the reported text bottom.
    for (int y = bottom - 2; y <= bottom + 1; ++y)
        for (int x = 0; x < d.image.width(); ++x)
            red += (d.image.pixel(x, y) | 0xFF000000u) == qRgb(255, 0, 0);
    EXPECT_GE(red, 15);
    // Equality with the count over the whole image shows that no red pixel lies outside that band.
    EXPECT_EQ(CountColor(d.image, qRgb(255, 0, 0)), red);
}

TEST(MarkupPixels, AnchorIsUnderlinedInTheUrlColour)
{
    const TDrawn d = DrawOnImage(QStringLiteral("<A HREF=\"x\">hyperlinked</A>"));
    int longest = 0;
    for (int y = 0; y < d.out.YSize; ++y)
        longest = std::max(longest, LongestRun(d.image, y, qRgb(0, 0, 255)));
    // An unbroken blue run of 40 pixels is longer than any glyph stroke, so only an underline can
    // make it.
    EXPECT_GE(longest, 40);
    // Plain text has no such line.
    const TDrawn plain = DrawOnImage(QStringLiteral("hyperlinked"));
    EXPECT_EQ(CountColor(plain.image, qRgb(0, 0, 255)), 0);
}

TEST(MarkupPixels, RuleRunsAcrossTheRectangleBelowItsLine)
{
    const TDrawn d = DrawOnImage(QStringLiteral("a<HR>b"));
    // Two lines of equal height are assumed, so half of YSize is taken as the bottom of the line
    // holding "a".
    const int firstLine = d.out.YSize / 2;
    // 199 of the 200 pixels of the row just below that line are black, so the rule spans the
    // rectangle.
    EXPECT_EQ(LongestRun(d.image, firstLine + 1, qRgb(0, 0, 0)), 199);
    // Just above the line only short black runs from the glyph may occur.
    EXPECT_LT(LongestRun(d.image, firstLine - 1, qRgb(0, 0, 0)), 20);
}
