#pragma once
// The string grid's text editor (TExtInplaceEdit): the platform grid's
// in-place editor with the rules of the grid's text kinds.
//
// - Typing follows the kind's character rules (EditCharRules.h); refused
//   characters beep or are dropped. Pasting takes the whole text or none.
// - LengthLimit (the grid's MaxEditLength, 0: none) blocks typing and
//   pasting past it; loaded text is never cut.
// - Each change the user makes is written into the current cell at once;
//   Escape puts back the text the cell had when it was entered.
// - Enter, Tab (when the grid's editors want it), Up on the first line and
//   Down on the last validate the text (the grid's ValidateCell) before the
//   grid moves; a refused value keeps the editor open with the text the
//   validation settled on.
// - Losing the focus to another window validates and closes; losing it at
//   all announces the end of editing once (OnEditingDone, then the posted
//   OnEditCellDone).
// - With the grid's Lookup on, typing completes from LookupItems.
// - Ctrl+Enter types a line break where the grid allows it (AllowCtrlEnter
//   with WordWrap or Multilinecells) and is dropped elsewhere.
// - With CursorWalkEditor, Left at the start and Right at the end walk into
//   the neighbouring cell; Shift with them validates and hands the keys
//   back to the grid.
// - With AdvanceAuto, a full text (MaxEditLength reached with
//   AdvanceOnEnter, or a filled edit mask) gives Enter to the grid.
// - SizeWhileTyping sizes the column and the row as the text grows.

#include "platform/grid/InplaceEdit.h"

namespace grid {

class TEditSession;
class TExtStringGrid;

class TExtInplaceEdit : public platform::TInplaceEdit {
public:
    // Edits the grid's cells through the grid's edit session.
    TExtInplaceEdit(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *ExtGrid() const { return m_grid; }
    int LengthLimit() const { return MaxLength(); }
    void SetLengthLimit(int value) { SetMaxLength(value); }
    bool VAlign() const { return m_vAlign; }
    void SetVAlign(bool value);
    // The displayed column and real row the editor was filled for.
    int ColE() const { return m_colE; }
    int RowE() const { return m_rowE; }

    void UpdateContents() override;
    // Inside the current cell's grid lines, its text where the cell paints
    // it.
    void BoundsChanged() override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void DblClick(int x, int y) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Validates the text; a refused one stays with the validated text
    // (selected or caret at the end). False when refused.
    bool ValidateText();
    // The text the refusal settled on, selected or with the caret at the
    // end; the remembered old text stays what it was.
    void ShowRefused(const QString &oldText);
    void UserChanged();
    void DoChange();
    // Ctrl+Enter may break the line.
    bool CtrlEnterAllowed() const;
    // The row made high enough for the text and one more line.
    void SizeRowForNewLine();
    // The column and row follow the text after a key.
    void SizeWhileTyping();
    // Left at the start or Right at the end (since the key went down)
    // walks out of the editor; true when the key was used.
    bool CursorWalk(quint16 &key, platform::TShiftState shift);
    // Shift+Left at the start or Shift+Right at the end: validated, the
    // editor closes and the grid takes the focus; true when handled.
    bool ShiftLeave(quint16 &key, platform::TShiftState shift);
    // A full text gives Enter to the grid (AdvanceAuto).
    void AutoAdvance();
    // The grid hears of the text and caret after a key.
    void ReportCaret();

    TExtStringGrid *m_grid;
    TEditSession &m_session;
    bool m_vAlign = false;
    bool m_gotFocus = false;
    bool m_workMode = true;
    int m_selKeyDown = 0;
    int m_colE = -1;
    int m_rowE = -1;
};

} // namespace grid
