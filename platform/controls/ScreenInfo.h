#pragma once
// What the controls need to know of the screens, through one injectable
// service: production asks the desktop, tests give fixed answers.

#include "platform/core/Rect.h"

namespace platform {

class TScreenInfo {
public:
    virtual ~TScreenInfo() = default;
    // The height of the primary screen in pixels.
    virtual int PrimaryScreenHeight() const = 0;
    // The work area (the screen less the desktop's panels) of the screen
    // nearest to a point in screen coordinates; the primary screen's when
    // no screen is found.
    virtual TRect WorkAreaNear(const TPoint &point) const = 0;
    // The width of a vertical scroll bar.
    virtual int VerticalScrollBarWidth() const = 0;
    // The width of a window's thin border.
    virtual int BorderWidth() const = 0;
};

// The service in use.
const TScreenInfo &ScreenInfo();

// Installs a service (not owned); null restores the desktop's. Returns the
// one installed before (null for the desktop's).
const TScreenInfo *SetScreenInfo(const TScreenInfo *info);

// Installs a service for the lifetime of this object.
class ScopedScreenInfo {
public:
    explicit ScopedScreenInfo(const TScreenInfo *info) : m_previous(SetScreenInfo(info)) {}
    ~ScopedScreenInfo() { SetScreenInfo(m_previous); }
    ScopedScreenInfo(const ScopedScreenInfo &) = delete;
    ScopedScreenInfo &operator=(const ScopedScreenInfo &) = delete;

private:
    const TScreenInfo *m_previous;
};

} // namespace platform
