// The popup's header and footer bars and their buttons: where the buttons
// stand, what the bars paint (recording canvas and pixels), when a bar is
// made, the clicks they report, the grip, TDbgList; the bar button's faces,
// clicks, modal results, keys, groups and size.

#include "tests/grid/dropdown/DropDownFixture.h"

#include "platform/controls/Cursors.h"
#include "platform/core/TimerService.h"
#include "tests/support/PixelRows.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace dropdowntest;
using platform::clNone;

namespace {

// Sends an enter event at local (4, 4), with the window and global positions worked out from the
// widget, so the widget takes the pointer as arrived without the real cursor moving; hot faces and
// the grip's cursor below start from it.
void Enter(QWidget *w)
{
    QEnterEvent enter(QPointF(4, 4), w->mapTo(w->window(), QPointF(4, 4)), w->mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(w, &enter);
}

// Delivers a move straight to the widget, with held as the button state: Qt::LeftButton makes it a
// drag, Qt::NoButton a hover.
void MouseTo(QWidget *w, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// A popup with a footer of the given buttons (caption, modal result) and
// the header's visibility, opened.
void OpenWithButtons(DropDownFixture &f, const QList<QPair<QString, int>> &buttons, bool header = true)
{
    // Fixed at 300 x 160, so the footer width and the button positions checked below are known
    // numbers.
    f.edit->SetDropDownWidth(300);
    f.edit->SetDropDownHeight(160);
    f.edit->DropDownHeader().SetVisible(header);
    // Cleared first, so the footer holds exactly the given buttons in the given order, whatever
    // the fixture set up.
    f.edit->DropDownFooter().GetButtons().Clear();
    for (const auto &b : buttons) {
        TFooterButton *item = f.edit->DropDownFooter().GetButtons().Add();
        item->SetCaption(b.first);
        // The modal result later decides whether a click closes the popup: 1 and 2 close it, while
        // 0 and 8 leave it open.
        item->SetModalResult(b.second);
    }
    // Shown only after the setup, since a bar is built and laid out at a showing.
    f.edit->ShowDropDown();
}

} // namespace

TEST(DropDownBars, ButtonsStandFromTheRightOrTheLeft)
{
    DropDownFixture f;
    OpenWithButtons(f, {{"OK", 1}, {"Cancel", 2}, {"Help", 0}});
    ASSERT_TRUE(f.Open());
    TExtFooter *footer = f.Popup()->Footer();
    ASSERT_NE(footer, nullptr);
    ASSERT_EQ(footer->ButtonList().Count(), 3);
    // A 300-wide popup gives a 298-wide footer, so the popup's border takes one pixel on each
    // side.
    const int W = footer->width();
    EXPECT_EQ(W, 298) << "inside the popup's border";
    EXPECT_TRUE(footer->HasSizeGrip());
    // With the grip the area ends 14 short: 298 - 14 = 284. Item 0 stands rightmost and the later
    // items go leftwards.
    EXPECT_EQ(footer->Button(0)->geometry().right() + 1, W - 14) << "button 0 touches the area's right edge";
    EXPECT_EQ(footer->Button(1)->geometry().right() + 1, footer->Button(0)->x()) << "no gaps";
    EXPECT_EQ(footer->Button(2)->geometry().right() + 1, footer->Button(1)->x());
    // The caption area stops two pixels before the leftmost button.
    EXPECT_EQ(footer->GetCaptionArea().Right, footer->Button(2)->x() - 2);
    // Hidden so that the next setting is checked at a fresh showing; the same footer object is
    // used again afterwards.
    f.edit->HideDropDown(false);

    // Without the grip the area reaches W - 2.
    f.edit->SetDropDownSizeable(false);
    f.edit->ShowDropDown();
    EXPECT_FALSE(footer->HasSizeGrip());
    // Worked: 298 - 2 = 296.
    EXPECT_EQ(footer->Button(0)->geometry().right() + 1, footer->width() - 2);
    f.edit->HideDropDown(false);

    // baLeft: item 0 at the area's left edge, the others after it.
    f.edit->DropDownFooter().SetButtonAlignment(baLeft);
    // baLeft keeps item order, with item 0 at x = 2 and each later item starting where the one
    // before ends.
    f.edit->ShowDropDown();
    EXPECT_EQ(footer->Button(0)->x(), 2);
    EXPECT_EQ(footer->Button(1)->x(), footer->Button(0)->geometry().right() + 1);
    EXPECT_EQ(footer->Button(2)->x(), footer->Button(1)->geometry().right() + 1);
    // Each bar button's Tag is its item index, the index the footer click reports.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(footer->Button(i)->Tag, i);
}

// A 40-high button is cut to the bar's button area: 17 in the header and 18 in the footer. Its
// width of 50 is kept, and the header button starts at y = 2.
TEST(DropDownBars, ATallButtonIsCutToTheButtonArea)
{
    DropDownFixture f;
    f.edit->DropDownHeader().GetButtons().Add()->SetHeight(40);
    TFooterButton *item = f.edit->DropDownFooter().GetButtons().Add();
    item->SetHeight(40);
    item->SetWidth(50);
    f.edit->SetDropDownWidth(200);
    f.edit->SetDropDownHeight(120);
    f.edit->ShowDropDown();
    ASSERT_NE(f.Popup()->Header(), nullptr);
    EXPECT_EQ(f.Popup()->Header()->Button(0)->height(), 17) << "header: 22 - 2 - 3";
    EXPECT_EQ(f.Popup()->Footer()->Button(0)->height(), 18) << "footer: 22 - 2 - 2";
    EXPECT_EQ(f.Popup()->Footer()->Button(0)->width(), 50);
    EXPECT_EQ(f.Popup()->Header()->Button(0)->y(), 2);
}

TEST(DropDownBars, WhatTheBarsPaint)
{
    DropDownFixture f;
    f.edit->DropDownHeader().SetCaption(QStringLiteral("Names"));
    f.edit->SetDropDownWidth(200);
    f.edit->SetDropDownHeight(120);
    f.edit->SetDropDownSizeable(false);
    f.edit->DropDownHeader().SetBorderColor(0x0000FF);
    f.edit->DropDownFooter().SetBorderColor(0x00FF00);
    f.edit->ShowDropDown();
    TExtHeader *header = f.Popup()->Header();
    TExtFooter *footer = f.Popup()->Footer();
    ASSERT_TRUE(header && footer);
    const int W = header->width();
    // Keeps only lines and unfilled rectangles, so fills and text don't disturb the comparison.
    const auto lines = [](const QStringList &log) {
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith("MoveTo") || l.startsWith("LineTo") || (l.startsWith("Rectangle") && l.contains("brush=clear")))
                out << l;
        return out;
    };
    // The inner rectangle's pen is the border colour blended 20 towards white, worked out with the
    // same BlendColor rather than as a fixed value.
    const QString lightRed = platform::ColorText(BlendColor(0x0000FF, platform::clWhite, 20));
    const QString lightGreen = platform::ColorText(BlendColor(0x00FF00, platform::clWhite, 20));
    // Luna: the popup draws no frame of its own (no border colour), so
    // each bar frames itself.
    {
        platform::TRecordingCanvas c;
        header->PaintTo(c);
        // Bottom separator at y = 21 in a 22-high bar, then the frame from (0,21) up to (0,0),
        // across to (W,0) and down to (W,21), then the inner rectangle (0,0,W,21).
        EXPECT_EQ(lines(c.Log), QStringList({"MoveTo(0,21)", QString("LineTo(%1,21) pen=$000000FF").arg(W),
                                             "MoveTo(0,21)", "LineTo(0,0) pen=$000000FF",
                                             QString("LineTo(%1,0) pen=$000000FF").arg(W),
                                             QString("LineTo(%1,21) pen=$000000FF").arg(W),
                                             QString("Rectangle(0,0,%1,21) pen=%2 brush=clear").arg(W).arg(lightRed)}));
        EXPECT_TRUE(c.Log.join('\n').contains("Names")) << c.Log.join('\n').toStdString();
    }
    // With the popup's own frame only the inner line remains.
    f.edit->SetDropDownBorderColor(0x808080);
    {
        platform::TRecordingCanvas c;
        header->PaintTo(c);
        EXPECT_EQ(lines(c.Log), QStringList({"MoveTo(0,21)", QString("LineTo(%1,21) pen=$000000FF").arg(W),
                                             QString("Rectangle(0,0,%1,21) pen=%2 brush=clear").arg(W).arg(lightRed)}));
        platform::TRecordingCanvas d;
        footer->PaintTo(d);
        // The footer's separator is its top line at y = 0, and its inner rectangle runs from y = 1
        // to 22.
        EXPECT_EQ(lines(d.Log), QStringList({"MoveTo(0,0)", QString("LineTo(%1,0) pen=$0000FF00").arg(W),
                                             QString("Rectangle(0,1,%1,22) pen=%2 brush=clear").arg(W).arg(lightGreen)}));
    }
    // OnDrawBackGround paints the whole bar.
    f.edit->HideDropDown(false);
    int calls = 0;
    // The handler gets the header as sender and the whole bar (0,0,W,22). Nothing else is drawn,
    // not even the image set just below.
    f.edit->OnDrawHeader = [&](TObject *sender, platform::TCanvas &, const TRect &r) {
        ++calls;
        EXPECT_EQ(sender, f.Popup()->Header());
        EXPECT_EQ(r, TRect(0, 0, W, 22));
    };
    f.edit->DropDownHeader().SetImageIndex(0);
    f.edit->ShowDropDown();
    {
        platform::TRecordingCanvas c;
        calls = 0;
        header->PaintTo(c);
        EXPECT_TRUE(c.Log.isEmpty()) << c.Log.join('\n').toStdString();
        EXPECT_EQ(calls, 1);
    }
    // The image 4 pixels in, centred, before the caption.
    f.edit->HideDropDown(false);
    f.edit->OnDrawHeader = nullptr;
    // One 16 x 16 image. It is drawn at (5,3), and the y is the centring in a 22-high bar: (22 -
    // 16) / 2 = 3.
    platform::TCustomImageList images(16, 16);
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::darkBlue);
    images.Add(glyph);
    f.edit->SetImages(&images);
    f.edit->ShowDropDown();
    {
        platform::TRecordingCanvas c;
        header->PaintTo(c);
        EXPECT_TRUE(c.Log.contains("DrawImage(5,3,16x16)")) << c.Log.join('\n').toStdString();
    }
    // Dropped again so that the last part checks the caption alone.
    f.edit->SetImages(nullptr);
    // OnGetText may empty the caption.
    f.edit->HideDropDown(false);
    f.edit->OnDrawHeader = nullptr;
    // The text is passed by reference; clearing it leaves no caption drawn.
    f.edit->OnGetHeaderText = [](TObject *, QString &text) { text.clear(); };
    f.edit->ShowDropDown();
    {
        platform::TRecordingCanvas c;
        header->PaintTo(c);
        EXPECT_FALSE(c.Log.join('\n').contains("Names"));
    }
}

