/*
 * Tests three colour pickers: a hexagon cube, a spectrum image with an eyedropper pointer, and a
 * palette of colour boxes. Each is driven on a shown widget through QTest mouse events. Each
 * helper flushes pending events, so hot cells, selections and repaints are settled before an
 * assertion. Results are read three ways: from the panels' state, from pixels of grab(), and from
 * a recording canvas that logs each drawing call as text. OnSelect, OnItemSelect and FOnShouldHide
 * are replaced by counters to check how often each fires and with which sender.
 */
#include "grid/dropdown/ColorPanels.h"

#include "platform/controls/Cursors.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

using namespace grid;
using platform::TColor;

namespace {

// Converts a QRgb pixel through TColorFromRGB, so pixels compare directly with the TColor values
// the panels report.
TColor PixelOf(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return platform::TColorFromRGB(qRed(p), qGreen(p), qBlue(p));
}

// Every shown panel gets the background 0xF0F0F0, which later checks expect wherever no cell or
// box is painted. It is moved, shown and flushed so that it is laid out before use.
template <class Panel> std::unique_ptr<Panel> ShownPanel()
{
    testsupport::App();
    auto panel = std::make_unique<Panel>();
    panel->SetColor(0xF0F0F0);
    panel->move(40, 40);
    panel->show();
    QCoreApplication::processEvents();
    return panel;
}

// The processEvents call lets the press handler and any repaint run before the caller asserts.
void Press(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, {}, at);
    QCoreApplication::processEvents();
}

void Release(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(w, button, {}, at);
    QCoreApplication::processEvents();
}

void Move(QWidget *w, QPoint at)
{
    QTest::mouseMove(w, at);
    QCoreApplication::processEvents();
}

// Cell centres come from Cells() in panel coordinates, so clicks and pixel reads follow the
// panel's own layout.
QPoint CenterOf(const TExtColorCubePanel &cube, int cell)
{
    const TPoint c = cube.Cells()[std::size_t(cell)].Center;
    return QPoint(c.X, c.Y);
}

} // namespace

// ================================================================ the cube

TEST(ColorCubePanel, DefaultsAndCellsByColour)
{
    // With nothing selected, the index and hot index are -1 and the colour is clNone. 91,80 falls
    // in cell 64, while the corner 0,0 lies in no cell.
    testsupport::App();
    TExtColorCubePanel cube;
    EXPECT_EQ(cube.SelectedColor(), platform::clNone);
    EXPECT_EQ(cube.SelectedIndex(), -1);
    EXPECT_EQ(cube.HotIndex(), -1);
    EXPECT_TRUE(cube.ShowRGBHint());
    EXPECT_TRUE(cube.ShowHint());
    EXPECT_EQ(cube.CubeSize(), TPoint(6, 3));
    EXPECT_EQ(cube.CubeCellAtPos(91, 80), 64);
    EXPECT_EQ(cube.CubeCellAtPos(0, 0), -1);
    EXPECT_TRUE(cube.PtInCubeCell(1, TPoint(61, 20)));
    EXPECT_FALSE(cube.PtInCubeCell(0, TPoint(0, 0)));

    // A colour found in the cube selects its cell (118). An unknown colour clears the index but is
    // still kept as the selected colour.
    cube.SetSelectedColor(0x0000FF);
    EXPECT_EQ(cube.SelectedIndex(), 118);
    cube.SetSelectedColor(0x123456);
    EXPECT_EQ(cube.SelectedIndex(), -1);
    EXPECT_EQ(cube.SelectedColor(), 0x123456);
    // An explicit cell wins over the colour.
    cube.SetSelection(0xFFFFFF, 3);
    EXPECT_EQ(cube.SelectedIndex(), 3);

    // Turning the RGB hint off turns ShowHint off too. After the resize to 10 by 10, the panel
    // still reports 182 by 160.
    cube.SetShowRGBHint(false);
    EXPECT_FALSE(cube.ShowHint());
    cube.resize(10, 10);
    cube.ResetHotCell();
    EXPECT_EQ(cube.size(), QSize(182, 160));
}

