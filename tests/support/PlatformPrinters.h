#pragma once
// Readable platform values in test failure messages (found through
// argument-dependent lookup, hence in the platform namespace). The tests
// that use it link platform_core.

#include "platform/core/Rect.h"

#include <ostream>

namespace platform {

inline void PrintTo(const TRect &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

inline void PrintTo(const TPoint &p, std::ostream *os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

} // namespace platform
