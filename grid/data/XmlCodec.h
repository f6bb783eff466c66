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

struct TXmlNode {
    bool IsText = false;
    QString Name; // element name
    QString Text; // a text node's text
    std::vector<std::pair<QString, QString>> Attributes;
    std::vector<TXmlNode> Children;
    // The text of the node and all below it, in document order.
    QString AllText() const;
};

// The most elements, attributes and text nodes an import reads (each takes
// a node of about 150 bytes, so the tree stays within a few hundred MB).
constexpr qint64 kMaxXmlImportNodes = 2000000;

// The document element. Raises platform::Exception "XMLDOM Parsing error "
// + code + " on line " + line for a malformed document (the code is the
// reader's error number; nesting too deep counts as not well-formed), and
// platform::Exception naming the limit as soon as the document passes
// kMaxXmlImportNodes.
TXmlNode ParseXmlDocument(const QByteArray &bytes);
// The same with another limit.
TXmlNode ParseXmlDocument(const QByteArray &bytes, qint64 maxNodes);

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
    std::vector<TStore> Stores;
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
TXmlLoad PlanXmlLoad(const TXmlNode &root, const TXmlLoadOptions &options, const QString &fileName);

} // namespace grid
