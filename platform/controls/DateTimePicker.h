#pragma once
// The date-time picker over QDateTimeEdit on the input dispatcher (a
// native widget: Up and Down step the field under the caret, digits type
// into it, after the hooks ran).
//
// Kind: a date picker (dtkDate) or a time-of-day picker (dtkTime, the
// default). A date picker opens a calendar below it (DateMode dmComboBox,
// the default; F4 and Alt+Down open it too) or steps its fields with
// up-down keys only (dmUpDown). Date writes the day and keeps the time of
// day, Time the time of day and keeps the date; DateTime both, to the
// second. MinDate and MaxDate bound the date (0: unbounded).
//
// Format takes the toolkit's date-time picker notation (d, dd, ddd, dddd,
// M, MM, MMM, MMMM, y, yy, yyyy, h, hh, H, HH, m, mm, s, ss, t, tt and
// quoted text); an empty Format shows the regional short date (date kind)
// or long time (time kind). The time kind's format starts as "HH:mm:ss".
//
// ShowCheckbox adds a "no date" check box at the left: cleared, the fields
// are greyed and Checked is false (the value stays). OnChange fires
// whenever the value or the check really changes, by the user or by the
// program, and only then.
//
// Current field: CurrentField and SetCurrentField (from 0, left to right)
// move between the fields without a key.
//
// Calendar: a date picker in calendar mode drops down a TMonthCalendar
// (Calendar()); OnDropDown fires as it opens (before it is drawn, so its
// options and size may still change) and OnCloseUp once it has closed
// (posted: a date picked in it is the picker's value by then).
// OnDateTimeChange fires with OnChange for the picker's own value and
// check only, never for a picker inside it: what a parent hears.

#include "platform/controls/CustomControl.h"
#include "platform/core/DateUtils.h"
#include "platform/core/FormatSettings.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <QToolButton>


namespace platform {

enum TDateTimeKind { dtkDate, dtkTime };

// The month calendar a date picker drops down. WeekNumbers shows the ISO
// week of each line at its left; ShowToday a "Today:" line under the month
// that picks today; ShowTodayCircle a circle round today's day. Today is
// the wall clock's (Now()).
class TMonthCalendar : public QCalendarWidget {
public:
    explicit TMonthCalendar(QWidget *parent = nullptr);

    bool WeekNumbers() const { return m_weekNumbers; }
    void SetWeekNumbers(bool value);
    bool ShowToday() const { return m_showToday; }
    void SetShowToday(bool value);
    bool ShowTodayCircle() const { return m_showTodayCircle; }
    void SetShowTodayCircle(bool value);
    // The "Today:" line (shown with ShowToday).
    QWidget *TodayLine() const { return m_todayLine; }
    // The month's own sizes and the today line under it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    void showEvent(QShowEvent *event) override;

private:
    void UpdateTodayLine();
    // The month's size with the today line under it, when shown.
    QSize WithTodayLine(QSize month) const;

    bool m_weekNumbers = false;
    bool m_showToday = true;
    bool m_showTodayCircle = true;
    QToolButton *m_todayLine = nullptr;
};

enum TDTDateMode { dmComboBox, dmUpDown };

// The Qt display format of a picker format (see above).
QString PickerFormatToQt(const QString &format);
// The Qt display format of the regional short date and long time.
QString ShortDateQtFormat(const TFormatSettings &settings);
QString LongTimeQtFormat(const TFormatSettings &settings);

class TDateTimePicker : public TInputWidget<QDateTimeEdit> {
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);

    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind value);
    TDTDateMode DateMode() const { return m_dateMode; }
    void SetDateMode(TDTDateMode value);
    TDateTime Time() const;
    void SetTime(TDateTime value);
    TDateTime Date() const;
    void SetDate(TDateTime value);
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);
    TDateTime MinDate() const { return m_minDate; }
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const { return m_maxDate; }
    void SetMaxDate(TDateTime value);
    // The picker notation as set (the time kind's default "HH:mm:ss").
    QString Format() const { return m_format; }
    void SetFormat(const QString &value);
    bool ShowCheckbox() const { return m_checkBox != nullptr; }
    void SetShowCheckbox(bool value);
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    // The shown text.
    QString Text() const { return text(); }
    bool DroppedDown() const;
    // Opens the calendar of a date picker in calendar mode.
    void DropDown();
    int FieldCount() const { return sectionCount(); }
    int CurrentField() const { return currentSectionIndex(); }
    // Selects a field; the one typed into before is taken as it stands.
    void SetCurrentField(int index);
    // The value a field shows now, typed or not yet taken (a day typed as
    // "1" of "dd" shows 1 before the picker takes it); -1 for a field the
    // format lacks.
    int FieldValue(QDateTimeEdit::Section section) const;
    // The field editors' own widget, a line edit.
    QWidget *Editor() const;

    // ---- the drop-down calendar (see the file comment)
    // Null unless a date picker in calendar mode.
    TMonthCalendar *Calendar() const;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDateTimeChange;

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    TWantedKeys WantedKeys() const override { return {wkArrows}; }
    void KeyDown(quint16 &key, TShiftState shift) override;
    void Resize() override;

private:
    void ApplyFormat();
    void ApplyRange();
    void LayoutCheckBox();
    // The value or the check changed here.
    void OwnChange();
    void WatchCalendar();

    TDateTimeKind m_kind = dtkTime;
    TDTDateMode m_dateMode = dmComboBox;
    QString m_format = QStringLiteral("HH:mm:ss");
    TDateTime m_minDate = 0;
    TDateTime m_maxDate = 0;
    QPointer<QCheckBox> m_checkBox;
    bool m_checked = true;
    QPointer<TMonthCalendar> m_calendar;
    QPointer<QObject> m_calendarWatch;
};

} // namespace platform
