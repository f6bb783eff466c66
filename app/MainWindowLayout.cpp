// The main window's controls: places, sizes, colours, fonts and stored
// captions (the shown captions come from the UI text table).

#include "app/UZivezovuradFirmWare.h"

#include "app/ButtonLook.h"
#include "platform/controls/ExtCtrls.h"

#include <QPainter>

using namespace platform;

namespace {

constexpr TColor kBand = 0xAD5C01;       // title band, title bars, category headers
constexpr int kButtonHeight = 28;

template <class T> T *Make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *control = new T(parent);
    control->SetName(QString::fromLatin1(name));
    control->SetBounds(x, y, w, h);
    return control;
}

TLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *label = new TLabel(parent);
    label->SetName(QString::fromLatin1(name));
    label->SetLeft(x);
    label->SetTop(y);
    label->SetCaption(caption);
    return label;
}

TEdit *MakeEdit(QWidget *parent, const char *name, int x, int y, int w)
{
    return Make<TEdit>(parent, name, x, y, w, 21);
}

TCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *box = Make<TCheckBox>(parent, name, x, y, w, 19);
    box->SetCaption(caption);
    return box;
}

TRadioButton *MakeRadio(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *radio = Make<TRadioButton>(parent, name, x, y, w, 19);
    radio->SetCaption(caption);
    return radio;
}

TFxButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *button = Make<TFxButton>(parent, name, x, y, w, kButtonHeight);
    Apply_Button_Look(button);
    button->SetCaption(caption);
    return button;
}

TComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, int x, int y, int w)
{
    auto *combo = Make<TComboBox>(parent, name, x, y, w, 22);
    combo->SetStyle(csDropDownList);
    combo->SetItems(items);
    if (!items.isEmpty())
        combo->SetItemIndex(0);
    return combo;
}

TPanel *MakeAligned(QWidget *parent, const char *name, TAlign align, int size, TColor color = clWhite)
{
    auto *panel = new TPanel(parent);
    panel->SetName(QString::fromLatin1(name));
    panel->SetBevelOuter(bvNone);
    if (align == alLeft || align == alRight)
        panel->SetWidth(size);
    else
        panel->SetHeight(size);
    panel->SetColor(color);
    panel->SetAlign(align);
    return panel;
}

// The settings the window's eight strips share: fixed 180-pixel tabs that
// overlap by 15, tabs on top, no add or close buttons, no tab dragging, no
// built-in menu (its New, Delete and Pin items would break the mapping of
// tabs to channels and pages), scroll buttons on the right, and the
// window's tab fonts and colours.
void ConfigureTabs(TSleekTabs &tabs)
{
    using namespace sleektabs;
    tabs.BeginUpdate();
    TOptions *options = tabs.Options();
    TSleekTabsOptions *shape = options->Display()->Tabs();
    shape->SetMinWidth(180);
    shape->SetMaxWidth(180);
    shape->SetTabWidthFromContent(false);
    shape->SetTabOverlap(15);
    shape->SetOrientation(toTop);
    options->Display()->AddButton()->SetVisibility(avNone);
    options->Display()->CloseButton()->SetVisibility(bvNever);
    options->DragDrop()->SetDragType(dtNone);
    TSleekTabsScrollOptions *scrolling = options->Scrolling();
    scrolling->SetEnabled(true);
    scrolling->SetScrollButtons(csbRight);
    scrolling->SetScrollStep(20);
    scrolling->SetMouseWheelScroll(true);
    TSleekTabsBehaviourOptions *behaviour = options->Behaviour();
    behaviour->SetUseBuiltInPopupMenu(false);
    behaviour->SetTabRightClickSelect(true);
    behaviour->SetActivateNewTab(true);
    behaviour->SetBackgroundDragMovesForm(true);
    behaviour->SetBackgroundDblClickMaximiseRestoreForm(true);
    TSleekTabsAnimationOptions *animation = options->Animation();
    animation->SetDefaultMovementAnimationTimeMS(100);
    animation->SetDefaultStyleAnimationTimeMS(300);
    animation->SetDefaultMovementEaseType(ttLinearTween);
    animation->SetDefaultStyleEaseType(ttLinearTween);
    animation->SetAnimationTimerInterval(15);

    TSleekTabsLookAndFeelTab *look = tabs.LookAndFeel()->Tabs();
    // The active tab draws with the default font (its UseDefaultFont is on).
    look->DefaultFont()->SetName(QStringLiteral("Verdana"));
    look->DefaultFont()->SetSize(10);
    look->DefaultFont()->SetColor(sleektabs::clBlack);
    for (TSleekTabsLookAndFeelStyleProperties *state : {look->NotActive(), look->Hot()}) {
        state->Font()->SetName(QStringLiteral("Verdana"));
        state->Font()->SetSize(10);
        state->Font()->SetColor(sleektabs::clGray);
    }
    look->Active()->Font()->SetName(QStringLiteral("Verdana"));
    look->Active()->Font()->SetSize(10);
    look->Active()->Font()->SetColor(sleektabs::clBlack);
    look->Active()->Style()->SetStartColor(sleektabs::clWhite);
    look->Active()->Style()->SetStopColor(sleektabs::clWhite);
    tabs.EndUpdate();
}

TSleekTabs *MakeTabs(QWidget *parent, const char *name, const QStringList &stored)
{
    auto *tabs = new TSleekTabs(parent);
    tabs->SetName(QString::fromLatin1(name));
    tabs->SetHeight(30);
    tabs->SetAlign(alTop);
    ConfigureTabs(*tabs);
    for (const QString &caption : stored)
        tabs->Tabs().Add()->SetCaption(caption);
    if (tabs->Tabs().Count() > 0)
        tabs->SetActiveTabIndex(0);
    return tabs;
}

// A grid with one header row, one empty data row and the given columns:
// header, width, and for drop-down lists their items.
struct ColumnDef {
    const char *header;
    int width;
    QStringList items; // empty: free text
};

TExtColumnGrid *MakeGrid(QWidget *parent, const char *name, int x, int y, int w, int h,
                         const std::vector<ColumnDef> &columns)
{
    auto *grid = Make<TExtColumnGrid>(parent, name, x, y, w, h);
    for (const ColumnDef &def : columns) {
        TGridColumnItem *column = grid->Columns().Add();
        column->SetWidth(def.width);
        column->SetEditor(def.items.isEmpty() ? edNormal : edComboList);
        column->SetComboItems(def.items);
        column->SetReadOnly(false);
        column->SetHeader(QString::fromUtf8(def.header));
    }
    grid->SetFixedRowHeight(22);
    grid->SetRowCount(2);
    return grid;
}

std::vector<ColumnDef> EventColumns()
{
    return {{"Event", 150, {QStringLiteral("Send SMS")}},
            {"SMS / E-Mail Message", 200, {}},
            {"Number / Address", 150, {}},
            {"Description", 120, {}}};
}

