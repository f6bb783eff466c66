#pragma once
// The two editors the grid places over a markup control of a cell while it
// is edited: a masked edit (EDIT, PASSWORD, MASK) and a combo box (COMBO).
// Thin for now: each reports when the keyboard focus leaves it (OnExit);
// the combo does not count its own list taking the focus as leaving.

#include "platform/controls/MaskEdit.h"
#include "platform/controls/StdCtrls.h"

#include <functional>

namespace grid {

class TControlEdit : public platform::TCustomMaskEdit {
public:
    explicit TControlEdit(QWidget *parent = nullptr) : platform::TCustomMaskEdit(parent) {}
    std::function<void()> OnExit;

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

class TControlCombo : public platform::TComboBox {
public:
    explicit TControlCombo(QWidget *parent = nullptr);
    std::function<void()> OnExit;
    // The user's choice of an entry (not the program's).
    std::function<void()> OnSelect;

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace grid
