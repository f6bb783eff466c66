// The spin editor's look: the theme's spin parts for each button and
// state, the plain colours and the classic faces that keep the theme out,
// transparent faces, the lowest height of the spin and edit-button edits,
// and a picture of the looks side by side.

#include "tests/grid/editing/EditFixture.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include "grid/editing/EsgEdit.h"
#include "grid/editing/EsgSpin.h"
#include "grid/editing/GridSpin.h"
#include "grid/markup/draw/ThemeBinding.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace gridtest {
namespace {

// The grid's theme binding on Fusion, each background it draws recorded
// as (part, state); unbound again at the end.
struct TRecordedTheme {
    // Provider is set before BindThemeLibrary, and only then is DrawThemeBackground replaced. The
    // function binding left in place is kept as real, and the wrapper appends each (part, state)
    // to Calls before passing the call on unchanged, so drawing still happens. The wrapper
    // captures this, so it must not be called after the object is gone; the destructor's unbind is
    // what ends its use.
    TRecordedTheme()
    {
        grid::TThemeBinding &theme = grid::ExtXPVS();
        theme.SetProvider(provider.get());
        theme.BindThemeLibrary();
        const platform::TDrawThemeBackground real = theme.DrawThemeBackground;
        theme.DrawThemeBackground = [this, real](platform::HTHEME h, platform::TCanvas &dc, int part, int state,
                                                 const platform::TRect &r, const platform::TRect *clip) {
            Calls.push_back({part, state});
            return real(h, dc, part, state, r, clip);
        };
    }
    // Unbinding happens before the provider is cleared. The members are destroyed only after this
    // body (Calls, then provider, then fusion), so the provider is still alive for both calls and
    // the style outlives the provider built from it.
    ~TRecordedTheme()
    {
        grid::ExtXPVS().UnbindThemeLibrary();
        grid::ExtXPVS().SetProvider(nullptr);
    }
    // Declared before provider on purpose: members are initialised in declaration order, so
    // fusion.get() is already valid when provider is made from it.
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    std::unique_ptr<platform::TThemeProvider> provider = std::make_unique<platform::TThemeProvider>(fusion.get());
    // Backgrounds in the order they were drawn. Tests clear it just before the grab they check, so
    // earlier paints don't count.
    std::vector<std::pair<int, int>> Calls;
};

// A shown 300x200 form holding one spin edit at (10,10), 90x24. The form is the spin's parent and
// deletes it, so the spin is only a raw pointer.
struct TSpinForm {
    TSpinForm()
    {
        form.resize(300, 200);
        form.show();
        spin = new grid::TEsgSpinEdit(&form);
        spin->setGeometry(10, 10, 90, 24);
        spin->show();
    }
    // Declared first so the application exists before the fakes and the form widget below are
    // constructed.
    QApplication &app = testsupport::App();
    testsupport::TInputFakes fakes;
    QWidget form;
    grid::TEsgSpinEdit *spin = nullptr;
};

using TPart = std::pair<int, int>;

// The pointer enters the middle of a button, or leaves it.
void Pointer(QWidget *button, bool in)
{
    // The centre in the button's own coordinates. The enter event is given it as local, window and
    // global positions, so the button can treat the pointer as over it.
    const QPoint middle(button->width() / 2, button->height() / 2);
    if (in) {
        QEnterEvent enter(middle, button->mapTo(button->window(), middle), button->mapToGlobal(middle));
        QCoreApplication::sendEvent(button, &enter);
    } else {
        // A plain Leave event with no position, which ends any hot state a pointer left on the
        // button.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
    }
}

// Each case expects exactly one themed background for the button grabbed. In the table the part
// follows the direction and button: vertical up 1, down 2, horizontal up 3, down 4. The state
// follows the look: normal 1, hot 2, pressed 3.
TEST(SpinLook, TheThemeDrawsEachButtonsSpinPartInItsState)
{
    struct TCase {
        grid::TSpinDirection direction;
        bool up;
        const char *state; // "normal", "hot" (pointer over it), "pressed"
        TPart expected;
    };
    const TCase cases[] = {
        {grid::spVertical, true, "normal", {1, 1}},      {grid::spVertical, false, "normal", {2, 1}},
        {grid::spVertical, true, "hot", {1, 2}},         {grid::spVertical, false, "pressed", {2, 3}},
        {grid::spHorizontal, true, "normal", {3, 1}},    {grid::spHorizontal, false, "normal", {4, 1}},
        {grid::spHorizontal, true, "pressed", {3, 3}},   {grid::spHorizontal, false, "hot", {4, 2}},
    };
    for (const TCase &c : cases) {
        // Labels failures with direction, up flag and state, since all eight cases run in one
        // test.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.direction).arg(c.up).arg(QLatin1String(c.state)).toStdString());
        TSpinForm f;
        f.spin->SetDirection(c.direction);
        f.spin->SetIsWinXP(true);
        // Created after the form and IsWinXP are set, so the binding is in place for the grab
        // below.
        TRecordedTheme theme;
        grid::TExtTimerSpeedButton *b = c.up ? f.spin->Button()->UpButton() : f.spin->Button()->DownButton();
        const QPoint middle(b->width() / 2, b->height() / 2);
        // The pointer enters the button, or leaves it (a pointer the
        // earlier tests left there would make it hot).
        Pointer(b, QLatin1String(c.state) == QLatin1String("hot"));
        if (QLatin1String(c.state) == QLatin1String("pressed"))
            QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, middle);
        // Lets the enter and press events be handled before Calls is cleared, so only the grab's
        // painting is counted.
        QCoreApplication::processEvents();
        theme.Calls.clear();
        // Renders the button once, and the wrapper records each background it draws.
        b->grab();
        // A one-element vector: exactly one background, e.g. {2, 3} for the vertical down button
        // pressed.
        EXPECT_EQ(theme.Calls, std::vector<TPart>{c.expected});
        // The release comes only after the check, so the grab saw the pressed state.
        if (QLatin1String(c.state) == QLatin1String("pressed"))
            QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, middle);
    }
}

