/*
 * Implements the edit session's transitions over the host's cell model. Begin snapshots the base
 * cell's text, its row's modified flag, GridModified and the undo history. TextChanged and Apply
 * write through WriteOwn, so Cancel can tell this edit's writes from anyone else's. Validate
 * compares the edited value with what Remember stored, runs the checker and the host's event, then
 * commits or reopens the editor. A valid Validate or a Cancel drops the snapshot, so the next
 * Begin takes a fresh one. The helpers split cells by row: hidden rows go through the all-cells
 * store by real row, shown rows through their displayed index.
 */
#include "grid/editing/EditSession.h"

#include "grid/core/BehaviourSettings.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// The displayed column is turned into a real column before the lookup, so the point holds a real
// column and a displayed row.
platform::TPoint TEditSession::CurrentBaseCell() const
{
    const TExtGridCells &cells = m_host.Cells();
    return cells.BaseCell(cells.RealColIndex(m_host.Col()), m_host.Row());
}

QString TEditSession::StoredText(int col, int realRow) const
{
    const TExtGridCells &cells = m_host.Cells();
    // Hidden rows are read from the all-cells store by real row; shown rows are first mapped to
    // their displayed index.
    if (cells.IsHiddenRow(realRow))
        return cells.AllGridCells(col, realRow);
    return cells.GetGridCell(col, cells.DisplRowIndex(realRow));
}

void TEditSession::Write(int col, int realRow, const QString &text)
{
    TExtGridCells &cells = m_host.Cells();
    // This is the same split as StoredText, so a text put back by Cancel lands whether or not the
    // row is hidden now.
    if (cells.IsHiddenRow(realRow))
        cells.SetAllGridCells(col, realRow, text);
    else
        cells.SetCellEx(col, cells.DisplRowIndex(realRow), text);
}

void TEditSession::WriteOwn(int col, int row, const QString &text)
{
    TExtGridCells &cells = m_host.Cells();
    const TPoint base = cells.BaseCell(col, row);
    cells.SetCellEx(base.X, base.Y, text);
    // The write counts as this edit's own only when it hits the snapshotted cell; Begin stored a
    // real row, so the row is compared in real terms.
    if (m_begin.Active && base.X == m_begin.Col && cells.RealRowIndex(base.Y) == m_begin.RealRow)
        m_begin.Own = text;
}

void TEditSession::Remember(int col, int row)
{
    m_oldCol = col;
    m_oldRow = row;
    const TExtGridCells &cells = m_host.Cells();
    // A covered cell of a merged block is edited through its base cell, so
    // the base cell's text is what a change is measured against.
    const TPoint base = cells.BaseCell(cells.RealColIndex(col), row);
    m_oldCellText = cells.GetGridCell(base.X, base.Y);
    // The wide copy starts equal; each validation kind later refreshes only its own copy.
    m_oldCellTextWide = m_oldCellText;
    // ReopenAfterRefusal puts this back after a refused value.
    m_oldModified = m_host.Modified();
}

void TEditSession::Begin()
{
    // This is cleared on every Begin, so Cancelled reports only a cancel since the last one.
    m_cancelled = false;
    // A reopened edit keeps its first snapshot, so a later Cancel returns to the text from before
    // the refused attempt.
    if (m_begin.Active)
        return;
    TExtGridCells &cells = m_host.Cells();
    const TPoint base = CurrentBaseCell();
    m_begin.Active = true;
    m_begin.Col = base.X;
    m_begin.RealRow = cells.RealRowIndex(base.Y);
    m_begin.Text = cells.GetGridCell(base.X, base.Y);
    // Own starts as the original text; live typing moves it through WriteOwn.
    m_begin.Own = m_begin.Text;
    m_begin.RowModified = cells.GetRowModified(m_begin.RealRow);
    m_begin.GridModified = m_host.GridModified();
    if (TExtGridUndoRedo *undo = m_host.UndoRedo()) {
        m_begin.HasUndo = true;
        m_begin.Undo = undo->History();
    }
}

