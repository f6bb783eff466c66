#pragma once
// The data side of the base grid: cell texts through the display hooks,
// raw cells and object slots, cell properties, attached objects, merged
// cells with every merge query, cell rectangles computed from sizes, and
// the freeing rules. QtCore only; the base grid widget owns one and
// forwards to it.
//
// It works on the platform grid's cell store and layout (both owned by the
// widget) and talks back through TBaseGridHost: repaint requests and the
// grid's overridable hooks.
//
// Object slots. A cell's slot holds its TCellProperties or nothing. The
// grid owns the properties it holds: it frees them through the Free*
// operations, when CellProperties is replaced, and all of them when it is
// destroyed (cut-off cells included). The raw GridObjects write frees
// nothing; ResetCell and its row and column forms forget without freeing
// (for properties that were moved elsewhere first).
//
// Merged cells. A block of spanx columns by spany rows with its base cell at
// (c, r) is recorded in the properties of every cell of the block: the base
// cell has IsBaseCell true and spans (spanx - 1, spany - 1); every other
// cell (i, j) IsBaseCell false and spans (i - c, j - r), the way back to the
// base cell. An unmerged cell has no properties, or IsBaseCell true and both
// spans -1. Queries answer for cells outside the grid or without properties
// as for an unmerged cell.
//
// Coordinates: column first, then row. "The stored grid" is columns
// 0 .. TotalColCount - 1 and rows 0 .. RowCount - 1 of the store; nothing is
// written outside it.

#include "grid/core/CellProperties.h"
#include "grid/core/GridTypes.h"

#include "platform/core/Rect.h"
#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <QString>

#include <cstdint>

namespace grid {

class TIntList;

// What a new cell's properties start from (GetCellDefaults): an empty font
// name, size 0 and colour clNone stand for the grid's own font.
struct TCellDefaults {
    QString FontName;
    int FontSize = 0;
    platform::TFontStyles FontStyle = 0;
    platform::TColor FontColor = platform::clNone;
    platform::TColor BrushColor = platform::clNone;
    platform::TColor ColorTo = platform::clNone;
    platform::TColor MirrorColor = platform::clNone;
    platform::TColor MirrorColorTo = platform::clNone;
    platform::TAlignment HAlign = platform::taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = true;
    TCellGradientDirection Gradient = GradientVertical;
};

// The widget side as the cells see it. Every member has the plain base
// grid's behaviour as its default, so a test overrides only what it records.
class TBaseGridHost {
public:
    virtual ~TBaseGridHost() = default;

    // Repaint requests, by displayed column (the cells convert their real
    // columns with DisplColIndex before asking). RepaintCell: the cell's
    // rectangle (CellRect, the whole block for a merged cell), background
    // erased, when the window exists. InvalidateCell: the platform grid's
    // own repaint after a write of a cell's text.
    virtual void RepaintCell(int col, int row) { Q_UNUSED(col) Q_UNUSED(row) }
    virtual void InvalidateCell(int col, int row) { Q_UNUSED(col) Q_UNUSED(row) }
    // Whether the grid has a parent window (repaints of written cells).
    virtual bool HasParentWindow() const { return false; }

    // Display hooks (GetDisplText, GetDisplWideText): the base grid fires
    // OnGetDisplText / OnGetDisplWideText. HasDisplWideText answers whether
    // OnGetDisplWideText is assigned.
    virtual void GetDisplText(int col, int row, QString &value) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(value) }
    // Whether GetDisplText leaves every text as it is (no handler, nothing
    // the grid adds), so Cells may answer the stored text itself.
    virtual bool DisplTextIsPlain() const { return true; }
    virtual bool HasDisplWideText() const { return false; }
    virtual void GetDisplWideText(int col, int row, QString &value) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(value) }
    // Defaults of a new cell's properties; WordWrap comes preset with the
    // grid's WordWrap. The base grid puts its font and colour in.
    virtual void GetCellDefaults(int col, int row, TCellDefaults &defaults) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(defaults) }
    // After Cells wrote the text of a cell that has properties.
    virtual void CellTextChanged(int col, int row) { Q_UNUSED(col) Q_UNUSED(row) }
    // After Cells wrote a cell of the last row while it is the hidden last row.
    virtual void LastRowChanged() {}
};

