#pragma once
// What the popup lists of the two list pickers do alike, over the grid each
// list is made of (the grid drop-down's list is a suite grid, the
// multi-column drop-down's a plain platform string grid): the drop-down
// that owns the list and the list's own copy of its columns; a key or
// mouse press confirms the row it ends on, a wheel turn only moves the
// highlight; Alt+Up and Alt+Down go back to the drop-down's edit (which
// closes the popup); the arrows and Tab are the list's own, Tab doing
// nothing; Enter in the list or a release on a data row fires OnSelect
// (through DoSelect); the auto-size columns measured from the items.
//
// TGridBase: the grid the list is made of; TDropDown: its drop-down (with
// Items()); TColumns: the drop-down's column collection.

#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/ListPickerMeasure.h"

#include "platform/controls/Keys.h"
#include "platform/graphics/ImageList.h"

#include <memory>

namespace grid {

template <class TGridBase, class TDropDown, class TColumns> class TListPickerGrid : public TGridBase {
public:
    explicit TListPickerGrid(QWidget *parent) : TGridBase(parent), FColumns(std::make_unique<TColumns>(nullptr)) {}

    TDropDown *ExtDropDown() const { return FExtDropDown; }
    void SetExtDropDown(TDropDown *value) { FExtDropDown = value; }
    TColumns &Columns() { return *FColumns; }

    // The columns' widths, the frame and, when not every row fits, a
    // vertical scroll bar.
    int GetTotalWidth() const { return ListTotalWidth(*this); }
    // Every row fits the list's height (no vertical scroll bar needed).
    bool AllRowsFit() const { return ListRowsFit(*this); }
    // Items mode: every AutoSize column, or one column, as wide as its
    // widest item; nothing before the list is in its popup.
    void UpdateAutoSizeColumns()
    {
        if (Measurable())
            AutoSizeListColumns(*this, *FColumns, ItemOfRow(), ListImages());
    }
    void UpdateAutoSizeColumn(int index)
    {
        if (Measurable())
            AutoSizeListColumn(*this, *FColumns, index, ItemOfRow(), ListImages());
    }

    // A key or mouse button went down in the list after the last wheel turn.
    bool ConfirmSelection() const { return FConfirmSelection; }
    // A wheel turn is moving the row.
    bool MouseWheelSelection() const { return FMouseWheelSelection; }

    // Fired by DoSelect.
    platform::TNotifyEvent OnSelect;

protected:
    virtual void DoSelect()
    {
        if (OnSelect)
            OnSelect(this);
    }

    bool WantSpecialKey(quint16 key, platform::TShiftState shift) override
    {
        if (key == platform::VK_TAB || key == platform::VK_UP || key == platform::VK_DOWN ||
            key == platform::VK_LEFT || key == platform::VK_RIGHT)
            return true;
        return TGridBase::WantSpecialKey(key, shift);
    }

    void WMKeyDown(quint16 &key, platform::TShiftState shift) override
    {
        if (key == platform::VK_TAB) {
            key = 0;
            return;
        }
        TGridBase::WMKeyDown(key, shift);
    }

    // The start of the list's KeyDown: the key confirms the row; true when
    // it was Alt+Up or Alt+Down, handed to the drop-down's edit (nothing
    // more to do).
    bool KeyToDropDown(quint16 key, platform::TShiftState shift)
    {
        FConfirmSelection = true;
        if (!shift.Contains(platform::ssAlt) || (key != platform::VK_UP && key != platform::VK_DOWN))
            return false;
        if (FExtDropDown)
            FExtDropDown->PerformKeyDown(key);
        return true;
    }

    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override
    {
        FConfirmSelection = true;
        FOldRow = this->Row();
        TGridBase::MouseDown(button, shift, x, y);
    }

    bool DoMouseWheelDown(platform::TShiftState shift, const platform::TPoint &mousePos) override
    {
        return WheelStep(true, shift, mousePos);
    }
    bool DoMouseWheelUp(platform::TShiftState shift, const platform::TPoint &mousePos) override
    {
        return WheelStep(false, shift, mousePos);
    }

    // The list is in its popup window (measuring needs the popup's fonts).
    bool InPopup() const { return dynamic_cast<TDropDownForm *>(this->parentWidget()) != nullptr; }
    // In its popup and with its drop-down: the cells can be measured.
    bool Measurable() const { return InPopup() && FExtDropDown; }
    // Items mode: the item a data row shows (null for none).
    auto ItemOfRow() const
    {
        const auto *items = &FExtDropDown->Items();
        return [items](int row) { return ListItemOfRow(*items, row); };
    }
    // The images the list's cells show.
    virtual platform::TCustomImageList *ListImages() const = 0;

    // The drop-down's columns and look into the list: its column widths,
    // line and header colours, header height and font, images, item row
    // height and header row height. False (nothing read) for null.
    bool ReadDropDown(TDropDown *dropDown)
    {
        if (!dropDown)
            return false;
        FExtDropDown = dropDown;
        FColumns->Assign(&dropDown->Columns());
        return true;
    }
    void ReadLook(platform::TColor &line, platform::TColor &fixedLine, platform::TColor &header,
                  platform::TColor &headerTo, int &headerHeight, platform::TFont &headerFont,
                  platform::TCustomImageList *&images)
    {
        for (int i = 0; i < FColumns->Count(); ++i)
            this->SetColWidths(i, FColumns->Items(i)->Width());
        line = FExtDropDown->LineColor();
        fixedLine = FExtDropDown->FixedLineColor();
        header = FExtDropDown->HeaderColor();
        headerTo = FExtDropDown->HeaderColorTo();
        headerHeight = FExtDropDown->HeaderHeight();
        headerFont = FExtDropDown->HeaderFont();
        images = FExtDropDown->Images();
        this->SetDefaultRowHeight(FExtDropDown->DropDownRowHeight());
        this->SetRowHeights(0, FExtDropDown->HeaderHeight());
    }

    TDropDown *FExtDropDown = nullptr;
    std::unique_ptr<TColumns> FColumns;
    int FOldRow = 0;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;

private:
    // One wheel step that moves the highlight without confirming it.
    bool WheelStep(bool down, platform::TShiftState shift, const platform::TPoint &mousePos)
    {
        FMouseWheelSelection = true;
        FConfirmSelection = false;
        const bool handled =
            down ? TGridBase::DoMouseWheelDown(shift, mousePos) : TGridBase::DoMouseWheelUp(shift, mousePos);
        FMouseWheelSelection = false;
        return handled;
    }
};

} // namespace grid
