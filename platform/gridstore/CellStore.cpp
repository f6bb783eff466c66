#include "platform/gridstore/CellStore.h"

#include "platform/core/Collections.h"
#include "platform/core/HugePages.h"
#include "platform/core/TextBlock.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace platform {

// Rows made one after the other (a fill, a load) are cut from slabs: one
// allocation for many rows, and the slabs of a big grid are large enough
// for the system to back them with huge pages, so writing a million rows
// does not stop at every fresh page. A slab lives while any row cut from it
// does (rows may leave the store with TakeRows); room a freed row leaves in
// its slab comes back only with the whole slab.
struct TRowSlab {
    // The rows cut from it and not yet freed, and one for the store while
    // it cuts from this slab.
    std::atomic<int> users{1};
    size_t size = 0;
    size_t used = 0;

    static constexpr size_t kFirstSize = size_t(4) << 10;
    // The largest slab: eight huge pages, so that at least seven aligned
    // ones lie inside it wherever the heap places it (the 4 KB pages
    // around them cost a fault each).
    static constexpr size_t kLargestSize = 8 * kHugePage;

    static size_t Header() { return (sizeof(TRowSlab) + 15) & ~size_t(15); }

    static TRowSlab *Make(size_t size)
    {
        void *block = std::malloc(size);
        if (!block)
            throw std::bad_alloc();
        // From two huge pages on, at least one aligned one lies inside.
        if (size >= 2 * kHugePage)
            AdviseHugePages(block, size);
        TRowSlab *slab = new (block) TRowSlab;
        slab->size = size;
        slab->used = Header();
        return slab;
    }
    // Bytes for a row, or null when the slab has no room left.
    void *Cut(size_t bytes)
    {
        if (size - used < bytes)
            return nullptr;
        void *at = reinterpret_cast<char *>(this) + used;
        used += bytes;
        users.fetch_add(1, std::memory_order_relaxed);
        return at;
    }
    void Release()
    {
        if (users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~TRowSlab();
            std::free(this);
        }
    }
};

// A row is one block: this header, then `width` text slots. A scan down a
// column reaches a cell's text through the row pointer alone (no second
// array to fetch first), and a row costs one allocation.
struct TCellStore::TRow {
    int width = 0;
    int tag = 0;
    // Empty until the row's first object, then `width` long.
    std::vector<TObject *> objects;
    // The slab the row was cut from (null: a heap block of its own).
    TRowSlab *slab = nullptr;

    int Width() const { return width; }
    QString *Texts() { return std::launder(reinterpret_cast<QString *>(this + 1)); }
    const QString *Texts() const { return std::launder(reinterpret_cast<const QString *>(this + 1)); }
    QString &Text(int col) { return Texts()[col]; }

    static size_t Bytes(int width) { return sizeof(TRow) + sizeof(QString) * static_cast<size_t>(width); }

    // A row of `width` empty texts in Block (Bytes(width) long).
    static TRow *MakeIn(void *block, int width, TRowSlab *slab)
    {
        TRow *row = new (block) TRow;
        row->width = width;
        row->slab = slab;
        std::uninitialized_value_construct_n(row->Texts(), width);
        return row;
    }
    // A row of `width` empty texts in a heap block of its own.
    static TRow *Make(int width) { return MakeIn(::operator new(Bytes(width)), width, nullptr); }
    static void Free(TRow *row)
    {
        if (!row)
            return;
        std::destroy_n(row->Texts(), row->width);
        TRowSlab *slab = row->slab;
        row->~TRow();
        if (slab)
            slab->Release();
        else
            ::operator delete(row);
    }
    // The same row in a block of `width` slots: the texts move over in
    // order (the ones past the new width are dropped), the rest are empty;
    // the objects follow. The old block is freed.
    static TRow *Resized(TRow *old, int width)
    {
        TRow *row = Make(width);
        row->tag = old->tag;
        const int kept = std::min(width, old->width);
        std::move(old->Texts(), old->Texts() + kept, row->Texts());
        row->objects = std::move(old->objects);
        if (!row->objects.empty())
            row->objects.resize(static_cast<size_t>(width), nullptr);
        Free(old);
        return row;
    }
    // The same row with Count empty texts inserted before column At, in a
    // new block (the objects are left to the caller); the old block is
    // freed.
    static TRow *WithGap(TRow *old, int at, int count)
    {
        TRow *row = Make(old->width + count);
        row->tag = old->tag;
        std::move(old->Texts(), old->Texts() + at, row->Texts());
        std::move(old->Texts() + at, old->Texts() + old->width, row->Texts() + at + count);
        row->objects = std::move(old->objects);
        Free(old);
        return row;
    }
};
static_assert(sizeof(TCellStore::TRow) % alignof(QString) == 0, "the text slots follow the header unpadded");



