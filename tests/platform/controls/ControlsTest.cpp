/*
 * Drives forms and controls with program calls and Qt Test input, then checks what their handlers,
 * layout and timers report. Each test runs in the Controls fixture. The fixture installs a
 * ScriptedDialogs recorder as the message dialog service, so boxes from caught handler errors and
 * from MessageDlg are recorded in its calls vector and no window opens. One test scopes an empty
 * service to get the real QMessageBox. The timer tests use two clocks: real waiting, or a
 * TManualTimerService that ticks only as it is advanced.
 */
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/ExceptionBoundary.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TimerService.h"
#include "tests/support/TestApp.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// One recorded box request: its text, icon type and button set.
struct DialogCall {
    QString text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
};

// Records every box and answers with a fixed result.
struct ScriptedDialogs {
    // Appended in request order; tests read index 0 for the first box and back() for the latest.
    std::vector<DialogCall> calls;
    // Returned for every box; a test sets another result before the call, as the MessageDlg test
    // does with mrNo.
    int answer = mrOk;
    MessageDialogService Service()
    {
        // The lambda captures this, so the service must not outlive its ScriptedDialogs; the
        // fixture declares dialogs before scoped, so scoped is destroyed first.
        return [this](const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) {
            calls.push_back({text, type, buttons});
            return answer;
        };
    }
};

class Controls : public ::testing::Test {
protected:
    // Runs before each test body, so the application object exists before any form is built.
    void SetUp() override { testsupport::App(); }
    ScriptedDialogs dialogs;
    // Initialised after dialogs, whose Service() it holds while the fixture lives.
    ScopedMessageDialogService scoped{dialogs.Service()};
};

} // namespace

// Program changes of an edit, check box and radio button report like user
// changes and only when the value differs; a program selection in a combo
// box reports nothing, the user's choice does.
TEST_F(Controls, ChangeReports)
{
    // The controls below are made with new and parented to this stack form, which as their Qt
    // parent deletes them when the test ends.
    TForm form;
    auto *edit = new TEdit(&form);
    auto *check = new TCheckBox(&form);
    auto *radioA = new TRadioButton(&form);
    auto *radioB = new TRadioButton(&form);
    auto *combo = new TComboBox(&form);
    // A drop-down list only selects among its items, so the user's Down key later moves the index
    // from 1 to 2.
    combo->SetStyle(csDropDownList);
    combo->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    int edits = 0, checks = 0, radiosA = 0, radiosB = 0, combos = 0;
    // The sender checks prove the handler receives the control itself.
    edit->OnChange = [&](TObject *s) { EXPECT_EQ(s, edit); ++edits; };
    check->OnClick = [&](TObject *s) { EXPECT_EQ(s, check); ++checks; };
    radioA->OnClick = [&](TObject *) { ++radiosA; };
    radioB->OnClick = [&](TObject *) { ++radiosB; };
    combo->OnChange = [&](TObject *) { ++combos; };
    form.Show();

    // Each step runs one action and then gives each handler's running total, not the increment for
    // that step.
    struct Step {
        const char *what;
        std::function<void()> act;
        int edits, checks, radiosA, radiosB, combos;
    };
    const Step steps[] = {
        {"edit set to a new text", [&] { edit->SetText(QStringLiteral("12")); }, 1, 0, 0, 0, 0},
        {"edit set to the same text", [&] { edit->SetText(QStringLiteral("12")); }, 1, 0, 0, 0, 0},
        {"user types into the edit", [&] { QTest::keyClicks(edit, QStringLiteral("3")); }, 2, 0, 0, 0, 0},
        {"check box set", [&] { check->SetChecked(true); }, 2, 1, 0, 0, 0},
        {"check box set again", [&] { check->SetChecked(true); }, 2, 1, 0, 0, 0},
        {"check box cleared", [&] { check->SetChecked(false); }, 2, 2, 0, 0, 0},
        {"user clicks the check box", [&] { QTest::mouseClick(check, Qt::LeftButton); }, 2, 3, 0, 0, 0},
        {"radio A checked", [&] { radioA->SetChecked(true); }, 2, 3, 1, 0, 0},
        {"radio A checked again", [&] { radioA->SetChecked(true); }, 2, 3, 1, 0, 0},
        {"radio B checked, A unchecks silently", [&] { radioB->SetChecked(true); }, 2, 3, 1, 1, 0},
        {"user clicks the checked radio B", [&] { QTest::mouseClick(radioB, Qt::LeftButton); }, 2, 3, 1, 1, 0},
        {"combo selected by the program", [&] { combo->SetItemIndex(1); }, 2, 3, 1, 1, 0},
        {"combo chosen by the user", [&] { combo->setFocus(); QTest::keyClick(combo, Qt::Key_Down); }, 2, 3, 1, 1, 1},
    };
    // The step text goes into each failure message, so a wrong count names the action that caused
    // it.
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(edits, step.edits) << step.what;
        EXPECT_EQ(checks, step.checks) << step.what;
        EXPECT_EQ(radiosA, step.radiosA) << step.what;
        EXPECT_EQ(radiosB, step.radiosB) << step.what;
        EXPECT_EQ(combos, step.combos) << step.what;
    }
    // The typed '3' went at the end of the program's '12', giving '123'.
    EXPECT_EQ(edit->Text(), QStringLiteral("123"));
    EXPECT_FALSE(radioA->Checked());
    // Index 1 was set by the program, then the Down key moved it to 2 and reported once.
    EXPECT_EQ(combo->ItemIndex(), 2);
    // The program may leave a radio group with none checked.
    radioB->SetChecked(false);
    EXPECT_FALSE(radioB->Checked());
    // Clearing B did not check A again, so neither button is checked.
    EXPECT_FALSE(radioA->Checked());
}

