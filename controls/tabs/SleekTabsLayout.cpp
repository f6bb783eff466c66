/*
 * Computes the tab strip's geometry as pure functions over plain input structs, keeping no state
 * between calls. LayoutStripButtons takes space for the buttons from both ends inward and gives
 * the tab container what remains. AdjustedTabWidth divides the container among the tabs and
 * returns the width with its remainder. LayoutTabRun walks one run left to right, asking back for
 * content widths and reporting each placement, and opens the drag gap at most once.
 * LayoutClosedRun closes up a run after a tab is removed.
 */
#include "controls/tabs/SleekTabsLayout.h"

#include <algorithm>

namespace sleektabs {

TStripButtonsLayout LayoutStripButtons(const TStripButtonsInput &in)
{
    TStripButtonsLayout out;
    int left = in.PaddingLeft;
    int right = in.ClientWidth;
    // A left-side button starts Horizontal pixels past the running left edge, and the edge then
    // moves past it plus one pixel of spacing. Example: left 4, Horizontal 2 and Width 20 give x
    // from 6 to 26, and left becomes 27.
    auto placeLeft = [&](TStripButton button, const TStripButtonPlace &p) {
        const int x = left + p.Horizontal;
        out.Placed.emplace_back(button, Rect(x, p.Vertical, x + p.Width, p.Vertical + p.Height));
        left += p.Width + p.Horizontal + 1;
    };
    // The mirror of placeLeft: the button's right edge sits Horizontal pixels inside the running
    // right edge, which then moves left by the width, the offset and one pixel.
    auto placeRight = [&](TStripButton button, const TStripButtonPlace &p) {
        out.Placed.emplace_back(
            button, Rect(right - p.Width - p.Horizontal, p.Vertical, right - p.Horizontal, p.Vertical + p.Height));
        right -= p.Width + p.Horizontal + 1;
    };

    const bool shown = in.ScrollButtonsShown;
    const TSleekTabScrollButtons where = in.ScrollButtons;
    // With csbLeftAndRight, scroll-left goes here and scroll-right goes to the right end. With
    // csbLeft, both go here, scroll-left first.
    if (shown && (where == csbLeft || where == csbLeftAndRight))
        placeLeft(sbScrollLeft, in.ScrollLeft);
    if (shown && where == csbLeft)
        placeLeft(sbScrollRight, in.ScrollRight);
    if (in.AddVisibility == avLeft)
        placeLeft(sbAdd, in.Add);

    // The left padding was applied when left was set; the right padding is taken only now, before
    // any right-side button.
    right -= in.PaddingRight;
    if (shown && (where == csbRight || where == csbLeftAndRight))
        placeRight(sbScrollRight, in.ScrollRight);
    if (shown && where == csbRight)
        placeRight(sbScrollLeft, in.ScrollLeft);
    if (in.AddVisibility == avRightFixed || in.AddVisibility == avRightFloating) {
        const TStripButtonPlace &add = in.Add;
        // A floating add button records this edge and reserves its width, but it is not added to
        // Placed.
        out.MaxAddButtonRight = right - add.Width - add.Horizontal;
        if (in.AddVisibility == avRightFixed)
            out.Placed.emplace_back(sbAdd, Rect(*out.MaxAddButtonRight, add.Vertical, right - add.Horizontal,
                                                add.Height + add.Vertical));
        right -= add.Width + add.Horizontal + 1;
    }
    out.TabContainer = Rect(left + in.TabsOffsetLeft, in.TabsOffsetTop, right - in.TabsOffsetRight,
                            in.ClientHeight - in.TabsOffsetBottom);
    return out;
}

TTabWidth AdjustedTabWidth(const TTabWidthInput &in)
{
    // With pinned text shown, pinned tabs share the division, so only the overlap is reserved.
    // Otherwise each pinned tab first takes PinnedWidth. Example: container 500, 2 pinned at 30
    // and overlap 10 give 430.
    int available = in.ShowPinnedTabText ? in.ContainerWidth - in.Overlap
                                         : in.ContainerWidth - in.Pinned * in.PinnedWidth - in.Overlap;
    if (in.DragControl)
        available += in.Overlap;
    TTabWidth out;
    if (in.ShowPinnedTabText) {
        const int divisor = in.Unpinned + in.LivePinned;
        // With no visible tabs or a zero divisor, Width stays 0 and the clamp below raises it to
        // MinWidth.
        if (in.Visible > 0 && divisor > 0) {
            out.Width = available / divisor;
            out.EndSpace = available % divisor;
        }
    } else if (in.Unpinned > 0) {
        // Example: 430 among 4 unpinned tabs gives Width 107 and EndSpace 2.
        out.Width = available / in.Unpinned;
        out.EndSpace = available % in.Unpinned;
    }
    // A clamped width drops the remainder, so no tab gets an extra pixel.
    if (out.Width < in.MinWidth)
        out = TTabWidth{in.MinWidth, 0};
    else if (out.Width > in.MaxWidth)
        out = TTabWidth{in.MaxWidth, 0};
    return out;
}

TTabRunResult LayoutTabRun(const TTabRunInput &in, const TTabRunCallbacks &call)
{
    TTabRunResult out;
    int left = in.Left;
    int extraPixels = in.ExtraPixels;
    const int overlap = in.Overlap;
    // This is the list index of the run's last tab; it becomes First - 1 when Tabs is empty.
    const int last = in.First + static_cast<int>(in.Tabs.size()) - 1;

    bool gapOpen = false;
    TRect gapRect;
    if (in.Gap) {
        const TRunGap &gap = *in.Gap;
        int x = gap.X;
        if (gap.Constrain) {
            // The right end is checked first. A gap wider than MinX..MaxRight therefore ends at
            // MaxRight - Width, even if that lies left of MinX.
            if (x + gap.Width > gap.MaxRight)
                x = gap.MaxRight - gap.Width;
            else if (x < gap.MinX)
                x = gap.MinX;
        }
        // PlaceGap may move the rectangle, so the code below uses the rectangle it answers.
        gapRect = call.PlaceGap(Rect(x, in.Top, x + gap.Width, in.Bottom));
        gapOpen = true;
    }

    for (int n = 0; n < static_cast<int>(in.Tabs.size()); ++n) {
        const TRunTab &tab = in.Tabs[static_cast<size_t>(n)];
        const int index = in.First + n;
        // Hidden and away tabs take no space and cannot open the gap.
        if (tab.Kind == rtHidden || tab.Kind == rtAway)
            continue;
        if (gapOpen) {
            const int width = gapRect.Width();
            const int centre = gapRect.Left + width / 2 + in.Gap->ScrollOffset + overlap / 2;
            // Example: a gap at 100..200 with no offset or overlap has centre 150. A tab whose
            // left is 60 gives 150 < 160, so the gap goes before it and left moves to 160.
            if (centre < left + width) {
                left += width - overlap;
                out.ScrollWidth += width - overlap;
                if (in.Gap->HideAddWhenOpen)
                    out.HideAddButton = true;
                // If the dragged tab comes from earlier in this list, removing it shifts the later
                // tabs down by one.
                int drop = index;
                if (in.Gap->DraggedIndex >= 0 && in.Gap->DraggedIndex < index)
                    --drop;
                out.DropIndex = drop;
                gapOpen = false;
            }
        }
        // The dragged tab can still open the gap above, but it takes no space of its own.
        if (tab.Kind == rtDragged)
            continue;
        if (tab.Kind == rtClosing) {
            left += tab.CurrentWidth;
            out.ScrollWidth += tab.CurrentWidth;
            continue;
        }
        int extra = 0;
        // Each of the first shown tabs takes one pixel until ExtraPixels runs out.
        if (in.ExtraAllowed && extraPixels > 0) {
            extra = 1;
            --extraPixels;
        }
        const int width = in.FromContent ? call.ContentWidth(index) : in.TabWidth;
        // The rectangle reaches Overlap pixels past the advance, so each tab overlaps the next.
        call.Place(index, Rect(left, in.Top, left + width + extra + overlap, in.Bottom));
        left += width + extra;
        out.ScrollWidth += width + extra;
    }

    if (gapOpen) {
        // The gap never came before a tab, so it goes after the run. The drop index is last + 1
        // for a tab from another strip and last for one from this list, and it is never negative.
        const int drop = last + (in.Gap->DraggedIndex >= 0 ? 0 : 1);
        if (in.Pinned) {
            left += gapRect.Width() - overlap;
            if (in.NoUnpinnedTabs)
                out.HideAddButton = true;
        } else {
            out.HideAddButton = true;
        }
        out.ScrollWidth += in.LastTabWidth;
        out.DropIndex = std::max(drop, 0);
    }
    out.Left = left;
    return out;
}

int LayoutClosedRun(const TClosedRunInput &in, const std::function<void(int index, const TRect &rect)> &place)
{
    int scrollWidth = in.ScrollWidth;
    int left = in.ClosedRect.Left;
    for (int n = 0; n < static_cast<int>(in.Tabs.size()); ++n) {
        const TRunTab &tab = in.Tabs[static_cast<size_t>(n)];
        const int index = in.First + n;
        if (tab.Kind == rtHidden)
            continue;
        int width = tab.CurrentWidth;
        // The tab at Place restarts at the closed tab's left edge and takes its width.
        if (index == in.Place) {
            left = in.ClosedRect.Left;
            width = in.ClosedRect.Width();
        }
        // A closing tab is not placed but still advances left.
        if (tab.Kind != rtClosing)
            place(index, Rect(left, in.Top, left + width, in.Bottom));
        left += width - in.Overlap;
        // The scroll width follows the running left edge. If every tab is hidden, the input
        // ScrollWidth is returned unchanged.
        scrollWidth = left;
    }
    return scrollWidth;
}

} // namespace sleektabs
