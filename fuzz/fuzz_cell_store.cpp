// The grid's cell store at every row width: column counts are picked around
// each size a row slab takes and around the width past which a row takes a
// heap block of its own, and rows of different widths are made one after
// another in one store, written, announced, inserted, removed, moved and
// swapped. A plain map of the written cells follows the same steps; the
// two must agree after each step, and over whole rows at the end.

#include "platform/gridstore/CellStore.h"
#include "tests/support/ByteSource.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

using platform::TCellStore;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

using TBytes = testsupport::TByteSource;

// For each power of two from 4 KB to 512 KB, the counts of text slots a
// few short of it, at it and past it (rows up to 512 KB are cut from
// slabs, wider ones are heap blocks of their own).
const std::vector<int> &WideCounts()
{
    static const std::vector<int> widths = [] {
        std::vector<int> all;
        for (std::size_t bytes = std::size_t(4) << 10; bytes <= std::size_t(512) << 10; bytes *= 2) {
            const int around = int(bytes / sizeof(QString));
            for (int w = around - 3; w <= around + 1; ++w)
                all.push_back(w);
        }
        return all;
    }();
    return widths;
}

// Half the time a small count, else one around a slab size.
int Width(TBytes &in)
{
    if (in.Next(2) == 0)
        return in.Next(13);
    const std::vector<int> &wide = WideCounts();
    return wide[std::size_t(in.Next(int(wide.size())))];
}

// The written cells, by (row, column), with the store's rules for counts:
// cells past a lowered count stay and show again; removing rows or columns
// leaves the cut-off cells where they are; inserting moves them along.
struct TReference {
    std::map<std::pair<int, int>, QString> cells;
    int rows = 0;
    int cols = 0;

    void Set(int col, int row, const QString &text)
    {
        if (text.isEmpty())
            cells.erase({row, col});
        else
            cells[{row, col}] = text;
    }
    template <typename F>
    void Renumber(F &&place)
    {
        std::map<std::pair<int, int>, QString> moved;
        for (auto &[at, text] : cells) {
            const std::pair<int, int> to = place(at.first, at.second);
            if (to.first >= 0)
                moved[to] = std::move(text);
        }
        cells = std::move(moved);
    }
};

QString TextFor(TBytes &in, int step)
{
    switch (in.Next(4)) {
    case 0:
        return QString();
    case 1:
        // Longer than the store pools: a heap text of its own.
        return QString(40, QChar(u'a' + step % 26));
    default:
        return QString::number(step);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TBytes in(data, size);
    TCellStore store;
    TReference ref;
    for (int step = 0; !in.Empty() && step < 64; ++step) {
        switch (in.Next(10)) {
        case 0:
        case 1: {
            const int cols = Width(in);
            store.SetColCount(cols);
            ref.cols = cols;
            break;
        }
        case 2: {
            const int rows = in.Next(9);
            store.SetRowCount(rows);
            ref.rows = rows;
            break;
        }
        case 3:
        case 4: {
            // The first, the last or any column, so that a row's first write
            // may be at its far end.
            const int pick = in.Next(3);
            const int col = pick == 0 ? 0 : pick == 1 ? ref.cols - 1 : in.Next(std::max(ref.cols, 1));
            const int row = in.Next(std::max(ref.rows, 1));
            const QString text = TextFor(in, step);
            const bool inside = col >= 0 && col < ref.cols && row < ref.rows;
            check(store.SetText(col, row, text) == inside);
            if (inside)
                ref.Set(col, row, text);
            break;
        }
        case 5: {
            // Rows announced ahead, as a paste does, then one of them written.
            const int at = in.Next(ref.rows + 1), count = in.Next(4);
            const int width = Width(in);
            store.ReserveRows(at, count, width);
            const int col = std::min(width, ref.cols) - 1;
            if (count > 0 && at < ref.rows && col >= 0) {
                const QString text = QString::number(step);
                check(store.SetText(col, at, text));
                ref.Set(col, at, text);
            }
            break;
        }
        case 6: {
            const int at = in.Next(ref.rows + 1), count = 1 + in.Next(2);
            if (in.Next(2) == 0) {
                store.InsertRows(at, count);
                ref.Renumber([&](int r, int c) { return std::pair(r >= at ? r + count : r, c); });
                ref.rows += count;
            } else {
                const int gone = std::min(count, ref.rows - at);
                store.RemoveRows(at, count);
                const int end = ref.rows;
                ref.Renumber([&](int r, int c) {
                    if (r >= at + gone && r < end)
                        return std::pair(r - gone, c);
                    return r >= at && r < at + gone ? std::pair(-1, -1) : std::pair(r, c);
                });
                ref.rows -= gone;
            }
            break;
        }
        case 7: {
            const int at = in.Next(ref.cols + 1), count = 1 + in.Next(2);
            if (in.Next(2) == 0) {
                store.InsertCols(at, count);
                ref.Renumber([&](int r, int c) { return std::pair(r, c >= at ? c + count : c); });
                ref.cols += count;
            } else {
                const int gone = std::min(count, ref.cols - at);
                store.RemoveCols(at, count);
                const int end = ref.cols;
                ref.Renumber([&](int r, int c) {
                    if (c >= at + gone && c < end)
                        return std::pair(r, c - gone);
                    return c >= at && c < at + gone ? std::pair(-1, -1) : std::pair(r, c);
                });
                ref.cols -= gone;
            }
            break;
        }
        case 8: {
            if (ref.rows == 0)
                break;
            const int a = in.Next(ref.rows), b = in.Next(ref.rows);
            store.SwapRows(a, b);
            ref.Renumber([&](int r, int c) { return std::pair(r == a ? b : r == b ? a : r, c); });
            break;
        }
        case 9: {
            if (ref.cols == 0)
                break;
            const int from = in.Next(ref.cols), to = in.Next(ref.cols);
            store.MoveCol(from, to);
            ref.Renumber([&](int r, int c) {
                if (c == from)
                    return std::pair(r, to);
                if (from < to && c > from && c <= to)
                    return std::pair(r, c - 1);
                if (to < from && c >= to && c < from)
                    return std::pair(r, c + 1);
                return std::pair(r, c);
            });
            break;
        }
        }
        check(store.isConsistent());
        check(store.RowCount() == ref.rows && store.ColCount() == ref.cols);
        for (const auto &[at, text] : ref.cells)
            check(store.Text(at.second, at.first) == text);
    }
    // Nothing stored that was not written: every stored row, cut-off
    // cells included, holds exactly the written cells.
    std::size_t stored = 0;
    for (int r = 0; r < store.StoredRowCount(); ++r) {
        const auto texts = store.RowTexts(r);
        for (std::size_t c = 0; c < texts.size(); ++c)
            if (!texts[c].isEmpty()) {
                const auto found = ref.cells.find({r, int(c)});
                check(found != ref.cells.end() && found->second == texts[c]);
                ++stored;
            }
    }
    check(stored == ref.cells.size());
    return 0;
}