std::vector<ColumnDef> UserColumns()
{
    return {{"Phone Number", 200, {}},
            {"Profile", 120,
             {QStringLiteral("No Profile"), QStringLiteral("Weekly 1"), QStringLiteral("Weekly 2"),
              QStringLiteral("Weekly 3"), QStringLiteral("Daily 1"), QStringLiteral("Daily 2"),
              QStringLiteral("Daily 3")}},
            {"Description", 140, {}}};
}

// Our own simple artwork, drawn at start: no picture files are shipped.
QImage MakerLogo()
{
    QImage image(65, 65, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2, 61, 61), 10, 10);
    p.setBrush(ColorToQColor(kBand));
    p.drawEllipse(QRectF(12, 12, 41, 41));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(29, 18, 7, 29));
    p.drawRect(QRectF(18, 29, 29, 7));
    return image;
}

// Menu pictures: a band-coloured tile with a plain white sign.
enum class Sign { Plus, Folder, Disk, DiskPlus, Gear, In, Out, Clock, Calendar, Arrow, Globe, Info };

QImage MenuIcon(Sign sign)
{
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorToQColor(kBand));
    p.drawRoundedRect(QRectF(2, 2, 32, 32), 6, 6);
    QPen pen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (sign) {
    case Sign::Plus:
        p.drawLine(QPointF(18, 10), QPointF(18, 26));
        p.drawLine(QPointF(10, 18), QPointF(26, 18));
        break;
    case Sign::Folder:
        p.drawPolyline(QPolygonF({QPointF(9, 26), QPointF(9, 11), QPointF(15, 11), QPointF(17, 14), QPointF(27, 14),
                                  QPointF(27, 26), QPointF(9, 26)}));
        break;
    case Sign::DiskPlus:
        p.drawLine(QPointF(24, 6), QPointF(24, 12));
        p.drawLine(QPointF(21, 9), QPointF(27, 9));
        [[fallthrough]];
    case Sign::Disk:
        p.drawRect(QRectF(10, 12, 16, 15));
        p.drawLine(QPointF(14, 12), QPointF(14, 17));
        p.drawLine(QPointF(14, 17), QPointF(22, 17));
        p.drawLine(QPointF(22, 17), QPointF(22, 12));
        break;
    case Sign::Gear:
        p.drawEllipse(QPointF(18, 18), 5, 5);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(18, 18);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, 7), QPointF(0, 10));
            p.restore();
        }
        break;
    case Sign::In:
        p.drawLine(QPointF(8, 18), QPointF(22, 18));
        p.drawPolyline(QPolygonF({QPointF(17, 13), QPointF(22, 18), QPointF(17, 23)}));
        p.drawLine(QPointF(27, 10), QPointF(27, 26));
        break;
    case Sign::Out:
        p.drawLine(QPointF(9, 10), QPointF(9, 26));
        p.drawLine(QPointF(14, 18), QPointF(28, 18));
        p.drawPolyline(QPolygonF({QPointF(23, 13), QPointF(28, 18), QPointF(23, 23)}));
        break;
    case Sign::Calendar:
        p.drawRect(QRectF(9, 11, 18, 15));
        p.drawLine(QPointF(9, 16), QPointF(27, 16));
        p.drawLine(QPointF(13, 8), QPointF(13, 12));
        p.drawLine(QPointF(23, 8), QPointF(23, 12));
        break;
    case Sign::Clock:
        p.drawEllipse(QPointF(18, 18), 9, 9);
        p.drawLine(QPointF(18, 18), QPointF(18, 12));
        p.drawLine(QPointF(18, 18), QPointF(22, 20));
        break;
    case Sign::Arrow:
        p.drawLine(QPointF(18, 8), QPointF(18, 24));
        p.drawPolyline(QPolygonF({QPointF(12, 18), QPointF(18, 24), QPointF(24, 18)}));
        p.drawLine(QPointF(10, 28), QPointF(26, 28));
        break;
    case Sign::Globe:
        p.drawEllipse(QPointF(18, 18), 9, 9);
        p.drawEllipse(QPointF(18, 18), 4, 9);
        p.drawLine(QPointF(9, 18), QPointF(27, 18));
        break;
    case Sign::Info:
        p.drawEllipse(QPointF(18, 18), 9, 9);
        p.drawLine(QPointF(18, 16), QPointF(18, 23));
        p.drawPoint(QPointF(18, 12.5));
        break;
    }
    return image;
}

QImage Flag(const std::vector<QColor> &stripes, bool vertical, bool cross = false)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const int top = 8, height = 32;
    if (cross) {
        p.fillRect(0, top, 48, height, Qt::white);
        p.fillRect(20, top, 8, height, stripes.front());
        p.fillRect(0, top + 12, 48, 8, stripes.front());
    } else {
        const int n = static_cast<int>(stripes.size());
        for (int i = 0; i < n; ++i) {
            if (vertical)
                p.fillRect(i * 48 / n, top, (i + 1) * 48 / n - i * 48 / n, height, stripes[static_cast<std::size_t>(i)]);
            else
                p.fillRect(0, top + i * height / n, 48, (i + 1) * height / n - i * height / n,
                           stripes[static_cast<std::size_t>(i)]);
        }
    }
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, top, 47, height - 1);
    return image;
}

void AddressBoxes(QWidget *parent, std::array<TEdit *, 4> boxes, const char *dotPrefix, int x, int y)
{
    for (int i = 0; i < 4; ++i) {
        boxes[static_cast<std::size_t>(i)]->SetBounds(x + i * 50, y, 40, 21);
        if (i < 3)
            MakeLabel(parent, QStringLiteral("%1%2").arg(QLatin1String(dotPrefix)).arg(i + 1).toLatin1().constData(),
                      QStringLiteral("."), x + i * 50 + 43, y + 4);
    }
}

// A work panel: its title bar, and under it a scroll box whose client holds
// the panel's controls (returned in client), so that a window smaller than
// the panel's contents can still reach every control.
TPanel *MakeWorkPanel(QWidget *form, const char *name, const char *titleName, const QString &title, TLabel *&titleLabel,
                      TPanel *&client)
{
    auto *panel = new TPanel(form);
    panel->SetName(QString::fromLatin1(name));
    panel->SetColor(clWhite);
    panel->SetAlign(alClient);
    panel->SetVisible(false);
    TPanel *bar = MakeAligned(panel, (QByteArray(name) + "_TitleBar").constData(), alTop, 22, kBand);
    titleLabel = MakeLabel(bar, titleName, title, 8, 3);
    titleLabel->SetFont(TFont(QStringLiteral("Verdana"), 10, fsBold, clWhite));
    auto *box = new TScrollBox(panel);
    box->SetName(QString::fromLatin1(name) + QStringLiteral("_Scroll"));
    box->SetColor(clWhite);
    box->SetAlign(alClient);
    client = box->Client();
    client->SetName(QString::fromLatin1(name) + QStringLiteral("_Client"));
    client->SetColor(clWhite);
    return panel;
}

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

