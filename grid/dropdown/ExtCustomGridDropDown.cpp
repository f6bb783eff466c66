/*
 * Runs a drop-down whose popup is a grid list (TExtColGrid) with one header row. The list shows
 * either the drop-down's own items (UseItems), each data row tagged with its item's index, or
 * cells filled in directly. The drop-down converts between rows and item indexes through those
 * tags, copies the lookup column's text into the edit, and searches as the user types, either
 * jumping to the first match or narrowing the list to matching rows. Each opening runs
 * BeforeDropDown, which copies settings, binds events and reloads items, and then DoShowDropDown.
 * DoHideDropDown either commits the remembered row or restores the index held since the opening.
 */
#include "grid/dropdown/ExtCustomGridDropDown.h"

#include "grid/dropdown/DropDownStyles.h"
#include "grid/dropdown/ListPickerMeasure.h"
#include "grid/dropdown/ListPickerRules.h"

#include "platform/controls/ScreenInfo.h"

#include <QScopeGuard>

#include <algorithm>

namespace grid::griddropdown {

namespace {

// The popup's frame below the list (the suite grid's own border).
constexpr int kListFrame = 4;

// True for the six navigation keys (page up/down, end, home, up, down) unless Alt is held; Shift
// and Ctrl don't count. These keys stay with the list as movement, and callers also clear the
// typed search text on them.
bool StaysInList(quint16 key, TShiftState shift)
{
    if (shift.Contains(platform::ssAlt))
        return false;
    switch (key) {
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
    case platform::VK_END:
    case platform::VK_HOME:
    case platform::VK_UP:
    case platform::VK_DOWN: return true;
    default: return false;
    }
}

} // namespace

// ================================================================ the list

TExtColGrid::TExtColGrid(QWidget *parent) : TListPickerGrid(parent)
{
    // The header row stays when there are no data rows.
    SetFixedRowAlways(true);
    // Row 0 holds the column headers, so the data rows begin at row 1. That is why item k sits on
    // row k + 1 below.
    SetFixedRows(1);
    SetFixedCols(0);
    platform::TGridOptions options = Options();
    options.Exclude(platform::goRangeSelect);
    options.Include(platform::goHorzLine);
    options.Include(platform::goRowSelect);
    SetOptions(options);
    SetBorderStyle(platform::bsNone);
    FOldRow = Row();
}

// Does nothing when ReadDropDown fails. The column count only grows here and never shrinks. In
// items mode the row count is one header plus the items, e.g. 5 items give 6 rows.
void TExtColGrid::UpdateFromDropDown(TCustomExtGridDropDown *dropDown)
{
    if (!ReadDropDown(dropDown))
        return;
    if (ColCount() < FColumns->Count())
        SetColCount(FColumns->Count());
    if (dropDown->UseItems())
        SetRowCount(dropDown->Items().Count() + 1);
    // Only now are the colours, header look and images copied.
    ReadLook(LineColor, FixedLineColor, HeaderColor, HeaderColorTo, HeaderHeight, HeaderFont, Images);
    HoverRow = dropDown->HoverRow;
    HoverRowColor = dropDown->HoverRowColor;
    HoverRowColorTo = dropDown->HoverRowColorTo;
    platform::TGridOptions options = Options();
    // Sets or clears one grid option according to a flag.
    const auto set = [&options](platform::TGridOption o, bool on) { on ? options.Include(o) : options.Exclude(o); };
    set(platform::goColSizing, dropDown->ColumnSizing());
    set(platform::goColMoving, dropDown->ColumnMoving());
    set(platform::goRowSizing, dropDown->RowSizing());
    set(platform::goRowMoving, dropDown->RowMoving());
    SetOptions(options);
    // Items mode sizes columns from the items, while grid mode sizes them from the cells already
    // in the grid.
    if (dropDown->AutoSizeColumns()) {
        if (dropDown->UseItems())
            UpdateAutoSizeColumns();
        else
            TExtStringGrid::AutoSizeColumns(true, 4);
    }
    // Heights are measured last, after the column widths above are settled.
    UpdateRowHeights();
}

// Headers go into row 0 and items into the rows after it. The column count changes only when the
// drop-down has columns. With no items the row count is left as it was.
void TExtColGrid::LoadItems()
{
    if (!FExtDropDown)
        return;
    const TDropDownColumns &columns = FExtDropDown->Columns();
    const TDropDownItems &items = FExtDropDown->Items();
    if (ColCount() != columns.Count() && columns.Count() > 0)
        SetColCount(columns.Count());
    for (int i = 0; i < columns.Count(); ++i)
        SetCells(i, 0, columns.Items(i)->Header());
    // The header row is tagged -1, so RowToItemIndex gives -1 for it.
    SetRowTag(0, -1);
    if (items.Count() > 0)
        SetRowCount(FixedRows() + items.Count());
    for (int k = 0; k < items.Count(); ++k) {
        const TDropDownItem *item = items.Items(k);
        for (int i = 0; i < columns.Count(); ++i)
            SetCells(i, k + 1, item->Line(i));
        // The row keeps its item through sorting and filtering.
        SetRowTag(k + 1, k);
    }
}

void TExtColGrid::UpdateRowHeights()
{
    // Does nothing until the list can measure.
    if (!Measurable())
        return;
    // Grid mode measures the row's own cells: its texts stand in for an
    // item's lines.
    TDropDownItems own(nullptr);
    // One scratch item is reused for every row: its text is cleared and refilled, so each pointer
    // the lambda returns holds only the latest row's cells.
    TDropDownItem *cells = own.Add();
    const auto rowItem = [&](int row) -> const TListItem * {
        if (FExtDropDown->UseItems())
            return ItemOfRow()(row);
        cells->Text().clear();
        for (int i = 0; i < FColumns->Count(); ++i)
            cells->Text().append(Cells(i, row));
        return cells;
    };
    SizeWrappedListRows(*this, *FColumns, rowItem, Images);
}

void TExtColGrid::TopLeftChanged()
{
    TExtStringGrid::TopLeftChanged();
    if (FExtDropDown)
        FExtDropDown->DoGridTopLeftChanged(this);
}

// Enter while no cell is being edited goes to KeyDown and is then swallowed (key = 0), so the grid
// never steps on.
void TExtColGrid::WMKeyDown(quint16 &key, TShiftState shift)
{
    // Enter picks the row: the grid's own Enter step (moving on, editing)
    // does not run in the list.
    if (key == platform::VK_RETURN && !EditModeOn()) {
        KeyDown(key, shift);
        key = 0;
        return;
    }
    TListPickerGrid::WMKeyDown(key, shift);
}

void TExtColGrid::WMChar(QChar &ch)
{
    // Enter was handled at its key-down (DoSelect).
    if (ch == QChar(13)) {
        ch = QChar();
        return;
    }
    TExtStringGrid::WMChar(ch);
}

void TExtColGrid::KeyDown(quint16 &key, TShiftState shift)
{
    // Keys that KeyToDropDown claims for the drop-down end here.
    if (KeyToDropDown(key, shift))
        return;
    if (key == platform::VK_RETURN) {
        // The key-down hook (the drop-down's popup keys) hears Enter; the
        // grid's own Enter step does not run.
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
        quint16 none = 0;
        // The base key-down gets a zero key, so its Enter handling is skipped.
        TExtStringGrid::KeyDown(none, shift);
        DoSelect();
        return;
    }
    TExtStringGrid::KeyDown(key, shift);
}

void TExtColGrid::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    // A release that drops a moved row or column is no pick: the current
    // row did not follow the mouse, so it would take an item the user never
    // pointed at, and close the popup on a list being arranged.
    const bool drop = GridState() == platform::gsRowMoving || GridState() == platform::gsColMoving;
    // The moving state was read before this call, which may end the move.
    TExtStringGrid::MouseUp(button, shift, x, y);
    if (button != platform::mbLeft || drop)
        return;
    // Stays at -1 unless MouseToCell finds a cell, and the checks below then reject it.
    int col = -1;
    int row = -1;
    MouseToCell(x, y, col, row);
    // A check box toggles in place; the header selects nothing.
    if (col >= 0 && row >= FixedRows() && row < RowCount() && !HasCheckBox(col, row))
        DoSelect();
}

