// The device settings panel: device type, network addresses and phone
// settings, checked and committed together whichever page is on view.

#include "app/UZivezovuradFirmWare.h"

#include "app/WindowBuild.h"

#include "app/ULanguage.h"

using namespace platform;
using namespace build;

namespace {

} // namespace

// Copies each device setting from SMS_Alarm into its control, whichever page is shown. The stored
// type is used directly as the list index, so 0 selects the base device and 1 the expansion model.
bool TFZivezovuradFirmWare::Load_Class_Device_Setting()
{
    TSMS_Alarm &m = *SMS_Alarm;
    CB_DS_DevType_TypeDevice->SetItemIndex(m.TypeDevice());
    E_DS_DevType_IP1->SetText(m.IP1());
    E_DS_DevType_IP2->SetText(m.IP2());
    E_DS_DevType_IP3->SetText(m.IP3());
    E_DS_DevType_IP4->SetText(m.IP4());
    E_DS_DevType_SM1->SetText(m.SM1());
    E_DS_DevType_SM2->SetText(m.SM2());
    E_DS_DevType_SM3->SetText(m.SM3());
    E_DS_DevType_SM4->SetText(m.SM4());
    CB_DS_DevType_Gateway->SetChecked(m.EnGat());
    E_DS_DevType_Gat1->SetText(m.GAT1());
    E_DS_DevType_Gat2->SetText(m.GAT2());
    E_DS_DevType_Gat3->SetText(m.GAT3());
    E_DS_DevType_Gat4->SetText(m.GAT4());
    E_DS_Phone_Pin->SetText(m.PhonePins());
    CB_DS_Phone_DayLight->SetChecked(m.EnDayLightSave());
    E_DS_MaxSMS->SetText(m.MaxSMS());
    CB_DS_Disable_UCS2->SetChecked(m.DisableUCS2());
    return true;
}

// Each entry pairs a box with its upper bound and the text number of its error. The boxes are
// checked in list order, and the first failure shows its text and stops the check.
bool TFZivezovuradFirmWare::Check_Device_Setting()
{
    struct Range {
        const TEdit *box;
        int max;
        int text;
    };
    std::vector<Range> checks = {
        {E_DS_DevType_IP1, 255, 313}, {E_DS_DevType_IP2, 255, 314}, {E_DS_DevType_IP3, 255, 315},
        {E_DS_DevType_IP4, 255, 316}, {E_DS_DevType_SM1, 255, 317}, {E_DS_DevType_SM2, 255, 318},
        {E_DS_DevType_SM3, 255, 319}, {E_DS_DevType_SM4, 255, 320},
    };
    // The gateway octets count only while the gateway is switched on.
    if (CB_DS_DevType_Gateway->Checked())
        checks.insert(checks.end(), {{E_DS_DevType_Gat1, 255, 321},
                                     {E_DS_DevType_Gat2, 255, 322},
                                     {E_DS_DevType_Gat3, 255, 323},
                                     {E_DS_DevType_Gat4, 255, 324}});
    // Allows up to 9999, the most the four-character box can hold.
    checks.push_back({E_DS_MaxSMS, 9999, 326});
    for (const Range &c : checks) {
        // For example, "256" in the second address box gives 256, which is above 255, so T(314) is
        // shown and nothing after it is checked.
        const int value = Text_To_Int(c.box->Text());
        if (value < 0 || value > c.max) {
            Show_Check_Error(T(c.text));
            return false;
        }
    }
    return true;
}

