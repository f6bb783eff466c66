// The combo editor over a combo-list cell: opening with the cell's item,
// the change events, the keys that commit, cancel and leave, the wheel,
// Tab, and its list width and label layout.

#include "tests/grid/editing/EditFixture.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace gridtest {
namespace {



// Sends one wheel event to the widget's centre with only a vertical angle delta: positive turns up
// and negative turns down, at 120 per notch in Qt. It then runs the event loop once, so anything
// the handler posts is delivered before the caller checks the result.
void Wheel(QWidget *w, int delta)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
}

// Adds Open to the shared edit fixture. The list column's cell gets its text first, so the editor
// that F2 opens on it loads that text.
struct TComboFixture : gridtest::TEditFixture {
    void Open(int row, const QString &cell)
    {
        g->SetCells(ListCol, row, cell);
        Goto(ListCol, row);
        Key(Qt::Key_F2);
    }
};

TEST(GridCombo, AKnownTextOpensSelectedAndSilently)
{
    // Opening on On must put the combo on item 1 and log nothing: loading the cell's own item is
    // not a change.
    TComboFixture t;
    t.Open(2, QStringLiteral("On"));
    ASSERT_TRUE(t.Combo()->isVisible());
    EXPECT_EQ(t.Focus(), t.Combo());
    EXPECT_EQ(t.Combo()->ItemIndex(), 1);
    EXPECT_TRUE(t.TakeLog().isEmpty());
}

TEST(GridCombo, AnUnknownTextSelectsTheFirstItemAndReportsIt)
{
    // Nonsense matches no item, so the combo falls back to item 0. Unlike a known text, this is
    // logged as a combo entry: column 2, row 2, index 0, text Off.
    TComboFixture t;
    t.Open(2, QStringLiteral("Nonsense"));
    EXPECT_EQ(t.Combo()->ItemIndex(), 0);
    EXPECT_EQ(t.TakeLog(), QStringList({"combo 2,2,0,Off"}));
}

TEST(GridCombo, EnterWritesTheItemAndAnnouncesTheEnd)
{
    TComboFixture t;
    t.Open(2, QStringLiteral("Off"));
    // Down moves the open combo from Off (item 0) to On (item 1). The combo entry is logged at
    // once, but the cell keeps Off until Return applies it.
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("Off")) << "not before it is applied";
    EXPECT_EQ(t.TakeLog(), QStringList({"combo 2,2,1,On"}));
    QTest::keyClick(t.Combo(), Qt::Key_Return);
    // The changed entry, for the rectangle 2,2,2,2, and editingdone arrive while Return is
    // handled. The celldone entry comes only once the event loop has run, as the next check shows.
    EXPECT_EQ(t.TakeLog(), QStringList({"changed 2,2,2,2", "editingdone"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.TakeLog(), QStringList({"celldone 2,2"}));
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("On"));
    EXPECT_FALSE(t.Combo()->isVisible());
    EXPECT_EQ(t.Focus(), t.g);
}

TEST(GridCombo, EscapeAfterChoosingLeavesTheCellUnchanged)
{
    TComboFixture t;
    t.Open(2, QStringLiteral("Off"));
    // Escape after Down must drop the chosen On: no changed entry is logged and the cell still
    // reads Off.
    t.Key(Qt::Key_Down);
    t.Key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("Off"));
    EXPECT_FALSE(t.TakeLog().join(' ').contains(QStringLiteral("changed")));
    EXPECT_FALSE(t.Combo()->isVisible());
}

TEST(GridCombo, DownWithoutComboGetUpDownCommitsAndMovesDown)
{
    TComboFixture t;
    // With ComboGetUpDown off, the combo does not take Down for itself. Down ends the edit and
    // makes row 3 current, and since no other item was chosen the cell keeps Auto.
    t.g->Navigation().SetComboGetUpDown(false);
    t.Open(2, QStringLiteral("Auto"));
    t.Key(Qt::Key_Down);
    EXPECT_FALSE(t.Combo()->isVisible());
    EXPECT_EQ(t.g->Row(), 3);
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("Auto"));
}

