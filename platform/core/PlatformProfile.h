#pragma once
// What the components may ask of the desktop they run on, as values: the
// operating-system and common-controls versions of the desktop they were
// written for, whether its newer locale call exists, whether a visual style
// is active and its colour scheme. On Linux nothing answers these
// questions, so the profile is a plain value that production takes as it
// stands (a current desktop with an active style) and tests replace.

#include <QString>

namespace platform {

struct TPlatformProfile {
    int OsMajor = 6; // 6.1: the version number of Windows 7
    int OsMinor = 1;
    int ComCtlMajor = 6; // common-controls library major file version
    bool HasGetLocaleInfoEx = true;
    bool ThemesActive = true;
    QString ThemeFileName = QStringLiteral("Aero.msstyles");
    QString ColorScheme = QStringLiteral("NormalColor");
    QString SizeName = QStringLiteral("NormalSize");

    // The profile production uses.
    static const TPlatformProfile &Default();
};

} // namespace platform
