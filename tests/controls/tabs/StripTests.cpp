// The tab strip control: change dispatcher event order, layout, scrolling,
// animation stepped by a fake clock, pixel probes and screenshots.

#include "controls/tabs/SleekTabs.h"
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/TickCount.h"
#include "platform/core/TimerService.h"
#include "platform/graphics/ImageList.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

using namespace sleektabs;

namespace {

// Turns a change type into its name by indexing: each name sits at the position equal to its enum
// value, so the array follows the enum's order.
const char *ChangeName(TTabChangeType type)
{
    static const char *names[] = {"tcAdded",     "tcMoved",       "tcDeleting", "tcDeleted",      "tcPropertyUpdated",
                                  "tcActivated", "tcDeactivated", "tcPinned",   "tcControlState", "tcVisibility"};
    return names[type];
}

// Fixture for every strip test. It installs a fake tick source that reads now and a manual timer
// service, so animations advance only when a test calls Advance. It also keeps the event log the
// tests compare against.
class Strip : public ::testing::Test {
protected:
    // Restarts the fake clock at 10000 for each test, so elapsed times come only from Advance.
    void SetUp() override
    {
        testsupport::App();
        now = 10000;
    }

    // A strip with its animation thread stopped: the tests tick it themselves.
    std::unique_ptr<TSleekTabs> MakeStrip(int width, int height = 30)
    {
        auto strip = std::make_unique<TSleekTabs>();
        // With the strip's own timer off, the only animation ticks are the ones Advance sends.
        strip->AnimateTimer()->SetEnabled(false);
        strip->resize(width, height);
        return strip;
    }

    // Ticks and paints until the clock has advanced by Ms.
    void Advance(TSleekTabs &strip, quint32 ms)
    {
        // The clock moves before the tick so the tick measures the full step; the paint afterwards
        // draws the new positions and can start new animations. For example, Advance(strip, 40) on
        // a 100 ms linear movement lands it 40 % of the way.
        now += ms;
        strip.AnimateTimerTick();
        strip.DrawCanvas();
    }

    // Lets every movement and fade run to its end.
    void Settle(TSleekTabs &strip)
    {
        // Painting first lays the row out and sets the end rectangles; the three 400 ms steps then
        // add up to 1200 ms, well past the 100 ms movements and the 300 ms fades seen below.
        strip.DrawCanvas();
        for (int i = 0; i < 3; ++i)
            Advance(strip, 400);
    }

    // Records the strip's events; tcControlState (parts reporting their own
    // draw state) is left out so that the sequences show the tab changes.
    void Record(TSleekTabs &strip)
    {
        // Names a tab by caption, "-" for no tab and "new" for one still without a caption, such
        // as a tab reported while it is being added.
        auto name = [](TSleekTab *tab) {
            return !tab ? QStringLiteral("-") : tab->Caption().isEmpty() ? QStringLiteral("new") : tab->Caption();
        };
        strip.OnActiveTabChanging = [this, name](TObject *, TSleekTab *oldTab, TSleekTab *newTab, bool &allow) {
            log.push_back(QStringLiteral("changing %1 -> %2").arg(name(oldTab), name(newTab)));
            // The answer comes from allowActivation at the time of the query, so a test may change
            // it after Record.
            allow = allowActivation;
        };
        strip.OnActiveTabChanged = [this, name](TObject *, TSleekTab *tab) {
            log.push_back(QStringLiteral("changed %1").arg(name(tab)));
        };
        strip.OnChange = [this, name](TObject *, TSleekTab *tab, TTabChangeType type) {
            if (type != tcControlState)
                log.push_back(QStringLiteral("change %1 %2").arg(name(tab), QString::fromLatin1(ChangeName(type))));
        };
    }

    static void Send(QWidget &w, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF p(x, y);
        // A move carries no button at all; a press reports the button both as the cause and as
        // held; a release reports it as the cause with nothing held any more. The global point is
        // mapped from the widget point.
        QMouseEvent event(type, p, w.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &event);
    }
    static void Click(QWidget &w, int x, int y)
    {
        // The move comes first so the strip knows the hovered part before the press, as with a
        // real mouse.
        Send(w, QEvent::MouseMove, x, y);
        Send(w, QEvent::MouseButtonPress, x, y);
        Send(w, QEvent::MouseButtonRelease, x, y);
    }

    static void AddTabs(TSleekTabs &strip, std::initializer_list<const char *> captions)
    {
        for (const char *caption : captions)
            strip.Tabs().Add()->SetCaption(QString::fromLatin1(caption));
    }

    // Three tabs of 180 pixels without captions (no text near the probes),
    // the last one active, on an opaque container.
    std::unique_ptr<TSleekTabs> ProbeStrip()
    {
        // 700 pixels leave room for all three 195-pixel tabs (180 plus the overlap), so nothing
        // scrolls or squeezes and the probes read fixed places.
        auto strip = MakeStrip(700);
        strip->Options()->Display()->TabContainer()->SetTransparentBackground(false);
        strip->Options()->Display()->AddButton()->SetVisibility(avNone);
        TSleekTabsOptions *o = strip->Options()->Display()->Tabs();
        o->SetMinWidth(180);
        o->SetMaxWidth(180);
        for (int i = 0; i < 3; ++i)
            strip->Tabs().Add();
        strip->SetActiveTabIndex(2);
        Settle(*strip);
        return strip;
    }

    // Output files go next to the test executable.
    static QString Out(const QString &name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name; }

