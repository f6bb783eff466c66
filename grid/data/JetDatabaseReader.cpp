#include "grid/data/JetDatabaseReader.h"

#include "grid/data/GridFileCommon.h"
#include "grid/data/WorkbookReader.h"

#include "platform/core/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <mdbsql.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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

// A catalog entry's properties (the LvProp value of its row in the
// catalog table) as the library walks them: a 4-byte mark, "KKD\0" or
// "MR2\0" (a block without one the library leaves alone), then chunks of
// a 32-bit length that counts the chunk's 6-byte header and a 16-bit type.
// Type 0x80 lists the property names, each a 16-bit length and the name.
// Types 0x00, 0x01 and 0x02 hold a property set: a name block (its 32-bit
// length, then the 16-bit length of the name) and the name, then, right
// after the name whatever the name block's length says, entries of a
// 16-bit length, a flags byte, a type byte, a 16-bit name index, the
// 16-bit length of the data and the data. The library passes over chunks
// of any other type by their length.
//
// The library moves on by each stated length without looking whether it
// stays inside the block: a length of 0 never moves it on (and it
// allocates on every turn until memory runs out), and a header cut off by
// the end of the block or a length past it reads bytes outside. So every
// record has to hold its header and lie inside its block, at each level.
//
// A currency value it does not read from its entry: it reads 8 bytes from
// its own page buffer (MDB_PGSIZE bytes, in the handle) at the offset of
// the value's data in its set (counted from the set's name block),
// whatever the data length says. The value is garbage whatever, but one
// further into its set than the buffer reaches is read from the rest of
// the handle and, further still, from memory the library does not own. So
// a currency value must end inside the page buffer; no real database comes
// near that, as a set holds the few properties of one object. (A decimal
// value it leaves empty, reading nothing.)
namespace props {

constexpr char kJet3Mark[4] = {'K', 'K', 'D', '\0'};
constexpr char kJet4Mark[4] = {'M', 'R', '2', '\0'};
constexpr qsizetype kMarkBytes = 4;
constexpr qsizetype kChunkHeader = 6;  // length, type
constexpr qsizetype kNameHeader = 2;   // length
constexpr qsizetype kSetHeader = 6;    // name block length, name length
constexpr qsizetype kEntryHeader = 8;  // length, flags, type, name index, data length
constexpr quint16 kNamesChunk = 0x80;
constexpr quint16 kLastSetChunk = 0x02; // sets are 0x00 to 0x02
constexpr qsizetype kCurrencyBytes = 8;  // read from the page buffer

quint16 Word(const char *at) { return qFromLittleEndian<quint16>(at); }
quint32 Long(const char *at) { return qFromLittleEndian<quint32>(at); }

// The bytes of a value that the library reads from its entry for its type
// whatever the data length says (0: it reads the data length, or nothing
// from the entry, as for currency).
qsizetype FixedValueBytes(uchar type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_COMPLEX:
        return 4;
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    default:
        return 0;
    }
}

bool NamesAreWhole(const char *at, qsizetype size)
{
    for (qsizetype pos = 0; pos < size;) {
        if (size - pos < kNameHeader)
            return false;
        const qsizetype name = Word(at + pos);
        if (name > size - pos - kNameHeader)
            return false;
        pos += kNameHeader + name;
    }
    return true;
}

bool SetIsWhole(const char *at, qsizetype size)
{
    if (size < kSetHeader)
        return false;
    const qint64 block = Long(at);
    const qsizetype name = Word(at + 4);
    // The name block holds its header and the name, inside the set.
    if (block < kSetHeader + name || block > size)
        return false;
    for (qsizetype pos = kSetHeader + name; pos < size;) {
        if (size - pos < kEntryHeader)
            return false;
        const qsizetype entry = Word(at + pos);
        const uchar type = uchar(at[pos + 3]);
        const qsizetype data = Word(at + pos + 6);
        if (entry < kEntryHeader || entry > size - pos)
            return false;
        if (std::max(data, FixedValueBytes(type)) > entry - kEntryHeader)
            return false;
        if (type == MDB_MONEY && pos + kEntryHeader + kCurrencyBytes > MDB_PGSIZE)
            return false;
        pos += entry;
    }
    return true;
}