// ================================================================ the drop-down

TCustomExtGridDropDown::TCustomExtGridDropDown(QWidget *parent)
    : TListPickerDropDown(parent),
      FItems(std::make_unique<TDropDownItems>(this)),
      FColumns(std::make_unique<TDropDownColumns>(this))
{
    // Home and End jump to the first and last data row. The list is built at once, in the
    // constructor.
    FNavigation.SetHomeEndKey(heFirstLastRow);
    CreateDropDownForm();
}

TCustomExtGridDropDown::~TCustomExtGridDropDown() = default;

void TCustomExtGridDropDown::SetStyle(TDropDownStyle value)
{
    FStyle = value;
    // The edit accepts typing only in the dsDropDown style.
    SetEditorEnabled(value == dsDropDown);
}

void TCustomExtGridDropDown::SetGridImages(platform::TObject *value)
{
    FGridImages = value;
    if (FExtColGrid)
        FExtColGrid->SetGridImages(value);
}

// ---------------------------------------------------------------- entries

int TCustomExtGridDropDown::EntryCount() const
{
    // Items mode counts items; grid mode counts rows below the header, e.g. 6 rows with 1 fixed
    // row give 5. It is 0 while there is no list.
    if (FUseItems)
        return FItems->Count();
    return FExtColGrid ? FExtColGrid->RowCount() - FExtColGrid->FixedRows() : 0;
}

