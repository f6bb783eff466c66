/*
 * Measures list picker cells and whether the rows fit. Text extents come from `DrawText` with
 * `DT_CALCRECT` after the canvas takes the column's font, so each measured text leaves that font
 * on the canvas. `ListTotalWidth` relies on `ListRowsFit` to decide whether a scroll bar's width
 * is added.
 */
#include "grid/dropdown/ListPickerMeasure.h"

#include "platform/controls/ScreenInfo.h"

#include <algorithm>

namespace grid {

namespace {

bool ShowsImage(const TListColumn &column, int index, const TListItem &item, const platform::TCustomImageList *images)
{
    // An image counts only for an image column, an index below the item's text count, a
    // non-negative image index and a non-null image list.
    return column.ColumnType() == ctImage && index < item.Text().size() && item.ImageIndex() >= 0 && images;
}

} // namespace

int ListCellWidth(platform::TCanvas &canvas, const TListColumn &column, int index, const TListItem &item,
                  const platform::TCustomImageList *images)
{
    int w = 0;
    if (ShowsImage(column, index, item, images))
        w += images->Width() + 4;
    const QString text = item.Line(index);
    if (!text.isEmpty()) {
        canvas.Font = column.Font();
        // With `DT_CALCRECT` this rectangle is only a seed: `DrawText` resizes it to the text, and
        // just its width is read.
        platform::TRect r(0, 0, 1000, 500);
        canvas.DrawText(text, r, platform::DT_CALCRECT | platform::DT_SINGLELINE);
        w += r.Width() + 6;
    }
    return w;
}

int ListWrappedCellHeight(platform::TCanvas &canvas, const TListColumn &column, int index, int width,
                          const TListItem &item, const platform::TCustomImageList *images)
{
    int h = 0;
    if (ShowsImage(column, index, item, images))
        h = images->Height() + 6;
    const QString text = item.Line(index);
    if (!text.isEmpty()) {
        canvas.Font = column.Font();
        // The width is fixed so the text wraps inside it, and the computed height comes back in
        // `r`.
        platform::TRect r(0, 0, width, 500);
        canvas.DrawText(text, r, platform::DT_CALCRECT | platform::DT_WORDBREAK);
        h = std::max(h, r.Height() + 6);
    }
    return h;
}

bool ListRowsFit(const platform::TCustomGrid &list)
{
    int room = list.height();
    for (int row = 0; row < list.RowCount(); ++row) {
        room -= list.RowHeights(row);
        // Stops at the first row that overruns. Rows that exactly fill the height still fit:
        // height 100 with rows of 40 and 60 leaves 0.
        if (room < 0)
            return false;
    }
    return true;
}

int ListTotalWidth(const platform::TCustomGrid &list)
{
    int width = 0;
    for (int i = 0; i < list.ColCount(); ++i)
        width += list.ColWidths(i);
    if (!ListRowsFit(list))
        width += platform::ScreenInfo().VerticalScrollBarWidth();
    return width;
}

} // namespace grid
