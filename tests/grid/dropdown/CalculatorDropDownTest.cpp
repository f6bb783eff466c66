// The calculator drop-down and its key panel on the offscreen desktop:
// defaults and style copies, typing with the popup closed, keys clicked
// and typed in the open popup, the panel's layout, marks and clicks, and a
// screenshot of the open calculator.

#include "grid/dropdown/ExtCalculatorDropdown.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "tests/grid/dropdown/PickerFixture.h"
#include "tests/grid/dropdown/SeparatorPairs.h"

#include <gtest/gtest.h>

using namespace grid;
using pickertest::PickerFixture;
using platform::TObject;

namespace {

using CalcFixture = PickerFixture<TExtCalculatorDropdown>;

// Clicks the key of that caption on the panel (press and release on it).
void ClickKey(TCustomButtonPanel *panel, const QString &caption)
{
    // Only the first key with that caption is clicked. If no key has it, a failure is recorded and
    // the test carries on.
    for (int i = 0; i < panel->Buttons().Count(); ++i)
        if (panel->Buttons().Items(i)->Caption() == caption) {
            const TRect r = panel->GetButtonRect(i);
            // Clicking the centre keeps off the key's edges, which the hit test leaves out. For
            // example, key 7 at (46, 38, 34, 26) is clicked at (63, 51).
            QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
            return;
        }
    ADD_FAILURE() << "no key " << caption.toStdString();
}

QPoint Centre(const TRect &r) { return QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2); }

} // namespace

