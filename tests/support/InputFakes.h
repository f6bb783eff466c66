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
    bool HasText() const override { return m_content.HasText; }
    QString AsText() const override { return m_content.Text; }
    void SetAsText(const QString &text) override
    {
        platform::TClipboardContent content;
        content.SetText(text);
        SetContent(content);
    }
    bool HasFormat(const QString &mime) const override
    {
        for (const auto &f : m_content.Formats)
            if (f.first == mime)
                return true;
        return false;
    }
    QByteArray Data(const QString &mime) const override
    {
        for (const auto &f : m_content.Formats)
            if (f.first == mime)
                return f.second;
        return QByteArray();
    }
    void SetContent(const platform::TClipboardContent &content) override
    {
        m_content = content;
        m_own = true;
    }
    bool OwnsContent() const override { return m_own; }
    // Content another program put there.
    void SetForeignContent(const platform::TClipboardContent &content)
    {
        m_content = content;
        m_own = false;
    }
    const platform::TClipboardContent &Content() const { return m_content; }
    void Clear() { m_content = platform::TClipboardContent(); }

private:
    platform::TClipboardContent m_content;
    bool m_own = false;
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
