#include "grid/dropdown/ExtColorPickerDropDown.h"

#include "tests/grid/dropdown/ItemPickerFixture.h"

using namespace itempickertest;

namespace {

using ColorFixture = ItemPickerFixture<TExtColorPickerDropDown>;

// The colour box of the edit: 4 pixels in, centred down (21 high, 14 box).
constexpr QPoint kBoxCenter(12, 11);

} // namespace

TEST(ColorPicker, DefaultsAndTheBasicColours)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    EXPECT_EQ(p.SelectedColor(), platform::clNone);
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_EQ(p.ColorSelectionStyle(), csList);
    EXPECT_EQ(p.ColorValueText(), cvtNone);
    EXPECT_TRUE(p.ShowText());
    EXPECT_FALSE(p.EditorEnabled());
    EXPECT_TRUE(p.DropDownEnabled());
    EXPECT_EQ(p.DropDownHeight(), 200);
    EXPECT_FALSE(p.DropDownHeader().Visible());
    EXPECT_FALSE(p.DropDownFooter().Visible());
    EXPECT_EQ(p.ColorBoxWidth(), 14);
    EXPECT_EQ(p.ColorBoxHeight(), 14);
    ASSERT_NE(p.ItemSelector(), nullptr) << "the list selector comes with the popup";
    EXPECT_EQ(p.ColorSelector(), nullptr);
    EXPECT_EQ(p.ColorCubePanel(), nullptr);
    EXPECT_EQ(p.SpectrumPanel(), nullptr);

    p.AddDefaultColors();
    p.AddDefaultColors(); // whatever is there already
    ASSERT_EQ(p.Colors().Count(), 32);
    const char *captions[] = {"Black", "Maroon", "Green", "Olive", "Navy",    "Purple", "Teal", "Gray",
                              "Silver", "Red",   "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    const TColor colors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                             0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.Colors().Items(i)->Caption(), QString::fromLatin1(captions[i]));
        EXPECT_EQ(p.Colors().Items(i)->Color(), colors[i]);
        EXPECT_EQ(p.Colors().Items(16 + i)->Color(), colors[i]);
    }
}

TEST(ColorPicker, SelectedColorAndItemIndexRules)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.AddDefaultColors();
    p.SetSelectedColor(0x0000FF);
    EXPECT_EQ(p.ItemIndex(), 9);
    EXPECT_EQ(f.Selects, 1);
    EXPECT_EQ(p.SelectedColorText(), QStringLiteral("Red"));
    // A colour no entry has keeps the entry: the edit shows "Red" beside a
    // box of the new colour.
    p.SetSelectedColor(0x123456);
    EXPECT_EQ(p.ItemIndex(), 9);
    EXPECT_EQ(p.SelectedColor(), 0x123456);
    EXPECT_EQ(f.Selects, 1);
    EXPECT_EQ(p.SelectedColorText(), QStringLiteral("Red"));
    const QImage shot = f.GrabPicker();
    EXPECT_EQ(PixelOf(shot, kBoxCenter.x(), kBoxCenter.y()), 0x123456);
    EXPECT_EQ(PixelOf(shot, 5, 4), platform::clBlack) << "the box's outline";
    int dark = 0;
    for (int x = 24; x < 60; ++x)
        for (int y = 4; y < 18; ++y)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10) << "the caption beside the box";
    shot.save(ScreenshotDir() + QStringLiteral("/colorpicker-edit.png"));

    // The same colour again: nothing.
    p.SetSelectedColor(0x123456);
    EXPECT_EQ(f.Selects, 1);
    // ItemIndex: past the entries ignored; the same index fires again; an
    // entry's colour becomes the value; -1 keeps the colour.
    p.SetItemIndex(16);
    EXPECT_EQ(p.ItemIndex(), 9);
    p.SetItemIndex(9);
    EXPECT_EQ(f.Selects, 2);
    EXPECT_EQ(p.SelectedColor(), 0x0000FF);
    p.SetItemIndex(-1);
    EXPECT_EQ(f.Selects, 3);
    EXPECT_EQ(p.SelectedColor(), 0x0000FF);
    EXPECT_EQ(p.SelectedColorText(), QString()) << "cvtNone";
    p.SetColorValueText(cvtHTML);
    EXPECT_EQ(p.SelectedColorText(), QStringLiteral("#FF0000"));

    // Stepping through the entries.
    p.SelectNext();
    EXPECT_EQ(p.ItemIndex(), 0);
    p.SelectPrevious();
    EXPECT_EQ(p.ItemIndex(), 0);
    p.SelectLast();
    EXPECT_EQ(p.ItemIndex(), 15);
    p.SelectNext();
    EXPECT_EQ(p.ItemIndex(), 15);
    p.SelectFirst();
    EXPECT_EQ(p.ItemIndex(), 0);
}