// A new calculator is a float edit with 2 decimals, so even an empty value shows "0.00". The panel
// holds 28 keys, and Prevop starts at -1.
TEST(ExtCalculatorDropdown, ANewCalculator)
{
    CalcFixture f;
    TExtCalculatorDropdown &e = *f.edit;
    EXPECT_EQ(e.DropDownColor(), 0xFFFFFFu);
    EXPECT_EQ(e.DropDownWidth(), 230);
    EXPECT_FALSE(e.DropDownHeader().Visible());
    EXPECT_FALSE(e.DropDownFooter().Visible());
    EXPECT_EQ(e.EditType(), etFloat);
    EXPECT_EQ(e.Precision(), 2);
    EXPECT_EQ(e.Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(e.CalcClosed());
    EXPECT_EQ(e.Engine().Prevop, -1);
    EXPECT_FALSE(e.ShowThousandSeparator());
    ASSERT_NE(e.ButtonPanel(), nullptr);
    EXPECT_EQ(e.ButtonPanel()->Buttons().Count(), 28);
    EXPECT_EQ(e.ButtonPanel()->OwnerDropDown(), &e);
    // The constructor's style reached the keys' look.
    const TButtonAppearance &c = e.CalcButtonAppearance();
    // The constructor copies Color and ColorHotTo from ButtonAppearance into the key look. It
    // takes the checked end colour from ColorHotTo and the hot glow from ColorDownTo. The pressed
    // glow is a fixed value.
    EXPECT_EQ(c.Color(), e.ButtonAppearance().Color());
    EXPECT_EQ(c.ColorHotTo(), e.ButtonAppearance().ColorHotTo());
    EXPECT_EQ(c.FColorDisabled, e.ButtonAppearance().ColorDisabled());
    EXPECT_EQ(c.FColorCheckedTo, e.ButtonAppearance().ColorHotTo());
    EXPECT_EQ(c.GlowColorDown(), 0xD5C244u);
    EXPECT_EQ(c.GlowColorHot(), e.ButtonAppearance().ColorDownTo());
    // After the style is applied, both glow colours equal ButtonAppearance's ColorHot as it then
    // stands, so setting a style copies the look again.
    e.ButtonAppearance().SetColorHot(0x123456);
    e.SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(c.GlowColorHot(), e.ButtonAppearance().ColorHot());
    EXPECT_EQ(c.GlowColorDown(), e.ButtonAppearance().ColorHot());
}

TEST(ExtCalculatorDropdown, TheKeysLookStartsWithItsDefaults)
{
    TButtonAppearance a;
    EXPECT_EQ(a.Color(), 0x9A915Fu);
    EXPECT_EQ(a.ColorTo(), 0xB0A170u);
    EXPECT_EQ(a.ColorDown(), 0x4B2F08u);
    EXPECT_EQ(a.SpecialTextColor(), 128u);
    EXPECT_EQ(a.Font().Size(), 10);
    EXPECT_TRUE(a.Font().Style() & platform::fsBold);
    EXPECT_EQ(a.FColorChecked, 0xF5D8CAu);
    EXPECT_EQ(a.FColorCheckedTo, 0xF9BDA0u);
    EXPECT_EQ(a.FColorDisabled, 0xF2F2F2u);
    EXPECT_EQ(a.FColorDisabledTo, 0xF2F2F2u);
    // Setting a colour to its current value fires nothing, and the glow setters never fire. The
    // real changes to Color and TextColor fire once each, for 2 changes.
    int changes = 0;
    a.OnChange = [&](TObject *) { ++changes; };
    a.SetColor(0x9A915F);
    a.SetGlowColorHot(1);
    EXPECT_EQ(changes, 0) << "no change, and the glow colours never report";
    a.SetColor(1);
    a.SetTextColor(2);
    EXPECT_EQ(changes, 2);
    TButtonAppearance b;
    // Assign copies the glow colours along with the reported ones.
    b.Assign(&a);
    EXPECT_EQ(b.Color(), 1u);
    EXPECT_EQ(b.TextColor(), 2u);
    EXPECT_EQ(b.GlowColorHot(), 1u);
}

// Each test runs under both separator settings. Expected texts are written with "." and passed
// through the pair.
class CalculatorTyping : public ::testing::TestWithParam<testsupport::SeparatorPair> {};

TEST_P(CalculatorTyping, TypedWithThePopupClosed)
{
    const auto pair = GetParam();
    platform::ScopedFormatSettings settings(pair.Settings());
    CalcFixture f;
    f.edit->SetText(QStringLiteral("0"));
    QStringList shown;
    // With the popup closed, C resets the text to 0.00 and digits build 12. The + key keeps
    // showing 12.00, 3 starts a new number, and = shows 12 + 3 = 15.
    for (QChar c : QStringLiteral("C12+3=")) {
        f.Type(QString(c));
        shown << f.edit->Text();
    }
    EXPECT_EQ(shown.join(u' '), pair("0.00 1.00 12.00 12.00 3.00 15.00"));
    EXPECT_FALSE(f.Open());
    // The pending 15 × 2 is finished by Enter, giving 30.
    f.Type(QStringLiteral("*2"));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.edit->Text(), pair("30.00")) << "Enter runs =";
    // Letters are the calculator's: nothing typed.
    f.Type(QStringLiteral("x"));
    EXPECT_EQ(f.edit->Text(), pair("30.00"));
    // Delete on "Error" leaves 0.
    f.Type(QStringLiteral("7/0="));
    EXPECT_EQ(f.edit->Text(), QStringLiteral("Error"));
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(f.edit->Text(), pair("0.00"));
}

