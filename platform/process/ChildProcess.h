#pragma once
// A program started directly from an argument vector (no shell), whose end
// is polled rather than waited for.
//
// A TChildProcess owns its child until the child has been reaped. When the
// object goes away while the child still runs, the child is left running
// and handed to a process-wide list of orphans, reaped by ReapOrphans()
// (which every Start calls) once they have ended: no zombie stays behind
// for longer than the next start.

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace platform {

class TChildProcess {
public:
    TChildProcess() = default;
    ~TChildProcess();
    TChildProcess(const TChildProcess &) = delete;
    TChildProcess &operator=(const TChildProcess &) = delete;

    // Starts program with arguments (argv[1..]) in workingFolder (empty:
    // this process's current folder). Returns false, starting nothing, when
    // the program is missing, not executable or cannot be started, or when
    // this object still holds a running child.
    bool Start(const QString &program, const QStringList &arguments, const QString &workingFolder = QString());

    // Polls without blocking; reaps the child once it has ended.
    bool Running();

    // Whether Start succeeded for the child this object holds (or held).
    bool Started() const { return m_started; }
    pid_t Pid() const { return m_pid; }

    // Exit status once the child has ended: its exit code, or 128 + the
    // signal that ended it; -1 while running or never started.
    int ExitCode() const { return m_exitCode; }

    // Gives the child to the orphan list (if still running) and forgets it.
    void Detach();

private:
    pid_t m_pid = -1;
    bool m_started = false;
    int m_exitCode = -1;
};

// Reaps every orphaned child that has ended; returns how many still run.
int ReapOrphans();

} // namespace platform
