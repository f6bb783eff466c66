#pragma once
// Sorting inside outline nodes (groups), independent of the grid: which
// rows of which nodes are sorted, and the sort of each such run. The rows
// of the deepest node level are ordered inside their node; node rows
// themselves, nodes of higher levels and contracted nodes keep their
// places.

#include "grid/data/RowSort.h"

#include <vector>

namespace grid {

// What the group sort reads of the rows.
class INodeRows {
public:
    virtual ~INodeRows() = default;
    virtual bool IsNode(int row) const = 0;
    virtual bool IsContracted(int row) const = 0;
    virtual int NodeLevel(int row) const = 0;
    // The rows the node covers, its own row included; -1 for none.
    virtual int NodeSpan(int row) const = 0;
};

struct TRowRange {
    int First = 0;
    int Last = -1;
    friend bool operator==(const TRowRange &, const TRowRange &) = default;
};

// The member rows to sort among rows First .. Last: for every expanded node
// row of the deepest node level whose node holds at least two member rows,
// the rows after it that its span covers (cut at Last).
inline std::vector<TRowRange> GroupSortRanges(const INodeRows &nodes, int first, int last)
{
    std::vector<TRowRange> ranges;
    int deepest = -1;
    for (int row = first; row <= last; ++row)
        if (nodes.IsNode(row) && nodes.NodeLevel(row) > deepest)
            deepest = nodes.NodeLevel(row);
    if (deepest < 0)
        return ranges;
    for (int row = first; row <= last; ++row) {
        if (!nodes.IsNode(row) || nodes.NodeLevel(row) != deepest || nodes.IsContracted(row))
            continue;
        const int span = nodes.NodeSpan(row);
        if (span - 1 <= 1)
            continue;
        const int end = std::min(row + span - 1, last);
        if (end > row + 1)
            ranges.push_back({row + 1, end});
    }
    return ranges;
}

// Sorts every run of GroupSortRanges with the stable row order
// (Compare(a, b) > 0 puts a after b) and puts it in place with Swap.
template <typename Compare, typename Swap>
void SortGroups(const INodeRows &nodes, int first, int last, Compare &&compare, Swap &&swap)
{
    for (const TRowRange &range : GroupSortRanges(nodes, first, last)) {
        const std::vector<int> order = SortedRowOrder(range.First, range.Last, compare);
        ApplyRowOrder(range.First, order, swap);
    }
}

} // namespace grid
