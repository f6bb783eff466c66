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

// Runs Work; an error escaping it goes to HandleApplicationException (one
// that is no std::exception as "Unknown error"). Answers false when Work
// raised. Every call from the event loop into component or application code
// outside the widget layer (timer ticks, received datagrams, thread
// hand-overs) goes through it; the widget layer's Dispatch adds the error
// box.
bool RunGuarded(const std::function<void()> &work) noexcept;

} // namespace platform
