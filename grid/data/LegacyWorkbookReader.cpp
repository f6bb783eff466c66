#include "grid/data/LegacyWorkbookReader.h"

#include "grid/data/CellAddress.h"
#include "grid/data/GridFileCommon.h"

#include "platform/core/Files.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <freexl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace grid::office {

namespace {

// BIFF8 bounds: 65536 rows of 256 columns.
constexpr unsigned kBiffMaxRows = 65536;
constexpr unsigned kBiffMaxColumns = 256;
// The library makes room for every cell a sheet declares, about 16 bytes
// each, as it opens the file: a few kilobytes declaring several whole
// sheets would take a gigabyte. All sheets together may declare as many
// cells as one whole sheet holds (256 MB at most).
constexpr qint64 kMaxDeclaredCells = qint64(kBiffMaxRows) * kBiffMaxColumns;

QString LibraryError(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("the file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("too large to read");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return QStringLiteral("the compound document's header is damaged");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("the compound document is cut short");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return QStringLiteral("the compound document's sector chains are damaged");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("the compound document holds no workbook");
    case FREEXL_BIFF_INVALID_BOF:
        return QStringLiteral("the workbook's records are damaged");
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
        return QStringLiteral("the workbook's string table is damaged");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("the workbook has no such sheet");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("the workbook's texts are in an unknown or broken character set");
    case FREEXL_ILLEGAL_CELL_ROW_COL:
        return QStringLiteral("the workbook has a cell outside its sheet");
    case FREEXL_ILLEGAL_RK_VALUE:
        return QStringLiteral("the workbook has a damaged number");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("the workbook is damaged or crafted");
    default:
        return QStringLiteral("the legacy workbook cannot be read (error %1)").arg(code);
    }
}

void Check(int code)
{
    if (code != FREEXL_OK)
        throw EOfficeFileError(LibraryError(code));
}

// Closes a handle the library gave, also after a failed open (which may
// have allocated).
struct THandle {
    const void *Handle = nullptr;
    ~THandle()
    {
        if (Handle)
            freexl_close(Handle);
    }
};

unsigned Info(const void *handle, unsigned short what)
{
    unsigned value = 0;
    Check(freexl_get_info(handle, what, &value));
    return value;
}

double DaysOf(const QDate &date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

double DayFraction(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// A date, date-time or time the library gives as ISO text.
QString DateValueText(unsigned char type, const char *text)
{
    const QString value = QString::fromUtf8(text);
    if (type == FREEXL_CELL_DATE) {
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (date.isValid())
            return DateTimeText(DaysOf(date));
    } else if (type == FREEXL_CELL_DATETIME) {
        const QDateTime when = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (when.isValid())
            return DateTimeText(DaysOf(when.date()) + DayFraction(when.time()));
    } else {
        const QTime time = QTime::fromString(value, QStringLiteral("HH:mm:ss"));
        if (time.isValid())
            return DateTimeText(DayFraction(time));
    }
    throw EOfficeFileError(QStringLiteral("the workbook has a date that cannot be read: \"%1\"").arg(value));
}

// The compound document's directory and workbook streams, walked before
// the library reads them: the library copies each entry's name by the
// length the entry states, into room for the 32 characters a name may
// have. Raises for a name longer than that and for a chain of sectors that
// leaves the file or loops.
class TCompoundDirectory {
public:
    explicit TCompoundDirectory(const QString &fileName) : m_file(fileName)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw EOfficeFileError(QStringLiteral("the file cannot be opened: %1").arg(m_file.errorString()));
        m_header = m_file.read(512);
        if (m_header.size() < 512)
            throw EOfficeFileError(QStringLiteral("the compound document is cut short"));
        const quint16 shift = U16(m_header, 0x1E);
        if (shift != 9 && shift != 12)
            throw EOfficeFileError(QStringLiteral("the compound document's header is damaged"));
        m_sectorSize = 1 << shift;
        m_sectors = std::max<qint64>(0, m_file.size() / m_sectorSize - 1);
    }

    void CheckNames()
    {
        quint32 sector = U32(m_header, 0x30);
        for (qint64 walked = 0; sector != kEndOfChain; ++walked) {
            if (walked > m_sectors)
                throw EOfficeFileError(QStringLiteral("the compound document's sector chains are damaged"));
            const QByteArray entries = Sector(sector);
            for (int at = 0; at + 128 <= entries.size(); at += 128) {
                const quint16 nameBytes = U16(entries, at + 0x40);
                if (nameBytes > 64)
                    throw EOfficeFileError(QStringLiteral("the compound document has a damaged directory entry"));
                const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entries.constData() + at),
                                                        std::max(0, nameBytes / 2 - 1));
                const quint8 type = quint8(entries[at + 0x42]);
                if (type == 5 && m_root.Size < 0)
                    m_root = {U32(entries, at + 0x74), U32(entries, at + 0x78)};
                else if (type == 2 && (name == u"Workbook" || name == u"Book"))
                    m_workbooks.push_back({U32(entries, at + 0x74), U32(entries, at + 0x78)});
            }
            sector = Next(sector);
        }
    }

