#pragma once
// Reading and writing whole text files.
//
// Translation files: a byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE;
// a file without one is Windows-1252 (DecodeTextBytes).
// The grid's files and saved settings: a byte-order mark picks UTF-8,
// UTF-16 LE or UTF-16 BE; without one the bytes are UTF-8 when they are
// valid UTF-8, else Windows-1252 (DecodeTextFileBytes). What the components
// call "the system code page" is written as UTF-8 without a mark.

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

// The grid's rule: a mark picks UTF-8 or UTF-16 LE/BE; without one, UTF-8
// when the bytes are valid UTF-8, else Windows-1252. The mark is not part
// of the result; malformed UTF-16 becomes U+FFFD.
QString DecodeTextFileBytes(const QByteArray &bytes);
// Whether the bytes start with a UTF-8 or UTF-16 byte-order mark.
bool HasByteOrderMark(const QByteArray &bytes);

// How a text file is written.
enum class TTextWriteEncoding {
    System,      // "the system code page": UTF-8, no mark
    Utf8Mark,    // UTF-8 with its mark EF BB BF
    Utf16LEMark, // UTF-16 little-endian with its mark FF FE
    Oem,         // the OEM code page (CodePage.h), no mark
};
QByteArray EncodeTextFile(const QString &text, TTextWriteEncoding encoding);
// The lines, each followed by CR LF.
QByteArray EncodeTextFileLines(const QStringList &lines, TTextWriteEncoding encoding);

// The whole file (a regular file of at most maxBytes bytes, ReadFileBytes),
// decoded by the grid's rule.
QString ReadTextFile(const QString &fileName, qint64 maxBytes);

} // namespace platform