// Writes the controls back without checking anything. The text goes into SMS_Alarm as typed.
bool TFZivezovuradFirmWare::Save_Class_Device_Setting()
{
    TSMS_Alarm &m = *SMS_Alarm;
    const int type = CB_DS_DevType_TypeDevice->ItemIndex();
    // An index of -1 (nothing chosen) or the current type leaves the type alone. Only a real
    // change rebuilds the tabs through Prepare_Tabs.
    if (type >= 0 && type != m.TypeDevice()) {
        m.SetTypeDevice(type);
        Prepare_Tabs();
    }
    m.SetIP1(E_DS_DevType_IP1->Text());
    m.SetIP2(E_DS_DevType_IP2->Text());
    m.SetIP3(E_DS_DevType_IP3->Text());
    m.SetIP4(E_DS_DevType_IP4->Text());
    m.SetSM1(E_DS_DevType_SM1->Text());
    m.SetSM2(E_DS_DevType_SM2->Text());
    m.SetSM3(E_DS_DevType_SM3->Text());
    m.SetSM4(E_DS_DevType_SM4->Text());
    // The gateway octets are stored even while the gateway is off, so their text is kept for when
    // it is switched on again.
    m.SetEnGat(CB_DS_DevType_Gateway->Checked());
    m.SetGAT1(E_DS_DevType_Gat1->Text());
    m.SetGAT2(E_DS_DevType_Gat2->Text());
    m.SetGAT3(E_DS_DevType_Gat3->Text());
    m.SetGAT4(E_DS_DevType_Gat4->Text());
    m.SetPhonePins(E_DS_Phone_Pin->Text());
    m.SetEnDayLightSave(CB_DS_Phone_DayLight->Checked());
    m.SetMaxSMS(E_DS_MaxSMS->Text());
    m.SetDisableUCS2(CB_DS_Disable_UCS2->Checked());
    return true;
}

void TFZivezovuradFirmWare::DevSet_Show_Panel(int index)
{
    // The array's order matches the tab order built in Build_Device_Setting.
    const std::array<TPanel *, 4> pages = {P_DevSet_DevType, P_DevSet_PhoneSet, P_DevSet_EMail, P_DevSet_SeverSet};
    for (TPanel *page : pages)
        page->SetVisible(false);
    // Indexes 0 to 2 pick their own page. Any other value, such as -1 or 3, shows the Server
    // Setting page.
    TPanel *chosen = pages[static_cast<std::size_t>(index >= 0 && index <= 2 ? index : 3)];
    chosen->SetAlign(alClient);
    chosen->SetVisible(true);
}

void TFZivezovuradFirmWare::CT_DevSetActiveTabChanged(TObject *, TSleekTab *ATab)
{
    // With no tab given, the first page is shown.
    DevSet_Show_Panel(ATab ? ATab->Index() : 0);
}

// ---------------------------------------------------------- building the panel

