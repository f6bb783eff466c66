#pragma once
// The configurator's main window: the title band, the panel menu down the
// left side and the nine work panels, built in code; its start-up (program
// folders, settings file Fabricator.xml, UI language, last project) and its
// shut-down (save question, settings file); and the UI language switch that
// re-captions every panel.
//
// The window owns the configuration model, its two XML documents, its timer
// and every control. All of it runs on the UI thread.

#include "app/DeviceState.h"
#include "config/UComon.h"
#include "controls/button/FxButton.h"
#include "controls/tabs/SleekTabs.h"
#include "grid/core/ExtColumnGrid.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/xml/XMLDoc.h"

#include <array>
#include <memory>
#include <vector>

// The window's names for its tables.
using grid::edComboList;
using grid::edNormal;
using grid::TEditorType;
using grid::TExtColumnGrid;
using grid::TGridColumnItem;

// The window's names for the tab strip.
using sleektabs::TSleekTab;
using sleektabs::TSleekTabs;
using TSleekTabChangingEvent = sleektabs::TOnActiveTabChanging;
using TSleekTabChangedEvent = sleektabs::TOnActiveTabChanged;

using platform::TCategoryPanel;
using platform::TCategoryPanelGroup;
using platform::TCheckBox;
using platform::TComboBox;
using platform::TEdit;
using platform::TImage;
using platform::TLabel;
using platform::TListBox;
using platform::TObject;
using platform::TPanel;
using platform::TRadioButton;
using platform::TSplitter;
using platform::TTimer;

using TCB_Profile_Week = std::array<std::array<TCheckBox *, TimeSlotCount>, 7>;
using TCB_Profile_Daily = std::array<std::array<TCheckBox *, TimeSlotCount>, 3>;

class TWindowDevice;

// The menu's panels by number, in the order of its entries; the window keeps
// the one on display in Last_Panel_Open (-1: none). Save shows no panel of
// its own, and About shows its box.
enum TPanelNumber : int {
    pnNone = -1,
    pnNewConfiguration = 1,
    pnLoadConfiguration = 2,
    pnSaveConfiguration = 3,
    pnSaveAs = 4,
    pnDeviceSetting = 5,
    pnInputs = 6,
    pnOutputs = 7,
    pnProfiles = 8,
    pnDateTime = 9,
    pnUpdate = 10,
    pnPreferences = 11,
    pnAbout = 12,
};

// The window inherits the device requests' state fields (ping_res,
// En_Get_Data_Time, En_Get_status, Enable_Timer_Ser, NumByteLast).
class TFZivezovuradFirmWare : public platform::TForm, public TDeviceState {
public:
    // programFolder: where MASTER, PROJECTS, LANGUAGE and Fabricator.xml
    // live; empty means the executable's folder.
    explicit TFZivezovuradFirmWare(const QString &programFolder = QString());
    ~TFZivezovuradFirmWare() override;

    // ---- Handlers and routines of start-up, shut-down and language.
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    // Right after the first showing: a window that asked to be maximised
    // and that no window manager looks after (a bare X server) takes the
    // screen's available area; a window manager is left to do it.
    void Fit_Window_To_Screen();
    void Save_Setting();
    void Prepare_Profile_CB();
    void Create_Tabs();
    void Rename_Tabs();
    void Prepare_Tabs();

    void Load_Language();
    void Set_Lang();
    void Set_Lang_Main();
    void Set_Lang_New_Conf();
    void Set_Lang_Load_Conf();
    void Set_Lang_Device_Set();
    void Set_Lang_Input();
    void Set_Lang_Output();
    void Set_Lang_DateTime();
    void Set_Lang_Profile();
    void Set_Lang_Update();
    void Set_Lang_Preferences();
    void Set_Lang_CB();
    void Change_Lang_Click(TObject *Sender);
    void Lang_Image_Click(TObject *Sender);

    // The dot key of the address boxes moves on to the next box.
    void KeyPress(TObject *Sender, QChar &Key);

