// The grid button and the grid check box: the looks, the placement of glyph
// and caption, the grey disabled glyph, groups, the check style, the
// drop-down part, the faces as painted, the check box's read-only and
// grayed rules, and screenshots of both
// (build/tests/grid/core/screenshots/gridbutton-looks.png,
// gridcheckbox-states.png).

#include "grid/core/ExtCheckBox.h"
#include "grid/core/ExtGridButton.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Keys.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace grid;
using platform::TColor;

namespace {

// Makes the screenshots folder beside the test executable. mkpath also succeeds when the folder
// already exists, so each screenshot test can call this before saving.
QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// A shown form to put buttons and boxes on.
struct TButtonForm {
    // App is called before the form is built, so no widget is ever made without the test
    // application. The form is 300 by 120 at 40,40.
    TButtonForm()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(40, 40, 300, 120);
    }
    // Tests that click or type call Show first, because QTest mouse and key events need a window
    // that is exposed. The wait's result is discarded, so a window that never appears shows up as
    // failed expectations later in the test.
    void Show()
    {
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }
    std::unique_ptr<platform::TForm> form;
};

// Both helpers mask off the alpha byte so only red, green and blue are compared. Rgb turns a
// platform colour, including a system colour such as clBtnFace, into the same form as an image
// pixel.
QRgb Rgb(TColor color) { return QColor(platform::ColorToQColor(color)).rgb() & 0xFFFFFF; }

QRgb PixelOf(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A 16 x 16 glyph: magenta (transparent) with a white and a black square.
platform::TBitmap &SampleGlyph()
{
    testsupport::App();
    static platform::TBitmap glyph;
    // The glyph is a function-local static, built on the first call and returned unchanged after
    // that, so every test shares one bitmap. The white square covers pixels 2 to 7 and the black
    // one 8 to 13 on both axes, so (3,3) is white, (10,10) is black and (0,0) is background.
    if (glyph.Empty()) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        for (int y = 2; y < 8; ++y)
            for (int x = 2; x < 8; ++x) {
                image.setPixel(x, y, qRgb(255, 255, 255));
                image.setPixel(x + 6, y + 6, qRgb(0, 0, 0));
            }
        glyph.SetImage(image);
    }
    return glyph;
}

QImage PaintFace(const TExtGridButtonFace &face)
{
    testsupport::App();
    // The bitmap is Client.Right by Client.Bottom, so a face whose client starts at 0,0 fills it
    // exactly. It is filled white first, so any pixel the painter leaves untouched reads as white.
    platform::TBitmap bitmap(face.Client.Right, face.Client.Bottom);
    bitmap.Canvas().Brush.Color = platform::clWhite;
    bitmap.Canvas().FillRect(face.Client);
    PaintExtGridButton(bitmap.Canvas(), face);
    return bitmap.Image();
}

} // namespace

TEST(ExtGridButton, LooksSetTheirColours)
{
    struct Case {
        int look;
        TColor color, colorTo, hot, down, checked, checkedTo, borderDown, borderHot;
        bool rounded;
    };
    // In every row, SetLook must also leave BorderColor at clNone and Flat at true, even though
    // both were set otherwise just before. A look therefore overrides those earlier setters.
    const Case cases[] = {
        {0, 0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE0E6E7, 0xFFFFFF, platform::clNone, 0xAF987A, 0xC3CECE, true},
        {1, platform::clBtnFace, platform::clNone, 0xEED2C1, 0xE2B598, 0xE8E6E1, platform::clNone, 0xC56A31, 0xC56A31, false},
        {2, 0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 5615103, 0, 0, false},
        {3, 0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 5615103, 0, 0, false},
        {4, 0xECE2E1, 0xB39698, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 5615103, 0, 0, false},
        {5, platform::clBtnFace, platform::clNone, platform::clBtnFace, 0xD8D3D2, 0xCAC7C7, platform::clNone, platform::clNone, platform::clNone, false},
        {6, 0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x4DE0FB, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080, false},
    };
    TButtonForm f;
    for (const Case &c : cases) {
        // A new button for each look means no colour can carry over from the previous row.
        TExtGridButton b(f.form.get());
        b.SetFlat(false);
        b.SetBorderColor(0x123456);
        b.SetLook(c.look);
        const TExtGridButtonColors &got = b.Colors();
        EXPECT_EQ(b.Look(), c.look);
        EXPECT_EQ(got.Color, c.color) << c.look;
        EXPECT_EQ(got.ColorTo, c.colorTo) << c.look;
        EXPECT_EQ(got.ColorHot, c.hot) << c.look;
        EXPECT_EQ(got.ColorDown, c.down) << c.look;
        EXPECT_EQ(got.ColorChecked, c.checked) << c.look;
        EXPECT_EQ(got.ColorCheckedTo, c.checkedTo) << c.look;
        EXPECT_EQ(got.BorderDownColor, c.borderDown) << c.look;
        EXPECT_EQ(got.BorderHotColor, c.borderHot) << c.look;
        EXPECT_EQ(got.BorderColor, platform::clNone) << c.look;
        EXPECT_EQ(b.Rounded(), c.rounded) << c.look;
        EXPECT_TRUE(b.Flat()) << c.look;
    }
    // 7 is past the last look, so Look reports -1. ColorHot is then 0xCAC7C7, the same hot fill
    // the default face paints in FacesAsPainted.
    TExtGridButton b(f.form.get());
    b.SetLook(7);
    EXPECT_EQ(b.Look(), -1);
    EXPECT_EQ(b.Colors().ColorHot, TColor(0xCAC7C7));
}

