/*
 * Maps calendar dates and times of day onto the day scale through Qt's Julian day numbers. A date
 * is its Julian day minus that of day 0, and a time is its milliseconds divided by 86,400,000. The
 * Try forms check ranges and return false; the Encode forms raise EConvertError instead. The
 * decoders accept any value and give zeros when it is out of range.
 */
#include "DateUtils.h"

#include "SysUtils.h"

#include <QDate>

#include <cmath>

namespace platform {

namespace {

// Julian day number of 30 December 1899, day 0 of the date-time scale.
constexpr qint64 kEpochJulianDay = 2415019;

// Whole days that any encodable date can reach (1/1/1 .. 31/12/9999).
constexpr double kMinDays = -693593.0;
constexpr double kMaxDays = 2958465.0;

} // namespace

bool IsLeapYear(int year)
{
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // 31 December 1899 is one Julian day after day 0, so it gives 1.0.
    date = static_cast<double>(QDate(year, month, day).toJulianDay() - kEpochJulianDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &time)
{
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || msec < 0
        || msec >= 1000)
        return false;
    // 12:00:00.000 is 43,200,000 ms, which gives 0.5.
    time = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / 86400000.0;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime time = 0;
    if (!TryEncodeTime(hour, minute, second, msec, time))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return time;
}

void DecodeDate(TDateTime date, int &year, int &month, int &day)
{
    // trunc rounds toward zero, so -1.25 gives day -1. The negated test also rejects NaN, which
    // fails every comparison.
    const double days = std::trunc(date);
    if (!(days >= kMinDays && days <= kMaxDays)) {
        year = month = day = 0;
        return;
    }
    const QDate d = QDate::fromJulianDay(static_cast<qint64>(days) + kEpochJulianDay);
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime time, int &hour, int &minute, int &second, int &msec)
{
    // fabs makes -1.25 give fraction 0.25, that is 06:00.
    const double fraction = std::fabs(time - std::trunc(time));
    qint64 ms = std::isfinite(fraction) ? std::llround(fraction * 86400000.0) : 0;
    // A fraction that rounds to a whole day gives 0 rather than hour 24.
    if (ms >= 86400000 || ms < 0)
        ms = 0;
    msec = int(ms % 1000);
    ms /= 1000;
    second = int(ms % 60);
    ms /= 60;
    minute = int(ms % 60);
    hour = int(ms / 60);
}

} // namespace platform
