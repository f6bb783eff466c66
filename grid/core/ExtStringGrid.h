#pragma once
// The string grid of the suite (TExtStringGrid): the base grid with cell
// graphics, hidden rows and columns, structure operations, typed access,
// row and column flags, footers, looks and the settings groups of every
// part of the grid. The column grid and the grid drop-down derive from it.
//
// The cell model (TExtGridCells, QtCore) does the data work; this widget
// owns it (as the base grid's data side), forwards to it, and turns its
// requests into the platform grid's moves, repaints and events. Every
// write of a cell's text reaches the model by real column (the platform
// string grid's store paths are the base grid's hooks).
//
// The editing entries (CanEditShow, the selection rule, ShowInplaceEdit,
// ValidateCell...) go to the grid's editing part (GridEditing.h), which
// owns the edit session; the data operations (sorting, filtering, saved
// sizes, statistics) to the data services (GridServices.h), which work on
// the model and the grid's view (View()). Both come from the process-wide
// defaults that grid/suite installs (InstallStandardGridServices); a grid
// made without them edits with the platform's plain editor and has
// nothing to sort, filter or save. grid/README.md maps the main flows.
//
// Indexes: Cells and most per-cell operations take a real column (hidden
// columns counted) and a displayed row; All* take real rows; painting and
// the mouse map displayed columns with RealColIndex.
//
// Owned: every settings group (created by the constructor, copied by
// Assign, freed with the grid), the fonts, the lists, the scratch cell
// graphic answered for the row check boxes, the list of controls placed in
// cells (not the controls), the editing part and its editors. Not owned:
// the cell checker, the data services, the synchronised grid, the image
// list.
//
// Out of range: reads answer neutral values; writes outside the grid are
// ignored; the typed readers and the flag accessors raise EExtGridError
// with their fixed texts.

#include "grid/core/BaseGrid.h"
#include "grid/core/BehaviourSettings.h"
#include "grid/core/CellKinds.h"
#include "grid/core/ControlList.h"
#include "grid/core/ExtGridCells.h"
#include "grid/core/ExtGridEvents.h"
#include "grid/core/GridEditing.h"
#include "grid/core/GridServices.h"
#include "grid/core/GridLists.h"
#include "grid/core/GridLooks.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SatelliteSettings.h"
#include "grid/core/satellite/ArrowWindow.h"
#include "grid/core/paint/CellLook.h"
#include "grid/core/model/FindScan.h"

#include "grid/markup/draw/CellIndicators.h"
#include "grid/markup/draw/PictureContainer.h"
#include "grid/markup/draw/StyleServices.h"

#include "platform/controls/Forms.h"
#include "platform/controls/OverlayWindow.h"
#include "platform/core/TimerService.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Graphics.h"

#include <QPoint>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;

namespace platform {
class TIcon;
class TListBox;
class TPicture;
} // namespace platform

namespace grid {

class TEditLink;
class TFilePicture;
struct TCellPaintState;
struct TCheckPaintLook;
struct TNodePaint;
class TExtStringGrid;
class TExtInplaceEdit;
class TGridCombo;
class TGridCheckBox;
class TGridButton;
class TExtRichEdit;
class TGridTransEdit;
class TGridTransCombo;
class TGridSpin;
class TGridEditBtn;
class TGridDatePicker;
class TGridDateTimePicker;
class TGridUnitEditBtn;
// The drop-down editors (grid/dropdown/GridDropDownEditors.h,
// GridPickerEditors.h).
class TGridTrackbarDropDown;
class TGridMemoDropDown;
class TGridCalculatorDropDown;
class TGridTimepickerDropDown;
class TGridDetailPickerDropDown;
class TGridGridDropDown;
class TGridColorDropDown;
class TGridImageDropDown;
class TGridExtGridDropDown;
class TSearchPanel;
class TDropList;
class TDropCheckList;
class TControlEdit;
class TControlCombo;
class TFooterPanel;
class TGridFocusWindow;
class TArrowWindow;
class THeaderDragButton;
class TScrollControl;
class TGridBalloon;
class THTMLHintWindow;
struct TBalloonContent;
struct TMarkupDrawOutput;

// ---- editing (grid/editing): events
using TCellValidateEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value, bool &Valid)>;
using TComboChangeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int AItemIndex, const QString &ASelection)>;
using TComboObjectChangeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int AItemIndex,
                                                   const QString &ASelection, platform::TObject *AObject)>;
using TEditCellDoneEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow)>;
using TEditChangeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, const QString &Value)>;
// A button of a drop-down editor's header or footer clicked: the cell
// being edited (displayed column) and the button's index.
using TDropDownButtonClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int ButtonIndex)>;
using TClipboardEvent = std::function<void(platform::TObject *Sender, bool &Allow)>;
using TClipboardPasteCellEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value, bool &Allow)>;
using TClipboardAfterPasteCellEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, const QString &Value)>;
using TSpinClickEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TFloatSpinClickEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, platform::TDateTime AValue, bool UpDown)>;
using TCustomStrToDateEvent =
    std::function<void(platform::TObject *Sender, const QString &Value, platform::TDateTime &ADate)>;
// ---- date editors (grid/editing): events
using TDateTimeChangeEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, platform::TDateTime ADateTime)>;
using TDatePickerEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol)>;
using TDblClickCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol)>;
using TClickSortEvent = std::function<void(platform::TObject *Sender, int ACol)>;
using TCheckBoxClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, bool State)>;
using TRatingChangeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int &NewRate, bool &Allow)>;
// Node events: the displayed and the real row.
using TNodeAllowEvent = std::function<void(platform::TObject *Sender, int ARow, int ARowReal, bool &Allow)>;
using TNodeClickEvent = std::function<void(platform::TObject *Sender, int ARow, int ARowReal)>;
using TCustomFilterEvent = std::function<void(platform::TObject *Sender, int ARow, bool &AcceptRow)>;
// A filter entry chosen (FilterCondition may be changed) or ticked.
using TFilterSelectEvent = std::function<void(platform::TObject *Sender, int Column, int ItemIndex,
                                              const QString &FriendlyName, QString &FilterCondition)>;
using TFilterCheckEvent = std::function<void(platform::TObject *Sender, int Column, int ItemIndex,
                                             const QString &FriendlyName, QString &FilterCondition,
                                             TDropCheckList *CheckList)>;
// In-cell markup controls: the combo's list to fill (Edit: typing allowed;
// DropCount: lines shown), a combo entry chosen, an edit done.
using TCellComboControlEvent =
    std::function<void(platform::TObject *Sender, int ARow, int ACol, const QString &CtrlID, const QString &CtrlType,
                       const QString &CtrlVal, platform::TStringList &Values, bool &Edit, int &DropCount)>;
using TControlComboSelectEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, int ItemIndex,
                                                    const QString &CtrlID, const QString &CtrlValue)>;
using TCellControlEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, const QString &CtrlID,
                                             const QString &CtrlType, const QString &CtrlVal)>;
// A pass's progress in percent (OnFilterProgress, OnFileProgress).
using TGridProgressEvent = std::function<void(platform::TObject *Sender, int Progress)>;
// A group's or a range's own value (OnGroupCalc, OnColumnCalc); Res starts at 0.
using TGroupCalcEvent = std::function<void(platform::TObject *Sender, int ACol, int FromRow, int ToRow, double &Res)>;
using TGetColumnFilterEvent = std::function<void(platform::TObject *Sender, int Column, platform::TStringList &Filter)>;
using TAutoDeleteRowEvent = std::function<void(platform::TObject *Sender, int ARow)>;
using TSelectionChangedEvent =
    std::function<void(platform::TObject *Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TFixedEditEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, TGridFixedCellEditor &AEditor,
                                           platform::TStringList &Values)>;
using TCellTransferEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)>;
using TScrollCellEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, int Position, int Min, int Max)>;
using TScrollHintEvent = std::function<void(platform::TObject *Sender, int ARow, QString &HintStr)>;
using TEllipsClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &S)>;
using TRowChangingEvent = std::function<void(platform::TObject *Sender, int OldRow, int NewRow, bool &Allow)>;
using TColChangingEvent = std::function<void(platform::TObject *Sender, int OldCol, int NewCol, bool &Allow)>;
using TCellChangingEvent =
    std::function<void(platform::TObject *Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool &Allow)>;
using TAutoInsertRowEvent = std::function<void(platform::TObject *Sender, int ARow)>;
using TCanClickCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, bool &Allow)>;
// Drag and drop.
using TOleDropEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, const QString &Data, bool &Allow)>;
using TOleDragOverEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, bool &Allow)>;
using TOleDropColEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, int DropCol)>;
using TOleDroppedEvent = std::function<void(platform::TObject *Sender, const platform::TGridRect &ARect)>;
using TOleDragStartEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol)>;
using TOleDragStopEvent = std::function<void(platform::TObject *Sender, int OLEEffect)>;
// ACol or ARow of a move, and whether it may go on.
using TColumnMoveEvent = std::function<void(platform::TObject *Sender, int Index, bool &Allow)>;
using TClickCellEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol)>;
using TAnchorClickEvent =
    std::function<void(platform::TObject *Sender, int ARow, int ACol, const QString &Anchor, bool &AutoHandle)>;
// The mouse came onto or left an anchor of a cell's markup.
using TAnchorEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, const QString &Anchor)>;
// The hint of an anchor without a title: the handler may give one.
using TAnchorHintEvent = std::function<void(platform::TObject *Sender, int ARow, int ACol, QString &Anchor)>;
using TColumnSizingEvent = std::function<void(platform::TObject *Sender, int ACol, int ColumnSize)>;
using TRowSizingEvent = std::function<void(platform::TObject *Sender, int ARow, int RowSize)>;
using TAutoInsertColEvent = std::function<void(platform::TObject *Sender, int ACol)>;
using TCanDeleteRowEvent = std::function<void(platform::TObject *Sender, int ARow, bool &CanDelete)>;
using TAutoAdvanceEvent =
    std::function<void(platform::TObject *Sender, int OldRow, int OldCol, int &NewRow, int &NewCol, bool &Allow)>;
using TRadioClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, int AIdx)>;
using TRadioButtonClickEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow)>;

// The posted end of an edit, and the date editors' focus step: the event
// types the grid registers once when it is first used.
QEvent::Type GridEditDoneEvent();
QEvent::Type DTPShiftFocusEvent();
// The clipboard and drag format of a block of cells.
QString CellBlockMimeType();

enum TGridLook { glStandard, glSoft, glClassic, glQLX, glXP, glListView, glVista, glWin7, glOffice2007, glCustom };
enum TScrollType { ssNormal, ssFlat, ssEncarta, ssMetro };
enum TScrollBarAlways { saNone, saVert, saHorz, saBoth };
enum TScrollHintType { shNone, shVertical, shHorizontal, shBoth };
enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
enum TMouseSelectMode { msNormal, msColumn, msRow, msAll, msURL, msResize };
enum THoverFixedCells { hfNone, hfFixedRows, hfFixedColumns, hfAll };
enum THintShowLargeTextPos { hpCell, hpMouse };
enum TFilterDropDownColumns { fdNormal, fdAll };
// The last clipboard operation (a paste tells CellsPasted).
enum TClipOperation { coCut, coCopy };
enum TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };

// The identifier of a look ("glXP"...) and its name for people ("Windows
// XP"...); glCustom leaves S as it was.
void LookToString(TGridLook look, QString &s);
void LookToDisplayName(TGridLook look, QString &s);
// The cell's own font settings over Font: colour, style, size and name,
// each where the cell sets one.
void ApplyCellFont(const TCellProperties &p, platform::TFont &font);

class TExtStringGrid : public TBaseGrid {
public:
    // Owner: the form whose size the grid may follow (SizeWithForm); it
    // joins the form's resize listeners and leaves them when destroyed.
    explicit TExtStringGrid(QWidget *parent = nullptr);
    ~TExtStringGrid() override;

    // The cell model.
    TExtGridCells &Model() { return static_cast<TExtGridCells &>(CellData()); }
    const TExtGridCells &Model() const { return static_cast<const TExtGridCells &>(CellData()); }
    // The data services (GridServices.h): the process-wide defaults when
    // the grid was made, unless set here; unset ones answer neutrally.
    void SetServices(const TGridServices &services);
    const TGridServices &Services() const { return m_services; }
    // The grid as its data services see it; as filtering and grouping see
    // it.
    IGridView &View();
    IFilterGroupView &FilterView();

    // Copies settings, sizes and cells of another string grid (nothing for
    // another class).
    void Assign(const platform::TPersistent *source) override;
    virtual void AssignCells(const platform::TPersistent *source);
    // After the grid's settings were set up as a stored form would: headers
    // into the fixed cells, sizes remembered, the order of columns set.
    virtual void Loaded();
    bool IsLoaded() const { return FLoaded; }
    // The window exists (the control's first showing): the footer and
    // search panels placed, saved widths loaded, the balloon made when
    // enabled, OnCreatedSearchFooter and OnCreatedFloatingFooter fired.
    void CreateWnd() override;
    // Width and height rounded to whole rows with IntegralHeight.
    void SetBounds(int left, int top, int width, int height);
    // A request made while the selection rule switches the editing option
    // (SetEditChange) is swallowed; the rule clears the mark once the
    // switch is done, so no later request is lost.
    void Invalidate();

    // ---- rows, columns, fixed rows and footers
    int RowCount() const { return Model().RowCount(); }
    void SetRowCount(int value);
    int ColCount() const { return Model().ColCount(); }
    void SetColCount(int value);
    void SetCol(int value);
    int FixedRows() const { return Model().FixedRows(); }
    void SetFixedRows(int value);
    int FixedCols() const { return Model().FixedCols(); }
    void SetFixedCols(int value);
    bool FixedRowAlways() const { return Model().FixedRowAlways(); }
    void SetFixedRowAlways(bool value) { Model().SetFixedRowAlways(value); }
    bool FixedColAlways() const { return Model().FixedColAlways(); }
    void SetFixedColAlways(bool value) { Model().SetFixedColAlways(value); }
    // An integer kept with a displayed row (0 where none was written). It
    // moves with the row through sorting, hiding and unhiding, unlike the
    // cell object slots, which the grid may free or treat as objects.
    int RowTag(int row) const { return Model().Store().RowTag(row); }
    void SetRowTag(int row, int tag) { Model().Store().SetRowTag(row, tag); }
    int FixedFooters() const { return Model().FixedFooters(); }
    void SetFixedFooters(int value);
    int FixedRightCols() const { return Model().FixedRightCols(); }
    void SetFixedRightCols(int value);
    void SetDefaultRowHeight(int value);
    int FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(int value);
    int FixedColWidth() const { return ColWidths(0); }
    void SetFixedColWidth(int value);
    platform::TAlignment DefaultAlignment() const { return FDefaultAlignment; }
    void SetDefaultAlignment(platform::TAlignment value);
    bool WordWrap() const { return FWordWrapEx; }
    void SetWordWrap(bool value);
    int AllRowCount() const { return Model().AllRowCount(); }
    int AllColCount() const { return Model().AllColCount(); }
    int AllColWidths(int col) const { return Model().AllColWidths(col); }
    void SetAllColWidths(int col, int width);
    virtual void AppendRow() { SetRowCount(RowCount() + 1); }
    void StretchColumn(int index);
    void StretchRightColumn() { StretchColumn(-1); }
    void InitOrigColSizes();
    void SetColumnOrder() { Model().SetColumnOrder(); }
    void ResetColumnOrder() { Model().ResetColumnOrder(); }
    int ColumnPosition(int col) const { return Model().ColumnPosition(col); }
    int ColumnAtPosition(int position) { return Model().ColumnAtPosition(position); }
    int ColumnByHeader(const QString &value) const { return Model().ColumnByHeader(value); }
    TIntList &ColumnOrder() { return Model().ColumnOrder(); }

    // ---- hidden rows and columns
    int RealRowIndex(int row) const { return Model().RealRowIndex(row); }
    int DisplRowIndex(int row) const { return Model().DisplRowIndex(row); }
    int RealColIndex(int col) const override { return Model().RealColIndex(col); }
    int DisplColIndex(int col) override { return Model().DisplColIndex(col); }
    int DisplToRealRow(int row) const { return RealRowIndex(row); }
    int RealToDisplRow(int row) const { return DisplRowIndex(row); }
    int DisplToRealCol(int col) const { return RealColIndex(col); }
    int RealToDisplCol(int col) const { return Model().DisplColIndex(col); }
    bool IsHiddenRow(int row) const { return Model().IsHiddenRow(row); }
    bool IsHiddenColumn(int col) const { return Model().IsHiddenColumn(col); }
    int NumHiddenRows() const { return Model().NumHiddenRows(); }
    int NumHiddenColumns() const { return Model().NumHiddenColumns(); }
    int TotalRowCount() const { return Model().TotalRowCount(); }
    int TotalColCount() const override { return Model().TotalColCount(); }
    int RealRow() const { return RealRowIndex(Row()); }
    int RealCol() const { return RealColIndex(Col()); }
    void HideColumn(int col) { Model().HideColumn(col); }
    void HideColumns(int fromCol, int toCol) { Model().HideColumns(fromCol, toCol); }
    void UnHideColumn(int col) { Model().UnHideColumn(col); }
    void UnHideColumns(int fromCol, int toCol) { Model().UnHideColumns(fromCol, toCol); }
    void UnHideColumnsAll() { Model().UnHideColumnsAll(); }
    void HideRow(int row) { Model().HideRow(row); }
    void HideRows(int fromRow, int toRow) { Model().HideRows(fromRow, toRow); }
    void HideRowsEx(int fromRow, int toRow) { Model().HideRowsEx(fromRow, toRow); }
    void HideRowList(const TIntList &rows) { Model().HideRowList(rows); }
    void UnHideRowList() { Model().UnHideRowList(); }
    void UnHideRow(int row) { Model().UnHideRow(row); }
    void UnHideRows(int fromRow, int toRow) { Model().UnHideRows(fromRow, toRow); }
    void UnHideRowsAll() { Model().UnHideRowsAll(); }
    // The current row: the current column first comes into the grid; then
    // OnRowChanged (with the row last reported), disjunct row flags and a
    // synchronised grid follow.
    void SetRow(int value);
    // Accepted for FixedRows .. RowCount - 1 only.
    void SetTopRow(int value);

    // ---- current cell, cell views and attributes
    virtual QString GetCurrentCell();
    virtual void SetCurrentCell(const QString &value);
    virtual QString GetCurrentCellText();
    virtual void SetCurrentCellText(const QString &value);
    virtual void SetCellEditValue(int col, int row, const QString &value);
    TEditorType CurrentEditor() const { return m_editing->EditControl(); }
    QString AllCells(int col, int row) const { return Model().AllCells(col, row); }
    void SetAllCells(int col, int row, const QString &value) { Model().SetAllCells(col, row, value); }
    QString AllGridCells(int col, int row) const { return Model().AllGridCells(col, row); }
    void SetAllGridCells(int col, int row, const QString &value) { Model().SetAllGridCells(col, row, value); }
    // AllCells and Cells as wide texts: a text in the escaped wide form
    // (the "|\" prefix, then two characters per UTF-16 unit, as
    // OnGetDisplWideText makes it) reads decoded, any other text as it is.
    // Strings are UTF-16 already, so the writes are AllCells and Cells.
    QString AllWideCells(int col, int row) const;
    void SetAllWideCells(int col, int row, const QString &value) { SetAllCells(col, row, value); }
    QString WideCells(int col, int row) const;
    void SetWideCells(int col, int row, const QString &value) { SetCells(col, row, value); }
    quintptr AllObjects(int col, int row) const { return Model().AllObjects(col, row); }
    void SetAllObjects(int col, int row, quintptr value) { Model().SetAllObjects(col, row, value); }
    QString OriginalCells(int col, int row) const { return Model().OriginalCells(col, row); }
    void SetOriginalCells(int col, int row, const QString &value) { Model().SetOriginalCells(col, row, value); }
    QString UnSortedCells(int col, int row) const { return Model().UnSortedCells(col, row); }
    void SetUnSortedCells(int col, int row, const QString &value) { Model().SetUnSortedCells(col, row, value); }
    int SortedRowIndex(int row) const { return Model().SortedRowIndex(row); }
    int UnSortedRowIndex(int row) const { return Model().UnSortedRowIndex(row); }
    QString StrippedCells(int col, int row) const { return Model().StrippedCells(col, row); }
    int LinesInCell(int col, int row) const { return Model().LinesInCell(col, row); }
    platform::TColor Colors(int col, int row) const { return Model().Colors(col, row); }
    void SetColors(int col, int row, platform::TColor value) { Model().SetColors(col, row, value); }
    platform::TColor ColorsTo(int col, int row) const { return Model().ColorsTo(col, row); }
    void SetColorsTo(int col, int row, platform::TColor value) { Model().SetColorsTo(col, row, value); }
    TCellGradientDirection Gradients(int col, int row) const { return Model().Gradients(col, row); }
    void SetGradients(int col, int row, TCellGradientDirection value) { Model().SetGradients(col, row, value); }
    bool ReadOnly(int col, int row) const { return Model().ReadOnly(col, row); }
    void SetReadOnly(int col, int row, bool value) { Model().SetReadOnly(col, row, value); }
    bool WordWraps(int col, int row) { return Model().WordWraps(col, row); }
    void SetWordWraps(int col, int row, bool value) { Model().SetWordWraps(col, row, value); }
    platform::TColor FontColors(int col, int row) const { return Model().FontColors(col, row); }
    void SetFontColors(int col, int row, platform::TColor value) { Model().SetFontColors(col, row, value); }
    platform::TFontStyles FontStyles(int col, int row) const { return Model().FontStyles(col, row); }
    void SetFontStyles(int col, int row, platform::TFontStyles value) { Model().SetFontStyles(col, row, value); }
    int FontSizes(int col, int row) const { return Model().FontSizes(col, row); }
    void SetFontSizes(int col, int row, int value) { Model().SetFontSizes(col, row, value); }
    QString FontNames(int col, int row) const { return Model().FontNames(col, row); }
    void SetFontNames(int col, int row, const QString &value) { Model().SetFontNames(col, row, value); }
    platform::TAlignment Alignments(int col, int row) const { return Model().Alignments(col, row); }
    void SetAlignments(int col, int row, platform::TAlignment value) { Model().SetAlignments(col, row, value); }
    // The grid's font without properties, else the scratch font with the
    // cell's name, size, style and colour.
    const platform::TFont &Fonts(int col, int row);
    void SetFonts(int col, int row, const platform::TFont &font);
    void SetRowColor(int row, platform::TColor value) { Model().SetRowColor(row, value); }
    void SetRowColorTo(int row, platform::TColor value) { Model().SetRowColorTo(row, value); }
    void SetRowFontColor(int row, platform::TColor value) { Model().SetRowFontColor(row, value); }
    platform::TControl *CellControls(int col, int row) const;
    void SetCellControls(int col, int row, platform::TControl *control);
    int CellControlCount() const { return FNumCellControls; }
    TControlList &ControlList() { return m_controlList; }
    // The combo editor's items (shared by all cells).
    void ClearComboString() { m_comboItems.Clear(); }
    void AddComboString(const QString &s) { m_comboItems.Add(s); }
    void AddComboStringObject(const QString &s, platform::TObject *object) { m_comboItems.AddObject(s, object); }
    bool RemoveComboString(const QString &s);
    bool SetComboSelectionString(const QString &s);
    void SetComboSelection(int index) { FComboIdx = index; }
    int GetComboCount() const { return m_comboItems.Count(); }
    platform::TStringList &ComboItems() { return m_comboItems; }
    int ComboIndex(int col, int row);
    void SetComboIndex(int col, int row, int index);
    int ComboSelection() const { return FComboIdx; }
    bool IsEditable(int col, int row);
    bool IsFixed(int col, int row) override;
    bool IsPassword(int col, int row);

