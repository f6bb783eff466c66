/*
 * Exercises TXMLDocument and TXMLNode through a full cycle: building a tree with AddChild, looking
 * up children by name or position, reading and replacing text, saving to bytes or files and
 * loading from bytes or files under byte, element and depth limits. Each test builds its own
 * documents, so no state passes between tests. Errors are observed through errorOf, and most
 * checks only need the message to be non-empty or to contain a file name, a limit, an element name
 * or a position. A failed load or save is expected to leave the document's earlier tree, and any
 * file on disk, as it was.
 */
#include "platform/xml/XMLDoc.h"

#include "platform/core/Files.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs fn and returns the message of the EXMLDocError it raises, or an empty string when fn
// returns normally; exceptions of other types pass through to the test.
QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const EXMLDocError &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// The indexer by name adds a missing child and returns it, while FindNode only searches; once the
// child exists both return the same pointer and Count stays at 1.
TEST(XMLDoc, NamedLookupThroughTheChildListCreatesWhileFindNodeDoesNot)
{
    TXMLDocument doc;
    TXMLNode *root = doc.AddChild("Root");
    EXPECT_EQ(root->ChildNodes().FindNode("A"), nullptr);
    EXPECT_EQ(root->ChildNodes().Count(), 0);

    TXMLNode *a = root->ChildNodes()["A"];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NodeName(), "A");
    EXPECT_EQ(a->ParentNode(), root);
    EXPECT_EQ(root->ChildNodes().Count(), 1);
    // The second lookup finds the same node instead of adding another.
    EXPECT_EQ(root->ChildNodes()["A"], a);
    EXPECT_EQ(root->ChildNodes().FindNode("A"), a);
    EXPECT_EQ(root->ChildNodes().Count(), 1);
}

// Positions follow insertion order, and FindNode returns the first child of a name even when a
// later sibling has the same one. Indexes past the end or below zero raise instead of creating
// anything, and Delete shifts the later children down, so Other moves to position 0.
TEST(XMLDoc, ChildrenByPositionAndFirstOfAName)
{
    TXMLDocument doc;
    TXMLNode *root = doc.AddChild("Root");
    TXMLNode *first = root->AddChild("Item");
    TXMLNode *other = root->AddChild("Other");
    TXMLNode *second = root->AddChild("Item");
    EXPECT_EQ(root->ChildNodes()[0], first);
    EXPECT_EQ(root->ChildNodes()[1], other);
    EXPECT_EQ(root->ChildNodes()[2], second);
    EXPECT_EQ(root->ChildNodes().FindNode("Item"), first);
    EXPECT_FALSE(errorOf([&] { (void)root->ChildNodes()[3]; }).isEmpty());
    EXPECT_FALSE(errorOf([&] { (void)root->ChildNodes()[-1]; }).isEmpty());
    root->ChildNodes().Delete(0);
    EXPECT_EQ(root->ChildNodes()[0], other);
}

TEST(XMLDoc, TextOfAnElementThatHoldsElementsRaises)
{
    TXMLDocument doc;
    TXMLNode *root = doc.AddChild("Root");
    EXPECT_EQ(root->Text(), "");
    root->SetText("x");
    EXPECT_EQ(root->Text(), "x");
    root->AddChild("Child");
    EXPECT_FALSE(root->IsTextElement());
    // An element that holds element children has no text of its own, so asking for it raises, and
    // the message names the element.
    EXPECT_TRUE(errorOf([&] { (void)root->Text(); }).contains("Root"));
    root->SetText("y"); // replaces the children
    EXPECT_TRUE(root->IsTextElement());
    EXPECT_EQ(root->Text(), "y");
}

