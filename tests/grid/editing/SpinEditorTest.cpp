// The spin editor over a cell: loading each kind, the keys that step,
// commit, cancel and leave, the spin events, the buttons' repeat on the
// timer service, and what is written back.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/ExtColumnGrid.h"
#include "grid/editing/EditorAccessors.h"
#include "grid/editing/GridSpin.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TimerService.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// Drives the grid's spin editor through an editing fixture: the editor kind goes in column 3, Open
// writes a cell's text, moves there and presses F2, and the fixture logs every OnSpinClick as
// "spin col,row,value,up|down" next to the grid's own log. Tests read the spin's text after keys,
// mouse presses and timer advances, then check what the cell holds after commit or cancel, which
// handlers fired and where the focus ended. The repeat test moves time by hand through a manual
// timer service, and the last two tests take each column's range and step from a column grid.
constexpr int KindCol = 3;

struct TSpinFixture : TEditFixture {
    explicit TSpinFixture(grid::TEditorType kind = grid::edSpinEdit)
    {
        Kind = kind;
        // The member KindCol is set from the namespace constant, so the fixture opens this kind in
        // column 3.
        KindCol = gridtest::KindCol;
        // The log line carries column, row, the value reached and the direction, so tests compare
        // exact values.
        g->OnSpinClick = [this](platform::TObject *, int col, int row, int value, bool up) {
            Log << QStringLiteral("spin %1,%2,%3,%4").arg(col).arg(row).arg(value).arg(up ? "up" : "down");
        };
    }
    // The handler captures this, so it is cleared before the fixture is destroyed.
    ~TSpinFixture() { g->OnSpinClick = nullptr; }
    // Day first, '.' decimal, ':' time separator.
    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
    void Open(const QString &cell, int row = 2)
    {
        g->SetCells(gridtest::KindCol, row, cell);
        Goto(gridtest::KindCol, row);
        Key(Qt::Key_F2);
        // Entries from opening are dropped, so each test sees only the events its own keys cause.
        TakeLog();
    }
    grid::TGridSpin *Spin() const { return g->SpinEdit(); }
    QString Cell(int row = 2) const { return g->Cells(gridtest::KindCol, row); }
};

TEST(GridSpin, EachKindLoadsTheCellsValue)
{
    struct TCase {
        grid::TEditorType kind;
        const char *cell;
        grid::TEsgSpinType type;
        const char *text;
    };
    // "500" loads as "100" because the plain spin caps at 100, and the float kind keeps the number
    // in "2.5 kg" and drops the unit.
    const TCase cases[] = {
        {grid::edSpinEdit, "42", grid::sptNormal, "42"},
        {grid::edSpinEdit, "500", grid::sptNormal, "100"},
        {grid::edFloatSpinEdit, "2.5 kg", grid::sptFloat, "2.5"},
        {grid::edTimeSpinEdit, "10:15:00", grid::sptTime, "10:15:00"},
        {grid::edDateSpinEdit, "31/01/2024", grid::sptDate, "31/01/2024"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.cell);
        TSpinFixture t(c.kind);
        t.Open(QString::fromLatin1(c.cell));
        ASSERT_TRUE(t.Spin()->isVisible());
        EXPECT_EQ(t.Focus(), t.Spin());
        EXPECT_EQ(t.Spin()->SpinType(), c.type);
        EXPECT_EQ(t.Spin()->Text(), QString::fromLatin1(c.text));
    }
}

TEST(GridSpin, UpStepsAndLeavesItOpenAndEnterWritesTheValue)
{
    TSpinFixture t;
    t.Open(QStringLiteral("41"));
    t.Key(Qt::Key_Up);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("42"));
    EXPECT_TRUE(t.Spin()->isVisible());
    // PageDown steps down by the same increment of one here, back to 41.
    t.Key(Qt::Key_PageDown);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("41"));
    t.Key(Qt::Key_Up);
    // Return commits the stepped value into the cell, closes the editor and hands focus back to
    // the grid.
    t.Key(Qt::Key_Return);
    EXPECT_FALSE(t.Spin()->isVisible());
    EXPECT_EQ(t.Cell(), QStringLiteral("42"));
    EXPECT_EQ(t.Focus(), t.g);
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 3,2,3,2")));
}

