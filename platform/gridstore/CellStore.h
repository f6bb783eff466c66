#pragma once
// The cell store of the platform's string grid: a text and one object slot
// per cell.
//
// Rows are reached through a vector of row pointers; a row is one block
// holding its texts and, made only when the first object arrives, its slot
// array. Inserting,
// removing, moving and swapping rows therefore moves pointers, never cells,
// and a row nobody wrote costs one null pointer.
//
// Texts. A short text written into the store that nothing else shares is
// copied into the store's pool: blocks of characters that many cells'
// texts share (see platform::TTextBlock), so a cell costs its string handle
// and its characters, not a heap block of its own. Pooled texts are
// ordinary shared strings to every reader; a block lives while any text
// cut from it does, so overwritten or cleared cells give their room back
// only with the rest of their block. Texts that are shared already (a
// loader's slices of a file, a text held in other places too) and long
// texts are kept as they come.
//
// Counts. `RowCount` and `ColCount` are the logical size of the grid and are
// kept apart from what is stored:
// - lowering a count frees nothing: the cells cut off stay stored and show
//   again, unchanged, when the count grows back;
// - a row or column that a structure operation vacates at the end of the
//   grid reads empty when the count grows again (removing rows or columns
//   puts empty ones at the old end, so cut-off cells keep their place past
//   the end); inserting moves the cut-off cells along with the rows or
//   columns before them.
//
// Reads answer what is stored at any cell of non-negative coordinates (an
// empty text and no object where nothing is); writes outside the logical
// counts are refused (they answer false and change nothing).
//
// Objects. The store never owns the objects in its slots: removing rows or
// columns, resetting cells and destroying the store only forget them. Their
// owner frees them first (or takes the rows out with `TakeRows`);
// `ForEachObject` reaches every stored one, cut-off cells included.