ConnectionBlock MakeConnectionBlock(QWidget *p, const char *typeName, const char *labelName, const QString &ipPrefix,
                                    const char *dotPrefix, const char *listName, const char *buttonName)
{
    ConnectionBlock b{};
    b.type = MakeList(p, typeName, {QStringLiteral("Ethernet"), QStringLiteral("USB")}, 16, 60, 120);
    b.ipCom = MakeLabel(p, labelName, QStringLiteral("IP Address"), 150, 64);
    for (int i = 0; i < 4; ++i)
        b.ip[static_cast<std::size_t>(i)] = MakeEdit(p, (ipPrefix + QString::number(i + 1)).toLatin1().constData(), 0, 0, 40);
    AddressBoxes(p, b.ip, dotPrefix, 250, 60);
    // The port box takes a typed device path too (an adapter with an
    // unusual name, a pseudo-terminal), and is wide enough for by-id names.
    b.comList = MakeList(p, listName, {}, 250, 60, 260);
    b.comList->SetStyle(csDropDown);
    b.comList->SetVisible(false);
    b.comUpdate = MakeButton(p, buttonName, QStringLiteral("..."), 520, 57, 28);
    b.comUpdate->SetVisible(false);
    return b;
}

} // namespace

void TFZivezovuradFirmWare::Build_Layout()
{
    SetColor(clWhite);
    SetFont(TFont(QStringLiteral("Verdana"), 8, 0, clBlack));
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

    TimerSer = new TTimer(this);
    TimerSer->setObjectName(QStringLiteral("TimerSer"));
    TimerSer->SetEnabled(false);
    TimerSer->SetInterval(10);

    // The dot key moves through the address boxes of the device settings
    // and the update panel; the date-and-time boxes take a dot as typed.
    for (TEdit *box : {E_DS_DevType_IP1, E_DS_DevType_IP2, E_DS_DevType_IP3, E_DS_DevType_IP4, E_DS_DevType_SM1,
                       E_DS_DevType_SM2, E_DS_DevType_SM3, E_DS_DevType_SM4, E_DS_DevType_Gat1, E_DS_DevType_Gat2,
                       E_DS_DevType_Gat3, E_DS_DevType_Gat4, E_UD_IP1, E_UD_IP2, E_UD_IP3, E_UD_IP4})
        box->OnKeyPress = [this](QObject *s, QChar &k) { KeyPress(s, k); };
}

void TFZivezovuradFirmWare::Build_Title_And_Menu()
{
    P_MainTitle = MakeAligned(this, "P_MainTitle", alTop, 73, kBand);
    I_Title_Trosk = Make<TImage>(P_MainTitle, "I_Title_Trosk", 4, 4, 65, 65);
    I_Title_VKR = Make<TImage>(P_MainTitle, "I_Title_VKR", 4, 4, 65, 65);
    I_Title_VKR->SetPicture(MakerLogo());
    L_Title = MakeLabel(P_MainTitle, "L_Title", QStringLiteral("SW48159 DER Adide Vudur"), 81, 6);
    L_Title->SetFont(TFont(QStringLiteral("Verdana"), 20, fsBold, clWhite));
    L_Configuration = MakeLabel(P_MainTitle, "L_Configuration", QString(), 81, 42);
    L_Configuration->SetFont(TFont(QStringLiteral("Verdana"), 14, fsBold, clWhite));
    // The maker's label keeps to the right edge of the band.
    TPanel *makerBox = MakeAligned(P_MainTitle, "P_Title_Maker", alRight, 110, kBand);
    L_Title_Maker = MakeLabel(makerBox, "L_Title_Maker", QStringLiteral("Adide Vudur"), 8, 54);
    L_Title_Maker->SetFont(TFont(QStringLiteral("Verdana"), 8, fsItalic, clWhite));

    P_Margin_Top = MakeAligned(this, "P_Margin_Top", alTop, 4, clWhite);

    CategoryPanelGroup1 = new TCategoryPanelGroup(this);
    CategoryPanelGroup1->SetName(QStringLiteral("CategoryPanelGroup1"));
    CategoryPanelGroup1->SetWidth(213);
    CategoryPanelGroup1->SetAlign(alLeft);
    CategoryPanelGroup1->SetColor(clWhite);
    CategoryPanelGroup1->SetHeaderHeight(20);
    CategoryPanelGroup1->SetHeaderFont(TFont(QStringLiteral("Verdana"), 10, fsBold, clWhite));
    CategoryPanelGroup1->SetHeaderColor(kBand);

    P_Margin_Left = MakeAligned(this, "P_Margin_Left", alLeft, 4, clWhite);

    struct Entry {
        TPanel **panel;
        TImage **image;
        TLabel **label;
        const char *base;
        const char *caption;
        Sign sign;
    };
    auto category = [&](const char *name, const char *caption, std::initializer_list<Entry> entries) {
        TCategoryPanel *cp = CategoryPanelGroup1->AddPanel(QString::fromLatin1(name), QString::fromUtf8(caption),
                                                          20 + 38 * static_cast<int>(entries.size()) + 4);
        cp->SetColor(clWhite);
        for (const Entry &e : entries) {
            const QByteArray base(e.base);
            TPanel *p = MakeAligned(cp, ("P_" + base).constData(), alTop, 38, clWhite);
            TImage *i = Make<TImage>(p, ("I_" + base).constData(), 4, 1, 36, 36);
            i->SetPicture(MenuIcon(e.sign));
            TLabel *l = MakeLabel(p, ("L_" + base).constData(), QString::fromUtf8(e.caption), 50, 11);
            l->SetFont(TFont(QStringLiteral("Verdana"), 8, fsBold, clBlack));
            *e.panel = p;
            *e.image = i;
            *e.label = l;
            for (TControl *c : std::initializer_list<TControl *>{p, i, l})
                c->OnClick = [this](QObject *s) { On_Click(s); };
        }
        return cp;
    };
    CP_File = category("CP_File", "File",
                       {{&P_File_New, &I_File_New, &L_File_New, "File_New", "New Configuration", Sign::Plus},
                        {&P_File_Load, &I_File_Load, &L_File_Load, "File_Load", "Load Configuration", Sign::Folder},
                        {&P_File_Save, &I_File_Save, &L_File_Save, "File_Save", "Save Configuration", Sign::Disk},
                        {&P_File_SaveAs, &I_File_SaveAs, &L_File_SaveAs, "File_SaveAs", "Save As", Sign::DiskPlus}});
    CP_Alarm_Setting =
        category("CP_Alarm_Setting", "Alarm Setting",
                 {{&P_AS_PhoneSetting, &I_AS_PhoneSetting, &L_AS_PhoneSetting, "AS_PhoneSetting", "Device Setting", Sign::Gear},
                  {&P_AS_InputSetting, &I_AS_InputSetting, &L_AS_InputSetting, "AS_InputSetting", "Input Setting", Sign::In},
                  {&P_AS_OutputSetting, &I_AS_OutputSetting, &L_AS_OutputSetting, "AS_OutputSetting",
                   "Output Setting", Sign::Out},
                  {&P_AS_Profiles, &I_AS_Profiles, &L_AS_Profiles, "AS_Profiles", "Profiles", Sign::Calendar},
                  {&P_AS_DateTimeSetting, &I_AS_DateTimeSetting, &L_AS_DateTimeSetting, "AS_DateTimeSetting",
                   "Date Time Setting", Sign::Clock}});
    CP_Update_Device = category("CP_Update_Device", "Update Device",
                                {{&P_UD_UpdateDevice, &I_UD_UpdateDevice, &L_UD_UpdateDevice, "UD_UpdateDevice",
                                  "Update Device", Sign::Arrow}});
    CP_Software_Preferences = category("CP_Software_Preferences", "Software Preferences",
                                       {{&P_SP_Preferences, &I_SP_Preferences, &L_SP_Preferences, "SP_Preferences",
                                         "Software Preferences", Sign::Globe}});
    CP_About = category("CP_About", "About", {{&P_A_About, &I_A_About, &L_A_About, "A_About", "About", Sign::Info}});
}

