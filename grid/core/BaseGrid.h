#pragma once
// The base grid of the suite: the platform string grid with cell
// properties, merged cells, the display-text path of Cells, its own cell
// painting (grid lines, background, selection styles, an active and a hover
// row) and the link to an undo recorder.
//
// The data side is TBaseGridCells (QtCore), which this widget owns and
// forwards to; the widget is its host (repaints and the overridable hooks)
// and the grid the undo recorder works on.
//
// - Cells read and write the base cell of a merged block; GridCells and
//   GridObjects are the raw text and object slot of that very cell.
// - Navigation keeps the current cell on base cells: arrow keys and the
//   wheel step over a merged block as over one cell.
// - Painting: the platform grid's own lines and default drawing are off;
//   every cell goes through the frame painter (DrawCell, PaintCell,
//   PaintCellExt), which paints background and lines and hands the inner
//   rectangle to PaintCellFull. A merged block is painted once per paint
//   pass, through its base cell, whichever of its cells is met first.
// - Teardown marks the cells as being destroyed first, so no graphic object
//   is taken while the grid goes; the cells' properties (and the cell
//   graphics they hold) are freed with the grid, cut-off cells included.

#include "grid/core/BaseGridCells.h"
#include "grid/core/UndoRedo.h"

#include "platform/graphics/Canvas.h"
#include "platform/grid/Grid.h"

#include <functional>
#include <memory>

namespace grid {

enum TGridSelectionStyle : std::uint8_t { ssDefault, ssVista, ssWin7, ssOffice2007 };

enum THoverRowCell : std::uint8_t { hcNormal, hcFixed, hcSelected };
using THoverRowCells = platform::TSet<THoverRowCell, std::uint8_t>;

// Sender, cell, and the text shown (in and out).
using TGetDisplTextEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)>;

// The colours of a styled selection (the row of its style, or the grey one
// of a grid without the focus).
struct TSelectionColors {
    platform::TColor Color, ColorTo, EdgeColor, BorderColor, BorderColorBottom, BorderColorTop, ColorMirror,
        ColorMirrorTo;
};
TSelectionColors SelectionColors(TGridSelectionStyle style, bool focused);

class TBaseGrid : public platform::TObjStringGrid, public TBaseGridHost, public TUndoRedoGrid {
public:
    explicit TBaseGrid(QWidget *parent = nullptr);
    ~TBaseGrid() override;

    // Makes the data side of a descendant grid over the grid's store and
    // layout (the layout writable, for a data side that moves sizes with
    // its rows and columns); Host is the grid.
    using TCellsFactory = std::function<std::unique_ptr<TBaseGridCells>(
        platform::TCellStore &store, platform::TGridLayout &layout, TBaseGridHost &host)>;

    // The data side (for the descendants' structure operations).
    TBaseGridCells &CellData() { return *m_cells; }
    const TBaseGridCells &CellData() const { return *m_cells; }

    // ---- cells (column first, then row)
    QString Cells(int col, int row) const { return m_cells->GetCellEx(col, row); }
    void SetCells(int col, int row, const QString &value) { m_cells->SetCellEx(col, row, value); }
    QString GridCells(int col, int row) const { return m_cells->GetGridCell(col, row); }
    void SetGridCells(int col, int row, const QString &value) { m_cells->SetGridCell(col, row, value); }
    TCellProperties *CellProperties(int col, int row) { return m_cells->GetCellProperties(col, row); }
    void SetCellProperties(int col, int row, TCellProperties *value) { m_cells->SetCellProperties(col, row, value); }
    quintptr Objects(int col, int row) const { return m_cells->GetObjectEx(col, row); }
    void SetObjects(int col, int row, quintptr value) { m_cells->SetObjectEx(col, row, value); }
    platform::TObject *GraphicObjects(int col, int row) const { return m_cells->GetGraphicObjectEx(col, row); }
    void SetGraphicObjects(int col, int row, platform::TObject *value) { m_cells->SetGraphicObjectEx(col, row, value); }
    platform::TObject *GridObjects(int col, int row) const { return m_cells->GetGridObject(col, row); }
    void SetGridObjects(int col, int row, platform::TObject *value) { m_cells->SetGridObject(col, row, value); }
    bool HasCellProperties(int col, int row) const { return m_cells->HasCellProperties(col, row); }

