// The combo box base: user and program changes apart, the list's open and
// close, its keys, its width.

#include "platform/controls/ComboBox.h"
#include "platform/controls/Forms.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestApp.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// LoggingCombo writes each overridden notification as a line in Log, so tests can check which
// events fired and in what order.
class LoggingCombo : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
    QStringList Log;
    // A list key equal to this value is set to 0 by ListKeyDown; the default 0 matches no real
    // key.
    quint16 SwallowListKey = 0;

protected:
    void DropDown() override { Log << QStringLiteral("DropDown"); }
    void CloseUp() override { Log << QStringLiteral("CloseUp"); }
    void Select() override { Log << QStringLiteral("Select %1").arg(ItemIndex()); }
    void EditChange() override { Log << QStringLiteral("EditChange %1").arg(Text()); }
    void Change() override
    {
        Log << QStringLiteral("Change");
        // The base Change still runs after the line is logged.
        TCustomComboBox::Change();
    }
    void ListKeyDown(quint16 &key, TShiftState) override
    {
        Log << QStringLiteral("ListKey %1").arg(key);
        if (key == SwallowListKey)
            key = 0;
    }
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared test application must exist before any widget is made.
        testsupport::App();
        form = std::make_unique<TForm>();
        form->setGeometry(100, 100, 300, 200);
        combo = new LoggingCombo(form.get());
        combo->setGeometry(10, 10, 120, 24);
        combo->SetItems({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
        form->Show();
        // Waiting for exposure lets the key clicks below reach a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        combo->setFocus();
        // Clearing here keeps the setup's item and focus changes out of each test's log.
        combo->Log.clear();
    }

    std::unique_ptr<TForm> form;
    LoggingCombo *combo = nullptr;
};

} // namespace

TEST_F(ComboBoxTest, TheProgramsChangesReportNothingTheUsersDo)
{
    // SetItemIndex, SetText and AddItem are program changes and log nothing; setting the text
    // "Cherry" selects index 2.
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(1);
    combo->SetText(QStringLiteral("Cherry"));
    combo->AddItem(QStringLiteral("Date"));
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Log, QStringList());
    // Key Up from Cherry is a user change: index 1 is selected and reported as Select then Change.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->Log, QStringList({"Select 1", "Change"}));
    combo->Log.clear();
    // D selects Date, the item added at index 3.
    QTest::keyClick(combo, Qt::Key_D);
    EXPECT_EQ(combo->Log, QStringList({"Select 3", "Change"})) << "a typed letter selects";

    combo->SetStyle(csDropDown);
    combo->SetText(QStringLiteral("Ban"));
    combo->Log.clear();
    combo->lineEdit()->setFocus();
    // The caret goes after "Ban" so the typed "a" appends; EditChange sees the new text before
    // Change, and the caret ends at 4.
    combo->SetSelection(3, 0);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A);
    EXPECT_EQ(combo->Log, QStringList({"EditChange Bana", "Change"}));
    EXPECT_EQ(combo->SelStart(), 4);
}

TEST_F(ComboBoxTest, TheListOpensClosesAndHandsItsKeysToTheControlFirst)
{
    combo->SetStyle(csDropDownList);
    // The list window opens at least as wide as the drop width, which still reads 225 afterwards.
    combo->SetDropWidth(225);
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_GE(combo->view()->window()->width(), 225);
    // Right is logged and then swallowed by ListKeyDown; Escape passes through and closes the
    // list, so CloseUp follows its key. The log holds virtual key codes: 39 for VK_RIGHT, 27 for
    // Escape.
    combo->SwallowListKey = VK_RIGHT;
    QTest::keyClick(combo->view(), Qt::Key_Right);
    combo->SwallowListKey = 0;
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Log, QStringList({"DropDown", "ListKey 39", "ListKey 27", "CloseUp"}));
    EXPECT_EQ(combo->DropWidth(), 225);
}

