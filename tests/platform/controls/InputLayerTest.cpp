// The input layer beyond the dispatcher's basics: how a key becomes a key
// down and a character, posted and sent keys and characters, input-method
// commits, the form's key preview, and the injectable services.

#include "platform/controls/Beeper.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/Forms.h"
#include "platform/controls/InputState.h"
#include "platform/controls/MaskEdit.h"
#include "tests/support/InputFakes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestApp.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a bracketed list of the set flags, such as "[Shift Ctrl]" for Ctrl+Shift. It relies on
// TShiftStateFlag values 0, 1 and 2 being Shift, Alt and Ctrl; flags above 2, such as ssLeft, are
// not printed.
QString ShiftText(TShiftState shift)
{
    static const char *names[] = {"Shift", "Alt", "Ctrl"};
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        if (shift.Contains(TShiftStateFlag(i)))
            parts << QLatin1String(names[i]);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// Logs key downs and characters (with the numeric-pad mark).
class KeyProbe : public TCustomControl {
public:
    // Writes to the fixture's log by reference.
    KeyProbe(QWidget *parent, QStringList &log) : TCustomControl(parent), m_log(log)
    {
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(0, 0, 100, 40);
    }
    // Claims characters, Enter, Tab, arrows and Escape, so those keys reach KeyDown. Tests narrow
    // this set to let Tab go to focus navigation.
    TWantedKeys Wanted{wkChars, wkEnter, wkTab, wkArrows, wkEscape};
    // When set, KeyDown zeroes the key, which shows that the character phase runs anyway.
    bool ZeroKeys = false;
    // The first character moves the focus there (as a grid opening its
    // editor does).
    QPointer<QWidget> FocusOnChar;

protected:
    TWantedKeys WantedKeys() const override { return Wanted; }
    void KeyDown(quint16 &key, TShiftState shift) override
    {
        m_log << QStringLiteral("KeyDown %1 %2").arg(key).arg(ShiftText(shift));
        if (ZeroKeys)
            key = 0;
    }
    void KeyPress(QChar &key) override
    {
        m_log << QStringLiteral("KeyPress %1%2").arg(key.unicode()).arg(CharFromKeypad() ? " pad" : "");
        // Cleared after first use, so only the first character moves the focus and the rest of an
        // input-method commit follows it.
        if (FocusOnChar) {
            FocusOnChar->setFocus();
            FocusOnChar = nullptr;
        }
    }
    // Logs messages posted with PostMessage by their number; the posted key test expects "Message
    // 77".
    void WndProc(TMessage &message) override { m_log << QStringLiteral("Message %1").arg(message.Msg); }

private:
    QStringList &m_log;
};

// A native edit whose character phase drops digits.
class NoDigitsEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
    QStringList Seen;

protected:
    // Logs every character and nulls digits, so the edit never types them.
    void KeyPress(QChar &key) override
    {
        Seen << QString(key);
        if (key.isDigit())
            key = QChar();
    }
};

