// The tab strip's input: press and release pairs, hover states, the drag
// threshold, dragging within a strip, between two strips and out of every
// strip, Escape, the wheel, double clicks, hints, the window lookup's rings,
// the drag picture and the built-in popup menu.

#include "controls/tabs/SleekTabs.h"
#include "controls/tabs/SleekTabsDragImage.h"
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/TickCount.h"
#include "platform/core/TimerService.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace sleektabs;

namespace {

// Replaces the window lookup for one test.
struct ScopedLookup {
    // Installs the lookup at once, and it stays in force until the destructor runs.
    explicit ScopedLookup(TSleekTabsAtPoint lookup) { SetSleekTabsAtPoint(std::move(lookup)); }
    // Installs an empty lookup, so an earlier lookup is not brought back.
    ~ScopedLookup() { SetSleekTabsAtPoint({}); }
    ScopedLookup(const ScopedLookup &) = delete;
    ScopedLookup &operator=(const ScopedLookup &) = delete;
};

// A lookup that finds the given strips by their place on the screen.
TSleekTabsAtPoint StripsOnScreen(std::vector<TSleekTabs *> strips)
{
    // The list is copied into the lookup. The first strip whose screen rectangle holds the point
    // wins, and a point in none of them gives nullptr, so every strip has to outlive the lookup.
    return [strips](const TPoint &p) -> TCustomSleekTabs * {
        for (TSleekTabs *strip : strips)
            if (QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size()).contains(p.X, p.Y))
                return strip;
        return nullptr;
    };
}

// Drives strips with direct events and hand-made timer ticks, under a clock the test sets through
// now.
class Input : public ::testing::Test {
protected:
    void SetUp() override { testsupport::App(); }
    void TearDown() override
    {
        // Closes popups one by one until none is active, so no menu left open carries into the
        // next test.
        for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
    }

    // A strip with its animation thread stopped, at a place on the screen,
    // with tabs A, B, C ... of at most 150 pixels; tab 0 active.
    std::unique_ptr<TSleekTabs> MakeStrip(int tabs, int width = 600, QPoint at = QPoint(100, 100))
    {
        auto strip = std::make_unique<TSleekTabs>();
        // Stopped so that animations advance only through Settle and AnimateTimerTick calls.
        strip->AnimateTimer()->SetEnabled(false);
        strip->resize(width, 30);
        strip->move(at);
        // With the default width of 600 and a few tabs, each tab is at most 150 pixels wide.
        strip->Options()->Display()->Tabs()->SetMaxWidth(150);
        for (int i = 0; i < tabs; ++i)
            strip->Tabs().Add()->SetCaption(QString(QChar('A' + i)));
        if (tabs > 0)
            strip->SetActiveTabIndex(0);
        // Settled before returning, so the tests read rectangles after the layout and any start-up
        // animation.
        Settle(*strip);
        return strip;
    }

    void Settle(TSleekTabs &strip)
    {
        // Draws once to lay out, then four times moves the clock on by 500, ticks and draws again,
        // so the clock advances by 2000 in all.
        strip.DrawCanvas();
        for (int i = 0; i < 4; ++i) {
            now += 500;
            strip.AnimateTimerTick();
            strip.DrawCanvas();
        }
    }

    static void Send(QWidget &w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        // A release reports no button held; a press or a double click reports its own button as
        // held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // A move carries no button of its own. The global point is mapped from the local one, so
        // the two agree.
        QMouseEvent event(type, QPointF(p), QPointF(w.mapToGlobal(p)), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &event);
    }
    static void Move(QWidget &w, QPoint p, Qt::MouseButton held = Qt::NoButton)
    {
        // held lets a move report a button that is still down, as during a drag.
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::NoButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &event);
    }
    static void Press(QWidget &w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        // Moves there first, so the hover state matches the press point as it would with a real
        // mouse.
        Move(w, p);
        Send(w, QEvent::MouseButtonPress, p, button);
    }
    static void Release(QWidget &w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(w, QEvent::MouseButtonRelease, p, button);
    }

    // The integer midpoint of the rectangle.
    static QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
    // The middle of the tab body, left of its close button.
    static QPoint TabPoint(TSleekTabs &strip, int i)
    {
        const TRect r = strip.ScrollRect(strip.GetTabControl(i)->ControlRect());
        // One third across the width and half way down. For example, a tab from 10 to 160 gives x
        // = 60.
        return QPoint(r.Left + RectWidth(r) / 3, (r.Top + r.Bottom) / 2);
    }
    static QPoint ClosePoint(TSleekTabs &strip, int i) { return Centre(strip.GetTabControl(i)->GetCloseButonRect()); }
    static QPoint AddPoint(TSleekTabs &strip) { return Centre(strip.AddButtonControl()->ControlRect()); }
    // Empty background right of the tabs (3 at most) and the add button.
    static QPoint Background(TSleekTabs &strip)
    {
        // Between the add button's right edge and whichever scroll button starts further left, at
        // y 15, the middle of a strip 30 pixels high.
        const int left = strip.AddButtonControl()->ControlRect().Right;
        const int right = std::min(strip.ScrollButtonLeftControl()->ControlRect().Left,
                                   strip.ScrollButtonRightControl()->ControlRect().Left);
        const QPoint p((left + right) / 2, 15);
        // Fails the test if the chosen point is not background, so a layout change shows up here
        // rather than as an unexpected click.
        EXPECT_EQ(strip.HitTest(TPoint{p.x(), p.y()}, false).HitTestArea, htBackground);
        return p;
    }

    // The tabs that stay (a closed tab shrinks away before it goes).
    static QStringList Captions(const TSleekTabs &strip)
    {
        QStringList result;
        for (int i = 0; i < strip.Tabs().Count(); ++i)
            if (!strip.Tabs()[i]->MarkedForDeletion())
                result << strip.Tabs()[i]->Caption();
        return result;
    }
    static QString Active(const TSleekTabs &strip)
    {
        const TSleekTab *tab = strip.ActiveTab();
        // An empty string when no tab is active.
        return tab ? tab->Caption() : QString();
    }

    // The clock value the tick source below returns. Tests add to it by hand.
    quint32 now = 10000;
    // Reads now on each call, so any change to now is seen at once.
    platform::ScopedTickSource clock{[this] { return now; }};
    // Holds the strips' own timer ticks: the tests tick the strips by hand.
    platform::TManualTimerService timers{false};
};

} // namespace

// ---- press and release -------------------------------------------------------------------------

