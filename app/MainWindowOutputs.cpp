// The output panel: the SMS and call commands of one digital output, with
// the lists of phone numbers allowed to use them.

#include "app/UZivezovuradFirmWare.h"

#include "app/WindowBuild.h"

#include "app/ULanguage.h"

using namespace platform;
using namespace build;

namespace {

// Check_Output accepts an enabled SMS command text of 1 to 64 characters, both ends included, so
// an empty text fails just as a 65-character text does.
constexpr int kMaxCommand = 64;
// Check_Output tests pulse durations as integers from 0 to 60000 inclusive. This applies to the
// SMS impulse and to each call group that is enabled with Impulse chosen.
constexpr int kMaxPulse = 60000;
// Both the ring number and the hang-up ring count must lie between 1 and 20. A value of 0
// therefore fails, as does 21.
constexpr int kMaxRings = 20;

// The range is inclusive at both ends: InRange(20, 1, 20) is true and InRange(0, 1, 20) is false.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Operation codes of a call group: 0 set, 1 reset, 2 impulse.
void Write_Operation(const TFZivezovuradFirmWare::TCallGroup &group, int op)
{
    // Any code other than 1 or 2 falls to Set, so a stored -1 or 7 shows the group as Set. Only
    // the chosen radio is set to checked here; the others are not touched.
    if (op == 1)
        group.Reset->SetChecked(true);
    else if (op == 2)
        group.Impulse->SetChecked(true);
    else
        group.Set->SetChecked(true);
}

// The radios are tested in the order Set, Reset, Impulse, and the first one checked wins. With
// none checked the result is 0, the same as Set, so a code that Write_Operation showed as Set is
// saved back as 0.
int Read_Operation(const TFZivezovuradFirmWare::TCallGroup &group)
{
    if (group.Set->Checked())
        return 0;
    if (group.Reset->Checked())
        return 1;
    if (group.Impulse->Checked())
        return 2;
    return 0;
}

// The table is sized to the list first, then filled from row 1 upward: column 0 holds the number,
// column 1 the profile as text and column 2 the description. First_Bad_Number also starts at row
// 1.
void Write_Users(TExtColumnGrid *acg, const TEvent_Output_List &users)
{
    TFZivezovuradFirmWare::Prepare_Table(acg, static_cast<int>(users.size()));
    int row = 1;
    for (const auto &user : users) {
        acg->SetCells(0, row, user->Phone_Num());
        acg->SetCells(1, row, TFZivezovuradFirmWare::Get_Profile_Out_String(user->Profile()));
        acg->SetCells(2, row, user->Description());
        ++row;
    }
}

void Read_Users(const TExtColumnGrid *acg, TEvent_Output_List &users)
{
    // The list's old entries go through Cancel_Events before the table's rows are appended to the
    // same list. Which rows count is decided by Table_Rows, not here.
    TDigOut::Cancel_Events(users);
    for (int row : TFZivezovuradFirmWare::Table_Rows(acg)) {
        // Each row becomes a new TEvent_Output owned by the list through the unique pointer moved
        // into it.
        auto user = std::make_unique<TEvent_Output>();
        user->SetPhone_Num(acg->Cells(0, row));
        // The profile text goes back through Get_Profile_Out, the reverse of the
        // Get_Profile_Out_String call that Write_Users made.
        user->SetProfile(TFZivezovuradFirmWare::Get_Profile_Out(acg->Cells(1, row)));
        user->SetDescription(acg->Cells(2, row));
        users.push_back(std::move(user));
    }
}

// Every data row is looked at, also those without a number; an empty number
// passes. Returns the first bad row, or 0.
int First_Bad_Number(const TExtColumnGrid *acg)
{
    // Row 0 is never tested, so 0 is free to mean "no bad row". Example: with RowCount 4 and a bad
    // number only in row 2, the result is 2.
    for (int row = 1; row < acg->RowCount(); ++row)
        if (!TFZivezovuradFirmWare::Is_Phone_Number(acg->Cells(0, row)))
            return row;
    return 0;
}

} // namespace

