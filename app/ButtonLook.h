#pragma once
// The common look of the program's push buttons (the main window's and the
// About box's): one place, so the two windows cannot drift apart.

#include "app/WindowLook.h"
#include "controls/button/FxButton.h"

inline void Apply_Button_Look(TFxButton *button)
{
    button->SetStyle(bsEncarta);
    button->SetColor(Band_Color);       // face
    button->SetHotTrackColor(0xFE9B2E); // under the mouse
    button->SetColorWhenDown(0x0080FF); // while pressed
    // White reads on the dark button face; the window's own text is black.
    button->SetFont(platform::TFont(Window_Font_Name, 8, 0, platform::clWhite));
}
