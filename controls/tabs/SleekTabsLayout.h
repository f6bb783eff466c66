#pragma once
// The tab strip's geometry, free of widgets: where the scroll and add
// buttons stand and what is left for the tabs, how wide the tabs are, and
// where each tab of a run goes, with the gap a dragged tab opens in it.
//
// Inputs are plain values the strip reads from its options, its tab list and
// its drag; results are rectangles (Right and Bottom exclusive) that the
// strip hands to its drawable parts. Where the strip must act in the middle
// of a run (a tab sized by its content asks the application; each placement
// may start an animation), the run calls back in list order.

#include "controls/tabs/SleekTabsTypes.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sleektabs {

// ---- buttons and the tab container -----------------------------------------

// Offsets and size of one button, as its options give them.
struct TStripButtonPlace {
    int Vertical = 0;
    int Horizontal = 0;
    int Width = 0;
    int Height = 0;
};

enum TStripButton : std::uint8_t { sbScrollLeft, sbScrollRight, sbAdd };

struct TStripButtonsInput {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int PaddingLeft = 0; // of the tab container
    int PaddingRight = 0;
    int TabsOffsetLeft = 0;
    int TabsOffsetTop = 0;
    int TabsOffsetRight = 0;
    int TabsOffsetBottom = 0;
    bool ScrollButtonsShown = false;
    TSleekTabScrollButtons ScrollButtons = csbNone;
    TStripButtonPlace ScrollLeft;
    TStripButtonPlace ScrollRight;
    TStripButtonPlace Add;
    TAddButtonVisibility AddVisibility = avNone;
};

struct TStripButtonsLayout {
    // The buttons that get a place, in the order they are placed; the others
    // stand at (0, 0, 0, 0). A floating add button is placed after the tabs.
    std::vector<std::pair<TStripButton, TRect>> Placed;
    // The right-most left edge of an add button on the right; none without one.
    std::optional<int> MaxAddButtonRight;
    TRect TabContainer;
};

// Scroll buttons go to the left or the right end as ScrollButtons says (both
// together at one end for csbLeft and csbRight), each one pixel apart from
// the next; an add button on the left follows them, one on the right comes
// before them. The tab container takes what is left, less the tab offsets.
TStripButtonsLayout LayoutStripButtons(const TStripButtonsInput &in);

// ---- tab width --------------------------------------------------------------

struct TTabWidthInput {
    int ContainerWidth = 0;
    int Overlap = 0;
    int PinnedWidth = 0;
    int MinWidth = 0;
    int MaxWidth = 0;
    bool ShowPinnedTabText = false;
    // Visible tabs that are not closing; a tab dragged in from another strip
    // counts in Pinned or Unpinned, not in LivePinned or Visible.
    int Pinned = 0;
    int Unpinned = 0;
    int LivePinned = 0;
    int Visible = 0;
    // A dragged tab is shown over this strip: the row gains an overlap.
    bool DragControl = false;
};

struct TTabWidth {
    int Width = 0;
    // Pixels left over by the division: one more for each of the first tabs.
    int EndSpace = 0;
};

// The container's room (less the pinned tabs unless they show their text)
// divided among the tabs that share it, kept between MinWidth and MaxWidth
// (a clamped width leaves no remainder).
TTabWidth AdjustedTabWidth(const TTabWidthInput &in);

// ---- a run of tabs ----------------------------------------------------------

// How one tab of a run takes part in it.
enum TRunTabKind : std::uint8_t {
    rtHidden,  // not shown (hidden, or without a drawable part)
    rtAway,    // the active tab, dragged off to another strip
    rtDragged, // the tab dragged within this strip: the gap stands for it
    rtClosing, // on its way out: keeps its current width
    rtShown,
};

struct TRunTab {
    TRunTabKind Kind = rtShown;
    int CurrentWidth = 0; // of a closing tab
};

// The gap that a dragged tab opens where the mouse holds it.
struct TRunGap {
    int Width = 0;        // of the dragged tab's part
    int X = 0;            // where the mouse puts its left edge
    bool Constrain = false;
    int MinX = 0;         // with Constrain: the left end of the container
    int MaxRight = 0;     // with Constrain: the right end (past a floating add button)
    int ScrollOffset = 0;
    int DraggedIndex = -1; // the dragged tab's index when it comes from this strip
    bool HideAddWhenOpen = false; // the gap takes the place of the last tab
};

struct TTabRunInput {
    std::vector<TRunTab> Tabs; // in list order
    int First = 0;             // list index of Tabs[0]
    int Left = 0;              // where the run starts
    int Top = 0;
    int Bottom = 0;
    int Overlap = 0;
    int TabWidth = 0;
    int ExtraPixels = 0;  // one more pixel for each of the first shown tabs
    bool FromContent = false; // each tab as wide as its content asks
    bool ExtraAllowed = false;
    bool Pinned = false;  // the run of pinned tabs
    std::optional<TRunGap> Gap;
    // With a gap still open after the last tab.
    bool NoUnpinnedTabs = false; // the pinned run is the whole row
    int LastTabWidth = 0;        // the last tab of the list, any run
};

struct TTabRunCallbacks {
    // The width a shown tab's content asks for (FromContent runs only).
    std::function<int(int index)> ContentWidth;
    // A shown tab's new rectangle.
    std::function<void(int index, const TRect &rect)> Place;
    // The dragged tab's part goes to Rect; answers where it stands then.
    std::function<TRect(const TRect &rect)> PlaceGap;
};

struct TTabRunResult {
    int Left = 0;        // where the next run starts
    int ScrollWidth = 0; // what the run adds to the scroll width
    std::optional<int> DropIndex;
    bool HideAddButton = false;
};

// Lays out one run: shown tabs one after the other, each overlapping the
// next by Overlap; the gap opens before the first tab whose left edge lies
// past the gap's centre, or after the run.
TTabRunResult LayoutTabRun(const TTabRunInput &in, const TTabRunCallbacks &call);

// The run after a tab closed with smart resizing on: from the closed tab
// on, tabs keep their widths and close up from where it stood; the tab at
// Place takes the closed tab's rectangle. Answers the new scroll width.
struct TClosedRunInput {
    std::vector<TRunTab> Tabs; // from index First on
    int First = 0;
    int Place = 0;
    TRect ClosedRect;
    int Top = 0;
    int Bottom = 0;
    int Overlap = 0;
    int ScrollWidth = 0; // before the run
};
int LayoutClosedRun(const TClosedRunInput &in, const std::function<void(int index, const TRect &rect)> &place);

} // namespace sleektabs
