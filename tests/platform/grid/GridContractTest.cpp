// The plain base grid against BaseGridBehaviour.md: one row per rule of the
// note (its number is the row's name), each on a fresh grid, driven by real
// key, mouse and wheel events as a user gives them. The last test checks
// that every rule of the note has its row.

#include "tests/platform/grid/GridTestSupport.h"

#include "platform/core/TimerService.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using gridtest::TGridFixture;

namespace {

// One row of BaseGridBehaviour.md: id is the note's rule number, run drives a fresh fixture, and
// bars chooses its scroll bars, with none by default.
struct TRule {
    const char *id;
    std::function<void(TGridFixture &)> run;
    TScrollStyle bars = ssNone;
};

// Builds a new fixture for each rule so no rule sees another's state, and tags any failure with
// the rule's id through SCOPED_TRACE.
void RunRules(const std::vector<TRule> &rules)
{
    for (const TRule &rule : rules) {
        SCOPED_TRACE(rule.id);
        TGridFixture f(rule.bars);
        rule.run(f);
    }
}

TGridCoord At(int col, int row) { return {col, row}; }
// Corners are inclusive cell indices in the order left, top, right, bottom: a selection grown from
// (2, 2) to (3, 3) compares equal to Rect(2, 2, 3, 3).
TGridRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }

void AddOptions(TGridFixture &f, std::initializer_list<TGridOption> options)
{
    // Read, modify and write back, so options already set by the fixture, such as goRangeSelect,
    // which M4 removes, stay in place.
    TGridOptions o = f.grid->Options();
    for (TGridOption option : options)
        o.Include(option);
    f.grid->SetOptions(o);
}

void RemoveOptions(TGridFixture &f, std::initializer_list<TGridOption> options)
{
    TGridOptions o = f.grid->Options();
    for (TGridOption option : options)
        o.Exclude(option);
    f.grid->SetOptions(o);
}

// Places the current cell without asking SelectCell and clears the log.
void Start(TGridFixture &f, int col, int row)
{
    // With both flags true, P2 shows the call logs no SelectCell, moves the anchor along and
    // scrolls the cell into view; the log is cleared so the rule sees only its own events.
    f.grid->MoveColRow(col, row, true, true);
    f.grid->Log.clear();
}

// Empty when no editor exists yet, so rules can read the text without checking for one first.
QString EditorText(TGridFixture &f) { return f.Editor() ? f.Editor()->Text() : QString(); }

// ---- keys, editor closed

