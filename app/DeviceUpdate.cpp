#include "app/DeviceUpdate.h"

#include "app/DeviceText.h"
#include "platform/core/SysUtils.h"

#include <QFileInfo>
#include <QSaveFile>

#include <exception>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- USB

QStringList Usb_Update_Arguments(const QString &comPort, bool firmware, bool configuration,
                                 const QString &masterPath, const QString &confPath)
{
    QStringList arguments;
    arguments << comPort;
    arguments << (firmware ? QStringLiteral("FW") : QStringLiteral("NO"))
              << (firmware ? QStringLiteral("FR") : QStringLiteral("NO"));
    arguments << (configuration ? QStringLiteral("PW") : QStringLiteral("NO"))
              << (configuration ? QStringLiteral("PR") : QStringLiteral("NO"));
    arguments << masterPath + QLatin1Char('/') + Firmware_Image_Name;
    arguments << confPath + QStringLiteral("/bin/");
    return arguments;
}

// ---------------------------------------------------------------- job file

namespace {

// A small element tree written with the document rules of the system's XML
// files: elements only, no declaration, no white space between elements.
struct JobNode {
    QString name;
    QString text;
    std::vector<JobNode> children;

    JobNode &add(const QString &childName, const QString &childText = QString())
    {
        children.push_back(JobNode{childName, childText, {}});
        return children.back();
    }
};

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

void write(const JobNode &node, QString &out)
{
    if (node.children.empty() && node.text.isEmpty()) {
        out += QLatin1Char('<') + node.name + QStringLiteral("/>");
        return;
    }
    out += QLatin1Char('<') + node.name + QLatin1Char('>');
    out += escaped(node.text);
    for (const JobNode &child : node.children)
        write(child, out);
    out += QStringLiteral("</") + node.name + QLatin1Char('>');
}

struct OperationValues {
    QString fileName;
    QString startAddress;
    QString bankType;
    QString writeCss;
    QString addressCss;
    QString goToAppAfter;
};

void addOperation(JobNode &operations, const OperationValues &values)
{
    JobNode &operation = operations.add(QStringLiteral("Operation"));
    operation.add(QStringLiteral("Ope_Protection_Enabled"));
    operation.add(QStringLiteral("Ope_GoToBoot_Before"), QStringLiteral("0"));
    operation.add(QStringLiteral("Ope_GoToApp_Before"), QStringLiteral("0"));
    operation.add(QStringLiteral("Ope_IP_Address"));
    operation.add(QStringLiteral("Ope_Port"), QStringLiteral("2008"));
    operation.add(QStringLiteral("Ope_Port_Sec"), QStringLiteral("2007"));
    operation.add(QStringLiteral("Ope_Erase_Memory"), QStringLiteral("0"));
    operation.add(QStringLiteral("Ope_FileName"), values.fileName);
    operation.add(QStringLiteral("Ope_Start_Address"), values.startAddress);
    operation.add(QStringLiteral("Ope_Memory_Type"), QStringLiteral("0"));
    operation.add(QStringLiteral("Ope_Bank_Type"), values.bankType);
    operation.add(QStringLiteral("Ope_Read_Back"), QStringLiteral("1"));
    operation.add(QStringLiteral("Ope_Write_CSS"), values.writeCss);
    operation.add(QStringLiteral("Ope_Address_CSS"), values.addressCss);
    operation.add(QStringLiteral("Ope_Command_CSS"), QStringLiteral("0x0B"));
    operation.add(QStringLiteral("Ope_GoToApp_After"), values.goToAppAfter);
}

} // namespace

QByteArray Ethernet_Update_Xml(const TEthernetJob &job)
{
    JobNode root{QStringLiteral("Ethernet_Update"), QString(), {}};
    root.add(QStringLiteral("Version"), QStringLiteral("1000"));
    root.add(QStringLiteral("Title"), Maker_Web_Domain + QStringLiteral(" - SW48159 Ethernet Update"));
    root.add(QStringLiteral("IP_Address_Dev"), job.DeviceAddress);
    root.add(QStringLiteral("Application_Port"), QStringLiteral("10000"));
    root.add(QStringLiteral("Boot_Port"), QStringLiteral("2008"));
    root.add(QStringLiteral("Boot_Port_Sec"), QStringLiteral("2007"));
    root.add(QStringLiteral("Address_Protection"), QStringLiteral("0x78000"));
    root.add(QStringLiteral("Protections")).add(QStringLiteral("Protection"), QStringLiteral("0x194"));
    JobNode &operations = root.add(QStringLiteral("Operations"));
    if (job.Firmware)
        addOperation(operations, {job.MasterPath + QLatin1Char('/') + Firmware_Image_Name, QStringLiteral("0x8000"),
                                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0x78100"),
                                  job.Configuration ? QStringLiteral("0") : QStringLiteral("1")});
    if (job.Configuration) {
        addOperation(operations, {job.ConfPath + QStringLiteral("/bin/bank1.bin"), QStringLiteral("0x68000"),
                                  QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0x50100"),
                                  QStringLiteral("0")});
        addOperation(operations, {job.ConfPath + QStringLiteral("/bin/bank2.bin"), QStringLiteral("0x80000"),
                                  QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0x50100"),
                                  QStringLiteral("1")});
    }
    QString out;
    write(root, out);
    return out.toUtf8();
}

