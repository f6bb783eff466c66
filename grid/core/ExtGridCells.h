#pragma once
// The cell model of the string grid, widget-free: the base grid's cells
// plus hidden rows and columns with their index maps, the structure
// operations (insert, remove, delete, move, clear, trim, merge by column or
// row), cell graphics, the per-row and per-column flags, the update lock,
// the change notification with its registered notifiers, typed cell
// access, text marking, cell checking, fills and header lists.
//
// It works on the platform grid's cell store and layout (owned by the
// widget) and talks back through TExtGridHost: the view (current cell, top
// row, selection), repaints, events and the grid's overridable hooks. Every
// host member has a default that keeps a plain view of its own, so a
// headless host (tests, fuzzers) needs to override nothing.
//
// Indexes. A real column counts hidden columns, a displayed one does not;
// the store holds every real column, the layout's column axis the
// displayed ones. A real row counts hidden rows; hidden rows leave the
// store for the hidden-row store, so the store and the row axis hold the
// displayed rows only. Cells, the attribute arrays and most operations
// take a real column and a displayed row; AllCells and its kin a real
// column and a real row.
//
// Hidden rows keep their real index, their height and their cells (texts,
// properties and graphics travel with them), and where they came from: rows
// hidden by a filter level come back only with that level (UnHideRowList),
// the others only through UnHideRow(s). Every row operation keeps the real
// indexes of hidden rows in step with the rows shown around them.
//
// Row flags (modified, disabled, disjunct selection) belong to real rows
// and stay with their rows through every structure operation and while the
// rows are hidden; the accessors that take a displayed row say so.
//
// Merged blocks that a structure operation would cut (rows or columns
// inserted into them, removed from them, moved out of them, or hidden
// inside them) are split first, so every block stays whole.
//
// Ownership: the model owns the properties of every cell it stores, hidden
// rows included, and frees them (with their TCellGraphic) when it is
// destroyed.

#include "grid/core/BaseGridCells.h"
#include "grid/core/BehaviourSettings.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/GridLists.h"
#include "grid/core/SatelliteSettings.h"

#include "platform/core/Component.h"
#include "platform/core/DateUtils.h"
#include "platform/core/SysUtils.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace grid {

class TExtGridCells;

// The grid's fixed-text errors of typed access and the flag accessors.
class EExtGridError : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// A listener told of every change that NotifyCellsChanged reports.
// Applications derive from it and register an instance with the grid.
class TGridChangeNotifier : public platform::TComponent {
public:
    using TComponent::TComponent;
    virtual void CellsChanged(const platform::TRect &R) { Q_UNUSED(R) }
};

// The cell checker as the grid uses it; the cell check component
// implements it.
class ICellChecker {
public:
    virtual ~ICellChecker() = default;
    virtual bool GotoCell() const = 0;
    virtual bool UseCorrect() const = 0;
    virtual bool UseMarkError() const = 0;
    // An edit being validated passes Correct before, MarkError after the
    // application's validation.
    virtual bool AutoCorrect() const { return false; }
    virtual bool AutoMarkError() const { return false; }
    virtual void StartCheck() = 0;
    virtual void StopCheck() = 0;
    virtual QString Correct(int col, int row, const QString &value) = 0;
    virtual QString MarkError(int col, int row, const QString &value) = 0;
};

// The column statistics behind the footer row's calculations: a data
// service of the grid (GridServices.h), on the cell model alone.
class IColumnStatistics {
public:
    virtual ~IColumnStatistics() = default;
    // Over the rows FromRow .. ToRow of a column (real rows).
    virtual double ColumnSum(const TExtGridCells &cells, int col, int fromRow, int toRow) = 0;
    virtual double ColumnAvg(const TExtGridCells &cells, int col, int fromRow, int toRow) = 0;
    virtual double ColumnMin(const TExtGridCells &cells, int col, int fromRow, int toRow) = 0;
    virtual double ColumnMax(const TExtGridCells &cells, int col, int fromRow, int toRow) = 0;
    virtual double ColumnDistinct(const TExtGridCells &cells, int col, int fromRow, int toRow) = 0;
    virtual double ColumnStdDev(const TExtGridCells &cells, int col, int fromRow, int toRow) = 0;
};

// How one structure operation renumbers rows (or columns): Map answers the
// new index of an old one, -1 for one that was removed.
class TIndexRemap {
public:
    // Count new entries before At.
    static TIndexRemap Insert(int at, int count);
    // New entries before each of the given old indexes (ascending; an index
    // given twice takes two).
    static TIndexRemap InsertSet(std::vector<int> before);
    // The given entries (ascending) leave; the others close up.
    static TIndexRemap Remove(std::vector<int> removed);
    // The given entries (ascending) leave and come back, in order, from
    // To on (To counted after they left); the others close up around them.
    static TIndexRemap Move(std::vector<int> moved, int to);
    int Map(int index) const;
    // The same renumbering applied to a list indexed by the old indexes
    // (entries past its end count as 0): in place, one pass.
    template <typename T>
    void Apply(std::vector<T> &list) const;

private:
    enum TKind { rkInsert, rkInsertSet, rkRemove, rkMove } m_kind = rkInsert;
    int m_at = 0;
    int m_count = 0;
    std::vector<int> m_removed;
};

template <typename T>
void TIndexRemap::Apply(std::vector<T> &list) const
{
    const int size = static_cast<int>(list.size());
    switch (m_kind) {
    case rkInsert:
        if (m_at < size)
            list.insert(list.begin() + m_at, static_cast<size_t>(m_count), T{});
        return;
    case rkInsertSet: {
        if (m_removed.empty() || m_removed.front() >= size)
            return;
        std::vector<T> out;
        out.reserve(list.size() + m_removed.size());
        size_t k = 0;
        for (int i = 0; i < size; ++i) {
            for (; k < m_removed.size() && m_removed[k] == i; ++k)
                out.push_back(T{});
            out.push_back(std::move(list[static_cast<size_t>(i)]));
        }
        list = std::move(out);
        return;
    }
    case rkRemove:
    case rkMove: {
        // Close up behind the leaving entries, run by run, keeping them aside.
        std::vector<T> moved;
        moved.reserve(m_removed.size());
        int write = -1;
        for (size_t k = 0; k < m_removed.size();) {
            size_t j = k + 1;
            while (j < m_removed.size() && m_removed[j] == m_removed[j - 1] + 1)
                ++j;
            const int first = m_removed[k];
            const int end = m_removed[j - 1] + 1;
            const int next = j < m_removed.size() ? m_removed[j] : size;
            if (first >= size)
                break;
            if (write < 0)
                write = first;
            moved.insert(moved.end(), list.begin() + first, list.begin() + std::min(end, size));
            if (end < size) {
                const int stop = std::min(next, size);
                std::move(list.begin() + end, list.begin() + stop, list.begin() + write);
                write += stop - end;
            }
            k = j;
        }
        if (write >= 0)
            list.resize(static_cast<size_t>(write));
        if (m_kind == rkRemove)
            return;
        moved.resize(m_removed.size(), T{});
        if (m_at > static_cast<int>(list.size()))
            list.resize(static_cast<size_t>(m_at), T{});
        list.insert(list.begin() + m_at, moved.begin(), moved.end());
        return;
    }
    }
}

