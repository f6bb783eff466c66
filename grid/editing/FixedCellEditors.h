#pragma once
// The editors of a fixed (header) cell: an edit box (TGridTransEdit) and a
// combo box (TGridTransCombo) that the grid's StartFixedEdit places over a
// fixed cell when MouseActions let the user edit fixed cells.
//
// Each knows the grid and the cell it edits (real column, row). StopEdit
// ends the edit: the grid's OnCellValidate may change or refuse the text; a
// refused text keeps the editor open on its cell (the grid's current cell
// moves there) and answers false; an accepted one fires OnEditingDone,
// goes into the fixed cell and hides the editor. A fixed cell's edit is no
// cell change: no OnCellsChanged, no undo, no modified row.
//
// Leaving the editor (the focus goes elsewhere) runs StopEdit. Enter does
// nothing in it; the other keys are the control's own. Its text changes
// fire the grid's OnEditChange with the fixed cell.

#include "platform/controls/ComboBox.h"
#include "platform/controls/MaskEdit.h"

namespace grid {

class TExtStringGrid;

// What both editors are: the grid and the fixed cell they edit, and how
// their edit ends. Made for the two bases below only.
template <class TBase> class TFixedCellEditorOf : public TBase {
public:
    // Parented to the grid, hidden.
    TFixedCellEditorOf(TExtStringGrid *grid, QWidget *parent);
    TExtStringGrid *Grid() const { return m_grid; }
    int Col() const { return m_col; }
    void SetCol(int value) { m_col = value; }
    int Row() const { return m_row; }
    void SetRow(int value) { m_row = value; }
    bool StopEdit();

protected:
    void KeyPress(QChar &key) override;
    void DoExit() override;
    void Change() override;

private:
    TExtStringGrid *m_grid;
    int m_col = -1;
    int m_row = -1;
};

class TGridTransEdit : public TFixedCellEditorOf<platform::TCustomMaskEdit> {
public:
    // Without a frame.
    explicit TGridTransEdit(TExtStringGrid *grid);
};

class TGridTransCombo : public TFixedCellEditorOf<platform::TCustomComboBox> {
public:
    explicit TGridTransCombo(TExtStringGrid *grid);
};

} // namespace grid
