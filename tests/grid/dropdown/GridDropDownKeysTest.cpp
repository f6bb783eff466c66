// The track-bar, memo, calculator and time drop-downs over a grid cell:
// one table per editor of key x popup shown or hidden -> editor still open,
// popup still shown, the cell's text, the current row and whether the
// change was reported; then what each claims before the form's dialog
// keys, and the refused validation.

#include "tests/grid/dropdown/DropDownEditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace dropdowneditortest {
namespace {

using grid::TEditorType;

struct TKeyCase : TKeyRow {
    bool changed; // OnCellsChanged reported the cell
};

template <class TEdit> void RunKeyTable(TEditorType kind, const QString &cell, TEdit edit, const std::vector<TKeyCase> &cases)
{
    RunEditorKeys(kind, cell, nullptr, edit, cases, [](TEditorFixture &, const TKeyCase &c, const QStringList &log) {
        EXPECT_EQ(log.contains(QStringLiteral("changed 2,2")), c.changed);
    });
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

TEST(GridTrackbarDropDown, KeysWithThePopupShownAndHidden)
{
    // The typed 7 moves the track bar; Enter and the arrows validate it,
    // the page keys and End apply it as it stands, Escape puts the cell
    // back. With the popup shown the editor closes where it is.
    const std::vector<TKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "7", 2}, true},
        {{Qt::Key_Escape, kNone, false, false, false, "5", 2}, false},
        {{Qt::Key_Up, kNone, false, false, false, "7", 1}, true},
        {{Qt::Key_Down, kNone, false, false, false, "7", 3}, true},
        {{Qt::Key_PageDown, kNone, false, false, false, "7", 2}, false},
        {{Qt::Key_End, kNone, false, true, false, "5", 2}, false},
        {{Qt::Key_Down, kAlt, false, true, true, "5", 2}, false},
        {{Qt::Key_Return, kNone, true, false, false, "7", 2}, true},
        {{Qt::Key_Escape, kNone, true, false, false, "5", 2}, false},
        {{Qt::Key_Up, kNone, true, false, false, "7", 2}, true},
        {{Qt::Key_Down, kNone, true, false, false, "7", 2}, true},
        {{Qt::Key_End, kNone, true, false, false, "7", 2}, false},
        {{Qt::Key_Down, kAlt, true, true, false, "5", 2}, false},
        {{Qt::Key_Up, kAlt, true, true, false, "5", 2}, false},
    };
    RunKeyTable(grid::edTrackbarDropDown, QStringLiteral("5"), [](TEditorFixture &t) { t.Type(QStringLiteral("7")); },
                cases);
}

TEST(GridMemoDropDown, KeysWithThePopupShownAndHidden)
{
    // The cell follows the memo while it is edited; Escape puts it back.
    // With the popup shown the memo keeps its keys; Escape still cancels
    // the edit (the popup hands it to the editor) and Alt+Down closes only
    // the popup.
    const std::vector<TKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "new", 2}, true},
        {{Qt::Key_Escape, kNone, false, false, false, "memo", 2}, false},
        {{Qt::Key_Up, kNone, false, false, false, "new", 1}, true},
        {{Qt::Key_Down, kNone, false, false, false, "new", 3}, true},
        {{Qt::Key_PageDown, kNone, false, false, false, "new", 2}, false},
        {{Qt::Key_End, kNone, false, true, false, "new", 2}, false},
        {{Qt::Key_Down, kAlt, false, true, true, "new", 2}, false},
        {{Qt::Key_Escape, kNone, true, false, false, "memo", 2}, false},
        {{Qt::Key_Up, kNone, true, true, true, "new", 2}, false},
        {{Qt::Key_Down, kNone, true, true, true, "new", 2}, false},
        {{Qt::Key_PageDown, kNone, true, true, true, "new", 2}, false},
        {{Qt::Key_End, kNone, true, true, true, "new", 2}, false},
        {{Qt::Key_Down, kAlt, true, true, false, "new", 2}, false},
    };
    RunKeyTable(grid::edMemoDropDown, QStringLiteral("memo"), [](TEditorFixture &t) { t.Type(QStringLiteral("new")); },
                cases);
}

