// In-text controls drawn themed (through the grid's theme binding, here on
// Fusion) or as classic frame controls.

#include "grid/markup/draw/MarkupRenderer.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TRect;

namespace {

// Each test draws markup text holding one control into a fresh bitmap, with the theme library
// bound to a Fusion provider (themed look) or unbound (classic look).
class MarkupControls : public ::testing::Test {
protected:
    void SetUp() override { provider = std::make_unique<platform::TThemeProvider>(drawtest::Fusion()); }
    // Unbinding here clears the shared ExtXPVS's provider pointer before the fixture and its
    // provider are destroyed.
    void TearDown() override { Unbind(); }
    void Bind()
    {
        // The provider is set before the theme library is bound; Unbind undoes the two in reverse
        // order.
        ExtXPVS().SetProvider(provider.get());
        ExtXPVS().BindThemeLibrary();
    }
    void Unbind()
    {
        ExtXPVS().UnbindThemeLibrary();
        ExtXPVS().SetProvider(nullptr);
    }

    // The text drawn at 80 x 30 with the mouse held or not, the point at
    // (x, y) (or nowhere).
    QImage Drawn(const QString &text, bool mouseDown, int x = -1, int y = -1)
    {
        platform::TBitmap bitmap(80, 30);
        bitmap.Canvas().Font = platform::TFont(QStringLiteral("DejaVu Sans"), 8, 0, platform::clBlack);
        TMarkupDrawInput in;
        in.Text = text;
        in.Rect = TRect(0, 0, 80, 30);
        in.MouseDown = mouseDown;
        in.XPos = x;
        in.YPos = y;
        TMarkupDrawOutput out;
        DrawMarkupText(bitmap.Canvas(), in, out);
        // copy() gives an image that outlives the bitmap, so pictures from separate calls can be
        // compared.
        return bitmap.Image().copy();
    }

    std::unique_ptr<platform::TThemeProvider> provider;
};

const QString kButton = QStringLiteral("<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"60\">");

} // namespace

TEST_F(MarkupControls, ThemedButtonLooksPressedWheneverTheMouseIsHeld)
{
    Bind();
    const QImage normal = Drawn(kButton, false);
    // Themed: a held mouse changes the look with no point given, and adding a point on the button
    // changes nothing more.
    EXPECT_NE(Drawn(kButton, true), normal);
    EXPECT_EQ(Drawn(kButton, true), Drawn(kButton, true, 20, 15));
}

TEST_F(MarkupControls, ClassicButtonLooksPressedOnlyUnderTheMouse)
{
    Unbind();
    const QImage normal = Drawn(kButton, false);
    // Classic: a held mouse changes nothing unless the point (20,15) lies on the button.
    EXPECT_EQ(Drawn(kButton, true), normal);
    EXPECT_NE(Drawn(kButton, true, 20, 15), normal);
}

TEST_F(MarkupControls, CheckAndRadioShowTheirValueInBothLooks)
{
    for (bool themed : {true, false}) {
        if (themed)
            Bind();
        else
            Unbind();
        for (const char *type : {"CHECK", "RADIO"}) {
            const QString on = QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"c\" VALUE=\"true\" WIDTH=\"20\">").arg(type);
            const QString off = QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"c\" VALUE=\"FALSE\" WIDTH=\"20\">").arg(type);
            // The on and off values must draw differently in both looks.
            EXPECT_NE(Drawn(on, false), Drawn(off, false)) << type << themed;
            // Always the normal state: the point on it changes nothing.
            EXPECT_EQ(Drawn(on, false, 8, 20), Drawn(on, false)) << type << themed;
        }
    }
    // Themed and classic differ.
    Bind();
    const QImage themedCombo = Drawn(QStringLiteral("<CONTROL TYPE=\"COMBO\" ID=\"c\" VALUE=\"a\" WIDTH=\"60\">"), false);
    Unbind();
    EXPECT_NE(Drawn(QStringLiteral("<CONTROL TYPE=\"COMBO\" ID=\"c\" VALUE=\"a\" WIDTH=\"60\">"), false), themedCombo);
    // Every theme opened while drawing has been closed again.
    EXPECT_EQ(provider->OpenThemeCount(), 0);
}