TEST(ExtGridButton, GlyphAndCaptionLayout)
{
    struct Case {
        const char *name;
        int w, h, gw, gh, tw, th;
        TButtonLayout layout;
        int margin, spacing;
        bool rtl;
        int gx, gy, tx, ty;
    };
    // Worked numbers for "left, centred": 16 + 4 + 50 = 70, and (90 - 70) / 2 = 10 for the glyph,
    // then 10 + 16 + 4 = 30 for the text. Vertically, (23 - 16) / 2 = 3.5 gives 4 and (23 - 13) /
    // 2 = 5. With spacing and margin both -1, the free 24 pixels split into three gaps of 8. With
    // margin 2, the glyph sits at 2 and the text is centred in the remaining 22 pixels, at 2 + 16
    // + 11 = 29.
    const Case cases[] = {
        {"left, centred", 90, 23, 16, 16, 50, 13, blGlyphLeft, -1, 4, false, 10, 4, 30, 5},
        {"left, right to left", 90, 23, 16, 16, 50, 13, blGlyphLeft, -1, 4, true, 64, 4, 10, 5},
        {"spread evenly", 90, 23, 16, 16, 50, 13, blGlyphLeft, -1, -1, false, 8, 4, 32, 5},
        {"spacing spread", 90, 23, 16, 16, 50, 13, blGlyphLeft, 2, -1, false, 2, 4, 29, 5},
        {"glyph only", 90, 23, 16, 16, 0, 0, blGlyphLeft, -1, 4, false, 37, 4, 53, 12},
        {"right", 90, 23, 16, 16, 50, 13, blGlyphRight, 3, 4, false, 71, 4, 17, 5},
        {"top", 40, 40, 16, 16, 30, 13, blGlyphTop, -1, 4, false, 12, 4, 5, 24},
        {"bottom", 40, 40, 16, 16, 30, 13, blGlyphBottom, -1, 4, false, 12, 20, 5, 3},
    };
    // Glyph right with margin 3: 90 - 3 - 16 = 71, and the text ends one spacing before it at 71 -
    // 4 - 50 = 17. Right to left mirrors the centred case: the glyph is at 90 - 10 - 16 = 64 and
    // the text at 10.
    for (const Case &c : cases) {
        const TGlyphCaptionLayout l =
            LayoutGlyphAndCaption(c.w, c.h, c.gw, c.gh, c.tw, c.th, c.layout, c.margin, c.spacing, c.rtl);
        EXPECT_EQ(l.Glyph, platform::TPoint(c.gx, c.gy)) << c.name;
        EXPECT_EQ(l.Text, platform::TPoint(c.tx, c.ty)) << c.name;
    }
    TButtonForm f;
    TExtGridButton b(f.form.get());
    // A negative margin below -1 is stored as -1, the value the centred layout cases use. A
    // positive margin is kept as given.
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), -1);
    b.SetMargin(3);
    EXPECT_EQ(b.Margin(), 3);
}