// Fills the panel from the output chosen by CT_OutSet_Digital's active tab and always returns
// true. With no tab active (-1), or an index of MaxDigOut or above, nothing is loaded and Last_DO
// becomes -1.
bool TFZivezovuradFirmWare::Load_Class_Output()
{
    const int o = CT_OutSet_Digital->ActiveTabIndex();
    if (o < 0 || o >= TSMS_Alarm::MaxDigOut) {
        Last_DO = -1;
        return true;
    }
    // The index was range-checked above, so the cast to size_t cannot wrap a negative value.
    const TDigOut &out = *SMS_Alarm->DO_List[static_cast<std::size_t>(o)];
    CB_OutSet_D_SMS_En->SetChecked(out.SMS_Enable());
    CB_OutSet_D_SMS_En_Set->SetChecked(out.SMS_Set());
    E_OutSet_D_SMS_En_Set->SetText(out.SMS_Set_Text());
    CB_OutSet_D_SMS_En_Reset->SetChecked(out.SMS_Reset());
    E_OutSet_D_SMS_En_Reset->SetText(out.SMS_ReSet_Text());
    CB_OutSet_D_SMS_En_Impulse->SetChecked(out.SMS_Impulse());
    E_OutSet_D_SMS_En_Impulse->SetText(out.SMS_Impulse_Text());
    E_OutSet_D_SMS_Impulse->SetText(out.SMS_Impulse_Duration());
    CB_OutSet_D_SMS_En_Phone->SetChecked(out.SMS_En_PhoneNum());
    CB_OutSet_D_SMS_En_Pwd->SetChecked(out.SMS_En_PW());
    E_OutSet_D_SMS_En_Pwd->SetText(out.SMS_Password());
    CB_OutSet_D_SMS_EchoSMS->SetChecked(out.SMS_EchoSMS());
    // The SMS table and the CALL table below are each rebuilt from their own list, so rows from
    // the output shown before do not remain.
    Write_Users(ACG_OutSet_D_SMS_User_List, out.List_Event_SMS);

    CB_OutSet_D_CALL_En->SetChecked(out.CALL_Enable());
    E_OutSet_D_CALL_NumRing->SetText(out.CALL_RingNum());
    E_OutSet_D_CALL_HangUpRings->SetText(out.CALL_HangUp_Ring());
    CB_OutSet_D_CALL_AutoHangUp->SetChecked(out.CALL_AutoHangUp_En());
    // Each call group gets the stored operation code through Write_Operation. Its pulse duration
    // goes into the group's own edit as text.
    Write_Operation(CALL_AutoHangUp, out.CALL_AutoHangUp_Op());
    CALL_AutoHangUp.Pulse_Edit->SetText(out.CALL_AutoHangUp_Op_Pulse());
    CB_OutSet_D_CALL_UnderRings->SetChecked(out.CALL_UnderRing_En());
    Write_Operation(CALL_UnderRings, out.CALL_UnderRing_Op());
    CALL_UnderRings.Pulse_Edit->SetText(out.CALL_UnderRing_Op_Pulse());
    CB_OutSet_D_CALL_AboveRings->SetChecked(out.CALL_AboveRing_En());
    Write_Operation(CALL_AboveRings, out.CALL_AboveRing_Op());
    CALL_AboveRings.Pulse_Edit->SetText(out.CALL_AboveRing_Op_Pulse());
    Write_Users(ACG_OutSet_D_CALL_User_List, out.List_Event_CALL);

    // Last_DO names the output whose values now stand in the panel, and it is set only after every
    // control has been filled.
    Last_DO = o;
    // The enabling rule runs only from the switches' own reports (a switch
    // that changed state while filling reports it): until the first one,
    // the boxes stay enabled as built.
    return true;
}