void TCellStore::TRowDeleter::operator()(TRow *row) const { TRow::Free(row); }

// The store's pools. Short texts are copied one after the other into the
// current block; a full block is let go (its texts keep it alive) and a new
// one begun. New rows are cut from the current row slab the same way.
struct TCellStore::TTextPool {
    // 32 KB of characters: few allocations for a thousand texts, and little
    // held by a block that only a handful of cells still use. A long run
    // of texts (a fill) takes ever larger blocks, up to a slab's size: a
    // million texts fault in their characters 2 MB at a time.
    static constexpr qsizetype kBlockChars = 16 * 1024 - 16;
    static constexpr qsizetype kLargestBlockChars = qsizetype(TRowSlab::kLargestSize / sizeof(QChar)) - 16;
    // Longer texts keep their own block: the heap's cost per block is small
    // beside them.
    static constexpr qsizetype kLongestPooled = 32;
    // Wider rows take a heap block of their own: a slab holds at least 32
    // of the widest rows cut from it.
    static constexpr size_t kLargestSlabRow = TRowSlab::kLargestSize / 32;

    static bool Pooled(const QString &text)
    {
        // Detached: the text has a heap block and nothing else holds it (a
        // shared text, or one over static characters, costs no block here).
        return !text.isEmpty() && text.size() <= kLongestPooled && text.isDetached();
    }

    QString Copy(const QString &text)
    {
        const qsizetype size = text.size();
        // Each text is followed by its terminator.
        if (!block || block->size() - used < size + 1) {
            const qsizetype chars =
                block ? std::min((block->size() + 16) * 2 - 16, kLargestBlockChars) : kBlockChars;
            block.emplace(QString(chars, Qt::Uninitialized));
            AdviseHugePages(block->Unsliced(), size_t(chars) * sizeof(QChar));
            used = 0;
        }
        memcpy(block->Unsliced() + used, text.constData(), sizeof(QChar) * size_t(size));
        QString copy = block->Slice(used, size);
        used += size + 1;
        return copy;
    }

    // New rows of a fill, cut from the current row slab; a bigger slab is
    // begun when it is full (small grids take small slabs, big ones reach
    // huge-page slabs). Rows announced ahead (`planned` bytes) make the
    // next slab as big as they need at once, up to the largest size. A
    // new slab always holds at least the row asked for: a wide row may not
    // fit the next size in line (a 4 KB first slab holds no row of 170
    // columns).
    TRow *NewRow(int width)
    {
        const size_t bytes = TRow::Bytes(width);
        if (bytes > kLargestSlabRow)
            return TRow::Make(width);
        void *at = slab ? slab->Cut(bytes) : nullptr;
        if (!at) {
            size_t size = slab ? std::min(2 * slab->size, TRowSlab::kLargestSize) : TRowSlab::kFirstSize;
            if (planned > size)
                size = std::min(TRowSlab::Header() + planned, TRowSlab::kLargestSize);
            size = std::max(size, TRowSlab::Header() + bytes);
            TRowSlab *next = TRowSlab::Make(size);
            if (slab)
                slab->Release();
            slab = next;
            at = slab->Cut(bytes);
        }
        planned -= std::min(planned, bytes);
        return TRow::MakeIn(at, width, slab);
    }

