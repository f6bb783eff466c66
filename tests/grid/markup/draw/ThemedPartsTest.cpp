/*
 * Tests the drawing helpers for themed parts: combo buttons, spin buttons, button faces, down
 * arrows, and bitmaps drawn with a transparent key colour. Before each test the fixture points the
 * global ExtXPVS binding at a Fusion theme provider and binds it, so the plThemed look has a
 * working library; afterwards it undoes both. Part draws one helper into a fresh bitmap and
 * returns a copy of the image, letting tests compare whole images across looks and states. The
 * tones fixture gives each state its own colours, so a pixel drawn by the plTones look shows which
 * state and which role was painted.
 */
#include "grid/markup/draw/ThemedParts.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "platform/graphics/Resources.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TBitmap;

namespace {

// The grid's binding on a Fusion theme library for the test's length.
class ThemedPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        provider = std::make_unique<platform::TThemeProvider>(drawtest::Fusion());
        ExtXPVS().SetProvider(provider.get());
        ExtXPVS().BindThemeLibrary();
        // Every state gets distinct colours, so a pixel compare tells apart the state's tone and
        // whether brush, border or text was used.
        tones.Background = {0xF0E0D0, 0x806040, 0x202020};
        tones.Hover = {0x80FFFF, 0x008080, 0x000000};
        tones.Selected = {0x80FF80, 0x008000, 0x000000};
        tones.Disabled = {0xE0E0E0, 0xA0A0A0, 0x808080};
    }
    void TearDown() override
    {
        // Unbinding before clearing the provider leaves the global binding unloaded and without a
        // provider for the next test.
        ExtXPVS().UnbindThemeLibrary();
        ExtXPVS().SetProvider(nullptr);
    }
    std::unique_ptr<platform::TThemeProvider> provider;
    TColorTones tones;
};

// Part takes any helper with this signature and passes a null widget; copy() gives an image that
// outlives the local bitmap.
QImage Part(void (*draw)(platform::TCanvas &, QWidget *, const TRect &, int, int, const TColorTones &), int look,
            int state, const TColorTones &tones, QSize size = QSize(40, 20))
{
    TBitmap b(size.width(), size.height());
    draw(b.Canvas(), nullptr, TRect(0, 0, size.width(), size.height()), look, state, tones);
    return b.Image().copy();
}

} // namespace

