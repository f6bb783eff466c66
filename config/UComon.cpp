/*
 * Builds and resets the configuration model declared in UComon.h. Each input, output and profile
 * sets its factory values in its own constructor. TSMS_Alarm creates every part once, resets them
 * in place through Default_Values and frees them in reverse order when it is destroyed. Event
 * lists are emptied by the static Cancel_Events helpers, which destroy each owned event as its
 * pointer leaves the vector. The file also holds the two-separator decimal reader shared by the
 * panels and the bank compiler, and the single program-wide string set.
 */
#include "UComon.h"

#include "config/ConfigSchema.h"

#include "platform/core/NumberParse.h"

// ---- inputs and outputs -----------------------------------------------------

TDigInp::TDigInp()
{
    // The event lists start empty from their own constructors, so only the settings need values
    // here.
    Default_Values();
}

TDigInp::~TDigInp()
{
    // Emptying the lists here destroys the events from the last to the first, before the vectors
    // themselves are destroyed.
    Cancel_Events(List_Event_From0To1);
    Cancel_Events(List_Event_From1To0);
}

void TDigInp::Default_Values()
{
    FSendEvent_From0To1 = false;
    FTime_From0To1 = schema::factory::Time_Ms_Text;
    FSendEvent_From1To0 = false;
    FTime_From1To0 = schema::factory::Time_Ms_Text;
}

void TDigInp::Cancel_Events(TEvent_Input_List &LE)
{
    // Each pop_back destroys the unique_ptr at the back, which frees its event; an empty list
    // leaves the loop at once.
    while (!LE.empty())
        LE.pop_back();
}

TAnaInp::TAnaInp()
{
    Default_Values();
}

TAnaInp::~TAnaInp()
{
    Cancel_Events(List_Event_High);
    Cancel_Events(List_Event_Low);
}

void TAnaInp::Default_Values()
{
    FSendEvent_High = false;
    FHigh_Volt = schema::factory::Threshold_Volt;
    FHigh_RTN_Volt = schema::factory::Return_Volt;
    FTime_High = schema::factory::Time_Ms_Text;
    // The low threshold starts at the same values as the high one.
    FSendEvent_Low = false;
    FLow_Volt = schema::factory::Threshold_Volt;
    FLow_RTN_Volt = schema::factory::Return_Volt;
    FTime_Low = schema::factory::Time_Ms_Text;
}

void TAnaInp::Cancel_Events(TEvent_Input_List &LE)
{
    // Analog event rows use the same input-event list type, so the digital input's routine serves
    // both.
    TDigInp::Cancel_Events(LE);
}

TDigOut::TDigOut(int index)
{
    // index reaches the default SMS command texts, so output 3 gets the factory texts built for
    // number 3.
    Default_Values(index);
}

TDigOut::~TDigOut()
{
    Cancel_Events(List_Event_SMS);
    Cancel_Events(List_Event_CALL);
}

void TDigOut::Default_Values(int index)
{
    FSMS_Enable = false;
    FSMS_Set = false;
    // These three texts depend on the output number; the other fields take the same value on every
    // output.
    FSMS_Set_Text = schema::factory::Set_Text(index);
    FSMS_Reset = false;
    FSMS_ReSet_Text = schema::factory::Reset_Text(index);
    FSMS_Impulse = false;
    FSMS_Impulse_Text = schema::factory::Impulse_Text(index);
    FSMS_Impulse_Duration = schema::factory::Time_Ms_Text;
    FSMS_En_PhoneNum = false;
    FSMS_En_PW = false;
    FSMS_Password.clear();
    FSMS_EchoSMS = false;
    FCALL_Enable = false;
    FCALL_RingNum = schema::factory::Ring_Number;
    FCALL_HangUp_Ring = schema::factory::Hang_Up_Rings;
    FCALL_AutoHangUp_En = false;
    // Operation 0 is set in the call encoding, so each call action starts as set, but disabled.
    FCALL_AutoHangUp_Op = 0;
    FCALL_AutoHangUp_Op_Pulse = schema::factory::Time_Ms_Text;
    FCALL_UnderRing_En = false;
    FCALL_UnderRing_Op = 0;
    FCALL_UnderRing_Op_Pulse = schema::factory::Time_Ms_Text;
    FCALL_AboveRing_En = false;
    FCALL_AboveRing_Op = 0;
    FCALL_AboveRing_Op_Pulse = schema::factory::Time_Ms_Text;
}

void TDigOut::Cancel_Events(TEvent_Output_List &LE)
{
    while (!LE.empty())
        LE.pop_back();
}

// ---- profiles ---------------------------------------------------------------

TProfile_Weekly::TProfile_Weekly()
{
    Default_Values();
}

void TProfile_Weekly::Default_Values()
{
    FEnable_Profile = false;
    // One loop covers all seven days; fill(false) clears all 48 half-hour slots of each.
    for (TTimeSlots *day : {&Mon_TimeSlot, &Tue_TimeSlot, &Wed_TimeSlot, &Thu_TimeSlot, &Fri_TimeSlot,
                            &Sat_TimeSlot, &Sun_TimeSlot})
        day->fill(false);
}

