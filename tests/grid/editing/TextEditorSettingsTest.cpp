// The text editor's settings and the grid hooks it calls: the keypad
// decimal key, Ctrl+Enter, sizing while typing, the first selection, the
// paste events, the caret reports, the cursor walk, the double click and
// the automatic advance, driven by real keys and clicks.

#include "tests/grid/editing/EditFixture.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// ---- the keypad's decimal key

struct TKeypadCase {
    // result is the editor text after typing the period into a cell holding "1".
    const char *name;
    bool excelStyle;
    grid::TEditorType kind;
    Qt::KeyboardModifiers mods;
    const char *result;
};

class GridTextEditorKeypad : public ::testing::TestWithParam<TKeypadCase> {};

// In a locale whose decimal separator is ',' and thousand separator '.', the period key types ','
// only when ExcelStyleDecimalSeparator is on and the key comes from the keypad. In a float cell
// with the option off, the '.' is the thousand separator and is dropped, so the text stays "1".
TEST_P(GridTextEditorKeypad, TypesTheSeparatorOnlyWhenAskedAndOnlyFromTheKeypad)
{
    const TKeypadCase &c = GetParam();
    platform::TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // Scoped so the comma locale is undone when the test ends.
    platform::ScopedFormatSettings scoped(comma);
    TEditFixture t;
    t.g->SetExcelStyleDecimalSeparator(c.excelStyle);
    t.Kind = c.kind;
    t.g->SetCells(3, 2, QStringLiteral("1"));
    t.Goto(3, 2);
    t.Key(Qt::Key_F2);
    // KeypadModifier marks the period as coming from the keypad; NoModifier is the main keyboard's
    // key.
    QTest::keyClick(t.Editor(), Qt::Key_Period, c.mods);
    EXPECT_EQ(t.Editor()->Text(), QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridTextEditorKeypad,
    ::testing::Values(
        TKeypadCase{"FloatKeypadOn", true, grid::edFloat, Qt::KeypadModifier, "1,"},
        TKeypadCase{"FloatKeypadOffIsTheIgnoredThousandSeparator", false, grid::edFloat, Qt::KeypadModifier, "1"},
        TKeypadCase{"NormalKeypadOn", true, grid::edNormal, Qt::KeypadModifier, "1,"},
        TKeypadCase{"NormalKeypadOff", false, grid::edNormal, Qt::KeypadModifier, "1."},
        TKeypadCase{"NormalMainKeyboardOn", true, grid::edNormal, Qt::NoModifier, "1."}),
    [](const ::testing::TestParamInfo<TKeypadCase> &info) { return std::string(info.param.name); });

// ---- Ctrl+Enter

struct TCtrlEnterCase {
    const char *name;
    bool allow;
    bool wordWrap;
    bool multiLine;
    const char *result;
};

class GridTextEditorCtrlEnter : public ::testing::TestWithParam<TCtrlEnterCase> {};

// Ctrl+Enter types a line break only when it is allowed and the cell takes several lines through
// word wrap or multi-line cells. Otherwise it is dropped and "a" and "b" join. In every case the
// editor stays open on row 2.
TEST_P(GridTextEditorCtrlEnter, BreaksTheLineWhereAllowedAndNeverLeaves)
{
    const TCtrlEnterCase &c = GetParam();
    TEditFixture t;
    t.g->Navigation().SetAllowCtrlEnter(c.allow);
    t.g->SetWordWrap(c.wordWrap);
    t.g->SetMultilinecells(c.multiLine);
    t.Goto(1, 2);
    t.Type(QStringLiteral("a"));
    t.Key(Qt::Key_Return, Qt::ControlModifier);
    t.Type(QStringLiteral("b"));
    ASSERT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.g->Row(), 2);
    EXPECT_EQ(t.Editor()->Text(), QString::fromUtf8(c.result));
    // While editing, the cell already holds the editor's text.
    EXPECT_EQ(t.g->Cells(1, 2), QString::fromUtf8(c.result)) << "the cell follows";
}

