// The UI language of the main window: choosing it and pushing the texts of
// the table into the controls of every panel.

#include "app/UZivezovuradFirmWare.h"

#include "app/Artwork.h"

#include "app/WindowBuild.h"

#include "app/ULanguage.h"

using namespace platform;
using namespace build;

namespace {

// Sets the header of column col of grid to T(text); for example, Header(grid, 2, 409) gives the
// third column the text at index 409. A column that Items does not return is skipped, so a grid
// with fewer columns than the loop asks for is left as it is.
void Header(TExtColumnGrid *grid, int col, int text)
{
    if (TGridColumnItem *column = grid->Columns().Items(col))
        column->SetHeader(T(text));
}

} // namespace

// The leading :: calls the free Load_Language rather than this member of the same name, which
// would otherwise call itself without end. The current language name goes in, and Lang_Version is
// copied into ProgramStrings only after that call, so the recorded value is the one that stands
// once the load is done.
void TFZivezovuradFirmWare::Load_Language()
{
    ::Load_Language(ProgramStrings().Language_Path, ProgramStrings().Cur_Language);
    ProgramStrings().Lang_Version = Lang_Version;
}

// Each step only writes captions into its own panel's controls. A full pass is needed after every
// language load, because no caption updates by itself.
void TFZivezovuradFirmWare::Set_Lang()
{
    Set_Lang_Main();
    Set_Lang_New_Conf();
    Set_Lang_Load_Conf();
    Set_Lang_Device_Set();
    Set_Lang_Input();
    Set_Lang_Output();
    Set_Lang_DateTime();
    Set_Lang_Profile();
    Set_Lang_Update();
    Set_Lang_Preferences();
}

// Category headers and their entries share one run of indexes: File is 0 and its entries are 1 to
// 4, Alarm Setting is 5 with 6 to 10, Update Device is 11 and 12, Software Preferences is 13 and
// 14, and About is 15 and 16.
void TFZivezovuradFirmWare::Set_Lang_Main()
{
    CP_File->SetCaption(T(0));
    L_File_New->SetCaption(T(1));
    L_File_Load->SetCaption(T(2));
    L_File_Save->SetCaption(T(3));
    L_File_SaveAs->SetCaption(T(4));
    CP_Alarm_Setting->SetCaption(T(5));
    L_AS_PhoneSetting->SetCaption(T(6));
    L_AS_InputSetting->SetCaption(T(7));
    L_AS_OutputSetting->SetCaption(T(8));
    L_AS_Profiles->SetCaption(T(9));
    L_AS_DateTimeSetting->SetCaption(T(10));
    CP_Update_Device->SetCaption(T(11));
    L_UD_UpdateDevice->SetCaption(T(12));
    CP_Software_Preferences->SetCaption(T(13));
    L_SP_Preferences->SetCaption(T(14));
    CP_About->SetCaption(T(15));
    L_A_About->SetCaption(T(16));
}

// Index 101 is skipped here because Show_Panel_New_Conf_SaveAs uses it for the Save As title. This
// pass always writes the New title (100).
void TFZivezovuradFirmWare::Set_Lang_New_Conf()
{
    L_Title_New_Conf->SetCaption(T(100));
    L_PNC_NameConf->SetCaption(T(102));
    L_PNC_SelDev->SetCaption(T(103));
    Btn_PNC_OK->SetCaption(T(104));
}

void TFZivezovuradFirmWare::Set_Lang_Load_Conf()
{
    L_Title_Load_Conf->SetCaption(T(200));
    L_PLC_ListConf->SetCaption(T(201));
    Btn_PLC_OK->SetCaption(T(202));
}

