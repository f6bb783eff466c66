#pragma once
// What every part of the main window shares, defined once: the band colour
// of its title band, title bars, menu headers and buttons, its font, and the
// shorthands for a UI text by number and for the program strings.

#include "app/ULanguage.h"
#include "config/UComon.h"
#include "platform/core/Colors.h"

#include <QString>

// Title band, panel title bars, menu category headers, button faces.
inline constexpr platform::TColor Band_Color = 0xAD5C01;
// The window's font; Linux lacks it and falls back through fontconfig.
inline const QString Window_Font_Name = QStringLiteral("Verdana");

// UI text number n of the current language.
inline QString T(int n) { return Lang_Text(n); }
// The program-wide folder and setting strings.
inline TProgramStrings &PS() { return ProgramStrings(); }
