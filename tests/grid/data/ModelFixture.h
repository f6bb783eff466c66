#pragma once
// The string grid's cell model over its own store and layout, headless,
// with a host that records the export notifications, for the data
// operations' tests.

#include "grid/core/ExtGridCells.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace gridtest {

class TNotifyingHost : public grid::TExtGridHost {
public:
    std::vector<std::pair<int, int>> Exports;
    void ExportNotification(int state, int row) override { Exports.emplace_back(state, row); }
};

// Columns of 50 pixels, rows of 20, one fixed row and column.
struct TModelFixture {
    platform::TCellStore store;
    platform::TGridLayout layout;
    TNotifyingHost host;
    std::unique_ptr<grid::TExtGridCells> cells;

    explicit TModelFixture(int cols = 4, int rows = 6)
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

    // Column Col from row 1 down holds the texts; RowCount follows.
    void SetColumn(int col, const QStringList &texts)
    {
        if (cells->RowCount() < texts.size() + 1)
            cells->SetRowCount(static_cast<int>(texts.size()) + 1);
        for (int i = 0; i < texts.size(); ++i)
            cells->SetCellEx(col, i + 1, texts[i]);
    }
};

} // namespace gridtest
