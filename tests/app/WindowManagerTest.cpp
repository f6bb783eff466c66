// The main window on a real X server: under a window manager (openbox) it is
// maximised by the window manager and its frame lies whole on the screen;
// on the same server without one it takes the screen's available area.
// The server (Xvfb, on a display number it picks itself) and the window
// manager are started here and stopped before the program ends; where
// either cannot start, the tests skip saying why.

#include "app/UZivezovuradFirmWare.h"
#include "config/UComon.h"
#include "grid/suite/StandardServices.h"
#include "platform/controls/WindowManager.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/TestApp.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace platform;

// Rectangles in failure messages as x, y, width and height.
void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

// The private X server and the window manager on it.
struct TPrivateServer {
    std::unique_ptr<QProcess> server;
    std::unique_ptr<QProcess> manager;
    QString skipReason; // why the tests cannot run, empty when they can
};

TPrivateServer &PrivateServer()
{
    static TPrivateServer display;
    return display;
}

void Stop(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
    process.reset();
}

// Starts Xvfb, which writes the display number it chose on its output once
// it accepts clients, and points this program's Qt at it.
QString StartServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QStringLiteral("Xvfb is not installed (package xvfb)");
    auto server = std::make_unique<QProcess>();
    server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    if (!server->waitForStarted(10000))
        return QStringLiteral("Xvfb did not start: ") + server->errorString();
    QByteArray number;
    const QDeadlineTimer limit(20000);
    while (!number.contains('\n') && server->state() == QProcess::Running && !limit.hasExpired()) {
        server->waitForReadyRead(200);
        number += server->readAllStandardOutput();
    }
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
        const QString reason = QStringLiteral("Xvfb started no display: ") + QString::fromLocal8Bit(server->readAllStandardError());
        Stop(server);
        return reason;
    }
    qputenv("DISPLAY", ":" + QByteArray::number(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    PrivateServer().server = std::move(server);
    return QString();
}

// Polls, with the event loop running, until a condition holds or the time
// is up; returns whether it held.
bool WaitFor(const std::function<bool()> &condition, int milliseconds = 15000)
{
    const QDeadlineTimer limit(milliseconds);
    while (!condition()) {
        if (limit.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Starts openbox on the private server, or stops it, and waits until the
// server shows the change.
QString SetWindowManager(bool wanted)
{
    TPrivateServer &display = PrivateServer();
    if (!wanted) {
        Stop(display.manager);
        return WaitFor([] { return !WindowManagerPresent(); }) ? QString() : QStringLiteral("openbox did not go");
    }
    if (display.manager && display.manager->state() == QProcess::Running && WindowManagerPresent())
        return QString();
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return QStringLiteral("openbox is not installed (package openbox)");
    display.manager = std::make_unique<QProcess>();
    display.manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    display.manager->start(openbox, {QStringLiteral("--sm-disable")});
    if (!display.manager->waitForStarted(10000)) {
        const QString reason = QStringLiteral("openbox did not start: ") + display.manager->errorString();
        display.manager.reset();
        return reason;
    }
    if (!WaitFor([] { return WindowManagerPresent() || PrivateServer().manager->state() != QProcess::Running; }) ||
        !WindowManagerPresent()) {
        Stop(display.manager);
        return QStringLiteral("openbox started but took no charge of the screen");
    }
    return QString();
}

// What the X server holds for a top-level window, read as another program
// (a pager, a task bar) would read it.
class TServerView {
public:
    explicit TServerView(xcb_window_t window)
        : m_connection(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()), m_window(window)
    {
    }

    // The window's _NET_WM_STATE names.
    std::vector<QByteArray> States() const
    {
        std::vector<QByteArray> names;
        for (uint32_t atom : Cardinals("_NET_WM_STATE", XCB_ATOM_ATOM, 32)) {
            xcb_get_atom_name_reply_t *reply =
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr);
            if (reply)
                names.emplace_back(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
            std::free(reply);
        }
        return names;
    }

    bool Maximised() const
    {
        const auto names = States();
        auto has = [&](const char *name) { return std::find(names.begin(), names.end(), QByteArray(name)) != names.end(); };
        return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    // The window with the frame the window manager put round it
    // (_NET_FRAME_EXTENTS), in screen coordinates; the bare window where
    // no frame is reported.
    QRect Frame() const
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
        if (!geometry)
            return QRect();
        const xcb_window_t root = geometry->root;
        QRect client(0, 0, geometry->width, geometry->height);
        std::free(geometry);
        xcb_translate_coordinates_reply_t *position = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_window, root, 0, 0), nullptr);
        if (!position)
            return QRect();
        client.moveTo(position->dst_x, position->dst_y);
        std::free(position);
        const std::vector<uint32_t> extents = Cardinals("_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 32);
        if (extents.size() != 4)
            return client;
        return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    }

private:
    std::vector<uint32_t> Cardinals(const char *property, xcb_atom_t type, int format) const
    {
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(property)), property), nullptr);
        const xcb_atom_t name = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        std::vector<uint32_t> values;
        if (name == XCB_ATOM_NONE)
            return values;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_window, name, type, 0, 64), nullptr);
        if (reply && reply->type == type && reply->format == format) {
            const int count = xcb_get_property_value_length(reply) / 4;
            const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            values.assign(data, data + count);
        }
        std::free(reply);
        return values;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};