    quint32 now = 10000;
    // Installed for the fixture's lifetime; now is declared above it, so it is set before this
    // source can read it.
    platform::ScopedTickSource clock{[this] { return now; }};
    // Holds the strips' own timer ticks: the tests tick the strips by hand.
    platform::TManualTimerService timers{false};
    // Every line appended by the handlers that Record installs, in order.
    std::vector<QString> log;
    bool allowActivation = true;
};

using Log = std::vector<QString>;

TEST_F(Strip, ClickOnATabActivatesItInTheDocumentedOrder)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B", "C"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    Record(*strip);
    Click(*strip, 180 + 90, 15); // the middle of tab B
    // The query comes first; then the old tab is deactivated and the new one activated, each
    // followed by its property update.
    const Log expected{"changing A -> B",        "change A tcDeactivated", "change A tcPropertyUpdated",
                       "changed B",              "change B tcActivated",   "change B tcPropertyUpdated"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(strip->ActiveTabIndex(), 1);
    EXPECT_EQ(strip->GetTabControl(1)->DrawState(), dsActive);
    EXPECT_EQ(strip->GetTabControl(0)->DrawState(), dsNotActive);
}

TEST_F(Strip, RefusedActivationChangesNothingFurther)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B"});
    strip->SetActiveTabIndex(0);
    strip->Tabs()[1]->SetModified(true);
    Settle(*strip);
    Record(*strip);
    allowActivation = false;
    Click(*strip, 180 + 90, 15);
    // Only the query is logged: no deactivation, activation or property update follows.
    EXPECT_EQ(log, Log{"changing A -> B"});
    EXPECT_EQ(strip->ActiveTabIndex(), 0);
    EXPECT_TRUE(strip->Tabs()[1]->Modified()) << "a refused activation keeps Modified";
}

TEST_F(Strip, NewTabReportsAddedTwiceAroundItsActivation)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A"});
    Settle(*strip);
    Record(*strip);
    // The caption is given before the tab joins, as the form loader does.
    TSleekTab *tab = strip->Tabs().Add();
    tab->SetCaption(QStringLiteral("N"));
    // tcAdded is reported once before the activation, while the caption is still empty ("new"),
    // and once after it; setting the caption then reports a property update under the name N.
    const Log expected{"change new tcAdded",         "changing A -> new",          "change A tcDeactivated",
                       "change A tcPropertyUpdated", "changed new",                "change new tcActivated",
                       "change new tcPropertyUpdated", "change new tcAdded",       "change N tcPropertyUpdated"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(strip->HasState(stsAnimatingNewTab));
}

TEST_F(Strip, NewTabWhoseActivationIsRefusedIsDrawnInactive)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A"});
    Settle(*strip);
    Record(*strip);
    allowActivation = false;
    strip->Tabs().Add();
    // The refused new tab stays inactive but is still given tab properties to draw with.
    EXPECT_EQ(strip->ActiveTabIndex(), 0);
    EXPECT_EQ(strip->GetTabControl(1)->DrawState(), dsNotActive);
    EXPECT_NE(strip->GetTabControl(1)->TabProperties(), nullptr);
}

TEST_F(Strip, DeleteCasesReportInOrder)
{
    struct Row {
        const char *name;
        int active, index;
        bool deleteNow;
        Log expected;
        int countAfter;
        int activeAfter;
    };
    // A tab deleted at once is reported as null ("-") in tcDeleted, while the animated one is
    // still named. Deleting the active last tab activates its left neighbour B with no old tab.
    // Deleting the active middle tab activates C, which is at index 1 at once but stays at index 2
    // while B shrinks.
    const std::vector<Row> rows = {
        {"inactive tab at once", 0, 1, true, {"change B tcDeleting", "change - tcDeleted"}, 2, 0},
        {"active last tab at once",
         2,
         2,
         true,
         {"change C tcDeleting", "change - tcDeleted", "changing - -> B", "changed B", "change B tcActivated",
          "change B tcPropertyUpdated"},
         2,
         1},
        {"active middle tab at once",
         1,
         1,
         true,
         {"change B tcDeleting", "change - tcDeleted", "changing - -> C", "changed C", "change C tcActivated",
          "change C tcPropertyUpdated"},
         2,
         1},
        {"active middle tab animated",
         1,
         1,
         false,
         {"change B tcDeleting", "change B tcDeleted", "changing B -> C", "change B tcDeactivated",
          "change B tcPropertyUpdated", "changed C", "change C tcActivated", "change C tcPropertyUpdated"},
         3,
         2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Record appends to the fixture's log, so each row starts from an empty one.
        log.clear();
        auto strip = MakeStrip(600);
        AddTabs(*strip, {"A", "B", "C"});
        strip->SetActiveTabIndex(row.active);
        Settle(*strip);
        Record(*strip);
        strip->Tabs().DeleteTab(row.index, row.deleteNow);
        EXPECT_EQ(log, row.expected);
        EXPECT_EQ(strip->Tabs().Count(), row.countAfter);
        EXPECT_EQ(strip->ActiveTabIndex(), row.activeAfter);
    }
}

TEST_F(Strip, AnimatedDeletionShrinksTheTabThenRemovesItSilently)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B", "C"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    Record(*strip);
    strip->Tabs().DeleteTab(1, false);
    ASSERT_EQ(strip->Tabs().Count(), 3);
    EXPECT_TRUE(strip->HasState(stsAnimatingCloseTab));
    // Drops the reports of the DeleteTab call itself; from here on only what the ticks report is
    // checked.
    log.clear();
    TSleekTabControl *closing = strip->GetTabControl(1);
    EXPECT_EQ(RectWidth(closing->EndRect()), 40) << "shrinks to the minimum animation width";
    // Two 50 ms steps: after the first the tab is still there, after the second it is removed
    // without any report.
    Advance(*strip, 50);
    EXPECT_EQ(strip->Tabs().Count(), 3) << "still shrinking";
    Advance(*strip, 50);
    EXPECT_EQ(strip->Tabs().Count(), 2);
    EXPECT_FALSE(strip->HasState(stsAnimatingCloseTab));
    EXPECT_EQ(log, Log{});
}

