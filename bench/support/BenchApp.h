#pragma once
// The one application object of a benchmark program that paints or makes
// widgets: made on first use on the offscreen platform, so a benchmark runs
// the same on a machine without a display. Never freed: it lives as long as
// the program.

#include <QApplication>
#include <QtGlobal>

namespace bench {

inline QApplication &App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

} // namespace bench