    TTextPool() = default;
    ~TTextPool()
    {
        if (slab)
            slab->Release();
    }
    TTextPool(const TTextPool &) = delete;
    TTextPool &operator=(const TTextPool &) = delete;

    std::optional<TTextBlock> block;
    qsizetype used = 0;
    // The slab new rows are cut from (one use held while it is current).
    TRowSlab *slab = nullptr;
    // Bytes of rows about to be made (ReserveRows), for the size of the
    // next slab.
    size_t planned = 0;
};

namespace {

const QString &EmptyText()
{
    static const QString empty;
    return empty;
}

// [at, at + count) clipped to [0, limit); count 0 when nothing is left.
void Clip(int &at, int &count, int limit)
{
    if (at < 0) {
        count += at;
        at = 0;
    }
    count = std::min(count, limit - at);
    if (count < 0)
        count = 0;
}

} // namespace

TCellStore::TCellStore() : m_pool(std::make_unique<TTextPool>()) {}

TCellStore::~TCellStore()
{
    for (TRow *row : m_rows)
        TRow::Free(row);
}

void TCellStore::SetRowCount(int count)
{
    if (std::max(count, 0) != m_rowCount)
        ++m_changes;
    m_rowCount = std::max(count, 0);
}

void TCellStore::SetColCount(int count)
{
    if (std::max(count, 0) != m_colCount)
        ++m_changes;
    m_colCount = std::max(count, 0);
}

const QString &TCellStore::Text(int col, int row) const
{
    if (col < 0 || row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return EmptyText();
    const TRow &r = *m_rows[row];
    return col < r.Width() ? r.Texts()[col] : EmptyText();
}

std::span<const QString> TCellStore::RowTexts(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return {};
    const TRow *r = m_rows[row];
    return {r->Texts(), static_cast<size_t>(r->Width())};
}

void TCellStore::PrefetchText(int col, int row, int stage) const
{
    if (col < 0 || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const TRow *r = m_rows[row];
    if (!r)
        return;
    if (stage == 0) {
        // The header (for the width) and the slot: both known from the row
        // pointer, so they are fetched side by side.
        __builtin_prefetch(r);
        // Worked out as an address, not an element: the column may lie
        // past the row's slots, and a prefetch of any address is harmless.
        __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(r) + sizeof(TRow) +
                                                          sizeof(QString) * static_cast<uintptr_t>(col)));
        return;
    }
    if (col < r->Width())
        __builtin_prefetch(r->Texts()[col].constData());
}