    // ---- cell graphics
    virtual TCellType GetCellType(int col, int row);
    virtual TCellGraphic *GetCellGraphic(int col, int row);
    virtual platform::TPoint GetCellGraphicSize(int col, int row);
    virtual void CalcCellGraphicSize(int col, int row, platform::TPoint &size, int extraHeight);
    virtual void CalcCellPrintGraphicSize(int col, int row, platform::TPoint &size, double scaleX, double scaleY);
    TCellGraphic *CreateCellGraphic(int col, int row) { return Model().CreateCellGraphic(col, row); }
    bool FreeCellGraphic(int col, int row) { return Model().FreeCellGraphic(col, row); }
    bool RemoveCellGraphicOfType(int col, int row, TCellType type) { return Model().RemoveCellGraphicOfType(col, row, type); }
    // The size questions of the kinds table, asked for a cell (real column).
    TCellKindContext KindContext(int col, int row);

    // ==== Cell objects ================================================
    // The objects a cell carries beside its text. Every Add and Create
    // replaces the cell's graphic (a balloon or marker excepted). Create
    // variants make the object, the graphic owns it and frees it when the
    // graphic goes; objects passed to Add stay the caller's. Cells are
    // addressed as Cells addresses them (real column, displayed row). None
    // of these raise; getters answer null, -1, false or empty for a cell
    // without that kind.
    void AddBitmap(int col, int row, platform::TBitmap *bitmap, bool transparent, TCellHAlign hal, TCellVAlign val);
    platform::TBitmap *CreateBitmap(int col, int row, bool transparent, TCellHAlign hal, TCellVAlign val);
    bool HasBitmap(int col, int row) { return GetBitmap(col, row) != nullptr; }
    platform::TBitmap *GetBitmap(int col, int row);
    void RemoveBitmap(int col, int row) { RemoveCellGraphicOfType(col, row, ctBitmap); }
    void AddIcon(int col, int row, platform::TIcon *icon, TCellHAlign hal, TCellVAlign val);
    platform::TIcon *CreateIcon(int col, int row, TCellHAlign hal, TCellVAlign val);
    void RemoveIcon(int col, int row) { RemoveCellGraphicOfType(col, row, ctIcon); }
    void AddPicture(int col, int row, platform::TPicture *picture, bool transparent, TStretchMode stretchMode,
                    int padding, TCellHAlign hal, TCellVAlign val);
    platform::TPicture *CreatePicture(int col, int row, bool transparent, TStretchMode stretchMode, int padding,
                                      TCellHAlign hal, TCellVAlign val);
    bool HasPicture(int col, int row) { return GetPicture(col, row) != nullptr; }
    platform::TPicture *GetPicture(int col, int row);
    void RemovePicture(int col, int row) { RemoveCellGraphicOfType(col, row, ctPicture); }
    void AddFilePicture(int col, int row, TFilePicture *picture, bool transparent, TStretchMode stretchMode,
                        int padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture *CreateFilePicture(int col, int row, bool transparent, TStretchMode stretchMode, int padding,
                                    TCellHAlign hal, TCellVAlign val);
    TFilePicture *GetFilePicture(int col, int row);
    void RemoveFilePicture(int col, int row) { RemoveCellGraphicOfType(col, row, ctFilePicture); }
    // Image-list kinds need GridImages: without it they do nothing.
    void AddImageIdx(int col, int row, int index, TCellHAlign hal, TCellVAlign val);
    bool GetImageIdx(int col, int row, int &index);
    void SetImageIdx(int col, int row, int index);
    void RemoveImageIdx(int col, int row) { RemoveCellGraphicOfType(col, row, ctImageList); }
    // The image shown follows the cell text as a number; an empty text
    // takes the index.
    void AddDataImage(int col, int row, int index, TCellHAlign hal, TCellVAlign val);
    bool HasDataImage(int col, int row);
    // Removes the graphic and empties the text.
    void RemoveDataImage(int col, int row);
    void AddMultiImage(int col, int row, int dir, TCellHAlign hal, TCellVAlign val);
    void RemoveMultiImage(int col, int row) { RemoveCellGraphicOfType(col, row, ctImages); }
    // The image indexes of a ctImages cell (null for others).
    TIntList *GetCellImages(int col, int row);
    // Progress bars show the cell text as their value.
    void AddProgress(int col, int row, platform::TColor fgColor, platform::TColor bkColor);
    void AddProgressEx(int col, int row, platform::TColor fgColor, platform::TColor fgTextColor, platform::TColor bkColor,
                       platform::TColor bkTextColor);
    void AddProgressFormatted(int col, int row, platform::TColor fgColor, platform::TColor fgTextColor,
                              platform::TColor bkColor, platform::TColor bkTextColor, const QString &format,
                              int minimum, int maximum);
    bool HasProgress(int col, int row);
    void RemoveProgress(int col, int row) { RemoveCellGraphicOfType(col, row, ctProgress); }
    void AddExtProgress(int col, int row, int minimum, int maximum);
    void RemoveExtProgress(int col, int row) { RemoveCellGraphicOfType(col, row, ctXPProgress); }
    void AddProgressPie(int col, int row, platform::TColor color, int value);
    void SetProgressPie(int col, int row, int value);
    void RemoveProgressPie(int col, int row) { RemoveCellGraphicOfType(col, row, ctProgressPie); }
    void AddRangeIndicator(int col, int row, int range, platform::TColor negColor, platform::TColor posColor,
                           bool showValue);
    void RemoveRangeIndicator(int col, int row) { RemoveCellGraphicOfType(col, row, ctRangeIndicator); }
    // The comment mark takes ControlLook.CommentColor unless given.
    void AddComment(int col, int row, const QString &comment);
    void AddColorComment(int col, int row, const QString &comment, platform::TColor color);
    QString GetComment(int col, int row);
    // A cell without graphic gets a comment; a comment's text changes; any
    // other graphic stays.
    void SetComment(int col, int row, const QString &value);
    bool IsComment(int col, int row, QString &comment);
    void RemoveComment(int col, int row) { RemoveCellGraphicOfType(col, row, ctComment); }
    void RemoveAllComments();
    void AddShape(int col, int row, TCellShape shape, platform::TColor fillColor, platform::TColor lineColor,
                  TCellHAlign hal, TCellVAlign val);
    void SetShapeColor(int col, int row, platform::TColor fillColor);
    platform::TColor GetShapeColor(int col, int row);
    void RemoveShape(int col, int row) { RemoveCellGraphicOfType(col, row, ctShape); }
    void AddRating(int col, int row, int scale, platform::TColor fillColor, platform::TColor emptyColor);
    bool HasRating(int col, int row);
    void RemoveRating(int col, int row) { RemoveCellGraphicOfType(col, row, ctRating); }
    // Range 100, page size 0, position 0; AutoRange follows the cell's text.
    void AddScrollBar(int col, int row, bool autoRange);
    bool HasScrollBar(int col, int row);
    bool HasAutoRangeScrollBar(int col, int row);
    void SetScrollPosition(int col, int row, int position);
    int GetScrollPosition(int col, int row);
    void SetScrollProp(int col, int row, TScrollProp prop);
    TScrollProp GetScrollProp(int col, int row);
    void RemoveScrollBar(int col, int row) { RemoveCellGraphicOfType(col, row, ctScrollbar); }
    void AddButton(int col, int row, int width, int height, const QString &caption, TCellHAlign hal, TCellVAlign val);
    void AddBitButton(int col, int row, int width, int height, const QString &caption, platform::TBitmap *glyph,
                      TCellHAlign hal, TCellVAlign val);
    platform::TBitmap *CreateBitButton(int col, int row, int width, int height, const QString &caption,
                                       TCellHAlign hal, TCellVAlign val);
    // Displayed column.
    void SetButtonText(int col, int row, const QString &caption);
    QString GetButtonText(int col, int row);
    void PushButton(int col, int row, bool push);
    bool HasButton(int col, int row);
    void RemoveButton(int col, int row);
    void RemoveBitButton(int col, int row) { RemoveCellGraphicOfType(col, row, ctBitButton); }
    void RemoveAllButtons();
    // Displayed column; empty rectangles for cells without.
    platform::TRect GetCellButtonRect(int col, int row);
    platform::TRect GetExpandRect(int col, int row);
    // An error mark under characters ErrPos .. ErrPos + ErrLen - 1; the
    // cell's graphic stays.
    void AddMarker(int col, int row, int errPos, int errLen);
    void GetMarker(int col, int row, int &errPos, int &errLen);
    void RemoveMarker(int col, int row);
    void RemoveAllMarkers();
    // On a check box, data check box or radio button the balloon joins it;
    // on any other graphic nothing happens.
    void AddBalloon(int col, int row, const QString &title, const QString &text, TBalloonIcon icon);
    bool HasBalloon(int col, int row);
    bool IsBalloon(int col, int row, QString &title, QString &text, TBalloonIcon &icon);
    void RemoveBalloon(int col, int row);
    // Radio groups: the items stay the caller's (AddRadio) or the graphic's
    // (CreateRadio). IdxRadio -1: none selected.
    void AddRadio(int col, int row, int dirRadio, int idxRadio, platform::TStringList *items);
    platform::TStringList *CreateRadio(int col, int row, int dirRadio, int idxRadio);
    bool GetRadioIdx(int col, int row, int &index);
    bool SetRadioIdx(int col, int row, int index);
    platform::TStringList *GetRadioStrings(int col, int row);
    bool IsRadio(int col, int row);
    // A click at (DX, DY) from the top-left of radio group cell (Col real,
    // Row): the hit item becomes the group's choice (its text in a group
    // that keeps its choice as text), the cell current unless it is fixed,
    // and OnRadioClick fires; a click between items changes nothing.
    void ClickRadioItem(int col, int row, int dx, int dy);
    void RemoveRadio(int col, int row) { RemoveCellGraphicOfType(col, row, ctRadio); }
    void AddExpand(int col, int row, int expandedHeight);
    bool HasExpand(int col, int row);
    bool ToggleExpand(int col, int row);
    bool GetExpandState(int col, int row);
    int GetExpandHeight(int col, int row, bool expanded);
    void RemoveExpand(int col, int row) { RemoveCellGraphicOfType(col, row, ctExpand); }
    // Angles come into 0 .. 360 (-90 is kept as 270).
    void AddRotated(int col, int row, qint16 angle, const QString &text);
    void SetRotated(int col, int row, qint16 angle);
    bool IsRotated(int col, int row, int &angle);
    void RemoveRotated(int col, int row) { RemoveCellGraphicOfType(col, row, ctRotated); }
    void AddInterfacedCell(int col, int row, TInterfacedPersistent *object);
    TInterfacedPersistent *GetInterfacedCell(int col, int row);
    void RemoveInterfacedCell(int col, int row) { RemoveCellGraphicOfType(col, row, ctInterface); }
    // The base cell holds a control a click acts on (a bit button does not
    // count).
    bool IsClickableCell(int col, int row);
    // The base cell's graphic takes its state from the cell text.
    static bool IsDataCellType(TExtStringGrid *grid, int col, int row);

    // ==== Check boxes, radio buttons, radio groups =====================
    // "Invalid cell" (platform::Exception) for a cell outside the stored
    // grid. The box takes the grid's vertical alignment.
    void AddCheckBox(int col, int row, bool state, bool data);
    void AddCheckBox(int col, int row, TCheckBoxState state);
    void AddCheckBoxColumn(int col, bool defaultState = false, bool dataCheckBox = false);
    void AddTriStateCheckBoxColumn(int col, TCheckBoxState state);
    void RemoveCheckBox(int col, int row);
    void RemoveCheckBoxColumn(int col);
    bool HasCheckBox(int col, int row);
    bool HasDataCheckBox(int col, int row);
    // With hidden rows Row is a real row. The Boolean reading answers a
    // tri-state box checked exactly when it is cbChecked.
    bool GetCheckBoxState(int col, int row, bool &state);
    bool GetCheckBoxState(int col, int row, TCheckBoxState &state);
    bool IsChecked(int col, int row);
    // cbChecked for true, cbUnchecked for false.
    static TCheckBoxState BoolToCheckBoxState(bool checked) { return checked ? cbChecked : cbUnchecked; }
    // No events.
    bool SetCheckBoxState(int col, int row, bool state);
    bool SetCheckBoxState(int col, int row, TCheckBoxState state);
    bool ToggleCheckBox(int col, int row) { return DoToggleCheckBox(col, row, false); }
    void CheckAll(int col);
    void UnCheckAll(int col);
    bool IsInCheckBox(int col, int row, int x, int y);
    void AddRadioButton(int col, int row, bool state);
    void RemoveRadioButton(int col, int row) { RemoveCellGraphicOfType(col, row, ctRadioButton); }
    bool HasRadioButton(int col, int row);
    bool IsRadioButtonChecked(int col, int row);
    bool SetRadioButtonState(int col, int row, bool state);
    void AddRadioButtonColumn(int col);
    void RemoveRadioButtonColumn(int col);
    void SetRadioButtonColumnIndex(int col, int index);
    int GetRadioButtonColumnIndex(int col);
    // Sets a box and fires OnCheckBoxChange when its state changes
    // (displayed row).
    bool ChangeCheckBoxState(int col, int row, bool state);
    bool SelectNextRadio(int col, int row, bool fromUser);

    // ==== Outline nodes (the cell model does the work) ==================
    // Real rows: AddNode, AddSummary, RemoveNode, ExpandNode, ContractNode,
    // InsertNormalRow, InsertChildRow, RemoveChildRow; the others take
    // displayed rows.
    void AddNode(int row, int span) { Model().AddNode(row, span); }
    void AddSummary(int row) { Model().AddSummary(row); }
    void RemoveNode(int row) { Model().RemoveNode(row); }
    void RemoveAllNodes() { Model().RemoveAllNodes(); }
    bool IsNode(int row) const { return Model().IsNode(row); }
    bool IsSummary(int row) const { return Model().IsSummary(row); }
    bool GetNodeState(int row) const { return Model().GetNodeState(row); }
    void SetNodeState(int row, bool value) { Model().SetNodeState(row, value); }
    int GetNodeLevel(int row) const { return Model().GetNodeLevel(row); }
    int GetNodeSpan(int row) const { return Model().GetNodeSpan(row); }
    void SetNodeSpan(int row, int span) { Model().SetNodeSpan(row, span); }
    void UpdateNodeSpan(int row, int delta) { Model().UpdateNodeSpan(row, delta); }
    int GetSubNodeCount(int row) const { return Model().GetSubNodeCount(row); }
    void UpdateSubNodeCount(int row, int delta) { Model().UpdateSubNodeCount(row, delta); }
    void ExpandNode(int row) { Model().ExpandNode(row); }
    void ContractNode(int row) { Model().ContractNode(row); }
    void ExpandAll() { Model().ExpandAll(); }
    void ContractAll() { Model().ContractAll(); }
    int GetParentRow(int row) const { return Model().GetParentRow(row); }
    void InsertNormalRow(int row) { Model().InsertNormalRow(row); }
    void RemoveNormalRow(int row) { Model().RemoveNormalRow(row); }
    void InsertChildRow(int row, int insertAt) { Model().InsertChildRow(row, insertAt); }
    void RemoveChildRow(int row) { Model().RemoveChildRow(row); }
    int GetNodeSpanType(int row) const { return Model().GetNodeSpanType(row); }
    // Whether x position X of a node row hits the node glyph (always, unless
    // MouseActions.PreciseNodeClick).
    bool IsInNode(int row, int x);
    // The glyphs of the cnGlyph node type (their setters copy).
    struct TNodeGlyphs {
        platform::TBitmap ExpandGlyph, ContractGlyph;
    };
    TNodeGlyphs &NodeGlyphs() { return m_nodeGlyphs; }
    void SetExpandGlyph(const platform::TBitmap &value);
    void SetContractGlyph(const platform::TBitmap &value);

    // ==== The design-time quick configuration box =======================
    // Shown in the bottom-right corner while the grid is being designed
    // (the designing flag set) with ShowDesignHelper. Items: 1 "Allow
    // edit", 2 "Column numbers", 3 the look line, 4 close; -1 none.
    int DesignHelperHitTest(int x, int y);
    // The box's rectangle in client coordinates.
    platform::TRect DesignHelperRect();
    // The designer's hit test: true on an item (the click is the grid's);
    // a change of the item under the mouse repaints the box.
    bool DesignHitTest(int x, int y);
    // The look menu's entries (command number: the look's ordinal + 1).
    static const std::vector<std::pair<QString, int>> &DesignLookMenu();
    // Where a choice of the look menu is asked (tests answer it; null: the
    // popup menu at the screen point).
    std::function<int(const platform::TPoint &screenPoint, int checkedCommand)> OnDesignLookChoice;

    // ---- structure operations
    virtual void InsertRows(int rowIndex, int count, bool updateCellControls = true);
    void InsertRowsEx(int rowIndex, int count, bool updateCellControls) { Model().InsertRows(rowIndex, count, updateCellControls); }
    void AddRow() { Model().AddRow(); }
    virtual void RemoveRows(int rowIndex, int count);
    virtual void RemoveRowsEx(int rowIndex, int count);
    virtual void DeleteRows(int rowIndex, int count);
    void RemoveCheckedRows(int checkBoxColumn, bool removeChecked) { Model().RemoveCheckedRows(checkBoxColumn, removeChecked); }
    void RemoveDuplicates(int col, bool doCase) { Model().RemoveDuplicates(col, doCase); }
    void RemoveSelectedRows() { Model().RemoveSelectedRows(); }
    void RemoveUnSelectedRows() { Model().RemoveUnSelectedRows(); }
    void RemoveSelectedCols() { Model().RemoveSelectedCols(); }
    void RemoveUnSelectedCols() { Model().RemoveUnSelectedCols(); }
    void HideSelectedRows() { Model().HideSelectedRows(); }
    void HideUnSelectedRows() { Model().HideUnSelectedRows(); }
    virtual void InsertCols(int colIndex, int count);
    void AddColumn() { InsertCols(ColCount(), 1); }
    virtual void RemoveCols(int colIndex, int count);
    void MoveRow(int from, int to) { Model().MoveRow(from, to); }
    void MoveRows(int from, int to, int count) { Model().MoveRows(from, to, count); }
    void MoveColumn(int from, int to) { Model().MoveColumn(from, to); }
    virtual void ClearRect(int col1, int row1, int col2, int row2);
    void ClearRows(int rowIndex, int count) { Model().ClearRows(rowIndex, count); }
    void ClearCols(int colIndex, int count) { Model().ClearCols(colIndex, count); }
    void ClearNormalRows(int rowIndex, int count) { Model().ClearNormalRows(rowIndex, count); }
    void ClearNormalCols(int colIndex, int count) { Model().ClearNormalCols(colIndex, count); }
    void ClearNormalCells() { Model().ClearNormalCells(); }
    void ClearSelection() { Model().ClearSelection(); }
    void Clear() { Model().Clear(); }
    void ClearAll() { Model().ClearAll(); }
    virtual void TrimRect(int col1, int row1, int col2, int row2);
    void TrimRow(int row) { Model().TrimRow(row); }
    void TrimColumn(int col) { Model().TrimColumn(col); }
    void TrimAll() { Model().TrimAll(); }
    void ColorRect(int col1, int row1, int col2, int row2, platform::TColor color) { Model().ColorRect(col1, row1, col2, row2, color); }
    void MergeCols(int col1, int col2, const QString &separator) { Model().MergeCols(col1, col2, separator); }
    void MergeColumnCells(int col, bool mainMerge) { Model().MergeColumnCells(col, mainMerge); }
    void MergeRowCells(int row, bool mainMerge) { Model().MergeRowCells(row, mainMerge); }
    void SplitColumnCells(int col) { Model().SplitColumnCells(col); }
    void SplitRowCells(int row) { Model().SplitRowCells(row); }
    void SplitAllCells() { Model().SplitAllCells(); }
    // Columns whose equal neighbouring cells merge; a change re-merges.
    TIntList &MergedColumns() { return m_mergedColumns; }
    void HideSelection() { Model().HideSelection(); }
    void UnHideSelection() { Model().UnHideSelection(); }
    bool IsCell(const QString &subStr, int &col, int &row) const { return Model().IsCell(subStr, col, row); }
    bool IsWideCell(int col, int row) const { return Model().IsWideCell(col, row); }
    virtual void CanAddRow(bool &canAdd);
    virtual void CanInsertRow(int row, bool &canInsert);

    // ---- typed access, marks, checking, fills, headers
    int Ints(int col, int row) const { return Model().Ints(col, row); }
    void SetInts(int col, int row, int value) { Model().SetInts(col, row, value); }
    int AllInts(int col, int row) const { return Model().AllInts(col, row); }
    void SetAllInts(int col, int row, int value) { Model().SetAllInts(col, row, value); }
    double Floats(int col, int row) const { return Model().Floats(col, row); }
    void SetFloats(int col, int row, double value) { Model().SetFloats(col, row, value); }
    double AllFloats(int col, int row) const { return Model().AllFloats(col, row); }
    void SetAllFloats(int col, int row, double value) { Model().SetAllFloats(col, row, value); }
    platform::TDateTime Dates(int col, int row) const { return Model().Dates(col, row); }
    void SetDates(int col, int row, platform::TDateTime value) { Model().SetDates(col, row, value); }
    platform::TDateTime Times(int col, int row) const { return Model().Times(col, row); }
    void SetTimes(int col, int row, platform::TDateTime value) { Model().SetTimes(col, row, value); }
    QString GetCtrlVal(int col, int row, const QString &id) const { return Model().GetCtrlVal(col, row, id); }
    void SetCtrlVal(int col, int row, const QString &id, const QString &value) { Model().SetCtrlVal(col, row, id, value); }
    QString FloatFormat() const { return Model().FloatFormat(); }
    void SetFloatFormat(const QString &value) { Model().SetFloatFormat(value); }
    QString CheckTrue() const { return Model().CheckTrue(); }
    void SetCheckTrue(const QString &value) { Model().SetCheckTrue(value); }
    QString CheckFalse() const { return Model().CheckFalse(); }
    void SetCheckFalse(const QString &value) { Model().SetCheckFalse(value); }
    ICellChecker *CellChecker() const { return Model().CellChecker(); }
    // A checker that is a component is forgotten when it is freed.
    void SetCellChecker(ICellChecker *checker);
    platform::TStringList &ColumnHeaders() { return Model().ColumnHeaders(); }
    void SetColumnHeaders(const platform::TStringList &list) { Model().SetColumnHeaders(list); }
    platform::TStringList &RowHeaders() { return Model().RowHeaders(); }
    void SetRowHeaders(const platform::TStringList &list) { Model().SetRowHeaders(list, false); }
    platform::TStringList &LookupItems() { return m_lookupItems; }
    void SetLookupItems(const platform::TStringList *list);
    const platform::TFont &FixedFont() const { return m_fixedFont; }
    void SetFixedFont(const platform::TFont &font);
    const platform::TFont &ActiveCellFont() const { return m_activeCellFont; }
    void SetActiveCellFont(const platform::TFont &font);

    // ---- flags and repaints
    bool GetRowSelect(int row) { return Model().GetRowSelect(row); }
    void SetRowSelect(int row, bool value) { Model().SetRowSelect(row, value); }
    bool GetColSelect(int col) { return Model().GetColSelect(col); }
    void SetColSelect(int col, bool value) { Model().SetColSelect(col, value); }
    void ClearRowSelect() { Model().ClearRowSelect(); }
    void ClearColSelect() { Model().ClearColSelect(); }
    int RowSelectCount() const { return Model().RowSelectCount(); }
    int ColSelectCount() const { return Model().ColSelectCount(); }
    bool GetRowModified(int row) const { return Model().GetRowModified(row); }
    void SetRowModified(int row, bool value) { Model().SetRowModified(row, value); }
    int ModifiedRowCount() const { return Model().ModifiedRowCount(); }
    bool GetRowEnabled(int row) const { return Model().GetRowEnabled(row); }
    void SetRowEnabled(int row, bool value) { Model().SetRowEnabled(row, value); }
    void RepaintCell(int col, int row) override;
    void RepaintRow(int row);
    // Repaints what the hover row's colours reach in the row: its fixed
    // cells only when HoverRowCells names them.
    void RepaintHoverRow(int row);
    void RepaintCol(int col);
    // A rectangle of cells (inclusive); nothing with a negative coordinate.
    void RepaintRect(const platform::TRect &cells);
    // Every normal row (column) flag set to whether its row (column) lies in
    // the selection; with All false only the selected ones are set.
    void SelectionToRowSelect(bool all);
    void SelectionToColSelect(bool all);
    // Without DisjunctColSelect the selection becomes rows FixedRows ..
    // RowCount - 1 of the columns (cut to ColCount); with it the columns'
    // flags are set.
    void SelectCols(int colIndex, int count);
    void UnSelectCols(int colIndex, int count);
    void SelectRows(int rowIndex, int count);
    void UnSelectRows(int rowIndex, int count);
    void SelectRange(int fromCol, int toCol, int fromRow, int toRow);
    // Row, then Col.
    void GotoCell(int col, int row);
    // The grid takes the focus, goes to the cell and opens its editor.
    void EditCell(int col, int row);
    // The selection becomes the single cell.
    void FocusCell(int col, int row);
    // The platform's MoveColRow (plain, shown).
    void MoveToCell(int col, int row) { MoveColRow(col, row, true, true); }
    // Exchanges the raw texts and the object slots (the cell properties:
    // colours, fonts, graphics, merge records as they are) of two cells of
    // the stored grid, by real column. No merge mapping, no events, no
    // repaint. Unless both cells lie in the stored grid nothing changes.
    void SwapCells(const platform::TGridCoord &fromCell, const platform::TGridCoord &toCell);
    // A left click two pixels inside the cell's top-left corner, without
    // OnMouseDown and OnMouseUp.
    void SimulateCellClick(int col, int row);
    // Every row's modified mark goes; the grid repaints.
    void ClearModifiedRows();
    // Closes the in-place editor, applying its value.
    void HideInplaceEdit();
    // Ends an edit in progress as the focus leaving the grid does: the
    // editor's value is validated and written, the editor closes. Structure
    // changes and undo call it first.
    void EndEdit() override;

    // ---- editing (grid/editing)
    // The part of the grid that edits its cells (GridEditing.h); every
    // editing entry below goes to it.
    IGridEditing &EditingPart() const { return *m_editing; }
    // The text editor and the combo editor (the combo made with the grid,
    // hidden); null without the editing library's part. Defined by the
    // editing library: a user of them links it.
    TExtInplaceEdit *NormalEdit() const;
    TGridCombo *Combobox() const;
    // The special editors, each made on first use, hidden and parented to
    // the grid, and kept for the grid's life (grid/editing/EditorAccessors).
    TGridCheckBox *EditCheck() const;
    TGridButton *Btn() const;
    // The rich-text editor of edRichEdit cells, and the hidden rich-text
    // buffer a program converts cells through (grid/editing/ExtRichEdit.h).
    TExtRichEdit *InplaceRichEdit() const;
    TExtRichEdit *RichEdit() const;
    // A cell's stored rich text (one character per byte) into a rich edit
    // (an empty cell, or one that does not read as rich text, clears it:
    // nothing half-read is shown); the edit's content as that cell text; and
    // that text into a cell by real column.
    void CellToRich(int col, int row, TExtRichEdit *editor);
    QString RichToString(TExtRichEdit *editor);
    void RichToCell(int col, int row, TExtRichEdit *editor);
    // The grid ignores the focus it gets next: an edit link's popup was
    // left without the link handing the focus back itself.
    bool InvokedFocusChange() const { return FInvokedFocusChange; }
    void SetInvokedFocusChange(bool value) { FInvokedFocusChange = value; }
    // The link that edits edCustom cells (grid/core/EditLink.h); not owned,
    // forgotten when it is freed. A column grid sets it from the column of
    // the cell being edited.
    TEditLink *EditLink() const { return FEditLink; }
    void SetEditLink(TEditLink *value);
    // The editors of fixed cells (grid/editing/FixedCellEditors.h), made on
    // first use, and the start of a fixed cell's edit: the edit box or the
    // combo (MouseActions.FixedColsEditor for column 0, FixedRowsEditor for
    // the others; OnFixedEdit may change it and the combo's values) over
    // the cell with its text. Nothing while an open one refuses to end, or
    // when OnCanEditCell refuses.
    TGridTransEdit *EditTrans() const;
    TGridTransCombo *ComboTrans() const;
    void StartFixedEdit(int col, int row);
    TGridSpin *SpinEdit() const;
    // The drop-down editors, each made on first use, hidden, parented to
    // the grid, in the grid's component style and colour tones, and kept
    // for the grid's life. Defined by the drop-down editors' library
    // (grid/dropdown/GridDropDownAccessors.cpp): a user of them links it.
    TGridTrackbarDropDown *TrackbarDropDown() const;
    TGridMemoDropDown *MemoDropDown() const;
    TGridCalculatorDropDown *CalculatorDropDown() const;
    TGridTimepickerDropDown *TimePickerDropDown() const;
    TGridDetailPickerDropDown *DetailPickerDropDown() const;
    TGridGridDropDown *GridDropDown() const;
    TGridColorDropDown *ColorPickerDropDown() const;
    TGridImageDropDown *ImagePickerDropDown() const;
    TGridExtGridDropDown *ExtGridDropDown() const;
    // The editors' length limit (GetEditLimit, 0: none) and the edit mask
    // of a displayed cell (GetEditMask), for the special editors.
    int EditorLengthLimit() { return GetEditLimit(); }
    QString EditorMask(int col, int row) { return GetEditMask(col, row); }
    TGridEditBtn *BtnEdit() const;
    TGridUnitEditBtn *BtnUnitEdit() const;
    // The date and time picker (edDateEdit, edDateEditUpDown, edTimeEdit);
    // GetEditDate is the same control.
    TGridDatePicker *DateTimePicker() const;
    TGridDatePicker *GetEditDate() const { return DateTimePicker(); }
    TGridDateTimePicker *DateAndTimePicker() const;
    TEditorType DefaultEditor() const { return FDefaultEditor; }
    void SetDefaultEditor(TEditorType value) { FDefaultEditor = value; }
    bool EditActive() const { return m_editing->EditActive(); }
    bool EditModeOn() const { return m_editing->EditMode(); }
    bool Editing() const { return m_editing->Editing(); }
    bool Validating() const { return m_editing->Validating(); }
    // Starts editing the current cell as F2 would.
    void ShowCellEdit();
    // The selection rule run on the current cell.
    void Select() { SelectCell(Col(), Row()); }

    // ---- the mouse (grid/editing does the work)
    // What a press would do where the mouse is (set by every move).
    TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
    void SetMouseSelectMode(TMouseSelectMode value) { FMouseSelectMode = value; }
    int MouseSelectStart() const { return FMouseSelectStart; }
    void SetMouseSelectStart(int value) { FMouseSelectStart = value; }
    // The row under the mouse for HoverRow painting (-1 none).
    int HoverRowIndex() const { return FHoverRowIdx; }
    void SetHoverRowIndex(int value) { FHoverRowIdx = value; }
    // The fixed cell under the mouse for HoverFixedCells ((-1, -1) none).
    platform::TPoint HoverFixedCell() const { return platform::TPoint(FHoverFixedX, FHoverFixedY); }
    void SetHoverFixedCell(const platform::TPoint &value)
    {
        FHoverFixedX = value.X;
        FHoverFixedY = value.Y;
    }
    // ---- hover feedback of in-cell buttons and the list-view header
    // The cell (displayed column) whose in-cell or expand button the mouse
    // is over: that button is drawn hot ((-1, -1) none).
    platform::TPoint HoverButton() const { return FHoverButton; }
    void SetHoverButton(const platform::TPoint &value) { FHoverButton = value; }
    // The cell under the mouse for the list-view look (Look glListView): a
    // fixed cell there is drawn hot ((-1, -1) none).
    platform::TPoint HotFixedCell() const { return FHotFixedCell; }
    void SetHotFixedCell(const platform::TPoint &value) { FHotFixedCell = value; }
    // A move the user's gestures make (a press on a button, a check box or
    // a link, a right click): the selection rule is asked first, so the
    // cell being left is validated and OnRowChanged reports the new row;
    // false when it refused and nothing moved. MoveColRow stays the plain
    // move of the program's own bookkeeping.
    bool SelectAndMoveTo(int col, int row);
    // ---- end of hover feedback
    // The cell whose in-cell button is held down ((-1, -1) none).
    platform::TPoint PushedCellButton() const { return FPushedCellButton; }
    void SetPushedCellButton(const platform::TPoint &value) { FPushedCellButton = value; }
    // ---- fixed cells pressed as buttons, the header drop-down button,
    // always-visible spin buttons, the selection's resize handle
    // Fixed cells behave as buttons: a press draws the cell sunken until
    // the release (with fixed grid lines both ways and the 3-D look).
    bool FixedAsButtons() const { return FFixedAsButtons; }
    void SetFixedAsButtons(bool value) { FFixedAsButtons = value; }
    // The button went down in a fixed cell: its pressed look (the down
    // gradient of the hovered header, the sunken cell under FixedAsButtons)
    // lasts until the release. Cell: the pressed cell's rectangle (empty
    // when none is drawn sunken).
    bool FixedCellPushed() const { return FFixedCellPushed; }
    const platform::TRect &PushedFixedCell() const { return FPushedFixedCell; }
    void SetFixedCellPushed(bool pushed, const platform::TRect &cell = platform::TRect());
    // The header's drop-down button is held down.
    bool DropDownDown() const { return FDropDownDown; }
    void SetDropDownDown(bool value) { FDropDownDown = value; }
    // The menu a header's drop-down button opens (not owned; null none);
    // its Tag takes the column before it shows.
    platform::TPopupMenu *FixedDropDownMenu() const { return FFixedDropDownMenu; }
    void SetFixedDropDownMenu(platform::TPopupMenu *value) { FFixedDropDownMenu = value; }
    // While a header's drop-down menu is open (and after it, when its
    // handler kept the cell highlighted) the mouse leaving keeps the hover.
    bool NoMouseLeave() const { return FNoMouseLeave; }
    void SetNoMouseLeave(bool value) { FNoMouseLeave = value; }
    // The press that opens a spin editor was on its always-visible up or
    // down button: the editor steps once as it opens (and forgets it).
    bool SpinUpClick() const { return FSpinUpClick; }
    bool SpinDnClick() const { return FSpinDnClick; }
    void SetSpinClick(bool up, bool down)
    {
        FSpinUpClick = up;
        FSpinDnClick = down;
    }
    // A hint the grid shows: its text (with markup tags when Markup), where
    // its top-left goes (screen), the width it wraps at, its colour. Shown
    // in the grid's own markup hint window (HintWindow()).
    struct THintRecord {
        QString Text;
        platform::TPoint Place;
        int MaxWidth = 0;
        platform::TColor Color = platform::clInfoBk;
        bool Markup = false;
        bool Visible = false;
    };
    const THintRecord &ShownHint() const { return m_shownHint; }
    void ShowGridHint(const THintRecord &hint);
    void HideGridHint();
    // The window ShowGridHint shows in (null before the first hint).
    THTMLHintWindow *HintWindow() const { return m_scrollHintWnd.get(); }
    bool HintShowSizing() const { return FHintShowSizing; }
    void SetHintShowSizing(bool value) { FHintShowSizing = value; }
    // ==== Focus, cursor and cell hints (ExtGridFocus.cpp) ================
    // The fixed cell drawn hot goes back to normal and the fixed borders
    // stop offering their sizing cursor (a menu the grid opened is done).
    void ResetFixedCellHighlight();
    bool CellSelectorMode() const { return FCellSelectorMode; }
    // The colour repaints the floating footer too.
    void SetColor(platform::TColor value) override;
    // Shows the cursor the mouse's place and the grid's mode call for: the
    // grid's own selection arrows over headers (MouseSelectMode), the cell
    // selector's, else the grid's Cursor with OnGetCellCursor over a cell;
    // the fixed borders' split cursors over all of these. The grid runs it
    // after each of its mouse steps.
    void UpdateMouseCursor(int x, int y);
    // The hint of the cell under CursorPos (client point), with the text the
    // platform prepared in hint.Text: a comment, an anchor's title, the
    // cell's text (HintShowCells), its cut-off text (HintShowLargeText), then
    // OnGridHint; Place comes back in screen coordinates. Answers false
    // (only the colour and width limit set) outside the cells.
    bool BuildCellHint(const platform::TPoint &cursorPos, THintRecord &hint);
    // The cell whose hint BuildCellHint prepared ((-1, -1) none); a move to
    // another cell takes the hint away.
    platform::TPoint LastHintPos() const { return FLastHintPos; }
    bool HintShowCells() const { return FHintShowCells; }
    void SetHintShowCells(bool value) { FHintShowCells = value; }
    bool HintShowLargeText() const { return FHintShowLargeText; }
    void SetHintShowLargeText(bool value) { FHintShowLargeText = value; }
    THintShowLargeTextPos HintShowLargeTextPos() const { return FHintShowLargeTextPos; }
    void SetHintShowLargeTextPos(THintShowLargeTextPos value) { FHintShowLargeTextPos = value; }
    // Markup in a cell's hint is shown as markup, not stripped.
    bool HTMLHint() const { return FHTMLHint; }
    void SetHTMLHint(bool value) { FHTMLHint = value; }
    // Markup and wide-text hints are drawn by the grid's markup hint window
    // (otherwise their tags are shown as text).
    bool UseInternalHintClass() const { return FUseInternalHintClass; }
    void SetUseInternalHintClass(bool value) { FUseInternalHintClass = value; }
    // An anchor in a markup cell shows its title (or its target).
    bool AnchorHint() const { return FAnchorHint; }
    void SetAnchorHint(bool value) { FAnchorHint = value; }
    // The title of the anchor whose hint was shown last.
    QString LastAnchorHint() const { return FLastAnchorHint; }
    // The mouse reached an anchor with this title (OtherAnchor: not the
    // anchor it was on): the hint of another anchor shown goes.
    void AnchorHintReached(const QString &title, bool otherAnchor);
    // ==== end of focus, cursor and cell hints =============================
    // The platform grid's mouse handling, for the editing part.
    void PlatformMouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
    {
        TBaseGrid::MouseDown(button, shift, x, y);
    }
    void PlatformMouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
    {
        TBaseGrid::MouseUp(button, shift, x, y);
    }
    // A sizing, moving or drag selection ends unapplied.
    void CancelMouseMode() { CancelMode(); }

    // ---- keyboard navigation (grid/editing does the work)
    // The step after Tab: false when the Tab was handed to the parent at
    // the grid's end (Navigation.TabToNextAtEnd).
    bool TabAdvance(bool backward) { return m_editing->TabAdvance(backward); }
    // The step after Enter from (Col, Row): Force runs it without
    // AdvanceOnEnter, AutoEdit lets AdvanceAutoEdit reopen the editor,
    // Forward is false for Shift+Enter, InEditMode says an editor was open.
    void EnterAdvance(int col, int row, bool force, bool autoEdit, bool forward, bool inEditMode)
    {
        m_editing->EnterAdvance(col, row, force, autoEdit, forward, inEditMode);
    }
    // A row appended past the last normal row (OnCanAddRow may refuse).
    void AutoAppendRow() { m_editing->AutoAppendRow(); }
    // FixedCols, or 1 when column 0 carries the node glyphs.
    int FirstNormalCol();
    // FixedRightCols less those of the last real columns that are hidden.
    int VisibleFixedRightCols() const;
    // With goEditing an editable cell, else one that is not fixed; then
    // OnSelectCell may change the answer (displayed column).
    bool IsSelectableCell(int col, int row);
    // The first (last) selectable column of a row, -1 when none.
    int FirstSelectableCol(int row);
    int LastSelectableCol(int row);
    bool IsOnLastNormalRow() const;
    // A press and release of the left button at a client point, run through
    // the grid's own handlers (no window system event).
    void SimulateClick(int x, int y);
    // Type-ahead: the typed text is forgotten on the fourth grid-timer
    // tick after the last typed character.
    int TypeAheadTicks() const { return m_typeAheadTicks; }
    // The grid timer's tick count of the type-ahead (see TimerTick).
    void SetTypeAheadTicks(int value) { m_typeAheadTicks = value; }
    // While a typed character is handled: it came from the numeric pad.
    static bool CharFromNumPad() { return CharFromKeypad(); }
    // The key that started the last WMKeyDown, and the selection then.
    platform::TGridRect MoveSelection() const { return FMoveSelection; }
    void SetMoveSelection(const platform::TGridRect &value) { FMoveSelection = value; }
    void ClearTypeAhead()
    {
        m_typeAhead.clear();
        m_typeAheadTicks = 0;
    }
    void ShowInplaceEdit();
    // Applies the special editor of the current cell.
    void HideCellEdit();
    // Closes the editor on a key that leaves the cell, then moves as the
    // grid's own key handling does (Tab, arrows).
    void DoneInplaceEdit(quint16 key, platform::TShiftState shift);
    // Tab belongs to the editors: goTabs, or a validation handler.
    bool EditorWantsTab() const;
    bool AlwaysValidate() const { return FAlwaysValidate; }
    void SetAlwaysValidate(bool value) { FAlwaysValidate = value; }
    QString InvalidEntryTitle() const { return FInvalidEntryTitle; }
    void SetInvalidEntryTitle(const QString &value) { FInvalidEntryTitle = value; }
    QString InvalidEntryText() const { return FInvalidEntryText; }
    void SetInvalidEntryText(const QString &value) { FInvalidEntryText = value; }
    TInvalidEntryIcon InvalidEntryIcon() const { return FInvalidEntryIcon; }
    void SetInvalidEntryIcon(TInvalidEntryIcon value) { FInvalidEntryIcon = value; }
    bool GridModified() const { return FGridModified; }
    void SetGridModified(bool value) { FGridModified = value; }
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    bool EditWithTags() const { return FEditWithTags; }
    void SetEditWithTags(bool value) { FEditWithTags = value; }
    QString ValidChars() const { return FValidChars; }
    void SetValidChars(const QString &value) { FValidChars = value; }
    bool Lookup() const { return FLookup; }
    void SetLookup(bool value) { FLookup = value; }
    bool LookupCaseSensitive() const { return FLookupCaseSensitive; }
    void SetLookupCaseSensitive(bool value) { FLookupCaseSensitive = value; }
    bool LookupHistory() const { return FLookupHistory; }
    void SetLookupHistory(bool value) { FLookupHistory = value; }
    // The keypad's decimal key types the locale's decimal separator.
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool value) { FExcelStyleDecimalSeparator = value; }
    // The text the last validation settled on, and the remembered ones.
    QString NewCellText() const { return m_editing->NewCellText(); }
    QString CellCache() const { return m_editing->CellCache(); }
    // The edit started by a left click (the editor places its caret under
    // the mouse and clears it).
    bool LButFlg = false;
    // Set by an editor to keep Enter from advancing.
    bool FNoAutoAdvance = false;
    // The value a date-and-time edit started with (Escape goes back to it).
    platform::TDateTime FOriginalDateTime = 0;
    // The focus glow around the current cell (see the satellite windows).
    virtual void ShowFocusWindow();
    virtual void HideFocusWindow();
    // The sizing calls made while typing (see the sizing block below).
    virtual void AutoSizeRow(int row) { AutoSizeRow(row, 0); }
    virtual void DoAutoSizeCol(int col) { DoAutoSizeCol(col, SizeGrowOnly()); }
    virtual void SetRowHeightForLines(int row, int lines) { SetRowHeightForLines(row, lines, 0); }
    virtual int MaxLinesInRow(int row);
    virtual bool FooterVisible() const { return false; }
    // The header cells that mark the current cell's column and row
    // (ActiveCellShow), repainted for two cells.
    void RepaintActiveHeaders(int col1, int row1, int col2, int row2);
    // The editor takes the cell's background colour, font and font colour
    // (col: displayed).
    void EditorLook(int col, int row, QWidget *editor);
    // OnEditingDone now, OnEditCellDone (real column) from the event loop.
    void PostEditDone(int col, int row);
    // Shows the special editor of the current editor kind on a displayed
    // cell, and writes its value into its cell and hides it.
    virtual void ShowCellEditor(int col, int row);
    virtual void ApplyCellEditor(int col, int row);
    // The grid's own key handling, for the editors that hand keys back.
    void GridKeyDown(quint16 &key, platform::TShiftState shift) { KeyDown(key, shift); }
    void GridKeyPress(QChar &key) { KeyPress(key); }
    // For the editing part: the platform's text editor closes, writing its
    // text back into its cell or not (a refused value).
    void CloseInplaceEditor(bool write);
    // The selection rule switched the editing option off (on) itself.
    bool EditDisable() const { return FEditDisable; }
    void SetEditDisable(bool value) { FEditDisable = value; }
    void SetEditChange(bool value) { FEditChange = value; }
    // OnRowChanged with the row last reported, when Row differs from it.
    void ReportRowChanged(int row);
    // The platform looks the combo editor follows.
    bool IsWinXP() const { return FIsWinXP; }
    bool IsVistaLook() const { return FIsWinVista && FIsComCtl6; }
    // ---- end of editing (grid/editing)

