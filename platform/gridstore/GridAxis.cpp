/*
 * Keeps one size per entry of a grid axis and answers offsets and hit tests from them. While no
 * entry has its own size, m_blocks is empty and every answer is computed from the count and Unit()
 * alone. Once sizes are explicit, they sit in blocks that hold their own running sums, with two
 * 1-based Fenwick trees over the blocks: one of lengths and one of extents. A lookup first
 * descends the trees to find a block, then finishes inside that block using its sums. Structural
 * edits change the blocks they touch in place, then call Rebalance, which evens out block lengths
 * and rebuilds both trees.
 */
#include "platform/gridstore/GridAxis.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

// Block lengths: made and split to Chunk, merged below MinBlock.
constexpr size_t Chunk = 512;
// Rebalance keeps every block at or under this length: a block of 1500 is cut into pieces of 512,
// 512 and 476.
constexpr size_t MaxBlock = 2 * Chunk;
// Two neighbouring blocks merge when either of them is below 128 entries and the pair fits within
// MaxBlock.
constexpr size_t MinBlock = Chunk / 4;

// Builds the tree in O(n): on entry tree[1..n] holds the plain values, and each node, already
// complete when the loop reaches it, adds itself to its parent. Slot 0 is unused.
void FenwickBuild(std::vector<qint64> &tree, size_t n)
{
    for (size_t i = 1; i <= n; ++i) {
        // In unsigned arithmetic ~i + 1 equals -i, so i & (~i + 1) is the lowest set bit of i.
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            tree[parent] += tree[i];
    }
}

// Block b is node b + 1. The loop climbs through every node whose range covers that node.
void FenwickAdd(std::vector<qint64> &tree, size_t index1, qint64 delta)
{
    for (size_t i = index1; i < tree.size(); i += i & (~i + 1))
        tree[i] += delta;
}

// Sums the first Count leaves; a Count of 0 gives 0.
qint64 FenwickPrefix(const std::vector<qint64> &tree, size_t count)
{
    qint64 sum = 0;
    for (size_t i = count; i > 0; i -= i & (~i + 1))
        sum += tree[i];
    return sum;
}

// The largest K with prefix(K) <= target (entries are not negative), and
// that prefix.
size_t FenwickDescend(const std::vector<qint64> &tree, qint64 target, qint64 &reached)
{
    const size_t n = tree.size() - 1;
    size_t k = 0;
    reached = 0;
    // Binary lifting from the largest power of two not above n. For lengths 512, 300, 512 and a
    // target of 600, step 2 would reach 812 and is refused, step 1 reaches 512 and is taken, so K
    // is 1 and reached is 512.
    for (size_t step = std::bit_floor(std::max<size_t>(n, 1)); step > 0; step >>= 1) {
        const size_t next = k + step;
        if (next <= n && reached + tree[next] <= target) {
            k = next;
            reached += tree[next];
        }
    }
    return k;
}

} // namespace

void TGridAxis::TBlock::Resum(size_t from)
{
    // Entries before From keep their sums, so the recomputation starts at From.
    sums.resize(sizes.size() + 1);
    if (from == 0)
        sums[0] = 0;
    for (size_t j = std::max<size_t>(from, 1); j <= sizes.size(); ++j)
        sums[j] = sums[j - 1] + sizes[j - 1];
}

void TGridAxis::SetCount(int count)
{
    // The version moves even when the count stays the same.
    ++m_version;
    count = std::max(count, 0);
    // A uniform axis stores nothing per entry, so only the count changes.
    if (Uniform() || count == m_count) {
        m_count = count;
        return;
    }
    if (count < m_count) {
        Remove(count, m_count - count);
        return;
    }
    // New entries go at the end of the last block. Rebalance then splits that block if it passed
    // MaxBlock and rebuilds the trees, which the new length made stale.
    TBlock &last = m_blocks.back();
    last.sizes.resize(last.sizes.size() + static_cast<size_t>(count - m_count), m_default);
    last.Resum(0);
    m_count = count;
    Rebalance();
}

void TGridAxis::SetDefaultSize(int size)
{
    ++m_version;
    m_default = std::max(size, 0);
    // With no blocks left the axis is uniform, so the trees go as well.
    m_blocks.clear();
    m_lenTree.clear();
    m_extTree.clear();
}

