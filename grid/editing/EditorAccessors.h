#pragma once
// The grid's special editors, each made on first use.
//
// A grid owns one control per editor family and makes none of them until
// it is first asked for: by the editor dispatch when a cell of one of its
// kinds is edited, or by the program through the grid's accessor (to set
// it up in advance: items, formats, look). The control is made by the
// family's maker below, with the grid as parent, hidden and set up as the
// table of makers says, and lives as long as the grid; a second request
// gives the same control. Each accessor of TExtStringGrid (SpinEdit,
// BtnEdit, ...) is defined here, beside the maker of its control.
//
// To add an editor: a maker (made hidden, parented to the grid, with its
// set-up), a line in RegisterSpecialEditors naming its kinds and family,
// and the accessor over GridEditorAs.

#include "grid/editing/EditorFactory.h"

namespace grid {

// Registers the makers of the special editors with the factory.
void RegisterSpecialEditors(TEditorFactory &factory);

// The grid's control of a family: made now when there is none and Make is
// set; null without the editing library's part or a maker.
QWidget *GridEditor(const TExtStringGrid &grid, TEditorFamily family, bool make = true);

template <class T> T *GridEditorAs(const TExtStringGrid &grid, TEditorFamily family, bool make = true)
{
    return dynamic_cast<T *>(GridEditor(grid, family, make));
}

} // namespace grid
