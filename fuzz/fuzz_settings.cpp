// Fabricator.xml, the program's settings file, through the reader the
// program starts with: a damaged file is refused with an error, any other
// gives settings, and the settings written back read back the same.

#include "FuzzInput.h"

#include "app/ProgramSettings.h"
#include "platform/xml/XMLDoc.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString file = fuzz::ScratchFile(QStringLiteral("Fabricator.xml"), data, size);

    platform::TXMLDocument doc;
    try {
        Load_Program_Settings_File(doc, file);
    } catch (const platform::Exception &) {
        return 0;
    }
    const TProgramSettings read = Read_Program_Settings(doc);

    platform::TXMLDocument written;
    Write_Program_Settings(written, read);
    platform::TXMLDocument reread;
    reread.LoadFromXML(written.SaveToXML());
    const TProgramSettings back = Read_Program_Settings(reread);
    check(back.ProjectName == read.ProjectName);
    check(back.IPAddress == read.IPAddress);
    check(back.Language == read.Language);
    return 0;
}