class TBaseGridCells {
public:
    TBaseGridCells(platform::TCellStore &store, const platform::TGridLayout &layout, TBaseGridHost &host);
    // Frees every cell's properties (and their TCellGraphic), cut-off
    // cells included.
    virtual ~TBaseGridCells();
    TBaseGridCells(const TBaseGridCells &) = delete;
    TBaseGridCells &operator=(const TBaseGridCells &) = delete;

    platform::TCellStore &Store() { return m_store; }
    const platform::TCellStore &Store() const { return m_store; }
    const platform::TGridLayout &Layout() const { return m_layout; }
    TBaseGridHost &Host() { return m_host; }

    int RowCount() const { return m_store.RowCount(); }
    // Columns including hidden ones: the store holds them all.
    int TotalColCount() const { return m_store.ColCount(); }

    // --- Settings read by the cell operations ---
    // Rows below it get the display hooks (0 at start).
    int NormalRowCount() const { return FNormalRowCount; }
    void SetNormalRowCount(int value) { FNormalRowCount = value; }
    // The last row is an invisible scratch row (writes to it call LastRowChanged).
    bool HideLastRow() const { return FHideLastRow; }
    void SetHideLastRow(bool value) { FHideLastRow = value; }
    // Given to new cell properties (true at start).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    // Whether the grid holds cell properties: set when one is created;
    // ClearHasCellProps clears it only when no cell holds any (a whole-grid
    // clear calls it). The bulk free skips its work while it is false.
    bool HasCellProps() const { return FHasCellProps; }
    void NoteCellPropsCreated() { FHasCellProps = true; }
    void ClearHasCellProps();
    // Whether a cell of the grid ever held a block over more than one row
    // (set by any cell properties given a row span, never cleared): until
    // then, rows leaving or coming back cut no block and nothing is looked
    // at for one.
    bool MayHoldRowBlocks() const { return FRowBlocks; }
    void NoteRowBlock() { FRowBlocks = true; }
    // +1 per MergeCells, -1 per SplitCells.
    int MergeCount() const { return FMergeCount; }

    // --- Cells ---
    // Cells read: the base cell's text; below NormalRowCount through
    // GetDisplText and, when HasDisplWideText, through GetDisplWideText on
    // the decoded wide text, answered in the escaped form ("|\" then two
    // characters per UTF-16 unit).
    QString GetCellEx(int col, int row) const;
    // Cells write (real column): into the base cell's text. A cell with
    // properties then calls CellTextChanged (base cell) and RepaintCell
    // (displayed column, like InvalidateCell) when the grid has a
    // parent window; a cell without asks the platform repaint
    // (InvalidateCell). Writing a cell of the hidden last row then calls
    // LastRowChanged. No change event, no undo step.
    void SetCellEx(int col, int row, const QString &value);
    // The stored text itself when Cells would read exactly it (a cell
    // outside every merged block, no display hook at work); null otherwise.
    // Valid until the next write. Long scans read it without a copy.
    const QString *PlainCellText(int col, int row) const;
    // Whether Cells reads every cell's stored text as it is (no merged
    // cells, no display hook at work): scans over many cells ask once and
    // then read the store.
    bool AllCellTextsPlain() const;
    // Raw text of that very cell; raw write: no mapping, hook or repaint.
    QString GetGridCell(int col, int row) const { return m_store.Text(col, row); }
    void SetGridCell(int col, int row, const QString &value) { m_store.SetText(col, row, value); }
    // Raw slot: the cell's properties or null; raw write frees nothing.
    platform::TObject *GetGridObject(int col, int row) const { return m_store.Object(col, row); }
    void SetGridObject(int col, int row, platform::TObject *object) { m_store.SetObject(col, row, object); }

