#include "grid/data/DatabaseReader.h"

#include "grid/data/GridFileCommon.h"
#include "grid/data/WorkbookReader.h"

#include "platform/core/Files.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <new>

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

// The engine's own handle of an open connection (none from another
// driver).
sqlite3 *EngineHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.data());
    return nullptr;
}

// No text or blob, kept or built on the way, may be longer than the bytes
// the values of a whole load may hold as characters: the engine refuses it
// when it would make it, before it is copied and converted (a text of N
// bytes in UTF-8, or a blob, gives at most N characters). Without this a
// recursive view may build a value of a gigabyte, and two converted copies
// of it, before the characters are counted.
void BoundValueLength(sqlite3 *db, qint64 maxBytes)
{
    if (db)
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(std::clamp<qint64>(maxBytes, 1, std::numeric_limits<int>::max())));
}

// Counts the engine's steps through its progress handler and stops the
// statement past the budget (a recursive view may never end). Removed
// from the connection when the scope ends.
class TStepBudget {
public:
    static constexpr int kStepsPerCall = 1000;
    TStepBudget(sqlite3 *db, qint64 maxSteps) : m_db(db), m_max(maxSteps)
    {
        if (m_db)
            sqlite3_progress_handler(m_db, kStepsPerCall, &TStepBudget::Step, this);
    }
    ~TStepBudget()
    {
        if (m_db)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    TStepBudget(const TStepBudget &) = delete;
    TStepBudget &operator=(const TStepBudget &) = delete;
    bool Spent() const { return m_spent; }

private:
    static int Step(void *self)
    {
        auto *budget = static_cast<TStepBudget *>(self);
        budget->m_steps += kStepsPerCall;
        budget->m_spent = budget->m_steps > budget->m_max;
        return budget->m_spent ? 1 : 0;
    }
    sqlite3 *m_db = nullptr;
    qint64 m_max;
    qint64 m_steps = 0;
    bool m_spent = false;
};

} // namespace

TQueryLimits GridQueryLimits(qint64 maxCells)
{
    TQueryLimits limits;
    limits.MaxCells = maxCells;
    limits.MaxRows = kMaxFileRows;
    limits.MaxTextChars = kMaxGridFileBytes;
    // A full load of the grid's largest table takes about one step per
    // value and two per row (under 100 million); a query that never ends
    // stops after some seconds.
    limits.MaxSteps = qint64(1) << 28;
    return limits;
}

QString TableQuery(const QString &table)
{
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("SELECT * FROM \"%1\"").arg(quoted);
}

TQueryResult ReadQuery(const QString &fileName, const QString &sql, qint64 maxCells)
{
    return ReadQuery(fileName, sql, GridQueryLimits(maxCells));
}

namespace {

TQueryResult RunQuery(const QString &fileName, const QString &sql, const TQueryLimits &limits)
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
            sqlite3 *engine = EngineHandle(db);
            BoundValueLength(engine, limits.MaxTextChars);
            const TStepBudget budget(engine, limits.MaxSteps);
            const QString tooMuchWork =
                QStringLiteral("The query on %1 was stopped: it takes more work than a load may (%2 steps)")
                    .arg(fileName)
                    .arg(limits.MaxSteps);
            // What a failed statement says, in the words of the bound it
            // passed when it passed one.
            const auto failed = [&](const QSqlError &error) {
                if (budget.Spent())
                    return tooMuchWork;
                if (error.nativeErrorCode() == QString::number(SQLITE_TOOBIG))
                    return QStringLiteral("The query on %1 was stopped: it makes a text or blob longer than %2 bytes")
                        .arg(fileName)
                        .arg(limits.MaxTextChars);
                return QStringLiteral("The query on %1 failed: %2").arg(fileName, error.text());
            };
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (!query.exec(sql)) {
                failure = failed(query.lastError());
            } else {
                const QSqlRecord record = query.record();
                for (int i = 0; i < record.count(); ++i)
                    result.Fields.append(record.fieldName(i));
                const qint64 fields = std::max<qint64>(1, result.Fields.size());
                qint64 chars = 0;
                while (query.next()) {
                    if (qint64(result.Records.size() + 1) * fields > limits.MaxCells) {
                        failure = QStringLiteral("The query on %1 gives more than %2 values").arg(fileName).arg(limits.MaxCells);
                        break;
                    }
                    if (qint64(result.Records.size()) >= limits.MaxRows) {
                        failure = QStringLiteral("The query on %1 gives more than %2 rows").arg(fileName).arg(limits.MaxRows);
                        break;
                    }
                    QStringList values;
                    values.reserve(result.Fields.size());
                    for (int i = 0; i < result.Fields.size(); ++i) {
                        values.append(ValueText(query.value(i)));
                        chars += values.back().size();
                    }
                    if (chars > limits.MaxTextChars) {
                        failure = QStringLiteral("The query on %1 gives more than %2 characters of values")
                                      .arg(fileName)
                                      .arg(limits.MaxTextChars);
                        break;
                    }
                    result.Records.push_back(std::move(values));
                }
                if (failure.isEmpty() && budget.Spent())
                    failure = tooMuchWork;
                else if (failure.isEmpty() && query.lastError().isValid())
                    failure = failed(query.lastError());
            }
            query.finish();
        }
        db.close();
    }
    if (!failure.isEmpty())
        throw EOfficeFileError(failure);
    return result;
}

} // namespace

TQueryResult ReadQuery(const QString &fileName, const QString &sql, const TQueryLimits &limits)
{
    try {
        return RunQuery(fileName, sql, limits);
    } catch (const std::bad_alloc &) {
        // Whatever was held is freed by now; the connection went with it.
        throw EOfficeFileError(QStringLiteral("The query on %1 needs more memory than there is").arg(fileName));
    }
}

} // namespace grid::office
