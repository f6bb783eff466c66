#pragma once
// Check boxes and radio buttons drawn in a cell, in the seven control
// styles of the grid's control look:
//   csClassic, csFlat  the platform's frame controls (flat: one-pixel frame)
//   csWinXP, csQLX     the bitmaps "ESGCHK01".."08" and "ESGRAD01".."08"
//   csKestrin          a painted box with a tick, a painted diamond
//   csGlyph            the control look's own glyphs
//   csTheme            the visual style's "button" class (drawn as
//                      csClassic when no style is active)
// The painters read one value (TCheckPaintLook) and draw nothing else.

#include "grid/core/CellGraphic.h"
#include "grid/core/GridLooks.h"

#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QString>

class QWidget;

#include <vector>

namespace grid {

struct TCheckPaintLook {
    TControlStyle Style = csTheme;
    int CheckSize = 15;
    int RadioSize = 10;
    // The tick of csKestrin, and the dot of its radio buttons.
    platform::TColor Color = platform::clBlack;
    const platform::TBitmap *CheckedGlyph = nullptr;
    const platform::TBitmap *UnCheckedGlyph = nullptr;
    const platform::TBitmap *RadioOnGlyph = nullptr;
    const platform::TBitmap *RadioOffGlyph = nullptr;
    // Boxes show enabled whatever they are asked (NoDisabledCheckRadioLook,
    // CheckAlwaysActive; RadioAlwaysActive for radio buttons).
    bool AlwaysEnabledCheck = false;
    bool AlwaysEnabledRadio = false;
    // A visual style is active and bound: csTheme can be drawn.
    bool ThemeUsable = false;
    QWidget *Window = nullptr;
    // Right-to-left: the bitmap and frame looks are mirrored by the width.
    bool RightToLeft = false;
    int ClientWidth = 0;
};

// The resource names of the bitmap looks (csWinXP, csQLX).
QString CheckBitmapName(TControlStyle style, bool checked, bool enabled);
QString RadioBitmapName(TControlStyle style, bool on, bool enabled);
// csTheme with no usable visual style draws as csClassic.
TControlStyle EffectiveStyle(const TCheckPaintLook &look);

// One check box in Rect. TriState: Checked comes from State (cbChecked),
// cbGrayed grays it.
void PaintCheckBox(platform::TCanvas &canvas, const TCheckPaintLook &look, const platform::TRect &rect, bool checked,
                   TCheckBoxState state, bool triState, bool grayed, bool enabled);

// A group of radio buttons with captions in Rect. ItemIndex -1: the item
// whose text equals CellText is on. Count <= 0 draws nothing.
struct TRadioGroupPaint {
    platform::TRect Rect;
    bool Upwards = false;
    double Scale = 1;
    const platform::TStringList *Items = nullptr;
    int Count = 0;
    int ItemIndex = -1;
    QString CellText;
    bool Selected = false;
    bool ShowSelection = false;
    platform::TColor SelectionTextColor = platform::clNone;
    bool Disabled = false;
    bool Horizontal = false;
};
void PaintRadioGroup(platform::TCanvas &canvas, const TCheckPaintLook &look, const TRadioGroupPaint &group);

// The item of a radio group that a click at (DX, DY) from the cell's
// top-left hits, or -1. Across (Horizontal), item i runs from the end of
// item i - 1 for the width of its text plus Spacing; down, each item is
// max(Spacing, LineHeight) high. The point must lie strictly inside the
// span: a click on the border between two items hits neither.
int RadioGroupItemAt(bool horizontal, int spacing, int lineHeight, const std::vector<int> &textWidths, int dx, int dy);

} // namespace grid
