// The panel menu's hover look and the project operations: new, save as,
// the project list, load and save, driven through the window.

#include "platform/core/Files.h"
#include "tests/app/WindowDriver.h"

#include <QEnterEvent>

using namespace platform;

namespace {

// Fixture that adds hover-event helpers and two-step project flows to WindowDriver. Each test
// writes settings, starts a window and then drives it only through its menu entries and panel
// buttons, as a user would.
class MenuProjects : public testsupport::WindowDriver {
protected:
    // Sends a synthetic enter event straight to the widget, so hover handlers run without moving
    // the real pointer. The same point (1,1) is given as the local, window and screen position.
    static void Enter(QWidget *w)
    {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(w, &e);
    }
    // A plain Leave event is enough here, since QEvent::Leave carries no position.
    static void Leave(QWidget *w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }

    // Lists every entry under PROJECTS, hidden ones included, sorted by name, so stray files or
    // folders left by a refused operation show up in comparisons. If PROJECTS does not exist yet,
    // the list is empty.
    QStringList ProjectFolders() const
    {
        return QDir(folder + QStringLiteral("/PROJECTS")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                                   QDir::Name);
    }

    // New (or Save As) under a name through the new-configuration panel.
    static void NewProject(TFZivezovuradFirmWare &w, const QString &name, int typeDevice = 0, bool saveAs = false)
    {
        Menu(saveAs ? w.L_File_SaveAs : w.L_File_New);
        Fill(w.E_PNC_NameConf, name);
        // Save As hides the device box and keeps the model's device type (see
        // SaveAsWritesTheModelIntoTheNewProjectOnly), so a type is chosen only for New.
        if (!saveAs)
            Choose(w.CB_PNC_SelDev, typeDevice);
        Press(w.Btn_PNC_OK);
    }

    static void LoadProject(TFZivezovuradFirmWare &w, const QString &name)
    {
        Menu(w.L_File_Load);
        const QStringList items = w.LB_PLC_ListConf->Items();
        // indexOf gives -1 for a name not in the list, and the index -1 means nothing is selected.
        // OK then does nothing, as TheListOffersPlainProjectFoldersOnly checks.
        w.LB_PLC_ListConf->SetItemIndex(static_cast<int>(items.indexOf(name)));
        Press(w.Btn_PLC_OK);
    }
};

} // namespace

TEST_F(MenuProjects, HoverFollowsTheMouseOverEveryEntry)
{
    WriteSettings();
    auto window = Start();
    const auto entries = window->Menu_Entries();
    // Returns the names of the yellow entries and fails at once if any entry has a colour other
    // than yellow or white. Each hover step thus checks both which entries are highlighted and
    // that no third colour appears.
    auto yellow = [&] {
        std::vector<QString> names;
        for (TPanel *e : entries) {
            EXPECT_TRUE(e->Color() == clYellow || e->Color() == clWhite);
            if (e->Color() == clYellow)
                names.push_back(e->Name());
        }
        return names;
    };
    using Names = std::vector<QString>;
    for (TPanel *entry : entries) {
        SCOPED_TRACE(entry->Name().toStdString());
        // Holds the panel first, then its direct widget children in creation order. Requiring
        // exactly three widgets pins the layout, so parts[1] and parts[2] always index the same
        // two children.
        std::vector<QWidget *> parts = {entry};
        for (QObject *child : entry->children())
            if (auto *w = qobject_cast<QWidget *>(child))
                parts.push_back(w);
        ASSERT_EQ(parts.size(), 3u); // panel, picture and caption
        Enter(entry);
        EXPECT_EQ(yellow(), Names{entry->Name()});
        // Moving onto a child must not count as leaving the panel; the entry stays highlighted.
        Enter(parts[2]);
        EXPECT_EQ(yellow(), Names{entry->Name()});
        Leave(parts[2]); // back on the entry's panel
        EXPECT_EQ(yellow(), Names{entry->Name()});
        // Entering and then leaving the other child returns the pointer to the panel, which must
        // still be the only yellow entry.
        Enter(parts[1]);
        Leave(parts[1]);
        EXPECT_EQ(yellow(), Names{entry->Name()});
        Leave(entry);
        // Only leaving the panel itself clears the highlight. An empty Names means every entry is
        // white again.
        EXPECT_EQ(yellow(), Names{});
    }
    // Pins the entry at index 7 by name, so the order of the menu is checked as well as its hover.
    EXPECT_EQ(entries[7]->Name(), QStringLiteral("P_AS_Profiles"));
}

