#pragma once
// Settings groups the grid owns whose own machinery (the footer strip, the
// search bar, sorting, grouping, filtering, drag and drop, balloons,
// progress bars, the focus frame, outline nodes) comes with later parts of
// the grid. Each holds the fields the cell model and the grid object read,
// copies itself with Assign (from its own class only; other sources are
// ignored) and reports changes through OnChange where the grid listens.

#include "grid/core/BehaviourSettings.h"
#include "grid/core/GridTypes.h"

#include "platform/core/Collections.h"
#include "platform/core/Colors.h"
#include "platform/core/Persistent.h"
#include "platform/core/Property.h"

#include <QString>

#include <functional>

namespace grid {

class TExtGridCells;

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

// The footer strip's settings. Visible and FooterStyle decide whether the
// grid's last row is its footer row: while both hold (visible, fixed last
// row) the grid has one fixed footer and does not paint its last row.
class TFloatingFooter : public platform::TPersistent {
public:
    explicit TFloatingFooter(TExtGridCells *grid = nullptr) : m_grid(grid) {}

    // Copies CalculateHiddenRows, Color, Column, CustomTemplate,
    // FooterStyle, ShowHint and Visible (through its setter).
    void Assign(const platform::TPersistent *source) override;

    bool Visible() const { return FVisible; }
    // Stores; FixedFooters := 1 while visible in the fixed-last-row style,
    // else 0; the grid's hidden last row follows; the grid repaints.
    void SetVisible(bool value);
    TFooterStyle FooterStyle() const { return FFooterStyle; }
    // Stores; the hidden last row follows (style fsFixedLastRow and
    // Visible); the grid repaints.
    void SetFooterStyle(TFooterStyle value);
    // The grid's last row is the footer row now.
    bool IsFixedLastRow() const { return FVisible && FFooterStyle == fsFixedLastRow; }
    // The calculation kind of column ACol, kept in the cell properties of
    // the grid's last row (acNONE when that cell has none, or outside the
    // grid). Writing creates them, stores the kind and has the grid
    // calculate the column at once (which the footer strip shows while it
    // is visible in the fixed-last-row style); a column outside the grid
    // changes nothing.
    TColumnCalcType ColumnCalc(int ACol) const;
    void SetColumnCalc(int ACol, TColumnCalcType value);

    PLATFORM_PROPERTY(bool, CalculateHiddenRows) = true;
    PLATFORM_PROPERTY(platform::TColor, Color) = platform::clBtnFace;
    PLATFORM_PROPERTY(platform::TColor, BorderColor) = platform::clNone;
    PLATFORM_PROPERTY(int, Column) = 0;
    PLATFORM_PROPERTY(QString, CustomTemplate);
    PLATFORM_PROPERTY(bool, ShowHint) = false;
    PLATFORM_PROPERTY(bool, EnableCalculation) = true;
    PLATFORM_PROPERTY(int, Height) = 22;

public:
    // Supplies the text of acCUSTOM cells when the grid has no handler.
    std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)> OnCalcFooter;

private:
    void Apply();

    TExtGridCells *m_grid;
    bool FVisible = false;
    TFooterStyle FFooterStyle = fsFixedLastRow;
};

enum TSortDirection { sdAscending, sdDescending };
enum TSortBlankPosition { blFirst, blLast };
enum TIndexSortKey { ikShift, ikCtrl };

// What a change of the sort settings asks of the grid.
enum TSortSettingsChange {
    scGrid,      // repaint the whole grid (glyphs shown or hidden)
    scHeaderRow, // repaint the last fixed row (header colours, glyphs removed)
};

// Every option the comparison, the row sort, the grouping and the header
// read, and the sort state as a short text ("u2", "d0", "i;u1;d3"). The
// cell model owns it and keeps Column and the index list in step when
// columns move. The glyph pictures live with the grid widget (SortGlyphs).
class TSortSettings : public platform::TPersistent {
public:
    explicit TSortSettings(TExtGridCells *grid = nullptr) : m_grid(grid) {}

