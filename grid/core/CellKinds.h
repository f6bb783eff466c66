#pragma once
// Behaviour that differs by cell graphic kind, as one table: a row of
// operations per TCellType, read by measuring (screen, layout and print
// sizes), painting, clicking (clickable, hit test, toggle), sorting by
// images (sort key), saving (export text) and the colour resolution (own
// colour). Code that needs a kind's behaviour asks CellKind(type) instead
// of switching on the type.

#include "grid/core/CellGraphic.h"

#include "platform/core/Rect.h"

#include <QString>

namespace platform {
class TCanvas;
}

namespace grid {

class TExtStringGrid;
struct TCellPaintState;

// Where a size operation asks: the grid, the cell (real column, displayed
// row), its rectangle, whether it has text, and for printing the scale.
struct TCellKindContext {
    TExtStringGrid *Grid = nullptr;
    int Col = 0;
    int Row = 0;
    platform::TRect Cell;
    bool HasText = false;
    int ExtraHeight = 0;
    double ScaleX = 1;
    double ScaleY = 1;
};

// Where a check kind keeps its state.
enum TCheckStore {
    ckNone,     // not a check box
    ckGraphic,  // CellBoolean of the graphic (ctCheckBox)
    ckText,     // the cell text against the check-true text
    ckRow,      // the row's selection flag
    ckTriState, // CellCheckBoxState
};

using TKindSizeFn = platform::TPoint (*)(const TCellKindContext &context, const TCellGraphic &graphic);
using TKindPaintFn = void (*)(platform::TCanvas &canvas, const TCellPaintState &state, const platform::TRect &place);
using TKindSortKeyFn = int (*)(const TCellGraphic &graphic);
struct TCellPrintState;
using TKindPrintFn = void (*)(const TCellPrintState &state);

struct TCellKindOps {
    TCellType Type;
    // The room the painter keeps for the graphic beside the text
    // (GetCellGraphicInfo), and whether the text is drawn at all.
    TKindSizeFn LayoutSize;
    bool ShowsText;
    // The room on screen (CalcCellGraphicSize, before its button and full
    // size rules) and on paper (CalcCellPrintGraphicSize).
    TKindSizeFn ScreenSize;
    TKindSizeFn PrintSize;
    // The painter (null: nothing drawn here) and whether its placement
    // rectangle first shrinks by the cell's text offset.
    TKindPaintFn Paint;
    bool ShrinkPlace;
    // A click reacts (IsClickableCell) and a precise click must hit the box
    // (IsInCheckBox).
    bool Clickable;
    bool CheckHit;
    // Where the check state lives; ckNone for other kinds.
    TCheckStore Check;
    // The state comes from the cell text (IsDataCellType).
    bool DataCell;
    // The cell's own brush colour counts as its own colour (the colour
    // resolution's rule for plain cells).
    bool OwnColour;
    // The key by which the image sort style compares the cell (-1: none).
    TKindSortKeyFn SortKey;
    // An empty cell saves its check state as the check texts.
    bool ExportsCheckText;
    // The printer on paper (null: the kind prints nothing).
    TKindPrintFn Print;
};

const TCellKindOps &CellKind(TCellType type);

// The check box kinds (HasCheckBox), and those the painter places by the
// text's alignment.
inline bool IsCheckKind(TCellType type) { return CellKind(type).Check != ckNone; }

} // namespace grid
