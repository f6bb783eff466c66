// The date-time editor controls (field advance, the embedded time picker,
// the "no date" box, the label) and the grid's date editors over a cell.

#include "tests/grid/editing/EditFixture.h"
#include "tests/support/TestApp.h"

#include "grid/editing/GridDatePicker.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/WallClock.h"

#include <QCalendarWidget>
#include <QCheckBox>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

using platform::EncodeDate;
using platform::EncodeTime;

// Checks the date-time picker controls on their own and the grid's date editors over a cell. The
// control tests cover field advance, the time picker the kind makes and frees, the "no date" box,
// label placement and format translation. TPickerForm hosts a picker under default format
// settings. TDateFixture gives column KindCol (3) a date editor kind, fixes the wall clock at 15
// June 2030 9:45 and opens a cell with a chosen text. TDateEventsFixture logs the grid's date
// events, so tests can check which events fire, in what order and with what values, from loading,
// key changes, the "no date" box and the drop-down calendar.
constexpr int KindCol = 3;

// Members are built in declaration order. The application therefore exists before `form` is
// constructed, and the form is destroyed before the format settings and the application go away.
struct TPickerForm {
    TPickerForm()
    {
        form.resize(400, 200);
        form.show();
    }
    QApplication &app = testsupport::App();
    testsupport::TInputFakes fakes;
    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
    QWidget form;
};

// Types one character at a time into whichever widget has the focus, with processEvents after
// each. If AutoTab moves the focus in the middle of the text, as it does to the time picker, the
// rest goes to the new widget. `w` is used only when no widget has the focus.
void TypeInto(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w, QString(ch));
        QCoreApplication::processEvents();
    }
}

TEST(DateTimePickers, AutoTabMovesOnWhenADigitCompletesAField)
{
    struct TCase {
        const char *name;
        grid::TExtDateTimeKind kind;
        const char *format;
        int field;
        const char *typed;
        int fieldAfter;
    };
    // Field indices count from 0 in format order. In "dd/MM/yyyy", 0 is the day and 1 the month. A
    // completed year stays on field 2 because it is the last field of a date-only picker.
    const TCase cases[] = {
        {"dd/MM/yyyy: a day digit moves to the month", grid::dkDate, "dd/MM/yyyy", 0, "1", 1},
        {"MM/dd/yyyy: a month digit moves to the day", grid::dkDate, "MM/dd/yyyy", 0, "1", 1},
        {"MM/dd/yyyy: the year is the last field", grid::dkDate, "MM/dd/yyyy", 2, "2031", 2},
        {"time: an hour digit moves to the minutes", grid::dkTime, "HH:mm:ss", 0, "1", 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPickerForm t;
        auto *p = new grid::TExtDateTimePicker(&t.form);
        p->SetExtKind(c.kind);
        if (c.kind == grid::dkTime)
            p->SetTimeFormat(QString::fromLatin1(c.format));
        else
            p->SetFormat(QString::fromLatin1(c.format));
        p->SetAutoTab(true);
        p->setGeometry(10, 10, 200, 24);
        p->show();
        // Gives every field a valid value before typing starts.
        p->SetDateTime(EncodeDate(2024, 3, 5) + EncodeTime(8, 30, 0, 0));
        t.form.activateWindow();
        p->setFocus();
        QCoreApplication::processEvents();
        p->SetCurrentField(c.field);
        TypeInto(p, QString::fromLatin1(c.typed));
        EXPECT_EQ(p->CurrentField(), c.fieldAfter);
    }
}

// The default date-time kind has a time picker. Completing the year gives it the focus, and the
// typed year replaces only the year: 5 March 2024 becomes 05/03/2031.
TEST(DateTimePickers, CompletingTheYearGivesTheFocusToTheTimePicker)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->SetFormat(QStringLiteral("dd/MM/yyyy"));
    p->SetAutoTab(true);
    p->setGeometry(10, 10, 260, 24);
    p->show();
    ASSERT_NE(p->TimePicker(), nullptr);
    p->SetDateTime(EncodeDate(2024, 3, 5) + EncodeTime(8, 30, 0, 0));
    t.form.activateWindow();
    p->setFocus();
    QCoreApplication::processEvents();
    p->SetCurrentField(2);
    TypeInto(p, QStringLiteral("2031"));
    EXPECT_EQ(platform::DateToStr(p->DateTime()), QStringLiteral("05/03/2031"));
    EXPECT_EQ(QApplication::focusWidget(), p->TimePicker()) << "the time picker has the focus";
}

