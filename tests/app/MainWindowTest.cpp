/*
 * Tests the program's main window end to end, each test in a fresh temporary program folder. The
 * fixture writes settings, project and language files into that folder, starts the window on it,
 * drives it through its methods, mouse clicks and key presses, and after Close reads back the
 * bytes it wrote. DialogRecorder supplies `calls` and `answers`: a test fills `answers` with the
 * results for the message boxes it expects, then checks how many boxes appeared and their text,
 * type and buttons. ProgramStrings() is global state that every window reads and fills, so Fresh
 * resets it between starts. The usual order is SetUp, optional WriteSettings, MakeProject or
 * WriteFile, Start, interaction, Close, then ReadFile or FileExists.
 */
#include "grid/suite/StandardServices.h"
#include "app/ULanguage.h"
#include "app/UZivezovuradFirmWare.h"
#include "config/UComon.h"
#include "platform/core/Files.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/TestApp.h"
#include "tests/support/Unpainted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

using namespace platform;

namespace {

// Fixture shared by every test below. It owns the temporary folder and inherits the dialog
// recorder, so each TEST_F sees `calls` and `answers` directly.
class MainWindow : public ::testing::Test, protected testsupport::DialogRecorder {
protected:
    // Runs the shared application helper, then installs the standard grid services, then calls
    // Fresh. Every test therefore starts with an empty folder, cleared program strings and an
    // empty recorder.
    void SetUp() override
    {
        testsupport::App();
        grid::InstallStandardGridServices();
        Fresh();
    }

    // A new, empty program folder and no program strings from before.
    void Fresh()
    {
        // Replaces the global program strings with a default-built value. Paths, project name,
        // address and language left by an earlier window would otherwise leak into the exact
        // comparisons that follow.
        ProgramStrings() = TProgramStrings{};
        // Assigning a new QTemporaryDir destroys the previous one. By Qt's default that also
        // removes its folder, so files from a previous case or loop pass never reach the next
        // window.
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        folder = dir->path();
        // Recorded boxes and queued answers are cleared as well, so checks such as calls.size() ==
        // 1 count only what the current case produced. SettingsEdgeCases and the loops over
        // damaged files rely on this.
        calls.clear();
        answers.clear();
    }

    // Settings with a loopback device address, so that nothing the window
    // does can reach another machine.
    void WriteSettings(const QString &project = QString(), const QString &language = QStringLiteral("English"))
    {
        WriteFile(QStringLiteral("Fabricator.xml"),
                  "<Conf_Settings><lastproj><projectname>" + project.toUtf8() +
                      "</projectname></lastproj><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd>"
                      "<lastlang><language>" + language.toUtf8() + "</language></lastlang></Conf_Settings>");
    }

