#include "app/UZivezovuradFirmWare.h"

#include "app/MainWindowDevice.h"
#include "app/ProgramSettings.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "platform/controls/WindowManager.h"
#include "platform/core/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <utility>

using namespace platform;

TFZivezovuradFirmWare *FZivezovuradFirmWare = nullptr;

namespace {

// A project is a folder directly under PROJECTS: a name that could reach
// elsewhere (or nowhere) opens no project.
bool IsPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

TFZivezovuradFirmWare::TFZivezovuradFirmWare(const QString &programFolder) : m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FZivezovuradFirmWare"));
    Build_Layout();
    Build_Device();
    OnShow = [this](TObject *s) {
        // Start-up runs once, when the window is first shown.
        if (!m_shown) {
            m_shown = true;
            FormShow(s);
            // Once the window system had its say about the size.
            QTimer::singleShot(0, this, [this] { Fit_Window_To_Screen(); });
        }
    };
    OnCloseQuery = [this](TObject *s, bool &canClose) { FormCloseQuery(s, canClose); };
    Dispatch([this] { FormCreate(this); });
}

TFZivezovuradFirmWare::~TFZivezovuradFirmWare()
{
    if (FZivezovuradFirmWare == this)
        FZivezovuradFirmWare = nullptr;
}

// ---------------------------------------------------------------- start-up

void TFZivezovuradFirmWare::FormCreate(TObject *)
{
    Lang_Texts.clear();
    En_Get_Data_Time = false;
    En_Get_status = false;
    Enable_Timer_Ser = false;

    SetClientWidth(1000);
    SetClientHeight(620);
    SetWindowState(wsMaximized);
    m_askedMaximised = true;

    Show_Panel(pnNone);

    for (TPanel *panel : Work_Panels())
        panel->SetBevelOuter(bvNone);
    P_InpSet_DI_1To0->SetAlign(alClient);
    P_InpSet_AI_HiToLo->SetAlign(alClient);

    SMS_Alarm = std::make_unique<TSMS_Alarm>();
    Last_DI = Last_AI = Last_DO = Last_Profile = -1;

    Load_Language();

    Prepare_Profile_CB();
    Create_Tabs();
    // The panels' controls report to the commit cycle from here on.
    Bind_Events();

    I_Title_Trosk->SetVisible(false);
    I_Title_VKR->SetVisible(true);
    I_Title_VKR->SetLeft(4);
    I_Title_VKR->SetTop(4);
    L_Title->SetCaption(QStringLiteral("SW48159 DER Adide Vudur"));
    L_Title->SetLeft(81);
    L_Configuration->SetLeft(81);
    SetCaption(QStringLiteral("SMS Alarm Configurator - SW48159"));
}

void TFZivezovuradFirmWare::FormShow(TObject *)
{
    PS().App_Path = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    while (PS().App_Path.size() > 1 && PS().App_Path.endsWith(QLatin1Char('/')))
        PS().App_Path.chop(1);
    PS().Master_Path = PS().App_Path + QStringLiteral("/MASTER");
    PS().Projects_Path = PS().App_Path + QStringLiteral("/PROJECTS");
    PS().Language_Path = PS().App_Path + QStringLiteral("/LANGUAGE");
    // One level each; a folder that cannot be made shows up later, when a
    // file in it is used.
    for (const QString &dir : {PS().Master_Path, PS().Projects_Path, PS().Language_Path})
        if (!QFileInfo(dir).isDir())
            QDir().mkdir(dir);
    // The translation files the program carries, where the folder lacks
    // them (a file there, edited or not, stays).
    Install_Language_Files(PS().Language_Path);

    TProgramSettings settingsRead;
    PS().Conf_Path.clear();
    const QString settings = PS().App_Path + QStringLiteral("/Fabricator.xml");
    // Anything under that name is read, so that a folder, a pipe or a huge
    // file is reported rather than taken for a first start.
    if (!PathAbsent(settings)) {
        try {
            XML1.SetActive(true);
            Load_Program_Settings_File(XML1, settings);
            settingsRead = Read_Program_Settings(XML1);
        } catch (const Exception &e) {
            // A damaged settings file costs the settings, not the start-up.
            ShowException(e.Message());
        }
    }
    PS().Conf_Name = settingsRead.ProjectName;
    PS().Last_IP = settingsRead.IPAddress;
    PS().Cur_Language = settingsRead.Language;
    if (!IsPlainFolderName(PS().Conf_Name))
        PS().Conf_Name.clear();

    Set_Lang_CB();
    Dispatch([this] { Load_Language(); });

    const QString projectDir = PS().Projects_Path + QLatin1Char('/') + PS().Conf_Name;
    if (!PS().Conf_Name.isEmpty() && DirectoryExists(projectDir)) {
        // A linked project is refused as Load refuses it (its name is kept
        // and written back, as for a folder that is gone).
        const QString link = Linked_Project_Path(projectDir);
        if (link.isEmpty())
            PS().Conf_Path = projectDir;
        else
            MessageDlg(T(21) + QLatin1Char('\n') + QDir::toNativeSeparators(link), mtError, mbOK);
    }
    L_Configuration->SetCaption(PS().Conf_Path.isEmpty() ? T(17) : PS().Conf_Name);

    SMS_Alarm->Default_Values();
    Conf_Unreadable = false;
    if (!PS().Conf_Path.isEmpty()) {
        // A file that cannot be read leaves the factory values in place, and
        // the file is kept from being saved over unasked.
        const QString configuration = PS().Conf_Path + QStringLiteral("/Configuration.xml");
        Dispatch([&] {
            try {
                SMS_Alarm->LoadConfiguration(configuration, XML2);
            } catch (...) {
                Conf_Unreadable = true;
                throw;
            }
        });
    }

    Set_Lang();
    Rename_Tabs();
    Prepare_Tabs();
}