// A new picker is dkDateTime and has a time picker. dkDate deletes it: the QPointer goes null, so
// it is not merely hidden. dkDateTime makes a new one.
TEST(DateTimePickers, TheKindMakesAndFreesTheTimePicker)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->setGeometry(10, 10, 260, 24);
    EXPECT_EQ(p->ExtKind(), grid::dkDateTime);
    QPointer<grid::TCustomDateTimePicker> first = p->TimePicker();
    ASSERT_NE(first, nullptr);
    p->SetExtKind(grid::dkDate);
    EXPECT_EQ(p->TimePicker(), nullptr);
    EXPECT_TRUE(first.isNull()) << "freed, not hidden";
    p->SetExtKind(grid::dkDateTime);
    ASSERT_NE(p->TimePicker(), nullptr);
    EXPECT_TRUE(p->TimePicker()->isVisible() || !p->isVisible());
}

// Setting a value with 700 milliseconds reads back without them. The time picker holds the time
// part, 23:59:58 on leap day 2024. With the box shown, unchecking it disables the time picker and
// checking it enables it again.
TEST(DateTimePickers, ValuesKeepNoMillisecondsAndTheBoxDisablesTheTime)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->setGeometry(10, 10, 260, 24);
    p->show();
    const platform::TDateTime whole = EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58, 0);
    p->SetDateTime(whole + EncodeTime(0, 0, 0, 700));
    EXPECT_DOUBLE_EQ(p->DateTime(), whole);
    EXPECT_DOUBLE_EQ(p->TimePicker()->Time(), EncodeTime(23, 59, 58, 0));
    p->SetShowCheckbox(true);
    EXPECT_TRUE(p->TimePicker()->isEnabled());
    p->SetChecked(false);
    EXPECT_FALSE(p->TimePicker()->isEnabled());
    p->SetChecked(true);
    EXPECT_TRUE(p->TimePicker()->isEnabled());
}

// lpLeftCenter centres the label on the picker and places it to the left. A 13-high label beside a
// 21-high picker at y 40 gets y = 40 + (21 − 13) / 2 = 44, and its right edge stays left of x 100.
TEST(DateTimePickers, TheLabelAndTheVersions)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->setGeometry(100, 40, 200, 21);
    p->show();
    p->SetLabelCaption(QStringLiteral("Start"));
    p->PickerLabel()->resize(p->PickerLabel()->width(), 13);
    p->SetLabelPosition(grid::lpLeftCenter);
    EXPECT_EQ(p->PickerLabel()->y(), 40 + 4);
    EXPECT_LT(p->PickerLabel()->x() + p->PickerLabel()->width(), 100);
    EXPECT_EQ(p->Version(), QStringLiteral("1.2.0.0"));
    grid::TEsgDateTimePicker esg(&t.form);
    EXPECT_EQ(esg.Version(), QStringLiteral("1.0.0.0"));
}

// "tt" becomes "AP" and a lone "y" becomes "yy". In the short date format, lowercase "mm" is the
// month: "mm/dd/yyyy" with separator '.' gives "MM.dd.yyyy". Default settings give "HH:mm:ss" for
// the long time.
TEST(DateTimePickers, FormatsTranslateToQts)
{
    EXPECT_EQ(platform::PickerFormatToQt(QStringLiteral("dd/MM/yyyy")), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(platform::PickerFormatToQt(QStringLiteral("hh:mm tt")), QStringLiteral("hh:mm AP"));
    EXPECT_EQ(platform::PickerFormatToQt(QStringLiteral("d MMM y 'at' H")), QStringLiteral("d MMM yy 'at' H"));
    platform::TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    fs.DateSeparator = u'.';
    EXPECT_EQ(platform::ShortDateQtFormat(fs), QStringLiteral("MM.dd.yyyy"));
    EXPECT_EQ(platform::LongTimeQtFormat(fs), QStringLiteral("HH:mm:ss"));
}

TEST(DateTimePickers, F4AndAltDownOpenTheCalendar)
{
    // F4 alone, and Down with Alt, must each drop down the calendar of a date-kind picker.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        TPickerForm t;
        auto *p = new grid::TEsgDateTimePicker(&t.form);
        p->SetKind(platform::dtkDate);
        p->setGeometry(10, 10, 160, 24);
        p->show();
        p->setFocus();
        EXPECT_FALSE(p->DroppedDown());
        QTest::keyClick(p, mods == Qt::NoModifier ? Qt::Key_F4 : Qt::Key_Down, mods);
        QCoreApplication::processEvents();
        EXPECT_TRUE(p->DroppedDown());
    }
}