    void WriteFile(const QString &relative, const QByteArray &bytes)
    {
        // The path is the program folder plus the relative path. The parent folders are created
        // first, so files such as LANGUAGE/Italiano.lng or PROJECTS/Broken/Configuration.xml can
        // be written before the window has created those folders itself.
        const QString path = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile(const QString &relative) const
    {
        QFile file(folder + QLatin1Char('/') + relative);
        // An absent or unreadable file reads as the marker "<missing>". That marker differs from
        // every expected settings text, so a file that was never written fails the byte
        // comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // With the default typeDevice of -1, only the project folder is made and it has no
    // Configuration.xml. Any other value also saves a default model with that device type. For
    // example, MakeProject("Plant A", 1) writes PROJECTS/Plant A/Configuration.xml, which the
    // window then shows as six digital inputs.
    void MakeProject(const QString &name, int typeDevice = -1)
    {
        QDir().mkpath(folder + QStringLiteral("/PROJECTS/") + name);
        if (typeDevice < 0)
            return;
        TSMS_Alarm model;
        model.Default_Values();
        model.SetTypeDevice(typeDevice);
        TXMLDocument doc;
        // SaveConfiguration reports through `changed`, and this helper ignores the result.
        bool changed = false;
        model.SaveConfiguration(folder + QStringLiteral("/PROJECTS/") + name + QStringLiteral("/Configuration.xml"), doc,
                                changed);
    }

    // Builds the window on the test folder and shows it. The tests check loaded settings, captions
    // and recorded boxes right after this returns, so the start-up reading has happened by then.
    std::unique_ptr<TFZivezovuradFirmWare> Start()
    {
        auto window = std::make_unique<TFZivezovuradFirmWare>(folder);
        window->Show();
        return window;
    }

    // Types each character into whichever widget has the focus then.
    static void Type(const QString &text)
    {
        // Each QChar is sent as its Latin-1 byte to the widget focused at that moment. Focus
        // changes caused by one key, such as a dot moving to the next box, therefore apply to the
        // next key. The tests type only digits and dots.
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    // Returns one flag per tab, in tab order, for comparison with FirstVisible.
    static std::vector<bool> VisibleTabs(const TSleekTabs *strip)
    {
        std::vector<bool> visible;
        for (int i = 0; i < strip->Tabs().Count(); ++i)
            visible.push_back(strip->Tabs()[i]->Visible());
        return visible;
    }
    // Builds an eight-entry vector whose first n entries are true, to match the eight channel tabs
    // of a strip. FirstVisible(2) gives {true, true, false, false, false, false, false, false}. An
    // n above 8 would index past the vector.
    static std::vector<bool> FirstVisible(int n)
    {
        std::vector<bool> v(8, false);
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = true;
        return v;
    }

    // `dir` owns the temporary folder and `folder` caches its path. Both are replaced together in
    // Fresh.
    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
};

} // namespace

// Constructs the window without Show. The checks therefore cover only what the constructor sets
// up: the initial markers, the text table, hidden work panels, tab strips and profile boxes.
TEST_F(MainWindow, CreationStateBeforeShow)
{
    TFZivezovuradFirmWare window(folder);
    EXPECT_EQ(window.Last_Panel_Open, -1);
    EXPECT_FALSE(window.Conf_Change);
    EXPECT_EQ(window.Last_DI, -1);
    EXPECT_EQ(window.Last_Profile, -1);
    ASSERT_NE(window.SMS_Alarm, nullptr);
    // The language text table already holds 1000 entries right after construction.
    EXPECT_EQ(Lang_Texts.size(), 1000);
    // No work panel is visible until a menu entry or Show_Panel chooses one.
    for (TPanel *panel : window.Work_Panels())
        EXPECT_FALSE(panel->Visible()) << panel->Name().toStdString();
    EXPECT_FALSE(window.I_Title_Trosk->Visible());
    EXPECT_EQ(window.L_Title->Caption(), QStringLiteral("SW48159 DER Adide Vudur"));
    EXPECT_EQ(window.L_Title->Left(), 81);
    EXPECT_TRUE(window.Caption().endsWith(QStringLiteral("SW48159")));
    EXPECT_EQ(window.WindowState(), wsMaximized);
    // 8 channel tabs each, the first active, captions from texts 403/424/502.
    for (TSleekTabs *strip : {window.CT_InSet_Digital, window.CT_InSet_Analog, window.CT_OutSet_Digital}) {
        EXPECT_EQ(strip->Tabs().Count(), 8);
        EXPECT_EQ(strip->ActiveTabIndex(), 0);
    }
    EXPECT_EQ(window.CT_InSet_Digital->Tabs()[7]->Caption(), QStringLiteral("Digital Input 8"));
    EXPECT_EQ(window.CT_OutSet_Digital->Tabs()[0]->Caption(), QStringLiteral("Digital Output 1"));
    // Profile boxes addressed by day and slot.
    EXPECT_EQ(window.Pro_Week[0][0]->Name(), QStringLiteral("CB_Pro_Mon_0000"));
    EXPECT_EQ(window.Pro_Week[6][47]->Name(), QStringLiteral("CB_Pro_Sun_2330"));
    EXPECT_EQ(window.Pro_Week[2][3]->Name(), QStringLiteral("CB_Pro_Wed_0130"));
    // Pro_Day uses the same slots, and its first index is one below the day number in the name:
    // [2][47] is Day3 at 23:30 and [0][1] is Day1 at 00:30.
    EXPECT_EQ(window.Pro_Day[2][47]->Name(), QStringLiteral("CB_Pro_Day3_2330"));
    EXPECT_EQ(window.Pro_Day[0][1]->Name(), QStringLiteral("CB_Pro_Day1_0030"));
    // Constructing the window shows no message box.
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindow, LayoutRegionsTablesAndButtons)
{
    WriteSettings();
    auto window = Start();
    // The window leaves the maximized state before resizing, so resize(1000, 620) takes effect and
    // the exact rectangles below are predictable.
    window->SetWindowState(wsNormal);
    window->resize(1000, 620);
    QCoreApplication::processEvents();
    // The title band is 73 high and the top margin 4, so the menu group starts at y 77 and is 620
    // − 77 = 543 high. The left margin sits at x 213 and is 4 wide.
    EXPECT_EQ(window->P_MainTitle->Widget()->geometry(), QRect(0, 0, 1000, 73));
    EXPECT_EQ(window->P_Margin_Top->Widget()->geometry(), QRect(0, 73, 1000, 4));
    EXPECT_EQ(window->CategoryPanelGroup1->Widget()->geometry(), QRect(0, 77, 213, 543));
    EXPECT_EQ(window->P_Margin_Left->Widget()->geometry(), QRect(213, 77, 4, 543));
    EXPECT_EQ(window->P_MainTitle->Color(), 0xAD5C01);
    EXPECT_EQ(window->CategoryPanelGroup1->HeaderHeight(), 20);
    EXPECT_EQ(window->I_Title_VKR->Widget()->geometry(), QRect(4, 4, 65, 65));

    // Panel 6 is the input settings panel. It fills the rest of the client area: x 213 + 4 = 217
    // and width 1000 − 217 = 783.
    window->Show_Panel(6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->P_Input_Set->Visible());
    EXPECT_EQ(window->P_Input_Set->Widget()->geometry(), QRect(217, 77, 783, 543));
    // The lower half fills the space under the splitter.
    const QRect lower = window->P_InpSet_DI_1To0->Widget()->geometry();
    // The lower pane starts exactly at the splitter's bottom edge. QRect::bottom() is top + height
    // − 1, hence the + 1 when comparing with the height of P_InSet_Digital.
    EXPECT_EQ(lower.top(), window->Splitter_DI->Top() + window->Splitter_DI->Height());
    EXPECT_EQ(lower.bottom() + 1, window->P_InSet_Digital->Height());

    // Each row pairs a grid with its expected headers and with the width and editor type of each
    // column. The event tables have four columns and the user lists three.
    struct Table { TExtColumnGrid *grid; QStringList headers; std::vector<int> widths; std::vector<TEditorType> editors; };
    const QStringList events = {"Event", "SMS / E-Mail Message", "Number / Address", "Description"};
    const QStringList users = {"Phone Number", "Profile", "Description"};
    const Table tables[] = {
        {window->ACG_InSet_Dig_SendEvents_01, events, {150, 200, 150, 120}, {edComboList, edNormal, edNormal, edNormal}},
        {window->ACG_InSet_Dig_SendEvents_10, events, {150, 200, 150, 120}, {edComboList, edNormal, edNormal, edNormal}},
        {window->ACG_InSet_Ana_SendEvents_High, events, {150, 200, 150, 120}, {edComboList, edNormal, edNormal, edNormal}},
        {window->ACG_InSet_Ana_SendEvents_Low, events, {150, 200, 150, 120}, {edComboList, edNormal, edNormal, edNormal}},
        {window->ACG_OutSet_D_SMS_User_List, users, {200, 120, 140}, {edNormal, edComboList, edNormal}},
        {window->ACG_OutSet_D_CALL_User_List, users, {200, 120, 140}, {edNormal, edComboList, edNormal}},
    };
    for (const Table &t : tables) {
        SCOPED_TRACE(t.grid->Name().toStdString());
        EXPECT_EQ(t.grid->RowCount(), 2);
        EXPECT_EQ(t.grid->FixedRowHeight(), 22);
        EXPECT_EQ(t.grid->ColumnHeaders(), t.headers);
        // The loop runs to the grid's own ColCount and indexes the expected vectors with it. A
        // grid with more columns than its row lists would index past those vectors.
        for (int c = 0; c < t.grid->ColCount(); ++c) {
            EXPECT_EQ(t.grid->Columns().Items(c)->Width(), t.widths[static_cast<std::size_t>(c)]);
            EXPECT_EQ(t.grid->Columns().Items(c)->Editor(), t.editors[static_cast<std::size_t>(c)]);
            EXPECT_FALSE(t.grid->Columns().Items(c)->ReadOnly());
        }
    }
    // The event column of the event tables offers one choice. The profile column of the user lists
    // offers "No Profile" followed by the three weekly and three daily profiles.
    EXPECT_EQ(window->ACG_InSet_Dig_SendEvents_01->Columns().Items(0)->ComboItems(), QStringList{"Send SMS"});
    EXPECT_EQ(window->ACG_OutSet_D_CALL_User_List->Columns().Items(1)->ComboItems(),
              QStringList({"No Profile", "Weekly 1", "Weekly 2", "Weekly 3", "Daily 1", "Daily 2", "Daily 3"}));

    // 46 push buttons, 28 pixels high, in the widths of their roles.
    std::vector<TFxButton *> buttons;
    // Walks every descendant widget and keeps those that are TFxButton, whatever panel they sit
    // on, including hidden ones.
    for (QWidget *w : window->findChildren<QWidget *>())
        if (auto *b = dynamic_cast<TFxButton *>(w))
            buttons.push_back(b);
    EXPECT_EQ(buttons.size(), 46u);
    for (TFxButton *b : buttons) {
        EXPECT_EQ(b->Height(), 28) << b->Name().toStdString();
        // Each button's width must be one of the five values in the list.
        EXPECT_TRUE(QList<int>({80, 110, 180, 201, 28}).contains(b->Width())) << b->Name().toStdString();
    }
    // Eight tab strips, 30 pixels high, with their stored tabs.
    // None offers the built-in menu: a right click there opens nothing that
    // could add, delete or pin channel tabs.
    int strips = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        auto *strip = dynamic_cast<TSleekTabs *>(w);
        if (!strip)
            continue;
        ++strips;
        EXPECT_FALSE(strip->Options()->Behaviour()->UseBuiltInPopupMenu()) << strip->Name().toStdString();
        // Right-clicks inside the strip at (20, 15), within its 30-pixel height. No tab popup menu
        // may exist afterwards.
        QTest::mouseClick(strip, Qt::RightButton, {}, QPoint(20, 15));
        EXPECT_EQ(strip->TabPopupMenu(), nullptr) << strip->Name().toStdString();
    }
    EXPECT_EQ(strips, 8);
    EXPECT_EQ(window->CT_Profiles->Tabs().Count(), 4);
    EXPECT_EQ(window->CT_DevSet->ActiveTabIndex(), 0);
    EXPECT_EQ(window->CT_OutSet_DO_SMS_Call->Tabs()[1]->Caption(), QStringLiteral("CALL"));
    // The serial timer starts disabled with a 10 ms interval.
    EXPECT_FALSE(window->TimerSer->Enabled());
    EXPECT_EQ(window->TimerSer->Interval(), 10);
}

TEST_F(MainWindow, FirstStartInAnEmptyFolder)
{
    // Nothing at all in the program folder: the window sends nothing at
    // start-up or close, so the default device address is safe here.
    auto window = Start();
    // Start-up creates the MASTER, PROJECTS and LANGUAGE subfolders in the program folder.
    for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(ProgramStrings().App_Path, folder);
    EXPECT_EQ(ProgramStrings().Projects_Path, folder + QStringLiteral("/PROJECTS"));
    EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("None Configuration Opened"));
    EXPECT_EQ(ProgramStrings().Conf_Name, QString());
    EXPECT_EQ(ProgramStrings().Conf_Path, QString());
    EXPECT_EQ(ProgramStrings().Last_IP, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(ProgramStrings().Cur_Language, QStringLiteral("English"));
    EXPECT_TRUE(window->RB_Lang_Eng->Checked());
    // Device type 0 shows two digital inputs, one analog input and two digital outputs.
    EXPECT_EQ(window->SMS_Alarm->TypeDevice(), 0);
    EXPECT_EQ(VisibleTabs(window->CT_InSet_Digital), FirstVisible(2));
    EXPECT_EQ(VisibleTabs(window->CT_InSet_Analog), FirstVisible(1));
    EXPECT_EQ(VisibleTabs(window->CT_OutSet_Digital), FirstVisible(2));
    EXPECT_EQ(window->L_InSet_Dig_Name->Caption(), QStringLiteral("Digital Input 1"));
    EXPECT_EQ(window->L_OutSet_D_SMS_Title->Caption(), QStringLiteral("SMS - Digital Output 1"));
    EXPECT_EQ(window->L_OutSet_D_CALL_Title->Caption(), QStringLiteral("CALL - Digital Output 1"));
    for (TPanel *panel : window->Work_Panels())
        EXPECT_FALSE(panel->Visible());
    EXPECT_TRUE(calls.empty());

    // Closing writes the settings back. An empty project name comes out as the self-closing
    // <projectname/>, and the default address is stored as well.
    window->Close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadFile(QStringLiteral("Fabricator.xml")),
              QByteArray("<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress>192.168.2.205"
                         "</ipaddress></lastipadd><lastlang><language>English</language></lastlang></Conf_Settings>"));
}

// Starts on a type-1 project and requires the settings file written at close to match the expected
// bytes exactly.
TEST_F(MainWindow, SettingsRoundTripToTheExactBytes)
{
    MakeProject(QStringLiteral("Plant A"), 1);
    WriteSettings(QStringLiteral("Plant A"));
    auto window = Start();
    EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("Plant A"));
    EXPECT_EQ(ProgramStrings().Conf_Path, folder + QStringLiteral("/PROJECTS/Plant A"));
    EXPECT_EQ(ProgramStrings().Last_IP, QStringLiteral("127.0.0.1"));
    // A type-1 project shows six digital inputs, one analog, six outputs.
    EXPECT_EQ(window->SMS_Alarm->TypeDevice(), 1);
    EXPECT_EQ(VisibleTabs(window->CT_InSet_Digital), FirstVisible(6));
    EXPECT_EQ(VisibleTabs(window->CT_InSet_Analog), FirstVisible(1));
    EXPECT_EQ(VisibleTabs(window->CT_OutSet_Digital), FirstVisible(6));
    window->Close();
    EXPECT_EQ(ReadFile(QStringLiteral("Fabricator.xml")),
              QByteArray("<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj><lastipadd><ipaddress>"
                         "127.0.0.1</ipaddress></lastipadd><lastlang><language>English</language></lastlang>"
                         "</Conf_Settings>"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindow, SettingsEdgeCases)
{
    // `makeFolder` creates PROJECTS/Site without a configuration. `projectOpen` expects a
    // non-empty Conf_Path and the project name as the caption. The other fields are the expected
    // program strings after start.
    struct Case {
        const char *what;
        QByteArray xml;
        bool makeFolder;
        QString confName, lastIP, language;
        bool projectOpen;
    };
    const Case cases[] = {
        {"project folder deleted: name kept, no project",
         "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj><lastipadd><ipaddress>127.0.0.2"
         "</ipaddress></lastipadd><lastlang><language>English</language></lastlang></Conf_Settings>",
         false, "Gone", "127.0.0.2", "English", false},
        {"root named otherwise, empty address",
         "<Other><lastproj><projectname>Site</projectname></lastproj><lastipadd><ipaddress></ipaddress></lastipadd>"
         "<lastlang><language>English</language></lastlang></Other>",
         true, "Site", "", "English", true},
        {"missing groups take defaults",
         "<Conf_Settings><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd></Conf_Settings>", false, "",
         "127.0.0.1", "English", false},
        {"element holding elements takes its default",
         "<Conf_Settings><lastproj><projectname><x/></projectname></lastproj><lastipadd><ipaddress>127.0.0.1"
         "</ipaddress></lastipadd><lastlang><language><y/></language></lastlang></Conf_Settings>",
         false, "", "127.0.0.1", "English", false},
        {"unknown language starts in English",
         "<Conf_Settings><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd><lastlang><language>english"
         "</language></lastlang></Conf_Settings>",
         false, "", "127.0.0.1", "English", false},
        {"a name reaching outside PROJECTS opens nothing",
         "<Conf_Settings><lastproj><projectname>../MASTER</projectname></lastproj><lastipadd><ipaddress>127.0.0.1"
         "</ipaddress></lastipadd></Conf_Settings>",
         false, "", "127.0.0.1", "English", false},
        {"dot-dot opens nothing",
         "<Conf_Settings><lastproj><projectname>..</projectname></lastproj><lastipadd><ipaddress>127.0.0.1"
         "</ipaddress></lastipadd></Conf_Settings>",
         false, "", "127.0.0.1", "English", false},
        {"backslash opens nothing",
         "<Conf_Settings><lastproj><projectname>a\\b</projectname></lastproj><lastipadd><ipaddress>127.0.0.1"
         "</ipaddress></lastipadd></Conf_Settings>",
         false, "", "127.0.0.1", "English", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new folder, new program strings and an empty recorder, so no window
        // sees the previous case's files.
        Fresh();
        if (c.makeFolder)
            MakeProject(QStringLiteral("Site"));
        WriteFile(QStringLiteral("Fabricator.xml"), c.xml);
        auto window = Start();
        EXPECT_EQ(ProgramStrings().Conf_Name, c.confName);
        EXPECT_EQ(ProgramStrings().Last_IP, c.lastIP);
        EXPECT_EQ(ProgramStrings().Cur_Language, c.language);
        // A project counts as open exactly when Conf_Path is non-empty. This holds even where
        // Conf_Name is kept, as in the deleted-folder case.
        EXPECT_EQ(!ProgramStrings().Conf_Path.isEmpty(), c.projectOpen);
        EXPECT_EQ(window->L_Configuration->Caption(),
                  c.projectOpen ? c.confName : QStringLiteral("None Configuration Opened"));
        EXPECT_TRUE(window->RB_Lang_Eng->Checked());
        EXPECT_TRUE(calls.empty());
        window->Close();
        // What was read is written back.
        EXPECT_TRUE(ReadFile(QStringLiteral("Fabricator.xml")).contains("<ipaddress>" + c.lastIP.toUtf8() + "</ipaddress>") ||
                    c.lastIP.isEmpty());
        // Only a non-empty expected name is checked, and only as a prefix: the opening tag
        // followed by the name.
        if (!c.confName.isEmpty()) {
            EXPECT_TRUE(ReadFile(QStringLiteral("Fabricator.xml")).contains("<projectname>" + c.confName.toUtf8()));
        }
    }
}

// Damaged files: cut short, or 200,000 elements deep (unclosed and closed),
// which must not bring the start-up down.
static std::vector<std::pair<const char *, QByteArray>> DamagedFiles(const QByteArray &shortCut)
{
    // Returns three damaged files: the given truncated text, 200,000 unclosed "<a>" tags (600,000
    // bytes), and the same tags followed by 200,000 "</a>" (600,000 + 800,000 = 1,400,000 bytes).
    QByteArray open, closed;
    for (int i = 0; i < 200000; ++i)
        open += "<a>";
    closed = open;
    for (int i = 0; i < 200000; ++i)
        closed += "</a>";
    return {{"cut short", shortCut}, {"deep, unclosed", open}, {"deep, closed", closed}};
}

TEST_F(MainWindow, MalformedSettingsFileShowsTheErrorAndStartsWithDefaults)
{
    // The Site project exists and has device type 1, yet the damaged settings file never names it.
    // The window must start with device type 0 and two digital inputs after one error box.
    for (const auto &[what, bytes] : DamagedFiles("<Conf_Settings><lastproj><projectname>Site</projectname>")) {
        SCOPED_TRACE(what);
        Fresh();
        MakeProject(QStringLiteral("Site"), 1);
        WriteFile(QStringLiteral("Fabricator.xml"), bytes);
        auto window = Start();
        // Each damaged file yields exactly one box, of type mtError and with some text, and
        // start-up then completes.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].type, mtError);
        EXPECT_FALSE(calls[0].text.isEmpty());
        // Fully started: defaults, texts and tabs in place.
        EXPECT_EQ(ProgramStrings().Conf_Name, QString());
        EXPECT_EQ(ProgramStrings().Last_IP, QStringLiteral("192.168.2.205"));
        EXPECT_EQ(ProgramStrings().Cur_Language, QStringLiteral("English"));
        EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("None Configuration Opened"));
        EXPECT_EQ(window->SMS_Alarm->TypeDevice(), 0);
        EXPECT_EQ(VisibleTabs(window->CT_InSet_Digital), FirstVisible(2));
        EXPECT_EQ(window->L_Title_DevSet->Caption(), QStringLiteral("Device Setting"));
    }
}

TEST_F(MainWindow, MalformedConfigurationShowsTheErrorAndKeepsFactoryValues)
{
    // Here the settings are sound and name the project, but its Configuration.xml is damaged.
    for (const auto &[what, bytes] : DamagedFiles("<Configuration><Device_Setting>")) {
        SCOPED_TRACE(what);
        Fresh();
        MakeProject(QStringLiteral("Broken"));
        WriteFile(QStringLiteral("PROJECTS/Broken/Configuration.xml"), bytes);
        WriteSettings(QStringLiteral("Broken"));
        auto window = Start();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].type, mtError);
        // The project still counts as opened and its name is shown. The model keeps its factory
        // values: type 0, two outputs and the English channel names.
        EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("Broken"));
        EXPECT_EQ(window->SMS_Alarm->TypeDevice(), 0);
        EXPECT_EQ(VisibleTabs(window->CT_OutSet_Digital), FirstVisible(2));
        EXPECT_EQ(window->L_InSet_Ana_Name->Caption(), QStringLiteral("Analog Input 1"));
        EXPECT_EQ(window->L_Title_Preference->Caption(), QStringLiteral("Software Preferences"));
    }
}

