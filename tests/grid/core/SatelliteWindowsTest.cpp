// The grid's satellite windows on a shown grid: the floating footer's
// strip, the balloon window, the focus glow, the slim strips, drag
// scrolling on synthetic drag events with a manual clock, the always-shown
// scroll bars, the sizing veto, the selection picture and the markup hint
// window; with screenshots of each (build/tests/grid/core/screenshots/).

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/FooterPanel.h"
#include "grid/core/satellite/GridBalloon.h"
#include "grid/core/satellite/GridFocusWindow.h"
#include "grid/core/satellite/HTMLHintWindow.h"
#include "grid/core/satellite/SlimScroll.h"
#include "grid/core/satellite/SearchPanel.h"

#include "platform/controls/HintWindow.h"
#include "platform/controls/ScreenInfo.h"
#include "platform/controls/WindowMoveWatch.h"
#include "platform/core/TimerService.h"

#include "tests/support/GridForm.h"
#include "tests/support/PaintCounter.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

using grid::TExtStringGrid;
using platform::TRect;

namespace {

using TForm = testsupport::TGridForm<TExtStringGrid>;

// Counts only the grid's direct children that are balloon windows, so the tests can check that
// switching balloons on and off never leaves a second window behind.
int Balloons(const QWidget &grid)
{
    int n = 0;
    for (QObject *child : grid.children())
        n += dynamic_cast<grid::TGridBalloon *>(child) != nullptr;
    return n;
}

// Builds a file path in a "screenshots" folder beside the test binary. mkpath also creates any
// missing parent folders and succeeds when the folder already exists, so repeated runs keep saving
// there.
QString ShotPath(const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// A loose test for red, so that slightly shaded border pixels still count: 255,0,0 passes, while a
// grey such as 128,128,128 fails on every channel.
bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

// A screen that reports a 1024 by 768 work area, 16-pixel scroll bars and a 1-pixel border on any
// machine. Hint and balloon placement then give the same numbers everywhere, such as a right edge
// of 1022.
class TFixedScreen : public platform::TScreenInfo {
public:
    int PrimaryScreenHeight() const override { return 768; }
    TRect WorkAreaNear(const platform::TPoint &) const override { return TRect(0, 0, 1024, 768); }
    int VerticalScrollBarWidth() const override { return 16; }
    int BorderWidth() const override { return 1; }
};

// Opens the grid's protected hooks.
class TOpenGrid : public TExtStringGrid {
public:
    using TExtStringGrid::CalcSizingState;
    using TExtStringGrid::TExtStringGrid;
};

// Puts H0, H1 and so on in the header row and F0, F1 and so on in the last row. Column 2 of the
// middle rows gets r * 10. With the 8-row forms used here, rows 1 to 6 hold 10 to 60, which is why
// the count calculation later gives "6".
void FillFooterRow(TExtStringGrid &g)
{
    for (int c = 0; c < g.ColCount(); ++c) {
        g.SetCells(c, 0, QStringLiteral("H%1").arg(c));
        g.SetCells(c, g.RowCount() - 1, QStringLiteral("F%1").arg(c));
    }
    for (int r = 1; r < g.RowCount() - 1; ++r)
        g.SetCells(2, r, QString::number(r * 10));
}

// Sends a synthetic drag event straight to the widget and waits for it to be handled. The mime
// data only needs to live for that call. A leave event carries no position, so `at` is ignored for
// it, and any type other than leave or enter is sent as a move.
void SendDrag(QWidget *target, QEvent::Type type, QPoint at)
{
    QMimeData data;
    data.setText(QStringLiteral("x"));
    if (type == QEvent::DragLeave) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return;
    }
    if (type == QEvent::DragEnter) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        return;
    }
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

// ---- the floating footer

TEST(FloatingFooterTest, VisibleAndStyleDriveFixedFootersAndTheStrip)
{
    TForm f(12);
    TExtStringGrid &g = *f.grid;
    f.Show();
    // The viewport height before any strip or bar appears; the later checks measure how much it
    // shrinks from this.
    const int cellsHeight = g.viewport()->height();
    grid::TFloatingFooter &ff = g.FloatingFooter();
    ASSERT_TRUE(g.FooterPanel());
    EXPECT_FALSE(g.FooterPanel()->isVisible());

    // In the default style, showing the footer turns the last row into a fixed footer. The grid
    // hides that row from the cells and shows it in the strip instead.
    ff.SetVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.FixedFooters(), 1);
    EXPECT_TRUE(g.Model().HideLastRow());
    EXPECT_TRUE(g.FooterPanel()->isVisible());
    // The strip is one pixel shorter than the footer height, and the viewport loses exactly that
    // much.
    EXPECT_EQ(g.FooterPanel()->height(), ff.Height() - 1);
    EXPECT_EQ(g.viewport()->height(), cellsHeight - (ff.Height() - 1));
    // QRect::bottom() is the last pixel inside, so bottom() + 1 means the strip starts on the very
    // next line under the cells.
    EXPECT_EQ(g.FooterPanel()->geometry().top(), g.viewport()->geometry().bottom() + 1);

    // In the preview style the strip shows a value instead of taking over the last row, so the
    // grid shows that row again.
    ff.SetFooterStyle(grid::fsColumnPreview);
    EXPECT_FALSE(g.Model().HideLastRow()); // the grid shows its last row again
    EXPECT_TRUE(g.FooterPanel()->isVisible());