// Stops at the first failed rule, shows one message and returns false; it returns true when all
// rules pass or the index is out of range. The message is text 550 plus the 1-based output number
// plus the rule's text, so output index 2 gives T(550) + "3". When a whole section's switch is
// off, none of that section's rules are tested.
bool TFZivezovuradFirmWare::Check_Output(int Active_DO)
{
    if (Active_DO < 0 || Active_DO >= TSMS_Alarm::MaxDigOut)
        return true;
    const QString head = T(550) + QString::number(Active_DO + 1);
    // Each failure returns false through this lambda, so Check_Output ends at the first error. The
    // row number, when given, is appended last.
    auto fail = [&head](int text, const QString &row = QString()) {
        Show_Check_Error(head + T(text) + row);
        return false;
    };
    auto commandOk = [](const TEdit *edit) {
        // The length is counted in QString characters, not in bytes.
        const qsizetype n = edit->Text().size();
        return n >= 1 && n <= kMaxCommand;
    };
    auto intIn = [](const TEdit *edit, int low, int high) { return InRange(Text_To_Int(edit->Text()), low, high); };

    if (CB_OutSet_D_SMS_En->Checked()) {
        // A command is tested only when its own switch is on. With Set off, an empty Set text
        // passes.
        if (CB_OutSet_D_SMS_En_Set->Checked() && !commandOk(E_OutSet_D_SMS_En_Set))
            return fail(551);
        if (CB_OutSet_D_SMS_En_Reset->Checked() && !commandOk(E_OutSet_D_SMS_En_Reset))
            return fail(552);
        if (CB_OutSet_D_SMS_En_Impulse->Checked()) {
            if (!commandOk(E_OutSet_D_SMS_En_Impulse))
                return fail(553);
            // The duration is tested only with Impulse on, and then after the impulse command
            // text.
            if (!intIn(E_OutSet_D_SMS_Impulse, 0, kMaxPulse))
                return fail(554);
        }
        // The number of the first bad row is appended to the message, so a bad row 3 ends the text
        // in "3".
        if (const int row = First_Bad_Number(ACG_OutSet_D_SMS_User_List))
            return fail(555, QString::number(row));
    }
    if (CB_OutSet_D_CALL_En->Checked()) {
        if (!intIn(E_OutSet_D_CALL_NumRing, 1, kMaxRings))
            return fail(556);
        if (!intIn(E_OutSet_D_CALL_HangUpRings, 1, kMaxRings))
            return fail(557);
        // Each group is paired with its own message number, so a bad pulse names the group it
        // belongs to.
        const std::pair<const TCallGroup *, int> groups[] = {
            {&CALL_AutoHangUp, 558}, {&CALL_UnderRings, 559}, {&CALL_AboveRings, 560}};
        // A pulse is tested only when its group is enabled and Impulse is chosen. A group set to
        // Set or Reset may keep any text in its pulse edit.
        for (const auto &[group, text] : groups)
            if (group->Enable->Checked() && group->Impulse->Checked() && !intIn(group->Pulse_Edit, 0, kMaxPulse))
                return fail(text);
        if (const int row = First_Bad_Number(ACG_OutSet_D_CALL_User_List))
            return fail(561, QString::number(row));
    }
    return true;
}

