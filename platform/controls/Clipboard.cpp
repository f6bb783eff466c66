#include "platform/controls/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

class TDesktopClipboard : public TClipboard {
public:
    bool HasText() const override
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
    QString AsText() const override { return QGuiApplication::clipboard()->text(); }
    void SetAsText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
};

TClipboard *installed = nullptr;

} // namespace

TClipboard &Clipboard()
{
    static TDesktopClipboard desktop;
    return installed ? *installed : desktop;
}

TClipboard *SetClipboard(TClipboard *clipboard)
{
    TClipboard *previous = installed;
    installed = clipboard;
    return previous;
}

} // namespace platform
