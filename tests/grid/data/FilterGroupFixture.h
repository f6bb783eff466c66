#pragma once
// Filtering and grouping on a headless cell model: a view over the model
// (the row test with the pass's conditions and OnCustomFilter, the
// model's own column operations), the grid drawn as text sketches, a
// snapshot of everything grouping must give back, and the outline's
// consistency.

#include "tests/grid/data/ModelFixture.h"

#include "tests/support/QtPrinters.h"

#include "grid/core/model/FilterRows.h"
#include "grid/core/model/GridFiltering.h"

#include "platform/core/FormatSettings.h"

#include <QStringList>

#include <functional>
#include <map>

namespace gridtest {

class TFakeView : public grid::IFilterGroupView {
public:
    explicit TFakeView(grid::TExtGridCells &cells) : m_cells(cells) {}

    grid::TFilter FilterItems;
    grid::TGrouping GroupingSettings;
    bool NormalCellsOnly = true;
    std::function<void(int row, bool &accept)> CustomFilter;
    std::vector<int> Progress;
    bool ProgressAssigned = false;
    std::function<void(int col, int from, int to, double &res)> OnGroupCalc;
    int Relayouts = 0;
    int Sorts = 0;
    int PreparedMatches = 0;

    grid::TFilter &Filter() override { return FilterItems; }
    grid::TGrouping &Grouping() override { return GroupingSettings; }
    bool FilterNormalCellsOnly() const override { return NormalCellsOnly; }
    bool MatchFilter(int row) override
    {
        grid::TModelRowSource source(m_cells);
        bool result = true;
        if (m_pass) {
            ++PreparedMatches;
            result = m_pass->Match(source, row);
        } else {
            result = grid::TRowFilter(FilterItems, platform::FormatSettings()).Match(source, row);
        }
        if (CustomFilter)
            CustomFilter(row, result);
        return result;
    }
    void SetFilterPass(const grid::TRowFilter *prepared) override { m_pass = prepared; }
    bool HasFilterProgress() const override { return ProgressAssigned; }
    void FilterProgress(int percent) override { Progress.push_back(percent); }
    void SortForGrouping() override { ++Sorts; }
    void InsertColumns(int col, int count) override { m_cells.InsertCols(col, count); }
    void RemoveColumns(int col, int count) override { m_cells.RemoveCols(col, count); }
    void GroupCalcEvent(int col, int from, int to, double &res) override
    {
        if (OnGroupCalc)
            OnGroupCalc(col, from, to, res);
    }
    void SearchFooterRelayout() override { ++Relayouts; }

private:
    grid::TExtGridCells &m_cells;
    const grid::TRowFilter *m_pass = nullptr;
};

// A model with its view and the service.
struct TFilterGroupFixture : TModelFixture {
    TFakeView view{*cells};
    grid::TGridFiltering ops;

    TFilterGroupFixture(int cols, int rows) : TModelFixture(cols, rows) {}

    // Rows from row 1 on, columns from 0 on.
    void Fill(const std::vector<QStringList> &rows)
    {
        cells->SetRowCount(static_cast<int>(rows.size()) + 1);
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                cells->SetCellEx(c, static_cast<int>(r) + 1, rows[r][c]);
    }

    QStringList Shown(int col) const
    {
        QStringList texts;
        for (int r = cells->FixedRows(); r < cells->RowCount(); ++r)
            texts << cells->GetCellEx(col, r);
        return texts;
    }
};

// One line per displayed row: the level, the kind ("+" an expanded node,
// "-" a contracted one, each with its span; "S" a summary row; "." any
// other row), a blank, then the texts of all columns joined by "|"; a
// merged block's base cell ends with "~" and the columns it covers.
inline QStringList Sketch(const grid::TExtGridCells &cells)
{
    QStringList lines;
    for (int r = 0; r < cells.RowCount(); ++r) {
        QString mark = QString::number(cells.LevelOf(cells.RealRowIndex(r)));
        if (cells.IsNode(r))
            mark += (cells.GetNodeState(r) ? u'-' : u'+') + QString::number(cells.GetNodeSpan(r));
        else if (cells.IsSummary(r))
            mark += u'S';
        else
            mark += u'.';
        QStringList texts;
        for (int c = 0; c < cells.ColCount(); ++c) {
            QString t = cells.GetGridCell(cells.RealColIndex(c), r);
            const platform::TPoint span = cells.CellSpan(cells.RealColIndex(c), r);
            if (cells.IsBaseCell(cells.RealColIndex(c), r) && span.X > 0)
                t += u'~' + QString::number(span.X + 1);
            texts << t;
        }
        lines << mark + u' ' + texts.join(u'|');
    }
    return lines;
}

inline QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out << QString::fromUtf8(l);
    return out;
}

