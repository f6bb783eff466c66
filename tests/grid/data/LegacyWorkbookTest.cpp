// Legacy binary workbooks (.xls) through the transfer back-end, against
// xlwt and xlrd: the workbooks xlwt writes are read here, and what is read
// agrees with what xlrd reads in the same files.

#include "grid/data/CellAddress.h"
#include "grid/data/LegacyWorkbookReader.h"
#include "grid/data/OfficeTransfer.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"

#include "tests/grid/data/LegacyOffice.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>

using namespace grid;
using namespace grid::office;
using testsupport::ErrorText;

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

QHash<QString, QString> ByCell(const TSheetContent &content)
{
    QHash<QString, QString> cells;
    for (const TSheetValue &v : content.Values)
        cells.insert(ColumnLetters(v.Col) + QString::number(v.Row), v.Text);
    return cells;
}

// Each BIFF record of the given type in the bytes: its body's offset.
QList<qsizetype> Records(const QByteArray &bytes, quint16 type, quint16 length)
{
    const QByteArray header = QByteArray(1, char(type & 0xff)) + char(type >> 8) + char(length & 0xff) + char(length >> 8);
    QList<qsizetype> found;
    for (qsizetype at = bytes.indexOf(header); at >= 0; at = bytes.indexOf(header, at + 1))
        found.append(at + 4);
    return found;
}

void PutU32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

class LegacyWorkbooks : public legacytest::TLegacySuite {
protected:
    QString WithBytes(const char *name, const QByteArray &bytes) const
    {
        const QString file = Path(name);
        platform::WriteFileAtomically(file, bytes);
        return file;
    }
    static QByteArray FixtureBytes(const char *name) { return platform::ReadFileBytes(Fixture(name), 1 << 20); }

    platform::ScopedFormatSettings m_regional{Regional()};
};

} // namespace

TEST_F(LegacyWorkbooks, ValuesOfEveryKindReadAsTheirText)
{
    const TSheetContent data = OfficeFiles().ReadSheet(Fixture("mixed.xls"), QStringLiteral("Data"));
    EXPECT_EQ(data.UsedRange, "$B$2:$D$6");
    const auto cells = ByCell(data);
    const std::pair<const char *, const char *> expected[] = {
        {"B2", "Name"},
        {"D2", "-0,1"},
        {"B3", "Grüße, € and 日本"},
        {"C3", "12,5"},
        {"D3", "two\nlines"},
        {"B4", "42"},
        {"C4", "29/02/2024"},          // a date alone
        {"D4", "31/12/1999 23:59:58"}, // a date with a time
        {"B5", "1"},                   // Booleans come as numbers
        {"C5", "0"},
        {"D5", "30/12/1899 06:30:15"}, // a time alone: its time of day
        {"B6", "1E20"},
        {"C6", "123456789012"},
    };
    for (const auto &[ref, text] : expected) {
        ASSERT_TRUE(cells.contains(QString::fromLatin1(ref))) << ref;
        EXPECT_EQ(cells[QString::fromLatin1(ref)], QString::fromUtf8(text)) << ref;
    }
    EXPECT_FALSE(cells.contains(QStringLiteral("D6"))) << "an empty text is no value";
    EXPECT_EQ(cells.size(), qsizetype(std::size(expected)) + 1) << "C2 too";

    const TSheetContent mac = OfficeFiles().ReadSheet(Fixture("dates1904.xls"), QString());
    EXPECT_EQ(ByCell(mac), (QHash<QString, QString>{{"A1", "01/01/2000"}, {"B1", "3,25"}})) << "the 1904 date system";
    const TSheetContent single = OfficeFiles().ReadSheet(Fixture("single.xls"), QString());
    EXPECT_EQ(single.UsedRange, "$C$5");
    EXPECT_EQ(ByCell(single), (QHash<QString, QString>{{"C5", "alone"}}));
}