void TFZivezovuradFirmWare::Set_Lang_Device_Set()
{
    L_Title_DevSet->SetCaption(T(300));
    // Tabs 0 to 3 take indexes 301 to 304, so k = 3 gives 304. A null tab is skipped, and the
    // captions that follow go on from 305.
    for (int k = 0; k < 4; ++k)
        if (TSleekTab *tab = CT_DevSet->Tabs()[k])
            tab->SetCaption(T(301 + k));
    L_DS_DevType_TypeDevice->SetCaption(T(305));
    L_DS_DevType_IPAdd->SetCaption(T(306));
    L_DS_DevType_SubNet->SetCaption(T(307));
    CB_DS_DevType_Gateway->SetCaption(T(308));
    L_DS_Phone_Pin->SetCaption(T(309));
    CB_DS_Phone_DayLight->SetCaption(T(310));
    L_DS_MaxSMS->SetCaption(T(325));
    CB_DS_Disable_UCS2->SetCaption(T(327));
    L_DS_EMail_SMTP->SetCaption(T(311));
    L_DS_Server_Sett->SetCaption(T(312));
}

void TFZivezovuradFirmWare::Set_Lang_Input()
{
    L_Title_InSet->SetCaption(T(400));
    // Tabs 0 and 1 must exist here: unlike the device-settings loop, these calls do not check for
    // null.
    CT_Dig_Ana_Input->Tabs()[0]->SetCaption(T(401));
    CT_Dig_Ana_Input->Tabs()[1]->SetCaption(T(402));

    // Switch, labels, column headers, then the Add, Delete and Clear buttons.
    CB_InSet_Dig_SendEvents_01->SetCaption(T(404));
    L_InSet_Dig_TimeMajor_01->SetCaption(T(405));
    L_InSet_Dig_TimeMajor_ms_01->SetCaption(T(406));
    // Each digital group uses ten indexes in a row: the switch, two labels, headers for columns 0
    // to 3, then Add, Delete and Clear. The first group runs from 404 to 413 and the second from
    // 414 to 423.
    for (int c = 0; c < 4; ++c)
        Header(ACG_InSet_Dig_SendEvents_01, c, 407 + c);
    Btn_InSet_Dig_01_Add->SetCaption(T(411));
    Btn_InSet_Dig_01_Del->SetCaption(T(412));
    Btn_InSet_Dig_01_Clear->SetCaption(T(413));

    CB_InSet_Dig_SendEvents_10->SetCaption(T(414));
    L_InSet_Dig_TimeMajor_10->SetCaption(T(415));
    L_InSet_Dig_TimeMajor_ms_10->SetCaption(T(416));
    for (int c = 0; c < 4; ++c)
        Header(ACG_InSet_Dig_SendEvents_10, c, 417 + c);
    Btn_InSet_Dig_10_Add->SetCaption(T(421));
    Btn_InSet_Dig_10_Del->SetCaption(T(422));
    Btn_InSet_Dig_10_Clear->SetCaption(T(423));

    // The analog groups have six labels before their headers. The high group's headers are 431 to
    // 434 and the low group's are 444 to 447.
    CB_InSet_Ana_SendEvents_High->SetCaption(T(425));
    L_InSet_Ana_SendEvents_High_Volt->SetCaption(T(426));
    L_InSet_Ana_SendEvents_High_RNT->SetCaption(T(427));
    L_InSet_Ana_SendEvents_High_RNT_Volt->SetCaption(T(428));
    L_InSet_Ana_SendEvents_High_Time->SetCaption(T(429));
    L_InSet_Ana_SendEvents_High_Time_ms->SetCaption(T(430));
    for (int c = 0; c < 4; ++c)
        Header(ACG_InSet_Ana_SendEvents_High, c, 431 + c);
    Btn_InSet_Ana_High_Add->SetCaption(T(435));
    Btn_InSet_Ana_High_Del->SetCaption(T(436));
    Btn_InSet_Ana_High_Clear->SetCaption(T(437));

    CB_InSet_Ana_SendEvents_Low->SetCaption(T(438));
    L_InSet_Ana_SendEvents_Low_Volt->SetCaption(T(439));
    L_InSet_Ana_SendEvents_Low_RNT->SetCaption(T(440));
    L_InSet_Ana_SendEvents_Low_RNT_Volt->SetCaption(T(441));
    L_InSet_Ana_SendEvents_Low_Time->SetCaption(T(442));
    L_InSet_Ana_SendEvents_Low_Time_ms->SetCaption(T(443));
    for (int c = 0; c < 4; ++c)
        Header(ACG_InSet_Ana_SendEvents_Low, c, 444 + c);
    Btn_InSet_Ana_Low_Add->SetCaption(T(448));
    Btn_InSet_Ana_Low_Del->SetCaption(T(449));
    Btn_InSet_Ana_Low_Clear->SetCaption(T(450));
}