// Everything a round trip must give back: counts, widths, every cell's
// text and the look its properties give (colours, level, merge, graphic).
// The grouped column's own cell properties leave with it: none are set there.
inline QStringList Snapshot(const grid::TExtGridCells &cells)
{
    QStringList out;
    out << QStringLiteral("rows %1 cols %2 fixed %3 footers %4 hidden %5 nodes %6")
               .arg(cells.RowCount())
               .arg(cells.ColCount())
               .arg(cells.FixedRows())
               .arg(cells.FixedFooters())
               .arg(cells.NumHiddenRows())
               .arg(cells.NumNodes());
    QStringList widths;
    for (int c = 0; c < cells.AllColCount(); ++c)
        widths << QString::number(cells.AllColWidths(c));
    out << widths.join(u',');
    for (int r = 0; r < cells.AllRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cells.AllColCount(); ++c) {
            QString cell = cells.AllGridCells(c, r);
            // Properties holding nothing a new cell would not have count as none.
            const grid::TCellProperties *p = cells.AllCellProperties(c, r);
            if (p && !cells.PropertiesHoldNothing(*p)) {
                cell += QStringLiteral("{%1,%2,%3,%4,%5x%6}")
                            .arg(p->BrushColor(), 0, 16)
                            .arg(p->BrushColorTo(), 0, 16)
                            .arg(p->FontColor(), 0, 16)
                            .arg(p->NodeLevel())
                            .arg(p->CellSpanX())
                            .arg(p->CellSpanY());
                if (const auto *g = dynamic_cast<const grid::TCellGraphic *>(p->GraphicObject()))
                    cell += QStringLiteral("[%1:%2:%3]").arg(int(g->CellType())).arg(g->CellIndex()).arg(g->CellErrFrom());
            }
            row << cell;
        }
        out << row.join(u'|');
    }
    return out;
}

// The outline holds together: every row's level is the number of node
// blocks holding it, each block lies inside the grid and inside the block
// of every node holding its node row, and the node count matches. Empty
// when so; else what is wrong.
inline QString OutlineError(const grid::TExtGridCells &cells)
{
    if (!cells.isConsistent())
        return cells.ConsistencyError();
    const int n = cells.AllRowCount();
    std::vector<int> level(static_cast<size_t>(n), 0);
    std::vector<std::pair<int, int>> blocks;
    for (int r = 0; r < n; ++r) {
        const grid::TCellGraphic *g = cells.NodeGraphicOf(r);
        if (!g)
            continue;
        const int span = g->CellIndex();
        if (span < 1 || r + span > n)
            return QStringLiteral("node at %1 spans %2 of %3 rows").arg(r).arg(span).arg(n);
        for (int k = r; k < r + span; ++k)
            ++level[static_cast<size_t>(k)];
        blocks.emplace_back(r, r + span);
    }
    for (const auto &[a, b] : blocks)
        for (const auto &[c, d] : blocks)
            if (a < c && c < b && d > b)
                return QStringLiteral("block %1..%2 crosses %3..%4").arg(a).arg(b - 1).arg(c).arg(d - 1);
    for (int r = 0; r < n; ++r)
        if (cells.LevelOf(r) != level[static_cast<size_t>(r)])
            return QStringLiteral("row %1 has level %2, its blocks give %3").arg(r).arg(cells.LevelOf(r)).arg(level[static_cast<size_t>(r)]);
    if (static_cast<int>(blocks.size()) != cells.NumNodes())
        return QStringLiteral("%1 nodes counted, %2 found").arg(cells.NumNodes()).arg(blocks.size());
    return QString();
}

} // namespace gridtest
