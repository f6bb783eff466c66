// Load + compile + write of the rich golden configuration, the work the
// device update does before it hands the images to the updater.

#include "config/UComon.h"
#include "config/USaveBincc.h"
#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"
#include "platform/xml/XMLDoc.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kRich = QStringLiteral(SMS_SOURCE_DIR "/tests/config/golden/rich.xml");

struct Project {
    Project() { platform::WriteFileAtomically(file(), platform::ReadFileBytes(kRich, 1 << 24)); }
    QString file() const { return QDir(dir.path()).filePath(QStringLiteral("Configuration.xml")); }
    QTemporaryDir dir;
};

// The model's load of Configuration.xml.
void BM_LoadConfiguration(benchmark::State &state)
{
    Project project;
    platform::TXMLDocument doc;
    TSMS_Alarm model;
    for (auto _ : state) {
        model.Default_Values();
        model.LoadConfiguration(project.file(), doc);
        benchmark::DoNotOptimize(model.NumDigIn());
    }
}
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMicrosecond);

// The compiler alone: read the file and build both images in memory.
void BM_Compile(benchmark::State &state)
{
    Project project;
    platform::ScopedFormatSettings comma(platform::FormatSettingsWithDecimal(u','));
    platform::TXMLDocument doc;
    TBankCompiler compiler(doc, project.dir.path());
    for (auto _ : state) {
        compiler.Compile_Configuration();
        benchmark::DoNotOptimize(compiler.Bank2_Image().size());
    }
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMicrosecond);

// The compiler: read the file, build both images, write bank1.bin and bank2.bin.
void BM_CompileAndWriteBanks(benchmark::State &state)
{
    Project project;
    platform::ScopedFormatSettings comma(platform::FormatSettingsWithDecimal(u','));
    platform::TXMLDocument doc;
    TBankCompiler compiler(doc, project.dir.path());
    for (auto _ : state) {
        compiler.Compile_Configuration();
        compiler.Save_Bank_Files();
    }
    state.SetBytesProcessed(state.iterations() * (compiler.Bank1_Image().size() + compiler.Bank2_Image().size()));
}
BENCHMARK(BM_CompileAndWriteBanks)->Unit(benchmark::kMicrosecond);

// The whole update path: load the project, save it, compile, write the banks.
void BM_LoadSaveCompileWrite(benchmark::State &state)
{
    Project project;
    platform::ScopedFormatSettings comma(platform::FormatSettingsWithDecimal(u','));
    platform::TXMLDocument doc;
    TSMS_Alarm model;
    TBankCompiler compiler(doc, project.dir.path());
    bool changed = false;
    for (auto _ : state) {
        model.Default_Values();
        model.LoadConfiguration(project.file(), doc);
        model.SaveConfiguration(project.file(), doc, changed);
        compiler.Compile_Configuration();
        compiler.Save_Bank_Files();
    }
}
BENCHMARK(BM_LoadSaveCompileWrite)->Unit(benchmark::kMicrosecond);

} // namespace
