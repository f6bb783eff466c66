// The custom control's input dispatcher, painting of a region, cursors,
// the mouse capture and posted messages.

#include "platform/controls/CustomControl.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/ExceptionBoundary.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Resources.h"
#include "tests/support/TestApp.h"
#include "tests/support/QtPrinters.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QPointer>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Formats a shift state as a bracketed, space-separated list such as '[Shift Left]', or '[]' when
// empty; names is indexed by TShiftStateFlag value, so its order must match the first seven flags.
QString ShiftText(TShiftState shift)
{
    static const char *names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    QStringList parts;
    for (int i = 0; i < 7; ++i)
        if (shift.Contains(TShiftStateFlag(i)))
            parts << QLatin1String(names[i]);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// Writes every hook call into a log shared by all probes of a test.
class Probe : public TCustomControl {
public:
    // m_log is a reference, so the log must outlive every probe; the Dispatcher fixture declares
    // log before form, so the form and its probes go first.
    Probe(QWidget *parent, QStringList &log, QString name) : TCustomControl(parent), m_log(log), m_name(std::move(name))
    {
        // Strong focus lets the probe take focus from setFocus, Tab and clicks.
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(0, 0, 100, 40);
    }

    // Returned by WantedKeys, so it decides which dialog keys and characters the probe claims
    // unless Claims is set.
    TWantedKeys Wanted;
    // When set, answers the claims in place of Wanted.
    std::function<bool(quint16, TShiftState)> Claims;
    bool ZeroKeys = false;       // KeyDown and KeyUp set the key to 0
    bool ZeroChars = false;      // KeyPress sets the character to #0
    quint16 TakesDialogKey = 0;  // DialogKey answers true for this key
    QChar TakesDialogChar;       // DialogChar answers true for this one
    // Makes KeyDown throw after logging, to test the dispatcher's exception boundary.
    bool ThrowOnKeyDown = false;
    // A null Hint makes HintShow answer false, so no tooltip appears.
    QString Hint;
    // The clip rectangle seen by the last Paint call.
    TRect PaintedClip;

    using TCustomControl::Canvas;

protected:
    // Prefixes each entry with the probe's name, so one shared log can tell probe, other and child
    // apart.
    void Note(const QString &text) { m_log << m_name + QLatin1Char(' ') + text; }

    TWantedKeys WantedKeys() const override { return Wanted; }
    bool ClaimsKey(quint16 key, TShiftState shift) const override
    {
        // Without Claims the base class answers, which the tests drive through Wanted.
        return Claims ? Claims(key, shift) : TCustomControl::ClaimsKey(key, shift);
    }
    void CaptureLost() override { Note(QStringLiteral("CaptureLost")); }
    void KeyDown(quint16 &key, TShiftState shift) override
    {
        Note(QStringLiteral("KeyDown %1 %2").arg(key).arg(ShiftText(shift)));
        if (ThrowOnKeyDown)
            throw Exception(QStringLiteral("key down failed"));
        if (ZeroKeys)
            key = 0;
    }
    void KeyPress(QChar &key) override
    {
        Note(QStringLiteral("KeyPress %1").arg(key.unicode()));
        if (ZeroChars)
            key = QChar();
    }
    void KeyUp(quint16 &key, TShiftState shift) override
    {
        Note(QStringLiteral("KeyUp %1 %2").arg(key).arg(ShiftText(shift)));
        if (ZeroKeys)
            key = 0;
    }
    bool DialogKey(quint16 key, TShiftState) override
    {
        Note(QStringLiteral("DialogKey %1").arg(key));
        return key == TakesDialogKey;
    }
    bool DialogChar(QChar ch, TShiftState shift) override
    {
        Note(QStringLiteral("DialogChar %1 %2").arg(ch).arg(ShiftText(shift)));
        // Compares upper-cased, so a key typed as 'x' matches a stored 'X' and the reverse; a null
        // TakesDialogChar matches nothing.
        return !TakesDialogChar.isNull() && ch.toUpper() == TakesDialogChar.toUpper();
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        Note(QStringLiteral("MouseDown %1 %2 %3,%4").arg(button).arg(ShiftText(shift)).arg(x).arg(y));
    }
    void MouseMove(TShiftState shift, int x, int y) override
    {
        Note(QStringLiteral("MouseMove %1 %2,%3").arg(ShiftText(shift)).arg(x).arg(y));
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        Note(QStringLiteral("MouseUp %1 %2 %3,%4").arg(button).arg(ShiftText(shift)).arg(x).arg(y));
    }
    void DblClick(int x, int y) override { Note(QStringLiteral("DblClick %1,%2").arg(x).arg(y)); }
    bool DoMouseWheelDown(TShiftState, const TPoint &p) override
    {
        Note(QStringLiteral("WheelDown %1,%2").arg(p.X).arg(p.Y));
        // True marks the wheel as handled; the test checks the Qt event then comes back accepted.
        return true;
    }
public:
    using TCustomControl::DoMouseWheel;
protected:
    bool DoMouseWheelUp(TShiftState, const TPoint &) override
    {
        Note(QStringLiteral("WheelUp"));
        // False leaves the upward wheel unhandled, so the Qt event comes back unaccepted.
        return false;
    }
    void DoContextPopup(const TPoint &p) override { Note(QStringLiteral("ContextPopup %1,%2").arg(p.X).arg(p.Y)); }
    void MouseEnter() override { Note(QStringLiteral("MouseEnter")); }
    void MouseLeave() override { Note(QStringLiteral("MouseLeave")); }
    void DoEnter() override { Note(QStringLiteral("Enter")); }
    void DoExit() override { Note(QStringLiteral("Exit")); }
    bool HintShow(THintInfo &info) override
    {
        if (Hint.isNull())
            return false;
        info.HintStr = Hint;
        // Reports a 10x10 rectangle at the top-left corner as the hint's cursor rectangle.
        info.CursorRect = TRect(0, 0, 10, 10);
        return true;
    }
    void WndProc(TMessage &message) override
    {
        // Logs each message's number and both parameters, so posted messages can be checked by
        // content.
        Note(QStringLiteral("Message %1 %2 %3").arg(message.Msg).arg(message.WParam).arg(message.LParam));
    }
    // Keeps only the clip, so the tests see the region being painted.
    void Paint() override { PaintedClip = Canvas().ClipRect(); }
    void CreateWnd() override { Note(QStringLiteral("CreateWnd")); }

private:
    QStringList &m_log;
    QString m_name;
};

// Each test starts with two focusable probes on a shown form, probe above other, the probe focused
// and the log empty.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        form = std::make_unique<TForm>();
        form->setGeometry(100, 100, 300, 200);
        probe = new Probe(form.get(), log, QStringLiteral("probe"));
        other = new Probe(form.get(), log, QStringLiteral("other"));
        // other sits below probe, so the two do not overlap.
        other->setGeometry(0, 50, 100, 40);
        form->Show();
        // Waits until the window is on screen, so the focus calls below take effect.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        probe->setFocus();
        // Delivers the focus events before the log is cleared, so Enter notes from setup do not
        // reach the tests.
        QCoreApplication::processEvents();
        log.clear();
    }

    // The log of one key press and release on the probe.
    QStringList Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        // Cleared first, so the returned log holds only this one key.
        log.clear();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // sendEvent hands the event straight to the probe, whatever widget has focus.
        QCoreApplication::sendEvent(probe, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(probe, &release);
        return log;
    }

    QStringList log;
    std::unique_ptr<TForm> form;
    Probe *probe = nullptr;
    Probe *other = nullptr;
};

} // namespace