TEST_F(Strip, MarkedTabWithoutDurationIsRemovedAtTheNextTick)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B", "C"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    TSleekTabsMovementAnimationTypes *del = strip->Options()->Animation()->MovementAnimations()->TabDelete();
    // A zero time for tab deletion: the tab is still only marked, and the first tick removes it.
    del->SetUseDefaultAnimationTime(false);
    del->SetAnimationTimeMS(0);
    strip->Tabs().DeleteTab(1, false);
    ASSERT_EQ(strip->Tabs().Count(), 3);
    Advance(*strip, 15);
    EXPECT_EQ(strip->Tabs().Count(), 2);
    Advance(*strip, 15);
    Advance(*strip, 15);
    EXPECT_FALSE(strip->HasState(stsAnimatingMovement)) << "the strip comes to rest";
}

// The strip of the worked layout example.
std::unique_ptr<TSleekTabs> ExampleStrip(const std::function<std::unique_ptr<TSleekTabs>(int)> &make)
{
    // Four fixed 180-pixel tabs with 15 pixels of overlap, scroll buttons 15 wide with horizontal
    // offsets of 1, both scroll buttons on the right, and no padding or add button. BeginUpdate
    // and EndUpdate gather the settings into one update.
    auto strip = make(659);
    strip->BeginUpdate();
    TOptions *o = strip->Options();
    TSleekTabsOptions *tabs = o->Display()->Tabs();
    tabs->SetMinWidth(180);
    tabs->SetMaxWidth(180);
    tabs->SetTabOverlap(15);
    tabs->SetOffsetTop(4);
    tabs->SetOffsetLeft(0);
    tabs->SetOffsetRight(0);
    tabs->SetOffsetBottom(0);
    o->Display()->TabContainer()->SetPaddingLeft(0);
    o->Display()->TabContainer()->SetPaddingRight(0);
    o->Display()->AddButton()->SetVisibility(avNone);
    o->Scrolling()->SetEnabled(true);
    o->Scrolling()->SetScrollButtons(csbRight);
    o->Scrolling()->SetAutoHideButtons(false);
    for (TSleekTabsControlPosition *b : {o->Display()->ScrollButtonLeft(), o->Display()->ScrollButtonRight()}) {
        b->SetWidth(15);
        b->Offsets()->SetHorizontal(1);
        b->Offsets()->SetVertical(10);
    }
    for (int i = 0; i < 4; ++i)
        strip->Tabs().Add();
    strip->EndUpdate();
    return strip;
}

TEST_F(Strip, WorkedLayoutExample)
{
    auto strip = ExampleStrip([this](int w) { return MakeStrip(w); });
    strip->DrawCanvas();
    // The right button ends one pixel short of the 659-pixel width, at 643..658; the left one ends
    // two pixels before it, at 626..641, and the container stops one pixel before that, at 625.
    EXPECT_EQ(strip->ScrollButtonRightControl()->ControlRect(), Rect(643, 10, 658, 25));
    EXPECT_EQ(strip->ScrollButtonLeftControl()->ControlRect(), Rect(626, 10, 641, 25));
    EXPECT_EQ(strip->TabContainerRect(), Rect(0, 4, 625, 30));
    EXPECT_EQ(strip->AdjustedTabWidth(), 180);
    // Each tab is 180 plus the 15 overlap, 195 wide, and starts 180 after the one before, below
    // the top offset of 4.
    EXPECT_EQ(strip->GetTabControl(0)->EndRect(), Rect(0, 4, 195, 30));
    EXPECT_EQ(strip->GetTabControl(1)->EndRect(), Rect(180, 4, 375, 30));
    EXPECT_EQ(strip->GetTabControl(2)->EndRect(), Rect(360, 4, 555, 30));
    EXPECT_EQ(strip->GetTabControl(3)->EndRect(), Rect(540, 4, 735, 30));
    // The scroll width counts 4 x 180 = 720 without the overlap; the maximum offset adds it back:
    // 720 - 625 + 15 = 110.
    EXPECT_EQ(strip->ScrollWidth(), 720);
    EXPECT_EQ(strip->GetTabDisplayState(), tdScrolling);
    EXPECT_EQ(strip->MaxScrollOffset(), 110);
}

// Tabs that fit the strip's width but not the room the scroll buttons leave:
// the strip scrolls, so the last tab can be brought out from under the
// buttons.
TEST_F(Strip, TabsRunningUnderTheScrollButtonsScroll)
{
    // At 730 the container ends at 696 and the maximum offset is 720 - 696 + 15 = 39; at 736 they
    // are 702 and 33. In both cases the 720 pixels of tabs fit the strip but not the container.
    for (int width : {730, 736}) {
        SCOPED_TRACE(width);
        auto strip = ExampleStrip([this, width](int) { return MakeStrip(width); });
        strip->DrawCanvas();
        const TRect container = strip->TabContainerRect();
        EXPECT_EQ(container.Right, width - 34);
        EXPECT_LT(container.Right, strip->ScrollButtonLeftControl()->ControlRect().Left);
        EXPECT_EQ(strip->ScrollWidth(), 720);
        EXPECT_EQ(strip->GetTabDisplayState(), tdScrolling);
        EXPECT_EQ(strip->MaxScrollOffset(), 720 - container.Right + 15);
        EXPECT_EQ(strip->ScrollButtonRightControl()->DrawState(), dsActive);
        // Three steps of 20 would reach 60; the offset stops at the maximum instead.
        strip->ScrollTabs(mdsRight, false);
        strip->ScrollTabs(mdsRight, false);
        strip->ScrollTabs(mdsRight, false);
        EXPECT_EQ(strip->ScrollOffset(), strip->MaxScrollOffset());
        // The last tab now ends where the buttons' room begins.
        EXPECT_EQ(strip->GetTabControl(3)->EndRect().Right - strip->ScrollOffset(), container.Right);
    }
}

