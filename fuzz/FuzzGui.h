#pragma once
// The one GUI application of a fuzz target that draws, on the offscreen
// platform.

#include <QGuiApplication>

namespace fuzz {

inline QGuiApplication &GuiApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    return *app;
}

} // namespace fuzz
