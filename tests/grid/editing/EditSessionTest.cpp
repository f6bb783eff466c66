// The edit session's rules, step by step, on a cell model without a
// widget: what the cell, its row's modified flag, the undo history and the
// change reports hold after each sequence of begin, typing, writes by an
// event handler, validation, cancel and apply.

#include "grid/editing/EditSession.h"

#include "grid/core/BehaviourSettings.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using grid::TEditSession;

// The grid as the session sees it: a cell model of 4 columns and 6 rows
// (one fixed row and column), texts "c<col>r<row>", an undo recorder, a
// validation rule, and a log of what the session asked of the widget.
struct TSessionHost : grid::IEditSessionHost {
    // The sizes and counts are set before the session exists, and the texts are written while
    // nothing is hidden, so each cell starts as "c<col>r<row>" in real coordinates: real (1, 2)
    // holds "c1r2".
    TSessionHost()
    {
        layout.Cols.SetDefaultSize(50);
        layout.Rows.SetDefaultSize(20);
        cells = std::make_unique<grid::TExtGridCells>(store, layout, view);
        cells->SetColCount(4);
        cells->SetRowCount(6);
        view.SetPlatformFixedRows(1);
        view.SetPlatformFixedCols(1);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                cells->SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        // The session is made last, once the cells it reads exist; GridStoreOldCellValue forwards
        // to it.
        session = std::make_unique<TEditSession>(*this);
        // With this on, the table expects typed text to reach the cell at once, before any commit,
        // as TheCellFollowsTheTyping shows.
        session->SetShowEditProcess(true);
    }

    grid::TExtGridCells &Cells() override { return *cells; }
    int Col() const override { return col; }
    int Row() const override { return row; }
    grid::TNavigation &Navigation() override { return navigation; }
    // Hands out the member itself, so whatever the session records is what the test counts through
    // undo.Items() and undo.Level().
    grid::TExtGridUndoRedo *UndoRedo() const override { return const_cast<grid::TExtGridUndoRedo *>(&undo); }
    bool AlwaysValidate() const override { return false; }
    // Without a rule the value and the flag go back as they came; a rule may refuse, rewrite the
    // value, or both.
    void ValidateEvent(int, int, QString &value, bool &valid, bool) override
    {
        if (rule)
            rule(value, valid);
    }
    void UpdateCellCalc(int, int) override {}
    bool Modified() const override { return modified; }
    void SetModified(bool value) override { modified = value; }
    bool GridModified() const override { return gridModified; }
    void SetGridModified(bool value) override { gridModified = value; }
    void NotifyCellsChanged(const platform::TRect &r) override
    {
        // One report per call, as "left,top,right,bottom"; a single cell at column 1, row 2 gives
        // "1,2,1,2".
        reports << QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    }
    void RepaintCell(int, int) override {}
    void EditChanged(const QString &text) override { log << QStringLiteral("editchange ") + text; }
    void CloseEditorUnwritten() override { log << QStringLiteral("close"); }
    // Moving col to the reopened column makes the host's current cell follow the editor back after
    // a refusal.
    void ReopenEditor(int c) override
    {
        log << QStringLiteral("reopen %1").arg(c);
        col = c;
    }
    void ShowRefusalBalloon(bool) override {}
    void ValidEnded() override {}
    // The session can ask through the host for an old value to be remembered, the same call Open
    // makes directly.
    void GridStoreOldCellValue(int c, int r) override { session->Remember(c, r); }

    // The user opens an editor on the current cell.
    void Open()
    {
        // The old text is remembered before Begin, so Cancel and the undo record have a value to
        // go back to.
        session->Remember(col, row);
        session->SetEditMode(true);
        session->SetEditing(true);
        session->Begin();
    }

    platform::TCellStore store;
    platform::TGridLayout layout;
    grid::TExtGridHost view;
    std::unique_ptr<grid::TExtGridCells> cells;
    grid::TNavigation navigation;
    grid::TExtGridUndoRedo undo;
    std::unique_ptr<TEditSession> session;
    std::function<void(QString &, bool &)> rule;
    // Displayed column 1, row 2 is the cell every case edits unless its setup moves col.
    int col = 1;
    int row = 2;
    bool modified = false;
    bool gridModified = false;
    QStringList log;
    QStringList reports;
};

