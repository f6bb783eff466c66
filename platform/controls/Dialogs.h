#pragma once
// Modal message boxes through one injectable service, so tests script the
// answers and production shows real boxes.

#include <QString>

#include <functional>

namespace platform {

// Modal results of forms and message boxes.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };
using TMsgDlgButtons = unsigned;

// Shows text in a modal box of the given kind with the given buttons and
// answers the modal result of the button chosen (mrCancel when the box is
// closed without a button, or the only button's result when there is one).
using MessageDialogService = std::function<int(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)>;

// Installs a service; an empty one restores the real boxes. Returns the
// service that was installed before.
MessageDialogService SetMessageDialogService(MessageDialogService service);

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowMessage(const QString &text);

// Installs a service for the lifetime of this object.
class ScopedMessageDialogService {
public:
    explicit ScopedMessageDialogService(MessageDialogService service)
        : m_previous(SetMessageDialogService(std::move(service))) {}
    ~ScopedMessageDialogService() { SetMessageDialogService(std::move(m_previous)); }
    ScopedMessageDialogService(const ScopedMessageDialogService &) = delete;
    ScopedMessageDialogService &operator=(const ScopedMessageDialogService &) = delete;

private:
    MessageDialogService m_previous;
};

} // namespace platform
