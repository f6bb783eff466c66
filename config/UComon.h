#pragma once
// The device configuration model: one TSMS_Alarm with its inputs, outputs,
// events and time profiles, its factory defaults and device-type channel
// counts, and its Configuration.xml file (LoadConfiguration/SaveConfiguration).
//
// Settings the user types (addresses, times, voltages, counts, texts) are
// kept as the typed text ("7,5"); they become numbers only where a number is
// needed (panel checks, bank compiler). Every F-field is reached through a
// getter of the same name without the F and a Set... setter.
//
// Ownership: TSMS_Alarm owns its 8 + 8 + 8 + 3 + 3 parts for its whole life
// (they are never replaced, only reset); each input and output owns its two
// event lists and every event in them.

#include "platform/core/Property.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace platform {
class TXMLDocument;
}

// One event row of an input: a message to send when the input's condition is
// met. EventType 0 sends an SMS; the e-mail fields are stored but unused.
class TEvent_Input {
    PLATFORM_PROPERTY(int, EventType){};
    PLATFORM_PROPERTY(QString, SMS_Message){};
    PLATFORM_PROPERTY(QString, SMS_Number){};
    PLATFORM_PROPERTY(QString, EMAIL_Object){};
    PLATFORM_PROPERTY(QString, EMAIL_Body){};
    PLATFORM_PROPERTY(QString, EMAIL_TO){};
    PLATFORM_PROPERTY(QString, EMAIL_CC){};
    PLATFORM_PROPERTY(QString, EMAIL_CCN){};
    PLATFORM_PROPERTY(QString, Description){};
public:
    TEvent_Input() = default;
};

// One authorised phone number of an output (SMS-command list or call list).
// Profile: 0 none, 1-3 weekly profile 1-3, 4-6 daily profile 1-3.
class TEvent_Output {
    PLATFORM_PROPERTY(QString, Phone_Num){};
    PLATFORM_PROPERTY(int, Profile){};
    PLATFORM_PROPERTY(QString, Description){};
public:
    TEvent_Output() = default;
};

// Ordered, unbounded event lists; the list owns its events.
using TEvent_Input_List = std::vector<std::unique_ptr<TEvent_Input>>;
using TEvent_Output_List = std::vector<std::unique_ptr<TEvent_Output>>;

// One digital input: rising (0 to 1) and falling (1 to 0) edge events.
class TDigInp {
    PLATFORM_PROPERTY(bool, SendEvent_From0To1){};
    PLATFORM_PROPERTY(QString, Time_From0To1){};
    PLATFORM_PROPERTY(bool, SendEvent_From1To0){};
    PLATFORM_PROPERTY(QString, Time_From1To0){};
public:
    TDigInp();
    ~TDigInp();
    TDigInp(const TDigInp &) = delete;
    TDigInp &operator=(const TDigInp &) = delete;

    // Factory values; leaves the lists alone.
    void Default_Values();
    // Frees every event of LE, last first, and empties it.
    static void Cancel_Events(TEvent_Input_List &LE);

    TEvent_Input_List List_Event_From0To1;
    TEvent_Input_List List_Event_From1To0;
};

// One analog input: high and low threshold, each with its return voltage.
class TAnaInp {
    PLATFORM_PROPERTY(bool, SendEvent_High){};
    PLATFORM_PROPERTY(QString, High_Volt){};
    PLATFORM_PROPERTY(QString, High_RTN_Volt){};
    PLATFORM_PROPERTY(QString, Time_High){};
    PLATFORM_PROPERTY(bool, SendEvent_Low){};
    PLATFORM_PROPERTY(QString, Low_Volt){};
    PLATFORM_PROPERTY(QString, Low_RTN_Volt){};
    PLATFORM_PROPERTY(QString, Time_Low){};
public:
    TAnaInp();
    ~TAnaInp();
    TAnaInp(const TAnaInp &) = delete;
    TAnaInp &operator=(const TAnaInp &) = delete;

    void Default_Values();
    static void Cancel_Events(TEvent_Input_List &LE);

