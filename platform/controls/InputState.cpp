/*
 * Answers the current keyboard modifiers, mouse buttons and pointer position, from Qt's desktop
 * queries by default or from an installed replacement.
 */
#include "platform/controls/InputState.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

class TDesktopInputState : public TInputState {
public:
    TShiftState KeyboardShift() const override { return ShiftState(QGuiApplication::queryKeyboardModifiers()); }
    TShiftState MouseButtons() const override { return ShiftState(Qt::NoModifier, QGuiApplication::mouseButtons()); }
    TPoint CursorPos() const override
    {
        const QPoint p = QCursor::pos();
        return TPoint(p.x(), p.y());
    }
};

// The installed replacement, not owned; null selects the desktop object.
const TInputState *installed = nullptr;

} // namespace

const TInputState &InputState()
{
    static TDesktopInputState desktop;
    // The desktop object is built on first call and used whenever nothing is installed.
    return installed ? *installed : desktop;
}

const TInputState *SetInputState(const TInputState *state)
{
    const TInputState *previous = installed;
    installed = state;
    return previous;
}

} // namespace platform
