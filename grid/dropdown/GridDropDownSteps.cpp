// The drop-down editors' rows (keys, showing, applying) and the steps of
// showing and applying common to all of them.

#include "grid/dropdown/GridDropDownWrapper.h"

#include "grid/dropdown/GridDropDownEditors.h"
#include "grid/dropdown/GridPickerEditors.h"

namespace grid {

using namespace platform;

namespace {

// The keys the family handles in its key-down.
const TKeyList kFamilyKeys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN};
// Enter, Up and Down commit for every member except the colour picker, which commits on Enter
// only. Because these keys are also in kFamilyKeys, the wrapper handles them first and only then
// tests them as commit keys.
const TKeyList kCommitKeys = {VK_RETURN, VK_UP, VK_DOWN};

} // namespace

// The table is built once, on the first call, as a function-local static. Its row order is the
// order DropDownMember searches, and its front row, the track bar's, is the fallback for any other
// kind.
const std::vector<TDropDownMember> &DropDownMembers()
{
    // kind, family, claims Enter and Escape, commit keys, keys with the
    // popup shown and hidden, formatting writer, mouse caret, the picker's
    // key-down, key-press, change.
    static const std::vector<TDropDownMember> rows = {
        {edTrackbarDropDown, efTrackbarDropDown, true, kCommitKeys, kFamilyKeys, kFamilyKeys, true, true, true, true,
         true},
        {edMemoDropDown, efMemoDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, true, true, true, true},
        {edCalculatorDropDown, efCalculatorDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, true, true,
         true, false},
        {edTimePickerDropDown, efTimePickerDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, false, true,
         true, true},
        {edDetailDropDown, efDetailDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, false, true, true,
         true},
        {edGridDropDown, efGridDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, false, true, true, true},
        // The colour picker: with the popup shown only Tab, Enter and
        // Escape are the wrapper's; with it hidden Home too; only Enter
        // commits.
        {edColorPickerDropDown, efColorDropDown, true, {VK_RETURN}, {VK_TAB, VK_RETURN, VK_ESCAPE},
         {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN}, false, false, true, true,
         false},
        {edImagePickerDropDown, efImageDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, false, true, true,
         false},
        {edExtGridDropDown, efExtGridDropDown, false, kCommitKeys, kFamilyKeys, kFamilyKeys, false, false, true, true,
         true},
    };
    return rows;
}

// Only the time picker and detail rows set EditorEnabledBeforeShow. Only the two list kinds have
// steps around GetEditorProp, and only the memo has an after-drop step.
const std::vector<TDropDownKind> &DropDownKinds()
{
    // kind, before and after GetEditorProp, load, editor enabled before
    // showing, after focusing, after the drop, apply.
    static const std::vector<TDropDownKind> rows = {
        {edTrackbarDropDown, nullptr, nullptr, LoadTrackBar, false, nullptr, nullptr, ApplyEditorText},
        {edMemoDropDown, nullptr, nullptr, LoadEditorText, false, nullptr, MemoAfterDrop, ApplyMemo},
        {edCalculatorDropDown, nullptr, nullptr, LoadEditorText, false, nullptr, nullptr, ApplyEditorText},
        {edTimePickerDropDown, nullptr, nullptr, LoadEditorText, true, nullptr, nullptr, ApplyEditorText},
        {edDetailDropDown, nullptr, nullptr, LoadDetailCell, true, DetailAfterFocus, nullptr, ApplyEditorText},
        {edGridDropDown, ListBeforeEditorProp, ListAfterEditorProp, LoadGridDropDownCell, false, nullptr, nullptr,
         ApplyEditorText},
        {edColorPickerDropDown, nullptr, nullptr, LoadColorCell, false, nullptr, nullptr, ApplyColorCell},
        {edImagePickerDropDown, nullptr, nullptr, LoadImageCell, false, nullptr, nullptr, ApplyImageCell},
        {edExtGridDropDown, ExtGridBeforeEditorProp, ListAfterEditorProp, LoadExtGridDropDownCell, false, nullptr,
         nullptr, ApplyEditorText},
    };
    return rows;
}

const TDropDownMember &DropDownMember(TEditorType kind)
{
    // This is a linear search over nine rows, so the first row with a matching Kind wins. For
    // example, edColorPickerDropDown finds the seventh row, whose only commit key is VK_RETURN.
    for (const TDropDownMember &row : DropDownMembers())
        if (row.Kind == kind)
            return row;
    // A kind that is no drop-down gets the track bar's row rather than an error, so the caller
    // must pass a drop-down kind.
    return DropDownMembers().front();
}