QString TCustomExtGridDropDown::ListLookupText(int row) const
{
    // A negative lookup column yields empty text.
    return FExtColGrid && FLookupColumn >= 0 ? FExtColGrid->Cells(FLookupColumn, row) : QString();
}

void TCustomExtGridDropDown::UpdateLookupItems()
{
    // Without a lookup column or items, the previous lookup list stays as it was.
    if (FLookupColumn < 0 || FItems->Count() == 0)
        return;
    FLookupItems.clear();
    for (int i = 0; i < FItems->Count(); ++i)
        FLookupItems.append(FItems->Items(i)->Line(FLookupColumn));
}

void TCustomExtGridDropDown::SetItemIndex(int value)
{
    // Items mode: an index at or past the item count is ignored. A negative index empties the
    // text. The same index again still rewrites the text.
    if (FUseItems) {
        if (value >= FItems->Count())
            return;
        FItemIndex = value;
        SetText(value >= 0 && FLookupColumn >= 0 ? FItems->Items(value)->Line(FLookupColumn) : QString());
        return;
    }
    // With no list yet, only the index is stored.
    if (!FExtColGrid) {
        FItemIndex = value;
        return;
    }
    // Grid mode: the same index or one at or past the row count is ignored. The text comes from
    // row value + 1, the row below the single header.
    if (value == FItemIndex || value >= FExtColGrid->RowCount())
        return;
    FItemIndex = value;
    SetText(value < 0 ? QString() : ListLookupText(value + 1));
}

int TCustomExtGridDropDown::RowToItemIndex(int row) const
{
    // Rows past the end come back unchanged. Any other row returns its tag, which is -1 for the
    // header.
    if (!FExtColGrid || row >= FExtColGrid->RowCount())
        return row;
    return FExtColGrid->RowTag(row);
}

int TCustomExtGridDropDown::ItemIndexToRow(int index) const
{
    if (index < 0 || !FExtColGrid)
        return -1;
    // A linear search over the data rows for the tag. It gives -1 when no row has it, e.g. when
    // narrowing has removed that item's row. After sorting, item 0 may sit on row 3.
    for (int row = FExtColGrid->FixedRows(); row < FExtColGrid->RowCount(); ++row)
        if (FExtColGrid->RowTag(row) == index)
            return row;
    return -1;
}

bool TCustomExtGridDropDown::LookupItem(const QString &text, QString &foundText, int &row) const
{
    // Takes the first prefix match. In items mode `row` is the item's index; in grid mode it is
    // the grid row (header rows plus position). ControlKeyPress converts the first kind with
    // ItemIndexToRow.
    row = -1;
    foundText.clear();
    if (FUseItems) {
        const auto lookupText = [this](int i) { return FItems->Items(i)->Line(FLookupColumn); };
        const int found = FirstPrefixMatchOf(FItems->Count(), lookupText, text, FCaseSensitive);
        if (found < 0)
            return false;
        foundText = lookupText(found);
        row = found;
        return true;
    }
    if (!FExtColGrid)
        return false;
    const int first = FExtColGrid->FixedRows();
    const auto cellText = [this, first](int i) { return ListLookupText(first + i); };
    const int found = FirstPrefixMatchOf(FExtColGrid->RowCount() - first, cellText, text, FCaseSensitive);
    if (found < 0)
        return false;
    foundText = cellText(found);
    row = first + found;
    return true;
}

// ---------------------------------------------------------------- typing

