#pragma once
// One QApplication for a widget test program (tests run with the offscreen
// platform, set by the test helper).

#include <QApplication>

namespace testsupport {

inline QApplication &App()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

} // namespace testsupport
