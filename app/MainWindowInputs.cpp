// The input panel: one digital and one analog input at a time, each with
// two event sections (switch, delay, thresholds, event table).

#include "app/UZivezovuradFirmWare.h"

#include "app/ULanguage.h"

using namespace platform;

namespace {

QString T(int n) { return Lang_Text(n); }

constexpr int kMaxMessage = 64;
constexpr int kMaxTime = 60000;
constexpr double kMaxVolt = 10.0;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

bool TFZivezovuradFirmWare::Is_Phone_Number(const QString &Number)
{
    for (QChar c : Number)
        if (c != u'+' && (c < u'0' || c > u'9'))
            return false;
    return true;
}

// ------------------------------------------------------------------ tables

namespace {

// Writes an event list into its table, one event a row.
void Write_Input_Events(TExtColumnGrid *acg, const TEvent_Input_List &events)
{
    TFZivezovuradFirmWare::Prepare_Table(acg, static_cast<int>(events.size()));
    int row = 1;
    for (const auto &event : events) {
        acg->SetCells(0, row, TFZivezovuradFirmWare::Get_Event_Type_String(event->EventType()));
        // Every event shows its own message and number, whatever its type,
        // so no row ever shows what the previous channel left there.
        acg->SetCells(1, row, event->SMS_Message());
        acg->SetCells(2, row, event->SMS_Number());
        acg->SetCells(3, row, event->Description());
        ++row;
    }
}

// Rebuilds an event list from the table's rows that hold an event type.
void Read_Input_Events(const TExtColumnGrid *acg, TEvent_Input_List &events)
{
    TDigInp::Cancel_Events(events);
    for (int row : TFZivezovuradFirmWare::Table_Rows(acg)) {
        auto event = std::make_unique<TEvent_Input>();
        event->SetEventType(TFZivezovuradFirmWare::Get_Event_Type(acg->Cells(0, row)));
        event->SetSMS_Message(acg->Cells(1, row));
        event->SetSMS_Number(acg->Cells(2, row));
        event->SetDescription(acg->Cells(3, row));
        events.push_back(std::move(event));
    }
}

// Checks the rows of an event table: message length first, then the number.
// head is the message's start (panel text and channel number).
bool Check_Input_Events(const TExtColumnGrid *acg, const QString &head, int tooLong, int badNumber)
{
    for (int row : TFZivezovuradFirmWare::Table_Rows(acg)) {
        if (acg->Cells(1, row).size() > kMaxMessage) {
            TFZivezovuradFirmWare::Show_Check_Error(head + T(tooLong) + QString::number(row));
            return false;
        }
        if (!TFZivezovuradFirmWare::Is_Phone_Number(acg->Cells(2, row))) {
            TFZivezovuradFirmWare::Show_Check_Error(head + T(badNumber) + QString::number(row));
            return false;
        }
    }
    return true;
}

} // namespace

// -------------------------------------------------------------- load, check, commit

bool TFZivezovuradFirmWare::Load_Class_Input()
{
    const int d = CT_InSet_Digital->ActiveTabIndex();
    if (d >= 0 && d < TSMS_Alarm::MaxDigIn) {
        const TDigInp &di = *SMS_Alarm->DI_List[static_cast<std::size_t>(d)];
        CB_InSet_Dig_SendEvents_01->SetChecked(di.SendEvent_From0To1());
        E_InSet_Dig_TimeMajor_01->SetText(di.Time_From0To1());
        Write_Input_Events(ACG_InSet_Dig_SendEvents_01, di.List_Event_From0To1);
        CB_InSet_Dig_SendEvents_10->SetChecked(di.SendEvent_From1To0());
        E_InSet_Dig_TimeMajor_10->SetText(di.Time_From1To0());
        Write_Input_Events(ACG_InSet_Dig_SendEvents_10, di.List_Event_From1To0);
        Last_DI = d;
    } else {
        Last_DI = -1;
    }

    const int a = CT_InSet_Analog->ActiveTabIndex();
    if (a >= 0 && a < TSMS_Alarm::MaxAnaIn) {
        const TAnaInp &ai = *SMS_Alarm->AI_List[static_cast<std::size_t>(a)];
        CB_InSet_Ana_SendEvents_High->SetChecked(ai.SendEvent_High());
        E_InSet_Ana_SendEvents_High->SetText(ai.High_Volt());
        E_InSet_Ana_SendEvents_High_RNT->SetText(ai.High_RTN_Volt());
        E_InSet_Ana_SendEvents_High_Time->SetText(ai.Time_High());
        Write_Input_Events(ACG_InSet_Ana_SendEvents_High, ai.List_Event_High);
        CB_InSet_Ana_SendEvents_Low->SetChecked(ai.SendEvent_Low());
        E_InSet_Ana_SendEvents_Low->SetText(ai.Low_Volt());
        E_InSet_Ana_SendEvents_Low_RNT->SetText(ai.Low_RTN_Volt());
        E_InSet_Ana_SendEvents_Low_Time->SetText(ai.Time_Low());
        Write_Input_Events(ACG_InSet_Ana_SendEvents_Low, ai.List_Event_Low);
        Last_AI = a;
    } else {
        Last_AI = -1;
    }
    return true;
}

bool TFZivezovuradFirmWare::Check_Input(int Active_DI, int Active_AI)
{
    auto fail = [](const QString &message) {
        Show_Check_Error(message);
        return false;
    };
    auto timeOk = [](const TEdit *edit) { return InRange(Text_To_Int(edit->Text()), 0, kMaxTime); };
    auto voltOk = [](const TEdit *edit) {
        const double volt = Text_To_Decimal(edit->Text());
        return volt >= 0.0 && volt <= kMaxVolt;
    };

    if (Active_DI >= 0 && Active_DI < TSMS_Alarm::MaxDigIn) {
        const QString head = T(451) + QString::number(Active_DI + 1);
        if (CB_InSet_Dig_SendEvents_01->Checked()) {
            if (!timeOk(E_InSet_Dig_TimeMajor_01))
                return fail(head + T(452));
            if (!Check_Input_Events(ACG_InSet_Dig_SendEvents_01, head, 453, 454))
                return false;
        }
        if (CB_InSet_Dig_SendEvents_10->Checked()) {
            if (!timeOk(E_InSet_Dig_TimeMajor_10))
                return fail(head + T(455));
            if (!Check_Input_Events(ACG_InSet_Dig_SendEvents_10, head, 456, 457))
                return false;
        }
    }

    if (Active_AI >= 0 && Active_AI < TSMS_Alarm::MaxAnaIn) {
        const QString head = T(458) + QString::number(Active_AI + 1);
        if (CB_InSet_Ana_SendEvents_High->Checked()) {
            if (!voltOk(E_InSet_Ana_SendEvents_High))
                return fail(head + T(459));
            if (!voltOk(E_InSet_Ana_SendEvents_High_RNT))
                return fail(head + T(460));
            if (!timeOk(E_InSet_Ana_SendEvents_High_Time))
                return fail(head + T(461));
            if (!Check_Input_Events(ACG_InSet_Ana_SendEvents_High, head, 462, 463))
                return false;
        }
        if (CB_InSet_Ana_SendEvents_Low->Checked()) {
            if (!voltOk(E_InSet_Ana_SendEvents_Low))
                return fail(head + T(464));
            if (!voltOk(E_InSet_Ana_SendEvents_Low_RNT))
                return fail(head + T(465));
            if (!timeOk(E_InSet_Ana_SendEvents_Low_Time))
                return fail(head + T(466));
            if (!Check_Input_Events(ACG_InSet_Ana_SendEvents_Low, head, 467, 468))
                return false;
        }
    }
    return true;
}

bool TFZivezovuradFirmWare::Save_Class_Input(int Active_DI, int Active_AI)
{
    // Sections whose switch is off are committed as they stand too.
    if (Active_DI >= 0 && Active_DI < TSMS_Alarm::MaxDigIn) {
        TDigInp &di = *SMS_Alarm->DI_List[static_cast<std::size_t>(Active_DI)];
        di.SetSendEvent_From0To1(CB_InSet_Dig_SendEvents_01->Checked());
        di.SetTime_From0To1(E_InSet_Dig_TimeMajor_01->Text());
        Read_Input_Events(ACG_InSet_Dig_SendEvents_01, di.List_Event_From0To1);
        di.SetSendEvent_From1To0(CB_InSet_Dig_SendEvents_10->Checked());
        di.SetTime_From1To0(E_InSet_Dig_TimeMajor_10->Text());
        Read_Input_Events(ACG_InSet_Dig_SendEvents_10, di.List_Event_From1To0);
    }
    if (Active_AI >= 0 && Active_AI < TSMS_Alarm::MaxAnaIn) {
        TAnaInp &ai = *SMS_Alarm->AI_List[static_cast<std::size_t>(Active_AI)];
        ai.SetSendEvent_High(CB_InSet_Ana_SendEvents_High->Checked());
        ai.SetHigh_Volt(E_InSet_Ana_SendEvents_High->Text());
        ai.SetHigh_RTN_Volt(E_InSet_Ana_SendEvents_High_RNT->Text());
        ai.SetTime_High(E_InSet_Ana_SendEvents_High_Time->Text());
        Read_Input_Events(ACG_InSet_Ana_SendEvents_High, ai.List_Event_High);
        ai.SetSendEvent_Low(CB_InSet_Ana_SendEvents_Low->Checked());
        ai.SetLow_Volt(E_InSet_Ana_SendEvents_Low->Text());
        ai.SetLow_RTN_Volt(E_InSet_Ana_SendEvents_Low_RNT->Text());
        ai.SetTime_Low(E_InSet_Ana_SendEvents_Low_Time->Text());
        Read_Input_Events(ACG_InSet_Ana_SendEvents_Low, ai.List_Event_Low);
    }
    return true;
}

// ------------------------------------------------------------------- pages

void TFZivezovuradFirmWare::SetInput_Show_Panel(int index)
{
    // Both pages are one panel: switching commits nothing.
    TPanel *shown = index == 0 ? P_InSet_Digital : P_InSet_Analog;
    TPanel *hidden = index == 0 ? P_InSet_Analog : P_InSet_Digital;
    hidden->SetVisible(false);
    shown->SetAlign(alClient);
    shown->SetVisible(true);
}

void TFZivezovuradFirmWare::CT_Dig_Ana_InputActiveTabChanged(QObject *, TSleekTab *ATab)
{
    SetInput_Show_Panel(ATab ? ATab->Index() : 0);
}
