// The main window's regions: the title band, the menu column and the
// frame the work panels fill; each work panel's own controls are built in
// that panel's file, with the builders of WindowBuild.h.

#include "app/UZivezovuradFirmWare.h"

#include "app/Artwork.h"
#include "app/WindowBuild.h"

using namespace platform;
using namespace build;

// The key handlers at the end need the address boxes made by Build_Device_Setting and
// Build_Update, so they must be attached after those builders run.
void TFZivezovuradFirmWare::Build_Layout()
{
    SetColor(clWhite);
    SetFont(TFont(Window_Font_Name, 8, 0, clBlack));
    SetPosition(poScreenCenter);

    Build_Title_And_Menu();
    Build_New_And_Load();
    Build_Device_Setting();
    Build_Input_Set();
    Build_Output_Set();
    Build_DateTime();
    Build_Profiles();
    Build_Update();
    Build_Preferences();

    // The timer is created switched off with an interval of 10; nothing here starts it.
    TimerSer = new TTimer(this);
    TimerSer->setObjectName(QStringLiteral("TimerSer"));
    TimerSer->SetEnabled(false);
    TimerSer->SetInterval(10);

    // The dot key moves through the address boxes of the device settings
    // and the update panel; the date-and-time boxes take a dot as typed.
    for (TEdit *box : {E_DS_DevType_IP1, E_DS_DevType_IP2, E_DS_DevType_IP3, E_DS_DevType_IP4, E_DS_DevType_SM1,
                       E_DS_DevType_SM2, E_DS_DevType_SM3, E_DS_DevType_SM4, E_DS_DevType_Gat1, E_DS_DevType_Gat2,
                       E_DS_DevType_Gat3, E_DS_DevType_Gat4, E_UD_IP1, E_UD_IP2, E_UD_IP3, E_UD_IP4})
        box->OnKeyPress = [this](TObject *s, QChar &k) { KeyPress(s, k); };
}