void TFZivezovuradFirmWare::Set_Lang_Output()
{
    L_Title_OutSet->SetCaption(T(500));
    CT_Dig_Ana_Output->Tabs()[0]->SetCaption(T(501));
    CT_OutSet_DO_SMS_Call->Tabs()[0]->SetCaption(T(503));
    CT_OutSet_DO_SMS_Call->Tabs()[1]->SetCaption(T(504));
    CB_OutSet_D_SMS_En->SetCaption(T(506));
    CB_OutSet_D_SMS_En_Set->SetCaption(T(507));
    CB_OutSet_D_SMS_En_Reset->SetCaption(T(508));
    CB_OutSet_D_SMS_En_Impulse->SetCaption(T(509));
    L_OutSet_D_SMS_Impulse->SetCaption(T(510));
    L_OutSet_D_SMS_Impulse_ms->SetCaption(T(511));
    CB_OutSet_D_SMS_En_Phone->SetCaption(T(512));
    CB_OutSet_D_SMS_En_Pwd->SetCaption(T(513));
    CB_OutSet_D_SMS_EchoSMS->SetCaption(T(514));
    L_OutSet_D_SMS_User_List->SetCaption(T(515));
    // The user list has three columns, with headers 516 to 518. Its buttons follow at 519 to 521.
    for (int c = 0; c < 3; ++c)
        Header(ACG_OutSet_D_SMS_User_List, c, 516 + c);
    Btn_OutSet_D_SMS_Add->SetCaption(T(519));
    Btn_OutSet_D_SMS_Del->SetCaption(T(520));
    Btn_OutSet_D_SMS_Clear->SetCaption(T(521));

    CB_OutSet_D_CALL_En->SetCaption(T(523));
    L_OutSet_D_CALL_NumRing->SetCaption(T(524));
    L_OutSet_D_CALL_HangUpRings->SetCaption(T(525));
    // Each call group takes six indexes in a row from its start: Enable, Set, Reset, Impulse,
    // Pulse and Pulse_ms. For example, UnderRings' Pulse gets 532 + 4 = 536. The three groups
    // cover 526 to 543, and the list headers go on from 544.
    const std::pair<TCallGroup *, int> groups[] = {{&CALL_AutoHangUp, 526}, {&CALL_UnderRings, 532}, {&CALL_AboveRings, 538}};
    for (const auto &[g, first] : groups) {
        g->Enable->SetCaption(T(first));
        g->Set->SetCaption(T(first + 1));
        g->Reset->SetCaption(T(first + 2));
        g->Impulse->SetCaption(T(first + 3));
        g->Pulse->SetCaption(T(first + 4));
        g->Pulse_ms->SetCaption(T(first + 5));
    }
    for (int c = 0; c < 3; ++c)
        Header(ACG_OutSet_D_CALL_User_List, c, 544 + c);
    Btn_OutSet_D_CALL_Add->SetCaption(T(547));
    Btn_OutSet_D_CALL_Del->SetCaption(T(548));
    Btn_OutSet_D_CALL_Clear->SetCaption(T(549));
}

void TFZivezovuradFirmWare::Set_Lang_DateTime()
{
    L_Title_DateTime->SetCaption(T(600));
    L_SubT_DateTime_IPAddres->SetCaption(T(601));
    L_SubT_DateTime_SetDateTime->SetCaption(T(602));
    L_DT_SetDateTime->SetCaption(T(603));
    L_DT_Time_hh->SetCaption(T(604));
    L_DT_Time_mm->SetCaption(T(605));
    L_DT_Time_ss->SetCaption(T(606));
    L_DT_Date_dd->SetCaption(T(607));
    L_DT_Date_mm->SetCaption(T(608));
    L_DT_Date_yy->SetCaption(T(609));
    Btn_DT_UpdateDateTime->SetCaption(T(610));
    Btn_DT_SetDateTime->SetCaption(T(611));
    L_SubT_DateTime_StatusDevice->SetCaption(T(612));
    Btn_DT_ReadStatusDevice->SetCaption(T(613));
    L_DT_Status_DateTime->SetCaption(T(614));
    L_DT_Status_FirmVer->SetCaption(T(615));
}

