/*
 * Shared machinery for reading and writing office zip packages. DecodePart turns a part's bytes
 * into a TPartText that remembers the encoding and byte order mark, so EncodePart can write an
 * edited part back the same way. TPartReader walks a part's elements over QXmlStreamReader and
 * keeps its own element depth, which ReadText and SkipElement use to find the end that matches a
 * start; it fails with EOfficeFileError on a document type, an unresolved entity, malformed XML or
 * nesting past kMaxXmlDepth. PackageMain reads the package's own relationships, whose internal
 * targets are resolved to part names, and classifies the main part by ContentTypeOf. The rest
 * writes the fixed parts of a new package and converts text to and from the formats' _xHHHH_
 * escapes and hand-written XML.
 */
#include "grid/data/OfficeXml.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace grid::office {

namespace {

bool IsHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "_x" + four hex digits + "_" at i.
bool EscapeAt(const QString &text, qsizetype i)
{
    // An escape is seven characters long, so a match needs i + 7 <= size. For example, "_x000D_"
    // at 0 in a seven-character text passes (0 + 7 is not greater than 7).
    if (i + 7 > text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (qsizetype k = 2; k < 6; ++k)
        if (!IsHex(text[i + k]))
            return false;
    return true;
}

// Upper-case hex, zero-padded to four digits: 0x0D gives "_x000D_".
QString Hex4(ushort code)
{
    return QStringLiteral("_x") + QString::number(code, 16).toUpper().rightJustified(4, u'0') + u'_';
}

} // namespace

// Default-constructed limits, so the package bounds are whatever TZipLimits sets by default.
platform::TZipLimits PackageLimits()
{
    return platform::TZipLimits{};
}

// The byte order mark picks the decoder and is stripped before decoding; without a mark the bytes
// are read as UTF-8. The three marks share no prefix, so the order of the tests does not matter.
TPartText DecodePart(const QString &partName, const QByteArray &bytes)
{
    TPartText part;
    QByteArray body = bytes;
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        part.ByteOrderMark = true;
        body = bytes.mid(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        part.ByteOrderMark = part.Utf16 = true;
        encoding = QStringDecoder::Utf16LE;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        part.ByteOrderMark = part.Utf16 = part.BigEndian = true;
        encoding = QStringDecoder::Utf16BE;
        body = bytes.mid(2);
    }
    QStringDecoder decoder(encoding);
    part.Text = decoder.decode(body);
    // Invalid byte sequences for the chosen encoding reject the whole part rather than decoding to
    // replacement characters.
    if (decoder.hasError())
        throw EOfficeFileError(QStringLiteral("The part %1 is not valid %2 text")
                                   .arg(partName, part.Utf16 ? QStringLiteral("UTF-16") : QStringLiteral("UTF-8")));
    // The declaration may name the encoding; only the two the formats allow
    // are read.
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']*)["'])"));
    // Only a declaration at the very start of the text, after optional blanks, is checked; a part
    // with no declaration is accepted as decoded.
    const QRegularExpressionMatch m = declaration.match(part.Text);
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        const bool utf8 = name == u"utf-8" || name == u"utf8";
        const bool utf16 = name.startsWith(u"utf-16");
        // The name is compared in lower case. Any name other than UTF-8 or UTF-16 fails, for
        // example "ISO-8859-1". So does a UTF-16 declaration in a part that had no UTF-16 mark and
        // was therefore decoded as UTF-8. A UTF-8 declaration in a part with a UTF-16 mark is let
        // through.
        if ((!utf8 && !utf16) || (utf16 && !part.Utf16))
            throw EOfficeFileError(QStringLiteral("The part %1 is in the encoding %2, which is not read").arg(partName, m.captured(1)));
    }
    return part;
}

QByteArray EncodePart(const TPartText &part)
{
    QByteArray out;
    if (part.Utf16) {
        QStringEncoder encoder(part.BigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE);
        // The mark is written here by hand, and only when the part was read with one.
        out = part.ByteOrderMark ? (part.BigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) : QByteArray();
        out += QByteArray(encoder.encode(part.Text));
        return out;
    }
    if (part.ByteOrderMark)
        out = "\xEF\xBB\xBF";
    out += part.Text.toUtf8();
    return out;
}

TPartReader::TPartReader(const QString &partName, const QString &text)
    : m_partName(partName), m_text(text), m_reader(text)
{
    // With namespace processing on, Name() and attribute names are local names and namespace URIs
    // are available; the text is also kept in m_text for TagStart.
    m_reader.setNamespaceProcessing(true);
}