bool TCustomExtGridDropDown::ListEditing() const
{
    // True only while the list allows editing and a cell editor is open.
    return FExtColGrid && FExtColGrid->Options().Contains(platform::goEditing) && FExtColGrid->EditModeOn();
}

void TCustomExtGridDropDown::KeyUp(quint16 &key, TShiftState shift)
{
    // The list's editor hands Enter on at its key-down, and the key-down
    // ends the cell edit: the release goes by the column that was edited.
    const int editedCol = FEnterEndedEditCol;
    FEnterEndedEditCol = -1;
    // An Enter release without Shift, while editing or just after an edit ended, closes the popup
    // when the edited column is the lookup column. In any other column it only ends the cell edit.
    if (key == platform::VK_RETURN && !shift.Contains(platform::ssShift) && (ListEditing() || editedCol >= 0)) {
        if ((ListEditing() ? FExtColGrid->Col() : editedCol) == FLookupColumn)
            HideDropDown(false);
        else
            FExtColGrid->HideInplaceEdit();
    }
    TListPickerDropDown::KeyUp(key, shift);
}

void TCustomExtGridDropDown::KeyDown(quint16 &key, TShiftState shift)
{
    FEnterEndedEditCol = -1;
    // Enter in a cell editor remembers the column for the release, ends the edit, and takes the
    // current row's lookup text and index. The key is then swallowed.
    if (ListEditing() && key == platform::VK_RETURN && !shift.Contains(platform::ssShift)) {
        FEnterEndedEditCol = FExtColGrid->Col();
        FExtColGrid->HideInplaceEdit();
        SetText(ListLookupText(FExtColGrid->Row()));
        SetItemIndex(FExtColGrid->Row() - FExtColGrid->FixedRows());
        key = 0;
        return;
    }
    TListPickerDropDown::KeyDown(key, shift);
}

void TCustomExtGridDropDown::DoEnter()
{
    // Narrowing filters and the typed search text from a previous visit are dropped on entry.
    TListPickerDropDown::DoEnter();
    // A narrowed list from the last visit shows whole again.
    if (FExtColGrid)
        FExtColGrid->RemoveAllFilters();
    FLookupEntry.clear();
}

void TCustomExtGridDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // Copied because the base call may change `key`.
    const quint16 pressed = key;
    // Enter marks the list's selection as confirmed, so closing takes the list's row.
    if (pressed == platform::VK_RETURN && FExtColGrid)
        FExtColGrid->SetConfirmSelection(true);
    TListPickerDropDown::WMKeyDown(key, shift);
    if (!isEnabled() || shift.Contains(platform::ssAlt))
        return;
    // Navigation keys start the typed search over.
    if (StaysInList(pressed, {}))
        FLookupEntry.clear();
    // The second argument is true only in the dsDropDownList style without Shift.
    StepByKey(pressed, FStyle == dsDropDownList && !shift.Contains(platform::ssShift));
}

void TCustomExtGridDropDown::WMChar(QChar &ch)
{
    // A character the base call consumes (nulled) triggers neither the search nor the popup.
    const QChar typed = ch;
    TListPickerDropDown::WMChar(ch);
    if (typed.isNull())
        return;
    IncrementalSearch(typed);
    if (FAutoShowDropDown)
        ShowDropDown();
}

