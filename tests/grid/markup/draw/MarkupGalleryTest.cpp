// A gallery of typical markup cells drawn with the bundled font, saved as
// build/tests/grid/markup/draw/screenshots/markup-gallery.png to look at.
// In-text controls are drawn themed (Fusion through the grid's theme
// binding) and, in the cell that says so, classic.

#include "grid/markup/draw/MarkupRenderer.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "platform/graphics/ImageList.h"

#include "tests/support/GifBuilder.h"
#include "DrawTestSupport.h"
#include "PictureBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

using namespace grid;
using platform::TRect;

namespace {

// One gallery cell. Brace lists in the sample table fill these fields in declaration order, so
// {text, 24, 2} sets hoverLink to 2 and leaves the rest at their defaults; -1 means no link or no
// point, and x and y are measured from the cell's top-left corner.
struct TSample {
    QString text;
    int height = 24;
    int hoverLink = -1;
    int focusLink = -1;
    bool mouseDown = false;
    int x = -1;
    int y = -1;
    bool themed = true;
};

// Colours each pixel whose squared distance from the centre is at most (w/2)*(h/2); for 14x14 that
// is a disc of radius 7 on a transparent background. The result is returned as PNG bytes so it can
// be loaded like a file.
QByteArray Png(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) <= (w / 2) * (h / 2))
                image.setPixelColor(x, y, color);
    return testsupport::PngBytes(image);
}

} // namespace

