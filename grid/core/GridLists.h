#pragma once
// Small lists the grid uses everywhere: integers with a change event, the
// sort columns with their directions and their saved text, and a string
// list read and written line by line for the grid's text files.

#include "platform/core/Persistent.h"
#include "platform/core/StringList.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace grid {

// Sender, and the cell the list belongs to.
using TImageChangeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow)>;

// Integers for one cell (or for none: -1, -1). OnChange fires after
// SetInteger, Add and Delete (also through DeleteValue and StrValue, once
// per value added), never for Insert or Clear. Indexes out of range raise
// EListError.
// The cells picked one by one in a disjunct cell selection, in the order
// they were picked, each once, by (column, row) with no limit on either;
// whether a cell is listed is answered in constant time.
//
// A Shift selection lists a whole rectangle at once. It is kept as a
// rectangle after the cells picked one by one (IncludeRange), so that
// growing it by a row costs that row, not the cells listed before: its
// cells count as listed after the picked ones, column by column, leaving
// out one given cell and the cells picked already. Picking or dropping a
// single cell while a rectangle is kept lists the rectangle's cells one by
// one first. Dropped cells leave a gap that the next read by position
// closes, so dropping many cells one after the other stays linear.
class TCellSet {
public:
    bool Contains(int col, int row) const { return m_index.count(Key(col, row)) != 0 || InBlock(col, row); }
    // Appends a cell that is not listed yet; false when it was.
    bool Include(int col, int row)
    {
        if (Contains(col, row))
            return false;
        Flatten();
        Append(col, row);
        return true;
    }
    // Removes a listed cell; false when it was not listed.
    bool Exclude(int col, int row)
    {
        if (!Contains(col, row))
            return false;
        Flatten();
        Drop(m_index.find(Key(col, row)));
        return true;
    }
    // Removes every listed cell of the rectangle (corners in any order).
    void ExcludeRange(int col1, int row1, int col2, int row2)
    {
        const TArea a = TArea::Of(col1, row1, col2, row2);
        if (m_hasBlock) {
            if (a.Holds(m_block))
                m_hasBlock = false;
            else if (a.Meets(m_block))
                Flatten();
        }
        if (a.Size() < static_cast<std::uint64_t>(m_index.size())) {
            for (int c = a.Left; c <= a.Right; ++c)
                for (int r = a.Top; r <= a.Bottom; ++r) {
                    const auto it = m_index.find(Key(c, r));
                    if (it != m_index.end())
                        Drop(it);
                }
        } else {
            for (auto it = m_index.begin(); it != m_index.end();) {
                const auto [c, r] = m_order[it->second];
                it = a.Contains(c, r) ? Drop(it) : std::next(it);
            }
        }
    }
    // Appends the cells of the rectangle (corners in any order) that are
    // not listed yet, column by column, except the cell (SkipCol, SkipRow).
    void IncludeRange(int col1, int row1, int col2, int row2, int skipCol, int skipRow)
    {
        Flatten();
        m_block = TArea::Of(col1, row1, col2, row2);
        m_hasBlock = true;
        m_skipCol = skipCol;
        m_skipRow = skipRow;
        // The positions in the rectangle that it does not list itself.
        m_blockGaps.clear();
        if (m_block.Contains(skipCol, skipRow))
            m_blockGaps.push_back(m_block.Position(skipCol, skipRow));
        if (m_block.Size() < static_cast<std::uint64_t>(m_index.size())) {
            for (int c = m_block.Left; c <= m_block.Right; ++c)
                for (int r = m_block.Top; r <= m_block.Bottom; ++r)
                    if ((c != skipCol || r != skipRow) && m_index.count(Key(c, r)))
                        m_blockGaps.push_back(m_block.Position(c, r));
        } else {
            for (const auto &entry : m_index) {
                const auto [c, r] = m_order[entry.second];
                if (m_block.Contains(c, r) && (c != skipCol || r != skipRow))
                    m_blockGaps.push_back(m_block.Position(c, r));
            }
        }
        std::sort(m_blockGaps.begin(), m_blockGaps.end());
        if (m_block.Size() == m_blockGaps.size())
            m_hasBlock = false;
    }
    // The rectangle of the last IncludeRange while it is kept whole, and
    // the cell it leaves out.
    bool KeptRange(int &left, int &top, int &right, int &bottom, int &skipCol, int &skipRow) const
    {
        if (!m_hasBlock)
            return false;
        left = m_block.Left;
        top = m_block.Top;
        right = m_block.Right;
        bottom = m_block.Bottom;
        skipCol = m_skipCol;
        skipRow = m_skipRow;
        return true;
    }
    void Clear()
    {
        m_index.clear();
        m_order.clear();
        m_flat.clear();
        m_dropped = 0;
        m_hasBlock = false;
    }
    int Count() const
    {
        return static_cast<int>(m_index.size() + (m_hasBlock ? m_block.Size() - m_blockGaps.size() : 0));
    }
    // The Index-th cell picked (column, row); Index must lie in the list.
    std::pair<int, int> At(int index) const
    {
        Compact();
        if (index < 0 || index >= Count())
            throw std::out_of_range("TCellSet::At");
        const auto i = static_cast<std::uint64_t>(index);
        if (i < m_order.size())
            return m_order[i];
        // The j-th position of the rectangle that is no gap: the gaps
        // before it are those whose position less their rank is at most j.
        const std::uint64_t j = i - m_order.size();
        std::uint64_t lo = 0;
        std::uint64_t hi = m_blockGaps.size();
        while (lo < hi) {
            const std::uint64_t mid = (lo + hi) / 2;
            if (m_blockGaps[mid] - mid <= j)
                lo = mid + 1;
            else
                hi = mid;
        }
        return m_block.At(j + lo);
    }
    // Every listed cell in order.
    const std::vector<std::pair<int, int>> &Cells() const
    {
        Compact();
        if (!m_hasBlock)
            return m_order;
        m_flat = m_order;
        AppendBlock(m_flat);
        return m_flat;
    }

private:
    // A rectangle of cells, inclusive, read column by column.
    struct TArea {
        int Left = 0;
        int Top = 0;
        int Right = -1;
        int Bottom = -1;
        static TArea Of(int col1, int row1, int col2, int row2)
        {
            return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2)};
        }
        std::uint64_t Height() const { return static_cast<std::uint64_t>(std::int64_t(Bottom) - Top + 1); }
        std::uint64_t Size() const { return static_cast<std::uint64_t>(std::int64_t(Right) - Left + 1) * Height(); }
        bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
        bool Holds(const TArea &a) const
        {
            return a.Left >= Left && a.Right <= Right && a.Top >= Top && a.Bottom <= Bottom;
        }
        bool Meets(const TArea &a) const
        {
            return a.Left <= Right && a.Right >= Left && a.Top <= Bottom && a.Bottom >= Top;
        }
        std::uint64_t Position(int col, int row) const
        {
            return static_cast<std::uint64_t>(std::int64_t(col) - Left) * Height() +
                   static_cast<std::uint64_t>(std::int64_t(row) - Top);
        }
        std::pair<int, int> At(std::uint64_t position) const
        {
            return {static_cast<int>(Left + std::int64_t(position / Height())),
                    static_cast<int>(Top + std::int64_t(position % Height()))};
        }
    };
    static constexpr int Gone = std::numeric_limits<int>::min();

    static std::uint64_t Key(int col, int row)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
    }
    bool InBlock(int col, int row) const
    {
        return m_hasBlock && m_block.Contains(col, row) && (col != m_skipCol || row != m_skipRow);
    }
    void Append(int col, int row)
    {
        m_index.emplace(Key(col, row), m_order.size());
        m_order.push_back({col, row});
    }
    std::unordered_map<std::uint64_t, std::size_t>::iterator
    Drop(std::unordered_map<std::uint64_t, std::size_t>::iterator it)
    {
        m_order[it->second].first = Gone;
        ++m_dropped;
        return m_index.erase(it);
    }
    // The kept rectangle's cells, in order, after the others.
    void AppendBlock(std::vector<std::pair<int, int>> &to) const
    {
        to.reserve(to.size() + m_block.Size() - m_blockGaps.size());
        auto gap = m_blockGaps.begin();
        std::uint64_t p = 0;
        for (int c = m_block.Left; c <= m_block.Right; ++c)
            for (int r = m_block.Top; r <= m_block.Bottom; ++r, ++p) {
                if (gap != m_blockGaps.end() && *gap == p) {
                    ++gap;
                    continue;
                }
                to.push_back({c, r});
            }
    }
    // The kept rectangle becomes cells listed one by one.
    void Flatten()
    {
        if (!m_hasBlock)
            return;
        Compact();
        const std::size_t from = m_order.size();
        AppendBlock(m_order);
        m_index.reserve(m_order.size());
        for (std::size_t i = from; i < m_order.size(); ++i)
            m_index.emplace(Key(m_order[i].first, m_order[i].second), i);
        m_hasBlock = false;
    }
    // Closes the gaps that dropped cells left.
    void Compact() const
    {
        if (m_dropped == 0)
            return;
        std::size_t to = 0;
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            if (m_order[i].first == Gone)
                continue;
            if (to != i) {
                m_order[to] = m_order[i];
                m_index[Key(m_order[to].first, m_order[to].second)] = to;
            }
            ++to;
        }
        m_order.resize(to);
        m_dropped = 0;
    }

    // The cells listed one by one: key -> position in m_order; m_order holds
    // the dropped ones as gaps (column Gone) until Compact.
    mutable std::unordered_map<std::uint64_t, std::size_t> m_index;
    mutable std::vector<std::pair<int, int>> m_order;
    mutable std::size_t m_dropped = 0;
    mutable std::vector<std::pair<int, int>> m_flat;
    // The kept rectangle, the cell it leaves out and the positions (column
    // by column) of its cells that it does not list: that cell and those
    // listed one by one.
    bool m_hasBlock = false;
    TArea m_block;
    int m_skipCol = 0;
    int m_skipRow = 0;
    std::vector<std::uint64_t> m_blockGaps;
};

