/*
 * Stands in for a serial device in tests: the constructor opens a pseudo-terminal pair, sets the
 * slave side raw and starts a thread in run() that reads the master side. Each CR-terminated
 * request is logged and answered with the next scripted reply. The test thread uses script and
 * requests, and both share m_replies and m_requests with run() under m_lock. The destructor raises
 * m_stop and joins the thread before closing both descriptors.
 */
#include "PtyDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyDevice::PtyDevice()
{
    char name[256] = {};
    EXPECT_EQ(::openpty(&m_master, &m_slave, name, nullptr, nullptr), 0);
    path = QString::fromLocal8Bit(name);
    // cfmakeraw turns off echo and CR-to-NL translation, so each request reaches the master with
    // its CR intact and nothing is echoed back.
    termios settings{};
    ::tcgetattr(m_slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(m_slave, TCSANOW, &settings);
    m_thread = std::thread([this] { run(); });
}

PtyDevice::~PtyDevice()
{
    // The thread is joined before the descriptors are closed, so run() never polls or writes a
    // closed master.
    m_stop = true;
    m_thread.join();
    ::close(m_slave);
    ::close(m_master);
}

void PtyDevice::script(std::vector<Reply> replies)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_replies = std::move(replies);
}

QList<QByteArray> PtyDevice::requests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

void PtyDevice::run()
{
    QByteArray pending;
    while (!m_stop) {
        pollfd wait{m_master, POLLIN, 0};
        // The 10 ms timeout lets the loop see m_stop soon after it is set.
        if (::poll(&wait, 1, 10) <= 0 || !(wait.revents & POLLIN))
            continue;
        char buffer[512];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        pending.append(buffer, static_cast<int>(got));
        qsizetype end;
        // One read may hold several requests, and each is split off with its CR. Bytes after the
        // last CR stay in pending until more arrive.
        while ((end = pending.indexOf('\r')) >= 0) {
            Reply reply;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_requests << pending.left(end + 1);
                // Once the script runs out, a request is still logged but gets an empty reply and
                // no bytes are written.
                if (!m_replies.empty()) {
                    reply = m_replies.front();
                    m_replies.erase(m_replies.begin());
                }
            }
            pending.remove(0, end + 1);
            for (const Chunk &chunk : reply) {
                std::this_thread::sleep_for(std::chrono::milliseconds(chunk.delayMs));
                if (::write(m_master, chunk.bytes.constData(), static_cast<size_t>(chunk.bytes.size())) < 0)
                    break;
            }
        }
    }
}