// The probe, the edit and the line edit are created in that order, which is also their default
// focus order; the Backtab and posted Tab tests step along it.
class InputLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        form = std::make_unique<TForm>();
        form->setGeometry(100, 100, 300, 200);
        probe = new KeyProbe(form.get(), log);
        edit = new NoDigitsEdit(form.get());
        edit->setGeometry(0, 60, 100, 20);
        next = new QLineEdit(form.get());
        next->setGeometry(0, 100, 100, 20);
        form->Show();
        // The window must be exposed before setFocus can give the probe the focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        probe->setFocus();
        QCoreApplication::processEvents();
        // Clears whatever the focus changes logged during setup.
        log.clear();
    }

    // Sends only a key press, with no release, straight to the probe, and returns the log for that
    // one key.
    QStringList Press(int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
    {
        log.clear();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(probe, &press);
        return log;
    }

    // Supplies the keyboard state that PerformKeyDown reads; the handed-on test sets it to Shift
    // and Alt.
    testsupport::TInputFakes fakes;
    QStringList log;
    std::unique_ptr<TForm> form;
    KeyProbe *probe = nullptr;
    NoDigitsEdit *edit = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace

TEST(Keys, ReverseCodesAndLeftAltOnly)
{
    // Each listed virtual key code must come back unchanged through QtKey and VirtualKey.
    for (quint16 vk : {quint16(VK_TAB), quint16(VK_RETURN), quint16(VK_ESCAPE), quint16(VK_F2), quint16(VK_F4),
                       quint16(VK_LEFT), quint16(VK_DOWN), quint16('A'), quint16('7'), quint16(VK_DELETE)})
        EXPECT_EQ(VirtualKey(QtKey(vk)), vk) << vk;
    EXPECT_EQ(QtKey(VK_F4), int(Qt::Key_F4));
    // The right Alt (AltGr, a group switch) types characters and is no Alt.
    EXPECT_EQ(ShiftState(Qt::AltModifier), TShiftState({ssAlt}));
    EXPECT_EQ(ShiftState(Qt::AltModifier | Qt::GroupSwitchModifier), TShiftState());
    // The ssLeft mouse flag has no keyboard modifier and is dropped.
    EXPECT_EQ(KeyboardModifiers({ssShift, ssCtrl, ssLeft}), Qt::ShiftModifier | Qt::ControlModifier);
}

// One row per key: what KeyDown and the character phase see.
TEST_F(InputLayer, KeysBecomeAKeyDownAndACharacter)
{
    // Key downs carry virtual key codes: the keypad's decimal point is 110 and the main one 190. A
    // Ctrl+letter types the letter's control character (the letter's code minus 64, e.g. A = 65
    // gives 1, X gives 24) whatever text the event carries; Ctrl+Enter types 10.
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        QStringList expected;
    } rows[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", {"KeyDown 65 []", "KeyPress 97"}},
        {"Ctrl+A types 1, not its text", Qt::Key_A, Qt::ControlModifier, "", {"KeyDown 65 [Ctrl]", "KeyPress 1"}},
        {"Ctrl+C types 3", Qt::Key_C, Qt::ControlModifier, "c", {"KeyDown 67 [Ctrl]", "KeyPress 3"}},
        {"Ctrl+V types 22", Qt::Key_V, Qt::ControlModifier, "\x16", {"KeyDown 86 [Ctrl]", "KeyPress 22"}},
        {"Ctrl+X types 24", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, "X",
         {"KeyDown 88 [Shift Ctrl]", "KeyPress 24"}},
        {"Ctrl+Enter types 10", Qt::Key_Return, Qt::ControlModifier, "\r", {"KeyDown 13 [Ctrl]", "KeyPress 10"}},
        {"keypad Enter is Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {"KeyDown 13 []", "KeyPress 13 pad"}},
        {"Ctrl+digit types nothing", Qt::Key_5, Qt::ControlModifier, "5", {"KeyDown 53 [Ctrl]"}},
        {"Backtab is Tab with Shift", Qt::Key_Backtab, Qt::NoModifier, "", {"KeyDown 9 [Shift]"}},
        {"keypad decimal point", Qt::Key_Period, Qt::KeypadModifier, ".", {"KeyDown 110 []", "KeyPress 46 pad"}},
        {"main decimal point", Qt::Key_Period, Qt::NoModifier, ".", {"KeyDown 190 []", "KeyPress 46"}},
        {"AltGr types its character, without Alt", Qt::Key_Q, Qt::AltModifier | Qt::GroupSwitchModifier, "@",
         {"KeyDown 81 []", "KeyPress 64"}},
        {"Alt+Backspace is the system key", Qt::Key_Backspace, Qt::AltModifier, "\b", {"KeyDown 8 [Alt]"}},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {"KeyDown 8 []", "KeyPress 8"}},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", {"KeyDown 113 []"}},
        {"F4", Qt::Key_F4, Qt::NoModifier, "", {"KeyDown 115 []"}},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, "", {"KeyDown 45 []"}},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", {"KeyDown 32 []", "KeyPress 32"}},
    };
    // Each row is printed by name when it fails.
    for (const auto &row : rows)
        EXPECT_EQ(Press(row.key, row.modifiers, QString::fromLatin1(row.text)), row.expected) << row.name;
}

