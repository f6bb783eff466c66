// Legacy binary workbooks (.xls) through the transfer back-end, against
// xlwt and xlrd: the workbooks xlwt writes are read here, and what is read
// agrees with what xlrd reads in the same files. The shapes xlwt does not
// write (formula results, a short string table, the older form, chart
// sheets, encryption...) are laid out record by record here.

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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

// Workbooks laid out record by record, for the shapes xlwt does not write.
namespace biff {

QByteArray U16(quint16 v)
{
    return QByteArray(1, char(v & 0xff)) + char(v >> 8);
}

QByteArray U32(quint32 v)
{
    return U16(quint16(v & 0xffff)) + U16(quint16(v >> 16));
}

QByteArray F64(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(quint32(bits & 0xffffffffu)) + U32(quint32(bits >> 32));
}

QByteArray Record(quint16 type, const QByteArray &body)
{
    return U16(type) + U16(quint16(body.size())) + body;
}

// A text as the newer form writes it: its length (lengthBytes), a flags
// byte, its characters in Latin-1 or, when any lies past it, in UTF-16.
QByteArray Text(const QString &text, int lengthBytes = 2)
{
    const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xff; });
    QByteArray bytes = lengthBytes == 1 ? QByteArray(1, char(text.size())) : U16(quint16(text.size()));
    bytes += char(wide ? 1 : 0);
    for (QChar c : text)
        bytes += wide ? U16(c.unicode()) : QByteArray(1, char(c.unicode()));
    return bytes;
}

// A cell's row, column (from 0) and cell format.
QByteArray Cell(quint16 row, quint16 col, quint16 xf = 0)
{
    return U16(row) + U16(col) + U16(xf);
}

QByteArray Number(quint16 row, quint16 col, double value, quint16 xf = 0)
{
    return Record(0x0203, Cell(row, col, xf) + F64(value));
}

QByteArray LabelSst(quint16 row, quint16 col, quint32 index)
{
    return Record(0x00FD, Cell(row, col) + U32(index));
}

// A formula cell with its stored result (8 bytes) and a formula of one
// token (the number 1) that nobody evaluates.
QByteArray Formula(quint16 row, quint16 col, const QByteArray &result, quint16 xf = 0)
{
    return Record(0x0006, Cell(row, col, xf) + result + U16(0) + U32(0) + U16(3) + QByteArray::fromHex("1e0100"));
}

// A stored result of a kind (0 text, 1 Boolean, 2 error, 3 empty text).
QByteArray Result(quint8 kind, quint8 value = 0)
{
    return QByteArray(1, char(kind)) + char(0) + char(value) + QByteArray(3, '\0') + U16(0xFFFF);
}

// The newer form's extended format record with a number format.
QByteArray Xf(quint16 format)
{
    return Record(0x00E0, U16(0) + U16(format) + QByteArray(16, '\0'));
}

struct TSheet {
    QByteArray Name; // as the sheet list writes it, length included
    quint8 Kind = 0; // 0 worksheet, 2 chart
    quint16 StreamKind = 0x0010;
    QByteArray Records;
    quint16 Version = 0; // the sheet's BOF version; the workbook's when 0
};

// A workbook stream: the workbook's own records (Globals, then the sheet
// list, then After), each sheet's substream after them.
QByteArray Stream(quint16 version, const QByteArray &globals, const QList<TSheet> &sheets, const QByteArray &after = {})
{
    const auto bof = [&](quint16 v, quint16 kind) {
        return Record(0x0809, v >= 0x0600 ? U16(v) + U16(kind) + U16(0) + U16(1997) + U32(0) + U32(0x0600)
                                          : U16(v) + U16(kind) + U16(0) + U16(1993));
    };
    const QByteArray eof = Record(0x000A, {});
    qsizetype size = bof(version, 5).size() + globals.size() + after.size() + eof.size();
    for (const TSheet &s : sheets)
        size += 4 + 6 + s.Name.size();
    QByteArray list;
    QByteArray bodies;
    for (const TSheet &s : sheets) {
        list += Record(0x0085, U32(quint32(size + bodies.size())) + char(0) + char(s.Kind) + s.Name);
        bodies += bof(s.Version ? s.Version : version, s.StreamKind) + s.Records + eof;
    }
    return bof(version, 5) + globals + list + after + eof + bodies;
}