TEST(ExtGridButton, DisabledGlyphIsAGreyCopy)
{
    TButtonForm f;
    TExtGridButton b(f.form.get());
    // SetGlyph derives both the grey disabled copy and the shade from the new glyph.
    b.SetGlyph(SampleGlyph());
    ASSERT_FALSE(b.GlyphDisabled().Empty());
    const QImage grey = b.GlyphDisabled().Image();
    EXPECT_EQ(PixelOf(grey, 3, 3), qRgb(223, 223, 223) & 0xFFFFFF); // white
    EXPECT_EQ(PixelOf(grey, 10, 10), qRgb(96, 96, 96) & 0xFFFFFF);  // black
    EXPECT_EQ(PixelOf(grey, 0, 0), qRgb(181, 181, 181) & 0xFFFFFF); // magenta: (255 + 255) / 3 = 170
    // The shadow: the silhouette in $808080.
    EXPECT_EQ(PixelOf(b.GlyphShade().Image(), 3, 3), qRgb(128, 128, 128) & 0xFFFFFF);
    EXPECT_EQ(PixelOf(b.GlyphShade().Image(), 0, 0), qRgb(255, 0, 255) & 0xFFFFFF);
    // A disabled glyph of its own stays.
    TExtGridButton own(f.form.get());
    platform::TBitmap mine(4, 4);
    mine.Canvas().Brush.Color = 0x00FF00;
    mine.Canvas().FillRect(platform::TRect(0, 0, 4, 4));
    // The 4 by 4 bitmap is set before the glyph. Its width is still 4 after SetGlyph, which shows
    // an explicitly set disabled glyph is not replaced by a generated one.
    own.SetGlyphDisabled(mine);
    own.SetGlyph(SampleGlyph());
    EXPECT_EQ(own.GlyphDisabled().Width(), 4);
}

TEST(ExtGridButton, GroupedButtonsRaiseEachOther)
{
    TButtonForm f;
    auto *a = new TExtGridButton(f.form.get());
    auto *b = new TExtGridButton(f.form.get());
    // Both buttons share group index 1. b is moved 40 pixels to the right so the click at 5,5
    // lands on b and not on a.
    b->move(40, 0);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    f.Show();
    // A grouped button set down reports bsExclusive. A click on the other member takes the down
    // state from it, returns a to bsUp and fires exactly one OnClick.
    a->SetDown(true);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->State(), bsExclusive);
    int clicks = 0;
    b->OnClick = [&](platform::TObject *) { ++clicks; };
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->State(), bsUp);
    EXPECT_EQ(clicks, 1);
    // Without AllowAllUp a down button stays down.
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    // Once AllowAllUp is on, the same SetDown(false) takes effect and the group may have no button
    // down.
    b->SetAllowAllUp(true);
    b->SetDown(false);
    EXPECT_FALSE(b->Down());
    // A push button outside a group never stays down.
    TExtGridButton plain(f.form.get());
    plain.SetDown(true);
    EXPECT_FALSE(plain.Down());
}

