// The menu's hover look and the project operations behind the File
// entries: new project, save as, the list of projects and loading one.

#include "app/UZivezovuradFirmWare.h"

#include "app/WindowBuild.h"

#include "app/ULanguage.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/Files.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;
using namespace build;

namespace {

constexpr TColor kHover = clYellow;
constexpr TColor kIdle = clWhite;

const QString kBadName = QStringLiteral(
    "Error! The name of a configuration must be a plain folder name: not \".\" or \"..\", without \"/\" or \"\\\"");

// A project is a folder directly under PROJECTS; any other name could reach
// elsewhere.
bool IsProjectName(const QString &name)
{
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'));
}

QString ConfigurationFile(const QString &projectPath) { return projectPath + QStringLiteral("/Configuration.xml"); }

} // namespace

// ------------------------------------------------------------------ hover

void TFZivezovuradFirmWare::Reset_All_Panel()
{
    for (TPanel *entry : Menu_Entries())
        entry->SetColor(kIdle);
}

void TFZivezovuradFirmWare::P_MouseEnter(TObject *Sender)
{
    Reset_All_Panel();
    const QWidget *widget = WidgetOf(Sender);
    for (TPanel *entry : Menu_Entries())
        if (Sender == entry || (widget && widget->parent() == entry))
            entry->SetColor(kHover);
}

void TFZivezovuradFirmWare::P_MouseLeave(TObject *Sender)
{
    Reset_All_Panel();
    // Leaving the picture or the caption leaves the mouse over the entry.
    const QWidget *widget = WidgetOf(Sender);
    for (TPanel *entry : Menu_Entries())
        if (Sender != entry && widget && widget->parent() == entry)
            entry->SetColor(kHover);
}

// --------------------------------------------------------- new / save as

void TFZivezovuradFirmWare::Show_Panel_New_Conf_SaveAs(bool New_Conf)
{
    View_Like_SaveAs = !New_Conf;
    L_Title_New_Conf->SetCaption(T(New_Conf ? 100 : 101));
    L_PNC_SelDev->SetVisible(New_Conf);
    CB_PNC_SelDev->SetVisible(New_Conf);
    Btn_PNC_OK->SetTop(New_Conf ? 156 : 96);
}

void TFZivezovuradFirmWare::Btn_PNC_OKClick(TObject *)
{
    const QString name = E_PNC_NameConf->Text();
    // Blanks alone name nothing, as an empty box does.
    if (name.trimmed().isEmpty())
        return;
    if (!IsProjectName(name)) {
        MessageDlg(kBadName, mtError, mbOK);
        return;
    }
    const QString path = PS().Projects_Path + QLatin1Char('/') + name;
    if (QFileInfo::exists(path)) {
        MessageDlg(T(106), mtError, mbOK);
        return;
    }
    // A remembered project whose folder is gone is no open project: there
    // is nothing to save it into, so nothing to ask.
    if (!PS().Conf_Path.isEmpty() && !View_Like_SaveAs) {
        switch (MessageDlg(T(105), mtInformation, mbYes | mbNo | mbCancel)) {
        case mrYes:
            if (!Save_Project_Configuration()) // a failed save stops here too
                return;
            break;
        case mrNo: break;
        default: return;
        }
    }

    // The open project changes only once its folder (and, for Save As, its
    // file) exists.
    if (!QDir().mkpath(path + QStringLiteral("/bin")))
        throw EInOutError(T(19) + QLatin1Char('\n') + path);
    if (View_Like_SaveAs) {
        try {
            SMS_Alarm->SaveConfiguration(ConfigurationFile(path), XML2, Conf_Change);
        } catch (const Exception &e) {
            QDir(path).removeRecursively(); // nothing half-made stays behind
            throw Exception(T(19) + QLatin1Char('\n') + e.Message());
        }
    }
    PS().Conf_Name = name;
    PS().Conf_Path = path;
    if (!View_Like_SaveAs) {
        SMS_Alarm->Default_Values();
        SMS_Alarm->SetTypeDevice(qMax(0, CB_PNC_SelDev->ItemIndex()));
        Prepare_Tabs();
    }
    L_Configuration->SetCaption(PS().Conf_Name);
    Conf_Change = false;
    Conf_Unsaved = false;
    Conf_Unreadable = false;
}

// ------------------------------------------------------------------ load

void TFZivezovuradFirmWare::Load_List_Configurations()
{
    LB_PLC_ListConf->ClearItems();
    // Plain folders only: no hidden, read-only or linked ones, no files.
    const QFileInfoList entries =
        QDir(PS().Projects_Path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (entry.permissions() & QFileDevice::WriteOwner)
            LB_PLC_ListConf->AddItem(entry.fileName());
}

void TFZivezovuradFirmWare::Btn_PLC_OKClick(TObject *)
{
    const int index = LB_PLC_ListConf->ItemIndex();
    const QStringList items = LB_PLC_ListConf->Items();
    const QString name = index >= 0 && index < items.size() ? items[index] : QString();
    if (name.isEmpty())
        return;
    // The list leaves linked folders out; one made a link since is refused
    // too, as is a linked project file, before anything is asked or saved.
    const QString path = PS().Projects_Path + QLatin1Char('/') + name;
    if (const QString link = Linked_Project_Path(path); !link.isEmpty()) {
        MessageDlg(T(21) + QLatin1Char('\n') + QDir::toNativeSeparators(link), mtError, mbOK);
        return;
    }
    if (!PS().Conf_Path.isEmpty()) {
        switch (MessageDlg(T(105), mtInformation, mbYes | mbNo | mbCancel)) {
        case mrYes:
            if (!Save_Project_Configuration()) // a failed save stops here too
                return;
            break;
        case mrNo: break;
        default: return;
        }
    }

    // Read into a fresh model at factory values, so that nothing of the
    // previous project shows through and a damaged file changes nothing.
    auto loaded = std::make_unique<TSMS_Alarm>();
    loaded->Default_Values();
    loaded->LoadConfiguration(ConfigurationFile(path), XML2);
    SMS_Alarm.swap(loaded);

    PS().Conf_Name = name;
    PS().Conf_Path = path;
    Prepare_Tabs();
    L_Configuration->SetCaption(PS().Conf_Name);
    Conf_Change = false;
    Conf_Unsaved = false;
    Conf_Unreadable = false;
}

// ---------------------------------------------------------- building the panel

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
    // Enter in the name field (or on the device type) presses OK, in New
    // and in Save As; the button acts only while its panel is on view.
    Btn_PNC_OK->SetDefault(true);

    P_Load_Configuration = MakeWorkPanel(this, "P_Load_Configuration", "L_Title_Load_Conf",
                                         QStringLiteral("Load Configuration"), L_Title_Load_Conf, client);
    L_PLC_ListConf = MakeLabel(client, "L_PLC_ListConf",
                               QStringLiteral("Select one of available configuration"), 16, 40);
    LB_PLC_ListConf = Make<TListBox>(client, "LB_PLC_ListConf", 16, 60, 300, 300);
    Btn_PLC_OK = MakeButton(client, "Btn_PLC_OK", QStringLiteral("OK"), 16, 372, 80);
}