#include "platform/core/Persistent.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class TCellStore {
public:
    // One stored row; opaque outside the store. Rows taken out with TakeRows
    // keep their cells and can be put back with PutRows.
    struct TRow;
    struct TRowDeleter {
        void operator()(TRow *row) const;
    };
    using TRowPtr = std::unique_ptr<TRow, TRowDeleter>;

    TCellStore();
    ~TCellStore();
    TCellStore(const TCellStore &) = delete;
    TCellStore &operator=(const TCellStore &) = delete;

    int RowCount() const { return m_rowCount; }
    int ColCount() const { return m_colCount; }
    // Negative counts are taken as 0.
    void SetRowCount(int count);
    void SetColCount(int count);

    const QString &Text(int col, int row) const;
    // A hint for scans down a column: fetches a cell ahead into the cache in
    // two stages (0 the row's header and the cell's slot, 1 the text's
    // characters), each reading only what the stage before fetched.
    // Changes nothing.
    void PrefetchText(int col, int row, int stage) const;
    bool SetText(int col, int row, const QString &text);
    // The same, taking the text over (loaders filling many cells).
    bool SetText(int col, int row, QString &&text);
    // The stored texts of a row, cut-off cells included (empty for a row
    // nothing was written to); cells past its end read empty. Valid until
    // the next write. For scans along rows.
    std::span<const QString> RowTexts(int row) const;
    // Rows At .. At + Count - 1 (clipped to the logical rows) made ready for
    // texts in the columns below Width, as a write there would make them:
    // missing rows are made together, in as few blocks as their size
    // allows, and narrower rows widened. A writer about to fill many rows
    // (a paste) says so first. Nothing a reader sees changes: the new
    // cells read empty.
    void ReserveRows(int at, int count, int width);
    TObject *Object(int col, int row) const;
    // Whether any cell of the row holds an object (a row without any costs
    // one look).
    bool RowHasObject(int row) const;
    // The object slots of a row (empty for a row without any); slots past
    // its end hold none. Valid until the next write. For scans along rows.
    std::span<TObject *const> RowObjects(int row) const;
    bool SetObject(int col, int row, TObject *object);
    // Empty text and no object; inside the counts only.
    bool ResetCell(int col, int row);
    // An integer kept with a row (0 where none was written): it travels with
    // the row through every move, swap, take and put, so that an owner can
    // tell which row is which after sorting or hiding. Writes inside the
    // logical rows only.
    int RowTag(int row) const;
    bool SetRowTag(int row, int tag);

    // Rows. Blocks are clipped to the logical rows; an empty block does
    // nothing. Row pointers move; cells do not.
    // Count empty rows before row At (0 .. RowCount); RowCount grows by Count.
    void InsertRows(int at, int count);
    // The rows leave for good (their objects are forgotten); RowCount shrinks.
    void RemoveRows(int at, int count);
    // The rows leave and are handed over, in order; RowCount shrinks.
    std::vector<TRowPtr> TakeRows(int at, int count);
    // The given rows, each once, in any order: taken out in one pass and
    // handed over in ascending row order. Rows outside the grid are skipped.
    std::vector<TRowPtr> TakeRowSet(std::vector<int> rows);
    // The same for rows given ascending, each once, into Taken (emptied
    // first; its room is used again, so that an owner moving rows back and
    // forth allocates nothing each time).
    void TakeRowSetInto(const std::vector<int> &rows, std::vector<TRowPtr> &taken);
    // Rows taken before go back in before row At; RowCount grows.
    void PutRows(int at, std::vector<TRowPtr> rows);
    // Rows go back in one pass: Rows[i] lands at final position Positions[i]
    // (strictly ascending, each inside the grown grid); the rows in between
    // keep their order. Positions that break this raise EListError and
    // change nothing.
    void PutRowSet(const std::vector<int> &positions, std::vector<TRowPtr> rows);
    // The same, leaving Rows empty with its room kept. The rows before the
    // first position are not touched.
    void PutRowSetFrom(const std::vector<int> &positions, std::vector<TRowPtr> &rows);
    // The Count rows from From end up starting at row To (To counted after
    // the move, 0 .. RowCount - Count); the rows between close up.
    void MoveRows(int from, int to, int count);
    void MoveRow(int from, int to) { MoveRows(from, to, 1); }
    void SwapRows(int a, int b);
    // The rows First .. First + Order.size() - 1 take their new places in
    // one pass: the row that was at Order[i] ends at First + i. Order must
    // be a permutation of those rows inside the logical rows; otherwise
    // nothing changes and the answer is false.
    bool PermuteRows(int first, const std::vector<int> &order);
    // Whether Order is such a permutation.
    bool IsRowOrder(int first, const std::vector<int> &order) const;
    // Empty texts, no objects and tag 0 for the rows, in place.
    void ResetRows(int at, int count);

    // Columns: the same rules, across every stored row.
    void InsertCols(int at, int count);
    void RemoveCols(int at, int count);
    // One column goes from From to To; the columns between close up.
    void MoveCol(int from, int to);
    void ResetCols(int at, int count);

    // Empties the slot of a stored cell, cut-off cells included (for the
    // owner freeing its objects).
    void ForgetObject(int col, int row);
    // Every stored object with its cell, cut-off cells included.
    void ForEachObject(const std::function<void(int col, int row, TObject *object)> &visit) const;

    // Rows stored, cut-off rows included (for tests and the owner's bookkeeping).
    int StoredRowCount() const { return static_cast<int>(m_rows.size()); }

    // Counts the changes of what sits where: every change of a count, every
    // structure operation and every object written or forgotten adds to it
    // (texts and row tags do not). An owner keeping something it worked out
    // from the objects' places (the rows holding a kind of object) keeps it
    // while this count stays.
    std::uint64_t Changes() const { return m_changes; }

    // Invariants: counts not negative; each row's slot array empty or as long
    // as its text array; no object in two slots.
    bool isConsistent() const;

private:
    struct TTextPool;

    // What a cell keeps of a text written into it (a pooled copy or the
    // text itself).
    QString Kept(const QString &text);
    QString Kept(QString &&text);
    // The row list long enough to hold Row.
    void ReachRow(int row);
    TRow *RowForWrite(int row);
    // The row, grown (to the whole width) when it is narrower than Width.
    TRow *WidenRow(int row, int width);
    void CloseGapAtEnd(int oldCount, int removed);
    void TrimTail();

    // Owned rows, null for a row with nothing stored. Raw pointers so that
    // moving them is a plain memory move.
    std::vector<TRow *> m_rows;
    std::unique_ptr<TTextPool> m_pool;
    int m_rowCount = 0;
    int m_colCount = 0;
    std::uint64_t m_changes = 0;
};

} // namespace platform