void TFZivezovuradFirmWare::Build_New_And_Load()
{
    TPanel *client = nullptr;
    P_New_Configuration = MakeWorkPanel(this, "P_New_Configuration", "L_Title_New_Conf",
                                        QStringLiteral("New Configuration"), L_Title_New_Conf, client);
    L_PNC_NameConf = MakeLabel(client, "L_PNC_NameConf", QStringLiteral("Insert Name of New Configuration"), 16, 40);
    E_PNC_NameConf = MakeEdit(client, "E_PNC_NameConf", 16, 60, 300);
    L_PNC_SelDev = MakeLabel(client, "L_PNC_SelDev", QStringLiteral("Select Type of Device"), 16, 100);
    CB_PNC_SelDev = MakeList(client, "CB_PNC_SelDev",
                             {QStringLiteral("Base Device (2DI + 2DO + 1AI)"),
                              QStringLiteral("Base + Expansion 4DI4DO (6DI + 6DO + 1AI)")},
                             16, 120, 300);
    Btn_PNC_OK = MakeButton(client, "Btn_PNC_OK", QStringLiteral("OK"), 16, 156, 80);

    P_Load_Configuration = MakeWorkPanel(this, "P_Load_Configuration", "L_Title_Load_Conf",
                                         QStringLiteral("Load Configuration"), L_Title_Load_Conf, client);
    L_PLC_ListConf = MakeLabel(client, "L_PLC_ListConf",
                               QStringLiteral("Select one of available configuration"), 16, 40);
    LB_PLC_ListConf = Make<TListBox>(client, "LB_PLC_ListConf", 16, 60, 300, 300);
    Btn_PLC_OK = MakeButton(client, "Btn_PLC_OK", QStringLiteral("OK"), 16, 372, 80);
}

void TFZivezovuradFirmWare::Build_Device_Setting()
{
    TPanel *client = nullptr;
    P_Device_Setting = MakeWorkPanel(this, "P_Device_Setting", "L_Title_DevSet", QStringLiteral("Device Setting"),
                                     L_Title_DevSet, client);
    CT_DevSet = MakeTabs(client, "CT_DevSet",
                         {QStringLiteral("Device Type"), QStringLiteral("Phone Setting"), QStringLiteral("E-Mail Server"),
                          QStringLiteral("Server Setting")});
    CT_DevSet->OnActiveTabChanging = [this](QObject *s, TSleekTab *o, TSleekTab *n, bool &a) {
        CT_DevSetActiveTabChanging(s, o, n, a);
    };
    P_DevSet_DevType = MakeAligned(client, "P_DevSet_DevType", alClient, 0);
    P_DevSet_PhoneSet = MakeAligned(client, "P_DevSet_PhoneSet", alClient, 0);
    P_DevSet_EMail = MakeAligned(client, "P_DevSet_EMail", alClient, 0);
    P_DevSet_SeverSet = MakeAligned(client, "P_DevSet_SeverSet", alClient, 0);
    P_DevSet_PhoneSet->SetVisible(false);
    P_DevSet_EMail->SetVisible(false);
    P_DevSet_SeverSet->SetVisible(false);

    TPanel *p = P_DevSet_DevType;
    L_DS_DevType_TypeDevice = MakeLabel(p, "L_DS_DevType_TypeDevice", QStringLiteral("Select the Type of Device"), 16, 16);
    CB_DS_DevType_TypeDevice = MakeList(p, "CB_DS_DevType_TypeDevice",
                                        {QStringLiteral("Base Device (2DI + 2DO + 1AI)"),
                                         QStringLiteral("Base + Expansion 4DI4DO (6DI + 6DO + 1AI)")},
                                        16, 36, 320);
    L_DS_DevType_IPAdd = MakeLabel(p, "L_DS_DevType_IPAdd", QStringLiteral("IP Address"), 16, 76);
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
    E_DS_Phone_Pin->SetMaxLength(8);
    E_DS_Phone_Pin->SetNumbersOnly(true);
    CB_DS_Phone_DayLight = MakeCheck(p, "CB_DS_Phone_DayLight",
                                     QStringLiteral("Enable automatic switch in \"daylight saving time\" and beck (Only for Europe)"),
                                     16, 52, 560);
    L_DS_MaxSMS = MakeLabel(p, "L_DS_MaxSMS", QStringLiteral("Max SMS for day"), 16, 88);
    E_DS_MaxSMS = MakeEdit(p, "E_DS_MaxSMS", 200, 84, 60);
    E_DS_MaxSMS->SetMaxLength(4);
    E_DS_MaxSMS->SetNumbersOnly(true);
    CB_DS_Disable_UCS2 = MakeCheck(p, "CB_DS_Disable_UCS2", QStringLiteral("Disable UCS2 Encoding for Strings"), 16, 120, 400);

    L_DS_EMail_SMTP = MakeLabel(P_DevSet_EMail, "L_DS_EMail_SMTP", QStringLiteral("Server SMTP"), 16, 20);
    L_DS_Server_Sett = MakeLabel(P_DevSet_SeverSet, "L_DS_Server_Sett", QStringLiteral("Server Setting"), 16, 20);
}

