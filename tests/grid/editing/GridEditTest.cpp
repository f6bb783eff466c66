// The road of one edit through the string grid's text editor: starting,
// applying, cancelling, validating and announcing it, driven by real keys
// and clicks on a grid set up like a table of the main window.

#include "tests/grid/editing/EditFixture.h"

#include "grid/editing/EditorAccessors.h"

#include "grid/core/UndoRedo.h"
#include "grid/editing/CellCheck.h"
#include "grid/editing/EditCharRules.h"

#include "platform/core/FormatSettings.h"

#include "platform/controls/EditBalloon.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

using grid::TEditorType;

// First: the focus moves and its events reach the editor (the rest
// depends on them).
TEST(GridEditSmoke, FocusEventsArrive)
{
    // On a fresh fixture the grid has the focus. F2 hands the focus to the text editor, and moving
    // it to the widget after the grid ends the edit, which is logged as editingdone.
    TEditFixture t;
    EXPECT_EQ(t.Focus(), t.g);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Focus(), t.Editor());
    t.f.after->setFocus();
    EXPECT_EQ(t.TakeLog(), QStringList({"editingdone"})) << "the editor heard its focus go";
}

// ---- starting and ending an edit with keys

struct TRoadCase {
    const char *name;
    int startKey;        // 0: the typed text starts the edit
    const char *typed;
    int endKey;
    const char *cell;    // cell (1, 2) afterwards
    // The entries expected in the log after the end key and one event-loop round, in order.
    QStringList log;
    // The column and row expected to be current at the end.
    platform::TPoint current;
};

class GridEditRoadTable : public ::testing::TestWithParam<TRoadCase> {};

TEST_P(GridEditRoadTable, Runs)
{
    // Every case starts on column 1, row 2, which holds c1r2. Typing without F2 replaces that text
    // (abc), while F2 followed by typing appends to it (c1r2x).
    const TRoadCase &c = GetParam();
    TEditFixture t;
    t.Goto(1, 2);
    if (c.startKey)
        t.Key(c.startKey);
    t.Type(QString::fromUtf8(c.typed));
    ASSERT_TRUE(t.EditorOpen());
    t.Key(c.endKey);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(1, 2), QString::fromUtf8(c.cell));
    EXPECT_EQ(t.TakeLog(), c.log);
    EXPECT_EQ(platform::TPoint(t.g->Col(), t.g->Row()), c.current);
    EXPECT_FALSE(t.g->Editing());
}

// Tab ends the edit and moves the focus on, but leaves cell 1,2 current. Up and Down also apply
// the edit and move to row 1 or row 3. Escape and an unchanged text log no changed entry.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridEditRoadTable,
    ::testing::Values(
        TRoadCase{"TypedThenEnter", 0, "abc", Qt::Key_Return, "abc",
                  {"changed 1,2,1,2", "editingdone", "celldone 1,2"}, {1, 2}},
        TRoadCase{"F2AppendsThenEnter", Qt::Key_F2, "x", Qt::Key_Return, "c1r2x",
                  {"changed 1,2,1,2", "editingdone", "celldone 1,2"}, {1, 2}},
        TRoadCase{"UnchangedIsSilent", Qt::Key_F2, "", Qt::Key_Return, "c1r2", {"editingdone", "celldone 1,2"},
                  {1, 2}},
        TRoadCase{"DownLeavesTheCell", 0, "new", Qt::Key_Down, "new",
                  {"changed 1,2,1,2", "editingdone", "celldone 1,2"}, {1, 3}},
        TRoadCase{"UpLeavesTheCell", 0, "new", Qt::Key_Up, "new",
                  {"changed 1,2,1,2", "editingdone", "celldone 1,2"}, {1, 1}},
        TRoadCase{"EscapeRestoresSilently", 0, "zz", Qt::Key_Escape, "c1r2", {"editingdone", "celldone 1,2"},
                  {1, 2}},
        TRoadCase{"TabStepsToTheNextControl", 0, "t", Qt::Key_Tab, "t",
                  {"changed 1,2,1,2", "editingdone", "celldone 1,2"}, {1, 2}}),
    [](const ::testing::TestParamInfo<TRoadCase> &info) { return std::string(info.param.name); });

TEST(GridEditRoad, TheCellFollowsTheTypingAndEscapePutsBackTheEntryText)
{
    // Each typed character reaches the cell while the edit is still running. Escape then puts back
    // c1r2, the text the cell held when the edit began.
    TEditFixture t;
    t.Goto(1, 2);
    t.Type(QStringLiteral("ab"));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("ab")) << "live update";
    t.Key(Qt::Key_Escape);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c1r2"));
}