// A document holds at most one top-level element: a second AddChild raises. Clearing the child
// list removes the root, and saving with no root raises because there is nothing to write.
TEST(XMLDoc, OnlyOneRootElement)
{
    TXMLDocument doc;
    EXPECT_EQ(doc.DocumentElement(), nullptr);
    TXMLNode *root = doc.AddChild("Root");
    // Adding the root is enough to make the document active.
    EXPECT_TRUE(doc.Active());
    EXPECT_EQ(doc.DocumentElement(), root);
    EXPECT_FALSE(errorOf([&] { doc.AddChild("Second"); }).isEmpty());
    doc.ChildNodes().Clear();
    EXPECT_EQ(doc.DocumentElement(), nullptr);
    EXPECT_FALSE(errorOf([&] { doc.SaveToXML(); }).isEmpty());
}

// Output is compact: no declaration, no line breaks or indentation, a childless element without
// text written as <Empty/>, and only <, > and & escaped, with double and single quotes left as
// they are inside text.
TEST(XMLDoc, SavesWithoutDeclarationOrIndentation)
{
    TXMLDocument doc;
    TXMLNode *root = doc.AddChild("Configuration");
    TXMLNode *group = root->AddChild("Group");
    group->AddChild("Value")->SetText("1");
    group->AddChild("Empty");
    root->AddChild("Text")->SetText("a<b>&c\"d'e");
    EXPECT_EQ(doc.SaveToXML(),
              QByteArray("<Configuration><Group><Value>1</Value><Empty/></Group>"
                         "<Text>a&lt;b&gt;&amp;c\"d'e</Text></Configuration>"));
}

TEST(XMLDoc, TextsSurviveASaveAndLoad)
{
    // Each text must come back unchanged after a save and reload, including blanks at the ends, CR
    // LF and lone CR, characters outside ASCII and a null QString, which compares equal to the
    // empty text it loads as.
    const QString texts[] = {
        QStringLiteral("  blanks around  "),
        QStringLiteral(" "),
        QStringLiteral("line1\r\nline2\rline3\nend"),
        QStringLiteral("<&>\"'"),
        QStringLiteral("àéîõü ÄÖß €"),
        QString::fromUtf8("emoji \xF0\x9F\x94\xA5 done"),
        QStringLiteral("\ttab"),
        QString(),
    };
    TXMLDocument doc;
    TXMLNode *root = doc.AddChild("Root");
    for (const QString &t : texts)
        root->AddChild("T")->SetText(t);
    TXMLDocument back;
    // XML readers turn CR LF and a lone CR into LF, so the CR characters above come back only if
    // saving writes them in a form the reader keeps.
    back.LoadFromXML(doc.SaveToXML());
    ASSERT_EQ(back.DocumentElement()->ChildNodes().Count(), static_cast<int>(std::size(texts)));
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
        EXPECT_EQ(back.DocumentElement()->ChildNodes()[i]->Text(), texts[i]) << i;
    // Saving the reloaded tree must give exactly the same bytes, so a round trip is stable.
    EXPECT_EQ(back.SaveToXML(), doc.SaveToXML());
}

TEST(XMLDoc, CharactersXmlCannotHoldAreRefusedWhenSaving)
{
    // Each text holds a code point XML 1.0 does not allow: control characters below U+0020 other
    // than tab, CR and LF, U+FFFF, and unpaired surrogate halves. Saving raises with a message
    // naming the element, PIN, and the code point in U+ form.
    const QString bad[] = {QString(QChar(0x01)), QStringLiteral("a") + QChar(0x1F), QString(QChar(0xFFFF)),
                           QString(QChar(0xD800)) + QStringLiteral("x"), QString(QChar(0xDC00))};
    for (const QString &text : bad) {
        TXMLDocument doc;
        doc.AddChild("Root")->AddChild("PIN")->SetText(text);
        const QString message = errorOf([&] { doc.SaveToXML(); });
        EXPECT_TRUE(message.contains("PIN")) << message.toStdString();
        EXPECT_TRUE(message.contains("U+")) << message.toStdString();
    }
}

