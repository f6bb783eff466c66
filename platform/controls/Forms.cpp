/*
 * Adapts Qt widgets to form and application behaviour. TForm maps its window state and centred
 * first showing onto QWidget. ShowModal runs a nested QEventLoop whose exit code is the modal
 * result, and closing passes through OnCloseQuery, then OnClose. SetModalResult, closeEvent and
 * the destructor reach that loop through m_modalLoop, which is set only while ShowModal runs. A
 * resize realigns children, tells keyed listeners newest first, then fires OnResize; TApplication
 * is one function-local static giving message-loop and hint services.
 */
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>
#include <QThread>
#include <QToolTip>

namespace platform {

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window), TControl(this)
{
    m_clickFromMouse = false;
}

TForm::~TForm()
{
    // A form destroyed while shown modally ends the waiting loop, with mrCancel as its exit code.
    if (m_modalLoop)
        m_modalLoop->exit(mrCancel);
}

TWindowState TForm::WindowState() const
{
    if (windowState() & Qt::WindowMaximized)
        return wsMaximized;
    if (windowState() & Qt::WindowMinimized)
        return wsMinimized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    // Only the maximized and minimized bits are cleared, so other state flags such as active or
    // full-screen survive; wsNormal on a maximized window just drops the flag.
    Qt::WindowStates s = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (state == wsMaximized)
        s |= Qt::WindowMaximized;
    else if (state == wsMinimized)
        s |= Qt::WindowMinimized;
    setWindowState(s);
}

void TForm::Show()
{
    // Centring happens only before the first visible showing and never for a maximized form. The
    // frame geometry, decorations included, is centred on the primary screen's available area.
    if (m_position == poScreenCenter && !isVisible() && !(windowState() & Qt::WindowMaximized)) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    // A form already flagged maximized goes through showMaximized so the plain show does not undo
    // it.
    if (windowState() & Qt::WindowMaximized)
        showMaximized();
    else
        show();
}

void TForm::Close() { close(); }

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    // Outside ShowModal the value is only stored. Inside it, the close still passes through
    // closeEvent, which may refuse.
    if (result != mrNone && m_modalLoop)
        close();
}

int TForm::ShowModal()
{
    // Reset so that a result left from an earlier showing is not returned again.
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    m_modalLoop = &loop;
    // When Show left the form hidden there is nothing to close, so the call returns at once
    // (mrCancel unless a result was already set).
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A loop ended without a result, for instance by the title bar's close button, answers
    // mrCancel.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    return m_modalResult;
}

bool TForm::event(QEvent *event)
{
    // Only Show events the program itself causes fire OnShow, not those the window system sends
    // spontaneously.
    if (event->type() == QEvent::Show && !event->spontaneous() && OnShow)
        Dispatch([this] { OnShow(this); });
    HandleCommonEvent(event);
    return QWidget::event(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    // A false answer from Dispatch refuses the close just like a handler that clears canClose.
    if (OnCloseQuery && !Dispatch([&] { OnCloseQuery(this, canClose); }))
        canClose = false;
    if (!canClose) {
        // A refused close during a modal showing drops the result that asked for it, so the loop
        // keeps running and a later close is not mistaken for that result.
        if (m_modalLoop)
            m_modalResult = mrNone;
        event->ignore();
        return;
    }
    if (OnClose)
        Dispatch([this] { OnClose(this); });
    event->accept();
    if (m_modalLoop) {
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        // The exit code is informational; ShowModal reads m_modalResult after the loop returns.
        m_modalLoop->exit(m_modalResult);
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Children are realigned first so that listeners and OnResize see the new layout.
    Realign();
    // A listener may leave (or another join) while told: walk a copy.
    const auto listeners = m_resizeListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // The live list is checked by key, so a listener removed by an earlier one in this pass is
        // skipped; one added during the pass is absent from the copy and waits for the next
        // resize.
        const bool stillThere = std::any_of(m_resizeListeners.begin(), m_resizeListeners.end(),
                                            [&](const auto &l) { return l.first == it->first; });
        if (stillThere)
            it->second(this);
    }
    if (OnResize)
        OnResize(this);
}

void TForm::AddResizeListener(const void *key, std::function<void(TForm *)> listener)
{
    // Linear search by key; a replaced listener keeps its place in the notification order.
    for (auto &l : m_resizeListeners) {
        if (l.first == key) {
            l.second = std::move(listener);
            return;
        }
    }
    m_resizeListeners.emplace_back(key, std::move(listener));
}

void TForm::RemoveResizeListener(const void *key)
{
    // Erase-remove by key; an unknown key changes nothing.
    m_resizeListeners.erase(std::remove_if(m_resizeListeners.begin(), m_resizeListeners.end(),
                                           [&](const auto &l) { return l.first == key; }),
                            m_resizeListeners.end());
}

int TApplication::Run(TForm *mainForm)
{
    m_mainForm = mainForm;
    if (mainForm)
        mainForm->Show();
    // Returns QApplication::exec's exit code.
    return QApplication::exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::SetShowHint(bool value)
{
    m_showHint = value;
    if (!value)
        CancelHint();
}

void TApplication::CancelHint()
{
    // The custom class's window is hidden first, then any Qt tool tip.
    HideApplicationHint();
    if (!QToolTip::isVisible())
        return;
    // Qt fades a hidden tip out on a timer; the hint goes now, so that the
    // next one can show at once.
    QToolTip::hideText();
    // QTipLabel is the class name of Qt's tool tip widget; hiding it directly skips the fade so
    // the next hint can appear immediately.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            w->hide();
}

TApplication &Application()
{
    static TApplication application;
    return application;
}

void Sleep(int ms)
{
    // Zero or negative waits nothing; the check also keeps a negative value from wrapping to a
    // huge unsigned one.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void TApplication::Initialize()
{
    InstallErrorBoxHandler();
}

} // namespace platform
