// The edit-with-button and unit editors over a cell: loading, the button
// and F4, typing under the kind's filter, the keys that commit, cancel and
// leave, pasting, and the unit menu.

#include "tests/grid/editing/EditFixture.h"

#include "grid/editing/GridEditBtn.h"

#include "platform/controls/Menus.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// The column every test here opens its editor in. The fixture gives its editor kind to this
// column.
constexpr int KindCol = 3;

// Sets the kind and its column on the base fixture. The ellipsis handler logs column, row and the
// text it was given, then replaces the text with "chosen", so a test can see both whether the
// action ran and whether its result reached the editor.
struct TBtnFixture : TEditFixture {
    explicit TBtnFixture(grid::TEditorType kind = grid::edEditBtn)
    {
        Kind = kind;
        // Qualified, because the member KindCol hides the namespace constant inside the fixture.
        KindCol = gridtest::KindCol;
        g->OnEllipsClick = [this](platform::TObject *, int col, int row, QString &s) {
            Log << QStringLiteral("ellipsis %1,%2,%3").arg(col).arg(row).arg(s);
            s = QStringLiteral("chosen");
        };
    }
    // The handler captures this, so it is cleared before the fixture's own members go.
    ~TBtnFixture() { g->OnEllipsClick = nullptr; }
    // Writes the cell, moves there and opens the editor with F2. TakeLog then throws away what
    // opening logged, so later checks see only the test's own steps.
    void Open(const QString &cell, int row = 2)
    {
        g->SetCells(gridtest::KindCol, row, cell);
        Goto(gridtest::KindCol, row);
        Key(Qt::Key_F2);
        TakeLog();
    }
    grid::TGridEditBtn *Edit() const { return g->BtnEdit(); }
    grid::TGridUnitEditBtn *Unit() const { return g->BtnUnitEdit(); }
    QString Cell(int row = 2) const { return g->Cells(gridtest::KindCol, row); }

    // Holds fixed default format settings for the fixture's life instead of the machine's, which
    // the float filter reads its decimal separator from.
    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
};