TEST(GridEditRoad, EditCellDoneComesAfterThePostedEventsAndOncePerFocusLoss)
{
    // The focus loss logs changed and editingdone at once. The celldone entry is posted and
    // arrives only once, even after two event-loop rounds.
    TEditFixture t;
    t.Goto(1, 2);
    t.Type(QStringLiteral("q"));
    // Drops what the typing logged, so only the entries from the focus loss are compared.
    t.Log.clear();
    t.f.after->setFocus();
    EXPECT_EQ(t.TakeLog(), QStringList({"changed 1,2,1,2", "editingdone"})) << "before the event loop runs";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.TakeLog(), QStringList({"celldone 1,2"}));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("q"));
    EXPECT_FALSE(t.g->EditorMode());
}

TEST(GridEditRoad, AGridDestroyedBeforeItsPostedEndHearsNothing)
{
    // Builds its own form and grid instead of the fixture, so the grid can be deleted while its
    // end-of-edit event is still queued.
    grid::InstallStandardGridServices();
    testsupport::TGridForm<grid::TExtStringGrid> f(4);
    int done = 0;
    int editingDone = 0;
    f.grid->OnEditCellDone = [&](platform::TObject *, int, int) { ++done; };
    f.grid->OnEditingDone = [&](platform::TObject *) { ++editingDone; };
    platform::TGridOptions o = f.grid->Options();
    // Without goEditing, F2 would open no editor.
    o.Include(platform::goEditing);
    f.grid->SetOptions(o);
    f.Show();
    QTest::keyClick(f.grid, Qt::Key_F2);
    f.after->setFocus(); // posts the end of the edit
    ASSERT_EQ(editingDone, 1);
    // The grid is deleted while its posted celldone is still queued. Running the event loop
    // afterwards must not reach the done handler, and f.grid is cleared so the form holds no
    // pointer to the deleted grid.
    delete f.grid;
    f.grid = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 0);
}

TEST(GridEditRoad, AClickOnAnotherCellAppliesTheEdit)
{
    // Clicking cell 0,4 while editing 1,2 writes the typed text, logs the change and makes the
    // clicked cell current.
    TEditFixture t;
    t.Goto(1, 2);
    t.Type(QStringLiteral("clicked"));
    t.Click(0, 4);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("clicked"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 1,2,1,2")));
    EXPECT_EQ(platform::TPoint(t.g->Col(), t.g->Row()), platform::TPoint(0, 4));
}

// ---- validation

struct TValidateFixture : TEditFixture {
    // Records every call of the grid's validation handler as column, row and value. Each call is
    // recorded before the test's rule can change or refuse the value.
    QStringList validated;
    void Validator(std::function<void(QString &, bool &)> rule)
    {
        g->OnCellValidate = [this, rule](platform::TObject *, int col, int row, QString &value, bool &valid) {
            validated << QStringLiteral("%1,%2 %3").arg(col).arg(row).arg(value);
            rule(value, valid);
        };
    }
};

TEST(GridEditValidation, UnchangedTextIsNotValidatedUnlessAlwaysValidate)
{
    // This rule accepts everything. With the text unchanged it is not called at all. With
    // AlwaysValidate it is called once, with c1r2, and still no change is logged.
    TValidateFixture t;
    t.Validator([](QString &, bool &) {});
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Return);
    EXPECT_TRUE(t.validated.isEmpty());
    t.g->SetAlwaysValidate(true);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.validated, QStringList({"1,2 c1r2"}));
    EXPECT_FALSE(t.TakeLog().join(' ').contains(QStringLiteral("changed")));
}