// A compound document holding the one stream: the allocation table in
// sector 0, the stream from sector 1, the directory after it. Streams are
// padded to the 4096 bytes below which a stream would go to the small
// stream container.
QByteArray Compound(const QString &streamName, QByteArray stream)
{
    const qsizetype size = std::max<qsizetype>(stream.size(), 4096);
    stream += QByteArray(size - stream.size(), '\0');
    stream += QByteArray((512 - stream.size() % 512) % 512, '\0');
    const quint32 streamSectors = quint32(stream.size() / 512);
    const quint32 directory = 1 + streamSectors;
    QByteArray fat = U32(0xFFFFFFFDu);
    for (quint32 s = 1; s < directory; ++s)
        fat += U32(s + 1 < directory ? s + 1 : 0xFFFFFFFEu);
    fat += U32(0xFFFFFFFEu);
    fat += QByteArray(512 - fat.size(), char(0xff));

    QByteArray header = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0') + U16(0x3E) + U16(3) + U16(0xFFFE)
                        + U16(9) + U16(6) + QByteArray(6, '\0') + U32(0) + U32(1) + U32(directory) + U32(0) + U32(4096)
                        + U32(0xFFFFFFFEu) + U32(0) + U32(0xFFFFFFFEu) + U32(0) + U32(0);
    header += QByteArray(512 - header.size(), char(0xff));

    const auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 length) {
        QByteArray e;
        for (QChar c : name)
            e += U16(c.unicode());
        e += QByteArray(64 - e.size(), '\0');
        e += U16(quint16((name.size() + 1) * 2)) + char(type) + char(1) + U32(0xFFFFFFFFu) + U32(0xFFFFFFFFu)
             + U32(child) + QByteArray(16 + 4 + 16, '\0') + U32(start) + U32(length) + U32(0);
        return e;
    };
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFEu, 0)
                     + entry(streamName, 2, 0xFFFFFFFFu, 1, quint32(size));
    dir += QByteArray(512 - dir.size(), '\0');
    return header + fat + stream + dir;
}

} // namespace biff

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
        {"B5", "True"},                // Booleans as the workbook reader gives them
        {"C5", "False"},
        {"D5", "06:30:15"},            // a time format: its time of day alone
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
                    EXPECT_EQ(ours.Text, BooleanText(cell[3].toBool()));
                } else if (type == u"d") {
                    // Seconds are whole in these files; a time format shows
                    // only the time of day.
                    const double days = cell[3].toDouble();
                    const double whole = std::round(days * 86400.0) / 86400.0;
                    EXPECT_TRUE(ours.Text == DateTimeText(whole) || ours.Text == TimeOfDayText(whole - std::floor(whole)))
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
        {"runaway record", runaway, "the workbook's records are damaged"},
        {"long shared string", longString, "the workbook's string table is damaged"},
        {"long number format", longFormat, "the workbook has a text longer than its record"},
        {"no workbook stream", noWorkbook, "the compound document holds no workbook"},
    };
    for (const auto &[what, bytes, reason] : cases) {
        SCOPED_TRACE(what);
        const QString file = WithBytes("bad.xls", bytes);
        const QString message = ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(file, QString()); });
        EXPECT_TRUE(message.startsWith("Incorrect XLS file " + file + ": ")) << message;
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(reason))) << message;
        EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().SheetNames(file); }), message);
    }

    // What a sheet's dimensions declare sizes nothing and is not needed to
    // read its cells: such sheets read like the others.
    const std::pair<const char *, QByteArray> readable[] = {
        {"dimensions twice", twice},       {"older dimensions twice", twiceOlder}, {"short dimensions", shortDimensions},
        {"two whole sheets", whole},       {"too many rows", tall},
    };
    for (const auto &[what, bytes] : readable) {
        SCOPED_TRACE(what);
        const QString file = WithBytes("odd.xls", bytes);
        EXPECT_EQ(OfficeFiles().SheetNames(file), QStringList({"First", "Data", "Wide", "Empty"}));
        const TSheetContent wide = OfficeFiles().ReadSheet(file, QStringLiteral("Wide"));
        EXPECT_EQ(wide.UsedRange, "$C$3:$AD$7");
        EXPECT_EQ(ByCell(wide), (QHash<QString, QString>{{"C3", "C3"}, {"AD7", "AD7"}}));
    }
}