QRect Screen_Fit_Geometry(const QRect &frame, const QRect &client, const QRect &available)
{
    if (frame.width() >= available.width() && frame.height() >= available.height())
        return QRect();
    const QMargins decoration(client.left() - frame.left(), client.top() - frame.top(),
                              frame.right() - client.right(), frame.bottom() - client.bottom());
    return available.marginsRemoved(decoration);
}

void TFZivezovuradFirmWare::Fit_Window_To_Screen()
{
    // Only the start-up's own request, and only while nobody changed the
    // window's state since.
    const bool asked = m_askedMaximised && (windowState() & Qt::WindowMaximized);
    m_askedMaximised = false;
    const QScreen *display = screen();
    // A window manager that got the request maximises the window and frames
    // it in its own time; a geometry set here would take that state back
    // and put the frame off the screen.
    if (!asked || !display || WindowManagerPresent())
        return;
    const QRect fitted = Screen_Fit_Geometry(frameGeometry(), geometry(), display->availableGeometry());
    if (fitted.isValid())
        setGeometry(fitted);
}

void TFZivezovuradFirmWare::Create_Tabs()
{
    struct Strip { TSleekTabs *tabs; int text; TSleekTabChangingEvent changing; };
    const Strip strips[] = {
        {CT_InSet_Digital, 403, [this](TObject *s, TSleekTab *o, TSleekTab *n, bool &a) { ChangeTab_DigIn(s, o, n, a); }},
        {CT_InSet_Analog, 424, [this](TObject *s, TSleekTab *o, TSleekTab *n, bool &a) { ChangeTab_AnaIn(s, o, n, a); }},
        {CT_OutSet_Digital, 502, [this](TObject *s, TSleekTab *o, TSleekTab *n, bool &a) { ChangeTab_DigOut(s, o, n, a); }},
    };
    for (const Strip &strip : strips) {
        for (int i = 1; i <= 8; ++i)
            strip.tabs->Tabs().Add()->SetCaption(T(strip.text) + QString::number(i));
        strip.tabs->Tabs()[0]->SetActive(true);
        strip.tabs->OnActiveTabChanging = strip.changing;
    }
}

void TFZivezovuradFirmWare::Rename_Tabs()
{
    const std::pair<TSleekTabs *, int> strips[] = {{CT_InSet_Digital, 403}, {CT_InSet_Analog, 424}, {CT_OutSet_Digital, 502}};
    for (const auto &[tabs, text] : strips)
        for (int i = 0; i < tabs->Tabs().Count(); ++i)
            tabs->Tabs()[i]->SetCaption(T(text) + QString::number(i + 1));
    auto activeCaption = [](const TSleekTabs *tabs) {
        const TSleekTab *tab = tabs->ActiveTab();
        return tab ? tab->Caption() : QString();
    };
    L_InSet_Dig_Name->SetCaption(activeCaption(CT_InSet_Digital));
    L_InSet_Ana_Name->SetCaption(activeCaption(CT_InSet_Analog));
    const QString output = activeCaption(CT_OutSet_Digital);
    L_OutSet_D_SMS_Title->SetCaption(CT_OutSet_DO_SMS_Call->Tabs()[0]->Caption() + QStringLiteral(" - ") + output);
    L_OutSet_D_CALL_Title->SetCaption(CT_OutSet_DO_SMS_Call->Tabs()[1]->Caption() + QStringLiteral(" - ") + output);
}

