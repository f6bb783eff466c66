// The window's push buttons are styled buttons with one common look.

#include "grid/suite/StandardServices.h"
#include "app/UZivezovuradFirmWare.h"
#include "config/UComon.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(MainWindowButtons, EveryButtonHasTheEncartaLook)
{
    // The application object has to exist before any widget is built, and the standard grid
    // services have to be installed before the window creates its grids. Resetting ProgramStrings
    // clears values an earlier test in the same process may have left behind.
    testsupport::App();
    grid::InstallStandardGridServices();
    ProgramStrings() = TProgramStrings{};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A loopback device address, so nothing can reach another machine.
    QFile settings(dir.path() + QStringLiteral("/Fabricator.xml"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The window's constructor reads this settings file from the folder it is given. The project
    // name is empty, so no project is reopened, and English is selected as the language.
    settings.write("<Conf_Settings><lastproj><projectname></projectname></lastproj><lastipadd><ipaddress>"
                   "127.0.0.1</ipaddress></lastipadd><lastlang><language>English</language></lastlang>"
                   "</Conf_Settings>");
    settings.close();

    TFZivezovuradFirmWare window(dir.path());
    const QList<TFxButton *> buttons = window.findChildren<TFxButton *>();
    // The count is the exact number of TFxButton children anywhere under the window, so adding or
    // removing a button anywhere means changing it here.
    EXPECT_EQ(buttons.size(), 46);
    for (const TFxButton *b : buttons) {
        const std::string name = b->Name().toStdString();
        // Each assertion streams the button's Name, so a failure points to the button that differs
        // from the shared look.
        EXPECT_EQ(b->Style(), bsEncarta) << name;
        EXPECT_EQ(b->Color(), 0xAD5C01) << name;
        EXPECT_EQ(b->HotTrackColor(), 0xFE9B2E) << name;
        EXPECT_EQ(b->ColorWhenDown(), 0x0080FF) << name;
        EXPECT_EQ(b->Height(), 28) << name;
        // Only the height is fixed; the width may be any one of these sizes, and a failure reports
        // the width that was found.
        EXPECT_TRUE(b->Width() == 80 || b->Width() == 110 || b->Width() == 180 || b->Width() == 201 ||
                    b->Width() == 28)
            << name << " " << b->Width();
        EXPECT_FALSE(b->SlowDecease()) << name;
    }
}