TEST_F(MainWindow, CloseWithTheSaveQuestion)
{
    struct Case {
        const char *what;
        int answer;
        bool closed, configurationWritten, settingsWritten;
    };
    // Yes writes the configuration and the settings and closes. No writes only the settings and
    // closes. Cancel writes nothing, and the window and its model stay.
    const Case cases[] = {
        {"Yes saves and closes", mrYes, true, true, true},
        {"No closes without saving", mrNo, true, false, true},
        {"Cancel keeps the window and the model", mrCancel, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        MakeProject(QStringLiteral("P"));
        WriteSettings(QStringLiteral("P"));
        auto window = Start();
        // The settings file is removed after start, so its presence afterwards shows whether Close
        // wrote it.
        QFile::remove(folder + QStringLiteral("/Fabricator.xml"));
        // Setting the change flag makes Close ask the save question. The single queued answer
        // answers it.
        window->Conf_Change = true;
        answers = {c.answer};
        window->Close();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, QStringLiteral("Do you want to save the configuration?"));
        EXPECT_EQ(calls[0].type, mtWarning);
        EXPECT_EQ(calls[0].buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo | mbCancel));
        EXPECT_EQ(!window->isVisible(), c.closed);
        // A closed window has released its model, so SMS_Alarm is null. After Cancel it is still
        // set.
        EXPECT_EQ(window->SMS_Alarm == nullptr, c.closed);
        EXPECT_EQ(FileExists(folder + QStringLiteral("/PROJECTS/P/Configuration.xml")), c.configurationWritten);
        EXPECT_EQ(FileExists(folder + QStringLiteral("/Fabricator.xml")), c.settingsWritten);
    }
}

