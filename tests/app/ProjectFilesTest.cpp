// What the window does with project files it cannot trust: a file that
// failed to load is never saved over unasked, special files and folders in
// its place give the load error at once, linked projects are refused, and a
// name of blanks names nothing.

#include "platform/core/Files.h"
#include "tests/app/WindowDriver.h"

#include <sys/stat.h>
#include "tests/support/NoFileOverride.h"

using namespace platform;

namespace {

const QString kReplace =
    QStringLiteral("The configuration file could not be read. Replace it? The unreadable file is kept as ");
const QString kLinked = QStringLiteral("Error! The configuration is a link and is not opened\n");
const QByteArray kDamaged = "<Configuration><Device_Setting>";

class ProjectFiles : public testsupport::WindowDriver {
protected:
    QByteArray Bytes(const QString &file) const { return ReadFileBytes(file, 1 << 24); }

    void WriteBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The project P opened at start-up over a file that cannot be loaded.
    std::unique_ptr<TFZivezovuradFirmWare> StartDamaged(const QByteArray &bytes = kDamaged)
    {
        MakeProject(QStringLiteral("P"));
        WriteBytes(ProjectFile(QStringLiteral("P")), bytes);
        WriteSettings(QStringLiteral("P"));
        auto window = Start();
        EXPECT_EQ(calls.size(), 1u); // the load error
        EXPECT_TRUE(window->Conf_Unreadable);
        calls.clear();
        return window;
    }

    void LoadProject(TFZivezovuradFirmWare &w, const QString &name)
    {
        Menu(w.L_File_Load);
        if (!w.LB_PLC_ListConf->Items().contains(name))
            w.LB_PLC_ListConf->AddItem(name); // as if listed before it changed
        w.LB_PLC_ListConf->SetItemIndex(static_cast<int>(w.LB_PLC_ListConf->Items().indexOf(name)));
        Press(w.Btn_PLC_OK);
    }
};

} // namespace

// A pipe (with no writer), a folder or a damaged file where the project's
// file belongs: the load error shows at once, the project opens at factory
// values and is marked as not read.
TEST_F(ProjectFiles, SpecialFilesAndFoldersGiveTheLoadErrorAtStartUp)
{
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
        const char *reason;
    };
    const Case cases[] = {
        {"pipe", [](const QString &f) { ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0); },
         "not a regular file"},
        {"folder", [](const QString &f) { ASSERT_TRUE(QDir().mkpath(f)); }, "folder"},
        {"damaged", [](const QString &f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(kDamaged);
         }, "line"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        MakeProject(QStringLiteral("P"));
        c.make(ProjectFile(QStringLiteral("P")));
        WriteSettings(QStringLiteral("P"));
        auto window = Start();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].type, mtError);
        EXPECT_TRUE(calls[0].text.contains(QLatin1String(c.reason))) << calls[0].text.toStdString();
        EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("P"));
        EXPECT_EQ(window->SMS_Alarm->MaxSMS(), QStringLiteral("3"));
        EXPECT_TRUE(window->Conf_Unreadable);
    }
}

