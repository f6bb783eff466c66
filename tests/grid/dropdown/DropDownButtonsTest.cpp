// The drop button: the holder's width, which releases report a click, the
// custom face's colours by state (pixel probes), the themed face's states
// through the drop-down theme binding, the disabled classic face, and a
// screenshot of the faces.

#include "tests/grid/dropdown/DropDownFixture.h"

#include "grid/markup/draw/ThemeBinding.h"
#include "platform/controls/ThemeProvider.h"

#include <QPainter>
#include <QStyleFactory>

#include <gtest/gtest.h>

using namespace dropdowntest;
using platform::clNone;

namespace {

// The QRgb is repacked with red in the low byte and blue in the high one, so a pure red pixel
// gives 0x0000FF.
TColor PixelAt(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return TColor(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

// Grabbing renders the inner face button, which also makes the themed binding log what it draws.
QImage Face(TDropDownEditButton *holder) { return holder->Button()->grab().toImage(); }

void Enter(QWidget *w)
{
    QEnterEvent enter(QPointF(4, 4), w->mapTo(w->window(), QPointF(4, 4)), w->mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(w, &enter);
}

void Leave(QWidget *w)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

// The drop-down binding on a Fusion theme library; every themed part drawn
// is logged as "part state rect".
class ThemedBinding {
public:
    ThemedBinding()
    {
        // Static: one Fusion style made once and shared by every binding.
        static QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        provider = std::make_unique<platform::TThemeProvider>(fusion);
        ATXPVS().SetProvider(provider.get());
        ATXPVS().BindThemeLibrary();
        platform::TDrawThemeBackground draw = ATXPVS().DrawThemeBackground;
        // Wraps the bound drawing function: it logs first and then calls the original, so the face
        // is still drawn.
        ATXPVS().DrawThemeBackground = [this, draw](platform::HTHEME theme, platform::TCanvas &dc, int part, int state,
                                                    const TRect &r, const TRect *clip) {
            Log << QStringLiteral("%1 %2 %3,%4,%5,%6").arg(part).arg(state).arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
            return draw(theme, dc, part, state, r, clip);
        };
    }
    ~ThemedBinding()
    {
        ATXPVS().UnbindThemeLibrary();
        ATXPVS().SetProvider(nullptr);
    }
    QStringList Log;

private:
    std::unique_ptr<platform::TThemeProvider> provider;
};

} // namespace

// The holder always takes ButtonWidth (17) whatever width it is given, its face fills it exactly,
// and SetDropDownButtonWidth changes both.
TEST(DropButton, TheHolderKeepsItsWidthAndTheFaceCoversIt)
{
    DropDownFixture f;
    TDropDownEditButton *holder = f.edit->Button();
    EXPECT_EQ(holder->ButtonWidth(), 17);
    holder->SetBounds(3, 2, 60, 19);
    EXPECT_EQ(holder->geometry(), QRect(3, 2, 17, 19)) << "the width given way to the button width";
    EXPECT_EQ(holder->Button()->geometry(), QRect(0, 0, 17, 19));
    holder->resize(40, 15);
    EXPECT_EQ(holder->size(), QSize(17, 15));
    EXPECT_EQ(holder->Button()->geometry(), QRect(0, 0, 17, 15));
    f.edit->SetDropDownButtonWidth(21);
    EXPECT_EQ(holder->width(), 21);
    EXPECT_EQ(holder->Button()->width(), 21);
}

// Only a left press and release inside the face counts, and it is reported with the holder as
// sender.
TEST(DropButton, OnlyALeftReleaseOverTheFaceReportsAClick)
{
    DropDownFixture f;
    TDropDownEditButton *holder = f.edit->Button();
    int clicks = 0;
    holder->OnClick = [&](TObject *sender) {
        EXPECT_EQ(sender, holder) << "reported by the holder";
        ++clicks;
    };
    QWidget *face = holder->Button();
    QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(5, 40));
    EXPECT_EQ(clicks, 1) << "released outside";
    QTest::mouseClick(face, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1) << "the right button";
    QTest::mouseClick(face, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

TEST(DropButton, TheCustomFaceInItsThreeStates)
{
    DropDownFixture f;
    TDropDownEditButton *holder = f.edit->Button();
    f.edit->SetBorderColor(0x0000FF);
    holder->SetButtonColor(0xF0E0D0);
    holder->SetButtonColorHot(0x80FFFF);
    holder->SetButtonColorDown(0x80FF80);
    holder->SetButtonTextColor(0x800000);
    holder->SetButtonTextColorHot(0x008000);
    holder->SetButtonTextColorDown(0x000080);
    QWidget *face = holder->Button();
    // Fill and arrow colour expected in one state, probed at fixed pixels.
    struct Probe {
        const char *state;
        TColor fill, arrow;
    };
    const auto check = [&](const Probe &p) {
        const QImage image = Face(holder);
        // (13,3) lies beside the arrow, so it shows the fill.
        EXPECT_EQ(PixelAt(image, 13, 3), p.fill) << p.state;
        EXPECT_EQ(PixelAt(image, 8, 8), p.arrow) << p.state << ": the arrow (5, 7)-(11, 7)-(8, 10)";
        EXPECT_EQ(PixelAt(image, 6, 7), p.arrow) << p.state;
        EXPECT_EQ(PixelAt(image, 8, 11), p.fill) << p.state << ": below the arrow";
        // Column 0 is drawn in the edit's border colour, here red, whatever the state.
        EXPECT_EQ(PixelAt(image, 0, 5), 0x0000FFu) << p.state << ": the edit's border colour down the left";
    };
    check({"normal", 0xF0E0D0, 0x800000});
    Enter(face);
    check({"hot", 0x80FFFF, 0x008000});
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(5, 5));
    check({"pressed", 0x80FF80, 0x000080});
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(5, 5));
    // Leaving after the release shows the normal face again.
    Leave(face);
    check({"normal again", 0xF0E0D0, 0x800000});
    // Tones leave the text colour unset: the arrow keeps the window-text
    // colour.
    holder->SetButtonTextColor(clNone);
    const QImage image = Face(holder);
    EXPECT_EQ(PixelAt(image, 8, 8), platform::ColorToRGB(platform::clWindowText));
    EXPECT_NE(PixelAt(image, 8, 8), PixelAt(image, 13, 3));
}

TEST(DropButton, AReadOnlyOrDisabledEditShowsADisabledFace)
{
    DropDownFixture f;
    TDropDownEditButton *holder = f.edit->Button();
    TExtDropDownSpeedButton *face = holder->Button();
    // Classic (no theme bound).
    EXPECT_FALSE(face->DoVisualStyles());
    Face(holder);
    EXPECT_TRUE(face->isEnabled());
    // Read-only disables the face with bsDisabled, and editable again gives bsUp; each change
    // shows after a repaint.
    f.edit->SetReadOnly(true);
    Face(holder);
    EXPECT_FALSE(face->isEnabled()) << "read-only";
    EXPECT_EQ(face->State(), platform::bsDisabled);
    f.edit->SetReadOnly(false);
    Face(holder);
    EXPECT_TRUE(face->isEnabled());
    EXPECT_EQ(face->State(), platform::bsUp);

    // Themed: the combo box's drop button in the state of the face.
    ThemedBinding themed;
    ASSERT_TRUE(face->DoVisualStyles());
    // The themed rectangle skips the first column; before Vista it also reaches one pixel past the
    // other edges.
    const TRect r = IsVistaOrLater() ? TRect(1, 0, face->width(), face->height())
                                     : TRect(1, -1, face->width() + 1, face->height() + 1);
    const QString rect = QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    // The state of the last paint (other paints may come between).
    const auto drawn = [&] {
        Face(holder);
        return themed.Log.isEmpty() ? QString() : themed.Log.last();
    };
    QStringList states;
    states << drawn();
    Enter(face);
    states << drawn();
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(5, 5));
    states << drawn();
    // Released outside and left, so the state read next comes from read-only and not from hover.
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(5, 40));
    Leave(face);
    f.edit->SetReadOnly(true);
    states << drawn();
    f.edit->SetReadOnly(false);
    f.edit->setEnabled(false);
    states << drawn();
    f.edit->setEnabled(true);
    // Themed states 1 to 4 for normal, hot, pressed and disabled; a disabled edit gives the same 4
    // as read-only.
    EXPECT_EQ(states, QStringList({"1 1 " + rect, "1 2 " + rect, "1 3 " + rect, "1 4 " + rect, "1 4 " + rect}));
    // The custom and glyph faces stay as they are when read-only.
    f.edit->SetReadOnly(true);
    Face(holder); // the themed face, disabled
    themed.Log.clear();
    // A custom colour replaces the theme even when read-only: its fill is drawn and nothing themed
    // is logged.
    holder->SetButtonColor(0xF0E0D0);
    EXPECT_EQ(PixelAt(Face(holder), 13, 3), 0xF0E0D0u);
    EXPECT_TRUE(themed.Log.isEmpty());
    // The push-button look asks for the themed push button.
    holder->SetButtonColor(clNone);
    f.edit->SetReadOnly(false);
    face->SetButtonStyle(bsButton);
    Face(holder);
    // The push-button look fills the whole face from (0,0), one past each edge.
    EXPECT_EQ(themed.Log.last(), QStringLiteral("1 1 0,0,%1,%2").arg(face->width() + 1).arg(face->height() + 1));
    face->SetButtonStyle(bsDropDown);
    holder->SetButtonColor(0xF0E0D0);
    f.edit->SetReadOnly(true);
    Face(holder);
    // Back to editable, the custom face can be pressed again.
    holder->SetButtonColorDown(0x80FF80);
    f.edit->SetReadOnly(false);
    Face(holder);
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(PixelAt(Face(holder), 13, 3), 0x80FF80u);
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST(DropButton, ScreenshotOfTheFaces)
{
    DropDownFixture f;
    f.edit->SetText(QStringLiteral("Charlie"));
    TDropDownEditButton *holder = f.edit->Button();
    TExtDropDownSpeedButton *face = holder->Button();
    QList<QImage> faces;
    faces << Face(holder); // classic
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(5, 5));
    faces << Face(holder); // classic, pressed
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(5, 40));
    {
        ThemedBinding themed;
        faces << Face(holder); // themed
        Enter(face);
        faces << Face(holder); // themed, hot
        Leave(face);
        f.edit->SetReadOnly(true);
        faces << Face(holder); // themed, disabled
        f.edit->SetReadOnly(false);
    }
    f.edit->SetBorderColor(0x806040);
    holder->SetButtonColor(0xF0E0D0);
    holder->SetButtonColorHot(0x80FFFF);
    holder->SetButtonColorDown(0x80FF80);
    holder->SetButtonTextColor(0x603000);
    faces << Face(holder); // custom
    Enter(face);
    faces << Face(holder); // custom, hot
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(5, 5));
    faces << Face(holder); // custom, pressed
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(5, 40));
    Leave(face);
    holder->SetButtonColor(clNone);
    QImage glyph(15, 15, QImage::Format_RGB32);
    glyph.fill(Qt::magenta);
    QPainter(&glyph).fillRect(4, 4, 7, 7, Qt::darkGreen);
    holder->Glyph().SetImage(glyph);
    faces << Face(holder); // glyph
    // One 24-pixel slot per face after a 4-pixel margin, 28 high.
    QImage sheet(faces.size() * 24 + 4, 28, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < faces.size(); ++i)
        painter.drawImage(4 + 24 * i, 4, faces[i]);
    painter.end();
    // Four times as large, so that each pixel can be seen.
    const QImage large = sheet.scaled(sheet.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_TRUE(large.save(DropDownFixture::ScreenshotDir() + QStringLiteral("/dropdown-buttons.png")));
}
