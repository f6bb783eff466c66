/*
 * Turns two readings of a port's driver counters, or of its modem-line mask, into the component's
 * event bits and error bits. Each function compares field by field and sets a bit wherever a value
 * differs, so the caller must keep the previous reading and pass it as was.
 */
#include "CommLineEvents.h"

namespace serial {

unsigned CounterEvents(const platform::SerialCounters &was, const platform::SerialCounters &now)
{
    unsigned mask = 0;
    if (now.cts != was.cts)
        mask |= CommEventBit(evCts);
    if (now.dsr != was.dsr)
        mask |= CommEventBit(evDsr);
    if (now.ring != was.ring)
        mask |= CommEventBit(evRing);
    if (now.dcd != was.dcd)
        mask |= CommEventBit(evRlsd);
    if (now.brk != was.brk)
        mask |= CommEventBit(evBreak);
    // A counted break already sets evBreak above, so ceBreak is masked out here: a break with no
    // other line error gives evBreak but no evError.
    if (CounterErrors(was, now) & ~ceBreak)
        mask |= CommEventBit(evError);
    return mask;
}

unsigned LineEvents(unsigned was, unsigned now)
{
    // XOR keeps the lines that changed in either direction: was CTS|DSR, now CTS gives DSR alone.
    const unsigned changed = was ^ now;
    unsigned mask = 0;
    if (changed & platform::smlCTS)
        mask |= CommEventBit(evCts);
    if (changed & platform::smlDSR)
        mask |= CommEventBit(evDsr);
    if (changed & platform::smlRING)
        mask |= CommEventBit(evRing);
    if (changed & platform::smlDCD)
        mask |= CommEventBit(evRlsd);
    return mask;
}

int CounterErrors(const platform::SerialCounters &was, const platform::SerialCounters &now)
{
    int errors = 0;
    if (now.bufferOverrun != was.bufferOverrun)
        errors |= ceRxOver;
    if (now.overrun != was.overrun)
        errors |= ceOverrun;
    if (now.parity != was.parity)
        errors |= ceRxParity;
    if (now.frame != was.frame)
        errors |= ceFrame;
    if (now.brk != was.brk)
        errors |= ceBreak;
    return errors;
}

} // namespace serial
