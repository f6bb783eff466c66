// The panels as a new user meets them, on the screen rather than in a fresh
// rendering: what stays on screen after switching panels, the window's
// size where nothing maximises it, what the tab strips' scroll arrows
// leave visible, and whether moving the focus shifts a panel.

#include "tests/app/WindowDriver.h"
#include "tests/support/Unpainted.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <string>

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