TEST(Keys, VirtualKeyCodes)
{
    const struct {
        int qtKey;
        bool keypad;
        quint16 code;
    } rows[] = {
        {Qt::Key_A, false, 'A'},          {Qt::Key_Z, false, 'Z'},         {Qt::Key_7, false, '7'},
        {Qt::Key_7, true, VK_NUMPAD0 + 7}, {Qt::Key_Plus, true, VK_ADD},    {Qt::Key_Plus, false, VK_OEM_PLUS},
        {Qt::Key_Return, false, VK_RETURN}, {Qt::Key_Enter, true, VK_RETURN}, {Qt::Key_Backtab, false, VK_TAB},
        {Qt::Key_Escape, false, VK_ESCAPE}, {Qt::Key_Left, false, VK_LEFT},   {Qt::Key_Down, true, VK_DOWN},
        {Qt::Key_PageUp, false, VK_PRIOR},  {Qt::Key_F1, false, VK_F1},       {Qt::Key_F12, false, VK_F1 + 11},
        {Qt::Key_Delete, false, VK_DELETE}, {Qt::Key_Exclam, false, '1'},     {Qt::Key_Eacute, false, 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(VirtualKey(row.qtKey, row.keypad), row.code) << std::hex << row.qtKey << " keypad " << row.keypad;
    // Keyboard modifiers and held mouse buttons combine into one shift state.
    EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton),
              TShiftState({ssShift, ssCtrl, ssRight}));
    EXPECT_EQ(MouseButton(Qt::MiddleButton), mbMiddle);
}