TEST(GridCalculatorDropDown, KeysWithThePopupShownAndHidden)
{
    // 5 + 2 is pending when the key goes: Enter completes it first, the
    // arrows validate what the edit shows (in the calculator's two
    // decimals once it has left the edit).
    const std::vector<TKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "7.00", 2}, true},
        {{Qt::Key_Escape, kNone, false, false, false, "5", 2}, false},
        {{Qt::Key_Up, kNone, false, false, false, "2.00", 1}, true},
        {{Qt::Key_Down, kNone, false, false, false, "2.00", 3}, true},
        {{Qt::Key_End, kNone, false, true, false, "5", 2}, false},
        {{Qt::Key_Down, kAlt, false, true, true, "5", 2}, false},
        {{Qt::Key_Return, kNone, true, false, false, "7.00", 2}, true},
        {{Qt::Key_Escape, kNone, true, false, false, "5", 2}, false},
        {{Qt::Key_Down, kNone, true, false, false, "2.00", 2}, true},
        {{Qt::Key_Down, kAlt, true, true, false, "5", 2}, false},
    };
    RunKeyTable(grid::edCalculatorDropDown, QStringLiteral("5"),
                [](TEditorFixture &t) { t.Type(QStringLiteral("+2")); }, cases);
}

TEST(GridTimepickerDropDown, KeysWithThePopupShownAndHidden)
{
    // Another time picked; with the popup shown the clock keeps the arrows
    // and the page keys.
    const std::vector<TKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "11:30:00", 2}, true},
        {{Qt::Key_Escape, kNone, false, false, false, "10:15:00", 2}, false},
        {{Qt::Key_Up, kNone, false, false, false, "11:30:00", 1}, true},
        {{Qt::Key_Down, kNone, false, false, false, "11:30:00", 3}, true},
        {{Qt::Key_End, kNone, false, true, false, "10:15:00", 2}, false},
        {{Qt::Key_Down, kAlt, false, true, true, "10:15:00", 2}, false},
        {{Qt::Key_Return, kNone, true, false, false, "11:30:00", 2}, true},
        {{Qt::Key_Escape, kNone, true, false, false, "10:15:00", 2}, false},
        {{Qt::Key_PageDown, kNone, true, true, true, "10:15:00", 2}, false},
        {{Qt::Key_Down, kAlt, true, true, false, "10:15:00", 2}, false},
    };
    RunKeyTable(grid::edTimePickerDropDown, QStringLiteral("10:15:00"),
                [](TEditorFixture &t) { t.Editor()->SetText(QStringLiteral("11:30:00")); }, cases);
}

// A control of the form that takes Enter as a dialog key (a default
// button would).
class TEnterTaker : public platform::TCustomControl {
public:
    using platform::TCustomControl::TCustomControl;
    int Taken = 0;

protected:
    bool DialogKey(quint16 key, platform::TShiftState) override
    {
        if (key != platform::VK_RETURN)
            return false;
        ++Taken;
        return true;
    }
};

