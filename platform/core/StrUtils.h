#pragma once
// Small text helpers.

#include <QByteArray>
#include <QString>

namespace platform {

// Removes every code unit up to 0x20 (blanks and control characters) from
// both ends; nothing else counts as white space here (unlike QString::trimmed).
QString Trim(const QString &text);

// The same for 8-bit text: bytes 0x00 to 0x20 at either end (bytes from 0x80
// up are characters, never trimmed).
QByteArray Trim(const QByteArray &text);

} // namespace platform