// After a failed load, Save asks first, naming where the unreadable file
// goes: No writes nothing; Yes keeps the file beside, then saves. A later
// failed load keeps its file under the next free name.
TEST_F(ProjectFiles, AFailedLoadIsNeverSavedOverUnasked)
{
    auto window = StartDamaged();
    TFZivezovuradFirmWare &w = *window;
    const QString file = ProjectFile(QStringLiteral("P"));
    Menu(w.L_AS_PhoneSetting);
    Fill(w.E_DS_MaxSMS, QStringLiteral("42"));

    answers = {mrNo};
    Menu(w.L_File_Save);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, kReplace + QStringLiteral("Configuration.xml.unreadable"));
    EXPECT_EQ(calls[0].type, mtWarning);
    EXPECT_EQ(calls[0].buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo));
    EXPECT_EQ(Bytes(file), kDamaged);
    EXPECT_TRUE(PathAbsent(file + QStringLiteral(".unreadable")));

    // Closing: Yes to saving, No to replacing: the window stays, the file too.
    calls.clear();
    answers = {mrYes, mrNo};
    w.Close();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Bytes(file), kDamaged);

    calls.clear();
    answers = {mrYes};
    Menu(w.L_File_Save);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Bytes(file + QStringLiteral(".unreadable")), kDamaged);
    EXPECT_EQ(ReadProject(QStringLiteral("P"))->MaxSMS(), QStringLiteral("42"));
    EXPECT_FALSE(w.Conf_Unreadable);
    calls.clear();
    Menu(w.L_File_Save); // nothing to ask any more
    EXPECT_TRUE(calls.empty());

    // Damaged again and opened again: the earlier kept file stays as it was.
    window.reset();
    const QByteArray second = "<Configuration><Input>";
    WriteBytes(file, second);
    window = Start();
    ASSERT_EQ(calls.size(), 1u);
    calls.clear();
    answers = {mrYes};
    Menu(window->L_File_Save);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, kReplace + QStringLiteral("Configuration.xml.unreadable.1"));
    EXPECT_EQ(Bytes(file + QStringLiteral(".unreadable")), kDamaged);
    EXPECT_EQ(Bytes(file + QStringLiteral(".unreadable.1")), second);
}

// A folder in the file's place is moved aside once the user agrees.
TEST_F(ProjectFiles, AFolderInTheFilesPlaceIsKeptAsideBeforeTheSave)
{
    MakeProject(QStringLiteral("P"));
    const QString file = ProjectFile(QStringLiteral("P"));
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    WriteSettings(QStringLiteral("P"));
    auto window = Start();
    calls.clear();
    answers = {mrYes};
    Menu(window->L_File_Save);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, mtWarning);
    EXPECT_TRUE(QFileInfo(file + QStringLiteral(".unreadable/inside")).isDir());
    EXPECT_TRUE(FileExists(file));
}

// The other saves take the same road: the question of a new project and of
// a load (Yes: save the old one), and the device update, which saves first.
TEST_F(ProjectFiles, EverySaveOfTheProjectAsksFirst)
{
    MakeProject(QStringLiteral("Other"), 1);
    auto window = StartDamaged();
    TFZivezovuradFirmWare &w = *window;
    const QString file = ProjectFile(QStringLiteral("P"));

    // Load with Yes to saving the old project, No to replacing: nothing
    // is written and the project stays.
    answers = {mrYes, mrNo};
    LoadProject(w, QStringLiteral("Other"));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("P"));
    EXPECT_EQ(Bytes(file), kDamaged);

    // New, the same.
    calls.clear();
    answers = {mrYes, mrNo};
    Menu(w.L_File_New);
    Fill(w.E_PNC_NameConf, QStringLiteral("Fresh"));
    Press(w.Btn_PNC_OK);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("P"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/PROJECTS/Fresh")));
    EXPECT_EQ(Bytes(file), kDamaged);

    // The device update saves only (nothing to send): No stops it before
    // the save, Yes keeps the file and saves.
    Menu(w.L_UD_UpdateDevice);
    Tick(w.CB_Update_Firm, false);
    Tick(w.CB_Update_Conf, false);
    calls.clear();
    answers = {mrNo};
    Press(w.Btn_Update_Device);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].text.startsWith(kReplace));
    EXPECT_EQ(Bytes(file), kDamaged);
    calls.clear();
    answers = {mrYes};
    Press(w.Btn_Update_Device);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Bytes(file + QStringLiteral(".unreadable")), kDamaged);
    EXPECT_NE(Bytes(file), kDamaged);
    EXPECT_FALSE(w.Conf_Unreadable);
}

