#pragma once
// The office files' workbook reader as the grid's service (what a
// workbook dropped on the grid loads through).

#include "grid/core/GridServices.h"

namespace grid {

class TGridWorkbookService : public IGridWorkbooks {
public:
    void LoadFromXLS(TExtStringGrid &grid, const QString &fileName) override;
};

TGridWorkbookService &GridWorkbookService();

} // namespace grid