// The theme is used only when all three hold: IsWinXP on, no ButtonColor, and a bound theme
// library. Only the "themed" row expects any background drawn; each other row turns off exactly
// one of the three.
TEST(SpinLook, PlainColoursOrNoDesktopAgeOrNoThemeKeepTheThemeOut)
{
    struct TCase {
        const char *name;
        bool winXP;
        bool colours;
        bool bound;
        bool themed;
    };
    const TCase cases[] = {
        {"themed", true, false, true, true},
        {"plain colours win", true, true, true, false},
        {"no desktop age", false, false, true, false},
        {"no theme library", true, false, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSpinForm f;
        f.spin->SetIsWinXP(c.winXP);
        if (c.colours)
            f.spin->Button()->ButtonColor = platform::clSkyBlue;
        // Stays 0 when nothing is bound, so the unbound case is checked as "drawn > 0 is false".
        int drawn = 0;
        {
            // Scoped to this block, so the binding is undone before the check and before the next
            // case builds its form.
            std::unique_ptr<TRecordedTheme> theme;
            if (c.bound)
                theme = std::make_unique<TRecordedTheme>();
            // Grabs the up button alone; with a binding, its draws land in Calls.
            const QImage image = f.spin->Button()->UpButton()->grab().toImage();
            if (theme)
                drawn = static_cast<int>(theme->Calls.size());
            if (c.colours) { // the face in the plain colour
                // Pixel (2,2) lies inside the face, so a plain face must show exactly the sky blue
                // set above.
                EXPECT_EQ(image.pixelColor(2, 2), platform::ColorToQColor(platform::clSkyBlue));
            }
        }
        EXPECT_EQ(drawn > 0, c.themed);
    }
}

// The up button's face pixel is read from a grab of the whole spin, once solid and once
// transparent. Transparent must show the edit's Base colour through the button.
TEST(SpinLook, ATransparentSpinShowsTheEditUnderItsButtons)
{
    TSpinForm f;
    QPalette p = f.spin->palette();
    p.setColor(QPalette::Base, QColor(250, 240, 200));
    f.spin->setPalette(p);
    grid::TExtTimerSpeedButton *up = f.spin->Button()->UpButton();
    // A grab of the spin is in spin coordinates, so the point (3,3) on the button is mapped into
    // them first.
    const QPoint face = up->mapTo(f.spin, QPoint(3, 3));
    const QColor solid = f.spin->grab().toImage().pixelColor(face);
    f.spin->SetSpinTransparent(true);
    EXPECT_TRUE(f.spin->SpinTransparent());
    // Setting the spin transparent must also make both of its buttons transparent.
    EXPECT_TRUE(up->Transparent() && f.spin->Button()->DownButton()->Transparent());
    const QColor clear = f.spin->grab().toImage().pixelColor(face);
    EXPECT_NE(solid, clear);
    EXPECT_EQ(clear, QColor(250, 240, 200)) << "the edit's own background";
}

// Each case asks for a height of 3, far below any minimum, then for 90. The low request must be
// raised to the text's least height (plus the frame term for the spin only), and the tall one must
// be kept.
TEST(SpinLook, TheSpinAndEditButtonEditsAreNeverLowerThanTheirText)
{
    struct TCase {
        int pointSize;
        bool frame;
    };
    const TCase cases[] = {{8, false}, {8, true}, {16, false}, {28, true}};
    testsupport::App();
    // Height of the application's default font, which caps the padding term below.
    const int program = QFontMetrics(QApplication::font()).height();
    for (const TCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 pt, frame %2").arg(c.pointSize).arg(c.frame).toStdString());
        TSpinForm f;
        auto *edit = new grid::TEsgEditBtn(&f.form);
        edit->show();
        QFont font = QApplication::font();
        font.setPointSize(c.pointSize);
        const int h = QFontMetrics(font).height();
        // Text height plus a quarter of the smaller of it and the program font's height. Worked
        // numbers: if h is 28 and program is 16, least is 28 + 4 = 32, so a framed spin must be 38
        // and an unframed one 34.
        const int least = h + std::min(h, program) / 4;
        f.spin->setFont(font);
        f.spin->setFrame(c.frame);
        edit->setFont(font);
        edit->setFrame(c.frame);
        // A height of 3 is below every minimum, so both edits must raise it.
        f.spin->setGeometry(10, 10, 90, 3);
        edit->setGeometry(10, 60, 90, 3);
        // The frame adds 6, and even without a frame the spin adds 2.
        EXPECT_EQ(f.spin->height(), least + (c.frame ? 6 : 2));
        EXPECT_EQ(edit->height(), least) << "no frame term";
        // MinHeight must equal the raised height just checked.
        EXPECT_EQ(f.spin->MinHeight(), f.spin->height());
        EXPECT_EQ(edit->MinHeight(), edit->height());
        // Taller is kept, and the button follows the height.
        f.spin->setGeometry(10, 10, 90, 90);
        edit->setGeometry(10, 60, 90, 90);
        EXPECT_EQ(f.spin->height(), 90);
        EXPECT_EQ(edit->height(), 90);
        // The buttons stand one pixel clear of the right and bottom
        // edges, inside the border when there is one.
        const QRect b = f.spin->Button()->geometry();
        EXPECT_EQ(b.height(), c.frame ? 85 : 89);
        EXPECT_EQ(b.right(), c.frame ? 90 - 4 : 90 - 2);
        EXPECT_EQ(b.top(), c.frame ? 2 : 0);
    }
}

// A row of 12 pixels is too low for the spin. Opened with F2, the editor must be taller than the
// row and keep the cell's text.
TEST(SpinLook, OverALowRowTheSpinTakesItsOwnHeight)
{
    TEditFixture t;
    // Makes the fixture's KindCol open a spin editor.
    t.Kind = grid::edSpinEdit;
    t.g->SetRowHeights(2, 12);
    t.g->SetCells(t.KindCol, 2, QStringLiteral("5"));
    t.Goto(t.KindCol, 2);
    t.Key(Qt::Key_F2);
    grid::TGridSpin *spin = t.g->SpinEdit();
    ASSERT_TRUE(spin->isVisible());
    // Raised as it was placed, and at least what the cell's font needs.
    EXPECT_GE(spin->height(), spin->MinHeight());
    // Taller than the 12-pixel row it was placed over.
    EXPECT_GT(spin->height(), 12);
    EXPECT_EQ(spin->Text(), QStringLiteral("5"));
}

// The edit-button editor's button: the theme's push button in its state,
// only with IsWinXP and without plain colours.
TEST(EditButtonLook, TheThemeDrawsThePushButtonInItsState)
{
    // state is "normal", "hot" or "pressed". expected is empty when no theme may be drawn.
    struct TCase {
        const char *state;
        bool winXP;
        bool colours;
        std::vector<TPart> expected;
    };
    const TCase cases[] = {
        {"normal", true, false, {{1, 1}}}, {"hot", true, false, {{1, 2}}},  {"pressed", true, false, {{1, 3}}},
        {"normal", false, false, {}},      {"normal", true, true, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.state)).arg(c.winXP).arg(c.colours).toStdString());
        TSpinForm f;
        auto *edit = new grid::TEsgEditBtn(&f.form);
        edit->setGeometry(10, 50, 90, 24);
        edit->SetButtonCaption(QStringLiteral("..."));
        edit->SetIsWinXP(c.winXP);
        if (c.colours)
            edit->Button()->ButtonColor = platform::clSkyBlue;
        edit->show();
        grid::TExtSpeedButton *b = edit->Button()->Button();
        const QPoint middle(b->width() / 2, b->height() / 2);
        Pointer(b, QLatin1String(c.state) == QLatin1String("hot"));
        if (QLatin1String(c.state) == QLatin1String("pressed"))
            QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, middle);
        // Created after the pointer and the press, so Calls holds only what the grab draws and
        // needs no clearing.
        TRecordedTheme theme;
        b->grab();
        // Push button part 1 in state 1, 2 or 3. An empty vector when IsWinXP is off or
        // ButtonColor is set.
        EXPECT_EQ(theme.Calls, c.expected);
        if (QLatin1String(c.state) == QLatin1String("pressed"))
            QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, middle);
    }
}

