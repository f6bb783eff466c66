// The grid's client size follows its viewport whenever a scroll bar comes
// or goes (a column width, a count or the grid's size changing), so that
// every paint covers the whole client: a stale height leaves a band at the
// bottom that nothing paints.

#include "tests/platform/grid/GridTestSupport.h"
#include "tests/support/Unpainted.h"

#include <QScrollBar>

#include <functional>
#include <string>

using namespace platform;
using gridtest::TGridFixture;
using gridtest::TLogGrid;
using testsupport::FirstUnpaintedRow;

namespace {

struct TBarCase {
    const char *name;
    std::function<void(TGridFixture &)> setUp;  // before: the bars as `before`
    std::function<void(TGridFixture &)> change; // after: the bars as `after`
    bool hBefore, vBefore, hAfter, vAfter;
};

} // namespace

// The fixture's grid: 8 columns of 50 and 30 rows of 20 on a 300 x 200
// borderless grid with both bars allowed; a bar is 14 pixels thick.
TEST(GridClient, FollowsTheViewportWhenAScrollBarComesOrGoes)
{
    auto none = [](TGridFixture &) {};
    const TBarCase cases[] = {
        {"narrower columns take the horizontal bar away", none,
         [](TGridFixture &t) { t.grid->SetDefaultColWidth(30); }, true, true, false, true},
        {"one narrower column takes the horizontal bar away", [](TGridFixture &t) { t.grid->SetColCount(6); },
         [](TGridFixture &t) { t.grid->SetColWidths(5, 30); }, true, true, false, true},
        {"fewer columns take the horizontal bar away", none, [](TGridFixture &t) { t.grid->SetColCount(4); },
         true, true, false, true},
        {"a wider grid takes the horizontal bar away", none, [](TGridFixture &t) { t.grid->resize(450, 200); },
         true, true, false, true},
        {"fewer rows take the vertical bar away", none, [](TGridFixture &t) { t.grid->SetRowCount(5); }, true,
         true, true, false},
        {"a larger grid takes both bars away", none, [](TGridFixture &t) { t.grid->resize(500, 700); }, true,
         true, false, false},
        {"the horizontal bar goes while the window is hidden", none,
         [](TGridFixture &t) {
             t.form->hide();
             t.grid->SetDefaultColWidth(30);
             t.form->show();
         },
         true, true, false, true},
        {"wider columns bring the horizontal bar",
         [](TGridFixture &t) { t.grid->SetDefaultColWidth(30); },
         [](TGridFixture &t) { t.grid->SetDefaultColWidth(50); }, false, true, true, true},
        {"a narrower grid brings the horizontal bar", [](TGridFixture &t) { t.grid->resize(450, 200); },
         [](TGridFixture &t) { t.grid->resize(300, 200); }, false, true, true, true},
        {"more rows bring the vertical bar", [](TGridFixture &t) { t.grid->SetRowCount(5); },
         [](TGridFixture &t) { t.grid->SetRowCount(30); }, true, false, true, true},
    };
    for (const TBarCase &c : cases) {
        SCOPED_TRACE(c.name);
        TGridFixture t(ssBoth);
        TLogGrid *g = t.grid;
        QWidget *client = g->viewport();
        c.setUp(t);
        QCoreApplication::processEvents();
        ASSERT_EQ(g->horizontalScrollBar()->isVisible(), c.hBefore);
        ASSERT_EQ(g->verticalScrollBar()->isVisible(), c.vBefore);

        auto check = [&](const std::string &when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(g->Layout().ClientWidth, client->width());
            EXPECT_EQ(g->Layout().ClientHeight, client->height());
            // Rows of 20 below a fixed row of 20, no grid lines.
            EXPECT_EQ(g->VisibleRowCount(), std::min(g->RowCount() - 1, (client->height() - 20) / 20));
            EXPECT_EQ(FirstUnpaintedRow(client), -1) << "client " << client->width() << "x" << client->height();
        };
        c.change(t);
        check("at once");
        QCoreApplication::processEvents();
        EXPECT_EQ(g->horizontalScrollBar()->isVisible(), c.hAfter);
        EXPECT_EQ(g->verticalScrollBar()->isVisible(), c.vAfter);
        check("after the events");
    }
}

// A grid that has never been on screen, on a hidden page: whatever its bars
// were while it waited, the first showing lays it out for the client it
// really gets, and every pixel of that client is painted, also when a
// scroll bar goes away while the grid is being shown.
TEST(GridClient, FollowsTheViewportWhenFirstShownOnAHiddenPage)
{
    struct TShowCase {
        const char *name;
        int colWidth;  // set while the page is hidden
        int rowCount;
    };
    const TShowCase cases[] = {
        {"the horizontal bar goes", 30, 30},
        {"the vertical bar goes", 50, 5},
        {"both bars go", 30, 5},
        {"both bars stay", 50, 30},
    };
    for (const TShowCase &c : cases) {
        SCOPED_TRACE(c.name);
        TGridFixture t(ssBoth);
        auto *page = new QWidget(t.form.get());
        page->setGeometry(0, 0, 420, 300);
        page->hide();
        auto *g = new TLogGrid(page);
        g->SetBorderStyle(bsSingle);
        g->SetScrollBars(ssBoth);
        g->SetGridLineWidth(0);
        g->SetDefaultColWidth(50);
        g->SetDefaultRowHeight(20);
        g->SetColCount(8);
        g->SetRowCount(30);
        g->setGeometry(10, 10, 300, 200);
        QCoreApplication::processEvents();
        g->SetDefaultColWidth(c.colWidth);
        g->SetRowCount(c.rowCount);
        QCoreApplication::processEvents();

        page->show();
        QCoreApplication::processEvents();
        QWidget *client = g->viewport();
        EXPECT_EQ(g->Layout().ClientWidth, client->width());
        EXPECT_EQ(g->Layout().ClientHeight, client->height());
        EXPECT_EQ(FirstUnpaintedRow(client), -1) << "client " << client->width() << "x" << client->height();
    }
}
