// Program entry: the application object, the main window, the message loop.

#include "app/UZivezovuradFirmWare.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    platform::Application().Initialize();
    platform::Application().SetMainFormOnTaskBar(true);
    auto window = std::make_unique<TFZivezovuradFirmWare>();
    FZivezovuradFirmWare = window.get();
    return platform::Application().Run(window.get());
}
