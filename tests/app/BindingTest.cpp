// The commit cycle: what sets and clears the change flags, the close
// question, the table row operations and the drop-down text codes.

#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"
#include "tests/app/WindowDriver.h"

using namespace platform;

namespace {

// Adds nothing to WindowDriver; the tests use its helpers through this fixture name.
class Binding : public testsupport::WindowDriver {};

} // namespace

TEST_F(Binding, ShownPanelsCountAsUnchangedAndEditsSetTheFlag)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    // The flag must start clear, since each later check reads it as set by the step just before.
    EXPECT_FALSE(w.Conf_Change);
    // Showing a panel fills it (its boxes report) yet leaves it unchanged.
    for (TLabel *entry : {w.L_AS_PhoneSetting, w.L_AS_InputSetting, w.L_AS_OutputSetting, w.L_AS_Profiles,
                          w.L_AS_PhoneSetting}) {
        Menu(entry);
        EXPECT_FALSE(w.Conf_Change) << entry->Name().toStdString();
    }
    // A program selection in the type list reports nothing; a user's does.
    w.CB_DS_DevType_TypeDevice->SetItemIndex(1);
    EXPECT_FALSE(w.Conf_Change);
    // Choose acts as the user, so unlike SetItemIndex above it must set the flag, even when it
    // picks index 0.
    Choose(w.CB_DS_DevType_TypeDevice, 0);
    EXPECT_TRUE(w.Conf_Change);

    // Each edit names the panel to show first, so the flag can be checked clear before the action
    // and set after it.
    struct Edit {
        const char *what;
        TLabel *entry; // the panel the control is on
        std::function<void()> act;
    };
    const Edit edits[] = {
        {"typing", w.L_AS_PhoneSetting, [&] { Fill(w.E_DS_Phone_Pin, QStringLiteral("1")); }},
        {"a check box", w.L_AS_PhoneSetting, [&] { Click(w.CB_DS_Disable_UCS2); }},
        {"a radio button", w.L_AS_OutputSetting,
         [&] {
             Tick(w.CB_OutSet_D_CALL_UnderRings, true); // enables its radio buttons
             // Ticking the box is itself an edit; clearing the flag leaves the radio-button click
             // as the only change.
             w.Conf_Change = false;
             // Click whichever button of the pair is not yet checked, so that the click changes
             // the choice whatever its starting value.
             Click(w.CALL_UnderRings.Reset->Checked() ? w.CALL_UnderRings.Set : w.CALL_UnderRings.Reset);
         }},
        {"a table cell", w.L_AS_InputSetting,
         [&] {
             // In a row with its event, so that the panel can be left.
             ChooseCell(w.ACG_InSet_Dig_SendEvents_01, 0, 1, QStringLiteral("Send SMS"));
             // Choosing the event already set the flag; it is cleared so that only the text edit
             // counts.
             w.Conf_Change = false;
             EditCell(w.ACG_InSet_Dig_SendEvents_01, 1, 1, QStringLiteral("hello"));
         }},
        {"a drop-down cell", w.L_AS_OutputSetting,
         [&] { ChooseCell(w.ACG_OutSet_D_SMS_User_List, 1, 1, QStringLiteral("Daily 2")); }},
        {"a profile slot", w.L_AS_Profiles, [&] { Click(w.Pro_Week[2][7]); }},
        {"Delete Row", w.L_AS_OutputSetting, [&] { Press(w.Btn_OutSet_D_SMS_Del); }},
        {"Clear Table", w.L_AS_InputSetting, [&] { Press(w.Btn_InSet_Dig_10_Clear); }},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.what);
        // Showing the panel commits the previous edit and clears the flag, as the assertion below
        // requires.
        Menu(e.entry);
        // ASSERT rather than EXPECT: if the flag were still set here, the check after the action
        // would prove nothing.
        ASSERT_FALSE(w.Conf_Change);
        e.act();
        EXPECT_TRUE(w.Conf_Change);
    }
    // Adding a row adds nothing to the model.
    w.Conf_Change = false;
    // Add only appends an empty row, which holds no entry, so the flag stays clear.
    Press(w.Btn_InSet_Dig_10_Add);
    EXPECT_FALSE(w.Conf_Change);
}

