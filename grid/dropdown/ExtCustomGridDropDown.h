#pragma once
// The grid drop-down: a drop-down edit whose popup holds a full suite grid
// (TExtColGrid of this family, on TExtStringGrid). In items mode (UseItems,
// the default) the list is filled from Items under Columns before every
// opening, row 0 being the header row; in grid mode the application fills
// the list itself (GetGrid) and the drop-down only reads its cells.
//
// The edit shows the lookup column of the chosen entry. Typing in the edit
// completes from the lookup texts; typing while the list has the focus
// looks rows up or narrows the list down (LookupMethod); Up, Down, PgUp,
// PgDn (and Home, End in the list style) choose another entry without
// opening the popup.
//
// Each list row keeps its item's index in the grid's per-row tag, which
// moves with the row through sorting and filtering: a pick takes the item
// stored with the row, never the row number.
//
// The popup and the list are created with the control and live as long as
// it. Indexes outside the entries are ignored; nothing raises.

#include "grid/dropdown/GridDropDownEvents.h"
#include "grid/dropdown/ListPickerDropDown.h"
#include "grid/dropdown/ListPickerGrid.h"
#include "grid/dropdown/ListPickerItems.h"
#include "grid/dropdown/PickerItems.h"

#include "grid/core/ExtStringGrid.h"

#include <memory>

namespace grid::griddropdown {

using platform::TColor;
using platform::TFont;

struct TGridDropDownFamily;
using TDropDownColumn = TFamilyColumn<TGridDropDownFamily>;
using TDropDownItem = TFamilyItem<TGridDropDownFamily>;

class TDropDownColumns : public TPickerItems<TDropDownColumn> {
public:
    using TPickerItems::TPickerItems;
};

class TDropDownItems : public TPickerItems<TDropDownItem> {
public:
    using TPickerItems::TPickerItems;
};

enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TLookupMethod { lmLookup, lmNarrowDown, lmNone };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

class TCustomExtGridDropDown;

// The popup's list (ListPickerGrid.h). A key or mouse press in it (or
// Enter in the edit) confirms the row it ends on; a wheel turn only moves
// the highlight.
class TExtColGrid : public TListPickerGrid<TExtStringGrid, TCustomExtGridDropDown, TDropDownColumns> {
public:
    explicit TExtColGrid(QWidget *parent = nullptr);

    // Columns, sizes, colours and options from the drop-down; nothing for
    // null.
    void UpdateFromDropDown(TCustomExtGridDropDown *dropDown);
    // Items mode: the header captions and one row per item, each row tagged
    // with its item's index.
    void LoadItems();
    void UpdateRowHeights();

    // Stored for the drop-down's styles; the list paints with the suite
    // grid's own look.
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    TColor LineColor = 0x808080;
    TColor FixedLineColor = 0x808080;
    int HeaderHeight = 25;
    TFont HeaderFont;
    platform::TCustomImageList *Images = nullptr;

    void SetConfirmSelection(bool value) { FConfirmSelection = value; }

    using TListPickerGrid::KeyDown;
    using TListPickerGrid::MouseDown;
    using TListPickerGrid::MouseUp;

protected:
    void KeyDown(quint16 &key, TShiftState shift) override;
    void MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void TopLeftChanged() override;
    platform::TCustomImageList *ListImages() const override { return Images; }
};

class TCustomExtGridDropDown : public TListPickerDropDown {
    Q_OBJECT

public:
    explicit TCustomExtGridDropDown(QWidget *parent = nullptr);
    ~TCustomExtGridDropDown() override;

    quint32 GetVersionNr() const override { return 0x06000101; }

    // The list grid (the application fills it in grid mode).
    TExtColGrid *GetGrid() const { return FExtColGrid; }

    TDropDownColumns &Columns() { return *FColumns; }
    void SetColumns(const TDropDownColumns &value) { FColumns->Assign(&value); }
    TDropDownItems &Items() { return *FItems; }
    void SetItems(const TDropDownItems &value) { FItems->Assign(&value); }
    // The item count.
    int RowCount() const { return FItems->Count(); }
    // Items mode (true) or grid mode.
    bool UseItems() const { return FUseItems; }
    void SetUseItems(bool value) { FUseItems = value; }
    // Items in items mode, the list's data rows in grid mode.
    int EntryCount() const override;

    TLookupMethod LookupMethod() const { return FLookupMethod; }
    void SetLookupMethod(TLookupMethod value) { FLookupMethod = value; }
    TDropDownStyle Style() const { return FStyle; }
    // dsDropDown edits; dsDropDownList only shows the chosen entry.
    void SetStyle(TDropDownStyle value);
    void UpdateLookupItems();

    // Items mode: the item's lookup text; grid mode: the list's lookup cell
    // of row value + 1. Values at or above the entries are ignored.
    void SetItemIndex(int value) override;
    // The first entry whose lookup text begins with text (upper-cased unless
    // CaseSensitive): its text in its own case and the item (items mode) or
    // the list row (grid mode).
    bool LookupItem(const QString &text, QString &foundText, int &row) const;
    // The item stored with a list row (the row itself past the rows).
    int RowToItemIndex(int row) const;
    // The first data row holding the item; -1 when none does.
    int ItemIndexToRow(int index) const;

    void BeginUpdate() {}
    void EndUpdate() { UpdateLookupItems(); }

