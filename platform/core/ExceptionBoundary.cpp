/*
 * Routes exceptions that escape event-loop callbacks to one process-wide handler kept in a
 * function-local static. RunGuarded catches whatever its work throws and passes it to
 * HandleApplicationException. That function calls the installed handler, or logs a warning when
 * none is set, and neither function lets an exception propagate.
 */
#include "ExceptionBoundary.h"

#include "SysUtils.h"

#include <QtDebug>

namespace platform {

namespace {

ApplicationExceptionHandler &Handler()
{
    static ApplicationExceptionHandler handler;
    return handler;
}

void LogException(const std::exception &e)
{
    qWarning().noquote() << ExceptionMessage(e);
}

} // namespace

QString ExceptionMessage(const std::exception &e)
{
    if (const auto *ours = dynamic_cast<const Exception *>(&e))
        return ours->Message();
    return QString::fromUtf8(e.what());
}

bool HasApplicationExceptionHandler()
{
    return static_cast<bool>(Handler());
}

void SetApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    Handler() = std::move(handler);
}

void HandleApplicationException(const std::exception &e) noexcept
{
    try {
        if (Handler())
            Handler()(e);
        else
            LogException(e);
    } catch (const std::exception &inner) {
        // A handler that throws is logged here instead, and anything it throws that is no
        // std::exception is dropped, which keeps the noexcept promise.
        LogException(inner);
    } catch (...) {
    }
}

bool RunGuarded(const std::function<void()> &work) noexcept
{
    // An empty function counts as success, since nothing ran and so nothing raised.
    if (!work)
        return true;
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        HandleApplicationException(e);
    } catch (...) {
        HandleApplicationException(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}

} // namespace platform
