#pragma once
// The system beep that refused input sounds, through one injectable
// service: production rings the desktop's bell, tests count the beeps.

#include <functional>

namespace platform {

using BeepService = std::function<void()>;

// Installs a service; an empty one restores the desktop's bell. Returns the
// service that was installed before.
BeepService SetBeepService(BeepService service);

void MessageBeep();

// Installs a service for the lifetime of this object.
class ScopedBeepService {
public:
    explicit ScopedBeepService(BeepService service) : m_previous(SetBeepService(std::move(service))) {}
    ~ScopedBeepService() { SetBeepService(std::move(m_previous)); }
    ScopedBeepService(const ScopedBeepService &) = delete;
    ScopedBeepService &operator=(const ScopedBeepService &) = delete;

private:
    BeepService m_previous;
};

} // namespace platform