    TEvent_Input_List List_Event_High;
    TEvent_Input_List List_Event_Low;
};

// One digital output, commanded by SMS texts and by calls. The three call
// operations are 0 set, 1 reset, 2 impulse.
class TDigOut {
    PLATFORM_PROPERTY(bool, SMS_Enable){};
    PLATFORM_PROPERTY(bool, SMS_Set){};
    PLATFORM_PROPERTY(QString, SMS_Set_Text){};
    PLATFORM_PROPERTY(bool, SMS_Reset){};
    PLATFORM_PROPERTY(QString, SMS_ReSet_Text){};
    PLATFORM_PROPERTY(bool, SMS_Impulse){};
    PLATFORM_PROPERTY(QString, SMS_Impulse_Text){};
    PLATFORM_PROPERTY(QString, SMS_Impulse_Duration){};
    PLATFORM_PROPERTY(bool, SMS_En_PhoneNum){};
    PLATFORM_PROPERTY(bool, SMS_En_PW){};
    PLATFORM_PROPERTY(QString, SMS_Password){};
    PLATFORM_PROPERTY(bool, SMS_EchoSMS){};
    PLATFORM_PROPERTY(bool, CALL_Enable){};
    PLATFORM_PROPERTY(QString, CALL_RingNum){};
    PLATFORM_PROPERTY(QString, CALL_HangUp_Ring){};
    PLATFORM_PROPERTY(bool, CALL_AutoHangUp_En){};
    PLATFORM_PROPERTY(int, CALL_AutoHangUp_Op){};
    PLATFORM_PROPERTY(QString, CALL_AutoHangUp_Op_Pulse){};
    PLATFORM_PROPERTY(bool, CALL_UnderRing_En){};
    PLATFORM_PROPERTY(int, CALL_UnderRing_Op){};
    PLATFORM_PROPERTY(QString, CALL_UnderRing_Op_Pulse){};
    PLATFORM_PROPERTY(bool, CALL_AboveRing_En){};
    PLATFORM_PROPERTY(int, CALL_AboveRing_Op){};
    PLATFORM_PROPERTY(QString, CALL_AboveRing_Op_Pulse){};
public:
    // index: the output's number 1 to 8, used for the default command texts.
    explicit TDigOut(int index);
    ~TDigOut();
    TDigOut(const TDigOut &) = delete;
    TDigOut &operator=(const TDigOut &) = delete;

    // Factory values for output number index (1 to 8); leaves the lists alone.
    void Default_Values(int index);
    static void Cancel_Events(TEvent_Output_List &LE);

    TEvent_Output_List List_Event_SMS;
    TEvent_Output_List List_Event_CALL;
};

constexpr int TimeSlotCount = 48; // half-hours of a day, slot 0 at 00:00
using TTimeSlots = std::array<bool, TimeSlotCount>;

class TProfile_Weekly {
    PLATFORM_PROPERTY(bool, Enable_Profile){};
public:
    TProfile_Weekly();
    void Default_Values();
    TTimeSlots Mon_TimeSlot{}, Tue_TimeSlot{}, Wed_TimeSlot{}, Thu_TimeSlot{}, Fri_TimeSlot{}, Sat_TimeSlot{},
        Sun_TimeSlot{};
};

class TProfile_daily {
    PLATFORM_PROPERTY(bool, Enable_Profile){};
public:
    TProfile_daily();
    void Default_Values();
    TTimeSlots TimeSlot{};
};

// The configuration. Device type 0 "Base Device (2DI + 2DO + 1AI)" uses 2
// digital inputs and outputs, type 1 "Base + Expansion 4DI4DO (6DI + 6DO +
// 1AI)" uses 6; one analog input always. Channels beyond the counts keep
// their settings but are not saved.
class TSMS_Alarm {
public:
    static constexpr int MaxDigIn = 8;
    static constexpr int MaxAnaIn = 8;
    static constexpr int MaxDigOut = 8;
    static constexpr int MaxWeekly = 3;
    static constexpr int MaxDaily = 3;

