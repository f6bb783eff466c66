// Sheets of every painter of the drawing layer, saved for a look by eye as
// <build>/tests/grid/markup/draw/screenshots/*.png (twice the size).

#include "grid/markup/draw/CellIndicators.h"
#include "grid/markup/draw/Gradients.h"
#include "grid/markup/draw/ThemeBinding.h"
#include "grid/markup/draw/ThemedParts.h"
#include "platform/controls/EditLayout.h"
#include "platform/core/FormatSettings.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::clNone;
using platform::TBitmap;

namespace {

// The sheet is saved at twice its size into the screenshot folder; a failed save fails the test
// and names the file.
void Save(TBitmap &sheet, const char *name)
{
    const QString file = drawtest::ScreenshotDir() + "/" + name;
    EXPECT_TRUE(sheet.Image().scaled(sheet.Width() * 2, sheet.Height() * 2).save(file)) << name;
}

void Label(TBitmap &sheet, int x, int y, const QString &text)
{
    // A clear brush lets the label text sit on the sheet without a filled box behind it.
    sheet.Canvas().Brush.Style = platform::bsClear;
    sheet.Canvas().Font = platform::TFont("DejaVu Sans", 7, 0, platform::clBlack);
    sheet.Canvas().TextOut(x, y, text);
}

} // namespace

TEST(Screenshots, SelectionsPerPiece)
{
    drawtest::Fusion();
    // One 70-pixel label column plus four 70-pixel pieces across; three 30-pixel rows plus a
    // 10-pixel top margin down.
    TBitmap sheet(4 * 70 + 70, 3 * 30 + 10);
    const char *looks[] = {"plain", "gradient", "mirror"};
    for (int look = 0; look < 3; ++look) {
        Label(sheet, 2, 10 + look * 30 + 5, looks[look]);
        for (int piece = 0; piece < 4; ++piece) {
            // Each 66 x 22 box leaves gaps of 4 and 8 pixels inside its 70 x 30 slot.
            const TRect r = platform::Bounds(70 + piece * 70, 10 + look * 30, 66, 22);
            // The plain row passes clNone as the second colour; the other two rows pass a real
            // one.
            const TColor to = look == 0 ? clNone : 0xF9D2B2;
            // The last two colours are given only in the mirror row, clNone elsewhere.
            DrawStyledSelection(sheet.Canvas(), 0xFDF1E3, to, piece, r, platform::clWhite, 0xE8C9A4, 0xE0B683,
                                0xFDF4EB, 0xFEF9F3, look == 2 ? 0xFBDBBF : clNone, look == 2 ? 0xF7E1C6 : clNone);
        }
    }
    Save(sheet, "selections.png");
}

TEST(Screenshots, IndicatorsAtSeveralValues)
{
    drawtest::Fusion();
    // The decimal separator is fixed to '.', so formatted numbers look the same whatever the
    // locale.
    platform::ScopedFormatSettings scope(platform::FormatSettingsWithDecimal(u'.'));
    TBitmap sheet(560, 230);
    const int values[] = {0, 9, 35, 70, 95, 100};
    TCellProgressLook blocks;
    blocks.CompletionSmooth = false;
    blocks.Font = platform::TFont("DejaVu Sans", 7);
    // Each look starts as a copy of the one before and changes a few fields: blocks, then smooth
    // with two level colours, then stacked with a third.
    TCellProgressLook smooth = blocks;
    smooth.CompletionSmooth = true;
    smooth.Level0Color = 0x00C000;
    smooth.Level0ColorTo = 0xC0FFC0;
    smooth.Level1Color = 0x00C0C0;
    smooth.Level1ColorTo = 0xC0FFFF;
    TCellProgressLook stacked = smooth;
    stacked.Stacked = true;
    stacked.Level3Color = 0x0000C0;
    stacked.Level3ColorTo = 0xC0C0FF;
    for (int i = 0; i < 6; ++i) {
        const int x = 10 + i * 90;
        sheet.Canvas().Font = platform::TFont("DejaVu Sans", 7);
        // Odd columns pass a "%d items" format and even ones an empty format, so both label forms
        // show up.
        DrawProgressBar(sheet.Canvas(), platform::Bounds(x, 10, 80, 18), 0xC08000, platform::clWhite, 0xF0F0F0,
                        platform::clBlack, values[i], 2, 2, 0, 100, i % 2 ? "%d items" : "", 0x808080, false);
        DrawCellProgress(sheet.Canvas(), platform::Bounds(x, 40, 80, 16), values[i], blocks);
        DrawCellProgress(sheet.Canvas(), platform::Bounds(x, 65, 80, 16), values[i], smooth);
        DrawCellProgress(sheet.Canvas(), platform::Bounds(x, 90, 80, 16), values[i], stacked);
        DrawProgressPie(sheet.Canvas(), platform::Bounds(x + 20, 115, 31, 31), 0x3060E0, values[i], false);
        sheet.Canvas().Font = platform::TFont("DejaVu Sans", 7, 0, platform::clBlack);
        // (value - 50) / 2 maps 0 to 100 onto -25 to 25, matching the 25 passed last; 9 gives -41
        // / 2 = -20 by integer division.
        DrawRangeIndicator(sheet.Canvas(), platform::Bounds(x, 155, 80, 18), (values[i] - 50) / 2, 0x00A000, 0x0000D0,
                           true, 25);
    }
    TCellProgressLook vertical = stacked;
    vertical.Vertical = true;
    // A bottom row of vertical bars, 18 wide and 46 high.
    for (int i = 0; i < 6; ++i)
        DrawCellProgress(sheet.Canvas(), platform::Bounds(10 + i * 90, 180, 18, 46), values[i], vertical);
    Save(sheet, "indicators.png");
}

