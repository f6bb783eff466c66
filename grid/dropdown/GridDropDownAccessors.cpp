/*
 * Registers makers for nine drop-down editor kinds with an editor factory, and defines the grid's
 * typed accessors for those editors. Each maker builds its editor with the grid as parent and the
 * current edit session, then passes it through Styled. The track bar and the calculator are also
 * switched to accept typing. The memo also gets handlers that copy its text into the cell being
 * edited. Each accessor asks GridEditorAs for the factory id of its kind and returns that editor
 * as its concrete type.
 */
#include "grid/dropdown/GridDropDownAccessors.h"

#include "grid/dropdown/GridDropDownEditors.h"
#include "grid/dropdown/GridPickerEditors.h"
#include "grid/editing/EditorAccessors.h"

namespace grid {

namespace {

// Hidden, in the grid's style and then its tones, as the grid passes them
// to the drop-down editors that exist when they change.
template <class T> T *Styled(TExtStringGrid &grid, T *editor)
{
    // Hidden first, then given the grid's style, then its tones. The same pointer is returned so a
    // maker can wrap its new expression in one call and keep using the typed result.
    editor->hide();
    editor->SetComponentStyle(grid.ComponentStyle());
    editor->SetColorTones(grid.ColorTones());
    return editor;
}

QWidget *MakeTrackBar(TExtStringGrid &grid, TEditSession &session)
{
    auto *editor = new TGridTrackbarDropDown(&grid, session);
    // Lets the user type into the track bar's edit part; TGridTrackbarDropDown parses that text
    // back into a position when the list drops down.
    editor->SetEditorEnabled(true);
    return Styled(grid, editor);
}

QWidget *MakeMemo(TExtStringGrid &grid, TEditSession &session)
{
    auto *editor = Styled(grid, new TGridMemoDropDown(&grid, session));
    // The cell follows the memo's text while the editor is open (through
    // the grid's write of an editor's text; the cell changes only when the
    // text differs).
    TExtStringGrid *g = &grid;
    // Writes only while the grid is in edit mode, its current editor kind is the memo and this
    // editor is visible, so change events fired at other times leave the cell alone.
    const auto write = [g, editor](const QString &text) {
        if (g->EditModeOn() && g->CurrentEditor() == edMemoDropDown && editor->isVisible())
            g->EditingPart().SetEditText(g->Col(), g->Row(), text);
    };
    // MemoLines uses the edit line when editing is enabled and the list is closed, and the memo's
    // lines otherwise.
    editor->OnChange = [editor, write](platform::TObject *) { write(editor->MemoLines()); };
    // Reads the inner memo directly and joins its lines with CRLF, the same separator MemoLines
    // uses; without an inner memo nothing is written.
    editor->OnMemoChange = [editor, write](platform::TObject *) {
        if (editor->Memo())
            write(editor->Memo()->Lines().join(QStringLiteral("\r\n")));
    };
    return editor;
}

QWidget *MakeCalculator(TExtStringGrid &grid, TEditSession &session)
{
    auto *editor = new TGridCalculatorDropDown(&grid, session);
    // Enabled for typing like the track bar; TGridCalculatorDropDown's WMChar passes Enter, Escape
    // and Tab on to the wrapper.
    editor->SetEditorEnabled(true);
    return Styled(grid, editor);
}

QWidget *MakeTimePicker(TExtStringGrid &grid, TEditSession &session)
{
    return Styled(grid, new TGridTimepickerDropDown(&grid, session));
}

QWidget *MakeDetailPicker(TExtStringGrid &grid, TEditSession &session)
{
    return Styled(grid, new TGridDetailPickerDropDown(&grid, session));
}

QWidget *MakeGridDropDown(TExtStringGrid &grid, TEditSession &session)
{
    return Styled(grid, new TGridGridDropDown(&grid, session));
}

QWidget *MakeColorPicker(TExtStringGrid &grid, TEditSession &session)
{
    return Styled(grid, new TGridColorDropDown(&grid, session));
}

QWidget *MakeImagePicker(TExtStringGrid &grid, TEditSession &session)
{
    return Styled(grid, new TGridImageDropDown(&grid, session));
}

QWidget *MakeExtGridDropDown(TExtStringGrid &grid, TEditSession &session)
{
    return Styled(grid, new TGridExtGridDropDown(&grid, session));
}

} // namespace

void RegisterDropDownEditors(TEditorFactory &factory)
{
    // Each call maps a list of editor kinds to one factory id and its maker; the accessors below
    // look editors up by that factory id.
    factory.Register({edTrackbarDropDown}, efTrackbarDropDown, MakeTrackBar);
    factory.Register({edMemoDropDown}, efMemoDropDown, MakeMemo);
    factory.Register({edCalculatorDropDown}, efCalculatorDropDown, MakeCalculator);
    factory.Register({edTimePickerDropDown}, efTimePickerDropDown, MakeTimePicker);
    factory.Register({edDetailDropDown}, efDetailDropDown, MakeDetailPicker);
    factory.Register({edGridDropDown}, efGridDropDown, MakeGridDropDown);
    factory.Register({edColorPickerDropDown}, efColorDropDown, MakeColorPicker);
    factory.Register({edImagePickerDropDown}, efImageDropDown, MakeImagePicker);
    factory.Register({edExtGridDropDown}, efExtGridDropDown, MakeExtGridDropDown);
}

// ---- the grid's accessors

TGridTrackbarDropDown *TExtStringGrid::TrackbarDropDown() const
{
    // Each accessor returns GridEditorAs for its factory id, typed as the concrete drop-down
    // class.
    return GridEditorAs<TGridTrackbarDropDown>(*this, efTrackbarDropDown);
}

TGridMemoDropDown *TExtStringGrid::MemoDropDown() const
{
    return GridEditorAs<TGridMemoDropDown>(*this, efMemoDropDown);
}

TGridCalculatorDropDown *TExtStringGrid::CalculatorDropDown() const
{
    return GridEditorAs<TGridCalculatorDropDown>(*this, efCalculatorDropDown);
}

TGridTimepickerDropDown *TExtStringGrid::TimePickerDropDown() const
{
    return GridEditorAs<TGridTimepickerDropDown>(*this, efTimePickerDropDown);
}

TGridDetailPickerDropDown *TExtStringGrid::DetailPickerDropDown() const
{
    return GridEditorAs<TGridDetailPickerDropDown>(*this, efDetailDropDown);
}

TGridGridDropDown *TExtStringGrid::GridDropDown() const
{
    return GridEditorAs<TGridGridDropDown>(*this, efGridDropDown);
}

TGridColorDropDown *TExtStringGrid::ColorPickerDropDown() const
{
    return GridEditorAs<TGridColorDropDown>(*this, efColorDropDown);
}

TGridImageDropDown *TExtStringGrid::ImagePickerDropDown() const
{
    return GridEditorAs<TGridImageDropDown>(*this, efImageDropDown);
}

TGridExtGridDropDown *TExtStringGrid::ExtGridDropDown() const
{
    return GridEditorAs<TGridExtGridDropDown>(*this, efExtGridDropDown);
}

} // namespace grid
