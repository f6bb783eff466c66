#include "grid/core/UndoRedo.h"

#include "grid/core/ExtGridCells.h"

#include <algorithm>

namespace grid {

TExtGridUndoRedo::TExtGridUndoRedo(platform::TComponent *owner) : platform::TComponent(owner) {}

TExtGridUndoRedo::~TExtGridUndoRedo() { Destroying(); }

void TExtGridUndoRedo::SetGrid(TUndoRedoGrid *grid)
{
    if (m_gridComponent)
        RemoveFreeNotification(m_gridComponent);
    m_grid = grid;
    m_gridComponent = grid ? grid->GridComponent() : nullptr;
    if (m_gridComponent)
        FreeNotification(m_gridComponent);
}

void TExtGridUndoRedo::Notification(platform::TComponent *aComponent, platform::TOperation operation)
{
    platform::TComponent::Notification(aComponent, operation);
    if (operation == platform::opRemove && aComponent && aComponent == m_gridComponent) {
        m_grid = nullptr;
        m_gridComponent = nullptr;
    }
}

void TExtGridUndoRedo::DropRedoPart()
{
    if (m_level < Count())
        m_items.erase(m_items.begin() + m_level, m_items.end());
}

// Whole units from the oldest end until a new item fits: a change, a
// stray marker, or a closed sequence with both markers. An open sequence at
// the oldest end stops the trimming.
void TExtGridUndoRedo::TrimToMaxLevel()
{
    if (m_maxLevel <= 0)
        return;
    while (Count() >= m_maxLevel && !m_items.empty()) {
        int unit = 1;
        if (m_items.front().SequenceStart) {
            int stop = 1;
            while (stop < Count() && !m_items[stop].SequenceStop)
                ++stop;
            if (stop == Count())
                return; // still being recorded
            unit = stop + 1;
        }
        m_items.erase(m_items.begin(), m_items.begin() + unit);
        m_level = std::max(0, m_level - unit);
    }
}

void TExtGridUndoRedo::Append(TUndoRedoItem item)
{
    m_items.push_back(std::move(item));
    m_level = Count();
}

void TExtGridUndoRedo::RegisterChange(int col, int row, const QString &oldValue, const QString &newValue)
{
    DropRedoPart();
    TrimToMaxLevel();
    TUndoRedoItem item;
    item.Col = col;
    item.Row = row;
    item.Value = newValue;
    item.OrigValue = oldValue;
    Append(std::move(item));
}

void TExtGridUndoRedo::RestoreHistory(const THistory &history)
{
    m_items = history.Items;
    m_level = std::clamp(history.Level, 0, Count());
}

void TExtGridUndoRedo::RemapColumns(const TIndexRemap &remap)
{
    std::deque<TUndoRedoItem> kept;
    int level = 0;
    size_t start = 0;          // where the sequence being copied starts in kept
    bool startApplied = false; // its start marker counts in Level
    bool inSequence = false;
    bool dropped = false;      // the sequence being copied lost a change
    for (int i = 0; i < Count(); ++i) {
        TUndoRedoItem item = m_items[static_cast<size_t>(i)];
        const int applied = i < m_level ? 1 : 0;
        if (item.SequenceStart) {
            start = kept.size();
            startApplied = applied != 0;
            inSequence = true;
            dropped = false;
        } else if (item.SequenceStop) {
            // Only a sequence this renumbering emptied goes: one that was
            // recorded empty stays the step it was.
            if (inSequence && dropped && kept.size() == start + 1) {
                level -= startApplied ? 1 : 0;
                kept.pop_back();
                inSequence = false;
                continue;
            }
            inSequence = false;
        } else {
            item.Col = remap.Map(item.Col);
            if (item.Col < 0) {
                dropped = true;
                continue;
            }
        }
        kept.push_back(std::move(item));
        level += applied;
    }
    m_items = std::move(kept);
    m_level = std::clamp(level, 0, Count());
}

void TExtGridUndoRedo::StartSequence()
{
    DropRedoPart();
    TUndoRedoItem marker;
    marker.SequenceStart = true;
    Append(std::move(marker));
}

void TExtGridUndoRedo::StopSequence()
{
    DropRedoPart();
    TUndoRedoItem marker;
    marker.SequenceStop = true;
    Append(std::move(marker));
}

// By value: a handler may record meanwhile.
void TExtGridUndoRedo::Apply(TUndoRedoItem item, bool undo)
{
    if (item.IsMarker() || !m_grid)
        return;
    const QString target = undo ? item.OrigValue : item.Value;
    const TExtGridUndoRedoEvent &event = undo ? OnUndo : OnRedo;
    if (event)
        event(this, m_grid, item.Col, item.Row, m_grid->UndoCellText(item.Col, item.Row), target);
    if (!m_grid)
        return; // the handler freed the grid
    m_grid->SetUndoCellText(item.Col, item.Row, target);
    m_grid->SetCurrentCol(m_grid->DisplColIndex(item.Col));
    m_grid->SetCurrentRow(item.Row);
}

void TExtGridUndoRedo::Undo()
{
    if (!m_grid)
        return;
    // An edit still open is a change too: it is recorded, then undone.
    m_grid->EndEdit();
    if (!m_grid || m_level <= 0 || Count() < m_level)
        return;
    const TUndoRedoItem &last = m_items[m_level - 1];
    if (last.SequenceStop) {
        --m_level;
        while (m_level > 0 && !m_items[m_level - 1].SequenceStart) {
            Apply(m_items[m_level - 1], true);
            --m_level;
        }
        m_level = std::max(0, m_level - 1); // over the start marker
        if (m_grid)
            m_grid->InvalidateGrid();
        return;
    }
    const TUndoRedoItem item = last;
    Apply(item, true);
    --m_level;
}

void TExtGridUndoRedo::Redo()
{
    if (!m_grid)
        return;
    // An edit still open that changes its cell is a new change: there is
    // nothing left to redo after it.
    m_grid->EndEdit();
    if (!m_grid || m_level >= Count())
        return;
    const int at = m_level;
    if (m_items[at].SequenceStart) {
        int k = at + 1;
        for (; k < Count() && !m_items[k].SequenceStop; ++k)
            Apply(m_items[k], false);
        // Past the end marker; a sequence still open ends at the last item.
        m_level = k < Count() ? k + 1 : Count();
        if (m_grid)
            m_grid->InvalidateGrid();
        return;
    }
    m_level = at + 1;
    Apply(m_items[at], false);
}

void TExtGridUndoRedo::Reset()
{
    m_items.clear();
    m_level = 0;
}

} // namespace grid
