/*
 * Builds the five grid picker editors and the steps that load a cell into each picker and, for the
 * colour and image pickers, write the choice back. The colour and image editors pass a selection
 * on to the owning grid only while the session's NoEditChange flag is clear, so a selection made
 * while a cell loads stays silent. DetailAfterFocus raises that same flag around the selection it
 * makes itself. The image steps depend on their order: LoadImageCell records the cell's index and
 * text on the editor, and ApplyImageCell hands both back. Each step static_casts the editor to its
 * kind's picker type, so the step has to be paired with an editor of that type.
 */
#include "grid/dropdown/GridPickerEditors.h"

#include "grid/dropdown/ListPickerRules.h"
#include "grid/dropdown/PickerEditorSteps.h"

namespace grid {

namespace {

// The grid hears of a choice the user made, not of the loading of a cell.
bool Loading(TEditorWrapper &wrapper) { return wrapper.Session().NoEditChange(); }

} // namespace

// ---- the members

TGridColorDropDown::TGridColorDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridPickerDropDown(grid, session, edColorPickerDropDown)
{
    // The colours go in before OnSelect is bound, so no selection made while filling can reach
    // this handler.
    AddDefaultColors();
    // The session is checked on every call, not once at construction. A selection made while the
    // session marks a load is dropped, and any other runs the grid's ColorSelect.
    OnSelect = [this](platform::TObject *) {
        if (!Loading(Wrapper()))
            OwningGrid()->ColorSelect();
    };
}

TGridImageDropDown::TGridImageDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridPickerDropDown(grid, session, edImagePickerDropDown)
{
    // This has the same gate as the colour editor. Here a user's choice runs the grid's
    // ImageSelect instead.
    OnSelect = [this](platform::TObject *) {
        if (!Loading(Wrapper()))
            OwningGrid()->ImageSelect();
    };
}

void TGridColorDropDown::StartCharacter(QChar ch)
{
    // The captions are read through the lambda by index, so the search sees the colour list as it
    // is at the time of the call.
    const int found = FirstPrefixMatchOf(
        Colors().Count(), [this](int i) { return Colors().Items(i)->Caption(); }, QString(ch), false);
    // A negative result means no caption matched, and the current selection is kept.
    if (found >= 0)
        SetItemIndex(found);
}

void TGridImageDropDown::StartCharacter(QChar ch)
{
    // This is the colour search run over the image picker's Items rather than its Colors.
    const int found = FirstPrefixMatchOf(
        Items().Count(), [this](int i) { return Items().Items(i)->Caption(); }, QString(ch), false);
    if (found >= 0)
        SetItemIndex(found);
}

TGridDetailPickerDropDown::TGridDetailPickerDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridPickerDropDown(grid, session, edDetailDropDown)
{
}

TGridGridDropDown::TGridGridDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridPickerDropDown(grid, session, edGridDropDown)
{
}

TGridExtGridDropDown::TGridExtGridDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridPickerDropDown(grid, session, edExtGridDropDown)
{
}

// ---- their kind rows' steps

void LoadColorCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    // The grid's cell is addressed by RealCol, not Col. The picker reads the grid itself rather
    // than the prepared cell.Text.
    LoadColorPicker(static_cast<TExtColorPickerDropDown &>(editor), cell.Grid, cell.RealCol, cell.Row);
}

void ApplyColorCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    ApplyColorPicker(static_cast<TExtColorPickerDropDown &>(editor), cell.Grid, cell.RealCol, cell.Row);
}

void LoadImageCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    auto &picker = static_cast<TGridImageDropDown &>(editor);
    // The text is read before LoadImagePicker runs, so it is the cell's text from before any
    // change the load makes.
    const QString text = cell.Grid.Cells(cell.RealCol, cell.Row);
    // The index LoadImagePicker returns (-1 for none) and the text are kept together, and
    // ApplyImageCell passes both back.
    picker.SetLoaded(LoadImagePicker(picker, cell.Grid, cell.RealCol, cell.Row), text);
}

void ApplyImageCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    auto &picker = static_cast<TGridImageDropDown &>(editor);
    // The loaded index and text travel with the current choice, so the apply step can tell a
    // closed editor with no choice from a real change.
    ApplyImagePicker(picker, cell.Grid, cell.RealCol, cell.Row, picker.LoadedIndex(), picker.LoadedText());
}

void LoadDetailCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    // The detail picker is loaded from the prepared cell text rather than from the grid's cell.
    LoadDetailPicker(static_cast<TExtDetailDropDown &>(editor), cell.Text);
}

void DetailAfterFocus(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    // The item shown is no change of the user's.
    cell.Session.SetNoEditChange(true);
    // Because the flag is raised, any OnSelect handler gated on NoEditChange treats this
    // exact-caption selection as part of loading.
    SelectExactCaption(static_cast<TExtDetailDropDown &>(editor));
    cell.Session.SetNoEditChange(false);
}

void ListBeforeEditorProp(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    // The grid's look is applied for Col, while the data steps address the cell by RealCol.
    cell.Grid.EditorLook(cell.Col, cell.Row, &editor);
    // The edit is enabled after the look is applied, whatever that look set.
    editor.SetEditorEnabled(true);
}

void ListAfterEditorProp(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    Q_UNUSED(cell)
    if (auto *list = dynamic_cast<multicolumn::TExtMultiColumnDropDown *>(&editor)) {
        list->BeginUpdate();
        list->EndUpdate();
    } else if (auto *ext = dynamic_cast<griddropdown::TCustomExtGridDropDown *>(&editor)) {
        ext->BeginUpdate();
        ext->EndUpdate();
    }
}

void LoadGridDropDownCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    LoadGridDropDown(static_cast<multicolumn::TExtMultiColumnDropDown &>(editor), cell.Text);
}

void ExtGridBeforeEditorProp(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    ListBeforeEditorProp(editor, cell);
    // GetGrid is null until the popup is built. In that case only the list steps run.
    if (TExtStringGrid *list = static_cast<griddropdown::TCustomExtGridDropDown &>(editor).GetGrid())
        list->SetFixedRowAlways(true);
}

void LoadExtGridDropDownCell(TExtCustomDropDown &editor, const TDropDownCell &cell)
{
    LoadExtGridDropDown(static_cast<griddropdown::TCustomExtGridDropDown &>(editor), cell.Text);
}

} // namespace grid