TEST(ColorCubePanel, PixelsAtCellCentresAndTheFrames)
{
    auto cube = ShownPanel<TExtColorCubePanel>();
    cube->ResetHotCell();
    cube->SetSelectedColor(0xFFFFFF); // cell 64
    Move(cube.get(), CenterOf(*cube, 2));
    ASSERT_EQ(cube->HotIndex(), 2);
    const QImage shot = cube->grab().toImage();
    // Samples every seventh cell and checks that the pixel at its centre is the cell's own Color.
    for (int cell = 1; cell <= kCubeCellCount; cell += 7) {
        const QPoint c = CenterOf(*cube, cell);
        EXPECT_EQ(PixelOf(shot, c.x(), c.y()), cube->Cells()[std::size_t(cell)].Color) << "cell " << cell;
    }
    // Between the rows' hexagons the panel shows through.
    EXPECT_EQ(PixelOf(shot, 2, 2), 0xF0F0F0);
    // The selected cell: a black hexagon around a white one; the hot cell
    // the same in red; their vertical sides 5 and 4 right of the centre.
    const QPoint selected = CenterOf(*cube, 64);
    EXPECT_EQ(PixelOf(shot, selected.x() + 5, selected.y()), platform::clBlack);
    EXPECT_EQ(PixelOf(shot, selected.x() + 4, selected.y()), platform::clWhite);
    const QPoint hot = CenterOf(*cube, 2);
    EXPECT_EQ(PixelOf(shot, hot.x() + 5, hot.y()), platform::clRed);
    EXPECT_EQ(PixelOf(shot, hot.x() + 4, hot.y()), platform::clWhite);
    EXPECT_EQ(PixelOf(shot, hot.x(), hot.y()), 0x996633);

    // Hot and selected at once: the selected frame lies on top.
    Move(cube.get(), selected);
    const QImage both = cube->grab().toImage();
    EXPECT_EQ(cube->HotIndex(), 64);
    EXPECT_EQ(PixelOf(both, selected.x() + 5, selected.y()), platform::clBlack);
    // Cell 2 lost its hot frame.
    EXPECT_EQ(PixelOf(both, hot.x() + 5, hot.y()), 0x996633);
}