TEST(ColorPicker, TextsByForm)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.SetSelectedColor(0x0080FF);
    const std::pair<TColorValueText, QString> forms[] = {
        {cvtNone, ""},
        {cvtHex, "0080FF"},
        {cvtHTML, "#FF8000"},
        {cvtRGB, "Red:255,Green:128,Blue:0"},
        {cvtWebName, "#FF8000"},
    };
    for (const auto &[form, text] : forms) {
        p.SetColorValueText(form);
        EXPECT_EQ(p.SelectedColorText(), text) << form;
    }
    p.SetSelectedColor(0xFFFF00);
    EXPECT_EQ(p.SelectedColorText(), QStringLiteral("aqua"));
    // A colour chosen in another style shows its text, not a caption.
    p.AddDefaultColors();
    p.SetSelectedColor(0x0000FF);
    EXPECT_EQ(p.ItemIndex(), 9);
    EXPECT_EQ(p.SelectedColorText(), QStringLiteral("Red"));
    p.SetColorSelectionStyle(csDiscrete);
    EXPECT_EQ(p.SelectedColorText(), QStringLiteral("red"));
}

TEST(ColorPicker, NoColourPaintsNeitherBoxNorText)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.SetColorValueText(cvtHex);
    f.next->setFocus();
    QCoreApplication::processEvents();
    const QImage empty = f.GrabPicker();
    const TColor background = PixelOf(empty, 30, 10);
    for (int x = 3; x < 150; ++x)
        for (int y = 3; y < 18; ++y)
            ASSERT_EQ(PixelOf(empty, x, y), background) << x << "," << y;
    // The same edit with a colour: box and text.
    p.SetSelectedColor(0x00FF00);
    const QImage shot = f.GrabPicker();
    EXPECT_EQ(PixelOf(shot, kBoxCenter.x(), kBoxCenter.y()), 0x00FF00);
    int dark = 0;
    for (int x = 24; x < 80; ++x)
        for (int y = 4; y < 18; ++y)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
    // OnDrawSelectedColor replaces it all.
    int calls = 0;
    p.OnDrawSelectedColor = [&](TObject *s, platform::TCanvas &c, const TRect &r) {
        EXPECT_EQ(s, &p);
        EXPECT_EQ(r, TRect(1, 1, p.width() - p.Button()->ButtonWidth() - 2, p.height() - 2));
        c.Brush.Color = 0x0000FF;
        c.FillRect(r);
        ++calls;
    };
    const QImage drawn = f.GrabPicker();
    EXPECT_GE(calls, 1);
    EXPECT_EQ(PixelOf(drawn, kBoxCenter.x(), kBoxCenter.y()), 0x0000FF);
}

