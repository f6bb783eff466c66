// The edit base: the toolkit's edit masks translated into Qt's, the value
// of a masked edit, the length limit, lines, caret and point, clipboard
// operations through the virtual operations, undo and the balloon.

#include "platform/controls/EditMask.h"
#include "platform/controls/Forms.h"
#include "platform/controls/MaskEdit.h"
#include "platform/core/FormatSettings.h"
#include "tests/support/InputFakes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestApp.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

TEST(EditMask, TheToolkitsNotationInQts)
{
    // The date and time separators are pinned because the translation turns the mask's '/' into
    // the current date separator, so "00/00/0000" becomes "99.99.9999". Under other settings the
    // expected Qt masks would differ.
    TFormatSettings settings = FormatSettingsWithDecimal(u'.');
    settings.DateSeparator = u'.';
    settings.TimeSeparator = u':';
    const ScopedFormatSettings scoped(settings);
    // Each row holds the toolkit mask and the expected Qt mask, which carries its blank after ';'.
    // It also holds whether literals are saved, the blank character, and a map with 'e' for an
    // editable position and 'l' for a literal. The second mask field sets the save flag ("0" gives
    // false, no field gives true) and the third sets the blank, '_' when absent.
    const struct {
        const char *mask;
        const char *qt;
        bool save;
        char blank;
        const char *editable;
    } rows[] = {
        {"", "", true, '_', ""},
        {"x-y;0;_", "", false, '_', ""}, // no mask characters: no mask
        {"!999;1;_", "000;_", true, '_', "eee"},
        {"000", "999;_", true, '_', "eee"},
        {"00/00/0000;1; ", "99.99.9999; ", true, ' ', "eeleeleeee"},
        {"LlAaCc#", "AaNnXx#;_", true, '_', "eeeeeee"},
        {"!90:00;0;*", "09:99;*", false, '*', "eelee"},
        {">LL<ll<>cc", ">AA<aa!xx;_", true, '_', "eeeeee"},
        {"\\L0_9", "L9 0;_", true, '_', "lele"},
        {"(000) 000-0000;0;_", "(999) 999-9999;_", false, '_', "leeelleeeleeee"},
        {"H0;1;_", "\\H9;_", true, '_', "le"},
    };
    // The rows show the digit characters swapping: the toolkit's 0 becomes Qt's 9 (a required
    // digit) and its 9 becomes Qt's 0 (an optional one). A leading '!' is dropped, the escaped
    // "\\L" becomes a plain L and '_' becomes a space. An H is escaped because it is a Qt mask
    // character, and "<>" becomes Qt's '!'.
    for (const auto &row : rows) {
        const TEditMaskInfo info = TranslateEditMask(QString::fromLatin1(row.mask));
        EXPECT_EQ(info.QtMask, QString::fromLatin1(row.qt)) << row.mask;
        // A mask with no mask characters translates to an empty Qt mask and counts as no mask. For
        // it and for the empty row, only the Qt mask is compared.
        if (!info.IsMask())
            continue;
        EXPECT_EQ(info.SaveLiterals, row.save) << row.mask;
        EXPECT_EQ(info.Blank, QLatin1Char(row.blank)) << row.mask;
        EXPECT_EQ(info.Editable, QString::fromLatin1(row.editable)) << row.mask;
    }
}

TEST(EditMask, TheValueReadsEmptyPositionsAsBlanks)
{
    // With saved literals the value keeps the '-' and each blank '_' reads as a space, so "1_-3_"
    // gives "1 -3 ". Without saved literals the '-' is dropped as well, giving "1 3 ". With no
    // mask the text passes through unchanged, '_' included.
    const TEditMaskInfo saved = TranslateEditMask(QStringLiteral("00-00;1;_"));
    EXPECT_EQ(MaskedValue(saved, QStringLiteral("1_-3_")), QStringLiteral("1 -3 "));
    const TEditMaskInfo unsaved = TranslateEditMask(QStringLiteral("00-00;0;_"));
    EXPECT_EQ(MaskedValue(unsaved, QStringLiteral("1_-3_")), QStringLiteral("1 3 "));
    EXPECT_EQ(MaskedValue(TranslateEditMask(QString()), QStringLiteral("a_b")), QStringLiteral("a_b"));
}

