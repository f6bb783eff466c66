// Jet databases (.mdb) through the transfer back-end. No Debian tool
// writes one, so legacy_files.py lays a small one out page by page
// (people.mdb: People with 3 fields and 5 records and properties in the
// catalog, Events with a date, a missing value and a small integer, Files
// with binary values; propslong.mdb: the same with People's properties at
// length).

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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>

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

    // A read of a damaged database that once never returned (it took
    // memory without end): past a deadline far beyond any read's time the
    // test program stops with a message rather than waiting for ctest's
    // timeout, as the read's thread cannot be stopped.
    template <typename F>
    static auto Returning(const QString &file, F &&read) -> decltype(read())
    {
        auto done = std::async(std::launch::async, std::forward<F>(read));
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            std::fprintf(stderr, "Reading %s did not return\n", qPrintable(file));
            std::fflush(stderr);
            std::_Exit(1);
        }
        return done.get();
    }
    static QString Refusal(const QString &file, const QString &sql)
    {
        return Returning(file, [&] { return Failure(file, sql); });
    }
    static TQueryResult Read(const QString &file, const QString &sql)
    {
        return Returning(file, [&] { return OfficeFiles().ReadQuery(file, sql, 1000); });
    }
    static QString Damaged(const QString &file)
    {
        return "The database " + file + " cannot be opened: the properties in its catalog of tables are damaged";
    }
    static QString Made(const char *name) { return QDir(s_made->path()).filePath(QString::fromLatin1(name)); }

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

namespace {

// People's properties in people.mdb (PEOPLE_PROPERTIES in
// legacy_files.py), inline in its catalog row after the 12-byte header of
// the long value, by offset from their mark:
//    0 "KKD\0"
//    4 the list of names: length 50, type 0x80; the names (a 16-bit length
//      and the name) at 10 (Description), 23 (Format), 31 (ColumnWidth) and
//      44 (Required, 8 bytes), to 54
//   54 the table's set: length 39, type 0x00 at 58; its name block at 60
//      (length 6, name length 0); an entry at 66: length 27, flags, type 10
//      (text), name index 0 at 70, data length 19 at 72 and the data; to 93
//   93 the column's set: length 46, type 0x01; its name block at 99
//      (length 10, name length 4, "Name"); entries at 109 (Format: length
//      9, type 10 at 112, 1 byte of data), 118 (ColumnWidth: length 12,
//      type 4, 4 bytes) and 130 (Required: length 9, type 1, 1 byte); to
//      139, the end of the block
//
// People's properties in propslong.mdb (long_people_properties() in
// legacy_files.py), 12639 bytes in a chain of rows, one a page from the
// pages after the others: the mark and the list of names as above; the
// table's set at 54 (length 8483; offsets in the set count from 60) with
// a text entry whose type is at 4144 and data at 4089 in the set, and
// another whose type is at 8524 and data at 8469 in the set; the column's
// set at 8537 (length 4102; offsets in it count from 8543) with a text
// entry whose type is at 12626 and data at 4088 in the set. The library
// reads a currency value's 8 bytes from its page buffer of 4096 bytes at
// the value's offset in its set, and the buffer lies 20 bytes into a
// handle of 8496.
//
// A patch writes a little-endian number of 1, 2 or 4 bytes over the one it
// expects there.
struct TPatch {
    int at;
    int bytes;
    quint32 was;
    quint32 now;
};

constexpr const char *kPeople = "people.mdb";
constexpr const char *kLongProperties = "propslong.mdb";

struct TPropertiesCase {
    const char *what;
    std::vector<TPatch> patches;
    const char *base = kPeople;
};

constexpr quint32 kJet3Mark = 0x00444B4B; // "KKD\0"
constexpr quint32 kJet4Mark = 0x0032524D; // "MR2\0"
constexpr int kLongValueHeader = 12;
constexpr quint32 kText = 0x0A;
constexpr quint32 kCurrency = 0x05;
constexpr quint32 kDecimal = 0x10;
constexpr qsizetype kJetPage = 2048;
constexpr qsizetype kFirstRowOffset = 10; // where a data page says its first row begins
constexpr qsizetype kChainPointer = 4;    // a chained row's page and row of the next

quint32 NumberAt(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(at + i));
    return value;
}

