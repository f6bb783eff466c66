/*
 * Prepares and starts a device update through an external updater program. Btn_Update_Device turns
 * away a busy or project-less click, saves the configuration, checks the firmware image and any
 * updater still running, and compiles the banks. For USB it then builds a command line. For
 * Ethernet it first waits for TEchoTest to confirm the device answers, refills the shared job
 * document through Fill_Ethernet_Job, saves it beside the program and starts the Ethernet updater.
 * TUpdaterRunner holds the one child process, and its Running state is what refuses a second
 * update. TEchoTest writes each try's result into the shared TDeviceState's ping_res.
 */
#include "app/DeviceUpdate.h"

#include "app/DeviceText.h"
#include "platform/core/SysUtils.h"

#include <QFileInfo>

#include <exception>
#include <utility>

// Joined with a forward slash, so masterPath "C:/m" gives "C:/m/Sim48159.sim". An empty masterPath
// gives a path that starts with the separator.
QString Firmware_Image_Path(const QString &masterPath)
{
    return masterPath + QLatin1Char('/') + Firmware_Image_Name;
}

// ---------------------------------------------------------------- USB

QStringList Usb_Update_Arguments(const QString &comPort, bool firmware, bool configuration,
                                 const QString &masterPath, const QString &confPath)
{
    // The order is positional: port, two firmware tokens, two configuration tokens, image path,
    // bin folder. The image path is passed even when firmware is false. Example: firmware only on
    // COM3 gives COM3 FW FR NO NO, then the image and the bin folder.
    QStringList arguments;
    arguments << comPort;
    arguments << (firmware ? QStringLiteral("FW") : QStringLiteral("NO"))
              << (firmware ? QStringLiteral("FR") : QStringLiteral("NO"));
    arguments << (configuration ? QStringLiteral("PW") : QStringLiteral("NO"))
              << (configuration ? QStringLiteral("PR") : QStringLiteral("NO"));
    arguments << Firmware_Image_Path(masterPath);
    // The bin folder keeps its final separator; the image path has none.
    arguments << confPath + QStringLiteral("/bin/");
    return arguments;
}

// ---------------------------------------------------------------- job file

namespace {

// Holds the six values that differ between the firmware operation and the two bank operations;
// addOperation fixes every other element of an Operation.
struct OperationValues {
    QString fileName;
    QString startAddress;
    QString bankType;
    QString writeCss;
    QString addressCss;
    QString goToAppAfter;
};

// Appends a child element named name with text as its content. Leaving text out still creates the
// element, with empty text.
void add(platform::TXMLNode *parent, const char *name, const QString &text = QString())
{
    parent->AddChild(QString::fromLatin1(name))->SetText(text);
}

// Every Operation gets the same sixteen child elements in a fixed order; six of them take their
// text from values.
void addOperation(platform::TXMLNode *operations, const OperationValues &values)
{
    platform::TXMLNode *operation = operations->AddChild(QStringLiteral("Operation"));
    add(operation, "Ope_Protection_Enabled");
    add(operation, "Ope_GoToBoot_Before", QStringLiteral("0"));
    add(operation, "Ope_GoToApp_Before", QStringLiteral("0"));
    add(operation, "Ope_IP_Address");
    add(operation, "Ope_Port", QStringLiteral("2008"));
    add(operation, "Ope_Port_Sec", QStringLiteral("2007"));
    add(operation, "Ope_Erase_Memory", QStringLiteral("0"));
    add(operation, "Ope_FileName", values.fileName);
    add(operation, "Ope_Start_Address", values.startAddress);
    add(operation, "Ope_Memory_Type", QStringLiteral("0"));
    add(operation, "Ope_Bank_Type", values.bankType);
    add(operation, "Ope_Read_Back", QStringLiteral("1"));
    add(operation, "Ope_Write_CSS", values.writeCss);
    add(operation, "Ope_Address_CSS", values.addressCss);
    add(operation, "Ope_Command_CSS", QStringLiteral("0x0B"));
    add(operation, "Ope_GoToApp_After", values.goToAppAfter);
}

} // namespace

