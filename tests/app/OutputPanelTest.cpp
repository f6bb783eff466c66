// The output panel driven as a user would.

#include "tests/app/PanelsTestSupport.h"

using namespace panels;

namespace {

// Fixture for the output-setting panel, whose helpers act through the menu, tabs and boxes as a
// user would; the tests read `calls` as the record of messages the window raised, so an empty
// `calls` after a step means that step raised none.
class OutputPanel : public PanelTest {
protected:
    // Starts the application and opens the output panel from the menu, expecting it visible and
    // recorded as panel 7; every test begins here, and `Leave` and the tab helpers below assume
    // this panel is on view.
    TFZivezovuradFirmWare &Open()
    {
        Start();
        Menu(window->P_AS_OutputSetting);
        EXPECT_TRUE(window->P_Output_Set->Visible());
        EXPECT_EQ(window->Last_Panel_Open, 7);
        return *window;
    }
    // Going to the phone settings is how a test asks the output panel to check and commit its
    // values: the result is true only when the device panel actually appeared, that is, when the
    // checks let the user leave.
    bool Leave()
    {
        Menu(window->P_AS_PhoneSetting);
        return window->P_Device_Setting->Visible();
    }
    // Tab 1 of the SMS/CALL strip is the CALL page and tab 0 the SMS page, as
    // PagesSwitchWithoutCommit confirms by checking which page is visible.
    void ShowCall() { ClickTab(window->CT_OutSet_DO_SMS_Call, 1); }
    void ShowSMS() { ClickTab(window->CT_OutSet_DO_SMS_Call, 0); }
};

// 64 characters is the longest command text accepted; 65 is one past it, so the pair brackets the
// limit from both sides.
const QString k64 = QString(64, QLatin1Char('c'));
const QString k65 = QString(65, QLatin1Char('c'));

} // namespace

// Each case opens a fresh window on the second output, turns on the SMS master switch and one
// command, fills its text or duration, then tries to leave; a case with no error must leave, raise
// nothing and commit SMS as enabled.
TEST_F(OutputPanel, SmsCommandChecks)
{
    using W = TFZivezovuradFirmWare;
    struct Case {
        // Pointers to members let one table name a command's box and field on whichever window the
        // current iteration has opened.
        TCheckBox *W::*check;
        TEdit *W::*edit;
        QString text;
        const char *error;
    };
    const Case cases[] = {
        {&W::CB_OutSet_D_SMS_En_Set, &W::E_OutSet_D_SMS_En_Set, QString(),
         "! Set Output by SMS message too long. Maximun 64 characters"},
        {&W::CB_OutSet_D_SMS_En_Set, &W::E_OutSet_D_SMS_En_Set, k64, nullptr},
        {&W::CB_OutSet_D_SMS_En_Set, &W::E_OutSet_D_SMS_En_Set, k65,
         "! Set Output by SMS message too long. Maximun 64 characters"},
        {&W::CB_OutSet_D_SMS_En_Reset, &W::E_OutSet_D_SMS_En_Reset, QString(),
         "! Reset Output by SMS message too long. Maximun 64 characters"},
        {&W::CB_OutSet_D_SMS_En_Reset, &W::E_OutSet_D_SMS_En_Reset, k65,
         "! Reset Output by SMS message too long. Maximun 64 characters"},
        {&W::CB_OutSet_D_SMS_En_Impulse, &W::E_OutSet_D_SMS_En_Impulse, QString(),
         "! Impulse Output by SMS message too long. Maximun 64 characters"},
        {&W::CB_OutSet_D_SMS_En_Impulse, &W::E_OutSet_D_SMS_Impulse, QStringLiteral("60001"),
         "! Impulse Output by SMS Time must be between 0 and 60000 ms"},
        {&W::CB_OutSet_D_SMS_En_Impulse, &W::E_OutSet_D_SMS_Impulse, QStringLiteral("60000"), nullptr},
        {&W::CB_OutSet_D_SMS_En_Impulse, &W::E_OutSet_D_SMS_Impulse, QStringLiteral("x"),
         "! Impulse Output by SMS Time must be between 0 and 60000 ms"},
    };
    for (const Case &c : cases) {
        // The trace shows the length and the first six characters, so the 64- and 65-character
        // cases can be told apart in a failure.
        SCOPED_TRACE((QString::number(c.text.size()) + QLatin1Char(' ') + c.text.left(6)).toStdString());
        // Every iteration starts clean: `calls` is emptied, `Open` starts a new window and
        // `TearDown` closes it at the end, so no case sees another's edits.
        calls.clear();
        Open();
        ClickTab(window->CT_OutSet_Digital, 1);
        ASSERT_EQ(window->Last_DO, 1);
        // The SMS master switch must be on, or none of the command checks run (see
        // MasterSwitchOffChecksNothing).
        Tick(window->CB_OutSet_D_SMS_En);
        Tick(window.get()->*c.check);
        Fill(window.get()->*c.edit, c.text);
        // Leaving must succeed exactly when the case expects no error.
        EXPECT_EQ(Leave(), c.error == nullptr);
        if (c.error) {
            // Messages name outputs counting from 1: `Last_DO` 1 appears as "Digital Output 2".
            // The impulse duration is checked as a number from 0 to 60000, so "60000" passes while
            // "60001" and "x" fail.
            ExpectOneError(QStringLiteral("Error Digital Output 2") + QString::fromLatin1(c.error));
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(window->SMS_Alarm->DO_List[1]->SMS_Enable());
        }
        TearDown();
    }
}