    // Copies every option except IgnoreCase and SortOnVirtualCells; other
    // classes are ignored.
    void Assign(const platform::TPersistent *source) override;

    // "i;" and the index list when IndexShow, else "u" or "d" and Column.
    QString SaveToString() const;
    // Restores a text of SaveToString and sorts by it (OnSort). The text is
    // checked whole before anything changes: an empty text does nothing;
    // one character raises platform::Exception "Invalid sort settings
    // specifier"; a column part that is no integer is ignored. Otherwise
    // Show is set, and a text holding "i;" sets IndexShow and loads the
    // index list from what follows (an indexed sort when it is not empty);
    // any other text clears IndexShow, sets Direction (ascending when the
    // text holds "u") and Column from the text after its first character.
    void LoadFromString(const QString &value);
    // No sorted column, no index entries; the glyphs go (scHeaderRow).
    void Remove();
    void ToggleDirection() { FDirection = FDirection == sdAscending ? sdDescending : sdAscending; }

    bool Show() const { return FShow; }
    // Stores; a change repaints the grid (scGrid).
    void SetShow(bool value);
    int Row() const { return FRow; }
    // The sort row must be a fixed row: a value not below the grid's
    // FixedRows raises platform::Exception "Sort row should be smaller than
    // number of fixed rows" and keeps the old one.
    void SetRow(int value);
    platform::TColor HeaderColor() const { return FHeaderColor; }
    platform::TColor HeaderColorTo() const { return FHeaderColorTo; }
    platform::TColor HeaderMirrorColor() const { return FHeaderMirrorColor; }
    platform::TColor HeaderMirrorColorTo() const { return FHeaderMirrorColorTo; }
    // Each stores; a change repaints the header row (scHeaderRow).
    void SetHeaderColor(platform::TColor value) { SetHeader(FHeaderColor, value); }
    void SetHeaderColorTo(platform::TColor value) { SetHeader(FHeaderColorTo, value); }
    void SetHeaderMirrorColor(platform::TColor value) { SetHeader(FHeaderMirrorColor, value); }
    void SetHeaderMirrorColorTo(platform::TColor value) { SetHeader(FHeaderMirrorColorTo, value); }

    // Multi-column sorting on the grid's sort index list.
    PLATFORM_PROPERTY(bool, IndexShow) = false;
    // A tie is broken by the following columns (or index entries).
    PLATFORM_PROPERTY(bool, Full) = true;
    // Only the sort column's cells move.
    PLATFORM_PROPERTY(bool, SingleColumn) = false;
    // Empty cells take no part in the order and go where BlankPos says.
    PLATFORM_PROPERTY(bool, IgnoreBlanks) = false;
    PLATFORM_PROPERTY(TSortBlankPosition, BlankPos) = blFirst;
    // The kind of data is detected per pair of cells (else plain text).
    PLATFORM_PROPERTY(bool, AutoFormat) = true;
    PLATFORM_PROPERTY(TSortDirection, Direction) = sdAscending;
    // With fixed columns, column 0 keeps its contents while rows move.
    PLATFORM_PROPERTY(bool, NormalCellsOnly) = false;
    // Fixed columns show sort glyphs and can be clicked.
    PLATFORM_PROPERTY(bool, FixedCols) = false;
    // The sorted column; -1: none.
    PLATFORM_PROPERTY(int, Column) = -1;
    PLATFORM_PROPERTY(bool, AutoColumnMerge) = false;
    // The background of an index number in an index column's header.
    PLATFORM_PROPERTY(platform::TColor, IndexColor) = 0x00FFFF;
    // The direction a header click starts a new column with.
    PLATFORM_PROPERTY(TSortDirection, InitSortDirection) = sdAscending;
    // A further click restores the unsorted order.
    PLATFORM_PROPERTY(bool, UndoSort) = false;
    PLATFORM_PROPERTY(bool, AutoSortForGrouping) = true;
    // Compare the displayed texts (merged cells by their base cell); off:
    // the stored texts.
    PLATFORM_PROPERTY(bool, SortOnVirtualCells) = true;
    // Text comparison ignores letter case.
    PLATFORM_PROPERTY(bool, IgnoreCase) = false;
    // The key that adds a clicked column to the index list.
    PLATFORM_PROPERTY(TIndexSortKey, IndexSortKey) = ikShift;

public:
    std::function<void(TSortSettings *Sender, TSortSettingsChange What)> OnChange;
    // Sort now by the settings (Indexed: by the grid's sort index list).
    std::function<void(TSortSettings *Sender, bool Indexed)> OnSort;

private:
    void Report(TSortSettingsChange what)
    {
        if (OnChange)
            OnChange(this, what);
    }
    void SetHeader(platform::TColor &field, platform::TColor value)
    {
        if (platform::SetIfChanged(field, value))
            Report(scHeaderRow);
    }