TEST(ColorPicker, DiscreteArrowsChangeTheColourAtOnceAndEscRestoresIt)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.SetColorSelectionStyle(csDiscrete);
    ASSERT_NE(p.ColorSelector(), nullptr);
    p.SetSelectedColor(0xFFFFFF);
    f.Selects = 0;
    p.ShowDropDown();
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(p.ColorSelector()->ItemIndex(), 0);
    EXPECT_EQ(f.Selects, 0) << "opening chooses nothing";
    f.Key(Qt::Key_Down);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ColorSelector()->ItemIndex(), 10);
    EXPECT_EQ(p.SelectedColor(), 0xF2F2F2);
    EXPECT_EQ(p.ItemIndex(), -1);
    f.Key(Qt::Key_Right);
    EXPECT_EQ(p.SelectedColor(), 0x7F7F7F);
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.SelectedColor(), 0xFFFFFF);

    // A colour that no box has comes back too.
    p.SetSelectedColor(0x123456);
    p.ShowDropDown();
    EXPECT_EQ(p.ColorSelector()->ItemIndex(), -1);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.SelectedColor(), 0xFFFFFF);
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(p.SelectedColor(), 0x123456);

    // Enter takes the hot box and closes.
    p.ShowDropDown();
    p.ColorSelector()->SetItemHot(3);
    f.Selects = 0;
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.SelectedColor(), 0x7D491F);
    // Closed: the arrows step the boxes; Enter reports.
    f.Key(Qt::Key_Right);
    EXPECT_EQ(p.SelectedColor(), 0xBD814F);
    const int before = f.Selects;
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.Selects, before + 1);
    // The wheel: the hot box while open, the selection while closed.
    f.Wheel(-120);
    EXPECT_EQ(p.SelectedColor(), 0x4D50C0);
    f.Wheel(120);
    EXPECT_EQ(p.SelectedColor(), 0xBD814F);
    p.ShowDropDown();
    f.Wheel(-120);
    EXPECT_EQ(p.ColorSelector()->ItemHot(), 0) << "from no hot box: the first";
    f.Wheel(-120);
    EXPECT_EQ(p.ColorSelector()->ItemHot(), 1);
    EXPECT_EQ(p.SelectedColor(), 0xBD814F) << "the hot box is no choice";
    f.Key(Qt::Key_Return);
    EXPECT_EQ(p.SelectedColor(), 0x000000);

    // Closed, the keys and the wheel start from the picker's colour, also
    // when it was set since the last opening.
    p.SetSelectedColor(0x4696F7); // box 9
    f.Key(Qt::Key_Left);
    EXPECT_EQ(p.SelectedColor(), 0xC6AC4B);
    p.SetSelectedColor(0x7F7F7F); // box 11
    f.Wheel(-120);
    EXPECT_EQ(p.SelectedColor(), 0xC3D9DD);
}

TEST(ColorPicker, ACubeClickClosesWithTheCellsColour)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.AddDefaultColors();
    p.SetSelectedColor(0xFFFFFF);
    ASSERT_EQ(p.ItemIndex(), 15);
    p.SetColorSelectionStyle(csColorCube);
    p.ShowDropDown();
    ASSERT_TRUE(f.Open());
    TExtColorCubePanel *cube = p.ColorCubePanel();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->SelectedIndex(), 64);
    const TPoint red = cube->Cells()[118].Center;
    f.Selects = 0;
    QTest::mousePress(cube, Qt::LeftButton, {}, QPoint(red.X, red.Y));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.SelectedColor(), 0x0000FF);
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_GE(f.Selects, 1);
    QTest::mouseRelease(cube, Qt::LeftButton, {}, QPoint(red.X, red.Y));
}

TEST(ColorPicker, ASpectrumClickClosesWithTheColourUnderIt)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.SetColorSelectionStyle(csSpectrum);
    p.SetSelectedColor(0x00FF00);
    p.ShowDropDown();
    TExtColorSpectrumPanel *spectrum = p.SpectrumPanel();
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->SelectedColor(), 0x00FF00);
    EXPECT_EQ(spectrum->HotColor(), platform::clNone);
    QTest::mousePress(spectrum->SpectrumImage(), Qt::LeftButton, {}, QPoint(0, 64));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.SelectedColor(), 0x0000FF);
    EXPECT_EQ(p.ItemIndex(), -1);
}