void TFZivezovuradFirmWare::Build_Device_Setting()
{
    TPanel *client = nullptr;
    P_Device_Setting = MakeWorkPanel(this, "P_Device_Setting", "L_Title_DevSet", QStringLiteral("Device Setting"),
                                     L_Title_DevSet, client);
    CT_DevSet = MakeTabs(client, "CT_DevSet",
                         {QStringLiteral("Device Type"), QStringLiteral("Phone Setting"), QStringLiteral("E-Mail Server"),
                          QStringLiteral("Server Setting")});
    // Only the changing event is wired here. It receives the old and new tab and a flag passed by
    // reference.
    CT_DevSet->OnActiveTabChanging = [this](TObject *s, TSleekTab *o, TSleekTab *n, bool &a) {
        CT_DevSetActiveTabChanging(s, o, n, a);
    };
    P_DevSet_DevType = MakeAligned(client, "P_DevSet_DevType", alClient, 0);
    P_DevSet_PhoneSet = MakeAligned(client, "P_DevSet_PhoneSet", alClient, 0);
    P_DevSet_EMail = MakeAligned(client, "P_DevSet_EMail", alClient, 0);
    P_DevSet_SeverSet = MakeAligned(client, "P_DevSet_SeverSet", alClient, 0);
    // Only the Device Type page starts visible, matching the first tab.
    P_DevSet_PhoneSet->SetVisible(false);
    P_DevSet_EMail->SetVisible(false);
    P_DevSet_SeverSet->SetVisible(false);

    TPanel *p = P_DevSet_DevType;
    L_DS_DevType_TypeDevice = MakeLabel(p, "L_DS_DevType_TypeDevice", QStringLiteral("Select the Type of Device"), 16, 16);
    // The item order is the device type value: 0 is the base device, 1 the base with expansion.
    CB_DS_DevType_TypeDevice = MakeList(p, "CB_DS_DevType_TypeDevice",
                                        {QStringLiteral("Base Device (2DI + 2DO + 1AI)"),
                                         QStringLiteral("Base + Expansion 4DI4DO (6DI + 6DO + 1AI)")},
                                        16, 36, 320);
    L_DS_DevType_IPAdd = MakeLabel(p, "L_DS_DevType_IPAdd", QStringLiteral("IP Address"), 16, 76);
    // Made at 0,0. AddressBoxes places each group of four and adds its dots.
    E_DS_DevType_IP1 = MakeEdit(p, "E_DS_DevType_IP1", 0, 0, 40);
    E_DS_DevType_IP2 = MakeEdit(p, "E_DS_DevType_IP2", 0, 0, 40);
    E_DS_DevType_IP3 = MakeEdit(p, "E_DS_DevType_IP3", 0, 0, 40);
    E_DS_DevType_IP4 = MakeEdit(p, "E_DS_DevType_IP4", 0, 0, 40);
    AddressBoxes(p, {E_DS_DevType_IP1, E_DS_DevType_IP2, E_DS_DevType_IP3, E_DS_DevType_IP4}, "L_DS_IP_Dot", 160, 72);
    L_DS_DevType_SubNet = MakeLabel(p, "L_DS_DevType_SubNet", QStringLiteral("SubNet Mask"), 16, 108);
    E_DS_DevType_SM1 = MakeEdit(p, "E_DS_DevType_SM1", 0, 0, 40);
    E_DS_DevType_SM2 = MakeEdit(p, "E_DS_DevType_SM2", 0, 0, 40);
    E_DS_DevType_SM3 = MakeEdit(p, "E_DS_DevType_SM3", 0, 0, 40);
    E_DS_DevType_SM4 = MakeEdit(p, "E_DS_DevType_SM4", 0, 0, 40);
    AddressBoxes(p, {E_DS_DevType_SM1, E_DS_DevType_SM2, E_DS_DevType_SM3, E_DS_DevType_SM4}, "L_DS_SM_Dot", 160, 104);
    CB_DS_DevType_Gateway = MakeCheck(p, "CB_DS_DevType_Gateway", QStringLiteral("Gateway"), 16, 138, 140);
    E_DS_DevType_Gat1 = MakeEdit(p, "E_DS_DevType_Gat1", 0, 0, 40);
    E_DS_DevType_Gat2 = MakeEdit(p, "E_DS_DevType_Gat2", 0, 0, 40);
    E_DS_DevType_Gat3 = MakeEdit(p, "E_DS_DevType_Gat3", 0, 0, 40);
    E_DS_DevType_Gat4 = MakeEdit(p, "E_DS_DevType_Gat4", 0, 0, 40);
    AddressBoxes(p, {E_DS_DevType_Gat1, E_DS_DevType_Gat2, E_DS_DevType_Gat3, E_DS_DevType_Gat4}, "L_DS_Gat_Dot", 160, 136);

    p = P_DevSet_PhoneSet;
    L_DS_Phone_Pin = MakeLabel(p, "L_DS_Phone_Pin", QStringLiteral("Insert the PIN Code"), 16, 20);
    E_DS_Phone_Pin = MakeEdit(p, "E_DS_Phone_Pin", 200, 16, 100);
    // At most eight characters, digits only.
    E_DS_Phone_Pin->SetMaxLength(8);
    E_DS_Phone_Pin->SetNumbersOnly(true);
    CB_DS_Phone_DayLight = MakeCheck(p, "CB_DS_Phone_DayLight",
                                     QStringLiteral("Enable automatic switch in \"daylight saving time\" and beck (Only for Europe)"),
                                     16, 52, 560);
    L_DS_MaxSMS = MakeLabel(p, "L_DS_MaxSMS", QStringLiteral("Max SMS for day"), 16, 88);
    E_DS_MaxSMS = MakeEdit(p, "E_DS_MaxSMS", 200, 84, 60);
    // Four digits, in step with the 9999 limit in Check_Device_Setting.
    E_DS_MaxSMS->SetMaxLength(4);
    E_DS_MaxSMS->SetNumbersOnly(true);
    CB_DS_Disable_UCS2 = MakeCheck(p, "CB_DS_Disable_UCS2", QStringLiteral("Disable UCS2 Encoding for Strings"), 16, 120, 400);

    // The two last pages hold only a title label here.
    L_DS_EMail_SMTP = MakeLabel(P_DevSet_EMail, "L_DS_EMail_SMTP", QStringLiteral("Server SMTP"), 16, 20);
    L_DS_Server_Sett = MakeLabel(P_DevSet_SeverSet, "L_DS_Server_Sett", QStringLiteral("Server Setting"), 16, 20);
}