    TExtGridCells *m_grid;
    bool FShow = false;
    int FRow = 0;
    platform::TColor FHeaderColor = platform::clNone;
    platform::TColor FHeaderColorTo = platform::clNone;
    platform::TColor FHeaderMirrorColor = platform::clNone;
    platform::TColor FHeaderMirrorColorTo = platform::clNone;
};

// The search bar's settings: what it shows (captions, hints, which
// controls, colours) and how its typing searches. The captions and hints
// start empty (a grid set up in code gives them). Changes of what the bar
// shows report through OnChange; the search options are plain stores read
// at each search.
enum TSearchDirection { sdTopBottom, sdLeftRight };

class TSearchFooter : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    PLATFORM_PROPERTY_REPORTED(bool, AutoThemeAdapt, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Color, Changed) = 0xFFFFFF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, ColorTo, Changed) = platform::clBtnFace;
    PLATFORM_PROPERTY_REPORTED(QString, FindNextCaption, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, FindPrevCaption, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, HighLightCaption, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, MatchCaseCaption, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, HintClose, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, HintFindNext, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, HintFindPrev, Changed);
    PLATFORM_PROPERTY_REPORTED(QString, HintHighlight, Changed);
    PLATFORM_PROPERTY_REPORTED(bool, ShowClose, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(bool, ShowFindNext, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(bool, ShowFindPrev, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(bool, ShowHighLight, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(bool, ShowMatchCase, Changed) = true;
    // Search while the text is typed.
    PLATFORM_PROPERTY(bool, AutoSearch) = true;
    // Occurrences stay highlighted.
    PLATFORM_PROPERTY(bool, AlwaysHighLight) = false;
    // The column searched; -1 all.
    PLATFORM_PROPERTY(int, SearchColumn) = -1;
    PLATFORM_PROPERTY(bool, SearchActiveColumnOnly) = false;
    PLATFORM_PROPERTY(bool, SearchMatchStart) = false;
    PLATFORM_PROPERTY(bool, SearchFixedCells) = false;
    PLATFORM_PROPERTY(bool, SearchHiddenRows) = false;
    PLATFORM_PROPERTY(TSearchDirection, SearchDirection) = sdTopBottom;
    // The text of the previous button search.
    PLATFORM_PROPERTY(QString, LastSearch);

public:
    platform::TNotifyEvent OnChange;

private:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
    bool FVisible = false;
};

// Grouping: how grouped rows look (header and summary rows, their colours
// and lines, the group count) and whether a group's header selects or
// checks its rows. clNone leaves a colour as the row has it.
class TGrouping : public platform::TPersistent {
public:
    // Copies GroupCountFormat, the header and summary colours, HeaderUnderline,
    // MergeHeader, MergeSummary, ShowGroupCount, SummaryLine, AutoCheckGroup
    // and AutoSelectGroup; not Summary, the line widths or the line colours.
    void Assign(const platform::TPersistent *source) override;

    // The header row's cells from column 1 on are one merged cell.
    PLATFORM_PROPERTY(bool, MergeHeader) = false;
    PLATFORM_PROPERTY(bool, MergeSummary) = false;
    PLATFORM_PROPERTY(platform::TColor, HeaderColor) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, SummaryColor) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, HeaderColorTo) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, HeaderTextColor) = platform::clNone;
    // A summary row follows every group.
    PLATFORM_PROPERTY(bool, Summary) = false;
    PLATFORM_PROPERTY(platform::TColor, SummaryTextColor) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, SummaryColorTo) = platform::clNone;
    PLATFORM_PROPERTY(bool, HeaderUnderline) = false;
    PLATFORM_PROPERTY(bool, SummaryLine) = false;
    PLATFORM_PROPERTY(int, SummaryLineWidth) = 2;
    PLATFORM_PROPERTY(int, HeaderLineWidth) = 2;
    PLATFORM_PROPERTY(platform::TColor, SummaryLineColor) = 0xFF0000;
    PLATFORM_PROPERTY(platform::TColor, HeaderLineColor) = 0xFF0000;
    PLATFORM_PROPERTY(bool, ShowGroupCount) = false;
    PLATFORM_PROPERTY(QString, GroupCountFormat);
    PLATFORM_PROPERTY(bool, AutoSelectGroup) = false;
    PLATFORM_PROPERTY(bool, AutoCheckGroup) = false;
};