TEST_F(Binding, CommittedButUnsavedEditsMakeTheCloseAsk)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_PhoneSetting);
    Fill(w.E_DS_MaxSMS, QStringLiteral("15"));
    // Leaving the panel commits MaxSMS to the model. Conf_Change is cleared but Conf_Unsaved stays
    // set, and that alone must make the close ask.
    Menu(w.L_AS_Profiles);
    EXPECT_FALSE(w.Conf_Change);
    EXPECT_TRUE(w.Conf_Unsaved);
    // Answers are used in order: Cancel to the first close keeps the window, and Yes to the second
    // saves and closes it.
    answers = {mrCancel, mrYes};
    w.Close();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("Do you want to save the configuration?"));
    EXPECT_TRUE(w.isVisible());
    w.Close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadProject(QStringLiteral("P"))->MaxSMS(), QStringLiteral("15"));
}

TEST_F(Binding, YesAtCloseWithAFailingPanelKeepsTheWindow)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_PhoneSetting);
    Fill(w.E_DS_MaxSMS, QStringLiteral("16"));
    // An out-of-range mask makes the panel's check fail when Yes tries to commit; the second
    // answer, OK, acknowledges the error message.
    Fill(w.E_DS_DevType_SM2, QStringLiteral("256"));
    answers = {mrYes, mrOk};
    w.Close();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, QStringLiteral("Error! SubNet Mask 2 must be between 0 and 255"));
    EXPECT_TRUE(w.isVisible());
    ASSERT_NE(w.SMS_Alarm, nullptr);
    EXPECT_EQ(w.E_DS_MaxSMS->Text(), QStringLiteral("16")); // the edits are still there
    // The model and the unsaved edits survive the failed commit, and the project file still holds
    // its earlier value 3.
    EXPECT_EQ(ReadProject(QStringLiteral("P"))->MaxSMS(), QStringLiteral("3"));

    // Corrected, the same answer commits, saves and closes.
    Fill(w.E_DS_DevType_SM2, QStringLiteral("255"));
    // Cleared so that the single call expected next is the save question.
    calls.clear();
    answers = {mrYes};
    w.Close();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadProject(QStringLiteral("P"))->MaxSMS(), QStringLiteral("16"));
}

TEST_F(Binding, ChoosingTheShownPanelAgainCommitsAndRefills)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_PhoneSetting);
    // Moving to the second tab first lets the checks below show that choosing the panel again
    // returns to tab 0.
    ClickTab(w.CT_DevSet, 1);
    Fill(w.E_DS_Phone_Pin, QStringLiteral("4321"));
    Menu(w.L_AS_PhoneSetting);
    // The pin reached the model, so choosing the shown panel committed the edit before refilling
    // it.
    EXPECT_EQ(w.SMS_Alarm->PhonePins(), QStringLiteral("4321"));
    EXPECT_EQ(w.CT_DevSet->ActiveTabIndex(), 0);
    EXPECT_TRUE(w.P_DevSet_DevType->Visible());
    EXPECT_FALSE(w.Conf_Change);
}