TEST(ColorCubePanel, MovingBetweenCellsTellsTheHotColour)
{
    auto cube = ShownPanel<TExtColorCubePanel>();
    cube->ResetHotCell();
    Move(cube.get(), CenterOf(*cube, 1));
    // The hint lists the hot cell's red, green and blue values, with two blanks after each comma.
    EXPECT_EQ(cube->Hint(), QStringLiteral("Red: 0,  Green: 51,  Blue: 102"));
    // A hint that shows is taken away so the next one can appear.
    QToolTip::showText(cube->mapToGlobal(QPoint(0, 0)), cube->Hint(), cube.get());
    ASSERT_TRUE(QToolTip::isVisible());
    Move(cube.get(), CenterOf(*cube, 2));
    EXPECT_EQ(cube->HotIndex(), 2);
    EXPECT_EQ(cube->Hint(), QStringLiteral("Red: 51,  Green: 102,  Blue: 153"));
    EXPECT_FALSE(QToolTip::isVisible());
    // The hint asked now is the cell's.
    QHelpEvent help(QEvent::ToolTip, CenterOf(*cube, 2), cube->mapToGlobal(CenterOf(*cube, 2)));
    QCoreApplication::sendEvent(cube.get(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Red: 51,  Green: 102,  Blue: 153"));
    QToolTip::hideText();

    // Off every cell: no hint, the hot cell stays.
    Move(cube.get(), QPoint(2, 2));
    EXPECT_EQ(cube->Hint(), QString());
    EXPECT_EQ(cube->HotIndex(), 2);

    // Without the RGB hint the text stays as it was.
    cube->SetShowRGBHint(false);
    Move(cube.get(), CenterOf(*cube, 3));
    EXPECT_EQ(cube->HotIndex(), 3);
    EXPECT_EQ(cube->Hint(), QString());
}

TEST(ColorCubePanel, AClickSelectsTheCellAndReportsIt)
{
    auto cube = ShownPanel<TExtColorCubePanel>();
    cube->ResetHotCell();
    int selects = 0;
    int hides = 0;
    cube->OnSelect = [&](platform::TObject *s) {
        EXPECT_EQ(s, cube.get());
        ++selects;
    };
    // A press 3 pixels off the centre still lands inside the hexagon. It selects cell 64 and
    // reports with the panel as sender.
    Press(cube.get(), CenterOf(*cube, 64) + QPoint(3, 0));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(cube->SelectedIndex(), 64);
    EXPECT_EQ(cube->SelectedColor(), 0xFFFFFF);
    Release(cube.get(), CenterOf(*cube, 64)); // nothing listens: nothing happens
    // The selected cell again, with the right button: again.
    Press(cube.get(), CenterOf(*cube, 64), Qt::RightButton);
    EXPECT_EQ(selects, 2);
    Release(cube.get(), CenterOf(*cube, 64), Qt::RightButton);
    // Another cell; then off the cells: nothing.
    Press(cube.get(), CenterOf(*cube, 118));
    EXPECT_EQ(cube->SelectedIndex(), 118);
    EXPECT_EQ(cube->SelectedColor(), 0x0000FF);
    Release(cube.get(), CenterOf(*cube, 118));
    // A press outside any cell selects nothing and leaves the count at 3, where cell 118's press
    // put it. Only the release afterwards reaches the newly installed FOnShouldHide.
    Press(cube.get(), QPoint(1, 1));
    EXPECT_EQ(selects, 3);
    EXPECT_EQ(cube->SelectedIndex(), 118);
    cube->FOnShouldHide = [&](platform::TObject *s) {
        EXPECT_EQ(s, cube.get());
        ++hides;
    };
    Release(cube.get(), QPoint(1, 1));
    EXPECT_EQ(hides, 1);
    const QImage shot = cube->grab().toImage();
    const QPoint old = CenterOf(*cube, 64);
    // Cell 64's colour is white, so a white pixel where its frame was shows that the frame is
    // gone.
    EXPECT_EQ(PixelOf(shot, old.x() + 5, old.y()), 0xFFFFFF) << "the old cell lost its frame";
}

// ================================================================ the spectrum

TEST(ColorSpectrumPanel, LayoutPictureAndPointer)
{
    auto panel = ShownPanel<TExtColorSpectrumPanel>();
    // Before any pick the selected colour is white and the hot colour clNone. ArrangeSwatches lays
    // out the 128 by 128 image at 11,10, with the two swatches below it given as left, top, right
    // and bottom.
    EXPECT_EQ(panel->SelectedColor(), platform::clWhite);
    EXPECT_EQ(panel->HotColor(), platform::clNone);
    panel->ArrangeSwatches();
    EXPECT_EQ(panel->size(), QSize(150, 174));
    EXPECT_EQ(panel->SpectrumImage()->geometry(), QRect(11, 10, 128, 128));
    EXPECT_EQ(panel->SelectedRect(), TRect(10, 146, 73, 166));
    EXPECT_EQ(panel->HotRect(), TRect(77, 146, 140, 166));
    EXPECT_EQ(panel->SpectrumImage()->Picture(), MakeSpectrumImage());

    // The image's pointer is the eyedropper bitmap, with its hot spot at 1,30.
    const QCursor pointer = panel->SpectrumImage()->cursor();
    EXPECT_EQ(pointer.shape(), Qt::BitmapCursor);
    EXPECT_EQ(pointer.hotSpot(), QPoint(1, 30));
    EXPECT_EQ(panel->SpectrumImage()->Cursor(), kEyedropperCursor);
    EXPECT_EQ(platform::CursorOf(kEyedropperCursor).hotSpot(), QPoint(1, 30));

    QCoreApplication::processEvents();
    const QImage shot = panel->grab().toImage();
    // The image's corners, its white and grey frames, the selected swatch
    // in white, and the hot swatch of no colour: its frames alone.
    EXPECT_EQ(PixelOf(shot, 11, 10), 0xFFFFFF);
    EXPECT_EQ(PixelOf(shot, 11, 137), 0x000000);
    EXPECT_EQ(PixelOf(shot, 10, 9), platform::clWhite);
    EXPECT_EQ(PixelOf(shot, 9, 8), 0x808080);
    EXPECT_EQ(PixelOf(shot, 139, 138), platform::clWhite);
    EXPECT_EQ(PixelOf(shot, 40, 156), platform::clWhite);
    EXPECT_EQ(PixelOf(shot, 9, 145), 0x808080);
    EXPECT_EQ(PixelOf(shot, 77, 146), platform::clWhite);
    EXPECT_EQ(PixelOf(shot, 76, 145), 0x808080);
    EXPECT_EQ(PixelOf(shot, 100, 156), 0xF0F0F0);
}

TEST(ColorSpectrumPanel, APressBeforeAnyMoveTakesTheColourUnderIt)
{
    auto panel = ShownPanel<TExtColorSpectrumPanel>();
    panel->ArrangeSwatches();
    int selects = 0;
    panel->OnSelect = [&](platform::TObject *) { ++selects; };
    QWidget *image = panel->SpectrumImage();
    // A press with no earlier move reads the colour under the pointer, selects it, reports once,
    // and sets the hot colour to the same value.
    Press(image, QPoint(0, 64));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(panel->SelectedColor(), 0x0000FF);
    EXPECT_EQ(panel->HotColor(), 0x0000FF);
    Release(image, QPoint(0, 64));

    // Moves change only the hot colour; the selection stays until the next press.
    Move(image, QPoint(64, 0));
    EXPECT_EQ(panel->HotColor(), 0xFFFFFF);
    Move(image, QPoint(42, 64));
    EXPECT_EQ(panel->HotColor(), SpectrumColorAt(42, 64));
    EXPECT_EQ(panel->SelectedColor(), 0x0000FF);
    Press(image, QPoint(42, 64));
    EXPECT_EQ(panel->SelectedColor(), SpectrumColorAt(42, 64));
    EXPECT_EQ(selects, 2);
    QCoreApplication::processEvents();
    const QImage shot = panel->grab().toImage();
    // After the second pick both swatches show the picked colour: the selected one at 40,156 and
    // the hot one at 100,156.
    EXPECT_EQ(PixelOf(shot, 40, 156), SpectrumColorAt(42, 64));
    EXPECT_EQ(PixelOf(shot, 100, 156), SpectrumColorAt(42, 64));

    // Releases report to FOnShouldHide, on the image and on the panel.
    int hides = 0;
    panel->FOnShouldHide = [&](platform::TObject *s) {
        EXPECT_EQ(s, panel.get());
        ++hides;
    };
    Release(image, QPoint(42, 64));
    // The press on the panel outside the image picks nothing, but its release still reports to
    // FOnShouldHide, bringing the count to 2.
    Press(panel.get(), QPoint(2, 2));
    Release(panel.get(), QPoint(2, 2));
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(selects, 2) << "a press outside the image picks nothing";
}

// ================================================================ the discrete selector

namespace {

std::unique_ptr<TCustomColorSelector> PaletteSelector()
{
    // Loads the default palette and lays it out before flushing events, so the first paint already
    // shows the 60 boxes.
    auto selector = ShownPanel<TCustomColorSelector>();
    selector->LoadDefaultPalette();
    selector->UpdateLayout();
    QCoreApplication::processEvents();
    return selector;
}

} // namespace

TEST(ColorSelector, DefaultsPaletteAndLayout)
{
    testsupport::App();
    TCustomColorSelector s;
    EXPECT_EQ(s.ItemIndex(), -1);
    EXPECT_EQ(s.ItemHot(), -1);
    EXPECT_EQ(s.Columns(), 10);
    EXPECT_EQ(s.ColumnGap(), 4);
    EXPECT_EQ(s.ColorBoxWidth(), 12);
    EXPECT_EQ(s.ColorBoxHeight(), 12);
    EXPECT_EQ(s.ItemColorStyle(), scOffice2007);
    EXPECT_EQ(s.SelectedColor(), platform::clNone);
    s.UpdateLayout();
    // Empty, the selector is 100 by 50; with the 60-box palette it is 165 by 84. Box 11 sits at
    // row 1, column 1: left 4 + 16 = 20 and top 4 + 12 + 4 = 20, each 12 wide and high.
    EXPECT_EQ(s.size(), QSize(100, 50));
    s.LoadDefaultPalette();
    EXPECT_EQ(s.Items().Count(), 60);
    s.UpdateLayout();
    EXPECT_EQ(s.size(), QSize(165, 84));
    EXPECT_EQ(s.GetItemRect(11), TRect(20, 20, 32, 32));
    // An index past the last box yields a rect of all -1. ItemAtPos treats the right edge as
    // outside, so x 32 misses box 11.
    EXPECT_EQ(s.GetItemRect(60), TRect(-1, -1, -1, -1));
    EXPECT_EQ(s.ItemAtPos(20, 20), 11);
    EXPECT_EQ(s.ItemAtPos(32, 20), -1) << "the right edge lies outside";
    EXPECT_EQ(s.ItemAtPos(2, 2), -1);
    // A setter with a new value lays out again.
    s.SetColumns(20);
    EXPECT_EQ(s.size(), QSize(4 + 19 * 16 + 12 + 5, 4 + 12 + 4 + 12 + 12 + 4)); // 3 rows: the first with its gap
    s.SetColumns(10);

    // The named styles share the default frame colours; scCustom keeps them.
    s.ColorBoxAppearance().BorderColor = 0x112233;
    s.SetItemColorStyle(scCustom);
    EXPECT_EQ(s.ColorBoxAppearance().BorderColor, 0x112233);
    s.SetItemColorStyle(scWindows7);
    EXPECT_EQ(s.ColorBoxAppearance().BorderColor, 0xC5C5C5);
    EXPECT_EQ(s.ColorBoxAppearance().OuterBorderColorSelected, 0x0000FF);
}

TEST(ColorSelector, SelectingByColour)
{
    auto s = PaletteSelector();
    int selects = 0;
    s->OnItemSelect = [&](platform::TObject *) { ++selects; };
    // Colour 0x7F7F7F appears in boxes 11 and 50; the search takes the first one and reports once.
    s->SetSelectedColor(0x7F7F7F); // also box 50: the first wins
    EXPECT_EQ(s->ItemIndex(), 11);
    EXPECT_EQ(selects, 1);
    // An unknown colour clears the index, keeps the colour and does not report. Repeating it does
    // not report either.
    s->SetSelectedColor(0x123456);
    EXPECT_EQ(s->ItemIndex(), -1);
    EXPECT_EQ(s->SelectedColor(), 0x123456);
    EXPECT_EQ(selects, 1);
    s->SetSelectedColor(0x123456);
    EXPECT_EQ(selects, 1);
    // Selecting a box gives its colour; the same box again reports again.
    s->SetItemIndex(3);
    EXPECT_EQ(s->SelectedColor(), 0x7D491F);
    s->SetItemIndex(3);
    EXPECT_EQ(selects, 3);
    // Index 60 is past the last box and is ignored; -1 deselects without a report.
    s->SetItemIndex(60);
    EXPECT_EQ(s->ItemIndex(), 3);
    s->SetItemIndex(-1);
    EXPECT_EQ(s->ItemIndex(), -1);
    EXPECT_EQ(selects, 3);
    s->SetSelectedColor(platform::clNone);
    EXPECT_EQ(s->ItemIndex(), -1);
}

TEST(ColorSelector, HandleKeyRows)
{
    auto s = PaletteSelector();
    using namespace platform;
    struct Row {
        int start;
        quint16 key;
        bool editorEnabled, droppedDown;
        int expected;
    };
    // 60 boxes in 10 columns. Home and PageUp go to 0, End and PageDown to 59. Left and Right do
    // nothing while the editor is enabled and the list is closed. Up and Down step by one when
    // closed and by a row of 10 when dropped, without wrapping at either end. From -1 both go to
    // 0. Return, Space and Insert change nothing.
    const Row rows[] = {
        {25, VK_PRIOR, false, true, 0},   {25, VK_HOME, true, false, 0},
        {25, VK_NEXT, false, false, 59},  {25, VK_END, true, true, 59},
        {25, VK_LEFT, false, false, 24},  {25, VK_LEFT, true, false, 25},
        {25, VK_LEFT, true, true, 24},    {25, VK_RIGHT, true, false, 25},
        {25, VK_RIGHT, false, true, 26},  {0, VK_LEFT, false, true, 0},
        {59, VK_RIGHT, false, true, 59},  {25, VK_UP, false, false, 24},
        {25, VK_DOWN, false, false, 26},  {25, VK_UP, false, true, 15},
        {25, VK_DOWN, false, true, 35},   {5, VK_UP, false, true, 5},
        {55, VK_DOWN, false, true, 55},   {-1, VK_UP, false, true, 0},
        {-1, VK_DOWN, false, true, 0},    {-1, VK_DOWN, false, false, 0},
        {25, VK_RETURN, false, true, 25}, {25, VK_SPACE, false, true, 25},
        {25, VK_INSERT, false, true, 25},
    };
    for (const Row &r : rows) {
        s->SetItemIndex(r.start);
        int selects = 0;
        // A fresh counter is installed for each row, and the callback is cleared before the next
        // row's SetItemIndex. Otherwise that call would report into a lambda whose captured
        // selects no longer exists.
        s->OnItemSelect = [&](TObject *) { ++selects; };
        s->HandleKey(r.key, r.editorEnabled, r.droppedDown);
        EXPECT_EQ(s->ItemIndex(), r.expected) << "from " << r.start << " key " << r.key;
        EXPECT_EQ(selects, r.expected != r.start ? 1 : 0) << "from " << r.start << " key " << r.key;
        s->OnItemSelect = nullptr;
    }
    // A disabled selector takes no key.
    s->SetItemIndex(25);
    // With the widget disabled, Home leaves the index at 25.
    s->setEnabled(false);
    s->HandleKey(VK_HOME, false, true);
    EXPECT_EQ(s->ItemIndex(), 25);
}

TEST(ColorSelector, BorderLinesByPositionAndFrames)
{
    auto s = PaletteSelector();
    platform::TRecordingCanvas canvas;
    // Box 0 stands alone, 10 tops a strip, 20 is in its middle, 50 ends it.
    const std::pair<int, QStringList> expected[] = {
        {0, {"MoveTo(4,16)", "LineTo(4,4) pen=$00C5C5C5", "LineTo(16,4) pen=$00C5C5C5", "LineTo(16,16) pen=$00C5C5C5",
             "LineTo(4,16) pen=$00C5C5C5"}},
        {10, {"MoveTo(4,32)", "LineTo(4,20) pen=$00C5C5C5", "LineTo(16,20) pen=$00C5C5C5",
              "LineTo(16,32) pen=$00C5C5C5"}},
        {20, {"MoveTo(4,32)", "LineTo(4,44) pen=$00C5C5C5", "MoveTo(16,32)", "LineTo(16,44) pen=$00C5C5C5"}},
        {50, {"MoveTo(4,68)", "LineTo(4,80) pen=$00C5C5C5", "LineTo(16,80) pen=$00C5C5C5", "MoveTo(16,68)",
              "LineTo(16,81) pen=$00C5C5C5"}},
    };
    for (const auto &[box, lines] : expected) {
        canvas.Log.clear();
        s->DrawColorBox(box, canvas);
        ASSERT_GE(canvas.Log.size(), 1) << "box " << box;
        // The fill first, then the border.
        EXPECT_TRUE(canvas.Log.first().startsWith(QStringLiteral("Rectangle"))) << canvas.Log.first().toStdString();
        EXPECT_EQ(canvas.Log.mid(1), lines) << "box " << box << ": " << canvas.Log.join(" | ").toStdString();
    }

    // Hot and selected at once: the selected frame, and no thin border.
    s->SetItemIndex(11);
    s->SetItemHot(11);
    canvas.Log.clear();
    s->DrawColorBox(11, canvas);
    // When a box is hot and selected, the log holds three entries: the fill, the selected outer
    // frame and the inner frame, with no thin border.
    EXPECT_EQ(canvas.Log.size(), 3) << canvas.Log.join(" | ").toStdString();
    EXPECT_TRUE(canvas.Log.value(1).contains(QStringLiteral("pen=$000000FF"))) << canvas.Log.value(1).toStdString();
    EXPECT_TRUE(canvas.Log.value(2).contains(QStringLiteral("pen=$0094E2FF"))) << canvas.Log.value(2).toStdString();
    QCoreApplication::processEvents();
    QImage shot = s->grab().toImage();
    // Box 11 spans 20 to 32: the outer frame sits at 20,20, the inner at 21,21, and the box's own
    // colour at its middle.
    EXPECT_EQ(PixelOf(shot, 20, 20), 0x0000FF);
    EXPECT_EQ(PixelOf(shot, 21, 21), 0x94E2FF);
    EXPECT_EQ(PixelOf(shot, 25, 25), 0x7F7F7F);
    // Hot only.
    s->SetItemHot(12);
    QCoreApplication::processEvents();
    shot = s->grab().toImage();
    // Box 12 starts at x 36, and being hot only, its outer and inner frames show there.
    EXPECT_EQ(PixelOf(shot, 36, 20), 0x3694F2);
    EXPECT_EQ(PixelOf(shot, 37, 21), 0x94E2FF);
    // A box of no colour: its border alone.
    s->Items().Items(0)->SetColor(platform::clNone);
    canvas.Log.clear();
    s->DrawColorBox(0, canvas);
    EXPECT_TRUE(canvas.Log.first().startsWith(QStringLiteral("MoveTo"))) << canvas.Log.join(" | ").toStdString();
    QCoreApplication::processEvents();
    s->Invalidate();
    QCoreApplication::processEvents();
    shot = s->grab().toImage();
    EXPECT_EQ(PixelOf(shot, 8, 8), 0xF0F0F0);
    EXPECT_EQ(PixelOf(shot, 4, 8), 0xC5C5C5);
}

TEST(ColorSelector, TheMouseMakesHotAndSelects)
{
    auto s = PaletteSelector();
    int selects = 0;
    s->OnItemSelect = [&](platform::TObject *) { ++selects; };
    // Moving over a box makes it hot; moving off every box sets the hot index to -1.
    Move(s.get(), QPoint(25, 25));
    EXPECT_EQ(s->ItemHot(), 11);
    Move(s.get(), QPoint(2, 2));
    EXPECT_EQ(s->ItemHot(), -1);
    Press(s.get(), QPoint(25, 25));
    EXPECT_EQ(s->ItemIndex(), 11);
    EXPECT_EQ(selects, 1);
    Release(s.get(), QPoint(25, 25));
    Press(s.get(), QPoint(25, 25), Qt::RightButton);
    EXPECT_EQ(selects, 2) << "the selected box again";
    Release(s.get(), QPoint(25, 25), Qt::RightButton);
    // x 33 falls in the gap after box 11 (right edge 32, next box at 36), so the press selects
    // nothing.
    Press(s.get(), QPoint(33, 25)); // between two boxes
    EXPECT_EQ(selects, 2);
    EXPECT_EQ(s->ItemIndex(), 11);
    Release(s.get(), QPoint(33, 25));
    // Wheel-like stepping of the hot box.
    s->SetItemHot(-1);
    s->HotNext();
    EXPECT_EQ(s->ItemHot(), 0);
    s->HotPrevious();
    EXPECT_EQ(s->ItemHot(), 0);
    s->HotNext();
    EXPECT_EQ(s->ItemHot(), 1);
}
