// Database queries through the transfer back-end, on SQLite files made
// here through Qt SQL.

#include "grid/data/GridFileCommon.h"
#include "grid/data/OfficeTransfer.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"

#include "tests/grid/data/TextStreaming.h"
#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace grid;
using namespace grid::office;

namespace {

// Makes a database file by running the statements.
void MakeDatabase(const QString &file, const QStringList &statements)
{
    const QString name = QStringLiteral("fixture-maker");
    {
        // The inner block ends db and q before removeDatabase runs, because Qt keeps a connection
        // in use while any QSqlDatabase handle to it still lives. The fixed name lets the helper
        // remove exactly the connection it added, and later tests check that no connection is left
        // behind.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
        // The query's statement is released before the database closes, so the close does not meet
        // an open statement.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Each test gets a new temporary folder with a freshly made data.sqlite in it.
class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = QDir(m_dir.path()).filePath(QStringLiteral("data.sqlite"));
        // The rows cover a NULL text, a NULL real, a negative number, a large exponent and 0.1,
        // which test how values turn into text. The second table's SQL name is Odd "Name", with a
        // quote inside it. The third table's name contains a blank, so both test the quoting in
        // TableQuery.
        MakeDatabase(m_file, {
            "CREATE TABLE People (Id INTEGER, Name TEXT, Score REAL)",
            "INSERT INTO People VALUES (1, 'Ann', 2.5)",
            "INSERT INTO People VALUES (2, 'Bob', NULL)",
            "INSERT INTO People VALUES (3, NULL, -1)",
            "INSERT INTO People VALUES (4, 'Dee', 1e20)",
            "INSERT INTO People VALUES (5, 'Eve', 0.1)",
            "CREATE TABLE \"Odd \"\"Name\"\"\" (A TEXT)",
            "INSERT INTO \"Odd \"\"Name\"\"\" VALUES ('x')",
            "CREATE TABLE \"With Blank\" (A TEXT, B INTEGER)",
            "INSERT INTO \"With Blank\" VALUES ('y', 9)",
        });
    }

    // Runs the query with a bound of 1000 values and returns the text that ErrorText takes from
    // the EExtGridError raised.
    QString Failure(const QString &file, const QString &sql)
    {
        return testsupport::ErrorText<EExtGridError>([&] { OfficeFiles().ReadQuery(file, sql, 1000); });
    }

    QTemporaryDir m_dir;
    QString m_file;
};

} // namespace

TEST_F(DatabaseFiles, ATableReadsWithItsFieldNamesAndNullsAsEmptyText)
{
    // The bound counts values, not rows: People gives 5 rows of 3 fields, so 15 values.
    const TQueryResult result = OfficeFiles().ReadQuery(m_file, TableQuery(QStringLiteral("People")), 1000);
    EXPECT_EQ(result.Fields, QStringList({"Id", "Name", "Score"}));
    ASSERT_EQ(result.Records.size(), 5u);
    EXPECT_EQ(result.Records[0], QStringList({"1", "Ann", "2.5"}));
    // A NULL of any column type reads as empty text.
    EXPECT_EQ(result.Records[1], QStringList({"2", "Bob", ""}));
    EXPECT_EQ(result.Records[2], QStringList({"3", "", "-1"}));
    // 1e20 stored as REAL comes back as "1E20", with an upper-case E and no fraction.
    EXPECT_EQ(result.Records[3], QStringList({"4", "Dee", "1E20"}));
    EXPECT_EQ(result.Records[4], QStringList({"5", "Eve", "0.1"}));
}

TEST_F(DatabaseFiles, AQueryAndQuotedTableNames)
{
    const TQueryResult result =
        OfficeFiles().ReadQuery(m_file, QStringLiteral("SELECT Name, Id * 10 AS Ten FROM People WHERE Id > 3 ORDER BY Id"), 1000);
    EXPECT_EQ(result.Fields, QStringList({"Name", "Ten"}));
    ASSERT_EQ(result.Records.size(), 2u);
    // Records[1] is the row with Id 5, so Ten is 5 * 10 = 50 under its alias.
    EXPECT_EQ(result.Records[1], QStringList({"Eve", "50"}));
    EXPECT_EQ(TableQuery(QStringLiteral("With Blank")), "SELECT * FROM \"With Blank\"");
    EXPECT_EQ(OfficeFiles().ReadQuery(m_file, TableQuery(QStringLiteral("With Blank")), 1000).Records.at(0),
              QStringList({"y", "9"}));
    // The quote inside the name must be doubled inside the double quotes for the query to reach
    // the table Odd "Name".
    EXPECT_EQ(OfficeFiles().ReadQuery(m_file, TableQuery(QStringLiteral("Odd \"Name\"")), 1000).Records.at(0),
              QStringList({"x"}));
    // The whole text is quoted as one name, so the DROP never runs as a second statement and
    // SQLite reports no such table.
    EXPECT_TRUE(Failure(m_file, TableQuery(QStringLiteral("People; DROP TABLE People"))).contains("no such table"));
}

