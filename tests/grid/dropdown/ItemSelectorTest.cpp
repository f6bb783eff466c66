// The item selector on the offscreen desktop: layout through the panel,
// hot and selected painting (recording canvas), the pointer, disabled
// items and their hints, lookup through markup, the caption-below layout,
// pictures before image-list images, visible items, scrolling into view,
// "Invalid parent", and that a selection change repaints two cells only.

#include "grid/dropdown/ExtDropDown.h"

#include "platform/core/TimerService.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include <QBuffer>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace grid;
using platform::clNone;
using platform::TObject;

namespace {

// Builds a host window with an item selector inside it and counts the selector's OnItemSelect
// reports. Members are built in declaration order, so the application exists before the host
// widget.
class SelectorFixture {
public:
    SelectorFixture()
    {
        testsupport::App();
        host.setGeometry(100, 100, 300, 240);
        selector = new TExtCustomItemSelector(&host);
        selector->setGeometry(10, 10, 200, 150);
        // Each report must come from the selector itself. selects lets a test compare report
        // counts before and after a call.
        selector->OnItemSelect = [this](TObject *sender) {
            EXPECT_EQ(sender, selector);
            ++selects;
        };
        host.show();
        // Mouse and tooltip events in the tests need a shown window. A failure here is recorded,
        // but the test still runs.
        if (!QTest::qWaitForWindowExposed(&host))
            ADD_FAILURE() << "the host never showed";
    }
    // The inner panel does the layout, hit testing and painting, so most checks go through it.
    TCustomItemSelector *Panel() const { return selector->SelectorPanel(); }
    void Add(const QString &caption, bool enabled = true, const QString &hint = QString())
    {
        TSelectorItem *item = selector->Items().Add();
        item->SetCaption(caption);
        item->SetEnabled(enabled);
        item->SetHint(hint);
    }
    // Cells of a fixed size.
    void FixedCells(int w, int h)
    {
        selector->OnItemSize = [w, h](TObject *, TSize &size) { size = TSize(w, h); };
        // Lays the items out again so the new size is in effect before the next rectangle query.
        selector->UpdateSelectorPanel();
    }
    void MoveTo(QPoint at)
    {
        // The move has no buttons and uses panel coordinates, with the global point mapped from
        // them. sendEvent is synchronous, so hot state has changed by the time this returns.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Panel()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Panel(), &move);
    }

