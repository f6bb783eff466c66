#pragma once
// The one integer parser and the one decimal parser of the system.
//
// Every place that turns typed or stored text into a number goes through
// these, so the panels' checks and the bank compiler agree on what a number
// is. Both are strict: no blanks, no thousand separators, nothing after the
// number. They never touch the process locale.

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include <QString>

namespace platform {

// Decimal integer: optional '+' or '-', then one or more ASCII digits, in
// the 32-bit signed range. Returns false (and leaves value alone) otherwise.
bool TryStrToInt(const QString &text, int &value);

// The integer, or defaultValue when the text is not one.
int StrToIntDef(const QString &text, int defaultValue);

// The integer; EConvertError "\"<text>\" is not a valid integer" when the
// text is not one.
int StrToInt(const QString &text);

// Decimal number written with the given decimal separator: optional sign,
// digits with at most one separator (digits on at least one side), then an
// optional exponent (e or E, optional sign, digits). The result must be
// finite. Returns false (and leaves value alone) otherwise.
bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings);
// The same over a view, with the separator given alone.
bool TryStrToFloat(QStringView text, double &value, QChar decimalSeparator);

// The same with the regional settings in force now (FormatSettings()).
bool TryStrToFloat(const QString &text, double &value);

} // namespace platform
