#pragma once
// The multi-column drop-down: a drop-down edit whose popup is a table, a
// header row of column captions over one row per item (one text per column
// and an image index). The edit shows the lookup column of the chosen item.
// Typing in the edit completes the text from the lookup column; typing
// while the popup's list has the focus searches the items incrementally;
// Up, Down, PgUp, PgDn (and Home and End when the edit takes no typing)
// choose another item without opening the popup.
//
// The list (TExtColGrid) is a plain platform string grid that draws every
// cell itself from the drop-down's items: its own cells stay empty. It is
// created once with the popup, owned by the drop-down, and refilled from
// the drop-down's columns, items and colours at every opening.
//
// Indexes outside the items are ignored; nothing raises. The grid
// drop-down's family declares a list class of the same name on the suite
// grid; the two live in separate namespaces.

#include "grid/dropdown/ListPickerDropDown.h"
#include "grid/dropdown/ListPickerGrid.h"
#include "grid/dropdown/ListPickerItems.h"
#include "grid/dropdown/PickerItems.h"

#include "platform/grid/Grid.h"

#include <QStringList>

#include <memory>

namespace grid::multicolumn {

using platform::TAlignment;
using platform::TCanvas;
using platform::TColor;
using platform::TFont;
using platform::TRect;

struct TMultiColumnFamily;
using TDropDownColumn = TFamilyColumn<TMultiColumnFamily>;
using TDropDownItem = TFamilyItem<TMultiColumnFamily>;

class TDropDownColumns : public TPickerItems<TDropDownColumn> {
public:
    using TPickerItems::TPickerItems;
};

class TDropDownItems : public TPickerItems<TDropDownItem> {
public:
    using TPickerItems::TPickerItems;
    // The first item whose line column equals value exactly (items with
    // fewer lines never match); -1 when none does.
    int IndexInColumn(int column, const QString &value) const;
};

// Column and Row are list coordinates: row 0 is the header, row r shows
// item r - 1. Sender is the drop-down.
using TDrawCellEvent = std::function<void(TObject *Sender, int Column, int Row, TCanvas &ACanvas, const TRect &ARect)>;
using TGetCellTextEvent = std::function<void(TObject *Sender, int Column, int Row, QString &Text)>;
using TGetCellPropEvent =
    std::function<void(TObject *Sender, int Column, int Row, TFont &Font, TColor &AColor, TColor &AColorTo)>;

class TExtMultiColumnDropDown;

// The popup's list (ListPickerGrid.h): an owner-drawn, row-select string
// grid with one header row. A key or mouse press in it confirms the row it
// ends on; a wheel turn only moves the highlight, so a popup closed after
// wheel turns alone keeps the drop-down's item.
class TExtColGrid : public TListPickerGrid<platform::TStringGrid, TExtMultiColumnDropDown, TDropDownColumns> {
public:
    explicit TExtColGrid(QWidget *parent = nullptr);

    // Columns, rows, colours and sizes from the drop-down; nothing for null.
    void UpdateFromDropDown(TExtMultiColumnDropDown *dropDown);
    TRect GetFullCellRect(int col, int row) const;
    void UpdateRowHeights();

    void SetColumns(const TDropDownColumns &value) { FColumns->Assign(&value); }
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor value) { FHeaderColor = value; }
    TColor HeaderColorTo() const { return FHeaderColorTo; }
    void SetHeaderColorTo(TColor value) { FHeaderColorTo = value; }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor value) { FLineColor = value; }
    TColor FixedLineColor() const { return FFixedLineColor; }
    void SetFixedLineColor(TColor value) { FFixedLineColor = value; }
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int value) { FHeaderHeight = value; }
    const TFont &HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const TFont &value) { FHeaderFont = value; }
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value) { FImages = value; }
    // The list draws its lines itself in this width; the platform grid's
    // own lines stay 0 wide.
    int ListLineWidth() const { return FGridLineWidth; }
    void SetListLineWidth(int value);

    // Stored, never fired: the list fires its drop-down's events instead.
    TDrawCellEvent OnDrawCell;
    TGetCellPropEvent OnGetCellProp;
    TGetCellTextEvent OnGetCellText;

    using platform::TCustomGrid::Canvas;
    using platform::TCustomGrid::KeyDown;
    using TListPickerGrid::MouseDown;
    using platform::TCustomGrid::MouseUp;
    using TListPickerGrid::DoMouseWheelDown;
    using TListPickerGrid::DoMouseWheelUp;

protected:
    void DrawCell(int col, int row, const TRect &rect, platform::TGridDrawState state) override;
    void KeyDown(quint16 &key, TShiftState shift) override;
    void MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    platform::TCustomImageList *ListImages() const override { return FImages; }

private:
    TColor FHeaderColor = 0xFFFFFF;
    TColor FHeaderColorTo = 0x808080;
    TColor FLineColor = 0x808080;
    platform::TCustomImageList *FImages = nullptr;
    int FHeaderHeight = 25;
    TFont FHeaderFont;
    TColor FFixedLineColor = 0x808080;
    int FGridLineWidth = 1;
};

class TExtMultiColumnDropDown : public TListPickerDropDown {
    Q_OBJECT

public:
    explicit TExtMultiColumnDropDown(QWidget *parent = nullptr);
    ~TExtMultiColumnDropDown() override;

    TDropDownColumns &Columns() { return *FColumns; }
    void SetColumns(const TDropDownColumns &value) { FColumns->Assign(&value); }
    TDropDownItems &Items() { return *FItems; }
    void SetItems(const TDropDownItems &value) { FItems->Assign(&value); }
    // The item count.
    int RowCount() const { return FItems->Count(); }
    int EntryCount() const override { return FItems->Count(); }

    // An item's lookup text (empty for a short item or a negative column).
    QString LookupTextOf(int item) const;

    // The edit shows the item's lookup text (empty for a negative value); a
    // value at or above the item count is ignored. No OnSelect.
    void SetItemIndex(int value) override;
    // The first item whose lookup text equals value exactly (letter case
    // counts); -1 when none does.
    int GetItemIndex(const QString &value) const;

    // The grid's editor fills Items between these; EndUpdate rebuilds the
    // lookup texts.
    void BeginUpdate() {}
    void EndUpdate() { UpdateLookupItems(); }
    void UpdateLookupItems();

    TExtColGrid *List() const { return FExtColGrid; }

    // An item was picked in the popup.
    TNotifyEvent OnSelect;
    // When set, draws a list cell instead of the list.
    TDrawCellEvent OnDropDownDrawItem;
    // Kept for the stored forms; never fired.
    TGetCellPropEvent OnDropDownGetItemProp;
    // Changes a list cell's text before it is drawn.
    TGetCellTextEvent OnDropDownGetItemText;

    // The incremental search of the open list: Key added to the characters
    // collected so far; the item found (the edit then shows its lookup text
    // with the untyped rest selected), or -1.
    int IncrementalSearch(QChar key);
    // The first item whose lookup text begins with value (upper-cased
    // unless CaseSensitive): its text in its own case and its index.
    bool LookupText(const QString &value, QString &found, int &index) const;
    // The list's columns stretched to its width (their stored widths stay).
    void SizeColumnsToDropDown() override;

    void Assign(const platform::TPersistent *source) override;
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

protected:
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    int ItemCount() const override { return FItems->Count(); }

private:
    // The list's events while the popup shows.
    void GridSelectCell(int col, int row);
    void GridSelect();

    bool FShowing = false;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TDropDownColumns> FColumns;
    TExtColGrid *FExtColGrid = nullptr;
};

} // namespace grid::multicolumn
