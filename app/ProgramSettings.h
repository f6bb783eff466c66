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

// The settings of a loaded document. A value whose group or element is
// missing, or whose element holds elements of its own, keeps its default;
// the root element's name is not checked. Never raises.
TProgramSettings Read_Program_Settings(const platform::TXMLDocument &doc);

// Replaces the document's content with the settings (the document is
// activated).
void Write_Program_Settings(platform::TXMLDocument &doc, const TProgramSettings &settings);
