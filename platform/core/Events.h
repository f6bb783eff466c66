#pragma once
// The plain event of every component: a handler that is told who fired it.
// Components with events of their own signature declare them beside their
// class; this one is shared so that a handler fits any component's OnClick,
// OnTimer, OnChange...

#include <functional>

class QObject;

namespace platform {

using TNotifyEvent = std::function<void(QObject *Sender)>;

} // namespace platform
