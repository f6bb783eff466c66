#pragma once
// Number and date text of the grid suite: what kind of number a cell text
// is, a displayed number made readable, short dates for sorting, and the
// next value of a date series.
//
// Every operation reads the regional settings (platform::FormatSettings())
// at the moment of the call.

#include "platform/core/DateUtils.h"
#include "platform/core/FormatSettings.h"

#include <QString>

namespace grid {

// Kinds answered by ClassifyNumberText.
enum : quint8 {
    nkInteger = 0,
    nkFloat = 1,
    nkNotNumber = 2,
    nkScientific = 5,
};

// A decimal digit: "0".."9" in ASCII, a Unicode number character beyond it.
bool IsDigitChar(QChar ch);

// 0 integer, 1 floating, 2 not a number (also the empty text), 5 scientific.
quint8 ClassifyNumberText(const QString &text);
// The same in the given regional settings (a caller classifying many texts
// reads the settings once).
quint8 ClassifyNumberText(const QString &text, const platform::TFormatSettings &fs);

// A displayed number ("($1,234.50)") as a text the number conversion accepts
// ("-1234.50"): leading characters that are no part of a number dropped (a
// "-" among them, or enclosing parentheses, make it negative), thousand
// separators removed, the decimal separator turned into ".", cut at the first
// other character. Empty for an empty text.
QString ExtractNumberText(const QString &text);

// A short date in month/day/year (US) or day/month/year (EU) order whose two
// separators are the same one of "/", "." and "-". A year below 100 is
// 2000 + year up to 25 and 1900 + year above. 0 for a malformed text; an
// impossible date (31 February) raises platform::EConvertError.
platform::TDateTime ParseShortDateUS(const QString &text);
platform::TDateTime ParseShortDateEU(const QString &text);

// True when the date separator occurs at position 2 or later and once more
// after it, with at least one character before each.
bool IsDateLike(const QString &text);

// The next value of a date series. Only days set: date + days. Only years
// set: the same day that many years on. Only months set: the same day that
// many months on (any offset; the year follows). A day the target month lacks
// becomes its last day (31 January + 1 month = end of February). Any other
// combination: date + delta. The time of day is kept. A result outside the
// years 1..9999 raises platform::EConvertError.
platform::TDateTime StepDate(qint16 years, qint16 months, qint16 days, double delta, platform::TDateTime date);

} // namespace grid
