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

#include "platform/controls/StdCtrls.h"

namespace grid {

class TGridCheckBox : public platform::TCheckBox, private IWrapperEdit {
public:
    // Parented to the grid, hidden; edits through the grid's edit session.
    TGridCheckBox(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    // The window is re-created before each show so that style changes
    // take effect; nothing of it outlives a showing here.
    void ReCreate() {}

protected:
    void KeyDown(quint16 &key, platform::TShiftState shift);
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString WrapperText() const override { return Caption(); }
    void SetWrapperText(const QString &text) override { SetCaption(text); }
    void SelectAllText() override {}
    void CaretToEnd() override {}
    int CaretPos() const override { return 0; }
    bool HasSelection() const override { return false; }
    QWidget *WrapperWidget() override { return this; }

    TEditorWrapper m_wrapper;
};

class TGridButton : public platform::TButton, private IWrapperEdit {
public:
    TGridButton(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    QString Text() const { return Caption(); }
    void SetText(const QString &value) { SetCaption(value); }
    void ReCreate() {}

protected:
    void KeyDown(quint16 &key, platform::TShiftState shift);
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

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
