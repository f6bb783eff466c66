#pragma once
// A string grid for the clipboard tests: editable, no fixed cells, cells
// and change reports as text so a failing check shows the grid.

#include "grid/core/ExtStringGrid.h"
#include "tests/support/GridForm.h"

#include <QStringList>

namespace cliptest {

// Records the hooks a copy and a paste call.
class TRecGrid : public grid::TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    void ExportNotification(int state, int progress) override
    {
        Hooks << QStringLiteral("export %1 %2").arg(state).arg(progress);
    }
    void ImportNotification(int state, int progress) override
    {
        Hooks << QStringLiteral("import %1 %2").arg(state).arg(progress);
    }
    void CellsPasted(const platform::TPoint &topLeft, const platform::TRect &range, grid::TClipOperation op) override
    {
        Hooks << QStringLiteral("pasted %1,%2 %3,%4-%5,%6 %7")
                     .arg(topLeft.X)
                     .arg(topLeft.Y)
                     .arg(range.Left)
                     .arg(range.Top)
                     .arg(range.Right)
                     .arg(range.Bottom)
                     .arg(op == grid::coCut ? "cut" : "copy");
        TExtStringGrid::CellsPasted(topLeft, range, op);
    }
    void BeginPaste() override { Hooks << QStringLiteral("begin"); }
    void EndPaste() override { Hooks << QStringLiteral("end"); }
    QStringList Hooks;
};

struct ClipGrid : testsupport::TGridForm<TRecGrid> {
    explicit ClipGrid(int cols = 4, int rows = 4) : TGridForm(rows)
    {
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        platform::TGridOptions o = grid->Options();
        o.Include(platform::goEditing);
        grid->SetOptions(o);
        grid->OnCellsChanged = [this](platform::TObject *, const platform::TRect &r) {
            Changes << QStringLiteral("%1,%2-%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
        };
    }
    // Rows of cells joined by "|", rows by "/".
    QString Cells() const
    {
        QStringList rows;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->ColCount(); ++c)
                row << grid->Cells(c, r);
            rows << row.join(u'|');
        }
        return rows.join(u'/');
    }
    // Fills the grid from rows separated by "/" and cells by "|".
    void Fill(const QString &cells)
    {
        const QStringList rows = cells.split(u'/');
        for (int r = 0; r < rows.size() && r < grid->RowCount(); ++r) {
            const QStringList row = rows[r].split(u'|');
            for (int c = 0; c < row.size() && c < grid->ColCount(); ++c)
                grid->SetCells(c, r, row[c]);
        }
        Changes.clear();
    }
    // Cells the application refuses to edit, as "c,r".
    void ReadOnly(const QStringList &cells)
    {
        grid->OnCanEditCell = [cells](platform::TObject *, int row, int col, bool &canEdit) {
            if (cells.contains(QStringLiteral("%1,%2").arg(col).arg(row)))
                canEdit = false;
        };
    }
    QStringList Changes;
};

} // namespace cliptest