// Outline nodes: how node rows look and behave. Setting NodeType,
// ShowTree, ShowTreeFull, TreeColor or NodeIndent to a new value fires
// OnChange (the grid repaints). The expand and contract glyphs live with
// the grid widget (NodeGlyphs), as the sort glyphs do; the grid's Assign
// copies them with these settings.
enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

class TCellNode : public platform::TPersistent {
public:
    // Every property; fires OnChange once.
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(platform::TColor, Color) = 0xC0C0C0;
    PLATFORM_PROPERTY(platform::TColor, NodeColor) = 0;
    // Expanding a node contracts every other expanded node first.
    PLATFORM_PROPERTY(bool, ExpandOne) = false;

public:
    int NodeIndent() const { return FNodeIndent; }
    void SetNodeIndent(int value) { Store(FNodeIndent, value); }
    TNodeType NodeType() const { return FNodeType; }
    void SetNodeType(TNodeType value) { Store(FNodeType, value); }
    bool ShowTree() const { return FShowTree; }
    void SetShowTree(bool value) { Store(FShowTree, value); }
    bool ShowTreeFull() const { return FShowTreeFull; }
    void SetShowTreeFull(bool value) { Store(FShowTreeFull, value); }
    platform::TColor TreeColor() const { return FTreeColor; }
    void SetTreeColor(platform::TColor value) { Store(FTreeColor, value); }

public:
    platform::TNotifyEvent OnChange;

private:
    template <typename T>
    void Store(T &field, T value)
    {
        if (platform::SetIfChanged(field, value) && OnChange)
            OnChange(this);
    }

    int FNodeIndent = 12;
    TNodeType FNodeType = cnXP;
    bool FShowTree = true;
    bool FShowTreeFull = true;
    platform::TColor FTreeColor = 0x808080;
};

// Whether rich text is offered by drags from a grid and taken by drops on
// one, for every grid of the program: the grid whose OleDropRTF was set
// last decides. Off at the start.
bool RTFDropEnabled();
void SetRTFDropEnabled(bool value);

// Drag and drop: whether the grid takes drops and starts drags, what a drop
// accepts and what a drop or a drag does with rows and columns.
class TDragDropSettings : public platform::TPersistent {
public:
    // Copies every field (OleDropRTF without touching the program-wide
    // switch).
    void Assign(const platform::TPersistent *source) override;

