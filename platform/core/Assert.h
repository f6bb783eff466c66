#pragma once
// Failed internal assertions that callers may catch (a misuse of a component,
// such as a tab list whose owner is not a tab strip).

#include "platform/core/SysUtils.h"

namespace platform {

class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// Raises EAssertionFailed with Message when Condition is false.
inline void Assert(bool condition, const QString &message)
{
    if (!condition)
        throw EAssertionFailed(message);
}

} // namespace platform