INSTANTIATE_TEST_SUITE_P(Cases, GridTextEditorCtrlEnter,
                         ::testing::Values(TCtrlEnterCase{"MultiLineCells", true, false, true, "a\nb"},
                                           TCtrlEnterCase{"WordWrap", true, true, false, "a\nb"},
                                           TCtrlEnterCase{"SingleLineCellsDropIt", true, false, false, "ab"},
                                           TCtrlEnterCase{"NotAllowed", false, true, true, "ab"}),
                         [](const ::testing::TestParamInfo<TCtrlEnterCase> &info) {
                             return std::string(info.param.name);
                         });

// ---- sizing while typing and the caret reports: a grid that records the
// calls

class TRecordingGrid : public grid::TExtStringGrid {
public:
    using grid::TExtStringGrid::TExtStringGrid;
    // These overrides record the sizing requested instead of performing it, so tests see which
    // sizing was asked for, not its effect.
    void AutoSizeRow(int row) override { Calls << QStringLiteral("autosizerow %1").arg(row); }
    void DoAutoSizeCol(int col) override { Calls << QStringLiteral("autosizecol %1").arg(col); }
    void SetRowHeightForLines(int row, int lines) override
    {
        Calls << QStringLiteral("rowlines %1,%2").arg(row).arg(lines);
    }
    void InplaceEditSelChanged(const QString &text, const platform::TPoint &pos, int caret) override
    {
        // Records the text, whether the position is set (X >= 0 gives "at", else "none") and the
        // caret.
        Calls << QStringLiteral("sel %1,%2,%3").arg(text).arg(pos.X >= 0 ? QStringLiteral("at") : QStringLiteral("none")).arg(caret);
    }
    void SetFormulaEdit(bool value) override { Calls << QStringLiteral("formula %1").arg(value); }
    // Returns the calls whose text starts with the regular-expression prefix. It clears every
    // call, matching or not, so each check sees only what happened since the last Take. An empty
    // prefix matches all and serves to flush.
    QStringList Take(const QString &prefix)
    {
        QStringList l = Calls.filter(QRegularExpression(QStringLiteral("^") + prefix));
        Calls.clear();
        return l;
    }
    QStringList Calls;
};

using TRecordingFixture = TEditFixtureOf<TRecordingGrid>;

// With both options off, typing asks for no sizing. Width asks for the column to be autosized.
// Height asks for the row only when word wrap is on. OnEndRowSize fires once, for the row resize
// of row 2 only.
TEST(GridTextEditorSizing, TheColumnAndTheRowFollowTheTextOnlyWhenAsked)
{
    TRecordingFixture t;
    QStringList ends;
    t.g->OnEndRowSize = [&](platform::TObject *, int row) { ends << QString::number(row); };
    t.g->SetWordWrap(false);
    t.Goto(1, 2);
    t.Type(QStringLiteral("x"));
    EXPECT_TRUE(t.g->Take(QStringLiteral("(auto|rowlines)")).isEmpty()) << "nothing asked";
    t.g->SizeWhileTyping().SetWidth(true);
    t.Type(QStringLiteral("y"));
    EXPECT_EQ(t.g->Take(QStringLiteral("(auto|rowlines)")), QStringList{QStringLiteral("autosizecol 1")});
    t.g->SizeWhileTyping().SetWidth(false);
    t.g->SizeWhileTyping().SetHeight(true);
    t.Type(QStringLiteral("z"));
    EXPECT_TRUE(t.g->Take(QStringLiteral("(auto|rowlines)")).isEmpty()) << "the row only with word wrap";
    t.g->SetWordWrap(true);
    t.Type(QStringLiteral("w"));
    EXPECT_EQ(t.g->Take(QStringLiteral("(auto|rowlines)")), QStringList{QStringLiteral("autosizerow 2")});
    EXPECT_EQ(ends, QStringList{QStringLiteral("2")});
}

