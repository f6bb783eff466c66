// The edit's frame rules as a table (one frame pixel probed per row), the
// least height, the inner layout (formatting rectangle and button place),
// the highlighted value of a focused edit that only shows it, and the
// attached label in its fifteen places.

#include "tests/grid/dropdown/DropDownFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace dropdowntest;
using platform::clNone;

namespace {

TColor PixelAt(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return TColor(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

constexpr TColor B = 0x0000FF;
constexpr TColor F = 0x00FF00;
constexpr TColor Grey = 0xC0C0C0;
// The row expects no frame of the edit's own: the native one shows.
constexpr TColor Native = 0x12345678;
// The flat look: the parent's colour, or (hot) the sunken edge.
constexpr TColor Parent = 0x12345679;
constexpr TColor Sunken = 0x1234567A;

enum Mode { Enabled, DisabledGrey, DisabledPlain, Flat };

} // namespace

TEST(DropDownFrame, TheFrameRules)
{
    DropDownFixture f;
    struct Row {
        Mode mode;
        TColor border, focusBorder;
        bool focused;
        TColor expected;
    };
    const Row rows[] = {
        {Enabled, clNone, clNone, false, Native},
        {Enabled, clNone, clNone, true, Native},
        {Enabled, B, clNone, false, B},
        {Enabled, B, clNone, true, B},
        {Enabled, B, F, false, B},
        {Enabled, B, F, true, F},
        {Enabled, clNone, F, false, Native},
        {Enabled, clNone, F, true, F},
        {DisabledGrey, clNone, clNone, false, Grey},
        {DisabledGrey, B, F, false, Grey},
        {DisabledPlain, clNone, clNone, false, Native},
        {DisabledPlain, B, clNone, false, B},
        {Flat, clNone, clNone, false, Parent},
        {Flat, clNone, clNone, true, Sunken},
        {Flat, B, clNone, true, B},
    };
    // The native frame as an edit without colours shows it, focused or not.
    const auto nativeTop = [&](bool focused) {
        if (focused)
            f.edit->setFocus();
        else
            f.next->setFocus();
        QCoreApplication::processEvents();
        return PixelAt(f.edit->grab().toImage(), 100, 0);
    };
    const TColor native[2] = {nativeTop(false), nativeTop(true)};
    const TColor parent = platform::QColorToColor(f.form->palette().color(QPalette::Window));
    for (const Row &r : rows) {
        f.edit->setEnabled(r.mode != DisabledGrey && r.mode != DisabledPlain);
        f.edit->SetDisabledBorder(r.mode != DisabledPlain);
        f.edit->SetFlat(r.mode == Flat);
        f.edit->SetBorderColor(r.border);
        f.edit->SetFocusBorderColor(r.focusBorder);
        if (r.focused)
            f.edit->setFocus();
        else
            f.next->setFocus();
        QCoreApplication::processEvents();
        const QImage image = f.edit->grab().toImage();
        TColor expected = r.expected;
        if (expected == Native)
            expected = native[r.focused ? 1 : 0];
        else if (expected == Parent)
            expected = parent;
        else if (expected == Sunken)
            expected = platform::ColorToRGB(platform::clBtnShadow);
        EXPECT_EQ(PixelAt(image, 100, 0), expected)
            << "mode " << r.mode << " border " << platform::ColorText(r.border).toStdString() << " focus border "
            << platform::ColorText(r.focusBorder).toStdString() << (r.focused ? " focused" : "");
    }
    f.edit->setEnabled(true);
    // The flat look's second ring is the parent's colour too; hot, the
    // ring inside the sunken edge is the button face.
    f.edit->SetBorderColor(clNone);
    f.edit->SetFocusBorderColor(clNone);
    f.edit->SetFlat(true);
    f.next->setFocus();
    EXPECT_EQ(PixelAt(f.edit->grab().toImage(), 100, 1), parent);
    f.edit->setFocus();
    EXPECT_EQ(PixelAt(f.edit->grab().toImage(), 100, 1), platform::ColorToRGB(platform::clBtnFace));
    EXPECT_TRUE(f.edit->IsHot());
    EXPECT_TRUE(f.edit->Button()->Button()->Focused()) << "the drop button follows the hot state";
    f.next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.edit->IsHot());
    EXPECT_FALSE(f.edit->Button()->Button()->Focused());
}

TEST(DropDownFrame, MinimumHeightAndTheInnerLayout)
{
    DropDownFixture f;
    const int minimum = f.edit->GetMinHeight();
    EXPECT_GT(minimum, 5);
    f.edit->resize(200, 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.edit->height(), minimum) << "raised to the least height that shows the font";
    f.edit->resize(200, 24);
    QCoreApplication::processEvents();
    // Client coordinates lie 2 pixels inside the frame.
    EXPECT_EQ(f.edit->ClientInset(), 2);
    const int cw = 200 - 4;
    const int ch = 24 - 4;
    EXPECT_EQ(f.edit->EditRect(), TRect(1, 1, cw - 17 - 3, ch + 1));
    // The button inside the client's right edge, as high as the client.
    EXPECT_EQ(f.edit->Button()->geometry(), QRect(2 + 200 - 17 - 4, 2, 17, 20));
    // The text stops 3 pixels before the button.
    EXPECT_EQ(f.edit->FormattingRect().Right, f.edit->Button()->x() - 3);
    f.edit->SetFlat(true);
    EXPECT_EQ(f.edit->Button()->geometry(), QRect(2 + 200 - 17 - 3, 4, 17, 21));
    EXPECT_FALSE(f.edit->Button()->mask().isEmpty()) << "the client clips it";
    f.edit->SetFlat(false);
    EXPECT_TRUE(f.edit->Button()->mask().isEmpty());
}

TEST(DropDownFrame, AFocusedEditThatOnlyShowsItsValueHighlightsIt)
{
    DropDownFixture f;
    f.edit->SetText(QStringLiteral("Bravo"));
    f.edit->SetEditorEnabled(false);
    f.edit->setFocus();
    QCoreApplication::processEvents();
    const int w = f.edit->width();
    const int buttonLeft = f.edit->Button()->x();
    const int mid = f.edit->height() / 2;
    QImage image = f.edit->grab().toImage();
    EXPECT_EQ(buttonLeft, w - 19);
    EXPECT_EQ(PixelAt(image, buttonLeft - 2, mid), 0u) << "the block's black outline";
    EXPECT_NE(PixelAt(image, buttonLeft - 1, mid), 0u) << "one pixel before the button";
    EXPECT_EQ(PixelAt(image, buttonLeft - 3, 5), platform::ColorToRGB(platform::clHighlight));
    EXPECT_EQ(PixelAt(image, 4, 4), 0u) << "from (2, 2) in client coordinates";
    f.edit->SetFocusDraw(false);
    image = f.edit->grab().toImage();
    EXPECT_NE(PixelAt(image, buttonLeft - 2, mid), 0u) << "the native drawing stays";
    f.edit->SetFocusDraw(true);
    f.next->setFocus();
    image = f.edit->grab().toImage();
    EXPECT_NE(PixelAt(image, buttonLeft - 2, mid), 0u) << "only while focused";
}

TEST(DropDownLabel, FifteenPlaces)
{
    DropDownFixture f;
    f.edit->setGeometry(150, 100, 120, 24);
    f.edit->SetLabelCaption(QStringLiteral("&Name:"));
    platform::TLabel *label = f.edit->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), f.form.get());
    EXPECT_EQ(label->FocusControl(), f.edit);
    const int lw = label->width();
    const int lh = label->height();
    // What the three left-of-edit places measure: the caption as it shows.
    const int w = label->Canvas().TextWidth(QStringLiteral("Name:"));
    const int m = 6;
    f.edit->SetLabelMargin(m);
    const int T = 100, L = 150, W = 120, H = 24;
    struct Row {
        TLabelPosition position;
        int top, left;
    };
    const Row rows[] = {
        {lpLeftTop, T, L - w - m},
        {lpLeftCenter, T + (H - lh) / 2, L - w - m},
        {lpLeftBottom, T + H - lh, L - w - m},
        {lpTopLeft, T - lh - m, L},
        {lpBottomLeft, T + H + m, L},
        {lpLeftTopLeft, T, L - m},
        {lpLeftCenterLeft, T + (H - lh) / 2, L - m},
        {lpLeftBottomLeft, T + H - lh, L - m},
        {lpTopCenter, T - lh - m, L + (W - lw) / 2},
        {lpBottomCenter, T + H + m, L + (W - lw) / 2},
        {lpRightTop, T, L + W + m},
        {lpRightCenter, T + (H - lh) / 2, L + W + m},
        {lpRighBottom, T + H - lh, L + W + m},
        {lpTopRight, T - lh - m, L + W - lw},
        {lpBottomRight, T + H + m, L + W - lw},
    };
    for (const Row &r : rows) {
        f.edit->SetLabelPosition(r.position);
        EXPECT_EQ(label->pos(), QPoint(r.left, r.top)) << "position " << r.position;
    }
    // The label follows the edit's bounds and visibility.
    f.edit->SetLabelPosition(lpTopLeft);
    f.edit->move(160, 110);
    EXPECT_EQ(label->pos(), QPoint(160, 110 - lh - m));
    f.edit->hide();
    EXPECT_FALSE(label->isVisible());
    f.edit->show();
    EXPECT_TRUE(label->isVisible());
    // A centred top on a label 5 pixels wider than the edit starts 2
    // pixels left of it (halves truncate toward zero); a "...Left" place
    // with margin 0 starts on the edit's left edge.
    f.edit->SetLabelMargin(0);
    f.edit->setGeometry(150, 100, lw - 5, 24);
    f.edit->SetLabelPosition(lpTopCenter);
    EXPECT_EQ(label->x(), 150 - 2);
    f.edit->SetLabelPosition(lpLeftTopLeft);
    EXPECT_EQ(label->x(), 150);
    // The label's events reach the edit's.
    QStringList log;
    f.edit->OnLabelClick = [&](TObject *s) { log << (s == f.edit ? "click" : "?"); };
    f.edit->OnLabelDblClick = [&](TObject *s) { log << (s == f.edit ? "double" : "?"); };
    const auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(log, QStringList({"click", "double"}));
    // Its accelerator focuses the edit.
    f.next->setFocus();
    QTest::keyClick(f.form->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.edit->hasFocus());
    // Transparent as the edit says.
    EXPECT_FALSE(label->Transparent());
    f.edit->SetLabelTransparent(true);
    EXPECT_TRUE(label->Transparent());
}

TEST(DropDownLabel, LabelFontUnderParentFont)
{
    DropDownFixture f;
    platform::TFont bold(QStringLiteral("DejaVu Sans"), 11, platform::fsBold);
    f.edit->SetParentFont(true);
    ASSERT_TRUE(f.edit->ParentFont());
    const platform::TFont before = f.edit->LabelFont();
    f.edit->SetLabelFont(bold);
    EXPECT_EQ(f.edit->LabelFont(), before) << "kept while the edit takes its parent's font";
    f.edit->SetParentFont(false);
    EXPECT_FALSE(f.edit->ParentFont());
    f.edit->SetLabelFont(bold);
    EXPECT_EQ(f.edit->LabelFont(), bold);
    f.edit->SetLabelCaption(QStringLiteral("Size"));
    EXPECT_EQ(f.edit->Label()->Font(), bold) << "the label shows the label font";
    // After loading with ParentFont the label takes the edit's font.
    f.edit->SetParentFont(true);
    f.edit->Loaded();
    EXPECT_NE(f.edit->Label()->Font(), bold);
    EXPECT_EQ(f.edit->Label()->Font().Name(), f.edit->font().family());
}
