#pragma once
// One axis of a grid's geometry: the sizes of its columns (or rows) and the
// position of each one's leading edge, widget-free.
//
// Every entry takes `DefaultSize` until it is given a size of its own; a
// line of `LineWidth` pixels follows each entry. While all sizes are the
// default the axis stores nothing per entry, so a million rows cost a few
// bytes; the first own size makes a size array with a Fenwick tree of the
// differences from the default, so `Offset` and `IndexAt` stay O(log n).
//
// Out of range: `Size` answers the default, `SetSize` ignores the index,
// `Offset` clips the index to 0 .. Count, `IndexAt` answers -1.

#include <QtGlobal>

#include <vector>

namespace platform {

class TGridAxis {
public:
    explicit TGridAxis(int defaultSize = 0) : m_default(defaultSize) {}

    int Count() const { return m_count; }
    // New entries take the default size; negative counts are taken as 0.
    void SetCount(int count);

    int DefaultSize() const { return m_default; }
    // Every entry takes the size (own sizes are dropped).
    void SetDefaultSize(int size);

    int LineWidth() const { return m_line; }
    void SetLineWidth(int width);

    int Size(int index) const;
    // Negative sizes are taken as 0.
    void SetSize(int index, int size);
    // Whether any entry has a size of its own.
    bool HasOwnSizes() const { return !m_sizes.empty(); }

    // Leading edge of entry Index: the sizes and lines of the entries before
    // it. Offset(Count) is the total extent.
    qint64 Offset(int index) const;
    qint64 Total() const { return Offset(m_count); }
    // The largest K in 0 .. Count with Offset(K) <= Position; -1 when the
    // position is negative.
    int CountWithin(qint64 position) const;
    // The entry whose extent (its size and the line after it) holds the
    // position; -1 before the first and from the end on.
    int IndexAt(qint64 position) const;

    // Count default-sized entries before At (0 .. Count).
    void Insert(int at, int count);
    // The entries leave; the block is clipped to the axis.
    void Remove(int at, int count);
    // The entry at From goes to To, the ones between close up.
    void Move(int from, int to);

    // Sizes not negative; the tree agrees with the sizes.
    bool isConsistent() const;

private:
    qint64 Unit() const { return qint64(m_default) + m_line; }
    void MakeOwnSizes();
    void Rebuild() const;
    qint64 DeltaPrefix(int count) const;

    int m_count = 0;
    int m_default = 0;
    int m_line = 0;
    std::vector<int> m_sizes;               // empty while all are the default
    mutable std::vector<qint64> m_tree;     // Fenwick tree of size - default, 1-based
    mutable bool m_treeValid = false;
};

} // namespace platform
