#pragma once
// Configuration.xml in one place: the element names and their nesting, the
// readers that the file's loader and the bank compiler share, and the
// factory values that the model's defaults and the loader's values for
// missing settings have in common.
//
// The loader and writer (ConfigurationFile.cpp) and the bank compiler
// (USaveBincc.cpp) read the same file: both name its elements only through
// the constants below, so a name cannot differ between them.

#include "platform/xml/XMLDoc.h"

#include <QString>

#include <algorithm>

namespace schema {

// What a Configuration.xml may hold before it is refused as damage: the
// largest real project is a few hundred kilobytes of some ten thousand
// elements.
inline constexpr platform::TXMLLoadLimits File_Limits{8 * 1024 * 1024, 500000};

#define SCHEMA_ELEMENT(Name) inline constexpr char Name[] = #Name

// <Configuration>
SCHEMA_ELEMENT(Configuration);
//   <Device_Setting><Device_Type>: the type and the network addresses
SCHEMA_ELEMENT(Device_Setting);
SCHEMA_ELEMENT(Device_Type); // the group, and the type inside it
SCHEMA_ELEMENT(IP1);
SCHEMA_ELEMENT(IP2);
SCHEMA_ELEMENT(IP3);
SCHEMA_ELEMENT(IP4);
SCHEMA_ELEMENT(SM1);
SCHEMA_ELEMENT(SM2);
SCHEMA_ELEMENT(SM3);
SCHEMA_ELEMENT(SM4);
SCHEMA_ELEMENT(GAT1);
SCHEMA_ELEMENT(GAT2);
SCHEMA_ELEMENT(GAT3);
SCHEMA_ELEMENT(GAT4);
SCHEMA_ELEMENT(EN_GATEWAY);
//   <Device_Setting><Phone_Setting>, and two groups kept empty
SCHEMA_ELEMENT(Phone_Setting);
SCHEMA_ELEMENT(PIN);
SCHEMA_ELEMENT(DST);
SCHEMA_ELEMENT(Max_SMS);
SCHEMA_ELEMENT(Disable_UCS2);
SCHEMA_ELEMENT(EMail_Server);
SCHEMA_ELEMENT(Server_Setting);

// <Input><Digital><Digital_Input>... and <Input><Analog><Analog_Input>...
SCHEMA_ELEMENT(Input);
SCHEMA_ELEMENT(Digital); // also under <Output>
SCHEMA_ELEMENT(Analog);
SCHEMA_ELEMENT(Digital_Input);
SCHEMA_ELEMENT(En_Event_F0T1);
SCHEMA_ELEMENT(Time_Delay_F0T1);
SCHEMA_ELEMENT(List_Event_F0T1);
SCHEMA_ELEMENT(En_Event_F1T0);
SCHEMA_ELEMENT(Time_Delay_F1T0);
SCHEMA_ELEMENT(List_Event_F1T0);
SCHEMA_ELEMENT(Analog_Input);
SCHEMA_ELEMENT(En_Event_High);
SCHEMA_ELEMENT(Value_High);
SCHEMA_ELEMENT(Time_Delay_High);
SCHEMA_ELEMENT(Value_High_Hys);
SCHEMA_ELEMENT(List_Event_High);
SCHEMA_ELEMENT(En_Event_Low);
SCHEMA_ELEMENT(Value_Low);
SCHEMA_ELEMENT(Time_Delay_Low);
SCHEMA_ELEMENT(Value_Low_Hys);
SCHEMA_ELEMENT(List_Event_Low);
//   each List_Event_...: <Event> rows
SCHEMA_ELEMENT(Event);
SCHEMA_ELEMENT(Event_Type);
SCHEMA_ELEMENT(SMS_Message);
SCHEMA_ELEMENT(SMS_Number);
SCHEMA_ELEMENT(EMAIL_Object);
SCHEMA_ELEMENT(EMAIL_Body);
SCHEMA_ELEMENT(EMAIL_TO);
SCHEMA_ELEMENT(EMAIL_CC);
SCHEMA_ELEMENT(EMAIL_CCN);
SCHEMA_ELEMENT(Description); // also in the user lists of the outputs

// <Output><Digital><Digital_Output><SMS>... and <CALL>...
SCHEMA_ELEMENT(Output);
SCHEMA_ELEMENT(Digital_Output);
SCHEMA_ELEMENT(SMS); // the group, and the rows of its List_SMS
SCHEMA_ELEMENT(Enable_from_SMS);
SCHEMA_ELEMENT(Set_from_SMS);
SCHEMA_ELEMENT(Set_from_SMS_text);
SCHEMA_ELEMENT(Reset_from_SMS);
SCHEMA_ELEMENT(Reset_from_SMS_text);
SCHEMA_ELEMENT(Impulse_from_SMS);
SCHEMA_ELEMENT(Impulse_from_SMS_text);
SCHEMA_ELEMENT(Delay_Impulse_from_SMS);
SCHEMA_ELEMENT(Check_Phone_Number_from_SMS);
SCHEMA_ELEMENT(Check_Password_from_SMS);
SCHEMA_ELEMENT(Password_from_SMS_Text);
SCHEMA_ELEMENT(Send_Back_SMS_from_SMS);
SCHEMA_ELEMENT(List_SMS);
SCHEMA_ELEMENT(CALL); // the group, and the rows of its List_CALL
SCHEMA_ELEMENT(Enable_from_CALL);
SCHEMA_ELEMENT(Ring_Number_from_CALL);
SCHEMA_ELEMENT(Hang_Up_Ring_from_CALL);
SCHEMA_ELEMENT(Enable_Hang_Up_from_CALL);
SCHEMA_ELEMENT(Operation_Hang_Up_from_CALL);
SCHEMA_ELEMENT(Delay_Time_Imp_Hang_from_CALL);
SCHEMA_ELEMENT(Enable_Under_Ring_from_CALL);
SCHEMA_ELEMENT(Operation_Under_Ring_from_CALL);
SCHEMA_ELEMENT(Delay_Time_Imp_Under_from_CALL);
SCHEMA_ELEMENT(Enable_Above_Ring_from_CALL);
SCHEMA_ELEMENT(Operation_Above_Ring_from_CALL);
SCHEMA_ELEMENT(Delay_Time_Imp_Above_from_CALL);
SCHEMA_ELEMENT(List_CALL);
//   each row of a user list
SCHEMA_ELEMENT(Phone_Number);
SCHEMA_ELEMENT(Profile); // the row's profile code, and the profiles' group

// <Profile><Weekly><Week>... and <Profile><Daily><Day>...
SCHEMA_ELEMENT(Weekly);
SCHEMA_ELEMENT(Week);
SCHEMA_ELEMENT(Enable_Week);
SCHEMA_ELEMENT(Time_Slots);
SCHEMA_ELEMENT(Monday);
SCHEMA_ELEMENT(Tuesday);
SCHEMA_ELEMENT(Wednesday);
SCHEMA_ELEMENT(Thursday);
SCHEMA_ELEMENT(Friday);
SCHEMA_ELEMENT(Saturday);
SCHEMA_ELEMENT(Sunday);
SCHEMA_ELEMENT(Daily);
SCHEMA_ELEMENT(Day);
SCHEMA_ELEMENT(Enable_Day);
SCHEMA_ELEMENT(Time_Slot); // 48 of them per day, "1" for a slot that is on

#undef SCHEMA_ELEMENT

// The weekdays' groups under a week's Time_Slots, Monday first.
inline constexpr const char *Day_Names[7] = {Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday};

// ---- readers
// Named elements are the first child of that name. A value element that is
// missing, or holds elements instead of text, counts as absent.

platform::TXMLNode *Find(platform::TXMLNode *parent, const char *name);
const platform::TXMLNode *Value_Node(platform::TXMLNode *parent, const char *name);
// A switch is on when its text is "1"; absent, it is off.
bool Is_On(const platform::TXMLNode *valueNode);
bool Is_On(platform::TXMLNode *parent, const char *name);
QString Read_Text(platform::TXMLNode *parent, const char *name, const QString &missing);
// missing when absent, notANumber when the text is not an integer.
int Read_Int(platform::TXMLNode *parent, const char *name, int missing, int notANumber);

// Calls fn(i, child) for the first children of a repeated group, whatever
// their names, up to capacity of them (all of them when capacity < 0);
// nothing for an absent group.
template <typename Fn>
void For_Each_Child(platform::TXMLNode *group, int capacity, Fn fn)
{
    if (!group)
        return;
    const int count = capacity < 0 ? group->ChildNodes().Count() : std::min(group->ChildNodes().Count(), capacity);
    for (int i = 0; i < count; ++i)
        fn(i, group->ChildNodes()[i]);
}

// ---- factory values

namespace factory {
// The device address, mask and gateway, octet by octet.
inline const QString IP[4] = {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("10")};
inline const QString Mask[4] = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0")};
inline const QString Gateway[4] = {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("1")};
// Delays and impulse durations, milliseconds.
inline constexpr int Time_Ms = 100;
inline const QString Time_Ms_Text = QStringLiteral("100");
// Analog thresholds (high and low alike) and their return values, volts.
inline const QString Threshold_Volt = QStringLiteral("7,5");
inline const QString Return_Volt = QStringLiteral("6,5");
// SMS messages a day at most.
inline const QString Max_SMS = QStringLiteral("3");
// Calls: rings before the output acts, rings before the hang-up.
inline const QString Ring_Number = QStringLiteral("3");
inline const QString Hang_Up_Rings = QStringLiteral("1");
// The SMS command texts of output number n (1 to 8).
inline QString Set_Text(int n) { return QStringLiteral("Turn On DO") + QString::number(n); }
inline QString Reset_Text(int n) { return QStringLiteral("Turn Off DO") + QString::number(n); }
inline QString Impulse_Text(int n) { return QStringLiteral("Impulse DO") + QString::number(n); }
} // namespace factory

} // namespace schema