TEST(MarkupGallery, TypicalCells)
{
    testsupport::App();
    TPictureContainer container;
    // The item name is what IMG SRC="dot" looks up in the container.
    TPictureItem *dot = container.Items()->Add();
    dot->SetName(QStringLiteral("dot"));
    testsupport::LoadPicture(*dot->Picture(), Png(14, 14, QColor(0, 120, 215)));
    TPictureItem *anim = container.Items()->Add();
    anim->SetName(QStringLiteral("anim"));
    // The picture is built from a GIF with two frame entries, and SetFrame(2) picks the frame that
    // the "Frame 2 of a GIF" cell shows.
    testsupport::LoadPicture(*anim->Picture(), testsupport::BuildGif(16, 12, {{0, 0, 16, 12, 10, 1}, {4, 2, 8, 8, 10, 0}}));
    anim->Picture()->SetFrame(2);
    // The image list holds one solid green 16x16 glyph, so it is index 0 for IMG SRC="idx:0".
    platform::TCustomImageList images(16, 16);
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(QColor(0, 160, 0));
    images.Add(glyph);

    // Numbers after the text follow TSample's field order. The last control row presses the mouse
    // at 200,10 inside its cell and turns theming off, so its controls draw classic.
    const QList<TSample> samples = {
        {QStringLiteral("<B>Bold</B> <I>italic</I> <U>underline</U> <S>strike</S>")},
        {QStringLiteral("<FONT COLOR=\"clred\">red</FONT> <FONT COLOR=\"#008000\">green</FONT> "
                        "<FONT BGCOLOR=\"clyellow\">marked</FONT> <HI>highlight</HI>")},
        {QStringLiteral("<FONT FACE=\"dejavu serif\" SIZE=\"4\">Serif 14</FONT> <FONT SIZE=\"1\">small</FONT>")},
        {QStringLiteral("<P ALIGN=\"center\">centred paragraph</P>")},
        {QStringLiteral("<P ALIGN=\"right\">right aligned</P>")},
        {QStringLiteral("<UL><LI>first item<LI>second item<UL><LI>nested</UL></UL>"), 62},
        {QStringLiteral("Go to <A HREF=\"a\">first</A> or <A HREF=\"b\">second</A> link"), 24, 2},
        {QStringLiteral("Focused <A HREF=\"a\">anchor</A> here"), 24, -1, 0},
        {QStringLiteral("<SHAD>Shadowed text</SHAD> and <E>misspeled</E> word")},
        {QStringLiteral("H<SUB>2</SUB>O and x<SUP>2</SUP> + y<SUP>2</SUP>"), 28},
        {QStringLiteral("Turned <R a=\"30\">text</R> rises")},
        {QStringLiteral("Picture <IMG SRC=\"dot\"> stretched <IMG SRC=\"dot\" WIDTH=\"24\"> list <IMG SRC=\"idx:0\">"),
         28},
        {QStringLiteral("Frame 2 of a GIF: <IMG SRC=\"anim\">")},
        {QStringLiteral("<BODY BGCOLOR=\"#FFF0D0\"><P BGCOLOR=\"clsilver\">paragraph band</P> body colour"), 40},
        {QStringLiteral("Rule below<HR>and text after"), 40},
        {QStringLiteral("Edit <CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"text\" WIDTH=\"60\"> combo <CONTROL "
                        "TYPE=\"COMBO\" ID=\"c\" VALUE=\"one\" WIDTH=\"60\">"),
         30},
        {QStringLiteral("<CONTROL TYPE=\"CHECK\" ID=\"k\" VALUE=\"TRUE\" WIDTH=\"20\">themed "
                        "<CONTROL TYPE=\"RADIO\" ID=\"r\" VALUE=\"TRUE\" WIDTH=\"20\">radio "
                        "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Press\" WIDTH=\"60\">"),
         30},
        {QStringLiteral("<CONTROL TYPE=\"CHECK\" ID=\"k\" VALUE=\"TRUE\" WIDTH=\"20\">classic "
                        "<CONTROL TYPE=\"RADIO\" ID=\"r\" VALUE=\"FALSE\" WIDTH=\"20\">look "
                        "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Pressed\" WIDTH=\"60\">"),
         30, -1, -1, true, 200, 10, false},
        {QStringLiteral("A long text that wraps over several lines of the cell, word by word, as the grid "
                        "shows it with word wrap on"),
         52},
    };

    // The total is the sum of every cell height plus a 6-pixel gap, plus an 8-pixel top margin.
    // Halving it suits two columns, and 60 more rows give slack because a row takes the taller of
    // its pair. The width 2*300+24 fits two 300-pixel columns with 8-pixel margins.
    const int width = 300;
    int total = 8;
    for (const TSample &s : samples)
        total += s.height + 6;
    QImage image(2 * width + 24, total / 2 + 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    int column = 0;
    int y = 8;
    int tallest = 0;
    int drawn = 0;
    // The Fusion provider outlives the loop, but it is bound only while a themed sample draws.
    platform::TThemeProvider fusion(drawtest::Fusion());
    for (const TSample &s : samples) {
        // The provider is set and bound before drawing and is unbound and cleared after each cell.
        // A classic sample that follows a themed one therefore draws with no provider bound.
        if (s.themed) {
            ExtXPVS().SetProvider(&fusion);
            ExtXPVS().BindThemeLibrary();
        }
        // Column 0 starts at x 8 and column 1 at x 316, which is 8 + 300 + 8.
        const int x = 8 + column * (width + 8);
        const TRect cell(x, y, x + width, y + s.height);
        canvas.Pen.Color = platform::clSilver;
        canvas.Brush.Style = platform::bsClear;
        // A silver frame drawn one pixel outside the cell shows the cell's bounds in the
        // screenshot.
        canvas.Rectangle(TRect(cell.Left - 1, cell.Top - 1, cell.Right + 1, cell.Bottom + 1));
        // Each cell starts from the same font, so no sample depends on the one before it.
        canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 9, 0, platform::clBlack);
        TMarkupDrawInput in;
        in.Text = s.text;
        // The text is inset 2 pixels on the left, top and right. The bottom stays at the cell
        // edge.
        in.Rect = TRect(cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom);
        in.HoverLink = s.hoverLink;
        // Only the sample with hoverLink 2 turns on hover-underline-only mode.
        in.HoverUnderlineOnly = s.hoverLink > 0;
        in.FocusLink = s.focusLink;
        in.MouseDown = s.mouseDown;
        // A sample point is shifted from cell coordinates to canvas coordinates. -1 passes through
        // unchanged as "no point".
        in.XPos = s.x < 0 ? -1 : cell.Left + s.x;
        in.YPos = s.y < 0 ? -1 : cell.Top + s.y;
        in.Container = &container;
        in.Images = &images;
        TMarkupDrawOutput out;
        DrawMarkupText(canvas, in, out);
        ExtXPVS().UnbindThemeLibrary();
        ExtXPVS().SetProvider(nullptr);
        // Every sample must report a positive height. The text is streamed into the message so a
        // failure names its cell.
        EXPECT_GT(out.YSize, 0) << s.text.toStdString();
        ++drawn;
        tallest = std::max(tallest, s.height);
        // After every second cell, y drops by the taller cell of the pair plus a 6-pixel gap.
        if (++column == 2) {
            column = 0;
            y += tallest + 6;
            tallest = 0;
        }
    }
    // The canvas is released before the count check and the save to the screenshot directory.
    canvas.Release();
    EXPECT_EQ(drawn, samples.size());
    EXPECT_TRUE(image.save(drawtest::ScreenshotDir() + QStringLiteral("/markup-gallery.png")));
}
