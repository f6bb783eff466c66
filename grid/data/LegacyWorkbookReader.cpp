#include "grid/data/LegacyWorkbookReader.h"

#include "grid/data/CellAddress.h"
#include "grid/data/GridFileCommon.h"

#include "platform/core/Files.h"

#include <QFile>
#include <QFileInfo>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace grid::office {

namespace {

// The record types read.
enum : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kCodePage = 0x0042,
    kDateMode = 0x0022,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kLabel = 0x0204,
    kLabelSst = 0x00FD,
    kRString = 0x00D6,
    kNumber = 0x0203,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kBoolErr = 0x0205,
    kFormula = 0x0006,
    kString = 0x0207,
    kWindow1 = 0x003D,
};

// A substream's kind, as its BOF record gives it.
constexpr quint16 kWorksheetStream = 0x0010;
// A sheet's kind, as the workbook's sheet list gives it.
constexpr quint8 kWorksheetEntry = 0;
// The format holds 256 columns.
constexpr int kBiffMaxColumns = 256;

[[noreturn]] void DamagedRecords()
{
    throw EOfficeFileError(QStringLiteral("the workbook's records are damaged"));
}

[[noreturn]] void LongText()
{
    throw EOfficeFileError(QStringLiteral("the workbook has a text longer than its record"));
}

[[noreturn]] void DamagedStrings()
{
    throw EOfficeFileError(QStringLiteral("the workbook's string table is damaged"));
}

[[noreturn]] void BrokenCharacters()
{
    throw EOfficeFileError(QStringLiteral("the workbook's texts are in an unknown or broken character set"));
}

quint16 U16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 U32(const QByteArray &b, qsizetype at)
{
    return quint32(U16(b, at)) | quint32(U16(b, at + 2)) << 16;
}

double F64(const QByteArray &b, qsizetype at)
{
    const quint64 bits = quint64(U32(b, at)) | quint64(U32(b, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number in the record's compact form: the upper 30 bits of a double or
// a signed integer, perhaps in hundredths.
double RkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

// One record of the stream: its type and where its body lies.
struct TRecord {
    quint16 Type = 0;
    qsizetype Body = 0;
    quint16 Length = 0;
    qsizetype End() const { return Body + Length; }
};

// The record at the offset (the stream's records were all checked to lie
// within it).
TRecord RecordAt(const QByteArray &stream, qsizetype at)
{
    return {U16(stream, at), at + 4, U16(stream, at + 2)};
}

// The iconv name of a workbook's code page.
QByteArray CodePageName(int codePage)
{
    switch (codePage) {
    case 367:
        return "ASCII";
    case 10000:
    case 32768:
        return "MACINTOSH";
    case 32769:
        return "CP1252";
    case 1361:
        return "JOHAB";
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// The compound document's directory and its workbook stream. Raises for an
// entry whose name claims more than the 32 characters a name may have and
// for a chain of sectors that leaves the file or loops.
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
                QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entries.constData() + at),
                                                  std::max(0, nameBytes / 2 - 1));
                // A length that counts NULs after the name: the name ends
                // at the first.
                if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0)
                    name.truncate(nul);
                const quint8 type = quint8(entries[at + 0x42]);
                if (type == 5 && m_root.Size < 0)
                    m_root = {U32(entries, at + 0x74), U32(entries, at + 0x78)};
                // Writers differ in the names' letter case ("BOOK").
                else if (type == 2 && m_workbook.Size < 0 && name.compare(u"Workbook", Qt::CaseInsensitive) == 0)
                    m_workbook = {U32(entries, at + 0x74), U32(entries, at + 0x78)};
                else if (type == 2 && m_book.Size < 0 && name.compare(u"Book", Qt::CaseInsensitive) == 0)
                    m_book = {U32(entries, at + 0x74), U32(entries, at + 0x78)};
            }
            sector = Next(sector);
        }
    }

    // The workbook stream's bytes: the newer form's "Workbook" where there
    // is one (a file may hold both forms), else the older form's "Book"
    // (book is then true).
    QByteArray Workbook(bool &book)
    {
        book = m_workbook.Size < 0;
        const TStream &stream = book ? m_book : m_workbook;
        if (stream.Size < 0)
            throw EOfficeFileError(QStringLiteral("the compound document holds no workbook"));
        return stream.Size < U32(m_header, 0x38) ? MiniStream(stream) : Stream(stream);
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
    TStream m_workbook;
    TStream m_book;
    QByteArray m_header;
    int m_sectorSize = 512;
    qint64 m_sectors = 0;
};

