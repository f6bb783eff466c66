#pragma once
// Reads the result of a query on a Jet database file (the .mdb of older
// desktop databases) through mdbtools' libmdb and libmdbsql, in the shape
// the SQLite reader answers. Widget-free; QtCore and the two libraries.
//
// The file is checked before the library opens it: it must exist, be a
// file no larger than kMaxGridFileBytes and begin like a Jet database; and
// before the library reads the catalog of tables: its map of pages must be
// there, and the properties of each catalog entry must lie whole inside
// their block (the library walks them by their stated lengths), a currency
// value no further into its set than the library's page buffer reaches
// (the library reads the value from there, at its offset). The
// library's SQL is a simple one: SELECT with a column list or *, FROM one
// table (a name in double quotes or brackets may hold spaces), WHERE with
// comparisons, LIKE, AND, OR and NOT, and LIMIT. Every fault
// raises EOfficeFileError naming what went wrong; the file is only read.

#include "grid/data/DatabaseReader.h"

#include <QByteArray>
#include <QString>

namespace grid::office {

// Whether the first bytes are those of a Jet (or the later ACE) database.
bool IsJetDatabase(const QByteArray &head);

// What a cell of a binary column (OLE object or binary) shows when it
// holds a value: its bytes are no text and are not read.
inline constexpr QLatin1String kBinaryCellText("(binary data)");

// Values as text: single, double, currency and decimal columns as
// NumberText, dates and times as DateTimeText, binary values as
// kBinaryCellText, NULL as an empty text, any other value (integers,
// texts, Booleans) as the library writes it.
// maxCells bounds Fields x Records (the query is stopped past it).
TQueryResult ReadJetQuery(const QString &fileName, const QString &sql, qint64 maxCells);

} // namespace grid::office
