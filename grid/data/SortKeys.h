#pragma once
// Row orders from sort keys: every cell a sort needs is read and turned into
// its key once per sort (numbers as doubles, dates as day numbers, texts
// upper-cased or stripped as their style compares them, prefix and suffix
// removed, blanks marked), instead of once per comparison.
//
// The order is exactly the one the pair-by-pair comparison (TSortComparer)
// gives: each pair of rows compares with the same result, Compares counts
// the same cell comparisons, and the rows go through the same stable merge
// (StableMergeSort), so even a column that is no consistent order (an
// automatic column of numbers and texts) ends the same way. Where every
// pair of a column compares alike (all numbers, all dates, all texts), the
// rows travel with their keys through the merge, so it reads memory in
// order; a column of values mostly travels as one unsigned integer a row
// that holds the direction and the blank rule as well, so a pair is one
// integer comparison. Other columns are compared pair by pair from the
// keys.
//
// Only for a source whose column formats and comparisons call nothing of
// the application while the sort runs (no format, custom or raw comparison
// handler): the keys are read once, when first needed. Without a handler,
// ssCustom and ssRaw columns compare every pair equal, as the comparison
// does.

#include "grid/data/SortCompare.h"

#include <map>
#include <memory>
#include <vector>

namespace grid {

class TSortKeyOrder {
public:
    // The rows First .. Last of the source. The regional settings are read
    // here, once.
    TSortKeyOrder(ISortCellSource &source, const TSortSettings &settings, int first, int last);
    ~TSortKeyOrder();
    TSortKeyOrder(const TSortKeyOrder &) = delete;
    TSortKeyOrder &operator=(const TSortKeyOrder &) = delete;

    // The rows in the order of the plain sort on Col in the settings'
    // direction (ties passed to the following columns with Full), as
    // SortedRowOrder gives it with TSortComparer::CompareSortRows.
    std::vector<int> PlainOrder(int col);
    // The rows in the order of the indexed sort (CompareIndexedRows from
    // entry 0).
    std::vector<int> IndexedOrder(const TSortIndexList &indexes);

    // Cell comparisons made so far.
    int Compares = 0;

    class TColumnKeys;
    class TScratch;

private:
    const TColumnKeys &Keys(int col);
    bool Ignored(int col);
    int CompareCells(int col, int a, int b, TSortDirection direction);
    // CompareSortRows from column Col on, rows as offsets from First.
    int CompareRowsFrom(int col, int a, int b);
    int CompareIndexedFrom(const TSortIndexList &indexes, int index, int a, int b);
    std::vector<int> ToRows(const std::vector<int> &offsets) const;

    ISortCellSource &m_source;
    const TSortSettings &m_settings;
    platform::TFormatSettings m_format;
    int m_first;
    int m_count;
    int m_cols;
    std::vector<signed char> m_ignored; // -1 not yet asked
    // Where the keys and the merge's items live; outlives them.
    std::unique_ptr<TScratch> m_scratch;
    std::vector<std::unique_ptr<TColumnKeys>> m_keys;
    std::map<int, std::unique_ptr<TColumnKeys>> m_outside;
};

} // namespace grid
