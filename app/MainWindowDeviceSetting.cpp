// The device settings panel: device type, network addresses and phone
// settings, checked and committed together whichever page is on view.

#include "app/UZivezovuradFirmWare.h"

#include "app/ULanguage.h"

using namespace platform;

namespace {

QString T(int n) { return Lang_Text(n); }

} // namespace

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
    checks.push_back({E_DS_MaxSMS, 9999, 326});
    for (const Range &c : checks) {
        const int value = Text_To_Int(c.box->Text());
        if (value < 0 || value > c.max) {
            Show_Check_Error(T(c.text));
            return false;
        }
    }
    return true;
}

bool TFZivezovuradFirmWare::Save_Class_Device_Setting()
{
    TSMS_Alarm &m = *SMS_Alarm;
    const int type = CB_DS_DevType_TypeDevice->ItemIndex();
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
    const std::array<TPanel *, 4> pages = {P_DevSet_DevType, P_DevSet_PhoneSet, P_DevSet_EMail, P_DevSet_SeverSet};
    for (TPanel *page : pages)
        page->SetVisible(false);
    TPanel *chosen = pages[static_cast<std::size_t>(index >= 0 && index <= 2 ? index : 3)];
    chosen->SetAlign(alClient);
    chosen->SetVisible(true);
}

void TFZivezovuradFirmWare::CT_DevSetActiveTabChanged(QObject *, TSleekTab *ATab)
{
    DevSet_Show_Panel(ATab ? ATab->Index() : 0);
}
