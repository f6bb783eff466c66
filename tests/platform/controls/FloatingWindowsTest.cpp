// The platform's floating windows and what serves them: the overlay window
// (no activation, per-pixel alpha, constant opacity, a shape), the
// application's swappable hint window class, the watch of top-level window
// moves, drag events reaching a control's DragOver, and the bitmap's pixel
// formats and rows.

#include "platform/controls/CustomControl.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/OverlayWindow.h"
#include "platform/controls/ScreenInfo.h"
#include "platform/controls/WindowMoveWatch.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/TestApp.h"

#include <QDragMoveEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Reports an 800 by 600 work area wherever it is asked. The hint placement checks can then compare
// against a right edge at 800, whatever the real desktop is.
class TFixedScreen : public TScreenInfo {
public:
    int PrimaryScreenHeight() const override { return 600; }
    TRect WorkAreaNear(const TPoint &) const override { return TRect(0, 0, 800, 600); }
    int VerticalScrollBarWidth() const override { return 16; }
    int BorderWidth() const override { return 1; }
};

// Logs its drag hooks; accepts the drop right of x = 50.
class TDragProbe : public TCustomControl {
public:
    explicit TDragProbe(QWidget *parent) : TCustomControl(parent) { setAcceptDrops(true); }
    QStringList Log;

protected:
    // The names array is indexed by the state's value, so the log depends on TDragState running
    // enter, leave, move as 0, 1, 2. The drop is accepted only right of x = 50: a move at x 30 is
    // refused and one at x 70 is taken.
    void DragOver(TObject *, int x, int y, TDragState state, bool &accept) override
    {
        static const char *names[] = {"enter", "leave", "move"};
        Log << QStringLiteral("%1 %2,%3").arg(QLatin1String(names[state])).arg(x).arg(y);
        accept = x > 50;
    }
};

// A hint window class of a test's own.
class TRecordingHint : public THintWindow {
public:
    // Counts constructions across the test. The hint test resets it before swapping the class and
    // then expects it to stay at 1 while several hints are shown.
    static int Made;
    TRecordingHint() { ++Made; }
    QString Shown;
    // Records the text before passing it on, so the test can read which hint arrived while the
    // base class still places and shows the window.
    void ActivateHint(const TRect &rect, const QString &hint) override
    {
        Shown = hint;
        THintWindow::ActivateHint(rect, hint);
    }
};
int TRecordingHint::Made = 0;

// Answers a fixed hint.
class THinted : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    QString Text = QStringLiteral("a hint");

protected:
    // The cursor rectangle covers the whole control. Clearing Text makes the hint empty, and the
    // test expects no window to show then.
    bool HintShow(THintInfo &info) override
    {
        info.HintStr = Text;
        info.CursorRect = TRect(0, 0, width(), height());
        return true;
    }
};

} // namespace

TEST(OverlayWindowTest, FloatsWithoutActivationWithAlphaOpacityAndShape)
{
    testsupport::App();
    TForm form;
    form.setGeometry(100, 100, 300, 200);
    form.show();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    // Given the form as parent, yet expected to be a window of its own, hidden and sized 0 by 0
    // until ShowAt gives it bounds.
    TOverlayWindow w(&form);
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(0, 0));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));

    // The image is premultiplied, so qRgba(0, 0, 128, 128) is full blue at half alpha. That alpha
    // of 128 is read back after rendering.
    QImage picture(20, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgba(0, 0, 128, 128)); // half-transparent blue
    w.SetContent(picture);
    // Opacity is given on a 0 to 255 scale: 200 becomes a window opacity of 200 / 255, about
    // 0.784, checked within 0.01.
    w.SetOpacity(200);
    // The full 20 by 10 rectangle minus a 10 by 6 hole at (5, 2). The point (7, 4) lies in the
    // hole and (1, 1) stays inside the shape.
    w.SetShape(QRegion(0, 0, 20, 10).subtracted(QRegion(5, 2, 10, 6)));
    w.ShowAt(Bounds(400, 300, 20, 10));
    // Lets the show settle before visibility, bounds and the form's activation are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.BoundsRect(), Bounds(400, 300, 20, 10));
    EXPECT_EQ(QApplication::activeWindow(), &form); // the form keeps the activation
    EXPECT_NEAR(w.windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_EQ(w.Opacity(), 200);
    EXPECT_FALSE(w.mask().contains(QPoint(7, 4)));
    EXPECT_TRUE(w.mask().contains(QPoint(1, 1)));
    // The picture's own alpha reaches the window's pixels.
    QImage shown(w.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    // render does not apply the window's opacity, so the pixel at (1, 1) carries the picture's
    // alpha of 128 rather than 128 scaled by 200 / 255.
    w.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 128);
    // An empty region removes the shape, leaving an empty mask.
    w.SetShape(QRegion());
    EXPECT_TRUE(w.mask().isEmpty());
}