const TDropDownKind &DropDownKind(TEditorType kind)
{
    for (const TDropDownKind &row : DropDownKinds())
        if (row.Kind == kind)
            return row;
    return DropDownKinds().front();
}

// SetRawText bypasses the formatting Text, so the cell's text goes into the editor exactly as it
// stands.
void LoadEditorText(TExtCustomDropDown &editor, const TDropDownCell &cell) { editor.SetRawText(cell.Text); }

void ApplyEditorText(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    // The value is written at RealCol, the data column, because Col is -1 when applying.
    cell.Grid.SetCellEditValue(cell.RealCol, cell.Row, editor.Text());
}

void ShowDropDownEditor(TExtCustomDropDown &editor, const TDropDownKind &kind, TDropDownCell cell,
                        const platform::TRect &r, int w, int h)
{
    TExtStringGrid &grid = cell.Grid;
    TEditSession &session = cell.Session;
    session.SetEditMode(true);
    editor.SetDropDownFooter(grid.ControlLook().DropDownFooter());
    editor.SetDropDownHeader(grid.ControlLook().DropDownHeader());
    editor.SetComponentStyle(grid.ComponentStyle());
    // The grid is asked for the cell being edited when the button is
    // clicked.
    TExtStringGrid *g = &grid;
    // The lambda reads Col() and Row() when the button is clicked, not when the editor is shown.
    // The handler is called only while the grid's event is set.
    editor.OnDropDownHeaderButtonClick = [g](TObject *, int index) {
        if (g->OnDropDownHeaderButtonClick)
            g->OnDropDownHeaderButtonClick(g, g->Col(), g->Row(), index);
    };
    editor.OnDropDownFooterButtonClick = [g](TObject *, int index) {
        if (g->OnDropDownFooterButtonClick)
            g->OnDropDownFooterButtonClick(g, g->Col(), g->Row(), index);
    };
    // These steps wrap GetEditorProp so a kind can prepare for it and read back what its handler
    // set. A null step is skipped.
    if (kind.BeforeEditorProp)
        kind.BeforeEditorProp(editor, cell);
    grid.GetEditorProp(cell.RealCol, cell.Row, nullptr);
    if (kind.AfterEditorProp)
        kind.AfterEditorProp(editor, cell);
    editor.move(r.Left, r.Top);
    // The final size comes from setGeometry below: the editor sits at r's top-left corner and is w
    // by h.
    editor.resize(0, 0);
    editor.setEnabled(true);
    editor.setFrame(false);
    editor.setGeometry(r.Left, r.Top, w, h);
    // Loading is no change of the user's.
    session.SetNoEditChange(true);
    kind.Load(editor, cell);
    // The flag is cleared right after Load, so typing after this point counts as the user's
    // change.
    session.SetNoEditChange(false);
    // The cell's colours are looked up with the displayed column, not RealCol.
    grid.EditorLook(cell.Col, cell.Row, &editor);
    if (kind.EditorEnabledBeforeShow)
        editor.SetEditorEnabled(true);
    editor.show();
    editor.raise();
    editor.setFocus(Qt::OtherFocusReason);
    // AfterFocus runs after setFocus, so the wrapper's WMSetFocus, including its mouse-caret
    // placement, has already run.
    if (kind.AfterFocus)
        kind.AfterFocus(editor, cell);
    const QChar start = session.StartEditChar();
    // A null start character means the edit began without a typed key. Otherwise the character is
    // posted so that it reaches the focused editor as typing.
    if (!start.isNull())
        editor.PostChar(start);
    // The popup opens only when DirectComboDrop is set. The AfterDrop step, used only by the memo,
    // runs only in that case.
    if (grid.MouseActions().DirectComboDrop()) {
        editor.ShowDropDown();
        if (kind.AfterDrop)
            kind.AfterDrop(editor, cell);
    }
    // The session gets the editor as its edit control last, after it is shown, focused and
    // possibly dropped down.
    session.SetEditCtrl(&editor);
}

void ApplyDropDownEditor(TExtCustomDropDown &editor, const TDropDownKind &kind, const TDropDownCell &cell)
{
    // Apply always writes here. Whether to write at all is decided by the wrapper's ApplyToCell,
    // which calls this only when write is true.
    kind.Apply(editor, cell);
}

} // namespace grid