TEST(GridSpin, HomeAndEndSetTheRangeEndsAndReport)
{
    struct TCase {
        int key;
        const char *text;
    };
    // Home jumps to the range's top, 100, and End to its bottom, 0; each reports once as a down
    // step, and neither closes the editor.
    for (const TCase &c : {TCase{Qt::Key_Home, "100"}, TCase{Qt::Key_End, "0"}}) {
        TSpinFixture t;
        t.Open(QStringLiteral("41"));
        t.Key(c.key);
        EXPECT_EQ(t.Spin()->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.TakeLog(), QStringList({QStringLiteral("spin 3,2,%1,down").arg(c.text)}));
        EXPECT_TRUE(t.Spin()->isVisible());
    }
}

TEST(GridSpin, EscapeClosesOnTheCellAsItWas)
{
    TSpinFixture t;
    t.Open(QStringLiteral("41"));
    t.Type(QStringLiteral("7"));
    t.Key(Qt::Key_Up);
    // Escape discards both the typed digit and the step; pending events are processed before the
    // checks, so the close has taken effect.
    t.Key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.Spin()->isVisible());
    EXPECT_EQ(t.Cell(), QStringLiteral("41"));
    EXPECT_FALSE(t.TakeLog().join(' ').contains(QStringLiteral("changed")));
}

TEST(GridSpin, ARefusedValueKeepsItOpenOnTheCellsText)
{
    TSpinFixture t;
    t.g->Navigation().SetAdvanceOnEnter(true);
    // The validator refuses every value, so Return cannot commit and AdvanceOnEnter cannot move
    // the current cell.
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &valid) { valid = false; };
    t.Open(QStringLiteral("41"));
    t.Key(Qt::Key_Up);
    t.Key(Qt::Key_Return);
    EXPECT_TRUE(t.Spin()->isVisible());
    EXPECT_EQ(t.Focus(), t.Spin());
    // The refused text is replaced by the cell's current text, with the caret after it.
    EXPECT_EQ(t.Spin()->Text(), t.g->GetCurrentCell());
    EXPECT_EQ(t.Spin()->SelStart(), t.Spin()->Text().size()) << "the caret after the last character";
    EXPECT_EQ(t.g->Row(), 2);
    EXPECT_EQ(t.g->Col(), KindCol);
}

TEST(GridSpin, TabIsItsOwnOnlyWithGoTabs)
{
    // With goTabs: validated, and the grid moves on by its Tab step.
    {
        TSpinFixture t;
        // The spin is placed in column 1, so Tab's move to column 2 is checked from there.
        t.KindCol = 1;
        platform::TGridOptions o = t.g->Options();
        o.Include(platform::goTabs);
        t.g->SetOptions(o);
        t.g->SetCells(1, 2, QStringLiteral("5"));
        t.Goto(1, 2);
        t.Key(Qt::Key_F2);
        t.Key(Qt::Key_Up);
        t.Key(Qt::Key_Tab);
        EXPECT_FALSE(t.Spin()->isVisible());
        EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("6"));
        EXPECT_EQ(t.g->Col(), 2);
    }
    // A validation handler alone does not make the spin claim Tab: the
    // focus leaves, and the leaving closes the editor with its value.
    {
        TSpinFixture t;
        // An empty validator accepts everything, yet Tab still takes focus away from the spin.
        t.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &) {};
        t.Open(QStringLiteral("5"));
        t.Key(Qt::Key_Up);
        t.Key(Qt::Key_Tab);
        EXPECT_FALSE(t.Spin()->isVisible());
        EXPECT_NE(t.Focus(), t.Spin());
        EXPECT_EQ(t.Cell(), QStringLiteral("6"));
    }
}