    // Panel menu and panel switching.
    void On_Click(TObject *Sender);
    // Commits the panel on display (a failed check keeps it), then shows
    // panel Num_Panel (a TPanelNumber) filled from the model;
    // pnSaveConfiguration saves the project instead.
    void Show_Panel(int Num_Panel);

    // ---- Menu look and projects (MainWindowMenu.cpp).
    // The entry under the mouse is yellow, every other one white.
    void P_MouseEnter(TObject *Sender);
    void P_MouseLeave(TObject *Sender);
    void Reset_All_Panel();
    void Show_Panel_New_Conf_SaveAs(bool New_Conf);
    // New project (or Save As) under the name typed; load the project chosen.
    void Btn_PNC_OKClick(TObject *Sender);
    void Btn_PLC_OKClick(TObject *Sender);
    void Load_List_Configurations();

    // Saves the model into the open project's Configuration.xml; raises
    // when no project is open or the save fails. A successful save clears
    // Conf_Unsaved. When the file could not be read as the project was
    // opened, it is replaced only once the user agrees
    // (Confirm_Replace_Unreadable); false when the user declined and nothing
    // was written.
    bool Save_Project_Configuration();
    // After a failed load (Conf_Unreadable): asks whether the unreadable
    // Configuration.xml may be replaced, naming where it will be kept, and
    // on Yes keeps it beside itself (Configuration.xml.unreadable, or .1,
    // .2... when that name is taken). True when a save may go ahead.
    bool Confirm_Replace_Unreadable();
    // The project folder, or its Configuration.xml, when either is a link
    // (such a project is not opened: writes could land outside the
    // projects); "" otherwise.
    static QString Linked_Project_Path(const QString &projectPath);

    // ---- Form and model binding (MainWindowBinding.cpp).
    //
    // The editing panels (device setting, inputs, outputs, profiles) show
    // one slice of the model. Edits set Conf_Change; leaving the panel or a
    // channel/profile tab checks the slice and copies it into the model in
    // one step (Check_and_Save_Information), then the next slice is loaded
    // into the same controls (Load_Information).
    //
    // Every control of the panels is bound once, by Bind_Events(): edit
    // boxes and the device-type list to OnChange, check boxes and radio
    // buttons to OnClick, tables to OnCellsChanged (user lists also to
    // OnCOmboChange), the Add/Delete/Clear buttons to the row operations,
    // the channel strips to Change_Tab, and each page strip and the
    // profile Select/Clear buttons to the panel's own handler below.

    // Shared edit handlers: each records that the panel on view was touched.
    void OnChange(TObject *Sender);
    // Also runs Enable_Disable_Edit_Output for the seven output switches
    // that enable other controls.
    void OnClick(TObject *Sender);
    void OnCellsChanged(TObject *Sender, const platform::TRect &R);
    // Also writes the choice into the cell while the drop-down is open.
    void OnCOmboChange(TObject *Sender, int ACol, int ARow, int AItemIndex, const QString &ASelection);
    void OnControlComboSelect(TObject *Sender, int ARow, int ACol, int ItemIndex, const QString &CtrlID,
                              const QString &CtrlValue);

    // Commits the panel on view when Conf_Change is set: checks it (a failed
    // check shows its message and answers false, model untouched, flag
    // kept), copies it into the model, clears Conf_Change and sets
    // Conf_Unsaved. True when there was nothing to commit.
    bool Check_and_Save_Information();
    // By Last_Panel_Open: device setting, inputs (Last_DI, Last_AI), outputs
    // (Last_DO), anything else passes.
    bool Check_Data();
    // By Last_Panel_Open: as above, and profiles (Last_Profile).
    bool Save_Data_Class();
    // By Last_Panel_Open: fills the editing panel from the model.
    bool Load_Information();

