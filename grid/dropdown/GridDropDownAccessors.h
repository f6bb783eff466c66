#pragma once
// The makers of the grid's drop-down editors, and the grid's accessors of
// them (TExtStringGrid::TrackbarDropDown ... ExtGridDropDown, defined in
// GridDropDownAccessors.cpp).
//
// Each editor is made on first use: by the editor dispatch when a cell of
// its kind is edited, or through its accessor. It is made hidden, with the
// grid as parent, then takes the grid's component style and colour tones,
// and whatever its maker adds (the track bar and the calculator accept
// typing; the memo writes its text into the current cell while it is
// edited). A second request gives the same control. A grid whose cells use
// none of these kinds makes none of them.

#include "grid/editing/EditorFactory.h"

namespace grid {

// Registers the nine drop-down kinds and their makers with a factory.
void RegisterDropDownEditors(TEditorFactory &factory);

} // namespace grid
