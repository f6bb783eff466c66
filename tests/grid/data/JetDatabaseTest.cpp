// Jet databases (.mdb) through the transfer back-end. No Debian tool
// writes one, so legacy_files.py lays a small one out page by page
// (people.mdb: People with 3 fields and 5 records, Events with a date, a
// missing value and a small integer, Files with binary values).

#include "grid/data/JetDatabaseReader.h"
#include "grid/data/OfficeTransfer.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"

#include "tests/grid/data/LegacyOffice.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace grid;
using namespace grid::office;

namespace {

platform::TFormatSettings Regional()
{
    platform::TFormatSettings fs = platform::FormatSettingsWithDecimal(u',');
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    return fs;
}

class JetDatabases : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_made = new QTemporaryDir;
        legacytest::RunScript(QStringLiteral("make-database"), s_made->path());
    }
    static void TearDownTestSuite()
    {
        delete s_made;
        s_made = nullptr;
    }
    static QString Database() { return QDir(s_made->path()).filePath(QStringLiteral("people.mdb")); }
    QString Path(const char *name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

    static QString Failure(const QString &file, const QString &sql, qint64 maxCells = 1000)
    {
        return testsupport::ErrorText<EExtGridError>([&] { OfficeFiles().ReadQuery(file, sql, maxCells); });
    }

    QTemporaryDir m_dir;
    platform::ScopedFormatSettings m_regional{Regional()};

private:
    static inline QTemporaryDir *s_made = nullptr;
};

} // namespace

TEST_F(JetDatabases, ATableReadsWithItsFieldNamesAndValuesAsText)
{
    const TQueryResult people = OfficeFiles().ReadQuery(Database(), TableQuery(QStringLiteral("People")), 1000);
    EXPECT_EQ(people.Fields, QStringList({"Name", "Age", "Score"}));
    const std::vector<QStringList> expected = {
        {"Ann", "34", "12,5"}, {"Bob", "27", "-3,25"}, {QString::fromUtf8("Zoë"), "41", "0,1"},
        {"Dan", "19", "1E20"}, {"Eve", "52", "7"},
    };
    EXPECT_EQ(people.Records, expected);

    const TQueryResult events = OfficeFiles().ReadQuery(Database(), TableQuery(QStringLiteral("Events")), 1000);
    EXPECT_EQ(events.Fields, QStringList({"When", "Note", "Count"}));
    const std::vector<QStringList> dated = {
        {"29/02/2024", "leap day", "1"},
        {"31/12/1999 23:59:58", "", "-2"}, // a missing value is an empty text
        {"30/12/1899 06:30:00", "early", "300"},
    };
    EXPECT_EQ(events.Records, dated);
}

TEST_F(JetDatabases, ASimpleQuery)
{
    const TQueryResult result =
        OfficeFiles().ReadQuery(Database(), QStringLiteral("SELECT Name, Score FROM People WHERE Age > 30"), 1000);
    EXPECT_EQ(result.Fields, QStringList({"Name", "Score"}));
    const std::vector<QStringList> expected = {{"Ann", "12,5"}, {QString::fromUtf8("Zoë"), "0,1"}, {"Eve", "7"}};
    EXPECT_EQ(result.Records, expected);
    EXPECT_EQ(OfficeFiles().ReadQuery(Database(), QStringLiteral("SELECT * FROM [Events] WHERE Note = 'early'"), 1000).Records,
              (std::vector<QStringList>{{"30/12/1899 06:30:00", "early", "300"}}));
}