// A project folder or project file that is a link is refused when it is
// opened, at start-up and by Load, so no save can follow the link out.
TEST_F(ProjectFiles, LinkedProjectsAreRefusedAtStartUpAndLoad)
{
    QTemporaryDir outside;
    const QString outsideFile = outside.path() + QStringLiteral("/Configuration.xml");
    const auto makeOutside = [&] {
        TSMS_Alarm model;
        model.Default_Values();
        model.SetMaxSMS(QStringLiteral("7"));
        TXMLDocument doc;
        bool changed = false;
        model.SaveConfiguration(outsideFile, doc, changed);
    };
    makeOutside();
    const QByteArray outsideBytes = Bytes(outsideFile);

    MakeProject(QStringLiteral("A"), 0);
    QDir().mkpath(folder + QStringLiteral("/PROJECTS"));
    ASSERT_TRUE(QFile::link(outside.path(), folder + QStringLiteral("/PROJECTS/Folder")));
    MakeProject(QStringLiteral("File"));
    ASSERT_TRUE(QFile::link(outsideFile, ProjectFile(QStringLiteral("File"))));

    struct Case {
        const char *name;
        QString link;
    };
    const Case cases[] = {
        {"Folder", folder + QStringLiteral("/PROJECTS/Folder")},
        {"File", ProjectFile(QStringLiteral("File"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        WriteSettings(QString::fromLatin1(c.name));
        auto window = Start();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, kLinked + QDir::toNativeSeparators(c.link));
        EXPECT_EQ(calls[0].type, mtError);
        EXPECT_EQ(window->L_Configuration->Caption(), QStringLiteral("None Configuration Opened"));
        EXPECT_TRUE(ProgramStrings().Conf_Path.isEmpty());
        EXPECT_EQ(window->SMS_Alarm->MaxSMS(), QStringLiteral("3")); // nothing read through the link
        Menu(window->L_File_Save); // no project: refused
        EXPECT_EQ(Bytes(outsideFile), outsideBytes);
        window->Conf_Change = false;
        window->Close();
    }

    // Load, from an ordinary project: refused before any question.
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        LoadProject(*window, QString::fromLatin1(c.name));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, kLinked + QDir::toNativeSeparators(c.link));
        EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
        EXPECT_EQ(window->SMS_Alarm->MaxSMS(), QStringLiteral("3"));
    }
    EXPECT_EQ(Bytes(outsideFile), outsideBytes);
}

// A project folder that cannot be read gives the load error instead of an
// open project of factory values (Load keeps the project that was open).
TEST_F(ProjectFiles, AnUnreadableProjectFolderGivesTheLoadError)
{
    const testsupport::TNoFileOverride obeyPermissions;
    MakeProject(QStringLiteral("A"), 1);
    MakeProject(QStringLiteral("Locked"), 0);
    const QString locked = folder + QStringLiteral("/PROJECTS/Locked");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    if (QFile(ProjectFile(QStringLiteral("Locked"))).open(QIODevice::ReadOnly)) {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    answers = {mrNo};
    LoadProject(*window, QStringLiteral("Locked"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, mtError);
    EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
    EXPECT_EQ(window->SMS_Alarm->TypeDevice(), 1);
    window.reset();

    calls.clear();
    WriteSettings(QStringLiteral("Locked"));
    window = Start();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, mtError);
    EXPECT_TRUE(window->Conf_Unreadable);
    window->Conf_Change = false;
    window->Close();
    window.reset();
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A name of blanks alone is refused as an empty one is: nothing is made,
// nothing is asked.
TEST_F(ProjectFiles, ABlankNameIsRefusedLikeAnEmptyOne)
{
    MakeProject(QStringLiteral("A"), 0);
    WriteSettings(QStringLiteral("A"));
    auto window = Start();
    TFZivezovuradFirmWare &w = *window;
    for (TLabel *entry : {w.L_File_New, w.L_File_SaveAs}) {
        for (const QString &name : {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t")}) {
            SCOPED_TRACE(entry->Name().toStdString() + " '" + name.toStdString() + "'");
            Menu(entry);
            w.E_PNC_NameConf->SetText(name);
            Press(w.Btn_PNC_OK);
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(QDir(folder + QStringLiteral("/PROJECTS")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("A")});
            EXPECT_EQ(ProgramStrings().Conf_Name, QStringLiteral("A"));
        }
    }
}