TEST(GridEditValidation, AHandlerThatChangesAnUnchangedTextReportsTheChange)
{
    // With AlwaysValidate the handler runs on the unchanged c1r2 and upper-cases it. The grid then
    // treats the result as a change, stores C1R2 and logs it.
    TValidateFixture t;
    t.g->SetAlwaysValidate(true);
    t.Validator([](QString &value, bool &) { value = value.toUpper(); });
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("C1R2"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 1,2,1,2")));
}

TEST(GridEditValidation, AnUpperCasingHandlerStoresItsValueBeforeTheListenersHear)
{
    TValidateFixture t;
    QString seen;
    t.Validator([](QString &value, bool &) { value = value.toUpper(); });
    // Read from inside the cells-changed event, the cell already holds the handler's LOW rather
    // than the typed low.
    t.g->OnCellsChanged = [&](platform::TObject *, const platform::TRect &) { seen = t.g->Cells(1, 2); };
    t.Goto(1, 2);
    t.Type(QStringLiteral("low"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("LOW"));
    EXPECT_EQ(seen, QStringLiteral("LOW"));
}

struct TRefusalCase {
    const char *name;
    const char *corrected; // null: refused as typed
    // The AdvanceOnEnter setting. A refused edit must keep cell 1,2 current either way.
    bool advanceOnEnter;
    int endKey;
    // The text expected in the still-open editor and in the cell: either the old c1r2 or the
    // handler's correction.
    const char *editorText;
    const char *cell;
};

class GridEditRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(GridEditRefusal, KeepsTheEditorOpenOnTheCell)
{
    const TRefusalCase &c = GetParam();
    TValidateFixture t;
    t.g->Navigation().SetAdvanceOnEnter(c.advanceOnEnter);
    // Modified starts false, and the handler sets it before refusing. The false checked after the
    // refusal therefore shows that the grid put the earlier value back.
    t.g->SetModified(false);
    t.Validator([&](QString &value, bool &valid) {
        valid = false;
        t.g->SetModified(true);
        if (c.corrected)
            value = QString::fromUtf8(c.corrected);
    });
    t.Goto(1, 2);
    t.Type(QStringLiteral("bad"));
    t.Key(c.endKey);
    EXPECT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.Editor()->Text(), QString::fromUtf8(c.editorText));
    EXPECT_EQ(t.g->Cells(1, 2), QString::fromUtf8(c.cell));
    // Neither AdvanceOnEnter nor Down may move the current cell away from a refused edit.
    EXPECT_EQ(platform::TPoint(t.g->Col(), t.g->Row()), platform::TPoint(1, 2));
    EXPECT_FALSE(t.g->Modified()) << "Modified restored";
    EXPECT_FALSE(t.TakeLog().join(' ').contains(QStringLiteral("changed")));
    // The next try goes through.
    t.g->OnCellValidate = nullptr;
    t.Editor()->SetText(QStringLiteral("good"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("good"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridEditRefusal,
    ::testing::Values(TRefusalCase{"OldText", nullptr, false, Qt::Key_Return, "c1r2", "c1r2"},
                      TRefusalCase{"OldTextWithAdvance", nullptr, true, Qt::Key_Return, "c1r2", "c1r2"},
                      TRefusalCase{"Corrected", "fixed", false, Qt::Key_Return, "fixed", "fixed"},
                      TRefusalCase{"CorrectedWithAdvance", "fixed", true, Qt::Key_Return, "fixed", "fixed"},
                      TRefusalCase{"DownStays", nullptr, false, Qt::Key_Down, "c1r2", "c1r2"}),
    [](const ::testing::TestParamInfo<TRefusalCase> &info) { return std::string(info.param.name); });

TEST(GridEditValidation, TheWideTextValidationStoresOrRefusesAsTheHandlerSays)
{
    // ValidateCellWide is called directly while the editor is open. The handler trims the value,
    // then refuses or accepts as accept says.
    TEditFixture t;
    bool accept = false;
    t.g->OnCellValidateWide = [&](platform::TObject *, int, int, QString &v, bool &valid) {
        valid = accept;
        v = v.trimmed();
    };
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.g->Editing());
    EXPECT_FALSE(t.g->ValidateCellWide(QStringLiteral(" wide ")));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("wide")) << "the handler's value stays for another try";
    EXPECT_TRUE(t.g->Editing());
    accept = true;
    EXPECT_TRUE(t.g->ValidateCellWide(QStringLiteral(" ok ")));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("ok"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 1,2,1,2")));
    EXPECT_TRUE(t.g->ValidateCellWide(QStringLiteral("again"))) << "no edit in progress: nothing to do";
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("ok"));
}

TEST(GridEditValidation, AWideTextRefusalReopensTheEditorWithTheCellsText)
{
    // Runs once refusing the text as typed, and once with the handler's correction.
    for (bool corrected : {false, true}) {
        TEditFixture t;
        t.g->SetModified(false);
        t.g->OnCellValidateWide = [&](platform::TObject *, int, int, QString &v, bool &valid) {
            valid = false;
            if (corrected)
                v = QStringLiteral("fixed");
        };
        t.Goto(1, 2);
        t.Type(QStringLiteral("typed"));
        ASSERT_EQ(t.Editor()->Text(), QStringLiteral("typed"));
        // Modified is set after typing, so the refusal's restoring of the earlier false can be
        // seen.
        t.g->SetModified(true);
        // The refusal reopens the editor on column 1 with the cell's text: c1r2 when refused as
        // typed, fixed when corrected.
        EXPECT_FALSE(t.g->ValidateCellWide(t.Editor()->Text()));
        const QString expected = corrected ? QStringLiteral("fixed") : QStringLiteral("c1r2");
        ASSERT_TRUE(t.EditorOpen()) << corrected;
        EXPECT_EQ(t.Editor()->Text(), expected) << corrected;
        EXPECT_EQ(t.g->Cells(1, 2), expected);
        EXPECT_EQ(t.g->Col(), 1);
        EXPECT_FALSE(t.g->Modified()) << "Modified is restored";
        EXPECT_TRUE(t.g->Editing());
    }
}

TEST(GridEditValidation, ARefusalShowsTheBalloonOnTheEditor)
{
    TValidateFixture t;
    // Sets the title, text and icon of the refusal balloon. The ieError icon is expected to appear
    // as the balloon's biError.
    t.g->SetInvalidEntryTitle(QStringLiteral("Value"));
    t.g->SetInvalidEntryText(QStringLiteral("Not accepted"));
    t.g->SetInvalidEntryIcon(grid::ieError);
    t.Validator([](QString &, bool &valid) { valid = false; });
    t.Goto(1, 2);
    t.Type(QStringLiteral("x"));
    t.Key(Qt::Key_Return);
    // The balloon is looked up through the editor it is attached to.
    platform::TEditBalloon *balloon = platform::TEditBalloon::Of(t.Editor());
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->Title(), QStringLiteral("Value"));
    EXPECT_EQ(balloon->Text(), QStringLiteral("Not accepted"));
    EXPECT_EQ(balloon->Icon(), platform::biError);
}

TEST(GridEditValidation, AChangeMarksTheRowAndFeedsUndo)
{
    TEditFixture t;
    // One committed change must mark its row (found by its real index) and the grid as modified,
    // and add one undo item whose Undo puts c1r2 back.
    t.g->SetFixedCols(1);
    grid::TExtGridUndoRedo undo;
    t.g->SetUndoRedo(&undo);
    t.Goto(1, 2);
    t.Type(QStringLiteral("u"));
    t.Key(Qt::Key_Return);
    EXPECT_TRUE(t.g->GetRowModified(t.g->RealRowIndex(2)));
    EXPECT_TRUE(t.g->GridModified());
    ASSERT_EQ(undo.Items().size(), 1u);
    undo.Undo();
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c1r2"));
    // The undo object is declared after the fixture, so it is destroyed first; the grid is
    // detached from it here while it still exists.
    t.g->SetUndoRedo(nullptr);
}

// Counts the CellsChanged calls it receives and keeps the last rectangle.
class TCountingNotifier : public grid::TGridChangeNotifier {
public:
    int calls = 0;
    platform::TRect last;
    void CellsChanged(const platform::TRect &r) override
    {
        ++calls;
        last = r;
    }
};

TEST(GridEditValidation, ANotifierRegisteredTwiceHearsOnce)
{
    TEditFixture t;
    TCountingNotifier notifier;
    // Registering the same notifier twice must not make it hear one change twice.
    t.g->RegisterNotifier(&notifier);
    t.g->RegisterNotifier(&notifier);
    t.Goto(1, 2);
    t.Type(QStringLiteral("n"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(notifier.calls, 1);
    EXPECT_EQ(notifier.last, platform::TRect(1, 2, 1, 2));
    // The notifier is destroyed before the fixture, so it is unregistered first.
    t.g->UnRegisterNotifier(&notifier);
}

TEST(GridEditValidation, AMergedBlockIsEditedThroughItsBaseCell)
{
    TEditFixture t;
    // Merges a block that starts at column 0, row 2. After the edit, column 1 of that row reads
    // the same as the base cell, showing that it lies inside the block.
    t.g->MergeCells(0, 2, 2, 1);
    t.Goto(0, 2);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("c0r2")) << "the base cell's text";
    t.Type(QStringLiteral("m"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(0, 2), QStringLiteral("c0r2m"));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c0r2m"));
}

// ---- the selection rule

TEST(GridSelectionRule, RowChangedFiresOncePerRowAndOnlyForAnAllowedMove)
{
    TEditFixture t;
    t.Goto(0, 2);
    t.Key(Qt::Key_Right);
    // The handler is set after the first Right, so only later moves are counted.
    QStringList rows;
    t.g->OnRowChanged = [&](platform::TObject *, int oldRow, int newRow) {
        rows << QStringLiteral("%1>%2").arg(oldRow).arg(newRow);
    };
    t.Key(Qt::Key_Right);
    EXPECT_TRUE(rows.isEmpty()) << "moving within a row";
    t.Key(Qt::Key_Down);
    EXPECT_EQ(rows, QStringList({"2>3"}));
    QStringList asked;
    bool allow = false;
    // OnCellChanging receives rows before columns, but the log writes column then row. A refusal
    // leaves row 3 current and fires no row change.
    t.g->OnCellChanging = [&](platform::TObject *, int oldRow, int oldCol, int newRow, int newCol, bool &a) {
        asked << QStringLiteral("%1,%2>%3,%4").arg(oldCol).arg(oldRow).arg(newCol).arg(newRow);
        a = allow;
    };
    t.Key(Qt::Key_Down);
    EXPECT_EQ(asked, QStringList({"2,3>2,4"}));
    EXPECT_EQ(t.g->Row(), 3) << "refused";
    EXPECT_EQ(rows, QStringList({"2>3"}));
    allow = true;
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Row(), 4);
    EXPECT_EQ(rows, QStringList({"2>3", "3>4"}));
}

TEST(GridSelectionRule, DisabledRowsAreSkippedOnlyWhenAsked)
{
    for (bool skip : {true, false}) {
        TEditFixture t;
        t.g->Navigation().SetSkipDisabledRows(skip);
        // Row 3 is disabled. From row 2, Down lands on row 4 when skipping and on row 3 when not.
        t.g->SetRowEnabled(3, false);
        t.Goto(1, 2);
        t.Key(Qt::Key_Down);
        // Skipping, Down goes on to the next enabled row.
        EXPECT_EQ(t.g->Row(), skip ? 4 : 3) << skip;
        // An explicit move to row 4 works with either setting.
        t.g->MoveColRow(1, 4, true, true);
        EXPECT_EQ(t.g->Row(), 4) << "an enabled row is reached";
    }
}

class TRepaintGrid : public grid::TExtStringGrid {
public:
    using grid::TExtStringGrid::TExtStringGrid;
    // Records the row of every repaint in column 0, the fixed column here, then repaints as usual.
    void RepaintCell(int col, int row) override
    {
        if (col == 0)
            FirstColumn << row;
        grid::TExtStringGrid::RepaintCell(col, row);
    }
    QList<int> FirstColumn;
};

TEST(GridSelectionRule, TheRowIndicatorIsRepaintedOnTheOldAndTheNewRow)
{
    // Runs with and without a row indicator bitmap.
    for (bool indicator : {true, false}) {
        TEditFixtureOf<TRepaintGrid> t;
        t.g->SetFixedCols(1);
        if (indicator) {
            platform::TBitmap arrow(8, 8);
            t.g->SetRowIndicator(arrow);
        }
        t.Goto(2, 2);
        // Cleared after Goto, so only the repaints caused by the move are counted.
        t.g->FirstColumn.clear();
        t.Key(Qt::Key_Down);
        ASSERT_EQ(t.g->Row(), 3);
        // Down repaints column 0 on both the old row 2 and the new row 3, but only when an
        // indicator is set. Right stays in the row and repaints none.
        EXPECT_EQ(t.g->FirstColumn.contains(2), indicator) << indicator;
        EXPECT_EQ(t.g->FirstColumn.contains(3), indicator) << indicator;
        t.g->FirstColumn.clear();
        t.Key(Qt::Key_Right);
        EXPECT_TRUE(t.g->FirstColumn.isEmpty()) << "the row stays";
    }
}

// The regions the grid's client paints, as the event loop delivers them.
struct TPaintedRegion : QObject {
    explicit TPaintedRegion(QWidget *w) { w->installEventFilter(this); }
    // Returns false so the paint still reaches the viewport; the filter only collects the regions.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
    QRegion Region;
};

struct TRowRepaintCase {
    const char *name;
    bool activeRow;
    bool borders;
    bool oldRowRepainted;
};

class GridSelectionRuleRepaint : public ::testing::TestWithParam<TRowRepaintCase> {};

TEST_P(GridSelectionRuleRepaint, TheHighlightsThatSpanTheRowFollowTheMove)
{
    const TRowRepaintCase &c = GetParam();
    TEditFixture t;
    t.g->SetActiveRowShow(c.activeRow);
    if (c.borders)
        t.g->OnGetCellBorder = [](platform::TObject *, int, int, platform::TPen &, grid::TCellBorders &) {};
    t.Goto(1, 2);
    // Paints still pending from setup are delivered before the filter starts collecting.
    QCoreApplication::processEvents();
    TPaintedRegion painted(t.g->viewport());
    t.Key(Qt::Key_Down);
    ASSERT_EQ(t.g->Row(), 3);
    // CellRect(3, 2) is column 3 on the old row, away from column 1 where the move happened. A
    // repaint there therefore means the old row was repainted across.
    const platform::TRect far = t.g->CellRect(3, 2);
    const QPoint farOldRow((far.Left + far.Right) / 2, (far.Top + far.Bottom) / 2);
    EXPECT_EQ(painted.Region.contains(farOldRow), c.oldRowRepainted);
}

// A plain grid must not repaint that point. With ActiveRowShow or a cell-border handler, it must.
INSTANTIATE_TEST_SUITE_P(Cases, GridSelectionRuleRepaint,
                         ::testing::Values(TRowRepaintCase{"Plain", false, false, false},
                                           TRowRepaintCase{"ActiveRowShow", true, false, true},
                                           TRowRepaintCase{"CellBorders", false, true, true}),
                         [](const ::testing::TestParamInfo<TRowRepaintCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(GridSelectionRule, AReadOnlyCellNeverOpensAnEditor)
{
    TEditFixture t;
    // Cell 1,3 is read-only. Entering it must take goEditing out of the options, so F2 and typing
    // neither open an editor nor change c1r3. Moving on to row 4 makes F2 open an editor again.
    t.g->SetReadOnly(1, 3, true);
    t.Goto(1, 2);
    t.Key(Qt::Key_Down);
    ASSERT_TRUE(t.g->ReadOnly(1, 3));
    EXPECT_FALSE(t.g->Options().Contains(platform::goEditing));
    t.Key(Qt::Key_F2);
    EXPECT_FALSE(t.g->EditorMode());
    t.Type(QStringLiteral("x"));
    EXPECT_EQ(t.g->Cells(1, 3), QStringLiteral("c1r3"));
    t.Key(Qt::Key_Down);
    t.Key(Qt::Key_F2);
    EXPECT_TRUE(t.EditorOpen()) << "editing comes back on the next cell";
}

// ---- the cell checker

class TUpperChecker : public grid::TExtStringGridCheck {
public:
    // Correct upper-cases every text. MarkError appends ! only to a text that contains X.
    QString Correct(int, int, const QString &s) override { return s.toUpper(); }
    QString MarkError(int, int, const QString &s) override { return s.contains(u'X') ? s + u'!' : s; }
};

TEST(GridCellCheck, TheBaseCheckerPassesTheTextOnUnchanged)
{
    // The base checker, with both switches on, must store plain exactly as typed.
    TEditFixture t;
    grid::TExtStringGridCheck checker;
    checker.SetAutoCorrect(true);
    checker.SetAutoMarkError(true);
    t.g->SetCellChecker(&checker);
    t.Goto(1, 2);
    t.Type(QStringLiteral("plain"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("plain"));
    t.g->SetCellChecker(nullptr);
}

TEST(GridCellCheck, CorrectRunsBeforeAndMarkErrorAfterTheValidation)
{
    TEditFixture t;
    // Keeps the value the validation handler receives, to show what Correct did before it.
    QString seen;
    t.g->OnCellValidate = [&](platform::TObject *, int, int, QString &v, bool &) { seen = v; };
    {
        TUpperChecker checker;
        checker.SetAutoCorrect(true);
        checker.SetAutoMarkError(true);
        t.g->SetCellChecker(&checker);
        t.Goto(1, 2);
        // From xy, Correct makes XY before validation. MarkError then finds an X and stores XY!.
        t.Type(QStringLiteral("xy"));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(seen, QStringLiteral("XY"));
        EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("XY!"));
        // Without AutoCorrect, ab reaches the cell in lower case. It has no X, so MarkError leaves
        // it as it is.
        checker.SetAutoCorrect(false);
        t.Goto(1, 3);
        t.Type(QStringLiteral("ab"));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.g->Cells(1, 3), QStringLiteral("ab"));
    }
    EXPECT_EQ(t.g->CellChecker(), nullptr) << "a freed checker is forgotten";
}

// ---- the editor kinds

TEST(GridEditDispatch, EveryKindOpensItsEditorOrIsRefused)
{
    // Tries every kind from 0 up to edMaskEditBtn on column 3, row 2.
    for (int k = 0; k <= grid::edMaskEditBtn; ++k) {
        const auto kind = static_cast<TEditorType>(k);
        TEditFixture t;
        t.Kind = kind;
        t.Goto(3, 2);
        t.Key(Qt::Key_F2);
        const bool text = grid::IsTextEditorKind(kind);
        const bool combo = kind == grid::edComboEdit || kind == grid::edComboList;
        // The factory of the grid's editing part: the suite adds the
        // drop-down editors to the editing library's own.
        const grid::TEditorFamily family =
            dynamic_cast<grid::TGridEditDispatch &>(t.g->EditingPart()).Factory().Family(kind);
        // Kinds whose family is neither none, text nor combo have their own editor widget, which
        // must be shown.
        const bool special = family != grid::efNone && family != grid::efText && family != grid::efCombo;
        SCOPED_TRACE(k);
        EXPECT_EQ(t.EditorOpen(), text);
        EXPECT_EQ(t.Combo()->isVisible(), combo);
        if (special) {
            QWidget *editor = grid::GridEditor(*t.g, family, false);
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->isVisible());
        }
        // edDataCheckBox enters editing with nothing shown; kinds whose
        // editors are not there yet are refused like edNone.
        EXPECT_EQ(t.g->EditModeOn(), text || combo || special || kind == grid::edDataCheckBox);
        // CurrentEditor reports the kind asked for, even when the edit is refused.
        EXPECT_EQ(t.g->CurrentEditor(), kind);
    }
}

TEST(GridEditDispatch, MarkupCellsLoadWithOrWithoutTheirTags)
{
    TEditFixture t;
    // With edit-with-tags off, the editor loads the text without its tags. After Escape, turning
    // it on makes the editor load the raw markup.
    t.g->SetCells(1, 2, QStringLiteral("<b>bold</b> text"));
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("bold text"));
    t.Key(Qt::Key_Escape);
    t.g->SetEditWithTags(true);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("<b>bold</b> text"));
}

