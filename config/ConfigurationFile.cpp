// Configuration.xml: TSMS_Alarm::SaveConfiguration and LoadConfiguration.
//
// The element names, nesting and value encodings here are shared with the
// bank compiler, which reads the same file; a change on one side needs the
// same change on the other.

#include "UComon.h"

#include "platform/core/Files.h"
#include "platform/core/NumberParse.h"
#include "platform/xml/XMLDoc.h"

using platform::TXMLDocument;
using platform::TXMLNode;

namespace {

const char *const kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

TTimeSlots TProfile_Weekly::*const kWeekDays[7] = {
    &TProfile_Weekly::Mon_TimeSlot, &TProfile_Weekly::Tue_TimeSlot, &TProfile_Weekly::Wed_TimeSlot,
    &TProfile_Weekly::Thu_TimeSlot, &TProfile_Weekly::Fri_TimeSlot, &TProfile_Weekly::Sat_TimeSlot,
    &TProfile_Weekly::Sun_TimeSlot};

// ---- writing ----------------------------------------------------------------

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

void put(TXMLNode *parent, const char *name, const QString &text)
{
    parent->AddChild(QString::fromLatin1(name))->SetText(text);
}

void put(TXMLNode *parent, const char *name, bool value)
{
    put(parent, name, boolText(value));
}

void put(TXMLNode *parent, const char *name, int value)
{
    put(parent, name, QString::number(value));
}

TXMLNode *group(TXMLNode *parent, const char *name)
{
    return parent->AddChild(QString::fromLatin1(name));
}

void putInputEvents(TXMLNode *list, const TEvent_Input_List &events)
{
    for (const auto &e : events) {
        TXMLNode *ev = group(list, "Event");
        put(ev, "Event_Type", e->EventType());
        put(ev, "SMS_Message", e->SMS_Message());
        put(ev, "SMS_Number", e->SMS_Number());
        put(ev, "EMAIL_Object", e->EMAIL_Object());
        put(ev, "EMAIL_Body", e->EMAIL_Body());
        put(ev, "EMAIL_TO", e->EMAIL_TO());
        put(ev, "EMAIL_CC", e->EMAIL_CC());
        put(ev, "EMAIL_CCN", e->EMAIL_CCN());
        put(ev, "Description", e->Description());
    }
}

void putOutputEvents(TXMLNode *list, const char *rowName, const TEvent_Output_List &events)
{
    for (const auto &e : events) {
        TXMLNode *row = group(list, rowName);
        put(row, "Phone_Number", e->Phone_Num());
        put(row, "Profile", e->Profile());
        put(row, "Description", e->Description());
    }
}

void putSlots(TXMLNode *parent, const TTimeSlots &timeSlots)
{
    for (bool slot : timeSlots)
        put(parent, "Time_Slot", slot);
}

// ---- reading ----------------------------------------------------------------
// Every value is read on its own: an absent element (or parent), or one that
// holds elements instead of text, gives the value's missing default.

TXMLNode *find(TXMLNode *parent, const char *name)
{
    return parent ? parent->ChildNodes().FindNode(QString::fromLatin1(name)) : nullptr;
}

bool readable(const TXMLNode *node)
{
    return node && node->IsTextElement();
}

QString readText(TXMLNode *parent, const char *name, const QString &missing)
{
    const TXMLNode *node = find(parent, name);
    return readable(node) ? node->Text() : missing;
}

bool readBool(const TXMLNode *node)
{
    return readable(node) && node->Text() == QLatin1String("1");
}

bool readBool(TXMLNode *parent, const char *name)
{
    return readBool(find(parent, name));
}

int readInt(TXMLNode *parent, const char *name, int missing)
{
    const TXMLNode *node = find(parent, name);
    return readable(node) ? platform::StrToIntDef(node->Text(), 0) : missing;
}

// The n-th child of a repeated group, whatever its name.
template <typename Fn>
void forEachChild(TXMLNode *groupNode, int capacity, Fn fn)
{
    if (!groupNode)
        return;
    const int count = std::min(groupNode->ChildNodes().Count(), capacity);
    for (int i = 0; i < count; ++i)
        fn(i, groupNode->ChildNodes()[i]);
}

// Empties the list, then refills it from the list element when present.
void readInputEvents(TXMLNode *listNode, TEvent_Input_List &list)
{
    TDigInp::Cancel_Events(list);
    if (!listNode)
        return;
    for (int i = 0; i < listNode->ChildNodes().Count(); ++i) {
        TXMLNode *ev = listNode->ChildNodes()[i];
        auto e = std::make_unique<TEvent_Input>();
        e->SetEventType(readInt(ev, "Event_Type", 0));
        e->SetSMS_Message(readText(ev, "SMS_Message", QString()));
        e->SetSMS_Number(readText(ev, "SMS_Number", QString()));
        e->SetEMAIL_Object(readText(ev, "EMAIL_Object", QString()));
        e->SetEMAIL_Body(readText(ev, "EMAIL_Body", QString()));
        e->SetEMAIL_TO(readText(ev, "EMAIL_TO", QString()));
        e->SetEMAIL_CC(readText(ev, "EMAIL_CC", QString()));
        e->SetEMAIL_CCN(readText(ev, "EMAIL_CCN", QString()));
        e->SetDescription(readText(ev, "Description", QString()));
        list.push_back(std::move(e));
    }
}

void readOutputEvents(TXMLNode *listNode, TEvent_Output_List &list)
{
    TDigOut::Cancel_Events(list);
    if (!listNode)
        return;
    for (int i = 0; i < listNode->ChildNodes().Count(); ++i) {
        TXMLNode *row = listNode->ChildNodes()[i];
        auto e = std::make_unique<TEvent_Output>();
        e->SetPhone_Num(readText(row, "Phone_Number", QString()));
        e->SetProfile(readInt(row, "Profile", 0));
        e->SetDescription(readText(row, "Description", QString()));
        list.push_back(std::move(e));
    }
}

void readSlots(TXMLNode *slotsNode, TTimeSlots &timeSlots)
{
    forEachChild(slotsNode, TimeSlotCount,
                 [&](int s, TXMLNode *slot) { timeSlots[static_cast<size_t>(s)] = readBool(slot); });
}

const QString kHundred = QStringLiteral("100");

} // namespace