// With multi-line cells and height sizing, Ctrl+Enter asks for row 3 to fit two lines (the text's
// one line plus the break). The end-of-row-size event then reports row 3.
TEST(GridTextEditorSizing, CtrlEnterMakesRoomForTheNewLineInMultiLineCells)
{
    TRecordingFixture t;
    QStringList ends;
    t.g->OnEndRowSize = [&](platform::TObject *, int row) { ends << QString::number(row); };
    t.g->SetMultilinecells(true);
    t.g->SetWordWrap(false);
    t.g->SizeWhileTyping().SetHeight(true);
    t.Goto(1, 3);
    t.Type(QStringLiteral("a"));
    // Flushes the calls left by typing "a", so only Ctrl+Enter's are checked.
    t.g->Take(QString());
    t.Key(Qt::Key_Return, Qt::ControlModifier);
    // One line now, two with the break: more than the row's one line.
    EXPECT_EQ(t.g->Take(QStringLiteral("(auto|rowlines)")), QStringList{QStringLiteral("rowlines 3,2")});
    EXPECT_EQ(ends, QStringList{QStringLiteral("3")});
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("a\n"));
}

// After typing "=1" the last two reports are the caret report (text "=1", position set, caret 2)
// and formula on. Home gives only the formula report, with no caret report at caret 0. Leaving the
// editor reports formula off and a caret report with no position and caret -1.
TEST(GridTextEditorHooks, TheGridHearsTheTextCaretAndFormulaStateAfterEachKey)
{
    TRecordingFixture t;
    t.Goto(1, 2);
    t.Type(QStringLiteral("=1"));
    const QStringList typed = t.g->Take(QStringLiteral("(sel|formula)"));
    // At least two are needed, since mid() below takes the last two.
    ASSERT_GE(typed.size(), 2);
    EXPECT_EQ(typed.mid(typed.size() - 2),
              (QStringList{QStringLiteral("sel =1,at,2"), QStringLiteral("formula 1")}));
    t.Key(Qt::Key_Home);
    EXPECT_EQ(t.g->Take(QStringLiteral("(sel|formula)")), QStringList{QStringLiteral("formula 1")})
        << "no caret report at the start";
    // Moving the focus to another widget closes the editor; processEvents lets the focus change be
    // handled.
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    const QStringList closed = t.g->Take(QStringLiteral("(sel|formula)"));
    EXPECT_TRUE(closed.contains(QStringLiteral("formula 0")));
    EXPECT_TRUE(closed.contains(QStringLiteral("sel =1,none,-1")));
}

// ---- the first selection

TEST(GridTextEditorFocus, WithoutEditSelectAllTypingGoesOnAfterTheText)
{
    // With EditSelectAll the first key replaces the whole stored text. Without it the typed "x"
    // goes after the stored "c1r2".
    for (bool selectAll : {true, false}) {
        TEditFixture t;
        t.g->Navigation().SetEditSelectAll(selectAll);
        t.Goto(1, 2);
        t.Type(QStringLiteral("x"));
        ASSERT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.Editor()->Text(), selectAll ? QStringLiteral("x") : QStringLiteral("c1r2x")) << selectAll;
    }
}

// With ImproveMaskSel, F2 on a cell with mask "000" selects the first position: start 0, length 1.
// Column 3 has no mask, so its four-character text opens with the caret at 4 and nothing selected.
TEST(GridTextEditorFocus, ImproveMaskSelStartsOnTheFirstPositionOfAMaskedText)
{
    TEditFixture t;
    t.g->Navigation().SetImproveMaskSel(true);
    t.g->OnGetEditMask = [](platform::TObject *, int col, int, QString &mask) {
        if (col == 1)
            mask = QStringLiteral("000");
    };
    t.g->SetCells(1, 2, QStringLiteral("123"));
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.Editor()->SelStart(), 0);
    EXPECT_EQ(t.Editor()->SelLength(), 1);
    t.Key(Qt::Key_Escape);
    t.Goto(3, 2);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Editor()->SelStart(), 4) << "a text without a mask: the caret at the end";
    EXPECT_EQ(t.Editor()->SelLength(), 0);
    t.g->OnGetEditMask = nullptr;
}