// Returns the matching row or item index, or -1. In narrow-down mode it returns the first data
// row.
int TCustomExtGridDropDown::IncrementalSearch(QChar key)
{
    if (FLookupMethod == lmNone)
        return -1;
    // Backspace shortens the search text through SearchBackspace. In narrow-down mode the filter
    // is then applied again, or removed once the text is blank.
    if (key == QChar(8)) {
        SearchBackspace();
        if (FLookupMethod == lmNarrowDown && FExtColGrid && FLookupEntry.trimmed().isEmpty())
            FExtColGrid->RemoveAllFilters();
        else if (FLookupMethod == lmNarrowDown && FExtColGrid)
            FExtColGrid->NarrowDown(FLookupEntry.trimmed(), FLookupColumn);
        return -1;
    }
    // Tab adds nothing but still reruns the search.
    if (key != QChar(9))
        FLookupEntry += key;
    const QString term = FLookupEntry.trimmed();
    const int entryLength = int(FLookupEntry.size());
    if (FLookupMethod == lmNarrowDown) {
        if (!FExtColGrid)
            return -1;
        if (term.isEmpty()) {
            FExtColGrid->RemoveAllFilters();
        } else {
            FExtColGrid->SetFixedRowAlways(true);
            FExtColGrid->NarrowDown(term, FLookupColumn);
        }
        const int first = FExtColGrid->FixedRows();
        // In dsDropDown the first remaining row's text fills the edit, with the part not typed
        // selected. E.g. typed "ab" (2) and shown "abcde" select from 2 for 3, so the next key
        // replaces the suggestion.
        if (FStyle == dsDropDown && FExtColGrid->RowCount() > first) {
            const QString shown = ListLookupText(first);
            WriteOwnText(shown);
            setSelection(entryLength, int(shown.size()) - entryLength);
        }
        return first;
    }
    const auto take = [this](int row, const QString &found) {
        // Items mode stores the item index. Grid mode stores the row minus the header rows, or
        // minus 1 when there is no list.
        FItemIndex = FUseItems ? row : row - (FExtColGrid ? FExtColGrid->FixedRows() : 1);
        WriteOwnText(found);
        return row;
    };
    QString found;
    int row = -1;
    if (LookupItem(term, found, row)) {
        take(row, found);
        if (FStyle == dsDropDown)
            setSelection(entryLength, int(found.size()) - entryLength);
        return row;
    }
    // In dsDropDown a miss keeps the free text and returns -1.
    if (FStyle == dsDropDown)
        return -1;
    // dsDropDownList retries with the new key alone and restarts the search text. E.g. "ab"
    // misses, "b" matches, and the search text becomes "b".
    if (LookupItem(QString(key), found, row)) {
        take(row, found);
        FLookupEntry = QString(key);
        return row;
    }
    FLookupEntry.clear();
    return -1;
}

void TCustomExtGridDropDown::ControlKeyDown(quint16 &key, TShiftState shift)
{
    // Navigation keys and Backspace skip the base handling. The base gets a copy, so the event
    // below still hears the original key.
    if (!StaysInList(key, shift) && key != platform::VK_BACK) {
        quint16 copy = key;
        TListPickerDropDown::ControlKeyDown(copy, shift);
    }
    if (OnGridKeyDown)
        OnGridKeyDown(this, key, shift);
}

void TCustomExtGridDropDown::ControlKeyUp(quint16 &key, TShiftState shift)
{
    // A released navigation key starts the typed search over.
    if (StaysInList(key, shift)) {
        FLookupEntry.clear();
    } else if (key != platform::VK_BACK) {
        quint16 copy = key;
        TListPickerDropDown::ControlKeyUp(copy, shift);
    }
    if (OnGridKeyUp)
        OnGridKeyUp(this, key, shift);
}

void TCustomExtGridDropDown::ControlKeyPress(QChar &key)
{
    QChar ch = key;
    // Nulled so the list does nothing more with the character. The guard fires OnGridKeyPress on
    // every return path.
    key = QChar();
    // The event hears the character after the list has handled it.
    const auto fire = qScopeGuard([this, &ch] {
        if (OnGridKeyPress)
            OnGridKeyPress(this, ch);
    });
    if (!FExtColGrid)
        return;
    // Enter, Esc, or an editable list ends the typed search.
    if (ch == QChar(13) || ch == QChar(27) || FExtColGrid->Options().Contains(platform::goEditing)) {
        FLookupEntry.clear();
        return;
    }
    const int found = IncrementalSearch(ch);
    if (ch == QChar(8))
        return;
    int row = found;
    // In lookup mode with items the search returns an item index, so it is converted to the row
    // holding that item.
    if (found >= 0 && FLookupMethod != lmNarrowDown && FUseItems)
        row = ItemIndexToRow(found);
    // A miss or a row outside the data rows leaves the list unmoved. In the lookup dsDropDownList
    // case the search text is also cleared.
    if (found < 0 || row < FExtColGrid->FixedRows() || row >= FExtColGrid->RowCount()) {
        if (FLookupMethod == lmLookup && FStyle == dsDropDownList)
            FLookupEntry.clear();
        return;
    }
    // The search set the edit; the list's move must not rewrite it.
    const QString shown = text();
    const int selStart = selectionStart();
    const int selLength = int(selectedText().size());
    const int cursor = cursorPosition();
    // Scrolls only when some rows are hidden.
    if (!FExtColGrid->AllRowsFit())
        FExtColGrid->SetTopRow(row);
    FExtColGrid->SetRow(row);
    // Narrowing keeps the current row number while other rows move under
    // it: the entry follows the row shown there.
    if (FLookupMethod == lmNarrowDown)
        GridSelectCell(row);
    FExtColGrid->SetCol(0);
    FExtColGrid->RepaintRow(row);
    if (text() != shown)
        WriteOwnText(shown);
    if (selLength > 0)
        setSelection(selStart, selLength);
    else
        setCursorPosition(cursor);
}

