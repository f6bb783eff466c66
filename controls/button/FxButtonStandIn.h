#pragma once
// Stand-in for the styled push button: a plain push button offering what
// the configurator's windows use (caption, click, modal result). The styled
// button replaces it; code using it does not change.

#include "platform/controls/Controls.h"

#include <QPushButton>

class TFxButton : public QPushButton, public platform::TControl {
public:
    explicit TFxButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    // A value other than mrNone closes the button's form with it when
    // the button is clicked.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) { m_modalResult = value; }

protected:
    bool event(QEvent *event) override;

private:
    int m_modalResult = 0;
};
