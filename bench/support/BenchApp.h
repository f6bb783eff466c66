#pragma once
// The one application object of a benchmark program that paints or makes
// widgets: made on first use on the offscreen platform, so a benchmark runs
// the same on a machine without a display. Never freed: it lives as long as
// the program.
//
// Objects a benchmark keeps from one run to the next (filled grids,
// widgets) are handed to Keep and freed by the programs' main (Main) after
// the last benchmark, while Qt is still whole: freed by the static
// destructors instead, a widget outlives the font and platform objects Qt
// frees at exit, and the program crashes on its way out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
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

// Counts the cases that ended in an error (a side that found another
// result than the other, a file it could not write), so that the program
// fails then and a run in the test suite shows it.
template <typename TBase> class TCheckedReporter : public TBase {
public:
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run> &runs) override
    {
        for (const auto &run : runs)
            if (run.error_occurred)
                ++Errors;
        TBase::ReportRuns(runs);
    }
    int Errors = 0;
};

template <typename TBase> int RunChecked(TBase *)
{
    TCheckedReporter<TBase> reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.Errors;
}

// Runs the benchmarks the command line selects, then frees the kept
// objects, newest first. Answers 1 when a case ended in an error.
inline int Main(int argc, char **argv)
{
    // The display format is read here: a reporter of our own replaces the
    // library's default one.
    std::string format = "console";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string flag = "--benchmark_format=";
        if (arg.rfind(flag, 0) == 0)
            format = arg.substr(flag.size());
    }
    if (format != "console" && format != "json") {
        std::fprintf(stderr, "The display format is console or json (other formats: --benchmark_out_format).\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int errors = format == "json" ? RunChecked(static_cast<benchmark::JSONReporter *>(nullptr))
                                        : RunChecked(static_cast<benchmark::ConsoleReporter *>(nullptr));
    benchmark::Shutdown();
    auto &releases = KeptReleases();
    while (!releases.empty()) {
        auto release = std::move(releases.back());
        releases.pop_back();
        release();
    }
    return errors > 0 ? 1 : 0;
}

} // namespace bench
