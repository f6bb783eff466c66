#include "grid/data/DatabaseReader.h"

#include "grid/data/WorkbookReader.h"

#include "platform/core/Files.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace grid::office {

namespace {

QString ConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("grid-query-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Removes the connection when the scope ends, after every handle on it is
// gone.
struct TConnectionGuard {
    QString Name;
    ~TConnectionGuard()
    {
        if (QSqlDatabase::contains(Name))
            QSqlDatabase::removeDatabase(Name);
    }
};

QString ValueText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// What the first bytes of a file say it is.
void CheckDatabaseFile(const QString &fileName)
{
    if (platform::PathAbsent(fileName))
        throw EOfficeFileError(QStringLiteral("The database %1 does not exist").arg(fileName));
    if (!platform::FileExists(fileName))
        throw EOfficeFileError(QStringLiteral("The database %1 is not a file").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EOfficeFileError(QStringLiteral("The database %1 cannot be opened: %2").arg(fileName, file.errorString()));
    const QByteArray head = file.read(100);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return;
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        throw EOfficeFileError(QStringLiteral("%1 is a database of the older binary format, which is not read; only SQLite databases are").arg(fileName));
    throw EOfficeFileError(QStringLiteral("%1 is not an SQLite database").arg(fileName));
}

} // namespace

QString TableQuery(const QString &table)
{
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("SELECT * FROM \"%1\"").arg(quoted);
}

TQueryResult ReadQuery(const QString &fileName, const QString &sql, qint64 maxCells)
{
    CheckDatabaseFile(fileName);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw EOfficeFileError(QStringLiteral("The SQLite driver of Qt SQL is not installed"));
    TConnectionGuard guard{ConnectionName()};
    TQueryResult result;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), guard.Name);
        db.setDatabaseName(fileName);
        // Read-only: the file is neither changed nor created.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            failure = QStringLiteral("The database %1 cannot be opened: %2").arg(fileName, db.lastError().text());
        } else {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (!query.exec(sql)) {
                failure = QStringLiteral("The query on %1 failed: %2").arg(fileName, query.lastError().text());
            } else {
                const QSqlRecord record = query.record();
                for (int i = 0; i < record.count(); ++i)
                    result.Fields.append(record.fieldName(i));
                const qint64 fields = std::max<qint64>(1, result.Fields.size());
                while (query.next()) {
                    if (qint64(result.Records.size() + 1) * fields > maxCells) {
                        failure = QStringLiteral("The query on %1 gives more than %2 values").arg(fileName).arg(maxCells);
                        break;
                    }
                    QStringList values;
                    values.reserve(result.Fields.size());
                    for (int i = 0; i < result.Fields.size(); ++i)
                        values.append(ValueText(query.value(i)));
                    result.Records.push_back(std::move(values));
                }
                if (failure.isEmpty() && query.lastError().isValid())
                    failure = QStringLiteral("The query on %1 failed: %2").arg(fileName, query.lastError().text());
            }
            query.finish();
        }
        db.close();
    }
    if (!failure.isEmpty())
        throw EOfficeFileError(failure);
    return result;
}

} // namespace grid::office