TObject *TCellStore::Object(int col, int row) const
{
    if (col < 0 || row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return nullptr;
    const TRow &r = *m_rows[row];
    return col < static_cast<int>(r.objects.size()) ? r.objects[col] : nullptr;
}

void TCellStore::ReachRow(int row)
{
    const size_t needed = static_cast<size_t>(row) + 1;
    if (needed <= m_rows.size())
        return;
    if (needed > m_rows.capacity()) {
        // Rows written one after the other (a fill) grow the list many
        // times: each new list of a big grid may take huge pages.
        m_rows.reserve(std::max(needed, 2 * m_rows.capacity()));
        AdviseHugePages(m_rows.data(), m_rows.capacity() * sizeof(TRow *));
    }
    m_rows.resize(needed, nullptr);
}

TCellStore::TRow *TCellStore::RowForWrite(int row)
{
    ReachRow(row);
    if (!m_rows[row])
        m_rows[row] = TRow::Make(0);
    return m_rows[row];
}

TCellStore::TRow *TCellStore::WidenRow(int row, int width)
{
    // A row written once is mostly written across: it takes the whole
    // width at once, so filling it cell by cell grows it once.
    const int whole = std::max(width, m_colCount);
    ReachRow(row);
    TRow *&r = m_rows[row];
    if (!r)
        r = m_pool->NewRow(whole);
    else if (width > r->Width())
        r = TRow::Resized(r, whole);
    return r;
}

void TCellStore::ReserveRows(int at, int count, int width)
{
    Clip(at, count, m_rowCount);
    if (count == 0 || width <= 0)
        return;
    const int whole = std::max(width, m_colCount);
    ReachRow(at + count - 1);
    size_t planned = 0;
    for (int r = at; r < at + count; ++r)
        if (!m_rows[r])
            planned += TRow::Bytes(whole);
    m_pool->planned = planned;
    for (int r = at; r < at + count; ++r)
        WidenRow(r, width);
    m_pool->planned = 0;
}

QString TCellStore::Kept(const QString &text) { return TTextPool::Pooled(text) ? m_pool->Copy(text) : text; }

QString TCellStore::Kept(QString &&text)
{
    return TTextPool::Pooled(text) ? m_pool->Copy(text) : std::move(text);
}

bool TCellStore::SetText(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return false;
    if (text.isEmpty() && (row >= static_cast<int>(m_rows.size()) || !m_rows[row] || col >= m_rows[row]->Width()))
        return true; // nothing stored there already
    // Kept before the row may move: Text may be a cell of this very row.
    QString kept = Kept(text);
    WidenRow(row, col + 1)->Text(col) = std::move(kept);
    return true;
}

bool TCellStore::SetText(int col, int row, QString &&text)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return false;
    if (text.isEmpty() && (row >= static_cast<int>(m_rows.size()) || !m_rows[row] || col >= m_rows[row]->Width()))
        return true; // nothing stored there already
    QString kept = Kept(std::move(text));
    WidenRow(row, col + 1)->Text(col) = std::move(kept);
    return true;
}

bool TCellStore::SetObject(int col, int row, TObject *object)
{
    ++m_changes;
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return false;
    if (!object && Object(col, row) == nullptr)
        return true;
    TRow *r = WidenRow(row, col + 1);
    if (r->objects.empty())
        r->objects.resize(static_cast<size_t>(r->Width()), nullptr);
    r->objects[col] = object;
    return true;
}

int TCellStore::RowTag(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return 0;
    return m_rows[row]->tag;
}

bool TCellStore::SetRowTag(int row, int tag)
{
    if (row < 0 || row >= m_rowCount)
        return false;
    if (tag == 0 && RowTag(row) == 0)
        return true;
    RowForWrite(row)->tag = tag;
    return true;
}

bool TCellStore::ResetCell(int col, int row)
{
    ++m_changes;
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return false;
    if (row < static_cast<int>(m_rows.size()) && m_rows[row] && col < m_rows[row]->Width()) {
        TRow &r = *m_rows[row];
        r.Text(col) = QString();
        if (!r.objects.empty())
            r.objects[col] = nullptr;
    }
    return true;
}

// After `removed` logical rows left a grid of `oldCount` rows: when cut-off
// rows are stored past the old end, empty rows fill the vacated positions so
// the cut-off rows keep their place and the vacated ones read empty.
void TCellStore::CloseGapAtEnd(int oldCount, int removed)
{
    const int newCount = oldCount - removed;
    if (static_cast<int>(m_rows.size()) > newCount)
        m_rows.insert(m_rows.begin() + newCount, static_cast<size_t>(removed), nullptr);
}

// Null rows at the end of the storage say nothing; dropping them keeps the
// storage as short as the last row that holds anything.
void TCellStore::TrimTail()
{
    while (!m_rows.empty() && !m_rows.back())
        m_rows.pop_back();
}

void TCellStore::InsertRows(int at, int count)
{
    ++m_changes;
    if (at < 0 || at > m_rowCount || count <= 0)
        return;
    if (at < static_cast<int>(m_rows.size()))
        m_rows.insert(m_rows.begin() + at, static_cast<size_t>(count), nullptr);
    m_rowCount += count;
}

void TCellStore::RemoveRows(int at, int count) { TakeRows(at, count); }

