#pragma once
// The pieces every office package reader and writer shares: the parts'
// XML read with bounds, their text decoded and encoded as it came, the
// package relationships and part names, and the text escapes of the
// formats. QtCore only.

#include "platform/core/SysUtils.h"
#include "platform/zip/ZipArchive.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <utility>

namespace grid::office {

// What is wrong with a package: the reason, without the file's name (the
// caller knows it and says it).
class EOfficeFileError : public platform::Exception {
public:
    using Exception::Exception;
};

// Elements nest at most this deep in any part read.
constexpr int kMaxXmlDepth = 64;

// The bounds of a package read from a file.
platform::TZipLimits PackageLimits();

// A part's text and how it was encoded, so that an edited part is written
// back the same way.
struct TPartText {
    QString Text;
    bool Utf16 = false;
    bool BigEndian = false;
    bool ByteOrderMark = false;
};
// UTF-8 (with or without a byte order mark) or UTF-16 by its mark; a part
// that declares any other encoding raises EOfficeFileError.
TPartText DecodePart(const QString &partName, const QByteArray &bytes);
QByteArray EncodePart(const TPartText &part);

// Reads one part's elements. No document type declaration is accepted (it
// could declare entities), elements nest at most kMaxXmlDepth deep, and
// malformed XML raises EOfficeFileError naming the part. Element and
// attribute names are compared by their local names.
class TPartReader {
public:
    TPartReader(const QString &partName, const QString &text);
    // The next start or end of an element; false at the end of the part.
    bool Next();
    bool IsStart() const { return m_reader.isStartElement(); }
    bool IsEnd() const { return m_reader.isEndElement(); }
    QStringView Name() const { return m_reader.name(); }
    QStringView QualifiedName() const { return m_reader.qualifiedName(); }
    QStringView Prefix() const { return m_reader.prefix(); }
    QStringView NamespaceUri() const { return m_reader.namespaceUri(); }
    // 1 for the root element.
    int Depth() const { return m_depth; }
    // An attribute by local name without a namespace prefix ("" when none).
    QString Attribute(QStringView localName) const;
    // The relationship id attribute ("r:id" and the like).
    QString RelationshipId() const;
    // The text within the current element, child elements' text included;
    // leaves the reader on its end.
    QString ReadText();
    // Leaves the reader on the end of the current element.
    void SkipElement();
    // The position just after the current start or end tag in the text,
    // and where that tag starts (an empty element's one tag serves both
    // its start and its end).
    qint64 Offset() const { return m_reader.characterOffset(); }
    qint64 TagStart() const;
    // An attribute by local name in any namespace ("w:name" as "name").
    QString AnyAttribute(QStringView localName) const;
    // The namespace of the relationship id attribute, empty when none.
    QString RelationshipNamespace() const;
    // Raises EOfficeFileError with the part's name.
    [[noreturn]] void Fail(const QString &what) const;

private:
    void Check();
    // The relationship id attribute, empty (no name) when the element has
    // none.
    QXmlStreamAttribute RelationshipIdAttribute() const;
    QString m_partName;
    QString m_text;
    QXmlStreamReader m_reader;
    int m_depth = 0;
};

// One relationship of a part.
struct TRelationship {
    QString Id;
    QString Type;
    QString Target; // resolved to a part name (no leading "/") unless external
    bool External = false;
};
// The relationships part of a part: "xl/workbook.xml" ->
// "xl/_rels/workbook.xml.rels"; the package's own: "_rels/.rels" (for "").
QString RelationshipsPartName(const QString &partName);
// The relationships in that part; none when the package lacks it.
QList<TRelationship> ReadRelationships(platform::TZipReader &zip, const QString &partName);
// The first relationship whose type ends with typeSuffix (the formats'
// transitional and strict namespaces differ only before it), or nullptr.
const TRelationship *FindRelationship(const QList<TRelationship> &rels, QStringView typeSuffix);
// A target of a part's relationship as a part name: relative to the
// part's folder, or from the package root with a leading "/". Raises
// EOfficeFileError for a target that leaves the package.
QString ResolvePartName(const QString &sourcePart, const QString &target);

// The content type of a part ([Content_Types].xml: its override, else the
// default of its extension); empty when none.
QString ContentTypeOf(platform::TZipReader &zip, const QString &partName);

// The string escapes of the formats: characters XML cannot hold become
// "_xHHHH_", and a literal "_x" + four hex digits + "_" keeps its text by
// escaping its underscore. Unescape reverses both.
QString EscapeOfficeText(const QString &text);
QString UnescapeOfficeText(const QString &text);

// XML text for inserting into a part by hand (& < > " escaped).
QString XmlEscaped(const QString &text);

// A part written with QXmlStreamWriter: the declaration (UTF-8,
// standalone), then what body writes.
QByteArray XmlPart(const std::function<void(QXmlStreamWriter &)> &body);
// [Content_Types].xml of a new package: the relationship and XML defaults
// and an override (part name with its leading "/", content type) per part.
QByteArray ContentTypesPart(const QList<std::pair<QString, QString>> &overrides);
// _rels/.rels of a new package: its main part.
QByteArray PackageRelationshipsPart(const QString &mainPart);
// The relationship types of the formats ("worksheet", "styles", ...).
QString RelationshipType(const QString &name);

} // namespace grid::office

namespace grid::office {

// What a package's main part is, by its content type.
enum class TPackageKind { Workbook, Document, Other };
struct TPackageMain {
    TPackageKind Kind = TPackageKind::Other;
    QString Part;        // the main part's name
    QString ContentType; // its content type
};
// The package's main part (its officeDocument relationship). Raises
// EOfficeFileError when the package has none or it is missing.
TPackageMain PackageMain(platform::TZipReader &zip);
// "a workbook", "a word-processing document", "a presentation" or "an
// unknown package": for messages.
QString PackageKindText(const TPackageMain &main);

} // namespace grid::office
