#pragma once
// The item selector's geometry without a widget: the size of one cell from
// the largest image and caption, the cells laid out in rows, hit testing,
// the targets of keyboard navigation, how many items show, and the scroll
// position that brings an item into view. The selector widgets measure
// (fonts, pictures) and paint; every number they place comes from here.

#include "platform/core/Rect.h"

#include <optional>
#include <vector>

namespace grid {

using platform::TRect;
using platform::TSize;

// Where an item's caption sits beside its image.
enum TItemLayout { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };
// What an item shows beside its caption.
enum TSelectorType { stImage, stColor };

// The cell of an item: the largest image (imageWidth x imageHeight, 0 when
// none) and caption (textWidth x textHeight, 0 x 0 when none) with the
// cell's inner margins and the gap between caption and image. A caption
// gets 4 pixels of air.
TSize ItemCellSize(TItemLayout layout, int imageWidth, int imageHeight, int textWidth, int textHeight,
                   int itemOffsetX, int itemOffsetY, int captionGap);

struct TItemCells {
    std::vector<TRect> Rects; // one per item, in panel coordinates
    int Width = 0;            // the panel's size
    int Height = 0;
};

// count cells of cellSize, `columns` to a row, from (offsetX, offsetY);
// the panel adds the margin once more after the last row and column. No
// items: a 100 x 50 panel.
TItemCells LayoutItemCells(int count, const TSize &cellSize, int columns, int offsetX, int offsetY);

// The first cell (in index order) that holds the point (left and top edges
// inside, right and bottom outside); -1 when none does.
int ItemAtPos(const std::vector<TRect> &rects, int x, int y);

// The item the next or previous step goes to from `current` (-1: none
// selected, which goes to item 0), or nothing where the list ends (no
// wrapping) or there are no items.
std::optional<int> NextItem(int current, int count);
std::optional<int> PreviousItem(int current, int count);

// How many items a selector of `height` pixels shows: whole rows of
// itemHeight (less 20 pixels for a shown horizontal scroll bar) times the
// columns; 0 for an item height of 0 or less.
int VisibleItemCount(int height, bool horizontalBarShown, int itemHeight, int columns);

// The vertical scroll position that brings the item spanning top..bottom
// (client coordinates at the current position) into a client of
// clientHeight, keeping `margin` pixels around it; nothing when it shows
// already. An item taller than the client shows from its top.
std::optional<int> ScrollIntoViewPosition(int top, int bottom, int margin, int clientHeight, int position);

} // namespace grid