// With both master switches off, nothing on the first output is checked: an empty set text, the
// number "abc" and a ring count of 99 are committed as they stand, and no message appears.
TEST_F(OutputPanel, MasterSwitchOffChecksNothing)
{
    Open();
    Tick(window->CB_OutSet_D_SMS_En, false);
    Tick(window->CB_OutSet_D_SMS_En_Set);
    Fill(window->E_OutSet_D_SMS_En_Set, QString());
    // EditCell takes column, then row; column 0 holds the phone number and data rows count from 1.
    EditCell(window->ACG_OutSet_D_SMS_User_List, 0, 1, QStringLiteral("abc"));
    ShowCall();
    Tick(window->CB_OutSet_D_CALL_En, false);
    Fill(window->E_OutSet_D_CALL_NumRing, QStringLiteral("99"));
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(calls.empty());
    // Committed as they stand.
    const TDigOut &out = *window->SMS_Alarm->DO_List[0];
    EXPECT_TRUE(out.SMS_Set());
    EXPECT_EQ(out.SMS_Set_Text(), QString());
    EXPECT_EQ(out.CALL_RingNum(), QStringLiteral("99"));
    // Only the one filled row becomes a user.
    ASSERT_EQ(out.List_Event_SMS.size(), 1u);
    EXPECT_EQ(out.List_Event_SMS[0]->Phone_Num(), QStringLiteral("abc"));
}