    // The workbook streams' bytes (a BIFF8 "Workbook", a BIFF5 "Book").
    std::vector<QByteArray> Workbooks()
    {
        std::vector<QByteArray> streams;
        for (const TStream &stream : m_workbooks)
            streams.push_back(stream.Size < U32(m_header, 0x38) ? MiniStream(stream) : Stream(stream));
        return streams;
    }

private:
    static constexpr quint32 kEndOfChain = 0xFFFFFFFEu;

    static quint16 U16(const QByteArray &b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
    static quint32 U32(const QByteArray &b, int at) { return quint32(U16(b, at)) | quint32(U16(b, at + 2)) << 16; }

    QByteArray Sector(quint32 sector)
    {
        if (qint64(sector) >= m_sectors || !m_file.seek((qint64(sector) + 1) * m_sectorSize))
            throw EOfficeFileError(QStringLiteral("the compound document is cut short or its sector chains are damaged"));
        const QByteArray bytes = m_file.read(m_sectorSize);
        if (bytes.size() != m_sectorSize)
            throw EOfficeFileError(QStringLiteral("the compound document is cut short"));
        return bytes;
    }

    // The FAT sector holding the entry of sector: from the header's 109
    // entries, then along the chain of further allocation index sectors.
    quint32 FatSector(quint32 index)
    {
        if (index < 109)
            return U32(m_header, 0x4C + 4 * int(index));
        index -= 109;
        const quint32 perSector = quint32(m_sectorSize / 4 - 1);
        quint32 difat = U32(m_header, 0x44);
        for (qint64 walked = 0; index >= perSector; ++walked) {
            if (walked > m_sectors)
                throw EOfficeFileError(QStringLiteral("the compound document's sector chains are damaged"));
            difat = U32(Sector(difat), int(perSector) * 4);
            index -= perSector;
        }
        return U32(Sector(difat), int(index) * 4);
    }

    quint32 Next(quint32 sector)
    {
        const quint32 perSector = quint32(m_sectorSize / 4);
        return U32(Sector(FatSector(sector / perSector)), int(sector % perSector) * 4);
    }

    struct TStream {
        quint32 Start = 0;
        qint64 Size = -1;
    };

    // A stream in whole sectors along its chain, cut to its size.
    QByteArray Stream(const TStream &stream)
    {
        if (stream.Size > m_file.size())
            throw EOfficeFileError(QStringLiteral("the compound document is cut short or its sector chains are damaged"));
        QByteArray bytes;
        quint32 sector = stream.Start;
        for (qint64 walked = 0; bytes.size() < stream.Size; ++walked) {
            if (walked > m_sectors || sector == kEndOfChain)
                throw EOfficeFileError(QStringLiteral("the compound document is cut short or its sector chains are damaged"));
            bytes += Sector(sector);
            sector = Next(sector);
        }
        return bytes.left(stream.Size);
    }

    // A small stream, in 64-byte pieces of the root entry's stream along
    // the small allocation table.
    QByteArray MiniStream(const TStream &stream)
    {
        const QByteArray container = Stream(m_root);
        const qint64 tableSize = qint64(U32(m_header, 0x40)) * m_sectorSize;
        const QByteArray table = Stream({U32(m_header, 0x3C), std::min<qint64>(tableSize, m_file.size())});
        const int piece = 1 << std::min<int>(U16(m_header, 0x20), 12);
        QByteArray bytes;
        quint32 at = stream.Start;
        for (qint64 walked = 0; bytes.size() < stream.Size; ++walked) {
            if (walked > container.size() / piece || qint64(at + 1) * piece > container.size()
                || qint64(at) * 4 + 4 > table.size())
                throw EOfficeFileError(QStringLiteral("the compound document is cut short or its sector chains are damaged"));
            bytes += container.mid(qsizetype(at) * piece, piece);
            at = U32(table, int(at) * 4);
        }
        return bytes.left(stream.Size);
    }

    QFile m_file;
    TStream m_root;
    std::vector<TStream> m_workbooks;
    QByteArray m_header;
    int m_sectorSize = 512;
    qint64 m_sectors = 0;
};

[[noreturn]] void DamagedStrings()
{
    throw EOfficeFileError(QStringLiteral("the workbook's string table is damaged"));
}

// The shared string table (its record and the continuing ones, joined;
// ends: where each record's part ends): every string must lie within it,
// the library copies each by the length it states. A string's characters
// may go on in the next part, which then begins with a new flags byte.
void CheckStrings(const QByteArray &table, const std::vector<qsizetype> &ends)
{
    if (table.size() < 8)
        DamagedStrings();
    const auto byte = [&](qsizetype at) {
        if (at >= table.size())
            DamagedStrings();
        return quint8(table[at]);
    };
    const auto u16 = [&](qsizetype at) { return quint32(byte(at) | byte(at + 1) << 8); };
    const quint32 count = u16(4) | u16(6) << 16;
    qsizetype at = 8;
    size_t part = 0;
    for (quint32 i = 0; i < count; ++i) {
        quint32 chars = u16(at);
        quint8 flags = byte(at + 2);
        at += 3;
        qint64 extra = 0;
        if (flags & 0x08) {
            extra += qint64(u16(at)) * 4;
            at += 2;
        }
        if (flags & 0x04) {
            extra += qint64(u16(at) | u16(at + 2) << 16);
            at += 4;
        }
        while (chars > 0) {
            while (part < ends.size() && ends[part] <= at)
                ++part;
            if (part == ends.size())
                DamagedStrings();
            const qsizetype width = (flags & 0x01) ? 2 : 1;
            const quint32 here = quint32(std::min<qint64>(chars, (ends[part] - at) / width));
            at += qsizetype(here) * width;
            chars -= here;
            if (chars > 0) {
                // The characters go on after the part's end, behind a new
                // flags byte.
                at = ends[part];
                flags = byte(at);
                ++at;
            }
        }
        at += extra;
        if (at > table.size())
            DamagedStrings();
    }
}

// The records of a workbook stream: the library makes room for the cells
// each sheet's dimensions declare as soon as it reads them (and does not
// always free it when it gives up later), breaks on a sheet that gives its
// dimensions twice, and trusts the lengths its texts state (shared
// strings, number formats, sheet names, text cells).
void CheckRecords(const QByteArray &stream, qint64 maxCells)
{
    const auto u16 = [&](qsizetype at) { return quint32(quint8(stream[at]) | quint8(stream[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    // Whether the string at the offset in a record's body lies within the
    // record: its length of lengthBytes, a flags byte in BIFF8 (bit 0: two
    // bytes a character), its characters.
    bool biff8 = true;
    const auto fits = [&](qsizetype body, quint16 length, int offset, int lengthBytes) {
        const int header = lengthBytes + (biff8 ? 1 : 0);
        if (offset + header > length)
            return false;
        const quint32 chars = lengthBytes == 1 ? quint8(stream[body + offset]) : u16(body + offset);
        const int width = biff8 && (quint8(stream[body + offset + lengthBytes]) & 0x01) ? 2 : 1;
        return offset + header + qint64(chars) * width <= length;
    };
    int dimensions = 0;
    qint64 cells = 0;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = quint16(u16(at));
        const quint16 length = quint16(u16(at + 2));
        // A record that runs past the stream's end hides what follows
        // from this walk, and the library still finds sheets after it.
        if (at + 4 + length > stream.size())
            throw EOfficeFileError(QStringLiteral("the workbook's records are damaged"));
        const qsizetype body = at + 4;
        bool stringFits = true;
        if (type == 0x0809) { // a substream begins: BIFF8 or BIFF5
            dimensions = 0;
            biff8 = length < 2 || u16(body) >= 0x0600;
        } else if (type == 0x041E) { // a number format
            stringFits = fits(body, length, 2, biff8 ? 2 : 1);
        } else if (type == 0x0085) { // a sheet's name
            stringFits = fits(body, length, 6, 1);
        } else if (type == 0x0204 || type == 0x00D6) { // a text cell
            stringFits = fits(body, length, 6, 2);
        } else if (type == 0x0207) { // a formula's text
            stringFits = fits(body, length, 0, 2);
        } else if (type == 0x0200 || (type == 0x0000 && length >= 8)) {
            // Dimensions: BIFF2's record is type 0 (zero-length type-0
            // records are the padding after a stream's end).
            if (++dimensions > 1)
                throw EOfficeFileError(QStringLiteral("the workbook has a sheet that gives its dimensions twice"));
            // BIFF8: rows as 32 bits (14 bytes); BIFF5: as 16 (10 bytes).
            // The library reads the form of the stream's version whatever
            // the record's length, so the check reads that form too.
            const bool wide = type == 0x0200 && biff8;
            if ((wide ? 12 : 8) > length)
                throw EOfficeFileError(QStringLiteral("the workbook's records are damaged"));
            const quint32 lastRow = wide ? u32(body + 4) : u16(body + 2);
            const quint32 lastCol = u16(body + (wide ? 10 : 6));
            if (lastRow > kBiffMaxRows || lastCol > kBiffMaxColumns)
                throw EOfficeFileError(QStringLiteral("the workbook has a sheet of %1 rows and %2 columns, more than the format holds")
                                           .arg(lastRow)
                                           .arg(lastCol));
            cells += qint64(lastRow) * lastCol;
        } else if (type == 0x00FC) {
            QByteArray table = stream.mid(at + 4, length);
            std::vector<qsizetype> ends{table.size()};
            qsizetype next = at + 4 + length;
            while (next + 4 <= stream.size() && quint8(stream[next]) == 0x3C && quint8(stream[next + 1]) == 0) {
                const quint16 more = quint16(quint8(stream[next + 2]) | quint8(stream[next + 3]) << 8);
                table += stream.mid(next + 4, more);
                ends.push_back(table.size());
                next += 4 + more;
            }
            CheckStrings(table, ends);
        }
        if (!stringFits)
            throw EOfficeFileError(QStringLiteral("the workbook has a text longer than its record"));
        at += 4 + length;
    }
    if (cells > maxCells)
        throw EOfficeFileError(QStringLiteral("the workbook's sheets declare %1 cells, more than %2").arg(cells).arg(maxCells));
}

} // namespace

bool IsCompoundDocument(const QByteArray &head)
{
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

TLegacyWorkbookReader::TLegacyWorkbookReader(const QString &fileName)
    : TLegacyWorkbookReader(fileName, std::min(kMaxFileCells, kMaxDeclaredCells))
{
}

TLegacyWorkbookReader::TLegacyWorkbookReader(const QString &fileName, qint64 maxCells)
{
    if (platform::PathAbsent(fileName))
        throw EOfficeFileError(QStringLiteral("the file does not exist"));
    const QFileInfo info(fileName);
    if (!info.isFile())
        throw EOfficeFileError(QStringLiteral("the path is not a file"));
    if (info.size() > kMaxGridFileBytes)
        throw EOfficeFileError(QStringLiteral("the file is larger than %1 bytes").arg(kMaxGridFileBytes));
    {
        TCompoundDirectory document(fileName);
        document.CheckNames();
        for (const QByteArray &stream : document.Workbooks())
            CheckRecords(stream, maxCells);
    }
    const QByteArray path = QFile::encodeName(fileName);

    // First the sheets and their declared sizes alone: the full open makes
    // room for every declared cell.
    {
        THandle probe;
        Check(freexl_open_info(path.constData(), &probe.Handle));
        const unsigned sheets = Info(probe.Handle, FREEXL_BIFF_SHEET_COUNT);
        if (sheets == 0)
            throw EOfficeFileError(QStringLiteral("The workbook has no sheet"));
        qint64 cells = 0;
        for (unsigned i = 0; i < sheets; ++i) {
            const char *name = nullptr;
            Check(freexl_get_worksheet_name(probe.Handle, static_cast<unsigned short>(i), &name));
            Check(freexl_select_active_worksheet(probe.Handle, static_cast<unsigned short>(i)));
            unsigned rows = 0;
            unsigned short cols = 0;
            Check(freexl_worksheet_dimensions(probe.Handle, &rows, &cols));
            if (rows > kBiffMaxRows || cols > kBiffMaxColumns)
                throw EOfficeFileError(QStringLiteral("the sheet \"%1\" declares %2 rows and %3 columns, more than the format holds")
                                           .arg(QString::fromUtf8(name))
                                           .arg(rows)
                                           .arg(cols));
            cells += qint64(rows) * cols;
            m_names.append(QString::fromUtf8(name));
        }
        if (cells > maxCells)
            throw EOfficeFileError(QStringLiteral("the workbook's sheets declare %1 cells, more than %2").arg(cells).arg(maxCells));
    }
    THandle full;
    Check(freexl_open(path.constData(), &full.Handle));
    if (Info(full.Handle, FREEXL_BIFF_SHEET_COUNT) != unsigned(m_names.size()))
        throw EOfficeFileError(QStringLiteral("the workbook's sheets changed while it was read"));
    m_handle = full.Handle;
    full.Handle = nullptr;
}

TLegacyWorkbookReader::~TLegacyWorkbookReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

int TLegacyWorkbookReader::FindSheet(const QString &name) const
{
    return int(m_names.lastIndexOf(name));
}

TSheetContent TLegacyWorkbookReader::ReadSheet(int index)
{
    if (index < 0 || index >= m_names.size())
        throw EOfficeFileError(QStringLiteral("The workbook has no sheet %1").arg(index + 1));
    Check(freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)));
    unsigned rows = 0;
    unsigned short cols = 0;
    Check(freexl_worksheet_dimensions(m_handle, &rows, &cols));
    if (rows > kBiffMaxRows || cols > kBiffMaxColumns)
        throw EOfficeFileError(QStringLiteral("the sheet \"%1\" is larger than the format holds").arg(m_names[index]));
    // The library turns serial days into dates itself, in the workbook's
    // date system.
    TSheetContent content;
    int firstCol = 0;
    int lastCol = 0;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue value;
            Check(freexl_get_cell_value(m_handle, r, c, &value));
            if (value.type == FREEXL_CELL_NULL)
                continue; // most cells of a large range: nothing made for them
            TSheetValue cell;
            cell.Row = int(r) + 1;
            cell.Col = int(c) + 1;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.Text = QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                if (!std::isfinite(value.value.double_value))
                    throw EOfficeFileError(QStringLiteral("the workbook has a number cell %1 that is not finite")
                                               .arg(RangeReference(cell.Col, cell.Row, cell.Col, cell.Row)));
                cell.Text = NumberText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.Text = value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.Text = DateValueText(value.type, value.value.text_value ? value.value.text_value : "");
                break;
            default:
                throw EOfficeFileError(QStringLiteral("the workbook has a cell %1 of an unknown kind")
                                           .arg(RangeReference(cell.Col, cell.Row, cell.Col, cell.Row)));
            }
            firstCol = firstCol == 0 ? cell.Col : std::min(firstCol, cell.Col);
            lastCol = std::max(lastCol, cell.Col);
            content.Values.push_back(std::move(cell));
        }
    }
    if (content.Values.empty())
        content.UsedRange = RangeAddress(1, 1, 1, 1);
    else
        content.UsedRange = RangeAddress(firstCol, content.Values.front().Row, lastCol, content.Values.back().Row);
    return content;
}

} // namespace grid::office
