#pragma once
// The data formats the grid exchanges with the clipboard and with drag and
// drop, as MIME types. Both roads offer and read the same formats, so they
// are named once, here.

#include <QString>

namespace platform {

// Plain text, UTF-8.
inline const QString MimePlainText = QStringLiteral("text/plain");
// Rich text as RTF bytes.
inline const QString MimeRichText = QStringLiteral("text/rtf");
// An HTML fragment, UTF-8, without any offset envelope.
inline const QString MimeHtml = QStringLiteral("text/html");
// A block of grid cells: the grid's own cell stream, exactly as saved.
inline const QString MimeGridCells = QStringLiteral("application/x-grid-cells");
// A grid column number being dragged: 32-bit little-endian signed.
inline const QString MimeGridColumn = QStringLiteral("application/x-grid-column");
// URLs and files; `file:` entries form the file list.
inline const QString MimeUriList = QStringLiteral("text/uri-list");

} // namespace platform