// The widget side as the model sees it. Defaults give a plain view: the
// current cell, selection and top row kept here, no repaints, no events.
class TExtGridHost : public TBaseGridHost {
public:
    TExtGridCells *Cells() const { return m_cells; }

    // --- View ---
    virtual int Col() const { return m_col; }
    virtual void SetCol(int value) { m_col = value; }
    virtual int Row() const { return m_row; }
    // The grid's Row write (events, synchronised grids follow).
    virtual void SetRow(int value) { m_row = value; }
    virtual int TopRow() const;
    // Accepted only for FixedRows <= Value <= RowCount - 1.
    virtual void SetTopRow(int value);
    virtual int LeftCol() const;
    virtual platform::TRect Selection() const { return m_selection; }
    virtual void SetSelection(const platform::TRect &value) { m_selection = value; }
    virtual int VisibleRowCount() const;
    virtual int VisibleColCount() const;
    // Moves the current cell, selection anchor included, without asking
    // SelectCell, and scrolls it into view.
    virtual void MoveColRow(int col, int row) { m_col = col, m_row = row, m_selection = platform::TRect(col, row, col, row); }
    // The platform's question before the current cell moves; false keeps it.
    virtual bool SelectCell(int col, int row) { Q_UNUSED(col) Q_UNUSED(row) return true; }
    // The platform grid's row-select and editing options.
    virtual bool RowSelectOption() const { return m_rowSelect; }
    virtual void SetRowSelectOption(bool value) { m_rowSelect = value; }
    virtual bool EditingOption() const { return m_editing; }
    // The platform's fixed counts (the platform refuses values not below
    // the count).
    virtual void SetPlatformFixedRows(int value);
    virtual void SetPlatformFixedCols(int value);
    // The model changed the displayed row or column count of the store and
    // layout: the platform grid keeps its current cell, top row and scroll
    // bars inside the new counts. No size, stretch or repaint hook.
    virtual void CountsChanged() {}

    // --- Repaints ---
    virtual void RepaintRow(int row) { Q_UNUSED(row) }
    virtual void RepaintCol(int col) { Q_UNUSED(col) }
    virtual void RepaintRect(const platform::TRect &cells) { Q_UNUSED(cells) }
    virtual void Invalidate() {}
    virtual bool IsVisible() const { return true; }
    // Switches the window's redrawing off and on (the update lock).
    virtual void SetRedraw(bool on) { Q_UNUSED(on) }
    // Redraws the coloured border after the lock ends.
    virtual void DrawBorder() {}

    // --- Events and overridable hooks of the grid ---
    // The grid's NotifyCellsChanged (its overridable entry); the default is
    // the model's own notification.
    virtual void NotifyCellsChanged(const platform::TRect &R);
    // OnCellsChanged.
    virtual void CellsChanged(const platform::TRect &R) { Q_UNUSED(R) }
    // Whether OnGetDisplText is assigned (marking reads displayed texts then).
    virtual bool HasDisplText() const { return false; }
    // GetDisplText for a cell of a hidden row, by real row: what the grid
    // adds from the row (a node's group count) comes from that hidden row.
    virtual void GetHiddenRowDisplText(int col, int realRow, QString &value) { GetDisplText(col, realRow, value); }
    // The footer settings changed: the footer strip follows, the grid repaints.
    virtual void FloatingFooterChanged() {}
    virtual void CalcFooter(int col);
    virtual void CellsLoaded() { CalcFooter(-1); }
    virtual void OnRowDisjunctSelect(int row, bool state, bool &allow) { Q_UNUSED(row) Q_UNUSED(state) Q_UNUSED(allow) }
    virtual void OnRowDisjunctSelected(int row) { Q_UNUSED(row) }
    virtual void GetCheckTrue(int col, int row, QString &value) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(value) }
    virtual void GetCheckFalse(int col, int row, QString &value) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(value) }
    virtual void GetCellFloatFormat(int col, int row, QString &format) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(format) }
    virtual TCellType GetCellType(int col, int row);
    virtual void ColumnHeadersChanged() {}
    // OnCalcFooter of the grid; Assigned false when it has none.
    virtual void OnCalcFooter(int col, int row, QString &value, bool &assigned) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(value) assigned = false; }
    // OnRowMoved and OnColumnMoved.
    virtual void RowMoved(int from, int to) { Q_UNUSED(from) Q_UNUSED(to) }
    // The grid's ExportNotification hook (a TGridExportState and a row),
    // called by the column aggregates.
    virtual void ExportNotification(int state, int row) { Q_UNUSED(state) Q_UNUSED(row) }
    virtual void ColumnMoved(int from, int to) { Q_UNUSED(from) Q_UNUSED(to) }

    // --- Editing and controls ---
    // Ends an edit in progress: its value validated and written, the editor
    // closed (TExtStringGrid::EndEdit).
    virtual void EndEdit() {}
    // Controls placed in cells follow a row or column remap; a control
    // whose cell left the grid is hidden and dropped. The undo history,
    // which records real columns, follows a column remap too.
    virtual void RemapControlRows(const TIndexRemap &remap) { Q_UNUSED(remap) }
    virtual void RemapControlCols(const TIndexRemap &remap) { Q_UNUSED(remap) }
    // Shows or hides the controls of real rows (ascending; hidden rows hide
    // theirs), all the rows leaving or coming back at once.
    virtual void SetRowsControlsVisible(const std::vector<int> &realRows, bool visible)
    {
        Q_UNUSED(realRows) Q_UNUSED(visible)
    }
    virtual void CellControlsUpdate() {}

