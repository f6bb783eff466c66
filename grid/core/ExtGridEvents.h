#pragma once
// The events of the string grid that its cell model, rows, columns, cell
// views and utilities fire, with the argument order of each (it differs
// between events). Sender is the grid.

#include "grid/core/GridTypes.h"

#include "platform/core/Colors.h"
#include "platform/core/Persistent.h"
#include "platform/core/Rect.h"
#include "platform/core/Sets.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/grid/Grid.h"

#include <QString>

#include <functional>


namespace platform {
class TPopupMenu;
class TPageCanvas;
class TPrintTarget;
} // namespace platform

namespace grid {

// Printing: the page range a job prints (OnPrintStart may narrow it; 0 or
// an empty range prints nothing), the pages as they are drawn, forced page
// breaks, a cancel after a page, column widths and row heights on paper,
// and the fit scale (Allow false prints unscaled).
using TPrintStartEvent = std::function<void(platform::TObject *Sender, int NrOfPages, int &FromPage, int &ToPage)>;
using TPrintPageEvent =
    std::function<void(platform::TObject *Sender, platform::TPageCanvas &Canvas, int PageNr, int PageXSize, int PageYSize)>;
using TPrintNewPageEvent = std::function<void(platform::TObject *Sender, int ARow, bool &NewPage)>;
using TPrintPageDoneEvent = std::function<void(platform::TObject *Sender, platform::TPageCanvas &Canvas, int LastRow,
                                               int LastRowOffset, int LastPage, int PageXSize, int PageYSize)>;
using TPrintCancelEvent = std::function<void(platform::TObject *Sender, int PageNr, bool &Cancel)>;
using TPrintColumnWidthEvent = std::function<void(platform::TObject *Sender, int ACol, int &Width)>;
using TPrintRowHeightEvent = std::function<void(platform::TObject *Sender, int ARow, int &Height)>;
using TFitToPageEvent = std::function<void(platform::TObject *Sender, double &ScaleFactor, bool &Allow)>;
// A page number as printed (PageNum within the band, or the page of the
// job; PageColNum the band), which the handler may rewrite; and the size a
// cell's content takes on paper (page units), which the handler may change.
using TPrintGetPageNumEvent =
    std::function<void(platform::TObject *Sender, int PageNum, int PageColNum, QString &PageNumString)>;
using TCustomCellSizeEvent = std::function<void(platform::TObject *Sender, platform::TPageCanvas &Canvas, int ACol,
                                                int ARow, platform::TPoint &ASize, bool Printing)>;

// The sides of a cell that get a border.
enum TCellBorder : std::uint8_t { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = platform::TSet<TCellBorder, std::uint8_t>;

enum TSearchFooterAction : std::uint8_t { saFindFirst, saFindNext, saFindPrevious, saHighlight, saUnHighlight };

// (TGridExportState, what the ExportNotification hook is told, is in
// GridTypes.h: the cell model reports through it too.)
// What the ImportNotification hook is told: a load starts (its first row),
// reaches a row (isImportSelRow: a row of a selection paste), ends (-1), or
// fails.
enum TGridImportState : std::uint8_t { isImportStart, isImportNewRow, isImportDone, isImportFail, isImportSelRow };

using TRowChangedEvent = std::function<void(platform::TObject *Sender, int OldRow, int NewRow)>;
using TColumnSizeEvent = std::function<void(platform::TObject *Sender, int ACol)>;
using TRowSizeEvent = std::function<void(platform::TObject *Sender, int ARow)>;
using TUpdateColumnSizeEvent = std::function<void(platform::TObject *Sender, int ACol, int &AWidth)>;
using TCanEditCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, bool &CanEdit)>;
using TSearchFooterActionEvent =
    std::function<void(platform::TObject *Sender, const QString &Value, int ACol, int ARow, TSearchFooterAction Action)>;
using TCanSortEvent = std::function<void(platform::TObject *Sender, int ACol, bool &DoSort)>;
using TSearchEditChangeEvent = std::function<void(platform::TObject *Sender, const QString &Value, bool &DefaultSearch)>;
using TButtonClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow)>;
using TExpandClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, bool Expanded)>;
using TComboCloseUpEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol)>;
using TGetCellCursorEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int X, int Y, int &ACursor)>;
// A step of drag scrolling (DragScrollDir: the directions, may be changed;
// CanScroll false stops the step).
enum TDragScrollDirection : std::uint8_t { dsdUp, dsdDown, dsdLeft, dsdRight };
using TDragScrollDirections = platform::TSet<TDragScrollDirection, std::uint8_t>;
using TDragScrollEvent = std::function<void(platform::TObject *Sender, int TopRow, int LeftCol,
                                            TDragScrollDirections &DragScrollDir, bool &CanScroll)>;
using TClickCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol)>;
// Sizing of a column (row) may be forbidden (Allow starts true).
using TColumnSizeAllowEvent = std::function<void(platform::TObject *Sender, int ACol, bool &Allow)>;
using TRowSizeAllowEvent = std::function<void(platform::TObject *Sender, int ARow, bool &Allow)>;
// Sender: the footer strip; AColumn: the displayed column painted.
using TFooterPaintEvent =
    std::function<void(platform::TObject *Sender, int AColumn, platform::TCanvas &Canvas, const platform::TRect &ARect)>;
// The balloon of a cell may be changed (Icon: 0 none, 1 information, 2
// warning, 3 error).
using TGridBalloonEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &ATitle,
                                             QString &AText, int &AIcon)>;

// Told every new current cell.
class ITExtStringGridSelect {
public:
    virtual ~ITExtStringGridSelect() = default;
    virtual void CellSelected(int col, int row) = 0;
};

using TGridHintEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, QString &HintStr)>;
using TGridColorEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, platform::TGridDrawState AState,
                                           platform::TBrush &ABrush, platform::TFont &AFont)>;
using TGridBorderEvent =
    std::function<void(platform::TObject *Sender, int ARow, int ACol, platform::TPen &APen, TCellBorders &Borders)>;
using TGridAlignEvent =
    std::function<void(platform::TObject *Sender, int ARow, int ACol, platform::TAlignment &HAlign, TVAlignment &VAlign)>;
using TGridFormatEvent = std::function<void(platform::TObject *Sender, int ACol, int &AStyle, QString &APrefix, QString &ASuffix)>;
using TCustomCompareEvent = std::function<void(platform::TObject *Sender, const QString &str1, const QString &str2, int &Res)>;
using TRawCompareEvent = std::function<void(platform::TObject *Sender, int ACol, int Row1, int Row2, int &Res)>;
using TGetEditorTypeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, TEditorType &AEditor)>;
using TGetEditorPropEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow)>;
using TIsFixedCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, bool &IsFixed)>;
using TIsPasswordCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, bool &IsPassword)>;
using TGetWordWrapEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, bool &WordWrap)>;
using THasComboBoxEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, bool &HasComboBox)>;
using THasSpinEditEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, bool &HasSpinEdit)>;
using TGetCheckEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)>;
using TCanAddRowEvent = std::function<void(platform::TObject *Sender, bool &CanAdd)>;
using TCanInsertRowEvent = std::function<void(platform::TObject *Sender, int ARow, bool &CanInsert)>;
using TGetEditMaskEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)>;
using TColorSelectEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, platform::TColor Color, const QString &Text)>;
using TImageSelectEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int ImageIndex)>;
// The colour and image drop-down editors' choice, before it reaches the cell:
// a handler may change it (ACol: the real column).
using TColorSelectedEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, platform::TColor &Color, QString &Value)>;
using TImageSelectedEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int &Index)>;
using TRowDisjunctSelectEvent = std::function<void(platform::TObject *Sender, int ARow, bool AState, bool &Allow)>;
using TRowDisjunctSelectedEvent = std::function<void(platform::TObject *Sender, int ARow)>;
using TCalcFooterEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)>;
using TGridMovedEvent = std::function<void(platform::TObject *Sender, int FromIndex, int ToIndex)>;
// Painting: the float format of a number cell (IsFloat and the format in
// and out), the gradient of a cell, drawing before or after the default
// content (Printing false on screen), the four border pens of a cell, and
// whether a header shows its drop-down button.
using TGetFloatFormatEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, bool &IsFloat, QString &FloatFormat)>;
using TGridGradientEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, platform::TColor &Color,
                                              platform::TColor &ColorTo, platform::TColor &ColorMirror,
                                              platform::TColor &ColorMirrorTo, TCellGradientDirection &GD)>;
using TCustomCellDrawEvent =
    std::function<void(platform::TObject *Sender, platform::TCanvas &Canvas, int ACol, int ARow,
                       platform::TGridDrawState AState, const platform::TRect &ARect, bool Printing)>;
using TGridBorderPropEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, platform::TPen &LeftPen,
                                                platform::TPen &TopPen, platform::TPen &RightPen,
                                                platform::TPen &BottomPen)>;
using TCanShowFixedDropDownEvent = std::function<void(platform::TObject *Sender, int ACol, bool &Allow)>;
using TSelectionResizeEvent = std::function<void(platform::TObject *Sender, const platform::TGridRect &OrigSelection,
                                                 const platform::TGridRect &NewSelection)>;
using TFixedDropDownClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow,
                                                    platform::TPopupMenu *&AMenu, bool &KeepFixedCellHighlighted)>;

} // namespace grid