namespace {

// One event section of the input panel: switch, labels and boxes in the
// first rows, then the table with its three buttons beside it.
struct EventSection {
    TCheckBox *check;
    TExtColumnGrid *grid;
    TFxButton *add, *del, *clear;
};

EventSection BuildEventSection(TPanel *p, const char *check, const char *grid, const char *add, const char *del,
                               const char *clear, int tableTop)
{
    EventSection s{};
    s.check = MakeCheck(p, check, QString(), 8, 8, 620);
    s.grid = MakeGrid(p, grid, 8, tableTop, 640, 130, EventColumns());
    s.add = MakeButton(p, add, QStringLiteral("Add Row"), 660, tableTop, 110);
    s.del = MakeButton(p, del, QStringLiteral("Delete Row"), 660, tableTop + 34, 110);
    s.clear = MakeButton(p, clear, QStringLiteral("Clear Table"), 660, tableTop + 68, 110);
    return s;
}

} // namespace

void TFZivezovuradFirmWare::Build_Input_Set()
{
    TPanel *client = nullptr;
    P_Input_Set = MakeWorkPanel(this, "P_Input_Set", "L_Title_InSet", QStringLiteral("Digital and Analog Input"),
                                L_Title_InSet, client);
    CT_Dig_Ana_Input = MakeTabs(client, "CT_Dig_Ana_Input",
                                {QStringLiteral("Digital Setting"), QStringLiteral("Analog Setting")});
    P_InSet_Digital = MakeAligned(client, "P_InSet_Digital", alClient, 0);
    P_InSet_Analog = MakeAligned(client, "P_InSet_Analog", alClient, 0);
    P_InSet_Analog->SetVisible(false);

    // Digital page.
    CT_InSet_Digital = MakeTabs(P_InSet_Digital, "CT_InSet_Digital", {});
    TPanel *nameBar = MakeAligned(P_InSet_Digital, "P_InSet_Dig_Name", alTop, 26);
    L_InSet_Dig_Name = MakeLabel(nameBar, "L_InSet_Dig_Name", QString(), 8, 5);
    L_InSet_Dig_Name->SetFont(TFont(QStringLiteral("Verdana"), 10, fsBold, kBand));
    P_InpSet_DI_0To1 = MakeAligned(P_InSet_Digital, "P_InpSet_DI_0To1", alTop, 200);
    Splitter_DI = new TSplitter(P_InSet_Digital);
    Splitter_DI->SetName(QStringLiteral("Splitter_DI"));
    Splitter_DI->SetHeight(4);
    Splitter_DI->SetAlign(alTop);
    P_InpSet_DI_1To0 = MakeAligned(P_InSet_Digital, "P_InpSet_DI_1To0", alNone, 200);
    for (int edge = 0; edge < 2; ++edge) {
        const bool rising = edge == 0;
        TPanel *p = rising ? P_InpSet_DI_0To1 : P_InpSet_DI_1To0;
        const EventSection s = rising ? BuildEventSection(p, "CB_InSet_Dig_SendEvents_01", "ACG_InSet_Dig_SendEvents_01",
                                                          "Btn_InSet_Dig_01_Add", "Btn_InSet_Dig_01_Del",
                                                          "Btn_InSet_Dig_01_Clear", 60)
                                      : BuildEventSection(p, "CB_InSet_Dig_SendEvents_10", "ACG_InSet_Dig_SendEvents_10",
                                                          "Btn_InSet_Dig_10_Add", "Btn_InSet_Dig_10_Del",
                                                          "Btn_InSet_Dig_10_Clear", 60);
        TLabel *time = MakeLabel(p, rising ? "L_InSet_Dig_TimeMajor_01" : "L_InSet_Dig_TimeMajor_10",
                                 QStringLiteral("For a time major of"), 28, 36);
        TEdit *edit = MakeEdit(p, rising ? "E_InSet_Dig_TimeMajor_01" : "E_InSet_Dig_TimeMajor_10", 200, 32, 70);
        TLabel *ms = MakeLabel(p, rising ? "L_InSet_Dig_TimeMajor_ms_01" : "L_InSet_Dig_TimeMajor_ms_10",
                               QStringLiteral("Milliseconds"), 278, 36);
        if (rising) {
            CB_InSet_Dig_SendEvents_01 = s.check;
            ACG_InSet_Dig_SendEvents_01 = s.grid;
            Btn_InSet_Dig_01_Add = s.add;
            Btn_InSet_Dig_01_Del = s.del;
            Btn_InSet_Dig_01_Clear = s.clear;
            L_InSet_Dig_TimeMajor_01 = time;
            E_InSet_Dig_TimeMajor_01 = edit;
            L_InSet_Dig_TimeMajor_ms_01 = ms;
        } else {
            CB_InSet_Dig_SendEvents_10 = s.check;
            ACG_InSet_Dig_SendEvents_10 = s.grid;
            Btn_InSet_Dig_10_Add = s.add;
            Btn_InSet_Dig_10_Del = s.del;
            Btn_InSet_Dig_10_Clear = s.clear;
            L_InSet_Dig_TimeMajor_10 = time;
            E_InSet_Dig_TimeMajor_10 = edit;
            L_InSet_Dig_TimeMajor_ms_10 = ms;
        }
    }

    // Analog page.
    CT_InSet_Analog = MakeTabs(P_InSet_Analog, "CT_InSet_Analog", {});
    nameBar = MakeAligned(P_InSet_Analog, "P_InSet_Ana_Name", alTop, 26);
    L_InSet_Ana_Name = MakeLabel(nameBar, "L_InSet_Ana_Name", QString(), 8, 5);
    L_InSet_Ana_Name->SetFont(TFont(QStringLiteral("Verdana"), 10, fsBold, kBand));
    P_InpSet_AI_LoToHi = MakeAligned(P_InSet_Analog, "P_InpSet_AI_LoToHi", alTop, 230);
    Splitter_AI = new TSplitter(P_InSet_Analog);
    Splitter_AI->SetName(QStringLiteral("Splitter_AI"));
    Splitter_AI->SetHeight(4);
    Splitter_AI->SetAlign(alTop);
    P_InpSet_AI_HiToLo = MakeAligned(P_InSet_Analog, "P_InpSet_AI_HiToLo", alNone, 230);
    for (int side = 0; side < 2; ++side) {
        const bool high = side == 0;
        TPanel *p = high ? P_InpSet_AI_LoToHi : P_InpSet_AI_HiToLo;
        const EventSection s = high ? BuildEventSection(p, "CB_InSet_Ana_SendEvents_High", "ACG_InSet_Ana_SendEvents_High",
                                                        "Btn_InSet_Ana_High_Add", "Btn_InSet_Ana_High_Del",
                                                        "Btn_InSet_Ana_High_Clear", 90)
                                    : BuildEventSection(p, "CB_InSet_Ana_SendEvents_Low", "ACG_InSet_Ana_SendEvents_Low",
                                                        "Btn_InSet_Ana_Low_Add", "Btn_InSet_Ana_Low_Del",
                                                        "Btn_InSet_Ana_Low_Clear", 90);
        const QByteArray b = high ? "_High" : "_Low";
        TEdit *volt = MakeEdit(p, ("E_InSet_Ana_SendEvents" + b).constData(), 420, 6, 60);
        TLabel *voltL = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_Volt").constData(), QStringLiteral("Volt"), 488, 10);
        TLabel *rnt = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_RNT").constData(), QStringLiteral("Hysteresis"), 28, 38);
        TEdit *rntE = MakeEdit(p, ("E_InSet_Ana_SendEvents" + b + "_RNT").constData(), 200, 34, 70);
        TLabel *rntV = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_RNT_Volt").constData(), QStringLiteral("Volt"), 278, 38);
        TLabel *time = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_Time").constData(), QStringLiteral("For a time major of"), 28, 64);
        TEdit *timeE = MakeEdit(p, ("E_InSet_Ana_SendEvents" + b + "_Time").constData(), 200, 60, 70);
        TLabel *timeMs = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_Time_ms").constData(), QStringLiteral("Milliseconds"), 278, 64);
        s.check->SetWidth(400);
        if (high) {
            CB_InSet_Ana_SendEvents_High = s.check;
            ACG_InSet_Ana_SendEvents_High = s.grid;
            Btn_InSet_Ana_High_Add = s.add;
            Btn_InSet_Ana_High_Del = s.del;
            Btn_InSet_Ana_High_Clear = s.clear;
            E_InSet_Ana_SendEvents_High = volt;
            L_InSet_Ana_SendEvents_High_Volt = voltL;
            L_InSet_Ana_SendEvents_High_RNT = rnt;
            E_InSet_Ana_SendEvents_High_RNT = rntE;
            L_InSet_Ana_SendEvents_High_RNT_Volt = rntV;
            L_InSet_Ana_SendEvents_High_Time = time;
            E_InSet_Ana_SendEvents_High_Time = timeE;
            L_InSet_Ana_SendEvents_High_Time_ms = timeMs;
        } else {
            CB_InSet_Ana_SendEvents_Low = s.check;
            ACG_InSet_Ana_SendEvents_Low = s.grid;
            Btn_InSet_Ana_Low_Add = s.add;
            Btn_InSet_Ana_Low_Del = s.del;
            Btn_InSet_Ana_Low_Clear = s.clear;
            E_InSet_Ana_SendEvents_Low = volt;
            L_InSet_Ana_SendEvents_Low_Volt = voltL;
            L_InSet_Ana_SendEvents_Low_RNT = rnt;
            E_InSet_Ana_SendEvents_Low_RNT = rntE;
            L_InSet_Ana_SendEvents_Low_RNT_Volt = rntV;
            L_InSet_Ana_SendEvents_Low_Time = time;
            E_InSet_Ana_SendEvents_Low_Time = timeE;
            L_InSet_Ana_SendEvents_Low_Time_ms = timeMs;
        }
    }
}