// Does not call Check_Output itself, and returns true whether or not anything is written. An index
// out of range writes nothing.
bool TFZivezovuradFirmWare::Save_Class_Output(int Active_DO)
{
    if (Active_DO < 0 || Active_DO >= TSMS_Alarm::MaxDigOut)
        return true;
    // Everything is committed, whatever the switches say.
    TDigOut &out = *SMS_Alarm->DO_List[static_cast<std::size_t>(Active_DO)];
    out.SetSMS_Enable(CB_OutSet_D_SMS_En->Checked());
    out.SetSMS_Set(CB_OutSet_D_SMS_En_Set->Checked());
    out.SetSMS_Set_Text(E_OutSet_D_SMS_En_Set->Text());
    out.SetSMS_Reset(CB_OutSet_D_SMS_En_Reset->Checked());
    out.SetSMS_ReSet_Text(E_OutSet_D_SMS_En_Reset->Text());
    out.SetSMS_Impulse(CB_OutSet_D_SMS_En_Impulse->Checked());
    out.SetSMS_Impulse_Text(E_OutSet_D_SMS_En_Impulse->Text());
    // The duration is stored as the edit's raw text, not as the integer that Check_Output parsed.
    out.SetSMS_Impulse_Duration(E_OutSet_D_SMS_Impulse->Text());
    out.SetSMS_En_PhoneNum(CB_OutSet_D_SMS_En_Phone->Checked());
    out.SetSMS_En_PW(CB_OutSet_D_SMS_En_Pwd->Checked());
    out.SetSMS_Password(E_OutSet_D_SMS_En_Pwd->Text());
    out.SetSMS_EchoSMS(CB_OutSet_D_SMS_EchoSMS->Checked());
    // Both user lists are rebuilt from their tables by Read_Users, which also covers rows that
    // Check_Output skipped because the section was off.
    Read_Users(ACG_OutSet_D_SMS_User_List, out.List_Event_SMS);

    out.SetCALL_Enable(CB_OutSet_D_CALL_En->Checked());
    out.SetCALL_RingNum(E_OutSet_D_CALL_NumRing->Text());
    out.SetCALL_HangUp_Ring(E_OutSet_D_CALL_HangUpRings->Text());
    out.SetCALL_AutoHangUp_En(CB_OutSet_D_CALL_AutoHangUp->Checked());
    // The operation comes from the radios through Read_Operation, so a group with no radio checked
    // is saved as 0.
    out.SetCALL_AutoHangUp_Op(Read_Operation(CALL_AutoHangUp));
    out.SetCALL_AutoHangUp_Op_Pulse(CALL_AutoHangUp.Pulse_Edit->Text());
    out.SetCALL_UnderRing_En(CB_OutSet_D_CALL_UnderRings->Checked());
    out.SetCALL_UnderRing_Op(Read_Operation(CALL_UnderRings));
    out.SetCALL_UnderRing_Op_Pulse(CALL_UnderRings.Pulse_Edit->Text());
    out.SetCALL_AboveRing_En(CB_OutSet_D_CALL_AboveRings->Checked());
    out.SetCALL_AboveRing_Op(Read_Operation(CALL_AboveRings));
    out.SetCALL_AboveRing_Op_Pulse(CALL_AboveRings.Pulse_Edit->Text());
    Read_Users(ACG_OutSet_D_CALL_User_List, out.List_Event_CALL);
    return true;
}

// Each edit follows only its own switch. The section switches CB_OutSet_D_SMS_En and
// CB_OutSet_D_CALL_En are not consulted here, and CB_OutSet_D_SMS_En_Phone has no edit to control.
void TFZivezovuradFirmWare::Enable_Disable_Edit_Output()
{
    E_OutSet_D_SMS_En_Set->SetEnabled(CB_OutSet_D_SMS_En_Set->Checked());
    E_OutSet_D_SMS_En_Reset->SetEnabled(CB_OutSet_D_SMS_En_Reset->Checked());
    const bool impulse = CB_OutSet_D_SMS_En_Impulse->Checked();
    E_OutSet_D_SMS_En_Impulse->SetEnabled(impulse);
    // The impulse command and its duration share one switch.
    E_OutSet_D_SMS_Impulse->SetEnabled(impulse);
    E_OutSet_D_SMS_En_Pwd->SetEnabled(CB_OutSet_D_SMS_En_Pwd->Checked());
    // A group's three radios and its pulse edit all follow the group's Enable box, whichever radio
    // is chosen.
    for (const TCallGroup *group : {&CALL_AutoHangUp, &CALL_UnderRings, &CALL_AboveRings}) {
        const bool on = group->Enable->Checked();
        group->Set->SetEnabled(on);
        group->Reset->SetEnabled(on);
        group->Impulse->SetEnabled(on);
        group->Pulse_Edit->SetEnabled(on);
    }
}

