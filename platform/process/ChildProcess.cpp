/*
 * Starts programs with posix_spawn and tracks their end by polling waitpid without blocking. A
 * TChildProcess reaps its own child in Running. Detach and the destructor move a still-running
 * child into a mutex-guarded process-wide list, which ReapOrphans, run at each Start, clears of
 * ended children.
 */
#include "platform/process/ChildProcess.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace platform {

namespace {

std::mutex &orphanLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<pid_t> &orphans()
{
    static std::vector<pid_t> list;
    return list;
}

void adoptOrphan(pid_t pid)
{
    std::lock_guard<std::mutex> guard(orphanLock());
    orphans().push_back(pid);
}

// waitpid without blocking: true when the child has ended (status set).
bool reapIfEnded(pid_t pid, int &status)
{
    for (;;) {
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        if (result == pid)
            return true;
        if (result == 0)
            return false;
        if (errno == EINTR)
            continue;
        // ECHILD: someone else reaped it already; either way it is gone.
        status = -1;
        return true;
    }
}

int exitCodeOf(int status)
{
    if (status == -1)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

int ReapOrphans()
{
    std::lock_guard<std::mutex> guard(orphanLock());
    auto &list = orphans();
    std::vector<pid_t> stillRunning;
    for (pid_t pid : list) {
        int status = 0;
        if (!reapIfEnded(pid, status))
            stillRunning.push_back(pid);
    }
    // Only children that have not yet ended stay listed.
    list.swap(stillRunning);
    return static_cast<int>(list.size());
}

TChildProcess::~TChildProcess()
{
    Detach();
}

bool TChildProcess::Start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    // Ended orphans are reaped first, so they do not linger past this start.
    ReapOrphans();
    if (m_pid > 0 && Running())
        return false;
    // State is reset before the checks, so a failed Start leaves Started false and ExitCode -1.
    m_pid = -1;
    m_started = false;
    m_exitCode = -1;

    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable())
        return false;

    // Keep the encoded strings alive for the whole spawn call.
    std::vector<QByteArray> storage;
    storage.reserve(static_cast<size_t>(arguments.size()) + 1);
    // The encoded program path serves both as the file to spawn and as argv[0].
    storage.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folder = QFile::encodeName(workingFolder);
    if (!workingFolder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    pid_t pid = -1;
    // posix_spawn returns an error number rather than setting errno; the child inherits this
    // process's environment.
    const int error = ::posix_spawn(&pid, storage.front().constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    m_pid = pid;
    m_started = true;
    return true;
}

bool TChildProcess::Running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    if (!reapIfEnded(m_pid, status))
        return true;
    m_exitCode = exitCodeOf(status);
    m_pid = -1;
    return false;
}

void TChildProcess::Detach()
{
    // A child that has ended was just reaped by Running, so only a live one is handed on.
    if (m_pid > 0 && Running())
        adoptOrphan(m_pid);
    m_pid = -1;
}

} // namespace platform
