/*
 * Tests TChildProcess against shell scripts written into temporary folders. Start takes a program,
 * an argument vector and an optional working folder, and returns whether a child began. Running is
 * polled without an event loop, and ExitCode reports the end status, with a signal end given as
 * 128 plus the signal number. A child still running when its object is destroyed is left alive,
 * and ReapOrphans collects it after it ends. Several scripts wait on a gate file, so the test
 * decides when they finish.
 */
#include "platform/process/ChildProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace platform;

namespace {

// Writes an executable shell script into folder and returns its path.
QString writeScript(const QString &folder, const QString &name, const QByteArray &body, bool executable = true)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls child until it ends or limitMs pass; true when it ended.
bool waitEnd(TChildProcess &child, int limitMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (child.Running()) {
        if (clock.elapsed() > limitMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool processExists(pid_t pid)
{
    // A reaped process has no /proc entry, while a zombie still has one, so this separates the
    // two.
    return QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

} // namespace

TEST(ChildProcess, PassesTheArgumentVectorUntouchedAndRunsInTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("argv.bin"));
    const QString program = writeScript(
        dir.path(), QStringLiteral("record.sh"),
        QStringLiteral("printf '%s\\0' \"$@\" > '%1'\npwd > '%1.pwd'\nexit 3\n").arg(record).toUtf8());
    QDir(dir.path()).mkdir(QStringLiteral("work"));

    // The arguments include a space, an empty string, quotes, shell metacharacters and a non-ASCII
    // letter. Each must arrive as exactly one argument, unchanged, which shows no shell parses
    // them.
    const QStringList arguments = {QStringLiteral("a b"), QString(), QStringLiteral("\"quoted\""),
                                   QStringLiteral("$HOME;`x`|*"), QStringLiteral("é")};
    TChildProcess child;
    ASSERT_TRUE(child.Start(program, arguments, dir.filePath(QStringLiteral("work"))));
    EXPECT_TRUE(child.Started());
    ASSERT_TRUE(waitEnd(child));
    EXPECT_EQ(child.ExitCode(), 3);

    QByteArray expected;
    for (const QString &argument : arguments)
        expected += argument.toUtf8() + '\0';
    EXPECT_EQ(readAll(record), expected);
    // Both sides are compared in canonical form, so links in the temporary path do not cause a
    // mismatch.
    EXPECT_EQ(readAll(record + QStringLiteral(".pwd")).trimmed(),
              QFileInfo(dir.filePath(QStringLiteral("work"))).canonicalFilePath().toUtf8());
}

TEST(ChildProcess, MissingOrNonExecutableProgramStartsNothing)
{
    QTemporaryDir dir;
    TChildProcess child;
    EXPECT_FALSE(child.Start(dir.filePath(QStringLiteral("missing")), {}));
    const QString plain = writeScript(dir.path(), QStringLiteral("plain.sh"), "exit 0\n", false);
    EXPECT_FALSE(child.Start(plain, {}));
    EXPECT_FALSE(child.Start(dir.path(), {})) << "a folder is no program";
    EXPECT_FALSE(child.Started());
    EXPECT_FALSE(child.Running());
    // ExitCode stays -1 when no child was ever started.
    EXPECT_EQ(child.ExitCode(), -1);
}

TEST(ChildProcess, RunningIsPolledUntilTheChildEnds)
{
    QTemporaryDir dir;
    const QString gate = dir.filePath(QStringLiteral("gate"));
    const QString program = writeScript(
        dir.path(), QStringLiteral("wait.sh"),
        QStringLiteral("while [ ! -e '%1' ]; do sleep 0.01; done\nexit 0\n").arg(gate).toUtf8());
    TChildProcess child;
    ASSERT_TRUE(child.Start(program, {}));
    EXPECT_TRUE(child.Running());
    // A second Start while a child is running is refused.
    EXPECT_FALSE(child.Start(program, {})) << "one child at a time";
    QThread::msleep(50);
    EXPECT_TRUE(child.Running());
    // Creating the gate file lets the script's loop end.
    QFile(gate).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitEnd(child));
    EXPECT_EQ(child.ExitCode(), 0);
}

TEST(ChildProcess, SignalEndsAreReportedAsExitCodes)
{
    QTemporaryDir dir;
    // The script sends SIGTERM to its own shell, so it ends by a signal and not by exit.
    const QString program = writeScript(dir.path(), QStringLiteral("self.sh"), "kill -TERM $$\n");
    TChildProcess child;
    ASSERT_TRUE(child.Start(program, {}));
    ASSERT_TRUE(waitEnd(child));
    // For SIGTERM, which is 15, the expected code is 128 + 15 = 143.
    EXPECT_EQ(child.ExitCode(), 128 + SIGTERM);
}

TEST(ChildProcess, ChildStillRunningIsLeftRunningAndReapedLater)
{
    QTemporaryDir dir;
    const QString gate = dir.filePath(QStringLiteral("gate"));
    const QString program = writeScript(
        dir.path(), QStringLiteral("long.sh"),
        QStringLiteral("while [ ! -e '%1' ]; do sleep 0.01; done\n").arg(gate).toUtf8());
    pid_t pid = -1;
    {
        TChildProcess child;
        ASSERT_TRUE(child.Start(program, {}));
        pid = child.Pid();
    } // dropped while running
    // Pid was read before the object was destroyed; the process must still exist, so destruction
    // neither killed nor waited for it.
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(processExists(pid)) << "left running";
    EXPECT_GE(ReapOrphans(), 1);

    QFile(gate).open(QIODevice::WriteOnly);
    QElapsedTimer clock;
    clock.start();
    // ReapOrphans is called inside the loop because only reaping removes the ended child's /proc
    // entry. Without it the zombie would keep processExists true until the timeout.
    while (processExists(pid) && clock.elapsed() < 5000) {
        ReapOrphans();
        QThread::msleep(5);
    }
    EXPECT_FALSE(processExists(pid)) << "ended and reaped, no zombie left";
}
