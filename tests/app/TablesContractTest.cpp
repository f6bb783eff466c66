// What each of the window's six tables must do for the window, table by
// table: rows added, deleted and cleared by the buttons beside it, cell
// texts read and written, and the check messages of its rows. The tests go
// through the grid's surface and the table gestures only, so that they hold
// for any grid that takes the stand-in's place.

#include "tests/app/WindowDriver.h"

#include <QWheelEvent>

#include <functional>
#include <utility>

using namespace platform;

namespace {

using W = TFZivezovuradFirmWare;

struct TableCase {
    const char *name;
    TExtColumnGrid *W::*grid;
    TFxButton *W::*add;
    TFxButton *W::*del;
    TFxButton *W::*clear;
    std::function<void(W &)> show; // brings the table on view
    TCheckBox *W::*section;        // the switch whose section checks the table
    QStringList rows[2];           // two valid rows
    int numberColumn;              // the phone number's column
    QString badNumber;             // the check message for a wrong number in row 1
};

class Tables : public testsupport::WindowDriver {
protected:
    static std::vector<TableCase> Cases()
    {
        const auto inputs = [](int page) {
            return [page](W &w) {
                Menu(w.L_AS_InputSetting);
                ClickTab(w.CT_Dig_Ana_Input, page);
            };
        };
        const auto outputs = [](int page) {
            return [page](W &w) {
                Menu(w.L_AS_OutputSetting);
                ClickTab(w.CT_OutSet_DO_SMS_Call, page);
            };
        };
        const QStringList event1 = {"Send SMS", "Door open", "+3912345", "front"};
        const QStringList event2 = {"Send SMS", "Door closed", "0039678", ""};
        const QStringList user1 = {"+3912345", "Weekly 2", "boss"};
        const QStringList user2 = {"0039678", "Daily 3", ""};
        return {
            {"digital 0 to 1", &W::ACG_InSet_Dig_SendEvents_01, &W::Btn_InSet_Dig_01_Add, &W::Btn_InSet_Dig_01_Del,
             &W::Btn_InSet_Dig_01_Clear, inputs(0), &W::CB_InSet_Dig_SendEvents_01, {event1, event2}, 2,
             "Error Digital Input 1! From 0 to 1, Phone Number Wrong. Row 1"},
            {"digital 1 to 0", &W::ACG_InSet_Dig_SendEvents_10, &W::Btn_InSet_Dig_10_Add, &W::Btn_InSet_Dig_10_Del,
             &W::Btn_InSet_Dig_10_Clear, inputs(0), &W::CB_InSet_Dig_SendEvents_10, {event1, event2}, 2,
             "Error Digital Input 1! From 1 to 0, Phone Number Wrong. Row 1"},
            {"analog high", &W::ACG_InSet_Ana_SendEvents_High, &W::Btn_InSet_Ana_High_Add, &W::Btn_InSet_Ana_High_Del,
             &W::Btn_InSet_Ana_High_Clear, inputs(1), &W::CB_InSet_Ana_SendEvents_High, {event1, event2}, 2,
             "Error Analog Input 1! High, Phone Number Wrong. Row 1"},
            {"analog low", &W::ACG_InSet_Ana_SendEvents_Low, &W::Btn_InSet_Ana_Low_Add, &W::Btn_InSet_Ana_Low_Del,
             &W::Btn_InSet_Ana_Low_Clear, inputs(1), &W::CB_InSet_Ana_SendEvents_Low, {event1, event2}, 2,
             "Error Analog Input 1! Low, Phone Number Wrong. Row 1"},
            {"output SMS users", &W::ACG_OutSet_D_SMS_User_List, &W::Btn_OutSet_D_SMS_Add, &W::Btn_OutSet_D_SMS_Del,
             &W::Btn_OutSet_D_SMS_Clear, outputs(0), &W::CB_OutSet_D_SMS_En, {user1, user2}, 0,
             "Error Digital Output 1! SMS, Phone Number Wrong. Row 1"},
            {"output CALL users", &W::ACG_OutSet_D_CALL_User_List, &W::Btn_OutSet_D_CALL_Add, &W::Btn_OutSet_D_CALL_Del,
             &W::Btn_OutSet_D_CALL_Clear, outputs(1), &W::CB_OutSet_D_CALL_En, {user1, user2}, 0,
             "Error Digital Output 1! CALL, Phone Number Wrong. Row 1"},
        };
    }

    static QStringList Blank(const TExtColumnGrid *grid) { return QStringList(grid->ColCount(), QString()); }

    static void FillRow(TExtColumnGrid *grid, int row, const QStringList &cells)
    {
        for (int col = 0; col < cells.size(); ++col)
            if (!cells[col].isEmpty())
                SetCell(grid, col, row, cells[col]);
    }
};

} // namespace

// Add, Delete and Clear, and what the cells read after each.
TEST_F(Tables, RowsAreAddedDeletedAndClearedByTheButtons)
{
    for (const TableCase &t : Cases()) {
        SCOPED_TRACE(t.name);
        Fresh();
        auto window = OpenProject();
        W &w = *window;
        t.show(w);
        TExtColumnGrid *grid = w.*t.grid;
        ASSERT_TRUE(grid->isVisibleTo(&w));
        EXPECT_EQ(grid->RowCount(), 2) << "the header and one data row";
        EXPECT_EQ(Row(grid, 1), Blank(grid));
        EXPECT_FALSE(w.Conf_Change);

        // Written through the in-place editors, read back through Cells.
        FillRow(grid, 1, t.rows[0]);
        EXPECT_EQ(Row(grid, 1), t.rows[0]);
        EXPECT_TRUE(w.Conf_Change) << "an edit in a table is a change";

        // Add: a blank row at the end.
        Press(w.*t.add);
        ASSERT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(Row(grid, 2), Blank(grid));
        FillRow(grid, 2, t.rows[1]);
        EXPECT_EQ(Row(grid, 2), t.rows[1]);
        Press(w.*t.add);
        ASSERT_EQ(grid->RowCount(), 4);

        // Delete the selected row: the rows below move up.
        SelectRow(grid, 1);
        Press(w.*t.del);
        ASSERT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(Row(grid, 1), t.rows[1]);
        EXPECT_EQ(Row(grid, 2), Blank(grid));

        // Clear: every row blank.
        Press(w.*t.clear);
        for (int row = 1; row < grid->RowCount(); ++row)
            EXPECT_EQ(Row(grid, row), Blank(grid)) << "row " << row;
        EXPECT_TRUE(calls.empty());
        w.Conf_Change = false;
        w.Conf_Unsaved = false;
    }
}