TEST_P(CalculatorTyping, TheOpenCalculatorTakesClicksAndKeys)
{
    const auto pair = GetParam();
    platform::ScopedFormatSettings settings(pair.Settings());
    CalcFixture f;
    TExtCalculatorDropdown &e = *f.edit;
    // F4 opens the popup. It is not cancelled when it loses activation, and its height is the
    // 150-pixel panel plus 2 for the border.
    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    EXPECT_FALSE(e.CalcClosed());
    EXPECT_FALSE(f.Popup()->CancelOnDeActivate());
    EXPECT_EQ(f.Popup()->size(), QSize(230, 2 + 150)) << "DropDownWidth, the panel's height and the border";
    TCustomButtonPanel *panel = e.ButtonPanel();
    EXPECT_EQ(panel->Color(), e.DropDownColor());
    QStringList shown;
    // After * the display shows 1/3 rounded to 0.33. The = key still gives 1.00, not 0.99, so the
    // engine keeps more precision than it shows.
    for (const char *key : {"1", "/", "3", "*", "3", "="}) {
        ClickKey(panel, QString::fromLatin1(key));
        shown << e.Text();
    }
    EXPECT_EQ(shown.join(u' '), pair("1.00 1.00 3.00 0.33 3.00 1.00"));
    // A key click marks the edit as modified.
    EXPECT_TRUE(e.IsModified());
    // Keys typed in the popup.
    f.Type(QStringLiteral("2+3="));
    EXPECT_EQ(e.Text(), pair("5.00"));
    EXPECT_TRUE(f.Open()) << "= keeps the popup open";
    ClickKey(panel, QStringLiteral("7"));
    ClickKey(panel, QStringLiteral("/"));
    ClickKey(panel, QStringLiteral("0"));
    ClickKey(panel, QStringLiteral("="));
    ASSERT_EQ(e.Text(), QStringLiteral("Error"));
    // Backspace on "Error" gives 0, as Delete does with the popup closed.
    f.Key(Qt::Key_Backspace);
    EXPECT_EQ(e.Text(), pair("0.00")) << "Backspace leaves Error";
    // C starts a new number; Enter runs = and closes.
    f.Type(QStringLiteral("c4*2"));
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open()) << "Enter runs = and closes";
    EXPECT_EQ(e.Text(), pair("8.00"));
    // A click outside keeps the result.
    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    // Newval is set on each opening, so the 9 replaces 8.00 instead of appending to it.
    EXPECT_TRUE(e.Engine().Newval) << "each opening starts a new number";
    ClickKey(panel, QStringLiteral("9"));
    // A click on the form outside the popup closes it and keeps the value last shown.
    f.ClickForm(QPoint(350, 250));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(e.Text(), pair("9.00"));
}

// The instances are named Plain and Swapped after the pair's Swapped flag.
INSTANTIATE_TEST_SUITE_P(BothSeparatorPairs, CalculatorTyping, ::testing::ValuesIn(testsupport::kSeparatorPairs),
                         [](const auto &info) { return info.param.Swapped ? "Swapped" : "Plain"; });

TEST(ExtCalculatorDropdown, LengthLimitValueAndThousandSeparators)
{
    CalcFixture f;
    TExtCalculatorDropdown &e = *f.edit;
    // With a limit of 4 characters, "5.00" is already full. The digit, sign and point keys leave
    // it unchanged, but operators still work and may show a longer result such as "10.00".
    e.SetMaxLength(4);
    e.SetText(QStringLiteral("5"));
    e.ShowDropDown();
    ClickKey(e.ButtonPanel(), QStringLiteral("1"));
    ClickKey(e.ButtonPanel(), QStringLiteral("+/-"));
    ClickKey(e.ButtonPanel(), QStringLiteral("."));
    EXPECT_EQ(e.Text(), QStringLiteral("5.00"));
    ClickKey(e.ButtonPanel(), QStringLiteral("+"));
    ClickKey(e.ButtonPanel(), QStringLiteral("="));
    EXPECT_EQ(e.Text(), QStringLiteral("10.00")) << "operators still work";
    e.HideDropDown(false);
    // A limit of 0 removes the restriction, so longer texts such as 12,345.50 fit below.
    e.SetMaxLength(0);
    e.SetValue(2.5);
    EXPECT_EQ(e.Text(), QStringLiteral("2.50"));
    EXPECT_EQ(e.Value(), 2.5);
    // An empty raw text reads as 0 and is shown as 0.00.
    e.SetRawText(QString());
    EXPECT_EQ(e.Value(), 0.0);
    EXPECT_EQ(e.Text(), QStringLiteral("0.00")) << "an empty text shows 0 first";
    e.SetValue(12345.5);
    // Turning the separator on also switches the edit type to etMoney. Only the shown text
    // changes; the value stays 12345.5.
    e.SetShowThousandSeparator(true);
    EXPECT_EQ(e.EditType(), etMoney);
    EXPECT_EQ(e.Text(), QStringLiteral("12,345.50"));
    EXPECT_EQ(e.Value(), 12345.5);
    e.SetShowThousandSeparator(false);
    EXPECT_EQ(e.Text(), QStringLiteral("12345.50"));
    // CalcResult runs "=".
    e.Engine().Prevval = 2;
    e.Engine().Prevop = 1;
    e.CalcResult();
    EXPECT_EQ(e.Text(), QStringLiteral("24691.00"));
}

// ---------------------------------------------------------------- the panel