    // Table row operations. Row 0 is the header; a table keeps at least one
    // data row.
    void Add_Table_Row(TExtColumnGrid *acg);
    void Delete_Table_Row(TExtColumnGrid *acg, int Index);
    void Clear_Table_Row(TExtColumnGrid *acg);
    void Add_Table_Row_Click(TObject *Sender);
    void Delete_Table_Row_Click(TObject *Sender);
    void Clear_Table_Row_Click(TObject *Sender);

    // Loading a table: n data rows (at least one), every cell of them blank.
    static void Prepare_Table(TExtColumnGrid *acg, int n);
    // The data rows that hold an entry (column 0 not blank once trimmed), top
    // down. A row without one is skipped; the rows below it still count.
    static std::vector<int> Table_Rows(const TExtColumnGrid *acg);

    // Text codes of the drop-down columns.
    static int Get_Event_Type(const QString &Event);
    static QString Get_Event_Type_String(int Event);
    static int Get_Profile_Out(const QString &Profile);
    static QString Get_Profile_Out_String(int Profile);

    // Numbers typed into the panels, read by the same parsers as the bank
    // compiler: an integer, or -1 for any other text; a decimal number with
    // the regional decimal mark or the other one (TryDecimalSetting), or -1
    // for any other text.
    static int Text_To_Int(const QString &Text);
    static double Text_To_Decimal(const QString &Text);
    // A failed check's message, in an error box with an OK button.
    static void Show_Check_Error(const QString &Message);

    // OnActiveTabChanged of the three channel strips: commits the channel
    // shown so far and loads the new one; when the commit fails the previous
    // tab comes back (its message shown once).
    void Change_Tab(TObject *Sender, TSleekTab *ATab);

    // ---- Device settings panel (MainWindowDeviceSetting.cpp).
    bool Load_Class_Device_Setting();
    bool Check_Device_Setting();
    bool Save_Class_Device_Setting();
    void DevSet_Show_Panel(int index);
    void CT_DevSetActiveTabChanged(TObject *Sender, TSleekTab *ATab);

    // ---- Input panels (MainWindowInputs.cpp).
    bool Load_Class_Input();
    bool Check_Input(int Active_DI, int Active_AI);
    bool Save_Class_Input(int Active_DI, int Active_AI);
    void SetInput_Show_Panel(int index);
    void CT_Dig_Ana_InputActiveTabChanged(TObject *Sender, TSleekTab *ATab);

    // ---- Output panel (MainWindowOutputs.cpp).
    bool Load_Class_Output();
    bool Check_Output(int Active_DO);
    bool Save_Class_Output(int Active_DO);
    void Enable_Disable_Edit_Output();
    void SetOutput_Show_Panel(int index);
    void SetOut_SMS_Call_Show_Panel(int index);
    void CT_Dig_Ana_OutputActiveTabChanged(TObject *Sender, TSleekTab *ATab);
    void CT_OutSet_DO_SMS_CallActiveTabChanged(TObject *Sender, TSleekTab *ATab);

    // ---- Profiles panel (MainWindowProfiles.cpp).
    bool Load_Class_Profile();
    bool Save_Class_Profile(int Active_Profile);
    void Btn_PW_SelectClick(TObject *Sender);
    void Btn_PW_ClearClick(TObject *Sender);
    void CT_ProfilesActiveTabChanged(TObject *Sender, TSleekTab *ATab);
    void Profiles_Show_Panel(int index, int week);

    // ---- Shared by the input and output checks (MainWindowInputs.cpp).
    // A phone number of a table: only '+' and the digits; empty passes.
    static bool Is_Phone_Number(const QString &Number);

    void ChangeTab_DigIn(TObject *Sender, TSleekTab *AOldTab, TSleekTab *ANewTab, bool &Allow);
    void ChangeTab_AnaIn(TObject *Sender, TSleekTab *AOldTab, TSleekTab *ANewTab, bool &Allow);
    void ChangeTab_DigOut(TObject *Sender, TSleekTab *AOldTab, TSleekTab *ANewTab, bool &Allow);
    void CT_DevSetActiveTabChanging(TObject *Sender, TSleekTab *AOldTab, TSleekTab *ANewTab, bool &Allow);

