#pragma once
// The grid's spin editor (edSpinEdit, edFloatSpinEdit, edTimeSpinEdit,
// edDateSpinEdit): the spin edit of EsgSpin.h over a cell, following the
// editor wrapper steps (EditorWrapper.h).
//
// Enter, Escape and (with goTabs only) Tab are its own. Enter and Tab
// validate the text: refused, the cell's text comes back with the caret
// at its end and the grid does not advance; accepted, the editor closes
// and the grid moves on (Tab with goTabs by TabAdvance). Escape undoes the
// edit and closes the editor on the cell as it was. Up, Down and the page
// keys step the value and leave the editor open; every button click and
// step key fires the grid's spin event of the type (OnSpinClick,
// OnFloatSpinClick, OnDateSpinClick, OnTimeSpinClick). End and Home set
// an integer or float to its minimum and maximum (and fire OnSpinClick
// with UpDown false). Losing the focus closes the editor.

#include "grid/editing/EditorWrapper.h"
#include "grid/editing/EsgSpin.h"

namespace grid {

class TGridSpin : public TEsgSpinEdit, private IWrapperEdit {
public:
    TGridSpin(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    // Nothing of the control outlives a showing: a no-op kept for the
    // grid's showing steps.
    void ReCreate() {}

    void UpClick(platform::TObject *sender) override;
    void DownClick(platform::TObject *sender) override;

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void WMChar(QChar &ch) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void Change() override;
    void DoExit() override;

private:
    QString WrapperText() const override { return Text(); }
    void SetWrapperText(const QString &text) override { SetText(text); }
    void SelectAllText() override { SelectAll(); }
    void CaretToEnd() override { SetSelStart(static_cast<int>(Text().size())); }
    int CaretPos() const override { return SelStart(); }
    bool HasSelection() const override { return SelLength() > 0; }
    QWidget *WrapperWidget() override { return this; }

    // The grid's spin event of the type, for a click up or down.
    void SpinClicked(bool up);

    TEditorWrapper m_wrapper;
};

} // namespace grid
