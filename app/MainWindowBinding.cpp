// The commit cycle of the editing panels: the change flag and its writers,
// the check/commit/load dispatch by panel, the table row operations and
// text codes, and the change of a channel tab.

#include "app/UZivezovuradFirmWare.h"

#include "platform/controls/Dialogs.h"
#include "platform/core/NumberParse.h"

using namespace platform;

namespace {

// The one event text; Get_Event_Type_String returns it for every code.
const QString kSendSMS = QStringLiteral("Send SMS");
// Shown for any profile code outside 1 to 6, 0 included.
const QString kNoProfile = QStringLiteral("No Profile");
// Indexed by code minus one, so code 1 is "Weekly 1" and code 6 is "Daily 3".
const QString kProfiles[6] = {QStringLiteral("Weekly 1"), QStringLiteral("Weekly 2"), QStringLiteral("Weekly 3"),
                              QStringLiteral("Daily 1"),  QStringLiteral("Daily 2"),  QStringLiteral("Daily 3")};

// Each table with its Add Row, Delete Row and Clear Table buttons.
struct TableButtons {
    TExtColumnGrid *grid;
    TFxButton *add, *del, *clear;
};

// Rebuilt from the window's current controls on each call. The click handlers search it by sender,
// so a button not listed here does nothing.
std::array<TableButtons, 6> TablesOf(const TFZivezovuradFirmWare &w)
{
    return {{
        {w.ACG_InSet_Dig_SendEvents_01, w.Btn_InSet_Dig_01_Add, w.Btn_InSet_Dig_01_Del, w.Btn_InSet_Dig_01_Clear},
        {w.ACG_InSet_Dig_SendEvents_10, w.Btn_InSet_Dig_10_Add, w.Btn_InSet_Dig_10_Del, w.Btn_InSet_Dig_10_Clear},
        {w.ACG_InSet_Ana_SendEvents_High, w.Btn_InSet_Ana_High_Add, w.Btn_InSet_Ana_High_Del, w.Btn_InSet_Ana_High_Clear},
        {w.ACG_InSet_Ana_SendEvents_Low, w.Btn_InSet_Ana_Low_Add, w.Btn_InSet_Ana_Low_Del, w.Btn_InSet_Ana_Low_Clear},
        {w.ACG_OutSet_D_SMS_User_List, w.Btn_OutSet_D_SMS_Add, w.Btn_OutSet_D_SMS_Del, w.Btn_OutSet_D_SMS_Clear},
        {w.ACG_OutSet_D_CALL_User_List, w.Btn_OutSet_D_CALL_Add, w.Btn_OutSet_D_CALL_Del, w.Btn_OutSet_D_CALL_Clear},
    }};
}

} // namespace

// ------------------------------------------------------------- bindings