TEST(DropDownBars, TheGripsDots)
{
    DropDownFixture f;
    f.edit->SetDropDownWidth(120);
    f.edit->SetDropDownHeight(100);
    // With clNone colours the footer fills nothing, so the grey painted first shows through and
    // only the grip's dots differ.
    f.edit->DropDownFooter().SetColor(clNone);
    f.edit->DropDownFooter().SetColorTo(clNone);
    f.edit->DropDownFooter().SetBorderColor(0x0000FF);
    f.edit->ShowDropDown();
    TExtFooter *footer = f.Popup()->Footer();
    ASSERT_TRUE(footer->HasSizeGrip());
    const int W = footer->width();
    const int H = footer->height();
    // Painted over a grey bitmap so that the real pixels can be compared, not a recording.
    platform::TBitmap bitmap(W, H);
    bitmap.Canvas().Brush.Color = 0x808080;
    bitmap.Canvas().FillRect(TRect(0, 0, W, H));
    footer->PaintTo(bitmap.Canvas());
    // The grip (x - 16, 1, x - 1, H) with x = W - border width.
    const int l = W - 1 - 16;
    const int b = H;
    QStringList expected;
    // 13 rows of 15 grey pixels to start from.
    for (int y = b - 14; y < b - 1; ++y)
        expected << QString(15, '-');
    // Each dot is 2 x 2, placed by offsets from the grip's left edge l and from the bottom b.
    const auto dot = [&](int x, int y, QChar ch) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                expected[y + dy - (b - 14)][x + dx - l] = ch;
    };
    // Six white dots in a triangle towards the corner. The blue dots sit one pixel up and left of
    // them and are written second, so where they overlap, blue is expected, e.g. (l+5, b-4).
    for (auto [x, y] : {std::pair{5, 4}, {9, 4}, {13, 4}, {13, 8}, {13, 12}, {9, 8}})
        dot(l + x, b - y, 'w');
    for (auto [x, y] : {std::pair{4, 5}, {8, 5}, {12, 5}, {12, 9}, {12, 13}, {8, 9}})
        dot(l + x, b - y, 'b');
    // Rows turns each pixel of the rectangle into the character mapped to its colour.
    EXPECT_EQ(testsupport::Rows(bitmap, {{0x808080, '-'}, {platform::clWhite, 'w'}, {0x0000FF, 'b'}},
                                TRect(l, b - 14, l + 15, b - 1)),
              expected);
}

