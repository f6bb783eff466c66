// A popup with a header (caption and image), a footer (two buttons and the
// grip) and an item selector, in each of the sixteen styles, saved as one
// sheet: <build>/tests/grid/dropdown/screenshots/dropdown-styles.png.

#include "tests/grid/dropdown/DropDownFixture.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace dropdowntest;

TEST(DropDownScreenshots, APopupInEachOfTheSixteenStyles)
{
    DropDownFixture f;
    // One 16x16 glyph, a filled circle on a transparent ground, gives header image index 0
    // something to show.
    platform::TCustomImageList images(16, 16);
    {
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::transparent);
        QPainter p(&glyph);
        p.setBrush(QColor(40, 120, 200));
        p.setPen(QColor(20, 60, 120));
        p.drawEllipse(1, 1, 13, 13);
        p.end();
        images.Add(glyph);
    }
    f.edit->SetImages(&images);
    f.edit->DropDownHeader().SetCaption(QStringLiteral("<b>Colours</b> of the day"));
    f.edit->DropDownHeader().SetImageIndex(0);
    TFooterButton *ok = f.edit->DropDownFooter().GetButtons().Add();
    ok->SetCaption(QStringLiteral("OK"));
    ok->SetModalResult(1);
    TFooterButton *cancel = f.edit->DropDownFooter().GetButtons().Add();
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->SetModalResult(2);
    f.edit->SetDropDownWidth(230);
    f.edit->SetDropDownHeight(150);

    // The selector has no parent, so the test owns it: it is detached from the edit and then
    // deleted at the end.
    auto *selector = new TExtCustomItemSelector(nullptr);
    selector->SetSelectorType(stColor);
    selector->SetColumns(2);
    const std::pair<const char *, TColor> colours[] = {{"Red", 0x0000FF},    {"Green", 0x00A000},
                                                       {"Blue", 0xFF0000},   {"Gold", 0x00C0FF},
                                                       {"Purple", 0x800080}, {"Teal", 0x808000}};
    for (const auto &[name, colour] : colours) {
        TSelectorItem *item = selector->Items().Add();
        item->SetCaption(QString::fromLatin1(name));
        item->SetColor(colour);
    }
    selector->UpdateSelectorPanel();
    f.edit->SetDropDownControl(selector);
    f.edit->SetFocusControl(selector);

    const TQLXStyle styles[] = {tsOffice2003Blue,   tsOffice2003Silver, tsOffice2003Olive,    tsOffice2003Classic,
                                tsOffice2007Luna,   tsOffice2007Obsidian, tsWindowsXP,        tsWhidbey,
                                tsCustom,           tsOffice2007Silver, tsWindowsVista,       tsWindows7,
                                tsTerminal,         tsOffice2010Blue,   tsOffice2010Silver,   tsOffice2010Black};
    // Four columns and four rows of 240x160 cells, each holding a 230x150 popup with a 10-pixel
    // gap, plus a 10-pixel margin: 970x650 pixels.
    QImage sheet(4 * 240 + 10, 4 * 160 + 10, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QList<QRgb> headers;
    for (int i = 0; i < 16; ++i) {
        f.edit->SetComponentStyle(styles[i]);
        // The item appearance follows the same style, so the selector's hot and selected items
        // change along with the popup.
        f.edit->SetItemAppearanceStyle(&selector->ItemAppearance(), styles[i]);
        selector->SetColor(f.edit->DropDownColor());
        f.edit->ShowDropDown();
        ASSERT_TRUE(f.Open());
        // Item 2 is selected and item 5 is hot, so both item states appear in every capture.
        selector->SetItemIndex(2);
        selector->SelectorPanel()->SetItemHot(5);
        // Pending events are handled before the grab, so the capture follows the changes just
        // made.
        QCoreApplication::processEvents();
        const QImage popup = f.Popup()->grab().toImage();
        EXPECT_EQ(popup.size(), QSize(230, 150));
        // Pixel (120, 8) is taken as the header sample, near the middle of the 230-pixel width;
        // one is kept per style for the checks after the loop.
        headers << popup.pixel(120, 8);
        // Cell i sits at column i % 4 and row i / 4, so style 5 lands at (250, 170).
        painter.drawImage(10 + (i % 4) * 240, 10 + (i / 4) * 160, popup);
        f.edit->HideDropDown(false);
    }
    painter.end();
    // The header follows the style (Luna and Office 2003 Blue differ).
    EXPECT_NE(headers[4], headers[0]);
    // Index 8 is tsCustom and index 7 is tsWhidbey, the style applied just before it.
    EXPECT_EQ(headers[8], headers[7]) << "tsCustom keeps the colours of the style before it";
    EXPECT_TRUE(sheet.save(DropDownFixture::ScreenshotDir() + QStringLiteral("/dropdown-styles.png")));
    f.edit->SetDropDownControl(nullptr);
    delete selector;
}