namespace {

// Counts the clipboard operations and refuses them on request.
class VetoEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
    // When false, each override below records its call and returns without running the base
    // operation. A test can then see that a key reached the virtual operation and that nothing
    // else copied, cut or pasted.
    bool Allow = true;
    // Names of the operations in the order they ran; the tests clear it before each step.
    QStringList Calls;

    void CopyToClipboard() override
    {
        Calls << QStringLiteral("copy");
        if (Allow)
            TCustomMaskEdit::CopyToClipboard();
    }
    void CutToClipboard() override
    {
        Calls << QStringLiteral("cut");
        if (Allow)
            TCustomMaskEdit::CutToClipboard();
    }
    void PasteFromClipboard() override
    {
        Calls << QStringLiteral("paste");
        if (Allow)
            TCustomMaskEdit::PasteFromClipboard();
    }
};

class MaskEditTest : public ::testing::Test {
protected:
    // The edit is parented to the form, which owns and deletes it; focus is given only after the
    // window is exposed.
    void SetUp() override
    {
        testsupport::App();
        form = std::make_unique<TForm>();
        form->setGeometry(100, 100, 300, 100);
        edit = new VetoEdit(form.get());
        edit->setGeometry(10, 10, 200, 24);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        edit->setFocus();
    }

    // Sends each character as its own key press and release, so every character passes the edit's
    // key handling, length limit included, one at a time.
    void Type(const QString &text) { QTest::keyClicks(edit, text); }

    // Supplies the clipboard the tests read and write; declared before form, so it is destroyed
    // after the form and its edit.
    testsupport::TInputFakes fakes;
    std::unique_ptr<TForm> form;
    // Owned by form, so it is not deleted here.
    VetoEdit *edit = nullptr;
};

} // namespace

TEST_F(MaskEditTest, TheLengthLimitBlocksTypingPastingAndCommitsNeverLoading)
{
    // The limit of 4 applies to typing, pasting and input-method commits; the steps below walk
    // each path in turn.
    edit->SetMaxLength(4);
    edit->SetText(QStringLiteral("abcdefg"));
    EXPECT_EQ(edit->Text(), QStringLiteral("abcdefg")) << "loaded text is never cut";
    edit->SetSelStart(7);
    // With the caret after the seven loaded characters any insertion would exceed 4, so 'h' is
    // dropped.
    Type(QStringLiteral("h"));
    EXPECT_EQ(edit->Text(), QStringLiteral("abcdefg"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), QStringLiteral("abcdef")) << "deleting is always possible";

    edit->SetText(QStringLiteral("ab"));
    edit->SetSelStart(2);
    // Each key is checked alone: 'c' and 'd' bring "ab" to 4 and the 'e' is refused, leaving
    // "abcd".
    Type(QStringLiteral("cde"));
    EXPECT_EQ(edit->Text(), QStringLiteral("abcd"));
    // Over a selection the replaced characters make room.
    edit->setSelection(1, 2);
    // Selecting 2 characters from position 1 covers "bc"; replacing them with 'X' leaves 4 - 2 + 1
    // = 3 characters, within the limit.
    Type(QStringLiteral("X"));
    EXPECT_EQ(edit->Text(), QStringLiteral("aXd"));

    fakes.clipboard.SetAsText(QStringLiteral("12"));
    edit->SetSelStart(3);
    // With the caret at 3 of "aXd", pasting "12" would make 5, over 4.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QStringLiteral("aXd")) << "a paste that does not fit is refused whole";
    fakes.clipboard.SetAsText(QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QStringLiteral("aXd1"));

    edit->SetText(QStringLiteral("ab"));
    edit->SetSelStart(2);
    // An input method's commit follows the same rule: "xyz" would make 5 and changes nothing,
    // while "xy" makes exactly 4.
    QInputMethodEvent tooLong;
    tooLong.setCommitString(QStringLiteral("xyz"));
    QCoreApplication::sendEvent(edit, &tooLong);
    EXPECT_EQ(edit->Text(), QStringLiteral("ab"));
    QInputMethodEvent fits;
    fits.setCommitString(QStringLiteral("xy"));
    QCoreApplication::sendEvent(edit, &fits);
    EXPECT_EQ(edit->Text(), QStringLiteral("abxy"));
}

