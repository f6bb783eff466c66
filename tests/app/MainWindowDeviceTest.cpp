// The device status and clock requests, the device update and the About
// box, driven through the main window as a user would.
#include "grid/suite/StandardServices.h"
#include "DeviceTestSupport.h"
#include "PtyDevice.h"
#include "app/MainWindowDevice.h"
#include "app/UAbout.h"
#include "app/UZivezovuradFirmWare.h"
#include "config/UComon.h"
#include "platform/net/LoopbackGuard.h"
#include "platform/process/UrlOpener.h"
#include "serial/CommInt.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// A loopback device answering on two UDP ports to wherever a request came from.
class UdpDevice {
public:
    // Both sockets bind to port 0 on loopback, so the system chooses free ports; Start passes
    // their localPort() values to the window's link. The lambdas capture this, so a UdpDevice must
    // stay where it was constructed.
    UdpDevice()
    {
        EXPECT_TRUE(dateTime.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        EXPECT_TRUE(status.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        QObject::connect(&dateTime, &QUdpSocket::readyRead, [this] { answer(dateTime, dateTimeReply, dateTimeRequests); });
        QObject::connect(&status, &QUdpSocket::readyRead, [this] { answer(status, statusReply, statusRequests); });
    }
    QUdpSocket dateTime, status;
    // A null reply makes its socket record requests without answering. Both replies start out
    // null, so the device stays silent until a test assigns a reply.
    QByteArray dateTimeReply, statusReply;
    // Holds the payload of every datagram received, in arrival order, whether or not a reply went
    // back.
    QList<QByteArray> dateTimeRequests, statusRequests;

private:
    // Drains every pending datagram on each readyRead. Each payload is logged, and the reply goes
    // to the request's sender address and port, so the answer reaches whichever port the window's
    // socket bound.
    static void answer(QUdpSocket &socket, const QByteArray &reply, QList<QByteArray> &log)
    {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram request = socket.receiveDatagram();
            log << request.data();
            if (!reply.isNull())
                socket.writeDatagram(reply, request.senderAddress(), static_cast<quint16>(request.senderPort()));
        }
    }
};

// Answers every echo from a script, without sending anything.
class ScriptedEcho : public IEchoProber {
public:
    // Records every probed host and returns non-zero while answer is set, zero otherwise; the port
    // argument is ignored.
    int Echo(const QString &host, int) override
    {
        hosts << host;
        return answer ? 1032 : 0;
    }
    bool answer = true;
    QStringList hosts;
};

// The application object exists before any socket or widget of a fixture.
struct AppFirst {
    // AppFirst is a base of the fixture, so this runs before any fixture member is constructed.
    // That includes the QUdpSocket members and the dialog service, which need the application
    // object.
    AppFirst()
    {
        testsupport::App();
        grid::InstallStandardGridServices();
    }
};

class WindowDevice : public ::testing::Test, private AppFirst {
protected:
    // The loopback guard is what refuses the off-machine address in
    // ReadStatusToAnAddressOffThisMachine. The recording URL opener reports success, and the
    // opener it replaces is kept so TearDown can put it back.
    void SetUp() override
    {
        SetLoopbackGuard(true);
        ProgramStrings() = TProgramStrings{};
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        opener = SetUrlOpener([this](const QString &url) {
            opened << url;
            return true;
        });
    }
    // The window is destroyed here, before the members are destroyed in reverse order. It points
    // at echo and calls back into the fixture for ports, and the dialog service would otherwise be
    // gone first.
    void TearDown() override
    {
        SetUrlOpener(opener);
        window.reset();
    }

    // A project "Plant" with a factory-default configuration, reopened at start.
    void StartWithProject()
    {
        // Writes a default configuration into PROJECTS/Plant, then names "Plant" as the last
        // project, so the window opens it at construction. The changed flag the save reports is
        // not checked.
        QDir().mkpath(folder + QStringLiteral("/PROJECTS/Plant"));
        TSMS_Alarm model;
        model.Default_Values();
        TXMLDocument doc;
        bool changed = false;
        model.SaveConfiguration(folder + QStringLiteral("/PROJECTS/Plant/Configuration.xml"), doc, changed);
        Start(QStringLiteral("Plant"));
    }

