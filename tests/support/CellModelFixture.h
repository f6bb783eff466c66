#pragma once
// The string grid's cell model over its own store and layout, headless:
// columns of 50 pixels and rows of 20, one fixed row and column, a 400 x 200
// client, with the host the test wants to watch through. (The tests that
// use it link grid_core_cells.)

#include "grid/core/ExtGridCells.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <memory>

namespace testsupport {

template <class THost> struct TCellModelFixture {
    platform::TCellStore store;
    platform::TGridLayout layout;
    THost host;
    std::unique_ptr<grid::TExtGridCells> cells;

    TCellModelFixture(int cols, int rows)
    {
        layout.Cols.SetDefaultSize(50);
        layout.Rows.SetDefaultSize(20);
        layout.ClientWidth = 400;
        layout.ClientHeight = 200;
        cells = std::make_unique<grid::TExtGridCells>(store, layout, host);
        cells->SetColCount(cols);
        cells->SetRowCount(rows);
        host.SetPlatformFixedRows(1);
        host.SetPlatformFixedCols(1);
    }
};

} // namespace testsupport