TEST_F(OutputPanel, UserListNumbersAreCheckedOnEveryRow)
{
    // Runs the same steps on the first output's SMS list (0) and CALL list (1), each with its own
    // master switch turned on first.
    for (int list = 0; list < 2; ++list) {
        SCOPED_TRACE(list);
        calls.clear();
        Open();
        TExtColumnGrid *grid = list ? window->ACG_OutSet_D_CALL_User_List : window->ACG_OutSet_D_SMS_User_List;
        TFxButton *add = list ? window->Btn_OutSet_D_CALL_Add : window->Btn_OutSet_D_SMS_Add;
        if (list) {
            ShowCall();
            Tick(window->CB_OutSet_D_CALL_En);
        } else {
            Tick(window->CB_OutSet_D_SMS_En);
        }
        // EditRow fills row 1 in column order: the number, then the profile.
        EditRow(grid, 1, {QStringLiteral("+39333"), QStringLiteral("Weekly 1")});
        // Two presses add rows 2 and 3, both empty.
        Press(add);
        Press(add);
        // Row 2 stays empty; row 3, below it, is still checked.
        EditCell(grid, 0, 3, QStringLiteral("abc"));
        // The bad number in row 3 is refused even though row 2 above it is empty, so the check
        // does not stop at the first empty row.
        EXPECT_FALSE(Leave());
        ExpectOneError(list ? QStringLiteral("Error Digital Output 1! CALL, Phone Number Wrong. Row 3")
                            : QStringLiteral("Error Digital Output 1! SMS, Phone Number Wrong. Row 3"));
        EditCell(grid, 0, 3, QStringLiteral("0039"));
        // Emptied so that the earlier refusal is not counted against the second attempt.
        calls.clear();
        EXPECT_TRUE(Leave());
        EXPECT_TRUE(calls.empty());
        // The empty row is skipped, the one below it kept.
        const TEvent_Output_List &users =
            list ? window->SMS_Alarm->DO_List[0]->List_Event_CALL : window->SMS_Alarm->DO_List[0]->List_Event_SMS;
        // Two users, not three: the empty row 2 is dropped. "Weekly 1" becomes profile 1, and the
        // empty profile cell of row 3 becomes 0.
        ASSERT_EQ(users.size(), 2u);
        EXPECT_EQ(users[0]->Phone_Num(), QStringLiteral("+39333"));
        EXPECT_EQ(users[0]->Profile(), 1);
        EXPECT_EQ(users[1]->Phone_Num(), QStringLiteral("0039"));
        EXPECT_EQ(users[1]->Profile(), 0); // profile cell left empty
        TearDown();
    }
}

// Both ring fields accept whole numbers from 1 to 20 as typed. Box 0 is the ring count and box 1
// the hang-up rings, and each is tried at both bounds, just outside them, empty, and with a
// leading space.
TEST_F(OutputPanel, RingCounts)
{
    struct Case {
        const char *text;
        bool ok;
    };
    // " 3" is refused, so a leading space is not trimmed before the range check.
    const Case cases[] = {{"1", true}, {"20", true}, {"0", false}, {"21", false}, {"", false}, {" 3", false}};
    for (int box = 0; box < 2; ++box)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(box) + " '" + c.text + "'");
            calls.clear();
            Open();
            ShowCall();
            Tick(window->CB_OutSet_D_CALL_En);
            Fill(box ? window->E_OutSet_D_CALL_HangUpRings : window->E_OutSet_D_CALL_NumRing, QString::fromLatin1(c.text));
            EXPECT_EQ(Leave(), c.ok);
            if (!c.ok)
                ExpectOneError(box ? QStringLiteral("Error Digital Output 1! CALL Hang Up Rings must be between 1 and 20")
                                   : QStringLiteral("Error Digital Output 1! CALL Rings Number must be between 1 and 20"));
            TearDown();
        }
}