// A header is not built while it is invisible. Making it visible builds nothing until the next
// ShowDropDown, and once built it is kept and only hidden.
TEST(DropDownBars, ABarIsMadeAtTheFirstShowingThatNeedsIt)
{
    DropDownFixture f;
    f.edit->DropDownHeader().SetVisible(false);
    f.edit->ShowDropDown();
    EXPECT_EQ(f.Popup()->Header(), nullptr);
    ASSERT_NE(f.Popup()->Footer(), nullptr);
    f.edit->HideDropDown(false);
    f.edit->DropDownHeader().SetVisible(true);
    EXPECT_EQ(f.Popup()->Header(), nullptr) << "not before the next showing";
    f.edit->ShowDropDown();
    ASSERT_NE(f.Popup()->Header(), nullptr);
    EXPECT_TRUE(f.Popup()->Header()->isVisible());
    EXPECT_EQ(f.Popup()->Header()->height(), 22);
    f.edit->HideDropDown(false);
    f.edit->DropDownHeader().SetVisible(false);
    f.edit->ShowDropDown();
    ASSERT_NE(f.Popup()->Header(), nullptr) << "kept, hidden";
    EXPECT_FALSE(f.Popup()->Header()->isVisible());
}

// The click is reported by the edit, not the bar, with the item index. Modal result 0 keeps the
// popup open.
TEST(DropDownBars, AFooterButtonReportsItsIndex)
{
    DropDownFixture f;
    OpenWithButtons(f, {{"One", 0}, {"Two", 0}});
    QList<int> clicks;
    f.edit->OnDropDownFooterButtonClick = [&](TObject *sender, int index) {
        EXPECT_EQ(sender, f.edit);
        clicks << index;
    };
    TExtButton *button = f.Popup()->Footer()->Button(1);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, QList<int>({1}));
    EXPECT_TRUE(f.Open()) << "modal result 0 closes nothing";
}

