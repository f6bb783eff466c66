// The profiles panel: three weekly profiles shown one at a time on a shared
// page, and the three daily profiles together on another.

#include "app/UZivezovuradFirmWare.h"

using namespace platform;

namespace {

constexpr int kDailyTab = 3;

// The slots of day d (Monday = 0) of a weekly profile.
TTimeSlots &Day_Slots(TProfile_Weekly &profile, std::size_t d)
{
    TTimeSlots *const days[7] = {&profile.Mon_TimeSlot, &profile.Tue_TimeSlot, &profile.Wed_TimeSlot,
                                 &profile.Thu_TimeSlot, &profile.Fri_TimeSlot, &profile.Sat_TimeSlot,
                                 &profile.Sun_TimeSlot};
    return *days[d];
}

template <class Row> void Set_Row(const Row &boxes, bool checked)
{
    // Only the boxes that change state report a click.
    for (TCheckBox *box : boxes)
        box->SetChecked(checked);
}

} // namespace

bool TFZivezovuradFirmWare::Load_Class_Profile()
{
    const int t = CT_Profiles->ActiveTabIndex();
    if (t == kDailyTab) {
        TCheckBox *const enables[3] = {CB_Pro_En_Daily1, CB_Pro_En_Daily2, CB_Pro_En_Daily3};
        for (std::size_t k = 0; k < 3; ++k) {
            const TProfile_daily &daily = *SMS_Alarm->Daily_List[k];
            enables[k]->SetChecked(daily.Enable_Profile());
            for (std::size_t s = 0; s < TimeSlotCount; ++s)
                Pro_Day[k][s]->SetChecked(daily.TimeSlot[s]);
        }
    } else if (t >= 0 && t < TSMS_Alarm::MaxWeekly) {
        TProfile_Weekly &weekly = *SMS_Alarm->Weekly_List[static_cast<std::size_t>(t)];
        CB_Pro_En_Weekly->SetChecked(weekly.Enable_Profile());
        for (std::size_t d = 0; d < 7; ++d)
            for (std::size_t s = 0; s < TimeSlotCount; ++s)
                Pro_Week[d][s]->SetChecked(Day_Slots(weekly, d)[s]);
    } else {
        Last_Profile = -1;
        return true;
    }
    Last_Profile = t;
    return true;
}

bool TFZivezovuradFirmWare::Save_Class_Profile(int Active_Profile)
{
    if (Active_Profile == kDailyTab) {
        const TCheckBox *const enables[3] = {CB_Pro_En_Daily1, CB_Pro_En_Daily2, CB_Pro_En_Daily3};
        for (std::size_t k = 0; k < 3; ++k) {
            TProfile_daily &daily = *SMS_Alarm->Daily_List[k];
            daily.SetEnable_Profile(enables[k]->Checked());
            for (std::size_t s = 0; s < TimeSlotCount; ++s)
                daily.TimeSlot[s] = Pro_Day[k][s]->Checked();
        }
    } else if (Active_Profile >= 0 && Active_Profile < TSMS_Alarm::MaxWeekly) {
        TProfile_Weekly &weekly = *SMS_Alarm->Weekly_List[static_cast<std::size_t>(Active_Profile)];
        weekly.SetEnable_Profile(CB_Pro_En_Weekly->Checked());
        for (std::size_t d = 0; d < 7; ++d)
            for (std::size_t s = 0; s < TimeSlotCount; ++s)
                Day_Slots(weekly, d)[s] = Pro_Week[d][s]->Checked();
    }
    return true;
}

void TFZivezovuradFirmWare::Btn_PW_SelectClick(QObject *Sender)
{
    for (std::size_t d = 0; d < 7; ++d)
        if (Sender == Btn_PW_Select[d])
            Set_Row(Pro_Week[d], true);
    for (std::size_t k = 0; k < 3; ++k)
        if (Sender == Btn_PD_Select[k])
            Set_Row(Pro_Day[k], true);
}

void TFZivezovuradFirmWare::Btn_PW_ClearClick(QObject *Sender)
{
    for (std::size_t d = 0; d < 7; ++d)
        if (Sender == Btn_PW_Clear[d])
            Set_Row(Pro_Week[d], false);
    for (std::size_t k = 0; k < 3; ++k)
        if (Sender == Btn_PD_Clear[k])
            Set_Row(Pro_Day[k], false);
}

void TFZivezovuradFirmWare::CT_ProfilesActiveTabChanged(QObject *, TSleekTab *ATab)
{
    // The profile shown so far goes into the model first; the panel has no
    // checks, so this only stops on an error of the commit itself.
    if (!Check_and_Save_Information())
        return;
    const int t = ATab ? ATab->Index() : 0;
    Profiles_Show_Panel(t == kDailyTab ? 1 : 0, t);
    Load_Information();
}

void TFZivezovuradFirmWare::Profiles_Show_Panel(int index, int)
{
    P_Profiles_Weekly->SetVisible(false);
    P_Profiles_Daily->SetVisible(false);
    TPanel *shown = index == 0 ? P_Profiles_Weekly : P_Profiles_Daily;
    shown->SetAlign(alClient);
    shown->SetVisible(true);
}