TEST(GridEditBtn, OpensOverTheCellWithItsText)
{
    TBtnFixture t;
    t.Open(QStringLiteral("abc"));
    ASSERT_TRUE(t.Edit()->isVisible());
    EXPECT_EQ(t.Focus(), t.Edit());
    EXPECT_EQ(t.Edit()->Text(), QStringLiteral("abc"));
    EXPECT_EQ(t.Edit()->ButtonCaption(), QStringLiteral("..."));
    const platform::TRect r = t.g->CellRect(KindCol, 2);
    // The editor covers the cell less one pixel in width and height: a cell from 0 to 64 wide
    // gives an editor 63 wide.
    EXPECT_EQ(t.Edit()->geometry(), QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

TEST(GridEditBtn, TheButtonAndF4RunTheEllipsisAction)
{
    struct TCase {
        const char *name;
        Qt::KeyboardModifiers mods;
        platform::TShiftState held;
        bool clicks;
    };
    const TCase cases[] = {
        {"F4", Qt::NoModifier, {}, true},
        {"Ctrl+F4", Qt::ControlModifier, {platform::ssCtrl}, false},
        {"Alt+F4", Qt::AltModifier, {platform::ssAlt}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TBtnFixture t;
        t.Open(QStringLiteral("abc"));
        // The held keys are set on the fakes as well as on the event, and cleared after, so both
        // sources agree for the one key.
        t.fakes.state.Keyboard = c.held;
        t.Key(Qt::Key_F4, c.mods);
        t.fakes.state.Keyboard = {};
        // "3,2,abc" is column 3, row 2 and the text as it was before the action replaced it.
        EXPECT_EQ(t.TakeLog(), c.clicks ? QStringList({"ellipsis 3,2,abc"}) : QStringList());
        EXPECT_EQ(t.Edit()->Text(), QString::fromLatin1(c.clicks ? "chosen" : "abc"));
        EXPECT_TRUE(t.Edit()->isVisible());
    }
    // The button itself: the new text, all of it selected.
    TBtnFixture t;
    t.Open(QStringLiteral("abc"));
    // The button widget inside the edit's button holder, clicked at its centre like a user would.
    grid::TExtSpeedButton *button = t.Edit()->Button()->Button();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_EQ(t.TakeLog(), QStringList({"ellipsis 3,2,abc"}));
    EXPECT_EQ(t.Edit()->Text(), QStringLiteral("chosen"));
    // 6 is the length of "chosen", so all of the new text is selected.
    EXPECT_EQ(t.Edit()->SelLength(), 6);
    EXPECT_EQ(t.Focus(), t.Edit());
    // Return commits the action's text to the cell and closes the editor.
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.Cell(), QStringLiteral("chosen"));
    EXPECT_FALSE(t.Edit()->isVisible());
}

// With this set, the action's text goes straight into the cell and focus returns to the grid, with
// no Enter needed.
TEST(GridEditBtn, StopEditAfterClickClosesOnTheNewText)
{
    TBtnFixture t;
    t.Open(QStringLiteral("abc"));
    t.Edit()->SetStopEditAfterClick(true);
    t.Key(Qt::Key_F4);
    EXPECT_FALSE(t.Edit()->isVisible());
    EXPECT_EQ(t.Cell(), QStringLiteral("chosen"));
    EXPECT_EQ(t.Focus(), t.g);
}

// Numeric takes digits only, plus a minus at the start: "1a-2" gives "12" with two beeps, one for
// 'a' and one for the misplaced minus. Float keeps "1.5" and beeps once, for 'x'. The second point
// and the comma are dropped silently.
TEST(GridEditBtn, TypingFollowsTheKindAndTheLengthLimit)
{
    struct TCase {
        grid::TEditorType kind;
        const char *typed;
        const char *text;
        int beeps;
    };
    const TCase cases[] = {
        {grid::edEditBtn, "a-1", "a-1", 0},
        {grid::edNumericEditBtn, "1a-2", "12", 2},
        {grid::edFloatEditBtn, "1.5.x,", "1.5", 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed);
        TBtnFixture t(c.kind);
        t.Open(QString());
        t.Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(t.Edit()->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.fakes.beeps, c.beeps);
    }
    TBtnFixture t;
    // A limit of 5 cuts the typed "1234567" to "12345".
    t.g->SetMaxEditLength(5);
    t.Open(QString());
    t.Type(QStringLiteral("1234567"));
    EXPECT_EQ(t.Edit()->Text(), QStringLiteral("12345"));
}

TEST(GridEditBtn, EnterEscapeAndARefusal)
{
    {
        TBtnFixture t;
        t.Open(QStringLiteral("abc"));
        t.Type(QStringLiteral("d"));
        // Escape throws away the typed "d" and leaves the cell as it was.
        t.Key(Qt::Key_Escape);
        EXPECT_FALSE(t.Edit()->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("abc"));
    }
    {
        TBtnFixture t;
        // Advancing is on, so the row staying 2 shows that the refusal stopped the move as well as
        // the commit.
        t.g->Navigation().SetAdvanceOnEnter(true);
        t.g->OnCellValidate = [](platform::TObject *, int, int, QString &value, bool &valid) {
            valid = false;
            value = QStringLiteral("fixed");
        };
        t.Open(QStringLiteral("abc"));
        t.Type(QStringLiteral("d"));
        t.Key(Qt::Key_Return);
        EXPECT_TRUE(t.Edit()->isVisible());
        // After a refusal the editor shows the grid's new cell text, all of it selected for
        // retyping.
        EXPECT_EQ(t.Edit()->Text(), t.g->NewCellText());
        EXPECT_EQ(t.Edit()->SelLength(), t.Edit()->Text().size()) << "all of it selected";
        EXPECT_EQ(t.g->Row(), 2);
    }
}

TEST(GridEditBtn, APastedLineLosesItsLineBreakAndReachesTheCellAtOnce)
{
    TBtnFixture t;
    t.Open(QString());
    // The trailing CRLF is stripped, and the cell takes the pasted text while the editor stays
    // open.
    t.fakes.clipboard.SetAsText(QStringLiteral("pasted\r\n"));
    t.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.Edit()->Text(), QStringLiteral("pasted"));
    EXPECT_EQ(t.Cell(), QStringLiteral("pasted"));
    EXPECT_TRUE(t.Edit()->isVisible());
    // A refusing handler keeps the edit as it was.
    t.g->OnClipboardPaste = [](platform::TObject *, bool &allow) { allow = false; };
    t.fakes.clipboard.SetAsText(QStringLiteral("more"));
    t.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.Edit()->Text(), QStringLiteral("pasted"));
    t.g->OnClipboardPaste = nullptr;
}

