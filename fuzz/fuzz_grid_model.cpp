// The string grid's cell model against its naive reference: every input is
// a sequence of row and column operations (insert, remove, delete, move,
// hide, show, count changes, merges, clears); after each step the two must
// agree and the model must be consistent.

#include "tests/grid/core/GridModelDriver.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    gridtest::TByteSource in(data, size);
    gridtest::TGridModelDriver driver;
    int steps = 0;
    while (!in.Empty() && steps++ < 400) {
        driver.Step(in);
        const std::string why = driver.Check();
        if (!why.empty()) {
            std::fprintf(stderr, "step %d: %s\n%s\n", steps, why.c_str(), qPrintable(driver.Trail.join(QLatin1Char('\n'))));
            std::abort();
        }
    }
    return 0;
}
