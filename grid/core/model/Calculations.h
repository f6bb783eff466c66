#pragma once
// Column and row aggregates over the cell model: sum, average, minimum,
// maximum, population standard deviation and the number of distinct texts
// of a column's rows, and sum, average, minimum and maximum of a row's
// columns. Results are doubles.
//
// A cell's number is what Floats reads (markup stripped, leading signs and
// parentheses, the regional thousand and decimal separators; "" and "-" read
// 0). A cell in which no number is found (a word, a group's caption) is
// skipped, except by ColumnStdDev, which raises EExtGridError "Cell does not
// contain a float value" then.
//
// Ranges. A column aggregate given -1 as FromRow or ToRow takes every normal
// row (FixedRows .. RowCount - FixedFooters - 1). Sum, minimum and maximum
// read real rows (hidden rows included) once ToRow passes the last
// displayed row that is no footer row (RowCount - 2 while the floating
// footer shows, RowCount - 1 otherwise); the footer calculation asks so when
// it counts hidden rows. They use a row when its cell in the column is a
// base cell (the covered cells of a merged block are skipped) and, while
// the grid is grouped, the row is no group header (node) and no summary row.
// Distinct texts and the standard deviation read every row of the range.
//
// Empty ranges and ranges without a number give 0; minimum and maximum
// start from the first used value that is a number. The column aggregates
// report through the grid's ExportNotification: esExportStart with the
// first row, esExportNextRow with each row used, esExportDone with -1.

#include "grid/core/ExtGridCells.h"

namespace grid {

class TColumnCalculator {
public:
    double ColumnSum(const TExtGridCells &cells, int col, int fromRow, int toRow) const;
    double ColumnAvg(const TExtGridCells &cells, int col, int fromRow, int toRow) const;
    double ColumnMin(const TExtGridCells &cells, int col, int fromRow, int toRow) const;
    double ColumnMax(const TExtGridCells &cells, int col, int fromRow, int toRow) const;
    double ColumnStdDev(const TExtGridCells &cells, int col, int fromRow, int toRow) const;
    // Texts compared without case (as a case-insensitive string list
    // ignoring duplicates would); the empty text is one of them.
    double ColumnDistinct(const TExtGridCells &cells, int col, int fromRow, int toRow) const;

    // Displayed row; the base cells of the columns FromCol .. ToCol.
    double RowSum(const TExtGridCells &cells, int row, int fromCol, int toCol) const;
    double RowAvg(const TExtGridCells &cells, int row, int fromCol, int toCol) const;
    double RowMin(const TExtGridCells &cells, int row, int fromCol, int toCol) const;
    double RowMax(const TExtGridCells &cells, int row, int fromCol, int toCol) const;

private:
    enum TExtreme { exMin, exMax };
    double ColumnExtreme(const TExtGridCells &cells, int col, int fromRow, int toRow, TExtreme which) const;
    double RowExtreme(const TExtGridCells &cells, int row, int fromCol, int toCol, TExtreme which) const;
};

// The calculator as the footer row's statistics service (one serves every
// grid: it keeps nothing between calls).
class TColumnStatistics : public IColumnStatistics {
public:
    double ColumnSum(const TExtGridCells &cells, int col, int fromRow, int toRow) override
    {
        return m_calc.ColumnSum(cells, col, fromRow, toRow);
    }
    double ColumnAvg(const TExtGridCells &cells, int col, int fromRow, int toRow) override
    {
        return m_calc.ColumnAvg(cells, col, fromRow, toRow);
    }
    double ColumnMin(const TExtGridCells &cells, int col, int fromRow, int toRow) override
    {
        return m_calc.ColumnMin(cells, col, fromRow, toRow);
    }
    double ColumnMax(const TExtGridCells &cells, int col, int fromRow, int toRow) override
    {
        return m_calc.ColumnMax(cells, col, fromRow, toRow);
    }
    double ColumnDistinct(const TExtGridCells &cells, int col, int fromRow, int toRow) override
    {
        return m_calc.ColumnDistinct(cells, col, fromRow, toRow);
    }
    double ColumnStdDev(const TExtGridCells &cells, int col, int fromRow, int toRow) override
    {
        return m_calc.ColumnStdDev(cells, col, fromRow, toRow);
    }

private:
    TColumnCalculator m_calc;
};

// The key under which ColumnDistinct counts a text: its code points folded
// as a case-insensitive comparison folds them.
QString CaseInsensitiveKey(const QString &text);

} // namespace grid