// A throw in OnClick ends that handler but keeps the property change, and its message reaches the
// recorder as an error box with only OK.
TEST_F(Controls, ExceptionEndsOnlyTheHandlerAndIsShown)
{
    TForm form;
    auto *check = new TCheckBox(&form);
    int after = 0;
    check->OnClick = [&](TObject *) {
        // The increment below never runs; after staying 0 shows the handler stopped at the throw.
        throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
        ++after;
    };
    check->SetChecked(true); // must not propagate
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(after, 0);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(dialogs.calls[0].type, mtError);
    EXPECT_EQ(dialogs.calls[0].buttons, static_cast<TMsgDlgButtons>(mbOK));

    // Dispatch returns false when its callable throws, and the message of a plain
    // std::runtime_error is shown as well as the library's own exceptions.
    EXPECT_FALSE(Dispatch([] { throw std::runtime_error("plain"); }));
    EXPECT_EQ(dialogs.calls.back().text, QStringLiteral("plain"));
    // A callable that returns normally gives true and shows no box, so the count stays at two.
    EXPECT_TRUE(Dispatch([] {}));
    EXPECT_EQ(dialogs.calls.size(), 2u);
}

TEST_F(Controls, ErrorsFromHandlersAndComponentThreadsTakeTheSameRoad)
{
    // A component that hands an error over from its own thread reports it
    // through the core boundary; once the application is initialised both
    // roads end in the error box.
    Application().Initialize();
    // Reported straight to the core boundary, as a component's thread would report it; both boxes
    // are recorded by the time the assertions run, in reporting order.
    HandleApplicationException(EInOutError(QStringLiteral("Port not open")));
    EXPECT_FALSE(Dispatch([] { throw EConvertError(QStringLiteral("bad number")); }));
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("Port not open"));
    EXPECT_EQ(dialogs.calls[1].text, QStringLiteral("bad number"));
    EXPECT_EQ(dialogs.calls[1].type, mtError);
}

TEST_F(Controls, MessageDialogServiceAnswers)
{
    // The scripted answer is passed back through MessageDlg unchanged.
    dialogs.answer = mrNo;
    EXPECT_EQ(MessageDlg(QStringLiteral("Save?"), mtWarning, mbYes | mbNo | mbCancel), mrNo);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    // The three buttons reach the service together as one combined set.
    EXPECT_EQ(dialogs.calls[0].buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo | mbCancel));
}

