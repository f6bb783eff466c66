// The grid timer (type-ahead expiry, hover activation, blinking cells) on
// the test's own clock, and the ends of the Tab step.

#include "NavigationFixture.h"

#include "platform/core/TimerService.h"

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

const std::vector<const char *> Plain{
    "# # # # #",
    "# . . . .",
    "# . . . .",
    "# . . . .",
    "# . . . .",
};

// The grid with the timer service of the test installed first.
struct TTimedGrid {
    // Members are built in the order declared, so the manual timer service exists before the grid
    // is built, and it is destroyed after the grid.
    platform::TManualTimerService timers;
    TSketchGrid t{Plain};
};

} // namespace

TEST(GridTimer, TypeAheadIsForgottenOnTheFourthTick)
{
    TTimedGrid s;
    TSketchGrid &t = s.t;
    const QStringList names{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("bravo"),
                            QStringLiteral("charlie")};
    for (int r = 1; r <= 4; ++r)
        t.g->SetCells(1, r, names[r - 1]);
    // Editing is taken out of the options so that the typed letters go to the sorted incremental
    // search.
    t.g->Navigation().SetAutoGotoWhenSorted(true);
    t.g->Navigation().SetAutoGotoIncremental(true);
    platform::TGridOptions o = t.g->Options();
    o.Exclude(platform::goEditing);
    t.g->SetOptions(o);
    t.Start(1, 1);
    // Starting from row 1, "b" matches "beta" in row 2. Half a second later "r" extends the text
    // to "br", which matches "bravo" in row 3.
    t.Keys(QStringLiteral("=b"));
    EXPECT_EQ(t.g->Row(), 2);
    s.timers.Advance(500);
    t.Keys(QStringLiteral("=r"));
    EXPECT_EQ(t.g->Row(), 3) << "typing within the time goes on with the same text";
    EXPECT_EQ(t.g->TypeAheadText(), QStringLiteral("br"));
    // Three more 500 ms ticks keep "br". The fourth tick after the last key clears it, so "c" then
    // starts a fresh text and finds "charlie" in row 4.
    for (int tick = 1; tick <= 3; ++tick) {
        s.timers.Advance(500);
        EXPECT_EQ(t.g->TypeAheadText(), QStringLiteral("br")) << "tick " << tick;
    }
    s.timers.Advance(500);
    EXPECT_EQ(t.g->TypeAheadText(), QString()) << "the fourth tick after the last character";
    t.Keys(QStringLiteral("=c"));
    EXPECT_EQ(t.g->Row(), 4) << "a new text starts";
}

