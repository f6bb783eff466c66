// The string grid's editing entries: each goes to the grid's editing part
// (GridEditing.h), which the editing library supplies. Besides them, what
// the editing needs of the grid object itself: the choice of a cell's
// editor kind, the editor's look, the end-of-edit announcement, the
// selection rule's report of a new row and the operations that only fire
// their event.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/HTMLHintWindow.h"

#include "platform/grid/InplaceEdit.h"


namespace grid {

using platform::TShiftState;

// ---- the platform grid's editing hooks

bool TExtStringGrid::CanEditShow()
{
    // The base grid's answer is handed over as a callback instead of being computed here, so it is
    // evaluated only if and when the editing part calls it.
    return m_editing->CanEditShow([this] { return TBaseGrid::CanEditShow(); });
}

platform::TInplaceEdit *TExtStringGrid::CreateEditor() { return m_editing->CreateEditor(); }

QString TExtStringGrid::GetEditText(int col, int row) { return m_editing->GetEditText(col, row); }

void TExtStringGrid::SetEditText(int col, int row, const QString &value) { m_editing->SetEditText(col, row, value); }

bool TExtStringGrid::SelectCell(int col, int row)
{
    // As in CanEditShow, the base grid's own cell-selection rule is passed as a callback, and the
    // editing part chooses when to apply it.
    return m_editing->SelectCell(col, row, [this](int c, int r) { return TBaseGrid::SelectCell(c, r); });
}

void TExtStringGrid::KeyDown(quint16 &key, TShiftState shift)
{
    // The key, the current cell and the editor state are captured before either handler runs, so
    // AfterKeyDown can compare them with the state after the key was processed, for example to see
    // whether the current cell moved.
    const quint16 pressed = key;
    const int oldCol = Col();
    const int oldRow = Row();
    const bool editorWasOpen = EditorMode();
    // The editing part sees the key first and gets it by reference, so whatever it leaves in key
    // is what the base grid receives.
    m_editing->KeyDown(key, shift);
    TBaseGrid::KeyDown(key, shift);
    // The key is passed as it was originally pressed, not as the handlers may have changed it.
    m_editing->AfterKeyDown(pressed, shift, oldCol, oldRow, editorWasOpen);
}

void TExtStringGrid::WMKeyDown(quint16 &key, TShiftState shift)
{
    // A key used by wheel panning is zeroed, so the caller sees it as consumed, and neither the
    // editing part nor the base grid gets it.
    if (WheelPanKeyDown()) {
        key = 0;
        return;
    }
    m_editing->WMKeyDown(key, shift, [this](quint16 &k, TShiftState s) {
        // The editing part can swallow a key by zeroing it; a zero key never reaches the base
        // grid.
        if (k != 0)
            TBaseGrid::WMKeyDown(k, s);
    });
}

void TExtStringGrid::WMChar(QChar &ch)
{
    m_editing->WMChar(ch, [this](QChar &c) {
        // A character cleared to null by the editing part is swallowed in the same way.
        if (!c.isNull())
            TBaseGrid::WMChar(c);
    });
}

void TExtStringGrid::KeyUp(quint16 &key, TShiftState shift)
{
    m_editing->KeyUp(key, shift, [this](quint16 &k, TShiftState s) { TBaseGrid::KeyUp(k, s); });
}

void TExtStringGrid::MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    {
        // Cursor changes within the grid's own mouse steps keep its mode.
        const TOwnCursorChange own(FInvokedChange);
        CancelCellHint(-1, -1); // a press takes a cell's hint away
        // A press that starts wheel panning returns from the whole method, so the cursor update
        // below is skipped for it too.
        if (WheelPanMouseDown(button, x, y))
            return;
        m_editing->MouseDown(button, shift, x, y, [this](platform::TMouseButton b, TShiftState s, int px, int py) {
            TBaseGrid::MouseDown(b, s, px, py);
        });
    }
    // This runs after the guard's scope has closed; UpdateMouseCursor installs its own guard.
    UpdateMouseCursor(x, y);
}

void TExtStringGrid::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    {
        const TOwnCursorChange own(FInvokedChange);
        m_editing->MouseUp(button, shift, x, y, [this](platform::TMouseButton b, TShiftState s, int px, int py) {
            TBaseGrid::MouseUp(b, s, px, py);
        });
    }
    UpdateMouseCursor(x, y);
}

