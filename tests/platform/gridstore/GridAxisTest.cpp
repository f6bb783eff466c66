/*
 * Checks TGridAxis, which lays a run of entries along one axis, each taking its size plus a shared
 * line width, and answers edge offsets, the entry under a position and the total extent. Fixed
 * cases pin down how out-of-range indices clamp and that a size equal to the default is not kept
 * as a size of its own. Randomized tests drive the axis and a plain std::vector of sizes through
 * the same edits and compare every offset and lookup after each step, so a divergence fails at the
 * step that caused it. The last test checks that RemoveSet and InsertSet end where loops of single
 * Remove and Insert calls end.
 */
#include "platform/gridstore/GridAxis.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

using platform::TGridAxis;

namespace {

// Sizes 10, 0, 30, 10, 10 with 1-pixel lines: edges at 0, 11, 12, 43, 54, 65
// (entry 1 is only its line).
TGridAxis Sample()
{
    // Every entry starts at the default 10 and only entries 1 and 2 get sizes of their own, so the
    // far edge is 10+0+30+10+10 plus five lines of 1, which is 65.
    TGridAxis axis(10);
    axis.SetCount(5);
    axis.SetLineWidth(1);
    axis.SetSize(1, 0);
    axis.SetSize(2, 30);
    return axis;
}

} // namespace

TEST(GridAxisTest, OffsetsAddSizesAndLines)
{
    const TGridAxis axis = Sample();
    const qint64 edges[] = {0, 11, 12, 43, 54, 65};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(axis.Offset(i), edges[i]) << "entry " << i;
    // Indices below zero clamp to the first edge and indices past Count to the last, while Size of
    // an index past the end gives the default 10.
    EXPECT_EQ(axis.Offset(-3), 0);
    EXPECT_EQ(axis.Offset(9), 65);
    EXPECT_EQ(axis.Size(7), 10);
    EXPECT_TRUE(axis.isConsistent());
}

TEST(GridAxisTest, IndexAtFindsTheEntryHoldingAPosition)
{
    const TGridAxis axis = Sample();
    struct Row {
        qint64 position;
        int index;
    } rows[] = {{-1, -1}, {0, 0}, {10, 0}, {11, 1}, {12, 2}, {42, 2}, {43, 3}, {64, 4}, {65, -1}, {1000, -1}};
    for (const Row &row : rows)
        EXPECT_EQ(axis.IndexAt(row.position), row.index) << "position " << row.position;
}

TEST(GridAxisTest, AMillionDefaultEntriesStoreNothingPerEntry)
{
    TGridAxis axis(24);
    axis.SetCount(1000000);
    EXPECT_FALSE(axis.HasOwnSizes());
    // No line width is set here, so each edge is just 24 per entry before it.
    EXPECT_EQ(axis.Offset(999999), 24 * 999999LL);
    EXPECT_EQ(axis.IndexAt(24 * 999999LL + 23), 999999);
    axis.SetSize(3, 24); // the default again: still nothing stored
    EXPECT_FALSE(axis.HasOwnSizes());
    axis.SetSize(3, 50);
    // Entry 3 grows 26 past the default, moving every later edge by 26, and IndexAt at the moved
    // edge still lands on the last entry.
    EXPECT_EQ(axis.Offset(999999), 24 * 999999LL + 26);
    EXPECT_EQ(axis.IndexAt(24 * 999999LL + 26), 999999);
    // After a new default, no own sizes are expected, so entry 3 reads 20 rather than 50.
    axis.SetDefaultSize(20);
    EXPECT_FALSE(axis.HasOwnSizes());
    EXPECT_EQ(axis.Size(3), 20);
}