    // ---- merged cells
    platform::TPoint BaseCell(int col, int row) const { return m_cells->BaseCell(col, row); }
    bool IsBaseCell(int col, int row) const { return m_cells->IsBaseCell(col, row); }
    bool IsMergedCell(int col, int row) const { return m_cells->IsMergedCell(col, row); }
    bool IsMergedNonBaseCell(int col, int row) const { return m_cells->IsMergedNonBaseCell(col, row); }
    bool IsXMergedCell(int col, int row) const { return m_cells->IsXMergedCell(col, row); }
    bool IsYMergedCell(int col, int row) const { return m_cells->IsYMergedCell(col, row); }
    platform::TPoint CellSpan(int col, int row) const { return m_cells->CellSpan(col, row); }
    platform::TPoint CellExt(int col, int row) const { return m_cells->CellExt(col, row); }
    platform::TRect FullCell(int col, int row) const { return m_cells->FullCell(col, row); }
    bool ResolveBaseCell(int col, int row, int &baseCol, int &baseRow) const
    {
        return m_cells->ResolveBaseCell(col, row, baseCol, baseRow);
    }
    int MinRowSpan(int row) const { return m_cells->MinRowSpan(row); }
    int MaxRowSpan(int row) const { return m_cells->MaxRowSpan(row); }
    bool RowSpanIdentical(int row1, int row2) const { return m_cells->RowSpanIdentical(row1, row2); }
    bool ColSpanIdentical(int col1, int col2) const { return m_cells->ColSpanIdentical(col1, col2); }
    // The whole block for a merged cell, computed from sizes (also partly or
    // wholly out of view); see TBaseGridCells::CellRect.
    platform::TRect CellRect(int col, int row) const { return m_cells->CellRect(col, row); }
    platform::TRect CalcCellRect(int col, int row) const { return m_cells->CalcCellRect(col, row); }
    platform::TPoint CellSize(int col, int row) const { return m_cells->CellSize(col, row); }
    // Moves the current cell to the base cell of its block.
    void MoveToBaseCell();

    // ---- freeing
    void FreeCellPropertiesRect(int fromCol, int fromRow, int toCol, int toRow)
    {
        m_cells->FreeCellPropertiesRect(fromCol, fromRow, toCol, toRow);
    }
    void FreeCellProperties(int col, int row) { m_cells->FreeCellProperties(col, row); }
    void FreeAllCellProperties() { m_cells->FreeAllCellProperties(); }
    void ResetCell(int col, int row) { m_cells->ResetCell(col, row); }
    void ResetRowCells(int row) { m_cells->ResetRowCells(row); }
    void ResetColCells(int col) { m_cells->ResetColCells(col); }

    // ---- painting
    // The frame painter on any canvas, with the content (PaintCellFull) and
    // without it (background and lines only).
    void PaintCell(platform::TCanvas &canvas, int col, int row, platform::TRect rect, platform::TGridDrawState state);
    void PaintCellExt(platform::TCanvas &canvas, int col, int row, platform::TRect rect, platform::TGridDrawState state);
    // The paint pass: 1 at start, one more after every paint of the grid.
    int PaintID() const { return FPaintID; }