TEST(Screenshots, NineteenShapesAndAnErrorUnderline)
{
    drawtest::Fusion();
    // 19 shapes at a 26-pixel pitch plus a margin.
    TBitmap sheet(19 * 26 + 20, 90);
    for (int shape = 0; shape < 19; ++shape) {
        DrawCellShape(sheet.Canvas(), 6 + shape * 26, 6, 20, 20, shape, 0x40A0F0, 0x204080);
        // Each shape is drawn twice, as a 20 x 20 square and as a flat 22 x 12.
        DrawCellShape(sheet.Canvas(), 6 + shape * 26, 32, 22, 12, shape, 0x60D060, 0x206020);
    }
    sheet.Canvas().Font = platform::TFont("DejaVu Sans", 9, 0, platform::clBlack);
    const TRect cell(6, 52, 200, 74);
    sheet.Canvas().Brush.Style = platform::bsClear;
    // The text where the cell's edit shows it; the underline one line lower.
    const platform::TPoint at = platform::TEditLayout(sheet.Canvas().Font.ToQFont(), QSize(cell.Width(), cell.Height()))
                                    .PosFromChar("A wrnog word here", 0);
    sheet.Canvas().TextOut(cell.Left + at.X, cell.Top + at.Y, "A wrnog word here");
    // The line height passed in is that of "A" in the same font as the text.
    DrawErrorUnderline(nullptr, sheet.Canvas(), "A wrnog word here", 5, 2, sheet.Canvas().TextHeight("A"), cell);
    Save(sheet, "shapes.png");
}

TEST(Screenshots, ThemedPartsInFourLooksAndFourStates)
{
    // The provider wraps the Fusion style, and binding it makes the themed painters use it; it is
    // unbound and cleared at the end so later tests do not see it.
    platform::TThemeProvider provider(drawtest::Fusion());
    ExtXPVS().SetProvider(&provider);
    ExtXPVS().BindThemeLibrary();
    TColorTones tones;
    tones.Background = {0xF5E6D7, 0xB99D7F, 0x000000};
    tones.Hover = {0xC2EEFF, 0x3399FF, 0x000000};
    tones.Selected = {0x8ED2FF, 0x0077FF, 0x000000};
    tones.Disabled = {0xF0F0F0, 0xC0C0C0, 0x808080};
    TBitmap sheet(4 * 150 + 60, 4 * 28 + 20);
    const char *looks[] = {"themed", "classic", "flat", "tones"};
    for (int look = 0; look < 4; ++look) {
        Label(sheet, 4, 14 + look * 28, looks[look]);
        for (int state = 0; state < 4; ++state) {
            const int x = 60 + state * 150;
            const int y = 10 + look * 28;
            // Look and state go in as plain numbers 0 to 3: each row of the sheet is one look,
            // each column one state.
            DrawComboButton(sheet.Canvas(), nullptr, platform::Bounds(x, y, 40, 22), look, state, tones);
            DrawButtonFace(sheet.Canvas(), nullptr, platform::Bounds(x + 45, y, 50, 22), look, state, tones);
            DrawSpinButtons(sheet.Canvas(), nullptr, platform::Bounds(x + 100, y + 1, 40, 22), look, state, tones);
        }
    }
    ExtXPVS().UnbindThemeLibrary();
    ExtXPVS().SetProvider(nullptr);
    Save(sheet, "themed-parts.png");
}

TEST(Screenshots, NodeGlyphsAndArrows)
{
    drawtest::Fusion();
    TBitmap sheet(120, 24);
    const char *names[] = {"ESGLEAFCLOSE", "ESGLEAFOPEN", "XPNODEC", "XPNODEO"};
    for (int i = 0; i < 4; ++i)
        DrawTransparentResBitmap(sheet.Canvas(), 0xF0F0F0, platform::Bounds(6 + i * 20, 6, 9, 9), names[i]);
    DrawDownArrow(sheet.Canvas(), 100, 9, platform::clBlack);
    Save(sheet, "node-glyphs.png");
}

TEST(Screenshots, GradientsAndMirrorBackgrounds)
{
    drawtest::Fusion();
    TBitmap sheet(360, 80);
    // The two bars differ in the direction flag and in the step count, 128 against 16, so banding
    // can be compared by eye.
    DrawGradient(sheet.Canvas(), 0xFFFFFF, 0xC08040, true, TRect(10, 10, 170, 34), 128);
    DrawGradient(sheet.Canvas(), 0xFFFFFF, 0xC08040, false, TRect(180, 10, 350, 34), 16);
    // Both rectangles use the same colours; the second and third boolean flags are swapped between
    // left and right.
    DrawMirrorGradientRect(sheet.Canvas(), TRect(10, 44, 170, 70), 0xFCF2E8, true, false, 0xB99D7F, true, 0xF2D6B8,
                           0xF7E3CD, 0xFAEBDD);
    DrawMirrorGradientRect(sheet.Canvas(), TRect(180, 44, 350, 70), 0xFCF2E8, true, true, 0xB99D7F, false, 0xF2D6B8,
                           0xF7E3CD, 0xFAEBDD);
    Save(sheet, "gradients.png");
}