TEST_F(Strip, ScrollOffsetIsClampedAndIgnoredWhenScrollingIsOff)
{
    auto strip = ExampleStrip([this](int w) { return MakeStrip(w); });
    strip->DrawCanvas();
    struct Row {
        int write, expected;
    };
    // Writes below 0 end at 0, and writes above 110 end at 110.
    for (const Row &row : {Row{50, 50}, Row{-10, 0}, Row{500, 110}, Row{110, 110}, Row{0, 0}}) {
        strip->SetScrollOffset(row.write);
        EXPECT_EQ(strip->ScrollOffset(), row.expected) << "wrote " << row.write;
    }
    strip->SetScrollOffset(40);
    // With scrolling off, writes are ignored and the last offset, 40, stays.
    strip->Options()->Scrolling()->SetEnabled(false);
    strip->SetScrollOffset(90);
    EXPECT_EQ(strip->ScrollOffset(), 40);
}

TEST_F(Strip, ScrollButtonsStepAndDisableAtTheEnds)
{
    auto strip = ExampleStrip([this](int w) { return MakeStrip(w); });
    strip->DrawCanvas();
    // At offset 0 only the right button is usable.
    EXPECT_EQ(strip->ScrollButtonLeftControl()->DrawState(), dsDisabled);
    EXPECT_EQ(strip->ScrollButtonRightControl()->DrawState(), dsActive);
    // One step moves the offset by 20.
    strip->ScrollTabs(mdsRight, false);
    EXPECT_EQ(strip->ScrollOffset(), 20);
    strip->SetScrollOffset(110);
    EXPECT_EQ(strip->ScrollButtonRightControl()->DrawState(), dsDisabled);
    EXPECT_EQ(strip->ScrollButtonLeftControl()->DrawState(), dsActive);
}

// Tabs hidden or shown again change whether the row scrolls: the arrows
// show it at the next paint, with no mouse move or click first.
TEST_F(Strip, ScrollButtonsFollowTabsHiddenAndShownAgain)
{
    auto strip = ExampleStrip([this](int w) { return MakeStrip(w); });
    strip->DrawCanvas();
    ASSERT_EQ(strip->ScrollButtonRightControl()->DrawState(), dsActive);
    struct Step {
        int visible;
        TDrawState right;
    };
    // Two tabs (360 wide) and three (555 with the last overlap) fit the 625-pixel container, so
    // the right arrow is disabled; four scroll again. The offset stays 0, so the left arrow stays
    // disabled throughout.
    for (const Step &step : {Step{2, dsDisabled}, Step{4, dsActive}, Step{3, dsDisabled}}) {
        SCOPED_TRACE(step.visible);
        for (int i = 0; i < strip->Tabs().Count(); ++i)
            strip->Tabs()[i]->SetVisible(i < step.visible);
        strip->DrawCanvas();
        EXPECT_EQ(strip->ScrollButtonRightControl()->DrawState(), step.right);
        EXPECT_EQ(strip->ScrollButtonLeftControl()->DrawState(), dsDisabled);
    }
}

TEST_F(Strip, ScrollTabsDoesNothingUnlessScrolling)
{
    auto strip = MakeStrip(800);
    strip->Options()->Scrolling()->SetEnabled(true);
    AddTabs(*strip, {"A", "B"});
    strip->DrawCanvas();
    // Two tabs of the default width fit 800 pixels, so the row is not scrolling and a scroll
    // request leaves the offset at 0.
    EXPECT_EQ(strip->GetTabDisplayState(), tdNormal);
    strip->ScrollTabs(mdsRight, false);
    EXPECT_EQ(strip->ScrollOffset(), 0);
}

TEST_F(Strip, MaxScrollOffsetAddsTheOverlapOnlyForSeveralTabs)
{
    for (int tabs : {1, 2}) {
        auto strip = MakeStrip(100);
        TSleekTabsOptions *o = strip->Options()->Display()->Tabs();
        o->SetMinWidth(180);
        o->SetMaxWidth(180);
        strip->Options()->Display()->AddButton()->SetVisibility(avNone);
        strip->Options()->Scrolling()->SetEnabled(true);
        strip->Options()->Scrolling()->SetScrollButtons(csbNone);
        for (int i = 0; i < tabs; ++i)
            strip->Tabs().Add();
        strip->DrawCanvas();
        EXPECT_EQ(strip->ScrollWidth(), 180 * tabs);
        // With no buttons the container is the full 100 pixels: one tab gives 180 - 100 = 80, and
        // two give 360 - 100 + 15 = 275.
        EXPECT_EQ(strip->MaxScrollOffset(), tabs == 1 ? 80 : 360 - 100 + 15) << tabs << " tabs";
    }
}

TEST_F(Strip, RemainderPixelsGoToTheFirstTabs)
{
    auto strip = MakeStrip(317);
    TSleekTabsOptions *o = strip->Options()->Display()->Tabs();
    o->SetMinWidth(0);
    o->SetMaxWidth(1000);
    strip->Options()->Display()->AddButton()->SetVisibility(avNone);
    strip->Options()->Scrolling()->SetEnabled(false);
    AddTabs(*strip, {"A", "B", "C"});
    strip->DrawCanvas();
    ASSERT_EQ(RectWidth(strip->TabContainerRect()), 317);
    // (317 - 15) div 3 = 100, remainder 2.
    EXPECT_EQ(strip->AdjustedTabWidth(), 100);
    EXPECT_EQ(strip->TabEndSpace(), 2);
    // The two remainder pixels go one each to the first two tabs: widths 101, 101 and 100, each
    // drawn 15 wider for the overlap and placed at 0, 101 and 202.
    EXPECT_EQ(strip->GetTabControl(0)->EndRect(), Rect(0, 4, 116, 30));
    EXPECT_EQ(strip->GetTabControl(1)->EndRect(), Rect(101, 4, 217, 30));
    EXPECT_EQ(strip->GetTabControl(2)->EndRect(), Rect(202, 4, 317, 30));
}

