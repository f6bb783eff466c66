/*
 * Builds one TBaseGridCells over a real cell store and grid layout, and checks what it asks of the
 * widget through TRecordingHost. Requests that change the widget, such as repaint, invalidate,
 * text changed and last row, are logged in order. Questions about display text, wide text and cell
 * defaults go to optional callbacks that a test sets.
 */
#pragma once
// A base grid's cells over a real store and layout, with a host that
// records what the cells ask of the widget.

#include "grid/core/BaseGridCells.h"
#include "tests/support/PlatformPrinters.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

namespace gridtest {

// Each logged request becomes one line, so RepaintCell(2, 3) adds "repaint 2,3" and a test can
// compare Log with the exact order of requests.
class TRecordingHost : public grid::TBaseGridHost {
public:
    QStringList Log;
    // Returned by HasParentWindow; a test sets it to false to see how the cells act without a
    // window.
    bool ParentWindow = true;
    std::function<void(int, int, QString &)> DisplText;
    std::function<void(int, int, QString &)> DisplWideText;
    std::function<void(int, int, grid::TCellDefaults &)> Defaults;

    void RepaintCell(int col, int row) override { Log << QStringLiteral("repaint %1,%2").arg(col).arg(row); }
    void InvalidateCell(int col, int row) override { Log << QStringLiteral("invalidate %1,%2").arg(col).arg(row); }
    bool HasParentWindow() const override { return ParentWindow; }
    // With no DisplText callback the value comes back exactly as it was passed in.
    void GetDisplText(int col, int row, QString &value) override
    {
        if (DisplText)
            DisplText(col, row, value);
    }
    // True only while DisplWideText is set. GetDisplWideText calls that callback without checking,
    // so callers must ask this first, or an empty std::function throws std::bad_function_call.
    bool HasDisplWideText() const override { return static_cast<bool>(DisplWideText); }
    void GetDisplWideText(int col, int row, QString &value) override { DisplWideText(col, row, value); }
    void GetCellDefaults(int col, int row, grid::TCellDefaults &d) override
    {
        if (Defaults)
            Defaults(col, row, d);
    }
    void CellTextChanged(int col, int row) override { Log << QStringLiteral("text changed %1,%2").arg(col).arg(row); }
    void LastRowChanged() override { Log << QStringLiteral("last row"); }
};

// 6 columns of 50 pixels, 8 rows of 20, one fixed row and column, a
// 200 x 100 client area.
struct TCellsFixture {
    platform::TCellStore store;
    platform::TGridLayout layout;
    TRecordingHost host;
    std::unique_ptr<grid::TBaseGridCells> cells;

    // cells is created last, after the counts and sizes are set. Because it is declared last, it
    // is also destroyed before the store, layout and host it was built with.
    TCellsFixture(int cols = 6, int rows = 8)
    {
        SetCounts(cols, rows);
        layout.Cols.SetDefaultSize(50);
        layout.Rows.SetDefaultSize(20);
        layout.FixedCols = 1;
        layout.FixedRows = 1;
        layout.LeftCol = 1;
        layout.TopRow = 1;
        // The client area is 200 / 50 = 4 column widths wide and 100 / 20 = 5 row heights tall.
        layout.ClientWidth = 200;
        layout.ClientHeight = 100;
        cells = std::make_unique<grid::TBaseGridCells>(store, layout, host);
    }
    // Keeps the store and both layout axes at the same counts; changing only one of them would
    // leave them disagreeing.
    void SetCounts(int cols, int rows)
    {
        store.SetColCount(cols);
        store.SetRowCount(rows);
        layout.Cols.SetCount(cols);
        layout.Rows.SetCount(rows);
    }
};

} // namespace gridtest