TEST(GridDropDownWrappers, OnlyTheTrackBarClaimsEnterAndEscapeBeforeTheForm)
{
    struct TCase {
        TEditorType kind;
        const char *cell;
        bool claims;
    };
    const TCase cases[] = {
        {grid::edTrackbarDropDown, "5", true},
        {grid::edMemoDropDown, "memo", false},
        {grid::edCalculatorDropDown, "5", false},
        {grid::edTimePickerDropDown, "10:15:00", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TEditorFixture t(c.kind);
        auto *taker = new TEnterTaker(t.f.form.get());
        taker->setGeometry(200, 250, 10, 10);
        taker->show();
        t.Open(QString::fromLatin1(c.cell));
        quint16 enter = platform::VK_RETURN;
        quint16 escape = platform::VK_ESCAPE;
        auto *edit = t.Editor();
        const auto claim = [&](quint16 &key) {
            if (auto *w = dynamic_cast<grid::TGridTrackbarDropDown *>(edit))
                return w->CMWantSpecialKey(key, {});
            if (auto *w = dynamic_cast<grid::TGridMemoDropDown *>(edit))
                return w->CMWantSpecialKey(key, {});
            if (auto *w = dynamic_cast<grid::TGridCalculatorDropDown *>(edit))
                return w->CMWantSpecialKey(key, {});
            return dynamic_cast<grid::TGridTimepickerDropDown *>(edit)->CMWantSpecialKey(key, {});
        };
        EXPECT_EQ(claim(enter) == 1, c.claims);
        EXPECT_EQ(claim(escape) == 1, c.claims);
        // Enter left to the form goes to its dialog-key taker: the editor
        // stays open on the cell.
        t.Key(Qt::Key_Return);
        EXPECT_EQ(taker->Taken, c.claims ? 0 : 1);
        EXPECT_EQ(t.EditorOpen(), !c.claims);
    }
}

TEST(GridDropDownWrappers, EscapeIsClaimedWhileThePopupShows)
{
    // Without undo the edit leaves Escape pending: the picker's rule
    // claims it while the popup shows.
    TEditorFixture t(grid::edCalculatorDropDown);
    t.Open(QStringLiteral("5"));
    auto *edit = dynamic_cast<grid::TGridCalculatorDropDown *>(t.Editor());
    edit->SetCanUndo(false);
    quint16 escape = platform::VK_ESCAPE;
    EXPECT_EQ(edit->CMWantSpecialKey(escape, {}), 0);
    edit->ShowDropDown();
    QCoreApplication::processEvents();
    escape = platform::VK_ESCAPE;
    EXPECT_EQ(edit->CMWantSpecialKey(escape, {}), 1);
}

TEST(GridDropDownWrappers, ARefusedValueKeepsTheEditorOpenWithTheSettledTextSelected)
{
    // The validation corrects the text and refuses: the editor shows the
    // text it settled on, all of it selected, and the key neither leaves
    // nor advances (with AdvanceOnEnter on).
    struct TCase {
        TEditorType kind;
        const char *cell;
        Qt::Key key;
        std::function<void(TEditorFixture &)> edit;
        const char *settled;
    };
    const auto type = [](const char *text) {
        return [text](TEditorFixture &t) { t.Type(QString::fromLatin1(text)); };
    };
    const TCase cases[] = {
        {grid::edTrackbarDropDown, "5", Qt::Key_Return, type("7"), "9"},
        {grid::edMemoDropDown, "memo", Qt::Key_Return, type("new"), "9"},
        {grid::edCalculatorDropDown, "5", Qt::Key_Return, type("7"), "9"},
        {grid::edTimePickerDropDown, "10:15:00", Qt::Key_Return,
         [](TEditorFixture &t) { t.Editor()->SetText(QStringLiteral("11:30:00")); }, "08:00:00"},
        {grid::edTrackbarDropDown, "5", Qt::Key_Down, type("7"), "9"},
        {grid::edMemoDropDown, "memo", Qt::Key_Up, type("new"), "9"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << QKeySequence(c.key).toString().toStdString());
        TEditorFixture t(c.kind);
        t.g->Navigation().SetAdvanceOnEnter(true);
        const QString settled = QString::fromLatin1(c.settled);
        t.g->OnCellValidate = [settled](platform::TObject *, int, int, QString &value, bool &valid) {
            value = settled;
            valid = false;
        };
        t.Open(QString::fromLatin1(c.cell));
        c.edit(t);
        t.Key(c.key);
        EXPECT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.Focus(), t.Editor());
        EXPECT_EQ(t.Editor()->Text(), t.g->NewCellText());
        EXPECT_EQ(t.Editor()->Text(), settled);
        EXPECT_EQ(t.Editor()->SelLength(), t.Editor()->text().size()) << "all selected";
        EXPECT_EQ(t.g->Row(), 2);
        EXPECT_TRUE(t.g->FNoAutoAdvance);
        EXPECT_EQ(t.Cell(), settled) << "the cell holds the handler's correction";
    }
}

TEST(GridCalculatorDropDown, EnterValidatesAndWritesTheCompletedCalculation)
{
    TEditorFixture t(grid::edCalculatorDropDown);
    QStringList validated;
    t.g->OnCellValidate = [&validated](platform::TObject *, int, int, QString &value, bool &) {
        validated << value;
    };
    t.Open(QStringLiteral("12"));
    t.Type(QStringLiteral("*3"));
    t.Key(Qt::Key_Return);
    EXPECT_EQ(validated, QStringList{QStringLiteral("36.00")});
    EXPECT_EQ(t.Cell(), QStringLiteral("36.00"));
    EXPECT_FALSE(t.EditorOpen());
}

} // namespace
} // namespace dropdowneditortest