    // The window on the temporary program folder, with a loopback device
    // address and the test's ports, waits and echo prober.
    void Start(const QString &project = QString())
    {
        // Rewritten on every Start. The project name is pasted into the XML unescaped, so it has
        // to be plain text.
        writeFile(folder + QStringLiteral("/Fabricator.xml"),
                  "<Conf_Settings><lastproj><projectname>" + project.toUtf8() +
                      "</projectname></lastproj><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd>"
                      "<lastlang><language>English</language></lastlang></Conf_Settings>");
        // The link is reconfigured after construction, so anything the constructor itself sends
        // uses the window's default endpoints.
        window = std::make_unique<TFZivezovuradFirmWare>(folder);
        TWindowDevice &d = window->Device();
        TDeviceEndpoints endpoints;
        endpoints.ListenAddress = QHostAddress(QStringLiteral("127.0.0.1"));
        // Port 0 lets the system pick the window's listening port, and UdpDevice replies to
        // whatever port that is.
        endpoints.ListenPort = 0;
        endpoints.DateTimePort = udp.dateTime.localPort();
        endpoints.StatusPort = udp.status.localPort();
        d.Link->SetEndpoints(endpoints);
        TDeviceTimings timings;
        // 10 ms reply steps keep the unanswered waits short. The serial test restores the default
        // TDeviceTimings.
        timings.ReplyStepMs = 10;
        d.Link->SetTimings(timings);
        d.Prober = &echo;
        // The lambda reads ports at call time, so a test can change the list after Start and a
        // refresh picks it up.
        d.Ports = [this] { return ports; };
        TEchoTestLimits echoLimits;
        // Caps the whole echo test at 300 ms, so an unanswered probe does not stall the update
        // tests.
        echoLimits.TotalMs = 300;
        d.SetUpdateServices(TWaitServices::System(), echoLimits);
        // Shown so that Click's visibility check holds for buttons on the panel being shown.
        window->Show();
    }

    // A click on a push button, as the keyboard or the mouse gives it.
    void Click(TFxButton *button)
    {
        // A hidden button fails here, so the panel that holds it has to be shown with Show_Panel
        // first.
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        button->Click();
    }

    // Chooses a connection type as the user does (the program's own
    // selection reports nothing).
    void ChooseConnection(TComboBox *combo, int index)
    {
        combo->SetItemIndex(index);
        window->CB_Type_UpdateChange(combo);
    }

    // Pairs boxes and texts by position; texts needs at least as many entries as boxes, which is
    // not checked.
    void SetOctets(std::initializer_list<TEdit *> boxes, std::initializer_list<const char *> texts)
    {
        auto text = texts.begin();
        for (TEdit *box : boxes)
            box->SetText(QString::fromLatin1(*text++));
    }

    QTemporaryDir dir;
    QString folder;
    UdpDevice udp;
    ScriptedEcho echo;
    QStringList ports;
    QStringList opened;
    UrlOpener opener;
    std::unique_ptr<TFZivezovuradFirmWare> window;
    QStringList messages;
    // For the fixture's lifetime, every message box is recorded and answered with mrOk, so no
    // modal dialog blocks a test.
    ScopedMessageDialogService dialogs{[this](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        messages << text;
        return static_cast<int>(mrOk);
    }};
};

} // namespace

