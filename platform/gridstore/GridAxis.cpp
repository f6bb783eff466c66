#include "platform/gridstore/GridAxis.h"

#include <algorithm>
#include <bit>

namespace platform {

void TGridAxis::SetCount(int count)
{
    count = std::max(count, 0);
    if (!m_sizes.empty()) {
        m_sizes.resize(static_cast<size_t>(count), m_default);
        m_treeValid = false;
    }
    m_count = count;
}

void TGridAxis::SetDefaultSize(int size)
{
    m_default = std::max(size, 0);
    m_sizes.clear();
    m_tree.clear();
    m_treeValid = false;
}

void TGridAxis::SetLineWidth(int width) { m_line = std::max(width, 0); }

int TGridAxis::Size(int index) const
{
    if (index < 0 || index >= m_count || m_sizes.empty())
        return m_default;
    return m_sizes[index];
}

void TGridAxis::MakeOwnSizes()
{
    if (m_sizes.empty()) {
        m_sizes.assign(static_cast<size_t>(m_count), m_default);
        m_treeValid = false;
    }
}

void TGridAxis::SetSize(int index, int size)
{
    if (index < 0 || index >= m_count)
        return;
    size = std::max(size, 0);
    if (size == Size(index))
        return;
    MakeOwnSizes();
    const qint64 change = qint64(size) - m_sizes[index];
    m_sizes[index] = size;
    if (m_treeValid)
        for (int i = index + 1; i <= m_count; i += i & -i)
            m_tree[i] += change;
}

void TGridAxis::Rebuild() const
{
    m_tree.assign(static_cast<size_t>(m_count) + 1, 0);
    for (int i = 1; i <= m_count; ++i) {
        m_tree[i] += qint64(m_sizes[i - 1]) - m_default;
        const int parent = i + (i & -i);
        if (parent <= m_count)
            m_tree[parent] += m_tree[i];
    }
    m_treeValid = true;
}

qint64 TGridAxis::DeltaPrefix(int count) const
{
    if (m_sizes.empty())
        return 0;
    if (!m_treeValid)
        Rebuild();
    qint64 sum = 0;
    for (int i = count; i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

qint64 TGridAxis::Offset(int index) const
{
    index = std::clamp(index, 0, m_count);
    return index * Unit() + DeltaPrefix(index);
}

int TGridAxis::CountWithin(qint64 position) const
{
    if (position < 0)
        return -1;
    const qint64 unit = Unit();
    if (m_sizes.empty())
        return unit == 0 ? m_count : static_cast<int>(std::min<qint64>(m_count, position / unit));
    if (!m_treeValid)
        Rebuild();
    // Fenwick descent: node K + step covers exactly `step` entries, so the
    // default part of their extent is step * unit.
    int k = 0;
    qint64 reached = 0;
    for (int step = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::max(m_count, 1)))); step > 0; step >>= 1) {
        const int next = k + step;
        if (next > m_count)
            continue;
        const qint64 candidate = reached + m_tree[next] + step * unit;
        if (candidate <= position) {
            k = next;
            reached = candidate;
        }
    }
    return k;
}

int TGridAxis::IndexAt(qint64 position) const
{
    const int k = CountWithin(position);
    return k < 0 || k >= m_count ? -1 : k;
}

void TGridAxis::Insert(int at, int count)
{
    if (at < 0 || at > m_count || count <= 0)
        return;
    if (!m_sizes.empty()) {
        m_sizes.insert(m_sizes.begin() + at, static_cast<size_t>(count), m_default);
        m_treeValid = false;
    }
    m_count += count;
}

void TGridAxis::Remove(int at, int count)
{
    if (at < 0) {
        count += at;
        at = 0;
    }
    count = std::min(count, m_count - at);
    if (count <= 0)
        return;
    if (!m_sizes.empty()) {
        m_sizes.erase(m_sizes.begin() + at, m_sizes.begin() + at + count);
        m_treeValid = false;
    }
    m_count -= count;
}

void TGridAxis::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_count || to >= m_count || from == to || m_sizes.empty())
        return;
    auto base = m_sizes.begin();
    if (to < from)
        std::rotate(base + to, base + from, base + from + 1);
    else
        std::rotate(base + from, base + from + 1, base + to + 1);
    m_treeValid = false;
}

bool TGridAxis::isConsistent() const
{
    if (m_count < 0 || m_default < 0 || m_line < 0)
        return false;
    if (m_sizes.empty())
        return true;
    if (static_cast<int>(m_sizes.size()) != m_count)
        return false;
    qint64 sum = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_sizes[i] < 0)
            return false;
        sum += qint64(m_sizes[i]) + m_line;
        if (Offset(i + 1) != sum)
            return false;
    }
    return true;
}

} // namespace platform