std::vector<TCellStore::TRowPtr> TCellStore::TakeRows(int at, int count)
{
    ++m_changes;
    Clip(at, count, m_rowCount);
    std::vector<TRowPtr> taken(static_cast<size_t>(count));
    if (count == 0)
        return taken;
    const int stored = static_cast<int>(m_rows.size());
    for (int i = 0; i < count && at + i < stored; ++i)
        taken[i].reset(m_rows[at + i]);
    if (at < stored)
        m_rows.erase(m_rows.begin() + at, m_rows.begin() + std::min(at + count, stored));
    const int oldCount = m_rowCount;
    m_rowCount -= count;
    CloseGapAtEnd(oldCount, count);
    TrimTail();
    return taken;
}

bool TCellStore::RowHasObject(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return false;
    const std::vector<TObject *> &objects = m_rows[row]->objects;
    return std::any_of(objects.begin(), objects.end(), [](TObject *object) { return object != nullptr; });
}

std::span<TObject *const> TCellStore::RowObjects(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return {};
    const std::vector<TObject *> &objects = m_rows[row]->objects;
    return {objects.data(), objects.size()};
}

std::vector<TCellStore::TRowPtr> TCellStore::TakeRowSet(std::vector<int> rows)
{
    // Callers mostly hand them in order already.
    if (!std::is_sorted(rows.begin(), rows.end()))
        std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<TRowPtr> taken;
    TakeRowSetInto(rows, taken);
    return taken;
}

void TCellStore::TakeRowSetInto(const std::vector<int> &rows, std::vector<TRowPtr> &taken)
{
    ++m_changes;
    taken.clear();
    // Rows outside the grid are skipped: the ones inside are a run of the
    // ascending list.
    const auto first = std::lower_bound(rows.begin(), rows.end(), 0);
    const auto last = std::lower_bound(first, rows.end(), m_rowCount);
    if (first == last)
        return;
    taken.resize(static_cast<size_t>(last - first));
    // One pass: the taken rows go out, the others close up behind them.
    const int stored = static_cast<int>(m_rows.size());
    auto next = first;
    size_t k = 0;
    int write = *first;
    for (int read = *first; read < stored; ++read) {
        if (next != last && *next == read) {
            taken[k++].reset(m_rows[read]);
            ++next;
        } else {
            m_rows[write++] = m_rows[read];
        }
    }
    if (write < stored)
        m_rows.resize(static_cast<size_t>(write));
    const int removed = static_cast<int>(taken.size());
    const int oldCount = m_rowCount;
    m_rowCount -= removed;
    // Rows stored past the old end moved up with the others; put them back.
    if (stored > oldCount)
        CloseGapAtEnd(oldCount, removed);
    TrimTail();
}

void TCellStore::PutRows(int at, std::vector<TRowPtr> rows)
{
    ++m_changes;
    if (at < 0 || at > m_rowCount || rows.empty())
        return;
    const int count = static_cast<int>(rows.size());
    if (at > static_cast<int>(m_rows.size()))
        m_rows.resize(static_cast<size_t>(at), nullptr);
    m_rows.insert(m_rows.begin() + at, static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i)
        m_rows[at + i] = rows[i].release();
    m_rowCount += count;
    TrimTail();
}

void TCellStore::PutRowSet(const std::vector<int> &positions, std::vector<TRowPtr> rows)
{
    PutRowSetFrom(positions, rows);
}