void TFZivezovuradFirmWare::Build_Title_And_Menu()
{
    // The band is 73 pixels high, which leaves room for the 65-pixel pictures placed 4 pixels in
    // from the top.
    P_MainTitle = MakeAligned(this, "P_MainTitle", alTop, 73, Band_Color);
    I_Title_Trosk = Make<TImage>(P_MainTitle, "I_Title_Trosk", 4, 4, 65, 65);
    // Both pictures share one place and size; only this one is given a picture here.
    I_Title_VKR = Make<TImage>(P_MainTitle, "I_Title_VKR", 4, 4, 65, 65);
    I_Title_VKR->SetPicture(Maker_Logo(65));
    L_Title = MakeLabel(P_MainTitle, "L_Title", QStringLiteral("SW48159 DER Adide Vudur"), 81, 6);
    L_Title->SetFont(TFont(Window_Font_Name, 20, fsBold, clWhite));
    L_Configuration = MakeLabel(P_MainTitle, "L_Configuration", QString(), 81, 42);
    L_Configuration->SetFont(TFont(Window_Font_Name, 14, fsBold, clWhite));
    // The maker's label keeps to the right edge of the band.
    TPanel *makerBox = MakeAligned(P_MainTitle, "P_Title_Maker", alRight, 110, Band_Color);
    L_Title_Maker = MakeLabel(makerBox, "L_Title_Maker", QStringLiteral("Adide Vudur"), 8, 54);
    L_Title_Maker->SetFont(TFont(Window_Font_Name, 8, fsItalic, clWhite));

    // A 4-pixel white strip separates the band from the menu column and the work area.
    P_Margin_Top = MakeAligned(this, "P_Margin_Top", alTop, 4, clWhite);

    CategoryPanelGroup1 = new TCategoryPanelGroup(this);
    CategoryPanelGroup1->SetName(QStringLiteral("CategoryPanelGroup1"));
    CategoryPanelGroup1->SetWidth(213);
    CategoryPanelGroup1->SetAlign(alLeft);
    CategoryPanelGroup1->SetColor(clWhite);
    // The header height of 20 is the 20 that each category's height below starts with.
    CategoryPanelGroup1->SetHeaderHeight(20);
    CategoryPanelGroup1->SetHeaderFont(TFont(Window_Font_Name, 10, fsBold, clWhite));
    CategoryPanelGroup1->SetHeaderColor(Band_Color);

    P_Margin_Left = MakeAligned(this, "P_Margin_Left", alLeft, 4, clWhite);

    // An Entry holds the addresses of the window fields that receive the panel, icon and caption
    // of one menu entry, together with the base of their names.
    struct Entry {
        TPanel **panel;
        TImage **image;
        TLabel **label;
        const char *base;
        const char *caption;
        TMenuSign sign;
    };
    auto category = [&](const char *name, const char *caption, std::initializer_list<Entry> entries) {
        // Entries of 34 pixels: the twelve of them, the five headers and
        // their gaps (528 pixels) fit the window's own size, 1000 x 620, so
        // that About shows without scrolling.
        constexpr int entryHeight = 34;
        // Each category's height is 20 for the header, 34 for each entry, plus 4. File with four
        // entries gives 20 + 136 + 4 = 160, Alarm Setting with five gives 194, and the three
        // single-entry categories give 58 each, which adds up to 528.
        TCategoryPanel *cp = CategoryPanelGroup1->AddPanel(QString::fromLatin1(name), QString::fromUtf8(caption),
                                                          20 + entryHeight * static_cast<int>(entries.size()) + 4);
        cp->SetColor(clWhite);
        for (const Entry &e : entries) {
            // The base is prefixed to form the three names; for example, File_New gives
            // P_File_New, I_File_New and L_File_New.
            const QByteArray base(e.base);
            TPanel *p = MakeAligned(cp, ("P_" + base).constData(), alTop, entryHeight, clWhite);
            // The icon's transparent rim overlaps the entry's edges.
            TImage *i = Make<TImage>(p, ("I_" + base).constData(), 4, -1, 36, 36);
            i->SetPicture(Menu_Icon(e.sign));
            TLabel *l = MakeLabel(p, ("L_" + base).constData(), QString::fromUtf8(e.caption), 50, 10);
            l->SetFont(TFont(Window_Font_Name, 8, fsBold, clBlack));
            *e.panel = p;
            *e.image = i;
            *e.label = l;
            // The panel, the icon and the caption all share one click handler, so a click anywhere
            // on the entry acts the same.
            for (TControl *c : std::initializer_list<TControl *>{p, i, l})
                c->OnClick = [this](TObject *s) { On_Click(s); };
        }
        return cp;
    };
    CP_File = category("CP_File", "File",
                       {{&P_File_New, &I_File_New, &L_File_New, "File_New", "New Configuration", TMenuSign::Plus},
                        {&P_File_Load, &I_File_Load, &L_File_Load, "File_Load", "Load Configuration", TMenuSign::Folder},
                        {&P_File_Save, &I_File_Save, &L_File_Save, "File_Save", "Save Configuration", TMenuSign::Disk},
                        {&P_File_SaveAs, &I_File_SaveAs, &L_File_SaveAs, "File_SaveAs", "Save As", TMenuSign::DiskPlus}});
    CP_Alarm_Setting =
        category("CP_Alarm_Setting", "Alarm Setting",
                 {{&P_AS_PhoneSetting, &I_AS_PhoneSetting, &L_AS_PhoneSetting, "AS_PhoneSetting", "Device Setting", TMenuSign::Gear},
                  {&P_AS_InputSetting, &I_AS_InputSetting, &L_AS_InputSetting, "AS_InputSetting", "Input Setting", TMenuSign::In},
                  {&P_AS_OutputSetting, &I_AS_OutputSetting, &L_AS_OutputSetting, "AS_OutputSetting",
                   "Output Setting", TMenuSign::Out},
                  {&P_AS_Profiles, &I_AS_Profiles, &L_AS_Profiles, "AS_Profiles", "Profiles", TMenuSign::Calendar},
                  {&P_AS_DateTimeSetting, &I_AS_DateTimeSetting, &L_AS_DateTimeSetting, "AS_DateTimeSetting",
                   "Date Time Setting", TMenuSign::Clock}});
    CP_Update_Device = category("CP_Update_Device", "Update Device",
                                {{&P_UD_UpdateDevice, &I_UD_UpdateDevice, &L_UD_UpdateDevice, "UD_UpdateDevice",
                                  "Update Device", TMenuSign::Arrow}});
    CP_Software_Preferences = category("CP_Software_Preferences", "Software Preferences",
                                       {{&P_SP_Preferences, &I_SP_Preferences, &L_SP_Preferences, "SP_Preferences",
                                         "Software Preferences", TMenuSign::Globe}});
    CP_About = category("CP_About", "About", {{&P_A_About, &I_A_About, &L_A_About, "A_About", "About", TMenuSign::Info}});
}

// Returns the nine work panels in this fixed order, which is not the order they are built in:
// Profiles comes before DateTime here.
std::array<TPanel *, 9> TFZivezovuradFirmWare::Work_Panels() const
{
    return {P_New_Configuration, P_Load_Configuration, P_Device_Setting, P_Input_Set, P_Output_Set,
            P_Profiles,          P_DateTime,           P_Update,         P_Preferences};
}

// Returns the twelve menu entry panels in the order the categories create them (4 + 5 + 1 + 1 +
// 1). The hover code walks this list to reset and highlight the entries.
std::array<TPanel *, 12> TFZivezovuradFirmWare::Menu_Entries() const
{
    return {P_File_New,    P_File_Load,          P_File_Save,       P_File_SaveAs,    P_AS_PhoneSetting, P_AS_InputSetting,
            P_AS_OutputSetting, P_AS_Profiles, P_AS_DateTimeSetting, P_UD_UpdateDevice, P_SP_Preferences, P_A_About};
}