// ---- paste events

TEST(GridTextEditorPasteEvents, BeforeMayChangeOrRefuseAndAfterReportsTheText)
{
    // The before-paste handler sees the pasted "5" and the editor as sender. It swaps in "77" and
    // decides through allow. When refused, the text stays and the after-paste handler is not
    // called, so after keeps its single entry.
    TEditFixture t;
    QStringList after;
    QString replacement = QStringLiteral("77");
    bool allow = true;
    t.g->OnClipboardBeforePasteCell = [&](platform::TObject *sender, int col, int row, QString &s, bool &a) {
        EXPECT_EQ(sender, t.Editor());
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 2);
        EXPECT_EQ(s, QStringLiteral("5"));
        s = replacement;
        a = allow;
    };
    t.g->OnClipboardAfterPasteCell = [&](platform::TObject *, int col, int row, const QString &s) {
        after << QStringLiteral("%1,%2,%3").arg(col).arg(row).arg(s);
    };
    t.g->SetCells(1, 2, QString());
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    // The faked clipboard supplies the text Ctrl+V pastes.
    t.fakes.clipboard.SetAsText(QStringLiteral("5"));
    t.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("77"));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("77"));
    EXPECT_EQ(after, QStringList{QStringLiteral("1,2,77")});
    allow = false;
    t.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("77")) << "refused";
    EXPECT_EQ(after.size(), 1) << "nothing after a refused paste";
    t.g->OnClipboardBeforePasteCell = nullptr;
    t.g->OnClipboardAfterPasteCell = nullptr;
}

// ---- the cursor walk

struct TWalkCase {
    // edge sets where the caret starts before it is moved one step back inside the text. presses
    // is how many times key is then pressed. resultCol and open are the column and editor state
    // expected afterwards.
    const char *name;
    int col;
    Qt::Key edge; // Home or End: the caret's starting place
    Qt::Key key;
    bool alwaysEdit;
    int presses;
    int resultCol;
    bool open;
};

class GridTextEditorWalk : public ::testing::TestWithParam<TWalkCase> {};

// With the cursor walk on, the arrow that brings the caret to the edge of the text stays in the
// editor. Only a second press at the edge moves to the next column. CursorWalkAlwaysEdit decides
// whether the editor opens there, and the walk stops at columns 0 and 3.
TEST_P(GridTextEditorWalk, LeavesAtTheEdgeOnlyWhenTheKeyWentDownThere)
{
    const TWalkCase &c = GetParam();
    TEditFixture t;
    t.g->Navigation().SetCursorWalkEditor(true);
    t.g->Navigation().SetCursorWalkAlwaysEdit(c.alwaysEdit);
    t.Goto(c.col, 2);
    t.Key(Qt::Key_F2);
    t.Key(c.edge);
    // One step off the edge first: the key that reaches the edge stays.
    t.Key(c.edge == Qt::Key_Home ? Qt::Key_Right : Qt::Key_Left);
    for (int i = 0; i < c.presses; ++i)
        t.Key(c.key);
    EXPECT_EQ(t.g->Col(), c.resultCol);
    EXPECT_EQ(t.EditorOpen(), c.open);
}

// Trace of "LeftThenWalks": Home, Right (caret 1), Left (caret 0, still column 1), Left (walks to
// column 0, editor open).
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTextEditorWalk,
    ::testing::Values(TWalkCase{"LeftStopsAtTheStartFirst", 1, Qt::Key_Home, Qt::Key_Left, true, 1, 1, true},
                      TWalkCase{"LeftThenWalks", 1, Qt::Key_Home, Qt::Key_Left, true, 2, 0, true},
                      TWalkCase{"RightThenWalks", 0, Qt::Key_End, Qt::Key_Right, true, 2, 1, true},
                      TWalkCase{"WithoutAlwaysEditTheEditorStaysClosed", 1, Qt::Key_Home, Qt::Key_Left, false, 2,
                                0, false},
                      TWalkCase{"NotPastTheFirstColumn", 0, Qt::Key_Home, Qt::Key_Left, true, 2, 0, true},
                      TWalkCase{"NotPastTheLastColumn", 3, Qt::Key_End, Qt::Key_Right, true, 2, 3, true}),
    [](const ::testing::TestParamInfo<TWalkCase> &info) { return std::string(info.param.name); });

