// The keyboard of the string grid: a table of small sketched grids, each
// row its options, the start cell and the keys, then the current cell, the
// selection, the row count and the event log the keys left.

#include "NavigationFixture.h"

#include <gtest/gtest.h>

using namespace gridtest;
using grid::TExtStringGrid;

namespace {

// Five columns by four rows. The top row and left column are '#', and the cells the cases move
// through are columns 1 to 4 of rows 1 to 3. That is why the Plain cases expect a row count of 4,
// and why Shift+Tab from 1,1 lands on 4,3.
const std::vector<const char *> Plain{
    "# # # # #",
    "# . . . .",
    "# . . . .",
    "# . . . .",
};

// Cell 2,1 holds 'r'. The Tab and Enter cases that start at 1,1 in edit mode expect 3,1, so the
// cursor passes over it.
const std::vector<const char *> WithReadOnly{
    "# # # # #",
    "# . r . .",
    "# . . r .",
};

// Five rows, with 'k' at 2,1, 3,1 and 2,3. Right from 1,1 is expected to reach 4,1, and Down from
// 2,2 to reach 2,4. With SetSkipFixedCells(false), Right steps only to 2,1.
const std::vector<const char *> WithFixedCell{
    "# # # # #",
    "# . k k .",
    "# . . . .",
    "# . k . .",
    "# . . . .",
};

// Row 1 has 'M' at column 1 and '>' at column 2. A Tab from 1,1 is expected at 3,1, passing over
// column 2 in one step.
const std::vector<const char *> Merged{
    "# # # # #",
    "# M > . .",
    "# . . V .",
    "# . . ^ .",
};

// The 'h' sits in the top row over column 2. After two Tabs from 1,1 the cursor is expected at
// 3,1.
const std::vector<const char *> Hidden{
    "# # h # #",
    "# . . . .",
    "# . . . .",
};

// The last row is all 'F', yet the row count stays 4. Tab at 3,2 wraps to 1,1, End by row stops at
// row 2, and Ctrl+A selects only up to 3,2, so the cases never enter that row.
const std::vector<const char *> Footer{
    "# # # #",
    "# . . .",
    "# . . .",
    "F F F F",
};

// Row 2 holds 'd' in every data column. Down from 1,1 and Up from 1,3 cross it. With
// SetSkipDisabledRows(false), Down stops on it at 1,2.
const std::vector<const char *> Disabled{
    "# # # #",
    "# . . .",
    "# d d d",
    "# . . .",
};

using TSetup = std::function<void(TSketchGrid &)>;

// One table row: a sketch, optional extra setup, a start cell and a key string, followed by what
// the grid must show afterwards. The loop in the test below builds a fresh grid for each row.
struct TNavCase {
    const char *name;
    const std::vector<const char *> *sketch;
    TSetup setup;
    // The start is given column first. The OnAutoAdvance case that sets newRow=3, newCol=4 expects
    // "4,3", which confirms that cell strings are "col,row" too.
    int col, row;
    // Space-separated key names, each sent in order. "S+" adds Shift and "C+" adds Ctrl, as in
    // "S+Tab" and "C+Home".
    const char *keys;
    // Expected current cell as "col,row". The selection string is "left,top-right,bottom", so
    // Shift+End from 2,2 gives "2,2-4,2".
    const char *cell;
    const char *selection; // null: not looked at
    int rowCount;          // -1: not looked at
    // An empty string means that no event must be logged at all. The editing cases that press F2
    // leave this null, so only the cursor and row count are checked.
    const char *log;       // null: not looked at
};

// Both helpers pass their option list to the fixture's Options. They are also used directly as the
// setup of the simpler cases.
void Tabs(TSketchGrid &t) { t.Options({platform::goTabs}); }
void TabsEditing(TSketchGrid &t) { t.Options({platform::goTabs, platform::goEditing}); }

// A function-local static, built once on the first call. The returned reference stays valid for
// the whole run.
const std::vector<TNavCase> &Cases()
{
    using namespace grid;
    static const std::vector<TNavCase> cases{
        {"TabMovesRight", &Plain, Tabs, 1, 1, "Tab", "2,1", "2,1-2,1", 4, ""},
        {"TabAtRowEndGoesToTheNextRow", &Plain, Tabs, 4, 1, "Tab", "1,2", nullptr, 4, ""},
        {"ShiftTabAtRowStartGoesToThePreviousRowsEnd", &Plain, Tabs, 1, 2, "S+Tab", "4,1", nullptr, 4, ""},
        {"ShiftTabAtTheFirstCellGoesToTheLastRow", &Plain, Tabs, 1, 1, "S+Tab", "4,3", nullptr, 4, ""},
        {"TabAtTheGridEndWrapsToTheTop", &Plain, Tabs, 4, 3, "Tab", "1,1", nullptr, 4, ""},
        {"TabDownTheColumn", &Plain,
         [](TSketchGrid &t) {
             Tabs(t);
             // Tab then walks down the column. From 2,2 the first Tab goes to 2,3, and the second
             // passes the bottom to the top of the next column, 3,1.
             t.g->Navigation().SetTabAdvanceDirection(adTopBottom);
         },
         2, 2, "Tab Tab", "3,1", nullptr, 4, ""},
        {"TabWithAdvanceInsertAddsARow", &Plain,
         [](TSketchGrid &t) {
             Tabs(t);
             // A Tab on the last cell 4,3 then appends a row. The cursor is expected at 1,4, the
             // row count at 5, and the log at "addrow 4".
             t.g->Navigation().SetAdvanceInsert(true);
         },
         4, 3, "Tab", "1,4", nullptr, 5, "addrow 4"},
        {"TabWithAdvanceInsertVetoedWraps", &Plain,
         [](TSketchGrid &t) {
             Tabs(t);
             t.g->Navigation().SetAdvanceInsert(true);
             // Refusing the add makes the same Tab wrap to 1,1 instead. The row count stays 4 and
             // nothing is logged.
             t.g->OnCanAddRow = [](platform::TObject *, bool &canAdd) { canAdd = false; };
         },
         4, 3, "Tab", "1,1", nullptr, 4, ""},
        {"TabSkipsReadOnlyCellsWhileEditing", &WithReadOnly, TabsEditing, 1, 1, "Esc Tab", "3,1", nullptr, 3,
         nullptr},
        {"TabPassesOverAMergedBlock", &Merged, Tabs, 1, 1, "Tab", "3,1", nullptr, 4, ""},
        {"TabBesideAHiddenColumnTakesTheNextShownOne", &Hidden, Tabs, 1, 1, "Tab Tab", "3,1", nullptr, 3, ""},
        {"TabAtTheLastRowAboveTheFooterWraps", &Footer, Tabs, 3, 2, "Tab", "1,1", nullptr, 4, ""},
        {"EndAndHomeByColumn", &Plain, nullptr, 2, 2, "End", "4,2", "4,2-4,2", 4, ""},
        {"HomeByColumn", &Plain, nullptr, 3, 2, "Home", "1,2", nullptr, 4, ""},
        {"ShiftEndSelectsToTheRowEnd", &Plain, nullptr, 2, 2, "S+End", "4,2", "2,2-4,2", 4, ""},
        {"CtrlHomeGoesToTheFirstCell", &Plain, nullptr, 3, 3, "C+Home", "1,1", nullptr, 4, ""},
        {"HomeEndByRow", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetHomeEndKey(heFirstLastRow); }, 2, 2,
         "End", "2,3", nullptr, 4, ""},
        {"HomeByRow", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetHomeEndKey(heFirstLastRow); }, 2, 2,
         "Home", "2,1", nullptr, 4, ""},
        {"EndByRowStopsAboveTheFooter", &Footer,
         [](TSketchGrid &t) { t.g->Navigation().SetHomeEndKey(heFirstLastRow); }, 2, 1, "End", "2,2", nullptr, 4,
         ""},
        {"ShiftEndByRowSelectsTheRows", &Plain,
         [](TSketchGrid &t) { t.g->Navigation().SetHomeEndKey(heFirstLastRow); }, 2, 1, "S+End", "4,3",
         "1,1-4,3", 4, ""},
        {"HomeEndByCell", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetHomeEndKey(heFirstLastCell); }, 2, 2,
         "End", "4,3", nullptr, 4, ""},
        {"HomeByCell", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetHomeEndKey(heFirstLastCell); }, 2, 2,
         "Home", "1,1", nullptr, 4, ""},
        {"RightJumpsOverCellsThatAnswerFixed", &WithFixedCell, nullptr, 1, 1, "Right", "4,1", nullptr, 5, ""},
        {"DownJumpsOverACellThatAnswersFixed", &WithFixedCell, nullptr, 2, 2, "Down", "2,4", nullptr, 5, ""},
        {"WithoutSkipFixedCellsRightStepsOne", &WithFixedCell,
         [](TSketchGrid &t) { t.g->Navigation().SetSkipFixedCells(false); }, 1, 1, "Right", "2,1", nullptr, 5, ""},
        {"DownOnTheLastRowAppends", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetAppendOnArrowDown(true); }, 1,
         3, "Down", "1,4", nullptr, 5, "addrow 4"},
        {"DownOnTheLastRowAppendVetoed", &Plain,
         [](TSketchGrid &t) {
             // Down on the last row, 1,3, would append, but the OnCanAddRow veto below leaves the
             // cursor at 1,3 with 4 rows.
             t.g->Navigation().SetAppendOnArrowDown(true);
             t.g->OnCanAddRow = [](platform::TObject *, bool &canAdd) { canAdd = false; };
         },
         1, 3, "Down", "1,3", nullptr, 4, ""},
        {"InsertBefore", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetAllowInsertRow(true); }, 1, 2, "Ins",
         "1,2", nullptr, 5, "insertrow 2"},
        {"InsertAfter", &Plain,
         [](TSketchGrid &t) {
             t.g->Navigation().SetAllowInsertRow(true);
             // With insert-after, Ins on row 2 logs "insertrow 3" and the cursor moves to 1,3. The
             // insert-before case stays on 1,2 and logs "insertrow 2".
             t.g->Navigation().SetInsertPosition(pInsertAfter);
         },
         1, 2, "Ins", "1,3", nullptr, 5, "insertrow 3"},
        {"InsertVetoed", &Plain,
         [](TSketchGrid &t) {
             t.g->Navigation().SetAllowInsertRow(true);
             // The veto is checked before any row changes. The count stays 4 and the log stays
             // empty, which matches the case that never allows inserts at all.
             t.g->OnCanInsertRow = [](platform::TObject *, int, bool &can) { can = false; };
         },
         1, 2, "Ins", "1,2", nullptr, 4, ""},
        {"InsertNotAllowed", &Plain, nullptr, 1, 2, "Ins", "1,2", nullptr, 4, ""},
        {"DeleteRow", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetAllowDeleteRow(true); }, 1, 2, "Del", "1,2",
         nullptr, 3, "deleterow 2"},
        {"DeleteVetoed", &Plain,
         [](TSketchGrid &t) {
             t.g->Navigation().SetAllowDeleteRow(true);
             // Refusing the delete keeps all 4 rows. Without this handler, Del removes row 2 and
             // the count drops to 3.
             t.g->OnCanDeleteRow = [](platform::TObject *, int, bool &can) { can = false; };
         },
         1, 2, "Del", "1,2", nullptr, 4, ""},
        {"CtrlASelectsEveryNormalCell", &Plain, [](TSketchGrid &t) { t.Options({platform::goRangeSelect}); }, 2, 2,
         "C+A", "4,3", "1,1-4,3", 4, ""},
        {"CtrlAWithoutRangeOrRowSelectDoesNothing", &Plain,
         [](TSketchGrid &t) {
             // Starts from the grid's current options and removes only goRangeSelect, leaving the
             // other flags as they are. Ctrl+A then leaves the selection as the single cell 2,2.
             platform::TGridOptions o = t.g->Options();
             o.Exclude(platform::goRangeSelect);
             t.g->SetOptions(o);
         },
         2, 2, "C+A", "2,2", "2,2-2,2", 4, ""},
        {"CtrlAStopsBeforeFooterRows", &Footer, [](TSketchGrid &t) { t.Options({platform::goRangeSelect}); }, 1, 1,
         "C+A", "3,2", "1,1-3,2", 4, ""},
        {"SnakeRightAtTheLastColumn", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetCursorAdvance(caSnake); },
         4, 1, "Right", "1,2", nullptr, 4, ""},
        {"LoopRightAtTheLastColumn", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetCursorAdvance(caLoop); }, 4,
         1, "Right", "1,1", nullptr, 4, ""},
        {"SnakeDownAtTheLastRow", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetCursorAdvance(caSnake); }, 2, 3,
         "Down", "3,1", nullptr, 4, ""},
        {"DownOverADisabledRow", &Disabled, nullptr, 1, 1, "Down", "1,3", nullptr, 4, ""},
        {"UpOverADisabledRow", &Disabled, nullptr, 1, 3, "Up", "1,1", nullptr, 4, ""},
        {"DisabledRowEnteredWithoutSkipping", &Disabled,
         [](TSketchGrid &t) { t.g->Navigation().SetSkipDisabledRows(false); }, 1, 1, "Down", "1,2", nullptr, 4, ""},
        {"EnterAdvancesRight", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             // F2 is sent first in the keys so that Enter arrives while the editor is open. The
             // next cell follows Tab order: 1,1 goes to 2,1, and 4,1 goes to 1,2.
             t.g->Navigation().SetAdvanceOnEnter(true);
         },
         1, 1, "F2 Enter", "2,1", nullptr, 4, nullptr},
        {"EnterAtTheRowEndGoesDown", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
         },
         4, 1, "F2 Enter", "1,2", nullptr, 4, nullptr},
        {"EnterAtTheLastCellLoops", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
         },
         4, 3, "F2 Enter", "1,1", nullptr, 4, nullptr},
        {"EnterAtTheLastCellWithoutLoopStays", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // With the loop turned off, Enter on the last cell 4,3 stays there instead of
             // wrapping to 1,1.
             t.g->Navigation().SetAdvanceOnEnterLoop(false);
         },
         4, 3, "F2 Enter", "4,3", nullptr, 4, nullptr},
        {"EnterAtTheLastCellInsertsARow", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             t.g->Navigation().SetAdvanceInsert(true);
         },
         4, 3, "F2 Enter", "1,4", nullptr, 5, "addrow 4"},
        {"EnterAtTheLastCellInsertVetoedStays", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             t.g->Navigation().SetAdvanceInsert(true);
             // With the add refused, Enter from 4,3 is expected at 1,3 rather than staying on 4,3,
             // and the row count stays 4.
             t.g->OnCanAddRow = [](platform::TObject *, bool &canAdd) { canAdd = false; };
         },
         4, 3, "F2 Enter", "1,3", nullptr, 4, ""},
        {"EnterDownTheColumn", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // The down-then-next-column order. Enter at the bottom cell 2,3 goes to the top of
             // the next column, 3,1.
             t.g->Navigation().SetAdvanceDirection(adTopBottom);
         },
         2, 3, "F2 Enter", "3,1", nullptr, 4, nullptr},
        {"EnterDownTheColumnLoopsInIt", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // The in-column variant keeps the column, so Enter at 2,3 wraps to 2,1.
             t.g->Navigation().SetAdvanceDirection(adTopBottomInCol);
         },
         2, 3, "F2 Enter", "2,1", nullptr, 4, nullptr},
        {"EnterInRowLoopsInIt", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // The in-row variant keeps the row, so Enter at 4,2 wraps to 1,2.
             t.g->Navigation().SetAdvanceDirection(adLeftRightInRow);
         },
         4, 2, "F2 Enter", "1,2", nullptr, 4, nullptr},
        {"ShiftEnterGoesBack", &Plain,
         [](TSketchGrid &t) {
             // Shift+Enter runs the order backwards. From the row start 1,2 it goes to the end of
             // the row above, 4,1.
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
         },
         1, 2, "F2 S+Enter", "4,1", nullptr, 4, nullptr},
        {"ShiftEnterInRowKeepsTheCell", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // With in-row advance, Shift+Enter is expected to leave the cursor on 2,2.
             t.g->Navigation().SetAdvanceDirection(adLeftRightInRow);
         },
         2, 2, "F2 S+Enter", "2,2", nullptr, 4, nullptr},
        {"EnterSkipsAReadOnlyCell", &WithReadOnly,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
         },
         1, 1, "F2 Enter", "3,1", nullptr, 3, nullptr},
        {"EnterWithoutAdvanceStays", &Plain, TabsEditing, 2, 2, "F2 Enter", "2,2", nullptr, 4, nullptr},
        {"EnterAdvanceVetoedByOnAutoAdvance", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // Clearing allow cancels the move, so Enter leaves the cursor on 2,2.
             t.g->OnAutoAdvance = [](platform::TObject *, int, int, int &, int &, bool &allow) { allow = false; };
         },
         2, 2, "F2 Enter", "2,2", nullptr, 4, nullptr},
        {"EnterAdvanceRedirectedByOnAutoAdvance", &Plain,
         [](TSketchGrid &t) {
             TabsEditing(t);
             t.g->Navigation().SetAdvanceOnEnter(true);
             // The handler overwrites the target with row 3, column 4. Enter from 1,1 therefore
             // ends on 4,3 instead of 2,1.
             t.g->OnAutoAdvance = [](platform::TObject *, int, int, int &newRow, int &newCol, bool &) {
                 newRow = 3;
                 newCol = 4;
             };
         },
         1, 1, "F2 Enter", "4,3", nullptr, 4, nullptr},
        {"MoveScrollOnlyKeepsTheCurrentCell", &Plain,
         [](TSketchGrid &t) {
             t.g->Navigation().SetMoveScrollOnly(true);
             // Grows the grid to 40 rows after it is built from the sketch, so that PgDn has room
             // to scroll. The cursor must still stay on 1,1.
             t.g->SetRowCount(40);
         },
         1, 1, "PgDn", "1,1", nullptr, 40, ""},
        {"CtrlDownMovesTheRow", &Plain, [](TSketchGrid &t) { t.g->Navigation().SetCursorMoveRows(true); }, 1, 1,
         "C+Down", "1,2", nullptr, 4, ""},
        {"CtrlDownOnTheLastRowDoesNothing", &Plain,
         [](TSketchGrid &t) { t.g->Navigation().SetCursorMoveRows(true); }, 1, 3, "C+Down", "1,3", nullptr, 4, ""},
    };
    return cases;
}

} // namespace