TEST_F(MenuProjects, NewProjectCreatesItsFoldersAndStartsFromFactoryValues)
{
    WriteSettings();
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_File_New);
    EXPECT_EQ(w.L_Title_New_Conf->Caption(), QStringLiteral("New Configuration"));
    EXPECT_TRUE(w.CB_PNC_SelDev->Visible());
    // 156 is the OK button's position in the New layout, where the device box is shown. In the
    // Save As layout the box is hidden and the button sits at 96.
    EXPECT_EQ(w.Btn_PNC_OK->Top(), 156);
    EXPECT_FALSE(w.View_Like_SaveAs);

    // An empty name does nothing.
    Press(w.Btn_PNC_OK);
    // An empty name creates nothing at all, not even the PROJECTS folder.
    EXPECT_TRUE(ProjectFolders().isEmpty());

    w.SMS_Alarm->SetMaxSMS(QStringLiteral("77")); // not factory
    NewProject(w, QStringLiteral("Plant 1"), 1);
    EXPECT_TRUE(calls.empty()); // no project was open: no question
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/PROJECTS/Plant 1/bin")).isDir());
    // Creating a project makes its folders but writes no project file yet.
    EXPECT_FALSE(FileExists(ProjectFile(QStringLiteral("Plant 1"))));
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("Plant 1"));
    EXPECT_EQ(ProgramStrings().Conf_Path, folder + QStringLiteral("/PROJECTS/Plant 1"));
    EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("Plant 1"));
    // The 77 set just before is replaced by the factory value "3": a new project starts from a
    // reset model.
    EXPECT_EQ(w.SMS_Alarm->MaxSMS(), QStringLiteral("3"));
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 1);
    // The output tab at index 5 is shown for device type 1. The layout follows the chosen type.
    EXPECT_TRUE(w.CT_OutSet_Digital->Tabs()[5]->Visible());
    EXPECT_FALSE(w.Conf_Change);
    EXPECT_TRUE(w.P_New_Configuration->Visible());

    // Nothing to save: closing asks nothing and remembers the project.
    w.Close();
    EXPECT_TRUE(calls.empty());
    // Close writes the settings file, which must hold the new project's name in its projectname
    // element.
    EXPECT_TRUE(QFile(folder + QStringLiteral("/Fabricator.xml")).open(QIODevice::ReadOnly));
    QFile settings(folder + QStringLiteral("/Fabricator.xml"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("<projectname>Plant 1</projectname>"));
}

// Enter in the name field presses OK, for a new project and for Save As;
// Enter in a box of another panel presses nothing there.
TEST_F(MenuProjects, EnterInTheNameFieldPressesOK)
{
    MakeProject(QStringLiteral("A"), 1);
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    // The window is made active and waited for, so key clicks reach the name field the way real
    // typing would.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct TCase {
        const char *name;
        TLabel *TFZivezovuradFirmWare::*entry;
        bool answerOld; // New asks about the open project
    };
    // Save As runs first, while A is open, and asks nothing. New then asks about the project Save
    // As just made, and mrNo answers that question.
    const TCase cases[] = {
        {"Save As", &TFZivezovuradFirmWare::L_File_SaveAs, false},
        {"New", &TFZivezovuradFirmWare::L_File_New, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        if (c.answerOld)
            answers = {mrNo};
        Menu(w.*c.entry);
        Fill(w.E_PNC_NameConf, QString::fromLatin1(c.name));
        QTest::keyClick(w.E_PNC_NameConf, Qt::Key_Return);
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/PROJECTS/") + QString::fromLatin1(c.name)).isDir());
        EXPECT_EQ(ProgramStrings().Conf_Name, QString::fromLatin1(c.name));
        // Exactly one question is asked for New and none for Save As.
        EXPECT_EQ(calls.size(), c.answerOld ? 1u : 0u);
    }

    // The device settings panel: Enter in one of its boxes makes no project.
    Menu(w.L_AS_PhoneSetting);
    // Snapshot of PROJECTS, to show that Enter in a device box creates no folder.
    const QStringList before = ProjectFolders();
    Fill(w.E_DS_MaxSMS, QStringLiteral("5"));
    QTest::keyClick(w.E_DS_MaxSMS, Qt::Key_Return);
    EXPECT_EQ(ProjectFolders(), before);
    // Both change flags are cleared, so the MaxSMS edit leaves nothing pending at the end of the
    // test.
    w.Conf_Change = false;
    w.Conf_Unsaved = false;
}