using TStep = std::function<void(TSessionHost &)>;

// Each step is a callable run on the host after Open, in the order the case lists them.
TStep Type(const char *text)
{
    return [text](TSessionHost &h) { h.session->TextChanged(QString::fromUtf8(text)); };
}
// An event handler writes the cell as the program writes cells.
TStep HandlerWrites(const char *text)
{
    return [text](TSessionHost &h) {
        // Writes straight into the model at the real column under the current displayed column,
        // past the session, as a program's event handler would.
        h.cells->SetCellEx(h.cells->RealColIndex(h.col), h.row, QString::fromUtf8(text));
    };
}
TStep Validate(const char *text)
{
    // Validate gets the editor's text as its argument; the cases pass the same text that was
    // typed.
    return [text](TSessionHost &h) { h.session->Validate(QString::fromUtf8(text)); };
}
TStep Cancel() { return [](TSessionHost &h) { h.session->Cancel(); }; }

struct TSessionCase {
    const char *name;
    std::function<void(TSessionHost &)> setup;
    std::vector<TStep> steps;
    // Real column 1 unless the setup says otherwise; displayed row 2.
    const char *cell;
    bool rowModified;
    // Expected entries in the undo history and also its level, so no undone tail may be left
    // behind.
    int undoItems;
    // The change reports expected, in order, as NotifyCellsChanged formats them.
    QStringList reports;
    // Whether the session still holds an edit at the end of the steps.
    bool editing;
};

void PrintTo(const TSessionCase &c, std::ostream *os) { *os << c.name; }

class EditSessionTable : public ::testing::TestWithParam<TSessionCase> {};

TEST_P(EditSessionTable, LeavesTheCellTheFlagAndTheHistoryAsTheRulesSay)
{
    const TSessionCase &c = GetParam();
    TSessionHost h;
    if (c.setup)
        c.setup(h);
    // Taken after setup, which may hide a column and move col, and before any step, so the checks
    // read the real column the edit started on.
    const int realCol = h.cells->RealColIndex(h.col);
    h.Open();
    for (const TStep &step : c.steps)
        step(h);
    // Row 2 here is the displayed row: with real row 1 hidden the same call reads the cell holding
    // "c1r3".
    EXPECT_EQ(h.cells->GetCellEx(realCol, 2), QString::fromUtf8(c.cell));
    EXPECT_EQ(h.cells->GetRowModified(h.cells->RealRowIndex(2)), c.rowModified);
    EXPECT_EQ(static_cast<int>(h.undo.Items().size()), c.undoItems);
    EXPECT_EQ(h.undo.Level(), c.undoItems);
    EXPECT_EQ(h.reports, c.reports);
    EXPECT_EQ(h.session->Editing(), c.editing);
    // The model's own consistency check must pass after every sequence, cancelled or committed.
    EXPECT_TRUE(h.cells->isConsistent());
}

// A rule that refuses whatever value it sees and leaves that value as it is.
const auto refuse = [](TSessionHost &h) { h.rule = [](QString &, bool &valid) { valid = false; }; };

