// A whole session as a user has it: a new project, every panel filled,
// saved, the program started again on the same folder, every value found
// again on its panel.

#include "platform/core/FormatSettings.h"
#include "tests/app/WindowDriver.h"

using namespace platform;

namespace {

// The fixture adds only FillRow to WindowDriver; every other step of the session uses
// WindowDriver's own helpers.
class EndToEnd : public testsupport::WindowDriver {
protected:
    // Types one table row cell by cell, left to right: the cell at comboColumn is picked from its
    // list with ChooseCell and every other cell is typed with EditCell. FillRow takes the row
    // before the column, but the two helpers are passed the column first. For example,
    // FillRow(grid, 1, {"Send SMS", "Door open", "+391234", "front"}, 0) picks "Send SMS" in
    // column 0 of row 1 and types the other three texts into columns 1 to 3.
    static void FillRow(TExtColumnGrid *grid, int row, const QStringList &cells, int comboColumn)
    {
        // Columns past the end of cells are left untouched, while an empty string in cells is
        // still typed, so that cell is set to empty.
        for (int col = 0; col < cells.size(); ++col) {
            if (col == comboColumn)
                ChooseCell(grid, col, row, cells[col]);
            else
                EditCell(grid, col, row, cells[col]);
        }
    }
};

} // namespace

