// The grid's index roads on any bytes: a grid and the same grid with hidden
// columns and rows holding sentinels (built from the first four bytes as a
// seed) run the same steps (each further byte picks a step kind and its
// cell), and must agree after the last step (tests/grid/editing/
// HiddenMetamorphic.h); a difference stops the run with the step named.

#include "tests/grid/editing/HiddenMetamorphic.h"

#include <cstdio>
#include <cstdlib>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    App();
    const std::uint32_t seed = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t(data[3]) << 24;
    // Four bytes a step, at most 16 steps: kind, column, row, choice.
    std::vector<std::uint32_t> choices;
    for (std::size_t i = 4; i + 3 < size && choices.size() < 4 * 16; i += 4)
        choices.insert(choices.end(), {data[i], data[i + 1], data[i + 2], data[i + 3]});
    if (choices.empty())
        return 0;
    // The two sort roads by the seed's low bit; the state compared after
    // the last step only (each step's repaints and answers still are).
    const QStringList faults = seed & 1 ? gridmeta::RunMetamorphic<gridmeta::TSwapGrid>(seed, choices, false)
                                        : gridmeta::RunMetamorphic<grid::TExtStringGrid>(seed, choices, false);
    if (!faults.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faults.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
