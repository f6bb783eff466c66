// The profiles panel driven as a user would.

#include "tests/app/PanelsTestSupport.h"

using namespace panels;

namespace {

class ProfilesPanel : public PanelTest {
protected:
    // Opens the profiles panel through its menu entry, where Last_Panel_Open reads 8.
    TFZivezovuradFirmWare &Open()
    {
        Start();
        Menu(window->P_AS_Profiles);
        EXPECT_TRUE(window->P_Profiles->Visible());
        EXPECT_EQ(window->Last_Panel_Open, 8);
        return *window;
    }
    // Ticked ticked of a row of boxes.
    template <class Row> static std::vector<int> Ticked(const Row &row)
    {
        // Indices of the checked boxes in order; for example, boxes 0 and 5 checked give {0, 5}.
        std::vector<int> ticked;
        for (std::size_t s = 0; s < row.size(); ++s)
            if (row[s]->Checked())
                ticked.push_back(static_cast<int>(s));
        return ticked;
    }
    // Same index list for the model's stored slots, reading each element as true or false, so the
    // boxes and the model are compared in one vector form.
    static std::vector<int> Ticked(const TTimeSlots &row)
    {
        std::vector<int> ticked;
        for (std::size_t s = 0; s < row.size(); ++s)
            if (row[s])
                ticked.push_back(static_cast<int>(s));
        return ticked;
    }
    // Every index from 0 to TimeSlotCount - 1, which is what a Select button should leave ticked.
    static std::vector<int> All()
    {
        std::vector<int> ticked;
        for (int s = 0; s < TimeSlotCount; ++s)
            ticked.push_back(s);
        return ticked;
    }
};

} // namespace