TEST_F(InputLayer, TheCharacterPhaseRunsAfterASwallowedKeyDown)
{
    // KeyDown zeroes every key, yet a character follows, including Ctrl+A's 1.
    probe->ZeroKeys = true;
    EXPECT_EQ(Press(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")), QStringList({"KeyDown 90 []", "KeyPress 122"}));
    EXPECT_EQ(Press(Qt::Key_A, Qt::ControlModifier), QStringList({"KeyDown 65 [Ctrl]", "KeyPress 1"}));
}

TEST_F(InputLayer, BacktabStepsTheFocusBackUnlessClaimed)
{
    // With Tab unclaimed, Backtab from the line edit steps back to the edit, and from the probe it
    // leaves the probe.
    probe->Wanted = {wkChars};
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Backtab);
    EXPECT_TRUE(edit->hasFocus()) << "the focus step backwards";
    probe->setFocus();
    QTest::keyClick(probe, Qt::Key_Backtab);
    EXPECT_FALSE(probe->hasFocus());
    // With Tab claimed, Backtab stays on the probe and arrives as Tab with Shift.
    probe->Wanted = {wkTab};
    probe->setFocus();
    log.clear();
    QTest::keyClick(probe, Qt::Key_Backtab);
    EXPECT_TRUE(probe->hasFocus());
    EXPECT_EQ(log.value(0), QStringLiteral("KeyDown 9 [Shift]"));
}

TEST_F(InputLayer, PostedAndSentKeysAndCharacters)
{
    // Posted keys and messages wait for the event loop and then arrive in the order they were
    // posted.
    probe->PostKeyDown(VK_F2);
    probe->PostKeyDown(VK_TAB, {ssShift});
    probe->PostMessage(77);
    EXPECT_TRUE(log.isEmpty()) << "posted: nothing before the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList({"KeyDown 113 []", "KeyDown 9 [Shift]", "Message 77"}));
    log.clear();
    // Sent keys and characters run at once; 'q' logs as 113.
    probe->SendKeyDown(VK_ESCAPE);
    probe->SendChar(QLatin1Char('q'));
    EXPECT_EQ(log, QStringList({"KeyDown 27 []", "KeyPress 113"}));

    // An unclaimed posted Tab takes the focus step as a real one does.
    probe->Wanted = {wkChars};
    // With Tab unclaimed, a posted Tab moves the focus from the probe to the next control, the
    // edit.
    probe->PostKeyDown(VK_TAB);
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());

    // A native edit types what its character phase leaves.
    edit->SendChar(QLatin1Char('x'));
    edit->PostChar(QLatin1Char('7'));
    edit->PostChar(QLatin1Char('y'));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->Text(), QStringLiteral("xy"));
    EXPECT_EQ(edit->Seen, QStringList({"x", "7", "y"}));

    // Posted to a control destroyed meanwhile: dropped.
    auto *gone = new KeyProbe(form.get(), log);
    gone->PostKeyDown(VK_F2);
    gone->PostChar(QLatin1Char('a'));
    gone->PostMessage(5);
    delete gone;
    log.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(InputLayer, AnInputMethodCommitPassesTheCharacterPhase)
{
    edit->setFocus();
    QInputMethodEvent commit;
    // Each committed character passes through KeyPress, so the digits are dropped and "ab"
    // remains.
    commit.setCommitString(QStringLiteral("a1b2"));
    QCoreApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->Text(), QStringLiteral("ab")) << "the same rules as typed characters";
    EXPECT_EQ(edit->Seen, QStringList({"a", "1", "b", "2"}));

    // A commit on a control whose first character hands the focus on: the
    // rest goes where the focus is now.
    edit->Seen.clear();
    edit->SetText(QString());
    probe->setFocus();
    // The probe's first character, x, hands the focus to the edit. The rest, "y3z", goes to the
    // edit, which drops the 3 and leaves "yz".
    probe->FocusOnChar = edit;
    log.clear();
    QInputMethodEvent onProbe;
    onProbe.setCommitString(QStringLiteral("xy3z"));
    QCoreApplication::sendEvent(probe, &onProbe);
    EXPECT_EQ(log, QStringList({"KeyPress 120"}));
    EXPECT_EQ(edit->Seen, QStringList({"y", "3", "z"}));
    EXPECT_EQ(edit->Text(), QStringLiteral("yz"));
}

