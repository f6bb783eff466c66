/*
 * Implements the multi-column drop-down: a lookup of items by the text of one column, a grid list
 * (TExtColGrid) that paints its header and item cells itself, and the drop-down that opens that
 * list, searches it as the user types and maps grid rows back to item indexes. Row 0 of the grid
 * is the header, so item i always sits in row i + 1, and every conversion here adds or subtracts
 * that one. Before each opening, BeforeDropDown reshapes the grid from the drop-down's columns and
 * items, wires its select events and records FOldItemIndex, which a cancelled close puts back.
 * Grid moves reach ItemIndex through GridSelectCell and GridSelect, and SetItemIndex writes the
 * item's lookup-column text into the edit.
 */
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "grid/dropdown/DropDownStyles.h"
#include "grid/dropdown/ListPickerMeasure.h"
#include "grid/dropdown/ListPickerRules.h"

#include "platform/controls/ScreenInfo.h"

#include <QLocale>

#include <algorithm>

namespace grid::multicolumn {

using platform::TGridDrawState;

namespace {

// The header's gradient bands.
constexpr int kHeaderGradientSteps = 80;

} // namespace

// ================================================================ items

int TDropDownItems::IndexInColumn(int column, const QString &value) const
{
    // A negative column matches no item, so GetItemIndex returns -1 while no lookup column is set.
    if (column < 0)
        return -1;
    // Linear scan that returns the first exact, case-sensitive match; items with no line at this
    // column are skipped. For example, with column 1 and value "B", lines {"a","B"} match and
    // lines {"a"} are passed over.
    for (int i = 0; i < Count(); ++i) {
        const QStringList &lines = Items(i)->Text();
        if (column < lines.size() && lines.at(column) == value)
            return i;
    }
    return -1;
}

// ================================================================ the list

TExtColGrid::TExtColGrid(QWidget *parent) : TListPickerGrid(parent)
{
    // One fixed header row; the rest of the file relies on item i being shown in row i + 1.
    SetFixedRows(1);
    SetFixedCols(0);
    platform::TGridOptions options;
    for (platform::TGridOption o :
         {platform::goFixedVertLine, platform::goFixedHorzLine, platform::goVertLine, platform::goHorzLine,
          platform::goRowSelect})
        options.Include(o);
    SetOptions(options);
    SetDefaultDrawing(false);
    SetBorderStyle(platform::bsNone);
    SetListLineWidth(1);
    FOldRow = Row();
}

void TExtColGrid::SetListLineWidth(int value)
{
    // FGridLineWidth is the width DrawCell uses for the item cells' lines; the header's lines
    // ignore it.
    FGridLineWidth = value;
    // The platform's own lines would sit between the cells the list paints
    // whole; they stay 0 wide.
    SetGridLineWidth(0);
    Invalidate();
}

// Nothing changes when ReadDropDown reports false; otherwise the grid keeps at least one column
// even with no columns defined, and gets one header row plus one row per item.
void TExtColGrid::UpdateFromDropDown(TExtMultiColumnDropDown *dropDown)
{
    if (!ReadDropDown(dropDown))
        return;
    SetColCount(std::max(FColumns->Count(), 1));
    const int items = dropDown->Items().Count();
    SetRowCount(items + 1);
    // Only with at least one item is the header row fixed and the first item row selected; with no
    // items the grid keeps its single row.
    if (RowCount() > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(items + 1);
    }
    // Copies the colours, header height, header font and images into the fields DrawCell paints
    // with.
    ReadLook(FLineColor, FFixedLineColor, FHeaderColor, FHeaderColorTo, FHeaderHeight, FHeaderFont, FImages);
    platform::TGridOptions options = Options();
    if (dropDown->ColumnSizing())
        options.Include(platform::goColSizing);
    else
        options.Exclude(platform::goColSizing);
    SetOptions(options);
    UpdateAutoSizeColumns();
    UpdateRowHeights();
}

// Rebuilt from the cell's top-left corner plus the full column width and row height, so painting
// covers the whole cell.
TRect TExtColGrid::GetFullCellRect(int col, int row) const
{
    const TRect r = CellRect(col, row);
    return TRect(r.Left, r.Top, r.Left + ColWidths(col), r.Top + RowHeights(row));
}

void TExtColGrid::UpdateRowHeights()
{
    // Row heights are set only when Measurable reports true; wrapped columns can make rows taller.
    if (Measurable())
        SizeWrappedListRows(*this, *FColumns, ItemOfRow(), FImages);
}

void TExtColGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state)
{
    // Order of painting: a set OnDropDownDrawItem replaces all of it; otherwise background, lines,
    // image, then text.
    TExtMultiColumnDropDown *dd = FExtDropDown;
    if (!dd)
        return;
    TCanvas &canvas = Canvas();
    if (dd->OnDropDownDrawItem) {
        dd->OnDropDownDrawItem(dd, col, row, canvas, rect);
        return;
    }
    // The piece of a selection spanning the row: the ends get their own
    // rounded faces.
    quint8 piece = 3;
    // For a selection spanning the row: 0 is a lone column, 1 the first non-fixed column, 2 the
    // last, 3 a middle one. With three columns, col 0 gives 1, col 1 gives 3 and col 2 gives 2.
    if (ColCount() == 1)
        piece = 0;
    else if (col == FixedCols())
        piece = 1;
    else if (col == ColCount() - 1)
        piece = 2;
    TRect r = GetFullCellRect(col, row);
    int imageIndex = -1;
    QString text = row >= 0 ? Cells(col, row) : QString();
    const TDropDownItems &items = dd->Items();
    // Row 0 is the header, so row r shows item r - 1; rows past the items get no item.
    const TDropDownItem *item = row > 0 && row - 1 < items.Count() ? items.Items(row - 1) : nullptr;
    TColor color;
    TAlignment alignment = platform::taLeftJustify;
    bool wrap = false;
    bool ellipsis = false;
    // Cells outside the defined columns, or in fixed columns, fall back to the grid's colour and
    // the header font.
    const bool defined = col < FColumns->Count() && col >= FixedCols();
    if (defined) {
        const TDropDownColumn *column = FColumns->Items(col);
        color = column->Color();
        alignment = column->Alignment();
        wrap = column->Wordwrap();
        ellipsis = column->Ellipsis();
        canvas.Font = column->Font();
        if (item) {
            if (column->ColumnType() == ctImage)
                imageIndex = item->ImageIndex();
            // The item's line replaces the grid's cell text only when the item has a line for this
            // column.
            if (col < item->Text().size())
                text = item->Text().at(col);
        }
    } else {
        color = Color();
        canvas.Font = FHeaderFont;
    }
    // The handler sees header cells too, but a header's text is replaced by the column header just
    // below.
    if (dd->OnDropDownGetItemText)
        dd->OnDropDownGetItemText(dd, col, row, text);

    const bool header = state.Contains(platform::gdFixed);
    if (header) {
        text = defined ? FColumns->Items(col)->Header() : QString();
        imageIndex = -1;
        // If either header colour is clNone, the header gets a solid fill in FHeaderColor instead
        // of the gradient.
        if (FHeaderColor == platform::clNone || FHeaderColorTo == platform::clNone) {
            canvas.Brush.Style = platform::bsSolid;
            canvas.Brush.Color = FHeaderColor;
            canvas.FillRect(r);
        } else {
            dd->DrawGradientBackground(canvas, FHeaderColor, FHeaderColorTo, kHeaderGradientSteps, r, true);
        }
    } else if (state.Contains(platform::gdSelected)) {
        dd->DrawSelectionBackground(canvas, r, color, piece);
    } else {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = color;
        canvas.Pen.Color = color;
        canvas.Pen.Width = 1;
        canvas.FillRect(r);
    }

    // Lines: the header's are always one pixel wide.
    const int lineWidth = header ? 1 : FGridLineWidth;
    // w is half the line width, rounded up: width 1 gives 1 and width 3 gives 2, which moves the
    // bottom and right lines inside the cell.
    const int w = header ? 1 : (FGridLineWidth + 1) / 2;
    const platform::TGridOptions options = Options();
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Color = header ? FFixedLineColor : FLineColor;
    canvas.Pen.Width = lineWidth;
    if (lineWidth > 0) {
        if (options.Contains(header ? platform::goFixedHorzLine : platform::goHorzLine)) {
            canvas.MoveTo(r.Left - w + 1, r.Bottom - w);
            canvas.LineTo(r.Right - w + 1, r.Bottom - w);
        }
        if (options.Contains(header ? platform::goFixedVertLine : platform::goVertLine)) {
            // Right-to-left layout draws the vertical line one pixel further right.
            const int x = UseRightToLeftAlignment() ? r.Right - w + 1 : r.Right - w;
            canvas.MoveTo(x, r.Bottom - w);
            canvas.LineTo(x, r.Top - w);
        }
    }

    // The content is inset by the line width on each side; with width 1, a 100x20 cell leaves
    // 98x18.
    r = TRect(r.Left + lineWidth, r.Top + lineWidth, r.Right - lineWidth, r.Bottom - lineWidth);
    platform::TCustomImageList *images = dd->Images();
    int textLeft = r.Left + 2;
    if (images && imageIndex >= 0) {
        // An image shorter than the content is centred vertically, otherwise it is top-aligned;
        // the text then starts 2 px after the image.
        const int y = images->Height() < r.Height() ? r.Top + (r.Height() - images->Height()) / 2 : r.Top;
        images->Draw(canvas, r.Left + 2, y, imageIndex);
        textLeft = r.Left + images->Width() + 4;
    }
    // An empty text stops here, after the background, lines and image are already drawn.
    if (text.isEmpty())
        return;
    unsigned flags = platform::DT_VCENTER | platform::DT_EXPANDTABS | platform::DT_NOPREFIX;
    // Word-wrapping columns break words across lines; all others draw a single line.
    flags |= wrap ? unsigned(platform::DT_WORDBREAK | platform::DT_EDITCONTROL) : unsigned(platform::DT_SINGLELINE);
    if (alignment == platform::taRightJustify)
        flags |= platform::DT_RIGHT;
    else if (alignment == platform::taCenter)
        flags |= platform::DT_CENTER;
    if (ellipsis)
        flags |= platform::DT_END_ELLIPSIS;
    // Header text always uses the header font; a selected item cell keeps its column font but
    // takes the selection text colour.
    if (header)
        canvas.Font = FHeaderFont;
    else if (state.Contains(platform::gdSelected))
        canvas.Font.SetColor(dd->SelectionTextColor());
    canvas.Brush.Style = platform::bsClear;
    TRect textRect(textLeft, r.Top, r.Right, r.Bottom);
    canvas.DrawText(text, textRect, flags);
}

