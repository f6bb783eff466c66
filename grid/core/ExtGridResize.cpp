// The string grid's columns following its size: widths scaled with the
// control (ColumnSize.SynchWithGrid) and the stretch column filling it.

#include "grid/core/ExtStringGrid.h"

#include <cmath>

namespace grid {

void TExtStringGrid::SizeColumnsWithGrid()
{
    if (FOldSize > 0 && m_columnSize.SynchWithGrid()) {
        HideInplaceEdit();
        // Scaled against the widths and the control's width recorded at
        // loading, so repeated resizes do not pile up rounding.
        const double factor = double(width()) / double(FOldSize);
        const bool normalOnly = m_columnSize.SynchNormalCellsOnly();
        const int from = normalOnly ? TBaseGrid::FixedCols() : 0;
        const int to = normalOnly ? ColCount() - FixedRightCols() - 1 : ColCount() - 1;
        for (int c = std::max(0, from); c <= to && c < m_origColSizes.Count(); ++c)
            SetColWidths(c, static_cast<int>(std::trunc(m_origColSizes[c] * factor)));
    }
    if (m_columnSize.Stretch() && (FScrollBarAlways == saNone || FScrollBarAlways == saVert) && ColCount() > 0) {
        int stretch = m_columnSize.StretchColumn();
        if (stretch == -1)
            stretch = ColCount() - 1;
        if (stretch < 0 || stretch >= ColCount())
            return;
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != stretch)
                others += ColWidths(c);
        if (others < width())
            StretchColumn(stretch);
    }
}

} // namespace grid
