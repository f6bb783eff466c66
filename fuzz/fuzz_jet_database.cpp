// The Jet database reader (mdbtools' libmdb and libmdbsql under it): the
// bytes as a database file, queried for a whole table and with a WHERE
// clause. Reading answers whole results or raises a clear error.

#include "FuzzInput.h"

#include "grid/data/JetDatabaseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString file = fuzz::ScratchFile(QStringLiteral("db.mdb"), data, size);
    for (const char *sql : {"SELECT * FROM \"People\"", "SELECT Name, Score FROM Events WHERE Age > 30"}) {
        try {
            const grid::office::TQueryResult result = grid::office::ReadJetQuery(file, QString::fromLatin1(sql), 4096);
            for (const QStringList &record : result.Records)
                fuzz::check(record.size() == result.Fields.size());
            fuzz::check(qint64(result.Records.size()) * std::max<qint64>(1, result.Fields.size()) <= 4096);
        } catch (const grid::office::EOfficeFileError &) {
        }
    }
    return 0;
}