private:
    friend class TExtGridCells;
    TExtGridCells *m_cells = nullptr;
    int m_col = 0;
    int m_row = 0;
    platform::TRect m_selection;
    bool m_rowSelect = false;
    bool m_editing = false;
};

// OnCellsChanged of the grid.
using TCellsChangedEvent = std::function<void(platform::TObject *Sender, const platform::TRect &R)>;

class TExtGridCells : public TBaseGridCells {
public:
    TExtGridCells(platform::TCellStore &store, platform::TGridLayout &layout, TExtGridHost &host);
    // Frees the properties of hidden rows too.
    ~TExtGridCells() override;

    // The widget side (not part of the model's state: reachable from a
    // const model too).
    TExtGridHost &ExtHost() const { return m_ext; }
    // Keeps the host alive as long as the model (a widget's adapter, which
    // the model may still reach while the widget's base parts go).
    void AdoptHost(std::unique_ptr<TExtGridHost> host) { m_ownedHost = std::move(host); }
    platform::TGridLayout &MutableLayout() { return m_layoutRw; }

    // --- Settings the model reads (owned) ---
    TMouseActions &MouseActions() { return m_mouseActions; }
    const TMouseActions &MouseActions() const { return m_mouseActions; }
    TShowModified &ShowModified() { return m_showModified; }
    const TShowModified &ShowModified() const { return m_showModified; }
    TFloatingFooter &FloatingFooter() { return m_floatingFooter; }
    const TFloatingFooter &FloatingFooter() const { return m_floatingFooter; }
    TSortSettings &SortSettings() { return m_sortSettings; }
    const TSortSettings &SortSettings() const { return m_sortSettings; }
    TSortIndexList &SortIndexes() { return m_sortIndexes; }
    // Logical column order; empty until first set.
    TIntList &ColumnOrder() { return m_columnOrder; }
    const TIntList &ColumnOrder() const { return m_columnOrder; }

    // --- Counts ---
    // Displayed columns.
    int ColCount() const { return TotalColCount() - NumHiddenColumns(); }
    int AllColCount() const { return TotalColCount(); }
    int AllRowCount() const { return RowCount() + NumHiddenRows(); }
    int TotalRowCount() const { return AllRowCount(); }
    // The platform's value; 1 when that is 0 and FixedRowAlways is set.
    int FixedRows() const;
    int FixedCols() const;
    bool FixedRowAlways() const { return FFixedRowAlways; }
    void SetFixedRowAlways(bool value) { FFixedRowAlways = value; }
    bool FixedColAlways() const { return FFixedColAlways; }
    void SetFixedColAlways(bool value) { FFixedColAlways = value; }
    int FixedRowsMin() const { return FFixedRowsMin; }
    void SetFixedRowsMin(int value) { FFixedRowsMin = value; }
    int FixedColsMin() const { return FFixedColsMin; }
    void SetFixedColsMin(int value) { FFixedColsMin = value; }
    // The platform FixedRows becomes Value, or RowCount - 1 when Value is
    // not below RowCount and FixedRowAlways is set (FFixedRowsMin :=
    // Value unless Loading). Columns likewise.
    void SetFixedRows(int value, bool loading = false);
    void SetFixedCols(int value, bool loading = false);
    int FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(int value) { FFixedFooters = value; }
    int FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(int value) { FFixedRightCols = value; }
    int MaxRowCount() const { return FMaxRowCount; }
    void SetMaxRowCount(int value) { FMaxRowCount = value; }
    int MaxColCount() const { return FMaxColCount; }
    void SetMaxColCount(int value) { FMaxColCount = value; }
    // RowCount write: the cells of rows cut off stay stored; FixedRowAlways
    // restores the requested fixed rows; the high-water mark and the normal
    // row count follow; with the floating footer visible the old last row
    // (the footer row) moves to the new last row and every footer cell is
    // recalculated. ColCount write: displayed columns.
    void SetRowCount(int value);
    void SetColCount(int value);
    // After the platform grid changed its counts on its own: the stores
    // follow the layout (hidden columns stay stored).
    void SyncCountsFromLayout() override;
    // The data side of the platform's own moves: see RowMoved, ColumnMoved.
    void ColumnMovedInView(int from, int to) override { ColumnMoved(from, to, true); }
    void RowMovedInView(int from, int to) override { RowMoved(from, to, true); }
    bool EnhRowColMove() const { return FEnhRowColMove; }
    void SetEnhRowColMove(bool value) { FEnhRowColMove = value; }

    // --- Hidden columns and rows, index maps ---
    int NumHiddenColumns() const { return static_cast<int>(m_hiddenCols.size()); }
    int NumHiddenRows() const { return static_cast<int>(m_hiddenRows.size()); }
    int RealColIndex(int displCol) const override;
    int DisplColIndex(int realCol) const override;
    int RealRowIndex(int displRow) const;
    int DisplRowIndex(int realRow) const;
    bool IsHiddenColumn(int realCol) const;
    bool IsHiddenRow(int realRow) const;
    // The real indexes of the hidden rows, ascending.
    std::vector<int> HiddenRowIndexes() const;
    // Width of any real column: a hidden one's saved width, else its
    // displayed column's.
    int AllColWidths(int realCol) const;
    void SetAllColWidths(int realCol, int width);
    void HideColumns(int fromCol, int toCol);
    void HideColumn(int col) { HideColumns(col, col); }
    void UnHideColumns(int fromCol, int toCol);
    void UnHideColumn(int col) { UnHideColumns(col, col); }
    void UnHideColumnsAll();
    // Real rows; rows already hidden are skipped.
    void HideRows(int fromRow, int toRow);
    void HideRow(int row) { HideRows(row, row); }
    void HideRowsEx(int fromRow, int toRow);
    // Displayed rows (ascending), hidden as one filter level.
    void HideRowList(const TIntList &rows);
    // Shows the rows of the last filter level, and only those.
    void UnHideRowList();
    int FilterLevel() const { return FFilterLevel; }
    void SetFilterLevel(int value) { FFilterLevel = value; }
    void UnHideRows(int fromRow, int toRow);
    void UnHideRow(int row) { UnHideRows(row, row); }
    void UnHideRowsAll();

