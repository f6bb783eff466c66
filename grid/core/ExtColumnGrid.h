#pragma once
// The column grid: a string grid whose per-column behaviour lives in a
// collection of column items, one per real column (hidden ones included).
//
// - Each cell-property query asks the column item first; the inherited
//   answer (with its events) follows or is skipped as each override says.
// - The collection follows the column count (new items copy the visuals of
//   the item before them), column moves (an item travels with its column)
//   and insertions and removals; adding an item at run time raises the
//   column count. Item headers and the grid's ColumnHeaders stay in step.
// - The organisation (the column order as laid out) is each item's DefIdx;
//   it can be saved to and restored from an INI file. Restoring changes
//   nothing unless the saved positions form a permutation of the columns.
// - The column settings stream in the toolkit's binary component format
//   ("TPF0", a TExtColumnGridIO with one Items collection). Loading reads
//   the whole stream first and changes nothing when it is truncated,
//   malformed or names an unknown property (EReadError); widths and headers
//   then apply to the columns the grid has, and the collection keeps one
//   item per column.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/ColumnStream.h"

#include "platform/controls/Menus.h"
#include "platform/core/BinaryComponentStream.h"
#include "platform/core/Collections.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QIODevice;

namespace grid {

class TExtColumnGrid;
class TGridColumnCollection;

enum TColumnPopupType {
    cpFixedCellsRClick,
    cpFixedCellsLClick,
    cpNormalCellsRClick,
    cpNormalCellsLClick,
    cpAllCellsRClick,
    cpAllCellsLClick
};

class TGridColumnItem : public platform::TCollectionItem {
public:
    // Null collection: a spare item (colour 0, default fonts, no reports).
    explicit TGridColumnItem(TGridColumnCollection *collection);

    // From another column item only; plain stores, no reports (see the
    // list in the source). ColumnPopupType and the two print switches stay.
    void Assign(const platform::TPersistent *source) override;
    // The same, but colour and font from this item's grid and without the
    // combo items, drop-down count, header font, header, name and tag.
    void AssignVisuals(const platform::TPersistent *source);
    QString GetDisplayName() const override;

    TExtColumnGrid *Grid() const;

