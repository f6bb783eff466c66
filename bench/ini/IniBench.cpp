// Reading INI text of 100 kB, 1 MB and 10 MB: the time per byte stays the
// same as the text grows. Two shapes: many small sections (every section
// header is looked up among those before it) and one section of many keys
// (every key is looked up among the keys before it). Qt's own INI reader
// (QSettings) reads the same files in the same run.

#include "platform/core/IniStore.h"

#include "bench/support/BenchSize.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

enum Shape { kManySections = 0, kOneSection = 1 };

// INI text of about `size` bytes, every section and key name distinct.
QByteArray IniText(qint64 size, Shape shape)
{
    QByteArray text;
    text.reserve(size + 64);
    int key = 0;
    if (shape == kOneSection)
        text += "[Columns]\r\n";
    while (text.size() < size) {
        if (shape == kManySections && key % 10 == 0)
            text += "[Section" + QByteArray::number(key / 10) + "]\r\n";
        text += "Key" + QByteArray::number(key) + "=Value " + QByteArray::number(key) + "\r\n";
        ++key;
    }
    return text;
}

void SetUp(benchmark::State &state, qint64 size)
{
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel(state.range(1) == kManySections ? "sections of 10 keys" : "one section");
}

void BM_TIniStore_Parse(benchmark::State &state)
{
    const QByteArray text = IniText(state.range(0), Shape(state.range(1)));
    for (auto _ : state) {
        platform::TIniStore store;
        store.Parse(text);
        benchmark::DoNotOptimize(store.ReadSections().size());
    }
    SetUp(state, text.size());
}

// QSettings keeps what it read per file name: each pass reads a fresh file.
void BM_QSettings_Ini(benchmark::State &state)
{
    const QByteArray text = IniText(state.range(0), Shape(state.range(1)));
    QTemporaryDir dir;
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = QDir(dir.path()).filePath(QStringLiteral("s%1.ini").arg(pass++));
        {
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                state.SkipWithError("cannot write the file");
        }
        state.ResumeTiming();
        QSettings settings(name, QSettings::IniFormat);
        benchmark::DoNotOptimize(settings.childGroups().size());
        state.PauseTiming();
        QFile::remove(name);
        state.ResumeTiming();
    }
    SetUp(state, text.size());
}

void Sizes(benchmark::internal::Benchmark *b)
{
    for (int shape : {kManySections, kOneSection})
        for (const std::int64_t size : bench::Sizes({100'000, 1'000'000, 10'000'000}, 10'000))
            b->Args({size, shape});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_TIniStore_Parse)->Apply(Sizes);
BENCHMARK(BM_QSettings_Ini)->Apply(Sizes);