    // --- Cell views ---
    // Real column, real row: a hidden row's cells come from the hidden-row
    // store. AllCells reads through the display hooks.
    QString AllCells(int col, int realRow) const;
    void SetAllCells(int col, int realRow, const QString &value);
    QString AllGridCells(int col, int realRow) const;
    void SetAllGridCells(int col, int realRow, const QString &value);
    quintptr AllObjects(int col, int realRow) const;
    void SetAllObjects(int col, int realRow, quintptr object);
    // The properties stored at a real cell, hidden rows included (null when
    // none).
    TCellProperties *AllCellProperties(int col, int realRow) const;

    // --- Cell attributes (real column, displayed row) ---
    // Reads of a cell without properties answer the default and create
    // nothing (WordWraps excepted: it creates them, so it answers the
    // default word wrap); writes create them and repaint the displayed cell
    // unless updates are locked.
    platform::TColor Colors(int col, int row) const;
    void SetColors(int col, int row, platform::TColor value);
    platform::TColor ColorsTo(int col, int row) const;
    void SetColorsTo(int col, int row, platform::TColor value);
    TCellGradientDirection Gradients(int col, int row) const;
    void SetGradients(int col, int row, TCellGradientDirection value);
    bool ReadOnly(int col, int row) const;
    void SetReadOnly(int col, int row, bool value);
    bool WordWraps(int col, int row);
    void SetWordWraps(int col, int row, bool value);
    platform::TColor FontColors(int col, int row) const;
    void SetFontColors(int col, int row, platform::TColor value);
    platform::TFontStyles FontStyles(int col, int row) const;
    void SetFontStyles(int col, int row, platform::TFontStyles value);
    int FontSizes(int col, int row) const;
    void SetFontSizes(int col, int row, int value);
    QString FontNames(int col, int row) const;
    void SetFontNames(int col, int row, const QString &value);
    platform::TAlignment Alignments(int col, int row) const;
    void SetAlignments(int col, int row, platform::TAlignment value);
    // Over the columns FixedCols .. AllColCount - 1 of the row, then the row
    // is repainted. A colour sets that colour; clNone resets it, and a
    // cell's properties go only when they then hold nothing else.
    void SetRowColor(int row, platform::TColor value);
    void SetRowColorTo(int row, platform::TColor value);
    void SetRowFontColor(int row, platform::TColor value);
    // Whether properties carry nothing a new cell would not have.
    bool PropertiesHoldNothing(const TCellProperties &props) const;

    // --- Cell graphics ---
    // The cell's TCellGraphic or null (any other graphic object counts as
    // none).
    TCellGraphic *CellGraphicOf(int col, int row) const;
    // The graphic's kind; ctEmpty without one or for a negative index.
    TCellType CellTypeOf(int col, int row) const;
    // Frees the cell's graphic and attaches a new one.
    TCellGraphic *CreateCellGraphic(int col, int row);
    // Frees the cell's graphic (the shared check boxes are never freed);
    // true when it had one.
    bool FreeCellGraphic(int col, int row);
    bool RemoveCellGraphicOfType(int col, int row, TCellType type);

    // --- Outline nodes ---
    // A node is a ctNode graphic in column 0 of its row: CellBoolean
    // contracted, CellIndex its span (the rows of its block, the node row
    // included; 0: down to the next node row), CellAngle the displayed row
    // it was added at, CellErrFrom its sub-node counter. The level of a row
    // is NodeLevel of its column-0 properties. A contracted node's block
    // rows are hidden rows hidden by the node: a filter level coming off
    // never shows them, and expanding the node never shows a row that a
    // filter or the application hides as well. Operations find nodes by
    // their real rows, so they reach every node also while other rows are
    // hidden. Nothing raises; rows that hold no node are left alone.
    TCellNode &CellNode() { return m_cellNode; }
    const TCellNode &CellNode() const { return m_cellNode; }
    // The nodes added (never below 0; plain row removal does not count).
    int NumNodes() const { return FNumNodes; }
    // After cells with node graphics were loaded: the count becomes the
    // normal rows whose column-0 graphic is a node.
    void RecountNodes();
    // Real rows.
    void AddNode(int row, int span);
    void AddSummary(int row);
    void RemoveNode(int row);
    void RemoveAllNodes();
    void ExpandNode(int row);
    void ContractNode(int row);
    void ExpandAll();
    void ContractAll();
    void InsertNormalRow(int row);
    void InsertChildRow(int row, int insertAt);
    void RemoveChildRow(int row);
    // Displayed rows.
    bool IsNode(int row) const;
    bool IsSummary(int row) const;
    bool GetNodeState(int row) const;
    void SetNodeState(int row, bool value);
    int GetNodeLevel(int row) const;
    int GetNodeSpan(int row) const;
    void SetNodeSpan(int row, int span);
    void UpdateNodeSpan(int row, int delta);
    int GetSubNodeCount(int row) const;
    void UpdateSubNodeCount(int row, int delta);
    // The node row whose block holds the row (a node row: its parent, or
    // itself at the top level); -1 when none or when that row is hidden.
    int GetParentRow(int row) const;
    void RemoveNormalRow(int row);
    // 0 node row, 1 the last row of its branch, 2 more rows of its level follow.
    int GetNodeSpanType(int row) const;
    // The graphic of a real cell, hidden rows included (null when none).
    TCellGraphic *AllCellGraphic(int col, int realRow) const;
    // Real rows: the node graphic (null when none), the level, the parent.
    TCellGraphic *NodeGraphicOf(int realRow) const;
    int LevelOf(int realRow) const;
    int ParentOfReal(int realRow) const;
    // The real rows holding a node, ascending, hidden rows included. One
    // walk over the rows makes the list; it is kept while nothing that can
    // move a row or make or unmake a node happened (see NodeRowsStamp), so
    // contracting and expanding look at the nodes alone.
    const std::vector<int> &NodeRealRows() const;
    // Whether a contracted node hides the real row.
    bool IsNodeHidden(int realRow) const;
    // Opens the contracted nodes whose blocks hold the real row, outermost
    // first, so that no node hides it any more (a filter or the
    // application may still hide it).
    void ExpandNodesHolding(int realRow);