void TFZivezovuradFirmWare::Prepare_Tabs()
{
    const std::pair<TSleekTabs *, int> strips[] = {{CT_InSet_Digital, SMS_Alarm->NumDigIn()},
                                                   {CT_InSet_Analog, SMS_Alarm->NumAnaIn()},
                                                   {CT_OutSet_Digital, SMS_Alarm->NumDigOut()}};
    // Runs in the middle of a commit too: tab changes made here neither
    // commit nor load (the panels are refilled when shown).
    const bool quiet = m_quietTabChange;
    m_quietTabChange = true;
    for (const auto &[tabs, count] : strips) {
        const int active = tabs->ActiveTabIndex();
        for (int i = 0; i < tabs->Tabs().Count(); ++i)
            tabs->Tabs()[i]->SetVisible(i < count);
        // A hidden tab cannot stay the active one: the first tab takes its
        // place.
        if (active >= count && count > 0)
            tabs->SetActiveTabIndex(0);
    }
    m_quietTabChange = quiet;
}

void TFZivezovuradFirmWare::ChangeTab_DigIn(TObject *, TSleekTab *, TSleekTab *, bool &) {}
void TFZivezovuradFirmWare::ChangeTab_AnaIn(TObject *, TSleekTab *, TSleekTab *, bool &) {}
void TFZivezovuradFirmWare::ChangeTab_DigOut(TObject *, TSleekTab *, TSleekTab *, bool &) {}
void TFZivezovuradFirmWare::CT_DevSetActiveTabChanging(TObject *, TSleekTab *, TSleekTab *, bool &) {}

// --------------------------------------------------------------- shut-down

void TFZivezovuradFirmWare::FormCloseQuery(TObject *, bool &CanClose)
{
    // A request or an update still runs (its wait keeps the message loop
    // going): the model must outlive it.
    if (Device_Busy()) {
        CanClose = false;
        return;
    }
    // Lets a serial poll in progress see that it must not re-arm.
    Enable_Timer_Ser = false;
    Sleep(50);

    CanClose = true;
    if (Conf_Change || Conf_Unsaved) {
        switch (MessageDlg(T(18), mtWarning, mbYes | mbNo | mbCancel)) {
        case mrYes:
            if (!Check_and_Save_Information()) {
                // The panel on display failed its check (its message was
                // shown): keep the window so that its edits are not lost.
                CanClose = false;
                break;
            }
            try {
                // Declined replacing an unreadable file: nothing was saved.
                if (!Save_Project_Configuration())
                    CanClose = false;
            } catch (const Exception &e) {
                // The configuration was not saved: keep the window and the
                // model so that nothing is lost.
                CanClose = false;
                MessageDlg(e.Message(), mtError, mbOK);
            }
            break;
        case mrNo:
            break;
        default:
            CanClose = false;
            break;
        }
    }
    if (!CanClose)
        return;
    try {
        Save_Setting();
    } catch (const Exception &e) {
        // Only the settings are lost; the window still closes.
        MessageDlg(e.Message(), mtError, mbOK);
    }
    SMS_Alarm.reset();
}

bool TFZivezovuradFirmWare::Save_Project_Configuration()
{
    // Without a project there is no folder to write to: never the root.
    if (PS().Conf_Path.isEmpty())
        throw Exception(T(19) + QLatin1Char('\n') + T(17));
    if (!Confirm_Replace_Unreadable())
        return false;
    try {
        SMS_Alarm->SaveConfiguration(PS().Conf_Path + QStringLiteral("/Configuration.xml"), XML2, Conf_Change);
        Conf_Unsaved = false;
    } catch (const Exception &e) {
        throw Exception(T(19) + QLatin1Char('\n') + e.Message());
    }
    return true;
}

bool TFZivezovuradFirmWare::Confirm_Replace_Unreadable()
{
    if (!Conf_Unreadable || PS().Conf_Path.isEmpty())
        return true;
    const QString file = PS().Conf_Path + QStringLiteral("/Configuration.xml");
    const QString suffix = QStringLiteral(".unreadable");
    try {
        if (!PathAbsent(file)) {
            const QString kept = FreeNameBeside(file, suffix);
            if (MessageDlg(T(22) + QFileInfo(kept).fileName(), mtWarning, mbYes | mbNo) != mrYes)
                return false;
            KeepBeside(file, suffix);
        }
    } catch (const Exception &e) {
        throw Exception(T(19) + QLatin1Char('\n') + e.Message());
    }
    Conf_Unreadable = false;
    return true;
}

QString TFZivezovuradFirmWare::Linked_Project_Path(const QString &projectPath)
{
    for (const QString &path : {projectPath, projectPath + QStringLiteral("/Configuration.xml")})
        if (QFileInfo(path).isSymLink())
            return path;
    return QString();
}

void TFZivezovuradFirmWare::Save_Setting()
{
    Write_Program_Settings(XML1, {PS().Conf_Name, PS().Last_IP, PS().Cur_Language});
    XML1.SaveToFile(PS().App_Path + QStringLiteral("/Fabricator.xml"));
}

