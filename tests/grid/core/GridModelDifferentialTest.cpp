// The cell model against its naive reference over random operation
// sequences; a failure prints the seed and the last steps.

#include "tests/grid/core/GridModelDriver.h"

#include <gtest/gtest.h>

TEST(GridModelDifferentialTest, RandomSequencesAgreeWithTheReference)
{
    // An unset GRID_MODEL_SEED reads as 0, so a default run uses seeds 0 to 79. Setting it to a
    // seed from a failure message replays that run first.
    const std::uint64_t firstSeed = qEnvironmentVariableIntValue("GRID_MODEL_SEED");
    const int runs = qEnvironmentVariableIsSet("GRID_MODEL_RUNS") ? qEnvironmentVariableIntValue("GRID_MODEL_RUNS") : 80;
    for (int run = 0; run < runs; ++run) {
        const std::uint64_t seed = firstSeed + run;
        // Each run gets 1600 bytes; the steps stop once the source is used up, so the number of
        // operations depends on how many bytes each one consumed.
        const std::vector<std::uint8_t> bytes = gridtest::SeededBytes(seed, 1600);
        gridtest::TByteSource in(bytes.data(), bytes.size());
        gridtest::TGridModelDriver driver;
        int step = 0;
        while (!in.Empty()) {
            // Taken before every step, so a failure can show the state that the failing operation
            // started from.
            const QString before = driver.Dump();
            driver.Step(in);
            ++step;
            const std::string why = driver.Check();
            if (!why.empty()) {
                ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << why << "\nlast steps:\n"
                              << driver.Trail.mid(std::max<qsizetype>(0, driver.Trail.size() - 12)).join(QLatin1Char('\n')).toStdString()
                              << "\nbefore the last step:\n" << before.toStdString() << "after it:\n" << driver.Dump().toStdString();
                // Stops at the first difference, since every later step would build on a state the
                // two sides already disagree on.
                return;
            }
        }
    }
}