    // --- Structure operations (displayed rows, real columns) ---
    // Every operation that inserts, removes, moves, hides or shows rows or
    // columns first ends the edit in progress (TExtGridHost::EndEdit): the
    // edit remembers its cell by index, and so do the validation and
    // Escape. Data operations that read the cells before they move rows
    // (sorting, grouping, filtering) call it before they read.
    void EndEdit() { m_ext.EndEdit(); }
    // Count empty rows before RowIndex (clipped to 0 .. RowCount; before
    // the footer row while the floating footer is shown).
    void InsertRows(int rowIndex, int count, bool updateCellControls = true);
    // Empty rows land at the given final displayed positions (strictly
    // ascending, each inside the grown grid; the floating footer row stays
    // last), in one pass however many there are. Nothing for an empty or
    // broken list.
    void InsertRowSet(const std::vector<int> &positions);
    void AddRow();
    // Rows leave for good, their properties freed. A RowIndex at or beyond
    // RowCount, or a count of 0 or less, does nothing; the count is clipped
    // to the rows there are.
    void RemoveRows(int rowIndex, int count);
    // The same through the platform's row deletion: heights of the
    // surviving rows kept, the selection kept sound.
    void DeleteRows(int rowIndex, int count);
    // The given displayed rows (any order, each once) leave in one pass, as
    // DeleteRows would take them one by one.
    void DeleteRowList(std::vector<int> rows);
    // Rows leave without freeing anything (their objects belong to whoever
    // took them); the properties in the block are forgotten.
    void RemoveRowsEx(int rowIndex, int count);
    void RemoveCheckedRows(int checkBoxColumn, bool removeChecked);
    // Displayed column; compares texts (DoCase: case-sensitive).
    void RemoveDuplicates(int col, bool doCase);
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void HideSelectedRows();
    void HideUnSelectedRows();
    // Real columns.
    void InsertCols(int colIndex, int count);
    void AddColumn() { InsertCols(ColCount(), 1); }
    void RemoveCols(int colIndex, int count);
    // Displayed rows: the row ends at To.
    void MoveRow(int from, int to);
    // The Count rows from From go just above the row that was at To.
    void MoveRows(int from, int to, int count);
    // Displayed columns: the column ends at To.
    void MoveColumn(int from, int to);
    // The data side of the platform's row and column moving: cells,
    // heights or widths (with EnhRowColMove, unless the platform moved
    // them already: SizesMoved), flags, hidden rows and columns, the column
    // order, the sort column and the current column.
    void RowMoved(int from, int to, bool sizesMoved = false);
    void ColumnMoved(int from, int to, bool sizesMoved = false);

    // Empties the cells of a rectangle and frees their properties and
    // graphics (detaches them under NilObjects, keeps them under
    // ClearTextOnly).
    void ClearRect(int col1, int row1, int col2, int row2);
    void ClearRows(int rowIndex, int count);
    void ClearCols(int colIndex, int count);
    void ClearNormalRows(int rowIndex, int count);
    void ClearNormalCols(int colIndex, int count);
    void ClearNormalCells();
    void ClearSelection();
    void Clear();
    // Clear, then the cells of every hidden row.
    void ClearAll();
    bool ClearTextOnly() const { return FClearTextOnly; }
    void SetClearTextOnly(bool value) { FClearTextOnly = value; }
    bool NilObjects() const { return FNilObjects; }
    void SetNilObjects(bool value) { FNilObjects = value; }
    bool SaveHiddenCells() const { return FSaveHiddenCells; }
    void SetSaveHiddenCells(bool value) { FSaveHiddenCells = value; }
    bool BlockCellChange() const { return FBlockCellChange; }
    void SetBlockCellChange(bool value) { FBlockCellChange = value; }

    void TrimRect(int col1, int row1, int col2, int row2);
    void TrimRow(int row);
    void TrimColumn(int col);
    void TrimAll();
    void ColorRect(int col1, int row1, int col2, int row2, platform::TColor color);
    void MergeCols(int col1, int col2, const QString &separator);
    void MergeColumnCells(int col, bool mainMerge);
    void MergeRowCells(int row, bool mainMerge);
    void SplitColumnCells(int col);
    void SplitRowCells(int row);
    void SplitAllCells();
    // Splits every column, then merges the listed columns again in order.
    void ApplyMergedColumns(const TIntList &columns);
    void HideSelection();
    void UnHideSelection();
    bool SelectionHidden() const { return FSelHidden; }
    // Forgets that the selection was hidden (it is not restored).
    void ForgetHiddenSelection() { FSelHidden = false; }
    bool IsCell(const QString &subStr, int &col, int &row) const;
    bool IsWideCell(int col, int row) const;

    // --- Row and column flags ---
    // Displayed row (real row with RowSelectPersistent). Raises
    // "Invalid row <n> accessed" out of range (never with persistence).
    bool GetRowSelect(int row);
    void SetRowSelect(int row, bool value);
    // Displayed column; "Invalid column accessed" out of range.
    bool GetColSelect(int col);
    void SetColSelect(int col, bool value);
    void ClearRowSelect();
    void ClearColSelect();
    int RowSelectCount() const;
    int ColSelectCount() const;
    // One more than the highest column whose flag was ever read or written.
    int ColSelectLength() const { return static_cast<int>(m_colSelect.size()); }
    // The rows in the order their flags were set.
    const std::vector<int> &SelectedRows() const { return m_selectedRows; }
    void SelectRows(int rowIndex, int count);
    void UnSelectRows(int rowIndex, int count);
    // Real row.
    bool GetRowModified(int row) const;
    void SetRowModified(int row, bool value);
    int ModifiedRowCount() const;
    void ClearModifiedRows() { m_modifiedRows.clear(); }
    // The modified flags of the displayed rows First .. follow a sorted
    // order as the rows do (Order as PermuteRows takes it, displayed rows);
    // hidden rows keep theirs; nothing is repainted.
    void PermuteRowModified(int first, const std::vector<int> &order);
    // Displayed row.
    bool GetRowEnabled(int row) const;
    void SetRowEnabled(int row, bool value);
    bool UseEnabledRows() const { return FUseEnabledRows; }
    bool SelChange() const { return FSelChange; }
    void SetSelChange(bool value) { FSelChange = value; }

    // --- Update lock ---
    // Always counts; switches redrawing off while the grid is visible. The
    // outermost EndUpdate switches it back on (also when the grid was
    // hidden meanwhile) and, while visible, invalidates once.
    void BeginUpdate();
    void EndUpdate();
    void StartUpdate() { ++FUpdateCount; }
    void ResetUpdate() { FUpdateCount = 0; }
    bool LockUpdate() const { return FUpdateCount != 0; }
    void SetLockUpdate(bool value) { value ? BeginUpdate() : EndUpdate(); }
    int UpdateCount() const { return FUpdateCount; }

