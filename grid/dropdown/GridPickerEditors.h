#pragma once
// The detail, multi-column, colour, image and grid drop-downs as cell
// editors (TGridDropDownWrapper, GridDropDownWrapper.h).

#include "grid/dropdown/ExtColorPickerDropDown.h"
#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/dropdown/ExtDetailDropDown.h"
#include "grid/dropdown/ExtImagePickerDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"
#include "grid/dropdown/GridDropDownWrapper.h"

namespace grid {

class TGridDetailPickerDropDown : public TGridDropDownWrapper<TExtDetailDropDown> {
public:
    TGridDetailPickerDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridGridDropDown : public TGridDropDownWrapper<multicolumn::TExtMultiColumnDropDown> {
public:
    TGridGridDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridColorDropDown : public TGridDropDownWrapper<TExtColorPickerDropDown> {
public:
    TGridColorDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridImageDropDown : public TGridDropDownWrapper<TExtImagePickerDropDown> {
public:
    TGridImageDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridExtGridDropDown : public TGridDropDownWrapper<griddropdown::TCustomExtGridDropDown> {
public:
    TGridExtGridDropDown(TExtStringGrid *grid, TEditSession &session);
    // The popup's list grid; null until the popup has been built.
    TExtStringGrid *Grid() const { return GetGrid(); }
};

} // namespace grid