TEST_F(Dispatcher, KeyDownThenTheCharacterPhaseThenKeyUp)
{
    // Without wkChars the character is first offered as DialogChar to probe and then to other; no
    // one takes it, so KeyPress follows.
    EXPECT_EQ(Key(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")),
              QStringList({"probe KeyDown 65 [Shift]", "probe DialogChar A [Shift]", "other DialogChar A [Shift]",
                           "probe KeyPress 65", "probe KeyUp 65 [Shift]"}));
    // Claiming characters keeps them from the window's accelerators.
    probe->Wanted = {wkChars};
    EXPECT_EQ(Key(Qt::Key_B, Qt::NoModifier, QStringLiteral("b")),
              QStringList({"probe KeyDown 66 []", "probe KeyPress 98", "probe KeyUp 66 []"}));
    // The character phase runs even when KeyDown swallowed the key.
    probe->ZeroKeys = true;
    EXPECT_EQ(Key(Qt::Key_B, Qt::NoModifier, QStringLiteral("b")),
              QStringList({"probe KeyDown 66 []", "probe KeyPress 98", "probe KeyUp 66 []"}));
    // An accelerator taken by the window ends the key there.
    probe->Wanted = {};
    other->TakesDialogChar = QLatin1Char('x');
    // other takes the Alt+x accelerator, so KeyPress is skipped while KeyUp still runs.
    EXPECT_EQ(Key(Qt::Key_X, Qt::AltModifier, QStringLiteral("x")),
              QStringList({"probe KeyDown 88 [Alt]", "probe DialogChar x [Alt]", "other DialogChar x [Alt]",
                           "probe KeyUp 88 [Alt]"}));
}

// Which dialog keys reach KeyDown, by what the control claims and what the
// window takes.
TEST_F(Dispatcher, DialogKeysGoToTheWindowUnlessClaimed)
{
    const struct {
        const char *name;
        int key;
        TWantedKeys wanted;
        quint16 windowTakes;
        QStringList expected;
    } rows[] = {
        {"unclaimed Enter taken by a default button", Qt::Key_Return, {}, VK_RETURN,
         {"probe DialogKey 13", "other DialogKey 13", "probe KeyUp 13 []"}},
        {"unclaimed Escape no one takes", Qt::Key_Escape, {}, 0,
         {"probe DialogKey 27", "other DialogKey 27", "probe KeyDown 27 []", "probe KeyPress 27", "probe KeyUp 27 []"}},
        {"claimed Enter", Qt::Key_Return, {wkEnter}, VK_RETURN,
         {"probe KeyDown 13 []", "probe KeyPress 13", "probe KeyUp 13 []"}},
        {"unclaimed arrow", Qt::Key_Left, {wkEnter}, VK_LEFT,
         {"probe DialogKey 37", "other DialogKey 37", "probe KeyUp 37 []"}},
        {"claimed arrows", Qt::Key_Left, {wkArrows}, VK_LEFT, {"probe KeyDown 37 []", "probe KeyUp 37 []"}},
        {"claimed Tab", Qt::Key_Tab, {wkTab}, 0, {"probe KeyDown 9 []", "probe KeyPress 9", "probe KeyUp 9 []"}},
    };
    // Unclaimed dialog keys go to DialogKey on probe and then other before KeyDown; a key taken
    // there skips KeyDown and KeyPress but keeps KeyUp.
    for (const auto &row : rows) {
        probe->Wanted = row.wanted;
        other->TakesDialogKey = row.windowTakes;
        // Enter, Escape and Tab carry their control characters as text so KeyPress has one to
        // report; the arrow carries none, which is why the claimed-arrows row has no KeyPress.
        const QString text = row.key == Qt::Key_Return ? QStringLiteral("\r")
                             : row.key == Qt::Key_Escape ? QStringLiteral("\x1b")
                             : row.key == Qt::Key_Tab    ? QStringLiteral("\t")
                                                         : QString();
        EXPECT_EQ(Key(row.key, Qt::NoModifier, text), row.expected) << row.name;
    }
}

TEST_F(Dispatcher, AnUnclaimedTabStepsTheFocus)
{
    probe->Wanted = {wkEnter, wkArrows};
    // Wanted has no wkTab, so Tab moves the focus and the log shows only Exit and Enter, no key
    // hooks.
    QTest::keyPress(probe, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(log, QStringList({"probe Exit", "other Enter"}));
}

TEST_F(Dispatcher, KeysFromOtherWidgetsReachTheWindowsDialogKeys)
{
    // An edit leaves Enter to its window, which offers it to the controls;
    // a key that the focused custom control let go on is not offered twice.
    auto *edit = new TEdit(form.get());
    edit->setGeometry(0, 100, 100, 20);
    edit->show();
    edit->setFocus();
    other->TakesDialogKey = VK_RETURN;
    log.clear();
    // The edit leaves Enter alone, and the form offers it to probe's and then other's DialogKey.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"probe DialogKey 13", "other DialogKey 13"}));

    other->TakesDialogKey = 0;
    probe->setFocus();
    log.clear();
    QTest::keyClick(probe, Qt::Key_F5);
    // F5 reached the probe's own KeyDown and is not offered to DialogKey afterwards.
    EXPECT_EQ(log, QStringList({"probe KeyDown 116 []", "probe KeyUp 116 []"}));
}

TEST_F(Dispatcher, AnErrorInAHookIsReportedAndTheKeyGoesOn)
{
    QStringList errors;
    // Routes caught exceptions into errors in place of the error box.
    SetApplicationExceptionHandler([&](const std::exception &e) { errors << ExceptionMessage(e); });
    probe->ThrowOnKeyDown = true;
    probe->Wanted = {wkChars};
    const QStringList seen = Key(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    // Reset before the checks, so a failing EXPECT cannot leave the test handler installed.
    SetApplicationExceptionHandler({});
    EXPECT_EQ(errors, QStringList({"key down failed"}));
    // KeyDown threw, yet KeyPress and KeyUp still ran for the same key.
    EXPECT_EQ(seen, QStringList({"probe KeyDown 67 []", "probe KeyPress 99", "probe KeyUp 67 []"}));
}

TEST_F(Dispatcher, MouseHooksWithTheirShiftStates)
{
    // The events as the window system sends them, a double click included.
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Builds each event with both local and global positions, as the window system would send
        // it.
        QMouseEvent event(type, QPointF(p), QPointF(probe->mapToGlobal(p)), button, held, modifiers);
        QCoreApplication::sendEvent(probe, &event);
    };
    send(QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {9, 9}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, Qt::NoButton);
    // Qt sends press, release, double click, release for a double click; the dispatcher logs
    // DblClick and then a MouseDown that carries Double.
    send(QEvent::MouseButtonDblClick, {9, 9}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {3, 4}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {3, 4}, Qt::RightButton, Qt::NoButton);
    // MouseUp has '[]' because the released button is no longer held; the right release is
    // followed by ContextPopup at the click point.
    EXPECT_EQ(log, QStringList({"probe MouseDown 0 [Shift Left] 5,6", "probe MouseMove [Left] 7,8",
                                "probe MouseUp 0 [] 7,8", "probe MouseDown 0 [Left] 9,9", "probe MouseUp 0 [] 9,9",
                                "probe DblClick 9,9", "probe MouseDown 0 [Left Double] 9,9", "probe MouseUp 0 [] 9,9",
                                "probe MouseDown 1 [Right] 3,4", "probe MouseUp 1 [] 3,4",
                                "probe ContextPopup 3,4"}));
    log.clear();
    QContextMenuEvent keyboardMenu(QContextMenuEvent::Keyboard, QPoint(1, 1), probe->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(probe, &keyboardMenu);
    // A context menu from the keyboard gives (-1, -1) rather than a mouse position.
    EXPECT_EQ(log, QStringList({"probe ContextPopup -1,-1"}));

    // A handled wheel stops at the control; an unhandled one goes on.
    log.clear();
    // A delta of -120 is one notch down, +120 one notch up.
    QWheelEvent down(QPointF(4, 5), QPointF(104, 105), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(probe, &down);
    EXPECT_TRUE(down.isAccepted());
    QWheelEvent up(QPointF(4, 5), QPointF(104, 105), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(probe, &up);
    EXPECT_FALSE(up.isAccepted());
    EXPECT_EQ(log, QStringList({"probe WheelDown 4,5", "probe WheelUp"}));
}

TEST_F(Dispatcher, TheCaptureControlHearsEscapeWhereverTheFocusIs)
{
    // ZeroKeys stops Escape at KeyDown, so the log holds just that one entry.
    probe->ZeroKeys = true;
    probe->SetMouseCapture(true);
    EXPECT_TRUE(probe->MouseCapture());
    EXPECT_EQ(TCustomControl::CaptureControl(), probe);
    other->setFocus();
    log.clear();
    QTest::keyPress(other, Qt::Key_Escape);
    // The key went to other, which has the focus, but the capture holder's KeyDown got it.
    EXPECT_EQ(log, QStringList({"probe KeyDown 27 []"}));
    // Taking the capture takes it from the other control.
    other->SetMouseCapture(true);
    EXPECT_FALSE(probe->MouseCapture());
    // Deleting the capture holder leaves no capture control.
    delete other;
    other = nullptr;
    EXPECT_EQ(TCustomControl::CaptureControl(), nullptr);
    log.clear();
    QTest::keyPress(probe, Qt::Key_Escape);
    EXPECT_EQ(log.value(0), QStringLiteral("probe DialogKey 27")) << "an ordinary dialog key again";
}

TEST_F(Dispatcher, PostedMessagesArriveLaterAndNeverAtADestroyedControl)
{
    probe->PostMessage(1024, 7, -3);
    other->PostMessage(1025);
    // Nothing arrives inside PostMessage; the messages wait for the event loop.
    EXPECT_TRUE(log.isEmpty());
    delete other;
    other = nullptr;
    // other's queued message is dropped with it, so only the probe's arrives, with its parameters
    // unchanged.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList({"probe Message 1024 7 -3"}));
}

TEST_F(Dispatcher, HintsCursorsAndPaintRegions)
{
    probe->Hint = QStringLiteral("a hint");
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), probe->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(probe, &help);
    // The tooltip event went through HintShow, which gave the text shown.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("a hint"));
    QToolTip::hideText();

    probe->SetCursor(crHandPoint);
    EXPECT_EQ(probe->cursor().shape(), Qt::PointingHandCursor);
    probe->SetCursor(crDefault);
    // crDefault unsets the widget's own cursor instead of setting an arrow.
    EXPECT_FALSE(probe->testAttribute(Qt::WA_SetCursor));

    // The canvas answers the region being painted, not the whole control.
    probe->repaint();
    // A full repaint clips to the whole 100x40 control.
    EXPECT_EQ(probe->PaintedClip, TRect(0, 0, 100, 40));
    probe->InvalidateRect(TRect(10, 5, 30, 15));
    // InvalidateRect schedules a paint, so the test waits up to 2000 ms for one clipped to that
    // rectangle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe->PaintedClip == TRect(10, 5, 30, 15); }, 2000));
    EXPECT_EQ(probe->Canvas().ClipRect(), TRect()) << "no surface outside painting";
}

TEST_F(Dispatcher, ACancelledHintMakesWayForTheNextText)
{
    // A control that changes its hint as the pointer moves (one per item)
    // cancels the hint showing so that the new text can appear.
    probe->show();
    const auto ask = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), probe->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(probe, &help);
    };
    probe->Hint = QStringLiteral("first item");
    ask();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("first item"));
    Application().CancelHint();
    // CancelHint hides a showing tooltip at once.
    EXPECT_FALSE(QToolTip::isVisible());
    Application().CancelHint(); // nothing shows: nothing happens
    EXPECT_FALSE(QToolTip::isVisible());
    probe->Hint = QStringLiteral("second item");
    ask();
    EXPECT_EQ(QToolTip::text(), QStringLiteral("second item"));
    QToolTip::hideText();
}

TEST_F(Dispatcher, CursorsOfTheProgramsOwnByNumberAndByName)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(1, 30, qRgb(0, 0, 0));
    // Names are matched without regard to case, as the upper and lower case lookups below show.
    RegisterCursorResource(QStringLiteral("Probe_Pointer"), image, QPoint(1, 30));
    EXPECT_TRUE(HasCursorResource(QStringLiteral("PROBE_POINTER")));
    // An unknown name throws EResNotFound.
    EXPECT_THROW(LoadCursorResource(QStringLiteral("no such cursor")), EResNotFound);
    const QCursor loaded = LoadCursorResource(QStringLiteral("probe_pointer"));
    EXPECT_EQ(loaded.shape(), Qt::BitmapCursor);
    EXPECT_EQ(loaded.hotSpot(), QPoint(1, 30));

    // A number of the program's own, shown by a control and as the screen
    // cursor; the toolkit's numbers keep their shapes.
    constexpr TCursor kProbeCursor = 54;
    // A number not registered yet shows the arrow.
    EXPECT_EQ(CursorOf(kProbeCursor).shape(), Qt::ArrowCursor);
    RegisterCursor(kProbeCursor, loaded);
    probe->SetCursor(kProbeCursor);
    EXPECT_EQ(probe->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(probe->cursor().hotSpot(), QPoint(1, 30));
    // Registering a number of the program's own leaves the toolkit's numbers as they were.
    EXPECT_EQ(CursorOf(crHandPoint).shape(), Qt::PointingHandCursor);
    SetScreenCursor(kProbeCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // SetScreenCursor installs the registered cursor as the application override; crDefault
    // removes it.
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(1, 30));
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    probe->SetCursor(crDefault);
}

// ---- claims per key, wheel notches, focus across children, scroll areas,
// native widgets, capture loss

TEST_F(Dispatcher, ClaimsAreAskedPerKeyAndShiftStateBeforeTheFocusStepAndTheWindowsShortcuts)
{
    // Tab is claimed forwards only: Shift+Tab steps the focus.
    probe->Claims = [](quint16 key, TShiftState shift) { return key != VK_TAB || !shift.Contains(ssShift); };
    // Plain Tab is claimed, so KeyDown sees it and the focus stays.
    QTest::keyClick(probe, Qt::Key_Tab);
    EXPECT_TRUE(probe->hasFocus());
    EXPECT_EQ(log.value(0), QStringLiteral("probe KeyDown 9 []"));
    log.clear();
    // Shift+Tab arrives as Key_Backtab; with Shift held the claim answers false, so the focus
    // steps and no KeyDown 9 is logged.
    QTest::keyClick(probe, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(probe->hasFocus());
    EXPECT_TRUE(log.filter(QStringLiteral("KeyDown 9")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("probe Exit")));

    // A claimed Enter is the control's, whatever shortcut the window binds.
    probe->setFocus();
    int fired = 0;
    // A window shortcut bound to Return on the form, to see whether it fires.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Return), form.get());
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
    // Claims cleared so Wanted decides; with wkEnter the control takes Return before the shortcut.
    probe->Claims = {};
    probe->Wanted = {wkEnter};
    log.clear();
    QTest::keyClick(probe, Qt::Key_Return);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log.value(0), QStringLiteral("probe KeyDown 13 []"));
    probe->Wanted = {};
    QTest::keyClick(probe, Qt::Key_Return);
    EXPECT_EQ(fired, 1) << "unclaimed, the shortcut takes it";
}

TEST_F(Dispatcher, WheelDeltasAddUpToWholeNotches)
{
    const struct {
        std::vector<int> deltas;
        QStringList expected;
    } rows[] = {
        {{-240}, {"probe WheelDown 0,0", "probe WheelDown 0,0"}},
        {{-60, -60}, {"probe WheelDown 0,0"}},
        {{-60, 60, -60}, {}}, // a turn in the other direction drops the half notch
        {{-119, -1, 120}, {"probe WheelDown 0,0", "probe WheelUp"}},
    };
    for (const auto &row : rows) {
        // A fresh probe per row, so each row starts with nothing left over from the last; it
        // leaves its parent when destroyed at the end of the row.
        Probe fresh(form.get(), log, QStringLiteral("probe"));
        log.clear();
        for (int delta : row.deltas)
            fresh.DoMouseWheel(TShiftState(), delta, TPoint(0, 0));
        EXPECT_EQ(log, row.expected);
    }
}

TEST_F(Dispatcher, FocusEntersAndLeavesAControlAndItsOwnChildrenAsOnePlace)
{
    auto *child = new Probe(probe, log, QStringLiteral("child"));
    child->setGeometry(10, 10, 20, 10);
    child->show();
    other->setFocus();
    log.clear();
    child->setFocus();
    // Focusing the child enters its parent probe first, then the child.
    EXPECT_EQ(log, QStringList({"other Exit", "probe Enter", "child Enter"}));
    log.clear();
    probe->setFocus();
    // Moving focus from child to parent logs only the child's Exit; the probe gets no new Enter.
    EXPECT_EQ(log, QStringList({"child Exit"})) << "the parent held the focus all along";
    child->setFocus();
    log.clear();
    other->setFocus();
    // Leaving for another control exits child and then probe.
    EXPECT_EQ(log, QStringList({"child Exit", "probe Exit", "other Enter"}));
}

namespace {

class ScrollProbe : public TCustomScrollControl {
public:
    ScrollProbe(QWidget *parent, QStringList &log) : TCustomScrollControl(parent), m_log(log)
    {
        setFocusPolicy(Qt::StrongFocus);
        // A 5-pixel frame on every side makes the 100x80 control's viewport 90x70.
        setFrameStyle(QFrame::Box);
        setLineWidth(5);
    }
    TRect PaintedClip;

protected:
    void MouseDown(TMouseButton button, TShiftState, int x, int y) override
    {
        m_log << QStringLiteral("MouseDown %1 %2,%3").arg(button).arg(x).arg(y);
    }
    void KeyDown(quint16 &key, TShiftState) override { m_log << QStringLiteral("KeyDown %1").arg(key); }
    void Resize() override
    {
        // Logs the client widget's size, which is the viewport inside the frame.
        m_log << QStringLiteral("Resize %1x%2").arg(ClientWidget()->width()).arg(ClientWidget()->height());
    }
    void Paint() override { PaintedClip = Canvas().ClipRect(); }

private:
    QStringList &m_log;
};

// An edit on the dispatcher: 'a' becomes 'b', 'x' is swallowed, Delete is
// handled by KeyDown (nothing deleted), and the rest is typed by the edit.
class NativeEdit : public TInputWidget<QLineEdit> {
public:
    // Native input lets the QLineEdit type what the hooks leave, after the dispatcher has run
    // them.
    explicit NativeEdit(QWidget *parent) : TInputWidget<QLineEdit>(parent) { SetNativeInput(true); }

protected:
    // wkChars brings every character through KeyPress, where 'a' and 'x' are changed.
    TWantedKeys WantedKeys() const override { return {wkChars}; }
    void KeyDown(quint16 &key, TShiftState) override
    {
        // A zero key tells the dispatcher Delete was handled, so the edit deletes nothing.
        if (key == VK_DELETE)
            key = 0;
    }
    void KeyPress(QChar &key) override
    {
        if (key == QLatin1Char('a'))
            key = QLatin1Char('b');
        else if (key == QLatin1Char('x'))
            key = QChar();
    }
};

} // namespace

TEST_F(Dispatcher, AScrollAreaHearsThePointerThroughItsViewportAndKeysItself)
{
    auto *area = new ScrollProbe(form.get(), log);
    area->setGeometry(120, 0, 100, 80);
    area->show();
    QCoreApplication::processEvents();
    // Resize reports the viewport: 100x80 minus 5 pixels on each side gives 90x70.
    EXPECT_TRUE(log.contains(QStringLiteral("Resize 90x70"))) << log.join(", ").toStdString();
    log.clear();
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(5, 6));
    // (5, 6) on the viewport is reported as (5, 6), not shifted by the frame.
    EXPECT_EQ(log.filter(QStringLiteral("Mouse")), QStringList({"MouseDown 0 5,6"})) << "client coordinates";
    area->setFocus();
    log.clear();
    // Keys sent to the area itself reach its KeyDown.
    QTest::keyClick(area, Qt::Key_F5);
    EXPECT_EQ(log, QStringList({"KeyDown 116"}));
    area->repaint();
    EXPECT_EQ(area->PaintedClip, TRect(0, 0, 90, 70)) << "the canvas paints the viewport";
}