// Where byte at of the properties whose mark lies at mark is in the file:
// from the mark to the end of its page, then on through the chain of rows
// that holds them, one a page on the pages that follow, each from where its
// page says after its pointer to the next. (People's properties in
// people.mdb end inside their row.)
qsizetype FileOffset(const QByteArray &bytes, qsizetype mark, qsizetype at)
{
    qsizetype page = mark / kJetPage;
    qsizetype from = mark;
    while (at >= (page + 1) * kJetPage - from) {
        at -= (page + 1) * kJetPage - from;
        ++page;
        from = page * kJetPage + NumberAt(bytes, page * kJetPage + kFirstRowOffset, 2) + kChainPointer;
    }
    return from + at;
}

} // namespace

// Where People's properties begin in a database, and the file with the
// patches written over them.
class JetProperties : public JetDatabases {
protected:
    QString Patched(const char *name, const TPropertiesCase &change)
    {
        QByteArray bytes = platform::ReadFileBytes(Made(change.base), 1 << 20);
        const QByteArray mark("KKD\0", 4);
        const qsizetype block = bytes.indexOf(mark);
        EXPECT_GT(block, 0);
        EXPECT_EQ(bytes.lastIndexOf(mark), block) << "one block of properties";
        for (const TPatch &patch : change.patches) {
            const qsizetype at = FileOffset(bytes, block, patch.at);
            EXPECT_EQ(NumberAt(bytes, at, patch.bytes), patch.was) << name << " at " << patch.at;
            for (int i = 0; i < patch.bytes; ++i)
                bytes[at + i] = char(patch.now >> (8 * i));
        }
        const QString file = Path(name);
        platform::WriteFileAtomically(file, bytes);
        return file;
    }
};

// The library walks a catalog entry's properties by the lengths they state:
// a record of length 0 never moves it on (it took memory without end), and
// a record cut off or past its block reads outside it. It reads a currency
// value from its own page buffer at the offset of the value in its set:
// one past the buffer reads outside it (past the handle, memory it does
// not own). Each such block is refused, at every level, for a whole table
// and for a query alike, and the healthy file still reads after them.
TEST_F(JetProperties, DamagedPropertiesInTheCatalogAreRefused)
{
    const std::vector<TPropertiesCase> cases = {
        {"the list of names of length 0", {{4, 4, 50, 0}}},
        {"the list of names shorter than its header", {{4, 4, 50, 5}}},
        {"the list of names past the block", {{4, 4, 50, 136}}},
        {"the column's set past the block", {{93, 4, 46, 47}}},
        {"the table's set claiming 4 GB", {{54, 4, 39, 0xFFFFFFFF}}},
        // The column's set ends at 134, its last entry stretched to meet it:
        // 5 bytes are left, less than a chunk's header.
        {"a chunk's header cut off by the end of the block", {{93, 4, 46, 41}, {118, 2, 12, 16}}},
        {"a name past the list", {{44, 2, 8, 9}}},
        {"a name block shorter than its header", {{60, 4, 6, 5}}},
        {"a name past its name block", {{99, 4, 10, 9}}},
        {"a name block past its set", {{99, 4, 10, 41}}},
        {"an entry of length 0", {{66, 2, 27, 0}}},
        {"an entry shorter than its header", {{66, 2, 27, 7}}},
        {"an entry past its set, inside the block", {{66, 2, 27, 28}}},
        {"the last entry past the block", {{130, 2, 9, 10}}},
        // The table's entry ends at 88: 5 bytes are left in its set.
        {"an entry's header cut off by the end of its set", {{66, 2, 27, 22}, {72, 2, 19, 14}}},
        {"an entry's data past the entry", {{72, 2, 19, 20}}},
        // The library reads a long's 4 bytes whatever the data's length.
        {"a long in 1 byte", {{112, 1, 10, 4}}},
        {"a set of type 2 with an entry of length 0", {{58, 2, 0, 2}, {66, 2, 27, 0}}},
        {"the Jet 4 mark and a list of names of length 0", {{0, 4, kJet3Mark, kJet4Mark}, {4, 4, 50, 0}}},
        {"a currency value ending one past the page buffer", {{4144, 1, kText, kCurrency}}, kLongProperties},
        {"a currency value ending one past the handle", {{8524, 1, kText, kCurrency}}, kLongProperties},
    };
    int n = 0;
    for (const TPropertiesCase &damage : cases) {
        const QString file = Patched(qPrintable(QStringLiteral("damaged%1.mdb").arg(++n)), damage);
        EXPECT_EQ(Refusal(file, TableQuery(QStringLiteral("People"))), Damaged(file)) << damage.what;
        EXPECT_EQ(Refusal(file, QStringLiteral("SELECT Name FROM Events")), Damaged(file)) << damage.what;
    }
    EXPECT_EQ(Read(Database(), TableQuery(QStringLiteral("People"))).Records.size(), 5u);
}