// When OnCellValidate refuses, a walking Right stays on column 1 and reopens the editor with the
// old "c1r2", all four characters selected. Once validation accepts, the same keys store "q" and
// move to column 2.
TEST(GridTextEditorWalk, ARefusedTextStaysAndAnAcceptedOneIsStored)
{
    TEditFixture t;
    bool valid = false;
    t.g->OnCellValidate = [&](platform::TObject *, int, int, QString &, bool &v) { v = valid; };
    t.g->Navigation().SetCursorWalkEditor(true);
    t.Goto(1, 2);
    t.Type(QStringLiteral("q"));
    t.Key(Qt::Key_Right);
    EXPECT_EQ(t.g->Col(), 1);
    ASSERT_TRUE(t.EditorOpen());
    EXPECT_EQ(t.Editor()->Text(), QStringLiteral("c1r2")) << "reopened with the old text";
    EXPECT_EQ(t.Editor()->SelLength(), 4) << "all selected";
    valid = true;
    t.Type(QStringLiteral("q"));
    t.Key(Qt::Key_Right);
    EXPECT_EQ(t.g->Col(), 2);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("q"));
}

// Shift+Right at the end of the text doesn't walk. It validates and stores "s", closes the editor,
// gives the focus to the grid and stays on column 1, and the change is logged as "changed
// 1,2,1,2".
TEST(GridTextEditorWalk, ShiftAtTheEdgeValidatesAndGivesTheFocusToTheGrid)
{
    TEditFixture t;
    t.g->Navigation().SetCursorWalkEditor(true);
    t.Goto(1, 2);
    t.Type(QStringLiteral("s"));
    t.Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(t.g->EditorMode());
    EXPECT_EQ(t.Focus(), t.g);
    EXPECT_EQ(t.g->Col(), 1);
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("s"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 1,2,1,2")));
}

// ---- the double click and the automatic advance

TEST(GridTextEditorClicks, ADoubleClickInTheEditorReportsItsCell)
{
    TEditFixture t;
    QStringList clicks;
    // The handler receives the row before the column, so the cell at column 1, row 3 is recorded
    // as "3,1". The sender is the grid, not the editor.
    t.g->OnDblClickCell = [&](platform::TObject *sender, int row, int col) {
        EXPECT_EQ(sender, t.g);
        clicks << QStringLiteral("%1,%2").arg(row).arg(col);
    };
    t.Goto(1, 3);
    t.Key(Qt::Key_F2);
    QTest::mouseDClick(t.Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, QStringList{QStringLiteral("3,1")});
    t.g->OnDblClickCell = nullptr;
}

TEST(GridTextEditorAdvance, AFullTextGivesEnterToTheGrid)
{
    // With a maximum length of 3, typing the third character gives the grid a Return (recorded as
    // '|') only when AdvanceAuto is on. The handler is called for each typed character.
    for (bool advanceAuto : {false, true}) {
        TEditFixture t;
        QString pressed;
        // Maps Return to '|' so the advance shows in the recorded string.
        t.g->OnKeyPress = [&](platform::TObject *, QChar &key) { pressed += key == u'\r' ? u'|' : key; };
        t.g->Navigation().SetAdvanceAuto(advanceAuto);
        t.g->SetMaxEditLength(3);
        t.g->SetCells(1, 2, QString());
        t.Goto(1, 2);
        t.Key(Qt::Key_F2);
        t.Type(QStringLiteral("ab"));
        EXPECT_EQ(pressed, QStringLiteral("ab"));
        t.Type(QStringLiteral("c"));
        EXPECT_EQ(pressed, advanceAuto ? QStringLiteral("abc|") : QStringLiteral("abc")) << advanceAuto;
        t.g->OnKeyPress = nullptr;
    }
}

// Filling both places of mask "00" counts as a full text, so the second digit is followed by an
// advance Return.
TEST(GridTextEditorAdvance, AFilledMaskGivesEnterToTheGrid)
{
    TEditFixture t;
    QString pressed;
    t.g->OnKeyPress = [&](platform::TObject *, QChar &key) { pressed += key == u'\r' ? u'|' : key; };
    t.g->OnGetEditMask = [](platform::TObject *, int col, int, QString &mask) {
        if (col == 1)
            mask = QStringLiteral("00");
    };
    t.g->Navigation().SetAdvanceAuto(true);
    t.g->SetCells(1, 2, QString());
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("1"));
    EXPECT_EQ(pressed, QStringLiteral("1"));
    t.Type(QStringLiteral("2"));
    EXPECT_EQ(pressed, QStringLiteral("12|"));
    t.g->OnKeyPress = nullptr;
    t.g->OnGetEditMask = nullptr;
}