void TFZivezovuradFirmWare::Bind_Events()
{
    // Menu: the entries' panels, pictures and captions follow the mouse.
    for (TPanel *entry : Menu_Entries()) {
        // Each direct child of a menu entry that is a TControl gets the entry's enter and leave
        // handlers. Pointing at a picture or caption therefore calls P_MouseEnter and P_MouseLeave
        // just as pointing at the entry does.
        for (QObject *child : entry->children())
            if (auto *control = dynamic_cast<TControl *>(child)) {
                control->OnMouseEnter = [this](TObject *s) { P_MouseEnter(s); };
                control->OnMouseLeave = [this](TObject *s) { P_MouseLeave(s); };
            }
        entry->OnMouseEnter = [this](TObject *s) { P_MouseEnter(s); };
        entry->OnMouseLeave = [this](TObject *s) { P_MouseLeave(s); };
    }
    Btn_PNC_OK->OnClick = [this](TObject *s) { Btn_PNC_OKClick(s); };
    Btn_PLC_OK->OnClick = [this](TObject *s) { Btn_PLC_OKClick(s); };

    // One shared handler for changes and one for clicks. Each only raises Conf_Change, and clicks
    // may also refresh which output edits are enabled.
    const TNotifyEvent change = [this](TObject *s) { OnChange(s); };
    const TNotifyEvent click = [this](TObject *s) { OnClick(s); };

    // Any edit in these boxes, including the pulse edits of the three call groups, marks the
    // configuration changed.
    for (TEdit *box : {E_DS_DevType_IP1,          E_DS_DevType_IP2,
                       E_DS_DevType_IP3,          E_DS_DevType_IP4,
                       E_DS_DevType_SM1,          E_DS_DevType_SM2,
                       E_DS_DevType_SM3,          E_DS_DevType_SM4,
                       E_DS_DevType_Gat1,         E_DS_DevType_Gat2,
                       E_DS_DevType_Gat3,         E_DS_DevType_Gat4,
                       E_DS_Phone_Pin,            E_DS_MaxSMS,
                       E_InSet_Dig_TimeMajor_01,  E_InSet_Dig_TimeMajor_10,
                       E_InSet_Ana_SendEvents_High, E_InSet_Ana_SendEvents_High_RNT,
                       E_InSet_Ana_SendEvents_High_Time, E_InSet_Ana_SendEvents_Low,
                       E_InSet_Ana_SendEvents_Low_RNT, E_InSet_Ana_SendEvents_Low_Time,
                       E_OutSet_D_SMS_En_Set,     E_OutSet_D_SMS_En_Reset,
                       E_OutSet_D_SMS_En_Impulse, E_OutSet_D_SMS_Impulse,
                       E_OutSet_D_SMS_En_Pwd,     E_OutSet_D_CALL_NumRing,
                       E_OutSet_D_CALL_HangUpRings, CALL_AutoHangUp.Pulse_Edit,
                       CALL_UnderRings.Pulse_Edit, CALL_AboveRings.Pulse_Edit})
        box->OnChange = change;
    CB_DS_DevType_TypeDevice->OnChange = change;

    std::vector<TCheckBox *> checks = {CB_DS_DevType_Gateway,      CB_DS_Phone_DayLight,
                                       CB_DS_Disable_UCS2,         CB_InSet_Dig_SendEvents_01,
                                       CB_InSet_Dig_SendEvents_10, CB_InSet_Ana_SendEvents_High,
                                       CB_InSet_Ana_SendEvents_Low, CB_OutSet_D_SMS_En,
                                       CB_OutSet_D_SMS_En_Set,     CB_OutSet_D_SMS_En_Reset,
                                       CB_OutSet_D_SMS_En_Impulse, CB_OutSet_D_SMS_En_Phone,
                                       CB_OutSet_D_SMS_En_Pwd,     CB_OutSet_D_SMS_EchoSMS,
                                       CB_OutSet_D_CALL_En,        CB_OutSet_D_CALL_AutoHangUp,
                                       CB_OutSet_D_CALL_UnderRings, CB_OutSet_D_CALL_AboveRings,
                                       CB_Pro_En_Weekly,           CB_Pro_En_Daily1,
                                       CB_Pro_En_Daily2,           CB_Pro_En_Daily3};
    // The week and day profile check boxes are appended so they share the click handler.
    for (const auto &day : Pro_Week)
        checks.insert(checks.end(), day.begin(), day.end());
    for (const auto &daily : Pro_Day)
        checks.insert(checks.end(), daily.begin(), daily.end());
    for (TCheckBox *box : checks)
        box->OnClick = click;
    // The call groups' radio buttons are not among OnClick's enabling senders, so clicking them
    // only sets Conf_Change.
    for (const TCallGroup *group : {&CALL_AutoHangUp, &CALL_UnderRings, &CALL_AboveRings})
        for (TRadioButton *radio : {group->Set, group->Reset, group->Impulse})
            radio->OnClick = click;

    // A cell edit in any of the six tables marks the configuration changed.
    for (TExtColumnGrid *grid : {ACG_InSet_Dig_SendEvents_01, ACG_InSet_Dig_SendEvents_10,
                                 ACG_InSet_Ana_SendEvents_High, ACG_InSet_Ana_SendEvents_Low,
                                 ACG_OutSet_D_SMS_User_List, ACG_OutSet_D_CALL_User_List})
        grid->OnCellsChanged = [this](TObject *s, const TRect &r) { OnCellsChanged(s, r); };
    // Only the two user lists get a combo handler; OnCOmboChange writes the chosen text into the
    // cell.
    for (TExtColumnGrid *grid : {ACG_OutSet_D_SMS_User_List, ACG_OutSet_D_CALL_User_List})
        grid->OnComboChange = [this](TObject *s, int c, int r, int i, const QString &t) { OnCOmboChange(s, c, r, i, t); };
    // Only the call user list is bound to a control combo handler.
    ACG_OutSet_D_CALL_User_List->OnControlComboSelect =
        [this](TObject *s, int r, int c, int i, const QString &id, const QString &v) {
            OnControlComboSelect(s, r, c, i, id, v);
        };

    // Each table's three buttons go to shared handlers, which find the table again by sender.
    for (const TableButtons &t : TablesOf(*this)) {
        t.add->OnClick = [this](TObject *s) { Add_Table_Row_Click(s); };
        t.del->OnClick = [this](TObject *s) { Delete_Table_Row_Click(s); };
        t.clear->OnClick = [this](TObject *s) { Clear_Table_Row_Click(s); };
    }

    // The three channel strips share Change_Tab, which commits the channel on view before loading
    // the next one.
    for (TSleekTabs *strip : {CT_InSet_Digital, CT_InSet_Analog, CT_OutSet_Digital})
        strip->OnActiveTabChanged = [this](TObject *s, TSleekTab *t) { Change_Tab(s, t); };
    CT_DevSet->OnActiveTabChanged = [this](TObject *s, TSleekTab *t) { CT_DevSetActiveTabChanged(s, t); };
    CT_Dig_Ana_Input->OnActiveTabChanged = [this](TObject *s, TSleekTab *t) { CT_Dig_Ana_InputActiveTabChanged(s, t); };
    CT_Dig_Ana_Output->OnActiveTabChanged = [this](TObject *s, TSleekTab *t) { CT_Dig_Ana_OutputActiveTabChanged(s, t); };
    CT_OutSet_DO_SMS_Call->OnActiveTabChanged = [this](TObject *s, TSleekTab *t) {
        CT_OutSet_DO_SMS_CallActiveTabChanged(s, t);
    };
    CT_Profiles->OnActiveTabChanged = [this](TObject *s, TSleekTab *t) { CT_ProfilesActiveTabChanged(s, t); };

    // Weekly and daily buttons both go to Btn_PW_SelectClick and Btn_PW_ClearClick.
    for (TFxButton *button : Btn_PW_Select)
        button->OnClick = [this](TObject *s) { Btn_PW_SelectClick(s); };
    for (TFxButton *button : Btn_PD_Select)
        button->OnClick = [this](TObject *s) { Btn_PW_SelectClick(s); };
    for (TFxButton *button : Btn_PW_Clear)
        button->OnClick = [this](TObject *s) { Btn_PW_ClearClick(s); };
    for (TFxButton *button : Btn_PD_Clear)
        button->OnClick = [this](TObject *s) { Btn_PW_ClearClick(s); };
}

