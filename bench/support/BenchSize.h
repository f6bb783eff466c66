#pragma once
// The sizes a benchmark runs at. The test suite runs every benchmark
// program once with SMS_BENCH_TINY set, at sizes small enough for a
// sanitizer build to finish each program in seconds: a crash, a leak or a
// pair whose two sides disagree then fails the suite, while the figures
// still come from the full sizes.

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace bench {

inline bool Tiny()
{
    static const bool tiny = qEnvironmentVariableIsSet("SMS_BENCH_TINY");
    return tiny;
}

// Full in a measuring run, tiny in the test suite's run.
inline int Size(int full, int tiny) { return Tiny() ? tiny : full; }

// The argument lists of a benchmark's cases: all of them in a measuring
// run, only the tiny one in the test suite's.
inline std::vector<std::int64_t> Sizes(std::vector<std::int64_t> full, std::int64_t tiny)
{
    return Tiny() ? std::vector<std::int64_t>{tiny} : full;
}

} // namespace bench