// Every cell of every sheet of every fixture as xlrd reads it: the same
// sheets, the same cells present, the same values.
TEST_F(LegacyWorkbooks, WhatIsReadAgreesWithXlrd)
{
    for (const char *name : {"mixed.xls", "dates1904.xls", "single.xls"}) {
        SCOPED_TRACE(name);
        const QString file = Fixture(name);
        const QJsonObject json = legacytest::ReadWorkbook(file);
        QStringList sheets;
        for (const QJsonValue &s : json["sheets"].toArray())
            sheets.append(s.toString());
        ASSERT_EQ(OfficeFiles().SheetNames(file), sheets);
        for (const QString &sheet : sheets) {
            SCOPED_TRACE(sheet.toStdString());
            const TSheetContent content = OfficeFiles().ReadSheet(file, sheet);
            const QJsonArray theirs = json["cells"].toObject()[sheet].toArray();
            ASSERT_EQ(content.Values.size(), size_t(theirs.size()));
            for (qsizetype i = 0; i < theirs.size(); ++i) {
                const QJsonArray cell = theirs[i].toArray();
                const TSheetValue &ours = content.Values[size_t(i)];
                EXPECT_EQ(ours.Row, cell[0].toInt());
                EXPECT_EQ(ours.Col, cell[1].toInt());
                const QString type = cell[2].toString();
                if (type == u"s") {
                    EXPECT_EQ(ours.Text, cell[3].toString());
                } else if (type == u"n") {
                    EXPECT_EQ(ours.Text, NumberText(cell[3].toDouble()));
                } else if (type == u"b") {
                    EXPECT_EQ(ours.Text, cell[3].toBool() ? "1" : "0");
                } else if (type == u"d") {
                    // Seconds are whole in these files; a time alone keeps
                    // only its time of day.
                    const double days = cell[3].toDouble();
                    const double whole = std::round(days * 86400.0) / 86400.0;
                    EXPECT_TRUE(ours.Text == DateTimeText(whole) || ours.Text == DateTimeText(whole - std::floor(whole)))
                        << ours.Text << " for " << days;
                } else {
                    ADD_FAILURE() << "xlrd read a cell of type " << type;
                }
            }
            if (!content.Values.empty()) {
                int first = kSheetMaxColumns;
                int last = 0;
                for (const TSheetValue &v : content.Values) {
                    first = std::min(first, v.Col);
                    last = std::max(last, v.Col);
                }
                EXPECT_EQ(content.UsedRange, RangeAddress(first, content.Values.front().Row, last, content.Values.back().Row));
            }
        }
    }
}

TEST_F(LegacyWorkbooks, SheetsInOrderTheFirstOneAndAnUnknownName)
{
    const QString file = Fixture("mixed.xls");
    EXPECT_EQ(OfficeFiles().SheetNames(file), QStringList({"First", "Data", "Wide", "Empty"}));
    const auto first = ByCell(OfficeFiles().ReadSheet(file, QString()));
    EXPECT_EQ(first, (QHash<QString, QString>{{"A1", "first sheet"}})) << "without a name: the first sheet";
    const TSheetContent wide = OfficeFiles().ReadSheet(file, QStringLiteral("Wide"));
    EXPECT_EQ(wide.UsedRange, "$C$3:$AD$7");
    const TSheetContent empty = OfficeFiles().ReadSheet(file, QStringLiteral("Empty"));
    EXPECT_EQ(empty.UsedRange, "$A$1");
    EXPECT_TRUE(empty.Values.empty());
    EXPECT_EQ(ErrorText<EExtGridError>([&] { OfficeFiles().ReadSheet(file, QStringLiteral("data")); }),
              "Excel worksheet data not found")
        << "names match exactly";
}

TEST_F(LegacyWorkbooks, ALegacyWorkbookIsReadByItsContentAndNeverWritten)
{
    const QString file = Path("book.xlsx"); // the name says nothing
    ASSERT_TRUE(QFile::copy(Fixture("single.xls"), file));
    EXPECT_EQ(ByCell(OfficeFiles().ReadSheet(file, QString())), (QHash<QString, QString>{{"C5", "alone"}}));
    const QByteArray before = platform::ReadFileBytes(file, 1 << 20);
    const QString write = ErrorText<EExtGridError>(
        [&] { OfficeFiles().WriteSheet(file, QStringLiteral("One"), TTextTable{1, 1, {"x"}}); });
    EXPECT_EQ(write, "Cannot Create file " + file
                         + ": a legacy binary office file (a compound document, as older spreadsheets and documents are), "
                           "into which nothing is written (workbooks and documents are written as zip packages)");
    EXPECT_EQ(platform::ReadFileBytes(file, 1 << 20), before);
}