// ---------------------------------------------------------- edit handlers

void TFZivezovuradFirmWare::OnChange(TObject *) { Conf_Change = true; }

// Sets the change flag. When the sender is one of the seven enabling check boxes, it also
// refreshes which output edits are enabled. Other senders, such as the profile boxes, only set the
// flag.
void TFZivezovuradFirmWare::OnClick(TObject *Sender)
{
    Conf_Change = true;
    for (const TObject *enabling :
         {static_cast<TObject *>(CB_OutSet_D_SMS_En_Set), static_cast<TObject *>(CB_OutSet_D_SMS_En_Reset),
          static_cast<TObject *>(CB_OutSet_D_SMS_En_Impulse), static_cast<TObject *>(CB_OutSet_D_SMS_En_Pwd),
          static_cast<TObject *>(CB_OutSet_D_CALL_AutoHangUp), static_cast<TObject *>(CB_OutSet_D_CALL_UnderRings),
          static_cast<TObject *>(CB_OutSet_D_CALL_AboveRings)})
        if (Sender == enabling) {
            Enable_Disable_Edit_Output();
            return;
        }
}

void TFZivezovuradFirmWare::OnCellsChanged(TObject *, const TRect &) { Conf_Change = true; }

// The chosen text goes into cell (ACol, ARow) of the grid that raised the event. A sender that is
// not a TExtColumnGrid only sets the flag.
void TFZivezovuradFirmWare::OnCOmboChange(TObject *Sender, int ACol, int ARow, int, const QString &ASelection)
{
    Conf_Change = true;
    if (auto *grid = dynamic_cast<TExtColumnGrid *>(Sender))
        grid->SetCells(ACol, ARow, ASelection);
}