INSTANTIATE_TEST_SUITE_P(
    Steps, EditSessionTable,
    ::testing::Values(
        TSessionCase{"TypedThenCancelledIsSilent", {}, {Type("ab"), Cancel()}, "c1r2", false, 0, {}, false},
        TSessionCase{"TheCellFollowsTheTyping", {}, {Type("ab")}, "ab", false, 0, {}, true},
        TSessionCase{"AHandlersWriteIsUndoneAndReportedOnce", {}, {HandlerWrites("Weekly 3"), Cancel()}, "c1r2", false,
                     0, {"1,2,1,2"}, false},
        TSessionCase{"AnEmptyCellStaysEmpty",
                     [](TSessionHost &h) { h.cells->SetCellEx(1, 2, QString()); },
                     {HandlerWrites("Send SMS"), Cancel()}, "", false, 0, {"1,2,1,2"}, false},
        TSessionCase{"TypingOverAHandlersWrite", {}, {Type("x"), HandlerWrites("y"), Cancel()}, "c1r2", false, 0,
                     {"1,2,1,2"}, false},
        TSessionCase{"ACommitWritesRecordsMarksAndReports", {}, {Type("ab"), Validate("ab")}, "ab", true, 1,
                     {"1,2,1,2"}, false},
        TSessionCase{"ACommitIsNotUndoneByALateCancel", {}, {Type("ab"), Validate("ab"), Cancel()}, "ab", true, 1,
                     {"1,2,1,2"}, false},
        TSessionCase{"AHandlersWriteCommittedByEnter", {}, {HandlerWrites("Weekly 3"), Validate("Weekly 3")},
                     "Weekly 3", true, 1, {"1,2,1,2"}, false},
        TSessionCase{"AnUnchangedValueCommitsNothing", {}, {Validate("c1r2")}, "c1r2", false, 0, {}, false},
        // Nothing was written, so the row is not marked modified either.
        TSessionCase{"ARefusalPutsTheOldTextBackAndTheEditGoesOn", refuse, {Type("bad"), Validate("bad")}, "c1r2",
                     false, 0, {}, true},
        TSessionCase{"CancelAfterARefusalLeavesNothing", refuse, {Type("bad"), Validate("bad"), Cancel()}, "c1r2",
                     false, 0, {}, false},
        TSessionCase{"CancelAfterACorrectedRefusal",
                     [](TSessionHost &h) {
                         // Refuses yet rewrites the value; Cancel must still bring back "c1r2",
                         // not "fixed".
                         h.rule = [](QString &v, bool &valid) {
                             valid = false;
                             v = QStringLiteral("fixed");
                         };
                     },
                     {Type("bad"), Validate("bad"), Cancel()}, "c1r2", false, 0, {}, false},
        TSessionCase{"TheHistoryAndTheFlagComeBack",
                     [](TSessionHost &h) { h.undo.RegisterChange(3, 4, QStringLiteral("a"), QStringLiteral("b")); },
                     {HandlerWrites("z"),
                      [](TSessionHost &h) {
                          // Records a change of the edited cell and marks its row, as a commit
                          // would; after Cancel the history is back to the setup's single entry
                          // and the flag is false again.
                          h.undo.RegisterChange(1, 2, QStringLiteral("c1r2"), QStringLiteral("z"));
                          h.cells->SetRowModified(h.cells->RealRowIndex(2), true);
                      },
                      Cancel()},
                     "c1r2", false, 1, {"1,2,1,2"}, false},
        TSessionCase{"AHiddenColumnKeepsItsCell",
                     [](TSessionHost &h) {
                         // With real column 0 hidden, displayed column 0 maps to real column 1, so
                         // realCol is 1 and the report names real column 1.
                         h.cells->HideColumn(0);
                         h.col = 0; // displayed column 0 is real column 1
                     },
                     {Type("ab"), Validate("ab")}, "ab", true, 1, {"1,2,1,2"}, false},
        TSessionCase{"AHiddenRowAboveKeepsItsCell",
                     [](TSessionHost &h) { h.cells->HideRow(1); }, // displayed row 2 is real row 3
                     {Type("ab"), Cancel()}, "c1r3", false, 0, {}, false}),
    [](const ::testing::TestParamInfo<TSessionCase> &info) { return std::string(info.param.name); });

