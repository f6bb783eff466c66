#pragma once
// How the two list pickers' lists measure their cells before an opening:
// the width an auto-size column needs for one item, and the height a
// word-wrapped cell needs. The header caption is never measured.

#include "grid/dropdown/ListPickerItems.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/grid/Grid.h"

#include <algorithm>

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

// The item a data row of an items-mode list shows (row 0 is the header);
// null past the items.
template <class Items> const TListItem *ListItemOfRow(const Items &items, int row)
{
    return row >= 1 && row - 1 < items.Count() ? items.Items(row - 1) : nullptr;
}

// The measuring both lists run before an opening. They descend from
// different grids, so it takes the list as the plain grid both share, the
// list's own copy of the columns (the measured widths go there, never into
// the drop-down's), and `rowItem(row)`, the item a data row shows (null for
// none).

// Column `index` and the list's width of it become the widest cell of the
// data rows (0 without any).
template <class Columns, class RowItem>
void AutoSizeListColumn(platform::TStringGrid &list, Columns &columns, int index, const RowItem &rowItem,
                        const platform::TCustomImageList *images)
{
    if (index < 0 || index >= columns.Count())
        return;
    TListColumn &column = *columns.Items(index);
    int widest = 0;
    for (int row = 1; row < list.RowCount(); ++row)
        if (const TListItem *item = rowItem(row))
            widest = std::max(widest, ListCellWidth(list.Canvas(), column, index, *item, images));
    column.SetWidth(widest);
    list.SetColWidths(index, widest);
}

// Every AutoSize column measured.
template <class Columns, class RowItem>
void AutoSizeListColumns(platform::TStringGrid &list, Columns &columns, const RowItem &rowItem,
                         const platform::TCustomImageList *images)
{
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Items(i)->AutoSize())
            AutoSizeListColumn(list, columns, i, rowItem, images);
}

// With a word-wrapped column, each data row as high as its highest wrapped
// cell and never lower than kMinWrappedRowHeight; nothing without one.
template <class Columns, class RowItem>
void SizeWrappedListRows(platform::TStringGrid &list, const Columns &columns, const RowItem &rowItem,
                         const platform::TCustomImageList *images)
{
    bool wraps = false;
    for (int i = 0; i < columns.Count(); ++i)
        wraps = wraps || columns.Items(i)->Wordwrap();
    if (!wraps)
        return;
    for (int row = list.FixedRows(); row < list.RowCount(); ++row) {
        const TListItem *item = rowItem(row);
        int h = kMinWrappedRowHeight;
        for (int i = 0; item && i < columns.Count(); ++i)
            if (columns.Items(i)->Wordwrap())
                h = std::max(h, ListWrappedCellHeight(list.Canvas(), *columns.Items(i), i, list.ColWidths(i), *item,
                                                      images));
        list.SetRowHeights(row, h);
    }
}

// Every row of a list fits its height (no vertical scroll bar needed).
// Asked of the list's own height: the popup sizes the list while it is
// hidden, before the grid's view is laid out again.
bool ListRowsFit(const platform::TCustomGrid &list);
// The columns' widths, and a vertical scroll bar when not every row fits.
int ListTotalWidth(const platform::TCustomGrid &list);

} // namespace grid
