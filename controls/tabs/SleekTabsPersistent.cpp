/*
 * Reports a changed setting upward: the walk climbs the owner chain and tells tcPropertyUpdated
 * only to the nearest owner offering ISleekTabs, then stops.
 */
#include "SleekTabsPersistent.h"

#include "controls/tabs/SleekTabsClasses.h"

namespace sleektabs {

void TSleekTabsPersistent::ReportChange()
{
    platform::TPersistent *owner = FOwner;
    while (owner) {
        if (ISleekTabs *strip = Supports<ISleekTabs>(owner)) {
            strip->DoOnChange(nullptr, tcPropertyUpdated);
            return;
        }
        owner = owner->GetOwner();
    }
}

} // namespace sleektabs
