// Row orders: the merge sort against std::stable_sort on random data, the
// exchanges that put an order in place, and a comparison that is no order.

#include "grid/data/RowSort.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

// Each of 200 rounds draws a first row of 0 to 3, up to 299 rows and keys from a range of 1 to 20.
// SortedRowOrder must give exactly the order std::stable_sort gives, so equal keys keep their row
// order.
TEST(RowSort, MatchesStdStableSortOnRandomRows)
{
    std::mt19937 rng(20261212);
    for (int round = 0; round < 200; ++round) {
        const int first = static_cast<int>(rng() % 4);
        const int count = static_cast<int>(rng() % 300);
        const int range = 1 + static_cast<int>(rng() % 20); // small ranges: many ties
        // key has first + count entries, so key[row] is valid for every row number in the range,
        // not just for positions from 0.
        std::vector<int> key(static_cast<size_t>(first + count));
        for (int &k : key)
            k = static_cast<int>(rng() % static_cast<unsigned>(range));
        const bool descending = rng() % 2;
        // A three-way answer: the sign of the key difference, turned round when descending. For
        // example, key[a] = 3 and key[b] = 5 give r = -1, and 1 when descending.
        const auto compare = [&](int a, int b) {
            const int r = (key[a] > key[b]) - (key[a] < key[b]);
            return descending ? -r : r;
        };
        // The last row is first + count - 1, so with count 0 the range is empty (last below
        // first).
        const std::vector<int> ours = grid::SortedRowOrder(first, first + count - 1, compare);

        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), first);
        // std::stable_sort takes a less-than, so compare(a, b) < 0 turns the three-way answer into
        // one.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return compare(a, b) < 0; });
        ASSERT_EQ(ours, expected) << "round " << round;

        // Exchanging rows puts the order in place.
        std::vector<int> rows(key.size());
        std::iota(rows.begin(), rows.end(), 0);
        int swaps = 0;
        grid::ApplyRowOrder(first, ours, [&](int a, int b) {
            // A failed ASSERT only leaves the lambda, but the failure is still recorded for the
            // round.
            ASSERT_GE(a, first);
            ASSERT_GE(b, first);
            std::swap(rows[a], rows[b]);
            ++swaps;
        });
        for (int i = 0; i < first; ++i)
            EXPECT_EQ(rows[i], i);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(rows[first + i], ours[i]) << "round " << round;
        // Any permutation of count elements needs at most count - 1 exchanges; std::max keeps the
        // bound at 0 for an empty range.
        EXPECT_LE(swaps, std::max(0, count - 1));
    }
}

TEST(RowSort, AComparisonThatIsNoOrderStillKeepsEveryRowOnce)
{
    std::mt19937 rng(7);
    // The answer is -1, 0 or 1 at random, so it is neither consistent nor transitive. The result
    // must still be a permutation of rows 1 to 500.
    const auto noOrder = [&](int, int) { return static_cast<int>(rng() % 3) - 1; };
    const std::vector<int> order = grid::SortedRowOrder(1, 500, noOrder);
    ASSERT_EQ(order.size(), 500u);
    // 500 distinct values with a minimum of 1 and a maximum of 500 prove that each row appears
    // exactly once.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 500u);
    EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), 500);
}

TEST(RowSort, EmptyAndSingleRanges)
{
    // The test fails if this is called: an empty or single range must be answered without any
    // comparison.
    const auto never = [](int, int) -> int {
        ADD_FAILURE() << "compared";
        return 0;
    };
    EXPECT_TRUE(grid::SortedRowOrder(5, 4, never).empty());
    EXPECT_EQ(grid::SortedRowOrder(3, 3, never), std::vector<int>{3});
}

// 100,000 rows in order, reversed, all equal and organ-pipe, sorted and put
// in place on a thread with a 256 KiB stack: nothing recurses with the row
// count.
TEST(RowSort, HundredThousandRowsOnASmallStack)
{
    const int n = 100000;
    const std::vector<std::pair<const char *, std::function<int(int)>>> shapes = {
        {"in order", [](int i) { return i; }},
        {"reversed", [](int i) { return n - i; }},
        {"all equal", [](int) { return 7; }},
        {"organ pipe", [](int i) { return i < n / 2 ? i : n - i; }},
    };
    for (const auto &[name, shape] : shapes) {
        std::vector<int> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = shape(i);
        // tags move with values, so after sorting they show where each value started; that is how
        // stability is checked.
        std::vector<int> tags(n);
        std::iota(tags.begin(), tags.end(), 0);
        bool done = false;
        // The sort and the exchanges run inside the thread, so they use its small stack. done
        // stays false if the lambda did not run to its end.
        QThread *thread = QThread::create([&] {
            const std::vector<int> order = grid::SortedRowOrder(
                0, n - 1, [&](int a, int b) { return (values[a] > values[b]) - (values[a] < values[b]); });
            grid::ApplyRowOrder(0, order, [&](int a, int b) {
                std::swap(values[a], values[b]);
                std::swap(tags[a], tags[b]);
            });
            done = true;
        });
        // The stack size has to be set before start, or it does not apply.
        thread->setStackSize(256 * 1024);
        thread->start();
        thread->wait();
        delete thread;
        ASSERT_TRUE(done) << name;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << name;
        for (int i = 1; i < n; ++i)
            if (values[i] == values[i - 1]) {
                ASSERT_LT(tags[i - 1], tags[i]) << name << " at " << i; // stable
            }
    }
}

} // namespace