// The shared string table (its record and the continuing ones, joined;
// ends: where each record's part ends), in order. A string's characters
// may go on in the next part, which then begins with a new flags byte.
// The table may end before the count its header gives (some writers count
// wrong): the strings present are read. A string cut short is a fault.
QStringList ReadStrings(const QByteArray &table, const std::vector<qsizetype> &ends)
{
    if (table.size() < 8)
        DamagedStrings();
    const quint32 count = U32(table, 4);
    QStringList strings;
    qsizetype at = 8;
    size_t part = 0;
    const auto need = [&](qsizetype bytes) {
        if (at + bytes > table.size())
            DamagedStrings();
    };
    for (quint32 i = 0; i < count && at < table.size(); ++i) {
        need(3);
        quint32 chars = U16(table, at);
        quint8 flags = quint8(table[at + 2]);
        at += 3;
        qint64 extra = 0;
        if (flags & 0x08) { // formatting runs after the characters
            need(2);
            extra += qint64(U16(table, at)) * 4;
            at += 2;
        }
        if (flags & 0x04) { // phonetic data after them
            need(4);
            extra += qint64(U32(table, at));
            at += 4;
        }
        QString text;
        while (chars > 0) {
            while (part < ends.size() && ends[part] <= at)
                ++part;
            if (part == ends.size())
                DamagedStrings();
            const qsizetype width = (flags & 0x01) ? 2 : 1;
            const quint32 here = quint32(std::min<qint64>(chars, (ends[part] - at) / width));
            if (width == 2) {
                for (quint32 c = 0; c < here; ++c)
                    text += QChar(U16(table, at + 2 * qsizetype(c)));
            } else {
                text += QLatin1String(table.constData() + at, qsizetype(here));
            }
            at += qsizetype(here) * width;
            chars -= here;
            if (chars > 0) {
                // The characters go on after the part's end, behind a new
                // flags byte.
                at = ends[part];
                need(1);
                flags = quint8(table[at]);
                ++at;
            }
        }
        at += extra;
        if (at > table.size())
            DamagedStrings();
        strings.append(text);
    }
    return strings;
}

} // namespace

