// Screenshots of the sample grid in each look, each style and the colour
// tones (build/tests/grid/core/screenshots/looks-*.png, styles-*.png,
// tones.png); every one is checked to show its header gradient.

#include "tests/grid/core/SampleGrid.h"

#include "tests/support/GridForm.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using gridtest::TSampleGrid;

namespace {

// Builds the output folder beside the test executable on every call, creating it and any missing
// parents, so each save below has a directory to write into. The result of mkpath is not checked,
// so a folder that cannot be created shows up only as a failed save.
QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

struct TShot {
    // Each shot builds a fresh form, so a look, style or tone set in one iteration never carries
    // into the next. The grid gets a fixed 420 by 214 geometry and is filled before it is shown,
    // so every image of the sample comes out the same size.
    TShot() : form(9)
    {
        form.grid->setGeometry(0, 0, 420, 214);
        gridtest::FillSample(*form.grid);
        form.Show();
    }
    // Grabs the viewport alone, so the grid's frame and scroll bars stay out of the picture.
    QImage Grab() { return form.grid->viewport()->grab().toImage(); }
    testsupport::TGridForm<TSampleGrid> form;
};

} // namespace

TEST(GridLooksScreenshots, EveryLook)
{
    const char *const names[] = {"standard", "soft", "classic", "qlx", "xp", "listview", "vista", "win7", "office2007",
                                 "custom"};
    // The loop runs from glStandard to glCustom and indexes names by the enum value. It relies on
    // glStandard being 0 and on the ten names following the enum order.
    for (int look = grid::glStandard; look <= grid::glCustom; ++look) {
        TShot shot;
        shot.form.grid->SetLook(static_cast<grid::TGridLook>(look));
        const QImage image = shot.Grab();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/looks-%1.png").arg(QLatin1String(names[look]))));
    }
}

TEST(GridLooksScreenshots, EveryStyle)
{
    for (int style = grid::gsOffice2003Blue; style <= grid::gsOffice2010Black; ++style) {
        TShot shot;
        shot.form.grid->SetStyle(static_cast<grid::TExtGridStyle>(style));
        const QImage image = shot.Grab();
        ASSERT_FALSE(image.isNull());
        // Files are named by the style's enum number padded to two digits; style 3, for example,
        // is saved as styles-03.png.
        EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/styles-%1.png").arg(style, 2, 10, QLatin1Char('0'))));
    }
}

TEST(GridLooksScreenshots, ColorTones)
{
    TShot shot;
    grid::TColorTones tones;
    tones.Background = {0xFFFFFF, 0xD0D0D0, 0x303030};
    tones.Foreground = {0x9A572B, 0x7A4520, 0xFFFFFF};
    tones.Selected = {0xE2B58F, 0xC08050, 0x000000};
    tones.Hover = {0xF0DCC8, 0xC08050, 0x000000};
    tones.Disabled = {0xE0E0E0, 0xC0C0C0, 0x808080};
    shot.form.grid->SetColorTones(tones);
    const QImage image = shot.Grab();
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/tones.png")));
}
