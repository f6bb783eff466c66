#include "platform/controls/Dialogs.h"

#include "platform/controls/Controls.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

// A word longer than the box is wide (a path, a long name) has no place to
// break, so the box would cut it at its edge. A zero-width space after each
// path separator, and within any run of more than kRun characters without
// one, lets the box wrap it; nothing visible is added.
QString BreakableText(const QString &text)
{
    constexpr int kRun = 32;
    constexpr QChar kBreak(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / kRun + 8);
    int run = 0;
    for (QChar ch : text) {
        out += ch;
        if (ch.isSpace()) {
            run = 0;
        } else if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ++run >= kRun) {
            out += kBreak;
            run = 0;
        }
    }
    return out;
}

int ShowRealBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(BreakableText(text));
    switch (type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); box.setWindowTitle(QStringLiteral("Warning")); break;
    case mtError: box.setIcon(QMessageBox::Critical); box.setWindowTitle(QStringLiteral("Error")); break;
    case mtInformation: box.setIcon(QMessageBox::Information); box.setWindowTitle(QStringLiteral("Information")); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle(QStringLiteral("Confirm")); break;
    case mtCustom: box.setWindowTitle(QApplication::applicationDisplayName()); break;
    }
    struct Map { TMsgDlgBtn button; QMessageBox::StandardButton qt; int result; };
    static const Map maps[] = {
        {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore},
    };
    QMessageBox::StandardButtons qtButtons;
    for (const Map &m : maps)
        if (buttons & m.button)
            qtButtons |= m.qt;
    if (!qtButtons)
        qtButtons = QMessageBox::Ok;
    box.setStandardButtons(qtButtons);
    const int chosen = box.exec();
    for (const Map &m : maps)
        if (chosen == m.qt)
            return m.result;
    return (buttons & mbCancel) ? mrCancel : ((buttons & mbOK) ? mrOk : mrCancel);
}

MessageDialogService &CurrentService()
{
    static MessageDialogService service;
    return service;
}

} // namespace

MessageDialogService SetMessageDialogService(MessageDialogService service)
{
    MessageDialogService previous = std::move(CurrentService());
    CurrentService() = std::move(service);
    return previous;
}

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    if (const MessageDialogService &service = CurrentService())
        return service(text, type, buttons);
    return ShowRealBox(text, type, buttons);
}

void ShowMessage(const QString &text) { MessageDlg(text, mtCustom, mbOK); }

void ShowException(const QString &message)
{
    // A failure of the box itself must not escape the boundary either.
    try {
        MessageDlg(message, mtError, mbOK);
    } catch (...) {
    }
}

} // namespace platform
