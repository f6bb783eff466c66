// The profiles panel: three weekly profiles shown one at a time on a shared
// page, and the three daily profiles together on another.

#include "app/UZivezovuradFirmWare.h"

#include "app/WindowBuild.h"

using namespace platform;
using namespace build;

namespace {

// Tab index 3 of CT_Profiles is the daily page. Load_Class_Profile and Save_Class_Profile test for
// it before the weekly range, so it wins even if MaxWeekly were larger than 3.
constexpr int kDailyTab = 3;

// The slots of day d (Monday = 0) of a weekly profile.
TTimeSlots &Day_Slots(TProfile_Weekly &profile, std::size_t d)
{
    // The index d is not range-checked: 0 is Monday and 6 is Sunday, and every caller here loops d
    // from 0 to 6.
    TTimeSlots *const days[7] = {&profile.Mon_TimeSlot, &profile.Tue_TimeSlot, &profile.Wed_TimeSlot,
                                 &profile.Thu_TimeSlot, &profile.Fri_TimeSlot, &profile.Sat_TimeSlot,
                                 &profile.Sun_TimeSlot};
    return *days[d];
}

// Works for any range of check-box pointers, such as a row Pro_Week[d] or Pro_Day[k].
template <class Row> void Set_Row(const Row &boxes, bool checked)
{
    // Only the boxes that change state report a click.
    for (TCheckBox *box : boxes)
        box->SetChecked(checked);
}

} // namespace