TEST_F(Dispatcher, ANativeWidgetTypesWhatTheHooksLeaveIt)
{
    auto *edit = new NativeEdit(form.get());
    edit->setGeometry(0, 100, 100, 20);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("axcd"));
    // 'axcd' types as 'bcd': 'a' becomes 'b' and 'x' is swallowed.
    EXPECT_EQ(edit->text(), QStringLiteral("bcd"));
    edit->setCursorPosition(0);
    // The cursor is before 'b', and the swallowed Delete leaves the text as it is.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("bcd")) << "key down handled it";
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Right moves past 'b' and Backspace deletes it, leaving 'cd'.
    EXPECT_EQ(edit->text(), QStringLiteral("cd")) << "the edit's own keys still work";
}

TEST_F(Dispatcher, AControlWhoseCaptureIsTakenHearsIt)
{
    probe->SetMouseCapture(true);
    other->SetMouseCapture(true);
    // Taking the capture calls CaptureLost on the control that held it.
    EXPECT_EQ(log, QStringList({"probe CaptureLost"}));
    other->SetMouseCapture(false);
    // Releasing one's own capture calls no CaptureLost.
    EXPECT_EQ(log, QStringList({"probe CaptureLost"})) << "letting go is no loss";
}

TEST(ControlWindow, IsMadeOnceAtTheFirstShowingOfTheControlOrItsWindow)
{
    testsupport::App();
    QStringList log;
    TForm form;
    form.setGeometry(100, 100, 300, 200);
    auto *child = new Probe(&form, log, QStringLiteral("child"));
    auto *hidden = new Probe(&form, log, QStringLiteral("hidden"));
    hidden->hide();
    // Creating, parenting and hiding the controls makes no window yet.
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();

    form.Show(); // the child shows with its window; the hidden one does not
    // Showing the form makes the window of the visible child only, once.
    EXPECT_EQ(log, QStringList{QStringLiteral("child CreateWnd")});

    child->hide();
    child->show();
    form.hide();
    form.Show();
    // Hiding and showing the child or the form again does not call CreateWnd a second time.
    EXPECT_EQ(log, QStringList{QStringLiteral("child CreateWnd")});

    hidden->show();
    // The hidden probe gets its window only when it is first shown.
    EXPECT_EQ(log, (QStringList{QStringLiteral("child CreateWnd"), QStringLiteral("hidden CreateWnd")}));
}

