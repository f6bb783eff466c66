#pragma once
// Row orders for the grid's sorts, independent of the grid: which row goes
// where, and the exchanges that put them there. Rows move as whole rows
// (row pointers in the cell store), never cell by cell.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace grid {

// The rows First .. Last in sorted order: Order[i] is the row that belongs
// at First + i. Compare(a, b) > 0 puts row a after row b. A stable merge
// sort: rows that compare equal keep their order, and a comparison that is
// no consistent order (an automatic column holding numbers and texts) still
// ends with every row exactly once.
template <typename Compare> std::vector<int> SortedRowOrder(int first, int last, Compare &&compare)
{
    std::vector<int> order;
    if (last < first)
        return order;
    order.reserve(static_cast<size_t>(last - first + 1));
    for (int r = first; r <= last; ++r)
        order.push_back(r);
    const size_t n = order.size();
    std::vector<int> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = compare(order[i], order[j]) > 0 ? order[j++] : order[i++];
            while (i < mid)
                buffer[k++] = order[i++];
            while (j < hi)
                buffer[k++] = order[j++];
        }
        order.swap(buffer);
    }
    return order;
}

// Puts Order (as SortedRowOrder gives it) in place with at most
// Order.size() - 1 calls of Swap(row1, row2), each exchanging two rows.
template <typename Swap> void ApplyRowOrder(int first, const std::vector<int> &order, Swap &&swap)
{
    const int n = static_cast<int>(order.size());
    std::vector<int> at(static_cast<size_t>(n)), pos(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        at[i] = pos[i] = i; // by offset from First
    for (int i = 0; i < n; ++i) {
        const int wanted = order[i] - first;
        const int from = pos[wanted];
        if (from == i)
            continue;
        swap(first + i, first + from);
        const int displaced = at[i];
        at[i] = wanted;
        at[from] = displaced;
        pos[wanted] = i;
        pos[displaced] = from;
    }
}

} // namespace grid
