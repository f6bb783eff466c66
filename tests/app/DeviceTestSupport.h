#pragma once
// Shared helpers of the device tests: a virtual clock, event-loop spinning,
// small files and fake executables.

#include "app/WaitServices.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Sleep advances a virtual clock; the message loop is not run.
struct VirtualClock {
    qint64 now = 1000;
    int sleeps = 0;
    TWaitServices services()
    {
        TWaitServices wait;
        wait.Sleep = [this](int ms) {
            now += ms;
            ++sleeps;
        };
        wait.ProcessMessages = [] {};
        wait.TickCount = [this] { return now; };
        return wait;
    }
};

// Real sleeping and message loop, for tests with real sockets and processes.
TWaitServices realWait();

// Runs the event loop until done() or limitMs have passed.
bool spinUntil(const std::function<bool()> &done, int limitMs = 2000);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &content);

// An executable shell script at path.
void writeScript(const QString &path, const QByteArray &body);