    // ---- Device status and clock, device update, About box.
    void Btn_DT_ReadStatusDeviceClick(TObject *Sender);
    void Btn_DT_SetDateTimeClick(TObject *Sender);
    void Btn_DT_UpdateDateTimeClick(TObject *Sender);
    void TimerSerTimer(TObject *Sender);
    void Update_DataTime_Label();
    // Last_IP into the address boxes of the date-time panel (index 0) or the
    // update panel (index 1).
    void Decode_IP_Address(int index);
    void Btn_Update_DeviceClick(TObject *Sender);
    bool Send_Ping(const QString &address);
    void CB_Type_UpdateChange(TObject *Sender);
    void update_ComPort();
    void update_ComPortDTS();
    void Btn_COM_UpdateClick(TObject *Sender);
    void Show_About();
    // What the device work stands on (serial port, listener, echo prober,
    // updater runner); tests replace its services.
    TWindowDevice &Device() const { return *m_device; }
    // True while a device request or an update runs.
    bool Device_Busy() const;

    // ---- State (start values as after creation).
    std::unique_ptr<TSMS_Alarm> SMS_Alarm;
    bool View_Like_SaveAs = false;
    bool Conf_Change = false;
    // The model holds edits that were committed but not yet saved (or
    // loaded): closing then asks the save question too.
    bool Conf_Unsaved = false;
    // The open project's Configuration.xml was there but could not be read
    // when the project was opened: the model holds factory values, and the
    // file is not saved over without the user's word.
    bool Conf_Unreadable = false;
    int Last_Panel_Open = pnNone; // a TPanelNumber
    TCB_Profile_Week Pro_Week{};
    TCB_Profile_Daily Pro_Day{};
    int Last_DI = -1, Last_AI = -1, Last_DO = -1, Last_Profile = -1;

    // ---- Non-visual components.
    platform::TXMLDocument XML1; // settings file, update job file
    platform::TXMLDocument XML2; // Configuration.xml
    TTimer *TimerSer = nullptr;

    // ---- Regions.
    TPanel *P_MainTitle = nullptr;
    TImage *I_Title_Trosk = nullptr, *I_Title_VKR = nullptr;
    TLabel *L_Title = nullptr, *L_Configuration = nullptr, *L_Title_Maker = nullptr;
    TPanel *P_Margin_Top = nullptr, *P_Margin_Left = nullptr;
    TCategoryPanelGroup *CategoryPanelGroup1 = nullptr;
    TCategoryPanel *CP_File = nullptr, *CP_Alarm_Setting = nullptr, *CP_Update_Device = nullptr,
                   *CP_Software_Preferences = nullptr, *CP_About = nullptr;

    // Menu entries: panel, picture and caption of each.
    TPanel *P_File_New, *P_File_Load, *P_File_Save, *P_File_SaveAs, *P_AS_PhoneSetting, *P_AS_InputSetting,
        *P_AS_OutputSetting, *P_AS_Profiles, *P_AS_DateTimeSetting, *P_UD_UpdateDevice, *P_SP_Preferences, *P_A_About;
    TImage *I_File_New, *I_File_Load, *I_File_Save, *I_File_SaveAs, *I_AS_PhoneSetting, *I_AS_InputSetting,
        *I_AS_OutputSetting, *I_AS_Profiles, *I_AS_DateTimeSetting, *I_UD_UpdateDevice, *I_SP_Preferences, *I_A_About;
    TLabel *L_File_New, *L_File_Load, *L_File_Save, *L_File_SaveAs, *L_AS_PhoneSetting, *L_AS_InputSetting,
        *L_AS_OutputSetting, *L_AS_Profiles, *L_AS_DateTimeSetting, *L_UD_UpdateDevice, *L_SP_Preferences, *L_A_About;

