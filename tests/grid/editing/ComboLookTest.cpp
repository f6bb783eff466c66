// The combo editor's look: the drop button's states and its themed
// drawing, the flat frame with and without the 3-D focus frame, the
// platform's own painting on newer desktops, the disabled colour of a flat
// combo and the bold focus label.

#include "tests/grid/editing/EditFixture.h"
#include "tests/support/PaintCounter.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "platform/graphics/Graphics.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QAbstractItemView>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace gridtest {
namespace {

using grid::ComboButtonState;

// Checks how the grid's combo editor looks: the drop button's state for each mix of enabled,
// mouse-down, dropped-list and hover flags, the flat frame with and without the focus frame,
// theme-drawn and classic buttons, disabled colours, the bold focus label and where the drop-down
// list opens. Most tests use TLookFixture, which opens the combo over a list cell and grabs its
// rendering so single pixels can be compared with system colours. The desktop-age flags IsVista
// and IsWinXP are switched off or on first, because with IsVista set the platform paints the frame
// alone. Tests that bind a theme do it through grid::ExtXPVS() with a Fusion-style provider and
// unbind it before the provider is destroyed.
TEST(ComboLook, TheButtonStateFollowsEnabledMouseListAndHover)
{
    struct TCase {
        bool enabled, mouseDown, dropped, hover;
        grid::TComboButtonState state;
    };
    // Disabled wins over every other flag. Pressed needs the mouse down and the list dropped. The
    // mouse down without the list dropped, or the list dropped without the mouse down, gives
    // Normal even when hovered. Hot needs hover with neither of the other two.
    const TCase cases[] = {
        {false, true, true, true, grid::cbsDisabled}, {true, true, true, false, grid::cbsPressed},
        {true, true, false, true, grid::cbsNormal},   {true, false, true, true, grid::cbsNormal},
        {true, false, false, false, grid::cbsNormal}, {true, false, false, true, grid::cbsHot},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ComboButtonState(c.enabled, c.mouseDown, c.dropped, c.hover), c.state)
            << c.enabled << c.mouseDown << c.dropped << c.hover;
}

// Widens the list column to 90 and row 2 to 24, puts "Auto" in the list cell and opens the combo
// with F2. Every test therefore starts with the combo visible and, as several tests assert,
// focused.
struct TLookFixture : TEditFixture {
    TLookFixture()
    {
        g->SetColWidths(ListCol, 90);
        g->SetRowHeights(2, 24);
        g->SetCells(ListCol, 2, QStringLiteral("Auto"));
        Goto(ListCol, 2);
        Key(Qt::Key_F2);
    }
    // The combo's own rendering. Pixels are read in the combo's coordinates, with (0, 0) at its
    // top-left corner.
    QImage Image() { return Combo()->grab().toImage(); }
    QColor At(const QImage &image, int x, int y) const { return image.pixelColor(x, y); }
};

// A default grid marks its combo as running on a desktop both XP and Vista or newer.
TEST(ComboLook, TheGridTellsItsComboTheDesktopsAge)
{
    TLookFixture t;
    EXPECT_TRUE(t.Combo()->IsWinXP());
    EXPECT_TRUE(t.Combo()->IsVista()) << "the default desktop is newer than both";
}

TEST(ComboLook, AFlatComboFramesItselfAndTheFocusFrameIsSunken)
{
    TLookFixture t;
    ASSERT_TRUE(t.Combo()->isVisible());
    // Switched off first: with IsVista on, the platform paints the frame alone, as the end of this
    // test shows.
    t.Combo()->SetIsVista(false);
    t.Combo()->SetFlat(true);
    const QColor shadow = platform::ColorToQColor(platform::clBtnShadow);
    const QColor face = platform::ColorToQColor(platform::clBtnFace);
    // A third of the way across, on the frame and away from the drop button on the right.
    const int mid = t.Combo()->width() / 3;
    // 0x0000FF turns into QColor(255, 0, 0) in a later test, so the low byte is red. This value
    // therefore has red and green at FF and blue at CC.
    t.Combo()->SetColor(0xCCFFFF); // light yellow
    const QColor parent = t.g->palette().color(t.g->backgroundRole());
    QImage flat = t.Image();
    // Without frame colours the flat frame takes the colours around it:
    // the parent's outside, the combo's own inside.
    EXPECT_EQ(t.At(flat, mid, 0), parent) << "the flat frame";
    // Rows 0 and 1 take the parent's colour and row 2 already shows the combo's own colour, so the
    // unfocused flat frame is two pixels deep.
    EXPECT_EQ(t.At(flat, mid, 1), parent);
    EXPECT_EQ(t.At(flat, mid, 2), platform::ColorToQColor(0xCCFFFF));
    EXPECT_NE(t.At(flat, mid, 1), face);
    // The focus frame draws a sunken edge: shadow on the top row, highlight on the bottom row,
    // with the button face just inside.
    t.Combo()->SetFocusBorder(true);
    ASSERT_TRUE(t.Combo()->hasFocus());
    QImage focused = t.Image();
    EXPECT_EQ(t.At(focused, mid, 0), shadow) << "the sunken edge's dark side";
    EXPECT_EQ(t.At(focused, mid, t.Combo()->height() - 1), platform::ColorToQColor(platform::clBtnHighlight))
        << "its light side";
    EXPECT_EQ(t.At(focused, mid, 1), face) << "the face inside the edge";
    t.Combo()->SetIsVista(true);
    QImage vista = t.Image();
    // With IsVista back on, row 1 is no longer the face colour, so the combo's own frame is not
    // drawn.
    EXPECT_NE(t.At(vista, mid, 1), face) << "the platform paints alone";
    EXPECT_TRUE(focused.save(ScreenshotDir() + QStringLiteral("/grid-combo-focus-frame.png")));
}

TEST(ComboLook, TheThemeDrawsTheButtonWhileTheBindingIsActive)
{
    TLookFixture t;
    t.Combo()->SetIsVista(false);
    t.Combo()->SetFlat(true);
    t.Combo()->SetIsWinXP(true);
    const QImage plain = t.Image();
    // The Fusion style is wrapped in a theme provider and bound into ExtXPVS. `provider` is
    // declared after `fusion`, so it is destroyed first and never outlives the style it points to.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    auto provider = std::make_unique<platform::TThemeProvider>(fusion.get());
    grid::ExtXPVS().SetProvider(provider.get());
    grid::ExtXPVS().BindThemeLibrary();
    const QImage themed = t.Image();
    t.Combo()->SetIsWinXP(false);
    const QImage unthemed = t.Image();
    // Unbinds, then clears the provider, in the reverse order of the set-up, before both objects
    // are destroyed at the end of the test.
    grid::ExtXPVS().UnbindThemeLibrary();
    grid::ExtXPVS().SetProvider(nullptr);
    // Only the inside of the button is compared: 3 pixels in from the button's left edge and 2
    // from the top and bottom. For a combo 90 wide with a 17-wide button, x is 76 and the width is
    // 12.
    const QRect button(t.Combo()->width() - t.Combo()->ButtonWidth() + 3, 2, t.Combo()->ButtonWidth() - 5,
                       t.Combo()->height() - 4);
    EXPECT_NE(themed.copy(button), plain.copy(button)) << "the theme's button";
    // With IsWinXP off, the bound theme is not used, so the button matches the one drawn before
    // binding.
    EXPECT_EQ(unthemed.copy(button), plain.copy(button)) << "without IsWinXP the own button";
    EXPECT_TRUE(themed.save(ScreenshotDir() + QStringLiteral("/grid-combo-themed-button.png")));
}

// Scans the inclusive rectangle row by row and returns on the first pixel of that colour. An empty
// rectangle returns false.
bool HasColour(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// With no theme, the flat button is the classic one: a face-coloured body with a black arrow.
// Disabled, it has no black pixel and shows shadow-coloured ones.
TEST(ComboLook, WithoutThemeTheFlatButtonIsTheClassicOneGreyedWhenDisabled)
{
    TLookFixture t;
    t.Combo()->SetIsVista(false);
    t.Combo()->SetFlat(true);
    // The button's inside, 1 pixel in from its left edge and 3 from the top and bottom.
    const QRect button(t.Combo()->width() - t.Combo()->ButtonWidth() + 1, 3, t.Combo()->ButtonWidth() - 3,
                       t.Combo()->height() - 6);
    const QImage enabled = t.Image();
    EXPECT_TRUE(HasColour(enabled, button, platform::ColorToQColor(platform::clBtnFace))) << "its face";
    EXPECT_TRUE(HasColour(enabled, button, QColor(0, 0, 0))) << "a black arrow";
    t.Combo()->setEnabled(false);
    const QImage disabled = t.Image();
    // Re-enabled right after the grab, so the checks and the teardown see the combo as it started.
    t.Combo()->setEnabled(true);
    EXPECT_FALSE(HasColour(disabled, button, QColor(0, 0, 0))) << "a grey arrow";
    EXPECT_TRUE(HasColour(disabled, button, platform::ColorToQColor(platform::clBtnShadow)));
    EXPECT_TRUE(enabled.save(ScreenshotDir() + QStringLiteral("/grid-combo-flat.png")));
    EXPECT_TRUE(disabled.save(ScreenshotDir() + QStringLiteral("/grid-combo-flat-disabled.png")));
}

// FocusBorderColor paints the top frame row only while the combo has the focus. After the focus
// moves away, that row is no longer red.
TEST(ComboLook, TheFocusBorderColourFramesOnlyAFocusedCombo)
{
    TLookFixture t;
    t.Combo()->SetIsVista(false);
    t.Combo()->SetFlat(true);
    t.Combo()->SetFocusBorderColor(0x0000FF); // red
    const int mid = t.Combo()->width() / 3;
    ASSERT_TRUE(t.Combo()->hasFocus());
    EXPECT_EQ(t.Image().pixelColor(mid, 0), QColor(255, 0, 0));
    // processEvents delivers the focus change before the next grab.
    t.f.after->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(t.Combo()->hasFocus());
    EXPECT_NE(t.Image().pixelColor(mid, 0), QColor(255, 0, 0));
}

// A combo placed on the form outside the grid starts unfocused, because the grid has the focus
// after Show. A synthetic Enter event moves the focus to the combo only when AutoFocus is on.
TEST(ComboLook, AutoFocusTakesTheFocusWhenTheMouseEnters)
{
    for (bool autoFocus : {false, true}) {
        // Makes sure the application object exists before any widget is built.
        testsupport::App();
        testsupport::TGridForm<grid::TExtStringGrid> f(4);
        auto *combo = new grid::TEsgComboBox(f.form.get());
        combo->setGeometry(120, 220, 100, 22);
        combo->SetAutoFocus(autoFocus);
        f.Show();
        ASSERT_EQ(QApplication::focusWidget(), f.grid);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(combo, &enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(combo->hasFocus(), autoFocus) << autoFocus;
    }
}

// A disabled combo with IsWinXP and a bound theme keeps its normal frame while DisabledBorder is
// at its default, and takes the colour the test expects from the theme once DisabledBorder is off.
// Enabled again, the frame does not show that colour.
TEST(ComboLook, WithoutDisabledBorderADisabledThemedComboTakesTheThemesFrame)
{
    TLookFixture t;
    t.Combo()->SetIsVista(false);
    t.Combo()->SetIsWinXP(true);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    auto provider = std::make_unique<platform::TThemeProvider>(fusion.get());
    grid::ExtXPVS().SetProvider(provider.get());
    grid::ExtXPVS().BindThemeLibrary();
    const QColor themeFrame = platform::ColorToQColor(0xB99D7F);
    const int mid = t.Combo()->width() / 3;
    t.Combo()->setEnabled(false);
    const QColor kept = t.Image().pixelColor(mid, 0);
    t.Combo()->SetDisabledBorder(false);
    const QColor themed = t.Image().pixelColor(mid, 0);
    t.Combo()->setEnabled(true);
    const QColor enabled = t.Image().pixelColor(mid, 0);
    // Unbound before provider and style are destroyed, in the same order as in the themed-button
    // test.
    grid::ExtXPVS().UnbindThemeLibrary();
    grid::ExtXPVS().SetProvider(nullptr);
    EXPECT_NE(kept, themeFrame) << "DisabledBorder keeps the normal frame";
    EXPECT_EQ(themed, themeFrame);
    EXPECT_NE(enabled, themeFrame) << "only while disabled";
}

// Disabled, a flat combo's Base palette colour becomes the grid's background colour, and enabling
// it restores its own colour. A combo that is not flat keeps its own colour when disabled.
TEST(ComboLook, ADisabledFlatComboTakesItsParentsColour)
{
    TLookFixture t;
    t.Combo()->SetFlat(true);
    t.Combo()->SetColor(0xCCFFFF); // light yellow
    const QColor own = platform::ColorToQColor(0xCCFFFF);
    const QColor parent = t.g->palette().color(t.g->backgroundRole());
    ASSERT_NE(own, parent);
    t.Combo()->setEnabled(false);
    EXPECT_EQ(t.Combo()->palette().color(QPalette::Base), parent);
    t.Combo()->setEnabled(true);
    EXPECT_EQ(t.Combo()->palette().color(QPalette::Base), own);
    t.Combo()->SetFlat(false);
    t.Combo()->setEnabled(false);
    EXPECT_EQ(t.Combo()->palette().color(QPalette::Base), own) << "only the flat look";
    // Leaves the combo enabled, as the fixture made it.
    t.Combo()->setEnabled(true);
}

// The label is bold only while the combo has the focus and FocusLabel is on, and is plain again
// once the focus leaves. The plain fixture is used because caption and FocusLabel must be set
// before F2 opens the combo.
TEST(ComboLook, TheLabelIsBoldWhileTheComboHasTheFocus)
{
    for (bool focusLabel : {false, true}) {
        TEditFixture t;
        t.Combo()->SetLabelCaption(QStringLiteral("Mode"));
        t.Combo()->SetFocusLabel(focusLabel);
        ASSERT_NE(t.Combo()->ComboLabel(), nullptr);
        EXPECT_FALSE(t.Combo()->ComboLabel()->font().bold());
        t.g->SetCells(TEditFixture::ListCol, 2, QStringLiteral("On"));
        t.Goto(TEditFixture::ListCol, 2);
        t.Key(Qt::Key_F2);
        ASSERT_TRUE(t.Combo()->hasFocus());
        EXPECT_EQ(t.Combo()->ComboLabel()->font().bold(), focusLabel);
        t.f.after->setFocus();
        QCoreApplication::processEvents();
        EXPECT_FALSE(t.Combo()->ComboLabel()->font().bold());
    }
}


// Writing the value a look setting already holds repaints nothing; a new
// value repaints.
TEST(ComboLook, ASetterRepaintsOnlyForANewValue)
{
    TLookFixture t;
    auto *combo = t.Combo();
    ASSERT_NE(combo, nullptr);
    struct TCase {
        const char *name;
        std::function<void(bool fresh)> write;
    };
    // Each writer puts back the current value when `fresh` is false. When `fresh` is true it
    // writes a new value: the opposite for a flag, another colour for a colour.
    const TCase cases[] = {
        {"BorderColor", [&](bool fresh) { combo->SetBorderColor(fresh ? platform::TColor(0x123456) : combo->BorderColor()); }},
        {"FocusBorderColor",
         [&](bool fresh) { combo->SetFocusBorderColor(fresh ? platform::TColor(0x654321) : combo->FocusBorderColor()); }},
        {"FlatLineColor",
         [&](bool fresh) { combo->SetFlatLineColor(fresh ? platform::TColor(0x0000FF) : combo->FlatLineColor()); }},
        {"Etched", [&](bool fresh) { combo->SetEtched(fresh ? !combo->Etched() : combo->Etched()); }},
        {"DisabledBorder",
         [&](bool fresh) { combo->SetDisabledBorder(fresh ? !combo->DisabledBorder() : combo->DisabledBorder()); }},
    };
    // The counter is an event filter that counts the combo's paint events.
    testsupport::TPaintCounter counter;
    combo->installEventFilter(&counter);
    for (const TCase &c : cases) {
        // Pending paints from the set-up or the previous case are handled before the count is
        // zeroed, so they are not counted.
        QCoreApplication::processEvents();
        counter.Paints = 0;
        c.write(false);
        // Flushes any repaint the setter queued, so an unneeded repaint would show up in the
        // count.
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.Paints, 0) << c.name << " rewritten with its own value";
        c.write(true);
        QCoreApplication::processEvents();
        EXPECT_GT(counter.Paints, 0) << c.name << " given a new value";
    }
    combo->removeEventFilter(&counter);
}


// A flat combo on its own form, not focused and so not hot, covers its button's edge with
// face-coloured pixels. Once it is focused, the button shows its shadow edge. Unfocused, the top
// frame row takes the form's background colour.
TEST(ComboLook, AnUnhotFlatComboStandsItsButtonInAFaceRing)
{
    testsupport::App();
    testsupport::TGridForm<grid::TExtStringGrid> f(4);
    auto *combo = new grid::TEsgComboBox(f.form.get());
    combo->setGeometry(120, 220, 100, 22);
    combo->SetIsVista(false);
    combo->SetFlat(true);
    combo->AddItem(QStringLiteral("One"));
    f.Show();
    ASSERT_FALSE(combo->hasFocus());
    const QColor face = platform::ColorToQColor(platform::clBtnFace);
    const QColor shadow = platform::ColorToQColor(platform::clBtnShadow);
    // The first column of the button area, at half the combo's height.
    const int ringX = combo->width() - combo->ButtonWidth();
    const int midY = combo->height() / 2;
    const QImage cold = combo->grab().toImage();
    combo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(combo->hasFocus());
    const QImage hot = combo->grab().toImage();
    EXPECT_EQ(cold.pixelColor(ringX, midY), face) << "the ring covers the button's edge";
    EXPECT_EQ(cold.pixelColor(ringX + 3, midY), face);
    EXPECT_EQ(hot.pixelColor(ringX, midY), shadow) << "hot, the button shows its edge";
    const QColor parent = f.form->palette().color(f.form->backgroundRole());
    EXPECT_EQ(cold.pixelColor(combo->width() / 3, 0), parent) << "unfocused, the frame takes the parent's colour";
    EXPECT_TRUE(cold.save(ScreenshotDir() + QStringLiteral("/grid-combo-flat-unfocused.png")));
}

TEST(GridCombo, AListComboOpensItsListBelowTheCell)
{
    struct TCase {
        const char *name;
        // Where the form stands on the screen: the list fits below the
        // cell, or the screen ends below it.
        int formTop;
        bool below;
    };
    // A formTop of -1 selects the second branch, which puts the form near the bottom of the screen
    // instead of at a fixed offset.
    const TCase cases[]{{"Room", 40, true}, {"ScreenEndsBelow", -1, false}};
    for (const TCase &c : cases) {
        TEditFixture t;
        const QRect screen = t.g->screen()->availableGeometry();
        if (c.formTop >= 0) {
            t.f.form->move(screen.left() + 40, screen.top() + c.formTop);
        } else {
            // The list cell's bottom a few pixels above the screen's end.
            const platform::TRect cell = t.g->CellRect(TEditFixture::ListCol, 2);
            // Puts the cell's bottom about 5 pixels above the usable screen's end, leaving the
            // list no room below. For example, a screen bottom of 1079 and a cell bottom of 60 put
            // the form's top at 1014.
            t.f.form->move(screen.left() + 40, screen.bottom() - cell.Bottom - 5);
        }
        QCoreApplication::processEvents();
        t.g->SetCells(TEditFixture::ListCol, 2, QStringLiteral("Auto"));
        t.Goto(TEditFixture::ListCol, 2);
        t.Key(Qt::Key_F2);
        grid::TGridCombo *combo = t.Combo();
        ASSERT_TRUE(combo && combo->isVisible()) << c.name;
        ASSERT_EQ(combo->Text(), QStringLiteral("Auto")) << c.name << ": the last item is the current one";
        combo->SetDroppedDown(true);
        QCoreApplication::processEvents();
        // The list widget lives in its own popup window, and that window's geometry is what is
        // checked.
        QWidget *list = combo->view()->window();
        ASSERT_TRUE(list->isVisible()) << c.name;
        const QPoint top = combo->mapToGlobal(QPoint(0, 0));
        const QRect placed = list->geometry();
        // The list starts at the combo's left edge. Below, its top is the combo's bottom (top.y
        // plus the height). Above, its last row is directly above the combo's top.
        EXPECT_EQ(placed.left(), top.x()) << c.name;
        if (c.below)
            EXPECT_EQ(placed.top(), top.y() + combo->height()) << c.name << ": below the cell";
        else
            EXPECT_EQ(placed.bottom() + 1, top.y()) << c.name << ": above the cell";
        if (c.below) {
            // The form and the list together, as the user sees them.
            const QPoint origin = t.f.form->mapToGlobal(QPoint(0, 0));
            // The picture runs from the form's top down to the list's last row, plus 4 pixels. The
            // dark grey fill shows wherever neither widget paints, and the list is drawn at its
            // screen offset from the form.
            QImage picture(t.f.form->width(), placed.bottom() + 1 - origin.y() + 4, QImage::Format_ARGB32);
            picture.fill(Qt::darkGray);
            QPainter painter(&picture);
            painter.drawImage(0, 0, t.f.form->grab().toImage());
            painter.drawImage(placed.topLeft() - origin, list->grab().toImage());
            painter.end();
            EXPECT_TRUE(picture.save(ScreenshotDir() + QStringLiteral("/grid-combo-list-below-cell.png")));
        }
        // The popup is closed before the fixture and its form are destroyed.
        combo->SetDroppedDown(false);
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace gridtest