TEST_F(LegacyWorkbooks, TheCellsASheetHoldsAreBoundedAsTheyAreRead)
{
    // "Data" holds 14 values.
    const QString file = Fixture("mixed.xls");
    EXPECT_EQ(TLegacyWorkbookReader(file, 14).ReadSheet(1).Values.size(), 14u);
    TLegacyWorkbookReader bounded(file, 13);
    EXPECT_EQ(bounded.ReadSheet(2).Values.size(), 2u) << "Wide holds 2";
    EXPECT_EQ(ErrorText<EOfficeFileError>([&] { bounded.ReadSheet(1); }), "the sheet \"Data\" holds more than 13 cells");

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

namespace {

// Cells by reference, an error value as "<error>".
QHash<QString, QString> ByCellMarked(const TSheetContent &content)
{
    QHash<QString, QString> cells;
    for (const TSheetValue &v : content.Values)
        cells.insert(ColumnLetters(v.Col) + QString::number(v.Row), v.Error ? QStringLiteral("<error>") : v.Text);
    return cells;
}

QByteArray Cp1251(const char *utf8)
{
    QByteArray bytes;
    for (QChar c : QString::fromUtf8(utf8))
        bytes += c.unicode() < 0x80 ? char(c.unicode()) : char(c.unicode() - 0x410 + 0xC0); // А..я
    return bytes;
}

// A sheet named by a text of the newer form.
biff::TSheet Sheet8(const char *name, const QByteArray &records)
{
    return {biff::Text(QString::fromUtf8(name), 1), 0, 0x0010, records, 0};
}

// The cell formats of the date and time shapes: 0 general, 1 the built-in
// time h:mm:ss, 2 the built-in date, 3 the built-in date and time, 4 a
// time of the workbook's own, 5 a date and time of its own.
QByteArray DateFormats()
{
    using namespace biff;
    return Record(0x041E, U16(164) + Text(QStringLiteral("hh:mm"))) + Record(0x041E, U16(165) + Text(QStringLiteral("yyyy-mm-dd hh:mm:ss")))
           + Xf(0) + Xf(21) + Xf(14) + Xf(22) + Xf(164) + Xf(165);
}

QByteArray DateCells()
{
    using namespace biff;
    return Number(0, 0, 10.63, 1) + Number(0, 1, 10, 2) + Number(0, 2, 10.63, 3) + Number(0, 3, 0.25, 4)
           + Number(0, 4, 45351.75, 5) + Number(0, 5, 0.25, 2) + Number(0, 6, 10.63, 0) + Number(0, 7, 2958465.9999, 3)
           + Formula(1, 0, F64(10.63), 1) + Number(1, 1, -2, 2) + Number(1, 2, 10.632060185185185, 4);
}

// A label of the newer form.
QByteArray LabelText(quint16 row, quint16 col, const QString &text)
{
    return biff::Record(0x0204, biff::Cell(row, col) + biff::Text(text));
}

// The newer form's workbook, to be put in a stream named as the older
// form's: a Cyrillic sheet name, labels and a formula's text.
QByteArray NewerStream()
{
    using namespace biff;
    return Stream(0x0600, {},
                  {Sheet8("Лист", LabelText(0, 0, QString::fromUtf8("Привет")) + Formula(0, 1, Result(0))
                                      + Record(0x0207, Text(QString::fromUtf8("жирный"))) + Number(0, 2, 7)
                                      + LabelText(1, 0, QStringLiteral("plain"))),
                   Sheet8("Sheet1", Number(0, 0, 1))});
}

QHash<QString, QString> NewerCells()
{
    return {{"A1", QString::fromUtf8("Привет")}, {"B1", QString::fromUtf8("жирный")}, {"C1", "7"}, {"A2", "plain"}};
}

// The older form's workbook: code page 1251, a date format of its own, a
// sheet whose BOF gives the newer version with the older, 10-byte
// dimensions.
QByteArray OlderStream()
{
    using namespace biff;
    const QByteArray format = Record(0x041E, U16(164) + char(10) + QByteArray("dd.mm.yyyy"));
    const QByteArray xfs = Record(0x00E0, U16(0) + U16(0) + QByteArray(12, '\0')) + Record(0x00E0, U16(0) + U16(164) + QByteArray(12, '\0'));
    const QByteArray name = Cp1251("Лист");
    const QByteArray hello = Cp1251("Привет");
    const QByteArray bold = Cp1251("жирный");
    const QByteArray records = Record(0x0200, U16(0) + U16(3) + U16(0) + U16(3) + U16(0))
                               + Record(0x0204, Cell(0, 0) + U16(quint16(hello.size())) + hello)
                               + Record(0x00D6, Cell(0, 1) + U16(quint16(bold.size())) + bold + char(1) + char(0) + char(0))
                               + Number(1, 0, 45351, 1) + Record(0x027E, Cell(1, 1) + U32((7u << 2) | 2))
                               + Formula(2, 0, Result(0)) + Record(0x0207, U16(3) + QByteArray("abc"));
    return Stream(0x0500, Record(0x0042, U16(1251)) + format + xfs,
                  {{char(name.size()) + name, 0, 0x0010, records, 0x0600}});
}

} // namespace

// Each shape of record, in a workbook of its own, read as a spreadsheet
// program shows it.
TEST_F(LegacyWorkbooks, EachShapeOfRecordReadsAsShown)
{
    using namespace biff;
    using TCells = QHash<QString, QString>;
    // A string table whose header counts five strings and holds two.
    const QByteArray shortTable = Record(0x00FC, U32(5) + U32(5) + Text(QStringLiteral("a")) + Text(QStringLiteral("b")));
    // The second string goes on in the next record, there in two bytes a
    // character.
    const QByteArray continued = Record(0x00FC, U32(2) + U32(2) + Text(QStringLiteral("abc")) + U16(7) + char(0) + "d\xe9")
                                 + Record(0x003C, char(1) + QByteArray("f\0g\0h\0i\0\xac\x20", 10));
    const QByteArray chart = Record(0x0809, U16(0x0600) + U16(0x0020) + QByteArray(12, '\0')) + Number(5, 5, 99)
                             + Record(0x000A, {});
    struct TShape {
        const char *What;
        QString StreamName;
        QByteArray Stream;
        QStringList Names;
        TCells Cells; // of the first sheet
    };
    const TShape shapes[] = {
        {"formula results", "Workbook",
         Stream(0x0600, {},
                {Sheet8("F", Formula(0, 0, F64(2.5)) + Formula(0, 1, Result(1, 1)) + Formula(0, 2, Result(2, 0x07))
                                 + Formula(0, 3, Result(0)) + Record(0x04BC, QByteArray(10, '\0')) + Record(0x0207, Text(QStringLiteral("sum")))
                                 + Formula(0, 4, Result(3)) + Formula(1, 0, Result(0)) + Number(1, 1, 7)
                                 + Record(0x0207, Text(QStringLiteral("stray"))) + Formula(1, 2, Result(0))
                                 + Record(0x0207, Text(QString::fromUtf8("日本"))) + Formula(1, 3, Result(1, 0)))}),
         {"F"},
         TCells{{"A1", "2,5"}, {"B1", "True"}, {"C1", "<error>"}, {"D1", "sum"}, {"B2", "7"}, {"C2", QString::fromUtf8("日本")}, {"D2", "False"}}},
        {"string table shorter than its count", "Workbook",
         Stream(0x0600, {}, {Sheet8("S", LabelSst(0, 0, 0) + LabelSst(0, 1, 1) + LabelSst(0, 2, 4))}, shortTable),
         {"S"}, TCells{{"A1", "a"}, {"B1", "b"}}},
        {"string going on in the next record", "Workbook",
         Stream(0x0600, {}, {Sheet8("S", LabelSst(0, 0, 0) + LabelSst(1, 0, 1))}, continued), {"S"},
         TCells{{"A1", "abc"}, {"A2", QString::fromUtf8("défghi€")}}},
        {"numbers in compact form", "Workbook",
         Stream(0x0600, {},
                {Sheet8("N", Record(0x027E, Cell(0, 0) + U32((42u << 2) | 2)) + Record(0x027E, Cell(0, 1) + U32((123u << 2) | 3))
                                 + Record(0x027E, Cell(0, 2) + U32(0x3FE00000u))
                                 + Record(0x00BD, U16(1) + U16(1) + U16(0) + U32((1u << 2) | 2) + U16(0) + U32((2u << 2) | 2)
                                                      + U16(0) + U32(quint32(-3) << 2 | 2) + U16(3)))}),
         {"N"}, TCells{{"A1", "42"}, {"B1", "1,23"}, {"C1", "0,5"}, {"B2", "1"}, {"C2", "2"}, {"D2", "-3"}}},
        {"Booleans and errors", "Workbook",
         Stream(0x0600, {},
                {Sheet8("B", Record(0x0205, Cell(0, 0) + char(1) + char(0)) + Record(0x0205, Cell(0, 1) + char(0) + char(0))
                                 + Record(0x0205, Cell(0, 2) + char(0x2A) + char(1)))}),
         {"B"}, TCells{{"A1", "True"}, {"B1", "False"}, {"C1", "<error>"}}},
        {"dates and times, 1900 system", "Workbook", Stream(0x0600, DateFormats(), {Sheet8("D", DateCells())}), {"D"},
         TCells{{"A1", "10/01/1900 15:07:12"}, // a time format keeps the days
                {"B1", "10/01/1900"},
                {"C1", "10/01/1900 15:07:12"},
                {"D1", "06:00:00"},
                {"E1", "29/02/2024 18:00:00"},
                {"F1", "06:00:00"},
                {"G1", "10,63"},
                {"H1", "31/12/9999 23:59:51"},
                {"A2", "10/01/1900 15:07:12"},
                {"B2", "-2"},
                {"C2", "10/01/1900 15:10:10"}}},
        {"dates and times, 1904 system", "Workbook",
         Stream(0x0600, Record(0x0022, U16(1)) + DateFormats(), {Sheet8("D", DateCells())}), {"D"},
         TCells{{"A1", "11/01/1904 15:07:12"},
                {"B1", "11/01/1904"},
                {"C1", "11/01/1904 15:07:12"},
                {"D1", "01/01/1904 06:00:00"}, // the 1904 system's day 0 is a day
                {"E1", "01/03/2028 18:00:00"},
                {"F1", "01/01/1904 06:00:00"},
                {"G1", "10,63"},
                {"H1", "2958465,9999"},        // past 9999: its number
                {"A2", "11/01/1904 15:07:12"},
                {"B2", "-2"},
                {"C2", "11/01/1904 15:10:10"}}},
        {"older form in its code page", "Book", OlderStream(), {QString::fromUtf8("Лист")},
         TCells{{"A1", QString::fromUtf8("Привет")}, {"B1", QString::fromUtf8("жирный")}, {"A2", "29/02/2024"}, {"B2", "7"}, {"A3", "abc"}}},
        {"older form, stream name in capitals", "BOOK", OlderStream(), {QString::fromUtf8("Лист")},
         TCells{{"A1", QString::fromUtf8("Привет")}, {"B1", QString::fromUtf8("жирный")}, {"A2", "29/02/2024"}, {"B2", "7"}, {"A3", "abc"}}},
        {"numbers that are not finite read as errors, the rest as usual", "Workbook",
         Stream(0x0600, {},
                {Sheet8("N", Number(0, 0, std::numeric_limits<double>::quiet_NaN()) + Number(0, 1, HUGE_VAL)
                                 + Formula(0, 2, F64(-HUGE_VAL)) + Number(0, 3, 5) + Formula(1, 0, F64(std::numeric_limits<double>::quiet_NaN()))
                                 + Number(1, 1, 1) + LabelText(1, 2, QStringLiteral("after")))}),
         {"N"}, TCells{{"A1", "<error>"}, {"B1", "<error>"}, {"C1", "<error>"}, {"D1", "5"}, {"A2", "<error>"}, {"B2", "1"}, {"C2", "after"}}},
        {"newer form in a stream named Book", "Book", NewerStream(), {QString::fromUtf8("Лист"), "Sheet1"}, NewerCells()},
        {"newer form in a stream named BOOK", "BOOK", NewerStream(), {QString::fromUtf8("Лист"), "Sheet1"}, NewerCells()},
        {"chart and macro sheets", "Workbook",
         Stream(0x0600, {},
                {{Text(QStringLiteral("Chart1"), 1), 2, 0x0020, Number(0, 0, 1) + Number(1, 0, 2), 0},
                 Sheet8("Data", Number(0, 0, 5) + chart + Number(0, 1, 6)),
                 {Text(QStringLiteral("Macro1"), 1), 1, 0x0040, Number(0, 0, 3), 0}}),
         {"Data"}, TCells{{"A1", "5"}, {"B1", "6"}}},
    };
    for (const TShape &shape : shapes) {
        SCOPED_TRACE(shape.What);
        const QString file = WithBytes("shape.xls", Compound(shape.StreamName, shape.Stream));
        ASSERT_EQ(OfficeFiles().SheetNames(file), shape.Names);
        EXPECT_EQ(ByCellMarked(OfficeFiles().ReadSheet(file, QString())), shape.Cells);
    }
    EXPECT_EQ(ErrorText<EExtGridError>([&] { OfficeFiles().ReadSheet(Path("shape.xls"), QStringLiteral("Chart1")); }),
              "Excel worksheet Chart1 not found");

    // What the reader holds of a string table: the strings present.
    const QString file = WithBytes("short.xls", Compound("Workbook", Stream(0x0600, {}, {Sheet8("S", {})}, shortTable)));
    EXPECT_EQ(TLegacyWorkbookReader(file).SharedStringCount(), 2);
}

TEST_F(LegacyWorkbooks, EncryptedAndForeignFilesSayWhatTheyAre)
{
    using namespace biff;
    // The sheet list's entry (after the 20-byte BOF) giving an offset past
    // the stream.
    const auto Moved = [](QByteArray stream) {
        stream.replace(24, 4, U32(1000));
        return stream;
    };
    const std::tuple<const char *, QByteArray, QString> cases[] = {
        {"encrypted", Compound("Workbook", Stream(0x0600, Record(0x002F, U16(1) + QByteArray(52, '\x5a')), {Sheet8("S", Number(0, 0, 1))})),
         "the workbook is encrypted (protected by a password), which is not read"},
        {"text", QByteArray("This is not a spreadsheet at all, only a few words of plain text.\r\n"), "the file is not a workbook"},
        {"no sheet", Compound("Workbook", Stream(0x0600, {}, {})), "The workbook has no sheet"},
        // No EOF closes the workbook's records, and two bytes are left over
        // after the last whole record.
        {"records without an end", Compound("Workbook", Record(0x0809, U16(0x0600) + U16(5) + QByteArray(12, '\0')) + Record(0x0022, U16(0))),
         "The workbook has no sheet"},
        {"sheet list pointing elsewhere", Compound("Workbook", Moved(Stream(0x0600, {}, {Sheet8("S", {})}))),
         "the workbook's sheet \"S\" is not where the workbook says"},
    };
    for (const auto &[what, bytes, reason] : cases) {
        SCOPED_TRACE(what);
        const QString file = WithBytes("foreign.xls", bytes);
        EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().SheetNames(file); }), "Incorrect XLS file " + file + ": " + reason);
        EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(file, QString()); }), "Incorrect XLS file " + file + ": " + reason);
    }
}