// The caption changes under the handler, yet button 0 keeps "One" until the click has returned.
// The rebuilt bar shows "Changed" after event processing.
TEST(DropDownBars, AClickHandlerMayChangeTheButtons)
{
    // The handler changes the items the bar was built from while the
    // button is delivering its click: the bar is rebuilt afterwards.
    DropDownFixture f;
    OpenWithButtons(f, {{"One", 0}, {"Two", 0}});
    int clicks = 0;
    f.edit->OnDropDownFooterButtonClick = [&](TObject *, int) {
        ++clicks;
        f.edit->DropDownFooter().GetButtons().Items(0)->SetCaption(QStringLiteral("Changed"));
    };
    TExtFooter *footer = f.Popup()->Footer();
    // The QPointer turns null when the old button is deleted, so its removal can be checked.
    QPointer<TExtButton> clicked = footer->Button(0);
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(footer->Button(0)->Caption(), QStringLiteral("One")) << "not under its own click";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(footer->Button(0)->Caption(), QStringLiteral("Changed"));
    // The old button goes through deferred deletion, dispatched here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull()) << "the old button went once its click had returned";
}

// Assign and AssignColors between the two appearance kinds change nothing either way: the header
// keeps clSilver, an empty caption, its visibility and no buttons, OnChange never fires, and the
// footer keeps its colour and hidden state.
TEST(DropDownBars, HeaderAndFooterAppearancesDoNotCopyEachOther)
{
    // Makes sure an application exists before the appearances are built.
    testsupport::App();
    THeaderAppearance header;
    TFooterAppearance footer;
    footer.SetColor(0x123456);
    footer.SetCaption(QStringLiteral("Foot"));
    footer.SetVisible(false);
    footer.GetButtons().Add();
    int changes = 0;
    header.OnChange = [&](TObject *) { ++changes; };
    header.Assign(&footer);
    header.AssignColors(&footer);
    EXPECT_EQ(header.Color(), platform::clSilver);
    EXPECT_TRUE(header.Caption().isEmpty());
    EXPECT_TRUE(header.Visible());
    EXPECT_EQ(header.GetButtons().Count(), 0);
    EXPECT_EQ(changes, 0);
    footer.Assign(&header);
    EXPECT_EQ(footer.Color(), 0x123456u);
    EXPECT_FALSE(footer.Visible());
}