TEST(XMLDoc, IndentedFilesLoadWithoutTheWhiteSpaceBetweenElements)
{
    TXMLDocument doc;
    // The declaration and comment are skipped and whitespace-only text between elements is
    // dropped, so Root has exactly A, B and D; text inside a leaf element is kept verbatim, so A
    // keeps the blanks around x.
    doc.LoadFromXML("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- note -->\n<Root>\n  <A> x </A>\n  <B>\n    <C>1</C>\n  </B>\n  <D>\n  </D>\n</Root>\n");
    TXMLNode *root = doc.DocumentElement();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildNodes().Count(), 3);
    EXPECT_EQ(root->ChildNodes()["A"]->Text(), " x ");
    EXPECT_EQ(root->ChildNodes()["B"]->ChildNodes().Count(), 1);
    EXPECT_EQ(root->ChildNodes()["B"]->ChildNodes()["C"]->Text(), "1");
    // An element without children keeps its text, white space included.
    EXPECT_EQ(root->ChildNodes()["D"]->Text(), "\n  ");
}

TEST(XMLDoc, MalformedOrTruncatedInputRaisesWithItsPositionAndKeepsTheTree)
{
    // The inputs are: not XML, empty, an unclosed root, a mismatched end tag, a second top-level
    // element and an undefined entity. The message must name the file passed to LoadFromXML and
    // give a line and a column, and the Before tree must still be there afterwards.
    const QByteArray cases[] = {
        "abc",
        "",
        "<Root><A>1</A>",
        "<Root><A>1</B></Root>",
        "<Root></Root><Second/>",
        "<Root><A>&bogus;</A></Root>",
    };
    for (const QByteArray &xml : cases) {
        TXMLDocument doc;
        doc.AddChild("Before")->SetText("kept");
        const QString message = errorOf([&] { doc.LoadFromXML(xml, "Configuration.xml"); });
        EXPECT_TRUE(message.contains("Configuration.xml")) << xml.constData() << ": " << message.toStdString();
        EXPECT_TRUE(message.contains("line")) << message.toStdString();
        EXPECT_TRUE(message.contains("column")) << message.toStdString();
        ASSERT_NE(doc.DocumentElement(), nullptr);
        EXPECT_EQ(doc.DocumentElement()->NodeName(), "Before");
    }
}

TEST(XMLDoc, FilesLoadAndSaveAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    TXMLDocument doc;
    doc.AddChild("Root")->AddChild("A")->SetText("1");
    // SaveToFile writes the same compact form SaveToXML produces.
    doc.SaveToFile(path);
    // ReadFileBytes takes a size cap; 1 << 24 is 16 MiB, far above this file.
    EXPECT_EQ(ReadFileBytes(path, 1 << 24), QByteArray("<Root><A>1</A></Root>"));

    // A save that fails (a character XML cannot hold) leaves the file alone.
    doc.DocumentElement()->ChildNodes()["A"]->SetText(QString(QChar(0x02)));
    EXPECT_THROW(doc.SaveToFile(path), EXMLDocError);
    EXPECT_EQ(ReadFileBytes(path, 1 << 24), QByteArray("<Root><A>1</A></Root>"));
    // Only doc.xml is listed, so the failed save left no other file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.xml"});

    TXMLDocument loaded;
    // The limits are {bytes, elements}, in the order the Case table below uses; 1024 bytes and 10
    // elements are ample here.
    loaded.LoadFromFile(path, {1024, 10});
    EXPECT_EQ(loaded.DocumentElement()->ChildNodes()["A"]->Text(), "1");

    // A missing file raises, and the message names it.
    const QString missing = errorOf([&] { loaded.LoadFromFile(dir.filePath("missing.xml"), {1024, 10}); });
    EXPECT_TRUE(missing.contains("missing.xml")) << missing.toStdString();
    // A folder that does not exist makes the save raise; any Exception is accepted, not only
    // EXMLDocError.
    EXPECT_THROW(doc.SaveToFile(dir.filePath("no/such/folder/doc.xml")), Exception);
}

