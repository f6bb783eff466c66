/*
 * Wraps QDateTimeEdit as a date or time-of-day picker that reads and writes TDateTime values,
 * converting through QDate and QTime to whole seconds. Kind, Format and DateMode all lead into
 * ApplyFormat, which picks the Qt display format, reapplies the date range and, the first time
 * calendar mode needs it, builds the drop-down TMonthCalendar and its watcher. Every change, from
 * Qt's dateTimeChanged or from the optional check box, passes through OwnChange, which raises
 * OnDateTimeChange and then OnChange. The calendar's window is watched by an event filter that
 * reports opening at once and closing on a later turn of the event loop.
 */
#include "platform/controls/DateTimePicker.h"

#include "platform/core/WallClock.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <cmath>

namespace platform {

namespace {

// The date and time parts are decoded separately; milliseconds are dropped, so the result is whole
// seconds.
QDateTime ToQDateTime(TDateTime value)
{
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TDateTime FromQDate(const QDate &date)
{
    TDateTime value = 0;
    TryEncodeDate(date.year(), date.month(), date.day(), value);
    return value;
}

// Milliseconds are passed as 0, so Time() and DateTime() carry whole seconds only.
TDateTime FromQTime(const QTime &time) { return EncodeTime(time.hour(), time.minute(), time.second(), 0); }

} // namespace

// Walks the format in runs of one repeated letter: "d MMM y 'at' h:mm tt" becomes "d MMM yy 'at'
// h:mm AP", since a lone y becomes yy, yyy becomes yyyy, t and tt both become AP, and other runs
// such as yyyy are copied as they are.
QString PickerFormatToQt(const QString &format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text goes over as it is.
            const qsizetype end = format.indexOf(u'\'', i + 1);
            // A quote with no closing partner copies the rest of the format unchanged.
            const qsizetype stop = end < 0 ? format.size() : end + 1;
            out += format.mid(i, stop - i);
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u't')
            out += QStringLiteral("AP");
        else if (c == u'y' && run == 1)
            out += QStringLiteral("yy");
        else if (c == u'y' && run == 3)
            out += QStringLiteral("yyyy");
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}

// Maps letter by letter: m or M becomes Qt's month M, D becomes d, Y becomes y and each slash the
// regional date separator, so "dd/MM/yyyy" with separator '.' gives "dd.MM.yyyy"; lowercase d and
// y pass as they are.
QString ShortDateQtFormat(const TFormatSettings &settings)
{
    QString out;
    for (QChar c : settings.ShortDateFormat) {
        if (c == u'm' || c == u'M')
            out += u'M';
        else if (c == u'D')
            out += u'd';
        else if (c == u'Y')
            out += u'y';
        else if (c == u'/')
            out += settings.DateSeparator == u'/' ? QStringLiteral("/") : QString(settings.DateSeparator);
        else
            out += c;
    }
    return out;
}

// Hour letters become H, so the picker shows a 24-hour clock; n or N becomes Qt's minute m and
// each colon the regional time separator, so "hh:nn:ss" gives "HH:mm:ss".
QString LongTimeQtFormat(const TFormatSettings &settings)
{
    QString out;
    for (QChar c : settings.LongTimeFormat) {
        if (c == u'h' || c == u'H')
            out += u'H';
        else if (c == u'n' || c == u'N')
            out += u'm';
        else if (c == u':')
            out += settings.TimeSeparator;
        else
            out += c;
    }
    return out;
}

TDateTimePicker::TDateTimePicker(QWidget *parent) : TInputWidget<QDateTimeEdit>(parent)
{
    SetNativeInput(true);
    setFocusPolicy(Qt::StrongFocus);
    setDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0)));
    ApplyFormat();
    // The signal is connected after the first value and format are set, so construction raises no
    // OnChange; each change then runs through Dispatch.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { Dispatch([this] { OwnChange(); }); });
}

void TDateTimePicker::OwnChange()
{
    if (OnDateTimeChange)
        OnDateTimeChange(this);
    Change();
}

