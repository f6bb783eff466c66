#pragma once
// The clipboard as the controls use it, through one injectable service:
// production is the desktop's clipboard, tests install one of their own or
// use the offscreen platform's in-process clipboard (tests never touch the
// desktop's).
//
// Formats are MIME types (MimeFormats.h). Text is put and read as text
// (the desktop offers it as UTF-8 "text/plain"); every other format is
// bytes. What is read from the clipboard is outside data: the readers below
// refuse more bytes than their caller allows before anything uses them.

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// The clipboard cannot be used, or holds more than a reader allows.
class EClipboardError : public Exception {
public:
    using Exception::Exception;
};

// What one copy puts on the clipboard: everything it held before goes.
struct TClipboardContent {
    bool HasText = false;
    QString Text;
    // Further formats: MIME type and bytes.
    QList<QPair<QString, QByteArray>> Formats;

    void SetText(const QString &text)
    {
        HasText = true;
        Text = text;
    }
    void Add(const QString &mime, const QByteArray &bytes) { Formats.append({mime, bytes}); }
};

class TClipboard {
public:
    virtual ~TClipboard() = default;
    // Whether the clipboard holds text (an empty text counts).
    virtual bool HasText() const = 0;
    // The text held; empty when there is none.
    virtual QString AsText() const = 0;
    virtual void SetAsText(const QString &text) = 0;
    // Whether a format other than text is held.
    virtual bool HasFormat(const QString &mime) const = 0;
    // The bytes of a format; empty when it is not held.
    virtual QByteArray Data(const QString &mime) const = 0;
    // Replaces the whole content at once.
    virtual void SetContent(const TClipboardContent &content) = 0;
    // Whether the content held now is what this process put there last
    // (another program's copy since then answers false).
    virtual bool OwnsContent() const = 0;

    // The text, or EClipboardError when it is longer than maxChars.
    QString ReadText(qsizetype maxChars) const;
    // A format's bytes, or EClipboardError when there are more than maxBytes.
    QByteArray Read(const QString &mime, qsizetype maxBytes) const;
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
