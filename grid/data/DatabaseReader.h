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

// What one query may cost; past any of them the query is stopped and
// raises, saying which bound it passed.
struct TQueryLimits {
    qint64 MaxCells = 0;            // Fields x Records
    qint64 MaxRows = 0;             // Records
    qint64 MaxTextChars = 0;        // the characters of all values together, and the
                                    // bytes of any one text or blob the query reads or builds
    qint64 MaxSteps = 0;            // the database engine's work, in its steps
};
// The bounds of a load into the grid: its rows, the cells given, the bytes
// of the largest file it reads as characters, and 2^28 steps (a few times
// what reading the largest table takes; some seconds).
TQueryLimits GridQueryLimits(qint64 maxCells);

// Values as text: integers in full, real numbers as NumberText, texts as
// they are, NULL as an empty text, a blob as its bytes read as UTF-8.
// maxCells bounds Fields x Records (the query is stopped past it), the
// other bounds are the grid's. Running out of memory raises as well.
TQueryResult ReadQuery(const QString &fileName, const QString &sql, qint64 maxCells);
TQueryResult ReadQuery(const QString &fileName, const QString &sql, const TQueryLimits &limits);

// "SELECT * FROM " and the table name quoted as an identifier.
QString TableQuery(const QString &table);

} // namespace grid::office