void TExtStringGrid::MouseMove(TShiftState shift, int x, int y)
{
    {
        const TOwnCursorChange own(FInvokedChange);
        m_editing->MouseMove(shift, x, y, [this](TShiftState s, int px, int py) { TBaseGrid::MouseMove(s, px, py); });
        // The hint is cancelled only when the pointer reaches a different base cell, so moving
        // within the hinted cell or its merged block keeps it.
        CancelCellHint(x, y);
        BalloonMouseMove(x, y);
        InCellScrollBarMouseMove(x, y);
    }
    UpdateMouseCursor(x, y);
}

void TExtStringGrid::DblClick(int x, int y)
{
    m_editing->DblClick(x, y, [this](int px, int py) { TBaseGrid::DblClick(px, py); });
}

void TExtStringGrid::MouseLeave()
{
    {
        const TOwnCursorChange own(FInvokedChange);
        m_editing->MouseLeave([this] { TBaseGrid::MouseLeave(); });
        // The coordinates -1, -1 match no cell, so any hint that is showing is always cancelled.
        CancelCellHint(-1, -1);
        BalloonMouseLeave();
    }
    // With negative coordinates UpdateMouseCursor skips the cell lookup, so no cell's cursor is
    // asked for.
    UpdateMouseCursor(-1, -1);
}

void TExtStringGrid::ShowGridHint(const THintRecord &hint)
{
    // A copy is kept with Visible set, so HideGridHint can tell whether anything is showing.
    m_shownHint = hint;
    m_shownHint.Visible = true;
    // The hint window is created on the first hint and reused after that.
    if (!m_scrollHintWnd)
        m_scrollHintWnd = std::make_unique<THTMLHintWindow>(this);
    QString text = hint.Text;
    // Plain text is escaped for the HTML hint window, so a text such as a<b shows literally
    // instead of opening a tag.
    if (!hint.Markup)
        text = text.toHtmlEscaped();
    // A MaxWidth of zero or less falls back to a width of 200. The measured rectangle is then
    // moved by hint.Place, which BuildCellHint gives in screen coordinates.
    const platform::TRect rect = m_scrollHintWnd->CalcHintRect(hint.MaxWidth > 0 ? hint.MaxWidth : 200, text, nullptr)
                                     .Offset(hint.Place.X, hint.Place.Y);
    m_scrollHintWnd->SetColor(hint.Color);
    m_scrollHintWnd->ActivateHint(rect, text);
}

void TExtStringGrid::HideGridHint()
{
    // Hiding a hint that is already hidden does nothing, and the window is left untouched.
    if (!m_shownHint.Visible)
        return;
    m_shownHint.Visible = false;
    if (m_scrollHintWnd)
        m_scrollHintWnd->hide();
}

bool TExtStringGrid::ClaimsKey(quint16 key, TShiftState shift) const
{
    // Tab is claimed only when goTabs is on and neither Ctrl nor Alt is held. Ctrl+Tab and Alt+Tab
    // go to the base grid's rule.
    if (key == platform::VK_TAB && Options().Contains(platform::goTabs) && !shift.Contains(platform::ssCtrl) &&
        !shift.Contains(platform::ssAlt))
        return true;
    return TBaseGrid::ClaimsKey(key, shift);
}

void TExtStringGrid::KeyPress(QChar &key)
{
    m_editing->KeyPress(key, [this](QChar &k) { TBaseGrid::KeyPress(k); });
}

void TExtStringGrid::WndProc(platform::TMessage &message)
{
    // This is the message posted by PostEditDone, which arrives after the edit's own event has
    // returned. Its WParam and LParam carry the column and row.
    if (message.Msg == static_cast<unsigned>(GridEditDoneEvent())) {
        if (OnEditCellDone)
            OnEditCellDone(this, static_cast<int>(message.WParam), static_cast<int>(message.LParam));
        // When editing opens only on a double click, each finished edit also hides the editor,
        // leaves edit mode and calls DisableEditing, so the next edit needs another double click.
        if (MouseActions().EditOnDblClickOnly()) {
            HideInplaceEdit();
            m_editing->SetEditMode(false);
            DisableEditing();
        }
        return;
    }
    TBaseGrid::WndProc(message);
}

// ---- the editing operations

void TExtStringGrid::ShowCellEditor(int col, int row) { m_editing->ShowCellEditor(col, row); }

void TExtStringGrid::ApplyCellEditor(int col, int row) { m_editing->ApplyCellEditor(col, row); }

// Leaving the cell editor applies the editor's value to the current cell rather than discarding
// it.
void TExtStringGrid::HideCellEdit() { ApplyCellEditor(Col(), Row()); }

