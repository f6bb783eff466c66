/*
 * Encodes and decodes a grid's cells as a binary stream. The stream is a mark, a version and a
 * header record, then per cell a cell record, optionally a properties record, optionally a graphic
 * record, and a payload record that depends on the graphic's type. Each record is a kind byte, a
 * four-byte little-endian length and a run of properties, each a property id, a type byte and the
 * value. The writer appends to the caller's byte array. ReadCellStream checks each record's kind
 * and position, and each property's id, type and uniqueness, against per-kind tables. It bounds
 * counts by the bytes left and throws EReadError with the byte offset on the first fault.
 */
#include "grid/data/CellStreamCodec.h"

#include "grid/data/GridFileCommon.h"

#include "platform/core/ComponentStream.h"
#include "platform/core/TextBlock.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace grid {

namespace {

// The stream's first eight bytes, compared byte for byte on reading.
constexpr char kMagic[8] = {'S', 'G', 'R', 'D', 'C', 'E', 'L', 'L'};
// The reader accepts this version only.
constexpr quint16 kVersion = 1;

// Each kind may appear only where ReadCellStream expects it. Its name for error messages comes
// from KindName.
enum TRecordKind : quint8 {
    rkHeader = 1,
    rkCell = 2,
    rkProps = 3,
    rkGraphic = 4,
    rkBitmap = 5,
    rkIcon = 6,
    rkPicture = 7,
    rkFilePicture = 8,
    rkStrings = 9,
};

// Encodings are little-endian. Int is 4 bytes and Bool is 1 byte that must be 0 or 1. String is a
// 4-byte count of UTF-16 code units followed by those units. Double is 8 bytes of IEEE bits.
// Bytes, Strings and Ints are a 4-byte count followed by their elements.
enum TPropType : quint8 { ptInt = 1, ptBool = 2, ptString = 3, ptDouble = 4, ptBytes = 5, ptStrings = 6, ptInts = 7 };

// The smallest cell record: its record head and the Col and Row integers.
constexpr qsizetype kMinCellRecord = 5 + 2 * 6;

// ---- writing

class TRecord {
public:
    void Int(quint8 id, qint32 value)
    {
        Head(id, ptInt);
        Put32(quint32(value));
    }
    void Bool(quint8 id, bool value)
    {
        Head(id, ptBool);
        m_data += char(value ? 1 : 0);
    }
    void String(quint8 id, const QString &value)
    {
        Head(id, ptString);
        PutString(value);
    }
    void Double(quint8 id, double value)
    {
        Head(id, ptDouble);
        quint64 bits = 0;
        // Copying the bits avoids reinterpreting the double through a pointer. The reader reverses
        // this with the same memcpy.
        std::memcpy(&bits, &value, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
    }
    void Bytes(quint8 id, const QByteArray &value)
    {
        Head(id, ptBytes);
        Put32(quint32(value.size()));
        m_data += value;
    }
    void Strings(quint8 id, const QStringList &value)
    {
        Head(id, ptStrings);
        Put32(quint32(value.size()));
        for (const QString &s : value)
            PutString(s);
    }
    void Ints(quint8 id, const std::vector<int> &value)
    {
        Head(id, ptInts);
        Put32(quint32(value.size()));
        for (int v : value)
            Put32(quint32(v));
    }
    // Prefixes the accumulated properties with the kind byte and their byte length, which is what
    // the reader's nextRecord expects.
    void WriteTo(QByteArray &out, TRecordKind kind) const
    {
        out += char(kind);
        char b[4];
        qToLittleEndian(quint32(m_data.size()), b);
        out.append(b, 4);
        out += m_data;
    }

private:
    void Head(quint8 id, TPropType type)
    {
        m_data += char(id);
        m_data += char(type);
    }
    void Put32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
    }
    void PutString(const QString &s)
    {
        // The count is in UTF-16 code units, not bytes and not characters.
        Put32(quint32(s.size()));
        for (const QChar c : s) {
            char b[2];
            qToLittleEndian(c.unicode(), b);
            m_data.append(b, 2);
        }
    }
    QByteArray m_data;
};

// ---- reading

[[noreturn]] void Fail(const QString &what, qsizetype at)
{
    // The offset is absolute within the stream, because every TReader adds its base.
    throw platform::EReadError(QStringLiteral("Invalid cell stream: %1 at byte %2").arg(what).arg(at));
}

class TReader {
public:
    // base is the offset of bytes within the whole stream, so a reader over one record's payload
    // still reports positions in the stream.
    TReader(QByteArrayView bytes, qsizetype base) : m_bytes(bytes), m_base(base) {}
    qsizetype Left() const { return m_bytes.size() - m_pos; }
    qsizetype Pos() const { return m_base + m_pos; }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    void Need(qsizetype n, const char *what) const
    {
        // A negative size or one past the remaining bytes fails before anything is read.
        if (n < 0 || Left() < n)
            Fail(QStringLiteral("%1 runs past the end").arg(QLatin1String(what)), Pos());
    }
    quint8 U8(const char *what)
    {
        Need(1, what);
        return quint8(m_bytes[m_pos++]);
    }
    quint16 U16(const char *what)
    {
        Need(2, what);
        const quint16 v = qFromLittleEndian<quint16>(m_bytes.data() + m_pos);
        m_pos += 2;
        return v;
    }
    quint32 U32(const char *what)
    {
        Need(4, what);
        const quint32 v = qFromLittleEndian<quint32>(m_bytes.data() + m_pos);
        m_pos += 4;
        return v;
    }
    QByteArrayView Take(qsizetype n, const char *what)
    {
        Need(n, what);
        const QByteArrayView v = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return v;
    }
    QString String(const char *what)
    {
        const quint32 units = U32(what);
        // The size is checked in 64 bits before any allocation, so a huge count fails instead of
        // allocating.
        if (qint64(units) * 2 > Left())
            Fail(QStringLiteral("%1 runs past the end").arg(QLatin1String(what)), Pos());
        if (units == 0)
            return QString();
        // The uninitialized buffer is filled at once by the little-endian conversion.
        QString s(qsizetype(units), Qt::Uninitialized);
        qFromLittleEndian<quint16>(m_bytes.data() + m_pos, qsizetype(units), s.data());
        m_pos += qsizetype(units) * 2;
        return s;
    }

