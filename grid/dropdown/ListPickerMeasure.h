#pragma once
// How the two list pickers' lists measure their cells before an opening:
// the width an auto-size column needs for one item, and the height a
// word-wrapped cell needs. The header caption is never measured.

#include "grid/dropdown/ListPickerItems.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/grid/Grid.h"

namespace grid {

// Word-wrapped rows are never lower than this.
constexpr int kMinWrappedRowHeight = 24;

// The width of column `index` for `item`: the image and 4 pixels when the
// column shows images and the item has one, then the single-line text and 6
// pixels when the text is not empty; 0 for neither. The canvas takes the
// column's font.
int ListCellWidth(platform::TCanvas &canvas, const TListColumn &column, int index, const TListItem &item,
                  const platform::TCustomImageList *images);

// The height of word-wrapped column `index`, `width` wide, for `item`: the
// larger of the image and 6 pixels and the wrapped text and 6 pixels; 0 for
// neither. The canvas takes the column's font.
int ListWrappedCellHeight(platform::TCanvas &canvas, const TListColumn &column, int index, int width,
                          const TListItem &item, const platform::TCustomImageList *images);

// Every row of a list fits its height (no vertical scroll bar needed).
// Asked of the list's own height: the popup sizes the list while it is
// hidden, before the grid's view is laid out again.
bool ListRowsFit(const platform::TCustomGrid &list);
// The columns' widths, and a vertical scroll bar when not every row fits.
int ListTotalWidth(const platform::TCustomGrid &list);

} // namespace grid