TEST(ColorPicker, ThePopupSizeOfEachStyle)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    p.AddDefaultColors();
    struct Case {
        TColorSelectionStyle style;
        QSize size;
    };
    // The panels with a one-pixel border around them.
    const Case panels[] = {
        {csDiscrete, QSize(167, 86)},
        {csColorCube, QSize(184, 162)},
        {csSpectrum, QSize(152, 176)},
    };
    // The list first: as wide as its panel (and a scroll bar when it
    // shows), DropDownHeight high.
    // Sixteen entries are taller than 200: room for the scroll bar, and
    // for the popup's border around the selector.
    p.ShowDropDown();
    int w = 0, h = 0;
    p.ItemSelector()->GetSelectorPanelSize(w, h);
    ASSERT_GT(h, 200);
    EXPECT_EQ(p.DropDownForm()->size(), QSize(w + 2 + 17, 200));
    EXPECT_TRUE(p.ItemSelector()->VertScrollBar().IsScrollBarVisible());
    EXPECT_FALSE(p.ItemSelector()->HorzScrollBar().IsScrollBarVisible());
    f.GrabPopup().save(ScreenshotDir() + QStringLiteral("/colorpicker-list.png"));
    p.HideDropDown(false);
    // A colour in every panel for the pictures (Lime: a cube cell and a
    // list entry, no palette box).
    p.SetSelectedColor(0x00FF00);
    const char *names[] = {"discrete", "cube", "spectrum"};
    for (int i = 0; i < 3; ++i) {
        const Case &c = panels[i];
        // The size the list left behind does not carry over.
        p.SetColorSelectionStyle(c.style);
        p.ShowDropDown();
        ASSERT_TRUE(f.Open());
        EXPECT_EQ(p.DropDownForm()->size(), c.size) << names[i];
        EXPECT_FALSE(p.DropDownForm()->Sizeable());
        f.GrabPopup().save(ScreenshotDir() + QStringLiteral("/colorpicker-%1.png").arg(QLatin1String(names[i])));
        p.HideDropDown(false);
        // And again, after a close.
        p.ShowDropDown();
        EXPECT_EQ(p.DropDownForm()->size(), c.size) << names[i];
        p.HideDropDown(false);
    }
}

TEST(ColorPicker, ListKeysWithTheColumnsAndTheSearch)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    for (int i = 0; i < 10; ++i) {
        TColorItem *c = p.Colors().Add();
        c->SetCaption(QStringLiteral("C%1").arg(i));
        c->SetColor(0x010101 * (i + 1));
    }
    p.SetColumns(4);
    p.SetItemIndex(1);
    p.ShowDropDown();
    ASSERT_EQ(p.ItemSelector()->ItemIndex(), 1);
    f.Key(Qt::Key_Down);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 5);
    p.ItemSelector()->SetItemIndex(8);
    EXPECT_EQ(p.ItemIndex(), 8) << "the popup's own selection";
    EXPECT_FALSE(f.Open()) << "a selection by the user closes the popup";
    p.ShowDropDown();
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 8);
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(p.ItemIndex(), 8);

    // The incremental search over the captions.
    p.Colors().Clear();
    p.AddDefaultColors();
    p.SetItemIndex(0);
    p.ShowDropDown();
    p.PerformKeyDown('G');
    p.PerformKeyDown('R');
    EXPECT_EQ(p.ItemIndex(), 2) << "Green before Gray";
    p.PerformKeyDown('A');
    EXPECT_EQ(p.ItemIndex(), 7) << "Gray";
    EXPECT_TRUE(f.Open());
    f.clock.Advance(500);
    EXPECT_EQ(p.KeySearch().Text(), QString());
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(p.ItemIndex(), 0) << "cancelled";
    // Enter with the popup closed reports.
    f.Selects = 0;
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.Selects, 1);

    // The wheel: closed, it steps the selection; open, the hot entry.
    f.Wheel(-120);
    EXPECT_EQ(p.ItemIndex(), 1);
    f.Wheel(120);
    EXPECT_EQ(p.ItemIndex(), 0);
    p.ShowDropDown();
    f.Wheel(-120);
    f.Wheel(-120);
    EXPECT_EQ(p.ItemSelector()->ItemHot(), 1);
    EXPECT_EQ(p.ItemIndex(), 0);
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1) << "Enter takes the hot entry";
}

TEST(ColorPicker, StylesReachTheItemAppearances)
{
    ColorFixture f;
    TExtColorPickerDropDown &p = *f.picker;
    // The construction applied the picker's own style operations: the list
    // selector's appearance follows the selection colour style.
    EXPECT_EQ(p.ItemSelector()->ItemAppearance().ColorStyle(), scOffice2007);
    p.SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(p.ItemSelector()->ItemAppearance().ColorStyle(), scWindows7);
    EXPECT_EQ(p.ItemSelector()->ItemAppearance().ColorHot(), 0xFCEBDC);
    // A component style recolours the picker's own item appearance.
    const TColor before = p.ItemAppearance().ColorHot();
    p.SetComponentStyle(tsOffice2010Blue);
    const std::optional<TItemSchemeColors> scheme = ItemScheme(tsOffice2010Blue);
    ASSERT_TRUE(scheme.has_value());
    EXPECT_EQ(p.ItemAppearance().ColorHot(), scheme->ColorHot);
    EXPECT_NE(p.ItemAppearance().ColorHot(), before);
}