void TPartReader::Fail(const QString &what) const
{
    throw EOfficeFileError(QStringLiteral("The part %1 %2").arg(m_partName, what));
}

void TPartReader::Check()
{
    // Fail never returns, so these cases need no break.
    switch (m_reader.tokenType()) {
    case QXmlStreamReader::DTD:
        Fail(QStringLiteral("declares a document type, which is not read"));
    case QXmlStreamReader::EntityReference:
        Fail(QStringLiteral("refers to an undeclared entity"));
    case QXmlStreamReader::Invalid:
        Fail(QStringLiteral("is not well-formed XML (line %1: %2)").arg(m_reader.lineNumber()).arg(m_reader.errorString()));
    default:
        break;
    }
}

bool TPartReader::Next()
{
    // Depth is lowered only on the call after an end tag. While the reader sits on an end, Depth()
    // still equals the depth of its start. For example, in <a><b/></a> the start and end of b both
    // report 2, and the end of a reports 1.
    if (m_reader.isEndElement())
        --m_depth;
    // Character data, comments and processing instructions are passed over; only element starts
    // and ends are returned.
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        Check();
        if (m_reader.isStartElement()) {
            if (++m_depth > kMaxXmlDepth)
                Fail(QStringLiteral("nests its elements more than %1 deep").arg(kMaxXmlDepth));
            return true;
        }
        if (m_reader.isEndElement())
            return true;
    }
    // The reader stops on an error, so a premature end of the part is reported here rather than
    // returning false.
    if (m_reader.hasError())
        Fail(QStringLiteral("is not well-formed XML (line %1: %2)").arg(m_reader.lineNumber()).arg(m_reader.errorString()));
    return false;
}

QString TPartReader::Attribute(QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    // With namespace processing, a.name() is the local name; requiring an empty prefix excludes
    // "w:val" when asking for "val".
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == localName && a.prefix().isEmpty())
            return a.value().toString();
    return {};
}

qint64 TPartReader::TagStart() const
{
    // Attribute values cannot hold "<", so the last one before the end of
    // the tag starts it.
    return m_text.lastIndexOf(u'<', Offset() - 1);
}

QString TPartReader::AnyAttribute(QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    // The first attribute with that local name wins, whatever its namespace or lack of one.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == localName)
            return a.value().toString();
    return {};
}

QXmlStreamAttribute TPartReader::RelationshipIdAttribute() const
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    // Matching the namespace URI by its ending accepts any relationships namespace rather than one
    // fixed URI.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
            return a;
    // A default-constructed attribute, whose value and namespace read as empty in RelationshipId
    // and RelationshipNamespace.
    return {};
}

QString TPartReader::RelationshipNamespace() const
{
    return RelationshipIdAttribute().namespaceUri().toString();
}

QString TPartReader::RelationshipId() const
{
    return RelationshipIdAttribute().value().toString();
}

QString TPartReader::ReadText()
{
    QString text;
    // Called on a start element; the depth recorded here identifies that element's own end among
    // nested ones.
    const int depth = m_depth;
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        Check();
        // CDATA sections also report as characters, so their text is included.
        if (m_reader.isCharacters()) {
            text += m_reader.text();
        } else if (m_reader.isStartElement()) {
            if (++m_depth > kMaxXmlDepth)
                Fail(QStringLiteral("nests its elements more than %1 deep").arg(kMaxXmlDepth));
        } else if (m_reader.isEndElement()) {
            // Returning without lowering the depth keeps the convention of Next, which lowers it
            // on its next call from this end tag.
            if (m_depth == depth)
                return text;
            --m_depth;
        }
    }
    // Reached when the part ends before the element closes; Fail never returns, so no value is
    // needed.
    Fail(QStringLiteral("is not well-formed XML (line %1: %2)").arg(m_reader.lineNumber()).arg(m_reader.errorString()));
}

void TPartReader::SkipElement()
{
    // On an end tag, or before the first element, the reader stays where it is.
    if (!IsStart())
        return;
    const int depth = m_depth;
    // For example, from <a> at depth 2, a child reaches 3 and closes at 3; the end that reports 2
    // is a's own.
    while (Next())
        if (IsEnd() && m_depth == depth)
            return;
    Fail(QStringLiteral("ends in the middle of an element"));
}

