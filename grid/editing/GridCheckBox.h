#pragma once
// The grid's check-box and push-button editors (edCheckBox, edButton).
//
// TGridCheckBox: a check box over the cell, shown unchecked with the
// cell's text as its caption; the grid writes nothing back from it. It
// toggles once per click, at the press (the release does not toggle
// again), and once per Space, as the key goes down. Enter, the page keys,
// End and the arrows close it and give the focus back to the grid: Enter
// then advances (with AdvanceOnEnter), Up and Down move the current cell;
// the others only close it. It claims no key; losing the focus closes it.
//
// TGridButton: a push button one pixel larger than the cell on every side,
// the cell's text as its caption. Its action (a left-button release, or
// Space released) asks the grid's EllipsClick for a new caption and writes
// it into the current cell. An arrow closes it and moves the grid's
// current cell as the arrow would; Escape closes it and puts back the text
// the cell had when editing started; losing the focus closes it.

#include "grid/editing/EditorWrapper.h"

#include "platform/controls/CustomControl.h"

#include <QCheckBox>
#include <QPushButton>

namespace grid {

// Both editors are native widgets on the input dispatcher: their keys and
// mouse buttons reach the hooks below first (the form's key preview and the
// window's dialog handling included, as for every other control); Qt's own
// button handling runs on what the hooks leave, and paints them.
class TGridCheckBox : public platform::TInputWidget<QCheckBox>, private IWrapperEdit {
public:
    // Parented to the grid, hidden; edits through the grid's edit session.
    TGridCheckBox(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    // The window is re-created before each show so that style changes
    // take effect; nothing of it outlives a showing here.
    void ReCreate() {}

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }

protected:
    bool WantSpecialKey(quint16 key, platform::TShiftState shift) override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DoExit() override;

private:
    QString WrapperText() const override { return Caption(); }
    void SetWrapperText(const QString &text) override { SetCaption(text); }
    void SelectAllText() override {}
    void CaretToEnd() override {}
    int CaretPos() const override { return 0; }
    bool HasSelection() const override { return false; }
    QWidget *WrapperWidget() override { return this; }

    TEditorWrapper m_wrapper;
    // Space is held: its auto-repeated presses toggle nothing.
    bool m_spaceHeld = false;
};

class TGridButton : public platform::TInputWidget<QPushButton>, private IWrapperEdit {
public:
    TGridButton(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    QString Text() const { return Caption(); }
    void SetText(const QString &value) { SetCaption(value); }
    void ReCreate() {}

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DoExit() override;

private:
    // Caption := EllipsClick(caption), written into the current cell.
    void ButtonAction();

    QString WrapperText() const override { return Caption(); }
    void SetWrapperText(const QString &text) override { SetCaption(text); }
    void SelectAllText() override {}
    void CaretToEnd() override {}
    int CaretPos() const override { return 0; }
    bool HasSelection() const override { return false; }
    QWidget *WrapperWidget() override { return this; }

    TEditorWrapper m_wrapper;
};

} // namespace grid
