// The string grid's wheel, panning, zoom and scroll bars, driven by real
// wheel events, real mouse presses and the bars' own actions: what a notch
// does under each setting, panning with a scripted pointer and a manual
// clock, the position hints, thumbs sized by pixels, the search bar's last
// row, the combo that closes when the view moves, the in-cell scroll bar,
// controls placed in cells, synchronised grids and the style notice.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/satellite/HTMLHintWindow.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/TimerService.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

using grid::TExtStringGrid;

// Sends one vertical wheel event at the widget's centre with an angle delta of 120 per notch.
// Positive notches turn away from the user and negative ones towards them. The event is delivered
// synchronously, and the pending events are then handled so that deferred repaints and moves land
// before the caller checks.
void Wheel(QWidget *w, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
}

QString ShotDir()
{
    // Screenshots go to a folder beside the test binary, which is made if it is missing.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// A grid of Rows rows (one fixed row and column, 8 columns of 50, rows of
// 20) with both bars, a manual clock, a scripted pointer and keyboard, and
// the wheel's lines per notch at 3.
struct TScrollFixture {
    explicit TScrollFixture(int rows = 40, platform::TScrollStyle bars = platform::ssBoth) : f(rows, bars)
    {
        // The wheel's lines per notch is an application-wide setting, so each fixture sets it
        // again in case an earlier test changed it.
        QApplication::setWheelScrollLines(3);
        g = f.grid;
        g->SetGridLineWidth(1);
        // Each selection change is logged as "selection left,top-right,bottom".
        g->OnSelectionChanged = [this](platform::TObject *, int l, int t, int r, int b) {
            Log << QStringLiteral("selection %1,%2-%3,%4").arg(l).arg(t).arg(r).arg(b);
        };
        f.Show();
    }
    // Handlers set by the tests capture locals that are declared after the fixture and so are
    // destroyed before it. Clearing the handlers first means none of them can run against those
    // locals once they are gone.
    ~TScrollFixture()
    {
        g->OnSelectionChanged = nullptr;
        g->OnMouseWheelDown = nullptr;
        g->OnMouseWheelUp = nullptr;
        g->OnScrollHint = nullptr;
        g->OnScrollCell = nullptr;
    }
    QWidget *V() const { return g->viewport(); }
    // The scripted pointer holds global coordinates, so a point in the grid's client is mapped
    // through the viewport.
    void PointerAt(QPoint client)
    {
        const QPoint p = V()->mapToGlobal(client);
        fakes.state.Cursor = platform::TPoint(p.x(), p.y());
    }

    // These members are declared before f, so they are constructed before the form and destroyed
    // after it.
    TStandardSuite suite;
    testsupport::TInputFakes fakes;
    platform::TManualTimerService clock;
    testsupport::TGridForm<TExtStringGrid> f;
    TExtStringGrid *g = nullptr;
    QStringList Log;
};

// ---------------------------------------------------------------- wheel

TEST(GridWheel, NotchTable)
{
    struct TCase {
        const char *name;
        std::function<void(TScrollFixture &)> setup;
        int startRow;
        int notches; // negative: towards the user
        int row;
        int top; // -1: unchanged, -2: not asked
    };
    // Worked through with 3 lines per notch: from row 1 one notch down reaches row 4 with the top
    // still at 1, and two notches reach row 7. A WheelIncrement of 2 replaces the desktop's lines,
    // giving row 3. With waScroll the top moves 1 to 4 and the row stays. With 40 rows and 2 fixed
    // footers (38 and 39), the step from 36 stops at 37.
    const std::vector<TCase> cases{
        {"move by the desktop's lines", nullptr, 1, -1, 4, 1},
        {"move up", nullptr, 10, 1, 7, -1},
        {"two notches in one event", nullptr, 1, -2, 7, 1},
        {"WheelIncrement", [](TScrollFixture &t) { t.g->MouseActions().SetWheelIncrement(2); }, 1, -1, 3, 1},
        {"waScroll scrolls, the cell stays",
         [](TScrollFixture &t) { t.g->MouseActions().SetWheelAction(grid::waScroll); }, 1, -1, 1, 4},
        {"waScroll up at the top stays",
         [](TScrollFixture &t) { t.g->MouseActions().SetWheelAction(grid::waScroll); }, 1, 1, 1, 1},
        {"waScroll at the last page stays",
         [](TScrollFixture &t) { t.g->MouseActions().SetWheelAction(grid::waScroll); }, 39, -1, 39, -1},
        {"stops at the last row before the footers",
         [](TScrollFixture &t) { t.g->SetFixedFooters(2); }, 36, -1, 37, -2},
        {"EnableWheel off", [](TScrollFixture &t) { t.g->SetEnableWheel(false); }, 5, -1, 5, -1},
    };
    for (const TCase &c : cases) {
        // Each case gets a new fixture so one case's setup does not carry over into the next.
        TScrollFixture t;
        if (c.setup)
            c.setup(t);
        t.g->MoveColRow(2, c.startRow, true, true);
        const int top = t.g->TopRow();
        // Only the selection changes the wheel causes are counted, not those of the move to the
        // start row.
        t.Log.clear();
        Wheel(t.V(), c.notches);
        EXPECT_EQ(t.g->Row(), c.row) << c.name;
        if (c.top != -2) {
            EXPECT_EQ(t.g->TopRow(), c.top < 0 ? top : c.top) << c.name;
        }
        if (c.row != c.startRow) {
            ASSERT_FALSE(t.Log.isEmpty()) << c.name;
            EXPECT_EQ(t.Log.last(), QStringLiteral("selection 2,%1-2,%1").arg(c.row)) << c.name;
            // One selection change per notch: the two-notch event logs two entries, and the last
            // one names the final row as a one-cell selection.
            EXPECT_EQ(t.Log.size(), std::abs(c.notches)) << "one per notch: " << c.name;
        } else
            EXPECT_TRUE(t.Log.isEmpty()) << c.name;
    }
}

TEST(GridWheel, OneRowWithFixedRowAlwaysDropsTheWheel)
{
    // Two rows are made first; with FixedRowAlways the count then goes to one, so only the fixed
    // row remains.
    TScrollFixture t(2);
    t.g->SetFixedRowAlways(true);
    t.g->SetRowCount(1);
    ASSERT_EQ(t.g->RowCount(), 1);
    const int top = t.g->TopRow();
    Wheel(t.V(), -1);
    Wheel(t.V(), 1);
    EXPECT_EQ(t.g->TopRow(), top);
    // The wheel neither scrolls nor zooms here: the zoom stays at 0.
    EXPECT_EQ(t.g->ZoomFactor(), 0);
}

TEST(GridWheel, TheWheelEventsFireOnlyWithAnIncrement)
{
    TScrollFixture t;
    QStringList heard;
    t.g->OnMouseWheelDown = [&](platform::TObject *, platform::TShiftState, const platform::TPoint &, bool &) {
        heard << QStringLiteral("down");
    };
    t.g->OnMouseWheelUp = [&](platform::TObject *, platform::TShiftState, const platform::TPoint &, bool &) {
        heard << QStringLiteral("up");
    };
    t.g->MoveColRow(2, 5, true, true);
    Wheel(t.V(), -1);
    // From row 5 this notch moves 3 lines, to row 8, without asking either handler.
    EXPECT_TRUE(heard.isEmpty()) << "no increment set: the grid's own step only";
    t.g->MouseActions().SetWheelIncrement(1);
    Wheel(t.V(), -1);
    Wheel(t.V(), 1);
    EXPECT_EQ(heard, QStringList({QStringLiteral("down"), QStringLiteral("up")}));
    // With an increment of 1 the notch down moves 8 to 9 and the notch up moves 9 back to 8, each
    // handler firing once.
    EXPECT_EQ(t.g->Row(), 8);
}

TEST(GridWheel, ARefusedRowMovesHalfTheWay)
{
    TScrollFixture t;
    t.g->MouseActions().SetWheelIncrement(4);
    t.g->SetRowEnabled(5, false);
    t.g->MoveColRow(2, 1, true, true);
    Wheel(t.V(), -1);
    // From row 1 an increment of 4 aims at row 5; since 5 is disabled the grid moves half of 4
    // instead, to row 3.
    EXPECT_EQ(t.g->Row(), 3) << "row 5 refused: 4 / 2 rows";
}

TEST(GridWheel, CtrlZoomsByTheLinesPerNotchWithinTenSteps)
{
    TScrollFixture t;
    // With one line per notch each Ctrl notch is one zoom step, which adds a pixel to every column
    // width and row height.
    QApplication::setWheelScrollLines(1);
    const int width = t.g->ColWidths(3);
    const int height = t.g->RowHeights(3);
    Wheel(t.V(), -1, Qt::ControlModifier);
    EXPECT_EQ(t.g->ZoomFactor(), 1);
    EXPECT_EQ(t.g->ColWidths(3), width + 1);
    EXPECT_EQ(t.g->RowHeights(3), height + 1);
    EXPECT_EQ(t.g->Row(), 1) << "Ctrl zooms, it does not move";
    // Twelve more notches on top of the first try to reach 13, but the factor stops at 10.
    for (int i = 0; i < 12; ++i)
        Wheel(t.V(), -1, Qt::ControlModifier);
    EXPECT_EQ(t.g->ZoomFactor(), 10);
    EXPECT_EQ(t.g->ColWidths(3), width + 10);
    Wheel(t.V(), 1, Qt::ControlModifier);
    EXPECT_EQ(t.g->ZoomFactor(), 9);
    EXPECT_EQ(t.g->ColWidths(3), width + 9);
    t.g->SetIntelliZoom(false);
    Wheel(t.V(), 1, Qt::ControlModifier);
    EXPECT_EQ(t.g->ZoomFactor(), 9) << "without IntelliZoom Ctrl+wheel is a plain notch";
}

TEST(GridZoom, BeyondTenChangesNothingAndHiddenSizesStay)
{
    TScrollFixture t;
    t.g->SetColWidths(4, 0);
    const int width = t.g->ColWidths(3);
    // 11 is outside the range, so the call is dropped: the factor stays 0 and no width changes.
    t.g->Zoom(11);
    EXPECT_EQ(t.g->ZoomFactor(), 0);
    EXPECT_EQ(t.g->ColWidths(3), width);
    t.g->Zoom(-10);
    EXPECT_EQ(t.g->ZoomFactor(), -10);
    EXPECT_EQ(t.g->ColWidths(3), width - 10);
    EXPECT_EQ(t.g->ColWidths(4), 0) << "a hidden column stays hidden";
    // A step past -10 is dropped, like one past 10.
    t.g->Zoom(-1);
    EXPECT_EQ(t.g->ZoomFactor(), -10);
}

// The wheel while the editor has the focus: the row moves and the editor
// closes; with waScroll only the events are asked.
TEST(GridWheel, WithTheEditorFocused)
{
    for (const bool scroll : {false, true}) {
        TEditFixture t(12);
        if (scroll)
            t.g->MouseActions().SetWheelAction(grid::waScroll);
        int downs = 0;
        t.g->OnMouseWheelDown = [&](platform::TObject *, platform::TShiftState, const platform::TPoint &,
                                    bool &handled) {
            ++downs;
            // Marking the notch handled stops the grid's own row step, so the row stays 3 in both
            // passes.
            handled = true;
        };
        t.Goto(1, 3);
        t.Key(Qt::Key_F2);
        ASSERT_TRUE(t.EditorOpen());
        ASSERT_EQ(t.Focus(), t.Editor());
        // Over another cell: the wheel comes to the grid, the editor keeps
        // the focus.
        Wheel(t.g->viewport(), -1);
        EXPECT_EQ(downs, 1) << scroll;
        if (scroll) {
            EXPECT_EQ(t.g->Row(), 3);
            EXPECT_TRUE(t.EditorOpen()) << "waScroll leaves the editor to the handler";
        } else {
            EXPECT_EQ(t.g->Row(), 3) << "the handler said handled";
            EXPECT_FALSE(t.EditorOpen()) << "the editor closes all the same";
            t.g->OnMouseWheelDown = nullptr;
            t.Key(Qt::Key_F2);
            ASSERT_EQ(t.Focus(), t.Editor());
            Wheel(t.g->viewport(), -1);
            // With no handler set the grid takes its own step from row 3.
            EXPECT_EQ(t.g->Row(), 4) << "the platform's step: one row";
            EXPECT_FALSE(t.EditorOpen());
            EXPECT_EQ(t.Focus(), t.g) << "the grid took the focus";
        }
        t.g->OnMouseWheelDown = nullptr;
    }
}

// ---------------------------------------------------------------- panning

TEST(GridPanning, DirectionsAndCursors)
{
    struct TCase {
        int dx;
        int dy;
        platform::TCursor cursor;
    };
    // The eight 30-pixel offsets cover the straight and diagonal directions, each with its own
    // cursor value. The small (4, -5) offset keeps the cursor value seen right after the press.
    const std::vector<TCase> cases{{0, 30, 8001},   {-30, 0, 8002},  {30, 0, 8003},  {0, -30, 8004}, {30, -30, 8005},
                                   {-30, -30, 8006}, {30, 30, 8007}, {-30, 30, 8008}, {4, -5, 8000}};
    TScrollFixture t;
    // ipBoth lets panning go sideways and diagonally; the panning tests further down start from a
    // grid where it only goes up and down.
    t.g->SetIntelliPan(grid::ipBoth);
    const QPoint origin(120, 90);
    for (const TCase &c : cases) {
        QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, origin);
        ASSERT_TRUE(t.g->WheelPanning());
        EXPECT_EQ(t.g->Cursor(), 8000);
        t.PointerAt(origin + QPoint(c.dx, c.dy));
        // The cursor is updated on a clock tick, not on the pointer move, so the manual clock is
        // advanced before the check.
        t.clock.Advance(10);
        EXPECT_EQ(t.g->Cursor(), c.cursor) << c.dx << "," << c.dy;
        // A left press ends panning, so the next case starts a new pan from the same origin.
        QTest::mousePress(t.V(), Qt::LeftButton, Qt::NoModifier, origin);
        ASSERT_FALSE(t.g->WheelPanning());
    }
}

