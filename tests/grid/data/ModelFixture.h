#pragma once
// The string grid's cell model over its own store and layout, headless,
// with a host that records the export notifications, for the data
// operations' tests.

#include "grid/core/ExtGridCells.h"
#include "tests/support/CellModelFixture.h"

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
struct TModelFixture : testsupport::TCellModelFixture<TNotifyingHost> {
    explicit TModelFixture(int cols = 4, int rows = 6) : TCellModelFixture(cols, rows) {}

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