// GetItemsEx and SetItemsEx check the index against the count. Read and write get different
// messages, and -1 throws EListError.
TEST(DropDownBars, TheDebugListRefusesIndexesPastTheEnd)
{
    TDbgList list;
    int a = 1, b = 2;
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.GetItemsEx(1), &b);
    try {
        list.GetItemsEx(2);
        ADD_FAILURE() << "read past the end";
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Index out of bounds in list read access"));
    }
    try {
        list.SetItemsEx(2, &a);
        ADD_FAILURE() << "write past the end";
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Index out of bounds in list write access"));
    }
    EXPECT_THROW(list.GetItemsEx(-1), platform::EListError);
    // The list is now {&b, &b}, so after AssignList the copy's own &a is replaced: count 2, with
    // &b at index 1.
    list.SetItemsEx(0, &b);
    EXPECT_EQ(list[0], &b);
    TDbgList copy;
    copy.Add(&a);
    copy.AssignList(list);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[1], &b);
}

TEST(DropDownBars, DraggingTheGripSizesThePopup)
{
    DropDownFixture f;
    f.edit->SetDropDownWidth(200);
    f.edit->SetDropDownHeight(120);
    f.edit->ShowDropDown();
    TExtFooter *footer = f.Popup()->Footer();
    ASSERT_TRUE(footer->HasSizeGrip());
    // Five pixels inside the footer's bottom-right corner, on the grip.
    const QPoint corner(footer->width() - 5, footer->height() - 5);
    const platform::TCursor before = platform::ScreenCursor();
    Enter(footer);
    MouseTo(footer, corner, Qt::NoButton);
    // Hovering the corner sets the screen cursor, and moving away restores the cursor it had
    // before.
    EXPECT_EQ(platform::ScreenCursor(), platform::crSizeNWSE) << "the diagonal sizing cursor over the corner";
    MouseTo(footer, QPoint(20, 10), Qt::NoButton);
    EXPECT_EQ(platform::ScreenCursor(), before) << "and back elsewhere";
    QTest::mousePress(footer, Qt::LeftButton, {}, corner);
    // The popup follows the drag's offset: 200 x 120 plus (40, 30) gives 240 x 150.
    MouseTo(footer, corner + QPoint(40, 30), Qt::LeftButton);
    EXPECT_EQ(f.Popup()->size(), QSize(240, 150));
    // Dragging far past is clamped to 80 x 50.
    MouseTo(footer, corner - QPoint(400, 400), Qt::LeftButton);
    EXPECT_EQ(f.Popup()->size(), QSize(80, 50)) << "never below 80 x 50";
    QTest::mouseRelease(footer, Qt::LeftButton, {}, corner);
    // After the release, moves resize nothing.
    MouseTo(footer, corner + QPoint(90, 90), Qt::NoButton);
    EXPECT_EQ(f.Popup()->size(), QSize(80, 50));
    f.edit->HideDropDown(false);
    // On hiding, the size the popup had is stored as the user's width.
    EXPECT_EQ(f.edit->UserDropDownWidth(), 80) << "the size it closed with is kept";
    // Outside the corner a press sizes nothing.
    f.edit->ShowDropDown();
    QTest::mousePress(footer, Qt::LeftButton, {}, QPoint(10, 10));
    MouseTo(footer, QPoint(60, 60), Qt::LeftButton);
    QTest::mouseRelease(footer, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(f.Popup()->size(), QSize(80, 50));
    // The screen cursor is global, so it is reset for the tests that follow.
    platform::SetScreenCursor(platform::crDefault);
}

// ================================================================ buttons

namespace {

// A bar button on a plain host with a colour for every state.
class ButtonFixture {
public:
    // Each colour slot gets its own value 1 to 0x0C, so the last two hex digits that Face returns
    // name the slot drawn.
    ButtonFixture()
    {
        testsupport::App();
        host.setGeometry(100, 100, 200, 60);
        look.SetColor(0x000001);
        look.SetColorTo(0x000002);
        look.SetBorderColor(0x000003);
        look.SetColorHot(0x000004);
        look.SetBorderColorHot(0x000005);
        look.SetColorDown(0x000006);
        look.SetBorderColorDown(0x000007);
        look.SetColorChecked(0x000008);
        look.SetBorderColorChecked(0x000009);
        look.SetColorDisabled(0x00000A);
        look.SetColorDisabledTo(0x00000B);
        look.SetBorderColorDisabled(0x00000C);
        button = new TExtButton(&host);
        button->SetAppearance(&look);
        button->SetCaption(QStringLiteral("Go"));
        button->setGeometry(10, 10, 40, 22);
        host.show();
        // Shown and waited on until active, since focus is only given inside an active window.
        if (!QTest::qWaitForWindowActive(&host))
            ADD_FAILURE() << "the host never became active";
    }
    // First band, last band and border of the face.
    QString Face()
    {
        platform::TRecordingCanvas c;
        button->DrawButton(c);
        QString first, last, border;
        for (const QString &l : c.Log) {
            // Bands drawn in one pass: "FillStripes(...) rows=$colour*n,...".
            if (l.startsWith("FillStripes")) {
                const QStringList runs = l.section('=', 1).split(',');
                if (first.isEmpty())
                    first = runs.first().section('*', 0, 0);
                last = runs.last().section('*', 0, 0);
                continue;
            }
            if (!l.startsWith("Rectangle"))
                continue;
            if (l.contains("brush=clear")) {
                // The unfilled rectangle is the border, and its second token is "pen=$…", so
                // mid(4) skips "pen=".
                border = l.section(' ', 1, 1).mid(4);
                continue;
            }
            // A filled rectangle counts as a band. Its third token is "brush=$…", so mid(6) skips
            // "brush=".
            const QString colour = l.section(' ', 2, 2).mid(6);
            if (first.isEmpty())
                first = colour;
            last = colour;
        }
        // For example, "$00000001" becomes "01".
        return QStringLiteral("%1 %2 %3").arg(first.right(2), last.right(2), border.right(2));
    }

    // First: the application, before any widget member.
    QApplication &app = testsupport::App();
    // Time moves only on Advance, so the button's pointer poll runs exactly when the test says.
    platform::TManualTimerService timers;
    // state.Cursor is the pointer position the poll reads.
    testsupport::TInputFakes fakes;
    QWidget host;
    TExtButtonAppearance look;
    TExtButton *button = nullptr;
};

} // namespace

TEST(BarButton, TheFaceByState)
{
    ButtonFixture f;
    // Two colours from Color to ColorTo only in the normal state; the
    // pressed, down and hot faces are one colour.
    EXPECT_EQ(f.Face(), "01 02 03") << "normal: 80 bands from Color towards ColorTo";
    // Keyboard focus alone gives the hot colours.
    f.button->setFocus();
    EXPECT_TRUE(f.button->hasFocus());
    EXPECT_EQ(f.Face(), "04 04 05") << "focused: the hot colours";
    // Focus goes back to the host, so hover alone makes the next hot face.
    f.host.setFocus();
    Enter(f.button);
    EXPECT_TRUE(f.button->MouseInControl());
    EXPECT_EQ(f.Face(), "04 04 05") << "hot";
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.Face(), "06 06 07") << "pressed";
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    // A down state holds only in a group (see Groups), so the group is set first.
    f.button->SetGroupIndex(1);
    f.button->SetDown(true);
    EXPECT_EQ(f.Face(), "08 08 09") << "down";
    f.button->setEnabled(false);
    EXPECT_EQ(f.Face(), "0A 0B 0C") << "disabled: ColorDisabled towards ColorDisabledTo";
    // Without an appearance DrawButton draws nothing.
    f.button->SetAppearance(nullptr);
    platform::TRecordingCanvas c;
    f.button->DrawButton(c);
    EXPECT_TRUE(c.Log.isEmpty()) << "no appearance: no face";
}