void TGridAxis::SetLineWidth(int width)
{
    ++m_version;
    m_line = std::max(width, 0);
    // Block sums hold sizes only; the line width enters only through Extent, so the block sums
    // stay and only the trees are rebuilt.
    if (!Uniform())
        RebuildTrees();
}

void TGridAxis::Locate(int index, int &block, int &local) const
{
    qint64 start = 0;
    // The block index is the number of whole blocks before Index. With lengths 512 and 300, index
    // 512 maps to block 1, local 0.
    block = static_cast<int>(FenwickDescend(m_lenTree, index, start));
    local = index - static_cast<int>(start);
}

int TGridAxis::Size(int index) const
{
    if (index < 0 || index >= m_count || Uniform())
        return m_default;
    int b = 0, j = 0;
    Locate(index, b, j);
    return m_blocks[b].sizes[j];
}

void TGridAxis::MakeOwnSizes()
{
    if (!Uniform() || m_count == 0)
        return;
    for (size_t start = 0; start < static_cast<size_t>(m_count); start += Chunk) {
        TBlock block;
        block.sizes.assign(std::min(Chunk, static_cast<size_t>(m_count) - start), m_default);
        block.Resum(0);
        m_blocks.push_back(std::move(block));
    }
    RebuildTrees();
}

void TGridAxis::SetSize(int index, int size)
{
    if (index < 0 || index >= m_count)
        return;
    size = std::max(size, 0);
    // This return comes before MakeOwnSizes, so writing the default size onto a uniform axis
    // stores nothing and leaves the version unchanged.
    if (size == Size(index))
        return;
    ++m_version;
    MakeOwnSizes();
    int b = 0, j = 0;
    Locate(index, b, j);
    TBlock &block = m_blocks[b];
    const qint64 change = qint64(size) - block.sizes[j];
    block.sizes[j] = size;
    // Only the sums after entry j include it. For a change from 20 to 35, sums[j+1..] grow by 15,
    // as does the block's node in the extent tree. The block length is unchanged, so the length
    // tree stays as it is.
    for (size_t t = static_cast<size_t>(j) + 1; t < block.sums.size(); ++t)
        block.sums[t] += change;
    FenwickAdd(m_extTree, static_cast<size_t>(b) + 1, change);
}

void TGridAxis::RebuildTrees()
{
    const size_t n = m_blocks.size();
    m_lenTree.assign(n + 1, 0);
    m_extTree.assign(n + 1, 0);
    // The leaves are set first, then each tree is built over them.
    for (size_t b = 0; b < n; ++b) {
        m_lenTree[b + 1] = static_cast<qint64>(m_blocks[b].sizes.size());
        m_extTree[b + 1] = m_blocks[b].Extent(m_line);
    }
    FenwickBuild(m_lenTree, n);
    FenwickBuild(m_extTree, n);
}

void TGridAxis::Rebalance()
{
    std::vector<TBlock> balanced;
    balanced.reserve(m_blocks.size() + 1);
    for (TBlock &block : m_blocks) {
        if (block.sizes.empty())
            continue;
        // A short block joins the one before it while that stays short enough.
        if (!balanced.empty() && (block.sizes.size() < MinBlock || balanced.back().sizes.size() < MinBlock) &&
            balanced.back().sizes.size() + block.sizes.size() <= MaxBlock) {
            TBlock &prev = balanced.back();
            const size_t from = prev.sizes.size();
            prev.sizes.insert(prev.sizes.end(), block.sizes.begin(), block.sizes.end());
            // Only the appended entries need sums; those already in prev stay.
            prev.Resum(from);
            continue;
        }
        if (block.sizes.size() <= MaxBlock) {
            balanced.push_back(std::move(block));
            continue;
        }
        // Pieces cut from one long block are not merged with each other.
        for (size_t start = 0; start < block.sizes.size(); start += Chunk) {
            TBlock part;
            const size_t end = std::min(block.sizes.size(), start + Chunk);
            part.sizes.assign(block.sizes.begin() + static_cast<std::ptrdiff_t>(start),
                              block.sizes.begin() + static_cast<std::ptrdiff_t>(end));
            part.Resum(0);
            balanced.push_back(std::move(part));
        }
    }
    // If every block emptied, m_blocks ends empty and the axis is uniform again.
    m_blocks = std::move(balanced);
    RebuildTrees();
}

qint64 TGridAxis::Offset(int index) const
{
    index = std::clamp(index, 0, m_count);
    if (Uniform())
        return index * Unit();
    // Span has no block for index Count, so the total comes from the whole extent tree.
    if (index == m_count)
        return FenwickPrefix(m_extTree, m_blocks.size());
    qint64 offset = 0;
    int size = 0;
    Span(index, offset, size);
    return offset;
}