TEST_F(MaskEditTest, EveryClipboardKeyRunsTheVirtualOperations)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *call;
    } rows[] = {
        {Qt::Key_C, Qt::ControlModifier, "copy"},   {Qt::Key_Insert, Qt::ControlModifier, "copy"},
        {Qt::Key_X, Qt::ControlModifier, "cut"},    {Qt::Key_Delete, Qt::ShiftModifier, "cut"},
        {Qt::Key_V, Qt::ControlModifier, "paste"},  {Qt::Key_Insert, Qt::ShiftModifier, "paste"},
    };
    // With Allow false each key combination must land in exactly one override. The three checks
    // per row prove that nothing else touched the text or the clipboard.
    edit->Allow = false;
    for (const auto &row : rows) {
        edit->SetText(QStringLiteral("hello"));
        edit->SelectAll();
        fakes.clipboard.SetAsText(QStringLiteral("clip"));
        edit->Calls.clear();
        QTest::keyClick(edit, row.key, row.modifiers);
        EXPECT_EQ(edit->Calls, QStringList({QString::fromLatin1(row.call)})) << row.call;
        EXPECT_EQ(edit->Text(), QStringLiteral("hello")) << row.call << ": refused";
        EXPECT_EQ(fakes.clipboard.AsText(), QStringLiteral("clip")) << row.call << ": refused";
    }
    edit->Allow = true;
    edit->SetText(QStringLiteral("hello"));
    // Selecting 3 characters from position 1 of "hello" gives "ell". Cutting leaves "ho" with the
    // caret at 1, where Shift+Insert pastes "ell" back.
    edit->setSelection(1, 3);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(fakes.clipboard.AsText(), QStringLiteral("ell"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ho"));
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), QStringLiteral("hello"));
}

TEST_F(MaskEditTest, TheContextMenusClipboardEntriesRunTheOperations)
{
    edit->SetText(QStringLiteral("abc"));
    edit->SelectAll();
    edit->Allow = false;
    // The test expects this event to build the context menu as a child QMenu of the edit, which
    // findChild then locates.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit, &menuEvent);
    QMenu *menu = edit->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    // The entries are found by Qt's standard object names for cut and copy, and Calls shows they
    // ran in menu order. Both went through the overrides, so with Allow false the text stays as it
    // was.
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String("edit-cut") || action->objectName() == QLatin1String("edit-copy"))
            action->trigger();
    EXPECT_EQ(edit->Calls, QStringList({"cut", "copy"}));
    EXPECT_EQ(edit->Text(), QStringLiteral("abc"));
    // Dismisses the menu the event opened.
    menu->close();
}

