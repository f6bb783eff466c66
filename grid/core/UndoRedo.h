#pragma once
// The undo recorder of a grid's cell texts.
//
// The grid records a change when an edit is applied, a check box toggled,
// or cells cut or pasted (a cut or multi-cell paste as one sequence between
// StartSequence and StopSequence). Undo and Redo step through the history;
// items from index Level on are the redo part.
//
// - Recording after an Undo first drops the undone items, so a later Redo
//   never replays values from before the new change.
// - MaxLevel (0 or less: no limit) bounds the history in items: registering
//   a change at the limit drops whole units from the oldest end (one change,
//   or one closed sequence with its markers); a sequence still being
//   recorded is never cut.
// - Level stays within 0 .. item count; Reset empties the history and sets
//   Level to 0.
// - Changes are recorded by real column, so hiding and showing columns
//   leaves them in place; a column inserted, removed or moved renumbers
//   them (RemapColumns), so that an undo writes back into the column the
//   change was made in, never into its neighbour, shown or hidden.
// - The recorder and its grid forget each other when either is freed.

#include "platform/core/Component.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>

namespace grid {

class TIndexRemap;

// One recorded change; a sequence marker has column and row -1 and empty texts.
struct TUndoRedoItem {
    int Row = -1;
    int Col = -1; // real column
    QString Value;     // text after the change
    QString OrigValue; // text before it
    bool SequenceStart = false;
    bool SequenceStop = false;

    bool IsMarker() const { return SequenceStart || SequenceStop; }
};

// The grid as the recorder uses it.
class TUndoRedoGrid {
public:
    virtual ~TUndoRedoGrid() = default;
    // Cells (through the grid's display path) of a real column.
    virtual QString UndoCellText(int col, int row) = 0;
    virtual void SetUndoCellText(int col, int row, const QString &text) = 0;
    // The displayed column of a real column (DisplColIndex).
    virtual int DisplColIndex(int col) = 0;
    // The current cell: Col, and moving it (Col := ..., Row := ...).
    virtual int CurrentCol() = 0;
    virtual void SetCurrentCol(int col) = 0;
    virtual void SetCurrentRow(int row) = 0;
    virtual void RepaintCell(int col, int row) = 0;
    virtual void InvalidateGrid() = 0;
    // The component to watch for its removal; may be null.
    virtual platform::TComponent *GridComponent() = 0;
    // An edit in progress ends (its value validated and written) before an
    // undo or redo writes cells: what the user typed is the change undone
    // first, and nothing the edit remembered outlives it.
    virtual void EndEdit() {}
};

class TExtGridUndoRedo;
// Sender, grid, real column, row, the cell's text now, the text it gets.
using TExtGridUndoRedoEvent = std::function<void(platform::TObject *Sender, TUndoRedoGrid *Grid, int Col, int Row,
                                                 const QString &OrigValue, const QString &NewValue)>;

class TExtGridUndoRedo : public QObject, public platform::TComponent {
public:
    explicit TExtGridUndoRedo(platform::TComponent *owner = nullptr);
    ~TExtGridUndoRedo() override;

    const std::deque<TUndoRedoItem> &Items() const { return m_items; }

    TUndoRedoGrid *Grid() const { return m_grid; }
    void SetGrid(TUndoRedoGrid *grid);

    int Level() const { return m_level; }
    int MaxLevel() const { return m_maxLevel; }
    void SetMaxLevel(int value) { m_maxLevel = value; }

    virtual void RegisterChange(int col, int row, const QString &oldValue, const QString &newValue);
    virtual void StartSequence();
    virtual void StopSequence();

    // The history as it stands (items and level), and putting such a
    // history back: an edit that is cancelled leaves the history as it
    // found it, whatever was recorded meanwhile.
    struct THistory {
        std::deque<TUndoRedoItem> Items;
        int Level = 0;
    };
    THistory History() const { return {m_items, m_level}; }
    void RestoreHistory(const THistory &history);

    // The grid's real columns were renumbered (ExtGridCells.h): each change
    // follows its column. A change whose column was removed leaves the
    // history (its cell is gone), and so does a closed sequence left with
    // no change; Level keeps counting the items that were applied.
    void RemapColumns(const TIndexRemap &remap);

    // Nothing without a grid or with nothing to undo (redo).
    void Undo();
    void Redo();
    bool CanUndo() const { return m_level > 0; }
    bool CanRedo() const { return m_level < Count(); }
    void Reset();

    TExtGridUndoRedoEvent OnUndo;
    TExtGridUndoRedoEvent OnRedo;

protected:
    void Notification(platform::TComponent *aComponent, platform::TOperation operation) override;

private:
    int Count() const { return static_cast<int>(m_items.size()); }
    void Append(TUndoRedoItem item);
    void DropRedoPart();
    void TrimToMaxLevel();
    void Apply(TUndoRedoItem item, bool undo);

    std::deque<TUndoRedoItem> m_items;
    TUndoRedoGrid *m_grid = nullptr;
    platform::TComponent *m_gridComponent = nullptr;
    int m_level = 0;
    int m_maxLevel = 0;
};

} // namespace grid