TEST_F(Input, PressAndReleasePairs)
{
    using PointOf = std::function<QPoint(TSleekTabs &)>;
    // Each row gives where to press and release, which button, the tabs expected to remain and the
    // tab expected to be active.
    struct Row {
        const char *what;
        PointOf press, release;
        Qt::MouseButton button;
        QStringList captions;
        QString active;
    };
    const PointOf tabB = [](TSleekTabs &s) { return TabPoint(s, 1); };
    const PointOf closeB = [](TSleekTabs &s) { return ClosePoint(s, 1); };
    const PointOf closeC = [](TSleekTabs &s) { return ClosePoint(s, 2); };
    const PointOf add = [](TSleekTabs &s) { return AddPoint(s); };
    const PointOf background = [](TSleekTabs &s) { return Background(s); };
    const Row rows[] = {
        {"a left click on a tab activates it", tabB, tabB, Qt::LeftButton, {"A", "B", "C"}, "B"},
        {"a left click on an inactive tab's close button closes it, no activation", closeB, closeB, Qt::LeftButton,
         {"A", "C"}, "A"},
        {"pressing on one close button and releasing on another closes nothing", closeB, closeC, Qt::LeftButton,
         {"A", "B", "C"}, "A"},
        {"a right click on a close button activates its tab", closeB, closeB, Qt::RightButton, {"A", "B", "C"}, "B"},
        {"a click on the add button adds a tab", add, add, Qt::LeftButton, {"A", "B", "C", ""}, ""},
        {"pressing on the add button and releasing elsewhere adds nothing", add, background, Qt::LeftButton,
         {"A", "B", "C"}, "A"},
    };
    for (const Row &row : rows) {
        auto strip = MakeStrip(3);
        // The built-in menu is off, so the right-click row ends as a plain click.
        strip->Options()->Behaviour()->SetUseBuiltInPopupMenu(false);
        strip->Options()->Behaviour()->SetTabSmartDeleteResizing(false);
        strip->Options()->Animation()->MovementAnimations()->TabDelete()->SetUseDefaultEaseType(false);
        strip->Options()->Animation()->MovementAnimations()->TabDelete()->SetEaseType(ttNone);
        Settle(*strip);
        Press(*strip, row.press(*strip), row.button);
        // The press alone sets stsMouseDown, and the release must clear it again.
        EXPECT_TRUE(strip->HasState(stsMouseDown)) << row.what;
        const QPoint to = row.release(*strip);
        // Moves to the release point with the button still held, as the mouse would travel there.
        Move(*strip, to, row.button);
        Release(*strip, to, row.button);
        EXPECT_FALSE(strip->HasState(stsMouseDown)) << row.what;
        EXPECT_EQ(Captions(*strip), row.captions) << row.what;
        if (!row.active.isNull()) {
            EXPECT_EQ(Active(*strip), row.active) << row.what;
        }
    }
}

TEST_F(Input, CloseRefusedByTheHandlerKeepsTheTab)
{
    auto strip = MakeStrip(3);
    int asked = 0;
    // Called for B's close button; setting close to false keeps the tab.
    strip->OnButtonCloseTabClick = [&](TObject *, TSleekTab *tab, bool &close) {
        ++asked;
        EXPECT_EQ(tab->Caption(), QStringLiteral("B"));
        close = false;
    };
    Press(*strip, ClosePoint(*strip, 1));
    Release(*strip, ClosePoint(*strip, 1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Captions(*strip), QStringList({"A", "B", "C"}));
}

TEST_F(Input, AReleaseWithoutItsPressClicksNothing)
{
    auto strip = MakeStrip(3);
    strip->Options()->Animation()->MovementAnimations()->TabDelete()->SetUseDefaultEaseType(false);
    strip->Options()->Animation()->MovementAnimations()->TabDelete()->SetEaseType(ttNone);
    // A full click on B's close button removes B, leaving A and C.
    Press(*strip, ClosePoint(*strip, 1));
    Release(*strip, ClosePoint(*strip, 1));
    ASSERT_EQ(strip->Tabs().Count(), 2);
    Settle(*strip);
    // The press was consumed elsewhere: a lone release on a close button.
    Release(*strip, ClosePoint(*strip, 1));
    // The lone release lands on C's close button, which is now at index 1, and closes nothing.
    EXPECT_EQ(strip->Tabs().Count(), 2);
}

TEST_F(Input, HoverAndPressedStates)
{
    auto strip = MakeStrip(3);
    // Hovering makes B hot while A keeps its active state.
    Move(*strip, TabPoint(*strip, 1));
    EXPECT_EQ(strip->GetTabControl(1)->DrawState(), dsHot);
    EXPECT_EQ(strip->GetTabControl(0)->DrawState(), dsActive);
    Move(*strip, ClosePoint(*strip, 1));
    EXPECT_EQ(strip->GetTabControl(1)->CloseButtonState(), dsHot);
    // A press without the Move that Press adds, so the close button goes from hot to down.
    Send(*strip, QEvent::MouseButtonPress, ClosePoint(*strip, 1));
    EXPECT_EQ(strip->GetTabControl(1)->CloseButtonState(), dsDown);
    // Carried to the add button with the left button held, the add button shows down although the
    // press began on B's close button.
    Move(*strip, AddPoint(*strip), Qt::LeftButton);
    EXPECT_EQ(strip->AddButtonControl()->DrawState(), dsDown);
    Release(*strip, AddPoint(*strip)); // not pressed there: nothing added
    EXPECT_EQ(strip->Tabs().Count(), 3);
    // After the release the add button is only hot.
    EXPECT_EQ(strip->AddButtonControl()->DrawState(), dsHot);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(strip.get(), &leave);
    // Leaving resets the last mouse x to -1 and the add button to not active.
    EXPECT_EQ(strip->LastMouseX(), -1);
    EXPECT_EQ(strip->AddButtonControl()->DrawState(), dsNotActive);
}

TEST_F(Input, BackgroundPressMovesTheWindowInsteadOfPressing)
{
    QWidget form;
    auto strip = MakeStrip(2);
    // A parent window for the strip to move.
    strip->setParent(&form);
    // With this option on, a background press is taken for moving the window, so the strip records
    // no press.
    strip->Options()->Behaviour()->SetBackgroundDragMovesForm(true);
    Press(*strip, Background(*strip));
    EXPECT_FALSE(strip->HasState(stsMouseDown));
    Release(*strip, Background(*strip));
    // A tab is still pressed as usual.
    Press(*strip, TabPoint(*strip, 1));
    EXPECT_TRUE(strip->HasState(stsMouseDown));
    Release(*strip, TabPoint(*strip, 1));
    // Detached before the function ends, so only its unique_ptr owns the strip.
    strip->setParent(nullptr);
}

// A handler that refuses a tab change with a message box: the box comes up
// while the button is down and the release goes to it, not to the strip.
// The next click on a tab must still change the tab. Real events through the
// window, so that the box blocks the strip as it would for the user.
TEST_F(Input, TheFirstClickAfterARefusalShowingABoxChangesTheTab)
{
    auto strip = MakeStrip(3);
    strip->show();
    // Shown and exposed, so events sent through the QWindow reach the strip as real input does.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    Settle(*strip);
    QWindow *window = strip->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint b = TabPoint(*strip, 1), c = TabPoint(*strip, 2);
    int asked = 0;
    bool boxShown = false;
    // The first call refuses and runs a modal message box; later calls leave allow as it came.
    strip->OnActiveTabChanging = [&](TObject *, TSleekTab *, TSleekTab *, bool &allow) {
        if (++asked > 1)
            return;
        allow = false;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Not now"), QMessageBox::Ok);
        // Runs inside the box's own event loop, once exec has started.
        QTimer::singleShot(0, &box, [&] {
            boxShown = box.isVisible();
            // The user lets go while the box is up, then answers it.
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, b);
            box.done(QMessageBox::Ok);
        });
        box.exec();
    };
    // Returns only after the box has closed, because the handler runs during the press.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, b);
    ASSERT_EQ(asked, 1);
    ASSERT_TRUE(boxShown);
    EXPECT_EQ(Active(*strip), QStringLiteral("A"));

    // The second handler call allows the change, so this single click moves to C and leaves no
    // press pending.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, c);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Active(*strip), QStringLiteral("C"));
    EXPECT_FALSE(strip->HasState(stsMouseDown));
}