    // The style goes back to the fixed last row before hiding, so switching off is checked from
    // the state that added a fixed footer.
    ff.SetFooterStyle(grid::fsFixedLastRow);
    ff.SetVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.FixedFooters(), 0);
    EXPECT_FALSE(g.Model().HideLastRow());
    EXPECT_FALSE(g.FooterPanel()->isVisible());
    EXPECT_EQ(g.viewport()->height(), cellsHeight);
}

TEST(FloatingFooterTest, StripSitsAboveTheSearchBarAndTheCellsClearBoth)
{
    TForm f(12);
    TExtStringGrid &g = *f.grid;
    f.Show();
    const int cellsHeight = g.viewport()->height();
    ASSERT_TRUE(g.SearchPanel());
    g.FloatingFooter().SetVisible(true);
    g.SearchFooter().SetVisible(true);
    QCoreApplication::processEvents();
    const int strip = g.FloatingFooter().Height() - 1;
    // Both panels take space from the cells: the strip's height and 32 pixels for the search bar.
    EXPECT_EQ(g.viewport()->height(), cellsHeight - strip - 32);
    const QRect footer = g.FooterPanel()->geometry();
    const QRect bar = g.SearchPanel()->geometry();
    EXPECT_EQ(footer.top(), g.viewport()->geometry().bottom() + 1);
    // The panels are stacked with no gap: the strip directly under the cells, and the search bar
    // directly under the strip.
    EXPECT_EQ(footer.bottom() + 1, bar.top());
    g.SearchFooter().SetVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.viewport()->height(), cellsHeight - strip);
    // A new row height gives the strip its height.
    g.SetDefaultRowHeight(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.FooterPanel()->height(), 29);
}

TEST(FloatingFooterTest, RedTopLineSpansOnlyTheColumns)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    g.SetColCount(4); // 200 of the 300 pixels
    g.FloatingFooter().SetVisible(true);
    f.Show();
    // The strip is only as wide as the columns: four columns of 50 pixels give 200, which is less
    // than the 300-pixel client.
    EXPECT_EQ(g.FooterPanel()->StripWidth(), 200);
    QImage none = g.FooterPanel()->grab().toImage();
    // With no border colour set, no red line is painted.
    EXPECT_FALSE(IsRed(none.pixel(100, 0)));
    g.FloatingFooter().SetBorderColor(platform::clRed);
    g.FooterPanel()->update();
    const QImage shot = g.FooterPanel()->grab().toImage();
    EXPECT_TRUE(IsRed(shot.pixel(0, 0)));
    // The red line covers x = 0 to 199, the columns' width, and stops there. Pixel 201 and the
    // empty area at 250 stay unpainted.
    EXPECT_TRUE(IsRed(shot.pixel(199, 0)));
    EXPECT_FALSE(IsRed(shot.pixel(201, 0)));
    EXPECT_FALSE(IsRed(shot.pixel(250, 0)));
    // Only the top line of the strip is red; five pixels down it is not.
    EXPECT_FALSE(IsRed(shot.pixel(100, 5)));
}

TEST(FloatingFooterTest, CellsStayUnderTheirColumnsAfterScrolling)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    g.SetLook(grid::glStandard);
    FillFooterRow(g);
    g.FloatingFooter().SetVisible(true);
    f.Show();
    struct Painted {
        int col;
        TRect rect;
    };
    std::vector<Painted> painted;
    // Records each column the strip paints and where. It also checks that the sender is the strip,
    // not the grid.
    g.OnFooterPaint = [&](platform::TObject *sender, int col, platform::TCanvas &, const TRect &r) {
        EXPECT_EQ(sender, g.FooterPanel());
        painted.push_back({col, r});
    };
    // Column 0 is fixed, so scrolling to column 3 hides columns 1 and 2. The first scrolling
    // column the strip paints must then be 3.
    g.SetLeftCol(3); // two columns scrolled away
    ASSERT_EQ(g.LeftCol(), 3);
    painted.clear();
    g.FooterPanel()->grab();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front().col, 3);
    for (const Painted &p : painted) {
        const TRect cell = g.CellRect(p.col, 1);
        // Columns past the client's right edge have a zero-width cell rectangle and cannot be
        // compared.
        if (cell.Width() == 0)
            continue; // beyond the client
        EXPECT_EQ(p.rect.Left, cell.Left) << "column " << p.col;
        // The painted rectangle's Right is inclusive, so it ends one pixel before Left plus the
        // column width.
        EXPECT_EQ(p.rect.Right, cell.Left + g.ColWidths(p.col) - 1) << "column " << p.col;
    }
    // ColumnAt maps an x in the strip to a column. Fixed column 0 covers 0 to 49, and after the
    // scroll column 3 covers 50 to 99, so 60 gives 3 and 299 falls in column 7.
    EXPECT_EQ(g.FooterPanel()->ColumnAt(10), 0);
    EXPECT_EQ(g.FooterPanel()->ColumnAt(60), 3);
    EXPECT_EQ(g.FooterPanel()->ColumnAt(299), 7);
    g.SetColCount(4); // 200 pixels of columns, none scrolled away
    EXPECT_EQ(g.FooterPanel()->ColumnAt(199), 3);
    // Past the last column's 200 pixels, ColumnAt answers -1 instead of a column.
    EXPECT_EQ(g.FooterPanel()->ColumnAt(200), -1); // beyond the last column
}