TEST(GridPanning, HintsAreOffProgramWideWhilePanning)
{
    TScrollFixture t;
    t.g->SetIntelliPan(grid::ipBoth);
    ASSERT_TRUE(platform::Application().ShowHint());
    QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, QPoint(120, 90));
    ASSERT_TRUE(t.g->WheelPanning());
    // Panning switches hints off through the process-wide application object and restores the
    // earlier setting when it ends.
    EXPECT_FALSE(platform::Application().ShowHint());
    QTest::keyClick(t.g, Qt::Key_Escape);
    ASSERT_FALSE(t.g->WheelPanning());
    EXPECT_TRUE(platform::Application().ShowHint());
    // A program that had switched hints off keeps them off.
    platform::Application().SetShowHint(false);
    QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, QPoint(120, 90));
    QTest::mousePress(t.V(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
    ASSERT_FALSE(t.g->WheelPanning());
    EXPECT_FALSE(platform::Application().ShowHint());
    // The application object outlives the test, so hints are switched back on for later tests.
    platform::Application().SetShowHint(true);
}

TEST(GridPanning, MovesEachTickAndAnyClickOrKeyEndsIt)
{
    for (const bool scroll : {false, true}) {
        TScrollFixture t;
        if (scroll)
            t.g->MouseActions().SetWheelAction(grid::waScroll);
        t.g->MoveColRow(2, 3, true, true);
        const QPoint origin(100, 60);
        QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, origin);
        ASSERT_TRUE(t.g->WheelPanning());
        // Both grabs are what let any click or key anywhere end the panning.
        EXPECT_EQ(QWidget::mouseGrabber(), t.V()) << "every click comes to the grid";
        EXPECT_EQ(QWidget::keyboardGrabber(), t.g) << "every key comes to the grid";
        // The pointer sits 40 right of and 50 below the origin; only the vertical part counts
        // here.
        t.PointerAt(origin + QPoint(40, 50));
        t.clock.Advance(30);
        EXPECT_EQ(t.g->Cursor(), 8001) << "ipVertical (the start) pans up and down only";
        if (scroll) {
            // With waScroll one 30-unit tick moves the view 1 to 4 and leaves the current row;
            // otherwise the current row moves 3 to 6 and the view stays.
            EXPECT_EQ(t.g->TopRow(), 4);
            EXPECT_EQ(t.g->Row(), 3);
        } else {
            EXPECT_EQ(t.g->Row(), 6);
            EXPECT_EQ(t.g->TopRow(), 1);
        }
        QTest::keyClick(t.g, Qt::Key_A);
        EXPECT_FALSE(t.g->WheelPanning());
        EXPECT_EQ(t.g->Cursor(), platform::crDefault) << "the cursor before panning";
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(t.clock.Pending(), 0) << "no tick once it ended";
        const int row = t.g->Row();
        // With the tick stopped, further clock time moves nothing.
        t.clock.Advance(100);
        EXPECT_EQ(t.g->Row(), row);
    }
    TScrollFixture t;
    QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 60));
    ASSERT_TRUE(t.g->WheelPanning());
    // A right press, even away from the origin, ends panning too.
    QTest::mousePress(t.V(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(t.g->WheelPanning());
}

TEST(GridPanning, IpNoneNeverPans)
{
    TScrollFixture t;
    t.g->SetIntelliPan(grid::ipNone);
    QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_FALSE(t.g->WheelPanning());
    // With ipNone a middle press starts no tick and takes no mouse grab.
    EXPECT_EQ(t.clock.Pending(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(GridPanning, TheOriginMarkIsDrawn)
{
    TScrollFixture t;
    t.g->SetIntelliPan(grid::ipBoth);
    const QPoint origin(120, 70);
    QTest::mousePress(t.V(), Qt::MiddleButton, Qt::NoModifier, origin);
    const QImage shot = t.V()->grab().toImage();
    shot.save(ShotDir() + QStringLiteral("/grid-wheel-pan-mark.png"));
    // The mark's dark dot sits in its middle; outside the square the cell
    // is untouched.
    EXPECT_LT(qGray(shot.pixel(origin + QPoint(15, 15))), 100);
    QTest::mousePress(t.V(), Qt::LeftButton, Qt::NoModifier, origin);
    const QImage after = t.V()->grab().toImage();
    EXPECT_GT(qGray(after.pixel(origin + QPoint(15, 15))), 200) << "the mark goes with the panning";
}

// ---------------------------------------------------------------- scroll bars

TEST(GridScrollBars, ThumbDragShowsTheRowHintAndReleaseHidesIt)
{
    TScrollFixture t;
    // Only the vertical bar gives hints here; further down the horizontal bar shows a hint only
    // after shBoth is set.
    t.g->SetScrollHints(grid::shVertical);
    t.PointerAt(QPoint(290, 40));
    QScrollBar *bar = t.g->verticalScrollBar();
    // Holding the slider down stands for a thumb drag without a real mouse.
    bar->setSliderDown(true);
    bar->setSliderPosition(12);
    EXPECT_TRUE(t.g->ShownHint().Visible);
    EXPECT_EQ(t.g->ShownHint().Text, QStringLiteral("Row : 12"));
    ASSERT_NE(t.g->HintWindow(), nullptr);
    EXPECT_TRUE(t.g->HintWindow()->isVisible());
    const QPoint pointer = t.V()->mapToGlobal(QPoint(290, 40));
    // The hint is placed 10 pixels right of the pointer, level with it.
    EXPECT_EQ(t.g->ShownHint().Place, platform::TPoint(pointer.x() + 10, pointer.y()));
    EXPECT_EQ(t.g->TopRow(), 1) << "without ScrollSynch the view waits for the release";
    t.g->OnScrollHint = [](platform::TObject *, int row, QString &text) {
        // The handler replaces the default text; row 25 divided by 10 in integer arithmetic gives
        // "page 2".
        text = QStringLiteral("<b>page %1</b>").arg(row / 10);
    };
    bar->setSliderPosition(25);
    EXPECT_EQ(t.g->ShownHint().Text, QStringLiteral("<b>page 2</b>"));
    t.g->HintWindow()->grab().save(ShotDir() + QStringLiteral("/grid-scroll-hint.png"));
    bar->setSliderDown(false);
    EXPECT_FALSE(t.g->ShownHint().Visible);
    EXPECT_FALSE(t.g->HintWindow()->isVisible());
    // On release the view jumps to the last thumb position, 25.
    EXPECT_EQ(t.g->TopRow(), 25);
    // Columns hint only with shHorizontal or shBoth.
    t.g->OnScrollHint = nullptr;
    QScrollBar *hbar = t.g->horizontalScrollBar();
    hbar->setSliderDown(true);
    hbar->setSliderPosition(2);
    // With shVertical a horizontal drag shows no hint.
    EXPECT_FALSE(t.g->ShownHint().Visible);
    hbar->setSliderDown(false);
    t.g->SetScrollHints(grid::shBoth);
    hbar->setSliderDown(true);
    hbar->setSliderPosition(3);
    EXPECT_EQ(t.g->ShownHint().Text, QStringLiteral("Col : 3"));
    hbar->setSliderDown(false);
    EXPECT_FALSE(t.g->ShownHint().Visible);
}

TEST(GridScrollBars, ScrollSynchFollowsTheThumb)
{
    TScrollFixture t;
    // With ScrollSynch the top row follows every thumb position during the drag, not just on
    // release.
    t.g->SetScrollSynch(true);
    QScrollBar *bar = t.g->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(9);
    EXPECT_EQ(t.g->TopRow(), 9);
    bar->setSliderPosition(14);
    EXPECT_EQ(t.g->TopRow(), 14);
    bar->setSliderDown(false);
    EXPECT_EQ(t.g->TopRow(), 14);
}

// With a million rows the hint still names the row the view lands on.
TEST(GridScrollBars, TheHintNamesTheRowTheViewLandsOnAtAMillionRows)
{
    TScrollFixture t;
    t.g->SetRowCount(1000000);
    t.g->SetScrollHints(grid::shVertical);
    QScrollBar *bar = t.g->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(654321);
    EXPECT_EQ(t.g->ShownHint().Text, QStringLiteral("Row : 654321"));
    bar->setSliderDown(false);
    // Even at a million rows the thumb position maps one to one to a row, so the hint's row and
    // the row the view lands on agree.
    EXPECT_EQ(t.g->TopRow(), 654321);
}

double PageShare(QScrollBar *bar)
{
    // The page step's share of the whole range including one page: with a minimum of 0, a maximum
    // of 30 and a page step of 10 it is 10 / 40 = 0.25.
    return double(bar->pageStep()) / double(bar->maximum() - bar->minimum() + bar->pageStep());
}

// Measures the thumb as the current style lays it out and gives its share of the groove, filling
// the style option by hand from the bar's state.
double ThumbShare(QScrollBar *bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, bar);
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    return bar->orientation() == Qt::Horizontal ? double(thumb.width()) / groove.width()
                                                : double(thumb.height()) / groove.height();
}

TEST(GridScrollBars, ProportionalThumbsFollowThePixels)
{
    TScrollFixture t(4);
    t.g->SetFixedCols(0);
    t.g->SetColCount(10);
    t.g->SetScrollProportional(true);
    // Five of ten equal columns fit in the client.
    const int client = t.V()->width();
    // With a one-pixel grid line each column takes client / 5 pixels, so exactly five fill the
    // client: a 300-pixel client gives widths of 59, which take 60 pixels each with the line. Ten
    // such columns give a thumb of about half, with tolerance for the style's rounding.
    for (int c = 0; c < 10; ++c)
        t.g->SetColWidths(c, client / 5 - 1);
    QCoreApplication::processEvents();
    EXPECT_NEAR(ThumbShare(t.g->horizontalScrollBar()), 0.5, 0.06);

    // Unequal rows: the thumb's share is that of the pixels, not of the
    // rows (read from the bar: the style keeps a small thumb a minimum
    // length).
    TScrollFixture u(40);
    u.g->SetScrollProportional(true);
    // Thirty rows of 20 followed by ten of 200 pixels make the pixel share far smaller than the
    // share by rows.
    for (int r = 30; r < 40; ++r)
        u.g->SetRowHeights(r, 200);
    QCoreApplication::processEvents();
    const platform::TGridAxis &rows = u.g->Layout().Rows;
    // The visible scrollable height over the scrollable total, both measured past the fixed row's
    // offset. The page share is compared rather than the thumb, since the style keeps a small
    // thumb at a minimum length.
    const double pixels = double(u.V()->height() - rows.Offset(1)) / double(rows.Total() - rows.Offset(1) + 1);
    EXPECT_NEAR(PageShare(u.g->verticalScrollBar()), pixels, 0.01);
    u.g->SetScrollProportional(false);
    // Any size change sets the bars up again, now counting rows, so the page share grows past
    // twice the pixel share.
    u.g->SetRowHeights(5, 20); // any change sets the bars up again
    EXPECT_GT(PageShare(u.g->verticalScrollBar()), pixels * 2) << "by rows the thumb is larger";
}

TEST(GridScrollBars, TheBarHidesWhenAllFitsUnlessKept)
{
    TScrollFixture t(4);
    t.g->SetColCount(4);
    t.g->SetScrollProportional(true);
    QCoreApplication::processEvents();
    // Four 50-pixel columns fit in the client, so the horizontal bar is hidden.
    EXPECT_FALSE(t.g->horizontalScrollBar()->isVisible());
    // saHorz keeps the horizontal bar shown even when everything fits.
    t.g->SetScrollBarAlways(grid::saHorz);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.g->horizontalScrollBar()->isVisible());
}

TEST(GridScrollBars, LineDownKeepsTheLastRowAboveTheSearchBar)
{
    TScrollFixture t(40);
    t.g->SearchFooter().SetVisible(true);
    QCoreApplication::processEvents();
    QScrollBar *bar = t.g->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const int top = t.g->TopRow();
    ASSERT_TRUE(t.g->IsLastRowAboveSearchPanel());
    // At the bottom with the search bar shown, a line down changes neither the top row nor the
    // bar's value, and row 39's bottom stays inside the client.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(t.g->TopRow(), top);
    EXPECT_EQ(bar->value(), top);
    const platform::TRect last = t.g->CellRect(1, 39);
    EXPECT_LE(last.Bottom, t.V()->height());
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(t.g->TopRow(), top - 1) << "a line up is one row";
}

TEST(GridScrollBars, ScrollingClosesTheComboAndWritesIt)
{
    TEditFixture t(30);
    t.g->SetScrollBars(platform::ssBoth);
    t.g->SetCells(TEditFixture::ListCol, 2, QStringLiteral("Off"));
    t.Goto(TEditFixture::ListCol, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.Combo()->isVisible());
    // The wheel over the open combo steps its item index from 0 to 1 without closing it.
    Wheel(t.Combo(), -1); // the next item
    ASSERT_EQ(t.Combo()->ItemIndex(), 1);
    t.g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(t.g->TopRow(), 2);
    EXPECT_FALSE(t.Combo()->isVisible());
    EXPECT_FALSE(t.g->EditModeOn());
    // Scrolling the view closes the combo and writes its chosen item, "On", into the cell.
    EXPECT_EQ(t.g->Cells(TEditFixture::ListCol, 2), QStringLiteral("On"));
}

// ---------------------------------------------------------------- in-cell bar

TEST(GridInCellScrollBar, LinesOfTenPagesOfHundredAndEventsOnChange)
{
    TScrollFixture t;
    t.g->SetRowHeights(2, 80);
    t.g->SetColWidths(2, 120);
    const QImage before = t.V()->grab().toImage();
    // Snapshot taken before any in-cell bar exists, for comparison with the later picture.
    t.g->AddScrollBar(2, 2, false);
    t.g->SetScrollProp(2, 2, grid::TScrollProp{50, 300});
    t.g->SetCells(2, 2, QStringLiteral("a long text\nthat scrolls\nin its cell\nline 4\nline 5\nline 6"));
    QStringList heard;
    t.g->OnScrollCell = [&](platform::TObject *, int col, int row, int pos, int min, int max) {
        heard << QStringLiteral("%1,%2 %3 %4..%5").arg(col).arg(row).arg(pos).arg(min).arg(max);
    };
    const platform::TRect r = t.g->CellRect(2, 2);
    // Hovering over a cell that has a bar brings up the live bar over it.
    QTest::mouseMove(t.V(), QPoint(r.Left + 10, r.Top + 10));
    QCoreApplication::processEvents();
    QScrollBar *bar = t.g->InCellScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The bar is 17 pixels wide and sits one pixel inside the cell's right and top edges, two
    // pixels shorter than the cell.
    EXPECT_EQ(bar->geometry(), QRect(r.Right - 17 - 1, r.Top + 1, 17, r.Height() - 2));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The live bar over its cell, beside a painted one in another cell.
    t.g->AddScrollBar(3, 2, false);
    t.g->SetScrollProp(3, 2, grid::TScrollProp{50, 300});
    t.g->SetCells(3, 2, QStringLiteral("painted\nbar"));
    QCoreApplication::processEvents();
    const QImage shot = t.V()->grab().toImage();
    shot.save(ShotDir() + QStringLiteral("/grid-in-cell-scroll-bar.png"));
    // The painted bar sits at its cell's right edge, nowhere else.
    const platform::TRect painted = t.g->CellRect(3, 2);
    int drawn = 0;
    // Counts the changed pixels in a 13 by 14 patch at the top right of the second cell, where its
    // painted bar's top arrow lies.
    for (int y = painted.Top + 2; y < painted.Top + 16; ++y)
        for (int x = painted.Right - 14; x < painted.Right - 1; ++x)
            drawn += shot.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(drawn, 20) << "the bar's top arrow at the cell's right edge";
    // Points in the fixed first column, compared with the picture from before any bar was added.
    for (const QPoint p : {QPoint(7, 10), QPoint(7, 30), QPoint(7, 60)})
        EXPECT_EQ(shot.pixel(p), before.pixel(p)) << "the fixed cells stay as they were";
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd); // 100 + 100 > 250: the end
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd); // no change, no event
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub); // no change
    // For these properties the events report a range of 0..250, with a line step of 10 and a page
    // step of 100. The positions run 10, 110, 100, 200, then 250 where a page step stops at the
    // end, then 150, 50 and 0. Actions that leave the position unchanged add no event.
    EXPECT_EQ(heard, QStringList({QStringLiteral("2,2 10 0..250"), QStringLiteral("2,2 110 0..250"),
                                  QStringLiteral("2,2 100 0..250"), QStringLiteral("2,2 200 0..250"),
                                  QStringLiteral("2,2 250 0..250"), QStringLiteral("2,2 150 0..250"),
                                  QStringLiteral("2,2 50 0..250"), QStringLiteral("2,2 0 0..250")}));
    EXPECT_EQ(t.g->GetScrollPosition(2, 2), 0);
    // It follows its cell when the view moves, and folds away out of view.
    t.g->SetLeftCol(2);
    const platform::TRect moved = t.g->CellRect(2, 2);
    // After SetLeftCol the bar's right edge stays one pixel inside its cell's right edge.
    EXPECT_EQ(bar->geometry().right() + 1, moved.Right - 1);
    t.g->SetTopRow(10);
    // Once the cell scrolls out of view the bar is kept but given no height.
    EXPECT_EQ(bar->height(), 0);
    // A cell without one takes it away.
    t.g->SetTopRow(1);
    const platform::TRect other = t.g->CellRect(3, 4);
    QTest::mouseMove(t.V(), QPoint(other.Left + 5, other.Top + 5));
    QCoreApplication::processEvents();
    // Hovering over a cell without a bar hides the live one.
    EXPECT_FALSE(bar->isVisible());
}

