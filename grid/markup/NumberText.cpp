/*
 * Classifies and cleans number text, and reads and steps dates, for the functions declared in
 * NumberText.h. The character tests in the anonymous namespace feed ClassifyNumberText and
 * ExtractNumberText. Both short-date parsers share parseShortDate. StepDate splits a date into
 * whole days and time of day, so that month and year steps keep the time. The regional settings
 * are read on each call, or once by a caller of the two-argument ClassifyNumberText.
 */
#include "NumberText.h"

#include "IntText.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

bool isNumberChar(QChar c, const platform::TFormatSettings &fs)
{
    return IsDigitChar(c) || c == fs.ThousandSeparator || c == fs.DecimalSeparator || c == u'e' || c == u'E';
}

bool isSignedNumberChar(QChar c, const platform::TFormatSettings &fs)
{
    return isNumberChar(c, fs) || c == u'+' || c == u'-';
}

// Used after ExtractNumberText has turned the decimal separator into ".", so only the dot counts
// here, not the regional separator.
bool isNumberPart(QChar c)
{
    return IsDigitChar(c) || c == u'-' || c == u'.' || c == u'e' || c == u'E' || c == u'+';
}

platform::TDateTime parseShortDate(const QString &text, bool monthFirst)
{
    // The separator is the first of "/", "." and "-" that the text holds anywhere, not the first
    // one standing in it: in "1-2.2020" it is ".", which occurs only once, so the result is 0.
    QChar sep;
    for (QChar candidate : {QChar(u'/'), QChar(u'.'), QChar(u'-')}) {
        if (text.contains(candidate)) {
            sep = candidate;
            break;
        }
    }
    if (sep.isNull())
        return 0;
    const qsizetype first = text.indexOf(sep);
    const qsizetype second = text.indexOf(sep, first + 1);
    if (second < 0)
        return 0;
    int a = 0;
    int b = 0;
    int year = 0;
    if (!TryReadInt(text.left(first), a) || !TryReadInt(text.mid(first + 1, second - first - 1), b)
        || !TryReadInt(text.mid(second + 1), year))
        return 0;
    if (year < 100)
        year += year <= 25 ? 2000 : 1900;
    const int month = monthFirst ? a : b;
    const int day = monthFirst ? b : a;
    return platform::EncodeDate(year, month, day);
}

double timeOfDay(platform::TDateTime date)
{
    // Takes the magnitude of the fraction: for -1.5, trunc gives -1 and the time is 0.5.
    return std::fabs(date - std::trunc(date));
}

platform::TDateTime withTimeOfDay(platform::TDateTime day, double time)
{
    // A day before 0 carries its time with the sign of the day: day -1 and time 0.5 give -1.5, the
    // value timeOfDay took apart.
    return day >= 0 ? day + time : day - time;
}

} // namespace

bool IsDigitChar(QChar ch)
{
    if (ch.unicode() < 128)
        return ch >= u'0' && ch <= u'9';
    return ch.isNumber();
}

quint8 ClassifyNumberText(const QString &text)
{
    if (text.isEmpty())
        return nkNotNumber;
    return ClassifyNumberText(text, platform::FormatSettings());
}