// For each of the three CALL groups, a pulse of 70000 passes while Reset is chosen, is refused
// once Impulse is chosen, and passes again at 0, so the range is checked only for Impulse and its
// lower bound is inclusive.
TEST_F(OutputPanel, PulseIsCheckedOnlyForImpulse)
{
    using W = TFZivezovuradFirmWare;
    struct Group {
        // A group bundles an Enable switch, the Set, Reset and Impulse radio buttons and a
        // Pulse_Edit, as the test uses them.
        W::TCallGroup W::*group;
        const char *error;
    };
    const Group groups[] = {
        {&W::CALL_AutoHangUp, "! CALL Automatic Hang Up Pulse Duration must be between 0 and 60000 ms"},
        {&W::CALL_UnderRings, "! CALL Under Rings Pulse Duration must be between 0 and 60000 ms"},
        {&W::CALL_AboveRings, "! CALL Above Rings Pulse Duration must be between 0 and 60000 ms"},
    };
    for (const Group &g : groups) {
        SCOPED_TRACE(g.error);
        calls.clear();
        Open();
        ShowCall();
        const W::TCallGroup &group = window.get()->*g.group;
        Tick(window->CB_OutSet_D_CALL_En);
        Tick(group.Enable);
        group.Reset->click();
        Fill(group.Pulse_Edit, QStringLiteral("70000"));
        EXPECT_TRUE(Leave());
        EXPECT_TRUE(calls.empty());

        // The menu reopens the panel on the SMS page, so ShowCall is needed again before the
        // group's buttons are touched.
        Menu(window->P_AS_OutputSetting);
        ShowCall();
        // The committed Reset choice survives the leave and return.
        EXPECT_TRUE(group.Reset->Checked());
        group.Impulse->click();
        EXPECT_FALSE(Leave());
        ExpectOneError(QStringLiteral("Error Digital Output 1") + QString::fromLatin1(g.error));
        Fill(group.Pulse_Edit, QStringLiteral("0"));
        calls.clear();
        EXPECT_TRUE(Leave());
        EXPECT_TRUE(calls.empty());
        TearDown();
    }
}

// In the model, the second output has its SMS set command and under-ring group on, so switching to
// it shows the enabled state coming from the model rather than from the first output.
TEST_F(OutputPanel, EnablingFollowsTheSwitches)
{
    TSMS_Alarm model;
    model.Default_Values();
    model.DO_List[1]->SetSMS_Set(true);
    model.DO_List[1]->SetCALL_UnderRing_En(true);
    MakeProject(&model);
    Open();
    auto &w = *window;
    // The first output, all switches off as built: no switch changed state,
    // so the rule has not run and every box is still enabled.
    for (QWidget *c : std::initializer_list<QWidget *>{
             w.E_OutSet_D_SMS_En_Set, w.E_OutSet_D_SMS_En_Reset, w.E_OutSet_D_SMS_En_Impulse, w.E_OutSet_D_SMS_Impulse,
             w.E_OutSet_D_SMS_En_Pwd, w.CALL_AutoHangUp.Impulse, w.CALL_AutoHangUp.Pulse_Edit})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

    // The first report applies the whole rule.
    Tick(w.CB_OutSet_D_SMS_En_Impulse);
    // Ticking one command box runs the whole rule: each field follows its own switch, so only the
    // impulse fields are enabled, while set, reset, password and the auto-hang-up controls, whose
    // switches are off, become disabled.
    EXPECT_TRUE(w.E_OutSet_D_SMS_En_Impulse->Enabled());
    EXPECT_TRUE(w.E_OutSet_D_SMS_Impulse->Enabled());
    EXPECT_FALSE(w.E_OutSet_D_SMS_En_Set->Enabled());
    EXPECT_FALSE(w.E_OutSet_D_SMS_En_Reset->Enabled());
    EXPECT_FALSE(w.E_OutSet_D_SMS_En_Pwd->Enabled());
    EXPECT_FALSE(w.CALL_AutoHangUp.Impulse->Enabled());
    EXPECT_FALSE(w.CALL_AutoHangUp.Pulse_Edit->Enabled());
    Tick(w.CB_OutSet_D_SMS_En_Pwd);
    EXPECT_TRUE(w.E_OutSet_D_SMS_En_Pwd->Enabled());
    ShowCall();
    // Turning on auto hang-up enables all four of its controls but no other group's pulse field.
    Tick(w.CB_OutSet_D_CALL_AutoHangUp);
    for (QWidget *c : std::initializer_list<QWidget *>{w.CALL_AutoHangUp.Set, w.CALL_AutoHangUp.Reset,
                                                       w.CALL_AutoHangUp.Impulse, w.CALL_AutoHangUp.Pulse_Edit})
        EXPECT_TRUE(c->isEnabled());
    EXPECT_FALSE(w.CALL_UnderRings.Pulse_Edit->Enabled());
    // The master switches enable nothing.
    Tick(w.CB_OutSet_D_CALL_En);
    // The CALL master switch on does not enable a group whose own switch is off.
    EXPECT_FALSE(w.CALL_AboveRings.Set->Enabled());

    // The second output, whose set command and under-ring group are on.
    Tick(w.CB_OutSet_D_CALL_En, false);
    // With the CALL master switch off again, the change of output commits without a message. The
    // second output's switches from the model then decide what is enabled: set on and impulse off,
    // under-rings on and auto hang-up off.
    ClickTab(w.CT_OutSet_Digital, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(w.E_OutSet_D_SMS_En_Set->Enabled());
    EXPECT_FALSE(w.E_OutSet_D_SMS_En_Impulse->Enabled());
    EXPECT_TRUE(w.CALL_UnderRings.Pulse_Edit->Enabled());
    EXPECT_FALSE(w.CALL_AutoHangUp.Pulse_Edit->Enabled());
}

// A drop-down left open when the channel changes: its choice stays with the
// channel it was made on, and the next channel shows no editor.
TEST_F(OutputPanel, OpenDropDownEndsBeforeTheChannelChanges)
{
    Open();
    auto &w = *window;
    TExtColumnGrid *table = w.ACG_OutSet_D_SMS_User_List;
    EditCell(table, 0, 1, QStringLiteral("+39123"));
    QComboBox *combo = testsupport::TableGestures::OpenDropDown(table, 1, 1);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Weekly 2")));
    ASSERT_TRUE(table->EditorMode());

    ClickTab(w.CT_OutSet_Digital, 1);
    // Lets the deferred closing of the editor run before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(w.Last_DO, 1);
    EXPECT_FALSE(table->EditorMode());
    EXPECT_EQ(testsupport::TableGestures::OpenEditorOf(table, 1, 1), nullptr) << "no editor on the next channel";
    // The new output's table is blank in both cells of row 1, so the chosen profile did not carry
    // over to it.
    EXPECT_EQ(table->Cells(0, 1), QString());
    EXPECT_EQ(table->Cells(1, 1), QString());
    const TEvent_Output_List &first = w.SMS_Alarm->DO_List[0]->List_Event_SMS;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Phone_Num(), QStringLiteral("+39123"));
    EXPECT_EQ(first[0]->Profile(), 2);
    EXPECT_TRUE(w.SMS_Alarm->DO_List[1]->List_Event_SMS.empty());
}