// ---- where the focus came from; the cursor shown for the moment

namespace {

// Notes the widget the focus came from at each focus it gets, and each
// change of its Cursor.
class FocusFromProbe : public TCustomControl {
public:
    explicit FocusFromProbe(QWidget *parent) : TCustomControl(parent) { setFocusPolicy(Qt::StrongFocus); }
    QList<QWidget *> From;
    int CursorChanges = 0;

protected:
    void WMSetFocus() override
    {
        // FocusedWnd gives the widget the focus came from; it is read before the base handler
        // runs.
        From << FocusedWnd();
        TCustomControl::WMSetFocus();
    }
    // Counts only changes of the Cursor property, which SetShownCursor does not touch.
    void CursorChanged() override { ++CursorChanges; }
};

} // namespace

TEST(FocusAndCursor, WMSetFocusKnowsWhereTheFocusCameFrom)
{
    testsupport::App();
    TForm form;
    form.setGeometry(100, 100, 300, 200);
    auto *probe = new FocusFromProbe(&form);
    probe->setGeometry(0, 0, 100, 40);
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(0, 50, 100, 20);
    auto *second = new QLineEdit(&form);
    second->setGeometry(0, 80, 100, 20);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    // Delivers the focus move to the edit before From is cleared.
    QCoreApplication::processEvents();
    // Only the moves from here on (showing the form may focus the probe).
    probe->From.clear();
    probe->setFocus();
    QCoreApplication::processEvents();
    second->setFocus();
    QCoreApplication::processEvents();
    probe->setFocus();
    QCoreApplication::processEvents();
    // From holds one entry per focus the probe got, in order: from edit, then from second.
    EXPECT_EQ(probe->From, (QList<QWidget *>{edit, second}));
}