void TExtColGrid::KeyDown(quint16 &key, TShiftState shift)
{
    // Keys that KeyToDropDown claims stop here; otherwise the grid moves first and Enter then
    // confirms its row.
    if (KeyToDropDown(key, shift))
        return;
    platform::TStringGrid::KeyDown(key, shift);
    if (key == platform::VK_RETURN)
        DoSelect();
}

void TExtColGrid::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    platform::TStringGrid::MouseUp(button, shift, x, y);
    int col = -1;
    int row = -1;
    // The cell under the release point decides whether the release picks.
    MouseToCell(x, y, col, row);
    // Only a release on an item row picks: not the header, not outside.
    if (row >= FixedRows() && row < RowCount() && col >= 0)
        DoSelect();
}

// ================================================================ the drop-down

TExtMultiColumnDropDown::TExtMultiColumnDropDown(QWidget *parent)
    : TListPickerDropDown(parent),
      FItems(std::make_unique<TDropDownItems>(this)),
      FColumns(std::make_unique<TDropDownColumns>(this))
{
    // The grid popup is built once at construction and reused for every opening.
    CreateDropDownForm();
}

TExtMultiColumnDropDown::~TExtMultiColumnDropDown() = default;

// ---------------------------------------------------------------- the value

QString TExtMultiColumnDropDown::LookupTextOf(int item) const
{
    // An index outside the items gives an empty text.
    if (item < 0 || item >= FItems->Count())
        return QString();
    return FItems->Items(item)->Line(FLookupColumn);
}

