// The main window's device status and clock requests, device update and
// About box.

#include "app/MainWindowDevice.h"

#include "app/UAbout.h"
#include "app/ULanguage.h"
#include "app/UZivezovuradFirmWare.h"

#include "app/WindowBuild.h"
#include "config/USaveBincc.h"
#include "serial/CommInt.h"

#include <QDir>

using namespace platform;
using namespace build;

namespace {

// Label captions treat "&" as an accelerator mark; a reply is shown as it is.
QString literalCaption(const QString &text)
{
    QString caption = text;
    // Each "&" becomes "&&", which a label draws as one ampersand, so a reply such as "R&D" is
    // shown as "R&D" and not as "RD" with an underlined D.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

} // namespace

// ---------------------------------------------------------------- parts

TWindowDevice::TWindowDevice(TFZivezovuradFirmWare &window) : m_window(window)
{
    // Comm1 is parented to the window, which owns it. Port wraps it and Link is handed Port's raw
    // pointer, so these three must be made in this order.
    Comm1 = new serial::TComm(&window);
    Comm1->setObjectName(QStringLiteral("Comm1"));
    Port = std::make_unique<TCommSerialPort>(*Comm1);
    // Activity is declared before Link, so it already exists when its reference is handed over
    // here. The same Activity later goes to the update flow, so link and flow share one activity
    // object, and Device_Busy reads that object.
    Link = std::make_unique<TDeviceLink>(Activity, window, Port.get());

    // The link reports through these callbacks instead of touching widgets: replies go to the two
    // status labels, errors to a modal box, and an address it settles on into PS().Last_IP.
    TDeviceLink::TView view;
    view.SetDateTimeText = [&window](const QString &text) {
        window.L_DT_Status_DT_Value->SetCaption(literalCaption(text));
    };
    view.SetStatusText = [&window](const QString &text) {
        window.L_DT_Status_Firmware_Value->SetCaption(literalCaption(text));
    };
    view.ShowError = [](const QString &text) { MessageDlg(text, mtError, mbOK); };
    // Decode_IP_Address later reads this value back into either panel's address boxes.
    view.RememberAddress = [](const QString &address) { PS().Last_IP = address; };
    Link->SetView(view);

    // The window's timer component drives the serial poll.
    TTimer *timer = window.TimerSer;
    // The link gets start, stop and is-running as three functions over TimerSer, so it never holds
    // the timer itself.
    Link->SetPollTimer({[timer] { timer->SetEnabled(true); }, [timer] { timer->SetEnabled(false); },
                        [timer] { return timer->Enabled(); }});
    // Each tick goes through the window's TimerSerTimer and on to Link->TimerSerTimer, so the poll
    // runs on the window's own timer.
    timer->OnTimer = [&window](TObject *s) { window.TimerSerTimer(s); };

    // The panels only gather pointers to controls made by Build_DateTime and Build_Update, so
    // those must have run before this constructor.
    DateTimePanel.Type = window.CB_Type_DataTime;
    DateTimePanel.Caption = window.L_DTS_IP_COM;
    DateTimePanel.Octets = {window.E_DTS_IP1, window.E_DTS_IP2, window.E_DTS_IP3, window.E_DTS_IP4};
    UpdatePanel.Type = window.CB_Type_Update;
    UpdatePanel.Caption = window.L_IP_COM;
    UpdatePanel.Octets = {window.E_UD_IP1, window.E_UD_IP2, window.E_UD_IP3, window.E_UD_IP4};
    // The three dots between the four octets are found by name, L_DTS_IP_Dot1 to 3 and
    // L_UD_IP_Dot1 to 3. These names come from the dot prefixes that Build_DateTime and
    // Build_Update pass to MakeConnectionBlock.
    for (int i = 0; i < 3; ++i) {
        DateTimePanel.Dots[static_cast<size_t>(i)] =
            window.FindControl<TLabel>(QStringLiteral("L_DTS_IP_Dot%1").arg(i + 1));
        UpdatePanel.Dots[static_cast<size_t>(i)] =
            window.FindControl<TLabel>(QStringLiteral("L_UD_IP_Dot%1").arg(i + 1));
    }
    DateTimePanel.PortList = window.CB_DTS_COM_List;
    DateTimePanel.Refresh = window.Btn_DTS_COM_Update;
    UpdatePanel.PortList = window.CB_COM_List;
    UpdatePanel.Refresh = window.Btn_COM_Update;
    // The port list takes the place of the address boxes of this layout.
    for (TConnectionControls *panel : {&DateTimePanel, &UpdatePanel}) {
        panel->PortLeft = panel->PortList->Left();
        panel->RefreshLeft = panel->Refresh->Left();
    }
    // The clock order is day, month, year, hour, minute, second, and Read_Clock and
    // Update_DataTime_Label receive it in that order. On screen the boxes run hh, mm, ss, dd, mm,
    // yy.
    Clock = {window.E_SetDT_dd, window.E_SetDT_mo, window.E_SetDT_yy,
             window.E_SetDT_hh, window.E_SetDT_mi, window.E_SetDT_ss};

    // Builds Update last, since it needs Activity, m_prober and the window's data.
    SetUpdateServices(TWaitServices::System());
}

TWindowDevice::~TWindowDevice() = default;

// Each call replaces Update with a new flow. Both services capture the window by reference and run
// only when the flow calls them. The flow gets m_prober, which forwards to whatever Prober points
// at when Echo is called, so Prober can still be changed after this.
void TWindowDevice::SetUpdateServices(TWaitServices wait, TEchoTestLimits echoLimits, TUpdaterLimits updaterLimits)
{
    TFZivezovuradFirmWare &window = m_window;
    TDeviceUpdate::TServices services;
    services.SaveConfiguration = [&window](const QString &fileName) {
        // Throwing here stops the save before anything is written. Btn_Update_DeviceClick asks
        // Confirm_Replace_Unreadable before it starts an update.
        if (window.Conf_Unreadable) // never saved over unasked
            throw platform::Exception(Lang_Text(19));
        window.SMS_Alarm->SaveConfiguration(fileName, window.XML2, window.Conf_Change);
    };
    // The flow calls this with the project folder. The banks are compiled from XML2, the same data
    // SaveConfiguration writes.
    services.CompileBanks = [&window](const QString &projectFolder) {
        TBankCompiler compiler(window.XML2, projectFolder);
        compiler.Compile_Configuration();
        compiler.Save_Bank_Files();
    };
    // XML1 is passed to the flow directly, while XML2 is used by the two services above.
    Update = std::make_unique<TDeviceUpdate>(Activity, window, window.XML1, services, m_prober, std::move(wait),
                                             echoLimits, updaterLimits);
}

// Must run after the layout is built, since TWindowDevice reads its controls. Both type lists
// share one handler, which tells them apart by Sender. Both refresh buttons also share one
// handler, which refreshes both port lists.
void TFZivezovuradFirmWare::Build_Device()
{
    m_device = std::make_unique<TWindowDevice>(*this);
    Btn_DT_ReadStatusDevice->OnClick = [this](TObject *s) { Btn_DT_ReadStatusDeviceClick(s); };
    Btn_DT_SetDateTime->OnClick = [this](TObject *s) { Btn_DT_SetDateTimeClick(s); };
    Btn_DT_UpdateDateTime->OnClick = [this](TObject *s) { Btn_DT_UpdateDateTimeClick(s); };
    Btn_Update_Device->OnClick = [this](TObject *s) { Btn_Update_DeviceClick(s); };
    CB_Type_Update->OnChange = [this](TObject *s) { CB_Type_UpdateChange(s); };
    CB_Type_DataTime->OnChange = [this](TObject *s) { CB_Type_UpdateChange(s); };
    Btn_COM_Update->OnClick = [this](TObject *s) { Btn_COM_UpdateClick(s); };
    Btn_DTS_COM_Update->OnClick = [this](TObject *s) { Btn_COM_UpdateClick(s); };
}

bool TFZivezovuradFirmWare::Device_Busy() const
{
    // Returns false before Build_Device has made m_device, so callers can ask at any time.
    return m_device && m_device->Activity.Busy();
}

// ---------------------------------------------------------- date and time

void TFZivezovuradFirmWare::Btn_DT_ReadStatusDeviceClick(TObject *)
{
    TWindowDevice &d = Device();
    // The date-time panel supplies the connection: Ethernet octets, or USB with the port text as
    // typed or chosen.
    d.Link->Read_Status(Is_Usb(d.DateTimePanel), Read_Octets(d.DateTimePanel), CB_DTS_COM_List->Text());
}

void TFZivezovuradFirmWare::Btn_DT_SetDateTimeClick(TObject *)
{
    TWindowDevice &d = Device();
    // Uses the same connection as Read_Status, plus the six clock boxes in day, month, year, hour,
    // minute, second order.
    d.Link->Set_Date_Time(Is_Usb(d.DateTimePanel), Read_Octets(d.DateTimePanel), CB_DTS_COM_List->Text(),
                          Read_Clock(d.Clock));
}

void TFZivezovuradFirmWare::Btn_DT_UpdateDateTimeClick(TObject *)
{
    Update_DataTime_Label();
}

void TFZivezovuradFirmWare::Update_DataTime_Label()
{
    ::Update_DataTime_Label(Device().Clock);
}

void TFZivezovuradFirmWare::TimerSerTimer(TObject *)
{
    Device().Link->TimerSerTimer();
}

void TFZivezovuradFirmWare::Decode_IP_Address(int index)
{
    // Index 0 fills the date-time panel and 1 the update panel, both from the last remembered
    // address. Any other index does nothing.
    if (index == 0)
        ::Decode_IP_Address(Device().DateTimePanel, PS().Last_IP);
    else if (index == 1)
        ::Decode_IP_Address(Device().UpdatePanel, PS().Last_IP);
}

// ---------------------------------------------------------------- update

void TFZivezovuradFirmWare::CB_Type_UpdateChange(TObject *Sender)
{
    TWindowDevice &d = Device();
    // Both type lists land here. A Sender that is neither of them changes nothing.
    if (Sender == CB_Type_Update)
        ::CB_Type_UpdateChange(d.UpdatePanel, d.Ports);
    else if (Sender == CB_Type_DataTime)
        ::CB_Type_UpdateChange(d.DateTimePanel, d.Ports);
}

void TFZivezovuradFirmWare::update_ComPort()
{
    // Ports is the lister the list is filled from, and tests can replace it before they click.
    Update_ComPort(CB_COM_List, Device().Ports);
}

void TFZivezovuradFirmWare::update_ComPortDTS()
{
    Update_ComPort(CB_DTS_COM_List, Device().Ports);
}

void TFZivezovuradFirmWare::Btn_COM_UpdateClick(TObject *)
{
    // Either refresh button refreshes both lists, so the two panels are filled from the same
    // lister at once.
    update_ComPort();
    update_ComPortDTS();
}

bool TFZivezovuradFirmWare::Send_Ping(const QString &address)
{
    // Goes through the update flow's echo test, which asks m_prober and so the current Prober.
    return Device().Update->EchoTest().Send_Ping(address);
}

void TFZivezovuradFirmWare::Btn_Update_DeviceClick(TObject *)
{
    TWindowDevice &d = Device();
    TUpdateRequest request;
    request.Firmware = CB_Update_Firm->Checked();
    request.Configuration = CB_Update_Conf->Checked();
    request.Usb = Is_Usb(d.UpdatePanel);
    request.ComPort = CB_COM_List->Text();
    request.Octets = Read_Octets(d.UpdatePanel);
    // The paths are read from PS() at each click, so a changed setting takes effect from the next
    // update.
    const TUpdatePaths paths{PS().App_Path, PS().Master_Path, PS().Conf_Path};
    // The update saves the project first: a file that could not be read is
    // replaced only once the user agrees.
    if (!Device_Busy() && !Confirm_Replace_Unreadable())
        return;
    // While a device job runs, the confirmation is skipped and the request still reaches the flow,
    // which can answer UpdaterStillRunning.
    switch (d.Update->Btn_Update_Device(request, paths)) {
    case TUpdateOutcome::NoProject:
        // Nothing may be written outside the program's folders.
        MessageDlg(Lang_Text(17), mtError, mbOK);
        break;
    case TUpdateOutcome::FirmwareMissing:
        // Names the image path built from Master_Path, written with the platform's own separators.
        MessageDlg(QStringLiteral("The firmware image %1 was not found: nothing was sent to the device.")
                       .arg(QDir::toNativeSeparators(Firmware_Image_Path(paths.Master_Path))),
                   mtError, mbOK);
        break;
    case TUpdateOutcome::UpdaterStillRunning:
        MessageDlg(QStringLiteral("The previous update is still running."), mtInformation, mbOK);
        break;
    default:
        // The updaters report to the user themselves.
        break;
    }
}

// ---------------------------------------------------------------- About

void TFZivezovuradFirmWare::Show_About()
{
    // Nothing is shown while FAbout is null.
    if (FAbout)
        FAbout->ShowModal();
}

// ---------------------------------------------------------- building the panel

namespace {

// The connection choice shared by the date-time and update panels: Ethernet
// or USB, the device address in four boxes, and the COM port list with its
// refresh button in their place (shown for USB).
struct ConnectionBlock {
    TComboBox *type;
    TLabel *ipCom;
    std::array<TEdit *, 4> ip;
    TComboBox *comList;
    TFxButton *comUpdate;
};

// Builds one connection block at fixed positions. Each name parameter becomes a control's object
// name, and the window later finds the dot labels again by those names.
ConnectionBlock MakeConnectionBlock(QWidget *p, const char *typeName, const char *labelName, const QString &ipPrefix,
                                    const char *dotPrefix, const char *listName, const char *buttonName)
{
    // Value-initialized, so every pointer starts null.
    ConnectionBlock b{};
    // Ethernet is item 0 and USB is item 1.
    b.type = MakeList(p, typeName, {QStringLiteral("Ethernet"), QStringLiteral("USB")}, 16, 60, 120);
    b.ipCom = MakeLabel(p, labelName, QStringLiteral("IP Address"), 150, 64);
    for (int i = 0; i < 4; ++i)
        b.ip[static_cast<std::size_t>(i)] = MakeEdit(p, (ipPrefix + QString::number(i + 1)).toLatin1().constData(), 0, 0, 40);
    AddressBoxes(p, b.ip, dotPrefix, 250, 60);
    // The port box takes a typed device path too (an adapter with an
    // unusual name, a pseudo-terminal), and is wide enough for by-id names.
    b.comList = MakeList(p, listName, {}, 250, 60, 260);
    b.comList->SetStyle(csDropDown);
    // The list and its button start hidden, while the address boxes are visible.
    b.comList->SetVisible(false);
    b.comUpdate = MakeButton(p, buttonName, QStringLiteral("..."), 520, 57, 28);
    b.comUpdate->SetVisible(false);
    return b;
}

} // namespace

void TFZivezovuradFirmWare::Build_DateTime()
{
    // MakeWorkPanel returns the outer panel and sets client to the area the controls go in.
    TPanel *client = nullptr;
    P_DateTime = MakeWorkPanel(this, "P_DateTime", "L_Title_DateTime", QStringLiteral("Date Time Setting"), L_Title_DateTime, client);
    TPanel *p = client;
    const TFont subTitle(Window_Font_Name, 10, fsBold, Band_Color);
    L_SubT_DateTime_IPAddres = MakeLabel(p, "L_SubT_DateTime_IPAddres", QStringLiteral("IP Address"), 16, 34);
    L_SubT_DateTime_IPAddres->SetFont(subTitle);
    // TWindowDevice's constructor looks these names up, so they must stay in step with it.
    const ConnectionBlock dts = MakeConnectionBlock(p, "CB_Type_DataTime", "L_DTS_IP_COM", QStringLiteral("E_DTS_IP"),
                                                    "L_DTS_IP_Dot", "CB_DTS_COM_List", "Btn_DTS_COM_Update");
    CB_Type_DataTime = dts.type;
    L_DTS_IP_COM = dts.ipCom;
    E_DTS_IP1 = dts.ip[0];
    E_DTS_IP2 = dts.ip[1];
    E_DTS_IP3 = dts.ip[2];
    E_DTS_IP4 = dts.ip[3];
    CB_DTS_COM_List = dts.comList;
    Btn_DTS_COM_Update = dts.comUpdate;

    // "&&" shows as one ampersand in a label caption.
    L_SubT_DateTime_SetDateTime = MakeLabel(p, "L_SubT_DateTime_SetDateTime", QStringLiteral("Set Date && Time"), 16, 104);
    L_SubT_DateTime_SetDateTime->SetFont(subTitle);
    L_DT_SetDateTime = MakeLabel(p, "L_DT_SetDateTime", QStringLiteral("Set Date Time"), 16, 154);
    struct Box { TLabel **label; TEdit **edit; const char *labelName, *editName, *caption; int x; };
    // The time boxes sit 40 pixels apart from x 150 and the date boxes likewise from x 290, which
    // leaves a wider gap between the two groups.
    const Box boxes[] = {
        {&L_DT_Time_hh, &E_SetDT_hh, "L_DT_Time_hh", "E_SetDT_hh", "hh", 150},
        {&L_DT_Time_mm, &E_SetDT_mi, "L_DT_Time_mm", "E_SetDT_mi", "mm", 190},
        {&L_DT_Time_ss, &E_SetDT_ss, "L_DT_Time_ss", "E_SetDT_ss", "ss", 230},
        {&L_DT_Date_dd, &E_SetDT_dd, "L_DT_Date_dd", "E_SetDT_dd", "dd", 290},
        {&L_DT_Date_mm, &E_SetDT_mo, "L_DT_Date_mm", "E_SetDT_mo", "mm", 330},
        {&L_DT_Date_yy, &E_SetDT_yy, "L_DT_Date_yy", "E_SetDT_yy", "yy", 370},
    };
    for (const Box &b : boxes) {
        *b.label = MakeLabel(p, b.labelName, QString::fromLatin1(b.caption), b.x + 8, 130);
        *b.edit = MakeEdit(p, b.editName, b.x, 150, 34);
        (*b.edit)->SetMaxLength(2);
    }
    Btn_DT_UpdateDateTime = MakeButton(p, "Btn_DT_UpdateDateTime", QStringLiteral("Update Date Time"), 150, 184, 180);
    Btn_DT_SetDateTime = MakeButton(p, "Btn_DT_SetDateTime", QStringLiteral("Set Date Time"), 340, 184, 180);

    L_SubT_DateTime_StatusDevice = MakeLabel(p, "L_SubT_DateTime_StatusDevice", QStringLiteral("Status Device"), 16, 236);
    L_SubT_DateTime_StatusDevice->SetFont(subTitle);
    Btn_DT_ReadStatusDevice = MakeButton(p, "Btn_DT_ReadStatusDevice", QStringLiteral("Read Status Device"), 16, 262, 201);
    L_DT_Status_DateTime = MakeLabel(p, "L_DT_Status_DateTime", QStringLiteral("Date Time : "), 16, 304);
    // These are placeholder texts until a status reply replaces them through the link's
    // SetDateTimeText and SetStatusText.
    L_DT_Status_DT_Value = MakeLabel(p, "L_DT_Status_DT_Value", QStringLiteral("--.--.-- --/--/--"), 180, 304);
    L_DT_Status_FirmVer = MakeLabel(p, "L_DT_Status_FirmVer", QStringLiteral("Firmware Version : "), 16, 328);
    L_DT_Status_Firmware_Value = MakeLabel(p, "L_DT_Status_Firmware_Value", QStringLiteral("------"), 180, 328);
}

void TFZivezovuradFirmWare::Build_Update()
{
    TPanel *client = nullptr;
    // Same layout as the date-time panel. This block's names are the update ones that
    // TWindowDevice looks up.
    P_Update = MakeWorkPanel(this, "P_Update", "L_Title_Update_Dev", QStringLiteral("Update Device"), L_Title_Update_Dev, client);
    TPanel *p = client;
    const TFont subTitle(Window_Font_Name, 10, fsBold, Band_Color);
    L_SubT_Type_Update = MakeLabel(p, "L_SubT_Type_Update", QStringLiteral("Type Update"), 16, 34);
    L_SubT_Type_Update->SetFont(subTitle);
    const ConnectionBlock ud = MakeConnectionBlock(p, "CB_Type_Update", "L_IP_COM", QStringLiteral("E_UD_IP"),
                                                   "L_UD_IP_Dot", "CB_COM_List", "Btn_COM_Update");
    CB_Type_Update = ud.type;
    L_IP_COM = ud.ipCom;
    E_UD_IP1 = ud.ip[0];
    E_UD_IP2 = ud.ip[1];
    E_UD_IP3 = ud.ip[2];
    E_UD_IP4 = ud.ip[3];
    CB_COM_List = ud.comList;
    Btn_COM_Update = ud.comUpdate;

    L_SubT_UpdateDev = MakeLabel(p, "L_SubT_UpdateDev", QStringLiteral("Update Device"), 16, 104);
    L_SubT_UpdateDev->SetFont(subTitle);
    // These two ticks become the request's Firmware and Configuration in Btn_Update_DeviceClick.
    CB_Update_Firm = MakeCheck(p, "CB_Update_Firm", QStringLiteral("Firmware"), 16, 132, 200);
    CB_Update_Conf = MakeCheck(p, "CB_Update_Conf", QStringLiteral("Configuration"), 16, 158, 200);
    Btn_Update_Device = MakeButton(p, "Btn_Update_Device", QStringLiteral("Update Device"), 16, 192, 201);
}