// ---- in the grid

struct TDateFixture : TEditFixture {
    // The date counterpart of TSpecialFixture. Open first writes the given text into the cell,
    // then goes there and presses F2.
    explicit TDateFixture(grid::TEditorType kind)
    {
        Kind = kind;
        KindCol = gridtest::KindCol;
    }
    void Open(const QString &cell, int row = 2)
    {
        g->SetCells(gridtest::KindCol, row, cell);
        Goto(gridtest::KindCol, row);
        Key(Qt::Key_F2);
    }
    QString Cell(int row = 2) const { return g->Cells(gridtest::KindCol, row); }

    // The date texts in the expectations assume these default settings.
    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
    platform::TDateTime now = EncodeDate(2030, 6, 15) + EncodeTime(9, 45, 0, 0);
    // Declared after `now`, which is therefore initialised first. The lambda reads `now` at each
    // call, and tests compare with t.now.
    platform::ScopedWallClock clock{[this] { return now; }};
};

TEST(GridDatePicker, OpensOnTheCellsDateOrNow)
{
    struct TCase {
        const char *cell;
        platform::TDateTime maxDate;
        platform::TDateTime expected;
    };
    // A readable cell opens on its date. "no date" and an empty cell open on the fixed clock's
    // date. A MaxDate of 0 sets no limit. A cell after MaxDate 10 May 2020 opens on 9 May 2020,
    // the day before.
    const TCase cases[] = {
        {"31/01/2024", 0, EncodeDate(2024, 1, 31)},
        {"no date", 0, EncodeDate(2030, 6, 15)},
        {"", 0, EncodeDate(2030, 6, 15)},
        {"31/01/2024", EncodeDate(2020, 5, 10), EncodeDate(2020, 5, 9)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.cell);
        TDateFixture t(grid::edDateEdit);
        // The accessor makes the picker, so MaxDate can be set before the edit opens.
        t.g->DateTimePicker()->SetMaxDate(c.maxDate);
        t.Open(QString::fromLatin1(c.cell));
        grid::TGridDatePicker *p = t.g->DateTimePicker();
        ASSERT_TRUE(p->isVisible());
        EXPECT_EQ(t.Focus(), p);
        EXPECT_DOUBLE_EQ(p->Date(), c.expected);
    }
}

// Enter writes the date as dd/MM/yyyy, hides the picker and gives the focus back to the grid.
// Escape hides it and leaves the cell. Enter with the box unchecked empties the cell. A time cell
// is written as HH:mm:ss.
TEST(GridDatePicker, EnterWritesTheTextEscapeTheCellAndNoDateWritesNothing)
{
    {
        TDateFixture t(grid::edDateEdit);
        t.Open(QStringLiteral("31/01/2024"));
        t.g->DateTimePicker()->SetDate(EncodeDate(2024, 2, 29));
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.g->DateTimePicker()->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("29/02/2024"));
        EXPECT_EQ(t.Focus(), t.g);
    }
    {
        TDateFixture t(grid::edDateEdit);
        t.Open(QStringLiteral("31/01/2024"));
        t.g->DateTimePicker()->SetDate(EncodeDate(2024, 2, 29));
        t.Key(Qt::Key_Escape);
        EXPECT_FALSE(t.g->DateTimePicker()->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("31/01/2024"));
    }
    {
        TDateFixture t(grid::edDateEdit);
        t.g->DateTimePicker()->SetShowCheckbox(true);
        t.Open(QStringLiteral("31/01/2024"));
        t.g->DateTimePicker()->SetChecked(false);
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QString()) << "no date, an empty cell";
    }
    {
        TDateFixture t(grid::edTimeEdit);
        t.Open(QStringLiteral("10:15:00"));
        t.g->DateTimePicker()->SetTime(EncodeTime(11, 5, 0, 0));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("11:05:00"));
    }
}