// Both endings run on the same layout: real column 0 and real row 1 hidden, so displayed (0, 2) is
// real (1, 3).
TEST(EditSession, HiddenCellsNeverChange)
{
    for (const bool cancel : {false, true}) {
        TSessionHost h;
        h.cells->HideColumn(0);
        h.cells->HideRow(1);
        h.col = 0;
        h.Open();
        h.session->TextChanged(QStringLiteral("typed"));
        if (cancel)
            h.session->Cancel();
        else
            h.session->Validate(QStringLiteral("typed"));
        // AllGridCells takes real indices, so the hidden cells are read too; each must keep its
        // "c<col>r<row>" text.
        for (int r = 0; r < h.cells->AllRowCount(); ++r)
            EXPECT_EQ(h.cells->AllGridCells(0, r), QStringLiteral("c0r%1").arg(r)) << "hidden column, row " << r;
        for (int c = 0; c < h.cells->AllColCount(); ++c)
            EXPECT_EQ(h.cells->AllGridCells(c, 1), QStringLiteral("c%1r1").arg(c)) << "hidden row, column " << c;
        // Only the edited real cell (1, 3) changes, and only when the edit is validated.
        EXPECT_EQ(h.cells->AllGridCells(1, 3), cancel ? QStringLiteral("c1r3") : QStringLiteral("typed"));
    }
}

TEST(EditSession, AMergedCellIsEditedThroughItsBaseCell)
{
    TSessionHost h;
    // The merge covers columns 1 and 2 of row 2 with (1, 2) as its base, as the checks below bear
    // out.
    h.cells->MergeCells(1, 2, 2, 1);
    // The editor is opened on the covered column, yet the typing lands in the base cell.
    h.col = 2;
    h.Open();
    h.session->TextChanged(QStringLiteral("m"));
    EXPECT_EQ(h.cells->GetGridCell(1, 2), QStringLiteral("m"));
    EXPECT_EQ(h.cells->GetGridCell(2, 2), QStringLiteral("c2r2")) << "the covered cell keeps its own text";
    h.session->Cancel();
    EXPECT_EQ(h.cells->GetGridCell(1, 2), QStringLiteral("c1r2"));
    EXPECT_TRUE(h.cells->isConsistent());
}

TEST(EditSession, ARefusalClosesAndReopensTheEditorOnTheEditedColumn)
{
    TSessionHost h;
    refuse(h);
    h.Open();
    // Moving the current column before Validate stands for a key move away; the refusal brings it
    // back to 1 through ReopenEditor.
    h.col = 3; // the move that validates the cell being left
    EXPECT_EQ(h.session->Validate(QStringLiteral("bad")), grid::vnRefused);
    // The unwritten editor is closed first and then reopened on the edited column, in that order.
    EXPECT_EQ(h.log, QStringList({"close", "reopen 1"}));
    // After the refusal the new text falls back to the cell's old text, the last result is a
    // failure and the session is out of its validation step.
    EXPECT_EQ(h.session->NewCellText(), QStringLiteral("c1r2"));
    EXPECT_FALSE(h.session->LastValidation());
    EXPECT_FALSE(h.session->Validating());
}

TEST(EditSession, NoValidationRunsWithoutAnEditOrInsideAnother)
{
    TSessionHost h;
    // Before Open there is no edit, so nothing is validated and vnNone comes back.
    EXPECT_EQ(h.session->Validate(QStringLiteral("x")), grid::vnNone);
    h.Open();
    // A validation already running makes a nested Validate return vnNone and leave the cell
    // untouched.
    h.session->SetValidating(true);
    EXPECT_EQ(h.session->Validate(QStringLiteral("x")), grid::vnNone);
    EXPECT_EQ(h.cells->GetCellEx(1, 2), QStringLiteral("c1r2"));
}

TEST(EditSession, LoadingAnEditorReportsNoChange)
{
    TSessionHost h;
    h.Open();
    // While the editor is being loaded its text neither reaches the cell nor calls EditChanged.
    h.session->SetNoEditChange(true);
    h.session->TextChanged(QStringLiteral("loaded"));
    EXPECT_EQ(h.cells->GetCellEx(1, 2), QStringLiteral("c1r2"));
    EXPECT_TRUE(h.log.isEmpty());
    h.session->SetNoEditChange(false);
    // Once the flag is off, typing reports through EditChanged again with the typed text.
    h.session->TextChanged(QStringLiteral("typed"));
    EXPECT_EQ(h.log, QStringList({"editchange typed"}));
}

} // namespace