// What the library walks safely is not refused: a block without a mark
// (it does not walk one), a chunk of another type (passed over by its
// length whatever it holds), a name index past the list, a name block
// longer than its name (the entries begin after the name), the Jet 4 mark,
// a long value whose header claims a gigabyte (an inline value is read to
// the end of its row), long properties in a chain of rows, a currency value
// that ends with the library's page buffer, and decimal values past it (the
// library reads none).
TEST_F(JetProperties, PropertiesTheLibraryWalksSafelyStillRead)
{
    const std::vector<TPropertiesCase> cases = {
        {"no mark, and a list of names of length 0", {{0, 4, kJet3Mark, 0x005A5958}, {4, 4, 50, 0}}},
        {"a chunk of type 5 with an entry of length 0", {{58, 2, 0, 5}, {66, 2, 27, 0}}},
        {"a name index past the list", {{70, 2, 0, 9}}},
        {"a name block longer than its name", {{99, 4, 10, 40}}},
        {"the Jet 4 mark", {{0, 4, kJet3Mark, kJet4Mark}}},
        {"a header claiming a gigabyte", {{-kLongValueHeader, 4, 0x80000000 | 139, 0xBFFFFFFF}}},
        {"long properties", {}, kLongProperties},
        {"a currency value ending with the page buffer", {{12626, 1, kText, kCurrency}}, kLongProperties},
        {"a decimal value past the page buffer", {{4144, 1, kText, kDecimal}}, kLongProperties},
        {"a decimal value past the handle", {{8524, 1, kText, kDecimal}}, kLongProperties},
    };
    const TQueryResult people = Read(Database(), TableQuery(QStringLiteral("People")));
    int n = 0;
    for (const TPropertiesCase &odd : cases) {
        const QString file = Patched(qPrintable(QStringLiteral("odd%1.mdb").arg(++n)), odd);
        const TQueryResult read = Read(file, TableQuery(QStringLiteral("People")));
        EXPECT_EQ(read.Fields, people.Fields) << odd.what;
        EXPECT_EQ(read.Records, people.Records) << odd.what;
        EXPECT_EQ(Read(file, QStringLiteral("SELECT Name FROM People WHERE Age > 40")).Records.size(), 2u) << odd.what;
    }
}

// propsloop.mdb keeps People's properties in a chain of rows whose only
// row names itself as the next: the library would read it for ever. The
// chain is read no further than the file's size.
TEST_F(JetDatabases, PropertiesInAChainThatComesBackOnItselfAreRefused)
{
    const QString looped = Made("propsloop.mdb");
    EXPECT_EQ(Refusal(looped, TableQuery(QStringLiteral("Events"))), Damaged(looped));
    EXPECT_EQ(Refusal(looped, QStringLiteral("SELECT Note FROM Events")), Damaged(looped));
    EXPECT_EQ(Read(Database(), TableQuery(QStringLiteral("Events"))).Records.size(), 3u);
}

// Two databases found by fuzzing (44 and 48 kB) on which the library never
// came back from reading the catalog: a table's properties go on, after the
// list of names, with a chunk of length 0.
TEST_F(JetDatabases, FuzzedDatabasesWithAPropertyChunkOfLength0AreRefused)
{
    for (const char *name : {"catalog-props-loop-1.mdb", "catalog-props-loop-2.mdb"}) {
        const QString seed = QStringLiteral(SMS_TEST_DATA_DIR "/../../../fuzz/seeds/jet_database/") + QLatin1String(name);
        ASSERT_TRUE(QFileInfo(seed).isFile()) << name;
        EXPECT_EQ(Refusal(seed, TableQuery(QStringLiteral("Table0"))), Damaged(seed)) << name;
        EXPECT_EQ(Refusal(seed, QStringLiteral("SELECT * FROM MSysObjects")), Damaged(seed)) << name;
    }
}