// Switching between the SMS and CALL pages commits nothing. The empty set command, which leaving
// would refuse, raises no message, and the model still has SMS off.
TEST_F(OutputPanel, PagesSwitchWithoutCommit)
{
    Open();
    EXPECT_TRUE(window->P_OutSet_Digital_SMS->Visible());
    EXPECT_FALSE(window->P_OutSet_Digital_CALL->Visible());
    Tick(window->CB_OutSet_D_SMS_En);
    Tick(window->CB_OutSet_D_SMS_En_Set);
    Fill(window->E_OutSet_D_SMS_En_Set, QString());
    ShowCall();
    EXPECT_TRUE(window->P_OutSet_Digital_CALL->Visible());
    EXPECT_FALSE(window->P_OutSet_Digital_SMS->Visible());
    ShowSMS();
    EXPECT_TRUE(window->P_OutSet_Digital_SMS->Visible());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(window->SMS_Alarm->DO_List[0]->SMS_Enable());

    // Shown again from the menu: the SMS page, whatever was on view.
    Fill(window->E_OutSet_D_SMS_En_Set, QStringLiteral("ON"));
    ShowCall();
    // Returning through the menu resets the strip to tab 0 even though the CALL page was on view.
    Menu(window->P_AS_OutputSetting);
    EXPECT_TRUE(window->P_OutSet_Digital_SMS->Visible());
    EXPECT_FALSE(window->P_OutSet_Digital_CALL->Visible());
    EXPECT_EQ(window->CT_OutSet_DO_SMS_Call->ActiveTabIndex(), 0);
}