    // ---- update lock and notification
    void BeginUpdate() { Model().BeginUpdate(); }
    void EndUpdate() { Model().EndUpdate(); }
    void StartUpdate() { Model().StartUpdate(); }
    void ResetUpdate() { Model().ResetUpdate(); }
    bool LockUpdate() const { return Model().LockUpdate(); }
    void SetLockUpdate(bool value) { Model().SetLockUpdate(value); }
    void RegisterNotifier(TGridChangeNotifier *notifier);
    void UnRegisterNotifier(TGridChangeNotifier *notifier);

    // ---- office files (grid/data: ExtGridDataOffice.cpp)
    // Workbooks (.xlsx), documents (.docx) and SQLite databases through the
    // office transfer (grid/data/OfficeTransfer.h); a legacy binary file is
    // refused with a clear error. The worksheets' names in order (the
    // caller owns the list).
    std::unique_ptr<platform::TStringList> GetXLSSheets(const QString &fileName);
    // The used range of the active or the named sheet, placed at the data
    // start (column and row 0 when fixed cells are saved, else after them).
    void LoadFromXLS(const QString &fileName);
    void LoadFromXLSSheet(const QString &fileName, const QString &sheetName);
    // A new workbook with one sheet; the sheet added to (or replacing the
    // sheet of that name in) the workbook the file holds, or a new one.
    // CreateNewSheet has nothing to choose without a running spreadsheet
    // program: the workbook is always new.
    void SaveToXLS(const QString &fileName, bool createNewSheet);
    void SaveToXLSSheet(const QString &fileName, const QString &sheetName);
    // The grid as a document table after (new document) or before
    // (appended) the grid's window text.
    void SaveToDOC(const QString &fileName, bool createNewDocument);
    void AppendToDoc(const QString &fileName, const QString &bookmark);
    // A table's or a query's rows under the fixed rows, the field names in
    // the last fixed row.
    void LoadFromMDBTable(const QString &fileName, const QString &table);
    void LoadFromMDBSQL(const QString &fileName, const QString &sql);
    // ---- end of office files

