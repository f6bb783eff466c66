#pragma once
// Row orders for the grid's sorts, independent of the grid: which row goes
// where, and the exchanges that put them there. Rows move as whole rows
// (row pointers in the cell store), never cell by cell.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace grid {

// Sorts Items in place, After(a, b) putting a after b: a stable bottom-up
// merge sort. Items for which After holds neither way keep their order,
// and a relation that is no consistent order (an automatic column holding
// numbers and texts) still ends with every item exactly once. The merges
// and the pairs compared depend only on the answers of After, never on
// the item type, so sorting row numbers and sorting rows carried with
// their keys give the same order. Compares grows by the number of pairs
// compared (counted once a merge, not once a pair: the counter stays out
// of the loop's memory traffic).
// The buffer comes from the items' allocator.
template <typename T, typename Alloc, typename After>
void StableMergeSortCounted(std::vector<T, Alloc> &items, After &&after, int &compares)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "items are copied as plain values");
    const size_t n = items.size();
    if (n < 2)
        return;
    // The passes go back and forth between the items and a buffer that
    // starts uninitialised (every pass writes all of it).
    using Traits = std::allocator_traits<Alloc>;
    Alloc alloc = items.get_allocator();
    const auto release = [&alloc, n](T *p) { Traits::deallocate(alloc, p, n); };
    std::unique_ptr<T, decltype(release)> buffer(Traits::allocate(alloc, n), release);
    T *from = items.data();
    T *to = buffer.get();
    size_t compared = 0;
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // The item is chosen by address, not by a branch: on unordered
            // data the branch is a coin toss the processor keeps losing.
            while (i < mid && j < hi) {
                const bool right = after(from[i], from[j]);
                to[k++] = *(right ? from + j : from + i);
                j += right;
                i += !right;
            }
            // One comparison for each item placed in the loop.
            compared += k - lo;
            std::copy(from + i, from + mid, to + k);
            k += mid - i;
            std::copy(from + j, from + hi, to + k);
        }
        std::swap(from, to);
    }
    compares += static_cast<int>(compared);
    if (from != items.data())
        std::copy(from, from + n, items.data());
}

// StableMergeSortCounted with Compare(a, b) > 0 putting a after b.
template <typename T, typename Alloc, typename Compare>
void StableMergeSort(std::vector<T, Alloc> &items, Compare &&compare)
{
    int compares = 0;
    StableMergeSortCounted(items, [&compare](const T &a, const T &b) { return compare(a, b) > 0; }, compares);
}

// The rows First .. Last in sorted order: Order[i] is the row that belongs
// at First + i. Compare(a, b) > 0 puts row a after row b (StableMergeSort).
template <typename Compare> std::vector<int> SortedRowOrder(int first, int last, Compare &&compare)
{
    std::vector<int> order;
    if (last < first)
        return order;
    order.reserve(static_cast<size_t>(last - first + 1));
    for (int r = first; r <= last; ++r)
        order.push_back(r);
    StableMergeSort(order, [&compare](int a, int b) { return compare(a, b); });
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
