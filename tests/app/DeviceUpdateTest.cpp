/*
 * Tests the device update path. This covers the Ethernet job XML and the USB updater arguments
 * built from the ticked boxes, and the echo test that gates an Ethernet update. It also runs
 * TDeviceUpdate::Btn_Update_Device end to end against fake updater scripts in a temporary program
 * folder. Echo answers come from ScriptedProber on a VirtualClock, so unanswered tries cost clock
 * time rather than real time. The fixture records each save and compile call, and the scripts
 * write their arguments, working folder and a final marker to files the tests read back.
 */
#include "DeviceTestSupport.h"
#include "app/DeviceUpdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// An echo prober answering from a script, one entry per try (the last entry
// repeats); an unanswered try costs its whole time limit on the clock.
class ScriptedProber : public platform::IEchoProber {
public:
    explicit ScriptedProber(VirtualClock &clock) : m_clock(clock) {}
    // Every try is recorded in hosts first, even a failing one. With fails set the try throws
    // ENetError; otherwise it picks the answer for this try.
    int Echo(const QString &host, int timeoutMs) override
    {
        hosts << host;
        if (fails)
            throw platform::ENetError(QStringLiteral("unusable"));
        // The try number indexes answers, clamped to the last entry. With answers {true, false},
        // try 2 and every later try go unanswered, and an empty list never answers.
        const bool answered = answers.empty() ? false : answers[std::min(hosts.size() - 1, qsizetype(answers.size() - 1))];
        // An answered try costs 1 ms; an unanswered one costs the full timeoutMs the caller
        // passed.
        m_clock.now += answered ? 1 : timeoutMs;
        // Nonzero only for an answered try.
        return answered ? 1032 : 0;
    }
    std::vector<bool> answers;
    bool fails = false;
    QStringList hosts;

private:
    // Held by reference, so the clock must outlive the prober.
    VirtualClock &m_clock;
};

const QString kMaster = QStringLiteral("/opt/fab/MASTER");
// The project folder name has a space, and the expected paths below keep it intact inside one
// element or argument.
const QString kConf = QStringLiteral("/opt/fab/PROJECTS/Plant 1");

// The fixed head of every job file. The address is spliced in as given, with no escaping.
QByteArray header(const char *address)
{
    return QByteArray("<Ethernet_Update><Version>1000</Version>"
                      "<Title>www.adide-vudur.example - SW48159 Ethernet Update</Title>"
                      "<IP_Address_Dev>") +
           address +
           "</IP_Address_Dev><Application_Port>10000</Application_Port><Boot_Port>2008</Boot_Port>"
           "<Boot_Port_Sec>2007</Boot_Port_Sec><Address_Protection>0x78000</Address_Protection>"
           "<Protections><Protection>0x194</Protection></Protections>";
}

// One Operation element. Between operations only the file name, start address, bank type, CSS
// write flag, CSS address and go-to-app-after flag vary.
QByteArray operation(const QByteArray &file, const char *start, const char *bank, const char *writeCss,
                     const char *addressCss, const char *goToApp)
{
    return "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
           "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
           "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory><Ope_FileName>" +
           file + "</Ope_FileName><Ope_Start_Address>" + start +
           "</Ope_Start_Address><Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>" + bank +
           "</Ope_Bank_Type><Ope_Read_Back>1</Ope_Read_Back><Ope_Write_CSS>" + writeCss +
           "</Ope_Write_CSS><Ope_Address_CSS>" + addressCss +
           "</Ope_Address_CSS><Ope_Command_CSS>0x0B</Ope_Command_CSS><Ope_GoToApp_After>" + goToApp +
           "</Ope_GoToApp_After></Operation>";
}

} // namespace