void TFZivezovuradFirmWare::Build_Output_Set()
{
    TPanel *client = nullptr;
    P_Output_Set = MakeWorkPanel(this, "P_Output_Set", "L_Title_OutSet", QStringLiteral("Digital Output"), L_Title_OutSet, client);
    CT_Dig_Ana_Output = MakeTabs(client, "CT_Dig_Ana_Output", {QStringLiteral("Digital Setting")});
    P_OutSet_Digital = MakeAligned(client, "P_OutSet_Digital", alClient, 0);
    CT_OutSet_Digital = MakeTabs(P_OutSet_Digital, "CT_OutSet_Digital", {});
    CT_OutSet_DO_SMS_Call = MakeTabs(P_OutSet_Digital, "CT_OutSet_DO_SMS_Call", {QStringLiteral("SMS"), QStringLiteral("CALL")});
    P_OutSet_Digital_SMS = MakeAligned(P_OutSet_Digital, "P_OutSet_Digital_SMS", alClient, 0);
    P_OutSet_Digital_CALL = MakeAligned(P_OutSet_Digital, "P_OutSet_Digital_CALL", alClient, 0);
    P_OutSet_Digital_CALL->SetVisible(false);

    TPanel *p = P_OutSet_Digital_SMS;
    const TFont titleFont(QStringLiteral("Verdana"), 10, fsBold, kBand);
    L_OutSet_D_SMS_Title = MakeLabel(p, "L_OutSet_D_SMS_Title", QStringLiteral("SMS - Digital Output 1"), 8, 6);
    L_OutSet_D_SMS_Title->SetFont(titleFont);
    CB_OutSet_D_SMS_En = MakeCheck(p, "CB_OutSet_D_SMS_En", QStringLiteral("Modify Output by SMS"), 8, 32, 300);
    CB_OutSet_D_SMS_En_Set = MakeCheck(p, "CB_OutSet_D_SMS_En_Set", QStringLiteral("SET output by SMS"), 28, 58, 200);
    E_OutSet_D_SMS_En_Set = MakeEdit(p, "E_OutSet_D_SMS_En_Set", 240, 56, 300);
    CB_OutSet_D_SMS_En_Reset = MakeCheck(p, "CB_OutSet_D_SMS_En_Reset", QStringLiteral("RESET output by SMS"), 28, 84, 200);
    E_OutSet_D_SMS_En_Reset = MakeEdit(p, "E_OutSet_D_SMS_En_Reset", 240, 82, 300);
    CB_OutSet_D_SMS_En_Impulse = MakeCheck(p, "CB_OutSet_D_SMS_En_Impulse", QStringLiteral("Impulse output by SMS"), 28, 110, 200);
    E_OutSet_D_SMS_En_Impulse = MakeEdit(p, "E_OutSet_D_SMS_En_Impulse", 240, 108, 300);
    L_OutSet_D_SMS_Impulse = MakeLabel(p, "L_OutSet_D_SMS_Impulse", QStringLiteral("Pulse duration"), 560, 112);
    E_OutSet_D_SMS_Impulse = MakeEdit(p, "E_OutSet_D_SMS_Impulse", 660, 108, 60);
    L_OutSet_D_SMS_Impulse_ms = MakeLabel(p, "L_OutSet_D_SMS_Impulse_ms", QStringLiteral("Milliseconds"), 728, 112);
    CB_OutSet_D_SMS_En_Phone = MakeCheck(p, "CB_OutSet_D_SMS_En_Phone", QStringLiteral("Enable on Phone Number"), 28, 140, 200);
    CB_OutSet_D_SMS_En_Pwd = MakeCheck(p, "CB_OutSet_D_SMS_En_Pwd", QStringLiteral("Enable on Password"), 28, 166, 200);
    E_OutSet_D_SMS_En_Pwd = MakeEdit(p, "E_OutSet_D_SMS_En_Pwd", 240, 164, 150);
    CB_OutSet_D_SMS_EchoSMS = MakeCheck(p, "CB_OutSet_D_SMS_EchoSMS", QStringLiteral("Send back an echo SMS "), 28, 192, 250);
    L_OutSet_D_SMS_User_List = MakeLabel(p, "L_OutSet_D_SMS_User_List", QStringLiteral("Enabled users control phone number"), 8, 222);
    ACG_OutSet_D_SMS_User_List = MakeGrid(p, "ACG_OutSet_D_SMS_User_List", 8, 242, 480, 130, UserColumns());
    Btn_OutSet_D_SMS_Add = MakeButton(p, "Btn_OutSet_D_SMS_Add", QStringLiteral("Add Row"), 500, 242, 110);
    Btn_OutSet_D_SMS_Del = MakeButton(p, "Btn_OutSet_D_SMS_Del", QStringLiteral("Delete Row"), 500, 276, 110);
    Btn_OutSet_D_SMS_Clear = MakeButton(p, "Btn_OutSet_D_SMS_Clear", QStringLiteral("Clear Table"), 500, 310, 110);

    p = P_OutSet_Digital_CALL;
    L_OutSet_D_CALL_Title = MakeLabel(p, "L_OutSet_D_CALL_Title", QStringLiteral("CALL - Digital Output 1"), 8, 6);
    L_OutSet_D_CALL_Title->SetFont(titleFont);
    CB_OutSet_D_CALL_En = MakeCheck(p, "CB_OutSet_D_CALL_En", QStringLiteral("Modify Output by CALL"), 8, 32, 300);
    L_OutSet_D_CALL_NumRing = MakeLabel(p, "L_OutSet_D_CALL_NumRing", QStringLiteral("Ring Number"), 28, 62);
    E_OutSet_D_CALL_NumRing = MakeEdit(p, "E_OutSet_D_CALL_NumRing", 160, 58, 40);
    L_OutSet_D_CALL_HangUpRings = MakeLabel(p, "L_OutSet_D_CALL_HangUpRings", QStringLiteral("Hang Up Rings"), 240, 62);
    E_OutSet_D_CALL_HangUpRings = MakeEdit(p, "E_OutSet_D_CALL_HangUpRings", 372, 58, 40);
    struct GroupSpec {
        TCallGroup *group;
        TCheckBox **check;
        const char *base;
        const char *caption;
        int top;
    };
    const GroupSpec groups[] = {
        {&CALL_AutoHangUp, &CB_OutSet_D_CALL_AutoHangUp, "AutoHangUp", "Automatic Hang Up After Hang Up Rings Number", 90},
        {&CALL_UnderRings, &CB_OutSet_D_CALL_UnderRings, "UnderRings", "Under Ring Number", 150},
        {&CALL_AboveRings, &CB_OutSet_D_CALL_AboveRings, "AboveRings", "Above Ring Number", 210},
    };
    for (const GroupSpec &g : groups) {
        const QByteArray base = QByteArray("OutSet_D_CALL_") + g.base;
        TCallGroup &c = *g.group;
        c.Enable = MakeCheck(p, ("CB_" + base).constData(), QString::fromUtf8(g.caption), 28, g.top, 420);
        *g.check = c.Enable;
        c.Panel = Make<TPanel>(p, ("P_" + base).constData(), 48, g.top + 22, 700, 30);
        c.Panel->SetBevelOuter(bvNone);
        c.Set = MakeRadio(c.Panel, ("RB_" + base + "_Set").constData(), QStringLiteral("Set Output"), 0, 5, 120);
        c.Reset = MakeRadio(c.Panel, ("RB_" + base + "_Reset").constData(), QStringLiteral("Reset Output"), 124, 5, 120);
        c.Impulse = MakeRadio(c.Panel, ("RB_" + base + "_Impulse").constData(), QStringLiteral("Impulse Output"), 248, 5, 130);
        c.Pulse = MakeLabel(c.Panel, ("L_" + base + "_Pulse").constData(), QStringLiteral("Pulse duration"), 384, 7);
        c.Pulse_Edit = MakeEdit(c.Panel, ("E_" + base + "_Pulse").constData(), 500, 3, 60);
        c.Pulse_ms = MakeLabel(c.Panel, ("L_" + base + "_Pulse_ms").constData(), QStringLiteral("Milliseconds"), 568, 7);
    }
    ACG_OutSet_D_CALL_User_List = MakeGrid(p, "ACG_OutSet_D_CALL_User_List", 8, 276, 480, 130, UserColumns());
    Btn_OutSet_D_CALL_Add = MakeButton(p, "Btn_OutSet_D_CALL_Add", QStringLiteral("Add Row"), 500, 276, 110);
    Btn_OutSet_D_CALL_Del = MakeButton(p, "Btn_OutSet_D_CALL_Del", QStringLiteral("Delete Row"), 500, 310, 110);
    Btn_OutSet_D_CALL_Clear = MakeButton(p, "Btn_OutSet_D_CALL_Clear", QStringLiteral("Clear Table"), 500, 344, 110);
}