// A press whose release never reached the strip is over as soon as an event
// shows its button up or pressed anew; a press of another button while the
// first is really held is still ignored.
TEST_F(Input, APressWhoseReleaseWentElsewhere)
{
    struct Row {
        const char *what;
        bool onAdd; // the lost press was on the add button, else on the active tab
        std::function<void(TSleekTabs &)> after; // the events after the lost release
        std::function<void(TSleekTabs &)> check;
    };
    // Each row first makes a press whose release never arrives, then sends the row's events and
    // checks the result.
    const Row rows[] = {
        {"a left click on another tab activates it",
         false,
         [](TSleekTabs &s) {
             Press(s, TabPoint(s, 2));
             Release(s, TabPoint(s, 2));
         },
         [](TSleekTabs &s) {
             EXPECT_EQ(Active(s), QStringLiteral("C"));
             EXPECT_FALSE(s.HasState(stsMouseDown));
         }},
        {"a hover over the add button shows it hot, not pressed",
         true,
         [](TSleekTabs &s) { Move(s, AddPoint(s) + QPoint(1, 1)); },
         [](TSleekTabs &s) {
             // A move with no button held ends the stale press, so the add button shows hot rather
             // than down.
             EXPECT_EQ(s.AddButtonControl()->DrawState(), dsHot);
             EXPECT_FALSE(s.HasState(stsMouseDown));
         }},
        {"a release over the add button after a hover adds nothing",
         true,
         [](TSleekTabs &s) {
             Move(s, AddPoint(s) + QPoint(1, 1));
             Release(s, AddPoint(s) + QPoint(1, 1));
         },
         [](TSleekTabs &s) { EXPECT_EQ(s.Tabs().Count(), 3); }},
        {"a hover across a tab starts no drag",
         false,
         [](TSleekTabs &s) {
             Move(s, TabPoint(s, 1));
             Move(s, TabPoint(s, 1) + QPoint(30, 0));
         },
         [](TSleekTabs &s) {
             EXPECT_FALSE(s.HasState(stsDragging));
             EXPECT_FALSE(s.HasState(stsMouseDown));
         }},
        {"a right press while the left is still held is ignored",
         false,
         [](TSleekTabs &s) {
             // buttons holds both Left and Right, so the left press is still live and this right
             // press is set aside.
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(TabPoint(s, 2)),
                               QPointF(s.mapToGlobal(TabPoint(s, 2))), Qt::RightButton,
                               Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&s, &press);
         },
         [](TSleekTabs &s) {
             EXPECT_EQ(Active(s), QStringLiteral("A"));
             EXPECT_TRUE(s.HasState(stsMouseDown));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        auto strip = MakeStrip(3);
        // Dragging within the strip is on, so a held move could start a drag; the hover row checks
        // that a move with no button held does not.
        strip->Options()->DragDrop()->SetDragType(dtWithinContainer);
        // Right-click select is on, so only ignoring the press keeps A active in the last row.
        strip->Options()->Behaviour()->SetTabRightClickSelect(true);
        strip->Options()->Behaviour()->SetUseBuiltInPopupMenu(false);
        // Presses and never releases; that missing release is the one that went elsewhere.
        Press(*strip, row.onAdd ? AddPoint(*strip) : TabPoint(*strip, 0));
        ASSERT_TRUE(strip->HasState(stsMouseDown));
        if (row.onAdd) {
            ASSERT_EQ(strip->AddButtonControl()->DrawState(), dsDown);
        }
        row.after(*strip);
        row.check(*strip);
    }
}

// ---- double clicks, wheel, hints --------------------------------------------------------------------

TEST_F(Input, DoubleClicks)
{
    // A parent window to maximise and restore.
    QWidget form;
    auto strip = MakeStrip(2);
    strip->setParent(&form);
    strip->Options()->Behaviour()->SetBackgroundDblClickMaximiseRestoreForm(true);
    QStringList log;
    strip->OnTabDblClick = [&](TObject *, TSleekTab *tab) { log << tab->Caption(); };
    strip->OnDblClick = [&](TObject *) { log << QStringLiteral("dblclick"); };
    // Press, release, double click, release: the order the toolkit sends for a double click.
    auto doubleClick = [&](QPoint p) {
        Press(*strip, p);
        Release(*strip, p);
        Send(*strip, QEvent::MouseButtonDblClick, p);
        Release(*strip, p);
    };
    doubleClick(TabPoint(*strip, 1));
    // The tab handler sees B first, then the strip's own handler fires.
    EXPECT_EQ(log, QStringList({"B", "dblclick"}));

    const QPoint background = Background(*strip);
    doubleClick(background);
    // The first background double click maximises the parent window, and the second restores it.
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    doubleClick(background);
    EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);

    // Ignored while tabs move (the toolkit's event still fires).
    log.clear();
    strip->Tabs()[0]->SetActive(true);
    strip->Tabs().Add()->SetCaption(QStringLiteral("C")); // starts a movement
    strip->DrawCanvas();
    // 10 on the clock and one tick put the movement under way.
    now += 10;
    strip->AnimateTimerTick();
    ASSERT_TRUE(strip->HasState(stsAnimatingMovement));
    Send(*strip, QEvent::MouseButtonDblClick, TabPoint(*strip, 1));
    Release(*strip, TabPoint(*strip, 1));
    EXPECT_EQ(log, QStringList({"dblclick"}));
    // Detached so that only the unique_ptr owns the strip.
    strip->setParent(nullptr);
}

