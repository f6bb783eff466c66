#pragma once
// Whole-number reading shared by the text layer.

#include <QString>

namespace grid {

// The whole text must be an integer: optional leading blanks, an optional
// sign, then decimal digits, or hexadecimal digits after "$", "x" or "0x".
// False for anything else, including a value outside the 32-bit range.
// Looser than platform::TryStrToInt on purpose: the fields of typed dates,
// times and cell addresses may carry leading blanks (" 10:30").
bool TryReadInt(const QString &text, int &value);

// What precedes the digits of an integer text: blanks, a sign and a radix
// prefix ("$", "x", or "0x" followed by a hexadecimal digit).
struct TIntPrefix {
    qsizetype Pos = 0; // first digit
    bool Negative = false;
    int Base = 10;
};
TIntPrefix ReadIntPrefix(const QString &text);

// 0..15 for a hexadecimal digit, -1 for anything else.
int HexDigitValue(QChar c);

} // namespace grid