void TFZivezovuradFirmWare::Build_DateTime()
{
    TPanel *client = nullptr;
    P_DateTime = MakeWorkPanel(this, "P_DateTime", "L_Title_DateTime", QStringLiteral("Date Time Setting"), L_Title_DateTime, client);
    TPanel *p = client;
    const TFont subTitle(QStringLiteral("Verdana"), 10, fsBold, kBand);
    L_SubT_DateTime_IPAddres = MakeLabel(p, "L_SubT_DateTime_IPAddres", QStringLiteral("IP Address"), 16, 34);
    L_SubT_DateTime_IPAddres->SetFont(subTitle);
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

    L_SubT_DateTime_SetDateTime = MakeLabel(p, "L_SubT_DateTime_SetDateTime", QStringLiteral("Set Date && Time"), 16, 104);
    L_SubT_DateTime_SetDateTime->SetFont(subTitle);
    L_DT_SetDateTime = MakeLabel(p, "L_DT_SetDateTime", QStringLiteral("Set Date Time"), 16, 154);
    struct Box { TLabel **label; TEdit **edit; const char *labelName, *editName, *caption; int x; };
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
    L_DT_Status_DT_Value = MakeLabel(p, "L_DT_Status_DT_Value", QStringLiteral("--.--.-- --/--/--"), 180, 304);
    L_DT_Status_FirmVer = MakeLabel(p, "L_DT_Status_FirmVer", QStringLiteral("Firmware Version : "), 16, 328);
    L_DT_Status_Firmware_Value = MakeLabel(p, "L_DT_Status_Firmware_Value", QStringLiteral("------"), 180, 328);
}

