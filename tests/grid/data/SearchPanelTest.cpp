// The search bar under a grid, driven by keys offscreen: typing searches
// (red box on a miss), Return and Ctrl+Return step through the hits,
// SearchColumn limits the search, the buttons follow the text box, the
// accelerators, closing, right-to-left layout, flat and gradient painting,
// and screenshots (build/tests/grid/data/screenshots/searchfooter-*.png).

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/SearchPanel.h"
#include "tests/support/GridForm.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace grid;
using platform::TPoint;

namespace {

// The folder beside the test executable, made if missing; mkpath also succeeds when it already
// exists.
QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// A 600 x 240 grid of 4 columns and 12 rows with the bar shown: "ab" at
// (1, 5), (2, 2) and (2, 9); "xAbCy" at (3, 1).
struct BarGrid : testsupport::TGridForm<TExtStringGrid> {
    BarGrid() : TGridForm(12)
    {
        form->resize(640, 300);
        grid->setGeometry(0, 0, 600, 240);
        grid->SetColCount(4);
        grid->SetColWidths(3, 120);
        // Every other cell gets an rNcM text, which never contains "ab", so only the four cells
        // set below are hits.
        for (int r = 1; r < 12; ++r)
            for (int c = 1; c < 4; ++c)
                grid->SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        grid->SetCells(1, 5, "ab");
        grid->SetCells(2, 2, "ab");
        grid->SetCells(2, 9, "ab");
        grid->SetCells(3, 1, "xAbCy");
        TSearchFooter &sf = grid->SearchFooter();
        // The & marks n and p as the accelerators that AcceleratorsRunTheButtons presses.
        sf.SetFindNextCaption("Find &next");
        sf.SetFindPrevCaption("Find &previous");
        sf.SetHighLightCaption("Highlight");
        sf.SetMatchCaseCaption("Match case");
        sf.SetHintClose("Close");
        sf.SetHintFindNext("Find next occurrence");
        // clNone as the second colour gives flat painting; FlatAndGradientPainting sets a colour
        // here to get a gradient.
        sf.SetColorTo(platform::clNone);
        sf.SetVisible(true);
        Show();
    }
    TSearchPanel &Bar() { return *grid->SearchPanel(); }
    TRetEdit &Edit() { return *Bar().EditControl(); }
    // The text box takes the focus first so that the key clicks reach it.
    void Type(const QString &text)
    {
        Edit().setFocus();
        QTest::keyClicks(&Edit(), text);
    }
    TPoint Current() const { return TPoint(grid->Col(), grid->Row()); }
    QImage Grab() { return Bar().grab().toImage(); }
};

} // namespace

TEST(SearchFooter, ShownAsA32PixelBarAtTheBottom)
{
    BarGrid f;
    EXPECT_TRUE(f.Bar().isVisible());
    EXPECT_EQ(f.Bar().height(), 32);
    EXPECT_EQ(f.Bar().y() + f.Bar().height(), f.grid->contentsRect().bottom() + 1);
    EXPECT_LE(f.grid->viewport()->geometry().bottom(), f.Bar().y());
    // The highlight button is 90 wide at x 330, and the match case box sits 95 further on, at 425.
    // Without the highlight button the box moves left into its place at 330.
    EXPECT_EQ(f.Bar().ForwardButton()->geometry(), QRect(140, 5, 90, 23));
    EXPECT_EQ(f.Bar().MatchCase()->x(), 425);
    EXPECT_EQ(f.Bar().ExitButton()->toolTip(), QStringLiteral("Close"));
    // No hint is set for the highlight button, so its tooltip stays empty.
    EXPECT_EQ(f.Bar().HiliteButton()->toolTip(), QString());
    f.grid->SearchFooter().SetShowHighLight(false);
    EXPECT_FALSE(f.Bar().HiliteButton()->isVisible());
    EXPECT_EQ(f.Bar().MatchCase()->x(), 330);
    f.grid->SearchFooter().SetVisible(false);
    EXPECT_FALSE(f.Bar().isVisible());
    // Hiding the bar gives the viewport the whole contents height back.
    EXPECT_EQ(f.grid->viewport()->height(), f.grid->contentsRect().height());
}