// The real box: a message with a path longer than the box is wide wraps
// inside it instead of being cut at the edge.
TEST_F(Controls, LongMessagesWrapInsideTheRealBox)
{
    // An empty service scoped here makes MessageDlg open a real QMessageBox, which the single shot
    // below finds.
    const ScopedMessageDialogService real{MessageDialogService()};
    // A run of 200 letters with no spaces, so wrapping has to break inside the path rather than at
    // word gaps.
    const QString path = QStringLiteral("/home/technician/PROJECTS/") + QString(200, QLatin1Char('n')) +
                         QStringLiteral("/Configuration.xml");
    const QString text = QStringLiteral("Cannot create file ") + path + QStringLiteral(". File name too long");
    bool seen = false;
    // A zero-delay single shot runs once MessageDlg's modal loop handles events, while the box is
    // open.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // qt_msgbox_label is the object name QMessageBox gives its text label.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        seen = true;
        QString shown = label->text();
        // remove() edits shown in place; dropping U+200B zero-width spaces lets break points added
        // to the label still count as the full text.
        EXPECT_EQ(shown.remove(QChar(0x200B)), text) << "every character is shown";
        // The label's rectangle, mapped into the box's coordinates, must lie wholly inside the
        // box.
        const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
        EXPECT_TRUE(box->rect().contains(inBox));
        // A 100000-pixel height leaves only the label's width as a limit, so the result is the
        // size of the wrapped text.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                               Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width()) << "nothing runs past the label's edge";
        EXPECT_LE(needed.height(), label->height()) << "every line is shown";
        // More than three line heights shows the path really spread over several lines.
        EXPECT_GT(needed.height(), 3 * label->fontMetrics().height()) << "the path wraps over several lines";
        // Clicking OK ends the modal loop, so MessageDlg returns mrOk and seen is already true.
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageDlg(text, mtError, mbOK), mrOk);
    EXPECT_TRUE(seen);
}