TEST_F(Binding, RowOperations)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_OutputSetting);
    TExtColumnGrid *grid = w.ACG_OutSet_D_SMS_User_List;
    // A fresh table has a header row and one data row.
    ASSERT_EQ(grid->RowCount(), 2);

    // Delete Row on the only data row blanks it and keeps two rows.
    EditCell(grid, 0, 1, QStringLiteral("+391"));
    EditCell(grid, 2, 1, QStringLiteral("first"));
    SelectRow(grid, 1);
    // With a single data row, Delete Row blanks that row instead of removing it, so the table
    // keeps two rows.
    Press(w.Btn_OutSet_D_SMS_Del);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Row(grid, 1), (QStringList{"", "", ""}));

    // Four rows; Delete Row on row 2 moves rows 3 and 4 up.
    for (int r = 1; r <= 4; ++r) {
        if (r > 1)
            Press(w.Btn_OutSet_D_SMS_Add);
        EditCell(grid, 0, r, QStringLiteral("%1").arg(r));
        // The profile texts stop at Weekly 3, so row 4 reuses it.
        ChooseCell(grid, 1, r, QStringLiteral("Weekly %1").arg(r < 4 ? r : 3));
        EditCell(grid, 2, r, QStringLiteral("row %1").arg(r));
    }
    ASSERT_EQ(grid->RowCount(), 5);
    SelectRow(grid, 2);
    // Cleared so that the delete alone must set it.
    w.Conf_Change = false;
    Press(w.Btn_OutSet_D_SMS_Del);
    EXPECT_TRUE(w.Conf_Change);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(Row(grid, 1), (QStringList{"1", "Weekly 1", "row 1"}));
    EXPECT_EQ(Row(grid, 2), (QStringList{"3", "Weekly 3", "row 3"}));
    EXPECT_EQ(Row(grid, 3), (QStringList{"4", "Weekly 3", "row 4"}));

    // A new row is empty even where a shorter table hid older texts.
    Press(w.Btn_OutSet_D_SMS_Add);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(Row(grid, 4), (QStringList{"", "", ""}));

    // Clear Table keeps the rows and blanks them all.
    Press(w.Btn_OutSet_D_SMS_Clear);
    EXPECT_EQ(grid->RowCount(), 5);
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(Row(grid, r), (QStringList{"", "", ""}));
    EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Phone Number")); // the header stays

    // Each button works on its own table only.
    TExtColumnGrid *call = w.ACG_OutSet_D_CALL_User_List;
    EditCell(call, 0, 1, QStringLiteral("555"));
    // Clearing the SMS table and adding to an input table must leave the call table's cell and row
    // count untouched.
    Press(w.Btn_OutSet_D_SMS_Clear);
    Press(w.Btn_InSet_Dig_01_Add);
    EXPECT_EQ(call->Cells(0, 1), QStringLiteral("555"));
    EXPECT_EQ(call->RowCount(), 2);
    EXPECT_EQ(w.ACG_InSet_Dig_SendEvents_01->RowCount(), 3);

    // Out-of-range deletes do nothing.
    w.Conf_Change = false;
    // Row 0 is the header and row 2 lies past the call table's last row. Both must be refused
    // without setting the flag.
    w.Delete_Table_Row(call, 0);
    w.Delete_Table_Row(call, 2);
    EXPECT_EQ(call->Cells(0, 1), QStringLiteral("555"));
    EXPECT_FALSE(w.Conf_Change);
}

TEST_F(Binding, TheChoiceReachesTheCellWhileTheDropDownIsOpen)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_OutputSetting);
    TExtColumnGrid *grid = w.ACG_OutSet_D_CALL_User_List;
    // OpenDropDown leaves the cell's combo box open; the choice must reach the cell and set the
    // flag before the editor closes.
    QComboBox *combo = OpenDropDown(grid, 1, 1);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Daily 1")));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Daily 1"));
    EXPECT_TRUE(w.Conf_Change);
    // Closes the editor so the window is not left with an open drop-down.
    QTest::keyClick(combo, Qt::Key_Escape);
}

