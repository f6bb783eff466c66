#pragma once
// The value text of a drop-down edit, without a widget (QtCore only).
//
// A drop-down edit shows a fixed prefix, its value and a fixed suffix; the
// value's form follows an edit type and, for numbers, a precision. These
// functions compute what the edit shows and reads: the value within the
// edit's text, the number it holds, the text that writing a value or a
// number shows, the money grouping with its caret, and the selections of
// the value. The decimal and thousand separators are those of the regional
// settings at the moment of each call (platform::FormatSettings()).
//
// Nothing here raises: a text that is no number reads as 0.

#include <QChar>
#include <QString>

#include <optional>

namespace grid {

enum TDropDownEditType {
    etString,
    etNumeric,
    etFloat,
    etUppercase,
    etMixedCase,
    etLowerCase,
    etPassword,
    etMoney,
    etRange,
    etHex,
    etAlphaNumeric,
    etValidChars,
};

// What the value text and the typing rules read of a drop-down edit.
struct TDropDownEditRules {
    TDropDownEditType EditType = etString;
    // Above 0: that many decimals; 0: none; below 0: free form.
    qint16 Precision = 0;
    QString Prefix;
    QString Suffix;
    bool AutoThousandSeparator = true;
    bool AllowNumericNullValue = false;
    // A minus sign may be typed (numeric, float and money types).
    bool Signed = false;
    // Above 0: most digits before the decimal separator.
    qint16 LengthLimit = 0;
    QString ValidChars;
    // The numeric pad's decimal key types the regional separator.
    bool ExcelStyleDecimalSeparator = false;
    // The edit's own limits (0: no length limit).
    int MaxLength = 0;
    bool ReadOnly = false;
    bool EditorEnabled = true;
};

// The regional separators now.
QChar DecimalSeparator();
QChar ThousandSeparator();

// 0 integer, 1 floating, 2 not a number (the empty text too), 5
// hexadecimal. A thousand separator in the first position, or less than
// three positions after the previous one, rules out floating; more than one
// minus sign or decimal separator rules out everything.
quint8 ClassifyEditText(const QString &text);
QString RemoveThousandSeparators(const QString &text);
// The hexadecimal digits in 32-bit arithmetic (a longer text wraps); a
// leading "-" is a sign, any other character counts as the digit 0
// (HexDigitValue of the text layer, its -1 read as 0).
qint32 HexToInt(const QString &text);
// The number with the regional decimal separator, thousand separators
// left out; 0 when it is none.
double TextToFloat(const QString &text);

// The value within an edit's text: a leading prefix removed (when the text
// starts with it) and as many trailing characters as the suffix has.
QString ValueText(const TDropDownEditRules &rules, const QString &editText);
// The number a value text holds for the edit type.
double DisplayToFloat(const TDropDownEditRules &rules, const QString &value);

// What writing value through the edit's Text shows between prefix and
// suffix: empty numbers become "0", numbers with a precision are written
// with it (money grouped), hexadecimal is upper-cased; "Error" stays.
QString WrittenValue(const TDropDownEditRules &rules, const QString &value);
// The value text that writing the number x in the edit type's form gives;
// none for the types that take no number. For money the grouping of
// FormatMoney still follows.
std::optional<QString> FloatValue(const TDropDownEditRules &rules, double x);
// The same for an integer (decimal, or hexadecimal without leading zeros).
std::optional<QString> IntValue(const TDropDownEditRules &rules, qint32 n);

// Money regrouped: the edit text with the integer part's thousand
// separators redone and the caret moved by the value's growth (kept within
// the text); Changed when the text differs from the one given.
struct TMoneyText {
    QString EditText;
    int Caret = 0;
    bool Changed = false;
};
TMoneyText FormatMoney(const TDropDownEditRules &rules, const QString &editText, int caret);

// A selection in the edit's text.
struct TEditSelection {
    int Start = 0;
    int Length = 0;
    friend bool operator==(const TEditSelection &, const TEditSelection &) = default;
};
// Exactly the value.
TEditSelection SelectAllRange(const TDropDownEditRules &rules, const QString &editText);
// The caret just before, or just after, the value's decimal separator
// (at the value's start without one).
TEditSelection SelectBeforeDecimalRange(const TDropDownEditRules &rules, const QString &editText);
TEditSelection SelectAfterDecimalRange(const TDropDownEditRules &rules, const QString &editText);

} // namespace grid