// The looks side by side: classic, side by side, transparent, plain
// colours, and the theme's (stacked and side by side).
TEST(SpinLookScreenshots, TheSpinLooks)
{
    // Six looks are drawn into one sheet and saved as a picture. Themed looks must also draw at
    // least one theme background.
    TSpinForm f;
    f.form.resize(560, 70);
    struct TLook {
        const char *name;
        // Applied to a new spin before it is shown.
        std::function<void(grid::TEsgSpinEdit &)> setUp;
        bool themed;
    };
    const std::vector<TLook> looks{
        {"classic", [](grid::TEsgSpinEdit &) {}, false},
        {"side by side", [](grid::TEsgSpinEdit &s) { s.SetDirection(grid::spHorizontal); }, false},
        {"transparent", [](grid::TEsgSpinEdit &s) { s.SetSpinTransparent(true); }, false},
        {"colours",
         [](grid::TEsgSpinEdit &s) {
             s.Button()->ButtonColor = platform::clSkyBlue;
             s.update();
         },
         false},
        {"themed", [](grid::TEsgSpinEdit &s) { s.SetIsWinXP(true); }, true},
        {"themed side", [](grid::TEsgSpinEdit &s) { s.SetIsWinXP(true); s.SetDirection(grid::spHorizontal); }, true},
    };
    // Sheet layout: each spin is drawn at y 8 with its name at y 40, and x steps by 92 from 4. The
    // sixth look starts at 464 and ends at 548, inside the 560 width.
    QImage sheet(560, 70, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 4;
    for (const TLook &look : looks) {
        // A fresh spin for each look, all at (0,0) on the form. Each is grabbed by itself, so they
        // don't need to be apart.
        auto *spin = new grid::TEsgSpinEdit(&f.form);
        spin->setGeometry(0, 0, 84, 24);
        spin->SetValue(42);
        look.setUp(*spin);
        spin->show();
        // Bound only for themed looks and released at the end of each pass, so a later unthemed
        // look draws without it.
        std::unique_ptr<TRecordedTheme> theme;
        if (look.themed)
            theme = std::make_unique<TRecordedTheme>();
        const QImage image = spin->grab().toImage();
        if (theme) {
            EXPECT_FALSE(theme->Calls.empty()) << look.name;
        }
        painter.drawImage(x, 8, image);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, 40, 88, 20), Qt::AlignLeft, QString::fromLatin1(look.name));
        x += 92;
    }
    painter.end();
    // Twice the size, pixel for pixel, so the small arrows can be seen.
    EXPECT_TRUE(sheet.scaled(sheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(ScreenshotDir() + QStringLiteral("/grid-spin-looks.png")));
}

} // namespace
} // namespace gridtest
