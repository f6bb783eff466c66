#pragma once
// Small control parts the grid draws inside cells without a control: the
// drop-down button of a combo cell, a push-button face, a pair of spin
// buttons, a small drop-down arrow, and bitmaps with a transparent key
// colour (the tree-node glyphs). Each part comes in four looks:
//   0 themed (the visual style, through the ExtXPVS() binding; the caller
//     asks for it only when a style is active and the binding is loaded),
//   1 classic frame control, 2 flat frame control,
//   3 painted from colour tones.
// Any other look draws nothing. States: 0 normal, 1 hot, 2 down,
// 3 disabled. The tone of a state: Background, Hover, Selected, Disabled.

#include "grid/markup/draw/Gradients.h"
#include "grid/markup/draw/StyleServices.h"
#include "platform/graphics/Bitmap.h"

#include <QString>

class QWidget;

namespace grid {

enum TPartLook { plThemed = 0, plClassic = 1, plFlat = 2, plTones = 3 };
enum TPartState { psNormal = 0, psHot = 1, psDown = 2, psDisabled = 3 };

// The tone of a state.
const TColorTone &ToneOfState(const TColorTones &tones, int state);

// The 17-pixel drop-down button at the right of a cell.
TRect ComboButtonRect(const TRect &cell);
// The 15-pixel spin pair at the right of a cell, its middle row and the
// up and down halves (classic and flat leave row M between them).
struct TSpinGeometry {
    TRect Button;
    int M;
    TRect Up;
    TRect Down;
};
TSpinGeometry SpinButtonsGeometry(const TRect &cell, int look);

// Theme states: the combo button knows normal and disabled only (hot and
// down draw as normal); a push button 1 normal, 2 hot, 3 pressed, 4
// disabled.
int ComboThemeState(int state);
int ButtonThemeState(int state);

void DrawComboButton(TCanvas &canvas, QWidget *window, const TRect &cell, int look, int state, const TColorTones &tones);
void DrawButtonFace(TCanvas &canvas, QWidget *window, const TRect &rect, int look, int state, const TColorTones &tones);
void DrawSpinButtons(TCanvas &canvas, QWidget *window, const TRect &cell, int look, int state, const TColorTones &tones);
// Filled triangle (x - 3, y), (x + 3, y), (x, y + 3).
void DrawDownArrow(TCanvas &canvas, int x, int y, TColor color);
// The bitmap at its own size at the rectangle's top-left, every pixel of
// its top-left pixel's colour shown in the background colour.
void DrawBitmapTransparent(TCanvas &canvas, const platform::TBitmap &bitmap, TColor backgroundColor, const TRect &rect);
// The same for a bitmap of the program's resource store; a missing name
// raises platform::EResNotFound naming it.
void DrawTransparentResBitmap(TCanvas &canvas, TColor backgroundColor, const TRect &rect, const QString &name);

} // namespace grid
