/*
 * Loads, reads and writes the program's settings XML through the platform XML tree.
 * Load_Program_Settings_File fills a document within fixed size and element limits;
 * Read_Program_Settings then takes the document's first child as the root and fetches each value
 * through ReadSetting, falling back to a default-constructed TProgramSettings.
 * Write_Program_Settings rebuilds the whole tree, so the same document can be loaded, read,
 * rewritten and then saved by the caller.
 */
#include "app/ProgramSettings.h"

#include "platform/xml/XMLDoc.h"

using platform::TXMLDocument;
using platform::TXMLNode;

namespace {

// Text of root/group/element, or fallback when the group or element is
// missing or the element holds elements of its own.
QString ReadSetting(const TXMLNode *root, const char *group, const char *element, const QString &fallback)
{
    if (!root)
        return fallback;
    const TXMLNode *g = root->ChildNodes().FindNode(QString::fromLatin1(group));
    if (!g)
        return fallback;
    const TXMLNode *e = g->ChildNodes().FindNode(QString::fromLatin1(element));
    // An element with children of its own is refused, so that Text() is only taken from a plain
    // text element.
    if (!e || !e->IsTextElement())
        return fallback;
    return e->Text();
}

} // namespace

void Load_Program_Settings_File(TXMLDocument &doc, const QString &fileName)
{
    // The limits are one megabyte and ten thousand elements.
    constexpr platform::TXMLLoadLimits kLimits{1024 * 1024, 10000};
    doc.LoadFromFile(fileName, kLimits);
}

TProgramSettings Read_Program_Settings(const TXMLDocument &doc)
{
    // An empty document yields a null root, and ReadSetting then returns every default.
    const TXMLNode *root = doc.ChildNodes().Count() > 0 ? doc.ChildNodes()[0] : nullptr;
    const TProgramSettings defaults;
    TProgramSettings read;
    read.ProjectName = ReadSetting(root, "lastproj", "projectname", defaults.ProjectName);
    read.IPAddress = ReadSetting(root, "lastipadd", "ipaddress", defaults.IPAddress);
    read.Language = ReadSetting(root, "lastlang", "language", defaults.Language);
    return read;
}

void Write_Program_Settings(TXMLDocument &doc, const TProgramSettings &settings)
{
    doc.SetActive(true);
    // Clearing first makes Conf_Settings the first child again, which is the node
    // Read_Program_Settings reads; without it an older root would stay at index 0.
    doc.ChildNodes().Clear();
    TXMLNode *root = doc.AddChild(QStringLiteral("Conf_Settings"));
    root->AddChild(QStringLiteral("lastproj"))->AddChild(QStringLiteral("projectname"))->SetText(settings.ProjectName);
    root->AddChild(QStringLiteral("lastipadd"))->AddChild(QStringLiteral("ipaddress"))->SetText(settings.IPAddress);
    root->AddChild(QStringLiteral("lastlang"))->AddChild(QStringLiteral("language"))->SetText(settings.Language);
}