bool TSMS_Alarm::SaveConfiguration(const QString &FileName, TXMLDocument &XML2, bool &Conf_Change)
{
    if (!XML2.Active())
        XML2.SetActive(true);
    XML2.ChildNodes().Clear();
    TXMLNode *root = XML2.AddChild(QStringLiteral("Configuration"));

    TXMLNode *device = group(root, "Device_Setting");
    TXMLNode *type = group(device, "Device_Type");
    put(type, "Device_Type", FTypeDevice);
    put(type, "IP1", FIP1);
    put(type, "IP2", FIP2);
    put(type, "IP3", FIP3);
    put(type, "IP4", FIP4);
    put(type, "SM1", FSM1);
    put(type, "SM2", FSM2);
    put(type, "SM3", FSM3);
    put(type, "SM4", FSM4);
    put(type, "GAT1", FGAT1);
    put(type, "GAT2", FGAT2);
    put(type, "GAT3", FGAT3);
    put(type, "GAT4", FGAT4);
    put(type, "EN_GATEWAY", FEnGat);
    TXMLNode *phone = group(device, "Phone_Setting");
    put(phone, "PIN", FPhonePins);
    put(phone, "DST", FEnDayLightSave);
    put(phone, "Max_SMS", FMaxSMS);
    put(phone, "Disable_UCS2", FDisableUCS2);
    group(device, "EMail_Server");
    group(device, "Server_Setting");

    TXMLNode *input = group(root, "Input");
    TXMLNode *digitalIn = group(input, "Digital");
    for (int i = 0; i < FNumDigIn && i < MaxDigIn; ++i) {
        const TDigInp &di = *DI_List[static_cast<size_t>(i)];
        TXMLNode *ch = group(digitalIn, "Digital_Input");
        put(ch, "En_Event_F0T1", di.SendEvent_From0To1());
        put(ch, "Time_Delay_F0T1", di.Time_From0To1());
        putInputEvents(group(ch, "List_Event_F0T1"), di.List_Event_From0To1);
        put(ch, "En_Event_F1T0", di.SendEvent_From1To0());
        put(ch, "Time_Delay_F1T0", di.Time_From1To0());
        putInputEvents(group(ch, "List_Event_F1T0"), di.List_Event_From1To0);
    }
    TXMLNode *analogIn = group(input, "Analog");
    for (int i = 0; i < FNumAnaIn && i < MaxAnaIn; ++i) {
        const TAnaInp &ai = *AI_List[static_cast<size_t>(i)];
        TXMLNode *ch = group(analogIn, "Analog_Input");
        put(ch, "En_Event_High", ai.SendEvent_High());
        put(ch, "Value_High", ai.High_Volt());
        put(ch, "Time_Delay_High", ai.Time_High());
        put(ch, "Value_High_Hys", ai.High_RTN_Volt());
        putInputEvents(group(ch, "List_Event_High"), ai.List_Event_High);
        put(ch, "En_Event_Low", ai.SendEvent_Low());
        put(ch, "Value_Low", ai.Low_Volt());
        put(ch, "Time_Delay_Low", ai.Time_Low());
        put(ch, "Value_Low_Hys", ai.Low_RTN_Volt());
        putInputEvents(group(ch, "List_Event_Low"), ai.List_Event_Low);
    }

    TXMLNode *output = group(root, "Output");
    TXMLNode *digitalOut = group(output, "Digital");
    for (int i = 0; i < FNumDigOut && i < MaxDigOut; ++i) {
        const TDigOut &d = *DO_List[static_cast<size_t>(i)];
        TXMLNode *ch = group(digitalOut, "Digital_Output");
        TXMLNode *sms = group(ch, "SMS");
        put(sms, "Enable_from_SMS", d.SMS_Enable());
        put(sms, "Set_from_SMS", d.SMS_Set());
        put(sms, "Set_from_SMS_text", d.SMS_Set_Text());
        put(sms, "Reset_from_SMS", d.SMS_Reset());
        put(sms, "Reset_from_SMS_text", d.SMS_ReSet_Text());
        put(sms, "Impulse_from_SMS", d.SMS_Impulse());
        put(sms, "Impulse_from_SMS_text", d.SMS_Impulse_Text());
        put(sms, "Delay_Impulse_from_SMS", d.SMS_Impulse_Duration());
        put(sms, "Check_Phone_Number_from_SMS", d.SMS_En_PhoneNum());
        put(sms, "Check_Password_from_SMS", d.SMS_En_PW());
        put(sms, "Password_from_SMS_Text", d.SMS_Password());
        put(sms, "Send_Back_SMS_from_SMS", d.SMS_EchoSMS());
        putOutputEvents(group(sms, "List_SMS"), "SMS", d.List_Event_SMS);
        TXMLNode *call = group(ch, "CALL");
        put(call, "Enable_from_CALL", d.CALL_Enable());
        put(call, "Ring_Number_from_CALL", d.CALL_RingNum());
        put(call, "Hang_Up_Ring_from_CALL", d.CALL_HangUp_Ring());
        put(call, "Enable_Hang_Up_from_CALL", d.CALL_AutoHangUp_En());
        put(call, "Operation_Hang_Up_from_CALL", d.CALL_AutoHangUp_Op());
        put(call, "Delay_Time_Imp_Hang_from_CALL", d.CALL_AutoHangUp_Op_Pulse());
        put(call, "Enable_Under_Ring_from_CALL", d.CALL_UnderRing_En());
        put(call, "Operation_Under_Ring_from_CALL", d.CALL_UnderRing_Op());
        put(call, "Delay_Time_Imp_Under_from_CALL", d.CALL_UnderRing_Op_Pulse());
        put(call, "Enable_Above_Ring_from_CALL", d.CALL_AboveRing_En());
        put(call, "Operation_Above_Ring_from_CALL", d.CALL_AboveRing_Op());
        put(call, "Delay_Time_Imp_Above_from_CALL", d.CALL_AboveRing_Op_Pulse());
        putOutputEvents(group(call, "List_CALL"), "CALL", d.List_Event_CALL);
    }

    TXMLNode *profile = group(root, "Profile");
    TXMLNode *weekly = group(profile, "Weekly");
    for (const auto &w : Weekly_List) {
        TXMLNode *week = group(weekly, "Week");
        put(week, "Enable_Week", w->Enable_Profile());
        TXMLNode *timeSlots = group(week, "Time_Slots");
        for (int d = 0; d < 7; ++d)
            putSlots(group(timeSlots, kDayNames[d]), (*w).*kWeekDays[d]);
    }
    TXMLNode *daily = group(profile, "Daily");
    for (const auto &p : Daily_List) {
        TXMLNode *day = group(daily, "Day");
        put(day, "Enable_Day", p->Enable_Profile());
        putSlots(group(day, "Time_Slots"), p->TimeSlot);
    }

    XML2.SaveToFile(FileName);
    Conf_Change = true;
    return true;
}