// Alt+Down and F4 on a drop-down cell whose editor is closed open the
// cell's list where it is; on a text cell Alt+Down moves on as Down does.
TEST(GridCombo, AltDownAndF4OpenTheListOfADropDownCell)
{
    // One case: the key and modifiers pressed on the cell of column col, row 2.
    struct TCase {
        const char *name;
        int col;
        int key;
        Qt::KeyboardModifiers mods;
        bool dropped; // the list opens; else the cell below becomes current
    };
    const TCase cases[] = {
        {"Alt+Down on a list cell", gridtest::TEditFixture::ListCol, Qt::Key_Down, Qt::AltModifier, true},
        {"F4 on a list cell", gridtest::TEditFixture::ListCol, Qt::Key_F4, Qt::NoModifier, true},
        {"Alt+Down on a text cell", 1, Qt::Key_Down, Qt::AltModifier, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TComboFixture t;
        // The list column's cell of row 2 gets On before each case, so a dropped list is expected
        // on item 1.
        t.g->SetCells(gridtest::TEditFixture::ListCol, 2, QStringLiteral("On"));
        t.Goto(c.col, 2);
        // Discards the entries logged during setup, so only the key's effects remain.
        t.TakeLog();
        t.Key(c.key, c.mods);
        // A dropped list keeps row 2 current. Alt+Down on the text cell of column 1 acts as Down
        // and moves to row 3.
        EXPECT_EQ(t.g->Row(), c.dropped ? 2 : 3);
        EXPECT_EQ(t.Combo()->isVisible(), c.dropped);
        EXPECT_EQ(t.Combo()->DroppedDown(), c.dropped);
        if (!c.dropped)
            continue;
        EXPECT_EQ(t.Combo()->ItemIndex(), 1) << "the list opens on the cell's item";
        // A choice from the open list is written as any other.
        QTest::keyClick(t.Combo()->view(), Qt::Key_Down);
        QTest::keyClick(t.Combo()->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("Auto"));
        EXPECT_FALSE(t.Combo()->isVisible());
    }
}

// A letter typed again moves on to the next item that starts with it,
// wrapping at the end, as list-style drop-downs do; another letter starts
// a new search.
TEST(GridCombo, ALetterTypedAgainMovesToTheNextItemWithIt)
{
    TComboFixture t;
    // Replaces the grid's combo items with seven: three start with W, three with D and one with N,
    // so a repeated letter has several matches.
    t.g->ClearComboString();
    for (const char *item : {"No Profile", "Weekly 1", "Weekly 2", "Weekly 3", "Daily 1", "Daily 2", "Daily 3"})
        t.g->AddComboString(QString::fromLatin1(item));
    struct TCase {
        const char *typed;
        const char *chosen;
    };
    // Each case types its letters one at a time into a fresh edit. In wwww the fourth w passes the
    // three Weekly items and wraps back to Weekly 1. In wd the d starts a new search and lands on
    // Daily 1.
    const TCase cases[] = {
        {"w", "Weekly 1"}, {"ww", "Weekly 2"}, {"www", "Weekly 3"}, {"wwww", "Weekly 1"},
        {"d", "Daily 1"},  {"dd", "Daily 2"},  {"wd", "Daily 1"},   {"n", "No Profile"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed);
        // The cell is emptied for each case and its first typed letter opens the combo without F2,
        // so every search starts from the same state.
        t.g->SetCells(gridtest::TEditFixture::ListCol, 2, QString());
        t.Goto(gridtest::TEditFixture::ListCol, 2);
        for (QChar ch : QString::fromLatin1(c.typed))
            t.Type(QString(ch)); // each key after the events of the one before
        ASSERT_TRUE(t.Combo()->isVisible());
        // The typed letters must leave the combo on the chosen item, and Return must then write
        // exactly that item into the cell.
        EXPECT_EQ(t.Combo()->Text(), QString::fromLatin1(c.chosen));
        t.Key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QString::fromLatin1(c.chosen));
    }
}

