// What each of the window's six tables must do for the window, table by
// table: rows added, deleted and cleared by the buttons beside it, cell
// texts read and written, and the check messages of its rows. The tests go
// through the grid's surface and the table gestures only, so that they hold
// for any grid that takes the stand-in's place.

#include "tests/app/WindowDriver.h"

#include <functional>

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