    // ---- Work panels.
    TPanel *P_New_Configuration, *P_Load_Configuration, *P_Device_Setting, *P_Input_Set, *P_Output_Set, *P_DateTime,
        *P_Profiles, *P_Update, *P_Preferences;

    // New configuration.
    TLabel *L_Title_New_Conf, *L_PNC_NameConf, *L_PNC_SelDev;
    TEdit *E_PNC_NameConf;
    TComboBox *CB_PNC_SelDev;
    TFxButton *Btn_PNC_OK;

    // Load configuration.
    TLabel *L_Title_Load_Conf, *L_PLC_ListConf;
    TListBox *LB_PLC_ListConf;
    TFxButton *Btn_PLC_OK;

    // Device settings.
    TLabel *L_Title_DevSet;
    TSleekTabs *CT_DevSet;
    TPanel *P_DevSet_DevType, *P_DevSet_PhoneSet, *P_DevSet_EMail, *P_DevSet_SeverSet;
    TLabel *L_DS_DevType_TypeDevice, *L_DS_DevType_IPAdd, *L_DS_DevType_SubNet;
    TComboBox *CB_DS_DevType_TypeDevice;
    TEdit *E_DS_DevType_IP1, *E_DS_DevType_IP2, *E_DS_DevType_IP3, *E_DS_DevType_IP4;
    TEdit *E_DS_DevType_SM1, *E_DS_DevType_SM2, *E_DS_DevType_SM3, *E_DS_DevType_SM4;
    TCheckBox *CB_DS_DevType_Gateway;
    TEdit *E_DS_DevType_Gat1, *E_DS_DevType_Gat2, *E_DS_DevType_Gat3, *E_DS_DevType_Gat4;
    TLabel *L_DS_Phone_Pin, *L_DS_MaxSMS, *L_DS_EMail_SMTP, *L_DS_Server_Sett;
    TEdit *E_DS_Phone_Pin, *E_DS_MaxSMS;
    TCheckBox *CB_DS_Phone_DayLight, *CB_DS_Disable_UCS2;

    // Inputs.
    TLabel *L_Title_InSet;
    TSleekTabs *CT_Dig_Ana_Input, *CT_InSet_Digital, *CT_InSet_Analog;
    TPanel *P_InSet_Digital, *P_InSet_Analog, *P_InpSet_DI_0To1, *P_InpSet_DI_1To0, *P_InpSet_AI_LoToHi,
        *P_InpSet_AI_HiToLo;
    TSplitter *Splitter_DI, *Splitter_AI;
    TLabel *L_InSet_Dig_Name, *L_InSet_Ana_Name;
    TCheckBox *CB_InSet_Dig_SendEvents_01, *CB_InSet_Dig_SendEvents_10;
    TLabel *L_InSet_Dig_TimeMajor_01, *L_InSet_Dig_TimeMajor_ms_01, *L_InSet_Dig_TimeMajor_10,
        *L_InSet_Dig_TimeMajor_ms_10;
    TEdit *E_InSet_Dig_TimeMajor_01, *E_InSet_Dig_TimeMajor_10;
    TExtColumnGrid *ACG_InSet_Dig_SendEvents_01, *ACG_InSet_Dig_SendEvents_10;
    TFxButton *Btn_InSet_Dig_01_Add, *Btn_InSet_Dig_01_Del, *Btn_InSet_Dig_01_Clear;
    TFxButton *Btn_InSet_Dig_10_Add, *Btn_InSet_Dig_10_Del, *Btn_InSet_Dig_10_Clear;
    TCheckBox *CB_InSet_Ana_SendEvents_High, *CB_InSet_Ana_SendEvents_Low;
    TEdit *E_InSet_Ana_SendEvents_High, *E_InSet_Ana_SendEvents_High_RNT, *E_InSet_Ana_SendEvents_High_Time;
    TEdit *E_InSet_Ana_SendEvents_Low, *E_InSet_Ana_SendEvents_Low_RNT, *E_InSet_Ana_SendEvents_Low_Time;
    TLabel *L_InSet_Ana_SendEvents_High_Volt, *L_InSet_Ana_SendEvents_High_RNT, *L_InSet_Ana_SendEvents_High_RNT_Volt,
        *L_InSet_Ana_SendEvents_High_Time, *L_InSet_Ana_SendEvents_High_Time_ms;
    TLabel *L_InSet_Ana_SendEvents_Low_Volt, *L_InSet_Ana_SendEvents_Low_RNT, *L_InSet_Ana_SendEvents_Low_RNT_Volt,
        *L_InSet_Ana_SendEvents_Low_Time, *L_InSet_Ana_SendEvents_Low_Time_ms;
    TExtColumnGrid *ACG_InSet_Ana_SendEvents_High, *ACG_InSet_Ana_SendEvents_Low;
    TFxButton *Btn_InSet_Ana_High_Add, *Btn_InSet_Ana_High_Del, *Btn_InSet_Ana_High_Clear;
    TFxButton *Btn_InSet_Ana_Low_Add, *Btn_InSet_Ana_Low_Del, *Btn_InSet_Ana_Low_Clear;