const std::vector<TRule> &KeyRules()
{
    // Built once on the first call and returned by reference, so the coverage test at the end
    // reads the same ids that the runs use.
    static const std::vector<TRule> rules = {
        {"K1",
         [](TGridFixture &f) {
             // Right from the starting cell (1, 1) reaches (2, 1). Left is clamped at the first
             // normal column. At column 7, the last, Right neither moves nor asks SelectCell.
             f.Key(Qt::Key_Right);
             EXPECT_EQ(f.grid->Current(), At(2, 1));
             f.Key(Qt::Key_Left);
             f.grid->Log.clear();
             f.Key(Qt::Key_Left);
             EXPECT_EQ(f.grid->Current(), At(1, 1)) << "clamped at FixedCols";
             Start(f, 7, 1);
             f.Key(Qt::Key_Right);
             EXPECT_EQ(f.grid->Current(), At(7, 1));
             EXPECT_TRUE(f.grid->Log.isEmpty()) << "no SelectCell at the edge";
         }},
        {"K2",
         [](TGridFixture &f) {
             // Up from row 1 is refused before SelectCell is asked; two Downs reach row 3; Down at
             // the last row, 29, does nothing.
             f.Key(Qt::Key_Up);
             EXPECT_TRUE(f.grid->Log.isEmpty());
             f.Key(Qt::Key_Down);
             f.Key(Qt::Key_Down);
             EXPECT_EQ(f.grid->Current(), At(1, 3));
             Start(f, 1, 29);
             f.Key(Qt::Key_Down);
             EXPECT_EQ(f.grid->Current(), At(1, 29));
             EXPECT_TRUE(f.grid->Log.isEmpty());
         }},
        {"K3",
         [](TGridFixture &f) {
             // Right-to-left layout swaps the arrows: Left raises the column from 3 to 4, and two
             // Rights lower it to 2.
             f.grid->ChangeGridOrientation(true);
             Start(f, 3, 2);
             f.Key(Qt::Key_Left);
             EXPECT_EQ(f.grid->Current(), At(4, 2));
             f.Key(Qt::Key_Right);
             f.Key(Qt::Key_Right);
             EXPECT_EQ(f.grid->Current(), At(2, 2));
         }},
        {"K4",
         [](TGridFixture &f) {
             // With whole rows selected, the horizontal arrows neither move the current cell nor
             // scroll, and they log nothing.
             AddOptions(f, {goRowSelect});
             Start(f, 3, 2);
             f.Key(Qt::Key_Left);
             f.Key(Qt::Key_Right);
             EXPECT_EQ(f.grid->Current(), At(3, 2));
             EXPECT_EQ(f.grid->LeftCol(), 1);
             EXPECT_TRUE(f.grid->Log.isEmpty());
         }},
        {"K5",
         [](TGridFixture &f) {
             // Home and End go to the first and last normal column of the row. Reaching column 7
             // scrolls LeftCol to 3, the largest value, where columns 3 to 7 fill the 250 pixels
             // right of the fixed column.
             Start(f, 4, 3);
             f.Key(Qt::Key_Home);
             EXPECT_EQ(f.grid->Current(), At(1, 3));
             f.Key(Qt::Key_End);
             EXPECT_EQ(f.grid->Current(), At(7, 3));
             EXPECT_EQ(f.grid->LeftCol(), 3) << "shown";
         }},
        {"K6",
         [](TGridFixture &f) {
             // Ctrl+End goes to (7, 29) and scrolls to top row 21 = 29 - 9 + 1, so the nine whole
             // rows in view end at row 29; Ctrl+Home returns to (1, 1) and top row 1.
             Start(f, 4, 3);
             f.Key(Qt::Key_End, Qt::ControlModifier);
             EXPECT_EQ(f.grid->Current(), At(7, 29));
             EXPECT_EQ(f.grid->TopRow(), 21);
             f.Key(Qt::Key_Home, Qt::ControlModifier);
             EXPECT_EQ(f.grid->Current(), At(1, 1));
             EXPECT_EQ(f.grid->TopRow(), 1);
         }},
        {"K7",
         [](TGridFixture &f) {
             // Nine rows fit, (200 - 20) / 20. PageDown moves the top and current rows by nine,
             // from 1 to 10. From top 17 and row 25 it stops at MaxTopRow 21, and the current row
             // stops at 29, the last, rather than 34.
             ASSERT_EQ(f.grid->VisibleRowCount(), 9);
             f.Key(Qt::Key_PageDown);
             EXPECT_EQ(f.grid->TopRow(), 10);
             EXPECT_EQ(f.grid->Current(), At(1, 10));
             Start(f, 1, 25);
             f.grid->SetTopRow(17);
             f.Key(Qt::Key_PageDown);
             EXPECT_EQ(f.grid->TopRow(), 21) << "MaxTopRow";
             EXPECT_EQ(f.grid->Current(), At(1, 29));
         }},
        {"K8",
         [](TGridFixture &f) {
             // PageUp moves both by nine, top 15 to 6 and row 20 to 11; from top 3 and row 5, both
             // clamp to row 1.
             Start(f, 2, 20);
             f.grid->SetTopRow(15);
             f.Key(Qt::Key_PageUp);
             EXPECT_EQ(f.grid->TopRow(), 6);
             EXPECT_EQ(f.grid->Current(), At(2, 11));
             Start(f, 2, 5);
             f.grid->SetTopRow(3);
             f.Key(Qt::Key_PageUp);
             EXPECT_EQ(f.grid->TopRow(), 1);
             EXPECT_EQ(f.grid->Current(), At(2, 1));
         }},
        {"K9",
         [](TGridFixture &f) {
             // A vetoed target undoes the whole page move: SelectCell 1,10 is asked and refused,
             // and neither the current nor the top row changes. This holds both for PageDown from
             // row 1 and for PageUp from row 19 with top row 15.
             f.grid->Veto = At(1, 10);
             f.Key(Qt::Key_PageDown);
             EXPECT_EQ(f.grid->Current(), At(1, 1));
             EXPECT_EQ(f.grid->TopRow(), 1);
             EXPECT_EQ(f.grid->Log, QStringList({"SelectCell 1,10"}));
             Start(f, 1, 19);
             f.grid->SetTopRow(15);
             f.grid->Veto = At(1, 10);
             f.Key(Qt::Key_PageUp);
             EXPECT_EQ(f.grid->TopRow(), 15);
         }},
        {"K10",
         [](TGridFixture &f) {
             // Tab goes right and wraps from column 7 to column 1 of the next row, and Shift+Tab
             // goes back across the wrap. Shift+Tab after Shift+Down moves to (6, 2), collapses
             // the selection to that cell and keeps the focus.
             AddOptions(f, {goTabs});
             Start(f, 6, 1);
             f.Key(Qt::Key_Tab);
             EXPECT_EQ(f.grid->Current(), At(7, 1));
             f.Key(Qt::Key_Tab);
             EXPECT_EQ(f.grid->Current(), At(1, 2)) << "wraps to the next row";
             f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Current(), At(7, 1));
             f.Key(Qt::Key_Down, Qt::ShiftModifier);
             f.Key(Qt::Key_Tab, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Selection(), Rect(6, 2, 6, 2)) << "always plain";
             EXPECT_TRUE(f.grid->hasFocus());
         }},
        {"K11",
         [](TGridFixture &f) {
             // Tab on the last cell and Shift+Tab on the first pass the focus out of the grid
             // without moving the current cell. An open editor is committed first, so the typed z
             // lands in (7, 29).
             AddOptions(f, {goTabs});
             Start(f, 7, 29);
             f.Key(Qt::Key_Tab);
             EXPECT_TRUE(f.after->hasFocus());
             EXPECT_EQ(f.grid->Current(), At(7, 29));
             f.grid->setFocus();
             Start(f, 1, 1);
             f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
             EXPECT_FALSE(f.grid->hasFocus()) << "Shift+Tab at the first cell leaves the grid";
             EXPECT_EQ(f.grid->Current(), At(1, 1));
             // From the open editor: its text written, the focus on past the grid.
             AddOptions(f, {goEditing});
             f.grid->setFocus();
             Start(f, 7, 29);
             f.Key(Qt::Key_F2);
             f.Type(QStringLiteral("z"));
             f.Key(Qt::Key_Tab);
             EXPECT_TRUE(f.after->hasFocus());
             EXPECT_FALSE(f.EditorShown());
             EXPECT_EQ(f.grid->Cells(7, 29), QStringLiteral("z"));
         }},
        {"K12",
         [](TGridFixture &f) {
             // Without goTabs, Tab is plain focus navigation and leaves the current cell where it
             // is.
             Start(f, 3, 3);
             f.Key(Qt::Key_Tab);
             EXPECT_TRUE(f.after->hasFocus());
             EXPECT_EQ(f.grid->Current(), At(3, 3));
         }},
        {"K13",
         [](TGridFixture &f) {
             // F2 opens the editor on the cell's text with the caret at its end, position 3, and
             // nothing selected; Enter opens it too; with goRowSelect neither key opens it.
             AddOptions(f, {goEditing});
             f.grid->SetCells(2, 3, QStringLiteral("abc"));
             Start(f, 2, 3);
             f.Key(Qt::Key_F2);
             ASSERT_TRUE(f.EditorShown());
             EXPECT_EQ(EditorText(f), QStringLiteral("abc"));
             EXPECT_EQ(f.Editor()->SelStart(), 3);
             EXPECT_EQ(f.Editor()->SelLength(), 0);
             EXPECT_TRUE(f.Editor()->hasFocus());
             f.Key(Qt::Key_Escape);
             f.Key(Qt::Key_Return);
             EXPECT_TRUE(f.EditorShown()) << "Enter opens it too";
             f.Key(Qt::Key_Escape);
             AddOptions(f, {goRowSelect});
             f.Key(Qt::Key_F2);
             f.Key(Qt::Key_Return);
             EXPECT_FALSE(f.EditorShown()) << "not with goRowSelect";
         }},
        {"K14",
         [](TGridFixture &f) {
             // A printable key opens the editor and replaces the old text with that character,
             // caret after it; further keys type on.
             AddOptions(f, {goEditing});
             f.grid->SetCells(2, 3, QStringLiteral("old"));
             Start(f, 2, 3);
             f.Type(QStringLiteral("x"));
             ASSERT_TRUE(f.EditorShown());
             EXPECT_EQ(EditorText(f), QStringLiteral("x"));
             EXPECT_EQ(f.Editor()->SelStart(), 1);
             f.Type(QStringLiteral("yz"));
             EXPECT_EQ(EditorText(f), QStringLiteral("xyz")) << "typing goes on in the editor";
         }},
        {"K15",
         [](TGridFixture &f) {
             // Without goEditing added, F2 and typing leave editor mode off, and Enter is handed
             // on as dialog key 13.
             f.Key(Qt::Key_F2);
             f.Type(QStringLiteral("x"));
             EXPECT_FALSE(f.grid->EditorMode());
             f.grid->Log.clear();
             f.Key(Qt::Key_Return);
             EXPECT_EQ(f.grid->Log, QStringList({"DialogKey 13"})) << "Enter goes to the dialog";
         }},
        {"K16",
         [](TGridFixture &f) {
             // Escape with no editor open is handed on as dialog key 27.
             f.Key(Qt::Key_Escape);
             EXPECT_EQ(f.grid->Log, QStringList({"DialogKey 27"}));
         }},
        {"K17",
         [](TGridFixture &f) {
             // Shift+arrows grow the selection from the anchor, the clicked (2, 2), while the
             // current cell is the moving corner. Two Shift+Ups from (3, 3) cross the anchor, and
             // the rectangle is normalized to rows 1 to 2.
             f.Click(2, 2);
             f.Key(Qt::Key_Down, Qt::ShiftModifier);
             f.Key(Qt::Key_Right, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Selection(), Rect(2, 2, 3, 3));
             EXPECT_EQ(f.grid->Current(), At(3, 3));
             EXPECT_EQ(f.grid->Anchor(), At(2, 2));
             f.Key(Qt::Key_Up, Qt::ShiftModifier);
             f.Key(Qt::Key_Up, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Selection(), Rect(2, 1, 3, 2)) << "the anchor holds";
         }},
        {"K18",
         [](TGridFixture &f) {
             // A plain arrow after extending moves on from the current cell (3, 3) and resets both
             // the selection and the anchor to the new cell.
             f.Click(2, 2);
             f.Key(Qt::Key_Down, Qt::ShiftModifier);
             f.Key(Qt::Key_Right, Qt::ShiftModifier);
             f.Key(Qt::Key_Down);
             EXPECT_EQ(f.grid->Selection(), Rect(3, 4, 3, 4));
             EXPECT_EQ(f.grid->Anchor(), At(3, 4));
         }},
        {"K19",
         [](TGridFixture &f) {
             // With goEditing, Shift gives no extension: the selection is just the cell moved to.
             AddOptions(f, {goEditing});
             Start(f, 2, 2);
             f.Key(Qt::Key_Down, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Selection(), Rect(2, 3, 2, 3));
         }},
        {"K20",
         [](TGridFixture &f) {
             // With goRowSelect, the extended selection spans all normal columns, 1 to 7, over
             // rows 2 to 4.
             AddOptions(f, {goRowSelect});
             Start(f, 3, 2);
             f.Key(Qt::Key_Down, Qt::ShiftModifier);
             f.Key(Qt::Key_Down, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Selection(), Rect(1, 2, 7, 4));
         }},
    };
    return rules;
}

// ---- keys with the editor open

// Opens the editor on (col, row) holding Text and types Typed into it.
void Edit(TGridFixture &f, int col, int row, const QString &text, const QString &typed)
{
    // A failed ASSERT here returns only from Edit, so the calling rule goes on. The log is cleared
    // last, so the rule sees only what its own key or click causes.
    AddOptions(f, {goEditing});
    f.grid->SetCells(col, row, text);
    Start(f, col, row);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.EditorShown());
    f.Type(typed);
    f.grid->Log.clear();
}

