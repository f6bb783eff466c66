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

// The "OEM code page" of console-era text files: code page 850 (multilingual
// Latin 1), which holds every accented letter of the languages the program
// offers. UTF-16 to OEM bytes; a code unit the page cannot hold becomes '?'
// (a surrogate pair becomes a single '?').
QByteArray OemFromString(const QString &text);

// OEM bytes to UTF-16; every byte has a character, so every byte survives a
// round trip.
QString StringFromOem(const QByteArray &bytes);

} // namespace platform
