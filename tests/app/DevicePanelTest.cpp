// The device settings panel driven through the window: its checks with
// their exact messages, its commit into the model and Configuration.xml,
// and the device type's channel tabs.

#include "app/ULanguage.h"
#include "platform/core/FormatSettings.h"
#include "tests/app/WindowDriver.h"

using namespace platform;
using testsupport::DialogCall;

namespace {

// Drives the whole window through testsupport::WindowDriver. The message boxes the window raises
// collect in calls, where the tests check their text, type and buttons.
class DevicePanel : public testsupport::WindowDriver {
protected:
    // A project "P" of the given type, open, with the device panel shown.
    std::unique_ptr<TFZivezovuradFirmWare> OpenDevicePanel(int typeDevice = 0)
    {
        // The project and its settings are written before Start, so the window finds them when it
        // opens.
        MakeProject(QStringLiteral("P"), typeDevice);
        WriteSettings(QStringLiteral("P"));
        auto window = Start();
        // Conf_Change starts out false, so a test can see its edits set it.
        Menu(window->L_AS_PhoneSetting);
        EXPECT_TRUE(window->P_Device_Setting->Visible());
        EXPECT_FALSE(window->Conf_Change);
        return window;
    }

    // Every octet, the gateway and Max SMS set to valid values.
    static void FillValid(TFZivezovuradFirmWare &w)
    {
        const std::pair<TEdit *, const char *> boxes[] = {
            {w.E_DS_DevType_IP1, "10"},  {w.E_DS_DevType_IP2, "0"},    {w.E_DS_DevType_IP3, "0"},
            {w.E_DS_DevType_IP4, "7"},   {w.E_DS_DevType_SM1, "255"},  {w.E_DS_DevType_SM2, "255"},
            {w.E_DS_DevType_SM3, "255"}, {w.E_DS_DevType_SM4, "0"},    {w.E_DS_DevType_Gat1, "10"},
            {w.E_DS_DevType_Gat2, "0"},  {w.E_DS_DevType_Gat3, "0"},   {w.E_DS_DevType_Gat4, "1"},
            {w.E_DS_MaxSMS, "100"},
        };
        for (const auto &[box, text] : boxes)
            Fill(box, QString::fromLatin1(text));
    }
};

} // namespace