TEST_F(Strip, PinnedTabsTakeThePinnedWidthAtTheFront)
{
    auto strip = MakeStrip(800);
    strip->Options()->Display()->AddButton()->SetVisibility(avNone);
    AddTabs(*strip, {"A", "B", "C"});
    // Pinning the last tab moves it to the front, where it takes the pinned width of 39; the next
    // tab starts right after it.
    strip->Tabs()[2]->SetPinned(true);
    strip->DrawCanvas();
    EXPECT_EQ(strip->Tabs()[0]->Caption(), QStringLiteral("C"));
    EXPECT_EQ(strip->GetTabControl(0)->EndRect(), Rect(0, 4, 39 + 15, 30));
    EXPECT_EQ(strip->GetTabControl(1)->EndRect().Left, 39);
}

TEST_F(Strip, NewTabGrowsFromTheCollapsedWidthOnTheClock)
{
    auto strip = MakeStrip(800);
    TSleekTabsOptions *o = strip->Options()->Display()->Tabs();
    o->SetMinWidth(180);
    o->SetMaxWidth(180);
    strip->Options()->Display()->AddButton()->SetVisibility(avNone);
    AddTabs(*strip, {"A"});
    strip->DrawCanvas();
    // Gives any animation started for tab A 200 ms to end before the second tab is added.
    Advance(*strip, 200);
    strip->Tabs().Add();
    TSleekTabControl *grown = strip->GetTabControl(1);
    // Collapsed at the row's end: left = 195 - 15, width 40.
    EXPECT_EQ(grown->ControlRect(), Rect(180, 4, 220, 30));
    strip->DrawCanvas();
    // The paint sets where the tab ends: 195 wide, overlapping A by 15.
    EXPECT_EQ(grown->EndRect(), Rect(180, 4, 375, 30));
    Advance(*strip, 40); // 40 of 100 ms, linear
    // 40 + (195 - 40) x 40 % = 102 pixels wide, so the right edge is at 282.
    EXPECT_EQ(grown->ControlRect(), Rect(180, 4, 282, 30));
    EXPECT_TRUE(strip->HasState(stsAnimatingMovement));
    Advance(*strip, 60);
    EXPECT_EQ(grown->ControlRect(), Rect(180, 4, 375, 30));
    EXPECT_TRUE(strip->HasState(stsAnimatingMovement)) << "the step that lands still counts";
    Advance(*strip, 15);
    EXPECT_FALSE(strip->HasState(stsAnimatingMovement));
}

TEST_F(Strip, HoverFadesTheTabColoursOnTheClock)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    TSleekTabControl *b = strip->GetTabControl(1);
    ASSERT_EQ(b->DrawState(), dsNotActive);
    Send(*strip, QEvent::MouseMove, 270, 15);
    // The move sets the hot state at once; the colours follow it over the fade.
    EXPECT_EQ(b->DrawState(), dsHot);
    EXPECT_EQ(b->PropertyItems().CurrentTabProperties().StartColor, 15194573) << "not moved yet";
    Advance(*strip, 150); // half of the 300 ms linear style animation
    const TSleekTabControlProperties &half = b->PropertyItems().CurrentTabProperties();
    // Per channel from $E7D9CD to $EFE2D8 by 50 %: 205+5, 217+4, 231+4.
    EXPECT_EQ(half.StartColor, (235 << 16) | (221 << 8) | 210);
    EXPECT_EQ(half.StartAlpha, 210 + 22);
    Advance(*strip, 150);
    // After the full 300 ms the colour has reached its target, yet only the next tick clears the
    // style state.
    EXPECT_EQ(b->PropertyItems().CurrentTabProperties().StartColor, 15721176);
    EXPECT_TRUE(strip->HasState(stsAnimatingStyle));
    Advance(*strip, 15);
    EXPECT_FALSE(strip->HasState(stsAnimatingStyle));
    // Activation switches at once.
    strip->SetActiveTabIndex(1);
    EXPECT_EQ(b->PropertyItems().CurrentTabProperties().StartColor, clWhite);
}

TEST_F(Strip, NestedUpdatesPaintOnceAtTheOutermostEnd)
{
    auto strip = MakeStrip(400);
    strip->show();
    // Lets the shown widget finish its own first paint before counting.
    QCoreApplication::processEvents();
    int paints = 0;
    strip->OnAfterDrawItem = [&](TObject *, platform::TGPGraphics *, TRect, TSleekTabItemType type, int) {
        // Counts one paint for each drawn tab container.
        paints += type == itTabContainer;
    };
    strip->Redraw();
    ASSERT_EQ(paints, 1);
    strip->BeginUpdate();
    strip->BeginUpdate();
    // Requests made inside an update are only marked pending.
    strip->Redraw();
    strip->Redraw();
    EXPECT_EQ(strip->PausedUpdateCount(), 2);
    EXPECT_TRUE(strip->HasState(stsPendingUpdates));
    strip->EndUpdate();
    EXPECT_EQ(paints, 1);
    // Only the outermost EndUpdate paints, once for both requests.
    strip->EndUpdate();
    EXPECT_EQ(paints, 2);
    EXPECT_FALSE(strip->HasState(stsPendingUpdates));
    strip->EndUpdate(); // unmatched: nothing
    strip->BeginUpdate();
    strip->EndUpdate(); // nothing requested: no paint
    EXPECT_EQ(paints, 2);
}

TEST_F(Strip, ActiveTabIndexIgnoresOutOfRangeValues)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B"});
    strip->SetActiveTabIndex(0);
    // -1, 2 (past the last tab) and null are each ignored, so tab 0 stays active.
    strip->SetActiveTabIndex(-1);
    strip->SetActiveTabIndex(2);
    strip->SetActiveTab(nullptr);
    EXPECT_EQ(strip->ActiveTabIndex(), 0);
    EXPECT_EQ(strip->GetTabDescription(5), QString());
    strip->Tabs()[1]->SetCaption(QString());
    EXPECT_EQ(strip->GetTabDescription(1), QStringLiteral("<No Caption>"));
    EXPECT_EQ(strip->GetTabControl(-1), nullptr);
}