TEST(SearchFooter, TypingSearchesAndMarksAMissRed)
{
    BarGrid f;
    // All three buttons stay disabled while the text box is empty.
    EXPECT_FALSE(f.Bar().ForwardButton()->isEnabled());
    EXPECT_FALSE(f.Bar().BackwardButton()->isEnabled());
    EXPECT_FALSE(f.Bar().HiliteButton()->isEnabled());
    std::vector<TSearchFooterAction> actions;
    f.grid->OnSearchFooterAction = [&](platform::TObject *, const QString &, int, int, TSearchFooterAction a) {
        actions.push_back(a);
    };
    f.Type("ab");
    EXPECT_EQ(f.Current(), TPoint(1, 5)); // column by column: column 1 first
    EXPECT_TRUE(f.Bar().ForwardButton()->isEnabled());
    EXPECT_EQ(f.Edit().Color(), platform::clWindow);
    EXPECT_EQ(actions.back(), saFindFirst);
    // The text becomes "abqq", which matches nothing: the box turns red and the current cell stays
    // at the last hit.
    f.Type("qq");
    EXPECT_EQ(f.Edit().Color(), platform::clRed);
    EXPECT_EQ(f.Current(), TPoint(1, 5));
    // Clearing the text restores the window colour and disables the buttons again.
    f.Edit().clear();
    EXPECT_EQ(f.Edit().Color(), platform::clWindow);
    EXPECT_FALSE(f.Bar().ForwardButton()->isEnabled());
}

TEST(SearchFooter, ReturnAndCtrlReturnStepThroughTheHits)
{
    BarGrid f;
    f.Type("ab");
    ASSERT_EQ(f.Current(), TPoint(1, 5));
    // Return goes forward through the hits and Ctrl+Return goes back: (1, 5), then (2, 2), then
    // (2, 9), then back to (2, 2).
    QTest::keyClick(&f.Edit(), Qt::Key_Return);
    EXPECT_EQ(f.Current(), TPoint(2, 2));
    QTest::keyClick(&f.Edit(), Qt::Key_Return);
    EXPECT_EQ(f.Current(), TPoint(2, 9));
    QTest::keyClick(&f.Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.Current(), TPoint(2, 2));
    EXPECT_EQ(f.Edit().Text(), QStringLiteral("ab")); // Return types nothing

    // Without AutoSearch typing moves nothing, and Return with a new text
    // starts over from the top.
    f.grid->SearchFooter().SetAutoSearch(false);
    f.grid->SetRow(11);
    f.Edit().clear();
    // "xabc" matches "xAbCy" because the search ignores case unless match case is set. The search
    // starts from the top even though the current row is 11.
    f.Type("xabc");
    EXPECT_EQ(f.grid->Row(), 11);
    QTest::keyClick(&f.Edit(), Qt::Key_Return);
    EXPECT_EQ(f.Current(), TPoint(3, 1));
}

TEST(SearchFooter, TheFormsKeyPreviewHearsTheTextBoxKeysFirst)
{
    // The text box hears its keys as every other control does: a Return
    // the previewing form swallows finds nothing.
    BarGrid f;
    f.Type("ab");
    ASSERT_EQ(f.Current(), TPoint(1, 5));
    QList<quint16> heard;
    f.form->SetKeyPreview(true);
    f.form->OnKeyDown = [&](platform::TObject *, quint16 &key, platform::TShiftState) {
        heard << key;
        // Setting key to 0 swallows the Return before the text box acts on it.
        key = 0;
    };
    QTest::keyClick(&f.Edit(), Qt::Key_Return);
    // The form hears the key exactly once, and the current cell does not move.
    EXPECT_EQ(heard, QList<quint16>({platform::VK_RETURN}));
    EXPECT_EQ(f.Current(), TPoint(1, 5));
    f.form->OnKeyDown = nullptr;
    QTest::keyClick(&f.Edit(), Qt::Key_Return);
    EXPECT_EQ(f.Current(), TPoint(2, 2));
    EXPECT_EQ(f.Edit().Text(), QStringLiteral("ab"));
}