    // Type 0 with counts 2, 1, 2 and every part at its factory values; the
    // network and phone texts stay empty and switches off until
    // Default_Values runs.
    TSMS_Alarm();
    ~TSMS_Alarm();
    TSMS_Alarm(const TSMS_Alarm &) = delete;
    TSMS_Alarm &operator=(const TSMS_Alarm &) = delete;

    int TypeDevice() const { return FTypeDevice; }
    // Stores the type and sets the counts: 6, 1, 6 for type 1, else 2, 1, 2.
    void SetTypeDevice(int value);
    int NumDigIn() const { return FNumDigIn; }
    int NumAnaIn() const { return FNumAnaIn; }
    int NumDigOut() const { return FNumDigOut; }

    // Resets the whole model to the factory defaults, in place.
    void Default_Values();

    // Reads FileName into the model through the document XML2 when the file
    // exists (a missing file changes nothing). Raises EXMLDocError for a file
    // that cannot be read, is no regular file, is not well-formed XML or is
    // larger than schema::File_Limits allow, leaving the model unchanged.
    void LoadConfiguration(const QString &FileName, platform::TXMLDocument &XML2);
    // Writes the model to FileName through XML2, replacing the file
    // atomically, then sets Conf_Change and returns true. Raises on failure
    // (the previous file, the model and Conf_Change are then unchanged).
    bool SaveConfiguration(const QString &FileName, platform::TXMLDocument &XML2, bool &Conf_Change);

private:
    int FTypeDevice = 0;
    int FNumDigIn = 2;
    int FNumAnaIn = 1;
    int FNumDigOut = 2;

    PLATFORM_PROPERTY(QString, IP1){};
    PLATFORM_PROPERTY(QString, IP2){};
    PLATFORM_PROPERTY(QString, IP3){};
    PLATFORM_PROPERTY(QString, IP4){};
    PLATFORM_PROPERTY(QString, SM1){};
    PLATFORM_PROPERTY(QString, SM2){};
    PLATFORM_PROPERTY(QString, SM3){};
    PLATFORM_PROPERTY(QString, SM4){};
    PLATFORM_PROPERTY(QString, GAT1){};
    PLATFORM_PROPERTY(QString, GAT2){};
    PLATFORM_PROPERTY(QString, GAT3){};
    PLATFORM_PROPERTY(QString, GAT4){};
    PLATFORM_PROPERTY(bool, EnGat){};
    PLATFORM_PROPERTY(QString, PhonePins){};
    PLATFORM_PROPERTY(bool, EnDayLightSave){};
    PLATFORM_PROPERTY(QString, MaxSMS){};
    PLATFORM_PROPERTY(bool, DisableUCS2){};
public:
    std::array<std::unique_ptr<TDigInp>, MaxDigIn> DI_List;
    std::array<std::unique_ptr<TAnaInp>, MaxAnaIn> AI_List;
    std::array<std::unique_ptr<TDigOut>, MaxDigOut> DO_List;
    std::array<std::unique_ptr<TProfile_Weekly>, MaxWeekly> Weekly_List;
    std::array<std::unique_ptr<TProfile_daily>, MaxDaily> Daily_List;
};

// A decimal setting as the model keeps it ("7,5"): read with the regional
// decimal mark, else with the other one of '.' and ',', so that a project
// typed under one locale reads the same under the other. The panels' checks
// and the bank compiler both read through this. False (Value untouched) for
// any other text.
bool TryDecimalSetting(const QString &Text, double &Value);

// The program-wide folder and setting strings. The main window fills them at
// start-up and when the project changes; every part of the program reads
// them. Folders carry no final separator; the project pair is empty when no
// project is open.
struct TProgramStrings {
    QString App_Path;
    QString Master_Path;
    QString Projects_Path;
    QString Language_Path;
    QString Conf_Name;
    QString Conf_Path;
    QString Last_IP;
    QString Cur_Language;
    QString Lang_Version;
};

// The one instance of the program-wide strings.
TProgramStrings &ProgramStrings();