    // ---- utilities
    void ScrollInView(int col, int row);
    virtual platform::TRect GetUsedCells();
    platform::TRect UsedCells() { return GetUsedCells(); }
    int SaveStartCol() const { return Model().SaveStartCol(); }
    int SaveStartRow() const { return Model().SaveStartRow(); }
    int SaveEndCol() const { return Model().SaveEndCol(); }
    int SaveEndRow() const { return Model().SaveEndRow(); }
    int SaveColCount() const { return Model().SaveColCount(); }
    int SaveRowCount() const { return Model().SaveRowCount(); }
    void ScreenToCell(const platform::TPoint &pt, int &col, int &row) const;
    bool IsInSizingArea(int x, int y) const;
    void UpdateFooter();
    void UpdateEditMode();
    int GetPrintColWidth(int col) const { return Model().GetPrintColWidth(col); }
    int GetPrintColOffset(int col) const { return Model().GetPrintColOffset(col); }
    QString Version();
    bool URLShow() const { return FURLShow; }
    void SetURLShow(bool value);
    bool URLShowInText() const { return FURLShowInText; }
    void SetURLShowInText(bool value);
    // With URLShow, a right click on a cell whose text is a URL makes it
    // current and opens its editor there (a left click follows the link).
    bool URLEdit() const { return FURLEdit; }
    void SetURLEdit(bool value) { FURLEdit = value; }
    bool URLFull() const { return FURLFull; }
    void SetURLFull(bool value);
    platform::TColor URLColor() const { return FURLColor; }
    void SetURLColor(platform::TColor value);
    platform::TObject *GridImages() const { return FGridImages; }
    void SetGridImages(platform::TObject *value) { FGridImages = value; }
    bool SizeWithForm() const { return FSizeWithForm; }
    void SetSizeWithForm(bool value) { FSizeWithForm = value; }
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool ShowSelection() const { return FShowSelection; }
    void SetShowSelection(bool value);
    int SelectionColorMixerFactor() const { return FSelectionColorMixerFactor; }
    void SetSelectionColorMixerFactor(int value);
    platform::TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(platform::TColor value);
    bool EnhRowColMove() const { return Model().EnhRowColMove(); }
    void SetEnhRowColMove(bool value) { Model().SetEnhRowColMove(value); }
    TScrollType ScrollType() const { return FScrollType; }
    // The desktop has no flat scroll bars (IsFlatScrollBars stays false):
    // ssFlat and ssEncarta store only. ssMetro puts the slim strips in
    // place of the scroll bars (ScrollBars ssNone); leaving it removes them
    // and restores ssBoth.
    void SetScrollType(TScrollType value);
    bool IsFlatScrollBars() const { return FIsFlat; }
    // The grid as the selection of a form for moving (an image of it).
    TGridLook Look() const { return FLook; }
    // Settings that store and repaint (their further effects come with
    // the grid's satellite windows and looks).
    void SetSelection(const platform::TGridRect &value);
    // Switches on, whatever the value: the selection rectangle and resizer,
    // smart clipboard, range selection, editing, range select and edit.
    void SetSpreadSheet(bool value);
    bool SpreadSheet() const { return FSpreadSheet; }
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    int MaxEditLength() const { return FMaxEditLength; }
    void SetMaxEditLength(int value) { FMaxEditLength = value; }
    // The longest text typed into the editable combo (edComboEdit);
    // 0: no limit. A cell's longer text is shown whole; it only cannot grow.
    int MaxComboLength() const { return FMaxComboLength; }
    void SetMaxComboLength(int value) { FMaxComboLength = std::max(0, value); }
    void SetHighlightColor(platform::TColor value);
    void SetHighlightTextColor(platform::TColor value);
    bool Hovering() const { return FHovering; }
    void SetHovering(bool value);
    // Text marked with the blink tag blinks with the grid timer.
    bool EnableBlink() const { return FEnableBlink; }
    void SetEnableBlink(bool value);
    // The visible phase of blinking text.
    bool GridBlink() const { return FGridBlink; }
    // The grid timer: every 500 ms while something needs it (typed
    // type-ahead text, Hovering, EnableBlink): the type-ahead text expires
    // on the fourth tick, the cell under a resting mouse becomes current
    // (Hovering), blinking cells change phase. On the installed timer
    // service (a test steps its clock).
    void GridTimerTick();
    int TimerTicks() const { return FTimerTicks; }
    // Starts the ticks when something needs them and none are due.
    void ArmGridTimer();
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value);
    bool ActiveCellShow() const { return FActiveCellShow; }
    void SetActiveCellShow(bool value);
    platform::TColor ActiveCellColor() const { return FActiveCellColor; }
    void SetActiveCellColor(platform::TColor value);
    platform::TColor ActiveCellColorTo() const { return FActiveCellColorTo; }
    void SetActiveCellColorTo(platform::TColor value);
    void SetBackGround(const TBackGround &value);
    void SetShowModified(const TShowModified &value) { ShowModified().Assign(&value); }
    // Copies the settings, then makes or frees the balloon window as
    // Enable says.
    void SetBalloon(const TBalloonSettings &value);
    void SetProgressAppearance(const TGridProgressAppearance &value) { m_progressAppearance.Assign(&value); }
    void SetSortSettings(const TSortSettings &value) { SortSettings().Assign(&value); }
    void SetDragScrollOptions(const TDragScrollOptions &value) { m_dragScrollOptions.Assign(&value); }
    void SetFocusHelper(const TFocusHelper &value) { m_focusHelper.Assign(&value); }
    platform::TPoint XYOffset() const { return FXYOffset; }
    void SetXYOffset(const platform::TPoint &value);
    // Stores without repainting.
    void UpdateXYOffset(int x, int y) { FXYOffset = platform::TPoint(x, y); }
    bool XYOffsetTopLeftOnly() const { return FXYOffsetTopLeftOnly; }
    void SetXYOffsetTopLeftOnly(bool value) { FXYOffsetTopLeftOnly = value; }
    bool ShowDesignHelper() const { return FShowDesignHelper; }
    void SetShowDesignHelper(bool value);
    platform::TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(platform::TColor value);
    bool UseHTMLHints() const { return FUseHTMLHints; }
    // Program-wide: true makes THTMLHintWindow the application's hint
    // window class, false returns to the platform's hint window.
    void SetUseHTMLHints(bool value);
    TScrollBarAlways ScrollBarAlways() const { return FScrollBarAlways; }
    // Stores and applies (ApplyScrollBarAlways with hiding allowed).
    void SetScrollBarAlways(TScrollBarAlways value);
    // The always-visible scroll bars: with a setting other than saNone a
    // bar whose rows (columns) all fit stays shown for saVert/saBoth
    // (saHorz/saBoth), hidden otherwise, its arrows disabled; a bar with
    // something to scroll has them enabled. With saNone and Hide each bar
    // whose rows (columns) all fit is hidden.
    void ApplyScrollBarAlways(bool hide);
    platform::TColor ScrollColor() const { return FScrollColor; }
    // Stored (the colour of the flat bars the desktop does not have).
    void SetScrollColor(platform::TColor value) { FScrollColor = value; }
    int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int value) { FScrollWidth = value; }
    bool ScrollProportional() const { return FScrollProportional; }
    // The bars are set up again at once (thumbs by pixels, or by rows).
    void SetScrollProportional(bool value)
    {
        FScrollProportional = value;
        SizesChanged();
    }

    // ==== Cell painting, looks and measuring ===========================
    // What a cell looks like (GetVisualProperties, the one resolution of
    // its colours, font and alignment, shared by the painters, the editors
    // and printing), how it is painted (PaintCellFull and its steps), what
    // it shows (GetFormattedCell, GetDisplText) and how much room it takes;
    // the colour sets (SetStyle, Look, colour tones, Office themes). The
    // grid's hover and pressed header state is set by the mouse code.

    // Colours, font, gradient, alignment and word wrap of a cell. Remap:
    // Col is a displayed column; Select: the selection colours apply;
    // Print: the print fonts and print colours.
    void GetVisualProperties(int col, int row, platform::TGridDrawState &state, bool print, bool select, bool remap,
                             platform::TBrush &brush, platform::TColor &colorTo, platform::TColor &mirrorColor,
                             platform::TColor &mirrorColorTo, platform::TFont &font, platform::TAlignment &hAlign,
                             TVAlignment &vAlign, bool &wordWrap, TCellGradientDirection &gradient) override;
    // The font a cell's text is measured in: FixedFont or Font, the cell's
    // own font settings (of RealCol), then GetCellColor.
    void GetFontProperties(int col, int realCol, int row, platform::TBrush &brush, platform::TFont &font,
                           platform::TGridDrawState state);
    // The cell's graphic and the room it asks for beside the text.
    struct TCellGraphicInfo {
        TCellGraphic *Graphic = nullptr;
        int Width = 0;
        int Height = 0;
        TCellHAlign HAlign = haLeft;
        TCellVAlign VAlign = vaTop;
        bool ShowText = true;
    };
    TCellGraphicInfo GetCellGraphicInfo(int col, int row);
    // The cell's look as one value (GetVisualProperties' answers), for the
    // painters of cells on screen and on paper.
    TCellLook GetCellLook(int col, int row, platform::TGridDrawState state, bool print, bool select, bool remap);
    // The graphic of a cell painted on Rect (real column): the kind's
    // painter placed against the drawn text (TextWidth: its width + 2, 0
    // without text).
    void PaintCellGraphic(platform::TCanvas &canvas, int col, int row, const platform::TRect &rect,
                          const TCellLook &look, const TCellGraphicInfo &info, int textWidth);
    // An auto-range scroll bar follows its cell's text.
    void CellTextChanged(int col, int row) override;
    // DefaultAlignment and VAlignment, numbers to the right with
    // AutoNumAlign, the cell's own alignment, then GetCellAlignment.
    void CalcCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign);
    // The extent of a cell's text (real column; see CalcCellTextSize).
    void GetCellTextSize(int col, int row, platform::TPoint &size, bool withButton, bool wordWrap);
    virtual void CalcCellTextSize(int col, int displCol, platform::TPoint &size, bool withButton, bool wordWrap,
                                  int row);
    // Automatic links (URLShowInText) and group counts after OnGetDisplText.
    void GetDisplText(int col, int row, QString &value) override;
    // The same for a cell of a hidden row (real row): the group count of
    // that row's own node.
    void GetHiddenRowDisplText(int col, int realRow, QString &value);
    // GetDisplText's work; node: the row's node graphic, or null.
    void DecorateDisplText(int col, int row, const TCellGraphic *node, QString &value);
    // GetDisplText changes nothing: no handler, no links made of URLs, no
    // group counts after node captions.
    bool DisplTextIsPlain() const override
    {
        return TBaseGrid::DisplTextIsPlain() && !FURLShowInText && !m_grouping.ShowGroupCount();
    }
    // New cell properties take the cell's current look, without the
    // background of a fixed, banded, gradient-backed or selected cell.
    void GetCellDefaults(int col, int row, TCellDefaults &defaults) override;
    // The cell of the sort row that carries the sort glyph.
    bool IsSortIndicatorCell(int col, int row);
    // The value by which image cells compare when sorted by images.
    int GetCellImageKey(int col, int row);
    // The whole cell inside its lines: background and header look, the
    // drawing events, text, borders, graphic and focus frame.
    void PaintCellFull(platform::TCanvas &canvas, int col, int row, platform::TRect rect,
                       platform::TGridDrawState state) override;
    // The sort direction glyph centred on (X, Y).
    void DrawSortGlyph(platform::TCanvas &canvas, int col, int y, int x);
    // A dotted line across the cells that inverts what is under it; drawing
    // the same line again removes it (column and row sizing).
    void DrawColSizingLine(int x);
    void DrawRowSizingLine(int y);
    // The coloured window border of some looks, drawn in the frame of the
    // scroll area: in the paint pass, unless updates are locked.
    void DrawBorder();
    // The vertical text placement of the last plain-text cell (printing).
    unsigned LastVAlignFlags() const { return FVAlignFlags; }

    // Looks and colour sets.
    void SetLook(TGridLook value);
    virtual void SetComponentStyle(TQLXStyle style);
    virtual void SetColorTones(const TColorTones &tones);
    const TColorTones &ColorTones() const { return FTones; }
    void SetTheme(TXPColorScheme scheme);
    // Follows the desktop's Office colour theme when it changed since the
    // last call.
    void ThemeAdapt();
    TQLXStyle ComponentStyle() const { return FStyle; }
    // Where the desktop's Office theme and interface font are read (null:
    // the program's; not owned).
    void SetStyleEnvironment(const TStyleEnvironment *env);

    // Painting properties.
    int ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(int value);
    // Every column width W > 0 with W + X > 0 becomes W + X, every row
    // height likewise (hidden columns and rows stay hidden); ZoomFactor
    // sums the steps and a step that would take it beyond -10..10 changes
    // nothing. Ctrl with the wheel zooms by the wheel's lines per notch.
    void Zoom(int x);

    // ---- wheel, panning and scrolling (ExtGridScroll.cpp)
    bool EnableWheel() const { return FEnableWheel; }
    void SetEnableWheel(bool value) { FEnableWheel = value; }
    bool IntelliZoom() const { return FIntelliZoom; }
    void SetIntelliZoom(bool value) { FIntelliZoom = value; }
    // The middle button pans in these directions (ipNone: no panning).
    TIntelliPan IntelliPan() const { return FIntelliPan; }
    void SetIntelliPan(TIntelliPan value) { FIntelliPan = value; }
    // "Row : n" / "Col : n" beside the pointer while a thumb is dragged.
    TScrollHintType ScrollHints() const { return FScrollHints; }
    void SetScrollHints(TScrollHintType value) { FScrollHints = value; }
    // The view follows a dragged thumb (else it moves when let go).
    bool ScrollSynch() const { return FScrollSynch; }
    void SetScrollSynch(bool value) { FScrollSynch = value; }
    // Lines the wheel moves per notch: the desktop's setting.
    static int WheelScrollLines();
    // Panning with the middle button is under way (and where it started,
    // client coordinates).
    bool WheelPanning() const { return FWheelPan; }
    platform::TPoint WheelPanOrigin() const { return FWheelPanPos; }
    // The thumbs' sizes follow the pixels in view (ScrollProportional).
    void UpdateProportionalHScroll();
    void UpdateProportionalVScroll();
    // The view's last row shows whole above a visible search bar.
    bool IsLastRowAboveSearchPanel();
    // Scrolls down until the last row shows whole above the search bar.
    void ScrollAboveSearchPanel();
    // The live scroll bar of in-cell scroll bars (null until a cell with
    // one is first under the pointer) and the cell it serves.
    QScrollBar *InCellScrollBar() const { return FScrollBar; }
    platform::TPoint InCellScrollCell() const { return {FScrollCol, FScrollRow}; }
    // A gesture of the in-cell bar: lines of 10, pages of 100, the thumb.
    void InCellScroll(platform::TScrollCode code, int trackPos);
    // Places every control on its cell (hidden while its cell is out of
    // view) and the in-cell scroll bar on its cell; RebuildList first drops
    // listed controls their cells no longer hold.
    void CellControlsUpdate(bool rebuildList = false);
    // The grid never takes a desktop style's colours: the platform has no
    // styles of that kind, so this only clears StyleColors.
    void ApplyStyleColors();
    bool StyleColors() const { return FStyleColors; }
    platform::TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(platform::TColor value);
    platform::TColor SelectionMirrorColor() const { return FSelectionMirrorColor; }
    void SetSelectionMirrorColor(platform::TColor value);
    platform::TColor SelectionMirrorColorTo() const { return FSelectionMirrorColorTo; }
    void SetSelectionMirrorColorTo(platform::TColor value);
    platform::TColor SelectionTextColor() const { return FSelectionTextColor; }
    void SetSelectionTextColor(platform::TColor value);
    bool SelectionColorMixer() const { return FSelectionColorMixer; }
    void SetSelectionColorMixer(bool value);
    bool SelectionRectangle() const { return FSelectionRectangle; }
    void SetSelectionRectangle(bool value);
    platform::TColor SelectionRectangleColor() const { return FSelectionRectangleColor; }
    void SetSelectionRectangleColor(platform::TColor value);
    bool SelectionResizer() const { return FSelectionResizer; }
    void SetSelectionResizer(bool value);
    bool EnhTextSize() const { return FEnhTextSize; }
    void SetEnhTextSize(bool value);
    bool Multilinecells() const { return FMultilineCells; }
    void SetMultilinecells(bool value);
    bool HideFocusRect() const { return FHideFocusRect; }
    void SetHideFocusRect(bool value);
    bool NoDefaultDraw() const { return FNoDefaultDraw; }
    void SetNoDefaultDraw(bool value);
    bool NoImageAndText() const { return FNoImageAndText; }
    void SetNoImageAndText(bool value);
    bool EnableHTML() const { return FEnableHTML; }
    void SetEnableHTML(bool value);
    bool URLUnderlineOnHover() const { return FURLUnderlineOnHover; }
    void SetURLUnderlineOnHover(bool value);
    bool AutoNumAlign() const { return FAutoNumAlign; }
    void SetAutoNumAlign(bool value);
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar value);
    bool UseDisabledFont() const { return FUseDisabledFont; }
    void SetUseDisabledFont(bool value);
    platform::TColor DisabledFontColor() const { return FDisabledFontColor; }
    void SetDisabledFontColor(platform::TColor value);
    THoverFixedCells HoverFixedCells() const { return FHoverFixedCells; }
    void SetHoverFixedCells(THoverFixedCells value);
    // Whether a fixed cell may show the hover look.
    bool IsHoverFixedCell(int col, int row) const;
    // The row whose header cells show the filter glyph.
    int FilterDropDownRow() const { return FFilterDropDownRow; }
    void SetFilterDropDownRow(int value);
    // The bitmap shown in the first column of the current row.
    platform::TBitmap &RowIndicator() { return m_rowIndicator; }
    void SetRowIndicator(const platform::TBitmap &value);
    // The pictures of SortSettings and FilterDropDown (they live with the
    // widget; the settings themselves stay free of pictures).
    struct TSortGlyphs {
        platform::TBitmap UpGlyph, DownGlyph, IndexUpGlyph, IndexDownGlyph;
    };
    TSortGlyphs &SortGlyphs() { return m_sortGlyphs; }
    struct TFilterGlyphs {
        platform::TBitmap Glyph, GlyphActive;
    };
    TFilterGlyphs &FilterGlyphs() { return m_filterGlyphs; }
    // Named pictures markup refers to (not owned), and the pictures markup
    // loaded from a source (owned).
    TPictureContainer *PictureContainer() const { return FContainer; }
    void SetPictureContainer(TPictureContainer *value);
    THTMLPictureCache &PictureCache() { return m_pictureCache; }
    bool ShowColNrs() const { return FShowColNrs; }
    void SetShowColNrs(bool value) { FShowColNrs = value; }
    // The grid's fourteen fixed-cell colours (RGB; clNone stays): stored
    // and repainted.
    platform::TColor QLXGradient(TFixedGradientRole role) const { return FQLXGradient[role]; }
    void SetQLXGradient(TFixedGradientRole role, platform::TColor value);
