/*
 * Spin editor value rules as free functions on a TSpinSettings. Text is read into an int, float,
 * date or time, and is clamped by the Check functions when it is written back. SpinStep reads,
 * steps and writes in one call. For dates and times, the field to step comes from the caret and
 * from the separators of the regional format settings, which each call fetches afresh.
 * SpinValidChar filters one typed character against the spin type, the current text and the
 * selection, and no state is kept between calls.
 */
#include "grid/editing/SpinRules.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"
#include "platform/core/WallClock.h"

#include <cmath>

namespace grid {

using platform::TDateTime;

int CheckValue(const TSpinSettings &s, int value)
{
    if (s.MinValue == s.MaxValue)
        return value;
    return value < s.MinValue ? s.MinValue : value > s.MaxValue ? s.MaxValue : value;
}

double CheckFloatValue(const TSpinSettings &s, double value)
{
    if (s.MinFloatValue == s.MaxFloatValue)
        return value;
    if (value <= s.MinFloatValue)
        return s.MinFloatValue;
    if (value >= s.MaxFloatValue)
        return s.MaxFloatValue;
    return value;
}

TDateTime CheckDateValue(const TSpinSettings &s, TDateTime value)
{
    if (s.MinDateValue == s.MaxDateValue)
        return value;
    return value < s.MinDateValue ? s.MinDateValue : value > s.MaxDateValue ? s.MaxDateValue : value;
}

int SpinReadInt(const TSpinSettings &s, const QString &text)
{
    const QString t = text.trimmed();
    // Only an all-blank text reads 0; text that merely fails to parse reads MinValue, e.g. "abc"
    // with MinValue 5 gives 5.
    if (t.isEmpty())
        return 0;
    int value = 0;
    return platform::TryStrToInt(t, value) ? value : s.MinValue;
}

double SpinReadFloat(const TSpinSettings &s, const QString &text)
{
    double value = 0;
    return platform::TryStrToFloat(text, value) ? value : s.MinValue;
}

TDateTime SpinReadDate(const TSpinSettings &s, const QString &text)
{
    if (text.isEmpty() || text == QStringLiteral("0"))
        return platform::Now();
    TDateTime value = 0;
    return platform::TryStrToDate(text, value) ? value : s.MinDateValue;
}

TDateTime SpinReadTime(const QString &text)
{
    TDateTime value = 0;
    return platform::TryStrToTime(text, value) ? value : 0;
}

QString SpinWriteInt(const TSpinSettings &s, int value) { return QString::number(CheckValue(s, value)); }

QString SpinWriteFloat(const TSpinSettings &s, double value)
{
    value = CheckFloatValue(s, value);
    // A nonzero Precision prints fixed decimals, with a negative one clamped to 0 decimals.
    // Precision 0 prints up to 15 significant digits, e.g. 0.1 + 0.2 prints "0.3".
    QString text = s.Precision != 0 ? QString::number(value, 'f', std::max(0, s.Precision))
                                    : QString::number(value, 'g', 15);
    // No negative zero from a rounding.
    if (text.startsWith(u'-') && QString(text).remove(u'-').remove(u'.').remove(u'0').isEmpty())
        text.remove(0, 1);
    // The separator is swapped last: QString::number always writes '.', and the negative-zero
    // check above relies on it. For example, -0.001 with Precision 2 prints "-0.00", which becomes
    // "0.00" before the swap.
    return text.replace(u'.', platform::FormatSettings().DecimalSeparator);
}

QString SpinWriteDate(const TSpinSettings &s, TDateTime value)
{
    return platform::DateToStr(CheckDateValue(s, value));
}

QString SpinWriteTime(const TSpinSettings &s, TDateTime value)
{
    value = CheckDateValue(s, value);
    if (s.ShowSeconds)
        return platform::TimeToStr(value);
    int h = 0, m = 0, sec = 0, ms = 0;
    platform::DecodeTime(value, h, m, sec, ms);
    // Without seconds, the hour is unpadded and the minutes take two digits: 0.25 of a day writes
    // "6:00" with ':' as separator.
    return QStringLiteral("%1%2%3")
        .arg(h)
        .arg(platform::FormatSettings().TimeSeparator)
        .arg(m, 2, 10, QLatin1Char('0'));
}

QString SpinNormalize(const TSpinSettings &s, const QString &text)
{
    switch (s.SpinType) {
    case sptNormal: return SpinWriteInt(s, SpinReadInt(s, text));
    case sptFloat: return SpinWriteFloat(s, SpinReadFloat(s, text));
    case sptDate: return SpinWriteDate(s, SpinReadDate(s, text));
    case sptTime: return SpinWriteTime(s, SpinReadTime(text));
    }
    // Reached only for a SpinType outside the four values; the text comes back unchanged.
    return text;
}

namespace {

// The index of the n-th (0: first) occurrence of ch, -1 when there is none.
int NthIndex(const QString &text, QChar ch, int n)
{
    // Each round searches past the previous hit, so n counts from 0: in "12:30:45" the ':' with n
    // = 1 is at 5.
    int at = -1;
    for (int i = 0; i <= n; ++i) {
        at = text.indexOf(ch, at + 1);
        if (at < 0)
            return -1;
    }
    return at;
}

// A caret at or before a separator belongs to the field left of it.
bool BeforeSeparator(int caret, int separatorIndex) { return separatorIndex >= 0 && caret <= separatorIndex; }

TDateTime StepDate(const TDateTime value, const QString &text, int caret, int sign)
{
    const platform::TFormatSettings fs = platform::FormatSettings();
    const QString format = fs.ShortDateFormat.toUpper();
    const int m = format.indexOf(u'M');
    const int d = format.indexOf(u'D');
    // A format with no M, or with D before M, counts as day-first; in either case the year is
    // taken as the last field.
    const bool monthFirst = m >= 0 && (d < 0 || m < d);
    const int s1 = NthIndex(text, fs.DateSeparator, 0);
    const int s2 = s1 < 0 ? -1 : text.indexOf(fs.DateSeparator, s1 + 1);
    enum { Day, Month, Year } field = Year;
    // In a day-first text with separators at 2 and 5, a caret of 0..2 steps the day, 3..5 the
    // month, and 6 onward the year.
    if (BeforeSeparator(caret, s1))
        field = monthFirst ? Month : Day;
    else if (BeforeSeparator(caret, s2))
        field = monthFirst ? Day : Month;
    // The time of day is kept apart and added back, so month and year steps leave it unchanged; a
    // day step adds whole days to the value directly.
    const double time = value - std::floor(value);
    int year = 0, month = 0, day = 0;
    platform::DecodeDate(value, year, month, day);
    switch (field) {
    case Day: return value + sign;
    case Month: {
        // Counting months from zero makes the carry simple: month 1 stepped down gives a total of
        // year*12 - 1, so the year drops by one and the month becomes 12.
        int total = year * 12 + (month - 1) + sign;
        year = total / 12;
        month = total % 12 + 1;
        break;
    }
    case Year: year += sign; break;
    }
    // The day is cut to the new month's length, e.g. day 31 stepped into a 30-day month becomes
    // 30.
    day = std::min(day, platform::DaysInMonth(year, month));
    TDateTime date = 0;
    // A date that cannot be encoded drops the step and returns the old value.
    if (!platform::TryEncodeDate(year, month, day, date))
        return value;
    return date + time;
}

TDateTime StepTime(const TSpinSettings &s, TDateTime value, const QString &text, int caret, int sign)
{
    const QChar sep = platform::FormatSettings().TimeSeparator;
    const int t1 = NthIndex(text, sep, 0);
    const int t2 = NthIndex(text, sep, 1);
    qint64 step = 0;
    // A caret at or before the first separator steps the hours. After the second separator, and
    // only with ShowSeconds, it steps the seconds; anywhere else it steps the minutes.
    if (BeforeSeparator(caret, t1))
        step = qint64(s.IncrementHours) * 3600;
    else if (s.ShowSeconds && t2 >= 0 && caret > t2)
        step = s.IncrementSeconds;
    else
        step = qint64(s.IncrementMinutes) * 60;
    constexpr qint64 day = 86400;
    // The step works in whole rounded seconds of the day and drops the date part. The second
    // modulo brings negative remainders back into range: 00:30 (1800) minus an hour is -1800, then
    // 84600, i.e. 23:30.
    const qint64 now = std::llround((value - std::floor(value)) * day) % day;
    const qint64 next = (((now + sign * step) % day) + day) % day;
    return static_cast<double>(next) / day;
}

} // namespace

QString SpinStep(const TSpinSettings &s, const QString &text, int caret, bool up, bool page)
{
    const int sign = up ? 1 : -1;
    switch (s.SpinType) {
    // Integer steps ignore page; SpinWriteInt clamps the sum.
    case sptNormal: return SpinWriteInt(s, SpinReadInt(s, text) + sign * s.Increment);
    case sptFloat:
        return SpinWriteFloat(s, SpinReadFloat(s, text) + sign * (page ? s.IncrementFloatPage : s.IncrementFloat));
    case sptDate: return SpinWriteDate(s, StepDate(SpinReadDate(s, text), text, caret, sign));
    case sptTime: return SpinWriteTime(s, StepTime(s, SpinReadTime(text), text, caret, sign));
    }
    return text;
}

bool SpinValidChar(const TSpinSettings &s, QChar key, const QString &text, int selStart, int selLength)
{
    const platform::TFormatSettings fs = platform::FormatSettings();
    // Backspace is decided here alone: it passes just when the editor is enabled.
    if (key == QChar(8))
        return s.EditorEnabled;
    const bool digit = key >= u'0' && key <= u'9';
    // Control characters other than Enter pass this first test; the checks below can still refuse
    // them.
    bool r = key == fs.DecimalSeparator || key == fs.ThousandSeparator || key == fs.TimeSeparator ||
             key == fs.DateSeparator || digit || key == u'-' || (key.unicode() < 0x20 && key != QChar(13));
    // A separator of another type passes only where it doubles as a
    // number's own character.
    const auto numberSign = [&](QChar sep) {
        return sep == fs.DecimalSeparator || sep == fs.ThousandSeparator || sep == u'-' || sep == u'+';
    };
    if (key == fs.TimeSeparator && s.SpinType != sptTime)
        r = r && (s.SpinType == sptNormal || s.SpinType == sptFloat) && numberSign(fs.TimeSeparator);
    if (key == fs.DateSeparator && s.SpinType != sptDate)
        r = r && (s.SpinType == sptNormal || s.SpinType == sptFloat) && numberSign(fs.DateSeparator);
    const QString selected = text.mid(selStart, selLength);
    // A minus goes only at the start. If the text has one already, it goes in only as a
    // replacement for a selection that starts at 0 and holds it.
    if (key == u'-') {
        if (text.contains(u'-'))
            r = r && selected.contains(u'-') && selStart == 0;
        else
            r = r && selStart == 0;
    }
    // Integer spins keep only digits and the minus.
    if (s.SpinType == sptNormal)
        r = r && (digit || key == u'-');
    if (s.SpinType == sptFloat && key != QChar(27) && key != QChar(13)) {
        const QString outside = text.left(selStart) + text.mid(selStart + selLength);
        // A thousand separator is refused in floats unless it is the same character as the decimal
        // separator.
        if (key == fs.ThousandSeparator && fs.ThousandSeparator != fs.DecimalSeparator)
            r = false;
        // A second decimal separator is refused unless the existing one lies in the selection
        // being replaced.
        if (key == fs.DecimalSeparator && outside.contains(fs.DecimalSeparator))
            r = false;
        const int p = text.indexOf(fs.DecimalSeparator);
        // Typing after the separator with no selection stops once Precision decimals are there.
        // With Precision 2, "3.14" has p = 1 and size 4 >= 1 + 1 + 2, so a key at 2..4 is refused.
        if (r && s.Precision > 0 && p >= 0 && selStart > p && selLength == 0 &&
            text.size() >= p + 1 + s.Precision)
            r = false;
    }
    // A time text holds at most two time separators.
    if (s.SpinType == sptTime && key == fs.TimeSeparator && text.count(fs.TimeSeparator) >= 2)
        r = false;
    // A disabled editor still takes control characters, but nothing printable.
    if (!s.EditorEnabled && key.unicode() >= 0x20)
        r = false;
    return r;
}

} // namespace grid