void TFZivezovuradFirmWare::OnControlComboSelect(TObject *, int, int, int, const QString &, const QString &)
{
    Conf_Change = true;
}

// ------------------------------------------------------------ dispatchers

bool TFZivezovuradFirmWare::Check_and_Save_Information()
{
    // An edit still open in a table belongs to the slice on view: end it
    // (its value into the cell) before the slice is checked, or before the
    // next one is loaded into the same tables under an open drop-down.
    for (TExtColumnGrid *table : {ACG_InSet_Dig_SendEvents_01, ACG_InSet_Dig_SendEvents_10, ACG_InSet_Ana_SendEvents_High,
                                  ACG_InSet_Ana_SendEvents_Low, ACG_OutSet_D_SMS_User_List, ACG_OutSet_D_CALL_User_List})
        table->HideInplaceEdit();
    // With nothing changed since the last commit, there is nothing to check or save; the open
    // edits have still been ended above.
    if (!Conf_Change)
        return true;
    // A failed check returns false with Conf_Change still set, so the edits stay pending.
    if (!Check_Data())
        return false;
    // Conf_Change is cleared whatever Save_Data_Class returns.
    const bool saved = Save_Data_Class();
    Conf_Change = false;
    // The range test assumes the editing panels lie from pnDeviceSetting to pnProfiles in the
    // panel enum. Other panels only clear the change flag.
    if (Last_Panel_Open >= pnDeviceSetting && Last_Panel_Open <= pnProfiles)
        Conf_Unsaved = true; // only the editing panels put anything into the model
    return saved;
}

bool TFZivezovuradFirmWare::Check_Data()
{
    // Profiles have no check, so a profile panel always passes, as do panels outside these cases.
    switch (Last_Panel_Open) {
    case pnDeviceSetting: return Check_Device_Setting();
    case pnInputs: return Check_Input(Last_DI, Last_AI);
    case pnOutputs: return Check_Output(Last_DO);
    default: return true;
    }
}

bool TFZivezovuradFirmWare::Save_Data_Class()
{
    // Each case writes the slice last shown: Last_DI and Last_AI for inputs, Last_DO for outputs,
    // Last_Profile for profiles. These must still name the old channel when this is called.
    switch (Last_Panel_Open) {
    case pnDeviceSetting: return Save_Class_Device_Setting();
    case pnInputs: return Save_Class_Input(Last_DI, Last_AI);
    case pnOutputs: return Save_Class_Output(Last_DO);
    case pnProfiles: return Save_Class_Profile(Last_Profile);
    default: return true;
    }
}