void TEditSession::TextChanged(const QString &text)
{
    if (m_noEditChange)
        return;
    // Live update skips edValidChars editors, whose typing does not reach the cell here.
    if (m_showEditProcess && m_editMode && m_kind != edValidChars) {
        const TPoint base = CurrentBaseCell();
        WriteOwn(base.X, base.Y, text);
    }
    // The host hears each change, whether or not the cell was written.
    m_host.EditChanged(text);
}

void TEditSession::SetEditing(bool value)
{
    m_editing = value;
    // Ending the edit drops the snapshot so the next Begin takes a new one.
    if (!value)
        m_begin = TBegin();
}

void TEditSession::Apply(int col, int row, const QString &text)
{
    const TPoint base = m_host.Cells().BaseCell(col, row);
    // An unchanged text writes nothing, so Own also stays as it was.
    if (m_host.Cells().GetGridCell(base.X, base.Y) != text)
        WriteOwn(base.X, base.Y, text);
}

void TEditSession::Cancel()
{
    m_editing = false;
    m_cancelled = true;
    if (!m_begin.Active)
        return;
    // The snapshot is taken out and reset before any write or host call, so the session holds none
    // while the host reacts.
    const TBegin begin = std::move(m_begin);
    m_begin = TBegin();
    TExtGridCells &cells = m_host.Cells();
    const QString now = StoredText(begin.Col, begin.RealRow);
    // The current text is read before writing, because the report below needs it.
    if (now != begin.Text)
        Write(begin.Col, begin.RealRow, begin.Text);
    // The row mark is restored only when it differs; cell 0 is repainted as Validate does when it
    // marks a row, and a hidden row has no displayed cell to repaint.
    if (cells.GetRowModified(begin.RealRow) != begin.RowModified) {
        cells.SetRowModified(begin.RealRow, begin.RowModified);
        if (cells.ShowModified().Enabled() && !cells.IsHiddenRow(begin.RealRow))
            m_host.RepaintCell(0, cells.DisplRowIndex(begin.RealRow));
    }
    // GridModified is restored unconditionally.
    m_host.SetGridModified(begin.GridModified);
    // History is restored only if Begin saw an undo recorder and the host still has one.
    if (begin.HasUndo)
        if (TExtGridUndoRedo *undo = m_host.UndoRedo())
            undo->RestoreHistory(begin.Undo);
    // What this edit typed was never reported; what someone else wrote
    // into the cell meanwhile was heard, so its return is too.
    if (now != begin.Text && now != begin.Own && !cells.IsHiddenRow(begin.RealRow)) {
        // Example: Begin text "a", typed "ab" (Own "ab"), now "ab" gives no report; a handler
        // wrote "x", so now "x" differs from both and is reported.
        const int row = cells.DisplRowIndex(begin.RealRow);
        m_host.NotifyCellsChanged(TRect(begin.Col, row, begin.Col, row));
    }
}

void TEditSession::Commit(int col, int row, const QString &value, bool changed)
{
    // The undo entry's old side is the text Remember or the last validation stored, not Begin's
    // snapshot.
    if (TExtGridUndoRedo *undo = m_host.UndoRedo())
        undo->RegisterChange(col, row, m_oldCellText, value);
    TExtGridCells &cells = m_host.Cells();
    // Stored before the listeners hear of it, so they read it.
    cells.SetCellEx(col, row, value);
    // A covered cell of a merged block also writes its base cell, so both hold the value.
    if (!cells.IsBaseCell(col, row)) {
        const TPoint base = cells.BaseCell(col, row);
        cells.SetCellEx(base.X, base.Y, value);
    }
    if (changed)
        m_host.NotifyCellsChanged(TRect(col, row, col, row));
}

void TEditSession::ReopenAfterRefusal(int col, int row, const QString &text)
{
    // This is written as the edit's own, so a later Cancel does not report this restore.
    WriteOwn(col, row, text);
    m_validating = false;
    m_editing = true;
    // m_oldCol is the displayed column that Remember stored.
    m_host.ReopenEditor(m_oldCol);
    m_host.SetModified(m_oldModified);
}

