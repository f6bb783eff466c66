#pragma once
// The program's own settings, kept in Fabricator.xml beside its executable:
// the last project, the last device address and the interface language.
//
//   <Conf_Settings>
//     <lastproj><projectname>name</projectname></lastproj>
//     <lastipadd><ipaddress>address</ipaddress></lastipadd>
//     <lastlang><language>English</language></lastlang>
//   </Conf_Settings>
//
// QtCore and the XML tree only, so the reader can be tested and fuzzed on
// its own.

#include <QString>

namespace platform {
class TXMLDocument;
}

struct TProgramSettings {
    QString ProjectName;                                    // "" : no project
    QString IPAddress = QStringLiteral("192.168.2.205");
    QString Language = QStringLiteral("English");
};

// Loads the settings file into the document as the program does at start-up.
// A real settings file holds a few hundred bytes: one of more than a
// megabyte or ten thousand elements is refused as damage. Raises
// EXMLDocError as the document's load does.
void Load_Program_Settings_File(platform::TXMLDocument &doc, const QString &fileName);

// The settings of a loaded document. A value whose group or element is
// missing, or whose element holds elements of its own, keeps its default;
// the root element's name is not checked. Never raises.
TProgramSettings Read_Program_Settings(const platform::TXMLDocument &doc);

// Replaces the document's content with the settings (the document is
// activated).
void Write_Program_Settings(platform::TXMLDocument &doc, const TProgramSettings &settings);
