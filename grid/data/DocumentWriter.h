#pragma once
// Writes word-processing documents (zip packages of document XML) holding
// a grid as a table: a new document, or an existing one with a title
// paragraph put first and the table put at a bookmark or at the end, the
// rest kept as it was. Widget-free; QtCore and the zip writer only.

#include "grid/data/OfficeXml.h"
#include "grid/data/WorkbookWriter.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace grid::office {

enum class TParagraphAlign { Left, Center, Right };

struct TDocumentTable {
    QString Title;           // the paragraph typed before the table
    TTextTable Cells;        // Rows x Cols texts
    std::vector<TParagraphAlign> Align; // one per cell, row by row
};

// A new document: the table first, then the title, then an empty
// paragraph (the table is put at the start of a document into which the
// title was typed).
QByteArray NewDocument(const TDocumentTable &table);

// The document with the title as a new first paragraph and the table at
// the start of the bookmark of that name (letter case ignored): a
// paragraph holding the bookmark is split there, and a bookmark deeper
// inside (in a table, say) takes the table before the outermost block
// holding it. Without such a bookmark the table goes to the end, followed
// by an empty paragraph. Every part but the document part keeps its bytes;
// in the document part only the insertions change. Raises
// EOfficeFileError for a package that is no document.
QByteArray DocumentWithTable(const QByteArray &package, const TDocumentTable &table, const QString &bookmark);

} // namespace grid::office