    // --- Properties ---
    // Inside the stored grid and the slot holds properties.
    bool HasCellProperties(int col, int row) const;
    // The cell's properties; created on first access (from GetCellDefaults)
    // inside the stored grid, null outside it.
    TCellProperties *GetCellProperties(int col, int row);
    // The cell's properties or null, never creating.
    TCellProperties *CellPropertiesOrNull(int col, int row) const;
    // Frees what the slot holds, then stores Props; storing the properties
    // the cell already holds frees nothing. Outside the stored grid nothing
    // changes and the caller keeps Props.
    void SetCellProperties(int col, int row, TCellProperties *props);

    // Where properties sit now: the cell (real column, stored row) whose
    // slot holds Props, for the repaints their setters ask. Moves, swaps,
    // inserts, sorts and hidden rows carry properties along without telling
    // them, so the place they keep is only a guess: it is checked against
    // the store first, and when it is wrong and cells have moved since the
    // last look, one pass over the stored objects brings the place of every
    // properties object of this grid (and the cell recorded in its image
    // list) up to date. The structure operations themselves do no work for
    // it. False when no stored cell holds Props (a hidden row's properties).
    bool PlaceOfProps(TCellProperties &props, int &col, int &row);
    // The same for the image list of a multi-image cell: the cell whose
    // graphic holds List now.
    bool PlaceOfImages(const TIntList &list, int &col, int &row);
    // A place was written by hand (Assign, SetOwnerCol, SetOwnerRow): the
    // next lookup that misses looks at the whole store again.
    void ForgetPlaces() { m_placesKnown = false; }

    // Objects: CellObject of the cell's properties (0 without properties);
    // writing creates the properties when missing. The text stays as it is.
    quintptr GetObjectEx(int col, int row) const;
    void SetObjectEx(int col, int row, quintptr object);
    // GraphicObjects: the cell's graphic object (null without properties);
    // writing creates the properties; ignored while the grid is destroyed.
    platform::TObject *GetGraphicObjectEx(int col, int row) const;
    void SetGraphicObjectEx(int col, int row, platform::TObject *object);

    // --- Merged cells ---
    // Makes the block one merged cell; MergeCount += 1 also when a span is
    // below 1 (then nothing else happens). The block is clipped to the
    // stored grid; blocks it overlaps are dissolved first. Every cell of the
    // block is repainted.
    void MergeCells(int col, int row, int spanX, int spanY);
    // Dissolves the block holding the cell (creating the cell's properties
    // when missing); MergeCount -= 1 also for a cell that is not merged.
    void SplitCells(int col, int row);

    platform::TPoint BaseCell(int col, int row) const;
    bool IsBaseCell(int col, int row) const;
    // Has properties with a span above 0: every cell of a block of more
    // than one cell.
    bool IsMergedCell(int col, int row) const;
    bool IsMergedNonBaseCell(int col, int row) const;
    bool IsXMergedCell(int col, int row) const;
    bool IsYMergedCell(int col, int row) const;
    // The base cell's spans; (0, 0) without properties or with a span of -1.
    platform::TPoint CellSpan(int col, int row) const;
    // From the cell to the block's far corner; (0, 0) as CellSpan.
    platform::TPoint CellExt(int col, int row) const;
    // Left, Top = the base cell; Right, Bottom = the far corner (inclusive).
    platform::TRect FullCell(int col, int row) const;
    // True with the cell itself for a cell without properties or a base
    // cell; false with the base cell otherwise.
    bool ResolveBaseCell(int col, int row, int &baseCol, int &baseRow) const;
    // Smallest CellSpan Y above 0 over the row's columns; RowCount when none.
    int MinRowSpan(int row) const;
    // Largest CellSpan Y over the row's columns; 0 when none.
    int MaxRowSpan(int row) const;
    // In every column where both rows are merged vertically, both belong to
    // blocks with the same base row, and there is at least one such column.
    bool RowSpanIdentical(int row1, int row2) const;
    // Per row: both cells merged horizontally with the same base column (a
    // match), or equal CellSpan X; true when no row failed and one matched.
    bool ColSpanIdentical(int col1, int col2) const;

