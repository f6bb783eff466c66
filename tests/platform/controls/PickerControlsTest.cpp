// The track bar, the memo and the time picker: their values, limits and
// change reports (a program change reports as a user change does, and only
// a real change reports), and their keys on a shown form.

#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Memo.h"
#include "platform/controls/TrackBar.h"
#include "platform/core/WallClock.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Each test gets a shown form that owns the controls it creates. The changes field counts the
// OnChange reports of the control under test, which the handlers reach through this.
class PickerControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        form = std::make_unique<TForm>();
        form->setGeometry(100, 100, 320, 240);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The clipboard used by the memo's paste and copy checks; declared first, so it outlives the
    // form.
    testsupport::TInputFakes fakes;
    std::unique_ptr<TForm> form;
    int changes = 0;
};

} // namespace

TEST_F(PickerControls, TheTrackBarKeepsItsPositionInRangeAndReportsRealMoves)
{
    // A new track bar starts from its defaults: range 0 to 10, position 0, frequency 1 and page
    // size 2.
    auto *t = new TTrackBar(form.get());
    t->setGeometry(10, 10, 200, 40);
    t->show();
    EXPECT_EQ(t->Min(), 0);
    EXPECT_EQ(t->Max(), 10);
    EXPECT_EQ(t->Position(), 0);
    EXPECT_EQ(t->Frequency(), 1);
    EXPECT_EQ(t->PageSize(), 2);
    t->OnChange = [this](TObject *) { ++changes; };

    // 50 clamps to 10, which is a real move, so it reports once.
    t->SetPosition(50);
    EXPECT_EQ(t->Position(), 10) << "clamped to Max";
    EXPECT_EQ(changes, 1);
    t->SetPosition(10);
    EXPECT_EQ(changes, 1) << "no move, no report";
    t->SetMax(6);
    EXPECT_EQ(t->Position(), 6) << "the position follows a lower Max";
    EXPECT_EQ(changes, 2);
    // A Min of 8 exceeds the Max of 6, so Max moves to 8 and the position, at 6, follows to 8,
    // giving one more report.
    t->SetMin(8);
    EXPECT_EQ(t->Max(), 8) << "a Min past Max moves Max along";
    EXPECT_EQ(t->Position(), 8);
    EXPECT_EQ(changes, 3);
    t->SetMin(0);
    t->SetMax(20);
    // The frequency is passed on as the slider's tick interval.
    t->SetFrequency(5);
    EXPECT_EQ(t->tickInterval(), 5);
    t->SetPageSize(4);
    t->SetPosition(8);
    t->setFocus();
    // The range is now 0 to 20 with position 8 and page size 4; the count restarts before the
    // keys.
    changes = 0;
    // PageUp from 8 adds the page size, giving 12, and Right then adds 1, giving 13. Each move
    // reports once.
    QTest::keyClick(t, Qt::Key_PageUp);
    EXPECT_EQ(t->Position(), 12) << "PageUp moves by PageSize";
    QTest::keyClick(t, Qt::Key_Right);
    EXPECT_EQ(t->Position(), 13);
    EXPECT_EQ(changes, 2);
    // The key hooks see the keys before the slider moves.
    quint16 seen = 0;
    // The hook records the key as its VK_ code and sets Left to 0, which consumes it before the
    // slider sees it.
    t->OnKeyDown = [&](TObject *, quint16 &key, TShiftState) { seen = key; key = key == VK_LEFT ? 0 : key; };
    QTest::keyClick(t, Qt::Key_Left);
    EXPECT_EQ(seen, VK_LEFT);
    EXPECT_EQ(t->Position(), 13) << "a key the hook took does not move the thumb";
}

