#pragma once
// One axis of a grid's geometry: the sizes of its columns (or rows) and the
// position of each one's leading edge, widget-free.
//
// Every entry takes `DefaultSize` until it is given a size of its own; a
// line of `LineWidth` pixels follows each entry. While all sizes are the
// default the axis stores nothing per entry, so a million rows cost a few
// bytes. The first own size makes the sizes explicit, in blocks of a few
// hundred entries, each with its running sums, and Fenwick trees over the
// blocks' lengths and extents: `Offset`, `IndexAt` and `SetSize` cost
// O(log n) (plus a block's length for SetSize), and inserting, removing or
// moving entries costs a block's length plus the number of blocks, not n.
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
    bool HasOwnSizes() const { return !m_blocks.empty(); }

    // Leading edge of entry Index: the sizes and lines of the entries before
    // it. Offset(Count) is the total extent.
    qint64 Offset(int index) const;
    // Offset and size of entry Index in one lookup (out of range: the
    // clipped offset and the default size).
    void Span(int index, qint64 &offset, int &size) const;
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

    // Many entries at once, in one pass over the axis (hiding and showing
    // rows by the thousand). Indexes and positions ascend, each once;
    // those out of range are ignored.
    // The sizes of the entries at the indexes.
    std::vector<int> Sizes(const std::vector<int> &indexes) const;
    // The entries at the indexes leave; the others close up.
    void RemoveSet(const std::vector<int> &indexes);
    // New entries of the given sizes (negative taken as 0) at the given
    // final positions, the others keeping their order around them: as
    // Insert(position, 1) and SetSize(position, size) for each in turn.
    void InsertSet(const std::vector<int> &positions, const std::vector<int> &sizes);

    // Changes with every change of a size, the count or the line width
    // (for callers that cache offsets).
    quint64 Version() const { return m_version; }

    // Sizes not negative; the tree agrees with the sizes.
    bool isConsistent() const;

private:
    struct TBlock {
        std::vector<int> sizes;
        std::vector<qint64> sums; // sums[j]: the sizes before entry j (one more than sizes)
        void Resum(size_t from);
        qint64 Extent(int line) const { return sums.back() + qint64(sizes.size()) * line; }
    };

    qint64 Unit() const { return qint64(m_default) + m_line; }
    bool Uniform() const { return m_blocks.empty(); }
    void MakeOwnSizes();
    // Every entry's size in order, and the axis made again from such a list.
    std::vector<int> AllSizes() const;
    void AssignSizes(const std::vector<int> &sizes);
    // Block and position in it of entry Index (0 <= Index < Count).
    void Locate(int index, int &block, int &local) const;
    // After a change of block lengths: split long blocks, merge short
    // neighbours, drop empty ones, rebuild both trees.
    void Rebalance();
    void RebuildTrees();

    int m_count = 0;
    int m_default = 0;
    int m_line = 0;
    quint64 m_version = 0;
    std::vector<TBlock> m_blocks;  // empty while all sizes are the default
    std::vector<qint64> m_lenTree; // Fenwick tree of block lengths, 1-based
    std::vector<qint64> m_extTree; // Fenwick tree of block extents, 1-based
};

} // namespace platform