    // Outputs.
    TLabel *L_Title_OutSet;
    TSleekTabs *CT_Dig_Ana_Output, *CT_OutSet_Digital, *CT_OutSet_DO_SMS_Call;
    TPanel *P_OutSet_Digital, *P_OutSet_Digital_SMS, *P_OutSet_Digital_CALL;
    TLabel *L_OutSet_D_SMS_Title, *L_OutSet_D_SMS_Impulse, *L_OutSet_D_SMS_Impulse_ms, *L_OutSet_D_SMS_User_List;
    TCheckBox *CB_OutSet_D_SMS_En, *CB_OutSet_D_SMS_En_Set, *CB_OutSet_D_SMS_En_Reset, *CB_OutSet_D_SMS_En_Impulse,
        *CB_OutSet_D_SMS_En_Phone, *CB_OutSet_D_SMS_En_Pwd, *CB_OutSet_D_SMS_EchoSMS;
    TEdit *E_OutSet_D_SMS_En_Set, *E_OutSet_D_SMS_En_Reset, *E_OutSet_D_SMS_En_Impulse, *E_OutSet_D_SMS_Impulse,
        *E_OutSet_D_SMS_En_Pwd;
    TExtColumnGrid *ACG_OutSet_D_SMS_User_List;
    TFxButton *Btn_OutSet_D_SMS_Add, *Btn_OutSet_D_SMS_Del, *Btn_OutSet_D_SMS_Clear;
    TLabel *L_OutSet_D_CALL_Title, *L_OutSet_D_CALL_NumRing, *L_OutSet_D_CALL_HangUpRings;
    TCheckBox *CB_OutSet_D_CALL_En;
    TEdit *E_OutSet_D_CALL_NumRing, *E_OutSet_D_CALL_HangUpRings;
    // The three call operation groups: automatic hang-up, under and above
    // the ring number.
    struct TCallGroup {
        TCheckBox *Enable;
        TPanel *Panel;
        TRadioButton *Set, *Reset, *Impulse;
        TLabel *Pulse, *Pulse_ms;
        TEdit *Pulse_Edit;
    };
    TCallGroup CALL_AutoHangUp{}, CALL_UnderRings{}, CALL_AboveRings{};
    TCheckBox *CB_OutSet_D_CALL_AutoHangUp, *CB_OutSet_D_CALL_UnderRings, *CB_OutSet_D_CALL_AboveRings;
    TExtColumnGrid *ACG_OutSet_D_CALL_User_List;
    TFxButton *Btn_OutSet_D_CALL_Add, *Btn_OutSet_D_CALL_Del, *Btn_OutSet_D_CALL_Clear;

