/*
 * Drives TExtColumnGrid directly through Qt: it finds the QLineEdit and QComboBox editors with
 * findChild and indexWidget. Grid row 0 is the header row, so the grid's row r is the Qt item row
 * r-1. Cells written by the program do not fire OnCellsChanged, and neither do row-count changes.
 * A finished user edit fires it once, and choosing in a drop-down fires OnComboChange at once.
 * HideInplaceEdit commits an open editor and does nothing when none is open.
 */
#include "grid/core/ExtColumnGridStandIn.h"
#include "platform/controls/Forms.h"
#include "tests/support/TestApp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class StandIns : public ::testing::Test {
protected:
    // Runs testsupport::App() before each test, ahead of building any widget.
    void SetUp() override { testsupport::App(); }
};

} // namespace

TEST_F(StandIns, GridCellsRowsAndReports)
{
    TForm form;
    auto *grid = new TExtColumnGrid(&form);
    grid->resize(500, 200);
    for (const char *h : {"Phone Number", "Profile", "Description"}) {
        TGridColumnItem *c = grid->Columns().Add();
        c->SetHeader(QString::fromLatin1(h));
        c->SetWidth(120);
    }
    // Column 1 becomes a drop-down offering only these two texts.
    grid->Columns().Items(1)->SetEditor(edComboList);
    grid->Columns().Items(1)->SetComboItems({QStringLiteral("No Profile"), QStringLiteral("Weekly 1")});
    int changes = 0;
    TRect last;
    // Counts each report and keeps the last cell rect, so the test can check that a single edit
    // reports once.
    grid->OnCellsChanged = [&](TObject *, const TRect &r) { ++changes; last = r; };
    std::vector<std::pair<int, QString>> combos;
    grid->OnComboChange = [&](TObject *, int col, int row, int index, const QString &text) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
        combos.emplace_back(index, text);
    };

    EXPECT_EQ(grid->ColCount(), 3);
    // There are two rows: the header row, with the column headers as the cells of row 0, and one
    // empty data row.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("Profile"));
    EXPECT_EQ(grid->ColumnHeaders(), QStringList({"Phone Number", "Profile", "Description"}));
    EXPECT_EQ(grid->Cells(2, 1), QString());

    // Program writes and row counts report nothing; hidden rows keep texts.
    grid->SetRowCount(4);
    grid->SetCells(0, 3, QStringLiteral("+3912345"));
    // Shrinking to 2 rows hides row 3 without clearing it, so its text is still there when the
    // grid grows to 4 again.
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("+3912345"));
    grid->SetRowCount(4);
    // Qt item row 2 holds grid row 3, which shows the header-row offset of one.
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("+3912345"));
    grid->SetCells(0, 3, QString());
    EXPECT_EQ(grid->Cells(0, 3), QString());
    EXPECT_EQ(changes, 0);

    // An in-place edit by the user reports once, with the cell.
    form.Show();
    // Qt cell (0,0) is the first data row, so the grid's Row() reads 1.
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(grid->Row(), 1);
    grid->editItem(grid->item(0, 0));
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("123"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The edited text reaches the grid only after the editor closes, so posted events must be
    // processed before checking the cell.
    QCoreApplication::processEvents(); // the grid takes the text once the editor closes
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("123"));
    EXPECT_EQ(changes, 1);
    // The report names just the edited cell, column 0 of row 1.
    EXPECT_EQ(last, (TRect{0, 1, 0, 1}));

    // The drop-down offers only its items and reports each selection.
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    auto *combo = grid->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 2);
    // Changing the index alone fires OnComboChange with index 1 and its text. The cell itself
    // changes only after Return commits the edit, and that raises changes to 2.
    combo->setCurrentIndex(1);
    EXPECT_EQ(combos, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("Weekly 1")}}));
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Weekly 1"));
    EXPECT_EQ(changes, 2);
}

// Ending an open edit from outside: the editor's text goes into the cell,
// reported as the user's change; without an open editor nothing happens.
TEST_F(StandIns, GridHideInplaceEditAppliesTheOpenEditor)
{
    TForm form;
    auto *grid = new TExtColumnGrid(&form);
    grid->resize(400, 150);
    grid->Columns().Add()->SetHeader(QStringLiteral("Description"));
    int changes = 0;
    grid->OnCellsChanged = [&](TObject *, const TRect &) { ++changes; };
    form.Show();

    // With no editor open this call changes nothing and reports nothing.
    grid->HideInplaceEdit();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(changes, 0);

    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    ASSERT_TRUE(grid->EditorMode());
    // The line edit is found as the index widget of Qt cell (0,0), the cell whose edit is open.
    auto *line = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(0, 0)));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("typed"));
    grid->HideInplaceEdit();
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->EditorMode());
    // Once the edit ends, no widget is left on the cell, and the typed text is in the cell as one
    // reported change.
    EXPECT_EQ(grid->indexWidget(grid->model()->index(0, 0)), nullptr);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("typed"));
    EXPECT_EQ(changes, 1);
}
