// The check-box and push-button editors over a cell, and how the grid
// makes its special editors: on first use only, once.

#include "tests/grid/editing/EditFixture.h"

#include "grid/editing/EditorAccessors.h"
#include "grid/editing/GridCheckBox.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

using grid::TEditorFamily;

// Checks that the grid builds its special editors only when something first needs them and then
// keeps that one instance, and how the check-box and push-button editors behave over a cell.
// TSpecialFixture gives column KindCol (3, the grid's last column here) the editor kind under test
// and opens it with F2, so each test moves through the grid with Goto and Key and reads the cell
// back. The cell at column 3, row 2 starts as "c3r2", so any test that still finds that text knows
// the editor wrote nothing. The check box toggles without writing. The button writes whatever
// OnEllipsClick hands back. A form with key preview can swallow either editor's keys.
constexpr int KindCol = 3;

// Gives the editor kind chosen by each test to the fixture's KindCol column. Open and Cell use the
// namespace constant, not the KindCol member, so a test that moves the member has to navigate by
// itself.
struct TSpecialFixture : TEditFixture {
    // Kind and KindCol are set in the body, after TEditFixture's constructor has run and before
    // any cell is opened.
    explicit TSpecialFixture(grid::TEditorType kind)
    {
        Kind = kind;
        KindCol = gridtest::KindCol;
    }
    // F2 on the current cell opens that column's editor. The default row 2 is the row whose text,
    // "c3r2", the expectations compare against.
    void Open(int row = 2)
    {
        Goto(gridtest::KindCol, row);
        Key(Qt::Key_F2);
    }
    // Tests compare the result with "c3r2" to show that an open or closed editor left the cell
    // alone.
    QString Cell(int row = 2) const { return g->Cells(gridtest::KindCol, row); }
};

// The seven editor families a grid makes only on demand. GridEditor, called with false, is
// expected to give null for any of these that has not been made yet.
const TEditorFamily kSpecialFamilies[] = {grid::efSpin,      grid::efEditBtn,    grid::efUnitEditBtn,
                                          grid::efCheckBox,  grid::efButton,     grid::efDatePicker,
                                          grid::efDateTimePicker};

// A grid whose edits only ever use the text and list editors must hold none of the special
// families and no check-box or button child widget.
TEST(EditorCreation, AGridUsingNoSpecialKindMakesNone)
{
    TEditFixture t;
    // A text edit and a list edit, start to end.
    t.Goto(0, 2);
    t.Type(QStringLiteral("abc"));
    t.Key(Qt::Key_Return);
    t.Goto(TEditFixture::ListCol, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Return);
    for (TEditorFamily family : kSpecialFamilies) {
        // Tags each failure with the family's number, because all seven are checked in one loop.
        SCOPED_TRACE(static_cast<int>(family));
        EXPECT_EQ(grid::GridEditor(*t.g, family, false), nullptr);
    }
    EXPECT_TRUE(t.g->findChildren<grid::TGridCheckBox *>().isEmpty());
    EXPECT_TRUE(t.g->findChildren<grid::TGridButton *>().isEmpty());
}