TEST(SearchFooter, SearchColumnLimitsSearchAndHighlight)
{
    BarGrid f;
    // With the search limited to column 2, the hit at (1, 5) in column 1 is skipped, so (2, 2)
    // comes first.
    f.grid->SearchFooter().SetSearchColumn(2);
    f.Type("ab");
    EXPECT_EQ(f.Current(), TPoint(2, 2));
    // The first click leaves the button down and changes the marked cell's text. The second click
    // brings the original text back.
    QTest::mouseClick(f.Bar().HiliteButton(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(f.Bar().HiliteButton()->Down());
    EXPECT_NE(f.grid->Cells(2, 2), QStringLiteral("ab")); // marked
    EXPECT_EQ(f.grid->Cells(1, 5), QStringLiteral("ab"));  // another column
    QTest::mouseClick(f.Bar().HiliteButton(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.grid->Cells(2, 2), QStringLiteral("ab"));
}

TEST(SearchFooter, MatchCaseBoxMakesTheSearchCaseSensitive)
{
    BarGrid f;
    f.Bar().MatchCase()->SetChecked(true);
    // With match case on, "AbC" matches only inside "xAbCy", and "ABC" matches nothing, so the box
    // turns red.
    f.Type("AbC");
    EXPECT_EQ(f.Current(), TPoint(3, 1));
    f.Edit().clear();
    f.Type("ABC");
    EXPECT_EQ(f.Edit().Color(), platform::clRed);
}

TEST(SearchFooter, AcceleratorsRunTheButtons)
{
    BarGrid f;
    f.Type("ab");
    ASSERT_EQ(f.Current(), TPoint(1, 5));
    EXPECT_TRUE(f.grid->SearchFooterDialogChar(u'n'));
    EXPECT_EQ(f.Current(), TPoint(2, 2));
    // An upper-case P works as well, so accelerators ignore case. The answer is true only when a
    // button ran, so 'x' gives false.
    EXPECT_TRUE(f.grid->SearchFooterDialogChar(u'P'));
    EXPECT_EQ(f.Current(), TPoint(1, 5));
    EXPECT_FALSE(f.grid->SearchFooterDialogChar(u'x'));
    // A disabled button takes no accelerator.
    f.Edit().clear();
    EXPECT_FALSE(f.grid->SearchFooterDialogChar(u'n'));
    // Nor does a hidden bar.
    f.Type("ab");
    f.grid->SearchFooter().SetVisible(false);
    EXPECT_FALSE(f.grid->SearchFooterDialogChar(u'n'));
    // Through the window: Alt+N with the focus in the grid.
    f.grid->SearchFooter().SetVisible(true);
    f.grid->SetRow(1);
    f.grid->SetCol(1);
    // The search goes on from SearchCell, so Alt+N steps from (1, 5) to (2, 2) even though the
    // current cell is (1, 1).
    f.grid->SearchCell = TPoint(1, 5);
    f.grid->setFocus();
    QTest::keyClick(f.grid, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(f.Current(), TPoint(2, 2));
}

TEST(SearchFooter, CloseHidesTheBar)
{
    BarGrid f;
    int closed = 0;
    // Counts the close events: one click on the exit button must give exactly one.
    f.grid->OnSearchFooterClose = [&](platform::TObject *) { ++closed; };
    QTest::mouseClick(f.Bar().ExitButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.grid->SearchFooter().Visible());
    EXPECT_FALSE(f.Bar().isVisible());
}

TEST(SearchFooter, RightToLeftMirrorsTheControls)
{
    const TSearchPanelLayout l = LayoutSearchPanel(600, true, true, 20);
    // Right to left, each control's left is the width less its own width less its left-to-right
    // left. For example, the 110-wide edit at 25 goes to 600 - 110 - 25 = 465.
    EXPECT_EQ(l.Edit.Left, 600 - 110 - 25);
    EXPECT_EQ(l.Close.Left, 600 - 14 - 5);
    EXPECT_EQ(l.Highlight.Left, 600 - 90 - 330);
    EXPECT_EQ(l.MatchCase.Left, 600 - 98 - 425);
    BarGrid f;
    f.Bar().SetRightToLeft(true);
    EXPECT_EQ(f.Bar().ForwardButton()->x(), f.Bar().width() - 90 - 140);
    EXPECT_TRUE(f.Bar().ForwardButton()->RightToLeft());
    const QImage image = f.Grab();
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/searchfooter-rtl.png")));
}

TEST(SearchFooter, FlatAndGradientPainting)
{
    BarGrid f;
    // Colours take the red byte lowest, so 0x0000FF reads back as 0xFF0000 from a QImage pixel,
    // which is laid out as 0xRRGGBB.
    f.grid->SetGridLineColor(0x0000FF);
    f.grid->SearchFooter().SetColor(0xFFFFFF);
    f.grid->SearchFooter().SetColorTo(platform::clNone);
    f.Type("ab");
    QImage flat = f.Grab();
    // Four pixels in from the right edge. The mask drops the alpha byte from each pixel read.
    const int x = f.Bar().width() - 4;
    EXPECT_EQ(flat.pixel(x, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(flat.pixel(x, 28) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(flat.pixel(x, 0) & 0xFFFFFF, 0xFF0000u); // the grid line colour along the top
    EXPECT_TRUE(flat.save(ScreenshotDir() + QStringLiteral("/searchfooter-flat.png")));

    f.grid->SearchFooter().SetColorTo(0x808080);
    QImage gradient = f.Grab();
    // With a second colour, a pixel near the top differs from one near the bottom.
    EXPECT_NE(gradient.pixel(x, 3), gradient.pixel(x, 28));
    EXPECT_TRUE(gradient.save(ScreenshotDir() + QStringLiteral("/searchfooter-gradient.png")));

    // "zz" is added to "ab", and "abzz" misses, so the screenshot shows the red box.
    f.Type("zz");
    EXPECT_TRUE(f.Grab().save(ScreenshotDir() + QStringLiteral("/searchfooter-red.png")));
    const QImage whole = f.form->grab().toImage();
    EXPECT_TRUE(whole.save(ScreenshotDir() + QStringLiteral("/searchfooter-grid.png")));
}