    // --- Change notification ---
    // OnCellsChanged, then each registered notifier in registration order,
    // then the footer of every column.
    void NotifyCellsChangedDefault(const platform::TRect &R);
    // Added once; removed when present.
    void RegisterNotifier(TGridChangeNotifier *notifier);
    void UnRegisterNotifier(TGridChangeNotifier *notifier);
    int NotifierCount() const { return static_cast<int>(m_notifiers.size()); }
    // Footer row calculation of one column (-1: all); see TFloatingFooter.
    // Statistics come from the given calculator; without one the cells of
    // the statistic kinds are left as they are.
    void CalcFooterCells(int col);
    IColumnStatistics *ColumnStatistics() const { return m_statistics; }
    void SetColumnStatistics(IColumnStatistics *statistics) { m_statistics = statistics; }

    // --- Typed access (displayed row; All* real row) ---
    // Markup removed, trimmed; "" and "-" read 0. Raises "Cell does not
    // contain integer value" for anything else that is no integer,
    // including numbers beyond the integer range.
    int Ints(int col, int row) const;
    void SetInts(int col, int row, int value);
    int AllInts(int col, int realRow) const;
    void SetAllInts(int col, int realRow, int value);
    // Through the regional settings; "Cell does not contain a float value".
    double Floats(int col, int row) const;
    // Formatted with GetCellFloatFormat.
    void SetFloats(int col, int row, double value);
    double AllFloats(int col, int realRow) const;
    // Formatted with FloatFormat.
    void SetAllFloats(int col, int realRow, double value);
    platform::TDateTime Dates(int col, int row) const;
    // Empties the cell for a value of 0 or less unless ShowNullDates.
    void SetDates(int col, int row, platform::TDateTime value);
    platform::TDateTime Times(int col, int row) const;
    void SetTimes(int col, int row, platform::TDateTime value);
    QString CheckTrue() const { return FCheckTrue; }
    void SetCheckTrue(const QString &value) { FCheckTrue = value; }
    QString CheckFalse() const { return FCheckFalse; }
    void SetCheckFalse(const QString &value) { FCheckFalse = value; }
    QString FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const QString &value) { FFloatFormat = value; }
    bool ShowNullDates() const { return FShowNullDates; }
    void SetShowNullDates(bool value) { FShowNullDates = value; }
    QString StrippedCells(int col, int row) const;
    QString GetCtrlVal(int col, int row, const QString &id) const;
    void SetCtrlVal(int col, int row, const QString &id, const QString &value);

    // --- Marks ---
    static QString HilightText(bool doCase, const QString &s, const QString &text);
    static QString UnHilightText(const QString &s);
    static QString MarkText(bool doCase, const QString &s, const QString &text);
    static QString UnMarkText(const QString &s);
    void HilightInCell(bool doCase, int col, int row, const QString &text);
    void HilightInCol(bool doFixed, bool doCase, int col, const QString &text);
    void HilightInRow(bool doFixed, bool doCase, int row, const QString &text);
    void HilightInGrid(bool doFixed, bool doCase, const QString &text);
    void UnHilightInCell(int col, int row);
    void UnHilightInCol(bool doFixed, int col);
    void UnHilightInRow(bool doFixed, int row);
    void UnHilightInGrid(bool doFixed);
    void MarkInCell(bool doCase, int col, int row, const QString &text);
    void MarkInCol(bool doFixed, bool doCase, int col, const QString &text);
    void MarkInRow(bool doFixed, bool doCase, int row, const QString &text);
    void MarkInGrid(bool doFixed, bool doCase, const QString &text);
    void UnMarkInCell(int col, int row);
    void UnMarkInCol(bool doFixed, int col);
    void UnMarkInRow(bool doFixed, int row);
    void UnMarkInGrid(bool doFixed);

    // --- Column order, sort order, other views ---
    // FColumnOrder := 0 .. ColCount - 1.
    void SetColumnOrder();
    // Shows every hidden column, then moves each column back to its logical
    // position, pass after pass until nothing moves.
    void ResetColumnOrder();
    // Position of logical column Col: Col while no order is set; else where
    // the order lists it (Col when it does not), one less from a grouped
    // column on.
    int ColumnPosition(int col) const;
    // The logical column at a position (the order is set first when empty),
    // one more from a grouped column on.
    int ColumnAtPosition(int position);
    // The first real column whose row-0 text is Value; -1 when none.
    int ColumnByHeader(const QString &value) const;
    // The grouped column, -1 when none.
    int GroupColumn() const { return FGroupColumn; }
    void SetGroupColumn(int value) { FGroupColumn = value; }
    // What filtering and grouping keep between their calls (their services
    // keep nothing of their own).
    struct TFilterGroupState {
        bool FilterActive = false;
        // FixedRows when the last filter level was applied.
        int FilterFixedRows = 0;
        // The last condition of the type-ahead narrowing.
        QString LastFilter;
        // The grouped column's width, its text in row 0 and in the last row.
        int GroupWidth = 0;
        QString GroupCaption;
        QString GroupFooter;
        // While grouped: the real column holding the node captions (the
        // group values the ungrouping puts back), -1 once it is removed.
        int GroupCaptionCol = -1;
        // A group or ungroup operation is running.
        bool IsGrouping = false;
    };
    TFilterGroupState &FilterGroupState() { return m_filterGroupState; }
    const TFilterGroupState &FilterGroupState() const { return m_filterGroupState; }
    // Cells of the column at ColumnPosition(Col) (Col itself when that is -1).
    QString OriginalCells(int col, int row) const;
    void SetOriginalCells(int col, int row, const QString &value);
    // The sort cross reference: entry i is the row that sorting put at row i.
    TIntList &SortRowXRef() { return m_sortRowXRef; }
    // Sorting's exchanges of two displayed rows' whole cells (texts and
    // properties, hidden columns included); two cells' texts and objects.
    // A merged block reaching over the rows that move is split first.
    void ExchangeRows(int row1, int row2);
    // The same for a whole sorted order in one pass: the row at Order[i]
    // ends at First + i (false, nothing changed, unless Order is a
    // permutation of those rows).
    bool PermuteRows(int first, const std::vector<int> &order);
    void ExchangeCells(int col1, int row1, int col2, int row2);
    // Cells of the row the cross reference maps Row to.
    QString UnSortedCells(int col, int row) const;
    void SetUnSortedCells(int col, int row, const QString &value);
    int SortedRowIndex(int row) const;
    int UnSortedRowIndex(int row) const;
    // 1 + the carriage returns of the cell's text.
    int LinesInCell(int col, int row) const;
    // The smallest rectangle (last column and row included) holding every
    // cell of the grid whose text is not empty; (0, 0, 0, 0) when none.
    platform::TRect UsedCells() const;
    // The range savers and exporters write: the whole grid with
    // SaveFixedCells (or the matching SaveFixedCols, SaveFixedRows), else
    // the normal cells.
    bool SaveFixedCells() const { return FSaveFixedCells; }
    void SetSaveFixedCells(bool value) { FSaveFixedCells = value; }
    bool SaveFixedCols() const { return FSaveFixedCols; }
    void SetSaveFixedCols(bool value) { FSaveFixedCols = value; }
    bool SaveFixedRows() const { return FSaveFixedRows; }
    void SetSaveFixedRows(bool value) { FSaveFixedRows = value; }
    int SaveStartCol() const;
    int SaveStartRow() const;
    int SaveEndCol() const;
    int SaveEndRow() const;
    int SaveColCount() const;
    int SaveRowCount() const;
    // The last print layout's width and left offset of a column (0 .. 511);
    // "Columns is not in valid range" outside.
    int GetPrintColWidth(int col) const;
    int GetPrintColOffset(int col) const;
    void SetPrintColumn(int col, int width, int offset);

    // --- Checking and fills ---
    ICellChecker *CellChecker() const { return m_cellChecker; }
    void SetCellChecker(ICellChecker *checker) { m_cellChecker = checker; }
    bool CheckCells(int fromCol, int fromRow, int toCol, int toRow);
    bool CheckCell(int col, int row);
    bool CheckCol(bool doFixed, int col);
    bool CheckRow(bool doFixed, int row);
    bool CheckGrid(bool doFixed);
    void TextFill(bool doFixed, const QString &text);
    void FormatFill(bool doFixed, const QString &format);
    // Pseudo-random integers 0 .. Rnd - 1 from the given source (a fixed
    // seed gives a fixed fill).
    void RandomFill(bool doFixed, int rnd, const std::function<int(int bound)> &random = {});
    void LinearFill(bool doFixed);

    // --- Header lists (copied; their texts written into the fixed cells) ---
    platform::TStringList &ColumnHeaders() { return *m_columnHeaders; }
    platform::TStringList &RowHeaders() { return *m_rowHeaders; }
    void SetColumnHeaders(const platform::TStringList &list);
    void SetRowHeaders(const platform::TStringList &list, bool designing = false);
    void ClearColumnHeaders();
    void ShowColumnHeaders();
    void ClearRowHeaders();
    void ShowRowHeaders();

    // --- Checkers ---
    // The base cells' invariants, the hidden stores in step with the index
    // maps, the flags and the counts.
    bool isConsistent() const;
    // What isConsistent found wrong; empty when nothing.
    QString ConsistencyError() const;
    // Every TCellProperties and TCellGraphic the model can reach.
    int ReachableCellProperties() const;
    int ReachableCellGraphics() const;

