#pragma once
// The grid's saved settings as text, widget-free: the column-state string
// and the visual-properties file.
//
// Column states: "count#widths#order#visibility", numbers in decimal, list
// items separated by ",". A string is taken only whole: a count within the
// file limits, at least count widths (0 .. kMaxFileCellSize), an order
// that is empty or a permutation of 0 .. count - 1, and at least count
// visibility items, each "0" or "1". Anything else is malformed and
// changes nothing.
//
// Visual properties: lines "key=value" (CR LF), looked up by key without
// regard to letter case (the first of equal keys counts; a missing key
// reads as an empty value). Colours are written as their names or "$" and
// eight hexadecimal digits and read as names or numbers (an empty value is
// clNone); Booleans are "true"/"false" and read true exactly for "TRUE" in
// any letter case; integers are decimal; font styles are the names of the
// set styles joined by ",". The typed reads raise EConvertError for a value
// that does not convert.

#include "platform/core/Colors.h"
#include "platform/core/DrawingTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace grid {

struct TColumnStates {
    int Count = 0;
    std::vector<int> Widths;
    std::vector<int> Order;
    std::vector<bool> Visible;
};

QString ColumnStatesToText(const TColumnStates &states);
std::optional<TColumnStates> ParseColumnStates(const QString &value);
// Whether List holds each of 0 .. Count - 1 once, and nothing else.
bool IsPermutation(const std::vector<int> &list, int count);

class TVisualPropsWriter {
public:
    void Color(const QString &key, platform::TColor color);
    void Bool(const QString &key, bool value);
    void Int(const QString &key, int value);
    void String(const QString &key, const QString &value);
    // Prefix.Color, Prefix.Style, Prefix.Size, Prefix.Name.
    void Font(const QString &prefix, platform::TColor color, platform::TFontStyles style, int size, const QString &name);
    // UTF-8 without a mark ("the system code page").
    QByteArray Bytes() const;

private:
    QString m_text;
};

class TVisualPropsReader {
public:
    explicit TVisualPropsReader(const QString &text);

    QString String(const QString &key) const;
    platform::TColor Color(const QString &key) const;
    bool Bool(const QString &key) const;
    int Int(const QString &key) const;
    // Each of the four style names found anywhere in the value (letter case
    // counts) adds its style.
    platform::TFontStyles FontStyle(const QString &key) const;
    // The index of the first name equal to the value without regard to
    // letter case; none for no match (an empty value included).
    std::optional<int> Name(const QString &key, const QStringList &names) const;

private:
    QHash<QString, QString> m_values; // keys case-folded
};

} // namespace grid