TEST_F(Strip, AFreedImageListIsDroppedByEveryPropertyThatUsesIt)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A"});
    // Created on the heap so the test can free it while the strip still refers to it; spinners
    // stays alive to show that only the freed list is dropped.
    auto *images = new platform::TCustomImageList(16, 16);
    platform::TCustomImageList spinners(16, 16);
    strip->SetImages(images);
    strip->SetImagesOverlay(images);
    strip->SetImagesSpinnerUpload(&spinners);
    strip->SetImagesSpinnerDownload(images);
    // Replacing one use keeps the list watched for the others.
    strip->SetImagesOverlay(nullptr);
    strip->SetImagesOverlay(images);
    delete images;
    EXPECT_EQ(strip->Images(), nullptr);
    EXPECT_EQ(strip->ImagesOverlay(), nullptr);
    EXPECT_EQ(strip->ImagesSpinnerDownload(), nullptr);
    EXPECT_EQ(strip->ImagesSpinnerUpload(), &spinners);
    strip->DrawCanvas(); // paints without the freed list
    // A strip that goes first withdraws from the list it watched: freeing
    // the list at the end of the test must not call into the freed strip.
    strip.reset();
}

TEST_F(Strip, HidingTheActiveTabActivatesItsRightNeighbour)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B", "C"});
    strip->SetActiveTabIndex(1);
    // Hiding the active tab B moves the activation to C, on its right.
    strip->Tabs()[1]->SetVisible(false);
    EXPECT_EQ(strip->ActiveTabIndex(), 2);
    strip->Tabs()[2]->SetVisible(false);
    EXPECT_EQ(strip->ActiveTabIndex(), 0) << "the last one: its nearest visible left neighbour";
}

TEST_F(Strip, CloseButtonClickDeletesWithoutActivating)
{
    auto strip = MakeStrip(600);
    strip->Options()->Display()->AddButton()->SetVisibility(avNone);
    AddTabs(*strip, {"A", "B", "C"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    Record(*strip);
    const TRect close = strip->GetTabControl(1)->GetCloseButonRect();
    // A full click on tab B's close button while A is active.
    Click(*strip, (close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2);
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log.front(), QStringLiteral("change B tcDeleting"));
    EXPECT_EQ(strip->ActiveTabIndex(), 0);
    EXPECT_TRUE(strip->HasState(stsDeletingUnPinnedTabs));
}

TEST_F(Strip, ClosingATabKeepsTheWidthsUntilTheSmartResizeEnds)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B", "C"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    // 600 wide: scroll buttons and the floating add button leave a container
    // of 532 pixels; (532 - 15) div 3 = 172 each, the first one pixel wider.
    ASSERT_EQ(strip->TabContainerRect(), Rect(0, 4, 532, 30));
    ASSERT_EQ(strip->GetTabControl(2)->EndRect(), Rect(345, 4, 532, 30));
    const TRect closedB = strip->GetTabControl(1)->EndRect();
    const TRect close = strip->GetTabControl(1)->GetCloseButonRect();
    Click(*strip, (close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2);
    Settle(*strip);
    ASSERT_EQ(strip->Tabs().Count(), 2);
    EXPECT_EQ(strip->GetTabControl(1)->ControlRect(), closedB) << "C slides into B's place, width unchanged";
    // A keeps 173 + 15 = 188 pixels until the resize ends.
    EXPECT_EQ(strip->GetTabControl(0)->ControlRect(), Rect(0, 4, 188, 30));
    // After the cancel the 532 - 15 pixels are shared by two tabs, 258 each. The maximum cuts that
    // to 200, drawn 215 wide.
    strip->CancelTabSmartResize();
    Settle(*strip);
    EXPECT_FALSE(strip->HasState(stsDeletingUnPinnedTabs));
    EXPECT_EQ(strip->GetTabControl(0)->ControlRect(), Rect(0, 4, 215, 30)) << "shared anew: at most 200";
}

TEST_F(Strip, FloatingAddButtonFollowsTheRowButNeverPassesItsLimit)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A"});
    Settle(*strip);
    // One tab of 200 (+15 overlap): the button floats at 215 - 3.
    EXPECT_EQ(strip->AddButtonControl()->ControlRect(), Rect(212, 10, 243, 24));
    for (int i = 0; i < 29; ++i) // 30 tabs of at least 25 pixels do not fit
        strip->Tabs().Add();
    Settle(*strip);
    EXPECT_EQ(strip->GetTabDisplayState(), tdScrolling);
    // Once the row scrolls, the button stops at 533 instead of following the tabs.
    EXPECT_EQ(strip->AddButtonControl()->ControlRect().Left, 533);
}

TEST_F(Strip, WidthFromContentIsClampedAndOfferedToTheApplication)
{
    auto strip = MakeStrip(800);
    strip->Options()->Display()->Tabs()->SetTabWidthFromContent(true);
    strip->Options()->Display()->Tabs()->SetMinWidth(60);
    // The handler overrides the content width for tab B only.
    strip->OnSetTabWidth = [](TObject *, TSleekTabControl *control, int &width) {
        if (control->SleekTab()->GetCaption() == QStringLiteral("B"))
            width = 77;
    };
    AddTabs(*strip, {"A", "B", "A rather long caption that the maximum cuts short"});
    Settle(*strip);
    EXPECT_EQ(RectWidth(strip->GetTabControl(0)->EndRect()), 60 + 15) << "raised to the minimum";
    EXPECT_EQ(RectWidth(strip->GetTabControl(1)->EndRect()), 77 + 15) << "the handler's width";
    EXPECT_EQ(RectWidth(strip->GetTabControl(2)->EndRect()), 200 + 15) << "cut to the maximum";
    // B begins where A's 60 pixels end; the 15-pixel overlap does not count in the step.
    EXPECT_EQ(strip->GetTabControl(1)->EndRect().Left, 60);
}

TEST_F(Strip, PaintTimeIsLoggedOnlyInDebugMode)
{
    auto strip = MakeStrip(300);
    std::vector<QString> texts;
    strip->OnDebugLog = [&](TObject *, const QString &text) { texts.push_back(text); };
    strip->DrawCanvas();
    EXPECT_TRUE(texts.empty());
    strip->Options()->Behaviour()->SetDebugMode(true);
    strip->DrawCanvas();
    EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("Canvas Draw: 0 ms")}) << "the fake clock stands still";
}

