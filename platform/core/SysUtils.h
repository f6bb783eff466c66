#pragma once
// Exceptions and number helpers shared by every layer.

#include <QString>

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
std::int64_t Round(double value);

// Toward zero.
std::int64_t Trunc(double value);

} // namespace platform