// With neither box ticked, the file is still the head plus an empty Operations element.
TEST(EthernetJob, BytesForEachTickCombination)
{
    const QByteArray firmware = operation("/opt/fab/MASTER/Sim48159.sim", "0x8000", "1", "1", "0x78100", "1");
    // Firmware alone ends with Ope_GoToApp_After 1. With the configuration added, the firmware's
    // flag becomes 0 and only the last bank operation carries 1.
    const QByteArray firmwareThenConf = operation("/opt/fab/MASTER/Sim48159.sim", "0x8000", "1", "1", "0x78100", "0");
    // The bank files are taken from the bin folder under the project path.
    const QByteArray bank1 = operation("/opt/fab/PROJECTS/Plant 1/bin/bank1.bin", "0x68000", "2", "0", "0x50100", "0");
    const QByteArray bank2 = operation("/opt/fab/PROJECTS/Plant 1/bin/bank2.bin", "0x80000", "2", "0", "0x50100", "1");
    struct Row {
        bool firmware;
        bool configuration;
        QByteArray operations;
    } rows[] = {
        {false, false, "<Operations/>"},
        {true, false, "<Operations>" + firmware + "</Operations>"},
        {false, true, "<Operations>" + bank1 + bank2 + "</Operations>"},
        {true, true, "<Operations>" + firmwareThenConf + bank1 + bank2 + "</Operations>"},
    };
    for (const Row &row : rows) {
        // Fields in order: device address, master folder, project folder, firmware tick,
        // configuration tick.
        const TEthernetJob job{QStringLiteral("127.0.0.1"), kMaster, kConf, row.firmware, row.configuration};
        EXPECT_EQ(Ethernet_Update_Xml(job), header("127.0.0.1") + row.operations + "</Ethernet_Update>")
            << "firmware " << row.firmware << " configuration " << row.configuration;
    }
}

TEST(EthernetJob, WrittenIntoTheProgramFolderReplacingTheOldFile)
{
    QTemporaryDir app;
    // The old file is longer than nothing, so the exact match below shows the new content replaces
    // it instead of overwriting only its start.
    writeFile(app.filePath(QStringLiteral("Ethernet_Update.xml")), "old content that is longer than nothing");
    const TEthernetJob job{QStringLiteral("127.0.0.1"), QStringLiteral("/m & n"), QStringLiteral("/p<q>"), true, true};
    platform::TXMLDocument XML1;
    // XML1 starts as an unrelated document, and Compile_XML_Parameter replaces its content with
    // the job.
    XML1.LoadFromXML("<Conf_Settings><lastproj/></Conf_Settings>");
    Compile_XML_Parameter(XML1, app.path(), job);
    EXPECT_EQ(XML1.DocumentElement()->NodeName(), QStringLiteral("Ethernet_Update")) << "the document was emptied first";
    const QByteArray written = readFile(app.filePath(QStringLiteral("Ethernet_Update.xml")));
    EXPECT_EQ(written, Ethernet_Update_Xml(job));
    // Characters special to XML in the folder paths are escaped inside the file names.
    EXPECT_TRUE(written.contains("<Ope_FileName>/m &amp; n/Sim48159.sim</Ope_FileName>"));
    EXPECT_TRUE(written.contains("<Ope_FileName>/p&lt;q&gt;/bin/bank1.bin</Ope_FileName>"));

    // Writing into a folder that does not exist throws EInOutError, and the earlier job file is
    // left as it was.
    EXPECT_THROW(Compile_XML_Parameter(XML1, app.filePath(QStringLiteral("missing/folder")), job), platform::EInOutError);
    EXPECT_EQ(readFile(app.filePath(QStringLiteral("Ethernet_Update.xml"))), written);
}

// Firmware adds FW FR and the configuration adds PW PR, and an unticked part puts NO NO in its two
// places. In every row the list has seven entries: port, four flags, image path and project bin
// folder with a trailing slash.
TEST(UsbUpdater, ArgumentsForEachTickCombination)
{
    struct Row {
        bool firmware;
        bool configuration;
        QStringList flags;
    } rows[] = {
        {true, false, {"FW", "FR", "NO", "NO"}},
        {false, true, {"NO", "NO", "PW", "PR"}},
        {true, true, {"FW", "FR", "PW", "PR"}},
        {false, false, {"NO", "NO", "NO", "NO"}},
    };
    for (const Row &row : rows) {
        const QStringList expected = QStringList{QStringLiteral("/dev/ttyUSB0")} + row.flags +
                                     QStringList{QStringLiteral("/opt/fab/MASTER/Sim48159.sim"),
                                                 QStringLiteral("/opt/fab/PROJECTS/Plant 1/bin/")};
        EXPECT_EQ(Usb_Update_Arguments(QStringLiteral("/dev/ttyUSB0"), row.firmware, row.configuration, kMaster, kConf),
                  expected);
    }
    // No port in the list: the port argument is empty.
    EXPECT_EQ(Usb_Update_Arguments(QString(), true, false, kMaster, kConf).first(), QString());
}

