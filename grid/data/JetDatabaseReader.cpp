#include "grid/data/JetDatabaseReader.h"

#include "grid/data/GridFileCommon.h"
#include "grid/data/WorkbookReader.h"

#include "platform/core/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <mdbsql.h>

#include <cmath>

namespace grid::office {

namespace {

// The query state and the database it opened, closed on every path.
struct TSqlGuard {
    MdbSQL *Sql = mdb_sql_init();
    ~TSqlGuard() { mdb_sql_exit(Sql); }
};

QString LibraryMessage(const MdbSQL *sql)
{
    return QString::fromUtf8(sql->error_msg, int(qstrnlen(sql->error_msg, sizeof sql->error_msg))).trimmed();
}

// The table column a result column shows, for its type (none for a
// computed column).
const MdbColumn *TableColumn(MdbTableDef *table, const char *name)
{
    if (!table || !table->columns || !name)
        return nullptr;
    for (guint i = 0; i < table->columns->len; ++i) {
        const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        if (g_ascii_strcasecmp(column->name, name) == 0)
            return column;
    }
    return nullptr;
}

QString ValueText(const MdbColumn *column, const char *bound)
{
    const QString text = QString::fromUtf8(bound ? bound : "");
    if (!column || text.isEmpty())
        return text;
    switch (column->col_type) {
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? NumberText(value) : text;
    }
    case MDB_DATETIME: {
        const QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid())
            return text;
        return DateTimeText(double(QDate(1899, 12, 30).daysTo(when.date()))
                            + when.time().msecsSinceStartOfDay() / 86400000.0);
    }
    default:
        return text;
    }
}

// Binary columns hold no text: for a long binary value the library hands
// over the header that says where the bytes lie, not the bytes, and a
// short one's bytes are no text either. A value that is there shows as
// kBinaryCellText, a missing one as an empty text (the library leaves the
// column's length at 0 for it).
bool IsBinary(const MdbColumn *column)
{
    return column && (column->col_type == MDB_OLE || column->col_type == MDB_BINARY);
}

QString BinaryText(const MdbColumn *column)
{
    return column->cur_value_len > 0 ? QString(kBinaryCellText) : QString();
}

// The table of "SELECT * FROM "name"" as TableQuery writes it; empty for
// any other query.
QString QuotedTableName(const QString &sql)
{
    const QString prefix = QStringLiteral("SELECT * FROM \"");
    if (!sql.startsWith(prefix) || !sql.endsWith(u'"') || sql.size() < prefix.size() + 2)
        return {};
    QString name = sql.mid(prefix.size(), sql.size() - prefix.size() - 1);
    return name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

bool HasTable(MdbHandle *mdb, const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    for (guint i = 0; mdb->catalog && i < mdb->catalog->len; ++i) {
        const auto *entry = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, wanted.constData()) == 0)
            return true;
    }
    return false;
}

// The table definition page of the catalog table in every Jet database.
constexpr unsigned long kCatalogPage = 2;

// Whether the table defined at the page has a map of its pages. The
// library walks a table's pages by that map without looking whether it
// read one, so a table without must not be read.
bool HasPageMap(MdbHandle *mdb, unsigned long page)
{
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = page;
    MdbTableDef *table = mdb_read_table(&entry);
    const bool mapped = table && table->usage_map && table->map_sz >= 1;
    if (table)
        mdb_free_tabledef(table);
    return mapped;
}

void CheckJetFile(const QString &fileName)
{
    if (platform::PathAbsent(fileName))
        throw EOfficeFileError(QStringLiteral("The database %1 does not exist").arg(fileName));
    const QFileInfo info(fileName);
    if (!info.isFile())
        throw EOfficeFileError(QStringLiteral("The database %1 is not a file").arg(fileName));
    if (info.size() > kMaxGridFileBytes)
        throw EOfficeFileError(QStringLiteral("The database %1 is larger than %2 bytes").arg(fileName).arg(kMaxGridFileBytes));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EOfficeFileError(QStringLiteral("The database %1 cannot be opened: %2").arg(fileName, file.errorString()));
    if (!IsJetDatabase(file.read(32)))
        throw EOfficeFileError(QStringLiteral("%1 is not a Jet database").arg(fileName));
}

} // namespace