TEST(BarButton, APointerThatLeftUnseenIsFoundByThePoll)
{
    ButtonFixture f;
    QStringList log;
    f.button->OnMouseEnter = [&](TObject *) { log << "enter"; };
    f.button->OnMouseLeave = [&](TObject *) { log << "leave"; };
    const QPoint inside = f.button->mapToGlobal(QPoint(5, 5));
    // The fake pointer sits inside, so the poll after 500 ms still sees it over the button.
    f.fakes.state.Cursor = platform::TPoint(inside.x(), inside.y());
    Enter(f.button);
    EXPECT_TRUE(f.button->MouseInControl());
    f.timers.Advance(500);
    EXPECT_TRUE(f.button->MouseInControl()) << "still over it";
    // 200 to the right, outside a 40-wide button. The next poll clears the hot state without
    // firing OnMouseLeave, and no timer is left pending.
    f.fakes.state.Cursor = platform::TPoint(inside.x() + 200, inside.y());
    f.timers.Advance(500);
    EXPECT_FALSE(f.button->MouseInControl()) << "the poll found it gone";
    EXPECT_EQ(f.Face(), "01 02 03");
    EXPECT_EQ(log, QStringList({"enter"}));
    EXPECT_EQ(f.timers.Pending(), 0) << "the poll stops";
    // A real leave event after a fresh enter does fire OnMouseLeave and leaves no poll pending.
    Enter(f.button);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.button, &leave);
    EXPECT_EQ(log, QStringList({"enter", "enter", "leave"}));
    EXPECT_EQ(f.timers.Pending(), 0);
}