// On the daily tab all three daily profiles are loaded together. A weekly tab loads only its own
// profile into the one shared weekly grid. Any other index, including -1, loads nothing and sets
// Last_Profile to -1. The result is always true.
bool TFZivezovuradFirmWare::Load_Class_Profile()
{
    const int t = CT_Profiles->ActiveTabIndex();
    if (t == kDailyTab) {
        TCheckBox *const enables[3] = {CB_Pro_En_Daily1, CB_Pro_En_Daily2, CB_Pro_En_Daily3};
        for (std::size_t k = 0; k < 3; ++k) {
            const TProfile_daily &daily = *SMS_Alarm->Daily_List[k];
            enables[k]->SetChecked(daily.Enable_Profile());
            // Slot s of daily profile k goes into box Pro_Day[k][s].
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

// Mirrors Load_Class_Profile. An index that is neither the daily tab nor a weekly one writes
// nothing, and the result is still true.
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

// One handler serves all ten select buttons, seven weekly and three daily. The sender is compared
// with each of them, and a sender that matches none changes nothing.
void TFZivezovuradFirmWare::Btn_PW_SelectClick(TObject *Sender)
{
    for (std::size_t d = 0; d < 7; ++d)
        if (Sender == Btn_PW_Select[d])
            Set_Row(Pro_Week[d], true);
    for (std::size_t k = 0; k < 3; ++k)
        if (Sender == Btn_PD_Select[k])
            Set_Row(Pro_Day[k], true);
}

// Serves the ten clear buttons in the same way, setting the matched row to unchecked.
void TFZivezovuradFirmWare::Btn_PW_ClearClick(TObject *Sender)
{
    for (std::size_t d = 0; d < 7; ++d)
        if (Sender == Btn_PW_Clear[d])
            Set_Row(Pro_Week[d], false);
    for (std::size_t k = 0; k < 3; ++k)
        if (Sender == Btn_PD_Clear[k])
            Set_Row(Pro_Day[k], false);
}

void TFZivezovuradFirmWare::CT_ProfilesActiveTabChanged(TObject *, TSleekTab *ATab)
{
    // The profile shown so far goes into the model first; the panel has no
    // checks, so this only stops on an error of the commit itself.
    if (!Check_and_Save_Information())
        return;
    // A null tab counts as 0, the first weekly profile.
    const int t = ATab ? ATab->Index() : 0;
    // Index 3 shows the daily panel and every other index shows the weekly one. The tab number
    // passed second is ignored by Profiles_Show_Panel.
    Profiles_Show_Panel(t == kDailyTab ? 1 : 0, t);
    // Reloading runs only after the new page is shown.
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

// ---------------------------------------------------------- building the panel

namespace {

const char *const kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kDayCaptions[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// Slots above which the ten hour labels stand, and their stored captions.
const int kHourSlots[10] = {0, 6, 12, 18, 23, 24, 30, 36, 42, 47};
const char *const kHourCaptions[10] = {"00.00", "03.00", "06.00", "09.00", "11.30",
                                       "12.00", "15.00", "18.00", "21.00", "23.30"};
// The step is the pixel distance between slot boxes. The boxes are also 14 pixels wide, so
// neighbouring boxes touch.
constexpr int kSlotStep = 14;

QString SlotName(const QString &day, int slot)
{
    // Example: day "Mon" and slot 19 give 19/2 = 9 and 19%2 = 1, so the name is "CB_Pro_Mon_0930".
    // Prepare_Profile_CB finds the boxes by this same name.
    return QStringLiteral("CB_Pro_%1_%2%3")
        .arg(day)
        .arg(slot / 2, 2, 10, QLatin1Char('0'))
        .arg(slot % 2 ? QStringLiteral("30") : QStringLiteral("00"));
}

void SlotRow(QWidget *parent, const QString &day, int x, int y)
{
    for (int s = 0; s < TimeSlotCount; ++s) {
        // The boxes are not kept in any member here; they are reached later only by name, through
        // Prepare_Profile_CB.
        auto *box = new TCheckBox(parent);
        box->SetName(SlotName(day, s));
        // Slot s stands at x + 14·s, so slot 12 is 168 pixels right of x.
        box->SetBounds(x + s * kSlotStep, y, 14, 16);
        box->setToolTip(QStringLiteral("%1:%2").arg(s / 2, 2, 10, QLatin1Char('0')).arg(s % 2 ? "30" : "00"));
    }
}

std::array<TLabel *, 10> HourLabels(QWidget *parent, const QString &prefix, int x, int y)
{
    std::array<TLabel *, 10> labels{};
    for (int i = 0; i < 10; ++i) {
        // 11.30 and 12.00 stand on neighbouring slots: one row up, one down.
        const int dy = (i == 4) ? -12 : 0;
        // Each label stands 6 pixels left of its slot's box. For example, label 2 (slot 12) stands
        // at x + 162.
        labels[static_cast<std::size_t>(i)] =
            MakeLabel(parent, QStringLiteral("%1_%2").arg(prefix).arg(i).toLatin1().constData(),
                      QString::fromLatin1(kHourCaptions[i]), x + kHourSlots[i] * kSlotStep - 6, y + dy);
    }
    return labels;
}

} // namespace

void TFZivezovuradFirmWare::Build_Profiles()
{
    TPanel *client = nullptr;
    P_Profiles = MakeWorkPanel(this, "P_Profiles", "L_Title_Profiles", QStringLiteral("Profiles"), L_Title_Profiles, client);
    CT_Profiles = MakeTabs(client, "CT_Profiles",
                           {QStringLiteral("Weekly 1"), QStringLiteral("Weekly 2"), QStringLiteral("Weekly 3"),
                            QStringLiteral("Daily")});
    P_Profiles_Weekly = MakeAligned(client, "P_Profiles_Weekly", alClient, 0);
    P_Profiles_Daily = MakeAligned(client, "P_Profiles_Daily", alClient, 0);
    P_Profiles_Daily->SetVisible(false);

    constexpr int slotsLeft = 100;
    TPanel *p = P_Profiles_Weekly;
    CB_Pro_En_Weekly = MakeCheck(p, "CB_Pro_En_Weekly", QStringLiteral("Enable Profile Weekly "), 16, 10, 300);
    L_PW_Hours = HourLabels(p, QStringLiteral("L_PW_Hour"), slotsLeft, 52);
    for (int d = 0; d < 7; ++d) {
        // Day rows are 34 pixels apart, and the boxes sit 7 pixels below the row's top.
        const int y = 72 + d * 34;
        const QString day = QString::fromLatin1(kDayNames[d]);
        L_PW_Days[static_cast<std::size_t>(d)] =
            MakeLabel(p, QStringLiteral("L_PW_%1").arg(day).toLatin1().constData(), QString::fromLatin1(kDayCaptions[d]), 16, y + 8);
        SlotRow(p, day, slotsLeft, y + 7);
        // The buttons start 10 pixels right of the last slot box.
        const int bx = slotsLeft + TimeSlotCount * kSlotStep + 10;
        Btn_PW_Select[static_cast<std::size_t>(d)] = MakeButton(
            p, QStringLiteral("Btn_PW_%1_Select").arg(day).toLatin1().constData(), QStringLiteral("Select All"), bx, y, 80);
        Btn_PW_Clear[static_cast<std::size_t>(d)] = MakeButton(
            p, QStringLiteral("Btn_PW_%1_Clear").arg(day).toLatin1().constData(), QStringLiteral("Clear All"), bx + 84, y, 80);
    }

    p = P_Profiles_Daily;
    for (int k = 0; k < 3; ++k) {
        // The three daily blocks are 110 pixels apart, each with its own hour labels, box row and
        // buttons.
        const int top = 10 + k * 110;
        TCheckBox *enable = MakeCheck(p, QStringLiteral("CB_Pro_En_Daily%1").arg(k + 1).toLatin1().constData(),
                                      QStringLiteral("Enable Profile Daily %1").arg(k + 1), 16, top, 300);
        (k == 0 ? CB_Pro_En_Daily1 : k == 1 ? CB_Pro_En_Daily2 : CB_Pro_En_Daily3) = enable;
        L_PD_Hours[static_cast<std::size_t>(k)] = HourLabels(p, QStringLiteral("L_PD%1_Hour").arg(k + 1), slotsLeft, top + 42);
        // The daily rows are named "Day1" to "Day3", the same names Prepare_Profile_CB looks up.
        SlotRow(p, QStringLiteral("Day%1").arg(k + 1), slotsLeft, top + 63);
        const int bx = slotsLeft + TimeSlotCount * kSlotStep + 10;
        Btn_PD_Select[static_cast<std::size_t>(k)] = MakeButton(
            p, QStringLiteral("Btn_PD_D%1_Select").arg(k + 1).toLatin1().constData(), QStringLiteral("Select All"), bx, top + 56, 80);
        Btn_PD_Clear[static_cast<std::size_t>(k)] = MakeButton(
            p, QStringLiteral("Btn_PD_D%1_Clear").arg(k + 1).toLatin1().constData(), QStringLiteral("Clear All"), bx + 84, top + 56, 80);
    }
}

// The profile check boxes by day (or daily profile) and slot, found by the
// names the panel gave them.
void TFZivezovuradFirmWare::Prepare_Profile_CB()
{
    // Must run after Build_Profiles has made the boxes. Q_ASSERT stops a debug build on a missing
    // name, but in a release build it is compiled out and a missing box stays null.
    const auto box = [this](const QString &day, int slot) {
        auto *found = FindControl<TCheckBox>(SlotName(day, slot));
        Q_ASSERT(found);
        return found;
    };
    for (int d = 0; d < 7; ++d)
        for (int s = 0; s < TimeSlotCount; ++s)
            Pro_Week[static_cast<std::size_t>(d)][static_cast<std::size_t>(s)] = box(QString::fromLatin1(kDayNames[d]), s);
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < TimeSlotCount; ++s)
            Pro_Day[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] = box(QStringLiteral("Day%1").arg(k + 1), s);
}