    // ---- settings
    // Stored only: the platform grid's own default drawing stays off.
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value);
    // The width of the lines this grid draws (1 at start); the platform
    // grid's own line width stays 0.
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int value);
    platform::TColor GridLineColor() const { return m_gridLineColor; }
    void SetGridLineColor(platform::TColor value);
    platform::TColor GridFixedLineColor() const { return m_gridFixedLineColor; }
    void SetGridFixedLineColor(platform::TColor value);
    // Given to new cell properties.
    bool WordWrap() const { return m_cells->WordWrap(); }
    void SetWordWrap(bool value) { m_cells->SetWordWrap(value); }

    bool ActiveRowShow() const { return m_activeRowShow; }
    void SetActiveRowShow(bool value);
    platform::TColor ActiveRowColor() const { return m_activeRowColor; }
    void SetActiveRowColor(platform::TColor value);
    platform::TColor ActiveRowColorTo() const { return m_activeRowColorTo; }
    void SetActiveRowColorTo(platform::TColor value);
    platform::TColor ActiveRowMirrorColor() const { return m_activeRowMirrorColor; }
    void SetActiveRowMirrorColor(platform::TColor value);
    platform::TColor ActiveRowMirrorColorTo() const { return m_activeRowMirrorColorTo; }
    void SetActiveRowMirrorColorTo(platform::TColor value);
    TGridSelectionStyle SelectionStyle() const { return m_selectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle value);

    // Plain fields: the row under the mouse in the hover colours.
    bool HoverRow = false;
    THoverRowCells HoverRowCells{hcNormal, hcSelected};
    platform::TColor HoverRowColor = platform::clInfoBk;
    platform::TColor HoverRowColorTo = platform::clNone;

    // The recorder of cell changes; setting one makes this grid its grid.
    // The two forget each other when either is freed.
    TExtGridUndoRedo *UndoRedo() const { return m_undoRedo; }
    void SetUndoRedo(TExtGridUndoRedo *value);

    TGetDisplTextEvent OnGetDisplText;
    // With the text decoded from its escaped form; with it assigned, Cells
    // answers rows below the normal row count in the escaped form.
    TGetDisplTextEvent OnGetDisplWideText;

    // ---- the sixteen virtual operations (with the cells' hooks of
    // TBaseGridHost: LastRowChanged, GetDisplText, GetDisplWideText,
    // GetCellDefaults, CellTextChanged)
    virtual bool IsFixed(int col, int row);
    virtual int GetRowIndent(int row);
    virtual bool HasNodes();
    // The content of a cell inside its frame: the text, single-line,
    // centred both ways, clipped to the rectangle.
    virtual void PaintCellFull(platform::TCanvas &canvas, int col, int row, platform::TRect rect,
                               platform::TGridDrawState state);
    void LastRowChanged() override {}
    void GetDisplText(int col, int row, QString &value) override;
    // When changing GetDisplText (here or in a descendant), also update this.
    bool DisplTextIsPlain() const override { return !OnGetDisplText; }
    bool HasDisplWideText() const override { return static_cast<bool>(OnGetDisplWideText); }
    void GetDisplWideText(int col, int row, QString &value) override;
    // The grid's font and Color; word wrap from WordWrap.
    void GetCellDefaults(int col, int row, TCellDefaults &defaults) override;
    void CellTextChanged(int col, int row) override { Q_UNUSED(col) Q_UNUSED(row) }
    virtual bool HasCellBorders();
    virtual bool IsStyled();
    // Every visual attribute of a cell; the base grid leaves them as given.
    virtual void GetVisualProperties(int col, int row, platform::TGridDrawState &state, bool print, bool select,
                                     bool remap, platform::TBrush &brush, platform::TColor &colorTo,
                                     platform::TColor &mirrorColor, platform::TColor &mirrorColorTo,
                                     platform::TFont &font, platform::TAlignment &hAlign, TVAlignment &vAlign,
                                     bool &wordWrap, TCellGradientDirection &gradient);
    int DisplColIndex(int col) override { return col; }
    // The column of the store (hidden columns counted) behind a displayed
    // column; the base grid hides none.
    virtual int RealColIndex(int col) const { return col; }
    virtual void MergeCells(int col, int row, int spanX, int spanY);
    virtual void SplitCells(int col, int row);
    virtual int TotalColCount() const { return ColCount(); }

    // ---- the cells' repaint requests
    // The cell's rectangle, the whole block for a merged cell.
    void RepaintCell(int col, int row) override;
    void InvalidateCell(int col, int row) override { TObjStringGrid::InvalidateCell(col, row); }
    bool HasParentWindow() const override { return true; }
    void InvalidateGrid() override { Invalidate(); }