// With answers {true} repeating, two answered tries end the test at once and ping_res is set to 1.
TEST(EchoTest, DeviceAnsweringEveryEchoIsAskedTwice)
{
    VirtualClock clock;
    ScriptedProber prober(clock);
    prober.answers = {true};
    TDeviceState state;
    TEchoTest echo(prober, state, clock.services());
    EXPECT_TRUE(echo.Send_Ping(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(prober.hosts, (QStringList{"127.0.0.1", "127.0.0.1"}));
    EXPECT_EQ(state.ping_res, 1);
}

TEST(EchoTest, TriesGoOnUntilTwoAnsweredOrFiveSecondsAndTheLastTryDecides)
{
    struct Row {
        const char *name;
        std::vector<bool> answers;
        bool result;
        int tries;
    } rows[] = {
        // An unanswered try costs 400 ms + one 10 ms step; the test stops
        // once more than 5000 ms have passed after a try.
        {"only the first answers", {true, false}, false, 14},
        {"none answers", {false}, false, 13},
        {"second and third answer", {false, true, true}, true, 3},
        {"answers again at the end", {true, false, false, false, false, false, false, false, false, false, false, false, true}, true, 13},
    };
    // Worked numbers for the first row: the answered try costs 1 + 10 = 11 ms and each later one
    // 410 ms, so after n tries 11 + 410(n-1) ms have passed. That first exceeds 5000 at n = 14
    // (5341 ms). With no answers, 410n first exceeds 5000 at n = 13 (5330 ms). In the last row the
    // second answer comes on try 13 at 4532 ms, inside the limit.
    for (const Row &row : rows) {
        VirtualClock clock;
        ScriptedProber prober(clock);
        prober.answers = row.answers;
        TDeviceState state;
        TEchoTest echo(prober, state, clock.services());
        EXPECT_EQ(echo.Send_Ping(QStringLiteral("127.0.0.1")), row.result) << row.name;
        EXPECT_EQ(prober.hosts.size(), row.tries) << row.name;
        // The clock may pass 5000 ms by at most one unanswered try plus its step.
        EXPECT_LE(clock.now - 1000, 5000 + 400 + 10) << row.name;
    }
}

TEST(EchoTest, UnusableAddressIsFalse)
{
    VirtualClock clock;
    ScriptedProber prober(clock);
    prober.fails = true;
    TDeviceState state;
    TEchoTest echo(prober, state, clock.services());
    // The thrown ENetError becomes false rather than escaping Send_Ping.
    EXPECT_FALSE(echo.Send_Ping(QStringLiteral("192.168.2.205")));
}

TEST(EchoTest, RealEchoToLoopback)
{
    if (platform::TIcmpEcho::AvailableSocketKind() == platform::TIcmpEcho::TSocketKind::None)
        GTEST_SKIP() << "no ping or raw socket may be opened on this machine";
    platform::TIcmpEcho prober(1024);
    TDeviceState state;
    // realWait gives real sleeping and a real message loop, as the echo here goes over an actual
    // socket.
    TEchoTest echo(prober, state, realWait());
    EXPECT_TRUE(echo.Send_Ping(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(echo.Send_Ping(QStringLiteral("192.168.2.205"))) << "refused by the guard, never sent";
}

namespace {

// A program folder with fake updaters that record their arguments (NUL
// separated), their working folder and, at their end, "done".
class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder cannot be made, setup stops before paths point into it.
        ASSERT_TRUE(root.isValid());
        // The program folder holds the updater scripts and the job file.
        paths.App_Path = root.path();
        paths.Master_Path = root.filePath(QStringLiteral("MASTER"));
        paths.Conf_Path = root.filePath(QStringLiteral("PROJECTS/Plant 1"));
        QDir().mkpath(paths.Master_Path);
        QDir().mkpath(paths.Conf_Path + QStringLiteral("/bin"));
        // The firmware image exists by default; tests that need it absent remove it.
        writeFile(Firmware_Image_Path(paths.Master_Path), "image");
        // Each service only appends to calls, so tests can see whether saving and compiling
        // happened and in which order.
        services.SaveConfiguration = [this](const QString &file) { calls << QStringLiteral("save ") + file; };
        services.CompileBanks = [this](const QString &projectFolder) {
            calls << QStringLiteral("compile");
            compiledFolder = projectFolder;
        };
        // Every echo answers unless a test changes this.
        prober.answers = {true};
        // Real sleeps and message loop on the virtual clock, so unanswered
        // echoes cost no real time while updaters still run for real.
        wait.Sleep = [this](int ms) {
            realWait().Sleep(ms);
            echoClock.now += ms;
        };
        wait.ProcessMessages = realWait().ProcessMessages;
        wait.TickCount = [this] { return echoClock.now; };
    }

    // The script first empties name.args, then appends each argument followed by a NUL and writes
    // its working folder to name.args.pwd. It runs extra, then writes done to name.args.done last,
    // so that marker appears only if the script ran to its end.
    void installUpdater(const QString &name, const QByteArray &extra = QByteArray())
    {
        const QString record = root.filePath(name + QStringLiteral(".args"));
        writeScript(root.filePath(name),
                    QStringLiteral(": > '%1'\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '%1'; done\npwd > '%1.pwd'\n").arg(record).toUtf8() + extra +
                        QStringLiteral("echo done > '%1.done'\n").arg(record).toUtf8());
    }
    QByteArray recorded(const QString &name, const char *suffix = "") const
    {
        return readFile(root.filePath(name + QStringLiteral(".args") + QLatin1String(suffix)));
    }
    // Mirrors the script's printf: every item, the last included, ends in a NUL, and an empty list
    // gives an empty array.
    static QByteArray nulJoined(const QStringList &items)
    {
        QByteArray out;
        for (const QString &item : items)
            out += item.toUtf8() + '\0';
        return out;
    }

    QTemporaryDir root;
    TUpdatePaths paths;
    TDeviceUpdate::TServices services;
    QStringList calls;
    QString compiledFolder;
    VirtualClock echoClock;
    ScriptedProber prober{echoClock};
    TWaitServices wait;
    TDeviceActivity activity;
    TDeviceState state;
    platform::TXMLDocument XML1;
};

} // namespace

TEST_F(UpdateFixture, UsbUpdaterGetsItsArgumentsForEachTickCombination)
{
    installUpdater(Usb_Updater_Name);
    struct Row {
        bool firmware;
        bool configuration;
        QStringList flags;
    } rows[] = {
        {true, false, {"FW", "FR", "NO", "NO"}},
        {false, true, {"NO", "NO", "PW", "PR"}},
        {true, true, {"FW", "FR", "PW", "PR"}},
    };
    for (const Row &row : rows) {
        calls.clear();
        // The .done marker from the previous row is removed so each row must produce its own; the
        // script empties .args itself.
        QFile::remove(root.filePath(Usb_Updater_Name + QStringLiteral(".args.done")));
        // A fresh TDeviceUpdate is made for each row, over the same activity, state and document.
        TDeviceUpdate update(activity, state, XML1, services, prober, wait);
        TUpdateRequest request;
        request.Usb = true;
        request.ComPort = QStringLiteral("/dev/ttyACM0");
        request.Firmware = row.firmware;
        request.Configuration = row.configuration;
        EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterRan);
        // Saving comes first and names Configuration.xml in the project folder; compiling follows.
        EXPECT_EQ(calls, (QStringList{QStringLiteral("save ") + paths.Conf_Path + QStringLiteral("/Configuration.xml"),
                                      QStringLiteral("compile")}));
        EXPECT_EQ(compiledFolder, paths.Conf_Path) << "the compiler is handed the project folder";
        EXPECT_EQ(recorded(Usb_Updater_Name),
                  nulJoined(QStringList{QStringLiteral("/dev/ttyACM0")} + row.flags +
                            QStringList{paths.Master_Path + QStringLiteral("/Sim48159.sim"),
                                        paths.Conf_Path + QStringLiteral("/bin/")}));
        EXPECT_EQ(recorded(Usb_Updater_Name, ".done"), "done\n") << "the click returns only after the updater ended";
        EXPECT_EQ(recorded(Usb_Updater_Name, ".pwd").trimmed(), QFileInfo(root.path()).canonicalFilePath().toUtf8());
        EXPECT_TRUE(prober.hosts.isEmpty()) << "no echo test over USB";
    }
    // The USB path never writes the Ethernet job file.
    EXPECT_FALSE(QFile::exists(root.filePath(Ethernet_Job_Name)));
}

TEST_F(UpdateFixture, EthernetWritesTheJobThenRunsTheUpdaterWithoutArguments)
{
    // The extra sleep makes the updater take real time, so the .done check shows the click waited
    // for it.
    installUpdater(Ethernet_Updater_Name, "sleep 0.2\n");
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Firmware = true;
    request.Configuration = true;
    request.Octets = {"127", "0", "0", "1"};
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterRan);
    // The octets are joined into the address the echo is sent to, and it is asked twice.
    EXPECT_EQ(prober.hosts, (QStringList{"127.0.0.1", "127.0.0.1"}));
    EXPECT_EQ(readFile(root.filePath(Ethernet_Job_Name)),
              Ethernet_Update_Xml({QStringLiteral("127.0.0.1"), paths.Master_Path, paths.Conf_Path, true, true}));
    // An existing but empty .args file means the updater ran and got no arguments.
    EXPECT_EQ(recorded(Ethernet_Updater_Name), QByteArray());
    EXPECT_TRUE(QFile::exists(root.filePath(Ethernet_Updater_Name + QStringLiteral(".args"))));
    EXPECT_EQ(recorded(Ethernet_Updater_Name, ".done"), "done\n");
}

