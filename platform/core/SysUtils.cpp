#include "SysUtils.h"

#include <cfenv>
#include <cmath>

namespace platform {

std::int64_t Round(double value)
{
    // std::nearbyint follows the current rounding mode; we must not depend on
    // process-wide state, so do the tie-to-even by hand.
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    double result;
    if (diff > 0.5)
        result = floorValue + 1.0;
    else if (diff < 0.5)
        result = floorValue;
    else
        result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    return static_cast<std::int64_t>(result);
}

std::int64_t Trunc(double value)
{
    return static_cast<std::int64_t>(std::trunc(value));
}

} // namespace platform
