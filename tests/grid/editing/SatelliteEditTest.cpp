// The satellite windows as editing drives them: the focus glow opens with
// the text editor and goes once the value is validated; the selection
// listener hears every new current cell.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/satellite/GridFocusWindow.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// Records each CellSelected call as a "col,row" string, in order, so a test can compare the whole
// sequence of current cells at once.
struct TCellLog : grid::ITExtStringGridSelect {
    QStringList Cells;
    void CellSelected(int col, int row) override { Cells << QStringLiteral("%1,%2").arg(col).arg(row); }
};

TEST(SatelliteEdit, GlowFramesTheEditedCellUntilTheValueIsValidated)
{
    TEditFixture t;
    // With the focus helper off no glow window is made at all, as the last glow test below checks.
    t.g->FocusHelper().SetEnabled(true);
    t.Goto(1, 2);
    // No glow window exists before editing starts, even with the helper on.
    EXPECT_EQ(t.g->FocusWindow(), nullptr);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.EditorOpen());
    grid::TGridFocusWindow *w = t.g->FocusWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    const platform::TRect cell = t.g->CellRect(1, 2);
    const QPoint at = t.g->viewport()->mapToGlobal(QPoint(cell.Left, cell.Top));
    // The glow overhangs the cell by 4 pixels on the top and left and 5 on the right and bottom:
    // for a 64 x 20 cell it is placed at the cell's corner minus (4, 4) and is 73 x 29.
    EXPECT_EQ(w->pos(), at - QPoint(4, 4));
    EXPECT_EQ(w->size(), QSize(cell.Width() + 9, cell.Height() + 9));
    EXPECT_EQ(QApplication::focusWidget(), t.Editor()); // the glow took nothing

    // What the user sees: the grid with the editor, the glow over it.
    QImage shot = t.f.form->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The glow's pos() is in global coordinates, so it is a window of its own that the form's
        // grab leaves out; it is painted in here with its shape as the clip and its 0 to 255
        // opacity scaled to 0 to 1.
        QPainter p(&shot);
        const QPoint inForm = t.f.form->mapFromGlobal(w->pos());
        p.setClipRegion(w->Shape().translated(inForm));
        p.setOpacity(w->Opacity() / 255.0);
        p.drawImage(inForm, w->Content());
    }
    EXPECT_TRUE(shot.copy(0, 0, 300, 200).save(ScreenshotDir() + QStringLiteral("/focus_glow_editor.png")));

    t.Type(QStringLiteral("x"));
    t.Key(Qt::Key_Return);
    EXPECT_FALSE(t.EditorOpen());
    // Return validates the value: the editor closes and the same glow object is hidden.
    EXPECT_FALSE(w->isVisible());
}

TEST(SatelliteEdit, GlowGoesWhenTheEditIsCancelledOrTheFocusLeaves)
{
    TEditFixture t;
    t.g->FocusHelper().SetEnabled(true);
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.EditorOpen());
    ASSERT_TRUE(t.g->FocusWindow()->isVisible());
    t.Key(Qt::Key_Escape);
    EXPECT_FALSE(t.EditorOpen());
    EXPECT_FALSE(t.g->FocusWindow()->isVisible());
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.g->FocusWindow()->isVisible());
    t.f.after->setFocus();
    // The focus change is only seen once the queued events are handled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.g->FocusWindow()->isVisible());
}

TEST(SatelliteEdit, WithoutTheFocusHelperNoGlowIsMade)
{
    TEditFixture t;
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.g->FocusWindow(), nullptr);
}

TEST(SatelliteEdit, TheSelectionListenerHearsEveryNewCell)
{
    TEditFixture t;
    TCellLog log;
    t.g->RegisterSelListener(&log);
    t.Click(2, 3);
    t.Key(Qt::Key_Down);
    t.Key(Qt::Key_Right);
    // The click makes 2,3 current, Down moves to 2,4 and Right to 3,4, and each new cell is heard
    // once.
    EXPECT_EQ(log.Cells, (QStringList{QStringLiteral("2,3"), QStringLiteral("2,4"), QStringLiteral("3,4")}));
    t.g->UnRegisterSelListener(nullptr);
    t.Key(Qt::Key_Up);
    // The Up key after unregistering adds nothing: the log keeps its three entries.
    EXPECT_EQ(log.Cells.size(), 3);
}

} // namespace
} // namespace gridtest