const std::vector<TRule> &EditorRules()
{
    static const std::vector<TRule> rules = {
        {"E1",
         [](TGridFixture &f) {
             // Enter commits through SetEditText, closes the editor, keeps the current cell and
             // returns the focus to the grid.
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             f.Key(Qt::Key_Return);
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abc"}));
             EXPECT_FALSE(f.EditorShown());
             EXPECT_EQ(f.grid->Current(), At(2, 3));
             EXPECT_EQ(f.grid->Cells(2, 3), QStringLiteral("abc"));
             EXPECT_TRUE(f.grid->hasFocus());
         }},
        {"E2",
         [](TGridFixture &f) {
             // Escape discards the typed c without calling SetEditText; the cell keeps ab.
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             f.Key(Qt::Key_Escape);
             EXPECT_TRUE(f.grid->Log.isEmpty());
             EXPECT_FALSE(f.EditorShown());
             EXPECT_EQ(f.grid->Cells(2, 3), QStringLiteral("ab"));
             EXPECT_TRUE(f.grid->hasFocus());
         }},
        {"E3",
         [](TGridFixture &f) {
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             // An arrow commits before it moves: SetEditText comes ahead of SelectCell in the log.
             f.Key(Qt::Key_Down);
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abc", "SelectCell 2,4"}));
             EXPECT_EQ(f.grid->Current(), At(2, 4));
             EXPECT_FALSE(f.EditorShown());
         }},
        {"E4",
         [](TGridFixture &f) {
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             // The commit still happens when the move is vetoed; the editor closes and the current
             // cell stays.
             f.grid->Veto = At(2, 4);
             f.Key(Qt::Key_Down);
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abc", "SelectCell 2,4"}));
             EXPECT_EQ(f.grid->Current(), At(2, 3));
             EXPECT_FALSE(f.EditorShown());
         }},
        {"E5",
         [](TGridFixture &f) {
             // With goAlwaysShowEditor, the editor opens when the grid gets the focus and moves
             // with the current cell, taking the text and rectangle of (2, 2). Right at the end of
             // the text leaves the cell; Left with the caret after a typed q stays inside it.
             AddOptions(f, {goEditing, goAlwaysShowEditor});
             f.grid->SetCells(2, 2, QStringLiteral("two"));
             f.after->setFocus();
             Start(f, 2, 1);
             f.grid->setFocus();
             ASSERT_TRUE(f.EditorShown()) << "shows when the grid gains the focus";
             EXPECT_TRUE(f.Editor()->hasFocus());
             f.Key(Qt::Key_Down);
             EXPECT_TRUE(f.EditorShown()) << "and follows the move";
             EXPECT_EQ(f.grid->Current(), At(2, 2));
             EXPECT_EQ(EditorText(f), QStringLiteral("two"));
             EXPECT_EQ(f.Editor()->geometry(), ToQRect(f.grid->CellRect(2, 2)));
             f.Key(Qt::Key_Right);
             EXPECT_EQ(f.grid->Current(), At(3, 2)) << "Right at the end of the text leaves the cell";
             f.Type(QStringLiteral("q"));
             f.Key(Qt::Key_Left);
             EXPECT_EQ(f.grid->Current(), At(3, 2)) << "Left inside the text stays in the editor";
         }},
        {"E6",
         [](TGridFixture &f) {
             // Enter commits and at once reopens the editor on the same cell; Escape then restores
             // the cell's committed text instead of closing.
             AddOptions(f, {goEditing, goAlwaysShowEditor});
             f.grid->SetCells(2, 3, QStringLiteral("ab"));
             Start(f, 2, 3);
             f.after->setFocus();
             f.grid->setFocus();
             ASSERT_TRUE(f.EditorShown());
             f.Type(QStringLiteral("c"));
             f.Key(Qt::Key_Return);
             EXPECT_EQ(f.grid->Cells(2, 3), QStringLiteral("abc"));
             EXPECT_TRUE(f.EditorShown()) << "open again on the same cell";
             f.Type(QStringLiteral("zz"));
             f.Key(Qt::Key_Escape);
             EXPECT_TRUE(f.EditorShown());
             EXPECT_EQ(EditorText(f), QStringLiteral("abc")) << "with the cell's text";
             EXPECT_EQ(f.grid->Cells(2, 3), QStringLiteral("abc"));
         }},
        {"E7",
         [](TGridFixture &f) {
             // Losing the focus to another widget commits the edit once and closes the editor.
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             QTest::mouseClick(f.after, Qt::LeftButton);
             f.after->setFocus();
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abc"}));
             EXPECT_FALSE(f.EditorShown());
             EXPECT_TRUE(f.after->hasFocus());
         }},
        {"E8",
         [](TGridFixture &f) {
             // Scrolling with the bar commits before TopLeftChanged, and a wheel notch down
             // commits before moving to row 4; the ssBoth below gives the grid its vertical bar.
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             f.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abc", "TopLeftChanged 1,2"}));
             EXPECT_FALSE(f.EditorShown());
             f.Key(Qt::Key_F2);
             f.Type(QStringLiteral("d"));
             f.grid->Log.clear();
             f.Wheel(-120, f.Centre(2, 5));
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abcd", "SelectCell 2,4"}));
             EXPECT_FALSE(f.EditorShown());
         },
         ssBoth},
        {"E9",
         [](TGridFixture &f) {
             // EditLimit 3 binds typing only: a loaded five-character text stays whole and can
             // shrink, but typing into an empty cell stops at abc.
             f.grid->EditLimit = 3;
             f.grid->SetCells(2, 3, QStringLiteral("12345"));
             Edit(f, 2, 3, QStringLiteral("12345"), QStringLiteral("6"));
             EXPECT_EQ(EditorText(f), QStringLiteral("12345")) << "loaded text is never cut";
             f.Key(Qt::Key_Backspace);
             EXPECT_EQ(EditorText(f), QStringLiteral("1234")) << "deleting stays possible";
             f.Key(Qt::Key_Escape);
             f.grid->SetCells(2, 3, QString());
             f.Key(Qt::Key_F2);
             f.Type(QStringLiteral("abcdef"));
             EXPECT_EQ(EditorText(f), QStringLiteral("abc"));
         }},
        {"E10",
         [](TGridFixture &f) {
             // The caret goes to position 0 so typing starts at the mask's first place. The letter
             // is refused, leaving two digits and one empty place, which EditText keeps as _ and
             // Text reads as a space.
             f.grid->EditMask = QStringLiteral("!999;1;_");
             Edit(f, 2, 3, QString(), QString());
             f.Editor()->SetSelStart(0);
             f.Type(QStringLiteral("1a2"));
             EXPECT_EQ(f.Editor()->EditMask(), QStringLiteral("!999;1;_"));
             EXPECT_EQ(f.Editor()->EditText(), QStringLiteral("12_")) << "the mask lets digits in only";
             EXPECT_EQ(EditorText(f), QStringLiteral("12 ")) << "an empty position reads as a blank";
         }},
    };
    return rules;
}

// ---- mouse

