#pragma once
// The common look of the program's push buttons (the main window's and the
// About box's): one place, so the two windows cannot drift apart.

#include "controls/button/FxButton.h"

inline void Apply_Button_Look(TFxButton *button)
{
    button->SetStyle(bsEncarta);
    button->SetColor(0xAD5C01);         // face
    button->SetHotTrackColor(0xFE9B2E); // under the mouse
    button->SetColorWhenDown(0x0080FF); // while pressed
    // White reads on the dark button face; the window's own text is black.
    button->SetFont(platform::TFont(QStringLiteral("Verdana"), 8, 0, platform::clWhite));
}
