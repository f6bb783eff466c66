#pragma once
// Dates and times as text in the regional settings in force
// (FormatSettings()): the short date and the long time.
//
// Writing follows the settings' patterns: d, m, y letters and '/' (the date
// separator) for the date; h, n, s letters and ':' (the time separator) for
// the time. A doubled letter pads to two digits, four y give the whole
// year, two y its last two digits.
//
// Reading takes the day, month and year in the order the short date gives
// them (the year may be left out: this year; a year below 100 lands in
// 1950 .. 2049), separated by the date separator; a time is hours and
// optionally minutes and seconds separated by the time separator, with an
// optional AM/PM suffix. Blanks around the text are ignored. Anything else
// raises EConvertError "'<text>' is not a valid date" (time).

#include "platform/core/DateUtils.h"

#include <QString>

namespace platform {

QString DateToStr(TDateTime date);
QString TimeToStr(TDateTime time);
bool TryStrToDate(const QString &text, TDateTime &date);
bool TryStrToTime(const QString &text, TDateTime &time);
TDateTime StrToDate(const QString &text);
TDateTime StrToTime(const QString &text);

} // namespace platform