private:
    // A hidden row: its real index, height and what hides it: a filter
    // level (-1: none), a contracted node, the application (HideRows). A
    // row shows again once nothing hides it. Row k of m_hiddenStore holds
    // its cells.
    struct THiddenRow {
        int Idx;
        int Height;
        int Level;
        bool Node = false;
        bool User = false;
    };
    struct THiddenCol {
        int Col;
        int Width;
    };

    void NotifyCellsChanged(const platform::TRect &R)
    {
        if (m_quiet == 0)
            m_ext.NotifyCellsChanged(R);
    }
    // Bulk operations made of several steps notify once, at their end.
    struct TQuiet {
        explicit TQuiet(TExtGridCells &cells) : m_cells(cells) { ++m_cells.m_quiet; }
        ~TQuiet() { --m_cells.m_quiet; }
        TExtGridCells &m_cells;
    };
    // Hidden rows at or beyond a real index.
    int HiddenRowsBelow(int realRow) const;
    int HiddenColsBelow(int realCol) const;
    // Real-row bookkeeping of a structure operation: hidden rows, row flags
    // and controls.
    void RemapRealRows(const TIndexRemap &remap, bool controls = true);
    // The real position where rows land that are inserted at displayed row
    // At once the given real rows have left.
    int RealPositionAfterRemoval(const std::vector<int> &removed, int at) const;
    bool RowFlagSelected(int row);
    // Frees every property stored in the given columns, cut-off and hidden
    // rows included.
    void FreeColumnProperties(int colIndex, int count);
    void RemapFlags(std::vector<quint8> &flags, const TIndexRemap &remap, int oldCount);
    // Splits every merged block crossing the cut between row (column) At-1
    // and At.
    void SplitAcrossRow(int at);
    // SplitAcrossRow at every edge at once: each block crossing any of them
    // is dissolved once.
    void SplitAcrossRows(const std::vector<int> &edges);
    void SplitAcrossCol(int at);
    // Frees every property held in the given stored rows (all columns).
    void FreeRowProperties(int fromRow, int count);
    void FreePropsObject(platform::TObject *object);
    // Rows of the store taken out into the hidden store / put back. Level:
    // the filter level that hides them, -1 for none (then Node says
    // whether a contracted node hides them, else the application does).
    void HideRealRows(std::vector<int> realRows, int level, bool node = false);
    void ShowHiddenItems(std::vector<int> items);
    void DeleteRowsEx(int rowIndex, int count, bool freeProps);
    void MarkAll(const QString &tag, bool doCase, int col1, int row1, int col2, int row2, const QString &text);
    void UnMarkAll(const QString &tag, int col1, int row1, int col2, int row2);
    void FillRange(bool doFixed, const std::function<void(int col, int row)> &fill);
    TCellProperties *EnsureAllProps(int col, int realRow);
    template <typename T>
    void SetAttribute(int col, int row, void (TCellProperties::*setter)(T), T value);
    // A row colour over the normal columns of a row (see SetRowColor).
    void SetRowColour(int row, platform::TColor value, void (TCellProperties::*setter)(platform::TColor));
    void RepaintDisplayed(int col, int row);
    void DissolveStoredBlock(int col, int row);
    void DissolveHiddenBlock(int col, int k);
    // Splits the blocks that cross the border of a cell rectangle.
    void SplitAcrossRect(int col1, int row1, int col2, int row2);
    bool IsCheckedCell(int col, int row);
    QString CheckTrueOf(int col, int row);
    // Ascending displayed rows leave; their properties are freed when
    // FreeProps. Merged blocks they cut are split first.
    void RemoveRowSet(const std::vector<int> &rows, bool freeProps);
    // A block of rows starting at or beyond RowCount, or of no rows, is
    // nothing; otherwise it is clipped to the rows there are.
    bool ClipRowBlock(int &rowIndex, int &count) const;
    // After rows left: the current row (and top row) stays while it still
    // exists, else the last row becomes current, else the selection is
    // parked.
    void RestoreCurrentRow(int row, int top);
    // Ascending displayed rows leave in one pass with their properties, the
    // current row kept, one notification.
    void DeleteCollectedRows(const std::vector<int> &rows, bool lowerMaxRowCount);
    // Hides the normal rows whose selection flag is (or is not) set.
    void HideFlaggedRows(bool selected);
    // Nodes: the graphic of a real cell (hidden rows included), made anew;
    // the end (exclusive, real) of a node's block; levels; the rows a
    // contracted node hides (marked, or hidden now) and shows again.
    TCellGraphic *CreateAllCellGraphic(int col, int realRow);
    void FreeAllCellGraphic(int col, int realRow);
    int NodeBlockEnd(int realRow) const;
    // The node rows of real rows From .. To - 1, in order, with their
    // graphics: from the kept node rows (made first when the range is a
    // large part of the rows).
    std::vector<std::pair<int, TCellGraphic *>> NodesIn(int from, int to) const;
    // The same by one pass over the shown and hidden rows (what
    // NodeRealRows is made from).
    std::vector<std::pair<int, TCellGraphic *>> WalkNodesIn(int from, int to) const;
    // What the kept node rows hold for: the change counts of both stores
    // (rows moved, counts changed, objects written) and of the graphics
    // (a graphic given or taken, a kind turned to or from a node). Rows
    // hidden or shown keep their real indexes: those moves restamp a list
    // that held before them.
    struct TNodeRowsStamp {
        std::uint64_t Shown = 0;
        std::uint64_t Hidden = 0;
        std::uint64_t Graphics = 0;
        bool operator==(const TNodeRowsStamp &) const = default;
    };
    TNodeRowsStamp NodeRowsStamp() const;
    bool NodeRowsKept() const { return m_nodeRowsKept && m_nodeRowsStamp == NodeRowsStamp(); }
    void ShiftLevels(int fromRow, int toRow, int delta);
    void SetLevel(int realRow, int level);
    void HideByNode(const std::vector<std::pair<int, int>> &ranges);
    void ShowByNode(const std::vector<std::pair<int, int>> &ranges);
    void ExpandBody(int realRow);
    // The block rows (From, To) a node shows when expanded, without the
    // blocks of nested nodes that stay contracted.
    void ExpandRanges(int realRow, std::vector<std::pair<int, int>> &ranges) const;
    void AdjustSpanAndCounter(int realRow, int delta);

    std::unique_ptr<TExtGridHost> m_ownedHost;
    TExtGridHost &m_ext;
    platform::TGridLayout &m_layoutRw;

    TMouseActions m_mouseActions;
    TShowModified m_showModified;
    TFloatingFooter m_floatingFooter;
    TSortSettings m_sortSettings;
    TSortIndexList m_sortIndexes;
    TIntList m_columnOrder;
    TCellNode m_cellNode;
    int FNumNodes = 0;
    // NodeRealRows' list and what it holds for.
    mutable std::vector<int> m_nodeRows;
    mutable TNodeRowsStamp m_nodeRowsStamp;
    mutable bool m_nodeRowsKept = false;

    platform::TCellStore m_hiddenStore;
    // Whether m_hiddenStore may hold objects: false while it surely holds
    // none (it was empty, or only rows of a grid without properties went
    // in), so that showing rows need not look at each for properties.
    bool m_hiddenObjects = false;
    std::vector<THiddenRow> m_hiddenRows;
    std::vector<THiddenCol> m_hiddenCols;
    // The rows on their way between the two stores (empty between calls;
    // its room stays for the next hide or show).
    std::vector<platform::TCellStore::TRowPtr> m_movingRows;
    int FFilterLevel = 0;

    // Indexed by real row; shorter lists read 0 past their end.
    std::vector<quint8> m_modifiedRows;
    std::vector<quint8> m_disabledRows;
    std::vector<quint8> m_rowSelect;
    // Indexed by displayed column.
    std::vector<quint8> m_colSelect;
    std::vector<int> m_selectedRows;
    bool FUseEnabledRows = false;
    bool FSelChange = false;

    std::vector<TGridChangeNotifier *> m_notifiers;
    ICellChecker *m_cellChecker = nullptr;
    IColumnStatistics *m_statistics = nullptr;
    std::unique_ptr<platform::TStringList> m_columnHeaders;
    std::unique_ptr<platform::TStringList> m_rowHeaders;

    // The widest the store has been: objects are never stored beyond it.
    int m_colHighWater = 0;
    QString FCheckTrue = QStringLiteral("Y");
    QString FCheckFalse = QStringLiteral("N");
    int m_quiet = 0;
    int FUpdateCount = 0;
    bool m_redrawOff = false;
    bool FFixedRowAlways = false;
    bool FFixedColAlways = false;
    int FFixedRowsMin = 0;
    int FFixedColsMin = 0;
    int FFixedFooters = 0;
    int FFixedRightCols = 0;
    int FMaxRowCount = 0;
    int FMaxColCount = 0;
    bool FEnhRowColMove = true;
    bool FClearTextOnly = false;
    bool FNilObjects = false;
    bool FSaveHiddenCells = false;
    bool FBlockCellChange = false;
    bool FSelHidden = false;
    platform::TRect FOldSelection;
    QString FFloatFormat = QStringLiteral("%.2f");
    int FGroupColumn = -1;
    TFilterGroupState m_filterGroupState;
    TIntList m_sortRowXRef{0};
    bool FSaveFixedCells = true;
    bool FSaveFixedCols = false;
    bool FSaveFixedRows = false;
    std::vector<int> m_printWidths = std::vector<int>(512, 0);
    std::vector<int> m_printOffsets = std::vector<int>(512, 0);
    bool FShowNullDates = true;
};

} // namespace grid