TEST_F(MainWindow, NoQuestionWithoutChanges)
{
    // The change flag stays false from start to close, so Close asks nothing and the window
    // closes.
    WriteSettings();
    auto window = Start();
    window->Close();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, SaveAtCloseWithoutProjectOrFailingKeepsTheWindow)
{
    // No project open: nothing is written anywhere and the window stays.
    WriteSettings();
    auto window = Start();
    window->Conf_Change = true;
    // The first answer goes to the save question and the second to the error box that follows. The
    // error is therefore the second recorded call.
    answers = {mrYes, mrOk};
    window->Close();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, mtError);
    EXPECT_TRUE(calls[1].text.startsWith(QStringLiteral("Error! When try to save the configuration")));
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->SMS_Alarm, nullptr);

    // A project whose Configuration.xml cannot be replaced (a folder came
    // in its way after the project was opened): the error shows and the
    // window stays with its model.
    window.reset();
    Fresh();
    MakeProject(QStringLiteral("P"));
    WriteSettings(QStringLiteral("P"));
    window = Start();
    // A folder is created at the configuration file's path after the project was opened, so
    // writing that file cannot succeed.
    QDir().mkpath(folder + QStringLiteral("/PROJECTS/P/Configuration.xml"));
    window->Conf_Change = true;
    answers = {mrYes, mrOk};
    window->Close();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, mtError);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->SMS_Alarm, nullptr);
}