TEST(FloatingFooterTest, ColumnCalcShowsItsResultInTheStripAtOnce)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    FillFooterRow(g); // the footer row holds F0 .. F7
    const int last = g.RowCount() - 1;
    g.FloatingFooter().SetVisible(true);
    f.Show();
    QCoreApplication::processEvents();
    // What the strip shows of column 2, read while it paints.
    QString shown;
    g.OnFooterPaint = [&](platform::TObject *, int col, platform::TCanvas &, const TRect &) {
        if (col == 2)
            shown = g.Cells(2, last);
    };
    // Gives every custom-calculated column the text "custom" plus its column number.
    g.FloatingFooter().OnCalcFooter = [](platform::TObject *, int col, int, QString &value) {
        value = QStringLiteral("custom %1").arg(col);
    };
    // Counts the strip's paint events, to show that setting a calculation triggers a repaint by
    // itself.
    testsupport::TPaintCounter paints;
    g.FooterPanel()->installEventFilter(&paints);

    // The kinds that need no statistics service: the count of the normal
    // rows and the application's own text.
    g.FloatingFooter().SetColumnCalc(2, grid::acCOUNT);
    EXPECT_EQ(g.FloatingFooter().ColumnCalc(2), grid::acCOUNT);
    // The result is written into the last row straight away. The count covers the six rows between
    // the header and the footer.
    EXPECT_EQ(g.Cells(2, last), QStringLiteral("6"));
    QCoreApplication::processEvents();
    EXPECT_GT(paints.Paints, 0) << "the strip repaints without another call";
    EXPECT_EQ(shown, QStringLiteral("6"));

    g.FloatingFooter().SetColumnCalc(3, grid::acCUSTOM);
    EXPECT_EQ(g.Cells(3, last), QStringLiteral("custom 3"));

    // With calculation off the kind is stored and nothing is computed.
    g.FloatingFooter().SetEnableCalculation(false);
    g.FloatingFooter().SetColumnCalc(4, grid::acCOUNT);
    EXPECT_EQ(g.FloatingFooter().ColumnCalc(4), grid::acCOUNT);
    // With calculation off, the kind is stored but the footer cell keeps its original F4.
    EXPECT_EQ(g.Cells(4, last), QStringLiteral("F4"));
    // The filter and both handlers point to locals of this test, which are destroyed before the
    // form. They are removed first so that later paint events cannot reach them.
    g.FooterPanel()->removeEventFilter(&paints);
    g.FloatingFooter().OnCalcFooter = nullptr;
    g.OnFooterPaint = nullptr;
}

TEST(FloatingFooterTest, ClickReportsTheColumnOfTheLastRow)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    g.SetColCount(4);
    g.FloatingFooter().SetVisible(true);
    f.Show();
    std::vector<std::pair<int, int>> clicks;
    int plain = 0;
    g.OnClick = [&](platform::TObject *) { ++plain; };
    g.OnClickCell = [&](platform::TObject *, int row, int col) { clicks.emplace_back(row, col); };
    // x = 120 falls in column 2 (100 to 149), so the cell click reports the footer row, 7, and
    // column 2.
    QTest::mouseClick(g.FooterPanel(), Qt::LeftButton, {}, QPoint(120, 5));
    // x = 295 is past the 200 pixels of columns. Only the plain click event fires for it, with no
    // cell.
    QTest::mouseClick(g.FooterPanel(), Qt::LeftButton, {}, QPoint(295, 5));
    // Both presses fire OnClick, even though only the first one hit a column.
    EXPECT_EQ(plain, 2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(7, 2));
}

TEST(FloatingFooterTest, HintAsksTheGridForTheColumn)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    g.FloatingFooter().SetVisible(true);
    f.Show();
    g.OnGridHint = [](platform::TObject *, int row, int col, QString &hint) {
        hint = QStringLiteral("r%1c%2").arg(row).arg(col);
    };
    // A tooltip request at x = 70, inside column 1 (50 to 99).
    QHelpEvent off(QEvent::ToolTip, QPoint(70, 5), g.FooterPanel()->mapToGlobal(QPoint(70, 5)));
    QApplication::sendEvent(g.FooterPanel(), &off);
    // While ShowHint is off, the strip does not ask the grid and LastHintX stays -1.
    EXPECT_EQ(g.FooterPanel()->LastHintX(), -1); // ShowHint off
    g.FloatingFooter().SetShowHint(true);
    QHelpEvent on(QEvent::ToolTip, QPoint(70, 5), g.FooterPanel()->mapToGlobal(QPoint(70, 5)));
    QApplication::sendEvent(g.FooterPanel(), &on);
    // With hints on, the strip records the column under the pointer, 1, and asks the grid's
    // OnGridHint for that column.
    EXPECT_EQ(g.FooterPanel()->LastHintX(), 1);
    // Closes any hint this request opened, so it does not stay on screen after the test.
    platform::Application().CancelHint();
}

