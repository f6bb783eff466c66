#pragma once
// The grid's edit-with-button editors, following the editor wrapper steps
// (EditorWrapper.h).
//
// TGridEditBtn (edEditBtn, edNumericEditBtn, edFloatEditBtn,
// edMaskEditBtn): the button and F4 run the grid's ellipsis action
// (EllipsClick, which fires OnEllipsClick): its text replaces the edit's,
// selected (StopEditAfterClick then closes the editor). Typed characters
// follow the kind's filter (EditBtnRules.h). Enter, Tab, Up and Down
// validate: the edit then shows the validated text; refused, it stays
// open with that text selected. Escape undoes the edit. Left at the start
// and Right at the end walk into the neighbouring cell
// (Navigation.CursorWalkEditor); typing completes from the grid's
// LookupItems (with Lookup on). A paste goes through the grid's paste
// events, loses a closing line break, and is written into the cell at
// once. The cell follows the typing with the live update on.
//
// TGridUnitEditBtn (edUnitEditBtn, edNumericUnitEditBtn,
// edFloatUnitEditBtn): the number and its unit; the button runs the
// ellipsis action, then offers the units. Enter, Tab, Up and Down validate
// the number and unit together; refused, the cell's text comes back split
// into number and unit. Enter advances with AdvanceOnEnter, Tab (goTabs
// only) by the grid's Tab step.
//
// Both close, applying their value, when they lose the focus.

#include "grid/editing/EditorWrapper.h"
#include "grid/editing/EsgEdit.h"

namespace grid {

class TGridEditBtn : public TEsgEditBtn, private IWrapperEdit {
public:
    TGridEditBtn(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    void ReCreate() {}
    bool WorkMode() const { return m_workMode; }
    bool StopEditAfterClick() const { return m_stopEditAfterClick; }
    void SetStopEditAfterClick(bool value) { m_stopEditAfterClick = value; }

    // The button's action: the grid's ellipsis text, selected.
    void EditBtnClick(platform::TObject *sender);

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void PasteFromClipboard() override;
    void DblClick(int x, int y) override;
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

    void DoLookup();

    TEditorWrapper m_wrapper;
    bool m_workMode = true;
    bool m_stopEditAfterClick = false;
    int m_selKeyDown = 0;
};

class TGridUnitEditBtn : public TEsgUnitEditBtn, private IWrapperEdit {
public:
    TGridUnitEditBtn(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    void ReCreate() {}

    void EditBtnClick(platform::TObject *sender);

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void DoExit() override;

private:
    QString WrapperText() const override { return TextAndUnit(); }
    void SetWrapperText(const QString &text) override { SetTextAndUnit(text); }
    void SelectAllText() override { SelectAll(); }
    void CaretToEnd() override { SetSelStart(static_cast<int>(Text().size())); }
    int CaretPos() const override { return SelStart(); }
    bool HasSelection() const override { return SelLength() > 0; }
    QWidget *WrapperWidget() override { return this; }

    TEditorWrapper m_wrapper;
};

} // namespace grid