const std::vector<TRule> &MouseRules()
{
    static const std::vector<TRule> rules = {
        {"M1",
         [](TGridFixture &f) {
             // A press selects its cell at once and holds gsSelecting until the release; with
             // goEditing a press never enters gsSelecting.
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(3, 4));
             EXPECT_EQ(f.grid->Current(), At(3, 4));
             EXPECT_EQ(f.grid->Selection(), Rect(3, 4, 3, 4));
             EXPECT_EQ(f.grid->GridState(), gsSelecting);
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(3, 4));
             EXPECT_EQ(f.grid->GridState(), gsNormal);
             AddOptions(f, {goEditing});
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(5, 5));
             EXPECT_EQ(f.grid->GridState(), gsNormal) << "no extending with goEditing";
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(5, 5));
         }},
        {"M2",
         [](TGridFixture &f) {
             // Shift+click extends from the anchor set by the first click, and the clicked cell
             // becomes current.
             f.Click(3, 4);
             f.Click(5, 6, Qt::ShiftModifier);
             EXPECT_EQ(f.grid->Selection(), Rect(3, 4, 5, 6));
             EXPECT_EQ(f.grid->Current(), At(5, 6));
             EXPECT_EQ(f.grid->Anchor(), At(3, 4));
         }},
        {"M3",
         [](TGridFixture &f) {
             // Dragging asks SelectCell once per cell entered; the last move stays inside (4, 3),
             // so no fourth request is logged.
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 2));
             QTest::mouseMove(f.grid->viewport(), f.Centre(3, 3));
             QTest::mouseMove(f.grid->viewport(), f.Centre(4, 3));
             QTest::mouseMove(f.grid->viewport(), f.Centre(4, 3) + QPoint(5, 2));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(4, 3) + QPoint(5, 2));
             EXPECT_EQ(f.grid->Selection(), Rect(2, 2, 4, 3));
             EXPECT_EQ(f.grid->Current(), At(4, 3));
             EXPECT_EQ(f.grid->Log, QStringList({"SelectCell 2,2", "SelectCell 3,3", "SelectCell 4,3"}));
         }},
        {"M4",
         [](TGridFixture &f) {
             // Without goRangeSelect a press does not start gsSelecting, yet the drag still moves
             // the current cell, and the selection stays one cell.
             RemoveOptions(f, {goRangeSelect});
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 2));
             EXPECT_EQ(f.grid->GridState(), gsNormal);
             QTest::mouseMove(f.grid->viewport(), f.Centre(4, 3));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(4, 3));
             EXPECT_EQ(f.grid->Current(), At(4, 3));
             EXPECT_EQ(f.grid->Selection(), Rect(4, 3, 4, 3));
         }},
        {"M5",
         [](TGridFixture &f) {
             // A vetoed press leaves the current cell at (1, 1) and starts no selecting.
             f.grid->Veto = At(3, 4);
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(3, 4));
             EXPECT_EQ(f.grid->Current(), At(1, 1));
             EXPECT_EQ(f.grid->GridState(), gsNormal);
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(3, 4));
         }},
        {"M6",
         [](TGridFixture &f) {
             // The manual timer service lets Advance alone fire the drag timer. The pointer at y
             // 205, below the 200-pixel client, first puts the current cell on row 9, whose bottom
             // is exactly 200. Then 60 of Advance scrolls one row, giving top 2 and row 10, and
             // 120 more scrolls two rows, giving top 4 and row 12. After the release, another 120
             // scrolls nothing.
             TManualTimerService timers;
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 5));
             const QPoint below(f.Centre(2, 5).x(), 205); // below the client, the button held
             QTest::mouseMove(f.grid->viewport(), below);
             EXPECT_EQ(f.grid->Current(), At(2, 9)) << "the last whole row";
             EXPECT_EQ(f.grid->TopRow(), 1);
             timers.Advance(60);
             EXPECT_EQ(f.grid->TopRow(), 2);
             EXPECT_EQ(f.grid->Current(), At(2, 10));
             timers.Advance(120);
             EXPECT_EQ(f.grid->TopRow(), 4);
             EXPECT_EQ(f.grid->Selection(), Rect(2, 5, 2, 12));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, below);
             timers.Advance(120);
             EXPECT_EQ(f.grid->TopRow(), 4) << "the release stops it";
         }},
        {"M7",
         [](TGridFixture &f) {
             // A click that gives the grid the focus does not open the editor; a second click on
             // the current cell does; a click with Ctrl does not.
             AddOptions(f, {goEditing});
             f.after->setFocus();
             f.Click(1, 1);
             EXPECT_FALSE(f.grid->EditorMode()) << "the grid was not focused before the press";
             f.Click(1, 1);
             EXPECT_TRUE(f.EditorShown());
             f.Key(Qt::Key_Escape);
             f.Click(1, 1, Qt::ControlModifier);
             EXPECT_FALSE(f.grid->EditorMode()) << "not with a modifier";
         }},
        {"M8",
         [](TGridFixture &f) {
             // Clicking another cell commits the edit first, then moves.
             Edit(f, 2, 3, QStringLiteral("ab"), QStringLiteral("c"));
             f.Click(4, 5);
             EXPECT_EQ(f.grid->Log, QStringList({"SetEditText 2,3 abc", "SelectCell 4,5"}));
             EXPECT_FALSE(f.EditorShown());
             EXPECT_EQ(f.grid->Current(), At(4, 5));
         }},
        {"M9",
         [](TGridFixture &f) {
             // Clicks on the fixed column and the fixed row change neither the current cell nor
             // the selection and ask no SelectCell.
             f.Click(3, 3);
             f.grid->Log.clear();
             f.Click(0, 4);
             f.Click(4, 0);
             EXPECT_EQ(f.grid->Current(), At(3, 3));
             EXPECT_EQ(f.grid->Selection(), Rect(3, 3, 3, 3));
             EXPECT_TRUE(f.grid->Log.isEmpty());
         }},
        {"M10",
         [](TGridFixture &f) {
             // With goFixedColClick, a press on a fixed-column cell draws it pressed only while
             // the pointer stays over that cell, and the release clears it; a fixed-row cell stays
             // unpressed without goFixedRowClick.
             AddOptions(f, {goFixedColClick});
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(0, 3));
             EXPECT_TRUE(f.grid->CellDrawState(0, 3).Contains(gdPressed));
             QTest::mouseMove(f.grid->viewport(), f.Centre(0, 5));
             EXPECT_FALSE(f.grid->CellDrawState(0, 3).Contains(gdPressed)) << "pointer off the cell";
             QTest::mouseMove(f.grid->viewport(), f.Centre(0, 3));
             EXPECT_TRUE(f.grid->CellDrawState(0, 3).Contains(gdPressed));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(0, 3));
             EXPECT_FALSE(f.grid->CellDrawState(0, 3).Contains(gdPressed));
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(3, 0));
             EXPECT_FALSE(f.grid->CellDrawState(3, 0).Contains(gdPressed)) << "fixed rows need goFixedRowClick";
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(3, 0));
         }},
        {"M11",
         [](TGridFixture &f) {
             // Hot tracking marks a fixed cell under the pointer only if it is clickable: row-0
             // cells are, through goFixedRowClick, and column-0 cells are not here. Moving off
             // clears the mark.
             AddOptions(f, {goFixedRowClick, goFixedHotTrack});
             QTest::mouseMove(f.grid->viewport(), f.Centre(3, 0));
             EXPECT_TRUE(f.grid->CellDrawState(3, 0).Contains(gdHotTrack));
             QTest::mouseMove(f.grid->viewport(), f.Centre(3, 2));
             EXPECT_FALSE(f.grid->CellDrawState(3, 0).Contains(gdHotTrack));
             QTest::mouseMove(f.grid->viewport(), f.Centre(0, 2));
             EXPECT_FALSE(f.grid->CellDrawState(0, 2).Contains(gdHotTrack)) << "not clickable";
         }},
        {"M12",
         [](TGridFixture &f) {
             // With three columns the cells end at x 150, so a click at 250 lands on no cell: the
             // grid takes the focus, but nothing moves or is logged.
             f.grid->SetColCount(3);
             f.after->setFocus();
             QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(250, 50));
             EXPECT_TRUE(f.grid->hasFocus());
             EXPECT_EQ(f.grid->Current(), At(1, 1));
             EXPECT_TRUE(f.grid->Log.isEmpty());
         }},
        {"M13",
         [](TGridFixture &f) {
             // A double click fires OnDblClick once. Only its first press moves the current cell,
             // so one SelectCell is logged, and the grid ends in gsNormal.
             int clicks = 0;
             f.grid->OnDblClick = [&](TObject *) { ++clicks; };
             f.DoubleClick(3, 3);
             EXPECT_EQ(clicks, 1);
             EXPECT_EQ(f.grid->Current(), At(3, 3)) << "the first press's move";
             EXPECT_EQ(f.grid->Log, QStringList({"SelectCell 3,3"}));
             EXPECT_EQ(f.grid->GridState(), gsNormal);
         }},
    };
    return rules;
}

// ---- sizing and moving