class WindowOnXServer : public ::testing::Test, protected testsupport::DialogRecorder {
protected:
    void SetUp() override
    {
        if (!PrivateServer().skipReason.isEmpty())
            GTEST_SKIP() << PrivateServer().skipReason.toStdString();
        grid::InstallStandardGridServices();
        ProgramStrings() = TProgramStrings{};
        ASSERT_TRUE(folder.isValid());
    }

    std::unique_ptr<TFZivezovuradFirmWare> Start()
    {
        auto window = std::make_unique<TFZivezovuradFirmWare>(folder.path());
        window->Show();
        return window;
    }

    // Lets the window manager and the window's own start-up answer each
    // other a while longer, so that a late change shows.
    static void Settle() { QTest::qWait(1500); }

    QTemporaryDir folder;
};

TEST_F(WindowOnXServer, UnderAWindowManagerTheWindowIsMaximisedWithItsFrameOnTheScreen)
{
    const QString reason = SetWindowManager(true);
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    auto window = Start();
    const TServerView server(xcb_window_t(window->winId()));
    EXPECT_TRUE(WaitFor([&] { return server.Maximised(); }));
    Settle();
    EXPECT_TRUE(server.Maximised()) << "the window manager reports no maximised state";
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    const QRect screen(0, 0, kScreenWidth, kScreenHeight);
    const QRect frame = server.Frame();
    // The title bar and the borders are on the screen, and the maximised
    // frame takes it whole (nothing else reserves a part of it here).
    EXPECT_EQ(frame, screen);
    EXPECT_GT(frame.height(), window->height()) << "no frame round the window";
    window->Close();
}

TEST_F(WindowOnXServer, WithoutAWindowManagerTheWindowTakesTheAvailableArea)
{
    const QString reason = SetWindowManager(false);
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    auto window = Start();
    const TServerView server(xcb_window_t(window->winId()));
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(WaitFor([&] { return server.Frame() == available; })) << "the window stays at its own size";
    Settle();
    EXPECT_EQ(server.Frame(), available);
    window->Close();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PrivateServer().skipReason = StartServer();
    if (PrivateServer().skipReason.isEmpty())
        testsupport::App();
    const int result = RUN_ALL_TESTS();
    // The program lets go of the server before it stops it.
    if (PrivateServer().server) {
        SetWindowManager(false);
        delete &testsupport::App();
        Stop(PrivateServer().server);
    }
    return result;
}