// A 5.6 kB workbook (found by fuzzing) for which the reader once made room
// for 240 MB: its last record runs past the stream's end, which is refused
// at once. With that record's length mended, its sheets read, each holding
// the few values present.
TEST_F(LegacyWorkbooks, AFuzzedWorkbookIsRefusedOrReadWithinWhatItHolds)
{
    const QString seed = QStringLiteral(SMS_TEST_DATA_DIR "/../../../fuzz/seeds/legacy_workbook/legacy-workbook-240mb.xls");
    EXPECT_EQ(ErrorText<EOfficeFileError>([&] { TLegacyWorkbookReader reader(seed); }), "the workbook's records are damaged");

    // The stream (4096 bytes) starts at byte 512 of the file; the record at
    // 0x972 in it claims 2048 bytes where 1674 are left.
    QByteArray bytes = platform::ReadFileBytes(seed, 1 << 20);
    ASSERT_EQ(bytes.mid(512 + 0x972, 4), QByteArray::fromHex("00260008"));
    bytes.replace(512 + 0x972 + 2, 2, QByteArray::fromHex("8a06"));
    TLegacyWorkbookReader reader(WithBytes("mended.xls", bytes), 1000);
    EXPECT_EQ(reader.WorksheetNames().size(), 4);
    qsizetype values = 0;
    for (int i = 0; i < reader.WorksheetNames().size(); ++i)
        values += qsizetype(reader.ReadSheet(i).Values.size());
    EXPECT_GT(values, 0);
    EXPECT_LT(values, 50);
}