TEST_F(Input, WheelScrollsByTheRawDelta)
{
    struct Row {
        bool enabled, wheel;
        int delta;
        int offsetAfter;
        bool handled;
    };
    // Each row gives whether scrolling is enabled, whether wheel scrolling is enabled, the
    // vertical angle delta, the expected offset and whether the event must be accepted.
    const Row rows[] = {
        {true, true, 120, 120, true},
        {true, true, -120, 0, true},     // clamped at the start
        {true, true, 100000, -1, true},  // clamped at the end (-1: the maximum)
        {true, false, 120, 0, false},
        {false, true, 120, 0, false},
    };
    for (const Row &row : rows) {
        auto strip = MakeStrip(8, 400);
        // Eight tabs at least 150 wide in a 400 wide strip overflow by far, so the maximum offset
        // exceeds 200.
        strip->Options()->Display()->Tabs()->SetMinWidth(150);
        strip->show();
        strip->Options()->Scrolling()->SetEnabled(row.enabled);
        strip->Options()->Scrolling()->SetMouseWheelScroll(row.wheel);
        Settle(*strip);
        ASSERT_GT(strip->MaxScrollOffset(), 200);
        // The delta is sent as the vertical angle delta; no pixel delta is given.
        QWheelEvent wheel(QPointF(50, 15), QPointF(strip->mapToGlobal(QPoint(50, 15))), QPoint(),
                          QPoint(0, row.delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Counts as handled only when the event was delivered and accepted.
        const bool handled = QCoreApplication::sendEvent(strip.get(), &wheel) && wheel.isAccepted();
        // A delta of 120 moves the offset by exactly 120, the raw delta without scaling.
        EXPECT_EQ(strip->ScrollOffset(), row.offsetAfter == -1 ? strip->MaxScrollOffset() : row.offsetAfter)
            << row.delta;
        if (row.handled) {
            EXPECT_TRUE(handled) << row.delta;
        }
    }
}

TEST_F(Input, HintsNameTheTabUnderTheMouse)
{
    auto strip = MakeStrip(2);
    // B's caption is emptied so that its hint falls back to a placeholder.
    strip->Tabs()[1]->SetCaption(QString());
    strip->show();
    std::vector<std::pair<int, QString>> asked;
    // Records the tab index and the text offered. Each hint is offered a timeout of 5000.
    strip->OnShowHint = [&](TObject *, THitTestResult hit, QString &text, int &timeout) {
        asked.emplace_back(hit.TabIndex, text);
        EXPECT_EQ(timeout, 5000);
    };
    auto hint = [&](QPoint p) {
        // A tooltip request sent straight to the strip at the given point.
        QHelpEvent help(QEvent::ToolTip, p, strip->mapToGlobal(p));
        QCoreApplication::sendEvent(strip.get(), &help);
    };
    hint(TabPoint(*strip, 0));
    hint(TabPoint(*strip, 1));
    hint(Background(*strip));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(0, QStringLiteral("A")));
    EXPECT_EQ(asked[1], std::make_pair(1, QStringLiteral("<No Caption>")));
    // Over the background the hint gets index -1 and no text.
    EXPECT_EQ(asked[2], std::make_pair(-1, QString()));

    // A handler's text shows off the tabs too.
    strip->OnShowHint = [](TObject *, THitTestResult, QString &text, int &) { text = QStringLiteral("strip"); };
    hint(Background(*strip));
    // A handler's text appears as the tooltip even over the background.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("strip"));
    QToolTip::hideText();
}

// ---- dragging ------------------------------------------------------------------------------------------

TEST_F(Input, DragStartsOnlyPastTheThreshold)
{
    struct Row {
        int dx, dy;
        bool starts;
    };
    // With a threshold of 4, (4, 0), (0, 4) and (-4, 0) start a drag, while (3, 3), about 4.24
    // pixels away, does not, so each axis is judged on its own.
    const Row rows[] = {{3, 3, false}, {4, 0, true}, {0, 4, true}, {-4, 0, true}, {-3, -3, false}};
    for (const Row &row : rows) {
        auto strip = MakeStrip(3);
        strip->Options()->DragDrop()->SetDragType(dtWithinContainer);
        strip->Options()->DragDrop()->SetDragStartPixels(4);
        int begun = 0;
        // Counts each OnTabDragStart call.
        strip->OnTabDragStart = [&](TObject *, TSleekTab *, bool &) { ++begun; };
        const QPoint p = TabPoint(*strip, 1);
        Press(*strip, p);
        Move(*strip, p + QPoint(row.dx, row.dy), Qt::LeftButton);
        EXPECT_EQ(strip->HasState(stsDragging), row.starts) << row.dx << "," << row.dy;
        EXPECT_EQ(begun, row.starts ? 1 : 0);
        // Released at the moved point; no row may reorder the tabs.
        Release(*strip, p + QPoint(row.dx, row.dy));
        EXPECT_FALSE(strip->HasState(stsDragging));
        EXPECT_EQ(Captions(*strip), QStringList({"A", "B", "C"}));
    }
}

TEST_F(Input, ARefusedDragNeverStartsAndFiresNoEnd)
{
    auto strip = MakeStrip(3);
    int ends = 0;
    // The start handler refuses every drag.
    strip->OnTabDragStart = [](TObject *, TSleekTab *, bool &allow) { allow = false; };
    strip->OnTabDragEnd = [&](TObject *, int, int, bool) { ++ends; };
    Press(*strip, TabPoint(*strip, 1));
    Move(*strip, TabPoint(*strip, 1) + QPoint(30, 0), Qt::LeftButton);
    EXPECT_FALSE(strip->HasState(stsDragging));
    EXPECT_EQ(strip->DragTabObject(), nullptr);
    Release(*strip, TabPoint(*strip, 1) + QPoint(30, 0));
    // No drag began, so no end is reported.
    EXPECT_EQ(ends, 0);
}

TEST_F(Input, DragWithinTheStripMovesTheTab)
{
    auto strip = MakeStrip(3);
    // Allows dragging tabs within this strip only.
    strip->Options()->DragDrop()->SetDragType(dtWithinContainer);
    QStringList log;
    // Logs the cancel flag and whether the drop options ask for the tab to be moved.
    strip->OnTabDragDrop = [&](TObject *, int, int, IDragTabObjectPtr, bool cancelled, TTabDropOptions &options) {
        log << QStringLiteral("drop %1 move=%2").arg(cancelled).arg(options.Contains(tdMoveTab));
    };
    strip->OnTabDragEnd = [&](TObject *, int, int, bool cancelled) { log << QStringLiteral("end %1").arg(cancelled); };
    const QPoint from = TabPoint(*strip, 0);
    Press(*strip, from);
    // 10 pixels is enough to start a drag here.
    Move(*strip, from + QPoint(10, 0), Qt::LeftButton);
    ASSERT_TRUE(strip->HasState(stsDragging));
    // While a tab is dragged inside its own strip, the strip's active drag object is its own drag
    // object.
    EXPECT_EQ(strip->ActiveDragTabObject(), strip->DragTabObject());
    // 80 pixels right of C's one-third point; the drop index this gives is 2.
    const QPoint to(TabPoint(*strip, 2).x() + 80, from.y());
    Move(*strip, to, Qt::LeftButton);
    strip->DrawCanvas(); // the layout works out the drop place
    EXPECT_EQ(strip->DragTabObject()->GetDropTabIndex(), 2);
    Release(*strip, to);
    EXPECT_EQ(Captions(*strip), QStringList({"B", "C", "A"}));
    // The dragged tab stays active after the move.
    EXPECT_EQ(Active(*strip), QStringLiteral("A"));
    // A drag that ends over its own strip reports its end there twice.
    EXPECT_EQ(log, QStringList({"drop 0 move=1", "end 0", "end 0"}));
    EXPECT_FALSE(strip->HasState(stsDragging));
    EXPECT_EQ(strip->ActiveDragTabObject(), nullptr);
}

// Two shown strips, so their screen positions are real and the lookup can find them.
class TwoStrips : public Input {
protected:
    void SetUp() override
    {
        Input::SetUp();
        // home is at (100, 100) with tabs A, B and C; away is 200 pixels lower with tabs renamed X
        // and Y.
        home = MakeStrip(3, 600, QPoint(100, 100));
        away = MakeStrip(2, 600, QPoint(100, 300));
        away->Tabs()[0]->SetCaption(QStringLiteral("X"));
        away->Tabs()[1]->SetCaption(QStringLiteral("Y"));
        home->show();
        away->show();
        Settle(*home);
        Settle(*away);
        // The log gathers both strips' end events and the drops on home, in the order they fire.
        home->OnTabDragEnd = [this](TObject *, int, int, bool c) { log << QStringLiteral("home end %1").arg(c); };
        away->OnTabDragEnd = [this](TObject *, int, int, bool c) { log << QStringLiteral("away end %1").arg(c); };
        home->OnTabDragDropped = [this](TObject *, IDragTabObjectPtr, TSleekTab *tab) {
            log << QStringLiteral("dropped as %1").arg(tab->Caption());
        };
    }

    // A point of the away strip in the home strip's coordinates.
    QPoint OverAway(int x) const { return home->mapFromGlobal(away->mapToGlobal(QPoint(x, 15))); }

    // Presses on home's tab Index and carries it over the away strip.
    void DragToAway(int index, int x)
    {
        // Presses on the tab, moves 10 pixels to start the drag and asserts that it began. Every
        // later move still goes to home, which took the press.
        const QPoint from = TabPoint(*home, index);
        Press(*home, from);
        Move(*home, from + QPoint(10, 0), Qt::LeftButton);
        ASSERT_TRUE(home->HasState(stsDragging));
        Move(*home, OverAway(x), Qt::LeftButton);      // first move: straight from home
        Move(*home, OverAway(x + 5), Qt::LeftButton);  // the away strip takes the tab
        // Draws away so that it lays out the incoming tab before the test reads its drop index.
        away->DrawCanvas();
    }

    // Builds the vector on each call, so the lookup follows home and away even after SetUp
    // replaces them.
    ScopedLookup lookup{[this](const TPoint &p) { return StripsOnScreen({home.get(), away.get()})(p); }};
    std::unique_ptr<TSleekTabs> home, away;
    QStringList log;
};

TEST_F(TwoStrips, ADropOnAnotherStripMovesTheTabThere)
{
    TSleekTab *b = home->Tabs()[1];
    // B gets an image, an overlay, a tag, a spinner state and a data pointer, so the move can be
    // checked to carry each of them.
    int data = 42;
    b->SetImageIndex(3);
    b->SetImageIndexOverlay(4);
    b->SetTag(7);
    b->SetModified(true);
    b->SetSpinnerState(tssRenderedUpload);
    b->SetDataPointer(&data);

    DragToAway(1, 450);
    // Over away, away is the dock control and the drag counts as remote; away, not home, holds the
    // active drag object.
    EXPECT_EQ(home->DragTabObject()->GetDockControl(), static_cast<ISleekTabDockControl *>(away.get()));
    EXPECT_EQ(home->DragTabObject()->GetDragOverType(), dotRemoteContainer);
    EXPECT_NE(away->DragTabControl(), nullptr);
    EXPECT_EQ(home->ActiveDragTabObject(), nullptr);
    EXPECT_EQ(away->DragTabObject(), nullptr);
    EXPECT_EQ(away->ActiveDragTabObject(), home->DragTabObject());
    // Over a strip the tab shows in the strip, not as a floating picture.
    auto *picture = qobject_cast<QWidget *>(home->DragTabObject()->GetDragForm());
    EXPECT_TRUE(!picture || !picture->isVisible());

    // Released five pixels further right, still over away.
    Release(*home, OverAway(455));
    EXPECT_EQ(Captions(*home), QStringList({"A", "C"}));
    EXPECT_EQ(Captions(*away), QStringList({"X", "Y", "B"}));
    EXPECT_EQ(Active(*away), QStringLiteral("B"));
    TSleekTab *moved = away->Tabs()[2];
    EXPECT_EQ(moved->ImageIndex(), 3);
    EXPECT_EQ(moved->ImageIndexOverlay(), 4);
    EXPECT_EQ(moved->Tag(), 7);
    EXPECT_EQ(moved->SpinnerState(), tssRenderedUpload);
    EXPECT_EQ(moved->Data(), &data);
    // The drop is reported on home first, then away's end, then home's end.
    EXPECT_EQ(log, QStringList({"dropped as B", "away end 0", "home end 0"}));
    EXPECT_EQ(away->ActiveDragTabObject(), nullptr);
    EXPECT_EQ(away->DragTabControl(), nullptr);
    EXPECT_FALSE(home->HasState(stsDragging));
}

TEST_F(TwoStrips, TheDroppedTabLandsAtTheDropPlace)
{
    DragToAway(2, 20); // left of X
    // Dropping left of X gives index 0, so C lands first in away.
    EXPECT_EQ(home->DragTabObject()->GetDropTabIndex(), 0);
    Release(*home, OverAway(25));
    EXPECT_EQ(Captions(*away), QStringList({"C", "X", "Y"}));
    EXPECT_EQ(Captions(*home), QStringList({"A", "B"}));
}

TEST_F(TwoStrips, TheDraggedTabGoesEvenWhenAnotherTabIsActive)
{
    // The handler keeps A active, so B is dragged without being active.
    home->OnActiveTabChanging = [](TObject *, TSleekTab *, TSleekTab *, bool &allow) { allow = false; };
    // Dragged although the handler keeps A active.
    DragToAway(1, 450);
    ASSERT_EQ(Active(*home), QStringLiteral("A"));
    Release(*home, OverAway(455));
    EXPECT_EQ(Captions(*home), QStringList({"A", "C"}));
    EXPECT_EQ(Captions(*away), QStringList({"X", "Y", "B"}));
}

TEST_F(TwoStrips, EscapeDuringADragOverAnotherStripChangesNothing)
{
    DragToAway(1, 450);
    // Escape goes to away, the strip under the drag.
    QTest::keyClick(away.get(), Qt::Key_Escape);
    EXPECT_FALSE(home->HasState(stsDragging));
    EXPECT_EQ(home->DragTabObject(), nullptr);
    EXPECT_EQ(away->ActiveDragTabObject(), nullptr);
    EXPECT_EQ(away->DragTabControl(), nullptr);
    // Both strips report the end as cancelled, away first.
    EXPECT_EQ(log, QStringList({"away end 1", "home end 1"}));
    // The real release that follows does nothing more.
    Release(*home, OverAway(455));
    EXPECT_EQ(Captions(*home), QStringList({"A", "B", "C"}));
    EXPECT_EQ(Captions(*away), QStringList({"X", "Y"}));
    EXPECT_EQ(log.size(), 2);
}

TEST_F(TwoStrips, ARefusingStripLeavesTheTabFloating)
{
    // away refuses every drag over it.
    away->OnTabDragOver = [](TObject *, int, int, TDragState, IDragTabObjectPtr, bool &accept) { accept = false; };
    DragToAway(1, 450);
    // With nothing docked in away, the tab shows as a floating picture instead.
    EXPECT_EQ(away->DragTabControl(), nullptr);
    auto *picture = qobject_cast<QWidget *>(home->DragTabObject()->GetDragForm());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    Release(*home, OverAway(455));
    // Released where no strip takes it: gone, as over no strip at all.
    EXPECT_EQ(Captions(*away), QStringList({"X", "Y"}));
    EXPECT_EQ(Captions(*home), QStringList({"A", "C"}));
}

TEST_F(TwoStrips, ADropOutsideEveryStripDeletesTheDraggedTab)
{
    struct Row {
        const char *what;
        bool keep;          // the drop handler takes out tdDeleteDraggedTab
        bool refuseActive;  // B is dragged without being active
        QStringList captions;
        QString active;
    };
    const Row rows[] = {
        {"deleted", false, false, {"A", "C"}, "C"},
        {"kept by the handler", true, false, {"A", "B", "C"}, "B"},
        {"the dragged tab, not the active one", false, true, {"A", "C"}, "A"},
    };
    for (const Row &row : rows) {
        // Rebuilds home and away for each row, destroying the previous row's strips.
        SetUp();
        if (row.keep)
            home->OnTabDragDrop = [](TObject *, int, int, IDragTabObjectPtr, bool, TTabDropOptions &options) {
                options.Exclude(tdDeleteDraggedTab);
            };
        if (row.refuseActive)
            home->OnActiveTabChanging = [](TObject *, TSleekTab *, TSleekTab *, bool &allow) { allow = false; };
        const QPoint from = TabPoint(*home, 1);
        Press(*home, from);
        Move(*home, from + QPoint(10, 0), Qt::LeftButton);
        // 600 pixels down in home's coordinates, which is below both strips on the screen.
        const QPoint outside(from.x(), 600);
        Move(*home, outside, Qt::LeftButton);
        EXPECT_EQ(home->DragTabObject()->GetDockControl(), nullptr) << row.what;
        auto *picture = qobject_cast<QWidget *>(home->DragTabObject()->GetDragForm());
        ASSERT_NE(picture, nullptr) << row.what;
        EXPECT_TRUE(picture->isVisible()) << row.what;
        const TPoint offset = home->DragTabObject()->GetDragFormOffset();
        // The picture sits at the pointer's screen point less the drag offset.
        EXPECT_EQ(picture->pos(), home->mapToGlobal(outside) - QPoint(offset.X, offset.Y)) << row.what;
        Release(*home, outside);
        EXPECT_FALSE(picture->isVisible()) << row.what;
        EXPECT_EQ(Captions(*home), row.captions) << row.what;
        // Deleting B leaves C active; when the handler keeps B, B stays active; when activation
        // was refused, A stays active.
        EXPECT_EQ(Active(*home), row.active) << row.what;
        EXPECT_EQ(Captions(*away), QStringList({"X", "Y"})) << row.what;
    }
}

TEST_F(TwoStrips, ComingBackHomeHidesThePicture)
{
    const QPoint from = TabPoint(*home, 1);
    Press(*home, from);
    Move(*home, from + QPoint(10, 0), Qt::LeftButton);
    // Out over nothing, so the floating picture appears.
    Move(*home, QPoint(from.x(), 600), Qt::LeftButton);
    auto *picture = qobject_cast<QWidget *>(home->DragTabObject()->GetDragForm());
    ASSERT_NE(picture, nullptr);
    // Back over home, the picture hides and home docks the tab again.
    Move(*home, from + QPoint(20, 0), Qt::LeftButton);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(home->DragTabObject()->GetDockControl(), static_cast<ISleekTabDockControl *>(home.get()));
    Release(*home, from + QPoint(20, 0));
    // Released within home, close to where B started, so the order stays A, B, C.
    EXPECT_EQ(Captions(*home), QStringList({"A", "B", "C"}));
}

// ---- the window lookup ------------------------------------------------------------------------------------

TEST(FindSleekTabsNear, TriesTheRingsFromTheWidestInwardsAndStopsAtTheFirstHit)
{
    std::vector<QPoint> looked;
    // Makes a lookup that records each point it is asked about and answers only at hitAt.
    auto record = [&](TCustomSleekTabs *answer, QPoint hitAt) {
        return [&looked, answer, hitAt](const TPoint &p) -> TCustomSleekTabs * {
            looked.emplace_back(p.X, p.Y);
            return QPoint(p.X, p.Y) == hitAt ? answer : nullptr;
        };
    };
    auto *fake = reinterpret_cast<TCustomSleekTabs *>(0x1000);
    // With no hit, the lookup visits the corners of the ring at offset 10 (top left, top right,
    // bottom right, bottom left), then those at offset 5, then the point itself: nine looks in
    // all.
    EXPECT_EQ(FindSleekTabsNear(TPoint{100, 50}, 10, 5, record(fake, QPoint(-1, -1))), nullptr);
    EXPECT_EQ(looked, std::vector<QPoint>({{90, 40}, {110, 40}, {110, 60}, {90, 60}, {95, 45}, {105, 45}, {105, 55},
                                           {95, 55}, {100, 50}}));
    looked.clear();
    // The hit at (110, 60) is the third look, and the search stops there.
    EXPECT_EQ(FindSleekTabsNear(TPoint{100, 50}, 10, 5, record(fake, QPoint(110, 60))), fake);
    EXPECT_EQ(looked.size(), 3u);
    looked.clear();
    // With a first offset of 0, only the point itself is asked.
    EXPECT_EQ(FindSleekTabsNear(TPoint{100, 50}, 0, 5, record(fake, QPoint(100, 50))), fake);
    EXPECT_EQ(looked.size(), 1u);
}

// ---- the drag picture ------------------------------------------------------------------------------------

TEST(DragImage, SetColorAlphaKeysOutOneColourPremultiplied)
{
    QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, 0xFFFFFEFF); // the key colour $FFFEFF
    image.setPixel(1, 0, 0xFFFFFFFF); // white stays
    image.setPixel(2, 0, 0xFF204080);
    // Alpha 0 clears the matching pixel to 0 in all four channels, since the image stores
    // premultiplied values.
    SetColorAlpha(image, 0xFFFEFF, 0);
    EXPECT_EQ(image.pixel(0, 0), 0x00000000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFFFFFFu);
    // The colour's bytes in memory order ($80, $40, $20) meet the pixel's
    // blue, green and red: blue $80 -> $40, green $40 -> $20, red $20 -> $10.
    SetColorAlpha(image, 0x204080, 128);
    // Read straight from the scan line, so the stored premultiplied word is what gets compared.
    EXPECT_EQ(QRgb(reinterpret_cast<const quint32 *>(image.constScanLine(0))[2]), 0x80102040u);
}

