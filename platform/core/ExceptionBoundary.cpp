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
    if (const auto *ours = dynamic_cast<const Exception *>(&e))
        qWarning().noquote() << ours->Message();
    else
        qWarning().noquote() << e.what();
}

} // namespace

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
        LogException(inner);
    } catch (...) {
    }
}

} // namespace platform
