#pragma once
// Exceptions and number helpers shared by every layer.

#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>

namespace platform {

// Root of every error the system raises. Carries a human-readable message
// (shown as-is in an error box by the application's exception boundary).
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that should have been a number (or date) was not.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file or stream operation failed.
class EInOutError : public Exception {
public:
    EInOutError(QString message, int errorCode = 0) : Exception(std::move(message)), m_errorCode(errorCode) {}
    int ErrorCode() const noexcept { return m_errorCode; }

private:
    int m_errorCode;
};

// An object was taken for a class it is not ("Invalid class typecast").
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception(QStringLiteral("Invalid class typecast")) {}
};

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Inline: painters round once per band and pixel.
inline std::int64_t Round(double value)
{
    // std::nearbyint follows the current rounding mode; we must not depend on
    // process-wide state, so do the tie-to-even by hand. Below 2^53 the
    // whole part comes from a conversion, which is exact there and far
    // cheaper than floor.
    double floorValue;
    if (value > -9.0e15 && value < 9.0e15) {
        const auto whole = static_cast<std::int64_t>(value);
        floorValue = double(whole - (value < double(whole) ? 1 : 0));
    } else {
        floorValue = std::floor(value);
    }
    const double diff = value - floorValue;
    double result;
    if (diff > 0.5)
        result = floorValue + 1.0;
    else if (diff < 0.5)
        result = floorValue;
    else
        result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    return static_cast<std::int64_t>(result);
}

// Toward zero.
inline std::int64_t Trunc(double value) { return static_cast<std::int64_t>(std::trunc(value)); }

} // namespace platform