namespace {

// A record whose text goes on in CONTINUE records: the record holds the
// prefix, the text's length, a flags byte and as many characters as fit in
// maxBody bytes; each CONTINUE a flags byte of its own and as many more.
// wide gives each part's width in turn (the last one for the rest).
QByteArray Continued(quint16 type, const QByteArray &prefix, const QString &text, qsizetype maxBody, const QList<bool> &wide)
{
    using namespace biff;
    QByteArray out;
    qsizetype done = 0;
    for (int part = 0; part == 0 || done < text.size(); ++part) {
        const bool twoBytes = wide[std::min<qsizetype>(part, wide.size() - 1)];
        QByteArray body = part == 0 ? prefix + U16(quint16(text.size())) : QByteArray();
        body += char(twoBytes ? 1 : 0);
        const qsizetype fit = std::min((maxBody - body.size()) / (twoBytes ? 2 : 1), text.size() - done);
        for (qsizetype c = done; c < done + fit; ++c)
            body += twoBytes ? U16(text[c].unicode()) : QByteArray(1, char(text[c].unicode()));
        done += fit;
        out += Record(part == 0 ? type : 0x003C, body);
    }
    return out;
}

QString Repeated(const QString &pattern, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    return text;
}

} // namespace

// A text longer than one record goes on in CONTINUE records, each with its
// own flags byte: read across them, and the sheet's next cells after it.
TEST_F(LegacyWorkbooks, TextsContinuedIntoFurtherRecordsReadWhole)
{
    using namespace biff;
    const QString cyrillic = Repeated(QString::fromUtf8("жирный текст "), 5000);
    const QString latin = Repeated(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 20000);
    const QString changing = QString(8600, u'x') + QString::fromUtf8("€ and more");
    struct Case {
        const char *what;
        QByteArray records; // the cell at A1, then a number at B1
        QString text;
    };
    const Case cases[] = {
        {"a formula's 5,000-character result in two-byte characters", Formula(0, 0, Result(0)) + Continued(0x0207, {}, cyrillic, 8224, {true}),
         cyrillic},
        {"a formula's 20,000-character result over two CONTINUEs", Formula(0, 0, Result(0)) + Continued(0x0207, {}, latin, 8224, {false}),
         latin},
        {"a label whose characters take two bytes from its continuation on", Continued(0x0204, Cell(0, 0), changing, 8224, {false, true}),
         changing},
        {"continuations of a few bytes each", Formula(0, 0, Result(0)) + Continued(0x0207, {}, QStringLiteral("abcdefghij"), 5, {false, true}),
         QStringLiteral("abcdefghij")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = WithBytes("continued.xls", Compound("Workbook", Stream(0x0600, {}, {Sheet8("T", c.records + Number(0, 1, 3))})));
        const TSheetContent content = OfficeFiles().ReadSheet(file, QString());
        ASSERT_EQ(content.Values.size(), 2u);
        EXPECT_EQ(content.Values[0].Text.size(), c.text.size());
        EXPECT_EQ(content.Values[0].Text, c.text);
        EXPECT_EQ(content.Values[1].Text, "3");
    }

    // A text that claims more than its record and the CONTINUEs after it
    // hold is still refused.
    const QByteArray cut = Continued(0x0207, {}, latin, 8224, {false});
    const std::pair<const char *, QByteArray> refused[] = {
        {"no CONTINUE after the record", Formula(0, 0, Result(0)) + Record(0x0207, U16(100) + char(0) + QByteArray(10, 'a'))},
        {"the last CONTINUE missing", Formula(0, 0, Result(0)) + cut.left(cut.lastIndexOf(QByteArray::fromHex("3c00")))},
        {"a CONTINUE without its flags byte", Formula(0, 0, Result(0)) + Record(0x0207, U16(3) + char(0) + "ab") + Record(0x003C, {})},
    };
    for (const auto &[what, records] : refused) {
        SCOPED_TRACE(what);
        const QString file = WithBytes("cut.xls", Compound("Workbook", Stream(0x0600, {}, {Sheet8("T", records + Number(0, 1, 3))})));
        EXPECT_EQ(ErrorText<platform::Exception>([&] { OfficeFiles().ReadSheet(file, QString()); }),
                  "Incorrect XLS file " + file + ": the workbook has a text longer than its record");
    }
}

// Without a sheet name the workbook's active sheet loads: the selected tab
// of its first window, counted over every sheet, charts and macro sheets
// too; the first worksheet when that tab is none.
TEST_F(LegacyWorkbooks, WithoutANameTheActiveSheetIsRead)
{
    using namespace biff;
    const auto window = [](quint16 tab) {
        return Record(0x003D, U16(0) + U16(0) + U16(10000) + U16(8000) + U16(0x38) + U16(tab) + U16(0) + U16(1) + U16(600));
    };
    const auto sheet = [](const char *name) { return Sheet8(name, LabelText(0, 0, QString::fromLatin1(name))); };
    const TSheet chart{Text(QStringLiteral("Chart1"), 1), 2, 0x0020, Number(0, 0, 1), 0};
    const TSheet macro{Text(QStringLiteral("Macro1"), 1), 1, 0x0040, Number(0, 0, 3), 0};
    // The older form names its sheets without a flags byte.
    const auto older = [](const char *name) {
        return TSheet{char(std::strlen(name)) + QByteArray(name), 0, 0x0010, Record(0x0204, Cell(0, 0) + U16(quint16(std::strlen(name))) + name), 0};
    };
    struct Case {
        const char *what;
        QString streamName;
        QByteArray stream;
        const char *active;
    };
    const Case cases[] = {
        {"the second of five", "Workbook",
         Stream(0x0600, window(1), {sheet("One"), sheet("Two"), sheet("Three"), sheet("Four"), sheet("Five")}), "Two"},
        {"the second of two", "Workbook", Stream(0x0600, window(1), {sheet("One"), sheet("Two")}), "Two"},
        {"the first", "Workbook", Stream(0x0600, window(0), {sheet("One"), sheet("Two")}), "One"},
        {"a chart before it counts", "Workbook", Stream(0x0600, window(2), {chart, sheet("One"), sheet("Two")}), "Two"},
        {"a macro sheet before it counts", "Workbook", Stream(0x0600, window(3), {sheet("One"), macro, chart, sheet("Two")}), "Two"},
        {"a chart selected: the first worksheet", "Workbook", Stream(0x0600, window(1), {sheet("One"), chart, sheet("Two")}), "One"},
        {"a tab past the list: the first worksheet", "Workbook", Stream(0x0600, window(9), {chart, sheet("One"), sheet("Two")}), "One"},
        {"no window: the first worksheet", "Workbook", Stream(0x0600, {}, {chart, sheet("One"), sheet("Two")}), "One"},
        {"the first window decides", "Workbook", Stream(0x0600, window(2) + window(0), {sheet("One"), sheet("Two"), sheet("Three")}), "Three"},
        {"the older form", "Book", Stream(0x0500, window(1), {older("One"), older("Two")}), "Two"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = WithBytes("active.xls", Compound(c.streamName, c.stream));
        EXPECT_EQ(ByCell(OfficeFiles().ReadSheet(file, QString())), (QHash<QString, QString>{{"A1", QString::fromLatin1(c.active)}}));
        EXPECT_EQ(ByCell(OfficeFiles().ReadSheet(file, QStringLiteral("One"))), (QHash<QString, QString>{{"A1", "One"}}))
            << "a name still chooses";
    }
}