TEST(GridCellControls, PlacedOnTheirCellsAndHiddenOutOfView)
{
    TScrollFixture t;
    auto *edit = new platform::TEdit(t.g);
    t.g->SetCellControls(3, 4, edit);
    t.g->CellControlsUpdate(true);
    const platform::TRect r = t.g->CellRect(3, 4);
    EXPECT_TRUE(edit->isVisible());
    // The control starts one pixel up and left of the cell rect and is one pixel wider and taller,
    // so it covers the cell's grid lines.
    EXPECT_EQ(edit->geometry(), QRect(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1));
    t.g->SetTopRow(10);
    EXPECT_FALSE(edit->isVisible()) << "out of view";
    t.g->SetTopRow(2);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry().top(), t.g->CellRect(3, 4).Top - 1);
    t.g->HideColumn(3);
    // Hiding the column alone does not hide the control; the update afterwards does.
    t.g->CellControlsUpdate(false);
    EXPECT_FALSE(edit->isVisible()) << "its column is hidden";
    t.g->UnHideColumn(3);
    t.g->SetCellControls(3, 4, nullptr);
    t.g->CellControlsUpdate(true);
    // Setting a null control removes the entry, leaving no cell controls.
    EXPECT_EQ(t.g->CellControlCount(), 0);
}