protected:
    // A descendant with a data side of its own (a TBaseGridCells).
    TBaseGrid(QWidget *parent, const TCellsFactory &makeCells);

    // The paint pass (see PaintID), the row under the mouse (-1 none) and
    // whether the selection shows. The hidden last row and the normal row
    // count live with the cells (CellData()).
    int FPaintID = 1;
    int FHoverRowIdx = -1;
    bool FShowSel = true;

    void DrawCell(int col, int row, const platform::TRect &rect, platform::TGridDrawState state) override;
    // The platform painting, then the next paint pass.
    void Paint() override;
    bool SelectCell(int col, int row) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    bool DoMouseWheelDown(platform::TShiftState shift, const platform::TPoint &mousePos) override;
    bool DoMouseWheelUp(platform::TShiftState shift, const platform::TPoint &mousePos) override;
    void TopLeftChanged() override;
    void Notification(platform::TComponent *component, platform::TOperation operation) override;
    QString GetEditText(int col, int row) override { return Cells(RealColIndex(col), row); }

    // ---- the platform store's paths, by displayed column: every one goes
    // to the data side by real column (merged cells through their base
    // cell), so nothing reaches the store by a displayed index.
    void StoreText(int col, int row, const QString &value) override;
    // The cell's object (Objects), not the slot its properties live in.
    void StoreObject(int col, int row, platform::TObject *value) override;
    void StoreLine(bool isRow, int index, const platform::TStringList &value) override;
    void StoreCountsChanged() override { m_cells->SyncCountsFromLayout(); }
    void StoreColumnMoved(int fromIndex, int toIndex) override { m_cells->ColumnMovedInView(fromIndex, toIndex); }
    void StoreRowMoved(int fromIndex, int toIndex) override { m_cells->RowMovedInView(fromIndex, toIndex); }
    std::unique_ptr<platform::TStringList> Line(bool isRow, int index) const override;

    // ---- the grid as the undo recorder sees it
    QString UndoCellText(int col, int row) override { return Cells(col, row); }
    void SetUndoCellText(int col, int row, const QString &text) override { SetCells(col, row, text); }
    int CurrentCol() override { return Col(); }
    void SetCurrentCol(int col) override { SetCol(col); }
    void SetCurrentRow(int row) override { SetRow(row); }
    platform::TComponent *GridComponent() override { return this; }

private:
    // Stores a setting and repaints, when it changed.
    template <typename T> void SetAndRepaint(T &field, T value);
    // The frame painter of both paint paths.
    void PaintFrame(platform::TCanvas &canvas, int col, int row, platform::TRect rect, platform::TGridDrawState state,
                    bool withContent);
    // Before an arrow key or a wheel notch: from inside a merged block to
    // its edge, so that the step leaves the block.
    void StepToBlockEdge(quint16 key);
    void RepaintFixedMergedCells();

    std::unique_ptr<TBaseGridCells> m_cells;
    bool m_defaultDrawing = false;
    int m_gridLineWidth = 1;
    platform::TColor m_gridLineColor = 0xC0C0C0;
    platform::TColor m_gridFixedLineColor = 0x808080;
    bool m_activeRowShow = false;
    platform::TColor m_activeRowColor = platform::clInfoBk;
    platform::TColor m_activeRowColorTo = platform::clNone;
    platform::TColor m_activeRowMirrorColor = platform::clNone;
    platform::TColor m_activeRowMirrorColorTo = platform::clNone;
    TGridSelectionStyle m_selectionStyle = ssDefault;
    TExtGridUndoRedo *m_undoRedo = nullptr;
};

} // namespace grid