bool TFZivezovuradFirmWare::Load_Information()
{
    // Unlike the saves, the loads take no channel index.
    switch (Last_Panel_Open) {
    case pnDeviceSetting: return Load_Class_Device_Setting();
    case pnInputs: return Load_Class_Input();
    case pnOutputs: return Load_Class_Output();
    case pnProfiles: return Load_Class_Profile();
    default: return true;
    }
}

// ---------------------------------------------------------------- tables

void TFZivezovuradFirmWare::Add_Table_Row(TExtColumnGrid *acg)
{
    // The grid keeps the texts of rows a lower count hid: blank the new row.
    const int row = acg->RowCount();
    // Example: a header plus three rows (RowCount 4) grows to 5, and row 4 is blanked in every
    // column.
    acg->SetRowCount(row + 1);
    for (int col = 0; col < acg->ColCount(); ++col)
        acg->SetCells(col, row, QString());
}

void TFZivezovuradFirmWare::Delete_Table_Row(TExtColumnGrid *acg, int Index)
{
    // Row 0 is the header and is never deleted. An index past the last row does nothing and leaves
    // Conf_Change as it was.
    const int rows = acg->RowCount();
    if (Index < 1 || Index >= rows)
        return;
    // The only data row is blanked rather than removed, so a table always keeps one row below its
    // header.
    if (Index == 1 && rows == 2) {
        for (int col = 0; col < acg->ColCount(); ++col)
            acg->SetCells(col, 1, QString());
    } else {
        // Rows below Index move up by one, and the last row is blanked before the count shrinks.
        // Example: deleting row 2 of RowCount 5 copies rows 3 and 4 into 2 and 3, blanks row 4 and
        // sets RowCount to 4.
        for (int row = Index; row < rows - 1; ++row)
            for (int col = 0; col < acg->ColCount(); ++col)
                acg->SetCells(col, row, acg->Cells(col, row + 1));
        for (int col = 0; col < acg->ColCount(); ++col)
            acg->SetCells(col, rows - 1, QString());
        acg->SetRowCount(rows - 1);
    }
    Conf_Change = true;
}

void TFZivezovuradFirmWare::Clear_Table_Row(TExtColumnGrid *acg)
{
    // The row count stays the same; only the texts of rows 1 onward are cleared, and the header is
    // kept.
    for (int row = 1; row < acg->RowCount(); ++row)
        for (int col = 0; col < acg->ColCount(); ++col)
            acg->SetCells(col, row, QString());
    Conf_Change = true;
}

void TFZivezovuradFirmWare::Add_Table_Row_Click(TObject *Sender)
{
    // Adding a row does not set Conf_Change. Table_Rows skips the new row while its first cell is
    // blank.
    for (const TableButtons &t : TablesOf(*this))
        if (Sender == t.add)
            Add_Table_Row(t.grid);
}

void TFZivezovuradFirmWare::Delete_Table_Row_Click(TObject *Sender)
{
    // Deletes the grid's current row; a current row of 0, the header, is ignored by
    // Delete_Table_Row.
    for (const TableButtons &t : TablesOf(*this))
        if (Sender == t.del)
            Delete_Table_Row(t.grid, t.grid->Row());
}

void TFZivezovuradFirmWare::Clear_Table_Row_Click(TObject *Sender)
{
    for (const TableButtons &t : TablesOf(*this))
        if (Sender == t.clear)
            Clear_Table_Row(t.grid);
}

void TFZivezovuradFirmWare::Prepare_Table(TExtColumnGrid *acg, int n)
{
    // At least one data row is always made. An n of 0 or less gives one blank row; n of 3 gives
    // RowCount 4 with rows 1 to 3 blanked. The header texts in row 0 are kept.
    const int rows = qMax(1, n);
    acg->SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row)
        for (int col = 0; col < acg->ColCount(); ++col)
            acg->SetCells(col, row, QString());
}

