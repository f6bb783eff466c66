// Configuration.xml as the program reads it. The model either loads the
// file or refuses it and stays as it was; what it loads saves and loads back
// to the same file; the bank compiler either compiles the file into images
// the device can hold or refuses it with its error.

#include "FuzzInput.h"

#include "config/UComon.h"
#include "config/USaveBincc.h"
#include "platform/xml/XMLDoc.h"

using fuzz::check;

namespace {

// The model saved as a file's bytes.
QByteArray Saved(TSMS_Alarm &model, const QString &name)
{
    platform::TXMLDocument doc;
    bool changed = false;
    const QString path = fuzz::ScratchFolder() + u'/' + name;
    check(model.SaveConfiguration(path, doc, changed));
    return fuzz::FileBytes(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString file = fuzz::ScratchFile(QStringLiteral("Configuration.xml"), data, size);

    static const QByteArray factory = [] {
        TSMS_Alarm model;
        model.Default_Values();
        return Saved(model, QStringLiteral("factory.xml"));
    }();

    TSMS_Alarm model;
    model.Default_Values();
    platform::TXMLDocument doc;
    bool loaded = true;
    try {
        model.LoadConfiguration(file, doc);
    } catch (const platform::Exception &) {
        loaded = false;
    }
    const QByteArray first = Saved(model, QStringLiteral("first.xml"));
    if (!loaded) {
        check(first == factory);
    } else {
        TSMS_Alarm again;
        again.Default_Values();
        platform::TXMLDocument againDoc;
        again.LoadConfiguration(fuzz::ScratchFolder() + QStringLiteral("/first.xml"), againDoc);
        check(Saved(again, QStringLiteral("second.xml")) == first);
    }

    platform::TXMLDocument compileDoc;
    TBankCompiler compiler(compileDoc, fuzz::ScratchFolder());
    try {
        compiler.Compile_Configuration();
    } catch (const platform::Exception &) {
        check(compiler.Bank1_Image().isEmpty() && compiler.Bank2_Image().isEmpty());
        return 0;
    }
    check(compiler.Bank1_Image().size() == TBankCompiler::Bank1_Size);
    check(compiler.Bank2_Image().size() <= TBankCompiler::Bank2_Capacity);
    return 0;
}