TEST_F(ThemedPartsTest, ThemedComboButtonIsTheSameForNormalHotAndDown)
{
    // The themed combo button draws the same image for normal, hot and down; only disabled
    // differs.
    const QImage normal = Part(DrawComboButton, plThemed, psNormal, tones);
    EXPECT_EQ(Part(DrawComboButton, plThemed, psHot, tones), normal);
    EXPECT_EQ(Part(DrawComboButton, plThemed, psDown, tones), normal);
    EXPECT_NE(Part(DrawComboButton, plThemed, psDisabled, tones), normal);
    // Look 9 draws nothing here, so the difference shows the themed look painted something.
    EXPECT_NE(normal, Part(DrawComboButton, 9, psNormal, tones)); // something was drawn
    // ComboThemeState maps psHot to theme state 1 and psDisabled to 4.
    EXPECT_EQ(ComboThemeState(psHot), 1);
    EXPECT_EQ(ComboThemeState(psDisabled), 4);
    // The button stays inside its 17 pixels at the right of the cell.
    EXPECT_EQ(ComboButtonRect(TRect(0, 0, 40, 20)), TRect(21, 1, 38, 19));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(normal.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST_F(ThemedPartsTest, ClassicSpinLeavesRowMUnpaintedThemedDoesNot)
{
    // For a 40 x 21 cell the classic spin button starts one pixel above the cell, at y -1, with M
    // = 9.
    const TSpinGeometry g = SpinButtonsGeometry(TRect(0, 0, 40, 21), plClassic);
    EXPECT_EQ(g.Button, TRect(24, -1, 39, 20));
    EXPECT_EQ(g.M, 9);
    // Classic and flat both leave row 9 white across the button, while rows 8 and 10 next to it
    // are painted.
    for (int look : {plClassic, plFlat}) {
        const QImage spin = Part(DrawSpinButtons, look, psNormal, tones, QSize(40, 21));
        for (int x = 24; x < 39; ++x)
            EXPECT_EQ(spin.pixel(x, 9), qRgb(255, 255, 255)) << "look " << look << " x " << x;
        EXPECT_NE(spin.pixel(30, 8), qRgb(255, 255, 255));
        EXPECT_NE(spin.pixel(30, 10), qRgb(255, 255, 255));
    }
    // The themed look instead paints at least one pixel of row 9.
    const QImage themed = Part(DrawSpinButtons, plThemed, psNormal, tones, QSize(40, 21));
    int painted = 0;
    for (int x = 24; x < 39; ++x)
        painted += themed.pixel(x, 9) != qRgb(255, 255, 255);
    EXPECT_GT(painted, 0);
}

TEST_F(ThemedPartsTest, TonesLookPaintsTheStateTone)
{
    TBitmap b(40, 20);
    // The hovered face takes Hover's border colour at its corner and Hover's brush colour inside.
    DrawButtonFace(b.Canvas(), nullptr, TRect(0, 0, 40, 20), plTones, psHot, tones);
    EXPECT_EQ(b.Canvas().Pixel(0, 0), tones.Hover.BorderColor);
    EXPECT_EQ(b.Canvas().Pixel(20, 10), tones.Hover.BrushColor);

    TBitmap combo(40, 20);
    DrawComboButton(combo.Canvas(), nullptr, TRect(0, 0, 40, 20), plTones, psDown, tones);
    const TRect button(24, 1, 38, 19); // three pixels in
    // The pressed combo button's first column takes Selected's brush and the next column
    // Background's border; the arrow pixel is Background's text colour, and x 23 left of the
    // button stays white.
    EXPECT_EQ(combo.Canvas().Pixel(button.Left, 10), tones.Selected.BrushColor);
    EXPECT_EQ(combo.Canvas().Pixel(button.Left + 1, 10), tones.Background.BorderColor);
    EXPECT_EQ(combo.Canvas().Pixel(button.Left + 8, button.Top + 9), tones.Background.TextColor); // the arrow
    EXPECT_EQ(combo.Canvas().Pixel(23, 10), platform::clWhite);

    TBitmap none(40, 20);
    DrawButtonFace(none.Canvas(), nullptr, TRect(0, 0, 40, 20), 4, psNormal, tones); // no such look
    EXPECT_EQ(none.Canvas().Pixel(20, 10), platform::clWhite);
}

TEST_F(ThemedPartsTest, ThemedPartsDrawNothingWhileTheBindingIsUnbound)
{
    // Unbinding here leaves TearDown's unbind with nothing to do, since unbinding an unbound
    // binding is a no-op.
    ExtXPVS().UnbindThemeLibrary();
    const QImage blank = Part(DrawButtonFace, 9, psNormal, tones);
    EXPECT_EQ(Part(DrawButtonFace, plThemed, psNormal, tones), blank);
}

TEST_F(ThemedPartsTest, DownArrowTriangle)
{
    TBitmap b(9, 5);
    // The arrow is centred on x 4 from y 0, narrowing from 7 pixels to 1 over four rows in the
    // 9-pixel-wide bitmap.
    DrawDownArrow(b.Canvas(), 4, 0, platform::clBlack);
    EXPECT_EQ(drawtest::Rows(b, {{platform::clBlack, '#'}}),
              QStringList({".#######.", "..#####..", "...###...", "....#....", "........."}));
}

TEST_F(ThemedPartsTest, TransparentBitmapsShowTheBackgroundForTheKeyColour)
{
    TBitmap glyph(3, 2); // white: its top-left pixel
    glyph.Canvas().SetPixel(1, 0, platform::clBlack);
    glyph.Canvas().SetPixel(2, 1, platform::clRed);
    TBitmap b(6, 4);
    // Key-coloured pixels come out clBlue and the others keep their colours; the 3 x 2 glyph lands
    // at (2, 1) whatever the rect's size.
    DrawBitmapTransparent(b.Canvas(), glyph, platform::clBlue, TRect(2, 1, 3, 2)); // right and bottom unused
    EXPECT_EQ(drawtest::Rows(b, {{platform::clBlack, '#'}, {platform::clBlue, 'b'}, {platform::clRed, 'r'}}),
              QStringList({"......", "..b#b.", "..bbr.", "......"}));

    TBitmap node(12, 12);
    // A named resource bitmap goes through the same keying, so its corner shows the yellow
    // background.
    DrawTransparentResBitmap(node.Canvas(), platform::clYellow, TRect(1, 1, 2, 2), "xpnodec");
    EXPECT_EQ(node.Canvas().Pixel(1, 1), platform::clYellow);        // the key corner
    EXPECT_EQ(node.Canvas().Pixel(5, 5), platform::TColor(0x1F1F1F)); // the sign's centre
    try {
        // An unknown resource name raises EResNotFound with the name in its message.
        DrawTransparentResBitmap(node.Canvas(), platform::clYellow, TRect(0, 0, 1, 1), "NoSuchGlyph");
        FAIL() << "no error";
    } catch (const platform::EResNotFound &e) {
        EXPECT_EQ(e.Message(), "Resource NoSuchGlyph not found");
    }
}
