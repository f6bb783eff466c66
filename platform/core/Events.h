#pragma once
// The plain event of every component: a handler that is told who fired it.
// Components with events of their own signature declare them beside their
// class; this one is shared so that a handler fits any component's OnClick,
// OnTimer, OnChange... The sender is any object of the component model
// (every control is one); a handler that needs its widget casts it.

#include <functional>

namespace platform {

class TObject;

using TNotifyEvent = std::function<void(TObject *Sender)>;

} // namespace platform
