/*
 * Keeps a process-wide replaceable opener under a mutex. OpenURL copies it out under the lock and
 * calls it outside, so an opener may itself call SetUrlOpener without deadlock.
 */
#include "platform/process/UrlOpener.h"

#include "platform/process/ChildProcess.h"

#include <QStandardPaths>

#include <mutex>

namespace platform {

namespace {

std::mutex &openerLock()
{
    static std::mutex lock;
    return lock;
}

UrlOpener &currentOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

bool OpenURLWithDesktop(const QString &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    TChildProcess child;
    if (!child.Start(opener, {url}))
        return false;
    // The running opener goes to the orphan list, so this call does not wait for it.
    child.Detach(); // reaped later, once it has handed the address on
    return true;
}

UrlOpener SetUrlOpener(UrlOpener opener)
{
    std::lock_guard<std::mutex> guard(openerLock());
    UrlOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

bool OpenURL(const QString &url)
{
    UrlOpener opener;
    {
        std::lock_guard<std::mutex> guard(openerLock());
        opener = currentOpener();
    }
    // An empty opener falls back to the desktop default.
    return opener ? opener(url) : OpenURLWithDesktop(url);
}

} // namespace platform
