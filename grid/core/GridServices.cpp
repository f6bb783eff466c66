/*
 * Keeps the process-wide default service pointers in one function-local static, built empty on
 * first use; setting the defaults overwrites all seven pointers at once.
 */
#include "grid/core/GridServices.h"

namespace grid {

namespace {

TGridServices &Defaults()
{
    static TGridServices services;
    return services;
}

} // namespace

void SetDefaultGridServices(const TGridServices &services) { Defaults() = services; }

const TGridServices &DefaultGridServices() { return Defaults(); }

} // namespace grid