// A file is read up to the byte and element limits its caller gives; past
// them the load fails with a message naming the limit, and the tree stays.
TEST(XMLDoc, LoadsRefuseFilesPastTheirLimits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    // Counted: <Root> 6, <A>1</A> 8, <B/> 4, <C>3</C> 8 and </Root> 7 make 33 bytes; Root, A, B
    // and C are the 4 elements.
    const QByteArray xml = "<Root><A>1</A><B/><C>3</C></Root>"; // 33 bytes, 4 elements
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }
    struct Case {
        TXMLLoadLimits limits;
        const char *named; // null: loads
    };
    // Limits are inclusive: exactly 33 bytes and 4 elements load, while one byte or one element
    // less fails. The last row fails on elements despite room for 1000 bytes, and its message is
    // expected to read 1 elements.
    const Case cases[] = {
        {{33, 4}, nullptr},
        {{32, 4}, "32 bytes"},
        {{33, 3}, "3 elements"},
        {{1000, 1}, "1 elements"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named ? c.named : "loads");
        // Both entry points are checked with the same limits; LoadFromXML gets the path only as
        // the name to report, so doc.xml must appear in its messages too.
        for (bool fromFile : {true, false}) {
            TXMLDocument doc;
            doc.AddChild("Before");
            const QString message = errorOf([&] {
                if (fromFile)
                    doc.LoadFromFile(path, c.limits);
                else
                    doc.LoadFromXML(xml, path, c.limits);
            });
            if (!c.named) {
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
                // A successful load replaces Before, and saving gives back the file's own bytes.
                EXPECT_EQ(doc.SaveToXML(), xml);
                continue;
            }
            EXPECT_TRUE(message.contains(QLatin1String(c.named))) << message.toStdString();
            EXPECT_TRUE(message.contains("doc.xml")) << message.toStdString();
            EXPECT_EQ(doc.DocumentElement()->NodeName(), "Before");
        }
    }
}

// A pipe (no writer: an open that waited would never return), a device or a
// folder under the name is a load error at once.
TEST(XMLDoc, OnlyRegularFilesAreLoaded)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.xml");
    // mkfifo makes a named pipe with no writer; opening it for reading in blocking mode would wait
    // forever, so the test would hang if the loader opened it that way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath("zero.xml");
    // A symbolic link to /dev/zero: the name looks like a file but leads to a device whose data
    // never ends.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString &name : {pipe, device, dir.path()}) {
        TXMLDocument doc;
        const QString message = errorOf([&] { doc.LoadFromFile(name, {1 << 20, 1000}); });
        // The message shows the path with native separators, and the document still has no root.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(name))) << message.toStdString();
        EXPECT_EQ(doc.DocumentElement(), nullptr);
    }
}

// With a definition list outside the file, the reader cannot tell an entity
// it does not know: a reference it cannot resolve is a load error, never
// dropped from the text.
TEST(XMLDoc, UnresolvedEntityReferencesAreLoadErrors)
{
    // Each DOCTYPE names an external definition file that is never read, so &pin;, &a; and &c;
    // have no known replacement; in the third case, defining b in the internal subset does not
    // excuse the undefined c.
    const QByteArray cases[] = {
        "<!DOCTYPE Configuration SYSTEM \"conf.dtd\"><Configuration><PIN>12&pin;34</PIN></Configuration>",
        "<!DOCTYPE Configuration PUBLIC \"-//x//y\" \"conf.dtd\"><Configuration>&a;</Configuration>",
        "<!DOCTYPE Configuration SYSTEM \"conf.dtd\" [<!ENTITY b \"x\">]><Configuration>&b;&c;</Configuration>",
    };
    for (const QByteArray &xml : cases) {
        SCOPED_TRACE(xml.constData());
        TXMLDocument doc;
        doc.AddChild("Before");
        const QString message = errorOf([&] { doc.LoadFromXML(xml, "Configuration.xml"); });
        EXPECT_TRUE(message.contains("cannot be resolved")) << message.toStdString();
        EXPECT_EQ(doc.DocumentElement()->NodeName(), "Before");
    }
    // Entities the file defines, and the predefined ones, load as text.
    TXMLDocument doc;
    // The internal subset defines pin as 56, so 12&pin;34&amp; becomes 12, 56, 34 and &, that is
    // 125634&.
    doc.LoadFromXML("<!DOCTYPE R [<!ENTITY pin \"56\">]><R><PIN>12&pin;34&amp;</PIN></R>");
    EXPECT_EQ(doc.DocumentElement()->ChildNodes()["PIN"]->Text(), "125634&");
}

