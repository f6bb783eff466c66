/*
 * Converts date-time values to and from text using the short date and long time patterns of
 * FormatSettings(). Writing decodes the value into numeric fields and passes the pattern to
 * Expand, which replaces each run of field letters with a zero-padded number and turns the
 * placeholder separator into the settings' separator. Reading splits the trimmed text into up to
 * three ASCII digit runs with ReadNumber and assigns them to fields. Range checks are left to
 * TryEncodeDate and TryEncodeTime. StrToDate and StrToTime wrap the Try forms and raise
 * EConvertError when they fail.
 */
#include "platform/core/DateText.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Expands a pattern of letter runs; Value answers the number for a letter
// and the run's length, or -1 for a letter that is no field.
template <typename Value>
QString Expand(const QString &pattern, QChar separatorPlaceholder, QChar separator, Value value)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        const int n = value(c, int(run));
        if (n >= 0) {
            // Field width: a y run of three or more letters pads to 4 digits, a shorter one to 2;
            // any other letter pads to 2 when doubled, else 1. So "dd" with 5 gives "05" and
            // "yyyy" with 2024 gives "2024"; padding never truncates a longer number.
            const int width = c == u'y' ? (run >= 3 ? 4 : 2) : (run >= 2 ? 2 : 1);
            out += QStringLiteral("%1").arg(n, width, 10, QChar(u'0'));
        } else {
            // Runs that are not fields are copied one character at a time. Only the placeholder
            // becomes the separator, so "dd/mm" with separator '.' gives "05.03".
            for (qsizetype k = 0; k < run; ++k)
                out += pattern[i] == separatorPlaceholder ? separator : pattern[i];
        }
        i += run;
    }
    return out;
}

bool ReadNumber(const QString &text, qsizetype &at, int &value, int &digits)
{
    value = 0;
    digits = 0;
    // Only ASCII digits are taken, because isDigit also accepts digits of other scripts. Reading
    // stops with false at a tenth digit, which keeps value * 10 within int.
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        if (digits >= 9)
            return false;
        value = value * 10 + (text[at].unicode() - '0');
        ++digits;
        ++at;
    }
    return digits > 0;
}

} // namespace

QString DateToStr(TDateTime date)
{
    int y = 0;
    int m = 0;
    int d = 0;
    DecodeDate(date, y, m, d);
    const TFormatSettings fs = FormatSettings();
    return Expand(fs.ShortDateFormat, u'/', fs.DateSeparator, [&](QChar c, int run) {
        if (c == u'd')
            return d;
        if (c == u'm')
            return m;
        if (c == u'y')
            return run >= 3 ? y : y % 100;
        return -1;
    });
}

QString TimeToStr(TDateTime time)
{
    // The floor keeps the fraction in [0, 1). A fraction that rounds up to a whole day, such as
    // 0.9999999999, is held at 23:59:59.999 rather than becoming hour 24.
    double fraction = time - std::floor(time);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    if (ms >= 86400000)
        ms = 86399999;
    const int h = int(ms / 3600000);
    const int n = int(ms / 60000 % 60);
    const int s = int(ms / 1000 % 60);
    const TFormatSettings fs = FormatSettings();
    return Expand(fs.LongTimeFormat, u':', fs.TimeSeparator, [&](QChar c, int) {
        if (c == u'h')
            return h;
        if (c == u'n')
            return n;
        if (c == u's')
            return s;
        return -1;
    });
}

bool TryStrToDate(const QString &source, TDateTime &date)
{
    const QString text = source.trimmed();
    const TFormatSettings fs = FormatSettings();
    const QString format = fs.ShortDateFormat.toLower();
    std::array<QChar, 3> order{u'd', u'm', u'y'};
    // The fields are ordered by where their letter first appears in the pattern, and a letter
    // missing from the pattern sorts last. "m/d/yyyy" gives m, d, y.
    std::array<qsizetype, 3> position{format.indexOf(u'd'), format.indexOf(u'm'), format.indexOf(u'y')};
    for (auto &p : position)
        if (p < 0)
            p = format.size();
    std::sort(order.begin(), order.end(), [&](QChar a, QChar b) {
        auto pos = [&](QChar c) { return position[c == u'd' ? 0 : c == u'm' ? 1 : 2]; };
        return pos(a) < pos(b);
    });
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    qsizetype at = 0;
    // Reads up to three numbers separated by exactly the date separator. Text that ends right
    // after a number stops the loop early. Empty text fails because ReadNumber finds no digit.
    while (count < 3) {
        if (!ReadNumber(text, at, values[count], digits[count]))
            return false;
        ++count;
        if (at == text.size())
            break;
        if (text[at] != fs.DateSeparator)
            return false;
        ++at;
    }
    if (at != text.size() || count < 2)
        return false;
    int day = 0;
    int month = 0;
    int year = QDate::currentDate().year();
    int k = 0;
    for (QChar field : order) {
        // With only two numbers the year field is skipped and k does not advance, so the numbers
        // fill day and month in pattern order and the year stays this year. "5/3" under d/m/y
        // gives day 5, month 3.
        if (count == 2 && field == u'y')
            continue; // the year left out: this year
        if (field == u'd')
            day = values[k];
        else if (field == u'm')
            month = values[k];
        else
            year = digits[k] <= 2 ? values[k] + (values[k] < 50 ? 2000 : 1900) : values[k];
        ++k;
    }
    return TryEncodeDate(year, month, day, date);
}

bool TryStrToTime(const QString &source, TDateTime &time)
{
    QString text = source.trimmed();
    int pm = -1;
    const QString upper = text.toUpper();
    // When an AM/PM suffix is present the hour must be 1..12. 12 AM gives 0, 12 PM gives 12 and 3
    // PM gives 15.
    if (upper.endsWith(QLatin1String("AM")) || upper.endsWith(QLatin1String("PM"))) {
        pm = upper.endsWith(QLatin1String("PM")) ? 1 : 0;
        text = text.left(text.size() - 2).trimmed();
    }
    const QChar sep = FormatSettings().TimeSeparator;
    int fields[3] = {0, 0, 0};
    int count = 0;
    qsizetype at = 0;
    // One to three numbers are read; a missing minute or second stays 0.
    while (count < 3) {
        int digits = 0;
        if (!ReadNumber(text, at, fields[count], digits))
            return false;
        ++count;
        if (at == text.size())
            break;
        if (text[at] != sep)
            return false;
        ++at;
    }
    if (at != text.size())
        return false;
    int hour = fields[0];
    if (pm >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return TryEncodeTime(hour, fields[1], fields[2], 0, time);
}

TDateTime StrToDate(const QString &text)
{
    TDateTime date = 0;
    if (!TryStrToDate(text, date))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

TDateTime StrToTime(const QString &text)
{
    TDateTime time = 0;
    if (!TryStrToTime(text, time))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return time;
}

} // namespace platform