TEST_F(InputLayer, AFormWithKeyPreviewHearsKeysFirst)
{
    EXPECT_FALSE(form->KeyPreview()) << "off at start";
    QStringList formLog;
    // The form zeroes F2 in its key down and nulls 'n' in its character phase.
    form->OnKeyDown = [&](TObject *, quint16 &key, TShiftState) {
        formLog << QStringLiteral("form KeyDown %1").arg(key);
        if (key == VK_F2)
            key = 0;
    };
    form->OnKeyPress = [&](TObject *, QChar &key) {
        formLog << QStringLiteral("form KeyPress %1").arg(key);
        if (key == QLatin1Char('n'))
            key = QChar();
    };
    EXPECT_EQ(Press(Qt::Key_F2, Qt::NoModifier), QStringList({"KeyDown 113 []"}));
    EXPECT_TRUE(formLog.isEmpty()) << "without KeyPreview the form hears nothing";
    form->SetKeyPreview(true);
    // With preview on, the form hears each key first: a zeroed F2 never reaches the probe, n's key
    // down does but its character does not, and m passes in full.
    EXPECT_EQ(Press(Qt::Key_F2, Qt::NoModifier), QStringList()) << "a key the form swallows";
    EXPECT_EQ(Press(Qt::Key_N, Qt::NoModifier, QStringLiteral("n")), QStringList({"KeyDown 78 []"}));
    EXPECT_EQ(Press(Qt::Key_M, Qt::NoModifier, QStringLiteral("m")), QStringList({"KeyDown 77 []", "KeyPress 109"}));
    EXPECT_EQ(formLog, QStringList({"form KeyDown 113", "form KeyDown 78", "form KeyPress n", "form KeyDown 77",
                                    "form KeyPress m"}));
}

namespace {

// A native edit that logs its message level around the inherited handling.
class MessageEdit : public TCustomMaskEdit {
public:
    // Logs around the inherited handling, showing where the OnKey events and the edit's own work
    // fall.
    MessageEdit(QWidget *parent, QStringList &log) : TCustomMaskEdit(parent), m_log(log) {}

protected:
    bool WantSpecialKey(quint16 key, TShiftState shift) override
    {
        m_log << QStringLiteral("want %1").arg(key);
        return TCustomMaskEdit::WantSpecialKey(key, shift);
    }
    void WMKeyDown(quint16 &key, TShiftState shift) override
    {
        m_log << QStringLiteral("WMKeyDown %1 %2").arg(key).arg(ShiftText(shift));
        TCustomMaskEdit::WMKeyDown(key, shift);
        m_log << QStringLiteral("after key: %1 at %2").arg(Text()).arg(SelStart());
    }
    void WMChar(QChar &ch) override
    {
        m_log << QStringLiteral("WMChar %1").arg(ch);
        TCustomMaskEdit::WMChar(ch);
        m_log << QStringLiteral("after char: %1").arg(Text());
    }
    void WMKeyUp(quint16 &key, TShiftState shift) override
    {
        m_log << QStringLiteral("WMKeyUp %1").arg(key);
        TCustomMaskEdit::WMKeyUp(key, shift);
    }

private:
    QStringList &m_log;
};

// Takes Escape as a dialog's cancel button does.
class CancelProbe : public TCustomControl {
public:
    CancelProbe(QWidget *parent, QStringList &log) : TCustomControl(parent), m_log(log) {}

protected:
    // Logs every key it is asked about and takes only Escape.
    bool DialogKey(quint16 key, TShiftState) override
    {
        m_log << QStringLiteral("dialog %1").arg(key);
        return key == VK_ESCAPE;
    }

private:
    QStringList &m_log;
};

} // namespace