// ------------------------------------------------------------------- pages

void TFZivezovuradFirmWare::SetOutput_Show_Panel(int index)
{
    // The panel is hidden while its contents change and shown again once aligned to fill its
    // parent.
    P_OutSet_Digital->SetVisible(false);
    if (index == 0) {
        // Activating a tab that is active already reports nothing: show the
        // page in any case.
        CT_OutSet_DO_SMS_Call->SetActiveTabIndex(0);
        SetOut_SMS_Call_Show_Panel(0);
    }
    P_OutSet_Digital->SetAlign(alClient);
    P_OutSet_Digital->SetVisible(true);
}

void TFZivezovuradFirmWare::SetOut_SMS_Call_Show_Panel(int index)
{
    // The two pages are one panel: switching commits nothing.
    P_OutSet_Digital_SMS->SetVisible(false);
    P_OutSet_Digital_CALL->SetVisible(false);
    // Any index other than 0 shows the CALL page, so 1 does, and so does 5.
    TPanel *shown = index == 0 ? P_OutSet_Digital_SMS : P_OutSet_Digital_CALL;
    shown->SetAlign(alClient);
    shown->SetVisible(true);
}

void TFZivezovuradFirmWare::CT_Dig_Ana_OutputActiveTabChanged(TObject *, TSleekTab *)
{
    // The strip's one tab: the digital outputs.
    SetOutput_Show_Panel(0);
}

void TFZivezovuradFirmWare::CT_OutSet_DO_SMS_CallActiveTabChanged(TObject *, TSleekTab *ATab)
{
    // A null tab counts as tab 0, which shows the SMS page.
    SetOut_SMS_Call_Show_Panel(ATab ? ATab->Index() : 0);
}

// ---------------------------------------------------------- building the panel