// One parameter set: the key pressed after choosing an item, and the column expected to be current
// afterwards.
struct TLeaveCase {
    int key;
    int col;
};

class GridComboLeave : public ::testing::TestWithParam<TLeaveCase> {};

TEST_P(GridComboLeave, LeftAndRightLeaveForTheNeighbour)
{
    // After Down chooses On, Left or Right must write it, close the combo and move to the
    // neighbouring column of column 2.
    TComboFixture t;
    t.Open(2, QStringLiteral("Off"));
    t.Key(Qt::Key_Down);
    t.Key(GetParam().key);
    EXPECT_FALSE(t.Combo()->isVisible());
    EXPECT_EQ(t.g->Col(), GetParam().col);
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("On"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 2,2,2,2")));
}

INSTANTIATE_TEST_SUITE_P(Keys, GridComboLeave,
                         ::testing::Values(TLeaveCase{Qt::Key_Left, 1}, TLeaveCase{Qt::Key_Right, 3}));

TEST(GridCombo, TheWheelStopsAtBothEndsAndStillReports)
{
    TComboFixture t;
    // Opening on Auto puts the combo on item 2, the last of the three items.
    t.Open(2, QStringLiteral("Auto"));
    t.TakeLog();
    // A downward turn at the last item keeps index 2, yet it still logs one combo entry.
    Wheel(t.Combo(), -120);
    EXPECT_EQ(t.Combo()->ItemIndex(), 2);
    EXPECT_EQ(t.TakeLog(), QStringList({"combo 2,2,2,Auto"}));
    // Three upward turns go to On, then to Off. The third turn is already at item 0, so it stays
    // there but logs Off once more.
    Wheel(t.Combo(), 120);
    Wheel(t.Combo(), 120);
    Wheel(t.Combo(), 120);
    EXPECT_EQ(t.Combo()->ItemIndex(), 0);
    EXPECT_EQ(t.TakeLog(), QStringList({"combo 2,2,1,On", "combo 2,2,0,Off", "combo 2,2,0,Off"}));
}

TEST(GridCombo, OneEventPerChangeWithTheRealColumnBehindAHiddenOne)
{
    // Column 0 is hidden, so the cell is reached through displayed column 1. The combo entry must
    // still name real column 2, and one Down must make exactly one entry.
    TComboFixture t;
    t.g->HideColumn(0);
    // Column 2 now shows at displayed column 1.
    t.g->SetCells(gridtest::TEditFixture::ListCol, 2, QStringLiteral("Off"));
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.Combo()->isVisible());
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.TakeLog(), QStringList({"combo 2,2,1,On"}));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("On"));
}

TEST(GridCombo, TabWithGoTabsMovesOnAndWithOnlyAValidatorIsPostedToTheGrid)
{
    {
        // With goTabs, Tab applies the chosen On and makes column 3 current.
        TComboFixture t;
        platform::TGridOptions o = t.g->Options();
        o.Include(platform::goTabs);
        t.g->SetOptions(o);
        t.Open(2, QStringLiteral("Off"));
        t.Key(Qt::Key_Down);
        t.Key(Qt::Key_Tab);
        EXPECT_EQ(t.g->Col(), 3);
        EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("On"));
    }
    {
        // Without goTabs but with a validation handler, Tab is handled by the grid. The handler
        // sees On once, for column 2, row 2. After the event loop runs, the cell holds On and the
        // combo is closed.
        TComboFixture t;
        QStringList validated;
        t.g->OnCellValidate = [&](platform::TObject *, int c, int r, QString &v, bool &) {
            validated << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(v);
        };
        t.Open(2, QStringLiteral("Off"));
        t.Key(Qt::Key_Down);
        t.Key(Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(validated, QStringList({"2,2 On"}));
        EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("On"));
        EXPECT_FALSE(t.Combo()->isVisible());
    }
}