namespace {

// Builds a stand-alone 230 × 150 panel on a shown form. Loaded must be called for the panel to
// create its keys. Every OnButtonClick appends the key's index to clicks. The fixture waits for
// the form to be exposed before any mouse events.
struct PanelFixture {
    PanelFixture()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(100, 100, 300, 200);
        panel = new TCustomButtonPanel(form.get());
        panel->setGeometry(10, 10, 230, 150);
        panel->Loaded();
        panel->OnButtonClick = [this](TObject *, int index) { clicks << index; };
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    std::unique_ptr<platform::TForm> form;
    TCustomButtonPanel *panel = nullptr;
    QList<int> clicks;
};

} // namespace

TEST(CustomButtonPanel, TheCalculatorLayoutOfA230By150Panel)
{
    PanelFixture f;
    TCustomButtonPanel &p = *f.panel;
    ASSERT_EQ(p.Buttons().Count(), 28) << "a stand-alone panel makes its keys when loaded";
    TRect area;
    p.GetButtonArea(area);
    // The button area is inset 8 pixels on every side: 230 − 8 = 222 and 150 − 8 = 142.
    EXPECT_EQ(area, TRect(8, 8, 222, 142)) << "214 x 134";
    // Keys are (area width − 8) / 6 wide, so (214 − 8) / 6 = 34 here and (284 − 8) / 6 = 46 at 300
    // wide. C, at index 3, is 55 wide.
    EXPECT_EQ(p.GetButtonRect(11), platform::Bounds(46, 38, 34, 26)) << "7";
    EXPECT_EQ(p.GetButtonRect(24), platform::Bounds(183, 113, 34, 26)) << "=";
    EXPECT_EQ(p.GetButtonRect(1).Left, 46);
    EXPECT_EQ(p.GetButtonRect(2).Left, 104);
    EXPECT_EQ(p.GetButtonRect(3).Left, 162);
    EXPECT_EQ(p.GetButtonRect(3).Width(), 55);
    // An index out of range, whether 28 or -1, gives the rectangle (-1, -1, -1, -1).
    EXPECT_EQ(p.GetButtonRect(28), TRect(-1, -1, -1, -1));
    EXPECT_EQ(p.GetButtonRect(-1), TRect(-1, -1, -1, -1));
    // Hit test: right and bottom edges left out; the first key in order.
    EXPECT_EQ(p.ButtonAtPos(46, 38), 11);
    EXPECT_EQ(p.ButtonAtPos(79, 50), 11) << "the overlapping column belongs to the key listed first there (7)";
    // x = 80 is the excluded right edge of key 7 (46 + 34), so the point hits key 8 at index 12.
    EXPECT_EQ(p.ButtonAtPos(80, 50), 12);
    EXPECT_EQ(p.ButtonAtPos(5, 5), -1);
    EXPECT_EQ(p.Buttons().Items(3)->Name(), QStringLiteral("BTN_C"));
    // The special key C uses the default special text colour 128, while the ordinary key 8 has
    // white captions.
    EXPECT_EQ(p.Buttons().Items(3)->CaptionColor(), 128u);
    EXPECT_TRUE(p.Buttons().Items(3)->Special());
    EXPECT_EQ(p.Buttons().Items(8)->CaptionColor(), 0xFFFFFFu);
    // CreateButtons again neither adds nor moves keys.
    p.Buttons().Items(0)->SetRect(platform::Bounds(1, 1, 5, 5));
    p.CreateButtons();
    EXPECT_EQ(p.Buttons().Count(), 28);
    EXPECT_EQ(p.GetButtonRect(0), platform::Bounds(1, 1, 5, 5)) << "nor moves them";
    p.ArrangeButtons();
    EXPECT_EQ(p.GetButtonRect(0), platform::Bounds(8, 8, 34, 26));
    // A resize lays the calculator out again; a custom panel keeps its keys.
    p.resize(300, 200);
    EXPECT_EQ(p.GetButtonRect(0).Width(), (284 - 8) / 6);
    // Once the panel is plCustom, resizing leaves the key rectangles alone, and ResetButtons
    // builds no calculator keys.
    p.SetButtonPanelType(plCustom);
    p.Buttons().Items(0)->SetRect(platform::Bounds(1, 2, 3, 4));
    p.resize(230, 150);
    EXPECT_EQ(p.GetButtonRect(0), platform::Bounds(1, 2, 3, 4)) << "plCustom on resize";
    p.ResetButtons();
    EXPECT_EQ(p.Buttons().Count(), 0) << "a custom panel makes no calculator keys";
}

