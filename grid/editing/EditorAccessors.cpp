#include "grid/editing/EditorAccessors.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditDispatch.h"
#include "grid/editing/GridCheckBox.h"

namespace grid {

QWidget *GridEditor(const TExtStringGrid &grid, TEditorFamily family, bool make)
{
    auto *dispatch = dynamic_cast<TGridEditDispatch *>(&grid.EditingPart());
    return dispatch ? dispatch->Editor(family, make) : nullptr;
}

namespace {

// Every special editor starts hidden and disabled; the dispatch enables
// it when it shows it over a cell.
template <class T> T *Hidden(T *control)
{
    control->hide();
    control->setEnabled(false);
    return control;
}

QWidget *MakeCheckBox(TExtStringGrid &grid, TEditSession &session)
{
    return Hidden(new TGridCheckBox(&grid, session));
}

QWidget *MakeButton(TExtStringGrid &grid, TEditSession &session)
{
    return Hidden(new TGridButton(&grid, session));
}

} // namespace

void RegisterSpecialEditors(TEditorFactory &factory)
{
    factory.Register({edCheckBox}, efCheckBox, MakeCheckBox);
    factory.Register({edButton}, efButton, MakeButton);
}

// ---- the grid's accessors

TGridCheckBox *TExtStringGrid::EditCheck() const { return GridEditorAs<TGridCheckBox>(*this, efCheckBox); }

TGridButton *TExtStringGrid::Btn() const { return GridEditorAs<TGridButton>(*this, efButton); }

} // namespace grid