void TFZivezovuradFirmWare::Set_Lang_Profile()
{
    L_Title_Profiles->SetCaption(T(700));
    // Tab indexes 0 to 3 map to texts 701 to 704, without a null check.
    for (int k = 0; k < 4; ++k)
        CT_Profiles->Tabs()[k]->SetCaption(T(701 + k));
    CB_Pro_En_Weekly->SetCaption(T(705));
    // Seven day labels take 706 to 712, and ten weekly hour labels take 713 to 722. L_PW_Days and
    // L_PW_Hours must hold at least that many, because they are indexed directly.
    for (int d = 0; d < 7; ++d)
        L_PW_Days[static_cast<std::size_t>(d)]->SetCaption(T(706 + d));
    for (int h = 0; h < 10; ++h)
        L_PW_Hours[static_cast<std::size_t>(h)]->SetCaption(T(713 + h));
    CB_Pro_En_Daily1->SetCaption(T(723));
    // The second and third daily switches take 734 and 735, after the daily hour range 724 to 733,
    // while the first takes 723.
    CB_Pro_En_Daily2->SetCaption(T(734));
    CB_Pro_En_Daily3->SetCaption(T(735));
    // Every daily set of hour labels gets the same ten texts, 724 to 733.
    for (const auto &labels : L_PD_Hours)
        for (int h = 0; h < 10; ++h)
            labels[static_cast<std::size_t>(h)]->SetCaption(T(724 + h));
    // Every Select button, weekly or daily, shows 736, and every Clear button shows 737.
    for (TFxButton *b : Btn_PW_Select)
        b->SetCaption(T(736));
    for (TFxButton *b : Btn_PD_Select)
        b->SetCaption(T(736));
    for (TFxButton *b : Btn_PW_Clear)
        b->SetCaption(T(737));
    for (TFxButton *b : Btn_PD_Clear)
        b->SetCaption(T(737));
}

void TFZivezovuradFirmWare::Set_Lang_Update()
{
    L_Title_Update_Dev->SetCaption(T(800));
    L_SubT_Type_Update->SetCaption(T(801));
    L_SubT_UpdateDev->SetCaption(T(802));
    CB_Update_Firm->SetCaption(T(803));
    CB_Update_Conf->SetCaption(T(804));
    Btn_Update_Device->SetCaption(T(805));
}

void TFZivezovuradFirmWare::Set_Lang_Preferences()
{
    L_Title_Preference->SetCaption(T(900));
    L_SubT_Pref_Lang->SetCaption(T(901));
}

// If Cur_Language matches one of the four names, its button is checked and the function returns.
// Any other value, including an empty one, is set to English and the English button is checked, so
// some button is always checked afterwards.
void TFZivezovuradFirmWare::Set_Lang_CB()
{
    const QString &language = ProgramStrings().Cur_Language;
    // fromUtf8 turns the byte literals into text, so the non-ASCII letter in the Spanish name
    // compares equal to the stored name.
    const std::pair<const char *, TRadioButton *> choices[] = {
        {"English", RB_Lang_Eng}, {"Italiano", RB_Lang_Ita}, {"Deutsch", RB_Lang_Ger}, {"Español", RB_Lang_Spa}};
    for (const auto &[name, radio] : choices)
        if (language == QString::fromUtf8(name)) {
            radio->SetChecked(true);
            return;
        }
    ProgramStrings().Cur_Language = QStringLiteral("English");
    RB_Lang_Eng->SetChecked(true);
}