void TExtMultiColumnDropDown::UpdateLookupItems()
{
    FLookupItems.clear();
    // With no lookup column the list stays empty; otherwise entry i holds item i's lookup text.
    if (FLookupColumn < 0)
        return;
    for (int i = 0; i < FItems->Count(); ++i)
        FLookupItems.append(LookupTextOf(i));
}

int TExtMultiColumnDropDown::GetItemIndex(const QString &value) const
{
    return FItems->IndexInColumn(FLookupColumn, value);
}

void TExtMultiColumnDropDown::SetItemIndex(int value)
{
    // Indexes at or past the count are ignored; a negative one is stored as given and empties the
    // edit, as does having no lookup column. With 3 items, 5 does nothing and -1 clears the text.
    if (value >= FItems->Count())
        return;
    FItemIndex = value;
    SetText(value >= 0 && FLookupColumn >= 0 ? LookupTextOf(value) : QString());
}

void TExtMultiColumnDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // The key is saved first because the base handler receives it by reference.
    const quint16 pressed = key;
    TListPickerDropDown::WMKeyDown(key, shift);
    if (!isEnabled() || shift.Contains(platform::ssAlt))
        return;
    // In an edit that takes typing, Home and End move the caret.
    StepByKey(pressed, !EditorEnabled());
}