bool IsCompoundDocument(const QByteArray &head)
{
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

void TLegacyWorkbookReader::TConverterClose::operator()(void *converter) const
{
    iconv_close(static_cast<iconv_t>(converter));
}

TLegacyWorkbookReader::TLegacyWorkbookReader(const QString &fileName) : TLegacyWorkbookReader(fileName, kMaxFileCells)
{
}

TLegacyWorkbookReader::TLegacyWorkbookReader(const QString &fileName, qint64 maxCells) : m_maxCells(maxCells)
{
    if (platform::PathAbsent(fileName))
        throw EOfficeFileError(QStringLiteral("the file does not exist"));
    const QFileInfo info(fileName);
    if (!info.isFile())
        throw EOfficeFileError(QStringLiteral("the path is not a file"));
    if (info.size() > kMaxGridFileBytes)
        throw EOfficeFileError(QStringLiteral("the file is larger than %1 bytes").arg(kMaxGridFileBytes));
    bool book = false;
    {
        TCompoundDirectory document(fileName);
        document.CheckNames();
        m_stream = document.Workbook(book);
    }
    // Every record lies within the stream, so the reads below only check
    // each record's own length. Fewer than four bytes left over are the
    // padding some writers leave.
    for (qsizetype at = 0; at + 4 <= m_stream.size();) {
        const TRecord record = RecordAt(m_stream, at);
        if (record.End() > m_stream.size())
            DamagedRecords();
        at = record.End();
    }
    if (m_stream.size() < 4 || U16(m_stream, 0) != kBof || RecordAt(m_stream, 0).Length < 4)
        DamagedRecords();
    // The workbook's first BOF gives the form's version; only where it
    // gives neither (an odd writer's version) does the stream's name
    // decide. A sheet's own BOF does not: some writers mark the older
    // form's sheets with the newer version.
    const quint16 version = U16(m_stream, 4);
    if (version >= 0x0600)
        m_biff8 = true;
    else if (version >= 0x0500)
        m_biff8 = false;
    else
        m_biff8 = !book;
    ReadGlobals();
    if (m_sheets.isEmpty())
        throw EOfficeFileError(QStringLiteral("The workbook has no sheet"));
}

TLegacyWorkbookReader::~TLegacyWorkbookReader() = default;

void TLegacyWorkbookReader::ReadGlobals()
{
    // The workbook's own records run from its BOF to the first EOF. The
    // code page and the encryption first: they decide how the rest reads.
    qsizetype end = m_stream.size();
    for (qsizetype at = 0; at + 4 <= m_stream.size();) {
        const TRecord r = RecordAt(m_stream, at);
        at = r.End();
        if (r.Type == kEof) {
            end = at;
            break;
        }
        if (r.Type == kFilePass)
            throw EOfficeFileError(QStringLiteral("the workbook is encrypted (protected by a password), which is not read"));
        if (r.Type == kCodePage && r.Length >= 2)
            m_codePage = U16(m_stream, r.Body);
    }
    std::vector<quint16> xfFormats;
    std::vector<std::pair<quint16, QString>> formats;
    // The selected tab counts every sheet of the list, charts and macro
    // sheets too.
    int selectedTab = 0;
    int tab = 0;
    bool windowSeen = false;
    for (qsizetype at = 0; at + 4 <= end;) {
        const TRecord r = RecordAt(m_stream, at);
        at = r.End();
        switch (r.Type) {
        case kDateMode:
            if (r.Length >= 2)
                m_date1904 = U16(m_stream, r.Body) == 1;
            break;
        case kWindow1:
            // The first window's selected tab is the workbook's active
            // sheet.
            if (r.Length >= 12 && !windowSeen)
                selectedTab = U16(m_stream, r.Body + 10);
            windowSeen = true;
            break;
        case kFormat: {
            if (r.Length < 2)
                DamagedRecords();
            qsizetype text = r.Body + 2;
            const quint16 id = U16(m_stream, r.Body);
            formats.emplace_back(id, RecordText(r.End(), text, m_biff8 ? 2 : 1));
            break;
        }
        case kXf:
            if (r.Length < 4)
                DamagedRecords();
            xfFormats.push_back(U16(m_stream, r.Body + 2));
            break;
        case kBoundSheet: {
            if (r.Length < 6)
                DamagedRecords();
            qsizetype text = r.Body + 6;
            TSheet sheet{RecordText(r.End(), text, 1), qsizetype(U32(m_stream, r.Body))};
            const qsizetype bof = sheet.Offset;
            if (bof + 4 > m_stream.size() || U16(m_stream, bof) != kBof)
                throw EOfficeFileError(QStringLiteral("the workbook's sheet \"%1\" is not where the workbook says").arg(sheet.Name));
            const TRecord sheetBof = RecordAt(m_stream, bof);
            if (sheetBof.End() > m_stream.size() || sheetBof.Length < 4)
                DamagedRecords();
            // Chart, macro and module sheets are not worksheets: neither
            // listed nor read.
            if (quint8(m_stream[r.Body + 5]) == kWorksheetEntry && U16(m_stream, sheetBof.Body + 2) == kWorksheetStream) {
                if (tab == selectedTab)
                    m_active = int(m_sheets.size());
                m_sheets.append(sheet);
            }
            ++tab;
            break;
        }
        case kSst: {
            QByteArray table = m_stream.mid(r.Body, r.Length);
            std::vector<qsizetype> ends{table.size()};
            for (qsizetype next = r.End(); next + 4 <= m_stream.size() && U16(m_stream, next) == kContinue;) {
                const TRecord more = RecordAt(m_stream, next);
                table += m_stream.mid(more.Body, more.Length);
                ends.push_back(table.size());
                next = more.End();
            }
            m_strings = ReadStrings(table, ends);
            break;
        }
        default:
            break;
        }
    }
    // What each cell format shows: the code of a format the workbook gives
    // (the last of its id), else the built-in one of the id.
    m_xfDates.reserve(xfFormats.size());
    for (const quint16 id : xfFormats) {
        QString code;
        for (const auto &[formatId, formatCode] : formats)
            if (formatId == id)
                code = formatCode;
        m_xfDates.push_back(IsDateNumberFormat(id, code));
    }
}

QString TLegacyWorkbookReader::RecordText(qsizetype end, qsizetype &at, int lengthBytes, bool continued)
{
    if (at + lengthBytes + (m_biff8 ? 1 : 0) > end)
        LongText();
    qsizetype chars = lengthBytes == 1 ? quint8(m_stream[at]) : U16(m_stream, at);
    at += lengthBytes;
    // The newer form: a flags byte, bit 0 for two bytes a character (else
    // the Latin-1 byte of each).
    bool wide = m_biff8 && (quint8(m_stream[at++]) & 0x01);
    QString text;
    for (;;) {
        const qsizetype width = wide ? 2 : 1;
        const qsizetype here = std::min(chars, (end - at) / width);
        if (wide) {
            const qsizetype from = text.size();
            text.resize(from + here);
            for (qsizetype c = 0; c < here; ++c)
                text[from + c] = QChar(U16(m_stream, at + 2 * c));
        } else {
            text += Text8(m_stream.constData() + at, here);
        }
        at += here * width;
        chars -= here;
        if (chars == 0)
            return text;
        // A long text (a formula's text result, a label) goes on in the
        // CONTINUE records after its own; in the newer form each begins
        // with a flags byte of its own, as in the string table.
        if (!continued || end + 4 > m_stream.size() || U16(m_stream, end) != kContinue)
            LongText();
        const TRecord more = RecordAt(m_stream, end);
        // A sheet's walk may have started inside a record: its own checks
        // hold only for the records it met.
        if (more.End() > m_stream.size())
            DamagedRecords();
        at = more.Body;
        end = more.End();
        if (m_biff8) {
            if (at >= end)
                LongText();
            wide = quint8(m_stream[at++]) & 0x01;
        }
    }
}

QString TLegacyWorkbookReader::Text8(const char *bytes, qsizetype count)
{
    // The newer form's single bytes are Latin-1; so are the older form's
    // in ASCII alone, whatever the code page.
    if (m_biff8 || std::all_of(bytes, bytes + count, [](char c) { return quint8(c) < 0x80; }))
        return QString::fromLatin1(bytes, count);
    if (!m_converter) {
        const iconv_t converter = iconv_open("UTF-16LE", CodePageName(m_codePage).constData());
        if (converter == iconv_t(-1))
            throw EOfficeFileError(QStringLiteral("the workbook's texts are in the code page %1, which is not read").arg(m_codePage));
        m_converter.reset(converter);
    }
    const iconv_t converter = static_cast<iconv_t>(m_converter.get());
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    QString text;
    char *in = const_cast<char *>(bytes);
    size_t inLeft = size_t(count);
    QByteArray out(count * 4 + 4, Qt::Uninitialized);
    while (inLeft > 0) {
        char *o = out.data();
        size_t outLeft = size_t(out.size());
        const size_t done = iconv(converter, &in, &inLeft, &o, &outLeft);
        const qsizetype produced = (out.size() - qsizetype(outLeft)) / 2;
        for (qsizetype c = 0; c < produced; ++c)
            text += QChar(U16(out, 2 * c));
        if (done != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            BrokenCharacters();
        // A byte the code page leaves undefined, or a character cut off at
        // the end: shown as the replacement character, as other programs
        // do.
        text += QChar(QChar::ReplacementCharacter);
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return text;
}

QString TLegacyWorkbookReader::NumberCellText(double number, quint16 xf) const
{
    return SheetNumberText(number, xf < m_xfDates.size() && m_xfDates[xf], m_date1904);
}

int TLegacyWorkbookReader::FindSheet(const QString &name) const
{
    for (qsizetype i = m_sheets.size() - 1; i >= 0; --i)
        if (m_sheets[i].Name == name)
            return int(i);
    return -1;
}

QStringList TLegacyWorkbookReader::WorksheetNames() const
{
    QStringList names;
    for (const TSheet &sheet : m_sheets)
        names.append(sheet.Name);
    return names;
}

TSheetContent TLegacyWorkbookReader::ReadSheet(int index)
{
    if (index < 0 || index >= m_sheets.size())
        throw EOfficeFileError(QStringLiteral("The workbook has no sheet %1").arg(index + 1));
    const TSheet &sheet = m_sheets[index];
    TSheetContent content;
    // A formula whose stored result is a text: the text is the record that
    // follows it (before any other cell).
    bool pending = false;
    quint16 pendingRow = 0;
    quint16 pendingCol = 0;
    const auto add = [&](quint16 row, quint32 col, QString text, bool error) {
        pending = false;
        if (col >= quint32(kBiffMaxColumns))
            throw EOfficeFileError(QStringLiteral("the workbook has a cell outside its sheet (row %1, column %2)").arg(row + 1).arg(col + 1));
        if (text.isEmpty() && !error)
            return; // an empty text is no value
        if (qint64(content.Values.size()) >= m_maxCells)
            throw EOfficeFileError(QStringLiteral("the sheet \"%1\" holds more than %2 cells").arg(sheet.Name).arg(m_maxCells));
        content.Values.push_back({int(row) + 1, int(col) + 1, std::move(text), error});
    };
    const auto number = [&](quint16 row, quint32 col, quint16 xf, double value) {
        // A number that is not finite is what a spreadsheet shows as an
        // error: read as one, the rest of the sheet as usual.
        if (!std::isfinite(value))
            add(row, col, QString(), true);
        else
            add(row, col, NumberCellText(value, xf), false);
    };
    // Records of a substream within the sheet (a chart on it) are its own.
    int depth = 0;
    for (qsizetype at = sheet.Offset; at + 4 <= m_stream.size();) {
        const TRecord r = RecordAt(m_stream, at);
        // The records were checked from the stream's start; a sheet's
        // offset may still fall inside one.
        if (r.End() > m_stream.size())
            DamagedRecords();
        at = r.End();
        if (r.Type == kBof) {
            ++depth;
            continue;
        }
        if (r.Type == kEof) {
            if (--depth <= 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        const bool cell = r.Type == kNumber || r.Type == kRk || r.Type == kMulRk || r.Type == kLabel || r.Type == kRString
                          || r.Type == kLabelSst || r.Type == kBoolErr || r.Type == kFormula;
        if (cell && r.Length < 6)
            DamagedRecords();
        const quint16 row = cell ? U16(m_stream, r.Body) : 0;
        const quint16 col = cell ? U16(m_stream, r.Body + 2) : 0;
        const quint16 xf = cell ? U16(m_stream, r.Body + 4) : 0;
        switch (r.Type) {
        case kNumber:
            if (r.Length < 14)
                DamagedRecords();
            number(row, col, xf, F64(m_stream, r.Body + 6));
            break;
        case kRk:
            if (r.Length < 10)
                DamagedRecords();
            number(row, col, xf, RkValue(U32(m_stream, r.Body + 6)));
            break;
        case kMulRk:
            // The first column, then a format and a number for each cell
            // (the last column closes the record).
            for (qsizetype i = 0; 6 + 6 * i + 6 <= r.Length; ++i)
                number(row, quint32(col) + quint32(i), U16(m_stream, r.Body + 4 + 6 * i), RkValue(U32(m_stream, r.Body + 6 + 6 * i)));
            break;
        case kLabel:
        case kRString: {
            qsizetype text = r.Body + 6;
            add(row, col, RecordText(r.End(), text, 2, r.Type == kLabel), false);
            break;
        }
        case kLabelSst: {
            if (r.Length < 10)
                DamagedRecords();
            // An index past the strings the table holds reads empty.
            const quint32 i = U32(m_stream, r.Body + 6);
            add(row, col, i < quint32(m_strings.size()) ? m_strings[qsizetype(i)] : QString(), false);
            break;
        }
        case kBoolErr:
            if (r.Length < 8)
                DamagedRecords();
            if (m_stream[r.Body + 7] != 0)
                add(row, col, QString(), true);
            else
                add(row, col, BooleanText(m_stream[r.Body + 6] != 0), false);
            break;
        case kFormula:
            if (r.Length < 14)
                DamagedRecords();
            // The last result: a number, or behind 0xFFFF in its last two
            // bytes a kind: 0 a text (in the next record), 1 a Boolean, 2
            // an error, 3 an empty text.
            if (U16(m_stream, r.Body + 12) != 0xFFFF) {
                number(row, col, xf, F64(m_stream, r.Body + 6));
            } else if (m_stream[r.Body + 6] == 0) {
                add(row, col, QString(), false);
                pending = true;
                pendingRow = row;
                pendingCol = col;
            } else if (m_stream[r.Body + 6] == 1) {
                add(row, col, BooleanText(m_stream[r.Body + 8] != 0), false);
            } else if (m_stream[r.Body + 6] == 2) {
                add(row, col, QString(), true);
            } else {
                add(row, col, QString(), false);
            }
            break;
        case kString:
            if (pending) {
                qsizetype text = r.Body;
                add(pendingRow, pendingCol, RecordText(r.End(), text, 2, true), false);
            }
            break;
        default:
            break;
        }
    }

    OrderSheetValues(content.Values);
    if (content.Values.empty()) {
        content.UsedRange = RangeAddress(1, 1, 1, 1);
        return content;
    }
    int firstCol = kBiffMaxColumns;
    int lastCol = 0;
    for (const TSheetValue &v : content.Values) {
        firstCol = std::min(firstCol, v.Col);
        lastCol = std::max(lastCol, v.Col);
    }
    content.UsedRange = RangeAddress(firstCol, content.Values.front().Row, lastCol, content.Values.back().Row);
    return content;
}

} // namespace grid::office