// Any sender other than the Italian, German or Spanish button, including the English button,
// selects English. The name is stored before Load_Language runs, because that call reads
// Cur_Language.
void TFZivezovuradFirmWare::Change_Lang_Click(TObject *Sender)
{
    QString &language = ProgramStrings().Cur_Language;
    if (Sender == RB_Lang_Ita)
        language = QStringLiteral("Italiano");
    else if (Sender == RB_Lang_Ger)
        language = QStringLiteral("Deutsch");
    else if (Sender == RB_Lang_Spa)
        language = QStringLiteral("Español");
    else
        language = QStringLiteral("English");
    Load_Language();
    // The buttons show the language in use: a choice whose file is missing
    // falls back to English without a word, and so does the button. Its
    // check runs this handler again, for English.
    if (Sender != RB_Lang_Eng && language == u"English" && !RB_Lang_Eng->Checked()) {
        // The return leaves the captions to the English run of this handler, so Set_Lang does not
        // run twice.
        RB_Lang_Eng->SetChecked(true);
        return;
    }
    // Rename_Tabs runs after the captions are set, and only on a pass that was not cut short
    // above.
    Set_Lang();
    Rename_Tabs();
}

// A flag click only checks the matching button and leaves the loading to that button's handler. An
// unknown sender checks English.
void TFZivezovuradFirmWare::Lang_Image_Click(TObject *Sender)
{
    if (Sender == I_Lang_Ita)
        RB_Lang_Ita->SetChecked(true);
    else if (Sender == I_Lang_Ger)
        RB_Lang_Ger->SetChecked(true);
    else if (Sender == I_Lang_Spa)
        RB_Lang_Spa->SetChecked(true);
    else
        RB_Lang_Eng->SetChecked(true);
}

// ---------------------------------------------------------- building the panel

void TFZivezovuradFirmWare::Build_Preferences()
{
    TPanel *client = nullptr;
    P_Preferences = MakeWorkPanel(this, "P_Preferences", "L_Title_Preference", QStringLiteral("Software Preferences"),
                                  L_Title_Preference, client);
    TPanel *p = client;
    L_SubT_Pref_Lang = MakeLabel(p, "L_SubT_Pref_Lang", QStringLiteral("Select Language"), 16, 34);
    L_SubT_Pref_Lang->SetFont(TFont(Window_Font_Name, 10, fsBold, Band_Color));
    // The Choice struct holds the addresses of the window's pointer fields, so the loop can store
    // each created image and button in its own field.
    struct Choice { TRadioButton **radio; TImage **image; const char *radioName, *imageName, *caption; TLanguageFlag flag; };
    const Choice choices[] = {
        {&RB_Lang_Eng, &I_Lang_Eng, "RB_Lang_Eng", "I_Lang_Eng", "English", TLanguageFlag::English},
        {&RB_Lang_Ita, &I_Lang_Ita, "RB_Lang_Ita", "I_Lang_Ita", "Italiano", TLanguageFlag::Italiano},
        {&RB_Lang_Ger, &I_Lang_Ger, "RB_Lang_Ger", "I_Lang_Ger", "Deutsch", TLanguageFlag::Deutsch},
        {&RB_Lang_Spa, &I_Lang_Spa, "RB_Lang_Spa", "I_Lang_Spa", "Español", TLanguageFlag::Espanol},
    };
    // The rows start at y 64 and step 56 pixels, so the four flags sit at 64, 120, 176 and 232.
    // Each button is placed 14 pixels below the top of its 48-pixel flag.
    int y = 64;
    for (const Choice &c : choices) {
        *c.image = Make<TImage>(p, c.imageName, 16, y, 48, 48);
        (*c.image)->SetPicture(Language_Flag(c.flag));
        (*c.image)->OnClick = [this](TObject *s) { Lang_Image_Click(s); };
        *c.radio = MakeRadio(p, c.radioName, QString::fromUtf8(c.caption), 76, y + 14, 160);
        (*c.radio)->OnClick = [this](TObject *s) { Change_Lang_Click(s); };
        y += 56;
    }
}