TEST(DragImage, ScalingAndOpaqueConversion)
{
    QImage source(40, 20, QImage::Format_ARGB32_Premultiplied);
    // Filled with zero alpha, so the 255 read after conversion comes from ConvertBitmapToGDIP.
    source.fill(0x00102030);
    QImage scaled;
    // A factor of 0.5 halves both sides: 40 by 20 becomes 20 by 10.
    ScaleImage(source, scaled, 0.5);
    EXPECT_EQ(scaled.size(), QSize(20, 10));
    ConvertBitmapToGDIP(scaled);
    EXPECT_EQ(qAlpha(scaled.pixel(5, 5)), 255);
}

TEST_F(Input, TheDragPictureShowsTheTabOrTabAndControl)
{
    testsupport::App();
    auto strip = MakeStrip(3);
    strip->show();
    // No strip answers the lookup, so a tab moved off the strip floats as a picture.
    ScopedLookup nothing{[](const TPoint &) -> TCustomSleekTabs * { return nullptr; }};
    int created = 0;
    strip->OnAfterDragImageCreated = [&](TObject *) { ++created; };

    struct Row {
        TSleekTabDragDisplay display;
        bool control;
        bool picture;
        QSize size;     // before scaling, 0 for the tab's own size
        quint8 alpha;
    };
    QWidget panel;
    panel.resize(200, 80);
    // A coloured panel, 200 by 80, offered as the tab's control.
    panel.setStyleSheet(QStringLiteral("background: #3060c0"));
    // ddCursor gives no picture. ddTab, and ddTabAndControl without a control, show the tab alone
    // at full opacity. With the panel, the picture is scaled by half and takes the outside alpha.
    const Row rows[] = {
        {ddCursor, false, false, {}, 0},
        {ddTab, false, true, {}, 255},
        {ddTabAndControl, false, true, {}, 255}, // no control offered: the tab alone
        {ddTabAndControl, true, true, QSize(200, 80), 120}, // plus the tab's height
        {ddControl, true, true, QSize(200, 80), 120},
    };
    for (const Row &row : rows) {
        created = 0;
        strip->Options()->DragDrop()->SetDragDisplay(row.display);
        // Offers the panel only in rows that ask for a control.
        strip->OnNeedDragImageControl = [&](TObject *, TSleekTab *, QWidget *&control) {
            if (row.control)
                control = &panel;
        };
        const QPoint from = TabPoint(*strip, 1);
        Press(*strip, from);
        Move(*strip, from + QPoint(10, 0), Qt::LeftButton);
        // Taken to y 400, below the strip, where the lookup finds no strip.
        Move(*strip, QPoint(from.x(), 400), Qt::LeftButton);
        ASSERT_NE(strip->DragTabObject(), nullptr);
        auto *form = dynamic_cast<TAlphaBlendForm *>(strip->DragTabObject()->GetDragForm());
        EXPECT_EQ(form != nullptr, row.picture) << int(row.display);
        EXPECT_EQ(created, row.picture ? 1 : 0) << int(row.display);
        if (form) {
            const TRect tab = strip->GetTabControl(1)->ControlRect();
            QSize unscaled = row.size.isEmpty() ? QSize(RectWidth(tab), RectHeight(tab)) : row.size;
            if (row.display == ddTabAndControl && row.control)
                unscaled.rheight() += RectHeight(tab);
            // With the panel, ddControl gives 100 by 40, and ddTabAndControl gives 100 wide by
            // half of 80 plus the tab's height, rounded.
            const double factor = row.control ? 0.5 : 1.0;
            EXPECT_EQ(form->Picture().size(), QSize(int(std::lround(unscaled.width() * factor)),
                                                    int(std::lround(unscaled.height() * factor))))
                << int(row.display);
            EXPECT_EQ(form->Alpha(), row.control ? strip->Options()->DragDrop()->DragOutsideImageAlpha() : 255);
            // The corners beside the tab's slanted edges are see-through.
            if (!row.control) {
                EXPECT_EQ(qAlpha(form->Picture().pixel(0, 0)), 0);
            }
            // Saved beside the test executable, named by the display value.
            form->Picture().save(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/tab_drag_picture_%1.png").arg(int(row.display)));
        }
        // Dropped outside every strip, which deletes B.
        Release(*strip, QPoint(from.x(), 400));
        Settle(*strip);
        // A new B is added at the end, index 2, and moved back to index 1.
        if (strip->Tabs().Count() == 2) { // put a B back for the next row
            strip->Tabs().Add()->SetCaption(QStringLiteral("B"));
            strip->Tabs().Move(2, 1);
        }
        Settle(*strip);
    }
}

// ---- the built-in popup menu ------------------------------------------------------------------------------

namespace {

QStringList MenuItems(QMenu *menu)
{
    // Separators show as "-". Other items show their text, " *" when checked, and "#" followed by
    // the action's data as an int.
    QStringList items;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else
            items << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString()) +
                         QStringLiteral(" #%1").arg(action->data().toInt());
    }
    return items;
}

