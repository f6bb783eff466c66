// The column grid as the window's tables use it: columns with headers and a
// drop-down column, cells and rows written by the program without reports,
// the user's edits reported once, and an open edit ended from outside.

#include "grid/suite/StandardServices.h"
#include "app/WindowBuild.h"
#include "grid/core/ExtColumnGrid.h"
#include "platform/controls/Forms.h"
#include "tests/app/TableGestures.h"
#include "tests/support/TestApp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using grid::TExtColumnGrid;
using testsupport::TableGestures;

namespace {

class TableGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        grid::InstallStandardGridServices();
    }
};

// A table as the window builds one: no fixed column, one header row,
// editing on.
TExtColumnGrid *MakeTable(TForm &form, const QStringList &headers)
{
    auto *grid = new TExtColumnGrid(&form);
    grid->resize(500, 200);
    grid->SetFixedCols(0);
    grid->SetColCount(static_cast<int>(headers.size()));
    grid->SetRowCount(2);
    TGridOptions options = grid->Options();
    options.Include(goEditing);
    grid->SetOptions(options);
    for (int i = 0; i < headers.size(); ++i) {
        grid->Columns().Items(i)->SetHeader(headers[i]);
        grid->Columns().Items(i)->SetWidth(120);
    }
    return grid;
}

} // namespace

TEST_F(TableGrid, GridCellsRowsAndReports)
{
    TForm form;
    form.setGeometry(50, 50, 520, 240);
    TExtColumnGrid *grid = MakeTable(form, {"Phone Number", "Profile", "Description"});
    grid->Columns().Items(1)->SetEditor(grid::edComboList);
    grid->Columns().Items(1)->SetComboItems({QStringLiteral("No Profile"), QStringLiteral("Weekly 1")});
    int changes = 0;
    TRect last;
    grid->OnCellsChanged = [&](TObject *, const TRect &r) { ++changes; last = r; };
    std::vector<std::pair<int, QString>> combos;
    grid->OnComboChange = [&](TObject *, int col, int row, int index, const QString &text) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
        combos.emplace_back(index, text);
    };

    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("Profile"));
    EXPECT_EQ(grid->ColumnHeaders(), QStringList({"Phone Number", "Profile", "Description"}));
    EXPECT_EQ(grid->Cells(2, 1), QString());

    // Program writes and row counts report nothing; hidden rows keep texts.
    grid->SetRowCount(4);
    grid->SetCells(0, 3, QStringLiteral("+3912345"));
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("+3912345"));
    grid->SetRowCount(4);
    EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("+3912345"));
    grid->SetCells(0, 3, QString());
    EXPECT_EQ(grid->Cells(0, 3), QString());
    EXPECT_EQ(changes, 0);

    // An in-place edit by the user reports once, with the cell.
    form.show();
    QApplication::setActiveWindow(&form);
    TableGestures::EditCell(grid, 0, 1, QStringLiteral("123"));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("123"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, (TRect{0, 1, 0, 1}));

    // The drop-down offers only its items and reports each selection.
    QComboBox *combo = TableGestures::OpenDropDown(grid, 1, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 2);
    combos.clear();
    combo->setCurrentIndex(1);
    EXPECT_EQ(combos, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("Weekly 1")}}));
    QTest::keyClick(combo, Qt::Key_Return);
    TableGestures::Settle();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Weekly 1"));
    EXPECT_EQ(changes, 2);
}

// Ending an open edit from outside: the editor's text goes into the cell,
// reported as the user's change; without an open editor nothing happens.
TEST_F(TableGrid, GridHideInplaceEditAppliesTheOpenEditor)
{
    TForm form;
    form.setGeometry(50, 50, 420, 190);
    TExtColumnGrid *grid = MakeTable(form, {"Description"});
    int changes = 0;
    grid->OnCellsChanged = [&](TObject *, const TRect &) { ++changes; };
    form.show();
    QApplication::setActiveWindow(&form);

    grid->HideInplaceEdit();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(changes, 0);

    auto *line = qobject_cast<QLineEdit *>(TableGestures::OpenEditor(grid, 0, 1));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(grid->EditorMode());
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, QStringLiteral("typed"));
    grid->HideInplaceEdit();
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(TableGestures::OpenEditorOf(grid, 0, 1), nullptr);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("typed"));
    EXPECT_EQ(changes, 1);
}

// The window's tables take the suite's sorting once it is installed (the
// program's main installs it): a table built as the window builds it sorts
// its rows by a column, header row in place.
TEST_F(TableGrid, ATableBuiltAsTheWindowBuildsItSorts)
{
    TForm form;
    TExtColumnGrid *grid = build::MakeGrid(&form, "ACG_Users", 0, 0, 500, 200, build::UserColumns());
    ASSERT_NE(grid->Services().Sorting, nullptr);
    grid->SetRowCount(4);
    const QStringList numbers{QStringLiteral("+39 3"), QStringLiteral("+39 1"), QStringLiteral("+39 2")};
    for (int r = 0; r < 3; ++r) {
        grid->SetCells(0, r + 1, numbers[r]);
        grid->SetCells(2, r + 1, QStringLiteral("user %1").arg(r));
    }
    grid->Sort(0, grid::sdAscending);
    EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Phone Number"));
    EXPECT_EQ(testsupport::TableGestures::Row(grid, 1), (QStringList{"+39 1", "", "user 1"}));
    EXPECT_EQ(testsupport::TableGestures::Row(grid, 2), (QStringList{"+39 2", "", "user 2"}));
    EXPECT_EQ(testsupport::TableGestures::Row(grid, 3), (QStringList{"+39 3", "", "user 0"}));
    grid->Sort(2, grid::sdDescending);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("user 2"));
    EXPECT_EQ(grid->Cells(2, 3), QStringLiteral("user 0"));
}