// ---------------------------------------------------------------- the list's events

void TCustomExtGridDropDown::GridSelectCell(int row)
{
    // The row is recorded even during mouse-wheel selection, when the value itself is not changed.
    FSelRow = row;
    if (!FExtColGrid || FExtColGrid->MouseWheelSelection())
        return;
    // Items mode maps the row through its tag. Grid mode takes the row's lookup text and its
    // position below the header.
    if (FUseItems) {
        SetItemIndex(RowToItemIndex(row));
    } else {
        SetText(ListLookupText(row));
        FItemIndex = row - FExtColGrid->FixedRows();
    }
}

void TCustomExtGridDropDown::GridSelect()
{
    // Grid mode takes the row minus the single header row.
    if (FExtColGrid && FExtColGrid->ConfirmSelection())
        SetItemIndex(FUseItems ? RowToItemIndex(FExtColGrid->Row()) : FExtColGrid->Row() - 1);
    // A list that is not editable closes on a pick, committing it.
    if (!FGridEditable)
        DoHideDropDown(false);
    if (OnSelect)
        OnSelect(this);
}

void TCustomExtGridDropDown::GridClickSort()
{
    // FTempItemIndex is saved by OnCanSort before the sort. Afterwards the current row follows
    // that item, e.g. item 2 on row 3 moves to row 1 after a reverse sort.
    const int row = ItemIndexToRow(FTempItemIndex);
    if (row >= 0 && FExtColGrid)
        FExtColGrid->SetRow(row);
}

// ---------------------------------------------------------------- the popup

void TCustomExtGridDropDown::CreateDropDownForm()
{
    // Home and End are set on the list only when MakeList returns true.
    if (MakeList(FExtColGrid, this))
        FExtColGrid->Navigation().SetHomeEndKey(heFirstLastRow);
}

void TCustomExtGridDropDown::BeforeDropDown()
{
    // The popup stays open when it loses activation.
    if (TDropDownForm *form = DropDownForm())
        form->SetCancelOnDeActivate(false);
    if (!FExtColGrid) {
        TListPickerDropDown::BeforeDropDown();
        return;
    }
    TExtColGrid &list = *FExtColGrid;
    list.UpdateFromDropDown(this);
    list.SetColor(DropDownColor());
    list.SortSettings().SetShow(FSorting != gsNone);
    list.SortSettings().SetIndexShow(FSorting == gsMultiColumn);
    // Every handler is bound again at each opening.
    list.OnStartBlockFocus = [this](TObject *) {
        // The list's floating move window takes the activation for a while.
        if (DropDownForm())
            DropDownForm()->SetBlockActivate(true);
    };
    list.OnEndBlockFocus = [this](TObject *) {
        if (DropDownForm())
            DropDownForm()->SetBlockActivate(false);
    };
    list.OnSelect = [this](TObject *) { GridSelect(); };
    list.OnCheckBoxClick = [this](TObject *sender, int col, int row, bool state) {
        GridCheckBoxClick(sender, col, row, state);
    };
    BindGridEvents();
    // Lets InitBalloons rebuild the balloons once for this opening.
    FBalloonInit = false;
    list.SearchFooter().Assign(&FSearchFooter);
    list.Navigation().Assign(&FNavigation);
    list.MouseActions().Assign(&FMouseActions);
    list.Bands().Assign(&FBands);
    platform::TGridOptions options = list.Options();
    options.Include(platform::goThumbTracking);
    FRowSelect ? options.Include(platform::goRowSelect) : options.Exclude(platform::goRowSelect);
    FGridEditable ? options.Include(platform::goEditing) : options.Exclude(platform::goEditing);
    list.SetOptions(options);
    list.SetGridImages(FGridImages);
    // Remembers the current item so GridClickSort can find it after the sort.
    list.OnCanSort = [this](TObject *, int, bool &) { FTempItemIndex = FItemIndex; };
    list.OnClickSort = [this](TObject *, int) { GridClickSort(); };
    list.OnSelectCell = [this](TObject *, int, int row, bool &) { GridSelectCell(row); };
    list.SetComponentStyle(GetComponentStyle());
    if (FUseItems) {
        // The handler may still change the items.
        TListPickerDropDown::BeforeDropDown();
        // Rows a narrowing hid would come back beside the reloaded ones:
        // the list is loaded whole.
        list.RemoveAllFilters();
        FLookupEntry.clear();
        list.SetRowCount(FItems->Count() + 1);
        list.SetFixedRows(1);
        list.LoadItems();
        // Selects the current item's row only when it is still a data row.
        const int row = ItemIndexToRow(FItemIndex);
        if (row >= list.FixedRows() && row < list.RowCount())
            list.SetRow(row);
    } else {
        QString found;
        int row = -1;
        // Grid mode opens on the row matching the edit's text, or else on the first data row.
        if (LookupItem(Text(), found, row))
            list.SetRow(row);
        else if (list.RowCount() > list.FixedRows())
            list.SetRow(list.FixedRows());
    }
    // The stored sort is applied again to the reloaded rows.
    if (list.SortSettings().Column() >= 0 && list.SortSettings().Show())
        list.QSort();
    // DoHideDropDown restores this index on cancel.
    FOldItemIndex = FItemIndex;
    if (!FUseItems)
        TListPickerDropDown::BeforeDropDown();
}