namespace {

const char *const kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kDayCaptions[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// Slots above which the ten hour labels stand, and their stored captions.
const int kHourSlots[10] = {0, 6, 12, 18, 23, 24, 30, 36, 42, 47};
const char *const kHourCaptions[10] = {"00.00", "03.00", "06.00", "09.00", "11.30",
                                       "12.00", "15.00", "18.00", "21.00", "23.30"};
constexpr int kSlotStep = 14;

QString SlotName(const QString &day, int slot)
{
    return QStringLiteral("CB_Pro_%1_%2%3")
        .arg(day)
        .arg(slot / 2, 2, 10, QLatin1Char('0'))
        .arg(slot % 2 ? QStringLiteral("30") : QStringLiteral("00"));
}

void SlotRow(QWidget *parent, const QString &day, int x, int y)
{
    for (int s = 0; s < TimeSlotCount; ++s) {
        auto *box = new TCheckBox(parent);
        box->SetName(SlotName(day, s));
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
        const int y = 72 + d * 34;
        const QString day = QString::fromLatin1(kDayNames[d]);
        L_PW_Days[static_cast<std::size_t>(d)] =
            MakeLabel(p, QStringLiteral("L_PW_%1").arg(day).toLatin1().constData(), QString::fromLatin1(kDayCaptions[d]), 16, y + 8);
        SlotRow(p, day, slotsLeft, y + 7);
        const int bx = slotsLeft + TimeSlotCount * kSlotStep + 10;
        Btn_PW_Select[static_cast<std::size_t>(d)] = MakeButton(
            p, QStringLiteral("Btn_PW_%1_Select").arg(day).toLatin1().constData(), QStringLiteral("Select All"), bx, y, 80);
        Btn_PW_Clear[static_cast<std::size_t>(d)] = MakeButton(
            p, QStringLiteral("Btn_PW_%1_Clear").arg(day).toLatin1().constData(), QStringLiteral("Clear All"), bx + 84, y, 80);
    }

    p = P_Profiles_Daily;
    for (int k = 0; k < 3; ++k) {
        const int top = 10 + k * 110;
        TCheckBox *enable = MakeCheck(p, QStringLiteral("CB_Pro_En_Daily%1").arg(k + 1).toLatin1().constData(),
                                      QStringLiteral("Enable Profile Daily %1").arg(k + 1), 16, top, 300);
        (k == 0 ? CB_Pro_En_Daily1 : k == 1 ? CB_Pro_En_Daily2 : CB_Pro_En_Daily3) = enable;
        L_PD_Hours[static_cast<std::size_t>(k)] = HourLabels(p, QStringLiteral("L_PD%1_Hour").arg(k + 1), slotsLeft, top + 42);
        SlotRow(p, QStringLiteral("Day%1").arg(k + 1), slotsLeft, top + 63);
        const int bx = slotsLeft + TimeSlotCount * kSlotStep + 10;
        Btn_PD_Select[static_cast<std::size_t>(k)] = MakeButton(
            p, QStringLiteral("Btn_PD_D%1_Select").arg(k + 1).toLatin1().constData(), QStringLiteral("Select All"), bx, top + 56, 80);
        Btn_PD_Clear[static_cast<std::size_t>(k)] = MakeButton(
            p, QStringLiteral("Btn_PD_D%1_Clear").arg(k + 1).toLatin1().constData(), QStringLiteral("Clear All"), bx + 84, top + 56, 80);
    }
}

void TFZivezovuradFirmWare::Build_Update()
{
    TPanel *client = nullptr;
    P_Update = MakeWorkPanel(this, "P_Update", "L_Title_Update_Dev", QStringLiteral("Update Device"), L_Title_Update_Dev, client);
    TPanel *p = client;
    const TFont subTitle(QStringLiteral("Verdana"), 10, fsBold, kBand);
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
    CB_Update_Firm = MakeCheck(p, "CB_Update_Firm", QStringLiteral("Firmware"), 16, 132, 200);
    CB_Update_Conf = MakeCheck(p, "CB_Update_Conf", QStringLiteral("Configuration"), 16, 158, 200);
    Btn_Update_Device = MakeButton(p, "Btn_Update_Device", QStringLiteral("Update Device"), 16, 192, 201);
}

void TFZivezovuradFirmWare::Build_Preferences()
{
    TPanel *client = nullptr;
    P_Preferences = MakeWorkPanel(this, "P_Preferences", "L_Title_Preference", QStringLiteral("Software Preferences"),
                                  L_Title_Preference, client);
    TPanel *p = client;
    L_SubT_Pref_Lang = MakeLabel(p, "L_SubT_Pref_Lang", QStringLiteral("Select Language"), 16, 34);
    L_SubT_Pref_Lang->SetFont(TFont(QStringLiteral("Verdana"), 10, fsBold, kBand));
    const QColor red(0xCE, 0x11, 0x26), green(0x00, 0x8C, 0x45), gold(0xFF, 0xCC, 0x00), yellow(0xFF, 0xC4, 0x00);
    struct Choice { TRadioButton **radio; TImage **image; const char *radioName, *imageName, *caption; QImage flag; };
    const Choice choices[] = {
        {&RB_Lang_Eng, &I_Lang_Eng, "RB_Lang_Eng", "I_Lang_Eng", "English", Flag({red}, false, true)},
        {&RB_Lang_Ita, &I_Lang_Ita, "RB_Lang_Ita", "I_Lang_Ita", "Italiano", Flag({green, Qt::white, red}, true)},
        {&RB_Lang_Ger, &I_Lang_Ger, "RB_Lang_Ger", "I_Lang_Ger", "Deutsch", Flag({Qt::black, red, gold}, false)},
        {&RB_Lang_Spa, &I_Lang_Spa, "RB_Lang_Spa", "I_Lang_Spa", "Español", Flag({red, yellow, yellow, red}, false)},
    };
    int y = 64;
    for (const Choice &c : choices) {
        *c.image = Make<TImage>(p, c.imageName, 16, y, 48, 48);
        (*c.image)->SetPicture(c.flag);
        (*c.image)->OnClick = [this](QObject *s) { Lang_Image_Click(s); };
        *c.radio = MakeRadio(p, c.radioName, QString::fromUtf8(c.caption), 76, y + 14, 160);
        (*c.radio)->OnClick = [this](QObject *s) { Change_Lang_Click(s); };
        y += 56;
    }
}

std::array<TPanel *, 9> TFZivezovuradFirmWare::Work_Panels() const
{
    return {P_New_Configuration, P_Load_Configuration, P_Device_Setting, P_Input_Set, P_Output_Set,
            P_Profiles,          P_DateTime,           P_Update,         P_Preferences};
}

std::array<TPanel *, 12> TFZivezovuradFirmWare::Menu_Entries() const
{
    return {P_File_New,    P_File_Load,          P_File_Save,       P_File_SaveAs,    P_AS_PhoneSetting, P_AS_InputSetting,
            P_AS_OutputSetting, P_AS_Profiles, P_AS_DateTimeSetting, P_UD_UpdateDevice, P_SP_Preferences, P_A_About};
}