class TIntList : public platform::TObject {
public:
    explicit TIntList(int col = -1, int row = -1);
    ~TIntList() override;
    // The lists alive in the process (tests check what an owner freed).
    static int LiveCount();

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // The cell the list belongs to, once that cell's contents moved.
    void SetCell(int col, int row)
    {
        FCol = col;
        FRow = row;
    }
    int Count() const { return static_cast<int>(m_items.size()); }

    int GetInteger(int index) const;
    int operator[](int index) const { return GetInteger(index); }
    void SetInteger(int index, int value);
    int Add(int value);
    // Index may be Count (append).
    void Insert(int index, int value);
    void Delete(int index);
    void Clear() { m_items.clear(); }

    bool HasValue(int value) const;
    // The first entry equal to Value; nothing when there is none.
    void DeleteValue(int value);

    // The values in decimal joined by "," ("" for an empty list).
    QString StrValue() const;
    // The comma text's fields (platform comma-text rules), each through
    // StrToInt: the list is cleared first, and a field that is no integer
    // raises EConvertError with the earlier fields added.
    void SetStrValue(const QString &text);

    TImageChangeEvent OnChange;

protected:
    void Changed();

private:
    int FCol;
    int FRow;
    std::vector<int> m_items;
};

// Sort columns in priority order: bits 0-30 of an entry hold the column,
// bit 31 set means descending.
class TSortIndexList : public TIntList {
public:
    TSortIndexList() = default;

