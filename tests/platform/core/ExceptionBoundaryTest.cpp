/*
 * Tests that HandleApplicationException hands both platform Exception and plain std::exception
 * values to the handler installed by SetApplicationExceptionHandler. An empty handler puts back
 * the default, which only logs, and an exception thrown by the handler is not passed on.
 */
#include "platform/core/ExceptionBoundary.h"

#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <stdexcept>

using namespace platform;

TEST(ExceptionBoundary, HandsErrorsToTheInstalledHandler)
{
    QStringList seen;
    SetApplicationExceptionHandler([&](const std::exception &e) { seen << QString::fromUtf8(e.what()); });
    HandleApplicationException(Exception(QStringLiteral("Port not open")));
    HandleApplicationException(std::runtime_error("plain"));
    // Reset before the test ends: the lambda captures the local list, which goes away with this
    // test.
    SetApplicationExceptionHandler({});
    HandleApplicationException(Exception(QStringLiteral("logged only")));  // default: logged, nothing thrown
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Port not open"), QStringLiteral("plain")}));
}

TEST(ExceptionBoundary, AFailingHandlerDoesNotThrow)
{
    SetApplicationExceptionHandler([](const std::exception &) { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(HandleApplicationException(Exception(QStringLiteral("first"))));
    // Put back the default so no later test gets the throwing handler.
    SetApplicationExceptionHandler({});
}
