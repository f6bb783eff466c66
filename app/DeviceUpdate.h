#pragma once
// The device update: save, compile, then hand the work to an updater
// program over USB (command line) or Ethernet (job file, after an echo test).
//
// The updaters lie in the program folder and are started directly from an
// argument vector. The window blocks while one runs (polling its end every
// 10 ms, at most 150 s); one still running after that is left running, and
// a new update is refused until it has ended.

#include "app/DeviceState.h"
#include "app/Maker.h"
#include "app/WaitServices.h"
#include "platform/net/IcmpEcho.h"
#include "platform/process/ChildProcess.h"
#include "platform/xml/XMLDoc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// File names in the program and master folders.
inline const QString Usb_Updater_Name = QStringLiteral("USB_48159_Update.exe");
inline const QString Ethernet_Updater_Name = QStringLiteral("Ethernet_Update.exe");
inline const QString Ethernet_Job_Name = QStringLiteral("Ethernet_Update.xml");
inline const QString Firmware_Image_Name = QStringLiteral("Sim48159.sim");

// The firmware image the updaters are handed: masterPath/Sim48159.sim.
QString Firmware_Image_Path(const QString &masterPath);


// The USB updater's arguments: port, "FW FR" or "NO NO" for the firmware,
// "PW PR" or "NO NO" for the configuration, the firmware image, the
// project's bin folder with its final separator.
QStringList Usb_Update_Arguments(const QString &comPort, bool firmware, bool configuration,
                                 const QString &masterPath, const QString &confPath);

// What the Ethernet job file describes.
struct TEthernetJob {
    QString DeviceAddress;
    QString MasterPath;
    QString ConfPath;
    bool Firmware = false;
    bool Configuration = false;
};

// Activates and empties document, then fills it with the job's tree.
void Fill_Ethernet_Job(platform::TXMLDocument &document, const TEthernetJob &job);

// The job file's bytes: elements only, no declaration, no white space.
QByteArray Ethernet_Update_Xml(const TEthernetJob &job);

// Fills XML1 (the window's settings and job document) with the job and
// saves it into appPath, replacing any file of that name atomically. Raises
// (platform::EInOutError, platform::EXMLDocError) when it cannot be written.
void Compile_XML_Parameter(platform::TXMLDocument &XML1, const QString &appPath, const TEthernetJob &job);

// Limits of the echo test before an Ethernet update.
struct TEchoTestLimits {
    int TotalMs = 5000;
    int TryMs = 400;
    int StepMs = 10;
    int AnsweredTries = 2;
};

// The echo test: tries until AnsweredTries have been answered or TotalMs
// passed; true when the last try was answered. Any failure is False.
class TEchoTest {
public:
    // The result of each try goes to state.ping_res.
    TEchoTest(platform::IEchoProber &prober, TDeviceState &state, TWaitServices wait, TEchoTestLimits limits = {});
    bool Send_Ping(const QString &address);

private:
    TDeviceState &m_state;
    platform::IEchoProber &m_prober;
    TWaitServices m_wait;
    TEchoTestLimits m_limits;
};

// Starts updaters and waits for them.
struct TUpdaterLimits {
    int LimitMs = 150000;
    int StepMs = 10;
};

class TUpdaterRunner {
public:
    explicit TUpdaterRunner(TWaitServices wait, TUpdaterLimits limits = {});

    // Starts program with arguments in its own folder and waits, without
    // running the message loop, until it ends or the limit passes. Returns
    // false when it could not be started.
    bool Start_Program(const QString &program, const QStringList &arguments);

    // The last updater started is still running.
    bool Running() { return m_child.Running(); }

private:
    TWaitServices m_wait;
    TUpdaterLimits m_limits;
    platform::TChildProcess m_child;
};

// What one click of "Update Device" is given.
struct TUpdateRequest {
    bool Firmware = false;
    bool Configuration = false;
    bool Usb = false;
    QString ComPort;
    std::array<QString, 4> Octets;
};

struct TUpdatePaths {
    QString App_Path;
    QString Master_Path;
    QString Conf_Path; // empty: no project open
};

enum class TUpdateOutcome {
    Ignored,             // another request or update is running
    NoProject,           // nothing saved or written
    SavedOnly,           // neither box ticked
    FirmwareMissing,     // saved; firmware ticked but its image is not there: nothing compiled, written or started
    UpdaterStillRunning, // saved; the previous updater has not ended, nothing compiled
    NoEchoAnswer,        // compiled; the device did not answer
    UpdaterNotStarted,   // compiled (and job written); the updater could not be started
    UpdaterRan,          // the updater ran (ended or left running after the limit)
};

class TDeviceUpdate {
public:
    struct TServices {
        std::function<void(const QString &fileName)> SaveConfiguration; // raises on failure
        // Compiles the project folder's Configuration.xml into its bin folder.
        std::function<void(const QString &projectFolder)> CompileBanks; // raises on failure
    };

    // jobDocument: the document the job file is built in (the window's XML1).
    TDeviceUpdate(TDeviceActivity &activity, TDeviceState &state, platform::TXMLDocument &jobDocument,
                  TServices services, platform::IEchoProber &prober, TWaitServices wait, TEchoTestLimits echoLimits = {},
                  TUpdaterLimits updaterLimits = {});

    // The click of "Update Device". Save and compile failures raise.
    TUpdateOutcome Btn_Update_Device(const TUpdateRequest &request, const TUpdatePaths &paths);

    TEchoTest &EchoTest() { return m_echo; }
    TUpdaterRunner &Runner() { return m_runner; }

private:
    TDeviceActivity &m_activity;
    platform::TXMLDocument &m_jobDocument;
    TServices m_services;
    TEchoTest m_echo;
    TUpdaterRunner m_runner;
};