TEST_F(UpdateFixture, NoEchoAnswerMeansNoJobFileAndNoLaunch)
{
    installUpdater(Ethernet_Updater_Name);
    // No echo ever answers. The 400 ms timeouts pass on the virtual echo clock, so only the 10 ms
    // steps cost real time.
    prober.answers = {false};
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Configuration = true;
    request.Octets = {"127", "0", "0", "1"};
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::NoEchoAnswer);
    EXPECT_EQ(calls.size(), 2) << "saved and compiled before the echo test";
    EXPECT_FALSE(QFile::exists(root.filePath(Ethernet_Job_Name)));
    EXPECT_FALSE(QFile::exists(root.filePath(Ethernet_Updater_Name + QStringLiteral(".args"))));
}

TEST_F(UpdateFixture, NeitherBoxTickedOnlySaves)
{
    installUpdater(Usb_Updater_Name);
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Usb = true;
    // With neither box ticked, the configuration is saved, nothing is compiled and no updater
    // starts.
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::SavedOnly);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_FALSE(QFile::exists(root.filePath(Usb_Updater_Name + QStringLiteral(".args"))));
}

TEST_F(UpdateFixture, NoProjectWritesNothing)
{
    // An empty project folder stops the click before saving, compiling or the echo test.
    paths.Conf_Path.clear();
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Firmware = true;
    request.Octets = {"127", "0", "0", "1"};
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::NoProject);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(prober.hosts.isEmpty());
}