// ---- operations that only fire their event

TEST(GridEditEvents, EachOperationFiresItsEventAndNothingWithoutOne)
{
    TEditFixture t;
    t.g->SetColCount(5);
    t.g->HideColumn(1);
    t.Goto(2, 3); // displayed column 2 is real column 3
    QStringList log;
    // Calls each operation once. It runs first with no handlers assigned, then with all of them.
    const auto run = [&] {
        t.g->ClickSort(4);
        t.g->CheckBoxClick(1, 2, true);
        QString text;
        t.g->EllipsClick(QStringLiteral("old"), text);
        log << QStringLiteral("ellips result ") + text;
        t.g->ScrollCell(1, 2, 30, 0, 100);
        t.g->StartBlockFocus();
        t.g->EndBlockFocus();
    };
    run();
    EXPECT_EQ(log, QStringList{QStringLiteral("ellips result old")}) << "unassigned: nothing but the text";
    log.clear();
    t.g->OnClickSort = [&](platform::TObject *s, int col) {
        EXPECT_EQ(s, t.g);
        log << QStringLiteral("sort %1").arg(col);
    };
    t.g->OnCheckBoxClick = [&](platform::TObject *, int col, int row, bool state) {
        log << QStringLiteral("check %1,%2,%3").arg(col).arg(row).arg(state);
    };
    // The ellipsis handler sees displayed column 2 as real column 3, on row 3. The text it sets is
    // what EllipsClick hands back.
    t.g->OnEllipsClick = [&](platform::TObject *, int col, int row, QString &s) {
        log << QStringLiteral("ellips %1,%2,%3").arg(col).arg(row).arg(s);
        s = QStringLiteral("new");
    };
    t.g->OnScrollCell = [&](platform::TObject *, int col, int row, int pos, int min, int max) {
        log << QStringLiteral("scroll %1,%2,%3,%4,%5").arg(col).arg(row).arg(pos).arg(min).arg(max);
    };
    t.g->OnStartBlockFocus = [&](platform::TObject *) { log << QStringLiteral("startblock"); };
    t.g->OnEndBlockFocus = [&](platform::TObject *) { log << QStringLiteral("endblock"); };
    run();
    // The check state true shows as 1 in the log.
    EXPECT_EQ(log, (QStringList{QStringLiteral("sort 4"), QStringLiteral("check 1,2,1"),
                                QStringLiteral("ellips 3,3,old"), QStringLiteral("ellips result new"),
                                QStringLiteral("scroll 1,2,30,0,100"), QStringLiteral("startblock"),
                                QStringLiteral("endblock")}));
}