TEST_F(Strip, RightToLeftMirrorsWhereTabsAreHit)
{
    auto strip = MakeStrip(600);
    strip->Options()->Display()->AddButton()->SetVisibility(avNone);
    strip->Options()->Scrolling()->SetEnabled(false);
    AddTabs(*strip, {"A", "B"});
    strip->SetActiveTabIndex(0);
    strip->SetBiDiMode(bdRightToLeft);
    Settle(*strip);
    // Tab B's layout rectangle (200, 4, 415, 30) is drawn at 600 - 415 .. 600 - 200.
    ASSERT_EQ(strip->GetTabControl(1)->ControlRect(), Rect(200, 4, 415, 30));
    // Hit tests take widget points. 300 mirrors to 300 in the layout, inside B; 500 mirrors to
    // 100, inside A.
    EXPECT_EQ(strip->HitTest(TPoint{600 - 300, 15}, false).TabIndex, 1);
    EXPECT_EQ(strip->HitTest(TPoint{600 - 100, 15}, false).TabIndex, 0);
    Click(*strip, 600 - 300, 15);
    EXPECT_EQ(strip->ActiveTabIndex(), 1);
}

TEST_F(Strip, PressedCloseButtonShowsDownUntilReleasedElsewhere)
{
    auto strip = MakeStrip(600);
    AddTabs(*strip, {"A", "B"});
    strip->SetActiveTabIndex(0);
    Settle(*strip);
    const TRect close = strip->GetTabControl(1)->GetCloseButonRect();
    const int x = (close.Left + close.Right) / 2, y = (close.Top + close.Bottom) / 2;
    Send(*strip, QEvent::MouseMove, x, y);
    EXPECT_EQ(strip->GetTabControl(1)->CloseButtonState(), dsHot);
    Send(*strip, QEvent::MouseButtonPress, x, y);
    // The press holds the close button down without activating B.
    EXPECT_EQ(strip->GetTabControl(1)->CloseButtonState(), dsDown);
    EXPECT_EQ(strip->ActiveTabIndex(), 0) << "a left press on a close button does not activate";
    Send(*strip, QEvent::MouseMove, 50, 15);
    Send(*strip, QEvent::MouseButtonRelease, 50, 15);
    EXPECT_EQ(strip->Tabs().Count(), 2) << "released over another place: nothing closes";
    // Releasing elsewhere cancels: the button goes back to not active and nothing is closed.
    EXPECT_EQ(strip->GetTabControl(1)->CloseButtonState(), dsNotActive);
}

// ---- pixels -------------------------------------------------------------------------

QColor ColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Compares all four channels, alpha included, each within the tolerance.
bool Near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

TEST_F(Strip, BaseLineRunsAlongTheContainerFoot)
{
    auto strip = ProbeStrip();
    const QImage frame = strip->Frame();
    const QColor line = ColorOf(11110509);
    // Row 29 is the strip's last row, at the container's foot.
    EXPECT_EQ(frame.pixelColor(100, 29), line) << "under an inactive tab";
    EXPECT_EQ(frame.pixelColor(690, 29), line) << "right of the tabs, across the whole width";
    EXPECT_NE(frame.pixelColor(100, 28), line);
    EXPECT_NE(frame.pixelColor(450, 29), line) << "the active tab lies on top of it";
    strip->Options()->Display()->Tabs()->SetOrientation(toBottom);
    strip->DrawCanvas();
    EXPECT_EQ(strip->Frame().pixelColor(100, 4), line) << "toBottom: on the container's top edge";
}

TEST_F(Strip, ActiveTabIsFilledWithItsGradient)
{
    auto strip = ProbeStrip();
    // Active tab 2: (360, 4, 555, 30); white at the top, $F8F8F8 at the foot.
    const QColor middle = strip->Frame().pixelColor(450, 17);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_EQ(middle.red(), middle.green());
    EXPECT_EQ(middle.green(), middle.blue());
    EXPECT_GE(middle.red(), 0xF8);
    EXPECT_LE(middle.red(), 0xFD);
    // The top of the gradient is at least as bright as its middle.
    EXPECT_GT(strip->Frame().pixelColor(450, 6).red(), middle.red() - 1);
}

TEST_F(Strip, OverlappedTabsHideOrShowThroughTheirNeighbour)
{
    // Tabs 0 (0..195) and 1 (180..375) overlap; at y = 20 both cover x = 187.
    auto strip = ProbeStrip();
    const QImage opaque = strip->Frame();
    // With opaque tabs, the pixel at x = 187 matches tab 0's plain fill at x = 100.
    EXPECT_TRUE(Near(opaque.pixelColor(187, 20), opaque.pixelColor(100, 20), 1))
        << "tab 1 leaves out what tab 0 covers";
    strip->Options()->Display()->Tabs()->SetSeeThroughTabs(true);
    strip->DrawCanvas();
    const QImage blended = strip->Frame();
    EXPECT_FALSE(Near(blended.pixelColor(187, 20), blended.pixelColor(100, 20), 2))
        << "both translucent tabs blend";
}

