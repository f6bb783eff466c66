// The strip's widget-free geometry: buttons and container, tab width, runs
// of tabs with the gap of a dragged tab, and the run after a closed tab.

#include "controls/tabs/SleekTabsLayout.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

using namespace sleektabs;

namespace {

// Formats a rectangle as left,top,right,bottom, so each expected rectangle in the tests below
// reads as four plain numbers.
QString Text(const TRect &r) { return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom); }

// Lists the placed buttons in the order the layout placed them, each as a name and a rectangle;
// names is indexed by the button value, so its order has to follow that enumeration's values.
QStringList Placed(const TStripButtonsLayout &layout)
{
    static const char *names[] = {"left", "right", "add"};
    QStringList out;
    for (const auto &[button, rect] : layout.Placed)
        out << QStringLiteral("%1 %2").arg(QLatin1String(names[button]), Text(rect));
    return out;
}

// Uses a 300 by 30 client with paddings and offsets that all differ, so each sum shows in the
// results; for example, with no buttons the container runs from 4 + 2 = 6 to 300 − 6 − 3 = 291,
// and from the top offset 4 down to the full height 30.
TStripButtonsInput Buttons(bool shown, TSleekTabScrollButtons where, TAddButtonVisibility add)
{
    TStripButtonsInput in;
    in.ClientWidth = 300;
    in.ClientHeight = 30;
    in.PaddingLeft = 4;
    in.PaddingRight = 6;
    in.TabsOffsetLeft = 2;
    in.TabsOffsetTop = 4;
    in.TabsOffsetRight = 3;
    in.ScrollButtonsShown = shown;
    in.ScrollButtons = where;
    in.ScrollLeft = in.ScrollRight = TStripButtonPlace{10, 1, 15, 15};
    in.Add = TStripButtonPlace{10, 2, 31, 14};
    in.AddVisibility = add;
    return in;
}

// Runs a run and records the callbacks in the order they came.
struct Recorder {
    QStringList log;
    QList<int> contentWidths; // by index
    TTabRunCallbacks Callbacks()
    {
        TTabRunCallbacks call;
        // QList::value gives 0 for an index with no entry, so a test that leaves contentWidths
        // empty still gets a width back.
        call.ContentWidth = [this](int index) {
            log << QStringLiteral("width %1").arg(index);
            return contentWidths.value(index);
        };
        call.Place = [this](int index, const TRect &r) { log << QStringLiteral("place %1 %2").arg(index).arg(Text(r)); };
        // The rectangle is handed back unchanged, so the gap lands exactly where the layout
        // proposed it.
        call.PlaceGap = [this](const TRect &r) {
            log << QStringLiteral("gap %1").arg(Text(r));
            return r;
        };
        return call;
    }
};

TTabRunInput TabRun(std::initializer_list<TRunTab> tabs, int tabWidth, int overlap)
{
    TTabRunInput in;
    in.Tabs = tabs;
    in.Top = 4;
    in.Bottom = 30;
    in.TabWidth = tabWidth;
    in.Overlap = overlap;
    return in;
}

// The second value of a run tab is a width: a closing tab reserves that many pixels, and
// LayoutClosedRun places tabs at their own widths.
const TRunTab shown{rtShown, 0};

} // namespace

TEST(LayoutTest, ButtonsAndTheContainer)
{
    // maxAdd is set only for the floating and the fixed-right add button, and the container
    // shrinks to leave out whatever buttons were placed on its side.
    const struct {
        const char *name;
        TStripButtonsInput in;
        QStringList placed;
        std::optional<int> maxAdd;
        TRect container;
    } rows[] = {
        {"no buttons", Buttons(false, csbLeftAndRight, avNone), {}, std::nullopt, Rect(6, 4, 291, 30)},
        {"scroll buttons at both ends, floating add",
         Buttons(true, csbLeftAndRight, avRightFloating),
         {"left 5,10,20,25", "right 278,10,293,25"},
         244,
         Rect(23, 4, 240, 30)},
        {"both on the left, then the add button",
         Buttons(true, csbLeft, avLeft),
         {"left 5,10,20,25", "right 22,10,37,25", "add 40,10,71,24"},
         std::nullopt,
         Rect(74, 4, 291, 30)},
        {"both on the right, add button fixed before them",
         Buttons(true, csbRight, avRightFixed),
         {"right 278,10,293,25", "left 261,10,276,25", "add 227,10,258,24"},
         227,
         Rect(6, 4, 223, 30)},
    };
    for (const auto &row : rows) {
        const TStripButtonsLayout layout = LayoutStripButtons(row.in);
        EXPECT_EQ(Placed(layout), row.placed) << row.name;
        EXPECT_EQ(layout.MaxAddButtonRight, row.maxAdd) << row.name;
        EXPECT_EQ(Text(layout.TabContainer), Text(row.container)) << row.name;
    }
}