// ---------------------------------------------------------------- view changes

TEST(GridTopLeft, ASynchronisedGridFollowsTheView)
{
    TScrollFixture a;
    TScrollFixture b;
    a.g->SyncGrid().SetGrid(b.g);
    a.g->SyncGrid().SetScrollVertical(true);
    a.g->SetTopRow(7);
    EXPECT_EQ(b.g->TopRow(), 7);
    // With only ScrollVertical set, rows follow and columns do not, until ScrollHorizontal is also
    // set.
    EXPECT_EQ(b.g->LeftCol(), 1) << "columns only with ScrollHorizontal";
    a.g->SetLeftCol(3);
    EXPECT_EQ(b.g->LeftCol(), 1);
    a.g->SyncGrid().SetScrollHorizontal(true);
    a.g->SetLeftCol(2);
    EXPECT_EQ(b.g->LeftCol(), 2);
    // b is declared after a and so is destroyed first; the link is cleared so that a does not
    // point at a grid that is gone.
    a.g->SyncGrid().SetGrid(nullptr);
}

// ---------------------------------------------------------------- style

class TStyleGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // Counts the style-change notices the grid receives.
    int styleChanges = 0;

protected:
    void CMStyleChanged() override
    {
        ++styleChanges;
        // The base handling still runs, so the test checks what the grid itself does with the
        // notice.
        TExtStringGrid::CMStyleChanged();
    }
};