// Each case starts empty or half filled and types digits into a "00-00" mask. All typed digits
// must reach OnKeyPress, the advance must follow only a filled mask, and the stored text must be
// right. Three digits leave "12-3 " with one place open, so no advance.
TEST(GridTextEditorAdvance, AnEditOpenedByAKeyOnAMaskTypesFromItsFirstFreePosition)
{
    // Mask 00-00 keeps its literal in the value; "0" places are required
    // digits. The edit opened by F2 or by the first typed digit.
    struct TCase {
        const char *name;
        bool byF2;
        bool editSelectAll;
        QString stored;
        QString typed;
        QString expected;
        bool advances;
    };
    const TCase cases[] = {
        {"F2, empty", true, true, QString(), QStringLiteral("1234"), QStringLiteral("12-34"), true},
        {"F2, empty, no select-all", true, false, QString(), QStringLiteral("1234"), QStringLiteral("12-34"), true},
        {"F2, half filled", true, true, QStringLiteral("12-  "), QStringLiteral("34"), QStringLiteral("12-34"), true},
        {"typing, empty", false, true, QString(), QStringLiteral("1234"), QStringLiteral("12-34"), true},
        {"F2, empty, three digits", true, true, QString(), QStringLiteral("123"), QStringLiteral("12-3 "), false},
    };
    for (const TCase &c : cases) {
        TEditFixture t;
        QString pressed;
        t.g->OnKeyPress = [&](platform::TObject *, QChar &key) { pressed += key == u'\r' ? u'|' : key; };
        t.g->OnGetEditMask = [](platform::TObject *, int col, int, QString &mask) {
            if (col == 1)
                mask = QStringLiteral("00-00");
        };
        t.g->Navigation().SetAdvanceAuto(true);
        t.g->Navigation().SetEditSelectAll(c.editSelectAll);
        t.g->SetCells(1, 2, c.stored);
        t.Goto(1, 2);
        if (c.byF2) {
            t.Key(Qt::Key_F2);
            ASSERT_TRUE(t.EditorOpen()) << c.name;
        }
        t.Type(c.typed);
        QCoreApplication::processEvents();
        // chopped drops the trailing '|' only when an advance is expected, so the check is that
        // the typed digits are the last keys recorded.
        EXPECT_TRUE(pressed.chopped(c.advances ? 1 : 0).endsWith(c.typed)) << c.name;
        EXPECT_EQ(pressed.endsWith(u'|'), c.advances) << c.name << ": the automatic advance";
        // If the editor is still open on row 2 (no advance happened), Return ends the edit so the
        // cell can be read.
        if (t.EditorOpen() && t.g->Row() == 2)
            t.Key(Qt::Key_Return);
        EXPECT_EQ(t.g->Cells(1, 2), c.expected) << c.name;
        t.g->OnKeyPress = nullptr;
        t.g->OnGetEditMask = nullptr;
    }
}

} // namespace
} // namespace gridtest