std::vector<int> TFZivezovuradFirmWare::Table_Rows(const TExtColumnGrid *acg)
{
    std::vector<int> rows;
    // Collects the rows whose first cell is not blank after trimming. Blank rows in between are
    // skipped, so there may be fewer entries than data rows.
    for (int row = 1; row < acg->RowCount(); ++row)
        if (!acg->Cells(0, row).trimmed().isEmpty())
            rows.push_back(row);
    return rows;
}

// ------------------------------------------------------------ text codes

int TFZivezovuradFirmWare::Get_Event_Type(const QString &) { return 0; }

// Every code maps to the one text, and Get_Event_Type returns 0 for every text.
QString TFZivezovuradFirmWare::Get_Event_Type_String(int) { return kSendSMS; }

// An exact, case-sensitive match against the six names; "No Profile" or any other text gives 0.
// Example: "Daily 2" is at index 4, so its code is 5.
int TFZivezovuradFirmWare::Get_Profile_Out(const QString &Profile)
{
    for (int code = 1; code <= 6; ++code)
        if (Profile == kProfiles[code - 1])
            return code;
    return 0;
}

QString TFZivezovuradFirmWare::Get_Profile_Out_String(int Profile)
{
    return Profile >= 1 && Profile <= 6 ? kProfiles[Profile - 1] : kNoProfile;
}

// --------------------------------------------------------------- numbers

int TFZivezovuradFirmWare::Text_To_Int(const QString &Text)
{
    // -1 stands for text that is not a whole number, so a typed -1 cannot be told apart from
    // invalid text.
    return StrToIntDef(Text, -1);
}

double TFZivezovuradFirmWare::Text_To_Decimal(const QString &Text)
{
    double value = -1;
    // Follows the same -1 convention as Text_To_Int, and returns -1 on failure whatever
    // TryDecimalSetting left in value.
    return TryDecimalSetting(Text, value) ? value : -1;
}

void TFZivezovuradFirmWare::Show_Check_Error(const QString &Message) { MessageDlg(Message, mtError, mbOK); }

// ---------------------------------------------------------- channel tabs

void TFZivezovuradFirmWare::Change_Tab(TObject *Sender, TSleekTab *ATab)
{
    // m_quietTabChange is set only while this handler puts a strip back. That change skips the
    // commit and the load but still updates the captions below.
    if (!m_quietTabChange) {
        if (!Check_and_Save_Information()) {
            // Bring back the tab whose contents are on view; that change
            // neither checks again nor loads.
            const int previous = Sender == CT_InSet_Digital  ? Last_DI
                                 : Sender == CT_InSet_Analog ? Last_AI
                                                             : Last_DO;
            if (auto *strip = dynamic_cast<TSleekTabs *>(Sender)) {
                // If setting the index raises OnActiveTabChanged, the nested Change_Tab sees the
                // flag and skips checking and loading.
                m_quietTabChange = true;
                strip->SetActiveTabIndex(previous);
                m_quietTabChange = false;
            }
            return;
        }
        // Loaded only after a successful commit; its result is not used.
        Load_Information();
    }
    // A null tab clears the caption.
    const QString caption = ATab ? ATab->Caption() : QString();
    if (Sender == CT_InSet_Digital) {
        L_InSet_Dig_Name->SetCaption(caption);
    } else if (Sender == CT_InSet_Analog) {
        L_InSet_Ana_Name->SetCaption(caption);
    } else if (Sender == CT_OutSet_Digital) {
        // Both output titles join a tab caption of the SMS/CALL strip (first tab for SMS, second
        // for CALL) with " - " and the channel caption.
        L_OutSet_D_SMS_Title->SetCaption(CT_OutSet_DO_SMS_Call->Tabs()[0]->Caption() + QStringLiteral(" - ") + caption);
        L_OutSet_D_CALL_Title->SetCaption(CT_OutSet_DO_SMS_Call->Tabs()[1]->Caption() + QStringLiteral(" - ") + caption);
    }
}