TEST_F(MenuProjects, NewWithAProjectOpenAsksAboutTheOldOne)
{
    struct Case {
        const char *what;
        int answer;
        bool created;
        bool oldSaved;
    };
    // For each answer to the save question: whether the New folder is made and whether Old's file
    // receives the edited 55.
    const Case cases[] = {
        {"Cancel changes nothing", mrCancel, false, false},
        {"No leaves the old file as it was", mrNo, true, false},
        {"Yes saves the old project first", mrYes, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from Fresh() with its own project and window, so no case sees another's
        // files or flags.
        Fresh();
        MakeProject(QStringLiteral("Old"), 0);
        WriteSettings(QStringLiteral("Old"));
        auto window = Start();
        TFZivezovuradFirmWare &w = *window;
        Menu(w.L_AS_PhoneSetting);
        // This unsaved edit is what the question about the old configuration concerns.
        Fill(w.E_DS_MaxSMS, QStringLiteral("55"));
        answers = {c.answer};
        NewProject(w, QStringLiteral("New"), 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, QStringLiteral("Do You want to save the old configuration?"));
        EXPECT_EQ(calls[0].type, mtInformation);
        EXPECT_EQ(calls[0].buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo | mbCancel));
        EXPECT_EQ(ProjectFolders().contains(QStringLiteral("New")), c.created);
        EXPECT_EQ(ProgramStrings().Conf_Name, c.created ? QStringLiteral("New") : QStringLiteral("Old"));
        // Old's file holds 55 only after Yes; with No or Cancel it keeps 3.
        EXPECT_EQ(ReadProject(QStringLiteral("Old"))->MaxSMS(), c.oldSaved ? QStringLiteral("55") : QStringLiteral("3"));
        // After New the model is reset to the factory 3. After Cancel the edited 55 is still in
        // the model.
        EXPECT_EQ(w.SMS_Alarm->MaxSMS(), c.created ? QStringLiteral("3") : QStringLiteral("55"));
    }
}

TEST_F(MenuProjects, NamesInUseOrNotPlainAreRefused)
{
    MakeProject(QStringLiteral("Used"), 0);
    // Folder that "../outside" would reach. The test checks that no project file escapes PROJECTS.
    QDir().mkpath(folder + QStringLiteral("/outside"));
    WriteSettings(QStringLiteral("Used"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    const QString kBad = QStringLiteral(
        "Error! The name of a configuration must be a plain folder name: not \".\" or \"..\", without \"/\" or \"\\\"");
    struct Case {
        QString name;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("Used"), QStringLiteral("Error! Name Configuration is already used")},
        {QStringLiteral("."), kBad},
        {QStringLiteral(".."), kBad},
        {QStringLiteral("../outside"), kBad},
        {QStringLiteral("a/b"), kBad},
        {QStringLiteral("a\\b"), kBad},
        {QStringLiteral("/tmp"), kBad},
    };
    // Every bad name is tried both for New and for Save As, through the same name check.
    for (bool saveAs : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name.toStdString() + (saveAs ? " save as" : " new"));
            calls.clear();
            NewProject(w, c.name, 0, saveAs);
            // The validation error is the only dialog: a refused name is rejected before anything
            // else is asked.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, c.message);
            EXPECT_EQ(calls[0].type, mtError);
            EXPECT_EQ(calls[0].buttons, static_cast<TMsgDlgButtons>(mbOK));
            // A refused name leaves no folder behind, and Used stays the open project.
            EXPECT_EQ(ProjectFolders(), QStringList{QStringLiteral("Used")});
            EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("Used"));
            EXPECT_FALSE(FileExists(folder + QStringLiteral("/outside/Configuration.xml")));
        }
    }
    // A name with a NUL is no folder name either.
    calls.clear();
    Menu(w.L_File_New);
    // The text is set directly so that the NUL character reaches the box unchanged.
    w.E_PNC_NameConf->SetText(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
    Press(w.Btn_PNC_OK);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, kBad);
}

