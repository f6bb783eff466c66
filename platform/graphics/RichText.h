#pragma once
// Rich text (RTF) documents over QTextDocument, with no widget involved:
// the grid's rich-text cells, its rich editor and the "Rich Text Format"
// clipboard data all pass through here. What is read and how unreadable
// input fails: platform/core/RichTextReader.h.

#include "platform/core/RichTextReader.h"

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace platform {

// The character format property that keeps a run's vertical offset in
// twips, so that an offset survives reading and writing exactly; the run's
// vertical alignment says super- or subscript for Qt's own layout.
inline constexpr int kRichTextOffsetProperty = QTextFormat::UserProperty + 0x5254;

// Reads RTF bytes into the document, replacing its content. Answers true when
// the whole input was read; otherwise false, the reason in *error when given,
// and the document unchanged.
bool ReadRichText(const QByteArray &rtf, QTextDocument &document, QString *error = nullptr);

// The document as RTF bytes: 7-bit ASCII only (other characters as \'hh
// when Windows-1252 holds them, else \uN with "?" as fallback), each run in
// its own group with its full format, paragraphs separated by \par.
QByteArray WriteRichText(const QTextDocument &document);

} // namespace platform
