#pragma once
// A string grid dressed with what its painting shows: a fixed row and
// column with headers, a selection, a hovered row, the active-cell and the
// sorted column's headers, a filter button, a merged block, markup and
// link cells, numbers aligned right. Used by the screenshots of the looks
// and styles.

#include "grid/core/ExtStringGrid.h"

#include <QStringList>

namespace gridtest {

// The grid that opens its hover and header state to the sample.
class TSampleGrid : public grid::TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::FHoverFixedX;
    using TExtStringGrid::FHoverFixedY;
    using TExtStringGrid::FHoverRowIdx;

    // Filter buttons in the columns listed.
    QList<int> FilterColumns;

protected:
    bool GetColumnFilter(int col) override { return FilterColumns.contains(col); }
};

inline void FillSample(TSampleGrid &g)
{
    g.SetColCount(5);
    g.SetRowCount(9);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetGridLineWidth(1);
    g.SetDefaultColWidth(90);
    g.SetColWidths(0, 40);
    g.SetDefaultRowHeight(22);
    const QStringList headers{QString(), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Link"),
                              QStringLiteral("Note")};
    for (int c = 0; c < headers.size(); ++c)
        g.SetCells(c, 0, headers[c]);
    const QStringList names{QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla"),
                            QStringLiteral("Dario"), QStringLiteral("Elena"), QStringLiteral("Fabio"),
                            QStringLiteral("Gina"), QStringLiteral("Hugo")};
    for (int r = 1; r < 9; ++r) {
        g.SetCells(0, r, QString::number(r));
        g.SetCells(1, r, names[r - 1]);
        g.SetCells(2, r, QString::number(r * 125.5, 'f', 2));
    }
    g.SetAutoNumAlign(true);
    g.SetURLShow(true);
    g.SetCells(3, 1, QStringLiteral("http://example.org"));
    g.SetCells(3, 2, QStringLiteral("mailto:info@example.org"));
    g.SetCells(4, 1, QStringLiteral("<b>bold</b> and <i>italic</i>"));
    g.SetCells(4, 2, QStringLiteral("<font color=\"clRed\">red</font> markup"));
    g.SetCells(3, 5, QStringLiteral("merged block"));
    g.MergeCells(3, 5, 2, 2);
    g.SetColors(4, 8, 0xC0FFC0);
    // Sorted column 2, active cell headers, a filter button on column 1.
    g.SortSettings().SetShow(true);
    g.SortSettings().SetColumn(2);
    g.SortSettings().SetRow(0);
    g.SortSettings().SetHeaderColor(0xF0D0A0);
    g.SortSettings().SetHeaderColorTo(0xE0B070);
    g.FilterColumns = {1};
    g.SetActiveCellShow(true);
    g.SetActiveCellColor(0x80D0FF);
    g.SetActiveCellColorTo(0x40A0F0);
    // The current cell and a selection over two rows.
    g.SetRow(3);
    g.SetCol(1);
    g.SetSelection(platform::TGridRect{1, 3, 2, 4});
    // A hovered row and a hovered header.
    g.HoverRow = true;
    g.HoverRowColor = 0xD0F0FF;
    g.FHoverRowIdx = 7;
    g.SetHoverFixedCells(grid::hfAll);
    g.FHoverFixedX = 3;
    g.FHoverFixedY = 0;
}

} // namespace gridtest
