#pragma once
// TPoint, TSize and TRect live in the core layer (QtCore only), so that the
// widget-free layouters and data cores use the same rectangle type.
#include "platform/core/Rect.h"
