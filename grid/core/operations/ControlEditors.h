#pragma once
// The two editors the grid places over a markup control of a cell while it
// is edited: a masked edit (EDIT, PASSWORD, MASK) and a combo box (COMBO).
// Each reports when the keyboard focus leaves it (OnExit: the grid writes
// the value into the control's tag); the combo does not count its own list
// taking the focus as leaving.
//
// Keys, over a grid: Enter ends the edit (OnExit) and gives the grid the
// focus; Tab ends it too, then with Navigation.AdvanceAuto the grid moves
// on as Enter would move it, otherwise the grid takes the focus. The edit
// claims Tab and leaves Enter to the window (it sees Enter only when the
// window does not use it); the combo claims Tab.

#include "platform/controls/MaskEdit.h"
#include "platform/controls/StdCtrls.h"

#include <functional>

namespace grid {

class TControlEdit : public platform::TCustomMaskEdit {
public:
    explicit TControlEdit(QWidget *parent = nullptr) : platform::TCustomMaskEdit(parent) {}
    std::function<void()> OnExit;

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyPress(QChar &key) override;
    void focusOutEvent(QFocusEvent *event) override;
};

class TControlCombo : public platform::TComboBox {
public:
    explicit TControlCombo(QWidget *parent = nullptr);
    std::function<void()> OnExit;
    // The user's choice of an entry (not the program's).
    std::function<void()> OnSelect;

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace grid
