#pragma once
// XML rows, widget-free: the flat export (a list element, one record per
// row, one field element per cell) and the import of any document as a
// tree, with the walk that spreads it over cells.
//
// Export. Field texts escape "&", "<", ">", the double quote and CR (which
// XML would turn into LF) as entities. The file is written in the encoding
// its declaration names: UTF-8, UTF-16 (little-endian with its mark),
// UTF-16LE, UTF-16BE, ISO-8859-1, US-ASCII or windows-1252; characters the
// encoding cannot hold are written as "&#N;". Another encoding, an element
// name that is no XML name, or a text holding a character XML 1.0 cannot
// carry is refused before anything is written.
//
// Import. The document is parsed by Qt's XML reader: entity expansion is
// bounded, nesting deeper than kMaxXmlDepth fails, text nodes holding only
// white space are dropped (an indented file reads as its compact form),
// comments and processing instructions are left out. Texts are taken as
// the parser gives them, then "$amp;" (written by earlier versions for
// "&") becomes "&".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace grid {

constexpr int kMaxXmlDepth = 256;

// ---- export

// Whether the name is an XML element name.
bool IsXmlName(const QString &name);
// Whether every character is one XML 1.0 can carry.
bool XmlCanHold(const QString &text);
// Whether the writer knows the encoding (letter case ignored).
bool IsXmlWriteEncoding(const QString &encoding);

class TXmlRowsWriter {
public:
    // Raises EExtGridError for an encoding the writer does not know or
    // names that are no XML names.
    TXmlRowsWriter(const QString &encoding, const QString &listDescr, const QString &recordDescr);
    void BeginRecord();
    // Name: checked like the others.
    void Field(const QString &name, const QString &text);
    void EndRecord();
    // The whole file, the list closed.
    QByteArray Finish();

private:
    void Line(const QString &line);

    QString m_encoding;
    QString m_list;
    QString m_record;
    QString m_text;
};

// ---- import

// A parsed document, held flat: its elements and texts in document order,
// each linked to its first child and next sibling, names held once. About
// 30 bytes an element, so that a file of tiny elements does not grow
// tenfold in memory as a tree of objects would.
class TXmlDocument {
    struct TItem {
        qint32 Name = -1; // into m_names; -1 for a text
        qint32 Text = -1; // a text's index into m_texts
        qint32 FirstChild = -1;
        qint32 NextSibling = -1;
        qint32 ChildCount = 0;
        qint32 FirstAttribute = 0; // into m_attributes
        qint32 AttributeCount = 0;
    };

public:
    // An element or a text node, by its place in the document.
    class TNode {
    public:
        bool IsNull() const { return m_index < 0; }
        bool IsText() const { return Item().Name < 0; }
        // An element's name; empty for a text.
        const QString &Name() const;
        int ChildCount() const { return Item().ChildCount; }
        TNode FirstChild() const { return {m_doc, Item().FirstChild}; }
        TNode NextSibling() const { return {m_doc, Item().NextSibling}; }
        // The child at that place (walks the siblings before it).
        TNode Child(int i) const;
        int AttributeCount() const { return Item().AttributeCount; }
        const QString &AttributeName(int i) const;
        const QString &AttributeValue(int i) const;
        // The text of the node and all below it, in document order.
        QString AllText() const;

    private:
        friend class TXmlDocument;
        TNode(const TXmlDocument *doc, qint32 index) : m_doc(doc), m_index(index) {}
        const TItem &Item() const { return m_doc->m_items[size_t(m_index)]; }
        const TXmlDocument *m_doc;
        qint32 m_index;
    };

    // The document element (a null node in a document not parsed).
    TNode Root() const { return {this, m_items.empty() ? -1 : 0}; }

private:
    friend TXmlDocument ParseXmlDocument(const QByteArray &bytes, qint64 maxNodes);
    // Blocks, not one array: no copy of the whole as it grows.
    std::deque<TItem> m_items;
    QStringList m_names;
    std::deque<QString> m_texts;
    std::deque<std::pair<qint32, QString>> m_attributes; // name, value
};

// The most elements, attributes and text nodes an import reads: at about
// 30 bytes a node the document stays within 300 MB, and a file the grid
// wrote of half a million rows of ten fields still loads.
constexpr qint64 kMaxXmlImportNodes = 10000000;

// The document element. Raises platform::Exception "XMLDOM Parsing error "
// + code + " on line " + line + ", column " + column + ": " and what is
// wrong, for a malformed document (the code is the reader's error number;
// nesting too deep counts as not well-formed), and
// platform::Exception naming the limit as soon as the document passes
// kMaxXmlImportNodes.
TXmlDocument ParseXmlDocument(const QByteArray &bytes);
// The same with another limit.
TXmlDocument ParseXmlDocument(const QByteArray &bytes, qint64 maxNodes);

// "$amp;" as "&".
QString UnescapeXmlField(const QString &text);

// Where the import puts the document: every store of a text into a cell in
// walk order, and the counts the grid ends with.
struct TXmlLoad {
    struct TStore {
        int Col;
        int Row;
        QString Text;
    };
    std::deque<TStore> Stores;
    int ColCount = 0;
    int RowCount = 0;
};

struct TXmlLoadOptions {
    int StartCol = 0;
    int StartRow = 0;
    bool LevelToRow = false;
    bool LoadFieldDescr = false;
    // SaveFixedCells or SaveFixedRows: names go into row 0 as headers.
    bool Headers = false;
    bool QuoteEmptyCells = true;
    // Whether row 0 of a column is empty in the grid before the load.
    std::function<bool(int col)> HeaderEmpty;
};

// An element named FIELD<n> (as the grid writes its fields) goes to column
// n of the record; other names take the next column in order. Raises
// EExtGridError CorruptFileMessage(fileName) when the walk reaches beyond
// the file limits.
TXmlLoad PlanXmlLoad(const TXmlDocument &document, const TXmlLoadOptions &options, const QString &fileName);

} // namespace grid