#define SMS_GRID_FIXED_GRADIENT(Name, Role)                                                                            \
    platform::TColor QLXGradient##Name() const { return FQLXGradient[Role]; }                                          \
    void SetQLXGradient##Name(platform::TColor value) { SetQLXGradient(Role, value); }
    SMS_GRID_FIXED_GRADIENT(From, fgFrom)
    SMS_GRID_FIXED_GRADIENT(To, fgTo)
    SMS_GRID_FIXED_GRADIENT(MirrorFrom, fgMirrorFrom)
    SMS_GRID_FIXED_GRADIENT(MirrorTo, fgMirrorTo)
    SMS_GRID_FIXED_GRADIENT(HoverFrom, fgHoverFrom)
    SMS_GRID_FIXED_GRADIENT(HoverTo, fgHoverTo)
    SMS_GRID_FIXED_GRADIENT(HoverMirrorFrom, fgHoverMirrorFrom)
    SMS_GRID_FIXED_GRADIENT(HoverMirrorTo, fgHoverMirrorTo)
    SMS_GRID_FIXED_GRADIENT(HoverBorder, fgHoverBorder)
    SMS_GRID_FIXED_GRADIENT(DownFrom, fgDownFrom)
    SMS_GRID_FIXED_GRADIENT(DownTo, fgDownTo)
    SMS_GRID_FIXED_GRADIENT(DownMirrorFrom, fgDownMirrorFrom)
    SMS_GRID_FIXED_GRADIENT(DownMirrorTo, fgDownMirrorTo)
    SMS_GRID_FIXED_GRADIENT(DownBorder, fgDownBorder)
