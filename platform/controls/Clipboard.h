#pragma once
// The clipboard as the controls use it, through one injectable service:
// production is the desktop's clipboard, tests install one of their own
// (tests never touch the desktop's).
//
// The text form only, for now; richer formats join here.

#include <QString>

namespace platform {

class TClipboard {
public:
    virtual ~TClipboard() = default;
    // Whether the clipboard holds text (an empty text counts).
    virtual bool HasText() const = 0;
    // The text held; empty when there is none.
    virtual QString AsText() const = 0;
    virtual void SetAsText(const QString &text) = 0;
};

// The clipboard in use.
TClipboard &Clipboard();

// Installs a clipboard (not owned); null restores the desktop's. Returns
// the one installed before (null for the desktop's).
TClipboard *SetClipboard(TClipboard *clipboard);

// Installs a clipboard for the lifetime of this object.
class ScopedClipboard {
public:
    explicit ScopedClipboard(TClipboard *clipboard) : m_previous(SetClipboard(clipboard)) {}
    ~ScopedClipboard() { SetClipboard(m_previous); }
    ScopedClipboard(const ScopedClipboard &) = delete;
    ScopedClipboard &operator=(const ScopedClipboard &) = delete;

private:
    TClipboard *m_previous;
};

} // namespace platform
