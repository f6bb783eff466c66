// End to end: a grid set up like a table of the main window (text columns
// and a combo-list column, the window's change handlers) edited with keys
// and clicks as a user would.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/ExtColumnGrid.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

struct TMainTable : TEditFixture {
    TMainTable()
    {
        // The window keeps a change flag and the last combo choice.
        g->OnCellsChanged = [this](platform::TObject *, const platform::TRect &r) {
            Changed = true;
            Log << QStringLiteral("changed %1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
        };
    }
    bool Changed = false;
};

TEST(MainTable, AUserEditsTextAndListCellsWithKeysAndClicks)
{
    TMainTable t;
    // A click on a text cell selects it; typing replaces its text, Enter
    // applies it.
    t.Click(0, 1);
    EXPECT_FALSE(t.g->EditorMode());
    t.Type(QStringLiteral("Door"));
    t.Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(0, 1), QStringLiteral("Door"));
    EXPECT_TRUE(t.Changed);
    EXPECT_EQ(t.TakeLog(), QStringList({"changed 0,1,0,1", "editingdone", "celldone 0,1"}));

    // The list cell: a click selects it, a second click opens the combo
    // on the cell's item; Down chooses the next one, Enter applies it.
    t.g->SetCells(TEditFixture::ListCol, 1, QStringLiteral("Off"));
    t.Click(TEditFixture::ListCol, 1);
    t.Click(TEditFixture::ListCol, 1);
    ASSERT_TRUE(t.Combo()->isVisible());
    EXPECT_EQ(t.Combo()->Text(), QStringLiteral("Off"));
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.TakeLog(), QStringList({"combo 2,1,1,On"}));
    t.Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(TEditFixture::ListCol, 1), QStringLiteral("On"));
    EXPECT_EQ(t.TakeLog(), QStringList({"changed 2,1,2,1", "editingdone", "celldone 2,1"}));

    // A typed letter on a list cell opens the combo and picks by it.
    t.Goto(TEditFixture::ListCol, 2);
    t.Type(QStringLiteral("A"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.Combo()->isVisible());
    EXPECT_EQ(t.Combo()->Text(), QStringLiteral("Auto"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("combo 2,2,2,Auto")));
    // Leaving it by a click elsewhere applies it.
    t.Click(1, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(TEditFixture::ListCol, 2), QStringLiteral("Auto"));
    EXPECT_FALSE(t.Combo()->isVisible());
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 2,2,2,2")));
    EXPECT_EQ(platform::TPoint(t.g->Col(), t.g->Row()), platform::TPoint(1, 4));

    // A text cell left by an arrow key; a second edit of the same cell
    // that changes nothing stays silent.
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("7"));
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Cells(1, 4), QStringLiteral("c1r47"));
    EXPECT_EQ(t.g->Row(), 5);
    t.TakeLog();
    t.Key(Qt::Key_Up);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.TakeLog(), QStringList({"editingdone", "celldone 1,4"}));
}

TEST(MainTable, TheColumnGridFeedsTheComboFromItsColumnItems)
{
    grid::InstallStandardGridServices();
    testsupport::TInputFakes fakes;
    testsupport::TGridForm<grid::TExtColumnGrid> f(5);
    grid::TExtColumnGrid *g = f.grid;
    g->SetGridLineWidth(1);
    g->SetColCount(3);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->Columns().Items(0)->SetHeader(QStringLiteral("Name"));
    g->Columns().Items(1)->SetHeader(QStringLiteral("Mode"));
    g->Columns().Items(1)->SetEditor(grid::edComboList);
    g->Columns().Items(1)->SetComboItems({QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Auto")});
    g->Columns().Items(2)->SetHeader(QStringLiteral("Note"));
    platform::TGridOptions o = g->Options();
    o.Include(platform::goEditing);
    g->SetOptions(o);
    g->SetCells(1, 1, QStringLiteral("Off"));
    QStringList log;
    g->OnCellsChanged = [&](platform::TObject *, const platform::TRect &r) {
        log << QStringLiteral("changed %1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    };
    g->OnComboChange = [&](platform::TObject *, int col, int row, int index, const QString &s) {
        log << QStringLiteral("combo %1,%2,%3,%4").arg(col).arg(row).arg(index).arg(s);
    };
    f.Show();
    auto click = [&](int col, int row) {
        const platform::TRect r = g->CellRect(col, row);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QCoreApplication::processEvents();
    };
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    click(0, 1);
    click(1, 1);
    EXPECT_FALSE(g->Combobox()->isVisible()) << "the first click selects";
    click(1, 1);
    ASSERT_TRUE(g->Combobox()->isVisible());
    EXPECT_EQ(g->Combobox()->Items(), QStringList({"Off", "On", "Auto"}));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("On"));
    click(0, 2);
    for (QChar ch : QStringLiteral("Gate"))
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    key(Qt::Key_Return);
    EXPECT_EQ(g->Cells(0, 2), QStringLiteral("Gate"));
    EXPECT_EQ(log, QStringList({"combo 1,1,1,On", "changed 1,1,1,1", "changed 0,2,0,2"}));
    g->OnCellsChanged = nullptr;
    g->OnComboChange = nullptr;
}

} // namespace
} // namespace gridtest