// Each case starts from a valid form, changes one or two fields and then tries to move to Input
// Setting. A failing case must show exactly one error and keep the panel, while a passing case
// commits its values. Every case runs under both a decimal comma and a decimal point.
TEST_F(DevicePanel, ChecksStopAtTheFirstFailureWithItsMessage)
{
    struct Case {
        const char *what;
        std::function<void(TFZivezovuradFirmWare &)> edit;
        const char *message; // nullptr: the check passes
    };
    // An octet fails when it is empty, outside 0 to 255, contains letters or has a trailing blank.
    // Max SMS is allowed from 0 to 9999.
    const Case cases[] = {
        {"empty IP octet 1", [](auto &w) { Fill(w.E_DS_DevType_IP1, QString()); },
         "Error! IP Address 1 must be between 0 and 255"},
        {"IP octet 1 of 256", [](auto &w) { Fill(w.E_DS_DevType_IP1, QStringLiteral("256")); },
         "Error! IP Address 1 must be between 0 and 255"},
        {"IP octet 3 of -1", [](auto &w) { Fill(w.E_DS_DevType_IP3, QStringLiteral("-1")); },
         "Error! IP Address 3 must be between 0 and 255"},
        {"IP octet 4 of 1a", [](auto &w) { Fill(w.E_DS_DevType_IP4, QStringLiteral("1a")); },
         "Error! IP Address 4 must be between 0 and 255"},
        {"IP octet 2 with a trailing blank", [](auto &w) { Fill(w.E_DS_DevType_IP2, QStringLiteral("1 ")); },
         "Error! IP Address 2 must be between 0 and 255"},
        {"IP octet 2 and mask octet 1 bad: only the first shows",
         [](auto &w) {
             // The mask octet is spoiled first, yet the message shown is the one for the IP octet.
             // The checks follow the panel's field order, not the order of the edits, and they
             // stop at the first failure.
             Fill(w.E_DS_DevType_SM1, QStringLiteral("300"));
             Fill(w.E_DS_DevType_IP2, QStringLiteral("x"));
         },
         "Error! IP Address 2 must be between 0 and 255"},
        {"mask octet 3 of 300", [](auto &w) { Fill(w.E_DS_DevType_SM3, QStringLiteral("300")); },
         "Error! SubNet Mask 3 must be between 0 and 255"},
        {"mask octet 4 of 1.5 (a decimal is no integer)",
         [](auto &w) {
             // "1,5" is a decimal under the comma setting and no number at all under the point
             // setting. Both runs expect the same refusal, so a decimal never passes as an
             // integer.
             w.E_DS_DevType_SM4->setFocus();
             w.E_DS_DevType_SM4->SetText(QStringLiteral("1,5"));
         },
         "Error! SubNet Mask 4 must be between 0 and 255"},
        {"gateway on, octet 1 empty",
         [](auto &w) {
             Tick(w.CB_DS_DevType_Gateway, true);
             Fill(w.E_DS_DevType_Gat1, QString());
         },
         "Error! Gateway 1 must be between 0 and 255"},
        {"gateway on, octet 4 of 256",
         [](auto &w) {
             Tick(w.CB_DS_DevType_Gateway, true);
             Fill(w.E_DS_DevType_Gat4, QStringLiteral("256"));
         },
         "Error! Gateway 4 must be between 0 and 255"},
        {"gateway off: its octets are not checked",
         [](auto &w) {
             // With the gateway unticked, a Gat2 of 999 passes and is still committed as typed,
             // which the else branch checks.
             Tick(w.CB_DS_DevType_Gateway, false);
             Fill(w.E_DS_DevType_Gat2, QStringLiteral("999"));
         },
         nullptr},
        {"empty Max SMS", [](auto &w) { Fill(w.E_DS_MaxSMS, QString()); },
         "Error! Max SMS for day must be between 0 and 9999"},
        {"bounds pass: 0 and 255 octets, 0 and 9999 Max SMS",
         [](auto &w) {
             // The bounds are inclusive: 0 and 255 pass for octets, and 9999 passes for Max SMS.
             Fill(w.E_DS_DevType_IP1, QStringLiteral("0"));
             Fill(w.E_DS_DevType_IP2, QStringLiteral("255"));
             Fill(w.E_DS_MaxSMS, QStringLiteral("9999"));
         },
         nullptr},
        {"Max SMS of 0 passes", [](auto &w) { Fill(w.E_DS_MaxSMS, QStringLiteral("0")); }, nullptr},
    };
    // Running every case under both separators shows that the checks do not depend on the regional
    // decimal setting.
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        const ScopedFormatSettings regional(FormatSettingsWithDecimal(separator));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " with decimal " + QString(separator).toStdString());
            // Each case starts fresh with its own window, so no message or edit carries over from
            // the case before.
            Fresh();
            auto window = OpenDevicePanel();
            FillValid(*window);
            c.edit(*window);
            // Gat2 is read before the panel is left, so it can be compared with what the model
            // holds afterwards.
            const QString typedGat2 = window->E_DS_DevType_Gat2->Text();
            Menu(window->L_AS_InputSetting);
            if (c.message) {
                // ASSERT is used rather than EXPECT because calls[0] is read next.
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].text, QString::fromUtf8(c.message));
                EXPECT_EQ(calls[0].type, mtError);
                EXPECT_EQ(calls[0].buttons, static_cast<TMsgDlgButtons>(mbOK));
                // The panel stays with its edits; the model is untouched.
                EXPECT_TRUE(window->P_Device_Setting->Visible());
                EXPECT_FALSE(window->P_Input_Set->Visible());
                EXPECT_EQ(window->Last_Panel_Open, 5);
                EXPECT_TRUE(window->Conf_Change);
                EXPECT_EQ(window->SMS_Alarm->MaxSMS(), QStringLiteral("3")); // factory value
                EXPECT_EQ(window->SMS_Alarm->IP1(), QStringLiteral("192"));
            } else {
                // If a message appears where none is expected, its text is printed with the
                // failure.
                EXPECT_TRUE(calls.empty()) << (calls.empty() ? "" : calls[0].text.toStdString());
                EXPECT_TRUE(window->P_Input_Set->Visible());
                EXPECT_EQ(window->SMS_Alarm->GAT2(), typedGat2); // committed as typed
                EXPECT_EQ(window->SMS_Alarm->MaxSMS(), window->E_DS_MaxSMS->Text());
            }
        }
    }
}