    bool ColumnMoving() const { return FColumnMoving; }
    void SetColumnMoving(bool value) { FColumnMoving = value; }
    bool RowSizing() const { return FRowSizing; }
    void SetRowSizing(bool value) { FRowSizing = value; }
    bool RowMoving() const { return FRowMoving; }
    void SetRowMoving(bool value) { FRowMoving = value; }
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool value) { FRowSelect = value; }
    TGridSorting Sorting() const { return FSorting; }
    void SetSorting(TGridSorting value) { FSorting = value; }
    // List cells are editable; a pick does not close the popup.
    bool GridEditable() const { return FGridEditable; }
    void SetGridEditable(bool value) { FGridEditable = value; }
    platform::TObject *GridImages() const { return FGridImages; }
    void SetGridImages(platform::TObject *value);
    bool AutoShowDropDown() const { return FAutoShowDropDown; }
    void SetAutoShowDropDown(bool value) { FAutoShowDropDown = value; }
    bool AutoSizeColumns() const { return FAutoSizeColumns; }
    void SetAutoSizeColumns(bool value) { FAutoSizeColumns = value; }
    bool HoverRow = false;
    TColor HoverRowColor = platform::clInfoBk;
    TColor HoverRowColorTo = platform::clNone;

    // Copied into the list at every opening.
    TSearchFooter &SearchFooter() { return FSearchFooter; }
    TBands &Bands() { return FBands; }
    TNavigation &Navigation() { return FNavigation; }
    TMouseActions &MouseActions() { return FMouseActions; }

    // An entry was picked in the list.
    TNotifyEvent OnSelect;
    // The list's check box was clicked (the popup stays open).
    TCheckBoxClickEvent OnGridCheckBoxClick;

    // The list's events (GridDropDownEvents.h): Sender is the list, except
    // for TopLeftChanged and the key events, which come from the drop-down.
#define SMS_DECLARE_GRID_EVENT(Name, Type, Params, Args, Before) Type OnGrid##Name;
    SMS_GRID_DROPDOWN_FORWARDERS(SMS_DECLARE_GRID_EVENT)
#undef SMS_DECLARE_GRID_EVENT
    // The stored name of OnGridGetDisplText.
    TGetDisplTextEvent &OnGridGetDiplText = OnGridGetDisplText;

    // The forwarders: each fires its event with its arguments unchanged.
#define SMS_DECLARE_GRID_FORWARDER(Name, Type, Params, Args, Before) virtual void DoGrid##Name Params;
    SMS_GRID_DROPDOWN_FORWARDERS(SMS_DECLARE_GRID_FORWARDER)
#undef SMS_DECLARE_GRID_FORWARDER
    void GridCheckBoxClick(TObject *Sender, int ACol, int ARow, bool State);

    // The search of the open list (or the edit) with one more character;
    // the found entry (or, narrowing down, the first data row), -1 for none.
    int IncrementalSearch(QChar key);
    void SizeColumnsToDropDown() override;

    void Loaded() override;

    // ---- the drop-down's operations
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancel) override;
    void ControlKeyDown(quint16 &key, TShiftState shift) override;
    void ControlKeyUp(quint16 &key, TShiftState shift) override;
    void ControlKeyPress(QChar &key) override;

    // ---- the grid's editor calls these
    // Enter while a list cell is edited ends the edit; on the lookup column
    // it takes the row too.
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyUp(quint16 &key, TShiftState shift) override;

protected:
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void DoEnter() override;
    int ItemCount() const override { return FItems->Count(); }
    int ListFrame() const override;
    bool StyleColorsList(TQLXStyle style) const override;

private:
    // Keeps the popup open while a handler may take the activation.
    class TActivationBlock {
    public:
        explicit TActivationBlock(TDropDownForm *form);
        ~TActivationBlock();
        TActivationBlock(const TActivationBlock &) = delete;
        TActivationBlock &operator=(const TActivationBlock &) = delete;

    private:
        TDropDownForm *m_form;
    };
    void PresetAlignment(int col, platform::TAlignment &alignment);
    void PresetCellColor(int col, platform::TBrush &brush);
    // The list's balloon hints rebuilt once after each opening.
    void InitBalloons();
    void BindGridEvents();

    bool ListEditing() const;
    // The lookup cell of a list row.
    QString ListLookupText(int row) const;
    void GridSelectCell(int row);
    void GridSelect();
    void GridClickSort();

    bool FColumnMoving = false;
    TLookupMethod FLookupMethod = lmLookup;
    bool FUseItems = true;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TDropDownColumns> FColumns;
    TExtColGrid *FExtColGrid = nullptr;
    int FSelRow = 0;
    bool FRowSelect = true;
    TSearchFooter FSearchFooter;
    TBands FBands;
    TNavigation FNavigation;
    TMouseActions FMouseActions;
    int FTempItemIndex = -1;
    TDropDownStyle FStyle = dsDropDown;
    TGridSorting FSorting = gsNone;
    bool FGridEditable = false;
    platform::TObject *FGridImages = nullptr;
    bool FRowMoving = false;
    bool FRowSizing = false;
    bool FAutoShowDropDown = false;
    bool FAutoSizeColumns = true;
    bool FBalloonInit = false;
    // The list column whose cell edit Enter's key-down ended; -1 for none.
    int FEnterEndedEditCol = -1;
};

} // namespace grid::griddropdown