TGridState SizingAt(TGridFixture &f, int x, int y, int *index = nullptr)
{
    // Only the state and, if asked for, the index are returned; the pos and ofs from
    // CalcSizingState are dropped.
    TGridState state;
    int i, pos, ofs;
    f.grid->CalcSizingState(x, y, state, i, pos, ofs);
    if (index)
        *index = i;
    return state;
}

const std::vector<TRule> &SizingRules()
{
    static const std::vector<TRule> rules = {
        {"S1",
         [](TGridFixture &f) {
             // Column 2 ends at 50 + 50 + 50 = 150. Points from 147 to 153 are on its sizing edge,
             // while 146 and 154 are not. The hit is taken only in the fixed row, y under 20, and
             // the fixed column's own edge at 50 does not size. The cursor follows the same zone.
             AddOptions(f, {goColSizing});
             int index = -1;
             EXPECT_EQ(SizingAt(f, 147, 10, &index), gsColSizing); // column 2 ends at 150
             EXPECT_EQ(index, 2);
             EXPECT_EQ(SizingAt(f, 153, 10, &index), gsColSizing);
             EXPECT_EQ(index, 2);
             EXPECT_EQ(SizingAt(f, 146, 10), gsNormal) << "4 pixels away";
             EXPECT_EQ(SizingAt(f, 154, 10), gsNormal);
             EXPECT_EQ(SizingAt(f, 149, 30), gsNormal) << "not in a fixed row";
             EXPECT_EQ(SizingAt(f, 49, 10), gsNormal) << "the fixed column is no normal column";
             QTest::mouseMove(f.grid->viewport(), QPoint(149, 10));
             EXPECT_EQ(f.grid->Cursor(), crHSplit);
             QTest::mouseMove(f.grid->viewport(), QPoint(125, 10));
             EXPECT_EQ(f.grid->Cursor(), crDefault);
             RemoveOptions(f, {goColSizing});
             EXPECT_EQ(SizingAt(f, 149, 10), gsNormal);
         }},
        {"S2",
         [](TGridFixture &f) {
             // Row 3 ends at 4 x 20 = 80, so 78 is on its edge and 76 is not; the hit is taken
             // only in the fixed column, x under 50.
             AddOptions(f, {goRowSizing});
             int index = -1;
             EXPECT_EQ(SizingAt(f, 20, 78, &index), gsRowSizing); // row 3 ends at 80
             EXPECT_EQ(index, 3);
             EXPECT_EQ(SizingAt(f, 20, 76), gsNormal);
             EXPECT_EQ(SizingAt(f, 70, 79), gsNormal) << "not in a fixed column";
             QTest::mouseMove(f.grid->viewport(), QPoint(20, 79));
             EXPECT_EQ(f.grid->Cursor(), crVSplit);
         }},
        {"S3",
         [](TGridFixture &f) {
             // With column 2 only 6 wide, the edges at 100 and 106 are both 3 away from 103, and
             // the tie goes to column 1. At 104, column 2's edge is nearer, 2 against 4.
             AddOptions(f, {goColSizing});
             f.grid->SetColWidths(2, 6); // edges at 106 (column 2) and 100 (column 1)
             int index = -1;
             EXPECT_EQ(SizingAt(f, 103, 10, &index), gsColSizing);
             EXPECT_EQ(index, 1) << "a tie takes the lower index";
             SizingAt(f, 104, 10, &index);
             EXPECT_EQ(index, 2) << "the nearer edge";
         }},
        {"S4",
         [](TGridFixture &f) {
             // The drag from 149 to 169 adds 20, so width 50 becomes 70, but only at the release,
             // which logs ColWidthsChanged once. The second drag, 109 to the left, would go below
             // zero and is clamped to 1.
             AddOptions(f, {goColSizing});
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, QPoint(149, 10));
             EXPECT_EQ(f.grid->GridState(), gsColSizing);
             QTest::mouseMove(f.grid->viewport(), QPoint(160, 10));
             QTest::mouseMove(f.grid->viewport(), QPoint(169, 10));
             EXPECT_EQ(f.grid->ColWidths(2), 50) << "applied at the release only";
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, QPoint(169, 10));
             EXPECT_EQ(f.grid->ColWidths(2), 70);
             EXPECT_EQ(f.grid->Log, QStringList({"ColWidthsChanged"}));
             EXPECT_EQ(f.grid->GridState(), gsNormal);
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, QPoint(169, 10));
             QTest::mouseMove(f.grid->viewport(), QPoint(60, 10));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
             EXPECT_EQ(f.grid->ColWidths(2), 1) << "at least 1 pixel";
         }},
        {"S5",
         [](TGridFixture &f) {
             // Losing the focus or the mouse capture mid-drag drops back to gsNormal and discards
             // the new size, logging nothing.
             AddOptions(f, {goColSizing, goRowSizing});
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, QPoint(149, 10));
             QTest::mouseMove(f.grid->viewport(), QPoint(180, 10));
             f.after->setFocus();
             EXPECT_EQ(f.grid->GridState(), gsNormal);
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, QPoint(180, 10));
             EXPECT_EQ(f.grid->ColWidths(2), 50) << "focus lost";
             f.grid->setFocus();
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 79));
             QTest::mouseMove(f.grid->viewport(), QPoint(20, 95));
             f.probe->SetMouseCapture(true);
             EXPECT_EQ(f.grid->GridState(), gsNormal);
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
             EXPECT_EQ(f.grid->RowHeights(3), 20) << "capture lost";
             f.probe->SetMouseCapture(false);
             EXPECT_TRUE(f.grid->Log.isEmpty());
         }},
        {"S6",
         [](TGridFixture &f) {
             // Pressing column 2's header and releasing over column 4 moves the column, with its
             // width and cells, before OnColumnMoved fires. The current cell keeps its indexes,
             // (3, 4), rather than following the moved column.
             AddOptions(f, {goColMoving});
             f.grid->SetColWidths(2, 60);
             f.grid->SetCells(2, 1, QStringLiteral("two"));
             int fired = 0;
             f.grid->OnColumnMoved = [&](TObject *, int from, int to) {
                 EXPECT_EQ(f.grid->Cells(to, 1), QStringLiteral("two")) << "cells moved before the event";
                 ++fired;
                 EXPECT_EQ(from, 2);
             };
             Start(f, 3, 4);
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 0));
             EXPECT_EQ(f.grid->GridState(), gsColMoving);
             QTest::mouseMove(f.grid->viewport(), f.Centre(4, 0));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(4, 0));
             EXPECT_EQ(f.grid->Log, QStringList({"ColumnMoved 2,4"}));
             EXPECT_EQ(fired, 1);
             EXPECT_EQ(f.grid->ColWidths(4), 60);
             EXPECT_EQ(f.grid->ColWidths(2), 50);
             EXPECT_EQ(f.grid->Cells(4, 1), QStringLiteral("two"));
             EXPECT_EQ(f.grid->Current(), At(3, 4)) << "indexes kept";
             EXPECT_EQ(f.grid->GridState(), gsNormal);
         }},
        {"S7",
         [](TGridFixture &f) {
             // Rows move the same way from the fixed column: row 2's height of 30 and its text
             // arrive at row 5.
             AddOptions(f, {goRowMoving});
             f.grid->SetRowHeights(2, 30);
             f.grid->SetCells(1, 2, QStringLiteral("row two"));
             f.grid->Log.clear();
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(0, 2));
             EXPECT_EQ(f.grid->GridState(), gsRowMoving);
             QTest::mouseMove(f.grid->viewport(), f.Centre(0, 5));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(0, 5));
             EXPECT_EQ(f.grid->Log, QStringList({"RowMoved 2,5"}));
             EXPECT_EQ(f.grid->RowHeights(5), 30);
             EXPECT_EQ(f.grid->Cells(1, 5), QStringLiteral("row two"));
         }},
        {"S8",
         [](TGridFixture &f) {
             // A drag brought back to its start, or released below the client at y 240, moves
             // nothing.
             AddOptions(f, {goColMoving});
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 0));
             QTest::mouseMove(f.grid->viewport(), f.Centre(4, 0));
             QTest::mouseMove(f.grid->viewport(), f.Centre(2, 0));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 0));
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 0));
             QTest::mouseMove(f.grid->viewport(), QPoint(f.Centre(4, 0).x(), 240));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, QPoint(f.Centre(4, 0).x(), 240));
             EXPECT_TRUE(f.grid->Log.isEmpty());
             EXPECT_EQ(f.grid->GridState(), gsNormal);
         }},
        {"S9",
         [](TGridFixture &f) {
             // Holding the pointer past the right edge scrolls columns on the timer: 60 of Advance
             // gives LeftCol 2, and 600 more stops at MaxLeftCol 3. With LeftCol 3, x 299 lies in
             // column 7, which spans 250 to 300, so the drop moves column 2 to 7.
             AddOptions(f, {goColMoving});
             TManualTimerService timers;
             QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.Centre(2, 0));
             QTest::mouseMove(f.grid->viewport(), QPoint(310, 10));
             EXPECT_EQ(f.grid->LeftCol(), 1);
             timers.Advance(60);
             EXPECT_EQ(f.grid->LeftCol(), 2);
             timers.Advance(600);
             EXPECT_EQ(f.grid->LeftCol(), 3) << "MaxLeftCol";
             QTest::mouseMove(f.grid->viewport(), QPoint(299, 10));
             QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, QPoint(299, 10));
             EXPECT_EQ(f.grid->Log.filter("ColumnMoved"), QStringList({"ColumnMoved 2,7"}));
         }},
    };
    return rules;
}