// Whether the library can walk the block without leaving it.
bool BlockIsWhole(const QByteArray &block)
{
    const char *at = block.constData();
    const qsizetype size = block.size();
    if (size < kMarkBytes
        || (std::memcmp(at, kJet3Mark, kMarkBytes) != 0 && std::memcmp(at, kJet4Mark, kMarkBytes) != 0))
        return true;
    for (qsizetype pos = kMarkBytes; pos < size;) {
        if (size - pos < kChunkHeader)
            return false;
        const qint64 chunk = Long(at + pos);
        const quint16 type = Word(at + pos + 4);
        if (chunk < kChunkHeader || chunk > size - pos)
            return false;
        const char *body = at + pos + kChunkHeader;
        const qsizetype bodySize = qsizetype(chunk) - kChunkHeader;
        if (type == kNamesChunk && !NamesAreWhole(body, bodySize))
            return false;
        if (type <= kLastSetChunk && !SetIsWhole(body, bodySize))
            return false;
        pos += qsizetype(chunk);
    }
    return true;
}

// The size of the chunks the library reads a long value whole in.
constexpr size_t kValueChunkBytes = 1 << 20;

// The long value whose 12-byte header the column holds, read the way the
// library reads it whole, chunk by chunk into chunk (kValueChunkBytes);
// false when it runs past maxBytes: no value is longer than the file, and
// a chain of pages that comes back on itself would never end.
bool ReadLongValue(MdbHandle *mdb, MdbColumn *column, char *chunk, qint64 maxBytes, QByteArray &value)
{
    char header[MDB_MEMO_OVERHEAD];
    std::memcpy(header, column->bind_ptr, sizeof header);
    void *const bound = column->bind_ptr;
    column->bind_ptr = chunk;
    bool whole = true;
    for (size_t got = mdb_ole_read(mdb, column, header, kValueChunkBytes); got > 0;
         got = mdb_ole_read_next(mdb, column, header)) {
        if (got > kValueChunkBytes || qint64(got) > maxBytes - value.size()) {
            whole = false;
            break;
        }
        value.append(chunk, qsizetype(got));
    }
    column->bind_ptr = bound;
    return whole;
}

} // namespace props

// Whether the library can walk the properties of every entry of the
// catalog (the table defined at the page). It walks them as it reads the
// catalog, which the query does again on the same file, so one look before
// the first read guards both. Every row is looked at, whatever it lists:
// the library walks the rows of the kind of object it is asked for, and a
// damaged block is damage in the catalog whichever row holds it.
bool CatalogPropertiesAreWhole(MdbHandle *mdb, unsigned long page, qint64 fileBytes)
{
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = page;
    const std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> table(mdb_read_table(&entry), &mdb_free_tabledef);
    if (!table || !mdb_read_columns(table.get()))
        return true; // the catalog's own read fails on it
    std::vector<char> bound(std::max<size_t>(mdb->bind_size, MDB_BIND_SIZE));
    int length = 0;
    char name[] = "LvProp";
    const int number = mdb_bind_column_by_name(table.get(), name, bound.data(), &length);
    if (number < 1 || guint(number) > table->columns->len)
        return true;
    auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, guint(number - 1)));
    const std::unique_ptr<char[]> chunk(new char[props::kValueChunkBytes]);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        if (length <= 0)
            continue;
        QByteArray block;
        if (!props::ReadLongValue(mdb, column, chunk.get(), fileBytes, block) || !props::BlockIsWhole(block))
            return false;
    }
    return true;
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
    // is damaged, whatever the query. Its properties are looked at first,
    // as the library walks them here and again for the query.
    if (!HasPageMap(guard.Sql->mdb, kCatalogPage))
        throw EOfficeFileError(QStringLiteral("The database %1 cannot be opened: its catalog of tables cannot be read").arg(fileName));
    if (!CatalogPropertiesAreWhole(guard.Sql->mdb, kCatalogPage, QFileInfo(fileName).size()))
        throw EOfficeFileError(
            QStringLiteral("The database %1 cannot be opened: the properties in its catalog of tables are damaged").arg(fileName));
    if (!mdb_read_catalog(guard.Sql->mdb, MDB_TABLE))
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
