// The string grid's filtering, grouping and calculation members: the
// filter and group operations go to the filtering service on the cell model
// and the grid's view; the aggregates are the calculator's over the model.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/Calculations.h"
#include "grid/data/FilterRows.h"

namespace grid {

// Without a filtering service every filter and group call here does nothing; the service works on
// both the cell model and the view, so the two stay in step.
void TExtStringGrid::ApplyFilter()
{
    if (m_services.Filtering)
        m_services.Filtering->ApplyFilter(Model(), View());
}

void TExtStringGrid::FilterRow(int row)
{
    if (m_services.Filtering)
        m_services.Filtering->FilterRow(Model(), View(), row);
}

// Returns false when there is no filtering service, as well as when the service reports that
// nothing was removed.
bool TExtStringGrid::RemoveLastFilter()
{
    return m_services.Filtering && m_services.Filtering->RemoveLastFilter(Model(), View());
}

void TExtStringGrid::RemoveAllFilters()
{
    if (m_services.Filtering)
        m_services.Filtering->RemoveAllFilters(Model(), View());
}

void TExtStringGrid::NarrowDown(const QString &condition, int column)
{
    if (m_services.Filtering)
        m_services.Filtering->NarrowDown(Model(), View(), condition, column);
}

// -1 ungroups and any positive column groups; 0 and other negative values leave the grouping as it
// is.
void TExtStringGrid::SetGroupColumn(int value)
{
    if (value == -1)
        UnGroup();
    else if (value > 0)
        Group(value);
}

// The method number picks the aggregate, as the wrappers below show: 1 sum, 2 average, 3 min, 4
// max, 5 count, 6 custom, 7 distinct, 8 standard deviation.
void TExtStringGrid::GroupCalc(int col, int method)
{
    if (m_services.Filtering)
        m_services.Filtering->GroupCalc(Model(), View(), col, method);
}

void TExtStringGrid::GroupSum(int col) { GroupCalc(col, 1); }
void TExtStringGrid::GroupAvg(int col) { GroupCalc(col, 2); }
void TExtStringGrid::GroupMin(int col) { GroupCalc(col, 3); }
void TExtStringGrid::GroupMax(int col) { GroupCalc(col, 4); }
void TExtStringGrid::GroupCount(int col) { GroupCalc(col, 5); }
void TExtStringGrid::GroupCustomCalc(int col) { GroupCalc(col, 6); }
void TExtStringGrid::GroupDistinct(int col) { GroupCalc(col, 7); }
void TExtStringGrid::GroupStdDev(int col) { GroupCalc(col, 8); }

// Each aggregate builds a fresh calculator for the call and reads the model directly, so no result
// is cached between calls.
double TExtStringGrid::ColumnSum(int col, int fromRow, int toRow)
{
    return TColumnCalculator().ColumnSum(Model(), col, fromRow, toRow);
}

double TExtStringGrid::ColumnAvg(int col, int fromRow, int toRow)
{
    return TColumnCalculator().ColumnAvg(Model(), col, fromRow, toRow);
}

double TExtStringGrid::ColumnMin(int col, int fromRow, int toRow)
{
    return TColumnCalculator().ColumnMin(Model(), col, fromRow, toRow);
}

double TExtStringGrid::ColumnMax(int col, int fromRow, int toRow)
{
    return TColumnCalculator().ColumnMax(Model(), col, fromRow, toRow);
}

double TExtStringGrid::ColumnStdDev(int col, int fromRow, int toRow)
{
    return TColumnCalculator().ColumnStdDev(Model(), col, fromRow, toRow);
}

double TExtStringGrid::ColumnDistinct(int col, int fromRow, int toRow)
{
    return TColumnCalculator().ColumnDistinct(Model(), col, fromRow, toRow);
}

// The result stays 0 unless an OnColumnCalc handler is set and writes into res; the handler gets
// the grid, the column and the row range.
double TExtStringGrid::ColumnCustomCalc(int col, int fromRow, int toRow)
{
    double res = 0;
    if (OnColumnCalc)
        OnColumnCalc(this, col, fromRow, toRow, res);
    return res;
}

// Row aggregates use the same calculator across a range of columns in one row.
double TExtStringGrid::RowSum(int row, int fromCol, int toCol)
{
    return TColumnCalculator().RowSum(Model(), row, fromCol, toCol);
}

double TExtStringGrid::RowAvg(int row, int fromCol, int toCol)
{
    return TColumnCalculator().RowAvg(Model(), row, fromCol, toCol);
}

double TExtStringGrid::RowMin(int row, int fromCol, int toCol)
{
    return TColumnCalculator().RowMin(Model(), row, fromCol, toCol);
}

double TExtStringGrid::RowMax(int row, int fromCol, int toCol)
{
    return TColumnCalculator().RowMax(Model(), row, fromCol, toCol);
}

} // namespace grid
