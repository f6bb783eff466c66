#pragma once
// The string grid's cell model over a real store and layout, with a host
// that keeps the plain view and records notifications, repaints and the
// redraw switch.

#include "grid/core/ExtGridCells.h"
#include "tests/support/CellModelFixture.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace gridtest {

class TRecordingExtHost : public grid::TExtGridHost {
public:
    QStringList Log;
    std::vector<platform::TRect> Changed;
    bool Visible = true;
    bool Redraw = true;
    int Invalidates = 0;

    void CellsChanged(const platform::TRect &R) override { Changed.push_back(R); }
    void RepaintRow(int row) override { Log << QStringLiteral("repaint row %1").arg(row); }
    void RepaintCol(int col) override { Log << QStringLiteral("repaint col %1").arg(col); }
    void Invalidate() override { ++Invalidates; }
    bool IsVisible() const override { return Visible; }
    void SetRedraw(bool on) override { Redraw = on; }
    void OnRowDisjunctSelected(int row) override { Log << QStringLiteral("selected %1").arg(row); }
    // Each call for the controls of rows leaving (false) or coming back.
    std::vector<std::pair<bool, std::vector<int>>> RowControls;
    void SetRowsControlsVisible(const std::vector<int> &realRows, bool visible) override
    {
        RowControls.emplace_back(visible, realRows);
    }
};

// Columns of 50 pixels and rows of 20, one fixed row and column.
struct TExtCellsFixture : testsupport::TCellModelFixture<TRecordingExtHost> {
    explicit TExtCellsFixture(int cols = 5, int rows = 10) : TCellModelFixture(cols, rows) {}

    // Column c of row r holds "c,r" (real indexes at filling time).
    void Fill()
    {
        for (int r = 0; r < cells->RowCount(); ++r)
            for (int c = 0; c < cells->TotalColCount(); ++c)
                cells->SetGridCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    }

    // The texts of one column, displayed rows top down.
    QStringList Column(int col) const
    {
        QStringList texts;
        for (int r = 0; r < cells->RowCount(); ++r)
            texts << cells->GetCellEx(col, r);
        return texts;
    }
};

inline QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

} // namespace gridtest