TEST(GridSpin, TypingADigitOpensItWithTheDigit)
{
    TSpinFixture t;
    t.g->SetCells(KindCol, 2, QStringLiteral("41"));
    t.Goto(KindCol, 2);
    // Typing on a cell with no open editor opens the spin and replaces the cell's text with the
    // digit rather than appending to 41.
    t.Type(QStringLiteral("7"));
    ASSERT_TRUE(t.Spin()->isVisible());
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("7"));
    t.Type(QStringLiteral("x"));
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("7")) << "a letter is refused";
    // The refused letter beeps once, counted by the fixture's fakes.
    EXPECT_EQ(t.fakes.beeps, 1);
}

TEST(GridSpin, AButtonHeldDownRepeatsOnTheTimerService)
{
    // The manual service is created before the fixture, so it exists for the spin's whole life and
    // time moves only through Advance.
    platform::TManualTimerService timers;
    TSpinFixture t;
    t.Open(QStringLiteral("10"));
    grid::TExtTimerSpeedButton *up = t.Spin()->Button()->UpButton();
    const QPoint at = up->rect().center();
    QTest::mousePress(up, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("10")) << "the press itself steps nothing";
    timers.Advance(399);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("10"));
    timers.Advance(1);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("11")) << "the first repeat after 400 ms";
    timers.Advance(99);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("11"));
    timers.Advance(1);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("12")) << "then every 100 ms";
    // 200 ms more is two repeat periods, from 12 to 14.
    timers.Advance(200);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("14"));
    QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("15")) << "the release clicks once";
    // After the release the button stops repeating, so the 1000 ms advance changes nothing.
    EXPECT_FALSE(up->Repeating());
    timers.Advance(1000);
    EXPECT_EQ(t.Spin()->Text(), QStringLiteral("15"));
    // 15 is reached only by the release click, so exactly one report names it.
    EXPECT_EQ(t.TakeLog().count(QStringLiteral("spin 3,2,15,up")), 1) << "each click reports";
    EXPECT_EQ(t.Focus(), t.Spin());
}

TEST(GridSpin, FloatAndDateKindsWriteTheirValues)
{
    {
        TSpinFixture t(grid::edFloatSpinEdit);
        t.Open(QStringLiteral("99.5"));
        t.Key(Qt::Key_PageUp);
        EXPECT_EQ(t.Spin()->Text(), QStringLiteral("100"));
        t.Key(Qt::Key_Return);
        // Floats reads the cell back as a number, so the check does not hang on how the float
        // format spells it.
        EXPECT_DOUBLE_EQ(t.g->Floats(KindCol, 2), 100.0) << "written as a float, in the grid's float format";
    }
    {
        TSpinFixture t(grid::edDateSpinEdit);
        t.Open(QStringLiteral("31/01/2024"));
        // Position 4 lies in the month field of the day-first text, so Up steps the month, and the
        // day is cut to the shorter month's last day.
        t.Spin()->SetSelStart(4);
        t.Key(Qt::Key_Up);
        EXPECT_EQ(t.Spin()->Text(), QStringLiteral("29/02/2024"));
        EXPECT_EQ(t.Spin()->SelStart(), 4) << "the caret stays in the month";
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("29/02/2024"));
    }
}

TEST(GridSpin, AProgramSettingUpTheHiddenEditorChangesNoCell)
{
    TSpinFixture t;
    QStringList edits;
    t.g->OnEditChange = [&](platform::TObject *, int, int, const QString &s) { edits << s; };
    // A text edit first: the cells follow the typing from now on.
    t.Goto(0, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Escape);
    t.Goto(KindCol, 2);
    // SetValue on the hidden spin raises no OnEditChange, and the cell keeps its fixture text
    // "c3r2".
    t.g->SpinEdit()->SetValue(7);
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_EQ(t.Cell(), QStringLiteral("c3r2"));
    // Open, the typing reaches the cell and the event.
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("5"));
    // Typing into the open spin changes the cell at once, before any commit, and raises one
    // OnEditChange.
    EXPECT_EQ(edits, QStringList({"5"}));
    EXPECT_EQ(t.Cell(), QStringLiteral("5"));
    t.g->OnEditChange = nullptr;
}

