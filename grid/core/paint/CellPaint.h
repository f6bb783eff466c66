#pragma once
// The painters of cell graphics: free functions over a canvas, one per
// graphic kind (the kinds table, CellKinds.h, names which one a kind uses).
// Each reads one state value, TCellPaintState, that the grid builds for the
// cell from its look (TCellLook), its graphic and the settings the kind
// reads; a printed page can be painted from the same value.
//
// A painter never raises: numbers come in already read (text that is no
// number reads 0), missing pictures, lists and images outside their list
// draw nothing.

#include "grid/core/CellGraphic.h"
#include "grid/core/paint/CellLook.h"
#include "grid/core/paint/CheckPaint.h"
#include "grid/core/paint/TreePaint.h"

#include "grid/markup/draw/CellIndicators.h"
#include "grid/markup/draw/StyleServices.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <QString>

#include <functional>

class QWidget;

namespace grid {

class TExtStringGrid;

struct TCellPaintState {
    TCellGraphic *Graphic = nullptr;
    // The cell's rectangle (its top one pixel lower in a fixed cell).
    platform::TRect Rect;
    // The graphic's room beside the text (GetCellGraphicInfo).
    int Width = 0;
    int Height = 0;
    // The drawn text's width + 2; 0 when no text was drawn.
    int TextWidth = 0;
    TCellLook Look;
    // The grid's own vertical alignment.
    TVAlignment GridVAlign = vtaTop;
    platform::TPoint XYOffset{2, 2};
    // The real column and the displayed row.
    int Col = 0;
    int Row = 0;
    // The cell may be edited (CanEditCell).
    bool Enabled = true;
    bool Selected = false;
    bool ShowSelection = true;
    platform::TColor SelectionTextColor = platform::clNone;
    // The cell's text and the check-true text of the cell.
    QString Text;
    QString CheckTrue;
    // The cell read as a float and as an integer (0 when it is no number).
    double FloatValue = 0;
    int IntValue = 0;
    const platform::TCustomImageList *Images = nullptr;
    TCheckPaintLook Check;
    platform::TColor CommentColor = 0x0000FF;
    platform::TColor ProgressBorderColor = 0x808080;
    int ProgressMarginX = 2;
    int ProgressMarginY = 2;
    // ctProgress drawn by the visual style's "Progress" class.
    bool ProgressThemed = false;
    // The multi-level bars of ctXPProgress (the grid's ProgressAppearance;
    // UnCompleteColor already resolved).
    TCellProgressLook XPProgress;
    // Button faces: look (TPartLook), whether this is the hovered button
    // cell, enabled, colour tones.
    int ButtonLook = 1;
    bool ButtonHot = false;
    bool ButtonEnabled = true;
    TColorTones Tones;
    QWidget *Window = nullptr;
    bool RightToLeft = false;
    int ClientWidth = 0;
    TNodePaint Node;
    // Where rotated text starts (the grid's placement of turned text in
    // the cell by its alignments).
    platform::TPoint RotatedStart;
    // Set in a sort-glyph cell: draws the sort glyph centred on (X, Y).
    std::function<void(platform::TCanvas &canvas, int x, int y)> SortGlyph;
    TExtStringGrid *Grid = nullptr;
};

// Where the graphic goes in the cell (the placement rectangle): the cell
// rectangle shrunk by XYOffset - 1 (unless the kind keeps the whole cell),
// then placed by the graphic's CellHAlign and CellVAlign against the text.
platform::TRect GraphicPlacement(const TCellPaintState &state, bool shrink);
// The horizontal place of a check box or radio button: it follows the
// text's alignment.
int CheckLeft(const TCellPaintState &state, const platform::TRect &rect);

// The painters (Place: the placement rectangle).
void PaintBitmapGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintIconGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintImageListGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintDataImageGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintImagesGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintCheckBoxGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintRadioButtonGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintRadioGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintRotatedGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintNodeGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintProgressGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintCommentGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintButtonGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintPictureGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintFilePictureGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintProgressPieGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintRangeIndicatorGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintXPProgressGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintInterfaceGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintShapeGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);
void PaintRatingGraphic(platform::TCanvas &canvas, const TCellPaintState &s, const platform::TRect &place);

// The percentage of a ctXPProgress value between Min and Max (0 when they
// are equal), 0..100.
int XPProgressPercent(int value, int minimum, int maximum);

// The in-cell scroll bar at the right edge of Cell, in the style of
// Window; answers its width (the text moves left by it).
int PaintCellScrollBar(platform::TCanvas &canvas, QWidget *window, const platform::TRect &cell, int position,
                       int pageSize, int range);

} // namespace grid