// ---- the text editor's own keys

TEST(GridTextEditor, UpAndDownMoveInsideAMultiLineTextFirst)
{
    TEditFixture t;
    t.g->SetCells(1, 3, QStringLiteral("one\ntwo"));
    t.Goto(1, 3);
    t.Key(Qt::Key_F2);
    ASSERT_EQ(t.Editor()->LineFromChar(), 1);
    t.Key(Qt::Key_Up);
    EXPECT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.Editor()->LineFromChar(), 0);
    t.Key(Qt::Key_Up);
    EXPECT_FALSE(t.g->EditorMode());
    EXPECT_EQ(t.g->Row(), 2);
}

TEST(GridTextEditor, WithLineFeedOnEnterEnterBreaksTheLine)
{
    TEditFixture t;
    // Return breaks the line in the editor instead of ending the edit. Down then writes a\nb and
    // moves to row 3.
    t.g->Navigation().SetLineFeedOnEnter(true);
    t.Goto(1, 2);
    t.Type(QStringLiteral("a"));
    t.Key(Qt::Key_Return);
    t.Type(QStringLiteral("b"));
    ASSERT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("a\nb"));
    EXPECT_EQ(t.Editor()->LineCount(), 2);
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("a\nb"));
    EXPECT_EQ(t.g->Row(), 3);
}