TEST(GridCombo, ARefusedCommitKeepsTheComboOpen)
{
    TComboFixture t;
    // The handler refuses every value, so Return after choosing On must leave the combo open, the
    // cell at Off and row 2 current.
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &valid) { valid = false; };
    t.Open(2, QStringLiteral("Off"));
    t.Key(Qt::Key_Down);
    QTest::keyClick(t.Combo(), Qt::Key_Return);
    EXPECT_TRUE(t.Combo()->isVisible());
    EXPECT_EQ(t.g->Cells(gridtest::TEditFixture::ListCol, 2), QStringLiteral("Off"));
    EXPECT_EQ(t.g->Row(), 2);
}

TEST(GridCombo, AnEditStyleEditThenAListStyleOneKeepsTheFocus)
{
    TComboFixture t;
    // The editable combo kind is set for the fixture's KindCol. Unlike the list kind, its combo
    // has a line edit.
    t.Kind = grid::edComboEdit;
    t.Goto(t.KindCol, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.Combo()->isVisible());
    ASSERT_NE(t.Combo()->lineEdit(), nullptr);
    // Escape ends the editable edit before the list combo opens on row 3. Two event-loop rounds
    // let anything posted when the edit field goes be delivered before the checks run.
    t.Key(Qt::Key_Escape);
    t.Open(3, QStringLiteral("On"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.Combo()->isVisible()) << "the edit field going does not end the edit";
    EXPECT_EQ(t.Focus(), t.Combo());
}

TEST(GridCombo, MaxComboLengthLimitsTheTypingOfTheEditableCombo)
{
    TComboFixture t;
    t.Kind = grid::edComboEdit;
    // With a limit of 5 and abc loaded, End followed by defgh lets only d and e in. That gives
    // abcde, which Return writes to the cell.
    t.g->SetMaxComboLength(5);
    t.g->SetCells(t.KindCol, 2, QStringLiteral("abc"));
    t.Goto(t.KindCol, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.Combo()->isVisible());
    t.Key(Qt::Key_End);
    t.Type(QStringLiteral("defgh"));
    EXPECT_EQ(t.Combo()->Text(), QStringLiteral("abcde"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(t.KindCol, 2), QStringLiteral("abcde"));

    // A longer text already in the cell opens whole and commits unchanged.
    t.g->SetCells(t.KindCol, 3, QStringLiteral("abcdefghij"));
    t.Goto(t.KindCol, 3);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Combo()->Text(), QStringLiteral("abcdefghij"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.g->Cells(t.KindCol, 3), QStringLiteral("abcdefghij"));

    // 0: no limit.
    t.g->SetMaxComboLength(0);
    t.g->SetCells(t.KindCol, 4, QString());
    t.Goto(t.KindCol, 4);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("abcdefgh"));
    EXPECT_EQ(t.Combo()->Text(), QStringLiteral("abcdefgh"));
    t.Key(Qt::Key_Escape);
}

TEST(GridCombo, GetEditorPropFiresBothEventsForTheCell)
{
    TComboFixture t;
    // OnGetEditorProp receives column then row, while OnGetEditorPropInt receives row then column.
    // Both must fire once when the editor opens, in that order, for column 2, row 3.
    t.g->OnGetEditorProp = [&t](platform::TObject *, int col, int row) {
        t.Log << QStringLiteral("prop col %1 row %2").arg(col).arg(row);
    };
    t.g->OnGetEditorPropInt = [&t](platform::TObject *sender, int row, int col) {
        EXPECT_EQ(sender, t.g);
        t.Log << QStringLiteral("propint row %1 col %2").arg(row).arg(col);
    };
    t.Open(3, QStringLiteral("On"));
    EXPECT_EQ(t.TakeLog(), QStringList({"prop col 2 row 3", "propint row 3 col 2"}));
    t.Key(Qt::Key_Escape);
    // Both handlers capture the fixture by reference, so they are cleared here while it still
    // exists.
    t.g->OnGetEditorProp = nullptr;
    t.g->OnGetEditorPropInt = nullptr;
}

TEST(EditorWrapper, TheTableHasOneRowPerWrapperAndClaimsTabAsItSays)
{
    using namespace grid;
    // The wrapper table must hold nine entries, and entry i must describe wrapper kind i.
    const auto &table = WrapperTable();
    ASSERT_EQ(table.size(), 9u);
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].Kind, static_cast<TWrapperKind>(i));
    TComboFixture t;
    // Three wrappers on the fixture's grid and edit session. Their Claim answers follow the grid's
    // state at the time of the call, as the checks after adding the handler and goTabs show.
    TEditorWrapper combo(t.g, t.Session(), wkCombo, nullptr);
    TEditorWrapper spin(t.g, t.Session(), wkSpin, nullptr);
    TEditorWrapper check(t.g, t.Session(), wkCheckBox, nullptr);
    // Without a validation handler, the combo claims Return and Escape but not Tab. The check box
    // does not even claim Return.
    EXPECT_TRUE(combo.Claim(platform::VK_RETURN));
    EXPECT_TRUE(combo.Claim(platform::VK_ESCAPE));
    EXPECT_FALSE(combo.Claim(platform::VK_TAB));
    EXPECT_FALSE(check.Claim(platform::VK_RETURN));
    // A validation handler makes the editors want Tab; the spin editor
    // claims it with goTabs only.
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &, bool &) {};
    EXPECT_TRUE(combo.Claim(platform::VK_TAB));
    EXPECT_FALSE(spin.Claim(platform::VK_TAB));
    platform::TGridOptions o = t.g->Options();
    o.Include(platform::goTabs);
    t.g->SetOptions(o);
    EXPECT_TRUE(spin.Claim(platform::VK_TAB));
}

