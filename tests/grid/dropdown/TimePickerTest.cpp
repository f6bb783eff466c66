// The time picker drop-down on the offscreen desktop: its text under two
// time separators, Up and Down at every caret position with the wraps,
// ShowSeconds, the typed-text parse, closing by a click outside and by
// Esc, the clock's keys while open, the embedded time editor following the
// clock and back, and a screenshot.

#include "grid/dropdown/ExtTimePickerDropDown.h"

#include "platform/core/FormatSettings.h"
#include "tests/grid/dropdown/PickerFixture.h"

#include <gtest/gtest.h>

using namespace grid;
using pickertest::PickerFixture;
using platform::EncodeTime;
using platform::TObject;

namespace {

using TimeFixture = PickerFixture<TExtTimePickerDropDown>;

// Turns a TDateTime into hour, minute and second as two-digit zero-padded fields joined by ":",
// with the milliseconds dropped, so the tests compare times the same way under any time separator;
// 7 h 5 min 3 s gives "07:05:03".
QString Hms(TDateTime t)
{
    int h = 0, m = 0, s = 0, ms = 0;
    // DecodeTime writes the four parts into the variables passed to it.
    platform::DecodeTime(t, h, m, s, ms);
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST(ExtTimePickerDropDown, TheFirstTextUnderTwoTimeSeparators)
{
    {
        // The defaults are checked in their own scope, so this fixture and its form are gone
        // before the second fixture is built under the changed settings.
        TimeFixture f;
        EXPECT_EQ(f.edit->EditText(), QStringLiteral("00:00:00"));
        EXPECT_EQ(f.edit->EditMask(), QStringLiteral("!90:00:00;1; "));
        EXPECT_FALSE(f.edit->EditorEnabled());
        EXPECT_TRUE(f.edit->DropDownEnabled());
        EXPECT_FALSE(f.edit->ShowTimePicker());
        EXPECT_TRUE(f.edit->ShowSeconds());
        EXPECT_TRUE(f.edit->Animation());
        EXPECT_EQ(f.edit->AnimationFactor(), 10);
        EXPECT_FALSE(f.edit->DropDownHeader().Visible());
        // The constructor's style reached the clock's look.
        EXPECT_EQ(f.edit->WatchAppearance().HourPointer(), 0x723708u);
    }
    // Only the time separator changes, on a copy of the current settings; the scoped object
    // applies the copy for the rest of the test, so the fixture built after it writes '.' between
    // the fields.
    platform::TFormatSettings dots = platform::FormatSettings();
    dots.TimeSeparator = u'.';
    platform::ScopedFormatSettings settings(dots);
    TimeFixture f;
    EXPECT_EQ(f.edit->EditText(), QStringLiteral("00.00.00"));
    f.edit->SetTime(EncodeTime(7, 5, 3, 0));
    // Each field keeps two digits under the new separator: 7, 5 and 3 show as 07, 05 and 03.
    EXPECT_EQ(f.edit->EditText(), QStringLiteral("07.05.03"));
}

TEST(ExtTimePickerDropDown, UpAndDownStepTheFieldUnderTheCaret)
{
    TimeFixture f;
    TExtTimePickerDropDown &e = *f.edit;
    int timeChanges = 0;
    e.OnTimeChange = [&](TObject *) { ++timeChanges; };
    struct Row {
        int caret;
        Qt::Key key;
        const char *after;
    };
    // Every row starts again from 12:34:56. Carets 0 to 2 step the hour, 3 to 5 the minute and 6
    // to 8 the second. Down adds one and Up takes one away, so caret 3 with Up gives 12:33:56 and
    // caret 6 with Down gives 12:34:57.
    const Row rows[] = {
        {0, Qt::Key_Down, "13:34:56"}, {1, Qt::Key_Down, "13:34:56"}, {2, Qt::Key_Down, "13:34:56"},
        {3, Qt::Key_Up, "12:33:56"},   {4, Qt::Key_Up, "12:33:56"},   {5, Qt::Key_Up, "12:33:56"},
        {6, Qt::Key_Up, "12:34:55"},   {7, Qt::Key_Up, "12:34:55"},   {8, Qt::Key_Up, "12:34:55"},
        {6, Qt::Key_Down, "12:34:57"},
    };
    for (const Row &r : rows) {
        e.SetTime(EncodeTime(12, 34, 56, 0));
        e.SetSelStart(r.caret);
        // The masked edit keeps its caret off the separators.
        const int caret = e.SelStart();
        // The counter is reset for each row, so every step must raise OnTimeChange exactly once.
        timeChanges = 0;
        f.Key(r.key);
        EXPECT_EQ(e.EditText(), QString::fromLatin1(r.after)) << "caret " << r.caret;
        EXPECT_EQ(Hms(e.Time()), QString::fromLatin1(r.after));
        EXPECT_EQ(timeChanges, 1);
        EXPECT_EQ(e.SelStart(), caret) << "the caret returns where it was";
        // Up and Down step the time without opening the popup.
        EXPECT_FALSE(f.Open());
    }
    // The wraps.
    e.SetTime(EncodeTime(23, 0, 0, 0));
    e.SetSelStart(0);
    // Down on hour 23 wraps to 00, and Up on hour 00 wraps back to 23.
    f.Key(Qt::Key_Down);
    EXPECT_EQ(e.EditText(), QStringLiteral("00:00:00"));
    f.Key(Qt::Key_Up);
    EXPECT_EQ(e.EditText(), QStringLiteral("23:00:00"));
    e.SetSelStart(3);
    f.Key(Qt::Key_Up);
    // Up on minute 00 wraps to 59 and does not borrow from the hour, so 23:00 becomes 23:59 and
    // not 22:59.
    EXPECT_EQ(e.EditText(), QStringLiteral("23:59:00")) << "the hour stays";
    // With Ctrl held nothing steps; the grid's editor calls KeyDown itself.
    f.Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(e.EditText(), QStringLiteral("23:59:00"));
    quint16 key = platform::VK_DOWN;
    e.SetSelStart(3);
    // A direct KeyDown call steps the minute even though Ctrl+Up through the window did nothing:
    // minute 59 wraps to 00 and the hour stays 23.
    e.KeyDown(key, {});
    EXPECT_EQ(e.EditText(), QStringLiteral("23:00:00"));
    // Out-of-range fields are ignored.
    timeChanges = 0;
    e.SetTimeHour(24);
    e.SetTimeMinute(-1);
    e.SetTimeSecond(60);
    e.SetTimeHour(23);
    // The first three setters get values out of their range, and the fourth gets the hour the time
    // already holds (23:00:00). None of the four raises a time change.
    EXPECT_EQ(timeChanges, 0);
}

TEST(ExtTimePickerDropDown, ShowSecondsOffKeepsTheTime)
{
    TimeFixture f;
    TExtTimePickerDropDown &e = *f.edit;
    e.SetTime(EncodeTime(12, 34, 56, 0));
    // Seconds are hidden only in the text and the mask; Time still holds 56 seconds.
    e.SetShowSeconds(false);
    EXPECT_EQ(e.EditText(), QStringLiteral("12:34"));
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("12:34:56"));
    EXPECT_EQ(e.EditMask(), QStringLiteral("!90:00;1; "));
    // Without seconds the caret past the separator steps the minutes.
    e.SetSelStart(4);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(e.EditText(), QStringLiteral("12:35"));
    e.SetShowSeconds(true);
    // The seconds that were hidden come back unchanged after the minute step.
    EXPECT_EQ(e.EditText(), QStringLiteral("12:35:56"));
}

TEST(ExtTimePickerDropDown, TypedTimesAreReadBack)
{
    TimeFixture f;
    TExtTimePickerDropDown &e = *f.edit;
    e.SetShowSeconds(false);
    struct Row {
        const char *typed;
        const char *time; // the time after it
    };
    // The rows run in order, and each rejected row keeps the time the row before it left. "24:00"
    // and "12:60" both leave 23:59:00 from the second row.
    const Row rows[] = {
        {"09:30", "09:30:00"}, {"23:59", "23:59:00"}, {"24:00", "23:59:00"}, // hour out of range: kept
        {"12:60", "23:59:00"},                                              // minutes out of range
        {"07:05", "07:05:00"}, {"0 :00", "00:00:00"},                       // a blank reads as 0
    };
    for (const Row &r : rows) {
        // SetRawText puts the text in as if the user typed it, and Time is then read from the
        // parse.
        e.SetRawText(QString::fromLatin1(r.typed));
        EXPECT_EQ(Hms(e.Time()), QString::fromLatin1(r.time)) << r.typed;
    }
    // This is the text left by the last row, "0 :00".
    EXPECT_EQ(e.EditText(), QStringLiteral("00:00")) << "a whole hour is shown in the edit's form";
    // With seconds: minutes before the second separator, seconds after.
    e.SetShowSeconds(true);
    e.SetRawText(QStringLiteral("12:34:56"));
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("12:34:56"));
    e.SetRawText(QStringLiteral("12:34:77"));
    // A seconds field of 77 is out of range, so the time stays 12:34:56 from the row before.
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("12:34:56"));
}

