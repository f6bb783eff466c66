/*
 * Shared behaviour of the list pickers as drop-down edits. Typing goes through Change, which
 * completes the text from FLookupItems and remembers the matched entry. KeyUp then selects that
 * entry, so the item follows only at the key release. KeyDown handles Enter and Esc against the
 * lookup texts, and the Select methods step FItemIndex through EntryCount entries via
 * SetItemIndex. FTyping marks text the picker writes itself, so Change leaves it alone. The style
 * setters colour the list's header and lines, and the popup height is cut to whole rows.
 */
#include "grid/dropdown/ListPickerDropDown.h"

#include "grid/dropdown/DropDownStyles.h"
#include "grid/dropdown/ListPickerRules.h"
#include "grid/dropdown/PickerItems.h"

#include "platform/controls/ScreenInfo.h"

namespace grid {

TListPickerDropDown::TListPickerDropDown(QWidget *parent) : TExtCustomDropDown(parent)
{
    // Header font colour set here, before the style call, so a scheme with its own header font
    // colour can override it.
    FHeaderFont.SetColor(0x723708);
    // The base construction ran the base's style; this one colours the
    // list's header and lines too.
    SetComponentStyle(GetComponentStyle());
    FHeaderColorTo = 0x808080;
    FHeaderColor = 0xFFFFFF;
    SetDropDownColor(0xFFFFFF);
    SetDropDownHeight(200);
    SetAutoSelect(true);
    SetSelectionColorStyle(scOffice2007);
}

// ---------------------------------------------------------------- the value

void TListPickerDropDown::SetText(const QString &value)
{
    // FTyping is saved and restored rather than cleared, so a write nested inside another own
    // write keeps the outer flag set.
    const bool was = FTyping;
    FTyping = true;
    TExtCustomDropDown::SetText(value);
    FTyping = was;
}

void TListPickerDropDown::WriteOwnText(const QString &value)
{
    const bool was = FTyping;
    FTyping = true;
    SetRawText(value);
    FTyping = was;
}

// A negative target, such as stepping in an empty list, leaves the current entry and text
// untouched.
void TListPickerDropDown::SelectIndex(int target)
{
    if (target >= 0)
        SetItemIndex(target);
}

void TListPickerDropDown::SelectFirst() { SelectIndex(SteppedIndex(FItemIndex, EntryCount(), TItemStep::First)); }
void TListPickerDropDown::SelectLast() { SelectIndex(SteppedIndex(FItemIndex, EntryCount(), TItemStep::Last)); }
void TListPickerDropDown::SelectNext() { SelectIndex(SteppedIndex(FItemIndex, EntryCount(), TItemStep::Next)); }
void TListPickerDropDown::SelectPrevious()
{
    SelectIndex(SteppedIndex(FItemIndex, EntryCount(), TItemStep::Previous));
}
void TListPickerDropDown::SelectNextPage() { SelectIndex(PagedIndex(FItemIndex, EntryCount(), true)); }
void TListPickerDropDown::SelectPreviousPage() { SelectIndex(PagedIndex(FItemIndex, EntryCount(), false)); }

// ---------------------------------------------------------------- type-ahead

void TListPickerDropDown::Change()
{
    // Cleared first, so a pending completion from an earlier change is not applied at the next key
    // release unless this change sets it again.
    FItemChange = false;
    TExtCustomDropDown::Change();
    // FWorkMode is false after Backspace, Esc or Delete, so deleting text is not immediately
    // undone by a new completion.
    if (FTyping || !FWorkMode)
        return;
    const QString current = text();
    SetModified(current != FOldValue);
    if (FLookupItems.isEmpty())
        return;
    const TTypeAhead t = CompleteTyping(current, SelStart(), FLookupItems, FMatchCase);
    if (!t.Changes)
        return;
    if (t.Text != current)
        WriteOwnText(t.Text);
    // No entry matched: only the caret is put back after the typed characters, which the rewritten
    // text would otherwise move.
    if (t.Entry < 0) {
        SetSelStart(t.Typed);
        return;
    }
    // The rest comes from the entry, selected so that the next character
    // replaces it; the item follows at the key release.
    FItemIndex = t.Entry;
    FItemIdx = t.Entry;
    FItemSel = t.Typed;
    FItemChange = true;
    // A negative length selects backward from the end to the typed part, leaving the caret there:
    // "Apple" with 2 typed gives setSelection(5, -3), selecting "ple".
    setSelection(int(t.Text.size()), FItemSel - int(t.Text.size()));
}

void TListPickerDropDown::KeyUp(quint16 &key, TShiftState shift)
{
    // When Enter acts as Tab, its release is kept from the base, since KeyDown already posted a
    // Tab.
    if (!(key == platform::VK_RETURN && ReturnIsTab()))
        TExtCustomDropDown::KeyUp(key, shift);
    if (!FItemChange)
        return;
    // SetItemIndex may rewrite the text, so the untyped rest is selected again afterwards, from
    // FItemSel to the end.
    SetItemIndex(FItemIdx);
    setSelection(FItemSel, int(text().size()) - FItemSel);
    FItemChange = false;
}

int TListPickerDropDown::EqualEntry() const
{
    const QString t = Text();
    for (int i = 0; i < FLookupItems.size(); ++i)
        if (FLookupItems.at(i).compare(t, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TListPickerDropDown::KeyDown(quint16 &key, TShiftState shift)
{
    // Without a lookup column or items there is nothing to match, and the key goes straight to the
    // base.
    if (FLookupColumn < 0 || ItemCount() == 0) {
        TExtCustomDropDown::KeyDown(key, shift);
        return;
    }
    const quint16 pressed = key;
    // Enter leaves FWorkMode as it was, so a completion stays off after Backspace until a typing
    // key.
    if (key == platform::VK_BACK || key == platform::VK_ESCAPE || key == platform::VK_DELETE)
        FWorkMode = false;
    else if (key != platform::VK_RETURN)
        FWorkMode = true;
    if (key == platform::VK_RETURN) {
        const int i = EqualEntry();
        if (i >= 0) {
            SetText(FLookupItems.at(i));
            SetItemIndex(i);
            Change();
        }
        if (ReturnIsTab()) {
            // Enter is replaced by a posted Tab and consumed (key 0), so neither the base nor the
            // caller sees it.
            platform::PostKeyMessage(this, platform::VK_TAB);
            key = 0;
            return;
        }
    }
    // Moving or leaving ends a search of the open list.
    switch (key) {
    case platform::VK_ESCAPE:
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
    case platform::VK_END:
    case platform::VK_HOME:
    case platform::VK_LEFT:
    case platform::VK_UP:
    case platform::VK_RIGHT:
    case platform::VK_DOWN: FLookupEntry.clear(); break;
    default: break;
    }
    TExtCustomDropDown::KeyDown(key, shift);
    // The key as pressed is tested, since the base call may have changed or zeroed key; Esc then
    // selects the entry equal to the text, or -1 for none.
    if (pressed == platform::VK_ESCAPE)
        SetItemIndex(EqualEntry());
}

void TListPickerDropDown::KeyPress(QChar &key)
{
    // Drops the Enter character when it acts as Tab, so it never reaches the edit.
    if (key == QChar(13) && ReturnIsTab()) {
        key = QChar();
        return;
    }
    TExtCustomDropDown::KeyPress(key);
}

void TListPickerDropDown::WMSetFocus()
{
    TExtCustomDropDown::WMSetFocus();
    // Type-ahead marks the edit modified against the text it had when the
    // focus came in.
    FOldValue = text();
}

// ---------------------------------------------------------------- the popup

void TListPickerDropDown::AdjustDropDownHeight(int &height)
{
    // Visible header and footer bars are counted, with the header row and 2 pixels, as the fixed
    // part beside the rows; the list's frame is added after the cut.
    int bars = 0;
    if (DropDownHeader().Visible())
        bars += DropDownHeader().Height();
    if (DropDownFooter().Visible())
        bars += DropDownFooter().Height();
    height = WholeRowsHeight(height, bars + FHeaderHeight + 2, FDropDownRowHeight) + ListFrame();
}

void TListPickerDropDown::FitListColumns(platform::TCustomGrid &list, const QList<int> &widths, bool allRowsFit)
{
    list.SetScrollBars(platform::ssVertical);
    // The list's own width: the popup's border around it would make the
    // columns overflow the list and scroll the first one out of view.
    int avail = list.Width();
    // Room for the scroll bar is taken off only when rows overflow, since only then does the list
    // show one.
    if (!allRowsFit)
        avail -= platform::ScreenInfo().VerticalScrollBarWidth();
    const QList<int> fitted = FitColumnWidths(widths, avail);
    for (int i = 0; i < fitted.size(); ++i)
        list.SetColWidths(i, fitted.at(i));
}

// ---------------------------------------------------------------- styles, copies

void TListPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle value)
{
    // Only these three presets set line colours; any other style keeps the current ones.
    if (value == scOffice2007) {
        FLineColor = 0xF1EDEB;
        FFixedLineColor = 0xD1BBA4;
    } else if (value == scWindowsVista || value == scWindows7) {
        FLineColor = 0xECECF0;
        FFixedLineColor = 0xD4D2D1;
    }
    TExtCustomDropDown::SetSelectionColorStyle(value);
}

void TListPickerDropDown::SetComponentStyle(TQLXStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    // A style the picker does not let colour the list, or one with no multi-column scheme, changes
    // only the base's look.
    if (!StyleColorsList(style))
        return;
    const std::optional<TMultiColumnScheme> s = MultiColumnScheme(style);
    if (!s)
        return;
    FHeaderColor = s->HeaderColor;
    FHeaderColorTo = s->HeaderColorTo;
    if (s->HeaderFontColor)
        FHeaderFont.SetColor(*s->HeaderFontColor);
    // The preset first: the style's line colours are the final ones.
    SetSelectionColorStyle(s->SelStyle);
    FLineColor = s->LineColor;
    FFixedLineColor = s->FixedLineColor;
    // The same colour at both ends gives a flat selection; without one, the preset's selection
    // colours remain.
    if (s->SelectionColor) {
        SetSelectionColor(*s->SelectionColor);
        SetSelectionColorTo(*s->SelectionColor);
    }
    FSelectionTextColor = s->SelectionTextColor;
}

void TListPickerDropDown::HandleMouseWheelDown()
{
    TExtCustomDropDown::HandleMouseWheelDown();
    // The base handles the wheel first, then the entry steps by one.
    SelectNext();
}

void TListPickerDropDown::HandleMouseWheelUp()
{
    TExtCustomDropDown::HandleMouseWheelUp();
    SelectPrevious();
}

void TListPickerDropDown::DropDownFormSizing()
{
    TExtCustomDropDown::DropDownFormSizing();
    // Resizing the popup re-stretches the columns to its new width.
    SizeColumnsToDropDown();
}

void TListPickerDropDown::StepByKey(quint16 key, bool homeEnd)
{
    switch (key) {
    case platform::VK_UP: SelectPrevious(); break;
    case platform::VK_DOWN: SelectNext(); break;
    case platform::VK_PRIOR: SelectPreviousPage(); break;
    case platform::VK_NEXT: SelectNextPage(); break;
    case platform::VK_HOME:
        // Without homeEnd, Home and End select nothing here, leaving them to move the caret.
        if (homeEnd)
            SelectFirst();
        break;
    case platform::VK_END:
        if (homeEnd)
            SelectLast();
        break;
    default: break;
    }
}

void TListPickerDropDown::SearchBackspace()
{
    // "Apple" with "ple" selected from 2 becomes "Ap", and the collected text becomes "Ap".
    if (hasSelectedText()) {
        QString t = text();
        const int start = selectionStart();
        t.remove(start, int(selectedText().size()));
        WriteOwnText(t);
        setCursorPosition(start);
        FLookupEntry = t.left(start);
    } else {
        // Chopping an empty entry leaves it empty, so the edit is cleared.
        FLookupEntry.chop(1);
        WriteOwnText(FLookupEntry);
        setCursorPosition(int(FLookupEntry.size()));
    }
}

void TListPickerDropDown::AssignListSettings(const TListPickerDropDown &s)
{
    FCaseSensitive = s.FCaseSensitive;
    FDropDownAutoWidth = s.FDropDownAutoWidth;
    FDropDownRowHeight = s.FDropDownRowHeight;
    FLineColor = s.FLineColor;
    FFixedLineColor = s.FFixedLineColor;
    FColumnSizing = s.FColumnSizing;
    FColumnSizeWithDropDown = s.FColumnSizeWithDropDown;
    FHeaderColor = s.FHeaderColor;
    FHeaderColorTo = s.FHeaderColorTo;
    FHeaderHeight = s.FHeaderHeight;
    FHeaderFont = s.FHeaderFont;
    FLookupColumn = s.FLookupColumn;
    FSelectionTextColor = s.FSelectionTextColor;
}

} // namespace grid