// A style of our own with loud colours: the grid hears of it and keeps
// its own colours (no desktop style's colours are ever taken).
class TLoudStyle : public QProxyStyle {
public:
    QPalette standardPalette() const override
    {
        // Loud base, text and highlight colours make any colour taken from the style easy to see.
        QPalette p;
        p.setColor(QPalette::Base, Qt::magenta);
        p.setColor(QPalette::Text, Qt::yellow);
        p.setColor(QPalette::Highlight, Qt::green);
        return p;
    }
};

TEST(GridStyle, AStyleChangeKeepsTheGridsColours)
{
    TStandardSuite suite;
    testsupport::TGridForm<TStyleGrid> f(5);
    f.Show();
    TStyleGrid *g = f.grid;
    const platform::TColor color = g->Color();
    const platform::TColor lines = g->GridLineColor();
    const platform::TGridOptions options = g->Options();
    TLoudStyle style;
    // The style lives on the stack and is declared after the form, so it is destroyed first; it is
    // detached at the end for that reason.
    g->setStyle(&style);
    QCoreApplication::processEvents();
    EXPECT_GE(g->styleChanges, 1);
    // StyleColors is off: the grid's colour, line colour and options are all left as they were.
    EXPECT_FALSE(g->StyleColors());
    EXPECT_EQ(g->Color(), color);
    EXPECT_EQ(g->GridLineColor(), lines);
    EXPECT_EQ(g->Options(), options);
    g->setStyle(nullptr);
}

} // namespace
} // namespace gridtest
