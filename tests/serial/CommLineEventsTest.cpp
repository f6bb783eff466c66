/*
 * Tests how changes in serial counters and modem lines become comm event bits and error flags.
 * Each table row applies one change to a copy of a baseline counter set, then checks CounterEvents
 * and CounterErrors on the old and new pair; the second test feeds LineEvents pairs of line masks.
 */
#include "serial/CommLineEvents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace serial;
using platform::SerialCounters;

TEST(CommLineEvents, CounterChangesBecomeEventsAndErrors)
{
    struct Row {
        const char *name;
        std::function<void(SerialCounters &)> change;
        unsigned events;
        int errors;
    };
    // Expected events are single bits ORed together, so the ring row still expects one evRing bit
    // though its counter rises by 2, and the combined row expects both bits but only the frame
    // error.
    const Row rows[] = {
        {"nothing", [](SerialCounters &) {}, 0, 0},
        {"cts", [](SerialCounters &c) { ++c.cts; }, CommEventBit(evCts), 0},
        {"dsr", [](SerialCounters &c) { ++c.dsr; }, CommEventBit(evDsr), 0},
        {"ring", [](SerialCounters &c) { c.ring += 2; }, CommEventBit(evRing), 0},
        {"dcd", [](SerialCounters &c) { ++c.dcd; }, CommEventBit(evRlsd), 0},
        {"break", [](SerialCounters &c) { ++c.brk; }, CommEventBit(evBreak), ceBreak},
        {"frame", [](SerialCounters &c) { ++c.frame; }, CommEventBit(evError), ceFrame},
        {"overrun", [](SerialCounters &c) { ++c.overrun; }, CommEventBit(evError), ceOverrun},
        {"parity", [](SerialCounters &c) { ++c.parity; }, CommEventBit(evError), ceRxParity},
        {"buffer overrun", [](SerialCounters &c) { ++c.bufferOverrun; }, CommEventBit(evError), ceRxOver},
        {"cts and frame", [](SerialCounters &c) { ++c.cts; ++c.frame; }, CommEventBit(evCts) | CommEventBit(evError),
         ceFrame},
    };
    // Starting cts and frame at nonzero counts checks that only the difference between the two
    // snapshots counts, not the values themselves.
    SerialCounters was;
    was.cts = 3;
    was.frame = 7;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SerialCounters now = was;
        row.change(now);
        EXPECT_EQ(CounterEvents(was, now), row.events);
        EXPECT_EQ(CounterErrors(was, now), row.errors);
    }
}

TEST(CommLineEvents, ModemLineChangesBecomeEvents)
{
    using namespace platform;
    EXPECT_EQ(LineEvents(smlCTS | smlDTR, smlCTS | smlDTR), 0u);
    // A line that drops, like CTS here, raises its event just as a line that rises does.
    EXPECT_EQ(LineEvents(smlCTS, 0), CommEventBit(evCts));
    EXPECT_EQ(LineEvents(0, smlDSR | smlDCD), CommEventBit(evDsr) | CommEventBit(evRlsd));
    EXPECT_EQ(LineEvents(smlRING, 0), CommEventBit(evRing));
    EXPECT_EQ(LineEvents(0, smlDTR | smlRTS), 0u);  // our own outputs are no events
}