TEST(HintWindowClassTest, SwappedClassShowsEveryHintAndHidesOnAKey)
{
    testsupport::App();
    TFixedScreen fixedScreen;
    // Installs fixedScreen, which gives the 800-pixel right edge that the placement checks below
    // use.
    ScopedScreenInfo screen(&fixedScreen);
    TForm form;
    form.setGeometry(100, 100, 300, 200);
    auto *control = new THinted(&form);
    control->setGeometry(10, 10, 100, 50);
    form.show();
    QCoreApplication::processEvents();

    EXPECT_FALSE(HasHintWindowClass());
    TRecordingHint::Made = 0;
    // The factory is called when a hint window is first needed; after the first ToolTip event Made
    // goes from 0 to 1.
    SetHintWindowClass([] { return new TRecordingHint; });
    const QPoint at(20, 20);
    // The help event carries both the local and the global position; the placement check below
    // compares the hint against the global one.
    QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &help);
    auto *hint = dynamic_cast<TRecordingHint *>(ApplicationHintWindow());
    ASSERT_TRUE(hint);
    EXPECT_EQ(TRecordingHint::Made, 1);
    EXPECT_EQ(hint->Shown, QStringLiteral("a hint"));
    EXPECT_TRUE(hint->isVisible());
    // Below the pointer, inside the screen.
    EXPECT_GE(hint->y(), control->mapToGlobal(at).y());
    EXPECT_LE(hint->BoundsRect().Right, 800);
    // Any key press hides the visible hint.
    QTest::keyClick(control, Qt::Key_A);
    EXPECT_FALSE(hint->isVisible());

    // A hint near the screen's right edge moves left to stay on it.
    const QPoint edge(790 - control->mapToGlobal(QPoint(0, 0)).x(), 20);
    QHelpEvent nearEdge(QEvent::ToolTip, edge, QPoint(790, control->mapToGlobal(edge).y()));
    QApplication::sendEvent(control, &nearEdge);
    EXPECT_LE(hint->BoundsRect().Right, 800);
    HideApplicationHint();
    EXPECT_FALSE(hint->isVisible());

    // An empty hint shows nothing; one window for every hint.
    control->Text.clear();
    QApplication::sendEvent(control, &help);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(TRecordingHint::Made, 1);

    // Clearing the class also drops the application's hint window.
    SetHintWindowClass(nullptr);
    EXPECT_FALSE(HasHintWindowClass());
    EXPECT_EQ(ApplicationHintWindow(), nullptr);
}

TEST(WindowMoveWatchTest, ListenersHearTopLevelMovesAndMayLeaveWhileCalled)
{
    testsupport::App();
    TForm form;
    form.setGeometry(100, 100, 200, 100);
    auto *child = new QWidget(&form);
    child->setGeometry(0, 0, 50, 50);
    form.show();
    QCoreApplication::processEvents();
    QStringList heard;
    int a = 0;
    int b = 0;
    // Listeners are keyed by the addresses of a and b. While a is being called it removes b, and b
    // must then not be called in the same round.
    TWindowMoveWatch::AddListener(&a, [&](QWidget *w) {
        heard << QStringLiteral("a");
        EXPECT_EQ(w, &form);
        TWindowMoveWatch::RemoveListener(&b); // b leaves before its turn
    });
    TWindowMoveWatch::AddListener(&b, [&](QWidget *) { heard << QStringLiteral("b"); });
    EXPECT_EQ(TWindowMoveWatch::ListenerCount(), 2);
    // A child widget's move notifies nobody; only top-level windows count.
    child->move(5, 5); // not a top-level window
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty());
    form.move(150, 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, QStringList{QStringLiteral("a")});
    EXPECT_EQ(TWindowMoveWatch::ListenerCount(), 1);
    TWindowMoveWatch::RemoveListener(&a);
    EXPECT_EQ(TWindowMoveWatch::ListenerCount(), 0);
    heard.clear();
    // With both listeners gone, further moves reach no one.
    form.move(160, 130);
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty());
}