TEST_F(Binding, TextCodesOfTheDropDownColumns)
{
    // Text must match exactly: a different case, a trailing space or an empty text all give code
    // 0, as No Profile does.
    const std::pair<QString, int> profiles[] = {
        {"No Profile", 0}, {"Weekly 1", 1}, {"Weekly 2", 2}, {"Weekly 3", 3}, {"Daily 1", 4},
        {"Daily 2", 5},    {"Daily 3", 6},  {"weekly 1", 0}, {"Weekly 1 ", 0}, {"", 0},
    };
    for (const auto &[text, code] : profiles)
        EXPECT_EQ(TFZivezovuradFirmWare::Get_Profile_Out(text), code) << text.toStdString();
    // Codes outside 0..6, such as 7 and -1, show as No Profile.
    const std::pair<int, QString> shown[] = {{0, "No Profile"}, {1, "Weekly 1"}, {3, "Weekly 3"}, {4, "Daily 1"},
                                             {6, "Daily 3"},    {7, "No Profile"}, {-1, "No Profile"}};
    for (const auto &[code, text] : shown)
        EXPECT_EQ(TFZivezovuradFirmWare::Get_Profile_Out_String(code), text) << code;
    // Known, empty and unknown texts alike give event type 0, and types 0, 1 and 5 all show as
    // Send SMS.
    for (const QString &text : {QStringLiteral("Send SMS"), QStringLiteral(""), QStringLiteral("E-Mail")})
        EXPECT_EQ(TFZivezovuradFirmWare::Get_Event_Type(text), 0);
    for (int type : {0, 1, 5})
        EXPECT_EQ(TFZivezovuradFirmWare::Get_Event_Type_String(type), QStringLiteral("Send SMS"));
}

TEST_F(Binding, TableRowsSkipEmptyEntriesAndKeepTheRowsBelow)
{
    auto window = OpenProject();
    TFZivezovuradFirmWare &w = *window;
    TExtColumnGrid *grid = w.ACG_OutSet_D_SMS_User_List;
    // Prepare_Table(grid, n) gives n data rows plus the header: 4 gives five rows, and 0 below
    // still gives two.
    TFZivezovuradFirmWare::Prepare_Table(grid, 4);
    EXPECT_EQ(grid->RowCount(), 5);
    grid->SetCells(0, 1, QStringLiteral("1"));
    grid->SetCells(0, 2, QStringLiteral("  "));
    grid->SetCells(2, 2, QStringLiteral("no number"));
    grid->SetCells(0, 4, QStringLiteral("4"));
    // Rows are picked by the number column. Row 2 is blank there, though its text column is
    // filled, so it is skipped like the empty row 3, and row 4 is still found after them.
    EXPECT_EQ(TFZivezovuradFirmWare::Table_Rows(grid), (std::vector<int>{1, 4}));
    TFZivezovuradFirmWare::Prepare_Table(grid, 0);
    EXPECT_EQ(grid->RowCount(), 2);
    // Shrinking to zero entries also blanks the data row that remains.
    EXPECT_EQ(grid->Cells(0, 1), QString());
    EXPECT_TRUE(TFZivezovuradFirmWare::Table_Rows(grid).empty());
}

TEST_F(Binding, NumbersAreReadByTheCompilersParsers)
{
    struct Case {
        QString text;
        int integer;
        double comma, point;
    };
    // Each case gives Text_To_Int's result, then Text_To_Decimal's under a comma and under a point
    // separator; -1 marks rejected text. Spaces, letters and a text with both separators are
    // rejected, while either separator is accepted whatever the setting.
    const Case cases[] = {
        {"0", 0, 0, 0},           {"60000", 60000, 60000, 60000}, {"+5", 5, 5, 5},   {"-5", -5, -5, -5},
        {"", -1, -1, -1},         {" 5", -1, -1, -1},             {"5 ", -1, -1, -1}, {"7,5", -1, 7.5, 7.5},
        {"7.5", -1, 7.5, 7.5},    {"7,5.1", -1, -1, -1},          {"1,000.5", -1, -1, -1},     {"1a", -1, -1, -1},             {"10", 10, 10, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TFZivezovuradFirmWare::Text_To_Int(c.text), c.integer);
        {
            // The setting holds only inside this block, so each parse sees one separator.
            const ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
            EXPECT_DOUBLE_EQ(TFZivezovuradFirmWare::Text_To_Decimal(c.text), c.comma);
        }
        {
            const ScopedFormatSettings regional(FormatSettingsWithDecimal(u'.'));
            EXPECT_DOUBLE_EQ(TFZivezovuradFirmWare::Text_To_Decimal(c.text), c.point);
        }
    }
}