TEST_F(WindowDevice, DateTimePanelTakesTheClockAndTheLastAddressWhenShown)
{
    Start();
    window->Show_Panel(9);
    EXPECT_EQ(window->E_DTS_IP1->Text(), QStringLiteral("127"));
    EXPECT_EQ(window->E_DTS_IP4->Text(), QStringLiteral("1"));
    EXPECT_EQ(window->E_SetDT_yy->Text(), QString::number(QDate::currentDate().year()));
    EXPECT_FALSE(window->E_SetDT_mo->Text().startsWith(QLatin1Char('0')));
    EXPECT_TRUE(window->E_DTS_IP1->Visible());
    EXPECT_FALSE(window->CB_DTS_COM_List->Visible());
    EXPECT_EQ(window->L_DTS_IP_COM->Caption(), QStringLiteral("IP Address"));
}

TEST_F(WindowDevice, ReadStatusOverUdpShowsBothReplies)
{
    Start();
    window->Show_Panel(9);
    // The explicit length keeps the trailing 0xE9 byte. It is shown as U+00E9, so reply bytes are
    // taken one byte per character, not decoded as UTF-8.
    udp.dateTimeReply = QByteArray("07/03/24 & 09:05 \xE9", 18);
    udp.statusReply = QByteArrayLiteral("FW 2.204");
    Click(window->Btn_DT_ReadStatusDevice);
    // Over UDP each request goes out as bare text, without the "\r" the serial requests carry.
    EXPECT_EQ(udp.dateTimeRequests, QList<QByteArray>{"GET=DATA & TIME"});
    EXPECT_EQ(udp.statusRequests, QList<QByteArray>{"READSTATUS"});
    EXPECT_EQ(window->L_DT_Status_DT_Value->text(), QStringLiteral("07/03/24 & 09:05 \u00E9")) << "shown as it is";
    EXPECT_EQ(window->L_DT_Status_Firmware_Value->text(), QStringLiteral("FW 2.204"));
    EXPECT_TRUE(messages.isEmpty());
    // The busy flag is clear again once both replies have been handled.
    EXPECT_FALSE(window->Device_Busy());
}

TEST_F(WindowDevice, ReadStatusToAnAddressOffThisMachineIsRefusedWithItsMessage)
{
    Start();
    window->Show_Panel(9);
    SetOctets({window->E_DTS_IP1, window->E_DTS_IP2, window->E_DTS_IP3, window->E_DTS_IP4}, {"192", "168", "2", "205"});
    Click(window->Btn_DT_ReadStatusDevice);
    ASSERT_EQ(messages.size(), 1) << "the error reaches the window's error display";
    EXPECT_TRUE(messages.first().contains(QStringLiteral("192.168.2.205")));
    EXPECT_EQ(window->L_DT_Status_DT_Value->text(), Placeholder_DateTime);
    EXPECT_EQ(ProgramStrings().Last_IP, QStringLiteral("192.168.2.205"));
    EXPECT_FALSE(window->Device_Busy());
}

TEST_F(WindowDevice, SetDateTimeOverUdpSendsTheBoxes)
{
    Start();
    window->Show_Panel(9);
    // Boxes 7, 3, 24, 9, 5 and 0 give "SET=07/03/2024 09:05:00": each field is padded to two
    // digits and the two-digit year becomes 2024.
    SetOctets({window->E_SetDT_dd, window->E_SetDT_mo, window->E_SetDT_yy, window->E_SetDT_hh, window->E_SetDT_mi,
               window->E_SetDT_ss},
              {"7", "3", "24", "9", "5", "0"});
    Click(window->Btn_DT_SetDateTime);
    // The set request is awaited by spinning the event loop, not asserted right after the click.
    ASSERT_TRUE(spinUntil([&] { return !udp.dateTimeRequests.isEmpty(); }));
    EXPECT_EQ(udp.dateTimeRequests.first(), QByteArrayLiteral("SET=07/03/2024 09:05:00"));
}