void TCellStore::PutRowSetFrom(const std::vector<int> &positions, std::vector<TRowPtr> &rows)
{
    ++m_changes;
    const int count = static_cast<int>(rows.size());
    const int newCount = m_rowCount + count;
    if (static_cast<int>(positions.size()) != count)
        throw EListError(QStringLiteral("Row positions and rows differ in number"));
    for (int k = 0; k < count; ++k)
        if (positions[k] < 0 || positions[k] >= newCount || (k > 0 && positions[k] <= positions[k - 1]))
            ListIndexError(positions[k]);
    if (count == 0)
        return;
    // The list grows once by the rows coming in (the logical rows first
    // reached with empty ones, rows cut off past the end kept behind them),
    // then merges in place from the back: each row below a position moves
    // down by the rows landing above it, and nothing before the first
    // position is touched.
    const size_t held = std::max(m_rows.size(), static_cast<size_t>(m_rowCount));
    m_rows.resize(held + static_cast<size_t>(count), nullptr);
    const auto base = m_rows.begin();
    auto read = static_cast<std::ptrdiff_t>(held);
    auto write = static_cast<std::ptrdiff_t>(m_rows.size());
    for (int k = count - 1; k >= 0; --k) {
        // The rows between this position and the next one move as a run
        // (a few one by one: rows alternating with the ones coming in make
        // runs of one).
        const std::ptrdiff_t run = write - (positions[k] + 1);
        if (run <= 4) {
            for (std::ptrdiff_t i = 0; i < run; ++i)
                m_rows[static_cast<size_t>(--write)] = m_rows[static_cast<size_t>(--read)];
        } else {
            std::move_backward(base + (read - run), base + read, base + write);
            read -= run;
            write -= run;
        }
        --write;
        m_rows[static_cast<size_t>(write)] = rows[k].release();
    }
    rows.clear();
    m_rowCount = newCount;
    TrimTail();
}

void TCellStore::MoveRows(int from, int to, int count)
{
    ++m_changes;
    if (count <= 0 || from < 0 || to < 0 || from + count > m_rowCount || to + count > m_rowCount || from == to)
        return;
    const int needed = std::max(from, to) + count;
    if (needed > static_cast<int>(m_rows.size()))
        m_rows.resize(static_cast<size_t>(needed), nullptr);
    auto base = m_rows.begin();
    if (to < from)
        std::rotate(base + to, base + from, base + from + count);
    else
        std::rotate(base + from, base + from + count, base + to + count);
    TrimTail();
}

void TCellStore::SwapRows(int a, int b)
{
    ++m_changes;
    if (a < 0 || b < 0 || a >= m_rowCount || b >= m_rowCount || a == b)
        return;
    const int needed = std::max(a, b) + 1;
    if (needed > static_cast<int>(m_rows.size()))
        m_rows.resize(static_cast<size_t>(needed), nullptr);
    std::swap(m_rows[a], m_rows[b]);
    TrimTail();
}

bool TCellStore::IsRowOrder(int first, const std::vector<int> &order) const
{
    const int n = static_cast<int>(order.size());
    if (first < 0 || n > m_rowCount - first)
        return false;
    std::vector<char> seen(static_cast<size_t>(n), 0);
    for (const int from : order) {
        const int at = from - first;
        if (at < 0 || at >= n || seen[static_cast<size_t>(at)])
            return false;
        seen[static_cast<size_t>(at)] = 1;
    }
    return true;
}