TEST_F(ProfilesPanel, WeeklyProfilesShareOnePage)
{
    Open();
    auto &w = *window;
    EXPECT_TRUE(w.P_Profiles_Weekly->Visible());
    EXPECT_FALSE(w.P_Profiles_Daily->Visible());
    EXPECT_EQ(w.Last_Profile, 0);
    Tick(w.CB_Pro_En_Weekly);
    Tick(w.Pro_Week[0][16]); // Monday 08:00
    Tick(w.Pro_Week[6][47]); // Sunday 23:30
    EXPECT_TRUE(w.Conf_Change);

    // Switching to tab 1 commits the boxes into Weekly_List[0] and refills the page from
    // Weekly_List[1], so the checks on first read the model, not the boxes.
    ClickTab(w.CT_Profiles, 1);
    EXPECT_EQ(w.Last_Profile, 1);
    const TProfile_Weekly &first = *w.SMS_Alarm->Weekly_List[0];
    EXPECT_TRUE(first.Enable_Profile());
    EXPECT_EQ(Ticked(first.Mon_TimeSlot), std::vector<int>{16});
    EXPECT_EQ(Ticked(first.Sun_TimeSlot), std::vector<int>{47});
    EXPECT_TRUE(Ticked(first.Tue_TimeSlot).empty());
    // Weekly 2 shows its own (empty) ticked.
    EXPECT_FALSE(w.CB_Pro_En_Weekly->Checked());
    for (const auto &day : w.Pro_Week)
        EXPECT_TRUE(Ticked(day).empty());
    EXPECT_TRUE(w.Conf_Change); // the boxes changed state while filling
    Tick(w.Pro_Week[2][0]);

    ClickTab(w.CT_Profiles, 0);
    // Back on tab 0, Weekly 1's boxes return without the Wednesday tick, which was committed to
    // Weekly_List[1] by this switch.
    EXPECT_EQ(Ticked(w.Pro_Week[0]), std::vector<int>{16});
    EXPECT_EQ(Ticked(w.Pro_Week[2]), std::vector<int>{});
    EXPECT_EQ(Ticked(w.SMS_Alarm->Weekly_List[1]->Wed_TimeSlot), std::vector<int>{0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProfilesPanel, SameContentsLeaveTheFlagClear)
{
    Open();
    auto &w = *window;
    // Weekly 1 and Weekly 2 both at factory values: the commit clears the
    // flag, filling Weekly 2 changes no box.
    Tick(w.Pro_Week[1][1]);
    // Ticking and unticking leaves the boxes as they were, but the flag is set by the state
    // changes.
    Tick(w.Pro_Week[1][1], false);
    EXPECT_TRUE(w.Conf_Change);
    ClickTab(w.CT_Profiles, 1);
    // The commit finds the same contents in the model and clears the flag.
    EXPECT_FALSE(w.Conf_Change);
}

TEST_F(ProfilesPanel, SelectAndClearOneRow)
{
    Open();
    auto &w = *window;
    EXPECT_FALSE(w.Conf_Change);
    // Select fills only Monday's row and leaves the enable box alone.
    Press(w.Btn_PW_Select[0]);
    EXPECT_TRUE(w.Conf_Change);
    EXPECT_EQ(Ticked(w.Pro_Week[0]), All());
    for (std::size_t d = 1; d < 7; ++d)
        EXPECT_TRUE(Ticked(w.Pro_Week[d]).empty()) << d;
    EXPECT_FALSE(w.CB_Pro_En_Weekly->Checked());
    Press(w.Btn_PW_Select[4]);
    // Clearing Monday leaves Friday's full row from the Select on row 4 untouched.
    Press(w.Btn_PW_Clear[0]);
    EXPECT_TRUE(Ticked(w.Pro_Week[0]).empty());
    EXPECT_EQ(Ticked(w.Pro_Week[4]), All());

    ClickTab(w.CT_Profiles, 3);
    EXPECT_TRUE(w.P_Profiles_Daily->Visible());
    EXPECT_FALSE(w.P_Profiles_Weekly->Visible());
    // Moving to the daily tab committed Weekly 1, so the model now holds the full Friday row.
    EXPECT_EQ(Ticked(w.SMS_Alarm->Weekly_List[0]->Fri_TimeSlot), All());
    for (std::size_t k = 0; k < 3; ++k)
        Press(w.Btn_PD_Select[k]);
    Press(w.Btn_PD_Clear[1]);
    EXPECT_EQ(Ticked(w.Pro_Day[0]), All());
    EXPECT_TRUE(Ticked(w.Pro_Day[1]).empty());
    EXPECT_EQ(Ticked(w.Pro_Day[2]), All());

    // A press that changes nothing is no edit.
    Menu(w.P_AS_Profiles); // commits, shows Weekly 1
    ClickTab(w.CT_Profiles, 3);
    EXPECT_FALSE(w.Conf_Change);
    // Daily row 0 is already full, so this Select changes no box and the flag stays clear.
    Press(w.Btn_PD_Select[0]);
    EXPECT_FALSE(w.Conf_Change);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProfilesPanel, EveryProfileReachesTheProjectFile)
{
    Open();
    auto &w = *window;
    // Weekly tab t gets enable on unless t is 1, plus day t slot 10 + t and Sunday slot t; for t =
    // 2 that is Wednesday slot 12 and Sunday slot 2.
    for (int t = 0; t < 3; ++t) {
        ClickTab(w.CT_Profiles, t);
        Tick(w.CB_Pro_En_Weekly, t != 1);
        Tick(w.Pro_Week[static_cast<std::size_t>(t)][static_cast<std::size_t>(10 + t)]);
        Tick(w.Pro_Week[6][static_cast<std::size_t>(t)]);
    }
    ClickTab(w.CT_Profiles, 3);
    Tick(w.CB_Pro_En_Daily1);
    Tick(w.CB_Pro_En_Daily3);
    Tick(w.Pro_Day[0][0]);
    Tick(w.Pro_Day[1][24]);
    Tick(w.Pro_Day[2][47]);
    Save();
    EXPECT_TRUE(calls.empty());

    // Saved loads the project file into a fresh model that starts from factory values.
    auto saved = Saved();
    for (int t = 0; t < 3; ++t) {
        const TProfile_Weekly &p = *saved->Weekly_List[static_cast<std::size_t>(t)];
        EXPECT_EQ(p.Enable_Profile(), t != 1) << t;
        const TTimeSlots *days[7] = {&p.Mon_TimeSlot, &p.Tue_TimeSlot, &p.Wed_TimeSlot, &p.Thu_TimeSlot,
                                     &p.Fri_TimeSlot, &p.Sat_TimeSlot, &p.Sun_TimeSlot};
        // Only days 0 to 5 are checked here, since Sunday holds slot t in every profile; for t =
        // 0, Monday has {10} and the others are empty.
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(Ticked(*days[d]), d == t ? std::vector<int>{10 + t} : std::vector<int>{}) << t << " " << d;
        EXPECT_EQ(Ticked(p.Sun_TimeSlot), std::vector<int>{t});
    }
    EXPECT_TRUE(saved->Daily_List[0]->Enable_Profile());
    EXPECT_FALSE(saved->Daily_List[1]->Enable_Profile());
    EXPECT_TRUE(saved->Daily_List[2]->Enable_Profile());
    EXPECT_EQ(Ticked(saved->Daily_List[0]->TimeSlot), std::vector<int>{0});
    // Daily 2 stays disabled yet its slot 24 is saved, so slots are stored whatever the enable
    // flag.
    EXPECT_EQ(Ticked(saved->Daily_List[1]->TimeSlot), std::vector<int>{24});
    EXPECT_EQ(Ticked(saved->Daily_List[2]->TimeSlot), std::vector<int>{47});

    // Shown again: the page of Weekly 1 with its ticked.
    Menu(w.P_AS_PhoneSetting);
    Menu(w.P_AS_Profiles);
    EXPECT_EQ(w.CT_Profiles->ActiveTabIndex(), 0);
    EXPECT_TRUE(w.P_Profiles_Weekly->Visible());
    EXPECT_EQ(Ticked(w.Pro_Week[0]), std::vector<int>{10});
}
