#pragma once
// Reads the result of a query on an SQLite database file through Qt SQL.
// Widget-free; QtCore and QtSql only.
//
// The file is opened read-only and never created: a missing file, one
// that is no SQLite database (an older binary database, say), a failing
// query or a write attempted by it raises EOfficeFileError naming what
// went wrong. The connection is closed and removed on every path.

#include "grid/data/OfficeXml.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace grid::office {

struct TQueryResult {
    QStringList Fields;
    std::vector<QStringList> Records; // one text per field; NULL as ""
};

// Values as text: integers in full, real numbers as NumberText, texts as
// they are, NULL as an empty text, a blob as its bytes read as UTF-8.
// maxCells bounds Fields x Records (the query is stopped past it).
TQueryResult ReadQuery(const QString &fileName, const QString &sql, qint64 maxCells);

// "SELECT * FROM " and the table name quoted as an identifier.
QString TableQuery(const QString &table);

} // namespace grid::office