namespace dropdowneditortest {
namespace {

TEST(GridDropDownWrappers, TabIsTheirsWhenTheGridsEditorsWantIt)
{
    // goTabs: validated, then the grid's Tab step to the next column; a
    // validation handler without goTabs: validated, and the Tab handed to
    // the grid takes the focus on to the form's next control; neither: the
    // focus step goes from the editor to the grid, which closes the editor
    // with its value.
    struct TCase {
        bool goTabs;
        bool validator;
        int col;
        bool gridFocused;
    };
    const TCase cases[] = {
        {true, false, 3, true},
        {false, true, 2, false},
        {false, false, 2, true},
    };
    for (TEditorType kind : {grid::edTrackbarDropDown, grid::edMemoDropDown, grid::edCalculatorDropDown}) {
        for (const TCase &c : cases) {
            SCOPED_TRACE(testing::Message() << int(kind) << " goTabs " << c.goTabs << " validator " << c.validator);
            TEditorFixture t(kind);
            if (c.goTabs) {
                platform::TGridOptions o = t.g->Options();
                o.Include(platform::goTabs);
                t.g->SetOptions(o);
            }
            QStringList validated;
            if (c.validator)
                t.g->OnCellValidate = [&validated](platform::TObject *, int, int, QString &value, bool &) {
                    validated << value;
                };
            t.Open(QStringLiteral("5"));
            t.Type(QStringLiteral("8"));
            const QString typed = t.Editor()->Text();
            t.Key(Qt::Key_Tab);
            EXPECT_FALSE(t.EditorOpen());
            EXPECT_EQ(t.g->Col(), c.col);
            EXPECT_EQ(t.g->Row(), 2);
            EXPECT_EQ(t.Focus() == t.g, c.gridFocused);
            if (c.validator) {
                EXPECT_EQ(validated, QStringList{typed});
            }
            EXPECT_TRUE(t.Cell() == QStringLiteral("8") || t.Cell() == QStringLiteral("8.00")) << t.Cell().toStdString();
        }
    }
}

TEST(GridDropDownWrappers, TypingReportsTheTextAndTheKeyPressGoesToTheGridFirst)
{
    for (TEditorType kind : {grid::edTrackbarDropDown, grid::edMemoDropDown, grid::edCalculatorDropDown}) {
        SCOPED_TRACE(int(kind));
        TEditorFixture t(kind);
        QStringList pressed;
        t.g->OnKeyPress = [&pressed, &t](platform::TObject *sender, QChar &key) {
            pressed << QStringLiteral("%1 from %2").arg(key).arg(sender == t.Editor() ? "editor" : "other");
        };
        // The first character replaces the whole selected value, which the
        // edit reports no change for; the second is reported (67 inside the
        // track bar's range).
        t.g->TrackbarDropDown()->SetMax(100);
        t.Open(QStringLiteral("5"));
        t.Type(QStringLiteral("67"));
        EXPECT_EQ(pressed, QStringList({QStringLiteral("6 from editor"), QStringLiteral("7 from editor")}));
        EXPECT_EQ(t.TakeLog(), QStringList{QStringLiteral("editchange 2,2,67")});
        t.g->OnKeyPress = nullptr;
    }
}

const TEditorType kMineForExit[] = {grid::edTrackbarDropDown, grid::edMemoDropDown, grid::edCalculatorDropDown};

TEST(GridMemoDropDown, OneCharacterTypedOverTheWholeTextIsWhatIsWritten)
{
    // The edit reports no change for a character that replaces the whole
    // selected value: the write-back and the popup's memo read the edit.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        TEditorFixture t(grid::edMemoDropDown);
        t.Open(QStringLiteral("5"));
        t.Type(QStringLiteral("8"));
        t.Key(key);
        EXPECT_FALSE(t.EditorOpen());
        EXPECT_EQ(t.Cell(), QStringLiteral("8"));
    }
    TEditorFixture t(grid::edMemoDropDown);
    t.Open(QStringLiteral("5"));
    t.Type(QStringLiteral("8"));
    t.Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(t.PopupShown());
    EXPECT_EQ(dynamic_cast<grid::TGridMemoDropDown *>(t.Editor())->Memo()->Text(), QStringLiteral("8\r\n"));
}

TEST(GridDropDownWrappers, FocusLeavingTheEditorAppliesItsValue)
{
    for (TEditorType kind : kMineForExit) {
        SCOPED_TRACE(int(kind));
        TEditorFixture t(kind);
        t.Open(QStringLiteral("5"));
        t.Type(QStringLiteral("3"));
        t.f.after->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_FALSE(t.EditorOpen());
        EXPECT_FALSE(t.Editor()->isVisible());
        EXPECT_TRUE(t.Cell() == QStringLiteral("3") || t.Cell() == QStringLiteral("3.00")) << t.Cell().toStdString();
        EXPECT_EQ(t.Focus(), t.f.after);
    }
}

} // namespace
} // namespace dropdowneditortest