TEST(ExtTimePickerDropDown, ClosingKeepsTheClocksTimeAndEscRestores)
{
    TimeFixture f;
    TExtTimePickerDropDown &e = *f.edit;
    // With animation off, every key on the clock sets its time at once; the test checks that the
    // clock copied this setting when it opened.
    e.SetAnimation(false);
    e.SetTime(EncodeTime(10, 59, 0, 0));
    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    TExtWatch *clock = e.Watch();
    EXPECT_EQ(Hms(clock->Time()), QStringLiteral("10:59:00"));
    EXPECT_FALSE(clock->Animation());
    EXPECT_EQ(f.Popup()->size(), QSize(170, 172)) << "the 170-pixel panel, and the border";
    f.Key(Qt::Key_Right);
    // Right moves the clock one minute, so 10:59 becomes 11:00 and the hour carries.
    EXPECT_EQ(Hms(clock->Time()), QStringLiteral("11:00:00"));
    EXPECT_EQ(e.EditText(), QStringLiteral("11:00:00")) << "the clock's changes reach the edit";
    // Up and Down are the clock's while open: the edit does not step.
    e.SetSelStart(0);
    f.Key(Qt::Key_Up);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(e.EditText(), QStringLiteral("11:00:00"));
    f.Key(Qt::Key_PageUp);
    // PageUp moves the clock one hour, from 11:00 to 12:00.
    EXPECT_EQ(Hms(clock->Time()), QStringLiteral("12:00:00"));
    EXPECT_TRUE(f.Open());
    // The click lands on the form outside both the edit and the popup.
    f.ClickForm(QPoint(350, 250));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("12:00:00")) << "a click elsewhere keeps the clock's time";

    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_PageDown);
    // Two PageDowns take the clock from 12:00 to 10:00, and the edit's Time follows while the
    // popup is still open.
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("10:00:00"));
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    // The time restored is 12:00, the time at this opening, and not 10:59 from the first opening.
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("12:00:00")) << "Esc puts back the time the popup opened with";
    EXPECT_EQ(e.EditText(), QStringLiteral("12:00:00"));
    EXPECT_EQ(Hms(clock->Time()), QStringLiteral("12:00:00"));
}