// ---- wheel

const std::vector<TRule> &WheelRules()
{
    static const std::vector<TRule> rules = {
        {"W1",
         [](TGridFixture &f) {
             // A notch toward the user, -120, moves the current cell one row down and scrolls it
             // into view: row 10 needs top row 2.
             Start(f, 2, 9);
             f.Wheel(-120);
             EXPECT_EQ(f.grid->Current(), At(2, 10));
             EXPECT_EQ(f.grid->TopRow(), 2) << "shown";
         }},
        {"W2",
         [](TGridFixture &f) {
             Start(f, 2, 5);
             f.Wheel(120);
             EXPECT_EQ(f.grid->Current(), At(2, 4));
         }},
        {"W3",
         [](TGridFixture &f) {
             // At the last and at the first row the wheel does nothing and asks no SelectCell.
             Start(f, 2, 29);
             f.Wheel(-120);
             EXPECT_EQ(f.grid->Current(), At(2, 29));
             Start(f, 2, 1);
             f.Wheel(120);
             EXPECT_EQ(f.grid->Current(), At(2, 1));
             EXPECT_TRUE(f.grid->Log.isEmpty());
         }},
        {"W4",
         [](TGridFixture &f) {
             // Movement is by whole notches of 120: -240 moves two rows, and two halves of -60 add
             // up to one row.
             Start(f, 2, 5);
             f.Wheel(-240);
             EXPECT_EQ(f.grid->Current(), At(2, 7));
             f.Wheel(-60);
             EXPECT_EQ(f.grid->Current(), At(2, 7));
             f.Wheel(-60);
             EXPECT_EQ(f.grid->Current(), At(2, 8));
         }},
        {"W5",
         [](TGridFixture &f) {
             // The same Shift wheel event is sent twice. When the move is vetoed it is still
             // accepted; with the veto cleared, it moves one row as a plain notch does.
             Start(f, 2, 5);
             f.grid->Veto = At(2, 6);
             QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::ShiftModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(f.grid->viewport(), &wheel);
             EXPECT_TRUE(wheel.isAccepted()) << "answers true";
             EXPECT_EQ(f.grid->Current(), At(2, 5));
             f.grid->Veto = At(-1, -1);
             QCoreApplication::sendEvent(f.grid->viewport(), &wheel);
             EXPECT_EQ(f.grid->Current(), At(2, 6)) << "modifiers change nothing";
         }},
    };
    return rules;
}

// ---- scrolling

const std::vector<TRule> &ScrollRules()
{
    static const std::vector<TRule> rules = {
        {"C1",
         [](TGridFixture &f) {
             // TopRow clamps to the range 1 through MaxTopRow 21. Setting the value it already has
             // logs nothing, so 50, then 21, then 0 log two changes. Scrolling never moves the
             // current cell.
             Start(f, 2, 3);
             f.grid->SetTopRow(50);
             EXPECT_EQ(f.grid->TopRow(), 21);
             f.grid->SetTopRow(21);
             f.grid->SetTopRow(0);
             EXPECT_EQ(f.grid->TopRow(), 1);
             EXPECT_EQ(f.grid->Log, QStringList({"TopLeftChanged 1,21", "TopLeftChanged 1,1"}));
             EXPECT_EQ(f.grid->Current(), At(2, 3));
         }},
        {"C2",
         [](TGridFixture &f) {
             // LeftCol clamps to the range 1 through 3, 3 being the largest left column at which
             // the columns up to 7 still fit.
             f.grid->SetLeftCol(10);
             EXPECT_EQ(f.grid->LeftCol(), 3);
             f.grid->SetLeftCol(0);
             EXPECT_EQ(f.grid->LeftCol(), 1);
             EXPECT_EQ(f.grid->Log, QStringList({"TopLeftChanged 3,1", "TopLeftChanged 1,1"}));
         }},
        {"C3",
         [](TGridFixture &f) {
             // The bar's actions map to rows: a single step is one row, a page step is
             // VisibleRowCount rows, and the maximum is MaxTopRow. None of them moves the current
             // cell.
             QScrollBar *bar = f.grid->verticalScrollBar();
             bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             EXPECT_EQ(f.grid->TopRow(), 2);
             const int page = f.grid->VisibleRowCount();
             bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
             EXPECT_EQ(f.grid->TopRow(), 2 + page);
             bar->triggerAction(QAbstractSlider::SliderToMaximum);
             EXPECT_EQ(f.grid->TopRow(), f.grid->Layout().MaxTopRow());
             EXPECT_EQ(f.grid->Current(), At(1, 1)) << "no move";
         },
         ssBoth},
        {"C4",
         [](TGridFixture &f) {
             // With goThumbTracking, the top row follows the thumb while it is held down.
             AddOptions(f, {goThumbTracking});
             QScrollBar *bar = f.grid->verticalScrollBar();
             bar->setSliderDown(true);
             bar->setSliderPosition(5);
             EXPECT_EQ(f.grid->TopRow(), 5);
             bar->setSliderPosition(7);
             EXPECT_EQ(f.grid->TopRow(), 7);
             bar->setSliderDown(false);
         },
         ssBoth},
        {"C5",
         [](TGridFixture &f) {
             // Without it, the top row waits for the thumb's release and logs one change, for the
             // final position 7.
             QScrollBar *bar = f.grid->verticalScrollBar();
             bar->setSliderDown(true);
             bar->setSliderPosition(5);
             bar->setSliderPosition(7);
             EXPECT_EQ(f.grid->TopRow(), 1);
             bar->setSliderDown(false);
             EXPECT_EQ(f.grid->TopRow(), 7);
             EXPECT_EQ(f.grid->Log, QStringList({"TopLeftChanged 1,7"}));
         },
         ssBoth},
        {"C6",
         [](TGridFixture &f) {
             // With five rows everything fits, so the vertical bar hides and the top row is the
             // first normal row. Back at 30 rows, ssHorizontal still keeps the vertical bar
             // hidden.
             EXPECT_TRUE(f.grid->verticalScrollBar()->isVisible());
             f.grid->SetRowCount(5);
             QCoreApplication::processEvents();
             EXPECT_FALSE(f.grid->verticalScrollBar()->isVisible());
             EXPECT_EQ(f.grid->TopRow(), f.grid->FixedRows());
             f.grid->SetRowCount(30);
             f.grid->SetScrollBars(ssHorizontal);
             QCoreApplication::processEvents();
             EXPECT_FALSE(f.grid->verticalScrollBar()->isVisible()) << "ScrollBars permitting";
         },
         ssBoth},
        {"C7",
         [](TGridFixture &f) {
             // Shrinking to 15 rows lowers MaxTopRow to 15 - 9 = 6 and pulls top row 21 down to
             // it. At 400 wide, the fixed column and all seven normal columns fit, 50 + 7 x 50, so
             // LeftCol returns to 1. At 400 high all rows fit, and TopRow returns to 1.
             f.grid->SetTopRow(21);
             f.grid->SetRowCount(15);
             EXPECT_EQ(f.grid->TopRow(), 6);
             f.grid->SetLeftCol(3);
             f.grid->resize(400, 200);
             EXPECT_EQ(f.grid->LeftCol(), 1);
             f.grid->resize(300, 400);
             EXPECT_EQ(f.grid->TopRow(), 1);
         }},
    };
    return rules;
}

