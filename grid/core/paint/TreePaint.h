#pragma once
// The outline's drawing in column 0: the glyph of a node row (five node
// types) with its tree stubs, and the tree lines of every row. All places
// are offsets from the column's left edge (Base).

#include "grid/core/SatelliteSettings.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace grid {

struct TNodePaint {
    // The left edge of column 0 on the canvas.
    int Base = 0;
    // The row's indent (level x NodeIndent) and level.
    int Indent = 0;
    int Level = 0;
    int NodeIndent = 12;
    TNodeType Type = cnXP;
    platform::TColor Color = 0xC0C0C0;
    platform::TColor NodeColor = 0;
    platform::TColor TreeColor = 0x808080;
    bool ShowTree = true;
    bool ShowTreeFull = true;
    const platform::TBitmap *ExpandGlyph = nullptr;
    const platform::TBitmap *ContractGlyph = nullptr;
    bool Contracted = false;
    // Stubs are drawn in normal rows only.
    bool NormalRow = true;
    // The neighbours: whether a next row exists, its indent and level, the
    // previous row's indent; whether this is the grid's last row.
    bool HasNext = false;
    int NextIndent = 0;
    int NextLevel = 0;
    int PrevIndent = 0;
    bool LastRow = false;
    // GetNodeSpanType of the row: 0 node, 1 last of its branch, 2 more follow.
    int SpanType = 0;
    // The glyph moves one pixel right (fixed column of some looks).
    bool ShiftRight = false;
    // The glyph's background.
    platform::TColor Background = platform::clWindow;
};

// The node row's glyph and its stubs in Rect (the cell's rectangle).
void PaintNodeGlyph(platform::TCanvas &canvas, const platform::TRect &rect, const TNodePaint &node);
// The tree lines of one row of column 0.
void PaintTreeLines(platform::TCanvas &canvas, const platform::TRect &rect, const TNodePaint &node);

} // namespace grid