TEST_F(WindowDevice, ReadStatusOverTheSerialPortPolledByTheWindowTimer)
{
    PtyDevice device;
    // The pseudo-terminal is the only listed port, so the COM box selects it when the serial
    // connection is chosen.
    ports = {device.path};
    Start();
    // The reply waits' own 50 ms steps: ticks far enough apart to see a
    // reply's parts arrive.
    window->Device().Link->SetTimings(TDeviceTimings{});
    window->Show_Panel(9);
    ChooseConnection(window->CB_Type_DataTime, 1);
    EXPECT_EQ(window->L_DTS_IP_COM->Caption(), QStringLiteral("COM Port"));
    EXPECT_TRUE(window->CB_DTS_COM_List->Visible());
    EXPECT_FALSE(window->E_DTS_IP1->Visible());
    ASSERT_EQ(window->CB_DTS_COM_List->Text(), device.path);
    // Saves a picture of the panel in USB mode to the working directory; nothing checks it.
    window->P_DateTime->grab().save(QStringLiteral("datetime-panel-usb.png"));

    // The first reply arrives in two parts 30 ms apart and the second in one part. The label must
    // show the first reply's parts joined.
    device.script({{{0, QByteArrayLiteral("07/03/2024")}, {30, QByteArrayLiteral(" 09:05:00")}},
                   {{0, QByteArrayLiteral("FW 2.204")}}});
    Click(window->Btn_DT_ReadStatusDevice);
    EXPECT_EQ(device.requests(), (QList<QByteArray>{"GET=DATA & TIME\r", "READSTATUS\r"}));
    EXPECT_EQ(window->L_DT_Status_DT_Value->text(), QStringLiteral("07/03/2024 09:05:00"));
    EXPECT_EQ(window->L_DT_Status_Firmware_Value->text(), QStringLiteral("FW 2.204"));
    // After the reply the window's serial timer and its enable flag are both off again.
    EXPECT_FALSE(window->TimerSer->Enabled());
    EXPECT_FALSE(window->Enable_Timer_Ser);
    EXPECT_FALSE(window->Device().Comm1->Enabled()) << "the port is open only during a request";
}

TEST_F(WindowDevice, MissingSerialPortShowsTheComErrorAndTheNextRequestWorks)
{
    PtyDevice device;
    // The first listed port cannot be opened, so the first click gives the COM error. Selecting
    // the pseudo-terminal at index 1 then shows that the failure left no state blocking a second
    // request.
    ports = {QStringLiteral("/nonexistent/ttyUSB7"), device.path};
    Start();
    window->Show_Panel(9);
    ChooseConnection(window->CB_Type_DataTime, 1);
    Click(window->Btn_DT_ReadStatusDevice);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error when try to open the COM port")});
    EXPECT_EQ(window->L_DT_Status_DT_Value->text(), Placeholder_DateTime);

    window->CB_DTS_COM_List->SetItemIndex(1);
    device.script({{{0, QByteArrayLiteral("T")}}, {{0, QByteArrayLiteral("S")}}});
    Click(window->Btn_DT_ReadStatusDevice);
    EXPECT_EQ(window->L_DT_Status_DT_Value->text(), QStringLiteral("T"));
    EXPECT_EQ(window->L_DT_Status_Firmware_Value->text(), QStringLiteral("S"));
    // The count stays at one, so the successful request adds no message.
    EXPECT_EQ(messages.size(), 1);
}