quint8 ClassifyNumberText(const QString &text, const platform::TFormatSettings &fs)
{
    if (text.isEmpty())
        return nkNotNumber;
    const qsizetype n = text.size();
    bool allDigits = true;
    bool floatPossible = true;
    bool scientificPossible = true;
    bool exponentSeen = false;
    qsizetype lastThousand = -1;
    int decimals = 0;
    int minuses = 0;
    // Positions run from 1, so i == 1 marks the first character and the lastThousand distances
    // count characters.
    for (qsizetype i = 1; i <= n; ++i) {
        const QChar c = text.at(i - 1);
        const bool digit = IsDigitChar(c);
        if (c == u'e' || c == u'E') {
            if (exponentSeen || i == 1)
                scientificPossible = false;
            exponentSeen = true;
        }
        if (!digit && c != u'-')
            allDigits = false;
        // A minus after the first character rules out integer and float; only the scientific form
        // may keep it, for the exponent.
        if (c == u'-' && i > 1) {
            allDigits = false;
            floatPossible = false;
        }
        if (i == n && (c == u'+' || c == u'-' || c == u'e' || c == u'E'))
            scientificPossible = false;
        if (!digit && c != u'-' && c != fs.ThousandSeparator && c != fs.DecimalSeparator)
            floatPossible = false;
        if (!isSignedNumberChar(c, fs) || c == fs.ThousandSeparator)
            scientificPossible = false;
        if (c == fs.ThousandSeparator) {
            // Thousand separators need at least three characters between them: "1,234,567" has
            // them at 2 and 6 and passes, while "1,23,456" has them at 2 and 5 and fails.
            if (lastThousand >= 0 && i - lastThousand < 4)
                floatPossible = false;
            lastThousand = i;
        }
        if (c == fs.DecimalSeparator)
            ++decimals;
        if (c == u'-')
            ++minuses;
    }
    // All digits with at most a leading minus make an integer, so "-12" is nkInteger.
    quint8 result = allDigits ? nkInteger : (floatPossible && !exponentSeen ? nkFloat : nkNotNumber);
    // Scientific overrides the earlier kinds: "1.5e-3" has a minus past position 1, so only this
    // branch makes it a number, with one decimal separator and one minus.
    if (scientificPossible && exponentSeen) {
        result = nkScientific;
        if (minuses == 2) // one for the mantissa, one for the exponent
            minuses = 1;
    }
    if (minuses > 1 || decimals > 1)
        return nkNotNumber;
    return result;
}

QString ExtractNumberText(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const platform::TFormatSettings fs = platform::FormatSettings();
    // Enclosing parentheses make the result negative before anything is skipped.
    bool negative = text.startsWith(u'(') && text.endsWith(u')');
    qsizetype start = 0;
    // At least one character is always left for the copy loop, and a "-" among the skipped ones
    // makes the result negative.
    while (text.size() - start >= 2 && !isNumberChar(text.at(start), fs)) {
        if (text.at(start) == u'-')
            negative = true;
        ++start;
    }
    QString result;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The thousand separator is tested before the decimal one, so a character that is both is
        // dropped.
        if (c == fs.ThousandSeparator)
            continue;
        if (c == fs.DecimalSeparator)
            result += u'.';
        else if (isNumberPart(c))
            result += c;
        else
            break;
    }
    if (negative)
        result.prepend(u'-');
    return result;
}

platform::TDateTime ParseShortDateUS(const QString &text)
{
    return parseShortDate(text, true);
}

platform::TDateTime ParseShortDateEU(const QString &text)
{
    return parseShortDate(text, false);
}

bool IsDateLike(const QString &text)
{
    const QChar sep = platform::FormatSettings().DateSeparator;
    const qsizetype first = text.indexOf(sep);
    if (first < 1)
        return false;
    const qsizetype second = text.indexOf(sep, first + 1);
    // The second separator must stand at least one character after the first: "1//2" fails, "1/2/"
    // passes.
    return second > first + 1;
}

platform::TDateTime StepDate(qint16 years, qint16 months, qint16 days, double delta, platform::TDateTime date)
{
    const bool onlyDays = days != 0 && years == 0 && months == 0;
    const bool onlyYears = years != 0 && months == 0 && days == 0;
    const bool onlyMonths = months != 0 && years == 0 && days == 0;
    if (onlyDays)
        return date + days;
    // Mixed steps, or no step set at all, fall back to the plain delta in days.
    if (!onlyYears && !onlyMonths)
        return date + delta;
    int y = 0;
    int m = 0;
    int d = 0;
    platform::DecodeDate(date, y, m, d);
    if (y == 0)
        throw platform::EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (onlyYears) {
        y += years;
    } else {
        // Months counted from year 0, month 0 so any offset normalises.
        const int total = y * 12 + (m - 1) + months;
        // Floor division keeps the month in 1..12 for negative totals too: January 2024 with
        // months -2 gives total 24286, so year 2023 and month 11.
        y = total >= 0 ? total / 12 : (total - 11) / 12;
        m = total - y * 12 + 1;
    }
    // A day beyond the target month is clamped: 29 February 2024 plus one year gives 28 February
    // 2025.
    if (m >= 1 && m <= 12)
        d = std::min(d, platform::DaysInMonth(y, m));
    return withTimeOfDay(platform::EncodeDate(y, m, d), timeOfDay(date));
}

} // namespace grid
