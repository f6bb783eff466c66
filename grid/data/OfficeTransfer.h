#pragma once
// The grid's exchange with office files behind one narrow interface: the
// sheets of a workbook, a sheet's values, a sheet written, a document
// table written, a database query read. Each call reads or writes a whole
// file and answers a complete result, so the grid applies it only when
// nothing failed. Widget-free: QtCore, the zip library, Qt SQL and the
// legacy format libraries.
//
// Files are recognised by their content: a workbook is read from a zip
// package or, when the file is a compound document, as a legacy binary
// workbook; a database is a Jet database (.mdb) or an SQLite one;
// workbooks and documents are written as zip packages only.
// Errors, each naming the file:
// - reading a workbook: the platform's general exception "Incorrect XLS
//   file " + file + ": " + what is wrong (a missing file, no zip package,
//   a package of another kind, a compound document holding no workbook, a
//   damaged or hostile file); a sheet name that matches no sheet:
//   EExtGridError "Excel worksheet " + name + " not found";
// - writing a workbook or a document: EExtGridError "Cannot Create file " +
//   file + ": " + what is wrong; the previous file stays as it was (files
//   are replaced atomically);
// - a database query: EExtGridError saying what went wrong.

#include "grid/data/DatabaseReader.h"
#include "grid/data/DocumentWriter.h"
#include "grid/data/WorkbookReader.h"
#include "grid/data/WorkbookWriter.h"

#include <QString>
#include <QStringList>

namespace grid {

class IOfficeTransfer {
public:
    virtual ~IOfficeTransfer() = default;
    // The worksheets' names in workbook order.
    virtual QStringList SheetNames(const QString &fileName) = 0;
    // The named sheet (the last of that name), or the active one when the
    // name is empty.
    virtual office::TSheetContent ReadSheet(const QString &fileName, const QString &sheetName) = 0;
    // With a sheet name: into the workbook the file holds (the sheet added
    // or replaced), or a new workbook when there is no file. Without one: a
    // new workbook with the one sheet "Sheet1".
    virtual void WriteSheet(const QString &fileName, const QString &sheetName, const office::TTextTable &table) = 0;
    // A new document, or (append) the document the file holds with the
    // table at the bookmark.
    virtual void WriteDocument(const QString &fileName, const office::TDocumentTable &table, bool append,
                               const QString &bookmark) = 0;
    virtual office::TQueryResult ReadQuery(const QString &fileName, const QString &sql, qint64 maxCells) = 0;
};

// The file back-ends (stateless; one serves the whole process).
IOfficeTransfer &OfficeFiles();

// What the first bytes of a file say about a format that is no zip
// package, for the errors of the package readers and writers: "a legacy
// binary office file (compound document)" and the like, or an empty text.
// (Legacy workbooks and Jet databases are read by readers of their own.)
QString LegacyFormat(const QByteArray &head);

} // namespace grid