TEST_F(Controls, CloseQueryDecidesAndErrorsKeepTheFormOpen)
{
    TForm form;
    int closes = 0;
    bool allow = false;
    // With allow false, canClose comes back false and the first Close is vetoed.
    form.OnCloseQuery = [&](TObject *, bool &canClose) { canClose = allow; };
    form.OnClose = [&](TObject *) { ++closes; };
    form.Show();
    form.Close();
    // The form is still shown, and closes is checked at 0 further down: a veto stops Close before
    // OnClose.
    EXPECT_TRUE(form.isVisible());
    // A throwing OnCloseQuery also keeps the form open, and its message goes to the error box.
    form.OnCloseQuery = [&](TObject *, bool &) { throw Exception(QStringLiteral("disk full")); };
    form.Close();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("disk full"));
    EXPECT_EQ(closes, 0);
    allow = true;
    // The throwing handler is replaced by one that now answers true, so this Close goes through
    // and OnClose runs once.
    form.OnCloseQuery = [&](TObject *, bool &canClose) { canClose = allow; };
    form.Close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(Controls, ShowModalEndsWithTheModalResult)
{
    TForm form;
    int shows = 0;
    form.OnShow = [&](TObject *) { ++shows; };
    // Posted with the form as context, so it runs inside ShowModal's loop; setting the modal
    // result ends the loop and hides the form.
    QTimer::singleShot(0, &form, [&] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());
    // Closing during the modal loop ends it with mrCancel.
    QTimer::singleShot(0, &form, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // OnShow ran once for each of the two ShowModal calls.
    EXPECT_EQ(shows, 2);
}

TEST_F(Controls, LookupByName)
{
    TForm form;
    auto *panel = new TPanel(&form);
    panel->SetName(QStringLiteral("P_Outer"));
    auto *edit = new TEdit(panel);
    edit->SetName(QStringLiteral("E_Inner"));
    // Found though its parent is the panel, not the form, so the search reaches nested controls.
    EXPECT_EQ(form.FindControl<TEdit>(QStringLiteral("E_Inner")), edit);
    EXPECT_EQ(form.FindControl<TPanel>(QStringLiteral("P_Outer")), panel);
    // The name exists but the control is not a TLabel, so the typed lookup gives nullptr.
    EXPECT_EQ(form.FindControl<TLabel>(QStringLiteral("E_Inner")), nullptr);
    EXPECT_EQ(form.FindComponent(QStringLiteral("Missing")), nullptr);
}

TEST_F(Controls, AlignFillsTheClientAreaInEdgeOrder)
{
    TForm form;
    form.resize(300, 200);
    auto *left = new TPanel(&form);
    left->SetWidth(40);
    left->SetAlign(alLeft);
    auto *top = new TPanel(&form);
    top->SetHeight(50);
    top->SetAlign(alTop);
    auto *client = new TPanel(&form);
    client->SetAlign(alClient);
    form.Show();
    // The top panel was made after the left one but takes the full width first; the left panel
    // then fills what is left below it: 200 - 50 = 150 high.
    EXPECT_EQ(top->Widget()->geometry(), QRect(0, 0, 300, 50));
    EXPECT_EQ(left->Widget()->geometry(), QRect(0, 50, 40, 150));
    // The client panel gets the rest: 300 - 40 wide and 200 - 50 high, starting at (40, 50).
    EXPECT_EQ(client->Widget()->geometry(), QRect(40, 50, 260, 150));
    top->SetVisible(false);
    // Hiding the top panel frees its 50 pixels, so the client panel grows to the full 200 and
    // starts at y 0.
    EXPECT_EQ(client->Widget()->geometry(), QRect(40, 0, 260, 200));
    top->SetVisible(true);

    // A splitter under a top control resizes it, never below MinSize.
    auto *splitter = new TSplitter(&form);
    // The splitter is added after the form was shown, so it is shown by hand below and Realign
    // lays it out at once.
    splitter->SetHeight(4);
    splitter->SetAlign(alTop);
    splitter->show();
    form.Realign();
    // Aligned top after the panel, the splitter sits at the panel's bottom edge, y 50.
    EXPECT_EQ(splitter->Top(), 50);
    splitter->MoveBy(20);
    // A 20-pixel move grows the panel from 50 to 70; the client panel starts below the panel and
    // the 4-pixel splitter, at 70 + 4 = 74.
    EXPECT_EQ(top->Height(), 70);
    EXPECT_EQ(client->Top(), 74);
    splitter->MoveBy(-100);
    // A further move of -100 would give -30, so the height is held at MinSize.
    EXPECT_EQ(top->Height(), splitter->MinSize());
}

TEST_F(Controls, ADisabledEditKeepsItsGreyedText)
{
    TForm form;
    auto *edit = new TEdit(&form);
    // A black font colour sets the active and inactive text colours to black, while the disabled
    // colour stays different.
    edit->SetFont(TFont(QStringLiteral("Verdana"), 8, 0, clBlack));
    const QPalette palette = edit->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), QColor(Qt::black))
        << "a disabled edit must look different from an enabled one";
}

TEST_F(Controls, KeyPressMaySwallowOrReplace)
{
    TForm form;
    auto *edit = new TEdit(&form);
    // A null QChar swallows the character; any other value is typed in its place.
    edit->OnKeyPress = [](TObject *, QChar &key) {
        if (key == QLatin1Char('.'))
            key = QChar();
        else if (key == QLatin1Char('a'))
            key = QLatin1Char('b');
    };
    form.Show();
    QTest::keyClicks(edit, QStringLiteral("1.a2"));
    // '1.a2' gives '1b2': the '.' is dropped and the 'a' becomes 'b'.
    EXPECT_EQ(edit->Text(), QStringLiteral("1b2"));
}

