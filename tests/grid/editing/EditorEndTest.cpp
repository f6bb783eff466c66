// How an edit ends: the editor losing the focus, Enter in a grid of
// several lines per cell, and the repaints an editing switch leaves alone.

#include "EditFixture.h"

#include "tests/support/PaintCounter.h"

#include <gtest/gtest.h>

using namespace gridtest;


// Each case types "abc" over the cell's text after F2 and then moves the focus out; the case's
// handler, if any, rewrites the value as it is validated.
TEST(EditorEnd, LosingTheFocusShowsWhatTheCellHolds)
{
    struct TCase {
        const char *name;
        // How the grid's validation treats the value.
        std::function<void(QString &, bool &)> validate;
        const char *cell;
        const char *editor;
    };
    const TCase cases[]{
        {"Kept", nullptr, "abc", "abc"},
        {"RewrittenByTheValidation", [](QString &v, bool &) { v = v.toUpper(); }, "ABC", "ABC"},
        {"TrimmedByTheValidation", [](QString &v, bool &) { v = v.left(1); }, "a", "a"},
    };
    for (const TCase &c : cases) {
        TEditFixture t;
        if (c.validate)
            t.g->OnCellValidate = [&](platform::TObject *, int, int, QString &v, bool &valid) {
                c.validate(v, valid);
            };
        t.Goto(0, 1);
        t.Key(Qt::Key_F2);
        t.Editor()->SelectAll();
        t.Type(QStringLiteral("abc"));
        ASSERT_TRUE(t.EditorOpen()) << c.name;
        int selects = 0;
        // Counted only for the edited cell (0, 1), and set after the edit opened, so the moves
        // that opened it are not counted.
        t.g->OnSelectCell = [&](platform::TObject *, int col, int row, bool &) {
            if (col == 0 && row == 1)
                ++selects;
        };
        // The focus move alone ends the edit; processEvents lets the focus-out handling run.
        t.f.after->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(t.g->Cells(0, 1).toStdString(), c.cell) << c.name;
        EXPECT_EQ(t.Editor()->Text().toStdString(), c.editor) << c.name << ": the editor reloads the cell";
        EXPECT_FALSE(t.EditorOpen()) << c.name;
        EXPECT_FALSE(t.g->EditModeOn()) << c.name;
        EXPECT_EQ(selects, 1) << c.name << ": the selection rule runs again on the edited cell";
        // Exactly one "celldone" entry, for (0, 1), whatever the validation did to the value.
        EXPECT_EQ(t.TakeLog().filter(QStringLiteral("celldone")), QStringList{QStringLiteral("celldone 0,1")})
            << c.name << ": the end is announced once";
        t.g->OnSelectCell = nullptr;
    }
}

TEST(EditorEnd, EnterInAGridOfSeveralLinesEndsTheEdit)
{
    struct TCase {
        const char *name;
        bool wordWrap;
        bool multiline;
    };
    const TCase cases[]{{"OneLine", false, false}, {"WordWrap", true, false}, {"Multilinecells", false, true}};
    for (const TCase &c : cases) {
        TEditFixture t;
        t.g->SetWordWrap(c.wordWrap);
        t.g->SetMultilinecells(c.multiline);
        // With Ctrl+Enter off, plain Return is the key that ends the edit, in each of the three
        // layouts.
        t.g->Navigation().SetAllowCtrlEnter(false);
        t.Goto(0, 1);
        t.Key(Qt::Key_F2);
        t.Editor()->SelectAll();
        t.Type(QStringLiteral("xyz"));
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.g->Editing()) << c.name;
        EXPECT_FALSE(t.EditorOpen()) << c.name;
        // Escape no longer takes the committed value back.
        t.Key(Qt::Key_Escape);
        EXPECT_EQ(t.g->Cells(0, 1), QStringLiteral("xyz")) << c.name;
    }
}

TEST(EditorEnd, AnEditingSwitchSwallowsNoLaterRepaint)
{
    // A read-only column: moving onto it and off it switches the editing
    // option as the cells are entered.
    TEditFixture t;
    // Only column 1 refuses editing, so the clicks in the loop switch the editing option off, on
    // and off again.
    t.g->OnCanEditCell = [](platform::TObject *, int, int col, bool &canEdit) {
        if (col == 1)
            canEdit = false;
    };
    t.g->setFocus();
    testsupport::TPaintCounter counter;
    t.g->viewport()->installEventFilter(&counter);
    for (int col : {1, 0, 1}) {
        t.Click(col, 2);
        ASSERT_EQ(t.g->Col(), col);
        // Paints left over from the click are flushed before the counter is zeroed, so only the
        // paint that follows Invalidate is counted.
        QCoreApplication::processEvents();
        counter.Paints = 0;
        t.g->Invalidate();
        QCoreApplication::processEvents();
        EXPECT_GT(counter.Paints, 0) << "after entering column " << col;
    }
    t.g->viewport()->removeEventFilter(&counter);
    t.g->OnCanEditCell = nullptr;
}

TEST(EditorEnd, KeyStepsToAnotherRowReportIt)
{
    struct TCase {
        const char *name;
        std::function<void(TEditFixture &)> setup;
        int col, row;
        std::vector<int> keys;
        const char *reports;
    };
    const auto tabs = [](TEditFixture &t) {
        platform::TGridOptions o = t.g->Options();
        o.Include(platform::goTabs);
        t.g->SetOptions(o);
    };
    // Tab from the last column of row 1 steps to row 2; Tab from column 0 stays in the row and
    // reports nothing; Enter with top-to-bottom advance steps from row 2 to row 3.
    const std::vector<TCase> cases{
        {"TabAtTheRowsEnd", tabs, 3, 1, {Qt::Key_Tab}, "1>2"},
        {"TabWithinTheRow", tabs, 0, 1, {Qt::Key_Tab}, ""},
        {"EnterDownTheColumn",
         [](TEditFixture &t) {
             t.g->Navigation().SetAdvanceOnEnter(true);
             t.g->Navigation().SetAdvanceDirection(grid::adTopBottom);
         },
         // Enter in the open editor commits and steps down.
         0, 2, {Qt::Key_F2, Qt::Key_Return}, "2>3"},
    };
    for (const TCase &c : cases) {
        TEditFixture t;
        c.setup(t);
        t.Goto(c.col, c.row);
        // Called before the handler is set, so whatever it reports is not collected; only the key
        // steps' reports are.
        t.g->ReportRowChanged(t.g->Row());
        QStringList reports;
        t.g->OnRowChanged = [&](platform::TObject *, int from, int to) {
            // Each report is kept as "from>to" and the list is joined with spaces for the
            // comparison.
            reports << QStringLiteral("%1>%2").arg(from).arg(to);
        };
        for (int key : c.keys)
            t.Key(key);
        EXPECT_EQ(reports.join(u' ').toStdString(), c.reports) << c.name;
        t.g->OnRowChanged = nullptr;
    }
}