TEST(GridAxisTest, InsertRemoveAndMoveCarryOwnSizes)
{
    TGridAxis axis = Sample(); // 10 0 30 10 10
    axis.Insert(1, 2);         // 10 10 10 0 30 10 10
    axis.Move(4, 0);           // 30 10 10 10 0 10 10
    // Only two entries follow index 5, so Remove drops just those and leaves 5 entries.
    axis.Remove(5, 9);         // 30 10 10 10 0
    const int sizes[] = {30, 10, 10, 10, 0};
    ASSERT_EQ(axis.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(axis.Size(i), sizes[i]) << "entry " << i;
    // The sizes add to 60, plus five lines of 1.
    EXPECT_EQ(axis.Total(), 65);
    EXPECT_TRUE(axis.isConsistent());
}

TEST(GridAxisTest, RandomChangesAgreeWithPlainSums)
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator rng(seed);
        TGridAxis axis(8);
        std::vector<int> sizes;
        int def = 8;
        // Width is 0, 1 or 2; at width 0 an entry of size 0 has no pixels, so the position loop
        // below checks nothing for it.
        const int line = static_cast<int>(rng.bounded(3));
        axis.SetLineWidth(line);
        for (int step = 0; step < 400; ++step) {
            const int n = static_cast<int>(sizes.size());
            switch (rng.bounded(6)) {
            case 0: {
                const int count = static_cast<int>(rng.bounded(60));
                axis.SetCount(count);
                // Entries added by SetCount take the current default, so the model grows with def.
                sizes.resize(count, def);
                break;
            }
            case 1:
            case 2:
                if (n > 0) {
                    // Sizes may land on the current default, covering SetSize back to the default.
                    const int i = static_cast<int>(rng.bounded(n)), v = static_cast<int>(rng.bounded(40));
                    axis.SetSize(i, v);
                    sizes[i] = v;
                }
                break;
            case 3: {
                // at may equal n so appending at the end is covered too.
                const int at = static_cast<int>(rng.bounded(n + 1)), k = static_cast<int>(rng.bounded(4));
                axis.Insert(at, k);
                sizes.insert(sizes.begin() + at, k, def);
                break;
            }
            case 4: {
                const int at = static_cast<int>(rng.bounded(n + 1)), k = static_cast<int>(rng.bounded(4));
                axis.Remove(at, k);
                // Remove may ask for more than remains; the model cuts the erase end at n to
                // match.
                sizes.erase(sizes.begin() + at, sizes.begin() + std::min(n, at + k));
                break;
            }
            case 5:
                if (n > 0) {
                    // to counts positions after from is taken out, which is what the
                    // erase-then-insert model does.
                    const int from = static_cast<int>(rng.bounded(n)), to = static_cast<int>(rng.bounded(n));
                    axis.Move(from, to);
                    const int v = sizes[from];
                    sizes.erase(sizes.begin() + from);
                    sizes.insert(sizes.begin() + to, v);
                }
                break;
            }
            // Every 97th step sets a new default and the model resets every size to it, since own
            // sizes are expected to go.
            if (step % 97 == 96) {
                def = static_cast<int>(rng.bounded(20));
                axis.SetDefaultSize(def);
                sizes.assign(sizes.size(), def);
            }
            ASSERT_TRUE(axis.isConsistent());
            ASSERT_EQ(axis.Count(), static_cast<int>(sizes.size()));
            qint64 edge = 0;
            for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
                ASSERT_EQ(axis.Offset(i), edge) << "entry " << i;
                // Every pixel of the entry's extent, line included, must map back to that entry.
                for (qint64 p = edge; p < edge + sizes[i] + line; ++p)
                    ASSERT_EQ(axis.IndexAt(p), i) << "position " << p;
                edge += sizes[i] + line;
            }
            // The first position past the last entry belongs to no entry.
            ASSERT_EQ(axis.IndexAt(edge), -1);
        }
    }
}

// Thousands of entries, so the sizes spread over many blocks that split,
// merge and empty as entries come and go.
TEST(GridAxisTest, RandomChangesAcrossManyBlocksAgreeWithPlainSums)
{
    for (quint32 seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator rng(seed);
        TGridAxis axis(5);
        std::vector<int> sizes(3000, 5);
        axis.SetCount(3000);
        const int line = static_cast<int>(rng.bounded(2));
        axis.SetLineWidth(line);
        // Returns 0 for an empty range rather than calling bounded with a non-positive bound,
        // since the vector can shrink to nothing.
        auto pick = [&](int bound) { return bound <= 0 ? 0 : static_cast<int>(rng.bounded(bound)); };
        for (int step = 0; step < 300; ++step) {
            const int n = static_cast<int>(sizes.size());
            switch (pick(6)) {
            case 0:
            case 1:
                for (int k = 0; k < 20 && n > 0; ++k) {
                    const int i = pick(n), v = pick(30);
                    axis.SetSize(i, v);
                    sizes[i] = v;
                }
                break;
            case 2: {
                // Half the inserts are small and half add runs of up to 1499 entries.
                const int at = pick(n + 1), k = pick(2) ? pick(5) : pick(1500);
                axis.Insert(at, k);
                sizes.insert(sizes.begin() + at, k, 5);
                break;
            }
            case 3: {
                const int at = pick(n + 1), k = pick(2) ? pick(5) : pick(1500);
                axis.Remove(at, k);
                sizes.erase(sizes.begin() + at, sizes.begin() + std::min(n, at + k));
                break;
            }
            case 4:
                if (n > 0) {
                    const int from = pick(n), to = pick(n);
                    axis.Move(from, to);
                    const int v = sizes[from];
                    sizes.erase(sizes.begin() + from);
                    sizes.insert(sizes.begin() + to, v);
                }
                break;
            case 5: {
                // The count can drop to 0 or grow well past its start; new entries read 5.
                const int count = pick(5000);
                axis.SetCount(count);
                sizes.resize(count, 5);
                break;
            }
            }
            ASSERT_TRUE(axis.isConsistent()) << "step " << step;
            ASSERT_EQ(axis.Count(), static_cast<int>(sizes.size()));
            qint64 edge = 0;
            for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
                ASSERT_EQ(axis.Offset(i), edge) << "entry " << i << " step " << step;
                ASSERT_EQ(axis.Size(i), sizes[i]);
                const qint64 extent = sizes[i] + line;
                // Only entries with at least one pixel are looked up, since a zero extent shares
                // its edge with the next entry.
                if (extent > 0) {
                    ASSERT_EQ(axis.IndexAt(edge), i) << "entry " << i << " step " << step;
                    ASSERT_EQ(axis.IndexAt(edge + extent - 1), i) << "entry " << i << " step " << step;
                }
                edge += extent;
            }
            ASSERT_EQ(axis.Total(), edge);
            ASSERT_EQ(axis.IndexAt(edge), -1);
        }
    }
}