void Fill_Ethernet_Job(platform::TXMLDocument &document, const TEthernetJob &job)
{
    // Activating the document and clearing its children lets the same document be refilled on each
    // update without earlier operations piling up.
    document.SetActive(true);
    document.ChildNodes().Clear();
    platform::TXMLNode *root = document.AddChild(QStringLiteral("Ethernet_Update"));
    add(root, "Version", QStringLiteral("1000"));
    add(root, "Title", Maker_Web_Domain + QStringLiteral(" - SW48159 Ethernet Update"));
    add(root, "IP_Address_Dev", job.DeviceAddress);
    add(root, "Application_Port", QStringLiteral("10000"));
    add(root, "Boot_Port", QStringLiteral("2008"));
    add(root, "Boot_Port_Sec", QStringLiteral("2007"));
    add(root, "Address_Protection", QStringLiteral("0x78000"));
    add(root->AddChild(QStringLiteral("Protections")), "Protection", QStringLiteral("0x194"));
    // Operations are listed firmware first, then bank1, then bank2, and only the last one present
    // has GoToApp_After set to 1. Firmware alone gives 1. Firmware with configuration gives
    // firmware 0, bank1 0, bank2 1. Neither box gives an empty Operations element.
    platform::TXMLNode *operations = root->AddChild(QStringLiteral("Operations"));
    if (job.Firmware)
        addOperation(operations, {Firmware_Image_Path(job.MasterPath), QStringLiteral("0x8000"),
                                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0x78100"),
                                  job.Configuration ? QStringLiteral("0") : QStringLiteral("1")});
    // Both bank images are read from the project's bin folder. When CompileBanks is set,
    // Btn_Update_Device has run it before this point.
    if (job.Configuration) {
        addOperation(operations, {job.ConfPath + QStringLiteral("/bin/bank1.bin"), QStringLiteral("0x68000"),
                                  QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0x50100"),
                                  QStringLiteral("0")});
        addOperation(operations, {job.ConfPath + QStringLiteral("/bin/bank2.bin"), QStringLiteral("0x80000"),
                                  QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0x50100"),
                                  QStringLiteral("1")});
    }
}

QByteArray Ethernet_Update_Xml(const TEthernetJob &job)
{
    // A local document leaves the caller's document untouched; only the saved bytes are returned.
    platform::TXMLDocument document;
    Fill_Ethernet_Job(document, job);
    return document.SaveToXML();
}

void Compile_XML_Parameter(platform::TXMLDocument &XML1, const QString &appPath, const TEthernetJob &job)
{
    // Replaces whatever the caller's document held, then writes it under the fixed job name in
    // appPath. The Ethernet updater is started with that same folder as its working folder.
    Fill_Ethernet_Job(XML1, job);
    XML1.SaveToFile(appPath + QLatin1Char('/') + Ethernet_Job_Name);
}

// ---------------------------------------------------------------- echo test

TEchoTest::TEchoTest(platform::IEchoProber &prober, TDeviceState &state, TWaitServices wait, TEchoTestLimits limits)
    : m_state(state), m_prober(prober), m_wait(std::move(wait)), m_limits(limits)
{
}

bool TEchoTest::Send_Ping(const QString &address)
{
    // Reset so the state shows no result until the first echo returns.
    m_state.ping_res = 0;
    const qint64 start = m_wait.TickCount();
    try {
        int counted = 0;
        do {
            const qint64 tryStart = m_wait.TickCount();
            // The echo waits up to its own time limit and reports at once.
            const int bytes = m_prober.Echo(address, m_limits.TryMs);
            // 1 means the echo returned bytes and 2 means no answer. Because this is set before
            // the inner loop, ping_res is never 0 there, so each try sleeps one StepMs and
            // processes messages once.
            m_state.ping_res = bytes > 0 ? 1 : 2;
            do {
                m_wait.Sleep(m_limits.StepMs);
                m_wait.ProcessMessages();
            } while (m_state.ping_res == 0 && m_wait.TickCount() - tryStart <= m_limits.TryMs);
            // Only answered tries count. The outer loop stops after AnsweredTries answers, or once
            // TotalMs has passed since start, checked after each try. With the defaults, two
            // answers end it early. The result reflects only the last try, so a final miss at the
            // time limit returns false.
            if (m_state.ping_res == 1)
                ++counted;
        } while (counted < m_limits.AnsweredTries && m_wait.TickCount() - start <= m_limits.TotalMs);
    } catch (const std::exception &) {
        // Any std::exception from the prober or the wait services counts as no answer; ping_res
        // keeps the value the last completed try set.
        return false;
    }
    return m_state.ping_res == 1;
}

// ---------------------------------------------------------------- updater

TUpdaterRunner::TUpdaterRunner(TWaitServices wait, TUpdaterLimits limits) : m_wait(std::move(wait)), m_limits(limits)
{
}

