#pragma once
// Reading whole text files the way the system's translation and import files
// are written: a byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE; a file
// without one is Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Decodes the bytes of a whole text file. The byte-order mark itself is not
// part of the result. Malformed UTF-8 or UTF-16 sequences become U+FFFD.
QString DecodeTextBytes(const QByteArray &bytes);

// Splits a text into lines at CR LF, CR or LF. A line break at the very end
// does not start another (empty) line; an empty text has no lines.
QStringList SplitTextLines(const QString &text);

// Reads and decodes a whole file of at most maxBytes bytes and splits it
// into lines. Raises EInOutError (ReadFileBytes) when the file cannot be
// opened or read, is no regular file, or is larger than that.
QStringList LoadTextFileLines(const QString &fileName, qint64 maxBytes);

} // namespace platform