// Firmware ticked without its image: nothing compiled, no job file, no
// launch, over either connection and with or without the configuration.
TEST_F(UpdateFixture, MissingFirmwareImageRefusesTheUpdate)
{
    installUpdater(Usb_Updater_Name);
    installUpdater(Ethernet_Updater_Name);
    // Each connection and configuration combination is tried without the image.
    ASSERT_TRUE(QFile::remove(Firmware_Image_Path(paths.Master_Path)));
    for (bool usb : {false, true}) {
        for (bool configuration : {false, true}) {
            SCOPED_TRACE(std::string(usb ? "usb" : "ethernet") + (configuration ? " + configuration" : ""));
            calls.clear();
            TDeviceUpdate update(activity, state, XML1, services, prober, wait);
            TUpdateRequest request;
            request.Usb = usb;
            request.ComPort = QStringLiteral("/dev/ttyACM0");
            request.Firmware = true;
            request.Configuration = configuration;
            request.Octets = {"127", "0", "0", "1"};
            EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::FirmwareMissing);
            // Only the save runs; the refusal comes before compiling.
            EXPECT_EQ(calls, QStringList{QStringLiteral("save ") + paths.Conf_Path + QStringLiteral("/Configuration.xml")});
            EXPECT_TRUE(prober.hosts.isEmpty());
            EXPECT_FALSE(QFile::exists(root.filePath(Ethernet_Job_Name)));
            EXPECT_FALSE(QFile::exists(root.filePath(Usb_Updater_Name + QStringLiteral(".args"))));
            EXPECT_FALSE(QFile::exists(root.filePath(Ethernet_Updater_Name + QStringLiteral(".args"))));
        }
    }
    // A folder of that name is no image either.
    ASSERT_TRUE(QDir().mkpath(Firmware_Image_Path(paths.Master_Path)));
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Usb = true;
    request.Firmware = true;
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::FirmwareMissing);
    // The configuration alone needs no image.
    request.Firmware = false;
    request.Configuration = true;
    // The USB updater installed above finishes at once, so the configuration-only click completes.
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterRan);
}