TEST(GridTextEditor, LookupCompletesFromTheItems)
{
    TEditFixture t;
    // Typing ap completes to the letters of Apple while keeping the typed case, giving apple, and
    // selects the added ple. Backspace removes that selection and leaves ap.
    t.g->SetLookup(true);
    t.g->LookupItems().Add(QStringLiteral("Apple"));
    t.g->LookupItems().Add(QStringLiteral("Apricot"));
    t.Goto(1, 2);
    t.Type(QStringLiteral("ap"));
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("apple"));
    EXPECT_EQ(t.Editor()->SelText(), QStringLiteral("ple"));
    t.Key(Qt::Key_Backspace);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("ap"));
}

TEST(GridTextEditor, TheLengthLimitStopsTypingButNeverCutsTheLoadedText)
{
    TEditFixture t;
    // With a limit of 3 and abc loaded, d is refused but Backspace still works.
    t.g->SetMaxEditLength(3);
    t.g->SetCells(1, 2, QStringLiteral("abc"));
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("d"));
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("abc"));
    t.Key(Qt::Key_Backspace);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("ab"));
    t.Key(Qt::Key_Escape);
    t.g->SetMaxEditLength(40000);
    // Fifty loaded characters plus y give 51, well under the limit of 40000.
    t.g->SetCells(1, 2, QString(50, u'x'));
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("y"));
    EXPECT_EQ(t.Editor()->Text().size(), 51) << "40000 stays a limit of 40000";
}

