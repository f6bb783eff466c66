/*
 * Implements the element tree: lists own their children through unique_ptr, and each node keeps a
 * parent pointer and either text or child elements. LoadFromXML streams tokens from
 * QXmlStreamReader, building the new tree apart from the document and swapping it in only when the
 * whole input parsed within the depth, size and element limits. Saving walks the tree recursively,
 * checks names and characters against XML 1.0 and escapes text into one root without declaration
 * or indentation. Attributes, comments and processing instructions are neither read nor written.
 */
#include "XMLDoc.h"

#include "platform/core/Files.h"

#include <QDir>
#include <QXmlStreamReader>

#include <limits>

namespace platform {

// ---- TXMLNodeList ----------------------------------------------------------

TXMLNode *TXMLNodeList::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EXMLDocError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_nodes[static_cast<size_t>(index)].get();
}

// A missing child is appended as an empty element, which also clears this node's text.
TXMLNode *TXMLNodeList::operator[](const QString &name)
{
    if (TXMLNode *node = FindNode(name))
        return node;
    return Add(name);
}

TXMLNode *TXMLNodeList::FindNode(const QString &name) const
{
    for (const auto &node : m_nodes)
        if (node->m_name == name)
            return node.get();
    return nullptr;
}

TXMLNode *TXMLNodeList::Add(const QString &name)
{
    // m_owner is null for a document's list, so top-level additions clear nothing.
    if (m_owner)
        m_owner->m_text.clear(); // a node holds elements or text, never both
    m_nodes.push_back(std::make_unique<TXMLNode>(name, m_owner));
    return m_nodes.back().get();
}

void TXMLNodeList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EXMLDocError(QStringLiteral("List index out of bounds (%1)").arg(index));
    // Erasing the unique_ptr frees the subtree through the iterative destructor; pointers into it
    // become invalid.
    m_nodes.erase(m_nodes.begin() + index);
}

void TXMLNodeList::Clear()
{
    m_nodes.clear();
}

// ---- TXMLNode ---------------------------------------------------------------

TXMLNode::TXMLNode(QString name, TXMLNode *parent)
    : m_name(std::move(name)), m_parent(parent), m_children(this)
{
}

TXMLNode::~TXMLNode()
{
    // unique_ptr would free child after child recursively, one stack frame
    // per level; take the levels apart here instead, each node freed once
    // it has no children left.
    std::vector<std::unique_ptr<TXMLNode>> pending = std::move(m_children.m_nodes);
    // For a chain a > b > c, pending first holds b; b's child c is moved into pending and b is
    // freed with an empty list, then c is freed the same way.
    while (!pending.empty()) {
        std::unique_ptr<TXMLNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->m_children.m_nodes)
            pending.push_back(std::move(child));
        node->m_children.m_nodes.clear();
    }
}

QString TXMLNode::Text() const
{
    // Raises for a node with children rather than returning the empty m_text that Add left.
    if (!IsTextElement())
        throw EXMLDocError(QStringLiteral("Element \"%1\" does not contain a single text node").arg(m_name));
    return m_text;
}

void TXMLNode::SetText(const QString &text)
{
    // Clearing children first frees the subtree, so the node becomes a text element.
    m_children.Clear();
    m_text = text;
}

// ---- TXMLDocument -----------------------------------------------------------

void TXMLDocument::SetActive(bool active)
{
    // Only deactivation changes the tree; SetActive(true) keeps whatever nodes exist.
    if (!active)
        m_nodes.Clear();
    m_active = active;
}

TXMLNode *TXMLDocument::DocumentElement() const
{
    return m_nodes.Count() > 0 ? m_nodes[0] : nullptr;
}

TXMLNode *TXMLDocument::AddChild(const QString &name)
{
    // A second top-level node is refused even while the document is inactive.
    if (m_nodes.Count() > 0)
        throw EXMLDocError(QStringLiteral("Only one top level element is allowed in an XML document"));
    m_active = true;
    return m_nodes.Add(name);
}

void TXMLDocument::LoadFromFile(const QString &fileName, const TXMLLoadLimits &limits)
{
    QByteArray data;
    try {
        // The byte limit goes to ReadFileBytes and again to LoadFromXML; file errors are rethrown
        // as EXMLDocError so callers catch one type.
        data = ReadFileBytes(fileName, limits.MaxBytes);
    } catch (const EInOutError &e) {
        throw EXMLDocError(e.Message());
    }
    LoadFromXML(data, fileName, limits);
}

void TXMLDocument::LoadFromXML(const QByteArray &xml, const QString &sourceName)
{
    // Both limits at the largest qint64 never fire, leaving MaxDepth as the only bound.
    LoadFromXML(xml, sourceName, {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()});
}