// A wrong phone number in a table of a section that is on: the check
// message names the row, the panel stays; a right one passes and reaches
// the model.
TEST_F(Tables, TheChecksNameTheRowOfAWrongNumber)
{
    for (const TableCase &t : Cases()) {
        SCOPED_TRACE(t.name);
        Fresh();
        auto window = OpenProject();
        W &w = *window;
        t.show(w);
        TExtColumnGrid *grid = w.*t.grid;
        Tick(w.*t.section, true);
        FillRow(grid, 1, t.rows[0]);
        SetCell(grid, t.numberColumn, 1, QStringLiteral("12a"));
        const int panel = w.Last_Panel_Open;
        Menu(w.L_AS_PhoneSetting);
        ASSERT_EQ(Texts(), std::vector<QString>{t.badNumber});
        EXPECT_EQ(w.Last_Panel_Open, panel) << "the panel stays";

        calls.clear();
        SetCell(grid, t.numberColumn, 1, QStringLiteral("+39 12"));
        Menu(w.L_AS_PhoneSetting);
        EXPECT_EQ(Texts().size(), 1u) << "a blank is no digit either";
        calls.clear();
        SetCell(grid, t.numberColumn, 1, t.rows[0][t.numberColumn]);
        Menu(w.L_AS_PhoneSetting);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(w.Last_Panel_Open, pnDeviceSetting);
        w.Conf_Change = false;
        w.Conf_Unsaved = false;
    }
}

// What a user's keys and clicks do in a table, as the README says it: a
// first click selects, a second (or F2, Enter, a typed letter) opens the
// editor, Alt+Down or F4 opens a drop-down cell's list, Enter keeps the
// value on the cell, Escape puts back what the cell held, the arrows and
// the wheel move, Tab leaves the table, and the header borders do not drag.
TEST_F(Tables, KeysAndClicksDoWhatTheReadmeSays)
{
    auto window = OpenProject(1);
    W &w = *window;
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Menu(w.L_AS_OutputSetting);
    TExtColumnGrid *g = w.ACG_OutSet_D_SMS_User_List;
    Press(w.Btn_OutSet_D_SMS_Add);
    Press(w.Btn_OutSet_D_SMS_Add);
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        Settle();
    };

    w.E_OutSet_D_SMS_Impulse->setFocus();
    TableGestures::Click(g, 0, 1);
    EXPECT_TRUE(g->hasFocus());
    EXPECT_FALSE(g->EditorMode()) << "a first click selects";
    TableGestures::Click(g, 0, 1);
    EXPECT_NE(OpenEditorOf(g, 0, 1), nullptr) << "a second click opens the editor";
    key(Qt::Key_Escape);
    EXPECT_FALSE(g->EditorMode());

    for (const Qt::Key opener : {Qt::Key_F2, Qt::Key_Return}) {
        key(opener);
        EXPECT_NE(OpenEditorOf(g, 0, 1), nullptr) << opener;
        key(Qt::Key_Escape);
    }
    key(Qt::Key_1);
    key(Qt::Key_2);
    key(Qt::Key_Return);
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("12"));
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Row(), 1) << "Enter stays on the cell";
    key(Qt::Key_F2);
    key(Qt::Key_9);
    key(Qt::Key_Escape);
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("12")) << "Escape puts back what the cell held";

    // The drop-down column: Alt+Down, F4 and a letter.
    key(Qt::Key_Right);
    EXPECT_EQ(g->Col(), 1);
    for (const auto &[k, m] : {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        key(k, m);
        ASSERT_NE(g->Combobox(), nullptr);
        EXPECT_TRUE(g->Combobox()->DroppedDown()) << k;
        EXPECT_EQ(g->Row(), 1);
        key(Qt::Key_Escape);
        if (g->EditorMode())
            key(Qt::Key_Escape);
    }
    key(Qt::Key_W);
    key(Qt::Key_W);
    key(Qt::Key_Return);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("Weekly 2"));

    // Moving: arrows, the wheel; Tab leaves the table.
    key(Qt::Key_Down);
    EXPECT_EQ(g->Row(), 2);
    QWheelEvent wheel(QPointF(20, 30), g->viewport()->mapToGlobal(QPointF(20, 30)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(g->viewport(), &wheel);
    EXPECT_EQ(g->Row(), 3);
    key(Qt::Key_Tab);
    EXPECT_FALSE(g->hasFocus());
    EXPECT_EQ(g->Col(), 1);

    // A header border does not drag.
    const int width = g->ColWidths(0);
    const platform::TRect header = g->CellRect(0, 0);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, QPoint(header.Right - 1, 10));
    QTest::mouseMove(g->viewport(), QPoint(header.Right + 40, 10));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(header.Right + 40, 10));
    EXPECT_EQ(g->ColWidths(0), width);
    EXPECT_TRUE(calls.empty());
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}
