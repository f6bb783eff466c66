#pragma once
// The string grid's cell model over its own store and layout with a plain
// host (rows of 20 and columns of 64 pixels, one fixed row and column), for
// the benchmarks that measure the model without a widget. The programs
// that use it link grid_core_cells and platform_gridstore.

#include "grid/core/ExtGridCells.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <memory>

namespace bench {

struct TGridBench {
    platform::TCellStore store;
    platform::TGridLayout layout;
    grid::TExtGridHost host;
    std::unique_ptr<grid::TExtGridCells> cells;

    TGridBench(int cols, int rows)
    {
        layout.Rows.SetDefaultSize(20);
        layout.Cols.SetDefaultSize(64);
        layout.ClientWidth = 640;
        layout.ClientHeight = 480;
        cells = std::make_unique<grid::TExtGridCells>(store, layout, host);
        cells->SetColCount(cols);
        cells->SetRowCount(rows);
        host.SetPlatformFixedRows(1);
        host.SetPlatformFixedCols(1);
    }
};

} // namespace bench