// A port missing from the list (a pseudo-terminal here) is typed into the
// port box; a typed path that cannot be opened gives the COM error.
TEST_F(WindowDevice, TypedPortPathIsUsed)
{
    PtyDevice device;
    ports = {};
    Start();
    window->Show_Panel(9);
    ChooseConnection(window->CB_Type_DataTime, 1);
    TComboBox *box = window->CB_DTS_COM_List;
    // With an empty port list the box has no items, yet it still accepts a typed path through its
    // line edit.
    EXPECT_EQ(box->Items(), QStringList());
    ASSERT_NE(box->lineEdit(), nullptr) << "the port box takes typing";

    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("/nonexistent/ttyXR0"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Return sets the box's text to the typed path without adding it to the list.
    EXPECT_EQ(box->Text(), QStringLiteral("/nonexistent/ttyXR0"));
    EXPECT_TRUE(box->Items().isEmpty()) << "typing adds nothing to the list";
    Click(window->Btn_DT_ReadStatusDevice);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error when try to open the COM port")});

    box->lineEdit()->selectAll();
    // Typing alone, with no Return, is enough for the request to use the new path.
    QTest::keyClicks(box->lineEdit(), device.path);
    device.script({{{0, QByteArrayLiteral("T")}}, {{0, QByteArrayLiteral("S")}}});
    Click(window->Btn_DT_ReadStatusDevice);
    EXPECT_EQ(device.requests(), (QList<QByteArray>{"GET=DATA & TIME\r", "READSTATUS\r"}));
    EXPECT_EQ(window->L_DT_Status_DT_Value->text(), QStringLiteral("T"));
    EXPECT_EQ(messages.size(), 1);

    // The update panel's box takes typing the same way.
    window->Show_Panel(10);
    // Choosing the serial connection on the update panel makes its COM box editable as well.
    ChooseConnection(window->CB_Type_Update, 1);
    ASSERT_NE(window->CB_COM_List->lineEdit(), nullptr);
    QTest::keyClicks(window->CB_COM_List->lineEdit(), device.path);
    EXPECT_EQ(window->CB_COM_List->Text(), device.path);
}

TEST_F(WindowDevice, CloseIsRefusedWhileARequestWaits)
{
    Start();
    window->Show_Panel(9);
    bool closedDuringWait = true;
    // The wait for the unanswered request runs the event loop, so this timer fires mid-wait.
    // close() must then return false and keep the window and its SMS_Alarm alive.
    QTimer::singleShot(30, [&] { closedDuringWait = window->close(); });
    Click(window->Btn_DT_ReadStatusDevice); // no reply: waits about 200 ms
    EXPECT_FALSE(closedDuringWait);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->SMS_Alarm, nullptr);
}

