#pragma once
// The "ANSI code page" of the files the system exchanges: Windows-1252.

#include <QByteArray>
#include <QString>

namespace platform {

// UTF-16 to Windows-1252; a code unit the page cannot hold becomes '?'
// (a surrogate pair becomes a single '?').
QByteArray AnsiFromString(const QString &text);

// Windows-1252 to UTF-16; the five bytes the page leaves undefined map to the
// C1 control of the same value, so every byte survives a round trip.
QString StringFromAnsi(const QByteArray &bytes);

} // namespace platform
