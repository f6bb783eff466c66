#include "grid/suite/StandardServices.h"

#include "grid/core/GridEditing.h"
#include "grid/core/GridServices.h"
#include "grid/core/model/Calculations.h"
#include "grid/data/GridClipboardService.h"
#include "grid/data/GridFileServices.h"
#include "grid/core/model/GridFiltering.h"
#include "grid/data/GridSorter.h"
#include "grid/data/GridWorkbookService.h"
#include "grid/dropdown/GridDropDownAccessors.h"
#include "grid/editing/EditDispatch.h"

namespace grid {

void InstallStandardGridServices()
{
    // One of each for the whole program: the services keep no state of
    // their own between calls.
    static TGridSorter sorting;
    static TGridFiltering filtering;
    static TColumnStatistics statistics;
    // The editing library's editors and the drop-down editors, which live
    // above it.
    static const TEditorFactory editors = [] {
        TEditorFactory factory = TEditorFactory::Standard();
        RegisterDropDownEditors(factory);
        return factory;
    }();
    SetDefaultGridEditing(
        [](TExtStringGrid &grid) -> std::unique_ptr<IGridEditing> {
            return std::make_unique<TGridEditDispatch>(grid, editors);
        });
    TGridServices services;
    services.Sorting = &sorting;
    services.Filtering = &filtering;
    services.Statistics = &statistics;
    services.ColumnSizes = &ColumnSizeStore();
    services.Files = &GridFileService();
    services.Workbooks = &GridWorkbookService();
    services.Clipboard = &GridClipboardService();
    SetDefaultGridServices(services);
}

} // namespace grid
