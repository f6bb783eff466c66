/*
 * Converts between a drop-down edit's text and the value it holds. ValueText strips the prefix and
 * suffix, and ClassifyEditText sorts typed text into integer, floating, hexadecimal or not a
 * number. DisplayToFloat reads the number in the edit type's rules, and WrittenValue, FloatValue
 * and IntValue write text back in that type's form. FormatMoney chains ValueText, DisplayToFloat
 * and FixedText to regroup the integer part while keeping the typed fraction. The Select functions
 * turn positions within the value into selections offset by the prefix length. Separators are
 * fetched on every call, so a change of regional settings between calls is followed.
 */
#include "grid/dropdown/DropDownValue.h"

#include "grid/markup/IntText.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace grid {

namespace {

// The number forms go no further than 18 decimals.
int Decimals(qint16 precision) { return std::min<int>(precision, 18); }

// The grouped form uses the 'n' conversion and the plain form uses 'f'. For example, 2 decimals
// grouped builds "%.2n".
QString FixedText(double x, int decimals, bool grouped)
{
    const QString format = QStringLiteral("%.") + QString::number(decimals) + (grouped ? QLatin1Char('n') : QLatin1Char('f'));
    return platform::Format(format, {x});
}

// QString::number gives lowercase digits without leading zeros, so 255 becomes "FF".
QString HexDigits(quint64 value) { return QString::number(value, 16).toUpper(); }

// x truncated toward zero into the 64-bit range.
qint64 Truncated(double x)
{
    // NaN has no integer value and reads as 0.
    if (std::isnan(x))
        return 0;
    // The literal is 2^63 as a double, one past the qint64 maximum. Clamping at it and at its
    // negative keeps static_cast from converting an out-of-range value, which would be undefined.
    if (x >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (x <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(x));
}

} // namespace

QChar DecimalSeparator() { return platform::FormatSettings().DecimalSeparator; }
QChar ThousandSeparator() { return platform::FormatSettings().ThousandSeparator; }

// The flags start true only for non-empty text, so the empty text ends as 2. Position i counts
// from 1. Because lastThousand starts at -1, a thousand separator at position 1 gives a gap of 2
// and rules out floating, while one at position 2 gives a gap of 3 and passes. The floating test
// checks the literal ',' and '.' characters, while the separator counts use the regional ones.
quint8 ClassifyEditText(const QString &text)
{
    const platform::TFormatSettings fs = platform::FormatSettings();
    bool isInteger = !text.isEmpty();
    bool isFloat = isInteger;
    bool isHex = isInteger;
    int separators = 0;
    int minus = 0;
    int lastThousand = -1;
    for (int i = 1; i <= text.size(); ++i) {
        const QChar c = text.at(i - 1);
        const bool digit = c >= u'0' && c <= u'9';
        if (!(c == u'-' || digit))
            isInteger = false;
        if (!(c == u',' || c == u'-' || c == u'.' || digit))
            isFloat = false;
        if (!(c == u'-' || digit || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            isHex = false;
        if (c == fs.ThousandSeparator) {
            if (i - lastThousand < 3)
                isFloat = false;
            lastThousand = i;
        }
        if (c == fs.DecimalSeparator)
            ++separators;
        if (c == u'-')
            ++minus;
    }
    // The later tests take precedence over the earlier ones. For example, "-1A" fails the integer
    // and floating tests but passes the hex test, so it gives 5. "12" gives 0. "1-2-3" has two
    // minus signs and gives 2 whatever the flags say.
    quint8 result = 2;
    if (isHex && !isInteger)
        result = 5;
    if (isInteger)
        result = 0;
    else if (isFloat)
        result = 1;
    if (minus > 1 || separators > 1)
        result = 2;
    return result;
}

QString RemoveThousandSeparators(const QString &text)
{
    QString result = text;
    result.remove(ThousandSeparator());
    return result;
}

// The sum is built in unsigned 32-bit arithmetic, where wrapping is defined, starting from the
// last character. The weight becomes 0 after eight digits, so only the last eight count. For
// example, "-10" sums to 16 and is negated to -16, and "FFFFFFFF" gives -1.
qint32 HexToInt(const QString &text)
{
    const bool negative = text.startsWith(u'-');
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (qsizetype i = text.size() - 1; i >= (negative ? 1 : 0); --i) {
        sum += static_cast<std::uint32_t>(std::max(0, HexDigitValue(text.at(i)))) * weight;
        weight *= 16u;
    }
    if (negative)
        sum = 0u - sum;
    return static_cast<qint32>(sum);
}

// Thousand separators are removed before parsing. A text that fails to parse gives 0 rather than
// an error.
double TextToFloat(const QString &text)
{
    double value = 0;
    if (!platform::TryStrToFloat(RemoveThousandSeparators(text), value))
        return 0;
    return value;
}

// The suffix is removed by length alone, without checking that the text ends with it. The min
// keeps the chop within the text. For example, prefix "$" and suffix " USD" turn "$12 USD" into
// "12".
QString ValueText(const TDropDownEditRules &rules, const QString &editText)
{
    QString value = editText;
    if (!rules.Prefix.isEmpty() && value.startsWith(rules.Prefix))
        value.remove(0, rules.Prefix.size());
    value.chop(std::min(rules.Suffix.size(), value.size()));
    return value;
}

// String values always parse with '.' as the decimal separator, whatever the region. The numeric
// types read the empty text, "Error" and a lone "-" as 0. Money drops a trailing decimal separator
// before reading, so "12," with a comma separator reads as 12. Hex goes through HexToInt's 32-bit
// wrapping. Every other type gives 0.
double DisplayToFloat(const TDropDownEditRules &rules, const QString &value)
{
    switch (rules.EditType) {
    case etString: {
        platform::TFormatSettings plain;
        plain.DecimalSeparator = u'.';
        double x = 0;
        return platform::TryStrToFloat(value, x, plain) ? x : 0;
    }
    case etNumeric:
    case etFloat:
        if (value.isEmpty() || value == QLatin1String("Error") || value == QLatin1String("-"))
            return 0;
        return TextToFloat(value);
    case etMoney: {
        if (value.isEmpty())
            return 0;
        QString s = RemoveThousandSeparators(value);
        const qsizetype ds = s.indexOf(DecimalSeparator());
        if (ds >= 0 && ds == s.size() - 1)
            s.remove(ds, 1);
        if (s.isEmpty() || s == QLatin1String("-"))
            return 0;
        return TextToFloat(s);
    }
    case etHex: return value.isEmpty() ? 0 : HexToInt(value);
    default: return 0;
    }
}

// Only money and float are reformatted with the precision, and money is the only one grouped.
// Numeric keeps its text as given. For example, an empty hex value becomes "0".
QString WrittenValue(const TDropDownEditRules &rules, const QString &value)
{
    QString v = value;
    const TDropDownEditType type = rules.EditType;
    if (v.isEmpty() && (type == etNumeric || type == etFloat || type == etMoney || type == etHex))
        v = QStringLiteral("0");
    if (rules.Precision > 0 && !v.isEmpty() && v != QLatin1String("Error")) {
        if (type == etMoney)
            v = FixedText(TextToFloat(v), Decimals(rules.Precision), true);
        else if (type == etFloat)
            v = FixedText(TextToFloat(v), Decimals(rules.Precision), false);
    }
    if (type == etHex)
        v = v.toUpper();
    return v;
}

// A precision of 0 or more gives fixed decimals, grouped only for numeric, and a negative
// precision gives the %g form. Money is left ungrouped here because FormatMoney regroups it. Hex
// truncates the number and reinterprets it as unsigned 64-bit, so -1.7 becomes "FFFFFFFFFFFFFFFF".
std::optional<QString> FloatValue(const TDropDownEditRules &rules, double x)
{
    const qint16 p = rules.Precision;
    switch (rules.EditType) {
    case etString:
    case etFloat:
    case etMoney: return p >= 0 ? FixedText(x, Decimals(p), false) : platform::Format(QStringLiteral("%g"), {x});
    case etNumeric: return p >= 0 ? FixedText(x, Decimals(p), true) : platform::Format(QStringLiteral("%g"), {x});
    case etHex: return HexDigits(static_cast<quint64>(Truncated(x)));
    default: return std::nullopt;
    }
}

// Unlike FloatValue, the string type gives no text here. Hex goes through uint32, so -1 becomes
// "FFFFFFFF".
std::optional<QString> IntValue(const TDropDownEditRules &rules, qint32 n)
{
    switch (rules.EditType) {
    case etNumeric:
    case etFloat:
    case etMoney: return QString::number(n);
    case etHex: return HexDigits(static_cast<std::uint32_t>(n));
    default: return std::nullopt;
    }
}

// The integer part is rebuilt from the number, and the fraction is copied as typed from the
// decimal separator on. FixedText with 2 decimals produces the grouping, and the part from its
// decimal separator on is cut away. The caret moves by the value's growth. For example, with comma
// grouping and point decimals, "1234" with the caret at 4 becomes "1,234" with the caret at 5. The
// sign is split off first, so "-0.5" stays "-0.5".
TMoneyText FormatMoney(const TDropDownEditRules &rules, const QString &editText, int caret)
{
    TMoneyText result{editText, caret, false};
    QString v = ValueText(rules, editText);
    if (v.isEmpty())
        return result;
    const qsizetype oldLength = v.size();
    QString sign;
    if (v.startsWith(u'-')) {
        sign = QStringLiteral("-");
        v.remove(0, 1);
    }
    const QChar ds = DecimalSeparator();
    const qsizetype dsAt = v.indexOf(ds);
    const QString frac = dsAt < 0 ? QString() : v.mid(dsAt, 255);
    const double whole = std::trunc(std::fabs(DisplayToFloat(rules, ValueText(rules, editText))));
    QString integer = FixedText(whole, 2, rules.AutoThousandSeparator);
    if (const qsizetype cut = integer.indexOf(ds); cut >= 0)
        integer.truncate(cut);
    const QString newValue = sign + integer + frac;
    result.EditText = rules.Prefix + newValue + rules.Suffix;
    result.Changed = result.EditText != editText;
    result.Caret = std::clamp<int>(caret + int(newValue.size() - oldLength), 0, int(result.EditText.size()));
    return result;
}

// Start is 0 only when both prefix and suffix are empty; otherwise it sits after the prefix. For
// example, "$12.50" with prefix "$" gives start 1 and length 5.
TEditSelection SelectAllRange(const TDropDownEditRules &rules, const QString &editText)
{
    const int p = int(rules.Prefix.size());
    const int length = int(ValueText(rules, editText).size());
    TEditSelection s{0, length};
    if (!rules.Prefix.isEmpty() && s.Start < p)
        s.Start = p;
    if (!rules.Suffix.isEmpty())
        s.Start = p;
    return s;
}

// For example, "$12.50" with prefix "$" gives a caret at 3.
TEditSelection SelectBeforeDecimalRange(const TDropDownEditRules &rules, const QString &editText)
{
    const int p = int(rules.Prefix.size());
    const qsizetype at = ValueText(rules, editText).indexOf(DecimalSeparator());
    return {at < 0 ? p : p + int(at), 0};
}

// For example, "$12.50" with prefix "$" gives a caret at 4, just after the separator.
TEditSelection SelectAfterDecimalRange(const TDropDownEditRules &rules, const QString &editText)
{
    const int p = int(rules.Prefix.size());
    const qsizetype at = ValueText(rules, editText).indexOf(DecimalSeparator());
    return {at < 0 ? p : p + int(at) + 1, 0};
}

} // namespace grid