void TCustomExtGridDropDown::UpdateDropDownSize()
{
    TListPickerDropDown::UpdateDropDownSize();
    TDropDownForm *form = DropDownForm();
    // Only auto width resizes. The list is taken out of alignment to set its width, the form gets
    // that width plus a border on each side, and the list is then realigned.
    if (!form || !FExtColGrid || !FDropDownAutoWidth)
        return;
    FExtColGrid->SetAlign(platform::alNone);
    FExtColGrid->SetWidth(FExtColGrid->GetTotalWidth());
    form->resize(FExtColGrid->Width() + 2 * DropDownBorderWidth(), form->height());
    FExtColGrid->SetAlign(platform::alClient);
}

void TCustomExtGridDropDown::PlaceDropDownControl()
{
    // The list is made the drop-down control before the base places it.
    if (FExtColGrid)
        SetDropDownControl(FExtColGrid);
    TListPickerDropDown::PlaceDropDownControl();
}

int TCustomExtGridDropDown::ListFrame() const { return kListFrame; }

void TCustomExtGridDropDown::DoShowDropDown()
{
    TListPickerDropDown::DoShowDropDown();
    if (!FExtColGrid)
        return;
    // Grid mode adds column entries until there is one per grid column, so stretching covers every
    // column.
    if (!FUseItems)
        while (FColumns->Count() < FExtColGrid->ColCount())
            FColumns->Add();
    if (DroppedDown())
        SizeColumnsToDropDown();
    TExtColGrid &list = *FExtColGrid;
    // The list opens on its first column (a current cell left in another
    // column by the grid's defaults would scroll it out of view).
    if (list.ColCount() > list.FixedCols()) {
        list.SetCol(list.FixedCols());
        list.SetLeftCol(list.FixedCols());
    }
    // E.g. top row 5 with 10 visible rows gives a last visible row of 14. A current row outside
    // that range is scrolled to the top.
    const int lastVisible = list.TopRow() + list.VisibleRowCount() - 1;
    if (!list.AllRowsFit() && (list.Row() > lastVisible || list.Row() < list.TopRow()))
        list.SetTopRow(list.Row());
    // A confirmed close with no other row picked takes the row the list
    // opened on.
    FSelRow = list.Row();
    list.setFocusPolicy(Qt::StrongFocus);
    if (DroppedDown())
        list.setFocus(Qt::PopupFocusReason);
}

void TCustomExtGridDropDown::SizeColumnsToDropDown()
{
    StretchListColumns(FExtColGrid, *FColumns, FExtColGrid ? FExtColGrid->ColCount() : 0);
}

void TCustomExtGridDropDown::DoHideDropDown(bool cancel)
{
    TDropDownForm *form = DropDownForm();
    // Only acts while the popup is shown and a list exists. Cancel restores the opening's index.
    if (form && form->isVisible() && FExtColGrid) {
        if (cancel) {
            SetItemIndex(FOldItemIndex);
        } else {
            // A confirmed close takes the remembered row FSelRow. The opening index is then
            // updated, and the confirmation is cleared for the next opening.
            if (FExtColGrid->ConfirmSelection())
                SetItemIndex(FUseItems ? RowToItemIndex(FSelRow) : FSelRow - FExtColGrid->FixedRows());
            FOldItemIndex = FItemIndex;
            FExtColGrid->SetConfirmSelection(false);
        }
    }
    TListPickerDropDown::DoHideDropDown(cancel);
}

