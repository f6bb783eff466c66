// Configuration.xml: TSMS_Alarm::SaveConfiguration and LoadConfiguration.
//
// The element names and the readers are the schema's (ConfigSchema.h), which
// the bank compiler reads the same file with; the value encodings here
// (switches "1"/"0", numbers and texts as typed) are the compiler's too.

#include "UComon.h"

#include "config/ConfigSchema.h"

#include "platform/core/Files.h"
#include "platform/core/NumberParse.h"
#include "platform/xml/XMLDoc.h"

using platform::TXMLDocument;
using platform::TXMLNode;

namespace {

// Member pointers to the weekly profile's slot arrays, in the same Monday-first order as
// schema::Day_Names. One loop index d then picks both the XML group name and the model field.
// Reordering one list without the other would swap days between the file and the model.
TTimeSlots TProfile_Weekly::*const kWeekDays[7] = {
    &TProfile_Weekly::Mon_TimeSlot, &TProfile_Weekly::Tue_TimeSlot, &TProfile_Weekly::Wed_TimeSlot,
    &TProfile_Weekly::Thu_TimeSlot, &TProfile_Weekly::Fri_TimeSlot, &TProfile_Weekly::Sat_TimeSlot,
    &TProfile_Weekly::Sun_TimeSlot};

// ---- writing ----------------------------------------------------------------

QString boolText(bool value)
{
    // Switches are written as "1" and "0". The reader, schema::Is_On, treats every other text as
    // off, and so does an absent element, so a saved switch reads back as it was.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Each value becomes a new child element that holds text. AddChild appends, so two puts with one
// name write two elements, and a reader sees only the first of them.
void put(TXMLNode *parent, const char *name, const QString &text)
{
    parent->AddChild(QString::fromLatin1(name))->SetText(text);
}

// A bool argument picks this overload, so a switch is written as "1" or "0" and not as a number.
void put(TXMLNode *parent, const char *name, bool value)
{
    put(parent, name, boolText(value));
}

// Integers are written as decimal text, for example -5 as "-5", which schema::Read_Int turns back
// into a number on load.
void put(TXMLNode *parent, const char *name, int value)
{
    put(parent, name, QString::number(value));
}

// Adds an empty element for other values to go under. The element is written even when nothing is
// added, as EMail_Server and Server_Setting are.
TXMLNode *group(TXMLNode *parent, const char *name)
{
    return parent->AddChild(QString::fromLatin1(name));
}

// Writes one Event element per event, in list order. An empty list leaves its list element empty,
// and readInputEvents reads that back as an empty list.
void putInputEvents(TXMLNode *list, const TEvent_Input_List &events)
{
    for (const auto &e : events) {
        TXMLNode *ev = group(list, schema::Event);
        put(ev, schema::Event_Type, e->EventType());
        put(ev, schema::SMS_Message, e->SMS_Message());
        put(ev, schema::SMS_Number, e->SMS_Number());
        put(ev, schema::EMAIL_Object, e->EMAIL_Object());
        put(ev, schema::EMAIL_Body, e->EMAIL_Body());
        put(ev, schema::EMAIL_TO, e->EMAIL_TO());
        put(ev, schema::EMAIL_CC, e->EMAIL_CC());
        put(ev, schema::EMAIL_CCN, e->EMAIL_CCN());
        put(ev, schema::Description, e->Description());
    }
}

// The caller names the rows: SMS or CALL, the same names as their groups. The reader takes the
// list's children by position and ignores their names.
void putOutputEvents(TXMLNode *list, const char *rowName, const TEvent_Output_List &events)
{
    for (const auto &e : events) {
        TXMLNode *row = group(list, rowName);
        put(row, schema::Phone_Number, e->Phone_Num());
        put(row, schema::Profile, e->Profile());
        put(row, schema::Description, e->Description());
    }
}

// Writes one Time_Slot element per array entry, in order. readSlots reads them back by position,
// so a slot is identified only by where it stands.
void putSlots(TXMLNode *parent, const TTimeSlots &timeSlots)
{
    for (bool slot : timeSlots)
        put(parent, schema::Time_Slot, slot);
}

// ---- reading ----------------------------------------------------------------
// Every value is read on its own: an absent element (or parent), or one that
// holds elements instead of text, gives the value's missing default; a
// number that is not one reads as 0.

int readInt(TXMLNode *parent, const char *name, int missing)
{
    // A present element with text that is not a number reads as 0, not as missing. For example,
    // Event_Type "abc" gives 0, and Operation_Hang_Up_from_CALL "abc" also gives 0, although its
    // missing default is 1.
    return schema::Read_Int(parent, name, missing, 0);
}

// Empties the list, then refills it from the list element when present.
void readInputEvents(TXMLNode *listNode, TEvent_Input_List &list)
{
    // The list is emptied before the null check. A caller that passes the result of Find for an
    // absent list element therefore gets an empty list, not the old events.
    TDigInp::Cancel_Events(list);
    if (!listNode)
        return;
    // Every child counts as an event, whatever its name, and there is no cap on how many. A value
    // the event lacks becomes empty text, or type 0.
    for (int i = 0; i < listNode->ChildNodes().Count(); ++i) {
        TXMLNode *ev = listNode->ChildNodes()[i];
        auto e = std::make_unique<TEvent_Input>();
        e->SetEventType(readInt(ev, schema::Event_Type, 0));
        e->SetSMS_Message(schema::Read_Text(ev, schema::SMS_Message, QString()));
        e->SetSMS_Number(schema::Read_Text(ev, schema::SMS_Number, QString()));
        e->SetEMAIL_Object(schema::Read_Text(ev, schema::EMAIL_Object, QString()));
        e->SetEMAIL_Body(schema::Read_Text(ev, schema::EMAIL_Body, QString()));
        e->SetEMAIL_TO(schema::Read_Text(ev, schema::EMAIL_TO, QString()));
        e->SetEMAIL_CC(schema::Read_Text(ev, schema::EMAIL_CC, QString()));
        e->SetEMAIL_CCN(schema::Read_Text(ev, schema::EMAIL_CCN, QString()));
        e->SetDescription(schema::Read_Text(ev, schema::Description, QString()));
        list.push_back(std::move(e));
    }
}

void readOutputEvents(TXMLNode *listNode, TEvent_Output_List &list)
{
    // The list is emptied before the null check, as in readInputEvents. The loader skips this call
    // when the whole SMS or CALL group is absent, so only a group that lacks its list element
    // empties the list.
    TDigOut::Cancel_Events(list);
    if (!listNode)
        return;
    for (int i = 0; i < listNode->ChildNodes().Count(); ++i) {
        TXMLNode *row = listNode->ChildNodes()[i];
        auto e = std::make_unique<TEvent_Output>();
        e->SetPhone_Num(schema::Read_Text(row, schema::Phone_Number, QString()));
        e->SetProfile(readInt(row, schema::Profile, 0));
        e->SetDescription(schema::Read_Text(row, schema::Description, QString()));
        list.push_back(std::move(e));
    }
}

void readSlots(TXMLNode *slotsNode, TTimeSlots &timeSlots)
{
    // Sets at most TimeSlotCount entries by position, and any child counts, whatever its name.
    // Slots beyond the file's children keep their old values. An absent group leaves the whole
    // array untouched, because For_Each_Child does nothing for null.
    schema::For_Each_Child(slotsNode, TimeSlotCount,
                 [&](int s, TXMLNode *slot) { timeSlots[static_cast<size_t>(s)] = schema::Is_On(slot); });
}

} // namespace

// Rebuilds the whole document from the model, saves it to FileName, then sets Conf_Change and
// answers true.
bool TSMS_Alarm::SaveConfiguration(const QString &FileName, TXMLDocument &XML2, bool &Conf_Change)
{
    if (!XML2.Active())
        XML2.SetActive(true);
    // Clearing drops whatever an earlier load or save left in the shared XML2, so the saved file
    // holds a single Configuration root.
    XML2.ChildNodes().Clear();
    TXMLNode *root = XML2.AddChild(QString::fromLatin1(schema::Configuration));

    TXMLNode *device = group(root, schema::Device_Setting);
    TXMLNode *type = group(device, schema::Device_Type);
    // Device_Type is used twice: once as the group and once as the value inside it. The loader
    // finds the group under Device_Setting, then the value under that group.
    put(type, schema::Device_Type, FTypeDevice);
    put(type, schema::IP1, FIP1);
    put(type, schema::IP2, FIP2);
    put(type, schema::IP3, FIP3);
    put(type, schema::IP4, FIP4);
    put(type, schema::SM1, FSM1);
    put(type, schema::SM2, FSM2);
    put(type, schema::SM3, FSM3);
    put(type, schema::SM4, FSM4);
    put(type, schema::GAT1, FGAT1);
    put(type, schema::GAT2, FGAT2);
    put(type, schema::GAT3, FGAT3);
    put(type, schema::GAT4, FGAT4);
    put(type, schema::EN_GATEWAY, FEnGat);
    TXMLNode *phone = group(device, schema::Phone_Setting);
    put(phone, schema::PIN, FPhonePins);
    put(phone, schema::DST, FEnDayLightSave);
    put(phone, schema::Max_SMS, FMaxSMS);
    put(phone, schema::Disable_UCS2, FDisableUCS2);
    group(device, schema::EMail_Server);
    group(device, schema::Server_Setting);

    TXMLNode *input = group(root, schema::Input);
    TXMLNode *digitalIn = group(input, schema::Digital);
    // Writes the smaller of FNumDigIn and MaxDigIn channels, so no channel at or past MaxDigIn is
    // taken from DI_List. The analog and output loops below use the same cap.
    for (int i = 0; i < FNumDigIn && i < MaxDigIn; ++i) {
        const TDigInp &di = *DI_List[static_cast<size_t>(i)];
        TXMLNode *ch = group(digitalIn, schema::Digital_Input);
        put(ch, schema::En_Event_F0T1, di.SendEvent_From0To1());
        put(ch, schema::Time_Delay_F0T1, di.Time_From0To1());
        putInputEvents(group(ch, schema::List_Event_F0T1), di.List_Event_From0To1);
        put(ch, schema::En_Event_F1T0, di.SendEvent_From1To0());
        put(ch, schema::Time_Delay_F1T0, di.Time_From1To0());
        putInputEvents(group(ch, schema::List_Event_F1T0), di.List_Event_From1To0);
    }
    TXMLNode *analogIn = group(input, schema::Analog);
    for (int i = 0; i < FNumAnaIn && i < MaxAnaIn; ++i) {
        const TAnaInp &ai = *AI_List[static_cast<size_t>(i)];
        TXMLNode *ch = group(analogIn, schema::Analog_Input);
        put(ch, schema::En_Event_High, ai.SendEvent_High());
        put(ch, schema::Value_High, ai.High_Volt());
        put(ch, schema::Time_Delay_High, ai.Time_High());
        put(ch, schema::Value_High_Hys, ai.High_RTN_Volt());
        putInputEvents(group(ch, schema::List_Event_High), ai.List_Event_High);
        put(ch, schema::En_Event_Low, ai.SendEvent_Low());
        put(ch, schema::Value_Low, ai.Low_Volt());
        put(ch, schema::Time_Delay_Low, ai.Time_Low());
        put(ch, schema::Value_Low_Hys, ai.Low_RTN_Volt());
        putInputEvents(group(ch, schema::List_Event_Low), ai.List_Event_Low);
    }

    TXMLNode *output = group(root, schema::Output);
    TXMLNode *digitalOut = group(output, schema::Digital);
    for (int i = 0; i < FNumDigOut && i < MaxDigOut; ++i) {
        const TDigOut &d = *DO_List[static_cast<size_t>(i)];
        TXMLNode *ch = group(digitalOut, schema::Digital_Output);
        TXMLNode *sms = group(ch, schema::SMS);
        put(sms, schema::Enable_from_SMS, d.SMS_Enable());
        put(sms, schema::Set_from_SMS, d.SMS_Set());
        put(sms, schema::Set_from_SMS_text, d.SMS_Set_Text());
        put(sms, schema::Reset_from_SMS, d.SMS_Reset());
        put(sms, schema::Reset_from_SMS_text, d.SMS_ReSet_Text());
        put(sms, schema::Impulse_from_SMS, d.SMS_Impulse());
        put(sms, schema::Impulse_from_SMS_text, d.SMS_Impulse_Text());
        put(sms, schema::Delay_Impulse_from_SMS, d.SMS_Impulse_Duration());
        put(sms, schema::Check_Phone_Number_from_SMS, d.SMS_En_PhoneNum());
        put(sms, schema::Check_Password_from_SMS, d.SMS_En_PW());
        put(sms, schema::Password_from_SMS_Text, d.SMS_Password());
        put(sms, schema::Send_Back_SMS_from_SMS, d.SMS_EchoSMS());
        // Each row is named SMS, the same name as its group. At load, Find(ch, SMS) still finds
        // the group, because the group is a direct child of the channel and the rows sit under
        // List_SMS.
        putOutputEvents(group(sms, schema::List_SMS), schema::SMS, d.List_Event_SMS);
        TXMLNode *call = group(ch, schema::CALL);
        put(call, schema::Enable_from_CALL, d.CALL_Enable());
        put(call, schema::Ring_Number_from_CALL, d.CALL_RingNum());
        put(call, schema::Hang_Up_Ring_from_CALL, d.CALL_HangUp_Ring());
        put(call, schema::Enable_Hang_Up_from_CALL, d.CALL_AutoHangUp_En());
        put(call, schema::Operation_Hang_Up_from_CALL, d.CALL_AutoHangUp_Op());
        put(call, schema::Delay_Time_Imp_Hang_from_CALL, d.CALL_AutoHangUp_Op_Pulse());
        put(call, schema::Enable_Under_Ring_from_CALL, d.CALL_UnderRing_En());
        put(call, schema::Operation_Under_Ring_from_CALL, d.CALL_UnderRing_Op());
        put(call, schema::Delay_Time_Imp_Under_from_CALL, d.CALL_UnderRing_Op_Pulse());
        put(call, schema::Enable_Above_Ring_from_CALL, d.CALL_AboveRing_En());
        put(call, schema::Operation_Above_Ring_from_CALL, d.CALL_AboveRing_Op());
        put(call, schema::Delay_Time_Imp_Above_from_CALL, d.CALL_AboveRing_Op_Pulse());
        putOutputEvents(group(call, schema::List_CALL), schema::CALL, d.List_Event_CALL);
    }

    TXMLNode *profile = group(root, schema::Profile);
    TXMLNode *weekly = group(profile, schema::Weekly);
    // Every weekly profile in Weekly_List is written, with no cap. The loader reads back at most
    // MaxWeekly of them.
    for (const auto &w : Weekly_List) {
        TXMLNode *week = group(weekly, schema::Week);
        put(week, schema::Enable_Week, w->Enable_Profile());
        TXMLNode *timeSlots = group(week, schema::Time_Slots);
        // d indexes Day_Names and kWeekDays together, so the Monday group holds Mon_TimeSlot and
        // the Sunday group holds Sun_TimeSlot.
        for (int d = 0; d < 7; ++d)
            putSlots(group(timeSlots, schema::Day_Names[d]), (*w).*kWeekDays[d]);
    }
    TXMLNode *daily = group(profile, schema::Daily);
    for (const auto &p : Daily_List) {
        TXMLNode *day = group(daily, schema::Day);
        put(day, schema::Enable_Day, p->Enable_Profile());
        putSlots(group(day, schema::Time_Slots), p->TimeSlot);
    }

    XML2.SaveToFile(FileName);
    // Conf_Change is only ever set to true here; this function never resets it.
    Conf_Change = true;
    return true;
}

// Copies each value found in the file into the model, group by group. An absent top-level group
// leaves its part of the model as it was. Inside a present group, an absent value takes its
// missing default: a factory value, empty text, 0 or off.
void TSMS_Alarm::LoadConfiguration(const QString &FileName, TXMLDocument &XML2)
{
    // Only a name that is not there is a new project's missing file: a
    // folder, a pipe or a name in a folder that cannot be read is reported
    // by the load.
    if (platform::PathAbsent(FileName))
        return;
    XML2.SetActive(true);
    // Clearing before the load means a failed load leaves XML2 empty. The root lookup below then
    // finds nothing, and the function returns before touching the model.
    XML2.ChildNodes().Clear();
    XML2.LoadFromFile(FileName, schema::File_Limits); // a load error leaves the model untouched

    // The root is looked up by name among the top-level nodes. A file whose root has another name
    // changes nothing.
    TXMLNode *root = XML2.ChildNodes().FindNode(QString::fromLatin1(schema::Configuration));
    if (!root)
        return;

    if (TXMLNode *device = schema::Find(root, schema::Device_Setting)) {
        // type is null when Device_Type is missing. The readers accept a null parent, so every
        // value then takes its default: for example, IP1 becomes "192" and the device type becomes
        // 0.
        TXMLNode *type = schema::Find(device, schema::Device_Type);
        SetTypeDevice(readInt(type, schema::Device_Type, 0));
        FIP1 = schema::Read_Text(type, schema::IP1, schema::factory::IP[0]);
        FIP2 = schema::Read_Text(type, schema::IP2, schema::factory::IP[1]);
        FIP3 = schema::Read_Text(type, schema::IP3, schema::factory::IP[2]);
        FIP4 = schema::Read_Text(type, schema::IP4, schema::factory::IP[3]);
        FSM1 = schema::Read_Text(type, schema::SM1, schema::factory::Mask[0]);
        FSM2 = schema::Read_Text(type, schema::SM2, schema::factory::Mask[1]);
        FSM3 = schema::Read_Text(type, schema::SM3, schema::factory::Mask[2]);
        FSM4 = schema::Read_Text(type, schema::SM4, schema::factory::Mask[3]);
        FGAT1 = schema::Read_Text(type, schema::GAT1, schema::factory::Gateway[0]);
        FGAT2 = schema::Read_Text(type, schema::GAT2, schema::factory::Gateway[1]);
        FGAT3 = schema::Read_Text(type, schema::GAT3, schema::factory::Gateway[2]);
        FGAT4 = schema::Read_Text(type, schema::GAT4, schema::factory::Gateway[3]);
        // Switches have no default argument: absent means off.
        FEnGat = schema::Is_On(type, schema::EN_GATEWAY);
        TXMLNode *phone = schema::Find(device, schema::Phone_Setting);
        FPhonePins = schema::Read_Text(phone, schema::PIN, QString());
        FEnDayLightSave = schema::Is_On(phone, schema::DST);
        // A missing PIN becomes empty text. A missing Max_SMS becomes "0".
        FMaxSMS = schema::Read_Text(phone, schema::Max_SMS, QStringLiteral("0")); // a file without it: 0, not the factory value
        FDisableUCS2 = schema::Is_On(phone, schema::Disable_UCS2);
        // EMail_Server and Server_Setting hold nothing the model keeps.
    }

    if (TXMLNode *input = schema::Find(root, schema::Input)) {
        // Channels are matched to DI_List by position. Children past MaxDigIn are ignored, and
        // DI_List entries beyond the file's channels keep their earlier settings.
        schema::For_Each_Child(schema::Find(input, schema::Digital), MaxDigIn, [&](int i, TXMLNode *ch) {
            TDigInp &di = *DI_List[static_cast<size_t>(i)];
            di.SetSendEvent_From0To1(schema::Is_On(ch, schema::En_Event_F0T1));
            di.SetTime_From0To1(schema::Read_Text(ch, schema::Time_Delay_F0T1, schema::factory::Time_Ms_Text));
            // Find gives null when the list element is absent, and readInputEvents then empties
            // the list.
            readInputEvents(schema::Find(ch, schema::List_Event_F0T1), di.List_Event_From0To1);
            di.SetSendEvent_From1To0(schema::Is_On(ch, schema::En_Event_F1T0));
            di.SetTime_From1To0(schema::Read_Text(ch, schema::Time_Delay_F1T0, schema::factory::Time_Ms_Text));
            readInputEvents(schema::Find(ch, schema::List_Event_F1T0), di.List_Event_From1To0);
        });
        schema::For_Each_Child(schema::Find(input, schema::Analog), MaxAnaIn, [&](int i, TXMLNode *ch) {
            TAnaInp &ai = *AI_List[static_cast<size_t>(i)];
            ai.SetSendEvent_High(schema::Is_On(ch, schema::En_Event_High));
            ai.SetHigh_Volt(schema::Read_Text(ch, schema::Value_High, schema::factory::Threshold_Volt));
            ai.SetTime_High(schema::Read_Text(ch, schema::Time_Delay_High, schema::factory::Time_Ms_Text));
            ai.SetHigh_RTN_Volt(schema::Read_Text(ch, schema::Value_High_Hys, schema::factory::Return_Volt));
            readInputEvents(schema::Find(ch, schema::List_Event_High), ai.List_Event_High);
            ai.SetSendEvent_Low(schema::Is_On(ch, schema::En_Event_Low));
            ai.SetLow_Volt(schema::Read_Text(ch, schema::Value_Low, schema::factory::Threshold_Volt));
            ai.SetTime_Low(schema::Read_Text(ch, schema::Time_Delay_Low, schema::factory::Time_Ms_Text));
            ai.SetLow_RTN_Volt(schema::Read_Text(ch, schema::Value_Low_Hys, schema::factory::Return_Volt));
            readInputEvents(schema::Find(ch, schema::List_Event_Low), ai.List_Event_Low);
        });
    }

    if (TXMLNode *output = schema::Find(root, schema::Output)) {
        schema::For_Each_Child(schema::Find(output, schema::Digital), MaxDigOut, [&](int i, TXMLNode *ch) {
            TDigOut &d = *DO_List[static_cast<size_t>(i)];
            // sms may be null. Every value below then takes its default, and only the list step is
            // guarded against null.
            TXMLNode *sms = schema::Find(ch, schema::SMS);
            d.SetSMS_Enable(schema::Is_On(sms, schema::Enable_from_SMS));
            d.SetSMS_Set(schema::Is_On(sms, schema::Set_from_SMS));
            // A missing command text falls back to the output's own factory text, numbered from 1.
            // For example, channel index 2 gets "Turn On DO3".
            d.SetSMS_Set_Text(schema::Read_Text(sms, schema::Set_from_SMS_text, schema::factory::Set_Text(i + 1)));
            d.SetSMS_Reset(schema::Is_On(sms, schema::Reset_from_SMS));
            d.SetSMS_ReSet_Text(schema::Read_Text(sms, schema::Reset_from_SMS_text, schema::factory::Reset_Text(i + 1)));
            d.SetSMS_Impulse(schema::Is_On(sms, schema::Impulse_from_SMS));
            d.SetSMS_Impulse_Text(schema::Read_Text(sms, schema::Impulse_from_SMS_text, schema::factory::Impulse_Text(i + 1)));
            d.SetSMS_Impulse_Duration(schema::Read_Text(sms, schema::Delay_Impulse_from_SMS, schema::factory::Time_Ms_Text));
            d.SetSMS_En_PhoneNum(schema::Is_On(sms, schema::Check_Phone_Number_from_SMS));
            d.SetSMS_En_PW(schema::Is_On(sms, schema::Check_Password_from_SMS));
            d.SetSMS_Password(schema::Read_Text(sms, schema::Password_from_SMS_Text, QString()));
            d.SetSMS_EchoSMS(schema::Is_On(sms, schema::Send_Back_SMS_from_SMS));
            if (sms) // without its group the phone list stays as it was
                readOutputEvents(schema::Find(sms, schema::List_SMS), d.List_Event_SMS);
            TXMLNode *call = schema::Find(ch, schema::CALL);
            d.SetCALL_Enable(schema::Is_On(call, schema::Enable_from_CALL));
            d.SetCALL_RingNum(schema::Read_Text(call, schema::Ring_Number_from_CALL, schema::factory::Ring_Number));
            d.SetCALL_HangUp_Ring(schema::Read_Text(call, schema::Hang_Up_Ring_from_CALL, schema::factory::Hang_Up_Rings));
            d.SetCALL_AutoHangUp_En(schema::Is_On(call, schema::Enable_Hang_Up_from_CALL));
            // The operation codes default to 1 when the element is absent, but read as 0 when
            // present and not a number, through readInt.
            d.SetCALL_AutoHangUp_Op(readInt(call, schema::Operation_Hang_Up_from_CALL, 1));
            d.SetCALL_AutoHangUp_Op_Pulse(schema::Read_Text(call, schema::Delay_Time_Imp_Hang_from_CALL, schema::factory::Time_Ms_Text));
            d.SetCALL_UnderRing_En(schema::Is_On(call, schema::Enable_Under_Ring_from_CALL));
            d.SetCALL_UnderRing_Op(readInt(call, schema::Operation_Under_Ring_from_CALL, 1));
            d.SetCALL_UnderRing_Op_Pulse(schema::Read_Text(call, schema::Delay_Time_Imp_Under_from_CALL, schema::factory::Time_Ms_Text));
            d.SetCALL_AboveRing_En(schema::Is_On(call, schema::Enable_Above_Ring_from_CALL));
            d.SetCALL_AboveRing_Op(readInt(call, schema::Operation_Above_Ring_from_CALL, 1));
            d.SetCALL_AboveRing_Op_Pulse(schema::Read_Text(call, schema::Delay_Time_Imp_Above_from_CALL, schema::factory::Time_Ms_Text));
            // As with SMS: without a CALL group the call list keeps its earlier rows. A CALL group
            // without List_CALL empties it.
            if (call)
                readOutputEvents(schema::Find(call, schema::List_CALL), d.List_Event_CALL);
        });
    }

    if (TXMLNode *profile = schema::Find(root, schema::Profile)) {
        // Weekly profiles beyond MaxWeekly in the file are skipped. Profiles the file lacks keep
        // their earlier settings.
        schema::For_Each_Child(schema::Find(profile, schema::Weekly), MaxWeekly, [&](int w, TXMLNode *week) {
            TProfile_Weekly &p = *Weekly_List[static_cast<size_t>(w)];
            p.SetEnable_Profile(schema::Is_On(week, schema::Enable_Week));
            // Without Time_Slots, the week keeps all its slots. With Time_Slots, a missing day
            // group keeps that day's slots, since readSlots does nothing for a null group.
            if (TXMLNode *timeSlots = schema::Find(week, schema::Time_Slots))
                for (int d = 0; d < 7; ++d)
                    readSlots(schema::Find(timeSlots, schema::Day_Names[d]), p.*kWeekDays[d]);
        });
        // Daily profiles are read the same way, capped at MaxDaily, with the slots directly under
        // Time_Slots instead of grouped per weekday.
        schema::For_Each_Child(schema::Find(profile, schema::Daily), MaxDaily, [&](int k, TXMLNode *day) {
            TProfile_daily &p = *Daily_List[static_cast<size_t>(k)];
            p.SetEnable_Profile(schema::Is_On(day, schema::Enable_Day));
            // A day without Time_Slots keeps its earlier slots, though its enable switch is still
            // reset to off when Enable_Day is absent.
            readSlots(schema::Find(day, schema::Time_Slots), p.TimeSlot);
        });
    }
}
