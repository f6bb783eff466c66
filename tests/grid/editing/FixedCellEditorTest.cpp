// The editors of fixed (header) cells: which one StartFixedEdit shows and
// where, the clicks that start it, Enter, leaving it, a refusal that keeps
// it open, the change event; a picture of one over its header.

#include "tests/grid/editing/EditFixture.h"

#include "grid/editing/FixedCellEditors.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

struct TFixedFixture : TEditFixture {
    // One fixed column and an 80-pixel column 1, so both header cells of normal columns and the
    // fixed column's cells are at hand.
    TFixedFixture()
    {
        g->SetFixedCols(1);
        g->SetColWidths(1, 80);
    }
    QPoint Middle(int col, int row) const
    {
        const platform::TRect r = g->CellRect(col, row);
        // Integer midpoint of the cell rectangle: Left 30 and Right 110 give x 70.
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Leaves the editor for the edit after the grid.
    void LeaveForm()
    {
        // Moving the focus out of the grid is what ends a fixed editor; processEvents runs that
        // handling.
        f.after->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(FixedCellEditors, TheKindComesFromMouseActionsAndOnFixedEdit)
{
    struct TCase {
        const char *name;
        int col;
        grid::TGridFixedCellEditor rows, cols;
        bool handlerMakesList; // OnFixedEdit turns it into a list with its own values
        // Whether the combo, rather than the edit box, is expected to show.
        bool combo;
    };
    // Column 0 is the fixed column, so its header follows the columns' setting; columns 1 and 2 in
    // row 0 follow the rows' setting.
    const TCase cases[] = {
        {"a header cell with the edit", 1, grid::fceEdit, grid::fceComboList, false, false},
        {"column 0 takes the columns' kind", 0, grid::fceEdit, grid::fceComboEdit, false, true},
        {"a header cell with the combo", 2, grid::fceComboEdit, grid::fceEdit, false, true},
        {"the handler decides", 1, grid::fceEdit, grid::fceEdit, true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TFixedFixture t;
        t.g->MouseActions().SetFixedRowsEditor(c.rows);
        t.g->MouseActions().SetFixedColsEditor(c.cols);
        platform::TStringList values;
        values.Add(QStringLiteral("Alpha"));
        values.Add(QStringLiteral("Beta"));
        // The list is local to this iteration and is handed over by pointer; it outlives the
        // grid's use within the iteration.
        t.g->MouseActions().SetFixedComboValues(&values);
        QStringList asked;
        if (c.handlerMakesList)
            t.g->OnFixedEdit = [&](platform::TObject *, int col, int row, grid::TGridFixedCellEditor &editor,
                                   platform::TStringList &list) {
                // Records the cell and how many values the list held on entry, so "1,0 2" shows
                // the handler saw the two fixed values before it replaced them.
                asked << QStringLiteral("%1,%2 %3").arg(col).arg(row).arg(list.Count());
                editor = grid::fceComboList;
                list.Clear();
                list.Add(QStringLiteral("Mine"));
            };
        t.g->StartFixedEdit(c.col, 0);
        QCoreApplication::processEvents();
        grid::TGridTransEdit *edit = t.g->EditTrans();
        grid::TGridTransCombo *combo = t.g->ComboTrans();
        EXPECT_EQ(combo->isVisible(), c.combo);
        EXPECT_EQ(edit->isVisible(), !c.combo);
        const platform::TRect r = t.g->CellRect(c.col, 0);
        if (c.combo) {
            // An editable combo may pass the focus on to its inner line edit, so a descendant of
            // the combo also counts.
            EXPECT_TRUE(t.Focus() == combo || combo->isAncestorOf(t.Focus()))
                << (t.Focus() ? t.Focus()->metaObject()->className() : "none");
            EXPECT_EQ(combo->Col(), c.col);
            EXPECT_EQ(combo->Row(), 0);
            // The combo sits at the cell's top-left, one pixel narrower and two pixels shorter
            // than the cell: 79 wide over column 1's 80.
            EXPECT_EQ(combo->geometry(), QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 2));
            EXPECT_EQ(combo->Items(), c.handlerMakesList ? QStringList{QStringLiteral("Mine")}
                                                         : (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        } else {
            EXPECT_EQ(t.Focus(), edit);
            EXPECT_EQ(edit->Text(), t.g->Cells(c.col, 0));
            // The edit box sits one pixel inside the cell's top-left and is two pixels narrower
            // and shorter: 78 wide over column 1's 80.
            EXPECT_EQ(edit->geometry(), QRect(r.Left + 1, r.Top + 1, r.Right - r.Left - 2, r.Bottom - r.Top - 2));
        }
        if (c.handlerMakesList) {
            EXPECT_EQ(asked, QStringList{QStringLiteral("1,0 2")});
        }
    }
}

TEST(FixedCellEditors, LeavingStoresTheHeaderEnterDoesNothingARefusalKeepsItOpen)
{
    TFixedFixture t;
    QStringList done;
    t.g->OnEditingDone = [&](platform::TObject *) { done << QStringLiteral("done"); };
    QStringList changes;
    t.g->OnEditChange = [&](platform::TObject *, int col, int row, const QString &text) {
        changes << QStringLiteral("%1,%2 %3").arg(col).arg(row).arg(text);
    };
    // The current cell is moved well away to (2, 3), so a later Col() of 1 shows that the refusal
    // moved it.
    t.g->MoveColRow(2, 3, true, true);
    t.g->StartFixedEdit(1, 0);
    grid::TGridTransEdit *edit = t.g->EditTrans();
    edit->selectAll();
    t.Type(QStringLiteral("Id"));
    // Each keystroke reports through OnEditChange with the fixed cell's coordinates and the
    // editor's whole text.
    EXPECT_EQ(changes.last(), QStringLiteral("1,0 Id"));
    t.Key(Qt::Key_Return);
    // Return keeps the editor open with its text and leaves the header's "Number" unstored.
    EXPECT_TRUE(edit->isVisible()) << "Enter does nothing";
    EXPECT_EQ(edit->Text(), QStringLiteral("Id"));
    EXPECT_EQ(t.g->Cells(1, 0), QStringLiteral("Number"));

    // A refusal keeps it open on its cell, and the current cell goes there.
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &value, bool &valid) {
        // Refuses only the text "Id", which is what the editor holds.
        valid = value != QStringLiteral("Id");
    };
    t.LeaveForm();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(t.Focus(), edit);
    // The refusal also makes column 1 the current column, while the header keeps its old text and
    // OnEditingDone has not run.
    EXPECT_EQ(t.g->Col(), 1);
    EXPECT_EQ(t.g->Cells(1, 0), QStringLiteral("Number"));
    EXPECT_TRUE(done.isEmpty());

    // Accepted (the handler may change it): stored, closed, no cell change.
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &value, bool &valid) {
        valid = true;
        // Accepted with a rewrite, so the stored header is the rewritten "ID".
        value = value.toUpper();
    };
    t.LeaveForm();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(t.g->Cells(1, 0), QStringLiteral("ID"));
    EXPECT_EQ(done, QStringList{QStringLiteral("done")});
    // Storing a header logs no "changed" entry and leaves the grid unmodified.
    EXPECT_TRUE(t.TakeLog().filter(QStringLiteral("changed")).isEmpty());
    EXPECT_FALSE(t.g->Modified());
}

TEST(FixedCellEditors, TheComboReportsItsOwnText)
{
    TFixedFixture t;
    // Header cells of normal columns now use a list combo over the values Alpha and Beta.
    t.g->MouseActions().SetFixedRowsEditor(grid::fceComboList);
    platform::TStringList values;
    values.Add(QStringLiteral("Alpha"));
    values.Add(QStringLiteral("Beta"));
    t.g->MouseActions().SetFixedComboValues(&values);
    QStringList changes;
    t.g->OnEditChange = [&](platform::TObject *, int col, int row, const QString &text) {
        changes << QStringLiteral("%1,%2 %3").arg(col).arg(row).arg(text);
    };
    // The edit box has been used before: its text is not what the combo reports.
    t.g->StartFixedEdit(1, 0);
    // Leaving ends that first edit, so the editor opened next starts without it.
    t.LeaveForm();
    t.g->StartFixedEdit(2, 0);
    QCoreApplication::processEvents();
    grid::TGridTransCombo *combo = t.g->ComboTrans();
    ASSERT_TRUE(combo->isVisible());
    ASSERT_TRUE(t.Focus() == combo || combo->isAncestorOf(t.Focus()))
        << (t.Focus() ? t.Focus()->metaObject()->className() : "none");
    changes.clear();
    // Down picks the first value of the list, reported exactly once with the combo's cell (2, 0).
    QTest::keyClick(combo, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, QStringList{QStringLiteral("2,0 Alpha")});
    t.LeaveForm();
    EXPECT_FALSE(combo->isVisible());
    // Leaving stores the picked value in the header cell.
    EXPECT_EQ(t.g->Cells(2, 0), QStringLiteral("Alpha"));
}

TEST(FixedCellEditors, TheClicksThatStartIt)
{
    struct TCase {
        const char *name;
        grid::TGridFixedCellEdit rowsEdit, colsEdit;
        bool colSizing;
        Qt::MouseButton button;
        bool doubleClick;
        int col, row;
        QPoint offset; // from the cell's middle
        bool opens;
    };
    // In the border case the middle of column 2 (width 50) is 25 pixels from its left edge; 22
    // more puts the press 3 pixels from its right border, where with column sizing on no editor
    // opens.
    const TCase cases[] = {
        {"double click in a header", grid::fceDblClick, grid::fceNone, false, Qt::LeftButton, true, 2, 0, {}, true},
        {"double click in the fixed column", grid::fceNone, grid::fceDblClick, false, Qt::LeftButton, true, 0, 2, {}, true},
        {"double click without the setting", grid::fceNone, grid::fceNone, false, Qt::LeftButton, true, 2, 0, {}, false},
        {"a left click", grid::fceLeftClick, grid::fceNone, false, Qt::LeftButton, false, 2, 0, {}, true},
        {"a right click", grid::fceRightClick, grid::fceNone, false, Qt::RightButton, false, 2, 0, {}, true},
        {"a left click for the right button", grid::fceRightClick, grid::fceNone, false, Qt::LeftButton, false, 2, 0, {}, false},
        {"a left click inside with sizing", grid::fceLeftClick, grid::fceNone, true, Qt::LeftButton, false, 2, 0, {}, true},
        {"a left click on the border with sizing", grid::fceLeftClick, grid::fceNone, true, Qt::LeftButton, false, 2, 0,
         {22, 0}, false},
        {"a left click in a normal cell", grid::fceLeftClick, grid::fceLeftClick, false, Qt::LeftButton, false, 2, 2, {},
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TFixedFixture t;
        // Column 2 is given width 50 so that the border offset lands at a known distance from its
        // edge.
        t.g->SetColWidths(2, 50);
        t.g->MouseActions().SetFixedRowsEdit(c.rowsEdit);
        t.g->MouseActions().SetFixedColsEdit(c.colsEdit);
        platform::TGridOptions o = t.g->Options();
        if (c.colSizing)
            o.Include(platform::goColSizing);
        else
            o.Exclude(platform::goColSizing);
        t.g->SetOptions(o);
        const QPoint at = t.Middle(c.col, c.row) + c.offset;
        if (c.doubleClick)
            QTest::mouseDClick(t.g->viewport(), c.button, Qt::NoModifier, at);
        else
            QTest::mouseClick(t.g->viewport(), c.button, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        grid::TGridTransEdit *edit = nullptr;
        // The editor is looked up among the grid's children rather than asked for, so a grid that
        // never made one counts as not opened.
        for (QObject *child : t.g->children())
            if (auto *e = dynamic_cast<grid::TGridTransEdit *>(child))
                edit = e;
        EXPECT_EQ(edit && edit->isVisible(), c.opens);
        if (c.opens) {
            // An opened editor holds the clicked cell's coordinates and its text.
            EXPECT_EQ(edit->Col(), c.col);
            EXPECT_EQ(edit->Row(), c.row);
            EXPECT_EQ(edit->Text(), t.g->Cells(c.col, c.row));
        }
    }
}

TEST(FixedCellEditors, OnCanEditCellRefusesAndAnOpenEditorThatCannotEndStaysWhereItIs)
{
    TFixedFixture t;
    // Column 3 may not be edited; every other column may.
    t.g->OnCanEditCell = [](platform::TObject *, int, int col, bool &canEdit) { canEdit = col != 3; };
    t.g->StartFixedEdit(3, 0);
    // The refused cell shows no editor.
    EXPECT_FALSE(t.g->EditTrans()->isVisible());
    t.g->StartFixedEdit(1, 0);
    ASSERT_TRUE(t.g->EditTrans()->isVisible());
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &valid) { valid = false; };
    // With every value refused, the edit open on column 1 cannot end, so a start on column 2
    // leaves it where it is.
    t.g->StartFixedEdit(2, 0);
    EXPECT_EQ(t.g->EditTrans()->Col(), 1) << "the open edit could not end";
    t.g->OnCellValidate = nullptr;
    // Once validation no longer refuses, the same start moves the editor to column 2.
    t.g->StartFixedEdit(2, 0);
    EXPECT_EQ(t.g->EditTrans()->Col(), 2);
    t.g->OnCanEditCell = nullptr;
}

TEST(FixedCellEditorScreenshots, AHeaderEditorOverItsCell)
{
    TFixedFixture t;
    t.g->StartFixedEdit(1, 0);
    t.g->EditTrans()->SetText(QStringLiteral("New header"));
    // The form's own grab is the background; the viewport and the editor are each grabbed and
    // drawn over it at their places mapped into the form.
    QImage image = t.f.form->grab().toImage();
    {
        QPainter painter(&image);
        QWidget *client = t.g->viewport();
        painter.drawImage(client->mapTo(t.f.form.get(), QPoint(0, 0)), client->grab().toImage());
        QWidget *edit = t.g->EditTrans();
        painter.drawImage(edit->mapTo(t.f.form.get(), QPoint(0, 0)), edit->grab().toImage());
    }
    // The picture goes into the screenshot directory; the test fails only if saving fails.
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/grid-fixed-cell-editor.png")));
}

} // namespace gridtest