// Opening parses the cell into FOriginalDateTime. Escape puts the picker back to that value and
// leaves the cell. An unreadable cell opens at the fixed clock's time, and Enter writes
// "dd/MM/yyyy HH:mm".
TEST(GridDateTimePicker, EscapeGoesBackToTheStartAndEnterWritesDateAndTime)
{
    {
        TDateFixture t(grid::edDateTimeEdit);
        t.Open(QStringLiteral("31/01/2024 10:15"));
        grid::TGridDateTimePicker *p = t.g->DateAndTimePicker();
        ASSERT_TRUE(p->isVisible());
        EXPECT_DOUBLE_EQ(t.g->FOriginalDateTime, EncodeDate(2024, 1, 31) + EncodeTime(10, 15, 0, 0));
        p->SetDateTime(EncodeDate(2025, 5, 5) + EncodeTime(7, 0, 0, 0));
        t.Key(Qt::Key_Escape);
        EXPECT_DOUBLE_EQ(p->DateTime(), t.g->FOriginalDateTime);
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("31/01/2024 10:15"));
        EXPECT_EQ(t.Focus(), t.g);
    }
    {
        TDateFixture t(grid::edDateTimeEdit);
        t.Open(QStringLiteral("unreadable"));
        grid::TGridDateTimePicker *p = t.g->DateAndTimePicker();
        EXPECT_DOUBLE_EQ(p->DateTime(), t.now) << "opens at now";
        p->SetDateTime(EncodeDate(2025, 5, 5) + EncodeTime(7, 3, 0, 0));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("05/05/2025 07:03"));
        EXPECT_FALSE(p->isVisible());
    }
}

// ---- the grid's handlers of its date editors

struct TDateEventsFixture : TDateFixture {
    // Each handler appends a line to the fixture's Log. The drop-down and close-up handlers get
    // the row before the column, so row 2 of column 3 logs as "dropdown 2,3".
    explicit TDateEventsFixture(grid::TEditorType kind) : TDateFixture(kind)
    {
        g->OnDateTimeChange = [this](platform::TObject *, int col, int row, platform::TDateTime value) {
            Log << QStringLiteral("datetime %1,%2,%3").arg(col).arg(row).arg(value, 0, 'f', 4);
        };
        g->OnEditChange = [this](platform::TObject *, int col, int row, const QString &text) {
            Log << QStringLiteral("edit %1,%2,%3").arg(col).arg(row).arg(text);
        };
        g->OnDatePickerDropDown = [this](platform::TObject *, int row, int col) {
            Log << QStringLiteral("dropdown %1,%2").arg(row).arg(col);
        };
        g->OnDatePickerCloseUp = [this](platform::TObject *, int row, int col) {
            Log << QStringLiteral("closeup %1,%2").arg(row).arg(col);
        };
    }
    // The handlers capture `this`, so they are cleared before the base fixture's grid can call
    // them during teardown.
    ~TDateEventsFixture()
    {
        g->OnDateTimeChange = nullptr;
        g->OnEditChange = nullptr;
        g->OnDatePickerDropDown = nullptr;
        g->OnDatePickerCloseUp = nullptr;
    }
    // Four decimals, the same format the date-time handler logs, so expected strings compare
    // exactly.
    static QString Day(platform::TDateTime value) { return QString::number(value, 'f', 4); }
    // The calendar's window, open.
    QWidget *CalendarWindow() const
    {
        // Null when the calendar has not been made yet or its window is hidden.
        platform::TMonthCalendar *calendar = g->DateTimePicker()->Calendar();
        return calendar && calendar->window()->isVisible() ? calendar->window() : nullptr;
    }
};