void TDateTimePicker::ApplyFormat()
{
    // An empty Format chooses by kind: the regional short date for a date picker, the regional
    // long time for a time picker.
    QString qt = m_format.isEmpty()
                     ? (m_kind == dtkDate ? ShortDateQtFormat(FormatSettings()) : LongTimeQtFormat(FormatSettings()))
                     : PickerFormatToQt(m_format);
    setDisplayFormat(qt);
    // Qt pins the date of a format without date fields; the range comes
    // back with the fields.
    ApplyRange();
    // A time of day wraps at midnight; a date stops at its range.
    setWrapping(m_kind == dtkTime);
    // The popup is on only for a date picker in calendar mode; WatchCalendar comes after it
    // because it returns at once while the popup is off.
    setCalendarPopup(m_kind == dtkDate && m_dateMode == dmComboBox);
    WatchCalendar();
}

void TDateTimePicker::SetKind(TDateTimeKind value)
{
    if (value == m_kind)
        return;
    m_kind = value;
    // Switching to the time kind with no format gives the "HH:mm:ss" default; switching to the
    // date kind drops exactly that default so the regional short date shows, while any other
    // format is kept.
    if (value == dtkTime && m_format.isEmpty())
        m_format = QStringLiteral("HH:mm:ss");
    else if (value == dtkDate && m_format == QStringLiteral("HH:mm:ss"))
        m_format.clear();
    ApplyFormat();
}

void TDateTimePicker::SetDateMode(TDTDateMode value)
{
    m_dateMode = value;
    ApplyFormat();
}

void TDateTimePicker::SetFormat(const QString &value)
{
    m_format = value;
    ApplyFormat();
}

TDateTime TDateTimePicker::Time() const { return FromQTime(time()); }

void TDateTimePicker::SetTime(TDateTime value)
{
    // Only the fraction past the whole day is decoded and only its time taken, so the picker's
    // date is kept.
    const QTime t = ToQDateTime(value - std::floor(value)).time();
    // Skipping an equal value keeps dateTimeChanged, and with it OnChange, from firing when
    // nothing changes; SetDate and SetDateTime do the same.
    if (t != time())
        setTime(t);
}

TDateTime TDateTimePicker::Date() const { return FromQDate(date()); }

void TDateTimePicker::SetDate(TDateTime value)
{
    const QDate d = ToQDateTime(std::floor(value)).date();
    if (d != date())
        setDate(d);
}

TDateTime TDateTimePicker::DateTime() const { return Date() + Time(); }

void TDateTimePicker::SetDateTime(TDateTime value)
{
    const QDateTime dt = ToQDateTime(value);
    if (dt != dateTime())
        setDateTime(dt);
}

void TDateTimePicker::ApplyRange()
{
    // A bound of 0 means unbounded and is widened to the years 100 through 9999; only the day part
    // of a bound counts.
    setMinimumDate(m_minDate != 0 ? ToQDateTime(m_minDate).date() : QDate(100, 1, 1));
    setMaximumDate(m_maxDate != 0 ? ToQDateTime(m_maxDate).date() : QDate(9999, 12, 31));
}

void TDateTimePicker::SetMinDate(TDateTime value)
{
    m_minDate = value;
    ApplyRange();
}

void TDateTimePicker::SetMaxDate(TDateTime value)
{
    m_maxDate = value;
    ApplyRange();
}

void TDateTimePicker::SetShowCheckbox(bool value)
{
    if (value == ShowCheckbox())
        return;
    if (value) {
        // The box takes no focus, so keys stay with the fields; its toggles come back through
        // SetChecked, which returns early on a value it already holds.
        m_checkBox = new QCheckBox(this);
        m_checkBox->setFocusPolicy(Qt::NoFocus);
        m_checkBox->setChecked(m_checked);
        connect(m_checkBox, &QCheckBox::toggled, this, [this](bool on) { Dispatch([this, on] { SetChecked(on); }); });
        m_checkBox->show();
        LayoutCheckBox();
    } else {
        // Removing the box re-checks the picker, so the fields work again and OnChange fires if it
        // was cleared, and gives back the text margin LayoutCheckBox took.
        delete m_checkBox.data();
        SetChecked(true);
        setStyleSheet(QString());
        if (auto *edit = findChild<QLineEdit *>())
            edit->setTextMargins(0, 0, 0, 0);
    }
}