TEST_F(Controls, LabelCaptionsShowAccelerators)
{
    // '&&' shows a single '&', an '&' before a letter marks it and is dropped, and a trailing lone
    // '&' is dropped too.
    const struct { const char *caption, *shown; } rows[] = {
        {"Set Date && Time", "Set Date & Time"}, {"&File", "File"}, {"plain", "plain"}, {"end&", "end"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(StripAccelerators(QString::fromUtf8(row.caption)), QString::fromUtf8(row.shown)) << row.caption;
    TLabel label;
    label.SetCaption(QStringLiteral("Set Date && Time"));
    // Caption keeps the stored text, and the QLabel shows the stripped one.
    EXPECT_EQ(label.Caption(), QStringLiteral("Set Date && Time"));
    EXPECT_EQ(label.text(), QStringLiteral("Set Date & Time"));
}

TEST_F(Controls, TimerTicksWhileEnabled)
{
    TTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer = [&](TObject *s) { EXPECT_EQ(s, &timer); ++ticks; };
    // With the timer off, 30 ms of waiting gives no tick, though the interval is 5 ms.
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    // Waits up to 2000 ms for at least two ticks, which shows the timer repeats.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
}

TEST_F(Controls, SwitchingOnARunningTimerLeavesItsTickWhereItWas)
{
    // Here the timer ticks only as the clock is advanced, so tick times are exact.
    platform::TManualTimerService clock;
    TTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(500);
    std::vector<quint32> ticks;
    // The expected values show the clock starting at 10000, so each tick is stored as time since
    // the start.
    timer.OnTimer = [&](TObject *) { ticks.push_back(clock.Now() - 10000); };

    timer.SetEnabled(true);
    clock.Advance(300);
    timer.SetEnabled(true);   // running: no restart
    timer.SetInterval(500);   // the same interval: no restart either
    clock.Advance(200);
    // 300 + 200 = 500: the count begun at the first enable was kept through both calls.
    EXPECT_EQ(ticks, std::vector<quint32>({500}));

    // Off and on again, or another interval, starts the count afresh.
    clock.Advance(100);
    timer.SetEnabled(false);
    // Off and on at 600 restarts the count: nothing at 1099, a tick at 1100.
    timer.SetEnabled(true);
    clock.Advance(499);
    EXPECT_EQ(ticks.size(), 1u);
    clock.Advance(1);
    EXPECT_EQ(ticks, std::vector<quint32>({500, 1100}));
    clock.Advance(100);
    // At 1200 a new interval restarts the count, so the next tick is at 1200 + 300 = 1500.
    timer.SetInterval(300);
    clock.Advance(300);
    EXPECT_EQ(ticks, std::vector<quint32>({500, 1100, 1500}));

    // A handler that switches its own timer off and on keeps it ticking
    // (the serial poll does this at every tick).
    timer.OnTimer = [&](TObject *) {
        ticks.push_back(clock.Now() - 10000);
        timer.SetEnabled(false);
        timer.SetEnabled(true);
    };
    clock.Advance(900);
    // 900 ms after 1500 gives three ticks 300 apart, so re-enabling inside the handler keeps the
    // interval and does not skip a tick.
    EXPECT_EQ(ticks, std::vector<quint32>({500, 1100, 1500, 1800, 2100, 2400}));
}

TEST_F(Controls, CategoryPanelsStackAndCollapse)
{
    TCategoryPanelGroup group;
    group.resize(213, 500);
    // Each panel keeps a 20-pixel header at its top.
    group.SetHeaderHeight(20);
    auto *a = group.AddPanel(QStringLiteral("CP_A"), QStringLiteral("A"), 100);
    auto *b = group.AddPanel(QStringLiteral("CP_B"), QStringLiteral("B"), 60);
    group.show();
    // Panels stack in the order added, at their given heights: A over 0 to 100, B over 100 to 160.
    EXPECT_EQ(a->Widget()->geometry(), QRect(0, 0, 213, 100));
    EXPECT_EQ(b->Widget()->geometry(), QRect(0, 100, 213, 60));
    auto *entry = new TPanel(a);
    entry->SetHeight(38);
    entry->SetAlign(alTop);
    // An alTop child of a panel starts below the 20-pixel header, not at y 0.
    EXPECT_EQ(entry->Widget()->geometry(), QRect(0, 20, 213, 38));
    a->SetCollapsed(true);
    // Collapsed, A shrinks to its header, so B moves up to y 20.
    EXPECT_EQ(b->Top(), 20);
}

TEST_F(Controls, AClickReachesOnlyTheControlUnderTheMouse)
{
    // A caption and a picture inside a clickable panel: one click, one report.
    TForm form;
    auto *panel = new TPanel(&form);
    panel->SetBounds(0, 0, 200, 40);
    auto *label = new TLabel(panel);
    label->SetCaption(QStringLiteral("Caption"));
    auto *image = new TImage(panel);
    image->SetBounds(100, 0, 36, 36);
    std::vector<TObject *> clicks;
    // One recording lambda per control stores the sender, so the order of reports can be compared.
    for (TControl *c : std::initializer_list<TControl *>{panel, label, image})
        c->OnClick = [&](TObject *s) { clicks.push_back(s); };
    form.Show();
    // A click on a child reports only that child, not the panel around it.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(2, 2));
    // (180, 30) lies right of the image, which ends at x 136, so the click lands on the panel
    // itself.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(180, 30));
    EXPECT_EQ(clicks, (std::vector<TObject *>{label, image, panel}));
    // Without a handler of its own the caption lets the click through.
    label->OnClick = nullptr;
    clicks.clear();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, (std::vector<TObject *>{panel}));
}

// The length limit and digits-only rule hold for typing, not for the
// program's own text.
TEST_F(Controls, EditLimitsApplyToTypingOnly)
{
    TForm form;
    auto *edit = new TEdit(&form);
    edit->SetMaxLength(2);
    form.Show();
    edit->SetFocus();
    QTest::keyClicks(edit, QStringLiteral("2025"));
    // MaxLength 2 keeps the first two typed characters of '2025'.
    EXPECT_EQ(edit->Text(), QStringLiteral("20"));
    edit->SetText(QStringLiteral("2025"));
    // SetText is not cut by the length limit.
    EXPECT_EQ(edit->Text(), QStringLiteral("2025"));

    auto *digits = new TEdit(&form);
    digits->SetNumbersOnly(true);
    digits->SetFocus();
    QTest::keyClicks(digits, QStringLiteral("1a2"));
    // The typed 'a' is refused, leaving '12'.
    EXPECT_EQ(digits->Text(), QStringLiteral("12"));
    digits->SetText(QStringLiteral("x9"));
    // The digits-only rule does not apply to SetText, so 'x9' stays.
    EXPECT_EQ(digits->Text(), QStringLiteral("x9"));
}

TEST_F(Controls, ResizeListenersRunLastJoinedFirstThenTheFormsOwnHandler)
{
    TForm form;
    QStringList calls;
    form.OnResize = [&](TObject *) { calls << QStringLiteral("form"); };
    // The addresses of keys[0] to keys[2] serve only as unique keys for adding and removing
    // listeners.
    int keys[3];
    for (int i = 0; i < 3; ++i)
        form.AddResizeListener(&keys[i], [&calls, i](TForm *) { calls << QString::number(i); });
    form.resize(300, 200);
    QApplication::processEvents();
    form.show();
    form.resize(320, 210);
    QApplication::processEvents();
    ASSERT_FALSE(calls.isEmpty());
    // Only the last four calls are compared: the listeners in reverse order of adding, then
    // OnResize.
    EXPECT_EQ(calls.mid(calls.size() - 4), (QStringList{"2", "1", "0", "form"}));

    // Leaving in any order keeps the others and the form's own handler.
    form.RemoveResizeListener(&keys[1]);
    form.RemoveResizeListener(&keys[0]);
    calls.clear();
    form.resize(330, 220);
    QApplication::processEvents();
    // Removing 1 and then 0 leaves listener 2 and still calls the form's own handler after it.
    EXPECT_EQ(calls, (QStringList{"2", "form"}));
    EXPECT_EQ(form.ResizeListenerCount(), 1);
}