struct TPasteCase {
    const char *name;
    TEditorType kind;
    const char *start;
    const char *clip;
    const char *result;
};

class GridTextEditorPaste : public ::testing::TestWithParam<TPasteCase> {};

TEST_P(GridTextEditorPaste, TakesTheWholeTextOrNone)
{
    // Each case opens an editor of its kind on column 3, pastes the clipboard with Ctrl+V, and
    // expects both the editor and the cell to hold the result.
    const TPasteCase &c = GetParam();
    TEditFixture t;
    t.Kind = c.kind;
    t.g->SetCells(3, 2, QString::fromUtf8(c.start));
    t.Goto(3, 2);
    t.Key(Qt::Key_F2);
    t.fakes.clipboard.SetAsText(QString::fromUtf8(c.clip));
    t.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.Editor()->Text(), QString::fromUtf8(c.result));
    EXPECT_EQ(t.g->Cells(3, 2), QString::fromUtf8(c.result)) << "the cell follows";
}

// A numeric editor drops the CR LF from 123 but refuses 12a whole, keeping 9. The edCapital kind
// keeps MiXed, edUpperCase turns abc into ABC, and edPositiveFloat refuses -1.5 whole.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GridTextEditorPaste,
    ::testing::Values(TPasteCase{"NumericDropsTheLineBreak", grid::edNumeric, "", "123\r\n", "123"},
                      TPasteCase{"NumericRefusesLetters", grid::edNumeric, "9", "12a", "9"},
                      TPasteCase{"CapitalKeepsThePastedCase", grid::edCapital, "", "MiXed", "MiXed"},
                      TPasteCase{"UpperCaseUpperCases", grid::edUpperCase, "", "abc", "ABC"},
                      TPasteCase{"PositiveFloatRefusesMinus", grid::edPositiveFloat, "", "-1.5", ""}),
    [](const ::testing::TestParamInfo<TPasteCase> &info) { return std::string(info.param.name); });