TEST_F(OutputPanel, OperationCodesAndProfiles)
{
    TSMS_Alarm model;
    model.Default_Values();
    TDigOut &out = *model.DO_List[0];
    out.SetCALL_AutoHangUp_Op(7);
    out.SetCALL_UnderRing_Op(1);
    out.SetCALL_AboveRing_Op(2);
    // Profiles 0 to 6 map to the names in `shown`. 9 has no name, so it shows as "No Profile" and
    // is saved back as 0.
    const int profiles[] = {0, 1, 2, 3, 4, 5, 6, 9};
    for (int p : profiles) {
        auto user = std::make_unique<TEvent_Output>();
        user->SetPhone_Num(QStringLiteral("+%1").arg(p));
        user->SetProfile(p);
        out.List_Event_CALL.push_back(std::move(user));
    }
    MakeProject(&model);
    Open();
    ShowCall();
    EXPECT_TRUE(window->CALL_AutoHangUp.Set->Checked());
    EXPECT_TRUE(window->CALL_UnderRings.Reset->Checked());
    EXPECT_TRUE(window->CALL_AboveRings.Impulse->Checked());
    TExtColumnGrid *grid = window->ACG_OutSet_D_CALL_User_List;
    const QStringList shown = {"No Profile", "Weekly 1", "Weekly 2", "Weekly 3", "Daily 1", "Daily 2", "Daily 3", "No Profile"};
    // Eight users plus the first row make nine rows.
    ASSERT_EQ(grid->RowCount(), 9);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(grid->Cells(1, row), shown[row - 1]) << row;

    // Choosing in the drop-down; a radio click is an edit. Once a switch has
    // reported a change (here: on and off again), the radio buttons of a
    // group take clicks only while its switch is on.
    EditCell(grid, 1, 1, QStringLiteral("Weekly 2"));
    EditCell(grid, 1, 2, QStringLiteral("Daily 3"));
    Tick(window->CB_OutSet_D_CALL_UnderRings);
    Tick(window->CB_OutSet_D_CALL_UnderRings, false);
    // The switch has reported a change and is off, so the click is ignored and Reset stays
    // checked.
    window->CALL_UnderRings.Impulse->click();
    EXPECT_TRUE(window->CALL_UnderRings.Reset->Checked());
    Tick(window->CB_OutSet_D_CALL_UnderRings);
    window->CALL_UnderRings.Impulse->click();
    EXPECT_TRUE(window->CALL_UnderRings.Impulse->Checked());
    EXPECT_TRUE(Leave());
    Save();
    auto saved = Saved();
    const TDigOut &back = *saved->DO_List[0];
    // Auto hang-up saves 7 as 0, under rings now Impulse (2), above rings unchanged (2).
    EXPECT_EQ(back.CALL_AutoHangUp_Op(), 0);
    EXPECT_EQ(back.CALL_UnderRing_Op(), 2);
    EXPECT_EQ(back.CALL_AboveRing_Op(), 2);
    ASSERT_EQ(back.List_Event_CALL.size(), 8u);
    const int expected[] = {2, 6, 2, 3, 4, 5, 6, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(back.List_Event_CALL[static_cast<std::size_t>(i)]->Profile(), expected[i]) << i;
}

// Fills every SMS and CALL field of the second output, saves without leaving the panel and reads
// the project file back, checking each field; the first output must keep its defaults.
TEST_F(OutputPanel, EveryFieldReachesTheProjectFile)
{
    Open();
    auto &w = *window;
    ClickTab(w.CT_OutSet_Digital, 1);
    Tick(w.CB_OutSet_D_SMS_En);
    Tick(w.CB_OutSet_D_SMS_En_Set);
    Fill(w.E_OutSet_D_SMS_En_Set, QStringLiteral("LIGHT ON"));
    Tick(w.CB_OutSet_D_SMS_En_Reset);
    Fill(w.E_OutSet_D_SMS_En_Reset, QStringLiteral("LIGHT OFF"));
    Tick(w.CB_OutSet_D_SMS_En_Impulse);
    Fill(w.E_OutSet_D_SMS_En_Impulse, QStringLiteral("BLINK"));
    Fill(w.E_OutSet_D_SMS_Impulse, QStringLiteral("1500"));
    Tick(w.CB_OutSet_D_SMS_En_Phone);
    Tick(w.CB_OutSet_D_SMS_En_Pwd);
    Fill(w.E_OutSet_D_SMS_En_Pwd, QStringLiteral("secret"));
    Tick(w.CB_OutSet_D_SMS_EchoSMS);
    EditRow(w.ACG_OutSet_D_SMS_User_List, 1, {QStringLiteral("+3900"), QStringLiteral("Daily 1"), QStringLiteral("boss")});
    ShowCall();
    Tick(w.CB_OutSet_D_CALL_En);
    Fill(w.E_OutSet_D_CALL_NumRing, QStringLiteral("4"));
    Fill(w.E_OutSet_D_CALL_HangUpRings, QStringLiteral("2"));
    Tick(w.CB_OutSet_D_CALL_AutoHangUp);
    w.CALL_AutoHangUp.Impulse->click();
    Fill(w.CALL_AutoHangUp.Pulse_Edit, QStringLiteral("300"));
    Tick(w.CB_OutSet_D_CALL_UnderRings);
    w.CALL_UnderRings.Reset->click();
    Fill(w.CALL_UnderRings.Pulse_Edit, QStringLiteral("400"));
    Tick(w.CB_OutSet_D_CALL_AboveRings);
    Fill(w.CALL_AboveRings.Pulse_Edit, QStringLiteral("500"));
    EditRow(w.ACG_OutSet_D_CALL_User_List, 1, {QStringLiteral("+4400"), QStringLiteral("Weekly 3"), QStringLiteral("guard")});
    Save();
    EXPECT_TRUE(calls.empty());

    auto saved = Saved();
    const TDigOut &o = *saved->DO_List[1];
    EXPECT_TRUE(o.SMS_Enable());
    EXPECT_TRUE(o.SMS_Set());
    EXPECT_EQ(o.SMS_Set_Text(), QStringLiteral("LIGHT ON"));
    EXPECT_TRUE(o.SMS_Reset());
    EXPECT_EQ(o.SMS_ReSet_Text(), QStringLiteral("LIGHT OFF"));
    EXPECT_TRUE(o.SMS_Impulse());
    EXPECT_EQ(o.SMS_Impulse_Text(), QStringLiteral("BLINK"));
    EXPECT_EQ(o.SMS_Impulse_Duration(), QStringLiteral("1500"));
    EXPECT_TRUE(o.SMS_En_PhoneNum());
    EXPECT_TRUE(o.SMS_En_PW());
    EXPECT_EQ(o.SMS_Password(), QStringLiteral("secret"));
    EXPECT_TRUE(o.SMS_EchoSMS());
    ASSERT_EQ(o.List_Event_SMS.size(), 1u);
    EXPECT_EQ(o.List_Event_SMS[0]->Phone_Num(), QStringLiteral("+3900"));
    // "Daily 1" is stored as 4 and "Weekly 3" as 3.
    EXPECT_EQ(o.List_Event_SMS[0]->Profile(), 4);
    EXPECT_EQ(o.List_Event_SMS[0]->Description(), QStringLiteral("boss"));
    EXPECT_TRUE(o.CALL_Enable());
    EXPECT_EQ(o.CALL_RingNum(), QStringLiteral("4"));
    EXPECT_EQ(o.CALL_HangUp_Ring(), QStringLiteral("2"));
    EXPECT_TRUE(o.CALL_AutoHangUp_En());
    // Impulse is saved as 2 and Reset as 1. Above rings was never clicked and is saved as 0.
    EXPECT_EQ(o.CALL_AutoHangUp_Op(), 2);
    EXPECT_EQ(o.CALL_AutoHangUp_Op_Pulse(), QStringLiteral("300"));
    EXPECT_TRUE(o.CALL_UnderRing_En());
    EXPECT_EQ(o.CALL_UnderRing_Op(), 1);
    EXPECT_EQ(o.CALL_UnderRing_Op_Pulse(), QStringLiteral("400"));
    EXPECT_TRUE(o.CALL_AboveRing_En());
    EXPECT_EQ(o.CALL_AboveRing_Op(), 0);
    EXPECT_EQ(o.CALL_AboveRing_Op_Pulse(), QStringLiteral("500"));
    ASSERT_EQ(o.List_Event_CALL.size(), 1u);
    EXPECT_EQ(o.List_Event_CALL[0]->Profile(), 3);
    EXPECT_EQ(o.List_Event_CALL[0]->Description(), QStringLiteral("guard"));
    // The first output is untouched.
    EXPECT_FALSE(saved->DO_List[0]->SMS_Enable());
}

// Escape in a Profile cell leaves the profile as it was, though the
// window's handler wrote each choice into the cell as the list moved.
TEST_F(OutputPanel, EscapeInAProfileCellKeepsTheProfile)
{
    TSMS_Alarm model;
    model.Default_Values();
    // One CALL user on profile 2, which shows as "Weekly 2".
    auto user = std::make_unique<TEvent_Output>();
    user->SetPhone_Num(QStringLiteral("+3902"));
    user->SetProfile(2);
    model.DO_List[0]->List_Event_CALL.push_back(std::move(user));
    MakeProject(&model);
    Open();
    ShowCall();
    TExtColumnGrid *grid = window->ACG_OutSet_D_CALL_User_List;
    ASSERT_EQ(grid->Cells(1, 1), QStringLiteral("Weekly 2"));
    QComboBox *combo = testsupport::TableGestures::OpenDropDown(grid, 1, 1);
    ASSERT_NE(combo, nullptr);
    // Moving the list writes "Weekly 3" into the cell at once, before any commit.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Weekly 3")) << "the handler's write";
    QTest::keyClick(combo, Qt::Key_Escape);
    // Settle lets the closing of the editor finish before the cell and the saved profile are
    // checked.
    testsupport::TableGestures::Settle();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("Weekly 2"));
    Save();
    EXPECT_TRUE(calls.empty());
    auto saved = Saved();
    ASSERT_EQ(saved->DO_List[0]->List_Event_CALL.size(), 1u);
    EXPECT_EQ(saved->DO_List[0]->List_Event_CALL[0]->Profile(), 2);
}

// An output change refused with its message, taken with the mouse: once the
// number is mended, one click on the tab changes the output.
TEST_F(OutputPanel, OneClickChangesTheOutputAfterARefusedChange)
{
    Open();
    window->resize(1280, 800);
    QCoreApplication::processEvents();
    TSleekTabs *strip = window->CT_OutSet_Digital;
    TExtColumnGrid *grid = window->ACG_OutSet_D_SMS_User_List;
    Tick(window->CB_OutSet_D_SMS_En);
    EditCell(grid, 0, 1, QStringLiteral("alarm@example.com"));
    // With a bad number in row 1, the mouse click is refused with the message and the strip stays
    // on tab 0.
    MouseClickTab(strip, 1);
    ExpectOneError(QStringLiteral("Error Digital Output 1! SMS, Phone Number Wrong. Row 1"));
    EXPECT_EQ(strip->ActiveTabIndex(), 0);

    EditCell(grid, 0, 1, QStringLiteral("+39123"));
    MouseClickTab(strip, 1);
    // The one message is the earlier refusal, since `calls` was not emptied; the second click
    // raised none and moved to the second output.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(strip->ActiveTabIndex(), 1);
    EXPECT_EQ(window->Last_DO, 1);
}