TEST(GridDatePicker, AChangeFiresOnDateTimeChangeThenOnEditChangeAndLoadingFiresNothing)
{
    struct TCase {
        grid::TEditorType kind;
        const char *cell;
        bool uncheck; // a click on the "no date" box instead of the key
        QStringList expected;
    };
    // The day after 15 January 2024, which is what Up on the day field gives.
    const QString day16 = TDateEventsFixture::Day(EncodeDate(2024, 1, 16));
    // The time kind keeps the date the program gave the picker.
    const QString eleven = TDateEventsFixture::Day(EncodeDate(2001, 2, 3) + EncodeTime(11, 15, 0, 0));
    const TCase cases[] = {
        {grid::edDateEdit, "15/01/2024", false,
         {QStringLiteral("datetime 3,2,") + day16, QStringLiteral("edit 3,2,16/01/2024")}},
        {grid::edDateEditUpDown, "15/01/2024", false,
         {QStringLiteral("datetime 3,2,") + day16, QStringLiteral("edit 3,2,16/01/2024")}},
        {grid::edTimeEdit, "10:15:00", false,
         {QStringLiteral("datetime 3,2,") + eleven, QStringLiteral("edit 3,2,11:15:00")}},
        // No date: the date-time is 0, the edit text still the date kept.
        {grid::edDateEdit, "15/01/2024", true,
         {QStringLiteral("datetime 3,2,0.0000"), QStringLiteral("edit 3,2,15/01/2024")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.cell);
        TDateEventsFixture t(c.kind);
        grid::TGridDatePicker *p = t.g->DateTimePicker();
        // Set up while hidden: no event.
        p->SetShowCheckbox(c.uncheck);
        p->SetDate(EncodeDate(2001, 2, 3));
        // Nothing set while the picker was hidden, and nothing done by loading the cell, may fire
        // an event.
        t.Open(QString::fromLatin1(c.cell));
        ASSERT_TRUE(p->isVisible());
        EXPECT_EQ(t.TakeLog(), QStringList()) << "loading is no change";
        if (c.uncheck) {
            QCheckBox *box = p->findChild<QCheckBox *>();
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
            QCoreApplication::processEvents();
        } else {
            // Field 0 is the day for a date editor and the hour for a time editor, so Up raises
            // that field by one.
            p->SetCurrentField(0);
            t.Key(Qt::Key_Up);
        }
        // OnDateTimeChange comes before OnEditChange. With the box unchecked, the date-time is 0
        // but the edit text still carries the kept date.
        EXPECT_EQ(t.TakeLog(), c.expected);
    }
}

// Options changed while the calendar is closed are applied each time F4 opens it. The window is 2
// pixels larger than the calendar's minimum size hint in each direction. Opening logs one
// drop-down, and closing logs one close-up and leaves the editor open.
TEST(GridDatePicker, TheCalendarTakesThePickersOptionsEachTimeItOpens)
{
    struct TCase {
        bool weekNumbers, showToday, circle;
    };
    const TCase cases[] = {{false, true, true}, {true, false, false}, {true, true, false}, {false, false, true}};
    TDateEventsFixture t(grid::edDateEdit);
    grid::TGridDatePicker *p = t.g->DateTimePicker();
    t.Open(QStringLiteral("15/01/2024"));
    // Discards what opening the editor logged.
    t.TakeLog();
    for (const TCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.weekNumbers).arg(c.showToday).arg(c.circle).toStdString());
        p->SetWeeknumbers(c.weekNumbers);
        p->SetShowToday(c.showToday);
        p->SetShowTodayCircle(c.circle);
        t.Key(Qt::Key_F4);
        QWidget *window = t.CalendarWindow();
        ASSERT_NE(window, nullptr);
        platform::TMonthCalendar *calendar = p->Calendar();
        EXPECT_EQ(calendar->verticalHeaderFormat(),
                  c.weekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
        EXPECT_EQ(calendar->TodayLine()->isVisible(), c.showToday);
        EXPECT_EQ(calendar->ShowTodayCircle(), c.circle);
        EXPECT_EQ(window->size(), calendar->minimumSizeHint() + QSize(2, 2));
        EXPECT_EQ(t.TakeLog(), QStringList{QStringLiteral("dropdown 2,3")});
        window->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(t.TakeLog(), QStringList{QStringLiteral("closeup 2,3")});
        EXPECT_TRUE(p->isVisible()) << "without DirectDateClose the editor stays";
    }
}