// ---- a column grid's spin values

// Column 1 a spin column with the row's minimum, maximum and step; the
// cell opened, one key pressed, the spin's text.
TEST(GridSpin, AColumnHandsItsRangeAndStepToTheSpin)
{
    struct TCase {
        int min, max, step;
        const char *cell;
        Qt::Key key;
        const char *loaded;
        const char *stepped;
    };
    // Traced: step 2 from 2 gives 4; from 4 it would be 6 but stops at the maximum 5; at the
    // minimum -10 Down stays put; "40" loads as the maximum 10 and Down gives 5; minimum and
    // maximum both 0 set no range, so 500 loads unchanged and steps past the spin's usual cap to
    // 510.
    const TCase cases[] = {
        {1, 5, 2, "2", Qt::Key_Up, "2", "4"},
        {1, 5, 2, "4", Qt::Key_Up, "4", "5"},     // capped at the column's maximum
        {-10, 10, 5, "-10", Qt::Key_Down, "-10", "-10"},
        {-10, 10, 5, "40", Qt::Key_Down, "10", "5"}, // loaded within the range
        {0, 0, 10, "500", Qt::Key_Up, "500", "510"}, // equal ends: no range (the spin's own cap is 100)
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.cell);
        TEditFixtureOf<grid::TExtColumnGrid> t;
        // Column 1 becomes a spin column; its minimum, maximum and step reach the spin when the
        // cell opens.
        grid::TGridColumnItem *item = t.g->Columns().Items(1);
        item->SetEditor(grid::edSpinEdit);
        item->SetSpinMin(c.min);
        item->SetSpinMax(c.max);
        item->SetSpinStep(c.step);
        t.g->SetCells(1, 2, QString::fromLatin1(c.cell));
        t.Goto(1, 2);
        t.Key(Qt::Key_F2);
        grid::TGridSpin *spin = t.g->SpinEdit();
        ASSERT_TRUE(spin->isVisible());
        EXPECT_EQ(spin->Text(), QString::fromLatin1(c.loaded));
        t.Key(c.key);
        EXPECT_EQ(spin->Text(), QString::fromLatin1(c.stepped));
    }
}

TEST(GridSpin, AColumnGridWithoutSpinColumnsMakesNoSpinAndAProgramsSpinTakesTheValues)
{
    TEditFixtureOf<grid::TExtColumnGrid> t;
    // Only the maximum is set, on a column whose editor stays text.
    t.g->Columns().Items(1)->SetSpinMax(7);
    // A text column edited: the values wait, no spin is made for them.
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Escape);
    // GridEditor answers null here: editing the text column made no spin.
    EXPECT_EQ(grid::GridEditor(*t.g, grid::efSpin, false), nullptr);
    // Made later by the program, it starts with the last column's values.
    grid::TGridSpin *spin = t.g->SpinEdit();
    EXPECT_EQ(spin->MaxValue(), 7);
    EXPECT_EQ(spin->MinValue(), 0);
    EXPECT_EQ(spin->Increment(), 1);
    // Once there, each column's edit sets them again.
    t.g->Columns().Items(0)->SetSpinMin(-3);
    t.g->Columns().Items(0)->SetSpinMax(3);
    t.g->Columns().Items(0)->SetSpinStep(2);
    // Editing column 0 now applies its -3, 3 and 2 to the spin that already exists.
    t.Goto(0, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Escape);
    EXPECT_EQ(spin->MinValue(), -3);
    EXPECT_EQ(spin->MaxValue(), 3);
    EXPECT_EQ(spin->Increment(), 2);
}

} // namespace
} // namespace gridtest
