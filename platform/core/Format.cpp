/*
 * Expands printf-like specifiers against a list of typed arguments. Format walks the format text
 * once and parses each specifier's optional index, left flag, width and precision. It then takes
 * the next argument, or the indexed one, after which counting continues from that index, and
 * renders it by type. formatFloat emits '.' and the marker '\x01', which a final pass swaps for
 * the regional decimal and thousand separators. Any type mismatch, bad specifier or missing
 * argument throws EConvertError.
 */
#include "Format.h"

#include "FormatSettings.h"
#include "SysUtils.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

[[noreturn]] void invalid(const QString &format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

QString groupThousands(const QString &digits, QChar separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three: for
        // "1234567" (n=7) that is before i=1 and i=4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString formatFloat(double v, QChar type, int precision, const TFormatSettings &fs)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    QString text;
    switch (type.unicode()) {
    case u'f':
    case u'n': {
        text = QString::number(v, 'f', precision < 0 ? 2 : precision);
        if (type == u'n') {
            const bool negative = text.startsWith(u'-');
            if (negative)
                text.remove(0, 1);
            const qsizetype dot = text.indexOf(u'.');
            const QString whole = dot < 0 ? text : text.left(dot);
            const QString rest = dot < 0 ? QString() : text.mid(dot);
            // The sign is taken off before grouping so it never counts as a digit, and '\x01'
            // marks each group so the later pass can tell it apart from the decimal point.
            text = (negative ? QStringLiteral("-") : QString()) + groupThousands(whole, u'\x01') + rest;
        }
        break;
    }
    case u'e': {
        // Precision counts significant digits, so 'E' gets digits-1 after the point; a negative or
        // too large precision falls back to 15, and zero becomes 1.
        const int digits = precision < 0 || precision > 18 ? 15 : std::max(precision, 1);
        text = QString::number(v, 'E', digits - 1);
        // Exponent with a sign and at least three digits: 1.5E+003.
        const qsizetype e = text.indexOf(u'E');
        // Qt writes the exponent as E+03, so the text after the sign is padded to three digits:
        // 1500 with precision 2 gives 1.5E+03, then 1.5E+003.
        QString exponent = text.mid(e + 2);
        while (exponent.size() < 3)
            exponent.prepend(u'0');
        text = text.left(e + 2) + exponent;
        break;
    }
    default: { // 'g'
        const int digits = precision < 0 || precision > 18 ? 15 : std::max(precision, 1);
        text = QString::number(v, 'g', digits).toUpper();
        break;
    }
    }
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'.')
            out += fs.DecimalSeparator;
        else if (c == u'\x01')
            out += fs.ThousandSeparator;
        else
            out += c;
    }
    return out;
}

} // namespace

QString Format(const QString &format, std::initializer_list<TFormatArg> args)
{
    const std::vector<TFormatArg> list(args);
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i < n && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        const auto readNumber = [&](int &value) {
            bool any = false;
            value = 0;
            while (i < n && format[i].isDigit() && format[i].unicode() < 128) {
                value = value * 10 + (format[i].unicode() - u'0');
                // Capping each number at 100000 keeps a width, precision or index from overflowing
                // int.
                if (value > 100000)
                    invalid(format);
                ++i;
                any = true;
            }
            return any;
        };
        int number = 0;
        const qsizetype start = i;
        bool haveNumber = readNumber(number);
        // Digits followed by ':' are an argument index; otherwise the position is reset so the
        // same digits are read again as the width.
        if (haveNumber && i < n && format[i] == u':') {
            next = number;
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < n && format[i] == u'-') {
            left = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        int precision = -1;
        if (i < n && format[i] == u'.') {
            ++i;
            if (!readNumber(precision))
                invalid(format);
        }
        if (i >= n)
            invalid(format);
        const QChar type = format[i].toLower();
        ++i;
        if (next >= static_cast<qsizetype>(list.size()))
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(format));
        const TFormatArg::Value &arg = list[static_cast<size_t>(next)].value();
        ++next;

        QString piece;
        switch (type.unicode()) {
        case u'd':
        case u'u':
        case u'x': {
            bool negative = false;
            std::uint64_t magnitude = 0;
            if (const auto *s = std::get_if<std::int64_t>(&arg)) {
                if (type == u'u' && *s < 0)
                    magnitude = static_cast<std::uint32_t>(*s); // unsigned view of a 32-bit value
                else if (type == u'x' && *s < 0)
                    magnitude = static_cast<std::uint64_t>(*s);
                else {
                    negative = *s < 0;
                    // Negating in unsigned arithmetic keeps the most negative int64 representable.
                    magnitude = negative ? 0 - static_cast<std::uint64_t>(*s) : static_cast<std::uint64_t>(*s);
                }
            } else if (const auto *u = std::get_if<std::uint64_t>(&arg)) {
                magnitude = *u;
            } else {
                invalid(format);
            }
            piece = type == u'x' ? QString::number(magnitude, 16).toUpper() : QString::number(magnitude);
            // Precision pads only the digits with zeros, before the sign is added, so %.3d of -5
            // gives -005.
            if (precision > 0)
                while (piece.size() < precision)
                    piece.prepend(u'0');
            if (negative)
                piece.prepend(u'-');
            break;
        }
        case u's': {
            const auto *s = std::get_if<QString>(&arg);
            if (!s)
                invalid(format);
            piece = precision >= 0 ? s->left(precision) : *s;
            break;
        }
        case u'f':
        case u'n':
        case u'e':
        case u'g': {
            const auto *d = std::get_if<double>(&arg);
            if (!d)
                invalid(format);
            // The settings are read for each floating specifier, so the separators follow whatever
            // is in force at the call.
            piece = formatFloat(*d, type, precision, FormatSettings());
            break;
        }
        default:
            invalid(format);
        }
        // Width only pads and never truncates; the '-' flag puts the padding on the right.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

} // namespace platform