TEST_F(MenuProjects, SaveAsWritesTheModelIntoTheNewProjectOnly)
{
    MakeProject(QStringLiteral("A"), 1);
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    // Bytes of A's file before Save As, or empty if it cannot be read, to show that A is left
    // untouched.
    const QByteArray before = [&] {
        QFile f(ProjectFile(QStringLiteral("A")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Menu(w.L_AS_PhoneSetting);
    Fill(w.E_DS_MaxSMS, QStringLiteral("42"));
    NewProject(w, QStringLiteral("B"), 0, true);
    EXPECT_TRUE(calls.empty()); // Save As asks nothing
    EXPECT_EQ(w.L_Title_New_Conf->Caption(), QStringLiteral("Save Configuration As..."));
    EXPECT_FALSE(w.CB_PNC_SelDev->Visible());
    EXPECT_EQ(w.Btn_PNC_OK->Top(), 96);
    EXPECT_TRUE(w.View_Like_SaveAs);
    const auto b = ReadProject(QStringLiteral("B"));
    EXPECT_EQ(b->MaxSMS(), QStringLiteral("42"));
    // B keeps A's device type 1: Save As copies the current model without resetting it.
    EXPECT_EQ(b->TypeDevice(), 1); // nothing reset
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/PROJECTS/B/bin")).isDir());
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("B"));
    EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("B"));
    EXPECT_FALSE(w.Conf_Change);
    QFile a(ProjectFile(QStringLiteral("A")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // A's file is byte-for-byte as before; the edited 42 went only into B.
    EXPECT_EQ(a.readAll(), before);
    // Closing now asks nothing: everything is saved.
    w.Close();
    EXPECT_TRUE(calls.empty());
}

// New and Save As open the name box with the name given last selected:
// what the user types replaces it.
TEST_F(MenuProjects, TheNameBoxOpensWithItsTextSelected)
{
    WriteSettings();
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    // focusWidget is checked below, so the window must be active.
    QApplication::setActiveWindow(&w);
    NewProject(w, QStringLiteral("First"));
    // Save As runs first and New second; both must open with the last name, "First", in the box.
    for (TLabel *entry : {w.L_File_SaveAs, w.L_File_New}) {
        SCOPED_TRACE(entry->Caption().toStdString());
        Menu(entry);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w.E_PNC_NameConf));
        // The panel opens with the previous name fully selected.
        EXPECT_EQ(w.E_PNC_NameConf->selectedText(), QStringLiteral("First"));
        // Typed text replaces the selection instead of adding to it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Second"));
        EXPECT_EQ(w.E_PNC_NameConf->Text(), QStringLiteral("Second"));
        // Restores "First", so the next entry in the loop opens with the same text.
        w.E_PNC_NameConf->SetText(QStringLiteral("First"));
    }
    // Opening the panels without pressing OK raised no dialog.
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuProjects, TheListOffersPlainProjectFoldersOnly)
{
    MakeProject(QStringLiteral("Beta"));
    MakeProject(QStringLiteral("Alpha"), 0);
    // The project lists below must leave out hidden folders.
    MakeProject(QStringLiteral(".hidden"));
    MakeProject(QStringLiteral("ReadOnly"));
    // Read and execute only: a folder that cannot be written must not be offered.
    QFile::setPermissions(folder + QStringLiteral("/PROJECTS/ReadOnly"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile file(folder + QStringLiteral("/PROJECTS/file.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A symbolic link to Alpha must not be offered either, even though it leads to a project
    // folder.
    QFile::link(folder + QStringLiteral("/PROJECTS/Alpha"), folder + QStringLiteral("/PROJECTS/Link"));
    WriteSettings();
    auto window = Start();
    Menu(window->L_File_Load);
    // Only Alpha and Beta remain, sorted: the hidden folder, the unwritable folder, the plain file
    // and the link are all left out.
    EXPECT_EQ(window->LB_PLC_ListConf->Items(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // Nothing selected: OK does nothing.
    window->LB_PLC_ListConf->SetItemIndex(-1);
    Press(window->Btn_PLC_OK);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ProgramStrings().Conf_Name.isEmpty());
    // Write permission is restored so the folder can be removed afterwards.
    QFile::setPermissions(folder + QStringLiteral("/PROJECTS/ReadOnly"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(MenuProjects, LoadingStartsFromFactoryValues)
{
    // Project A, type 1, with settings of its own on input 4 and the
    // network; project B has no Configuration.xml at all.
    MakeProject(QStringLiteral("A"), 1, [](TSMS_Alarm &m) {
        m.DI_List[3]->SetTime_From0To1(QStringLiteral("1234"));
        m.SetMaxSMS(QStringLiteral("88"));
    });
    MakeProject(QStringLiteral("B"));
    MakeProject(QStringLiteral("C"), 0);
    WriteSettings();
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    LoadProject(w, QStringLiteral("A"));
    EXPECT_TRUE(calls.empty()); // no project was open
    EXPECT_EQ(w.SMS_Alarm->MaxSMS(), QStringLiteral("88"));
    EXPECT_EQ(w.SMS_Alarm->DI_List[3]->Time_From0To1(), QStringLiteral("1234"));
    EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("A"));
    // The input tab at index 5 is shown for device type 1, which A was made with.
    EXPECT_TRUE(w.CT_InSet_Digital->Tabs()[5]->Visible());
    EXPECT_TRUE(w.P_Load_Configuration->Visible());

    answers = {mrNo};
    LoadProject(w, QStringLiteral("C"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("Do You want to save the old configuration?"));
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 0);
    // C's input keeps the default of a fresh TDigInp. Loading resets the model before reading, so
    // A's value does not leak into C.
    EXPECT_EQ(w.SMS_Alarm->DI_List[3]->Time_From0To1(), TDigInp().Time_From0To1()); // not A's
    // The input tab at index 2 is hidden for device type 0.
    EXPECT_FALSE(w.CT_InSet_Digital->Tabs()[2]->Visible());

    LoadProject(w, QStringLiteral("A"));
    answers = {mrNo};
    // B has no project file: loading it gives factory values (MaxSMS 3, type 0) and still makes B
    // the open project.
    LoadProject(w, QStringLiteral("B"));
    EXPECT_EQ(w.SMS_Alarm->MaxSMS(), QStringLiteral("3"));
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 0);
    EXPECT_EQ(ProgramStrings().Conf_Path, folder + QStringLiteral("/PROJECTS/B"));
    EXPECT_FALSE(w.Conf_Change);
}

TEST_F(MenuProjects, LoadAnswersAndADamagedFile)
{
    MakeProject(QStringLiteral("A"), 0);
    MakeProject(QStringLiteral("Bad"));
    {
        QFile bad(ProjectFile(QStringLiteral("Bad")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // Truncated XML with unclosed elements, so loading must fail.
        bad.write("<Configuration><Device_Setting>");
    }
    MakeProject(QStringLiteral("C"), 1);
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_PhoneSetting);
    Fill(w.E_DS_MaxSMS, QStringLiteral("21"));

    // Cancel: nothing changes (the device panel was committed on the way).
    answers = {mrCancel};
    LoadProject(w, QStringLiteral("C"));
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
    EXPECT_EQ(w.SMS_Alarm->MaxSMS(), QStringLiteral("21"));

    // A damaged file: its error shows, the open project and model stay.
    calls.clear();
    answers = {mrNo};
    LoadProject(w, QStringLiteral("Bad"));
    // Two dialogs: first the save question, answered No, then the load error.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, mtError);
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
    EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("A"));
    EXPECT_EQ(w.SMS_Alarm->MaxSMS(), QStringLiteral("21"));

    // Yes saves the old project, then loads.
    calls.clear();
    answers = {mrYes};
    LoadProject(w, QStringLiteral("C"));
    // Only the save question: with Yes, A is saved first and then C loads.
    EXPECT_EQ(calls.size(), 1u);
    // Yes wrote the edited 21 into A's file before switching.
    EXPECT_EQ(ReadProject(QStringLiteral("A"))->MaxSMS(), QStringLiteral("21"));
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 1);
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("C"));
}

// A project file 200,000 elements deep: its load error shows and the open
// project and model stay, as for any damaged file.
TEST_F(MenuProjects, ADeeplyNestedProjectFileChangesNothing)
{
    MakeProject(QStringLiteral("A"), 1);
    MakeProject(QStringLiteral("Deep"));
    {
        QByteArray deep;
        // 200,000 opening tags and no closing tag.
        for (int i = 0; i < 200000; ++i)
            deep += "<Configuration>";
        QFile bad(ProjectFile(QStringLiteral("Deep")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(deep);
    }
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    ASSERT_TRUE(calls.empty());
    answers = {mrNo}; // the old project need not be saved
    LoadProject(w, QStringLiteral("Deep"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, mtError);
    // The error must mention nesting. On failure the message text is printed.
    EXPECT_TRUE(calls[1].text.contains(QStringLiteral("nested"))) << calls[1].text.toStdString();
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
    EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("A"));
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 1);
}

TEST_F(MenuProjects, SaveWithoutAProjectRefusesAndWritesNothing)
{
    WriteSettings();
    auto window = Start();
    Menu(window->L_AS_PhoneSetting);
    Fill(window->E_DS_MaxSMS, QStringLiteral("9"));
    Menu(window->L_File_Save);
    ASSERT_EQ(calls.size(), 1u);
    // With no project open, saving is refused with this error.
    EXPECT_EQ(calls[0].text, QStringLiteral("Error! When try to save the configuration\nNone Configuration Opened"));
    EXPECT_EQ(calls[0].type, mtError);
    // No project file may appear at any of the places an empty project path could lead to.
    EXPECT_FALSE(FileExists(QStringLiteral("/Configuration.xml")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/Configuration.xml")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/PROJECTS/Configuration.xml")));
    // After the refusal the device panel is still shown.
    EXPECT_TRUE(window->P_Device_Setting->Visible());
}

TEST_F(MenuProjects, SaveKeepsThePanelAndTheNextSwitchChecksAgain)
{
    MakeProject(QStringLiteral("P"), 0);
    WriteSettings(QStringLiteral("P"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_AS_PhoneSetting);
    Fill(w.E_DS_MaxSMS, QStringLiteral("12"));
    Menu(w.L_File_Save);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ReadProject(QStringLiteral("P"))->MaxSMS(), QStringLiteral("12"));
    EXPECT_TRUE(w.P_Device_Setting->Visible());
    EXPECT_TRUE(w.Conf_Change); // the save sets it: the panel is checked again
    // An invalid IP address is typed into the device panel, which was kept open after the save.
    Fill(w.E_DS_DevType_IP1, QStringLiteral("x"));
    Menu(w.L_AS_InputSetting);
    ASSERT_EQ(calls.size(), 1u);
    // The panel switch checks the device panel again and reports the bad address.
    EXPECT_EQ(calls[0].text, QStringLiteral("Error! IP Address 1 must be between 0 and 255"));
}

TEST_F(MenuProjects, AfterASaveTheCloseAsksOnlyWhileTheFlagIsSet)
{
    MakeProject(QStringLiteral("P"), 0);
    WriteSettings(QStringLiteral("P"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    Menu(w.L_File_Load);
    Menu(w.L_File_Save); // the save sets the change flag
    EXPECT_TRUE(w.Conf_Change);
    Menu(w.L_SP_Preferences); // nothing to commit from the load panel
    // Switching panels clears the flag that the save set, and nothing is left unsaved.
    EXPECT_FALSE(w.Conf_Change);
    EXPECT_FALSE(w.Conf_Unsaved);
    w.Close();
    EXPECT_TRUE(calls.empty());
    // With both flags clear, Close asks nothing and hides the window.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MenuProjects, AFolderThatCannotBeMadeLeavesTheOpenProject)
{
    MakeProject(QStringLiteral("A"), 0);
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    const QString tooLong(300, QLatin1Char('x')); // longer than any folder name may be
    for (bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "save as" : "new");
        calls.clear();
        // No answers New's question about A; Save As asks nothing and leaves the answer unused.
        answers = {mrNo};
        NewProject(w, tooLong, 0, saveAs);
        // At least one dialog is shown, and the last one is the error about the folder.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().type, mtError);
        EXPECT_TRUE(calls.back().text.startsWith(QStringLiteral("Error! When try to save the configuration\n")));
        EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
        EXPECT_EQ(w.L_Configuration->Caption(), QStringLiteral("A"));
        // The refused name leaves no folder, and A stays open.
        EXPECT_EQ(ProjectFolders(), QStringList{QStringLiteral("A")});
    }
}

TEST_F(MenuProjects, ARememberedProjectThatIsGoneIsNotAskedAbout)
{
    MakeProject(QStringLiteral("B"), 1);
    // The settings name a project whose folder does not exist.
    WriteSettings(QStringLiteral("Gone"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("Gone"));
    // The name is kept, but the path stays empty because the folder is missing.
    EXPECT_TRUE(ProgramStrings().Conf_Path.isEmpty());
    LoadProject(w, QStringLiteral("B"));
    // No save question is asked about the missing project before B loads.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("B"));
    EXPECT_EQ(w.SMS_Alarm->TypeDevice(), 1);
}
