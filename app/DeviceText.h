#pragma once
// Texts exchanged with the device and shown for it: the requests, the reply
// conversion, the clock-setting text, the address boxes' octets.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>

// Requests, as the device expects them.
inline const QString Request_DateTime = QStringLiteral("GET=DATA & TIME");
inline const QString Request_Status = QStringLiteral("READSTATUS");

// Placeholders of the two reply labels while no reply is shown.
inline const QString Placeholder_DateTime = QStringLiteral("--.--.-- --/--/--");
inline const QString Placeholder_Status = QStringLiteral("------");

// Shown in an error box when a request over the serial port fails.
inline const QString Com_Error_Text = QStringLiteral("Error when try to open the COM port");

// One byte per character (the character's low byte): what a UDP datagram
// carries, and, followed by a carriage return, what the serial line carries.
QByteArray Request_Bytes(const QString &request);
QByteArray Serial_Request_Bytes(const QString &request);

// A reply as text: each byte becomes the character of that code (0xE9 is é).
QString Reply_Text(const QByteArray &bytes);

// The six clock boxes in order day, month, year, hour, minute, second.
using TClockFields = std::array<QString, 6>;

// "SET=dd/mm/yyyy hh:mi:ss". Each box's number is taken as an unsigned
// 16-bit value (text that is not a whole number counts as 65535); day,
// month, hour, minute and second below 10 get one leading "0"; a year below
// 200 gets 2000 added.
QString Set_DateTime_Text(const TClockFields &fields);

// The clock boxes for a moment: plain decimal numbers, no padding.
TClockFields DateTime_Fields(const QDateTime &moment);

// Four octet texts from the last used address: starts from 192, 168, 2, 10
// and takes as many leading octets as the text gives, trimmed of blanks.
std::array<QString, 4> Decode_IP_Address(const QString &lastIp);

// The address typed into four octet boxes, joined with "." as typed.
QString Join_IP_Address(const std::array<QString, 4> &octets);