TEST(GridCombo, ListWidthFitsTheItems)
{
    // The list is never narrower than the first argument and widens past the widest item. With
    // widest item 200, three items with 2 give 225 and two items with 8 give 208. A single item of
    // 50 keeps the width at 100.
    EXPECT_EQ(grid::DropDownWidthFor(100, {50, 200, 80}, 2), 225);
    EXPECT_EQ(grid::DropDownWidthFor(100, {50, 200}, 8), 208);
    EXPECT_EQ(grid::DropDownWidthFor(100, {50}, 8), 100);
}

TEST(GridCombo, TheLabelSitsAtEachOfItsPositions)
{
    const platform::TRect combo(100, 50, 180, 71); // 80 x 21
    const int m = 4, lw = 30, lh = 13, tw = 28;
    // The expected points match these sums: 68 = 100 - 4 - 28, 54 = 50 + (21 - 13) / 2, 58 = 71 -
    // 13, 33 = 50 - 4 - 13, 75 = 71 + 4, 96 = 100 - 4, 125 = 100 + (80 - 30) / 2 and 184 = 180 +
    // 4.
    const std::vector<platform::TPoint> expected = {
        {68, 50},  {68, 54},  {68, 58},  {100, 33}, {100, 75}, {96, 50}, {96, 54},
        {96, 58},  {125, 33}, {125, 75}, {184, 50}, {184, 54}, {184, 58}};
    // The expected points are indexed by the enum's integer value. Their thirteen entries
    // therefore follow the enum's order, with lpLeftTop at index 0.
    for (int p = grid::lpLeftTop; p <= grid::lpRighBottom; ++p)
        EXPECT_EQ(grid::LabelOrigin(static_cast<grid::TLabelPosition>(p), m, combo, lw, lh, tw), expected[p]) << p;
}

TEST(GridCombo, ButtonWidthOutsideItsRangeIsIgnored)
{
    // The application object must exist before any widget is made.
    testsupport::App();
    grid::TEsgComboBox combo;
    // A width of 20 is taken. Both 13 and 33 lie outside the accepted range, so each leaves 20 in
    // place.
    combo.SetButtonWidth(20);
    combo.SetButtonWidth(13);
    combo.SetButtonWidth(33);
    EXPECT_EQ(combo.ButtonWidth(), 20);
}

} // namespace
} // namespace gridtest
