/*
 * Reaches the desktop clipboard through Qt and puts a process-wide switch in front of it.
 * TDesktopClipboard asks Qt's clipboard afresh on each query, and remembers the data it last put
 * there so OwnsContent can tell whether that data is still current. Clipboard() hands out the
 * clipboard installed by SetClipboard, else the desktop one; ReadText and Read fetch through the
 * virtual readers and then enforce the caller's limit.
 */
#include "platform/controls/Clipboard.h"

#include "platform/controls/MimeFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace platform {

namespace {

// Every member below reaches Qt's clipboard through here, so each one fails the same way, with
// EClipboardError, when Qt has none.
QClipboard *Desktop()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw EClipboardError(QStringLiteral("Cannot open clipboard"));
    return clipboard;
}

class TDesktopClipboard : public TClipboard {
public:
    bool HasText() const override
    {
        // No MIME data at all counts as no text.
        const QMimeData *data = Desktop()->mimeData();
        return data && data->hasText();
    }
    QString AsText() const override { return Desktop()->text(); }
    void SetAsText(const QString &text) override
    {
        TClipboardContent content;
        content.SetText(text);
        SetContent(content);
    }
    bool HasFormat(const QString &mime) const override
    {
        const QMimeData *data = Desktop()->mimeData();
        return data && data->hasFormat(mime);
    }
    QByteArray Data(const QString &mime) const override
    {
        const QMimeData *data = Desktop()->mimeData();
        return data ? data->data(mime) : QByteArray();
    }
    void SetContent(const TClipboardContent &content) override
    {
        auto *data = new QMimeData;
        if (content.HasText)
            data->setText(content.Text);
        for (const auto &format : content.Formats)
            data->setData(format.first, format.second);
        // The clipboard owns the data from here on; the pointer tells later
        // whether it is still what the clipboard holds.
        Desktop()->setMimeData(data);
        // QPointer turns null once this data is deleted, so OwnsContent never compares against a
        // freed object.
        m_last = data;
    }
    bool OwnsContent() const override
    {
        const QMimeData *data = Desktop()->mimeData();
        return m_last && data == m_last.data();
    }

private:
    QPointer<QMimeData> m_last;
};

TClipboard *installed = nullptr;

} // namespace

QString TClipboard::ReadText(qsizetype maxChars) const
{
    QString text = AsText();
    // The limit is checked on the text already read: with maxChars 10, a 12-character text throws,
    // naming 12 and 10, while exactly 10 characters pass.
    if (text.size() > maxChars)
        throw EClipboardError(QStringLiteral("The clipboard text is too large (%1 characters, at most %2)")
                                  .arg(text.size())
                                  .arg(maxChars));
    return text;
}

QByteArray TClipboard::Read(const QString &mime, qsizetype maxBytes) const
{
    QByteArray bytes = Data(mime);
    if (bytes.size() > maxBytes)
        throw EClipboardError(QStringLiteral("The clipboard's %1 data is too large (%2 bytes, at most %3)")
                                  .arg(mime)
                                  .arg(bytes.size())
                                  .arg(maxBytes));
    return bytes;
}

TClipboard &Clipboard()
{
    static TDesktopClipboard desktop;
    // The desktop clipboard is built on first use and serves whenever nothing is installed.
    return installed ? *installed : desktop;
}

TClipboard *SetClipboard(TClipboard *clipboard)
{
    TClipboard *previous = installed;
    installed = clipboard;
    return previous;
}

} // namespace platform
