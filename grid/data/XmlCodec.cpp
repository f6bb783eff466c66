/*
 * Writes grid rows as a flat XML file in a chosen encoding, and reads any XML document into a
 * compact flat tree that is then planned onto grid cells. TXmlRowsWriter keeps the whole file as
 * one QString of CRLF lines: the constructor writes the declaration and opens the list, records
 * and fields follow, and Finish closes the list and encodes the text once. ParseXmlDocument feeds
 * reader tokens into TXmlDocument's deques, linking each item as the last child of the innermost
 * open element and counting nodes against a limit. PlanXmlLoad walks the root's children
 * recursively, moving a row and a column offset, and returns the stores with the final grid
 * counts.
 */
#include "grid/data/XmlCodec.h"

#include "grid/data/GridFileCommon.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/CodePage.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

namespace grid {

namespace {

// The encodings the writer knows; Utf16 differs from Utf16LE only in the FF FE byte order mark
// that Encode puts first.
enum class TXmlEncoding { Utf8, Utf16, Utf16LE, Utf16BE, Latin1, Ascii, Windows1252 };

// Trims and lower-cases the name before matching, so " UTF-8" and "Utf8" both give Utf8; for an
// unknown name it answers false and leaves encoding as it was.
bool EncodingOf(const QString &name, TXmlEncoding &encoding)
{
    const QString n = name.trimmed().toLower();
    if (n == u"utf-8" || n == u"utf8")
        encoding = TXmlEncoding::Utf8;
    else if (n == u"utf-16")
        encoding = TXmlEncoding::Utf16;
    else if (n == u"utf-16le")
        encoding = TXmlEncoding::Utf16LE;
    else if (n == u"utf-16be")
        encoding = TXmlEncoding::Utf16BE;
    else if (n == u"iso-8859-1" || n == u"iso8859-1" || n == u"latin1" || n == u"latin-1")
        encoding = TXmlEncoding::Latin1;
    else if (n == u"us-ascii" || n == u"ascii")
        encoding = TXmlEncoding::Ascii;
    else if (n == u"windows-1252" || n == u"cp1252")
        encoding = TXmlEncoding::Windows1252;
    else
        return false;
    return true;
}

// The single byte of a code point in an 8-bit encoding, -1 when it has none.
int SingleByte(TXmlEncoding encoding, char32_t code)
{
    // ASCII and Latin-1 map a code point to itself below 0x80 and 0x100. For windows-1252 the
    // character goes through the platform's ANSI conversion and back, and counts only when the
    // round trip gives the same character, so one replaced by a substitute byte answers -1. Code
    // points above 0xFFFF never fit there, and the UTF encodings fall to the default -1.
    switch (encoding) {
    case TXmlEncoding::Ascii: return code < 0x80 ? int(code) : -1;
    case TXmlEncoding::Latin1: return code < 0x100 ? int(code) : -1;
    case TXmlEncoding::Windows1252: {
        if (code < 0x80)
            return int(code);
        if (code > 0xFFFF)
            return -1;
        const QString one{QChar(char16_t(code))};
        const QByteArray b = platform::AnsiFromString(one);
        return platform::StringFromAnsi(b) == one ? quint8(b[0]) : -1;
    }
    default: return -1;
    }
}

QByteArray Encode(const QString &text, TXmlEncoding encoding)
{
    // UTF-16 output splits each code unit into two bytes, low byte first unless big-endian: "A"
    // gives 41 00, or 00 41 for UTF-16BE. Surrogate pairs pass through as their two units.
    switch (encoding) {
    case TXmlEncoding::Utf8: return text.toUtf8();
    case TXmlEncoding::Utf16:
    case TXmlEncoding::Utf16LE:
    case TXmlEncoding::Utf16BE: {
        QByteArray out;
        if (encoding == TXmlEncoding::Utf16)
            out += "\xFF\xFE";
        const bool big = encoding == TXmlEncoding::Utf16BE;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            out += char(big ? u >> 8 : u & 0xFF);
            out += char(big ? u & 0xFF : u >> 8);
        }
        return out;
    }
    default: break;
    }
    // The 8-bit encodings: a surrogate pair is first joined into one code point so it becomes a
    // single reference, e.g. U+1F600 is written "&#128512;", and "é" in US-ASCII becomes "&#233;".
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = SingleByte(encoding, code);
        if (b >= 0)
            out += char(b);
        else
            out += "&#" + QByteArray::number(quint32(code)) + ';';
    }
    return out;
}