void TFZivezovuradFirmWare::Build_Output_Set()
{
    TPanel *client = nullptr;
    // MakeWorkPanel hands back the panel's client area through the client reference, and every
    // page below is built on it.
    P_Output_Set = MakeWorkPanel(this, "P_Output_Set", "L_Title_OutSet", QStringLiteral("Digital Output"), L_Title_OutSet, client);
    CT_Dig_Ana_Output = MakeTabs(client, "CT_Dig_Ana_Output", {QStringLiteral("Digital Setting")});
    P_OutSet_Digital = MakeAligned(client, "P_OutSet_Digital", alClient, 0);
    // This strip is built with no tabs here, yet its active index picks the output in
    // Load_Class_Output.
    CT_OutSet_Digital = MakeTabs(P_OutSet_Digital, "CT_OutSet_Digital", {});
    CT_OutSet_DO_SMS_Call = MakeTabs(P_OutSet_Digital, "CT_OutSet_DO_SMS_Call", {QStringLiteral("SMS"), QStringLiteral("CALL")});
    P_OutSet_Digital_SMS = MakeAligned(P_OutSet_Digital, "P_OutSet_Digital_SMS", alClient, 0);
    P_OutSet_Digital_CALL = MakeAligned(P_OutSet_Digital, "P_OutSet_Digital_CALL", alClient, 0);
    // Only the SMS page starts visible, which matches SetOut_SMS_Call_Show_Panel(0).
    P_OutSet_Digital_CALL->SetVisible(false);

    TPanel *p = P_OutSet_Digital_SMS;
    // One font object serves both page titles.
    const TFont titleFont(Window_Font_Name, 10, fsBold, Band_Color);
    L_OutSet_D_SMS_Title = MakeLabel(p, "L_OutSet_D_SMS_Title", QStringLiteral("SMS - Digital Output 1"), 8, 6);
    L_OutSet_D_SMS_Title->SetFont(titleFont);
    CB_OutSet_D_SMS_En = MakeCheck(p, "CB_OutSet_D_SMS_En", QStringLiteral("Modify Output by SMS"), 8, 32, 300);
    CB_OutSet_D_SMS_En_Set = MakeCheck(p, "CB_OutSet_D_SMS_En_Set", QStringLiteral("SET output by SMS"), 28, 58, 200);
    E_OutSet_D_SMS_En_Set = MakeEdit(p, "E_OutSet_D_SMS_En_Set", 240, 56, 260);
    CB_OutSet_D_SMS_En_Reset = MakeCheck(p, "CB_OutSet_D_SMS_En_Reset", QStringLiteral("RESET output by SMS"), 28, 84, 200);
    E_OutSet_D_SMS_En_Reset = MakeEdit(p, "E_OutSet_D_SMS_En_Reset", 240, 82, 260);
    CB_OutSet_D_SMS_En_Impulse = MakeCheck(p, "CB_OutSet_D_SMS_En_Impulse", QStringLiteral("Impulse output by SMS"), 28, 110, 200);
    // The row fits the window's own width, "Milliseconds" included.
    E_OutSet_D_SMS_En_Impulse = MakeEdit(p, "E_OutSet_D_SMS_En_Impulse", 240, 108, 260);
    L_OutSet_D_SMS_Impulse = MakeLabel(p, "L_OutSet_D_SMS_Impulse", QStringLiteral("Pulse duration"), 516, 112);
    E_OutSet_D_SMS_Impulse = MakeEdit(p, "E_OutSet_D_SMS_Impulse", 620, 108, 60);
    L_OutSet_D_SMS_Impulse_ms = MakeLabel(p, "L_OutSet_D_SMS_Impulse_ms", QStringLiteral("Milliseconds"), 688, 112);
    CB_OutSet_D_SMS_En_Phone = MakeCheck(p, "CB_OutSet_D_SMS_En_Phone", QStringLiteral("Enable on Phone Number"), 28, 140, 200);
    CB_OutSet_D_SMS_En_Pwd = MakeCheck(p, "CB_OutSet_D_SMS_En_Pwd", QStringLiteral("Enable on Password"), 28, 166, 200);
    E_OutSet_D_SMS_En_Pwd = MakeEdit(p, "E_OutSet_D_SMS_En_Pwd", 240, 164, 150);
    CB_OutSet_D_SMS_EchoSMS = MakeCheck(p, "CB_OutSet_D_SMS_EchoSMS", QStringLiteral("Send back an echo SMS "), 28, 192, 250);
    L_OutSet_D_SMS_User_List = MakeLabel(p, "L_OutSet_D_SMS_User_List", QStringLiteral("Enabled users control phone number"), 8, 222);
    ACG_OutSet_D_SMS_User_List = MakeGrid(p, "ACG_OutSet_D_SMS_User_List", 8, 242, 480, 130, UserColumns());
    Btn_OutSet_D_SMS_Add = MakeButton(p, "Btn_OutSet_D_SMS_Add", QStringLiteral("Add Row"), 500, 242, 110);
    Btn_OutSet_D_SMS_Del = MakeButton(p, "Btn_OutSet_D_SMS_Del", QStringLiteral("Delete Row"), 500, 276, 110);
    Btn_OutSet_D_SMS_Clear = MakeButton(p, "Btn_OutSet_D_SMS_Clear", QStringLiteral("Clear Table"), 500, 310, 110);

    p = P_OutSet_Digital_CALL;
    L_OutSet_D_CALL_Title = MakeLabel(p, "L_OutSet_D_CALL_Title", QStringLiteral("CALL - Digital Output 1"), 8, 6);
    L_OutSet_D_CALL_Title->SetFont(titleFont);
    CB_OutSet_D_CALL_En = MakeCheck(p, "CB_OutSet_D_CALL_En", QStringLiteral("Modify Output by CALL"), 8, 32, 300);
    L_OutSet_D_CALL_NumRing = MakeLabel(p, "L_OutSet_D_CALL_NumRing", QStringLiteral("Ring Number"), 28, 62);
    E_OutSet_D_CALL_NumRing = MakeEdit(p, "E_OutSet_D_CALL_NumRing", 160, 58, 40);
    L_OutSet_D_CALL_HangUpRings = MakeLabel(p, "L_OutSet_D_CALL_HangUpRings", QStringLiteral("Hang Up Rings"), 240, 62);
    E_OutSet_D_CALL_HangUpRings = MakeEdit(p, "E_OutSet_D_CALL_HangUpRings", 372, 58, 40);
    struct GroupRow {
        TCallGroup *group;
        // Points at the named member that must hold the same box as the group's Enable, so that,
        // for example, CB_OutSet_D_CALL_AutoHangUp and CALL_AutoHangUp.Enable are one control.
        TCheckBox **check;
        const char *base;
        const char *caption;
        int top;
    };
    const GroupRow groups[] = {
        {&CALL_AutoHangUp, &CB_OutSet_D_CALL_AutoHangUp, "AutoHangUp", "Automatic Hang Up After Hang Up Rings Number", 90},
        {&CALL_UnderRings, &CB_OutSet_D_CALL_UnderRings, "UnderRings", "Under Ring Number", 150},
        {&CALL_AboveRings, &CB_OutSet_D_CALL_AboveRings, "AboveRings", "Above Ring Number", 210},
    };
    for (const GroupRow &g : groups) {
        // For the first group the names come out as "CB_OutSet_D_CALL_AutoHangUp",
        // "P_OutSet_D_CALL_AutoHangUp" and so on.
        const QByteArray base = QByteArray("OutSet_D_CALL_") + g.base;
        TCallGroup &c = *g.group;
        c.Enable = MakeCheck(p, ("CB_" + base).constData(), QString::fromUtf8(g.caption), 28, g.top, 420);
        *g.check = c.Enable;
        // Each group's panel sits 22 pixels below its check box and 48 pixels from the left.
        // Groups are 60 pixels apart, at 90, 150 and 210.
        c.Panel = Make<TPanel>(p, ("P_" + base).constData(), 48, g.top + 22, 700, 30);
        c.Panel->SetBevelOuter(bvNone);
        // The three radios share c.Panel as their parent, at x 0, 124 and 248.
        c.Set = MakeRadio(c.Panel, ("RB_" + base + "_Set").constData(), QStringLiteral("Set Output"), 0, 5, 120);
        c.Reset = MakeRadio(c.Panel, ("RB_" + base + "_Reset").constData(), QStringLiteral("Reset Output"), 124, 5, 120);
        c.Impulse = MakeRadio(c.Panel, ("RB_" + base + "_Impulse").constData(), QStringLiteral("Impulse Output"), 248, 5, 130);
        c.Pulse = MakeLabel(c.Panel, ("L_" + base + "_Pulse").constData(), QStringLiteral("Pulse duration"), 384, 7);
        c.Pulse_Edit = MakeEdit(c.Panel, ("E_" + base + "_Pulse").constData(), 500, 3, 60);
        c.Pulse_ms = MakeLabel(c.Panel, ("L_" + base + "_Pulse_ms").constData(), QStringLiteral("Milliseconds"), 568, 7);
    }
    // The table starts at 276, below the last group's panel, which ends at 210 + 22 + 30 = 262.
    ACG_OutSet_D_CALL_User_List = MakeGrid(p, "ACG_OutSet_D_CALL_User_List", 8, 276, 480, 130, UserColumns());
    Btn_OutSet_D_CALL_Add = MakeButton(p, "Btn_OutSet_D_CALL_Add", QStringLiteral("Add Row"), 500, 276, 110);
    Btn_OutSet_D_CALL_Del = MakeButton(p, "Btn_OutSet_D_CALL_Del", QStringLiteral("Delete Row"), 500, 310, 110);
    Btn_OutSet_D_CALL_Clear = MakeButton(p, "Btn_OutSet_D_CALL_Clear", QStringLiteral("Clear Table"), 500, 344, 110);
}
