// The string grid's filtering, grouping and calculation members: the
// filter and group operations go to the filtering service on the cell model
// and the grid's view; the aggregates are the calculator's over the model.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/Calculations.h"
#include "grid/core/operations/FilterLists.h"
#include "grid/core/model/FilterRows.h"

#include <QFontMetrics>

namespace grid {

void TExtStringGrid::ApplyFilter()
{
    // Each filter and group member does nothing without a filtering service; when there is one, it
    // passes the cell model and the grid's filter view.
    if (m_services.Filtering)
        m_services.Filtering->ApplyFilter(Model(), FilterView());
}

void TExtStringGrid::FilterRow(int row)
{
    if (m_services.Filtering)
        m_services.Filtering->FilterRow(Model(), FilterView(), row);
}

bool TExtStringGrid::RemoveLastFilter()
{
    // Also false when there is no filtering service.
    return m_services.Filtering && m_services.Filtering->RemoveLastFilter(Model(), FilterView());
}

void TExtStringGrid::RemoveAllFilters()
{
    if (m_services.Filtering)
        m_services.Filtering->RemoveAllFilters(Model(), FilterView());
}

void TExtStringGrid::NarrowDown(const QString &condition, int column)
{
    if (m_services.Filtering)
        m_services.Filtering->NarrowDown(Model(), FilterView(), condition, column);
}

void TExtStringGrid::SetGroupColumn(int value)
{
    // -1 ungroups and a positive column groups; 0 and other negative values change nothing.
    if (value == -1)
        UnGroup();
    else if (value > 0)
        Group(value);
}

void TExtStringGrid::GroupCalc(int col, int method)
{
    // The method number is passed on unchanged; the wrappers below use 1 for GroupSum through 8
    // for GroupStdDev.
    if (m_services.Filtering)
        m_services.Filtering->GroupCalc(Model(), FilterView(), col, method);
}

void TExtStringGrid::GroupSum(int col) { GroupCalc(col, 1); }
void TExtStringGrid::GroupAvg(int col) { GroupCalc(col, 2); }
void TExtStringGrid::GroupMin(int col) { GroupCalc(col, 3); }
void TExtStringGrid::GroupMax(int col) { GroupCalc(col, 4); }
void TExtStringGrid::GroupCount(int col) { GroupCalc(col, 5); }
void TExtStringGrid::GroupCustomCalc(int col) { GroupCalc(col, 6); }
void TExtStringGrid::GroupDistinct(int col) { GroupCalc(col, 7); }
void TExtStringGrid::GroupStdDev(int col) { GroupCalc(col, 8); }

double TExtStringGrid::ColumnSum(int col, int fromRow, int toRow)
{
    // A new calculator for each call, reading the model as it is now; the row range is passed on
    // unchanged.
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

double TExtStringGrid::ColumnCustomCalc(int col, int fromRow, int toRow)
{
    // Stays 0 unless an OnColumnCalc handler sets res.
    double res = 0;
    if (OnColumnCalc)
        OnColumnCalc(this, col, fromRow, toRow, res);
    return res;
}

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

// ---- the filter drop-down

namespace {

// An entry of the filter list: the name shown before the first "=", the
// condition after it (the whole entry for both when it has none).
void SplitFilterEntry(const QString &entry, QString &name, QString &condition)
{
    const qsizetype eq = entry.indexOf(u'=');
    // Splits at the first "=": "Over 10=>10" gives name "Over 10" and condition ">10", and "A=B=C"
    // gives "A" and "B=C".
    name = eq >= 0 ? entry.left(eq) : entry;
    condition = eq >= 0 ? entry.mid(eq + 1) : entry;
}

} // namespace

QStringList TExtStringGrid::FilterDropDownNames()
{
    QStringList names;
    for (int i = 0; i < m_filterList.Count(); ++i) {
        QString name;
        QString condition;
        SplitFilterEntry(m_filterList[i], name, condition);
        // Names stay in m_filterList order, so index i of either drop-down stands for entry i, as
        // FilterSelect and FilterCheck expect.
        names << name;
    }
    return names;
}

void TExtStringGrid::ShowFilterDropDown(int col)
{
    // Opens only for an existing column for which GetColumnFilter gives true.
    if (col < 0 || col >= TotalColCount() || !GetColumnFilter(col))
        return;
    // Remembered for FilterSelect and FilterCheck, which apply a chosen entry to this column.
    FFilterCol = col;
    const QStringList names = FilterDropDownNames();
    // The drop-down hangs below this cell of row FFilterDropDownRow, with col converted to its
    // display position.
    const platform::TRect cell = CellRect(DisplColIndex(col), FFilterDropDownRow);
    int width = m_filterDropDown.Width();
    if (m_filterDropDown.ColumnWidth()) {
        // ColumnWidth takes the cell's width instead of Width; AutoSize is used only when
        // ColumnWidth is off.
        width = cell.Right - cell.Left;
    } else if (m_filterDropDown.AutoSize()) {
        // As wide as the widest entry, with room for a check box and a bar.
        const QFontMetrics metrics(font());
        width = 0;
        for (const QString &name : names)
            width = std::max(width, metrics.horizontalAdvance(name));
        // For example, a widest name of 80 pixels with a font 16 high gives 80 + 32 + 24 = 136.
        width += 2 * metrics.height() + 24;
    }
    // The top left corner is the cell's bottom left in screen coordinates; width and height are
    // kept at 1 or more.
    const QRect bounds(mapToGlobal(QPoint(cell.Left, cell.Bottom)),
                       QSize(std::max(width, 1), std::max(m_filterDropDown.Height(), 1)));
    // A closed list forgets its column.
    const auto cancel = [this](platform::TObject *) { FFilterCol = -1; };
    if (FFilterDropDownCheck) {
        // Each list is made once and its handlers are wired then; later openings only refill it
        // and pop it up.
        if (!m_dropCheckList) {
            m_dropCheckList = std::make_unique<TDropCheckList>(this);
            m_dropCheckList->OnSelect = [this](platform::TObject *, int index) { FilterCheck(index); };
            m_dropCheckList->OnCancel = cancel;
        }
        // Refilled from the names on each opening; the second argument is given empty.
        m_dropCheckList->SetItems(names, {});
        m_dropCheckList->Popup(bounds);
    } else {
        if (!m_dropList) {
            m_dropList = std::make_unique<TDropList>(this);
            m_dropList->OnSelect = [this](platform::TObject *, int index) { FilterSelect(index); };
            m_dropList->OnCancel = cancel;
        }
        m_dropList->SetItems(names);
        // The first entry is preselected.
        m_dropList->SetItemIndex(0);
        m_dropList->Popup(bounds);
    }
}

void TExtStringGrid::CloseFilterDropDown()
{
    // Only the plain list is hidden here; FFilterCol is reset either way.
    if (m_dropList && m_dropList->isVisible())
        m_dropList->hide();
    FFilterCol = -1;
}

void TExtStringGrid::FilterSelect(int index)
{
    // The grid takes the focus back first, whether or not the choice is applied.
    setFocus();
    // Checks the remembered column and that index names an entry of m_filterList; when the check
    // fails nothing is applied, but FFilterCol is still reset.
    if (FFilterCol >= 0 && FFilterCol < TotalColCount() && index >= 0 && GetColumnFilter(FFilterCol) &&
        index < m_filterList.Count()) {
        QString name;
        QString condition;
        SplitFilterEntry(m_filterList[index], name, condition);
        // With FAutoFilterUpdate the filter is off while it changes and is switched on again after
        // the change.
        if (FAutoFilterUpdate)
            SetFilterActive(false);
        // The entry whose condition equals FFilterDropDownClear stands for no condition.
        if (condition == FFilterDropDownClear)
            condition.clear();
        if (OnFilterSelect)
            OnFilterSelect(this, FFilterCol, index, name, condition);
        // A condition replaces this column's condition; an empty one removes the column's filter.
        if (!condition.isEmpty())
            m_filter.GetColFilter(FFilterCol)->SetCondition(condition);
        else
            m_filter.RemoveColumnFilter(FFilterCol);
        if (FAutoFilterUpdate) {
            SetFixedRowAlways(true);
            SetFilterActive(true);
            // When there are data rows, the current row moves to the first non-fixed row.
            if (RowCount() != FixedRows() && RowCount() != 1)
                SetRow(FixedRows());
            FilterDone();
        }
    }
    FFilterCol = -1;
}

void TExtStringGrid::FilterCheck(int index)
{
    // Each tick rebuilds the whole filter from every ticked entry, so the index of the one clicked
    // is not needed.
    Q_UNUSED(index)
    if (FFilterCol < 0 || FFilterCol >= TotalColCount() || !m_dropCheckList)
        return;
    // Called for its effect on the column; its result is not used.
    GetColumnFilter(FFilterCol);
    if (FAutoFilterUpdate)
        SetFilterActive(false);
    // The ticked values of this column, one OR another; conditions of
    // other columns go.
    m_filter.Clear();
    bool first = true;
    // Stops at the shorter of the two lists. For ticked entries 0 and 2, the filter becomes entry
    // 0's condition with foNONE, then entry 2's with foOR.
    for (int i = 0; i < m_dropCheckList->Count() && i < m_filterList.Count(); ++i) {
        if (!m_dropCheckList->Checked(i))
            continue;
        QString name;
        QString condition;
        SplitFilterEntry(m_filterList[i], name, condition);
        // As in FilterSelect, the clear entry stands for no condition, so it adds an item with an
        // empty condition for the column.
        if (condition == FFilterDropDownClear)
            condition.clear();
        if (OnFilterCheck)
            OnFilterCheck(this, FFilterCol, i, name, condition, m_dropCheckList.get());
        TFilterData *item = m_filter.Add();
        item->SetColumn(FFilterCol);
        item->SetCondition(condition);
        item->SetOperation(first ? foNONE : foOR);
        first = false;
    }
    // Switched on whatever FAutoFilterUpdate is, unlike FilterSelect; the list is then repainted
    // to show its ticks.
    SetFilterActive(true);
    m_dropCheckList->update();
}

} // namespace grid