// Used for element names, where a character reference cannot stand in for a character, so any
// character the 8-bit encoding lacks makes the name unusable.
bool Representable(const QString &text, TXmlEncoding encoding)
{
    if (encoding == TXmlEncoding::Utf8 || encoding == TXmlEncoding::Utf16 || encoding == TXmlEncoding::Utf16LE ||
        encoding == TXmlEncoding::Utf16BE)
        return true;
    for (const QChar c : text)
        if (SingleByte(encoding, c.unicode()) < 0)
            return false;
    return true;
}

// Only the five characters listed are replaced; the apostrophe and everything else pass unchanged,
// and characters the target encoding lacks are left for Encode to turn into references.
QString EscapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

// The first character must be a letter or "_", the rest letters, digits, "_", "-" or "."; "x1" and
// "_a.b" pass, "1x", "a b" and the empty name fail. A colon is refused, so no namespace prefix is
// accepted. Letters and digits are judged by Unicode categories, not only ASCII.
bool IsXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!(first.isLetter() || first == u'_'))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

bool XmlCanHold(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Tab, LF, CR and the ranges 0x20 to 0xD7FF and 0xE000 to 0xFFFD are allowed; a high
        // surrogate followed by a low one is a valid supplementary character and skips both units.
        // Other control characters, 0xFFFE, 0xFFFF and an unpaired surrogate answer false.
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

bool IsXmlWriteEncoding(const QString &encoding)
{
    TXmlEncoding e;
    return EncodingOf(encoding, e);
}

TXmlRowsWriter::TXmlRowsWriter(const QString &encoding, const QString &listDescr, const QString &recordDescr)
    : m_encoding(encoding), m_list(listDescr), m_record(recordDescr)
{
    // Both names are checked before the first line is written, so a refused writer holds no
    // partial text. The declaration repeats the encoding as the caller spelled it.
    TXmlEncoding e;
    if (!EncodingOf(encoding, e))
        throw EExtGridError(QStringLiteral("Cannot write the encoding ") + encoding);
    for (const QString &name : {listDescr, recordDescr})
        if (!IsXmlName(name) || !Representable(name, e))
            throw EExtGridError(QStringLiteral("Invalid XML element name ") + name);
    Line(QStringLiteral("<?xml version=\"1.0\" encoding=\"") + encoding + QStringLiteral("\" ?>"));
    Line(u'<' + m_list + u'>');
}

void TXmlRowsWriter::Line(const QString &line)
{
    m_text += line;
    // Every line, the declaration included, ends in CR LF.
    m_text += QLatin1String("\r\n");
}

void TXmlRowsWriter::BeginRecord() { Line(u'<' + m_record + u'>'); }

void TXmlRowsWriter::EndRecord() { Line(QStringLiteral("</") + m_record + u'>'); }

void TXmlRowsWriter::Field(const QString &name, const QString &text)
{
    TXmlEncoding e;
    // The constructor has already accepted m_encoding, so the lookup succeeds here and its answer
    // is not checked.
    EncodingOf(m_encoding, e);
    // The name is checked on every call, since each field carries its own; a refused name throws
    // before any of it reaches m_text. The escaped text and its tags form one CRLF line inside the
    // record BeginRecord opened.
    if (!IsXmlName(name) || !Representable(name, e))
        throw EExtGridError(QStringLiteral("Invalid XML element name ") + name);
    m_text += u'<';
    m_text += name;
    m_text += u'>';
    m_text += EscapeField(text);
    m_text += QLatin1String("</");
    m_text += name;
    m_text += QLatin1String(">\r\n");
}

QByteArray TXmlRowsWriter::Finish()
{
    // The closing tag is appended and the whole text encoded in one pass; until this call nothing
    // has been converted to bytes.
    Line(QStringLiteral("</") + m_list + u'>');
    TXmlEncoding e;
    EncodingOf(m_encoding, e);
    return Encode(m_text, e);
}

// ---- import

const QString &TXmlDocument::TNode::Name() const
{
    // A static empty string, so the reference returned for a text node stays valid.
    static const QString none;
    return IsText() ? none : m_doc->m_names[Item().Name];
}

TXmlDocument::TNode TXmlDocument::TNode::Child(int i) const
{
    // Walks i siblings from the first child; an i at or past the child count gives a null node, a
    // negative i the first child.
    TNode child = FirstChild();
    for (; i > 0 && !child.IsNull(); --i)
        child = child.NextSibling();
    return child;
}

const QString &TXmlDocument::TNode::AttributeName(int i) const
{
    // An element's attributes are stored one after another from FirstAttribute, so attribute i
    // sits at FirstAttribute + i; i must lie within AttributeCount.
    return m_doc->m_names[m_doc->m_attributes[size_t(Item().FirstAttribute + i)].first];
}

const QString &TXmlDocument::TNode::AttributeValue(int i) const
{
    return m_doc->m_attributes[size_t(Item().FirstAttribute + i)].second;
}

QString TXmlDocument::TNode::AllText() const
{
    // Descendant texts are concatenated depth-first; white-space-only texts were dropped at parse
    // time, so indentation between elements does not appear.
    if (IsText())
        return m_doc->m_texts[size_t(Item().Text)];
    QString text;
    for (TNode child = FirstChild(); !child.IsNull(); child = child.NextSibling())
        text += child.AllText();
    return text;
}

QString UnescapeXmlField(const QString &text)
{
    // Text without "$" is returned unchanged; only "$amp;" is replaced, other "$" sequences stay.
    if (!text.contains(u'$'))
        return text;
    QString out = text;
    out.replace(QLatin1String("$amp;"), QLatin1String("&"));
    return out;
}

TXmlDocument ParseXmlDocument(const QByteArray &bytes)
{
    return ParseXmlDocument(bytes, kMaxXmlImportNodes);
}

TXmlDocument ParseXmlDocument(const QByteArray &bytes, qint64 maxNodes)
{
    // Read through a device: the reader then decodes the text a block at a
    // time instead of holding all of it decoded beside the bytes.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    TXmlDocument doc;
    // The open elements, each with its last child so far.
    struct TOpen {
        qint32 Item;
        qint32 LastChild;
    };
    // Elements opened but not yet closed; its size is the nesting depth checked against
    // kMaxXmlDepth.
    std::vector<TOpen> open;
    bool haveRoot = false;
    // The reader may report one run of text in several Characters tokens (around an entity or a
    // CDATA section), so the pieces gather here and become one text node at the next start or end
    // tag.
    QString pendingText;
    // Counted as they come: a file of millions of tiny elements is refused
    // at the limit, not after its whole tree is built.
    qint64 nodes = 0;
    // Throws as soon as the running total passes maxNodes: with maxNodes 10, ten nodes load and
    // the eleventh fails.
    const auto count = [&](qint64 more) {
        nodes += more;
        if (nodes > maxNodes)
            throw platform::Exception(QStringLiteral("The XML document holds more than %1 elements, attributes and texts, "
                                                     "more than the grid imports")
                                          .arg(maxNodes));
    };
    // Element and attribute names repeat: each is held once.
    QHash<QString, qint32> names;
    // m_names and the hash grow together, so the index handed out is the name's position in
    // m_names.
    const auto nameIndex = [&](const QString &name) {
        const auto known = names.constFind(name);
        if (known != names.cend())
            return *known;
        const qint32 index = qint32(doc.m_names.size());
        doc.m_names.append(name);
        names.insert(name, index);
        return index;
    };
    // A new item, linked in as the last child of the innermost open element.
    const auto append = [&](const TXmlDocument::TItem &item) {
        // Items are only appended, in document order; since text outside the document element is
        // never stored, item 0 is always the document element, which Root relies on.
        const qint32 index = qint32(doc.m_items.size());
        doc.m_items.push_back(item);
        if (!open.empty()) {
            TOpen &parent = open.back();
            if (parent.LastChild >= 0)
                doc.m_items[size_t(parent.LastChild)].NextSibling = index;
            else
                doc.m_items[size_t(parent.Item)].FirstChild = index;
            ++doc.m_items[size_t(parent.Item)].ChildCount;
            parent.LastChild = index;
        }
        return index;
    };
    const auto flushText = [&] {
        // Text outside any element is discarded. A kept text is stored untrimmed, so " a " keeps
        // its spaces; only a text that is all white space is dropped, and it does not count
        // towards the limit.
        if (pendingText.isEmpty() || open.empty()) {
            pendingText.clear();
            return;
        }
        if (!pendingText.trimmed().isEmpty()) {
            count(1);
            TXmlDocument::TItem text;
            text.Text = qint32(doc.m_texts.size());
            doc.m_texts.push_back(pendingText);
            append(text);
        }
        pendingText.clear();
    };
    // The reader's error number and line, then where in the line and what
    // is wrong: a number alone tells nobody what to mend.
    const auto fail = [&](int code, const QString &why) -> TXmlDocument {
        // Declared to return TXmlDocument so each call site can read "return fail(...)"; it always
        // throws.
        throw platform::Exception(QStringLiteral("XMLDOM Parsing error %1 on line %2, column %3: %4")
                                      .arg(code)
                                      .arg(reader.lineNumber())
                                      .arg(reader.columnNumber())
                                      .arg(why));
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            flushText();
            // The depth test comes first: with kMaxXmlDepth elements open, one more start tag
            // fails.
            if (open.size() >= size_t(kMaxXmlDepth))
                return fail(int(QXmlStreamReader::NotWellFormedError),
                            QStringLiteral("the elements nest more than %1 deep").arg(kMaxXmlDepth));
            // Skipping keeps the extra element out of the items; the reader's error is then
            // reported after the loop.
            if (haveRoot && open.empty())
                break; // the reader reports a second document element
            const QXmlStreamAttributes attributes = reader.attributes();
            count(1 + attributes.size());
            TXmlDocument::TItem element;
            // The element name is the local name without a prefix, while attribute names keep
            // their qualified form: <a:row a:id="1"> is stored as element "row" with attribute
            // "a:id".
            element.Name = nameIndex(reader.name().toString());
            element.FirstAttribute = qint32(doc.m_attributes.size());
            element.AttributeCount = qint32(attributes.size());
            for (const QXmlStreamAttribute &a : attributes)
                doc.m_attributes.push_back({nameIndex(a.qualifiedName().toString()), a.value().toString()});
            const qint32 index = append(element);
            open.push_back({index, -1});
            haveRoot = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            // Pending text is flushed before the pop, so it becomes a child of the element that is
            // closing.
            flushText();
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                pendingText += reader.text();
            break;
        default:
            break;
        }
    }
    // A reader error is reported before the other two checks, so a malformed document names the
    // reader's own error and position.
    if (reader.hasError())
        return fail(int(reader.error()), reader.errorString());
    if (!haveRoot)
        return fail(int(QXmlStreamReader::PrematureEndOfDocumentError), QStringLiteral("the document has no element"));
    if (!open.empty())
        return fail(int(QXmlStreamReader::PrematureEndOfDocumentError),
                    QStringLiteral("the document ends before its elements are closed"));
    return doc;
}

