#pragma once
// The platform's base grid: a scrolling matrix of cells painted by the
// control itself, with fixed leading columns and rows, a current cell, a
// selection, sizing and moving of columns and rows, and one in-place editor.
//
// - TCustomGrid: the matrix, its keys, mouse, wheel, scrolling, selection,
//   sizing, moving and editor handling, exactly as BaseGridBehaviour.md
//   beside this file says (its rule numbers are quoted in the code).
// - TCustomDrawGrid: cell geometry in public and the events of the hooks
//   (OnDrawCell, OnSelectCell, OnColumnMoved, OnRowMoved).
// - TStringGrid: a text and an object reference per cell (the store in
//   platform/gridstore); moving a column or row moves its cells.
// - TObjStringGrid: the string grid the grid suite derives from.
//
// The grid is a scroll area: its viewport is the client (cells, mouse,
// painting), its scroll bars count rows and columns, not pixels, so a
// million rows scroll as smoothly as ten. Geometry comes from one widget-free
// layout (TGridLayout), read by painting and hit testing alike.
//
// Coordinates: column first, then row. TGridRect holds its last column and
// row (inclusive), as the selection does.

#include "platform/controls/CustomControl.h"
#include "platform/controls/ScrollStyle.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TimerService.h"
#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <QString>

#include <functional>

class QScrollBar;
#include <memory>

namespace platform {

class TInplaceEdit;

class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TGridCoord &, const TGridCoord &) = default;
};

// Left..Right columns and Top..Bottom rows, both ends included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend constexpr bool operator==(const TGridRect &, const TGridRect &) = default;
    constexpr bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
};

enum TGridOption : std::uint8_t {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
    goFixedColClick,
    goFixedRowClick,
    goFixedHotTrack,
};
using TGridOptions = TSet<TGridOption, std::uint32_t>;

enum TGridState : std::uint8_t { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridDrawStateFlag : std::uint8_t { gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack, gdPressed };
using TGridDrawState = TSet<TGridDrawStateFlag, std::uint8_t>;

enum TBorderStyle : std::uint8_t { bsNone, bsSingle };

using TGridKeyPressEvent = std::function<void(TObject *Sender, QChar &Key)>;
using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject *Sender, TShiftState Shift, const TPoint &MousePos, bool &Handled)>;
using TDrawCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, const TRect &Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &CanSelect)>;
using TMovedEvent = std::function<void(TObject *Sender, int FromIndex, int ToIndex)>;

// What the user did to a scroll bar, as the grid hears it: a line or page
// step, a jump to either end, the thumb dragged (ThumbTrack, every move)
// and let go (ThumbPosition), and EndScroll once the gesture is over.
enum TScrollCode : std::uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scThumbPosition,
    scThumbTrack,
    scTop,
    scBottom,
    scEndScroll
};

// One scroll gesture step. Value is the bar's own position (the first
// scrolled row or column the thumb stands for, after a step: the one it
// aims at); Pos is the same place on a 0..127 scale of the bar's range.
// Bar is the scroll bar the step came from. A handler that sets Result to
// 1 keeps the view from moving.
struct TScrollMessage {
    TScrollCode Code = scEndScroll;
    int Pos = 0;
    int Value = 0;
    QScrollBar *Bar = nullptr;
    qintptr Result = 0;
};

// The 0..127 place of Value within Min..Max (0 when nothing scrolls).
int ScrollScalePos(int value, int min, int max);

// Turns the user's gestures on Bar into Gesture calls: the line, page and
// end actions, the thumb dragged (scThumbTrack, each move), the thumb put
// down elsewhere than the value (scThumbPosition; also a wheel turned over
// the bar) and, on release, scThumbPosition when the thumb still differs
// from the value, then scEndScroll. While Quiet answers true nothing is
// passed on. After each call but thumb tracking the thumb goes back to the
// bar's value, so Gesture alone decides where the bar ends up.
void ConnectScrollGestures(QScrollBar *bar, QObject *context, std::function<void(TScrollCode code)> gesture,
                           std::function<bool()> quiet);