// Removing and inserting many entries in one pass ends where one change at
// a time ends: sizes, offsets, whether sizes of their own are kept.
TEST(GridAxisTest, ManyEntriesAtOnceAsOneAtATime)
{
    QRandomGenerator rng(26);
    for (int round = 0; round < 200; ++round) {
        const int count = static_cast<int>(rng.bounded(3000));
        TGridAxis bulk(20), single(20);
        for (TGridAxis *axis : {&bulk, &single}) {
            axis->SetLineWidth(1);
            axis->SetCount(count);
        }
        // Some rounds keep every size the default.
        const bool own = rng.bounded(3) != 0;
        QRandomGenerator sizes(round);
        // Indices may repeat, so a later size replaces an earlier one for the same entry.
        for (int i = 0; own && i < count / 7; ++i) {
            const int index = static_cast<int>(sizes.bounded(std::max(count, 1)));
            const int size = static_cast<int>(sizes.bounded(50));
            bulk.SetSize(index, size);
            single.SetSize(index, size);
        }
        // Every so often an entry leaves (in runs sometimes), and comes back.
        std::vector<int> leaving;
        for (int i = 0; i < count; ++i)
            if (rng.bounded(3) == 0)
                leaving.push_back(i);
        // Sizes are read before removal so the same values can be put back afterwards.
        const std::vector<int> heights = bulk.Sizes(leaving);
        for (size_t k = 0; k < leaving.size(); ++k)
            ASSERT_EQ(heights[k], single.Size(leaving[k])) << "round " << round;
        bulk.RemoveSet(leaving);
        // Going from the back keeps the smaller indices still waiting in leaving valid.
        for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
            single.Remove(*it, 1);
        ASSERT_TRUE(bulk.isConsistent()) << "round " << round;
        ASSERT_EQ(bulk.Count(), single.Count()) << "round " << round;
        ASSERT_EQ(bulk.Total(), single.Total()) << "round " << round;
        // Back in at their old places, some with other sizes.
        std::vector<int> back = heights;
        for (int &h : back)
            if (rng.bounded(4) == 0)
                h = static_cast<int>(rng.bounded(60)) - 5;
        // The indices are places in the final layout, so the one-at-a-time version inserts them in
        // ascending order, each after the ones before it are already back.
        bulk.InsertSet(leaving, back);
        for (size_t k = 0; k < leaving.size(); ++k) {
            single.Insert(leaving[k], 1);
            single.SetSize(leaving[k], back[k]);
        }
        ASSERT_TRUE(bulk.isConsistent()) << "round " << round;
        ASSERT_EQ(bulk.Count(), single.Count()) << "round " << round;
        ASSERT_EQ(bulk.HasOwnSizes(), single.HasOwnSizes()) << "round " << round;
        // The step grows as 1 + i/64, sampling offsets densely near the start and sparsely further
        // out.
        for (int i = 0; i <= bulk.Count(); i += 1 + i / 64)
            ASSERT_EQ(bulk.Offset(i), single.Offset(i)) << "round " << round << " entry " << i;
        for (int i = 0; i < bulk.Count(); ++i)
            ASSERT_EQ(bulk.Size(i), single.Size(i)) << "round " << round << " entry " << i;
    }
    // Out of range and out of order: ignored as Insert and Remove ignore them.
    TGridAxis axis(10);
    axis.SetCount(5);
    // Neither -1 nor 7 lies inside 0..4, so nothing is removed.
    axis.RemoveSet({-1, 7});
    EXPECT_EQ(axis.Count(), 5);
    // Only 2 is taken: the count grows by one and entry 3 keeps the default 10, so 9 and the 3
    // after it are both dropped.
    axis.InsertSet({2, 9, 3}, {4, 4, 4});
    EXPECT_EQ(axis.Count(), 6);
    EXPECT_EQ(axis.Size(2), 4);
    EXPECT_EQ(axis.Size(3), 10);
}