namespace {

// The column an element named as the grid writes its fields ("FIELD" and
// the field's index) stands for; -1 for any other name. A file the grid
// wrote without its empty cells reads back into the same columns.
qint64 WrittenFieldIndex(const QString &name)
{
    // Accepts "FIELD" followed by one to nine decimal digits, case-sensitive: "FIELD12" gives 12,
    // "FIELD007" gives 7, while "FIELD", "Field3" and "FIELD1x" give -1. Nine digits keep the
    // value far below qint64's range.
    static const QString prefix = QStringLiteral("FIELD");
    const qsizetype digits = name.size() - prefix.size();
    if (digits < 1 || digits > 9 || !name.startsWith(prefix))
        return -1;
    qint64 index = 0;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar ch = name.at(i);
        if (ch < u'0' || ch > u'9')
            return -1;
        index = index * 10 + (ch.unicode() - u'0');
    }
    return index;
}

} // namespace

TXmlLoad PlanXmlLoad(const TXmlDocument &document, const TXmlLoadOptions &o, const QString &fileName)
{
    TXmlLoad load;
    // sc and sr are the start cell; ro and cc are the row and column offsets of the next cell, cc
    // counted within the current record; lv is the nesting level, used under LevelToRow as the
    // column a new row continues at. highCol and highRow start at the start cell, so even an empty
    // document yields counts covering it.
    const qint64 sc = o.StartCol;
    const qint64 sr = o.StartRow;
    qint64 highCol = sc;
    qint64 highRow = sr;
    qint64 ro = 0;
    qint64 cc = 0;
    qint64 lv = 1;
    // Row 0 as the walk has written it so far.
    QHash<qint64, QString> row0;
    const auto headerEmpty = [&](qint64 col) {
        const auto it = row0.constFind(col);
        if (it != row0.cend())
            return it->isEmpty();
        return !o.HeaderEmpty || o.HeaderEmpty(int(col));
    };
    const auto check = [&](qint64 col, qint64 row) {
        // FitsFileLimits takes counts, hence col + 1 and row + 1.
        if (col < 0 || row < 0 || !FitsFileLimits(col + 1, row + 1))
            throw EExtGridError(CorruptFileMessage(fileName));
    };
    const auto store = [&](qint64 col, qint64 row, const QString &text) {
        if (col < 0 || row < 0)
            return; // before the grid's first row: nowhere
        check(col, row);
        load.Stores.push_back({int(col), int(row), text});
        // Remembered so headerEmpty sees this load's own headers.
        if (row == 0)
            row0.insert(col, text);
    };
    // Only attribute values and one-child elements call reach; empty cells and text nodes do not
    // extend the counts, so stores beyond them are erased at the end.
    const auto reach = [&](qint64 col, qint64 row) {
        highCol = std::max(highCol, col);
        highRow = std::max(highRow, row);
    };

    using TNode = TXmlDocument::TNode;
    const std::function<void(const TNode &)> walk = [&](const TNode &n) {
        bool newRow = false;
        // Each attribute takes the next column: its name goes to row 0 as header when asked, its
        // value to the current row. With LevelToRow the children then start on a new row at column
        // lv: a level-1 record with id="7" name="x" fills columns 0 and 1, and its children begin
        // one row down at column 1.
        if (!n.IsText() && n.AttributeCount() > 0) {
            for (int i = 0; i < n.AttributeCount(); ++i) {
                const qint64 col = sc + cc;
                const qint64 row = sr + ro;
                if (o.Headers && headerEmpty(col))
                    store(col, 0, n.AttributeName(i));
                store(col, row, UnescapeXmlField(n.AttributeValue(i)));
                reach(col, row);
                ++cc;
            }
            if (o.LevelToRow) {
                ++ro;
                cc = lv;
                newRow = true;
            }
        }
        if (n.IsText()) {
            // A text node walked as a child of mixed content: it has no
            // children of its own.
            store(sc + cc, sr + ro, QString());
            // It fills one column with an empty text and moves on.
            ++cc;
            return;
        }
        // Several children: under LevelToRow a new row starts at column 0 unless the attributes
        // already began one. lv grows by one per such element and is reset only at the next
        // record.
        if (n.ChildCount() > 1) {
            if (o.LevelToRow && !newRow) {
                ++ro;
                cc = 0;
            }
            ++lv;
            for (TNode child = n.FirstChild(); !child.IsNull(); child = child.NextSibling())
                walk(child);
        } else if (n.ChildCount() == 1) {
            // A record of one field reads as that field: its name counts.
            const TNode named = n.FirstChild().IsText() ? n : n.FirstChild();
            // When the only child is text the element itself carries the name, as in
            // <FIELD3>x</FIELD3>; otherwise the one child element does. A FIELD<n> name moves the
            // column to n.
            if (const qint64 field = WrittenFieldIndex(named.Name()); field >= 0)
                cc = field;
            const qint64 col = sc + cc;
            const qint64 row = sr + ro;
            // The header is the element's own name, stored only with both LoadFieldDescr and
            // Headers and only into an empty header cell.
            if (o.LoadFieldDescr && o.Headers && headerEmpty(col))
                store(col, 0, n.Name());
            QString text = UnescapeXmlField(n.AllText());
            // With QuoteEmptyCells a text of exactly two double quotes is read as an empty cell.
            if (o.QuoteEmptyCells && text == QLatin1String("\"\""))
                text.clear();
            store(col, row, text);
            reach(col, row);
            ++cc;
        } else {
            // A childless element still takes a column holding an empty text, so <FIELD2/> keeps
            // column 2 empty.
            if (const qint64 field = WrittenFieldIndex(n.Name()); field >= 0)
                cc = field;
            store(sc + cc, sr + ro, QString());
            ++cc;
        }
    };

    int q = 0;
    const TNode root = document.Root();
    // Only element children of the root are records; other texts are skipped. Each record starts
    // at column 0 and level 1.
    for (TNode record = root.IsNull() ? root : root.FirstChild(); !record.IsNull(); record = record.NextSibling()) {
        if (record.IsText())
            continue;
        cc = 0;
        lv = 1;
        // Under LevelToRow the first record without attributes starts at row offset -1, because a
        // record with several children moves down one row before storing, which brings it to
        // offset 0.
        if (o.LevelToRow && q == 0 && record.AttributeCount() == 0)
            ro = -1;
        walk(record);
        // Without LevelToRow each record fills exactly one row.
        if (!o.LevelToRow)
            ++ro;
        ++q;
    }
    // The counts cover the farthest value reached: starting at column 1, a record of three fields
    // reaches column 3, so ColCount is 4.
    check(highCol, highRow);
    load.ColCount = int(highCol + 1);
    load.RowCount = int(highRow + 1);
    // Stores the final counts leave out would change nothing.
    std::erase_if(load.Stores, [&](const TXmlLoad::TStore &s) { return s.Col >= load.ColCount || s.Row >= load.RowCount; });
    return load;
}

} // namespace grid
