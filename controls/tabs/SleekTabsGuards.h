#pragma once
// Scope guards shared by the tab strip's source files (not a public header).

#include "controls/tabs/SleekTabs.h"

namespace sleektabs {

// Makes Flag live for the duration of a scope; it is cleared even when the
// work fails.
struct FlagGuard {
    bool &flag;
    explicit FlagGuard(bool &f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

// Collapses the repaints asked for in a scope into one.
struct UpdateGuard {
    TCustomSleekTabs &strip;
    explicit UpdateGuard(TCustomSleekTabs &s) : strip(s) { strip.BeginUpdate(); }
    ~UpdateGuard() { strip.EndUpdate(); }
};

} // namespace sleektabs