// ---- the unit edit

TEST(GridUnitEditBtn, SplitsTheCellIntoNumberAndUnit)
{
    // "12kg" opens as the number "12" with the unit "kg". Typing "5" at the caret gives "125", and
    // Return joins them back into "125kg".
    TBtnFixture t(grid::edUnitEditBtn);
    t.g->BtnUnitEdit()->SetUnits({QStringLiteral("kg"), QStringLiteral("g")});
    t.Open(QStringLiteral("12kg"));
    EXPECT_EQ(t.Unit()->Text(), QStringLiteral("12"));
    EXPECT_EQ(t.Unit()->UnitID(), QStringLiteral("kg"));
    t.Type(QStringLiteral("5"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.Cell(), QStringLiteral("125kg"));
    EXPECT_FALSE(t.Unit()->isVisible());
}

TEST(GridUnitEditBtn, TheButtonOffersTheUnitsUnderIt)
{
    QStringList shown;
    QPoint at;
    // The menu runner is replaced: it records the items and position and returns index 1, that is
    // "g".
    platform::ScopedMenuRunner runner([&](QWidget *, const QStringList &items, const QPoint &pos) {
        shown = items;
        at = pos;
        return 1;
    });
    TBtnFixture t(grid::edUnitEditBtn);
    QStringList changes;
    t.Unit()->SetUnits({QStringLiteral("kg"), QStringLiteral("g")});
    t.Unit()->OnUnitChanged = [&](platform::TObject *, const QString &unit) { changes << unit; };
    t.Open(QStringLiteral("12kg"));
    t.Key(Qt::Key_F4);
    // F4 first runs the ellipsis action with the number part "12" only, then shows the unit menu.
    EXPECT_EQ(t.TakeLog(), QStringList({"ellipsis 3,2,12"})) << "the ellipsis action first";
    EXPECT_EQ(shown, QStringList({"kg", "g"}));
    // The menu opens at the editor's bottom edge, 15 pixels in from its right side, in global
    // coordinates.
    EXPECT_EQ(at, t.Unit()->mapToGlobal(QPoint(t.Unit()->width() - 15, t.Unit()->height())));
    EXPECT_EQ(t.Unit()->UnitID(), QStringLiteral("g"));
    EXPECT_EQ(changes, QStringList({"g"}));
    // Choosing the unit that is already current reports no change.
    t.Unit()->UnitChosen(1);
    EXPECT_EQ(changes.size(), 1) << "the same unit again is no change";
    t.Unit()->OnUnitChanged = nullptr;
}

// A refused commit puts back both parts from the cell: the typed "5" and the chosen "g" are
// undone, giving "12" and "kg".
TEST(GridUnitEditBtn, ARefusalPutsTheCellsNumberAndUnitBack)
{
    TBtnFixture t(grid::edUnitEditBtn);
    t.Unit()->SetUnits({QStringLiteral("kg"), QStringLiteral("g")});
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &valid) { valid = false; };
    t.Open(QStringLiteral("12kg"));
    t.Type(QStringLiteral("5"));
    t.Unit()->SetUnitID(QStringLiteral("g"));
    t.Key(Qt::Key_Return);
    EXPECT_TRUE(t.Unit()->isVisible());
    EXPECT_EQ(t.Unit()->Text(), QStringLiteral("12"));
    EXPECT_EQ(t.Unit()->UnitID(), QStringLiteral("kg"));
    EXPECT_EQ(t.Cell(), QStringLiteral("12kg"));
}

} // namespace
} // namespace gridtest
