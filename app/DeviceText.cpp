/*
 * Converts between the device's bytes and the texts the window shows, with no shared state.
 * Requests become one byte per character and replies are read as Latin-1. The clock boxes turn
 * into a SET text, and the boxes are filled from a moment. A stored address splits into four octet
 * texts.
 */
#include "app/DeviceText.h"

#include "platform/core/NumberParse.h"

QByteArray Request_Bytes(const QString &request)
{
    QByteArray bytes;
    bytes.reserve(request.size());
    for (const QChar c : request)
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    return bytes;
}

QByteArray Serial_Request_Bytes(const QString &request)
{
    return Request_Bytes(request) + '\r';
}

QString Reply_Text(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

namespace {

// The box's whole number as the device's 16-bit field: anything that is not
// a whole number reads as -1, which the 16-bit field holds as 65535.
quint16 fieldValue(const QString &text)
{
    return static_cast<quint16>(platform::StrToIntDef(text, -1));
}

QString twoDigits(quint16 value)
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

} // namespace

QString Set_DateTime_Text(const TClockFields &fields)
{
    quint16 year = fieldValue(fields[2]);
    // A year box of 24 becomes 2024 and 2024 stays as it is. An empty box reads as 65535, which is
    // not below 200, so it stays 65535.
    if (year < 200)
        year = static_cast<quint16>(year + 2000);
    // For example, hour 9, minute 5 and second 0 give 09:05:00. A value of 100 or more, such as
    // 65535, is printed in full.
    return QStringLiteral("SET=%1/%2/%3 %4:%5:%6")
        .arg(twoDigits(fieldValue(fields[0])), twoDigits(fieldValue(fields[1])), QString::number(year),
             twoDigits(fieldValue(fields[3])), twoDigits(fieldValue(fields[4])), twoDigits(fieldValue(fields[5])));
}

TClockFields DateTime_Fields(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return {QString::number(date.day()),  QString::number(date.month()),  QString::number(date.year()),
            QString::number(time.hour()), QString::number(time.minute()), QString::number(time.second())};
}

std::array<QString, 4> Decode_IP_Address(const QString &lastIp)
{
    std::array<QString, 4> octets = {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("2"),
                                     QStringLiteral("10")};
    const qsizetype first = lastIp.indexOf(QLatin1Char('.'));
    // Without a "." the default octets are kept whole, even when the text is not empty.
    if (lastIp.isEmpty() || first < 0)
        return octets;
    octets[0] = lastIp.left(first).trimmed();
    QString rest = lastIp.mid(first + 1).trimmed();
    const qsizetype second = rest.indexOf(QLatin1Char('.'));
    if (second < 0) {
        // A two-part address still gives its second octet ("10.1" is 10, 1).
        octets[1] = rest;
        return octets;
    }
    octets[1] = rest.left(second).trimmed();
    rest = rest.mid(second + 1).trimmed();
    const qsizetype third = rest.indexOf(QLatin1Char('.'));
    if (third < 0)
        return octets; // what follows the last "." read is dropped ("10.0.0" is 10, 0, 2, 10)
    octets[2] = rest.left(third).trimmed();
    // The fourth octet takes everything after the third ".", so 1.2.3.4.5 gives 4.5 as its last
    // octet.
    octets[3] = rest.mid(third + 1).trimmed();
    return octets;
}

QString Join_IP_Address(const std::array<QString, 4> &octets)
{
    return octets[0] + QLatin1Char('.') + octets[1] + QLatin1Char('.') + octets[2] + QLatin1Char('.') + octets[3];
}
