#pragma once
// What the painter asks of an application object in a cell
// (AddInterfacedCell): its size, whether it is the cell's background (drawn
// before the text), and its drawing. The object is a TInterfacedPersistent
// that also implements this interface; one that does not draws nothing and
// takes no room.

#include "platform/core/Rect.h"

namespace platform {
class TCanvas;
}

namespace grid {

class TExtStringGrid;

class IInterfacedCell {
public:
    virtual ~IInterfacedCell() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual bool IsBackground() const = 0;
    virtual void Draw(platform::TCanvas &canvas, const platform::TRect &rect, TExtStringGrid *grid, bool selected,
                      int row, int col) = 0;
};

} // namespace grid