#undef SMS_GRID_FIXED_GRADIENT
    // ==== end of cell painting, looks and measuring ====================
    // ---- settings groups
    TNavigation &Navigation() { return m_navigation; }
    TMouseActions &MouseActions() { return Model().MouseActions(); }
    TSyncGrid &SyncGrid() { return m_syncGrid; }
    TBands &Bands() { return m_bands; }
    TShowModified &ShowModified() { return Model().ShowModified(); }
    TPrintSettings &PrintSettings() { return m_printSettings; }

    // ==== Printing and preview (grid/data) ==============================
    // Print jobs on the print target (the default printer, or a PDF file;
    // SetPrintTarget hands in another, which the grid does not own), page
    // previews and page drawings on any page canvas. Pages are counted
    // before a job begins, so OnPrintStart can narrow the range before any
    // page exists; a job then begins once.
    void Print();
    void PrintSelection();
    void PrintRect(const platform::TGridRect &cells);
    void PrintSelectedRows();
    void PrintSelectedCols();
    void PrintPreview(platform::TPageCanvas &canvas, const platform::TRect &displayRect);
    void PrintPreviewRect(platform::TPageCanvas &canvas, const platform::TRect &displayRect,
                          const platform::TGridRect &cells);
    void PrintPreviewSelection(platform::TPageCanvas &canvas, const platform::TRect &displayRect);
    void PrintPreviewSelectedRows(platform::TPageCanvas &canvas, const platform::TRect &displayRect);
    void PrintPreviewSelectedCols(platform::TPageCanvas &canvas, const platform::TRect &displayRect);
    // The first page drawn onto the canvas, sized by its clip rectangle.
    void PrintDraw(platform::TPageCanvas &canvas, const platform::TRect &drawRect);
    void PrintDrawRect(platform::TPageCanvas &canvas, const platform::TRect &drawRect, const platform::TGridRect &cells);
    // The page the next preview draws.
    int PreviewPage() const { return FPrintPageFrom; }
    void SetPreviewPage(int page) { FPrintPageFrom = FPrintPageTo = page; }
    bool IsPrintPreview() const { return FIsPrintPreview; }
    int PrintPageNum() const { return FPrintPageNum; }
    bool FastPrint() const { return FFastPrint; }
    void SetFastPrint(bool value) { FFastPrint = value; }
    bool PrinterDriverFix() const { return FPrinterDriverFix; }
    void SetPrinterDriverFix(bool value) { FPrinterDriverFix = value; }
    void SetPrintTarget(platform::TPrintTarget *target) { m_printTarget = target; }
    // PrintSettings in one section of an INI file (key: the file name).
    // Loading takes a default for every missing key, ignores enumeration
    // values it does not know, and replaces a font's style by the stored
    // one; saving raises the platform's file error when it cannot write.
    void SavePrintSettings(const QString &key, const QString &section);
    void LoadPrintSettings(const QString &key, const QString &section);
    TPrintStartEvent OnPrintStart;
    TPrintPageEvent OnPrintPage;
    TPrintNewPageEvent OnPrintNewPage;
    TPrintPageDoneEvent OnPrintPageDone;
    TPrintCancelEvent OnPrintCancel;
    TPrintColumnWidthEvent OnPrintSetColumnWidth;
    TPrintRowHeightEvent OnPrintSetRowHeight;
    TFitToPageEvent OnFitToPage;
    TPrintGetPageNumEvent OnPrintGetPageNum;
    TCustomCellSizeEvent OnCustomCellSize;
    THTMLSettings &HTMLSettings() { return m_htmlSettings; }
    TColumnSize &ColumnSize() { return m_columnSize; }
    TSizeWhileTyping &SizeWhileTyping() { return m_sizeWhileTyping; }
    TFloatingFooter &FloatingFooter() { return Model().FloatingFooter(); }
    TSortSettings &SortSettings() { return Model().SortSettings(); }
    TSortIndexList &SortIndexes() { return Model().SortIndexes(); }
    TGrouping &Grouping() { return m_grouping; }
    TCellNode &CellNode() { return Model().CellNode(); }
    TSearchFooter &SearchFooter() { return m_searchFooter; }
    TFilter &Filter() { return m_filter; }
    TDragDropSettings &DragDropSettings() { return m_dragDropSettings; }
    TDragScrollOptions &DragScrollOptions() { return m_dragScrollOptions; }
    TBalloonSettings &Balloon() { return m_balloon; }
    TGridProgressAppearance &ProgressAppearance() { return m_progressAppearance; }
    TFocusHelper &FocusHelper() { return m_focusHelper; }
    TFilterDropDown &FilterDropDown() { return m_filterDropDown; }
    TControlLook &ControlLook() { return m_controlLook; }
    TBackGround &BackGround() { return m_backGround; }
    // ---- filter match, column filter list, saving
    // The entries the column filter drop-down offers (GetColumnFilter).
    platform::TStringList &FilterList() { return m_filterList; }
    bool FilterDropDownAuto() const { return FFilterDropDownAuto; }
    void SetFilterDropDownAuto(bool value);
    TFilterDropDownColumns FilterDropDownColumns() const { return FFilterDropDownColumns; }
    void SetFilterDropDownColumns(TFilterDropDownColumns value) { FFilterDropDownColumns = value; }
    // The first entry of the list ("(All)"); empty: none.
    QString FilterDropDownClear() const { return FFilterDropDownClear; }
    void SetFilterDropDownClear(const QString &value) { FFilterDropDownClear = value; }
    bool FilterIncremental() const { return FFilterIncremental; }
    void SetFilterIncremental(bool value) { FFilterIncremental = value; }
    bool SaveVirtCells() const { return FSaveVirtCells; }
    void SetSaveVirtCells(bool value) { FSaveVirtCells = value; }
    bool SaveWithHTML() const { return FSaveWithHTML; }
    void SetSaveWithHTML(bool value) { FSaveWithHTML = value; }
    bool SaveWithRTF() const { return FSaveWithRTF; }
    void SetSaveWithRTF(bool value) { FSaveWithRTF = value; }
    bool FilterActive() const;
    void SetFilterActive(bool value);

    // ---- the new virtual operations, in slot order
    virtual void CalcFooterCells(int col) { Model().CalcFooterCells(col); }
    // Operations that fire their event (nothing when it is unassigned).
    virtual void ClickSort(int col);
    virtual void F2KeyDown() {}
    // (SetCellEditValue above)
    virtual void KeySelectAll() {}
    // One pasted value at a displayed column: undo recorded, a check-box
    // cell set by whether the value is CheckTrue, any other cell's text.
    virtual void PasteCell(int col, int row, const QString &value);
    // (Get/SetCurrentCell, Get/SetCurrentCellText above)
    virtual void RestoreEditCell();
    virtual bool DoToggleCheckBox(int col, int row, bool fromUser);
    // Checks a radio button and unchecks the others of its column (a user's
    // click asks CanEditCell unless CheckAlwaysActive).
    virtual bool DoCheckRadioButton(int col, int row, bool fromUser);
    virtual QString GetFormattedCell(int col, int row);
    virtual void GetCellFloatFormat(int col, int row, QString &format);
    // (GetCellType, GetCellGraphic, GetCellGraphicSize, CalcCellGraphicSize,
    // CalcCellPrintGraphicSize above)
    // Fires OnPrintGetPageNum with the page number text a page prints.
    virtual void PrintGetPageNum(int pageNum, int pageColNum, QString &pageNumString);
    virtual void GetEditorProp(int col, int row, TEditLink *link);
    virtual void CheckBoxClick(int col, int row, bool state);
    // The fixed-cell editor kind the caller shows (OnFixedEdit may change it).
    virtual void FixedEdit(int col, int row, TGridFixedCellEditor &editor, platform::TStringList &values);
    virtual void SelectionChanged(int left, int top, int right, int bottom);
    // The text editor's text and caret after a key (pos: the client point of
    // the character before the caret); (-1, -1) and -1 when it closes.
    virtual void InplaceEditSelChanged(const QString &text, const platform::TPoint &pos, int caret)
    {
        Q_UNUSED(text) Q_UNUSED(pos) Q_UNUSED(caret)
    }
    // The Insert and Delete keys' rows: node-aware with nodes; the only
    // normal row is emptied, not deleted, unless FixedRowAlways.
    virtual void AutoInsertRow(int row);
    virtual void AutoDeleteRow(int row);
    virtual void FilterDone();
    virtual void UpdateColSize(int col, int &width);
    virtual void UpdateAutoColSize(int col, int &width);
    virtual void ColumnHeadersChanged() {}
    // The button of an edit-button editor: newText starts as text, and
    // OnEllipsClick (real column, row) may change it.
    virtual void EllipsClick(const QString &text, QString &newText);
    virtual bool MatchFilter(int row);
    virtual void BeginPaste() {}
    virtual void EndPaste() {}
    // After a paste: TopLeft is the top-left cell of the block as it was
    // copied in this grid ((-1, -1) for a block from elsewhere), Range the
    // cells written; marks Range's rows modified with ShowModified.
    virtual void CellsPasted(const platform::TPoint &topLeft, const platform::TRect &range, TClipOperation lastOp);
    virtual QString GetCalculatedCell(int col, int row) { return Cells(col, row); }
    // The text savers and exporters write for a cell, and the text loaders
    // put into it (OnSaveCell, OnLoadCell).
    virtual void SaveCell(int col, int row, QString &value);
    virtual void LoadCell(int col, int row, QString &value);
    virtual void UpdateCellCalc(int col, int row);
    virtual void StoreOldCellValue(int col, int row);
    virtual void DoCanEditCell(int col, int row, bool &canEdit);
    virtual void SearchFooterAction(const QString &value, int col, int row, TSearchFooterAction action);
    virtual void ButtonClick(int col, int row);
    virtual void ExpandClick(int col, int row, bool expanded);
    virtual void ComboCloseUp(int row, int col);
    virtual void ComboDropDown(int row, int col);
    virtual void GetCellCursor(int col, int row, int x, int y);
    virtual void NotifyCellsChanged(const platform::TRect &R);
    virtual void CellsLoaded();
    virtual void GridHint(int row, int col, QString &hint, QString &wideHint);
    virtual void GetCellColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush, platform::TFont &font);
    virtual void GetCellPrintColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                                   platform::TFont &font);
    virtual void GetCellBorder(int col, int row, platform::TPen &pen, TCellBorders &borders);
    virtual void GetCellPrintBorder(int col, int row, platform::TPen &pen, TCellBorders &borders);
    virtual void GetCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign);
    virtual void GetColumnFormat(int col, int &style, QString &prefix, QString &suffix);
    virtual void GetCellEditorType(int col, int row, TEditorType &editor);
    virtual void GetCellEditor(int col, int row, TEditorType &editor);
    virtual bool HasNoEditor(int col, int row);
    virtual void IsFixedCell(int col, int row, bool &isFixed);
    virtual void CanEditCell(int col, int row, bool &canEdit);
    virtual void IsPasswordCell(int col, int row, bool &isPassword);
    virtual void GetCellWordWrap(int col, int row, bool &wordWrap);
    virtual bool HasComboBox(int col, int row);
    virtual bool HasSpinEdit(int col, int row);
    virtual void GetCheckTrue(int col, int row, QString &value);
    virtual void GetCheckFalse(int col, int row, QString &value);
    virtual bool GetColumnFilter(int col);
    // (GetUsedCells above; DeleteRows above)
    // (CanAddRow, CanInsertRow above)
    // After the wheel moved the current row by Delta (Handled comes true).
    virtual void MouseWheelMoved(int delta, bool &handled) { Q_UNUSED(delta) Q_UNUSED(handled) }
    // (AppendRow above)
    virtual void CellSelectorClick(int col, int row) { Q_UNUSED(col) Q_UNUSED(row) }
    virtual void SetFormulaEdit(bool value) { Q_UNUSED(value) }
    virtual void ClickSelectAll() {}
    virtual void EmptyHookA(platform::TObject *sender) { Q_UNUSED(sender) }
    virtual bool IsDesignTime(bool &isDesigning);
    virtual void RepaintGrid() { Invalidate(); }
    virtual void DisableEditing();
    virtual void InplaceEditKeyDown(quint16 &key, platform::TShiftState shift) { Q_UNUSED(key) Q_UNUSED(shift) }
    virtual void InplaceEditWMKeyDown(quint16 &key) { Q_UNUSED(key) }
    virtual void EmptyHookB(platform::TObject *sender) { Q_UNUSED(sender) }
    virtual void AdvanceToFirstRow() {}
    virtual bool UseFmtClipboard() { return Navigation().AllowFmtClipboard(); }
    // The single list's choice and the check list's ticks (the index is
    // -1 for a tick); grid/core/operations/ExtGridDataFilter.cpp.
    virtual void FilterSelect(int index);
    virtual void FilterCheck(int index);
    virtual void PaintDesignHelper();
    virtual void DesignHelperClick(int x, int y);
    virtual void CheckBoxChange(int col, int row, bool state);
    // OnRatingChange may change the rate or refuse it.
    virtual bool RatingChange(int col, int row, int &newRate);
    virtual void ColorSelect();
    virtual void ImageSelect();
    virtual void CellChanging(int oldRow, int oldCol, int newRow, int newCol, bool &allow);
    // An in-cell scroll bar moved (its cell, position and range).
    virtual void ScrollCell(int col, int row, int position, int min, int max);
    virtual bool CanShowFixedDropDown(int col, int row);
    virtual void StartBlockFocus();
    virtual void EndBlockFocus();
    virtual platform::TObject *GetCellImageList(int col, int row);
    virtual void ExportNotification(int state, int progress) { Q_UNUSED(state) Q_UNUSED(progress) }
    virtual void ImportNotification(int state, int progress) { Q_UNUSED(state) Q_UNUSED(progress) }
    // (AssignCells above)
    virtual quint32 GetVersionNr();
    virtual QString GetVersionString();
    virtual bool ValidateCell(const QString &newValue);
    virtual bool ValidateCellWide(const QString &newValue);
    // (RemoveRowsEx, RemoveRows, InsertRows, RemoveCols, InsertCols above)
    virtual void SubGroup(int col);
    virtual void SubUnGroup(int col);
    virtual void Group(int col);
    virtual void UnGroup();
    virtual void SortSwapRows(int row1, int row2);
    // A sorted order put in place in one pass (the row at Order[i] ends at
    // First + i) with everything SortSwapRows moves, and Swaps and SortRow
    // as the exchanges would leave them. Answers false, changing nothing,
    // where the exchanges must be made one by one: a class outside the suite
    // may hook SortSwapRows or what it calls and see every exchange; a
    // single-column sort; disjunct row selection that moves with the sort
    // (each exchange asks OnRowDisjunctSelect); a row resize under way.
    bool PermuteSortedRows(int first, const std::vector<int> &order);
    // (ClearRect, TrimRect above)
    virtual void SaveColPositions();
    virtual void LoadColPositions();
    virtual void SetStyle(TExtGridStyle style);
    virtual void QSort();
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    virtual void QUnSort();
    virtual void CalcFooter(int col) { CalcFooterCells(col); }

    // ---- filtering, grouping and calculations (grid/data does the work
    // through Services().Filtering; grid/core/operations/ExtGridDataFilter.cpp)
    // One new filter level of the rows failing MatchFilter.
    void ApplyFilter();
    // Hides the row when it fails MatchFilter (no new level).
    void FilterRow(int row);
    // False without levels; else one level off, and whether more than one
    // remains.
    bool RemoveLastFilter();
    void RemoveAllFilters();
    // Type-ahead narrowing on a column (-1: the whole row's text).
    void NarrowDown(const QString &condition, int column);
    bool FilterNormalCellsOnly() const { return FFilterNormalCellsOnly; }
    void SetFilterNormalCellsOnly(bool value) { FFilterNormalCellsOnly = value; }
    // -1 ungroups, a column above 0 groups by it; 0 and other values do
    // nothing.
    int GroupColumn() const { return Model().GroupColumn(); }
    void SetGroupColumn(int value);
    // Method 1 .. 8 into every expanded group's summary row (header row
    // without summary rows); the wrappers also set the floating footer's
    // calculation of the column when the footer shows.
    void GroupCalc(int col, int method);
    void GroupSum(int col);
    void GroupAvg(int col);
    void GroupMin(int col);
    void GroupMax(int col);
    void GroupCount(int col);
    void GroupCustomCalc(int col);
    void GroupDistinct(int col);
    void GroupStdDev(int col);
    // Column aggregates over FromRow .. ToRow (-1: every normal row) and row
    // aggregates over FromCol .. ToCol (grid/core/model/Calculations.h says what
    // each reads and skips).
    double ColumnSum(int col, int fromRow, int toRow);
    double ColumnAvg(int col, int fromRow, int toRow);
    double ColumnMin(int col, int fromRow, int toRow);
    double ColumnMax(int col, int fromRow, int toRow);
    double ColumnStdDev(int col, int fromRow, int toRow);
    double ColumnDistinct(int col, int fromRow, int toRow);
    // OnColumnCalc's value (0 without a handler); the range as given.
    double ColumnCustomCalc(int col, int fromRow, int toRow);
    double RowSum(int row, int fromCol, int toCol);
    double RowAvg(int row, int fromCol, int toCol);
    double RowMin(int row, int fromCol, int toCol);
    double RowMax(int row, int fromCol, int toCol);
    TGridProgressEvent OnFilterProgress;
    TGroupCalcEvent OnGroupCalc;
    TGroupCalcEvent OnColumnCalc;
    // The filter drop-down: the column whose list is open (-1: none), the
    // check list in place of the single list, whether a choice applies the
    // filter at once. ShowFilterDropDown opens the list of Col's entries
    // (GetColumnFilter) under its cell of FilterDropDownRow; nothing when
    // the column offers none.
    int FilterCol() const { return FFilterCol; }
    void SetFilterColumn(int col) { FFilterCol = col; }
    bool FilterDropDownCheck() const { return FFilterDropDownCheck; }
    void SetFilterDropDownCheck(bool value) { FFilterDropDownCheck = value; }
    bool AutoFilterUpdate() const { return FAutoFilterUpdate; }
    void SetAutoFilterUpdate(bool value) { FAutoFilterUpdate = value; }
    void ShowFilterDropDown(int col);
    // A release anywhere but on a filter button: the single list goes when
    // it shows and no column's list counts as open.
    void CloseFilterDropDown();
    // The names the open list shows for the entries GetColumnFilter made
    // (each entry's part before its first "=").
    virtual QStringList FilterDropDownNames();
    TDropList *DropList() const { return m_dropList.get(); }
    TDropCheckList *DropCheckList() const { return m_dropCheckList.get(); }
    TFilterSelectEvent OnFilterSelect;
    TFilterCheckEvent OnFilterCheck;

    // ---- in-cell markup controls (grid/core/operations/ExtGridDataControls.cpp)
    // Places the editor of the control CtrlID (type EDIT, PASSWORD, MASK or
    // COMBO; others do nothing) of cell (Col, Row) over CtrlRect (grid
    // coordinates) with CtrlValue; CellText is the cell's markup, EventCol
    // the column OnControlComboList hears.
    void StartControlEdit(const QString &cellText, const QString &ctrlType, int row, int col, int eventCol,
                          const platform::TRect &ctrlRect, const QString &ctrlValue, const QString &ctrlID);
    // The editor's value into the tag's VALUE (entity-encoded) through
    // Cells, the editor hidden, OnControlEditDone; nothing when no control
    // is edited. The editors call it when they lose the focus.
    void EndControlEdit();
    // The combo's choice: OnControlComboSelect at once (the cell changes
    // when the combo is left).
    void ControlComboSelect();
    bool ControlEditing() const { return FCtrlEditing; }
    // ---- the Tab step between a cell's markup controls
    // The cell (real column, row) and ID of the control edited last.
    platform::TPoint ControlEditCell() const { return FCtrlXY; }
    QString ControlEditID() const { return FCtrlID; }
    // Opens the editor of the first control after ControlID (from the
    // start for an empty ID) in the markup of displayed cell (Col, Row)
    // that takes typing (buttons, check boxes and radio buttons are passed
    // over), where a click on it would; with none the grid takes the focus.
    void FocusNextCellControl(int col, int row, const QString &controlID);
    TControlEdit *ControlEdit() const { return m_controlEdit.get(); }
    TControlCombo *ControlCombo() const { return m_controlCombo.get(); }
    TCellComboControlEvent OnControlComboList;
    TControlComboSelectEvent OnControlComboSelect;
    TCellControlEvent OnControlEditDone;
    // A click on a control the cell lets the user change (after a check or
    // radio control took its new value).
    TCellControlEvent OnControlClick;
    // A BUTTON control held down: drawn pressed from the press to the
    // release. Cell is (real column, row); (-1, -1) lets go and repaints.
    void SetMarkupButtonDown(const platform::TPoint &cell);
    platform::TPoint MarkupButtonDown() const { return FCtrlDown ? FCtrlXY : platform::TPoint(-1, -1); }
    // The link drawn hovered with URLUnderlineOnHover: cell (real column,
    // row) and its one-based link number; the old and the new cell are
    // repainted when either changes.
    void SetHoverLink(const platform::TPoint &cell, int link);
    platform::TPoint HoverLinkCell() const { return FHoverCell; }
    int HoverLink() const { return FHoverlink; }
    // What lies under (X, Y) in the markup of displayed cell (Col, Row), laid
    // out as the cell paints it (nothing drawn): the anchor ("ctrl" over a
    // control), its title, its link number and the control's ID, type,
    // value and rectangle. False when the point is on none or the cell
    // holds no markup. With ControlID (X and Y -1), the control of that ID
    // is reported wherever it lies.
    bool MarkupHitTest(int col, int row, int x, int y, TMarkupDrawOutput &out, const QString &controlID = QString());

    // ---- files and saved settings (grid/data: ExtGridData*.cpp)
    // The grid's text file ("system code page", or UTF-16 with Unicode) and
    // text stream; CellToReal: the cell's number (EExtGridError "Error at
    // position: ..." when it holds none).
    void SaveToFile(const QString &fileName, bool unicode = false);
    void LoadFromFile(const QString &fileName);
    void SaveToStream(QIODevice *stream);
    void LoadFromStream(QIODevice *stream);
    double CellToReal(int col, int row);
    // The binary cell stream (Rect: Left, Top, Right, Bottom inclusive).
    void SaveRectToBinStream(const platform::TRect &rect, QIODevice *stream);
    void SaveToBinStream(QIODevice *stream);
    void SaveToBinFile(const QString &fileName);
    void LoadAtPointFromBinStream(const platform::TPoint &point, QIODevice *stream);
    // A dropped block of cells, loaded at Point only when the bytes hold
    // exactly one whole cell stream; false (the grid unchanged) otherwise.
    bool LoadCellBlockAt(const platform::TPoint &point, const QByteArray &bytes);
    // AsBlock: a stream that holds a whole grid is placed like any block
    // too, instead of replacing the grid (a paste never clears the grid).
    void LoadAtPointFromBinStream(const platform::TPoint &point, QIODevice *stream, bool asBlock);
    void LoadFromBinStream(QIODevice *stream);
    void LoadFromBinFile(const QString &fileName);
    // A number unique to this grid within the process (the binary stream's
    // ID), given when first asked for.
    int GridID() const;
    // CSV, aligned plain text and fixed-width text. MaxRows <= 0: no limit
    // (fixed width: -1).
    void SaveToCSV(const QString &fileName, bool unicode = false);
    void AppendToCSV(const QString &fileName, bool unicode = false);
    void LoadFromCSV(const QString &fileName, int maxRows = 0);
    void InsertFromCSV(const QString &fileName, int maxRows = 0);
    void LoadFromCSVStream(QIODevice *stream, int maxRows = 0);
    void SaveToASCII(const QString &fileName, bool unicode = false);
    void AppendToASCII(const QString &fileName, bool unicode = false);
    void SaveToFixed(const QString &fileName, TIntList &positions);
    void LoadFromFixed(const QString &fileName, TIntList &positions, bool doTrim = true, int maxRows = -1);
    // The HTML table (Dir: the folder of the "images" folder, with a
    // trailing "/", or empty) and the page files.
    QString SaveToHTMLString(const QString &dir);
    void SaveToHTML(const QString &fileName, bool show = false, bool unicode = false);
    void AppendToHTML(const QString &fileName, bool show = false, bool unicode = false);
    // XML rows.
    void SaveToXML(const QString &fileName, const QString &listDescr, const QString &recordDescr,
                   const platform::TStringList *fieldDescr, bool exportEmptyCells = false);
    void LoadFromXML(const QString &fileName, bool levelToRow = false, bool loadFieldDescr = false);
    // Column states, widths and order; visual properties.
    QString ColumnStatesToString();
    void StringToColumnStates(const QString &value);
    void SaveColSizes();
    void LoadColSizes();
    void SaveVisualProps(const QString &fileName);
    void LoadVisualProps(const QString &fileName);
    // Settings the files read.
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar value) { FDelimiter = value; }
    bool JavaCSV() const { return FJavaCSV; }
    void SetJavaCSV(bool value) { FJavaCSV = value; }
    bool AlwaysQuotes() const { return FAlwaysQuotes; }
    void SetAlwaysQuotes(bool value) { FAlwaysQuotes = value; }
    bool QuoteEmptyCells() const { return FQuoteEmptyCells; }
    void SetQuoteEmptyCells(bool value) { FQuoteEmptyCells = value; }
    bool OemConvert() const { return FOemConvert; }
    void SetOemConvert(bool value) { FOemConvert = value; }
    bool LoadFirstRow() const { return FLoadFirstRow; }
    void SetLoadFirstRow(bool value) { FLoadFirstRow = value; }
    QString XMLEncoding() const { return FXMLEncoding; }
    void SetXMLEncoding(const QString &value) { FXMLEncoding = value; }
    bool SaveFixedCells() const { return Model().SaveFixedCells(); }
    void SetSaveFixedCells(bool value) { Model().SetSaveFixedCells(value); }
    bool SaveFixedCols() const { return Model().SaveFixedCols(); }
    void SetSaveFixedCols(bool value) { Model().SetSaveFixedCols(value); }
    bool SaveFixedRows() const { return Model().SaveFixedRows(); }
    void SetSaveFixedRows(bool value) { Model().SetSaveFixedRows(value); }
    bool SaveHiddenCells() const { return Model().SaveHiddenCells(); }
    void SetSaveHiddenCells(bool value) { Model().SetSaveHiddenCells(value); }
    platform::TColor HintColor() const { return FHintColor; }
    void SetHintColor(platform::TColor value) { FHintColor = value; }
    TGridProgressEvent OnFileProgress;
    // ---- end of files

    // ---- sorting (grid/data does the work through Services().Sorting)
    // Sorts by Column in Direction (both stored in SortSettings).
    void Sort(int column, TSortDirection direction);
    // Sorts by Col in the present direction; nothing for fewer than two rows.
    void SortByColumn(int col);
    // The sort cross reference becomes 0 .. RowCount - 1.
    void InitSortXRef();
    // Sorts rows Left .. Right (any rows, fixed ones too) by Col in
    // SortSettings.Direction, or by the sort index list; stable, and
    // without QSort's bookkeeping (current row, scroll, footers, lock).
    void QuickSort(int col, int left, int right);
    void QuickSortIndexed(int left, int right);
    // One step of an exchange sort: compares the two rows' cells in Col
    // (as the last sort's SortDir orders them) and exchanges the rows when
    // they are out of order (true); a tie passes on to the next column up
    // to the last one, hidden ones included. IgnoreColumns and Full play
    // no part.
    bool SortLine(int col, int row1, int row2);
    // 1 ascending, -1 descending: the direction of the last sort (0 before).
    int SortDir = 0;
    // Where the current row's content is while rows are exchanged.
    int SortRow = 0;
    // Row exchanges and cell comparisons so far (never reset by the grid).
    int Swaps = 0;
    int Compares = 0;
    // A click on a header cell (real column Col) of the sort row Row, as
    // the mouse handling reports it (IndexKeyHeld: SortSettings.IndexSortKey
    // was held). Sorts when sort glyphs are shown, the grid has fixed rows
    // and more than two rows, Row is SortSettings.Row and the column is
    // not ignored, unless OnCanSort vetoes: indexed, the index list is
    // edited and sorted by; otherwise the column sorts in
    // InitSortDirection, or toggles its direction (with UndoSort, a click
    // back to InitSortDirection restores the unsorted order and sets no
    // column). Then OnClickSort. True when it sorted.
    bool HeaderClickSort(int col, int row, bool indexKeyHeld);
    // Type-ahead in a sorted grid (Navigation.AutoGotoWhenSorted): Key is
    // added to the typed text (AutoGotoIncremental; else it replaces it;
    // backspace removes the last character) and the first row whose sort
    // column starts with it becomes current; a miss clears the typed text.
    // True when the key was taken.
    bool TypeAheadKey(QChar key);
    QString TypeAheadText() const { return m_typeAhead; }
    // The tick count when the last header click sort started.
    quint32 SortTime = 0;
    TCanSortEvent OnCanSort;
    // The application's comparison of ssCustom and ssRaw columns.
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    // ---- end of sorting

    // ==== Find, sizing, numbering, swapping and selection (grid/data) ===
    // Find: the first cell after StartCell (in the scan order of Params)
    // whose text matches S, or (-1, -1); see grid/core/model/FindScan.h. Real
    // columns with fnIncludeHiddenColumns, else displayed ones; real rows
    // with fnIncludeHiddenRows. With fnAutoGoto the hit becomes current.
    platform::TPoint Find(platform::TPoint startCell, const QString &s, TFindParams params);
    // The same on the cells' wide text (escaped wide cells decoded); markup
    // is not removed.
    platform::TPoint FindWide(platform::TPoint startCell, const QString &s, TFindParams params);
    // Find from (-1, -1); SearchCell := the hit.
    platform::TPoint FindFirst(const QString &s, TFindParams params);
    // Find after SearchCell with the last search's text and options; it
    // does not wrap.
    platform::TPoint FindNext();
    // Replaces OrigStr by NewStr in every hit (ignoring letter case unless
    // fnMatchCase); the number of cells changed.
    int Replace(const QString &origStr, const QString &newStr, TFindParams params);
    // Type-ahead on a sorted grid: the first normal row whose sort-column
    // text (markup removed, upper-cased) starts with S (upper-cased by the
    // caller); -1 when none or for fewer than two rows.
    int Search(const QString &s);
    // The last hit ((-1, -1) none), the last search text as compared.
    platform::TPoint SearchCell{-1, -1};
    QString SearchCache;
    QString SearchCacheWide;
    // The preset column and row of fnFindInPresetCol / fnFindInPresetRow.
    int FindCol = 0;
    int FindRow = 0;
    // Set when a search starts; cleared when one ends without a hit.
    bool FindBusy() const { return FFindBusy; }
    TFindParams FindParams() const { return FFindParams; }
    void SetFindParams(TFindParams value) { FFindParams = value; }
    // Columns that searches (row by row), sorting and row sizing pass over.
    TIntList &IgnoreColumns() { return m_ignoreColumns; }
    bool IsIgnoredColumn(int col) const { return m_ignoreColumns.HasValue(col); }

    // Sizing. A limit of 0 or less is none; equal limits are none.
    bool SizeGrowOnly() const { return FSizeGrowOnly; }
    void SetSizeGrowOnly(bool value) { FSizeGrowOnly = value; }
    int MinColWidth() const { return FMinColWidth; }
    void SetMinColWidth(int value) { FMinColWidth = value; }
    int MaxColWidth() const { return FMaxColWidth; }
    void SetMaxColWidth(int value) { FMaxColWidth = value; }
    int MinRowHeight() const { return FMinRowHeight; }
    void SetMinRowHeight(int value) { FMinRowHeight = value; }
    int MaxRowHeight() const { return FMaxRowHeight; }
    void SetMaxRowHeight(int value) { FMaxRowHeight = value; }
    // Each column and row to its cells' extent plus the paddings (rows
    // only grow; columns never shrink with SizeGrowOnly).
    void AutoSizeCells(bool doFixedCells, int paddingX, int paddingY);
    // Every column (fixed ones with DoFixedCols) to its widest content,
    // then Padding wider within MinColWidth .. MaxColWidth.
    void AutoSizeColumns(bool doFixedCols, int padding);
    void AutoSizeCol(int col, int padding);
    void DoAutoSizeCol(int col, bool growOnly);
    void AutoSizeRows(bool doFixedRows, int padding);
    void AutoSizeRow(int row, int padding);
    void DoAutoSizeRow(int row, bool growOnly, int padding);
    // Row height for Lines lines of the row's cell font, plus Padding.
    void SetRowHeightForLines(int row, int lines, int padding);
    // The columns (all with DoFixedCells, else the normal ones) fill the
    // control's width in their proportions, less the scroll bar, border
    // and grid-line allowances.
    void AutoFitColumns(bool doFixedCells);
    // The control's client area to the sum of the column widths, row
    // heights, or both (scroll bars off while measuring).
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    // The width of the vertical scroll bar, from the style.
    int ScrollBarWidth() const;

    // Numbering: 1, 2, 3 ... (plus AutoNumberOffset) from the normal cell
    // AutoNumberStart places in, down (or up with sdDescending).
    int AutoNumberStart() const { return FAutoNumberStart; }
    void SetAutoNumberStart(int value) { FAutoNumberStart = value; }
    int AutoNumberOffset() const { return FAutoNumberOffset; }
    void SetAutoNumberOffset(int value) { FAutoNumberOffset = value; }
    TSortDirection AutoNumberDirection() const { return FAutoNumberDirection; }
    void SetAutoNumberDirection(TSortDirection value) { FAutoNumberDirection = value; }
    void AutoNumberCol(int col);
    void AutoNumberRow(int row);

    // Exchanges two columns (cells, widths, the sort column, controls) or
    // two rows (cells of every column, hidden ones too, heights,
    // controls).
    void SwapColumns(int col1, int col2);
    void SwapRows(int row1, int row2);

    // Selection := (FromCol, FromRow) - (ToCol, ToRow).
    void SelectCells(int fromCol, int fromRow, int toCol, int toRow);
    // Whether a normal cell is selected in the grid's selection mode
    // (disjunct cells, rows or columns, else the rectangle); fixed cells
    // never are.
    bool IsSelected(int col, int row);
    // The cells picked one by one with DisjunctCellSelect (each once).
    TCellSet &SelectedCells() { return m_disjunctCells; }
    // With DisjunctCellSelect whether the cell is listed, else whether it
    // lies in the selection rectangle.
    bool GetSelectedCells(int col, int row) const;
    // Lists (true) or unlists (false) a cell in any mode, repainting it.
    void SetSelectedCells(int col, int row, bool value);
    // The Index-th listed cell; EListError outside the list.
    platform::TGridCoord SelectedCell(int index) const;
    // The listed cells; without DisjunctCellSelect the list is first built
    // from the selection rectangle, column by column.
    int SelectedCellsCount();
    // The list emptied, the selection on (FixedCols, FixedRows).
    void ClearSelectedCells();
    // Columns (rows) selected: the disjunct flags' count, or the
    // rectangle's width (height, without footer rows), merged cells
    // counted whole.
    int SelectedColCount();
    int SelectedRowCount();
    // The Index-th selected row, -1 past the end.
    int SelectedRow(int index);
    // The selected cells as text: a tab between cells, CR LF between rows.
    QString SelectedText();
    // ---- clipboard (grid/data: ExtGridDataTextBlock.cpp, ExtGridDataClipboard.cpp)
    // Writes tab- and line-separated text from a cell on (see
    // grid/core/model/TextBlock.h for quoted fields); returns the number of fields
    // handled (the empty rest after a last line end counts); Lines: lines
    // handled, Fields: fields of the last line. Nothing without goEditing,
    // AllowClipboardAlways or RangeSelectAndEdit, or at a negative cell.
    int PasteTextBlock(int ACol, int ARow, const QString &Text, int &Fields, int &Lines);
    int PasteTextBlock(int ACol, int ARow, const QString &Text);
    // X: the most fields of a line; Y: the lines followed by a line end less
    // the empty lines (a drop inserts Y + 1 rows).
    void GetTextBlockSize(const QString &Text, QPoint &Size) const;
    // Copies put text (tab-separated cells, CR LF after each row of a
    // block of several rows), the top-left cell's rich text with
    // AllowRTFClipboard and the cell stream with AllowFmtClipboard on the
    // clipboard at once. CopyToClipBoard: the save range;
    // CopySelectionToClipboard: the selection (merged cells whole), or the
    // selected rows or columns of a disjunct selection.
    void CopyToClipBoard();
    void CopySelectionToClipboard();
    // The whole grid as an HTML table (UTF-8; pictures in a folder of the
    // program's own), with its cells as the plain text.
    void CopyToClipBoardAsHTML();
    // The copy, then the editable cells (every cell with
    // AllowClipboardAlways) emptied and OnCellsChanged fired for the range.
    // The selection cut is one undo step.
    void CutToClipboard();
    void CutSelectionToClipboard();
    // The selection as text, and text written from its top-left cell on
    // (straight into the cells: no events, no undo; rows added as needed).
    QString GetSelectionAsText();
    void SetSelectionAsText(const QString &Value);
    void CopyRectToClipboard(const platform::TRect &rect, bool disjunct);
    // The text of a rectangle of displayed columns; disjunct: only the
    // selected rows (columns) of a disjunct selection.
    QString RectToText(const platform::TRect &rect, bool disjunct);
    // Grows the selection so that merged blocks at its corners are whole.
    void ExpandSelectionToMergedCells();
    // Pasting the clipboard's best format (the cell stream with
    // UseFmtClipboard, rich text with AllowRTFClipboard, text) at a cell;
    // returns the cells handled, Fields and Lines the size of the block.
    // A cell stream that is not sound raises EReadError before anything
    // changes; a format larger than the grid reads raises EClipboardError.
    int PasteClipboardAt(int ACol, int ARow, int &Fields, int &Lines);
    // At the save range's first cell.
    void PasteFromClipboard();
    // At the selection, and with AllowSmartClipboard the rest of the
    // selection filled: one value everywhere, date, time, number and
    // integer series, or the pasted values repeated.
    void PasteSelectionFromClipboard();
    // Clipboard text quotes multi-line cells.
    bool ExcelClipboardFormat() const { return FExcelClipboardFormat; }
    void SetExcelClipboardFormat(bool value) { FExcelClipboardFormat = value; }
    // The plain text of a rich-text cell (replaced when rich text cells
    // get their editor).
    virtual QString RichCellToText(int col, int row);

    // Measuring and placing cell text.
    int GetVertPadding() const { return FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y; }
    int GetHorzPadding() const { return FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X; }
    // The longest line of the texts the savers write for the column.
    int GetMaxColumnTextLength(int col);
    // R's top-left moves to where Text turned by Angle starts in R (shrunk
    // by 2) with the alignment (HAlign: 0 left, 1 right, 2 centre; VAlign:
    // 0 top, 1 centre, 2 bottom), measured in the canvas font.
    void CalcRotatedTextRect(platform::TRect &r, int angle, const QString &text, int hAlign, int vAlign);
    // Repaints the cells from the rectangle's top-left to its bottom-right
    // cell.
    void InvalidateGridRect(const platform::TGridRect &cells);
    // Scales fonts for a new resolution: the grid's sizes and font, then
    // FixedFont and ActiveCellFont, by M / D.
    virtual void ChangeScale(int m, int d);
    // ==== end of find, sizing, numbering, swapping and selection ========

    // ==== Satellite windows (grid/core/satellite) =========================
    // The windows the grid owns and places around its cells: the floating
    // footer's strip (under the cells, above the search bar), the slim
    // scroll strips (ScrollType ssMetro), the balloon window (Balloon.Enable)
    // and the focus glow (FocusHelper.Enabled).
    TFooterPanel *FooterPanel() const { return m_footerPanel; }
    TScrollControl *VertScrollControl() const { return m_vertStrip; }
    TScrollControl *HorzScrollControl() const { return m_horzStrip; }
    TGridBalloon *BalloonWindow() const { return m_balloonWindow; }
    TGridFocusWindow *FocusWindow() const { return m_focusWindow; }
    // Places the footer strip, the search bar and the slim strips, and
    // keeps the cells clear of the two bars.
    void LayoutSatellites();
    // The glow framing R (client coordinates): made for R's size, shown
    // without activation over R's screen place.
    void ShowFocusWindow(const platform::TRect &r);
    // The glow follows the current cell (the form moved).
    void MoveFocusWindow();
    // Makes the balloon window (once); frees it.
    void BalloonInit();
    void BalloonDone();
    // The balloon of a cell (displayed column): its text by the cell's kind,
    // cut and cleaned as a balloon shows it, the cell's own balloon, then
    // OnCellBalloon. False outside the cells.
    bool GetCellBalloon(int col, int row, TBalloonContent &content);
    // A picture of the selected cells in a borderless window that floats
    // over the program without taking the activation, 192/255 opaque, owned
    // by the grid; the caller places and shows it.
    platform::TOverlayWindow *SelectionToForm(const platform::TGridRect &rect);
    // ---- moving and dragging feedback (made on first use, owned by the grid)
    // The four arrows marking a drop place, the floating header cell of a
    // move, and the picture of the cells being moved or dragged (null when
    // none shows).
    TArrowWindow *MoveArrow(TArrowDirection dir);
    // Hide without making the windows.
    void HideMoveArrow(TArrowDirection dir);
    void HideMoveArrows();
    void HideMoveButton();
    THeaderDragButton *MoveButton();
    platform::TOverlayWindow *MoveForm() const { return m_moveForm; }
    void SetMoveForm(platform::TOverlayWindow *form);
    // The arrows' colour (green at the start); all four repaint.
    platform::TColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(platform::TColor value);
    // Set by a column or row move with EnhRowColMove: the release that
    // ends it does not sort.
    bool ColMoveFlg = false;
    // The selection when a drag of cells started.
    platform::TGridRect FDropSelection{};
    // A column dragged in from a list outside the grid (a column chooser):
    // column Col comes from entry Index of List; a drop of it shows the
    // column again at the drop place and takes the entry out of the list.
    void OleColumnDragStart(int col, int index, platform::TListBox *list);
    int FOleDragCol = -1;
    int FOleDragIndex = -1;
    platform::TListBox *FOleDragList = nullptr;
    // The first form up Control's parent chain; null when none.
    static platform::TForm *FindParentForm(QWidget *control);
    // The one selection listener (a new one replaces the old); it is told
    // every new current cell. Unregister clears it, whatever is passed.
    void RegisterSelListener(ITExtStringGridSelect *listener) { FISelect = listener; }
    void UnRegisterSelListener(ITExtStringGridSelect *) { FISelect = nullptr; }
    ITExtStringGridSelect *SelListener() const { return FISelect; }
    // The selection text colour without a repaint (the footer paints a
    // preview in black).
    void StoreSelectionTextColor(platform::TColor value) { FSelectionTextColor = value; }
    bool IsDesigning() const { return Designing(); }
    // The drag-scroll timer: running, and the delay of its next step.
    bool DragScrolling() const { return m_dragTick.Pending(); }
    int DragScrollInterval() const { return FDragInterval; }
    TDragScrollDirections DragScrollDirection() const { return FDragScrollDirection; }
    TFooterPaintEvent OnFooterPaint;
    platform::TNotifyEvent OnCreatedFloatingFooter;
    // The selection of the in-place rich-text editor changed.
    platform::TNotifyEvent OnRichEditSelectionChange;
    TDragScrollEvent OnDragScroll;
    TColumnSizeAllowEvent OnColumnSize;
    TRowSizeAllowEvent OnRowSize;
    TGridBalloonEvent OnCellBalloon;
    // ==== end of satellite windows ========================================

    // ==== The search bar (grid/data) ====================================
    // The bar under the grid (created with the grid, hidden until
    // SearchFooter.Visible).
    TSearchPanel *SearchPanel() const { return m_searchPanel; }
    // Applies SearchFooter to the bar: colours, captions, hints, which
    // controls show, the check box's place, the bar's height (32 while
    // visible, else 0) at the grid's bottom edge.
    void UpdateSearchFooter();
    // The bar's handlers. The text changed: with AutoSearch, the first hit
    // becomes current (the box turns red when there is none). Find next
    // and previous go on from SearchCell; highlight marks or unmarks every
    // occurrence; close hides the bar.
    void SearchFooterEditChange();
    void SearchFooterFindNext();
    void SearchFooterFindPrevious();
    void SearchFooterHighlight();
    void SearchFooterClose();
    // The accelerators of the bar's find-next, find-previous and highlight
    // captions while the bar is visible (the button visible and enabled):
    // runs the button's handler and answers true; false otherwise.
    bool SearchFooterDialogChar(QChar ch);
    // Ctrl+F: the bar's edit box takes the focus while the bar is visible.
    void FocusSearchFooter();
    TSearchEditChangeEvent OnSearchEditChange;
    platform::TNotifyEvent OnSearchFooterClose;
    // The bar is laid out with the grid's window (CreateWnd).
    platform::TNotifyEvent OnCreatedSearchFooter;
    // ==== end of the search bar ==========================================

    // ---- the base grid's virtual operations
    int GetRowIndent(int row) override;
    bool HasNodes() override { return Model().NumNodes() > 0; }
    void LastRowChanged() override { UpdateFooter(); }
    bool HasCellBorders() override { return static_cast<bool>(OnGetCellBorder); }
    bool IsStyled() override { return FUseVCLStyles; }

    // ---- events
    TCellsChangedEvent OnCellsChanged;
    TRowChangedEvent OnRowChanged;
    TColumnSizeEvent OnEndColumnSize;
    TRowSizeEvent OnEndRowSize;
    TUpdateColumnSizeEvent OnUpdateColumnSize;
    TCanEditCellEvent OnCanEditCell;
    TSearchFooterActionEvent OnSearchFooterAction;
    TButtonClickEvent OnButtonClick;
    TExpandClickEvent OnExpandClick;
    TComboCloseUpEvent OnComboCloseUp;
    TComboCloseUpEvent OnComboDropDown;
    TGetCellCursorEvent OnGetCellCursor;
    TGridHintEvent OnGridHint;
    TGridHintEvent OnGridWideHint;
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridAlignEvent OnGetAlignment;
    TGridFormatEvent OnGetFormat;
    TGetEditorTypeEvent OnGetEditorType;
    TGetEditorPropEvent OnGetEditorProp;
    // Fired right after OnGetEditorProp for the same cell (row first).
    TClickCellEvent OnGetEditorPropInt;
    TIsFixedCellEvent OnIsFixedCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TGetWordWrapEvent OnGetWordWrap;
    THasComboBoxEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;
    TCanAddRowEvent OnCanAddRow;
    TCanInsertRowEvent OnCanInsertRow;
    TGetEditMaskEvent OnGetEditMask;
    platform::TNotifyEvent OnGridResize;
    TColorSelectEvent OnColorSelect;
    TImageSelectEvent OnImageSelect;
    // ---- the colour and image drop-down editors (grid/dropdown)
    TColorSelectedEvent OnColorSelected;
    TImageSelectedEvent OnImageSelected;
    // The drop-down editors' header and footer buttons.
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    TCalcFooterEvent OnCalcFooter;
    TGridMovedEvent OnGridColumnMoved;
    TGridMovedEvent OnGridRowMoved;
    // ---- editing (grid/editing): events
    TCellValidateEvent OnCellValidate;
    TCellValidateEvent OnCellValidateWide;
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    platform::TNotifyEvent OnEditingDone;
    TEditCellDoneEvent OnEditCellDone;
    TEditChangeEvent OnEditChange;
    // A click of the spin editor's buttons (displayed column; UpDown true
    // for up), one event per spin type.
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    // Reads a date cell's text for the date picker (ADate starts as now).
    TCustomStrToDateEvent OnCustomStrToDate;
    // ---- date editors (grid/editing): events
    // A date editor's value changed while it was open: the current column,
    // the row and the date-time (0 for "no date").
    TDateTimeChangeEvent OnDateTimeChange;
    // The date picker's calendar opened or closed (the current real row
    // and column).
    TDatePickerEvent OnDatePickerDropDown;
    TDatePickerEvent OnDatePickerCloseUp;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;
    // Before a paste into the text editor (the text may be changed, the
    // paste refused) and after it (the editor's text).
    TClipboardPasteCellEvent OnClipboardBeforePasteCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteCell;
    // The same for a pasted field that holds escaped wide text ("|\..."):
    // the value is the decoded text.
    TClipboardPasteCellEvent OnClipboardBeforePasteWideCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteWideCell;
    TDblClickCellEvent OnDblClickCell;
    TClickSortEvent OnClickSort;
    TCheckBoxClickEvent OnCheckBoxClick;
    // A release on a check box or radio group cell, with its state.
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TRadioClickEvent OnRadioMouseUp;
    // ---- cell objects, check boxes, nodes, hooks: events
    TCheckBoxClickEvent OnCheckBoxChange;
    TRatingChangeEvent OnRatingChange;
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TNodeClickEvent OnExpandNode;
    TNodeClickEvent OnContractNode;
    TCustomFilterEvent OnCustomFilter;
    TGetColumnFilterEvent OnGetColumnFilter;
    platform::TNotifyEvent OnFilterDone;
    TAutoDeleteRowEvent OnAutoDeleteRow;
    TSelectionChangedEvent OnSelectionChanged;
    TFixedEditEvent OnFixedEdit;
    TCellTransferEvent OnLoadCell;
    TCellTransferEvent OnSaveCell;
    TScrollCellEvent OnScrollCell;
    TScrollHintEvent OnScrollHint;
    TEllipsClickEvent OnEllipsClick;
    platform::TNotifyEvent OnStartBlockFocus;
    platform::TNotifyEvent OnEndBlockFocus;
    // Drag and drop (DragDropSettings): a drop's text, file and URL, each
    // refusable; the drop place while a drag moves over the grid; a dropped
    // column; the cells a drop filled. A drag from the grid: OnOleDrag may
    // refuse it, OnOleDragStart starts it, OnOleDragStop tells how it ended
    // (1 copy, 2 move; a cancelled drag tells nothing).
    TOleDropEvent OnOleDrop;
    TOleDropEvent OnOleDropFile;
    TOleDropEvent OnOleDropURL;
    TOleDragOverEvent OnOleDragOver;
    TOleDropColEvent OnOleDropCol;
    TOleDroppedEvent OnOleDropped;
    TOleDropEvent OnOleDrag;
    TOleDragStartEvent OnOleDragStart;
    TOleDragStopEvent OnOleDragStop;
    // A column or row move with EnhRowColMove: OnColumnMove (OnRowMove) may
    // end the move at any mouse move, OnColumnMoving (OnRowMoving) refuse
    // the place under the mouse.
    TColumnMoveEvent OnColumnMove;
    TColumnMoveEvent OnColumnMoving;
    TColumnMoveEvent OnRowMove;
    TColumnMoveEvent OnRowMoving;
    // A drag of the selection's resize handle: OnSelectionResize at the
    // drop, before the block is filled, OnSelectionResized after it.
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;
    // A press on a header's drop-down button: the handler may pick the menu
    // to show (AMenu) and keep the header highlighted after it.
    TFixedDropDownClickEvent OnFixedDropDownClick;
    TRowChangingEvent OnRowChanging;
    TColChangingEvent OnColChanging;
    TCellChangingEvent OnCellChanging;
    TAutoInsertRowEvent OnAutoInsertRow;
    TAutoInsertRowEvent OnAutoAddRow;
    TAutoInsertColEvent OnAutoInsertCol;
    TCanDeleteRowEvent OnCanDeleteRow;
    TAutoAdvanceEvent OnAutoAdvance;
    TRadioClickEvent OnRadioClick;
    TRadioButtonClickEvent OnRadioButtonClick;
    TCanClickCellEvent OnCanClickCell;
    TClickCellEvent OnClickCell;
    TClickCellEvent OnRightClickCell;
    TAnchorClickEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorHintEvent OnAnchorHint;
    TColumnSizingEvent OnColumnSizing;
    TRowSizingEvent OnRowSizing;
    // -- painting events (fired in this order for one cell)
    TGetFloatFormatEvent OnGetFloatFormat;
    TGridGradientEvent OnGetCellGradient;
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    TGridBorderPropEvent OnGetCellBorderProp;
    TCustomCellDrawEvent OnCustomCellDraw;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    platform::TNotifyEvent OnPainted;