TEST(FloatingFooterTest, ScreenshotsOfEachStyle)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    FillFooterRow(g);
    g.SetRow(3);
    g.FloatingFooter().SetVisible(true);
    g.FloatingFooter().SetBorderColor(platform::clRed);
    g.FloatingFooter().SetColumn(2);
    // A template that wraps the value of column 2 in bold markup; the footer's column is also set
    // to 2.
    g.FloatingFooter().SetCustomTemplate(QStringLiteral("Row value: <b><#2></b> units"));
    f.Show();
    const struct {
        grid::TFooterStyle style;
        const char *name;
    } styles[] = {{grid::fsFixedLastRow, "fixedlastrow"},
                  {grid::fsColumnPreview, "columnpreview"},
                  {grid::fsCustomPreview, "custompreview"},
                  {grid::fsCustomPaint, "custompaint"}};
    for (const auto &s : styles) {
        g.FloatingFooter().SetFooterStyle(s.style);
        // Custom paint is the last style in the list, so the handler is installed only after the
        // earlier screenshots, which use the strip's own painting.
        if (s.style == grid::fsCustomPaint)
            g.OnFooterPaint = [](platform::TObject *, int, platform::TCanvas &c, const TRect &r) {
                c.Brush.Color = 0x80FF80;
                c.FillRect(r);
                TRect t = r;
                c.DrawText(QStringLiteral("painted by the application"), t, platform::DT_LEFT);
            };
        QCoreApplication::processEvents();
        const QImage shot = g.grab().toImage();
        EXPECT_TRUE(shot.save(ShotPath(QStringLiteral("footer_%1.png").arg(QLatin1String(s.name)))));
        const QImage strip = g.FooterPanel()->grab().toImage();
        // Each style keeps the red border line at the top of the strip.
        EXPECT_TRUE(IsRed(strip.pixel(10, 0))) << s.name;
    }
}

// ---- balloons

TEST(GridBalloonTest, ExactlyOneWindowAfterSwitchingOffAndOn)
{
    TForm f(6);
    TExtStringGrid &g = *f.grid;
    // No balloon window exists until balloons are enabled.
    EXPECT_EQ(g.BalloonWindow(), nullptr);
    g.Balloon().SetEnable(true);
    EXPECT_NE(g.BalloonWindow(), nullptr);
    g.Balloon().SetEnable(false);
    EXPECT_EQ(g.BalloonWindow(), nullptr);
    g.Balloon().SetEnable(true);
    // Calling BalloonInit again must reuse the existing window; Balloons counts the children to
    // prove there is still exactly one.
    g.BalloonInit(); // again: still one
    EXPECT_EQ(Balloons(g), 1);
    // Settings assigned from elsewhere switch it too.
    grid::TBalloonSettings off;
    // Default-constructed settings have balloons switched off, so assigning them removes the
    // window.
    g.SetBalloon(off);
    EXPECT_EQ(Balloons(g), 0);
}

TEST(GridWindowTest, TheCreatedEventsFireOnceWhenTheGridIsFirstShown)
{
    TForm f(6);
    TExtStringGrid &g = *f.grid;
    QStringList log;
    // The search bar is made visible before the grid has a window, so its creation event will fire
    // on the first show.
    g.SearchFooter().SetVisible(true);
    g.OnCreatedSearchFooter = [&](platform::TObject *sender) {
        // The bool converts to an int and prints as 1 when the sender is the grid and the panel is
        // already visible inside it.
        log << QStringLiteral("search %1").arg(sender == &g && g.SearchPanel()->isVisibleTo(&g));
    };
    g.OnCreatedFloatingFooter = [&](platform::TObject *sender) {
        log << QStringLiteral("footer %1").arg(sender == &g && g.FooterPanel() != nullptr);
    };
    EXPECT_TRUE(log.isEmpty()); // no window yet

    // The first show fires each event once: the search bar first, then the footer.
    f.Show();
    const QStringList once{QStringLiteral("search 1"), QStringLiteral("footer 1")};
    EXPECT_EQ(log, once);

    // Hiding and showing the grid or the whole form again adds no new entries.
    g.hide();
    g.show();
    f.form->hide();
    f.Show();
    EXPECT_EQ(log, once);
}

TEST(GridBalloonTest, AGridLoadedWithBalloonsOnGetsExactlyOne)
{
    // Enable read while loading is only stored; the balloon comes with the
    // end of loading (Loaded) or with the grid's window, whichever is first.
    const struct {
        const char *name;
        bool loaded, shown;
        int balloons;
    } rows[] = {
        {"still no window", false, false, 0},
        {"window", false, true, 1},
        {"loaded", true, false, 1},
        {"loaded and window", true, true, 1},
    };
    // Each row uses a fresh form, so balloons left over from one case cannot affect the count in
    // the next.
    for (const auto &r : rows) {
        TForm f(6);
        TExtStringGrid &g = *f.grid;
        // While loading, enabling balloons is only stored. The window comes with Loaded or with
        // the first show, and once only if both happen.
        g.SetLoading(true);
        g.Balloon().SetEnable(true);
        EXPECT_EQ(Balloons(g), 0) << r.name;
        g.SetLoading(false);
        if (r.loaded)
            g.Loaded();
        if (r.shown)
            f.Show();
        EXPECT_EQ(Balloons(g), r.balloons) << r.name;
        EXPECT_EQ(g.BalloonWindow() != nullptr, r.balloons == 1) << r.name;
    }
}