TEST_F(MaskEditTest, LinesCaretAndPoint)
{
    // "one" takes positions 0 to 2, the CR LF pair 3 and 4, "two2" 5 to 8, the lone LF 9 and "x"
    // 10. A CR LF pair and a single LF both end a line.
    edit->SetText(QStringLiteral("one\r\ntwo2\nx"));
    EXPECT_EQ(edit->LineCount(), 3);
    EXPECT_EQ(edit->LineFromChar(0), 0);
    EXPECT_EQ(edit->LineFromChar(4), 0) << "the break belongs to its line";
    EXPECT_EQ(edit->LineFromChar(5), 1);
    EXPECT_EQ(edit->LineFromChar(10), 2);
    EXPECT_EQ(edit->LineIndex(1), 5);
    EXPECT_EQ(edit->LineIndex(2), 10);
    // An index past the last line gives -1.
    EXPECT_EQ(edit->LineIndex(3), -1);
    // Up and Down keep the column, clipped to the line.
    edit->SetSelStart(7);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->SelStart(), 11) << "column 2 of a line of one character";
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->SelStart(), 11) << "nothing below the last line";
    QTest::keyClick(edit, Qt::Key_Up);
    // Up from 11, column 1 of "x", lands on 5 + 1 = 6, so the clipped column is kept rather than
    // the earlier column 2. The next Up gives 0 + 1 = 1.
    EXPECT_EQ(edit->SelStart(), 6);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->LineFromChar(), 0);

    edit->SetText(QStringLiteral("abcdef"));
    edit->setSelection(1, 2);
    const TPoint p0 = edit->PosFromChar(0);
    const TPoint p3 = edit->PosFromChar(3);
    // Points are in pixels, so the distance from character 0 to character 3 is the width of "abc"
    // in the edit's font.
    EXPECT_EQ(p3.X - p0.X, edit->fontMetrics().horizontalAdvance(QStringLiteral("abc")));
    EXPECT_EQ(edit->SelStart(), 1) << "the selection stays";
    EXPECT_EQ(edit->SelLength(), 2);
    // The loop includes 6, the position after the last character, so the round trip covers the end
    // of the text too.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(edit->CharFromPos(edit->PosFromChar(i)), i) << i;
}

TEST_F(MaskEditTest, AltBackspaceUndoesAndTheMaskConstrainsTyping)
{
    edit->SetText(QString());
    Type(QStringLiteral("ab"));
    // Alt+Backspace undoes both typed characters in one step, back to the empty text.
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(edit->Text(), QString());

    // The mask is two digits, a saved '-', then two digits, with '_' as the blank.
    edit->SetEditMask(QStringLiteral("00-00;1;_"));
    edit->SetText(QString());
    edit->SetSelStart(0);
    // 'x' is not a digit and is dropped, and the caret passes over the literal '-'. The '5' finds
    // no position left, giving "12-34".
    Type(QStringLiteral("1x2345"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("12-34"));
    EXPECT_EQ(edit->Text(), QStringLiteral("12-34"));
    // Spaces in the value show as the blank '_' in EditText, and Text turns them back into spaces,
    // as MaskedValue does.
    edit->SetText(QStringLiteral("9 -1 "));
    EXPECT_EQ(edit->EditText(), QStringLiteral("9_-1_"));
    EXPECT_EQ(edit->Text(), QStringLiteral("9 -1 "));
}

TEST_F(MaskEditTest, TheBalloonShowsAndGoesWithTheNextKey)
{
    // TEditBalloon::Of finds the balloon shown on the edit and gives nullptr when there is none,
    // which the last check relies on.
    edit->ShowBalloonTip(QStringLiteral("Invalid"), QStringLiteral("Digits only"), biWarning);
    TEditBalloon *balloon = TEditBalloon::Of(edit);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->Title(), QStringLiteral("Invalid"));
    EXPECT_EQ(balloon->Text(), QStringLiteral("Digits only"));
    EXPECT_EQ(balloon->Icon(), biWarning);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(TEditBalloon::Of(edit), nullptr);
}

namespace {

// Swallows the next change notifications on request and logs its messages.
class NotifyingEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
    // Number of coming ChangeNotification calls to drop; each dropped call decrements it, so 1
    // drops exactly the next one.
    int Swallow = 0;
    // The Msg of every message that reaches WndProc, in order, logged before the base handles it.
    QList<unsigned> Messages;
    using TCustomMaskEdit::Change;

protected:
    void ChangeNotification() override
    {
        if (Swallow > 0) {
            --Swallow;
            return;
        }
        TCustomMaskEdit::ChangeNotification();
    }
    // Logs the message and then forwards it unchanged.
    void WndProc(TMessage &message) override
    {
        Messages << message.Msg;
        TCustomMaskEdit::WndProc(message);
    }
};

} // namespace

