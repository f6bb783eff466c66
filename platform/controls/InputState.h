#pragma once
// The keyboard and mouse as they are right now (not as the event being
// handled saw them), through one injectable service: production asks the
// desktop, tests script it.

#include "platform/controls/Keys.h"
#include "platform/core/Rect.h"

#include <memory>

namespace platform {

class TInputState {
public:
    virtual ~TInputState() = default;
    // Shift, Ctrl and (left) Alt held now; mouse buttons are left out.
    virtual TShiftState KeyboardShift() const = 0;
    // The mouse buttons held now (ssLeft, ssRight, ssMiddle).
    virtual TShiftState MouseButtons() const = 0;
    // The mouse pointer in screen coordinates.
    virtual TPoint CursorPos() const = 0;
};

// The state service in use.
const TInputState &InputState();

// Installs a service (not owned); null restores the desktop's. Returns the
// one installed before (null for the desktop's).
const TInputState *SetInputState(const TInputState *state);

// Installs a service for the lifetime of this object.
class ScopedInputState {
public:
    explicit ScopedInputState(const TInputState *state) : m_previous(SetInputState(state)) {}
    ~ScopedInputState() { SetInputState(m_previous); }
    ScopedInputState(const ScopedInputState &) = delete;
    ScopedInputState &operator=(const ScopedInputState &) = delete;

private:
    const TInputState *m_previous;
};

} // namespace platform