TEST(GridBalloonTest, ShowsTheCutTextOfTheCellAfterTheDelay)
{
    // Timers advance only through Advance, so the delays can be checked to the millisecond.
    platform::TManualTimerService timers;
    TFixedScreen fixedScreen;
    platform::ScopedScreenInfo screen(&fixedScreen);
    TForm f(6);
    TExtStringGrid &g = *f.grid;
    // A leading tab and 5000 characters: the balloon drops the tab and cuts the text to 2048
    // characters, ending in "...".
    g.SetCells(2, 2, QStringLiteral("\t") + QString(5000, QLatin1Char('w')));
    g.SetCells(3, 2, QStringLiteral("short"));
    g.Balloon().SetInitialDelay(400);
    // A transparency of 55 gives the window an opacity of 255 - 55 = 200.
    g.Balloon().SetTransparency(55);
    g.Balloon().SetEnable(true);
    f.Show();
    grid::TGridBalloon *b = g.BalloonWindow();
    ASSERT_TRUE(b);
    const TRect cell = g.CellRect(2, 2);
    QTest::mouseMove(g.viewport(), QPoint(cell.Left + 5, cell.Top + 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->Waiting());
    // At 399 ms the balloon is still waiting, and it appears exactly at the 400 ms initial delay.
    timers.Advance(399);
    EXPECT_FALSE(b->Showing());
    timers.Advance(1);
    ASSERT_TRUE(b->Showing());
    EXPECT_EQ(b->Content().Text.size(), 2048);
    EXPECT_TRUE(b->Content().Text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(b->Content().Text.at(0), QLatin1Char('w'));
    EXPECT_EQ(b->Opacity(), 200);
    EXPECT_EQ(b->LastCell(), platform::TPoint(2, 2));
    // The balloon's width stays within MaxTipWidth plus 16 pixels, however long the text is.
    EXPECT_LE(b->width(), grid::TGridBalloon::MaxTipWidth + 16);
    // Another cell: the balloon goes, the next comes after the reshow delay.
    const TRect next = g.CellRect(3, 2);
    // Moving to another cell hides the current balloon. The next one appears after 100 ms instead
    // of the initial 400.
    QTest::mouseMove(g.viewport(), QPoint(next.Left + 5, next.Top + 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(b->Showing());
    timers.Advance(100);
    ASSERT_TRUE(b->Showing());
    EXPECT_EQ(b->Content().Text, QStringLiteral("short"));
    // The cell's own balloon and the application have the last word.
    g.AddBalloon(3, 3, QStringLiteral("Title"), QStringLiteral("own text"), grid::biWarning);
    // The application's handler gets the cell's own title and icon and can change them. It adds
    // "!" to the title and sets icon 3, which the check below reads back as biError.
    g.OnCellBalloon = [](platform::TObject *, int col, int, QString &title, QString &, int &icon) {
        if (col == 3)
            title += QStringLiteral("!"), icon = 3;
    };
    grid::TBalloonContent content;
    ASSERT_TRUE(g.GetCellBalloon(3, 3, content));
    EXPECT_EQ(content.Title, QStringLiteral("Title!"));
    EXPECT_EQ(content.Text, QStringLiteral("own text"));
    EXPECT_EQ(content.Icon, grid::biError);
    // A cell outside the grid, here column -1, has no balloon.
    EXPECT_FALSE(g.GetCellBalloon(-1, 3, content));
    // A markup cell's balloon shows its plain text.
    g.SetCells(4, 4, QStringLiteral("<b>bold</b>\ttext"));
    ASSERT_TRUE(g.GetCellBalloon(4, 4, content));
    EXPECT_EQ(content.Text, QStringLiteral("bold text"));
    EXPECT_EQ(content.Title, QStringLiteral(" "));
    EXPECT_EQ(content.Icon, grid::biInfo);
    // The handler is removed so that the cell's own title and warning icon are shown unchanged.
    g.OnCellBalloon = nullptr;
    g.AddBalloon(1, 4, QStringLiteral("Alarm input 3"),
                 QStringLiteral("The threshold must lie between the low and the high limit of the input."),
                 grid::biWarning);
    const TRect third = g.CellRect(1, 4);
    QTest::mouseMove(g.viewport(), QPoint(third.Left + 5, third.Top + 5));
    QCoreApplication::processEvents();
    timers.Advance(100);
    ASSERT_TRUE(b->Showing());
    EXPECT_EQ(b->Content().Title, QStringLiteral("Alarm input 3"));
    EXPECT_EQ(b->Content().Icon, grid::biWarning);
    EXPECT_LE(b->width(), grid::TGridBalloon::MaxTipWidth + 16);
    // The long text wraps under the title, so the window becomes taller than 40 pixels.
    EXPECT_GT(b->height(), 40); // the text wraps under the title
    EXPECT_TRUE(b->grab().toImage().save(ShotPath(QStringLiteral("balloon.png"))));
    // It goes by itself after the auto-hide delay (5 s by default).
    timers.Advance(5000);
    EXPECT_FALSE(b->Showing());
}

// ---- the markup hint window

TEST(HTMLHintWindowTest, MeasuredAndKeptInsideTheScreen)
{
    // There is no form here, so the application object is created first, before any window.
    testsupport::App();
    TFixedScreen fixedScreen;
    platform::ScopedScreenInfo screen(&fixedScreen);
    grid::THTMLHintWindow hint;
    // The hint is anchored at x = 1000, where its width would cross the 1024-pixel screen. It is
    // moved left until its right edge is 2 pixels inside.
    hint.ActivateHint(platform::Bounds(1000, 100, 0, 0), QStringLiteral("A <b>bold</b> hint"));
    EXPECT_GT(hint.TextWidth(), 20);
    // The window adds 16 pixels across and 4 pixels down to the measured text.
    EXPECT_EQ(hint.width(), hint.TextWidth() + 16);
    EXPECT_EQ(hint.height(), hint.TextHeight() + 4);
    EXPECT_EQ(hint.BoundsRect().Right, 1022); // 2 pixels inside the right edge
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(hint.grab().toImage().save(ShotPath(QStringLiteral("markup_hint.png"))));
    // Escaped wide text measures as one line with 8 pixels across.
    hint.ActivateHint(platform::Bounds(10, 10, 0, 0), QStringLiteral("|\\") + QString(QChar(0)) + QStringLiteral("A"));
    // For this text the window adds only 8 pixels across to the measured width.
    EXPECT_EQ(hint.width(), hint.TextWidth() + 8);
    hint.hide();
}

TEST(HTMLHintWindowTest, UseHTMLHintsSwapsTheApplicationsHintWindowClass)
{
    TForm f(4);
    TExtStringGrid &g = *f.grid;
    // Markup hints replace the application's hint window with THTMLHintWindow, and switching them
    // off removes it again.
    g.SetUseHTMLHints(true);
    ASSERT_TRUE(platform::HasHintWindowClass());
    EXPECT_TRUE(dynamic_cast<grid::THTMLHintWindow *>(platform::ApplicationHintWindow()));
    g.SetUseHTMLHints(false);
    EXPECT_FALSE(platform::HasHintWindowClass());
    EXPECT_EQ(platform::ApplicationHintWindow(), nullptr);
}

// ---- the focus glow

TEST(FocusGlowTest, FramesTheCellAndFollowsTheForm)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    g.SetCells(2, 3, QStringLiteral("edited"));
    f.Show();
    // The focus helper is enabled before the glow is shown, with the current cell moved to column
    // 2, row 3.
    g.FocusHelper().SetEnabled(true);
    g.SetCol(2);
    g.SetRow(3);
    g.ShowFocusWindow();
    grid::TGridFocusWindow *w = g.FocusWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The glow is shown without taking activation from the form.
    EXPECT_FALSE(w->isActiveWindow());
    const TRect cell = g.CellRect(2, 3);
    const QPoint at = g.viewport()->mapToGlobal(QPoint(cell.Left, cell.Top));
    // The window starts 4 pixels above and left of the cell and is 9 pixels larger in both
    // directions, matching FocusGlowGeometry.
    EXPECT_EQ(w->geometry(), QRect(at - QPoint(4, 4), QSize(cell.Width() + 9, cell.Height() + 9)));
    EXPECT_EQ(w->Opacity(), 230);
    // The glow's shape leaves the cell's interior out, so the cell shows through.
    EXPECT_FALSE(w->Shape().contains(QPoint(10, 10))); // the cell shows through
    // While the glow is shown, exactly one move listener is registered to keep it on the cell.
    EXPECT_EQ(platform::TWindowMoveWatch::ListenerCount(), 1);

    // The form moves: the glow moves with the cell.
    f.form->move(f.form->pos() + QPoint(30, 20));
    QCoreApplication::processEvents();
    const QPoint moved = g.viewport()->mapToGlobal(QPoint(cell.Left, cell.Top));
    EXPECT_EQ(w->pos(), moved - QPoint(4, 4));

    // A screenshot: the cells with the glow laid over them where it shows.
    QImage shot = g.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&shot);
        p.setClipRegion(w->Shape().translated(g.mapFromGlobal(w->pos())));
        p.setOpacity(w->Opacity() / 255.0);
        p.drawImage(g.mapFromGlobal(w->pos()), w->Content());
    }
    EXPECT_TRUE(shot.save(ShotPath(QStringLiteral("focus_glow.png"))));

    // Hiding the glow also removes its move listener.
    g.HideFocusWindow();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(platform::TWindowMoveWatch::ListenerCount(), 0);
}

TEST(FocusGlowTest, AGridDestroyedWithItsGlowShownLeavesNoListener)
{
    {
        TForm f(8);
        f.Show();
        f.grid->ShowFocusWindow();
        // The form is destroyed with the glow still shown, and that must remove the listener as
        // well.
        EXPECT_EQ(platform::TWindowMoveWatch::ListenerCount(), 1);
    }
    EXPECT_EQ(platform::TWindowMoveWatch::ListenerCount(), 0);
}

// ---- slim strips and scroll bars

TEST(SlimStripTest, MetroReplacesTheScrollBarsAndPagesOnAPress)
{
    // A form with 100 rows, both scroll bars and 30 columns, so both slim strips have something to
    // scroll.
    TForm f(100, platform::ssBoth);
    TExtStringGrid &g = *f.grid;
    g.SetColCount(30);
    f.Show();
    // The metro type replaces the scroll bars with slim strips and sets ScrollBars to none.
    g.SetScrollType(grid::ssMetro);
    ASSERT_TRUE(g.VertScrollControl());
    ASSERT_TRUE(g.HorzScrollControl());
    EXPECT_EQ(g.ScrollBars(), platform::ssNone);
    EXPECT_FALSE(g.IsFlatScrollBars());
    QCoreApplication::processEvents();
    grid::TScrollControl *v = g.VertScrollControl();
    // The vertical strip is 6 pixels wide and exactly as tall as the cells.
    EXPECT_EQ(v->width(), 6);
    EXPECT_EQ(v->height(), g.viewport()->height());
    const grid::TSlimThumb t = v->Thumb();
    ASSERT_TRUE(t.Shown);
    const int page = g.VisibleRowCount();
    // A press 10 pixels below the thumb pages forward by one screen from the first scrolling row.
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(2, t.Pos + t.Size + 10));
    EXPECT_EQ(g.TopRow(), 1 + page);
    // A drag of the thumb to the end shows the last page.
    const grid::TSlimThumb t2 = v->Thumb();
    // Dragging the thumb far past the strip's end scrolls to the last page, never past it.
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(2, t2.Pos));
    QTest::mouseMove(v, QPoint(2, v->height() + 200));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(2, v->height() + 200));
    EXPECT_EQ(g.TopRow(), g.RowCount() - g.VisibleRowCount());
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.grab().toImage().save(ShotPath(QStringLiteral("slim_strips.png"))));

    // The normal type removes the strips and brings back the scroll bars as they were before.
    g.SetScrollType(grid::ssNormal);
    EXPECT_EQ(g.VertScrollControl(), nullptr);
    EXPECT_EQ(g.ScrollBars(), platform::ssBoth);
    // Flat scroll bars are not available here, so the grid keeps its normal bars.
    g.SetScrollType(grid::ssFlat); // no flat bars on this desktop
    EXPECT_FALSE(g.IsFlatScrollBars());
    EXPECT_EQ(g.ScrollBars(), platform::ssBoth);
}