protected:
    // ==== Column grid hooks ============================================
    // After a column move was done and reported (real indexes): a column
    // grid moves its column item along.
    virtual void AfterColumnMove(int from, int to) { Q_UNUSED(from) Q_UNUSED(to) }
    // ==== end of column grid hooks =====================================

    // ---- platform hooks
    // The cells, then the editor's frame, the empty area's background, the
    // sizing lines and OnPainted.
    void Paint() override;
    // The coloured border over the scroll area's frame.
    void NCPaint(platform::TCanvas &canvas) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    // The one focus the grid gets after an edit link's popup was left
    // without the link handing the focus back is ignored, then the grid
    // takes its focus as always again.
    void WMSetFocus() override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    QString GetEditMask(int col, int row) override;
    void Resize() override;
    void Notification(platform::TComponent *component, platform::TOperation operation) override;
    // Satellite windows: the strips and footer follow scrolling; the
    // balloon follows the mouse (called after the mouse's own handling);
    // the sizing veto; drag scrolling.
    void TopLeftChanged() override;
    // The scroll bars' gestures: hints, the synchronised thumb, the search
    // bar's last row; ScrollBarsUpdated sizes the thumbs by pixels.
    void WMVScroll(platform::TScrollMessage &message) override;
    void WMHScroll(platform::TScrollMessage &message) override;
    void ScrollBarsUpdated() override;
    // The grid's own wheel (scroll, move, zoom); with an editor focused,
    // DoMouseWheelDown/Up.
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, const platform::TPoint &mousePos) override;
    bool DoMouseWheelDown(platform::TShiftState shift, const platform::TPoint &mousePos) override;
    bool DoMouseWheelUp(platform::TShiftState shift, const platform::TPoint &mousePos) override;
    void StyleChanged() override { CMStyleChanged(); }
    // The platform's style changed: ApplyStyleColors.
    virtual void CMStyleChanged();
    void BalloonMouseMove(int x, int y);
    void BalloonMouseLeave();
    void CalcSizingState(int x, int y, platform::TGridState &state, int &index, int &sizingPos, int &sizingOfs) override;
    void DragOver(platform::TObject *source, int x, int y, platform::TDragState state, bool &accept) override;
    // Drops from anywhere go to the editing part while OleDropTarget is on.
    bool DataDrag(QEvent *event) override;
    // A move cancelled takes its floating button, picture and arrows away.
    void MouseModeCancelled() override;
    // The glow goes with the editor it framed (a cancelled edit too).
    void EditorClosed() override;
    // ---- editing (grid/editing): the platform grid's editing hooks
    bool CanEditShow() override;
    platform::TInplaceEdit *CreateEditor() override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString &value) override;
    int GetEditLimit() override { return FMaxEditLength; }
    bool SelectCell(int col, int row) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void DblClick(int x, int y) override;
    void MouseLeave() override;
    // The message level of the keys: what runs before (and instead of) the
    // platform's key handling.
    void WMKeyDown(quint16 &key, platform::TShiftState shift) override;
    void WMChar(QChar &ch) override;
    // Tab with goTabs is always the grid's: its step decides at the ends.
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    // The search bar's accelerators (SearchFooterDialogChar).
    bool DialogChar(QChar ch, platform::TShiftState shift) override;
    void WndProc(platform::TMessage &message) override;
    // ==== Focus, cursor and cell hints (ExtGridFocus.cpp) ================
    // (WMSetFocus, with the platform hooks above: the focus coming opens the
    // current cell's editor with Navigation.AlwaysEdit, not when it comes
    // back from that editor, nor for a check box cell or a cell out of
    // view; a merged current cell repaints its block.)
    // Losing the focus while a special editor applies its value is not the
    // grid's business; otherwise a held markup button is let go.
    void WMKillFocus() override;
    // Entering validates the current cell for editing and remembers its
    // value; leaving turns a disjunct rectangle into row flags.
    void DoEnter() override;
    void DoExit() override;
    void EnabledChanged() override { Invalidate(); }
    // A cursor set from outside the grid ends a header's selection mode.
    void CursorChanged() override;
    bool HintShow(platform::THintInfo &info) override;
    // While set (the grid's own mouse steps and cursor choice), cursor
    // changes are the grid's own and keep the selection mode.
    bool FInvokedChange = false;
    // Holds FInvokedChange set for a scope.
    struct TOwnCursorChange {
        bool &Flag;
        bool Old;
        explicit TOwnCursorChange(bool &flag) : Flag(flag), Old(flag) { Flag = true; }
        ~TOwnCursorChange() { Flag = Old; }
        TOwnCursorChange(const TOwnCursorChange &) = delete;
        TOwnCursorChange &operator=(const TOwnCursorChange &) = delete;
    };
    // A descendant's cell-selector mode: a press only picks its cell
    // (CellSelectorClick) and the cell selector's cursor shows.
    bool FCellSelectorMode = false;
    // Hides the cell hint the mouse left (its base cell differs from
    // FLastHintPos).
    void CancelCellHint(int x, int y);
    // The columns follow a new size: scaled with SynchWithGrid, the stretch
    // column filling the client (ExtGridResize.cpp).
    void SizeColumnsWithGrid();
    // ==== end of focus, cursor and cell hints =============================
    bool FGridModified = false;
    bool FAlwaysValidate = false;
    bool FEditWithTags = false;
    bool FLookup = false;
    bool FLookupCaseSensitive = false;
    bool FLookupHistory = false;
    bool FExcelStyleDecimalSeparator = false;
    QString FValidChars;
    platform::TComponent *m_checkerComponent = nullptr;
    // ---- end of editing (grid/editing)

    // ---- state of the grid object (the editing, mouse, painting and data
    // parts read and write these)
    TEditorType FDefaultEditor = edNormal;
    QString FEditMask;
    bool FEditChange = false;
    bool FEditDisable = false;
    bool FModified = false;
    int FComboIdx = -1;
    int FLastTabCol = -1;
    int FLastTabRow = -1;
    platform::TGridRect FMoveSelection;
    bool FHintShowSizing = false;
    THintRecord m_shownHint;
    int FHoverlink = -1;
    int FLastDesignChoice = -1;
    bool FFitCellsInGrid = true;
    bool FFilterNormalCellsOnly = true;
    bool FAutoFilterUpdate = true;
    int FFilterCol = -1;
    bool FFilterDropDownCheck = false;
    // The markup control being edited: its cell, ID and type.
    platform::TPoint FCtrlXY{-1, -1};
    QString FCtrlID;
    QString FCtrlType;
    bool FCtrlEditing = false;
    bool FCtrlDown = false;
    // The markup controls' editors (children, made on first use).
    std::unique_ptr<TControlEdit> m_controlEdit;
    std::unique_ptr<TControlCombo> m_controlCombo;
    // The filter lists (popup windows, made on first use).
    std::unique_ptr<TDropList> m_dropList;
    std::unique_ptr<TDropCheckList> m_dropCheckList;
    int FHoverFixedX = -1;
    int FHoverFixedY = -1;
    platform::TPoint FHoverButton{-1, -1};
    platform::TPoint FHotFixedCell{-1, -1};
    THoverFixedCells FHoverFixedCells = hfNone;
    bool FUseInternalHintClass = true;
    bool FHintShowCells = false;
    bool FHintShowLargeText = false;
    bool FHTMLHint = false;
    bool FAnchorHint = false;
    QString FLastAnchorHint;
    // The mouse's last client point, for the cursor's choice.
    platform::TPoint m_cursorPoint{-1, -1};
    // The grid's own cursor shown (crDefault: none of its own).
    platform::TCursor m_shownCursorId = platform::crDefault;
    // A cell's hint shows in the grid's hint window, until its time-out.
    bool m_cellHintShown = false;
    platform::TScheduledTick m_cellHintTimeout;
    THintShowLargeTextPos FHintShowLargeTextPos = hpCell;
    TFilterDropDownColumns FFilterDropDownColumns = fdNormal;
    QString FXMLEncoding = QStringLiteral("ISO-8859-1");
    QChar FDelimiter;
    bool FJavaCSV = false;
    bool FAlwaysQuotes = false;
    bool FOemConvert = false;
    mutable int FGridID = 0;
    QString FFilterDropDownClear = QStringLiteral("(All)");
    bool FShowDesignHelper = true;
    bool FShowColNrs = true;
    // The quick configuration box's item under the mouse (-1 none).
    int FDesignHelperItem = -1;
    bool FFilterDropDownAuto = false;
    bool FFilterIncremental = false;
    bool FSaveWithRTF = false;
    bool FInvokedFocusChange = false;
    TEditLink *FEditLink = nullptr;
    TOfficeTheme FOldOfficeTheme = otUnknown;
    TColorTones FTones;
    platform::TColor FDisabledFontColor = 0xC0C0C0;
    platform::TColor FActiveCellColor = 0x808080;
    platform::TColor FActiveCellColorTo = platform::clNone;
    bool FActiveCellShow = false;
    bool FUseDisabledFont = true;
    platform::TPoint FXYOffset{2, 2};
    platform::TPoint FPushedCellButton{-1, -1};
    int FOldSize = -1;
    bool FEnableWheel = true;
    platform::TPoint FClipTopLeft{-1, -1};
    TClipOperation FClipLastOp = coCopy;
    // The series of a one-row or one-column smart fill; false when the two
    // first values form none.
    bool SmartFillSeries(const platform::TGridRect &sel);
    // A whole-grid paste (PasteFromClipboard) rather than a selection paste.
    bool FPasteAll = false;
    bool FWordWrapEx = true;
    bool FIntelliZoom = true;
    bool FLoadFirstRow = true;
    TInvalidEntryIcon FInvalidEntryIcon = ieWarning;
    QString FInvalidEntryTitle;
    QString FInvalidEntryText;
    platform::TColor FHintColor = platform::clInfoBk;
    platform::TColor FHighlightColor = platform::clHighlight;
    platform::TColor FHighLightTextColor = platform::clHighlightText;
    platform::TColor FSelectionColor = 0xEACAB6;
    platform::TColor FSelectionColorTo = platform::clNone;
    platform::TColor FSelectionMirrorColor = platform::clNone;
    platform::TColor FSelectionMirrorColorTo = platform::clNone;
    platform::TColor FSelectionTextColor = 0;
    int FSelectionColorMixerFactor = 50;
    bool FShowSelection = true;
    bool FQuoteEmptyCells = true;
    bool FEnableHTML = true;
    platform::TColor FURLColor = 0xFF0000;
    bool FURLShow = false;
    bool FURLShowInText = false;
    bool FURLEdit = false;
    bool FURLFull = false;
    TVAlignment FVAlignment = vtaTop;
    TMouseSelectMode FMouseSelectMode = msNormal;
    int FMouseSelectStart = -1;
    int FOldRowSel = -1;
    bool FShowNullDates = true;
    bool FSaveFixedCells = true;
    bool FSaveVirtCells = true;
    bool FSaveWithHTML = true;
    int FPrintPageFrom = 1;
    int FPrintPageTo = 1;
    int FPrintPageNum = 0;
    bool FIsPrintPreview = false;
    bool FFastPrint = false;
    bool FPrinterDriverFix = false;
    platform::TPrintTarget *m_printTarget = nullptr;
    // Runs the layout on canvas (counting, then drawing) for the entry
    // points above.
    void DoPrint(const platform::TGridRect &cells, bool selectedOnly);
    void DoPrintPreview(platform::TPageCanvas &canvas, const platform::TRect &displayRect, bool selectedOnly,
                        const platform::TGridRect &cells);
    platform::TPoint FLastHintPos{-1, -1};
    QChar FPasswordChar = u'*';
    bool ColchgFlg = true;
    bool ColSized = false;
    bool Rowsized = false;
    int Colclicked = -1;
    int Rowclicked = -1;
    int Colclickedsize = 0;
    int Rowclickedsize = 0;
    TGridLook FLook = glXP;
    bool FSyncedMove = false;
    bool FSpreadSheet = false;
    bool FSelectionRectangle = false;
    bool FSelectionResizer = false;
    bool FFlat = false;
    int FMaxEditLength = 0;
    int FMaxComboLength = 0;
    bool FHovering = false;
    bool FEnableBlink = false;
    bool FGridBlink = true;
    int FTimerTicks = 0;
    platform::TScheduledTick m_gridTimer;
    bool FAutoThemeAdapt = false;
    bool FXYOffsetTopLeftOnly = false;
    bool FUseHTMLHints = false;
    TScrollBarAlways FScrollBarAlways = saNone;
    bool FScrollProportional = false;
    // QLXGradientFrom .. QLXGradientDownBorder by role.
    TFixedGradientColors FQLXGradient;
    TScrollType FScrollType = ssNormal;
    platform::TColor FScrollColor = platform::clNone;
    int FScrollWidth = 0;
    bool FIsFlat = false;
    TQLXStyle FStyle = tsOffice2003Blue;
    platform::TColor FBorderColor = 0x808080;
    bool FIsWinXP = false;
    bool FIsWin7 = false;
    bool FIsWinVista = false;
    bool FIsComCtl6 = false;
    int FFixedRowHeight = 22;
    platform::TAlignment FDefaultAlignment = platform::taLeftJustify;
    bool FLoaded = false;
    bool FIsColChanging = false;
    bool FIntegralHeight = false;
    bool FAutoSize = false;
    bool FSizeWithForm = false;
    int PrevSizeX = 0;
    int PrevSizeY = 0;
    int FNumCellControls = 0;
    bool FUseVCLStyles = false;
    int FOldLeftCol = 0;
    int FOldTopRow = 0;
    int FLastReportedRow = -1;
    platform::TObject *FGridImages = nullptr;
    // ---- painting state
    // The fixed cell under the mouse is (FHoverFixedX, FHoverFixedY) above;
    // the button went down (FMouseDown), in a fixed cell (FFixedCellPushed);
    // the drop-down button of a fixed cell is held (FDropDownDown); the
    // column being moved (FMoveColInd, -1 none). Set by the mouse code.
    bool FMouseDown = false;
    bool FFixedCellPushed = false;
    bool FDropDownDown = false;
    bool FFixedAsButtons = false;
    platform::TRect FPushedFixedCell;
    platform::TPopupMenu *FFixedDropDownMenu = nullptr;
    bool FNoMouseLeave = false;
    bool FSpinUpClick = false;
    bool FSpinDnClick = false;
    int FMoveColInd = -1;
    int FZoomFactor = 0;
    // ---- wheel, panning, scrolling
    TIntelliPan FIntelliPan = ipVertical;
    TScrollHintType FScrollHints = shNone;
    bool FScrollSynch = false;
    bool FScrollHintShow = false;
    bool FScrollLock = false;
    bool FStyleColors = false;
    bool FWheelPan = false;
    // The program's hint setting before panning switched hints off.
    bool FWheelPanHints = true;
    platform::TPoint FWheelPanPos;
    platform::TCursor FPrevCursor = platform::crDefault;
    platform::TScheduledTick FWheelTimer;
    int FWheelAccumulator = 0;
    QScrollBar *FScrollBar = nullptr; // a child of the viewport
    int FScrollCol = -1;
    int FScrollRow = -1;
    bool FSelectionColorMixer = false;
    platform::TColor FSelectionRectangleColor = 0;
    bool FEnhTextSize = false;
    bool FMultilineCells = false;
    bool FHideFocusRect = false;
    bool FNoDefaultDraw = false;
    bool FNoImageAndText = false;
    bool FURLUnderlineOnHover = false;
    bool FAutoNumAlign = false;
    int FFilterDropDownRow = 0;
    unsigned FVAlignFlags = 0;
    // The cell under the mouse (its anchors show hovered), real column.
    platform::TPoint FHoverCell{-1, -1};
    TPictureContainer *FContainer = nullptr;