TEST(GridTextEditor, CopyGoesThroughItsVetoEvent)
{
    TEditFixture t;
    // While the copy event refuses, Ctrl+C after select-all leaves the clipboard empty. Once
    // allowed, the clipboard gets c1r2.
    bool allow = false;
    t.g->OnClipboardCopy = [&](platform::TObject *, bool &a) { a = allow; };
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_A, Qt::ControlModifier);
    t.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(t.fakes.clipboard.HasText());
    allow = true;
    t.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(t.fakes.clipboard.AsText(), QStringLiteral("c1r2"));
}

// ---- the keyboard layer as the editor sees it

TEST(GridTextEditorKeys, TabIsClaimedOnlyWhenTheEditorsWantIt)
{
    // Without a validation handler the editor does not want Tab, so the focus steps on to the next
    // widget. With a handler, Tab is kept: after the event loop the cell holds c1r21 and the
    // change is logged.
    TEditFixture t;
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    EXPECT_FALSE(t.g->EditorWantsTab());
    t.Key(Qt::Key_Tab);
    EXPECT_EQ(t.Focus(), t.f.after) << "not claimed: the focus steps on";
    TEditFixture v;
    v.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &) {};
    v.Goto(1, 2);
    v.Key(Qt::Key_F2);
    v.Type(QStringLiteral("1"));
    v.Key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.g->Cells(1, 2), QStringLiteral("c1r21"));
    EXPECT_TRUE(v.TakeLog().contains(QStringLiteral("changed 1,2,1,2")));
}

TEST(GridTextEditorKeys, WithGoTabsTabAndBacktabMoveTheCell)
{
    // With goTabs, Tab applies t and moves to column 2. Shift+Backtab then goes back to column 1.
    TEditFixture t;
    platform::TGridOptions o = t.g->Options();
    o.Include(platform::goTabs);
    t.g->SetOptions(o);
    t.Goto(1, 2);
    t.Type(QStringLiteral("t"));
    t.Key(Qt::Key_Tab);
    EXPECT_EQ(t.g->Col(), 2);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("t"));
    t.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(t.g->Col(), 1);
}

TEST(GridTextEditorKeys, AnInputMethodCommitPassesTheKindsRules)
{
    // An input-method commit sent to the grid on a numeric cell opens the editor and passes the
    // same character rules as typing. From 4x2 it keeps 42, and the refused x beeps once.
    TEditFixture t;
    t.Kind = grid::edNumeric;
    t.Goto(3, 2);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("4x2"));
    QCoreApplication::sendEvent(t.g, &commit);
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.EditorOpen()) << "a commit on the grid starts an edit";
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("42"));
    EXPECT_EQ(t.fakes.beeps, 1);
}

TEST(GridTextEditorKeys, TheKeypadDecimalTypesTheLocalesSeparator)
{
    // Sets comma as the decimal separator and point as the thousand separator for the rest of the
    // test.
    platform::TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    platform::ScopedFormatSettings scoped(comma);
    TEditFixture t;
    t.g->SetExcelStyleDecimalSeparator(true);
    t.Kind = grid::edFloat;
    t.g->SetCells(3, 2, QStringLiteral("1"));
    t.Goto(3, 2);
    t.Key(Qt::Key_F2);
    // With ExcelStyleDecimalSeparator on, the keypad point types the comma. The main point key,
    // here the thousand separator, adds nothing.
    QTest::keyClick(t.Editor(), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("1,"));
    QTest::keyClick(t.Editor(), Qt::Key_Period);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("1,")) << "the thousand separator is ignored";
}

} // namespace
} // namespace gridtest
