// The panels as a new user meets them, on the screen rather than in a fresh
// rendering: what stays on screen after switching panels, the window's
// size where nothing maximises it, what the tab strips' scroll arrows
// leave visible, and whether moving the focus shifts a panel.

#include "tests/app/WindowDriver.h"
#include "tests/support/Unpainted.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using W = TFZivezovuradFirmWare;

class PanelLook : public testsupport::WindowDriver {
protected:
    // What the screen shows of a widget, as far as it lies on the screen
    // and inside its window: the pixels a user sees, stale ones included.
    static QImage OnScreen(QWidget *widget, QRect &part)
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        const QRect seen = global & screen->geometry() & widget->window()->geometry();
        part = QRect(seen.topLeft() - global.topLeft(), seen.size());
        if (seen.isEmpty())
            return QImage();
        return screen->grabWindow(0, seen.x(), seen.y(), seen.width(), seen.height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    // The first row of a table's client where the screen differs from what
    // the table paints now (-1: none), and that nothing is left unpainted.
    static void ExpectFreshOnScreen(TExtColumnGrid *grid)
    {
        SCOPED_TRACE(grid->Name().toStdString());
        QCoreApplication::processEvents();
        QWidget *client = grid->viewport();
        EXPECT_EQ(grid->Layout().ClientWidth, client->width());
        EXPECT_EQ(grid->Layout().ClientHeight, client->height());
        EXPECT_EQ(testsupport::FirstUnpaintedRow(client), -1);
        QRect part;
        const QImage screen = OnScreen(client, part);
        ASSERT_GT(part.width(), 100) << "the table lies on the screen";
        const QImage fresh = client->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(part);
        ASSERT_EQ(screen.size(), fresh.size());
        int stale = -1;
        for (int y = 0; y < fresh.height() && stale < 0; ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (screen.pixel(x, y) != fresh.pixel(x, y)) {
                    stale = y;
                    break;
                }
        EXPECT_EQ(stale, -1) << "the screen shows other pixels than the table paints, from client row " << stale;
    }

    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // A type-1 project's window at a given size, unmaximised, optionally
    // the active window (for the focus and the keys).
    std::unique_ptr<W> OpenAt(QSize size, bool active)
    {
        auto window = OpenProject(1);
        window->SetWindowState(wsNormal);
        window->resize(size);
        if (active) {
            QApplication::setActiveWindow(window.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        Pump();
        return window;
    }

    // The scroll box of the work panel on display.
    static TScrollBox *ShownBox(W &w)
    {
        for (TPanel *p : w.Work_Panels())
            if (p->Visible())
                return p->findChild<TScrollBox *>();
        return nullptr;
    }
};

} // namespace

// Fresh start, a new configuration, the date-and-time panel, then the
// inputs: the tables show nothing of the panel that was there before.
TEST_F(PanelLook, TablesShowNothingOfThePanelBefore)
{
    auto window = Start();
    W &w = *window;
    Pump();
    Menu(w.L_File_New);
    Fill(w.E_PNC_NameConf, QStringLiteral("S1"));
    Press(w.Btn_PNC_OK);
    Menu(w.L_AS_DateTimeSetting);
    Pump();
    Menu(w.L_AS_InputSetting);
    Pump();
    ExpectFreshOnScreen(w.ACG_InSet_Dig_SendEvents_01);
    ExpectFreshOnScreen(w.ACG_InSet_Dig_SendEvents_10);

    // From the CALL page of the outputs back to the inputs, and on to the
    // analog page.
    Menu(w.L_AS_OutputSetting);
    ClickTab(w.CT_OutSet_DO_SMS_Call, 1);
    Pump();
    ExpectFreshOnScreen(w.ACG_OutSet_D_CALL_User_List);
    Menu(w.L_AS_InputSetting);
    Pump();
    ExpectFreshOnScreen(w.ACG_InSet_Dig_SendEvents_01);
    ExpectFreshOnScreen(w.ACG_InSet_Dig_SendEvents_10);
    ClickTab(w.CT_Dig_Ana_Input, 1);
    Pump();
    ExpectFreshOnScreen(w.ACG_InSet_Ana_SendEvents_High);
    ExpectFreshOnScreen(w.ACG_InSet_Ana_SendEvents_Low);
    Menu(w.L_AS_OutputSetting);
    Pump();
    ExpectFreshOnScreen(w.ACG_OutSet_D_SMS_User_List);
    EXPECT_TRUE(calls.empty());
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}

// At the window's own size, 1000 x 620, the whole menu shows, About
// included, with no scroll bar; a work panel's scroll box stays under its
// title bar.
TEST_F(PanelLook, TheWholeMenuFitsTheWindowsOwnSize)
{
    auto window = OpenAt(QSize(1000, 620), false);
    W &w = *window;
    TCategoryPanelGroup *menu = w.CategoryPanelGroup1;
    EXPECT_FALSE(menu->VertScrollBar()->isVisible());
    const QRect shown(QPoint(0, 0), menu->size());
    for (TPanel *entry : w.Menu_Entries()) {
        const QRect r(entry->mapTo(menu, QPoint(0, 0)), entry->size());
        EXPECT_TRUE(shown.contains(r)) << entry->Name().toStdString();
    }
    Menu(w.L_AS_InputSetting);
    Pump();
    TScrollBox *box = ShownBox(w);
    ASSERT_NE(box, nullptr);
    const QWidget *titleBar = w.L_Title_InSet->parentWidget();
    EXPECT_GE(box->mapTo(&w, QPoint(0, 0)).y(), titleBar->mapTo(&w, QPoint(0, titleBar->height())).y());
    EXPECT_GE(box->verticalScrollBar()->mapTo(&w, QPoint(0, 0)).y(), w.P_MainTitle->height());
}

// A channel strip whose visible tabs all fit draws both scroll arrows
// disabled from its first showing, after start and after Load.
TEST_F(PanelLook, AStripWhoseTabsAllFitShowsDisabledArrowsAfterStartAndLoad)
{
    MakeProject(QStringLiteral("Small"), 0);
    MakeProject(QStringLiteral("Other"), 0);
    WriteSettings(QStringLiteral("Small"));
    auto window = Start();
    W &w = *window;
    w.SetWindowState(wsNormal);
    w.resize(1000, 620);
    Pump();
    auto expectDisabled = [&](const char *when) {
        for (const std::function<void()> &show : std::vector<std::function<void()>>{
                 [&] { Menu(w.L_AS_InputSetting); }, [&] { Menu(w.L_AS_OutputSetting); }}) {
            show();
            Pump();
            for (TSleekTabs *strip : {w.CT_InSet_Digital, w.CT_OutSet_Digital}) {
                if (!strip->isVisible())
                    continue;
                SCOPED_TRACE(strip->Name().toStdString() + " " + when);
                strip->grab();
                EXPECT_EQ(strip->MaxScrollOffset(), 0);
                EXPECT_EQ(strip->ScrollButtonLeftControl()->DrawState(), sleektabs::dsDisabled);
                EXPECT_EQ(strip->ScrollButtonRightControl()->DrawState(), sleektabs::dsDisabled);
            }
        }
    };
    expectDisabled("after start");
    Menu(w.L_File_Load);
    const QStringList items = w.LB_PLC_ListConf->Items();
    w.LB_PLC_ListConf->SetItemIndex(static_cast<int>(items.indexOf(QStringLiteral("Other"))));
    answers.push_back(mrNo);
    Press(w.Btn_PLC_OK);
    ASSERT_EQ(ProgramStrings().Conf_Name, QStringLiteral("Other"));
    expectDisabled("after Load");
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}

// An event table holding more rows than it shows gets its vertical scroll
// bar and no horizontal one: the columns and their lines still fit beside
// the bar, and the last column has its own width again once the rows fit.
TEST_F(PanelLook, AnEventTableWithMoreRowsThanFitOffersNoHorizontalScrollBar)
{
    auto window = OpenProject(0);
    W &w = *window;
    Menu(w.L_AS_InputSetting);
    const std::pair<int, TExtColumnGrid *> tables[] = {{0, w.ACG_InSet_Dig_SendEvents_01},
                                                       {0, w.ACG_InSet_Dig_SendEvents_10},
                                                       {1, w.ACG_InSet_Ana_SendEvents_High},
                                                       {1, w.ACG_InSet_Ana_SendEvents_Low}};
    auto columnsWidth = [](TExtColumnGrid *grid) {
        int total = 0;
        for (int c = 0; c < grid->ColCount(); ++c)
            total += grid->ColWidths(c) + grid->GridLineWidth();
        return total;
    };
    for (const auto &[tab, grid] : tables) {
        SCOPED_TRACE(grid->Name().toStdString());
        ClickTab(w.CT_Dig_Ana_Input, tab);
        ASSERT_TRUE(grid->isVisible());
        const int last = grid->ColCount() - 1;
        const int fitting = grid->RowCount();
        grid->SetRowCount(12);
        Pump();
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(columnsWidth(grid), grid->Layout().ClientWidth) << "the columns and their lines fit beside the bar";
        grid->SetRowCount(fitting);
        Pump();
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_EQ(grid->ColWidths(last), 120) << "the column's own width once the rows fit";
    }
}

// Where the window system leaves the window at its own size, it takes the
// screen's available area, keeping the window system's frame round it.
TEST(ScreenFit, AWindowLeftAtItsOwnSizeTakesTheAvailableArea)
{
    struct TCase {
        const char *name;
        QRect frame, client, available, expected; // expected: empty = left alone
    };
    const TCase cases[] = {
        {"maximised", QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800), QRect()},
        {"maximised with a frame", QRect(0, 30, 1280, 770), QRect(4, 54, 1272, 742), QRect(0, 30, 1280, 770),
         QRect()},
        {"no window manager", QRect(140, 90, 1000, 620), QRect(140, 90, 1000, 620), QRect(0, 0, 1280, 1024),
         QRect(0, 0, 1280, 1024)},
        {"a frame and a panel", QRect(100, 100, 1010, 650), QRect(105, 125, 1000, 620), QRect(0, 30, 1280, 770),
         QRect(5, 55, 1270, 740)},
        {"as wide, not as high", QRect(0, 0, 1280, 620), QRect(0, 0, 1280, 620), QRect(0, 0, 1280, 800),
         QRect(0, 0, 1280, 800)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Screen_Fit_Geometry(c.frame, c.client, c.available), c.expected);
    }
}

// The channel strips hold more tabs than fit: their scroll arrows stand
// beside the tabs, and no pixel of a tab's label lies under them, at the
// window's own size and at a larger one.
TEST_F(PanelLook, TheTabStripsScrollArrowsNeverCoverALabel)
{
    auto window = OpenProject(1);
    W &w = *window;
    w.SetWindowState(wsNormal);
    // Fades and moves play no part in where things stand.
    for (TSleekTabs *strip : {w.CT_InSet_Digital, w.CT_InSet_Analog, w.CT_OutSet_Digital}) {
        strip->Options()->Animation()->SetDefaultStyleEaseType(sleektabs::ttNone);
        strip->Options()->Animation()->SetDefaultMovementEaseType(sleektabs::ttNone);
    }
    int stripsScrolling = 0;
    for (const QSize size : {QSize(1000, 620), QSize(1280, 800)}) {
        w.resize(size);
        Pump();
        for (const std::function<void()> &show : std::vector<std::function<void()>>{
                 [&] { Menu(w.L_AS_InputSetting); },
                 [&] {
                     Menu(w.L_AS_InputSetting);
                     ClickTab(w.CT_Dig_Ana_Input, 1);
                 },
                 [&] { Menu(w.L_AS_OutputSetting); }}) {
            show();
            Pump();
            for (TSleekTabs *strip : {w.CT_InSet_Digital, w.CT_InSet_Analog, w.CT_OutSet_Digital}) {
                if (!strip->isVisible())
                    continue;
                SCOPED_TRACE(strip->Name().toStdString() + " at " + std::to_string(size.width()));
                const auto still = [strip] { return !strip->AnimateTimer()->Enabled(); };
                ASSERT_TRUE(QTest::qWaitFor(still, 3000)) << "the strip comes to rest";
                const QImage withLabels = strip->grab().toImage();
                QStringList captions;
                for (int i = 0; i < strip->Tabs().Count(); ++i) {
                    captions << strip->Tabs()[i]->Caption();
                    strip->Tabs()[i]->SetCaption(QString());
                }
                Pump();
                ASSERT_TRUE(QTest::qWaitFor(still, 3000));
                const QImage without = strip->grab().toImage();
                for (int i = 0; i < strip->Tabs().Count(); ++i)
                    strip->Tabs()[i]->SetCaption(captions[i]);
                ASSERT_EQ(withLabels.size(), without.size());
                auto captionPixels = [&](const QRect &area) {
                    int n = 0;
                    for (int y = area.top(); y <= area.bottom(); ++y)
                        for (int x = area.left(); x <= area.right(); ++x)
                            if (withLabels.pixel(x, y) != without.pixel(x, y))
                                ++n;
                    return n;
                };
                // A tab whose caption the row's ends cut shows none of it;
                // a tab whose caption has room shows it.
                const TRect room = strip->TabContainerRect();
                const QRect roomRect(room.Left, room.Top, room.Right - room.Left, room.Bottom - room.Top);
                for (int i = 0; i < strip->Tabs().Count(); ++i) {
                    if (!strip->Tabs()[i]->Visible() || !strip->GetTabControl(i))
                        continue;
                    const TRect text = strip->GetTabControl(i)->CalculateRects().TextRect;
                    const QRect textRect = QRect(text.Left, text.Top, text.Right - text.Left, text.Bottom - text.Top) &
                                           roomRect & withLabels.rect();
                    if (textRect.isEmpty())
                        continue;
                    const bool cut = text.Left < room.Left || text.Right > room.Right;
                    if (cut)
                        EXPECT_EQ(captionPixels(textRect), 0) << "a cut caption shows, tab " << i;
                    else
                        EXPECT_GT(captionPixels(textRect), 0) << "a whole caption is missing, tab " << i;
                }
                if (strip->MaxScrollOffset() <= 0)
                    continue;
                ++stripsScrolling;
                // The arrows' band: from the first arrow to the strip's
                // right end, the strip's whole height.
                const int from = std::max(0, std::min(strip->ScrollButtonLeftControl()->BiDiControlRect().Left,
                                                      strip->ScrollButtonRightControl()->BiDiControlRect().Left));
                int covered = 0;
                for (int y = 0; y < withLabels.height(); ++y)
                    for (int x = from; x < withLabels.width(); ++x)
                        if (withLabels.pixel(x, y) != without.pixel(x, y))
                            ++covered;
                EXPECT_EQ(covered, 0) << "label pixels among the scroll arrows";
            }
        }
    }
    EXPECT_GT(stripsScrolling, 2) << "strips with more tabs than fit were looked at";
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}

// Tab through a panel that is larger than the window: a control the panel
// already shows whole gets the focus without the panel moving; one out of
// view is brought in.
TEST_F(PanelLook, MovingTheFocusShiftsNoPanelThatShowsTheControl)
{
    auto window = OpenAt(QSize(800, 500), true);
    W &w = *window;
    struct TPage {
        const char *name;
        std::function<void()> show;
        QWidget *first;
    };
    const TPage pages[] = {
        {"inputs", [&] { Menu(w.L_AS_InputSetting); }, w.E_InSet_Dig_TimeMajor_01},
        {"outputs", [&] { Menu(w.L_AS_OutputSetting); }, w.E_OutSet_D_SMS_Impulse},
    };
    int stayed = 0;
    for (const TPage &page : pages) {
        SCOPED_TRACE(page.name);
        page.show();
        Pump();
        TScrollBox *box = ShownBox(w);
        ASSERT_NE(box, nullptr);
        box->horizontalScrollBar()->setValue(0);
        box->verticalScrollBar()->setValue(0);
        ASSERT_GT(box->horizontalScrollBar()->maximum(), 0) << "the panel is wider than the window";
        page.first->setFocus();
        Pump();
        QWidget *area = box->viewport();
        for (int step = 0; step < 24; ++step) {
            const QPoint scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Pump();
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (!box->viewport()->isAncestorOf(focused))
                continue;
            const QRect r(focused->mapTo(area, QPoint(0, 0)), focused->size());
            const std::string name = focused->objectName().toStdString();
            // Shown, along one axis: wholly in the view, or filling it.
            const auto shown = [](int lo, int length, int page) {
                return (lo >= 0 && lo + length <= page) || (lo <= 0 && lo + length >= page);
            };
            const auto inView = [&](const QRect &q) {
                return shown(q.x(), q.width(), area->width()) && shown(q.y(), q.height(), area->height());
            };
            EXPECT_TRUE(inView(r)) << name << " in view after the step";
            // Where it stood before the step, the box's move undone.
            const QPoint now(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
            if (inView(r.translated(now - scrolled))) {
                ++stayed;
                EXPECT_EQ(now, scrolled) << name << " was in view: the panel must not move";
            }
        }
    }
    EXPECT_GT(stayed, 5);
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}

// At the window's own size (1000 x 620 client) the input and output pages
// fit the width: no control is cut at the right, nothing scrolls sideways.
TEST_F(PanelLook, TheInputAndOutputPagesFitTheWindowsOwnWidth)
{
    auto window = OpenAt(QSize(1000, 620), false);
    W &w = *window;
    const std::pair<const char *, std::function<void()>> pages[] = {
        {"digital inputs", [&] { Menu(w.L_AS_InputSetting); }},
        {"analog inputs",
         [&] {
             Menu(w.L_AS_InputSetting);
             ClickTab(w.CT_Dig_Ana_Input, 1);
         }},
        {"SMS", [&] { Menu(w.L_AS_OutputSetting); }},
        {"CALL",
         [&] {
             Menu(w.L_AS_OutputSetting);
             ClickTab(w.CT_OutSet_DO_SMS_Call, 1);
         }},
    };
    for (const auto &[name, show] : pages) {
        SCOPED_TRACE(name);
        show();
        Pump();
        TScrollBox *box = ShownBox(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
        for (QWidget *c : box->Client()->findChildren<QWidget *>()) {
            if (!dynamic_cast<TControl *>(c) || dynamic_cast<TPanel *>(c) || !c->isVisibleTo(&w))
                continue;
            const int right = c->mapTo(box->viewport(), QPoint(c->width(), 0)).x();
            EXPECT_LE(right, box->viewport()->width()) << c->objectName().toStdString();
        }
    }
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}

// An editor opened on a cell that lies partly or wholly out of the panel's
// view brings the panel round to show it.
TEST_F(PanelLook, AnEditorOpenedOutOfViewScrollsThePanelToShowIt)
{
    auto window = OpenAt(QSize(800, 500), true);
    W &w = *window;
    Menu(w.L_AS_InputSetting);
    Pump();
    TScrollBox *box = ShownBox(w);
    ASSERT_NE(box, nullptr);
    TExtColumnGrid *grid = w.ACG_InSet_Dig_SendEvents_10;
    for (const int col : {1, 0, 3}) { // a text cell, the drop-down cell, the last text cell
        SCOPED_TRACE(col);
        box->horizontalScrollBar()->setValue(0);
        box->verticalScrollBar()->setValue(0);
        Pump();
        const QRect cell = [&] {
            const platform::TRect r = grid->CellRect(col, 1);
            return QRect(grid->viewport()->mapTo(box->viewport(), QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
        }();
        ASSERT_FALSE(box->viewport()->rect().contains(cell)) << "the cell starts out of view";
        grid->setFocus();
        grid->MoveColRow(col, 1, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        Pump();
        QWidget *editor = TableGestures::OpenEditorOf(grid, col, 1);
        ASSERT_NE(editor, nullptr);
        const QRect shown(editor->mapTo(box->viewport(), QPoint(0, 0)), editor->size());
        EXPECT_TRUE(box->viewport()->rect().contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Pump();
    }
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}