TEST_F(MaskEditTest, EveryRealChangeNotifiesOnceTheProgramsToo)
{
    // A second edit on the same form, which owns it; OnChange also checks that the sender is this
    // edit.
    auto *e = new NotifyingEdit(form.get());
    e->setGeometry(10, 40, 200, 24);
    e->show();
    int changes = 0;
    e->OnChange = [&](TObject *sender) {
        EXPECT_EQ(sender, static_cast<TObject *>(e));
        ++changes;
    };
    e->SetText(QStringLiteral("abc"));
    EXPECT_EQ(changes, 1) << "a program write notifies";
    e->SetText(QStringLiteral("abc"));
    EXPECT_EQ(changes, 1) << "an unchanged text does not";
    // Focus and a caret at the end make the typed 'd' an append, giving "abcd".
    e->setFocus();
    e->SetSelStart(3);
    QTest::keyClicks(e, QStringLiteral("d"));
    EXPECT_EQ(changes, 2);
    fakes.clipboard.SetAsText(QStringLiteral("xy"));
    // Paste and cut are called directly rather than by key, and each still reports once.
    e->PasteFromClipboard();
    EXPECT_EQ(changes, 3);
    e->SelectAll();
    e->CutToClipboard();
    EXPECT_EQ(changes, 4);
    // Line breaks stay in the text as they were written.
    e->SetText(QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(e->Text(), QStringLiteral("one\r\ntwo"));
    // A descendant swallows exactly the notification it asked for; a direct
    // Change always fires.
    e->Swallow = 1;
    // With Swallow at 1 the report for "p" is dropped; Swallow is then 0, so "q" reports again.
    e->SetText(QStringLiteral("p"));
    EXPECT_EQ(changes, 5);
    e->SetText(QStringLiteral("q"));
    EXPECT_EQ(changes, 6);
    e->Change();
    EXPECT_EQ(changes, 7);
}

TEST_F(MaskEditTest, ReadOnlyPasswordCharacterAndFormattingRectangle)
{
    // The check below expects EM_SETREADONLY as the only message logged since the edit was made,
    // so showing it and SetText pass nothing through WndProc.
    auto *e = new NotifyingEdit(form.get());
    e->setGeometry(10, 40, 200, 24);
    e->show();
    e->SetText(QStringLiteral("abc"));
    e->SetReadOnly(true);
    EXPECT_TRUE(e->ReadOnly());
    EXPECT_EQ(e->Messages, QList<unsigned>({EM_SETREADONLY})) << "through the message level";
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("z"));
    EXPECT_EQ(e->Text(), QStringLiteral("abc"));
    e->SetReadOnly(false);
    EXPECT_FALSE(e->ReadOnly());

    // The password character changes only displayText, while Text keeps the real characters. A
    // null QChar turns the masking off.
    e->SetPasswordChar(QLatin1Char('#'));
    EXPECT_EQ(e->displayText(), QStringLiteral("###"));
    EXPECT_EQ(e->Text(), QStringLiteral("abc"));
    e->SetPasswordChar(QChar());
    EXPECT_EQ(e->displayText(), QStringLiteral("abc"));

    // The formatting rectangle starts non-empty; a narrowed one is read back exactly and leaves
    // the text alone.
    const TRect full = e->FormattingRect();
    EXPECT_FALSE(full.IsEmpty());
    TRect narrower = full;
    narrower.Right -= 20;
    narrower.Left += 2;
    e->SetFormattingRect(narrower);
    EXPECT_EQ(e->FormattingRect(), narrower);
    EXPECT_EQ(e->Text(), QStringLiteral("abc"));
}