// ---- programmatic changes

template <class F> QString Raised(F &&f)
{
    // Returns the message of an EInvalidGridOperation thrown by f, or "nothing raised" when f
    // returns normally; any other exception passes through.
    try {
        f();
    } catch (const EInvalidGridOperation &e) {
        return e.Message();
    }
    return QStringLiteral("nothing raised");
}

const std::vector<TRule> &ProgramRules()
{
    static const std::vector<TRule> rules = {
        {"P1",
         [](TGridFixture &f) {
             // SetCol and SetRow ask SelectCell as a user move does and scroll the cell into view,
             // row 20 needing top 12. Column 0, a fixed one, and row 30, one past the end, both
             // raise. A veto leaves the current cell where it is.
             f.grid->SetCol(3);
             f.grid->SetRow(20);
             EXPECT_EQ(f.grid->Log.filter("SelectCell"), QStringList({"SelectCell 3,1", "SelectCell 3,20"}));
             EXPECT_EQ(f.grid->TopRow(), 12) << "shown";
             const QString message = QStringLiteral("Grid index out of range");
             EXPECT_EQ(Raised([&] { f.grid->SetCol(0); }), message);
             EXPECT_EQ(Raised([&] { f.grid->SetRow(30); }), message);
             f.grid->Veto = At(4, 20);
             f.grid->SetCol(4);
             EXPECT_EQ(f.grid->Current(), At(3, 20)) << "a veto keeps it";
         }},
        {"P2",
         [](TGridFixture &f) {
             // None of these calls logs SelectCell. With the third argument false the anchor stays
             // at (3, 4), so the selection grows to (5, 6). The fourth argument alone decides
             // scrolling, giving top row 25 - 9 + 1 = 17. Column 0 raises.
             f.grid->MoveColRow(3, 4, true, true);
             f.grid->MoveColRow(5, 6, false, false);
             EXPECT_TRUE(f.grid->Log.isEmpty());
             EXPECT_EQ(f.grid->Selection(), Rect(3, 4, 5, 6));
             f.grid->MoveColRow(2, 25, true, false);
             EXPECT_EQ(f.grid->TopRow(), 1);
             f.grid->MoveColRow(2, 25, true, true);
             EXPECT_EQ(f.grid->TopRow(), 17);
             EXPECT_EQ(Raised([&] { f.grid->MoveColRow(0, 3, true, true); }), QStringLiteral("Grid index out of range"));
         }},
        {"P3",
         [](TGridFixture &f) {
             // Reversed corners are normalized, with the anchor at the top-left and the current
             // cell at the bottom-right. An oversized rectangle is clipped to the normal cells,
             // and neither call scrolls or asks SelectCell.
             f.grid->SetSelection(Rect(5, 6, 2, 3));
             EXPECT_EQ(f.grid->Selection(), Rect(2, 3, 5, 6));
             EXPECT_EQ(f.grid->Anchor(), At(2, 3));
             EXPECT_EQ(f.grid->Current(), At(5, 6));
             f.grid->SetSelection(Rect(0, 0, 20, 40));
             EXPECT_EQ(f.grid->Selection(), Rect(1, 1, 7, 29));
             EXPECT_EQ(f.grid->TopRow(), 1) << "no scroll";
             EXPECT_TRUE(f.grid->Log.isEmpty()) << "no SelectCell";
         }},
        {"P4",
         [](TGridFixture &f) {
             // Shrinking to 10 rows pulls the current row to 9, the last, without SelectCell.
             // Cells past the cut survive and come back when the count grows again. A count of -1
             // raises; one row leaves no fixed row; zero rows are allowed.
             f.grid->SetCells(2, 25, QStringLiteral("kept"));
             Start(f, 2, 20);
             f.grid->SetRowCount(10);
             EXPECT_EQ(f.grid->Current(), At(2, 9));
             EXPECT_TRUE(f.grid->Log.filter("SelectCell").isEmpty());
             f.grid->SetRowCount(30);
             EXPECT_EQ(f.grid->Cells(2, 25), QStringLiteral("kept"));
             EXPECT_EQ(Raised([&] { f.grid->SetRowCount(-1); }), QStringLiteral("Grid index out of range"));
             f.grid->SetRowCount(1);
             EXPECT_EQ(f.grid->FixedRows(), 0);
             f.grid->SetRowCount(0);
             EXPECT_EQ(f.grid->RowCount(), 0);
         }},
        {"P5",
         [](TGridFixture &f) {
             // SetSelection leaves the current cell at (7, 3); shrinking to five columns clips it
             // to (4, 3) and the selection to column 4. Column 6's text comes back with the count,
             // and one column drops the fixed columns to zero.
             f.grid->SetCells(6, 2, QStringLiteral("kept"));
             Start(f, 6, 2);
             f.grid->SetSelection(Rect(4, 2, 7, 3));
             f.grid->SetColCount(5);
             EXPECT_EQ(f.grid->Current(), At(4, 3));
             EXPECT_EQ(f.grid->Selection(), Rect(4, 2, 4, 3));
             f.grid->SetColCount(8);
             EXPECT_EQ(f.grid->Cells(6, 2), QStringLiteral("kept"));
             f.grid->SetColCount(1);
             EXPECT_EQ(f.grid->FixedCols(), 0);
         }},
        {"P6",
         [](TGridFixture &f) {
             // Fixed counts must lie from 0 to one less than the count; failed calls leave both at
             // 1.
             EXPECT_EQ(Raised([&] { f.grid->SetFixedRows(30); }), QStringLiteral("FixedRows must be less than RowCount"));
             EXPECT_EQ(Raised([&] { f.grid->SetFixedRows(-1); }), QStringLiteral("FixedRows must be less than RowCount"));
             EXPECT_EQ(Raised([&] { f.grid->SetFixedCols(8); }), QStringLiteral("FixedCols must be less than ColCount"));
             EXPECT_EQ(f.grid->FixedRows(), 1);
             EXPECT_EQ(f.grid->FixedCols(), 1);
         }},
        {"P7",
         [](TGridFixture &f) {
             // Raising the fixed rows to 3 pushes the current row from 2 to 3 and the top row to 3
             // without SelectCell. Removing the fixed columns scrolls column 0 into view and
             // leaves the current cell as it was.
             Start(f, 2, 2);
             f.grid->SetTopRow(5);
             f.grid->SetFixedRows(3);
             EXPECT_EQ(f.grid->Current(), At(2, 3));
             EXPECT_EQ(f.grid->TopRow(), 3);
             EXPECT_TRUE(f.grid->Log.filter("SelectCell").isEmpty());
             f.grid->SetLeftCol(3);
             f.grid->SetFixedCols(0);
             EXPECT_EQ(f.grid->LeftCol(), 0) << "column 0 comes into view";
             EXPECT_EQ(f.grid->Current(), At(2, 3));
         }},
        {"P8",
         [](TGridFixture &f) {
             // A new default overrides the height set before it for a single row, and each default
             // change logs one change event.
             f.grid->SetRowHeights(4, 40);
             f.grid->Log.clear();
             f.grid->SetDefaultRowHeight(30);
             EXPECT_EQ(f.grid->RowHeights(4), 30);
             EXPECT_EQ(f.grid->RowHeights(29), 30);
             f.grid->SetDefaultColWidth(40);
             EXPECT_EQ(f.grid->ColWidths(7), 40);
             EXPECT_EQ(f.grid->Log, QStringList({"RowHeightsChanged", "ColWidthsChanged"}));
         }},
        {"P9",
         [](TGridFixture &f) {
             // Right-to-left mirrors x within the 300-pixel client: column 0 takes 250 to 300 and
             // column 1 takes 200 to 250, and hit testing follows. Column 2's sizing edge lies at
             // its left screen edge, 300 - 3 x 50 = 150.
             f.grid->ChangeGridOrientation(true);
             EXPECT_EQ(f.grid->CellRect(0, 0), TRect(250, 0, 300, 20));
             EXPECT_EQ(f.grid->CellRect(1, 1), TRect(200, 20, 250, 40));
             int col, row;
             f.grid->MouseToCell(290, 30, col, row);
             EXPECT_EQ(At(col, row), At(0, 1));
             AddOptions(f, {goColSizing});
             int index = -1;
             EXPECT_EQ(SizingAt(f, 151, 10, &index), gsColSizing) << "column 2's left screen edge";
             EXPECT_EQ(index, 2);
             EXPECT_TRUE(f.grid->horizontalScrollBar()->isRightToLeft());
         }},
    };
    return rules;
}