private:
    class THost;
    friend class THost;
    friend class TGridPrintHost;
    class TView;
    friend class TView;

    void OwnerFormResize(platform::TForm *form);
    // A refused value, its editor already hidden: the cell (col, row) gets
    // text back and the editor reopens on it over that text, with Modified
    // as it was before the edit.
    void ReopenRefusedEdit(int col, int row, const QString &text);
    // After the model moved a row or column: the platform's event, then a
    // synchronised grid repeats the move.
    void RowMovedDone(int from, int to);
    void ColumnMovedDone(int from, int to);
    // Controls placed in cells follow their cells; a control whose cell
    // left the grid is hidden and dropped.
    void RemapControls(const TIndexRemap &remap, bool rows);
    // ---- wheel, panning, scrolling (ExtGridScroll.cpp)
    // One notch towards the user (Down) or away, with the grid focused.
    void WheelNotch(bool down, platform::TShiftState shift, const platform::TPoint &mousePos);
    // The editor-focused wheel (DoMouseWheelDown/Up).
    bool EditorWheel(bool down, platform::TShiftState shift, const platform::TPoint &mousePos);
    // Starts panning on a middle press (true when it did), or ends it on
    // any press (true: the press is spent).
    bool WheelPanMouseDown(platform::TMouseButton button, int x, int y);
    // Any key ends panning (true: the key is spent).
    bool WheelPanKeyDown();
    void EndWheelPan();
    void WheelPanTick();
    void PaintWheelPanMark();
    void InvalidateWheelPanMark();
    // A scroll bar gesture's hint ("Row : " / "Col : " and the number).
    void ScrollHint(platform::TScrollMessage &message, bool vertical, int index);
    void HideScrollHint();
    // The in-cell scroll bar under the pointer (the mouse move's step).
    void InCellScrollBarMouseMove(int x, int y);
    // The mouse is over a cell with an in-cell scroll bar: the live bar
    // goes there.
    void PlaceInCellScrollBar();
    // The proportional thumb of one bar.
    void ProportionalThumb(bool vertical);
    bool CellInView(int col, int row) const;
    bool Designing() const { return ComponentState().Contains(platform::csDesigning); }
    bool LoadingState() const { return ComponentState().Contains(platform::csLoading); }

    THost *m_host = nullptr; // owned by the model
    std::unique_ptr<IGridEditing> m_editing;
    std::unique_ptr<TView> m_view;
    TGridServices m_services;
    // The conditions read once for the filter pass that runs (null between
    // passes); MatchFilter answers through them.
    const TRowFilter *m_filterPass = nullptr;
    // Outside a pass, the conditions as MatchFilter read them last, and the
    // regional settings' generation they were read under.
    std::shared_ptr<TRowFilter> m_filterKept;
    quint64 m_filterKeptSettings = 0;
    platform::TForm *m_form = nullptr;
    std::weak_ptr<const void> m_formLife;

    TNavigation m_navigation;
    TSyncGrid m_syncGrid{this};
    TBands m_bands;
    TPrintSettings m_printSettings{this};
    THTMLSettings m_htmlSettings;
    TColumnSize m_columnSize{this};
    TSizeWhileTyping m_sizeWhileTyping;
    TGrouping m_grouping;
    TNodeGlyphs m_nodeGlyphs;
    TSearchFooter m_searchFooter;
    TFilter m_filter;
    TDragDropSettings m_dragDropSettings;
    TDragScrollOptions m_dragScrollOptions;
    TBalloonSettings m_balloon;
    TGridProgressAppearance m_progressAppearance;
    TFocusHelper m_focusHelper;
    TFilterDropDown m_filterDropDown;
    TControlLook m_controlLook;
    TBackGround m_backGround;
    platform::TFont m_cellFont;
    platform::TFont m_fixedFont{QStringLiteral("Tahoma"), 8, platform::fsBold};
    platform::TFont m_activeCellFont{QStringLiteral("Tahoma"), 8, platform::fsBold};
    platform::TStringList m_sortList;
    platform::TStringList m_lookupItems;
    platform::TStringList m_comboItems;
    platform::TStringList m_filterList;
    TIntList m_origColSizes{-1, -1};
    TIntList m_ignoreColumns{-1, -1};
    TCellSet m_disjunctCells;
    TSearchPanel *m_searchPanel = nullptr; // a child widget
    // Satellite windows (see there).
    TFooterPanel *m_footerPanel = nullptr;   // a child widget
    TScrollControl *m_vertStrip = nullptr;   // children of the viewport
    TScrollControl *m_horzStrip = nullptr;
    // The grid's hint window (sizing and scroll hints), made on first use.
    std::unique_ptr<THTMLHintWindow> m_scrollHintWnd;
    TGridBalloon *m_balloonWindow = nullptr; // owned top-level windows
    TGridFocusWindow *m_focusWindow = nullptr;
    std::array<TArrowWindow *, 4> m_moveArrows{};
    THeaderDragButton *m_moveButton = nullptr;
    platform::TOverlayWindow *m_moveForm = nullptr;
    platform::TColor FArrowColor = 0x00FF00;
    ITExtStringGridSelect *FISelect = nullptr;
    platform::TScheduledTick m_dragTick;
    int FDragInterval = 0;
    TDragScrollDirections FDragScrollDirection;
    bool m_focusShown = false;
    void CreateSatellites();
    void UpdateSlimStrips();
    void BalloonSwitch();
    void StopDragScroll();
    void DragScrollTick();
    void ScheduleDragTick(int interval);
    QString m_typeAhead;
    int m_typeAheadTicks = 0;
    void CreateSearchPanel();
    // The search options the bar's settings and controls give.
    TFindParams SearchFooterParams(TFindParams params);
    bool FFindBusy = false;
    TFindParams FFindParams;
    bool FSizeGrowOnly = false;
    int FMinColWidth = 0;
    int FMaxColWidth = 0;
    int FMinRowHeight = 0;
    int FMaxRowHeight = 0;
    int FAutoNumberStart = 0;
    int FAutoNumberOffset = 0;
    TSortDirection FAutoNumberDirection = sdAscending;
    bool FExcelClipboardFormat = false;
    // The scan behind Find and FindWide.
    platform::TPoint DoFindCell(platform::TPoint startCell, const QString &s, TFindParams params, bool wide);
    bool FindCellMatch(int col, int row, bool wide);
    TIntList m_unSortRowXRef{0, 0};
    TIntList m_mergedColumns{0, 0};
    TIntList m_selectedCells{0, 0};
    TControlList m_controlList;
    // Answered for column 0 with the row check boxes of HotmailRowSelect.
    TCellGraphic m_rowCheckGraphic;
    // ---- painting
    // The steps of PaintCellFull (see there).
    struct TPaintScratch;
    bool PaintFixedBackground(platform::TCanvas &canvas, int col, int realCol, int row, platform::TRect &rect,
                              platform::TGridDrawState state, const TPaintScratch &scratch, int &indicatorWidth);
    void PaintFixedEdges(platform::TCanvas &canvas, int col, int realCol, int row, platform::TRect rect);
    void PaintCellText(platform::TCanvas &canvas, int col, int realCol, int row, platform::TRect rect,
                       platform::TGridDrawState state, TPaintScratch &scratch);
    void PaintCellBorders(platform::TCanvas &canvas, int realCol, int row, platform::TRect rect);
    void PaintFilterGlyph(platform::TCanvas &canvas, int realCol, const platform::TRect &rect);
    void PaintSelectionRectangle(platform::TCanvas &canvas, int col, int row, const platform::TRect &rect);
    void PaintCellBackGround(platform::TCanvas &canvas, int col, int row, const platform::TRect &rect, bool fixedState);
    void PaintEmptyArea(platform::TCanvas &canvas);
    void PaintSizingLines(platform::TCanvas &canvas);
    void ToggleSizingLine(bool vertical, int pos);
    bool IsFixedLook(int col, int row);
    void DrawBorder(platform::TCanvas &canvas);
    void DropDownEditorsStyle(TQLXStyle style);

    platform::TBitmap m_rowIndicator;
    TSortGlyphs m_sortGlyphs;
    TFilterGlyphs m_filterGlyphs;
    THTMLPictureCache m_pictureCache;
    const TStyleEnvironment *m_styleEnv = nullptr;
    // While GetVisualProperties resolves a fixed cell without a colour of
    // its own: FixedFont stands, the cell's own font settings do not come
    // back through GetCellColor.
    bool m_keepFixedFont = false;
    // Sizing lines shown now: (vertical, position).
    std::vector<std::pair<bool, int>> m_sizingLines;
    // ---- cell graphics painting and check boxes (helpers)
    TCheckPaintLook CheckPaintLook();
    TNodePaint NodePaint(int col, int row, platform::TColor background);
    TCellPaintState GraphicPaintState(int col, int row, const platform::TRect &rect, const TCellLook &look,
                                      const TCellGraphicInfo &info, int textWidth);
    void PaintTreeLinesOf(platform::TCanvas &canvas, int col, int row, const platform::TRect &rect,
                          platform::TColor background);
    // Answers the bar's width.
    int PaintInCellScrollBar(platform::TCanvas &canvas, int col, int row, const platform::TRect &rect);
    TCellGraphic *CheckGraphicAt(int col, int row, int &displayRow);
    // The check-true (or check-false) text of a cell.
    QString CheckText(int col, int row, bool checked);
    // The colour and style sets apply a colour without a repaint of its own.
    void StoreQLXGradient(TFixedGradientRole role, platform::TColor value);
};

} // namespace grid