TEST(ExtTimePickerDropDown, AnAnimatedClockReachesTheEditWhenItArrives)
{
    TimeFixture f;
    TExtTimePickerDropDown &e = *f.edit;
    e.SetTime(EncodeTime(12, 0, 0, 0));
    e.ShowDropDown();
    TExtWatch *clock = e.Watch();
    // A click on the clock face starts an animation and does not set the time at once.
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(30, clock->height() / 2));
    EXPECT_TRUE(clock->Animating());
    // The timers run only when the manual service is called, so each pass moves the test's tick
    // count one step and fires the timers that are due. Thirty passes let the animation finish.
    for (int i = 0; i < 30; ++i) {
        f.ticks += 1;
        f.timers.RunDue();
    }
    EXPECT_FALSE(clock->Animating());
    // The edit is checked only after Animating has gone false.
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("21:00:00"));
}

TEST(ExtTimePickerDropDown, TheEmbeddedEditorFollowsTheClockAndBack)
{
    TimeFixture f;
    TExtTimePickerDropDown &e = *f.edit;
    e.SetAnimation(false);
    e.SetShowTimePicker(true);
    e.SetTime(EncodeTime(8, 15, 30, 0));
    int timeChanges = 0;
    e.OnTimeChange = [&](TObject *) { ++timeChanges; };
    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    platform::TDateTimePicker *picker = e.DateTimePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Format(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(Hms(picker->Time()), QStringLiteral("08:15:30"));
    // The panel stacks the 170-pixel clock and the editor, and the popup adds 2 for its border.
    EXPECT_EQ(e.PanelCtrl()->height(), 170 + picker->height());
    EXPECT_EQ(f.Popup()->height(), 2 + 170 + picker->height());
    f.Key(Qt::Key_Right);
    // Right moves the clock one minute, 08:15:30 to 08:16:30, and the seconds carry through to the
    // editor.
    EXPECT_EQ(Hms(picker->Time()), QStringLiteral("08:16:30")) << "the editor follows the clock";
    EXPECT_EQ(timeChanges, 1);
    picker->SetTime(EncodeTime(9, 45, 0, 0));
    EXPECT_EQ(Hms(e.Watch()->Time()), QStringLiteral("09:45:00")) << "and the clock the editor";
    EXPECT_EQ(e.EditText(), QStringLiteral("09:45:00")) << "the edit follows the clock";
    // The counter stays at 1 from the Right key. Setting the editor moves the clock and the edit
    // but raises no OnTimeChange.
    EXPECT_EQ(timeChanges, 1) << "the editor's own change is no time change of the clock";
    f.Screenshot(QStringLiteral("timepicker-dropdown.png"));
    // Up in the focused editor steps the editor, not the edit.
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::HourSection);
    // With the hour section current, Up takes the editor from 09:45 to 10:45 and the popup stays
    // open.
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(Hms(picker->Time()), QStringLiteral("10:45:00"));
    EXPECT_TRUE(f.Open());
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(f.Open()) << "Esc in the editor reaches the edit";
    // Esc brings back 08:15:30, the time at opening, and so undoes the clock key and both editor
    // changes.
    EXPECT_EQ(Hms(e.Time()), QStringLiteral("08:15:30"));
    // Without ShowTimePicker the editor hides.
    e.SetShowTimePicker(false);
    f.Key(Qt::Key_F4);
    // The popup opens again, and the same editor object is now hidden.
    EXPECT_FALSE(picker->isVisible());
}

TEST(ExtTimePickerDropDown, TheStyleReachesTheClocksLook)
{
    TimeFixture f;
    f.edit->SetComponentStyle(tsOffice2003Olive);
    // Setting the style writes the clock colours into the edit's WatchAppearance.
    EXPECT_EQ(f.edit->WatchAppearance().AMPMColor(), 0x82C0AFu);
    f.edit->WatchAppearance().SetBackgroundColor(0x00FF00);
    f.edit->ShowDropDown();
    // The colour is set on the edit's own appearance before the popup opens, and the clock carries
    // it once opened.
    EXPECT_EQ(f.edit->Watch()->Appearance().BackgroundColor(), 0x00FF00u) << "copied at each opening";
}
