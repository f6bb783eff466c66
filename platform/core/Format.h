#pragma once
// Format: printf-like text building whose arguments are checked against the
// format at run time, like the toolkit's Format.
//
//   Format("Input %d: %s", {3, name})
//
// Specifier: '%' [index ':'] ['-'] [width] ['.' precision] type, with type
//   d  signed integer (precision = minimum digits)
//   u  unsigned integer
//   x  integer in upper-case hexadecimal (precision = minimum digits)
//   s  text (QString, const char* as UTF-8, QChar; precision = maximum length)
//   f  fixed-point floating (precision = decimals, default 2)
//   n  as f with thousand separators
//   e  scientific floating (precision = significant digits, default 15)
//   g  shortest general floating (precision = significant digits, default 15)
//   %  a literal '%'
// Floating-point output uses the regional decimal and thousand separators in
// force (FormatSettings()). A specifier whose type does not match its argument
// raises EConvertError "Format '...' invalid or incompatible with argument";
// a missing argument raises EConvertError "No argument for format '...'".

#include <QChar>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace platform {

class TFormatArg {
public:
    TFormatArg(int v) : m_value(std::int64_t(v)) {}
    TFormatArg(long v) : m_value(std::int64_t(v)) {}
    TFormatArg(long long v) : m_value(std::int64_t(v)) {}
    TFormatArg(unsigned v) : m_value(std::uint64_t(v)) {}
    TFormatArg(unsigned long v) : m_value(std::uint64_t(v)) {}
    TFormatArg(unsigned long long v) : m_value(std::uint64_t(v)) {}
    TFormatArg(double v) : m_value(v) {}
    TFormatArg(const QString &v) : m_value(v) {}
    TFormatArg(const char *v) : m_value(QString::fromUtf8(v)) {}
    TFormatArg(QChar v) : m_value(QString(v)) {}
    // Booleans and pointers are not format arguments.
    TFormatArg(bool) = delete;
    TFormatArg(const void *) = delete;

    using Value = std::variant<std::int64_t, std::uint64_t, double, QString>;
    const Value &value() const { return m_value; }

private:
    Value m_value;
};

QString Format(const QString &format, std::initializer_list<TFormatArg> args);

} // namespace platform