void TDateTimePicker::SetChecked(bool value)
{
    if (value == m_checked)
        return;
    m_checked = value;
    if (m_checkBox && m_checkBox->isChecked() != value)
        m_checkBox->setChecked(value);
    // No date: the fields are greyed and take no typing.
    if (auto *edit = findChild<QLineEdit *>()) {
        edit->setEnabled(value);
        edit->setReadOnly(!value);
    }
    // The check is not part of Qt's value, so its change is announced here directly.
    OwnChange();
}

void TDateTimePicker::LayoutCheckBox()
{
    if (!m_checkBox)
        return;
    const QSize hint = m_checkBox->sizeHint();
    // The box sits 2 px from the left, centred in height, and the text starts past it: with height
    // 24 and a 16×16 hint the box is at y 4 and the text margin is 18.
    m_checkBox->setGeometry(2, (height() - hint.height()) / 2, hint.width(), hint.height());
    if (auto *edit = findChild<QLineEdit *>())
        edit->setTextMargins(hint.width() + 2, 0, 0, 0);
}

void TDateTimePicker::Resize() { LayoutCheckBox(); }

QWidget *TDateTimePicker::Editor() const { return findChild<QLineEdit *>(); }

bool TDateTimePicker::DroppedDown() const
{
    // The popup calendar is a child living in its own top-level window; such a window being
    // visible means the calendar is open.
    const auto calendars = findChildren<QCalendarWidget *>();
    for (QCalendarWidget *calendar : calendars)
        if (calendar->window() != window() && calendar->window()->isVisible())
            return true;
    return false;
}

