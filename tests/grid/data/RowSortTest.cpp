// Row orders: the merge sort against std::stable_sort on random data, the
// exchanges that put an order in place, and a comparison that is no order.

#include "grid/data/RowSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(RowSort, MatchesStdStableSortOnRandomRows)
{
    std::mt19937 rng(20261212);
    for (int round = 0; round < 200; ++round) {
        const int first = static_cast<int>(rng() % 4);
        const int count = static_cast<int>(rng() % 300);
        const int range = 1 + static_cast<int>(rng() % 20); // small ranges: many ties
        std::vector<int> key(static_cast<size_t>(first + count));
        for (int &k : key)
            k = static_cast<int>(rng() % static_cast<unsigned>(range));
        const bool descending = rng() % 2;
        const auto compare = [&](int a, int b) {
            const int r = (key[a] > key[b]) - (key[a] < key[b]);
            return descending ? -r : r;
        };
        const std::vector<int> ours = grid::SortedRowOrder(first, first + count - 1, compare);

        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), first);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return compare(a, b) < 0; });
        ASSERT_EQ(ours, expected) << "round " << round;

        // Exchanging rows puts the order in place.
        std::vector<int> rows(key.size());
        std::iota(rows.begin(), rows.end(), 0);
        int swaps = 0;
        grid::ApplyRowOrder(first, ours, [&](int a, int b) {
            ASSERT_GE(a, first);
            ASSERT_GE(b, first);
            std::swap(rows[a], rows[b]);
            ++swaps;
        });
        for (int i = 0; i < first; ++i)
            EXPECT_EQ(rows[i], i);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(rows[first + i], ours[i]) << "round " << round;
        EXPECT_LE(swaps, std::max(0, count - 1));
    }
}

TEST(RowSort, AComparisonThatIsNoOrderStillKeepsEveryRowOnce)
{
    std::mt19937 rng(7);
    const auto noOrder = [&](int, int) { return static_cast<int>(rng() % 3) - 1; };
    const std::vector<int> order = grid::SortedRowOrder(1, 500, noOrder);
    ASSERT_EQ(order.size(), 500u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 500u);
    EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), 500);
}

TEST(RowSort, EmptyAndSingleRanges)
{
    const auto never = [](int, int) -> int {
        ADD_FAILURE() << "compared";
        return 0;
    };
    EXPECT_TRUE(grid::SortedRowOrder(5, 4, never).empty());
    EXPECT_EQ(grid::SortedRowOrder(3, 3, never), std::vector<int>{3});
}

} // namespace