void TExtStringGrid::ShowInplaceEdit() { m_editing->ShowInplaceEdit(); }

void TExtStringGrid::HideInplaceEdit() { m_editing->HideInplaceEdit(); }

void TExtStringGrid::EndEdit() { m_editing->EndEdit(); }

void TExtStringGrid::DoneInplaceEdit(quint16 key, TShiftState shift) { m_editing->DoneInplaceEdit(key, shift); }

// The editor is opened by sending F2, so it takes the same key path as a user pressing F2.
void TExtStringGrid::ShowCellEdit() { SendKeyDown(platform::VK_F2); }

// ---- the small operations of the navigation

int TExtStringGrid::FirstNormalCol()
{
    // With nodes and no fixed columns, column 0 is not counted as a normal column.
    if (FixedCols() == 0 && HasNodes())
        return 1;
    return FixedCols();
}

int TExtStringGrid::VisibleFixedRightCols() const
{
    // Hidden columns among the last FixedRightCols indices are subtracted. For example, with 2
    // right-fixed columns of 10 and column 9 hidden, the result is 1. The bounds check keeps
    // indices non-negative if FixedRightCols exceeds the column count.
    int result = FixedRightCols();
    const int all = AllColCount();
    for (int i = 0; i < FixedRightCols(); ++i)
        if (all - 1 - i >= 0 && IsHiddenColumn(all - 1 - i))
            --result;
    return result;
}

bool TExtStringGrid::IsSelectableCell(int col, int row)
{
    // A cell of the fixed columns or rows is never current.
    if (col < FixedCols() || row < FixedRows() || col >= ColCount() || row >= RowCount())
        return false;
    // With goEditing, selectability follows the editability of the real column; otherwise any
    // non-fixed cell qualifies. OnSelectCell can overrule either result.
    bool result = Options().Contains(platform::goEditing) ? IsEditable(RealColIndex(col), row) : !IsFixed(col, row);
    if (OnSelectCell)
        OnSelectCell(this, col, row, result);
    return result;
}

int TExtStringGrid::FirstSelectableCol(int row)
{
    // The result is -1 when no column of the row is selectable. Each cell tried fires
    // OnSelectCell.
    for (int c = 0; c < ColCount(); ++c)
        if (IsSelectableCell(c, row))
            return c;
    return -1;
}

int TExtStringGrid::LastSelectableCol(int row)
{
    for (int c = ColCount() - 1; c >= 0; --c)
        if (IsSelectableCell(c, row))
            return c;
    return -1;
}

bool TExtStringGrid::IsOnLastNormalRow() const
{
    // When the floating footer is visible it takes the last row, so the last normal row is
    // RowCount-2. Otherwise the fixed footers are excluded: with 10 rows and 2 footers, that is
    // row 7.
    if (const_cast<TExtStringGrid *>(this)->FloatingFooter().Visible())
        return Row() == RowCount() - 2;
    return Row() == RowCount() - FixedFooters() - 1;
}

void TExtStringGrid::SimulateClick(int x, int y)
{
    // This uses an empty shift state and runs the full mouse path, including the hint cancel and
    // the cursor update.
    MouseDown(platform::mbLeft, {}, x, y);
    MouseUp(platform::mbLeft, {}, x, y);
}

void TExtStringGrid::StoreOldCellValue(int col, int row) { m_editing->StoreOldCellValue(col, row); }

void TExtStringGrid::RestoreEditCell() { m_editing->RestoreEditCell(); }

bool TExtStringGrid::ValidateCell(const QString &newValue) { return m_editing->ValidateCell(newValue); }

bool TExtStringGrid::ValidateCellWide(const QString &newValue) { return m_editing->ValidateCellWide(newValue); }

void TExtStringGrid::PostEditDone(int col, int row)
{
    // OnEditingDone fires at once, and edit mode is cleared before posting. OnEditCellDone follows
    // later, from WndProc.
    if (OnEditingDone)
        OnEditingDone(this);
    m_editing->SetEditMode(false);
    PostMessage(GridEditDoneEvent(), col, row);
}

void TExtStringGrid::CloseInplaceEditor(bool write)
{
    if (write)
        HideEditor();
    else
        CancelEditor();
}

// ---- what the editing asks of the grid object

bool TExtStringGrid::EditorWantsTab() const
{
    // The editor takes Tab when goTabs is on or either validation handler is assigned.
    return Options().Contains(platform::goTabs) || OnCellValidate || OnCellValidateWide;
}