// A wrong IP octet blocks the switch. Once the value is corrected, the same switch goes through
// and commits it.
TEST_F(DevicePanel, CorrectingTheValueLetsTheSwitchGoAhead)
{
    auto window = OpenDevicePanel();
    Fill(window->E_DS_DevType_IP1, QStringLiteral("300"));
    Menu(window->L_AS_Profiles);
    ASSERT_EQ(calls.size(), 1u);
    // Every entry but About stays blocked while the value is wrong.
    Menu(window->L_File_New);
    Menu(window->L_File_Save);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(window->P_Device_Setting->Visible());
    // Holds when the project file is absent or its stored IP1 is not 300, so the bad value was
    // never saved.
    EXPECT_FALSE(QFileInfo::exists(ProjectFile(QStringLiteral("P"))) &&
                 ReadProject(QStringLiteral("P"))->IP1() == QStringLiteral("300"));
    // 30 is in range, so the switch to Profiles now proceeds with no new message.
    Fill(window->E_DS_DevType_IP1, QStringLiteral("30"));
    Menu(window->L_AS_Profiles);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(window->P_Profiles->Visible());
    EXPECT_EQ(window->SMS_Alarm->IP1(), QStringLiteral("30"));
    EXPECT_FALSE(window->Conf_Change);
}

// Changes fields on two pages of the panel and then leaves it. The test checks the model, the
// channel tabs and the saved file, and then reopens the panel.
TEST_F(DevicePanel, EveryFieldGoesIntoTheModelAndTheFile)
{
    auto window = OpenDevicePanel(0);
    TFZivezovuradFirmWare &w = *window;
    // Loaded from the factory values of the project.
    EXPECT_EQ(w.CB_DS_DevType_TypeDevice->ItemIndex(), 0);
    EXPECT_EQ(w.E_DS_DevType_IP1->Text(), w.SMS_Alarm->IP1());
    EXPECT_EQ(w.E_DS_MaxSMS->Text(), w.SMS_Alarm->MaxSMS());

    FillValid(w);
    // Type index 1 gives a NumDigIn of 6 once committed.
    Choose(w.CB_DS_DevType_TypeDevice, 1);
    Tick(w.CB_DS_DevType_Gateway, true);
    ClickTab(w.CT_DevSet, 1);
    EXPECT_TRUE(w.P_DevSet_PhoneSet->Visible());
    EXPECT_FALSE(w.P_DevSet_DevType->Visible());
    Fill(w.E_DS_Phone_Pin, QStringLiteral("12345678"));
    // The daylight box is flipped from whatever the project held and the result is recorded, so
    // the check works for either starting value.
    Tick(w.CB_DS_Phone_DayLight, !w.CB_DS_Phone_DayLight->Checked());
    const bool dayLight = w.CB_DS_Phone_DayLight->Checked();
    Tick(w.CB_DS_Disable_UCS2, true);
    EXPECT_TRUE(w.Conf_Change);
    // Nothing reaches the model before the panel is left.
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 0);

    // Leaving the panel with valid values commits every field at once and shows no message.
    Menu(w.L_AS_OutputSetting);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(w.Conf_Change);
    const TSMS_Alarm &m = *w.SMS_Alarm;
    EXPECT_EQ(m.TypeDevice(), 1);
    EXPECT_EQ(m.NumDigIn(), 6);
    EXPECT_EQ((QStringList{m.IP1(), m.IP2(), m.IP3(), m.IP4()}), (QStringList{"10", "0", "0", "7"}));
    EXPECT_EQ((QStringList{m.SM1(), m.SM2(), m.SM3(), m.SM4()}), (QStringList{"255", "255", "255", "0"}));
    EXPECT_EQ((QStringList{m.GAT1(), m.GAT2(), m.GAT3(), m.GAT4()}), (QStringList{"10", "0", "0", "1"}));
    EXPECT_TRUE(m.EnGat());
    EXPECT_EQ(m.PhonePins(), QStringLiteral("12345678"));
    EXPECT_EQ(m.EnDayLightSave(), dayLight);
    EXPECT_EQ(m.MaxSMS(), QStringLiteral("100"));
    EXPECT_TRUE(m.DisableUCS2());
    // The channel strips follow the new type at once.
    for (TSleekTabs *strip : {w.CT_InSet_Digital, w.CT_OutSet_Digital})
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(strip->Tabs()[i]->Visible(), i < 6);
    EXPECT_TRUE(w.CT_InSet_Analog->Tabs()[0]->Visible());
    EXPECT_FALSE(w.CT_InSet_Analog->Tabs()[1]->Visible());

    // Saving writes the model to the project file, which is read back here.
    Menu(w.L_File_Save);
    const auto stored = ReadProject(QStringLiteral("P"));
    EXPECT_EQ(stored->TypeDevice(), 1);
    EXPECT_EQ(stored->IP4(), QStringLiteral("7"));
    EXPECT_EQ(stored->GAT4(), QStringLiteral("1"));
    EXPECT_EQ(stored->PhonePins(), QStringLiteral("12345678"));
    EXPECT_EQ(stored->MaxSMS(), QStringLiteral("100"));
    EXPECT_TRUE(stored->DisableUCS2());
    EXPECT_EQ(stored->EnDayLightSave(), dayLight);

    // Shown again, the panel holds the model's values on its first page.
    Menu(w.L_AS_PhoneSetting);
    // Reopening the panel starts it on page 0, whichever page was left open before.
    EXPECT_EQ(w.CT_DevSet->ActiveTabIndex(), 0);
    EXPECT_TRUE(w.P_DevSet_DevType->Visible());
    EXPECT_EQ(w.CB_DS_DevType_TypeDevice->ItemIndex(), 1);
    EXPECT_EQ(w.E_DS_Phone_Pin->Text(), QStringLiteral("12345678"));
    EXPECT_FALSE(w.Conf_Change);
}