TEST(ExtGridButton, CheckStyleTogglesOnlyWhenReleasedInside)
{
    TButtonForm f;
    auto *b = new TExtGridButton(f.form.get());
    // With tasCheck, each press and release inside the button flips Down and fires one click. A
    // release at 60,5, outside the button, flips nothing and fires no click.
    b->SetStyle(tasCheck);
    f.Show();
    int clicks = 0;
    b->OnClick = [&](platform::TObject *) { ++clicks; };
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(b, QPoint(60, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(clicks, 0);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(clicks, 2);
}

TEST(ExtGridButton, DropDownPartFiresOnDropDownInsteadOfClick)
{
    TButtonForm f;
    auto *b = new TExtGridButton(f.form.get());
    // The button is 60 wide. A press and release at x 55 falls in the drop-down part at the right
    // edge and fires only OnDropDown. At x 20, in the main part, it fires only OnClick.
    b->resize(60, 23);
    b->SetDropDownButton(true);
    f.Show();
    int clicks = 0, drops = 0;
    b->OnClick = [&](platform::TObject *) { ++clicks; };
    b->OnDropDown = [&](platform::TObject *) { ++drops; };
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(55, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(55, 10));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(clicks, 0);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(ExtGridButton, FacesAsPainted)
{
    TExtGridButtonFace face;
    // A default face is flat, not hot and up. After each change below, the centre pixel 20,11 of
    // the 40 by 23 client is checked.
    face.Client = platform::TRect(0, 0, 40, 23);
    // Flat, not hot, no gradient: a solid button face.
    EXPECT_EQ(PixelOf(PaintFace(face), 20, 11), Rgb(platform::clBtnFace));
    // Each face field picks the fill: Hot alone gives 0xCAC7C7, and Hot with bsDown gives
    // 0xD8D3D2.
    face.Hot = true;
    EXPECT_EQ(PixelOf(PaintFace(face), 20, 11), Rgb(0xCAC7C7));
    face.State = bsDown;
    EXPECT_EQ(PixelOf(PaintFace(face), 20, 11), Rgb(0xD8D3D2));
    // Hot is cleared so the down check-style face is judged on its own.
    face.Hot = false;
    face.State = bsDown;
    face.CheckStyle = true;
    face.Down = true;
    EXPECT_EQ(PixelOf(PaintFace(face), 20, 11), Rgb(0x808080));
    // A gradient face: the top band is the start colour, the bottom near
    // the end colour.
    TExtGridButtonFace g;
    g.Client = platform::TRect(0, 0, 40, 32);
    // Look 2 runs from 0xFDEADA to 0xE4AE88 in the looks table. So row 1 shows the start colour,
    // and row 29 of 32 must already differ from it.
    ExtGridButtonLook(2, g.Colors, g.Rounded);
    const QImage image = PaintFace(g);
    EXPECT_EQ(PixelOf(image, 20, 1), Rgb(0xFDEADA));
    EXPECT_NE(PixelOf(image, 20, 29), Rgb(0xFDEADA));
    // A hot, shaded glyph moves one pixel up and left.
    TExtGridButtonFace glyph;
    glyph.Client = platform::TRect(0, 0, 24, 24);
    glyph.Glyph = &SampleGlyph();
    const QImage still = PaintFace(glyph);
    // Hot shifts the glyph to 3,3, which moves the white square's first pixel from 6,6 to 5,5.
    // That pixel is background in the still face.
    glyph.Hot = true;
    const QImage hot = PaintFace(glyph);
    // The white square starts at glyph (2, 2); the glyph sits at (4, 4).
    EXPECT_EQ(PixelOf(still, 6, 6), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(still, 5, 5), Rgb(platform::clBtnFace));
    EXPECT_EQ(PixelOf(hot, 5, 5), 0xFFFFFFu);
}

TEST(ExtGridButton, ScreenshotOfEveryLookAndState)
{
    testsupport::App();
    const int w = 96, h = 25;
    // Seven rows of looks by five columns of states, each cell 96 by 25 with a 4-pixel gutter: 5 ×
    // 100 + 4 = 504 wide and 7 × 29 + 4 = 207 high.
    QImage sheet(5 * (w + 4) + 4, 7 * (h + 4) + 4, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int look = 0; look < 7; ++look) {
        for (int state = 0; state < 5; ++state) {
            TExtGridButtonFace face;
            face.Client = platform::TRect(0, 0, w, h);
            ExtGridButtonLook(look, face.Colors, face.Rounded);
            face.Caption = QStringLiteral("Find &next");
            face.Glyph = &SampleGlyph();
            // shade and grey are locals of the inner loop and the face holds only pointers to
            // them, so PaintFace must run before the iteration ends.
            platform::TBitmap shade;
            MakeGlyphShade(SampleGlyph(), shade);
            face.Shade = &shade;
            platform::TBitmap grey;
            MakeDisabledGlyph(SampleGlyph(), grey);
            // State 0 is the plain face. Only the disabled state swaps in the grey copy of the
            // glyph.
            switch (state) {
            case 1: face.Hot = true; break;                                     // hot
            case 2: face.Hot = true; face.State = bsDown; break;                // pressed
            case 3: face.CheckStyle = true; face.Down = true; face.State = bsDown; break; // checked
            case 4: face.State = bsDisabled; face.Glyph = &grey; break;        // disabled
            default: break;
            }
            const QImage cell = PaintFace(face);
            // The state picks the column and the look picks the row, each offset by the 4-pixel
            // gutter.
            painter.drawImage(4 + state * (w + 4), 4 + look * (h + 4), cell);
        }
    }
    painter.end();
    EXPECT_TRUE(sheet.save(ScreenshotDir() + QStringLiteral("/gridbutton-looks.png")));
}

TEST(ExtCheckBox, ReadOnlyIgnoresClicksSpaceAndAccelerator)
{
    TButtonForm f;
    auto *box = new TExtCheckBox(f.form.get());
    // The &M caption makes Alt+M the accelerator. While read-only, a mouse click, Space and Alt+M
    // must all leave the box unchecked.
    box->SetCaption(QStringLiteral("&Match case"));
    box->SetReadOnly(true);
    f.Show();
    int clicks = 0;
    box->OnClick = [&](platform::TObject *) { ++clicks; };
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 1); // the click event still fires
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    QTest::keyClick(f.form.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_FALSE(box->Checked());

    // With read-only cleared, a click checks the box and Space clears it again, so the
    // press-outside case starts unchecked.
    box->SetReadOnly(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box->Checked());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    // Pressed inside, released outside: no toggle.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 8));
    // 200,80 lies outside the 98 by 20 box, so the release does not count as a click.
    QTest::mouseMove(box, QPoint(200, 80));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(200, 80));
    EXPECT_FALSE(box->Checked());
}

TEST(ExtCheckBox, GrayedAndChecked)
{
    TButtonForm f;
    TExtCheckBox box(f.form.get());
    // A new box takes its class name as caption and a default size of 98 by 20, the size the
    // layout cases below assume.
    EXPECT_EQ(box.Caption(), QStringLiteral("TExtCheckBox"));
    EXPECT_EQ(box.width(), 98);
    EXPECT_EQ(box.height(), 20);
    // Grayed counts as not checked. SetChecked then sets cbChecked or cbUnchecked, so either call
    // leaves the grayed state.
    box.SetState(cbGrayed);
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    EXPECT_EQ(box.State(), cbChecked);
    box.SetChecked(false);
    EXPECT_EQ(box.State(), cbUnchecked);
}

TEST(ExtCheckBox, LayoutOfBoxAndCaption)
{
    struct Case {
        platform::TAlignment alignment;
        TTextLayout vert;
        platform::TRect box, caption;
    };
    // In a 98 by 20 box, the 14-pixel square sits at 4..18 for top and centre alike and drops to
    // 6..20 for bottom. Right justification moves the box to 83..97 and the caption to 6..89. The
    // caption keeps 4..20 vertically in every case.
    const Case cases[] = {
        {platform::taLeftJustify, tlTop, {0, 4, 14, 18}, {15, 4, 98, 20}},
        {platform::taLeftJustify, tlCenter, {0, 4, 14, 18}, {15, 4, 98, 20}},
        {platform::taLeftJustify, tlBottom, {0, 6, 14, 20}, {15, 4, 98, 20}},
        {platform::taRightJustify, tlTop, {83, 4, 97, 18}, {6, 4, 89, 20}},
    };
    for (const Case &c : cases) {
        const TExtCheckBoxLayout l = LayoutExtCheckBox(98, 20, c.alignment, c.vert);
        EXPECT_EQ(l.Box, c.box) << c.alignment << " " << c.vert;
        EXPECT_EQ(l.Caption, c.caption) << c.alignment << " " << c.vert;
    }
}

TEST(ExtCheckBox, ScreenshotOfTheStates)
{
    TButtonForm f;
    f.form->resize(130, 140);
    struct Row {
        const char *caption;
        TCheckBoxState state;
        bool enabled;
        platform::TAlignment alignment;
    };
    // There is one row per state, plus a disabled checked box and a right-aligned box, so both of
    // those paths appear in the screenshot.
    const Row rows[] = {
        {"Unchecked", cbUnchecked, true, platform::taLeftJustify},
        {"Checked", cbChecked, true, platform::taLeftJustify},
        {"Grayed", cbGrayed, true, platform::taLeftJustify},
        {"Disabled", cbChecked, false, platform::taLeftJustify},
        {"Box at right", cbChecked, true, platform::taRightJustify},
    };
    // Rows are 22 high and placed 26 apart from y 4, so the fifth row ends at 4 + 4 × 26 + 22 =
    // 130, inside the 140-high form.
    int y = 4;
    for (const Row &r : rows) {
        auto *box = new TExtCheckBox(f.form.get());
        box->move(4, y);
        box->resize(120, 22);
        box->SetCaption(QString::fromLatin1(r.caption));
        box->SetState(r.state);
        box->SetEnabled(r.enabled);
        box->SetAlignment(r.alignment);
        y += 26;
    }
    f.Show();
    // The form is grabbed only after Show, so the boxes have been painted when the image is taken.
    const QImage image = f.form->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/gridcheckbox-states.png")));
}
