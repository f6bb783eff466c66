#pragma once
// One cell edit of a string grid (TEditSession): what the grid remembers
// while an editor is over a cell, and the named steps that change it.
//
// It owns the edit's flags (editing, validating, the edit mode and the
// editor kind, a special editor shown and live, the live update switch,
// editor loads that report no change), the values remembered for the
// validation (the cell, its stored text, the grid's Modified flag), the
// text the cell had when it was entered (the cell cache), the text the last
// validation settled on, the character that started the edit, and the
// editor control that is open. The grid's editing part and the editors
// read and change the edit through it; nothing else keeps edit state.
//
// Transitions:
// - Begin: an editor opens on a cell. Besides the values compared by the
//   validation, the cell's stored text, its row's modified flag, the grid's
//   GridModified flag and the undo history are remembered: Cancel puts them
//   back. An edit that is still in progress (reopened after a refusal)
//   keeps what it remembered.
// - TextChanged: the editor's text changed as the user typed; with the
//   live update on, the cell follows it (through the model, no undo, no
//   report), then the grid's OnEditChange.
// - Validate: the edited value is compared with the remembered one, the
//   application validates it, and it is committed or refused.
// - Commit (inside Validate): the only step that writes a validated value,
//   records its undo entry, marks the row and the grid modified and
//   reports the cell (once, when the value changed).
// - Cancel: the cell gets back the text it had when the edit began,
//   through the model, whoever wrote it meanwhile (the live update, an
//   event handler); the row's modified flag, GridModified and the undo
//   history are as they were. The cell is reported once when something
//   other than this edit had written it; an edit that only typed stays
//   silent.
// - ReopenAfterRefusal (inside Validate): a refused value's cell holds the
//   old text or the handler's correction, the current cell goes back to
//   the edited one and the editor opens again, the edit still in progress.
// - Apply: a closing editor's value is written into its cell (through
//   the model; nothing when the cell holds it already).
//
// Every write reaches the cell model (SetCellEx) by real column, in the
// cell the user sees (a merged cell's base cell); no write touches a
// hidden row's or column's cell.
//
// The session knows its grid through IEditSessionHost only, so its rules
// run without a widget.

#include "grid/core/ExtGridCells.h"
#include "grid/core/GridTypes.h"
#include "grid/core/UndoRedo.h"

#include <QChar>
#include <QString>

class QWidget;

namespace grid {

class TNavigation;

// The grid as an edit sees it.
class IEditSessionHost {
public:
    virtual ~IEditSessionHost() = default;

    virtual TExtGridCells &Cells() = 0;
    // The current cell: displayed column, displayed row.
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    virtual TNavigation &Navigation() = 0;
    // Null when the grid records no undo.
    virtual TExtGridUndoRedo *UndoRedo() const = 0;
    virtual bool AlwaysValidate() const = 0;
    // OnCellValidate (Wide: OnCellValidateWide): the application may change
    // Value and clear Valid.
    virtual void ValidateEvent(int col, int row, QString &value, bool &valid, bool wide) = 0;
    virtual void UpdateCellCalc(int col, int row) = 0;
    // The grid's Modified and GridModified flags.
    virtual bool Modified() const = 0;
    virtual void SetModified(bool value) = 0;
    virtual bool GridModified() const = 0;
    virtual void SetGridModified(bool value) = 0;
    // The grid's change notification (OnCellsChanged, the notifiers, the
    // footer).
    virtual void NotifyCellsChanged(const platform::TRect &cells) = 0;
    // A displayed cell.
    virtual void RepaintCell(int col, int row) = 0;
    // OnEditChange with the current cell.
    virtual void EditChanged(const QString &text) = 0;
    // A refused value: the text editor closes without writing (a special
    // editor stays); then, once the cell holds the text it gets back, the
    // current cell moves to the edited cell's column and the editor opens
    // again over it. The balloon explains the refusal.
    virtual void CloseEditorUnwritten() = 0;
    virtual void ReopenEditor(int col) = 0;
    virtual void ShowRefusalBalloon(bool textEditor) = 0;
    // A valid value ended the edit (the focus frame goes).
    virtual void ValidEnded() = 0;
    // The grid's StoreOldCellValue (overridable): a validation ends by
    // remembering the current cell for the next one.
    virtual void GridStoreOldCellValue(int col, int row) = 0;
};

enum TValidation { vnNone, vnValid, vnRefused };

class TEditSession {
public:
    explicit TEditSession(IEditSessionHost &host) : m_host(host) {}
    TEditSession(const TEditSession &) = delete;
    TEditSession &operator=(const TEditSession &) = delete;

    IEditSessionHost &Host() const { return m_host; }