TEST_F(MainWindow, UnwritableSettingsFileStillCloses)
{
    WriteSettings();
    auto window = Start();
    QFile::remove(folder + QStringLiteral("/Fabricator.xml"));
    // Close reports the failed settings write with one error box and still hides the window.
    QDir().mkpath(folder + QStringLiteral("/Fabricator.xml")); // a folder in the way
    window->Close();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, mtError);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, LanguageSwitchRecaptionsEveryPanel)
{
    // UTF-16 little-endian with its byte-order mark.
    const QString italian = QStringLiteral(
        "//VERSION 1.0\r\nSTR0 =File IT\r\nSTR5 =Allarmi\r\nSTR100 =Nuova Configurazione\r\nSTR300 =Impostazioni\r\n"
        "STR301 =Tipo Dispositivo\r\nSTR403 =¶Ingresso Digitale ¶\r\nSTR407 =Evento\r\nSTR503 =SMS IT\r\n"
        "STR411 =Aggiungi\r\nSTR506 =Modifica Uscita via SMS\r\nSTR527 =Attiva Uscita\r\nSTR602 =Imposta Data && Ora\r\n"
        "STR706 =Lunedì\r\nSTR736 =Tutti\r\nSTR803 =Firmware IT\r\nSTR901 =Seleziona Lingua\r\nSTR17 =Nessuna\r\n");
    // Writes the byte-order mark FF FE, then each UTF-16 code unit low byte first. For example,
    // 'ì' (U+00EC) becomes EC 00. All characters here fit in one code unit.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar ch : italian) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    WriteFile(QStringLiteral("LANGUAGE/Italiano.lng"), bytes);
    WriteSettings();
    auto window = Start();
    // Start-up runs in English, so the File entry reads "File".
    EXPECT_EQ(window->CP_File->Caption(), QStringLiteral("File"));
    // The folder keeps the Italian file written above; the shipped ones
    // the start-up put beside it go, so that English is the built-in table
    // and German has no file.
    EXPECT_TRUE(QFile::remove(folder + QStringLiteral("/LANGUAGE/English.lng")));
    EXPECT_TRUE(QFile::remove(folder + QStringLiteral("/LANGUAGE/Deutsch.lng")));

    // Checking the Italian button loads LANGUAGE/Italiano.lng and re-captions the panels.
    window->RB_Lang_Ita->SetChecked(true);
    EXPECT_EQ(ProgramStrings().Cur_Language, QStringLiteral("Italiano"));
    // The version comes from the file's "//VERSION 1.0" first line.
    EXPECT_EQ(Lang_Version, QStringLiteral("1.0"));
    EXPECT_EQ(window->CP_File->Caption(), QStringLiteral("File IT"));
    EXPECT_EQ(window->CP_Alarm_Setting->Caption(), QStringLiteral("Allarmi"));
    EXPECT_EQ(window->L_Title_New_Conf->Caption(), QStringLiteral("Nuova Configurazione"));
    EXPECT_EQ(window->L_Title_DevSet->Caption(), QStringLiteral("Impostazioni"));
    EXPECT_EQ(window->CT_DevSet->Tabs()[0]->Caption(), QStringLiteral("Tipo Dispositivo"));
    // Channel tab captions are built from entry 403 with each tab's number, so the third tab reads
    // "Ingresso Digitale 3".
    EXPECT_EQ(window->CT_InSet_Digital->Tabs()[2]->Caption(), QStringLiteral("Ingresso Digitale 3"));
    EXPECT_EQ(window->L_InSet_Dig_Name->Caption(), QStringLiteral("Ingresso Digitale 1"));
    EXPECT_EQ(window->ACG_InSet_Dig_SendEvents_01->Cells(0, 0), QStringLiteral("Evento"));
    EXPECT_EQ(window->Btn_InSet_Dig_01_Add->Caption(), QStringLiteral("Aggiungi"));
    EXPECT_EQ(window->CB_OutSet_D_SMS_En->Caption(), QStringLiteral("Modifica Uscita via SMS"));
    EXPECT_EQ(window->CALL_AutoHangUp.Set->Caption(), QStringLiteral("Attiva Uscita"));
    // Only the part taken from entry 503 changes, and the rest of the title stays as before.
    EXPECT_EQ(window->L_OutSet_D_SMS_Title->Caption(), QStringLiteral("SMS IT - Digital Output 1"));
    // The doubled ampersand in entry 602 shows as a single "&" in the label text.
    EXPECT_EQ(window->L_SubT_DateTime_SetDateTime->text(), QStringLiteral("Imposta Data & Ora"));
    EXPECT_EQ(window->L_PW_Days[0]->Caption(), QStringLiteral("Lunedì"));
    EXPECT_EQ(window->Btn_PD_Select[2]->Caption(), QStringLiteral("Tutti"));
    EXPECT_EQ(window->CB_Update_Firm->Caption(), QStringLiteral("Firmware IT"));
    EXPECT_EQ(window->L_SubT_Pref_Lang->Caption(), QStringLiteral("Seleziona Lingua"));
    // Texts other routines place change only when those routines run.
    EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("None Configuration Opened"));

    // Through the flag image, back to English.
    QTest::mouseClick(window->I_Lang_Eng, Qt::LeftButton);
    EXPECT_TRUE(window->RB_Lang_Eng->Checked());
    EXPECT_FALSE(window->RB_Lang_Ita->Checked());
    EXPECT_EQ(window->CP_File->Caption(), QStringLiteral("File"));
    EXPECT_EQ(window->CT_InSet_Digital->Tabs()[2]->Caption(), QStringLiteral("Digital Input 3"));
    // The built-in English table reports the version "NO VER.".
    EXPECT_EQ(Lang_Version, QStringLiteral("NO VER."));

    // A language without a file: English texts, shown by the English
    // button (nothing is said), and English is what is saved.
    window->Lang_Image_Click(window->I_Lang_Ger);
    EXPECT_FALSE(window->RB_Lang_Ger->Checked());
    EXPECT_TRUE(window->RB_Lang_Eng->Checked());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ProgramStrings().Cur_Language, QStringLiteral("English"));
    EXPECT_EQ(window->L_Title_DevSet->Caption(), QStringLiteral("Device Setting"));
    window->Close();
    EXPECT_TRUE(ReadFile(QStringLiteral("Fabricator.xml")).contains("<language>English</language>"));
}