TEST_F(Strip, NoCloseButtonWhereNoneIsShown)
{
    // Close button of tab 0: (163, 10, 177, 24); its cross passes (170, 17).
    auto strip = ProbeStrip();
    const QColor fill = strip->Frame().pixelColor(100, 17);
    EXPECT_FALSE(Near(strip->Frame().pixelColor(170, 17), fill, 10)) << "bvAll: the cross shows";
    strip->Options()->Display()->CloseButton()->SetVisibility(bvNever);
    strip->DrawCanvas();
    EXPECT_TRUE(Near(strip->Frame().pixelColor(170, 17), fill, 1));
    strip->Options()->Display()->CloseButton()->SetVisibility(bvAll);
    // A tab can hide its own close button even when the option shows them on all tabs.
    strip->Tabs()[0]->SetHideCloseButton(true);
    strip->DrawCanvas();
    EXPECT_TRUE(Near(strip->Frame().pixelColor(170, 17), fill, 1));
}

TEST_F(Strip, ApplicationCanDrawInsteadOfTheContainer)
{
    auto strip = ProbeStrip();
    strip->OnBeforeDrawItem = [](TObject *, platform::TGPGraphics *, TRect, TSleekTabItemType type, int,
                                 bool &handled) { handled = type == itTabContainer; };
    strip->DrawCanvas();
    EXPECT_EQ(strip->BackgroundFrame().pixelColor(690, 2).alpha(), 255) << "the background bitmap is still filled";
}

// ---- screenshots -------------------------------------------------------------------------

TEST_F(Strip, ScreenshotsOfEachState)
{
    struct Shot {
        const char *file;
        // Each shot starts from the same four-tab strip with tab 1 active; setUp then changes one
        // thing.
        std::function<void(TSleekTabs &)> setUp;
    };
    const std::vector<Shot> shots = {
        {"strip_normal.png", [](TSleekTabs &) {}},
        {"strip_hot_and_modified.png",
         [](TSleekTabs &s) {
             s.Tabs()[3]->SetModified(true);
             Send(s, QEvent::MouseMove, 100, 18);
         }},
        {"strip_scrolled.png",
         [](TSleekTabs &s) {
             for (int i = 0; i < 4; ++i)
                 s.Tabs().Add()->SetCaption(QStringLiteral("More %1").arg(i));
             s.Options()->Display()->Tabs()->SetMinWidth(150);
             // Laying the eight tabs out first lets the write of 120 be clamped against the
             // scrolling row's own maximum.
             s.DrawCanvas();
             s.SetScrollOffset(120);
         }},
        {"strip_compressed.png",
         [](TSleekTabs &s) {
             s.Options()->Scrolling()->SetEnabled(false);
             for (int i = 0; i < 8; ++i)
                 s.Tabs().Add()->SetCaption(QStringLiteral("Squeezed %1").arg(i));
         }},
        {"strip_bottom_right_to_left.png",
         [](TSleekTabs &s) {
             s.Options()->Display()->Tabs()->SetOrientation(toBottom);
             s.SetBiDiMode(bdRightToLeft);
         }},
        {"strip_window_look.png",
         [](TSleekTabs &s) {
             s.Options()->Display()->Tabs()->SetMinWidth(180);
             s.Options()->Display()->Tabs()->SetMaxWidth(180);
             s.Options()->Display()->AddButton()->SetVisibility(avNone);
             s.Options()->Display()->CloseButton()->SetVisibility(bvNever);
             s.LookAndFeel()->Tabs()->DefaultFont()->SetName(QStringLiteral("Verdana"));
             s.LookAndFeel()->Tabs()->DefaultFont()->SetSize(10);
             s.LookAndFeel()->Tabs()->NotActive()->Font()->SetColor(clGray);
             s.LookAndFeel()->Tabs()->Active()->Style()->SetStopColor(clWhite);
         }},
    };
    for (const Shot &shot : shots) {
        auto strip = MakeStrip(760, 30);
        strip->Options()->Display()->TabContainer()->SetTransparentBackground(false);
        AddTabs(*strip, {"Device Type", "Phone Setting", "E-Mail Server", "Server Setting"});
        strip->SetActiveTabIndex(1);
        strip->DrawCanvas();
        // 1000 ms finish the movements started by adding the tabs, before the shot's changes.
        Advance(*strip, 1000);
        shot.setUp(*strip);
        strip->DrawCanvas();
        // Four 400 ms steps let whatever setUp started come to rest before saving.
        for (int i = 0; i < 4; ++i)
            Advance(*strip, 400);
        const QString file = Out(QString::fromLatin1(shot.file));
        ASSERT_TRUE(strip->Frame().save(file)) << shot.file;
        // A three times larger copy, for looking at the antialiasing.
        const QImage &f = strip->Frame();
        ASSERT_TRUE(f.scaled(f.width() * 3, f.height() * 3).save(QString(file).replace(QStringLiteral(".png"),
                                                                                         QStringLiteral("_x3.png"))));
    }
}

} // namespace

namespace {

// The animation timer drives the strip through the event loop (real clock).
TEST(StripTimer, TheAnimationTimerMovesANewTabToItsPlace)
{
    // No fixture here: the real clock and the strip's own timer drive the animation.
    testsupport::App();
    TSleekTabs strip;
    strip.resize(600, 30);
    strip.Options()->Display()->AddButton()->SetVisibility(avNone);
    strip.Tabs().Add();
    strip.DrawCanvas();
    ASSERT_TRUE(strip.AnimateTimer()->Enabled());
    TSleekTabControl *control = strip.GetTabControl(0);
    ASSERT_NE(control->ControlRect(), control->EndRect());
    QElapsedTimer waited;
    waited.start();
    // Polls in 20 ms slices until the tab lands, giving up after 5 seconds.
    while (control->ControlRect() != control->EndRect() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(control->ControlRect(), control->EndRect());
}

} // namespace