void TDateTimePicker::DropDown()
{
    if (m_kind != dtkDate || !calendarPopup() || DroppedDown())
        return;
    // The calendar opens as Qt's own does on a click of the arrow.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    // When the style gives no arrow rectangle, the press falls 5 px from the right edge at half
    // height.
    const QPoint at = arrow.isValid() ? arrow.center() : QPoint(width() - 5, height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The synthetic press goes straight to QDateTimeEdit's own handler, which opens the popup as
    // for a real click on the arrow.
    mousePressEvent(&press);
}

void TDateTimePicker::SetCurrentField(int index)
{
    // An index outside 0 to sectionCount()-1 is ignored.
    if (index < 0 || index >= sectionCount())
        return;
    // The field is selected, as a user's step to it would: what is typed
    // next replaces it.
    interpretText();
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

int TDateTimePicker::FieldValue(QDateTimeEdit::Section section) const
{
    if (!(displayedSections() & section))
        return -1;
    bool ok = false;
    const QString text = sectionText(section).trimmed();
    const int typed = text.toInt(&ok);
    // A year counts once all its digits are there.
    const bool partYear = section == QDateTimeEdit::YearSection &&
                          text.size() < (displayFormat().contains(QStringLiteral("yyyy")) ? 4 : 2);
    if (ok && !partYear)
        return typed;
    // Text that is no number, such as a month name, or a partial year gives the value the picker
    // holds.
    const QDateTime value = dateTime();
    switch (section) {
    case QDateTimeEdit::DaySection: return value.date().day();
    case QDateTimeEdit::MonthSection: return value.date().month();
    case QDateTimeEdit::YearSection: return value.date().year();
    case QDateTimeEdit::HourSection: return value.time().hour();
    case QDateTimeEdit::MinuteSection: return value.time().minute();
    case QDateTimeEdit::SecondSection: return value.time().second();
    default: return -1;
    }
}

void TDateTimePicker::KeyDown(quint16 &key, TShiftState shift)
{
    const bool open = key == VK_F4 || (key == VK_DOWN && shift.Contains(ssAlt));
    // Only a date picker in calendar mode acts on F4 or Alt+Down; the key is then zeroed and the
    // base KeyDown skipped, even when the calendar is already open.
    if (open && m_kind == dtkDate && calendarPopup()) {
        DropDown();
        key = 0;
        return;
    }
    TInputControl::KeyDown(key, shift);
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

// ---- the drop-down calendar

namespace {

QDate Today()
{
    int y = 1899, m = 12, d = 30;
    DecodeDate(Now(), y, m, d);
    return QDate(y, m, d);
}

// Hears the calendar's window open and close.
class TCalendarWatch : public QObject {
public:
    TCalendarWatch(QObject *parent, std::function<void(QEvent::Type)> heard)
        : QObject(parent), m_heard(std::move(heard))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_heard(event->type());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QEvent::Type)> m_heard;
};

} // namespace

TMonthCalendar::TMonthCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_todayLine = new QToolButton(this);
    m_todayLine->setAutoRaise(true);
    m_todayLine->setFocusPolicy(Qt::NoFocus);
    // Picking today as a click on its day would.
    connect(m_todayLine, &QToolButton::clicked, this, [this] {
        const QDate today = Today();
        setSelectedDate(today);
        // Emitting activated makes the button act as a choice of that day in the grid.
        emit activated(today);
    });
    // The line goes under the month only when the calendar's layout is a box layout.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(m_todayLine);
    UpdateTodayLine();
}

QSize TMonthCalendar::WithTodayLine(QSize month) const
{
    // Width is kept; only the button's hint height is added, and only while ShowToday is on.
    return m_showToday ? QSize(month.width(), month.height() + m_todayLine->sizeHint().height()) : month;
}

QSize TMonthCalendar::sizeHint() const { return WithTodayLine(QCalendarWidget::sizeHint()); }

QSize TMonthCalendar::minimumSizeHint() const { return WithTodayLine(QCalendarWidget::minimumSizeHint()); }

void TMonthCalendar::SetWeekNumbers(bool value)
{
    m_weekNumbers = value;
    setVerticalHeaderFormat(value ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void TMonthCalendar::SetShowToday(bool value)
{
    m_showToday = value;
    UpdateTodayLine();
    updateGeometry();
}

void TMonthCalendar::SetShowTodayCircle(bool value)
{
    if (value == m_showTodayCircle)
        return;
    m_showTodayCircle = value;
    updateCells();
}

void TMonthCalendar::UpdateTodayLine()
{
    m_todayLine->setText(QStringLiteral("Today: ") + QLocale().toString(Today(), QLocale::ShortFormat));
    m_todayLine->setVisible(m_showToday);
}

// Today moves on while the program runs: the line says the day it opens on.
void TMonthCalendar::showEvent(QShowEvent *event)
{
    UpdateTodayLine();
    QCalendarWidget::showEvent(event);
}

void TMonthCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    if (!m_showTodayCircle || date != Today())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0xC0, 0, 0), 1.5));
    painter->setBrush(Qt::NoBrush);
    // Inset by the pen width so the 1.5 px ring stays inside the cell; save and restore keep pen
    // and brush from reaching later cells.
    painter->drawEllipse(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
}

// The calendar is built once and kept, so this hides it while the popup is off, as after a switch
// to up-down mode.
TMonthCalendar *TDateTimePicker::Calendar() const { return calendarPopup() ? m_calendar.data() : nullptr; }

void TDateTimePicker::WatchCalendar()
{
    // Builds the calendar at most once, and only when the popup is on and the format shows a date
    // field.
    if (m_calendar || !calendarPopup() || !(displayedSections() & QDateTimeEdit::DateSections_Mask))
        return;
    m_calendar = new TMonthCalendar(this);
    setCalendarWidget(m_calendar);
    m_calendarWatch = new TCalendarWatch(this, [this](QEvent::Type type) {
        if (type == QEvent::Show) {
            Dispatch([this] {
                if (OnDropDown)
                    OnDropDown(this);
            });
            return;
        }
        // Qt closes the calendar before it hands the picked day on: the
        // close is told once the picker holds it.
        QPointer<TDateTimePicker> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    Dispatch([&self] {
                        if (self->OnCloseUp)
                            self->OnCloseUp(self);
                    });
            },
            Qt::QueuedConnection);
    });
    // The filter goes on the calendar's top-level window, whose Show and Hide mark the popup
    // opening and closing.
    m_calendar->window()->installEventFilter(m_calendarWatch);
}

} // namespace platform