TValidation TEditSession::Validate(const QString &newValue, bool wide)
{
    // This is the reentry guard: a validation started from inside a handler returns vnNone and
    // changes nothing.
    if (!m_editing || m_validating)
        return vnNone;
    // The flags flip before any host call, so handlers see a validation running and no edit.
    m_editing = false;
    m_validating = true;
    bool valid = true;
    TExtGridCells &cells = m_host.Cells();
    // Remember stored a displayed column, so it is converted here; the row is used as stored.
    const int c = cells.RealColIndex(m_oldCol);
    const int r = m_oldRow;
    // Each kind compares with its own remembered copy.
    const QString old = wide ? m_oldCellTextWide : m_oldCellText;
    if (!wide)
        m_newCellText = newValue;
    // With AlwaysValidate, an unchanged value still goes through the checker and the event.
    if (newValue != old || m_host.AlwaysValidate()) {
        TNavigation &navigation = m_host.Navigation();
        const bool advance = navigation.AdvanceOnEnter();
        if (!wide)
            navigation.SetAdvanceOnEnter(false);
        QString v = newValue;
        ICellChecker *checker = wide ? nullptr : cells.CellChecker();
        if (wide)
            m_host.UpdateCellCalc(c, r);
        if (checker && checker->AutoCorrect())
            v = checker->Correct(c, r, v);
        m_host.ValidateEvent(c, r, v, valid, wide);
        // What the cell gets counts, also a handler's change of an
        // unchanged text (the wide text: what was typed). A refused value
        // writes nothing, so it marks nothing.
        const bool changed = v != old;
        // Example: old "5", typed "5", handler sets "6". Plain kind: changed, so the row is
        // marked. Wide kind: newValue equals old, so nothing is marked.
        if (valid && (wide ? newValue != old : changed)) {
            m_host.SetGridModified(true);
            // Row marks are set only when the layout has fixed columns.
            const bool fixedCols = cells.Layout().FixedCols > 0;
            if (wide) {
                if (cells.ShowModified().Enabled() && fixedCols) {
                    cells.SetRowModified(cells.RealRowIndex(r), true); // the marks are kept by real row
                    m_host.RepaintCell(0, r);
                }
            } else if (fixedCols) {
                cells.SetRowModified(cells.RealRowIndex(m_host.Row()), true);
                if (cells.ShowModified().Enabled())
                    m_host.RepaintCell(0, m_host.Row());
            }
        }
        if (valid && !wide)
            m_host.UpdateCellCalc(c, r);
        // MarkError runs after changed was computed, so an error mark alone never counts as a
        // change.
        if (checker && checker->AutoMarkError())
            v = checker->MarkError(c, r, v);
        if (!wide)
            m_newCellText = v;
        navigation.SetAdvanceOnEnter(advance);
        if (valid) {
            if (wide) {
                cells.SetCellEx(c, r, v);
                if (changed)
                    m_host.NotifyCellsChanged(TRect(c, r, c, r));
            } else {
                Commit(c, r, v, changed);
            }
        } else {
            if (!wide)
                m_lastValidation = false;
            // This is read before the editor closes.
            const bool textEditor = !m_specialEditor && m_editMode;
            m_host.CloseEditorUnwritten();
            // The editor reopens with what the cell holds again: the old
            // text, or the handler's correction.
            const QString back = v != newValue ? v : old;
            if (!wide)
                m_newCellText = back;
            // Example: old "1", typed "2", refused unchanged gives back "1"; a handler that set
            // "3" gives back "3".
            ReopenAfterRefusal(c, r, back);
            if (!wide)
                m_host.ShowRefusalBalloon(textEditor);
        }
        // The remembered text is refreshed from the cell, refusals included, so the next
        // comparison uses what is stored.
        if (wide)
            m_oldCellTextWide = cells.GetGridCell(c, r);
        else
            m_oldCellText = cells.GetGridCell(c, r);
    }
    // This runs also when nothing changed, so the next validation starts from the current cell.
    m_host.GridStoreOldCellValue(m_host.Col(), m_host.Row());
    if (valid) {
        // The edit is over: nothing is left for a cancel.
        m_begin = TBegin();
    } else {
        // A refused value keeps the edit in progress and the snapshot, so Cancel still returns to
        // the first text.
        m_editing = true;
    }
    m_validating = false;
    // Only a valid plain validation ends the edit's frame.
    if (valid && !wide)
        m_host.ValidEnded();
    return valid ? vnValid : vnRefused;
}

} // namespace grid
