// Saves pictures of every face style, normal, hot and pressed, for review
// by eye: <build>/tests/controls/button/screenshots/*.png.

#include "controls/button/FxButton.h"

#include "FxButtonTestSupport.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds the screenshots folder beside the test executable and creates it along with any missing
// parents, so the first run needs no setup and later runs reuse it.
QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(FxButtonScreenshots, EveryStyleNormalHotAndPressed)
{
    testsupport::App();
    // Installs fake fade timers for the whole test, so no fade timer runs on its own while the
    // pictures are taken.
    FakeFadeTimers fades;
    struct Look {
        const char *name;
        TFxButtonStyle style;
        TFxColorStyle preset;
    };
    // Each look fills one row. The last row pairs bsNormal with a preset, and the preset is
    // applied before SetStyle, so the row's own style is the one that remains.
    const Look looks[] = {
        {"normal", bsNormal, lcsCustom},   {"encarta", bsEncarta, lcsCustom}, {"modern", bsModern, lcsGold},
        {"old", bsOld, lcsCustom},         {"shape", bsShape, lcsCustom},     {"quicken", bsQuicken, lcsQuicken},
        {"ultraflatxp", bsNormal, lcsUltraFlatXP},
    };
    // Indexed by column, and below by i % 4, because the buttons are pushed row by row, four to a
    // row.
    const char *states[] = {"normal", "hot", "pressed", "disabled"};
    TForm form;
    form.SetColor(clWhite);
    // Four columns of 130 plus 20 gives 540 pixels wide; seven rows of 40 plus 20 gives 300 high.
    form.resize(4 * 130 + 20, int(std::size(looks)) * 40 + 20);
    std::vector<TFxButton *> all;
    for (int row = 0; row < int(std::size(looks)); ++row) {
        for (int col = 0; col < 4; ++col) {
            auto *b = new TFxButton(&form);
            // For example, column 2 of row 1 sits at (270, 50), 120 by 28, which leaves 10 pixels
            // between neighbours.
            b->SetBounds(10 + col * 130, 10 + row * 40, 120, 28);
            b->SetFont(TFont(QStringLiteral("DejaVu Sans"), 8));
            if (looks[row].preset != lcsCustom)
                b->SetColorStyle(looks[row].preset);
            b->SetStyle(looks[row].style);
            if (looks[row].style == bsEncarta) {
                // The main window's look.
                b->SetColor(0xAD5C01);
                b->SetHotTrackColor(0xFE9B2E);
                b->SetColorWhenDown(0x0080FF);
                // The font is copied into a local, recoloured and set back as a whole.
                TFont white = b->Font();
                white.SetColor(clWhite);
                b->SetFont(white);
            }
            // Shape buttons get bkYes. Rows 1, 3 and 5 get bkOK, and rows 0, 2 and 6 get a caption
            // whose accelerator is A.
            if (looks[row].style == bsShape)
                b->SetKind(bkYes);
            else if (row % 2 == 1)
                b->SetKind(bkOK);
            else
                b->SetCaption(QStringLiteral("&Apply now"));
            all.push_back(b);
        }
    }
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (size_t i = 0; i < all.size(); ++i) {
        TFxButton *b = all[i];
        // For example, i = 6 is row 1 (encarta), column 2, so that button is pressed.
        const int state = int(i % 4);
        if (state == 1) {
            // Sent straight to the button, so it turns hot without the real cursor moving over it.
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(b, &e);
        } else if (state == 2) {
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (state == 3) {
            b->SetEnabled(false);
        }
    }
    const QString dir = ScreenshotDir();
    for (size_t i = 0; i < all.size(); ++i) {
        const QString name =
            QStringLiteral("%1/fxbutton-%2-%3.png").arg(dir, looks[i / 4].name, states[i % 4]);
        // Grab the form's area so transparent styles show what is under them.
        const QPixmap shot = form.grab(all[i]->geometry());
        EXPECT_TRUE(shot.save(name)) << name.toStdString();
    }
    const QString sheet = dir + QStringLiteral("/fxbutton-sheet.png");
    const QImage whole = form.grab().toImage();
    EXPECT_TRUE(whole.save(sheet));
    // Magnified, to check single pixels of edges and corners by eye.
    EXPECT_TRUE(whole.scaled(whole.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(dir + QStringLiteral("/fxbutton-sheet-x3.png")));
    // The pressed bsNormal face differs from the normal one.
    EXPECT_NE(form.grab(all[0]->geometry()).toImage(), form.grab(all[2]->geometry()).toImage());
    // Lets go of the press on the pressed bsNormal button once its face has been compared.
    QTest::mouseRelease(all[2], Qt::LeftButton, {}, QPoint(5, 5));
}
