#include "grid/suite/StandardServices.h"

#include "grid/core/GridEditing.h"
#include "grid/core/GridServices.h"
#include "grid/data/Calculations.h"
#include "grid/data/GridClipboardService.h"
#include "grid/data/GridFileServices.h"
#include "grid/data/GridFiltering.h"
#include "grid/data/GridSorter.h"
#include "grid/editing/EditDispatch.h"

namespace grid {

void InstallStandardGridServices()
{
    // One of each for the whole program: the services keep no state of
    // their own between calls.
    static TGridSorter sorting;
    static TGridFiltering filtering;
    static TColumnStatistics statistics;
    SetDefaultGridEditing(MakeGridEditDispatch);
    TGridServices services;
    services.Sorting = &sorting;
    services.Filtering = &filtering;
    services.Statistics = &statistics;
    services.ColumnSizes = &ColumnSizeStore();
    services.Files = &GridFileService();
    services.Clipboard = &GridClipboardService();
    SetDefaultGridServices(services);
}

} // namespace grid
