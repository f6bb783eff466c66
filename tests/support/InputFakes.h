#pragma once
// Stand-ins for the input services of the controls, installed for the
// lifetime of the object: a clipboard in memory, a scripted keyboard and
// mouse state, and a beep counter. The tests that use it link
// platform_controls.

#include "platform/controls/Beeper.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/InputState.h"

namespace testsupport {

class TMemoryClipboard : public platform::TClipboard {
public:
    bool HasText() const override { return m_hasText; }
    QString AsText() const override { return m_text; }
    void SetAsText(const QString &text) override
    {
        m_text = text;
        m_hasText = true;
    }
    void Clear()
    {
        m_text.clear();
        m_hasText = false;
    }

private:
    QString m_text;
    bool m_hasText = false;
};

class TScriptedInputState : public platform::TInputState {
public:
    platform::TShiftState KeyboardShift() const override { return Keyboard; }
    platform::TShiftState MouseButtons() const override { return Buttons; }
    platform::TPoint CursorPos() const override { return Cursor; }

    platform::TShiftState Keyboard;
    platform::TShiftState Buttons;
    platform::TPoint Cursor{-1000, -1000};
};

// All three installed at once.
class TInputFakes {
public:
    TMemoryClipboard clipboard;
    TScriptedInputState state;
    int beeps = 0;

private:
    platform::ScopedClipboard m_clipboard{&clipboard};
    platform::ScopedInputState m_state{&state};
    platform::ScopedBeepService m_beep{[this] { ++beeps; }};
};

} // namespace testsupport