TEST_F(LegacyWorkbooks, DamagedAndHostileFilesRaiseSayingWhatIsWrong)
{
    const QByteArray good = FixtureBytes("mixed.xls");
    QByteArray noWorkbook = good;
    const QByteArray stream = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    ASSERT_GT(noWorkbook.indexOf(stream), 0);
    noWorkbook.replace(noWorkbook.indexOf(stream), stream.size(), QByteArray("W\0o\0r\0k\0b\0o\0o\0x\0", 16));
    // A sheet that declares more rows than the format holds.
    QByteArray tall = good;
    const QList<qsizetype> dimensions = Records(tall, 0x0200, 14);
    ASSERT_EQ(dimensions.size(), 4);
    PutU32(tall, dimensions[1] + 4, 70000);

    // A directory entry whose name claims more than the 64 bytes it has
    // (the library would copy past its buffer).
    QByteArray longName = good;
    const QByteArray root = QByteArray("R\0o\0o\0t\0 \0E\0n\0t\0r\0y\0", 20);
    ASSERT_GT(longName.indexOf(root), 0);
    longName[longName.indexOf(root) + 0x40] = char(0xff);
    longName[longName.indexOf(root) + 0x41] = char(0xff);

    // A sheet that gives its dimensions twice (the library would free its
    // table of cells twice): a number record of "Data" turned into one.
    QByteArray twice = good;
    const QList<qsizetype> numbers = Records(twice, 0x0203, 14);
    ASSERT_FALSE(numbers.isEmpty());
    twice[numbers[0] - 4] = char(0x00);
    twice[numbers[0] - 3] = char(0x02);

    // The last shared string ("AD7") claiming 64259 two-byte characters,
    // far more than the table holds (the library would copy past the
    // record).
    QByteArray longString = good;
    const qsizetype lastString = longString.indexOf("AD7") - 3;
    ASSERT_GT(lastString, 0);
    longString.replace(lastString, 3, QByteArray::fromHex("03fbff"));

    // A number format's text claiming 64507 characters (the library would
    // copy past the record).
    QByteArray longFormat = good;
    const qsizetype format = longFormat.indexOf("YYYY-MM-DD HH:MM:SS") - 3;
    ASSERT_GT(format, 0);
    longFormat.replace(format, 3, QByteArray::fromHex("fbffa6"));

    // The same with the older format's dimensions record (type 0), which
    // the library reads too.
    QByteArray twiceOlder = twice;
    twiceOlder[numbers[0] - 3] = char(0x00);

    // Two sheets declaring all 65,536 x 256 cells of the format: the
    // library would make room for each declared cell (half a gigabyte)
    // before reading any.
    QByteArray whole = good;
    for (int sheet : {1, 2}) {
        PutU32(whole, dimensions[sheet] + 4, 65536);
        whole[dimensions[sheet] + 10] = char(0x00);
        whole[dimensions[sheet] + 11] = char(0x01);
    }

    // A workbook of the newer version whose sheet gives its dimensions in
    // the older, shorter form: the library reads the rows as 32 bits from
    // where the columns are (a sheet of millions of rows).
    QByteArray shortDimensions = good;
    shortDimensions[dimensions[1] - 2] = char(10);

    // A record that claims more bytes than the stream holds: the check's
    // walk would end there, and the library still finds the sheets after it.
    QByteArray runaway = good;
    runaway[dimensions[1] - 2] = char(0xff);
    runaway[dimensions[1] - 1] = char(0xff);

    const std::tuple<const char *, QByteArray, const char *> cases[] = {
        {"signature alone", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1000, '\0'),
         "the compound document's header is damaged"},
        {"cut short", good.left(2048), "the compound document is cut short or its sector chains are damaged"},
        {"long directory name", longName, "the compound document has a damaged directory entry"},
        {"dimensions twice", twice, "the workbook has a sheet that gives its dimensions twice"},
        {"older dimensions twice", twiceOlder, "the workbook has a sheet that gives its dimensions twice"},
        {"short dimensions", shortDimensions, "the workbook's records are damaged"},
        {"runaway record", runaway, "the workbook's records are damaged"},
        {"two whole sheets", whole, "the workbook's sheets declare 33554433 cells, more than 16777216"},
        {"long shared string", longString, "the workbook's string table is damaged"},
        {"long number format", longFormat, "the workbook has a text longer than its record"},
        {"no workbook stream", noWorkbook, "the compound document holds no workbook"},
        {"too many rows", tall, "the workbook has a sheet of 70000 rows and 4 columns, more than the format holds"},
    };
    for (const auto &[what, bytes, reason] : cases) {
        SCOPED_TRACE(what);
        const QString file = WithBytes("bad.xls", bytes);
        const QString message = ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(file, QString()); });
        EXPECT_TRUE(message.startsWith("Incorrect XLS file " + file + ": ")) << message;
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(reason))) << message;
        EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().SheetNames(file); }), message);
    }
}

TEST_F(LegacyWorkbooks, TheCellsTheSheetsDeclareAreBoundedBeforeTheyAreRead)
{
    // First 1 x 1, Data 6 x 4, Wide 7 x 30, Empty 0 x 0: 235 cells.
    const QString file = Fixture("mixed.xls");
    EXPECT_EQ(TLegacyWorkbookReader(file, 235).WorksheetNames().size(), 4);
    EXPECT_EQ(ErrorText<EOfficeFileError>([&] { TLegacyWorkbookReader(file, 234); }),
              "the workbook's sheets declare 235 cells, more than 234");

    // A file past the size bound is not opened (a sparse one costs no disk).
    const QString huge = Path("huge.xls");
    {
        QFile out(huge);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(FixtureBytes("single.xls"));
        ASSERT_TRUE(out.resize(qint64(256) * 1024 * 1024 + 1)); // one byte past the bound
    }
    EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().SheetNames(huge); }),
              "Incorrect XLS file " + huge + ": the file is larger than 268435456 bytes");
}