// ---------------------------------------------------------------- the open list

bool TExtMultiColumnDropDown::LookupText(const QString &value, QString &found, int &index) const
{
    // Both outputs are reset first, so a failure (including having no grid) always leaves -1 and
    // an empty text.
    index = -1;
    found.clear();
    if (!FExtColGrid)
        return false;
    const auto lookupText = [this](int i) { return LookupTextOf(i); };
    // FirstPrefixMatchOf runs over the items' lookup texts, honouring FCaseSensitive.
    index = FirstPrefixMatchOf(FItems->Count(), lookupText, value, FCaseSensitive);
    if (index < 0)
        return false;
    found = lookupText(index);
    return true;
}

int TExtMultiColumnDropDown::IncrementalSearch(QChar key)
{
    // Backspace (8) goes to SearchBackspace and reports no match.
    if (key == QChar(8)) {
        SearchBackspace();
        return -1;
    }
    // Tab (9) is not appended, but the current entry is searched again.
    if (key != QChar(9))
        FLookupEntry += key;
    QString found;
    int index = -1;
    // A match on the whole entry puts the found text in the edit and selects the part not typed
    // yet: entry "Ca" finding "Canada" selects 4 characters from position 2.
    if (LookupText(FLookupEntry, found, index)) {
        FItemIndex = index;
        WriteOwnText(found);
        setSelection(int(FLookupEntry.size()), int(found.size()) - int(FLookupEntry.size()));
        return index;
    }
    // Otherwise the key alone starts a new search, and the entry becomes that one character.
    if (LookupText(QString(key), found, index)) {
        FItemIndex = index;
        WriteOwnText(found);
        FLookupEntry = QString(key);
        return index;
    }
    // With neither match the entry is dropped, so the next key starts afresh.
    FLookupEntry.clear();
    return -1;
}

void TExtMultiColumnDropDown::ControlKeyDown(quint16 &key, TShiftState shift)
{
    // The list moves its highlight with these itself.
    if (!shift.Contains(platform::ssAlt) && (key == platform::VK_PRIOR || key == platform::VK_NEXT ||
                                              key == platform::VK_UP || key == platform::VK_DOWN))
        return;
    // Backspace is the search's (its character comes to ControlKeyPress):
    // the edit must not delete on the key as well.
    if (key == platform::VK_BACK)
        return;
    // The base handler gets a copy, so its changes to the key never reach the caller.
    quint16 copy = key;
    TListPickerDropDown::ControlKeyDown(copy, shift);
}

