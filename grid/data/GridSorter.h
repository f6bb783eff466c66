#pragma once
// The string grid's row sorting: the plain sort on SortSettings.Column, the
// indexed sort on the grid's sort index list and the return to the order
// before sorting. It works on the cell model and the grid's view
// (GridView.h), never on the widget. The grid suite installs it as the
// default sorting service (or a grid's SetServices does); the grid's QSort,
// QSortIndexed, QUnSort and InitSortXRef then come here.
//
// Normal rows only: fixed rows and fixed footer rows keep their places.
// Rows are ordered by a stable sort and then put in place through the
// grid's SortSwapRows, so everything that travels with a row (hidden
// cells, height, selection and modified flags, the cross reference) moves
// with it. The update lock, column 0 (NormalCellsOnly) and the scroll
// position are restored even when a comparison event raises.

#include "grid/core/GridServices.h"
#include "grid/data/SortCompare.h"

#include <vector>

namespace grid {

class TGridSorter : public IGridSorting {
public:
    void InitSortXRef(TExtGridCells &cells) override;
    // Nothing without a column of the grid (Column -1 included).
    void QSort(TExtGridCells &cells, IGridView &view) override;
    // EExtGridError "No indexes specified for indexed sort" when the sort
    // index list is empty.
    void QSortIndexed(TExtGridCells &cells, IGridView &view) override;
    // The member rows inside each expanded node of the deepest level, by
    // SortSettings.Column or by the sort index list (GroupSort.h).
    void QSortGroup(TExtGridCells &cells, IGridView &view) override;
    void QSortGroupIndexed(TExtGridCells &cells, IGridView &view) override;
    void QuickSort(TExtGridCells &cells, IGridView &view, int col, int left, int right) override;
    void QuickSortIndexed(TExtGridCells &cells, IGridView &view, int left, int right) override;
    bool SortLine(TExtGridCells &cells, IGridView &view, int col, int row1, int row2) override;
    // The order of the last InitSortXRef; nothing when rows were added or
    // removed since (the cross reference no longer fits the grid).
    void QUnSort(TExtGridCells &cells, IGridView &view) override;

    // The comparisons, as the grid's sorts make them (Compares counts).
    static int CompareSortCells(TExtGridCells &cells, IGridView &view, int col, int row1, TSortDirection direction,
                                int row2);
    static int CompareSortRows(TExtGridCells &cells, IGridView &view, int col, int row1, int row2);
    static int CompareIndexedRows(TExtGridCells &cells, IGridView &view, int index, int row1, int row2);
};

// The grid as the comparison reads it. The texts are read once per cell and
// kept: a source lives for one ordering, during which no cell changes. A
// reader that reads every cell once anyway (the sort keys) switches the
// keeping off, and the texts are then read from the grid at each call.
class TGridSortSource : public ISortCellSource {
public:
    TGridSortSource(TExtGridCells &cells, IGridView &view);

    QString SortText(int col, int row) override;
    QString DisplayText(int col, int row) override;
    QString StrippedText(int col, int row) override { return m_cells.StrippedCells(col, row); }
    bool IsCheckBoxCell(int col, int row) override;
    bool IsChecked(int col, int row) override;
    int ImageKey(int col, int row) override { return m_view.CellImageKey(col, row); }
    void ColumnFormat(int col, int &style, QString &prefix, QString &suffix) override
    {
        m_view.ColumnFormat(col, style, prefix, suffix);
    }
    int CustomCompare(const QString &s1, const QString &s2) override;
    int RawCompare(int col, int row1, int row2) override;
    bool IsIgnoredColumn(int col) override { return m_view.IsIgnoredColumn(col); }
    int ColCount() override { return m_cols; }
    void KeepTexts(bool keep) { m_keep = keep; }

private:
    struct TColumnTexts {
        std::vector<QString> Texts;
        std::vector<bool> Read;
    };
    const QString &Text(std::vector<TColumnTexts> &cache, bool display, int col, int row);

    TExtGridCells &m_cells;
    IGridView &m_view;
    bool m_virtual;
    bool m_keep = true;
    int m_cols;
    int m_rows;
    std::vector<TColumnTexts> m_sortTexts;
    std::vector<TColumnTexts> m_displayTexts;
};

} // namespace grid