void TCustomExtGridDropDown::Loaded()
{
    // Once loading is done, the lookup texts are built and the items are loaded into the list.
    TListPickerDropDown::Loaded();
    UpdateLookupItems();
    if (FExtColGrid && FUseItems)
        FExtColGrid->LoadItems();
}

// ---------------------------------------------------------------- the list's events

TCustomExtGridDropDown::TActivationBlock::TActivationBlock(TDropDownForm *form) : m_form(form)
{
    // Blocks the popup's activation for this object's lifetime and lifts it in the destructor. A
    // null form does nothing.
    if (m_form)
        m_form->SetBlockActivate(true);
}

TCustomExtGridDropDown::TActivationBlock::~TActivationBlock()
{
    if (m_form)
        m_form->SetBlockActivate(false);
}

void TCustomExtGridDropDown::PresetAlignment(int col, platform::TAlignment &alignment)
{
    // Columns without an entry keep the alignment they were given.
    if (col >= 0 && col < FColumns->Count())
        alignment = FColumns->Items(col)->Alignment();
}

void TCustomExtGridDropDown::PresetCellColor(int col, platform::TBrush &brush)
{
    // Columns without an entry keep the brush colour they were given.
    if (col >= 0 && col < FColumns->Count())
        brush.Color = FColumns->Items(col)->Color();
}

void TCustomExtGridDropDown::InitBalloons()
{
    // Runs once per opening, and only when a list exists.
    if (FBalloonInit || !FExtColGrid)
        return;
    // Off and on again: the balloons are made anew for the popup's window.
    if (FExtColGrid->Balloon().Enable()) {
        FExtColGrid->Balloon().SetEnable(false);
        FExtColGrid->Balloon().SetEnable(true);
    }
    FBalloonInit = true;
}

// Defines each DoGrid* method: its Before step runs, then the matching OnGrid* event fires when
// set.
#define SMS_DEFINE_GRID_FORWARDER(Name, Type, Params, Args, Before)                                                    \
    void TCustomExtGridDropDown::DoGrid##Name Params                                                                   \
    {                                                                                                                  \
        Before;                                                                                                        \
        if (OnGrid##Name)                                                                                              \
            OnGrid##Name Args;                                                                                         \
    }
SMS_GRID_DROPDOWN_FORWARDERS(SMS_DEFINE_GRID_FORWARDER)
#undef SMS_DEFINE_GRID_FORWARDER

void TCustomExtGridDropDown::GridCheckBoxClick(TObject *Sender, int ACol, int ARow, bool State)
{
    if (OnGridCheckBoxClick)
        OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

void TCustomExtGridDropDown::BindGridEvents()
{
    // Each list event named by the bindings list is routed to its DoGrid* forwarder.
    TExtColGrid &list = *FExtColGrid;
#define SMS_BIND_GRID_FORWARDER(Name, ListEvent)                                                                       \
    list.ListEvent = [this](auto &&...args) { DoGrid##Name(std::forward<decltype(args)>(args)...); };
    SMS_GRID_DROPDOWN_BINDINGS(SMS_BIND_GRID_FORWARDER)
#undef SMS_BIND_GRID_FORWARDER
    // The custom drawing takes over the list's painting only while the
    // drop-down has a handler for it.
    list.OnCustomCellDraw = nullptr;
    list.OnCustomCellBkgDraw = nullptr;
    if (OnGridCustomCellDraw)
        list.OnCustomCellDraw = [this](auto &&...args) { DoGridCustomCellDraw(std::forward<decltype(args)>(args)...); };
    if (OnGridCustomCellBkgDraw)
        list.OnCustomCellBkgDraw = [this](auto &&...args) {
            DoGridCustomCellBkgDraw(std::forward<decltype(args)>(args)...);
        };
}

// ---------------------------------------------------------------- styles

bool TCustomExtGridDropDown::StyleColorsList(TQLXStyle style) const
{
    // The 2010 styles leave the list's colours to the grid's own look.
    return style != tsOffice2010Blue && style != tsOffice2010Silver && style != tsOffice2010Black;
}

} // namespace grid::griddropdown