// Files: Name, Data (binary) and Picture (a long binary value, inline in
// its row). Their bytes are no text: a value shows as the placeholder
// whatever its bytes ("Y", a NUL, no UTF-8, a length whose low byte is 0),
// a missing one as empty, through a whole table and through a query.
TEST_F(JetDatabases, BinaryValuesShowAsAPlaceholderAndMissingOnesAsEmpty)
{
    EXPECT_EQ(kBinaryCellText, QLatin1String("(binary data)"));
    const QString bin(kBinaryCellText);
    const TQueryResult files = OfficeFiles().ReadQuery(Database(), TableQuery(QStringLiteral("Files")), 1000);
    EXPECT_EQ(files.Fields, QStringList({"Name", "Data", "Picture"}));
    const std::vector<QStringList> expected = {
        {"one", bin, bin}, {"two", "", ""}, {"three", bin, bin}, {"four", "", bin}};
    EXPECT_EQ(files.Records, expected);

    const TQueryResult picked = OfficeFiles().ReadQuery(
        Database(), QStringLiteral("SELECT Picture, Name, Data FROM Files WHERE Name <> 'one'"), 1000);
    const std::vector<QStringList> chosen = {{"", "two", ""}, {bin, "three", bin}, {bin, "four", ""}};
    EXPECT_EQ(picked.Records, chosen);
}

TEST_F(JetDatabases, FailuresSayWhatWentWrongAndTheFileIsOnlyRead)
{
    const QByteArray before = platform::ReadFileBytes(Database(), 1 << 20);
    EXPECT_EQ(Failure(Database(), TableQuery(QStringLiteral("Nope"))),
              "The query on " + Database() + " failed: Nope is not a table in this database");
    EXPECT_EQ(TableQuery(QStringLiteral("Odd \"Name\"")), "SELECT * FROM \"Odd \"\"Name\"\"\"");
    EXPECT_EQ(Failure(Database(), TableQuery(QStringLiteral("Odd \"Name\""))),
              "The query on " + Database() + " failed: Odd \"Name\" is not a table in this database");
    for (const char *sql : {"SELEC nonsense", "DELETE FROM People", "SELECT Nope FROM People"})
        EXPECT_EQ(Failure(Database(), QString::fromLatin1(sql)),
                  "The query on " + Database()
                      + " failed: the SQL is not understood, or names a table or column the database does not have")
            << sql;
    EXPECT_EQ(platform::ReadFileBytes(Database(), 1 << 20), before);

    // 3 fields: 5 records are 15 values.
    EXPECT_EQ(OfficeFiles().ReadQuery(Database(), TableQuery(QStringLiteral("People")), 15).Records.size(), 5u);
    EXPECT_EQ(Failure(Database(), TableQuery(QStringLiteral("People")), 14),
              "The query on " + Database() + " gives more than 14 values");

    // A table whose map of pages is an empty record (the library would
    // walk a map it does not have).
    const QString noMap = QDir(QFileInfo(Database()).path()).filePath(QStringLiteral("nomap.mdb"));
    EXPECT_EQ(Failure(noMap, TableQuery(QStringLiteral("People"))),
              "The query on " + noMap + " failed: the table's map of pages is damaged");
    EXPECT_EQ(OfficeFiles().ReadQuery(noMap, TableQuery(QStringLiteral("Events")), 1000).Records.size(), 3u);
    const QString noCatalogMap = QDir(QFileInfo(Database()).path()).filePath(QStringLiteral("nocatalogmap.mdb"));
    EXPECT_EQ(Failure(noCatalogMap, TableQuery(QStringLiteral("People"))),
              "The database " + noCatalogMap + " cannot be opened: its catalog of tables cannot be read");

    const QString header = Path("header.mdb");
    platform::WriteFileAtomically(header, before.left(2048));
    EXPECT_EQ(Failure(header, TableQuery(QStringLiteral("People"))),
              "The database " + header + " cannot be opened: its catalog of tables cannot be read");
    const QString empty = Path("empty.mdb");
    platform::WriteFileAtomically(empty, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'));
    EXPECT_TRUE(Failure(empty, TableQuery(QStringLiteral("People"))).startsWith("The database " + empty + " cannot be opened: "))
        << Failure(empty, TableQuery(QStringLiteral("People")));
}