TEST(DragOverTest, EnterMoveAndLeaveReachTheControl)
{
    testsupport::App();
    TForm form;
    auto *probe = new TDragProbe(&form);
    probe->setGeometry(0, 0, 100, 100);
    form.show();
    QCoreApplication::processEvents();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    // The enter position has x = 10, which DragOver refuses. The event is still accepted so that
    // move events keep arriving.
    QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(probe, &enter);
    // Taken, so the moves keep coming, though no drop is offered here.
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent refused(QPoint(30, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(probe, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDragMoveEvent accepted(QPoint(70, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(probe, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    // A leave event has no position, so DragOver logs -1,-1 for it.
    QDragLeaveEvent leave;
    QApplication::sendEvent(probe, &leave);
    EXPECT_EQ(probe->Log, (QStringList{QStringLiteral("enter 10,20"), QStringLiteral("move 30,40"),
                                       QStringLiteral("move 70,40"), QStringLiteral("leave -1,-1")}));
}

TEST(BitmapPixelFormatTest, FormatsKeepOrDropAlphaAndRowsAreDirect)
{
    // Built without testsupport::App, unlike the other tests here; the default format is pfDevice.
    TBitmap b(4, 2);
    EXPECT_EQ(b.PixelFormat(), pfDevice);
    // ScanLine gives a direct pointer into the image's row, so writing column 2 of row 1 shows up
    // in Image().pixel(2, 1).
    auto *row = reinterpret_cast<quint32 *>(b.ScanLine(1));
    ASSERT_TRUE(row);
    row[2] = 0xFF112233u;
    EXPECT_EQ(b.Image().pixel(2, 1), 0xFF112233u);
    // Rows outside 0 to height - 1 give null: 2 and -1 for a height of 2.
    EXPECT_EQ(b.ScanLine(2), nullptr);
    EXPECT_EQ(b.ScanLine(-1), nullptr);

    // Switching to pf32bit makes the image ARGB32 premultiplied with every existing pixel opaque.
    b.SetPixelFormat(pf32bit); // every pixel opaque
    EXPECT_EQ(b.Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(b.Image().pixel(0, 0)), 255);
    // Widening from 4 to 6 leaves columns 4 and 5 transparent and keeps the old pixels, such as
    // (2, 1).
    b.SetSize(6, 2); // the new pixels start transparent
    EXPECT_EQ(qAlpha(b.Image().pixel(5, 0)), 0);
    EXPECT_EQ(b.Image().pixel(2, 1), 0xFF112233u);
    // Alpha 0x80 with channels 0x40, 0x20 and 0x10, each no greater than the alpha, so the value
    // is a valid premultiplied pixel.
    reinterpret_cast<quint32 *>(b.ScanLine(0))[0] = 0x80402010u; // premultiplied
    // Going to pf24bit drops the alpha but keeps the stored channels as they are (0x402010) rather
    // than unpremultiplying them.
    b.SetPixelFormat(pf24bit); // the alpha goes, the stored colours stay
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(b.Image().pixel(0, 0) & 0xFFFFFF, 0x402010u);

    // Assign carries the pixel format along with the pixels.
    TBitmap copy;
    copy.Assign(b);
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
    // Under pf24bit, new pixels from SetSize start opaque white, where pf32bit's new pixels start
    // transparent.
    TBitmap grown;
    grown.SetPixelFormat(pf24bit);
    grown.SetSize(3, 3);
    EXPECT_EQ(grown.Image().pixel(1, 1), 0xFFFFFFFFu); // opaque white
}