void Compile_XML_Parameter(const QString &appPath, const TEthernetJob &job)
{
    const QString fileName = appPath + QLatin1Char('/') + Ethernet_Job_Name;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::EInOutError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = Ethernet_Update_Xml(job);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw platform::EInOutError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// ---------------------------------------------------------------- echo test

TEchoTest::TEchoTest(platform::IEchoProber &prober, TWaitServices wait, TEchoTestLimits limits)
    : m_prober(prober), m_wait(std::move(wait)), m_limits(limits)
{
}

bool TEchoTest::Send_Ping(const QString &address)
{
    ping_res = 0;
    const qint64 start = m_wait.TickCount();
    try {
        int counted = 0;
        do {
            const qint64 tryStart = m_wait.TickCount();
            // The echo waits up to its own time limit and reports at once.
            const int bytes = m_prober.Echo(address, m_limits.TryMs);
            ping_res = bytes > 0 ? 1 : 2;
            do {
                m_wait.Sleep(m_limits.StepMs);
                m_wait.ProcessMessages();
            } while (ping_res == 0 && m_wait.TickCount() - tryStart <= m_limits.TryMs);
            if (ping_res == 1)
                ++counted;
        } while (counted < m_limits.AnsweredTries && m_wait.TickCount() - start <= m_limits.TotalMs);
    } catch (const std::exception &) {
        return false;
    }
    return ping_res == 1;
}

// ---------------------------------------------------------------- updater

TUpdaterRunner::TUpdaterRunner(TWaitServices wait, TUpdaterLimits limits) : m_wait(std::move(wait)), m_limits(limits)
{
}

bool TUpdaterRunner::Start_Program(const QString &program, const QStringList &arguments)
{
    if (m_child.Running())
        return false;
    if (!m_child.Start(program, arguments, QFileInfo(program).absolutePath()))
        return false;
    const qint64 loopStart = m_wait.TickCount();
    for (;;) {
        const bool ended = !m_child.Running();
        if (!ended && m_wait.TickCount() - loopStart >= m_limits.LimitMs)
            break; // left running; reaped once it ends
        m_wait.Sleep(m_limits.StepMs);
        if (ended)
            break;
    }
    return true;
}

// ---------------------------------------------------------------- the click

TDeviceUpdate::TDeviceUpdate(TDeviceActivity &activity, TServices services, platform::IEchoProber &prober,
                             TWaitServices wait, TEchoTestLimits echoLimits, TUpdaterLimits updaterLimits)
    : m_activity(activity), m_services(std::move(services)), m_echo(prober, wait, echoLimits),
      m_runner(wait, updaterLimits)
{
}

TUpdateOutcome TDeviceUpdate::Btn_Update_Device(const TUpdateRequest &request, const TUpdatePaths &paths)
{
    TDeviceActivity::Scope scope(m_activity);
    if (!scope.Entered())
        return TUpdateOutcome::Ignored;
    // Without a project every file would land outside the program's folders.
    if (paths.Conf_Path.isEmpty())
        return TUpdateOutcome::NoProject;

    if (m_services.SaveConfiguration)
        m_services.SaveConfiguration(paths.Conf_Path + QStringLiteral("/Configuration.xml"));
    if (!request.Firmware && !request.Configuration)
        return TUpdateOutcome::SavedOnly;
    // The running updater may still be reading the bank images and job file.
    if (m_runner.Running())
        return TUpdateOutcome::UpdaterStillRunning;
    if (m_services.CompileBanks)
        m_services.CompileBanks();

    if (request.Usb) {
        const QStringList arguments = Usb_Update_Arguments(request.ComPort, request.Firmware, request.Configuration,
                                                           paths.Master_Path, paths.Conf_Path);
        return m_runner.Start_Program(paths.App_Path + QLatin1Char('/') + Usb_Updater_Name, arguments)
                   ? TUpdateOutcome::UpdaterRan
                   : TUpdateOutcome::UpdaterNotStarted;
    }

    const QString address = Join_IP_Address(request.Octets);
    if (!m_echo.Send_Ping(address))
        return TUpdateOutcome::NoEchoAnswer;
    Compile_XML_Parameter(paths.App_Path,
                          TEthernetJob{address, paths.Master_Path, paths.Conf_Path, request.Firmware,
                                       request.Configuration});
    return m_runner.Start_Program(paths.App_Path + QLatin1Char('/') + Ethernet_Updater_Name, {})
               ? TUpdateOutcome::UpdaterRan
               : TUpdateOutcome::UpdaterNotStarted;
}