TEST(BarButton, ReleasedElsewhereIsNoClick)
{
    ButtonFixture f;
    int clicks = 0;
    f.button->OnClick = [&](TObject *) { ++clicks; };
    Enter(f.button);
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    // Dragged off while held, the state drops back to absUp, and the release out there is no
    // click.
    MouseTo(f.button, QPoint(80, 5), Qt::LeftButton);
    EXPECT_EQ(f.button->State(), absUp);
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(80, 5));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.Face(), "01 02 03") << "back to normal";
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    // Once disabled, presses are ignored.
    f.button->setEnabled(false);
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1) << "disabled: presses are ignored";
}

TEST(BarButton, AClosingModalResultClosesThePopupBeforeTheClick)
{
    DropDownFixture f;
    OpenWithButtons(f, {{"Cancel", 2}, {"OK", 1}, {"Close", 8}});
    f.edit->OnDropDownFooterButtonClick = [&](TObject *, int index) {
        f.log << QStringLiteral("footer %1 open=%2").arg(index).arg(f.Open());
    };
    TExtFooter *footer = f.Popup()->Footer();
    // Set so that OnDropUp's log shows whether the text was restored or kept.
    f.edit->SetText(QStringLiteral("before"));
    f.log.clear();
    // Modal result 2 cancels. The closing sequence, with the text restored, runs before the footer
    // handler, which then sees the popup closed.
    QTest::mouseClick(footer->Button(0), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.log, QStringList({"OnBeforeDropUp", "hidden", "edit focused", "OnDropUp cancelled text=before",
                                  "footer 0 open=0"}));
    f.edit->ShowDropDown();
    f.log.clear();
    // Modal result 1 keeps the text and also closes before the handler.
    QTest::mouseClick(footer->Button(1), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_GE(f.log.size(), 2);
    EXPECT_EQ(f.log[f.log.size() - 2], QStringLiteral("OnDropUp kept text=before"));
    EXPECT_EQ(f.log.last(), QStringLiteral("footer 1 open=0"));
    f.edit->ShowDropDown();
    f.log.clear();
    QTest::mouseClick(footer->Button(2), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.log, QStringList({"footer 2 open=1"})) << "8 (close) leaves the popup open";
    EXPECT_TRUE(f.Open());
}

TEST(BarButton, EnterClosesWithoutTheClickAndTheAcceleratorClicks)
{
    DropDownFixture f;
    OpenWithButtons(f, {{"&Apply", 0}, {"OK", 1}});
    int clicks = 0;
    f.edit->OnDropDownFooterButtonClick = [&](TObject *, int) { ++clicks; };
    TExtFooter *footer = f.Popup()->Footer();
    footer->Button(1)->setFocus();
    ASSERT_TRUE(footer->Button(1)->hasFocus());
    f.log.clear();
    // Return on the focused OK button closes with modal result 1 and its text kept, but reports no
    // footer click.
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_TRUE(f.log.contains(QStringLiteral("OnDropUp kept text=")));
    EXPECT_EQ(clicks, 0) << "a keyboard click fires no OnClick";
    f.edit->ShowDropDown();
    // With focus on the hosted control, Alt+A still reaches "&Apply". That item's modal result 0
    // gives one click.
    f.hosted->setFocus();
    f.Key(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks, 1) << "the caption's accelerator clicks";
}

TEST(BarButton, Groups)
{
    ButtonFixture f;
    auto *second = new TExtButton(&f.host);
    second->SetAppearance(&f.look);
    second->setGeometry(60, 10, 40, 22);
    second->show();
    // Both in group 1: at most one of them is down.
    f.button->SetGroupIndex(1);
    second->SetGroupIndex(1);
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.button->Down());
    EXPECT_FALSE(second->Down());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(f.button->Down()) << "pressing one releases the other";
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(second->Down()) << "without AllowAllUp it stays down";
    second->SetAllowAllUp(true);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(second->Down()) << "with AllowAllUp none need be down";
    EXPECT_FALSE(f.button->Down());
    EXPECT_FALSE(f.button->AllowAllUp());
    // When a button goes down, its AllowAllUp is given to the rest of its group.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(second->Down());
    EXPECT_TRUE(f.button->AllowAllUp()) << "the others take it from the button that went down";
    // A button of no group never stays down; a check button toggles.
    auto *plain = new TExtButton(&f.host);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    plain->SetStyle(tasCheck);
    plain->SetDown(true);
    EXPECT_TRUE(plain->Down());
}

TEST(BarButton, AdaptSize)
{
    ButtonFixture f;
    f.button->AdaptSize();
    platform::TCanvas measure;
    measure.Font = f.look.Font();
    TPoint text;
    GetTextSize(measure, QStringLiteral("Go"), text);
    // The size is the caption's text size plus 8 across and 4 down.
    EXPECT_EQ(f.button->size(), QSize(text.X + 8, text.Y + 4));
    platform::TCustomImageList images(16, 16);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    images.Add(picture);
    f.button->SetCaption(QString());
    f.button->SetImages(&images);
    f.button->SetImageIndex(0);
    f.button->AdaptSize();
    // An image alone: 16 + 8 by 16 + 4.
    EXPECT_EQ(f.button->size(), QSize(24, 20));
    // A list that goes is dropped, never drawn.
    auto *gone = new platform::TCustomImageList(16, 16);
    f.button->SetImages(gone);
    // Deleting the list clears the button's reference to it.
    delete gone;
    EXPECT_EQ(f.button->Images(), nullptr);
    f.button->SetAppearance(nullptr);
    f.button->resize(33, 33);
    f.button->AdaptSize();
    EXPECT_EQ(f.button->size(), QSize(33, 33)) << "no appearance: unchanged";
}
