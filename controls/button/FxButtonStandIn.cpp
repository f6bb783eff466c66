#include "controls/button/FxButtonStandIn.h"

#include "platform/controls/Forms.h"

TFxButton::TFxButton(QWidget *parent) : QPushButton(parent), TControl(this)
{
    m_clickFromMouse = false;
    setAutoDefault(false);
    // FireClick runs first; the form gets the modal result afterwards, and only when the button's
    // window is a TForm.
    connect(this, &QPushButton::clicked, this, [this] {
        FireClick();
        if (m_modalResult != platform::mrNone)
            if (auto *form = dynamic_cast<platform::TForm *>(window()))
                form->SetModalResult(m_modalResult);
    });
}

bool TFxButton::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QPushButton::event(event);
}