// The EditCheck and Btn accessors make their control on the first call and return the same pointer
// on later calls. Until an edit shows the control, it stays a hidden, disabled child of the grid.
TEST(EditorCreation, AnAccessorAskedTwiceGivesOneHiddenDisabledControl)
{
    TEditFixture t;
    QWidget *check = t.g->EditCheck();
    QWidget *button = t.g->Btn();
    ASSERT_NE(check, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(t.g->EditCheck(), check);
    EXPECT_EQ(t.g->Btn(), button);
    // Exactly one check-box child shows that the second EditCheck call made nothing new.
    EXPECT_EQ(t.g->findChildren<grid::TGridCheckBox *>().size(), 1);
    for (QWidget *w : {check, button}) {
        EXPECT_EQ(w->parentWidget(), t.g);
        EXPECT_TRUE(w->isHidden());
        EXPECT_FALSE(w->isEnabled());
    }
}

// A check-box cell has no editor before F2. Opening at row 2 makes one, and opening again at row 4
// must return that same widget.
TEST(EditorCreation, ASpecialCellMakesItsEditorWhenEditedAndKeepsIt)
{
    TSpecialFixture t(grid::edCheckBox);
    EXPECT_EQ(grid::GridEditor(*t.g, grid::efCheckBox, false), nullptr);
    t.Open(2);
    QWidget *first = grid::GridEditor(*t.g, grid::efCheckBox, false);
    ASSERT_NE(first, nullptr);
    // Down closes the open check box and moves to row 3, as KeysThatCloseIt shows, so the second
    // Open really reopens it.
    t.Key(Qt::Key_Down);
    t.Open(4);
    EXPECT_EQ(grid::GridEditor(*t.g, grid::efCheckBox, false), first);
}

// ---- the check box

TEST(GridCheckBox, OpensUncheckedOverTheCellWithItsTextAsCaption)
{
    // The check box opens unchecked whatever the cell says, shows the cell text as its caption,
    // takes the focus and sits one pixel inside the cell rectangle in both directions. For
    // example, a rectangle from 100 to 164 across gives a width of 63.
    TSpecialFixture t(grid::edCheckBox);
    t.Open();
    grid::TGridCheckBox *check = t.g->EditCheck();
    ASSERT_TRUE(check->isVisible());
    EXPECT_EQ(t.Focus(), check);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(check->Caption(), QStringLiteral("c3r2"));
    const platform::TRect r = t.g->CellRect(KindCol, 2);
    EXPECT_EQ(check->geometry(), QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

// A mouse press toggles the box and the release does not. A full click therefore undoes the press,
// and Space toggles once. The cell stays "c3r2" throughout, because the value is only shown, not
// written, while the editor is open.
TEST(GridCheckBox, AClickTogglesOnceAtThePress)
{
    TSpecialFixture t(grid::edCheckBox);
    t.Open();
    grid::TGridCheckBox *check = t.g->EditCheck();
    // A point 5 pixels in from the left at half the height, inside the control.
    const QPoint at(5, check->height() / 2);
    QTest::mousePress(check, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(check->Checked()) << "toggled as the button goes down";
    QTest::mouseRelease(check, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(check->Checked()) << "the release toggles nothing";
    // mouseClick is a press plus a release, so the box goes back to unchecked.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(check->Checked());
    t.Key(Qt::Key_Space);
    EXPECT_TRUE(check->Checked()) << "Space toggles once";
    EXPECT_EQ(t.Cell(), QStringLiteral("c3r2")) << "nothing written while it is open";
}

// Up and Down close the editor and move. The other navigation keys only close it. Enter moves only
// with AdvanceOnEnter, and from column 3 (the last) it wraps to column 0 of the next row. In every
// case the cell keeps its text.
TEST(GridCheckBox, KeysThatCloseIt)
{
    struct TCase {
        const char *name;
        int key;
        bool advanceOnEnter;
        int col, row; // the current cell afterwards
    };
    const TCase cases[] = {
        {"Up moves up", Qt::Key_Up, false, KindCol, 1},
        {"Down moves down", Qt::Key_Down, false, KindCol, 3},
        {"Left only closes", Qt::Key_Left, false, KindCol, 2},
        {"Right only closes", Qt::Key_Right, false, KindCol, 2},
        {"Page Up only closes", Qt::Key_PageUp, false, KindCol, 2},
        {"Page Down only closes", Qt::Key_PageDown, false, KindCol, 2},
        {"End only closes", Qt::Key_End, false, KindCol, 2},
        {"Enter without AdvanceOnEnter stays", Qt::Key_Return, false, KindCol, 2},
        {"Enter with AdvanceOnEnter advances", Qt::Key_Return, true, 0, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSpecialFixture t(grid::edCheckBox);
        t.g->Navigation().SetAdvanceOnEnter(c.advanceOnEnter);
        // Turned off for every case, so that after an advancing Enter the test can still expect
        // edit mode to be off.
        t.g->Navigation().SetAdvanceAutoEdit(false);
        t.Open();
        t.Key(c.key);
        EXPECT_TRUE(t.g->EditCheck()->isHidden());
        EXPECT_FALSE(t.g->EditModeOn());
        EXPECT_EQ(t.Focus(), t.g);
        EXPECT_EQ(t.g->Col(), c.col);
        EXPECT_EQ(t.g->Row(), c.row);
        // Nothing was toggled before the key, and closing writes nothing, so the text is
        // unchanged.
        EXPECT_EQ(t.Cell(), QStringLiteral("c3r2"));
    }
}

// The focus moves to the fixture's other widget. processEvents delivers the focus change, which
// must hide the check box, end edit mode and log "editingdone".
TEST(GridCheckBox, LosingTheFocusClosesIt)
{
    TSpecialFixture t(grid::edCheckBox);
    t.Open();
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.g->EditCheck()->isHidden());
    EXPECT_FALSE(t.g->EditModeOn());
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("editingdone")));
}

// ---- the push button

TEST(GridButton, CoversTheCellAndItsLines)
{
    // The button covers the cell and its grid lines. It starts one pixel left of and above the
    // cell rectangle and is two pixels larger than the check box in each direction. For example, a
    // cell rectangle from 100 to 164 gives x 99 and width 65.
    TSpecialFixture t(grid::edButton);
    t.Open();
    grid::TGridButton *button = t.g->Btn();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(t.Focus(), button);
    EXPECT_EQ(button->Text(), QStringLiteral("c3r2"));
    const platform::TRect r = t.g->CellRect(KindCol, 2);
    EXPECT_EQ(button->geometry(), QRect(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1));
}

// Space and a left click both call OnEllipsClick once with the column, the row and the current
// text. Whatever the handler puts into the string becomes both the button caption and the cell
// text, and the editor stays open.
TEST(GridButton, ItsActionWritesTheEllipsisTextIntoTheCell)
{
    struct TCase {
        const char *name;
        bool mouse;
    };
    for (const TCase &c : {TCase{"Space", false}, TCase{"left click", true}}) {
        SCOPED_TRACE(c.name);
        TSpecialFixture t(grid::edButton);
        QStringList asked;
        // The handler records what it was given and replaces the string through its reference.
        // That replacement is the value the grid writes.
        t.g->OnEllipsClick = [&](platform::TObject *, int col, int row, QString &s) {
            asked << QStringLiteral("%1,%2,%3").arg(col).arg(row).arg(s);
            s = QStringLiteral("picked");
        };
        t.Open();
        grid::TGridButton *button = t.g->Btn();
        if (c.mouse)
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        else
            t.Key(Qt::Key_Space);
        // Lets any events posted by the action be handled before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, QStringList({"3,2,c3r2"}));
        EXPECT_EQ(button->Text(), QStringLiteral("picked"));
        EXPECT_EQ(t.Cell(), QStringLiteral("picked"));
        EXPECT_TRUE(button->isVisible()) << "the action leaves the editor open";
        // `asked` is declared after `t` and is destroyed first. Clearing the handler keeps the
        // grid from holding a lambda that refers to a dead list while the fixture is torn down.
        t.g->OnEllipsClick = nullptr;
    }
}

// After the action has written "picked", arrows close the button and move. Right stays put because
// column 3 is the last column. Escape closes it and puts back "c3r2", the text from before the
// edit opened.
TEST(GridButton, ArrowsMoveTheGridAndEscapeRestoresTheCell)
{
    struct TCase {
        const char *name;
        int key;
        int col, row;
        const char *cell;
    };
    const TCase cases[] = {
        {"Right moves right", Qt::Key_Right, KindCol, 2, "picked"}, // the last column: stays
        {"Left moves left", Qt::Key_Left, KindCol - 1, 2, "picked"},
        {"Up moves up", Qt::Key_Up, KindCol, 1, "picked"},
        {"Down moves down", Qt::Key_Down, KindCol, 3, "picked"},
        {"Escape restores the text", Qt::Key_Escape, KindCol, 2, "c3r2"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSpecialFixture t(grid::edButton);
        t.g->OnEllipsClick = [](platform::TObject *, int, int, QString &s) { s = QStringLiteral("picked"); };
        t.Open();
        // The action runs first, so that Escape has a change to undo and the arrow cases have a
        // change to keep.
        t.Key(Qt::Key_Space);
        ASSERT_EQ(t.Cell(), QStringLiteral("picked"));
        t.Key(c.key);
        EXPECT_TRUE(t.g->Btn()->isHidden());
        EXPECT_FALSE(t.g->EditModeOn());
        EXPECT_EQ(t.Focus(), t.g);
        EXPECT_EQ(t.g->Col(), c.col);
        EXPECT_EQ(t.g->Row(), c.row);
        EXPECT_EQ(t.Cell(), QString::fromLatin1(c.cell));
        t.g->OnEllipsClick = nullptr;
    }
}

// With the button kind in an inner column, Right does move, to column 2, and closes the editor.
// This is the counterpart of the last-column case above.
TEST(GridButton, RightFromAnInnerColumnMovesRight)
{
    TSpecialFixture t(grid::edButton);
    // Moves the button kind to column 1. Open would still go to the namespace column 3, so the
    // test uses Goto and F2 itself.
    t.KindCol = 1;
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.g->Btn()->isVisible());
    t.Key(Qt::Key_Right);
    EXPECT_EQ(t.g->Col(), 2);
    EXPECT_TRUE(t.g->Btn()->isHidden());
}

// ---- both editors hear their keys as every other control does

TEST(SpecialEditors, TheFormsKeyPreviewHearsTheirKeysFirst)
{
    // A key the previewing form swallows never reaches the editor: nothing
    // toggles, closes or moves.
    struct TCase {
        const char *name;
        grid::TEditorType kind;
        int key;
        quint16 vk;
    };
    // Each case pairs the Qt key that is sent with the platform virtual-key code the form's
    // OnKeyDown is expected to receive.
    const TCase cases[] = {
        {"check box, Space", grid::edCheckBox, Qt::Key_Space, platform::VK_SPACE},
        {"check box, Down", grid::edCheckBox, Qt::Key_Down, platform::VK_DOWN},
        {"button, Escape", grid::edButton, Qt::Key_Escape, platform::VK_ESCAPE},
        {"button, Up", grid::edButton, Qt::Key_Up, platform::VK_UP},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSpecialFixture t(c.kind);
        t.g->OnEllipsClick = [](platform::TObject *, int, int, QString &s) { s = QStringLiteral("picked"); };
        t.Open();
        // The open editor is kept, so the test can later show it still holds the focus.
        QWidget *editor = t.Focus();
        ASSERT_NE(editor, t.g);
        // For the button, the action runs first, so a cell still reading "picked" afterwards shows
        // that Escape was swallowed and undid nothing.
        if (c.kind == grid::edButton) {
            t.Key(Qt::Key_Space);
            ASSERT_EQ(t.Cell(), QStringLiteral("picked"));
        }
        QList<quint16> heard;
        // With key preview on, the form's handler sees the key first. Setting it to 0 swallows it
        // before the editor acts.
        t.f.form->SetKeyPreview(true);
        t.f.form->OnKeyDown = [&](platform::TObject *, quint16 &key, platform::TShiftState) {
            heard << key;
            key = 0;
        };
        t.Key(c.key);
        // Exactly one call, carrying the platform code for the key.
        EXPECT_EQ(heard, QList<quint16>({c.vk}));
        EXPECT_EQ(t.Focus(), editor) << "the editor stays open";
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(t.g->Row(), 2);
        if (c.kind == grid::edCheckBox)
            EXPECT_FALSE(t.g->EditCheck()->Checked());
        else
            EXPECT_EQ(t.Cell(), QStringLiteral("picked"));
        // Both handlers capture locals of this iteration, so they are cleared before the fixture
        // goes away.
        t.f.form->OnKeyDown = nullptr;
        t.g->OnEllipsClick = nullptr;
    }
}

} // namespace
} // namespace gridtest