    // --- Displayed and stored columns ---
    // The store's (real) column behind a displayed column, and the
    // displayed index of a real column (of a hidden one: the next shown
    // column's); the base grid hides no column.
    virtual int RealColIndex(int displCol) const { return displCol; }
    virtual int DisplColIndex(int realCol) const { return realCol; }

    // --- Rectangles (displayed columns) ---
    // From the sizes, valid out of view too: fixed cells from the client
    // origin, scrollable ones shifted by the scroll position.
    platform::TRect CalcCellRect(int col, int row) const;
    // A merged block: the union of the base cell's and the far corner's
    // CalcCellRect (each widened by a pixel when empty). A cell with an
    // embedded control: CalcCellRect. Otherwise the layout's CellRect with
    // the cell's own width and height, which for a cell out of view is a
    // rectangle of the cell's size at (0, 0).
    platform::TRect CellRect(int col, int row) const;
    // Width and height of the block's rectangle or of the cell's own.
    platform::TPoint CellSize(int col, int row) const;

    // --- Freeing ---
    // Every cell of the rectangle (clipped to the stored grid) that holds
    // properties: a graphic object of class TCellGraphic is freed with them
    // (other graphic objects belong to the application); the slot is
    // emptied. Nothing happens while HasCellProps is false.
    void FreeCellPropertiesRect(int fromCol, int fromRow, int toCol, int toRow);
    // One cell's properties (not its graphic object).
    void FreeCellProperties(int col, int row);
    void FreeAllCellProperties();
    // Empty text through SetCellEx and an empty slot, nothing freed (the
    // properties were moved elsewhere first).
    void ResetCell(int col, int row);
    void ResetRowCells(int row);
    void ResetColCells(int col);

    // --- The platform grid's own store paths ---
    // The store follows the layout's counts (cut-off cells stay stored).
    virtual void SyncCountsFromLayout();
    // A column (row) the platform grid moved, by displayed index, with its
    // size already moved: the cells follow.
    virtual void ColumnMovedInView(int from, int to) { m_store.MoveCol(from, to); }
    virtual void RowMovedInView(int from, int to) { m_store.MoveRow(from, to); }

    // Whether the grid is being destroyed (graphic objects are not taken
    // then): set by the destructor, or earlier by the widget when its own
    // teardown starts.
    bool Destroying() const { return m_destroying; }
    void MarkDestroying() { m_destroying = true; }

    // Every cell the properties claim to hold them; every block lies inside
    // the stored grid, its cells agree with its base cell, and no cell
    // belongs to two blocks.
    bool isConsistent() const;

private:
    TCellProperties *MergeProps(int col, int row) const;
    void WriteBlock(int col, int row, int spanX, int spanY);
    void DissolveBlock(int baseCol, int baseRow);
    static void FreeProps(TCellProperties *props, bool withGraphic);
    // Writes the current place into every stored properties object of this
    // grid and into its image list.
    void RefreshPlaces();
    // Whether Holds() is true, after bringing the places up to date when it
    // was not and they may be stale.
    template <typename THolds> bool FindPlace(const THolds &holds);

    platform::TCellStore &m_store;
    const platform::TGridLayout &m_layout;
    TBaseGridHost &m_host;
    int FNormalRowCount = 0;
    bool FHideLastRow = false;
    bool FWordWrap = true;
    bool FHasCellProps = false;
    bool FRowBlocks = false;
    int FMergeCount = 0;
    bool m_destroying = false;
    // The places kept by the stored properties were all true when the
    // store's change count was m_placesAt.
    bool m_placesKnown = false;
    std::uint64_t m_placesAt = 0;
};

} // namespace grid