class TCustomGrid : public TCustomScrollControl {
public:
    // 5 columns of 64 pixels and 5 rows of 24, one fixed row and column,
    // lines of 1 pixel, options goFixedVertLine, goFixedHorzLine,
    // goVertLine, goHorzLine, goRangeSelect; both scroll bars; the current
    // cell (1, 1).
    explicit TCustomGrid(QWidget *parent = nullptr);
    ~TCustomGrid() override;

    // ---- size
    int ColCount() const { return m_layout.Cols.Count(); }
    int RowCount() const { return m_layout.Rows.Count(); }
    // Negative counts raise EInvalidGridOperation.
    void SetColCount(int value);
    void SetRowCount(int value);
    int FixedCols() const { return m_layout.FixedCols; }
    int FixedRows() const { return m_layout.FixedRows; }
    // Below 0 or not below the count: EInvalidGridOperation, nothing changes.
    void SetFixedCols(int value);
    void SetFixedRows(int value);
    // Out of range: the default size; writing there does nothing.
    int ColWidths(int index) const { return m_layout.Cols.Size(index); }
    int RowHeights(int index) const { return m_layout.Rows.Size(index); }
    void SetColWidths(int index, int value);
    void SetRowHeights(int index, int value);
    int DefaultColWidth() const { return m_layout.Cols.DefaultSize(); }
    int DefaultRowHeight() const { return m_layout.Rows.DefaultSize(); }
    // Every column (row) takes the size.
    void SetDefaultColWidth(int value);
    void SetDefaultRowHeight(int value);
    int GridLineWidth() const { return m_layout.Cols.LineWidth(); }
    void SetGridLineWidth(int value);

