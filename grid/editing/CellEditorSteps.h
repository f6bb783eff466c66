#pragma once
// A special editor that shows itself over a cell and writes its value back
// itself. The editor dispatch hands such a control the cell when it shows
// it (after placing nothing: the control does the whole showing) and when
// it is applied; the drop-down editors, which live above the editing
// library, are served this way (grid/dropdown/GridDropDownWrapper.h).

#include "platform/core/Rect.h"

#include <QString>

namespace grid {

class ICellEditorSteps {
public:
    virtual ~ICellEditorSteps() = default;
    // Col is the displayed column; R the cell's rectangle, W x H the size
    // the editor takes; Text the cell's edit text.
    virtual void ShowOverCell(int col, int row, const platform::TRect &r, int w, int h, const QString &text) = 0;
    // Write: the edit was not cancelled and the grid is in edit mode; the
    // dispatch hides the control afterwards.
    virtual void ApplyToCell(int realCol, int row, bool write) = 0;
};

} // namespace grid