QString RelationshipsPartName(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    // A name without a slash sits at the package root, so its relationships part is "_rels/" +
    // name + ".rels".
    const QString folder = slash < 0 ? QString() : partName.left(slash + 1);
    const QString name = slash < 0 ? partName : partName.mid(slash + 1);
    return folder + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

QString ResolvePartName(const QString &sourcePart, const QString &target)
{
    // Percent escapes are decoded first, so "a%20b.xml" names the part "a b.xml".
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    if (path.startsWith(u'/')) {
        path = path.mid(1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(u'/');
        path = (slash < 0 ? QString() : sourcePart.left(slash + 1)) + path;
    }
    QStringList segments;
    // Empty and "." segments are dropped, which also collapses "//". For example, from
    // "xl/workbook.xml" the target "../docProps/app.xml" becomes xl, then removed, then
    // docProps/app.xml.
    for (const QString &s : path.split(u'/')) {
        if (s.isEmpty() || s == u".")
            continue;
        if (s == u"..") {
            // A ".." with nothing left to remove, such as "../../x" from "xl/workbook.xml", would
            // leave the package root.
            if (segments.isEmpty())
                throw EOfficeFileError(QStringLiteral("A relationship of %1 leads out of the package: %2")
                                           .arg(sourcePart.isEmpty() ? QStringLiteral("the package") : sourcePart, target));
            segments.removeLast();
            continue;
        }
        segments.append(s);
    }
    // A target such as "/" resolves to nothing and is rejected rather than naming the root.
    if (segments.isEmpty())
        throw EOfficeFileError(QStringLiteral("A relationship of %1 names no part: \"%2\"")
                                   .arg(sourcePart.isEmpty() ? QStringLiteral("the package") : sourcePart, target));
    return segments.join(u'/');
}

QList<TRelationship> ReadRelationships(platform::TZipReader &zip, const QString &partName)
{
    QList<TRelationship> rels;
    const QString relsName = RelationshipsPartName(partName);
    if (!zip.Contains(relsName))
        return rels;
    const TPartText text = DecodePart(relsName, zip.Read(relsName));
    TPartReader reader(relsName, text.Text);
    while (reader.Next()) {
        // Relationship elements are matched by local name wherever they appear; other elements are
        // passed over.
        if (!reader.IsStart() || reader.Name() != u"Relationship")
            continue;
        TRelationship rel;
        rel.Id = reader.Attribute(u"Id");
        rel.Type = reader.Attribute(u"Type");
        // Only the TargetMode "External", in any case, keeps the target unresolved. An exception
        // from ResolvePartName for any internal target fails the whole read.
        rel.External = reader.Attribute(u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0;
        const QString target = reader.Attribute(u"Target");
        rel.Target = rel.External ? target : ResolvePartName(partName, target);
        rels.append(rel);
    }
    return rels;
}

const TRelationship *FindRelationship(const QList<TRelationship> &rels, QStringView typeSuffix)
{
    // Relationships are searched in file order; external ones never match.
    for (const TRelationship &rel : rels)
        if (!rel.External && rel.Type.endsWith(typeSuffix))
            return &rel;
    return nullptr;
}

QString ContentTypeOf(platform::TZipReader &zip, const QString &partName)
{
    const QString typesName = QStringLiteral("[Content_Types].xml");
    if (!zip.Contains(typesName))
        return {};
    const TPartText text = DecodePart(typesName, zip.Read(typesName));
    TPartReader reader(typesName, text.Text);
    const qsizetype dot = partName.lastIndexOf(u'.');
    // An extension counts only when its dot is in the last path segment: "xl/a.b/c" has none and
    // can match no Default.
    const QString extension = dot < 0 || partName.indexOf(u'/', dot) >= 0 ? QString() : partName.mid(dot + 1);
    QString byDefault;
    while (reader.Next()) {
        if (!reader.IsStart())
            continue;
        if (reader.Name() == u"Override") {
            QString name = reader.Attribute(u"PartName");
            if (name.startsWith(u'/'))
                name = name.mid(1);
            // The first matching Override wins at once, compared case-insensitively after its
            // leading "/" is removed.
            if (name.compare(partName, Qt::CaseInsensitive) == 0)
                return reader.Attribute(u"ContentType");
        } else if (reader.Name() == u"Default" && !extension.isEmpty()
                   && reader.Attribute(u"Extension").compare(extension, Qt::CaseInsensitive) == 0) {
            // A Default is kept but not returned yet, since an Override later in the file still
            // takes precedence; with several matching Defaults the last one wins.
            byDefault = reader.Attribute(u"ContentType");
        }
    }
    return byDefault;
}

QString EscapeOfficeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const ushort u = c.unicode();
        // Control characters other than tab and LF are escaped, CR included ("\r" becomes
        // "_x000D_"), as are U+FFFE and U+FFFF.
        bool escape = (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
        if (c.isHighSurrogate()) {
            // A valid surrogate pair is copied whole; a high or low surrogate on its own is
            // escaped by its code unit.
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
                continue;
            }
            escape = true;
        } else if (c.isLowSurrogate()) {
            escape = true;
        }
        if (escape) {
            out += Hex4(u);
        } else if (EscapeAt(text, i)) {
            // A literal escape keeps its text: its underscore is escaped.
            out += QStringLiteral("_x005F_");
        } else {
            out += c;
        }
    }
    return out;
}

QString UnescapeOfficeText(const QString &text)
{
    // Fast path: without "_x" no escape can be present.
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // Escapes are consumed left to right, seven characters at a time, and the decoded
        // character is never rescanned. This is why "_x005F_" followed by "x0041_" yields
        // "_x0041_" and not "A".
        if (EscapeAt(text, i)) {
            out += QChar(ushort(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 7;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QByteArray XmlPart(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

QByteArray ContentTypesPart(const QList<std::pair<QString, QString>> &overrides)
{
    // The rels and xml defaults come first; the overrides follow in the order given, with part
    // names written as given.
    return XmlPart([&](QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("Types"));
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        w.writeEmptyElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        w.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        w.writeEmptyElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        w.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        for (const auto &[part, type] : overrides) {
            w.writeEmptyElement(QStringLiteral("Override"));
            w.writeAttribute(QStringLiteral("PartName"), part);
            w.writeAttribute(QStringLiteral("ContentType"), type);
        }
        w.writeEndElement();
    });
}

QString RelationshipType(const QString &name)
{
    // The relationship namespace written here is a fixed one; readers match types by suffix
    // through FindRelationship.
    return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") + name;
}

QByteArray PackageRelationshipsPart(const QString &mainPart)
{
    // The single relationship always has the id rId1.
    return XmlPart([&](QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("Relationships"));
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        w.writeEmptyElement(QStringLiteral("Relationship"));
        w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
        w.writeAttribute(QStringLiteral("Type"), RelationshipType(QStringLiteral("officeDocument")));
        w.writeAttribute(QStringLiteral("Target"), mainPart);
        w.writeEndElement();
    });
}

QString XmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        // Tab, LF and CR become character references so that they survive in attribute values,
        // where an XML parser would normalise them to spaces.
        case u'\t': out += QStringLiteral("&#9;"); break;
        case u'\n': out += QStringLiteral("&#10;"); break;
        case u'\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace grid::office

namespace grid::office {

TPackageMain PackageMain(platform::TZipReader &zip)
{
    // The empty part name selects the package's own relationships, "_rels/.rels".
    const QList<TRelationship> rels = ReadRelationships(zip, QString());
    const TRelationship *main = FindRelationship(rels, u"/officeDocument");
    if (!main)
        throw EOfficeFileError(QStringLiteral("The package names no main part (its _rels/.rels is missing or empty)"));
    if (!zip.Contains(main->Target))
        throw EOfficeFileError(QStringLiteral("The package's main part %1 is missing").arg(main->Target));
    TPackageMain result;
    result.Part = main->Target;
    result.ContentType = ContentTypeOf(zip, main->Target);
    // Content types are compared in lower case against the main-part types of workbooks and
    // documents, covering the macro-enabled and template variants; anything else stays Other.
    const QString type = result.ContentType.toLower();
    if (type.contains(u"spreadsheetml.sheet.main") || type.contains(u"spreadsheetml.template.main")
        || type.startsWith(u"application/vnd.ms-excel.sheet.macroenabled.main")
        || type.startsWith(u"application/vnd.ms-excel.template.macroenabled.main"))
        result.Kind = TPackageKind::Workbook;
    else if (type.contains(u"wordprocessingml.document.main") || type.contains(u"wordprocessingml.template.main")
             || type.startsWith(u"application/vnd.ms-word.document.macroenabled.main")
             || type.startsWith(u"application/vnd.ms-word.template.macroenabledtemplate.main"))
        result.Kind = TPackageKind::Document;
    return result;
}

QString PackageKindText(const TPackageMain &main)
{
    switch (main.Kind) {
    case TPackageKind::Workbook: return QStringLiteral("a workbook");
    case TPackageKind::Document: return QStringLiteral("a word-processing document");
    case TPackageKind::Other: break;
    }
    // Other packages are described from their content type, with presentations named specially.
    if (main.ContentType.contains(u"presentationml"))
        return QStringLiteral("a presentation");
    return main.ContentType.isEmpty() ? QStringLiteral("a package of unknown content")
                                      : QStringLiteral("a package of the type %1").arg(main.ContentType);
}

} // namespace grid::office