// Moving between the panel's own pages runs no check: an IP1 of 999 raises no message and never
// reaches the model.
TEST_F(DevicePanel, PagesSwitchWithoutAnyCheck)
{
    auto window = OpenDevicePanel();
    Fill(window->E_DS_DevType_IP1, QStringLiteral("999"));
    const std::pair<int, TPanel *> pages[] = {{1, window->P_DevSet_PhoneSet},
                                              {2, window->P_DevSet_EMail},
                                              {3, window->P_DevSet_SeverSet},
                                              {0, window->P_DevSet_DevType}};
    for (const auto &[tab, page] : pages) {
        ClickTab(window->CT_DevSet, tab);
        // Only the page belonging to the clicked tab is visible.
        for (TPanel *p : {window->P_DevSet_DevType, window->P_DevSet_PhoneSet, window->P_DevSet_EMail,
                          window->P_DevSet_SeverSet})
            EXPECT_EQ(p->Visible(), p == page);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(window->SMS_Alarm->IP1(), QStringLiteral("192"));
}

TEST_F(DevicePanel, SameTypeAgainChangesNothingAndAHiddenActiveTabGivesWayToTheFirst)
{
    auto window = OpenDevicePanel(1);
    TFZivezovuradFirmWare &w = *window;
    // Sixth digital input on view, then the type goes back to the base device.
    Menu(w.L_AS_InputSetting);
    ClickTab(w.CT_InSet_Digital, 5);
    // With tab 0 of CT_Dig_Ana_Input, the caption names the active digital input, and tab 5 is
    // Digital Input 6.
    ClickTab(w.CT_Dig_Ana_Input, 0);
    EXPECT_EQ(w.L_InSet_Dig_Name->Caption(), QStringLiteral("Digital Input 6"));
    Menu(w.L_AS_OutputSetting);
    ClickTab(w.CT_OutSet_Digital, 4);
    Menu(w.L_AS_PhoneSetting);
    Choose(w.CB_DS_DevType_TypeDevice, 1); // the same type: no change
    Menu(w.L_AS_Profiles);
    EXPECT_EQ(w.CT_InSet_Digital->ActiveTabIndex(), 5);
    EXPECT_TRUE(w.CT_InSet_Digital->Tabs()[5]->Visible());

    Menu(w.L_AS_PhoneSetting);
    // Going back to type 0 hides input tab 5 and output tab 4. Each strip then falls back to tab
    // 0, and the captions name channel 1.
    Choose(w.CB_DS_DevType_TypeDevice, 0);
    Fill(w.E_DS_MaxSMS, QStringLiteral("44")); // committed with the type change
    Menu(w.L_AS_Profiles);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 0);
    EXPECT_EQ(w.SMS_Alarm->MaxSMS(), QStringLiteral("44"));
    EXPECT_EQ(w.CT_InSet_Digital->ActiveTabIndex(), 0);
    EXPECT_EQ(w.CT_OutSet_Digital->ActiveTabIndex(), 0);
    EXPECT_EQ(w.L_InSet_Dig_Name->Caption(), QStringLiteral("Digital Input 1"));
    EXPECT_EQ(w.L_OutSet_D_SMS_Title->Caption(), QStringLiteral("SMS - Digital Output 1"));
    Menu(w.L_AS_InputSetting);
    // Under type 0 the digital input strip shows tabs 0 and 1 but not tab 2.
    EXPECT_TRUE(w.CT_InSet_Digital->Tabs()[1]->Visible());
    EXPECT_FALSE(w.CT_InSet_Digital->Tabs()[2]->Visible());
}
