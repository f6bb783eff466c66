/*
 * Hands out the process-wide clipboard service, made on the first call.
 */
#include "grid/data/GridClipboardService.h"

namespace grid {

TGridClipboardService &GridClipboardService()
{
    static TGridClipboardService service;
    return service;
}

} // namespace grid
