#include "grid/dropdown/GridPickerEditors.h"

namespace grid {

TGridDetailPickerDropDown::TGridDetailPickerDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edDetailDropDown)
{
}

TGridGridDropDown::TGridGridDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edGridDropDown)
{
}

TGridColorDropDown::TGridColorDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edColorPickerDropDown)
{
}

TGridImageDropDown::TGridImageDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edImagePickerDropDown)
{
}

TGridExtGridDropDown::TGridExtGridDropDown(TExtStringGrid *grid, TEditSession &session)
    : TGridDropDownWrapper(grid, session, edExtGridDropDown)
{
}

} // namespace grid