    // First: the application, before any widget member.
    QApplication &app = testsupport::App();
    // A manual timer service: timers in the test run only when the code advances them.
    platform::TManualTimerService timers{false};
    testsupport::TInputFakes fakes;
    QWidget host;
    TExtCustomItemSelector *selector = nullptr;
    int selects = 0;
};

// The font colour and the fill of an item as painted.
QStringList Painted(TCustomItemSelector *panel, int index)
{
    // Each draw call becomes one text line, such as "FillRect(l,t,r,b) brush=$00BBGGRR". Tests
    // match these lines instead of pixels, and the item's background fill comes first.
    platform::TRecordingCanvas c;
    panel->DrawItem(index, c);
    return c.Log;
}

// An in-memory PNG of one colour, so an item's picture can be loaded from a stream with a known
// size.
QByteArray Png(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(ItemSelector, LayoutThroughThePanel)
{
    SelectorFixture f;
    int w = 0, h = 0;
    f.selector->GetSelectorPanelSize(w, h);
    // With no items the panel still asks for 100 by 50.
    EXPECT_EQ(QSize(w, h), QSize(100, 50)) << "no items";
    for (int i = 0; i < 5; ++i)
        f.Add(QStringLiteral("Item %1").arg(i));
    f.selector->SetColumns(2);
    f.FixedCells(30, 20);
    // Cells are placed row by row, 2 pixels in from the panel's corner. Index 3 is row 1, column
    // 1, so its left is 2 + 30 = 32 and its top is 2 + 20 = 22.
    EXPECT_EQ(f.Panel()->GetItemRect(0), TRect(2, 2, 32, 22));
    EXPECT_EQ(f.Panel()->GetItemRect(3), TRect(32, 22, 62, 42));
    EXPECT_EQ(f.Panel()->GetItemRect(4), TRect(2, 42, 32, 62));
    // An index past the last item gives a rectangle of -1s.
    EXPECT_EQ(f.Panel()->GetItemRect(5), TRect(-1, -1, -1, -1));
    f.selector->GetSelectorPanelSize(w, h);
    // Two columns of 30 and three rows of 20, plus 2 on each side: 60 + 4 = 64 and 60 + 4 = 64.
    EXPECT_EQ(QSize(w, h), QSize(64, 64));
    EXPECT_EQ(f.Panel()->ItemAtPos(33, 23), 3);
    // x = 63 is past column 1's right edge at 62, so no item is hit.
    EXPECT_EQ(f.Panel()->ItemAtPos(63, 3), -1);
    // Columns of 0 or less are ignored; an item's caption lays out again.
    f.selector->SetColumns(0);
    EXPECT_EQ(f.selector->Columns(), 2);
    // Without the fixed-size handler, the renamed item is measured from its caption.
    f.selector->OnItemSize = nullptr;
    f.selector->Items().Items(0)->SetCaption(QStringLiteral("A much longer caption"));
    EXPECT_GT(f.Panel()->GetItemRect(0).Width(), 30) << "measured again";
}

TEST(ItemSelector, NavigationWithoutWrapAndDisabledTargets)
{
    SelectorFixture f;
    f.selector->SelectNext();
    EXPECT_EQ(f.selector->ItemIndex(), -1) << "no items: nothing";
    EXPECT_EQ(f.selects, 0);
    f.Add("a");
    f.Add("b", false);
    f.Add("c");
    f.selector->UpdateSelectorPanel();
    // With nothing selected, the first step goes to index 0.
    f.selector->SelectNext();
    EXPECT_EQ(f.selector->ItemIndex(), 0);
    f.selector->SelectNext();
    EXPECT_EQ(f.selector->ItemIndex(), 0) << "a disabled target leaves the selection";
    f.selector->SelectLast();
    EXPECT_EQ(f.selector->ItemIndex(), 2);
    f.selector->SelectNext();
    EXPECT_EQ(f.selector->ItemIndex(), 2) << "no wrap at the end";
    f.selector->SetItemIndex(0);
    f.selector->SelectPrevious();
    EXPECT_EQ(f.selector->ItemIndex(), 0) << "no wrap at the start";
    // The hot item steps like the selection: HotNext lands on 0, and HotPrevious does not go below
    // it.
    f.selector->HotNext();
    EXPECT_EQ(f.selector->ItemHot(), 0);
    f.selector->HotPrevious();
    EXPECT_EQ(f.selector->ItemHot(), 0);
    const int before = f.selects;
    f.selector->SetItemIndex(0);
    EXPECT_EQ(f.selects, before + 1) << "selecting the selected item reports again";
}

TEST(ItemSelector, HotAndSelectedAtOncePaintSelected)
{
    SelectorFixture f;
    f.Add("one");
    f.Add("two");
    f.selector->UpdateSelectorPanel();
    TItemAppearance &a = f.selector->ItemAppearance();
    // Hot and selected get different text and fill colours, so the log shows which one wins.
    // Colours are written as $00 followed by the six hex digits of the value.
    a.SetColorSelectedText(0x0000AA);
    a.SetColorHotText(0x00AA00);
    a.SetBorderColorTop(clNone); // the plain gradient frame
    a.SetColorSelected(0x111111);
    a.SetColorSelectedTo(0x111111);
    a.SetColorHot(0x222222);
    a.SetColorHotTo(0x222222);
    a.SetBorderColor(0x333333);
    f.Panel()->SetItemHot(1);
    QStringList log = Painted(f.Panel(), 1);
    // The fill line may name either brush or rows. The \b makes the colour match exactly.
    EXPECT_TRUE(log.first().contains(QRegularExpression(R"((brush|rows)=\$00222222\b)"))) << log.first().toStdString();
    EXPECT_TRUE(log.join('\n').contains("font=$0000AA00")) << "the hot text colour";
    f.Panel()->SetItemIndex(1);
    log = Painted(f.Panel(), 1);
    EXPECT_TRUE(log.first().contains(QRegularExpression(R"((brush|rows)=\$00111111\b)"))) << "selected wins";
    EXPECT_TRUE(log.join('\n').contains("font=$000000AA"));
    EXPECT_FALSE(log.join('\n').contains("font=$0000AA00"));
    // The plain frame is drawn with the border colour and a clear brush.
    EXPECT_TRUE(log.join('\n').contains("pen=$00333333 brush=clear")) << "the frame";
    // A cell neither hot nor selected is filled with the panel's colour.
    f.selector->SetColor(0x445566);
    log = Painted(f.Panel(), 0);
    // The whole item rectangle, written as left,top,right,bottom, is filled with the panel colour.
    EXPECT_EQ(log.first(), QStringLiteral("FillRect(%1) brush=$00445566")
                               .arg(QStringLiteral("%1,%2,%3,%4")
                                        .arg(f.Panel()->GetItemRect(0).Left)
                                        .arg(f.Panel()->GetItemRect(0).Top)
                                        .arg(f.Panel()->GetItemRect(0).Right)
                                        .arg(f.Panel()->GetItemRect(0).Bottom)));
    // With the top line set, the styled selection painter.
    a.SetBorderColorTop(0xF4FEFF);
    // A top border colour other than clNone switches to another painter, which does not draw the
    // plain frame.
    log = Painted(f.Panel(), 1);
    EXPECT_FALSE(log.join('\n').contains("pen=$00333333 brush=clear"));
}

TEST(ItemSelector, ThePointerAndADisabledItem)
{
    SelectorFixture f;
    f.Add("one", true, "first");
    f.Add("two", false, "not now");
    f.FixedCells(60, 20);
    // With 60 by 20 cells starting 2 in, item 0 covers y 2 to 22 and item 1 covers y 22 to 42.
    const QPoint overOne(10, 10);
    const QPoint overTwo(10, 30);
    f.MoveTo(overOne);
    EXPECT_EQ(f.selector->ItemHot(), 0);
    EXPECT_EQ(f.Panel()->CurrentHint(), QStringLiteral("first"));
    f.MoveTo(overTwo);
    EXPECT_EQ(f.selector->ItemHot(), -1) << "a disabled item never turns hot";
    EXPECT_EQ(f.Panel()->CurrentHint(), QStringLiteral("not now")) << "but shows its hint";
    // A tooltip request over the disabled item shows that item's hint.
    QHelpEvent help(QEvent::ToolTip, overTwo, f.Panel()->mapToGlobal(overTwo));
    QCoreApplication::sendEvent(f.Panel(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("not now"));
    f.MoveTo(overOne);
    EXPECT_FALSE(QToolTip::isVisible()) << "moving to another item takes the shown hint away";
    f.MoveTo(overTwo);
    // The move first makes item 1 the current hint item again; the click is then checked against a
    // disabled target.
    QTest::mouseClick(f.Panel(), Qt::LeftButton, {}, overTwo);
    EXPECT_EQ(f.selector->ItemIndex(), -1) << "and ignores clicks";
    EXPECT_EQ(f.selects, 0);
    // Setting a disabled index from code is ignored too.
    f.selector->SetItemIndex(1);
    EXPECT_EQ(f.selector->ItemIndex(), -1);
    QTest::mouseClick(f.Panel(), Qt::RightButton, {}, overOne);
    EXPECT_EQ(f.selector->ItemIndex(), 0) << "any button selects";
    EXPECT_EQ(f.selects, 1);
    f.MoveTo(overOne);
    EXPECT_EQ(f.selector->ItemHot(), 0);
    // y = 200 lies below every item.
    f.MoveTo(QPoint(10, 200));
    EXPECT_EQ(f.selector->ItemHot(), -1) << "off the items";
    f.MoveTo(overOne);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.Panel(), &leave);
    EXPECT_EQ(f.selector->ItemHot(), -1) << "leaving the panel";
}

TEST(ItemSelector, LookupThroughMarkup)
{
    SelectorFixture f;
    f.Add("<b>Alpha</b>");
    f.Add("  <font color=\"clRed\">Red</font> wine");
    f.Add("re-do");
    f.selector->UpdateSelectorPanel();
    // Markup is stripped and leading spaces skipped, so item 1 reads "Red wine" and matches before
    // "re-do". "Alpha" does not start with RE.
    EXPECT_TRUE(f.selector->LookupItem(QStringLiteral("RE")));
    EXPECT_EQ(f.selector->ItemIndex(), 1);
    EXPECT_TRUE(f.selector->LookupItem(QStringLiteral("RE-")));
    EXPECT_EQ(f.selector->ItemIndex(), 2);
    EXPECT_FALSE(f.selector->LookupItem(QStringLiteral("re"))) << "the text is given in upper case";
    EXPECT_FALSE(f.selector->LookupItem(QStringLiteral("ZZ")));
    // An empty key matches nothing and leaves the selection at 2.
    EXPECT_FALSE(f.selector->LookupItem(QString()));
    EXPECT_EQ(f.selector->ItemIndex(), 2);
}

TEST(ItemSelector, CaptionBelowAColourBox)
{
    SelectorFixture f;
    // Colour boxes, with the caption laid out below the box.
    f.selector->SetSelectorType(stColor);
    f.selector->SetItemLayout(ilCaptionBottom);
    TSelectorItem *item = f.selector->Items().Add();
    item->SetColor(0x00C0FF);
    item->SetCaption(QStringLiteral("Gold"));
    f.selector->UpdateSelectorPanel();
    const TRect r = f.Panel()->GetItemRect(0);
    const QStringList log = Painted(f.Panel(), 0);
    // The box at the top centre of the cell (inner margins 4).
    const int boxLeft = r.Left + 4 + (r.Width() - 8 - 14) / 2;
    const int boxTop = r.Top + 4;
    const QString box = QStringLiteral("Rectangle(%1,%2,%3,%4) pen=$00000000 brush=$0000C0FF")
                            .arg(boxLeft)
                            .arg(boxTop)
                            .arg(boxLeft + 14)
                            .arg(boxTop + 14);
    EXPECT_TRUE(log.contains(box)) << log.join('\n').toStdString();
    // The caption starts 14 + the caption gap below the box's top.
    const QString text = log.filter("Gold").value(0);
    ASSERT_FALSE(text.isEmpty()) << log.join('\n').toStdString();
    // The caption's top is logged as a comma-delimited field. Here it is the box's top plus 14
    // plus a gap of 4.
    EXPECT_TRUE(text.contains(QStringLiteral(",%1,").arg(boxTop + 14 + 4))) << text.toStdString();
}

TEST(ItemSelector, APictureComesBeforeTheImageListImage)
{
    SelectorFixture f;
    platform::TCustomImageList images(16, 16);
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    images.Add(blue);
    f.selector->SetImages(&images);
    TSelectorItem *pictured = f.selector->Items().Add();
    // Item 0 has both an image-list index and a loaded 10 by 12 picture; item 1 has only the
    // index.
    pictured->SetImageIndex(0);
    QByteArray png = Png(10, 12, Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    pictured->Image().LoadFromStream(&buffer);
    // The PNG bytes must have loaded before the drawing checks mean anything.
    ASSERT_FALSE(pictured->Image().Empty());
    TSelectorItem *listed = f.selector->Items().Add();
    listed->SetImageIndex(0);
    f.selector->UpdateSelectorPanel();
    QStringList log = Painted(f.Panel(), 0);
    // The picture is drawn exactly once, and the 16 by 16 list image is not drawn at all.
    EXPECT_EQ(log.filter(QRegularExpression("^Draw\\(.*10x12")).size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log.filter("16x16").isEmpty()) << "not the image-list image";
    log = Painted(f.Panel(), 1);
    EXPECT_EQ(log.filter("DrawImage(").size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log.filter("DrawImage(").value(0).contains("16x16"));
    // An image list that goes is dropped.
    auto *gone = new platform::TCustomImageList(16, 16);
    f.selector->SetImages(gone);
    EXPECT_EQ(f.selector->Images(), gone);
    delete gone;
    // Deleting the image list clears the selector's pointer to it.
    EXPECT_EQ(f.selector->Images(), nullptr);
    Painted(f.Panel(), 1); // draws without it
}

TEST(ItemSelector, VisibleItemsAndScrollingIntoView)
{
    SelectorFixture f;
    f.selector->resize(150, 100);
    for (int i = 0; i < 40; ++i)
        f.Add(QStringLiteral("Item %1").arg(i));
    f.selector->SetColumns(3);
    f.FixedCells(40, 24);
    // Three columns times four whole rows of 24 fit in the client area.
    EXPECT_EQ(f.selector->GetVisibleItemCount(), 12);
    f.selector->OnItemSize = [](TObject *, TSize &size) { size = TSize(40, 0); };
    f.selector->UpdateSelectorPanel();
    EXPECT_EQ(f.selector->GetVisibleItemCount(), 0) << "no division by a height of 0";

    // Forty items of 24 in one column overflow the height, so the vertical bar shows.
    f.selector->SetColumns(1);
    f.FixedCells(120, 24);
    platform::TControlScrollBar &bar = f.selector->VertScrollBar();
    ASSERT_TRUE(bar.IsScrollBarVisible());
    EXPECT_TRUE(bar.Tracking()) << "the position follows the thumb";
    const int client = f.selector->ClientHeight();
    f.selector->SetItemIndex(10);
    const TRect r10 = f.Panel()->GetItemRect(10);
    // Selecting below the view scrolls just far enough for the item's bottom to meet the client's
    // bottom.
    EXPECT_EQ(bar.Position(), r10.Bottom - client) << "the item's bottom at the client's bottom";
    f.selector->SetItemIndex(3);
    EXPECT_EQ(bar.Position(), f.Panel()->GetItemRect(3).Top) << "the item's top at the client's top";
    bar.SetMargin(5);
    f.selector->SetItemIndex(20);
    // The bar's margin of 5 is added below the item.
    EXPECT_EQ(bar.Position(), f.Panel()->GetItemRect(20).Bottom + 5 - client);
    const int position = bar.Position();
    f.selector->SetItemIndex(19);
    EXPECT_EQ(bar.Position(), position) << "shows already";
    f.selector->SelectFirst();
    // Selecting the first item scrolls back to 0.
    EXPECT_EQ(bar.Position(), 0);
    f.selector->HotNext();
    f.selector->SelectLast();
    // Moving the hot item first does not stop SelectLast from scrolling to item 39's bottom plus
    // the margin.
    EXPECT_EQ(bar.Position(), f.Panel()->GetItemRect(39).Bottom + 5 - client);
    EXPECT_FALSE(f.selector->LookupItem(QStringLiteral("NONE")));
}

TEST(ItemSelector, OnlyTheSelectorMakesItsPanel)
{
    testsupport::App();
    platform::TComponent stranger;
    try {
        // The panel can only be created with a selector as its owner. Any other owner, and a null
        // one, throw "Invalid parent".
        TCustomItemSelector panel(&stranger);
        ADD_FAILURE() << "made for a stranger";
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid parent"));
    }
    EXPECT_THROW(TCustomItemSelector(nullptr), platform::Exception);
}

namespace {

// Records the rectangle of every paint event the panel gets. Returning false lets painting go on.
struct PaintRects : QObject {
    QList<QRect> Rects;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Rects << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};

} // namespace

TEST(ItemSelector, ASelectionChangeRepaintsTwoCellsOnly)
{
    SelectorFixture f;
    for (int i = 0; i < 6; ++i)
        f.Add(QStringLiteral("Item %1").arg(i));
    f.selector->SetColumns(2);
    f.FixedCells(60, 22);
    f.selector->SetItemIndex(0);
    // Flushes pending paints so the filter sees only what the next change causes.
    QCoreApplication::processEvents();
    PaintRects paints;
    f.Panel()->installEventFilter(&paints);
    // The new cell is repainted synchronously, and the old cell is queued for the next pass of the
    // event loop.
    f.selector->SetItemIndex(3);
    EXPECT_EQ(paints.Rects, QList<QRect>({platform::ToQRect(f.Panel()->GetItemRect(3))}))
        << "the new cell at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Rects, QList<QRect>({platform::ToQRect(f.Panel()->GetItemRect(3)),
                                          platform::ToQRect(f.Panel()->GetItemRect(0))}))
        << "then the old one";
    paints.Rects.clear();
    // (70, 30) is in column 1 (x 62 to 122) and row 1 (y 24 to 46). (10, 50) is in column 0 and
    // row 2 (y 46 to 68).
    f.MoveTo(QPoint(70, 30)); // item 3
    f.MoveTo(QPoint(10, 50)); // item 4
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Rects, QList<QRect>({platform::ToQRect(f.Panel()->GetItemRect(3)),
                                          platform::ToQRect(f.Panel()->GetItemRect(4)),
                                          platform::ToQRect(f.Panel()->GetItemRect(3))}))
        << "hot tracking: each new cell at once, the old one later";
    // The filter is removed before paints goes out of scope.
    f.Panel()->removeEventFilter(&paints);
}