TEST(SlimStripTest, AllRowsFittingShowNoThumb)
{
    TForm f(5);
    TExtStringGrid &g = *f.grid;
    g.SetScrollType(grid::ssMetro);
    f.Show();
    // All five rows fit, so there is no thumb, and a press on the strip leaves the top row where
    // it was.
    EXPECT_FALSE(g.VertScrollControl()->Thumb().Shown);
    const int top = g.TopRow();
    QTest::mouseClick(g.VertScrollControl(), Qt::LeftButton, {}, QPoint(2, 150));
    EXPECT_EQ(g.TopRow(), top);
}

TEST(ScrollBarAlwaysTest, VerticalBarStaysWithArrowsDisabled)
{
    TForm f(5, platform::ssBoth);
    TExtStringGrid &g = *f.grid;
    g.SetColCount(5); // every column fits too
    f.Show();
    EXPECT_FALSE(g.verticalScrollBar()->isVisible());
    // The vertical bar stays visible even with nothing to scroll. It is disabled then, and the
    // horizontal bar is not affected.
    g.SetScrollBarAlways(grid::saVert);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.verticalScrollBar()->isVisible());
    EXPECT_FALSE(g.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    // Once there are rows to scroll, the always-shown bar becomes enabled.
    g.SetRowCount(100); // something to scroll: the arrows work
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.verticalScrollBar()->isEnabled());
    g.SetRowCount(5);
    g.SetScrollBarAlways(grid::saNone);
    QCoreApplication::processEvents();
    EXPECT_FALSE(g.verticalScrollBar()->isVisible());
}