void TSMS_Alarm::LoadConfiguration(const QString &FileName, TXMLDocument &XML2)
{
    if (!platform::FileExists(FileName))
        return;
    XML2.SetActive(true);
    XML2.ChildNodes().Clear();
    XML2.LoadFromFile(FileName); // a parse error leaves the model untouched

    TXMLNode *root = XML2.ChildNodes().FindNode(QStringLiteral("Configuration"));
    if (!root)
        return;

    if (TXMLNode *device = find(root, "Device_Setting")) {
        TXMLNode *type = find(device, "Device_Type");
        SetTypeDevice(readInt(type, "Device_Type", 0));
        FIP1 = readText(type, "IP1", QStringLiteral("192"));
        FIP2 = readText(type, "IP2", QStringLiteral("168"));
        FIP3 = readText(type, "IP3", QStringLiteral("0"));
        FIP4 = readText(type, "IP4", QStringLiteral("10"));
        FSM1 = readText(type, "SM1", QStringLiteral("255"));
        FSM2 = readText(type, "SM2", QStringLiteral("255"));
        FSM3 = readText(type, "SM3", QStringLiteral("255"));
        FSM4 = readText(type, "SM4", QStringLiteral("0"));
        FGAT1 = readText(type, "GAT1", QStringLiteral("192"));
        FGAT2 = readText(type, "GAT2", QStringLiteral("168"));
        FGAT3 = readText(type, "GAT3", QStringLiteral("0"));
        FGAT4 = readText(type, "GAT4", QStringLiteral("1"));
        FEnGat = readBool(type, "EN_GATEWAY");
        TXMLNode *phone = find(device, "Phone_Setting");
        FPhonePins = readText(phone, "PIN", QString());
        FEnDayLightSave = readBool(phone, "DST");
        FMaxSMS = readText(phone, "Max_SMS", QStringLiteral("0"));
        FDisableUCS2 = readBool(phone, "Disable_UCS2");
        // EMail_Server and Server_Setting hold nothing the model keeps.
    }

    if (TXMLNode *input = find(root, "Input")) {
        forEachChild(find(input, "Digital"), MaxDigIn, [&](int i, TXMLNode *ch) {
            TDigInp &di = *DI_List[static_cast<size_t>(i)];
            di.SetSendEvent_From0To1(readBool(ch, "En_Event_F0T1"));
            di.SetTime_From0To1(readText(ch, "Time_Delay_F0T1", kHundred));
            readInputEvents(find(ch, "List_Event_F0T1"), di.List_Event_From0To1);
            di.SetSendEvent_From1To0(readBool(ch, "En_Event_F1T0"));
            di.SetTime_From1To0(readText(ch, "Time_Delay_F1T0", kHundred));
            readInputEvents(find(ch, "List_Event_F1T0"), di.List_Event_From1To0);
        });
        forEachChild(find(input, "Analog"), MaxAnaIn, [&](int i, TXMLNode *ch) {
            TAnaInp &ai = *AI_List[static_cast<size_t>(i)];
            ai.SetSendEvent_High(readBool(ch, "En_Event_High"));
            ai.SetHigh_Volt(readText(ch, "Value_High", QStringLiteral("7,5")));
            ai.SetTime_High(readText(ch, "Time_Delay_High", kHundred));
            ai.SetHigh_RTN_Volt(readText(ch, "Value_High_Hys", QStringLiteral("6,5")));
            readInputEvents(find(ch, "List_Event_High"), ai.List_Event_High);
            ai.SetSendEvent_Low(readBool(ch, "En_Event_Low"));
            ai.SetLow_Volt(readText(ch, "Value_Low", QStringLiteral("7,5")));
            ai.SetTime_Low(readText(ch, "Time_Delay_Low", kHundred));
            ai.SetLow_RTN_Volt(readText(ch, "Value_Low_Hys", QStringLiteral("6,5")));
            readInputEvents(find(ch, "List_Event_Low"), ai.List_Event_Low);
        });
    }

    if (TXMLNode *output = find(root, "Output")) {
        forEachChild(find(output, "Digital"), MaxDigOut, [&](int i, TXMLNode *ch) {
            TDigOut &d = *DO_List[static_cast<size_t>(i)];
            const QString n = QString::number(i + 1);
            TXMLNode *sms = find(ch, "SMS");
            d.SetSMS_Enable(readBool(sms, "Enable_from_SMS"));
            d.SetSMS_Set(readBool(sms, "Set_from_SMS"));
            d.SetSMS_Set_Text(readText(sms, "Set_from_SMS_text", QStringLiteral("Turn On DO") + n));
            d.SetSMS_Reset(readBool(sms, "Reset_from_SMS"));
            d.SetSMS_ReSet_Text(readText(sms, "Reset_from_SMS_text", QStringLiteral("Turn Off DO") + n));
            d.SetSMS_Impulse(readBool(sms, "Impulse_from_SMS"));
            d.SetSMS_Impulse_Text(readText(sms, "Impulse_from_SMS_text", QStringLiteral("Impulse DO") + n));
            d.SetSMS_Impulse_Duration(readText(sms, "Delay_Impulse_from_SMS", kHundred));
            d.SetSMS_En_PhoneNum(readBool(sms, "Check_Phone_Number_from_SMS"));
            d.SetSMS_En_PW(readBool(sms, "Check_Password_from_SMS"));
            d.SetSMS_Password(readText(sms, "Password_from_SMS_Text", QString()));
            d.SetSMS_EchoSMS(readBool(sms, "Send_Back_SMS_from_SMS"));
            if (sms) // without its group the phone list stays as it was
                readOutputEvents(find(sms, "List_SMS"), d.List_Event_SMS);
            TXMLNode *call = find(ch, "CALL");
            d.SetCALL_Enable(readBool(call, "Enable_from_CALL"));
            d.SetCALL_RingNum(readText(call, "Ring_Number_from_CALL", QStringLiteral("3")));
            d.SetCALL_HangUp_Ring(readText(call, "Hang_Up_Ring_from_CALL", QStringLiteral("1")));
            d.SetCALL_AutoHangUp_En(readBool(call, "Enable_Hang_Up_from_CALL"));
            d.SetCALL_AutoHangUp_Op(readInt(call, "Operation_Hang_Up_from_CALL", 1));
            d.SetCALL_AutoHangUp_Op_Pulse(readText(call, "Delay_Time_Imp_Hang_from_CALL", kHundred));
            d.SetCALL_UnderRing_En(readBool(call, "Enable_Under_Ring_from_CALL"));
            d.SetCALL_UnderRing_Op(readInt(call, "Operation_Under_Ring_from_CALL", 1));
            d.SetCALL_UnderRing_Op_Pulse(readText(call, "Delay_Time_Imp_Under_from_CALL", kHundred));
            d.SetCALL_AboveRing_En(readBool(call, "Enable_Above_Ring_from_CALL"));
            d.SetCALL_AboveRing_Op(readInt(call, "Operation_Above_Ring_from_CALL", 1));
            d.SetCALL_AboveRing_Op_Pulse(readText(call, "Delay_Time_Imp_Above_from_CALL", kHundred));
            if (call)
                readOutputEvents(find(call, "List_CALL"), d.List_Event_CALL);
        });
    }

    if (TXMLNode *profile = find(root, "Profile")) {
        forEachChild(find(profile, "Weekly"), MaxWeekly, [&](int w, TXMLNode *week) {
            TProfile_Weekly &p = *Weekly_List[static_cast<size_t>(w)];
            p.SetEnable_Profile(readBool(week, "Enable_Week"));
            if (TXMLNode *timeSlots = find(week, "Time_Slots"))
                for (int d = 0; d < 7; ++d)
                    readSlots(find(timeSlots, kDayNames[d]), p.*kWeekDays[d]);
        });
        forEachChild(find(profile, "Daily"), MaxDaily, [&](int k, TXMLNode *day) {
            TProfile_daily &p = *Daily_List[static_cast<size_t>(k)];
            p.SetEnable_Profile(readBool(day, "Enable_Day"));
            readSlots(find(day, "Time_Slots"), p.TimeSlot);
        });
    }
}