    // ---- the edit's flags
    // An editor of the grid's dispatch is open.
    bool EditMode() const { return m_editMode; }
    void SetEditMode(bool value) { m_editMode = value; }
    // An edit is in progress and not yet validated.
    bool Editing() const { return m_editing; }
    // An edit that ends lets Begin's values go.
    void SetEditing(bool value);
    // A validation runs (it cannot nest; no editor opens meanwhile).
    bool Validating() const { return m_validating; }
    void SetValidating(bool value) { m_validating = value; }
    // The kind of the editor shown or last shown (the grid's EditControl).
    TEditorType Kind() const { return m_kind; }
    void SetKind(TEditorType value) { m_kind = value; }
    // A special (non-text) editor is shown, and it is live.
    bool SpecialEditor() const { return m_specialEditor; }
    void SetSpecialEditor(bool value) { m_specialEditor = value; }
    bool EditActive() const { return m_editActive; }
    void SetEditActive(bool value) { m_editActive = value; }
    // The cell follows the typing of a text editor (set the first time one
    // opens, never cleared).
    bool ShowEditProcess() const { return m_showEditProcess; }
    void SetShowEditProcess(bool value) { m_showEditProcess = value; }
    // An editor's text is being loaded: its changes are not reported.
    bool NoEditChange() const { return m_noEditChange; }
    void SetNoEditChange(bool value) { m_noEditChange = value; }
    // The edit started on the cell entered last (the grid's FEntered).
    bool Entered() const { return m_entered; }
    void SetEntered(bool value) { m_entered = value; }
    // A special editor is being applied.
    bool BlockKill() const { return m_blockKill; }
    void SetBlockKill(bool value) { m_blockKill = value; }
    // False after a refused validation, until an editor shows again.
    bool LastValidation() const { return m_lastValidation; }
    void SetLastValidation(bool value) { m_lastValidation = value; }
    // The character that started the edit (null: none).
    QChar StartEditChar() const { return m_startEditChar; }
    void SetStartEditChar(QChar value) { m_startEditChar = value; }
    // The special editor control shown (null: none).
    QWidget *EditCtrl() const { return m_editCtrl; }
    void SetEditCtrl(QWidget *value) { m_editCtrl = value; }

    // ---- remembered values
    // The displayed column and the row of the value the validation compares
    // with, and that value (the stored text).
    int OldCol() const { return m_oldCol; }
    int OldRow() const { return m_oldRow; }
    QString OldCellText() const { return m_oldCellText; }
    void SetOldCellText(const QString &value) { m_oldCellText = value; }
    // The current cell's text when it was entered.
    QString CellCache() const { return m_cellCache; }
    void SetCellCache(const QString &value) { m_cellCache = value; }
    // The text the last validation settled on.
    QString NewCellText() const { return m_newCellText; }
    // Remembers a cell (displayed column, row) as the value the next
    // validation compares with (the grid's StoreOldCellValue).
    void Remember(int col, int row);

    // ---- transitions
    // An editor opens on the current cell (see the file comment).
    void Begin();
    // Whether Begin's values are held (an edit that Cancel can undo).
    bool Begun() const { return m_begin.Active; }
    void TextChanged(const QString &text);
    // Wide: the wide-text validation. vnNone when no edit is in progress
    // or a validation runs already (nothing happens then).
    TValidation Validate(const QString &newValue, bool wide = false);
    void Cancel();
    // Cancel ran since the last Begin: a closing editor applies nothing.
    bool Cancelled() const { return m_cancelled; }
    // A closing editor's text for a cell (real column, displayed row).
    void Apply(int col, int row, const QString &text);
    // The edit ended without a validation (applied or closed): Begin's
    // values are let go.
    void Forget() { m_begin = TBegin(); }

private:
    struct TBegin {
        bool Active = false;
        int Col = -1;     // real column of the base cell
        int RealRow = -1; // real row of the base cell
        QString Text;
        // What this edit itself last wrote (or Text).
        QString Own;
        bool RowModified = false;
        bool GridModified = false;
        bool HasUndo = false;
        TExtGridUndoRedo::THistory Undo;
    };

    // The base cell of the current cell, real column and displayed row.
    platform::TPoint CurrentBaseCell() const;
    // The stored text of a real cell, hidden rows included.
    QString StoredText(int col, int realRow) const;
    // Writes a real cell's text through the model.
    void Write(int col, int realRow, const QString &text);
    // Writes a cell's text (real column, displayed row; a merged cell's
    // base cell) for this edit itself: Cancel does not report its return.
    void WriteOwn(int col, int row, const QString &text);
    void Commit(int col, int row, const QString &value, bool changed);
    void ReopenAfterRefusal(int col, int row, const QString &text);

    IEditSessionHost &m_host;
    bool m_editMode = false;
    bool m_editing = false;
    bool m_validating = false;
    TEditorType m_kind = edNormal;
    bool m_specialEditor = false;
    bool m_editActive = false;
    bool m_showEditProcess = false;
    bool m_noEditChange = false;
    bool m_entered = false;
    bool m_blockKill = false;
    bool m_lastValidation = true;
    QChar m_startEditChar;
    QWidget *m_editCtrl = nullptr;
    bool m_cancelled = false;
    int m_oldCol = -1;
    int m_oldRow = -1;
    QString m_oldCellText;
    QString m_oldCellTextWide;
    bool m_oldModified = false;
    QString m_cellCache;
    QString m_newCellText;
    TBegin m_begin;
};

} // namespace grid