// A first start installs the translations the program carries; each
// language then shows its own texts, and its button shows it chosen.
TEST_F(MainWindow, TheShippedTranslationsAreInstalledAndEachLanguageShows)
{
    // After the first start, the LANGUAGE folder holds one .lng file for each name in
    // Lang_Names().
    auto window = Start();
    for (const QString &language : Lang_Names())
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/LANGUAGE/") + language + QStringLiteral(".lng")).isFile())
            << language.toStdString();
    struct TCase {
        TRadioButton *radio;
        const char *language, *newEntry, *firstChannel, *callTab;
    };
    const TCase cases[] = {
        {window->RB_Lang_Ita, "Italiano", "Nuova configurazione", "Ingresso digitale 1", "CHIAMATA"},
        {window->RB_Lang_Ger, "Deutsch", "Neue Konfiguration", "Digitaleingang 1", "ANRUF"},
        {window->RB_Lang_Spa, "Español", "Nueva configuración", "Entrada digital 1", "LLAMADA"},
        {window->RB_Lang_Eng, "English", "New Configuration", "Digital Input 1", "CALL"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.language);
        // Clicks the radio button near its left edge at half its height. Each language must then
        // be current and show its own texts for the menu entry, the first input tab and the CALL
        // tab.
        QTest::mouseClick(c.radio, Qt::LeftButton, {}, QPoint(8, c.radio->height() / 2));
        EXPECT_TRUE(c.radio->Checked());
        EXPECT_EQ(ProgramStrings().Cur_Language, QString::fromUtf8(c.language));
        EXPECT_EQ(window->L_File_New->Caption(), QString::fromUtf8(c.newEntry));
        EXPECT_EQ(window->CT_InSet_Digital->Tabs()[0]->Caption(), QString::fromUtf8(c.firstChannel));
        EXPECT_EQ(window->CT_OutSet_DO_SMS_Call->Tabs()[1]->Caption(), QString::fromUtf8(c.callTab));
    }
    EXPECT_TRUE(calls.empty());
}

