#pragma once
// What the grid does with the colour, image, detail and list pickers when
// it edits a cell with them: the value each is loaded with when it opens
// over a cell, and (colour and image) how the choice is written back.
//
// Colour: a shape cell is edited by its shape's fill colour, any other cell
// by its background. The choice goes back through OnColorSelected (which
// may change the colour and the text): the text is written into the cell
// first, then the shape's fill or the background takes the colour.
//
// Image: an image-list cell (ctImageList) is edited by its image index, a
// data-image cell (ctDataImage) by the integer it holds. An index that no
// item of the picker shows (a data-image cell may hold any integer) opens
// with nothing selected and an empty text; closed without a choice, the
// cell keeps the index and the text it had. The choice goes back through
// OnImageSelected: an image-list cell takes it as its image index, a
// data-image cell as its decimal text.
//
// Detail picker: the item whose caption is the text exactly (letter case
// counts). Multi-column drop-down: the item whose lookup text is the text
// exactly. Grid drop-down (items mode): the first entry whose lookup text
// starts with the text. An empty text selects the first item of both list
// pickers.

#include "platform/core/Colors.h"

#include <QString>

namespace grid {

class TExtStringGrid;
class TExtColorPickerDropDown;
class TExtImagePickerDropDown;
class TExtDetailDropDown;
namespace multicolumn {
class TExtMultiColumnDropDown;
}
namespace griddropdown {
class TCustomExtGridDropDown;
}

// ---- colour (RealCol: the cell's real column)
platform::TColor CellEditColor(TExtStringGrid &grid, int realCol, int row);
void LoadColorPicker(TExtColorPickerDropDown &picker, TExtStringGrid &grid, int realCol, int row);
void ApplyColorPicker(const TExtColorPickerDropDown &picker, TExtStringGrid &grid, int realCol, int row);

// ---- image
// The index an image cell holds; false for a cell of another type (or a
// data-image cell whose text is no integer).
bool CellImageIndex(TExtStringGrid &grid, int realCol, int row, int &index);
// Loads the cell's index (the picker filled from the grid's images first
// when it has no items) and answers the index loaded, -1 for none.
int LoadImagePicker(TExtImagePickerDropDown &picker, TExtStringGrid &grid, int realCol, int row);
// LoadedIndex: what LoadImagePicker answered at the opening; LoadedText:
// the cell's text then.
void ApplyImagePicker(const TExtImagePickerDropDown &picker, TExtStringGrid &grid, int realCol, int row,
                      int loadedIndex, const QString &loadedText);

// ---- the list pickers (Text: the cell's editor text)
void LoadDetailPicker(TExtDetailDropDown &picker, const QString &text);
void SelectExactCaption(TExtDetailDropDown &picker);
void LoadGridDropDown(multicolumn::TExtMultiColumnDropDown &picker, const QString &text);
void LoadExtGridDropDown(griddropdown::TCustomExtGridDropDown &picker, const QString &text);

} // namespace grid