void TExtStringGrid::SetCellChecker(ICellChecker *checker)
{
    // The free notification moves from the old component to the new one. A checker that is not a
    // TComponent leaves m_checkerComponent null, but the model still gets the checker, null
    // included.
    if (m_checkerComponent)
        m_checkerComponent->RemoveFreeNotification(this);
    m_checkerComponent = dynamic_cast<platform::TComponent *>(checker);
    if (m_checkerComponent)
        m_checkerComponent->FreeNotification(this);
    Model().SetCellChecker(checker);
}

void TExtStringGrid::EditorLook(int col, int row, QWidget *editor)
{
    platform::TGridDrawState state;
    platform::TBrush brush;
    brush.Color = Color();
    platform::TFont font = Font();
    platform::TColor colorTo = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = false;
    TCellGradientDirection gradient{};
    // The editor's colours and font come from the cell's resolved visual properties, starting from
    // the grid's own colour and font.
    GetVisualProperties(col, row, state, false, false, true, brush, colorTo, mirror, mirrorTo, font, hAlign, vAlign,
                        wordWrap, gradient);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, platform::ColorToQColor(brush.Color));
    palette.setColor(QPalette::Text, platform::ColorToQColor(font.Color()));
    editor->setPalette(palette);
    editor->setFont(font.ToQFont());
}

void TExtStringGrid::GetCellEditor(int col, int row, TEditorType &editor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, col, row, editor);
}

bool TExtStringGrid::HasNoEditor(int col, int row)
{
    // The editor kind starts from FDefaultEditor, and OnGetEditorType may change it. Only edNone
    // counts as having no editor.
    TEditorType editor = FDefaultEditor;
    GetCellEditor(col, row, editor);
    return editor == edNone;
}

void TExtStringGrid::ReportRowChanged(int row)
{
    // Nothing is reported while loading, and the same row is never reported twice in a row. The
    // field is updated before the handler runs, so moving from row 3 to 5 reports (3, 5).
    if (LoadingState() || row == FLastReportedRow)
        return;
    const int reported = FLastReportedRow;
    FLastReportedRow = row;
    if (OnRowChanged)
        OnRowChanged(this, reported, row);
}

void TExtStringGrid::RepaintActiveHeaders(int col1, int row1, int col2, int row2)
{
    // For both cells, the last fixed row's cell in the cell's column and the last fixed column's
    // cell in its row are repainted, so the headers of the old and new positions redraw.
    const int fixedRows = TBaseGrid::FixedRows();
    const int fixedCols = TBaseGrid::FixedCols();
    for (const platform::TPoint cell : {platform::TPoint(col1, row1), platform::TPoint(col2, row2)}) {
        if (fixedRows > 0)
            RepaintCell(cell.X, fixedRows - 1);
        if (fixedCols > 0)
            RepaintCell(fixedCols - 1, cell.Y);
    }
}

// ---- operations that only fire their event

void TExtStringGrid::ClickSort(int col)
{
    if (OnClickSort)
        OnClickSort(this, col);
}

void TExtStringGrid::CheckBoxClick(int col, int row, bool state)
{
    if (OnCheckBoxClick)
        OnCheckBoxClick(this, col, row, state);
}

void TExtStringGrid::EllipsClick(const QString &text, QString &newText)
{
    // newText starts as text, so with no handler the value stays the same. The handler gets the
    // current cell's real column.
    newText = text;
    if (OnEllipsClick)
        OnEllipsClick(this, RealCol(), Row(), newText);
}

void TExtStringGrid::ScrollCell(int col, int row, int position, int min, int max)
{
    if (OnScrollCell)
        OnScrollCell(this, col, row, position, min, max);
}

void TExtStringGrid::StartBlockFocus()
{
    if (OnStartBlockFocus)
        OnStartBlockFocus(this);
}

void TExtStringGrid::EndBlockFocus()
{
    if (OnEndBlockFocus)
        OnEndBlockFocus(this);
}

void TExtStringGrid::CellChanging(int oldRow, int oldCol, int newRow, int newCol, bool &allow)
{
    // Each event fires only when its coordinate changed, and all of them share allow, so a later
    // handler sees, and may override, an earlier veto. The argument order differs between these
    // events.
    if (oldRow != newRow && OnRowChanging)
        OnRowChanging(this, oldRow, newRow, allow);
    if (oldCol != newCol && OnColChanging)
        OnColChanging(this, oldCol, newCol, allow);
    if ((oldRow != newRow || oldCol != newCol) && OnCellChanging)
        OnCellChanging(this, oldRow, oldCol, newRow, newCol, allow);
}

} // namespace grid
