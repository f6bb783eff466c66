#pragma once
// The list grid's events that the grid drop-down publishes as its own
// (OnGridXxx) and forwards through virtual DoGridXxx operations, so that an
// application handles the list's events without reaching into the popup.
//
// One table lists them: the drop-down declares its events and forwarders
// from it, defines the forwarders from it, binds them onto the list from
// it, and its test walks it. A row is
//   X(Name, EventType, (parameters), (arguments), step before the call)
// and the binding table a row per event the list raises itself:
//   X(Name, the list's event)
// The forwarder passes its arguments on unchanged, so a handler's writes to
// the reference parameters reach the list. The steps before the call:
// anchor, button and ellipsis clicks block the popup's deactivation while
// the handler runs (a dialog it opens must not close the popup); alignment
// and cell colour start from the drop-down's column; the float format
// starts empty; the first mouse move after an opening rebuilds the list's
// balloon hints.

#include "grid/core/ExtStringGrid.h"

#include "platform/controls/Controls.h"
#include "platform/grid/Grid.h"

namespace grid::griddropdown {

// clang-format off
#define SMS_GRID_DROPDOWN_FORWARDERS(X) \
    X(AnchorClick, TAnchorClickEvent, (TObject *Sender, int ARow, int ACol, const QString &Anchor, bool &AutoHandle), (Sender, ARow, ACol, Anchor, AutoHandle), TActivationBlock block(DropDownForm())) \
    X(AnchorEnter, TAnchorEvent, (TObject *Sender, int ARow, int ACol, const QString &Anchor), (Sender, ARow, ACol, Anchor), ) \
    X(AnchorExit, TAnchorEvent, (TObject *Sender, int ARow, int ACol, const QString &Anchor), (Sender, ARow, ACol, Anchor), ) \
    X(AnchorHint, TAnchorHintEvent, (TObject *Sender, int ARow, int ACol, QString &Anchor), (Sender, ARow, ACol, Anchor), ) \
    X(ButtonClick, TButtonClickEvent, (TObject *Sender, int ACol, int ARow), (Sender, ACol, ARow), TActivationBlock block(DropDownForm())) \
    X(CanSort, TCanSortEvent, (TObject *Sender, int ACol, bool &DoSort), (Sender, ACol, DoSort), ) \
    X(ClickSort, TClickSortEvent, (TObject *Sender, int ACol), (Sender, ACol), ) \
    X(CustomCompare, TCustomCompareEvent, (TObject *Sender, const QString &str1, const QString &str2, int &Res), (Sender, str1, str2, Res), ) \
    X(RawCompare, TRawCompareEvent, (TObject *Sender, int ACol, int Row1, int Row2, int &Res), (Sender, ACol, Row1, Row2, Res), ) \
    X(ColumnSize, TColumnSizeAllowEvent, (TObject *Sender, int ACol, bool &Allow), (Sender, ACol, Allow), ) \
    X(ColumnSizing, TColumnSizingEvent, (TObject *Sender, int ACol, int ColumnSize), (Sender, ACol, ColumnSize), ) \
    X(EndColumnSize, TColumnSizeEvent, (TObject *Sender, int ACol), (Sender, ACol), ) \
    X(RowSize, TRowSizeAllowEvent, (TObject *Sender, int ARow, bool &Allow), (Sender, ARow, Allow), ) \
    X(RowSizing, TRowSizingEvent, (TObject *Sender, int ARow, int RowSize), (Sender, ARow, RowSize), ) \
    X(EndRowSize, TRowSizeEvent, (TObject *Sender, int ARow), (Sender, ARow), ) \
    X(RowMove, TRowSizeAllowEvent, (TObject *Sender, int ARow, bool &Allow), (Sender, ARow, Allow), ) \
    X(RowMoving, TRowSizeAllowEvent, (TObject *Sender, int ARow, bool &Allow), (Sender, ARow, Allow), ) \
    X(RowMoved, platform::TMovedEvent, (TObject *Sender, int FromIndex, int ToIndex), (Sender, FromIndex, ToIndex), ) \
    X(ColumnMove, TColumnSizeAllowEvent, (TObject *Sender, int ACol, bool &Allow), (Sender, ACol, Allow), ) \
    X(ColumnMoving, TColumnSizeAllowEvent, (TObject *Sender, int ACol, bool &Allow), (Sender, ACol, Allow), ) \
    X(ColumnMoved, platform::TMovedEvent, (TObject *Sender, int FromIndex, int ToIndex), (Sender, FromIndex, ToIndex), ) \
    X(CustomCellDraw, TCustomCellDrawEvent, (TObject *Sender, platform::TCanvas &Canvas, int ACol, int ARow, platform::TGridDrawState AState, const TRect &ARect, bool Printing), (Sender, Canvas, ACol, ARow, AState, TRect(ARect), Printing), ) \
    X(CustomCellBkgDraw, TCustomCellDrawEvent, (TObject *Sender, platform::TCanvas &Canvas, int ACol, int ARow, platform::TGridDrawState AState, const TRect &ARect, bool Printing), (Sender, Canvas, ACol, ARow, AState, TRect(ARect), Printing), ) \
    X(CellBalloon, TGridBalloonEvent, (TObject *Sender, int ACol, int ARow, QString &ATitle, QString &AText, int &AIcon), (Sender, ACol, ARow, ATitle, AText, AIcon), ) \
    X(GetAlignment, TGridAlignEvent, (TObject *Sender, int ARow, int ACol, platform::TAlignment &HAlign, TVAlignment &VAlign), (Sender, ARow, ACol, HAlign, VAlign), PresetAlignment(ACol, HAlign)) \
    X(GetCellColor, TGridColorEvent, (TObject *Sender, int ARow, int ACol, platform::TGridDrawState AState, platform::TBrush &ABrush, platform::TFont &AFont), (Sender, ARow, ACol, AState, ABrush, AFont), PresetCellColor(ACol, ABrush)) \
    X(GetCellGradient, TGridGradientEvent, (TObject *Sender, int ARow, int ACol, TColor &Color, TColor &ColorTo, TColor &ColorMirror, TColor &ColorMirrorTo, TCellGradientDirection &GD), (Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD), ) \
    X(GetFloatFormat, TGetFloatFormatEvent, (TObject *Sender, int ACol, int ARow, bool &IsFloat, QString &FloatFormat), (Sender, ACol, ARow, IsFloat, FloatFormat), FloatFormat.clear()) \
    X(GetEditorType, TGetEditorTypeEvent, (TObject *Sender, int ACol, int ARow, TEditorType &AEditor), (Sender, ACol, ARow, AEditor), ) \
    X(GetEditorProp, TClickCellEvent, (TObject *Sender, int ARow, int ACol), (Sender, ARow, ACol), ) \
    X(CanEditCell, TCanEditCellEvent, (TObject *Sender, int ARow, int ACol, bool &CanEdit), (Sender, ARow, ACol, CanEdit), ) \
    X(EllipsClick, TEllipsClickEvent, (TObject *Sender, int ACol, int ARow, QString &S), (Sender, ACol, ARow, S), TActivationBlock block(DropDownForm())) \
    X(GetDisplText, TGetDisplTextEvent, (TObject *Sender, int ACol, int ARow, QString &Value), (Sender, ACol, ARow, Value), ) \
    X(GetFormat, TGridFormatEvent, (TObject *Sender, int ACol, int &AStyle, QString &APrefix, QString &ASuffix), (Sender, ACol, AStyle, APrefix, ASuffix), ) \
    X(Hint, TGridHintEvent, (TObject *Sender, int ARow, int ACol, QString &HintStr), (Sender, ARow, ACol, HintStr), ) \
    X(MouseMove, platform::TMouseMoveEvent, (TObject *Sender, TShiftState Shift, int X, int Y), (Sender, Shift, X, Y), InitBalloons()) \
    X(MouseDown, platform::TMouseEvent, (TObject *Sender, platform::TMouseButton Button, TShiftState Shift, int X, int Y), (Sender, Button, Shift, X, Y), ) \
    X(MouseUp, platform::TMouseEvent, (TObject *Sender, platform::TMouseButton Button, TShiftState Shift, int X, int Y), (Sender, Button, Shift, X, Y), ) \
    X(KeyDown, platform::TKeyEvent, (TObject *Sender, quint16 &Key, TShiftState Shift), (Sender, Key, Shift), ) \
    X(KeyUp, platform::TKeyEvent, (TObject *Sender, quint16 &Key, TShiftState Shift), (Sender, Key, Shift), ) \
    X(KeyPress, platform::TKeyPressEvent, (TObject *Sender, QChar &Key), (Sender, Key), ) \
    X(RightClickCell, TClickCellEvent, (TObject *Sender, int ARow, int ACol), (Sender, ARow, ACol), ) \
    X(ScrollHint, TScrollHintEvent, (TObject *Sender, int ARow, QString &HintStr), (Sender, ARow, HintStr), ) \
    X(TopLeftChanged, platform::TNotifyEvent, (TObject *Sender), (this), Q_UNUSED(Sender)) \
    X(SearchEditChange, TSearchEditChangeEvent, (TObject *Sender, const QString &Value, bool &DefaultSearch), (Sender, Value, DefaultSearch), ) \
    X(SpinClick, TSpinClickEvent, (TObject *Sender, int ACol, int ARow, int AValue, bool UpDown), (Sender, ACol, ARow, AValue, UpDown), ) \
    X(AutoAddRow, TAutoInsertRowEvent, (TObject *Sender, int ARow), (Sender, ARow), ) \
    X(InsertRow, TAutoInsertRowEvent, (TObject *Sender, int ARow), (Sender, ARow), ) \
    X(InsertCol, TAutoInsertColEvent, (TObject *Sender, int ACol), (Sender, ACol), ) \
    X(DeleteRow, TAutoDeleteRowEvent, (TObject *Sender, int ARow), (Sender, ARow), ) \
    X(CanAddRow, TCanAddRowEvent, (TObject *Sender, bool &CanAdd), (Sender, CanAdd), ) \
    X(CanInsertRow, TCanInsertRowEvent, (TObject *Sender, int ARow, bool &CanInsert), (Sender, ARow, CanInsert), ) \
    X(CanDeleteRow, TCanDeleteRowEvent, (TObject *Sender, int ARow, bool &CanDelete), (Sender, ARow, CanDelete), )

// The list's own events the forwarders are bound to at every opening. The
// sort events are the drop-down's own (they keep the chosen row), the key
// events reach the drop-down through the popup's key routing, the custom
// drawing ones are bound only while the drop-down's event is set, and
// TopLeftChanged comes from the list's scrolling itself. The two custom
// compares and the spin click are forwarders only: a subclass may call or
// bind them, the drop-down does not.
#define SMS_GRID_DROPDOWN_BINDINGS(X) \
    X(AnchorClick, OnAnchorClick) \
    X(AnchorEnter, OnAnchorEnter) \
    X(AnchorExit, OnAnchorExit) \
    X(AnchorHint, OnAnchorHint) \
    X(ButtonClick, OnButtonClick) \
    X(ColumnSize, OnColumnSize) \
    X(ColumnSizing, OnColumnSizing) \
    X(EndColumnSize, OnEndColumnSize) \
    X(RowSize, OnRowSize) \
    X(RowSizing, OnRowSizing) \
    X(EndRowSize, OnEndRowSize) \
    X(RowMove, OnRowMove) \
    X(RowMoving, OnRowMoving) \
    X(RowMoved, OnRowMoved) \
    X(ColumnMove, OnColumnMove) \
    X(ColumnMoving, OnColumnMoving) \
    X(ColumnMoved, OnColumnMoved) \
    X(CellBalloon, OnCellBalloon) \
    X(GetAlignment, OnGetAlignment) \
    X(GetCellColor, OnGetCellColor) \
    X(GetCellGradient, OnGetCellGradient) \
    X(GetFloatFormat, OnGetFloatFormat) \
    X(GetEditorType, OnGetEditorType) \
    X(GetEditorProp, OnGetEditorPropInt) \
    X(CanEditCell, OnCanEditCell) \
    X(EllipsClick, OnEllipsClick) \
    X(GetDisplText, OnGetDisplText) \
    X(GetFormat, OnGetFormat) \
    X(Hint, OnGridHint) \
    X(MouseMove, OnMouseMove) \
    X(MouseDown, OnMouseDown) \
    X(MouseUp, OnMouseUp) \
    X(RightClickCell, OnRightClickCell) \
    X(ScrollHint, OnScrollHint) \
    X(SearchEditChange, OnSearchEditChange) \
    X(AutoAddRow, OnAutoAddRow) \
    X(InsertRow, OnAutoInsertRow) \
    X(InsertCol, OnAutoInsertCol) \
    X(DeleteRow, OnAutoDeleteRow) \
    X(CanAddRow, OnCanAddRow) \
    X(CanInsertRow, OnCanInsertRow) \
    X(CanDeleteRow, OnCanDeleteRow)
// clang-format on

} // namespace grid::griddropdown