TProfile_daily::TProfile_daily()
{
    Default_Values();
}

void TProfile_daily::Default_Values()
{
    FEnable_Profile = false;
    TimeSlot.fill(false);
}

// ---- the configuration ------------------------------------------------------

TSMS_Alarm::TSMS_Alarm()
{
    // Every slot is filled here and is only reset later, never replaced, so the rest of the model
    // dereferences the slots without null checks.
    for (auto &p : DI_List)
        p = std::make_unique<TDigInp>();
    for (auto &p : AI_List)
        p = std::make_unique<TAnaInp>();
    for (int i = 0; i < MaxDigOut; ++i)
        DO_List[static_cast<size_t>(i)] = std::make_unique<TDigOut>(i + 1);
    for (auto &p : Weekly_List)
        p = std::make_unique<TProfile_Weekly>();
    for (auto &p : Daily_List)
        p = std::make_unique<TProfile_daily>();
}

TSMS_Alarm::~TSMS_Alarm()
{
    // Each array from its last element to its first.
    const auto release = [](auto &array) {
        // Each reset destroys the part and, through its destructor, every event it owns.
        for (auto it = array.rbegin(); it != array.rend(); ++it)
            it->reset();
    };
    release(DI_List);
    release(AI_List);
    release(DO_List);
    release(Weekly_List);
    release(Daily_List);
}

void TSMS_Alarm::SetTypeDevice(int value)
{
    FTypeDevice = value;
    // Type 1 selects six digital channels each way; any other value falls back to two. The analog
    // count is one either way.
    FNumDigIn = value == 1 ? 6 : 2;
    FNumDigOut = value == 1 ? 6 : 2;
    FNumAnaIn = 1;
}

void TSMS_Alarm::Default_Values()
{
    // Type and counts return to the values SetTypeDevice(0) would give.
    FTypeDevice = 0;
    FNumDigIn = 2;
    FNumAnaIn = 1;
    FNumDigOut = 2;
    FIP1 = schema::factory::IP[0];
    FIP2 = schema::factory::IP[1];
    FIP3 = schema::factory::IP[2];
    FIP4 = schema::factory::IP[3];
    FSM1 = schema::factory::Mask[0];
    FSM2 = schema::factory::Mask[1];
    FSM3 = schema::factory::Mask[2];
    FSM4 = schema::factory::Mask[3];
    FGAT1 = schema::factory::Gateway[0];
    FGAT2 = schema::factory::Gateway[1];
    FGAT3 = schema::factory::Gateway[2];
    FGAT4 = schema::factory::Gateway[3];
    FEnGat = false;
    FPhonePins.clear();
    FEnDayLightSave = false;
    FMaxSMS = schema::factory::Max_SMS;
    FDisableUCS2 = false;
    for (auto &p : Weekly_List)
        p->Default_Values();
    for (auto &p : Daily_List)
        p->Default_Values();
    // The parts' Default_Values leave the lists alone, so each list is emptied explicitly after
    // its owner's settings are reset.
    for (auto &p : DI_List) {
        p->Default_Values();
        TDigInp::Cancel_Events(p->List_Event_From0To1);
        TDigInp::Cancel_Events(p->List_Event_From1To0);
    }
    for (auto &p : AI_List) {
        p->Default_Values();
        TAnaInp::Cancel_Events(p->List_Event_High);
        TAnaInp::Cancel_Events(p->List_Event_Low);
    }
    // Outputs need their number again, so this loop keeps the index rather than using a range
    // loop.
    for (int i = 0; i < MaxDigOut; ++i) {
        TDigOut &out = *DO_List[static_cast<size_t>(i)];
        out.Default_Values(i + 1);
        TDigOut::Cancel_Events(out.List_Event_SMS);
        TDigOut::Cancel_Events(out.List_Event_CALL);
    }
}

bool TryDecimalSetting(const QString &Text, double &Value)
{
    // The first attempt uses TryStrToFloat's own settings; the explicit separators are tried only
    // when it fails.
    if (platform::TryStrToFloat(Text, Value))
        return true;
    platform::TFormatSettings settings = platform::FormatSettings();
    const QChar regional = settings.DecimalSeparator;
    // The regional mark was already tried, so it is skipped. Under a ',' locale, "7.5" fails first
    // and then parses as 7.5 with '.'.
    for (QChar other : {QChar(u'.'), QChar(u',')}) {
        if (other == regional)
            continue;
        settings.DecimalSeparator = other;
        if (platform::TryStrToFloat(Text, Value, settings))
            return true;
    }
    return false;
}

TProgramStrings &ProgramStrings()
{
    // A function-local static, built on the first call and shared by every later caller.
    static TProgramStrings strings;
    return strings;
}
