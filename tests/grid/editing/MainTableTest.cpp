// End to end: a grid set up like a table of the main window (text columns
// and a combo-list column, the window's change handlers) edited with keys
// and clicks as a user would.

#include "tests/grid/editing/EditFixture.h"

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

} // namespace
} // namespace gridtest
