#pragma once
// The value rules of the spin editor, without a widget: reading and
// writing its text as an integer, a float, a date or a time, the range
// checks, one step up or down of the value (of the field under the caret
// for dates and times), and the filter of typed characters. The spin edit
// (EsgSpin.h) keeps a TSpinSettings and calls these.
//
// Texts follow the regional settings in force (FormatSettings()).
// - Integers: an empty text reads 0, one that is no integer MinValue.
// - Floats: a text that is no number reads MinValue (the integer minimum);
//   written with Precision decimals, or in the shortest form for 0.
// - Dates: "0" or an empty text reads as now; one that is no date reads
//   MinDateValue. Written in the short date format.
// - Times: a text that is no time reads 0. Written in the long time format
//   with ShowSeconds, else as h:nn.
// - Min equal to Max means no range at all.
// - A date step changes the day, month or year under the caret (the order
//   of the fields from the short date format): a day step rolls over
//   months, a month step cuts the day to the last of a shorter month, a
//   year step keeps day and month (29 February becomes 28 February in a
//   year without it).
// - A time step changes the hours, minutes or seconds under the caret by
//   their increment, as a fraction of a day, modulo one day: any increment
//   steps (24 hours come back to the same time), and the time of day wraps
//   past midnight both ways.

#include "platform/core/DateUtils.h"

#include <QChar>
#include <QString>

#include <cstdint>

namespace grid {

enum TEsgSpinType : std::uint8_t { sptNormal, sptFloat, sptDate, sptTime };

struct TSpinSettings {
    TEsgSpinType SpinType = sptNormal;
    int MinValue = 0;
    int MaxValue = 100;
    double MinFloatValue = 0.0;
    double MaxFloatValue = 100.0;
    platform::TDateTime MinDateValue = 0;
    platform::TDateTime MaxDateValue = 0;
    int Increment = 1;
    double IncrementFloat = 0.1;
    double IncrementFloatPage = 1.0;
    int IncrementSeconds = 1;
    int IncrementMinutes = 1;
    int IncrementHours = 1;
    int Precision = 0;
    bool ShowSeconds = true;
    bool EditorEnabled = true;
};

int CheckValue(const TSpinSettings &s, int value);
double CheckFloatValue(const TSpinSettings &s, double value);
platform::TDateTime CheckDateValue(const TSpinSettings &s, platform::TDateTime value);

int SpinReadInt(const TSpinSettings &s, const QString &text);
double SpinReadFloat(const TSpinSettings &s, const QString &text);
platform::TDateTime SpinReadDate(const TSpinSettings &s, const QString &text);
platform::TDateTime SpinReadTime(const QString &text);
// The text of a value, checked against the range first.
QString SpinWriteInt(const TSpinSettings &s, int value);
QString SpinWriteFloat(const TSpinSettings &s, double value);
QString SpinWriteDate(const TSpinSettings &s, platform::TDateTime value);
QString SpinWriteTime(const TSpinSettings &s, platform::TDateTime value);
// The text of the spin type's value read from Text and written again.
QString SpinNormalize(const TSpinSettings &s, const QString &text);

// The text after one step of the value, up or down; Page takes the float's
// page increment (the other types step the same either way). Caret: the
// selection start, for the date and time fields.
QString SpinStep(const TSpinSettings &s, const QString &text, int caret, bool up, bool page);

// Whether a typed character may go into Text (selection SelStart,
// SelLength).
bool SpinValidChar(const TSpinSettings &s, QChar key, const QString &text, int selStart, int selLength);

} // namespace grid
