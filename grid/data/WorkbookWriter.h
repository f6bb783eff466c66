#pragma once
// Writes workbooks: a new one with one sheet, or an existing one with a
// sheet added or replaced and every other part kept as it was.
// Widget-free; QtCore and the zip writer only.
//
// Texts are written as strings, except a plain number, which becomes a
// number cell as a typed value would (see PlainNumber). Empty texts leave
// their cell out. Faults raise EOfficeFileError (a package that is no
// workbook, a sheet name the format refuses, a table past the format).

#include "grid/data/OfficeXml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace grid::office {

// Rows x Cols texts, row by row.
struct TTextTable {
    int Rows = 0;
    int Cols = 0;
    QStringList Texts;
    const QString &At(int row, int col) const { return Texts[qsizetype(row) * Cols + col]; }
};

// A text that is a plain number: an optional "-", digits without a
// leading zero (a lone "0" is fine), and optionally the regional decimal
// separator followed by digits; at most 15 significant digits, so the
// number keeps every digit. Answers the number as the file writes it
// ("-12.5"), or an empty text when the text stays a string ("007", "1e3",
// " 5", "1.234.567", a 16-digit account number).
QString PlainNumber(const QString &text);

// Why the format refuses a sheet name, or an empty text: empty, longer
// than 31 characters, holding one of : \ / ? * [ ], or starting or ending
// with an apostrophe.
QString SheetNameProblem(const QString &name);

// A new workbook whose one sheet (named sheetName) holds the table from A1.
QByteArray NewWorkbook(const QString &sheetName, const TTextTable &table);

// The workbook with the table in the sheet named sheetName: the last sheet
// of exactly that name is replaced (its content, and with it what only
// it referred to: its relationships, and the formula calculation chain
// that named its cells), or a new sheet is added after the others. A
// sheet whose name differs only in letter case is refused, as the format
// holds such names unique. Every other part keeps its bytes.
QByteArray WorkbookWithSheet(const QByteArray &package, const QString &sheetName, const TTextTable &table);

} // namespace grid::office
