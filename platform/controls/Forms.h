#pragma once
// The application object and forms (top-level windows).

#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QEventLoop;

namespace platform {

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poScreenCenter };

// A top-level window. Children with an Align fill its client area. OnShow
// fires each time the form becomes visible, OnCloseQuery when it is asked
// to close (an exception in it keeps the form open), OnClose once the close
// is accepted.
//
// Resizing: controls on the form that follow its size join it as resize
// listeners. A resize tells the listeners, the last joined first, then
// fires the form's own OnResize. A listener leaves by its key, whenever
// it goes, without touching the others or OnResize.
class TForm : public QWidget, public TControl {
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int value) { resize(value, height()); }
    void SetClientHeight(int value) { resize(width(), value); }

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }

    // Shows the form modally and answers the modal result that ended it.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // Any value but mrNone ends a modal showing.
    void SetModalResult(int result);

    void Show();
    void Close();

    QObject *FindComponent(const QString &name) const { return platform::FindComponent(this, name); }
    template <class T> T *FindControl(const QString &name) const { return platform::FindControl<T>(this, name); }

    // Key: the listener's owner (one listener per key; joining again
    // replaces it in place).
    void AddResizeListener(const void *key, std::function<void(TForm *form)> listener);
    void RemoveResizeListener(const void *key);
    int ResizeListenerCount() const { return static_cast<int>(m_resizeListeners.size()); }
    // Expires when the form's own teardown ends, before its child widgets
    // are destroyed: a child that joined as a listener asks it before
    // leaving.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

    // The form hears every key of its controls first (OnKeyDown,
    // OnKeyPress, OnKeyUp); off at start.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool value) { m_keyPreview = value; }

    TNotifyEvent OnShow;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnClose;
    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TPosition m_position = poDesigned;
    int m_modalResult = mrNone;
    bool m_keyPreview = false;
    QEventLoop *m_modalLoop = nullptr;
    std::vector<std::pair<const void *, std::function<void(TForm *)>>> m_resizeListeners;
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

// The application object: message loop services for code that waits.
class TApplication {
public:
    // Installs the error box as the handler of errors escaping handlers.
    void Initialize();
    void SetMainFormOnTaskBar(bool value) { m_mainFormOnTaskBar = value; }
    bool MainFormOnTaskBar() const { return m_mainFormOnTaskBar; }

    // Shows the main form and runs the message loop until it closes.
    int Run(TForm *mainForm);
    TForm *MainForm() const { return m_mainForm; }

    // Handles the events that are waiting, then returns.
    void ProcessMessages();

    // Takes away a hint that shows now, so that the next one the pointer
    // finds can appear; nothing when none shows.
    void CancelHint();
    // Whether the program's controls show hints; switching them off takes
    // away a hint that shows.
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool value);

private:
    bool m_showHint = true;
    TForm *m_mainForm = nullptr;
    bool m_mainFormOnTaskBar = false;
};

TApplication &Application();

// Blocks the calling thread for ms milliseconds (no message handling).
void Sleep(int ms);

} // namespace platform