TEST(LayoutTest, TabWidthSharesTheContainer)
{
    auto in = [](int pinned, int unpinned, int visible) {
        TTabWidthInput w;
        w.ContainerWidth = 600;
        w.Overlap = 20;
        w.PinnedWidth = 40;
        w.MinWidth = 50;
        w.MaxWidth = 200;
        w.Pinned = w.LivePinned = pinned;
        w.Unpinned = unpinned;
        w.Visible = visible;
        return w;
    };
    TTabWidthInput pinnedText = in(2, 3, 5);
    pinnedText.ShowPinnedTabText = true;
    TTabWidthInput foreignPinned = pinnedText;
    foreignPinned.Pinned = 3; // a pinned tab dragged in from another strip
    foreignPinned.DragControl = true;
    TTabWidthInput foreign = in(0, 2, 1);
    foreign.DragControl = true;
    // Every row starts from a 600-pixel container, overlap 20, pinned width 40 and width limits of
    // 50 and 200. Traced: (600 − 20) / 3 = 193 with 1 pixel over as EndSpace; with two pinned tabs
    // 580 − 2 × 40 = 500 gives 166 with 2 over; with pinned text shown, all five share 580 / 5 =
    // 116; the foreign pinned row expects 600 / 5 = 120, counting the overlap as room.
    const struct {
        const char *name;
        TTabWidthInput in;
        int width, endSpace;
    } rows[] = {
        {"three tabs share 580 pixels", in(0, 3, 3), 193, 1},
        {"pinned tabs take their own width first", in(2, 3, 5), 166, 2},
        {"one tab stops at the maximum", in(0, 1, 1), 200, 0},
        {"many tabs stop at the minimum", in(0, 20, 20), 50, 0},
        {"pinned tabs with their text share alike", pinnedText, 116, 0},
        {"a foreign pinned tab is not a sharer", foreignPinned, 120, 0},
        {"a dragged tab's overlap is room", foreign, 200, 0},
        {"no tabs", in(0, 0, 0), 50, 0},
    };
    for (const auto &row : rows) {
        const TTabWidth w = AdjustedTabWidth(row.in);
        EXPECT_EQ(w.Width, row.width) << row.name;
        EXPECT_EQ(w.EndSpace, row.endSpace) << row.name;
    }
}

TEST(LayoutTest, ARunPlacesShownTabsAndLeavesRoomForClosingOnes)
{
    Recorder rec;
    // Each tab spans TabWidth + Overlap and the next starts Overlap before the previous right
    // edge, while the first ExtraPixels (2) tabs get one pixel more: 10..131, 111..232, 212..332.
    // Left ends at 332 − 20 = 312 and ScrollWidth is 312 − 10 = 302.
    TTabRunInput in = TabRun({shown, shown, shown}, 100, 20);
    in.Left = 10;
    in.ExtraPixels = 2;
    in.ExtraAllowed = true;
    TTabRunResult r = LayoutTabRun(in, rec.Callbacks());
    EXPECT_EQ(rec.log, QStringList({"place 0 10,4,131,30", "place 1 111,4,232,30", "place 2 212,4,332,30"}));
    EXPECT_EQ(r.Left, 312);
    EXPECT_EQ(r.ScrollWidth, 302);
    EXPECT_FALSE(r.DropIndex);

    rec.log.clear();
    in = TabRun({shown, {rtHidden, 0}, {rtClosing, 37}, {rtAway, 0}, shown}, 50, 10);
    in.First = 3;
    r = LayoutTabRun(in, rec.Callbacks());
    EXPECT_EQ(rec.log, QStringList({"place 3 0,4,60,30", "place 7 87,4,147,30"}));
    EXPECT_EQ(r.ScrollWidth, 137);

    // Widths from the content are asked in list order, each just before
    // its tab is placed.
    rec.log.clear();
    rec.contentWidths = {80, 40};
    in = TabRun({shown, shown}, 999, 10);
    in.FromContent = true;
    in.ExtraPixels = 5; // extra pixels only where allowed
    r = LayoutTabRun(in, rec.Callbacks());
    EXPECT_EQ(rec.log, QStringList({"width 0", "place 0 0,4,90,30", "width 1", "place 1 80,4,130,30"}));
    EXPECT_EQ(r.Left, 120);
}