TEST(GridTimer, HoverMakesTheNormalCellUnderTheRestingMouseCurrent)
{
    TTimedGrid s;
    TSketchGrid &t = s.t;
    t.Start(1, 1);
    t.g->SetHovering(true);
    struct TCase {
        const char *name;
        int col, row; // the cell under the mouse; -1: outside the grid
        const char *current;
    };
    // Each case moves the cursor and waits one tick. A fixed cell or a point outside the grid
    // leaves the current cell at 1,1, while a normal cell becomes current.
    const TCase cases[]{
        {"FixedCell", 0, 2, "1,1"},
        {"OutsideTheGrid", -1, -1, "1,1"},
        {"NormalCell", 3, 2, "3,2"},
        {"AnotherNormalCell", 2, 4, "2,4"},
    };
    for (const TCase &c : cases) {
        QPoint global(5000, 5000);
        if (c.col >= 0) {
            const platform::TRect r = t.g->CellRect(c.col, c.row);
            // The cursor fake holds global coordinates, so the middle of the cell rectangle is
            // mapped from the viewport to the screen.
            global = t.g->viewport()->mapToGlobal(QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        }
        t.fakes.state.Cursor = platform::TPoint(global.x(), global.y());
        s.timers.Advance(500);
        EXPECT_EQ(t.Cell().toStdString(), c.current) << c.name;
    }
    // Hovering is switched off and given one tick before the cursor is parked far away, so that no
    // hover is left pending.
    t.g->SetHovering(false);
    s.timers.Advance(500);
    t.fakes.state.Cursor = platform::TPoint(-1000, -1000);
}

namespace {
// Logs each cell repaint as "col,row" and then lets the base class paint it.
class TRepaintLog : public grid::TExtStringGrid {
public:
    using grid::TExtStringGrid::TExtStringGrid;
    void RepaintCell(int col, int row) override
    {
        Cells << QStringLiteral("%1,%2").arg(col).arg(row);
        grid::TExtStringGrid::RepaintCell(col, row);
    }
    QStringList Cells;
};
} // namespace

TEST(GridTimer, BlinkingRepaintsTheTaggedCellsInViewOnly)
{
    platform::TManualTimerService timers;
    gridtest::TSketchGrid::TSuite suite;
    testsupport::TGridForm<TRepaintLog> f(40);
    TRepaintLog *g = f.grid;
    g->SetCells(2, 0, QStringLiteral("<blink>head</blink>"));
    g->SetCells(3, 2, QStringLiteral("<BLINK>x</BLINK>"));
    g->SetCells(1, 35, QStringLiteral("<blink>far</blink>")); // scrolled out
    g->SetCells(4, 3, QStringLiteral("plain"));
    f.Show();
    g->SetEnableBlink(true);
    const bool phase = g->GridBlink();
    // The log is cleared after Show and after blink is enabled, so only the repaints caused by the
    // tick are counted.
    g->Cells.clear();
    timers.Advance(500);
    EXPECT_NE(g->GridBlink(), phase);
    QStringList painted = g->Cells;
    painted.sort();
    // "<BLINK>" counts as a tag just like "<blink>". Row 35 is out of view and "plain" has no tag,
    // so only 2,0 and 3,2 are repainted; the list is sorted because repaint order is not fixed.
    EXPECT_EQ(painted, (QStringList{QStringLiteral("2,0"), QStringLiteral("3,2")}));
    g->SetEnableBlink(false);
    g->Cells.clear();
    // 2000 ms spans four ticks, and none of them may repaint once blinking is off.
    timers.Advance(2000);
    EXPECT_TRUE(g->Cells.isEmpty()) << "no ticks without blinking";
}

TEST(TabAdvance, TabToNextAtEndHandsTheFocusOnAndAnswersFalse)
{
    TSketchGrid t(Plain);
    t.Options({platform::goTabs});
    t.g->Navigation().SetTabToNextAtEnd(true);
    t.Start(4, 4);
    // From the last cell 4,4, the step wraps the current cell to 1,1 and answers false. The Tab it
    // posts only moves the focus after processEvents runs.
    EXPECT_FALSE(t.g->TabAdvance(false));
    EXPECT_EQ(t.Cell(), QStringLiteral("1,1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), t.f.after) << "the posted Tab moved the focus on";
    // Away from the end, the step stays inside the grid: from 2,2 it moves to 3,2 and answers
    // true.
    t.Start(2, 2);
    EXPECT_TRUE(t.g->TabAdvance(false));
    EXPECT_EQ(t.Cell(), QStringLiteral("3,2"));
}

TEST(TabAdvance, AGridWithNoEditableCellStaysPut)
{
    TSketchGrid t(Plain);
    t.Options({platform::goTabs, platform::goEditing});
    t.g->Navigation().SetAdvanceOnEnter(true);
    // With every cell read-only, neither Tab nor EnterAdvance may leave row 2, whatever column
    // they end on.
    t.allReadOnly = true;
    t.Start(2, 2);
    t.Keys(QStringLiteral("Tab"));
    EXPECT_EQ(t.g->Row(), 2) << "one pass at most, and the step stops on its row";
    t.g->EnterAdvance(t.g->Col(), t.g->Row(), true, false, true, false);
    EXPECT_EQ(t.Cell(), QStringLiteral("%1,2").arg(t.g->Col()));
}