TEST_F(WindowDevice, UsbUpdateSavesCompilesAndRunsTheUpdaterWithItsArguments)
{
    ports = {QStringLiteral("/dev/ttyACM3")};
    const QString record = folder + QStringLiteral("/usb.args");
    // The fake updater is a shell script. It empties the record file, then appends each argument
    // followed by a NUL byte, so the arguments can be compared exactly.
    writeScript(folder + QStringLiteral("/USB_48159_Update.exe"),
                QStringLiteral(": > '%1'\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '%1'; done\n").arg(record).toUtf8());
    QDir().mkpath(folder + QStringLiteral("/MASTER"));
    // The firmware image has to exist or the update stops with a message, as
    // UpdateWithoutTheFirmwareImage shows.
    writeFile(folder + QStringLiteral("/MASTER/Sim48159.sim"), "image");
    StartWithProject();
    window->Show_Panel(10);
    ChooseConnection(window->CB_Type_Update, 1);
    EXPECT_EQ(window->CB_COM_List->Text(), QStringLiteral("/dev/ttyACM3"));
    window->CB_Update_Firm->SetChecked(true);
    window->CB_Update_Conf->SetChecked(false);
    Click(window->Btn_Update_Device);

    const QString project = folder + QStringLiteral("/PROJECTS/Plant");
    QByteArray expected;
    // Expected order: port, two firmware tokens, two NO tokens for the unchecked options, the
    // image path, then the project's bin folder with its trailing slash.
    for (const QString &a : {QStringLiteral("/dev/ttyACM3"), QStringLiteral("FW"), QStringLiteral("FR"),
                             QStringLiteral("NO"), QStringLiteral("NO"), folder + QStringLiteral("/MASTER/Sim48159.sim"),
                             project + QStringLiteral("/bin/")})
        expected += a.toUtf8() + '\0';
    EXPECT_EQ(readFile(record), expected);
    // The configuration is compiled into bank1.bin, 2048 bytes, and bank2.bin even when only
    // firmware is sent.
    EXPECT_EQ(QFileInfo(project + QStringLiteral("/bin/bank1.bin")).size(), 2048) << "compiled even for firmware only";
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("/bin/bank2.bin")));
    EXPECT_TRUE(window->Conf_Change) << "the save sets the change flag";
    // The USB path never runs the echo test.
    EXPECT_TRUE(echo.hosts.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowDevice, EthernetUpdateWritesTheJobAfterTheEchoTest)
{
    const QString marker = folder + QStringLiteral("/ethernet.ran");
    writeScript(folder + QStringLiteral("/Ethernet_Update.exe"), QStringLiteral("pwd > '%1'\n").arg(marker).toUtf8());
    StartWithProject();
    window->Show_Panel(10);
    window->CB_Update_Firm->SetChecked(false);
    window->CB_Update_Conf->SetChecked(true);

    // With the echo unanswered, the update writes no job, starts nothing and shows no message;
    // ping_res is left at 2.
    echo.answer = false;
    Click(window->Btn_Update_Device);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ethernet_Update.xml"))) << "no answer: no job";
    EXPECT_FALSE(QFile::exists(marker)) << "and no launch";
    EXPECT_TRUE(messages.isEmpty()) << "silently";
    EXPECT_EQ(window->ping_res, 2);

    echo.answer = true;
    echo.hosts.clear();
    Click(window->Btn_Update_Device);
    // A successful run probes the device address twice.
    EXPECT_EQ(echo.hosts, (QStringList{"127.0.0.1", "127.0.0.1"}));
    const QString project = folder + QStringLiteral("/PROJECTS/Plant");
    // The job file must equal what Ethernet_Update_Xml builds for loopback, the MASTER folder and
    // the project, with firmware off and configuration on.
    EXPECT_EQ(readFile(folder + QStringLiteral("/Ethernet_Update.xml")),
              Ethernet_Update_Xml({QStringLiteral("127.0.0.1"), folder + QStringLiteral("/MASTER"), project, false, true}));
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(WindowDevice, UpdateWithoutTheFirmwareImageNamesItAndStartsNothing)
{
    const QString marker = folder + QStringLiteral("/ethernet.ran");
    writeScript(folder + QStringLiteral("/Ethernet_Update.exe"), QStringLiteral("pwd > '%1'\n").arg(marker).toUtf8());
    StartWithProject();
    window->Show_Panel(10);
    window->CB_Update_Firm->SetChecked(true);
    window->CB_Update_Conf->SetChecked(true);
    // The image is missing, so one message names its full path. No echo, no job, no launch and no
    // compile follow, so the image check comes before all of them.
    Click(window->Btn_Update_Device);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(folder + QStringLiteral("/MASTER/Sim48159.sim"))) << messages.first().toStdString();
    EXPECT_TRUE(echo.hosts.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ethernet_Update.xml")));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/PROJECTS/Plant/bin/bank1.bin"))) << "nothing compiled";
}

TEST_F(WindowDevice, UpdateWithoutAProjectWritesNothing)
{
    Start();
    window->Show_Panel(10);
    window->CB_Update_Firm->SetChecked(true);
    Click(window->Btn_Update_Device);
    // With no project open the update stops on this exact message and writes neither the job nor a
    // configuration.
    EXPECT_EQ(messages, QStringList{QStringLiteral("None Configuration Opened")});
    EXPECT_TRUE(echo.hosts.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ethernet_Update.xml")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Configuration.xml")));
}

TEST_F(WindowDevice, RefreshButtonsRefillBothPortLists)
{
    Start();
    // The list changes after Start; one refresh button refills both port boxes, and the update box
    // selects the first entry.
    ports = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    window->Btn_COM_UpdateClick(window->Btn_DTS_COM_Update);
    EXPECT_EQ(window->CB_COM_List->Items(), ports);
    EXPECT_EQ(window->CB_DTS_COM_List->Items(), ports);
    EXPECT_EQ(window->CB_COM_List->ItemIndex(), 0);
}