    // ---- current cell, scrolling, selection
    int Col() const { return m_current.X; }
    int Row() const { return m_current.Y; }
    // A move: SelectCell is asked, the cell is shown. Outside the normal
    // cells: EInvalidGridOperation "Grid index out of range".
    void SetCol(int value);
    void SetRow(int value);
    int TopRow() const { return m_layout.TopRow; }
    int LeftCol() const { return m_layout.LeftCol; }
    // Clamped to FixedRows .. the last top row; TopLeftChanged when it moved.
    void SetTopRow(int value);
    void SetLeftCol(int value);
    // The selection, ordered; with goRowSelect it spans every normal column.
    TGridRect Selection() const;
    // Ordered and clipped to the normal cells; the anchor takes its top-left
    // corner, the current cell its bottom-right one. No SelectCell, no scroll.
    void SetSelection(const TGridRect &value);
    int VisibleColCount() const { return m_layout.VisibleColCount(); }
    int VisibleRowCount() const { return m_layout.VisibleRowCount(); }

    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions value);
    TGridState GridState() const { return m_gridState; }

    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle value);
    // A bar of ScrollBars kept shown while everything fits (its arrows then
    // disabled); off (the start), such a bar hides.
    void SetScrollBarsAlwaysShown(bool vertical, bool horizontal);
    bool VertScrollBarAlwaysShown() const { return m_vertBarAlways; }
    bool HorzScrollBarAlwaysShown() const { return m_horzBarAlways; }
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The background of fixed cells; that of normal cells is Color
    // (clWindow at start).
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor value);
    // The paint loop fills each cell in its colours before DrawCell
    // (selected cells in the highlight colours) and draws the focus frame;
    // true at start.
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value);

    // The rectangle of a cell while any part of it is in view, else empty.
    TRect CellRect(int col, int row) const { return m_layout.CellRect(col, row); }
    // The cell under a client point; -1 for a coordinate on no cell.
    void MouseToCell(int x, int y, int &col, int &row) const { m_layout.MouseToCell(x, y, col, row); }
    // Moves the current cell without asking SelectCell: MoveAnchor a plain
    // move, else one extending from the anchor; Show scrolls it into view.
    // Bounds as SetCol.
    void MoveColRow(int col, int row, bool moveAnchor, bool show);

    void InvalidateCell(int col, int row);
    void InvalidateCol(int col);
    void InvalidateRow(int row);
    void InvalidateGrid() { Invalidate(); }

    // ---- in-place editor
    bool EditorMode() const { return m_editorMode; }
    // True shows the editor (when CanEditShow), false hides it, writing
    // its text back.
    void SetEditorMode(bool value);
    // Null until the first edit.
    TInplaceEdit *InplaceEditor() const { return m_inplaceEdit; }
    void ShowEditor();
    void HideEditor();
    // Hides the editor without writing its text back.
    void CancelEditor();
    // Opens the editor with its text all selected, then types Ch into it
    // through its own character phase (into the open editor when it is
    // open already).
    void ShowEditorChar(QChar ch);
    // Refills the open editor from the cell.
    void InvalidateEditor();

    // Column 0 at the right edge (mirrored columns, sizing zone, keys and
    // horizontal scroll bar); rows are not mirrored.
    void ChangeGridOrientation(bool rightToLeft);
    bool UseRightToLeftAlignment() const { return m_layout.RightToLeft; }

    // The geometry every answer above comes from.
    const TGridLayout &Layout() const { return m_layout; }
    // The column (gsColMoving) or row (gsRowMoving) a move started from;
    // -1 while nothing moves.
    int MoveIndex() const { return m_moveIndex; }

    // OnKeyDown, OnKeyPress and OnKeyUp are the control's own (fired by
    // the grid's KeyDown, KeyPress and KeyUp).
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    friend class TInplaceEdit;

    // ---- hooks
    // Paints one cell (fixed cells included) into ARect of Canvas().
    virtual void DrawCell(int col, int row, const TRect &rect, TGridDrawState state) = 0;
    // Asked before the current cell moves; false keeps it.
    virtual bool SelectCell(int col, int row);
    virtual void TopLeftChanged() {}
    // The scroll bars' gestures (every one of the user's, see
    // TScrollMessage); the platform handling moves the view: a line or a
    // page (VisibleRowCount / VisibleColCount), an end, the thumb's value
    // when it is let go and, with goThumbTracking, while it is dragged.
    virtual void WMVScroll(TScrollMessage &message);
    virtual void WMHScroll(TScrollMessage &message);
    // After the bars took the view's range, page and position (every
    // change of counts, sizes, the client or the view).
    virtual void ScrollBarsUpdated() {}
    virtual void SizeChanged(int oldColCount, int oldRowCount);
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    virtual void ColumnMoved(int fromIndex, int toIndex);
    virtual void RowMoved(int fromIndex, int toIndex);
    // The sizing state at a client point: gsColSizing or gsRowSizing with
    // the index, the screen position of the edge and the pointer's offset
    // from it; gsNormal otherwise.
    virtual void CalcSizingState(int x, int y, TGridState &state, int &index, int &sizingPos, int &sizingOfs);
    virtual QString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const QString &value);
    virtual QString GetEditMask(int col, int row);
    // 0: no limit.
    virtual int GetEditLimit();
    virtual TInplaceEdit *CreateEditor();
    // goEditing without goRowSelect, and a current cell.
    virtual bool CanEditShow();
    // The in-place editor was closed (its text written back or not).
    virtual void EditorClosed() {}
    // A sizing, moving or drag selection ended unapplied (Escape, the focus
    // leaving, the capture lost, CancelMode).
    virtual void MouseModeCancelled() {}

    // ---- the dispatcher's hooks
    void Paint() override;
    bool ClaimsKey(quint16 key, TShiftState shift) const override;
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick(int x, int y) override;
    bool DoMouseWheelDown(TShiftState shift, const TPoint &mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, const TPoint &mousePos) override;
    void MouseLeave() override;
    // S5: a sizing, moving or drag that loses the capture ends unapplied.
    void CaptureLost() override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;

    // ---- for descendants
    // The draw state of a cell as the paint loop hands it to DrawCell.
    TGridDrawState CellDrawState(int col, int row) const;
    // Moves a column (row) with its size, then ColumnMoved (RowMoved).
    void MoveColumn(int fromIndex, int toIndex);
    void MoveRow(int fromIndex, int toIndex);
    // The grid has the keyboard focus itself (not its editor).
    bool GridFocused() const;
    // Ends a sizing, moving or drag selection without applying it.
    void CancelMode();
    // Frees the editor, unwritten and without moving the focus (a
    // descendant going away frees it before what the editor reaches).
    void DestroyEditor();
    // The geometry itself, for a descendant that keeps a store of its own
    // in step with it (bulk moves of sizes). After changing counts through
    // it, call CountsChanged; after changing sizes only, SizesChanged.
    TGridLayout &MutableLayout() { return m_layout; }
    // SizeChanged with the counts before, then the current cell and the
    // view kept inside the grid and the scroll bars updated.
    void CountsChanged(int oldColCount, int oldRowCount);
    // The view kept inside the grid, the scroll bars updated, a repaint.
    void SizesChanged() { LayoutChanged(); }