void TExtMultiColumnDropDown::ControlKeyUp(quint16 &key, TShiftState shift)
{
    if (!shift.Contains(platform::ssAlt) && (key == platform::VK_PRIOR || key == platform::VK_NEXT ||
                                              key == platform::VK_UP || key == platform::VK_DOWN))
        return;
    quint16 copy = key;
    TListPickerDropDown::ControlKeyUp(copy, shift);
}

void TExtMultiColumnDropDown::ControlKeyPress(QChar &key)
{
    // Characters typed in the list search it; none reaches the edit.
    const QChar ch = key;
    // Clearing the key keeps the character out of the edit.
    key = QChar();
    // Enter and Esc end the current search without moving the list.
    if (ch == QChar(13) || ch == QChar(27)) {
        FLookupEntry.clear();
        return;
    }
    const int found = IncrementalSearch(ch);
    if (found < 0 || !FExtColGrid)
        return;
    // Item index to grid row: past the one fixed header row.
    const int row = found + FExtColGrid->FixedRows();
    if (row >= FExtColGrid->RowCount())
        return;
    // The list scrolls only when the row is above the top or more than one row below the last
    // visible one.
    const int lastVisible = FExtColGrid->TopRow() + FExtColGrid->VisibleRowCount() - 1;
    if (row < FExtColGrid->TopRow() || row > lastVisible + 1)
        FExtColGrid->SetTopRow(row);
    // The edit's text, caret and selection are captured before the grid moves, so they can be
    // restored.
    const QString shown = text();
    const int cursor = cursorPosition();
    const bool selected = hasSelectedText();
    const int selStart = selectionStart();
    const int selLength = int(selectedText().size());
    FExtColGrid->SetRow(row);
    FExtColGrid->SetCol(0);
    // The list's move rewrote the edit with the item's text: the search's
    // selection stays what the user sees.
    if (text() == shown) {
        if (selected)
            setSelection(selStart, selLength);
        else
            setCursorPosition(cursor);
    }
}

void TExtMultiColumnDropDown::GridSelectCell(int, int row)
{
    // Grid moves follow into ItemIndex, except moves made by the wheel and moves made while the
    // popup is opening (FShowing is set in BeforeDropDown and cleared in DoShowDropDown).
    if (FExtColGrid && !FExtColGrid->MouseWheelSelection() && !FShowing)
        SetItemIndex(row - 1);
}

void TExtMultiColumnDropDown::GridSelect()
{
    // A confirmed row becomes the item; the popup then closes as accepted, and only after that
    // does OnSelect fire.
    if (FExtColGrid && FExtColGrid->ConfirmSelection())
        SetItemIndex(FExtColGrid->Row() - 1);
    DoHideDropDown(false);
    if (OnSelect)
        OnSelect(this);
}

// ---------------------------------------------------------------- the popup

void TExtMultiColumnDropDown::CreateDropDownForm()
{
    // MakeList builds the grid into FExtColGrid and ties it to this drop-down.
    MakeList(FExtColGrid, this);
}

void TExtMultiColumnDropDown::BeforeDropDown()
{
    TListPickerDropDown::BeforeDropDown();
    if (TDropDownForm *form = DropDownForm())
        // Losing the focus closes the popup as an acceptance.
        form->SetCancelOnDeActivate(false);
    FShowing = true;
    if (!FExtColGrid)
        return;
    FExtColGrid->UpdateFromDropDown(this);
    platform::TGridOptions options = FExtColGrid->Options();
    options.Include(platform::goThumbTracking);
    FExtColGrid->SetOptions(options);
    FExtColGrid->SetColor(DropDownColor());
    // The handlers are set again on every opening, after UpdateFromDropDown has reshaped the grid.
    FExtColGrid->OnSelectCell = [this](TObject *, int col, int row, bool &) { GridSelectCell(col, row); };
    FExtColGrid->OnSelect = [this](TObject *) { GridSelect(); };
    // With no item (-1) the row would be 0, the header, so the first item row is highlighted
    // instead.
    int row = FItemIndex + 1;
    if (row < FExtColGrid->FixedRows())
        row = 1;
    if (row >= FExtColGrid->FixedRows() && row < FExtColGrid->RowCount())
        FExtColGrid->SetRow(row);
    // The index at opening, which a cancelled close restores.
    FOldItemIndex = FItemIndex;
}