TEST_F(UpdateFixture, MissingUpdaterStartsNothingAndSaysNothing)
{
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Usb = true;
    request.Firmware = true;
    // No script is installed, so the start fails after both saving and compiling.
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterNotStarted);
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(UpdateFixture, UpdaterPastTheLimitIsLeftRunningAndBlocksTheNextUpdate)
{
    const QString gate = root.filePath(QStringLiteral("gate"));
    // The script waits until the gate file exists, which keeps the updater alive past LimitMs.
    installUpdater(Usb_Updater_Name,
                   QStringLiteral("while [ ! -e '%1' ]; do sleep 0.01; done\n").arg(gate).toUtf8());
    TUpdaterLimits limits;
    limits.LimitMs = 200;
    // The empty braces pass a default-constructed value for the parameter before limits.
    TDeviceUpdate update(activity, state, XML1, services, prober, wait, {}, limits);
    TUpdateRequest request;
    request.Usb = true;
    request.Configuration = true;

    // Reaching the limit still reports UpdaterRan, and the process is not stopped.
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterRan);
    EXPECT_TRUE(update.Runner().Running()) << "still running after the limit";
    EXPECT_FALSE(QFile::exists(root.filePath(Usb_Updater_Name + QStringLiteral(".args.done"))));

    calls.clear();
    // A second click while the updater runs saves the configuration and then stops without
    // compiling.
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterStillRunning);
    EXPECT_EQ(calls.size(), 1) << "saved, but the banks the updater reads are left alone";

    writeFile(gate, "");
    // spinUntil runs the real event loop while polling Running() for up to 5 s.
    ASSERT_TRUE(spinUntil([&] { return !update.Runner().Running(); }, 5000));
    calls.clear();
    QFile::remove(gate);
    // The gate is left in place, so the next updater run ends at once.
    writeFile(gate, "");
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::UpdaterRan);
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(UpdateFixture, WaitPollsEveryStepUntilTheLimitOnTheClock)
{
    // With a virtual clock the limit is counted in steps: 150000 ms of 10 ms.
    const QString gate = root.filePath(QStringLiteral("gate"));
    installUpdater(Usb_Updater_Name, QStringLiteral("while [ ! -e '%1' ]; do sleep 0.01; done\n").arg(gate).toUtf8());
    VirtualClock clock;
    TUpdaterRunner runner(clock.services());
    EXPECT_TRUE(runner.Start_Program(root.filePath(Usb_Updater_Name), {}));
    // The virtual Sleep runs no message loop, so the wait uses all its steps. Start_Program still
    // returns true with the process running.
    EXPECT_EQ(clock.sleeps, 15000);
    EXPECT_TRUE(runner.Running());
    EXPECT_FALSE(runner.Start_Program(root.filePath(Usb_Updater_Name), {})) << "one updater at a time";
    writeFile(gate, "");
    ASSERT_TRUE(spinUntil([&] { return !runner.Running(); }, 5000));
}

TEST_F(UpdateFixture, ClickWhileBusyIsIgnored)
{
    // The test holds the activity itself, so the click finds it busy and returns Ignored before
    // any service runs.
    TDeviceActivity::Scope running(activity);
    TDeviceUpdate update(activity, state, XML1, services, prober, wait);
    TUpdateRequest request;
    request.Firmware = true;
    EXPECT_EQ(update.Btn_Update_Device(request, paths), TUpdateOutcome::Ignored);
    EXPECT_TRUE(calls.isEmpty());
}
