// The settings file's reader and writer, on their own.
#include "app/ProgramSettings.h"
#include "platform/xml/XMLDoc.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Loads the XML into a fresh document and returns what the reader finds in it, so each case states
// only its text.
TProgramSettings ReadXml(const QByteArray &xml)
{
    platform::TXMLDocument doc;
    doc.LoadFromXML(xml);
    return Read_Program_Settings(doc);
}

TEST(ProgramSettings, EachValueMissingOrNotPlainTextKeepsItsDefault)
{
    // Each row gives the XML and the project, address and language expected back. A value the XML
    // does not supply as plain text should come back as its default.
    struct Case {
        const char *what;
        QByteArray xml;
        QString project, address, language;
    };
    // These are the reader's defaults, which the empty-document test also checks, while the
    // project name defaults to an empty string.
    const QString ip = QStringLiteral("192.168.2.205");
    const QString english = QStringLiteral("English");
    // The cases trace the reader's rules. An empty element still counts as a value, so the address
    // comes back "". Of two lastproj groups only the first, "A", counts. The root's name is not
    // checked, but a group one level deeper is not found.
    const Case cases[] = {
        {"all three", "<Conf_Settings><lastproj><projectname>Site</projectname></lastproj><lastipadd><ipaddress>"
                      "127.0.0.1</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
         "Site", "127.0.0.1", "Deutsch"},
        {"empty root", "<Conf_Settings/>", "", ip, english},
        {"group without its element", "<Conf_Settings><lastipadd/><lastlang><lang>Deutsch</lang></lastlang></Conf_Settings>",
         "", ip, english},
        {"element holding an element", "<Conf_Settings><lastlang><language><x>Deutsch</x></language></lastlang></Conf_Settings>",
         "", ip, english},
        {"an empty text is a value", "<Conf_Settings><lastipadd><ipaddress></ipaddress></lastipadd></Conf_Settings>",
         "", "", english},
        {"first of two groups wins", "<Conf_Settings><lastproj><projectname>A</projectname></lastproj>"
                                     "<lastproj><projectname>B</projectname></lastproj></Conf_Settings>",
         "A", ip, english},
        {"any root name", "<Other><lastproj><projectname>Site</projectname></lastproj></Other>", "Site", ip, english},
        {"groups below the root only", "<Conf_Settings><x><lastproj><projectname>Site</projectname></lastproj></x></Conf_Settings>",
         "", ip, english},
    };
    for (const Case &c : cases) {
        // Tags any failing expectation with the case's name.
        SCOPED_TRACE(c.what);
        const TProgramSettings read = ReadXml(c.xml);
        EXPECT_EQ(read.ProjectName, c.project);
        EXPECT_EQ(read.IPAddress, c.address);
        EXPECT_EQ(read.Language, c.language);
    }
}

// A document that was never loaded reads as the defaults, with the same values as the "empty root"
// case.
TEST(ProgramSettings, AnEmptyDocumentGivesTheDefaults)
{
    platform::TXMLDocument doc;
    const TProgramSettings read = Read_Program_Settings(doc);
    EXPECT_EQ(read.ProjectName, QString());
    EXPECT_EQ(read.IPAddress, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(read.Language, QStringLiteral("English"));
}

// Writing replaces the old Ethernet_Update root and its job element entirely.
TEST(ProgramSettings, WrittenSettingsReadBackAndReplaceTheDocument)
{
    platform::TXMLDocument doc;
    doc.LoadFromXML("<Ethernet_Update><job>old</job></Ethernet_Update>");
    // The name holds &, < and > to show they are escaped on writing, while non-ASCII letters are
    // written as they are.
    const TProgramSettings written{QStringLiteral("Säge & <Halle 2>"), QStringLiteral("127.0.0.1"),
                                   QStringLiteral("Español")};
    Write_Program_Settings(doc, written);
    EXPECT_EQ(doc.SaveToXML(),
              QByteArray("<Conf_Settings><lastproj><projectname>Säge &amp; &lt;Halle 2&gt;</projectname></lastproj>"
                         "<lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd>"
                         "<lastlang><language>Español</language></lastlang></Conf_Settings>"));
    // Reading back goes through the saved text, so escaping and reading must match.
    const TProgramSettings read = ReadXml(doc.SaveToXML());
    EXPECT_EQ(read.ProjectName, written.ProjectName);
    EXPECT_EQ(read.IPAddress, written.IPAddress);
    EXPECT_EQ(read.Language, written.Language);
}

} // namespace