    // A string's code units in place (little-endian), for a caller that
    // copies them where it keeps them.
    QByteArrayView StringUnits(const char *what, quint32 &units)
    {
        // Returns a view into the stream's own bytes, not a copy. units reports the count in code
        // units.
        units = U32(what);
        if (qint64(units) * 2 > Left())
            Fail(QStringLiteral("%1 runs past the end").arg(QLatin1String(what)), Pos());
        return Take(qsizetype(units) * 2, what);
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_base;
    qsizetype m_pos = 0;
};

// One property of a record being read.
struct TValue {
    quint8 Type = 0;
    qint32 Int = 0;
    bool Bool = false;
    double Double = 0;
    QString Text;
    QByteArray Bytes;
    QStringList Strings;
    std::vector<int> Ints;
};

// Name appears only in error messages. Id and Type are matched against what the stream gives.
struct TPropField {
    quint8 Id;
    TPropType Type;
    const char *Name;
};

// The properties of one record, each checked against the kind's table.
class TRecordValues {
public:
    // Reads properties until the payload ends. Each is stored at the index of its table entry, not
    // at its id. A property never given keeps the default TValue of 0, false or empty, which is
    // what callers read when they skip Has().
    TRecordValues(TReader &payload, const TPropField *fields, size_t count, const char *kind) : m_kind(kind)
    {
        m_values.resize(count);
        m_present.assign(count, false);
        while (!payload.AtEnd()) {
            const qsizetype at = payload.Pos();
            const quint8 id = payload.U8("property id");
            const quint8 type = payload.U8("property type");
            size_t k = 0;
            while (k < count && fields[k].Id != id)
                ++k;
            // An id missing from the kind's table is a fault, not something to skip.
            if (k == count)
                Fail(QStringLiteral("unknown property %1 of a %2 record").arg(id).arg(QLatin1String(kind)), at);
            if (fields[k].Type != type)
                Fail(QStringLiteral("%1 of a %2 record has the wrong type").arg(QLatin1String(fields[k].Name), QLatin1String(kind)), at);
            // The same property given twice is refused.
            if (m_present[k])
                Fail(QStringLiteral("%1 given twice").arg(QLatin1String(fields[k].Name)), at);
            m_present[k] = true;
            TValue &v = m_values[k];
            v.Type = type;
            switch (TPropType(type)) {
            case ptInt:
                v.Int = qint32(payload.U32(fields[k].Name));
                break;
            case ptBool: {
                const quint8 b = payload.U8(fields[k].Name);
                if (b > 1)
                    Fail(QStringLiteral("%1 is no Boolean").arg(QLatin1String(fields[k].Name)), at);
                v.Bool = b == 1;
                break;
            }
            case ptString:
                v.Text = payload.String(fields[k].Name);
                break;
            case ptDouble: {
                const quint64 bits = qFromLittleEndian<quint64>(payload.Take(8, fields[k].Name).data());
                std::memcpy(&v.Double, &bits, sizeof bits);
                // NaN and infinities are refused.
                if (!std::isfinite(v.Double))
                    Fail(QStringLiteral("%1 is no finite number").arg(QLatin1String(fields[k].Name)), at);
                break;
            }
            case ptBytes: {
                const quint32 n = payload.U32(fields[k].Name);
                // Take has already checked the length. toByteArray makes the copy the value keeps.
                v.Bytes = payload.Take(qsizetype(n), fields[k].Name).toByteArray();
                break;
            }
            case ptStrings: {
                const quint32 n = payload.U32(fields[k].Name);
                // Every string takes four bytes at least.
                if (qint64(n) * 4 > payload.Left())
                    Fail(QStringLiteral("%1 runs past the end").arg(QLatin1String(fields[k].Name)), at);
                for (quint32 i = 0; i < n; ++i)
                    v.Strings << payload.String(fields[k].Name);
                break;
            }
            case ptInts: {
                const quint32 n = payload.U32(fields[k].Name);
                // Each integer takes exactly four bytes, so the count is bounded before reserve
                // allocates.
                if (qint64(n) * 4 > payload.Left())
                    Fail(QStringLiteral("%1 runs past the end").arg(QLatin1String(fields[k].Name)), at);
                v.Ints.reserve(n);
                for (quint32 i = 0; i < n; ++i)
                    v.Ints.push_back(qint32(payload.U32(fields[k].Name)));
                break;
            }
            default:
                Fail(QStringLiteral("unknown property type %1").arg(type), at);
            }
        }
    }
    bool Has(size_t k) const { return m_present[k]; }
    const TValue &Value(size_t k) const { return m_values[k]; }
    // An integer inside Min..Max, or a fault.
    int Ranged(size_t k, int min, int max, const TPropField *fields, qsizetype at) const
    {
        const int v = m_values[k].Int;
        if (v < min || v > max)
            Fail(QStringLiteral("%1 of a %2 record is out of range (%3)").arg(QLatin1String(fields[k].Name), QLatin1String(m_kind)).arg(v), at);
        return v;
    }

private:
    const char *m_kind;
    std::vector<TValue> m_values;
    std::vector<bool> m_present;
};

// In each table, the entry for id n sits at index n - 1. This is why the reader asks v.Has(0) for
// id 1, and why the cell fast path indexes kCellFields[id - 1].
const TPropField kHeaderFields[] = {{1, ptInt, "ColCount"},   {2, ptInt, "RowCount"},  {3, ptInts, "ColWidths"},
                                  {4, ptInts, "RowHeights"}, {5, ptBool, "FullGrid"}, {6, ptInt, "ID"}};
const TPropField kCellFields[] = {{1, ptInt, "Col"}, {2, ptInt, "Row"}, {3, ptString, "Cell"}, {4, ptBool, "HasProp"}};
const TPropField kPropFields[] = {
    {1, ptBool, "IsBaseCell"},    {2, ptInt, "CellSpanX"},      {3, ptInt, "CellSpanY"},          {4, ptInt, "Alignment"},
    {5, ptInt, "BorderColor"},    {6, ptInt, "BorderWidth"},    {7, ptInt, "BrushColor"},         {8, ptInt, "BrushColorTo"},
    {9, ptInt, "BrushStyle"},     {10, ptInt, "FontColor"},     {11, ptString, "FontName"},       {12, ptInt, "FontSize"},
    {13, ptInt, "FontStyle"},     {14, ptInt, "Editor"},        {15, ptInt, "GradientDirection"}, {16, ptBool, "ReadOnly"},
    {17, ptInt, "VAlignment"},    {18, ptBool, "WordWrap"},     {19, ptInt, "NodeLevel"},         {20, ptBool, "HasGraphic"}};
const TPropField kGraphicFields[] = {
    {1, ptInt, "CellType"},        {2, ptInt, "CellVAlign"},   {3, ptInt, "CellHAlign"},         {4, ptInt, "CellIndex"},
    {5, ptBool, "CellTransparent"}, {6, ptBool, "CellCreated"}, {7, ptBool, "CellBoolean"},       {8, ptInt, "CellCheckBoxState"},
    {9, ptInt, "CellAngle"},       {10, ptDouble, "CellValue"}, {11, ptInt, "CellErrFrom"},       {12, ptInt, "CellErrLen"},
    {13, ptString, "CellText"}};
const TPropField kImageFields[] = {{1, ptBytes, "Data"}};
const TPropField kFilePictureFields[] = {{1, ptString, "Filename"}, {2, ptInt, "Width"}, {3, ptInt, "Height"}};
const TPropField kStringsFields[] = {{1, ptStrings, "Strings"}};

// The table's length, passed to TRecordValues.
template <size_t N>
constexpr size_t Count(const TPropField (&)[N])
{
    return N;
}

// The cells' texts, copied one after the other into shared blocks of
// characters: a text is a slice of its block (platform::TTextBlock), not a
// heap block of its own.
class TCellTexts {
public:
    QString Add(QByteArrayView units)
    {
        // Two bytes per code unit. An odd trailing byte is dropped.
        const qsizetype size = units.size() / 2;
        if (size == 0)
            return QString();
        // Each text is followed by its terminator.
        if (!m_block || m_block->size() - m_used < size + 1) {
            // A new block holds kBlockChars characters, or more for a longer text. With 32752
            // characters and 32740 used, a 20-character text needs 21 slots, only 12 are free, and
            // a fresh block replaces the current one.
            m_block.emplace(QString(std::max(kBlockChars, size + 1), Qt::Uninitialized));
            m_used = 0;
        }
        // The code units are converted straight into the block at m_used, with no intermediate
        // QString.
        qFromLittleEndian<quint16>(units.data(), size, m_block->Unsliced() + m_used);
        QString text = m_block->Slice(m_used, size);
        // The position moves on by size + 1, leaving the slot after the text unused by the next
        // text.
        m_used += size + 1;
        return text;
    }

private:
    static constexpr qsizetype kBlockChars = 32 * 1024 - 16;
    std::optional<platform::TTextBlock> m_block;
    qsizetype m_used = 0;
};

// Names used only in error messages.
const char *KindName(quint8 kind)
{
    switch (kind) {
    case rkHeader: return "header";
    case rkCell: return "cell";
    case rkProps: return "properties";
    case rkGraphic: return "graphic";
    case rkBitmap: return "bitmap";
    case rkIcon: return "icon";
    case rkPicture: return "picture";
    case rkFilePicture: return "file picture";
    case rkStrings: return "strings";
    default: return "unknown";
    }
}

} // namespace

// The writer and the reader both use this to choose the payload record that follows a graphic
// record, so the two agree on which one comes. A type mapped to None has no payload record.
TCellPayloadKind PayloadKindOf(TCellType type)
{
    switch (type) {
    case ctBitmap:
    case ctBitButton: return TCellPayloadKind::Bitmap;
    case ctIcon: return TCellPayloadKind::Icon;
    case ctRadio:
    case ctImages: return TCellPayloadKind::Strings;
    case ctPicture: return TCellPayloadKind::Picture;
    case ctFilePicture: return TCellPayloadKind::FilePicture;
    default: return TCellPayloadKind::None;
    }
}

// ---- writer

TCellStreamWriter::TCellStreamWriter(QByteArray &out) : m_out(out) {}

// After the version come two zero bytes, which the reader reads and does not check. Empty size
// lists are omitted, and a reader then gets empty vectors.
void TCellStreamWriter::Header(const TCellStreamHeader &header)
{
    m_out.append(kMagic, 8);
    char b[2];
    qToLittleEndian(kVersion, b);
    m_out.append(b, 2);
    m_out.append("\0\0", 2);
    TRecord r;
    r.Int(1, header.ColCount);
    r.Int(2, header.RowCount);
    if (!header.ColWidths.empty())
        r.Ints(3, header.ColWidths);
    if (!header.RowHeights.empty())
        r.Ints(4, header.RowHeights);
    r.Bool(5, header.FullGrid);
    r.Int(6, header.ID);
    r.WriteTo(m_out, rkHeader);
}

// Each property's size is counted here: Col and Row take 6 bytes each (id, type, four bytes), text
// takes 6 + 2 per code unit, and HasProp takes 3. For "Hi" the length is 6 + 6 + 10 + 3 = 25, and
// the array grows by 30 bytes including the 5-byte record head. Empty text is left out entirely.
void TCellStreamWriter::Cell(int col, int row, const QString &text, bool hasProp)
{
    // The most frequent record, written in place.
    const qsizetype textBytes = text.isEmpty() ? 0 : 6 + 2 * text.size();
    const qsizetype length = 6 + 6 + textBytes + 3;
    const qsizetype at = m_out.size();
    // The array is grown once and then written through p. The writes below must fill exactly
    // length bytes.
    m_out.resize(at + 5 + length);
    char *p = m_out.data() + at;
    *p++ = char(rkCell);
    qToLittleEndian(quint32(length), p);
    p += 4;
    const auto putInt = [&](quint8 id, qint32 v) {
        *p++ = char(id);
        *p++ = char(ptInt);
        qToLittleEndian(quint32(v), p);
        p += 4;
    };
    putInt(1, col);
    putInt(2, row);
    if (textBytes > 0) {
        *p++ = char(3);
        *p++ = char(ptString);
        qToLittleEndian(quint32(text.size()), p);
        p += 4;
        qToLittleEndian<quint16>(text.utf16(), text.size(), p);
        p += 2 * text.size();
    }
    *p++ = char(4);
    *p++ = char(ptBool);
    *p++ = char(hasProp ? 1 : 0);
}

// Only fields that hold a value are written, and an empty FontName is dropped. HasGraphic is
// always written, and the reader uses it to expect a graphic record.
void TCellStreamWriter::Props(const TCellStreamProps &p)
{
    TRecord r;
    if (p.IsBaseCell)
        r.Bool(1, *p.IsBaseCell);
    if (p.CellSpanX)
        r.Int(2, *p.CellSpanX);
    if (p.CellSpanY)
        r.Int(3, *p.CellSpanY);
    if (p.Alignment)
        r.Int(4, *p.Alignment);
    if (p.BorderColor)
        r.Int(5, *p.BorderColor);
    if (p.BorderWidth)
        r.Int(6, *p.BorderWidth);
    if (p.BrushColor)
        r.Int(7, *p.BrushColor);
    if (p.BrushColorTo)
        r.Int(8, *p.BrushColorTo);
    if (p.BrushStyle)
        r.Int(9, *p.BrushStyle);
    if (p.FontColor)
        r.Int(10, *p.FontColor);
    if (p.FontName && !p.FontName->isEmpty())
        r.String(11, *p.FontName);
    if (p.FontSize)
        r.Int(12, *p.FontSize);
    if (p.FontStyle)
        r.Int(13, int(*p.FontStyle));
    if (p.Editor)
        r.Int(14, *p.Editor);
    if (p.GradientDirection)
        r.Int(15, *p.GradientDirection);
    if (p.ReadOnly)
        r.Bool(16, *p.ReadOnly);
    if (p.VAlignment)
        r.Int(17, *p.VAlignment);
    if (p.WordWrap)
        r.Bool(18, *p.WordWrap);
    if (p.NodeLevel)
        r.Int(19, *p.NodeLevel);
    r.Bool(20, p.HasGraphic);
    r.WriteTo(m_out, rkProps);
}

// A zero CellValue and an empty CellText are left out, and the reader's absent defaults of 0 and
// empty restore them. The payload record follows immediately when the type has one, even if its
// contents are empty.
void TCellStreamWriter::Graphic(const TCellStreamGraphic &g)
{
    TRecord r;
    r.Int(1, g.CellType);
    r.Int(2, g.CellVAlign);
    r.Int(3, g.CellHAlign);
    r.Int(4, g.CellIndex);
    r.Bool(5, g.CellTransparent);
    r.Bool(6, g.CellCreated);
    r.Bool(7, g.CellBoolean);
    r.Int(8, g.CellCheckBoxState);
    r.Int(9, g.CellAngle);
    if (g.CellValue != 0)
        r.Double(10, g.CellValue);
    r.Int(11, g.CellErrFrom);
    r.Int(12, g.CellErrLen);
    if (!g.CellText.isEmpty())
        r.String(13, g.CellText);
    r.WriteTo(m_out, rkGraphic);

    TRecord payload;
    switch (PayloadKindOf(g.CellType)) {
    case TCellPayloadKind::None: return;
    case TCellPayloadKind::Bitmap:
    case TCellPayloadKind::Icon:
    case TCellPayloadKind::Picture: {
        if (!g.Image.isEmpty())
            payload.Bytes(1, g.Image);
        const TCellPayloadKind kind = PayloadKindOf(g.CellType);
        payload.WriteTo(m_out, kind == TCellPayloadKind::Bitmap ? rkBitmap : kind == TCellPayloadKind::Icon ? rkIcon : rkPicture);
        return;
    }
    case TCellPayloadKind::FilePicture:
        if (!g.FileName.isEmpty())
            payload.String(1, g.FileName);
        payload.Int(2, g.FileWidth);
        payload.Int(3, g.FileHeight);
        payload.WriteTo(m_out, rkFilePicture);
        return;
    case TCellPayloadKind::Strings:
        if (!g.Strings.isEmpty())
            payload.Strings(1, g.Strings);
        payload.WriteTo(m_out, rkStrings);
        return;
    }
}

// ---- reader

TCellStreamBlock ReadCellStream(QByteArrayView bytes, qsizetype &consumed)
{
    // Stays 0 if reading throws. It is set only after a whole block has been read.
    consumed = 0;
    TReader in(bytes, 0);
    const QByteArrayView magic = in.Take(8, "the stream's mark");
    // The view is 8 bytes long here, because Take has already failed on a shorter stream.
    if (std::memcmp(magic.data(), kMagic, 8) != 0)
        Fail(QStringLiteral("not a cell stream"), 0);
    const quint16 version = in.U16("the version");
    if (version != kVersion)
        Fail(QStringLiteral("version %1 is not known").arg(version), 8);
    // Two bytes that are read and ignored, matching the zero bytes the writer puts after the
    // version.
    in.U16("the version");

    // The next record: its kind and a reader over its payload.
    qsizetype recordAt = 0;
    // Records where each record starts for error messages and requires the expected kind. Take
    // advances the outer reader past the whole record, and the returned reader covers only its
    // payload, based at its absolute offset.
    const auto nextRecord = [&](quint8 expected) {
        recordAt = in.Pos();
        const quint8 kind = in.U8("a record");
        if (kind != expected)
            Fail(QStringLiteral("a %1 record where a %2 record belongs").arg(QLatin1String(KindName(kind)), QLatin1String(KindName(expected))), recordAt);
        const quint32 length = in.U32("a record's length");
        const qsizetype at = in.Pos();
        return TReader(in.Take(qsizetype(length), KindName(kind)), at);
    };

    TCellStreamBlock block;
    {
        TReader payload = nextRecord(rkHeader);
        const TRecordValues v(payload, kHeaderFields, Count(kHeaderFields), "header");
        // Without both counts the number of cell records to read is unknown.
        if (!v.Has(0) || !v.Has(1))
            Fail(QStringLiteral("the header lacks its counts"), recordAt);
        TCellStreamHeader &h = block.Header;
        h.ColCount = v.Ranged(0, 0, kMaxFileColumns, kHeaderFields, recordAt);
        h.RowCount = v.Ranged(1, 0, kMaxFileRows, kHeaderFields, recordAt);
        // Every cell of the rectangle has its record: the counts cannot
        // promise more cells than the bytes left could hold.
        const qint64 cells = qint64(h.ColCount) * h.RowCount;
        // Example: 100 by 100 is 10000 cells and needs at least 170000 bytes still present, since
        // each takes 17 or more. The counts must also pass FitsFileLimits.
        if (!FitsFileLimits(h.ColCount, h.RowCount) || cells > in.Left() / kMinCellRecord)
            Fail(QStringLiteral("the header promises %1 cells").arg(cells), recordAt);
        h.ColWidths = v.Value(2).Ints;
        h.RowHeights = v.Value(3).Ints;
        // Size lists may be shorter than the counts but never longer.
        if (qsizetype(h.ColWidths.size()) > h.ColCount || qsizetype(h.RowHeights.size()) > h.RowCount)
            Fail(QStringLiteral("more sizes than columns or rows"), recordAt);
        for (const std::vector<int> *sizes : {&h.ColWidths, &h.RowHeights})
            for (int s : *sizes)
                if (s < 0 || s > kMaxFileCellSize)
                    Fail(QStringLiteral("a size out of range (%1)").arg(s), recordAt);
        // An absent FullGrid reads as false and an absent ID as 0.
        h.FullGrid = v.Has(4) && v.Value(4).Bool;
        h.ID = v.Has(5) ? v.Value(5).Int : 0;
    }

    const qint64 total = qint64(block.Header.ColCount) * block.Header.RowCount;
    // The header's counts are bounded by the bytes present already (a
    // cell record takes kMinCellRecord bytes at least).
    block.Cells.reserve(size_t(total));
    TCellTexts texts;
    // Exactly ColCount * RowCount cell records are read in stream order. A cell's position comes
    // from its own Col and Row, not from the loop index.
    for (qint64 i = 0; i < total; ++i) {
        TCellStreamCell cell;
        bool hasProp = false;
        {
            // The most frequent record, read in place with the same checks
            // as the others.
            TReader payload = nextRecord(rkCell);
            // One bit per property id, bits 1 to 4. The later test for 2u and 4u checks Col and
            // Row.
            unsigned seen = 0;
            while (!payload.AtEnd()) {
                const qsizetype at = payload.Pos();
                const quint8 id = payload.U8("property id");
                const quint8 type = payload.U8("property type");
                // The id is checked before it indexes kCellFields.
                if (id < 1 || id > 4)
                    Fail(QStringLiteral("unknown property %1 of a cell record").arg(id), at);
                if (type != kCellFields[id - 1].Type)
                    Fail(QStringLiteral("%1 of a cell record has the wrong type").arg(QLatin1String(kCellFields[id - 1].Name)), at);
                if (seen & (1u << id))
                    Fail(QStringLiteral("%1 given twice").arg(QLatin1String(kCellFields[id - 1].Name)), at);
                seen |= 1u << id;
                switch (id) {
                case 1:
                case 2: {
                    const qint32 v = qint32(payload.U32(kCellFields[id - 1].Name));
                    // Negative positions are refused. No upper bound is applied here.
                    if (v < 0)
                        Fail(QStringLiteral("%1 of a cell record is out of range (%2)").arg(QLatin1String(kCellFields[id - 1].Name)).arg(v), at);
                    (id == 1 ? cell.Col : cell.Row) = v;
                    break;
                }
                case 3: {
                    quint32 units = 0;
                    // The units go into TCellTexts' shared blocks and not into a string of their
                    // own.
                    const QByteArrayView chars = payload.StringUnits("Cell", units);
                    cell.Text = texts.Add(chars);
                    break;
                }
                case 4: {
                    const quint8 b = payload.U8("HasProp");
                    if (b > 1)
                        Fail(QStringLiteral("HasProp is no Boolean"), at);
                    hasProp = b == 1;
                    break;
                }
                }
            }
            if (!(seen & 2u) || !(seen & 4u))
                Fail(QStringLiteral("a cell record lacks its column or row"), recordAt);
        }
        // A properties record follows only when HasProp was 1. An absent HasProp means none
        // follows.
        if (hasProp) {
            TReader payload = nextRecord(rkProps);
            const TRecordValues v(payload, kPropFields, Count(kPropFields), "properties");
            TCellStreamProps p;
            const auto ranged = [&](size_t k, int min, int max) { return v.Ranged(k, min, max, kPropFields, recordAt); };
            if (v.Has(0))
                p.IsBaseCell = v.Value(0).Bool;
            if (v.Has(1))
                p.CellSpanX = ranged(1, -1, kMaxFileColumns);
            if (v.Has(2))
                p.CellSpanY = ranged(2, -1, kMaxFileRows);
            if (v.Has(3))
                p.Alignment = platform::TAlignment(ranged(3, platform::taLeftJustify, platform::taCenter));
            if (v.Has(4))
                p.BorderColor = v.Value(4).Int;
            if (v.Has(5))
                p.BorderWidth = ranged(5, 0, 255);
            if (v.Has(6))
                p.BrushColor = v.Value(6).Int;
            if (v.Has(7))
                p.BrushColorTo = v.Value(7).Int;
            if (v.Has(8))
                p.BrushStyle = platform::TBrushStyle(ranged(8, platform::bsSolid, platform::bsClear));
            if (v.Has(9))
                p.FontColor = v.Value(9).Int;
            if (v.Has(10))
                p.FontName = v.Value(10).Text;
            if (v.Has(11))
                p.FontSize = ranged(11, -32768, 32767);
            // Any combination of the four lowest bits is accepted.
            if (v.Has(12))
                p.FontStyle = platform::TFontStyles(ranged(12, 0, 15));
            if (v.Has(13))
                p.Editor = TEditorType(ranged(13, edNormal, edMaskEditBtn));
            if (v.Has(14))
                p.GradientDirection = TCellGradientDirection(ranged(14, GradientVertical, GradientHorizontal));
            if (v.Has(15))
                p.ReadOnly = v.Value(15).Bool;
            if (v.Has(16))
                p.VAlignment = TVAlignment(ranged(16, vtaTop, vtaBottom));
            if (v.Has(17))
                p.WordWrap = v.Value(17).Bool;
            if (v.Has(18))
                p.NodeLevel = ranged(18, 0, 65535);
            // A graphic record is expected only when HasGraphic was given as true.
            p.HasGraphic = v.Has(19) && v.Value(19).Bool;
            cell.Props = std::make_unique<TCellStreamProps>(std::move(p));
        }
        if (cell.Props && cell.Props->HasGraphic) {
            TCellStreamGraphic g;
            {
                TReader payload = nextRecord(rkGraphic);
                const TRecordValues v(payload, kGraphicFields, Count(kGraphicFields), "graphic");
                const auto ranged = [&](size_t k, int min, int max) { return v.Ranged(k, min, max, kGraphicFields, recordAt); };
                // The type is required, because it decides which payload record follows.
                if (!v.Has(0))
                    Fail(QStringLiteral("a graphic record lacks its type"), recordAt);
                g.CellType = TCellType(ranged(0, ctBitmap, ctExpand));
                if (v.Has(1))
                    g.CellVAlign = TCellVAlign(ranged(1, vaTop, vaFull));
                if (v.Has(2))
                    g.CellHAlign = TCellHAlign(ranged(2, haLeft, haFull));
                // These may be absent and then read as the defaults 0, false or empty.
                g.CellIndex = v.Value(3).Int;
                g.CellTransparent = v.Value(4).Bool;
                g.CellCreated = v.Value(5).Bool;
                g.CellBoolean = v.Value(6).Bool;
                if (v.Has(7))
                    g.CellCheckBoxState = TCheckBoxState(ranged(7, cbUnchecked, cbGrayed));
                g.CellAngle = v.Value(8).Int;
                g.CellValue = v.Value(9).Double;
                g.CellErrFrom = v.Value(10).Int;
                g.CellErrLen = v.Value(11).Int;
                g.CellText = v.Value(12).Text;
            }
            // The payload record must come next, of the kind the graphic's type selects, and a
            // wrong kind fails in nextRecord.
            switch (PayloadKindOf(g.CellType)) {
            case TCellPayloadKind::None: break;
            case TCellPayloadKind::Bitmap:
            case TCellPayloadKind::Icon:
            case TCellPayloadKind::Picture: {
                const TCellPayloadKind kind = PayloadKindOf(g.CellType);
                TReader payload = nextRecord(kind == TCellPayloadKind::Bitmap ? rkBitmap : kind == TCellPayloadKind::Icon ? rkIcon : rkPicture);
                const TRecordValues v(payload, kImageFields, Count(kImageFields), "picture");
                g.Image = v.Value(0).Bytes;
                break;
            }
            case TCellPayloadKind::FilePicture: {
                TReader payload = nextRecord(rkFilePicture);
                const TRecordValues v(payload, kFilePictureFields, Count(kFilePictureFields), "file picture");
                g.FileName = v.Value(0).Text;
                // Absent sizes read as 0, which lies within range.
                g.FileWidth = v.Ranged(1, 0, kMaxFileCellSize, kFilePictureFields, recordAt);
                g.FileHeight = v.Ranged(2, 0, kMaxFileCellSize, kFilePictureFields, recordAt);
                break;
            }
            case TCellPayloadKind::Strings: {
                TReader payload = nextRecord(rkStrings);
                const TRecordValues v(payload, kStringsFields, Count(kStringsFields), "strings");
                g.Strings = v.Value(0).Strings;
                break;
            }
            }
            cell.Graphic = std::make_unique<TCellStreamGraphic>(std::move(g));
        }
        block.Cells.push_back(std::move(cell));
    }
    // The offset just past the last record of this block. Any bytes after it are left for the
    // caller.
    consumed = in.Pos();
    return block;
}

} // namespace grid