TEST(CustomButtonPanel, AClickIsAReleaseOnThePressedKey)
{
    PanelFixture f;
    TCustomButtonPanel &p = *f.panel;
    const QPoint seven = Centre(p.GetButtonRect(11));
    const QPoint eight = Centre(p.GetButtonRect(12));
    // A click counts only when the press and the release happen on the same key. Any release
    // clears the pressed mark.
    QTest::mousePress(&p, Qt::LeftButton, {}, seven);
    EXPECT_EQ(p.ButtonDown(), 11);
    QTest::mouseMove(&p, eight);
    EXPECT_EQ(p.ButtonHot(), 12);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, eight);
    EXPECT_TRUE(f.clicks.isEmpty()) << "released on another key";
    EXPECT_EQ(p.ButtonDown(), -1);
    QTest::mouseClick(&p, Qt::LeftButton, {}, seven);
    EXPECT_EQ(f.clicks, QList<int>({11}));
    EXPECT_EQ(p.ButtonDown(), -1);
    // A right-button click also reports a click.
    QTest::mouseClick(&p, Qt::RightButton, {}, eight);
    EXPECT_EQ(f.clicks, QList<int>({11, 12})) << "any button";
    // A disabled key never becomes hot or pressed, so never clicks.
    p.Buttons().Items(13)->SetEnabled(false);
    const QPoint five = Centre(p.GetButtonRect(13));
    QTest::mouseMove(&p, five);
    EXPECT_EQ(p.ButtonHot(), -1);
    QTest::mouseClick(&p, Qt::LeftButton, {}, five);
    EXPECT_EQ(f.clicks.size(), 2);
    EXPECT_EQ(p.ButtonDown(), -1);
    // Leaving clears the hot mark.
    QTest::mouseMove(&p, seven);
    EXPECT_EQ(p.ButtonHot(), 11);
    // A Leave event sent directly clears the hot key.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&p, &leave);
    EXPECT_EQ(p.ButtonHot(), -1);
}

TEST(CustomButtonPanel, TheKeySizeFitsTheLargestCaption)
{
    PanelFixture f;
    TCustomButtonPanel &p = *f.panel;
    platform::TSize size;
    // The key size is the largest caption extent plus 8 in each direction. It is measured in the
    // panel's font on a 1 × 1 bitmap, and empty captions are skipped.
    p.GetButtonSize(size);
    platform::TBitmap b(1, 1);
    b.Canvas().Font = p.Font();
    platform::TSize largest;
    for (const TCalculatorKey &k : CalculatorKeys()) {
        const platform::TSize extent = b.Canvas().TextExtent(QString::fromLatin1(k.Caption));
        if (*k.Caption)
            largest = platform::TSize(std::max(largest.cx, extent.cx), std::max(largest.cy, extent.cy));
    }
    EXPECT_EQ(size.cx, 8 + largest.cx);
    EXPECT_EQ(size.cy, 8 + largest.cy);
    // The caption-top layout keeps the same key height.
    p.SetButtonLayout(ilCaptionTop);
    p.GetButtonSize(size);
    EXPECT_EQ(size.cy, 8 + largest.cy);
}

TEST(ExtCalculatorDropdownPixels, ScreenshotOfTheOpenCalculator)
{
    // The theme bindings live for the whole test so that the screenshot is drawn with them.
    TThemeBindings bindings;
    CalcFixture f;
    f.edit->SetText(QStringLiteral("1234.5"));
    f.edit->ShowDropDown();
    ASSERT_TRUE(f.Open());
    // Hovering over key 19 makes it hot, so the screenshot shows a highlighted key.
    QTest::mouseMove(f.edit->ButtonPanel(), Centre(f.edit->ButtonPanel()->GetButtonRect(19)));
    const QImage image = f.Screenshot(QStringLiteral("calculator-dropdown.png"));
    // The popup's background between the keys is the drop-down colour.
    const QPoint at = f.form->mapFromGlobal(f.Popup()->pos());
    EXPECT_EQ(image.pixelColor(at + QPoint(3, 3)), QColor(Qt::white));
}