TEST_F(DatabaseFiles, TheFileIsOpenedReadOnly)
{
    // The file is read up to 1 MiB before the refused DELETE, so any write would show up as a
    // change of bytes.
    const QByteArray before = platform::ReadFileBytes(m_file, 1 << 20);
    EXPECT_TRUE(Failure(m_file, QStringLiteral("DELETE FROM People")).contains("readonly")) << Failure(m_file, "DELETE FROM People");
    EXPECT_EQ(platform::ReadFileBytes(m_file, 1 << 20), before);
    EXPECT_EQ(OfficeFiles().ReadQuery(m_file, TableQuery(QStringLiteral("People")), 1000).Records.size(), 5u);
    // Even after a failed query, ReadQuery leaves no Qt SQL connection open.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty()) << "every connection is removed";
}

TEST_F(DatabaseFiles, MissingForeignAndLegacyFilesRaiseAndCreateNothing)
{
    const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("missing.db"));
    // Opening a missing name could create an empty database file, so the next line checks that
    // none was made.
    EXPECT_EQ(Failure(missing, QStringLiteral("SELECT 1")), "The database " + missing + " does not exist");
    EXPECT_FALSE(QFile::exists(missing));
    const QString empty = QDir(m_dir.path()).filePath(QStringLiteral("empty.db"));
    platform::WriteFileAtomically(empty, QByteArray());
    // A file of zero bytes is refused as not SQLite rather than opened as a new empty database.
    EXPECT_EQ(Failure(empty, QStringLiteral("SELECT 1")), empty + " is not an SQLite database");
    const QString jet = QDir(m_dir.path()).filePath(QStringLiteral("old.mdb"));
    platform::WriteFileAtomically(jet, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'));
    // A Jet database goes to its own reader (this one is empty past its
    // signature).
    EXPECT_TRUE(Failure(jet, QStringLiteral("SELECT 1")).startsWith("The database " + jet + " cannot be opened: "))
        << Failure(jet, "SELECT 1");
    // A folder passed as the database is refused with its own message.
    EXPECT_EQ(Failure(m_dir.path(), QStringLiteral("SELECT 1")), "The database " + m_dir.path() + " is not a file");
    EXPECT_TRUE(Failure(m_file, QStringLiteral("SELEC nonsense")).startsWith("The query on " + m_file + " failed"));
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

TEST_F(DatabaseFiles, ResultsAreBounded)
{
    // With a bound of 15 the 15 values of People read. With a bound of 14 the same query raises
    // "more than 14 values".
    EXPECT_TRUE(OfficeFiles().ReadQuery(m_file, TableQuery(QStringLiteral("People")), 15).Records.size() == 5);
    try {
        OfficeFiles().ReadQuery(m_file, TableQuery(QStringLiteral("People")), 14);
        ADD_FAILURE() << "no bound";
    } catch (const EExtGridError &e) {
        EXPECT_TRUE(e.Message().contains("more than 14 values")) << e.Message().toStdString();
    }
}

TEST_F(DatabaseFiles, QueriesThatNeverEndAreStoppedAtTheirBounds)
{
    // MakeDatabase opens the existing fixture file again and adds four views. Each view is built
    // so that it trips a different bound below.
    MakeDatabase(m_file, {
        "CREATE VIEW Endless AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c",
        "CREATE VIEW Sorted AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c ORDER BY x DESC",
        "CREATE VIEW Doubling AS WITH RECURSIVE c(x) AS (SELECT 'ab' UNION ALL SELECT x || x FROM c) SELECT x FROM c",
        "CREATE VIEW Wide AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
        "SELECT printf('%.*c', 2000, 'w') FROM c LIMIT 900",
    });
    // The base limits are narrowed so that each view meets its own bound first. Endless passes
    // 1000 rows. Sorted must sort an endless set before it gives any row, so only the step bound
    // stops it. Wide gives 900 rows, under the row bound, of 2000 characters each: 900 × 2000 =
    // 1,800,000 characters, which passes 1,048,576 in total.
    TQueryLimits limits = GridQueryLimits(1000000);
    limits.MaxRows = 1000;
    limits.MaxTextChars = 1 << 20;
    limits.MaxSteps = 20000000;
    struct Case {
        const char *view;
        const char *expected;
    };
    const Case cases[] = {
        {"Endless", "gives more than 1000 rows"},
        {"Sorted", "takes more work than a load may (20000000 steps)"},
        // Stopped at the value that passes the bound, before the values
        // read so far pass it together.
        {"Doubling", "was stopped: it makes a text or blob longer than 1048576 bytes"},
        {"Wide", "gives more than 1048576 characters of values"},
    };
    for (const Case &c : cases) {
        try {
            // office::ReadQuery takes explicit limits and raises EOfficeFileError, while
            // OfficeFiles().ReadQuery raises EExtGridError.
            office::ReadQuery(m_file, TableQuery(QString::fromLatin1(c.view)), limits);
            ADD_FAILURE() << c.view << ": no bound";
        } catch (const EOfficeFileError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.expected))) << c.view << ": " << e.Message();
        }
    }
    // The grid's own bounds: its rows.
    EXPECT_EQ(GridQueryLimits(kMaxFileCells).MaxRows, kMaxFileRows);
    // Within the bounds the same views read.
    EXPECT_EQ(office::ReadQuery(m_file, QStringLiteral("SELECT x FROM Endless LIMIT 1000"), limits).Records.size(), 1000u);
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