// A saved language whose file cannot be read as a file (a folder stands in
// its place): English, shown by the English button, without a word.
TEST_F(MainWindow, ASavedLanguageWithoutItsFileStartsInEnglishWithTheEnglishButton)
{
    // A folder stands at the path of the saved language's file, so that file cannot be read.
    // Start-up falls back to English with no box.
    QDir().mkpath(folder + QStringLiteral("/LANGUAGE/Deutsch.lng"));
    WriteSettings(QString(), QStringLiteral("Deutsch"));
    auto window = Start();
    EXPECT_TRUE(window->RB_Lang_Eng->Checked());
    EXPECT_FALSE(window->RB_Lang_Ger->Checked());
    EXPECT_EQ(ProgramStrings().Cur_Language, QStringLiteral("English"));
    EXPECT_EQ(window->CP_File->Caption(), QStringLiteral("File"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindow, StartsInTheSavedLanguage)
{
    // A UTF-8 file with a byte-order mark and LF line endings is accepted too. Entry 17 is the
    // caption used when no project is open, and entry 0 is the File caption.
    WriteFile(QStringLiteral("LANGUAGE/Italiano.lng"), "\xEF\xBB\xBFSTR17 =Nessuna configurazione aperta\nSTR0 =Archivio\n");
    WriteSettings(QString(), QStringLiteral("Italiano"));
    auto window = Start();
    EXPECT_TRUE(window->RB_Lang_Ita->Checked());
    EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("Nessuna configurazione aperta"));
    EXPECT_EQ(window->CP_File->Caption(), QStringLiteral("Archivio"));
    // Clicking the language already chosen reloads nothing.
    window->CP_File->SetCaption(QStringLiteral("marker"));
    window->RB_Lang_Ita->SetChecked(true);
    EXPECT_EQ(window->CP_File->Caption(), QStringLiteral("marker"));
}

TEST_F(MainWindow, DotKeyMovesThroughTheAddressBoxes)
{
    WriteSettings();
    auto window = Start();
    // The window is made active and the test waits for it, so key clicks reach the focused box.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Panel 5 is the device settings panel with the address, mask and gateway boxes.
    window->Show_Panel(5);
    // The panel shows the model's address: start from empty boxes.
    for (TEdit *box : {window->E_DS_DevType_IP1, window->E_DS_DevType_IP2, window->E_DS_DevType_IP3,
                       window->E_DS_DevType_IP4, window->E_DS_DevType_SM1, window->E_DS_DevType_SM2,
                       window->E_DS_DevType_SM3, window->E_DS_DevType_SM4, window->E_DS_DevType_Gat1,
                       window->E_DS_DevType_Gat2, window->E_DS_DevType_Gat3, window->E_DS_DevType_Gat4})
        box->SetText(QString());
    window->E_DS_DevType_IP1->SetFocus();
    // Each dot moves the focus to the next box and is not inserted, so the four numbers land in
    // the four boxes.
    Type(QStringLiteral("192.168.0.10"));
    EXPECT_EQ(window->E_DS_DevType_IP1->Text(), QStringLiteral("192"));
    EXPECT_EQ(window->E_DS_DevType_IP2->Text(), QStringLiteral("168"));
    EXPECT_EQ(window->E_DS_DevType_IP3->Text(), QStringLiteral("0"));
    EXPECT_EQ(window->E_DS_DevType_IP4->Text(), QStringLiteral("10"));
    EXPECT_TRUE(window->E_DS_DevType_IP4->hasFocus());
    // The chain continues from the last address box into the first mask box.
    Type(QStringLiteral("."));
    EXPECT_TRUE(window->E_DS_DevType_SM1->hasFocus());
    // The first four numbers fill SM1 to SM4 (255, 255, 255, 0), and the next four fill Gat1 to
    // Gat4 (1 to 4).
    Type(QStringLiteral("255.255.255.0.1.2.3.4"));
    EXPECT_EQ(window->E_DS_DevType_SM4->Text(), QStringLiteral("0"));
    EXPECT_EQ(window->E_DS_DevType_Gat1->Text(), QStringLiteral("1"));
    EXPECT_EQ(window->E_DS_DevType_Gat4->Text(), QStringLiteral("4"));
    // The last box swallows the dot and keeps the focus.
    Type(QStringLiteral("."));
    EXPECT_TRUE(window->E_DS_DevType_Gat4->hasFocus());
    EXPECT_EQ(window->E_DS_DevType_Gat4->Text(), QStringLiteral("4"));

    window->Show_Panel(10);
    // Showing the panel filled the boxes with the last address.
    EXPECT_EQ(window->E_UD_IP4->Text(), QStringLiteral("1"));
    for (TEdit *box : {window->E_UD_IP3, window->E_UD_IP4})
        box->SetText(QString());
    window->E_UD_IP3->SetFocus();
    // "7" goes into IP3 and the dot moves on to IP4. IP4 is the last box, so its dot is dropped
    // and "8" and "9" both land there as "89".
    Type(QStringLiteral("7.8.9"));
    EXPECT_EQ(window->E_UD_IP3->Text(), QStringLiteral("7"));
    EXPECT_EQ(window->E_UD_IP4->Text(), QStringLiteral("89"));
    EXPECT_TRUE(window->E_UD_IP4->hasFocus());

    // The date-and-time boxes are not in the chain: the dot is typed.
    window->Show_Panel(9);
    window->E_DTS_IP1->SetText(QString());
    window->E_DTS_IP1->SetFocus();
    Type(QStringLiteral("1.2"));
    EXPECT_EQ(window->E_DTS_IP1->Text(), QStringLiteral("1.2"));
}

// Boxes that already hold an address: the dot key moves into a box with
// its whole text selected, so typing replaces it, as after Tab.
TEST_F(MainWindow, DotKeyReplacesWhatTheNextBoxHolds)
{
    WriteSettings();
    auto window = Start();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Show_Panel(5);
    const std::array<TEdit *, 4> ip = {window->E_DS_DevType_IP1, window->E_DS_DevType_IP2, window->E_DS_DevType_IP3,
                                       window->E_DS_DevType_IP4};
    const char *const held[] = {"192", "168", "1", "50"};
    for (std::size_t i = 0; i < ip.size(); ++i)
        ip[i]->SetText(QString::fromLatin1(held[i]));
    ip[0]->SetFocus();
    // The first box starts with its text selected, so the first digit typed replaces "192".
    ip[0]->SelectAll();
    // After each dot the next box starts selected, so "1" becomes "0" and "50" becomes "10" rather
    // than being appended to.
    Type(QStringLiteral("192.168.0.10"));
    const char *const typed[] = {"192", "168", "0", "10"};
    for (std::size_t i = 0; i < ip.size(); ++i)
        EXPECT_EQ(ip[i]->Text(), QString::fromLatin1(typed[i])) << "box " << i + 1;
    EXPECT_TRUE(ip[3]->hasFocus());
    // The mask after the address: the same chain goes on.
    window->E_DS_DevType_SM1->SetText(QStringLiteral("255"));
    // From IP4 the dot moves to SM1 and selects it, so "128" replaces "255".
    Type(QStringLiteral(".128"));
    EXPECT_EQ(window->E_DS_DevType_SM1->Text(), QStringLiteral("128"));
    // The next dot moves on to SM2, whose text "255" replaces what it held, while SM1 keeps "128".
    Type(QStringLiteral(".255"));
    EXPECT_EQ(window->E_DS_DevType_SM1->Text(), QStringLiteral("128"));
    EXPECT_EQ(window->E_DS_DevType_SM2->Text(), QStringLiteral("255"));
    // SM1 is put back to 255 before the panel's check runs.
    window->E_DS_DevType_SM1->SetText(QStringLiteral("255"));

    // The panel's check passes and the model holds what was typed.
    window->Show_Panel(9);
    EXPECT_TRUE(calls.empty()) << "no error box";
    // The switch to panel 9 took place, and the model received the typed third and fourth address
    // parts.
    EXPECT_EQ(window->Last_Panel_Open, 9);
    EXPECT_EQ(window->SMS_Alarm->IP3(), QStringLiteral("0"));
    EXPECT_EQ(window->SMS_Alarm->IP4(), QStringLiteral("10"));

    // The update panel's chain does the same.
    window->Show_Panel(10);
    window->E_UD_IP1->SetText(QStringLiteral("10"));
    window->E_UD_IP2->SetText(QStringLiteral("20"));
    window->E_UD_IP1->SetFocus();
    window->E_UD_IP1->SelectAll();
    // The update panel's first box starts selected, so "127" replaces "10". The dot then selects
    // IP2, where "0" replaces "20".
    Type(QStringLiteral("127.0"));
    EXPECT_EQ(window->E_UD_IP1->Text(), QStringLiteral("127"));
    EXPECT_EQ(window->E_UD_IP2->Text(), QStringLiteral("0"));
}

// How much of a control a user sees inside its scrolling container: as much
// as fits of it, or the test's failure message.
static std::string ReachIssue(QWidget *control, QWidget *area)
{
    // Maps the control's rectangle into the area's coordinates and intersects it with the area.
    // The control passes when the visible part is as wide and as high as the smaller of control
    // and area. A 300-high control in a 250-high viewport passes when 250 rows of it are visible.
    const QRect r(control->mapTo(area, QPoint(0, 0)), control->size());
    const QRect seen = r & area->rect();
    if (seen.width() == qMin(r.width(), area->width()) && seen.height() == qMin(r.height(), area->height()))
        return std::string();
    return control->objectName().toStdString() + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) +
           " size " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " outside " +
           std::to_string(area->width()) + "x" + std::to_string(area->height());
}