void TGridAxis::Span(int index, qint64 &offset, int &size) const
{
    if (Uniform() || index < 0 || index >= m_count) {
        offset = qint64(std::clamp(index, 0, m_count)) * Unit();
        size = m_default;
        return;
    }
    // One descent over the block lengths; the nodes it takes are the
    // Fenwick decomposition of the block count, so the extents before the
    // block add up along the same path.
    const size_t n = m_lenTree.size() - 1;
    size_t k = 0;
    qint64 start = 0;
    qint64 extent = 0;
    for (size_t step = std::bit_floor(std::max<size_t>(n, 1)); step > 0; step >>= 1) {
        const size_t next = k + step;
        if (next <= n && start + m_lenTree[next] <= index) {
            k = next;
            start += m_lenTree[next];
            extent += m_extTree[next];
        }
    }
    const int j = index - static_cast<int>(start);
    offset = extent + m_blocks[k].sums[j] + qint64(j) * m_line;
    size = m_blocks[k].sizes[j];
}

int TGridAxis::CountWithin(qint64 position) const
{
    if (position < 0)
        return -1;
    const qint64 unit = Unit();
    // With a unit of 0 every offset is 0, so all entries count. With unit 21, position 100 gives
    // 4, since Offset(4) is 84 and Offset(5) is 105.
    if (Uniform())
        return unit == 0 ? m_count : static_cast<int>(std::min<qint64>(m_count, position / unit));
    qint64 base = 0;
    // The first b blocks end at or before the position, and base is their total extent.
    const size_t b = FenwickDescend(m_extTree, position, base);
    // Every block fits before the position, so Offset(Count) <= position.
    if (b >= m_blocks.size())
        return m_count;
    const qint64 start = FenwickPrefix(m_lenTree, b);
    // The largest J with sums[J] + J * line <= position - base.
    const TBlock &block = m_blocks[b];
    const qint64 room = position - base;
    size_t low = 0, high = block.sizes.size();
    // J = 0 always qualifies. J = the block's length never does, because the descent stopped
    // before this block's extent, so low ends inside the block.
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (block.sums[mid] + qint64(mid) * m_line <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return static_cast<int>(start + static_cast<qint64>(low));
}

int TGridAxis::IndexAt(qint64 position) const
{
    // Entry K starts at or before the position and entry K + 1 starts after it. K equal to Count
    // means the position is at or past the total.
    const int k = CountWithin(position);
    return k < 0 || k >= m_count ? -1 : k;
}

void TGridAxis::Insert(int at, int count)
{
    // The version moves even when the arguments are refused.
    ++m_version;
    if (at < 0 || at > m_count || count <= 0)
        return;
    if (Uniform()) {
        m_count += count;
        return;
    }
    // At == Count has no entry to Locate, so new entries go after the last block's last entry.
    int b = static_cast<int>(m_blocks.size()) - 1;
    int j = static_cast<int>(m_blocks[b].sizes.size());
    if (at < m_count)
        Locate(at, b, j);
    TBlock &block = m_blocks[b];
    block.sizes.insert(block.sizes.begin() + j, static_cast<size_t>(count), m_default);
    block.Resum(static_cast<size_t>(j));
    m_count += count;
    Rebalance();
}

void TGridAxis::Remove(int at, int count)
{
    ++m_version;
    // A negative At shortens the range by the entries before 0: At -2 with Count 5 removes entries
    // 0..2.
    if (at < 0) {
        count += at;
        at = 0;
    }
    count = std::min(count, m_count - at);
    if (count <= 0)
        return;
    m_count -= count;
    if (Uniform())
        return;
    int b = 0, j = 0;
    // Locate reads only the length tree, which still describes the blocks before this loop erases
    // anything.
    Locate(at, b, j);
    // The removal may run across several blocks; every block after the first loses entries from
    // its start.
    while (count > 0) {
        TBlock &block = m_blocks[b];
        const int take = std::min(count, static_cast<int>(block.sizes.size()) - j);
        block.sizes.erase(block.sizes.begin() + j, block.sizes.begin() + j + take);
        block.Resum(static_cast<size_t>(j));
        count -= take;
        ++b;
        j = 0;
    }
    // With nothing left the axis is uniform again, so later inserts take the default size without
    // creating blocks.
    if (m_count == 0) {
        m_blocks.clear();
        m_lenTree.clear();
        m_extTree.clear();
        return;
    }
    Rebalance();
}

void TGridAxis::Move(int from, int to)
{
    // On a uniform axis every entry has the same size, so moving changes nothing.
    if (from < 0 || to < 0 || from >= m_count || to >= m_count || from == to || Uniform())
        return;
    const int size = Size(from);
    Remove(from, 1);
    // To counts positions after the removal and lies in 0..Count-1, so Insert accepts it.
    Insert(to, 1);
    // If the saved size is the default, SetSize returns early, because the inserted entry already
    // has it.
    SetSize(to, size);
}

std::vector<int> TGridAxis::AllSizes() const
{
    std::vector<int> sizes;
    sizes.reserve(static_cast<size_t>(m_count));
    for (const TBlock &block : m_blocks)
        sizes.insert(sizes.end(), block.sizes.begin(), block.sizes.end());
    // A uniform axis has no blocks, so the loop above added nothing.
    if (Uniform())
        sizes.assign(static_cast<size_t>(m_count), m_default);
    return sizes;
}

void TGridAxis::AssignSizes(const std::vector<int> &sizes)
{
    ++m_version;
    const bool own = !Uniform();
    m_count = static_cast<int>(sizes.size());
    // Sizes of its own stay (all of them now the default or not), as
    // after one change at a time.
    if (sizes.empty() ||
        (!own && std::all_of(sizes.begin(), sizes.end(), [this](int size) { return size == m_default; }))) {
        m_blocks.clear();
        m_lenTree.clear();
        m_extTree.clear();
        return;
    }
    // The blocks there are take the new sizes in their own room: rows
    // hidden and shown again reassign every block each time, and so
    // allocate nothing once the blocks are there.
    m_blocks.resize((sizes.size() + Chunk - 1) / Chunk);
    for (size_t b = 0, start = 0; start < sizes.size(); ++b, start += Chunk) {
        TBlock &block = m_blocks[b];
        block.sizes.assign(sizes.begin() + static_cast<std::ptrdiff_t>(start),
                           sizes.begin() + static_cast<std::ptrdiff_t>(std::min(sizes.size(), start + Chunk)));
        block.Resum(0);
    }
    RebuildTrees();
}

std::vector<int> TGridAxis::Sizes(const std::vector<int> &indexes) const
{
    std::vector<int> result;
    result.reserve(indexes.size());
    if (Uniform()) {
        result.assign(indexes.size(), m_default);
        return result;
    }
    // The blocks walked once, in step with the ascending indexes.
    size_t b = 0;
    int start = 0;
    for (const int index : indexes) {
        if (index < 0 || index >= m_count) {
            result.push_back(m_default);
            continue;
        }
        // The indexes ascend, so b only moves forward, and an index inside the count never walks
        // past the last block.
        while (index >= start + static_cast<int>(m_blocks[b].sizes.size())) {
            start += static_cast<int>(m_blocks[b].sizes.size());
            ++b;
        }
        result.push_back(m_blocks[b].sizes[static_cast<size_t>(index - start)]);
    }
    return result;
}

void TGridAxis::RemoveSet(const std::vector<int> &indexes)
{
    ++m_version;
    size_t valid = 0;
    // On a uniform axis, the number of in-range indexes is the whole change.
    for (const int index : indexes)
        valid += index >= 0 && index < m_count;
    if (valid == 0)
        return;
    if (Uniform()) {
        m_count -= static_cast<int>(valid);
        return;
    }
    // Block by block in place, from the first block an index falls in;
    // blocks left short or empty are joined or dropped afterwards.
    auto next = std::lower_bound(indexes.begin(), indexes.end(), 0);
    int start = 0;
    int removed = 0;
    for (TBlock &block : m_blocks) {
        const int length = static_cast<int>(block.sizes.size());
        if (next == indexes.end() || *next >= m_count)
            break;
        if (*next >= start + length) {
            start += length;
            continue;
        }
        // This is the first entry to drop in this block. Entries before it keep both their place
        // and their sums, so Resum starts there.
        const size_t first = static_cast<size_t>(*next - start);
        size_t write = first;
        for (size_t j = first; j < block.sizes.size(); ++j) {
            const int index = start + static_cast<int>(j);
            if (next != indexes.end() && *next == index) {
                // A repeated index is consumed together with its first occurrence, so each entry
                // leaves only once.
                while (next != indexes.end() && *next == index)
                    ++next;
                ++removed;
                continue;
            }
            block.sizes[write++] = block.sizes[j];
        }
        block.sizes.resize(write);
        block.Resum(first);
        // start advances by the old length, since the indexes number the entries as they stood
        // before the removal.
        start += length;
    }
    m_count -= removed;
    // When every entry went, Rebalance leaves m_blocks empty but each tree one slot long. The
    // lines below empty the trees, as Remove does when nothing remains.
    Rebalance();
    if (Uniform()) {
        m_lenTree.clear();
        m_extTree.clear();
    }
}

void TGridAxis::InsertSet(const std::vector<int> &positions, const std::vector<int> &sizes)
{
    ++m_version;
    const size_t n = std::min(positions.size(), sizes.size());
    // As one insert after the other: a position past the end of the axis
    // as it then stands is ignored, with everything after it.
    size_t valid = 0;
    // Each position is checked against the count as it stands after the inserts before it. With
    // Count 10 and positions 3, 12, 20, position 12 exceeds 11, so only 3 is inserted.
    while (valid < n && positions[valid] >= 0 && positions[valid] <= m_count + static_cast<int>(valid) &&
           (valid == 0 || positions[valid] > positions[valid - 1]))
        ++valid;
    if (valid == 0)
        return;
    const bool defaults = std::all_of(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(valid),
                                      [this](int size) { return std::max(size, 0) == m_default; });
    if (Uniform() && defaults) {
        m_count += static_cast<int>(valid);
        return;
    }
    MakeOwnSizes();
    // MakeOwnSizes creates no block for an empty axis, so an empty block is added to give the
    // appending step something to append to.
    if (m_blocks.empty())
        m_blocks.emplace_back();
    // Block by block: an entry coming in joins the block of the entry that
    // follows it (the last block at the end); blocks no entry joins stay as
    // they are, and blocks grown too long are split afterwards.
    size_t k = 0;
    int produced = 0; // final positions handed out so far
    std::vector<int> merged;
    for (TBlock &block : m_blocks) {
        const int length = static_cast<int>(block.sizes.size());
        if (k == valid)
            break;
        // The next new entry lands after this whole block. A position equal to produced + length
        // is placed in front of the next block's first entry when that block is visited.
        if (positions[k] >= produced + length) {
            produced += length;
            continue;
        }
        merged.clear();
        for (const int size : block.sizes) {
            // For blocks [A, B] and [C] with positions 1 and 3, block 0 becomes A, N, B and block
            // 1 becomes N, C.
            while (k < valid && positions[k] == produced) {
                merged.push_back(std::max(sizes[k++], 0));
                ++produced;
            }
            merged.push_back(size);
            ++produced;
        }
        // The swap hands the block's old buffer to merged, so its room is used again for the next
        // block.
        block.sizes.swap(merged);
        block.Resum(0);
    }
    // Positions after every existing entry go at the end of the last block.
    if (k < valid) {
        TBlock &last = m_blocks.back();
        const size_t from = last.sizes.size();
        for (; k < valid; ++k)
            last.sizes.push_back(std::max(sizes[k], 0));
        last.Resum(from);
    }
    m_count += static_cast<int>(valid);
    Rebalance();
}

bool TGridAxis::isConsistent() const
{
    if (m_count < 0 || m_default < 0 || m_line < 0)
        return false;
    if (Uniform())
        return true;
    if (m_lenTree.size() != m_blocks.size() + 1 || m_extTree.size() != m_blocks.size() + 1)
        return false;
    qint64 entries = 0, extent = 0;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const TBlock &block = m_blocks[b];
        if (block.sizes.empty() || block.sizes.size() > MaxBlock || block.sums.size() != block.sizes.size() + 1)
            return false;
        qint64 sum = 0;
        for (size_t j = 0; j < block.sizes.size(); ++j) {
            if (block.sizes[j] < 0 || block.sums[j] != sum)
                return false;
            sum += block.sizes[j];
        }
        if (block.sums.back() != sum)
            return false;
        entries += static_cast<qint64>(block.sizes.size());
        extent += block.Extent(m_line);
        // Each block's running totals are checked against prefix sums from both trees.
        if (FenwickPrefix(m_lenTree, b + 1) != entries || FenwickPrefix(m_extTree, b + 1) != extent)
            return false;
    }
    return entries == m_count;
}

} // namespace platform
