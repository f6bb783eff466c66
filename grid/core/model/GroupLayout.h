#pragma once
// Where the rows of a table go when it is grouped by the values of one
// column, worked out in one pass over the values, widget-free.
//
// The rows from FirstRow on (FirstRow is the first normal row) fall into
// groups: a group starts at every row whose value differs from the row
// before it (exact comparison), the first row always starting one. Grouped,
// each group is a new header row followed by its rows in their order and,
// with Summary, a new summary row. The layout says where the new rows land
// (final row indexes, ascending) and the node of each header: its row and
// its span (the header and the group's rows).

#include <QString>

#include <vector>

namespace grid {

struct TGroupRun {
    int First = 0; // index into the values
    int Count = 0;
};

// Runs of equal neighbouring values; an empty list gives no run.
std::vector<TGroupRun> GroupRuns(const std::vector<QString> &values);

struct TGroupedLayout {
    // Every new row, headers and summary rows alike, by final index.
    std::vector<int> NewRows;
    // One per group, in order: the header's final row and its node's span.
    std::vector<int> Headers;
    std::vector<int> Spans;
    // The summary rows by final index (empty without Summary).
    std::vector<int> Summaries;
    // The final index of each value's row.
    std::vector<int> Moved;
};

TGroupedLayout GroupedRowLayout(const std::vector<TGroupRun> &runs, int firstRow, bool summary);

} // namespace grid
