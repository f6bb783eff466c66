#include "grid/dropdown/PickerEditorSteps.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/dropdown/ExtColorPickerDropDown.h"
#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/dropdown/ExtDetailDropDown.h"
#include "grid/dropdown/ExtImagePickerDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "platform/core/NumberParse.h"
#include "platform/graphics/ImageList.h"

namespace grid {

using platform::TColor;

// ---- colour

TColor CellEditColor(TExtStringGrid &grid, int realCol, int row)
{
    if (grid.GetCellType(realCol, row) == ctShape)
        return grid.GetShapeColor(realCol, row);
    return grid.Colors(realCol, row);
}

void LoadColorPicker(TExtColorPickerDropDown &picker, TExtStringGrid &grid, int realCol, int row)
{
    picker.SetSelectedColor(CellEditColor(grid, realCol, row));
}

void ApplyColorPicker(const TExtColorPickerDropDown &picker, TExtStringGrid &grid, int realCol, int row)
{
    TColor color = picker.SelectedColor();
    QString value = picker.SelectedColorText();
    if (grid.OnColorSelected)
        grid.OnColorSelected(&grid, realCol, row, color, value);
    // The text through the grid's road for an editor's value, then the
    // colour, which is the cell's look.
    grid.SetCellEditValue(realCol, row, value);
    if (grid.GetCellType(realCol, row) == ctShape)
        grid.SetShapeColor(realCol, row, color);
    else
        grid.SetColors(realCol, row, color);
}

// ---- image

bool CellImageIndex(TExtStringGrid &grid, int realCol, int row, int &index)
{
    switch (grid.GetCellType(realCol, row)) {
    case ctImageList: return grid.GetImageIdx(realCol, row, index);
    case ctDataImage:
        // The cell's text is its index; any text may stand there.
        return platform::TryStrToInt(grid.Cells(realCol, row).trimmed(), index);
    default: return false;
    }
}

int LoadImagePicker(TExtImagePickerDropDown &picker, TExtStringGrid &grid, int realCol, int row)
{
    const TCellType type = grid.GetCellType(realCol, row);
    if (type != ctImageList && type != ctDataImage)
        return -1;
    picker.SetImages(dynamic_cast<platform::TCustomImageList *>(grid.GridImages()));
    if (picker.Items().Count() == 0)
        picker.AddImagesFromImageList();
    int index = -1;
    if (!CellImageIndex(grid, realCol, row, index))
        index = -1;
    picker.SetImageIndex(index);
    // No item shows an index outside the picker's items: nothing is
    // selected and the text stays empty.
    const int item = picker.ItemIndex();
    picker.SetRawText(item >= 0 ? picker.Items().Items(item)->Caption() : QString());
    return index;
}

void ApplyImagePicker(const TExtImagePickerDropDown &picker, TExtStringGrid &grid, int realCol, int row,
                      int loadedIndex, const QString &loadedText)
{
    // Nothing chosen: the cell's own index stands, and the cell is left
    // as it was unless the handler changes the index.
    const bool chosen = picker.ItemIndex() >= 0;
    int index = chosen ? picker.ImageIndex() : loadedIndex;
    if (grid.OnImageSelected)
        grid.OnImageSelected(&grid, realCol, row, index);
    if (!chosen && index == loadedIndex) {
        // The commit key wrote the editor's (empty) text into the cell: it
        // gets its own back.
        grid.SetCellEditValue(realCol, row, loadedText);
        return;
    }
    switch (grid.GetCellType(realCol, row)) {
    case ctImageList: grid.SetImageIdx(realCol, row, index); break;
    case ctDataImage: grid.SetCellEditValue(realCol, row, QString::number(index)); break;
    default: break;
    }
}

// ---- the list pickers

void LoadDetailPicker(TExtDetailDropDown &picker, const QString &text)
{
    // Shown as it stands: a loaded text is no typing to complete.
    picker.SetText(text);
}

void SelectExactCaption(TExtDetailDropDown &picker)
{
    const int item = picker.Items().IndexOf(picker.Text());
    if (item >= 0)
        picker.SetItemIndex(item);
}

void LoadGridDropDown(multicolumn::TExtMultiColumnDropDown &picker, const QString &text)
{
    picker.SetItemIndex(text.isEmpty() ? 0 : picker.GetItemIndex(text));
    picker.SetText(text);
}

void LoadExtGridDropDown(griddropdown::TCustomExtGridDropDown &picker, const QString &text)
{
    if (picker.UseItems()) {
        QString found;
        int row = -1;
        if (!text.isEmpty())
            picker.LookupItem(text, found, row);
        picker.SetItemIndex(text.isEmpty() ? 0 : row);
    }
    picker.SetText(text);
}

} // namespace grid