// At the window's own starting size and at 800 x 500, every menu entry and
// every control of every panel (and of each page of it) can be scrolled
// into view.
TEST_F(MainWindow, EveryControlCanBeScrolledIntoViewInASmallWindow)
{
    WriteSettings();
    auto window = Start();
    // Leaves the maximized state so that the two sizes below apply.
    window->SetWindowState(wsNormal);
    auto &w = *window;
    // Each panel with the ways of showing each of its pages.
    struct Page {
        int panel;
        std::function<void()> show;
    };
    // Panels 5 to 8 are each checked on two pages reached through their own show methods. The
    // other panels have a single page and need no extra step.
    const std::vector<Page> pages = {
        {1, [] {}},
        {2, [] {}},
        {5, [&w] { w.DevSet_Show_Panel(0); }},
        {5, [&w] { w.DevSet_Show_Panel(1); }},
        {6, [&w] { w.SetInput_Show_Panel(0); }},
        {6, [&w] { w.SetInput_Show_Panel(1); }},
        {7, [&w] { w.SetOut_SMS_Call_Show_Panel(0); }},
        {7, [&w] { w.SetOut_SMS_Call_Show_Panel(1); }},
        {8, [&w] { w.Profiles_Show_Panel(0, 0); }},
        {8, [&w] { w.Profiles_Show_Panel(3, 0); }},
        {9, [] {}},
        {10, [] {}},
        {11, [] {}},
    };
    for (const QSize size : {QSize(1000, 620), QSize(800, 500)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        w.resize(size);
        QCoreApplication::processEvents();
        // Every reach check below assumes that the window took exactly the requested size.
        ASSERT_EQ(w.size(), size);
        for (TPanel *entry : w.Menu_Entries()) {
            w.CategoryPanelGroup1->ScrollInView(entry);
            QCoreApplication::processEvents();
            QRect area = w.CategoryPanelGroup1->rect();
            // When the menu's scroll bar shows, the visible area ends just left of it, so an entry
            // lying under the bar fails.
            if (w.CategoryPanelGroup1->VertScrollBar()->isVisible())
                area.setRight(w.CategoryPanelGroup1->VertScrollBar()->x() - 1);
            const QRect r(entry->mapTo(w.CategoryPanelGroup1, QPoint(0, 0)), entry->size());
            EXPECT_TRUE(area.contains(r)) << entry->objectName().toStdString();
        }
        for (const Page &page : pages) {
            SCOPED_TRACE(page.panel);
            w.Show_Panel(page.panel);
            page.show();
            QCoreApplication::processEvents();
            TPanel *panel = nullptr;
            // Takes the visible work panel; if several were visible, the last one in the list.
            for (TPanel *p : w.Work_Panels())
                if (p->Visible())
                    panel = p;
            ASSERT_NE(panel, nullptr);
            // The controls are checked inside the first scroll box found in that panel.
            auto *box = panel->findChild<TScrollBox *>();
            ASSERT_NE(box, nullptr);
            int controls = 0;
            for (QWidget *child : box->Client()->findChildren<QWidget *>()) {
                // Only visible TControl widgets that are not panels are checked. Nested panels are
                // containers, and their controls are checked on their own.
                if (!dynamic_cast<TControl *>(child) || dynamic_cast<TPanel *>(child) || !child->isVisibleTo(&w))
                    continue;
                ++controls;
                box->ScrollInView(child);
                QCoreApplication::processEvents();
                const std::string issue = ReachIssue(child, box->viewport());
                EXPECT_TRUE(issue.empty()) << issue;
            }
            // At least three controls must have been checked, so a page whose controls are all
            // hidden does not pass.
            EXPECT_GT(controls, 2);
        }
    }
    w.Show_Panel(8);
    QCoreApplication::processEvents();
    // The screenshot is saved under a relative name, in the working directory.
    w.grab().save(QStringLiteral("main_window-800x500-profiles.png"));

    // The menu scrolls with the wheel too (an entry passes the wheel on to
    // the group, as every widget that has no use for it does).
    QScrollBar *bar = w.CategoryPanelGroup1->VertScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(0);
    // A wheel step of −120 vertical units, one notch downward, is sent to the menu group at (20,
    // 20).
    QWheelEvent wheel(QPointF(20, 20), w.CategoryPanelGroup1->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.CategoryPanelGroup1, &wheel);
    EXPECT_GT(bar->value(), 0);
    const int top = w.P_File_New->mapTo(w.CategoryPanelGroup1, QPoint(0, 0)).y();
    // The first entry's top moves up by the bar's value below the header. With a header of 20 and
    // a bar value of 60, the top sits at y −40.
    EXPECT_EQ(top, -bar->value() + w.CategoryPanelGroup1->HeaderHeight()) << "the entries moved up with the bar";
}

TEST_F(MainWindow, MenuShowsOnePanelAtATime)
{
    WriteSettings();
    auto window = Start();
    const std::pair<TPanel *, TPanel *> entries[] = {
        {window->P_File_New, window->P_New_Configuration},  {window->P_File_Load, window->P_Load_Configuration},
        {window->P_AS_PhoneSetting, window->P_Device_Setting}, {window->P_AS_InputSetting, window->P_Input_Set},
        {window->P_AS_OutputSetting, window->P_Output_Set},  {window->P_AS_Profiles, window->P_Profiles},
        {window->P_AS_DateTimeSetting, window->P_DateTime}, {window->P_UD_UpdateDevice, window->P_Update},
        {window->P_SP_Preferences, window->P_Preferences},
    };
    for (const auto &[entry, panel] : entries) {
        // Each click at (150, 30) on a menu entry must leave exactly its own work panel visible
        // and all others hidden.
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(150, 30));
        for (TPanel *p : window->Work_Panels())
            EXPECT_EQ(p->Visible(), p == panel) << entry->Name().toStdString() << " " << p->Name().toStdString();
    }
    // The last entry, Preferences, leaves panel 11 as the last one opened.
    EXPECT_EQ(window->Last_Panel_Open, 11);
}

TEST_F(MainWindow, Screenshot)
{
    MakeProject(QStringLiteral("Demo"), 1);
    WriteSettings(QStringLiteral("Demo"));
    auto window = Start();
    window->SetWindowState(wsNormal);
    window->resize(1280, 800);
    QCoreApplication::processEvents();
    // The screenshots go into the directory of the test executable.
    const QString out = QCoreApplication::applicationDirPath();
    const QImage start = window->grab().toImage();
    ASSERT_TRUE(start.save(out + QStringLiteral("/main_window.png")));
    // The title band's colour at a spot no text covers.
    EXPECT_EQ(start.pixelColor(600, 2), QColor(1, 92, 173));
    EXPECT_EQ(start.pixelColor(215, 300), QColor(Qt::white)); // left margin
    const TExtColumnGrid *const tables[] = {window->ACG_InSet_Dig_SendEvents_01, window->ACG_InSet_Dig_SendEvents_10,
                                            window->ACG_InSet_Ana_SendEvents_High, window->ACG_InSet_Ana_SendEvents_Low,
                                            window->ACG_OutSet_D_SMS_User_List, window->ACG_OutSet_D_CALL_User_List};
    int tablesInView = 0;
    // Each panel is shown and captured in turn, and the tables visible on it are checked right
    // after.
    for (const std::pair<int, const char *> &shot : {std::pair<int, const char *>{6, "input"}, {7, "output"}, {8, "profiles"},
                                                    {5, "device"}, {9, "datetime"}, {11, "preferences"}}) {
        window->Show_Panel(shot.first);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->grab().toImage().save(out + QStringLiteral("/main_window_%1.png").arg(QLatin1String(shot.second))));
        // Every table in view paints its whole client: no band left unpainted.
        for (const TExtColumnGrid *table : tables) {
            if (!table->isVisible())
                continue;
            SCOPED_TRACE(table->Name().toStdString());
            ++tablesInView;
            // A visible table's layout must report a client height equal to its viewport height.
            // FirstUnpaintedRow must return −1, meaning no unpainted row.
            EXPECT_EQ(table->Layout().ClientHeight, table->viewport()->height());
            EXPECT_EQ(testsupport::FirstUnpaintedRow(table->viewport()), -1);
        }
    }
    // The count adds up visible tables across all six panels shown, not per panel.
    EXPECT_EQ(tablesInView, 3); // two on the inputs panel, one on the outputs panel
}

TEST_F(MainWindow, SaveEntryWritesTheProjectAndTheCloseAsksAgain)
{
    MakeProject(QStringLiteral("P"));
    WriteSettings(QStringLiteral("P"));
    auto window = Start();
    window->Show_Panel(5);
    // Clicking the Save entry writes the open project's Configuration.xml without changing the
    // displayed panel.
    QTest::mouseClick(window->L_File_Save, Qt::LeftButton);
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/PROJECTS/P/Configuration.xml")));
    // The panel on display stays; the save leaves the change flag set.
    EXPECT_TRUE(window->P_Device_Setting->Visible());
    EXPECT_EQ(window->Last_Panel_Open, 5);
    EXPECT_TRUE(window->Conf_Change);
    // The change flag is still set, so Close asks again. The queued No closes without a further
    // box.
    answers = {mrNo};
    window->Close();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("Do you want to save the configuration?"));
    EXPECT_FALSE(window->isVisible());
}