void TXMLDocument::LoadFromXML(const QByteArray &xml, const QString &sourceName, const TXMLLoadLimits &limits)
{
    const QString where = sourceName.isEmpty() ? QStringLiteral("XML text") : QDir::toNativeSeparators(sourceName);
    if (xml.size() > limits.MaxBytes)
        throw EXMLDocError(QStringLiteral("%1 is too large: it holds more than the %2 bytes such a file may hold")
                               .arg(where)
                               .arg(limits.MaxBytes));
    QXmlStreamReader reader(xml);
    // The new tree is built in roots, not m_nodes, so an error thrown below leaves the document's
    // tree in place and frees the partial one.
    std::vector<std::unique_ptr<TXMLNode>> roots;
    TXMLNode *current = nullptr;
    int depth = 0;
    qint64 elements = 0;
    QString pendingText; // character data of the current element so far
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            // raiseError ends the loop, since atEnd() turns true once the reader has an error, and
            // the hasError check below throws. Depth is tested first: the 257th nested start
            // element fails as too deep.
            if (++depth > MaxDepth) {
                reader.raiseError(QStringLiteral("elements are nested deeper than %1 levels").arg(MaxDepth));
                break;
            }
            if (++elements > limits.MaxElements) {
                reader.raiseError(QStringLiteral("it holds more than the %1 elements such a file may hold")
                                      .arg(limits.MaxElements));
                break;
            }
            const QString name = reader.qualifiedName().toString();
            // Without a current element this is a top-level element and becomes a new root.
            if (!current) {
                roots.push_back(std::make_unique<TXMLNode>(name));
                current = roots.back().get();
            } else {
                current = current->m_children.Add(name); // drops the parent's text
            }
            // Text seen before the first child is discarded, so "<a>hi<b/></a>" loads a with one
            // child and no text.
            pendingText.clear();
            break;
        }
        case QXmlStreamReader::EndElement:
            // Text is the value of elements without children; white space
            // between child elements (an indented file) is not kept.
            if (current->IsTextElement())
                current->m_text = pendingText;
            pendingText.clear();
            current = current->m_parent;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Characters count only while the element has no child yet; current is null only
            // outside the root.
            if (current && current->IsTextElement())
                pendingText += reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            // The reader hands over only references it could not resolve
            // (a file with an external definition list): dropping one would
            // load "12&pin;34" as "1234".
            reader.raiseError(QStringLiteral("the entity reference &%1; cannot be resolved").arg(reader.name()));
            break;
        default:
            break;
        }
    }
    // The position reported is the reader's at the error, for the limit errors raised above as
    // well.
    if (reader.hasError()) {
        throw EXMLDocError(QStringLiteral("%1 is not a valid XML document (line %2, column %3): %4")
                               .arg(where)
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber())
                               .arg(reader.errorString()));
    }
    // Reached only without error: the old tree is freed here, and pointers into it become invalid.
    m_nodes.m_nodes = std::move(roots);
    m_active = true;
}

namespace {

// The Char production of XML 1.0: other control characters, lone surrogates and U+FFFE and U+FFFF
// are refused.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u':';
}

// Checked one UTF-16 unit at a time, so a name character outside the Basic Multilingual Plane is
// refused.
bool isValidName(const QString &name)
{
    if (name.isEmpty() || !isNameStart(name[0]))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.'))
            return false;
    return true;
}

void appendEscaped(QString &out, const QString &text, const TXMLNode &node)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        // A valid pair is copied unchanged, since any code point it forms lies in 0x10000 to
        // 0x10FFFF.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        // The message pads the code to four hex digits: U+0001 is named "U+0001".
        if (c.isSurrogate() || !isXmlChar(code))
            throw EXMLDocError(QStringLiteral("Element \"%1\" holds the character U+%2, which an XML file cannot hold")
                                   .arg(node.NodeName(),
                                        QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0')));
        // Quotes stay raw: no attributes are written, so only element text is escaped.
        switch (code) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        // A raw CR would be read back as LF; keep it as a reference.
        case u'\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
}

void appendNode(QString &out, const TXMLNode &node)
{
    if (!isValidName(node.NodeName()))
        throw EXMLDocError(QStringLiteral("\"%1\" is not a valid element name").arg(node.NodeName()));
    out += u'<';
    out += node.NodeName();
    const TXMLNodeList &children = node.ChildNodes();
    // A leaf with empty text is written as "<name/>", which loads back the same; Text() cannot
    // raise here, as the node has no children. Children are written by recursion, one call per
    // level.
    if (children.Count() == 0) {
        const QString text = node.Text();
        if (text.isEmpty()) {
            out += QLatin1String("/>");
            return;
        }
        out += u'>';
        appendEscaped(out, text, node);
    } else {
        out += u'>';
        for (int i = 0; i < children.Count(); ++i)
            appendNode(out, *children[i]);
    }
    out += QLatin1String("</");
    out += node.NodeName();
    out += u'>';
}

} // namespace

QByteArray TXMLDocument::SaveToXML() const
{
    // Exactly one top-level node is required; the text is built in a QString and converted to
    // UTF-8 once.
    if (m_nodes.Count() != 1)
        throw EXMLDocError(m_nodes.Count() == 0 ? QStringLiteral("The XML document has no root element")
                                                : QStringLiteral("Only one top level element is allowed in an XML document"));
    QString out;
    appendNode(out, *m_nodes[0]);
    return out.toUtf8();
}

void TXMLDocument::SaveToFile(const QString &fileName) const
{
    // SaveToXML runs before WriteFileAtomically is entered, so a name or character error raises
    // before the file is touched.
    WriteFileAtomically(fileName, SaveToXML());
}

} // namespace platform