    // The grid takes drops from anywhere.
    PLATFORM_PROPERTY(bool, OleDropTarget) = false;
    // A drag from the grid's selection (or header) starts a drag.
    PLATFORM_PROPERTY(bool, OleDropSource) = false;
    PLATFORM_PROPERTY(bool, OleAcceptText) = true;
    PLATFORM_PROPERTY(bool, OleAcceptFiles) = true;
    PLATFORM_PROPERTY(bool, OleAcceptURLs) = true;
    PLATFORM_PROPERTY(bool, ShowCells) = true;
    // A row-select grid drags and copies its selection's whole rows, and
    // dropped text starts in column 0.
    PLATFORM_PROPERTY(bool, OleEntireRows) = false;
    // A move out of a row-select grid removes the dragged rows.
    PLATFORM_PROPERTY(bool, OleRemoveRows) = false;
    // Dropped text goes into new rows.
    PLATFORM_PROPERTY(bool, OleInsertRows) = false;
    // With OleEntireRows, a drop below the last row appends.
    PLATFORM_PROPERTY(bool, OleAppendRows) = false;
    // A move out of the grid never empties the dragged cells.
    PLATFORM_PROPERTY(bool, OleCopyAlways) = false;
    // A drag from a header cell drags its column.
    PLATFORM_PROPERTY(bool, OleColumnDragDrop) = false;
    // A dropped column number moves that column to the drop column.
    PLATFORM_PROPERTY(bool, OleColumnReorder) = false;
    // Only drags begun in a header cell start a drag.
    PLATFORM_PROPERTY(bool, OleColumnsOnly) = false;

public:
    bool OleDropRTF() const { return FOleDropRTF; }
    // Also sets the program-wide RTFDropEnabled.
    void SetOleDropRTF(bool value);

private:
    bool FOleDropRTF = false;
};

// Scrolling while something is dragged over the grid's margins.
class TDragScrollOptions : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, Active) = false;
    PLATFORM_PROPERTY(int, InitialDelay) = 300;
    PLATFORM_PROPERTY(int, RepeatDelay) = 100;
    PLATFORM_PROPERTY(int, TopMargin) = 10;
    PLATFORM_PROPERTY(int, BottomMargin) = 10;
    PLATFORM_PROPERTY(int, LeftMargin) = 10;
    PLATFORM_PROPERTY(int, RightMargin) = 10;
};

// Balloon hints: switching Enable fires OnEnableChange (the grid makes or
// frees its balloon window). The delays are in milliseconds, -1 keeping the
// balloon's defaults; clNone colours keep the hint colours; Transparency 0
// is opaque, else the balloon shows at opacity 255 - Transparency.
class TBalloonSettings : public platform::TPersistent {
public:
    // Copies the colours, the delays and Enable (through SetEnable, so the
    // grid's balloon follows); Transparency stays.
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(int, AutoHideDelay) = -1;
    PLATFORM_PROPERTY(int, InitialDelay) = -1;
    PLATFORM_PROPERTY(int, ReshowDelay) = -1;

public:
    bool Enable() const { return FEnable; }
    void SetEnable(bool value);

    // The look of the balloons (clNone: the system's colour); Transparency
    // 0 is opaque. Assign copies the colours, not the transparency.
    PLATFORM_PROPERTY(platform::TColor, BackgroundColor) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, TextColor) = platform::clNone;
    PLATFORM_PROPERTY(int, Transparency) = 0;

public:
    platform::TNotifyEvent OnEnableChange;

private:
    bool FEnable = false;
};

// The look of the multi-level progress bars of ctXPProgress cells: four
// levels of colour pairs chosen by the percentage against Level1Perc and
// Level2Perc, a border, stacking, the percentage text. Every setter stores
// a value that differs and then fires OnChange (the grid repaints).
enum TProgressStyle { psXP, psClassic };