// Right then Return in the calendar picks 16 January, which always logs the edit change. Close-up
// is logged next. With DirectDateClose, "editingdone" follows, the cell gets the new date and the
// grid gets the focus. Without it, the cell keeps 15/01 and the picker keeps the focus.
TEST(GridDatePicker, ADayPickedInTheCalendarClosesTheEditorOnlyWithDirectDateClose)
{
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct);
        TDateEventsFixture t(grid::edDateEdit);
        t.g->MouseActions().SetDirectDateClose(direct);
        grid::TGridDatePicker *p = t.g->DateTimePicker();
        t.Open(QStringLiteral("15/01/2024"));
        t.Key(Qt::Key_F4);
        ASSERT_NE(t.CalendarWindow(), nullptr);
        t.TakeLog();
        // In the calendar: the next day, taken with Enter.
        QWidget *view = QApplication::focusWidget();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->window(), p->Calendar()->window());
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.CalendarWindow(), nullptr);
        const QStringList log = t.TakeLog();
        EXPECT_TRUE(log.contains(QStringLiteral("edit 3,2,16/01/2024"))) << log.join(u'|').toStdString();
        // The close is told after the pick; then the editor closes (and
        // the edit ends) or stays.
        const QStringList tail = direct ? QStringList{QStringLiteral("closeup 2,3"), QStringLiteral("editingdone")}
                                        : QStringList{QStringLiteral("closeup 2,3")};
        // Only the end of the log is compared, because the date-change entries come before it.
        EXPECT_EQ(log.mid(log.size() - tail.size()), tail) << log.join(u'|').toStdString();
        EXPECT_EQ(p->isVisible(), !direct);
        EXPECT_EQ(t.Cell(), direct ? QStringLiteral("16/01/2024") : QStringLiteral("15/01/2024"));
        EXPECT_EQ(t.Focus(), direct ? static_cast<QWidget *>(t.g) : static_cast<QWidget *>(p));
    }
}

// Up on the date's day, then Up on the time picker's hour, each fire exactly one OnDateTimeChange
// carrying the whole date and time.
TEST(GridDateTimePicker, ADateOrATimeChangeFiresOnDateTimeChangeOnce)
{
    TDateEventsFixture t(grid::edDateTimeEdit);
    t.Open(QStringLiteral("15/01/2024 10:15"));
    grid::TGridDateTimePicker *p = t.g->DateAndTimePicker();
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(t.TakeLog(), QStringList()) << "loading is no change";
    // The date's day, then the time's hour.
    p->SetCurrentField(0);
    t.Key(Qt::Key_Up);
    EXPECT_EQ(t.TakeLog(), QStringList{QStringLiteral("datetime 3,2,") +
                                       TDateEventsFixture::Day(EncodeDate(2024, 1, 16) + EncodeTime(10, 15, 0, 0))});
    ASSERT_NE(p->TimePicker(), nullptr);
    // The time picker gets the focus so the second Up reaches its hour field.
    p->TimePicker()->setFocus();
    p->TimePicker()->SetCurrentField(0);
    t.Key(Qt::Key_Up);
    EXPECT_EQ(t.TakeLog(), QStringList{QStringLiteral("datetime 3,2,") +
                                       TDateEventsFixture::Day(EncodeDate(2024, 1, 16) + EncodeTime(11, 15, 0, 0))});
}

// The calendar as it opens over a cell with week numbers, the today line
// and today's circle (today is the fixture's 15 June 2030).
TEST(GridDatePickerScreenshots, TheCalendarWithItsOptions)
{
    TDateEventsFixture t(grid::edDateEdit);
    grid::TGridDatePicker *p = t.g->DateTimePicker();
    p->SetWeeknumbers(true);
    // A June 2030 date, so the month shown contains the fixed "today" and its circle.
    t.Open(QStringLiteral("03/06/2030"));
    t.Key(Qt::Key_F4);
    QWidget *window = t.CalendarWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(p->Calendar()->TodayLine()->isVisible());
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.size(), window->size());
    // Doubled with FastTransformation, so each pixel becomes a 2×2 block without blending.
    EXPECT_TRUE(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(ScreenshotDir() + QStringLiteral("/grid-date-picker-calendar.png")));
    // The calendar is closed before the fixture is destroyed.
    window->close();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace gridtest
