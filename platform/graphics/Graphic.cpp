/*
 * Notifies the OnChange handler, when one is set, with the graphic as sender.
 */
#include "platform/graphics/Graphic.h"

namespace platform {

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace platform
