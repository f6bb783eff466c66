/*
 * Hands out one shared profile built from the struct's default values.
 */
#include "platform/core/PlatformProfile.h"

namespace platform {

const TPlatformProfile &TPlatformProfile::Default()
{
    static const TPlatformProfile profile;
    return profile;
}

} // namespace platform