void TExtMultiColumnDropDown::UpdateDropDownSize()
{
    TListPickerDropDown::UpdateDropDownSize();
    TDropDownForm *form = DropDownForm();
    // Only with auto width: the grid takes its columns' total width, and the form adds a border on
    // both sides.
    if (!form || !FExtColGrid || !FDropDownAutoWidth)
        return;
    FExtColGrid->SetWidth(FExtColGrid->GetTotalWidth());
    form->resize(FExtColGrid->Width() + 2 * DropDownBorderWidth(), form->height());
}

void TExtMultiColumnDropDown::PlaceDropDownControl()
{
    if (FExtColGrid)
        SetDropDownControl(FExtColGrid);
    TListPickerDropDown::PlaceDropDownControl();
}

void TExtMultiColumnDropDown::DoShowDropDown()
{
    TListPickerDropDown::DoShowDropDown();
    if (DroppedDown() && FExtColGrid) {
        SizeColumnsToDropDown();
        if (FExtColGrid->RowCount() > 1) {
            // ItemIndex -1 gives row 1; ItemIndex 4 gives row 5.
            const int row = std::max(FItemIndex + 1, 1);
            if (row < FExtColGrid->RowCount()) {
                FExtColGrid->SetRow(row);
                // An empty CellRect is taken as the row being off screen; the list scrolls so it
                // becomes the last visible row.
                if (FExtColGrid->CellRect(0, row).IsEmpty())
                    FExtColGrid->SetTopRow(row - FExtColGrid->VisibleRowCount() + 1);
            }
        }
        FExtColGrid->setFocus(Qt::PopupFocusReason);
    }
    FShowing = false;
}

void TExtMultiColumnDropDown::SizeColumnsToDropDown()
{
    StretchListColumns(FExtColGrid, *FColumns, FColumns->Count());
}

void TExtMultiColumnDropDown::DoHideDropDown(bool cancel)
{
    TDropDownForm *form = DropDownForm();
    // With the popup not showing, only the base close runs and the index stays as it is.
    if (!form || !form->isVisible()) {
        TListPickerDropDown::DoHideDropDown(cancel);
        return;
    }
    TListPickerDropDown::DoHideDropDown(cancel);
    if (cancel) {
        // A cancel restores the opening index and rewrites the edit through SetItemIndex.
        SetItemIndex(FOldItemIndex);
    } else {
        if (FExtColGrid && FExtColGrid->ConfirmSelection())
            SetItemIndex(FExtColGrid->Row() - 1);
        // An accepted close makes the current index the new baseline.
        FOldItemIndex = FItemIndex;
    }
}

// ---------------------------------------------------------------- styles, copies

void TExtMultiColumnDropDown::Assign(const platform::TPersistent *source)
{
    TExtCustomDropDown::Assign(source);
    // The list settings, columns, items and index are copied only from another multi-column
    // drop-down.
    const auto *s = dynamic_cast<const TExtMultiColumnDropDown *>(source);
    if (!s)
        return;
    AssignListSettings(*s);
    FColumns->Assign(s->FColumns.get());
    FItems->Assign(s->FItems.get());
    // The index only: the edit text and the lookup texts follow at the next
    // ItemIndex write and EndUpdate.
    FItemIndex = s->FItemIndex;
}

void TExtMultiColumnDropDown::Loaded()
{
    // The lookup texts are rebuilt once loading has filled the items.
    TListPickerDropDown::Loaded();
    UpdateLookupItems();
}

} // namespace grid::multicolumn
