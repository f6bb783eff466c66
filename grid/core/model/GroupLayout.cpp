/*
 * Splits a column's values into runs of equal neighbours, then gives every row its final index:
 * each run gets a new header row, then its own rows in order, then an optional summary row,
 * counting on from the first normal row.
 */
#include "grid/core/model/GroupLayout.h"

namespace grid {

std::vector<TGroupRun> GroupRuns(const std::vector<QString> &values)
{
    std::vector<TGroupRun> runs;
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && values[static_cast<size_t>(j)] == values[static_cast<size_t>(i)])
            ++j;
        runs.push_back(TGroupRun{i, j - i});
        i = j;
    }
    return runs;
}

TGroupedLayout GroupedRowLayout(const std::vector<TGroupRun> &runs, int firstRow, bool summary)
{
    TGroupedLayout layout;
    const size_t groups = runs.size();
    layout.NewRows.reserve(groups * (summary ? 2 : 1));
    layout.Headers.reserve(groups);
    layout.Spans.reserve(groups);
    int row = firstRow;
    for (const TGroupRun &run : runs) {
        layout.NewRows.push_back(row);
        layout.Headers.push_back(row);
        layout.Spans.push_back(run.Count + 1);
        ++row;
        // Moved grows to cover each run's last value, with unset entries at -1. Example: values
        // a,a,b from row 1 with summary give header 1, rows 2 and 3, summary 4, header 5, row 6
        // and summary 7.
        if (layout.Moved.size() < static_cast<size_t>(run.First + run.Count))
            layout.Moved.resize(static_cast<size_t>(run.First + run.Count), -1);
        for (int k = 0; k < run.Count; ++k)
            layout.Moved[static_cast<size_t>(run.First + k)] = row++;
        if (summary) {
            layout.NewRows.push_back(row);
            layout.Summaries.push_back(row);
            ++row;
        }
    }
    return layout;
}

} // namespace grid