TEST_F(Binding, AFailedCheckOnAChannelTabShowsOnceAndKeepsThePreviousTab)
{
    struct Case {
        const char *what;
        // Member pointers let one body drive either panel's tab strip, box and heading on each
        // case's own window.
        TLabel *TFZivezovuradFirmWare::*entry;
        TSleekTabs *TFZivezovuradFirmWare::*strip;
        TEdit *TFZivezovuradFirmWare::*box;
        std::function<void(TFZivezovuradFirmWare &)> spoil, mend;
        QString message;
        TLabel *TFZivezovuradFirmWare::*heading;
        QString heading1, heading2;
    };
    const Case cases[] = {
        {"digital input", &TFZivezovuradFirmWare::L_AS_InputSetting, &TFZivezovuradFirmWare::CT_InSet_Digital,
         &TFZivezovuradFirmWare::E_InSet_Dig_TimeMajor_01,
         [](auto &w) {
             Tick(w.CB_InSet_Dig_SendEvents_01, true);
             Fill(w.E_InSet_Dig_TimeMajor_01, QStringLiteral("60001"));
         },
         [](auto &w) { Fill(w.E_InSet_Dig_TimeMajor_01, QStringLiteral("60000")); },
         QStringLiteral("Error Digital Input 1! From 0 to 1, Time must be between 0 and 60000 ms"),
         &TFZivezovuradFirmWare::L_InSet_Dig_Name, QStringLiteral("Digital Input 1"), QStringLiteral("Digital Input 2")},
        {"digital output", &TFZivezovuradFirmWare::L_AS_OutputSetting, &TFZivezovuradFirmWare::CT_OutSet_Digital,
         &TFZivezovuradFirmWare::E_OutSet_D_SMS_En_Set,
         [](auto &w) {
             Tick(w.CB_OutSet_D_SMS_En, true);
             Tick(w.CB_OutSet_D_SMS_En_Set, true);
             Fill(w.E_OutSet_D_SMS_En_Set, QString());
         },
         [](auto &w) { Fill(w.E_OutSet_D_SMS_En_Set, QStringLiteral("ON")); },
         QStringLiteral("Error Digital Output 1! Set Output by SMS message too long. Maximun 64 characters"),
         &TFZivezovuradFirmWare::L_OutSet_D_SMS_Title, QStringLiteral("SMS - Digital Output 1"),
         QStringLiteral("SMS - Digital Output 2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh() runs before each case's window, so calls.size() below counts this case's
        // messages alone.
        Fresh();
        auto window = OpenProject();
        TFZivezovuradFirmWare &w = *window;
        Menu(w.*c.entry);
        c.spoil(w);
        // Kept so the check below can show that the refused switch leaves the invalid text in the
        // box for the user to correct.
        const QString spoiled = (w.*c.box)->Text();
        // The switch first tries to commit channel 1. The failing check shows one error message,
        // and the strip stays on tab 0.
        ClickTab(w.*c.strip, 1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(calls[0].type, mtError);
        EXPECT_EQ((w.*c.strip)->ActiveTabIndex(), 0);
        EXPECT_EQ((w.*c.heading)->Caption(), c.heading1);
        EXPECT_EQ((w.*c.box)->Text(), spoiled);
        EXPECT_TRUE(w.Conf_Change);

        // Mended, the switch commits channel 1 and shows channel 2.
        c.mend(w);
        const QString mended = (w.*c.box)->Text();
        ClickTab(w.*c.strip, 1);
        // Still one call: the switch after mending raises no message.
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ((w.*c.strip)->ActiveTabIndex(), 1);
        EXPECT_EQ((w.*c.heading)->Caption(), c.heading2);
        EXPECT_NE((w.*c.box)->Text(), mended); // channel 2's own (factory) value
        ClickTab(w.*c.strip, 0);
        // Switching back shows channel 1's committed, mended value.
        EXPECT_EQ((w.*c.box)->Text(), mended);
        EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(Binding, SwitchingBetweenEqualChannelsLeavesTheFlagClear)
{
    auto window = OpenProject(1);
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_InputSetting);
    // Inputs 3 and 4 hold the same factory settings.
    ClickTab(w.CT_InSet_Digital, 2);
    EXPECT_FALSE(w.Conf_Change);
    ClickTab(w.CT_InSet_Digital, 3);
    EXPECT_FALSE(w.Conf_Change);
    // A channel with other values leaves it set, so the close asks.
    Fill(w.E_InSet_Dig_TimeMajor_01, QStringLiteral("77"));
    ClickTab(w.CT_InSet_Digital, 4);
    // Leaving tab 3 committed 77 into input 4's model entry, DI_List[3].
    EXPECT_EQ(w.SMS_Alarm->DI_List[3]->Time_From0To1(), QStringLiteral("77"));
    ClickTab(w.CT_InSet_Digital, 3);
    EXPECT_TRUE(w.Conf_Change);
    answers = {mrCancel};
    w.Close();
    EXPECT_EQ(calls.size(), 1u);
    // Both flags are cleared after the Cancel, so the window holds no pending change when the test
    // ends.
    w.Conf_Change = w.Conf_Unsaved = false;
}

TEST_F(Binding, AddRowAfterAShorterChannelGivesAnEmptyRow)
{
    // Input 1 gets five events and input 2 two, so the table shows six rows on the first tab and
    // three on the second.
    MakeProject(QStringLiteral("P"), 0, [](TSMS_Alarm &m) {
        for (int i = 0; i < 5; ++i) {
            auto event = std::make_unique<TEvent_Input>();
            event->SetSMS_Message(QStringLiteral("five %1").arg(i + 1));
            event->SetSMS_Number(QStringLiteral("%1").arg(i + 1));
            m.DI_List[0]->List_Event_From0To1.push_back(std::move(event));
        }
        for (int i = 0; i < 2; ++i) {
            auto event = std::make_unique<TEvent_Input>();
            event->SetSMS_Message(QStringLiteral("two %1").arg(i + 1));
            m.DI_List[1]->List_Event_From0To1.push_back(std::move(event));
        }
    });
    WriteSettings(QStringLiteral("P"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    TExtColumnGrid *grid = w.ACG_InSet_Dig_SendEvents_01;
    Menu(w.L_AS_InputSetting);
    EXPECT_EQ(grid->RowCount(), 6);
    ClickTab(w.CT_InSet_Digital, 1);
    EXPECT_EQ(grid->RowCount(), 3);
    // Input 2's events were given no number, so that column stays empty.
    EXPECT_EQ(Row(grid, 2), (QStringList{"Send SMS", "two 2", "", ""}));
    Press(w.Btn_InSet_Dig_01_Add);
    EXPECT_EQ(grid->RowCount(), 4);
    // The added row must be empty, not show five 3 left over from input 1's longer table.
    EXPECT_EQ(Row(grid, 3), (QStringList{"", "", "", ""}));
    // The empty row adds nothing: channel 2 keeps its two events.
    ClickTab(w.CT_InSet_Digital, 0);
    EXPECT_EQ(w.SMS_Alarm->DI_List[1]->List_Event_From0To1.size(), 2u);
    // Switching back commits input 2 without the empty row and refills all five of input 1's
    // events.
    EXPECT_EQ(Row(grid, 5), (QStringList{"Send SMS", "five 5", "5", ""}));
}