TEST(FocusAndCursor, AShownCursorStandsInForTheCursorWhichKeepsItsValue)
{
    testsupport::App();
    TForm form;
    auto *probe = new FocusFromProbe(&form);
    probe->SetCursor(crHandPoint);
    // The first SetCursor changes the value once.
    EXPECT_EQ(probe->CursorChanges, 1);
    probe->SetCursor(crHandPoint);
    EXPECT_EQ(probe->CursorChanges, 1) << "the same value is no change";
    // SetShownCursor changes the widget's shape, but Cursor() still answers crHandPoint.
    probe->SetShownCursor(QCursor(Qt::SplitHCursor));
    EXPECT_EQ(probe->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(probe->Cursor(), crHandPoint);
    EXPECT_EQ(probe->CursorChanges, 1) << "showing a cursor changes no Cursor";
    // A new Cursor waits behind the shown one.
    probe->SetCursor(crCross);
    EXPECT_EQ(probe->CursorChanges, 2);
    // The shown cursor still wins over the new value until it is cleared.
    EXPECT_EQ(probe->cursor().shape(), Qt::SplitHCursor);
    probe->ClearShownCursor();
    // Clearing the shown cursor reveals the value set while it showed.
    EXPECT_EQ(probe->cursor().shape(), Qt::CrossCursor);
    probe->SetCursor(crDefault);
    // crDefault unsets the widget's cursor attribute, as it does for the probe in the dispatcher
    // tests.
    EXPECT_FALSE(probe->testAttribute(Qt::WA_SetCursor));
}