class TGridProgressAppearance : public platform::TPersistent {
public:
    // Every property from another progress appearance (not OnChange), then
    // one OnChange; other sources are ignored.
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY_REPORTED(platform::TColor, CompleteColor, Changed) = 0x0000FF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, CompleteFontColor, Changed) = 0xFF0000;
    // clNone: the cell's brush colour.
    PLATFORM_PROPERTY_REPORTED(platform::TColor, UnCompleteColor, Changed) = platform::clNone;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, UnCompleteFontColor, Changed) = platform::clWindowText;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level0Color, Changed) = 0x00FF00;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level0ColorTo, Changed) = 0xE1FFE1;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level1Color, Changed) = 0x00FFFF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level1ColorTo, Changed) = 0xCAFFFF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level2Color, Changed) = 0x53A9FF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level2ColorTo, Changed) = 0xA8D3FF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level3Color, Changed) = 0x0000FF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Level3ColorTo, Changed) = 0xCACAFF;
    PLATFORM_PROPERTY_REPORTED(int, Level1Perc, Changed) = 70;
    PLATFORM_PROPERTY_REPORTED(int, Level2Perc, Changed) = 90;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, BorderColor, Changed) = 0x000000;
    PLATFORM_PROPERTY_REPORTED(bool, ShowBorder, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, Stacked, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, ShowPercentage, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(bool, CompletionSmooth, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(bool, ShowGradient, Changed) = true;
    PLATFORM_PROPERTY_REPORTED(int, Steps, Changed) = 11;
    PLATFORM_PROPERTY_REPORTED(TProgressStyle, Style, Changed) = psXP;

public:
    platform::TNotifyEvent OnChange;

private:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
};

// The focus frame shown around an open editor.
class TFocusHelper : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, Enabled) = false;
};

// The look of the filter lists a header cell's button opens. The list's
// font and the button's two glyphs live with the grid widget
// (FilterDropDownFont, FilterGlyphs), as the sort glyphs do; a glyph
// changed there fires OnChange (the grid repaints).
class TFilterDropDown : public platform::TPersistent {
public:
    // Copies Color, ColumnWidth, Height and Width (the grid's Assign copies
    // the font and glyphs); not AutoSize.
    void Assign(const platform::TPersistent *source) override;

    // The list is as wide as its widest entry.
    PLATFORM_PROPERTY(bool, AutoSize) = false;
    PLATFORM_PROPERTY(int, Height) = 150;
    PLATFORM_PROPERTY(int, Width) = 150;
    // The list takes the column's width.
    PLATFORM_PROPERTY(bool, ColumnWidth) = false;
    PLATFORM_PROPERTY(platform::TColor, Color) = platform::clWindow;

public:
    platform::TNotifyEvent OnChange;
};

// One condition of the grid's filter: which cell text of which column is
// tested, how, and how the result joins the result so far.
enum TFilterOperation { foSHORT, foNONE, foAND, foXOR, foOR };
enum TFilterCells { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
enum TFilterMethod { fmExpression, fmLiteral };

class TFilterData : public platform::TCollectionItem {
public:
    // Copies Column, Condition, CaseSensitive, Data, Prefix, Suffix and
    // Operation (not Method).
    void Assign(const platform::TPersistent *source) override;

    // The real column tested.
    PLATFORM_PROPERTY(int, Column) = 0;
    // An empty condition always matches.
    PLATFORM_PROPERTY(QString, Condition);
    PLATFORM_PROPERTY(bool, CaseSensitive) = true;
    // Cut off the value's end and start before the test.
    PLATFORM_PROPERTY(QString, Suffix);
    PLATFORM_PROPERTY(QString, Prefix);
    PLATFORM_PROPERTY(TFilterOperation, Operation) = foSHORT;
    PLATFORM_PROPERTY(TFilterCells, Data) = fcVirtual;
    PLATFORM_PROPERTY(TFilterMethod, Method) = fmExpression;
};

// The grid's filter conditions, in the order they are tested. Owner: the
// grid (told to repaint a column's header when its conditions go).
class TFilter : public platform::TCollection {
public:
    TFilter();

    // A new item at the end: foNONE when it is the only one, else foAND.
    TFilterData *Add();
    // A plain new item at the end (foSHORT); the index is not used.
    TFilterData *Insert(int index);
    TFilterData *Items(int index) const { return static_cast<TFilterData *>(GetItem(index)); }
    // The first condition of a column, made through Add when there is none.
    TFilterData *ColFilter(int col);
    TFilterData *GetColFilter(int col) { return ColFilter(col); }
    // Whether a condition that is not empty is set for the column.
    bool HasFilter(int col) const;
    // Deletes every condition of the column, last first; then OnColumnRemoved.
    void RemoveColumnFilter(int col);

    // The grid repaints the column's header cell.
    std::function<void(int col)> OnColumnRemoved;
};

} // namespace grid
