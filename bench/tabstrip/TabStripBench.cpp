// Composing a tab strip's frame: layout and antialiased drawing of every
// part, as one paint does it.

#include "controls/tabs/SleekTabs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "tabstrip_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

void BM_DrawCanvas(benchmark::State &state)
{
    App();
    sleektabs::TSleekTabs strip;
    strip.AnimateTimer()->SetEnabled(false);
    strip.resize(1000, 30);
    for (int i = 0; i < state.range(0); ++i)
        strip.Tabs().Add()->SetCaption(QStringLiteral("Digital Input %1").arg(i + 1));
    for (auto _ : state) {
        strip.AddState(sleektabs::stsControlPositionsInvalidated);
        benchmark::DoNotOptimize(strip.DrawCanvas());
    }
}
BENCHMARK(BM_DrawCanvas)->Arg(4)->Arg(8)->Arg(32);

} // namespace