// A value longer than the characters a load may hold is refused by the
// engine as it would build it, not counted after it was built, copied and
// converted: the same words for a text, a blob, and a text only measured.
TEST_F(DatabaseFiles, AValueLongerThanTheBoundIsRefusedBeforeItIsBuilt)
{
    // HugeText is 'ab' doubled 22 times: 2 × 2^22 = 8,388,608 characters. HugeLength builds the
    // same text but selects only its length. HugeBlob is 8,388,608 bytes. Stored holds 1,048,577
    // characters, one over the bound. The hex of 524,288 zero bytes is 1,048,576 characters,
    // exactly the bound.
    MakeDatabase(m_file, {
        // 'ab' doubled 22 times: a text of 8 MB, built in the view.
        "CREATE VIEW HugeText AS WITH RECURSIVE c(n, x) AS (SELECT 0, 'ab' UNION ALL SELECT n + 1, x || x FROM c "
        "WHERE n < 22) SELECT x FROM c WHERE n = 22",
        "CREATE VIEW HugeLength AS WITH RECURSIVE c(n, x) AS (SELECT 0, 'ab' UNION ALL SELECT n + 1, x || x FROM c "
        "WHERE n < 22) SELECT length(x) AS l FROM c WHERE n = 22",
        "CREATE VIEW HugeBlob AS SELECT randomblob(8388608) AS b",
        "CREATE TABLE Stored (t TEXT)",
        "INSERT INTO Stored VALUES (printf('%.*c', 1048577, 'x'))",
        "CREATE TABLE AtBound (t TEXT)",
        "INSERT INTO AtBound VALUES (hex(zeroblob(524288)))",
    });
    TQueryLimits limits = GridQueryLimits(1000000);
    limits.MaxTextChars = 1 << 20;
    const QString refused = "The query on " + m_file + " was stopped: it makes a text or blob longer than 1048576 bytes";
    // All five queries give the same message. This includes length(t) on the stored text, where
    // only a number would reach the result.
    for (const char *sql : {"SELECT * FROM HugeText", "SELECT * FROM HugeLength", "SELECT * FROM HugeBlob",
                            "SELECT * FROM Stored", "SELECT length(t) FROM Stored"}) {
        try {
            office::ReadQuery(m_file, QString::fromLatin1(sql), limits);
            ADD_FAILURE() << sql << ": no bound";
        } catch (const EOfficeFileError &e) {
            EXPECT_EQ(e.Message(), refused) << sql;
        }
    }
    // A value of the bound's length reads.
    const TQueryResult atBound = office::ReadQuery(m_file, QStringLiteral("SELECT t FROM AtBound"), limits);
    ASSERT_EQ(atBound.Records.size(), 1u);
    // 1 << 20 is 1,048,576 characters, equal to MaxTextChars, and a value of equal length is
    // allowed.
    EXPECT_EQ(atBound.Records[0][0].size(), 1 << 20);
    // The grid's own bound: the bytes of its largest file.
    EXPECT_EQ(GridQueryLimits(kMaxFileCells).MaxTextChars, kMaxGridFileBytes);
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}
