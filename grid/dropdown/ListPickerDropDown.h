#pragma once
// What the two list pickers (the multi-column drop-down and the grid
// drop-down) do alike as drop-down edits: the chosen entry and its lookup
// column, type-ahead in the edit (completed at the key release), Enter and
// Esc against the lookup texts, stepping through the entries, the list's
// header and line colours with their styles, the popup cut to whole rows
// and the list's columns stretched to its width.
//
// A picker says how many entries it has and writes the chosen one itself
// (SetItemIndex); the rest is here.

#include "grid/dropdown/ExtDropDown.h"

#include "platform/grid/Grid.h"

#include <QStringList>

namespace grid {

class TListPickerDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TListPickerDropDown(QWidget *parent = nullptr);

    // The column shown in the edit and searched. Only stored: the lookup
    // texts follow at the next EndUpdate or Loaded.
    int LookupColumn() const { return FLookupColumn; }
    void SetLookupColumn(int value) { FLookupColumn = value; }
    // The lookup texts of all items, in item order, as last rebuilt.
    const QStringList &LookupItems() const { return FLookupItems; }

    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int value) = 0;
    // The entries the stepping walks.
    virtual int EntryCount() const = 0;

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    // A written text is shown as it is (type-ahead completes only typing).
    void SetText(const QString &value) override;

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
    const platform::TFont &HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const platform::TFont &value) { FHeaderFont = value; }
    TColor SelectionTextColor() const { return FSelectionTextColor; }
    void SetSelectionTextColor(TColor value) { FSelectionTextColor = value; }
    // The popup is as wide as the list's columns (DropDownWidth is then
    // not used).
    bool DropDownAutoWidth() const { return FDropDownAutoWidth; }
    void SetDropDownAutoWidth(bool value) { FDropDownAutoWidth = value; }
    // The columns are stretched to the list's width.
    bool ColumnSizeWithDropDown() const { return FColumnSizeWithDropDown; }
    void SetColumnSizeWithDropDown(bool value) { FColumnSizeWithDropDown = value; }
    // The height of item rows; kept at 1 or more, since the popup's height
    // is cut to whole rows of it.
    int DropDownRowHeight() const { return FDropDownRowHeight; }
    void SetDropDownRowHeight(int value) { FDropDownRowHeight = std::max(value, 1); }
    bool ColumnSizing() const { return FColumnSizing; }
    void SetColumnSizing(bool value) { FColumnSizing = value; }
    // The search of the open list compares letter case.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }
    // Type-ahead in the edit compares letter case.
    bool MatchCase() const { return FMatchCase; }
    void SetMatchCase(bool value) { FMatchCase = value; }
    // Kept; matching is always at the start.
    bool MatchStart() const { return FMatchStart; }
    void SetMatchStart(bool value) { FMatchStart = value; }
    // The characters typed in the open list so far.
    QString LookupEntry() const { return FLookupEntry; }

    // The list's columns (stored widths) stretched to the popup's width.
    virtual void SizeColumnsToDropDown() {}

    void AdjustDropDownHeight(int &height) override;
    // A turn of the wheel over the edit steps to the next or previous entry.
    void HandleMouseWheelDown() override;
    void HandleMouseWheelUp() override;
    void DropDownFormSizing() override;
    void SetSelectionColorStyle(TSelectionColorStyle value) override;
    void SetComponentStyle(TQLXStyle style) override;

    // ---- the grid's editor calls these
    // Enter takes the entry equal to the text (letter case aside), Esc the
    // same or none; Backspace, Esc and Delete stop the type-ahead until
    // another key.
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, TShiftState shift) override;
    // Type-ahead: the text before the caret completed from the first
    // lookup text that starts with it.
    void Change() override;

protected:
    void WMSetFocus() override;
    // The edit text replaced by the picker itself (no type-ahead).
    void WriteOwnText(const QString &value);
    // The number of items type-ahead and Enter work on.
    virtual int ItemCount() const = 0;
    // Below the whole rows: the list's own frame.
    virtual int ListFrame() const { return 0; }
    // Whether a style sets the list's header and line colours.
    virtual bool StyleColorsList(TQLXStyle style) const { Q_UNUSED(style) return true; }
    // The list's columns (stored widths) stretched to its width, less a
    // scroll bar when not all rows fit.
    void FitListColumns(platform::TCustomGrid &list, const QList<int> &widths, bool allRowsFit);
    // The popup, and in it, the first time, the picker's list for the
    // drop-down owner (180 pixels high, in the popup's colour); false when
    // there is no popup or the list was made before.
    template <class TList, class TOwner> bool MakeList(TList *&list, TOwner *owner)
    {
        TExtCustomDropDown::CreateDropDownForm();
        TDropDownForm *form = DropDownForm();
        if (!form || list)
            return false;
        list = new TList(form);
        list->SetExtDropDown(owner);
        list->SetBounds(0, 0, list->Width(), 180);
        list->SetColor(DropDownColor());
        return true;
    }
    // SizeColumnsToDropDown for a list of `count` columns, each as wide as
    // its column in `columns` (0 past them); nothing without columns, a
    // list or a popup, or with ColumnSizeWithDropDown off.
    template <class TList, class TColumns> void StretchListColumns(TList *list, const TColumns &columns, int count)
    {
        if (!FColumnSizeWithDropDown || columns.Count() == 0 || !list || !DropDownForm())
            return;
        QList<int> widths;
        for (int i = 0; i < count; ++i)
            widths.append(i < columns.Count() ? columns.Items(i)->Width() : 0);
        FitListColumns(*list, widths, list->AllRowsFit());
    }
    // Up, Down, PgUp and PgDn pressed in the edit step through the entries;
    // Home and End go to the first and the last one when homeEnd.
    void StepByKey(quint16 key, bool homeEnd);
    // Backspace in the search of the open list, as the edit would take it:
    // the selection goes and the characters collected are what stands
    // before the caret; without one the last character collected goes.
    void SearchBackspace();
    // Copies the list pickers' own settings from another one.
    void AssignListSettings(const TListPickerDropDown &source);

    int FItemIndex = -1;
    int FLookupColumn = 0;
    QStringList FLookupItems;
    QString FLookupEntry;
    int FOldItemIndex = -1;
    TColor FHeaderColorTo = 0x808080;
    TColor FHeaderColor = 0xFFFFFF;
    TColor FLineColor = 0xF1EDEB;
    TColor FFixedLineColor = 0xD1BBA4;
    int FHeaderHeight = 25;
    platform::TFont FHeaderFont;
    TColor FSelectionTextColor = 0;
    bool FDropDownAutoWidth = true;
    bool FColumnSizeWithDropDown = true;
    int FDropDownRowHeight = 22;
    bool FColumnSizing = false;
    bool FCaseSensitive = false;

private:
    void SelectIndex(int target);
    // The lookup entry equal to the text, letter case aside; -1 for none.
    int EqualEntry() const;

    bool FWorkMode = true;
    QString FOldValue;
    bool FMatchCase = false;
    bool FMatchStart = true;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;
    // Set while the picker writes the edit text itself (its change report
    // runs no type-ahead).
    bool FTyping = false;
};

} // namespace grid
