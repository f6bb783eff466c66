#pragma once
// An XML document as a tree of element nodes.
//
// Each node has a name, a text value and its own ordered child elements.
// The files this system writes hold elements only: no attributes, comments or
// declaration, and no white space between elements.
//
// Lookup rules:
// - ChildNodes()[name] returns the first child of that name and, when there
//   is none, appends a new empty one and returns it.
// - ChildNodes().FindNode(name) returns the first child of that name, or
//   nullptr; it never creates anything.
// - ChildNodes()[index] returns the child at that position, raising
//   EXMLDocError when there is none.
// Nothing else creates nodes: reading a tree never changes it.
//
// Ownership: a document owns its top-level nodes; a node owns its children.
// Node pointers stay valid until the node is removed (Clear, Delete, a new
// load) or the document is destroyed.

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Parse, structure and save errors of XML documents.
class EXMLDocError : public Exception {
public:
    using Exception::Exception;
};

class TXMLNode;

// How much a file may hold before a load refuses it: a reader given a file
// of millions of elements would take minutes and gigabytes. Callers set
// limits far above any real file of their kind.
struct TXMLLoadLimits {
    qint64 MaxBytes;
    qint64 MaxElements;
};

// The ordered child elements of a node or of a document.
class TXMLNodeList {
public:
    explicit TXMLNodeList(TXMLNode *owner) : m_owner(owner) {}
    TXMLNodeList(const TXMLNodeList &) = delete;
    TXMLNodeList &operator=(const TXMLNodeList &) = delete;

    int Count() const { return static_cast<int>(m_nodes.size()); }

    // Child by position (0-based); raises EXMLDocError when out of range.
    TXMLNode *operator[](int index) const;
    TXMLNode *operator[](int index) { return std::as_const(*this)[index]; }
    // First child of that name, appended when missing.
    TXMLNode *operator[](const QString &name);
    TXMLNode *operator[](const char *name) { return (*this)[QString::fromUtf8(name)]; }

    // First child of that name, or nullptr.
    TXMLNode *FindNode(const QString &name) const;

    // Appends a new empty element of that name and returns it.
    TXMLNode *Add(const QString &name);

    // Removes (and frees) the child at index / every child.
    void Delete(int index);
    void Clear();

private:
    friend class TXMLNode;
    friend class TXMLDocument;
    TXMLNode *m_owner; // nullptr for a document's list
    std::vector<std::unique_ptr<TXMLNode>> m_nodes;
};

class TXMLNode {
public:
    explicit TXMLNode(QString name, TXMLNode *parent = nullptr);
    // Frees the subtree without recursion, however deep it is.
    ~TXMLNode();
    TXMLNode(const TXMLNode &) = delete;
    TXMLNode &operator=(const TXMLNode &) = delete;

    const QString &NodeName() const { return m_name; }
    TXMLNode *ParentNode() const { return m_parent; }

    // True when the node holds no child elements (its value is its text).
    bool IsTextElement() const { return m_children.Count() == 0; }
    bool HasChildNodes() const { return m_children.Count() > 0; }

    // The text of a node without child elements ("" when it has none);
    // raises EXMLDocError when the node holds child elements.
    QString Text() const;
    // Replaces the node's content (text and child elements) with the text.
    void SetText(const QString &text);

    TXMLNodeList &ChildNodes() { return m_children; }
    const TXMLNodeList &ChildNodes() const { return m_children; }

    // Appends a new empty child element and returns it.
    TXMLNode *AddChild(const QString &name) { return m_children.Add(name); }

private:
    friend class TXMLNodeList;
    friend class TXMLDocument;
    QString m_name;
    QString m_text;
    TXMLNode *m_parent;
    TXMLNodeList m_children;
};

class TXMLDocument {
public:
    TXMLDocument() : m_nodes(nullptr) {}
    TXMLDocument(const TXMLDocument &) = delete;
    TXMLDocument &operator=(const TXMLDocument &) = delete;

    // A document is usable once active; loading, adding or SetActive(true)
    // activates it. Deactivating drops the tree.
    bool Active() const { return m_active; }
    void SetActive(bool active);

    // The top-level nodes (at most one element can be saved: the root).
    TXMLNodeList &ChildNodes() { return m_nodes; }
    const TXMLNodeList &ChildNodes() const { return m_nodes; }

    // The root element, or nullptr when the document is empty.
    TXMLNode *DocumentElement() const;

    // Appends a top-level element; raises EXMLDocError when a root exists.
    TXMLNode *AddChild(const QString &name);

    // Elements nested deeper than this are refused when loading: no file
    // the system reads comes near it, and a tree that deep is damage.
    static constexpr int MaxDepth = 256;

    // Replaces the tree with the file's. Raises EXMLDocError (naming the file,
    // line and column) for a file that cannot be read or is no regular file,
    // is not well-formed XML, refers to an entity it does not define, nests
    // elements deeper than MaxDepth, or holds more bytes or elements than
    // the limits allow (the message names the limit); the tree is then left
    // as it was.
    void LoadFromFile(const QString &fileName, const TXMLLoadLimits &limits);
    // The same for bytes in memory; without limits only the depth is bound.
    void LoadFromXML(const QByteArray &xml, const QString &sourceName = QString());
    void LoadFromXML(const QByteArray &xml, const QString &sourceName, const TXMLLoadLimits &limits);

    // The tree as UTF-8 bytes, without declaration or indentation. Raises
    // EXMLDocError when a text holds a character XML 1.0 cannot carry, or a
    // name is not a valid element name, or there is not exactly one root.
    QByteArray SaveToXML() const;
    // Writes SaveToXML() to the file, replacing it atomically: a failure
    // (EXMLDocError or EInOutError) leaves the previous file as it was.
    void SaveToFile(const QString &fileName) const;

private:
    bool m_active = false;
    TXMLNodeList m_nodes;
};

} // namespace platform
