#pragma once
// Where an error goes when it escapes code that the event loop called (an
// event handler of a component): to one handler the application installs,
// which shows its message. Qt must never see the exception itself.

#include <QString>

#include <exception>
#include <functional>

namespace platform {

using ApplicationExceptionHandler = std::function<void(const std::exception &)>;

// Installs the application's handler; an empty one restores the default,
// which logs the message as a warning. UI thread only.
void SetApplicationExceptionHandler(ApplicationExceptionHandler handler);

// Whether an application handler is installed (the GUI layer installs the
// error box on first use when none is).
bool HasApplicationExceptionHandler();

// The text to show for e: our own exceptions carry a UTF-16 message.
QString ExceptionMessage(const std::exception &e);

// Hands e to the installed handler. Never throws: an error of the handler
// itself is logged and dropped.
void HandleApplicationException(const std::exception &e) noexcept;

} // namespace platform