TEST_F(WindowDevice, AboutBoxFromTheMenu)
{
    Start();
    TFAbout about;
    // FAbout points the menu at this local box. It is reset before the box goes out of scope.
    FAbout = &about;
    // The expected version is 2.204, so showing the box overwrites whatever caption it had.
    about.Label10->SetCaption(QStringLiteral("1.0")); // whatever the stored layout says
    int result = -1;
    // On_Click blocks in the box's modal loop, so these checks run from a zero timer once that
    // loop starts. Clicking the label and the image each open Product_Page_URL; FxButton1 then
    // closes the box with mrOk.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(about.isVisible());
        EXPECT_EQ(about.Caption(), QStringLiteral("About..."));
        EXPECT_EQ(about.ClientWidth(), 425);
        EXPECT_EQ(about.ClientHeight(), 148);
        EXPECT_EQ(about.Label10->text(), QStringLiteral("2.204"));
        EXPECT_EQ(about.Label9->text(), QStringLiteral("SW48159"));
        EXPECT_EQ(about.Label12->text(), QStringLiteral("MN48159"));
        EXPECT_EQ(about.Label1->text(), QStringLiteral("Software Fabricator "));
        // The maker's address, written out, and all of it inside the box.
        EXPECT_EQ(about.Label4->text(), QStringLiteral("www.adide-vudur.example"));
        EXPECT_TRUE(Product_Page_URL.startsWith(QStringLiteral("https://www.adide-vudur.example/")));
        EXPECT_EQ(about.Label4->Top(), 131);
        EXPECT_GE(about.Label4->Left(), 128) << "right of the logo column";
        EXPECT_LE(about.Label4->Left() + about.Label4->Width(), about.ClientWidth());
        EXPECT_GE(about.Label4->Width(), about.Label4->fontMetrics().horizontalAdvance(about.Label4->text()));
        EXPECT_EQ(QPoint(about.FxButton1->Left(), about.FxButton1->Top()), QPoint(32, 115));
        EXPECT_EQ(about.Label2->Font().Color(), clBlack);
        EXPECT_EQ(about.Label4->Font().Color(), clBlue);
        EXPECT_FALSE(about.Image1->Visible());
        EXPECT_TRUE(about.Image2->Visible());
        about.grab().save(QStringLiteral("about-box.png"));
        QTest::mouseClick(about.Label4, Qt::LeftButton);
        QTest::mouseClick(about.Image2, Qt::LeftButton);
        QTest::mouseClick(about.FxButton1, Qt::LeftButton);
    });
    const int panelBefore = window->Last_Panel_Open;
    window->On_Click(window->P_A_About);
    result = about.ModalResult();
    FAbout = nullptr;
    EXPECT_EQ(result, mrOk);
    // Exactly two opens, one from the label and one from the image; the OK button opens nothing.
    EXPECT_EQ(opened, (QStringList{Product_Page_URL, Product_Page_URL}));
    EXPECT_EQ(window->Last_Panel_Open, panelBefore) << "no panel change";
}

// Escape closes the box as it closes a message box; Return as OK does.
TEST_F(WindowDevice, AboutBoxClosesWithEscapeAndReturn)
{
    Start();
    // Each key gets a fresh box, so one close cannot affect the next.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        TFAbout about;
        FAbout = &about;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = about.isVisible();
            // Activating the box sends the key to its focus widget, or to the box itself when none
            // has focus.
            QApplication::setActiveWindow(&about);
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &about;
            QTest::keyClick(target, key);
        });
        // Should the key be lost, the close box ends the test instead of a hang.
        QTimer::singleShot(3000, &about, [&] { about.Close(); });
        window->On_Click(window->P_A_About);
        FAbout = nullptr;
        EXPECT_TRUE(shown);
        EXPECT_FALSE(about.isVisible());
        // Only the key gives mrOk; the fallback Close would end the loop without it.
        EXPECT_EQ(about.ModalResult(), mrOk) << "closed by the key, not by the close box";
        EXPECT_TRUE(opened.isEmpty());
    }
}
