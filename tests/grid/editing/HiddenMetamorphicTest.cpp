// The metamorphic check of the index roads (HiddenMetamorphic.h): each
// step kind alone on a few seeds, then mixed sequences, on both sort roads.

#include "tests/grid/editing/HiddenMetamorphic.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace gridmeta;

// Each kind on its own, after a short preparation that gives it something
// to work on (an edit to undo, a group to open, a merge to split).
template <class TGrid> void EachKindAlone(const char *road)
{
    testsupport::App();
    const auto &ops = Ops<TGrid>();
    for (size_t kind = 0; kind < ops.size(); ++kind)
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            std::mt19937 rng(seed * 7919u + static_cast<std::uint32_t>(kind));
            std::vector<std::uint32_t> choices;
            const auto add = [&](std::uint32_t k) {
                choices.insert(choices.end(), {k, static_cast<std::uint32_t>(rng()), static_cast<std::uint32_t>(rng()),
                                               static_cast<std::uint32_t>(rng())});
            };
            add(static_cast<std::uint32_t>(rng() % ops.size()));
            add(static_cast<std::uint32_t>(kind));
            add(static_cast<std::uint32_t>(kind));
            const QStringList faults = RunMetamorphic<TGrid>(seed, choices);
            EXPECT_TRUE(faults.isEmpty()) << road << " " << ops[kind].Name << " seed " << seed << ": "
                                          << faults.join(QStringLiteral("\n")).toStdString();
        }
}

TEST(HiddenMetamorphic, EachStepKindAgreesWithTheGridWithoutHiddenCells)
{
    EachKindAlone<grid::TExtStringGrid>("one-pass sort");
}

TEST(HiddenMetamorphic, EachStepKindAgreesOnTheExchangeRoad)
{
    EachKindAlone<TSwapGrid>("exchange sort");
}

TEST(HiddenMetamorphic, MixedSequencesAgree)
{
    testsupport::App();
    for (std::uint32_t seed = 100; seed < 130; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::uint32_t> choices(4 * 12);
        for (auto &c : choices)
            c = static_cast<std::uint32_t>(rng());
        const QStringList faults = seed % 2 ? RunMetamorphic<TSwapGrid>(seed, choices)
                                            : RunMetamorphic<grid::TExtStringGrid>(seed, choices);
        EXPECT_TRUE(faults.isEmpty()) << "seed " << seed << ": " << faults.join(QStringLiteral("\n")).toStdString();
    }
}

} // namespace
