#pragma once
// The grid's file services as the grid object calls them: copying cells
// through the text stream (AssignCells) and the saved column widths and
// order (ColumnSize, in an INI file or the registry). Stateless; one
// instance serves every grid of the process.

#include "grid/core/ExtStringGrid.h"

namespace grid {

class TGridFileService : public IGridFiles {
public:
    // The source's cells saved to a memory stream and loaded from it.
    void AssignCells(TExtStringGrid &grid, TExtStringGrid &source) override;
};

// The widths as "Col" + i and the order as "Pos" + i, integers in the
// section ColumnSize.Section of the INI file or registry key ColumnSize.Key.
// Nothing when the key or the section is empty or the grid is designed.
// On the cell model; the widths and the settings through the grid's view.
class TColumnSizeStore : public IColumnSizeStorage {
public:
    void SaveColSizes(TExtGridCells &cells, IGridView &view) override;
    void LoadColSizes(TExtGridCells &cells, IGridView &view) override;
    void SaveColPositions(TExtGridCells &cells, IGridView &view) override;
    void LoadColPositions(TExtGridCells &cells, IGridView &view) override;
};

// The process's instances.
TGridFileService &GridFileService();
TColumnSizeStore &ColumnSizeStore();

} // namespace grid
