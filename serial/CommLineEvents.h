#pragma once
// Inside the serial component: how changes of a port's line counters and
// modem lines become event bits and error bits.

#include "platform/serial/SerialDevice.h"
#include "serial/CommInt.h"

namespace serial {

// Event bits (CommEventBit) for what changed between two readings of the
// driver's counters: CTS, DSR, ring, RLSD, break, and any line error.
unsigned CounterEvents(const platform::SerialCounters &was, const platform::SerialCounters &now);

// Event bits for the modem lines (platform::SerialModemLine bits) that
// changed, where the driver keeps no counters.
unsigned LineEvents(unsigned was, unsigned now);

// Error bits (ceRxOver ... ceBreak) for the line errors counted in between.
int CounterErrors(const platform::SerialCounters &was, const platform::SerialCounters &now);

} // namespace serial