// ---- drag scrolling

TEST(DragScrollTest, MarginsStartTheTimerWithItsDelays)
{
    platform::TManualTimerService timers;
    TForm f(60);
    TExtStringGrid &g = *f.grid;
    grid::TDragScrollOptions &o = g.DragScrollOptions();
    o.SetActive(true);
    o.SetInitialDelay(300);
    o.SetRepeatDelay(100);
    f.Show();
    QWidget *cells = g.viewport();
    // Three pixels above the bottom edge, inside the bottom margin.
    const int bottom = cells->height() - 3;
    // y = 100 and y = 90 are clear of both margins, so no timer starts.
    SendDrag(cells, QEvent::DragEnter, QPoint(150, 100));
    EXPECT_FALSE(g.DragScrolling()); // clear of the margins
    SendDrag(cells, QEvent::DragMove, QPoint(150, 90));
    EXPECT_FALSE(g.DragScrolling());

    // Entering the bottom margin starts the timer with the 300 ms initial delay, scrolling down.
    SendDrag(cells, QEvent::DragMove, QPoint(150, bottom));
    ASSERT_TRUE(g.DragScrolling());
    EXPECT_EQ(g.DragScrollInterval(), 300);
    EXPECT_TRUE(g.DragScrollDirection().Contains(grid::dsdDown));
    const int top = g.TopRow();
    // The first step comes at 300 ms. After that the interval becomes the 100 ms repeat delay.
    timers.Advance(299);
    EXPECT_EQ(g.TopRow(), top);
    timers.Advance(1);
    EXPECT_EQ(g.TopRow(), top + 1);
    EXPECT_EQ(g.DragScrollInterval(), 100);
    timers.Advance(100);
    EXPECT_EQ(g.TopRow(), top + 2);

    // A move inside the margin: the wait starts again at InitialDelay.
    SendDrag(cells, QEvent::DragMove, QPoint(151, bottom));
    EXPECT_EQ(g.DragScrollInterval(), 300);
    timers.Advance(100);
    EXPECT_EQ(g.TopRow(), top + 2);
    timers.Advance(200);
    EXPECT_EQ(g.TopRow(), top + 3);

    // The application may stop a step.
    g.OnDragScroll = [](platform::TObject *, int, int, grid::TDragScrollDirections &, bool &can) { can = false; };
    timers.Advance(100);
    EXPECT_EQ(g.TopRow(), top + 3);
    g.OnDragScroll = nullptr;

    // The top margin scrolls the other way: after the initial delay the grid moves up one row.
    SendDrag(cells, QEvent::DragMove, QPoint(150, 3)); // the top margin
    timers.Advance(300);
    EXPECT_EQ(g.TopRow(), top + 2);

    // Leaving the grid stops drag scrolling and leaves no pending timer.
    SendDrag(cells, QEvent::DragLeave, QPoint());
    EXPECT_FALSE(g.DragScrolling());
    EXPECT_EQ(timers.Pending(), 0);
}

