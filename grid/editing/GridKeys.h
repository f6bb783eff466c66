#pragma once
// The string grid's keyboard: what a key does before, instead of and after
// the platform grid's own key handling, the character phase (typing that
// opens the editor, type-ahead), and the two steps every editor shares:
// the step after Tab (TabAdvance) and after Enter (EnterAdvance), with the
// row appended past the last one (AutoAppendRow).
//
// The grid's editing part owns one and hands it the grid's key entries
// (GridEditing.h). Coordinates are displayed ones unless called real.

#include "grid/core/GridEditing.h"

#include "platform/grid/Grid.h"

namespace grid {

class TEditSession;
class TExtStringGrid;

class TGridKeys {
public:
    TGridKeys(TExtStringGrid &grid, TEditSession &session);

    void WMKeyDown(quint16 &key, platform::TShiftState shift, const IGridEditing::TKeyHandling &platform);
    void WMChar(QChar &ch, const std::function<void(QChar &ch)> &platform);
    // True when the key's character phase ended here (the platform's
    // key-press step must not run).
    bool KeyPress(QChar &key);
    void KeyUp(quint16 &key, platform::TShiftState shift, const IGridEditing::TKeyHandling &platform);
    // After the platform's key step: Enter that closed the text editor
    // steps on (EnterAdvance), rows moved with Ctrl+Up/Down, the
    // cursor wrapping at the edges, disabled rows skipped.
    void AfterKeyDown(quint16 key, platform::TShiftState shift, int oldCol, int oldRow, bool editorWasOpen);

    bool TabAdvance(bool backward);
    void EnterAdvance(int col, int row, bool force, bool autoEdit, bool forward, bool inEditMode);
    void AutoAppendRow();

    // While EnterAdvance moves the current cell (the change handling stays
    // quiet), and while TabAdvance moves to a new row (the selection rule
    // accepts the move).
    bool DisableChange() const { return m_disableChange; }
    bool ForceSel() const { return m_forceSel; }

private:
    // The steps of WMKeyDown that may end it: true when the key was dealt
    // with (the platform's handling does not run).
    bool MoveScrollOnly(quint16 key);
    bool EnterF2OnDemand(quint16 &key, platform::TShiftState shift);
    void ClickableKey(quint16 key);
    bool HomeEnd(quint16 &key, platform::TShiftState shift, int leftCol);
    bool RowSelectLeftRight(quint16 &key, platform::TShiftState shift);
    bool SkipFixedCells(quint16 &key, platform::TShiftState shift);
    bool ClipboardKey(quint16 key, platform::TShiftState shift);
    void InsertRowKey();
    void DeleteRowKey();
    void SelectAllKey();
    void DisjunctKeys(quint16 key, platform::TShiftState shift);
    // The key release's part of the disjunct cell selection.
    void DisjunctCellKeys(quint16 key, platform::TShiftState shift);

    // The current cell may not be edited (real column).
    bool CurrentNotEditable();
    void FireKeyDown(quint16 &key, platform::TShiftState shift);
    void SelectionChangedIfMoved();
    // The cell moves without further ado (MoveColRow by displayed cell).
    void GoTo(int col, int row);
    void EnterAdvanceStep(int col, int row, bool force, bool autoEdit, bool forward, bool recursive,
                          bool inEditMode, int depth);
    bool TabStep(bool backward, int depth);
    void HandOverAtEnd(bool &result);

    TExtStringGrid &m_grid;
    TEditSession &m_session;
    bool m_disableChange = false;
    bool m_forceSel = false;
    bool m_enterStepped = false;
    bool m_tabExhausted = false;
    int m_aeCol = -1;
    int m_aeRow = -1;
    int m_lastTabCol = -1;
    int m_lastTabRow = -1;
    platform::TGridRect m_keyUpSelection;
};

} // namespace grid
