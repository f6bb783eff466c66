// Program entry: the application object, the main window, the message loop.

#include "app/UAbout.h"
#include "app/UZivezovuradFirmWare.h"
#include "grid/markup/draw/ThemeBinding.h"
#include "grid/suite/StandardServices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The grid and the drop-downs draw themed parts through these bindings;
    // they are made once the application (and its style) exists and undone
    // after the window is gone.
    grid::TThemeBindings themes;
    // Every grid of the window takes the suite's editing part and services.
    grid::InstallStandardGridServices();
    platform::Application().Initialize();
    platform::Application().SetMainFormOnTaskBar(true);
    auto window = std::make_unique<TFZivezovuradFirmWare>();
    FZivezovuradFirmWare = window.get();
    auto about = std::make_unique<TFAbout>();
    FAbout = about.get();
    const int result = platform::Application().Run(window.get());
    FAbout = nullptr;
    return result;
}