TEST(DragScrollTest, TimerStopsWithTheGridAndWithoutActive)
{
    platform::TManualTimerService timers;
    {
        TForm f(60);
        f.grid->DragScrollOptions().SetActive(true);
        f.Show();
        SendDrag(f.grid->viewport(), QEvent::DragEnter, QPoint(150, 2));
        EXPECT_TRUE(f.grid->DragScrolling());
        // Switched off meanwhile: the next tick stops the timer.
        f.grid->DragScrollOptions().SetActive(false);
        timers.Advance(1000);
        EXPECT_FALSE(f.grid->DragScrolling());
        f.grid->DragScrollOptions().SetActive(true);
        SendDrag(f.grid->viewport(), QEvent::DragMove, QPoint(150, 2));
        EXPECT_TRUE(f.grid->DragScrolling());
    }
    // The grid went during the drag: nothing is left to call it back.
    EXPECT_EQ(timers.Pending(), 0);
    timers.Advance(1000);
}

// ---- hooks

TEST(GridHooksSatelliteTest, SizingVetoAndListenersAndForms)
{
    // A bare grid on its own form, without border or grid lines and with 50-by-20 cells, so the
    // cell borders lie at x = 50, 100, … and y = 20, 40, ….
    testsupport::App();
    platform::TForm form;
    auto *g = new TOpenGrid(&form);
    g->SetBorderStyle(platform::bsNone);
    g->SetGridLineWidth(0);
    g->SetDefaultColWidth(50);
    g->SetDefaultRowHeight(20);
    g->setGeometry(0, 0, 300, 200);
    platform::TGridOptions options = g->Options();
    options.Include(platform::goColSizing);
    options.Include(platform::goRowSizing);
    g->SetOptions(options);
    form.show();
    QCoreApplication::processEvents();
    platform::TGridState state = platform::gsNormal;
    int index = 0, pos = 0, ofs = 0;
    // x = 100 is the border between columns 1 and 2, so with column sizing on the grid enters
    // column sizing there.
    g->CalcSizingState(100, 10, state, index, pos, ofs); // the border after column 1
    EXPECT_EQ(state, platform::gsColSizing);
    std::vector<int> asked;
    // The handler is asked for column 1 and refuses, so the grid stays in the normal state.
    g->OnColumnSize = [&](platform::TObject *, int col, bool &allow) {
        asked.push_back(col);
        allow = false;
    };
    g->CalcSizingState(100, 10, state, index, pos, ofs);
    EXPECT_EQ(state, platform::gsNormal);
    EXPECT_EQ(asked, std::vector<int>{1});
    g->OnRowSize = [&](platform::TObject *, int, bool &allow) { allow = false; };
    // y = 40 is the border after row 1; OnRowSize refuses it in the same way.
    g->CalcSizingState(10, 40, state, index, pos, ofs); // the border after row 1
    EXPECT_EQ(state, platform::gsNormal);
    g->OnRowSize = nullptr;
    // Once the handler is removed, the same point starts row sizing again.
    g->CalcSizingState(10, 40, state, index, pos, ofs);
    EXPECT_EQ(state, platform::gsRowSizing);

    struct TListener : grid::ITExtStringGridSelect {
        void CellSelected(int, int) override {}
    } a, b;
    // Only one listener is kept: registering b replaces a.
    g->RegisterSelListener(&a);
    g->RegisterSelListener(&b);
    EXPECT_EQ(g->SelListener(), &b);
    // Unregistering clears the listener even when the argument is not the current listener.
    g->UnRegisterSelListener(&a); // whatever is passed
    EXPECT_EQ(g->SelListener(), nullptr);

    // The form is found from the grid and from its viewport. A widget with no form above it gives
    // null.
    EXPECT_EQ(TExtStringGrid::FindParentForm(g), &form);
    EXPECT_EQ(TExtStringGrid::FindParentForm(g->viewport()), &form);
    QWidget orphan;
    EXPECT_EQ(TExtStringGrid::FindParentForm(&orphan), nullptr);
}

TEST(GridHooksSatelliteTest, SelectionToFormIsAFloatingPictureOfTheCells)
{
    TForm f(8);
    TExtStringGrid &g = *f.grid;
    g.SetCells(1, 1, QStringLiteral("a"));
    f.Show();
    // Copies columns 1 to 2 and rows 1 to 3 into a floating window owned by the grid.
    platform::TOverlayWindow *w = g.SelectionToForm(platform::TGridRect{1, 1, 2, 3});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), &g);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->Opacity(), 192);
    // The picture is 101 by 61 pixels for those two columns and three rows, and the window shows
    // at 192 opacity without taking activation.
    EXPECT_EQ(w->Content().size(), QSize(101, 61));
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    // The test deletes the returned window itself instead of leaving it to the grid.
    delete w;
}