    // Date and time.
    TLabel *L_Title_DateTime, *L_SubT_DateTime_IPAddres, *L_DTS_IP_COM, *L_SubT_DateTime_SetDateTime, *L_DT_SetDateTime,
        *L_DT_Time_hh, *L_DT_Time_mm, *L_DT_Time_ss, *L_DT_Date_dd, *L_DT_Date_mm, *L_DT_Date_yy,
        *L_SubT_DateTime_StatusDevice, *L_DT_Status_DateTime, *L_DT_Status_DT_Value, *L_DT_Status_FirmVer,
        *L_DT_Status_Firmware_Value;
    TComboBox *CB_Type_DataTime, *CB_DTS_COM_List;
    TEdit *E_DTS_IP1, *E_DTS_IP2, *E_DTS_IP3, *E_DTS_IP4;
    TEdit *E_SetDT_hh, *E_SetDT_mi, *E_SetDT_ss, *E_SetDT_dd, *E_SetDT_mo, *E_SetDT_yy;
    TFxButton *Btn_DTS_COM_Update, *Btn_DT_UpdateDateTime, *Btn_DT_SetDateTime, *Btn_DT_ReadStatusDevice;

    // Profiles.
    TLabel *L_Title_Profiles;
    TSleekTabs *CT_Profiles;
    TPanel *P_Profiles_Weekly, *P_Profiles_Daily;
    TCheckBox *CB_Pro_En_Weekly, *CB_Pro_En_Daily1, *CB_Pro_En_Daily2, *CB_Pro_En_Daily3;
    std::array<TLabel *, 7> L_PW_Days{};
    std::array<TLabel *, 10> L_PW_Hours{};
    std::array<std::array<TLabel *, 10>, 3> L_PD_Hours{};
    std::array<TFxButton *, 7> Btn_PW_Select{}, Btn_PW_Clear{};
    std::array<TFxButton *, 3> Btn_PD_Select{}, Btn_PD_Clear{};

    // Update.
    TLabel *L_Title_Update_Dev, *L_SubT_Type_Update, *L_IP_COM, *L_SubT_UpdateDev;
    TComboBox *CB_Type_Update, *CB_COM_List;
    TEdit *E_UD_IP1, *E_UD_IP2, *E_UD_IP3, *E_UD_IP4;
    TFxButton *Btn_COM_Update, *Btn_Update_Device;
    TCheckBox *CB_Update_Firm, *CB_Update_Conf;

    // Preferences.
    TLabel *L_Title_Preference, *L_SubT_Pref_Lang;
    TRadioButton *RB_Lang_Eng, *RB_Lang_Ita, *RB_Lang_Ger, *RB_Lang_Spa;
    TImage *I_Lang_Eng, *I_Lang_Ita, *I_Lang_Ger, *I_Lang_Spa;

    // The nine work panels in panel-number order of the menu.
    std::array<TPanel *, 9> Work_Panels() const;
    // The twelve entries of the menu, top to bottom.
    std::array<TPanel *, 12> Menu_Entries() const;

private:
    void Bind_Events();
    void Build_Layout();
    void Build_Title_And_Menu();
    void Build_New_And_Load();
    void Build_Device_Setting();
    void Build_Input_Set();
    void Build_Output_Set();
    void Build_DateTime();
    void Build_Profiles();
    void Build_Update();
    void Build_Preferences();

    void Build_Device();

    QString m_programFolder;
    bool m_shown = false;
    bool m_askedMaximised = false;
    // A channel tab activated by the program without commit or load: the
    // previous tab brought back after a failed check, or a tab made active
    // because the device type hid the active one.
    bool m_quietTabChange = false;
    std::unique_ptr<TWindowDevice> m_device;
};

// The window's geometry that fills the screen's available area, keeping the
// window system's decoration (frame minus client) around it; an empty
// rectangle when the frame already covers that area (the window was
// maximised).
QRect Screen_Fit_Geometry(const QRect &frame, const QRect &client, const QRect &available);

// The one main window.
extern TFZivezovuradFirmWare *FZivezovuradFirmWare;