TEST_F(InputLayer, TheMessageLevelRunsAroundTheInheritedHandling)
{
    auto *e = new MessageEdit(form.get(), log);
    e->setGeometry(0, 130, 100, 20);
    e->show();
    e->OnKeyDown = [&](TObject *, quint16 &key, TShiftState) { log << QStringLiteral("OnKeyDown %1").arg(key); };
    e->OnKeyPress = [&](TObject *, QChar &key) { log << QStringLiteral("OnKeyPress %1").arg(key); };
    e->OnKeyUp = [&](TObject *, quint16 &key, TShiftState) { log << QStringLiteral("OnKeyUp %1").arg(key); };
    e->setFocus();
    log.clear();
    // A typing key gets no WantSpecialKey question; the text is still empty after the key phase,
    // and the a is typed in the character phase.
    QTest::keyClick(e, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(log, QStringList({"WMKeyDown 65 []", "OnKeyDown 65", "after key:  at 0", "WMChar a", "OnKeyPress a",
                                "after char: a", "WMKeyUp 65", "OnKeyUp 65"}))
        << "a key that types a character is typed in the character phase";
    log.clear();
    // Left is asked about once, and the caret moves from 1 to 0 in the key phase; no character
    // phase follows.
    QTest::keyClick(e, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(log, QStringList({"want 37", "WMKeyDown 37 []", "OnKeyDown 37", "after key: a at 0", "WMKeyUp 37",
                                "OnKeyUp 37"}))
        << "the question once per key; a key without a character is handled in the key phase";
}

TEST_F(InputLayer, AHandedOnKeyRunsTheControlsOwnHandlingOnly)
{
    auto *e = new MessageEdit(form.get(), log);
    e->setGeometry(0, 130, 100, 20);
    e->show();
    auto *cancel = new CancelProbe(form.get(), log);
    cancel->setGeometry(0, 160, 10, 10);
    // The caret starts after "abc", at 3.
    e->SetText(QStringLiteral("abc"));
    e->SetSelStart(3);
    probe->setFocus(); // the keys come from elsewhere
    QStringList formLog;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject *, quint16 &key, TShiftState) { formLog << QStringLiteral("form %1").arg(key); };
    // With Shift and Alt reported, PerformKeyDown passes Shift only. Left then extends the
    // selection, with the caret moving to 2 and selecting one character.
    fakes.state.Keyboard = {ssShift, ssAlt};
    log.clear();
    e->PerformKeyDown(VK_LEFT);
    EXPECT_EQ(log, QStringList({"WMKeyDown 37 [Shift]", "after key: abc at 2"}))
        << "the live Shift, no Alt; the edit's own handling extends the selection";
    EXPECT_EQ(e->SelLength(), 1);
    log.clear();
    // Escape handed on this way is not offered to CancelProbe's DialogKey, so no "dialog" entry
    // appears.
    e->PerformKeyDown(VK_ESCAPE);
    EXPECT_EQ(log, QStringList({"WMKeyDown 27 [Shift]", "after key: abc at 2"})) << "no dialog handling";
    EXPECT_EQ(formLog, QStringList({"form 37", "form 27"})) << "the form's preview hears handed-on keys";
    fakes.state.Keyboard = {};
    log.clear();
    // z replaces the selected "c", giving "abz".
    e->PerformChar(QLatin1Char('z')); // over the selected "c"
    e->PerformKeyUp(VK_F2);
    EXPECT_EQ(log, QStringList({"WMChar z", "after char: abz", "WMKeyUp 113"}));
}

TEST_F(InputLayer, KeysPostedToAnyWidgetArriveFromTheEventLoop)
{
    auto *cancel = new CancelProbe(form.get(), log);
    cancel->setGeometry(0, 160, 10, 10);
    // The four posts leave two entries: the form's Escape reaches CancelProbe's dialog handling,
    // and the probe runs its own KeyDown for F2. The posts flagged true log nothing.
    PostKeyMessage(form.get(), VK_ESCAPE);
    PostKeyMessage(form.get(), VK_ESCAPE, true);
    PostKeyMessage(probe, VK_F2);
    PostKeyMessage(probe, VK_F2, true);
    EXPECT_TRUE(log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList({"dialog 27", "KeyDown 113 []"}))
        << "a form's dialog handling answers the posted key; a control runs its own";
    // Posting to a widget deleted before the loop runs; the test only needs processEvents to
    // complete.
    auto *gone = new QWidget(form.get());
    PostKeyMessage(gone, VK_F2);
    delete gone;
    QCoreApplication::processEvents();
}

TEST(InputServices, InstalledServicesAreUsedAndRestored)
{
    testsupport::App();
    {
        // While fakes is alive, InputState, Clipboard and MessageBeep use it, as the shift,
        // cursor, clipboard text and a beep count of 2 show.
        testsupport::TInputFakes fakes;
        fakes.state.Keyboard = {ssShift};
        fakes.state.Buttons = {ssLeft};
        fakes.state.Cursor = TPoint(3, 4);
        EXPECT_EQ(InputState().KeyboardShift(), TShiftState({ssShift}));
        EXPECT_EQ(InputState().MouseButtons(), TShiftState({ssLeft}));
        EXPECT_EQ(InputState().CursorPos().X, 3);
        Clipboard().SetAsText(QStringLiteral("clip"));
        EXPECT_EQ(fakes.clipboard.AsText(), QStringLiteral("clip"));
        MessageBeep();
        MessageBeep();
        EXPECT_EQ(fakes.beeps, 2);
    }
    // With fakes out of scope, both setters are expected to return nullptr, which shows the fakes
    // were removed when their scope ended.
    EXPECT_EQ(SetClipboard(nullptr), nullptr) << "the desktop's clipboard is back";
    EXPECT_EQ(SetInputState(nullptr), nullptr);
}