TEST_F(EndToEnd, ANewProjectFilledSavedAndFoundAgainAfterARestart)
{
    // The whole session runs twice, once under each regional decimal mark, so the analog voltages
    // are typed, saved and shown again under the mark of that pass.
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(QStringLiteral("decimal separator %1").arg(separator).toStdString());
        const ScopedFormatSettings regional(FormatSettingsWithDecimal(separator));
        // The three voltage texts are built from the pass's mark with QString::arg, so each pass
        // types its own texts and expects exactly those texts back.
        const QString high = QStringLiteral("7%15").arg(separator);
        const QString highReturn = QStringLiteral("6%125").arg(separator);
        const QString low = QStringLiteral("0%15").arg(separator);
        Fresh();
        WriteSettings();
        {
            // The first window lives only inside these braces, so its handle is gone before the
            // project file is read and the second window is started.
            auto window = Start();
            TFZivezovuradFirmWare &w = *window;

            // A new project for the expansion device.
            Menu(w.L_File_New);
            // The project name is how the file is found again by ReadProject and ProjectFile, and
            // it is the caption the restarted window must show.
            Fill(w.E_PNC_NameConf, QStringLiteral("Site A"));
            // Item 1 of the device list: the file must store TypeDevice 1 and the restarted panel
            // must show the same item.
            Choose(w.CB_PNC_SelDev, 1);
            Press(w.Btn_PNC_OK);

            // Device settings, both pages.
            Menu(w.L_AS_PhoneSetting);
            // The twelve address, mask and gateway boxes with their texts; the same twelve pairs
            // are checked again after the restart, and the last gateway octet is also checked in
            // the file.
            const std::pair<TEdit *, const char *> octets[] = {
                {w.E_DS_DevType_IP1, "10"},   {w.E_DS_DevType_IP2, "1"},    {w.E_DS_DevType_IP3, "2"},
                {w.E_DS_DevType_IP4, "3"},    {w.E_DS_DevType_SM1, "255"},  {w.E_DS_DevType_SM2, "255"},
                {w.E_DS_DevType_SM3, "0"},    {w.E_DS_DevType_SM4, "0"},    {w.E_DS_DevType_Gat1, "10"},
                {w.E_DS_DevType_Gat2, "1"},   {w.E_DS_DevType_Gat3, "0"},   {w.E_DS_DevType_Gat4, "254"},
            };
            for (const auto &[box, text] : octets)
                Fill(box, QString::fromLatin1(text));
            Tick(w.CB_DS_DevType_Gateway, true);
            // The PIN, daylight, SMS limit and UCS2 boxes are on the second page of the device
            // settings, so the page is turned before they are filled.
            ClickTab(w.CT_DevSet, 1);
            Fill(w.E_DS_Phone_Pin, QStringLiteral("2468"));
            Tick(w.CB_DS_Phone_DayLight, true);
            Fill(w.E_DS_MaxSMS, QStringLiteral("250"));
            Tick(w.CB_DS_Disable_UCS2, true);

            // Inputs: the fifth digital input, both edges, and the analog input.
            Menu(w.L_AS_InputSetting);
            // Tab 4 is the fifth input; after the restart the panel's title must read "Digital
            // Input 5" on the same tab.
            ClickTab(w.CT_InSet_Digital, 4);
            Tick(w.CB_InSet_Dig_SendEvents_01, true);
            Fill(w.E_InSet_Dig_TimeMajor_01, QStringLiteral("1500"));
            // Row 1 takes the first event; after one Add the second event goes into row 2, so the
            // restarted table must count 3 rows with row 0 included.
            FillRow(w.ACG_InSet_Dig_SendEvents_01, 1, {"Send SMS", "Door open", "+391234", "front"}, 0);
            Press(w.Btn_InSet_Dig_01_Add);
            FillRow(w.ACG_InSet_Dig_SendEvents_01, 2, {"Send SMS", "Door open again", "005", "back"}, 0);
            Tick(w.CB_InSet_Dig_SendEvents_10, true);
            Fill(w.E_InSet_Dig_TimeMajor_10, QStringLiteral("0"));
            FillRow(w.ACG_InSet_Dig_SendEvents_10, 1, {"Send SMS", "Door closed", "", ""}, 0);
            ClickTab(w.CT_Dig_Ana_Input, 1);
            Tick(w.CB_InSet_Ana_SendEvents_High, true);
            // Both voltages are typed with the pass's decimal mark, and the file and the panel
            // must keep them exactly as typed.
            Fill(w.E_InSet_Ana_SendEvents_High, high);
            Fill(w.E_InSet_Ana_SendEvents_High_RNT, highReturn);
            Fill(w.E_InSet_Ana_SendEvents_High_Time, QStringLiteral("200"));
            FillRow(w.ACG_InSet_Ana_SendEvents_High, 1, {"Send SMS", "Tank high", "+4477", "tank"}, 0);
            Tick(w.CB_InSet_Ana_SendEvents_Low, true);
            // The low section gets values but no event row; after the restart its table holds row
            // 0 and one wholly empty row.
            Fill(w.E_InSet_Ana_SendEvents_Low, low);
            Fill(w.E_InSet_Ana_SendEvents_Low_RNT, QStringLiteral("1"));
            Fill(w.E_InSet_Ana_SendEvents_Low_Time, QStringLiteral("300"));

            // Outputs: the sixth output, SMS and call commands.
            Menu(w.L_AS_OutputSetting);
            // Tab 5 is the sixth output; after the restart the SMS title must read "SMS - Digital
            // Output 6".
            ClickTab(w.CT_OutSet_Digital, 5);
            Tick(w.CB_OutSet_D_SMS_En, true);
            Tick(w.CB_OutSet_D_SMS_En_Set, true);
            Fill(w.E_OutSet_D_SMS_En_Set, QStringLiteral("PUMP ON"));
            Tick(w.CB_OutSet_D_SMS_En_Reset, true);
            Fill(w.E_OutSet_D_SMS_En_Reset, QStringLiteral("PUMP OFF"));
            Tick(w.CB_OutSet_D_SMS_En_Impulse, true);
            Fill(w.E_OutSet_D_SMS_En_Impulse, QStringLiteral("PUMP PULSE"));
            Fill(w.E_OutSet_D_SMS_Impulse, QStringLiteral("2500"));
            Tick(w.CB_OutSet_D_SMS_En_Phone, true);
            Tick(w.CB_OutSet_D_SMS_En_Pwd, true);
            Fill(w.E_OutSet_D_SMS_En_Pwd, QStringLiteral("secret"));
            Tick(w.CB_OutSet_D_SMS_EchoSMS, true);
            // Here column 1 is the picked cell, holding a profile name, while the number and
            // description are typed.
            FillRow(w.ACG_OutSet_D_SMS_User_List, 1, {"+391111", "Weekly 2", "boss"}, 1);
            Press(w.Btn_OutSet_D_SMS_Add);
            FillRow(w.ACG_OutSet_D_SMS_User_List, 2, {"+392222", "Daily 3", "night"}, 1);
            ClickTab(w.CT_OutSet_DO_SMS_Call, 1);
            Tick(w.CB_OutSet_D_CALL_En, true);
            Fill(w.E_OutSet_D_CALL_NumRing, QStringLiteral("4"));
            Fill(w.E_OutSet_D_CALL_HangUpRings, QStringLiteral("6"));
            Tick(w.CB_OutSet_D_CALL_AutoHangUp, true);
            // Each of the three call sections takes one action choice; the restarted panel must
            // show Reset, Impulse with 800, and Set.
            Click(w.CALL_AutoHangUp.Reset);
            Tick(w.CB_OutSet_D_CALL_UnderRings, true);
            Click(w.CALL_UnderRings.Impulse);
            Fill(w.CALL_UnderRings.Pulse_Edit, QStringLiteral("800"));
            Tick(w.CB_OutSet_D_CALL_AboveRings, true);
            Click(w.CALL_AboveRings.Set);
            FillRow(w.ACG_OutSet_D_CALL_User_List, 1, {"+393333", "No Profile", "caller"}, 1);

            // Profiles: weekly profile 2 and the daily page.
            Menu(w.L_AS_Profiles);
            ClickTab(w.CT_Profiles, 1);
            Tick(w.CB_Pro_En_Weekly, true);
            Press(w.Btn_PW_Select[2]); // all of Wednesday
            // A single slot on day 6; after the restart the only checked weekly boxes must be all
            // of day 2 and this one.
            Tick(w.Pro_Week[6][47], true);
            // Tab 3 is the daily page: the third daily profile is switched on and slot 10 of daily
            // row 1 is ticked, the only daily box expected checked later.
            ClickTab(w.CT_Profiles, 3);
            Tick(w.CB_Pro_En_Daily3, true);
            Tick(w.Pro_Day[1][10], true);

            Menu(w.L_File_Save);
            // The save must show no message; if one was shown, the first one's text is printed
            // with the failure.
            EXPECT_TRUE(calls.empty()) << (calls.empty() ? "" : calls[0].text.toStdString());
            answers = {mrNo}; // saved already; the save leaves the flag set
            // Should the close ask about saving, the queued No lets it close without writing the
            // file again.
            w.Close();
            EXPECT_FALSE(w.isVisible());
        }

        // The file holds every value as typed.
        const auto stored = ReadProject(QStringLiteral("Site A"));
        // The file read straight from the folder must hold the device type, the last gateway
        // octet, the high voltage with the pass's mark and both SMS rows of the sixth output.
        EXPECT_EQ(stored->TypeDevice(), 1);
        EXPECT_EQ(stored->GAT4(), QStringLiteral("254"));
        EXPECT_EQ(stored->AI_List[0]->High_Volt(), high);
        EXPECT_EQ(stored->DO_List[5]->List_Event_SMS.size(), 2u);

        // The program again, on the same folder.
        ProgramStrings() = TProgramStrings{};
        // Cleared so that, at the close below, only messages from the second window are counted.
        calls.clear();
        auto window = Start();
        TFZivezovuradFirmWare &w = *window;
        EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("Site A"));
        // The sixth input tab is shown, as the input panel tests also expect for a project of
        // device type 1.
        EXPECT_TRUE(w.CT_InSet_Digital->Tabs()[5]->Visible());

        Menu(w.L_AS_PhoneSetting);
        EXPECT_EQ(w.CB_DS_DevType_TypeDevice->ItemIndex(), 1);
        // The twelve pairs typed before, plus the PIN and the SMS limit; a failure prints the
        // box's name.
        for (const auto &[box, text] :
             std::initializer_list<std::pair<TEdit *, const char *>>{
                 {w.E_DS_DevType_IP1, "10"}, {w.E_DS_DevType_IP2, "1"},   {w.E_DS_DevType_IP3, "2"},
                 {w.E_DS_DevType_IP4, "3"},  {w.E_DS_DevType_SM1, "255"}, {w.E_DS_DevType_SM2, "255"},
                 {w.E_DS_DevType_SM3, "0"},  {w.E_DS_DevType_SM4, "0"},   {w.E_DS_DevType_Gat1, "10"},
                 {w.E_DS_DevType_Gat2, "1"}, {w.E_DS_DevType_Gat3, "0"},  {w.E_DS_DevType_Gat4, "254"},
                 {w.E_DS_Phone_Pin, "2468"}, {w.E_DS_MaxSMS, "250"}})
            EXPECT_EQ(box->Text(), QString::fromLatin1(text)) << box->Name().toStdString();
        EXPECT_TRUE(w.CB_DS_DevType_Gateway->Checked());
        EXPECT_TRUE(w.CB_DS_Phone_DayLight->Checked());
        EXPECT_TRUE(w.CB_DS_Disable_UCS2->Checked());

        Menu(w.L_AS_InputSetting);
        ClickTab(w.CT_InSet_Digital, 4);
        EXPECT_EQ(w.L_InSet_Dig_Name->Caption(), QStringLiteral("Digital Input 5"));
        EXPECT_TRUE(w.CB_InSet_Dig_SendEvents_01->Checked());
        EXPECT_EQ(w.E_InSet_Dig_TimeMajor_01->Text(), QStringLiteral("1500"));
        // Row 0 plus the two event rows typed before the save.
        EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_01->RowCount(), 3);
        EXPECT_EQ(Row(w.ACG_InSet_Dig_SendEvents_01, 1), (QStringList{"Send SMS", "Door open", "+391234", "front"}));
        EXPECT_EQ(Row(w.ACG_InSet_Dig_SendEvents_01, 2), (QStringList{"Send SMS", "Door open again", "005", "back"}));
        EXPECT_TRUE(w.CB_InSet_Dig_SendEvents_10->Checked());
        EXPECT_EQ(w.E_InSet_Dig_TimeMajor_10->Text(), QStringLiteral("0"));
        EXPECT_EQ(Row(w.ACG_InSet_Dig_SendEvents_10, 1), (QStringList{"Send SMS", "Door closed", "", ""}));
        EXPECT_TRUE(w.CB_InSet_Ana_SendEvents_High->Checked());
        EXPECT_EQ(w.E_InSet_Ana_SendEvents_High->Text(), high);
        EXPECT_EQ(w.E_InSet_Ana_SendEvents_High_RNT->Text(), highReturn);
        EXPECT_EQ(w.E_InSet_Ana_SendEvents_High_Time->Text(), QStringLiteral("200"));
        EXPECT_EQ(Row(w.ACG_InSet_Ana_SendEvents_High, 1), (QStringList{"Send SMS", "Tank high", "+4477", "tank"}));
        EXPECT_TRUE(w.CB_InSet_Ana_SendEvents_Low->Checked());
        EXPECT_EQ(w.E_InSet_Ana_SendEvents_Low->Text(), low);
        EXPECT_EQ(w.E_InSet_Ana_SendEvents_Low_RNT->Text(), QStringLiteral("1"));
        EXPECT_EQ(w.E_InSet_Ana_SendEvents_Low_Time->Text(), QStringLiteral("300"));
        // The low table had no rows typed and comes back with row 0 and one empty row, not with
        // row 0 alone.
        EXPECT_EQ(w.ACG_InSet_Ana_SendEvents_Low->RowCount(), 2);
        EXPECT_EQ(Row(w.ACG_InSet_Ana_SendEvents_Low, 1), (QStringList{"", "", "", ""}));

        Menu(w.L_AS_OutputSetting);
        ClickTab(w.CT_OutSet_Digital, 5);
        EXPECT_EQ(w.L_OutSet_D_SMS_Title->Caption(), QStringLiteral("SMS - Digital Output 6"));
        for (TCheckBox *box : {w.CB_OutSet_D_SMS_En, w.CB_OutSet_D_SMS_En_Set, w.CB_OutSet_D_SMS_En_Reset,
                               w.CB_OutSet_D_SMS_En_Impulse, w.CB_OutSet_D_SMS_En_Phone, w.CB_OutSet_D_SMS_En_Pwd,
                               w.CB_OutSet_D_SMS_EchoSMS, w.CB_OutSet_D_CALL_En, w.CB_OutSet_D_CALL_AutoHangUp,
                               w.CB_OutSet_D_CALL_UnderRings, w.CB_OutSet_D_CALL_AboveRings})
            EXPECT_TRUE(box->Checked()) << box->Name().toStdString();
        EXPECT_EQ(w.E_OutSet_D_SMS_En_Set->Text(), QStringLiteral("PUMP ON"));
        EXPECT_EQ(w.E_OutSet_D_SMS_En_Reset->Text(), QStringLiteral("PUMP OFF"));
        EXPECT_EQ(w.E_OutSet_D_SMS_En_Impulse->Text(), QStringLiteral("PUMP PULSE"));
        EXPECT_EQ(w.E_OutSet_D_SMS_Impulse->Text(), QStringLiteral("2500"));
        EXPECT_EQ(w.E_OutSet_D_SMS_En_Pwd->Text(), QStringLiteral("secret"));
        EXPECT_EQ(Row(w.ACG_OutSet_D_SMS_User_List, 1), (QStringList{"+391111", "Weekly 2", "boss"}));
        EXPECT_EQ(Row(w.ACG_OutSet_D_SMS_User_List, 2), (QStringList{"+392222", "Daily 3", "night"}));
        EXPECT_EQ(w.E_OutSet_D_CALL_NumRing->Text(), QStringLiteral("4"));
        EXPECT_EQ(w.E_OutSet_D_CALL_HangUpRings->Text(), QStringLiteral("6"));
        EXPECT_TRUE(w.CALL_AutoHangUp.Reset->Checked());
        EXPECT_TRUE(w.CALL_UnderRings.Impulse->Checked());
        EXPECT_EQ(w.CALL_UnderRings.Pulse_Edit->Text(), QStringLiteral("800"));
        EXPECT_TRUE(w.CALL_AboveRings.Set->Checked());
        EXPECT_EQ(Row(w.ACG_OutSet_D_CALL_User_List, 1), (QStringList{"+393333", "No Profile", "caller"}));

        Menu(w.L_AS_Profiles);
        ClickTab(w.CT_Profiles, 1);
        EXPECT_TRUE(w.CB_Pro_En_Weekly->Checked());
        // Every day by every slot: only day 2 in full, where the select button ticked each slot,
        // and slot 47 of day 6 may be checked; any other checked box fails with its day and slot
        // printed.
        for (int d = 0; d < 7; ++d)
            for (int s = 0; s < TimeSlotCount; ++s)
                EXPECT_EQ(w.Pro_Week[d][s]->Checked(), d == 2 || (d == 6 && s == 47)) << d << " " << s;
        ClickTab(w.CT_Profiles, 0);
        EXPECT_FALSE(w.CB_Pro_En_Weekly->Checked());
        EXPECT_FALSE(w.Pro_Week[2][0]->Checked());
        ClickTab(w.CT_Profiles, 3);
        EXPECT_FALSE(w.CB_Pro_En_Daily1->Checked());
        EXPECT_TRUE(w.CB_Pro_En_Daily3->Checked());
        for (int k = 0; k < 3; ++k)
            for (int s = 0; s < TimeSlotCount; ++s)
                EXPECT_EQ(w.Pro_Day[k][s]->Checked(), k == 1 && s == 10) << k << " " << s;

        // Browsing channels and profiles that differ counts as a change: the
        // close asks, and No leaves the file as it was.
        const QByteArray before = [&] {
            QFile f(ProjectFile(QStringLiteral("Site A")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // One No is queued for the question the close is expected to ask.
        answers = {mrNo};
        w.Close();
        // Exactly one message, the save question; the assert stops the test before calls[0] is
        // read when none was shown.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, QStringLiteral("Do you want to save the configuration?"));
        EXPECT_FALSE(w.isVisible());
        QFile after(ProjectFile(QStringLiteral("Site A")));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
    }
}
