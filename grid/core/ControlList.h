#pragma once
// The controls placed in grid cells: one item per control with its cell.
// The list owns its items, never their controls.

#include "platform/core/Persistent.h"

#include <memory>
#include <vector>

class QObject;

namespace platform {
class TControl;
}

namespace grid {

class TControlItem : public platform::TObject {
public:
    TControlItem(int x, int y, platform::TControl *control) : X(x), Y(y), Control(control) {}

    int X;                       // the cell's column
    int Y;                       // the cell's row
    platform::TControl *Control; // not owned
};

class TControlList : public platform::TObject {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    void AddControl(int x, int y, platform::TControl *control);
    // Index of the first item for that cell, or -1.
    int ControlIndex(int x, int y) const;
    // EListError out of range.
    TControlItem *GetControl(int index) const;
    // Frees the item (not its control) and takes it out; EListError out of range.
    void RemoveControl(int index);
    // Whether some item's control is the window Handle.
    bool HasHandle(const QObject *handle) const;

private:
    std::vector<std::unique_ptr<TControlItem>> m_items;
};

} // namespace grid