bool TUpdaterRunner::Start_Program(const QString &program, const QStringList &arguments)
{
    // Only one updater runs at a time. A running child refuses the start, and Btn_Update_Device
    // then reports UpdaterNotStarted.
    if (m_child.Running())
        return false;
    // The program's own folder becomes its working folder.
    if (!m_child.Start(program, arguments, QFileInfo(program).absolutePath()))
        return false;
    // Polls until the child ends or LimitMs passes, which with the defaults is at most about 15000
    // polls. When the child has ended, one more sleep runs before leaving. When the limit passes,
    // the loop leaves at once and the child keeps running.
    const qint64 loopStart = m_wait.TickCount();
    for (;;) {
        const bool ended = !m_child.Running();
        if (!ended && m_wait.TickCount() - loopStart >= m_limits.LimitMs)
            break; // left running; reaped once it ends
        m_wait.Sleep(m_limits.StepMs);
        if (ended)
            break;
    }
    // True means the program started, whether or not it has ended.
    return true;
}

// ---------------------------------------------------------------- the click

TDeviceUpdate::TDeviceUpdate(TDeviceActivity &activity, TDeviceState &state, platform::TXMLDocument &jobDocument,
                             TServices services, platform::IEchoProber &prober, TWaitServices wait, TEchoTestLimits echoLimits,
                             TUpdaterLimits updaterLimits)
    : m_activity(activity), m_jobDocument(jobDocument), m_services(std::move(services)), m_echo(prober, state, wait, echoLimits),
      m_runner(wait, updaterLimits)
{
}

TUpdateOutcome TDeviceUpdate::Btn_Update_Device(const TUpdateRequest &request, const TUpdatePaths &paths)
{
    // While another request or update holds the activity, Entered is false and the click returns
    // Ignored before anything is saved.
    TDeviceActivity::Scope scope(m_activity);
    if (!scope.Entered())
        return TUpdateOutcome::Ignored;
    // Without a project every file would land outside the program's folders.
    if (paths.Conf_Path.isEmpty())
        return TUpdateOutcome::NoProject;

    // Saving comes before every other check, so SavedOnly, FirmwareMissing and UpdaterStillRunning
    // all leave the configuration written. A raise here goes straight to the caller.
    if (m_services.SaveConfiguration)
        m_services.SaveConfiguration(paths.Conf_Path + QStringLiteral("/Configuration.xml"));
    if (!request.Firmware && !request.Configuration)
        return TUpdateOutcome::SavedOnly;
    // An updater handed a missing image would start and fail on the device
    // side; refuse before anything is compiled, written or started.
    if (request.Firmware && !QFileInfo(Firmware_Image_Path(paths.Master_Path)).isFile())
        return TUpdateOutcome::FirmwareMissing;
    // The running updater may still be reading the bank images and job file.
    if (m_runner.Running())
        return TUpdateOutcome::UpdaterStillRunning;
    // Compiled before the transport is chosen, so USB and Ethernet both get fresh bank files. A
    // later echo failure still leaves them compiled.
    if (m_services.CompileBanks)
        m_services.CompileBanks(paths.Conf_Path);

    if (request.Usb) {
        const QStringList arguments = Usb_Update_Arguments(request.ComPort, request.Firmware, request.Configuration,
                                                           paths.Master_Path, paths.Conf_Path);
        // USB needs no echo test and no job file; the arguments carry everything.
        return m_runner.Start_Program(paths.App_Path + QLatin1Char('/') + Usb_Updater_Name, arguments)
                   ? TUpdateOutcome::UpdaterRan
                   : TUpdateOutcome::UpdaterNotStarted;
    }

    // The ping comes before the job file is written, so an unanswered device leaves the previous
    // job file on disk.
    const QString address = Join_IP_Address(request.Octets);
    if (!m_echo.Send_Ping(address))
        return TUpdateOutcome::NoEchoAnswer;
    // Written before the start so the updater finds the job file in App_Path. A write failure
    // raises, and no updater is started.
    Compile_XML_Parameter(m_jobDocument, paths.App_Path,
                          TEthernetJob{address, paths.Master_Path, paths.Conf_Path, request.Firmware,
                                       request.Configuration});
    // The Ethernet updater gets no arguments and takes everything from the job file.
    return m_runner.Start_Program(paths.App_Path + QLatin1Char('/') + Ethernet_Updater_Name, {})
               ? TUpdateOutcome::UpdaterRan
               : TUpdateOutcome::UpdaterNotStarted;
}
