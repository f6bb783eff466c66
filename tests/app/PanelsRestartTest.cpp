// Values typed into the input, output and profiles panels, saved, are on
// view again after the program starts anew on the same folder.

#include "tests/app/PanelsTestSupport.h"

using namespace panels;

using PanelsRestart = PanelTest;

TEST_F(PanelsRestart, ValuesComeBackAfterARestart)
{
    // The regional settings use a comma as the decimal separator for the whole test, so "2,5"
    // typed into the analog low box must come back with the same comma after the reload.
    ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
    {
        // The inner block is the first run; Start builds project P with factory values because its
        // configuration file does not exist yet, and the fixture's folder outlives the block.
        auto &w = Start();
        Menu(w.P_AS_InputSetting);
        ClickTab(w.CT_InSet_Digital, 1);
        Tick(w.CB_InSet_Dig_SendEvents_10);
        Fill(w.E_InSet_Dig_TimeMajor_10, QStringLiteral("321"));
        // EditRow fills columns 0 to 3 of row 1, which the second run reads back with Cells(col,
        // 1).
        EditRow(w.ACG_InSet_Dig_SendEvents_10, 1,
                {QStringLiteral("Send SMS"), QStringLiteral("Alarm"), QStringLiteral("+3912"), QStringLiteral("gate")});
        ClickTab(w.CT_Dig_Ana_Input, 1);
        Fill(w.E_InSet_Ana_SendEvents_Low, QStringLiteral("2,5"));
        Menu(w.P_AS_OutputSetting);
        Tick(w.CB_OutSet_D_SMS_En_Pwd);
        Fill(w.E_OutSet_D_SMS_En_Pwd, QStringLiteral("1234"));
        EditRow(w.ACG_OutSet_D_SMS_User_List, 1, {QStringLiteral("+44"), QStringLiteral("Daily 2")});
        ClickTab(w.CT_OutSet_DO_SMS_Call, 1);
        Tick(w.CB_OutSet_D_CALL_AboveRings);
        w.CALL_AboveRings.Impulse->click();
        Menu(w.P_AS_Profiles);
        ClickTab(w.CT_Profiles, 2);
        // This is day index 3, slot 20 on the page of tab 2.
        Tick(w.Pro_Week[3][20]);
        ClickTab(w.CT_Profiles, 3);
        Tick(w.CB_Pro_En_Daily2);
        Save();
        EXPECT_TRUE(calls.empty());
        // Closing still asks the save question; the scripted No answers it, so close does not save
        // again.
        answers = {mrNo}; // saved already
        w.Close();
        EXPECT_FALSE(w.isVisible());
        // Destroying the first window before Start creates the second means the new window reads
        // only what was saved to the folder.
        window.reset();
    }

    // The program again, on the same folder.
    auto &w = Start();
    Menu(w.P_AS_InputSetting);
    ClickTab(w.CT_InSet_Digital, 1);
    EXPECT_TRUE(w.CB_InSet_Dig_SendEvents_10->Checked());
    EXPECT_EQ(w.E_InSet_Dig_TimeMajor_10->Text(), QStringLiteral("321"));
    // There are two rows, row 0 and the edited row 1, so the reload adds no rows.
    EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_10->RowCount(), 2);
    EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_10->Cells(0, 1), QStringLiteral("Send SMS"));
    EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_10->Cells(1, 1), QStringLiteral("Alarm"));
    EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_10->Cells(2, 1), QStringLiteral("+3912"));
    EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_10->Cells(3, 1), QStringLiteral("gate"));
    EXPECT_EQ(w.E_InSet_Ana_SendEvents_Low->Text(), QStringLiteral("2,5"));
    Menu(w.P_AS_OutputSetting);
    EXPECT_TRUE(w.CB_OutSet_D_SMS_En_Pwd->Checked());
    // The password box is enabled again because its tick box was restored first.
    EXPECT_TRUE(w.E_OutSet_D_SMS_En_Pwd->Enabled());
    EXPECT_EQ(w.E_OutSet_D_SMS_En_Pwd->Text(), QStringLiteral("1234"));
    EXPECT_EQ(w.ACG_OutSet_D_SMS_User_List->Cells(0, 1), QStringLiteral("+44"));
    EXPECT_EQ(w.ACG_OutSet_D_SMS_User_List->Cells(1, 1), QStringLiteral("Daily 2"));
    EXPECT_TRUE(w.CB_OutSet_D_CALL_AboveRings->Checked());
    EXPECT_TRUE(w.CALL_AboveRings.Impulse->Checked());
    Menu(w.P_AS_Profiles);
    ClickTab(w.CT_Profiles, 2);
    EXPECT_TRUE(w.Pro_Week[3][20]->Checked());
    // The neighbouring slot stays clear, so only the single ticked slot was stored.
    EXPECT_FALSE(w.Pro_Week[3][21]->Checked());
    ClickTab(w.CT_Profiles, 3);
    EXPECT_TRUE(w.CB_Pro_En_Daily2->Checked());
    EXPECT_FALSE(w.CB_Pro_En_Daily1->Checked());
    // The fixture's calls list spans both runs; the one record is the first run's close question,
    // so the second run showed no box.
    EXPECT_EQ(calls.size(), 1u); // the save question of the first run
}
