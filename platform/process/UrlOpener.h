#pragma once
// Opening a web address with the desktop's opener.
//
// The opener is a replaceable service: production starts xdg-open with the
// address as its one argument (no shell) and does not wait for it; tests
// install a recording function instead.

#include <QString>

#include <functional>

namespace platform {

using UrlOpener = std::function<bool(const QString &url)>;

// Asks the current opener to open url; returns what the opener reports
// (for the default: whether xdg-open could be started).
bool OpenURL(const QString &url);

// Replaces the opener; an empty function restores the default. Returns the
// previous one.
UrlOpener SetUrlOpener(UrlOpener opener);

// The default: xdg-open found on PATH, started detached.
bool OpenURLWithDesktop(const QString &url);

} // namespace platform