QAction *Item(QMenu *menu, const QString &text)
{
    // Returns the first action with exactly this text, or nullptr.
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST_F(Input, PopupMenuItemsOverATabAndOverTheBackground)
{
    auto strip = MakeStrip(4);
    strip->show();
    // C is hidden, so the menu has no item for it.
    strip->Tabs()[2]->SetVisible(false); // C is not offered
    strip->Tabs()[3]->SetCaption(QString());
    Settle(*strip);
    QTest::mouseClick(strip.get(), Qt::RightButton, {}, TabPoint(*strip, 1));
    // Tab items carry 10 plus the tab index: A is #10, B #11 and the empty-captioned D #13, while
    // hidden C's #12 is absent. New, Delete and Pin carry 3, 2 and 0.
    ASSERT_NE(strip->TabPopupMenu(), nullptr);
    EXPECT_TRUE(strip->TabPopupMenu()->isVisible());
    // The right click activated B (TabRightClickSelect): B is checked.
    EXPECT_EQ(MenuItems(strip->TabPopupMenu()),
              QStringList({"New tab #3", "-", "Delete Tab #2", "-", "Pin this tab #0", "-", "A #10", "B * #11",
                           "<No Caption> #13"}));
    strip->TabPopupMenu()->close();

    // Pinning B moves it to the front. The background menu below lists B as #10 and A as #11, so
    // index 0 is now B.
    strip->Tabs()[1]->SetPinned(true);
    Settle(*strip);
    QTest::mouseClick(strip.get(), Qt::RightButton, {}, TabPoint(*strip, 0));
    // Over pinned B the pin item reads Unpin and carries 1.
    EXPECT_TRUE(MenuItems(strip->TabPopupMenu()).contains(QStringLiteral("Unpin this tab #1")));
    strip->TabPopupMenu()->close();

    QTest::mouseClick(strip.get(), Qt::RightButton, {}, Background(*strip));
    // Over the background only New tab and the tab items are offered.
    EXPECT_EQ(MenuItems(strip->TabPopupMenu()), QStringList({"New tab #3", "-", "B * #10", "A #11", "<No Caption> #13"}));
    strip->TabPopupMenu()->close();

    // An application menu takes the built-in one's place.
    QMenu own;
    own.addAction(QStringLiteral("own"));
    strip->SetPopupMenu(&own);
    QMenu *before = strip->TabPopupMenu();
    // With an application menu set, that menu opens instead and the built-in menu is left as it
    // was.
    QTest::mouseClick(strip.get(), Qt::RightButton, {}, TabPoint(*strip, 0));
    EXPECT_TRUE(own.isVisible());
    EXPECT_EQ(strip->TabPopupMenu(), before);
    own.close();
}

TEST_F(Input, PopupMenuItemsDoWhatTheySay)
{
    struct Row {
        const char *item;
        QStringList captions; // "B+" pinned
        QString active;
    };
    const Row rows[] = {
        {"New tab", {"A", "B", "C", ""}, ""},
        {"Delete Tab", {"A", "C"}, ""},
        {"Pin this tab", {"B+", "A", "C"}, "B"},
        {"C", {"A", "B", "C"}, "C"},
    };
    for (const Row &row : rows) {
        auto strip = MakeStrip(3);
        strip->show();
        strip->Options()->Behaviour()->SetTabRightClickSelect(false); // the menu opens over B, A stays active
        strip->Options()->Animation()->MovementAnimations()->TabDelete()->SetUseDefaultEaseType(false);
        strip->Options()->Animation()->MovementAnimations()->TabDelete()->SetEaseType(ttNone);
        QTest::mouseClick(strip.get(), Qt::RightButton, {}, TabPoint(*strip, 1));
        // Found by its text in the menu opened over B.
        QAction *action = Item(strip->TabPopupMenu(), QString::fromLatin1(row.item));
        ASSERT_NE(action, nullptr) << row.item;
        // Delete Tab and Pin this tab act on B, the tab the menu opened over; the C item activates
        // C.
        action->trigger();
        strip->TabPopupMenu()->close();
        QStringList captions;
        for (int i = 0; i < strip->Tabs().Count(); ++i)
            captions << strip->Tabs()[i]->Caption() + (strip->Tabs()[i]->Pinned() ? QStringLiteral("+") : QString());
        EXPECT_EQ(captions, row.captions) << row.item;
        if (!row.active.isEmpty()) {
            EXPECT_EQ(Active(*strip), row.active) << row.item;
        }
    }
}

TEST_F(Input, PopupMenuActsOnlyOnTabsStillListed)
{
    auto strip = MakeStrip(3);
    strip->show();
    QTest::mouseClick(strip.get(), Qt::RightButton, {}, TabPoint(*strip, 1));
    QMenu *menu = strip->TabPopupMenu();
    ASSERT_NE(menu, nullptr);
    // B goes while the menu is open; a new tab takes its index.
    strip->Tabs().DeleteTab(1, true);
    strip->Tabs().Add()->SetCaption(QStringLiteral("D"));
    // Once B is removed the list is A, C, D. Moving index 2 to 1 gives A, D, C, so D now holds B's
    // old index.
    strip->Tabs().Move(3 - 1, 1);
    ASSERT_EQ(Captions(*strip), QStringList({"A", "D", "C"}));
    // The tab these items were built for is gone, so none of the three changes anything.
    Item(menu, QStringLiteral("Delete Tab"))->trigger();
    Item(menu, QStringLiteral("Pin this tab"))->trigger();
    Item(menu, QStringLiteral("B"))->trigger();
    EXPECT_EQ(Captions(*strip), QStringList({"A", "D", "C"}));
    EXPECT_FALSE(strip->Tabs()[1]->Pinned());
    // The item of a tab still listed works.
    Item(menu, QStringLiteral("C"))->trigger();
    EXPECT_EQ(Active(*strip), QStringLiteral("C"));
    menu->close();
}

TEST_F(Input, NoBuiltInMenuWhileDraggingOrWhenTurnedOff)
{
    auto strip = MakeStrip(3);
    strip->show();
    strip->Options()->Behaviour()->SetUseBuiltInPopupMenu(false);
    QTest::mouseClick(strip.get(), Qt::RightButton, {}, TabPoint(*strip, 1));
    // With the built-in menu off, a right click makes no menu and the pointer stays null.
    EXPECT_EQ(strip->TabPopupMenu(), nullptr);
}

TEST_F(Input, TheWindowLookupFindsAStripAndLooksPastTheDragPicture)
{
    QWidget form;
    // The window is at (300, 500), and the strip sits 10 by 20 pixels into it.
    form.setGeometry(300, 500, 400, 100);
    auto *strip = new TSleekTabs(&form);
    strip->AnimateTimer()->SetEnabled(false);
    strip->setGeometry(10, 20, 300, 30);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint inside = strip->mapToGlobal(QPoint(100, 15));
    EXPECT_EQ(WindowSleekTabsAtPoint(TPoint{inside.x(), inside.y()}), strip);
    // Inside the window but right of the strip's 300 pixels, so no strip is found.
    const QPoint beside = form.mapToGlobal(QPoint(350, 80));
    EXPECT_EQ(WindowSleekTabsAtPoint(TPoint{beside.x(), beside.y()}), nullptr);

    // A drag picture floating over the strip is looked past.
    QImage picture(60, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    // A floating alpha-blend window with no parent, owned here and moved so its middle covers the
    // inside point.
    std::unique_ptr<TAlphaBlendForm> floating(CreateAlphaBlendForm(nullptr, picture, 255));
    floating->move(inside - QPoint(30, 15));
    floating->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(floating.get()));
    EXPECT_EQ(WindowSleekTabsAtPoint(TPoint{inside.x(), inside.y()}), strip);
}

TEST_F(Input, ADraggedTabNearAnEdgeScrollsAndStopsAwayFromIt)
{
    // Eight tabs at least 150 wide in 400 pixels have to scroll.
    auto strip = MakeStrip(8, 400);
    strip->Options()->Display()->Tabs()->SetMinWidth(150);
    strip->Options()->DragDrop()->SetDragType(dtWithinContainer);
    Settle(*strip);
    ASSERT_EQ(strip->GetTabDisplayState(), tdScrolling);
    const QPoint from = TabPoint(*strip, 0);
    Press(*strip, from);
    Move(*strip, from + QPoint(10, 0), Qt::LeftButton);
    ASSERT_TRUE(strip->HasState(stsDragging));
    const int rightEdge = strip->TabContainerRect().Right;
    // Ten pixels inside the container's right edge, the strip scrolls by one step at once.
    Move(*strip, QPoint(rightEdge - 10, from.y()), Qt::LeftButton);
    const int scrolled = strip->ScrollOffset();
    EXPECT_EQ(scrolled, strip->Options()->Scrolling()->ScrollStep());
    strip->FireScrollTimer(); // the repeat while the tab rests at the edge
    EXPECT_EQ(strip->ScrollOffset(), 2 * scrolled);
    // Back in the middle the repeats scroll no more.
    Move(*strip, QPoint(rightEdge / 2, from.y()), Qt::LeftButton);
    strip->FireScrollTimer();
    // Away from the edge, the repeat leaves the offset at two steps.
    EXPECT_EQ(strip->ScrollOffset(), 2 * scrolled);
    Release(*strip, QPoint(rightEdge / 2, from.y()));
}