    void AddIndex(int columnIndex, bool ascending);
    // Position of the first entry for that column, or -1.
    int FindIndex(int columnIndex) const;
    // Flips the direction of the first entry for that column (OnChange).
    void ToggleIndex(int columnIndex);

    int SortColumns(int index) const;
    // Replaces the column, keeping the direction (OnChange).
    void SetSortColumns(int index, int column);
    // True when ascending.
    bool SortDirections(int index) const;
    void SetSortDirections(int index, bool ascending);

    // "u" (ascending) or "d" (descending) and the column's low 16 bits in
    // decimal, per entry, joined by ";"; "u2;d5" for column 2 up, 5 down.
    QString SaveToString() const;
    // Clears the list, then adds one entry per ";"-separated token (the
    // last one needs no ";"): a first character "u" means ascending, any
    // other descending; the rest is the column in decimal. Tokens shorter
    // than two characters, and tokens whose rest is not a column number
    // (not an integer, or negative), are skipped: saved settings never raise.
    void LoadFromString(const QString &text);
};

// A string list written and read one line at a time. Write collects text
// until WriteLn completes the line; ReadLn reads the line at the read
// position and advances it (EListError at the end).
class TFileStringList : public platform::TStringList {
public:
    // Read position 0, nothing pending.
    void Reset();
    bool Eof() const { return m_fp >= Count(); }
    void ReadLn(QString &line);
    void Write(const QString &text) { m_cache += text; }
    void WriteLn(const QString &text);

private:
    int m_fp = 0;
    QString m_cache;
};

} // namespace grid
