#pragma once
// The colours of a self-drawn editor button (the spin buttons, the button
// of an edit): ButtonColor set switches the plain-colour drawing on; the
// hot and down colours apply while the pointer is over it and while it is
// pressed. All clNone at first.

#include "platform/graphics/Graphics.h"

namespace grid {

struct TButtonColors {
    platform::TColor ButtonColor = platform::clNone;
    platform::TColor ButtonColorHot = platform::clNone;
    platform::TColor ButtonColorDown = platform::clNone;
    platform::TColor ButtonBorderColor = platform::clNone;
    platform::TColor ButtonTextColor = platform::clNone;
    platform::TColor ButtonTextColorHot = platform::clNone;
    platform::TColor ButtonTextColorDown = platform::clNone;
};

} // namespace grid
