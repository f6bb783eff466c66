/*
 * Turns measured sizes into the selector's geometry: the cell size from the largest image and
 * caption, a row-major grid of those cells with the panel's size, hit tests on that grid,
 * navigation targets, the count of whole visible rows and a vertical scroll position. Nothing here
 * keeps state.
 */
#include "grid/dropdown/ItemSelectorLayout.h"

#include <algorithm>

namespace grid {

TSize ItemCellSize(TItemLayout layout, int w, int h, int tw, int th, int itemOffsetX, int itemOffsetY,
                   int captionGap)
{
    if (tw > 0)
        tw += 4;
    TSize s;
    if (layout == ilCaptionLeft || layout == ilCaptionRight) {
        // Worked example: ilCaptionRight, 16 x 16 image, 30 x 12 caption, offsets 4 and gap 4: tw
        // becomes 34, so cx = 8 + 16 + 4 + 34 = 62 and cy = max(12, 16) + 8 = 24.
        s.cx = 2 * itemOffsetX + std::max(w, 0) + (w > 0 && tw > 0 ? captionGap : 0) + std::max(tw, 0);
        s.cy = std::max(th, h) + 2 * itemOffsetY;
    } else {
        s.cx = std::max(tw, w) + 2 * itemOffsetX;
        s.cy = 2 * itemOffsetY + std::max(h, 0) + (h > 0 && th >= 1 ? captionGap : 0) + (th >= 1 ? th : 0);
    }
    return s;
}

TItemCells LayoutItemCells(int count, const TSize &cellSize, int columns, int offsetX, int offsetY)
{
    TItemCells cells;
    if (count <= 0) {
        cells.Width = 100;
        cells.Height = 50;
        return cells;
    }
    cells.Rects.reserve(std::size_t(count));
    int x = offsetX;
    int y = offsetY;
    int c = 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        cells.Rects.emplace_back(x, y, x + cellSize.cx, y + cellSize.cy);
        ++c;
        // Stopping at the last cell keeps x and y on its row, so the panel size below counts that
        // row once.
        if (i == count - 1)
            break;
        if (c < columns) {
            x += cellSize.cx;
        } else {
            widest = std::max(widest, x);
            x = offsetX;
            y += cellSize.cy;
            c = 0;
        }
    }
    widest = std::max(widest, x);
    cells.Height = y + cellSize.cy + offsetY;
    // For 5 cells of 62 x 24, 2 columns, offsets 2: rows start at y 2, 26 and 50, widest is 64, so
    // the panel is 64 + 62 + 2 = 128 wide and 50 + 24 + 2 = 76 high.
    cells.Width = widest + cellSize.cx + offsetX;
    return cells;
}

int ItemAtPos(const std::vector<TRect> &rects, int x, int y)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TRect &r = rects[i];
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return int(i);
    }
    return -1;
}

std::optional<int> NextItem(int current, int count)
{
    if (count <= 0)
        return std::nullopt;
    const int target = current < 0 ? 0 : current + 1;
    if (target >= count)
        return std::nullopt;
    return target;
}

std::optional<int> PreviousItem(int current, int count)
{
    if (count <= 0)
        return std::nullopt;
    // With nothing selected, previous also goes to item 0 rather than to -2.
    const int target = current < 0 ? 0 : current - 1;
    if (target < 0)
        return std::nullopt;
    return target;
}

int VisibleItemCount(int height, bool horizontalBarShown, int itemHeight, int columns)
{
    // An item height of 0 (only a size handler can report one) shows no
    // whole row: no division by it.
    if (itemHeight <= 0)
        return 0;
    const int h = horizontalBarShown ? height - 20 : height;
    return h / itemHeight * columns;
}

std::optional<int> ScrollIntoViewPosition(int top, int bottom, int margin, int clientHeight, int position)
{
    top -= margin;
    bottom += margin;
    if (top < 0)
        return position + top;
    if (bottom > clientHeight) {
        // Clamping the bottom to top + clientHeight makes the result position + top, so a tall
        // item aligns its top.
        if (bottom - top > clientHeight)
            bottom = clientHeight + top;
        return position + bottom - clientHeight;
    }
    return std::nullopt;
}

} // namespace grid