// ----------------------------------------------------------- panel menu

void TFZivezovuradFirmWare::On_Click(TObject *Sender)
{
    const auto entries = Menu_Entries();
    const QWidget *widget = WidgetOf(Sender);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TPanel *entry = entries[i];
        if (Sender != entry && (!widget || widget->parent() != entry))
            continue;
        if (entry == P_A_About) {
            Show_About(); // no commit, no panel change
            return;
        }
        Show_Panel(pnNewConfiguration + static_cast<int>(i)); // the entries in panel order
        return;
    }
}

void TFZivezovuradFirmWare::Show_Panel(int Num_Panel)
{
    if (!Check_and_Save_Information())
        return;
    const bool changed = Conf_Change;
    if (Num_Panel == pnSaveConfiguration) {
        Save_Project_Configuration();
        return;
    }
    for (TPanel *panel : Work_Panels())
        panel->SetVisible(false);
    // The new panel's tab strips report to its own handlers while it is
    // prepared, so it counts as the panel on display from here on.
    Last_Panel_Open = Num_Panel;
    TPanel *shown = nullptr;
    switch (Num_Panel) {
    case pnNewConfiguration:
    case pnSaveAs:
        Show_Panel_New_Conf_SaveAs(Num_Panel == pnNewConfiguration);
        shown = P_New_Configuration;
        break;
    case pnLoadConfiguration:
        Load_List_Configurations();
        shown = P_Load_Configuration;
        break;
    case pnDeviceSetting:
        CT_DevSet->SetActiveTabIndex(0);
        DevSet_Show_Panel(0);
        shown = P_Device_Setting;
        break;
    case pnInputs:
        CT_Dig_Ana_Input->SetActiveTabIndex(0);
        SetInput_Show_Panel(0);
        shown = P_Input_Set;
        break;
    case pnOutputs:
        CT_Dig_Ana_Output->SetActiveTabIndex(0);
        SetOutput_Show_Panel(0);
        shown = P_Output_Set;
        break;
    case pnProfiles:
        CT_Profiles->SetActiveTabIndex(0);
        Profiles_Show_Panel(0, 0);
        shown = P_Profiles;
        break;
    case pnDateTime: shown = P_DateTime; break;
    case pnUpdate: shown = P_Update; break;
    case pnPreferences: shown = P_Preferences; break;
    default: break;
    }
    if (shown)
        shown->SetVisible(true);
    if (shown == P_New_Configuration && E_PNC_NameConf->CanFocus()) {
        // The name box opens with its text selected, as a desktop dialog
        // does: typing replaces the name given last instead of adding to it.
        E_PNC_NameConf->SetFocus();
        E_PNC_NameConf->SelectAll();
    }
    if (Num_Panel == pnDateTime) {
        Update_DataTime_Label();
        Decode_IP_Address(0);
        CB_Type_UpdateChange(CB_Type_DataTime);
        update_ComPortDTS();
    } else if (Num_Panel == pnUpdate) {
        Decode_IP_Address(1);
        CB_Type_UpdateChange(CB_Type_Update);
        update_ComPort();
    }
    Load_Information();
    Conf_Change = changed;
}

// ------------------------------------------------------------ address keys

void TFZivezovuradFirmWare::KeyPress(TObject *Sender, QChar &Key)
{
    if (Key != QLatin1Char('.'))
        return;
    Key = QChar();
    const std::pair<TEdit *, TEdit *> chain[] = {
        {E_DS_DevType_IP1, E_DS_DevType_IP2},   {E_DS_DevType_IP2, E_DS_DevType_IP3},
        {E_DS_DevType_IP3, E_DS_DevType_IP4},   {E_DS_DevType_IP4, E_DS_DevType_SM1},
        {E_DS_DevType_SM1, E_DS_DevType_SM2},   {E_DS_DevType_SM2, E_DS_DevType_SM3},
        {E_DS_DevType_SM3, E_DS_DevType_SM4},   {E_DS_DevType_SM4, E_DS_DevType_Gat1},
        {E_DS_DevType_Gat1, E_DS_DevType_Gat2}, {E_DS_DevType_Gat2, E_DS_DevType_Gat3},
        {E_DS_DevType_Gat3, E_DS_DevType_Gat4}, {E_UD_IP1, E_UD_IP2},
        {E_UD_IP2, E_UD_IP3},                   {E_UD_IP3, E_UD_IP4},
    };
    for (const auto &[from, to] : chain)
        if (Sender == from) {
            // The next box is entered as with Tab: its text selected, so
            // that typing replaces the octet it held.
            if (to->CanFocus()) {
                to->SetFocus();
                to->SelectAll();
            }
            return;
        }
}