TEST(KeyNavigation, Table)
{
    for (const TNavCase &c : Cases()) {
        // Attaches the case name to every failure reported inside this iteration, since all cases
        // share one TEST.
        SCOPED_TRACE(c.name);
        // A new grid for each case, so the options, handlers and row counts set by one case cannot
        // leak into the next.
        TSketchGrid t(*c.sketch);
        // A null setup is an empty std::function, so the call is skipped.
        if (c.setup)
            c.setup(t);
        // The start cell is set after setup, so the options are already in effect when the first
        // key arrives.
        t.Start(c.col, c.row);
        t.Keys(QString::fromLatin1(c.keys));
        EXPECT_EQ(t.Cell().toStdString(), c.cell) << c.name;
        if (c.selection) {
            EXPECT_EQ(t.Sel().toStdString(), c.selection) << c.name;
        }
        // A row count of -1 skips this check. Every case here gives one, including 40 for the
        // scroll case.
        if (c.rowCount >= 0) {
            EXPECT_EQ(t.g->RowCount(), c.rowCount) << c.name;
        }
        if (c.log) {
            // The logged events are joined with ';' before comparing. Several events show up as
            // "a;b", and no events give the empty string.
            EXPECT_EQ(t.Log.join(u';').toStdString(), c.log) << c.name;
        }
    }
}