TEST(LayoutTest, TheGapOfADraggedTab)
{
    Recorder rec;
    // Within the strip: the gap opens before the first tab that starts past
    // its centre; the dragged tab itself takes no place.
    TTabRunInput in = TabRun({shown, {rtDragged, 0}, shown, shown}, 100, 20);
    // The gap 150..270 is logged before any tab is placed. Tab 3 would start at 200 and moves to
    // 200 + 120 − 20 = 300, and ScrollWidth is its right edge 420 − 20 = 400.
    TRunGap gap;
    gap.Width = 120;
    gap.X = 150;
    gap.DraggedIndex = 1;
    in.Gap = gap;
    TTabRunResult r = LayoutTabRun(in, rec.Callbacks());
    EXPECT_EQ(rec.log, QStringList({"gap 150,4,270,30", "place 0 0,4,120,30", "place 2 100,4,220,30",
                                    "place 3 300,4,420,30"}));
    EXPECT_EQ(r.DropIndex, 2) << "one less: the dragged tab comes from before";
    EXPECT_EQ(r.ScrollWidth, 400);
    EXPECT_FALSE(r.HideAddButton);

    // From another strip, past the last tab: the gap ends the run and the
    // floating add button makes way.
    rec.log.clear();
    in = TabRun({shown}, 100, 20);
    // A fresh TRunGap clears DraggedIndex from the previous case, so this gap counts as coming
    // from another strip.
    gap = TRunGap{};
    gap.Width = 120;
    gap.X = 500;
    in.Gap = gap;
    in.LastTabWidth = 120;
    // The single tab leaves Left at 100. ScrollWidth adds the 120-pixel gap to give 220 while Left
    // stays at 100, and the drop index 1 falls after the only tab.
    r = LayoutTabRun(in, rec.Callbacks());
    EXPECT_EQ(r.DropIndex, 1);
    EXPECT_TRUE(r.HideAddButton);
    EXPECT_EQ(r.ScrollWidth, 220);
    EXPECT_EQ(r.Left, 100);

    // Kept within the container.
    for (const auto &[x, expected] : {std::pair{-30, "gap 5,4,125,30"}, std::pair{350, "gap 280,4,400,30"}}) {
        rec.log.clear();
        in = TabRun({}, 100, 20);
        gap = TRunGap{};
        gap.Width = 120;
        gap.X = x;
        // With Constrain set, the gap is held between MinX and MaxRight: x = −30 becomes 5, and x
        // = 350 becomes 400 − 120 = 280 so that the right edge stays at 400.
        gap.Constrain = true;
        gap.MinX = 5;
        gap.MaxRight = 400;
        in.Gap = gap;
        LayoutTabRun(in, rec.Callbacks());
        EXPECT_EQ(rec.log.value(0), QString::fromLatin1(expected)) << x;
    }

    // A pinned run that is the whole row: the gap after it hides the add
    // button and pushes the next run on.
    rec.log.clear();
    in = TabRun({shown}, 40, 20);
    in.Pinned = true;
    in.NoUnpinnedTabs = true;
    gap = TRunGap{};
    gap.Width = 60;
    gap.X = 500;
    in.Gap = gap;
    // The 40-pixel tab spans 0..60 and on its own would leave Left at 40; the 60-pixel gap after
    // it, less the 20 overlap, pushes Left on to 80.
    r = LayoutTabRun(in, rec.Callbacks());
    EXPECT_EQ(r.Left, 80);
    EXPECT_TRUE(r.HideAddButton);
    EXPECT_EQ(r.DropIndex, 1);
}

TEST(LayoutTest, TheRunAfterAClosedTabClosesUp)
{
    // The first logged tab starts at ClosedRect's left edge 200 and is 100 wide, the hidden tab is
    // skipped, and the 80-wide tab ends at 350, so the returned scroll width is 350 − 20 = 330.
    TClosedRunInput in;
    in.Tabs = {{rtShown, 100}, {rtClosing, 50}, {rtHidden, 0}, {rtShown, 80}};
    in.First = 1;
    in.Place = 2;
    in.ClosedRect = Rect(200, 4, 290, 30);
    in.Top = 4;
    in.Bottom = 30;
    in.Overlap = 20;
    QStringList log;
    const int scrollWidth =
        LayoutClosedRun(in, [&](int index, const TRect &r) { log << QStringLiteral("%1 %2").arg(index).arg(Text(r)); });
    EXPECT_EQ(log, QStringList({"1 200,4,300,30", "4 270,4,350,30"}));
    EXPECT_EQ(scrollWidth, 330);
    // When no tab is shown, the ScrollWidth passed in, 17, comes back as it is.
    in.Tabs = {{rtHidden, 0}};
    in.ScrollWidth = 17;
    EXPECT_EQ(LayoutClosedRun(in, [](int, const TRect &) {}), 17) << "nothing shown: unchanged";
}
