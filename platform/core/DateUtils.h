#pragma once
// Date-time values as the components exchange them: a real number of days
// since 30 December 1899, the time of day as the fraction (0.5 is noon).
// For values before that day the whole part counts the days back and the
// fraction is still the time of day (-1.25 is 29 December 1899, 06:00).

namespace platform {

using TDateTime = double;

bool IsLeapYear(int year);

// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// False for a date outside 1/1/1 .. 31/12/9999 or a day the month lacks.
bool TryEncodeDate(int year, int month, int day, TDateTime &date);

// As TryEncodeDate; raises EConvertError for an impossible date.
TDateTime EncodeDate(int year, int month, int day);

// False unless hour < 24, minute < 60, second < 60 and msec < 1000 (none negative).
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &time);

// As TryEncodeTime; raises EConvertError for an impossible time.
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// The calendar date of the whole-day part. Values outside the encodable
// range give year 0, month 0, day 0.
void DecodeDate(TDateTime date, int &year, int &month, int &day);

// The time of day of the fraction, rounded to the millisecond (a fraction
// that rounds to a whole day gives 00:00:00.000). The whole-day part is
// ignored; for values before day 0 the fraction's size is the time.
void DecodeTime(TDateTime time, int &hour, int &minute, int &second, int &msec);

} // namespace platform