namespace {

// depth nested <a> elements, closed or left open at the end.
QByteArray nested(int depth, bool closed)
{
    QByteArray xml;
    // Each level takes 3 bytes for <a> and 4 for </a>, 7 in all, so the reserve covers the closed
    // form.
    xml.reserve(depth * 7);
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    if (closed)
        for (int i = 0; i < depth; ++i)
            xml += "</a>";
    return xml;
}

} // namespace

// A damaged file of 200,000 nested elements raises a clear error and keeps
// the tree; the deepest accepted tree loads, saves and loads again.
TEST(XMLDoc, DeepNestingIsRefusedAndTheTreeKept)
{
    // Both the well-formed and the unclosed 200,000-deep input must fail on depth rather than
    // crash, with a message naming the file and the value of MaxDepth.
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "unclosed");
        TXMLDocument doc;
        doc.AddChild("Before")->SetText("kept");
        const QString message = errorOf([&] { doc.LoadFromXML(nested(200000, closed), "Fabricator.xml"); });
        EXPECT_TRUE(message.contains("Fabricator.xml")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::number(TXMLDocument::MaxDepth))) << message.toStdString();
        ASSERT_NE(doc.DocumentElement(), nullptr);
        EXPECT_EQ(doc.DocumentElement()->NodeName(), "Before");
    }
    TXMLDocument doc;
    // MaxDepth is the largest accepted depth: one level more fails with a message about nesting,
    // while exactly MaxDepth loads.
    EXPECT_TRUE(errorOf([&] { doc.LoadFromXML(nested(TXMLDocument::MaxDepth + 1, true)); }).contains("nested"));
    doc.LoadFromXML(nested(TXMLDocument::MaxDepth, true));
    const TXMLNode *node = doc.DocumentElement();
    // The root counts as level 1, so following first children down to the leaf must count MaxDepth
    // levels.
    int depth = 1;
    while (node->HasChildNodes()) {
        node = node->ChildNodes()[0];
        ++depth;
    }
    EXPECT_EQ(depth, TXMLDocument::MaxDepth);
    TXMLDocument again;
    // The deepest accepted tree must also survive saving and reloading, giving identical bytes.
    again.LoadFromXML(doc.SaveToXML());
    EXPECT_EQ(again.SaveToXML(), doc.SaveToXML());
}

// A tree built by the program is freed without recursion, however deep.
TEST(XMLDoc, DeepTreesAreFreedWithoutRecursion)
{
    auto doc = std::make_unique<TXMLDocument>();
    // Building in code is not held to MaxDepth: this chain reaches 200,001 levels, and reset must
    // destroy it without running out of stack.
    TXMLNode *node = doc->AddChild("a");
    for (int i = 0; i < 200000; ++i)
        node = node->AddChild("a");
    doc.reset();
    TXMLDocument other;
    node = other.AddChild("a");
    for (int i = 0; i < 200000; ++i)
        node = node->AddChild("a");
    // SetText replaces the root's 200,000-level subtree, a second path that must free a deep tree.
    other.DocumentElement()->SetText("flat again");
    EXPECT_FALSE(other.DocumentElement()->HasChildNodes());
}
