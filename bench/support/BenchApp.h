#pragma once
// The one application object of a benchmark program that paints or makes
// widgets: made on first use on the offscreen platform, so a benchmark runs
// the same on a machine without a display. Never freed: it lives as long as
// the program.
//
// Objects a benchmark keeps from one run to the next (filled grids,
// widgets) are handed to Keep and freed by SMS_BENCHMARK_MAIN's main after
// the last benchmark, while Qt is still whole: freed by the static
// destructors instead, a widget outlives the font and platform objects Qt
// frees at exit, and the program crashes on its way out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace bench {

inline QApplication &App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

inline std::vector<std::function<void()>> &KeptReleases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

// Object kept until the benchmarks are over; answers it.
template <typename T> T &Keep(std::unique_ptr<T> object)
{
    T *raw = object.release();
    KeptReleases().push_back([raw] { delete raw; });
    return *raw;
}

// Runs the benchmarks the command line selects, then frees the kept
// objects, newest first.
inline int Main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto &releases = KeptReleases();
    while (!releases.empty()) {
        auto release = std::move(releases.back());
        releases.pop_back();
        release();
    }
    return 0;
}

} // namespace bench

#define SMS_BENCHMARK_MAIN()                                                                                           \
    int main(int argc, char **argv) { return bench::Main(argc, argv); }
