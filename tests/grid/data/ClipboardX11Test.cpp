// The grid's clipboard on a real X server (xvfb-run starts a private one):
// another program (xclip) reads the text and the HTML the grid offers while
// the grid's event loop runs to answer it, and text another program holds
// is pasted into the grid. Skips with a message when xvfb-run or xclip is
// missing (the README's install list has both).

#include "tests/grid/data/ClipboardGrid.h"

#include "platform/controls/Clipboard.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

using namespace grid;
using namespace cliptest;

namespace {

// Runs the event loop until the process ends (the grid answers its
// requests meanwhile), at most a generous limit that only a hung process
// reaches.
bool RunUntilFinished(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return process.exitStatus() == QProcess::NormalExit;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    limit.start(20000);
    loop.exec();
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
}

QByteArray ReadWithXclip(const QString &xclip, const QString &target)
{
    QProcess process;
    process.start(xclip, {"-selection", "clipboard", "-o", "-t", target});
    if (!process.waitForStarted(10000) || !RunUntilFinished(process)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "xclip did not read " << target.toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

TEST(ClipboardX11, AnotherProgramReadsOurTextAndHtmlAndGivesUsItsText)
{
    testsupport::App();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run under xvfb-run (package xvfb), as ctest does when it is installed";
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty())
        GTEST_SKIP() << "xclip is not installed (package xclip)";

    ClipGrid f(2, 2);
    f.Fill("caf\u00e9|b/c|<b>d</b>");
    f.grid->SetCells(1, 1, "<b>d</b>");
    f.grid->CopyToClipBoardAsHTML();
    EXPECT_EQ(QString::fromUtf8(ReadWithXclip(xclip, "text/plain")), "caf\u00e9\tb\r\nc\t<b>d</b>\r\n");
    const QString html = QString::fromUtf8(ReadWithXclip(xclip, "text/html"));
    EXPECT_TRUE(html.contains("<TABLE")) << html.toStdString();
    EXPECT_TRUE(html.contains("caf\u00e9")) << html.toStdString();
    EXPECT_TRUE(platform::Clipboard().OwnsContent());

    // xclip stays in the foreground holding the text until it is stopped.
    QProcess holder;
    holder.start(xclip, {"-quiet", "-selection", "clipboard", "-i"});
    ASSERT_TRUE(holder.waitForStarted(10000));
    holder.write("x\ty\r\n\"two\nlines\"\tz");
    holder.closeWriteChannel();
    {
        // Wait for the X server to tell us that another program holds it.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &loop, &QEventLoop::quit);
        limit.start(20000);
        if (platform::Clipboard().OwnsContent())
            loop.exec();
    }
    EXPECT_FALSE(platform::Clipboard().OwnsContent());
    f.grid->SetSelection({0, 0, 0, 0});
    f.grid->PasteSelectionFromClipboard();
    EXPECT_EQ(f.Cells(), "x|y/two\r\nlines|z");
    holder.kill();
    holder.waitForFinished(10000);
}

} // namespace