    int AutoMinSize() const { return FAutoMinSize; }
    void SetAutoMinSize(int value) { FAutoMinSize = value; }
    int AutoMaxSize() const { return FAutoMaxSize; }
    void SetAutoMaxSize(int value) { FAutoMaxSize = value; }
    platform::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(platform::TAlignment value);
    TCellBorders Borders() const { return FBorders; }
    void SetBorders(TCellBorders value);
    const platform::TPen &BorderPen() const { return FBorderPen; }
    void SetBorderPen(const platform::TPen &value);
    const QString &CheckFalse() const { return FCheckFalse; }
    void SetCheckFalse(const QString &value) { FCheckFalse = value; }
    const QString &CheckTrue() const { return FCheckTrue; }
    void SetCheckTrue(const QString &value) { FCheckTrue = value; }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor value);
    platform::TPopupMenu *ColumnPopup() const { return FColumnPopup; }
    void SetColumnPopup(platform::TPopupMenu *value) { FColumnPopup = value; }
    TColumnPopupType ColumnPopupType() const { return FColumnPopupType; }
    void SetColumnPopupType(TColumnPopupType value) { FColumnPopupType = value; }
    const QStringList &ComboItems() const { return FComboItems; }
    void SetComboItems(const QStringList &value) { FComboItems = value; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    int EditLength() const { return FEditLength; }
    void SetEditLength(int value) { FEditLength = value; }
    TEditLink *EditLink() const { return FEditLink; }
    // The grid is told when the link is freed, and forgets it in every item.
    void SetEditLink(TEditLink *value);
    const QString &EditMask() const { return FEditMask; }
    void SetEditMask(const QString &value) { FEditMask = value; }
    TEditorType Editor() const { return FEditor; }
    void SetEditor(TEditorType value);
    const QStringList &Filter() const { return FFilter; }
    void SetFilter(const QStringList &value);
    bool FilterCaseSensitive() const { return FFilterCaseSensitive; }
    void SetFilterCaseSensitive(bool value) { FFilterCaseSensitive = value; }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool value);
    const QString &FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const QString &value);
    const platform::TFont &Font() const { return FFont; }
    void SetFont(const platform::TFont &value);
    const QString &Header() const { return FHeader; }
    // Also writes row 0 (with fixed rows, outside column moves) and
    // rebuilds the grid's ColumnHeaders.
    void SetHeader(const QString &value);
    platform::TAlignment HeaderAlignment() const { return FHeaderAlignment; }
    void SetHeaderAlignment(platform::TAlignment value);
    const platform::TFont &HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const platform::TFont &value);
    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value; }
    int MaxSize() const { return FMaxSize; }
    void SetMaxSize(int value) { FMaxSize = value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    bool Password() const { return FPassword; }
    void SetPassword(bool value);
    bool PrintBorderCustom() const { return FPrintBorderCustom; }
    void SetPrintBorderCustom(bool value) { FPrintBorderCustom = value; }
    TCellBorders PrintBorders() const { return FPrintBorders; }
    void SetPrintBorders(TCellBorders value) { FPrintBorders = value; }
    const platform::TPen &PrintBorderPen() const { return FPrintBorderPen; }
    void SetPrintBorderPen(const platform::TPen &value) { FPrintBorderPen = value; }
    platform::TColor PrintColor() const { return FPrintColor; }
    void SetPrintColor(platform::TColor value) { FPrintColor = value; }
    bool PrintFontCustom() const { return FPrintFontCustom; }
    void SetPrintFontCustom(bool value) { FPrintFontCustom = value; }
    const platform::TFont &PrintFont() const { return FPrintFont; }
    void SetPrintFont(const platform::TFont &value) { FPrintFont = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool ShowBands() const { return FShowBands; }
    void SetShowBands(bool value);
    TSortStyle SortStyle() const { return FSortStyle; }
    void SetSortStyle(TSortStyle value) { FSortStyle = value; }
    const QString &SortPrefix() const { return FSortPrefix; }
    void SetSortPrefix(const QString &value) { FSortPrefix = value; }
    const QString &SortSuffix() const { return FSortSuffix; }
    void SetSortSuffix(const QString &value) { FSortSuffix = value; }
    int SpinMax() const { return FSpinMax; }
    void SetSpinMax(int value) { FSpinMax = value; }
    int SpinMin() const { return FSpinMin; }
    void SetSpinMin(int value) { FSpinMin = value; }
    int SpinStep() const { return FSpinStep; }
    void SetSpinStep(int value) { FSpinStep = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    // The grid's width of the column (0 outside a collection); setting it
    // stores the value and sizes the column.
    int Width() const;
    void SetWidth(int value);
    int StoredWidth() const { return FWidth; }
    void SetStoredWidth(int value) { FWidth = value; }

    // The column's place in the saved organisation.
    int DefIdx = 0;

    // The grid's cells of this column.
    QString Rows(int row) const;
    void SetRows(int row, const QString &value);
    int Ints(int row) const;
    void SetInts(int row, int value);
    double Floats(int row) const;
    void SetFloats(int row, double value);

    // The item's settings as the column stream holds them, and the same
    // put back (plain stores; the popup menu stays).
    TColumnSettings Settings() const;
    void SetSettings(const TColumnSettings &settings);
    // The item as stream properties, in their stream order.
    platform::TStreamItem ToStream() const;
    // Applies stream properties (plain stores); EReadError for an unknown
    // property or a value of the wrong kind, and the item stays as it was.
    void FromStream(const platform::TStreamItem &properties);

private:
    friend class TExtColumnGrid;
    TGridColumnCollection *Columns() const;
    void Changed();
    void Repaint();
    void CopyCommon(const TGridColumnItem &s);

    int FAutoMinSize = 0;
    int FAutoMaxSize = 0;
    platform::TAlignment FAlignment = platform::taLeftJustify;
    TCellBorders FBorders;
    platform::TPen FBorderPen{0xC0C0C0, 1, platform::psSolid};
    QString FCheckFalse = QStringLiteral("N");
    QString FCheckTrue = QStringLiteral("Y");
    platform::TColor FColor = 0;
    QPointer<platform::TPopupMenu> FColumnPopup;
    TColumnPopupType FColumnPopupType = cpFixedCellsRClick;
    QStringList FComboItems;
    int FDropDownCount = 8;
    int FEditLength = 0;
    TEditLink *FEditLink = nullptr;
    QString FEditMask;
    TEditorType FEditor = edNormal;
    QStringList FFilter;
    bool FFilterCaseSensitive = false;
    bool FFixed = false;
    QString FFloatFormat;
    platform::TFont FFont;
    QString FHeader;
    platform::TAlignment FHeaderAlignment = platform::taLeftJustify;
    platform::TFont FHeaderFont;
    int FMinSize = 0;
    int FMaxSize = 0;
    QString FName;
    bool FPassword = false;
    bool FPrintBorderCustom = true;
    TCellBorders FPrintBorders{cbTop, cbLeft, cbRight, cbBottom};
    platform::TPen FPrintBorderPen{platform::clBlack, 1, platform::psSolid};
    platform::TColor FPrintColor = platform::clWhite;
    bool FPrintFontCustom = true;
    platform::TFont FPrintFont;
    bool FReadOnly = false;
    bool FShowBands = false;
    TSortStyle FSortStyle = ssAutomatic;
    QString FSortPrefix;
    QString FSortSuffix;
    int FSpinMax = 0;
    int FSpinMin = 0;
    int FSpinStep = 1;
    int FTag = 0;
    int FWidth = 50;
};

class TGridColumnCollection : public platform::TCollection {
public:
    explicit TGridColumnCollection(TExtColumnGrid *owner);

    TExtColumnGrid *Grid() const { return FOwner; }
    platform::TPersistent *GetOwner() const override;

    // A new item at the end, with the visuals of the item before it.
    TGridColumnItem *Add();
    // A new item (with its start values) at Index.
    TGridColumnItem *Insert(int index);
    TGridColumnItem *Items(int index) const { return static_cast<TGridColumnItem *>(GetItem(index)); }

    // Every item's DefIdx := its index (after bringing the collection to
    // the column count).
    void SetOrganization();
    // Moves the columns until each stands at its DefIdx; nothing when the
    // DefIdx values are not a permutation of the indexes.
    void ResetOrganization();

    // While true, item reports do not resize the grid.
    bool FNoRecursiveUpdate = false;

protected:
    void Update(platform::TCollectionItem *item) override;

private:
    friend class TGridColumnItem;
    void ItemChanged(TGridColumnItem *item);
    TExtColumnGrid *FOwner;
};

using TColumnPopupEvent =
    std::function<void(platform::TObject *Sender, int ACol, int ARow, platform::TPopupMenu *PopupMenu)>;
using TAfterColumnMovedEvent = std::function<void(platform::TObject *Sender, int FromIndex, int ToIndex)>;

class TExtColumnGrid : public TExtStringGrid {
public:
    explicit TExtColumnGrid(QWidget *parent = nullptr);
    ~TExtColumnGrid() override;

    TGridColumnCollection &Columns() { return *FColumnCollection; }
    const TGridColumnCollection &Columns() const { return *FColumnCollection; }
    void SetColumns(const TGridColumnCollection &value) { FColumnCollection->Assign(&value); }

    // The inherited count change, then one item per column.
    void SetColCount(int value);
    void Loaded() override;
    // The first item of that name (letter case counts), or null.
    TGridColumnItem *GetColumnByName(const QString &value) const;

    void InsertCols(int colIndex, int count) override;
    void RemoveCols(int colIndex, int count) override;
    void Group(int col) override;
    void UnGroup() override;

    // The column settings in the binary component format; see the file
    // comment for loading.
    void SaveColumnsToStream(QIODevice &stream);
    void LoadColumnsFromStream(QIODevice &stream);
    QByteArray ColumnsToBytes();
    void ColumnsFromBytes(const QByteArray &bytes);

    // The organisation as "CP<i>" = DefIdx in Section of the INI file Key.
    void SaveColumnPositions(const QString &key, const QString &section);
    void LoadColumnPositions(const QString &key, const QString &section);
    void SaveColPositions() override;
    void LoadColPositions() override;

    quint32 GetVersionNr() override;
    QString GetVersionString() override;

    bool AutoFilterDisplay() const { return FAutoFilterDisplay; }
    void SetAutoFilterDisplay(bool value) { FAutoFilterDisplay = value; }
    // The entry of the column item's Filter list (the drop-down of
    // FilterCol offers those).
    void FilterSelect(int index) override;
    QStringList FilterDropDownNames() override { return m_filterEntries; }

    TColumnPopupEvent OnColumnPopup;
    TAfterColumnMovedEvent OnAfterColumnMoved;

    // An in-place editor is open: the text editor, or the combo of a
    // drop-down column.
    bool EditorMode() const;
    // Ends an open edit from outside as the user would end it: the text
    // editor's value is validated into the cell and reported like an edit
    // ended with Enter, a drop-down keeps its choice. Nothing when no
    // editor is open.
    void HideInplaceEdit();

    // ---- the cell-property queries, column item first
    void GetCellDefaults(int col, int row, TCellDefaults &defaults) override;
    void GetCellFloatFormat(int col, int row, QString &format) override;
    QString GetFormattedCell(int col, int row) override;
    TCellType GetCellType(int col, int row) override;
    TCellGraphic *GetCellGraphic(int col, int row) override;
    void UpdateColSize(int col, int &width) override;
    void UpdateAutoColSize(int col, int &width) override;
    void ColumnHeadersChanged() override;
    void CellsLoaded() override;
    void GetCellColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                      platform::TFont &font) override;
    void GetCellPrintColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                           platform::TFont &font) override;
    void GetCellBorder(int col, int row, platform::TPen &pen, TCellBorders &borders) override;
    void GetCellPrintBorder(int col, int row, platform::TPen &pen, TCellBorders &borders) override;
    void GetCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign) override;
    void GetColumnFormat(int col, int &style, QString &prefix, QString &suffix) override;
    void GetCellEditor(int col, int row, TEditorType &editor) override;
    void IsFixedCell(int col, int row, bool &isFixed) override;
    void CanEditCell(int col, int row, bool &canEdit) override;
    void IsPasswordCell(int col, int row, bool &isPassword) override;
    bool HasComboBox(int col, int row) override;
    void GetCheckTrue(int col, int row, QString &value) override;
    void GetCheckFalse(int col, int row, QString &value) override;
    bool GetColumnFilter(int col) override;

    // The platform grid's queries.
    int GetEditLimit() override;
    QString GetEditMask(int col, int row) override;
    // The list of the column's filter entries, as the filter drop-down
    // shows them (the part before "=").
    const QStringList &FilterList() const { return m_filterEntries; }

protected:
    void Notification(platform::TComponent *component, platform::TOperation operation) override;
    void ColWidthsChanged() override;
    void AfterColumnMove(int from, int to) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

private:
    friend class TGridColumnItem;
    friend class TGridColumnCollection;
    void SyncColumnItems();
    void SyncColumnHeaders();
    // Every item's Header into ColumnHeaders, in collection order.
    void RebuildColumnHeaders();
    bool Covered(int col) const { return col >= 0 && col < FColumnCollection->Count(); }
    bool IsBodyCell(int col, int row) const { return col >= FixedCols() && row >= FixedRows(); }
    bool IsDataCell(int col, int row) const;
    TGridColumnItem *Item(int col) const { return FColumnCollection->Items(col); }
    void ApplyStreamItems(std::vector<std::unique_ptr<TGridColumnItem>> &read);

    std::unique_ptr<TGridColumnCollection> FColumnCollection;
    std::unique_ptr<TGridColumnItem> FSaveCol;
    std::unique_ptr<TCellGraphic> FCellGraphic;
    bool FColMoving = false;
    bool FAutoFilterDisplay = false;
    bool FDestroying = false;
    QStringList m_filterEntries;
};

} // namespace grid