bool TCellStore::PermuteRows(int first, const std::vector<int> &order)
{
    ++m_changes;
    if (!IsRowOrder(first, order))
        return false;
    const int n = static_cast<int>(order.size());
    if (n == 0)
        return true;
    if (static_cast<int>(m_rows.size()) < first + n)
        m_rows.resize(static_cast<size_t>(first + n), nullptr);
    std::vector<TRow *> moved(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        moved[static_cast<size_t>(i)] = m_rows[static_cast<size_t>(order[static_cast<size_t>(i)])];
    std::copy(moved.begin(), moved.end(), m_rows.begin() + first);
    TrimTail();
    return true;
}

void TCellStore::ResetRows(int at, int count)
{
    ++m_changes;
    Clip(at, count, m_rowCount);
    const int end = std::min(at + count, static_cast<int>(m_rows.size()));
    for (int r = at; r < end; ++r) {
        TRow::Free(m_rows[r]);
        m_rows[r] = nullptr;
    }
    TrimTail();
}

void TCellStore::InsertCols(int at, int count)
{
    ++m_changes;
    if (at < 0 || at > m_colCount || count <= 0)
        return;
    for (TRow *&row : m_rows) {
        if (!row || at >= row->Width())
            continue;
        row = TRow::WithGap(row, at, count);
        if (!row->objects.empty())
            row->objects.insert(row->objects.begin() + at, static_cast<size_t>(count), nullptr);
    }
    m_colCount += count;
}

void TCellStore::RemoveCols(int at, int count)
{
    ++m_changes;
    Clip(at, count, m_colCount);
    if (count == 0)
        return;
    const int newCount = m_colCount - count;
    for (TRow *row : m_rows) {
        if (!row || at >= row->Width())
            continue;
        // In place: the block never grows here.
        const int width = row->Width();
        const int end = std::min(at + count, width);
        const int removed = end - at;
        QString *texts = row->Texts();
        std::move(texts + end, texts + width, texts + at);
        if (!row->objects.empty())
            row->objects.erase(row->objects.begin() + at, row->objects.begin() + end);
        const int left = width - removed;
        if (left > newCount) {
            // Cut-off columns keep their place; the vacated ones read empty.
            std::move_backward(texts + newCount, texts + left, texts + width);
            std::fill(texts + newCount, texts + newCount + removed, QString());
            if (!row->objects.empty())
                row->objects.insert(row->objects.begin() + newCount, static_cast<size_t>(removed), nullptr);
        } else {
            // The moved-from slots at the end go; the block keeps its room.
            std::destroy(texts + left, texts + width);
            row->width = left;
        }
    }
    m_colCount = newCount;
}

void TCellStore::MoveCol(int from, int to)
{
    ++m_changes;
    if (from < 0 || to < 0 || from >= m_colCount || to >= m_colCount || from == to)
        return;
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        if (!m_rows[r] || low >= m_rows[r]->Width())
            continue;
        TRow *row = WidenRow(r, high + 1);
        auto rotate = [&](auto base) {
            if (to < from)
                std::rotate(base + to, base + from, base + from + 1);
            else
                std::rotate(base + from, base + from + 1, base + to + 1);
        };
        rotate(row->Texts());
        if (!row->objects.empty())
            rotate(row->objects.begin());
    }
}

void TCellStore::ResetCols(int at, int count)
{
    ++m_changes;
    Clip(at, count, m_colCount);
    if (count == 0)
        return;
    for (TRow *row : m_rows) {
        if (!row)
            continue;
        const int end = std::min(at + count, row->Width());
        for (int c = at; c < end; ++c) {
            row->Text(c) = QString();
            if (!row->objects.empty())
                row->objects[c] = nullptr;
        }
    }
}

void TCellStore::ForgetObject(int col, int row)
{
    ++m_changes;
    if (col < 0 || row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row])
        return;
    TRow &r = *m_rows[row];
    if (col < static_cast<int>(r.objects.size()))
        r.objects[col] = nullptr;
}

void TCellStore::ForEachObject(const std::function<void(int, int, TObject *)> &visit) const
{
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const TRow *row = m_rows[r];
        if (!row)
            continue;
        for (int c = 0; c < static_cast<int>(row->objects.size()); ++c)
            if (row->objects[c])
                visit(c, r, row->objects[c]);
    }
}

bool TCellStore::isConsistent() const
{
    if (m_rowCount < 0 || m_colCount < 0)
        return false;
    QSet<const TRow *> rows;
    QSet<const TObject *> seen;
    for (const TRow *row : m_rows) {
        if (!row)
            continue;
        if (rows.contains(row))
            return false; // a row owned twice
        rows.insert(row);
        if (!row->objects.empty() && static_cast<int>(row->objects.size()) != row->Width())
            return false;
        for (const TObject *o : row->objects) {
            if (!o)
                continue;
            if (seen.contains(o))
                return false;
            seen.insert(o);
        }
    }
    return true;
}

} // namespace platform