bool IsJetDatabase(const QByteArray &head)
{
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

TQueryResult ReadJetQuery(const QString &fileName, const QString &sql, qint64 maxCells)
{
    CheckJetFile(fileName);
    TSqlGuard guard;
    QByteArray path = QFile::encodeName(fileName);
    if (!mdb_sql_open(guard.Sql, path.data())) {
        const QString why = LibraryMessage(guard.Sql);
        throw EOfficeFileError(QStringLiteral("The database %1 cannot be opened: %2")
                                   .arg(fileName, why.isEmpty() ? QStringLiteral("it is damaged") : why));
    }
    // The catalog read up front: a database whose catalog cannot be read
    // is damaged, whatever the query.
    if (!HasPageMap(guard.Sql->mdb, kCatalogPage) || !mdb_read_catalog(guard.Sql->mdb, MDB_TABLE))
        throw EOfficeFileError(QStringLiteral("The database %1 cannot be opened: its catalog of tables cannot be read").arg(fileName));
    // A whole table asked for by a name the database does not have.
    const QString table = QuotedTableName(sql);
    if (!table.isEmpty() && !HasTable(guard.Sql->mdb, table))
        throw EOfficeFileError(QStringLiteral("The query on %1 failed: %2 is not a table in this database").arg(fileName, table));
    // Dates and times in full, so that they are turned into text here.
    mdb_set_date_fmt(guard.Sql->mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(guard.Sql->mdb, "%Y-%m-%d %H:%M:%S");

    mdb_sql_run_query(guard.Sql, sql.toUtf8().constData());
    if (mdb_sql_has_error(guard.Sql) || !guard.Sql->cur_table) {
        // The library's last word on a failed query only repeats it.
        QString why = LibraryMessage(guard.Sql);
        if (why.isEmpty() || why.startsWith(QStringLiteral("Got no result")))
            why = QStringLiteral("the SQL is not understood, or names a table or column the database does not have");
        throw EOfficeFileError(QStringLiteral("The query on %1 failed: %2").arg(fileName, why));
    }

    // A table without a map of its pages is refused (see HasPageMap).
    const MdbTableDef *read = guard.Sql->cur_table;
    if (read->entry && read->entry->table_pg != 0 && (!read->usage_map || read->map_sz < 1))
        throw EOfficeFileError(QStringLiteral("The query on %1 failed: the table's map of pages is damaged").arg(fileName));

    TQueryResult result;
    std::vector<const MdbColumn *> columns;
    for (guint i = 0; i < guard.Sql->num_columns; ++i) {
        const auto *column = static_cast<const MdbSQLColumn *>(g_ptr_array_index(guard.Sql->columns, i));
        result.Fields.append(QString::fromUtf8(column->name));
        columns.push_back(TableColumn(guard.Sql->cur_table, column->name));
    }
    const qint64 fields = std::max<qint64>(1, result.Fields.size());
    while (mdb_sql_fetch_row(guard.Sql, guard.Sql->cur_table)) {
        if (qint64(result.Records.size() + 1) * fields > maxCells) {
            mdb_sql_reset(guard.Sql);
            throw EOfficeFileError(QStringLiteral("The query on %1 gives more than %2 values").arg(fileName).arg(maxCells));
        }
        QStringList values;
        values.reserve(result.Fields.size());
        for (qsizetype i = 0; i < result.Fields.size(); ++i) {
            const MdbColumn *column = columns[size_t(i)];
            values.append(IsBinary(column) ? BinaryText(column)
                                           : ValueText(column, static_cast<const char *>(g_ptr_array_index(
                                                                   guard.Sql->bound_values, guint(i)))));
        }
        result.Records.push_back(std::move(values));
    }
    mdb_sql_reset(guard.Sql);
    return result;
}

} // namespace grid::office
