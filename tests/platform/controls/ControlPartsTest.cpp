// Pieces of the layer the drop-down controls stand on: the theme provider's
// combo-box drop button and push button in their four states, the label
// (measuring with hidden accelerators, transparency, its focus control and
// double click), the corner sizer's pointer-following fallback, the
// diagonal sizing cursor, the scrolling container, cancelling a hint, the
// button-pressed notice to a parent's controls and the speed button.

#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/ScrollingWinControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/ThemeProvider.h"
#include "platform/controls/WindowSizer.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/TestApp.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace platform;

namespace {

// App() runs first so the application exists before the style is made; the static style is created
// once and shared by every caller in this file.
QStyle *Fusion()
{
    testsupport::App();
    static QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

// One part of a class in a state, drawn on a 17 x 20 bitmap.
QImage ThemePart(TThemeProvider &provider, const QString &themeClass, int part, int state)
{
    // The entry points come back as std::any values and are cast to their function types; a
    // mismatched type makes std::any_cast throw.
    const HMODULE module = provider.LoadLibrary(QStringLiteral("uxtheme.dll"));
    auto open = std::any_cast<TOpenThemeData>(*provider.GetProcAddress(module, QStringLiteral("OpenThemeData")));
    auto draw =
        std::any_cast<TDrawThemeBackground>(*provider.GetProcAddress(module, QStringLiteral("DrawThemeBackground")));
    auto close = std::any_cast<TCloseThemeData>(*provider.GetProcAddress(module, QStringLiteral("CloseThemeData")));
    provider.FreeLibrary(module);
    // The white fill makes an image with nothing drawn equal to a white blank of the same size.
    TBitmap bitmap(17, 20);
    bitmap.Canvas().Brush.Color = clWhite;
    bitmap.Canvas().FillRect(TRect(0, 0, 17, 20));
    const HTHEME theme = open(nullptr, themeClass);
    EXPECT_NE(theme, 0);
    EXPECT_EQ(draw(theme, bitmap.Canvas(), part, state, TRect(0, 0, 17, 20), nullptr), S_OK)
        << themeClass.toStdString() << " state " << state;
    close(theme);
    bitmap.Canvas().Release();
    return bitmap.Image().copy();
}

// Records the messages its WndProc gets.
class Listener : public TCustomControl {
public:
    // The log is held by reference, so the caller's list must outlive the listener.
    Listener(QWidget *parent, QStringList &log, QString name)
        : TCustomControl(parent), m_log(log), m_name(std::move(name))
    {
    }
    using TInputControl::Broadcast;

protected:
    void WndProc(TMessage &message) override
    {
        // Each line reads name, message number in hex and WParam, as in "a b018 3".
        m_log << QStringLiteral("%1 %2 %3").arg(m_name).arg(message.Msg, 0, 16).arg(message.WParam);
    }

private:
    QStringList &m_log;
    QString m_name;
};

} // namespace

TEST(ThemeProviderParts, ComboButtonAndPushButtonInFourStates)
{
    TThemeProvider provider(Fusion());
    // Both classes are drawn as part 1 in states 1 to 4, taken here as normal, hot, pressed and
    // disabled.
    for (const QString &cls : {QStringLiteral("combobox"), QStringLiteral("button")}) {
        const QImage normal = ThemePart(provider, cls, 1, 1);
        const QImage hot = ThemePart(provider, cls, 1, 2);
        const QImage pressed = ThemePart(provider, cls, 1, 3);
        const QImage disabled = ThemePart(provider, cls, 1, 4);
        QImage blank(normal.size(), normal.format());
        blank.fill(Qt::white);
        EXPECT_NE(normal, blank) << cls.toStdString() << ": something is drawn";
        EXPECT_NE(pressed, normal) << cls.toStdString();
        EXPECT_NE(disabled, normal) << cls.toStdString();
        EXPECT_NE(disabled, pressed) << cls.toStdString();
        // Hot is never compared with normal, so those two may look alike.
        EXPECT_NE(hot, pressed) << cls.toStdString();
    }
    // The drop button carries its arrow: the middle column has dark pixels.
    const QImage combo = ThemePart(provider, QStringLiteral("combobox"), 1, 1);
    // Column 8 is the middle of the 17-pixel-wide image; a gray level below 100 counts as dark.
    int dark = 0;
    for (int y = 0; y < combo.height(); ++y)
        dark += qGray(combo.pixel(8, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 0);
}

TEST(LabelControl, MeasuresWithHiddenAcceleratorsAndTakesItsFocusControlsKey)
{
    testsupport::App();
    TForm form;
    form.setGeometry(100, 100, 300, 120);
    auto *label = new TLabel(&form);
    auto *other = new QLineEdit(&form);
    other->setGeometry(10, 80, 100, 20);
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(100, 10, 120, 20);
    label->move(10, 12);
    label->SetCaption(QStringLiteral("&Name"));
    // Without a focus control the mark is left out of what shows.
    EXPECT_EQ(label->text(), QStringLiteral("Name"));
    TRect measured(0, 0, 1000, 255);
    // DT_CALCRECT measures rather than draws and DT_HIDEPREFIX drops the &, so the width equals
    // that of "Name".
    label->Canvas().DrawText(label->Caption(), measured, DT_CALCRECT | DT_HIDEPREFIX);
    EXPECT_EQ(measured.Right, label->Canvas().TextWidth(QStringLiteral("Name")));
    EXPECT_GT(measured.Right, 0);

    label->SetFocusControl(edit);
    EXPECT_EQ(label->FocusControl(), edit);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Focus starts on another edit so that Alt+N has to move it.
    other->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(form.windowHandle(), Qt::Key_N, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus()) << "the accelerator gives the focus control the focus";
}

TEST(LabelControl, TransparentShowsTheParentAndDoubleClickFiresOnce)
{
    testsupport::App();
    TForm form;
    form.setGeometry(100, 100, 200, 80);
    // The colour values put red in the low byte: 0x00FF00 shows as qRgb(0, 255, 0) and 0x0000FF as
    // qRgb(255, 0, 0).
    form.SetColor(0x00FF00);
    auto *label = new TLabel(&form);
    label->SetAutoSize(false);
    label->setGeometry(10, 10, 60, 20);
    label->SetColor(0x0000FF);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(form.grab().toImage().pixel(12, 12), qRgb(255, 0, 0)) << "its own colour";
    // A transparent label paints no background, so the form's green shows at (12, 12).
    label->SetTransparent(true);
    EXPECT_EQ(form.grab().toImage().pixel(12, 12), qRgb(0, 255, 0)) << "the parent shows through";

    QStringList log;
    label->OnClick = [&](TObject *) { log << QStringLiteral("click"); };
    label->OnDblClick = [&](TObject *) { log << QStringLiteral("double"); };
    // send builds a left-button event at label point (5, 5); only the release carries no held
    // buttons.
    const auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // Press, release, double click, release gives one click and one double: the double-click event
    // does not click again.
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(log, QStringList({"click", "double"}));
}

TEST(CornerSizer, FollowsThePointerWhereTheWindowSystemRefuses)
{
    testsupport::App();
    auto window = std::make_unique<TCustomControl>();
    window->setGeometry(200, 200, 120, 90);
    window->setMinimumSize(80, 50);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TCornerSizer sizer;
    int sizings = 0;
    sizer.OnSizing = [&] { ++sizings; };
    // (117, 87) is three pixels inside the lower-right corner of the 120 x 90 window.
    const QPoint corner = window->mapToGlobal(QPoint(117, 87));
    // False means the window system did not take over the sizing, so the sizer follows the pointer
    // itself.
    EXPECT_FALSE(sizer.Begin(window.get(), corner)) << "the offscreen desktop offers no sizing of its own";
    EXPECT_TRUE(sizer.Following());
    // The size grows by the pointer's offset: 120 + 30 = 150 and 90 + 20 = 110.
    sizer.Move(corner + QPoint(30, 20));
    EXPECT_EQ(window->size(), QSize(150, 110));
    sizer.Move(corner + QPoint(30, 20));
    EXPECT_EQ(sizings, 1) << "no change, no report";
    // Moving 200 up and left would shrink past the minimum, so the size stops at 80 x 50.
    sizer.Move(corner - QPoint(200, 200));
    EXPECT_EQ(window->size(), QSize(80, 50)) << "never below the minimum size";
    sizer.End();
    EXPECT_FALSE(sizer.Following());
    sizer.Move(corner + QPoint(60, 60));
    EXPECT_EQ(window->size(), QSize(80, 50)) << "released: nothing follows";
    window.reset();
    // With the window gone, Begin on nullptr returns false.
    EXPECT_FALSE(sizer.Begin(nullptr, corner));
}

TEST(ScreenCursor, TheDiagonalSizingCursor)
{
    testsupport::App();
    EXPECT_EQ(CursorShape(crSizeNWSE), Qt::SizeFDiagCursor);
    // SetScreenCursor works through the application's override cursor.
    SetScreenCursor(crSizeNWSE);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(ScreenCursor(), crSizeNWSE);
    // crDefault removes the override entirely, so no override cursor is left for later tests.
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScrollingWinControl, PositionMarginVisibilityAndThumbTracking)
{
    testsupport::App();
    TScrollingWinControl box;
    box.setGeometry(100, 100, 120, 100);
    auto *child = new QWidget(box.Client());
    // The child is taller than the 100-high box, so only the vertical bar shows.
    child->setGeometry(0, 0, 80, 300);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    TControlScrollBar &v = box.VertScrollBar();
    EXPECT_TRUE(v.Visible());
    EXPECT_TRUE(v.IsScrollBarVisible());
    EXPECT_FALSE(box.HorzScrollBar().IsScrollBarVisible());
    // The range is the content height beyond the client area: 300 minus the client height.
    EXPECT_EQ(v.Range(), 300 - box.ClientHeight());
    v.SetPosition(50);
    EXPECT_EQ(v.Position(), 50);
    // At position 50, a point 60 down in the child sits 10 down in client coordinates.
    EXPECT_EQ(box.ClientPointOf(child, TPoint(0, 60)), TPoint(0, 10)) << "client coordinates follow the position";
    v.SetPosition(5000);
    EXPECT_EQ(v.Position(), v.Range()) << "clamped";
    // The margin counts after the last control.
    const int range = v.Range();
    v.SetMargin(10);
    EXPECT_EQ(v.Range(), range + 10);
    // A control that grows makes the range grow.
    child->resize(80, 400);
    // The new range is 400 plus the margin of 10, minus the client height.
    EXPECT_EQ(v.Range(), 410 - box.ClientHeight());
    // The toolkit's default: the position moves when the thumb is let go.
    v.SetPosition(0);
    EXPECT_FALSE(v.Tracking());
    QScrollBar *bar = v.Bar();
    // Without tracking, moving the held slider leaves Position alone until the slider is released.
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    EXPECT_EQ(v.Position(), 0);
    bar->setSliderDown(false);
    EXPECT_EQ(v.Position(), 40);
    v.SetTracking(true);
    bar->setSliderDown(true);
    bar->setSliderPosition(70);
    EXPECT_EQ(v.Position(), 70) << "with tracking the position follows the thumb";
    bar->setSliderDown(false);
    // Not allowed to show: no bar, nothing scrolls.
    v.SetVisible(false);
    EXPECT_FALSE(v.IsScrollBarVisible());
    EXPECT_EQ(v.Range(), 0);
    v.SetVisible(true);
    EXPECT_TRUE(v.IsScrollBarVisible());
}

TEST(Hints, CancellingAShownHint)
{
    testsupport::App();
    TForm form;
    form.setGeometry(100, 100, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Application().CancelHint(); // none shows: nothing happens
    QToolTip::showText(form.mapToGlobal(QPoint(20, 20)), QStringLiteral("first"), &form);
    ASSERT_TRUE(QToolTip::isVisible());
    // CancelHint hides the tool tip shown through QToolTip.
    Application().CancelHint();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(ButtonPressedNotice, ReachesEveryControlOfTheParentOnly)
{
    testsupport::App();
    QWidget parent;
    QStringList log;
    auto *a = new Listener(&parent, log, QStringLiteral("a"));
    new QLineEdit(&parent); // no dispatcher control: not told
    new Listener(&parent, log, QStringLiteral("b"));
    auto *inner = new QWidget(&parent);
    // This listener is a grandchild of parent, so the broadcast passes it by.
    new Listener(inner, log, QStringLiteral("nested"));
    TMessage message;
    message.Msg = CM_BUTTONPRESSED;
    message.WParam = 3;
    // LParam carries the pressed control as a TInputControl pointer.
    message.LParam = reinterpret_cast<qintptr>(static_cast<TInputControl *>(a));
    // Both direct listeners log in creation order, including a, the one named in LParam.
    Listener::Broadcast(&parent, message);
    EXPECT_EQ(log, QStringList({"a b018 3", "b b018 3"}));
    // A null parent reaches nobody, so the log keeps its two lines.
    Listener::Broadcast(nullptr, message);
    EXPECT_EQ(log.size(), 2);
}

TEST(SpeedButton, DownWhileHeldAndClickedOnReleaseOverIt)
{
    testsupport::App();
    QWidget host;
    host.resize(100, 60);
    auto *button = new TSpeedButton(&host);
    button->setGeometry(10, 10, 23, 22);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QStringList log;
    button->OnClick = [&](TObject *) { log << QStringLiteral("click"); };
    button->OnMouseUp = [&](TObject *, TMouseButton b, TShiftState, int x, int) {
        log << QStringLiteral("up %1 %2").arg(int(b)).arg(x);
    };
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->State(), bsDown);
    // Moving off the button while the left button is held lifts it; moving back presses it again.
    QMouseEvent away(QEvent::MouseMove, QPointF(50, 5), button->mapToGlobal(QPointF(50, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &away);
    EXPECT_EQ(button->State(), bsUp) << "moved off while held";
    QMouseEvent back(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &back);
    EXPECT_EQ(button->State(), bsDown);
    // A release over the button fires OnClick before OnMouseUp, with x in button coordinates.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->State(), bsUp);
    EXPECT_EQ(log, QStringList({"click", "up 0 5"}));
    log.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // Released at x 60, outside the 23-wide button: OnMouseUp still reports 60, but no click
    // fires.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(log, QStringList({"up 0 60"})) << "released elsewhere: no click";
    log.clear();
    // A right click gives only OnMouseUp, with button 1 where the left button gave 0.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, QStringList({"up 1 5"}));
    // Disabling the button puts it in bsDisabled.
    button->setEnabled(false);
    EXPECT_EQ(button->State(), bsDisabled);
}