// A list-style combo selects by first letter, any letter case: the next
// item after the selected one, from the top after the last; each choice is
// reported as the user's.
TEST_F(ComboBoxTest, ATypedLetterSelectsTheNextItemStartingWithIt)
{
    combo->SetStyle(csDropDownList);
    combo->SetItems({QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("Blueberry"),
                     QStringLiteral("Cherry"), QStringLiteral("Bilberry")});
    combo->SetItemIndex(-1);
    combo->Log.clear();
    struct TStep {
        Qt::Key key;
        int index;
    };
    // Trace from -1: B finds banana (1) ignoring case, then Blueberry (2), then Bilberry (4), then
    // wraps to banana (1); C finds Cherry (3); A finds Apple (0) and, as the only match, stays on
    // it; Z matches nothing and leaves 0.
    const TStep steps[] = {{Qt::Key_B, 1}, {Qt::Key_B, 2}, {Qt::Key_B, 4}, {Qt::Key_B, 1}, {Qt::Key_C, 3},
                           {Qt::Key_A, 0}, {Qt::Key_A, 0}, {Qt::Key_Z, 0}};
    int reported = 0;
    for (const TStep &step : steps) {
        const int before = combo->ItemIndex();
        QTest::keyClick(combo, step.key);
        EXPECT_EQ(combo->ItemIndex(), step.index) << char(step.key);
        // Only steps that move the index should add a Change to the log.
        if (step.index != before)
            ++reported;
    }
    EXPECT_EQ(combo->Log.count(QStringLiteral("Change")), reported) << "one report per change, none without";
}

// Enter in the open list: the control hears it with the highlighted item
// already chosen (a user's choice, reported as one).
TEST_F(ComboBoxTest, EnterInTheOpenListChoosesTheHighlightedItemBeforeTheControlHearsIt)
{
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(0);
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    // Two Down keys move the highlight to Cherry without changing ItemIndex.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 0) << "highlighting alone chooses nothing";
    combo->Log.clear();
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_FALSE(combo->DroppedDown());
    ASSERT_GE(combo->Log.size(), 3);
    // The choice is logged as Select 2 and Change before ListKeyDown receives Enter as 13.
    EXPECT_EQ(combo->Log.mid(0, 3), QStringList({"Select 2", "Change", "ListKey 13"}));
}

TEST_F(ComboBoxTest, ItemsCarryObjectsAndTheFieldHeightSizesTheControl)
{
    TObject marker;
    combo->ClearItems();
    combo->AddItem(QStringLiteral("one"));
    // The second argument attaches an object; an item without one, and an index out of range, give
    // nullptr.
    combo->AddItem(QStringLiteral("two"), &marker);
    EXPECT_EQ(combo->ItemObject(1), &marker);
    EXPECT_EQ(combo->ItemObject(0), nullptr);
    EXPECT_EQ(combo->ItemObject(5), nullptr);
    EXPECT_EQ(combo->IndexOf(QStringLiteral("two")), 1);
    // IndexOf matches case-sensitively.
    EXPECT_EQ(combo->IndexOf(QStringLiteral("TWO")), -1);
    // A field height of 14 makes the control 20 high.
    combo->SetFieldHeight(14);
    EXPECT_EQ(combo->height(), 20);
}

namespace {
// Holds the warnings CollectWarning sees; other message types are dropped.
QStringList g_warnings;
void CollectWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

// Either style, set both ways, leaves completion to the combo: no Qt
// completer on the edit field, and no warning printed on the way.
TEST(ComboBoxBase, StylesLeaveNoCompleterAndPrintNothing)
{
    testsupport::App();
    g_warnings.clear();
    // The previous handler is kept so it can be put back before the test ends.
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    TCustomComboBox combo;
    // Each style is set twice in alternation, so both directions of the switch are checked.
    for (const TComboBoxStyle style : {csDropDownList, csDropDown, csDropDownList, csDropDown}) {
        combo.SetStyle(style);
        EXPECT_EQ(combo.completer(), nullptr) << int(style);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QStringLiteral("; ")).toStdString();
}
