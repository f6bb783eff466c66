#pragma once
// Inside of the string grid's cell painting (not for callers): the values
// one PaintCellFull shares with its steps.

#include "grid/core/ExtStringGrid.h"

namespace grid {

struct TExtStringGrid::TPaintScratch {
    int SelectRow = 0;
    bool FilterGlyph = false;
    platform::TColor Brush = platform::clNone;
    platform::TColor FontColor = platform::clNone;
    platform::TColor ColorTo = platform::clNone;
    platform::TColor MirrorColor = platform::clNone;
    platform::TColor MirrorColorTo = platform::clNone;
    platform::TAlignment HAlign = platform::taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = false;
    TCellGraphicInfo Graphic;
    bool Fixed = false;
    QString Text;
    // The drawn text's width + 2 (0 when none was drawn) and the in-cell
    // scroll bar's position (the text scrolls up by it).
    int TextWidth = 0;
    int ScrollOffset = 0;
};
} // namespace grid