// ---- focus and painting states

const std::vector<TRule> &StateRules()
{
    static const std::vector<TRule> rules = {
        {"F1",
         [](TGridFixture &f) {
             // The current cell is drawn focused only while the grid has the focus, and Tab brings
             // the focus back to the grid.
             EXPECT_TRUE(f.grid->CellDrawState(1, 1).Contains(gdFocused));
             f.after->setFocus();
             EXPECT_FALSE(f.grid->CellDrawState(1, 1).Contains(gdFocused));
             f.Key(Qt::Key_Tab);
             EXPECT_TRUE(f.grid->hasFocus()) << "a Tab stop";
         }},
        {"F2",
         [](TGridFixture &f) {
             // Selected cells draw as selected, except the current cell, which draws focused only
             // unless goDrawFocusSelected is on, and selected when the grid lacks the focus.
             // goRowSelect adds gdRowSelected across the whole selected row, column 7 included.
             Start(f, 2, 2);
             f.grid->SetSelection(Rect(2, 2, 3, 3));
             using S = TGridDrawState;
             EXPECT_EQ(f.grid->CellDrawState(2, 2), S({gdSelected}));
             EXPECT_EQ(f.grid->CellDrawState(3, 3), S({gdFocused})) << "the focused current cell";
             EXPECT_EQ(f.grid->CellDrawState(0, 2), S({gdFixed}));
             EXPECT_EQ(f.grid->CellDrawState(4, 4), S());
             AddOptions(f, {goDrawFocusSelected});
             EXPECT_EQ(f.grid->CellDrawState(3, 3), S({gdSelected, gdFocused}));
             RemoveOptions(f, {goDrawFocusSelected});
             f.after->setFocus();
             EXPECT_EQ(f.grid->CellDrawState(3, 3), S({gdSelected}));
             f.grid->setFocus();
             AddOptions(f, {goRowSelect});
             EXPECT_EQ(f.grid->CellDrawState(3, 3), S({gdSelected, gdFocused, gdRowSelected}));
             EXPECT_EQ(f.grid->CellDrawState(7, 2), S({gdSelected, gdRowSelected}));
         }},
        {"F3",
         [](TGridFixture &f) {
             // At 290 x 190, column 5 spans 250 to 300 and row 9 spans 180 to 200, both partly
             // visible, and CellRect still gives their full rectangles; cells wholly outside get
             // an empty TRect. At top row 5, row 9 sits at 20 + 4 x 20 = 100. With three columns,
             // x 250 hits no cell and gives (-1, -1).
             f.grid->resize(290, 190); // column 5 and row 9 partly in view
             EXPECT_EQ(f.grid->CellRect(2, 3), TRect(100, 60, 150, 80));
             EXPECT_EQ(f.grid->CellRect(5, 3), TRect(250, 60, 300, 80)) << "whole while partly in view";
             EXPECT_EQ(f.grid->CellRect(2, 9), TRect(100, 180, 150, 200));
             EXPECT_EQ(f.grid->CellRect(6, 3), TRect()) << "right of the view";
             EXPECT_EQ(f.grid->CellRect(2, 10), TRect()) << "below the view";
             f.grid->SetTopRow(5);
             EXPECT_EQ(f.grid->CellRect(2, 3), TRect()) << "scrolled out";
             EXPECT_EQ(f.grid->CellRect(2, 9), TRect(100, 100, 150, 120));
             int col, row;
             f.grid->MouseToCell(125, 105, col, row);
             EXPECT_EQ(At(col, row), At(2, 9));
             f.grid->SetColCount(3);
             f.grid->MouseToCell(250, 105, col, row);
             EXPECT_EQ(At(col, row), At(-1, -1));
         }},
    };
    return rules;
}

} // namespace

TEST(GridContract, KeysWithTheEditorClosed) { RunRules(KeyRules()); }
TEST(GridContract, KeysWithTheEditorOpen) { RunRules(EditorRules()); }
TEST(GridContract, Mouse) { RunRules(MouseRules()); }
TEST(GridContract, SizingAndMoving) { RunRules(SizingRules()); }
TEST(GridContract, Wheel) { RunRules(WheelRules()); }
TEST(GridContract, Scrolling) { RunRules(ScrollRules()); }
TEST(GridContract, ProgrammaticChanges) { RunRules(ProgramRules()); }
TEST(GridContract, FocusAndPaintingStates) { RunRules(StateRules()); }

// Every numbered rule of the note has its row here, and no row names a rule
// the note lacks.
TEST(GridContract, EveryRuleOfTheNoteHasARow)
{
    QFile note(QStringLiteral(SMS_TEST_DATA_DIR "/../../../platform/grid/BaseGridBehaviour.md"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(note.readAll());
    std::set<QString> inNote;
    // Rule ids are the first cells of table rows, a capital letter and digits between pipes at the
    // start of a line; MultilineOption lets ^ match after every line break.
    static const QRegularExpression rowId(QStringLiteral("^\\| ([A-Z][0-9]+) \\|"), QRegularExpression::MultilineOption);
    for (auto it = rowId.globalMatch(text); it.hasNext();)
        inNote.insert(it.next().captured(1));
    std::set<QString> inTests;
    for (const auto *table : {&KeyRules(), &EditorRules(), &MouseRules(), &SizingRules(), &WheelRules(),
                              &ScrollRules(), &ProgramRules(), &StateRules()})
        for (const TRule &rule : *table)
            inTests.insert(QString::fromLatin1(rule.id));
    EXPECT_GT(inNote.size(), 60u);
    // Both sets sort their ids the same way and drop repeats, so only the ids themselves are
    // compared, whatever their order in the note or in the tables.
    EXPECT_EQ(QStringList(inNote.begin(), inNote.end()), QStringList(inTests.begin(), inTests.end()));
}

// Beyond the rules: a grid without normal cells takes keys, clicks, wheel
// and painting without moving anything; a million rows scroll to the end
// and paint the screen there.
TEST(GridEdges, NoNormalCellsAndAMillionRows)
{
    // Going to one row leaves no room for a fixed row. With zero rows and columns, the keys, the
    // click and the wheel have no cell to select, and the viewport must still paint.
    TGridFixture f;
    f.grid->SetRowCount(1);
    EXPECT_EQ(f.grid->FixedRows(), 0);
    f.grid->SetRowCount(0);
    f.grid->SetColCount(0);
    for (int key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_F2, Qt::Key_Tab})
        f.Key(key);
    f.Click(0, 0);
    f.Wheel(-120);
    EXPECT_FALSE(f.grid->viewport()->grab().isNull());
    EXPECT_TRUE(f.grid->Log.filter("SelectCell").isEmpty());

    TGridFixture big;
    // Ctrl+End goes to row 999999 of a million, and the nine visible rows end there, so the top
    // row is 999991. Column 7 brings LeftCol to 3, as in K5. Cell (3, 999999) is then the first
    // scrolled column, x 50 to 100, and the ninth row below the header, y 20 + 8 x 20 = 180.
    big.grid->SetRowCount(1000000);
    big.grid->SetCells(3, 999999, QStringLiteral("last"));
    big.Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(big.grid->Current(), (TGridCoord{7, 999999}));
    EXPECT_EQ(big.grid->TopRow(), 999999 - 8);
    EXPECT_EQ(big.grid->LeftCol(), 3);
    EXPECT_EQ(big.grid->CellRect(3, 999999), TRect(50, 180, 100, 200));
    // Grabbing the viewport paints it at that far scroll position.
    const QImage shot = big.grid->viewport()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(300, 200));
}
