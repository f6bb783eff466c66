#pragma once
// The clipboard keys' work as the grid's editing part calls it: copy, cut
// and paste of the selection through the string grid's own members.
// Stateless; one instance serves every grid of the process.

#include "grid/core/ExtStringGrid.h"

namespace grid {

class TGridClipboardService : public IGridClipboard {
public:
    void CopySelectionToClipboard(TExtStringGrid &grid) override { grid.CopySelectionToClipboard(); }
    void CutSelectionToClipboard(TExtStringGrid &grid) override { grid.CutSelectionToClipboard(); }
    void PasteSelectionFromClipboard(TExtStringGrid &grid) override { grid.PasteSelectionFromClipboard(); }
};

TGridClipboardService &GridClipboardService();

} // namespace grid