TEST_F(PickerControls, TheMemoHoldsLinesWithItsOwnLengthLimit)
{
    auto *m = new TMemo(form.get());
    m->setGeometry(10, 10, 200, 100);
    m->show();
    m->OnChange = [this](TObject *) { ++changes; };
    // The CR LF text splits into two lines; TextLength counts "first" as 5, the break as 2 and
    // "second" as 6, giving 13.
    m->SetText(QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(m->Lines(), QStringList({"first", "second"}));
    EXPECT_EQ(m->Text(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(m->TextLength(), 13) << "a line break counts as two";
    EXPECT_EQ(changes, 1);
    m->SetText(QStringLiteral("first\nsecond"));
    EXPECT_EQ(changes, 1) << "the same text in another line-break form is no change";
    // A lone CR also ends a line, and Text writes every break as CR LF. The last break adds no
    // empty entry to Lines.
    m->SetText(QStringLiteral("a\rb\r\n"));
    EXPECT_EQ(m->Lines(), QStringList({"a", "b"}));
    EXPECT_EQ(m->Text(), QStringLiteral("a\r\nb\r\n")) << "a last break stays as typed";
    // SetLines joins the lines with CR LF and adds no break after the last one.
    m->SetLines({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(m->Text(), QStringLiteral("x\r\ny"));
    EXPECT_EQ(m->LineCount(), 2);

    // Typing, Enter and pastes stop at MaxLength; loading never does.
    m->SetMaxLength(6);
    // Loading 8 characters past a MaxLength of 6 keeps them all.
    m->SetText(QStringLiteral("abcdefgh"));
    EXPECT_EQ(m->Text(), QStringLiteral("abcdefgh"));
    m->SetText(QStringLiteral("ab"));
    m->setFocus();
    m->moveCursor(QTextCursor::End);
    QTest::keyClicks(m, QStringLiteral("cd"));
    EXPECT_EQ(m->Text(), QStringLiteral("abcd"));
    // "abcd" plus the two-character break reaches 6, so 'e' is refused. One Backspace then deletes
    // the whole break, back to 4, and "ef" fills the text to 6.
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(m->Text(), QStringLiteral("abcd\r\n")) << "Enter types a line break of two characters";
    QTest::keyClicks(m, QStringLiteral("e"));
    EXPECT_EQ(m->Text(), QStringLiteral("abcd\r\n"));
    QTest::keyClick(m, Qt::Key_Backspace);
    QTest::keyClicks(m, QStringLiteral("ef"));
    EXPECT_EQ(m->Text(), QStringLiteral("abcdef"));
    m->SetText(QStringLiteral("ab"));
    m->moveCursor(QTextCursor::End);
    fakes.clipboard.SetAsText(QStringLiteral("12345"));
    // "ab" plus five characters would make 7, over 6. The later "1\r\n2" counts 4 with its break,
    // making exactly 6.
    QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m->Text(), QStringLiteral("ab")) << "a paste that does not fit is refused whole";
    fakes.clipboard.SetAsText(QStringLiteral("1\r\n2"));
    QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m->Text(), QStringLiteral("ab1\r\n2"));
    // At 6 characters the three-character commit is refused.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("xyz"));
    QCoreApplication::sendEvent(m, &commit);
    EXPECT_EQ(m->Text(), QStringLiteral("ab1\r\n2")) << "an input method's commit too";
    m->SelectAll();
    QTest::keyClick(m, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fakes.clipboard.AsText(), QStringLiteral("ab1\r\n2")) << "copied with CR LF";

    // Read-only: nothing typed; scroll bars as asked.
    m->SetReadOnly(true);
    QTest::keyClicks(m, QStringLiteral("z"));
    EXPECT_EQ(m->Text(), QStringLiteral("ab1\r\n2"));
    // The default setting shows no vertical bar; SetScrollBars then sets each bar's policy,
    // vertical alone or both.
    EXPECT_EQ(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    m->SetScrollBars(ssVertical);
    EXPECT_EQ(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    m->SetScrollBars(ssBoth);
    EXPECT_EQ(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // SetPopupMenu stores the given menu, and PopupMenu returns the same pointer.
    TPopupMenu menu;
    m->SetPopupMenu(&menu);
    EXPECT_EQ(m->PopupMenu(), &menu);
}

TEST_F(PickerControls, TheTimePickerShowsItsFormatAndReportsRealChanges)
{
    // A new picker is a time picker with format HH:mm:ss and time 0.
    auto *p = new TDateTimePicker(form.get());
    p->setGeometry(10, 10, 120, 24);
    p->show();
    EXPECT_EQ(p->Kind(), dtkTime);
    EXPECT_EQ(p->Format(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(p->Time(), 0.0);
    p->OnChange = [this](TObject *) { ++changes; };
    // The whole-number part of the value (here 2) is dropped, so only 12:34:56 is kept and shown.
    p->SetTime(EncodeTime(12, 34, 56, 0) + 2);
    EXPECT_EQ(p->Time(), EncodeTime(12, 34, 56, 0)) << "the time of day only";
    EXPECT_EQ(p->text(), QStringLiteral("12:34:56"));
    EXPECT_EQ(changes, 1);
    // Setting the same time again is no change and reports nothing.
    p->SetTime(EncodeTime(12, 34, 56, 0));
    EXPECT_EQ(changes, 1);
    // The format changes only the display; the stored time keeps its seconds.
    p->SetFormat(QStringLiteral("HH:mm"));
    EXPECT_EQ(p->text(), QStringLiteral("12:34"));
    EXPECT_EQ(p->Time(), EncodeTime(12, 34, 56, 0)) << "the seconds are kept";
    // Up steps the field under the caret, after the key hook.
    p->SetFormat(QStringLiteral("HH:mm:ss"));
    p->setFocus();
    // Focus and the minute section make Up step the minutes from 34 to 35, which reports once. The
    // hook sees VK_UP but leaves the key alone.
    p->setCurrentSection(QDateTimeEdit::MinuteSection);
    quint16 seen = 0;
    p->OnKeyDown = [&](TObject *, quint16 &key, TShiftState) { seen = key; };
    changes = 0;
    QTest::keyClick(p, Qt::Key_Up);
    EXPECT_EQ(seen, VK_UP);
    EXPECT_EQ(p->text(), QStringLiteral("12:35:56"));
    EXPECT_EQ(changes, 1);
}

// ---- the date picker's calendar

TEST_F(PickerControls, TheMonthCalendarCirclesTodayAndItsTodayLinePicksIt)
{
    // A fixed wall clock makes today 15 June 2030 at 09:00 while clock lives, so the pictures and
    // the today line do not depend on the real date.
    const TDateTime now = EncodeDate(2030, 6, 15) + EncodeTime(9, 0, 0, 0);
    ScopedWallClock clock([now] { return now; });
    auto *calendar = new TMonthCalendar(form.get());
    calendar->setGeometry(0, 0, 300, 220);
    calendar->show();
    // Sets the circle, shows the month of the given date and grabs the widget as an image, so that
    // two settings can be compared pixel by pixel.
    const auto picture = [calendar](bool circle, QDate month) {
        calendar->SetShowTodayCircle(circle);
        calendar->setCurrentPage(month.year(), month.month());
        return calendar->grab().toImage();
    };
    // Today in the month shown: the circle is drawn; in another month
    // nothing changes.
    EXPECT_NE(picture(true, QDate(2030, 6, 1)), picture(false, QDate(2030, 6, 1)));
    EXPECT_EQ(picture(true, QDate(2030, 9, 1)), picture(false, QDate(2030, 9, 1)));

    // Turning week numbers on selects Qt's ISO week-number header, and turning them off selects
    // none.
    calendar->SetWeekNumbers(true);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    calendar->SetWeekNumbers(false);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);

    // The today line must be a button; clicking it emits activated with the fixed clock's date and
    // selects that date.
    auto *line = qobject_cast<QAbstractButton *>(calendar->TodayLine());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Today: ")));
    QDate picked;
    QObject::connect(calendar, &QCalendarWidget::activated, calendar, [&picked](QDate d) { picked = d; });
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(picked, QDate(2030, 6, 15));
    EXPECT_EQ(calendar->selectedDate(), QDate(2030, 6, 15));
    // Turning the today line off hides its button.
    calendar->SetShowToday(false);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(PickerControls, TheDatePickerTellsItsCalendarOpeningClosingAndItsOwnChanges)
{
    auto *p = new TDateTimePicker(form.get());
    p->setGeometry(10, 10, 140, 24);
    p->show();
    // A new picker is a time picker, which has no calendar until its kind becomes date.
    EXPECT_EQ(p->Calendar(), nullptr) << "a time picker has none";
    p->SetKind(dtkDate);
    ASSERT_NE(p->Calendar(), nullptr);
    QStringList log;
    p->OnDropDown = [&](TObject *) { log << QStringLiteral("dropdown"); };
    p->OnCloseUp = [&](TObject *) { log << QStringLiteral("closeup"); };
    p->OnDateTimeChange = [&](TObject *) { log << QStringLiteral("datetime"); };
    p->OnChange = [&](TObject *) { log << QStringLiteral("change"); };
    // DropDown reports at once.
    p->DropDown();
    EXPECT_EQ(log, QStringList{QStringLiteral("dropdown")});
    // The close-up report is queued rather than sent during close(); processEvents below delivers
    // it.
    p->Calendar()->window()->close();
    EXPECT_EQ(log.size(), 1) << "the close is told once the event that closed it is done";
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("dropdown"), QStringLiteral("closeup")}));
    log.clear();
    // Setting the date and unchecking each report OnDateTimeChange and then OnChange. Showing the
    // checkbox reports nothing, since the log has exactly four entries.
    p->SetDate(EncodeDate(2024, 3, 1));
    p->SetShowCheckbox(true);
    p->SetChecked(false);
    EXPECT_EQ(log, (QStringList{QStringLiteral("datetime"), QStringLiteral("change"), QStringLiteral("datetime"),
                                QStringLiteral("change")}));
    // Up-down mode: no calendar.
    p->SetDateMode(dmUpDown);
    // Switching to up-down mode removes the calendar.
    EXPECT_EQ(p->Calendar(), nullptr);
}