private:
    enum TMoveHow { mvPlain, mvExtend };
    // The size operations of one axis.
    void SetCount(TGridAxis &axis, int &fixed, int value);
    void SetFixed(int &fixed, int &first, int count, int value, const QString &tooBig);
    void SetSize(TGridAxis &axis, int index, int value, void (TCustomGrid::*changed)());
    void SetDefaultSize(TGridAxis &axis, int value, void (TCustomGrid::*changed)());
    void InitScrollBars();
    void UpdateScrollBars();
    // A gesture of one of the grid's own bars, through WMVScroll/WMHScroll.
    void BarGesture(QScrollBar *bar, bool vertical, TScrollCode code);
    void ScrollPlatform(TScrollMessage &message, bool vertical);
    void LayoutChanged();
    void ClampScroll();
    void ClampCurrent();
    bool IsNormalCell(int col, int row) const;
    bool CanExtend() const;
    // The move of the behaviour note: SelectCell when the target differs
    // (unless Ask is false), then anchor, selection, scrolling, editor and
    // repaints. False on a veto.
    bool Move(int col, int row, TMoveHow how, bool show, bool ask);
    void ShowCell(int col, int row);
    // The first scrolled column (row) that shows entry Index whole with the
    // fewest steps from First (Index itself when it is larger than the view).
    static int FirstToShow(const TGridAxis &axis, int fixed, int first, int index, int client);
    void SetTopLeft(int leftCol, int topRow);
    void InvalidateGridRect(const TGridRect &rect);
    TRect GridRectToScreen(const TGridRect &rect) const;
    void CheckIndex(int col, int row) const;

    bool TabTarget(bool forward, TGridCoord &target) const;
    void PageMove(bool down, TMoveHow how);
    // Writes the editor's text to its cell and hides it; Cancel hides only.
    void CloseEditor(bool write);
    // Opens the editor on the current cell (its text from GetEditText), the
    // caret at the end or all of it selected.
    void OpenEditor(bool selectAll);
    void PlaceEditor();
    bool AlwaysShowEditor() const;

    bool IsClickableFixed(int col, int row) const;
    void SetPressedCell(TGridCoord cell);
    void SetHotTrackCell(TGridCoord cell);
    void DragTo(int x, int y);
    // Whether the last pointer position lies beyond the last whole column
    // (Dx 1) or row (Dy 1) in view, or before the scrollable area (-1).
    bool DragBeyondView(int &dx, int &dy) const;
    void ScrollTick();
    void StartScrollTimer();
    void StopDrag();
    // The column (row) a moving drag with the pointer at (x, y) aims at.
    int MoveTarget(TGridState state, int x, int y) const;
    void InvalidateSizingLine();

    TGridLayout m_layout;
    TGridCoord m_current;
    TGridCoord m_anchor;
    TGridOptions m_options;
    TGridState m_gridState = gsNormal;
    TScrollStyle m_scrollBars = ssBoth;
    bool m_vertBarAlways = false;
    bool m_horzBarAlways = false;
    TBorderStyle m_borderStyle = bsSingle;
    TColor m_fixedColor = clBtnFace;
    bool m_defaultDrawing = true;

    TInplaceEdit *m_inplaceEdit = nullptr;
    bool m_editorMode = false;
    TGridCoord m_inplaceCell{-1, -1};

    // Mouse: a drag with the left button over normal cells (extending or
    // not), sizing and moving, the pressed and hot fixed cells.
    bool m_tracking = false;
    TPoint m_lastMouse;
    int m_sizingIndex = -1;
    int m_sizingPos = 0;
    int m_sizingOfs = 0;
    int m_sizingLine = -1;
    int m_moveIndex = -1;
    int m_movePos = -1;
    TGridCoord m_pressedCell{-1, -1};
    TGridCoord m_pressedDown{-1, -1};
    TGridCoord m_hotTrackCell{-1, -1};
    TScheduledTick m_scrollTick;
    bool m_updatingScrollBars = false;
};

class TCustomDrawGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;

protected:
    // Fires OnDrawCell.
    void DrawCell(int col, int row, const TRect &rect, TGridDrawState state) override;
    // Fires OnSelectCell.
    bool SelectCell(int col, int row) override;
    // Fire OnColumnMoved and OnRowMoved.
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
};

class TStringGrid : public TCustomDrawGrid {
public:
    explicit TStringGrid(QWidget *parent = nullptr);
    // Frees the texts, not the objects held in Objects.
    ~TStringGrid() override;

    // Reading any cell of non-negative coordinates answers what is stored
    // (empty and null where nothing is); writing outside the grid is ignored.
    QString Cells(int col, int row) const { return m_store.Text(col, row); }
    void SetCells(int col, int row, const QString &value) { StoreText(col, row, value); }
    TObject *Objects(int col, int row) const { return m_store.Object(col, row); }
    void SetObjects(int col, int row, TObject *value) { StoreObject(col, row, value); }
    // A row (column) as a string list of texts and objects; writing one
    // fills the row from its items (items beyond the grid are ignored).
    std::unique_ptr<TStringList> Rows(int row) const { return Line(true, row); }
    void SetRows(int row, const TStringList &value) { SetLine(true, row, value); }
    std::unique_ptr<TStringList> Cols(int col) const { return Line(false, col); }
    void SetCols(int col, const TStringList &value) { SetLine(false, col, value); }

protected:
    // Cut-off cells stay stored; they show again when the counts grow.
    void SizeChanged(int oldColCount, int oldRowCount) override;
    // Texts and objects move with the column (row), then the event.
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    // The cell's text, drawn 2 pixels in from the top-left, when
    // DefaultDrawing; then OnDrawCell.
    void DrawCell(int col, int row, const TRect &rect, TGridDrawState state) override;
    QString GetEditText(int col, int row) override;
    // Writes through StoreText.
    void SetEditText(int col, int row, const QString &value) override;

    // ---- the store's paths
    // Every write of this grid's store goes through one of these hooks, by
    // the grid's displayed column and row: Cells, Objects, Rows and Cols,
    // the editor's text (SetEditText), the counts (SizeChanged) and moved
    // columns and rows. A descendant whose cells live elsewhere, or whose
    // store is indexed otherwise (hidden columns kept in place, merged
    // cells), overrides all of them, so that no write by a displayed index
    // reaches its store unmapped.
    virtual void StoreText(int col, int row, const QString &value);
    virtual void StoreObject(int col, int row, TObject *value);
    // A whole row (column) from a list, its items from column (row) 0.
    virtual void StoreLine(bool isRow, int index, const TStringList &value);
    // The store takes the grid's counts.
    virtual void StoreCountsChanged();
    virtual void StoreColumnMoved(int fromIndex, int toIndex);
    virtual void StoreRowMoved(int fromIndex, int toIndex);
    // Rows and Cols read through it: the texts and objects of a displayed
    // row (column).
    virtual std::unique_ptr<TStringList> Line(bool isRow, int index) const;

    TCellStore &Store() { return m_store; }
    const TCellStore &Store() const { return m_store; }

private:
    void SetLine(bool isRow, int index, const TStringList &value);

    TCellStore m_store;
};

// The string grid the grid suite builds on; it adds nothing.
class TObjStringGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
};

} // namespace platform
